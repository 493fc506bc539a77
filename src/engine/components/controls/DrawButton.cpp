/*
 * Draws a button with a name, an amount, markers and an expandable list of lines, and tells which
 * part of it a position hits. PaintNBDrawFrame paints the frame, and the face belongs at
 * NBDrawFacePosition inside it. MeasureNBGroupBut turns data and fonts into metrics, which the
 * sizing, the face drawing and the line lookup then share, so measure again after a change of
 * fonts, texts, markers or expansion. Drawing a line also records where its info marker landed,
 * and NBOverLineInfoMarker depends on that record.
 */
#include "engine/components/controls/DrawButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

// The plain average of the three channels, so (200, 110, 0) gives 103. It expects a colour already
// resolved by ColorToRGB, as the callers here pass it, and is compared with the limits 79 and 170
// that choose bevel steps.
int ColorBrightness(TColor rgb) { return (GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb)) / 3; }

// Both colours must be real RGB values, since their channels are read directly. A text colour that
// already has enough contrast comes back unchanged.
TColor ReadableOn(TColor text, TColor ground) {
  if (ContrastRatio(text, ground) >= kAmountContrast) return text;
  // Perceived lightness (0..255), the brightness of the colour's grey: a colour that nearly
  // stands out (the positive green on black) keeps its hue in a shade that does; one that
  // hardly differs from the ground (black on black) becomes white or black.
  const auto lightness = [](TColor rgb) { return static_cast<int>(GetRValue(ToGrayColor(rgb))); };
  const int g = lightness(ground);
  // A lightness gap of 50 or more keeps the hue: text at 120 on a ground of 60 is only shaded,
  // while text at 100 on that ground falls through and becomes white.
  if (std::abs(lightness(text) - g) >= 50) return ShadeForContrast(text, ground, kAmountContrast);
  return g < 128 ? TColor(0xFFFFFF) : TColor(0x000000);
}

namespace detail {
namespace {

// Both ends are inclusive: LineTo stops before its end point, hence the + 1. A reversed range
// draws nothing, which the bevel needs when a box is too small for its inner bands.
void HLine(TCanvas& c, int x1, int x2, int y, TColor color) {
  if (x2 < x1) return;
  c.Pen.Color = color;
  c.MoveTo(x1, y);
  c.LineTo(x2 + 1, y);
}

void VLine(TCanvas& c, int x, int y1, int y2, TColor color) {
  if (y2 < y1) return;
  c.Pen.Color = color;
  c.MoveTo(x, y1);
  c.LineTo(x, y2 + 1);
}

// Right and bottom are exclusive, unlike the ends of HLine and VLine. The brush stays solid
// afterwards, so text that must not paint its own background needs bsClear set again first.
void Fill(TCanvas& c, int l, int t, int r, int b, TColor color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = color;
  c.FillRect({l, t, r, b});
}

// Four bands inside the box whose last column and row are r and b: the light ones along the
// top and left, the dark ones along the bottom and right, the outermost first. With rounded
// corners the bands start after the corner curve and the three inner corner pixels where a
// light and a dark band meet get the mix of the two.
void BevelBands(TCanvas& c, int l, int t, int r, int b, TColor face, const std::array<int, 4>& light,
                const std::array<int, 4>& dark, bool rounded) {
  for (int k = 1; k <= 4; ++k) {
    // Rounded, the bands 1 to 4 start 3, 2, 3 and 4 pixels in, which keeps them off the black
    // corner pixels of the frame, such as (2, 1) and (1, 2).
    const int s = rounded ? std::max(k, 4 - k) : k;
    const TColor lc = ShiftBrightness(face, light[k - 1]);
    HLine(c, l + s, r - s, t + k, lc);
    VLine(c, l + k, t + s, b - s, lc);
  }
  // The dark bands come second, so where a light and a dark band share a corner pixel the dark one
  // wins, until the loop below mixes it for rounded boxes.
  for (int k = 1; k <= 4; ++k) {
    const int s = rounded ? std::max(k, 4 - k) : k;
    const TColor dc = ShiftBrightness(face, dark[k - 1]);
    HLine(c, l + s, r - s, b - k, dc);
    VLine(c, r - k, t + s, b - s, dc);
  }
  if (!rounded) return;
  // Band 1 is left out because its lines start 3 pixels in and do not reach its own corner pixel.
  for (int k = 2; k <= 4; ++k) {
    const TColor mix = MixColors(ShiftBrightness(face, light[k - 1]), ShiftBrightness(face, dark[k - 1]));
    c.SetPixel(l + k, b - k, mix);
    c.SetPixel(r - k, t + k, mix);
  }
}

// The band steps of a bevel, outermost first: style 2 runs 4, 3, 2, 1 steps; style 3 has a
// soft light edge that grows inward and a deep shadow at the outside.
void BevelSequences(uint8_t style, TBevelSteps st, bool down, std::array<int, 4>& topLeft,
                    std::array<int, 4>& bottomRight) {
  const int L = st.Light, S = st.Shadow;
  if (style == 3) {
    const std::array<int, 4> light{L, L, 2 * L, 3 * L};
    // Integer division weakens the shadow inward: a Shadow of 80 gives -80, -40, -20, -10.
    // Pressing the button swaps the two edges as a whole, so the shadow moves to the top left.
    const std::array<int, 4> shadow{-S, -S / 2, -S / 4, -S / 8};
    topLeft = down ? shadow : light;
    bottomRight = down ? light : shadow;
    return;
  }
  // Pressing flips the signs instead of swapping the edges. With Light 30 and Shadow 15 a raised
  // edge runs 120, 90, 60, 30 at the top left and -60, -45, -30, -15 at the bottom right.
  const int sign = down ? -1 : 1;
  topLeft = {sign * 4 * L, sign * 3 * L, sign * 2 * L, sign * L};
  bottomRight = {-sign * 4 * S, -sign * 3 * S, -sign * 2 * S, -sign * S};
}

}  // namespace
}  // namespace detail

// --- The frame --------------------------------------------------------------------------------

TBevelSteps FrameBevelSteps(uint8_t buttonStyle, TColor faceRgb) {
  // Bright faces get smaller light steps and dark faces smaller shadow steps, since they have
  // little room left in that direction. A face of (240, 240, 240) gives {15, 30} in style 2 and
  // {20, 80} in style 3.
  const int brightness = ColorBrightness(faceRgb);
  if (buttonStyle == 3) return {brightness <= 170 ? 30 : 20, brightness > 79 ? 80 : 40};
  return {brightness <= 170 ? 30 : 15, brightness > 79 ? 30 : 15};
}

bool NBDrawHasFrame(const TNBDrawLook& look) { return look.ButtonStyle >= 1 && look.ButtonStyle <= 3; }

// A pressed button moves its face one pixel right and down. Styles 2 and 3 start one pixel further
// in than style 1, in both positions.
TPoint NBDrawFacePosition(const TNBDrawLook& look, int faceLeft, int faceTop) {
  if (look.ButtonStyle == 1) return look.Down ? TPoint{faceLeft + 1, faceTop + 1} : TPoint{faceLeft, faceTop};
  const int d = look.Down ? 2 : 1;
  return {faceLeft + d, faceTop + d};
}

void PaintNBDrawFrame(TCanvas& c, const TNBDrawLook& look, int width, int height) {
  // Without a frame style nothing is painted at all, not even the background.
  if (!NBDrawHasFrame(look) || width <= 0 || height <= 0) return;
  const TColor face = c.ColorToRGB(look.Color);
  const TColor bg = c.ColorToRGB(look.BackgroundColor);
  c.Pen.Width = 1;
  c.Pen.Style = TPenStyle::psSolid;
  c.Pen.Mode = TPenMode::pmCopy;
  using detail::Fill;
  if (look.ButtonStyle == 1) {
    const int W = width, H = height, SL = look.ShadowLength;
    c.Pen.Color = look.EdgeColor;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = face;
    if (!look.Down) {
      // The box leaves ShadowLength pixels free at the right and bottom. With a size of 100 x 40
      // and a length of 4 it ends at 96 x 36, the shadow starts 5 pixels in from the left and from
      // the top, and the two free corners get the background.
      c.Rectangle(0, 0, W - SL, H - SL);
      Fill(c, 0, H - SL, SL + 1, H, bg);
      Fill(c, W - SL, 0, W, SL + 1, bg);
      Fill(c, SL + 1, H - SL, W, H, look.ShadowColor);
      Fill(c, W - SL, SL + 1, W, H, look.ShadowColor);
    } else {
      // Pressed, the box moves one pixel into the shadow's place and no shadow is drawn. The four
      // strips around it are filled with the background, which wipes the raised picture.
      c.Rectangle(1, 1, W - SL + 1, H - SL + 1);
      Fill(c, 0, 0, W - SL + 1, 1, bg);
      Fill(c, 0, 0, 1, H - SL + 1, bg);
      Fill(c, 0, H - SL + 1, W, H, bg);
      Fill(c, W - SL + 1, 0, W, H, bg);
    }
    return;
  }
  // Styles 2 and 3: the rectangle (0, 0, width - 1, height - 1), its last column r and row b.
  const int r = width - 2, b = height - 2;
  Fill(c, 0, 0, width, height, bg);
  // Under 10 pixels in width or height the corners and bevel bands do not fit, so only the
  // background remains.
  if (r < 8 || b < 8) return;
  // The face is filled in rows that widen towards the middle: row 1 starts at x = 3, row 2 at x =
  // 2 and the rows from 3 on at x = 1. The corners outside them keep the background.
  Fill(c, 3, 1, r - 2, 2, face);
  Fill(c, 2, 2, r - 1, 3, face);
  Fill(c, 1, 3, r, b - 2, face);
  Fill(c, 2, b - 2, r - 1, b - 1, face);
  Fill(c, 3, b - 1, r - 2, b, face);
  using detail::HLine;
  using detail::VLine;
  HLine(c, 3, r - 3, 0, clBlack);
  HLine(c, 3, r - 3, b, clBlack);
  VLine(c, 0, 3, b - 3, clBlack);
  VLine(c, r, 3, b - 3, clBlack);
  for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {r - 2, 1}, {r - 1, 2}, {1, b - 2}, {2, b - 1}, {r - 1, b - 2}, {r - 2, b - 1}})
    c.SetPixel(x, y, clBlack);
  // Halfway between background and black, these pixels next to the outline soften the steps of the
  // curve.
  const TColor soft = MixColors(bg, clBlack);
  for (auto [x, y] : {std::pair{2, 0}, {0, 2}, {r - 2, 0}, {r, 2}, {0, b - 2}, {2, b}, {r, b - 2}, {r - 2, b}})
    c.SetPixel(x, y, soft);
  std::array<int, 4> topLeft, bottomRight;
  // The bevel comes last because it paints over the face fill; its first band lies one pixel
  // inside the outline.
  detail::BevelSequences(look.ButtonStyle, FrameBevelSteps(look.ButtonStyle, face), look.Down, topLeft, bottomRight);
  detail::BevelBands(c, 0, 0, r, b, face, topLeft, bottomRight, true);
}

// --- Markers ----------------------------------------------------------------------------------

namespace detail {
namespace {

// Turns a drawing of kNBMarkerSize rows, each at least that many characters long, into an image:
// '#' takes ink, 'o' takes second, and other characters stay transparent. The bottom-left
// character must not be ink, because that pixel names the transparent colour.
TPixelImage PixelArt(const char* const rows[kNBMarkerSize], TColor ink, TColor second) {
  const TColor key = clFuchsia;  // transparent: the colour of the bottom-left pixel
  TPixelImage img(kNBMarkerSize, kNBMarkerSize, key);
  for (int y = 0; y < kNBMarkerSize; ++y)
    for (int x = 0; x < kNBMarkerSize; ++x) {
      const char ch = rows[y][x];
      if (ch == '#') img.SetPixel(x, y, ink);
      if (ch == 'o') img.SetPixel(x, y, second);
    }
  img.Transparent = true;
  return img;
}

}  // namespace
}  // namespace detail

const TNBMarkerImages& BuiltInNBMarkers() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const TNBMarkerImages markers = [] {
    static const char* const group[] = {
        "...........", "##.########", "##.########", "...........", "##.########", "##.########",
        "...........", "##.########", "##.########", "...........", "...........",
    };
    static const char* const formula[] = {
        ".#########.", ".##.....##.", "..##.......", "...##......", "....##.....", ".....##....",
        "....##.....", "...##......", "..##.......", ".##.....##.", ".#########.",
    };
    // The '.' at columns 1 and 2 of rows 6 and 7 are not meant to stay transparent: the chip
    // colour fills them below.
    static const char* const bankRek[] = {
        "...........", "...........", "###########", "ooooooooooo", "ooooooooooo", "###########",
        "#..########", "#..########", "###########", "...........", "...........",
    };
    static const char* const info[] = {
        "...#####...", ".#########.", ".####o####.", "###########", "####oo#####", "#####o#####",
        "#####o#####", "#####o#####", ".###ooo###.", ".#########.", "...#####...",
    };
    TNBMarkerImages m;
    m[nmGroup] = detail::PixelArt(group, MakeRGB(0, 64, 160), clWhite);
    m[nmFormula] = detail::PixelArt(formula, MakeRGB(128, 0, 128), clWhite);
    m[nmBankRek] = detail::PixelArt(bankRek, MakeRGB(200, 110, 0), MakeRGB(60, 40, 0));
    m[nmInfo] = detail::PixelArt(info, MakeRGB(0, 102, 204), clWhite);
    // The chip of the bank card.
    m[nmBankRek].SetPixel(1, 6, MakeRGB(250, 210, 60));
    m[nmBankRek].SetPixel(2, 6, MakeRGB(250, 210, 60));
    m[nmBankRek].SetPixel(1, 7, MakeRGB(250, 210, 60));
    m[nmBankRek].SetPixel(2, 7, MakeRGB(250, 210, 60));
    return m;
  }();
  return markers;
}

// The strip holds four markers side by side, marker i starting at column i * kNBMarkerSize. Where
// the strip is too narrow or too low the pixels stay black, so a short strip still gives four
// images of full size.
TNBMarkerImages CutNBMarkers(const TPixelImage& strip) {
  TNBMarkerImages out;
  for (int i = 0; i < 4; ++i) {
    TPixelImage m(kNBMarkerSize, kNBMarkerSize, clBlack);
    for (int y = 0; y < kNBMarkerSize; ++y)
      for (int x = 0; x < kNBMarkerSize; ++x) {
        const int sx = i * kNBMarkerSize + x;
        if (sx < strip.Width && y < strip.Height) m.SetPixel(x, y, strip.Pixel(sx, y));
      }
    out[i] = m;
  }
  return out;
}

// --- The amount button: data ------------------------------------------------------------------

void TNBGroupButData::SetCurencyCode(uint8_t code) {
  CurencyCode = code;
  // Only the sign and the factor change here. Texts already in BronBedragen keep the currency they
  // were formatted in, while DrawNBGroupButLine formats a non-zero Amount anew with the current
  // factor.
  if (code == 0) {
    Line2 = OldValutaSymbol;
    CurrencyFactor = GuldenRate;
  } else {
    Line2 = EuroSymbol;
    CurrencyFactor = 1.0;
  }
}

// The upper limit is 50; small and negative values pass unchanged.
void TNBGroupButData::SetLineSpacing(int spacing) { LineSpacing = spacing > 49 ? 50 : spacing; }

std::string TNBGroupButData::FormatNumber(double value) const {
  // With Digits 2 the mask is "#,##0.00"; with 0 or less it has no decimal part.
  std::string mask = "#,##0";
  if (Digits > 0) mask += "." + std::string(Digits, '0');
  return FormatFloat(mask, value, FormatSettings);
}

// Amounts are kept in euro and converted only for display: with a factor of 2 an amount of 10
// shows as 20.
std::string TNBGroupButData::FormatAmount(double euro) const { return FormatNumber(euro * CurrencyFactor); }

// BronNamen decides how many lines there are. The other arrays are cut or padded with empty
// entries to its length, so one index fits all five even if only names were filled in.
void TNBGroupButData::SyncLineArrays() {
  const std::size_t n = BronNamen.size();
  BronBedragen.resize(n);
  BronHints.resize(n);
  SubBronHints.resize(n);
  Lines.resize(n);
}

void TNBGroupButData::AddBronLine(const std::string& name, bool bankMarker, double amount, bool infoMarker,
                                  const std::string& bronHint, const std::string& subBronHint) {
  // Aligning first matters: if an array were shorter than BronNamen, the values pushed below would
  // land at an earlier line's index.
  SyncLineArrays();
  BronNamen.push_back(name);
  BronBedragen.push_back(FormatAmount(amount));
  BronHints.push_back(bronHint);
  SubBronHints.push_back(subBronHint);
  TNBLineState s;
  s.Amount = amount;
  s.BankMarker = bankMarker;
  s.InfoMarker = infoMarker;
  Lines.push_back(s);
}

// Changes either one line, found by findName, or the button itself, in which case findName is
// ignored. An unknown line name changes nothing and is not reported. For a line remarkText goes to
// BronHints and hintText to SubBronHints; for the button they go to InfoHint and `*hint`.
void TNBGroupButData::SetButtonValues(const std::string& findName, const std::string& newName, double amount,
                                      bool isLine, bool bankMarker, bool infoMarker, const std::string& remarkText,
                                      const std::string& hintText, std::string* hint) {
  if (isLine) {
    SyncLineArrays();
    const std::string wanted = AnsiUpperCase(findName);
    // Searching from the end means that of several lines with the same name, compared without
    // regard to case, only the last one changes.
    for (int i = LineCount() - 1; i >= 0; --i) {
      if (AnsiUpperCase(BronNamen[i]) != wanted) continue;
      BronNamen[i] = newName;
      BronBedragen[i] = FormatAmount(amount);
      BronHints[i] = remarkText;
      SubBronHints[i] = hintText;
      Lines[i].Amount = amount;
      Lines[i].BankMarker = bankMarker;
      Lines[i].InfoMarker = infoMarker;
      return;
    }
    return;
  }
  Bedrag = amount;
  Line1 = newName;
  BankRekMarker = bankMarker;
  InfoMarker = infoMarker;
  if (hint) *hint = hintText;
  InfoHint = remarkText;
}

void TNBGroupButData::ClearBronLines() {
  BronNamen.clear();
  BronBedragen.clear();
  BronHints.clear();
  SubBronHints.clear();
  Lines.clear();
}

void TNBGroupButData::ClearMarks() {
  for (TNBLineState& s : Lines) s.Mark = false;
}

// --- Measuring --------------------------------------------------------------------------------

TNBGroupButMetrics MeasureNBGroupBut(TCanvas& measure, const TNBDrawLook& look, const TNBGroupButData& d,
                                     const TPixelImage& picture, bool expanded) {
  TNBGroupButMetrics m;
  // The canvas is only borrowed for measuring, so its font is put back before returning.
  const TFont keep = measure.Font;
  measure.Font = d.Line1Font;
  m.NameWidth = measure.TextWidth(d.Line1);
  // "fg" has an ascender and a descender, so the height does not depend on the letters of the
  // actual text.
  m.NameHeight = measure.TextHeight("fg");
  // Room for markers beside the name: 12 pixels for the shared marker place, 12 for the info
  // marker and 10 once as a gap, so 34 with both.
  if (d.AnyButtonMarker()) m.NameWidth += 12;
  if (d.InfoMarker) m.NameWidth += 12;
  if (d.AnyButtonMarker() || d.InfoMarker) m.NameWidth += 10;
  measure.Font = d.Line2Font;
  m.BedragHeight = measure.TextHeight("fg");
  // The width is taken from MaxBedrag and not from the present amount. FormatNumber applies no
  // currency factor, so MaxBedrag counts as an amount already in the shown currency.
  m.BedragWidth = measure.TextWidth(d.Line2 + "_") + measure.TextWidth(d.FormatNumber(d.MaxBedrag));
  if (d.FixedBedragWidth) m.BedragWidth += 5;

  m.PicWidth = picture.Empty() ? 0 : picture.Width;
  m.PicHeight = picture.Empty() ? 0 : picture.Height;

  if (look.ButtonStyle == 1) {
    m.FaceTop = look.ShadowLength / 2 + 1;
    m.FaceLeft = look.ShadowLength / 2 + 2;
  } else {
    m.FaceTop = 5;
    m.FaceLeft = 5;
  }
  switch (look.SubButtonStyle) {
    case 1: m.LineMarginV = 2; m.LineMarginH = 2; break;
    case 2: m.LineMarginV = 5; m.LineMarginH = 4; break;
    case 3: m.LineMarginV = 6; m.LineMarginH = 5; break;
    case 4: m.LineMarginV = 2; m.LineMarginH = 2; break;
    default: break;
  }

  measure.Font = d.BronLinesFont;
  const int lineTextHeight = measure.TextHeight("fg");
  int widest = 0;
  for (int i = 0; i < d.LineCount(); ++i) {
    int w = measure.TextWidth(d.BronNamen[i]);
    // The data is const here and cannot be aligned first, so Lines may still be shorter than
    // BronNamen; lines beyond it count without markers.
    if (i < static_cast<int>(d.Lines.size())) {
      if (d.Lines[i].BankMarker) w += 12;
      if (d.Lines[i].InfoMarker) w += 12;
    }
    widest = std::max(widest, w);
  }
  m.NamesColumn = widest + 10;
  // The taller of name and amount sets the row height, with the margin above and below. Every line
  // gets the same height, on which NBLineTop and NBLineAt rely.
  m.LineHeight = std::max(lineTextHeight, m.BedragHeight) + 2 * m.LineMarginV;
  m.LinesTop = std::max(m.PicHeight, m.NameHeight + m.BedragHeight + d.LineSpacing) + 4;
  // Collapsed or without lines, LinesHeight and LinesWidth keep their initial values, while
  // LinesTop and LineHeight are set in either case.
  if (expanded && d.LineCount() > 0) {
    m.LinesHeight = d.LineCount() * (m.LineHeight + m.LineGap) + 2;
    m.LinesWidth = widest + m.BedragWidth + 2 * m.LineMarginH + 10;
  }
  measure.Font = keep;
  return m;
}

TNBButtonSize SizeNBGroupBut(const TNBGroupButData& d, const TNBGroupButMetrics& m, const TPixelImage& picture,
                             int currentWidth) {
  TNBButtonSize s;
  // With heights of 16 and 16, a spacing of 2, no picture, FaceTop 5 and no lines this gives 34 +
  // 10 + 5 = 49, and the face becomes 49 - 10 - 3 = 36 high.
  s.Height = std::max(m.NameHeight + m.BedragHeight + d.LineSpacing, m.PicHeight + 2) + 2 * m.FaceTop + m.LinesHeight + 5;
  s.FaceHeight = s.Height - 2 * m.FaceTop - 3;
  if (d.AutoSize) {
    int w = std::max(m.BedragWidth, m.NameWidth);
    if (!picture.Empty()) w += m.PicWidth + d.Line1LeftMargin;
    w += 2 * m.LineMarginH + 6;
    // The line list can be wider than the header, so the wider of the two decides before the frame
    // margins are added.
    w = std::max(w, m.LinesWidth) + 2 * m.FaceLeft;
    s.Width = std::max(w, d.MinimumWidth) + 2;
  } else {
    // Without AutoSize the width is the caller's: texts do not widen it, and only MinimumWidth can
    // raise it.
    s.Width = std::max(currentWidth, d.MinimumWidth);
  }
  s.FaceWidth = s.Width - 2 * m.FaceLeft - 3;
  return s;
}

// --- The face ---------------------------------------------------------------------------------

TColor NBAmountColor(const TNBGroupButData& d, double amount, double fontColorBelow) {
  // The size is tested before the sign, so a rounding remainder such as -0.004 keeps the ordinary
  // font colour instead of showing as negative.
  if (std::fabs(amount) < fontColorBelow) return d.Line2Font.Color;
  return amount > 0 ? d.PositiveSaldoColor : d.NegativeSaldoColor;
}

int NBLineTop(const TNBGroupButMetrics& m, int index) { return m.LinesTop + index * (m.LineHeight + m.LineGap); }

namespace detail {
namespace {

int NameX(const TNBFaceContext& f) {
  return f.M.PicWidth > 0 ? f.M.PicWidth + f.Data.Line1LeftMargin : f.M.LineMarginH + 3;
}

// The glow behind the texts of a hovered or marked line of sub-button style 4: every pixel of
// the text, and every background pixel with three or more text pixels around it, takes a light
// colour; fewer text neighbours give a softer mix. Then the texts are drawn again over it.
void Glow(TCanvas& c, const TRect& area, TColor background) {
  // The glow is found by reading pixels back, so a canvas that cannot do that goes without it. The
  // area is widened by one pixel on each side for the rim around the letters.
  if (!c.CanReadPixels() || area.Width() <= 0 || area.Height() <= 0) return;
  const int l = area.Left - 1, t = area.Top - 1, w = area.Width() + 2, h = area.Height() + 2;
  // The text map is completed before any pixel is painted; otherwise fresh glow pixels would count
  // as text for their neighbours.
  std::vector<uint8_t> text(static_cast<std::size_t>(w) * h, 0);
  const TColor bg = c.ColorToRGB(background);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TColor p = c.Pixel(l + x, t + y);
      text[static_cast<std::size_t>(y) * w + x] = (p != clNone && p != bg) ? 1 : 0;
    }
  const TColor glow = ShiftBrightness(bg, 80);
  const TColor soft = MixColors(glow, bg);
  const TColor softer = MixColors(soft, bg);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int around = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx || dy) && x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h)
            around += text[static_cast<std::size_t>(y + dy) * w + x + dx];
        }
      const bool isText = text[static_cast<std::size_t>(y) * w + x];
      if (isText || around >= 3)
        c.SetPixel(l + x, t + y, glow);
      else if (around == 2)
        c.SetPixel(l + x, t + y, soft);
      else if (around == 1)
        c.SetPixel(l + x, t + y, softer);
    }
}

// A text with its place and font, kept in a list because the flat style has to draw the same texts
// a second time over the glow.
struct TLineText {
  int X, Y;
  std::string Text;
  TFont Font;
};

}  // namespace
}  // namespace detail

// Redraws one line in place. The order matters: background, markers and amount field first, then
// the texts over them, then the glow. `state` chooses the look of the background, while the
// one-pixel shift of the texts follows the line's own Mark. An index out of range draws nothing.
void DrawNBGroupButLine(TCanvas& c, const TNBFaceContext& f, int i, int y, TNBLineDrawState state) {
  TNBGroupButData& d = f.Data;
  const TNBGroupButMetrics& m = f.M;
  if (i < 0 || i >= d.LineCount()) return;
  d.SyncLineArrays();
  TNBLineState& line = d.Lines[i];
  const int w = c.Width();
  const int p = m.LineMarginH;
  const int sub = f.Look.SubButtonStyle;
  const TColor face = c.ColorToRGB(f.Look.Color);
  const int l = 1, r = w - 1, t = y, b = y + m.LineHeight;  // the line's box, right and bottom outside

  // 1. Background.
  detail::Fill(c, l, t, r, b, face);
  if (state != lsNormal) {
    if (sub == 1) {
      const bool hi = f.Look.UseHighColors;
      detail::Fill(c, l, t, r, b, hi ? ShiftBrightness(face, 15) : face);
      const TColor dark = hi ? ShiftBrightness(face, -70) : c.ColorToRGB(clBtnShadow);
      const TColor light = hi ? ShiftBrightness(face, 100) : clWhite;
      detail::HLine(c, l, r - 1, t, dark);
      detail::VLine(c, l, t, b - 1, dark);
      detail::HLine(c, l, r - 1, b - 1, light);
      detail::VLine(c, r - 1, t, b - 1, light);
    } else if (sub == 2 || sub == 3) {
      const int br = ColorBrightness(face);
      // Only a marked line looks pressed; another state than normal shows the same bevel raised.
      const bool pressed = state == lsMarked;
      std::array<int, 4> topLeft, bottomRight;
      if (sub == 2) {
        const TBevelSteps st{br > 170 ? 10 : 20, br > 79 ? 20 : 10};
        detail::BevelSequences(2, st, pressed, topLeft, bottomRight);
      } else {
        const TBevelSteps st{br > 170 ? 20 : 30, br > 79 ? 80 : 40};
        detail::BevelSequences(3, st, pressed, topLeft, bottomRight);
      }
      // BevelBands starts one pixel inside the box it is given, so passing l - 1 and t - 1 puts
      // the first band exactly on the line's edge.
      detail::BevelBands(c, l - 1, t - 1, r, b, face, topLeft, bottomRight, false);
    }
  }

  // 2. A marked line's texts move one pixel, except in the flat style.
  const int s = line.Mark && sub != 4 ? 1 : 0;
  std::vector<detail::TLineText> texts;

  // 3. The name and its markers.
  c.Font = d.BronLinesFont;
  const TSize nameSize = c.TextExtent(d.BronNamen[i]);
  const int nameY = t + (m.LineHeight - nameSize.Height) / 2 + s + 1;
  const int nameX = p + s + 3;
  texts.push_back({nameX, nameY, d.BronNamen[i], d.BronLinesFont});
  int markerX = nameSize.Width + p + s + 5;
  if (line.BankMarker) {
    c.Draw(markerX, nameY + 2, f.Markers[nmBankRek]);
    markerX += 12;
  }
  if (line.InfoMarker) {
    c.Draw(markerX, nameY + 2, f.Markers[nmInfo]);
    // Kept for NBOverLineInfoMarker, including the shift of a marked line; -1 says that there is
    // no marker to hit.
    line.InfoX = markerX;
  } else {
    line.InfoX = -1;
  }

  // 4. The amount field.
  int fr = w + s - p - 2;
  int fl = m.NamesColumn + p + s;
  // A fixed width is measured back from the right edge; otherwise the field starts after the
  // widest name. Either way the next step keeps it at least 50 pixels wide, even if it then covers
  // part of a name.
  if (d.FixedBedragWidth) fl = fr - m.BedragWidth;
  if (fr - fl < 50) fl = fr - 50;
  const int ty = t + (m.LineHeight - m.BedragHeight) / 2 + s;
  TColor fieldColor = face;
  if (d.Line2Sunken) {
    DrawBevelBox(c, d.SunkenColor, fl, ty, fr, ty + m.BedragHeight);
    fieldColor = c.ColorToRGB(d.SunkenColor);
  }
  std::string amountText;
  TColor amountColor;
  const std::string& given = d.BronBedragen[i];
  // A non-zero Amount wins over the stored text. Zero texts such as "0,00" are not shown as given
  // but formatted again, so they follow the current digits and separators.
  if (line.Amount != 0) {
    amountText = d.FormatAmount(line.Amount);
    amountColor = NBAmountColor(d, line.Amount, 0.01);
  } else if (given != "0.00" && given != "0,00" && !given.empty()) {
    amountText = given;  // a line given only as text
    // Without a number the first character is all there is to judge the sign by.
    amountColor = given[0] == '-' ? d.NegativeSaldoColor : d.PositiveSaldoColor;
  } else {
    amountText = d.FormatAmount(0);
    amountColor = d.Line2Font.Color;
  }
  c.Font = d.Line2Font;
  const int amountWidth = c.TextWidth(amountText);
  const int line2Width = c.TextWidth(d.Line2);
  // On a sunken field the sign stands at its left edge; otherwise it stands just before the
  // amount.
  const int line2X = d.Line2Sunken ? fl + 3 : fr - amountWidth - line2Width - 12;
  // The currency sign and the amount show on the field whatever its colour.
  TFont signFont = d.Line2Font;
  signFont.Color = ReadableOn(c.ColorToRGB(signFont.Color), d.Line2Sunken ? fieldColor : c.ColorToRGB(face));
  texts.push_back({line2X, ty, d.Line2, signFont});
  TFont amountFont = d.Line2Font;
  amountFont.Color = ReadableOn(c.ColorToRGB(amountColor), d.Line2Sunken ? fieldColor : c.ColorToRGB(face));
  texts.push_back({fr - 3 - amountWidth, ty, amountText, amountFont});

  c.Brush.Style = TBrushStyle::bsClear;
  for (const auto& tx : texts) {
    c.Font = tx.Font;
    c.TextOut(tx.X, tx.Y, tx.Text);
  }
  // 5. The glow of the flat style.
  if (sub == 4 && state != lsNormal) {
    for (const auto& tx : texts) {
      c.Font = tx.Font;
      const TSize ext = c.TextExtent(tx.Text);
      // Glow tells text from ground by comparing with the background colour, so a text on the
      // sunken field needs the field's colour instead of the face's.
      const bool inField = d.Line2Sunken && tx.X >= fl;
      detail::Glow(c, {tx.X, tx.Y, tx.X + ext.Width, tx.Y + ext.Height}, inField ? fieldColor : face);
    }
    for (const auto& tx : texts) {
      c.Font = tx.Font;
      c.TextOut(tx.X, tx.Y, tx.Text);
    }
  }
}

void DrawNBGroupButLines(TCanvas& c, const TNBFaceContext& f) {
  f.Data.SyncLineArrays();
  // Clears down to the bottom of the canvas, so nothing remains below the last line when lines
  // have been removed.
  detail::Fill(c, 1, f.M.LinesTop, c.Width(), c.Height(), c.ColorToRGB(f.Look.Color));
  for (int i = 0; i < f.Data.LineCount(); ++i)
    DrawNBGroupButLine(c, f, i, NBLineTop(f.M, i), f.Data.Lines[i].Mark ? lsMarked : lsNormal);
}

// Paints the whole face from scratch, with the markers last so that they lie on top. An exception
// from the drawing ends in a message to the user and does not reach the caller, which may leave
// the face half painted.
void DrawNBGroupButFace(TCanvas& c, const TNBFaceContext& f) {
  TNBGroupButData& d = f.Data;
  const TNBGroupButMetrics& m = f.M;
  try {
    const int w = c.Width();
    const int p = m.LineMarginH;
    c.Pen.Width = 1;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Mode = TPenMode::pmCopy;
    detail::Fill(c, 0, 0, w, c.Height(), c.ColorToRGB(f.Look.Color));

    const int nameX = detail::NameX(f);
    c.Brush.Style = TBrushStyle::bsClear;
    c.Font = d.Line1Font;
    c.TextOut(nameX, 0, d.Line1);

    const int top = d.LineSpacing + m.NameHeight;
    const int right = w - p - 3;
    // The sunken panel starts under the name, or, with a fixed width, that width back from the
    // right edge.
    const int left = d.FixedBedragWidth ? right - m.BedragWidth : nameX;
    if (d.Line2Sunken) DrawBevelBox(c, d.SunkenColor, left, top, right, top + m.BedragHeight);

    const std::string amount = d.FormatAmount(d.Bedrag);
    // The currency sign and the amount show on the panel (or the face) whatever its colour.
    const TColor ground = c.ColorToRGB(d.Line2Sunken ? d.SunkenColor : f.Look.Color);
    c.Font = d.Line2Font;
    c.Font.Color = ReadableOn(c.ColorToRGB(d.Line2Font.Color), ground);
    const int amountWidth = c.TextWidth(amount);
    const int line2Width = c.TextWidth(d.Line2);
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(d.Line2Sunken ? left + 3 : w - p - amountWidth - line2Width - 12, top, d.Line2);
    c.Font.Color = ReadableOn(c.ColorToRGB(NBAmountColor(d, d.Bedrag, 0.0099)), ground);
    c.TextOut(w - p - amountWidth - 5, top, amount);
    c.Font = d.Line2Font;

    if (!f.Picture.Empty()) c.Draw(1, 1, f.Picture);
    if (f.Expanded) DrawNBGroupButLines(c, f);

    const int mx = w - p - 14;
    // The three markers share one place, so if several are set the later one is drawn over the
    // earlier. The info marker moves 12 pixels left when that place is taken.
    if (d.GroupMarker) c.Draw(mx, 2, f.Markers[nmGroup]);
    if (d.FormulaMarker) c.Draw(mx, 2, f.Markers[nmFormula]);
    if (d.BankRekMarker) c.Draw(mx, 2, f.Markers[nmBankRek]);
    if (d.InfoMarker) c.Draw(d.AnyButtonMarker() ? mx - 12 : mx, 2, f.Markers[nmInfo]);
  } catch (const std::exception&) {
    ShowInformation("Fout tijdens het tekenen van de button " + d.Line1 + "!");
  }
}

// --- Hit tests --------------------------------------------------------------------------------

int NBLineAt(const TNBGroupButMetrics& m, int lineCount, bool expanded, int faceY) {
  if (!expanded || faceY < m.LinesTop || m.LineHeight + m.LineGap <= 0) return -1;
  const int n = (faceY - m.LinesTop) / (m.LineHeight + m.LineGap);
  return n < lineCount ? n : -1;
}

bool NBOverInfoMarker(const TNBGroupButData& d, const TNBGroupButMetrics& m, int faceWidth, int faceX, int faceY) {
  if (!d.InfoMarker) return false;
  // Must match the marker position in DrawNBGroupButFace, where 26 is 14 plus the shift of 12.
  // With a face width of 200 and a margin of 4 the marker covers x 182 to 193, or 170 to 181
  // beside another marker.
  const int edge = faceWidth - m.LineMarginH - (d.AnyButtonMarker() ? 26 : 14);
  return faceY >= 2 && faceY <= 13 && faceX >= edge && faceX <= edge + 11;
}

bool NBOverLineInfoMarker(const TNBGroupButData& d, int index, int faceX) {
  if (index < 0 || index >= static_cast<int>(d.Lines.size())) return false;
  // The position comes from the last drawing of the line, so it means nothing before that. Only x
  // is tested; the line itself has to be found by its height first, as NBLineAt does.
  const int x = d.Lines[index].InfoX;
  return x >= 0 && faceX >= x && faceX <= x + 12;
}

}  // namespace kv
