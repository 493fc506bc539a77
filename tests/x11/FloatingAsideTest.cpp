// The floating windows stay on top of every other window on a real desktop, so a modal window
// keeps clear of them. The calendar, shown with F7 and put where the user's dialogs open, steps
// aside while "Kasvolo back-up openen" (the toolkit's file dialog) or "Overschrijving zoeken" (a
// window of the program's own) is shown: a click on the dialog's field lands in that field and
// what the user types goes there. Once the dialog is gone the calendar stands where it stood. Shown
// with F7 in the dialog itself, it stands beside the dialog; closed there (Escape), it stays closed
// after the dialog.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "MainWindowClicks.h"
#include "X11Desktop.h"
#include "X11Frames.h"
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

class FloatingAsideOnTheDesktop : public MainCommands, public ::testing::WithParamInterface<TAsideCase> {};

TEST_P(FloatingAsideOnTheDesktop, AModalWindowIsNotCoveredByTheCalendarWhichComesBackAfterIt) {
  const TAsideCase c = GetParam();
  auto form = Start({book});
  // As the program's main block does once the main window stands: the calendar and the other
  // long-lived windows.
  form->MakeProgramWindows();
  form->showMaximized();
  ASSERT_TRUE(test::OnScreen(form.get()));
  form->run.SaveOnClose = false;
  TCalForm* calendar = Windows()->Calendar;
  ASSERT_NE(calendar, nullptr);
  // F7 over the main window; the user drags the calendar to the middle, where dialogs open.
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(test::RunUntil([&] { return QApplication::activeWindow() == form.get(); }));
  ASSERT_TRUE(test::Xdo({"key", "F7"}));
  ASSERT_TRUE(test::RunUntil([calendar] { return calendar->isVisible(); }, test::kPatienceMs));
  ASSERT_TRUE(test::OnScreen(calendar));
  calendar->move(form->geometry().center() - QPoint(calendar->width() / 2, calendar->height() / 2));
  const QRect stood = test::SettledOnScreen(calendar).Frame;
  ASSERT_TRUE(stood.isValid());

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

INSTANTIATE_TEST_SUITE_P(Desktop, FloatingAsideOnTheDesktop,
                         ::testing::Values(TAsideCase{"backup_file_dialog", "BackupOpen", false, false},
                                           TAsideCase{"search_window", "SearchTrans", true, false},
                                           TAsideCase{"search_window_f7", "SearchTrans", true, true}),
                         [](const ::testing::TestParamInfo<TAsideCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
