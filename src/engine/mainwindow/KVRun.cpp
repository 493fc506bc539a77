#include "engine/mainwindow/KVRun.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/import/KVBankFormats.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVInOutNames.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {

TKVRun::TKVRun(const TClock& clock)
    : clock_(clock),
      session(clock),
      FileContext(book, session, FileState, RunSettings),
      OpenContext(FileContext, Folders, RecentFiles, OpenState),
      SaveContext(OpenContext) {
  StartLoadTimer(LoadTimer);
  book.Events = &BookEvents;
  BookEvents.Subscribe(&Rentes);

  FileContext.askPassword = [this](const std::string& label, const std::string& fileName, int maxLength,
                                   std::string& password) {
    return Windows().AskPassword(label, fileName, maxLength, password);
  };
  FileContext.askNewPassword = [this](bool& aes, std::string& password) {
    return Windows().AskNewPassword(aes, password);
  };
  OpenContext.programVersion = GetExeVersion();
  OpenContext.windows.AfterOpen = [this]() {
    // The book's own setting decides whether it is saved on the timer.
    AutoSave.Follow(book.Opties.AutoBackup, ElapsedMs());
    Windows().AfterOpen();
  };
  OpenContext.windows.BuildWorksheet = [this]() {
    replaced_ = true;
    Windows().BuildWorksheet();
  };
  OpenContext.windows.AfterPainted = [this](std::function<void()> task) { Windows().AfterPainted(std::move(task)); };
  OpenContext.windows.ShowBoekjaren = [this]() { Windows().ShowBoekjaren(0); };
  // A book that was already left (freed by a save under another name) is not saved again: the
  // save would find it empty and offer to delete the file it was just written to.
  OpenContext.windows.LeaveCurrentBook = [this]() {
    if (session.BookLoaded) Save(false, true, false);
  };
  OpenContext.windows.AskBackupName = [this](const std::string& proposed, std::string& chosen) {
    return Windows().AskBackupName(proposed, chosen);
  };
  OpenContext.windows.UpdateMainActions = [this]() { Windows().UpdateMainActions(); };
  // Opening with "import at opening": the import window on the new files of the import folder.
  OpenContext.windows.AutoImport = [this]() {
    if (CheckNewImportFiles(book, Folders.ImportFolder, session.DataFolder + session.DataFileName))
      Windows().ShowImportForm(-1, "");
  };
  SaveContext.AskFileName = [this](const std::string& folder, const std::string& name, std::string& chosen) {
    return Windows().AskSaveName(folder, name, chosen);
  };
  SaveContext.UpdateStatusBar = [this]() { Windows().UpdateStatusBar(); };
}

void TKVRun::InstallWindows(TKVRunWindows* windows) { windows_ = windows; }

TWeatherDownload TKVRun::WeatherDownload() {
  TWeatherDownload d;
  d.SettingsFolder = Folders.GrafOptFolder;
  d.DownloadArea = DownloadArea;
  d.MaxSeconds = DownloadMaxSeconds;
  d.IgnoreInternetStatus = book.Opties.IgnoreInternetStatus;
  d.Today = clock_.Today();
  d.LastWeatherDownload = &MainFormSettings.LastWeatherDownload;
  return d;
}

template <class F>
void TKVRun::Replacing(F&& open) {
  if (replacing_) {
    open();
    return;
  }
  replacing_ = true;
  replaced_ = false;
  // What the opening tells on the way is one operation with it: a replaced book is told as
  // BookReplaced alone.
  TBookEventBatch batch(book);
  try {
    open();
  } catch (...) {
    replacing_ = false;
    throw;
  }
  replacing_ = false;
  if (replaced_) NotifyBookReplaced(book);
}

// --- The start --------------------------------------------------------------------------------

TStartupResult TKVRun::Start(const TStartArguments& args, int screenPPI) {
  if (args.LoadTimer.Started != TStopwatch{}.Started) LoadTimer = args.LoadTimer;
  Startup.StartupNote = "Start";
  RunSettings.PPIFactor = (screenPPI >= 96 && screenPPI <= 249) ? static_cast<float>(screenPPI) / 96.0f : 1.0f;
  FileContext.screenPPI = screenPPI;
  FirstUse = false;
  Startup.FirstRun = 0;
  SaveOnClose = true;
  SetDefaultOptions(book.Opties);
  session.Regional = StartRegional(DutchFormatSettings(), clock_.Today());

  // Folders, the portable mode, the installation and the version gate.
  Folders.ExeFolder = FolderWithSlash(args.ExeFolder);
  LocateInstallation(Folders, Folders.ExeFolder, args.BuildShareFolder);
  session.ExeFolder = Folders.ExeFolder;
  Startup.ProgramVersion = GetExeVersion();
  Registry = std::make_unique<TKVRegistry>(args.RegistryFile.empty() ? TKVRegistry::DefaultFileName()
                                                                      : args.RegistryFile);
  TStartupContext start(Folders, Startup, RecentFiles);
  start.registry = Registry.get();
  start.now = clock_.Now();
  start.shiftDown = args.ShiftDown;
  start.dialogs.BrowseFolder = [this](const std::string& text, const std::string& startFolder, std::string& folder) {
    return Windows().BrowseFolder(text, startFolder, folder);
  };
  // The weekly version check at the end of the set-up fetches from the download area.
  if (!args.DownloadArea.empty()) DownloadArea = args.DownloadArea;
  start.dialogs.VersionCheckWindow = [this](bool automatic) { return Windows().VersionCheckWindow(automatic); };
  if (SetupFoldersAtStart(start, args.Params) == TStartupResult::Terminate) return TStartupResult::Terminate;
  session.SelBoekjaar = YearOf(clock_.Today());

  // The main window's own values of the settings key.
  MainFormSettingsRead = false;
  if (!Startup.NoRegistryMode) {
    try {
      if (Registry->OpenKeyReadOnly() && Registry->ValueExists("First Run")) {
        MainFormSettingsRead = true;
        ReadMainFormSettings(*Registry, MainFormSettings);
        ReadMarkerLeft(*Registry, OpenState);
      }
    } catch (const std::exception& e) {
      ReportError(ekWrite, "KZMainform", "FormCreate", e.what(), "Registry");
    }
    try {
      Registry->CloseKey();
    } catch (const std::exception&) {
    }
  }
  if (Startup.MaximizeMainWindow) MainFormSettings.Maximized = true;
  FirstUse = Startup.FirstRun == 1;

  session.DataFolder = Folders.StdDataFolder;
  FileContext.settingsFolder = Folders.GrafOptFolder;
  // The bank-format table: the import needs it, and the book's writer sizes the block of
  // standard import files by it (without it the files of the formats above 50 would be lost
  // at the next save).
  ReadBankFormats(session, book, ImportFolders());
  // The current weather file once a month, when the user asked for it; a slow or silent
  // server holds the start up for a few seconds at most.
  if (WeatherAutoDownloadDue(MainFormSettings.AutoDownloadWeather, MainFormSettings.LastWeatherDownload,
                             clock_.Today())) {
    TWeatherDownload d = WeatherDownload();
    d.MaxSeconds = kWeatherAutoDownloadSeconds;
    DownloadTempData(d);
  }
  session.AppState = 3;
  AutoSave.Follow(book.Opties.AutoBackup, ElapsedMs());
  started_ = true;
  return TStartupResult::Continue;
}

// --- Opening ----------------------------------------------------------------------------------

void TKVRun::OpenStartupFile(bool shiftDown) {
  if (closed_) return;
  const TShowImportForm showImport = [this](int slot, const std::string& file) { Windows().ShowImportForm(slot, file); };
  Replacing([&]() { kv::OpenStartupFile(OpenContext, Startup, shiftDown, showImport); });
}

void TKVRun::FirstUseChoice(uint8_t choice, const TNewBookWizard& wizard) {
  if (closed_) return;
  Replacing([&]() {
    TFirstUseActions actions;
    actions.RunNewBookWizard = [&]() { kv::RunNewBookWizard(OpenContext, "Boekhouding", wizard); };
    actions.OpenStartupFile = [&]() {
      kv::OpenStartupFile(OpenContext, Startup, false,
                          [this](int slot, const std::string& file) { Windows().ShowImportForm(slot, file); });
    };
    actions.OpenNamedBook = [&](const std::string& file) { OpenNamedBook(OpenContext, file); };
    actions.MakeDefaultBook = [&]() { kv::MakeDefaultBook(OpenContext); };
    AfterFirstUse(choice, Startup, session, Folders, actions);
  });
}

bool TKVRun::OpenBook(const std::string& fileName) {
  bool open = false;
  Replacing([&]() { open = OpenNamedBook(OpenContext, fileName); });
  return open;
}

void TKVRun::NewBook(const std::string& name, const TNewBookWizard& wizard) {
  Replacing([&]() { kv::RunNewBookWizard(OpenContext, name, wizard); });
}

void TKVRun::MakeDefaultBook() {
  Replacing([&]() { kv::MakeDefaultBook(OpenContext); });
}

namespace {

bool BookFileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

}  // namespace

void TKVRun::RunWizardFor(const std::string& name, const TNewBookWizard& wizard) {
  if (wizard && wizard(name)) {
    OpenContext.windows.BuildWorksheet();
    Windows().UpdateMainActions();
    AddFileToLastList(RecentFiles, session.DataFolder + session.DataFileName, Folders.StdDataFolder);
    session.BookLoaded = 1;
  }
}

void TKVRun::BackToPreviousBook(const std::string& previous) {
  if (!session.BookLoaded && BookFileExists(previous)) OpenBookIfAllowed(OpenContext, previous);
  if (!session.BookLoaded) kv::MakeDefaultBook(OpenContext);
}

std::string TKVRun::LeaveCurrentBook() {
  const std::string previous = session.BookLoaded ? session.DataFolder + session.DataFileName : std::string();
  Save(false, true, false);
  ReleaseOpenMarker(OpenContext);
  session.BookLoaded = 0;
  return previous;
}

void TKVRun::NewFile(const TNewBookWizard& wizard) {
  if (closed_) return;
  Replacing([&]() {
    const std::string previous = LeaveCurrentBook();
    std::string name;
    bool useWizard = false;
    if (!Windows().AskNewFileName(name, useWizard) && !useWizard) name.clear();
    if (useWizard) {
      RunWizardFor(name, wizard);
    } else if (!name.empty() && ValidFileNameChars(name, true)) {
      const std::string full = Folders.StdDataFolder + name + ".KVD";
      if (!BookFileExists(full) ||
          AskConfirmation("Er bestaat al een file met de naam " + full + "! Wilt U deze overschrijven?")) {
        if (InitBookFile(OpenContext, Folders.StdDataFolder, name)) {
          Windows().UpdateStatusBar();
          AddFileToLastList(RecentFiles, session.DataFolder + session.DataFileName, Folders.StdDataFolder);
        }
        OpenContext.windows.BuildWorksheet();
        Windows().UpdateMainActions();
      }
    }
    BackToPreviousBook(previous);
    Windows().UpdateStatusBar();
  });
}

void TKVRun::Wizard(const TNewBookWizard& wizard) {
  if (closed_) return;
  Replacing([&]() {
    const std::string previous = LeaveCurrentBook();
    RunWizardFor("Boekhouding", wizard);
    BackToPreviousBook(previous);
  });
}

bool TKVRun::OpenRecent(int tag) {
  const int entry = tag - 2500;
  if (entry < 1 || entry > RecentFiles.Count || RecentFiles.Files[static_cast<std::size_t>(entry - 1)].empty())
    return false;
  const std::string file = RecentFilePath(RecentFiles.Files[static_cast<std::size_t>(entry - 1)], Folders.StdDataFolder);
  if (BookFileExists(file)) {
    OpenBook(file);
    return true;
  }
  if (AskConfirmation(file + " is niet gevonden! Wilt u dit bestand uit de Recente bestanden lijst verwijderen?")) {
    for (int i = entry; i < RecentFiles.Count; ++i)
      RecentFiles.Files[static_cast<std::size_t>(i - 1)] = RecentFiles.Files[static_cast<std::size_t>(i)];
    RecentFiles.Files[static_cast<std::size_t>(RecentFiles.Count - 1)].clear();
    --RecentFiles.Count;
    Windows().UpdateMainActions();
  }
  return true;
}

bool TKVRun::MakeBackup() {
  if (!session.BookLoaded) return false;
  TBackupContext ctx;
  ctx.backupDir = Folders.BackupDir;
  ctx.useWindowsCopy = OpenContext.useWindowsCopy;
  ctx.opties = &book.Opties;
  ctx.now = clock_.Now();
  ctx.format = session.Regional.UserFormatSettings;
  ctx.askBackupName = [this](const std::string& proposed, std::string& chosen) {
    return Windows().AskBackupName(proposed, chosen);
  };
  ctx.saveBook = [this]() { Save(false, false, false); };
  ctx.pending = &FileState.OpeningBackup;  // the opening's copy is complete before this one
  return MakeBackup2(session.DataFolder + session.DataFileName, bkManual, ctx);
}

void TKVRun::ChangePassword() {
  // A password changed is saved by the close and the automatic save, also when the file would
  // not show it otherwise (the same password typed again, or another AES password beginning
  // with the same 16 characters as the one before).
  const bool changed = WijzigWachtwoord(
      FileState.CurrentPassword, FileState.FullPassword, FileState.IsAESBook, FileState.PasswordMayBeCut,
      session.DataFolder + session.DataFileName,
      [this](const std::string& label, const std::string& fileName, int maxLength, std::string& password) {
        return Windows().AskPassword(label, fileName, maxLength, password);
      },
      [this](bool& aes, std::string& password) { return Windows().AskNewPassword(aes, password); });
  if (changed) OpenState.OpenedImage.reset();
}

void TKVRun::AfterFirstBook() {
  const std::string warning = BackupDirWarning(Folders.BackupDir);
  if (!warning.empty()) ShowWarning(warning);
  LoadInOutName(session, Folders.GrafOptFolder);
}

// --- Saving -----------------------------------------------------------------------------------

bool TKVRun::ManualVersionCheck(bool shiftDown) {
  return ShowVersionCheck(false, clock_.Now(), shiftDown, Startup.LastAutoCheckDate,
                          [this](bool automatic) { return Windows().VersionCheckWindow(automatic); });
}

bool TKVRun::Save(bool showSaved, bool closing, bool askName) {
  if (saving_ || (closed_ && !closing)) return false;
  // The original of a repaired book that could not be kept aside is written over only on the
  // user's word (a save under another name leaves it).
  if (OpenState.RepairedOriginalNotKept && !askName &&
      !AskConfirmation("Het oorspronkelijke bestand " + session.DataFolder + session.DataFileName +
                       " van de herstelde boekhouding is niet bewaard. Wilt u het overschrijven met de herstelde "
                       "boekhouding?"))
    return false;
  saving_ = true;
  bool saved = false;
  try {
    if (closing) Windows().BeforeLeavingBook();
    // A book left as it was opened is not written again: the file holds it (its open marker is
    // the caller's to clear). Nor is an unchanged book written over a file another hand put at
    // its place since: that file is newer than the session's copy.
    if (closing && !askName && NothingToWrite()) {
      const std::string target = session.DataFolder + session.DataFileName;
      const TBookFileFate fate = BookFileFate(OpenState, target);
      if (fate == TBookFileFate::Changed || fate == TBookFileFate::Link)
        ShowInformation("De boekhouding " + target +
                        " is veranderd sinds Kasvolo haar opende of opsloeg, door een ander programma of op een "
                        "andere computer. U hebt in Kasvolo niets aan de boekhouding veranderd: Kasvolo laat het "
                        "nieuwere bestand staan zoals het is.");
      saving_ = false;
      return false;
    }
    Windows().BeforeSave();
    saved = BewaarFiles(SaveContext, showSaved, closing, askName);
    if (saved) OpenState.RepairedOriginalNotKept = false;
    // What the file holds now is what the user has not changed since; its transactions are
    // summed from it on a thread of their own. A save called off or failed leaves the file, and
    // so what the book was last compared with, as it was.
    if (saved) OpenState.OpenedImage.reset();
    if (saved && !closing && session.BookLoaded) {
      try {
        OpenState.OpenedImage = TakeBookFingerprint(FileContext);
        OpenState.OpenedImage->File->Start();
      } catch (const std::exception&) {
        // Without a fingerprint the book is written at the close, as after any change.
        OpenState.OpenedImage.reset();
      }
    }
    Windows().AfterSave();
  } catch (...) {
    saving_ = false;
    throw;
  }
  saving_ = false;
  return saved;
}

bool TKVRun::ChangedSinceOpened() { return Changed(true); }

bool TKVRun::NothingToWrite() {
  const TBookFileFate fate = BookFileFate(OpenState, session.DataFolder + session.DataFileName);
  // Another hand's file at the book's place is written over only for what the user changed in
  // the book: the ribbon page left shown is no reason to put an older copy over a newer file.
  if (fate == TBookFileFate::Changed || fate == TBookFileFate::Link) return !Changed(false);
  return !Changed(true);
}

bool TKVRun::Changed(bool fileToo) {
  if (!session.BookLoaded || !OpenState.OpenedImage) return true;
  try {
    return !SameAsFingerprint(FileContext, *OpenState.OpenedImage, fileToo);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZMainform", "ChangedSinceOpened", e.what());
    return true;
  }
}

bool TKVRun::AutoSaveTick(bool mainWindowActive) {
  if (saving_ || OpenState.LoadingBook) return false;
  // A repaired book whose original could not be kept aside is saved only on the user's command.
  if (OpenState.RepairedOriginalNotKept) return false;
  TAutoSaveTick tick;
  tick.NowMs = ElapsedMs();
  tick.MainWindowActive = mainWindowActive;
  tick.BookEmpty = BookIsEmpty(book);
  tick.Unchanged = [this]() { return NothingToWrite(); };
  tick.DataFileName = session.DataFileName;
  tick.Save = [this]() { Save(false, false, false); };
  tick.ElapsedMs = [this]() { return ElapsedMs(); };
  return BackupTimerTimer(AutoSave, book.Opties, tick);
}

bool TKVRun::QueryEndSession() { return kv::QueryEndSession(book, session.DataFileName, SaveOnClose); }

// --- The close --------------------------------------------------------------------------------

bool TKVRun::Close(bool mayCallOff) {
  if (closed_) return true;
  // Without a start there are no folders to write into the settings key.
  if (!started_) {
    closed_ = true;
    return true;
  }
  // The floating windows' data go with the book.
  Windows().HideFloatingWindows();
  SaveContext.MayCallOffClose = mayCallOff;
  SaveContext.Cancelled = false;
  const bool saved = SaveOnClose && Save(false, true, false);
  SaveContext.MayCallOffClose = false;
  if (std::exchange(SaveContext.Cancelled, false)) return false;
  closed_ = true;
  // A save that did not happen (refused over a repaired book's original) still leaves the file
  // unmarked.
  if (!saved) ReleaseOpenMarker(OpenContext);
  // The recent books and the start's book as the save left them: a book saved under a new name
  // is the one the next start opens.
  StoreSettingsKeyAtClose(Registry.get(), Folders, Startup, RecentFiles, MainFormSettings, &OpenState);
  StoreInOutNames(session, Folders.GrafOptFolder);
  WipeTempFiles(Folders.TempDir);
  return true;
}

// --- Book years -------------------------------------------------------------------------------

namespace {
// A book year added or removed takes the year's records with it (copied or dropped).
void TellYearRecords(const Book& book) {
  NotifyYearsChanged(book);
  for (TRecordKind kind : {TRecordKind::Sources, TRecordKind::Groups, TRecordKind::Formulas, TRecordKind::Funds,
                           TRecordKind::Recurring, TRecordKind::Budgets})
    NotifyRecordsChanged(book, kind);
}
}  // namespace

int TKVRun::AddBoekjaar(const TNieuwBoekjaar& keuze, const TShowBoekjaar& showYear) {
  TBookEventBatch batch(book);
  const int year = kv::AddBoekjaar(book, session, keuze, showYear);
  if (year != 0) TellYearRecords(book);
  return year;
}

bool TKVRun::DeleteBoekjaren(int first, int last, const TShowBoekjaar& showYear) {
  TBookEventBatch batch(book);
  const bool deleted = kv::DeleteBoekjaren(book, session, first, last, showYear);
  if (deleted) TellYearRecords(book);
  return deleted;
}

}  // namespace kv
