// Colour values as the program stores them: 0x00BBGGRR, red in the low byte. Values with the
// high byte 0xFF name a system colour (0xFF0000nn, nn the system colour index) and are turned
// into a real colour through a TSystemColors table before any arithmetic.
#pragma once

#include <array>
#include <cstdint>

namespace kv {

using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

// System colours: 0xFF000000 + index.
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

constexpr int kSystemColorCount = 31;

inline bool IsSystemColor(TColor c) { return (static_cast<uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }

// The real colours behind the system colour indexes of one look (light, dark, a test's own).
struct TSystemColors {
  std::array<TColor, kSystemColorCount> Rgb{};

  // A system colour becomes its real colour (an unknown index gives black); any other value
  // keeps its three colour bytes (a palette-relative value loses its high byte).
  TColor ColorToRGB(TColor c) const;
};

// The classic light look, for drawing without a window system (tests, pictures in files).
const TSystemColors& DefaultSystemColors();

inline int GetRValue(TColor c) { return static_cast<uint32_t>(c) & 0xFF; }
inline int GetGValue(TColor c) { return (static_cast<uint32_t>(c) >> 8) & 0xFF; }
inline int GetBValue(TColor c) { return (static_cast<uint32_t>(c) >> 16) & 0xFF; }

// The contrast between two real colours as the accessibility guidelines measure it: the ratio
// of their relative luminances (each plus 0.05), from 1 (the same) to 21 (black on white).
double ContrastRatio(TColor a, TColor b);

// `text` when it has at least `minRatio` contrast on `background`, else black or white,
// whichever stands out more.
TColor ReadableTextColor(TColor text, TColor background, double minRatio);

// `text` when it has at least `minRatio` contrast on `background`, else the same colour made
// darker (on a light background) or lighter (on a dark one) step by step until it has; a red
// amount stays a darker red. Black or white when no shade of it reaches the ratio.
TColor ShadeForContrast(TColor text, TColor background, double minRatio);

}  // namespace kv
