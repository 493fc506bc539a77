/*
 * Checks the helpers that put values into record bytes and get them back: short strings, a count
 * byte followed by Windows-1252 characters, and little-endian numbers.
 */
#include "engine/platform/KVBinary.h"

#include <gtest/gtest.h>

#include <array>

namespace kv {

TEST(ShortString, CutsToItsLengthAndKeepsTheBytesBehindIt) {
  std::array<uint8_t, 6> field{};
  field.fill(0xAA);
  PutShortString(field.data(), 5, "abcdefg");
  EXPECT_EQ(field[0], 5);
  EXPECT_EQ(GetShortString(field.data(), 5), "abcde");

  PutShortString(field.data(), 5, "xy");
  EXPECT_EQ(GetShortString(field.data(), 5), "xy");
  EXPECT_EQ(field[3], 'c');  // not touched: stays as it was
}

TEST(ShortString, StoresWindows1252AndCountsCharactersNotBytes) {
  std::array<uint8_t, 4> field{};
  // Four characters in seven bytes of UTF-8; the field holds three characters, so only the b is
  // dropped.
  PutShortString(field.data(), 3, "\xE2\x82\xAC\xC3\xAB" "ab");  // "€ëab"
  EXPECT_EQ(field[0], 3);
  EXPECT_EQ(field[1], 0x80);
  EXPECT_EQ(field[2], 0xEB);
  EXPECT_EQ(GetShortString(field.data(), 3), "\xE2\x82\xAC\xC3\xAB" "a");
}

TEST(ShortString, ALengthByteAboveTheFieldIsClamped) {
  std::array<uint8_t, 4> field{200, 'a', 'b', 'c'};
  // The count of 200 is cut to the 3 given, which keeps the read inside the array.
  EXPECT_EQ(GetShortString(field.data(), 3), "abc");
}

TEST(Binary, LittleEndianFields) {
  std::array<uint8_t, 8> b{};
  PutInt32(b.data(), -21);
  // -21 is 0xFFFFFFEB, lowest byte first.
  EXPECT_EQ(b[0], 0xEB);
  EXPECT_EQ(b[3], 0xFF);
  EXPECT_EQ(GetInt32(b.data()), -21);
  PutInt16(b.data(), -2);
  EXPECT_EQ(GetInt16(b.data()), -2);
  PutDouble(b.data(), 1234.5);
  EXPECT_DOUBLE_EQ(GetDouble(b.data()), 1234.5);
}

}  // namespace kv
