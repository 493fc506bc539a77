/*
 * Drives a drawn button with synthetic mouse events and compares its state, place and painted
 * pixels with fixed expectations. A click goes through press and release, with callbacks reporting
 * on the way, while a drag with Alt held moves the button instead of pressing it. The drag tests
 * send the press, the moves and the release separately, because the position has to be checked
 * between them.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "MouseUtil.h"
#include "TestPaths.h"
#include "ui/components/controls/TNBDraw.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

using test::Click;
using test::SendMouse;

TEST(TNBDraw, StartsAsTheProgramCreatesIt) {
  TNBDraw b;
  EXPECT_EQ(b.width(), 100);
  EXPECT_EQ(b.height(), 25);
  EXPECT_EQ(b.ButtonStyle(), 3);
  EXPECT_EQ(b.ShadowLength(), 3);
  EXPECT_EQ(b.Color(), clBtnFace);
  EXPECT_TRUE(b.StayUpOnClick());
  EXPECT_TRUE(b.AllowManualMove());
  EXPECT_FALSE(b.Down());
}

TEST(TNBDraw, StayUpOnClickReleasesAfterEveryClick) {
  TNBDraw b;
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };
  bool downWhilePressed = false;
  // Down is sampled inside the callback because the button has already come up again by the time
  // Click returns.
  b.OnMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { downWhilePressed = b.Down(); };
  for (int i = 0; i < 3; ++i) {
    Click(&b, {10, 10});
    EXPECT_TRUE(downWhilePressed) << i;
    EXPECT_FALSE(b.Down()) << i;
  }
  EXPECT_EQ(clicks, 3);
}

TEST(TNBDraw, WithoutStayUpAClickPressesAndTheNextReleases) {
  TNBDraw b;
  b.SetStayUpOnClick(false);
  Click(&b, {10, 10});
  EXPECT_TRUE(b.Down());
  Click(&b, {10, 10});
  EXPECT_FALSE(b.Down());
  Click(&b, {10, 10});
  EXPECT_TRUE(b.Down());
  b.SetStayUpOnClick(true);  // turning it on releases the button
  EXPECT_FALSE(b.Down());
}

TEST(TNBDraw, AltDragMovesTheButtonAndReportsIt) {
  QWidget sheet;
  sheet.resize(400, 300);
  TNBDraw b(&sheet);
  b.move(50, 40);
  int calls = 0;
  QPoint reported;
  b.OnButtonMoved = [&](int left, int top) {
    ++calls;
    reported = {left, top};
  };
  // An Alt-click without moving presses nothing and reports nothing.
  Click(&b, {10, 10}, Qt::AltModifier);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(b.pos(), QPoint(50, 40));

  SendMouse(&b, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::AltModifier);
  // Mouse points are relative to the button. Gripped at (10, 10) and dragged to (40, 30), it
  // shifts by (30, 20), from (50, 40) to (80, 60). The next move is measured from that new place:
  // 80 - 110 would give -30, which is held at 0.
  SendMouse(&b, QEvent::MouseMove, {40, 30}, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(b.pos(), QPoint(80, 60));
  SendMouse(&b, QEvent::MouseMove, {-100, 10}, Qt::LeftButton, Qt::AltModifier);  // not beyond the left edge
  EXPECT_EQ(b.pos(), QPoint(0, 60));
  SendMouse(&b, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::AltModifier);
  // The whole drag gives one report, at the release and with the final place, although the button
  // moved twice.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reported, QPoint(0, 60));

  b.SetAllowManualMove(false);
  SendMouse(&b, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::AltModifier);
  SendMouse(&b, QEvent::MouseMove, {40, 30}, Qt::LeftButton, Qt::AltModifier);
  SendMouse(&b, QEvent::MouseButtonRelease, {40, 30}, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(b.pos(), QPoint(0, 60));
  EXPECT_EQ(calls, 1);
}

TEST(TNBDraw, StyleZeroPaintsOnlyTheBackground) {
  QWidget sheet;
  sheet.resize(120, 40);
  sheet.setAutoFillBackground(true);
  QPalette pal = sheet.palette();
  // A colour that stands out from an ordinary button face, so a pixel painted by the button itself
  // would fail the comparison.
  pal.setColor(QPalette::Window, QColor(10, 200, 30));
  sheet.setPalette(pal);
  TNBDraw b(&sheet);
  b.SetButtonStyle(0);
  const QImage shot = b.grab().toImage();
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) ASSERT_EQ(shot.pixelColor(x, y), QColor(10, 200, 30)) << x << "," << y;
  b.SetButtonStyle(2);
  // The counterpart of the loop above: with a style that draws, the top edge no longer has the
  // sheet's colour, so grab does capture what the button paints.
  EXPECT_NE(b.grab().toImage().pixelColor(50, 0), QColor(10, 200, 30));
}

TEST(TNBDraw, LoadBitmapFailsQuietly) {
  test::TempDir dir;
  TNBDraw b;
  EXPECT_FALSE(b.LoadBitmap((dir / "missing.bmp").string()));
  test::WriteFileBytes(dir / "kapot.png", "geen plaatje");
  EXPECT_FALSE(b.LoadBitmap((dir / "kapot.png").string()));
  // A PNG under another extension is read as a BMP, and that fails.
  QImage png(4, 4, QImage::Format_ARGB32);
  png.fill(Qt::red);
  png.save(QString::fromStdString((dir / "echt.jpg").string()), "PNG");
  EXPECT_FALSE(b.LoadBitmap((dir / "echt.jpg").string()));
  // None of the three failures, a missing file, unreadable content or a mismatched extension,
  // leaves a file name behind.
  EXPECT_TRUE(b.BitmapFileName().empty());
}

}  // namespace kv
