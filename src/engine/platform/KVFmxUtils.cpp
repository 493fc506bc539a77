/*
 * Wraps the system's file calls for the rest of the program: copying, change dates as TDateTime,
 * attribute bits and a search that ignores case. The copy reports failure by throwing, while the
 * queries answer 0, false or an empty text. The date functions share LocalDateTime and differ in
 * whether they keep the milliseconds.
 */
#include "engine/platform/KVFmxUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace fs = std::filesystem;
namespace detail {
namespace {

// Names compared in the code page's capitals ("Ë" and "ë" are one letter).
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && AnsiUpperCase(a) == AnsiUpperCase(b);
}

// Nanoseconds are cut to milliseconds, not rounded: 250999999 gives 250. A time that cannot be
// converted gives 0, the same answer as for a missing file.
TDateTime LocalDateTime(const timespec& ts) {
  std::tm lt{};
  const time_t secs = ts.tv_sec;
  if (!localtime_r(&secs, &lt)) return 0;
  return EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) +
         EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

}  // namespace
}  // namespace detail

void CopyFileInto(const std::string& source, const std::string& target) {
  std::error_code ec;
  std::string to = fs::absolute(target, ec).string();
  if (ec) to = target;
  if (fs::is_directory(to, ec)) {
    if (to.back() != '/') to += '/';
    to += fs::path(source).filename().string();
  }
  // Must come before the writer is opened on the target. The comparison of names catches equal
  // spellings, equivalent() catches links and different paths to one file; its error for a missing
  // target means that copying goes on.
  if (source == to || (fs::equivalent(source, to, ec) && !ec)) return;
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::system_error(errno, std::generic_category(), source);
  try {
    TSafeFileWriter out(to);
    std::array<char, 8192> buf{};
    for (;;) {
      const ssize_t n = read(in, buf.data(), buf.size());
      if (n < 0) {
        // A signal interrupted the read before any data came; trying again loses nothing.
        if (errno == EINTR) continue;
        throw std::system_error(errno, std::generic_category(), source);
      }
      if (n == 0) break;
      out.Write(buf.data(), static_cast<std::size_t>(n));
    }
    // Reached only after read returned 0, the end of the source; an error midway leaves by the
    // throw without committing.
    out.Commit();
  } catch (...) {
    // The descriptor is a plain number that nothing closes by itself, so the error path has to do
    // it before passing the exception on.
    close(in);
    throw;
  }
  close(in);
}

TDateTime FileDateIfExists(const std::string& fileName) {
  struct stat st {};
  if (fileName.empty() || stat(fileName.c_str(), &st) != 0) return 0;
  return detail::LocalDateTime(st.st_mtim);
}

TDateTime FileDateOrZero(const std::string& fileName) { return FileDateIfExists(fileName); }

TDateTime FileDateToTheSecond(const std::string& fileName) {
  struct stat st {};
  if (fileName.empty() || stat(fileName.c_str(), &st) != 0) return 0;
  return detail::LocalDateTime(timespec{st.st_mtim.tv_sec, 0});
}

bool HasFileAttr(const std::string& fileName, int attributes) {
  struct stat st {};
  // With no attributes asked for, the answer is true even for a missing file, just as the mask
  // test at the end gives for an existing one.
  if (fileName.empty() || stat(fileName.c_str(), &st) != 0) return attributes == 0;
  int have = 0;
  // Without a write permission bit of its owner a file counts as read-only even for root,
  // who could write it anyway: that is what the attribute says to the user.
  if ((st.st_mode & S_IWUSR) == 0 || access(fileName.c_str(), W_OK) != 0) have |= faReadOnly;
  const std::string bare = fs::path(fileName).filename().string();
  if (!bare.empty() && bare.front() == '.') have |= faHidden;
  if (S_ISDIR(st.st_mode)) have |= faDirectory;
  // All the asked bits must be there: asking 0x03 of a hidden but writable file has 0x02 and gives
  // false.
  return (have & attributes) == attributes;
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  if (name.empty()) return std::string();
  // exists() accepts folders as well as files, and so does the scan below, which returns the first
  // match in the folder's own order.
  if (fs::exists(folder + name, ec)) return folder + name;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (detail::SameIgnoringCase(entry, name)) return folder + entry;
  }
  return std::string();
}

}  // namespace kv
