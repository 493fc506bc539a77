// The settings blocks: their sizes and field offsets, the defaults, byte-exact round trips and
// the conversion of the old 1190-byte block.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/components/chart/GraphSettings.h"
#include "engine/platform/KVBinary.h"

namespace kv {
namespace {

// The reset leaves some fields alone, such as GraphType and DateUnit, so those come from the
// default constructor and the rest from the reset. The background it also fills is dropped.
TGraphSettings Defaults() {
  TGraphSettings s;
  TGraphBackground b;
  ResetGraphSettings(s, b);
  return s;
}

// Writes one record and reads single values back at fixed offsets, so a field added, removed or
// resized shows up as a shift. The per-series arrays count from 1, which puts series n at the
// array's start plus (n - 1) times the element size.
TEST(GraphSettings, FieldsLieAtTheirOffsets) {
  TGraphSettings s = Defaults();
  s.UserMaxY2 = 12.5;
  s.DateUnit = 8;
  s.LegendLocation = 4;
  s.GraphType = 3;
  s.MarkerColor[100] = 0x123456;
  // Colour, style and the third value all differ, so a swap of the last two would show at 512 and
  // 513.
  s.SerieLine[2] = TSerieLine{0x0A0B0C, 7, 3};
  s.BarOutline[1] = TSerieLine{0x010203, 1, 4};
  s.PieMarkSlice[100] = 1;
  s.ShowFitDetails = 1;
  std::array<uint8_t, TGraphSettings::kSize> b{};
  WriteRecord(s, b.data());
  EXPECT_EQ(5960u, b.size());
  EXPECT_EQ(12.5, GetDouble(&b[112]));
  EXPECT_EQ(8, b[137]);
  // A 32-character text takes 33 bytes with its length, which is why the time format follows at
  // 138 + 33 = 171.
  EXPECT_EQ("dd-mmm-yy", GetShortString(&b[138], 32));
  EXPECT_EQ("hh:nn:ss", GetShortString(&b[171], 32));
  EXPECT_EQ(70, GetInt32(&b[226]));
  EXPECT_EQ(4, b[235]);
  // A font takes 42 bytes: 33 for the name, then the size at 33 and the colour at 37. Six of them
  // run from 240 to 492, where GraphType starts.
  EXPECT_EQ("Arial", GetShortString(&b[240], 32));
  EXPECT_EQ(14, GetInt32(&b[240 + 33]));
  EXPECT_EQ(0x800000, GetInt32(&b[240 + 37]));
  EXPECT_EQ(3, b[492]);
  EXPECT_FLOAT_EQ(0.9f, GetSingle(&b[494]));
  EXPECT_EQ(0x0A0B0C, GetInt32(&b[502 + 6]));
  EXPECT_EQ(7, b[502 + 6 + 4]);
  EXPECT_EQ(3, b[502 + 6 + 5]);
  // Series 100 is the last element, at 1202 + 4 * 99 = 1598, so a wrong element size would be off
  // by its largest amount here.
  EXPECT_EQ(0x123456, GetInt32(&b[1202 + 4 * 99]));
  EXPECT_EQ(4, b[2510 + 5]);
  EXPECT_EQ(2, b[3813 + 4]);  // grid pen style
  EXPECT_EQ(0x808080, GetInt32(&b[3819]));
  EXPECT_EQ(2, b[3832]);
  EXPECT_EQ(0xFFFFFF, GetInt32(&b[3841]));
  EXPECT_EQ(1, b[3856 + 99]);
  // ShowFitDetails is the last byte of the block, 5960 - 1, so a change of size anywhere before it
  // moves this check.
  EXPECT_EQ(1, b[3959]);
}

TEST(GraphSettings, DefaultsFollowTheColourTable) {
  const TGraphSettings s = Defaults();
  struct Case { int serie; TColor colour; uint8_t marker; };
  // Markers repeat after 16 series: 15 gives 16, 16 starts again at 1, and 100 gives 100 % 16 + 1
  // = 5. Colours repeat on another period, as series 23 has the colour of series 1 but marker 8
  // and not 2.
  const Case cases[] = {{1, 0x0000FF, 2}, {7, 0xFFFFFF, 8}, {15, 0x000080, 16}, {16, 0x000000, 1},
                        {22, 0x000000, 7}, {23, 0x0000FF, 8}, {100, 0x808080, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serie);
    const auto i = static_cast<std::size_t>(c.serie);
    EXPECT_EQ(c.colour, s.SerieLine[i].Color);
    EXPECT_EQ(c.colour, s.MarkerColor[i]);
    EXPECT_EQ(c.colour, s.MarkerEdgeColor[i]);
    EXPECT_EQ(c.colour, s.FillColor[i]);
    EXPECT_EQ(c.marker, s.MarkerType[i]);
    // The outer parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(TSerieLine(TSerieLine{clBlack, 1, 1}), s.BarOutline[i]);
  }
  EXPECT_EQ(1, s.LegendColumns);
  EXPECT_EQ(2, s.LegendLocation);
  EXPECT_EQ(1, s.AutoScaleY2);
}

// Changes fields on both sides of the line, resets, and checks which survive. The kept chart type
// matters to a failed settings load, which resets the settings but must leave the chart of the
// same type.
TEST(GraphSettings, ResetKeepsTheUserLimitsTypeAndRightAxis) {
  TGraphSettings s = Defaults();
  TGraphBackground b;
  s.UserMinX = -3;
  s.GraphType = 4;
  s.RightAxis[5] = 1;
  s.DateUnit = 9;
  s.ShowFitDetails = 1;
  s.MinMarkerDistanceX = 0.5;
  s.LogY = 1;
  s.BackGroundColor = 0x112233;
  ResetGraphSettings(s, b);
  EXPECT_EQ(-3, s.UserMinX);
  EXPECT_EQ(4, s.GraphType);
  EXPECT_EQ(1, s.RightAxis[5]);
  EXPECT_EQ(9, s.DateUnit);
  EXPECT_EQ(1, s.ShowFitDetails);
  EXPECT_EQ(0.5, s.MinMarkerDistanceX);
  EXPECT_EQ(0, s.LogY);
  // The background takes the colour of the reset settings, not the 0x112233 that was set before
  // the call.
  EXPECT_EQ(clWhite, b.Color1);
  EXPECT_EQ(clWhite, b.Color2);
}

TEST(GraphSettings, ReservedBytesAndTextTailsTravelUnchanged) {
  std::array<uint8_t, TGraphSettings::kSize> in{};
  // Neighbouring bytes differ by 7, so a byte moved by one place is noticed. Many values are out
  // of range, such as 119 for the chart type at 492, which shows that ReadRecord does not check
  // limits; that is left to the BytesValid functions.
  for (std::size_t k = 0; k < in.size(); ++k) in[k] = static_cast<uint8_t>(k * 7 + 3);
  // Valid text lengths, so the bytes behind them are tails.
  in[138] = 5;
  in[171] = 2;
  // The pattern would give impossible lengths, for example 201 at offset 138, so the text lengths
  // are replaced by small ones. The six fonts get 3 to 8.
  for (std::size_t font = 0; font < 6; ++font) in[240 + 42 * font] = static_cast<uint8_t>(3 + font);
  TGraphSettings s;
  ReadRecord(in.data(), s);
  std::array<uint8_t, TGraphSettings::kSize> out{};
  WriteRecord(s, out.data());
  EXPECT_EQ(in, out);

  std::array<uint8_t, TGraphTitles::kSize> t{};
  for (std::size_t k = 0; k < t.size(); ++k) t[k] = static_cast<uint8_t>(k + 1);
  // Five titles of 61 bytes get lengths 10 to 14, which leaves a tail of pattern bytes behind each
  // text.
  for (std::size_t k = 0; k < 5; ++k) t[61 * k] = static_cast<uint8_t>(10 + k);
  TGraphTitles titles;
  ReadRecord(t.data(), titles);
  std::array<uint8_t, TGraphTitles::kSize> t2{};
  WriteRecord(titles, t2.data());
  EXPECT_EQ(t, t2);
}

TEST(GraphSettings, TitlesAndBackgroundLayout) {
  TGraphTitles t;
  t.Header1 = "Saldo";
  t.XTitle = "Maand";
  std::array<uint8_t, TGraphTitles::kSize> b{};
  WriteRecord(t, b.data());
  EXPECT_EQ("Saldo", GetShortString(&b[0], 60));
  EXPECT_EQ("Maand", GetShortString(&b[244], 60));
  TGraphBackground g;
  g.Color1 = 0x0000FF;
  g.Color2 = 0x00FF00;
  g.GradientKind = 3;
  std::array<uint8_t, TGraphBackground::kSize> gb{};
  WriteRecord(g, gb.data());
  EXPECT_EQ(0x0000FF, GetInt32(&gb[0]));
  EXPECT_EQ(0x00FF00, GetInt32(&gb[4]));
  EXPECT_EQ(3, gb[8]);
}

TEST(GraphSettings, FitRowsHoldTypePeriodAndDegree) {
  std::array<uint8_t, TGraphFitSettings::kSize> b{};
  // A fit row has 100 bytes, one per series, so series 5 is at column 4. Periods are stored less 2
  // and degrees less 1: a 3 reads as period 5 and a 2 as degree 3. A zeroed row therefore means
  // period 2 or degree 1.
  b[0 + 4] = ftPolynomial;  // series 5
  b[200 + 4] = 3;           // period 5
  b[400 + 4] = 2;           // degree 3
  TGraphFitSettings f;
  ReadRecord(b.data(), f);
  EXPECT_EQ(ftPolynomial, f.FitType(5));
  EXPECT_EQ(5, f.Period(5));
  EXPECT_EQ(3, f.Degree(5));
  std::array<uint8_t, TGraphFitSettings::kSize> out{};
  WriteRecord(f, out.data());
  EXPECT_EQ(b, out);
}

// Builds an old block with recognisable values and checks where the conversion puts them.
TEST(GraphSettings, OldBlockMapsOntoTheCurrentLayout) {
  // The old block has room for 20 series, so its arrays are shorter and its offsets differ: the
  // lines run from 462 to 462 + 6 * 20 = 582, where the marker types begin. Entries for series 20
  // test the last place of an array.
  std::array<uint8_t, kOldGraphSettingsSize> old{};
  old[0] = 1;                               // ZeroInRangeX
  old[5] = 0;                               // MinorTicksY2
  PutDouble(&old[14], 99.5);                // UserMaxX
  PutDouble(&old[94], -7.25);               // UserMinorStepY2
  old[103] = 3;                             // DateUnit
  PutShortString(&old[104], 32, "dd-mm");   // DateFormat
  PutShortString(&old[137], 32, "hh");      // TimeFormat
  PutInt32(&old[180], -2);                  // FixedExponentY2
  PutInt32(&old[191], 33);                  // LegendTopPct
  old[195] = 2;                             // LegendColumns
  old[196] = 4;                             // LegendLocation
  PutShortString(&old[200 + 42 * 5], 32, "Tahoma");  // LegendFont
  old[452] = 2;                             // GraphType
  PutSingle(&old[458], 0.25f);              // BarOverlap
  PutInt32(&old[462 + 6 * 19], 0x00AA00);   // SerieLine[20]
  old[462 + 6 * 19 + 4] = 3;
  old[582 + 19] = 9;                        // MarkerType[20]
  old[822] = 4;                             // LabelPosition[1]
  PutDouble(&old[862], 1.5);                // MinMarkerDistanceX
  old[990 + 2] = 7;                         // FillStyle[3]
  old[1090 + 1] = 1;                        // RightAxis[2]
  old[1110] = 0;                            // SerieVisible[1]
  old[1130] = 0;                            // HorGridLines
  old[1132 + 4] = 5;                        // HorGridPen style
  old[1145] = 4;                            // BorderWidth
  PutInt32(&old[1153], 0x445566);           // BackGroundColor
  old[1166] = 6;                            // PieTotalDecimals
  old[1167 + 19] = 1;                       // PieMarkSlice[20]
  old[1189] = 1;                            // StackedTo100
  std::array<uint8_t, kOldGraphFitSize> oldFit{};
  oldFit[0 + 19] = ftExponential;  // row 0, series 20
  // Old fit rows are 20 bytes wide, so row 2 starts at 40, against 200 in the current block.
  oldFit[40 + 0] = 5;              // row 2, series 1: period 7

  TGraphSettings s = Defaults();
  // The conversion works on the settings it is given and leaves alone what the old block lacks, so
  // a caller must pass settings that are already filled.
  s.ShowFitDetails = 1;  // not in the old block: kept
  s.VertGridLines = 0;   // idem
  TGraphFitSettings f;
  f.At(10, 1) = 42;      // reserved row: kept
  ASSERT_TRUE(ConvertOldGraphSettings(s, f, old.data(), oldFit.data()));

  EXPECT_EQ(1, s.ZeroInRangeX);
  EXPECT_EQ(0, s.MinorTicksY2);
  EXPECT_EQ(99.5, s.UserMaxX);
  EXPECT_EQ(-7.25, s.UserMinorStepY2);
  EXPECT_EQ(3, s.DateUnit);
  EXPECT_EQ("dd-mm", s.DateFormat);
  EXPECT_EQ("hh", s.TimeFormat);
  EXPECT_EQ(-2, s.FixedExponentY2);
  EXPECT_EQ(33, s.LegendTopPct);
  EXPECT_EQ(2, s.LegendColumns);
  EXPECT_EQ(4, s.LegendLocation);
  EXPECT_EQ("Tahoma", s.LegendFont.Name);
  EXPECT_EQ(2, s.GraphType);
  EXPECT_FLOAT_EQ(0.25f, s.BarOverlap);
  // The third value is 0 because the old block's byte for it was left at zero. It is copied and
  // not replaced by a default.
  EXPECT_EQ(TSerieLine(TSerieLine{0x00AA00, 3, 0}), s.SerieLine[20]);
  EXPECT_EQ(9, s.MarkerType[20]);
  EXPECT_EQ(4, s.LabelPosition[1]);
  EXPECT_EQ(1.5, s.MinMarkerDistanceX);
  EXPECT_EQ(7, s.FillStyle[3]);
  EXPECT_EQ(1, s.RightAxis[2]);
  EXPECT_EQ(0, s.SerieVisible[1]);
  EXPECT_EQ(0, s.HorGridLines);
  EXPECT_EQ(5, s.HorGridPen.Style);
  EXPECT_EQ(4, s.BorderWidth);
  EXPECT_EQ(0x445566, s.BackGroundColor);
  EXPECT_EQ(6, s.PieTotalDecimals);
  EXPECT_EQ(1, s.PieMarkSlice[20]);
  EXPECT_EQ(1, s.StackedTo100);
  EXPECT_EQ(1, s.ShowFitDetails);
  EXPECT_EQ(0, s.VertGridLines);

  // Series 21..100: the old format's own defaults.
  struct Case { int serie; TColor colour; };
  // These defaults are not those of ResetGraphSettings: series 100 gets 0x008080 here and 0x808080
  // there.
  for (const Case c : {Case{21, 0x800000}, Case{30, 0xFF0000}, Case{44, 0xFFFFFF}, Case{100, 0x008080}}) {
    SCOPED_TRACE(c.serie);
    const auto i = static_cast<std::size_t>(c.serie);
    EXPECT_EQ(TSerieLine(TSerieLine{c.colour, 0, 1}), s.SerieLine[i]);
    // The marker is the series number itself, not a cycle of 16. Series 100 thereby lands exactly
    // on the highest value that the checks accept.
    EXPECT_EQ(c.serie, s.MarkerType[i]);
    EXPECT_EQ(c.colour, s.MarkerColor[i]);
    EXPECT_EQ(c.colour, s.FillColor[i]);
    EXPECT_EQ(6, s.MarkerSize[i]);
    EXPECT_EQ(1, s.LabelPosition[i]);
    EXPECT_EQ(clBlack, s.BarOutline[i].Color);
    EXPECT_EQ(1, s.BarOutline[i].Style);  // the on/off byte keeps its value
    EXPECT_EQ(1, s.SerieVisible[i]);
    EXPECT_EQ(0, f.FitType(c.serie));
    // A stored 2 in rows 1 to 6 reads as period 4 and degree 3, but with fit type 0 in row 0 no
    // fit is chosen.
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(2, f.At(row, c.serie));
  }
  EXPECT_EQ(ftExponential, f.FitType(20));
  EXPECT_EQ(7, f.Period(1));
  EXPECT_EQ(42, f.At(10, 1));
}

TEST(GraphSettings, ChecksRefuseValuesOutsideTheirLimits) {
  std::array<uint8_t, TGraphSettings::kSize> good{};
  WriteRecord(Defaults(), good.data());
  // The untouched defaults must pass first, otherwise the refusals below would prove nothing about
  // the changed byte.
  ASSERT_TRUE(GraphSettingsBytesValid(good.data()));
  struct Case { const char* what; std::size_t offset; uint8_t value; };
  // Each value is one above its limit, since the loop also requires value - 1 to pass: chart type
  // 6 is refused and 5 accepted. A new row must keep to this, or the second check fails.
  const Case bad[] = {
      {"date format length", 138, 33},   {"time format length", 171, 33}, {"font name length", 366, 33},
      {"chart type", 492, 6},            {"sub-type", 493, 2},             {"legend place", 235, 5},
      {"date unit", 137, 10},            {"legend columns", 234, 101},     {"grid pen style", 3817, 11},
      {"line style of series 100", 502 + 6 * 99 + 4, 11},                   {"marker shape", 1102 + 4, 101},
      {"label place", 2302 + 50, 6},     {"fill style", 3110 + 99, 15},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.what);
    // A new copy for each row, so that one bad byte at a time is judged.
    auto b = good;
    b[c.offset] = c.value;
    EXPECT_FALSE(GraphSettingsBytesValid(b.data()));
    b[c.offset] = static_cast<uint8_t>(c.value - 1);  // the limit itself is fine
    EXPECT_TRUE(GraphSettingsBytesValid(b.data()));
  }
  std::array<uint8_t, TGraphFitSettings::kSize> fit{};
  EXPECT_TRUE(GraphFitBytesValid(fit.data()));
  // Offset 99 is the fit type of series 100, 200 the period of series 1 and 499 the degree of
  // series 100. The stored 19 stands for period 21 and the 8 for degree 9.
  for (auto [offset, value] : {std::pair<std::size_t, uint8_t>{99, 8}, {200, 19}, {499, 8}}) {
    auto b = fit;
    b[offset] = value;
    EXPECT_FALSE(GraphFitBytesValid(b.data())) << offset;
  }
  std::array<uint8_t, TGraphBackground::kSize> bg{};
  bg[8] = 5;
  EXPECT_FALSE(GraphBackgroundBytesValid(bg.data()));
  std::array<uint8_t, TGraphTitles::kSize> t{};
  // The length byte of the fifth title, one more than the 60 characters it has room for.
  t[244] = 61;
  EXPECT_FALSE(GraphTitlesBytesValid(t.data()));
}

}  // namespace
}  // namespace kv
