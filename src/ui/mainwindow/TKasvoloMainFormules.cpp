// The main window's launchers of the formula editor and the formula list: from the ribbon's
// "Formules" commands, a formula button's popup menu and a click on a formula button in the edit,
// delete or details mode. After them the worksheet is built again and a new formula button is
// handed to the user for placing.
#include "engine/mainwindow/KZAppState.h"
#include "engine/mainwindow/KZRefresh.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/tools/TEditFormulesForm.h"
#include "ui/tools/TFormulaList.h"

namespace kv {

void TKasvoloMainView::ShowFormuleEditor(int formule, bool deleteIt, bool isNew, bool, int year) {
  HideFloatingWindows();
  session_.SelVanBron = 0;
  session_.SelGroep = 0;
  session_.SelBelfonds = 0;
  session_.SelFormule = 0;
  ShowFormuleEditorWindow(&window_, book_, session_, kalender_, formule, deleteIt, isNew,
                          year > 0 ? year : session_.CurBoekjaar);
}

void TKasvoloMainView::ShowFormulaList(int formule) {
  HideFloatingWindows();
  session_.AppState = asNieuweOS;
  UpdateStatusBar();
  TFormulaListContext context;
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) {
    context.GrafOptFolder = main->run.Folders.GrafOptFolder;
    context.GrafiekenDir = main->run.Folders.GrafiekenDir;
  }
  context.Kalender = &kalender_;
  {
    TFormulaList form(&window_, book_, session_, context, formule);
    form.exec();
  }
}

}  // namespace kv
