// The marker inside a book file that says a program has it open, and the backups of a book:
// the rotating "_Backup1"/"_Backup2" copies of every opening, the periodic and manual dated
// copies, the copy before an older book is converted, and the occasional copy of a settings
// file into the backup folder. Every copy carries the open marker cleared.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

struct TOpties;

// Sets (true) or clears the open marker of a book file: only byte 939 changes, in place. Nothing
// happens for a missing file, for a file that is no book of a readable version, or when the
// marker already has the value. Errors are reported (reading kind 0, writing kind 1).
void MarkFileAs(const std::string& folder, const std::string& fileName, bool value);
void MarkFileAs(const std::string& path, bool value);

// True when the file's open marker is set; false for a missing or unreadable file.
bool IsMarkedOpen(const std::string& path);

enum TBackupKind {
  bkOpening = 0,     // every opening: BackupDir + base + "_Backup1.KVU", rotating into "_Backup2"
  bkPeriodic = 1,    // once in the months BackupFreq allows, under a name the user confirms
  bkManual = 2,      // the backup command, under a name the user confirms
  bkConversion = 3,  // before an older book is converted: BackupDir + base + "_oude versie.KVU"
};

class TSafeFileWriter;

// How the opening backup's worker fills its copy: the whole file `source` appended to `copy`;
// throws on failure. It runs on the worker thread and touches nothing but these two files.
using TBackupCopyStep = std::function<void(const std::string& source, TSafeFileWriter& copy)>;

// What the worker of an opening backup leaves for the settling: the flushed copy's temporary
// name, or what went wrong (the copy then removed).
struct TBackupCopyResult {
  std::string Temp;
  std::string Error;
};

// The hold of an opening backup's copy (TBackupContext::holdCopy): the worker waits at it until
// it is let go.
struct TBackupCopyHold;

// The opening backup while it is being made: a worker thread copies the book beside
// "_Backup1" under a temporary name, clears the copy's open marker and flushes it; the older
// backups stay as they were until it is settled. The worker only reads the book: the book file
// may be written or renamed again only after SettleBackup. A worker still running when this is
// destroyed or replaced is waited for; its copy, not settled, keeps its temporary name (the next
// opening removes it).
struct TPendingBackup {
  std::string Newest;  // BackupDir + base + "_Backup1.KVU"
  std::string Older;   // BackupDir + base + "_Backup2.KVU"
  // The copy's outcome; the worker holds it too, and writes it before it ends.
  std::shared_ptr<TBackupCopyResult> Result;
  // The hold its worker waits at before it copies; none: it copies at once. The settling, the
  // dropping and the end of the pending backup let it go first.
  std::shared_ptr<TBackupCopyHold> Hold;
  std::jthread Worker;
  // How the worker copies; none: TSafeFileWriter::CopyFrom (in the kernel where it can).
  TBackupCopyStep CopyStep;
  bool Pending() const { return Worker.joinable(); }
};

// Settles a pending opening backup: waits for its worker, then turns the rotation (the newest
// backup becomes "_Backup2" when that one is more than a week older, or when there is none) and
// gives the flushed copy the newest name. No backup is replaced or removed before the copy that
// follows it is on disk. True when nothing was pending or the copy was settled; a copy that
// failed is reported here (never from the worker), its temporary file is gone and the older
// backups stay.
bool SettleBackup(TPendingBackup& pending);

// Waits for a pending opening backup and throws its copy away unreported: an opening that
// failed keeps the older backups as they were.
void DropBackup(TPendingBackup& pending);

struct TBackupContext {
  std::string backupDir;  // ends in "/"
  bool useWindowsCopy = false;
  TOpties* opties = nullptr;  // MakeBackups, BackupFreq and the month of the last periodic backup
  TDateTime now = 0;
  TFormatSettings format = DutchFormatSettings();  // the user's short month names
  // The main window's backup save dialog: proposes `proposed` (a full name) and gives the
  // chosen name; false when the user cancels. Without it no periodic or manual backup is made.
  std::function<bool(const std::string& proposed, std::string& chosen)> askBackupName;
  // Saves the book before a manual backup.
  std::function<void()> saveBook;
  // The book's opening backup (its file state): where the opening backup is made while the
  // opening goes on (settled before the next save and at close), and settled before any other
  // backup of the book is copied. Without it the opening backup is settled at once.
  TPendingBackup* pending = nullptr;
  // Where the opening backup's copy may wait (the start of a program: until its window has been
  // painted): handed the task that lets the worker begin, it runs it when the wait is over. The
  // settling, the dropping and the end of the pending backup let the worker begin as well, so the
  // copy is on disk whenever it was before. None: the worker copies at once.
  std::function<void(std::function<void()> letGo)> holdCopy;
};

// Makes one backup of the book file `fileName` (full name); true when a copy was made.
// Kinds 0 to 2 make none of a backup (".KVU") or of the default book "KASVOLO.KVD". A missing
// backup folder gives a warning and no backup.
bool MakeBackup2(const std::string& fileName, int kind, TBackupContext& ctx);

// The periodic backup is due: backups are on, the month is a multiple of BackupFreq (1..12;
// any other value means never) and no periodic backup was made in this month or later.
bool PeriodicBackupDue(const TOpties& o, TDateTime today);

// Copies `fileName` into the backup folder unless the copy there is at most `days` days old.
void BackupFile(const std::string& fileName, int days, const TBackupContext& ctx);

}  // namespace kv
