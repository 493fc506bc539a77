// The main window's launchers of the accounting overviews window and of the year overview of one
// source or group, and what those windows may open through the program: the transaction list of
// a row's source or group over its period.
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "engine/transactions/KZEditOS.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/overviews/TOverzichtsform.h"

namespace kv {

namespace {

class TMainOverzichtCalls : public TBHOverzichtenCalls {
public:
  explicit TMainOverzichtCalls(TKasvoloMainView& view) : view_(view) {}
  bool OffersOverLijst() const override { return true; }
  void ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to) override {
    view_.ShowOverLijstPeriod(isBron, index, from, to);
  }

private:
  TKasvoloMainView& view_;
};

}  // namespace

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

void TKasvoloMainView::ShowBronGroepOverzicht(bool isBron, bool verdeling, bool boekjaarView, int nr) {
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) main->ShowJaarOverzicht(isBron, verdeling, boekjaarView, nr);
}

}  // namespace kv
