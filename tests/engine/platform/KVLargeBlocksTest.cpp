// Large blocks: mapped on their own at a large page's edge and usable over their whole size, and
// the heaps prepared for the many small blocks of a book being read.
#include "engine/platform/KVLargeBlocks.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace kv {
namespace {

// A mapped block starts at a large page; under the address sanitizer it comes from the
// sanitizer's heap instead (so that its leak check sees what the block points to), where only
// its contents and its release are checked.
void ExpectAtALargePage(const void* block) {
#if !defined(KV_ADDRESS_SANITIZER)
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::uintptr_t{2} << 20), 0u);
#else
  EXPECT_NE(block, nullptr);
#endif
}

TEST(LargeBlocks, AMappedBlockStartsAtALargePageAndHoldsWhatIsWrittenOverItsWholeSize) {
  for (std::size_t bytes : {std::size_t{1}, std::size_t{3} << 20, (std::size_t{4} << 20) + 17}) {
    auto* block = static_cast<unsigned char*>(MapLargeBlock(bytes));
    ASSERT_NE(block, nullptr) << bytes;
    ExpectAtALargePage(block);
    // A fresh block reads as zeros, and its first and last bytes take what is written.
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[bytes - 1], 0);
    std::memset(block, 0xA5, bytes);
    EXPECT_EQ(block[0], 0xA5);
    EXPECT_EQ(block[bytes / 2], 0xA5);
    EXPECT_EQ(block[bytes - 1], 0xA5);
    FreeLargeBlock(block, bytes);
  }
  EXPECT_EQ(MapLargeBlock(0), nullptr);
  FreeLargeBlock(nullptr, 0);  // nothing to free
}

TEST(LargeBlocks, ALargeArrayLiesOnLargePagesOfItsOwnAndASmallOneOnTheHeap) {
  // Grown from a few elements past the size from which it is mapped: its values go along, and
  // the strings it holds are released with it (the sanitizer run finds a leak).
  std::vector<std::string, TLargeArrayAllocator<std::string>> texts;
  const std::size_t many = kLargeArrayBytes / sizeof(std::string) + 1000;
  for (std::size_t i = 0; i < many; ++i) texts.push_back("tekst die op de heap staat " + std::to_string(i));
  ExpectAtALargePage(texts.data());
  EXPECT_EQ(texts.front(), "tekst die op de heap staat 0");
  EXPECT_EQ(texts.back(), "tekst die op de heap staat " + std::to_string(many - 1));

  std::vector<uint32_t, TLargeArrayAllocator<uint32_t>> flags(kLargeArrayBytes / sizeof(uint32_t), 7u);
  ExpectAtALargePage(flags.data());
  EXPECT_TRUE(std::all_of(flags.begin(), flags.end(), [](uint32_t f) { return f == 7u; }));
  std::vector<uint32_t, TLargeArrayAllocator<uint32_t>> few(10, 3u);
  EXPECT_EQ(few[9], 3u);
  few = flags;  // a copy is mapped as well
  EXPECT_EQ(few.size(), flags.size());
  ExpectAtALargePage(few.data());
  flags.clear();
  flags.shrink_to_fit();
  EXPECT_EQ(flags.capacity(), 0u);
}

#if defined(__GLIBC__) && !defined(KV_ADDRESS_SANITIZER)
// The room at the top of the heap is there at once and stays while the small blocks of the
// reading are made and some are released again.
TEST(LargeBlocks, APreparedHeapHoldsTheRoomAskedForAndKeepsIt) {
  const std::size_t bytes = std::size_t{24} << 20;
  PrepareHeapFor(bytes);
  EXPECT_GE(mallinfo2().keepcost, bytes);
  std::vector<void*> small;
  for (int i = 0; i < 1000; ++i) small.push_back(std::malloc(200));
  for (void* p : small) std::free(p);
  EXPECT_GE(mallinfo2().keepcost, bytes - 1000 * 256);
  // A request under the large size asks nothing of the heap.
  const std::size_t before = mallinfo2().arena;
  PrepareHeapFor(1000);
  EXPECT_EQ(mallinfo2().arena, before);
}

// While a large book is read, a large table comes from the prepared heap instead of a mapping
// of its own, and a thread that prepares its heap grows it at once: small blocks that fill most
// of the room asked for take no more from the system after that. (The thread may get the heap an
// earlier thread of the program left, with some room in it already: what the preparing itself
// grows is therefore not counted, only that the room is there.)
TEST(LargeBlocks, WhileABookIsReadLargeTablesAndThreadsUseThePreparedHeaps) {
  constexpr std::size_t kTable = std::size_t{4} << 20;
  constexpr std::size_t kRoom = std::size_t{6} << 20;
  {
    const TReadingHeaps heaps(std::size_t{24} << 20);
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* table = std::malloc(kTable);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    std::free(table);
    std::size_t grownAfter = 0, taken = 0;
    std::thread([&] {
      std::free(std::malloc(16));  // the thread's heap of its own
      heaps.PrepareThread(kRoom);
      const std::size_t prepared = mallinfo2().arena;
      std::vector<void*> small;
      // 150 bytes and the heap's own 16 per block, up to nine tenths of the room.
      for (; taken + 166 < kRoom / 10 * 9; taken += 166) small.push_back(std::malloc(150));
      grownAfter = mallinfo2().arena - prepared;
      for (void* p : small) std::free(p);
    }).join();
    EXPECT_GE(taken, std::size_t{5} << 20);
    EXPECT_EQ(grownAfter, 0u);
  }
}
#endif

}  // namespace
}  // namespace kv
