/*
 * Opens the planning windows and waits in each form's own modal loop until it closes; the form
 * lives on the stack of the method that shows it. What such a window may open in turn goes through
 * small adapter classes, which pass the request back to this launcher or to the transaction lists.
 * Windows that book get a booking road asked anew from `bookingRoad_` at each opening. The check
 * for due transactions can also be put off: a timer then asks again until no other window or
 * opening operation is in the way.
 */
#include "ui/planning/TPlanningLaunchers.h"

#include <QApplication>
#include <QTimer>

#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/planning/KVFullAutoOS.h"
#include "ui/planning/TAutoOsOverzichtForm.h"
#include "ui/planning/TAutoOverForm.h"
#include "ui/planning/TBudgetPlannerForm.h"
#include "ui/planning/TFullAutoOSForm.h"
#include "ui/planning/TOSPlannerForm.h"
#include "ui/planning/TWijzigBudgetForm.h"
#include "ui/tools/launchers/ButtonEditorStart.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/documents/TEditDigiDocForm.h"
#include "ui/transactions/TEditBronForm.h"
#include "ui/transactions/TTransactionLaunchers.h"

namespace kv {

namespace {

// Gives no owner on to WijzigBudget, so the budget dialog stands over the launcher's own owner,
// and drops its result.
class TPlanningBronCalls final : public TEditBronCalls {
public:
  explicit TPlanningBronCalls(TPlanningLaunchers& planning) : planning_(planning) {}
  bool OffersBudget() const override { return true; }
  void ShowWijzigBudget(int bron, int year) override { planning_.WijzigBudget(bron, year); }

private:
  TPlanningLaunchers& planning_;
};

// What the overview of recurring transactions opens: the editor and a linked document, over the
// overview.
class TPlanningOverzichtCalls final : public TAutoOsOverzichtCalls {
public:
  TPlanningOverzichtCalls(TPlanningLaunchers& planning, TRunBook run, const TKalenderContext& kalender)
      : planning_(planning), run_(run), kalender_(kalender) {}
  bool OffersEditor() const override { return true; }
  void EditAutoOS(int index, QWidget* owner) override { planning_.ShowAutoOverschrijvingen(index, owner); }
  bool OffersDigiDoc() const override { return true; }
  void EditDigiDoc(int index, QWidget* owner) override {
    ShowDigiDoc(owner, run_.book, run_.session, kalender_, index);
  }

private:
  TPlanningLaunchers& planning_;
  TRunBook run_;
  const TKalenderContext& kalender_;
};

// What the budget planner opens: the budget dialog over the planner and the transaction list of a
// line.
class TPlanningBudgetPlannerCalls final : public TBudgetPlannerCalls {
public:
  TPlanningBudgetPlannerCalls(TPlanningLaunchers& planning, TTransactionLaunchers& lists)
      : planning_(planning), lists_(lists) {}
  bool OffersBudget() const override { return true; }
  // True reaches the planner only when the dialog was accepted, which includes a budget deleted
  // there.
  bool EditBudget(int bron, int year, QWidget* owner) override { return planning_.WijzigBudget(bron, year, owner); }
  bool OffersOverLijst() const override { return true; }
  void ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to) override {
    lists_.ShowOverLijstPeriod(isBron, index, from, to);
  }

private:
  TPlanningLaunchers& planning_;
  TTransactionLaunchers& lists_;
};

}  // namespace

TPlanningLaunchers::TPlanningLaunchers(QWidget& owner, TRunBook run, TKalenderContext& kalender,
                                       std::function<TEditOSContext()> bookingRoad, TTransactionLaunchers& lists)
    : owner_(owner), run_(run), kalender_(kalender), bookingRoad_(std::move(bookingRoad)), lists_(lists) {}

// Defined here, where TEditBronCalls is a complete type: the header only declares it, and
// `bronCalls_` must be able to delete it.
TPlanningLaunchers::~TPlanningLaunchers() = default;

void TPlanningLaunchers::ShowBudgetPlanner(int page) {
  HideFloatingWindows();
  // Made before the form, so it is destroyed after it: the form gets its address, not a copy.
  TPlanningBudgetPlannerCalls calls(*this, lists_);
  TBudgetPlannerForm form(&owner_, run_.book, run_.session, &calls, page);
  form.exec();
}

void TPlanningLaunchers::ShowAutoOSOverzicht() {
  HideFloatingWindows();
  TEditOSContext road = bookingRoad_();
  TPlanningOverzichtCalls calls(*this, run_, kalender_);
  TAutoOsOverzichtForm form(&owner_, run_.book, run_.session, run_.session.CurBoekjaar, &road, &calls);
  form.exec();
}

void TPlanningLaunchers::ShowAutoOverschrijvingen(int index, QWidget* owner) {
  HideFloatingWindows();
  TAutoOverForm form(owner ? owner : &owner_, run_.book, run_.session, kalender_, index);
  form.exec();
}

void TPlanningLaunchers::CheckFullAutoOs(bool quiet) {
  // The list is filled before any window exists, so its count can decide whether one is needed;
  // the form then takes the list over.
  TFullAutoOSList list = FillFullAutoOSList(run_.book, run_.session);
  // Quietly with nothing due no window is made, so none leaves a placement behind.
  if (quiet && list.Count() == 0) return;
  TEditOSContext road = bookingRoad_();
  TFullAutoOSForm form(&owner_, run_.book, run_.session, std::move(list), &road);
  form.exec();
}

void TPlanningLaunchers::CheckFullAutoOsWhenFree() {
  if (dueCheckPending_) return;  // one check waits already
  dueCheckPending_ = true;
  // A delay of 0 still waits for the event loop, so the caller finishes first. With `owner_` as
  // context the call lapses when that widget is destroyed.
  QTimer::singleShot(0, &owner_, [this]() { DueCheckWhenFree(); });
}

void TPlanningLaunchers::DueCheckWhenFree() {
  QWidget* modal = QApplication::activeModalWidget();
  // A book without Events counts as having no operation running.
  const bool opening = run_.book.Events && run_.book.Events->InOperation();
  // A modal window counts as in the way unless it is the owner's own window; a running opening
  // counts even when no window shows.
  if ((modal && modal != owner_.window()) || opening) {
    // Asked again after a short while: the other window's own loop runs meanwhile.
    QTimer::singleShot(50, &owner_, [this]() { DueCheckWhenFree(); });
    return;
  }
  // Cleared before the check, as its window may stay open for long: a request made meanwhile is
  // scheduled anew instead of being taken for the one already waiting.
  dueCheckPending_ = false;
  CheckFullAutoOs(true);
}

bool TPlanningLaunchers::WijzigBudget(int bron, int year, QWidget* owner) {
  TWijzigBudgetForm form(owner ? owner : &owner_, run_.book, run_.session, bron, year);
  return form.exec() == QDialog::Accepted;
}

void TPlanningLaunchers::OpenSaldoVoorspeller(int item, bool isGroup, TDateTime date) {
  // The window; the guard that runs after it may open it again with the date of a low balance.
  const TSaldoVoorspellerWindow planner = [this](int shownItem, bool shownGroup, TDateTime horizon) {
    // Runs for each opening, so a reopened planner gets a new road and a new form, with the
    // horizon passed that time.
    HideFloatingWindows();
    TEditOSContext road = bookingRoad_();
    TOSPlannerForm form(&owner_, run_.book, run_.session, &road, &kalender_, {shownItem, shownGroup, horizon});
    form.exec();
  };
  kv::ShowSaldoVoorspeller(run_.book, run_.session, item, isGroup, date, planner);
}

TEditBronCalls* TPlanningLaunchers::BronEditorCalls() {
  // Made at the first request and kept: the caller gets a plain pointer that stays valid as long
  // as this launcher and must not delete it.
  if (!bronCalls_) bronCalls_ = std::make_unique<TPlanningBronCalls>(*this);
  return bronCalls_.get();
}

void TPlanningLaunchers::EditBronnen(int bron, TBronVerwijderWerkblad& werkblad) {
  StartButtonEditor(run_.session);
  ShowEditBronForm(run_.book, run_.session, werkblad, bron, &owner_, BronEditorCalls());
}

}  // namespace kv
