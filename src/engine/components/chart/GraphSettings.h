// The chart's settings blocks as they are kept byte for byte in chart settings files (".gof")
// and in the chart records of report files: the 5960-byte chart settings, the 1700-byte fit
// block, the 260-byte plot background and the 305-byte titles. Each block keeps the bytes it
// was read from, so reserved bytes and the tails of its texts travel unchanged; a new block
// holds zeros. Per-series tables are 1-based (series 1..100, entry 0 unused).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/components/chart/GrafitUtils.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVColors.h"

namespace kv {

template <class T>
using TSeriesArray = std::array<T, kMaxSeries + 1>;

// A series line or bar outline (6 bytes): colour, style (0 no line, 1..10 the dash patterns of
// the bold-line drawer; for an outline any non-zero style means "on") and width in pixels.
struct TSerieLine {
  TColor Color = 0;
  uint8_t Style = 0;
  uint8_t Width = 0;
  bool operator==(const TSerieLine&) const = default;
};
// A grid pen (6 bytes), laid out as a series line; its style is 1..10.
using TGridPen = TSerieLine;

// The chart settings (5960 bytes). Defaults are those of ResetGraphSettings.
struct TGraphSettings {
  static constexpr std::size_t kSize = 5960;

  uint8_t ZeroInRangeX = 0, ZeroInRangeY = 0, ZeroInRangeY2 = 0;  // automatic scale includes 0
  uint8_t MinorTicksX = 0, MinorTicksY = 0, MinorTicksY2 = 0;
  double UserMinX = 0, UserMaxX = 0, UserStepX = 0, UserMinorStepX = 0;  // limits without AutoScale
  double UserMinY = 0, UserMaxY = 0, UserStepY = 0, UserMinorStepY = 0;
  double UserMinY2 = 0, UserMaxY2 = 0, UserStepY2 = 0, UserMinorStepY2 = 0;
  uint8_t XAsDateTime = 0;   // X values are TDateTime values
  uint8_t DateUnit = 0;      // 1..9, written by the scaling of a date axis
  std::string DateFormat;    // String[32]
  std::string TimeFormat;    // String[32]
  uint8_t UseDateFormat = 0, UseTimeFormat = 0;
  int32_t FixedExponentX = 0, FixedExponentY = 0, FixedExponentY2 = 0;
  uint8_t UseFixedExponentX = 0, UseFixedExponentY = 0, UseFixedExponentY2 = 0;
  int32_t LegendLeftPct = 0, LegendTopPct = 0;  // a free legend's corner in percent of the plot
  uint8_t LegendColumns = 0;
  uint8_t LegendLocation = 0;  // TGLegendLoc
  uint8_t AutoScaleX = 0, AutoScaleY = 0, AutoScaleY2 = 0;
  FontRecord TitleFont, SubTitleFont, ValueLabelFont, AxisTitleFont, AxisLabelFont, LegendFont;
  uint8_t GraphType = 0;     // TGChartType
  uint8_t GraphSubType = 0;  // TGChartSubType
  float BarWidth = 0;        // of a bar group, as a fraction of the category width
  float BarOverlap = 0;      // of neighbouring bars, as a fraction of a bar
  TSeriesArray<TSerieLine> SerieLine{};
  TSeriesArray<uint8_t> MarkerType{};  // 0 none, else a DrawMarker shape 1..100
  TSeriesArray<TColor> MarkerColor{};
  TSeriesArray<TColor> MarkerEdgeColor{};
  TSeriesArray<uint8_t> MarkerSize{};  // in scale units
  TSeriesArray<uint8_t> LabelShowX{};
  TSeriesArray<uint8_t> LabelMode{};      // 1 and 3 show the Y value
  TSeriesArray<uint8_t> LabelPosition{};  // 1 left, 2 right, 3 above, 4 below, 5 inside the bar
  TSeriesArray<uint8_t> LabelDecimals{};
  double MinMarkerDistanceX = 0;
  TSeriesArray<TSerieLine> BarOutline{};
  TSeriesArray<uint8_t> FillStyle{};  // 0 clear, 1..8 brushes, 9 and up gradient kind value - 8
  TSeriesArray<TColor> FillColor{};
  TSeriesArray<uint8_t> RightAxis{};
  TSeriesArray<uint8_t> SerieVisible{};
  uint8_t HorGridLines = 0, VertGridLines = 0;
  TGridPen HorGridPen, VertGridPen;
  uint8_t FullFrame = 0;
  uint8_t BorderWidth = 0;
  TColor BorderColor = 0;
  uint8_t LogX = 0, LogY = 0, LogY2 = 0;
  TColor BackGroundColor = 0;
  uint8_t VerticalYTitles = 0, VerticalXLabels = 0;
  uint8_t PieShowPercent = 0, PieShowTotal = 0, PieShowLabel = 0, PieShowValue = 0;
  uint8_t PieShowXTitle = 0, PieShowYTitle = 0, PieDecimals = 0, PieTotalDecimals = 0;
  TSeriesArray<uint8_t> PieMarkSlice{};
  uint8_t SortOnX = 0, SortPieValues = 0, StackedTo100 = 0;
  uint8_t ShowFitDetails = 0;

  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, TGraphSettings& r);
void WriteRecord(const TGraphSettings& r, uint8_t* dst);

// Fit types of a series (row 0 of the fit block).
enum TFitType : uint8_t {
  ftNone = 0, ftMovingAverage = 1, ftLinear = 2, ftPolynomial = 3, ftExponential = 4,
  ftLogarithmic = 5, ftPower = 6, ftMovingMedian = 7
};
constexpr int kMaxFitType = 7;

// The fit block (1700 bytes): 17 rows of one byte per series. Row 0 the fit type, row 2 the
// period of the moving average and median (stored as period - 2, 0..18), row 4 the degree of
// the polynomial (stored as degree - 1, 0..7); the other rows are reserved.
struct TGraphFitSettings {
  static constexpr std::size_t kSize = 1700;
  static constexpr int kRows = 17;
  std::array<std::array<uint8_t, kMaxSeries>, kRows> Rows{};

  uint8_t& At(int row, int serie) { return Rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(serie - 1)); }
  uint8_t At(int row, int serie) const { return Rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(serie - 1)); }
  uint8_t FitType(int serie) const { return At(0, serie); }
  int Period(int serie) const { return At(2, serie) + 2; }  // 2..20
  int Degree(int serie) const { return At(4, serie) + 1; }  // 1..8
};

void ReadRecord(const uint8_t* src, TGraphFitSettings& r);
void WriteRecord(const TGraphFitSettings& r, uint8_t* dst);

// The plot background (260 bytes): two colours and the gradient kind between them (0 single
// colour, 1 top to bottom, 2 left to right, 3 and 4 diagonal); the rest is reserved.
struct TGraphBackground {
  static constexpr std::size_t kSize = 260;
  static constexpr int kMaxGradientKind = 4;
  TColor Color1 = 0;
  TColor Color2 = 0;
  uint8_t GradientKind = 0;
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, TGraphBackground& r);
void WriteRecord(const TGraphBackground& r, uint8_t* dst);

// Five titles of 60 characters: main title, sub-title, left Y axis, right Y axis, X axis.
struct TGraphTitles {
  static constexpr std::size_t kSize = 305;
  std::string Header1, Header2, YTitle, Y2Title, XTitle;
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, TGraphTitles& r);
void WriteRecord(const TGraphTitles& r, uint8_t* dst);

// Every default of the chart settings (the series tables from the chart's colour table); the
// limits and steps of the user, the date unit, the chart type and sub-type, the marker distance,
// the right-axis table and ShowFitDetails keep their values. Both background colours become
// BackGroundColor.
void ResetGraphSettings(TGraphSettings& s, TGraphBackground& background);

// Checks a block as it lies in a file before it is taken over: every text length, every value
// that chooses from a list (chart type, legend place, date unit, marker shape, line and fill
// styles, label place, fit type and options, gradient kind) and every count within its limit.
bool GraphSettingsBytesValid(const uint8_t* p);
bool GraphFitBytesValid(const uint8_t* p);
bool GraphBackgroundBytesValid(const uint8_t* p);
bool GraphTitlesBytesValid(const uint8_t* p);

// Sizes of the blocks of an old-format settings file (files under 3000 bytes).
constexpr std::size_t kOldGraphSettingsSize = 1190;
constexpr std::size_t kOldGraphFitSize = 1140;
constexpr int kOldSeries = 20;

// Lays the old 1190-byte settings block (tables for 20 series) and the fit rows of the old
// 1140-byte block over the current blocks; series 21..100 get the old format's defaults.
// Fields the old block does not hold keep their values. False, with both blocks unchanged,
// when the result would not pass the checks above.
bool ConvertOldGraphSettings(TGraphSettings& settings, TGraphFitSettings& fit, const uint8_t* old1190,
                             const uint8_t* old1140);

}  // namespace kv
