#include "engine/core/records/KVFontRecord.h"

#include <gtest/gtest.h>

#include <array>

namespace kv {
namespace {

constexpr uint8_t kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8;

}  // namespace

TEST(FontRecord, FieldsAtTheirOffsets) {
  std::array<uint8_t, kFontRecordSize> b{};
  WriteFontRecord(b.data(), FontRecord{"Tahoma", 9, 0x00800000, kBold | kUnderline});
  EXPECT_EQ(b[0], 6);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 7), "Tahoma");
  EXPECT_EQ(b[33], 9);
  EXPECT_EQ(b[36], 0);
  EXPECT_EQ(b[39], 0x80);  // colour 0x00800000: third byte
  EXPECT_EQ(b[41], kBold | kUnderline);
  EXPECT_EQ(ReadFontRecord(b.data()), (FontRecord{"Tahoma", 9, 0x00800000, kBold | kUnderline}));
}

TEST(FontRecord, WritingKeepsTheBytesBehindTheName) {
  std::array<uint8_t, kFontRecordSize> b{};
  b.fill(0xAB);
  const FontRecord r = {"Arial", 10, -16777201 /* system colour 0xFF00000F */, kItalic};
  WriteFontRecord(b.data(), r);
  for (int i = 6; i <= 32; ++i) EXPECT_EQ(b[i], 0xAB) << i;
  EXPECT_EQ(ReadFontRecord(b.data()), r);
}

TEST(FontRecord, FontToRecCutsTheNameTo32Characters) {
  TFontDesc font{"Een heel lange lettertypenaam van veertig", 12, 0xFF, kBold | kStrikeOut};
  FontRecord rec;
  FontToRec(font, rec);
  EXPECT_EQ(rec.Name, font.Name.substr(0, 32));
  EXPECT_EQ(rec.Size, 12);
  EXPECT_EQ(rec.Color, 0xFF);
  EXPECT_EQ(rec.Style, kBold | kStrikeOut);

  // Characters outside ASCII count once each, as they do in the file.
  // append, not +: GCC 12 warns falsely (-Warray-bounds) on a temporary string + text here.
  font.Name = std::string(31, 'x').append("\xC3\xA9\xC3\xA9");  // 31 x and two é
  FontToRec(font, rec);
  EXPECT_EQ(rec.Name, std::string(31, 'x').append("\xC3\xA9"));
}

TEST(FontRecord, SetFontFromRecOfAnEmptyNameAndOddStyleBits) {
  std::array<uint8_t, kFontRecordSize> b{};
  b[1] = 'Q';  // a character behind a zero length carries no meaning
  b[33] = 8;
  b[41] = 0xF2;  // italic plus bits the record does not define
  TFontDesc font{"Tahoma", 9, 0, kBold};
  SetFontFromRec(font, ReadFontRecord(b.data()));
  EXPECT_EQ(font.Name, "");
  EXPECT_EQ(font.Size, 8);
  EXPECT_EQ(font.Style, kItalic);
}

}  // namespace kv
