// Packs named parts into a zip archive in memory, as the spreadsheet files are made: each part
// deflated, or stored as it is where a format asks for that (the "mimetype" of an ods file).
#pragma once

#include <string>
#include <vector>

namespace kv {

struct TZipPart {
  std::string Name;  // path inside the archive, "/" between folders
  std::string Data;
  bool Stored = false;  // not compressed
};

// The bytes of an archive holding the parts in the given order; throws std::runtime_error
// with the library's message when it cannot be made.
std::string BuildZip(const std::vector<TZipPart>& parts);

}  // namespace kv
