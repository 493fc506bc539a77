// The floating windows stay on top of every other window on a real desktop, so a modal window
// keeps clear of them. The calendar, shown with F7 and put where the user's dialogs open, steps
// aside while "Kasvolo back-up openen" (the toolkit's file dialog) or "Overschrijving zoeken" (a
// window of the program's own) is shown: a click on the dialog's field lands in that field and
// what the user types goes there. Once the dialog is gone the calendar stands where it stood. Shown
// with F7 in the dialog itself, it stands beside the dialog; closed there (Escape), it stays closed
// after the dialog. It does not come back over the box that follows a dialog at once.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "MainWindowClicks.h"
#include "X11Desktop.h"
#include "X11Frames.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/transactions/TZoekOverForm.h"

namespace kv {
namespace {

using test::MainCommands;

struct TAsideCase {
  const char* name;
  const char* command;        // the ribbon command that opens the modal window
  bool programWindow;         // "Overschrijving zoeken", else the toolkit's file dialog
  bool calendarInTheWindow;   // F7 pressed in the window, the calendar closed again there
};
void PrintTo(const TAsideCase& c, std::ostream* os) { *os << c.name; }

// The main window maximised with the program's long-lived windows, as the program's main block
// makes them; the calendar shown with F7 and dragged to the middle, where dialogs open. `stood`:
// its frame there.
void CalendarInTheMiddle(TKasvoloMainForm& form, TCalForm*& calendar, QRect& stood) {
  form.MakeProgramWindows();
  form.showMaximized();
  ASSERT_TRUE(test::OnScreen(&form));
  form.run.SaveOnClose = false;
  calendar = Windows()->Calendar;
  ASSERT_NE(calendar, nullptr);
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(test::RunUntil([&] { return QApplication::activeWindow() == &form; }));
  ASSERT_TRUE(test::Xdo({"key", "F7"}));
  ASSERT_TRUE(test::RunUntil([calendar] { return calendar->isVisible(); }, test::kPatienceMs));
  ASSERT_TRUE(test::OnScreen(calendar));
  calendar->move(form.geometry().center() - QPoint(calendar->width() / 2, calendar->height() / 2));
  stood = test::SettledOnScreen(calendar).Frame;
  ASSERT_TRUE(stood.isValid());
}

class FloatingAsideOnTheDesktop : public MainCommands, public ::testing::WithParamInterface<TAsideCase> {};

TEST_P(FloatingAsideOnTheDesktop, AModalWindowIsNotCoveredByTheCalendarWhichComesBackAfterIt) {
  const TAsideCase c = GetParam();
  auto form = Start({book});
  TCalForm* calendar = nullptr;
  QRect stood;
  CalendarInTheMiddle(*form, calendar, stood);
  if (HasFatalFailure()) return;

  bool coveredField = true, calendarBeside = false, calendarClosed = false;
  QString typed;
  const auto work = [&](QDialog* dialog, QLineEdit* field, QWidget* elsewhere) {
    ASSERT_TRUE(test::OnScreen(dialog));
    ASSERT_TRUE(field && elsewhere);
    coveredField = calendar->isVisible() && calendar->parentWidget() != dialog;
    if (coveredField) {
      // Still shown over the window the dialog blocks: where it covers the field.
      calendar->move(field->mapToGlobal(field->rect().center()) - QPoint(calendar->width() / 2, calendar->height() / 2));
      test::SettledOnScreen(calendar);
    }
    // The field is clicked while the focus is elsewhere, and a name typed over what it held.
    elsewhere->setFocus();
    ASSERT_TRUE(test::RunUntil([elsewhere] { return QApplication::focusWidget() == elsewhere; }));
    test::ClickOn(field);
    ASSERT_TRUE(test::Xdo({"key", "ctrl+a"}));
    ASSERT_TRUE(test::Xdo({"type", "--delay", "20", "Boodschappen"}));
    test::RunUntil([field] { return field->text().contains("Boodschappen"); }, 20000);
    typed = field->text();
    test::SaveScreenShot(QString("x11_floating_aside_%1").arg(c.name));
    if (c.calendarInTheWindow) {
      ASSERT_TRUE(test::Xdo({"key", "F7"}));
      calendarBeside = test::RunUntil([calendar] { return calendar->isVisible(); }, test::kPatienceMs) &&
                       calendar->parentWidget() == dialog;
      test::TakeEvents(300);
      test::SaveScreenShot(QString("x11_floating_beside_%1").arg(c.name));
      // Closed with Escape in the calendar.
      calendar->activateWindow();
      ASSERT_TRUE(test::RunUntil([calendar] { return QApplication::activeWindow() == calendar; }, test::kPatienceMs));
      ASSERT_TRUE(test::Xdo({"key", "Escape"}));
      calendarClosed = test::RunUntil([calendar] { return !calendar->isVisible(); }, test::kPatienceMs);
    }
    // The dialog and its field have the keyboard again; Escape closes the dialog.
    dialog->activateWindow();
    ASSERT_TRUE(test::RunUntil([dialog] { return QApplication::activeWindow() == dialog; }, test::kPatienceMs));
    field->setFocus();
    ASSERT_TRUE(test::RunUntil([field] { return QApplication::focusWidget() == field; }));
    ASSERT_TRUE(test::Xdo({"key", "Escape"}));
    ASSERT_TRUE(test::RunUntil([dialog] { return !dialog->isVisible(); }, test::kPatienceMs));
  };
  if (c.programWindow) {
    ASSERT_TRUE(test::DriveWindow<TZoekOverForm>([&] { test::ClickRibbonCommand(*form, c.command); },
                                                 [&](TZoekOverForm* d) { work(d, d->ZoekOpdrEd, d->CancelBut); }));
  } else {
    ASSERT_TRUE(test::DriveWindow<QFileDialog>([&] { test::ClickRibbonCommand(*form, c.command); }, [&](QFileDialog* d) {
      EXPECT_EQ(d->windowTitle(), "Kasvolo back-up openen");
      work(d, d->findChild<QLineEdit*>("fileNameEdit"), d->findChild<QComboBox*>("fileTypeCombo"));
    }));
  }
  ASSERT_TRUE(test::RunUntil([] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_FALSE(coveredField) << "the calendar stood over the dialog";
  EXPECT_EQ(typed.toStdString(), "Boodschappen") << "the click on the field did not reach it";
  if (c.calendarInTheWindow) {
    EXPECT_TRUE(calendarBeside) << "F7 in the dialog shows the calendar beside it";
    EXPECT_TRUE(calendarClosed);
    test::TakeEvents(300);
    EXPECT_FALSE(calendar->isVisible()) << "the calendar the user closed came back";
  } else {
    ASSERT_TRUE(test::RunUntil([calendar] { return calendar->isVisible(); }, test::kPatienceMs))
        << "the calendar did not come back";
    EXPECT_EQ(test::SettledOnScreen(calendar).Frame, stood) << "the calendar came back elsewhere";
  }
  form->close();
}

// A search that finds nothing: the calendar steps aside for the search window and stays aside
// for the box that says so, which comes at once after it; the box's OK takes the click, and the
// calendar comes back where it stood once the box is gone.
TEST_F(MainCommands, TheBoxAfterASearchThatFindsNothingIsNotCoveredByTheCalendar) {
  auto form = Start({book});
  TCalForm* calendar = nullptr;
  QRect stood;
  CalendarInTheMiddle(*form, calendar, stood);
  if (HasFatalFailure()) return;
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);
  QString said;
  bool coveredBox = true, boxClosed = false;
  test::WhenShown<QMessageBox>([&](QMessageBox* box) {
    said = box->text();
    ASSERT_TRUE(test::OnScreen(box));
    test::TakeEvents(300);
    coveredBox = calendar->isVisible();
    test::SaveScreenShot("x11_floating_aside_search_box");
    ASSERT_FALSE(box->buttons().isEmpty());
    test::ClickOn(box->buttons().front());
    boxClosed = test::RunUntil([box] { return !box->isVisible(); }, test::kPatienceMs);
    if (!boxClosed) box->reject();
  });
  ASSERT_TRUE(test::DriveWindow<TZoekOverForm>([&] { test::ClickRibbonCommand(*form, "SearchTrans"); },
                                               [&](TZoekOverForm* d) { test::SearchFor(d, "Zwembadabonnement"); }));
  ASSERT_TRUE(test::RunUntil([] { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  InstallDialogHost(&host);
  EXPECT_EQ(said.toStdString(), "Geen overschrijvingen gevonden die voldoen aan de opgegeven zoekopdracht");
  EXPECT_FALSE(coveredBox) << "the calendar came back over the box";
  EXPECT_TRUE(boxClosed) << "the click on the box's OK did not reach it";
  ASSERT_TRUE(test::RunUntil([calendar] { return calendar->isVisible(); }, test::kPatienceMs))
      << "the calendar did not come back";
  EXPECT_EQ(test::SettledOnScreen(calendar).Frame, stood) << "the calendar came back elsewhere";
  form->close();
}

INSTANTIATE_TEST_SUITE_P(Desktop, FloatingAsideOnTheDesktop,
                         ::testing::Values(TAsideCase{"backup_file_dialog", "BackupOpen", false, false},
                                           TAsideCase{"search_window", "SearchTrans", true, false},
                                           TAsideCase{"search_window_f7", "SearchTrans", true, true}),
                         [](const ::testing::TestParamInfo<TAsideCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
