// Memory for the program's few very large arrays (the data grid's cell store of a list of
// hundreds of thousands of rows): blocks of several megabytes are mapped on their own and asked
// to be backed by large pages, so that filling them does not stop at every small page; smaller
// blocks come from the ordinary heap.
#pragma once

#include <cstddef>
#include <new>

namespace kv {

// Blocks from this size on are mapped on their own.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;

// Zero-filled memory of at least `bytes` bytes (aligned for any type); std::bad_alloc when none.
void* AllocateLargeBlock(std::size_t bytes);
// Gives back a block of AllocateLargeBlock with the same `bytes`.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

template <class T>
struct TLargeBlockAllocator {
  using value_type = T;
  TLargeBlockAllocator() = default;
  template <class U>
  TLargeBlockAllocator(const TLargeBlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const TLargeBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace kv
