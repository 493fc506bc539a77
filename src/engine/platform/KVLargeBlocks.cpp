// The large-page advice for large blocks of the heap.
#include "engine/platform/KVLargeBlocks.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace kv {

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

std::size_t LargeBlockMapped(std::size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
}  // namespace

void AdviseLargePages(void* block, std::size_t bytes) noexcept {
  if (!block || bytes < kLargeBlockBytes) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t last = (start + bytes) / kHugePage * kHugePage;
  if (last <= first) return;
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

#if defined(KV_ADDRESS_SANITIZER)
// Under the address sanitizer the blocks come from the heap, where its leak check finds the
// blocks they point to; zeroed, as a fresh mapping is. calloc: the sanitizer maps a block this
// large on its own and knows it zeroed, so only the pages that are written are touched, as with
// a mapping (zeroing a whole block of a list that holds a small book cost a book reader's fuzz
// run half its time).
void* MapLargeBlock(std::size_t bytes) noexcept {
  if (bytes == 0) return nullptr;
  return std::calloc(1, LargeBlockMapped(bytes));
}

void FreeLargeBlock(void* block, std::size_t) noexcept { std::free(block); }
#else
void* MapLargeBlock(std::size_t bytes) noexcept {
  if (bytes == 0) return nullptr;
  const std::size_t size = LargeBlockMapped(bytes);
  // Mapped one large page more, so that an aligned start lies inside; the ends are given back.
  void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t tail = aligned + size;
  if (start + size + kHugePage > tail) munmap(reinterpret_cast<void*>(tail), start + size + kHugePage - tail);
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
  if (block) munmap(block, LargeBlockMapped(bytes));
}
#endif

void PrepareHeapFor(std::size_t bytes) noexcept {
#if defined(__GLIBC__) && defined(M_TOP_PAD) && defined(M_TRIM_THRESHOLD) && !defined(KV_ADDRESS_SANITIZER)
  if (bytes < kLargeBlockBytes) return;
  bytes = std::min<std::size_t>(bytes, INT_MAX / 4);
  // Released blocks at the top no longer shrink the heap below this room.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
  // One look at the heap (it walks every free block): a heap that holds that much free already,
  // the blocks of a book read before among them, serves the reading without growing.
  const struct mallinfo2 heap = mallinfo2();
  if (heap.fordblks >= bytes) return;
  const std::size_t room = heap.keepcost;
  if (room < bytes) {
    // The heap grows once by what is missing: blocks of 64 KiB (under the size the heap leaves
    // to mappings of their own) are taken until it has grown, then released into the room.
    mallopt(M_TOP_PAD, static_cast<int>(bytes - room));
    constexpr std::size_t kProbe = 64 * 1024;
    std::array<void*, 512> taken{};
    const void* end = sbrk(0);
    std::size_t n = 0;
    while (n < taken.size() && sbrk(0) == end) {
      taken[n] = std::malloc(kProbe);
      if (!taken[n]) break;
      ++n;
    }
    for (std::size_t i = n; i > 0; --i) std::free(taken[i - 1]);
    mallopt(M_TOP_PAD, 128 * 1024);  // the library's own padding again
  }
  const std::size_t top = mallinfo2().keepcost;
  auto* end = static_cast<char*>(sbrk(0));
  if (end != reinterpret_cast<char*>(-1) && top >= kLargeBlockBytes) AdviseLargePages(end - top, top);
#else
  (void)bytes;
#endif
}

#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD) && !defined(KV_ADDRESS_SANITIZER)
// The library's own threshold from which a block is mapped on its own instead of taken from
// the heap, where PrepareHeapFor's release threshold has fixed it.
constexpr int kLibraryMapThreshold = 128 * 1024;

TReadingHeaps::TReadingHeaps(std::size_t bytes) noexcept {
  PrepareHeapFor(bytes);
  // A small book leaves the library's thresholds as they are.
  if (bytes >= kLargeBlockBytes) on_ = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kReadingBlockLimit)) == 1;
}

TReadingHeaps::~TReadingHeaps() {
  if (on_) mallopt(M_MMAP_THRESHOLD, kLibraryMapThreshold);
}

void TReadingHeaps::PrepareThread(std::size_t bytes) const noexcept {
  if (!on_ || bytes == 0) return;
  bytes = std::min(bytes, kReadingBlockLimit - kHugePage);
  void* room = std::malloc(bytes);
  if (!room) return;
  AdviseLargePages(room, bytes);
  std::free(room);
}
#else
TReadingHeaps::TReadingHeaps(std::size_t bytes) noexcept { PrepareHeapFor(bytes); }
TReadingHeaps::~TReadingHeaps() = default;
void TReadingHeaps::PrepareThread(std::size_t) const noexcept {}
#endif

}  // namespace kv
