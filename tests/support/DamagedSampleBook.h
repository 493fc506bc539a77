// The two damaged books of the tests: the sample book with one count of its counts block
// zeroed (the sources or the transactions). Every block after that count is read from the
// wrong place; such a book must never be taken for a book and saved over its file.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "TestPaths.h"
#include "engine/storage/KVBookFormat.h"

namespace kv::test {

// Writes the damaged sample book to `to` and gives its bytes.
inline std::string WriteDamagedSampleBook(const std::filesystem::path& to, TBookCount zeroed) {
  std::string bytes = ReadFileBytes(ShareDir() / "data" / "KVVoorbeeld.KVD");
  const std::size_t at = kCountsOffset + 4 * static_cast<std::size_t>(zeroed);
  std::memset(bytes.data() + at, 0, 4);
  WriteFileBytes(to, bytes);
  return bytes;
}

}  // namespace kv::test
