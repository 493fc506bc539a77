#include "engine/storage/KVBackups.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <utility>

#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

struct TBackupCopyHold {
  std::mutex m;
  std::condition_variable_any cv;
  bool goes = false;
  void LetGo() {
    {
      std::lock_guard<std::mutex> lock(m);
      goes = true;
    }
    cv.notify_all();
  }
  // Until let go, or until the worker is asked to stop (its pending backup ends): it copies then.
  void Wait(std::stop_token stop) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, stop, [this] { return goes; });
  }
};

namespace detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBackupsModule = "KZAlgFunkties";
constexpr off_t kMarkerOffset = 4 + 935;  // FileOpened in the settings block behind the version
constexpr std::size_t kBackupsHeaderSize = 4 + kOptiesSize;

// Exactly n bytes at `at` of an open file; false when the file ends before. Throws when it
// cannot be read.
bool BackupsReadAt(int fd, off_t at, uint8_t* p, std::size_t n, const std::string& path) {
  while (n > 0) {
    const ssize_t got = pread(fd, p, n, at);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), path);
    }
    if (got == 0) return false;
    p += got;
    at += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

// Version and marker of a book header, or false when the file is too short to be a book.
bool ReadMarker(const TRegularFile& file, const std::string& path, int32_t& version, uint8_t& marker) {
  uint8_t head[4];
  uint8_t last = 0;
  uint8_t m = 0;
  if (!BackupsReadAt(file.Fd(), 0, head, 4, path) ||
      !BackupsReadAt(file.Fd(), static_cast<off_t>(kBackupsHeaderSize) - 1, &last, 1, path) ||
      !BackupsReadAt(file.Fd(), kMarkerOffset, &m, 1, path))
    return false;
  version = GetInt32(head);
  marker = m;
  return true;
}

[[noreturn]] void BackupsThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

std::string BackupsBareName(const std::string& name) {
  const std::size_t p = name.find_last_of("/\\");
  return p == std::string::npos ? name : name.substr(p + 1);
}

bool BackupsExists(const std::string& name) {
  std::error_code ec;
  return fs::exists(name, ec);
}

bool CopyBook(const std::string& source, const std::string& target, bool useWindowsCopy) {
  return useWindowsCopy ? DPCopyFileWinAPI(source, target, false) : DPCopyFile(source, target, false);
}

// Sets or clears the open marker in place when the file is a plain file holding a book of a
// readable version whose marker differs; throws when the file cannot be read or written. What is
// no plain file (a FIFO, a device) is never opened to wait on.
void BackupsWriteMarker(const std::string& path, bool value) {
  const TRegularFile file(path, true);
  int32_t version = 0;
  uint8_t marker = 0;
  if (!ReadMarker(file, path, version, marker) || !IsReadableBookVersion(version) || (marker != 0) == value) return;
  const uint8_t m = value ? 1 : 0;
  for (;;) {
    const ssize_t put = pwrite(file.Fd(), &m, 1, kMarkerOffset);
    if (put == 1) break;
    if (put < 0 && errno == EINTR) continue;
    BackupsThrowErrno(path);
  }
}

// The worker of an opening backup gives way to the program's own thread: the copy of a large
// book (hundreds of megabytes through the kernel) is background work, and on a processor the
// windows need it ran beside the first window opened after the opening and took half the
// processor from it. At the lowest priority a thread may take for itself it copies when the
// processor is free, and a save or close that waits for it leaves the processor to it.
void BackupsWorkerGivesWay() noexcept {
#ifdef __linux__
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

// The worker of an opening backup: the book copied beside `target` under a temporary name, the
// copy's marker cleared and the copy flushed. It reports nothing and touches only the book (read)
// and its own copy; any failure lands in `result` and takes the copy away.
void CopyOpeningBackup(const std::string& source, const std::string& target, const TBackupCopyStep& step,
                       TBackupCopyResult& result) noexcept {
  try {
    TSafeFileWriter w(target);
    if (step)
      step(source, w);
    else
      w.CopyFrom(source);
    BackupsWriteMarker(w.TempName(), false);
    w.Flush();
    result.Temp = w.Detach();
  } catch (const std::exception& e) {
    result.Error = e.what();
  } catch (...) {
    result.Error = "De kopie is afgebroken.";
  }
}

const char* kBackupErrorText =
    "Fout tijdens het maken het backup bestand! Controleer of de backup directory bestaat en goed ingesteld is in "
    "het instellingen scherm.";

}  // namespace
}  // namespace detail

void MarkFileAs(const std::string& folder, const std::string& fileName, bool value) {
  MarkFileAs(folder + fileName, value);
}

void MarkFileAs(const std::string& path, bool value) {
  // Nothing, or what is no plain file, holds no book to mark.
  if (FileStampOf(path).Kind != TFileStamp::TKind::Regular) return;
  int32_t version = 0;
  uint8_t marker = 0;
  try {
    const TRegularFile file(path);
    // A file that is no book of ours is never written into.
    if (!detail::ReadMarker(file, path, version, marker) || !IsReadableBookVersion(version)) return;
    if ((marker != 0) == value) return;
  } catch (const TNotARegularFile&) {
    return;
  } catch (const std::exception& e) {
    ReportError(ekRead, detail::kBackupsModule, "MarkFileAs", e.what(), path);
    return;
  }
  try {
    detail::BackupsWriteMarker(path, value);
  } catch (const TNotARegularFile&) {
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kBackupsModule, "MarkFileAs", e.what(), path);
  }
}

bool IsMarkedOpen(const std::string& path) {
  try {
    const TRegularFile file(path);
    int32_t version = 0;
    uint8_t marker = 0;
    return detail::ReadMarker(file, path, version, marker) && marker != 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool PeriodicBackupDue(const TOpties& o, TDateTime today) {
  if (!o.MakeBackups || o.BackupFreq < 1 || o.BackupFreq > 12) return false;
  int y = 0, m = 0, d = 0;
  DecodeDate(today, y, m, d);
  return m % o.BackupFreq == 0 && y * 12 + m > static_cast<int>(o.BackupLastYear) * 12 + o.BackupLastMonth;
}

namespace {

// Waits for the worker of a pending backup and takes its outcome; the pending backup is empty
// afterwards.
TBackupCopyResult BackupsJoin(TPendingBackup& pending) {
  if (pending.Hold) pending.Hold->LetGo();
  pending.Worker.join();
  pending.Hold.reset();
  TBackupCopyResult result = pending.Result ? std::move(*pending.Result) : TBackupCopyResult{};
  pending.Result.reset();
  return result;
}

}  // namespace

void DropBackup(TPendingBackup& pending) {
  if (!pending.Pending()) return;
  const TBackupCopyResult r = BackupsJoin(pending);
  if (!r.Temp.empty()) unlink(r.Temp.c_str());
}

bool SettleBackup(TPendingBackup& pending) {
  if (!pending.Pending()) return true;
  const TBackupCopyResult r = BackupsJoin(pending);
  const std::string& temp = r.Temp;
  const std::string& b1 = pending.Newest;
  const std::string& b2 = pending.Older;
  if (!r.Error.empty() || temp.empty()) {
    ReportError(ekWrite, detail::kBackupsModule, "MakeBackup2", r.Error, b1, detail::kBackupErrorText);
    return false;
  }
  // The copy is on disk: now the older backups may move. _Backup2 keeps a copy at least a week
  // older than the newest one; each rename replaces its target in one step.
  std::error_code err;
  if (detail::BackupsExists(b1) &&
      (!detail::BackupsExists(b2) || std::fabs(FileDateIfExists(b1) - FileDateIfExists(b2)) > 7))
    std::filesystem::rename(b1, b2, err);
  if (err)
    ReportError(ekDelete, detail::kBackupsModule, "MakeBackup2", err.message(), b1,
                "Fout tijdens het verwijderen of hernoemen van de tijdelijke back-up bestanden: " + b1 + " en/of " + b2);
  if (std::rename(temp.c_str(), b1.c_str()) != 0) {
    ReportError(ekWrite, detail::kBackupsModule, "MakeBackup2", std::strerror(errno), b1, detail::kBackupErrorText);
    unlink(temp.c_str());
    return false;
  }
  const std::string folder = std::filesystem::path(b1).parent_path().string();
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

bool MakeBackup2(const std::string& fileName, int kind, TBackupContext& ctx) {
  const std::string bare = detail::BackupsBareName(fileName);
  const std::string base = RemoveExtension(bare);
  if (kind <= bkManual) {
    const std::string upper = UpperCase(bare);
    if (upper == "KASVOLO.KVD" || (upper.size() >= 4 && upper.substr(upper.size() - 4) == ".KVU")) return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(ctx.backupDir, ec)) {
    ShowWarning("Back-up directory \"" + ctx.backupDir + "\" niet gevonden! Er worden geen back-ups gemaakt! " +
                detail::kBackupErrorText);
    return false;
  }
  std::string target;
  try {
    switch (kind) {
      case bkOpening: {
        // The copy goes beside _Backup1 under a temporary name, made and flushed by a worker
        // while the opening goes on: the user waits for neither. The rotation waits for it.
        TPendingBackup local;
        TPendingBackup& p = ctx.pending ? *ctx.pending : local;
        SettleBackup(p);
        target = ctx.backupDir + base + "_Backup1.KVU";
        if (!detail::BackupsExists(fileName)) return false;
        RemoveStaleTempFiles(target);  // copies of an opening that never settled
        p.Newest = target;
        p.Older = ctx.backupDir + base + "_Backup2.KVU";
        // The worker gets its own strings and its own outcome: it shares nothing else.
        auto result = std::make_shared<TBackupCopyResult>();
        p.Result = result;
        std::shared_ptr<TBackupCopyHold> hold;
        if (ctx.holdCopy && ctx.pending) hold = std::make_shared<TBackupCopyHold>();
        p.Hold = hold;
        p.Worker = std::jthread([source = fileName, target, step = p.CopyStep, result, hold](std::stop_token stop) {
          detail::BackupsWorkerGivesWay();
          if (hold) hold->Wait(stop);
          detail::CopyOpeningBackup(source, target, step, *result);
        });
        if (hold) ctx.holdCopy([hold] { hold->LetGo(); });
        return ctx.pending ? true : SettleBackup(p);
      }
      case bkPeriodic: {
        if (!ctx.opties || !PeriodicBackupDue(*ctx.opties, ctx.now) || !ctx.askBackupName) return false;
        int y = 0, m = 0, d = 0;
        DecodeDate(ctx.now, y, m, d);
        const std::string proposed = ctx.backupDir + base + " " +
                                     ctx.format.ShortMonthNames[static_cast<std::size_t>(m - 1)] + "-" +
                                     std::to_string(y) + ".KVU";
        std::string chosen;
        if (!ctx.askBackupName(proposed, chosen) || chosen.empty()) return false;
        target = chosen;
        ctx.opties->BackupLastMonth = static_cast<uint8_t>(m);
        ctx.opties->BackupLastYear = static_cast<uint16_t>(y);
        break;
      }
      case bkManual: {
        if (ctx.saveBook) ctx.saveBook();
        if (!ctx.askBackupName) return false;
        const std::string proposed =
            ctx.backupDir + base + " " + FormatDateTime("dd-mmm-yyyy", ctx.now, ctx.format) + ".KVU";
        std::string chosen;
        if (!ctx.askBackupName(proposed, chosen) || chosen.empty()) return false;
        target = chosen;
        break;
      }
      case bkConversion: target = ctx.backupDir + base + "_oude versie.KVU"; break;
      default: return false;
    }
    if (target.empty() || !detail::BackupsExists(fileName)) return false;
    // The opening backup still being copied is complete first.
    if (ctx.pending) SettleBackup(*ctx.pending);
    if (!detail::CopyBook(fileName, target, ctx.useWindowsCopy)) return false;
    MarkFileAs(target, false);
    // The user asked for this one: say where it is.
    if (kind == bkManual) ShowInformation("De back-up is gemaakt:" + std::string(LB) + target);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kBackupsModule, "MakeBackup2", e.what(), target, detail::kBackupErrorText);
    return false;
  }
}

void BackupFile(const std::string& fileName, int days, const TBackupContext& ctx) {
  std::error_code ec;
  if (!std::filesystem::is_directory(ctx.backupDir, ec) || !detail::BackupsExists(fileName)) return;
  const std::string target = ctx.backupDir + detail::BackupsBareName(fileName);
  try {
    if (detail::BackupsExists(target)) {
      if (ctx.now - FileDateIfExists(target) <= days) return;
      if (!EraseFileIfExists(target)) detail::BackupsThrowErrno(target);
    }
    detail::CopyBook(fileName, target, ctx.useWindowsCopy);
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kBackupsModule, "BackupFile", e.what(), target, detail::kBackupErrorText);
  }
}

}  // namespace kv
