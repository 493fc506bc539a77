// Large blocks: zero-filled, aligned, usable to their last byte, small and large alike; a
// vector of them grows and shrinks like any other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/KVLargeBlocks.h"

namespace kv {
namespace {

TEST(LargeBlocks, SmallAndLargeBlocksAreZeroAlignedAndWritableToTheEnd) {
  for (std::size_t bytes : {std::size_t{1}, std::size_t{4096}, kLargeBlockBytes - 1, kLargeBlockBytes,
                            kLargeBlockBytes + 12345, std::size_t{37} << 20}) {
    auto* p = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < bytes; i += 4093) nonZero += p[i] != 0;
    EXPECT_EQ(nonZero + p[bytes - 1], 0u) << bytes;
    std::memset(p, 0xAB, bytes);
    EXPECT_EQ(p[bytes - 1], 0xAB);
    FreeLargeBlock(p, bytes);
  }
}

TEST(LargeBlocks, AVectorOfStringsGrowsAndShrinksThroughThem) {
  std::vector<std::string, TLargeBlockAllocator<std::string>> v;
  for (int i = 0; i < 300000; ++i) v.push_back("waarde " + std::to_string(i) + " met een lange staart achteraan");
  EXPECT_GT(v.capacity() * sizeof(std::string), kLargeBlockBytes);
  EXPECT_EQ(v[299999], "waarde 299999 met een lange staart achteraan");
  v.resize(10);
  v.shrink_to_fit();
  EXPECT_EQ(v.back(), "waarde 9 met een lange staart achteraan");
}

}  // namespace
}  // namespace kv
