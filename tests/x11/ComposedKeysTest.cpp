// Keys a user's keyboard composes. On a US-International layout, common in the Netherlands, the
// accent key is a dead key: the accent and the letter after it make one accented letter ("´" "e"
// is "é"), the accent and a space the plain apostrophe. The desktop composes them through its
// input method; a report cell takes them from its very first key on, as the edit bar does.
#include <QProcess>
#include <QTest>

#include "../ui/reports/ReportFormTestUtil.h"
#include "X11Desktop.h"

namespace kv {
namespace {

using test::MainCommands;

// The X server's keyboard becomes US-International (its accent keys dead keys), as the user set
// the desktop; the program follows the change of layout as it comes.
bool UsInternationalKeyboard() {
  QProcess p;
  p.start("setxkbmap", {"-layout", "us", "-variant", "intl"});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return false;
  test::TakeEvents(500);
  return true;
}

// The keys pressed and let go one after another on the X server's keyboard, by their names
// ("dead_acute", "e", "space", "shift+h").
void PressKeys(const QStringList& keys) {
  for (const QString& key : keys) {
    ASSERT_TRUE(test::Xdo({"key", "--clearmodifiers", key})) << key.toStdString();
    test::TakeEvents(60);
  }
  test::TakeEvents();
}

struct TComposedCase {
  const char* cell;
  QStringList keys;  // as the user presses them, Enter last
  const char* kept;  // what the cell holds after Enter
};

// "´ e ´ e n" is "één"; "´ space s - H..." is "'s-Hertogenbosch"; "¨ i" and "` a" start a cell
// with their letter.
const TComposedCase kComposedCases[] = {
    {"A1", {"dead_acute", "e", "dead_acute", "e", "n", "Return"}, "\u00E9\u00E9n"},
    {"A2",
     {"dead_acute", "space", "s", "minus", "shift+h", "e", "r", "t", "o", "g", "e", "n", "b", "o", "s", "c", "h",
      "Return"},
     "'s-Hertogenbosch"},
    {"A3", {"dead_diaeresis", "i", "d", "e", "e", "Return"}, "\u00EFdee"},
    {"A4", {"dead_grave", "a", "Return"}, "\u00E0"},
};

TEST_F(MainCommands, AReportCellTakesComposedKeysFromItsFirstKeyOn) {
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  ASSERT_TRUE(UsInternationalKeyboard());
  TReportForm* w = OpenReportWindow(*form);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(test::OnScreen(w));
  for (const TComposedCase& c : kComposedCases) {
    int col = 1, row = 1;
    ASSERT_TRUE(ParseCellAddress(c.cell, row, col));
    test::ClickCell(*w->RGrid, col, row);
    ASSERT_TRUE(test::RunUntil([w] { return w->RGrid->hasFocus(); })) << c.cell;
    PressKeys(c.keys);
    EXPECT_EQ(ReportText(*w, c.cell), c.kept) << c.cell;
  }
  test::SaveShot(w, "x11_report_composed_keys");
  CloseReportUnsaved(w, host);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
