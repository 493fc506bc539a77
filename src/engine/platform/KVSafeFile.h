// Writing a file so that the old one survives any failure: the new contents go to a temporary
// file in the target's folder, are flushed to disk and only then renamed over the target. The
// temporary file carries a mark in its name that only this program writes
// ("<target>.~kvtmp-" and six letters or digits), so that what a killed save left is known as the
// program's own and nothing else ever is. Files
// the program writes on its own beside a book (its note, its holiday file) are written only where
// a plain file or nothing stands, and read without ever waiting on a FIFO or a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kv {

// What stands at a name is no plain file (a link, a FIFO, a device, a folder, a socket), where
// one was required. Its text is Dutch, for the user's message.
class TNotARegularFile : public std::runtime_error {
public:
  explicit TNotARegularFile(const std::string& name);
};

// Whether a plain file or nothing stands at `name`; a link counts as neither, whatever it names.
bool RegularFileOrNothing(const std::string& name);

// What the link standing at `name` names, as it is written in the link; "" when no link stands
// there.
std::string LinkTargetOf(const std::string& name);

// What stands at a name as the file system tells it, a link followed, without opening it: for
// the look whether a file is still the one the program left there. Two stamps are equal when the
// same file (device and inode) stands there with the same size and modification time.
struct TFileStamp {
  enum class TKind : uint8_t {
    Missing,  // nothing, or no folder on the way
    Regular,  // a plain file
    Other,    // a FIFO, a device, a folder, a socket, a dangling or looping link; or not to be known
  };
  TKind Kind = TKind::Missing;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t ModifiedSec = 0;
  int64_t ModifiedNsec = 0;
  bool SameFile(const TFileStamp& o) const { return Kind == o.Kind && Device == o.Device && Inode == o.Inode; }
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};
TFileStamp FileStampOf(const std::string& name);

// Gives the plain file at `name` the modification time of `stamp`, as long as it is still the
// same file (`stamp`'s device and inode); false otherwise or when that fails. For a file the
// program touched only to note something of its own, where nothing of its contents changed.
bool SetFileModified(const std::string& name, const TFileStamp& stamp);

// A plain file opened for reading, or for reading and writing, that never waits on what is no
// plain file: a FIFO, a device, a folder or a socket at the name (a link followed) throws
// TNotARegularFile without waiting for another end; a file that cannot be opened throws
// std::system_error. Closed when it goes.
class TRegularFile {
public:
  explicit TRegularFile(const std::string& name, bool write = false);
  ~TRegularFile();
  TRegularFile(const TRegularFile&) = delete;
  TRegularFile& operator=(const TRegularFile&) = delete;
  int Fd() const { return fd_; }
  // The open file's stamp (TFileStamp::TKind::Regular).
  const TFileStamp& Stamp() const { return stamp_; }

private:
  int fd_ = -1;
  TFileStamp stamp_;
};

class TSafeFileWriter {
public:
  enum class TMode {
    KeepTargetMode,  // the target's permissions are kept; a new file gets the usual ones
    Private,         // readable by the user alone (0600), for plain copies of protected files
  };

  // What the writer does with what stands at the target's name.
  enum class TLinks {
    Follow,       // a link keeps pointing at the new contents: the file it names is replaced
    RegularOnly,  // only a plain file or nothing may stand there (else TNotARegularFile); the
                  // name itself gets the new file, never what a link placed there names
    ReplaceLink,  // as RegularOnly, but a link standing there is replaced by the new file (what
                  // it names stays as it was)
  };

  // Creates the temporary file next to the target; throws std::system_error when it cannot.
  explicit TSafeFileWriter(const std::string& target, TMode mode = TMode::KeepTargetMode,
                           TLinks links = TLinks::Follow);
  ~TSafeFileWriter();  // removes the temporary file unless Commit succeeded
  TSafeFileWriter(const TSafeFileWriter&) = delete;
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

  void Write(const void* data, std::size_t n);  // throws std::system_error
  // Appends the whole file `source`, copied inside the kernel (blocks shared where the file
  // system can), or read and written where it cannot; throws std::system_error.
  void CopyFrom(const std::string& source);
  // Flushes what was written so far to disk, the file staying open; throws std::system_error.
  void Flush();
  // Closes the temporary file without flushing it and hands its name over: the caller now owns
  // it (flushes, renames or removes it). Throws std::system_error when closing fails.
  std::string Detach();
  // Flushes the data to disk and renames the temporary file over the target; throws
  // std::system_error and leaves the target as it was when any step fails.
  void Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

  const std::string& TempName() const { return temp_; }

private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
};

// Writes `bytes` as the whole new contents of `target` through a TSafeFileWriter.
void WriteFileSafely(const std::string& target, const std::string& bytes,
                     TSafeFileWriter::TMode mode = TSafeFileWriter::TMode::KeepTargetMode,
                     TSafeFileWriter::TLinks links = TSafeFileWriter::TLinks::Follow);

// The contents of the plain file `name` (a link to one is read), at most `maxBytes` of its start
// when that is above 0. It never waits on what is no plain file: that throws TNotARegularFile;
// a file that cannot be opened or read throws std::system_error.
std::string ReadRegularFile(const std::string& name, std::size_t maxBytes = 0);

// The mark of the writer's temporary files: the target's name, this, and six letters or digits.
inline constexpr char kSafeFileTempMark[] = ".~kvtmp-";

// Whether `fileName` (without folder) is a temporary file name the writer made for the target
// named `targetFileName` (without folder).
bool IsSafeFileTempName(const std::string& fileName, const std::string& targetFileName);

// Removes what saves of `target` that never finished left beside it: regular files with the
// writer's marked temporary names for `target` (IsSafeFileTempName). Any other name is left
// alone, also one of the shape the user may give a copy ("<book>.backup", "<book>.kopie1").
// Gives how many went; a file that cannot be removed is left.
int RemoveStaleTempFiles(const std::string& target);

}  // namespace kv
