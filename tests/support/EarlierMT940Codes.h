// The code texts of an MT940 statement's lines as the versions of the reader made them, worked
// out here from the file's bytes by their own rules, and the import code of 32 bits those
// versions made of a text: so that a test can fill a book's history as those versions left it.
//   Joined: every line of information as it stands, nothing between, the statement's closing
//     information (after ":62F:", ":64:", ":65:") with the last line's (the first versions and
//     the present one).
//   BlankWithClosing: a blank after a line the bank ended early (shorter than 65 bytes as decoded,
//     or ending in a blank), the closing information included.
//   BlankWithoutClosing: the same counted in characters, without the closing information.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"

namespace kv::test {

struct TMT940CodeTexts {
  std::string Joined, BlankWithClosing, BlankWithoutClosing;
};

// One entry per ":61:" line of a Windows-1252 file, in file order.
inline std::vector<TMT940CodeTexts> MT940CodeTextsAsMade(const std::string& bytes) {
  std::vector<TMT940CodeTexts> out;
  bool info = false, closed = false;
  bool lastFullBytes = false, lastFullChars = false;
  bool fullBytes = false, fullChars = false;
  const auto blankJoin = [](std::string& text, bool& lastFull, const std::string& part, bool partFull) {
    if (part.empty()) return;
    if (!text.empty() && !lastFull) text += ' ';
    text += part;
    lastFull = partFull;
  };
  const auto add = [&](const std::string& part) {
    if (out.empty()) return;
    TMT940CodeTexts& t = out.back();
    t.Joined += part;
    blankJoin(t.BlankWithClosing, lastFullBytes, part, fullBytes);
    if (!closed) blankJoin(t.BlankWithoutClosing, lastFullChars, part, fullChars);
  };
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    std::string raw = bytes.substr(from, end - from);
    from = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string text = Cp1252ToUtf8(raw);
    fullBytes = text.size() >= 65 && text.back() != ' ';
    fullChars = Utf8Length(text) >= 65 && text.back() != ' ';
    const std::string line = Trim(text);
    const std::string tag = line.size() > 3 && line[0] == ':' ? line.substr(0, 4) : "";
    if (tag == ":61:") {
      out.emplace_back();
      info = closed = false;
      lastFullBytes = lastFullChars = false;
    } else if (tag == ":86:") {
      info = true;
      add(line.substr(4));
    } else if (!tag.empty()) {
      info = false;
      if (tag.compare(0, 3, ":62") == 0 || tag == ":64:" || tag == ":65:") closed = true;
    } else if (info && !line.empty()) {
      add(line);
    }
  }
  return out;
}

// The import code of 32 bits: (day number - 30000) x 100000 + the text's UTF-16 code units + the
// amount in cents; throws when the sum does not fit 32 bits.
inline int32_t ImportCode32(TDateTime date, double amount, const std::string& codeText) {
  int64_t code = (static_cast<int64_t>(std::nearbyint(date)) - 30000) * 100000;
  for (char16_t c : Utf8ToUtf16(codeText)) code += c;
  code += static_cast<int64_t>(std::nearbyint(amount * 100));
  if (code < std::numeric_limits<int32_t>::min() || code > std::numeric_limits<int32_t>::max())
    throw std::range_error("no code of 32 bits");
  return static_cast<int32_t>(code);
}

}  // namespace kv::test
