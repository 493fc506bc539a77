// The large-page advice for large blocks of the heap.
#include "engine/platform/KVLargeBlocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace kv {

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
}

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

}  // namespace kv
