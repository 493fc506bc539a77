// The main window's report window, made once beside it, and what a click or a button's menu on
// the worksheet asks of the other areas, handed to their launchers: the transaction list, the
// year overview and the balances of sources or groups, the budget dialog, the forecast planner,
// the formula editor and the formula list.
#include "engine/overviews/KVMaandsaldos.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/overviews/TOverviewLaunchers.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/reports/TReportForm.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/tools/TToolLaunchers.h"
#include "ui/transactions/TTransactionLaunchers.h"

namespace kv {

void TKasvoloMainForm::ShowReportWindow() {
  if (!WindowSet.ReportForm) {
    MainView->HideFloatingWindows();
    TReportFormContext context{
        kalender_,
        run.Folders.RapportenDir,
        run.Folders.BackupDir,
        run.Folders.GrafOptFolder,
        &run.FileState,
        [this](const std::string& label, const std::string& fileName, int maxLength, std::string& password) {
          return AskPassword(label, fileName, maxLength, password);
        },
        [this](bool& aes, std::string& password) { return AskNewPassword(aes, password); }};
    auto* form = new TReportForm(this, run.book, run.session, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    WindowSet.ReportForm = form;
    WindowSet.ReportFormCreated = true;
  }
  QWidget* form = WindowSet.ReportForm;
  if (form->isMinimized()) {
    form->showNormal();
  } else if (!form->isVisible()) {
    form->show();
  }
  form->raise();
  form->activateWindow();
}

void TKasvoloMainView::ShowOverLijst(int mode, int nr) { areas_.Lists.ShowOverLijst(mode, nr); }

void TKasvoloMainView::ShowBronGroepOverzicht(bool isBron, bool verdeling, bool boekjaarView, int nr) {
  areas_.Overviews.ShowJaarOverzicht(isBron, verdeling, boekjaarView, nr);
}

void TKasvoloMainView::ShowMaandsaldos(int bron, int groep) {
  areas_.Overviews.ShowMaandsaldosForm(msgMaand, true, bron, groep);
}

void TKasvoloMainView::ShowGroepMaandsaldos(int groep) { areas_.Overviews.ShowMaandsaldosForm(msgMaand, false, 0, groep); }

void TKasvoloMainView::ShowBronSaldos(int bron, int groep) {
  areas_.Overviews.ShowMaandsaldosForm(msgJaar, true, bron, groep);
}

void TKasvoloMainView::ShowGroepSaldos(int groep) { areas_.Overviews.ShowMaandsaldosForm(msgJaar, false, 0, groep); }

void TKasvoloMainView::ShowWijzigBudget(int bron, int year) { areas_.Planning.WijzigBudget(bron, year); }

void TKasvoloMainView::ShowSaldoVoorspeller(int nr, int kind, int) {
  areas_.Planning.OpenSaldoVoorspeller(nr, kind == 1, 0);
}

void TKasvoloMainView::ShowSaldoVoorspeller(int item, bool isGroup, TDateTime date) {
  areas_.Planning.OpenSaldoVoorspeller(item, isGroup, date);
}

void TKasvoloMainView::ShowFormuleEditor(int formule, bool deleteIt, bool isNew, bool, int year) {
  areas_.Tools.ShowFormuleEditor(formule, deleteIt, isNew, year);
}

void TKasvoloMainView::ShowFormulaList(int formule) { areas_.Tools.ShowFormulaList(formule); }

}  // namespace kv
