// The on-line version check: the version file of the program's download area is fetched into
// "LaatsteVersie.txt" in the settings folder, its version number and release date compared with
// the running program's, and the release notes offered when a newer version exists. The window
// "Kasvolo versie controle" shows what this model says.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

inline constexpr const char* kVersionFileName = "LaatsteVersie.txt";

// A version text of digits as a number: its first three digits, plus the rest / 100 (3103 is
// 310.03, 311 is 311).
float VersionNumber(const std::string& digits);
// The running program's version as digits: without its points and without " bèta".
std::string ProgramVersionDigits(const std::string& programVersion);
bool IsBetaVersion(const std::string& programVersion);

// The published version file of a normal or a beta build, and the download page.
std::string VersionFileAddress(const std::string& downloadArea, bool beta);
std::string DownloadPageAddress(const std::string& downloadArea);

// The version file: line 1 the version digits, lines 2..4 year, month and day of the release,
// the rest the release notes.
struct TVersionFile {
  std::string Digits;
  int Year = 0, Month = 0, Day = 0;
  std::vector<std::string> Notes;
};
// False when the file cannot be read or its first four lines are not numbers.
bool ReadVersionFile(const std::string& fileName, TVersionFile& file);

// What the check is given.
// The version file is a few lines: a larger answer is no version file.
inline constexpr uint64_t kVersionFileMaxBytes = 64 * 1024;

struct TVersionCheckInput {
  std::string ProgramVersion;  // "3.1.0.3" or "3.1.0.3 bèta"
  TDateTime ProgramDate = 0;   // the date of the program file
  std::string DownloadArea;    // the base address, ending in "/"
  std::string SettingsFolder;  // where "LaatsteVersie.txt" is kept, ending in "/"
  bool Automatic = false;      // the weekly check at start
  bool SkipConnectionTest = false;
  TDateTime Today = 0;
  TFormatSettings Format = DutchFormatSettings();
  // Whether the computer is on line, with the state's text; none: counted as on line.
  std::function<bool(std::string& text)> ConnectionState;
  // Fetches an address into a file, at most `maxBytes`; true when the file now holds it. A
  // refused download (too large, an insecure redirect) says why in `refusal`.
  std::function<bool(const std::string& address, const std::string& fileName, uint64_t maxBytes,
                     std::string& refusal)>
      Download;
};

// The state the window shows, step by step.
struct TVersionCheckResult {
  std::string Status;
  std::string Current;  // "Huidige versie:"
  bool NewVersion = false;  // the panel with the notes and the two buttons shows
  std::vector<std::string> Notes;
  bool CloseAtPaint = false;  // the window closes itself
  bool Checked = false;       // the version file was read: the date of the last check is today
};

// The check of the window's first activation. `statusChanged` is told each status on the way
// (the window redraws). Failures of the download and the reading show their error boxes; a
// download the user cancelled closes the window without one.
TVersionCheckResult RunVersionCheck(const TVersionCheckInput& in,
                                    const std::function<void(const TVersionCheckResult&)>& statusChanged = {});

}  // namespace kv
