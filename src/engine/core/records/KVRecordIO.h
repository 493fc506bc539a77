// Field access for the fixed-size records of a book. A record keeps the image it was read
// from (the whole array, or a sparse image of the bytes its fields do not hold); writing lays
// the decoded fields over that image, so bytes the program does not interpret (and the unused
// tails of strings) go back unchanged. Every field is named with
// its offset, and the walk checks that the fields follow each other without gap or overlap.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/records/KVFontRecord.h"
#include "engine/core/records/KVSparseImage.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"

namespace kv {

// Per-year tables hold one slot for each year 1980..2050.
constexpr int kFirstTableYear = 1980;
constexpr int kLastTableYear = 2050;
constexpr int kYearSlots = kLastTableYear - kFirstTableYear + 1;  // 71

inline bool IsTableYear(int year) { return year >= kFirstTableYear && year <= kLastTableYear; }
// The slot of a year; only for years that pass IsTableYear.
inline int YearSlot(int year) { return year - kFirstTableYear; }

// A stored font is kept as its 42 bytes, so the unused tail of its name travels with it;
// ReadFontRecord and WriteFontRecord (core/KVFontRecord.h) read and change its fields.
using TFontBytes = std::array<uint8_t, kFontRecordSize>;

namespace detail {

// Follows the fields of one record from offset 0 to its size; a field that does not start
// where the one before it ended is a mistake in the layout and throws std::logic_error.
// A walk made without checking (checkLayout false) only reads or writes: for a layout that a
// checked walk has passed once.
class TRecordWalk {
public:
  void Skip(std::size_t offset, std::size_t width) { Step(offset, width); }
  void End() const {
    if (check_) CheckEnd();
  }

protected:
  explicit TRecordWalk(std::size_t size, bool checkLayout = true) : size_(size), check_(checkLayout) {}
  void Step(std::size_t offset, std::size_t width) {
    if (check_) CheckStep(offset, width);
  }

private:
  void CheckStep(std::size_t offset, std::size_t width);
  void CheckEnd() const;
  std::size_t pos_ = 0;
  std::size_t size_;
  bool check_;
};

template <class T>
inline constexpr bool kIsField = std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t> ||
                                 std::is_same_v<T, uint16_t> || std::is_same_v<T, int16_t> ||
                                 std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t> ||
                                 std::is_same_v<T, uint64_t> || std::is_same_v<T, int64_t> ||
                                 std::is_same_v<T, double> || std::is_same_v<T, float>;

template <class T>
T GetField(const uint8_t* p) {
  if constexpr (std::is_same_v<T, uint8_t>) return GetUInt8(p);
  else if constexpr (std::is_same_v<T, int8_t>) return GetInt8(p);
  else if constexpr (std::is_same_v<T, uint16_t>) return GetUInt16(p);
  else if constexpr (std::is_same_v<T, int16_t>) return GetInt16(p);
  else if constexpr (std::is_same_v<T, uint32_t>) return GetUInt32(p);
  else if constexpr (std::is_same_v<T, int32_t>) return GetInt32(p);
  else if constexpr (std::is_same_v<T, uint64_t>) return GetUInt64(p);
  else if constexpr (std::is_same_v<T, int64_t>) return GetInt64(p);
  else if constexpr (std::is_same_v<T, double>) return GetDouble(p);
  else return GetSingle(p);
}

template <class T>
void PutField(uint8_t* p, T v) {
  if constexpr (std::is_same_v<T, uint8_t>) PutUInt8(p, v);
  else if constexpr (std::is_same_v<T, int8_t>) PutInt8(p, v);
  else if constexpr (std::is_same_v<T, uint16_t>) PutUInt16(p, v);
  else if constexpr (std::is_same_v<T, int16_t>) PutInt16(p, v);
  else if constexpr (std::is_same_v<T, uint32_t>) PutUInt32(p, v);
  else if constexpr (std::is_same_v<T, int32_t>) PutInt32(p, v);
  else if constexpr (std::is_same_v<T, uint64_t>) PutUInt64(p, v);
  else if constexpr (std::is_same_v<T, int64_t>) PutInt64(p, v);
  else if constexpr (std::is_same_v<T, double>) PutDouble(p, v);
  else PutSingle(p, v);
}

// A String[n] at p into `s`, as GetShortString gives it, without a string in between for the
// usual plain text. A text longer than `s` holds gets room of exactly its length: growing `s`
// would double its room (a 16-character text would take 31 bytes), and a book's transactions
// hold hundreds of thousands of texts.
inline void ReadShortString(const uint8_t* p, int n, std::string& s) {
  const std::string_view bytes(reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], static_cast<std::size_t>(n)));
  if (!IsAscii(bytes)) s = GetShortString(p, n);
  else if (bytes.size() <= s.capacity()) s.assign(bytes);
  else s = std::string(bytes);
}

class TRecordReader : public TRecordWalk {
public:
  TRecordReader(const uint8_t* src, std::size_t size, bool checkLayout = true)
      : TRecordWalk(size, checkLayout), p_(src) {}

  template <class T>
  void Num(std::size_t offset, T& v) {
    static_assert(kIsField<T>);
    Step(offset, sizeof(T));
    v = GetField<T>(p_ + offset);
  }
  template <class T, std::size_t N>
  void Num(std::size_t offset, std::array<T, N>& a) {
    static_assert(kIsField<T>);
    Step(offset, sizeof(T) * N);
    for (std::size_t k = 0; k < N; ++k) a[k] = GetField<T>(p_ + offset + k * sizeof(T));
  }
  // String[n]: n + 1 bytes.
  void Str(std::size_t offset, int n, std::string& s) {
    Step(offset, static_cast<std::size_t>(n) + 1);
    ReadShortString(p_ + offset, n, s);
  }
  template <std::size_t N>
  void Str(std::size_t offset, int n, std::array<std::string, N>& a) {
    const std::size_t w = static_cast<std::size_t>(n) + 1;
    Step(offset, w * N);
    for (std::size_t k = 0; k < N; ++k) ReadShortString(p_ + offset + k * w, n, a[k]);
  }
  template <std::size_t N>
  void Raw(std::size_t offset, std::array<uint8_t, N>& a) {
    Step(offset, N);
    std::memcpy(a.data(), p_ + offset, N);
  }
  template <std::size_t M, std::size_t N>
  void Raw(std::size_t offset, std::array<std::array<uint8_t, M>, N>& a) {
    Step(offset, M * N);
    for (std::size_t k = 0; k < N; ++k) std::memcpy(a[k].data(), p_ + offset + k * M, M);
  }

private:
  const uint8_t* p_;
};

class TRecordWriter : public TRecordWalk {
public:
  TRecordWriter(uint8_t* dst, std::size_t size, bool checkLayout = true)
      : TRecordWalk(size, checkLayout), p_(dst) {}

  template <class T>
  void Num(std::size_t offset, const T& v) {
    static_assert(kIsField<T>);
    Step(offset, sizeof(T));
    PutField<T>(p_ + offset, v);
  }
  template <class T, std::size_t N>
  void Num(std::size_t offset, const std::array<T, N>& a) {
    static_assert(kIsField<T>);
    Step(offset, sizeof(T) * N);
    for (std::size_t k = 0; k < N; ++k) PutField<T>(p_ + offset + k * sizeof(T), a[k]);
  }
  void Str(std::size_t offset, int n, const std::string& s) {
    Step(offset, static_cast<std::size_t>(n) + 1);
    PutShortString(p_ + offset, n, s);
  }
  template <std::size_t N>
  void Str(std::size_t offset, int n, const std::array<std::string, N>& a) {
    const std::size_t w = static_cast<std::size_t>(n) + 1;
    Step(offset, w * N);
    for (std::size_t k = 0; k < N; ++k) PutShortString(p_ + offset + k * w, n, a[k]);
  }
  template <std::size_t N>
  void Raw(std::size_t offset, const std::array<uint8_t, N>& a) {
    Step(offset, N);
    std::memcpy(p_ + offset, a.data(), N);
  }
  template <std::size_t M, std::size_t N>
  void Raw(std::size_t offset, const std::array<std::array<uint8_t, M>, N>& a) {
    Step(offset, M * N);
    for (std::size_t k = 0; k < N; ++k) std::memcpy(p_ + offset + k * M, a[k].data(), M);
  }

private:
  uint8_t* p_;
};

// The field list of a record names the same offsets whatever the record holds, so it is
// checked once per record type and list: by walking it over a blank record, reading and
// writing. A list that fails throws std::logic_error at every read and write.
template <class R, class F>
bool CheckLayout(F& fields) {
  std::vector<uint8_t> blank(R::kSize);
  R r{};
  TRecordReader in(blank.data(), R::kSize);
  fields(in, r);
  in.End();
  TRecordWriter out(blank.data(), R::kSize);
  fields(out, std::as_const(r));
  out.End();
  return true;
}

// The bytes of an image that every write lays anew: numbers and raw fields whole, of a string
// its length byte. Their values live in the decoded fields; the rest of the image is kept.
template <std::size_t N>
class TRecordMasker : public TRecordWalk {
public:
  explicit TRecordMasker(std::array<uint8_t, N>& keep) : TRecordWalk(N, false), keep_(keep) {}

  template <class T>
  void Num(std::size_t offset, const T&) {
    Drop(offset, sizeof(T));
  }
  template <class T, std::size_t M>
  void Num(std::size_t offset, const std::array<T, M>&) {
    Drop(offset, sizeof(T) * M);
  }
  void Str(std::size_t offset, int, const std::string&) { Drop(offset, 1); }
  template <std::size_t M>
  void Str(std::size_t offset, int n, const std::array<std::string, M>&) {
    for (std::size_t k = 0; k < M; ++k) Drop(offset + k * (static_cast<std::size_t>(n) + 1), 1);
  }
  template <std::size_t M>
  void Raw(std::size_t offset, const std::array<uint8_t, M>&) {
    Drop(offset, M);
  }
  template <std::size_t M, std::size_t K>
  void Raw(std::size_t offset, const std::array<std::array<uint8_t, M>, K>&) {
    Drop(offset, M * K);
  }

private:
  void Drop(std::size_t offset, std::size_t width) { std::fill_n(keep_.begin() + offset, width, uint8_t{0}); }
  std::array<uint8_t, N>& keep_;
};

template <class T>
inline constexpr bool kIsSparseImage = false;
template <std::size_t N>
inline constexpr bool kIsSparseImage<TSparseImage<N>> = true;

// Per byte of the image 0xFF where the image keeps it, 0 where the fields hold it.
template <class R, class F>
std::array<uint8_t, R::kSize> KeepMask(F& fields) {
  std::array<uint8_t, R::kSize> keep;
  keep.fill(0xFF);
  TRecordMasker<R::kSize> masker(keep);
  const R blank{};
  fields(masker, blank);
  return keep;
}

// dst = src AND mask, a machine word at a time (a transaction is read this way hundreds of
// thousands of times at every opening).
inline void MaskBytes(const uint8_t* src, const uint8_t* mask, uint8_t* dst, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t a, m;
    std::memcpy(&a, src + i, 8);
    std::memcpy(&m, mask + i, 8);
    a &= m;
    std::memcpy(dst + i, &a, 8);
  }
  for (; i < n; ++i) dst[i] = src[i] & mask[i];
}

// Reads a record: decodes the fields that `fields` names and keeps the image (a sparse image
// only the bytes the fields do not hold, in `room` when one is given).
template <class R, class F>
void ReadFields(const uint8_t* src, R& r, F&& fields, TRunRoom* room = nullptr) {
  static const bool checked = CheckLayout<R>(fields);
  if constexpr (kIsSparseImage<decltype(r.Image)>) {
    static const std::array<uint8_t, R::kSize> keep = KeepMask<R>(fields);
    uint8_t kept[R::kSize];
    MaskBytes(src, keep.data(), kept, R::kSize);
    if (room) r.Image.AssignIn(kept, *room);
    else r.Image.Assign(kept);
  } else {
    std::memcpy(r.Image.data(), src, R::kSize);
  }
  TRecordReader io(src, R::kSize, !checked);
  fields(io, r);
  io.End();
}

// Writes a record: the image it was read from, with the fields laid over it.
template <class R, class F>
void WriteFields(const R& r, uint8_t* dst, F&& fields) {
  static const bool checked = CheckLayout<R>(fields);
  if constexpr (kIsSparseImage<decltype(r.Image)>)
    r.Image.CopyTo(dst);
  else
    std::memcpy(dst, r.Image.data(), R::kSize);
  TRecordWriter io(dst, R::kSize, !checked);
  fields(io, r);
  io.End();
}

}  // namespace detail

// Convenience for tests and table code: a record from its bytes and back.
template <class R>
R RecordFromBytes(const uint8_t* src) {
  R r;
  ReadRecord(src, r);
  return r;
}

template <class R>
std::array<uint8_t, R::kSize> RecordToBytes(const R& r) {
  std::array<uint8_t, R::kSize> out{};
  WriteRecord(r, out.data());
  return out;
}

}  // namespace kv
