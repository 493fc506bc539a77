// The chart's values: the limits of ResetDataArray, which stores are accepted, the demonstration
// values, swapping series and the settings helpers for grey printing.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/core/KZUtilsDraw.h"

namespace kv {
namespace {

using test::PrepareChart;

// Setup leaves a chart filled with made-up values that is not yet ready to draw. They last until
// the first real store, so the test checks them first and only then stores a value.
TEST(ChartData, SetupPreparesDemonstrationValues) {
  ScriptedDialogHost host;
  TGrafIt g;
  // A fixed seed makes a failing run repeatable; the bounds checked below do not depend on it.
  g.SeedRandom(7);
  // Set beforehand so that the check after Setup shows the name is cleared, and not merely empty
  // from the start.
  g.SettingsFileName = "oud.gof";
  ASSERT_TRUE(g.Setup(TRect{0, 0, 400, 300}, TGChartType::Area, TGChartSubType::Standard, 2, 5));
  EXPECT_TRUE(g.IsSetUp());
  EXPECT_EQ("", g.SettingsFileName);
  EXPECT_EQ("Grafit Grafiek", g.Data.ShownTitles.Header1);
  EXPECT_EQ(static_cast<uint8_t>(TGChartSubType::stacked), g.Settings.GraphSubType);  // area: always stacked
  EXPECT_FALSE(g.ReadyToDraw);
  EXPECT_EQ(2, g.Data.NumberOfSeries);
  EXPECT_EQ(5, g.Data.PointsPerSeries);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ("Serie " + std::to_string(s), g.Data.SerieNames[static_cast<std::size_t>(s)]);
    EXPECT_EQ(5, g.Data.LastPoint[static_cast<std::size_t>(s)]);
    for (int p = 1; p <= 5; ++p) {
      EXPECT_EQ(p, g.Data.X(s, p));
      // |k + p r - 1| with k in 0..2 and r in [0, 1)
      EXPECT_GE(g.Data.Y(s, p), 0);
      // The largest value comes from k = 2: 1 + p r stays under 1 + p because r stays under 1.
      // With k = 0 and r = 0 it is 1, which also fits as p is at least 1.
      EXPECT_LT(g.Data.Y(s, p), 1 + p);
    }
  }
  EXPECT_EQ(1, g.Settings.UseFixedExponentY2);

  // The first store removes them.
  g.SetValue(2, 3, 9);
  EXPECT_EQ(0, g.Data.LastPoint[1]);
  // LastPoint is the highest point stored, not a count: one store at point 3 gives 3, while the
  // untouched series 1 falls back to 0.
  EXPECT_EQ(3, g.Data.LastPoint[2]);
  EXPECT_EQ(0, g.Data.Y(1, 4));
  EXPECT_EQ(0, g.Data.X(1, 4));
  EXPECT_EQ(9, g.Data.Y(2, 3));

  TGrafIt xy;
  xy.Setup(TRect{}, TGChartType::XY, TGChartSubType::stacked, 2, 5);
  // The reverse of the area chart above: an XY chart asked to be stacked becomes Standard.
  EXPECT_EQ(static_cast<uint8_t>(TGChartSubType::Standard), xy.Settings.GraphSubType);
}

TEST(ChartData, ResetDataArrayRefusesTooManySeriesOrPies) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::Bar, 3, 4);
  // A marker in the last cell: if a refused size had cleared or resized the array, the 12 would be
  // gone.
  g.SetValue(3, 4, 12);
  struct Case { TGChartType type; int series, points; const char* message; };
  // For pies the second size is the number of pies, hence its own limit of 15. The last case
  // breaks both limits and must give the message about the series only.
  const Case cases[] = {
      {TGChartType::Bar, 101, 4, "Maximaal 100 series toegestaan!"},
      {TGChartType::Pie, 3, 16, "Maximaal 15 Pie's toegestaan!"},
      {TGChartType::Pie, 101, 16, "Maximaal 100 series toegestaan!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // ResetDataArray is not passed a type; it judges the sizes by the one in the settings.
    g.Settings.GraphType = static_cast<uint8_t>(c.type);
    // Drops the box of the previous case, so that the count of 1 belongs to this call.
    host.Clear();
    EXPECT_FALSE(g.ResetDataArray(c.series, c.points, false));
    ASSERT_EQ(1u, host.Count());
    EXPECT_EQ(c.message, host.LastBox().message);
    EXPECT_EQ(TMsgDlgType::mtInformation, host.LastBox().type);
    EXPECT_EQ(3, g.Data.NumberOfSeries);  // the previous data stay
    EXPECT_EQ(12, g.Data.Y(3, 4));
  }
  // The limits themselves are fine.
  g.Settings.GraphType = static_cast<uint8_t>(TGChartType::Pie);
  EXPECT_TRUE(g.ResetDataArray(100, 15, false));
  g.Settings.GraphType = static_cast<uint8_t>(TGChartType::Bar);
  // 16 points were too many for pies but are accepted for bars.
  EXPECT_TRUE(g.ResetDataArray(100, 16, false));
  // A negative size is an error of the caller: reported, nothing changes.
  host.Clear();
  EXPECT_FALSE(g.ResetDataArray(2, -1, false));
  EXPECT_EQ(1u, host.Count());
  // Found at position 0 means that the message begins with this text; what follows it is left
  // open.
  EXPECT_EQ(0u, host.LastBox().message.find("Fout in de ResetDataArray functie van de Grafiek functie! "));
  // The size of the last reset that succeeded, 100 by 16.
  EXPECT_EQ(100, g.Data.NumberOfSeries);
}

// Which stores each chart type accepts, and the bounds of series and points (1..size).
TEST(ChartData, StoresOutsideTypeOrBoundsAreRefused) {
  ScriptedDialogHost host;
  enum Store { Value, XYValue, Label };
  struct Case { TGChartType type; Store store; int serie, point; bool accepted; };
  // Plain values are refused by XY charts, and values with an X by area and pie charts. A label
  // has no series, so its 0 in that column is not used; XY charts refuse labels.
  const Case cases[] = {
      {TGChartType::Bar, Value, 1, 1, true},     {TGChartType::Bar, Value, 3, 4, true},
      {TGChartType::Bar, Value, 0, 1, false},    {TGChartType::Bar, Value, 4, 1, false},
      {TGChartType::Bar, Value, 1, 0, false},    {TGChartType::Bar, Value, 1, 5, false},
      {TGChartType::XY, Value, 1, 1, false},     {TGChartType::Pie, Value, 2, 2, true},
      {TGChartType::XY, XYValue, 1, 1, true},    {TGChartType::Line, XYValue, 3, 4, true},
      {TGChartType::Bar, XYValue, 1, 1, true},   {TGChartType::Area, XYValue, 1, 1, false},
      {TGChartType::Pie, XYValue, 1, 1, false},  {TGChartType::XY, XYValue, 0, 1, false},
      {TGChartType::XY, XYValue, -3, 1, false},  {TGChartType::XY, XYValue, 1, 0, false},
      {TGChartType::XY, XYValue, 1, -2, false},  {TGChartType::XY, XYValue, 4, 1, false},
      {TGChartType::XY, XYValue, 1, 5, false},   {TGChartType::Bar, Label, 0, 1, true},
      {TGChartType::Bar, Label, 0, 4, true},     {TGChartType::Bar, Label, 0, 0, false},
      {TGChartType::Bar, Label, 0, -1, false},   {TGChartType::Bar, Label, 0, 5, false},
      {TGChartType::XY, Label, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " store " + std::to_string(c.store) +
                 " at " + std::to_string(c.serie) + "," + std::to_string(c.point));
    // A new chart for each case, so the counter starts at 0 and one refused store makes it exactly
    // 1.
    TGrafIt g;
    PrepareChart(g, c.type, 3, 4);
    g.Settings.GraphType = static_cast<uint8_t>(c.type);
    switch (c.store) {
      case Value: g.SetValue(c.serie, c.point, 5); break;
      case XYValue: g.SetXYValue(c.serie, c.point, 2, 5); break;
      case Label: g.SetXLabel(c.point, "jan"); break;
    }
    EXPECT_EQ(c.accepted ? 0 : 1, g.RefusedValues());
  }
}

TEST(ChartData, StoresBeforeSetupAreIgnored) {
  TGrafIt g;
  g.SetValue(1, 1, 3);
  g.SetXYValue(1, 1, 3, 3);
  g.SetXLabel(1, "x");
  // A store before setup is dropped without being counted; the counter is for charts that have
  // been set up.
  EXPECT_EQ(0, g.RefusedValues());
  EXPECT_EQ(0, g.Data.NumberOfSeries);
}

TEST(ChartData, LabelsSetTheXOfEverySeries) {
  ScriptedDialogHost host;
  for (TGChartType type : {TGChartType::Bar, TGChartType::Line}) {
    TGrafIt g;
    PrepareChart(g, type, 2, 4);
    g.SetXLabel(3, "mrt");
    // A number is accepted as a label too and is written without decimals, as "2021".
    g.SetXLabel(2, 2021.0);
    EXPECT_EQ("mrt", g.Data.PointLabels[3]);
    EXPECT_EQ("2021", g.Data.PointLabels[2]);
    // Only a label was stored at point 3, yet both series now have their X there.
    EXPECT_EQ(3, g.Data.X(1, 3));
    EXPECT_EQ(3, g.Data.X(2, 3));
    EXPECT_EQ(type == TGChartType::Line ? 0 : 3, g.Data.LastPoint[1]);  // line charts count values only
  }
}

TEST(ChartData, SwapSeriesExchangesEverythingOfTwoSeries) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::Bar, 3, 2);
  // Each series gets one value at a different point, so their LastPoint values differ, 1 and 2,
  // and a swap that forgets them shows up.
  g.SetValue(1, 1, 11);
  g.SetValue(3, 2, 32);
  g.Data.SerieNames[1] = "een";
  g.Data.SerieNames[3] = "drie";
  g.Settings.FillColor[3] = 0x123456;
  g.Settings.RightAxis[1] = 1;
  g.Settings.BarOutline[3].Width = 4;
  int seenA = 0, seenB = 0;
  // The handler gets references to the series numbers; this one only copies them to check which
  // pair was reported.
  g.OnSeriesSwapped = [&](int& a, int& b) {
    seenA = a;
    seenB = b;
  };
  // Copied before the swap, since afterwards the old colour of series 1 can only be read from
  // series 3.
  const TColor fill1 = g.Settings.FillColor[1];
  g.SwapSeries(1, 3, g.Data, g.Settings);
  EXPECT_EQ(32, g.Data.Y(1, 2));
  EXPECT_EQ(11, g.Data.Y(3, 1));
  EXPECT_EQ(2, g.Data.LastPoint[1]);
  EXPECT_EQ(1, g.Data.LastPoint[3]);
  EXPECT_EQ("drie", g.Data.SerieNames[1]);
  EXPECT_EQ(0x123456, g.Settings.FillColor[1]);
  EXPECT_EQ(fill1, g.Settings.FillColor[3]);
  EXPECT_EQ(1, g.Settings.RightAxis[3]);
  EXPECT_EQ(4, g.Settings.BarOutline[1].Width);
  EXPECT_EQ(1, seenA);
  EXPECT_EQ(3, seenB);
}

TEST(ChartData, GreyPrintingAndWiderLines) {
  TGrafIt g;
  g.Settings.TitleFont.Color = 0x0000FF;
  g.Settings.BackGroundColor = 0x00FFFF;
  // Everything changed from here on, the width of 100 included, is undone by PopSettings; the two
  // colours set above belong to the saved state.
  g.PushSettings();
  g.MakeGray();
  EXPECT_EQ(clBlack, g.Settings.SerieLine[2].Color);
  EXPECT_EQ(clBlack, g.Settings.MarkerEdgeColor[2]);
  // Fills keep their differences as shades of grey, while lines, marker edges and text turn black
  // and the background white.
  EXPECT_EQ(ToGrayColor(0x0000FF), g.Settings.FillColor[1]);
  EXPECT_EQ(clBlack, g.Settings.TitleFont.Color);
  EXPECT_EQ(clWhite, g.Settings.BackGroundColor);
  g.Settings.SerieLine[1].Width = 100;
  // Multiplies the widths: 100 * 3 = 300 would not fit in a byte and stops at 255, a line of 1
  // becomes 3 and the border goes from 2 to 6.
  g.ScaleLineWidths(3);
  EXPECT_EQ(255, g.Settings.SerieLine[1].Width);  // a byte: capped
  EXPECT_EQ(3, g.Settings.SerieLine[2].Width);
  EXPECT_EQ(6, g.Settings.BorderWidth);
  g.PopSettings();
  EXPECT_EQ(0x0000FF, g.Settings.TitleFont.Color);
  EXPECT_EQ(0x00FFFF, g.Settings.BackGroundColor);
  // The width from before the push, so neither the 100 nor the capped 255 remains.
  EXPECT_EQ(1, g.Settings.SerieLine[1].Width);
}

}  // namespace
}  // namespace kv
