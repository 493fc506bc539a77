/*
 * Holds the data side of the chart engine: sizing the value arrays, storing values and labels,
 * swapping series and changing settings for printing. Setup fixes the chart type and calls
 * ResetDataArray, which builds a new data block and marks it fresh. The first accepted store then
 * wipes the values through ClearIfNew, and each store moves LastPoint up as needed. Stores are
 * ignored until Setup has succeeded; after that, unsuitable ones are counted in refused_ instead
 * of raising an error. Values lie in flat arrays reached through Index, with slot 0 of both
 * dimensions unused.
 */
#include "engine/components/chart/GrafItComp.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/ODialog.h"

namespace kv {

// ---- TGChartData ------------------------------------------------------------------------------

void TGChartData::Resize(int series, int points) {
  // A negative count would turn into a huge size in the casts below. ResetDataArray catches this
  // exception and shows its text.
  if (series < 0 || points < 0) throw std::length_error("negatieve grootte");
  const std::size_t perSeries = static_cast<std::size_t>(points) + 1;
  // Both dimensions get one extra slot because numbering starts at 1: 3 series of 10 points take 4
  // x 11 = 44 values.
  const std::size_t n = (static_cast<std::size_t>(series) + 1) * perSeries;
  XValues.assign(n, 0.0);
  YValues.assign(n, 0.0);
  PointLabels.assign(perSeries, std::string());
  NumberOfSeries = static_cast<uint8_t>(series);
  PointsPerSeries = points;
}

// Series lie one after another, PointsPerSeries + 1 values apart: with 10 points, series 2 point 3
// is element 2 x 11 + 3 = 25. Both indexes are checked separately, since point 11 of series 1
// would otherwise quietly land on element 22, which is slot 0 of series 2.
std::size_t TGChartData::Index(int s, int p) const {
  if (s < 0 || s > NumberOfSeries || p < 0 || p > PointsPerSeries)
    throw std::out_of_range("grafiekpunt buiten de reeks");
  return static_cast<std::size_t>(s) * static_cast<std::size_t>(PointsPerSeries + 1) + static_cast<std::size_t>(p);
}

// ---- Set-up and data --------------------------------------------------------------------------

TGrafIt::TGrafIt(int pixelsPerInch) : scaleUnit_(std::max(1, pixelsPerInch / 26)), bold_(pixelsPerInch) {
  ResetSettings();
  ScreenPixelsPerInch = pixelsPerInch;
}

bool TGrafIt::Setup(const TRect& outer, TGChartType type, TGChartSubType subType, int series, int points) {
  // Stays false if ResetDataArray refuses, so that the stores do nothing after a failed Setup,
  // even if an earlier one had succeeded.
  setUp_ = false;
  SettingsFileName.clear();
  Data = TGChartData{};
  Data.ShownTitles.Header1 = "Grafit Grafiek";
  ReadyToDraw = false;
  if (type == TGChartType::Area) subType = TGChartSubType::stacked;
  if (type == TGChartType::XY) subType = TGChartSubType::Standard;
  // The type must be in Settings before ResetDataArray runs, because the limit on pie points is
  // checked against it.
  Settings.GraphType = static_cast<uint8_t>(type);
  Settings.GraphSubType = static_cast<uint8_t>(subType);
  ResetSettings();
  OuterRect = outer;
  setUp_ = ResetDataArray(series, points, true);
  return setUp_;
}

void TGrafIt::SetOuterRect(int left, int top, int right, int bottom) { OuterRect = TRect{left, top, right, bottom}; }

bool TGrafIt::ResetDataArray(int series, int points, bool demoData) {
  refused_ = 0;
  if (series > kMaxSeries) {
    ShowInformation("Maximaal " + std::to_string(kMaxSeries) + " series toegestaan!");
    return false;
  }
  if (Settings.GraphType == static_cast<uint8_t>(TGChartType::Pie) && points > kMaxPies) {
    ShowInformation("Maximaal " + std::to_string(kMaxPies) + " Pie's toegestaan!");
    return false;
  }
  try {
    // All work is done on a copy that is moved into Data at the end, so a failed allocation or a
    // negative size leaves the old chart data intact.
    TGChartData fresh = Data;  // names and titles stay; values, labels and counts are new
    fresh.Resize(series, points);
    fresh.LastPoint.fill(0);
    if (demoData) {
      std::uniform_real_distribution<double> slope(0.0, 1.0);
      std::uniform_int_distribution<int> offset(0, 2);
      for (int i = 1; i <= series; ++i) {
        const double r = slope(random_);
        for (int j = 1; j <= points; ++j) {
          fresh.X(i, j) = j;
          // Rises by r per point with a jitter of 0 to 2: offset 2, j = 4 and r = 0.5 give 2 + 2 -
          // 1 = 3. The absolute value matters at the start, where offset 0, j = 1 and r = 0.25
          // would give -0.75.
          fresh.Y(i, j) = std::fabs(offset(random_) + j * r - 1);
        }
        Settings.SerieVisible[static_cast<std::size_t>(i)] = 1;
        Settings.RightAxis[static_cast<std::size_t>(i)] = 0;
        fresh.SerieNames[static_cast<std::size_t>(i)] = "Serie " + std::to_string(i);
        fresh.LastPoint[static_cast<std::size_t>(i)] = points;
      }
      Settings.AutoScaleX = Settings.AutoScaleY = Settings.AutoScaleY2 = 1;
      Settings.UseFixedExponentX = 0;
      Settings.UseFixedExponentY = 0;
      Settings.UseFixedExponentY2 = 1;
    }
    Data = std::move(fresh);
    // Set without demonstration data too; the first store then clears arrays that are already
    // zero.
    fresh_ = true;
    return true;
  } catch (const std::exception& e) {
    ShowError(std::string("Fout in de ResetDataArray functie van de Grafiek functie! ") + e.what());
    return false;
  }
}

// Runs once per ResetDataArray. Series names, point labels and the settings made with the
// demonstration values stay.
void TGrafIt::ClearIfNew() {
  if (!fresh_) return;
  Data.LastPoint.fill(0);
  std::fill(Data.XValues.begin(), Data.XValues.end(), 0.0);
  std::fill(Data.YValues.begin(), Data.YValues.end(), 0.0);
  fresh_ = false;
}

void TGrafIt::SetValue(int serie, int point, double y) {
  if (!setUp_) return;
  // Checked before ClearIfNew, so a refused value does not wipe the demonstration chart. X is left
  // alone here; on category charts SetXLabel fills it in.
  if (Settings.GraphType == static_cast<uint8_t>(TGChartType::XY) || serie < 1 || serie > Data.NumberOfSeries ||
      point < 1 || point > Data.PointsPerSeries) {
    ++refused_;
    return;
  }
  ClearIfNew();
  Data.Y(serie, point) = y;
  auto& last = Data.LastPoint[static_cast<std::size_t>(serie)];
  // Points may arrive in any order: storing point 3 after point 7 keeps 7. A point skipped below
  // the last one holds 0, not NaN, so it is still a value.
  last = std::max(last, point);
}

void TGrafIt::SetXYValue(int serie, int point, double x, double y) {
  if (!setUp_) return;
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  const bool typeOk = type == TGChartType::XY || type == TGChartType::Line || type == TGChartType::Bar;
  if (!typeOk || serie < 1 || serie > Data.NumberOfSeries || point < 1 || point > Data.PointsPerSeries) {
    ++refused_;
    return;
  }
  ClearIfNew();
  Data.X(serie, point) = x;
  Data.Y(serie, point) = y;
  auto& last = Data.LastPoint[static_cast<std::size_t>(serie)];
  last = std::max(last, point);
}

void TGrafIt::SetXLabel(int point, const std::string& label) {
  if (!setUp_) return;
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  if (type == TGChartType::XY || point < 1 || point > Data.PointsPerSeries) {
    ++refused_;
    return;
  }
  ClearIfNew();
  // Gives the point the same X in every series, as the category charts share one column of X
  // values.
  for (int s = 0; s <= Data.NumberOfSeries; ++s) Data.X(s, point) = point;
  Data.PointLabels[static_cast<std::size_t>(point)] = label;
  // Except on a line chart, a label alone extends series 1, so a labelled point without a stored
  // value counts there with the Y it holds, 0 after clearing.
  if (type != TGChartType::Line && Data.NumberOfSeries >= 1) Data.LastPoint[1] = std::max(Data.LastPoint[1], point);
}

void TGrafIt::SetXLabel(int point, double label) { SetXLabel(point, FloatToStr(label, FormatSettings)); }

// Works on the blocks passed in, which need not be the engine's own. A number outside
// 1..NumberOfSeries makes the call do nothing, and the callback is skipped too. A new per-series
// setting has to be added to this list, or it stays behind with the old series number.
void TGrafIt::SwapSeries(int a, int b, TGChartData& data, TGraphSettings& s) {
  if (a < 1 || b < 1 || a > data.NumberOfSeries || b > data.NumberOfSeries) return;
  const auto i = static_cast<std::size_t>(a);
  const auto j = static_cast<std::size_t>(b);
  std::swap(s.SerieLine[i], s.SerieLine[j]);
  std::swap(s.MarkerType[i], s.MarkerType[j]);
  std::swap(s.MarkerColor[i], s.MarkerColor[j]);
  std::swap(s.MarkerEdgeColor[i], s.MarkerEdgeColor[j]);
  std::swap(s.MarkerSize[i], s.MarkerSize[j]);
  std::swap(s.LabelShowX[i], s.LabelShowX[j]);
  std::swap(s.LabelMode[i], s.LabelMode[j]);
  std::swap(s.LabelPosition[i], s.LabelPosition[j]);
  std::swap(s.LabelDecimals[i], s.LabelDecimals[j]);
  std::swap(s.BarOutline[i], s.BarOutline[j]);
  std::swap(s.FillStyle[i], s.FillStyle[j]);
  std::swap(s.FillColor[i], s.FillColor[j]);
  std::swap(s.RightAxis[i], s.RightAxis[j]);
  std::swap(s.SerieVisible[i], s.SerieVisible[j]);
  std::swap(s.PieMarkSlice[i], s.PieMarkSlice[j]);
  for (int p = 1; p <= data.PointsPerSeries; ++p) {
    std::swap(data.X(a, p), data.X(b, p));
    std::swap(data.Y(a, p), data.Y(b, p));
  }
  std::swap(data.SerieNames[i], data.SerieNames[j]);
  // Must move along with the values, or a longer series would be cut off at the other one's last
  // point.
  std::swap(data.LastPoint[i], data.LastPoint[j]);
  // The slot takes its numbers by reference, but a and b are copies, so changes made by the
  // handler do not reach the caller.
  if (OnSeriesSwapped) OnSeriesSwapped(a, b);
}

// ---- Settings ---------------------------------------------------------------------------------

void TGrafIt::PopSettings() {
  // There is one level of storage: a second PushSettings replaces the first copy, and a second
  // PopSettings in a row changes nothing.
  if (!kept_) return;
  Settings = *kept_;
  kept_.reset();
}

// Overwrites the colours in place, and grey cannot be turned back into colour; PushSettings
// beforehand and PopSettings afterwards bring them back.
void TGrafIt::MakeGray() {
  for (int k = 1; k <= kMaxSeries; ++k) {
    const auto i = static_cast<std::size_t>(k);
    Settings.SerieLine[i].Color = clBlack;
    Settings.BarOutline[i].Color = clBlack;
    Settings.MarkerEdgeColor[i] = clBlack;
    Settings.MarkerColor[i] = ToGrayColor(Settings.MarkerColor[i]);
    Settings.FillColor[i] = ToGrayColor(Settings.FillColor[i]);
  }
  Settings.HorGridPen.Color = ToGrayColor(Settings.HorGridPen.Color);
  Settings.VertGridPen.Color = ToGrayColor(Settings.VertGridPen.Color);
  Settings.BorderColor = clBlack;
  Settings.BackGroundColor = clWhite;
  for (FontRecord* f : {&Settings.TitleFont, &Settings.SubTitleFont, &Settings.ValueLabelFont,
                        &Settings.AxisTitleFont, &Settings.AxisLabelFont, &Settings.LegendFont})
    f->Color = clBlack;
}

void TGrafIt::ScaleLineWidths(int factor) {
  // Multiplies in 64 bits and clamps before narrowing to a byte: width 3 with factor 100 gives 300
  // and is stored as 255, where a plain cast would wrap to 44. A negative factor gives 0.
  const auto scaled = [factor](uint8_t w) {
    return static_cast<uint8_t>(std::clamp<int64_t>(static_cast<int64_t>(w) * factor, 0, 255));
  };
  // Covers all series slots, not just those in use. Calls add up: factor 2 twice makes lines four
  // times as wide, up to the limit.
  for (int k = 1; k <= kMaxSeries; ++k) {
    const auto i = static_cast<std::size_t>(k);
    Settings.SerieLine[i].Width = scaled(Settings.SerieLine[i].Width);
    Settings.BarOutline[i].Width = scaled(Settings.BarOutline[i].Width);
  }
  Settings.HorGridPen.Width = scaled(Settings.HorGridPen.Width);
  Settings.VertGridPen.Width = scaled(Settings.VertGridPen.Width);
  Settings.BorderWidth = scaled(Settings.BorderWidth);
}

}  // namespace kv
