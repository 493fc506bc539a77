/*
 * Drives the calendar window and its modal date picker with synthetic mouse, key and button
 * events, then checks the model, the painted picture and the stored options. The clock, options,
 * settings and context come from the shared fixture, and layout options are set before a form is
 * built so that it opens with them. Days are found through the form's own model and geometry, then
 * clicked or sampled for colour. A picker blocks its caller until it closes, so the callback that
 * answers it is armed before PickDate is called. The last test adds a book with events and runs
 * the event loop, because the form refills itself later than the notification.
 */
#include "ui/tools/calendar/TCalForm.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "GuiTestUtil.h"
#include "KalenderFixture.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "ui/tools/calendar/TDateDeltasForm.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TMyTrackBar.h"

namespace kv {

namespace {

class CalForm : public test::KalenderFixture {
protected:
  // The colour of the picture near the upper left corner of a day's cell, away from the day
  // number and the frames of a day that is neither today nor selected.
  QColor CellColor(const TCalForm& f, TDateTime date) {
    int x = 0, y = 0;
    EXPECT_TRUE(f.Model().CellRect(date, f.Geometry(), x, y));
    return f.Picture().pixelColor(x + 2, y + 2);
  }
  QPoint CellCentre(const TCalForm& f, TDateTime date) {
    int x = 0, y = 0;
    // A day outside the view fails this expectation without ending the test, and the point
    // returned is then meaningless. Bring the day into view before asking for its centre.
    EXPECT_TRUE(f.Model().CellRect(date, f.Geometry(), x, y));
    return QPoint(x + f.Geometry().CellWidth / 2, y + f.Geometry().CellHeight / 2);
  }
};

}  // namespace

TEST_F(CalForm, ShowsAMonthGridWithHolidaysColoured) {
  // Three columns of two rows show six months. Five are free beside today's month: two go before
  // December and three after it, which gives October to March.
  opties.CalenderCols = 3;
  opties.CalenderRow = 2;
  settings.ToonBE = true;
  TCalForm form(context);
  // The two years set the range. It starts on 1 January of the first and here ends two years after
  // the second, so 2025 gives 31 December 2027.
  form.ToggleCalendar(2015, 2025);
  ASSERT_TRUE(form.isVisible());
  EXPECT_TRUE(table.FeestdagenLoaded);
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2025, 12, 17));
  EXPECT_EQ(form.Model().CalMinDate, EncodeDate(2015, 1, 1));
  EXPECT_EQ(form.Model().CalMaxDate, EncodeDate(2027, 12, 31));
  // Today's month with the free months split around it: October 2025 .. March 2026.
  EXPECT_EQ(form.Model().TopLeftMonth, 10);
  EXPECT_EQ(form.Model().TopLeftYear, 2025);

  EXPECT_EQ(CellColor(form, EncodeDate(2025, 12, 25)), ToQColor(settings.KleurOfficieel));
  EXPECT_EQ(CellColor(form, EncodeDate(2025, 12, 5)), ToQColor(settings.KleurOverig));  // a working day
  EXPECT_EQ(CellColor(form, EncodeDate(2025, 12, 9)), ToQColor(settings.KleurEigen));
  EXPECT_EQ(CellColor(form, EncodeDate(2025, 11, 11)), ToQColor(settings.KleurOfficieel));  // Belgium
  // ToQColor takes the red part from the low byte, so 0xF2F2DC is red DC, green F2 and blue F2.
  EXPECT_EQ(CellColor(form, EncodeDate(2025, 12, 10)), ToQColor(0xF2F2DC));  // today's month
  EXPECT_EQ(CellColor(form, EncodeDate(2025, 11, 10)), QColor(Qt::white));
  EXPECT_EQ(form.TodayBut->text(), "Woensdag 17 December 2025");
  EXPECT_EQ(form.SelBut->text(), "Woensdag 17 December 2025");
  EXPECT_TRUE(form.FeestdagLabel->isHidden());
  QApplication::processEvents();
  test::SaveShot(&form, "calendar_window");

  // The same call hides a window that is showing; the years passed play no part in that.
  form.ToggleCalendar(2015, 2025);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(CalForm, AMarkedDayNamesItsHolidayAndTodaysHolidayStaysBesideIt) {
  // A TDateTime counts in days, so the added 0.5 makes it noon. The holiday of the day must still
  // be found with that fraction present.
  clock.Set(EncodeDate(2025, 12, 25) + 0.5);
  TCalForm form(context);
  form.ToggleCalendar(2025, 2025);
  EXPECT_EQ(form.Feestdaglabel2->text(), "Eerste Kerstdag");
  EXPECT_TRUE(form.Feestdaglabel2->isVisibleTo(&form));
  // The release alone selects the day, so no press is sent. FeestdagLabel then names the holiday
  // of the selected day, while Feestdaglabel2 keeps today's.
  Mouse(form.CCV, QEvent::MouseButtonRelease, CellCentre(form, EncodeDate(2025, 12, 9)));
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2025, 12, 9));
  EXPECT_EQ(form.FeestdagLabel->text(), "Verjaardag Anneke");
  EXPECT_EQ(form.Feestdaglabel2->text(), "Eerste Kerstdag");
  // 10 December has no holiday, so the label must disappear and not keep the name from the click
  // before.
  Mouse(form.CCV, QEvent::MouseButtonRelease, CellCentre(form, EncodeDate(2025, 12, 10)));
  EXPECT_TRUE(form.FeestdagLabel->isHidden());
  EXPECT_EQ(form.SelBut->text(), "Woensdag 10 December 2025");
}

TEST_F(CalForm, StoredLayoutOutsideItsRangeGivesTwoRowsAndGoesBackAtClose) {
  // Columns come first, then rows. Nine rows is out of range and is shown as 2, but a transparency
  // of 0 is a valid choice and must not be replaced by a default.
  SetLayout(3, 9, 0, 3, 2, 0, 2);
  TCalForm form(context);
  form.ToggleCalendar(2025, 2025);
  EXPECT_EQ(form.Model().Rows, 2);
  EXPECT_EQ(form.Model().Transparency, 0);
  // Closing writes the layout in use back to the options, so the stored 9 becomes 2.
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(opties.CalenderRow, 2);
  EXPECT_EQ(opties.CalenderTransp, 0);  // "Uit" survives
  form.ToggleCalendar(2025, 2025);
  EXPECT_EQ(form.Model().Transparency, 0);
  form.close();

  // The picker has its own bytes; its rows fall back to 2 as well.
  TDateTime date = EncodeDate(2025, 6, 1);
  test::WhenModalShows([](QWidget* w) {
    auto* picker = static_cast<TCalForm*>(w);
    EXPECT_TRUE(picker->PickerMode());
    EXPECT_EQ(picker->Model().Rows, 2);
    EXPECT_EQ(picker->Model().Cols, 2);
    picker->close();
  });
  // Closing the picker without choosing a day still makes PickDate return true.
  EXPECT_TRUE(TCalForm::PickDate(context, QPoint(100, 100), date, EncodeDate(2020, 1, 1), EncodeDate(2030, 1, 1),
                                 true));
  EXPECT_EQ(opties.PUCalenderRow, 2);
  EXPECT_EQ(opties.CalenderRow, 2);
}

TEST_F(CalForm, KeysMoveTheSelection) {
  SetLayout(3, 2, 1, 3, 0, 0, 0);
  TCalForm form(context);
  form.ToggleCalendar(2015, 2025);
  // With Ctrl, PageUp goes back a whole year; the view has to follow, as December 2024 lies
  // outside the months shown at the start.
  Key(&form, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2024, 12, 17));
  EXPECT_TRUE(form.Model().InView(form.Model().CalDate));
  // Without Ctrl the step is six months here, as many as the view of three by two shows.
  Key(&form, Qt::Key_PageUp);
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2024, 6, 17));
  // Three of the free months now come before the selected one and two after, the reverse of the
  // split around today's month at opening.
  EXPECT_EQ(form.Model().TopLeftMonth, 3);  // centred: March .. August 2024
  EXPECT_EQ(form.TrackBar->value(), form.Model().TrackPositionOfFirstMonth());
  Key(&form, Qt::Key_Right);
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2024, 6, 18));
  // Ctrl turns the step of the Down key into a month, so 18 June becomes 18 July.
  Key(&form, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2024, 7, 18));
  // Home goes to today's date, not to the start of the range or of the month.
  Key(&form, Qt::Key_Home);
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2025, 12, 17));
  Key(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(CalForm, ADateBeforeTheRangeAsksForTheFirstDate) {
  TCalForm form(context);
  form.ToggleCalendar(2015, 2025);  // from 1-1-2015
  // Position 0 of the track is the first month of the range.
  form.TrackBar->setValue(0);
  EXPECT_EQ(form.Model().TopLeftYear, 2015);
  EXPECT_EQ(form.Model().TopLeftMonth, 1);
  // The neighbouring days before January 2015 are outside the range.
  int x = 0, y = 0;
  ASSERT_TRUE(form.Model().CellRect(EncodeDate(2015, 1, 1), form.Geometry(), x, y));
  // 1 January 2015 is a Thursday, so three cells to its left is Monday 29 December 2014. The 5
  // pixels put the point inside that cell.
  const QPoint dec29(x - 3 * form.Geometry().CellWidth + 5, y + 5);
  // The question is asked while the click is being handled, so its answer must be queued first. No
  // leaves the selection alone; Yes moves it to the first date of the range.
  host.Answer(mrNo);
  Mouse(form.CCV, QEvent::MouseButtonRelease, dec29);
  EXPECT_EQ(host.LastBox().message,
            "Datums voor 01-01-2015 kunnen niet geselecteerd worden! Wilt u 01-01-2015 als datum selecteren?");
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2025, 12, 17));
  host.Answer(mrYes);
  Mouse(form.CCV, QEvent::MouseButtonRelease, dec29);
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2015, 1, 1));
  // Both answers being used up shows that each of the two clicks asked the question.
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(CalForm, ThePickerReturnsTheSelectedDate) {
  opties.PUCalenderCols = 2;
  opties.PUCalenderRow = 1;
  TDateTime date = EncodeDate(2024, 2, 10);
  test::WhenModalShows([this](QWidget* w) {
    auto* picker = static_cast<TCalForm*>(w);
    EXPECT_TRUE(picker->DateCalcBut->isHidden());
    EXPECT_EQ(picker->pos(), QPoint(10, 10));
    QApplication::processEvents();
    test::SaveShot(picker, "calendar_picker");
    Mouse(picker->CCV, QEvent::MouseButtonRelease, CellCentre(*picker, EncodeDate(2024, 2, 29)));
    Key(picker, Qt::Key_Return);
  });
  // The date goes in as the first selection and comes back as the result through the same
  // variable.
  ASSERT_TRUE(TCalForm::PickDate(context, QPoint(10, 10), date, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31),
                                 true));
  EXPECT_EQ(date, EncodeDate(2024, 2, 29));

  // Esc closes the picker and the caller still gets the selected date.
  test::WhenModalShows([](QWidget* w) {
    Key(w, Qt::Key_Left);
    Key(w, Qt::Key_Escape);
  });
  ASSERT_TRUE(TCalForm::PickDate(context, QPoint(300, 200), date, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31),
                                 true));
  EXPECT_EQ(date, EncodeDate(2024, 2, 28));
}

TEST_F(CalForm, ADoubleClickConfirmsOnlyWithinASecondOfTheClick) {
  TDateTime date = EncodeDate(2025, 5, 5);
  test::WhenModalShows([this](QWidget* w) {
    auto* picker = static_cast<TCalForm*>(w);
    const QPoint p = CellCentre(*picker, EncodeDate(2025, 5, 7));
    Mouse(picker->CCV, QEvent::MouseButtonRelease, p);
    // One day is 86400 seconds, so this moves the clock 1.5 seconds on without waiting. The double
    // click then comes too late and the picker stays open.
    clock.Set(clock.Now() + 1.5 / 86400);
    Mouse(picker->CCV, QEvent::MouseButtonDblClick, p);
    EXPECT_TRUE(picker->isVisible());
    // A new release starts the second afresh; the double click 0.3 seconds later falls within it
    // and closes the picker.
    Mouse(picker->CCV, QEvent::MouseButtonRelease, p);
    clock.Set(clock.Now() + 0.3 / 86400);
    Mouse(picker->CCV, QEvent::MouseButtonDblClick, p);
    EXPECT_FALSE(picker->isVisible());
  });
  ASSERT_TRUE(TCalForm::PickDate(context, QPoint(0, 0), date, EncodeDate(2020, 1, 1), EncodeDate(2030, 1, 1), true));
  EXPECT_EQ(date, EncodeDate(2025, 5, 7));
}

TEST_F(CalForm, SelectingInTheLastBlockOfAFourByFourViewPaintsThatBlock) {
  SetLayout(4, 4, 1, 2, 0, 0, 0);
  clock.Set(EncodeDate(2024, 10, 8) + 0.5);
  TCalForm form(context);
  form.ToggleCalendar(2024, 2024);
  // The track counts months from the start of the range, which is January 2019 here although both
  // years passed are 2024. October 2024 is therefore position 5 * 12 + 9 = 69.
  form.TrackBar->setValue(TCalendarModel::MonthIndex(2024, 10) - TCalendarModel::MonthIndex(2019, 1));
  ASSERT_EQ(form.Model().TopLeftMonth, 10);
  // Sixteen months from October 2024 end with January 2026, so the day clicked below lies in the
  // last block.
  ASSERT_EQ(form.Model().LastShownDay(), EncodeDate(2026, 1, 31));
  // Taken before the click, so that the white found here shows the cell was not yet marked.
  const QColor before = CellColor(form, EncodeDate(2026, 1, 14));
  Mouse(form.CCV, QEvent::MouseButtonRelease, CellCentre(form, EncodeDate(2026, 1, 14)));
  EXPECT_EQ(form.Model().CalDate, EncodeDate(2026, 1, 14));
  EXPECT_EQ(form.Model().TopLeftMonth, 10);  // the view stayed
  int x = 0, y = 0;
  ASSERT_TRUE(form.Model().CellRect(EncodeDate(2026, 1, 14), form.Geometry(), x, y));
  EXPECT_EQ(form.Picture().pixelColor(x + 3, y + form.Geometry().CellHeight / 2), QColor(0, 128, 0));  // frame
  EXPECT_EQ(before, QColor(Qt::white));
  QApplication::processEvents();
  test::SaveShot(&form, "calendar_4x4");
}

TEST_F(CalForm, TheTrackBarAndPageButtonsMoveTheView) {
  SetLayout(3, 2, 1, 3, 0, 0, 0);
  TCalForm form(context);
  form.ToggleCalendar(2015, 2025);
  const int start = form.TrackBar->value();
  // One page is six months, so the view goes from October back to April 2025.
  form.SBL->click();
  EXPECT_EQ(form.TrackBar->value(), start - 6);
  EXPECT_EQ(form.Model().TopLeftMonth, 4);
  EXPECT_EQ(form.Model().TopLeftYear, 2025);
  // While the thumb is dragged the view waits for the release.
  form.TrackBar->Dragging = true;
  form.TrackBar->setValue(0);
  EXPECT_EQ(form.Model().TopLeftMonth, 4);
  // Clearing the flag, giving LastPosition a value that is no track position and calling OnChange
  // together stand for the release of the thumb. Only then does the view go to position 0.
  form.TrackBar->Dragging = false;
  form.TrackBar->LastPosition = -1;
  form.TrackBar->OnChange();
  EXPECT_EQ(form.Model().TopLeftYear, 2015);
  EXPECT_EQ(form.Model().TopLeftMonth, 1);
  // The end of the track still shows a full page.
  form.TrackBar->setValue(form.TrackBar->maximum());
  // The range ends in December 2027, so a full page of six months can start no later than July.
  EXPECT_EQ(form.Model().TopLeftMonth, 7);
  EXPECT_EQ(form.Model().TopLeftYear, 2027);
}

TEST_F(CalForm, TheDateCalculatorButtonReusesOneCalculator) {
  TCalForm form(context);
  form.ToggleCalendar(2015, 2025);
  // Moves the selection off today, so that the calculator's two dates differ: the first is the
  // selected day, the second today.
  Key(&form, Qt::Key_Left);
  form.DateCalcBut->click();
  TDateDeltasForm* calc = DateDeltasForm();
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->isVisible());
  EXPECT_EQ(calc->Enterdate1->DateEntered(), EncodeDate(2025, 12, 16));
  EXPECT_EQ(calc->Enterdate2->DateEntered(), EncodeDate(2025, 12, 17));
  EXPECT_EQ(calc->DagenLabel->text(), "+1 dag");
  Key(&form, Qt::Key_Left);
  form.DateCalcBut->click();
  // The second click fills the calculator that is already there with the new selection and makes
  // no other.
  EXPECT_EQ(DateDeltasForm(), calc);
  EXPECT_EQ(calc->Enterdate1->DateEntered(), EncodeDate(2025, 12, 15));
  delete calc;  // it works on this test's state
}

TEST_F(CalForm, TheHolidayMenuShowsTheEditorAndTheWindowAgain) {
  TCalForm form(context);
  form.ToggleCalendar(2015, 2025);
  QAction* entry = nullptr;
  for (QAction* a : form.PopupMenu1->actions())
    if (a->text() == "Feestdagen") entry = a;
  ASSERT_NE(entry, nullptr);
  bool editorShown = false;
  test::WhenModalShows([&](QWidget* w) {
    editorShown = w->windowTitle() == "Feestdagen en bijzondere kalenderdagen";
    // The calendar is hidden while the editor is open and comes back after it closes.
    EXPECT_FALSE(form.isVisible());
    // Changed while the editor stands, so the picture must be painted again with the new colour
    // when the window returns. Red is the low byte, hence 0x0000FF.
    settings.KleurOfficieel = 0x0000FF;
    w->close();
  });
  entry->trigger();
  EXPECT_TRUE(editorShown);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(CellColor(form, EncodeDate(2025, 12, 25)), QColor(Qt::red));
}

// The calendar floating beside the main window follows the book while it exists: the range of
// its years and its layout settings follow once the change is done; gone, it hears nothing.
TEST_F(CalForm, TheFloatingCalendarFollowsTheBooksYearsAndSettingsWhileItExists) {
  Book book;
  TBookEvents events;
  book.Events = &events;
  book.FirstBoekjaar = 2015;
  book.LastBoekjaar = 2025;
  opties.CalenderCols = 3;
  opties.CalenderRow = 2;
  int selected = 2025;
  // The function reads the selected year when it is called, so the variable it refers to must
  // outlive the form.
  auto form = std::make_unique<TCalForm>(context, book, [&selected]() { return selected; });
  form->ToggleCalendar(book.FirstBoekjaar, selected);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->Model().CalMinDate, EncodeDate(2015, 1, 1));

  // Years added before the first: the range follows when the change is done.
  book.FirstBoekjaar = 2012;
  {
    // The batch holds the notification back until its scope ends, so inside it the form still has
    // the old first year.
    const TBookEventBatch operation(book);
    NotifyYearsChanged(book);
    EXPECT_EQ(form->Model().CalMinDate, EncodeDate(2015, 1, 1)) << "not inside the operation";
  }
  // The refill is posted: it runs once the event loop does.
  QApplication::processEvents();
  EXPECT_EQ(form->Model().CalMinDate, EncodeDate(2012, 1, 1));
  EXPECT_EQ(form->Model().CalDate, EncodeDate(2025, 12, 17)) << "the selected day stays";

  // The settings applied: the layout follows.
  opties.CalenderCols = 2;
  NotifySettingsChanged(book);
  QApplication::processEvents();
  EXPECT_EQ(form->Model().Cols, 2);

  // Another book, while a source changed elsewhere leaves it as it is.
  book.FirstBoekjaar = 2020;
  // The first year is already 2020 in the book, but this event does not make the form read it; the
  // range stays at 2012 until the book is reported as replaced.
  NotifySourceChanged(book, 1);
  QApplication::processEvents();
  EXPECT_EQ(form->Model().CalMinDate, EncodeDate(2012, 1, 1));
  NotifyBookReplaced(book);
  QApplication::processEvents();
  EXPECT_EQ(form->Model().CalMinDate, EncodeDate(2020, 1, 1));

  // Gone, it is no longer told.
  form.reset();
  // Nothing is checked after this call: it must simply not reach the destroyed form.
  NotifyBookReplaced(book);
}

}  // namespace kv
