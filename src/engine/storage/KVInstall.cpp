/*
 * Copies the shipped files into the user's folders by a rule chosen for each file, and keeps the
 * version file that tells whether this is due. InstallSettingsFolder handles data, reports, charts
 * and settings in turn; for each, a lambda gives TInstaller the TCopyRule of a file name. A copy
 * step that fails is logged and the next one still runs. The version is written after the copying,
 * so a run broken off earlier leaves CheckForUpdate asking for the update again.
 */
#include "engine/storage/KVInstall.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/storage/KVLoadProgress.h"

namespace kv {
namespace detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInstallModule = "KZAlgFunkties";

std::string InstallQuoted(const std::string& s) { return "\"" + s + "\""; }

// The extension with its dot, in capitals, so that ".gof" and ".GOF" compare equal; empty for a
// name without a dot.
std::string InstallExtensionUpper(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : UpperCase(name.substr(dot));
}

// The regular files of a shipped folder, by name.
std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty list, not an exception, so a step
  // without shipped files simply copies nothing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  // The order of a directory is unspecified; sorting gives the copying and the log a fixed one.
  std::sort(names.begin(), names.end());
  return names;
}

// The target of a file in a user's folder: the spelling already there, else the shipped one.
std::string TargetIn(const std::string& folder, const std::string& name) {
  // Where case matters in file names, a shipped "Filters.csv" would otherwise land beside the
  // user's "filters.csv" as a second file.
  const std::string existing = FindFileIgnoringCase(folder, name);
  return existing.empty() ? folder + name : existing;
}

// The log of one run; opening it empties the log of the run before. When it cannot be opened the
// lines are dropped and the installation goes on.
class TInstallLog {
public:
  explicit TInstallLog(const std::string& fileName) : out_(fileName, std::ios::binary | std::ios::trunc) {}
  // A line is written only while the log is open; a failing write is ignored.
  void Line(const std::string& text) {
    if (out_.is_open()) out_ << text << "\r\n";
  }
  void Close() {
    if (out_.is_open()) out_.close();
  }

private:
  std::ofstream out_;
};

// The copy rule of one file: whether an existing target is replaced, and only by a newer file.
struct TCopyRule {
  // False skips the file before the copy call, so it leaves no line in the log either.
  bool copy = true;
  bool overwrite = true;
  bool compareDates = false;
};

// Carries what the copy steps share. It keeps references to the context, the log and the progress
// window, so these must outlive it.
class TInstaller {
public:
  TInstaller(int kind, const TInstallContext& ctx, TInstallLog& log, TLoadProgress& progress)
      : kind_(kind), ctx_(ctx), log_(log), progress_(progress) {}

  // Copies every file of `source` into `target` by `rule`; an exception ends the step.
  template <class Rule>
  void CopyStep(const std::string& source, const std::string& target, int filePosition, Rule rule) {
    // The try stands around the whole loop: an exception at one file also skips the files after it
    // in that folder.
    try {
      for (const std::string& name : FilesOf(source)) {
        ShowLoadProgressFile(&progress_, filePosition, name);
        const TCopyRule r = rule(name);
        if (!r.copy) continue;
        Copy(source + name, TargetIn(target, name), r.overwrite, r.compareDates);
      }
    } catch (const std::exception& e) {
      log_.Line("Fout:Fout tijdens het kopieren van de bestanden van " + source + " naar " + target +
                "! Mogelijk zal Kasvolo niet goed werken. " + e.what());
    }
  }

  void Copy(const std::string& source, const std::string& target, bool overwrite, bool compareDates) {
    std::string line;
    CopyFileWithCheck(source, target, kind_ == ikFull, overwrite, compareDates, line, ctx_.useWindowsCopy);
    log_.Line(line);
  }

  // The rule for data, report and chart files: an update compares dates, a full installation
  // overwrites whatever the dates are.
  TCopyRule StandardRule() const { return {true, true, kind_ == ikUpdate}; }

private:
  int kind_;
  const TInstallContext& ctx_;
  TInstallLog& log_;
  TLoadProgress& progress_;
};

bool IsSampleBook(const std::string& name) { return UpperCase(name) == "KVVOORBEELD.KVD"; }

// The user's own settings files an update never replaces.
bool KeptByUpdate(const std::string& name) {
  const std::string upper = UpperCase(name);
  return upper == "FILTERS.CSV" || upper == "RIBBONQA.CSV" || upper == "RIBBONSETTINGS.CSV" ||
         upper == "INOUTNAMES.TXT" || InstallExtensionUpper(name) == ".GOF";
}

}  // namespace
}  // namespace detail

bool InstallSettingsFolder(int kind, const TInstallContext& ctx) {
  namespace fs = std::filesystem;
  const TKVFolders& f = ctx.folders;
  if (kind == ikFull) {
    std::error_code ec;
    fs::create_directories(f.StdDataFolder, ec);
    // Skipped after a failure, because a second call would overwrite the error in ec that the
    // message below shows.
    if (!ec) fs::create_directories(f.GrafOptFolder, ec);
    if (ec || !fs::is_directory(f.GrafOptFolder)) {
      ShowInternalError("Fout tijdens het maken van de instellingen directory " + detail::InstallQuoted(f.GrafOptFolder) +
                            "! Installatie afgebroken!",
                        ec ? ec.message() : "map bestaat niet");
      return false;
    }
  }
  // The log lies in the settings folder, so it can be opened only once a full installation has
  // made that folder.
  detail::TInstallLog log(f.GrafOptFolder + kInstallLog);
  {
    // The progress window lives in this block, so it is gone before the closing message appears.
    const std::string caption = kind == ikFull ? "Kasvolo volledige installatie" : "Kasvolo Update";
    TLoadProgress progress(caption, "", caption);
    log.Line("Datum: " + FormatDateTime(ctx.format.ShortDateFormat + " " + ctx.format.LongTimeFormat, ctx.now, ctx.format));
    log.Line(caption);
    detail::TInstaller installer(kind, ctx, log, progress);

    ShowLoadProgress(&progress, 1, "Kasvolo\\ directory");
    installer.CopyStep(f.ShippedDataFolder(), f.StdDataFolder, 10, [&](const std::string& name) {
      if (!detail::IsSampleBook(name)) return installer.StandardRule();
      // Applies to both kinds of installation. The question is put only when the shipped book is
      // newer, because && stops at the date test otherwise.
      const std::string existing = FindFileIgnoringCase(f.StdDataFolder, name);
      if (existing.empty()) return installer.StandardRule();
      // The user may have changed the sample book: it is replaced only by a newer one, and asked.
      const bool replace =
          FileDateIfExists(existing) < FileDateIfExists(f.ShippedDataFolder() + name) &&
          AskConfirmation(std::string("Er is een nieuw Kasvolo Voorbeeld bestand (KVVoorbeeld.KVD). Wilt u het huidige "
                                      "KVVoorbeeld.KVD bestand vervangen?") +
                          LB + LB + "Kies nee als u het KVVoorbeeld bestand zelf veranderd hebt");
      // The dates and the user's answer have already decided, so the copy itself compares no
      // dates.
      return detail::TCopyRule{replace, true, false};
    });

    ShowLoadProgress(&progress, 20, "Kasvolo\\rapporten\\ directory");
    installer.CopyStep(f.ShippedRapportenFolder(), f.RapportenDir, 20,
                       [&](const std::string&) { return installer.StandardRule(); });

    ShowLoadProgress(&progress, 25, "Kasvolo\\Grafieken\\ directory");
    installer.CopyStep(f.ShippedGrafiekenFolder(), f.GrafiekenDir, 25,
                       [&](const std::string&) { return installer.StandardRule(); });

    if (kind == ikFull) {
      ShowLoadProgress(&progress, 30, "Backup directory aanmaken");
      ShowLoadProgressFile(&progress, 30, "-");
      std::error_code ec;
      fs::create_directories(f.BackupDir, ec);
      if (!ec && fs::is_directory(f.BackupDir)) {
        log.Line("Backup directory " + detail::InstallQuoted(f.BackupDir) + "aangemaakt.");
      } else {
        const std::string text = "Fout tijdens het maken van de backup directory " + detail::InstallQuoted(f.BackupDir) + "!";
        const std::string reason = ec ? ec.message() : "map bestaat niet";
        // Without a backup folder the user is told, but the installation goes on, unlike with the
        // settings folder.
        ShowInternalError(text, reason);
        log.Line("Fout:" + text + " " + reason);
      }
    }

    ShowLoadProgress(&progress, 30, "Kasvolo\\KVData\\ directory");
    const std::string formats = FindFileIgnoringCase(f.GrafOptFolder, "Bankformaten300.csv");
    // Has to come before the settings step, which may overwrite a .csv such as this one without
    // comparing dates; afterwards the .bak would hold the new formats and not the user's.
    if (!formats.empty()) installer.Copy(formats, detail::TargetIn(f.GrafOptFolder, "Bankformaten300.bak"), true, false);
    // The user's ribbon settings start as a copy of the shipped "_orig" file; one that already
    // exists is not overwritten by this copy.
    if (kind == ikFull)
      installer.Copy(f.ShippedSettingsFolder() + "ribbonSettings_orig.csv",
                     detail::TargetIn(f.GrafOptFolder, "ribbonSettings.csv"), false, false);
    installer.CopyStep(f.ShippedSettingsFolder(), f.GrafOptFolder, 31, [&](const std::string& name) {
      // A full installation makes no exception for the files KeptByUpdate names.
      if (kind == ikFull) return detail::TCopyRule{true, true, false};
      // The file is still copied when the user has none. This test must precede the one on
      // extensions, or "InOutNames.txt" would be handled as any other .TXT file and replaced by a
      // newer one.
      if (detail::KeptByUpdate(name)) return detail::TCopyRule{true, false, false};
      const std::string ext = detail::InstallExtensionUpper(name);
      // These give way only to a newer shipped file; the remaining types, such as other .csv
      // files, are replaced regardless of date.
      if (ext == ".SET" || ext == ".TXT" || ext == ".DAT") return detail::TCopyRule{true, true, true};
      return detail::TCopyRule{true, true, false};
    });
  }
  if (kind == ikFull)
    ShowInformation("Kasvolo heeft de directory " + detail::InstallQuoted(f.StdDataFolder) +
                    " gecree\xC3\xAB" "rd en de instellingen- en voorbeeldbestanden gekopieerd." + LB + LB +
                    "Kasvolo is nu klaar voor gebruik.");
  else
    ShowInformation("Update naar versie " + ctx.programVersion + " voltooid.");
  WriteVersionFile(f.GrafOptFolder, ctx.programVersion);
  log.Line("Einde installatie");
  log.Close();
  return true;
}

void WriteVersionFile(const std::string& settingsFolder, const std::string& programVersion) {
  const std::string fileName = settingsFolder + kVersionFile;
  try {
    WriteFileSafely(fileName, programVersion + "\r\n");
  } catch (const std::exception& e) {
    // The failure stops here, so InstallSettingsFolder still returns true after it.
    ReportError(ekWrite, detail::kInstallModule, "WriteVersionFile", e.what(), fileName);
  }
}

bool CheckForUpdate(const std::string& settingsFolder, const std::string& programVersion) {
  const std::string fileName = FindFileIgnoringCase(settingsFolder, kVersionFile);
  // A settings folder without the version file counts as never brought up to date.
  if (fileName.empty()) return true;
  try {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("Bestand kan niet geopend worden");
    std::string line;
    std::getline(in, line);
    if (in.bad()) throw std::runtime_error("Bestand kan niet gelezen worden");
    // WriteVersionFile ends the line with CR LF and getline removes only the LF; with the CR left
    // on, the versions would never match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tests for a difference, not for a higher number, so going back to an older program also
    // counts as an update.
    return line != programVersion;
  } catch (const std::exception& e) {
    ReportError(ekRead, "KZMainform", "CheckForUpdate", e.what(), fileName, "Update wordt uitgevoerd");
    return true;
  }
}

void UpdateGOFs(const TKVFolders& folders) {
  try {
    for (const std::string& name : detail::FilesOf(folders.ShippedSettingsFolder())) {
      if (detail::InstallExtensionUpper(name) != ".GOF") continue;
      std::string line;
      // Overwrites without comparing dates, which is how the chart settings an update keeps return
      // to the standard ones. No log is open here, so the text in `line` is not used.
      CopyFileWithCheck(folders.ShippedSettingsFolder() + name, detail::TargetIn(folders.GrafOptFolder, name), false,
                        true, false, line, false);
    }
  } catch (const std::exception& e) {
    ReportError(ekCopy, detail::kInstallModule, "UpdateGOFs", e.what(), folders.ShippedSettingsFolder());
  }
}

}  // namespace kv
