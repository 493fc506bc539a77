// The main window's launchers of the accounting overviews window and of the year overview of one
// source or group, and what those windows may open through the program: the transaction list of
// a row's source or group over its period.
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "engine/mainwindow/KZAppState.h"
#include "engine/transactions/KZEditOS.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "engine/platform/ODialog.h"
#include "ui/overviews/TMaandsaldosform.h"
#include "ui/overviews/TCodeTotalsForm.h"
#include "ui/overviews/TOverzichtsform.h"
#include "ui/overviews/TImportRelatiesForm.h"
#include "ui/overviews/TRelForm.h"
#include "ui/overviews/TRelTotalsForm.h"
#include "ui/reports/TReportForm.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/tools/KZChoosersQt.h"

namespace kv {

namespace {

class TMainOverzichtCalls : public TBHOverzichtenCalls {
public:
  explicit TMainOverzichtCalls(TKasvoloMainView& view) : view_(view) {}
  bool OffersOverLijst() const override { return true; }
  void ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to) override {
    view_.ShowOverLijstPeriod(isBron, index, from, to);
  }
  bool OffersSelectieLijst() const override { return true; }
  void ShowSelectieLijst(int mode) override { view_.ShowOverLijst(mode, 0); }

private:
  TKasvoloMainView& view_;
};

}  // namespace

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

void TKasvoloMainForm::ShowBHOverzichten(int openTab) {
  MainView->HideFloatingWindows();
  TMainOverzichtCalls calls(*MainView);
  TBHOverzichtenContext context;
  context.GrafOptFolder = run.Folders.GrafOptFolder;
  context.GrafiekenDir = run.Folders.GrafiekenDir;
  context.PPIFactor = run.RunSettings.PPIFactor;
  context.Calls = &calls;
  TBHOverzichtenForm form(this, run.book, run.session, context, openTab);
  form.exec();
}

void TKasvoloMainForm::ShowJaarOverzicht(bool isBron, bool openVerdeling, bool boekjaar, int item) {
  MainView->HideFloatingWindows();
  TMainOverzichtCalls calls(*MainView);
  TJaarOverzichtContext context;
  context.GrafOptFolder = run.Folders.GrafOptFolder;
  context.GrafiekenDir = run.Folders.GrafiekenDir;
  context.DefaultBron = DefaultBronIndex(run.book, run.session, &Werkblad->State.ButtonIndexByBron);
  context.Calls = &calls;
  TOverzichtsform form(this, run.book, run.session, context, isBron, openVerdeling, boekjaar, item);
  form.exec();
}

void TKasvoloMainForm::ShowMaandsaldosForm(int page, bool sources, int bron, int groep) {
  MainView->HideFloatingWindows();
  TMainOverzichtCalls calls(*MainView);
  TMaandsaldosContext context;
  context.GrafOptFolder = run.Folders.GrafOptFolder;
  context.GrafiekenDir = run.Folders.GrafiekenDir;
  context.Calls = &calls;
  TMaandsaldosform form(this, run.book, run.session, context);
  TMaandsaldosState& s = form.State;
  s.ShowBronnen = sources;
  s.ItemCount = 0;
  form.OpenMonth = page == msgMaand;
  form.OpenYear = page == msgJaar;
  if (page != msgSaldos) {
    const std::string word = page == msgMaand ? "de maandsaldo's wilt zien." : "de jaarsaldo's wilt zien.";
    if (sources && bron > 0 && run.book.Bronnen.Valid(bron)) {
      s.SelBronnen = {0, bron};
      s.ItemCount = 1;
    } else if (groep > 0 && run.book.Groepen.Valid(groep)) {
      if (sources) {
        s.GroupMembers = true;
        s.GroepIndex = groep;
        // The members are collected over the period when the window shows; a group without
        // members opens nothing.
        s.ItemCount = run.book.Groepen[groep].AantalLeden > 0 ? 1 : 0;
      } else {
        s.SelGroepen = {0, groep};
        s.ItemCount = 1;
      }
    } else if (sources) {
      TSelectedArray& sel = s.SelBronnen;
      if (ChooseBronnen(run.book, run.session, sel, false, false, s.ItemCount, "Kies de bronnen waarvan U", word, this))
        sel.resize(static_cast<std::size_t>(std::max(0, s.ItemCount)) + 1);
      else
        s.ItemCount = 0;
    } else {
      TSelectedArray& sel = s.SelGroepen;
      if (ChooseGroepen(run.book, run.session, sel, false, "Kies de Groepen waarvan U", word, s.ItemCount, this))
        sel.resize(static_cast<std::size_t>(std::max(0, s.ItemCount)) + 1);
      else
        s.ItemCount = 0;
    }
    if (s.ItemCount <= 0) return;
  }
  form.exec();
}

void TKasvoloMainForm::ShowGroepBronSaldos(bool month) {
  TSelectedArray selection;
  int count = 0;
  if (!ChooseGroepen(run.book, run.session, selection, true, "Selecteer een groep", "", count, this)) return;
  if (count < 1 || selection.size() < 2 || !run.book.Groepen.Valid(selection[1])) {
    ShowWarning("Geen groep geselecteerd!");
    return;
  }
  ShowMaandsaldosForm(month ? msgMaand : msgJaar, true, 0, selection[1]);
}

void TKasvoloMainForm::ShowRelTotals() {
  TMainOverzichtCalls calls(*MainView);
  TAppStateScope state(run.session, asRelatieTotalen);
  TRelTotalsForm form(this, run.book, run.session, {run.Folders.GrafOptFolder, run.Folders.GrafiekenDir, &calls});
  form.exec();
}

void TKasvoloMainForm::ShowCodeTotals() {
  TMainOverzichtCalls calls(*MainView);
  TAppStateScope state(run.session, asCodeTotalen);
  TCodeTotalsForm form(this, run.book, run.session, {run.Folders.GrafOptFolder, run.Folders.GrafiekenDir, &calls});
  form.exec();
}

void TKasvoloMainView::ShowMaandsaldos(int bron, int groep) {
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) main->ShowMaandsaldosForm(msgMaand, true, bron, groep);
}

void TKasvoloMainView::ShowGroepMaandsaldos(int groep) {
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) main->ShowMaandsaldosForm(msgMaand, false, 0, groep);
}

void TKasvoloMainView::ShowBronSaldos(int bron, int groep) {
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) main->ShowMaandsaldosForm(msgJaar, true, bron, groep);
}

void TKasvoloMainView::ShowGroepSaldos(int groep) {
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) main->ShowMaandsaldosForm(msgJaar, false, 0, groep);
}

void TKasvoloMainView::ShowBronGroepOverzicht(bool isBron, bool verdeling, bool boekjaarView, int nr) {
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) main->ShowJaarOverzicht(isBron, verdeling, boekjaarView, nr);
}

void TKasvoloMainForm::ShowRelOverzicht() {
  ShowRelForm(this, run.book, run.session, kalender_);
}

void TKasvoloMainForm::ShowImportRelaties() {
  TImportRelatiesForm dialog(this, run.book, run.session, kalender_);
  dialog.exec();
}

}  // namespace kv
