#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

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

// Letters with marks the code page lacks keep their letter; those it holds stay as they are.
TEST(Cp1252, LettersOutsideTheCodePageBecomeTheNearestLetter) {
  struct TCase {
    const char* utf8;
    const char* stored;
  };
  const TCase cases[] = {
      {"L\xC4\x97\xC5\xA1\xC5\xB3", "Le\x9A" "u"},                  // Lėšų: š is in the code page
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "L\xF3" "d" "z"},             // Łódź
      {"\xC4\x8C\xC5\x91\xC4\x9F\xC4\xB0", "CogI"},              // Čőğİ
      {"\xC8\x98tef\xC4\x83nescu", "Stefanescu"},                 // Ștefănescu
      {"\xC4\xB2sselmeer", "IJsselmeer"},                             // the ligature spelt out
      {"12\xE2\x80\x91" "4 \xE2\x88\x92" "5", "12-4 -5"},              // a non-breaking hyphen, a minus sign
      {"\xC5\xBD\xC5\x93", "\x8E\x9C"},                              // Žœ are in the code page
  };
  for (const TCase& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.stored) << c.utf8;
  EXPECT_FALSE(FitsCp1252("L\xC4\x97"));
  EXPECT_TRUE(FitsCp1252("Caf\xC3\xA9 \xC5\xA0"));
  EXPECT_EQ(AsStoredInCp1252("L\xC4\x97\xC5\xA1\xC5\xB3"), "Le\xC5\xA1u");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD" "b"), "a?b");        // a Chinese character
  EXPECT_EQ(Utf8ToCp1252("x\xF0\x9F\x98\x80"), "x?");          // an emoji
  EXPECT_EQ(Utf8ToCp1252("\xFF" "z"), "?z");                   // broken UTF-8
}

// A letter written as the letter and a combining mark is the one letter of the code page; a
// mark it cannot put on its letter is left off, and only that counts as a change.
TEST(Cp1252, ALetterWrittenWithACombiningMarkIsComposedFirst) {
  struct TCase {
    const char* utf8;
    const char* stored;
    bool fits;
  };
  const TCase cases[] = {
      {"Cafe\xCC\x81", "Caf\xE9", true},                        // Café, its accent apart
      {"CAFE\xCC\x81 cre\xCC\x80me", "CAF\xC9 cr\xE8me", true},  // É and è
      {"S\xCC\x8Ckoda A\xCC\x8A", "\x8Akoda \xC5", true},       // Š and Å
      {"Y\xCC\x88 y\xCC\x88 n\xCC\x83", "\x9F \xFF \xF1", true},   // Ÿ ÿ ñ
      {"Lo\xCC\x81" "dz\xCC\x81", "L\xF3" "dz", false},             // Lódź: ź is not in the code page
      {"e\xCC\x81\xCC\x81", "\xE9", false},                      // a second mark on é
      {"\xCC\x81x", "x", false},                                  // a mark without a letter
      {"\xC3\xA9\xCC\x81", "\xE9", false},                        // a mark on a letter that has one
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.stored);
    EXPECT_EQ(FitsCp1252(c.utf8), c.fits);
    EXPECT_EQ(AsStoredInCp1252(c.utf8), Cp1252ToUtf8(c.stored));
  }
}

// Bytes that are no UTF-8 become "?" and never a NUL byte, however the broken character is
// spelt; a NUL the text really holds stays one.
TEST(Cp1252, MalformedUtf8NeverBecomesANulByte) {
  struct TCase {
    std::string utf8;
    const char* stored;
  };
  const TCase cases[] = {
      {"a\xC0\x80" "b", "a?b"},           // NUL in two bytes
      {"\xE0\x80\x80", "?"},              // NUL in three bytes
      {"\xF0\x80\x80\x80", "?"},          // NUL in four bytes
      {"\xC1\xBF", "?"},                   // "\x7F" in two bytes
      {"\xE0\x83\xA9", "?"},              // é in three bytes
      {"\xED\xA0\x80", "?"},              // a surrogate half
      {"\xF4\x90\x80\x80", "?"},          // beyond U+10FFFF
      {"x\xC3", "x?"},                     // cut off at the end
      {"\xC3(", "?("},                      // cut off before another character
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.stored);
    const std::string stored = Utf8ToCp1252(c.utf8);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(stored.find('\0'), std::string::npos);
    EXPECT_EQ(Utf8ToCp1252Exact(c.utf8).find('\0'), std::string::npos);
    EXPECT_EQ(Utf8ToUtf16(c.utf8).find(u'\0'), std::u16string::npos);
    EXPECT_FALSE(FitsCp1252(c.utf8));
  }
  EXPECT_EQ(Utf8ToCp1252(std::string("a\0b", 3)), std::string("a\0b", 3));
}

// Where the kept text differs from the text: the places, what each is kept as, and whether a
// letter is lost there or only spelt otherwise (a letter and its mark as the one letter).
TEST(Cp1252, KeptSpansSayWhereAndHowTheKeptTextDiffers) {
  struct TCase {
    const char* utf8;
    std::vector<TKeptSpan> spans;
  };
  const TCase cases[] = {
      {"Caf\xC3\xA9 \xE2\x82\xAC", {}},                                                  // all in the code page
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", {{0, 2, "L", true}, {5, 7, "z", true}}},          // Łódź
      {"Cafe\xCC\x81", {{3, 6, "\xC3\xA9", false}}},                                     // é spelt apart
      {"a\xE4\xB8\xAD\xE6\x96\x87" "b", {{1, 7, "??", true}}},                           // two Chinese: one span
      {"x\xF0\x9F\x98\x80", {{1, 5, "?", true}}},                                        // an emoji
      {"e\xCD\x80", {{1, 3, "", true}}},                                                 // U+0340: the mark left off
      {"\xE2\x84\xAB \xE2\x84\xAA \xCD\xBE", {{0, 3, "?", true}, {4, 7, "?", true}, {8, 10, "?", true}}},  // Å K ;
      {"\xC4\xB2" "e\xCC\x81\xC5\x82", {{0, 2, "IJ", true}, {2, 5, "\xC3\xA9", false}, {5, 7, "l", true}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    const std::vector<TKeptSpan> spans = KeptSpans(c.utf8);
    ASSERT_EQ(spans.size(), c.spans.size());
    std::string rebuilt;
    std::size_t at = 0;
    const std::string text = c.utf8;
    for (std::size_t k = 0; k < spans.size(); ++k) {
      EXPECT_EQ(spans[k].Begin, c.spans[k].Begin) << k;
      EXPECT_EQ(spans[k].End, c.spans[k].End) << k;
      EXPECT_EQ(spans[k].Kept, c.spans[k].Kept) << k;
      EXPECT_EQ(spans[k].Lost, c.spans[k].Lost) << k;
      rebuilt += text.substr(at, spans[k].Begin - at) + spans[k].Kept;
      at = spans[k].End;
    }
    rebuilt += text.substr(at);
    // The spans put together give what the store keeps, and a lost letter is what makes a change.
    EXPECT_EQ(rebuilt, AsStoredInCp1252(c.utf8));
    EXPECT_EQ(FitsCp1252(c.utf8), std::none_of(spans.begin(), spans.end(), [](const TKeptSpan& s) { return s.Lost; }));
  }
}

// A search compares texts as the book keeps them, in capitals: the same for a text the code page
// keeps as it is (found by its bytes alone) and for one it changes, at each border of the two-byte
// letters it keeps as they are: the last control before them, the first and last of them, a
// combining mark after one, a letter beyond them, a two-byte sequence cut short at the end.
TEST(Cp1252, KeptCapitalsAreTheCapitalsOfWhatTheBookKeeps) {
  struct Case {
    const char* utf8;
    const char* kept;
  } cases[] = {
      {"caf\xC3\xA9 m\xC3\xBCller", "CAF\xC3\x89 M\xC3\x9CLLER"},
      {"\xC2\xA0\xC2\xBF\xC3\x80\xC3\xBF", "\xC2\xA0\xC2\xBF\xC3\x80\xC5\xB8"},  // nbsp ¿ À ÿ -> Ÿ
      {"a\xC2\x85" "b", nullptr},                                                      // U+0085
      {"e\xCC\x81t\xC3\xA9", "\xC3\x89T\xC3\x89"},                                    // e + ́ composed
      {"\xC5\x82\xC3\xB3" "d\xC5\xBA", "L\xC3\x93" "DZ"},                             // łódź
      {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},                                            // €
      {"\xE4\xB8\xAD", "?"},
      {"abc\xC3", nullptr},
  };
  for (const Case& c : cases) {
    const std::string want = AnsiUpperCase(Cp1252ToUtf8(Utf8ToCp1252(c.utf8)));
    EXPECT_EQ(KeptUpperCase(c.utf8), want) << c.utf8;
    if (c.kept) {
      EXPECT_EQ(KeptUpperCase(c.utf8), c.kept) << c.utf8;
    }
  }
}

// A text from outside held against a text the book keeps: one text when their kept capitals are
// one, by every road the comparison takes (plain letters letter by letter, letters the code page
// keeps as they are, letters it keeps as others), for every pair of a table of texts; and the
// pairs that show what the rule is for.
TEST(Cp1252, SameKeptTextIsTheSameKeptCapitals) {
  const char* const texts[] = {
      "Pawel Wojcik", "PAWEL WOJCIK", "Pawel Wojcik ", "Pawe\xC5\x82 W\xC3\xB3jcik", "PAWE\xC5\x81 W\xC3\x93JCIK",
      "Pawel W\xC3\xB3jcik", "Pawel W\xC3\x93jcik", "I\xC5\x9F\xC4\xB1k", "ISIK", "isik", "\xC3\x9F", "SS",
      "caf\xC3\xA9", "CAF\xC3\x89", "cafe", "\xE2\x82\xAC-actie", "\xE2\x82\xAC-ACTIE", "", "\xE4\xB8\xAD", "?",
  };
  for (const char* a : texts)
    for (const char* b : texts)
      EXPECT_EQ(SameKeptText(a, b), KeptUpperCase(a) == KeptUpperCase(b)) << a << " / " << b;
  EXPECT_TRUE(SameKeptText("Pawe\xC5\x82 W\xC3\xB3jcik", "Pawel W\xC3\xB3jcik"));  // the name the book keeps
  EXPECT_TRUE(SameKeptText("PAWE\xC5\x81 W\xC3\x93JCIK", "Pawel W\xC3\xB3jcik"));  // in the bank's capitals
  EXPECT_TRUE(SameKeptText("I\xC5\x9F\xC4\xB1k", "isik"));
  EXPECT_FALSE(SameKeptText("Pawel Wojcik", "Pawel W\xC3\xB3jcik"));  // a letter the book keeps stays itself
  EXPECT_FALSE(SameKeptText("Pawel Wojcik", "Pawel Wojcik "));
  EXPECT_FALSE(SameKeptText("\xC3\x9F", "SS"));
}

}  // namespace kv
