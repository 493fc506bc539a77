// Taking a chart out of the screen: pictures (sizes, font scale, grey, messages, failures, the
// engine put back afterwards), printing onto a page, and the chart's values as a table.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ChartTestUtil.h"
#include "RecordingCanvas.h"
#include "RecordingPrintDevice.h"
#include "ScriptedDialogHost.h"
#include "engine/components/chart/GrafDataTable.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/components/chart/GrafItExport.h"
#include "engine/components/grid/KVGridFlags.h"

namespace kv {
namespace {

using test::PrepareChart;
using test::RecordingCanvas;

// A picture target that records what the engine asked for and draws on a recording canvas.
class RecordingTarget : public TChartPictureTarget {
public:
  // Begin copies its arguments into these fields, so a test can check after the export what size
  // and format the chart asked for.
  uint8_t Format = 0;
  int Width = 0, Height = 0;
  TSize SizeMM{};
  // The marker differs from any name a test passes, so a picture that never reached the end of
  // Finish can be told apart.
  std::string Finished = "<none>";
  bool FailOnFinish = false;
  // Null until Begin has run. LargestFont dereferences it without a check, so call that only after
  // an export that got as far as Begin.
  std::unique_ptr<RecordingCanvas> Canvas;
  // The target keeps ownership of the canvas and hands out a reference. A second Begin on the same
  // target destroys the earlier canvas, together with its recorded calls.
  TCanvas& Begin(uint8_t format, int width, int height, TSize sizeMM) override {
    Format = format;
    Width = width;
    Height = height;
    SizeMM = sizeMM;
    Canvas = std::make_unique<RecordingCanvas>(width, height);
    return *Canvas;
  }
  void Finish(const std::string& fileName) override {
    // Throws before Finished is assigned, when the drawing is already complete. Canvas therefore
    // still holds the whole picture for a test to inspect after the failure.
    if (FailOnFinish) throw std::runtime_error("schijf vol");
    Finished = fileName;
  }
  // The largest font size the chart's texts were drawn with.
  int LargestFont() const {
    // Starting from 0 means that a picture without any text gives 0, which fails the font checks
    // instead of passing unnoticed.
    int m = 0;
    for (const auto& c : Canvas->Calls)
      if (c.Op == "TextOut" || c.Op == "TextOutVertical") m = std::max(m, c.Font.Size);
    return m;
  }
};

class ChartExport : public ::testing::Test {
protected:
  ChartExport() {
    PrepareChart(g, TGChartType::Line, 2, 4);
    // The tens digit is the series and the units digit the point: series 1 holds 11 to 14, series
    // 2 holds 21 to 24.
    for (int s = 1; s <= 2; ++s)
      for (int p = 1; p <= 4; ++p) g.SetValue(s, p, s * 10 + p);
    g.Data.ShownTitles.Header1 = "Saldo";
    g.SetOuterRect(0, 0, 500, 350);
    g.CheckAndScale(true);
    g.SetCanvas(&screen);
  }
  // Declared before the chart, so it is constructed first and destroyed last. The tests read the
  // chart's messages from it.
  ScriptedDialogHost host;
  TGrafIt g{96};
  RecordingCanvas screen{500, 350};
};

TEST_F(ChartExport, PixelPictureScalesFontsForThePictureOnly) {
  RecordingTarget t;
  // A copy, not a reference: comparing with g.Settings itself after the export would prove
  // nothing.
  const auto before = g.Settings;
  // The 50 is the font scale in percent, and the last argument asks for grey.
  ASSERT_TRUE(g.ExportPicture(t, "/tmp/x.png", cpfPng, 960, 480, 50, false));
  EXPECT_EQ(t.Format, cpfPng);
  EXPECT_EQ(t.Width, 960);
  EXPECT_EQ(t.Height, 480);
  EXPECT_EQ(t.LargestFont(), before.TitleFont.Size / 2);  // 14 -> 7
  // The engine is as it was: settings, rectangle, canvas; the screen chart drawn again.
  EXPECT_EQ(g.Settings.TitleFont, before.TitleFont);
  EXPECT_EQ(g.Settings.LegendFont, before.LegendFont);
  EXPECT_EQ(g.OuterRect, (TRect{0, 0, 500, 350}));
  EXPECT_EQ(g.Canvas(), &screen);
  EXPECT_FALSE(screen.Calls.empty());
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Grafiek bewaard als /tmp/x.png"});
  // The picture's chart fills it less the margins.
  EXPECT_EQ(g.RightMargin, 0);
}

TEST_F(ChartExport, FontScaleIsAByteAndClampedNotWrapped) {
  // 2500 pixels from a 500-pixel chart is 500 %: held as a byte, it is 255, never 500 mod 256.
  EXPECT_EQ(ExportFontScale(2500, 2500, 500, 350), 255);
  // The height decides here: 150 / 350 = 42.86 %, rounded to 43, against 500 % for the width.
  EXPECT_EQ(ExportFontScale(2500, 150, 500, 350), 43);  // the smaller ratio, rounded
  EXPECT_EQ(ExportFontScale(960, 480, 960, 480), 100);
  RecordingTarget t;
  ASSERT_TRUE(g.ExportPicture(t, "", cpfBitmap, 1000, 700, 500, false));
  // The requested 500 % is limited to 255 in the export as well. The integer division cuts 35.7
  // down to 35.
  EXPECT_EQ(t.LargestFont(), 14 * 255 / 100);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Grafiek naar het klembord gekopieerd."});
}

TEST_F(ChartExport, VectorPictureKeepsFontsAndIsSizedInMillimetres) {
  RecordingTarget t;
  g.AntiAlias = true;
  // The same 50 % as in the pixel test is passed, yet the title must stay at 14: a vector picture
  // ignores the font scale.
  ASSERT_TRUE(g.ExportPicture(t, "/tmp/x.svg", cpfMetafile, 960, 480, 50, false));
  // The size is in hundredths of a millimetre: 960 / 96 = 10 inches = 254 mm = 25400.
  EXPECT_EQ(t.SizeMM, (TSize{25400, 12700}));  // 254 x 127 mm at 96 pixels per inch
  EXPECT_EQ(t.LargestFont(), 14);
  EXPECT_TRUE(g.AntiAlias);  // off for the picture, back afterwards
  // A higher resolution makes the same pixels smaller: 960 / 120 = 8 inches = 203.2 mm.
  EXPECT_EQ(PictureSizeHundredthsMM(960, 480, 120), (TSize{20320, 10160}));
}

TEST_F(ChartExport, GreyPictureAndFailureLeaveTheScreenChartAlone) {
  RecordingTarget t;
  // The failure comes after the drawing, so one export covers both the grey picture and the
  // recovery from an error.
  t.FailOnFinish = true;
  const TColor line = g.Settings.SerieLine[2].Color;
  EXPECT_FALSE(g.ExportPicture(t, "/tmp/x.gif", cpfGif, 300, 200, 100, true));
  // The text of the exception is appended to the chart's own message.
  EXPECT_EQ(host.Messages(),
            std::vector<std::string>{"Fout tijdens het exporteren van de Grafiek! Foutmelding: schijf vol"});
  EXPECT_EQ(g.Settings.SerieLine[2].Color, line);
  EXPECT_TRUE(g.ReadyToDraw);
  // The grey picture drew no line in the series' colour; the screen chart drawn again does.
  const auto usesColour = [line](const std::vector<test::TCanvasCall>& calls) {
    // One call with a pen in this colour is enough; text and brush colours are not looked at.
    for (const auto& c : calls)
      if (c.Pen.Color == line) return true;
    return false;
  };
  EXPECT_FALSE(usesColour(t.Canvas->Calls));
  EXPECT_TRUE(usesColour(screen.Calls));
}

TEST(ChartPictureFormat, FromTheChosenNamesExtension) {
  struct Case { const char* name; uint8_t other; uint8_t want; };
  // For the recognised extensions the fallback differs from the expected format, so returning the
  // fallback by mistake fails. The unknown .jpg is tried with two fallbacks and must return each.
  // In the last case the dot belongs to the directory, so the name counts as having no extension.
  const Case cases[] = {{"a.png", cpfBitmap, cpfPng}, {"A.GIF", cpfPng, cpfGif},     {"b.Wmf", cpfPng, cpfMetafile},
                        {"c.bmp", cpfPng, cpfBitmap}, {"d.emf", cpfPng, cpfEnhancedMetafile},
                        {"grafiek.SVG", cpfPng, cpfEnhancedMetafile},
                        {"e.jpg", cpfPng, cpfPng},    {"e.jpg", cpfEnhancedMetafile, cpfEnhancedMetafile},
                        {"dir.x/noext", cpfGif, cpfGif}};
  for (const Case& c : cases) EXPECT_EQ(PictureFormatOfFileName(c.name, c.other), c.want) << c.name;
}

TEST_F(ChartExport, PrintsWithTitleAndFrameInsideTheRectangle) {
  test::RecordingPrintDevice device(190, 277, 10);
  test::ScriptedPrintWindows windows;
  // The numbers are left, top, width and height on the page, here 100, 200, 1000 and 600.
  ASSERT_TRUE(g.PrintChart(device, windows, 100, 200, 1000, 600, true, false, "Saldo 2024", true));
  EXPECT_EQ(device.Log, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
  EXPECT_EQ(windows.ProgressClosed, 1);
  ASSERT_EQ(device.Pages.size(), 1u);
  const auto& page = *device.Pages[0];
  const auto texts = page.CallsOf("TextOut");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].Text, "Saldo 2024");
  EXPECT_EQ(texts[0].Args[0], 100);
  EXPECT_EQ(texts[0].Args[1], 200);
  // The frame lies below the title: 5/4 of the title height ("fg" at 11 points is 16 high).
  const auto rects = page.CallsOf("Rectangle");
  ASSERT_FALSE(rects.empty());
  // The title takes its room from the frame, not from the page below: the top moves down 20 to
  // 220, while the bottom stays at 200 + 600 = 800.
  EXPECT_EQ(rects[0].Args, (std::vector<int>{100, 200 + 16 * 5 / 4, 1100, 800}));
  // The device has 10 pixels per millimetre, so the factor is 2 and the border of 2 is drawn 4
  // wide.
  EXPECT_EQ(rects[0].Pen.Width, 2 * (10 / 5));  // the border width times a fifth of the pixels per mm
  // Back on the screen.
  EXPECT_EQ(g.OuterRect, (TRect{0, 0, 500, 350}));
  // The unit and border width must be the screen's again, or the next screen drawing would use the
  // page's proportions.
  EXPECT_EQ(g.ScaleUnit(), 3);
  EXPECT_EQ(g.Settings.BorderWidth, 2);
}

TEST_F(ChartExport, PrintErrorIsReportedAndTheDocumentDropped) {
  test::RecordingPrintDevice device(190, 277, 10);
  // The device throws as the title is drawn, which is after the document was begun.
  device.ThrowOnText = "Saldo 2024";
  test::ScriptedPrintWindows windows;
  EXPECT_FALSE(g.PrintChart(device, windows, 0, 0, 1000, 600, false, false, "Saldo 2024", true));
  // Unlike the picture export, printing reports a fixed text without the exception's own message.
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Fout tijdens het Printen!"});
  // Abort is the last entry, so no EndDoc follows it and the half-drawn document is not completed.
  EXPECT_EQ(device.Log.back(), "Abort");
  EXPECT_EQ(windows.ProgressClosed, 1);
}

// ---- The data table ------------------------------------------------------------------------------

TEST(ChartDataTable, XYChartHasTwoColumnsPerSeries) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::XY, 3, 4);
  // Series are numbered from 1; the empty first entry lets the series number serve as the index.
  const char* names[] = {"", "Gas", "Licht", "Water"};
  for (int s = 1; s <= 3; ++s) {
    g.Data.SerieNames[static_cast<std::size_t>(s)] = names[s];
    // Series s gets s + 1 points, so the lengths are 2, 3 and 4. The longest decides the number of
    // rows, and the shorter ones leave cells open.
    for (int p = 1; p <= s + 1; ++p) g.SetXYValue(s, p, p * 1.5, s * 100 + p);
  }
  g.Data.ShownTitles = {"Verbruik", "", "m3", "", "Maand", {}};
  TKVGridModel grid(DutchFormatSettings());
  FillChartDataGrid(g, grid);
  EXPECT_EQ(grid.GetColumns(), 6);
  EXPECT_EQ(grid.GetRows(), 4 + 2);
  EXPECT_EQ(grid.FixedRows(), 2);
  // Each name stands above the x column of its pair, in columns 0, 2 and 4.
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(grid.CellData(2 * (s - 1), 0).AsString(), names[s]);
  EXPECT_EQ(grid.CellData(2, 1).AsString(), "Maand");
  EXPECT_EQ(grid.CellData(3, 1).AsString(), "m3");
  EXPECT_EQ(grid.CellFlags(3, 1), cfText | cfCentre);
  // Row 5 is point 4, after the two heading rows; columns 4 and 5 are the x and y of series 3.
  EXPECT_DOUBLE_EQ(grid.CellData(4, 5).AsFloat(), 4 * 1.5);
  EXPECT_DOUBLE_EQ(grid.CellData(5, 5).AsFloat(), 304);
  EXPECT_TRUE(grid.CellData(0, 4).IsUnassigned());  // series 1 has two points only
  EXPECT_EQ(grid.CellFlags(5, 2), cfFixedDecimals | cfFloat | cfRightAlign);
  EXPECT_EQ(ChartDataTitle(g), " Verbruik");
}

TEST(ChartDataTable, LineChartHasXColumnAndOneColumnPerSeries) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::Line, 2, 3);
  // Turns the x cells into dates; the cfDate check below depends on it.
  g.Settings.XAsDateTime = 1;
  g.Data.SerieNames[1] = "Inkomsten";
  g.Data.SerieNames[2] = "Uitgaven";
  for (int p = 1; p <= 3; ++p) {
    // Both series use the same x values, so a single x column can serve the whole table.
    g.SetXYValue(1, p, 45000 + p, 10 * p);
    g.SetXYValue(2, p, 45000 + p, -5 * p);
  }
  g.Data.ShownTitles.XTitle = "Datum";
  g.Data.ShownTitles.YTitle = "Bedrag";
  TKVGridModel grid(DutchFormatSettings());
  FillChartDataGrid(g, grid);
  EXPECT_EQ(grid.GetColumns(), 3);
  EXPECT_EQ(grid.CellData(0, 1).AsString(), "Datum");
  // The heading rows are the other way round from the XY table: here the y title is in row 0 and
  // the series names are in row 1.
  EXPECT_EQ(grid.CellData(1, 0).AsString(), "Bedrag");
  EXPECT_EQ(grid.CellData(2, 1).AsString(), "Uitgaven");
  // Row 4 is point 3, so x is 45000 + 3 and, in the last column, series 2 has -5 * 3 = -15.
  EXPECT_DOUBLE_EQ(grid.CellData(0, 4).AsFloat(), 45003);
  EXPECT_EQ(grid.CellFlags(0, 4), cfDate);
  EXPECT_DOUBLE_EQ(grid.CellData(2, 4).AsFloat(), -15);
}

TEST(ChartDataTable, NoSeriesShowsGeenData) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::Bar, 0, 0);
  TKVGridModel grid(DutchFormatSettings());
  FillChartDataGrid(g, grid);
  // An empty chart still gives one cell, which carries the notice.
  EXPECT_EQ(grid.GetColumns(), 1);
  EXPECT_EQ(grid.GetRows(), 1);
  EXPECT_EQ(grid.CellData(0, 0).AsString(), "Geen data");
}

}  // namespace
}  // namespace kv
