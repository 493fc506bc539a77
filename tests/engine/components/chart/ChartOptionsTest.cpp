// The chart options dialog's rules: the type buttons and their questions, the series a control
// changes, the scale page's reading of limits and steps, the standard colours, "TGrafit.set",
// the series order and the sizes of the picture windows.
#include <gtest/gtest.h>

#include <fstream>

#include "ChartTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/components/chart/GrafItOptions.h"
#include "engine/components/chart/GrafitSerieOrder.h"
#include "engine/components/chart/KVImageSizes.h"

namespace kv {
namespace {

using test::PrepareChart;

// Compared in full with the box text when an XY chart is about to become another type.
const char* kXYQuestion =
    "Er kan data verloren gaan tijdens het omzetten van een XY type naar een niet XY type Grafiek! Wilt u Doorgaan?";
// Compared in full with the box text when more than 15 pies would result, whether the count comes
// from the points or from limits set by hand.
const char* kPieQuestion =
    "Er kunnen Maximaal 15 Pie's getekend worden. Daarom worden alleen de eerste 15 getekend! Wilt u doorgaan?";

// Each test gets a fresh host and a fresh engine. The host is declared before the chart, so it
// exists first and is destroyed last.
class Options : public ::testing::Test {
protected:
  // Fills every series so that a value tells where it came from: X is the point number and Y is
  // ten times the series plus the point, so series 2, point 3 holds 23. It may be called again in
  // one test to start over with another type or size.
  void Chart(TGChartType type, int series, int points) {
    PrepareChart(g, type, series, points);
    for (int s = 1; s <= series; ++s) {
      g.Data.SerieNames[static_cast<std::size_t>(s)] = "S" + std::to_string(s);
      for (int p = 1; p <= points; ++p) g.SetXYValue(s, p, p, s * 10.0 + p);
    }
    // The engine must be scaled before the options are made from it, as the scale tests compare
    // with the data range found here.
    g.CheckAndScale(true);
  }
  ScriptedDialogHost host;
  TGrafIt g;
};

TEST_F(Options, PieFromXYWithTwentyPointsAsksBothQuestions) {
  // Here changed is what ChooseType returns and asked is the number of boxes it shows. A second of
  // 0 means that no second question comes.
  struct Case { int first, second; bool changed; std::size_t asked; };
  const Case cases[] = {{mrYes, mrYes, true, 2}, {mrNo, 0, false, 1}, {mrYes, mrNo, false, 2}};
  for (const Case& c : cases) {
    host.Clear();
    // Rebuilt for each case. Twenty points are more than the 15 pies allowed, so a Yes to the XY
    // question leads to the pie question.
    Chart(TGChartType::XY, 2, 20);
    TChartOptions o(g);
    host.Answer(c.first);
    // An answer is queued only for a question that will come: after No to the first question the
    // second is not asked.
    if (c.second) {
      host.Answer(c.second);
    }
    EXPECT_EQ(o.ChooseType(tbPie), c.changed);
    ASSERT_EQ(host.Count(), c.asked);
    EXPECT_EQ(host.Boxes()[0].message, kXYQuestion);
    if (c.asked > 1) {
      EXPECT_EQ(host.Boxes()[1].message, kPieQuestion);
    }
    // A No to either question leaves the copied settings at XY, even when the other answer was
    // Yes.
    EXPECT_EQ(o.Type(), c.changed ? TGChartType::Pie : TGChartType::XY);
    EXPECT_EQ(g.Settings.GraphType, static_cast<uint8_t>(TGChartType::XY));  // only the copy changes
  }
}

// With automatic X scaling off, the limits set by hand decide the number of pies. They are rounded
// first: 0.6 becomes 1 and 16.4 becomes 16.
TEST_F(Options, PieByHandChecksTheRoundedUserRange) {
  Chart(TGChartType::Line, 1, 10);
  TChartOptions o(g);
  o.Settings.AutoScaleX = 0;
  o.Settings.UserMinX = 0.6;
  o.Settings.UserMaxX = 16.4;  // 16 - 1 = 15: not too many
  EXPECT_TRUE(o.ChooseType(tbPie));
  EXPECT_EQ(host.Count(), 0u);
  // Rounds to 17, and 17 - 1 = 16 is over 15. The chart is already a pie chart by now, so choosing
  // the type again repeats the check.
  o.Settings.UserMaxX = 17.2;
  host.Answer(mrYes);
  EXPECT_TRUE(o.ChooseType(tbPie));
  EXPECT_EQ(host.LastBox().message, kPieQuestion);
  // The rounded limits are written back to the copied settings, not just used for the count.
  EXPECT_EQ(o.Settings.UserMinX, 1);
  EXPECT_EQ(o.Settings.UserMaxX, 17);
}

// Choosing a button and asking which one is pressed must give the same button. One options object
// goes through all the types, so settings left by an earlier type must not make another button
// look pressed.
TEST_F(Options, TypeButtonsAndThePressedButton) {
  Chart(TGChartType::Bar, 2, 5);
  TChartOptions o(g);
  for (int button : kChartTypeButtons) {
    // Skipped because going from XY to the next type would ask a question for which no answer is
    // queued.
    if (button == tbXYLines || button == tbXYMarkers || button == tbXYLinesMarkers) continue;
    ASSERT_TRUE(o.ChooseType(button));
    EXPECT_EQ(PressedTypeButton(o.Settings), button);
  }
  // Normal bars after overlapping bars show "Normaal"; stacked bars after percentage bars do
  // not keep the percentages.
  ASSERT_TRUE(o.ChooseType(tbBarOverlap));
  EXPECT_FLOAT_EQ(o.Settings.BarOverlap, 0.3f);
  ASSERT_TRUE(o.ChooseType(tbBarNormaal));
  EXPECT_EQ(PressedTypeButton(o.Settings), tbBarNormaal);
  ASSERT_TRUE(o.ChooseType(tbBarPerc));
  ASSERT_TRUE(o.ChooseType(tbBarGestapeld));
  EXPECT_EQ(o.Settings.StackedTo100, 0);
  // XY buttons set every series' markers and lines.
  ASSERT_TRUE(o.ChooseType(tbXYMarkers));
  // The marker follows from the series number: 100 & 15 is 4, plus 1 makes 5. The chart has two
  // series, yet the setting reaches series 100.
  EXPECT_EQ(o.Settings.MarkerType[100], (100 & 15) + 1);
  // Style 0 means that no line is drawn, which is what tells the markers button from the ones with
  // lines.
  EXPECT_EQ(o.Settings.SerieLine[7].Style, 0);
  EXPECT_EQ(PressedTypeButton(o.Settings), tbXYMarkers);
  host.Answer(mrYes);  // leaving XY asks
  ASSERT_TRUE(o.ChooseType(tbLijnen));
}

// ForSelected calls the function once for each series concerned: only the chosen one, or 1 to 100
// when 0 is selected, however few series the chart has.
TEST_F(Options, AlleSeriesChangesSeriesOneToHundred) {
  Chart(TGChartType::XY, 3, 4);
  TChartOptions o(g);
  o.SelectSerie(2);
  o.ForSelected([&](std::size_t i) { o.Settings.MarkerColor[i] = 0x123456; });
  EXPECT_EQ(o.Settings.MarkerColor[2], 0x123456);
  EXPECT_NE(o.Settings.MarkerColor[3], 0x123456);
  o.SelectSerie(0);
  // With all series selected there is no single series to show, so series 1 stands for them.
  EXPECT_EQ(o.ShownSerie(), 1);
  o.ForSelected([&](std::size_t i) { o.Settings.MarkerColor[i] = 0xABCDEF; });
  for (int s = 1; s <= 100; ++s) EXPECT_EQ(o.Settings.MarkerColor[static_cast<std::size_t>(s)], 0xABCDEF) << s;
  o.SetLines(false);
  EXPECT_EQ(o.Settings.SerieLine[100].Style, 0);
  EXPECT_EQ(g.Settings.SerieLine[100].Style, 1);  // the engine keeps its own until OK
  // Until this call the edits live only in the options' own copy; it carries them over to the
  // engine.
  o.CopyBack();
  EXPECT_EQ(g.Settings.SerieLine[100].Style, 0);
}

// Standard colours are dealt out by series number and start again when the list is used up. Each
// reset asks first and returns false, with nothing done, after a No.
TEST_F(Options, StandardColoursAndStylesForAllSeriesAfterConfirmation) {
  Chart(TGChartType::Bar, 3, 4);
  TChartOptions o(g);
  host.Answer(mrNo);
  EXPECT_FALSE(o.ResetFillColors());
  host.Answer(mrYes);
  EXPECT_TRUE(o.ResetFillColors());
  EXPECT_EQ(host.LastBox().message,
            "Wilt u vulkleuren van alle series instellen op de standaard kleuren?\r"
            "Serie 1 krijgt standaard kleur 1, serie 2 standaard kleur 2 etc.");
  EXPECT_EQ(o.Settings.FillColor[1], 0xFF0000);
  EXPECT_EQ(o.Settings.FillColor[15], 0xFFFFFF);  // bars take all 15
  // Series 16 starts the list of 15 again, so it gets the colour of series 1.
  EXPECT_EQ(o.Settings.FillColor[16], 0xFF0000);
  EXPECT_FALSE(o.ResetEdgeColors());  // XY and line charts only, nothing asked
  ASSERT_TRUE(o.ChooseType(tbLijnen));
  host.Answer(mrYes);
  EXPECT_TRUE(o.ResetFillColors());
  // On a line chart the same reset sets the marker colours. With 14 colours in the list, series 15
  // is the first to repeat.
  EXPECT_EQ(o.Settings.MarkerColor[15], 0xFF0000);  // lines take 14
  host.Answer(mrYes);
  // The argument is the marker of series 1; the next series count on from it. After 100 the
  // numbering goes back to 1, so series 3 gets 1 and not 101.
  EXPECT_TRUE(o.MakeMarkersUnique(99));
  EXPECT_EQ(o.Settings.MarkerType[1], 99);
  EXPECT_EQ(o.Settings.MarkerType[2], 100);
  EXPECT_EQ(o.Settings.MarkerType[3], 1);
  host.Answer(mrYes);
  // The argument is the number of styles to go through: series 10 gets the last one and series 11
  // starts again at 1.
  EXPECT_TRUE(o.ResetLineStyles(10));
  EXPECT_EQ(o.Settings.SerieLine[11].Style, 1);
  EXPECT_EQ(o.Settings.SerieLine[10].Style, 10);
}

// Each chart type allows its own label positions, and one it does not allow is replaced by a
// default for that type. The same values pass through three types: series 2 keeps 5 on bars, but
// falls back to 2 on lines.
TEST_F(Options, LabelPositionsFollowTheChartType) {
  Chart(TGChartType::Bar, 2, 3);
  TChartOptions o(g);
  o.Settings.LabelPosition[1] = 1;
  o.Settings.LabelPosition[2] = 5;
  o.ValidateLabelPositions();
  EXPECT_EQ(o.Settings.LabelPosition[1], 3);
  EXPECT_EQ(o.Settings.LabelPosition[2], 5);
  ASSERT_TRUE(o.ChooseType(tbLijnen));
  o.ValidateLabelPositions();
  EXPECT_EQ(o.Settings.LabelPosition[2], 2);
  ASSERT_TRUE(o.ChooseType(tbGebiedGestapeld));
  o.ValidateLabelPositions();
  EXPECT_EQ(o.Settings.LabelPosition[1], 5);
}

// ---- The scale page ----

TEST_F(Options, EqualLimitsFallBackToTheDataRangeWithUsableSteps) {
  Chart(TGChartType::XY, 1, 10);  // X 1..10, Y 11..20
  // The axis numbers are 1 for X, 2 for the left Y axis and 3 for the right one.
  for (int axis : {1, 2, 3}) {
    host.Clear();
    TChartOptions o(g);
    TAxisFields f = o.ShowAxis(axis);
    f.Auto = false;
    f.Min = "10";
    f.Max = "10";
    f.Step = "0";
    f.MinorStep = "0";
    o.CollectAxis(axis, f);
    ASSERT_EQ(host.Count(), 1u) << axis;
    EXPECT_EQ(host.LastBox().message,
              "De minimale waarde mag niet groter zijn dan de maximale! Schaal gereset naar de maximale range.");
    const TAxisScale& sc = axis == 1 ? g.ScaleX : axis == 2 ? g.ScaleY : g.ScaleY2;
    // From here v[0] to v[3] read the minimum, maximum, step and minor step, in the order in which
    // the settings hold them.
    const double* v = axis == 1 ? &o.Settings.UserMinX : axis == 2 ? &o.Settings.UserMinY : &o.Settings.UserMinY2;
    EXPECT_DOUBLE_EQ(v[0], sc.DataMin) << axis;
    EXPECT_DOUBLE_EQ(v[1], sc.DataMax) << axis;
    // The steps are a tenth and a twentieth of the range the axis got, never 0 when it has one.
    EXPECT_DOUBLE_EQ(v[2], (sc.DataMax - sc.DataMin) / 10) << axis;
    EXPECT_DOUBLE_EQ(v[3], (sc.DataMax - sc.DataMin) / 20) << axis;
  }
}

// A scale set by hand takes numbers only: letters, a mistyped number or nothing in one of its
// fields is refused with the field's name; on a category axis the limits are whole points from 1
// to the last one. An automatic scale takes what it gets.
TEST_F(Options, AScaleSetByHandRefusesAFieldThatHoldsNoNumberWithItsName) {
  const struct {
    TGChartType type;
    int axis;
    // A pointer to the member, so that one loop can spoil any of the four fields.
    std::string TAxisFields::*field;
    const char* text;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {TGChartType::XY, 2, &TAxisFields::Min, "abc", "Het veld \"Minimum\" bevat geen geldig getal: \"abc\"."},
      {TGChartType::XY, 2, &TAxisFields::Max, "1.2OO,00", "Het veld \"Maximum\" bevat geen geldig getal: \"1.2OO,00\"."},
      {TGChartType::XY, 3, &TAxisFields::Step, "", "Het veld \"Stap\" is leeg. Vul een getal in."},
      {TGChartType::XY, 1, &TAxisFields::MinorStep, "x", "Het veld \"Kleine stap\" bevat geen geldig getal: \"x\"."},
      {TGChartType::XY, 1, &TAxisFields::Max, "7,5", nullptr},
      {TGChartType::Bar, 1, &TAxisFields::Max, "7,5", "Het veld \"Maximum\" vraagt een geheel getal: \"7,5\"."},
      {TGChartType::Bar, 1, &TAxisFields::Min, "0",
       "Het veld \"Minimum\" vraagt een getal van 1 tot en met 10: \"0\" valt daarbuiten."},
      {TGChartType::Bar, 1, &TAxisFields::Max, "10", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.axis) + " " + c.text);
    Chart(c.type, 1, 10);
    TChartOptions o(g);
    TAxisFields f = o.ShowAxis(c.axis);
    // All four fields start out valid, so a refusal can only come from the one replaced below.
    f.Min = "1";
    f.Max = "10";
    f.Step = "1";
    f.MinorStep = "1";
    f.*c.field = c.text;
    // Cleared before the automatic check as well, so the message list at the end also shows that
    // the automatic scale raised no box.
    host.Clear();
    f.Auto = true;
    EXPECT_TRUE(o.AxisFieldsTaken(c.axis, f)) << "an automatic scale takes what it gets";
    f.Auto = false;
    EXPECT_EQ(o.AxisFieldsTaken(c.axis, f), c.refusal == nullptr);
    EXPECT_EQ(host.Messages(), c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
  }
}

// With a fixed power of 3, typed values are divided by 1000 before they are stored: 5000,5 becomes
// 5.0005. The empty step is filled from the stored range, (5.0005 - 1) / 10, while the typed minor
// step of 250 becomes 0.25.
TEST_F(Options, TypedLimitsAreDividedByTheAxisPowerAndEmptyStepsFilled) {
  Chart(TGChartType::XY, 1, 10);
  TChartOptions o(g);
  TAxisFields f = o.ShowAxis(2);
  f.Auto = false;
  f.UseExp = true;
  f.Exp = 3;
  f.Min = "1000";
  f.Max = "5000,5";
  f.Step = "0";
  f.MinorStep = "250";
  o.CollectAxis(2, f);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_DOUBLE_EQ(o.Settings.UserMinY, 1);
  EXPECT_DOUBLE_EQ(o.Settings.UserMaxY, 5.0005);
  EXPECT_DOUBLE_EQ(o.Settings.UserStepY, 4.0005 / 10);
  EXPECT_DOUBLE_EQ(o.Settings.UserMinorStepY, 0.25);
  EXPECT_EQ(o.Settings.AutoScaleY, 0);
  EXPECT_EQ(o.Settings.FixedExponentY, 3);
  // Shown again, the values come back as typed.
  const TAxisFields back = o.ShowAxis(2);
  EXPECT_EQ(back.Min, "1000");
  EXPECT_EQ(back.Max, "5000,5");
  EXPECT_EQ(back.MinorStep, "250");
}

// The conversion goes letter by letter and keeps the case: m becomes n and M becomes N.
TEST(OptionsTimeFormat, MinutesAreStoredAsN) {
  EXPECT_EQ(TChartOptions::StoredTimeFormat("hh:mm:ss Mm"), "hh:nn:ss Nn");
  EXPECT_EQ(TChartOptions::ShownTimeFormat("hh:nn:ss"), "hh:mm:ss");
}

// A font already at 7 ignores a step down but follows the next step up, so one down and one up
// take the legend from 7 to 8.
TEST_F(Options, FontsGrowAndShrinkTogetherNotBelowSeven) {
  Chart(TGChartType::Line, 1, 3);
  TChartOptions o(g);
  o.Settings.LegendFont.Size = 7;
  o.StepAllFonts(-1);
  EXPECT_EQ(o.Settings.TitleFont.Size, 13);
  EXPECT_EQ(o.Settings.LegendFont.Size, 7);
  o.StepAllFonts(+1);
  EXPECT_EQ(o.Settings.LegendFont.Size, 8);
  o.FontEdited = 6;
  // Comparing addresses shows that EditedFont gives the setting itself and not a copy, so changes
  // made through it reach the settings.
  EXPECT_EQ(&o.EditedFont(), &o.Settings.ValueLabelFont);
}

// ---- "TGrafit.set" ----

TEST(GrafitSet, MissingFileGivesTheDefaultsAndAWrittenFileReadsBack) {
  test::TempDir dir;
  TGrafitSet set;
  // A false result still leaves the set filled with usable defaults.
  EXPECT_FALSE(ReadGrafitSet((dir / kGrafitSetFileName).string(), set));
  EXPECT_EQ(PictureFormatOfSetCode(set.PictureFormat), 1);  // EMF
  EXPECT_FALSE(set.BlackWhite);
  EXPECT_TRUE(set.ToFile);
  EXPECT_TRUE(set.KeepProportion);
  EXPECT_EQ(set.PrintHeight, 125);
  EXPECT_EQ(set.PrintWidth, 175);
  EXPECT_EQ(set.PrintTop, 15);
  EXPECT_EQ(set.PrintLeft, 15);
  EXPECT_TRUE(set.PrintBlackWhite);
  EXPECT_EQ(set.Page, -1);

  TGrafitSet mine;
  // The file's code for a picture format differs from the format number, so both directions go
  // through a conversion function.
  mine.PictureFormat = SetCodeOfPictureFormat(5);  // PNG keeps its own code
  mine.BlackWhite = true;
  mine.PrintHeight = 90;
  mine.SettingsFolder = "/home/jan/grafieken/";
  mine.Page = 9;
  mine.Landscape = true;
  ASSERT_TRUE(WriteGrafitSet((dir / kGrafitSetFileName).string(), mine));
  TGrafitSet back;
  ASSERT_TRUE(ReadGrafitSet((dir / kGrafitSetFileName).string(), back));
  EXPECT_EQ(PictureFormatOfSetCode(back.PictureFormat), 5);
  EXPECT_TRUE(back.BlackWhite);
  EXPECT_EQ(back.PrintHeight, 90);
  EXPECT_EQ(back.SettingsFolder, "/home/jan/grafieken/");
  EXPECT_EQ(back.Page, 9);
  EXPECT_TRUE(back.Landscape);
}

TEST(GrafitSet, ValuesOutsideTheControlsAreBroughtInside) {
  test::TempDir dir;
  const auto name = (dir / kGrafitSetFileName).string();
  // One value to a line. The fifth to eighth are height, width, top and left: 5 is raised to 50,
  // 99999 lowered to 1000, 0 raised to 7 and 20 kept.
  std::ofstream(name) << "9\nx\n0\n1\n5\n99999\n0\n20\n1\n0\n0\n\n";
  TGrafitSet set;
  // Odd values and a missing end do not make the reading fail.
  ASSERT_TRUE(ReadGrafitSet(name, set));
  EXPECT_EQ(set.PictureFormat, 3);  // unknown code: EMF
  EXPECT_FALSE(set.ToFile);
  EXPECT_EQ(set.PrintHeight, 50);
  EXPECT_EQ(set.PrintWidth, 1000);
  EXPECT_EQ(set.PrintTop, 7);
  EXPECT_EQ(set.PrintLeft, 20);
  EXPECT_EQ(set.Page, -1);  // the file ends before the page
}

// ---- Series order ----

TEST_F(Options, SeriesOrderMovesNameValuesAndStyle) {
  Chart(TGChartType::Line, 3, 2);
  TChartOptions o(g);
  o.Settings.SerieLine[1].Color = 0x111111;
  TSerieOrder order(o);
  order.SelectOnly(0);
  order.MoveUp();  // the first item does not move
  EXPECT_EQ(order.Items, (std::vector<std::string>{"S1", "S2", "S3"}));
  order.MoveDown();
  EXPECT_EQ(order.Items, (std::vector<std::string>{"S2", "S1", "S3"}));
  // The selection follows the moved item, so a further move would carry the same series on.
  EXPECT_TRUE(order.Selected[1]);
  EXPECT_EQ(o.Data.SerieNames[2], "S1");
  // 11 is the first value of the former series 1, now found under series 2.
  EXPECT_DOUBLE_EQ(o.Data.Y(2, 1), 11);
  EXPECT_EQ(o.Settings.SerieLine[2].Color, 0x111111);
  EXPECT_EQ(g.Data.SerieNames[1], "S1");  // the engine until OK
  order.SelectOnly(2);
  order.MoveDown();  // the last item does not move
  EXPECT_EQ(order.Items[2], "S3");
  order.SelectOnly(7);  // below the last item: none selected
  order.MoveUp();
  order.MoveDown();
  EXPECT_EQ(order.Items, (std::vector<std::string>{"S2", "S1", "S3"}));
}

TEST_F(Options, SeriesOrderOfOneItemDoesNothing) {
  Chart(TGChartType::Line, 1, 2);
  TChartOptions o(g);
  TSerieOrder order(o);
  order.SelectOnly(0);
  order.MoveUp();
  order.MoveDown();
  EXPECT_EQ(order.Items, std::vector<std::string>{"S1"});
  EXPECT_DOUBLE_EQ(o.Data.Y(1, 2), 12);
}

// ---- Picture windows ----

TEST(PictureWindowSizes, ViewerAndThumbnail) {
  // The height gets 37 added and the width is at least 472. A picture 1900 wide does not fit
  // within 1920, so the size given last is used instead.
  EXPECT_EQ(ViewerClientSize(300, 200, 1920, 1040, {600, 400}), (TSize{472, 237}));
  EXPECT_EQ(ViewerClientSize(800, 500, 1920, 1040, {600, 400}), (TSize{800, 537}));
  EXPECT_EQ(ViewerClientSize(1900, 500, 1920, 1040, {600, 400}), (TSize{600, 400}));
  // The thumbnail gets the asked height of 100 and a width in proportion, here 200. Where that
  // passes the widest allowed, as with 150 below, the width is cut to it and the height follows:
  // 75.
  EXPECT_EQ(ThumbnailSize(400, 200, 100, 300), (TSize{200, 100}));
  EXPECT_EQ(ThumbnailSize(400, 200, 100, 150), (TSize{150, 75}));
  EXPECT_EQ(ThumbnailSize(5, 1, 100, 1), (TSize{1, 0}));   // 0.2 rounds to 0
  EXPECT_EQ(ThumbnailSize(4, 2, 100, 5), (TSize{5, 2}));   // 2.5 rounds to the even 2
  EXPECT_EQ(ThumbnailSize(4, 2, 100, 7), (TSize{7, 4}));   // 3.5 rounds to the even 4
}

}  // namespace
}  // namespace kv
