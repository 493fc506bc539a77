// The in-place editor: it opens over the current cell, hands the typed text to the cell only
// after it has closed, and leaves the cell alone when cancelled or when the text does not fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "GridViewTestUtil.h"
#include "KeyUtil.h"
#include "ScriptedDialogHost.h"

namespace kv {
namespace {

std::unique_ptr<TKVGrid> EditGrid() {
  auto g = test::MakeGridView(3, 2, cfCurrency);
  g->Options |= goEditing;
  g->Model().CellData(1, 1) = 10.0;
  g->Model().SetCurrentCell(1, 1);
  g->setFocus();
  return g;
}

double Value(TKVGrid& g, int col, int row) {
  const TCellValue& v = g.Model().CellData(col, g.Model().GetDataRow(row));
  EXPECT_TRUE(v.IsFloat());
  return v.IsFloat() ? v.AsFloat() : 0;
}

TEST(GridEditor, TypingStartsANewTextAndEnterStoresIt) {
  ScriptedDialogHost host;
  auto g = EditGrid();
  QTest::keyClicks(g.get(), "12");
  ASSERT_TRUE(g->EditorMode());
  EXPECT_EQ(g->InplaceEditor()->text(), "12");
  const TRect r = test::Cell(*g, 1, 1);
  EXPECT_EQ(g->InplaceEditor()->geometry(), QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
  QTest::keyClick(g->InplaceEditor(), Qt::Key_Comma);
  QTest::keyClick(g->InplaceEditor(), Qt::Key_5);
  QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_DOUBLE_EQ(Value(*g, 1, 1), 12.5);
  EXPECT_EQ(host.Count(), 0u);
}

TEST(GridEditor, EscapeDropsTheTextAndF2ShowsTheCellsOwnText) {
  ScriptedDialogHost host;
  auto g = EditGrid();
  QTest::keyClick(g.get(), Qt::Key_F2);
  ASSERT_TRUE(g->EditorMode());
  EXPECT_EQ(g->InplaceEditor()->text(), "10");
  g->InplaceEditor()->setText("99");
  QTest::keyClick(g->InplaceEditor(), Qt::Key_Escape);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_DOUBLE_EQ(Value(*g, 1, 1), 10.0);
}

TEST(GridEditor, TextThatIsNoNumberIsReportedAndTheOldValueStays) {
  ScriptedDialogHost host;
  auto g = EditGrid();
  QTest::keyClicks(g.get(), "abc");
  QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(Value(*g, 1, 1), 10.0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "De ingevoerde gegevens voldoen niet aan het verwachtte formaat! Foutmelding:abc is geen getal!");
}

TEST(GridEditor, OnlyWithTheOptionAndNeverInFixedCells) {
  ScriptedDialogHost host;
  auto g = EditGrid();
  g->Options &= ~goEditing;
  QTest::keyClicks(g.get(), "5");
  EXPECT_FALSE(g->EditorMode());
  g->Options |= goEditing;
  g->Model().SetCurrentCell(0, 1);
  g->ShowEditor();
  EXPECT_FALSE(g->EditorMode());
}

TEST(GridEditor, ADownKeyStoresTheTextAndMovesOn) {
  ScriptedDialogHost host;
  auto g = EditGrid();
  QTest::keyClicks(g.get(), "7");
  QTest::keyClick(g->InplaceEditor(), Qt::Key_Down);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_DOUBLE_EQ(Value(*g, 1, 1), 7.0);
  EXPECT_EQ(g->Model().Row, 2);
}

// What the desktop's input method asks before it composes keys for the widget with the focus:
// whether that widget takes composed text.
bool TakesComposedText(QWidget* w) {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(w, &query);
  return query.value(Qt::ImEnabled).toBool();
}

// Composed text as the input method hands it to the widget with the focus.
void Commit(QWidget* w, const QString& text) {
  QInputMethodEvent composed;
  composed.setCommitString(text);
  QApplication::sendEvent(w, &composed);
}

// A dead accent and its letter (a US-International keyboard) reach the grid composed by the input
// method: the grid takes composed text where its cells are typed into, and composed letters start
// a cell's text as a typed key does, the very first one included; the rest goes to its editor.
TEST(GridEditor, ComposedLettersStartACellAsTypedKeysDo) {
  ScriptedDialogHost host;
  auto g = test::MakeGridView(3, 2, cfText);
  g->Options |= goEditing;
  g->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(g.get()));
  g->Model().SetCurrentCell(1, 1);
  g->setFocus();
  EXPECT_TRUE(TakesComposedText(g.get()));
  // A key the input method composed (an accent and its letter, an accent and a space) or plain
  // keys typed.
  struct TStep {
    bool composed;
    QString text;
  };
  const struct {
    int row;
    std::vector<TStep> steps;
    const char* kept;
  } cases[] = {
      {1, {{true, QString::fromUtf8("\u00E9")}, {true, QString::fromUtf8("\u00E9")}, {false, "n"}}, "\u00E9\u00E9n"},
      {2, {{true, "'"}, {false, "s-Hertogenbosch"}}, "'s-Hertogenbosch"},
      {3, {{true, QString::fromUtf8("\u00EF")}, {false, "dee"}}, "\u00EFdee"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    g->Model().SetCurrentCell(1, c.row);
    ASSERT_EQ(QApplication::focusWidget(), g.get());
    for (const TStep& step : c.steps) {
      if (step.composed)
        Commit(QApplication::focusWidget(), step.text);
      else
        ASSERT_TRUE(test::TypeAsUser(step.text));
      ASSERT_TRUE(g->EditorMode());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(g->EditorMode());
    const TCellValue& v = g->Model().CellData(1, g->Model().GetDataRow(c.row));
    EXPECT_EQ(v.IsString() ? v.AsString() : std::string("(no text)"), c.kept);
  }
  EXPECT_EQ(host.Count(), 0u);
}

// A grid whose cells are not typed into asks for no composed text, and composed text starts nothing.
TEST(GridEditor, AGridThatTakesNoTypingAsksNoComposedText) {
  ScriptedDialogHost host;
  auto g = test::MakeGridView(3, 2, cfText);
  g->Model().SetCurrentCell(1, 1);
  g->setFocus();
  EXPECT_FALSE(TakesComposedText(g.get()));
  Commit(g.get(), QString::fromUtf8("\u00E9"));
  EXPECT_FALSE(g->EditorMode());
}

}  // namespace
}  // namespace kv
