/*
 * Converts the settings record between its 1599 bytes and TOpties. ForEachOptiesField walks the
 * fields and calls a reader or a writer visitor, whose GetField and PutField overloads choose the
 * coding from the field's type. ReadOpties also keeps the full image in Raw, and WriteOpties
 * starts from that image, so bytes that no field covers come back unchanged.
 */
#include "engine/core/records/KVOpties.h"

#include <algorithm>

#include "engine/platform/KVBinary.h"

namespace kv {
namespace detail {
namespace {

inline void GetField(const uint8_t* p, bool& f) { f = GetBool(p); }
inline void GetField(const uint8_t* p, uint8_t& f) { f = GetUInt8(p); }
inline void GetField(const uint8_t* p, uint16_t& f) { f = GetUInt16(p); }
inline void GetField(const uint8_t* p, int32_t& f) { f = GetInt32(p); }
inline void GetField(const uint8_t* p, double& f) { f = GetDouble(p); }
inline void GetField(const uint8_t* p, FontRecord& f) { f = ReadFontRecord(p); }

inline void PutField(uint8_t* p, bool f) { PutBool(p, f); }
inline void PutField(uint8_t* p, uint8_t f) { PutUInt8(p, f); }
inline void PutField(uint8_t* p, uint16_t f) { PutUInt16(p, f); }
inline void PutField(uint8_t* p, int32_t f) { PutInt32(p, f); }
inline void PutField(uint8_t* p, double f) { PutDouble(p, f); }
inline void PutField(uint8_t* p, const FontRecord& f) { WriteFontRecord(p, f); }

// NaN is unequal to itself, so without the second half a stored NaN would count as changed and be
// written again.
inline bool SameValue(double a, double b) { return a == b || (a != a && b != b); }
// For a double the plain overload above is preferred to this template.
template <class T>
bool SameValue(const T& a, const T& b) { return a == b; }

struct TOptiesReader {
  const uint8_t* p;
  template <class T>
  void operator()(int offset, T& field) const { GetField(p + offset, field); }
  void operator()(int offset, int n, std::string& field) const { field = GetShortString(p + offset, n); }
};

// A field whose value is what its bytes already say is left alone, so that odd bytes (a
// Boolean stored as 2, a length byte past its string's size) survive a read-write cycle.
struct TOptiesWriter {
  uint8_t* p;
  template <class T>
  void operator()(int offset, const T& field) const {
    T old{};
    GetField(p + offset, old);
    if (!SameValue(old, field)) PutField(p + offset, field);
  }
  void operator()(int offset, int n, const std::string& field) const {
    if (GetShortString(p + offset, n) != field) PutShortString(p + offset, n, field);
  }
};

}  // namespace
}  // namespace detail

TOpties ReadOpties(const uint8_t* p) {
  TOpties o;
  std::copy(p, p + kOptiesSize, o.Raw.begin());
  ForEachOptiesField(o, detail::TOptiesReader{p});
  return o;
}

void WriteOpties(const TOpties& o, uint8_t* p) {
  // The image must be in place before the fields, because the writer compares each field with the
  // bytes already at p.
  std::copy(o.Raw.begin(), o.Raw.end(), p);
  ForEachOptiesField(o, detail::TOptiesWriter{p});
}

std::array<uint8_t, kOptiesSize> OptiesBytes(const TOpties& o) {
  std::array<uint8_t, kOptiesSize> bytes{};
  WriteOpties(o, bytes.data());
  return bytes;
}

}  // namespace kv
