// Keys in the windows the main window's commands open, pressed in each window's table: the
// settings' ribbon key puts the window's ribbon in keyboard mode, and a function key acts once
// (F7 shows the calendar, a second F7 hides it).
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "MainCommandsFixture.h"
#include "../investments/InvestmentsTestUtil.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/calendar/TCalForm.h"

namespace kv {
using test::MainCommands;

namespace {

// The first table the window shows; the window itself when it shows none.
QWidget* WindowKeysTable(QWidget* w) {
  for (TKVGrid* g : w->findChildren<TKVGrid*>())
    if (g->isVisible()) return g;
  return w;
}

// One key as the keyboard sends it to the focused control of `w`: pressed, then released.
void WindowKeysStroke(QWidget* w, int key) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != w) target = w;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

bool WindowKeysCalendarShown() {
  const TKZWindows* windows = Windows();
  return windows && windows->Calendar && windows->Calendar->isVisible();
}

// The window opened by the main window's command `command`; `check` looks at it, after which it
// is closed whatever the checks found.
void WindowKeysDrive(TKasvoloMainForm& form, const char* command, const std::function<void(QDialog*)>& check) {
  QAction* a = MainAction(&form, command);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled());
  ASSERT_TRUE(test::DriveWindow<QDialog>([a]() { a->trigger(); }, [&check](QDialog* w) {
    check(w);
    w->reject();
  }));
}

}  // namespace

TEST_F(MainCommands, TheRibbonKeyAndTheCalendarKeyWorkFromTheTableOfEachWindow) {
  auto form = Start({book});
  Book& bk = form->run.book;
  // The user works the ribbons with the keyboard on the key K.
  bk.Opties.KeyControl = true;
  bk.Opties.KeyNr = 'K';
  // The calendar the program's main block gives the main window.
  form->TakeToolWindows(nullptr, nullptr, new TCalForm(form->KalenderContext(), form.get()));
  // A fund, for the fund windows to open.
  test::PlacedFund(*form, "Toetsfonds", 300, 300);
  struct TWindowKeysCase {
    const char* command;
    bool ribbon;  // the window has a ribbon of its own
  };
  const TWindowKeysCase cases[] = {
      {"ToekOSOverzicht", true},     // future transactions
      {"EditKoers", true},           // fund prices
      {"Belf_Overzichten", true},    // fund comparison
      {"AOSOverzicht", true},        // recurring overview
      {"UitvAutoEnToek", true},      // due transactions
      {"Budget_Overzichten", true},  // budget planner
      {"OSPlanner", true},           // balance forecast
      {"RelTotals", true},           // totals per counterparty
      {"CodeTotals", true},          // totals per code
      {"RelOverzicht", true},        // counterparties
      {"StartGroupeditor", true},    // group editor over the years
      {"AllOverzicht", true},        // accounting overviews
      {"All_OSList", true},          // the transactions list
      {"BudgetChange", false},       // one source's budget
      {"AOSEdit", false},            // recurring transactions editor
  };
  for (const TWindowKeysCase& c : cases) {
    SCOPED_TRACE(c.command);
    WindowKeysDrive(*form, c.command, [&](QDialog* w) {
      QWidget* table = WindowKeysTable(w);
      QApplication::setActiveWindow(w);
      table->setFocus();
      QApplication::processEvents();
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      ASSERT_EQ(QApplication::focusWidget()->window(), w);
      ASSERT_FALSE(WindowKeysCalendarShown());
      WindowKeysStroke(w, Qt::Key_F7);
      EXPECT_TRUE(WindowKeysCalendarShown()) << "F7 shows the calendar, once";
      WindowKeysStroke(w, Qt::Key_F7);
      EXPECT_FALSE(WindowKeysCalendarShown()) << "a second F7 hides it";
      if (!c.ribbon) return;
      auto* ribbon = w->findChild<TRibPageControl*>();
      ASSERT_NE(ribbon, nullptr);
      ASSERT_TRUE(ribbon->IsKeyBoardControlKey(Qt::Key_K));
      EXPECT_FALSE(ribbon->KeyboardMode());
      table->setFocus();
      QApplication::processEvents();
      WindowKeysStroke(w, Qt::Key_K);
      EXPECT_TRUE(ribbon->KeyboardMode()) << "K from the table";
    });
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
