// The ribbon's period boxes on real combo boxes: filled and stepped without counting as the
// user's choice, a date picked in the calendar within the range, and the gradient background.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/tools/calendar/TCalForm.h"

namespace kv {
namespace {

TDateTime RibbonPeriodBoxesD(int y, int m, int d) { return EncodeDate(y, m, d); }

// Each box counts its own index changes, which is how the test tells a programmatic fill from a
// choice by the user. The second argument of the fill call decides the direction: false writes
// start and end into the boxes, true takes them from the boxes.
TEST(RibbonPeriodBoxes, FillingAndSteppingIsNoChoiceOfTheUser) {
  ScriptedDialogHost host;
  QWidget ribbon;
  auto* layout = new QHBoxLayout(&ribbon);
  QComboBox* boxes[6];
  int changes = 0;
  for (QComboBox*& b : boxes) {
    b = new QComboBox(&ribbon);
    layout->addWidget(b);
    QObject::connect(b, &QComboBox::currentIndexChanged, [&]() { ++changes; });
  }
  TRibbonRange range{RibbonPeriodBoxesD(2020, 1, 1), RibbonPeriodBoxesD(2024, 12, 31)};
  TDateTime start = RibbonPeriodBoxesD(2024, 2, 10), end = RibbonPeriodBoxesD(2024, 3, 31);
  FillRibbonDateComboboxes(range, false, start, end, boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5],
                           RibbonPeriodBoxesD(2024, 6, 15));
  EXPECT_EQ(boxes[0]->currentText(), "2024");
  // One entry for each year in the range: 2020 up to and including 2024.
  EXPECT_EQ(boxes[0]->count(), 5);
  EXPECT_EQ(boxes[2]->currentText(), "Februari");
  EXPECT_EQ(boxes[3]->currentText(), "Maart");
  EXPECT_EQ(boxes[4]->currentText(), "10");
  EXPECT_EQ(boxes[5]->currentText(), "31");
  // The user moves the start month; reading from the boxes gives the new period.
  boxes[2]->setCurrentIndex(boxes[2]->findText("Januari"));
  // Moving the month by setCurrentIndex emits the signal too, so the count restarts here and
  // covers just the refill and the step below.
  changes = 0;
  FillRibbonDateComboboxes(range, true, start, end, boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5],
                           RibbonPeriodBoxesD(2024, 6, 15));
  // Just the start month was moved, so 10 February becomes 10 January; the day and the end date
  // are kept.
  EXPECT_EQ(start, RibbonPeriodBoxesD(2024, 1, 10));
  EXPECT_EQ(end, RibbonPeriodBoxesD(2024, 3, 31));
  StepRibbonComboBox(boxes[3], true);
  EXPECT_EQ(boxes[3]->currentText(), "April");
  EXPECT_EQ(changes, 0);
  ribbon.show();
  QApplication::processEvents();
  test::SaveShot(&ribbon, "ribbon_period_boxes");
}

TEST(RibbonPeriodBoxes, TheCalendarPicksWithinTheRange) {
  ScriptedDialogHost host;
  test::TempDir dir;
  TFeestdagen table;
  CalendarSettings settings = FeestdagSettingsAtStart();
  TOpties opties;
  TFixedClock clock(RibbonPeriodBoxesD(2024, 6, 15));
  TKalenderContext context;
  // The context keeps plain pointers to these locals, so they have to outlive the picking call.
  context.Feestdagen = &table;
  context.FeestdagSettings = &settings;
  context.Opties = &opties;
  context.Clock = &clock;
  context.SettingsDir = dir.Path().string() + "/";
  const TRibbonRange range{RibbonPeriodBoxesD(2024, 1, 1), RibbonPeriodBoxesD(2024, 6, 30)};
  TDateTime date = RibbonPeriodBoxesD(2024, 6, 29);
  // Set up before the calendar opens, because the picking call does not return until the modal
  // window closes.
  test::WhenModalShows([](QWidget* w) {
    auto* picker = qobject_cast<TCalForm*>(w);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->pos(), QPoint(40, 50));
    EXPECT_FALSE(picker->DateCalcBut->isHidden());
    // A week on would pass the range's end.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Down asks for 29 June plus seven days, 6 July, while the range stops at 30 June.
    QApplication::sendEvent(picker, &down);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(picker, &enter);
  });
  ASSERT_TRUE(PickDateFromCalendar(context, range, date, 40, 50));
  // The two bounds accept 29 or 30 June, so both staying put and stopping at the last day pass.
  EXPECT_LE(date, range.RibbonEndDate);
  EXPECT_GE(date, RibbonPeriodBoxesD(2024, 6, 29));
}

TEST(RibbonPeriodBoxes, TheRibbonImageRunsFromTheFirstToTheSecondColour) {
  QImage image(40, 20, QImage::Format_RGB32);
  // Black is in neither end colour, so a column the painter skipped would show in the middle
  // check.
  image.fill(Qt::black);
  PaintRibbonImage(image, 0x0000FF, 0xFF0000);  // red to blue
  EXPECT_EQ(image.pixelColor(0, 10), QColor(255, 0, 0));
  // The last column may stop just short of the second colour. A gradient dividing by the width of
  // 40 gives blue 255 * 39 / 40, about 249, and red about 6.
  EXPECT_GT(image.pixelColor(39, 10).blue(), 230);
  EXPECT_LT(image.pixelColor(39, 10).red(), 25);
  EXPECT_NE(image.pixelColor(20, 10), QColor(Qt::black));
}

}  // namespace
}  // namespace kv
