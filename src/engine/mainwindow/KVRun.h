// One run of the program without its windows: the open book with its session and its change
// channel, the running settings, the folders, the start-up switches, the recent books and the
// settings key, and the sequences of a run that already exist as routines of their own: the
// start (folders, settings key), opening the first or another book, saving (also on the timer)
// and the close (settings key, the last save). The main window holds one run and installs its
// windows once; without windows every call into them does nothing and every question to them
// counts as cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVFeestdagen.h"
#include "engine/core/KVSession.h"
#include "engine/consumption/KVWeatherDownload.h"
#include "engine/components/ribbon/RibSettings.h"
#include "engine/import/KVImportContext.h"
#include "engine/investments/KVRVTools.h"
#include "engine/mainwindow/KZBoekjaren.h"
#include "engine/mainwindow/KZMeerdereButtons.h"
#include "engine/mainwindow/KZMainform.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVInternet.h"
#include "engine/platform/KVRegistry.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVDirectImport.h"
#include "engine/storage/KVFolders.h"
#include "engine/storage/KVOpenBook.h"
#include "engine/storage/KVRecentFiles.h"
#include "engine/storage/KVSettings.h"
#include "engine/storage/KVStartup.h"
#include "engine/storage/KVStartupFile.h"

namespace kv {

// What the main block hands the run (through the main window).
struct TStartArguments {
  std::vector<std::string> Params;  // the command line without the program
  std::string ExeFolder;            // the program's folder, ending in "/"
  std::string BuildShareFolder;     // the shipped files when the program runs from its build
  std::string RegistryFile;         // the settings key's file; "" for the user's own
  const TClock* Clock = nullptr;    // "now"; none: the machine's clock
  bool ShiftDown = false;           // the left Shift key is held at start
  TStopwatch LoadTimer;             // started by the main block's first statement; else at creation
  std::string DownloadArea;         // the program's download address; "" for its own
};

// The calls of a run into the program's windows. Every call has a body that does nothing; a
// question answered by nothing counts as cancelled.
class TKVRunWindows {
public:
  virtual ~TKVRunWindows() = default;

  // The password window of a protected book; false on Cancel.
  virtual bool AskPassword(const std::string& /*label*/, const std::string& /*fileName*/, int /*maxLength*/,
                           std::string& /*password*/) {
    return false;
  }
  // The new-password window; see TAskNewPassword.
  virtual bool AskNewPassword(bool& /*aes*/, std::string& /*password*/) { return false; }
  // The folder-browse dialog of the start-up; false on Cancel.
  virtual bool BrowseFolder(const std::string& /*text*/, const std::string& /*startFolder*/,
                            std::string& /*folder*/) {
    return false;
  }
  // The save dialog of a book (see TSaveBookContext::AskFileName); false on Cancel.
  virtual bool AskSaveName(const std::string& /*folder*/, const std::string& /*name*/, std::string& /*chosen*/) {
    return false;
  }
  // The save dialog of a periodic backup; false on Cancel.
  virtual bool AskBackupName(const std::string& /*proposed*/, std::string& /*chosen*/) { return false; }
  // The year tabs and the worksheet of the current book year.
  virtual void BuildWorksheet() {}
  // Work an opening leaves until its worksheet has been painted (TOpenBookWindows::AfterPainted):
  // run once the window has been painted and the program waits again; without a window, now.
  virtual void AfterPainted(std::function<void()> task) { task(); }
  // After a successful opening: window placement, the notes window, the automatic-save timer.
  virtual void AfterOpen() {}
  // The book-years window on `page`: "Ja" to the question at opening whether the year's page
  // should be made.
  virtual void ShowBoekjaren(int /*page*/) {}
  virtual void UpdateMainActions() {}
  // After a save that leaves the book open: the caption and the status bar.
  virtual void UpdateStatusBar() {}
  // Before a save that leaves the book (the program closes, another book is opened or made):
  // what the worksheet holds only on the screen goes into the book (a button that never got a
  // place keeps the free spot it stands on).
  virtual void BeforeLeavingBook() {}
  // Before every save: the main window stores what it keeps in the book.
  virtual void BeforeSave() {}
  // After every save: the caption.
  virtual void AfterSave() {}
  // At the close, before the last save: the floating windows hand their data to the book.
  virtual void HideFloatingWindows() {}
  // The new-file dialog: the name of a new, empty book; `wizard` set when its wizard button
  // closed it (the name then goes to the wizard). False (and no name) on Cancel.
  virtual bool AskNewFileName(std::string& /*name*/, bool& /*wizard*/) { return false; }
  // The import window on format `slot` (-1: automatic detection, reading the new files of the
  // import folder) and a statement file ("" for none).
  virtual void ShowImportForm(int /*slot*/, const std::string& /*file*/) {}
  // The version-check window, automatic at start or by hand; its modal result (3: the user
  // chose to close the program for the download).
  virtual int VersionCheckWindow(bool /*automatic*/) { return mrCancel; }
};

class TKVRun {
public:
  explicit TKVRun(const TClock& clock);
  TKVRun(const TKVRun&) = delete;
  TKVRun& operator=(const TKVRun&) = delete;

  const TClock& Clock() const { return clock_; }

  // The windows the run calls; none (nullptr): calls that do nothing. The windows must outlive
  // the run or be taken back first.
  void InstallWindows(TKVRunWindows* windows);

  // --- The sequences ------------------------------------------------------------------------

  // The start before any book opens: the regional settings, the folders with the command line,
  // the installation and the settings key (whose main-window values are read into
  // MainFormSettings), today's year, the data folder and the automatic save. Terminate when the
  // program is to end; nothing more is then to be done with the run. `screenPPI` is the
  // screen's pixels per inch.
  TStartupResult Start(const TStartArguments& args, int screenPPI);
  bool Started() const { return started_; }

  // The first book of the run as the start-up chooses it (see OpenStartupFile of the start-up).
  void OpenStartupFile(bool shiftDown);
  // The welcome window's choice (see AfterFirstUse); `wizard` makes a new book.
  void FirstUseChoice(uint8_t choice, const TNewBookWizard& wizard);
  // Opens `fileName` on the user's command (see OpenNamedBook); true when it is open then.
  bool OpenBook(const std::string& fileName);
  // The new-book wizard with its name field set to `name` (see RunNewBookWizard).
  void NewBook(const std::string& name, const TNewBookWizard& wizard);
  // Makes the default book of the data folder current.
  void MakeDefaultBook();
  // "&Nieuw": the current book saved and left, then the new-file dialog. A valid name makes a
  // new, empty book of that name in the standard data folder (an existing file only after
  // "Ja" at the question whether to overwrite it), listed first among the recent books; the
  // dialog's wizard button runs the wizard instead. Without a new book the book that was open
  // is opened again, or else the default book made current.
  void NewFile(const TNewBookWizard& wizard);
  // "Wizard": the current book saved and left, then the new-book wizard named "Boekhouding".
  void Wizard(const TNewBookWizard& wizard);
  // "Open recent bestand n" (tags 2501..2504): an existing book is opened (see OpenBook); a
  // missing one offers to remove its entry. False for an empty entry (the open dialog is then
  // the road).
  bool OpenRecent(int tag);
  // "Backup\r\nmaken": a dated backup of the open book under a name the user confirms; true
  // when one was made.
  bool MakeBackup();
  // "Wachtwoord\r\nwijzigen": the old password (when there is one) and a new one, used from
  // the next save; a password changed counts as a change of the book (ChangedSinceOpened).
  void ChangePassword();
  // The version check by hand (the about window, the options): nothing while Shift is held; true
  // when the user chose to close the program for the download.
  bool ManualVersionCheck(bool shiftDown);
  // What follows the first book: the backup folder checked (a warning when it is missing) and
  // the user's own caption names read.
  void AfterFirstBook();

  // Saves the whole book (see BewaarFiles); nothing while a save runs or after the close unless
  // `closing`, and when `closing` (without a name to ask) nothing when there is nothing to write
  // (NothingToWrite; a file another hand put at the book's place is then left alone, and the
  // user told). True when the book was written.
  bool Save(bool showSaved, bool closing, bool askName);
  // Whether a save would write another book than the file holds since the book was opened or
  // last saved (TOpenBookState::OpenedImage, KVBookFingerprint.h, and the main window's ribbon
  // pages against the book's settings): what the user changed, its protection included, the
  // place of the main window apart. True for a book without such a look (new, converted,
  // repaired, its password changed). Waits for the file's transactions to be summed.
  bool ChangedSinceOpened();
  // Whether the close and the automatic save have nothing to write: the book is not changed since
  // it was opened or saved (ChangedSinceOpened), or the user changed nothing in it and the file
  // at its place is another hand's now (another book or a newer one copied over it, a link put
  // in its place; TBookFileFate::Changed, Link), which an older copy must not replace. A file
  // deleted or replaced by what is no plain file is something to write.
  bool NothingToWrite();
  // One tick of the automatic-save timer, the main window active or not; true when the book
  // was saved or the user asked. A book the user has not changed is neither saved nor asked about. AutoSave.Enabled says afterwards whether the timer runs on.
  bool AutoSaveTick(bool mainWindowActive);
  // The desktop session asks whether the program may end; true when it is to be closed.
  bool QueryEndSession();
  // The close of the run (once, and only after a start that went on): the book saved (or, with
  // SaveOnClose false, left unsaved with its marker cleared), then the settings key with the
  // main window's values in MainFormSettings and the recent books as that save left them, the
  // caption names and the temporary copies. With `mayCallOff` (a close the user asked for) a
  // name dialog of the save cancelled calls the close off: false, the run goes on with the book
  // as it was; without it the book is then left unsaved, as nobody can answer.
  bool Close(bool mayCallOff = false);
  bool Closed() const { return closed_; }
  // A save runs (the timer then waits).
  bool Saving() const { return saving_; }

  // Book years added or deleted (see AddBoekjaar and DeleteBoekjaren); the channel hears of it.
  int AddBoekjaar(const TNieuwBoekjaar& keuze, const TShowBoekjaar& showYear);
  bool DeleteBoekjaren(int first, int last, const TShowBoekjaar& showYear);

  // The weather downloads of this run: the settings folder, the download area, the book's
  // connection-check setting, today, and the month of the last download kept with the main
  // window's values.
  TWeatherDownload WeatherDownload();

  // Milliseconds since the run was started (the monotonic clock of the automatic save).
  int64_t ElapsedMs() const { return LoadTimerMs(LoadTimer); }

  // --- The run's state ----------------------------------------------------------------------
private:
  const TClock& clock_;

public:
  Book book;  // its Events is BookEvents
  Session session;
  // Who hears of the book's changes; BookReplaced after a book was opened, made or read anew
  // through the run, YearsChanged after years were added or deleted through it.
  TBookEvents BookEvents;
  TBookFileState FileState;
  TKVRunSettings RunSettings;
  TKVFolders Folders;
  // The folders the import reads its tables from: the settings folder, the program's own copy
  // and the data folder for standard import files without a folder.
  TImportFolders ImportFolders() const {
    return TImportFolders{Folders.GrafOptFolder, Folders.ShippedSettingsFolder(), Folders.StdDataFolder};
  }
  TStartupSettings Startup;
  TRecentFiles RecentFiles;
  TOpenBookState OpenState;
  TMainFormSettings MainFormSettings;  // the main window's values in the settings key
  // Where the program's files (the weather data, the version file) are downloaded from, ending
  // in "/".
  std::string DownloadArea = "https://www.kasvolo.nl/";
  // How long one of its downloads may take at most (the version file, a weather file).
  long DownloadMaxSeconds = kDownloadMaxSeconds;
  bool MainFormSettingsRead = false;   // the start found them in the key

private:
  // (The run's own parts stand in their place among the others: the members are made in this
  // order.)
  std::unique_ptr<TKVRegistry> Registry;

public:
  TAutoSave AutoSave;
  TFeestdagen Feestdagen;

private:
  TStopwatch LoadTimer;  // started first thing

public:
  bool SaveOnClose = true;
  bool FirstUse = false;  // the welcome window is to be shown
  // The settings of every ribbon of the program (read at start from the settings folder,
  // written back at the close).
  TRibSettingsArray RibSettings;
  // The one-level undo of the several-buttons commands on the worksheet.
  TMultiButtonUndo MultiButtonUndo;

private:
  // The folder the last statement file was chosen from in this run (the import window reaches it
  // through ImportRunLinks).
  std::string LastImportFolder;

public:
  // The interest histories beside the open book, read on their first use after a book was
  // opened (they listen to the channel).
  TRenteHistories Rentes{session.DataFolder};
  // The import window's links into the run: the watched folder, the open book's name, the
  // direct-import settings and the last statement folder.
  TImportRunLinks ImportRunLinks() {
    return TImportRunLinks{&Folders.ImportFolder, session.DataFolder + session.DataFileName, &Startup,
                           &MainFormSettings, &LastImportFolder};
  }

  // The contexts of the reader, the opening and the save, wired to the run and its windows.
  // An opening made with them directly (the wizard inside NewBook) is heard on the channel only
  // when it runs inside one of the run's sequences.
  TBookFileContext FileContext;
  TOpenBookContext OpenContext;

private:
  TSaveBookContext SaveContext;

private:
  TKVRunWindows& Windows() { return windows_ ? *windows_ : noWindows_; }
  // Runs `open` and tells the channel when it replaced the book.
  template <class F>
  void Replacing(F&& open);
  // The open book saved and released; its full name ("" when none was loaded).
  std::string LeaveCurrentBook();
  // The wizard with its name field set; after OK its book is shown and listed.
  void RunWizardFor(const std::string& name, const TNewBookWizard& wizard);
  // Without a book: `previous` opened again, else the default book.
  void BackToPreviousBook(const std::string& previous);
  // ChangedSinceOpened, with `fileToo` false without the look whether the file is still the one
  // the fingerprint was taken of and without the main window's ribbon pages: only whether the
  // user changed what the book holds.
  bool Changed(bool fileToo);

  TKVRunWindows noWindows_;
  TKVRunWindows* windows_ = nullptr;
  bool started_ = false;
  bool closed_ = false;
  bool saving_ = false;
  bool replacing_ = false;  // an opening through the run is under way
  bool replaced_ = false;   // the worksheet was built anew for another book
};

}  // namespace kv
