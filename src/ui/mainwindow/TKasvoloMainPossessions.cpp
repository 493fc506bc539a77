// The main window's launchers of each area, made once with what they need of the run and of the
// main window (the booking road over its entry window, the worksheet's buttons, its status bar),
// and what the list of possessions and the documents overview open on floors above their own:
// the possession editor, the recurring transactions editor and the entry window on a listed
// transaction.
#include "engine/transactions/KZEditOS.h"
#include "ui/investments/TInvestmentLaunchers.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/overviews/TBezDocCalls.h"
#include "ui/overviews/TOverviewLaunchers.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/tools/TToolLaunchers.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TTransactionLaunchers.h"

namespace kv {

namespace {

class TMainBezDocCalls final : public TBezDocCalls {
public:
  TMainBezDocCalls(TKasvoloMainForm& form) : form_(form) {}
  bool OffersBezitting() const override { return true; }
  void EditBezitting(int index, QWidget* owner) override { form_.Investments->EditBezitting(index, {}, owner); }
  bool OffersAutoOS() const override { return true; }
  void EditAutoOS(int index, QWidget* owner) override { form_.Planning->ShowAutoOverschrijvingen(index, owner); }
  bool OffersOS() const override { return true; }
  void EditOS(int osNummer) override {
    for (WOSPointer w = form_.run.book.FirstWOS(); w; w = w->Next())
      if (w->OSNummer == osNummer) {
        TEditOSContext ctx = form_.MainView->EditOSContext();
        kv::EditOS(ctx, false, *w, w, 0, false, 0);
        return;
      }
  }

private:
  TKasvoloMainForm& form_;
};

}  // namespace

void TKasvoloMainForm::MakeLaunchers() {
  // The booking road is asked when a window needs it: the view that gives it is made after them.
  const auto road = [this]() { return MainView->EditOSContext(); };
  ListKoersDialog = NewListKoersDialog(run.book, run.session, kalender_);
  Lists = std::make_unique<TTransactionLaunchers>(*this, run, kalender_, road, ListKoersDialog.get());
  Planning = std::make_unique<TPlanningLaunchers>(*this, run, kalender_, road, *Lists);
  Investments = std::make_unique<TInvestmentLaunchers>(*this, run, kalender_, road, *Planning);
  BezDocCalls = std::make_unique<TMainBezDocCalls>(*this);
  Overviews = std::make_unique<TOverviewLaunchers>(*this, run, kalender_, *Lists, *BezDocCalls,
                                                   Werkblad->State.ButtonIndexByBron);
  Tools = std::make_unique<TToolLaunchers>(*this, run, kalender_, [this]() { MainView->UpdateStatusBar(); });
}

}  // namespace kv
