/*
 * Exercises a button that can carry a picture, markers and a list of amount lines opening below
 * its face. Setting properties and measuring are separate steps: setters store values, and
 * EndUpdate lays the button out, after which its metrics and face image can be read. Mouse events
 * then open the lines, activate one or mark one, and the tests follow this through the callback,
 * the state getters and the pixels of the face. Line numbers count from 0, and -1 stands for no
 * line, that is, the button itself.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "MouseUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KZUtilsDraw.h"
#include "ui/components/controls/TNBGroupBut.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

using test::Click;
using test::SendMouse;

namespace {
// A button as the worksheet sets one up: properties first, then one measuring.
void Prepare(TNBGroupBut& b, const std::string& name, double amount) {
  b.BeginUpdate();
  b.SetLine1(name);
  b.SetBedrag(amount);
  b.SetSubButtonStyle(2);
  b.SetMaxBedrag(99999.99);
  b.EndUpdate();
}

// Where line i lies in the control.
QPoint LinePoint(const TNBGroupBut& b, int i) {
  // The point is 20 pixels into the face and halfway down the line. It comes from the current
  // metrics, so ask for it only after the lines have been added and measured; a point kept from an
  // earlier layout may hit another line.
  return b.FacePosition() + QPoint(20, NBLineTop(b.Metrics(), i) + b.Metrics().LineHeight / 2);
}
}  // namespace

TEST(TNBGroupBut, MeasuresOnlyAfterEndUpdate) {
  TNBGroupBut b;
  b.SetMaxBedrag(100);
  b.SetLine1("Een heel lange naam voor een bron");
  EXPECT_EQ(b.width(), 100) << "measuring is off at creation";
  b.EndUpdate();
  EXPECT_GT(b.width(), 200);
  const int wide = b.width();
  b.BeginUpdate();
  b.SetLine1("Kas");
  // The shorter name would already fit a narrower button, but between BeginUpdate and EndUpdate
  // the old width stands.
  EXPECT_EQ(b.width(), wide);
  b.EndUpdate();
  EXPECT_EQ(b.width(), 102);
}

TEST(TNBGroupBut, LineSpacingAboveFortyNineIsFifty) {
  TNBGroupBut b;
  b.SetLineSpacing(60);
  EXPECT_EQ(b.LineSpacing(), 50);
}

TEST(TNBGroupBut, PicturesAbove250By200AreRefused) {
  ScriptedDialogHost host;
  TNBGroupBut b;
  b.EndUpdate();
  // Both limits are tested one pixel over: 251 wide here and 201 high further down, each with the
  // other side well within bounds. Exactly 250 by 200 is still accepted.
  b.SetBitmap(TPixelImage(251, 10, clRed));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Een bitmap mag niet groter zijn dan 250 bij 200 pixels!");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_TRUE(b.Bitmap().Empty());

  b.SetBitmap(TPixelImage(250, 200, clRed));
  EXPECT_EQ(host.Count(), 1u);
  EXPECT_EQ(b.Bitmap().Width, 250);
  EXPECT_GE(b.height(), 200);

  b.SetBitmap(TPixelImage(10, 201, clRed));
  EXPECT_EQ(host.Count(), 2u);
  EXPECT_TRUE(b.Bitmap().Empty()) << "the refused picture drops the one before";
}

TEST(TNBGroupBut, PngPictureTakesTheButtonColour) {
  test::TempDir dir;
  QImage img(10, 6, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    // Columns 0 to 4 stay transparent and 5 to 9 become red, so pixel (1, 1) tests the see-through
    // half and (7, 1) the opaque one.
    p.fillRect(5, 0, 5, 6, Qt::red);
  }
  const std::string file = (dir / "auto.png").string();
  ASSERT_TRUE(img.save(QString::fromStdString(file), "PNG"));
  TNBGroupBut b;
  b.EndUpdate();
  b.SetColor(clYellow);
  ASSERT_TRUE(b.LoadBitmap(file));
  EXPECT_EQ(b.Bitmap().Pixel(1, 1), clYellow);
  EXPECT_EQ(b.Bitmap().Pixel(7, 1), clRed);
  b.SetColor(clAqua);
  // The transparent half follows a later colour change without the file being loaded again, so the
  // picture's transparency must outlive the first blending.
  EXPECT_EQ(b.Bitmap().Pixel(1, 1), clAqua);
  EXPECT_EQ(b.Bitmap().Pixel(7, 1), clRed);
  // On the face, at (1, 1).
  const QImage face = b.FaceImage();
  // The offset of one pixel makes face pixel (2, 2) picture pixel (1, 1), and (8, 2) picture pixel
  // (7, 1).
  EXPECT_EQ(face.pixelColor(2, 2), QColor(0, 255, 255));
  EXPECT_EQ(face.pixelColor(8, 2), QColor(255, 0, 0));
}

TEST(TNBGroupBut, PngMarkersReplaceTheBuiltInOnesOverTheButtonColour) {
  // A strip of four 11 x 11 markers: the group marker a red square with a transparent middle.
  QImage strip(44, 11, QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  {
    QPainter p(&strip);
    p.fillRect(0, 0, 11, 11, Qt::red);
    // Source mode overwrites the pixels, alpha included. In the default mode, painting with a
    // transparent colour would leave the red square whole.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(3, 3, 5, 5, Qt::transparent);
  }
  TNBGroupBut b;
  b.BeginUpdate();
  b.SetColor(clWhite);
  b.SetGroupMarker(true);
  b.SetPNGMarkers(strip);
  b.EndUpdate();
  // The left edge of the marker on the face; its top is at 2. Adding 5 both ways reaches the
  // middle of the 11 by 11 square, inside the hole that runs from 3 to 7, where the button colour
  // must show.
  const int mx = b.FaceImage().width() - b.Metrics().LineMarginH - 14;
  EXPECT_EQ(b.FaceImage().pixelColor(mx, 2), QColor(255, 0, 0));
  EXPECT_EQ(b.FaceImage().pixelColor(mx + 5, 2 + 5), QColor(255, 255, 255));
  b.SetColor(clYellow);
  EXPECT_EQ(b.FaceImage().pixelColor(mx + 5, 2 + 5), QColor(255, 255, 0));
  b.SetPNGMarkers(QImage());
  b.Recalculate();
  EXPECT_NE(b.FaceImage().pixelColor(mx, 2), QColor(255, 0, 0)) << "the built-in marker again";
}

TEST(TNBGroupBut, TransparentBmpLetsTheFaceThrough) {
  test::TempDir dir;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 255));       // the corner colour: transparent
  img.setPixelColor(4, 4, Qt::red);
  const std::string file = (dir / "p.bmp").string();
  ASSERT_TRUE(img.save(QString::fromStdString(file), "BMP"));
  TNBGroupBut b;
  b.EndUpdate();
  b.SetColor(clWhite);
  b.SetBMPTransparent(true);
  ASSERT_TRUE(b.LoadBitmap(file));
  EXPECT_EQ(b.FaceImage().pixelColor(2, 2), QColor(255, 255, 255));
  // With the picture at (1, 1) on the face, this is its pixel (4, 4), the single red one; (2, 2)
  // above falls on the corner colour.
  EXPECT_EQ(b.FaceImage().pixelColor(5, 5), QColor(255, 0, 0));
  b.SetBMPTransparent(false);
  EXPECT_EQ(b.FaceImage().pixelColor(2, 2), QColor(0, 0, 255));
}

TEST(TNBGroupBut, LinesOpenUnderTheMouseAndMoveAButtonNearTheBottom) {
  // The sheet is declared before the button, so the button is destroyed first and leaves the
  // sheet's child list. The other way round, the sheet would try to delete an object on the stack.
  QWidget sheet;
  sheet.resize(400, 200);
  TNBGroupBut b(&sheet);
  Prepare(b, "Groep", 10);
  for (const char* n : {"Kas", "Bank", "Spaar"}) b.AddBronLine(n, false, 5, false, "", "");
  b.move(10, 150);
  const int closedHeight = b.height();
  std::vector<int> activated;
  b.OnButtonActivated = [&](int line) { activated.push_back(line); };

  test::Enter(&b, {5, 5});
  EXPECT_TRUE(b.Expanded());
  EXPECT_EQ(b.height(), closedHeight + b.Metrics().LinesHeight);
  // Opened at y 150 the lines would run off the sheet, so the button moves up until the open
  // height, the shadow and one pixel end exactly at the sheet's height of 200.
  EXPECT_EQ(b.y() + closedHeight + b.Metrics().LinesHeight + b.ShadowLength() + 1, 200);
  EXPECT_EQ(activated, (std::vector<int>{-1}));

  test::Leave(&b);
  EXPECT_FALSE(b.Expanded());
  EXPECT_EQ(b.height(), closedHeight);
  // Leaving undoes the shift as well as the height, so hovering does not make a button creep
  // upwards.
  EXPECT_EQ(b.pos(), QPoint(10, 150));

  // A button with room below opens without moving; an open popup keeps the lines open.
  b.move(10, 10);
  test::Enter(&b, {5, 5});
  EXPECT_EQ(b.pos(), QPoint(10, 10));
  b.SetPopupFlag(true);
  test::Leave(&b);
  EXPECT_TRUE(b.Expanded());
  b.SetPopupFlag(false);
  // The flag only holds the lines open while it is set; the test sends another leave to close
  // them.
  test::Leave(&b);
  EXPECT_FALSE(b.Expanded());

  b.SetAllowExpansion(false);
  test::Enter(&b, {5, 5});
  EXPECT_FALSE(b.Expanded());
}

TEST(TNBGroupBut, HoveringALineActivatesIt) {
  TNBGroupBut b;
  Prepare(b, "Groep", 10);
  b.SetAlwaysExpanded(true);
  for (const char* n : {"Kas", "Bank", "Spaar"}) b.AddBronLine(n, false, 5, false, "", "");
  std::vector<int> activated;
  b.OnButtonActivated = [&](int line) { activated.push_back(line); };
  SendMouse(&b, QEvent::MouseMove, LinePoint(b, 1), Qt::NoButton);
  SendMouse(&b, QEvent::MouseMove, LinePoint(b, 1) + QPoint(3, 1), Qt::NoButton);
  SendMouse(&b, QEvent::MouseMove, LinePoint(b, 2), Qt::NoButton);
  SendMouse(&b, QEvent::MouseMove, {10, 8}, Qt::NoButton);
  EXPECT_EQ(activated, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(b.HoveredLine(), -1);
}

TEST(TNBGroupBut, ClickingALineMarksIt) {
  TNBGroupBut b;
  Prepare(b, "Fonds", 10);
  b.SetAlwaysExpanded(true);
  for (const char* n : {"Kas", "Bank", "Spaar"}) b.AddBronLine(n, false, 5, false, "", "");

  // With StayUpOnClick the mark lasts while the mouse button is held.
  SendMouse(&b, QEvent::MouseButtonPress, LinePoint(b, 1));
  EXPECT_TRUE(b.LineMarked(1));
  EXPECT_EQ(b.ClickedLine(), 1);
  EXPECT_FALSE(b.Down()) << "a line click does not press the button";
  SendMouse(&b, QEvent::MouseButtonRelease, LinePoint(b, 1));
  EXPECT_FALSE(b.LineMarked(1));
  EXPECT_EQ(b.ClickedLine(), -1);

  b.SetStayUpOnClick(false);
  Click(&b, LinePoint(b, 0));
  Click(&b, LinePoint(b, 2));
  EXPECT_TRUE(b.LineMarked(0));
  EXPECT_TRUE(b.LineMarked(2));
  Click(&b, LinePoint(b, 0));
  EXPECT_FALSE(b.LineMarked(0));
  b.UnselectLines();
  EXPECT_FALSE(b.LineMarked(2));

  // A click above the lines presses the button itself.
  Click(&b, {10, 8});
  EXPECT_TRUE(b.Down());
}

TEST(TNBGroupBut, FlatLineStyleGlowsUnderTheMouse) {
  TNBGroupBut b;
  b.BeginUpdate();
  b.SetLine1("Groep");
  b.SetSubButtonStyle(4);
  b.SetColor(MakeRGB(60, 60, 120));
  b.SetAlwaysExpanded(true);
  b.AddBronLine("Boodschappen", false, 5, false, "", "");
  b.EndUpdate();
  const TColor glow = ShiftBrightness(MakeRGB(60, 60, 120), 80);
  const QColor glowColor(GetRValue(glow), GetGValue(glow), GetBValue(glow));
  // Counts the face pixels that match the glow colour exactly. The count of 0 before the hover
  // shows that nothing else on the face has this colour, so the later pixels come from the mouse
  // being over the line.
  auto glowing = [&] {
    int n = 0;
    const QImage& f = b.FaceImage();
    for (int y = 0; y < f.height(); ++y)
      for (int x = 0; x < f.width(); ++x) n += f.pixelColor(x, y) == glowColor;
    return n;
  };
  EXPECT_EQ(glowing(), 0);
  SendMouse(&b, QEvent::MouseMove, LinePoint(b, 0), Qt::NoButton);
  EXPECT_GT(glowing(), 20);
}

TEST(TNBGroupBut, AmountsShowInTheBooksFormat) {
  TNBGroupBut b;
  Prepare(b, "Kas", 1234.56);
  b.AddBronLine("Bank", false, -9876.5, false, "", "");
  EXPECT_EQ(b.Data().FormatAmount(b.Bedrag()), "1.234,56");
  EXPECT_EQ(b.BronBedragen()[0], "-9.876,50");
  b.SetCurencyCode(0);
  EXPECT_EQ(b.Line2(), "fl");
  b.SetValutaSettings("EUR", "f", 2);
  EXPECT_EQ(b.Line2(), "f");
  // The factor 2 given with the currency shows in the text: 1234.56 x 2 = 2469.12, written with a
  // dot for thousands and a comma for decimals.
  EXPECT_EQ(b.Data().FormatAmount(b.Bedrag()), "2.469,12");
}

// Pictures of the three kinds of worksheet buttons, as a person sees them.
TEST(TNBGroupBut, Screenshots) {
  QWidget sheet;
  sheet.resize(760, 260);
  sheet.setAutoFillBackground(true);
  QPalette pal = sheet.palette();
  pal.setColor(QPalette::Window, QColor(226, 232, 240));
  sheet.setPalette(pal);
  // The same colour as the sheet's palette, in the type the buttons take. Keep the two equal, or
  // the background of the buttons will stand out against the sheet.
  const TColor sheetColor = MakeRGB(226, 232, 240);

  TNBGroupBut source(&sheet);
  source.BeginUpdate();
  source.SetBackgroundColor(sheetColor);
  source.SetColor(MakeRGB(250, 236, 200));
  source.SetLine1("Betaalrekening");
  source.SetBedrag(1234.56);
  source.SetBankRekMarker(true);
  source.SetInfoMarker(true);
  source.SetMaxBedrag(99999.99);
  source.EndUpdate();
  source.move(20, 20);

  TNBGroupBut group(&sheet);
  group.BeginUpdate();
  group.SetBackgroundColor(sheetColor);
  group.SetColor(MakeRGB(205, 225, 250));
  group.SetSubButtonStyle(2);
  group.SetLine1("Huishouden");
  group.SetBedrag(-842.35);
  group.SetGroupMarker(true);
  group.SetAlwaysExpanded(true);
  group.SetMaxBedrag(99999.99);
  group.AddBronLine("Boodschappen", false, -612.4, false, "", "");
  group.AddBronLine("Kleding", false, -229.95, true, "Winteruitverkoop", "");
  group.AddBronLine("Bankkosten", true, 0, false, "", "NL91 ABNA 0417 1643 00");
  group.EndUpdate();
  group.move(260, 20);

  TNBGroupBut fund(&sheet);
  fund.BeginUpdate();
  fund.SetBackgroundColor(sheetColor);
  fund.SetButtonStyle(1);
  fund.SetShadowLength(4);
  fund.SetEdgeColor(MakeRGB(80, 80, 80));
  fund.SetShadowColor(MakeRGB(150, 150, 160));
  fund.SetColor(MakeRGB(220, 245, 220));
  fund.SetSubButtonStyle(1);
  fund.SetLine2Sunken(true);
  fund.SetSunkenColor(MakeRGB(245, 250, 245));
  fund.SetLine1("Wereldfonds");
  fund.SetBedrag(15250);
  fund.SetAlwaysExpanded(true);
  fund.AddBronLine("Fonds aankoop", false, 14000, false, "", "");
  fund.AddBronLine("Dividend", false, 310.2, false, "", "");
  fund.AddBronLine("Koersresultaat", false, 939.8, false, "", "");
  fund.EndUpdate();
  fund.move(500, 20);

  sheet.show();
  const QString sourceShot = test::SaveShot(&source, "button_source");
  const QString groupShot = test::SaveShot(&group, "button_group_three_lines");
  const QString fundShot = test::SaveShot(&fund, "button_fund");
  test::SaveShot(&sheet, "button_sheet");
  // Reading the files back proves that the three pictures were written and can be decoded; how
  // they look is left to the eye.
  for (const QString& path : {sourceShot, groupShot, fundShot}) EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();

  // The group with the mouse over its second line, and pressed.
  SendMouse(&group, QEvent::MouseMove, LinePoint(group, 1), Qt::NoButton);
  // Stops here if the move missed the line, since the next picture would then be saved under a
  // name that does not fit it.
  ASSERT_EQ(group.HoveredLine(), 1);
  test::SaveShot(&group, "button_group_line_hovered");
  group.SetDown(true);
  test::SaveShot(&group, "button_group_down");

}

}  // namespace kv
