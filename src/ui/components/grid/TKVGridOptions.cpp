// The grid control's options dialog and its search: opening "Tabel Opties" on the right page
// and taking its choices over, and the search the dialog and the list windows start.
#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <QTabWidget>

#include "ui/components/grid/TKVDGOptiesForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"

namespace kv {

void TKVGrid::ShowOptionsDialog(bool searchPage) {
  if (RowSelectGrid == 255) RowSelectGrid = (Options & goRowSelect) ? 1 : 0;
  TKVDGOptiesForm dialog(*this, searchPage, this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.ColorSorted = dialog.ColorSortedCB->isChecked();
  if (model_.ColorSortedAllowed) model_.ColorSortedRows();
  if (isVisible()) viewport()->update();
  LastOptionsPage = dialog.PageControl1->currentIndex();
}

int TKVGrid::SearchText(const std::string& text, bool fromLastHit, bool includeFixed, bool markCells, bool selectRows) {
  return Search.SearchText(model_, text, fromLastHit, includeFixed, markCells, selectRows);
}

}  // namespace kv
