/*
 * Converts text between UTF-8 and length-prefixed Windows-1252 fields, cutting after the
 * conversion so that n counts stored bytes.
 */
#include "engine/platform/KVBinary.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/KVCp1252.h"

namespace kv {

std::string GetShortString(const uint8_t* p, int n) {
  int len = p[0];
  if (len > n) len = n;
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p + 1), static_cast<std::size_t>(len)));
}

void PutShortString(uint8_t* p, int n, std::string_view utf8) {
  if (IsAscii(utf8)) {  // the usual text: its bytes as they are, without a copy
    const std::size_t len = std::min(utf8.size(), static_cast<std::size_t>(n));
    // The length has one byte, so n may be at most 255: a length of 256 would be stored as 0.
    p[0] = static_cast<uint8_t>(len);
    std::memcpy(p + 1, utf8.data(), len);
    return;
  }
  std::string bytes = Utf8ToCp1252(utf8);
  // With n = 1, "éa" is three bytes in UTF-8 but two here, so the cut keeps a whole é.
  if (bytes.size() > static_cast<std::size_t>(n)) bytes.resize(static_cast<std::size_t>(n));
  p[0] = static_cast<uint8_t>(bytes.size());
  std::memcpy(p + 1, bytes.data(), bytes.size());
}

std::string CutToShortString(std::string_view utf8, int n) {
  std::string bytes = Utf8ToCp1252(utf8);
  if (bytes.size() > static_cast<std::size_t>(n)) bytes.resize(static_cast<std::size_t>(n));
  return Cp1252ToUtf8(bytes);
}

}  // namespace kv
