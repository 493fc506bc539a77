// Writing a file so that the old one survives any failure: the new contents go to a temporary
// file in the target's folder, are flushed to disk and only then renamed over the target.
#pragma once

#include <cstddef>
#include <string>

namespace kv {

class TSafeFileWriter {
public:
  enum class TMode {
    KeepTargetMode,  // the target's permissions are kept; a new file gets the usual ones
    Private,         // readable by the user alone (0600), for plain copies of protected files
  };

  // Creates the temporary file next to the target; throws std::system_error when it cannot.
  explicit TSafeFileWriter(const std::string& target, TMode mode = TMode::KeepTargetMode);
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
                     TSafeFileWriter::TMode mode = TSafeFileWriter::TMode::KeepTargetMode);

// Removes what saves of `target` that never finished left beside it: regular files named like
// the writer's temporary files (the target's name, a dot and six letters or digits). Gives how
// many went; a file that cannot be removed is left.
int RemoveStaleTempFiles(const std::string& target);

}  // namespace kv
