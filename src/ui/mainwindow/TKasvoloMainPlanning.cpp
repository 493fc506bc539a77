// The main window's launchers of the recurring transactions editor, the window of due recurring
// and future transactions, the overview of recurring transactions, the balance forecast planner,
// the budget dialog and the budget planner, and what the source editor opens through the
// program. What these windows change reaches the worksheet through the book's change channel.
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/planning/KVFullAutoOS.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/planning/TAutoOsOverzichtForm.h"
#include "ui/planning/TAutoOverForm.h"
#include "ui/planning/TBudgetPlannerForm.h"
#include "ui/planning/TFullAutoOSForm.h"
#include "ui/planning/TOSPlannerForm.h"
#include "ui/planning/TWijzigBudgetForm.h"
#include "ui/transactions/TEditBronForm.h"

namespace kv {

namespace {

class TMainBronCalls final : public TEditBronCalls {
public:
  explicit TMainBronCalls(TKasvoloMainView& view) : view_(view) {}
  bool OffersBudget() const override { return true; }
  void ShowWijzigBudget(int bron, int year) override { view_.WijzigBudget(bron, year); }

private:
  TKasvoloMainView& view_;
};

// What the overview of recurring transactions opens: the editor, over the overview.
class TMainAutoOsOverzichtCalls final : public TAutoOsOverzichtCalls {
public:
  explicit TMainAutoOsOverzichtCalls(TKasvoloMainView& view) : view_(view) {}
  bool OffersEditor() const override { return true; }
  void EditAutoOS(int index, QWidget* owner) override { view_.ShowAutoOverschrijvingen(index, owner); }
  bool OffersDigiDoc() const override { return true; }
  void EditDigiDoc(int index, QWidget* owner) override { view_.EditDigiDoc(index, owner); }

private:
  TKasvoloMainView& view_;
};

// What the budget planner opens: the budget dialog over the planner, the transaction list of a
// line, and charts with the program's chart folders.
class TMainBudgetPlannerCalls final : public TBudgetPlannerCalls {
public:
  explicit TMainBudgetPlannerCalls(TKasvoloMainView& view) : view_(view) {
    if (auto* main = qobject_cast<TKasvoloMainForm*>(view.window())) {
      grafOptFolder_ = main->run.Folders.GrafOptFolder;
      grafiekenDir_ = main->run.Folders.GrafiekenDir;
    }
  }
  bool OffersBudget() const override { return true; }
  bool EditBudget(int bron, int year, QWidget* owner) override { return view_.WijzigBudget(bron, year, owner); }
  bool OffersOverLijst() const override { return true; }
  void ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to) override {
    view_.ShowOverLijstPeriod(isBron, index, from, to);
  }
  std::string GrafOptFolder() const override { return grafOptFolder_; }
  std::string GrafiekenDir() const override { return grafiekenDir_; }

private:
  TKasvoloMainView& view_;
  std::string grafOptFolder_;
  std::string grafiekenDir_;
};

}  // namespace

void TKasvoloMainView::ShowBudgetPlanner(int page) {
  HideFloatingWindows();
  TMainBudgetPlannerCalls calls(*this);
  TBudgetPlannerForm form(&window_, book_, session_, &calls, page);
  form.exec();
}

void TKasvoloMainView::ShowAutoOSOverzicht() {
  HideFloatingWindows();
  TEditOSContext road = EditOSContext();
  TMainAutoOsOverzichtCalls calls(*this);
  TAutoOsOverzichtForm form(&window_, book_, session_, session_.CurBoekjaar, &road, &calls);
  form.exec();
}

void TKasvoloMainView::ShowAutoOverschrijvingen(int index, QWidget* owner) {
  HideFloatingWindows();
  TAutoOverForm form(owner ? owner : &window_, book_, session_, kalender_, index);
  form.exec();
}

void TKasvoloMainView::CheckFullAutoOs(bool quiet) {
  TFullAutoOSList list = FillFullAutoOSList(book_, session_);
  // Quietly with nothing due no window is made, so none leaves a placement behind.
  if (quiet && list.Count() == 0) return;
  TEditOSContext road = EditOSContext();
  TFullAutoOSForm form(&window_, book_, session_, std::move(list), &road);
  form.exec();
}

void TKasvoloMainView::ShowWijzigBudget(int bron, int year) { WijzigBudget(bron, year); }

bool TKasvoloMainView::WijzigBudget(int bron, int year, QWidget* owner) {
  TWijzigBudgetFolders folders;
  // The chart folders of the program, from the main window that owns the worksheet.
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) {
    folders.GrafOptFolder = main->run.Folders.GrafOptFolder;
    folders.GrafiekenDir = main->run.Folders.GrafiekenDir;
  }
  TWijzigBudgetForm form(owner ? owner : &window_, book_, session_, bron, year, folders);
  return form.exec() == QDialog::Accepted;
}

void TKasvoloMainView::OpenSaldoVoorspeller(int item, bool isGroup, TDateTime date) {
  TOSPlannerFolders folders;
  if (auto* main = qobject_cast<TKasvoloMainForm*>(window())) {
    folders.GrafOptFolder = main->run.Folders.GrafOptFolder;
    folders.GrafiekenDir = main->run.Folders.GrafiekenDir;
  }
  // The window; the guard that runs after it may open it again with the date of a low balance.
  const TSaldoVoorspellerWindow planner = [this, folders](int shownItem, bool shownGroup, TDateTime horizon) {
    HideFloatingWindows();
    TEditOSContext road = EditOSContext();
    TOSPlannerForm form(&window_, book_, session_, &road, &kalender_, folders);
    form.Start(shownItem, shownGroup, horizon);
    form.exec();
  };
  kv::ShowSaldoVoorspeller(book_, session_, item, isGroup, date, planner);
}

void TKasvoloMainView::ShowSaldoVoorspeller(int nr, int kind, int) { OpenSaldoVoorspeller(nr, kind == 1, 0); }

void TKasvoloMainView::ShowSaldoVoorspeller(int item, bool isGroup, TDateTime date) {
  OpenSaldoVoorspeller(item, isGroup, date);
}

TEditBronCalls* TKasvoloMainView::BronEditorCalls() {
  if (!bronCalls_) bronCalls_ = std::make_unique<TMainBronCalls>(*this);
  return bronCalls_.get();
}

}  // namespace kv
