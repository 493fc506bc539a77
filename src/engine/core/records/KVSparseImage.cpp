#include "engine/core/records/KVSparseImage.h"

#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

#include "engine/platform/KVBinary.h"

namespace kv {

void TRunRoom::Reserve() {
  if (used_ < blocks_.size()) return;
  blocks_.reserve(blocks_.size() + 1);
  blocks_.push_back(new uint8_t[kBlock]);
}

uint8_t* TRunRoom::Take(std::size_t n) {
  if (n > left_) {
    if (n > kBlock) throw std::length_error("TRunRoom: too large");
    Reserve();
    at_ = blocks_[used_++];
    left_ = kBlock;
  }
  uint8_t* p = at_;
  at_ += n;
  left_ -= n;
  return p;
}

void TRunRoom::Clear() noexcept {
  for (uint8_t* block : blocks_) delete[] block;
  blocks_.clear();
  Rewind();
}

void TRunRoom::GiveBackUnused() noexcept {
  for (std::size_t k = used_; k < blocks_.size(); ++k) delete[] blocks_[k];
  blocks_.resize(used_);
}

void TRunRoom::Rewind() noexcept {
  used_ = 0;
  at_ = nullptr;
  left_ = 0;
}

namespace detail {

namespace {

constexpr std::size_t kHead = 4;  // offset and length of a run

// The first byte at or after `i` that is not zero, or `n`: a word at a time.
inline std::size_t NextNonZero(const uint8_t* p, std::size_t i, std::size_t n) {
  while (i + 8 <= n) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w != 0) {
      if constexpr (std::endian::native == std::endian::little)
        return i + static_cast<std::size_t>(std::countr_zero(w)) / 8;
      else
        return i + static_cast<std::size_t>(std::countl_zero(w)) / 8;
    }
    i += 8;
  }
  while (i < n && p[i] == 0) ++i;
  return i;
}

// The first zero byte at or after `i`, or `n`: a word at a time.
inline std::size_t NextZero(const uint8_t* p, std::size_t i, std::size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    while (i + 8 <= n) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      // The lowest byte flagged is the first zero byte (a flag above it may be false).
      if (const uint64_t zero = (w - kOnes) & ~w & kHighs; zero != 0)
        return i + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
      i += 8;
    }
  }
  while (i < n && p[i] != 0) ++i;
  return i;
}

// Calls run(from, to) for each run of bytes that are not zero; a zero gap shorter than a run's
// head stays inside the run, so runs are apart by at least kHead zeros. Whole stretches of
// bytes that are not zero and of zeros are passed a word at a time.
template <class F>
void ForEachRun(const uint8_t* p, std::size_t n, F&& run) {
  std::size_t i = NextNonZero(p, 0, n);
  while (i < n) {
    const std::size_t from = i;
    for (;;) {
      const std::size_t zero = NextZero(p, i, n);  // the last byte of the stretch is zero - 1
      const std::size_t next = zero >= n ? n : NextNonZero(p, zero, n);
      if (next >= n || next - (zero - 1) > kHead) {
        run(from, zero);
        i = next;
        break;
      }
      i = next;
    }
  }
}

std::size_t RunsSize(const uint8_t* runs) { return GetUInt16(runs); }


// Runs are at least one byte and apart by more than a head, so at most n / (kHead + 1) + 1.
constexpr std::size_t kMaxN = 8192;
constexpr std::size_t kMaxPacked = 2 + kMaxN + kHead * (kMaxN / (kHead + 1) + 1);

// Packs into `packed` (room for kMaxPacked); the size, 0 when every byte is zero.
std::size_t PackRunsTo(const uint8_t* bytes, std::size_t n, uint8_t* packed) {
  if (n > kMaxN) throw std::length_error("sparse image too large");
  uint8_t* q = packed + 2;
  ForEachRun(bytes, n, [&](std::size_t from, std::size_t to) {
    PutUInt16(q, static_cast<uint16_t>(from));
    PutUInt16(q + 2, static_cast<uint16_t>(to - from));
    std::memcpy(q + kHead, bytes + from, to - from);
    q += kHead + (to - from);
  });
  const std::size_t size = static_cast<std::size_t>(q - packed);
  if (size == 2) return 0;
  PutUInt16(packed, static_cast<uint16_t>(size));
  return size;
}

}  // namespace

std::unique_ptr<uint8_t[]> PackRuns(const uint8_t* bytes, std::size_t n) {
  uint8_t packed[kMaxPacked];
  const std::size_t size = PackRunsTo(bytes, n, packed);
  if (size == 0) return nullptr;
  std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
  std::memcpy(out.get(), packed, size);
  return out;
}

uint8_t* PackRunsIn(const uint8_t* bytes, std::size_t n, TRunRoom& room) {
  uint8_t packed[kMaxPacked];
  const std::size_t size = PackRunsTo(bytes, n, packed);
  if (size == 0) return nullptr;
  uint8_t* out = room.Take(size);
  std::memcpy(out, packed, size);
  return out;
}

std::unique_ptr<uint8_t[]> CopyRuns(const uint8_t* runs) {
  const std::size_t size = RunsSize(runs);
  std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
  std::memcpy(out.get(), runs, size);
  return out;
}

void UnpackRuns(const uint8_t* runs, uint8_t* dst, std::size_t n) {
  std::memset(dst, 0, n);
  if (!runs) return;
  const uint8_t* end = runs + RunsSize(runs);
  for (const uint8_t* q = runs + 2; q < end;) {
    const std::size_t at = GetUInt16(q), len = GetUInt16(q + 2);
    std::memcpy(dst + at, q + kHead, len);
    q += kHead + len;
  }
}

uint8_t RunByte(const uint8_t* runs, std::size_t i) {
  if (!runs) return 0;
  const uint8_t* end = runs + RunsSize(runs);
  for (const uint8_t* q = runs + 2; q < end;) {
    const std::size_t at = GetUInt16(q), len = GetUInt16(q + 2);
    if (i >= at && i < at + len) return q[kHead + i - at];
    q += kHead + len;
  }
  return 0;
}

}  // namespace detail
}  // namespace kv
