/*
 * Checks the options record in both directions between TOpties and its fixed image of 1599 bytes.
 * ForEachOptiesField walks the fields with their offsets, which lets the first test prove that
 * they cover the image apart from the known reserved ranges. The next tests read an image with
 * ReadOpties, change some fields or none, and write it with OptiesBytes: bytes that no change
 * touches must come back as they were, with TOpties::Raw as the background. The last two pin the
 * default values and fonts to their offsets.
 */
#include "engine/core/records/KVOpties.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "engine/components/grid/KVGridDefaults.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVOptiesDefaults.h"

namespace kv {
namespace {

// Visitor for ForEachOptiesField that records where each field lies instead of reading or writing
// it. Overload resolution on the field's type supplies the size, so a field of another type needs
// its own overload here.
struct TLayout {
  std::vector<std::pair<int, int>> spans;  // offset, size
  void Add(int offset, int size) { spans.emplace_back(offset, size); }
  void operator()(int offset, const bool&) { Add(offset, 1); }
  void operator()(int offset, const uint8_t&) { Add(offset, 1); }
  void operator()(int offset, const uint16_t&) { Add(offset, 2); }
  void operator()(int offset, const int32_t&) { Add(offset, 4); }
  void operator()(int offset, const double&) { Add(offset, 8); }
  void operator()(int offset, const FontRecord&) { Add(offset, kFontRecordSize); }
  // n is the longest text the field holds; the length byte in front adds one. String[3] at 984
  // thus covers 984 to 987.
  void operator()(int offset, int n, const std::string&) { Add(offset, n + 1); }
};

// The same seed gives the same bytes on every platform, so a failure can be repeated from the seed
// in its message.
std::array<uint8_t, kOptiesSize> RandomImage(unsigned seed) {
  std::mt19937 gen(seed);
  std::array<uint8_t, kOptiesSize> b{};
  for (auto& x : b) x = static_cast<uint8_t>(gen());
  return b;
}

}  // namespace

TEST(Opties, FieldsFillTheRecordExceptTheReservedRanges) {
  const TOpties o;
  TLayout layout;
  ForEachOptiesField(o, layout);
  std::vector<std::pair<int, int>> gaps;
  int end = 0;
  for (const auto& [offset, size] : layout.spans) {
    // Offsets must rise through the walk. The test stops here because after an overlap the gaps
    // computed below would mean nothing.
    ASSERT_GE(offset, end) << "field at " << offset << " overlaps the one before";
    // If one field ends at 10 and the next starts at 18, this records the gap {10, 8}.
    if (offset > end) gaps.emplace_back(end, offset - end);
    end = offset + size;
  }
  // The loop only sees gaps in front of a field; the reserved tail, 1189 + 410 = 1599, has to be
  // added afterwards.
  if (end < kOptiesSize) gaps.emplace_back(end, kOptiesSize - end);
  const std::vector<std::pair<int, int>> reserved = {{10, 8},  {33, 1},  {787, 1},   {789, 1},
                                                     {818, 1}, {961, 7}, {1042, 21}, {1189, 410}};
  EXPECT_EQ(gaps, reserved);
  // The gaps would stay the same if two neighbouring fields were merged or one were split; the
  // count notices that.
  EXPECT_EQ(layout.spans.size(), 191u);
}

TEST(Opties, AnyImageSurvivesReadAndWriteByteForByte) {
  // Random bytes hold Booleans of 2..255, string lengths past their field and odd doubles.
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    const auto image = RandomImage(seed);
    const TOpties o = ReadOpties(image.data());
    // A Boolean byte of 200 reads as true but must be written back as 200, not 1, so a field whose
    // value did not change has to leave its byte alone.
    EXPECT_EQ(OptiesBytes(o), image) << "seed " << seed;
  }
}

TEST(Opties, ChangingAFieldWritesOnlyItsBytes) {
  const auto image = RandomImage(7);
  TOpties o = ReadOpties(image.data());
  o.LastBankNr = 12;                // Int32 at 979
  o.QuickenDateFormat = "DMY";      // String[3] at 984
  o.ShowRenteDate = !o.ShowRenteDate;  // Bool at 1081
  const auto out = OptiesBytes(o);
  for (int i = 0; i < kOptiesSize; ++i) {
    // The string's range includes its length byte. Byte 983, between the two fields, is not exempt
    // and must survive.
    const bool inChangedField = (i >= 979 && i < 983) || (i >= 984 && i < 988) || i == 1081;
    if (!inChangedField) {
      EXPECT_EQ(out[i], image[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(GetInt32(out.data() + 979), 12);
  EXPECT_EQ(GetShortString(out.data() + 984, 3), "DMY");
  EXPECT_EQ(out[1081], o.ShowRenteDate ? 1 : 0);
}

TEST(Opties, StringsAreCutToTheirFieldAndKeepTheirTail) {
  TOpties o;
  // A filler that is neither zero nor part of the texts shows which bytes the writer left alone.
  o.Raw.fill(0x55);
  o.AltCurString = "Nederlandse guldens";  // String[16]
  o.EuroSign = "\xE2\x82\xAC";            // one byte in the file
  const auto out = OptiesBytes(o);
  // The text has 19 characters; the length byte must give the 16 that were kept.
  EXPECT_EQ(out[917], 16);
  EXPECT_EQ(GetShortString(out.data() + 917, 16), "Nederlandse guld");
  EXPECT_EQ(out[311], 1);
  EXPECT_EQ(out[312], 0x80);
  EXPECT_EQ(out[313], 0x55);  // behind the string: as it was
}

TEST(Opties, DefaultsAtTheirOffsets) {
  TOpties o;
  SetDefaultOptions(o);
  const auto b = OptiesBytes(o);
  const uint8_t* p = b.data();
  EXPECT_EQ(b.size(), 1599u);
  EXPECT_EQ(GetInt32(p + 18), 5);                    // Xsnap
  EXPECT_EQ(p[26], 1);                               // SnapOn
  EXPECT_EQ(GetInt32(p + 28), 15);                   // BackupTime
  EXPECT_EQ(GetInt32(p + 34), 0x008000);             // ColorPosSaldo
  EXPECT_EQ(GetInt32(p + 54), 0xC0C0C0);             // ColorBackGround
  EXPECT_EQ(GetInt32(p + 74), 0x808000);             // ColorFixedCell
  EXPECT_EQ(GetShortString(p + 289, 20), "\xE2\x82\xAC 1,000,000.00");
  EXPECT_EQ(p[290], 0x80);                           // the euro sign as the file holds it
  EXPECT_EQ(GetShortString(p + 315, 3), "Fl");
  EXPECT_DOUBLE_EQ(GetDouble(p + 319), 2.20371);
  EXPECT_EQ(GetInt32(p + 595), 18);                  // MaxGridRowHeight
  EXPECT_EQ(GetUInt16(p + 778), 20);                 // PrintLMargin
  EXPECT_EQ(GetShortString(p + 792, 20), "Standaard.KVB");
  EXPECT_EQ(GetUInt16(p + 824), 150);                // DefButWidth
  EXPECT_EQ(p[835], 54);                             // SettingsVersion
  EXPECT_EQ(GetShortString(p + 917, 16), "Guldens");
  EXPECT_EQ(p[935], 0);                              // FileOpened
  EXPECT_EQ(p[969], 3);                              // LastKVStatus
  EXPECT_EQ(GetInt32(p + 979), 44);                  // LastBankNr
  EXPECT_EQ(GetShortString(p + 984, 3), "MDY");
  // Read as unsigned, since the top bit is set and GetInt32 would return a negative number.
  EXPECT_EQ(GetUInt32(p + 1034), 0xFF00000Fu);       // GradientColor1 = clBtnFace
  EXPECT_EQ(GetUInt16(p + 1075), 1900);              // LastClosedYear
  EXPECT_EQ(GetUInt16(p + 1082), 400);               // OmschrVergelijkingRange
  EXPECT_EQ(p[1132], 3);                             // DubbeleNietImporteren
  EXPECT_EQ(p[1134], 32);                            // KeyNr
  EXPECT_EQ(GetInt32(p + 1160), 0xC0C0C0);           // GridEdgeColor
  // Covers the last fields as well as the reserved tail: a default that ends up non-zero there is
  // caught at its first byte.
  for (int i = 1164; i < kOptiesSize; ++i) ASSERT_EQ(p[i], 0) << i;
}

TEST(Opties, DefaultFontsFollowFromEachOther) {
  TOpties o;
  SetDefaultOptions(o);
  const auto b = OptiesBytes(o);
  struct Case { int offset; const char* name; int32_t size; int32_t color; uint8_t style; };
  const Case cases[] = {
      {78, "Tahoma", 9, 0, 0},               // DefButFont
      {120, "Tahoma", 8, 0, 0},              // DefLine2Font_old
      {162, "Tahoma", 8, 0, 0},              // DefSubFont
      {204, "Tahoma", 8, 0xFFFF00, fsBold},  // GridFixedFont
      {246, "Tahoma", 8, 0x800000, 0},       // GridFont
      {610, "Tahoma", 18, 0xFFFF00, fsBold}, // PrintHeaderFont
      {652, "Tahoma", 18, 0xFFFF00, 0},      // PrintSubHeaderFont
      {694, "Tahoma", 10, 0xFFFF00, fsBold}, // PrintGridFixedFont
      {736, "Tahoma", 10, 0xFFFF00, 0},      // PrintGridCellFont
      {988, "Tahoma", 8, 0, 0},              // TabFont
  };
  // Comparing whole font records checks name, size, colour and style at once, and the offset in
  // the message tells which font differs.
  for (const Case& c : cases)
    EXPECT_EQ(ReadFontRecord(b.data() + c.offset), (FontRecord{c.name, c.size, c.color, c.style})) << c.offset;
}

}  // namespace kv
