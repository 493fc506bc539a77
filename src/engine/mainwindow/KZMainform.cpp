/*
 * Makes the main window's decisions at start, during work and at close: restoring and storing its
 * settings, timing the automatic save, saving the book and choosing the first one to open.
 * BewaarFiles is the centre: it settles the name, checks what became of the file on disk, stores
 * the book and updates the open marker, and it calls itself with askName on when another name is
 * needed. Dialogs and window actions come in partly as callbacks, and results go back through
 * shared objects such as Session, TStartupSettings and TAutoSave. Session.DataFolder must end in a
 * separator, since full names are made by joining it to DataFileName.
 */
#include "engine/mainwindow/KZMainform.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVOpenBook.h"
#include "engine/core/records/KVOpties.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {

namespace detail {
namespace {

constexpr const char* kMainformModule = "KZMainform";

std::string MainformUpper(std::string s) {
  // The lambda takes unsigned char because toupper is undefined for the negative values that plain
  // char can give for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Dots in folder names do not count: "oud.kvu/boek" gives "", "boek.kvu" gives ".KVU".
std::string ExtensionInCapitals(const std::string& name) {
  const std::string::size_type dot = name.rfind('.');
  const std::string::size_type slash = name.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return MainformUpper(name.substr(dot));
}

std::string FilePart(const std::string& name) {
  const std::string::size_type slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Keeps the closing separator, so that FolderPart and FilePart joined give the name back:
// "data/kas.KVD" splits into "data/" and "kas.KVD". A bare file name gives "".
std::string FolderPart(const std::string& name) {
  const std::string::size_type slash = name.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool MainformExists(const std::string& path) {
  std::error_code ec;
  // With the error_code form a path that cannot be examined counts as absent instead of throwing.
  return !path.empty() && std::filesystem::exists(path, ec);
}

}  // namespace
}  // namespace detail

// A value the key lacks leaves its field as it came in, so s must hold the defaults beforehand.
void ReadMainFormSettings(const TKVRegistry& reg, TMainFormSettings& s) {
  if (reg.ValueExists("KNMI Temperatues URL")) s.WeatherDataURL = reg.ReadString("KNMI Temperatues URL");
  // At most the first six characters are kept; an empty string is allowed.
  if (reg.ValueExists("DI Ext")) s.DIExtension = reg.ReadString("DI Ext").substr(0, 6);
  if (reg.ValueExists("FullPathNames")) s.FullPathNames = reg.ReadBool("FullPathNames");
  if (reg.ValueExists("DI Register Ext")) s.DIRegisterExt = reg.ReadBool("DI Register Ext");
  if (reg.ValueExists("Mainform Left")) s.Left = reg.ReadInteger("Mainform Left");
  if (reg.ValueExists("Mainform Top")) s.Top = reg.ReadInteger("Mainform Top");
  if (reg.ValueExists("Mainform Width")) s.Width = reg.ReadInteger("Mainform Width");
  if (reg.ValueExists("Mainform Height")) s.Height = reg.ReadInteger("Mainform Height");
  // Unlike the other fields this one is set in every case: a missing value means maximized.
  s.Maximized = !reg.ValueExists("Mainform maximized") || reg.ReadBool("Mainform maximized");
  if (reg.ValueExists("Auto Download Weather data")) s.AutoDownloadWeather = reg.ReadBool("Auto Download Weather data");
  if (reg.ValueExists("Last Weather Auto Download"))
    s.LastWeatherDownload = reg.ReadInteger("Last Weather Auto Download");
  if (reg.ValueExists("Kasvolo Skin")) {
    s.Skin = reg.ReadString("Kasvolo Skin");
    // With the skin "Windows", or with no stored skin, the gradient colors keep their earlier
    // values even when the key holds them.
    if (s.Skin != "Windows") {
      if (reg.ValueExists("Gradient color 1")) s.RibGradientColor1 = reg.ReadInteger("Gradient color 1");
      if (reg.ValueExists("Gradient color 2")) s.RibGradientColor2 = reg.ReadInteger("Gradient color 2");
    }
  }
}

bool CheckMainFormBounds(TMainFormSettings& s, const TFormRect& desktop, const TFormRect& workArea,
                         std::string& note) {
  // The lower limits keep 50 pixels of a window of minimum size on the desktop: with a minimum
  // width of 800 and desktop.Left 0, Left may go down to -750.
  const bool fits = s.Width >= kMainFormMinWidth && s.Height >= kMainFormMinHeight && s.Left <= desktop.Width &&
                    s.Top <= desktop.Height && s.Left >= desktop.Left - kMainFormMinWidth + 50 &&
                    s.Top >= desktop.Top - kMainFormMinHeight + 50;
  if (fits) return true;
  // Built before the reset, so that it shows the rejected numbers. When the bounds fit, note stays
  // untouched.
  note = "Opgeslagen hoofdschermlocatie buiten beeld (l=" + std::to_string(s.Left) + ", t=" + std::to_string(s.Top) +
         ", w=" + std::to_string(s.Width) + ", h=" + std::to_string(s.Height) + ")! Standaard waarden teruggezet.";
  s.Left = 10;
  s.Top = 10;
  // A work area 1920 wide gives 1910, which from Left 10 reaches exactly 1920.
  s.Width = workArea.Width - 10;
  s.Height = workArea.Height - 10;
  return false;
}

void StoreSettingsKeyAtClose(TKVRegistry* registry, const TKVFolders& folders, const TStartupSettings& startup,
                             const TRecentFiles& recent, const TMainFormSettings& settings,
                             const TOpenBookState* open) {
  if (startup.NoRegistryMode || !registry) return;
  bool opened = false;
  try {
    opened = registry->OpenKey(true);
  } catch (const std::exception&) {
    // An OpenKey that throws is treated as one that returns false, so both lead to the message
    // below.
    opened = false;
  }
  if (!opened) {
    ShowError(std::string("Sleutel \"") + kRegistryKey + "\" niet gevonden in Registry! Instellingen niet opgeslagen!");
    return;
  }
  try {
    WriteStartupValues(*registry, folders, startup, recent, &settings);
    // open may be null: the settings are then stored without the marker values.
    if (open) WriteMarkerLeft(*registry, *open);
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kMainformModule, "FormClose", e.what(), "Registry",
                "Mogelijk zijn niet alle instellingen opgeslagen.");
  }
  // Closing has a try of its own, so it is attempted even after a failed write.
  try {
    registry->CloseKey();
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kMainformModule, "FormClose", e.what(), "Registry",
                "Mogelijk zijn niet alle instellingen opgeslagen.");
  }
}

// --- The automatic save ----------------------------------------------------------------------

void TAutoSave::Follow(bool autoBackup, int64_t nowMs) {
  // Taking over the setting also restarts the interval, so the first save comes only after a full
  // BackupTime.
  Enabled = autoBackup;
  LastSaveMs = nowMs;
}

// Returns true when the interval had passed and was handled, whether or not anything was saved: an
// empty or unchanged book and a "Nee" start a new interval too.
bool BackupTimerTimer(TAutoSave& autoSave, const TOpties& o, const TAutoSaveTick& tick) {
  if (!autoSave.Enabled) return false;
  // With BackupTime 10 the limit is 600000 ms, and the tick must lie beyond it. The cast makes the
  // product 64 bits wide, so it cannot overflow int.
  if (tick.NowMs - autoSave.LastSaveMs <= static_cast<int64_t>(o.BackupTime) * 60000) return false;
  // LastSaveMs is left alone here, so the overdue save comes at the first tick that finds the main
  // window active again.
  if (!tick.MainWindowActive) return false;
  // Off while the question and the save run: a tick that arrives meanwhile returns at the first
  // test instead of asking a second time.
  autoSave.Enabled = false;
  if (!tick.BookEmpty && !(tick.Unchanged && tick.Unchanged())) {
    if (!o.BackupConfirm ||
        AskConfirmation("Automatische Backup: De huidige data opslaan in de file " + tick.DataFileName + " ?")) {
      if (tick.Save) tick.Save();
    }
  }
  // The clock is read again after the question and the save, so the time they took is not counted
  // in the next interval.
  autoSave.LastSaveMs = tick.ElapsedMs ? tick.ElapsedMs() : tick.NowMs;
  autoSave.Enabled = true;
  return true;
}

// --- Saving the whole book -------------------------------------------------------------------

bool BewaarFiles(TSaveBookContext& ctx, bool showSaved, bool closing, bool askName) {
  // Returns true only when KVStoreFiles2 succeeded, here or in a nested call. An empty book that
  // is not stored and a dialog left without a name give false.
  TOpenBookContext& open = ctx.open;
  Book& book = open.file.book;
  Session& s = open.file.session;
  const std::string& stdDataFolder = open.folders.StdDataFolder;
  bool saved = false;
  try {
    const bool isBackup = detail::ExtensionInCapitals(s.DataFileName) == ".KVU";
    if (isBackup)
      ShowInformation(std::string("Dit is een back-up bestand en kan niet als back-up bestand (.KVU) opgeslagen "
                                  "worden!") +
                      LB + LB +
                      "Als u iets aan de boekhouding veranderd hebt, dan kunt u het nu opslaan als een normale "
                      "boekhouding (.KVD).");
    // The place on entry is needed later to undo a name change, to find the .KIR file and to
    // delete the file of an empty book.
    const std::string oldFolder = s.DataFolder;
    const std::string oldName = s.DataFileName;
    if (isBackup) {
      // "Kas.KVU" becomes "Kas.KVD" in the standard data folder. askName goes on with it, so an
      // existing Kas.KVD there is not written over without the dialog.
      s.DataFileName = RemoveExtension(s.DataFileName) + ".KVD";
      s.DataFolder = stdDataFolder;
      askName = true;
    }
    // A book such as "Kas_Backup.KVD" asks for a name only at close; a save during work keeps the
    // name.
    if (closing && detail::MainformUpper(s.DataFileName).find("_BACKUP.") != std::string::npos) askName = true;

    // From here on empty means "do not store": a "Nee" to the question below turns it off and the
    // book takes the ordinary road.
    bool empty = BookIsEmpty(book);
    // An empty book is not kept on disk, but a file is deleted only on the user's word: "Nee"
    // saves the empty book over it as any other book.
    const std::string oldFile = oldFolder + oldName;
    if (empty && oldName != kDefaultBookName && detail::MainformExists(oldFile) &&
        !AskConfirmation("De boekhouding " + oldFile +
                         " is leeg: er staan geen overschrijvingen, bronnen of andere gegevens meer in." + LB +
                         "Wilt u het bestand verwijderen?"))
      empty = false;
    // No store follows for an empty book, so its marker is released here.
    if (empty) ReleaseOpenMarker(open);

    bool chosenByUser = false;
    bool newName = false;  // listed among the recent books once the book is written there
    // A filled book that still has the default name opens the dialog even without askName, and
    // then starts at "Nieuw" in the standard folder.
    if (askName || (!empty && detail::MainformUpper(s.DataFileName) == kDefaultBookName)) {
      const std::string startFolder = askName ? s.DataFolder : stdDataFolder;
      const std::string startName = askName ? s.DataFileName : "Nieuw";
      do {
        std::string chosen;
        // A missing AskFileName callback counts as a cancelled dialog.
        if (!ctx.AskFileName || !ctx.AskFileName(startFolder, startName, chosen)) {
          // The user's own close is called off: the book stays open as it was.
          if (closing && ctx.MayCallOffClose) {
            ctx.Cancelled = true;
          } else if (closing) {
            // A close that cannot be called off goes on without a save: the book is freed and its
            // marker released.
            FreeMemory(book, s);
            ReleaseOpenMarker(open);
          }
          // Only a back-up had its name changed before the dialog, so only then must the old one
          // be put back.
          if (isBackup) {
            s.DataFolder = oldFolder;
            s.DataFileName = oldName;
          }
          return false;
        }
        if (detail::MainformUpper(detail::FilePart(chosen)) == kDefaultBookName) {
          ShowError(std::string("U heeft \"") + kDefaultBookName +
                    "\" gekozen als bestandsnaam. Dit is ook de standaard bestandsnaam voor Kasvolo!Dit kan tot "
                    "dataverlies leiden. Kies een andere naam!");
        } else {
          // The marker of the file being left is released before the session takes the new name.
          ReleaseOpenMarker(open);
          s.DataFolder = detail::FolderPart(chosen);
          s.DataFileName = detail::FilePart(chosen);
          s.BookLoaded = 1;
          newName = true;
          // Naming the default book sets newName but not this flag, which stays tied to askName
          // and decides about the .KIR copy below.
          chosenByUser = askName;
        }
      } while (!empty && s.DataFileName == kDefaultBookName);
    }

    // The file this session left at the book's place is written over only as the session left
    // it: one that another hand deleted is written anew (and the user told), one it changed or
    // replaced, or a link put in its place, only on the user's word (the focus on "Nee"), else
    // the book goes under a name the user chooses. What is no plain file is refused by the save
    // itself, which says why. A link is followed only where the user keeps one: the one this
    // session found there, or a name chosen in the dialog.
    bool missing = false;
    TSafeFileWriter::TLinks links =
        chosenByUser || askName ? TSafeFileWriter::TLinks::Follow : TSafeFileWriter::TLinks::RegularOnly;
    // The nested calls below pass askName as true and so skip this block, which keeps them from
    // asking the same question again.
    if (!empty && !chosenByUser && !askName) {
      const std::string target = s.DataFolder + s.DataFileName;
      const TBookFileFate fate = BookFileFate(open.state, target);
      // Remembered for the message after the store, because the file is there again by then.
      missing = fate == TBookFileFate::Missing;
      if (fate != TBookFileFate::Link && IsMarkedBySession(open.state, target) && !open.state.LinkLeft.empty())
        links = TSafeFileWriter::TLinks::Follow;
      if (fate == TBookFileFate::Link) {
        if (!AskConfirmation("De boekhouding " + target + " is vervangen door een koppeling naar " +
                                 LinkTargetOf(target) + ", door een ander programma of op een andere computer." + LB +
                                 LB +
                                 "Wilt u de koppeling vervangen door de boekhouding zoals die nu in Kasvolo open "
                                 "is? Het bestand waar de koppeling naar wijst, blijft zoals het is. Kies Nee om de "
                                 "boekhouding onder een andere naam op te slaan.",
                             TDefaultAnswer::Nee))
          return BewaarFiles(ctx, showSaved, closing, true);
        links = TSafeFileWriter::TLinks::ReplaceLink;
      }
      if (fate == TBookFileFate::Changed &&
          !AskConfirmation("De boekhouding " + target +
                           " is veranderd sinds Kasvolo haar opende of opsloeg, door een ander programma of op een "
                           "andere computer." + LB + LB +
                           "Wilt u het bestand vervangen door de boekhouding zoals die nu in Kasvolo open is? Kies "
                           "Nee om de boekhouding onder een andere naam op te slaan.",
                           TDefaultAnswer::Nee))
        return BewaarFiles(ctx, showSaved, closing, true);
    }

    if (!empty) {
      // Links are refused (RegularOnly) unless a name was asked for, the link was there for this
      // session before, or the user agreed to replace it.
      saved = KVStoreFiles2(open.file, closing, links);
      // The next start opens the book where it was written, also when that is a new name.
      if (saved && newName) AddFileToLastList(open.recent, s.DataFolder + s.DataFileName, stdDataFolder);
      if (saved && missing)
        ShowInformation("De boekhouding " + s.DataFolder + s.DataFileName +
                        " stond niet meer op haar plaats: het bestand is verwijderd, hernoemd of verplaatst. Kasvolo "
                        "heeft de boekhouding daar opnieuw opgeslagen.");
      if (saved && chosenByUser) {
        // The .KIR file with the same base name goes along: saving "Kas.KVD" as "Huis.KVD" copies
        // Kas.KIR to Huis.KIR. Equal paths are skipped, as the file would be copied onto itself.
        const std::string oldKir = oldFolder + RemoveExtension(oldName) + ".KIR";
        const std::string newKir = s.DataFolder + RemoveExtension(s.DataFileName) + ".KIR";
        if (detail::MainformExists(oldKir) && oldKir != newKir) DPCopyFile(oldKir, newKir, false);
      }
      if (!saved) {
        // During work a failed save puts the old name back, so the session points again at the
        // file it came from. At close the user picks another place or gives up the data.
        if (!closing) {
          s.DataFolder = oldFolder;
          s.DataFileName = oldName;
        } else if (AskConfirmation("Het huidige bestand is NIET opgeslagen! Wilt u een andere locatie kiezen voor "
                                   "het opslaan van uw boekhouding? Indien u NEE kiest gaan alle gegevens "
                                   "verloren!")) {
          // The nested call finishes the close itself, freeing the book included, so nothing below
          // may run after it.
          return BewaarFiles(ctx, showSaved, closing, true);
        } else {
          FreeMemory(book, s);
          ReleaseOpenMarker(open);
        }
      }
      if (showSaved && saved) ShowInformation("Bestand opgeslagen als " + s.DataFolder + s.DataFileName);
      if (closing) {
        // The writer left the marker cleared; the book is left.
        if (saved) {
          FreeMemory(book, s);
          open.state.MarkedOpenFile.clear();
        }
      } else if (saved) {
        // The book stays open, so the file just written gets this session's marker, under its new
        // name if that changed.
        MarkOpenBySession(open, s.DataFolder + s.DataFileName);
      } else {
        // The old name is back by now, so this marks the earlier file as open again;
        // MarkedOpenFile takes it over only if that file exists.
        MarkFileAs(s.DataFolder, s.DataFileName, true);
        if (detail::MainformExists(s.DataFolder + s.DataFileName)) open.state.MarkedOpenFile = s.DataFolder + s.DataFileName;
      }
    }

    // An empty book is not kept on disk (the default book excepted).
    if (empty && oldName != kDefaultBookName && detail::MainformExists(oldFile)) std::filesystem::remove(oldFile);
    // Set after the name has settled, so that after a failed save during work the caption shows
    // the old file.
    open.state.Caption = "Kasvolo - " + s.DataFolder + s.DataFileName;
  } catch (const std::exception& e) {
    // saved keeps its value: an exception after a completed store is reported, yet the result is
    // still true.
    ReportError(ekWrite, detail::kMainformModule, "BewaarFiles", e.what(), s.DataFolder + s.DataFileName,
                "Mogelijk is uw boekhouding niet opgeslagen!");
  }
  if (!closing && ctx.UpdateStatusBar) ctx.UpdateStatusBar();
  return saved;
}

std::string FreeBookName(const std::string& folder, const std::string& name) {
  const std::string base = RemoveExtension(name);
  // RemoveExtension returning the same name shows that there was no extension, and ".KVD" is then
  // added.
  const std::string ext = base == name ? std::string(".KVD") : name.substr(base.size());
  std::string candidate = folder + base + ext;
  // With Kas.KVD and Kas (2).KVD present the result is Kas (3).KVD. folder is joined as it stands,
  // so it must end in a separator.
  for (int n = 2; detail::MainformExists(candidate); ++n) candidate = folder + base + " (" + std::to_string(n) + ")" + ext;
  return candidate;
}

// --- End of the desktop session ---------------------------------------------------------------

bool QueryEndSession(const Book& book, const std::string& dataFileName, bool& saveOnClose) {
  // The result says whether the question was asked; the answer goes to saveOnClose, which keeps
  // its value for an empty book.
  if (BookIsEmpty(book)) return false;
  saveOnClose = AskConfirmation("Windows wordt afgesloten. Moet de Kasvolo boekhouding " + dataFileName +
                                " opgeslagen worden");
  return true;
}

// --- The first book at start ------------------------------------------------------------------

bool ShowOpeningWindow(bool firstUse, const std::string& commandLineFile, bool showStartupScreen) {
  // True in exactly the cases where FirstBookRoute gives OpeningWindow, so a change to one needs
  // the same change in the other.
  return !firstUse && commandLineFile.empty() && !showStartupScreen;
}

TFirstBookRoute FirstBookRoute(bool firstUse, const std::string& commandLineFile, bool showStartupScreen) {
  // The order decides: a file on the command line wins even at first use, and first use wins over
  // the startup screen setting.
  if (!commandLineFile.empty()) return TFirstBookRoute::StartupFile;
  if (firstUse) return TFirstBookRoute::FirstUse;
  if (showStartupScreen) return TFirstBookRoute::StartupFile;
  return TFirstBookRoute::OpeningWindow;
}

void AfterFirstUse(uint8_t choice, TStartupSettings& startup, const Session& session, const TKVFolders& folders,
                   const TFirstUseActions& actions) {
  switch (choice) {
    case 1:
      if (actions.RunNewBookWizard) actions.RunNewBookWizard();
      // session is read after the callback to see whether it loaded a book. A book under the
      // default name leaves AutoOpenLastFile as it was.
      if (!session.BookLoaded) {
        // Switched off before OpenStartupFile runs, so that the callback already finds the new
        // value.
        startup.AutoOpenLastFile = false;
        if (actions.OpenStartupFile) actions.OpenStartupFile();
      } else if (session.DataFileName != kDefaultBookName) {
        // The user's own new book is the one the next start opens.
        startup.AutoOpenLastFile = true;
      }
      break;
    case 3: {
      startup.AutoOpenLastFile = false;
      std::string sample = FindFileIgnoringCase(folders.StdDataFolder, "KVVOORBEELD.KVD");
      // When the search finds nothing the name in capitals is still handed to OpenNamedBook;
      // MakeDefaultBook steps in if no book gets loaded.
      if (sample.empty()) sample = folders.StdDataFolder + "KVVOORBEELD.KVD";
      if (actions.OpenNamedBook) actions.OpenNamedBook(sample);
      if (!session.BookLoaded && actions.MakeDefaultBook) actions.MakeDefaultBook();
      break;
    }
    default:
      // Choices other than 1 and 3 come here, 0 and 2 included.
      startup.AutoOpenLastFile = false;
      if (actions.OpenStartupFile) actions.OpenStartupFile();
      break;
  }
  // The welcome window has done its work: later starts go the ordinary way, to the last book.
  startup.FirstRun = 0;
}

std::string BackupDirWarning(const std::string& backupDir) {
  // A folder that cannot be examined gives false instead of throwing, and so the warning. An empty
  // path and a path to a plain file give it too.
  std::error_code ec;
  if (!backupDir.empty() && std::filesystem::is_directory(backupDir, ec)) return "";
  return "De back-up directory \"" + backupDir + "\" is niet gevonden! Zorg dat deze bestaat en toegankelijk is." +
         " Er worden geen back-ups aangemaakt!";
}

}  // namespace kv
