/*
 * Checks the ribbon's buttons, picture lists, separators, menu items and settings by sending them
 * mouse events or calling their setters, then reading back their state and the pixels they paint.
 * Tests on RibbonControls share the fixture's window, ribbon, panels and pictures, and its `runs`
 * map counts how often an action ran; the others build what they need themselves. Colours given as
 * numbers have red in the lowest byte, so 0xCCBBAA must appear as QColor(0xAA, 0xBB, 0xCC).
 */
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <gtest/gtest.h>

#include "MouseUtil.h"
#include "RibbonFixture.h"
#include "engine/core/KZUtilsDraw.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/controls/TPNGSpeedButton.h"
#include "ui/components/ribbon/TRibButton.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
namespace {

using test::SendMouse;

class RibbonControls : public test::RibbonFixture {};

TEST_F(RibbonControls, ASplitButtonRunsItsActionAboveTheLineAndDropsItsMenuBelow) {
  Show();
  ribbon->SetActivePageIndex(1);
  // Lets the newly shown page be laid out before positions are read from it.
  QApplication::processEvents();
  const int line = split->SplitLine();
  ASSERT_GT(line, 0);
  // QRect::bottom() is the last row inside the picture, so + 1 is the first row under it, and the
  // line lies 3 pixels further down.
  EXPECT_EQ(line, split->CalcButtonLayout().Glyph.bottom() + 1 + 3);
  test::Click(split, {split->width() / 2, line - 5});
  EXPECT_EQ(runs["ActList"], 1);
  EXPECT_FALSE(split->DropDownMenu()->isVisible());
  test::Click(split, {split->width() / 2, line + 5});
  EXPECT_EQ(runs["ActList"], 1);
  // The menu is open while the test runs on, so it does not hold up the click that opened it.
  EXPECT_TRUE(split->DropDownMenu()->isVisible());
  split->DropDownMenu()->actions()[1]->trigger();
  // Triggering an action from code does not close its menu, so it is hidden by hand.
  split->DropDownMenu()->hide();
  EXPECT_EQ(runs["ActY"], 1);
  // Moving across the line switches the hot part; leaving makes the upper part hot again.
  test::Enter(split, {5, line - 5});
  SendMouse(split, QEvent::MouseMove, {5, line + 5}, Qt::NoButton);
  EXPECT_FALSE(split->UpperHot());
  SendMouse(split, QEvent::MouseMove, {5, line - 5}, Qt::NoButton);
  EXPECT_TRUE(split->UpperHot());
  // Leaves from the lower part on purpose: only then does the check after Leave show that the
  // upper part was made hot again.
  SendMouse(split, QEvent::MouseMove, {5, line + 5}, Qt::NoButton);
  test::Leave(split);
  EXPECT_TRUE(split->UpperHot());
  // A button without a list has no split line.
  EXPECT_EQ(window.findChild<TRibSpeedButton*>("ActExportButton")->SplitLine(), -1);
}

TEST_F(RibbonControls, ASplitButtonDrawsItsImageGreyWhileTheMenuPartIsHot) {
  Show();
  ribbon->SetActivePageIndex(1);
  QApplication::processEvents();
  // The middle of the picture is sampled, where the coloured image and not the button's background
  // decides the pixel.
  const QPoint glyph = split->CalcButtonLayout().Glyph.center();
  const int line = split->SplitLine();
  test::Enter(split, {5, line + 5});
  SendMouse(split, QEvent::MouseMove, {5, line + 5}, Qt::NoButton);
  // Equal red, green and blue means grey. The same pixel is read again below with the upper part
  // hot, so the hot part is the only difference.
  const QColor lower = split->grab().toImage().pixelColor(glyph);
  EXPECT_TRUE(lower.red() == lower.green() && lower.green() == lower.blue());  // the picture in grey
  SendMouse(split, QEvent::MouseMove, {5, line - 5}, Qt::NoButton);
  const QColor upper = split->grab().toImage().pixelColor(glyph);
  EXPECT_FALSE(upper.red() == upper.green() && upper.green() == upper.blue());  // in its colours
}

TEST_F(RibbonControls, APushLikeButtonClicksItselfWhenCheckedFromCode) {
  TRibButton b(&window);
  QAction* a = Action("ActToggle", "Wissel");
  b.SetAction(a);
  EXPECT_EQ(b.height(), 23);
  // Setting the state from code runs the action as a click would, yet the button stays checked:
  // that click must not toggle it back.
  b.SetChecked(true);
  EXPECT_TRUE(b.Checked());
  EXPECT_EQ(runs["ActToggle"], 1);
  b.SetChecked(true);  // no change, no click
  EXPECT_EQ(runs["ActToggle"], 1);
  b.click();  // the user's click toggles it
  EXPECT_FALSE(b.Checked());
  EXPECT_EQ(runs["ActToggle"], 2);
  // A checkable action moves the button without a click.
  QAction* checkable = Action("ActCheckable", "Aan");
  checkable->setCheckable(true);
  TRibButton c(&window);
  c.SetAction(checkable);
  // Here the change goes the other way, from action to button. If the button answered with a
  // click, the action would run, and its count must stay 0.
  checkable->setChecked(true);
  EXPECT_TRUE(c.Checked());
  EXPECT_EQ(runs["ActCheckable"], 0);
  // Not push-like, Checked is only stored.
  TRibButton d(&window);
  d.SetAction(Action("ActPlain", "Gewoon"));
  d.SetPushLike(false);
  d.SetChecked(true);
  EXPECT_EQ(runs["ActPlain"], 0);
}

TEST_F(RibbonControls, APictureButtonFallsBackToItsLightPictureWithoutADarkOne) {
  TPNGSpeedButton b(&window);
  b.SetImagelist_PNG(&small);
  b.SetImageindex(0);
  EXPECT_EQ(b.IndexInUse(), 0);
  EXPECT_EQ(b.Bitmap().pixelColor(8, 8), QColor(0xCC, 0x33, 0x33));
  b.SetDarkMode(true);
  // Dark mode is on but no dark picture has been set, so index 0 stays in use.
  EXPECT_EQ(b.IndexInUse(), 0);
  b.SetImageindexDarkMode(2);
  EXPECT_EQ(b.IndexInUse(), 2);
  EXPECT_EQ(b.Bitmap().pixelColor(8, 8), QColor(0x33, 0x33, 0xCC));
  // Reaches the button through the window that is its parent, and brings back the light picture
  // although a dark index is still set.
  SetDarkModeButtons(&window, false);
  EXPECT_FALSE(b.DarkMode());
  EXPECT_EQ(b.Bitmap().pixelColor(8, 8), QColor(0xCC, 0x33, 0x33));
  b.SetImageindex(9);  // outside the list: no picture
  EXPECT_TRUE(b.Bitmap().isNull());
}

TEST(TPNGImageList_GrayDisable, DisabledPicturesOfA32BitListAreGrey) {
  TPNGImageList_GrayDisable list;
  list.SetSize(4, 4);
  QImage img(4, 4, QImage::Format_ARGB32);
  img.fill(QColor(200, 40, 40, 255));
  // One fully transparent pixel, to see that making the picture grey leaves alpha alone.
  img.setPixelColor(0, 0, QColor(10, 200, 10, 0));
  list.Add(img);
  const QImage off = list.Rendered(0, false);
  const QColor c = off.pixelColor(2, 2);
  EXPECT_EQ(c.red(), c.green());
  EXPECT_EQ(c.green(), c.blue());
  // qGray weighs red, green and blue as 11, 16 and 5 parts of 32: (200 * 11 + 40 * 16 + 40 * 5) /
  // 32 = 95.
  EXPECT_EQ(c.red(), qGray(qRgb(200, 40, 40)));
  EXPECT_EQ(off.pixelColor(0, 0).alpha(), 0);  // transparency kept
  EXPECT_EQ(list.Rendered(0, true).pixelColor(2, 2), QColor(200, 40, 40));
  // The list holds one picture, so index 5 gives an empty image rather than a failure.
  EXPECT_TRUE(list.Rendered(5, false).isNull());
  // Another depth: the platform's disabled look.
  list.SetColorDepth(24);
  QStyleOption opt;
  opt.palette = QApplication::palette();
  // Built with the style's own call to compare whole images. QImage also compares the format,
  // hence the conversion to ARGB32.
  const QImage platform = QApplication::style()
                              ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(list.Image(0)), &opt)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(list.Rendered(0, false), platform);
}

// A picture added to be drawn is drawn once, when it is first asked for, at the list's size;
// emptying the list drops what was still to be drawn.
TEST(TPNGImageList_GrayDisable, PicturesAddedToBeDrawnAreDrawnOnceWhenFirstAskedFor) {
  TPNGImageList_GrayDisable list;
  list.SetSize(4, 4);
  int drawn = 0;
  auto draw = [&drawn](QColor color) {
    // The colour is captured by value because the function runs long after this call has returned;
    // the counter is captured by reference so that all drawings add to the same one.
    return [&drawn, color]() {
      ++drawn;
      QImage img(8, 8, QImage::Format_RGB32);  // larger than the list: scaled to it
      img.fill(color);
      return img;
    };
  };
  // Drawn and ready-made pictures share one numbering, in the order in which they were added.
  EXPECT_EQ(list.AddDrawn(draw(Qt::red)), 0);
  QImage blue(4, 4, QImage::Format_ARGB32);
  blue.fill(Qt::blue);
  EXPECT_EQ(list.Add(blue), 1);
  EXPECT_EQ(list.AddDrawn(draw(Qt::green)), 2);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(drawn, 0);
  // Asking for a ready-made picture must not set off the drawing of its neighbours, so the count
  // stays 0.
  EXPECT_EQ(list.Image(1).pixelColor(1, 1), QColor(Qt::blue));
  EXPECT_EQ(drawn, 0);
  // Kept as a reference so that its address can be compared below: the second request has to
  // return the stored picture, not a new one.
  const QImage& red = list.Image(0);
  EXPECT_EQ(red.size(), QSize(4, 4));
  EXPECT_EQ(red.format(), QImage::Format_ARGB32);
  EXPECT_EQ(red.pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(&list.Image(0), &red);  // drawn once: the same picture again
  // The disabled look is made from the picture already drawn: red gives 255 * 11 / 32, rounded
  // down to 87, and the count stays at 1.
  EXPECT_EQ(list.Rendered(0, false).pixelColor(2, 2).red(), qGray(qRgb(255, 0, 0)));
  EXPECT_EQ(drawn, 1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  list.AddDrawn(draw(Qt::yellow));
  EXPECT_EQ(list.Image(0).pixelColor(0, 0), QColor(Qt::yellow));
  // Red and yellow make two. Green was dropped by Clear() before anyone asked for it.
  EXPECT_EQ(drawn, 2);  // the green one was never drawn
}

TEST(TRibSpacer, LightEdgesAroundADarkerMiddleLine) {
  QWidget host;
  TRibSpacer s(&host);
  s.SetBackgroundColors(0xE0E0E0, 0xA0A0A0);
  EXPECT_EQ(s.size(), QSize(3, 70));
  const QImage img = s.Render();
  // The mask keeps just the three colour bytes, so that the result can be compared with what
  // FromQColor returns.
  const TColor topLight = ShiftBrightness(0xE0E0E0, 30) & 0xFFFFFF;
  const TColor topDark = ShiftBrightness(0xE0E0E0, -8) & 0xFFFFFF;
  EXPECT_EQ(FromQColor(img.pixelColor(0, 0)), topLight);
  EXPECT_EQ(FromQColor(img.pixelColor(2, 0)), topLight);
  EXPECT_EQ(FromQColor(img.pixelColor(1, 0)), topDark);
  // The middle line is darkest at two thirds and fades back toward the bottom.
  const int mid = qGray(img.pixel(1, 46));
  EXPECT_LT(mid, qGray(img.pixel(1, 0)));
  EXPECT_LT(mid, qGray(img.pixel(1, 69)));
  EXPECT_LT(mid, qGray(img.pixel(0, 46)));
}

TEST(RibbonGlyphs, TheCornerArrow) {
  const QImage g = CornerArrowGlyph(Qt::black);
  ASSERT_EQ(g.size(), QSize(8, 8));
  // The picture is turned into text, one character per pixel, so that a failure shows the two
  // shapes under each other.
  std::string rows;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) rows += g.pixelColor(x, y).alpha() ? '#' : '.';
    rows += '\n';
  }
  EXPECT_EQ(rows,
            "######..\n"
            "#.......\n"
            "#.......\n"
            "#..#..#.\n"
            "#...###.\n"
            "#...###.\n"
            "...####.\n"
            "........\n");
}

TEST(DrawStyledMenuItem, SelectedItemsOnTheHighlightUnselectedShowTheirPicture) {
  QWidget w;
  QImage img(200, 22, QImage::Format_RGB32);
  QImage picture(16, 16, QImage::Format_ARGB32);
  // This green is none of the theme's colours, so finding it proves that the picture was drawn.
  picture.fill(QColor(0, 128, 0));
  TRibTheme theme;
  theme.Colors = {0x000000, 0xF0F0F0, 0x0000FF, 0xFFFFFF, 0xD0D0D0};  // real colours: easy to see
  TStyledMenuItem item;
  item.Caption = "Nieuwe\r\nOverschrijvingen";
  item.Image = &picture;
  {
    // The block ends the painter before the pixels are read, here and in the steps below.
    QPainter p(&img);
    DrawStyledMenuItem(p, img.rect(), item, false, theme, &w);
  }
  EXPECT_EQ(img.pixelColor(1, 1), QColor(0xD0, 0xD0, 0xD0));
  // The picture starts at (4, 2) and is 16 pixels square, so this is its middle.
  EXPECT_EQ(img.pixelColor(4 + 8, 2 + 8), QColor(0, 128, 0));
  {
    QPainter p(&img);
    DrawStyledMenuItem(p, img.rect(), item, true, theme, &w);
  }
  EXPECT_EQ(img.pixelColor(1, 1), QColor(0xFF, 0, 0));  // 0x0000FF is red
  // Checked: a mark, no picture.
  item.Checked = true;
  {
    QPainter p(&img);
    DrawStyledMenuItem(p, img.rect(), item, false, theme, &w);
  }
  EXPECT_NE(img.pixelColor(4 + 8, 2 + 13), QColor(0, 128, 0));
  // "-" is a silver line across the middle from x = 24.
  item = TStyledMenuItem();
  // The item was reset first, so neither the picture nor the check mark is left to disturb the
  // line.
  item.Caption = "-";
  {
    QPainter p(&img);
    DrawStyledMenuItem(p, img.rect(), item, false, theme, &w);
  }
  // Row 11 is the middle of the 22 high item; x = 30 lies on the line and x = 10 to the left of
  // its start, where the background remains.
  EXPECT_EQ(img.pixelColor(30, 11), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(img.pixelColor(10, 11), QColor(0xD0, 0xD0, 0xD0));
}

TEST_F(RibbonControls, PanelsPaintTheirGradientAndKeyboardMarks) {
  ribbon->SetRibPanelColorTop(0xFFFFFF);
  ribbon->SetRibPanelColorBottom(0x808080);
  Show();
  const QImage bg = p2->Background();
  // The caption strip lies at the bottom of the panel, so this is its first row.
  const int stripTop = p2->height() - p2->CaptionHeight();
  EXPECT_EQ(FromQColor(bg.pixelColor(5, 0)), 0xFFFFFF);
  EXPECT_GT(qGray(bg.pixel(5, 5)), qGray(bg.pixel(5, stripTop + 5)));
  EXPECT_EQ(FromQColor(bg.pixelColor(0, 30)), ShiftBrightness(0xFFFFFF, 20) & 0xFFFFFF);
  // The panel number on lime at x = 5.
  ribbon->ToggleKeyboardControl();
  EXPECT_EQ(p2->Background().pixelColor(6, stripTop + 4), QColor(0, 0xFF, 0));
  // A chosen panel's letters: the first row's on yellow.
  ribbon->ToggleKeyboardControl();
  // Keyboard control was switched off just above and goes on again after the page change, so that
  // the marks are those of the page now active.
  ribbon->SetActivePageIndex(1);
  ribbon->ToggleKeyboardControl();
  auto* b = window.findChild<TRibSpeedButton*>("ActListButton");
  const int m = QFontMetrics(q1->font()).horizontalAdvance("M");
  // The mark starts one and a half times the width of an M to the left of the button's middle, but
  // never before 1. For a button at 10 that is 60 wide and an M of 10, x is 10 + 30 - 15 = 25.
  const int x = std::max(1, static_cast<int>(std::lround(b->x() + b->width() / 2.0 - 1.5 * m)));
  EXPECT_EQ(q1->Background().pixelColor(x + 1, stripTop + 4), QColor(0xFF, 0xFF, 0));
}

TEST(CenterActionCaptions, DarkPadsTheShorterLineAndLightTakesTheBlanksOutAgain) {
  QWidget form;
  auto* ribbon = new TRibPageControl(&form);
  auto* twoLines = new QAction("Per\r\nOverschrijvingen", &form);
  auto* oneLine = new QAction("Importeren", &form);
  TRibTheme theme;
  theme.DarkModeSetting = true;
  ribbon->SetTheme(theme);
  CenterActionCaptions(&form, *ribbon);
  const QString padded = twoLines->text();
  // Blanks go before "Per" to bring it over the middle of the longer second line; a caption of one
  // line has nothing to be centred on.
  EXPECT_TRUE(padded.startsWith("  "));
  EXPECT_TRUE(padded.endsWith("Per\r\nOverschrijvingen"));
  EXPECT_EQ(oneLine->text(), "Importeren");
  // Called again on purpose: padding that is already there must not be added a second time.
  CenterActionCaptions(&form, *ribbon);  // the same style: nothing more
  EXPECT_EQ(twoLines->text(), padded);
  theme.DarkModeSetting = false;
  ribbon->SetTheme(theme);
  CenterActionCaptions(&form, *ribbon);
  // Back in light mode one leading blank remains, so the text is not quite the one first given.
  EXPECT_EQ(twoLines->text(), " Per\r\nOverschrijvingen");
}

TEST_F(RibbonControls, TheSettingsGiveTheRibbonItsColoursKeysAndFont) {
  Show();
  TOpties o;
  o.RibBGcolor = true;
  o.KeyControl = true;
  o.KeyNr = 113;
  o.BBarGradients = true;
  // The last value, 1, comes out as bold in the checks below, and 0x000080 is a dark red because
  // red is the lowest byte.
  o.TabFont = {"Times New Roman", 11, 0x000080, 1};
  ApplyRibbonColors(*ribbon, o, 0xFFEEDD, 0xCCBBAA);
  EXPECT_EQ(ribbon->RibPanelColorTop(), 0xFFEEDD);
  EXPECT_EQ(ribbon->RibPanelColorBottom(), 0xCCBBAA);
  EXPECT_EQ(p1->BackgroundColorTop(), 0xFFEEDD);
  EXPECT_EQ(p1->BackgroundColorBottom(), 0xCCBBAA);
  EXPECT_TRUE(ribbon->RibbonBGColorToCB());
  // The combo box takes the second of the two colours, the one used for the bottom of the panels.
  EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(0xAA, 0xBB, 0xCC));
  EXPECT_EQ(ribbon->KeyBoardControlKey(), 113);
  EXPECT_TRUE(ribbon->RibbonToolBarGradient());
  EXPECT_TRUE(ribbon->Toolbar()->Gradient());
  // The font is applied at once: names, heights and buttons follow it.
  EXPECT_EQ(ribbon->font().family(), QtFontFamily("Times New Roman"));
  EXPECT_TRUE(ribbon->font().bold());
  EXPECT_EQ(window.findChild<TRibSpeedButton*>("ActOpenButton")->FontColor(), 0x000080);
  // Three lines of text plus a fixed 59 pixels: a font 17 pixels high gives 3 * 17 + 59 = 110.
  EXPECT_EQ(p1->height(), 3 * QFontMetrics(ribbon->font()).height() + 59);

  TScreenTipsManager tips;
  TRibTheme theme;
  theme.Colors[0] = 0x112233;
  // The manager passed in is also the result, so the addresses must be equal.
  EXPECT_EQ(&ApplyScreenTipsColors(tips, o, 0xFFEEDD, 0xCCBBAA, theme, &window), &tips);
  EXPECT_EQ(tips.Colors.GradientStartColor, 0xFFEEDD);
  EXPECT_EQ(tips.Colors.TextColor, 0x112233);
  // QToolTip keeps its palette and font for the whole program, so these values stay in force after
  // this test.
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), QColor(0x33, 0x22, 0x11));
  EXPECT_EQ(QToolTip::font().pointSize(), 11);
}

TEST(ApplyGridSettings, AGridMadeWhileGuildersShowShowsGuildersAndTheScreensColours) {
  TKVGrid grid(DutchFormatSettings());
  grid.Model().SetRows(3);
  grid.Model().SetColumns(2);
  TOpties o;
  o.DefGridHeaderHeight = 31;
  o.ColorGridcell = 0x123456;
  ApplyGridSettings(grid, o, 0);
  // The last argument of ApplyGridSettings, 0, arrives as the grid's display currency.
  EXPECT_EQ(grid.Model().DisplayCurrency(), 0);
  EXPECT_EQ(grid.Model().RowHeights[0], 31);
  EXPECT_EQ(grid.Model().CellColor(), 0x123456);
  // The expected value is taken from the screen the test runs on, so the check holds at any colour
  // depth.
  EXPECT_EQ(grid.Model().UseHighColors, QGuiApplication::primaryScreen()->depth() > 8);
}

TEST(StepComboBox, StepsOneItemAndRunsTheChangeHandlerOnlyOnAMove) {
  QComboBox box;
  box.addItems({"a", "b", "c"});
  // Set before the handler is connected, so this move is not counted.
  box.setCurrentIndex(1);
  int changes = 0;
  QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++changes; });
  // Direction 0 steps forward and 1 steps back, as false does in StepComboBox.
  StepComboBoxDir(&box, 0);
  EXPECT_EQ(box.currentIndex(), 2);
  StepComboBoxDir(&box, 0);  // at the last item
  EXPECT_EQ(box.currentIndex(), 2);
  EXPECT_EQ(changes, 1);
  StepComboBox(&box, false);
  StepComboBox(&box, false);
  StepComboBox(&box, false);  // at the first item
  EXPECT_EQ(box.currentIndex(), 0);
  // One move from 1 to 2 and two moves back to 0 make three; the steps tried at either end add
  // nothing.
  EXPECT_EQ(changes, 3);
  StepComboBoxDir(&box, 1);
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace kv
