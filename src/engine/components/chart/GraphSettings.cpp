/*
 * Moves the chart's settings blocks between their byte images and their structures, resets them,
 * checks raw bytes and converts the old layout. For the large settings block one table of offsets
 * serves both directions. Reading keeps a copy of the source bytes in Image, and writing lays the
 * fields over that copy, so bytes without a field survive a round trip. The checks work on raw
 * bytes and the read functions do not call them, so a caller with file contents has to check
 * before reading. The conversion follows that order itself: it builds current-format images,
 * checks them and only then reads them into the structures.
 */
#include "engine/components/chart/GraphSettings.h"

#include <cstring>

#include "engine/platform/KVBinary.h"

namespace kv {
namespace {

// Series are numbered from 1, so series 1 lies at the base itself: SerieOffset(502, 6, 3) is 502 +
// 12 = 514. Series 0 would land one entry before the table.
std::size_t SerieOffset(std::size_t base, std::size_t width, int serie) {
  return base + width * static_cast<std::size_t>(serie - 1);
}

// Decodes the fields of a block image.
struct TReadFields {
  // Borrowed, and carries no length: the caller provides a full block. The method names and
  // argument order must match those of TWriteFields, since SettingsFields calls either one.
  const uint8_t* p;
  void U8(std::size_t o, uint8_t& v) const { v = p[o]; }
  void I32(std::size_t o, int32_t& v) const { v = GetInt32(p + o); }
  void F64(std::size_t o, double& v) const { v = GetDouble(p + o); }
  void F32(std::size_t o, float& v) const { v = GetSingle(p + o); }
  void Str(std::size_t o, int n, std::string& v) const { v = GetShortString(p + o, n); }
  void Font(std::size_t o, FontRecord& v) const { v = ReadFontRecord(p + o); }
  void Line(std::size_t o, TSerieLine& v) const {
    v.Color = GetInt32(p + o);
    v.Style = p[o + 4];
    // Colour takes bytes 0..3, style byte 4 and width byte 5, the 6 bytes that the series tables
    // and the checks step by.
    v.Width = p[o + 5];
  }
};

// Lays the fields over a block image.
struct TWriteFields {
  // Each method overwrites only the bytes of its own field, so what the caller put into the block
  // beforehand remains in the gaps.
  uint8_t* p;
  void U8(std::size_t o, uint8_t v) const { p[o] = v; }
  void I32(std::size_t o, int32_t v) const { PutInt32(p + o, v); }
  void F64(std::size_t o, double v) const { PutDouble(p + o, v); }
  void F32(std::size_t o, float v) const { PutSingle(p + o, v); }
  void Str(std::size_t o, int n, const std::string& v) const { PutShortString(p + o, n, v); }
  void Font(std::size_t o, const FontRecord& v) const { WriteFontRecord(p + o, v); }
  void Line(std::size_t o, const TSerieLine& v) const {
    PutInt32(p + o, v.Color);
    p[o + 4] = v.Style;
    p[o + 5] = v.Width;
  }
};

// The one list of field offsets for reading and writing; a field added here is handled in both
// directions. V decides the direction, and S is deduced as const when writing. Offsets that are
// not listed, such as 3, 7 and 40..71, are carried by Image alone. Moving an offset changes the
// file format, and the raw offsets in the checks and in ConvertOldGraphSettings have to follow.
template <class V, class S>
void SettingsFields(const V& v, S& r) {
  v.U8(0, r.ZeroInRangeX);
  v.U8(1, r.ZeroInRangeY);
  v.U8(2, r.ZeroInRangeY2);
  v.U8(4, r.MinorTicksX);
  v.U8(5, r.MinorTicksY);
  v.U8(6, r.MinorTicksY2);
  v.F64(8, r.UserMinX);
  v.F64(16, r.UserMaxX);
  v.F64(24, r.UserStepX);
  v.F64(32, r.UserMinorStepX);
  v.F64(72, r.UserMinY);
  v.F64(80, r.UserMaxY);
  v.F64(88, r.UserStepY);
  v.F64(96, r.UserMinorStepY);
  v.F64(104, r.UserMinY2);
  v.F64(112, r.UserMaxY2);
  v.F64(120, r.UserStepY2);
  v.F64(128, r.UserMinorStepY2);
  v.U8(136, r.XAsDateTime);
  v.U8(137, r.DateUnit);
  // A text takes its length byte plus 32 characters, 33 bytes in all: 138 + 33 = 171 for the next
  // one, and 171 + 33 = 204 for the field after it.
  v.Str(138, kChartFormatLength, r.DateFormat);
  v.Str(171, kChartFormatLength, r.TimeFormat);
  v.U8(204, r.UseDateFormat);
  v.U8(205, r.UseTimeFormat);
  v.I32(206, r.FixedExponentX);
  v.I32(210, r.FixedExponentY);
  v.I32(214, r.FixedExponentY2);
  v.U8(222, r.UseFixedExponentX);
  v.U8(223, r.UseFixedExponentY);
  v.U8(224, r.UseFixedExponentY2);
  v.I32(226, r.LegendLeftPct);
  v.I32(230, r.LegendTopPct);
  v.U8(234, r.LegendColumns);
  v.U8(235, r.LegendLocation);
  v.U8(236, r.AutoScaleX);
  v.U8(237, r.AutoScaleY);
  v.U8(238, r.AutoScaleY2);
  // Fonts are 42 bytes apart: 240 + 42 = 282, and the sixth ends at 450 + 42 = 492, where
  // GraphType begins.
  v.Font(240, r.TitleFont);
  v.Font(282, r.SubTitleFont);
  v.Font(324, r.ValueLabelFont);
  v.Font(366, r.AxisTitleFont);
  v.Font(408, r.AxisLabelFont);
  v.Font(450, r.LegendFont);
  v.U8(492, r.GraphType);
  v.U8(493, r.GraphSubType);
  v.F32(494, r.BarWidth);
  v.F32(498, r.BarOverlap);
  for (int s = 1; s <= kMaxSeries; ++s) {
    const auto i = static_cast<std::size_t>(s);
    // Each table holds 100 entries, so this one fills 502..1101 and the marker types start at
    // 1102.
    v.Line(SerieOffset(502, 6, s), r.SerieLine[i]);
    v.U8(SerieOffset(1102, 1, s), r.MarkerType[i]);
    v.I32(SerieOffset(1202, 4, s), r.MarkerColor[i]);
    v.I32(SerieOffset(1602, 4, s), r.MarkerEdgeColor[i]);
    v.U8(SerieOffset(2002, 1, s), r.MarkerSize[i]);
    v.U8(SerieOffset(2102, 1, s), r.LabelShowX[i]);
    v.U8(SerieOffset(2202, 1, s), r.LabelMode[i]);
    v.U8(SerieOffset(2302, 1, s), r.LabelPosition[i]);
    v.U8(SerieOffset(2402, 1, s), r.LabelDecimals[i]);
    v.Line(SerieOffset(2510, 6, s), r.BarOutline[i]);
    v.U8(SerieOffset(3110, 1, s), r.FillStyle[i]);
    v.I32(SerieOffset(3210, 4, s), r.FillColor[i]);
    v.U8(SerieOffset(3610, 1, s), r.RightAxis[i]);
    v.U8(SerieOffset(3710, 1, s), r.SerieVisible[i]);
    v.U8(SerieOffset(3856, 1, s), r.PieMarkSlice[i]);
  }
  // Lies between two series tables: the label decimals end at 2501 and the bar outlines start at
  // 2510. The order of the calls is free, because each names its own offset.
  v.F64(2502, r.MinMarkerDistanceX);
  v.U8(3810, r.HorGridLines);
  v.U8(3811, r.VertGridLines);
  v.Line(3813, r.HorGridPen);
  v.Line(3819, r.VertGridPen);
  v.U8(3831, r.FullFrame);
  v.U8(3832, r.BorderWidth);
  v.I32(3833, r.BorderColor);
  v.U8(3837, r.LogX);
  v.U8(3838, r.LogY);
  v.U8(3839, r.LogY2);
  v.I32(3841, r.BackGroundColor);
  v.U8(3845, r.VerticalYTitles);
  v.U8(3846, r.VerticalXLabels);
  v.U8(3848, r.PieShowPercent);
  v.U8(3849, r.PieShowTotal);
  v.U8(3850, r.PieShowLabel);
  v.U8(3851, r.PieShowValue);
  v.U8(3852, r.PieShowXTitle);
  v.U8(3853, r.PieShowYTitle);
  v.U8(3854, r.PieDecimals);
  v.U8(3855, r.PieTotalDecimals);
  v.U8(3956, r.SortOnX);
  v.U8(3957, r.SortPieValues);
  v.U8(3958, r.StackedTo100);
  v.U8(3959, r.ShowFitDetails);
}

// Must stay equal to the font offsets in SettingsFields; GraphSettingsBytesValid tests the name
// length in the first byte of each font.
constexpr std::size_t kFontOffsets[] = {240, 282, 324, 366, 408, 450};

}  // namespace

void ReadRecord(const uint8_t* src, TGraphSettings& r) {
  // The whole block is kept first, so that a later WriteRecord can give back the bytes no field
  // covers.
  std::memcpy(r.Image.data(), src, TGraphSettings::kSize);
  SettingsFields(TReadFields{src}, r);
}

void WriteRecord(const TGraphSettings& r, uint8_t* dst) {
  // The image goes down before the fields; the other way round, the old bytes would wipe out every
  // changed field.
  std::memcpy(dst, r.Image.data(), TGraphSettings::kSize);
  SettingsFields(TWriteFields{dst}, r);
}

// The 17 rows of 100 bytes fill the 1700 bytes without gaps, so this block needs no separate
// image, and reserved rows are copied like the others.
void ReadRecord(const uint8_t* src, TGraphFitSettings& r) {
  for (std::size_t row = 0; row < TGraphFitSettings::kRows; ++row)
    std::memcpy(r.Rows[row].data(), src + row * kMaxSeries, kMaxSeries);
}

void WriteRecord(const TGraphFitSettings& r, uint8_t* dst) {
  for (std::size_t row = 0; row < TGraphFitSettings::kRows; ++row)
    std::memcpy(dst + row * kMaxSeries, r.Rows[row].data(), kMaxSeries);
}

// Only bytes 0..8 have fields; the other 251 live in Image.
void ReadRecord(const uint8_t* src, TGraphBackground& r) {
  std::memcpy(r.Image.data(), src, TGraphBackground::kSize);
  r.Color1 = GetInt32(src);
  r.Color2 = GetInt32(src + 4);
  r.GradientKind = src[8];
}

void WriteRecord(const TGraphBackground& r, uint8_t* dst) {
  std::memcpy(dst, r.Image.data(), TGraphBackground::kSize);
  PutInt32(dst, r.Color1);
  PutInt32(dst + 4, r.Color2);
  dst[8] = r.GradientKind;
}

// Five titles of 61 bytes, a length byte and 60 characters, make up the 305 bytes. Image matters
// here for the bytes behind the end of a shorter title.
void ReadRecord(const uint8_t* src, TGraphTitles& r) {
  std::memcpy(r.Image.data(), src, TGraphTitles::kSize);
  r.Header1 = GetShortString(src, kChartTitleLength);
  r.Header2 = GetShortString(src + 61, kChartTitleLength);
  r.YTitle = GetShortString(src + 122, kChartTitleLength);
  r.Y2Title = GetShortString(src + 183, kChartTitleLength);
  r.XTitle = GetShortString(src + 244, kChartTitleLength);
}

void WriteRecord(const TGraphTitles& r, uint8_t* dst) {
  std::memcpy(dst, r.Image.data(), TGraphTitles::kSize);
  PutShortString(dst, kChartTitleLength, r.Header1);
  PutShortString(dst + 61, kChartTitleLength, r.Header2);
  PutShortString(dst + 122, kChartTitleLength, r.YTitle);
  PutShortString(dst + 183, kChartTitleLength, r.Y2Title);
  PutShortString(dst + 244, kChartTitleLength, r.XTitle);
}

// Works on the fields only and leaves both Image arrays alone, so reserved bytes survive a reset.
// The gradient kind stays too, but with two equal colours.
void ResetGraphSettings(TGraphSettings& s, TGraphBackground& background) {
  s.ZeroInRangeX = s.ZeroInRangeY = s.ZeroInRangeY2 = 0;
  s.MinorTicksX = s.MinorTicksY = s.MinorTicksY2 = 1;
  s.XAsDateTime = 0;
  s.DateFormat = "dd-mmm-yy";
  s.TimeFormat = "hh:nn:ss";
  s.UseDateFormat = s.UseTimeFormat = 0;
  s.FixedExponentX = s.FixedExponentY = s.FixedExponentY2 = 0;
  s.UseFixedExponentX = s.UseFixedExponentY = s.UseFixedExponentY2 = 0;
  s.LegendLeftPct = 70;
  s.LegendTopPct = 5;
  s.LegendColumns = 1;
  s.LegendLocation = static_cast<uint8_t>(TGLegendLoc::LGBottom);
  s.AutoScaleX = s.AutoScaleY = s.AutoScaleY2 = 1;
  s.TitleFont = FontRecord{"Arial", 14, 0x800000, 0};
  const FontRecord plain{"Arial", 9, clBlack, 0};
  s.SubTitleFont = s.ValueLabelFont = s.AxisTitleFont = s.AxisLabelFont = s.LegendFont = plain;
  s.BarWidth = 0.9f;
  s.BarOverlap = 0;
  // Has to be set before the loop, which copies it into the bar outlines.
  s.BorderColor = clBlack;
  for (int k = 1; k <= kMaxSeries; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const TColor c = DefaultSerieColor(k);
    s.SerieLine[i] = TSerieLine{c, 1, 1};
    // Runs through the shapes 1..16 and never gives 0, which means no marker: series 1 gets 2,
    // series 15 gets 16, series 16 gets 1.
    s.MarkerType[i] = static_cast<uint8_t>(k % 16 + 1);
    s.MarkerColor[i] = c;
    s.MarkerEdgeColor[i] = c;
    s.MarkerSize[i] = 5;
    s.LabelShowX[i] = 0;
    s.LabelMode[i] = 0;
    s.LabelPosition[i] = 2;
    s.LabelDecimals[i] = 2;
    s.BarOutline[i] = TSerieLine{s.BorderColor, 1, 1};
    s.FillStyle[i] = 1;
    s.FillColor[i] = c;
    s.SerieVisible[i] = 1;
    s.PieMarkSlice[i] = 0;
  }
  s.HorGridLines = s.VertGridLines = 1;
  s.HorGridPen = TGridPen{0x808080, 2, 1};
  s.VertGridPen = TGridPen{0x808080, 2, 1};
  s.FullFrame = 1;
  s.BorderWidth = 2;
  s.LogX = s.LogY = s.LogY2 = 0;
  s.BackGroundColor = clWhite;
  s.VerticalYTitles = 1;
  s.VerticalXLabels = 0;
  s.PieShowPercent = 1;
  s.PieShowTotal = 0;
  s.PieShowLabel = 1;
  s.PieShowValue = 0;
  s.PieShowXTitle = s.PieShowYTitle = 0;
  s.PieDecimals = s.PieTotalDecimals = 2;
  s.SortOnX = s.SortPieValues = s.StackedTo100 = 0;
  // Relies on BackGroundColor having been set above; both plot colours take the new value, not the
  // one before the reset.
  background.Color1 = background.Color2 = s.BackGroundColor;
}

// ---- Checks of file contents -----------------------------------------------------------------

namespace {

// The highest fill style: 1..8 brushes, then gradients of the kinds 1..6 of FillGradient.
constexpr int kMaxFillStyle = 8 + 6;
// These limits are compared with stored bytes, so a value kept with an offset needs its stored
// maximum here, as the period and degree codes below show.
constexpr int kMaxMarkerShape = 100;
constexpr int kMaxLineStyle = 10;
constexpr int kMaxLabelPosition = 5;
constexpr int kMaxFitPeriodCode = 18;  // period 20
constexpr int kMaxFitDegreeCode = 7;   // degree 8

}  // namespace

// Reads raw bytes by the offsets of SettingsFields and expects a whole block, as no size is
// passed. A new field that selects from a list or holds a length needs its own test here. Colours,
// exponents, axis limits and on/off bytes are not tested.
bool GraphSettingsBytesValid(const uint8_t* p) {
  // The first byte of a stored text is its length; beyond 32 it would reach into the next field.
  if (p[138] > kChartFormatLength || p[171] > kChartFormatLength) return false;
  for (std::size_t o : kFontOffsets)
    if (p[o] > kFontNameLength) return false;
  if (p[492] > kMaxChartType || p[493] > kMaxChartSubType) return false;
  if (p[235] > kMaxLegendLoc || p[137] > kMaxDateUnit) return false;
  if (p[234] > kMaxSeries) return false;  // legend columns (0 is drawn as one)
  // The style follows the four colour bytes of a pen, hence + 4.
  if (p[3813 + 4] > kMaxLineStyle || p[3819 + 4] > kMaxLineStyle) return false;
  for (int s = 1; s <= kMaxSeries; ++s) {
    if (p[SerieOffset(502, 6, s) + 4] > kMaxLineStyle) return false;
    if (p[SerieOffset(1102, 1, s)] > kMaxMarkerShape) return false;
    if (p[SerieOffset(2302, 1, s)] > kMaxLabelPosition) return false;
    if (p[SerieOffset(3110, 1, s)] > kMaxFillStyle) return false;
  }
  return true;
}

bool GraphFitBytesValid(const uint8_t* p) {
  for (int s = 1; s <= kMaxSeries; ++s) {
    // Row 0 starts at 0, row 2 at 200 and row 4 at 400, being 100 bytes each. The other rows are
    // reserved and accepted with whatever they hold.
    if (p[SerieOffset(0, 1, s)] > kMaxFitType) return false;
    if (p[SerieOffset(200, 1, s)] > kMaxFitPeriodCode) return false;
    if (p[SerieOffset(400, 1, s)] > kMaxFitDegreeCode) return false;
  }
  return true;
}

// Byte 8 follows the two 4-byte colours.
bool GraphBackgroundBytesValid(const uint8_t* p) { return p[8] <= TGraphBackground::kMaxGradientKind; }

bool GraphTitlesBytesValid(const uint8_t* p) {
  // The length bytes lie 61 apart, at 0, 61, 122, 183 and 244.
  for (std::size_t k = 0; k < 5; ++k)
    if (p[61 * k] > kChartTitleLength) return false;
  return true;
}

// ---- The old format --------------------------------------------------------------------------

bool ConvertOldGraphSettings(TGraphSettings& settings, TGraphFitSettings& fit, const uint8_t* old1190,
                             const uint8_t* old1140) {
  // The image starts from the current settings, so whatever is not copied from the old block keeps
  // its value. Working on a copy also leaves settings untouched if the check fails.
  std::array<uint8_t, TGraphSettings::kSize> img{};
  WriteRecord(settings, img.data());
  // Arguments are the offset in the old block, the offset in the current one and the byte count;
  // the two offsets are easily exchanged.
  const auto copy = [&](std::size_t from, std::size_t to, std::size_t n) {
    std::memcpy(img.data() + to, old1190 + from, n);
  };
  copy(0, 0, 3);
  // The old block is packed closer: its byte 3 goes to 4, because the current layout leaves byte 3
  // unused. Such gaps are why neighbouring fields need separate copies.
  copy(3, 4, 3);
  copy(6, 8, 32);
  // Eight doubles: minimum, maximum, step and minor step for the left and then the right Y axis.
  copy(38, 72, 64);
  copy(102, 136, 2);
  copy(104, 138, 66);  // DateFormat, TimeFormat
  copy(170, 204, 2);
  copy(172, 206, 12);
  copy(184, 222, 3);
  copy(187, 226, 8);
  copy(195, 234, 5);
  copy(200, 240, 252);  // six fonts
  copy(452, 492, 2);
  copy(454, 494, 8);
  // Old tables have 20 entries instead of 100, so their bases lie closer together: the marker
  // colour of series 2 moves from 602 + 4 = 606 to 1202 + 4 = 1206.
  for (int s = 1; s <= kOldSeries; ++s) {
    copy(SerieOffset(462, 6, s), SerieOffset(502, 6, s), 6);
    copy(SerieOffset(582, 1, s), SerieOffset(1102, 1, s), 1);
    copy(SerieOffset(602, 4, s), SerieOffset(1202, 4, s), 4);
    copy(SerieOffset(682, 4, s), SerieOffset(1602, 4, s), 4);
    copy(SerieOffset(762, 1, s), SerieOffset(2002, 1, s), 1);
    copy(SerieOffset(782, 1, s), SerieOffset(2102, 1, s), 1);
    copy(SerieOffset(802, 1, s), SerieOffset(2202, 1, s), 1);
    copy(SerieOffset(822, 1, s), SerieOffset(2302, 1, s), 1);
    copy(SerieOffset(842, 1, s), SerieOffset(2402, 1, s), 1);
    copy(SerieOffset(870, 6, s), SerieOffset(2510, 6, s), 6);
    copy(SerieOffset(990, 1, s), SerieOffset(3110, 1, s), 1);
    copy(SerieOffset(1010, 4, s), SerieOffset(3210, 4, s), 4);
    copy(SerieOffset(1090, 1, s), SerieOffset(3610, 1, s), 1);
    copy(SerieOffset(1110, 1, s), SerieOffset(3710, 1, s), 1);
    copy(SerieOffset(1167, 1, s), SerieOffset(3856, 1, s), 1);
  }
  copy(862, 2502, 8);
  copy(1130, 3810, 1);
  copy(1132, 3813, 6);
  copy(1144, 3831, 2);
  copy(1146, 3833, 4);
  copy(1150, 3837, 3);
  copy(1153, 3841, 4);
  copy(1157, 3845, 2);
  copy(1159, 3848, 8);
  // Three bytes, SortOnX to StackedTo100; ShowFitDetails at 3959 keeps its current value.
  copy(1187, 3956, 3);

  std::array<uint8_t, TGraphFitSettings::kSize> fitImg{};
  WriteRecord(fit, fitImg.data());
  // Rows 0..6 are replaced and rows 7..16 keep their contents. Old rows are 20 bytes long, so row
  // 2 of series 1 comes from byte 40 and goes to 200. Series 21..100 get no fit in row 0 and the
  // code 2 elsewhere, which reads as period 4 and degree 3.
  for (int row = 0; row <= 6; ++row)
    for (int s = 1; s <= kMaxSeries; ++s)
      fitImg[SerieOffset(static_cast<std::size_t>(row) * kMaxSeries, 1, s)] =
          s <= kOldSeries ? old1140[SerieOffset(static_cast<std::size_t>(row) * kOldSeries, 1, s)]
                          : static_cast<uint8_t>(row == 0 ? 0 : 2);
  // Both images are tested before either structure changes, so a bad fit block cannot leave the
  // settings half converted. Retained current values are tested as well, even in entries for
  // series 21..100 that are replaced below.
  if (!GraphSettingsBytesValid(img.data()) || !GraphFitBytesValid(fitImg.data())) return false;

  ReadRecord(img.data(), settings);
  ReadRecord(fitImg.data(), fit);
  // Must follow ReadRecord, which fills all 100 entries from the image and would undo these
  // defaults. They reach the fields only; Image catches up when the block is written and read
  // again.
  for (int k = kOldSeries + 1; k <= kMaxSeries; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const TColor c = OldFormatSerieColor(k);
    // Style 0 draws no line, so these series start with markers alone.
    settings.SerieLine[i] = TSerieLine{c, 0, 1};
    // The series number serves as the shape, 21..100, which just stays within kMaxMarkerShape;
    // raising kMaxSeries would break that.
    settings.MarkerType[i] = static_cast<uint8_t>(k);
    settings.MarkerColor[i] = settings.MarkerEdgeColor[i] = settings.FillColor[i] = c;
    settings.MarkerSize[i] = 6;
    settings.LabelShowX[i] = 0;
    settings.LabelMode[i] = 0;
    settings.LabelPosition[i] = 1;
    settings.LabelDecimals[i] = 2;
    settings.PieMarkSlice[i] = 0;
    settings.BarOutline[i].Color = clBlack;
    settings.BarOutline[i].Width = 1;
    settings.FillStyle[i] = 1;
    settings.RightAxis[i] = 0;
    settings.SerieVisible[i] = 1;
  }
  return true;
}

}  // namespace kv
