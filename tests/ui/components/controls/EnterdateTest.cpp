// The date field and the year selector driven as a user would: typing and stepping dates,
// leaving the field, the calendar button, holiday colours, and choosing years.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "KalenderFixture.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/tools/calendar/TCalForm.h"

namespace kv {
namespace {

TDateTime EnterdateD(int y, int m, int d) { return EncodeDate(y, m, d); }

void EnterdateStroke(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

// Types the text character by character, as the keyboard would.
void Type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    int key = c.toUpper().unicode();
    if (c == '-') key = Qt::Key_Minus;
    EnterdateStroke(w, key, Qt::NoModifier, QString(c));
  }
}

// A window holding a date field and a second field to move the focus to; the calendar's
// program state with the shipped holidays, shown in date fields only when a test says so.
class DateField : public test::KalenderFixture {
protected:
  DateField() {
    clock.Set(EnterdateD(2024, 6, 15) + EncodeTime(9, 0, 0));
    settings.FeestdagenInDatumveld = 0;
    field = new TEnterdate(context, &window);
    other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    field->OnDateChanged = [this](TDateTime d) { changes.push_back(d); };
    window.resize(260, 90);
  }

  // Shows the window; the date field, its first control, gets the focus.
  void Open() {
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void Leave() {
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  QWidget window;
  TEnterdate* field = nullptr;
  QLineEdit* other = nullptr;
  std::vector<TDateTime> changes;
};

TEST_F(DateField, ADayAndMonthTypedAreCompletedWithTheFixedYear) {
  field->SetFixedYear(2024);
  Open();
  ASSERT_TRUE(field->hasFocus());
  EXPECT_EQ(field->selectedText(), field->text());  // the whole text is selected on entry
  Type(field, "5-3");
  EXPECT_EQ(field->DateEntered(), EnterdateD(2024, 3, 5));
  EXPECT_EQ(changes, std::vector<TDateTime>{EnterdateD(2024, 3, 5)});
  Leave();
  EXPECT_EQ(field->text(), "05-03-2024");
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DateField, SettingTheDateFromCodeIsNeverReported) {
  field->SetDateEntered(EnterdateD(2023, 1, 31));
  EXPECT_EQ(field->text(), "31-01-2023");
  Open();
  Leave();
  EXPECT_TRUE(changes.empty());
}

TEST_F(DateField, PageUpOn31JanuaryGivesTheLastDayOfFebruary) {
  field->SetDateEntered(EnterdateD(2023, 1, 31));
  Open();
  EnterdateStroke(field, Qt::Key_PageUp);
  EXPECT_EQ(field->text(), "28-02-2023");
  EXPECT_EQ(changes, std::vector<TDateTime>{EnterdateD(2023, 2, 28)});
  EnterdateStroke(field, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(field->DateEntered(), EnterdateD(2024, 2, 28));
  EnterdateStroke(field, Qt::Key_Down);
  EXPECT_EQ(field->DateEntered(), EnterdateD(2024, 2, 27));
  // Escape is today's date, and it stays with the field: the window does not close.
  EnterdateStroke(field, Qt::Key_Escape);
  EXPECT_EQ(field->DateEntered(), EnterdateD(2024, 6, 15));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(DateField, LeavingWithADateOutOfRangeWarnsAndKeepsTheLimitedDate) {
  field->SetDateEntered(EnterdateD(2024, 5, 1));
  field->SetMinDate(EnterdateD(2024, 1, 1));
  field->SetMaxDate(EnterdateD(2024, 5, 31));
  Open();
  Type(field, "12-7-2024");
  EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::red));
  Leave();
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "De door u ingevoerde datum \"12-07-2024\" valt niet binnen de toegestane termijn van 01-01-2024 t/m "
            "31-05-2024!");
  EXPECT_EQ(field->DateEntered(), EnterdateD(2024, 5, 31));
  // The field takes the focus back and shows the limited date.
  QApplication::processEvents();
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(field->text(), "31-05-2024");
  test::SaveShot(&window, "enterdate_limited");
}

TEST_F(DateField, AFixedYearFieldShowsDayAndMonthAndRefusesASecondSeparator) {
  field->SetDateEntered(EnterdateD(2024, 2, 29));
  field->SetFixedYear(2023);
  field->SetUseFixedYear(true);
  EXPECT_EQ(field->DateEntered(), EnterdateD(2023, 2, 28));
  Open();
  EXPECT_EQ(field->text(), "28-02");
  field->setCursorPosition(5);
  Type(field, "-");
  EXPECT_EQ(field->text(), "28-02");
  Leave();
  EXPECT_EQ(field->text(), "28-02-2023");
}

TEST_F(DateField, TheCalendarButtonPicksADateBesideTheField) {
  field->SetDateEntered(EnterdateD(2024, 3, 10));
  field->SetMinDate(EnterdateD(2024, 1, 1));
  field->SetMaxDate(EnterdateD(2024, 12, 31));
  QPoint shownAt;
  bool calcHidden = false;
  test::WhenModalShows([&](QWidget* w) {
    auto* picker = qobject_cast<TCalForm*>(w);
    ASSERT_NE(picker, nullptr);
    shownAt = picker->pos();
    calcHidden = picker->DateCalcBut->isHidden();
    EXPECT_EQ(picker->CalDate(), EnterdateD(2024, 3, 10));
    test::SaveShot(picker, "enterdate_calendar");
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(picker, &right);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(picker, &enter);
  });
  field->DateButton()->click();
  EXPECT_EQ(field->DateEntered(), EnterdateD(2024, 3, 11));
  EXPECT_EQ(field->text(), "11-03-2024");
  EXPECT_TRUE(calcHidden);
  EXPECT_EQ(shownAt, field->mapToGlobal(QPoint(field->width() + 10, 0)));
  EXPECT_EQ(changes, std::vector<TDateTime>{EnterdateD(2024, 3, 11)});
}

TEST_F(DateField, HolidaysAreColouredAndNamedInTheHint) {
  settings.FeestdagenInDatumveld = 1;
  field->SetDateEntered(EnterdateD(2024, 12, 25));
  Open();
  EXPECT_EQ(field->palette().color(QPalette::Base), ToQColor(FeestdagKleur(settings, fdOfficieel)));
  EXPECT_TRUE(field->toolTip().startsWith("Woensdag 25 December 2024 Wk: 52-")) << field->toolTip().toStdString();
  EXPECT_FALSE(field->font().bold());
  test::SaveShot(&window, "enterdate_holiday");
  // An ordinary Saturday: the window colour and a bold text.
  field->selectAll();
  Type(field, "28-12-2024");
  EXPECT_EQ(field->palette().color(QPalette::Base), QApplication::palette(field).color(QPalette::Base));
  EXPECT_TRUE(field->font().bold());
  EXPECT_EQ(field->toolTip(), "Zaterdag 28 December 2024 Wk: 52");
}

TEST(YearSelector, ButtonsAndTheListChooseYearsWithinTheRange) {
  TFixedClock clock(EnterdateD(2024, 6, 15));
  TYearSelector selector(clock);
  int clicks = 0;
  selector.OnClick = [&]() { ++clicks; };
  EXPECT_EQ(selector.width(), 100);
  EXPECT_EQ(selector.Yearsel(), 2024);
  selector.SetStartYear(2020);
  selector.SetYearsel(2030);
  selector.SetEndYear(2025);
  EXPECT_EQ(selector.Yearsel(), 2025);
  EXPECT_EQ(selector.List()->currentText(), "2025");
  EXPECT_EQ(selector.List()->count(), 6);
  // The up button at the last year keeps it and still reports a click.
  selector.UpButton()->click();
  EXPECT_EQ(selector.Yearsel(), 2025);
  EXPECT_EQ(clicks, 1);
  selector.DownButton()->click();
  EXPECT_EQ(selector.Yearsel(), 2024);
  EXPECT_EQ(selector.List()->currentText(), "2024");
  EXPECT_EQ(clicks, 2);
  // Choosing an item of the list.
  selector.List()->setCurrentIndex(1);
  emit selector.List()->activated(1);
  EXPECT_EQ(selector.Yearsel(), 2021);
  EXPECT_EQ(clicks, 3);
  // Setting the year from code is no click.
  selector.SetYearsel(2022);
  EXPECT_EQ(clicks, 3);
  selector.show();
  QApplication::processEvents();
  EXPECT_EQ(selector.DownButton()->geometry().left(), 0);
  EXPECT_EQ(selector.UpButton()->geometry().right(), selector.width() - 1);
  EXPECT_EQ(selector.List()->geometry().left(), 12);
  test::SaveShot(&selector, "yearselector");
}

}  // namespace
}  // namespace kv
