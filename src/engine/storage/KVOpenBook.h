// Opening a book: making a file the current (empty) book, testing a file before it is opened
// (version, the marker that says another program has it open, read-only), reading it with the
// work that follows (backups, year totals, recent books, the questions after opening), and the
// safe order around them: a refused or failed opening brings back the previous book or the
// default book and never touches a file this session did not open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVRegistry.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVBookFingerprint.h"
#include "engine/storage/KVFolders.h"
#include "engine/storage/KVRecentFiles.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {

inline constexpr const char* kDefaultBookName = "KASVOLO.KVD";

// Why the last opening did not open its book.
enum class TNotOpened : uint8_t {
  No,             // it was opened
  Refused,        // its own message said why (missing, read-only, its version, its conversion declined)
  MarkedOpen,     // "Nee" to the question about the marker that says it is open elsewhere
  NoPassword,     // its password window was closed without one (Escape, "Annuleren")
  WrongPassword,  // no right password was given
  Unreadable,     // the book could not be read (with the right password, or without one)
};

// What the opening keeps between books.
struct TOpenBookState {
  bool LoadingBook = false;    // a book is being read
  TNotOpened NotOpened = TNotOpened::No;  // of the last book tested or opened
  int64_t BookOpenMs = 0;      // how long the last opening took
  TDateTime LastSaveTime = 0;  // time of day of the last save or opening
  std::string Caption = "Kasvolo";  // the main window's caption
  // The book file this session has marked as open ("" when none): the only file whose marker
  // the program may clear again.
  std::string MarkedOpenFile;
  // That file as this session left it (right after it marked it open, after each save), and as
  // it was before the marker was set: a close that writes nothing gives it back its time, and a
  // save sees whether another hand deleted, renamed or replaced it meanwhile (BookFileFate).
  TFileStamp FileLeft;
  TFileStamp FileBeforeMark;
  // What the link at that name named when this session left it ("" when a plain file stood
  // there): a book the user keeps behind a link of their own is written where the link points, a
  // link another hand put in its place never (BookFileFate).
  std::string LinkLeft;
  // The book whose open marker this session could not clear because its file had become
  // read-only (ReleaseOpenMarker), and that file as it was left ("" when none). The settings key
  // keeps it (ReadMarkerLeft, WriteMarkerLeft): the next opening of that file by this user takes
  // the marker for its own and says why, instead of asking whether the book is open elsewhere.
  std::string MarkerLeftFile;
  TFileStamp MarkerLeftStamp;
  // A book the reader repaired: where its original was kept, or, when that failed, the note that
  // the automatic save must leave the file alone (the user saves it on purpose, or not).
  std::string KeptOriginal;
  bool RepairedOriginalNotKept = false;
  // What a save would have written right after the book was opened or last saved
  // (TakeBookFingerprint): while the book gives the same, the user changed nothing and the file
  // holds it. None for a book that is written at the next save whatever the user does: a new
  // book, an older book converted as it was read, a book the reader repaired, a book whose
  // password was changed.
  std::optional<TBookFingerprint> OpenedImage;
};

// The name beside `fileName` under which the original of a repaired book is kept: the name with
// "_origineel_voor_herstel" before the extension, numbered when that file is already there.
std::string RepairedOriginalName(const std::string& fileName);

// The calls into the main window that opening a book makes; each may be left empty.
struct TOpenBookWindows {
  // The year tabs, the worksheet of the current book year and its connections.
  std::function<void()> BuildWorksheet;
  // Takes work the opening can leave until its worksheet has been painted (the start of the
  // opening backup's copy, the index of balances), so that the user does not wait for it: runs
  // the task once the window has been painted and the program waits again. None: the work is
  // done in the opening.
  std::function<void(std::function<void()> task)> AfterPainted;
  // After a successful opening: window placement, status bar, the window of due recurring and
  // future transactions, the notes window.
  std::function<void()> AfterOpen;
  std::function<void()> UpdateMainActions;
  // The book-years window on its first page.
  std::function<void()> ShowBoekjaren;
  // The balance forecaster window the balance guard may open after its warning.
  std::function<void(int item, bool isGroup, TDateTime date)> SaldoVoorspellerWindow;
  // Opening with AutoImportOnOpen: looks for new statement files and opens the import window
  // on them.
  std::function<void()> AutoImport;
  // The backup save dialog (periodic backups); see TBackupContext.
  std::function<bool(const std::string& proposed, std::string& chosen)> AskBackupName;
  // Saves and leaves the current book before another one is opened (the save with the closing
  // flag, which clears its open marker). Without it the book is left unsaved and only its
  // marker is cleared.
  std::function<void()> LeaveCurrentBook;
};

struct TOpenBookContext {
  TOpenBookContext(TBookFileContext& f, const TKVFolders& fo, TRecentFiles& r, TOpenBookState& s)
      : file(f), folders(fo), recent(r), state(s) {}

  TBookFileContext& file;  // the book, session, tables, password state and password windows
  const TKVFolders& folders;
  TRecentFiles& recent;
  TOpenBookState& state;
  std::string programVersion;  // named in the conversion message
  bool useWindowsCopy = false;
  TOpenBookWindows windows;
};

// The version test: -21..-15 pass; anything else shows the program's error box and fails.
bool CheckDataFileVersion(const std::string& fileName, int32_t version);

// Tests a book file before it is opened; true means it must not be opened: an unsupported
// version, "Nee" at the question about a book marked as open (`why` then MarkedOpen, else
// Refused), or a file that cannot be read (reported). A read-only file passes (KVOpenBkFile
// refuses it with its own message). The marker of the book this session has open asks nothing,
// nor does the marker this user's last session could not clear from a file that had become
// read-only (`state`'s MarkerLeftFile, the same file as left): the user is told why it is there.
// Nothing of the current book changes.
bool KVDFileOpen(const std::string& fileName, const TOpenBookState* state = nullptr, TNotOpened* why = nullptr);

// Makes `folder` + `fileName` the current, empty book with the defaults file's settings (a name
// without extension gets ".KVD"). Always true.
bool InitBookFile(TOpenBookContext& ctx, const std::string& folder, const std::string& fileName);

// Opens the book `fileName` (a full name) that InitBookFile made current: reads it, marks it
// as open, rebuilds the year totals and the worksheet, lists it as recent, makes the opening
// backups and asks the questions that follow. Its outcome is the session's BookLoaded (and why
// not, the state's NotOpened); when not loaded the book is empty and no file was marked.
void KVOpenBkFile(TOpenBookContext& ctx, const std::string& fileName);

// Makes the default book "KASVOLO.KVD" of the data folder current.
void MakeDefaultBook(TOpenBookContext& ctx);

// Opens a book on the user's command: a missing file gives "File <name> niet gevonden!"; a
// refused file leaves the current book open as it was; otherwise the current book is left and
// the file opened, and when that fails the previous book is opened again, or else the default
// book made current. True when `fileName` is the open book afterwards.
bool OpenNamedBook(TOpenBookContext& ctx, const std::string& fileName);

// Opens a book when no book is open yet (start-up): tested first, then made current and read.
// True when it was loaded; else the state's NotOpened says why.
bool OpenBookIfAllowed(TOpenBookContext& ctx, const std::string& fileName);

// Marks the book file `fileName` as open by this session (MarkFileAs) and notes the file as it
// was before and after (TOpenBookState::FileBeforeMark, FileLeft). Only a plain file is marked.
void MarkOpenBySession(TOpenBookContext& ctx, const std::string& fileName);

// Clears the open marker of the book this session opened (leaving without saving), only in the
// file this session marked and left as it is now: a file another hand put at its name or wrote
// meanwhile, or what is no plain file, is left alone. The file then gets back the time it had
// before it was marked: a book opened and closed without a change keeps its bytes and its time.
// A file made read-only meanwhile keeps the marker: the user is told so in words, and the state
// notes it (MarkerLeftFile) for this user's next opening.
void ReleaseOpenMarker(TOpenBookContext& ctx);

// The note of a marker left in a read-only book, read from and written to the settings key.
void ReadMarkerLeft(const TKVRegistry& registry, TOpenBookState& state);
void WriteMarkerLeft(TKVRegistry& registry, const TOpenBookState& state);

// What became of the book file this session marked, at `fileName`, since the session left it.
enum class TBookFileFate {
  AsLeft,    // the same file with the same size and time; or `fileName` is no file this session marked
  Missing,   // nothing stands there any more (deleted, renamed, moved away)
  NotPlain,  // a FIFO, a folder, a device or the like stands there
  Link,      // a link stands there that this session did not leave there (LinkTargetOf names where
             // it points): the book is never written through it
  Changed,   // another file, or the same with another size or time: another hand wrote it
};
TBookFileFate BookFileFate(const TOpenBookState& state, const std::string& fileName);

// True when `fileName` is the book this session has marked as open.
bool IsMarkedBySession(const TOpenBookState& state, const std::string& fileName);

}  // namespace kv
