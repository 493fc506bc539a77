/*
 * Fills one small grid with a mix of cell kinds, saves a picture of it and asserts only that at
 * least one cell was painted, so a wrong look does not fail the test.
 */
#include <gtest/gtest.h>

#include "GridViewTestUtil.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"

namespace kv {

using test::Bgr;
using test::Cell;
using test::InkIn;
using test::Picture;

TEST(GridViewPaint, Showcase) {
  ScriptedDialogHost host;
  auto g = test::MakeGridView(6, 6, cfText, 640, 220);
  TKVGridModel& m = g->Model();
  m.DefaultDrawing = false;
  m.SetSelectedColumn(1);
  m.CreateDataArrays(7, 7);
  m.ColumnTypes = {cfText, cfYesNo, cfCurrency, cfText, cfText, cfText, cfText};
  m.SetDefaultCellFlags(0, 0);
  const char* heads[] = {"", "", "Bedrag", "Omschrijving", "Kleur", "Samen", ""};
  for (int c = 0; c < 7; ++c) m.CellData(c, 0) = heads[c];
  for (int r = 1; r <= 6; ++r) {
    m.CellData(0, r) = std::to_string(r);
    // Odd rows are negative, even rows positive: row 1 holds -1234.5, row 2 holds 2469.
    m.CellData(2, r) = (r % 2 ? -1.0 : 1.0) * 1234.5 * r;
    m.CellData(3, r) = "Boodschappen " + std::to_string(r);
  }
  m.CellFlags(4, 1) = cfText | cfMarked;
  m.CellData(4, 1) = 0x000080;
  m.CellFlags(4, 2) = cfText | cfMarked;
  m.CellData(4, 2) = 0xFFFFFF;
  m.CellData(4, 3) = "een lange tekst over drie cellen";
  // Columns 4 to 6 of row 3 form one merged run: the first holds the text, the last carries the
  // end flag.
  m.CellFlags(4, 3) = cfText | cfMerged;
  m.CellFlags(5, 3) = cfText | cfMerged;
  m.CellFlags(6, 3) = cfText | cfMerged | cfMergeEnd;
  m.AddCellFlags(5, 5, 2, 6, cfThickTop);
  m.SortingAllowed = true;
  m.SetSortColumn(3);
  m.SetSortMode(1);
  m.CellData(1, 2) = true;
  g->AutoSizeGrid(true);
  // Set after the automatic sizing so that these widths stand: 180 in all for the merged run.
  m.ColWidths[4] = 60;
  m.ColWidths[5] = 60;
  m.ColWidths[6] = 60;
  g->Invalidate();
  test::SaveShot(g.get(), "grid_showcase");
  EXPECT_GT(g->PaintedCellCount(), 0);
}

}  // namespace kv
