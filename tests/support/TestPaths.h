// Where tests find their input files and a scratch folder of their own.
#pragma once

#include <filesystem>
#include <string>

namespace kv::test {

std::filesystem::path DataDir();   // tests/data
std::filesystem::path ShareDir();  // share/kasvolo

// Where a test keeps a screenshot called `name` (e.g. "grid_lines.png"): the folder $KV_SHOTS,
// or else the shots folder of the build tree; never the folder the test runs in. The folder is
// made when missing.
std::filesystem::path ShotPath(const std::string& name);

// A fresh empty folder below the system's temporary folder, removed when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& p);

// What a writer is expected to produce, byte for byte: the file `relative` below tests/data
// (e.g. "transactions/exportos_long_comma.expected"). Throws when the file is missing, so a
// comparison never passes against an empty text.
std::string Expected(const std::string& relative);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace kv::test
