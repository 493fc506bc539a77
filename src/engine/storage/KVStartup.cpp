/*
 * Settles at program start which folders are used and whether start-up may go on. The command line
 * is parsed first; portable mode then takes its folders from there or from beside the program and
 * returns, while the normal path reads the registry or goes on to an installation. After that come
 * the Program Files checks, the installation or update of the settings folder, and the version
 * check. The helpers share one TStartupContext and fill it as they go, so later steps rely on
 * folders set by earlier ones. Writing the values back and converting the old bank number are
 * separate calls.
 */
#include "engine/storage/KVStartup.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/storage/KVInstall.h"
#include "engine/core/records/KVOpties.h"

namespace kv {
namespace detail {
namespace {

namespace fs = std::filesystem;

bool FolderExists(const std::string& folder) {
  // With an error code is_directory reports a failure as false, so a folder that cannot be
  // examined counts as absent instead of throwing.
  std::error_code ec;
  return !folder.empty() && fs::is_directory(folder, ec);
}

bool StartupFileExists(const std::string& name) {
  std::error_code ec;
  // A folder passed by name fails this test too, so it cannot become the start-up file.
  return !name.empty() && fs::is_regular_file(name, ec);
}

std::string DocumentsFolder() { return GetSpecialFolder(TSpecialFolder::Personal); }

// Two folders are the same place when their plain absolute forms agree.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  // The comparison is on text: "/a/./b" and "/a/b" agree, but a symbolic link and its target do
  // not, nor do names that differ in capitals.
  const auto pa = fs::absolute(a, ec).lexically_normal();
  const auto pb = fs::absolute(b, ec).lexically_normal();
  return FolderWithSlash(pa.string()) == FolderWithSlash(pb.string());
}

std::string StartupQuoted(const std::string& s) { return "\"" + s + "\""; }

// A folder that must exist: asks, while it does not, whether the user wants to look for it.
// False when the user chose to end the program.
bool CheckFolderExists(std::string& folder, const std::string& label, const std::string& startFolder,
                       const TStartupDialogs& dialogs) {
  // Each round tests the folder again, so a chosen folder that has vanished leads to the same
  // question. Cancelling the browse window leaves the old name and asks again; answering no is the
  // way out without a valid folder.
  while (!FolderExists(folder)) {
    if (!AskConfirmation(label + " directory " + StartupQuoted(folder) + " niet gevonden! Wilt u zelf de juiste directory zoeken?"))
      return false;
    std::string chosen;
    if (dialogs.BrowseFolder && dialogs.BrowseFolder(label + " directory:", startFolder, chosen) && !chosen.empty())
      folder = FolderWithSlash(chosen);
  }
  return true;
}

std::string ReadFolder(const TKVRegistry& reg, const std::string& name, const std::string& fallback) {
  // A value that exists wins, whatever it holds; the fallback is returned as passed, without going
  // through FolderWithSlash.
  return reg.ValueExists(name) ? FolderWithSlash(reg.ReadString(name)) : fallback;
}

std::string ProgramFilesWarning(const std::string& what, const std::string& folder) {
  return "Vanaf versie 2.4.0. kan " + what +
         " niet meer ingesteld worden op een subdirectory van Program files\\ ! Dit omdat vanaf Windows Vista, "
         "programma's geen schrijfrechten meer hebben in de program files directory." +
         LB + " Op uw systeem is deze directory ingesteld op " + folder + "!" + LB + LB;
}

}  // namespace
}  // namespace detail

// Sorts the parameters in one pass, where position matters: what follows "/USB" is taken as the
// data folder, so a book must stand before it. "a.kvd /usb /stick/data" gives a start-up file,
// portable mode and a folder; with several words after "/USB" the last one stays.
TCommandLine ParseCommandLine(const std::vector<std::string>& params) {
  TCommandLine cl;
  bool afterUsb = false;
  for (const std::string& p : params) {
    if (UpperCase(p) == "/USB") {
      cl.NoRegistryMode = true;
      afterUsb = true;
    } else if (afterUsb) {
      // Stored without a test; SetupPortable checks whether the folder exists and warns.
      cl.UsbDataFolder = p;
    } else if (detail::StartupFileExists(p)) {
      cl.StartupFile = p;
    } else {
      ShowInformation(p + ": Bestand niet gevonden of parameter niet herkend!");
    }
  }
  return cl;
}

// Expects a registry that is present and has its key open. Values missing from the registry mostly
// keep what the context already held, so the defaults of TStartupSettings matter here. On
// Terminate the context is left partly filled.
TFolderReadResult ReadStartupValues(TStartupContext& ctx) {
  const TKVRegistry& reg = *ctx.registry;
  TKVFolders& f = ctx.folders;
  TStartupSettings& st = ctx.startup;
  st.FirstRun = reg.ReadInteger("First Run");
  if (reg.ValueExists("Show Startup Screen")) st.ShowStartupScreen = reg.ReadBool("Show Startup Screen");

  // The data folder comes first and must be final, corrections by the user included, because the
  // fallbacks of most folders below are built on it.
  f.StdDataFolder = detail::ReadFolder(reg, "Data directory", FolderWithSlash(detail::DocumentsFolder()) + "Kasvolo/");
  if (!detail::CheckFolderExists(f.StdDataFolder, "Data", detail::DocumentsFolder(), ctx.dialogs))
    return TFolderReadResult::Terminate;
  f.GrafOptFolder = detail::ReadFolder(reg, "Grafit Options Dir", f.StdDataFolder + "KVData/");
  if (!detail::CheckFolderExists(f.GrafOptFolder, "KVData", f.StdDataFolder, ctx.dialogs))
    return TFolderReadResult::Terminate;
  f.BackupDir = detail::ReadFolder(reg, "Backup directory", f.StdDataFolder + "Backups/");
  // Folders for output are created when missing, whereas the data, settings and picture folders
  // hold existing files and make the user search for them.
  ForceFolder(f.BackupDir);
  f.PictureFolder = detail::ReadFolder(reg, "Bitmap directory", f.ShippedPictureFolder());
  if (!detail::CheckFolderExists(f.PictureFolder, "Bitmap", f.ShippedPictureFolder(), ctx.dialogs))
    return TFolderReadResult::Terminate;
  f.GrafiekenDir = detail::ReadFolder(reg, "Grafieken directory", f.StdDataFolder + "Grafieken/");
  ForceFolder(f.GrafiekenDir);
  f.RapportenDir = detail::ReadFolder(reg, "Rapporten directory", f.StdDataFolder + "Rapporten/");
  ForceFolder(f.RapportenDir);
  // The attachment and import folders are neither created nor tested here, so code that uses them
  // cannot count on their existence.
  f.AttachmentDir = detail::ReadFolder(reg, "Attachment Dir", f.StdDataFolder);
  f.ImportFolder = detail::ReadFolder(reg, "Import directory", f.StdDataFolder + "Import/");

  // "File 4" first, so that "File 1" ends on top.
  for (int i = 4; i >= 1; --i) {
    const std::string name = "File " + std::to_string(i);
    // Names go through the same shortening as newly opened books, which needs the final
    // StdDataFolder. WriteStartupValues stores an empty text for an unused place, and
    // AddFileToLastList skips it.
    if (reg.ValueExists(name)) AddFileToLastList(ctx.recent, reg.ReadString(name), f.StdDataFolder);
  }
  if (reg.ValueExists("DI Standard Bank")) st.DIStandardBank = reg.ReadInteger("DI Standard Bank");
  // -1 means that no bank number of the new kind is stored yet; ConvertDIStandardBank derives it
  // from the old one.
  st.DIStandardBankNew = reg.ValueExists("DI Standard Bank New") ? reg.ReadInteger("DI Standard Bank new") : -1;
  if (reg.ValueExists("DI Standard KVD")) st.DIStandardKVD = reg.ReadString("DI Standard KVD");
  if (reg.ValueExists("DI Use Default KVD")) st.DIUseDefaultKVD = reg.ReadBool("DI Use Default KVD");
  if (reg.ValueExists("AutoCheck New Version")) st.AutoCheckNewVersion = reg.ReadBool("AutoCheck New Version");
  if (reg.ValueExists("Last AutoCheck Date")) st.LastAutoCheckDate = reg.ReadInteger("Last AutoCheck Date");
  if (reg.ValueExists("AutoOpen Last file")) st.AutoOpenLastFile = reg.ReadBool("AutoOpen Last file");
  // Unlike the settings above, a missing value here turns the option off instead of keeping the
  // one in the context.
  st.UseWindowsCopy = reg.ValueExists("Kasvolo Use Windows Copy") && reg.ReadBool("Kasvolo Use Windows Copy");
  return TFolderReadResult::Read;
}

// Writes the values ReadStartupValues takes in, plus those of the main window. With `w` null the
// window's values are not touched, so the registry keeps what an earlier run stored.
void WriteStartupValues(TKVRegistry& reg, const TKVFolders& f, const TStartupSettings& st, const TRecentFiles& recent,
                        const TMainFormSettings* w) {
  reg.WriteInteger("First Run", st.FirstRun);
  reg.WriteString("Data Directory", f.StdDataFolder);
  reg.WriteString("Grafit Options Dir", f.GrafOptFolder);
  reg.WriteString("Rapporten Directory", f.RapportenDir);
  reg.WriteString("Bitmap directory", f.PictureFolder);
  reg.WriteString("Backup directory", f.BackupDir);
  reg.WriteString("Grafieken directory", f.GrafiekenDir);
  reg.WriteString("Attachment Dir", f.AttachmentDir);
  reg.WriteString("Import directory", f.ImportFolder);
  // All four places are written, the unused ones as empty text; otherwise a shorter list would
  // leave old names behind that come back at the next start.
  for (int i = 0; i < 4; ++i)
    reg.WriteString("File " + std::to_string(i + 1), i < recent.Count ? recent.Files[static_cast<std::size_t>(i)] : "");
  reg.WriteInteger("DI Standard Bank", st.DIStandardBank);
  // A bank number still at -1 is left out, so the next start finds no value and the conversion
  // stays possible.
  if (st.DIStandardBankNew >= 0) reg.WriteInteger("DI Standard Bank New", st.DIStandardBankNew);
  if (w) reg.WriteString("DI Ext", w->DIExtension);
  reg.WriteString("DI Standard KVD", st.DIStandardKVD);
  if (w) {
    reg.WriteBool("DI Register Ext", w->DIRegisterExt);
    reg.WriteBool("FullPathNames", w->FullPathNames);
  }
  reg.WriteBool("DI Use Default KVD", st.DIUseDefaultKVD);
  if (w) reg.WriteString("KNMI Temperatues URL", w->WeatherDataURL);
  reg.WriteBool("AutoCheck New Version", st.AutoCheckNewVersion);
  reg.WriteInteger("Last AutoCheck Date", st.LastAutoCheckDate);
  reg.WriteBool("AutoOpen Last file", st.AutoOpenLastFile);
  if (w) {
    reg.WriteInteger("Mainform Left", w->Left);
    reg.WriteInteger("Mainform Top", w->Top);
    reg.WriteInteger("Mainform Width", w->Width);
    reg.WriteInteger("Mainform Height", w->Height);
    reg.WriteBool("Mainform maximized", w->Maximized);
    reg.WriteString("Kasvolo Exe Path", f.ExeFolder);
  }
  reg.WriteBool("Show Startup Screen", st.ShowStartupScreen);
  if (w) {
    reg.WriteBool("Auto Download Weather data", w->AutoDownloadWeather);
    reg.WriteInteger("Last Weather Auto Download", w->LastWeatherDownload);
  }
  reg.WriteBool("Kasvolo Use Windows Copy", st.UseWindowsCopy);
  if (w) {
    // An empty skin name is stored under the name "Windows".
    reg.WriteString("Kasvolo Skin", w->Skin.empty() ? "Windows" : w->Skin);
    reg.WriteInteger("Gradient color 1", w->RibGradientColor1);
    reg.WriteInteger("Gradient color 2", w->RibGradientColor2);
  }
}

// Takes the inputs from the start-up context and leaves the decision to the overload below.
bool ShowVersionCheck(bool automatic, const TStartupContext& ctx) {
  return ShowVersionCheck(automatic, ctx.now, ctx.shiftDown, ctx.startup.LastAutoCheckDate, ctx.dialogs.VersionCheckWindow);
}

bool ShowVersionCheck(bool automatic, TDateTime now, bool shiftDown, int32_t lastAutoCheckDate,
                      const std::function<int(bool automatic)>& window) {
  // Shift suppresses the check whether it was automatic or asked for.
  if (shiftDown) return false;
  // Whole days are compared: with a last check on day 45000, 45007.9 gives 7 and is skipped,
  // 45008.0 gives 8 and opens the window. A check that was asked for ignores the interval. The
  // date of the last check is not updated here.
  if (automatic && std::floor(now) - lastAutoCheckDate <= 7) return false;
  if (!window) return false;
  // True tells the caller to end the program; SetupFoldersAtStart turns it into Terminate.
  return window(automatic) == mrAbort;  // 3: close and open the download page
}

void ConvertDIStandardBank(TStartupSettings& st, const TOpties& o) {
  // Runs at most once in effect: a number already converted or read from the registry is kept, so
  // the flags of a book opened later do not change it.
  if (st.DIStandardBankNew != -1) return;
  switch (st.DIStandardBank) {
    // The old numbers 2, 6 and 8 each covered two formats, and the flag in the record decides
    // between them: 6 becomes 19 with FortisBelgieFormat set and stays 6 without it. Other numbers
    // carry over unchanged.
    case 2: st.DIStandardBankNew = o.PostbankGirotelFormat ? 2 : 21; break;
    case 6: st.DIStandardBankNew = o.FortisBelgieFormat ? 19 : 6; break;
    case 8: st.DIStandardBankNew = o.ArgentaBelgieFormat ? 18 : 8; break;
    default: st.DIStandardBankNew = st.DIStandardBank;
  }
}

namespace detail {
namespace {

// The fields are filled by position, so their order must match TInstallContext. Call it after the
// folders in the context are settled, as the installation works with them.
TInstallContext InstallContextOf(const TStartupContext& ctx) {
  return TInstallContext{ctx.folders, ctx.startup.ProgramVersion, ctx.startup.UseWindowsCopy, ctx.now, ctx.format};
}

// Sets the folders for a run without the registry; nothing here asks the user a question or ends
// the program.
void SetupPortable(TStartupContext& ctx, const TCommandLine& cl) {
  TKVFolders& f = ctx.folders;
  std::string folder = cl.UsbDataFolder;
  if (!folder.empty() && !FolderExists(folder)) {
    ShowWarning("Via commandoprompt opgegeven Boekhoudingdirectory (" + folder +
                ") niet gevonden! Standaard directory wordt gebruikt!");
    // Clearing the name makes the line below fall back on the "Kasvolo/" folder beside the
    // program, as when no folder was given.
    folder.clear();
  }
  SetDataFolders(f, folder.empty() ? f.ExeFolder + "Kasvolo/" : folder);
  // These tests look at the folders as SetDataFolders left them and replace each missing one on
  // its own, so the data may come from one place and the settings from another. The replacements
  // are not tested again.
  if (!FolderExists(f.StdDataFolder)) f.StdDataFolder = f.ExeFolder + "KVD Bestanden/";
  if (!FolderExists(f.GrafOptFolder)) f.GrafOptFolder = f.ExeFolder + "KVData/";
  if (!FolderExists(f.GrafiekenDir)) f.GrafiekenDir = f.ExeFolder + "Grafieken/";
  ForceFolder(f.BackupDir);
  ctx.startup.StartupNote = "Kasvolo Geen registry modus";
}

// The first installation: the user chooses the folder that gets the program's "Kasvolo" folder.
bool InstallNewDataFolder(TStartupContext& ctx) {
  TKVFolders& f = ctx.folders;
  TStartupSettings& st = ctx.startup;
  // Without a documents folder the choice starts in the user's home, never in the folder the
  // program happened to be started from.
  const char* home = std::getenv("HOME");
  // HOME counts only when it is an absolute path; a relative one would depend on the current
  // folder. The root is the last resort.
  const std::string docs = FolderExists(DocumentsFolder())  ? DocumentsFolder()
                           : home && *home == '/'           ? std::string(home)
                                                            : std::string("/");
  std::string chosen;
  // A missing browse window, a cancelled one and an empty choice are treated alike: without a
  // folder the program ends.
  const bool ok =
      ctx.dialogs.BrowseFolder &&
      ctx.dialogs.BrowseFolder("Dank u voor het installeren van Kasvolo. Kies nu de directory waarin u uw boekhouding "
                               "wilt gaan opslaan. Hierin wordt automatisch een Kasvolo subdirectory aangemaakt.",
                               docs, chosen) &&
      !chosen.empty();
  if (!ok) {
    ShowWarning("Kasvolo kan niet werken zonder een Boekhouding/data directory. Kasvolo wordt nu afgesloten!");
    return false;
  }
  // `shown` is for the messages and loses its closing slashes, except when the choice is the root
  // itself; `folder` is the one built upon.
  std::string shown = chosen;
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  std::string folder = FolderWithSlash(chosen);
  // "/data/Boeken" becomes "/data/Boeken/Kasvolo/" without a question. For "/data/Kasvolo" the
  // user decides: yes gives "/data/Kasvolo/Kasvolo/", no keeps the chosen folder.
  if (NotInProgramFiles(folder, f.InstallPrefix)) {
    if (UpperCase(LastFolderName(folder)) == "KASVOLO") {
      if (AskConfirmation("Kasvolo wil een subdirectory genaamd Kasvolo aanmaken in de door u geselecteerde directory " +
                          StartupQuoted(shown) + " Dit cre\xC3\xAB" "ert een .../Kasvolo/Kasvolo/ directory! Wilt u doorgaan?" +
                          LB + LB + "Nee: Installatie in " + shown + LB + " Ja: Installatie in " + shown + "/Kasvolo/"))
        folder += "Kasvolo/";
    } else {
      folder += "Kasvolo/";
    }
  } else {
    // Answering no returns false, which ends the start-up instead of offering the browse window
    // once more.
    if (!AskConfirmation("U heeft een subdirectory van \\Program files\\ of \\Program files (x86)\\ gekozen. Op Windows "
                         "Vista systemen en nieuwer functioneert Kasvolo niet goed in deze directory! U wordt aangeraden "
                         "een andere directory te kiezen. Toch doorgaan?"))
      return false;
    folder += "Kasvolo/";
  }
  SetDataFolders(f, folder);
  // The old list is dropped: its bare names would now be looked up in the new data folder. The
  // example book becomes the sole entry, and since the data folder is already set it is shortened
  // against the right one.
  ctx.recent = TRecentFiles{};
  AddFileToLastList(ctx.recent, f.StdDataFolder + "KVVoorbeeld.KVD", f.StdDataFolder);
  st.MaximizeMainWindow = true;
  st.ShowStartupScreen = false;
  // When the chosen folder is the shipped one, the files are already in place and an installation
  // would copy them onto themselves; then just the version file is written.
  if (!SameFolder(f.StdDataFolder, f.ShippedDataFolder())) {
    // The installation is a full one unless both folders already exist and the user agrees to an
    // update, which spares settings made earlier.
    int kind = ikFull;
    if (FolderExists(f.StdDataFolder) && FolderExists(f.GrafOptFolder) &&
        AskConfirmation("De Boekhouding/data directory " + StartupQuoted(f.StdDataFolder) + " en de instellingen directory " +
                        StartupQuoted(f.GrafOptFolder) + " bestaan al!" + LB + LB +
                        "Bij een volledige nieuwe installatie worden sommige instellingen overschreven." +
                        " U wordt aangeraden over te schakelen naar een update om het overschrijven van instellingen te "
                        "voorkomen." +
                        LB + LB + "Wilt u overschakelen naar een update?"))
      kind = ikUpdate;
    InstallSettingsFolder(kind, InstallContextOf(ctx));
  } else {
    WriteVersionFile(f.GrafOptFolder, st.ProgramVersion);
  }
  return true;
}

}  // namespace
}  // namespace detail

// The entry point for the program's start. On Terminate the caller has to end the program, and the
// context may then be half filled. The registry may be null, which is handled like a missing key.
TStartupResult SetupFoldersAtStart(TStartupContext& ctx, const std::vector<std::string>& params) {
  TKVFolders& f = ctx.folders;
  TStartupSettings& st = ctx.startup;
  const TCommandLine cl = ParseCommandLine(params);
  st.NoRegistryMode = cl.NoRegistryMode;
  st.CommandLineFile = cl.StartupFile;
  // Plain copies of a protected book go to a folder of the user's own, also in portable mode:
  // never to a folder others can read.
  f.TempDir = PrivateTempFolder();

  // Portable mode returns before the registry is touched, and so also skips the Program Files
  // checks, the installation and the version check.
  if (st.NoRegistryMode) {
    detail::SetupPortable(ctx, cl);
    return TStartupResult::Continue;
  }

  bool installNeeded = false;
  bool keyFound = false;
  if (ctx.registry) {
    try {
      // When opening throws, keyFound stays false and start-up goes on as if the key did not
      // exist.
      keyFound = ctx.registry->OpenKeyReadOnly();
    } catch (const std::exception& e) {
      ReportError(ekWrite, "KZMainform", "FormCreate", e.what(), "Registry");
    }
  }
  // "First Run" marks a key that was really filled by the program; a key without it leads to an
  // installation. The pointer needs no test here, since keyFound can be true only with a registry.
  if (keyFound && ctx.registry->ValueExists("First Run")) {
    try {
      if (ReadStartupValues(ctx) == TFolderReadResult::Terminate) {
        // The early return passes by the common CloseKey further down, so the key is closed here.
        ctx.registry->CloseKey();
        return TStartupResult::Terminate;
      }
    } catch (const std::exception& e) {
      // Start-up goes on with what was read.
      ReportError(ekWrite, "KZMainform", "FormCreate", e.what(), "Registry");
    }
  } else if (keyFound) {
    st.FirstRun = 1;
    installNeeded = true;
  } else {
    st.FirstRun = 1;
    installNeeded = true;
    const std::string docs = FolderWithSlash(detail::DocumentsFolder()) + "Kasvolo/";
    // Both the data folder and its "KVData" must exist before the user is offered to go on with
    // them. Yes undoes the two values set above, so no installation follows and FirstRun is 0
    // again.
    if (detail::FolderExists(docs) && detail::FolderExists(docs + "KVData") &&
        AskConfirmation(std::string("De Kasvolo registry sleutel bestaat niet, maar de standaard Kasvolo data en "
                                    "instellingen directories bestaan wel!") +
                        LB +
                        "Dit kan voor komen na een herinstallatie of problemen met het register. Er is een grote kans "
                        "dat Kasvolo werkt met de standaard directories." +
                        LB + LB + "Kies ja als u Kasvolo wilt opstarten met de standaard directories." + LB +
                        "Kies nee als u geheel nieuwe installatie wilt doen.")) {
      installNeeded = false;
      st.FirstRun = 0;
      SetDataFolders(f, docs);
      st.MaximizeMainWindow = true;
      st.ShowStartupScreen = false;
    }
  }
  // Closed before the dialogs and copying that follow, none of which read the registry.
  if (ctx.registry) ctx.registry->CloseKey();

  // A data folder under Program Files leads to a new choice and a full pass through
  // InstallNewDataFolder. If just the settings folder lies there, it is moved under the data
  // folder without a question.
  if (!NotInProgramFiles(f.StdDataFolder, f.InstallPrefix)) {
    ShowWarning(detail::ProgramFilesWarning("de boekhouding/data directory", f.StdDataFolder) +
                " Kies in het hierna volgende scherm een nieuwe boekhouding/data directory waarin u uw boekhouding "
                "wilt opslaan. Verplaats uw boekhouding naar die directory.");
    installNeeded = true;
  } else if (!NotInProgramFiles(f.GrafOptFolder, f.InstallPrefix)) {
    ShowWarning(detail::ProgramFilesWarning("de instellingen directory", f.GrafOptFolder) +
                " De instellingendirectory wordt ingesteld op ." + f.StdDataFolder + "KVData/");
    f.GrafOptFolder = f.StdDataFolder + "KVData/";
    // With an installation still to come the copy is skipped, because InstallNewDataFolder sets
    // the folders anew and fills them itself.
    if (!installNeeded) {
      ShowInformation("Bestanden worden nu naar de nieuwe instellingendirectory gekopieerd.");
      InstallSettingsFolder(ikFull, detail::InstallContextOf(ctx));
    }
  }

  if (installNeeded) {
    // The update test is left out after an installation and for the shipped data folder; the
    // latter is used in place, so there is nothing to copy to it.
    if (!detail::InstallNewDataFolder(ctx)) return TStartupResult::Terminate;
  } else if (!detail::SameFolder(f.StdDataFolder, f.ShippedDataFolder()) &&
             CheckForUpdate(f.GrafOptFolder, st.ProgramVersion)) {
    InstallSettingsFolder(ikUpdate, detail::InstallContextOf(ctx));
    st.StartupNote = "Kasvolo update uitgevoerd.";
  }

  // Comes last because it needs the switch and the date read from the registry, and because ending
  // here leaves the folders and settings already complete.
  if (st.AutoCheckNewVersion && ShowVersionCheck(true, ctx)) return TStartupResult::Terminate;
  return TStartupResult::Continue;
}

}  // namespace kv
