/*
 * Path and name helpers work on plain text and accept both separators, while the file functions go
 * to the system. DPCopyFile and DPCopyFileWinAPI differ in their questions and messages but share
 * BlockCopy, which writes through a TSafeFileWriter and replaces the target only at Commit.
 * CopyFileWithCheck first settles existence, folder and dates, then hands the copying to one of
 * those two with their question switched off. PrivateTempFolder picks a place and leaves making
 * and checking it to ForcePrivateFolder. Failures come back as a result value, except in WipeFile,
 * which throws.
 */
#include "engine/platform/KZFileUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileUtilsModule = "KZUtils";

inline bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::size_t LastSeparator(const std::string& name) { return name.find_last_of("/\\"); }

// Keeps the separator at the end, so this part and ExtractBareFileName joined give the name back.
// A bare name gives "".
std::string ExtractFileFolder(const std::string& name) {
  const std::size_t p = LastSeparator(name);
  return p == std::string::npos ? std::string() : name.substr(0, p + 1);
}

std::string ExtractBareFileName(const std::string& name) {
  const std::size_t p = LastSeparator(name);
  return p == std::string::npos ? name : name.substr(p + 1);
}

// Byte offsets of the UTF-8 characters of a text, plus its end.
std::vector<std::size_t> CharStarts(const std::string& s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

// Reads errno, so call it directly after the failing system call, before anything else can change
// that value.
[[noreturn]] void FileUtilsThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Owns one descriptor and closes it on every way out, exceptions included. Copying is forbidden
// because two owners would close the same number twice. A negative value from a failed open is
// allowed and is not closed.
class TFd {
public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }

private:
  int fd_;
};

// Reads up to n bytes; fewer only at the end of the file.
std::size_t ReadBlock(int fd, char* buf, std::size_t n, const std::string& name) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, buf + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      FileUtilsThrowErrno(name);
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

// Source and target are one file: the same name, or two names for one file (a link, or a
// file system that ignores case).
bool FileUtilsSameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  // When the target does not exist yet, equivalent gives false or an error, and both count as
  // different files.
  return fs::equivalent(a, b, ec) && !ec;
}

// Copies in blocks of 1 MiB (a book of 100 MB in a few hundred system calls, not tens of
// thousands) through a temporary file that replaces the target at the end.
// Returns false after `onOpenSource`/`onCreateTarget` when those steps fail; throws on a read or
// write error.
constexpr std::size_t kCopyBlockSize = std::size_t{1} << 20;

template <class OnOpenSource, class OnCreateTarget>
bool BlockCopy(const std::string& source, const std::string& target, OnOpenSource onOpenSource,
               OnCreateTarget onCreateTarget) {
  // The source is opened before the writer is made, so an unreadable source never gets as far as
  // the target.
  TFd in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.Get() < 0) {
    onOpenSource();
    return false;
  }
  std::unique_ptr<TSafeFileWriter> out;
  try {
    out = std::make_unique<TSafeFileWriter>(target);
  } catch (const std::exception&) {
    onCreateTarget();
    return false;
  }
  std::vector<char> buf(kCopyBlockSize);
  for (;;) {
    const std::size_t n = ReadBlock(in.Get(), buf.data(), buf.size(), source);
    out->Write(buf.data(), n);
    // A source of 2.5 MiB gives blocks of 1, 1 and 0.5 MiB and stops at the third. One of exactly
    // 2 MiB needs a third, empty block to find its end.
    if (n < buf.size()) break;
  }
  // Reached only after the whole source has been read and written; an exception before this skips
  // it, and the old target stays.
  out->Commit();
  return true;
}

bool DatedAfter1990(fs::file_time_type t) {
  using namespace std::chrono;
  const auto sys = file_clock::to_sys(t);
  return sys > sys_days{year{1990} / January / 1};
}

}  // namespace
}  // namespace detail

std::string WithBackslash(const std::string& path) {
  // An empty path stays empty; a separator added to it would turn "no folder" into the root.
  if (path.empty() || detail::IsSeparator(path.back())) return path;
  const bool windowsStyle = path.find('\\') != std::string::npos && path.find('/') == std::string::npos;
  return path + (windowsStyle ? '\\' : '/');
}

std::string LastFolderName(const std::string& path) {
  std::string p = path;
  if (!p.empty() && detail::IsSeparator(p.back())) p.pop_back();
  return detail::ExtractBareFileName(p);
}

std::string StripFolderIfSame(const std::string& fileName, const std::string& folder) {
  // Compared exactly: on a file system that tells capitals apart, folders that differ only in
  // case are different folders.
  const std::string own = detail::ExtractFileFolder(fileName);
  return !own.empty() && own == folder ? detail::ExtractBareFileName(fileName) : fileName;
}

std::string AddFolderIfNone(const std::string& fileName, const std::string& folder) {
  if (fileName.empty() || detail::LastSeparator(fileName) != std::string::npos) return fileName;
  return folder + fileName;
}

std::string RemoveExtension(const std::string& name) {
  // Only a point in the name itself counts, not one in a folder above it.
  const std::size_t nameStart = detail::LastSeparator(name) == std::string::npos ? 0 : detail::LastSeparator(name) + 1;
  const std::size_t dot = name.rfind('.');
  // In "a.b/c" the point is at 1 and the name starts at 4, so nothing is removed. ".profile" has
  // its point at the start of the name and stays whole, while "x.tar.gz" becomes "x.tar".
  if (dot == std::string::npos || dot <= nameStart) return name;
  return name.substr(0, dot);
}

std::string ShortFileCaption(const std::string& fileName, bool shorten) {
  if (!shorten) return detail::ExtractBareFileName(fileName);
  const std::vector<std::size_t> starts = detail::CharStarts(fileName);
  const std::size_t chars = starts.size() - 1;
  if (chars <= 40) return fileName;
  // Cuts at character starts, so no UTF-8 character is split. With 50 characters, starts[13] is
  // where the last 37 begin. The text is shortened with its folder still in it, unlike the bare
  // name given without `shorten`.
  return fileName.substr(0, starts[3]) + "..." + fileName.substr(starts[chars - 37]);
}

bool ValidFileNameChars(const std::string& name, bool lenient) {
  const std::string forbidden = lenient ? "\"/<>\\|" : "\"'*+/:<=>?[\\]|";
  if (!name.empty() && name.find_first_of(forbidden) == std::string::npos) return true;
  ShowWarning(std::string("De volgende karakters zijn niet toegestaan in een Windows bestandsnaam * ? : = + < > | ") +
              "\" [ ] \\ / '");
  return false;
}

bool ForceFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  // The result of create_directories is not used, since it is also false when there was nothing to
  // create; what counts is that the folder is there now.
  return !ec && std::filesystem::is_directory(folder, ec);
}

// A file that is already gone counts as success. lstat looks at a link itself, so a link with a
// missing target is found too, and unlink removes the link and not what it points to. A folder
// makes unlink fail and gives false.
bool EraseFileIfExists(const std::string& fileName) {
  struct stat st {};
  if (lstat(fileName.c_str(), &st) != 0) return errno == ENOENT;
  return unlink(fileName.c_str()) == 0;
}

// Trailing slashes go first, because lstat on "link/" would follow the link and hide it from the
// check. Missing parents are made by ForceFolder with ordinary rights; only the last folder is
// private. An existing folder is accepted by mkdir's EEXIST and then has to pass the same checks
// as a new one: a real folder, owned by this user. Only after that is its mode set to 0700 where
// it differs.
bool ForcePrivateFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::string dir = folder;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const std::string parent = std::filesystem::path(dir).parent_path().string();
  if (!parent.empty() && !ForceFolder(parent)) return false;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  return (st.st_mode & 07777) == 0700 || chmod(dir.c_str(), 0700) == 0;
}

std::string PrivateTempFolder() {
  std::string base;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run && std::filesystem::is_directory(run))
    base = WithBackslash(run) + "kasvolo";
  else
    base = WithBackslash(std::filesystem::temp_directory_path().string()) + "kasvolo-" + std::to_string(geteuid());
  return ForcePrivateFolder(base) ? base + "/" : std::string();
}

int64_t DriveFreeBytes(const std::string& folder) {
  struct statvfs sv {};
  if (folder.empty() || statvfs(folder.c_str(), &sv) != 0) return -1;
  // The free blocks are counted in units of f_frsize. Both factors are widened before multiplying,
  // as 2,000,000 blocks of 4096 bytes already exceed 32 bits.
  return static_cast<int64_t>(sv.f_bavail) * static_cast<int64_t>(sv.f_frsize);
}

std::string MountPointOf(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path.empty() ? "." : path, ec);
  while (!std::filesystem::exists(p, ec) && p.has_parent_path() && p != p.parent_path()) p = p.parent_path();
  // Links are resolved before climbing, so that each parent is the real one on disk. If this or
  // the stat fails, the path comes back as it was given.
  p = std::filesystem::canonical(p, ec);
  struct stat st {};
  if (ec || stat(p.c_str(), &st) != 0) return path;
  // Climb while the parent lies on the same file system.
  while (p != p.parent_path()) {
    struct stat up {};
    // A different device number means the parent belongs to another file system, so p is the mount
    // point. For "/home/x/books" with "/home" mounted separately, the climb stops at "/home". The
    // root is its own parent and ends the loop.
    if (stat(p.parent_path().c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
    p = p.parent_path();
  }
  return p.string();
}

bool DPCopyFile(const std::string& source, const std::string& target, bool askOverwrite) {
  // A file copied onto itself is already in place, so this succeeds without a question or any
  // writing.
  if (detail::FileUtilsSameFile(source, target)) return true;
  std::error_code ec;
  const std::string absTarget = std::filesystem::absolute(target, ec).string();
  if (askOverwrite && std::filesystem::exists(absTarget, ec) &&
      !AskConfirmation("Doel bestand \"" + absTarget + "\" bestaat reeds! Overschrijven?"))
    return false;
  try {
    return detail::BlockCopy(
        source, absTarget,
        [&] { ShowError("Fout tijdens het openen van het bestand \"" + source + "\"!"); },
        [&] { ShowError("Fout tijdens het cre\xC3\xAB" "ren van het bestand \"" + absTarget + "\"!"); });
  } catch (const std::exception& e) {
    ReportError(ekCopy, detail::kFileUtilsModule, "DPCopyFile", e.what(), source + "\" naar \"" + absTarget);
    return false;
  }
}

// Unlike DPCopyFile it accepts only a regular file as source, so a folder or device is refused at
// the start. The empty callbacks keep BlockCopy silent, and every failure in it, returned or
// thrown, ends in the one report below.
bool DPCopyFileWinAPI(const std::string& source, const std::string& target, bool askOverwrite) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) {
    ShowError(source + " niet gevonden! Geen kopie gemaakt naar " + target + "!");
    return false;
  }
  if (askOverwrite && std::filesystem::exists(target, ec) &&
      !AskConfirmation("Doelbestand \"" + target + "\" bestaat reeds! Overschrijven?"))
    return false;
  bool ok = false;
  try {
    ok = detail::BlockCopy(source, target, [] {}, [] {});
  } catch (const std::exception&) {
    ok = false;
  }
  // The system copy gives no reason, only its failure.
  if (!ok) ReportError(ekCopy, detail::kFileUtilsModule, "DPCopyFileWinAPI", "", source + " naar " + target);
  return ok;
}

// `log` is replaced, not extended, at the start; each later step adds to that same line. A missing
// target folder is an error unless `createFolder` is set. File times matter only when an existing
// target may be overwritten.
bool CopyFileWithCheck(const std::string& source, const std::string& target, bool createFolder, bool overwrite,
                       bool compareDates, std::string& log, bool useSystemCopy) {
  namespace fs = std::filesystem;
  log = source + " kopi\xC3\xAB" "ren naar " + target + LB + "\t";
  try {
    std::error_code ec;
    if (!fs::exists(source, ec)) {
      log += " Fout: Origineel bestaat niet";
      return false;
    }
    const bool targetExists = fs::exists(target, ec);
    if (targetExists && !overwrite) {
      log += " Doelbestand bestaat al. Niet vervangen";
      return false;
    }
    const std::string folder = detail::ExtractFileFolder(target);
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
      if (!createFolder) {
        log += folder + " bestaat niet. Bestand niet gekopieerd";
        return false;
      }
      log += " " + folder + " bestaat niet.";
      if (!ForceFolder(folder)) {
        log += " Fout: tijdens het maken van de directory";
        return false;
      }
      log += " Directory aangemaakt.";
    }
    if (overwrite && targetExists && compareDates) {
      const auto sourceTime = fs::last_write_time(source);
      const auto targetTime = fs::last_write_time(target);
      // Both dates must be later than 1 January 1990 before they are compared, so an older date on
      // either side means the target is kept. Equal times keep it as well.
      const bool newer = detail::DatedAfter1990(sourceTime) && detail::DatedAfter1990(targetTime) &&
                         sourceTime > targetTime;
      if (!newer) {
        log += " Doelbestand bestaat al en is even oud/nieuwer. Bestand niet vervangen";
        return false;
      }
    }
    // `overwrite` has already decided about an existing target, so the copy functions must not ask
    // again.
    const bool ok = useSystemCopy ? DPCopyFileWinAPI(source, target, false) : DPCopyFile(source, target, false);
    log += ok ? " Bestand gekopieerd" : " Fout: Fout bij het kopieren";
    return ok;
  } catch (const std::exception& e) {
    ReportError(ekCopy, detail::kFileUtilsModule, "CopyFileWithCheck", e.what(), source + " naar " + target);
    return false;
  }
}

// A link as the last part of the name is refused by O_NOFOLLOW, so the wipe cannot land on the
// file behind it. The lock does not wait: if another process holds a flock on the file, the call
// throws before a byte is changed. The file is deleted last, so an exception in an earlier step
// leaves it there under its name, perhaps partly overwritten.
void WipeFile(const std::string& fileName) {
  detail::TFd fd(open(fileName.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Get() < 0) detail::FileUtilsThrowErrno(fileName);
  // Nobody else may hold the file while it is wiped.
  if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) detail::FileUtilsThrowErrno(fileName);
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) detail::FileUtilsThrowErrno(fileName);
  const auto length = static_cast<std::size_t>(st.st_size);
  std::random_device seed;
  std::mt19937 gen(seed());
  std::array<unsigned char, 4096> buf{};
  for (int pass = 0; pass < 3; ++pass) {
    // The block is refilled for each pass and repeated along the file. A length of 10,000 is
    // written as 4096, 4096 and 1808 bytes, so the file does not grow.
    for (auto& b : buf) b = static_cast<unsigned char>(gen() & 0xFF);
    std::size_t done = 0;
    while (done < length) {
      const std::size_t n = std::min(buf.size(), length - done);
      const ssize_t w = pwrite(fd.Get(), buf.data(), n, static_cast<off_t>(done));
      if (w < 0) {
        if (errno == EINTR) continue;
        detail::FileUtilsThrowErrno(fileName);
      }
      // pwrite may write less than asked; counting what was really written lets the next round
      // continue from there.
      done += static_cast<std::size_t>(w);
    }
    // Without a flush per pass, the system could keep the passes in memory and put only the last
    // one on disk.
    if (fsync(fd.Get()) != 0) detail::FileUtilsThrowErrno(fileName);
  }
  if (unlink(fileName.c_str()) != 0) detail::FileUtilsThrowErrno(fileName);
}

}  // namespace kv
