/*
 * Moves a font between its 42 stored bytes, the FontRecord fields and the TFontDesc the windows
 * use.
 */
#include "engine/core/records/KVFontRecord.h"

#include "engine/platform/KVBinary.h"

namespace kv {

FontRecord ReadFontRecord(const uint8_t* p) {
  FontRecord r;
  r.Name = GetShortString(p, kFontNameLength);
  // Offset 33 is the length byte plus the 32 name bytes.
  r.Size = GetInt32(p + 33);
  r.Color = GetInt32(p + 37);
  // The style byte is taken whole; bits outside kFontStyleMask fall away only in SetFontFromRec
  // and FontToRec.
  r.Style = GetUInt8(p + 41);
  return r;
}

void WriteFontRecord(uint8_t* p, const FontRecord& rec) {
  PutShortString(p, kFontNameLength, rec.Name);
  PutInt32(p + 33, rec.Size);
  PutInt32(p + 37, rec.Color);
  PutUInt8(p + 41, rec.Style);
}

void SetFontFromRec(TFontDesc& font, const FontRecord& rec) {
  font.Name = rec.Name;
  font.Size = rec.Size;
  font.Color = rec.Color;
  font.Style = rec.Style & kFontStyleMask;
}

void FontToRec(const TFontDesc& font, FontRecord& rec) {
  rec.Name = CutToShortString(font.Name, kFontNameLength);
  rec.Size = font.Size;
  rec.Color = font.Color;
  rec.Style = font.Style & kFontStyleMask;
}

}  // namespace kv
