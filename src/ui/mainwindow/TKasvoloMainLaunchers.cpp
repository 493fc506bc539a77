// The main window's launchers of each area, made once with what they need of the run and of the
// main window (the booking road over its entry window, the worksheet's buttons, its status bar),
// the booking road, the worksheet's requests and the file commands, and what the list of
// possessions and the documents overview open on floors above their own: the possession editor,
// the recurring transactions editor and the entry window on a listed transaction.
#include "engine/transactions/KZEditOS.h"
#include "ui/consumption/TConsumptionLaunchers.h"
#include "ui/investments/TInvestmentLaunchers.h"
#include "ui/mainwindow/TBookingRoad.h"
#include "ui/mainwindow/TFileCommands.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TMainRunWindows.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/TWorksheetCommands.h"
#include "ui/overviews/TBezDocCalls.h"
#include "ui/overviews/TOverviewLaunchers.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/reports/TReportLauncher.h"
#include "ui/tools/launchers/TToolLaunchers.h"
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
        TEditOSContext ctx = form_.Road->Context();
        kv::EditOS(ctx, false, *w, w, 0, false, 0);
        return;
      }
  }

private:
  TKasvoloMainForm& form_;
};

}  // namespace

void TKasvoloMainForm::MakeLaunchers() {
  // The booking road is asked when a window needs it: it is made after the launchers it opens.
  const auto road = [this]() { return Road->Context(); };
  const TRunBook open{run.book, run.session};
  ListKoersDialog = NewListKoersDialog(run.book, run.session, kalender_);
  Lists = std::make_unique<TTransactionLaunchers>(*this, open, kalender_, road, ListKoersDialog.get());
  Planning = std::make_unique<TPlanningLaunchers>(*this, open, kalender_, road, *Lists);
  Investments = std::make_unique<TInvestmentLaunchers>(*this, open, run.Rentes, run.RunSettings, run.Folders, kalender_, road, *Planning);
  BezDocCalls = std::make_unique<TMainBezDocCalls>(*this);
  Overviews = std::make_unique<TOverviewLaunchers>(*this, open, run.RunSettings, kalender_, *Lists, *BezDocCalls,
                                                   Werkblad->State.ButtonIndexByBron);
  Tools = std::make_unique<TToolLaunchers>(*this, open, kalender_, [this]() { MainView->UpdateStatusBar(); });
  Consumption = std::make_unique<TConsumptionLaunchers>(*this, open, [this]() { return run.WeatherDownload(); }, kalender_,
                                                        [this](int page) { OpenAlgemeneInstellingen(page); });
  Reports = std::make_unique<TReportLauncher>(
      *this, open, run.FileState, run.Folders, kalender_, WindowSet,
      [this](const std::string& label, const std::string& fileName, int maxLength, std::string& password) {
        return runWindows_->AskPassword(label, fileName, maxLength, password);
      },
      [this](bool& aes, std::string& password) { return runWindows_->AskNewPassword(aes, password); });
  Road = std::make_unique<TBookingRoad>(
      *this, run.book, run.session, kalender_, *Werkblad, *Planning, *Investments,
      [this]() { return OverschrForm2.data(); }, [this]() { MainView->ActionsListener().Follow(); });
  // The worksheet's requests reach the view that is made after them when they run.
  Commands = std::make_unique<TWorksheetCommands>(
      *this, run.book, run.session, *Werkblad, TAreaLaunchers{*Lists, *Planning, *Investments, *Overviews, *Tools},
      TWorksheetLinks{road, [this]() { MainView->MFPaintBoxClick(); }});
  Files = std::make_unique<TFileCommands>(*this, run, [this]() {
    BookBecameCurrent();
    Files->ReloadLastFiles();
    MainView->UpdateStatusBar();
  });
}

}  // namespace kv
