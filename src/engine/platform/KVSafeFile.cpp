/*
 * Replaces files through a temporary sibling that is renamed over the target, and reads plain
 * files without blocking on a FIFO. A TSafeFileWriter owns a descriptor and a temporary name: the
 * constructor makes both, Write and CopyFrom append, and then either Commit renames or Detach
 * hands the name over. Abandon, which the destructor also calls, drops whatever of the two is
 * still held. TRegularFile is the checked way in for reading, shared by CopyFrom, ReadRegularFile
 * and SetFileModified. Failures mostly surface as std::system_error carrying errno.
 */
#include "engine/platform/KVSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kv {
namespace detail {
namespace {

// Reads errno itself, so it must directly follow the failing call, before anything else can change
// errno.
[[noreturn]] void SafeFileThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// The file a name finally stands for, so that a link keeps pointing at the new contents.
std::string ResolveLinks(const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(name, ec)) return name;
  const auto real = std::filesystem::weakly_canonical(name, ec);
  return ec ? name : real.string();
}

// The writer's temporary file given up, then the error (errno as it was) thrown for `target`.
[[noreturn]] void SafeFileAbandonAndThrow(TSafeFileWriter& writer, const std::string& target) {
  // Abandon calls close and unlink, which may overwrite errno, so it is saved first.
  const int e = errno;
  writer.Abandon();
  throw std::system_error(e, std::generic_category(), target);
}

// Closes the writer's file descriptor, which it no longer holds; a failing close gives up.
void SafeFileClose(TSafeFileWriter& writer, int fd, const std::string& target) {
  // Callers set fd_ to -1 before this, so the Abandon after a failed close does not close the same
  // number a second time.
  if (close(fd) != 0) SafeFileAbandonAndThrow(writer, target);
}

// The mask can only be read by setting it, hence the second call that puts it back.
mode_t CurrentUmask() {
  const mode_t m = umask(0);
  umask(m);
  return m;
}

}  // namespace
}  // namespace detail

TNotARegularFile::TNotARegularFile(const std::string& name)
    : std::runtime_error("op de plaats van " + name + " staat geen gewoon bestand maar een koppeling of een speciaal bestand") {}

bool RegularFileOrNothing(const std::string& name) {
  struct stat st {};
  if (lstat(name.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  // Only ENOENT counts as nothing there; another lstat failure, such as a folder that may not be
  // searched, gives false.
  return errno == ENOENT;
}

std::string LinkTargetOf(const std::string& name) {
  struct stat st {};
  if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
  // The spare byte tells a complete answer from a cut one, as readlink truncates silently. A
  // 10-byte target gets 11 bytes, and 10 < 11 is complete. If the link has meanwhile become 20
  // bytes long, readlink fills all 11, the buffer doubles to 22 and the next round fits. A
  // reported size of 0 starts with 256.
  std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
  for (;;) {
    const ssize_t n = readlink(name.c_str(), target.data(), target.size());
    // A link was seen but can no longer be read; "?" keeps that apart from the "" for no link.
    if (n < 0) return "?";
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

namespace detail {
namespace {

TFileStamp StampOf(const struct stat& st) {
  TFileStamp s;
  s.Kind = S_ISREG(st.st_mode) ? TFileStamp::TKind::Regular : TFileStamp::TKind::Other;
  s.Device = static_cast<uint64_t>(st.st_dev);
  s.Inode = static_cast<uint64_t>(st.st_ino);
  s.Size = static_cast<uint64_t>(st.st_size);
  s.ModifiedSec = static_cast<int64_t>(st.st_mtim.tv_sec);
  s.ModifiedNsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return s;
}

}  // namespace
}  // namespace detail

TFileStamp FileStampOf(const std::string& name) {
  struct stat st {};
  if (stat(name.c_str(), &st) == 0) return detail::StampOf(st);
  TFileStamp s;
  // A link that names nothing is something the user placed there, not nothing.
  if (errno == ENOENT || errno == ENOTDIR) {
    struct stat link {};
    // stat failed because something on the way is absent. If lstat finds nothing either, the stamp
    // stays Missing; if it finds a dangling link, the result is Other. Failures such as a looping
    // link or denied access skip this test and also give Other, with the remaining fields 0.
    if (lstat(name.c_str(), &link) != 0) return s;
  }
  s.Kind = TFileStamp::TKind::Other;
  return s;
}

bool SetFileModified(const std::string& name, const TFileStamp& stamp) {
  try {
    TRegularFile file(name, true);
    // The comparison and the time change both go through the open descriptor, so a file renamed
    // onto the name in between is not touched.
    if (!file.Stamp().SameFile(stamp)) return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; only the modification time is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(stamp.ModifiedSec);
    times[1].tv_nsec = static_cast<long>(stamp.ModifiedNsec);
    return futimens(file.Fd(), times) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

TRegularFile::TRegularFile(const std::string& name, bool write) {
  // Opening a FIFO waits for its other end unless it is asked not to; a plain file does not mind.
  fd_ = open(name.c_str(), (write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    // A folder cannot be opened for writing: it is no plain file either.
    if (errno == EISDIR) throw TNotARegularFile(name);
    detail::SafeFileThrowErrno(name);
  }
  struct stat st {};
  int err = 0;
  if (fstat(fd_, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    // A destructor does not run for an object whose constructor throws, so the descriptor is
    // closed by hand here and in the error path below.
    close(fd_);
    fd_ = -1;
    throw TNotARegularFile(name);
  } else {
    // O_NONBLOCK was wanted for the open alone; it is cleared so that later reads get an ordinary
    // descriptor.
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) err = errno;
  }
  if (err != 0) {
    close(fd_);
    fd_ = -1;
    throw std::system_error(err, std::generic_category(), name);
  }
  stamp_ = detail::StampOf(st);
}

TRegularFile::~TRegularFile() {
  if (fd_ >= 0) close(fd_);
}

TSafeFileWriter::TSafeFileWriter(const std::string& target, TMode mode, TLinks links)
    : target_(links == TLinks::Follow ? detail::ResolveLinks(target) : target) {
  struct stat st {};
  // In the Follow mode target_ is already resolved and stat looks through links; the other modes
  // need lstat to see the link itself.
  const bool exists = (links == TLinks::Follow ? stat(target_.c_str(), &st) : lstat(target_.c_str(), &st)) == 0;
  // The check goes first, so that nothing is made beside a name that is refused. A link or FIFO
  // placed there after it is still safe: the rename replaces the name, it never opens it.
  if (links != TLinks::Follow && exists && !S_ISREG(st.st_mode) && !(links == TLinks::ReplaceLink && S_ISLNK(st.st_mode)))
    throw TNotARegularFile(target_);
  // The same folder means the same file system, which rename needs. mkostemp overwrites the six
  // X's in place, so tmpl then holds the real name.
  std::string tmpl = target_ + kSafeFileTempMark + "XXXXXX";
  fd_ = mkostemp(tmpl.data(), O_CLOEXEC);  // created 0600
  if (fd_ < 0) detail::SafeFileThrowErrno(target_);
  temp_ = tmpl;
  if (mode == TMode::Private) return;
  // An existing plain file passes on its permission bits; otherwise the usual default applies, for
  // example 0666 with umask 022 gives 0644. A link about to be replaced also gets the default.
  const mode_t perms = exists && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : (0666 & ~detail::CurrentUmask());
  // Abandon must be called explicitly here, since the destructor will not run.
  if (fchmod(fd_, perms) != 0) detail::SafeFileAbandonAndThrow(*this, target_);
}

TSafeFileWriter::~TSafeFileWriter() { Abandon(); }

void TSafeFileWriter::Write(const void* data, std::size_t n) {
  if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), target_);
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      detail::SafeFileThrowErrno(target_);
    }
    // write may take fewer bytes than asked: of 100 with 60 taken, the next round offers the
    // remaining 40.
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

void TSafeFileWriter::CopyFrom(const std::string& source) {
  if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), target_);
  const TRegularFile from(source);
  const int in = from.Fd();
  bool inKernel = true;
  for (;;) {
    if (inKernel) {
      // Null offsets make the kernel use and advance both files' own positions, so the read and
      // write fallback continues exactly where this stopped.
      const ssize_t n = copy_file_range(in, nullptr, fd_, nullptr, std::size_t{1} << 30, 0);
      if (n > 0) continue;
      if (n == 0) return;
      if (errno == EINTR) continue;
      // Not between these two files (another file system, an old kernel): read and write.
      if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) detail::SafeFileThrowErrno(target_);
      inKernel = false;
    }
    char buf[1 << 16];
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      detail::SafeFileThrowErrno(source);
    }
    if (n == 0) return;
    Write(buf, static_cast<std::size_t>(n));
  }
}

void TSafeFileWriter::Flush() {
  if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), target_);
  if (fsync(fd_) != 0) detail::SafeFileThrowErrno(target_);
}

std::string TSafeFileWriter::Detach() {
  if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), target_);
  const int fd = std::exchange(fd_, -1);
  detail::SafeFileClose(*this, fd, target_);
  // Emptying temp_ passes ownership on; the destructor then has nothing to unlink.
  return std::exchange(temp_, std::string());
}

void TSafeFileWriter::Commit() {
  // The data must be on disk before the rename, or a crash could leave the target's name on
  // incomplete contents. If this throws, the temporary file stays until Abandon or the destructor.
  Flush();
  const int fd = std::exchange(fd_, -1);
  detail::SafeFileClose(*this, fd, target_);
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) detail::SafeFileAbandonAndThrow(*this, target_);
  temp_.clear();
  // The rename itself must reach the disk too.
  const std::string folder = std::filesystem::path(target_).parent_path().string();
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target is already replaced at this point, so a folder that cannot be opened or flushed is
  // not reported.
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

// May be called repeatedly: both members are reset, and after Commit or Detach it does nothing.
void TSafeFileWriter::Abandon() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    temp_.clear();
  }
}

bool IsSafeFileTempName(const std::string& fileName, const std::string& targetFileName) {
  constexpr std::size_t kSuffix = 6;  // the XXXXXX of mkostemp
  const std::string prefix = targetFileName + kSafeFileTempMark;
  // For "a.kv" the prefix is 4 + 8 = 12 characters, so only names of 18 qualify, such as
  // "a.kv.~kvtmp-Ab3xY9".
  if (targetFileName.empty() || fileName.size() != prefix.size() + kSuffix || fileName.compare(0, prefix.size(), prefix) != 0)
    return false;
  return std::all_of(fileName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), fileName.end(), [](char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

int RemoveStaleTempFiles(const std::string& target) {
  namespace fs = std::filesystem;
  // Resolved as the writer does in its Follow mode, because the temporary files lie beside the
  // real file, not beside the link.
  const fs::path real(detail::ResolveLinks(target));
  const std::string own = real.filename().string();
  if (own.empty()) return 0;
  const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The name decides, not whether the file is in use: run this while no writer for the target is
    // at work, or that writer's rename fails.
    if (!IsSafeFileTempName(it->path().filename().string(), own)) continue;
    std::error_code kind;
    // is_regular_file looks through a link, so links are excluded separately.
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    if (unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

void WriteFileSafely(const std::string& target, const std::string& bytes, TSafeFileWriter::TMode mode,
                     TSafeFileWriter::TLinks links) {
  TSafeFileWriter w(target, mode, links);
  w.Write(bytes.data(), bytes.size());
  w.Commit();
}

std::string ReadRegularFile(const std::string& name, std::size_t maxBytes) {
  const TRegularFile file(name);
  const int fd = file.Fd();
  std::string bytes;
  char buf[1 << 16];
  while (maxBytes == 0 || bytes.size() < maxBytes) {
    // Caps the last read at the limit: with maxBytes 100000 the first asks for 65536 and, if that
    // is filled, the second for 34464.
    const std::size_t want = maxBytes == 0 ? sizeof buf : std::min(sizeof buf, maxBytes - bytes.size());
    const ssize_t n = ::read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      detail::SafeFileThrowErrno(name);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace kv
