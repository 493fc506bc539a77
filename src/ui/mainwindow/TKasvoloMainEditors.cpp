// The editors of the refresh chain on the main view: the source, group and fund editors, which
// the worksheet's refreshes open so that they clear and place the buttons around them.
#include "ui/investments/TEditBelfForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/tools/TEditGroepForm.h"
#include "ui/transactions/TEditBronForm.h"

namespace kv {

bool TKasvoloMainView::TRefreshCallUps::HasEditor(TRefreshEditor editor) const {
  return editor == TRefreshEditor::Groep || editor == TRefreshEditor::Bron || editor == TRefreshEditor::Belfonds;
}

void TKasvoloMainView::TRefreshCallUps::ShowBronEditor(int bron) {
  ShowEditBronForm(view_.book_, view_.session_, *view_.Werkblad, bron, &view_.window_, view_.bronCalls_);
}

void TKasvoloMainView::TRefreshCallUps::ShowGroepEditor(int groep, int option) {
  TEditGroepForm form(view_.book_, view_.session_, groep, option, &view_.window_);
  form.exec();
}

void TKasvoloMainView::TRefreshCallUps::ShowBelfondsEditor(int fonds, int option) {
  TEditBelfForm form(view_.book_, view_.session_, fonds, option != 0, &view_.window_);
  form.exec();
}

}  // namespace kv
