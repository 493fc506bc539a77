// Preparing a chart for drawing: the question about refused values, sorting, the totals of
// 100 % and pie charts, the data ranges and the scales of the three axes; the assignment of
// series to the right axis and zooming.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/components/chart/ChartAxisLayout.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace {

// Quicksort of positions lo..hi with the last element of a range as pivot, the smaller part
// sorted first; `key(i)` gives the value of position i, `swap(i, j)` exchanges two positions.
template <class Key, class Swap>
void QuickSortPositions(int lo, int hi, const Key& key, const Swap& swap) {
  // Only the smaller part is sorted by a recursive call; the loop goes on with the larger one.
  // Each call thus handles at most half of its range, which keeps the recursion shallow even for
  // long series that are already in order.
  while (lo < hi) {
    // The pivot's value is copied before anything moves. During the pass, positions lo to store-1
    // hold the values below it. For 3, 1, 2 the pivot is 2: the 1 changes places with the 3, then
    // the 2 with the 3, giving 1, 2, 3.
    const double pivot = key(hi);
    int store = lo;
    for (int i = lo; i < hi; ++i) {
      // Values equal to the pivot stay on its right, and exchanges jump over other positions, so
      // points with equal keys may change their order.
      if (key(i) < pivot) {
        if (i != store) swap(i, store);
        ++store;
      }
    }
    // The pivot now stands in its final place. Both parts leave it out, so the range shrinks on
    // every turn and the loop ends.
    if (store != hi) swap(store, hi);
    if (store - lo < hi - store) {
      QuickSortPositions(lo, store - 1, key, swap);
      lo = store + 1;
    } else {
      QuickSortPositions(store + 1, hi, key, swap);
      hi = store - 1;
    }
  }
}

bool IsCategoryStacked100(const TGraphSettings& s) {
  // All three conditions are needed: a percentage switch without stacking does not count, and
  // neither does one on an XY or pie chart.
  const auto type = static_cast<TGChartType>(s.GraphType);
  const bool categories = type == TGChartType::Line || type == TGChartType::Bar || type == TGChartType::Area ||
                          type == TGChartType::Bar3D;
  return categories && s.GraphSubType == static_cast<uint8_t>(TGChartSubType::stacked) && s.StackedTo100 != 0;
}

}  // namespace

// ---- Data ranges and preparation ----------------------------------------------------------------

void TGrafIt::ComputeDataRanges() {
  const auto& s = Settings;
  const auto shown = [&](int k) { return s.SerieVisible[static_cast<std::size_t>(k)] != 0; };
  // CheckAndScale looks at this count afterwards and leaves the axes alone when no series is
  // visible.
  ShownSeries = 0;
  for (int k = 1; k <= Data.NumberOfSeries; ++k)
    if (shown(k)) ++ShownSeries;
  AnyRightAxis = false;
  // kNoPositiveValue stands for "none found". CheckLogRange tests for it, so it must be put back
  // before each new search.
  for (TAxisScale* a : {&ScaleX, &ScaleY, &ScaleY2}) a->SmallestPositive = kNoPositiveValue;

  // A series may state a last point beyond what the data holds; the smaller number keeps the loops
  // inside the stored points.
  const auto last = [&](int k) { return std::min(Data.LastPoint[static_cast<std::size_t>(k)], Data.PointsPerSeries); };
  struct TRange {
    // The range starts inside out, so the first value sets both ends. If no value arrives, lo is
    // still above hi and Store writes 0 to 0 in place of the infinities.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void Add(double v, TAxisScale& a) {
      if (std::isnan(v)) return;  // no point
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      if (v > 0 && v < a.SmallestPositive) a.SmallestPositive = v;
    }
    void Store(TAxisScale& a) const {
      a.DataMin = lo <= hi ? lo : 0;
      a.DataMax = lo <= hi ? hi : 0;
    }
  };

  const auto type = static_cast<TGChartType>(s.GraphType);
  if (type != TGChartType::XY) {
    // On a category axis the X values play no part: the range runs from point 1 to the last point
    // of the longest visible series. With nothing visible DataMax stays 0.
    ScaleX.DataMin = 1;
    ScaleX.DataMax = 0;
    for (int k = 1; k <= Data.NumberOfSeries; ++k)
      if (shown(k)) ScaleX.DataMax = std::max<double>(ScaleX.DataMax, last(k));
  } else {
    TRange x;
    for (int k = 1; k <= Data.NumberOfSeries; ++k)
      if (shown(k))
        for (int p = 1; p <= last(k); ++p) x.Add(Data.X(k, p), ScaleX);
    x.Store(ScaleX);
  }

  if (s.GraphSubType != static_cast<uint8_t>(TGChartSubType::stacked)) {
    // Unstacked series are measured separately for the left and right axes, so large values on one
    // do not flatten the other. AnyRightAxis decides later whether ScaleAxes scales the right axis
    // at all.
    TRange y, y2;
    for (int k = 1; k <= Data.NumberOfSeries; ++k) {
      if (!shown(k)) continue;
      const bool right = s.RightAxis[static_cast<std::size_t>(k)] != 0;
      if (right) AnyRightAxis = true;
      for (int p = 1; p <= last(k); ++p) (right ? y2 : y).Add(Data.Y(k, p), right ? ScaleY2 : ScaleY);
    }
    y.Store(ScaleY);
    y2.Store(ScaleY2);
  } else {
    // Starting at 0 makes zero part of every stacked range, as the stacks are built from there.
    ScaleY.DataMin = ScaleY.DataMax = 0;
    const int points = Data.NumberOfSeries >= 1 ? last(1) : 0;
    for (int p = 1; p <= points; ++p) {
      // Positive and negative values stack away from zero in opposite directions and so are added
      // separately: 3, -2 and 4 reach up to 7 and down to -2, not to a total of 5.
      double up = 0, down = 0;
      for (int k = 1; k <= Data.NumberOfSeries; ++k) {
        if (!shown(k) || p > last(k)) continue;
        const double v = Data.Y(k, p);
        if (std::isnan(v)) continue;
        (v > 0 ? up : down) += v;
        // The smallest positive value is looked for among the single values, not among the sums.
        if (v > 0 && v < ScaleY.SmallestPositive) ScaleY.SmallestPositive = v;
      }
      ScaleY.DataMax = std::max(ScaleY.DataMax, up);
      ScaleY.DataMin = std::min(ScaleY.DataMin, down);
    }
  }
}

void TGrafIt::ComputeColumnTotals() {
  // One entry more than there are points, so that point p can use index p; entry 0 is not used.
  ColumnTotals.assign(static_cast<std::size_t>(Data.PointsPerSeries + 1), 0.0);
  for (int p = 1; p <= Data.PointsPerSeries; ++p)
    for (int k = 1; k <= Data.NumberOfSeries; ++k)
      if (Settings.SerieVisible[static_cast<std::size_t>(k)] && !std::isnan(Data.Y(k, p)))
        ColumnTotals[static_cast<std::size_t>(p)] += std::fabs(Data.Y(k, p));
  ShownSeries = Data.NumberOfSeries;
}

void TGrafIt::PreparePies() {
  // Emptied first, because a chart with fewer pies than before would otherwise keep the totals and
  // titles of the old ones.
  PieTotals.fill(0);
  for (auto& t : PieTitles) t.clear();
  // Uses the X limits, so CheckAndScale must set these before the call.
  const int first = static_cast<int>(ScaleX.Min);
  const int last = std::min(static_cast<int>(ScaleX.Max), Data.PointsPerSeries);
  // Pies are numbered from 0, counted from the first point shown. The last test keeps that number
  // inside the arrays of kMaxPies entries, however wide the X range is.
  for (int i = std::max(first, 1); i <= last && i - first < kMaxPies; ++i) {
    const auto pie = static_cast<std::size_t>(i - first);
    PieTitles[pie] = CutToShortString(Data.PointLabels[static_cast<std::size_t>(i)], kChartTitleLength);
    for (int j = 1; j <= Data.NumberOfSeries; ++j) {
      if (Settings.SerieVisible[static_cast<std::size_t>(j)]) PieTotals[pie] += std::fabs(Data.Y(j, i));
      // In a pie chart the X value of a slice holds its series number. SortPies moves X along with
      // Y, so a sorted slice still knows which series it came from. The X values that were here
      // are lost.
      Data.X(j, i) = j;
    }
  }
  ShownSeries = Data.NumberOfSeries;
}

bool TGrafIt::CheckLogRange(uint8_t& logSwitch, double smallestPositive) {
  // One positive value is enough to keep the log scale. Without any, the switch is cleared through
  // the reference, so the caller's setting changes and the scaling that follows is linear.
  if (smallestPositive < kNoPositiveValue) return true;
  ShowWarning("Er kunnen geen negatieve waarden op een logschaal geplot worden! Logschaal uitgeschakeld.");
  logSwitch = 0;
  return false;
}

// ---- Sorting ------------------------------------------------------------------------------------

void TGrafIt::SortOnXValues() {
  if (Data.NumberOfSeries < 1) return;
  // Series 1 gives both the number of points and the keys; with no points the range is empty and
  // nothing is sorted.
  const int n = std::min(Data.LastPoint[1], Data.PointsPerSeries);
  QuickSortPositions(
      1, n, [&](int p) { return Data.X(1, p); },
      [&](int a, int b) {
        // The X values of series 1 are the keys for all series, so they move once and the Y values
        // of every series move with them. Moving only one series would put its values at another
        // series' points.
        std::swap(Data.X(1, a), Data.X(1, b));
        for (int k = 1; k <= Data.NumberOfSeries; ++k) std::swap(Data.Y(k, a), Data.Y(k, b));
      });
}

void TGrafIt::SortXYOnX() {
  for (int k = 1; k <= Data.NumberOfSeries; ++k) {
    // In an XY chart each series has X values of its own, so each is sorted separately and over
    // its own length.
    const int n = std::min(Data.LastPoint[static_cast<std::size_t>(k)], Data.PointsPerSeries);
    QuickSortPositions(
        1, n, [&](int p) { return Data.X(k, p); },
        [&](int a, int b) {
          std::swap(Data.X(k, a), Data.X(k, b));
          std::swap(Data.Y(k, a), Data.Y(k, b));
        });
  }
}

void TGrafIt::SortPies() {
  if (Data.NumberOfSeries < 1) return;
  const int n = std::min(Data.LastPoint[1], Data.PointsPerSeries);
  for (int p = 1; p <= n; ++p)
    QuickSortPositions(
        1, Data.NumberOfSeries, [&](int k) { return Data.Y(k, p); },
        [&](int a, int b) {
          std::swap(Data.X(a, p), Data.X(b, p));
          std::swap(Data.Y(a, p), Data.Y(b, p));
          std::swap(Data.SerieNames[static_cast<std::size_t>(a)], Data.SerieNames[static_cast<std::size_t>(b)]);
        });
}

// ---- Scaling ------------------------------------------------------------------------------------

void TGrafIt::CheckAndScale(bool ready) {
  // A "no" returns before anything is touched, so the scales and ReadyToDraw keep their earlier
  // values.
  if (refused_ >= 1 &&
      !AskConfirmation(std::to_string(refused_) +
                       " punten vallen buiten de opgegeven range! Dit wordt meestal veroorzaakt door een verkeerd "
                       "grafiektype. Wilt u de grafiek toch weergeven?"))
    return;
  if (setUp_) {
    auto& s = Settings;
    const auto type = static_cast<TGChartType>(s.GraphType);
    // Sorting must come before PreparePies, which overwrites the X values used as keys here.
    if (s.SortOnX) {
      if (type == TGChartType::XY) SortXYOnX();
      else SortOnXValues();
    }
    // Pies and percentage charts have a fixed value scale, so the data ranges are not computed;
    // they need totals to turn values into shares.
    if (type == TGChartType::Pie || IsCategoryStacked100(s)) {
      ScaleX.Min = s.AutoScaleX ? 1 : s.UserMinX;
      ScaleX.Max = s.AutoScaleX ? Data.PointsPerSeries : s.UserMaxX;
      ScaleX.Step = 1;
      ScaleX.Exponent = 0;
      if (type != TGChartType::Pie) {
        // The value axis of a percentage chart runs from 0 to 100 in steps of 10 whatever the data
        // is, and settings for the Y axis are not looked at.
        ScaleY.Min = 0;
        ScaleY.Max = 100;
        ScaleY.Step = 10;
        ScaleY.MinorStep = 5;
        ScaleY.Exponent = 0;
        ComputeColumnTotals();
      } else {
        ScaleX.Min = 1;
        ScaleX.Max = Data.PointsPerSeries;
        if (ScaleX.Max - ScaleX.Min > kMaxPies) ScaleX.Max = ScaleX.Min + kMaxPies - 1;
        PreparePies();
        // Has to follow PreparePies, which puts the series numbers in place that the sort moves
        // along with the values.
        if (s.SortPieValues) SortPies();
      }
    } else {
      ComputeDataRanges();
      // Without a visible series the ranges are all 0 to 0; the axes then keep the scales they
      // had.
      if (ShownSeries > 0) ScaleAxes();
    }
  }
  ReadyToDraw = ready;
}

void TGrafIt::ScaleAxes() {
  // Relies on the DataMin, DataMax, SmallestPositive and AnyRightAxis that ComputeDataRanges has
  // just set.
  auto& s = Settings;
  const bool xy = static_cast<TGChartType>(s.GraphType) == TGChartType::XY;

  // X
  if (!xy) {
    // Categories are whole point numbers, so the step is 1 and there is no power of ten, also when
    // the limits are set by hand.
    ScaleX.Min = 1;
    ScaleX.Max = ScaleX.DataMax;
    ScaleX.Step = 1;
    ScaleX.Exponent = 0;
    if (!s.AutoScaleX) {
      ScaleX.Min = s.UserMinX;
      ScaleX.Max = s.UserMaxX;
    }
  } else if (s.AutoScaleX) {
    // Must come before ScaleAxis: the check may clear s.LogX, and the scaling below has to see the
    // new value.
    if (s.LogX && ScaleX.DataMin <= 0) CheckLogRange(s.LogX, ScaleX.SmallestPositive);
    if (s.XAsDateTime) {
      // The unit is stored in Settings because the chart options read it to decide whether limits
      // are entered as dates or as times.
      s.DateUnit = static_cast<uint8_t>(ScaleDateAxis(ScaleX, ScaleX.DataMin, ScaleX.DataMax));
    } else {
      ScaleAxis(ScaleX, ScaleX.DataMin, ScaleX.DataMax, ScaleX.SmallestPositive, s.LogX, s.ZeroInRangeX);
      if (s.UseFixedExponentX && !s.LogX) ScaleToFixedExponent(ScaleX, s.FixedExponentX);
    }
  } else if (s.XAsDateTime) {
    s.DateUnit = static_cast<uint8_t>(ScaleDateAxis(ScaleX, s.UserMinX, s.UserMaxX));
    // The call above is needed for the unit and the steps. The limits are put back afterwards, so
    // the axis shows exactly what was entered.
    ScaleX.Min = s.UserMinX;
    ScaleX.Max = s.UserMaxX;
  } else {
    ScaleX.Min = s.UserMinX;
    ScaleX.Max = s.UserMaxX;
    if (s.LogX && ScaleX.Min <= 0) CheckLogRange(s.LogX, ScaleX.SmallestPositive);
    ScaleX.Step = s.UserStepX;
    ScaleX.MinorStep = s.UserMinorStepX;
    // The exponent is only assigned and nothing is recalculated, because limits set by hand are
    // already in its units. Without a fixed exponent the one in ScaleX stays, which ZoomTo depends
    // on.
    if (s.UseFixedExponentX) ScaleX.Exponent = s.FixedExponentX;
  }

  // Y and Y2
  struct TYAxis {
    // The scale and the log switch are references because the loop writes to them: CheckLogRange
    // must be able to clear the switch in Settings. The other members are only read and are
    // copies.
    TAxisScale& a;
    uint8_t auto_, zero, useFixed;
    uint8_t& log;
    int32_t fixed;
    double userMin, userMax, userStep, userMinor;
    bool wanted;
  };
  const TYAxis axes[] = {
      {ScaleY, s.AutoScaleY, s.ZeroInRangeY, s.UseFixedExponentY, s.LogY, s.FixedExponentY, s.UserMinY, s.UserMaxY,
       s.UserStepY, s.UserMinorStepY, true},
      {ScaleY2, s.AutoScaleY2, s.ZeroInRangeY2, s.UseFixedExponentY2, s.LogY2, s.FixedExponentY2, s.UserMinY2,
       s.UserMaxY2, s.UserStepY2, s.UserMinorStepY2, AnyRightAxis}};
  // A bar's length is its value: a bar chart's value axis always holds 0, or a bar twice as long
  // as another would stand for more than twice the value (a logarithmic axis has no 0).
  const auto type = static_cast<TGChartType>(s.GraphType);
  const bool bars = type == TGChartType::Bar || type == TGChartType::Bar3D;
  for (const TYAxis& y : axes) {
    // The right axis is scaled only when a visible series uses it; otherwise it keeps its old
    // scale.
    if (!y.wanted) continue;
    if (y.auto_) {
      // As for X, the check comes first. Because y.log is a reference, the bar rule in the next
      // line already sees a log scale that was just switched off and then includes zero.
      if (y.log && y.a.DataMin <= 0) CheckLogRange(y.log, y.a.SmallestPositive);
      ScaleAxis(y.a, y.a.DataMin, y.a.DataMax, y.a.SmallestPositive, y.log, y.zero || (bars && !y.log));
      // A fixed power of ten on a log axis would move its decades off the data.
      if (y.useFixed && !y.log) ScaleToFixedExponent(y.a, y.fixed);
    } else {
      y.a.Min = y.userMin;
      y.a.Max = y.userMax;
      y.a.Step = y.userStep;
      y.a.MinorStep = y.userMinor;
      if (y.log && y.a.Min <= 0) CheckLogRange(y.log, y.a.SmallestPositive);
      // As on the X axis, these limits are already in units of the power of ten, so
      // ScaleToFixedExponent would convert them a second time.
      if (y.useFixed) y.a.Exponent = y.fixed;
    }
  }
}

// ---- Placing values -------------------------------------------------------------------------------

void TGrafIt::LayOutAxes() {
  // Turns the scales into pixels, so the scales and PlotRect must be final before this runs.
  // ValueToPixel uses what is worked out here and has to wait for it.
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  if (type == TGChartType::XY) LayOutXAxis(ScaleX, Settings.LogX, PlotRect.Left, PlotRect.Right);
  else CategoryWidth = LayOutCategoryAxis(ScaleX, type, PlotRect.Left, PlotRect.Right);
  LayOutYAxis(ScaleY, Settings.LogY, PlotRect.Top, PlotRect.Bottom);
  LayOutYAxis(ScaleY2, Settings.LogY2, PlotRect.Top, PlotRect.Bottom);
}

bool TGrafIt::ValueToPixel(int serie, double x, double y, int& column, int& row) const {
  const auto clampPixel = [](double v) {
    // Converting a double outside the range of int is undefined in C++, so far-off values are held
    // at a thousand million pixels and values that are not finite become 0.
    return std::isfinite(v) ? static_cast<int>(std::clamp(std::round(v), -1e9, 1e9)) : 0;
  };
  // False means that the point cannot be drawn, but the column and row are filled in all the same.
  bool ok = !std::isnan(x) && !std::isnan(y);  // NaN: no point
  const bool xy = static_cast<TGChartType>(Settings.GraphType) == TGChartType::XY;
  if (xy && Settings.LogX) {
    if (x <= 0) {
      // A logarithm needs a value above 0. The point is placed one pixel outside the plot area and
      // reported as not drawable.
      column = PlotRect.Left - 1;
      ok = false;
    } else {
      // On a log axis a unit is one decade, counted from DecadeMin. With DecadeMin 1 and 50 pixels
      // per decade, x = 100 lies 100 pixels right of the plot's left edge.
      column = clampPixel((std::log10(x) - std::log10(ScaleX.DecadeMin)) * ScaleX.PixelsPerUnit) + PlotRect.Left;
    }
  } else {
    // The value is first brought to the axis's power of ten, then measured from the pixel of zero,
    // which may lie outside the plot. With exponent 3 and 40 pixels per unit, 2500 lies 100 pixels
    // right of zero.
    column = clampPixel(x * ScaleX.PixelsPerUnit / AxisPowerOfTen(ScaleX.Exponent)) + ScaleX.ZeroPixel;
  }
  // The range test guards the array; a series number outside it is placed by the left axis.
  const bool right = serie >= 1 && serie <= kMaxSeries && Settings.RightAxis[static_cast<std::size_t>(serie)] != 0;
  const TAxisScale& a = right ? ScaleY2 : ScaleY;
  if (right ? Settings.LogY2 : Settings.LogY) {
    if (y <= 0) {
      row = PlotRect.Bottom + 1;
      ok = false;
    } else {
      // Rows count downwards on the screen, so a larger value is subtracted from the bottom edge.
      row = PlotRect.Bottom - clampPixel((std::log10(y) - std::log10(a.DecadeMin)) * a.PixelsPerUnit);
    }
  } else {
    row = a.ZeroPixel - clampPixel(y * a.PixelsPerUnit / AxisPowerOfTen(a.Exponent));
  }
  return ok;
}

// ---- Right axis ------------------------------------------------------------------------------------

void TGrafIt::AutoAssignYAxes(bool assign, const std::vector<std::string>& names) {
  auto& titles = Data.DefaultTitles;
  titles.YTitle.clear();
  titles.Y2Title.clear();
  const int n = Data.NumberOfSeries;
  const auto shown = [&](int k) { return Settings.SerieVisible[static_cast<std::size_t>(k)] != 0; };
  int shownCount = 0;
  for (int k = 1; k <= n; ++k)
    if (shown(k)) ++shownCount;
  // With fewer than two visible series there is nothing to separate. The method still goes on, so
  // earlier choices for the right axis are cleared and the titles rebuilt.
  if (shownCount < 2) assign = false;

  TSeriesArray<uint8_t> right{};
  if (assign) {
    TSeriesArray<double> mean{};
    TSeriesArray<bool> has{};
    double big = 0, small = std::numeric_limits<double>::infinity();
    for (int k = 1; k <= n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const int last = std::min(Data.LastPoint[i], Data.PointsPerSeries);
      if (!shown(k) || last < 1) continue;
      double sum = 0;
      for (int p = 1; p <= last; ++p) sum += Data.Y(k, p);
      mean[i] = sum / last;
      has[i] = true;
      // `big` and `small` become the largest and smallest mean, both without sign; they tell how
      // far the series lie apart.
      big = std::max(big, std::fabs(mean[i]));
      small = std::min(small, std::fabs(mean[i]));
    }
    // When all means lie within a factor of ten, one axis serves them well. Raising `big` raises
    // the threshold below: for means of 20 and 50 it becomes 0.66 * ln 500 = 4.1, and since ln 50
    // is 3.9 both stay left.
    if (small > 0 && small < std::numeric_limits<double>::infinity() && big / small < 10 && small * big > 0) big *= 10;
    bool allRight = n >= 1;
    for (int k = 1; k <= n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      // A series goes right when the logarithm of its mean is above 0.66 of the largest one. For
      // means of 5 and 1000 the threshold is 4.56: ln 1000 = 6.9 goes right, ln 5 = 1.6 stays
      // left. A mean of 0 has no logarithm and stays left.
      right[i] = has[i] && mean[i] != 0 && big != 0 && std::log(std::fabs(mean[i])) > 0.66 * std::log(big);
      if (!right[i]) allRight = false;
    }
    // Large means can all pass the threshold: with 500 and 10000 it is 6.08, while ln 500 is 6.21.
    // The left axis would then be empty, so all series go back to it.
    if (allRight) right.fill(0);
  }
  for (int k = 1; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    Settings.RightAxis[i] = right[i];
    // Names are looked up by series number, so entry 0 is not used. A list that is too short is
    // allowed and gives those series no part in the title.
    const std::string name = i < names.size() ? names[i] : std::string();
    if (name.empty()) continue;
    std::string& title = right[i] ? titles.Y2Title : titles.YTitle;
    title = CutToShortString(title + ", " + name, kChartTitleLength);
  }
  for (std::string* title : {&titles.YTitle, &titles.Y2Title})
    if (!title->empty()) title->erase(0, 1);
}

// ---- Zoom ---------------------------------------------------------------------------------------

void TGrafIt::ZoomTo(double xa, double xb, double ya, double yb, double y2a, double y2b) {
  auto& s = Settings;
  const auto type = static_cast<TGChartType>(s.GraphType);
  // The zoom rectangle may be drawn in any direction, so each pair is put in rising order first.
  if (xa > xb) std::swap(xa, xb);
  if (ya > yb) std::swap(ya, yb);
  if (y2a > y2b) std::swap(y2a, y2b);
  if (type != TGChartType::XY) {
    const bool bar = type == TGChartType::Bar || type == TGChartType::Bar3D;
    // Category limits must be whole point numbers from 1 up. A left edge at 2.4 gives 3 for bars
    // and 4 for the other category types; a right edge at 5.7 gives 6, but not more than the last
    // point.
    if (bar) s.UserMinX = std::max(1.0, std::trunc(xa) + 1);
    else s.UserMinX = xa < 0 ? 1 : std::trunc(xa) + 2;
    s.UserMaxX = std::min(std::trunc(xb) + 1, ScaleX.DataMax);
  } else {
    s.UserMinX = xa;
    s.UserMaxX = xb;
  }
  s.UserMinY = ya;
  s.UserMaxY = yb;
  s.UserMinY2 = y2a;
  s.UserMaxY2 = y2b;
  // ScaleAxes looks at the user limits only when automatic scaling is off, so without this the
  // zoom would have no effect.
  s.AutoScaleX = s.AutoScaleY = s.AutoScaleY2 = 0;

  // Round the user limits to whole steps as automatic scaling would, without zero.
  const auto round = [](TAxisScale& axis, double& lo, double& hi, double& step, double& minor, bool log,
                        bool useFixed, int32_t fixed) {
    // Scaling is done on a copy, so the real axis gets only the exponent; its limits follow from
    // the settings in CheckAndScale.
    TAxisScale t = axis;
    ScaleAxis(t, lo, hi, lo > 0 ? lo : kNoPositiveValue, log, false);
    if (useFixed && !log) ScaleToFixedExponent(t, fixed);
    lo = t.Min;
    hi = t.Max;
    if (!log) {
      step = t.Step;
      minor = t.MinorStep;
    }
    // The rounded limits are in units of this exponent. ScaleAxes keeps the exponent of an axis
    // set by hand unless it is fixed, so the two must be stored together or the axis would be off
    // by powers of ten.
    axis.Exponent = t.Exponent;
  };
  // Date limits stay exactly as they were drawn, and category limits are whole numbers already.
  if (type == TGChartType::XY && !s.XAsDateTime)
    round(ScaleX, s.UserMinX, s.UserMaxX, s.UserStepX, s.UserMinorStepX, s.LogX, s.UseFixedExponentX,
          s.FixedExponentX);
  round(ScaleY, s.UserMinY, s.UserMaxY, s.UserStepY, s.UserMinorStepY, s.LogY, s.UseFixedExponentY,
        s.FixedExponentY);
  round(ScaleY2, s.UserMinY2, s.UserMaxY2, s.UserStepY2, s.UserMinorStepY2, s.LogY2, s.UseFixedExponentY2,
        s.FixedExponentY2);
  // CheckAndScale(true) marks the chart as ready. Putting the old value back keeps zooming from
  // releasing a chart for drawing that was not ready before.
  const bool wasReady = ReadyToDraw;
  CheckAndScale(true);
  ReadyToDraw = wasReady;
}

void TGrafIt::ZoomReset() {
  // The limits of the zoom stay in Settings but are not used while automatic scaling is on.
  Settings.AutoScaleX = Settings.AutoScaleY = Settings.AutoScaleY2 = 1;
  const bool wasReady = ReadyToDraw;
  CheckAndScale(true);
  ReadyToDraw = wasReady;
}

}  // namespace kv
