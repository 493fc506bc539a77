// Little-endian field access for the packed records of the book file and the program's
// binary files, and the String[n] codec: one length byte followed by n bytes of Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kv {

inline uint8_t GetUInt8(const uint8_t* p) { return p[0]; }
inline int8_t GetInt8(const uint8_t* p) { return static_cast<int8_t>(p[0]); }
inline uint16_t GetUInt16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t GetInt16(const uint8_t* p) { return static_cast<int16_t>(GetUInt16(p)); }
inline uint32_t GetUInt32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t GetInt32(const uint8_t* p) { return static_cast<int32_t>(GetUInt32(p)); }
inline uint64_t GetUInt64(const uint8_t* p) {
  return static_cast<uint64_t>(GetUInt32(p)) | (static_cast<uint64_t>(GetUInt32(p + 4)) << 32);
}
inline int64_t GetInt64(const uint8_t* p) { return static_cast<int64_t>(GetUInt64(p)); }
inline double GetDouble(const uint8_t* p) {
  const uint64_t bits = GetUInt64(p);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
inline float GetSingle(const uint8_t* p) {
  const uint32_t bits = GetUInt32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
inline bool GetBool(const uint8_t* p) { return p[0] != 0; }

inline void PutUInt8(uint8_t* p, uint8_t v) { p[0] = v; }
inline void PutInt8(uint8_t* p, int8_t v) { p[0] = static_cast<uint8_t>(v); }
inline void PutUInt16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutInt16(uint8_t* p, int16_t v) { PutUInt16(p, static_cast<uint16_t>(v)); }
inline void PutUInt32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}
inline void PutInt32(uint8_t* p, int32_t v) { PutUInt32(p, static_cast<uint32_t>(v)); }
inline void PutUInt64(uint8_t* p, uint64_t v) {
  for (int k = 0; k < 8; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}
inline void PutInt64(uint8_t* p, int64_t v) { PutUInt64(p, static_cast<uint64_t>(v)); }
inline void PutDouble(uint8_t* p, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  PutUInt64(p, bits);
}
inline void PutSingle(uint8_t* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  PutUInt32(p, bits);
}
inline void PutBool(uint8_t* p, bool v) { p[0] = v ? 1 : 0; }

// Reads a String[n] at p (n + 1 bytes). A length byte above n is taken as n, so a damaged
// record never reads past its field.
std::string GetShortString(const uint8_t* p, int n);

// Writes a String[n] at p: the text in Windows-1252, cut to n characters. Only the length
// byte and the characters are written; bytes behind them keep what they held.
void PutShortString(uint8_t* p, int n, std::string_view utf8);

// The text as it will be stored in a String[n]: converted and cut, back in UTF-8.
std::string CutToShortString(std::string_view utf8, int n);

}  // namespace kv
