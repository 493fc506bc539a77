// A window's title as the window manager shows it: whole, not cut in the middle for want of room
// in the title bar. The day dialog of the holiday editor ("Kalenderdag bewerken"), opened as the
// user opens it: the calendar's menu, "Feestdagen", the tab of the user's own days, "Toevoegen".
#include <QAction>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "X11Frames.h"
#include "engine/tools/holidays/KVFeestdagenEdit.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/tools/holidays/TEditFeestdagenForm.h"
#include "ui/tools/holidays/TFDEditForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {
namespace {

using test::MainCommands;

// The horizontal extent of the title's letters in the title bar of the window on the screen at
// `on`: the white pixels between the window's picture at the bar's left end and its three buttons
// at the right end (each about as wide as the bar is high). A title cut short fills that room
// with fewer letters than the whole title takes.
int TitleLettersWidth(const test::TOnScreen& on) {
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const int bar = on.Client.top() - on.Frame.top();
  const int from = std::max(0, on.Frame.left() + bar + 6);
  const int to = std::min(screen.width() - 1, on.Frame.right() - 3 * bar - 6);
  int first = -1, last = -1;
  for (int x = from; x <= to; ++x)
    for (int y = on.Frame.top() + 2; y < on.Client.top() - 2; ++y) {
      const QColor c = screen.pixelColor(x, y);
      // The letters are white; the bar's blue is not, however light.
      if (c.red() > 200 && c.green() > 200 && c.blue() > 200 && std::abs(c.red() - c.blue()) < 40) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return first < 0 ? 0 : last - first + 1;
}

// The width of `title` in the window manager's font: the session's openbox draws titles in its
// default "sans" at 8 points, bold.
int TitleTextWidth(const QString& title) {
  QFont font("Sans");
  font.setPointSizeF(8);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title);
}

TEST_F(MainCommands, TheDayDialogShowsItsTitleWhole) {
  auto form = Start({book});
  // As the program's main block does once the main window stands: the calendar and the other
  // long-lived windows.
  form->MakeProgramWindows();
  form->showMaximized();
  ASSERT_TRUE(test::OnScreen(form.get()));
  Run(*form, "ToolsKalender");
  TCalForm* calendar = Windows()->Calendar;
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(test::OnScreen(calendar));
  QAction* entry = nullptr;
  for (QAction* a : calendar->PopupMenu1->actions())
    if (a->text() == "Feestdagen") entry = a;
  ASSERT_NE(entry, nullptr);

  int letters = -1, whole = 0;
  QSize dialogSize;
  test::WhenModalShows([&](QWidget* w) {
    auto* editor = qobject_cast<TEditFeestdagenForm*>(w);
    ASSERT_NE(editor, nullptr);
    struct TCloser {
      QWidget* w;
      ~TCloser() { w->close(); }
    } closer{editor};
    // The tab of the user's own days, clicked, and its "Toevoegen".
    QTabBar* tabs = editor->TabControl1;
    test::TakeEvents(200);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(ftEigen).center());
    ASSERT_EQ(tabs->currentIndex(), ftEigen);
    ASSERT_TRUE(editor->ToolButton1->isEnabled());
    test::WhenModalShows([&](QWidget* d) {
      auto* day = qobject_cast<TFDEditForm*>(d);
      ASSERT_NE(day, nullptr);
      ASSERT_TRUE(test::OnScreen(day));
      const test::TOnScreen on = test::SettledOnScreen(day);
      ASSERT_TRUE(on.Frame.isValid());
      test::TakeEvents(300);
      test::SaveScreenShot("x11_day_dialog_title");
      dialogSize = on.Client.size();
      letters = TitleLettersWidth(on);
      whole = TitleTextWidth(day->windowTitle());
      day->CancelBut->click();
    });
    QTest::mouseClick(editor->ToolButton1, Qt::LeftButton);
  });
  entry->trigger();
  ASSERT_TRUE(test::RunUntil([&] { return letters >= 0 && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  // Cut in the middle, the title's letters take less room than the whole title needs.
  EXPECT_GE(letters, whole * 9 / 10) << "title letters " << letters << " px of " << whole << " in a dialog "
                                     << dialogSize.width() << " wide";
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
