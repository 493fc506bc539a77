// The main window's group editor of the current year's groups, opened through the refresh chain
// (which clears and places the buttons around it).
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/tools/TEditGroepForm.h"

namespace kv {

bool TKasvoloMainView::TRefreshCallUps::HasEditor(TRefreshEditor editor) const {
  return editor == TRefreshEditor::Groep || editor == TRefreshEditor::Bron || editor == TRefreshEditor::Belfonds;
}

void TKasvoloMainView::TRefreshCallUps::ShowGroepEditor(int groep, int option) {
  TEditGroepForm form(view_.book_, view_.session_, groep, option, &view_.window_);
  form.exec();
}

}  // namespace kv
