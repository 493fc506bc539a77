/*
 * Checks the plotter that draws lines in dash patterns, and the clipping helper that feeds it. A
 * plotter gets a canvas and a pattern, is reset at the start of a polyline, and then draws segment
 * after segment; its position in the pattern and the length left of the current dash or gap carry
 * over between calls. The tests read the result back from a recording canvas, either as pixels or
 * as recorded calls. They also cover drawing into a picture with anti-aliasing and a canvas that
 * fails.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RecordingCanvas.h"
#include "ScriptedDialogHost.h"
#include "engine/core/BoldLU.h"
#include "engine/core/KZUtilsDraw.h"

namespace kv {

using test::RecordingCanvas;

namespace {
// Columns 0..width-1 of row y that the line coloured.
std::string Row(const RecordingCanvas& c, int y, int width) {
  // A pixel in a colour other than black shows as a dot, so dashes and gaps can be compared as
  // text.
  std::string s;
  for (int x = 0; x < width; ++x) s += c.Pixel(x, y) == clBlack ? '#' : '.';
  return s;
}

// A plotter on the canvas with the pattern, at the start of a polyline.
TBoldLU Plotter(RecordingCanvas& c, int pattern) {
  // The returned plotter keeps using the canvas it was given, so the canvas must outlive it.
  TBoldLU bold;
  bold.SetBoldCanvas(&c);
  bold.SetBoldWidth(pattern);
  bold.ResetBoldStyle();
  return bold;
}
}  // namespace

TEST(BoldLU, PatternUnitFollowsTheScreen) {
  EXPECT_EQ(TBoldLU(96).PatternUnit(), 3);
  // Scaled from 3 at 96 pixels per inch, 144 gives 4.5, which is rounded up to 5.
  EXPECT_EQ(TBoldLU(144).PatternUnit(), 5);
}

TEST(BoldLU, SolidPatternDrawsAnyLength) {
  RecordingCanvas c(2000, 3);
  TBoldLU bold = Plotter(c, 1);
  bold.PlotBoldLine(0, 1, 1999, 1);
  EXPECT_EQ(Row(c, 1, 1999), std::string(1999, '#'));
}

TEST(BoldLU, PhaseCarriesOverFromSegmentToSegment) {
  // Pattern 3: dashes and gaps of 9 pixels at 96 pixels per inch. The polyline is cut at
  // points inside a dash, inside a gap, and exactly where an element ends.
  RecordingCanvas whole(100, 3);
  TBoldLU one = Plotter(whole, 3);
  one.PlotBoldLine(0, 1, 80, 1);
  // The row is read 10 pixels past the end at 80, so drawing too far would show up as well.
  const std::string expected = Row(whole, 1, 90);
  EXPECT_EQ(expected.substr(0, 27), "#########.........#########");

  // 40 and 5 lie inside a dash, 13 inside a gap, 9 ends a dash and 18 a gap. The longer lists also
  // cut twice or more within one element.
  const std::vector<std::vector<int>> cuts = {{40}, {5}, {13}, {9}, {18}, {27, 36}, {9, 18, 27, 45}, {1, 2, 3, 70}};
  for (const auto& cut : cuts) {
    RecordingCanvas parts(100, 3);
    TBoldLU bold = Plotter(parts, 3);
    int from = 0;
    for (int to : cut) {
      bold.PlotBoldLine(from, 1, to, 1);
      from = to;
    }
    bold.PlotBoldLine(from, 1, 80, 1);
    EXPECT_EQ(Row(parts, 1, 90), expected) << "cut at " << cut.front();
  }
}

TEST(BoldLU, ResetStartsThePatternAgain) {
  RecordingCanvas c(100, 3);
  TBoldLU bold = Plotter(c, 3);
  bold.PlotBoldLine(0, 1, 13, 1);
  // 13 pixels are a dash of 9 and 4 of the gap after it, so the second element is current and 5 of
  // its 9 pixels remain.
  EXPECT_EQ(bold.PatternPosition(), 2);
  EXPECT_DOUBLE_EQ(bold.CarriedLength(), 5);
  bold.ResetBoldStyle();
  EXPECT_EQ(bold.PatternPosition(), 1);
  EXPECT_DOUBLE_EQ(bold.CarriedLength(), 0);
}

TEST(BoldLU, PatternsOutsideOneToTenAreIgnored) {
  TBoldLU bold;
  bold.SetBoldWidth(4);
  bold.SetBoldWidth(0);
  // The earlier choice of 4 stays in force; an invalid number does not fall back to a default.
  EXPECT_EQ(bold.BoldWidth(), 4);
  bold.SetBoldWidth(11);
  EXPECT_EQ(bold.BoldWidth(), 4);
  bold.SetBoldWidth(10);
  EXPECT_EQ(bold.BoldWidth(), 10);
}

TEST(BoldLU, PatternsWithZeroLengthsSkipThem) {
  // Pattern 6: 3, 2, 1, 2 units then two zeros: 9 dash, 6 gap, 3 dash, 6 gap, again.
  RecordingCanvas c(100, 3);
  TBoldLU bold = Plotter(c, 6);
  bold.PlotBoldLine(0, 1, 60, 1);
  // The pattern repeats after 24 pixels, so the zeros add neither a stray dot nor a shift.
  EXPECT_EQ(Row(c, 1, 36), "#########......###......#########...");
}

TEST(BoldLU, SlantedDashesFollowTheLine) {
  RecordingCanvas c(100, 100);
  TBoldLU bold = Plotter(c, 3);
  bold.PlotBoldLine(0, 0, 60, 80);  // length 100
  const auto dashes = c.CallsOf("LineTo");
  ASSERT_EQ(dashes.size(), 6u);
  // The direction is 0.6 by 0.8, so 9 along the line is (5.4, 7.2). The second dash runs from 18
  // to 27, which is (10.8, 14.4) to (16.2, 21.6).
  EXPECT_EQ(dashes[0].Args, (std::vector<int>{0, 0, 5, 7}));  // 9 along the line, rounded
  EXPECT_EQ(dashes[1].Args, (std::vector<int>{11, 14, 16, 22}));
  // The sixth dash ends 99 pixels along; the last pixel lies in a gap.
  EXPECT_EQ(dashes.back().Args, (std::vector<int>{54, 72, 59, 79}));
  EXPECT_EQ(PointAlongLine({0, 0}, {0, -50}, 9), (TPoint{0, -9}));
  EXPECT_EQ(PointAlongLine({10, 0}, {0, 0}, 4), (TPoint{6, 0}));
}

TEST(BoldLU, AntiAliasedDashesGoIntoThePicture) {
  RecordingCanvas canvas(50, 50), picture(50, 50);
  picture.Pen.Color = clRed;
  TBoldLU bold;
  bold.SetBoldCanvas(&canvas);
  bold.SetBoldBitmap(&picture);
  bold.SetAntiAlias(true);
  bold.ResetBoldStyle();
  bold.PlotBoldLine(0, 0, 40, 10);
  // With anti-aliasing on, the canvas stays untouched and the picture's own pen gives the colour.
  EXPECT_TRUE(canvas.Calls.empty());
  EXPECT_EQ(picture.Pixel(0, 0), clRed);
  EXPECT_EQ(picture.Pixel(40, 10), clRed);

  picture.Pen.Width = 3;
  bold.PlotBoldLine(0, 20, 40, 30);
  // A pen of width 3 also colours the rows directly above and below the start point.
  EXPECT_EQ(picture.Pixel(0, 19), clRed);
  EXPECT_EQ(picture.Pixel(0, 21), clRed);
}

namespace {
class BrokenCanvas : public RecordingCanvas {
protected:
  void DrawLine(int, int, int, int) override { throw std::runtime_error("device lost"); }
};
}  // namespace

TEST(BoldLU, AFailingDrawIsReportedAndKeepsThePhase) {
  // The host is not passed on; while it exists, it receives the message box.
  ScriptedDialogHost host;
  BrokenCanvas c;
  TBoldLU bold = Plotter(c, 3);
  bold.PlotBoldLine(0, 1, 13, 1);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Error while plotting bold line!");
  EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtError);
  // A successful draw of 13 pixels would have moved on to element 2 with 5 left.
  EXPECT_EQ(bold.PatternPosition(), 1);
  EXPECT_DOUBLE_EQ(bold.CarriedLength(), 0);
}

TEST(BoldLU, ClippedLinesDrawOnlyTheirVisiblePart) {
  RecordingCanvas c(100, 100);
  // The solid pattern gives one recorded call per visible line, which makes the clipped end points
  // easy to check.
  TBoldLU bold = Plotter(c, 1);
  const TRect clip{10, 10, 50, 50};
  DrawClippedLine(bold, clip, 0, 20, 5, 40);  // wholly left
  DrawClippedLine(bold, clip, 20, 0, 30, 5);  // wholly above
  EXPECT_TRUE(c.Calls.empty());

  DrawClippedLine(bold, clip, 0, 30, 100, 30);
  ASSERT_EQ(c.Calls.size(), 1u);
  EXPECT_EQ(c.Calls[0].Args, (std::vector<int>{10, 30, 50, 30}));

  c.ClearCalls();
  DrawClippedLine(bold, clip, 30, 90, 30, 0);  // vertical, from the end given first
  ASSERT_EQ(c.Calls.size(), 1u);
  // The direction is kept: the line still runs upwards, from 50 to 10, so a dash pattern would
  // start at the same end.
  EXPECT_EQ(c.Calls[0].Args, (std::vector<int>{30, 50, 30, 10}));

  c.ClearCalls();
  DrawClippedLine(bold, clip, 0, 0, 60, 60);
  ASSERT_EQ(c.Calls.size(), 1u);
  EXPECT_EQ(c.Calls[0].Args, (std::vector<int>{10, 10, 50, 50}));

  c.ClearCalls();
  DrawClippedLine(bold, clip, 20, 20, 40, 30);  // wholly inside
  EXPECT_EQ(c.Calls[0].Args, (std::vector<int>{20, 20, 40, 30}));
}

}  // namespace kv
