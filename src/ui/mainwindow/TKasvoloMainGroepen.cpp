// The main window's group editors: the editor of the current year's groups, opened through
// the refresh chain (which clears and places the buttons around it), and the membership
// editor over the years, after which the group lines and the worksheet are built again.
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/tools/TEditGroepForm.h"
#include "ui/tools/TGroupEditor.h"

namespace kv {

bool TKasvoloMainView::TRefreshCallUps::HasEditor(TRefreshEditor editor) const {
  return editor == TRefreshEditor::Groep || editor == TRefreshEditor::Bron || editor == TRefreshEditor::Belfonds;
}

void TKasvoloMainView::TRefreshCallUps::ShowGroepEditor(int groep, int option) {
  TEditGroepForm form(view_.book_, view_.session_, groep, option, &view_.window_);
  form.exec();
}

void TKasvoloMainView::ShowGroupEditor() {
  HideFloatingWindows();
  TGroupEditor form(book_, session_, &window_);
  form.exec();
}

}  // namespace kv
