/*
 * Gives the booking flow its windows without letting it know the main window. Context() hands the
 * flow the book, the session, the entry window's model and this object, and the flow calls back
 * through the overrides to show windows, release a worksheet button or refresh the commands. These
 * calls go on to the worksheet, the planning launchers or the main window's callback.
 */
#include "ui/mainwindow/TBookingRoad.h"

#include "ui/components/controls/TKasvoloButton.h"
#include "ui/consumption/TAutoDialogs.h"
#include "ui/investments/TInvestmentLaunchers.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {

TBookingRoad::TBookingRoad(QWidget& window, Book& book, Session& session, const TKalenderContext& kalender,
                           TWerkblad& werkblad, TPlanningLaunchers& planning, TInvestmentLaunchers& investments,
                           std::function<TOverschrForm2*()> entryWindowOf, std::function<void()> followActions)
    : window_(window), book_(book), session_(session), kalender_(kalender), werkblad_(werkblad), planning_(planning),
      investments_(investments), entryWindowOf_(std::move(entryWindowOf)), followActions_(std::move(followActions)) {}

TOverschrForm2* TBookingRoad::MakeEntryWindow() {
  TOverschrForm2Links links;
  // A source removed in the entry window's source editor leaves the worksheet redrawn.
  links.BronWerkblad = &werkblad_;
  links.BronCalls = planning_.BronEditorCalls();
  // This callback and the next capture the road itself, so it must still exist whenever the entry
  // window calls them.
  links.NewBezitting = [this](const TBezVoorstel& voorstel, QWidget* owner) {
    investments_.EditBezitting(-1, voorstel, owner);
  };
  links.NewAutoVerbruik = [this](int autonummer, int relatie, TDateTime datum, double bedrag, QWidget* owner) {
    kv::NewAutoVerbruik(owner, book_, session_, kalender_, autonummer, relatie, datum, bedrag);
  };
  return new TOverschrForm2(book_, session_, kalender_, &window_, std::move(links));
}

TOverschrForm2* TBookingRoad::EntryWindow() {
  // The program's own window goes first and is asked for at each call, so it takes over as soon as
  // it exists, even if one was made here earlier.
  if (TOverschrForm2* form = entryWindowOf_ ? entryWindowOf_() : nullptr) return form;
  // entry_ is a QPointer and turns null when its window is destroyed; the next call then makes a
  // new one.
  if (!entry_) entry_ = MakeEntryWindow();
  return entry_;
}

TEditOSContext TBookingRoad::Context() {
  // Needs the entry window's model, so asking for a context may create that window.
  return TEditOSContext{book_, session_, EntryWindow()->Model(), &werkblad_.State.ButtonIndexByBron, *this, {}};
}

// The entry window whose working fields the booking flow filled.
int TBookingRoad::ShowEntryWindow(TOverschrForm2Model&) { return EntryWindow()->exec(); }

void TBookingRoad::HideFloatingWindows() { kv::HideFloatingWindows(); }

void TBookingRoad::ShowSaldoVoorspeller(int item, bool isGroup, TDateTime date) {
  planning_.OpenSaldoVoorspeller(item, isGroup, date);
}

void TBookingRoad::ReleaseBronButton(int bron) { werkblad_.ReleaseBronButton(bron); }

void TBookingRoad::UpdateMainActions() {
  if (followActions_) followActions_();
}

}  // namespace kv
