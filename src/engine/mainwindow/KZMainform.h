// What the main window decides when the program starts and ends, without the window itself:
// reading its own values of the settings key and writing the key at close, the check of its
// stored bounds, the automatic save, the save of the whole book that every save
// goes through, the question at the end of the desktop session and the choice of the first
// book at start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/components/controls/KZFormData.h"
#include "engine/platform/KVRegistry.h"
#include "engine/storage/KVFolders.h"
#include "engine/storage/KVOpenBook.h"
#include "engine/storage/KVRecentFiles.h"
#include "engine/storage/KVStartup.h"

namespace kv {

struct TOpties;

// The main window's smallest size; stored bounds below it are not taken.
constexpr int32_t kMainFormMinWidth = 700;
constexpr int32_t kMainFormMinHeight = 400;

// Reads the main window's values from the open key ("KNMI Temperatues URL", the direct-import
// extension and its registration, "FullPathNames", the bounds, "Mainform maximized", the weather
// download, "Kasvolo Skin" and, under a style other than "Windows", the two gradient colours).
// A value that cannot be read throws; what was read before it stays.
void ReadMainFormSettings(const TKVRegistry& registry, TMainFormSettings& settings);

// Bounds below the smallest size, or further off the desktop than the smallest size less 50
// pixels, are replaced by 10, 10 and the work area less 10; `note` then says what was stored.
// False when they were replaced.
bool CheckMainFormBounds(TMainFormSettings& settings, const TFormRect& desktop, const TFormRect& workArea,
                         std::string& note);

// The key at the close of the program: opened (made when missing) and written, unless the
// program runs without it ("/USB"). A key that cannot be opened is reported in a box and nothing
// is written; a failure while writing is reported. Never throws. With `open`, also the note of a
// marker left in a read-only book (WriteMarkerLeft).
void StoreSettingsKeyAtClose(TKVRegistry* registry, const TKVFolders& folders, const TStartupSettings& startup,
                             const TRecentFiles& recent, const TMainFormSettings& settings,
                             const TOpenBookState* open = nullptr);

// --- The automatic save ----------------------------------------------------------------------

// Every 30 seconds the timer looks whether `BackupTime` minutes have passed since the last save
// or question. Time is measured on a monotonic clock in milliseconds, so that midnight or a
// change of the clock neither stops nor hastens the save.
constexpr int kBackupTimerIntervalMs = 30000;

struct TAutoSave {
  bool Enabled = false;     // the timer runs
  int64_t LastSaveMs = 0;   // moment of the last save, question or start
  // The timer follows the setting AutoBackup; the interval starts anew.
  void Follow(bool autoBackup, int64_t nowMs);
};

// What the timer needs of the program at a tick.
struct TAutoSaveTick {
  int64_t NowMs = 0;
  bool MainWindowActive = false;  // a dialog or another window in front postpones the save
  bool BookEmpty = false;
  std::function<bool()> Unchanged;  // the book is as it was opened or last saved; none: changed
  std::string DataFileName;
  std::function<void()> Save;           // the save of the whole book
  std::function<int64_t()> ElapsedMs;   // the monotonic clock, read again after the save
};

// One tick of the timer. True when the book was saved or the user was asked.
bool BackupTimerTimer(TAutoSave& autoSave, const TOpties& o, const TAutoSaveTick& tick);

// --- Saving the whole book -------------------------------------------------------------------

struct TSaveBookContext {
  explicit TSaveBookContext(TOpenBookContext& o) : open(o) {}
  TOpenBookContext& open;  // the book, the session, the folders, the recent books, the marker
  // The save dialog "Sla de huidige data op in" (filters "Kasvolo Data Files|*.KVD|Alle
  // Files|*.*"), starting in `folder` with `name`: the chosen full name, false on Cancel.
  std::function<bool(const std::string& folder, const std::string& name, std::string& chosen)> AskFileName;
  std::function<void()> UpdateStatusBar;
  // A closing save whose name dialog is cancelled leaves the book as it was, still open, and
  // notes Cancelled, where the close may be called off (the user's own close); else the book
  // is left unsaved.
  bool MayCallOffClose = false;
  bool Cancelled = false;
};

// Saves the whole book. `showSaved`: confirm a successful save in a box; `closing`: the book is
// being left (it is released after the save); `askName`: ask for a file name first. A backup
// (".KVU") is never written over: it is offered as a book in the data folder. The default name
// "KASVOLO.KVD" is refused for a book with data. An empty book is not kept on disk. True when
// the book was written.
bool BewaarFiles(TSaveBookContext& ctx, bool showSaved, bool closing, bool askName);

// The name a save takes when nobody can choose one: `name` in `folder` (".KVD" added when it has
// no extension), or with " (2)", " (3)", ... before the extension when that file exists.
std::string FreeBookName(const std::string& folder, const std::string& name);

// --- End of the desktop session ---------------------------------------------------------------

// The session manager asks whether the program may end: for a book with data the question
// whether to save it; true when the main window is then to be closed. The session may always
// end.
bool QueryEndSession(const Book& book, const std::string& dataFileName, bool& saveOnClose);

// --- The first book at start ------------------------------------------------------------------

// Whether the opening window is shown: not at a first run, not with a file on the command
// line and not when it is to be skipped.
bool ShowOpeningWindow(bool firstUse, const std::string& commandLineFile, bool showStartupScreen);

enum class TFirstBookRoute {
  StartupFile,   // OpenStartupFile at once
  FirstUse,      // the welcome window decides
  OpeningWindow  // the opening window opens the book when it closes
};
TFirstBookRoute FirstBookRoute(bool firstUse, const std::string& commandLineFile, bool showStartupScreen);

// The welcome window's choice: 1 the new-book wizard, 2 an ordinary start, 3 the sample book.
struct TFirstUseActions {
  std::function<void()> RunNewBookWizard;  // with the name "Boekhouding"
  std::function<void()> OpenStartupFile;
  std::function<void(const std::string& file)> OpenNamedBook;
  std::function<void()> MakeDefaultBook;
};
// Carries out the welcome window's choice. AutoOpenLastFile is cleared, except after a wizard
// that made the user's own book: that book is then opened by the next start. The first run is
// over afterwards (FirstRun 0), so the welcome window does not come again.
void AfterFirstUse(uint8_t choice, TStartupSettings& startup, const Session& session, const TKVFolders& folders,
                   const TFirstUseActions& actions);

// The warning for a missing backup folder at start, or "" when it exists.
std::string BackupDirWarning(const std::string& backupDir);

}  // namespace kv
