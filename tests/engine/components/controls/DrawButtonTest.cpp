#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/components/controls/DrawButton.h"

namespace kv {

using test::RecordingCanvas;

// The test canvas measures text Size + 5 high: the line font "Arial" 8 is 13 high, the amount
// font "Tahoma" 9 is 14 high, the name font "Arial" 10 is 15 high.

TEST(NBGroupButMeasure, ThreeLinesOfStyleTwo) {
  RecordingCanvas c;
  TNBDrawLook look;
  look.SubButtonStyle = 2;
  TNBGroupButData d;
  for (const char* name : {"Betaalrekening", "Spaarrekening", "Beleggingen"}) d.AddBronLine(name, false, 10, false, "", "");
  const TNBGroupButMetrics open = MeasureNBGroupBut(c, look, d, TPixelImage(), true);
  EXPECT_EQ(open.LineHeight, 24);
  EXPECT_EQ(open.LinesHeight, 80);
  EXPECT_EQ(open.LinesTop, 15 + 14 + 2 + 4);
  const TNBGroupButMetrics closed = MeasureNBGroupBut(c, look, d, TPixelImage(), false);
  EXPECT_EQ(closed.LinesHeight, 0);
  EXPECT_EQ(closed.LinesWidth, 0);
  // Closed, the button is as high as name and amount; open, the lines add their area.
  EXPECT_EQ(SizeNBGroupBut(d, open, TPixelImage(), 0).Height - SizeNBGroupBut(d, closed, TPixelImage(), 0).Height, 80);
}

TEST(NBGroupButMeasure, MarginsFaceOffsetsAndMarkers) {
  RecordingCanvas c;
  TNBGroupButData d;
  d.Line1 = "Huis";  // 4 characters of 7 pixels in "Arial" 10
  struct Case {
    uint8_t style, sub;
    int shadow, faceTop, faceLeft, marginV, marginH;
  };
  const Case cases[] = {{1, 1, 3, 2, 3, 2, 2}, {1, 3, 6, 4, 5, 6, 5}, {2, 2, 3, 5, 5, 5, 4}, {3, 4, 3, 5, 5, 2, 2}};
  for (const Case& k : cases) {
    TNBDrawLook look;
    look.ButtonStyle = k.style;
    look.SubButtonStyle = k.sub;
    look.ShadowLength = k.shadow;
    const auto m = MeasureNBGroupBut(c, look, d, TPixelImage(), false);
    EXPECT_EQ(m.FaceTop, k.faceTop) << int(k.style);
    EXPECT_EQ(m.FaceLeft, k.faceLeft) << int(k.style);
    EXPECT_EQ(m.LineMarginV, k.marginV) << int(k.sub);
    EXPECT_EQ(m.LineMarginH, k.marginH) << int(k.sub);
  }
  TNBDrawLook look;
  EXPECT_EQ(MeasureNBGroupBut(c, look, d, TPixelImage(), false).NameWidth, 28);
  d.InfoMarker = true;
  EXPECT_EQ(MeasureNBGroupBut(c, look, d, TPixelImage(), false).NameWidth, 28 + 12 + 10);
  d.GroupMarker = true;
  EXPECT_EQ(MeasureNBGroupBut(c, look, d, TPixelImage(), false).NameWidth, 28 + 12 + 12 + 10);
}

TEST(NBGroupButMeasure, WidthFollowsContentsOrStays) {
  RecordingCanvas c;
  TNBDrawLook look;  // style 3: face offsets 5
  TNBGroupButData d;
  d.Line1 = std::string(30, 'x');  // 210 pixels
  auto m = MeasureNBGroupBut(c, look, d, TPixelImage(), false);
  // Amount column: "€_" (2 x 6) + "1.000.000,00" (12 x 6) = 84, narrower than the name.
  EXPECT_EQ(m.BedragWidth, 84);
  auto s = SizeNBGroupBut(d, m, TPixelImage(), 0);
  EXPECT_EQ(s.Width, 210 + 6 + 2 * 5 + 2);
  EXPECT_EQ(s.FaceWidth, s.Width - 13);
  EXPECT_EQ(s.Height, 15 + 14 + 2 + 10 + 5);
  EXPECT_EQ(s.FaceHeight, s.Height - 13);

  d.Line1 = "x";
  m = MeasureNBGroupBut(c, look, d, TPixelImage(), false);
  EXPECT_EQ(SizeNBGroupBut(d, m, TPixelImage(), 0).Width, 102) << "never narrower than the minimum, plus 2";

  d.AutoSize = false;
  EXPECT_EQ(SizeNBGroupBut(d, m, TPixelImage(), 300).Width, 300);
  EXPECT_EQ(SizeNBGroupBut(d, m, TPixelImage(), 40).Width, 100);

  // A picture widens the button and sets the height when it is the taller.
  d.AutoSize = true;
  const TPixelImage pic(40, 60, clRed);
  m = MeasureNBGroupBut(c, look, d, pic, false);
  s = SizeNBGroupBut(d, m, pic, 0);
  EXPECT_EQ(s.Height, 62 + 10 + 5);
  EXPECT_EQ(m.LinesTop, 64);
}

TEST(NBGroupButData, LineSpacingCurrencyAndFormatting) {
  TNBGroupButData d;
  d.SetLineSpacing(60);
  EXPECT_EQ(d.LineSpacing, 50);
  d.SetLineSpacing(49);
  EXPECT_EQ(d.LineSpacing, 49);
  EXPECT_EQ(d.FormatAmount(1234.56), "1.234,56");
  EXPECT_EQ(d.FormatAmount(-1234567.891), "-1.234.567,89");
  d.Digits = 0;
  EXPECT_EQ(d.FormatAmount(1234.56), "1.235");
  d.Digits = 2;
  d.SetCurencyCode(0);
  EXPECT_EQ(d.Line2, "fl");
  EXPECT_EQ(d.FormatAmount(100), "220,37");
  d.AddBronLine("Kas", false, 100, false, "", "");
  EXPECT_EQ(d.BronBedragen.back(), "220,37");
  EXPECT_DOUBLE_EQ(d.Lines.back().Amount, 100);
  d.SetCurencyCode(1);
  EXPECT_EQ(d.Line2, "\xE2\x82\xAC");
  EXPECT_EQ(d.FormatAmount(100), "100,00");
}

TEST(NBGroupButData, SetButtonValuesChangesTheLastLineOfThatName) {
  TNBGroupButData d;
  d.AddBronLine("Kas", false, 1, false, "", "");
  d.AddBronLine("Bank", false, 2, false, "", "");
  d.AddBronLine("kas", false, 3, false, "", "");
  d.AddBronLine("Café", false, 4, false, "", "");
  d.SetButtonValues("CAFÉ", "Koffie", 1, true, false, false, "", "", nullptr);
  EXPECT_EQ(d.BronNamen[3], "Koffie");
  d.SetButtonValues("KAS", "Contant", -4.5, true, true, true, "opmerking", "NL01", nullptr);
  EXPECT_EQ(d.BronNamen, (std::vector<std::string>{"Kas", "Bank", "Contant", "Koffie"}));
  EXPECT_EQ(d.BronBedragen[2], "-4,50");
  EXPECT_EQ(d.BronHints[2], "opmerking");
  EXPECT_EQ(d.SubBronHints[2], "NL01");
  EXPECT_TRUE(d.Lines[2].BankMarker);
  EXPECT_TRUE(d.Lines[2].InfoMarker);
  EXPECT_DOUBLE_EQ(d.Lines[0].Amount, 1);

  const TNBGroupButData before = d;
  d.SetButtonValues("Giro", "Nieuw", 9, true, false, false, "", "", nullptr);
  EXPECT_EQ(d.BronNamen, before.BronNamen);
  EXPECT_EQ(d.BronBedragen, before.BronBedragen);

  std::string hint = "oud";
  d.SetButtonValues("", "Huishouden", 12.5, false, true, false, "notitie", "NL02", &hint);
  EXPECT_EQ(d.Line1, "Huishouden");
  EXPECT_DOUBLE_EQ(d.Bedrag, 12.5);
  EXPECT_TRUE(d.BankRekMarker);
  EXPECT_EQ(d.InfoHint, "notitie");
  EXPECT_EQ(hint, "NL02");
}

namespace {
struct FaceFixture {
  TNBDrawLook look;
  TNBGroupButData d;
  TPixelImage picture;
  TNBGroupButMetrics m;
  TNBButtonSize size;
  bool expanded = true;

  std::unique_ptr<RecordingCanvas> Draw() {
    RecordingCanvas measure;
    m = MeasureNBGroupBut(measure, look, d, picture, expanded);
    size = SizeNBGroupBut(d, m, picture, 0);
    auto face = std::make_unique<RecordingCanvas>(size.FaceWidth, size.FaceHeight);
    DrawNBGroupButFace(*face, {look, d, m, picture, BuiltInNBMarkers(), expanded});
    return face;
  }
};

const test::TCanvasCall* TextCall(const RecordingCanvas& c, const std::string& text) {
  for (const auto& call : c.Calls)
    if (call.Op == "TextOut" && call.Text == text) return &call;
  return nullptr;
}
}  // namespace

TEST(NBGroupButFace, AmountColourBySign) {
  struct Case {
    double bedrag;
    const char* text;
    TColor color;
  };
  // The font colour (the window text colour) is drawn as the real colour it stands for: the
  // face checks it against the panel's colour before it draws.
  constexpr TColor kWindowText = 0x000000;
  // The negative red (255) has less than 4.5:1 on the light panel: it is drawn in a darker red
  // that reaches it.
  constexpr TColor kShownRed = -1;  // stands for that shade in the table
  const auto darkerRed = [](TColor c) {
    return GetRValue(c) > 150 && GetRValue(c) < 255 && GetGValue(c) == 0 && GetBValue(c) == 0;
  };
  const Case cases[] = {{0.005, "0,01", kWindowText},  // below 0.0099: the font colour
                        {-0.009, "-0,01", kWindowText},
                        {0.01, "0,01", 32768},
                        {1234.56, "1.234,56", 32768},
                        {-3, "-3,00", kShownRed},
                        {0, "0,00", kWindowText}};
  for (const Case& k : cases) {
    FaceFixture f;
    f.d.Bedrag = k.bedrag;
    const auto face = f.Draw();
    const auto* call = TextCall(*face, k.text);
    ASSERT_NE(call, nullptr) << k.bedrag;
    if (k.color == kShownRed)
      EXPECT_TRUE(darkerRed(call->Font.Color)) << std::hex << call->Font.Color;
    else
      EXPECT_EQ(call->Font.Color, k.color) << k.bedrag;
  }
}

TEST(NBGroupButFace, TextsOnTheAmountPanelStandOutFromIt) {
  struct Case {
    TColor text, ground, shown;
  };
  const Case cases[] = {{0x000000, 0x000000, 0xFFFFFF},   // black on the default black panel
                        {0xFFFFFF, 0x000000, 0xFFFFFF},   // white on black stays
                        {0x0000FF, 0x000000, 0x0000FF},   // the negative red too
                        {0xF0F0F0, 0xFFFFFF, 0x000000},   // near-white on white turns black
                        {0x000000, 0xC0C0C0, 0x000000}};  // black on grey stays
  for (const Case& k : cases) EXPECT_EQ(ReadableOn(k.text, k.ground), k.shown) << std::hex << k.text << " " << k.ground;
  // The positive green on black has 4.1:1: it shows as a lighter green that reaches 4.5:1, as
  // does every amount colour the program ships on every panel colour it ships.
  const TColor green = ReadableOn(0x008000, 0x000000);
  EXPECT_NE(green, 0x008000u);
  EXPECT_GT(GetGValue(green), GetRValue(green));
  EXPECT_GT(GetGValue(green), GetBValue(green));
  for (const TColor text : {TColor(0x008000), TColor(0x0000FF), TColor(0x000000), TColor(0xFFFFFF), TColor(0x800000)})
    for (const TColor ground : {TColor(0x000000), TColor(0xFFFFFF), TColor(0xC0C0C0), TColor(0xFFFF00), TColor(0x00FFFF)})
      EXPECT_GE(ContrastRatio(ReadableOn(text, ground), ground), kAmountContrast) << std::hex << text << " on " << ground;

  // A new book's look: a sunken black panel and the black amount font. The sign and a zero
  // amount are drawn in white.
  FaceFixture f;
  f.d.Line2Sunken = true;
  f.d.SunkenColor = 0x000000;
  f.d.Line2Font.Color = 0x000000;
  f.d.Bedrag = 0;
  const auto face = f.Draw();
  for (const char* text : {"\xE2\x82\xAC", "0,00"}) {
    const auto* call = TextCall(*face, text);
    ASSERT_NE(call, nullptr) << text;
    EXPECT_EQ(call->Font.Color, TColor(0xFFFFFF)) << text;
  }
}

TEST(NBGroupButFace, NameAmountAndCurrencyPlaces) {
  FaceFixture f;  // style 3, sub-button style 0: no line margins
  f.d.Line1 = "Betaalrekening";
  f.d.Bedrag = 1234.56;
  const auto face = f.Draw();
  const int w = f.size.FaceWidth;
  const auto* name = TextCall(*face, "Betaalrekening");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Args, (std::vector<int>{3, 0}));
  EXPECT_EQ(name->Font.Name, "Arial");
  EXPECT_EQ(name->Brush.Style, TBrushStyle::bsClear);
  const auto* amount = TextCall(*face, "1.234,56");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->Args, (std::vector<int>{w - 8 * 6 - 5, 2 + 15}));
  const auto* euro = TextCall(*face, "\xE2\x82\xAC");
  ASSERT_NE(euro, nullptr);
  EXPECT_EQ(euro->Args, (std::vector<int>{w - 8 * 6 - 6 - 12, 2 + 15}));
  EXPECT_EQ(face->Pixel(w / 2, f.size.FaceHeight - 1), DefaultSystemColors().ColorToRGB(clBtnFace));

  // A picture pushes the name to its right and is drawn at (1, 1).
  FaceFixture p;
  p.d.Line1 = "Auto";
  p.picture = TPixelImage(20, 16, clRed);
  const auto withPic = p.Draw();
  EXPECT_EQ(TextCall(*withPic, "Auto")->Args, (std::vector<int>{26, 0}));
  EXPECT_EQ(withPic->Pixel(1, 1), clRed);
  EXPECT_EQ(withPic->Pixel(0, 0), DefaultSystemColors().ColorToRGB(clBtnFace));
}

TEST(NBGroupButFace, SunkenPanelAndMarkers) {
  FaceFixture f;
  f.d.Line1 = "Groep";
  f.d.Line2Sunken = true;
  f.d.SunkenColor = clYellow;
  f.d.GroupMarker = true;
  f.d.InfoMarker = true;
  const auto face = f.Draw();
  const int w = f.size.FaceWidth;
  const int top = 2 + 15;
  EXPECT_EQ(face->Pixel(3, top), clGray);            // the panel's left edge
  EXPECT_EQ(face->Pixel(w - 3, top + 14), clWhite);  // its bottom right
  EXPECT_EQ(face->Pixel(20, top + 5), clYellow);
  EXPECT_EQ(TextCall(*face, "\xE2\x82\xAC")->Args[0], 3 + 3);
  const auto draws = face->CallsOf("Draw");
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].Args, (std::vector<int>{w - 14, 2, 11, 11}));  // group marker
  EXPECT_EQ(draws[1].Args, (std::vector<int>{w - 26, 2, 11, 11}));  // info marker, moved left
  EXPECT_TRUE(NBOverInfoMarker(f.d, f.m, w, w - 26, 2));
  EXPECT_TRUE(NBOverInfoMarker(f.d, f.m, w, w - 15, 13));
  EXPECT_FALSE(NBOverInfoMarker(f.d, f.m, w, w - 14, 5));
  EXPECT_FALSE(NBOverInfoMarker(f.d, f.m, w, w - 20, 14));
}

TEST(NBGroupButFace, LineAmounts) {
  FaceFixture f;
  f.look.SubButtonStyle = 2;
  f.d.AddBronLine("Nul", false, 0, false, "", "");
  f.d.AddBronLine("Schuld", false, 0, false, "", "");
  f.d.BronBedragen[1] = "-12,50";  // a line given only as text
  f.d.AddBronLine("Tekst", false, 0, false, "", "");
  f.d.BronBedragen[2] = "n.v.t.";
  f.d.AddBronLine("Plus", true, 250, true, "", "");
  f.d.AddBronLine("Klein", false, 0.004, false, "", "");
  const auto face = f.Draw();
  EXPECT_EQ(TextCall(*face, "0,00")->Font.Color, TColor(0x000000));  // the window text colour, resolved
  const TColor red = TextCall(*face, "-12,50")->Font.Color;  // the negative red in a readable shade
  EXPECT_TRUE(GetRValue(red) > 150 && GetRValue(red) < 255 && GetGValue(red) == 0 && GetBValue(red) == 0) << std::hex << red;
  EXPECT_EQ(TextCall(*face, "n.v.t.")->Font.Color, 32768);
  EXPECT_EQ(TextCall(*face, "250,00")->Font.Color, 32768);
  EXPECT_EQ(f.d.Lines[3].InfoX, 4 * 6 + 4 + 0 + 5 + 12);  // after the name and the bank marker
  EXPECT_EQ(f.d.Lines[0].InfoX, -1);

  // Lines stack from the lines area down, each line height + 2.
  const auto* first = TextCall(*face, "Nul");
  const auto* second = TextCall(*face, "Schuld");
  EXPECT_EQ(second->Args[1] - first->Args[1], 24 + 2);
  EXPECT_EQ(first->Args[0], 4 + 3);
  EXPECT_EQ(NBLineAt(f.m, 5, true, f.m.LinesTop), 0);
  EXPECT_EQ(NBLineAt(f.m, 5, true, f.m.LinesTop + 26), 1);
  EXPECT_EQ(NBLineAt(f.m, 5, true, f.m.LinesTop - 1), -1);
  EXPECT_EQ(NBLineAt(f.m, 5, true, f.m.LinesTop + 5 * 26 + 1), -1);
  EXPECT_EQ(NBLineAt(f.m, 5, false, f.m.LinesTop), -1);
}

TEST(NBGroupButFace, MarkedLinesMoveTheirTextOnePixel) {
  for (uint8_t sub : {2, 4}) {
    FaceFixture f;
    f.look.SubButtonStyle = sub;
    f.d.AddBronLine("Kas", false, 5, false, "", "");
    f.d.AddBronLine("Bank", false, 5, false, "", "");
    f.d.Lines[1].Mark = true;
    const auto face = f.Draw();
    const int dy = TextCall(*face, "Bank")->Args[1] - TextCall(*face, "Kas")->Args[1];
    const int dx = TextCall(*face, "Bank")->Args[0] - TextCall(*face, "Kas")->Args[0];
    EXPECT_EQ(dx, sub == 4 ? 0 : 1) << int(sub);
    EXPECT_EQ(dy, f.m.LineHeight + 2 + (sub == 4 ? 0 : 1)) << int(sub);
  }
}

TEST(NBDrawFrame, StylesStepsAndFacePlaces) {
  struct Case {
    uint8_t style;
    TColor face;
    int light, shadow;
  };
  const Case cases[] = {{2, MakeRGB(171, 171, 171), 15, 30}, {3, MakeRGB(171, 171, 171), 20, 80},
                        {2, MakeRGB(170, 170, 170), 30, 30}, {3, MakeRGB(170, 170, 170), 30, 80},
                        {2, MakeRGB(79, 79, 79), 30, 15},    {3, MakeRGB(80, 80, 80), 30, 80},
                        {3, MakeRGB(79, 79, 79), 30, 40}};
  for (const Case& k : cases) {
    const TBevelSteps s = FrameBevelSteps(k.style, k.face);
    EXPECT_EQ(s.Light, k.light) << int(k.style) << " " << ColorBrightness(k.face);
    EXPECT_EQ(s.Shadow, k.shadow) << int(k.style) << " " << ColorBrightness(k.face);
  }
  TNBDrawLook look;
  look.ButtonStyle = 1;
  EXPECT_EQ(NBDrawFacePosition(look, 3, 2), (TPoint{3, 2}));
  look.Down = true;
  EXPECT_EQ(NBDrawFacePosition(look, 3, 2), (TPoint{4, 3}));
  look.ButtonStyle = 2;
  EXPECT_EQ(NBDrawFacePosition(look, 5, 5), (TPoint{7, 7}));
  look.Down = false;
  EXPECT_EQ(NBDrawFacePosition(look, 5, 5), (TPoint{6, 6}));
}

TEST(NBDrawFrame, StyleZeroPaintsNothing) {
  RecordingCanvas c(60, 30);
  TNBDrawLook look;
  look.ButtonStyle = 0;
  PaintNBDrawFrame(c, look, 60, 30);
  EXPECT_TRUE(c.Calls.empty());
}

TEST(NBDrawFrame, FlatStyleShadowGoesWhenDown) {
  TNBDrawLook look;
  look.ButtonStyle = 1;
  look.Color = clWhite;
  look.EdgeColor = clBlack;
  look.ShadowColor = clGray;
  look.BackgroundColor = clNavy;
  RecordingCanvas up(60, 30, clLime);
  PaintNBDrawFrame(up, look, 60, 30);
  EXPECT_EQ(up.Pixel(0, 0), clBlack);
  EXPECT_EQ(up.Pixel(30, 10), clWhite);
  EXPECT_EQ(up.Pixel(30, 28), clGray);  // bottom shadow band
  EXPECT_EQ(up.Pixel(58, 15), clGray);  // right shadow band
  EXPECT_EQ(up.Pixel(1, 28), clNavy);   // corner outside the shadow
  EXPECT_EQ(up.Pixel(58, 1), clNavy);
  EXPECT_EQ(up.CountPixels(clLime), 0);

  look.Down = true;
  RecordingCanvas down(60, 30, clLime);
  PaintNBDrawFrame(down, look, 60, 30);
  EXPECT_EQ(down.Pixel(0, 0), clNavy);
  EXPECT_EQ(down.Pixel(1, 1), clBlack);
  EXPECT_EQ(down.Pixel(30, 28), clNavy);
  EXPECT_EQ(down.Pixel(58, 15), clNavy);
  EXPECT_EQ(down.CountPixels(clGray), 0);
}

TEST(NBDrawFrame, BevelLightAtTopLeftUntilPressed) {
  TNBDrawLook look;
  look.ButtonStyle = 2;
  look.Color = MakeRGB(100, 100, 100);  // brightness 100: light 30, shadow 30
  look.BackgroundColor = clWhite;
  RecordingCanvas up(80, 30);
  PaintNBDrawFrame(up, look, 80, 30);
  const int r = 78, b = 28;
  EXPECT_EQ(up.Pixel(40, 0), clBlack);
  EXPECT_EQ(up.Pixel(40, b), clBlack);
  EXPECT_EQ(up.Pixel(0, 15), clBlack);
  EXPECT_EQ(up.Pixel(1, 1), clWhite);                            // outside the rounded corner
  EXPECT_EQ(up.Pixel(2, 0), MakeRGB(127, 127, 127));             // softened corner
  EXPECT_EQ(up.Pixel(40, 1), MakeRGB(220, 220, 220));            // 4 x 30 lighter
  EXPECT_EQ(up.Pixel(40, 4), MakeRGB(130, 130, 130));            // 1 x 30 lighter
  EXPECT_EQ(up.Pixel(40, b - 1), MakeRGB(0, 0, 0));              // 4 x 30 darker
  EXPECT_EQ(up.Pixel(40, b - 4), MakeRGB(70, 70, 70));
  EXPECT_EQ(up.Pixel(40, 15), MakeRGB(100, 100, 100));
  EXPECT_EQ(up.Pixel(79, 15), clWhite);
  EXPECT_EQ(up.Pixel(r - 3, 3), MakeRGB(100, 100, 100));  // mix of 2 x 30 lighter and darker

  // Where light and dark bands meet, their mix: light 15, shadow 30 on a face of 200.
  TNBDrawLook pale = look;
  pale.Color = MakeRGB(200, 200, 200);
  RecordingCanvas mixed(80, 30);
  PaintNBDrawFrame(mixed, pale, 80, 30);
  EXPECT_EQ(mixed.Pixel(r - 3, 3), MakeRGB(185, 185, 185));
  EXPECT_EQ(mixed.Pixel(3, b - 3), MakeRGB(185, 185, 185));
  EXPECT_EQ(mixed.Pixel(r - 4, 4), MakeRGB(192, 192, 192));

  look.Down = true;
  RecordingCanvas down(80, 30);
  PaintNBDrawFrame(down, look, 80, 30);
  EXPECT_EQ(down.Pixel(40, 1), MakeRGB(0, 0, 0));
  EXPECT_EQ(down.Pixel(40, b - 1), MakeRGB(220, 220, 220));
}

}  // namespace kv
