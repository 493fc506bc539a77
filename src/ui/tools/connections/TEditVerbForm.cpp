/*
 * Lists the connections of the selected book year in a sortable grid and lets the user add and
 * delete them. FillVerbGrid rebuilds the grid and rowIndex_ together from the book; it runs when
 * the window is shown, when the year changes and after an add or a delete. A row has two numbers:
 * its shown position, which sorting changes, and its stored row, which the marks and rowIndex_ go
 * by. Code that goes from the screen to a connection must translate the first into the second with
 * GetDataRow.
 */
#include "ui/tools/connections/TEditVerbForm.h"

#include "ui/components/controls/NamedWidgets.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/ODialog.h"
#include "engine/tools/connections/KVVerbindingen.h"
#include "ui/tools/connections/TMaakVerbForm.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"

namespace kv {

TEditVerbForm::TEditVerbForm(QWidget* owner, Book& book, Session& session)
    : TKZStandaardForm(owner, 0), book_(book), session_(session) {
  setProperty("HelpContext", 3430);
  setWindowTitle("Verbindingen bewerken");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  ToolBar1 = Named<QToolBar>(this, "ToolBar1");
  ToolButton1 = Named<QToolButton>(ToolBar1, "ToolButton1");
  ToolButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  ToolButton2 = Named<QToolButton>(ToolBar1, "ToolButton2");
  ToolButton2->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  ToolBar1->addWidget(ToolButton1);
  ToolBar1->addWidget(ToolButton2);

  // Column 0 holds the row marks; a click on a header sorts, and the table starts sorted on
  // the first column.
  VGrid = new TKVGrid(session.Regional.UserFormatSettings, {}, this);
  VGrid->setObjectName("VGrid");
  VGrid->Options |= goRowSelect;
  TKVGridModel& m = VGrid->Model();
  m.SortingAllowed = true;
  m.SetSortColumn(1);
  m.SetSortMode(1);

  YS = new TYearSelector(session.Clock(), StdFormBottomPanel);
  YS->setObjectName("YS");
  YS->setFixedSize(100, YS->height());
  BottomLayout()->addWidget(YS);
  BottomLayout()->addStretch();

  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(ToolBar1);
  layout->addWidget(VGrid, 1);
  resize(560, 360);

  connect(ToolButton1, &QToolButton::clicked, this, &TEditVerbForm::ToolButton1Click);
  connect(ToolButton2, &QToolButton::clicked, this, &TEditVerbForm::ToolButton2Click);
  YS->OnClick = [this] { YSClick(); };
}

void TEditVerbForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  if (book_.Opties.ShowHints) {
    ToolButton1->setToolTip("Nieuwe verbinding");
    ToolButton2->setToolTip("Verwijder geselecteerde verbinding(en)");
  }
  if (book_.Opties.ButBarLargeIcons) {
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setFixedHeight(40);
  }
  ApplyGridSettings(*VGrid, book_.Opties, session_.ValutaMode);
  YS->SetStartYear(book_.FirstBoekjaar);
  // The end year never falls before the start year: with a first year of 2020 and a last year of
  // 0, both ends become 2020.
  YS->SetEndYear(std::max(book_.FirstBoekjaar, book_.LastBoekjaar));
  YS->SetYearsel(session_.CurBoekjaar);
  // The year must be selected before this call, because FillVerbGrid asks Year() which connections
  // to list.
  FillVerbGrid();
}

int TEditVerbForm::Year() const { return YS->Yearsel(); }

int TEditVerbForm::RowIndex(int row) const {
  const TKVGridModel& m = VGrid->Model();
  // Row 0 is the header and GetRows() counts it: with three connections the valid rows are 1 to 3.
  if (row < 1 || row >= m.GetRows()) return 0;
  const int stored = m.GetDataRow(row);
  // An empty list still has its blank row 1, while rowIndex_ then holds only entry 0. The size
  // test turns that case into 0 instead of reading past the end.
  return stored < static_cast<int>(rowIndex_.size()) ? rowIndex_[static_cast<std::size_t>(stored)] : 0;
}

void TEditVerbForm::FillVerbGrid() {
  const std::vector<TVerbindingRow> rows = VerbindingRows(book_, Year());
  const int n = static_cast<int>(rows.size());
  TKVGridModel& m = VGrid->Model();
  // A grid keeps one data row below its header: an empty list leaves it blank and hidden.
  m.SetGridSize(n + 1, 5, 1, 0);
  m.ColumnTypes = {cfYesNo, cfText, cfText, cfText, cfText};
  m.SetDefaultCellFlags(0, 0);
  m.SetSelectedColumn(0);
  const char* headers[] = {"Van", "Bron/Groep", "Naar", "Bron/Groep"};
  for (int c = 1; c <= 4; ++c) m.CellData(c, 0) = headers[c - 1];
  // Restarting with one entry for the header keeps stored row r at rowIndex_[r] and drops the
  // numbers of the previous year or list.
  rowIndex_.assign(1, 0);
  for (int r = 1; r <= n; ++r) {
    const TVerbindingRow& row = rows[static_cast<std::size_t>(r - 1)];
    const std::string texts[] = {row.VanSoort, row.VanNaam, row.NaarSoort, row.NaarNaam};
    for (int c = 1; c <= 4; ++c) m.CellData(c, r) = texts[c - 1];
    rowIndex_.push_back(row.Index);
  }
  // This comes before the empty case below, so that the height of -1 that hides the blank row is
  // not reset again.
  VGrid->ResetRowHeights();  // the heights of the fonts
  if (n == 0) {
    m.SetCellFlags(1, 1, 0, 4, cfEmpty);
    m.SetRowHeight(1, -1);
  }
  // From here on the shown order can differ from the order in which the rows were stored;
  // rowIndex_ stays in stored order and is not sorted along.
  m.Sort(false);
  m.SetCurrentCell(1, 1);
  // The columns fit their texts within the grid's width as the window lays it out now.
  if (layout()) layout()->activate();
  VGrid->AutoSizeColumns(0, 4, 0);
  VGrid->Invalidate();
}

void TEditVerbForm::YSClick() { FillVerbGrid(); }

void TEditVerbForm::ToolButton1Click() {
  const int bron = CurrentBronIndex(book_, session_);
  TMaakVerbForm form(this, book_, session_, Year(), {.Van = bron, .Naar = bron});
  form.exec();
  // The table is refilled whatever the dialog returned: its second button makes a connection and
  // leaves the dialog open, so a cancel can follow connections that were already made.
  FillVerbGrid();
}

void TEditVerbForm::ToolButton2Click() {
  // With no connections the grid's blank row could still be the current one, and the code below
  // would ask to delete a connection that does not exist.
  if (RowCount() == 0) return;
  TKVGridModel& m = VGrid->Model();
  std::vector<int> marked;
  // Marks are asked for by stored row, so rowIndex_ is read directly here, without the translation
  // that RowIndex does for a shown row.
  for (int stored = 1; stored <= RowCount(); ++stored)
    if (m.IsRowMarked(stored)) marked.push_back(rowIndex_[static_cast<std::size_t>(stored)]);
  if (marked.empty()) {
    // Without marks the selected row is marked and deleted.
    const int current = m.Row;
    if (current < 1) return;
    // MarkRow takes a stored row and RowIndex a shown one. If sorting puts stored row 3 at the
    // top, current is 1: row 3 is marked, and RowIndex(1) returns rowIndex_[3].
    m.MarkRow(m.GetDataRow(current));
    marked.push_back(RowIndex(current));
  }
  if (!AskConfirmation("De geselecteerde verbindingen worden verwijderd! Doorgaan?")) return;
  DeleteVerbindingen(book_, marked);
  FillVerbGrid();
}

}  // namespace kv
