#include "engine/platform/KVCp1252.h"

#include <gtest/gtest.h>

namespace kv {

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const std::string in(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(in)), in) << "byte " << b;
  }
}

TEST(Cp1252, KnownCharacters) {
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");  // €
  EXPECT_EQ(Utf8ToCp1252("\xC3\xAB"), "\xEB");      // ë
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(Cp1252ToUtf8("Caf\xE9"), "Caf\xC3\xA9");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x9C" "a" "\xE2\x80\x9D"), "\x93" "a" "\x94");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD" "b"), "a?b");        // a Chinese character
  EXPECT_EQ(Utf8ToCp1252("x\xF0\x9F\x98\x80"), "x?");          // an emoji
  EXPECT_EQ(Utf8ToCp1252("\xFF" "z"), "?z");                   // broken UTF-8
}

}  // namespace kv
