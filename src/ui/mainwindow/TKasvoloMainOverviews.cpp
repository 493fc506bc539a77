// The main window's launcher of the accounting overviews window, and what that window may open
// through the program: the transaction list of a row's source or group over its period.
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/overviews/TBHOverzichtenForm.h"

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

}  // namespace kv
