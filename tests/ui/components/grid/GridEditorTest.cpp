// The in-place editor: it opens over the current cell, hands the typed text to the cell only
// after it has closed, and leaves the cell alone when cancelled or when the text does not fit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "GridViewTestUtil.h"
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

}  // namespace
}  // namespace kv
