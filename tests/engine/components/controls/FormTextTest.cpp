#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "engine/components/controls/FormText.h"
#include "engine/components/controls/HexaColorPicker.h"

namespace kv {
namespace {

using test::RecordingCanvas;

// The recording canvas measures a character as Size / 2 + 2 wide and a text as Size + 5 high.
struct FormTextFixture : ::testing::Test {
  RecordingCanvas canvas{300, 100};
  FormTextFixture() { canvas.Font.Size = 10; }  // characters 7 wide, texts 15 high
};

TEST_F(FormTextFixture, DollarRaisesAndHashLowersTheNextCharacter) {
  // Small size: 10 * 4 / 5 = 8 points, characters 6 wide, "2" 13 high.
  const int H = 15;
  const int h = 13;
  FormTextOut(canvas, 50, 40, "m$3", false);
  auto t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].Text, "m");
  EXPECT_EQ(t[0].Args, (std::vector<int>{50, 40}));
  EXPECT_EQ(t[0].Font.Size, 10);
  EXPECT_EQ(t[1].Text, "3");
  EXPECT_EQ(t[1].Args, (std::vector<int>{57, 40 - h / 5}));
  EXPECT_EQ(t[1].Font.Size, 8);

  canvas.ClearCalls();
  FormTextOut(canvas, 50, 40, "H#2O", false);
  t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].Text, "H");
  EXPECT_EQ(t[1].Text, "2");
  EXPECT_EQ(t[1].Args, (std::vector<int>{57, 40 + H - (h * 5) / 6}));
  EXPECT_EQ(t[1].Font.Size, 8);
  EXPECT_EQ(t[2].Text, "O");
  EXPECT_EQ(t[2].Args, (std::vector<int>{63, 40}));
  EXPECT_EQ(t[2].Font.Size, 10) << "the font is back to normal after the marked character";
  EXPECT_EQ(canvas.Font.Size, 10);
}

TEST_F(FormTextFixture, CentringLeavesOutTheMarkersAndKeepsTheBrush) {
  // "m3" is 14 wide; less a third of a digit (7 div 3 = 2) per marker: (14 - 2) div 2 = 6.
  EXPECT_EQ(FormTextHalfWidth(canvas, "m$3"), 6);
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Brush.Color = clYellow;
  FormTextOut(canvas, 50, 40, "m$3", true);
  const auto t = canvas.CallsOf("TextOut");
  EXPECT_EQ(t[0].Args[0], 44);
  EXPECT_EQ(t[0].Brush.Style, TBrushStyle::bsClear) << "texts are drawn transparently";
  EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsSolid);
  EXPECT_EQ(canvas.Brush.Color, clYellow);
  // Large fonts shrink to three quarters.
  canvas.ClearCalls();
  canvas.Font.Size = 16;
  FormTextOut(canvas, 0, 0, "x$2", false);
  EXPECT_EQ(canvas.CallsOf("TextOut")[1].Font.Size, 12);
}

TEST_F(FormTextFixture, EdgeTextsAndTheVerticalForm) {
  FormTextOut(canvas, 0, 0, "", false);
  EXPECT_TRUE(canvas.Calls.empty());
  FormTextOut(canvas, 0, 0, "abc$", false);
  ASSERT_EQ(canvas.CallsOf("TextOut").size(), 1u) << "a marker at the end marks nothing";
  EXPECT_EQ(canvas.CallsOf("TextOut")[0].Text, "abc");
  // A marked character outside ASCII is taken whole.
  canvas.ClearCalls();
  FormTextOut(canvas, 0, 0, "m$\xC2\xB2x", false);
  const auto t = canvas.CallsOf("TextOut");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].Text, "\xC2\xB2");

  canvas.ClearCalls();
  FormTextOutVertical(canvas, 20, 200, "m$3", false);
  const auto v = canvas.CallsOf("TextOutVertical");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].Args, (std::vector<int>{20, 200}));
  EXPECT_EQ(v[1].Args, (std::vector<int>{20 - 13 / 5, 193})) << "runs upwards, raised to the left";

  EXPECT_EQ(FormTextSuperscript("23"), "$2$3");
  EXPECT_EQ(FormTextSuperscript("-\xE2\x82\xAC"), "$-$\xE2\x82\xAC");
}

TEST(HexaColorPicker, DescriptionNearestColourAndTheDialogsStandardColours) {
  EXPECT_EQ(FormatColorHint(kColorHintFormat, 0x00804020), "RGB(32, 64, 128)\r Hex: 204080");
  EXPECT_EQ(FormatColorHint("%HEX", clBlack), "000000");
  // Every offered colour is its own nearest; white and black are offered.
  const auto& cells = HexaCells();
  for (int k = 0; k < static_cast<int>(cells.size()); ++k) EXPECT_EQ(cells[NearestHexaCell(cells[k].Color)].Color, cells[k].Color);
  EXPECT_EQ(cells[NearestHexaCell(0xFEFEFE)].Color, clWhite);
  EXPECT_EQ(cells[NearestHexaCell(0x010101)].Color, clBlack);

  // A system colour opens on its real colour; the picker takes the nearest it offers.
  TSystemColors sys = DefaultSystemColors();
  sys.Rgb[15] = 0x00D8E9EC;  // the button face
  TCustomColors custom{};
  custom[3] = clBtnFace;
  TColorDialogState s;
  s.Open(clBtnFace, custom, sys);
  EXPECT_EQ(s.Current, 0x00D8E9EC);
  EXPECT_EQ(s.List[3], 0x00D8E9EC);
  EXPECT_EQ(s.Selected, cells[NearestHexaCell(0x00D8E9EC)].Color);
  EXPECT_EQ(s.NearestNote, s.Selected != s.Current);

  // A panel click puts its colour into the selected entry; closing, OK or not, keeps the list.
  s.ListIndex = 5;
  s.PanelClick(s.Current);
  s.Close(custom);
  EXPECT_EQ(custom[5], 0x00D8E9EC);
  // In preview mode a new colour is the background or the first demo text's colour.
  s.Preview = true;
  s.EditBackground = false;
  s.PickerChanged(clRed);
  EXPECT_EQ(s.Text1, clRed);
  EXPECT_FALSE(s.NearestNote);
  s.EditBackground = true;
  s.PickerChanged(clBlue);
  EXPECT_EQ(s.Background, clBlue);
  EXPECT_EQ(s.Text1, clRed);
  // A double click on an entry selects its (nearest) colour.
  s.List[7] = clLime;
  s.ListDoubleClick(7);
  EXPECT_EQ(s.Selected, cells[NearestHexaCell(clLime)].Color);
}

}  // namespace
}  // namespace kv
