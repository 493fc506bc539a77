// The chart control on screen: what a person sees of line, bar and pie charts, and the mouse,
// wheel and key work on a chart (zoom rectangle, clicks, legend clicks, highlight, wheel steps).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "GuiTestUtil.h"
#include "MouseUtil.h"
#include "ScriptedDialogHost.h"
#include "ui/components/chart/TGrafitBox.h"

namespace kv {
namespace {

using test::SendMouse;

// Draws the chart control as a real widget, sends it mouse, wheel and key events, and checks the
// outcome in the pixels of its picture and in the state of the chart engine behind it. A test
// normally calls Build, enters its values and then calls Show, which lays out and draws the chart.
// Only after that do the plot rectangle, the scales and the legend box give the positions at which
// tests sample pixels or click. Message boxes go to a scripted host, where they can be counted and
// read.
QColor Rgb(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Pixels of the control's picture in the rectangle that have exactly this colour.
int CountColour(const QImage& img, TColor c, QRect r = QRect()) {
  // A null rectangle, the default, stands for the whole picture.
  if (r.isNull()) r = img.rect();
  const QRgb want = Rgb(c).rgb();
  int n = 0;
  // The bounds are clipped to the picture, so a rectangle that sticks out never asks for a pixel
  // outside it. The masks below leave the alpha byte out of the comparison.
  for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
  return n;
}

// A chart as a window builds one: names, type, values, labels, titles, prepared and shown.
class ChartBox : public ::testing::Test {
protected:
  // Makes a fresh box each time, so a second call in one test gives a chart that has never been
  // drawn. At most five series fit, the number of names in kNames.
  void Build(TGChartType type, int series, int points, TGChartSubType sub = TGChartSubType::Standard) {
    box = std::make_unique<TGrafitBox>();
    box->resize(640, 420);
    box->SetGraphType(type);
    box->SetGraphSubType(sub);
    std::vector<std::string> names;
    for (int s = 1; s <= series; ++s) names.push_back(kNames[s - 1]);
    box->SetSerieNames(names);
    ASSERT_TRUE(box->InitData(series, points, false));
  }
  // Titles are filled in before the chart is prepared, so that they are part of the drawing.
  // Without PrepareGraph the control shows no chart, as the end of the resize test relies on.
  void Show() {
    box->UpdateTitles();
    box->PrepareGraph(true);
    box->show();
    box->repaint();
    QApplication::processEvents();
  }
  QImage Picture() {
    box->repaint();
    return box->grab().toImage();
  }
  // The release falls on the same point as the last move, so the final rectangle is exactly
  // from-to.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    SendMouse(box.get(), QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
    SendMouse(box.get(), QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, mods);
    SendMouse(box.get(), QEvent::MouseMove, to, Qt::LeftButton, mods);
    SendMouse(box.get(), QEvent::MouseButtonRelease, to, Qt::LeftButton, mods);
  }
  // Qt counts 120 units for one notch of an ordinary wheel; a positive delta zooms in here.
  void Wheel(int delta, QPoint at) {
    QWheelEvent e(QPointF(at), QPointF(box->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.get(), &e);
  }
  // The middle of the legend entry of a series.
  QPoint LegendEntry(int serie) const {
    // Series 5 (k = 4) in three columns filled by row is column 1, row 1; filled by column with
    // two rows it is column 2, row 0. Hidden series keep their place in the count. The chart must
    // have been drawn, or the legend has no layout to divide by.
    const auto& l = box->GrafIt().LegendBox;
    const int k = serie - 1;
    const int col = l.ByRow ? k % l.Columns : k / l.Rows;
    const int row = l.ByRow ? k / l.Columns : k % l.Rows;
    return QPoint(l.EntryLeft + col * l.ColumnWidth + l.ColumnWidth / 2, l.EntryTop + row * l.RowHeight + l.RowHeight / 2);
  }
  QPoint PlotCentre() const {
    const TRect& p = box->GrafIt().PlotRect;
    return QPoint((p.Left + p.Right) / 2, (p.Top + p.Bottom) / 2);
  }
  // Both ends as a pair, so that one comparison shows whether the chart was zoomed or moved at
  // all.
  std::pair<double, double> XWindow() const { return {box->GrafIt().ScaleX.Min, box->GrafIt().ScaleX.Max}; }

  static constexpr const char* kNames[] = {"Inkomsten", "Uitgaven", "Saldo", "Sparen", "Lenen"};
  ScriptedDialogHost host;
  std::unique_ptr<TGrafitBox> box;
};

void FillXY(TGrafitBox& b, int series, int points) {
  // Series lie 100 apart and swing at most 40 either way, so series 1 stays within 60 to 140 and
  // series 2 within 160 to 240. X runs in steps of 1.5, from 1.5 to 30 for 20 points.
  for (int s = 1; s <= series; ++s)
    for (int p = 1; p <= points; ++p) b.SetXYValue(s, p, p * 1.5, 100 * s + 40 * std::sin(p + s));
}

// ---- What a person sees -------------------------------------------------------------------------

TEST_F(ChartBox, LineChartShowsAxesLabelsLegendAndDutchNumbers) {
  Build(TGChartType::Line, 3, 12);
  const char* months[] = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
  for (int p = 1; p <= 12; ++p) {
    box->SetXLabel(p, months[p - 1]);
    box->SetValue(1, p, 1200.5 + 80 * p);
    box->SetValue(2, p, 950.25 + 40 * std::sin(p));
    box->SetValue(3, p, 250.25 + 40 * p - 40 * std::sin(p));
  }
  TGrafIt& g = box->GrafIt();
  g.Data.DefaultTitles.Header1 = "Saldoverloop";
  g.Data.DefaultTitles.Header2 = "per maand in 2026";
  g.Data.DefaultTitles.XTitle = "Maand";
  g.Data.DefaultTitles.YTitle = "Bedrag (euro)";
  Show();
  const QImage img = Picture();
  test::SaveShot(box.get(), "chart_line");
  // Each series' line colour is on the plot; the legend holds three entries at the bottom.
  for (int s = 1; s <= 3; ++s)
    EXPECT_GT(CountColour(img, g.Settings.SerieLine[static_cast<std::size_t>(s)].Color,
                          QRect(g.PlotRect.Left, g.PlotRect.Top, g.PlotRect.Right - g.PlotRect.Left,
                                g.PlotRect.Bottom - g.PlotRect.Top)),
              30)
        << s;
  EXPECT_EQ(g.LegendBox.Rows, 1);
  EXPECT_GT(g.LegendBox.Top, g.PlotRect.Bottom);
  // The axis line in the border colour runs along the bottom of the plot.
  int axis = 0;
  // Two pixels at each end are left out, away from the corners of the plot. The border colour is
  // black, hence the comparison with 0.
  for (int x = g.PlotRect.Left + 2; x < g.PlotRect.Right - 2; ++x)
    if ((img.pixel(x, g.PlotRect.Bottom) & 0xFFFFFF) == 0) ++axis;
  // Nine tenths is enough, so some pixels of the axis may be drawn over.
  EXPECT_GT(axis, (g.PlotRect.Right - g.PlotRect.Left) * 9 / 10);
}

TEST_F(ChartBox, BarChartFillsItsBarsBetweenZeroAndTheValue) {
  Build(TGChartType::Bar, 2, 4);
  const char* labels[] = {"Huur", "Boodschappen", "Energie", "Verzekering"};
  const double a[] = {850, 420.5, 165.75, 98.1}, b[] = {875, 390, 180, 101.25};
  for (int p = 1; p <= 4; ++p) {
    box->SetXLabel(p, labels[p - 1]);
    box->SetValue(1, p, a[p - 1]);
    box->SetValue(2, p, b[p - 1]);
  }
  TGrafIt& g = box->GrafIt();
  // Brings zero inside the Y scale, so that the bars stand on a visible zero line and the
  // half-height computed below is meaningful.
  g.Settings.ZeroInRangeY = 1;
  // The bars of one category partly cover each other. That is why the samples are taken near the
  // left edge of bar 1 and the right edge of bar 2.
  g.Settings.BarOverlap = 0.3f;
  // A TColor keeps red in its lowest byte: 0x3070E0 is red E0, green 70, blue 30.
  g.Settings.FillColor[1] = 0x3070E0;
  g.Settings.FillColor[2] = 0xC08030;
  g.Data.DefaultTitles.Header1 = "Vaste lasten";
  g.Data.DefaultTitles.YTitle = "Bedrag";
  Show();
  const QImage img = Picture();
  test::SaveShot(box.get(), "chart_bar");
  const TBarGeometry geo = BarGeometry(g.CategoryWidth, g.Settings.BarWidth, g.Settings.BarOverlap, 2);
  for (int p = 1; p <= 4; ++p) {
    // Categories count from 0 on the X scale, so label p stands p - 1 units from the zero pixel.
    const int x = g.ScaleX.ZeroPixel + static_cast<int>(std::round((p - 1) * g.ScaleX.PixelsPerUnit));
    int col, top;
    g.ValueToPixel(1, 0, a[p - 1], col, top);
    // Half the height of bar 1 also lies inside bar 2 in every category: 425 is below 875, 210.25
    // below 390, 82.875 below 180 and 49.05 below 101.25. One row therefore serves both samples.
    const int mid = (top + g.ScaleY.ZeroPixel) / 2;
    // Inside bar 1 (left of where bar 2 starts) its colour; inside bar 2 the other.
    EXPECT_EQ(img.pixel(x + geo.Left(0) + 3, mid) & 0xFFFFFF, Rgb(0x3070E0).rgb() & 0xFFFFFF) << p;
    EXPECT_EQ(img.pixel(x + geo.Right(1) - 3, mid) & 0xFFFFFF, Rgb(0xC08030).rgb() & 0xFFFFFF) << p;
    // Above the bar the plot background.
    EXPECT_EQ(img.pixel(x + geo.Left(0) + 3, top - 4) & 0xFFFFFF, 0xFFFFFFu) << p;
  }
}

// A setter (here "Omkeren") draws once and leaves the engine not ready, so later paints only copy the picture.
// A chart in a window that is then made larger or smaller is drawn again at the new size, not left blank; a
// chart whose drawing failed stays undrawn.
TEST_F(ChartBox, AChartDrawnOnceIsDrawnAgainWhenTheControlChangesSize) {
  Build(TGChartType::Bar, 1, 3);
  for (int p = 1; p <= 3; ++p) box->SetValue(1, p, 100.0 * p);
  TGrafIt& g = box->GrafIt();
  g.Settings.FillColor[1] = 0x3070E0;
  Show();
  box->InvertValues();
  // The rest of the test only means something in this state, in which a paint copies the finished
  // picture and does not draw anew.
  ASSERT_FALSE(g.ReadyToDraw);
  const int before = CountColour(Picture(), 0x3070E0);
  // Makes sure there really were bars, so that "more than before" below is not a comparison with
  // nothing.
  ASSERT_GT(before, 500);
  box->resize(800, 560);
  QApplication::processEvents();
  const QImage larger = Picture();
  EXPECT_EQ(larger.size(), QSize(800, 560));
  EXPECT_GT(CountColour(larger, 0x3070E0), before);
  EXPECT_FALSE(g.ReadyToDraw);  // still only copied by the paints that follow
  box->resize(400, 300);
  // The smaller control has fewer bar pixels, so the test only asks that the bars are there, not
  // how many there are.
  EXPECT_GT(CountColour(Picture(), 0x3070E0), 200);

  // A chart nobody has drawn yet is not drawn by a resize.
  Build(TGChartType::Bar, 1, 3);
  for (int p = 1; p <= 3; ++p) box->SetValue(1, p, 100.0 * p);
  box->GrafIt().Settings.FillColor[1] = 0x3070E0;
  // Shown without PrepareGraph, so no drawing exists that the resize could renew.
  box->show();
  box->resize(700, 500);
  EXPECT_EQ(CountColour(Picture(), 0x3070E0), 0);
}

TEST_F(ChartBox, PieChartShowsSlicesFromTheTopClockwiseWithPercentages) {
  Build(TGChartType::Pie, 3, 1);
  // One point with three equal values gives three slices of 120 degrees.
  for (int s = 1; s <= 3; ++s) box->SetValue(s, 1, 100);
  box->SetXLabel(1, "Uitgaven 2026");
  TGrafIt& g = box->GrafIt();
  g.Settings.PieShowPercent = 1;
  g.Settings.PieDecimals = 1;
  g.Settings.FillColor[1] = clRed;
  g.Settings.FillColor[2] = clLime;
  g.Settings.FillColor[3] = clBlue;
  g.Data.DefaultTitles.Header1 = "Verdeling";
  Show();
  const QImage img = Picture();
  test::SaveShot(box.get(), "chart_pie");
  // Find the pie by its colours: the red slice covers 12 to 4 o'clock, green 4 to 8, blue 8 to 12.
  const QRect all = img.rect();
  // The mean position of all slice pixels is taken as the centre, which works because equal slices
  // balance each other around it.
  long sx = 0, sy = 0, n = 0;
  for (TColor c : {clRed, clLime, clBlue})
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) == (Rgb(c).rgb() & 0xFFFFFF)) {
          sx += x;
          sy += y;
          ++n;
        }
  // Also keeps the divisions by n below from dividing by zero.
  ASSERT_GT(n, 500);
  const int cx = static_cast<int>(sx / n), cy = static_cast<int>(sy / n);
  // A disc of n pixels has radius sqrt(n / pi); six tenths of that lies well inside a slice. With
  // n = 31416 the radius is 100 and the samples lie 60 pixels out.
  const int r = static_cast<int>(std::sqrt(n / 3.14159) * 0.6);
  // Angles run counter-clockwise from 3 o'clock, and the sine is subtracted because rows count
  // downwards. Thus 30 degrees is 60 degrees clockwise from the top, the middle of the first
  // slice, and -90 and 150 are the middles of the other two.
  const auto at = [&](double degrees) {
    const double a = degrees * 3.14159265 / 180;
    return img.pixel(cx + static_cast<int>(std::cos(a) * r), cy - static_cast<int>(std::sin(a) * r)) & 0xFFFFFF;
  };
  EXPECT_EQ(at(30), Rgb(clRed).rgb() & 0xFFFFFF);    // 1 o'clock
  EXPECT_EQ(at(-90), Rgb(clLime).rgb() & 0xFFFFFF);  // 6 o'clock
  EXPECT_EQ(at(150), Rgb(clBlue).rgb() & 0xFFFFFF);  // 11 o'clock
  // Three equal slices.
  const int red = CountColour(img, clRed, all), green = CountColour(img, clLime, all), blue = CountColour(img, clBlue, all);
  // Five per cent of play, because blended pixels along the edges match none of the three colours.
  EXPECT_NEAR(red, green, red / 20);
  EXPECT_NEAR(red, blue, red / 20);
}

// ---- The zoom rectangle and clicks ----------------------------------------------------------------

TEST_F(ChartBox, SmallRectanglesAreRefusedLargerOnesZoomAndTinyOnesClick) {
  Build(TGChartType::XY, 2, 20);
  FillXY(*box, 2, 20);
  Show();
  int clicks = 0;
  double clickX = 0;
  box->OnGraphClick = [&](double& x, double&, double&) {
    ++clicks;
    clickX = x;
  };
  const QPoint c = PlotCentre();
  // Taken once for all cases, so the case that zooms has to stay last: after it, the window would
  // differ from this one for any later case.
  const auto before = XWindow();
  double expectedClickX = 0;

  // Both sides must exceed 10 pixels: 10x30 and 30x10 each fail on one side, 11x11 just passes,
  // and 2x2 is small enough to count as a click.
  struct Case {
    QPoint size;
    bool refused;
    bool zooms;
  } cases[] = {{{10, 30}, true, false}, {{30, 10}, true, false}, {{2, 2}, false, false}, {{11, 11}, false, true}};
  for (const Case& k : cases) {
    host.Clear();
    const int clicksBefore = clicks;
    if (k.size.x() <= 2) {
      double y1, y2;
      // The click is expected at the release point, 2 pixels from the press, and is worked out
      // before the drag with the same scales.
      box->PixelToValues(c.x() + k.size.x(), c.y() + k.size.y(), expectedClickX, y1, y2);
    }
    Drag(c, c + k.size);
    EXPECT_EQ(host.Count(), k.refused ? 1u : 0u) << k.size.x() << "x" << k.size.y();
    if (k.refused) {
      EXPECT_EQ(host.LastBox().message, "Het geselecteerde gebied moet groter dan 10 bij 10 pixels zijn!");
    }
    EXPECT_EQ(XWindow() != before, k.zooms) << k.size.x() << "x" << k.size.y();
    EXPECT_EQ(clicks - clicksBefore, k.size.x() <= 2 ? 1 : 0);
  }
  // The click reported the X value under the mouse.
  EXPECT_DOUBLE_EQ(clickX, expectedClickX);
  // The zoom window is what was dragged: around the centre, a few steps wide at most.
  EXPECT_GT(XWindow().first, before.first);
  EXPECT_LT(XWindow().second, before.second);

  // Shift and release resets the zoom.
  SendMouse(box.get(), QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::ShiftModifier);
  // Without Shift, a press and release on one spot would be a click; with it, the exact window
  // from before the zoom returns.
  SendMouse(box.get(), QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(XWindow(), before);
}

TEST_F(ChartBox, CtrlDragReportsTheAreaInsteadOfZooming) {
  Build(TGChartType::XY, 1, 10);
  FillXY(*box, 1, 10);
  Show();
  double gx = 0, dgx = 0;
  bool add = true;
  int calls = 0;
  box->OnSelArea = [&](double& x, double& dx, double&, double&, double&, double&, bool a) {
    gx = x;
    dgx = dx;
    add = a;
    ++calls;
  };
  const auto before = XWindow();
  const QPoint c = PlotCentre();
  // At 40 by 30 pixels this drag is large enough to zoom, so only Ctrl can be what keeps the
  // window unchanged.
  Drag(c, c + QPoint(40, 30), Qt::ControlModifier);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(add);
  // The drag goes to the right, so the X at release is the larger. The second argument is a
  // position and not a width, whatever its name suggests.
  EXPECT_GT(gx, dgx);  // X at release, X at the start
  EXPECT_EQ(XWindow(), before);
}

// ---- The wheel --------------------------------------------------------------------------------------

TEST_F(ChartBox, WheelNotchesZoomAndSmallStepsAddUp) {
  Build(TGChartType::XY, 1, 40);
  FillXY(*box, 1, 40);
  Show();
  const QPoint c = PlotCentre();
  const auto width = [&]() { return XWindow().second - XWindow().first; };
  const double full = width();

  Wheel(60, c);  // half a notch: nothing yet
  // Exact equality: the first 60 units are only remembered, and the next 60 complete the 120 of a
  // notch.
  EXPECT_EQ(width(), full);
  Wheel(60, c);  // the other half: one notch in
  const double one = width();
  EXPECT_LT(one, full);

  // The 5 key brings back the full width, so the next steps start from the same window as the
  // first.
  box->ZoomKeyPress('5');
  EXPECT_EQ(width(), full);
  Wheel(120, c);
  EXPECT_EQ(width(), one);  // a notch is a notch, however it came
  Wheel(120, c);
  const double twoSteps = width();
  box->ZoomKeyPress('5');
  Wheel(240, c);  // two notches at once count as two
  // The widths must be identical, so a single event of 240 has to go through the same two steps as
  // two events of 120.
  EXPECT_EQ(width(), twoSteps);

  Wheel(-240, c);
  EXPECT_GT(width(), twoSteps);
}

TEST_F(ChartBox, KeysPanAndZoom) {
  Build(TGChartType::XY, 1, 20);
  FillXY(*box, 1, 20);
  Show();
  const auto before = XWindow();
  // Read before any key is sent, because the step belongs to the scale as it is now and zooming
  // may change it.
  const double step = box->GrafIt().ScaleX.Step;
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(box.get(), &left);
  // The left key moves the window one scale step towards lower X values.
  EXPECT_DOUBLE_EQ(XWindow().first, before.first - step);
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
  QApplication::sendEvent(box.get(), &plus);
  EXPECT_LT(XWindow().second - XWindow().first, before.second - before.first);
  QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, "5");
  QApplication::sendEvent(box.get(), &five);
  // One press of 5 undoes both the move and the zoom, as both ends of the window are back.
  EXPECT_EQ(XWindow(), before);
}

// ---- The legend -------------------------------------------------------------------------------------

TEST_F(ChartBox, LegendClicksShowHideAndIsolateSeries) {
  Build(TGChartType::Line, 3, 5);
  for (int s = 1; s <= 3; ++s)
    for (int p = 1; p <= 5; ++p) box->SetValue(s, p, s * 10 + p);
  Show();
  // A reference into the settings, so each check sees the state after the latest click.
  auto& visible = box->GrafIt().Settings.SerieVisible;
  int legendClicks = 0;
  box->AfterLegendClick = [&]() { ++legendClicks; };
  const auto click = [&](int serie, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPoint at = LegendEntry(serie);
    SendMouse(box.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
    // Shift is dropped at the release, because Shift held at that moment resets the zoom. The
    // legend therefore has to take its Shift from the press.
    SendMouse(box.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton, mods & ~Qt::ShiftModifier);
    // Draws the changed chart, so that the next click finds its entry in the current legend
    // layout.
    box->repaint();
  };
  click(2);
  EXPECT_EQ(visible[2], 0);
  click(2);
  EXPECT_EQ(visible[2], 1);
  // Ctrl leaves only the clicked series shown.
  click(3, Qt::ControlModifier);
  EXPECT_EQ(visible[1], 0);
  EXPECT_EQ(visible[2], 0);
  EXPECT_EQ(visible[3], 1);
  click(3);  // the only shown series stays shown
  EXPECT_EQ(visible[3], 1);
  // Shift shows all series again, whichever entry is clicked.
  click(1, Qt::ShiftModifier);
  EXPECT_EQ(visible[1] + visible[2] + visible[3], 3);
  // Five clicks, five calls: the one refused for the last shown series is reported too.
  EXPECT_EQ(legendClicks, 5);
}

TEST_F(ChartBox, AltClickHighlightsOneSeriesAndRestoresTheColoursSavedFirst) {
  Build(TGChartType::Line, 5, 4);
  for (int s = 1; s <= 5; ++s)
    for (int p = 1; p <= 4; ++p) box->SetValue(s, p, s + p);
  Show();
  TGraphSettings& st = box->GrafIt().Settings;
  // A copy, whereas st refers to the live settings that the highlight changes.
  const TGraphSettings original = st;
  const auto altClick = [&](int serie) {
    const QPoint at = LegendEntry(serie);
    SendMouse(box.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::AltModifier);
    SendMouse(box.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::AltModifier);
    box->repaint();
  };
  // The other series turn silver with grey marker edges, and the chosen one keeps its own colours.
  altClick(3);
  EXPECT_EQ(box->HighlightSerie(), 3);
  EXPECT_EQ(st.SerieLine[1].Color, clSilver);
  EXPECT_EQ(st.MarkerEdgeColor[1], clGray);
  EXPECT_EQ(st.SerieLine[3].Color, original.SerieLine[3].Color);
  test::SaveShot(box.get(), "chart_highlight");
  // Series 5 is silver at this moment, so its own colour can only come from what was saved before
  // the first highlight.
  altClick(5);
  EXPECT_EQ(box->HighlightSerie(), 5);
  EXPECT_EQ(st.SerieLine[3].Color, clSilver);
  EXPECT_EQ(st.SerieLine[5].Color, original.SerieLine[5].Color);
  // A second Alt click on the highlighted series ends the highlight; 0 means that none is chosen.
  altClick(5);
  EXPECT_EQ(box->HighlightSerie(), 0);
  for (int s = 1; s <= 5; ++s) {
    const auto i = static_cast<std::size_t>(s);
    EXPECT_EQ(st.SerieLine[i].Color, original.SerieLine[i].Color) << s;
    EXPECT_EQ(st.MarkerColor[i], original.MarkerColor[i]) << s;
    EXPECT_EQ(st.MarkerEdgeColor[i], original.MarkerEdgeColor[i]) << s;
  }
}

TEST_F(ChartBox, PieChartsHaveNoRubberBandZoomOrClickButLegendClicksWork) {
  Build(TGChartType::Pie, 3, 2);
  for (int s = 1; s <= 3; ++s)
    for (int p = 1; p <= 2; ++p) box->SetValue(s, p, s * p);
  Show();
  int clicks = 0;
  box->OnGraphClick = [&](double&, double&, double&) { ++clicks; };
  const auto before = XWindow();
  const QPoint c = PlotCentre();
  // On an XY chart this drag would zoom and the press and release after it would report a click. A
  // pie does neither and shows no message.
  Drag(c, c + QPoint(60, 60));
  SendMouse(box.get(), QEvent::MouseButtonPress, c, Qt::LeftButton);
  SendMouse(box.get(), QEvent::MouseButtonRelease, c, Qt::LeftButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(XWindow(), before);
  const QPoint at = LegendEntry(2);
  SendMouse(box.get(), QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(box.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
  EXPECT_EQ(box->GrafIt().Settings.SerieVisible[2], 0);
}

// ---- Properties and titles ----------------------------------------------------------------------------

TEST_F(ChartBox, StackedTo100HoldsOnlyForBarAreaAndPieCharts) {
  Build(TGChartType::Line, 2, 3);
  box->SetStackedTo100(true);
  // The request is dropped and not kept for later, so it is made again once the chart is a bar
  // chart.
  EXPECT_FALSE(box->StackedTo100());
  box->SetGraphType(TGChartType::Bar);
  box->SetStackedTo100(true);
  EXPECT_TRUE(box->StackedTo100());
  // Stacking to 100 also moves the chart from the standard sub-type it was built with to the
  // stacked one.
  EXPECT_EQ(box->GrafIt().Settings.GraphSubType, static_cast<uint8_t>(TGChartSubType::stacked));
}

TEST_F(ChartBox, UserTitlesShowOnlyThroughAChangeTitlesHandler) {
  Build(TGChartType::Line, 2, 3);
  TGrafIt& g = box->GrafIt();
  g.Data.DefaultTitles.Header1 = "Standaard";
  g.Data.UserTitles.Header1 = "Eigen titel";
  box->UpdateTitles();
  EXPECT_EQ(g.Data.ShownTitles.Header1, "Standaard");
  // The handler receives the titles with the user's own already in place, so Header2 is built from
  // "Eigen titel" and not from "Standaard".
  box->ChangeTitles = [](TGraphTitles& t) { t.Header2 = t.Header1 + " 2026"; };
  box->UpdateTitles();
  EXPECT_EQ(g.Data.ShownTitles.Header1, "Eigen titel");
  EXPECT_EQ(g.Data.ShownTitles.Header2, "Eigen titel 2026");
}

TEST_F(ChartBox, SerieNamesNameOnlyTheSeriesTheListHolds) {
  // Built by hand, because Build would pass a name for every series.
  box = std::make_unique<TGrafitBox>();
  box->SetSerieNames({"Een", "Twee"});
  ASSERT_TRUE(box->InitData(3, 2, false));
  EXPECT_EQ(box->GrafIt().Data.SerieNames[1], "Een");
  EXPECT_EQ(box->GrafIt().Data.SerieNames[2], "Twee");
  EXPECT_EQ(box->GrafIt().Data.SerieNames[3], "");
}

TEST_F(ChartBox, HintsNameTheSeriesAndValuesUnderTheMouse) {
  Build(TGChartType::XY, 1, 5);
  for (int p = 1; p <= 5; ++p) box->SetXYValue(1, p, p, p * 2.5);
  Show();
  box->SetShowXYHints(true);
  int col, row;
  // Point 3 has the values (3, 7.5), since Y is 2.5 times X.
  box->GrafIt().ValueToPixel(1, 3, 7.5, col, row);
  // One pixel beside the point, so a near miss has to find it too. No button is held, which makes
  // this hovering and not a drag.
  SendMouse(box.get(), QEvent::MouseMove, QPoint(col + 1, row), Qt::NoButton);
  EXPECT_TRUE(box->LastHint().startsWith("Inkomsten: x=3")) << box->LastHint().toStdString();
  // The value is written with a decimal comma.
  EXPECT_TRUE(box->LastHint().contains("y=7,5")) << box->LastHint().toStdString();
}

}  // namespace
}  // namespace kv
