// Memory for the program's few very large arrays (the data grid's cell store of a list of
// hundreds of thousands of rows, the blocks of a book's transactions) and for the many small
// blocks of a book being read: it is asked to be backed by large pages before it is first
// written, so that filling it does not stop at every small page. A first write to a small page
// costs the kernel a fault of its own; on a virtual machine a fault costs tens of microseconds,
// and a book of 200,000 transactions touches some 40,000 pages when it is read.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Set where the address sanitizer is on (GCC and Clang tell it apart): large blocks then come from
// the heap, where its leak check sees what they point to, and the heap is the sanitizer's own.
#if defined(__SANITIZE_ADDRESS__)
#define KV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_ADDRESS_SANITIZER 1
#endif
#endif

namespace kv {

// Blocks from this size on are advised.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;

// Advises the whole large pages inside [block, block + bytes) to be backed by large pages.
// Advice only: memory without it works the same. Nothing for a block under kLargeBlockBytes.
void AdviseLargePages(void* block, std::size_t bytes) noexcept;

// A block of `bytes` mapped on its own from the system, aligned to a large page and advised as
// above (under the address sanitizer a zeroed block of the heap instead, where its leak check
// sees it); nullptr when the system gives none. Freed with FreeLargeBlock and the same size.
void* MapLargeBlock(std::size_t bytes) noexcept;
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

// An array from this size on that TLargeArrayAllocator gives is mapped on its own.
inline constexpr std::size_t kLargeArrayBytes = std::size_t{1} << 20;

// The allocator of a large array that is written whole as soon as it is made (a data grid's
// cell store): from kLargeArrayBytes on its block is mapped on its own on large pages
// (MapLargeBlock), so that its first writing faults once per large page instead of once per
// small one (on a virtual machine some 25 ms for a store of a few megabytes); a smaller array
// comes from the heap as with std::allocator.
template <class T>
struct TLargeArrayAllocator {
  using value_type = T;
  TLargeArrayAllocator() noexcept = default;
  template <class U>
  TLargeArrayAllocator(const TLargeArrayAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeArrayBytes) return std::allocator<T>{}.allocate(n);
    void* block = MapLargeBlock(bytes);
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kLargeArrayBytes)
      std::allocator<T>{}.deallocate(p, n);
    else
      FreeLargeBlock(p, n * sizeof(T));
  }
  template <class U>
  bool operator==(const TLargeArrayAllocator<U>&) const noexcept {
    return true;
  }
};

// Before many small blocks of about `bytes` in all are made (the records of a book being read):
// the free room at the top of the heap is grown to at least that much at once, kept from being
// handed back at the next release, and advised as above. Advice only: nothing else changes,
// and a heap that cannot be prepared works as before. Nothing under kLargeBlockBytes, nor when
// the heap holds that much free already (released blocks of a book read before).
void PrepareHeapFor(std::size_t bytes) noexcept;

// The heaps while a book is read. Made on the reading's thread, it prepares that thread's heap
// for `bytes` (PrepareHeapFor); while it lives, if that is kLargeBlockBytes or more, blocks up
// to kReadingBlockLimit come from the heaps instead of mappings of their own, so that the
// book's large tables (the sources, some 13 KB each) lie on that prepared room too instead of
// on fresh small pages. Threads that decode a share of the book side by side call
// PrepareThread first: a thread's heap of its own grows a small page at a time, and every step
// holds up every other thread of the program that touches a fresh page, so it grows at once by
// `bytes`, advised as above, and keeps that room for the blocks the thread makes (the release
// threshold PrepareHeapFor set keeps it from being handed back). Ended on the reading's thread,
// once the other threads have ended. Advice only, as above: a heap that cannot be prepared
// works as before.
class TReadingHeaps {
public:
  static constexpr std::size_t kReadingBlockLimit = std::size_t{16} << 20;
  explicit TReadingHeaps(std::size_t bytes) noexcept;
  ~TReadingHeaps();
  TReadingHeaps(const TReadingHeaps&) = delete;
  TReadingHeaps& operator=(const TReadingHeaps&) = delete;
  void PrepareThread(std::size_t bytes) const noexcept;

private:
  bool on_ = false;
};

}  // namespace kv
