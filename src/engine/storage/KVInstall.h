// Filling the user's folders from the files the program ships: the full installation of a first
// run or a repair, the update after a new version (which keeps the user's own settings files),
// the version file that tells whether an update is due, and restoring the standard chart
// settings. Each step writes its lines to "Installatie.log" in the settings folder.
#pragma once

#include <string>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/storage/KVFolders.h"

namespace kv {

inline constexpr const char* kVersionFile = "Filesversion.txt";
inline constexpr const char* kInstallLog = "Installatie.log";

enum TInstallKind { ikUpdate = 0, ikFull = 1 };

struct TInstallContext {
  const TKVFolders& folders;
  std::string programVersion;
  bool useWindowsCopy = false;
  TDateTime now = 0;  // the moment the log names
  TFormatSettings format = DutchFormatSettings();
};

// Copies the shipped data, report, chart and settings files into the user's folders (see the
// rules in the source), with the progress window and the log. False when a full installation
// could not create the settings folder; copy failures are logged and do not stop it.
bool InstallSettingsFolder(int kind, const TInstallContext& ctx);

// Writes the program's version as the only line of "Filesversion.txt" in the settings folder;
// a failure is reported.
void WriteVersionFile(const std::string& settingsFolder, const std::string& programVersion);

// True (an update is due) unless "Filesversion.txt" exists and its first line is the
// program's version; a read failure is reported and counts as due.
bool CheckForUpdate(const std::string& settingsFolder, const std::string& programVersion);

// Copies every shipped ".gof" chart settings file into the settings folder, overwriting.
void UpdateGOFs(const TKVFolders& folders);

}  // namespace kv
