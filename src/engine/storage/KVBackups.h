// The marker inside a book file that says a program has it open, and the backups of a book:
// the rotating "_Backup1"/"_Backup2" copies of every opening, the periodic and manual dated
// copies, the copy before an older book is converted, and the occasional copy of a settings
// file into the backup folder. Every copy carries the open marker cleared.
#pragma once

#include <functional>
#include <string>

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

// The opening backup copied but not yet flushed to disk: the copy lies beside "_Backup1" under
// a temporary name, and the older backups stay as they were until it is settled.
struct TPendingBackup {
  std::string Temp;    // the copy; "" when nothing is pending
  std::string Newest;  // BackupDir + base + "_Backup1.KVU"
  std::string Older;   // BackupDir + base + "_Backup2.KVU"
  bool Pending() const { return !Temp.empty(); }
};

// Settles a pending opening backup: flushes the copy to disk, then turns the rotation (the
// newest backup becomes "_Backup2" when that one is more than a week older, or when there is
// none) and gives the copy the newest name. No backup is replaced or removed before the copy
// that follows it is on disk. True when nothing was pending or the copy was settled; a copy
// that cannot be flushed is removed and reported, the older backups stay.
bool SettleBackup(TPendingBackup& pending);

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
  // Where the opening backup waits for its flush (the book's file state, settled before the
  // next save and at close); without it the opening backup is settled at once.
  TPendingBackup* pending = nullptr;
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
