// MIME data of the smallest entries in bulk, for the tests of the MIME reader and its measurement
// in bench_platform: each file of the data (magic, globs2, subclasses, aliases) filled with
// entries as short as the format allows, every type named apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::test {

inline const std::string kLargeMimeMagicHeader("MIME-Magic\0\n", 12);

// The magic line at offset 0 looking for "K", one byte long: 7 bytes.
inline std::string SmallestMagicRule() { return std::string(">0=\0\x01K\n", 7); }

// `head`, then `line` again and again up to `bytes`, the #s of each line holding its number
// (counted round `modulo` when that is given), with leading zeros.
inline std::string RepeatedMimeLines(const std::string& head, const std::string& line, std::size_t bytes,
                                     std::size_t modulo = 0) {
  const std::size_t lines = (bytes + line.size() - 1) / line.size();
  std::string text = head;
  text.reserve(head.size() + lines * line.size());
  std::string block = line;
  while (block.size() * 2 <= lines * line.size()) block += block;
  while (text.size() - head.size() + block.size() <= lines * line.size()) text += block;
  while (text.size() - head.size() < lines * line.size()) text += line;
  const std::size_t first = line.find('#');
  if (first == std::string::npos) return text;
  const std::size_t width = line.find_first_not_of('#', first) - first;
  for (std::size_t k = 0; k < lines; ++k) {
    std::size_t n = modulo ? k % modulo : k;
    char* digit = text.data() + head.size() + k * line.size() + first + width;
    for (std::size_t d = 0; d < width; ++d, n /= 10) *--digit = static_cast<char>('0' + n % 10);
  }
  return text;
}

// One file of such data: what it holds, the file's name and its bytes.
struct TLargeMimeFile {
  const char* what;
  const char* file;
  std::string bytes;
};

// Every shape of the smallest entries, each `bytes` long: the magic as one section of rules, as
// sections of one rule each, and as rules nested as deep as the reader keeps them (`keptDepth`);
// the name patterns; the subclass lines; the alias lines.
inline std::vector<TLargeMimeFile> SmallestMimeEntries(std::size_t bytes, int keptDepth) {
  const std::string rule = SmallestMagicRule();
  std::vector<TLargeMimeFile> files;
  files.push_back({"one section of the smallest rules", "magic",
                   RepeatedMimeLines(kLargeMimeMagicHeader + "[50:application/x-executable]\n", rule, bytes)});
  files.push_back({"the smallest sections of one rule each", "magic",
                   RepeatedMimeLines(kLargeMimeMagicHeader, "[9:a/#######]\n" + rule, bytes)});
  files.push_back({"rules nested as deep as they are kept", "magic",
                   RepeatedMimeLines(kLargeMimeMagicHeader + "[50:application/x-executable]\n", "##" + rule, bytes,
                                     static_cast<std::size_t>(keptDepth) + 1)});
  files.push_back({"the smallest name patterns", "globs2", RepeatedMimeLines("", "0:a/#######:*\n", bytes)});
  files.push_back({"the smallest subclass lines", "subclasses", RepeatedMimeLines("", "a/####### b\n", bytes)});
  files.push_back({"the smallest alias lines", "aliases", RepeatedMimeLines("", "a/####### b\n", bytes)});
  return files;
}

}  // namespace kv::test
