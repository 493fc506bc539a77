#include "engine/platform/KVColors.h"

#include <algorithm>
#include <cmath>

namespace kv {

TColor TSystemColors::ColorToRGB(TColor c) const {
  if (IsSystemColor(c)) {
    const uint32_t index = static_cast<uint32_t>(c) & 0xFFu;
    const bool known = (static_cast<uint32_t>(c) & 0x00FFFF00u) == 0 && index < static_cast<uint32_t>(kSystemColorCount);
    return known ? Rgb[index] : clBlack;
  }
  return static_cast<TColor>(static_cast<uint32_t>(c) & 0x00FFFFFFu);
}

const TSystemColors& DefaultSystemColors() {
  static const TSystemColors colors = [] {
    TSystemColors s;
    s.Rgb = {
        0xC8C8C8,  // scroll bar
        0x000000,  // desktop
        0xD1B499,  // active caption
        0xDBCDBF,  // inactive caption
        0xF0F0F0,  // menu
        0xFFFFFF,  // window
        0x646464,  // window frame
        0x000000,  // menu text
        0x000000,  // window text
        0x000000,  // caption text
        0xB4B4B4,  // active border
        0xFCF7F4,  // inactive border
        0xABABAB,  // application work space
        0xD77800,  // highlight
        0xFFFFFF,  // highlight text
        0xF0F0F0,  // button face
        0xA0A0A0,  // button shadow
        0x6D6D6D,  // grey text
        0x000000,  // button text
        0x000000,  // inactive caption text
        0xFFFFFF,  // button highlight
        0x696969,  // 3D dark shadow
        0xE3E3E3,  // 3D light
        0x000000,  // info text
        0xE1FFFF,  // info background
        0xB5B5B5,  // (unused index 25)
        0xCC6600,  // hot light
        0xEAD1B9,  // gradient active caption
        0xF2E4D7,  // gradient inactive caption
        0xFF9933,  // menu highlight
        0xF0F0F0,  // menu bar
    };
    return s;
  }();
  return colors;
}

namespace {

double KVColorsRelativeLuminance(TColor c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
  const double la = KVColorsRelativeLuminance(a), lb = KVColorsRelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ReadableTextColor(TColor text, TColor background, double minRatio) {
  if (ContrastRatio(text, background) >= minRatio) return text;
  return ContrastRatio(clBlack, background) >= ContrastRatio(clWhite, background) ? clBlack : clWhite;
}

TColor ShadeForContrast(TColor text, TColor background, double minRatio) {
  if (ContrastRatio(text, background) >= minRatio) return text;
  const bool darken = ContrastRatio(clBlack, background) >= ContrastRatio(clWhite, background);
  const int target = darken ? 0 : 255;
  for (int step = 1; step <= 20; ++step) {
    auto mix = [&](int v) { return v + (target - v) * step / 20; };
    const TColor shade = mix(GetRValue(text)) | (mix(GetGValue(text)) << 8) | (mix(GetBValue(text)) << 16);
    if (ContrastRatio(shade, background) >= minRatio) return shade;
  }
  return darken ? clBlack : clWhite;
}

}  // namespace kv
