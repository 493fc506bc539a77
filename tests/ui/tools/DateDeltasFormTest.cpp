/*
 * Tests the date calculator in its two directions: from two dates to the difference in days,
 * weeks, months and years, and from a date plus offsets to the second date. The tests set the
 * form's own fields and read its labels, so they run through the same change signals as a user's
 * input. The expected texts lean on month ends and a leap year, where calendar arithmetic differs
 * from counting days.
 */
#include "ui/tools/TDateDeltasForm.h"

#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "GuiTestUtil.h"
#include "KalenderFixture.h"

namespace kv {

namespace {

class DateDeltasForm : public test::KalenderFixture {
protected:
  QStringList Results(const TDateDeltasForm& f) {
    return {f.DagenLabel->text(), f.Wekenlabel->text(), f.MaandenLabel->text(), f.JarenLabel->text()};
  }
  // The labels react to the release of the mouse button, so no press is sent first.
  void ClickLabel(QLabel* l) { Mouse(l, QEvent::MouseButtonRelease, QPoint(2, 2)); }
};

}  // namespace

TEST_F(DateDeltasForm, ShowsTheDifferenceBothWays) {
  TDateDeltasForm f(context);
  f.show();
  f.SetDates(EncodeDate(2024, 1, 31), EncodeDate(2024, 3, 1));
  // In leap year 2024, 31 January to 1 March is 30 days, or 4 x 7 + 2. One month after 31 January
  // is held to 29 February, and one more day gives 1 March.
  EXPECT_EQ(Results(f), (QStringList{"+30 dagen", "+4 weken + 2 dagen", "+1 maand + 1 dag", "+1 maand + 1 dag"}));
  EXPECT_EQ(f.Date1Label->text(), "Woensdag, Week Nr: 5/52, Dag Nr: 31/366");
  QApplication::processEvents();
  test::SaveShot(&f, "date_calculator");
  f.Enterdate1->setDate(QDate(2024, 4, 2));
  // Date 1 is now the later one, so the signs turn: 2 April less one month is 2 March, less one
  // day is 1 March.
  EXPECT_EQ(Results(f), (QStringList{"-32 dagen", "-4 weken - 4 dagen", "-1 maand - 1 dag", "-1 maand - 1 dag"}));
  f.Enterdate1->setDate(QDate(2024, 3, 1));
  EXPECT_EQ(Results(f), (QStringList{"+", "+", "+", "+"}));
}

TEST_F(DateDeltasForm, DateLabelsSwitchToSerialNumbersOnAClick) {
  TDateDeltasForm f(context);
  f.show();
  f.SetDates(EncodeDate(2021, 1, 1), EncodeDate(1980, 1, 1));
  // 1 January 2021 falls in ISO week 53 of the year before, while 2021 itself has 52 weeks, hence
  // 53/52.
  EXPECT_EQ(f.Date1Label->text(), "Vrijdag, Week Nr: 53/52, Dag Nr: 1/365");
  // A click on either label switches both, as the next checks show by clicking label 2 and then
  // label 1.
  ClickLabel(f.Date2Label);
  EXPECT_TRUE(f.SerialLabels());
  // Serial numbers count days from 30 December 1899.
  EXPECT_EQ(f.Date2Label->text(), "Serieel datumnummer: 29221");
  EXPECT_EQ(f.Date1Label->text(), "Serieel datumnummer: 44197");
  ClickLabel(f.Date1Label);
  EXPECT_EQ(f.Date1Label->text(), "Vrijdag, Week Nr: 53/52, Dag Nr: 1/365");
  // Showing again starts without serial numbers.
  ClickLabel(f.Date1Label);
  f.hide();
  f.show();
  EXPECT_FALSE(f.SerialLabels());
}

TEST_F(DateDeltasForm, AddModeComputesDateTwoFromTheOffsets) {
  TDateDeltasForm f(context);
  f.show();
  f.SetDates(EncodeDate(2024, 1, 31), EncodeDate(2024, 7, 1));
  EXPECT_FALSE(f.DagEd->isEnabled());
  f.SpeedButton1->click();
  EXPECT_TRUE(f.AddMode());
  EXPECT_TRUE(f.DagEd->isEnabled());
  EXPECT_TRUE(f.JaarEd->isEnabled());
  EXPECT_FALSE(f.Enterdate2->isEnabled());
  // Switching on leaves date 2 alone; the first change of an offset computes it.
  EXPECT_EQ(f.Enterdate2->date(), QDate(2024, 7, 1));
  f.MaandEd->setValue(1);
  EXPECT_EQ(f.Enterdate2->date(), QDate(2024, 2, 29));
  f.WeekEd->setValue(1);
  f.DagEd->setValue(1);
  // The month is added first: 31 January becomes 29 February, and then 7 + 1 days lead to 8 March.
  EXPECT_EQ(f.Enterdate2->date(), QDate(2024, 3, 8));
  f.MaandEd->setValue(0);
  f.WeekEd->setValue(0);
  f.DagEd->setValue(0);
  EXPECT_EQ(f.Enterdate2->date(), QDate(2024, 1, 31));
  EXPECT_EQ(Results(f), (QStringList{"+", "+", "+", "+"}));
  // Past the field's range date 2 stays at the bound.
  f.JaarEd->setValue(30);
  // 30 years on would be 31 January 2054, past the last date the field takes.
  EXPECT_EQ(f.Enterdate2->date(), QDate(2050, 1, 1));
  f.SpeedButton1->click();
  EXPECT_FALSE(f.AddMode());
  EXPECT_TRUE(f.Enterdate2->isEnabled());
  EXPECT_FALSE(f.MaandEd->isEnabled());
}

TEST_F(DateDeltasForm, DatesOutsideTheFieldsAreHeldToTheirRange) {
  TDateDeltasForm f(context);
  f.SetDates(EncodeDate(1975, 5, 5), EncodeDate(2060, 1, 1));
  EXPECT_EQ(f.Enterdate1->date(), QDate(1980, 1, 1));
  EXPECT_EQ(f.Enterdate2->date(), QDate(2050, 1, 1));
}

}  // namespace kv
