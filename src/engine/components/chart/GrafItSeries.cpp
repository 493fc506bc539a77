// Drawing the data of a chart: markers and lines of XY charts, lines, bars and areas of category
// charts (standard or stacked, optionally scaled to 100 %), pies, and the trend line or fitted
// curve of a series; and the hit test of the bar under the mouse.
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/components/chart/GrafItComp.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace {

// Rounds halves away from zero. NaN and infinity become 0, and other values are held within plus
// or minus 1e9, because casting a double that does not fit in an int is undefined.
int GrafItSeriesRound(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -1e9, 1e9));
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// ---- Bar geometry ------------------------------------------------------------------------------

TBarGeometry BarGeometry(int categoryWidth, float barWidth, float barOverlap, int shown) {
  // Offset centres the group in its category, and the last bar ends where the group ends. With a
  // category of 100 pixels, barWidth 0.8, no overlap and 2 series, Group is 80, Offset 10, Width
  // 40 and Spacing 40, so the bars cover 10 to 50 and 50 to 90. With overlap 0.5 the divisor is
  // 1.5, Width about 53.3 and Spacing about 26.7: 10 to 63 and 37 to 90.
  TBarGeometry g;
  g.Group = std::max(1, static_cast<int>(std::trunc(categoryWidth * static_cast<double>(barWidth))));
  g.Offset = GrafItSeriesRound((1 - static_cast<double>(barWidth)) * categoryWidth / 2);
  const int n = std::max(1, shown);
  const float divisor = static_cast<float>(n) - static_cast<float>(n - 1) * barOverlap;
  // A large overlap can bring the divisor to zero or below, as with 2 series and overlap 2. Each
  // bar then takes the full group and Spacing becomes 0.
  g.Width = divisor > 0 ? static_cast<float>(g.Group) / divisor : static_cast<float>(g.Group);
  g.Spacing = n > 1 ? (static_cast<float>(g.Group) - g.Width) / static_cast<float>(n - 1) : 0.0f;
  return g;
}

// k is the rank among the shown series, from 0, not the series number. The position is rounded
// once from the unrounded spacing, so errors do not add up over the bars, and bars without overlap
// share an edge.
int TBarGeometry::Left(int k) const { return GrafItSeriesRound(Offset + static_cast<double>(k) * Spacing); }
int TBarGeometry::Right(int k) const { return GrafItSeriesRound(Offset + static_cast<double>(k) * Spacing + Width); }

// ---- Category charts ----------------------------------------------------------------------------

int TGrafIt::CategoryPixel(int point) const { return ScaleX.ZeroPixel + GrafItSeriesRound((point - 1) * ScaleX.PixelsPerUnit); }

// The x passed is a dummy and the column is dropped: category charts take their column from
// CategoryPixel.
int TGrafIt::ValueRow(int serie, double value) const {
  int col, r;
  ValueToPixel(serie, 0, value, col, r);
  return r;
}

// The zero of the series' axis; the plot's bottom on a logarithmic axis, which has no zero.
int TGrafIt::BarBaseRow(int serie) const {
  // Series are numbered from 1 and index the settings arrays directly, without subtracting 1.
  const auto i = static_cast<std::size_t>(serie);
  const TAxisScale& ya = Settings.RightAxis[i] ? ScaleY2 : ScaleY;
  return (Settings.RightAxis[i] ? Settings.LogY2 : Settings.LogY) ? PlotRect.Bottom : ya.ZeroPixel;
}

// Lines and areas use the full category width, which makes Offset 0. Drawing and hit test both
// take their geometry from here, so they agree on where a bar stands.
TBarGeometry TGrafIt::CategoryBars(bool bar) const {
  return BarGeometry(CategoryWidth, bar ? Settings.BarWidth : 1.0f, Settings.BarOverlap, ShownSerieCount());
}

// Calls visit for each slice, category by category and in series order within a category. When
// visit returns true the walk stops and the result is true; a walk that runs to its end returns
// false. DrawCategoryChart and FindBarAt share it, so a change in stacking reaches both. Rows are
// computed on the axis of series 1, whatever the series.
template <class Visit>
bool TGrafIt::WalkStack(Visit visit) const {
  const bool stacked = Settings.GraphSubType == static_cast<uint8_t>(TGChartSubType::stacked);
  const bool to100 = stacked && Settings.StackedTo100 != 0;
  // Indexed by series number from 1, hence one element more than there are series.
  std::vector<int> prevLower(static_cast<std::size_t>(Data.NumberOfSeries) + 1), prevUpper(prevLower.size());
  std::vector<bool> hasPrev(prevLower.size(), false);
  for (int p = 1; p <= Data.PointsPerSeries; ++p) {
    double pos = 0, neg = 0;
    const double total = p < static_cast<int>(ColumnTotals.size()) ? ColumnTotals[static_cast<std::size_t>(p)] : 0;
    // Turns a running sum into a pixel row. Scaled to 100 %, a column total of 8 with values 2 and
    // 6 gives slices from 0 to 25 and from 25 to 100. A total of 0 puts the slice on the zero row
    // instead of dividing by it.
    const auto stackRow = [&](double sum) {
      if (to100) return total != 0 ? ValueRow(1, sum * 100 / total) : ValueRow(1, 0);
      return ValueRow(1, sum);
    };
    const int x = CategoryPixel(p);
    for (int s = 1; s <= Data.NumberOfSeries; ++s) {
      if (!SerieShown(s) || SerieLast(s) < p) continue;
      double v = Data.Y(s, p);
      if (std::isnan(v)) {  // no point: the series starts again after it
        hasPrev[static_cast<std::size_t>(s)] = false;
        continue;
      }
      // Scaled to 100 %, a negative value counts by its size and stacks upwards with the rest.
      if (to100) v = std::fabs(v);
      // Positive and negative values pile up separately from zero: 5, -3 and 2 give slices 0 to 5,
      // 0 to -3 and 5 to 7. The reference lets the addition below update the right pile, and Lower
      // must be read before that addition, Upper after it.
      double& base = v >= 0 ? pos : neg;
      TStackSlice slice;
      slice.Serie = s;
      slice.Point = p;
      slice.X = x;
      slice.Lower = stackRow(base);
      base += v;
      slice.Upper = stackRow(base);
      const auto k = static_cast<std::size_t>(s);
      // True only if this series had a slice in the category just before, since a missing point
      // clears the flag. That is why PrevX can be taken from p - 1.
      slice.HasPrev = hasPrev[k];
      if (slice.HasPrev) {
        slice.PrevX = CategoryPixel(p - 1);
        slice.PrevLower = prevLower[k];
        slice.PrevUpper = prevUpper[k];
      }
      if (visit(slice)) return true;
      // Stored after the visit, so that the slice still carries the rows of the previous category.
      prevLower[k] = slice.Lower;
      prevUpper[k] = slice.Upper;
      hasPrev[k] = true;
    }
  }
  return false;
}

// ---- Dispatch ------------------------------------------------------------------------------------

void TGrafIt::DrawSeries() {
  // Line, bar and area share one routine, which tells them apart by GraphType.
  switch (static_cast<TGChartType>(Settings.GraphType)) {
    case TGChartType::XY: DrawXYChart(); break;
    case TGChartType::Line:
    case TGChartType::Bar:
    case TGChartType::Area: DrawCategoryChart(); break;
    case TGChartType::Pie: DrawPieChart(); break;
    case TGChartType::Bar3D: break;
  }
}

// ---- XY ------------------------------------------------------------------------------------------

void TGrafIt::DrawXYChart() {
  TCanvas& c = *canvas_;
  const int u = U();
  try {
    for (int s = 1; s <= Data.NumberOfSeries; ++s) {
      if (!SerieShown(s) || SerieLast(s) < 1) continue;
      const auto i = static_cast<std::size_t>(s);
      const int last = SerieLast(s);
      // Slot 0 stays unused so that point numbers index directly. Each point is converted once,
      // and both the line and the markers below rely on placed before reading its pixels.
      std::vector<int> px(static_cast<std::size_t>(last) + 1), py(px.size());
      std::vector<bool> placed(px.size(), false);
      for (int p = 1; p <= last; ++p)
        placed[static_cast<std::size_t>(p)] =
            ValueToPixel(s, Data.X(s, p), Data.Y(s, p), px[static_cast<std::size_t>(p)], py[static_cast<std::size_t>(p)]);

      // A series with a fit gets no joining line; DrawFit draws its curve instead.
      if (Settings.SerieLine[i].Style != 0 && FitSettings.FitType(s) == ftNone) {
        SetSerieLinePen(s);
        bold_.ResetBoldStyle();
        int prev = 0;
        for (int p = 1; p <= last; ++p) {
          const auto k = static_cast<std::size_t>(p);
          // A point without a pixel position is passed over, and the line joins its neighbours.
          if (!placed[k]) continue;
          if (prev > 0) {
            const auto j = static_cast<std::size_t>(prev);
            // A segment with both ends to the right of the plot cannot cross it and is skipped;
            // the others are left to the clipping.
            if (!(px[j] > PlotRect.Right && px[k] > PlotRect.Right))
              DrawClippedLine(bold_, PlotRect, px[j], py[j], px[k], py[k]);
          }
          prev = p;
        }
      }

      // Markers are thinned by their distance in x from the last point that passed, starting from
      // the first point. With distance 2 and x = 0, 1, 2, 3, 4 the points at 2 and 4 pass; with
      // distance 0 every placed point of a linear axis passes.
      double reference = Data.X(s, 1);
      const double distance = Settings.MinMarkerDistanceX;
      for (int p = 1; p <= last; ++p) {
        const auto k = static_cast<std::size_t>(p);
        if (!placed[k]) continue;
        const double x = Data.X(s, p);
        bool passes;
        if (Settings.LogX) {
          // On a logarithmic axis the distance counts in tenths of a decade: 5 asks for half a
          // decade, so after x = 1 the next point to pass lies at about 3.16 or beyond. A
          // reference of zero or less has no logarithm and is replaced by 1 for the points that
          // follow.
          passes = x > 0 && reference > 0 && std::fabs(std::log10(x) - std::log10(reference)) >= distance / 10;
          if (!passes && reference <= 0) reference = 1;
        } else {
          passes = std::fabs(x - reference) >= distance;
        }
        int size = Settings.MarkerSize[i] * u / 2;
        if (passes) {
          // The reference moves for each point that passes, also when its marker falls outside the
          // plot or the series has no marker type.
          reference = x;
          if (px[k] >= PlotRect.Left && px[k] <= PlotRect.Right && py[k] >= PlotRect.Top && py[k] <= PlotRect.Bottom &&
              Settings.MarkerType[i] != 0) {
            TColor edge = Settings.MarkerEdgeColor[i], fill = Settings.MarkerColor[i];
            // Must run before the pen and the marker take these values, or a change made by the
            // handler would come too late.
            if (OnPointStyle) OnPointStyle(s, p, Data.Y(s, p), size, edge, fill);
            c.Pen = TPen{edge, 1};
            DrawMarker(px[k], py[k], size, Settings.MarkerType[i], fill, edge, c, c.CanReadPixels() ? &c : nullptr,
                       AntiAlias);
            // Brings the scaled size back to setting units in whole steps: MarkerSize 5 with u = 3
            // gives size 7, then 7 / 3 * 2 = 4. The minimum of 1 keeps the test below true once a
            // marker has been drawn.
            lastMarkerSize_ = std::max(1, size / std::max(1, u) * 2);
          }
        }
        // Labels keep their distance from the last marker drawn; before any marker none is drawn.
        if (lastMarkerSize_ > 0)
          DrawValueLabel(s, p, x, Data.Y(s, p), px[k], py[k], lastMarkerSize_, 0, 0);
      }
      DrawFit(s, 0);
    }
  } catch (const std::exception& e) {
    ShowInternalError("Fout tijdens het tekenen van de XY grafiek!", e.what());
    ReadyToDraw = false;
  }
}

// ---- Line, bar and area ------------------------------------------------------------------------------

void TGrafIt::DrawCategoryChart() {
  TCanvas& c = *canvas_;
  const int u = U();
  try {
    const auto type = static_cast<TGChartType>(Settings.GraphType);
    const bool bar = type == TGChartType::Bar;
    const bool stacked = Settings.GraphSubType == static_cast<uint8_t>(TGChartSubType::stacked);
    const int cw = CategoryWidth;
    const auto categoryX = [this](int p) { return CategoryPixel(p); };
    const auto row = [this](int s, double v) { return ValueRow(s, v); };
    const TBarGeometry geo = CategoryBars(bar);
    const int group = bar ? geo.Group : cw;
    const int q = geo.Offset;
    const auto inside = [&](int x, int y) {
      return x >= PlotRect.Left && x <= PlotRect.Right && y >= PlotRect.Top && y <= PlotRect.Bottom;
    };
    const auto marker = [&](int s, int p, double v, int x, int y) {
      const auto i = static_cast<std::size_t>(s);
      if (!inside(x, y) || Settings.MarkerType[i] == 0) return;
      int size = Settings.MarkerSize[i] * u / 2;
      TColor edge = Settings.MarkerEdgeColor[i], fill = Settings.MarkerColor[i];
      if (OnPointStyle) OnPointStyle(s, p, v, size, edge, fill);
      c.Pen = TPen{edge, 1};
      DrawMarker(x, y, size, Settings.MarkerType[i], fill, edge, c, c.CanReadPixels() ? &c : nullptr, AntiAlias);
    };
    const auto fillBar = [&](int s, int p, double v, const TRect& r) {
      const auto i = static_cast<std::size_t>(s);
      // Unlike the marker size above, this one is not scaled by u, and it serves only as an
      // argument for the handler.
      int size = Settings.MarkerSize[i];
      TColor edge = Settings.MarkerEdgeColor[i], fill = Settings.FillColor[i];
      if (OnPointStyle) OnPointStyle(s, p, v, size, edge, fill);
      // SetSerieFill comes first; the colour from the handler then replaces the brush colour it
      // set. Without an outline the pen takes the fill colour too, so the edge does not stand out
      // from the bar.
      SetSerieFill(s);
      c.Brush.Color = fill;
      if (Settings.BarOutline[i].Style == 0) c.Pen.Color = fill;
      FillClippedRect(c, PlotRect, fill, edge, Settings.FillStyle[i], r);
    };

    if (!stacked) {
      // Rank among the shown series, which places the bars side by side; a hidden series leaves no
      // gap.
      int k = 0;
      for (int s = 1; s <= Data.NumberOfSeries; ++s) {
        if (!SerieShown(s)) continue;
        const auto i = static_cast<std::size_t>(s);
        const int last = SerieLast(s);
        const int zeroRow = BarBaseRow(s);
        if (bar) {
          for (int p = 1; p <= last; ++p) {
            const double v = Data.Y(s, p);
            if (std::isnan(v)) continue;  // no point
            const int x = categoryX(p);
            const int y = row(s, v);
            // For a value below zero, y lies under zeroRow, so the rectangle is passed with its
            // top below its bottom.
            fillBar(s, p, v, TRect{x + geo.Left(k), y, x + geo.Right(k), zeroRow});
            // The middle of the bar, rounded only once: with offset 10, spacing 40 and width 40
            // the second bar has its label at 10 + 40 + 20 = 70.
            DrawValueLabel(s, p, Data.X(s, p), v, x + GrafItSeriesRound(q + k * geo.Spacing + geo.Width / 2), y,
                           Settings.MarkerSize[i], GrafItSeriesRound(geo.Width), zeroRow);
          }
        } else {
          // Areas that are not stacked also come through here and are drawn as lines.
          if (Settings.SerieLine[i].Style != 0 && FitSettings.FitType(s) == ftNone) {
            SetSerieLinePen(s);
            bold_.ResetBoldStyle();
            // The line joins the points on either side of a point left out.
            int prev = 0, points = 0;
            for (int p = 1; p <= last; ++p) {
              if (std::isnan(Data.Y(s, p))) continue;
              if (prev > 0)
                DrawClippedLine(bold_, PlotRect, categoryX(prev), row(s, Data.Y(s, prev)), categoryX(p),
                                row(s, Data.Y(s, p)));
              prev = p;
              ++points;
            }
            // A series of one point (a chart of one period) has nothing to join: its line is a
            // level over its category, over the whole plot when the chart has one category, so
            // that every series shows in its own line and not only the series with markers.
            if (points == 1) {
              const int x = categoryX(prev), y = row(s, Data.Y(s, prev));
              // The axis runs over whole categories, so a range below 1 means a single one.
              const bool one = ScaleX.Max - ScaleX.Min < 1;
              DrawClippedLine(bold_, PlotRect, one ? PlotRect.Left : x - cw / 2, y, one ? PlotRect.Right : x + cw / 2, y);
            }
          }
          for (int p = 1; p <= last; ++p) {
            if (std::isnan(Data.Y(s, p))) continue;
            const int x = categoryX(p), y = row(s, Data.Y(s, p));
            marker(s, p, Data.Y(s, p), x, y);
            DrawValueLabel(s, p, Data.X(s, p), Data.Y(s, p), x, y, Settings.MarkerSize[i], 0, 0);
          }
        }
        ++k;
      }
      // Fits get a pass of their own after all series, so that no later bar covers them. k has to
      // count the shown series as above for the offset to hit the middle of the right bar.
      k = 0;
      for (int s = 1; s <= Data.NumberOfSeries; ++s) {
        if (!SerieShown(s)) continue;
        DrawFit(s, GrafItSeriesRound(q + geo.Width / 2 + k * geo.Spacing));
        ++k;
      }
      return;
    }

    // Stacked: per category the shown series that have the point, in series order.
    WalkStack([&](const TStackSlice& sl) {
      const int s = sl.Serie, p = sl.Point, x = sl.X, lower = sl.Lower, upper = sl.Upper;
      const auto i = static_cast<std::size_t>(s);
      if (bar) {
        // In a stack all series share the full group width, so Left and Right of the geometry are
        // not used.
        fillBar(s, p, Data.Y(s, p), TRect{x + q, upper, x + q + group, lower});
        DrawValueLabel(s, p, Data.X(s, p), Data.Y(s, p), x + q + group / 2, upper, Settings.MarkerSize[i], group,
                       lower);
        return false;
      }
      // Lines and areas are drawn backwards, from the previous category to this one. The first
      // point of a run therefore has no segment yet.
      if (sl.HasPrev) {
        const int px = sl.PrevX;
        if (type == TGChartType::Area) {
          int size = Settings.MarkerSize[i];
          TColor edge = Settings.MarkerEdgeColor[i], fill = Settings.FillColor[i];
          // The segment takes the style of its right-hand point.
          if (OnPointStyle) OnPointStyle(s, p, Data.Y(s, p), size, edge, fill);
          SetSerieFill(s);
          c.Brush.Color = fill;
          if (Settings.BarOutline[i].Style == 0) c.Pen.Color = fill;
          // The corners run around the shape: up the left side, across, and down the right side.
          // Another order would make the outline cross itself.
          FillClippedPolygon(c, PlotRect, fill,
                             {TPoint{px, sl.PrevLower}, TPoint{px, sl.PrevUpper}, TPoint{x, upper}, TPoint{x, lower}});
        } else if (Settings.SerieLine[i].Style != 0) {
          SetSerieLinePen(s);
          bold_.ResetBoldStyle();
          DrawClippedLine(bold_, PlotRect, px, sl.PrevUpper, x, upper);
        }
        // The label of the previous point waits until the segment to its right has been drawn,
        // otherwise the fill of that segment could cover it.
        DrawValueLabel(s, p - 1, Data.X(s, p - 1), Data.Y(s, p - 1), px, sl.PrevUpper, Settings.MarkerSize[i], 0, 0);
      }
      if (type == TGChartType::Line) marker(s, p, Data.Y(s, p), x, upper);
      // The last point has no segment after it to wait for.
      if (p == SerieLast(s)) DrawValueLabel(s, p, Data.X(s, p), Data.Y(s, p), x, upper, Settings.MarkerSize[i], 0, 0);
      return false;
    });
  } catch (const std::exception&) {
    ShowError("Fout tijdens het tekenen van de grafiek!");
    ReadyToDraw = false;
  }
}

// ---- Pies ------------------------------------------------------------------------------------------

void TGrafIt::DrawPieChart() {
  TCanvas& c = *canvas_;
  const int u = U();
  try {
    // Each whole number from ScaleX.Min to ScaleX.Max is one pie: 1 to 4 gives four, up to
    // kMaxPies.
    const int first = GrafItSeriesRound(ScaleX.Min);
    const int pies = std::clamp(GrafItSeriesRound(ScaleX.Max) - first + 1, 0, kMaxPies);
    if (pies <= 0) return;
    const bool labels = Settings.PieShowPercent || Settings.PieShowValue;
    UseFont(Settings.AxisTitleFont);
    const int titleH = c.TextHeight("fg") * 5 / 4;
    UseFont(Settings.AxisLabelFont);
    const int totalH = c.TextHeight("fg") * 5 / 4;
    UseFont(Settings.ValueLabelFont);
    const int l = c.TextHeight("fg") * 5 / 4;
    // hc and wc are the height and width of a cell around a pie of radius 8, whose diameter is the
    // 16 in both. Labels need a line above and below and their width on either side.
    int hc = u + 16;
    if (Settings.PieShowLabel) hc += titleH;
    if (Settings.PieShowTotal) hc += totalH;
    if (labels) hc += 2 * l;
    int labelW = 0;
    if (Settings.PieShowPercent) labelW = c.TextWidth("88.0 %");
    // The first value of the first series serves as the sample for the width of all value labels.
    if (Settings.PieShowValue && Data.NumberOfSeries >= 1 && Data.PointsPerSeries >= 1)
      labelW = std::max(labelW, c.TextWidth(NumberText(Data.Y(1, 1), Settings.PieDecimals)));
    const int wc = 4 * u + 16 + 2 * labelW;
    const int W = PlotRect.Width(), H = PlotRect.Height();
    // Tells whether all pies fit when the radius is 8 + k, which makes each cell 2 * k larger both
    // ways. The product is taken in long long so that it cannot overflow.
    const auto holds = [&](int k) {
      const int rows = H / (hc + 2 * k), cols = W / (wc + 2 * k);
      return rows > 0 && cols > 0 && static_cast<long long>(rows) * cols >= pies;
    };
    if (!holds(0)) {
      UseFont(Settings.TitleFont);
      c.Brush.Style = TBrushStyle::bsClear;
      c.TextOut(PlotRect.Left + u * 10, (PlotRect.Top + PlotRect.Bottom - c.TextHeight("fg")) / 2,
                "Te weinig ruimte voor het afbeelden van de grafiek!");
      return;
    }
    // Finds the largest radius that fits. For 6 pies in 400 by 300 with wc 60 and hc 50, k = 36
    // gives 3 columns and 2 rows; k = 37 leaves only 2 columns, so the radius is 44. Larger cells
    // never fit more often, so the first failure ends the search.
    int k = 0;
    while (k < 10000 && holds(k + 1)) ++k;
    const int radius = 8 + k;
    int columns = W / (wc + 2 * k);
    int rows = pies % columns == 0 ? pies / columns : pies / columns + 1;
    // A single row is spread over the full width, with as many columns as pies.
    if (rows <= 1) {
      rows = 1;
      columns = pies;
    }
    const int cellW = W / columns, cellH = H / rows;

    for (int n = 0; n < pies; ++n) {
      const int point = first + n;
      // A point outside the data leaves its cell empty; the other pies keep their places.
      if (point < 1 || point > Data.PointsPerSeries) continue;
      const int cellLeft = PlotRect.Left + (n % columns) * cellW;
      const int cellTop = PlotRect.Top + (n / columns) * cellH;
      const int cx = cellLeft + cellW / 2;
      const int cy = cellTop + radius + u + (labels ? l : 0);
      // PieTotals and PieTitles are indexed by the place of the pie from 0, not by point number.
      const double total = PieTotals[static_cast<std::size_t>(n)];
      int under = cy + radius + u + (labels ? l : 0);
      c.Brush.Style = TBrushStyle::bsClear;
      if (Settings.PieShowLabel) {
        UseFont(Settings.AxisTitleFont);
        const std::string& title = PieTitles[static_cast<std::size_t>(n)];
        c.TextOut(cx - c.TextWidth(title) / 2, under, title);
        under += titleH;
      }
      if (Settings.PieShowTotal) {
        UseFont(Settings.AxisLabelFont);
        std::string text = FormatFloat(
            Settings.PieTotalDecimals > 0 ? "#,##0." + std::string(std::min<int>(Settings.PieTotalDecimals, 15), '0')
                                          : "#,##0",
            total, FormatSettings);
        c.TextOut(cx - c.TextWidth(text) / 2, under, text);
      }
      // Title and total are already drawn at this stage; only the slices, which divide by the
      // total, are skipped. Written this way the test also catches NaN.
      if (!(total > 0)) continue;
      double angle = 90;  // degrees, counter-clockwise from three o'clock
      for (int s = 1; s <= Data.NumberOfSeries; ++s) {
        if (!SerieShown(s)) continue;
        const auto i = static_cast<std::size_t>(s);
        const double v = std::fabs(Data.Y(s, point));
        const double span = v / total * 360;
        // Slices run clockwise from twelve o'clock. A value of 1 in a total of 4 spans 90 degrees,
        // from 90 down to 0, with its middle at 45, the upper right.
        const double middle = (angle - span / 2) * kPi / 180;
        // A slice of 0.2 % or less is not drawn, but the angle still advances below, so the
        // following slices keep their place.
        if (v / total > 0.002) {
          int x0 = cx, y0 = cy;
          if (Settings.PieMarkSlice[i]) {
            // A marked slice moves out along its middle by a fifth of the radius. The sine is
            // subtracted because pixel rows count downwards.
            x0 += GrafItSeriesRound(std::cos(middle) * 0.2 * radius);
            y0 -= GrafItSeriesRound(std::sin(middle) * 0.2 * radius);
          }
          if (Settings.FillStyle[i] != 1) {
            c.Pen = TPen{Settings.MarkerEdgeColor[i], 1};
            c.Brush = TBrush{Settings.MarkerEdgeColor[i], TBrushStyle::bsSolid};
            c.Pie(x0 - radius, y0 - radius, x0 + radius, y0 + radius, angle, -span);
          }
          SetSerieFill(s);
          c.Pie(x0 - radius, y0 - radius, x0 + radius, y0 + radius, angle, -span);
        }
        if (labels) {
          std::string text;
          // With both options on, the percentage wins. A percentage whose text is "0" gets no
          // label. The value label keeps the sign that the slice itself ignores.
          if (Settings.PieShowPercent) {
            const std::string number = FloatToTextDec(Settings.PieDecimals, v * 100 / total, FormatSettings);
            if (number != "0") text = number + "%";
          } else {
            text = NumberText(Data.Y(s, point), Settings.PieDecimals);
          }
          if (!text.empty()) {
            UseFont(Settings.ValueLabelFont);
            c.Brush = TBrush{Settings.BackGroundColor, TBrushStyle::bsSolid};
            const int w = c.TextWidth(text);
            const double sa = std::sin(middle), ca = std::cos(middle);
            const int lx = cx + GrafItSeriesRound(ca * (radius + w / 2.0 + u));
            // Slides the text from fully above the pie to below it as the sine goes from 1 to -1:
            // its top is at cy - radius - u - l over the pie and at cy + radius + 2 * u under it.
            const int ly = cy - GrafItSeriesRound(sa * (radius + u)) + u - GrafItSeriesRound((sa + 1) * (u + l) / 2);
            c.TextOut(lx - w / 2, ly, text);
          }
        }
        angle -= span;
      }
    }
  } catch (const std::exception& e) {
    ShowError(std::string("Fout tijdens het tekenen van de grafiek! Foutmelding: ") + e.what());
    ReadyToDraw = false;
  }
}

// ---- Fits ------------------------------------------------------------------------------------------------

void TGrafIt::DrawFit(int serie, int xOffset) {
  const auto i = static_cast<std::size_t>(serie);
  const int last = SerieLast(serie);
  const uint8_t fit = FitSettings.FitType(serie);
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  const bool bar = type == TGChartType::Bar;
  // Bar charts have no series line, so there the outline setting decides whether the fit shows.
  const bool lineOn = bar ? Settings.BarOutline[i].Style != 0 : Settings.SerieLine[i].Style != 0;
  if (last < 2 || fit == ftNone || !lineOn) return;
  if (!bar) xOffset = 0;
  TCanvas& c = *canvas_;

  // Category charts fit over the point index from 0.
  const bool categories = type == TGChartType::Line || bar;
  // The x values in Data and the limits of ScaleX are overwritten for the calculation and put back
  // by restore. Each way out after this point must call it, or the chart keeps point indexes in
  // place of its own x values.
  std::vector<double> keptX;
  const double keptMin = ScaleX.Min, keptMax = ScaleX.Max;
  if (categories) {
    for (int p = 1; p <= last; ++p) {
      keptX.push_back(Data.X(serie, p));
      Data.X(serie, p) = p - 1;
    }
    ScaleX.Min = 0;
    ScaleX.Max -= 1;
  }
  const auto restore = [&]() {
    if (!categories) return;
    for (int p = 1; p <= last; ++p) Data.X(serie, p) = keptX[static_cast<std::size_t>(p - 1)];
    ScaleX.Min = keptMin;
    ScaleX.Max = keptMax;
  };

  try {
    std::vector<std::pair<double, double>> line;
    if (fit == ftMovingAverage || fit == ftMovingMedian) {
      const int period = FitSettings.Period(serie);
      // The moving line starts at the first data point itself and, below, ends at the last one.
      line.emplace_back(Data.X(serie, 1), Data.Y(serie, 1));
      for (int w = 1; w <= last; ++w) {
        // The window holds period points around w: period 3 takes w - 1 to w + 1, and period 4
        // takes w - 2 to w + 1.
        const int from = w - period / 2;
        if (fit == ftMovingAverage) {
          double sx = 0, sy = 0;
          for (int p = from; p < from + period; ++p) {
            // Past the ends, the first or last point is counted again, so the divisor stays
            // period. With period 3 the first average is (2 * y1 + y2) / 3, and x is averaged the
            // same way.
            const int q = std::clamp(p, 1, last);
            sx += Data.X(serie, q);
            sy += Data.Y(serie, q);
          }
          line.emplace_back(sx / period, sy / period);
        } else {
          std::vector<double> ys;
          // The median cuts the window off at the ends instead of repeating points, so its count
          // can be even; then the two middle values are averaged. Its x is that of the point
          // itself.
          for (int p = std::max(1, from); p < from + period && p <= last; ++p) ys.push_back(Data.Y(serie, p));
          std::sort(ys.begin(), ys.end());
          const std::size_t m = ys.size();
          const double median = m % 2 == 1 ? ys[m / 2] : (ys[m / 2 - 1] + ys[m / 2]) / 2;
          line.emplace_back(Data.X(serie, w), median);
        }
      }
      line.emplace_back(Data.X(serie, last), Data.Y(serie, last));
    } else {
      const int degree = fit == ftLinear ? 1 : FitSettings.Degree(serie);
      CalcFit(serie, degree, true, static_cast<uint8_t>(fit - 1));
      const auto& a = FitCoefficients;
      // The axis limits are multiplied by the power of ten of the axis before the function is
      // evaluated on them.
      const double scale = AxisPowerOfTen(ScaleX.Exponent);
      const double x0 = ScaleX.Min * scale, x1 = ScaleX.Max * scale;
      // For the exponential and the power curve a[0] is the logarithm of the factor: with a[0] =
      // ln 2 and a[1] = 1 the power curve gives 6 at x = 3. In the polynomial xp holds the running
      // power of x: coefficients 1, 2, 3 at x = 2 give 1 + 4 + 12 = 17.
      const auto f = [&](double x) {
        switch (fit) {
          case ftLinear: return a[0] + a[1] * x;
          case ftPolynomial: {
            double y = 0, xp = 1;
            for (int k = 0; k <= std::min(degree, 8); ++k, xp *= x) y += a[static_cast<std::size_t>(k)] * xp;
            return y;
          }
          case ftExponential: return std::exp(a[0]) * std::exp(a[1] * x);
          case ftLogarithmic: return x > 0 ? a[0] + a[1] * std::log(x) : 0.0;
          default: return std::exp(a[0]) * PowerOf(x, a[1]);
        }
      };
      if (fit == ftLinear) {
        line.emplace_back(x0, f(x0));
        line.emplace_back(x1, f(x1));
      } else {
        // Curves are drawn as 200 straight pieces of equal width in x.
        for (int k = 0; k <= 200; ++k) {
          const double x = x0 + (x1 - x0) * k / 200;
          line.emplace_back(x, f(x));
        }
      }
    }
    std::vector<TPoint> pixels;
    for (const auto& [x, y] : line) {
      int px, py;
      // Must run before restore, as it relies on the changed ScaleX. Points that cannot be placed
      // drop out and their neighbours are joined.
      if (!std::isfinite(y) || !ValueToPixel(serie, x, y, px, py)) continue;
      pixels.push_back(TPoint{px + xOffset, py});
    }
    restore();
    SetFitPen(serie);
    bold_.ResetBoldStyle();
    for (std::size_t k = 1; k < pixels.size(); ++k)
      DrawClippedLine(bold_, PlotRect, pixels[k - 1].X, pixels[k - 1].Y, pixels[k].X, pixels[k].Y);
    // On bars the fit is drawn a second time, one row lower, in the outline colour.
    if (bar) {
      c.Pen = TPen{Settings.BarOutline[i].Color, 1};
      bold_.ResetBoldStyle();
      for (std::size_t k = 1; k < pixels.size(); ++k)
        DrawClippedLine(bold_, PlotRect, pixels[k - 1].X, pixels[k - 1].Y + 1, pixels[k].X, pixels[k].Y + 1);
    }
  } catch (...) {
    // Restoring twice does no harm, as the same values are written again. The callers catch the
    // exception, report it and clear ReadyToDraw.
    restore();
    throw;
  }
}

// ---- The bar under the mouse ------------------------------------------------------------------------

bool TGrafIt::FindBarAt(int px, int py, int& serie, int& point) const {
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  // Only category charts are searched. serie and point are written on a hit and otherwise keep
  // what the caller put in them.
  if (type != TGChartType::Line && type != TGChartType::Bar && type != TGChartType::Area) return false;
  const bool bar = type == TGChartType::Bar;
  const bool stacked = Settings.GraphSubType == static_cast<uint8_t>(TGChartSubType::stacked);
  const TBarGeometry geo = CategoryBars(bar);
  if (!stacked) {
    // Has to count the shown series just as the drawing does. Where bars overlap, the series with
    // the lowest number is found.
    int k = 0;
    for (int s = 1; s <= Data.NumberOfSeries; ++s) {
      if (!SerieShown(s)) continue;
      const int zeroRow = BarBaseRow(s);
      for (int p = 1; p <= SerieLast(s); ++p) {
        if (std::isnan(Data.Y(s, p))) continue;  // no point
        const int x = CategoryPixel(p), y = ValueRow(s, Data.Y(s, p));
        // Bars are tested over their full rectangle; lines and areas by a box reaching 3 pixels to
        // each side of the point.
        const bool hit = bar ? PointInBox(px, py, x + geo.Left(k), x + geo.Right(k), y, zeroRow)
                             : PointInBox(px, py, x - 3, x + 3, y - 3, y + 3);
        if (hit) {
          serie = s;
          point = p;
          return true;
        }
      }
      ++k;
    }
    return false;
  }
  return WalkStack([&](const TStackSlice& sl) {
    bool hit;
    if (bar)
      hit = PointInBox(px, py, sl.X + geo.Offset, sl.X + geo.Offset + geo.Group, sl.Lower, sl.Upper);
    else if (type == TGChartType::Area)
      hit = sl.HasPrev && PointInBox(px, py, sl.PrevX, sl.X, sl.Lower, sl.Upper);
    else
      hit = PointInBox(px, py, sl.X - 3, sl.X + 3, sl.Upper - 3, sl.Upper + 3);
    if (hit) {
      serie = sl.Serie;
      point = sl.Point;
    }
    return hit;
  });
}

}  // namespace kv
