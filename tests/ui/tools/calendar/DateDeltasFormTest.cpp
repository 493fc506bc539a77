#include "ui/tools/calendar/TDateDeltasForm.h"

#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "GuiTestUtil.h"
#include "KalenderFixture.h"
#include "../TypingUtil.h"
#include "ui/components/controls/TEnterdate.h"

namespace kv {

namespace {

class DateDeltasForm : public test::KalenderFixture {
protected:
  QStringList Results(const TDateDeltasForm& f) {
    return {f.DagenLabel->text(), f.Wekenlabel->text(), f.MaandenLabel->text(), f.JarenLabel->text()};
  }
  void ClickLabel(QLabel* l) { Mouse(l, QEvent::MouseButtonRelease, QPoint(2, 2)); }
  // A date typed into a field as the user does: the field entered, the text typed, the field left.
  static void TypeDate(TDateDeltasForm& f, TEnterdate* field, const QString& text) {
    QApplication::setActiveWindow(&f);
    field->setFocus(Qt::TabFocusReason);
    test::TypeKeys(field, text);
    (field == f.Enterdate1 ? f.Enterdate2 : f.Enterdate1)->setFocus(Qt::TabFocusReason);
  }
};

}  // namespace

TEST_F(DateDeltasForm, ShowsTheDifferenceBothWays) {
  TDateDeltasForm f(context);
  f.show();
  f.SetDates(EncodeDate(2024, 1, 31), EncodeDate(2024, 3, 1));
  EXPECT_EQ(Results(f), (QStringList{"+30 dagen", "+4 weken + 2 dagen", "+1 maand + 1 dag", "+1 maand + 1 dag"}));
  EXPECT_EQ(f.Date1Label->text(), "Woensdag, Week Nr: 5/52, Dag Nr: 31/366");
  QApplication::processEvents();
  test::SaveShot(&f, "date_calculator");
  // Dates typed into the program's date field count as the user types them.
  TypeDate(f, f.Enterdate1, "2-4-2024");
  EXPECT_EQ(f.Enterdate1->text(), "02-04-2024");
  EXPECT_EQ(Results(f), (QStringList{"-32 dagen", "-4 weken - 4 dagen", "-1 maand - 1 dag", "-1 maand - 1 dag"}));
  TypeDate(f, f.Enterdate1, "1-3-2024");
  EXPECT_EQ(Results(f), (QStringList{"+", "+", "+", "+"}));
  // The field's own keys step date 2: a month on with PgUp, a day back with the arrow down.
  f.Enterdate2->setFocus(Qt::TabFocusReason);
  test::PressKey(f.Enterdate2, Qt::Key_PageUp);
  test::PressKey(f.Enterdate2, Qt::Key_Down);
  EXPECT_EQ(f.Enterdate2->DateEntered(), EncodeDate(2024, 3, 31));
  EXPECT_EQ(Results(f), (QStringList{"+30 dagen", "+4 weken + 2 dagen", "+30 dagen", "+30 dagen"}));
}

TEST_F(DateDeltasForm, DateLabelsSwitchToSerialNumbersOnAClick) {
  TDateDeltasForm f(context);
  f.show();
  f.SetDates(EncodeDate(2021, 1, 1), EncodeDate(1980, 1, 1));
  EXPECT_EQ(f.Date1Label->text(), "Vrijdag, Week Nr: 53/52, Dag Nr: 1/365");
  ClickLabel(f.Date2Label);
  EXPECT_TRUE(f.SerialLabels());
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
  EXPECT_EQ(f.Enterdate2->DateEntered(), EncodeDate(2024, 7, 1));
  f.MaandEd->setValue(1);
  EXPECT_EQ(f.Enterdate2->DateEntered(), EncodeDate(2024, 2, 29));
  EXPECT_EQ(f.Enterdate2->text(), "29-02-2024");
  f.WeekEd->setValue(1);
  f.DagEd->setValue(1);
  EXPECT_EQ(f.Enterdate2->DateEntered(), EncodeDate(2024, 3, 8));
  f.MaandEd->setValue(0);
  f.WeekEd->setValue(0);
  f.DagEd->setValue(0);
  EXPECT_EQ(f.Enterdate2->DateEntered(), EncodeDate(2024, 1, 31));
  EXPECT_EQ(Results(f), (QStringList{"+", "+", "+", "+"}));
  // Past the field's range date 2 stays at the bound.
  f.JaarEd->setValue(30);
  EXPECT_EQ(f.Enterdate2->DateEntered(), EncodeDate(2050, 1, 1));
  f.SpeedButton1->click();
  EXPECT_FALSE(f.AddMode());
  EXPECT_TRUE(f.Enterdate2->isEnabled());
  EXPECT_FALSE(f.MaandEd->isEnabled());
}

TEST_F(DateDeltasForm, DatesOutsideTheFieldsAreHeldToTheirRange) {
  TDateDeltasForm f(context);
  f.SetDates(EncodeDate(1975, 5, 5), EncodeDate(2060, 1, 1));
  EXPECT_EQ(f.Enterdate1->DateEntered(), EncodeDate(1980, 1, 1));
  EXPECT_EQ(f.Enterdate2->DateEntered(), EncodeDate(2050, 1, 1));
}

}  // namespace kv
