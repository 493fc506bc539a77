/*
 * Finds out whether a newer program version has been published. RunVersionCheck optionally tests
 * the connection, downloads a small text file into the settings folder, reads it with
 * ReadVersionFile and compares its number and release date with those of the running program. The
 * outcome is gathered in one result, which the caller also receives through a callback as the
 * status text changes.
 */
#include "engine/tools/version/KVVersionCheck.h"

#include <exception>

#include "engine/core/KVTextFile.h"
#include "engine/platform/KVInternet.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kVersionBeta = " b\xC3\xA8ta";  // " bèta"

// Accepts a number only when it fills the whole trimmed text: for "12a" std::stoi stops after 2 of
// 3 characters, which gives false. `value` may have been overwritten by then. No digits or an
// overflow makes std::stoi throw, which gives false as well.
bool VersionCheckInt(const std::string& text, int& value) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stoi(t, &used);
  } catch (...) {
    return false;
  }
  return used == t.size();
}

}  // namespace

// The first three characters are the whole part and the rest counts as hundredths: "71215" becomes
// 712.15 and "7123" becomes 712.03. An unreadable head gives 0, an unreadable tail is left out.
float VersionNumber(const std::string& digits) {
  int head = 0, tail = 0;
  if (!VersionCheckInt(digits.substr(0, 3), head)) return 0;
  float number = static_cast<float>(head);
  if (digits.size() > 3 && VersionCheckInt(digits.substr(3), tail)) number += static_cast<float>(tail) / 100.0f;
  return number;
}

std::string ProgramVersionDigits(const std::string& programVersion) {
  std::string v = programVersion;
  // The suffix is 6 bytes long, because "è" takes two in UTF-8. With it and the dots removed,
  // "7.1.2 bèta" gives "712", the same digits as the version without the suffix.
  if (const std::size_t beta = v.find(kVersionBeta); beta != std::string::npos) v.erase(beta, 6);
  std::string digits;
  for (char c : v)
    if (c != '.') digits += c;
  return digits;
}

bool IsBetaVersion(const std::string& programVersion) {
  return programVersion.find(kVersionBeta) != std::string::npos;
}

std::string VersionFileAddress(const std::string& downloadArea, bool beta) {
  return downloadArea + (beta ? "beta" : "") + "version.txt";
}

std::string DownloadPageAddress(const std::string& downloadArea) { return downloadArea + "html/download.html"; }

bool ReadVersionFile(const std::string& fileName, TVersionFile& file) {
  std::vector<std::string> lines;
  try {
    lines = ReadTextFileLines(fileName);  // the notes in the program's code page
  } catch (const std::exception&) {
    return false;
  }
  // Digits, year, month and day take the first four lines; this test also keeps the start of the
  // notes, begin() + 4, within the vector.
  if (lines.size() < 4) return false;
  // Trimmed before it is stored, since VersionNumber splits by position and a leading space would
  // shift the digits.
  file.Digits = Trim(lines[0]);
  int check = 0;
  if (!VersionCheckInt(file.Digits, check) || !VersionCheckInt(lines[1], file.Year) ||
      !VersionCheckInt(lines[2], file.Month) || !VersionCheckInt(lines[3], file.Day))
    return false;
  file.Notes.assign(lines.begin() + 4, lines.end());
  return true;
}

TVersionCheckResult RunVersionCheck(const TVersionCheckInput& in,
                                    const std::function<void(const TVersionCheckResult&)>& statusChanged) {
  TVersionCheckResult r;
  // Captures the result by reference, so each call passes on its state at that moment. It is
  // called before the connection test and the download so that the status is out before either
  // starts.
  const auto tell = [&]() {
    if (statusChanged) statusChanged(r);
  };
  r.Status = "Testen van de Internetverbinding. Bij geen verbinding kan dit enkele seconden duren.";
  r.Current = in.ProgramVersion + ", datum: " + FormatDateTime(in.Format.ShortDateFormat, in.ProgramDate, in.Format);
  tell();
  if (!in.SkipConnectionTest && in.ConnectionState) {
    std::string state;
    // Returns without CloseAtPaint, unlike the download failures below, which show their own
    // message or were cancelled by the user.
    if (!in.ConnectionState(state)) {
      r.Status = "Geen Internet verbinding gevonden! Melding: " + state;
      tell();
      return r;
    }
  }
  r.Status = "Downloaden versie controle bestand";
  tell();
  const bool beta = IsBetaVersion(in.ProgramVersion);
  const std::string fileName = in.SettingsFolder + kVersionFileName;
  std::string refusal;
  if (!in.Download || !in.Download(VersionFileAddress(in.DownloadArea, beta), fileName, kVersionFileMaxBytes, refusal)) {
    // The user's own "Annuleren" ends the check without a word.
    if (IsDownloadCancelled(refusal)) {
      r.CloseAtPaint = true;
      return r;
    }
    ShowError(refusal.empty() ? "Fout bij het downloaden van het versiecontrole-bestand! Controleer de internetverbinding."
                              : "Fout bij het downloaden van het versiecontrole-bestand! " + refusal);
    r.CloseAtPaint = true;
    return r;
  }
  TVersionFile file;
  if (!ReadVersionFile(fileName, file)) {
    ShowError("Fout bij het openen van het versiecontrole-bestand:" + fileName + "!");
    r.CloseAtPaint = true;
    return r;
  }
  r.Checked = true;
  TDateTime released = 0;
  // When the three numbers form no valid date, only the version number decides.
  const bool dated = TryEncodeDate(file.Year, file.Month, file.Day, released);
  const float newNumber = VersionNumber(file.Digits);
  const float current = VersionNumber(ProgramVersionDigits(in.ProgramVersion));
  // The program file's date counts by its day, as the release date does.
  if (newNumber > current || (dated && released > static_cast<double>(static_cast<long long>(in.ProgramDate)))) {
    r.Status = std::string("Nieuwe ") + (beta ? "beta" : "") + "versie Beschikbaar";
    r.NewVersion = true;
    r.Notes = file.Notes;
  } else {
    r.Status = "Geen nieuwe versie beschikbaar";
    // An automatic check with nothing new asks to be closed; one the user started keeps its answer
    // on view.
    if (in.Automatic) r.CloseAtPaint = true;
  }
  tell();
  return r;
}

}  // namespace kv
