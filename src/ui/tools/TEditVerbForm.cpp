/*
 * Shows the connections of one book year in a grid and lets the user add or delete them. The year
 * selector decides which year is listed, and FillVerbGrid rebuilds the grid from the book after a
 * change of year, the add window or a deletion. The user can sort the rows, so each text cell
 * carries the connection's index in the book, and deletion goes by that index, not by the row
 * number.
 */
#include "ui/tools/TEditVerbForm.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"
#include "engine/tools/KVVerbindingen.h"
#include "ui/tools/TMaakVerbForm.h"

namespace kv {

namespace detail {

// The item data role under which columns 1 to 4 keep the connection's index; the tick cell in
// column 0 has none.
constexpr int kIndexRole = Qt::UserRole + 1;

}  // namespace detail

TEditVerbForm::TEditVerbForm(QWidget* owner, Book& book, Session& session)
    : TKZStandaardForm(owner, 0), book_(book), session_(session) {
  setWindowTitle("Verbindingen bewerken");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolButton1 = new QToolButton(ToolBar1);
  ToolButton1->setObjectName("ToolButton1");
  ToolButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  ToolButton2 = new QToolButton(ToolBar1);
  ToolButton2->setObjectName("ToolButton2");
  ToolButton2->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  ToolBar1->addWidget(ToolButton1);
  ToolBar1->addWidget(ToolButton2);

  VGrid = new QTableWidget(0, 5, this);
  VGrid->setObjectName("VGrid");
  VGrid->setHorizontalHeaderLabels({"", "Van", "Bron/Groep", "Naar", "Bron/Groep"});
  VGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  VGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  VGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VGrid->verticalHeader()->hide();
  VGrid->horizontalHeader()->setStretchLastSection(true);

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
  YS->SetStartYear(book_.FirstBoekjaar);
  // Keeps the range from running backwards: a first year of 2020 with a last year of 0 gives 2020
  // to 2020.
  YS->SetEndYear(std::max(book_.FirstBoekjaar, book_.LastBoekjaar));
  // Must come before FillVerbGrid, which reads the year back from the selector.
  YS->SetYearsel(session_.CurBoekjaar);
  FillVerbGrid();
}

int TEditVerbForm::Year() const { return YS->Yearsel(); }

// Translates a grid row to the connection's index in the book, read from column 1; a row without
// an item there gives 0.
int TEditVerbForm::RowIndex(int row) const {
  const QTableWidgetItem* item = VGrid->item(row, 1);
  return item ? item->data(detail::kIndexRole).toInt() : 0;
}

void TEditVerbForm::FillVerbGrid() {
  const std::vector<TVerbindingRow> rows = VerbindingRows(book_, Year());
  // With sorting on, setItem in the sorted column could move the row at once, and the remaining
  // cells of row r would land in another connection's row.
  VGrid->setSortingEnabled(false);
  VGrid->clearContents();
  VGrid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TVerbindingRow& row = rows[static_cast<std::size_t>(r)];
    auto* mark = new QTableWidgetItem;
    mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    mark->setCheckState(Qt::Unchecked);
    VGrid->setItem(r, 0, mark);
    const std::string texts[] = {row.VanSoort, row.VanNaam, row.NaarSoort, row.NaarNaam};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(QStr(texts[c]));
      item->setData(detail::kIndexRole, row.Index);
      // Column 0 is the tick, so text c goes to column c + 1: VanSoort to 1, NaarNaam to 4.
      VGrid->setItem(r, c + 1, item);
    }
  }
  VGrid->setSortingEnabled(true);
  VGrid->sortByColumn(1, Qt::AscendingOrder);
  VGrid->resizeColumnsToContents();
  if (VGrid->rowCount() > 0) VGrid->setCurrentCell(0, 1);
}

void TEditVerbForm::YSClick() { FillVerbGrid(); }

void TEditVerbForm::ToolButton1Click() {
  TMaakVerbForm form(this, book_, session_, Year());
  // Both ends start as the current source.
  form.Van = form.Naar = CurrentBronIndex(book_, session_);
  form.exec();
  // Refilled whatever the window's result; ticks set before are lost by it.
  FillVerbGrid();
}

// Deletes the ticked connections or, when none is ticked, the current row. The indices are
// gathered before the question and passed on in one call, so no row is looked up after the book
// has changed.
void TEditVerbForm::ToolButton2Click() {
  if (VGrid->rowCount() == 0) return;
  std::vector<int> marked;
  for (int r = 0; r < VGrid->rowCount(); ++r)
    if (VGrid->item(r, 0)->checkState() == Qt::Checked) marked.push_back(RowIndex(r));
  if (marked.empty()) {
    const int current = VGrid->currentRow();
    if (current < 0) return;
    // Ticked so that the user sees which row the question is about. After a "no" the tick stays,
    // and the next click takes this row as marked, even if another row is current by then.
    VGrid->item(current, 0)->setCheckState(Qt::Checked);
    marked.push_back(RowIndex(current));
  }
  if (!AskConfirmation("De geselecteerde verbindingen worden verwijderd! Doorgaan?")) return;
  DeleteVerbindingen(book_, marked);
  FillVerbGrid();
}

}  // namespace kv
