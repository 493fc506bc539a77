// The stored font: the 42-byte record that book records, the settings record and report files
// hold, and the plain font description the windows turn into a real font. Only name, size,
// colour and style are kept; nothing else of a font (character set, pitch) is stored.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

constexpr int kFontRecordSize = 42;
constexpr int kFontNameLength = 32;  // the name is a String[32]

// The style bits the record keeps: 1 bold, 2 italic, 4 underline, 8 strike-out.
constexpr uint8_t kFontStyleMask = 0x0F;

// A font as the program uses it: the windows map it onto their toolkit's font.
struct TFontDesc {
  std::string Name;    // UTF-8
  int32_t Size = 0;    // points
  int32_t Color = 0;   // 0x00BBGGRR or a system colour 0xFF0000nn
  uint8_t Style = 0;   // style bits
};

// The record's fields; the name is held in UTF-8 and stored as at most 32 Windows-1252 bytes.
struct FontRecord {
  std::string Name;
  int32_t Size = 0;
  int32_t Color = 0;
  uint8_t Style = 0;

  bool operator==(const FontRecord&) const = default;
};

// Layout: 0 name length, 1..32 name, 33 size (Int32), 37 colour (Int32), 41 style byte.
FontRecord ReadFontRecord(const uint8_t* p);
// Writes the fields at p; the name bytes behind its length keep what they held.
void WriteFontRecord(uint8_t* p, const FontRecord& rec);

// Name, size, colour and style from the record, in that order.
void SetFontFromRec(TFontDesc& font, const FontRecord& rec);
// Stores the font: its name cut to 32 characters of the code page, size, colour, style bits.
void FontToRec(const TFontDesc& font, FontRecord& rec);

}  // namespace kv
