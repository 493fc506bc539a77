// Drawing a whole chart: the order of the drawing, the titles, the legend, the axes with their
// labels, ticks and grid lines, the value labels at points, the fit detail lines and the hit test
// of the nearest point. The series themselves are drawn in GrafItSeries.cpp.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "engine/components/chart/ChartAxisLayout.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/components/controls/FormText.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace {

// Rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3. A non-finite value becomes 0 and
// the rest is held within 1e9 either way, because converting an out-of-range double to int is
// undefined.
int GrafItDrawRound(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -1e9, 1e9));
}

// Styles 0, 3 and those above 8 fall through to a clear brush. DrawLegend treats the ones above 8
// as gradients and does not come here for them.
TBrushStyle FillBrushStyle(uint8_t style) {
  switch (style) {
    case 1: return TBrushStyle::bsSolid;
    case 2: return TBrushStyle::bsBDiagonal;
    case 4: return TBrushStyle::bsCross;
    case 5: return TBrushStyle::bsDiagCross;
    case 6: return TBrushStyle::bsFDiagonal;
    case 7: return TBrushStyle::bsHorizontal;
    case 8: return TBrushStyle::bsVertical;
    default: return TBrushStyle::bsClear;
  }
}

}  // namespace

// ---- Pens, brushes and fonts ---------------------------------------------------------------------

bool TGrafIt::SerieShown(int serie) const {
  // Series are numbered from 1. The range test has to come before the lookup, since it is what
  // keeps the index into SerieVisible valid.
  return serie >= 1 && serie <= Data.NumberOfSeries && Settings.SerieVisible[static_cast<std::size_t>(serie)] != 0;
}

int TGrafIt::ShownSerieCount() const {
  int shown = 0;
  for (int s = 1; s <= Data.NumberOfSeries; ++s)
    if (SerieShown(s)) ++shown;
  return shown;
}

// Gives the number of the last usable point, held within 0 and PointsPerSeries. An unknown series
// gives 0, so a loop from point 1 to SerieLast does nothing for it.
int TGrafIt::SerieLast(int serie) const {
  if (serie < 1 || serie > Data.NumberOfSeries) return 0;
  return std::clamp(Data.LastPoint[static_cast<std::size_t>(serie)], 0, Data.PointsPerSeries);
}

// Replaces the whole canvas font, with Arial and size 9 standing in for an empty name or a size of
// zero or less. A colour set directly on the canvas font therefore lasts until the next call.
void TGrafIt::UseFont(const FontRecord& font) {
  TFont f;
  f.Name = font.Name.empty() ? "Arial" : font.Name;
  f.Size = font.Size > 0 ? font.Size : 9;
  f.Color = font.Color;
  f.Style = font.Style;
  canvas_->Font = f;
}

// Builds the format from the number of decimals: 2 gives "#,##0.00", and zero or less gives whole
// numbers. The zeros stop at 15 however many decimals are asked for.
std::string TGrafIt::NumberText(double value, int decimals) const {
  std::string format = "#,##0";
  if (decimals > 0) format += "." + std::string(static_cast<std::size_t>(std::min(decimals, 15)), '0');
  return FormatFloat(format, value, FormatSettings);
}

// Also puts bold_ back to style 1. The axis code calls this after each grid line, otherwise the
// next ticks and axis lines would be drawn with the grid's pen.
void TGrafIt::SetBorderPen() {
  canvas_->Pen = TPen{Settings.BorderColor, std::max<int>(1, Settings.BorderWidth), TPenStyle::psSolid,
                      TPenMode::pmCopy};
  bold_.ResetBoldStyle();
  bold_.SetBoldWidth(1);
}

// With line style 0 nothing is changed and the previous pen stays active, so a caller that must
// not draw in that case has to test the style itself, as DrawLegend does.
void TGrafIt::SetSerieLinePen(int serie) {
  const TSerieLine& l = Settings.SerieLine[static_cast<std::size_t>(serie)];
  if (l.Style == 0) return;
  canvas_->Pen = TPen{l.Color, std::max<int>(1, l.Width), TPenStyle::psSolid, TPenMode::pmCopy};
  // SetBoldWidth receives the style number of the line here; its width in pixels is already in the
  // pen.
  bold_.SetBoldWidth(l.Style);
}

// A bar without an outline still gets a pen, one pixel wide in the fill colour, so its edge blends
// into the fill.
void TGrafIt::SetSerieFill(int serie) {
  const auto i = static_cast<std::size_t>(serie);
  if (Settings.BarOutline[i].Style != 0)
    canvas_->Pen = TPen{Settings.BarOutline[i].Color, std::max<int>(1, Settings.BarOutline[i].Width)};
  else
    canvas_->Pen = TPen{Settings.FillColor[i], 1};
  canvas_->Brush = TBrush{Settings.FillColor[i], FillBrushStyle(Settings.FillStyle[i])};
}

void TGrafIt::SetGridPen(const TGridPen& pen) {
  bold_.ResetBoldStyle();
  canvas_->Pen = TPen{pen.Color, std::max<int>(1, pen.Width)};
  bold_.SetBoldWidth(pen.Style);
}

// In a bar chart the fit line takes the fill colour of the series with the width and style of the
// bar outline. Other chart types use the line settings of the series.
void TGrafIt::SetFitPen(int serie) {
  const auto i = static_cast<std::size_t>(serie);
  if (static_cast<TGChartType>(Settings.GraphType) == TGChartType::Bar) {
    canvas_->Pen = TPen{Settings.FillColor[i], std::max<int>(1, Settings.BarOutline[i].Width)};
    bold_.SetBoldWidth(Settings.BarOutline[i].Style);
  } else {
    SetSerieLinePen(serie);
  }
}

// ---- Draw ------------------------------------------------------------------------------------------

void TGrafIt::Draw() {
  // PlotRect starts as the outer rectangle and shrinks as each part takes its strip, so the order
  // below decides both the layout and what lies on top. Nothing is drawn until the chart is set
  // up, ready and has a canvas.
  if (!setUp_ || !ReadyToDraw || canvas_ == nullptr) return;
  const auto started = std::chrono::steady_clock::now();
  TCanvas& c = *canvas_;
  const int u = U();
  bold_.SetBoldCanvas(&c);
  bold_.SetBoldBitmap(c.CanReadPixels() ? &c : nullptr);
  bold_.SetAntiAlias(AntiAlias);
  // Clearing the layout makes LegendSerieAt answer 0 when this draw puts no legend on the canvas,
  // instead of reacting to the place of an earlier one.
  LegendBox = TLegendLayout{};
  lastMarkerSize_ = 0;

  PlotRect = OuterRect;
  c.Brush = TBrush{Settings.BackGroundColor, TBrushStyle::bsSolid};
  c.Pen = TPen{Printing ? clBlack : Settings.BackGroundColor, 1};
  c.Rectangle(PlotRect.Left, PlotRect.Top, PlotRect.Right, PlotRect.Bottom);
  PlotRect = TRect{PlotRect.Left + u, PlotRect.Top + u, PlotRect.Right - u, PlotRect.Bottom - u};
  ResetMargins();

  const int shown = ShownSerieCount();
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  const auto legend = static_cast<TGLegendLoc>(Settings.LegendLocation);

  if (shown > 0) {
    // The fit lines take their strip first, so they end up at the very bottom, below a legend that
    // is placed at the bottom.
    if (Settings.ShowFitDetails) ReserveFitLines();
    // A docked legend narrows PlotRect and so has to come before the labels are measured. A free
    // one takes no room and waits until the series are drawn.
    if (legend != TGLegendLoc::LGFree) DrawLegend();
    if (type != TGChartType::Pie) {
      // The Y axes go first because MeasureXLabels subtracts their margins to find the width left
      // for the X labels.
      MeasureYLabels(true);
      if (AnyRightAxis) MeasureYLabels(false);
      MeasureXLabels();
    }
    // The titles are centred with the margins measured above, which are still part of PlotRect at
    // this point.
    DrawTitles();
    // Pie and Bar3D skip this block, so they reach DrawSeries with the label margins still inside
    // PlotRect and without these axes.
    if (type != TGChartType::Pie && type != TGChartType::Bar3D) {
      PlotRect.Right -= LabelMarginRight;
      PlotRect.Left += LabelMarginLeft;
      PlotRect.Bottom -= LabelMarginBottom;
      // On a very small canvas the margins can be larger than the chart. One pixel is kept in each
      // direction so that the rectangle does not turn inside out.
      if (PlotRect.Right <= PlotRect.Left) PlotRect.Right = PlotRect.Left + 1;
      if (PlotRect.Bottom <= PlotRect.Top) PlotRect.Bottom = PlotRect.Top + 1;
      // PlotRect has its final size here. The axis code after this combines its edges with the
      // zero pixels and scale factors, so a later change to the rectangle would pull them apart.
      LayOutAxes();
      // The right axis has no grid lines and may precede the background. The left axis and the X
      // axis draw grid lines inside the plot, which the background fill would cover if it came
      // later.
      if (AnyRightAxis) DrawYAxis(false);
      DrawPlotBackground();
      DrawYAxis(true);
      DrawXAxis();
      DrawPlotFrame();
    }
    DrawSeries();
    // Drawn after the series, a free legend lies on top of them, and its percentages refer to the
    // final PlotRect.
    if (legend == TGLegendLoc::LGFree) DrawLegend();
    if (Settings.ShowFitDetails) DrawFitLines();
    if (OnAfterDraw) OnAfterDraw();
  } else {
    // Without a visible series there is only a message, which tells a chart with no series at all
    // from one whose series are all switched off. OnAfterDraw is not called in this case.
    UseFont(Settings.TitleFont);
    c.Brush.Style = TBrushStyle::bsClear;
    const int hidden = Data.NumberOfSeries;
    if (hidden == 0)
      c.TextOut(10, 10, "Geen data om weer te geven");
    else
      c.TextOut(10, 10, "Geen data om weer te geven. De weergave van " + std::to_string(hidden) +
                            " series is uitgeschakeld!");
  }
  c.Brush = TBrush{Settings.BackGroundColor, TBrushStyle::bsSolid};
  LastDrawMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// These are the minimum margins. The right one keeps this value in a chart without a right axis,
// because MeasureYLabels(false) is skipped there.
void TGrafIt::ResetMargins() {
  LabelMarginLeft = LabelMarginRight = LabelMarginBottom = 2 * U();
  YDecimals = Y2Decimals = 0;
}

// ---- Titles ------------------------------------------------------------------------------------------

void TGrafIt::DrawTitles() {
  // Works from the top down and moves PlotRect.Top below what it has drawn. The room for the X
  // title and for vertical Y titles is not taken here, as the label margins already include it.
  TCanvas& c = *canvas_;
  const int u = U();
  const auto& t = Data.ShownTitles;
  const int middle = (PlotRect.Left + PlotRect.Right) / 2;
  c.Brush.Style = TBrushStyle::bsClear;
  for (const auto& [text, font] : {std::pair{&t.Header1, &Settings.TitleFont}, std::pair{&t.Header2, &Settings.SubTitleFont}}) {
    if (text->empty()) continue;
    UseFont(*font);
    FormTextOut(c, middle, PlotRect.Top, *text, true);
    // A quarter of the text height is added as spacing: a height of 16 moves the top down by 20.
    PlotRect.Top += c.TextHeight("fg") * 5 / 4;
  }
  UseFont(Settings.AxisTitleFont);
  const int h = c.TextHeight("fg");
  bool horizontalAtTop = false;
  // An exponent other than 0 adds "x 10" with the exponent in superscript, even to an empty title.
  // That is why the measuring methods reserve title room for an exponent as well.
  const auto withExponent = [](const std::string& title, int exponent) {
    if (exponent == 0) return title;
    return title + " x 10" + FormTextSuperscript(std::to_string(exponent));
  };
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  if (type != TGChartType::Pie) {
    const std::string x = withExponent(t.XTitle, ScaleX.Exponent);
    if (!x.empty()) {
      // Centres the title on the plot area rather than on the whole rectangle. With edges 0 and
      // 600 and margins of 60 and 20 the middle is 320.
      const int xm = (PlotRect.Left + LabelMarginLeft + PlotRect.Right - LabelMarginRight) / 2;
      FormTextOut(c, xm, PlotRect.Bottom - h, x, true);
    }
    const std::string y = withExponent(t.YTitle, ScaleY.Exponent);
    if (!y.empty()) {
      if (Settings.VerticalYTitles) {
        FormTextOutVertical(c, PlotRect.Left, (PlotRect.Top + PlotRect.Bottom - LabelMarginBottom) / 2, y, true);
      } else {
        FormTextOut(c, PlotRect.Left, PlotRect.Top, y, false);
        horizontalAtTop = true;
      }
    }
    if (AnyRightAxis) {
      const std::string y2 = withExponent(t.Y2Title, ScaleY2.Exponent);
      if (!y2.empty()) {
        if (Settings.VerticalYTitles) {
          FormTextOutVertical(c, PlotRect.Right - h, (PlotRect.Top + PlotRect.Bottom - LabelMarginBottom) / 2, y2,
                              true);
        } else {
          // Twice the half width is the full width, so the text ends at the right edge.
          FormTextOut(c, PlotRect.Right - 2 * FormTextHalfWidth(c, y2), PlotRect.Top, y2, false);
          horizontalAtTop = true;
        }
      }
    }
  } else if (Settings.PieShowXTitle && !t.XTitle.empty()) {
    FormTextOut(c, PlotRect.Left, PlotRect.Top, t.XTitle, false);
    horizontalAtTop = true;
  }
  // Horizontal Y and Y2 titles share one line at the left and right, so the height is taken once
  // even when both are present.
  if (horizontalAtTop) PlotRect.Top += h + 2 * u;
}

// ---- Legend --------------------------------------------------------------------------------------------

void TGrafIt::DrawLegend() {
  // Sizes the grid of entries, places the box, takes its room from PlotRect for a docked legend,
  // records the layout for LegendSerieAt and then draws the entries. Hidden series keep their
  // entry, in silver.
  const auto loc = static_cast<TGLegendLoc>(Settings.LegendLocation);
  if (loc == TGLegendLoc::LGNone) return;
  TCanvas& c = *canvas_;
  const int u = U();
  const int n = Data.NumberOfSeries;
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  const bool lineSymbol = type == TGChartType::XY || type == TGChartType::Line;
  const int r = lineSymbol ? 20 * u : 10 * u;

  UseFont(Settings.LegendFont);
  int largestMarker = 2;
  int widest = 10;
  // All series count for the sizes, hidden ones too, so switching a series off does not change the
  // size of the entries.
  for (int s = 1; s <= n; ++s) {
    largestMarker = std::max<int>(largestMarker, Settings.MarkerSize[static_cast<std::size_t>(s)]);
    widest = std::max(widest, c.TextWidth(Data.SerieNames[static_cast<std::size_t>(s)]));
  }
  int rowHeight = std::max(c.TextHeight("fg"), largestMarker * u / 2) + 2 * u;
  if (!lineSymbol) rowHeight += u;
  const int columnWidth = widest + r + 6 * u;

  int columns = 1, rows = 1;
  // Divides rounding up: 7 series in 3 columns need 3 rows.
  const auto rowsFor = [n](int cols) {
    cols = std::max(1, cols);
    return n % cols == 0 ? n / cols : n / cols + 1;
  };
  if (loc == TGLegendLoc::LGLeft || loc == TGLegendLoc::LGRight) {
    // At the sides the height decides. As many rows as fit are used, and further series go into
    // extra columns: 7 series with room for 3 rows give 3 columns.
    rows = std::max(1, (PlotRect.Height() - 10 * u) / rowHeight);
    columns = n % rows == 0 ? n / rows : n / rows + 1;
    columns = std::max(1, columns);
    if (columns == 1) rows = n;
  } else {
    columns = loc == TGLegendLoc::LGBottom ? (PlotRect.Width() - 10 * u) / columnWidth : Settings.LegendColumns;
    columns = std::max(1, columns);
    rows = rowsFor(columns);
    // One row may offer more columns than there are series. Reducing them to n keeps the box no
    // wider than its entries: 3 series with room for 5 columns use 3.
    if (rows == 1) columns = n;
  }
  rows = std::max(1, rows);
  const int boxWidth = columns * columnWidth + 6 * u;
  const int boxHeight = rows * rowHeight + 2 * u;
  int left = PlotRect.Left, top = PlotRect.Top;
  switch (loc) {
    case TGLegendLoc::LGLeft:
      left = PlotRect.Left;
      top = (PlotRect.Top + PlotRect.Bottom - boxHeight) / 2;
      PlotRect.Left = left + boxWidth + 3 * u;
      break;
    case TGLegendLoc::LGRight:
      left = PlotRect.Right - boxWidth;
      top = (PlotRect.Top + PlotRect.Bottom - boxHeight) / 2;
      PlotRect.Right = left - 3 * u;
      break;
    case TGLegendLoc::LGBottom:
      left = (PlotRect.Left + PlotRect.Right - boxWidth) / 2;
      top = PlotRect.Bottom - boxHeight;
      PlotRect.Bottom = top - 2 * u;
      break;
    default:  // LGFree
      left = PlotRect.Left + GrafItDrawRound(PlotRect.Width() * Settings.LegendLeftPct / 100.0);
      top = PlotRect.Top + GrafItDrawRound(PlotRect.Height() * Settings.LegendTopPct / 100.0);
      // A box that would pass the right or bottom edge is moved back inside, so a high percentage
      // places it against that edge.
      if (left + boxWidth > PlotRect.Right - u) left = PlotRect.Right - u - boxWidth;
      if (top + boxHeight > PlotRect.Bottom - u) top = PlotRect.Bottom - u - boxHeight;
      break;
  }
  SetBorderPen();
  c.Brush = TBrush{Settings.BackGroundColor, TBrushStyle::bsSolid};
  c.Rectangle(left, top, left + boxWidth, top + boxHeight);

  // Everything LegendSerieAt needs to turn a pixel back into a series is kept here. The drawing
  // loop below uses the same fields, which keeps hit test and picture in step.
  LegendBox.Shown = true;
  LegendBox.Left = left;
  LegendBox.Top = top;
  LegendBox.Right = left + boxWidth;
  LegendBox.Bottom = top + boxHeight;
  LegendBox.Columns = columns;
  LegendBox.Rows = rows;
  LegendBox.RowHeight = rowHeight;
  LegendBox.ColumnWidth = columnWidth;
  LegendBox.EntryLeft = left + 3 * u;
  LegendBox.EntryTop = top + 3 * u / 2;
  LegendBox.ByRow = loc == TGLegendLoc::LGBottom || loc == TGLegendLoc::LGFree;

  for (int s = 1; s <= n; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const int k = s - 1;
    // Bottom and free legends fill row by row, side legends column by column. In a grid of 3 by 3,
    // series 6 has k = 5: by row that is column 2, row 1, and by column it is column 1, row 2,
    // counted from 0.
    const int col = LegendBox.ByRow ? k % columns : k / rows;
    const int row = LegendBox.ByRow ? k / columns : k % rows;
    const int x = LegendBox.EntryLeft + col * columnWidth;
    const int y = LegendBox.EntryTop + row * rowHeight;
    const bool hidden = !SerieShown(s);
    if (!lineSymbol) {
      const TRect box{x, y, x + r, y + rowHeight - u};
      const uint8_t fill = Settings.FillStyle[i];
      if (hidden) {
        c.Pen = TPen{clSilver, 1};
        c.Brush = TBrush{clSilver, TBrushStyle::bsSolid};
        c.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
      } else if (fill > 8) {
        // Above 8 the fill style is a gradient kind shifted by 8, so style 10 passes kind 2, from
        // the fill colour to the marker edge colour.
        FillGradient(c, Settings.FillColor[i], Settings.MarkerEdgeColor[i], box, fill - 8);
      } else {
        // The box is first painted solid in the marker edge colour, which then shows between the
        // lines of a hatched brush. Style 1 covers the box by itself and needs no layer
        // underneath.
        if (fill >= 2) {
          c.Pen = TPen{Settings.MarkerEdgeColor[i], 1};
          c.Brush = TBrush{Settings.MarkerEdgeColor[i], TBrushStyle::bsSolid};
          c.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
        }
        SetSerieFill(s);
        c.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
      }
    } else {
      const int ym = y + rowHeight / 2;
      if (Settings.SerieLine[i].Style != 0) {
        SetSerieLinePen(s);
        if (hidden) c.Pen.Color = clSilver;
        bold_.ResetBoldStyle();
        bold_.PlotBoldLine(x, ym, x + r, ym);
      }
      int size = Settings.MarkerSize[i] * u / 2;
      TColor fill = Settings.MarkerColor[i], edge = Settings.MarkerEdgeColor[i];
      // The hook is called as for point 1, with 0.0 as value when the series is empty. Silver is
      // set after it, so a hidden series stays silver whatever the hook chooses.
      if (OnPointStyle) OnPointStyle(s, 1, SerieLast(s) >= 1 ? Data.Y(s, 1) : 0.0, size, edge, fill);
      if (hidden) fill = edge = clSilver;
      c.Pen = TPen{edge, 1};
      DrawMarker(x + r / 2, ym, size, Settings.MarkerType[i], fill, edge, c, c.CanReadPixels() ? &c : nullptr,
                 AntiAlias);
    }
    UseFont(Settings.LegendFont);
    if (hidden) c.Font.Color = clSilver;
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(x + r + 2 * u, y + (rowHeight - c.TextHeight("fg")) / 2, Data.SerieNames[i]);
  }

  // A pie has no Y axis, so its Y title serves as a heading above the legend entries. With the
  // legend at the bottom the text rises above the box, and PlotRect gives up that height too.
  if (type == TGChartType::Pie && Settings.PieShowYTitle && !Data.ShownTitles.YTitle.empty()) {
    UseFont(Settings.AxisTitleFont);
    const int th = c.TextHeight("fg");
    c.Brush.Style = TBrushStyle::bsClear;
    FormTextOut(c, LegendBox.EntryLeft, LegendBox.EntryTop - u - th, Data.ShownTitles.YTitle, false);
    if (loc == TGLegendLoc::LGBottom) PlotRect.Bottom -= th;
  }
  c.Brush = TBrush{Settings.BackGroundColor, TBrushStyle::bsSolid};
}

// The reverse of the placing in DrawLegend; 0 means that no series was hit.
int TGrafIt::LegendSerieAt(int x, int y) const {
  const TLegendLayout& l = LegendBox;
  // Besides a missing legend this catches sizes of zero, which would otherwise be divisors below.
  if (!l.Shown || l.ColumnWidth <= 0 || l.RowHeight <= 0) return 0;
  if (!(x > l.Left && x < l.Right && y > l.Top && y < l.Top + l.Rows * l.RowHeight)) return 0;
  // Clicks in the padding around the entries would give a column or row outside the grid; they
  // count for the nearest one.
  const int col = std::clamp((x - l.EntryLeft) / l.ColumnWidth, 0, l.Columns - 1);
  const int row = std::clamp((y - l.EntryTop) / l.RowHeight, 0, l.Rows - 1);
  // With 3 rows filled by column, column 1 and row 2 give 1 * 3 + 2 + 1 = 6, the series that was
  // drawn there.
  const int n = (l.ByRow ? row * l.Columns + col : col * l.Rows + row) + 1;
  // The last cells of the grid can be empty: with 7 series in 3 by 3 the cells 8 and 9 answer 0.
  return n >= 1 && n <= Data.NumberOfSeries ? n : 0;
}

// ---- Axes --------------------------------------------------------------------------------------------------

void TGrafIt::MeasureYLabels(bool left) {
  // Stores the margin and the number of decimals of one axis. DrawYAxis prints with those same
  // decimals, so the labels match the width measured here.
  TCanvas& c = *canvas_;
  const int u = U();
  TAxisScale& a = left ? ScaleY : ScaleY2;
  const bool log = left ? Settings.LogY : Settings.LogY2;
  const bool fixed = left ? Settings.UseFixedExponentY : Settings.UseFixedExponentY2;
  UseFont(Settings.AxisTitleFont);
  // Only a vertical title needs room beside the labels. A horizontal one takes its height from the
  // top in DrawTitles.
  const int titleRoom = Settings.VerticalYTitles ? c.TextHeight("fg") + u : 0;
  const int decimals = YLabelDecimals(a, fixed, log);
  (left ? YDecimals : Y2Decimals) = decimals;
  UseFont(Settings.AxisLabelFont);
  int width;
  if (log) {
    // On a logarithmic axis a fixed sample text sets the width, whatever the decades are.
    width = c.TextWidth("1.0E123");
  } else {
    // Only the two ends of the scale are measured, and the wider of them sets the margin. Min can
    // be the wider one through its minus sign.
    width = std::max(c.TextWidth(FloatToTextDec(static_cast<uint8_t>(decimals), a.Min, FormatSettings)),
                     c.TextWidth(FloatToTextDec(static_cast<uint8_t>(decimals), a.Max, FormatSettings)));
  }
  int margin = width + 4 * u;
  const std::string& title = left ? Data.ShownTitles.YTitle : Data.ShownTitles.Y2Title;
  if (!title.empty() || a.Exponent != 0) margin += titleRoom;
  (left ? LabelMarginLeft : LabelMarginRight) = margin;
}

// Finds the height of the X labels with their title. Category charts also decide here whether the
// labels stand upright, while an XY chart follows the setting.
void TGrafIt::MeasureXLabels() {
  TCanvas& c = *canvas_;
  const int u = U();
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  UseFont(Settings.AxisLabelFont);
  const int labelHeight = c.TextHeight("fg");
  int margin = labelHeight + 2 * u;
  if (type != TGChartType::XY) {
    int w = 0;
    // Entry 0 of PointLabels is not used, so the last label has index size - 1. An empty list
    // gives -1 and the loop is skipped.
    const int last = std::min<int>(SerieLast(1), static_cast<int>(Data.PointLabels.size()) - 1);
    for (int p = 1; p <= last; ++p) w = std::max(w, c.TextWidth(Data.PointLabels[static_cast<std::size_t>(p)]));
    const double step = ScaleX.Step != 0 ? ScaleX.Step : 1;
    const int n = GrafItDrawRound((ScaleX.Max - ScaleX.Min + 1) / step);
    // Overwrites the setting: labels go upright when the room per category is less than 5/4 of the
    // widest label. With 540 pixels for 12 categories each has 45, and a label of 40 needs 50, so
    // they are turned.
    if (n > 0)
      Settings.VerticalXLabels =
          static_cast<double>(PlotRect.Width() - LabelMarginLeft - LabelMarginRight) / n < w * 5 / 4 ? 1 : 0;
    margin = Settings.VerticalXLabels ? w + 3 * u : labelHeight + 2 * u;
    if (type == TGChartType::Line) margin += 2 * u;
  } else if (Settings.VerticalXLabels) {
    int w;
    if (Settings.XAsDateTime) {
      // A sample moment with two digits in day, month and hour stands for the width of the real
      // labels.
      w = c.TextWidth(FormatTimeSpan(Settings.DateUnit, Settings.UseDateFormat, Settings.UseTimeFormat,
                                     EncodeDate(2000, 12, 22) + EncodeTime(23, 22, 22, 0), Settings.DateFormat,
                                     Settings.TimeFormat, FormatSettings));
    } else {
      const int decimals = XLabelDecimals(ScaleX.Step);
      w = std::max(c.TextWidth(FloatToTextDec(static_cast<uint8_t>(decimals), ScaleX.Min, FormatSettings)),
                   c.TextWidth(FloatToTextDec(static_cast<uint8_t>(decimals), ScaleX.Max, FormatSettings)));
    }
    margin = w + 3 * u;
  } else {
    margin = labelHeight + 5 * u;
  }
  if (!Data.ShownTitles.XTitle.empty() || ScaleX.Exponent != 0) {
    UseFont(Settings.AxisTitleFont);
    margin += c.TextHeight("fg");
  }
  LabelMarginBottom = margin;
}

// Draws labels, ticks, grid lines and the axis line for one side. PlotRect must be final and the
// scale laid out. The canvas pen is shared, so each helper that changes it restores the border
// pen.
void TGrafIt::DrawYAxis(bool left) {
  TCanvas& c = *canvas_;
  const int u = U();
  TAxisScale& a = left ? ScaleY : ScaleY2;
  const bool log = left ? Settings.LogY : Settings.LogY2;
  const bool minor = left ? Settings.MinorTicksY : Settings.MinorTicksY2;
  const int decimals = left ? YDecimals : Y2Decimals;
  const int axisX = left ? PlotRect.Left : PlotRect.Right;
  const int out = left ? -1 : 1;  // the side of the labels and ticks
  UseFont(Settings.AxisLabelFont);
  const int th = c.TextHeight("fg");
  const auto label = [&](int y, const std::string& text) {
    c.Brush.Style = TBrushStyle::bsClear;
    const int w = c.TextWidth(text);
    c.TextOut(left ? axisX - 3 * u - w : axisX + 3 * u, y - th / 2, text);
  };
  const auto tick = [&](int y, int length) {
    c.MoveTo(axisX, y);
    c.LineTo(axisX + out * length, y);
  };
  const auto grid = [&](int y, bool solid) {
    // Horizontal grid lines belong to the left axis. A second set from the right axis would run
    // through the first at other heights.
    if (!left || !Settings.HorGridLines) return;
    SetGridPen(Settings.HorGridPen);
    if (solid) bold_.SetBoldWidth(1);
    bold_.PlotBoldLine(PlotRect.Left, y, PlotRect.Right, y);
    SetBorderPen();
  };
  SetBorderPen();
  if (!log) {
    const double step = a.Step != 0 ? a.Step : 1;
    for (double v : YLabelValues(TAxisScale{a.Min, a.Max, step})) {
      // Pixels count downwards, hence the minus: with zero at pixel 300 and 20 pixels per unit,
      // the value 5 lands on 200.
      const int y = a.ZeroPixel - GrafItDrawRound(v * a.PixelsPerUnit);
      label(y, FloatToTextDec(static_cast<uint8_t>(decimals), v, FormatSettings));
      tick(y, 2 * u);
      // No grid line is drawn at the ends of the scale or on the zero pixel, where the zero line
      // at the end of this method is drawn if it lies inside the plot.
      if (v > a.Min && v < a.Max && y != a.ZeroPixel) grid(y, std::fabs(v) < 0.1);
    }
    if (minor && a.MinorStep > 0) {
      c.Pen.Width = std::max(1, Settings.BorderWidth / 2);
      // Minor ticks run down from the highest multiple of the minor step within the scale: a
      // maximum of 7.3 with step 0.5 starts at 7.0. Truncation rounds a negative maximum upwards,
      // so -2.5 with step 1 first gives -2 and the correction makes it -3.
      double v = std::trunc(a.Max / a.MinorStep);
      if (a.Max < 0) v -= 1;
      v *= a.MinorStep;
      // Limits the number of passes, so the loop also ends when the step is too small to change v.
      const int most = GrafItDrawRound((a.Max - a.Min) / a.MinorStep) + 1;
      for (int k = 0; k < most && v >= a.Min; ++k, v -= a.MinorStep) tick(a.ZeroPixel - GrafItDrawRound(v * a.PixelsPerUnit), u);
      SetBorderPen();
    }
  } else {
    // On a logarithmic axis PixelsPerUnit counts pixels per decade. From a minimum of 1 with 100
    // pixels per decade, the value 20 lies 130 pixels above the bottom.
    const double l0 = std::log10(a.DecadeMin);
    for (double d : DecadeValues(a)) {
      const int y = PlotRect.Bottom - GrafItDrawRound((std::log10(d) - l0) * a.PixelsPerUnit);
      label(y, FloatToShortText(d, FormatSettings));
      tick(y, 2 * u);
      // The highest decade gets its label and tick, but no minor ticks, as these would lie beyond
      // the scale.
      if (d >= a.DecadeMax) break;
      // Without minor ticks k starts at 10, which leaves only the step to the next decade. With
      // them, the lines at 2 to 9 are added and the one at 10 is drawn solid to stand out.
      for (int k = minor ? 2 : 10; k <= 10; ++k) {
        const int yk = PlotRect.Bottom - GrafItDrawRound((std::log10(d * k) - l0) * a.PixelsPerUnit);
        tick(yk, k == 10 ? 2 * u : u);
        if (yk > PlotRect.Top && yk < PlotRect.Bottom) grid(yk, k == 10 && minor);
      }
    }
  }
  SetBorderPen();
  c.MoveTo(axisX, PlotRect.Top);
  c.LineTo(axisX, PlotRect.Bottom);
  // The zero line is drawn once, for the left axis, and only when zero lies strictly between the
  // top and the bottom of the plot.
  if (left && !log && a.ZeroPixel > PlotRect.Top && a.ZeroPixel < PlotRect.Bottom) {
    c.MoveTo(PlotRect.Left, a.ZeroPixel);
    c.LineTo(PlotRect.Right, a.ZeroPixel);
  }
}

void TGrafIt::DrawXAxis() {
  TCanvas& c = *canvas_;
  const int u = U();
  // An exception in here is reported and ends with this axis, so Draw still goes on with the frame
  // and the series.
  try {
    const auto type = static_cast<TGChartType>(Settings.GraphType);
    TAxisScale& a = ScaleX;
    UseFont(Settings.AxisLabelFont);
    const int th = c.TextHeight("fg");
    const int bottom = PlotRect.Bottom;
    const auto vgrid = [&](int x) {
      // Lines within a pixel of the sides are skipped, because they would run along the axis or
      // the frame.
      if (!Settings.VertGridLines || x <= PlotRect.Left + 1 || x >= PlotRect.Right - 1) return;
      SetGridPen(Settings.VertGridPen);
      bold_.PlotBoldLine(x, PlotRect.Top, x, PlotRect.Bottom);
      SetBorderPen();
    };
    const auto tick = [&](int x, int length) {
      c.MoveTo(x, bottom);
      c.LineTo(x, bottom + length);
    };
    SetBorderPen();
    c.Brush.Style = TBrushStyle::bsClear;
    if (type != TGChartType::XY) {
      const double step = a.Step != 0 ? a.Step : 1;
      const int H = std::max(1, GrafItDrawRound((a.Max - a.Min + 1) / step));
      const int cw = CategoryWidth;
      // When the text is higher than a category is wide, labels are left out: height 14 with width
      // 5 gives 3, so categories 1, 4 and 7 are labelled. Ticks are still drawn for all of them.
      const int every = th > cw ? th / cw + 1 : 1;
      const bool bar = type == TGChartType::Bar || type == TGChartType::Bar3D;
      for (int i = 1; i <= H; ++i) {
        const double v = a.Min + (i - 1) * step;
        // Category 1 lies on the zero pixel, hence v - 1: with zero at 60 and 40 pixels per
        // category, category 3 starts at 140.
        const int x = GrafItDrawRound((v - 1) * a.PixelsPerUnit + a.ZeroPixel);
        const int p = GrafItDrawRound(v);
        if ((i - 1) % every == 0 && p >= 1 && p < static_cast<int>(Data.PointLabels.size())) {
          const std::string& text = Data.PointLabels[static_cast<std::size_t>(p)];
          // For bars x is the left side of the category, so half its width is added to centre the
          // label. On a line chart x is the point itself.
          const int xc = bar ? x + cw / 2 : x;
          if (Settings.VerticalXLabels) {
            // Upright text runs upwards from the given position, so its width is added to start it
            // at the lower end, clear of the axis.
            c.TextOutVertical(xc - th / 2, bottom + (bar ? 2 * u : 5 * u) + c.TextWidth(text), text);
          } else {
            // Kept inside the chart, as the labels of an XY chart are.
            const int w = c.TextWidth(text);
            const int lx = std::max(OuterRect.Left, std::min(xc - w / 2, OuterRect.Right - w));
            c.TextOut(lx, bottom + (bar ? u : 5 * u / 2), text);
          }
        }
        tick(x, 2 * u);
        vgrid(x);
      }
    } else if (!Settings.LogX) {
      if (a.ZeroPixel > PlotRect.Left && a.ZeroPixel < PlotRect.Right) {
        c.MoveTo(a.ZeroPixel, PlotRect.Top);
        c.LineTo(a.ZeroPixel, PlotRect.Bottom);
      }
      XDecimals = XLabelDecimals(a.Step);
      for (double v : XLabelValues(a, Settings.XAsDateTime != 0, Settings.DateUnit)) {
        const int x = a.ZeroPixel + GrafItDrawRound(v * a.PixelsPerUnit);
        const std::string text =
            Settings.XAsDateTime
                ? FormatTimeSpan(Settings.DateUnit, Settings.UseDateFormat, Settings.UseTimeFormat, v,
                                 Settings.DateFormat, Settings.TimeFormat, FormatSettings)
                : FloatToTextDec(static_cast<uint8_t>(XDecimals), v, FormatSettings);
        const int w = c.TextWidth(text);
        if (Settings.VerticalXLabels) {
          c.TextOutVertical(x - th / 2, bottom + 3 * u + w, text);
        } else {
          int lx = x - w / 2;
          if (lx + w > OuterRect.Right) lx = OuterRect.Right - w;
          c.TextOut(lx, bottom + 3 * u, text);
        }
        tick(x, 2 * u);
        // The line at zero has already been drawn in the border pen, so the grid leaves it alone.
        if (std::fabs(v) >= 1e-5) vgrid(x);
      }
      if (Settings.MinorTicksX && a.MinorStep > 0) {
        c.Pen.Width = std::max(1, Settings.BorderWidth / 2);
        // Years and months differ in length, so for units 1 to 3 the ticks follow the calendar
        // instead of a fixed step.
        const bool calendar = Settings.XAsDateTime && Settings.DateUnit >= 1 && Settings.DateUnit <= 3;
        // Dates start at the minimum itself, while numbers start at the first multiple of the
        // minor step within the scale.
        double v = Settings.XAsDateTime ? a.Min : RoundUpToStep(a.Min, a.MinorStep);
        // The limit of 1e5 is applied before the conversion, so a tiny step neither overflows the
        // int nor keeps the loop busy for long.
        const int most = static_cast<int>(std::min(1e5, std::trunc((a.Max - a.Min) / a.MinorStep))) + 1;
        for (int k = 0; k < most && v <= a.Max; ++k) {
          tick(a.ZeroPixel + GrafItDrawRound(v * a.PixelsPerUnit), u);
          if (calendar && IsValidDateTime(v)) {
            int y, m, d;
            DecodeDate(v, y, m, d);
            // Moves to the first day of the next period: ten years on for unit 1, one year for
            // unit 2, one month for unit 3. For December m % 12 + 1 is 1 and the year goes up by
            // one.
            double next = Settings.DateUnit == 1 ? EncodeDate(y + 10, 1, 1)
                          : Settings.DateUnit == 2 ? EncodeDate(y + 1, 1, 1)
                                                   : EncodeDate(m == 12 ? y + 1 : y, m % 12 + 1, 1);
            // Stops if the calendar step does not move forward, as the same tick would otherwise
            // be repeated until the limit.
            if (next <= v) break;
            v = next;
          } else {
            v += a.MinorStep;
          }
        }
        SetBorderPen();
      }
    } else {
      // Works as the logarithmic Y axis does, but measured from the left edge. Labels are moved
      // left where they would pass the right side of the plot.
      const double l0 = std::log10(a.DecadeMin);
      for (double d : DecadeValues(a)) {
        const int x = PlotRect.Left + GrafItDrawRound((std::log10(d) - l0) * a.PixelsPerUnit);
        const std::string text = FloatToShortText(d, FormatSettings);
        const int w = c.TextWidth(text);
        c.TextOut(std::min(x - w / 2, PlotRect.Right - w), bottom + 3 * u, text);
        tick(x, 2 * u);
        if (d >= a.DecadeMax) break;
        for (int k = Settings.MinorTicksX ? 2 : 10; k <= 10; ++k) {
          const int xk = PlotRect.Left + GrafItDrawRound((std::log10(d * k) - l0) * a.PixelsPerUnit);
          tick(xk, k == 10 ? 2 * u : u);
          vgrid(xk);
        }
      }
    }
    SetBorderPen();
    c.MoveTo(PlotRect.Left, bottom);
    c.LineTo(PlotRect.Right, bottom);
  } catch (const std::exception& e) {
    ShowError(std::string("Fout tijdens het tekenen van de X-as! ") + e.what());
  }
}

void TGrafIt::DrawPlotBackground() {
  TCanvas& c = *canvas_;
  c.Brush = TBrush{Background.Color1, TBrushStyle::bsSolid};
  FillGradient(c, Background.Color1, Background.Color2, PlotRect, Background.GradientKind);
  // The brush returns to the chart's background colour, so the plot colour does not stay behind
  // for whatever is filled next.
  c.Brush = TBrush{Settings.BackGroundColor, TBrushStyle::bsSolid};
}

void TGrafIt::DrawPlotFrame() {
  if (!Settings.FullFrame) return;
  TCanvas& c = *canvas_;
  SetBorderPen();
  c.MoveTo(PlotRect.Left, PlotRect.Top);
  c.LineTo(PlotRect.Right, PlotRect.Top);
  // With a right axis the right side is already there from DrawYAxis(false). The left and bottom
  // sides come from the axes in either case.
  if (!AnyRightAxis) {
    c.MoveTo(PlotRect.Right, PlotRect.Top);
    c.LineTo(PlotRect.Right, PlotRect.Bottom);
  }
}

// ---- Value labels --------------------------------------------------------------------------------------------

void TGrafIt::DrawValueLabel(int serie, int point, double x, double y, int px, int py, int markerSize, int barWidth,
                             int barBottom) {
  // Builds the text from the X part, the Y part or both, then places it around the pixel of the
  // point. Points outside the plot area get no label.
  const auto i = static_cast<std::size_t>(serie);
  const uint8_t mode = Settings.LabelMode[i];
  const bool showX = Settings.LabelShowX[i] != 0;
  if (!showX && mode == 0) return;
  if (px < PlotRect.Left || px > PlotRect.Right || py < PlotRect.Top || py > PlotRect.Bottom) return;
  TCanvas& c = *canvas_;
  const int u = U();
  const int decimals = Settings.LabelDecimals[i];
  const auto type = static_cast<TGChartType>(Settings.GraphType);
  std::string text;
  if (showX) {
    if (type != TGChartType::XY && point >= 1 && point < static_cast<int>(Data.PointLabels.size()) &&
        !Data.PointLabels[static_cast<std::size_t>(point)].empty())
      text = Data.PointLabels[static_cast<std::size_t>(point)];
    else if (type == TGChartType::XY && Settings.XAsDateTime)
      text = FormatTimeSpan(Settings.DateUnit, Settings.UseDateFormat, Settings.UseTimeFormat, x, Settings.DateFormat,
                            Settings.TimeFormat, FormatSettings);
    else
      text = NumberText(x, decimals);
  }
  // Modes 1 and 3 add the Y value, after a comma if there is an X part, as in "Jan,12". Another
  // mode without an X part leaves the text empty and nothing is drawn.
  if (mode == 1 || mode == 3) {
    if (!text.empty()) text += ",";
    text += NumberText(y, decimals);
  }
  if (text.empty()) return;
  UseFont(Settings.ValueLabelFont);
  c.Brush.Style = TBrushStyle::bsClear;
  const int w = c.TextWidth(text);
  const int h = c.TextHeight(text);
  // The distance to the point grows with the marker: size 6 with a unit of 2 gives 6 pixels, and
  // small markers still get two units.
  const int d = std::max(2, markerSize / 2) * u;
  int lx = px, ly = py - h / 2;
  bool upwards = false;
  switch (Settings.LabelPosition[i]) {
    case 1: lx = px - d - w; break;
    case 2: lx = px + d; break;
    case 3: lx = px - w / 2; ly = py - d - h; break;
    case 4: lx = px - w / 2; ly = py + d; break;
    case 5: {
      const int middle = (py + barBottom) / 2;
      const int height = std::abs(barBottom - py);
      // Inside a bar the text is turned when it is too wide for the bar but fits its height: a
      // text of 30 in a bar of 12 by 80 stands upright. Its position is then the lower end, half
      // the text width below the middle.
      if (barWidth < w && height > w) {
        upwards = true;
        lx = px - h / 2;
        ly = middle + w / 2;
      } else {
        lx = px - w / 2;
        ly = middle - h / 2;
      }
      break;
    }
    default: lx = px + d; break;
  }
  // Keeps horizontal text within the plot's height. The inner max keeps the upper limit from
  // falling below the lower one when the plot is lower than the text, which std::clamp does not
  // allow.
  if (!upwards) ly = std::clamp(ly, PlotRect.Top, std::max(PlotRect.Top, PlotRect.Bottom - h));
  if (upwards) c.TextOutVertical(lx, ly, text);
  else c.TextOut(lx, ly, text);
}

// ---- Fit details -------------------------------------------------------------------------------------------------

void TGrafIt::ReserveFitLines() {
  // Takes one line per fitted series off the bottom of PlotRect and remembers in fitTop_ where
  // they begin. The series are chosen by the same test as in DrawFitLines, and both must change
  // together or the room will not match.
  TCanvas& c = *canvas_;
  const int u = U();
  const bool bar = static_cast<TGChartType>(Settings.GraphType) == TGChartType::Bar;
  int count = 0;
  for (int s = 1; s <= Data.NumberOfSeries; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const bool lineOn = bar ? Settings.BarOutline[i].Style != 0 : Settings.SerieLine[i].Style != 0;
    if (FitSettings.FitType(s) != ftNone && lineOn) ++count;
  }
  if (count == 0) return;
  UseFont(Settings.LegendFont);
  // With the bottom at 600 and 3 lines of 14 pixels plus a unit of 1, the new bottom is 600 - 45 -
  // 2 = 553. It is not raised above pixel 250, and the next line keeps a chart that already ends
  // higher as it is.
  const int bottom = std::max(250, PlotRect.Bottom - count * (c.TextHeight("fg") + u) - 2 * u);
  if (bottom < PlotRect.Bottom) PlotRect.Bottom = bottom;
  fitTop_ = PlotRect.Bottom + 2 * u;
}

void TGrafIt::DrawFitLines() {
  TCanvas& c = *canvas_;
  const int u = U();
  const bool bar = static_cast<TGChartType>(Settings.GraphType) == TGChartType::Bar;
  UseFont(Settings.LegendFont);
  c.Brush.Style = TBrushStyle::bsClear;
  const int h = c.TextHeight("fg") + u;
  // Starts from the position saved by ReserveFitLines, because PlotRect.Bottom has since moved up
  // for the legend and the labels.
  int y = fitTop_;
  for (int s = 1; s <= Data.NumberOfSeries; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const bool lineOn = bar ? Settings.BarOutline[i].Style != 0 : Settings.SerieLine[i].Style != 0;
    if (FitSettings.FitType(s) == ftNone || !lineOn) continue;
    std::string detail = FitTexts[i];
    // The replacement is done on a copy, so FitTexts keeps its own marks for the next draw.
    std::replace(detail.begin(), detail.end(), '~', '$');
    if (detail.empty()) detail = "(1 pt)";
    FormTextOut(c, PlotRect.Left, y, Data.SerieNames[i] + ": " + detail, false);
    y += h;
  }
}

// ---- Nearest point -------------------------------------------------------------------------------------------------

bool TGrafIt::FindNearestPoint(int px, int py, int& serie, int& point) const {
  // A negative distance means that no point has been found yet. Hidden series and points that
  // ValueToPixel rejects are passed over, and at equal distance the first one found stays.
  double best = -1;
  int bestX = 0, bestY = 0;
  for (int s = 1; s <= Data.NumberOfSeries; ++s) {
    if (!SerieShown(s)) continue;
    for (int p = 1; p <= SerieLast(s); ++p) {
      int x, y;
      if (!ValueToPixel(s, Data.X(s, p), Data.Y(s, p), x, y)) continue;
      const double d = std::hypot(static_cast<double>(x - px), static_cast<double>(y - py));
      if (best < 0 || d < best) {
        best = d;
        bestX = x;
        bestY = y;
        serie = s;
        point = p;
      }
    }
  }
  const int u = U();
  // The nearest point counts as a hit within two units in both directions. The output arguments
  // hold it even when the answer is false, and keep their old values if there was no point at all,
  // so the result must be tested first.
  return best >= 0 && std::abs(bestX - px) <= 2 * u && std::abs(bestY - py) <= 2 * u;
}

// The edges belong to the box. The rows may come in either order, but left must not be greater
// than right.
bool TGrafIt::PointInBox(int x, int y, int left, int right, int row1, int row2) {
  return x >= left && x <= right && y >= std::min(row1, row2) && y <= std::max(row1, row2);
}

}  // namespace kv
