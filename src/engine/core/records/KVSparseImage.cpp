#include "engine/core/records/KVSparseImage.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/platform/KVBinary.h"

namespace kv::detail {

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

// Calls run(from, to) for each run of bytes that are not zero; a zero gap shorter than a run's
// head stays inside the run, so runs are apart by at least kHead zeros.
template <class F>
void ForEachRun(const uint8_t* p, std::size_t n, F&& run) {
  std::size_t i = NextNonZero(p, 0, n);
  while (i < n) {
    const std::size_t from = i;
    std::size_t last = i;
    for (;;) {
      const std::size_t next = NextNonZero(p, last + 1, n);
      if (next >= n || next - last > kHead) {
        run(from, last + 1);
        i = next;
        break;
      }
      last = next;
    }
  }
}

std::size_t RunsSize(const uint8_t* runs) { return GetUInt16(runs); }

}  // namespace

std::unique_ptr<uint8_t[]> PackRuns(const uint8_t* bytes, std::size_t n) {
  // Runs are at least one byte and apart by more than a head, so at most n / (kHead + 1) + 1.
  constexpr std::size_t kMaxN = 8192;
  uint8_t packed[2 + kMaxN + kHead * (kMaxN / (kHead + 1) + 1)];
  if (n > kMaxN) throw std::length_error("sparse image too large");
  uint8_t* q = packed + 2;
  ForEachRun(bytes, n, [&](std::size_t from, std::size_t to) {
    PutUInt16(q, static_cast<uint16_t>(from));
    PutUInt16(q + 2, static_cast<uint16_t>(to - from));
    std::memcpy(q + kHead, bytes + from, to - from);
    q += kHead + (to - from);
  });
  const std::size_t size = static_cast<std::size_t>(q - packed);
  if (size == 2) return nullptr;
  PutUInt16(packed, static_cast<uint16_t>(size));
  std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
  std::memcpy(out.get(), packed, size);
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

}  // namespace kv::detail
