/*
 * Loads a whole file into memory, splits its bytes into lines and then converts each line to
 * UTF-8.
 */
#include "engine/core/KVTextFile.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/platform/KVCp1252.h"

namespace kv {

std::vector<std::string> ReadTextFileLines(const std::string& fileName) {
  // Binary mode keeps the line ends as they are in the file; SplitTextLines handles them.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category(), fileName);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::system_error(errno, std::generic_category(), fileName);
  std::vector<std::string> lines = SplitTextLines(bytes);
  for (std::string& line : lines) line = Cp1252ToUtf8(line);
  return lines;
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\n\nb" gives "a", "" and "b": the last line has no LF, so end becomes 5 and start 6, which
  // ends the loop. Empty input gives no lines.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace kv
