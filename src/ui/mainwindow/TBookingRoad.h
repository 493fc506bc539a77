// The booking road's windows on the main window: the entry window every booking goes through
// (the program's long-lived one, else one made on first use) with what it opens of other areas,
// the forecast planner the balance guard may open, and the worksheet button of a source that a
// booking releases. The main window makes it once; the launchers and the worksheet's requests
// ask it for the road when a window needs one.
#pragma once

#include <QPointer>
#include <functional>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/transactions/KZEditOS.h"

class QWidget;

namespace kv {

struct TKalenderContext;
class TInvestmentLaunchers;
class TOverschrForm2;
class TPlanningLaunchers;
class TWerkblad;

class TBookingRoad final : public TEditOSWindows {
public:
  // Windows show over `window`; `entryWindowOf` gives the program's long-lived entry window
  // (none, or none there yet: one is made here on first use); `followActions` makes the main
  // window's commands follow the book.
  TBookingRoad(QWidget& window, Book& book, Session& session, const TKalenderContext& kalender, TWerkblad& werkblad,
               TPlanningLaunchers& planning, TInvestmentLaunchers& investments,
               std::function<TOverschrForm2*()> entryWindowOf, std::function<void()> followActions);

  // The road over the entry window's working fields and the worksheet's buttons.
  TEditOSContext Context();
  TOverschrForm2* EntryWindow();
  // A new entry window over `window` with what it opens of other areas (the worksheet a
  // deleted source leaves, the source editor's calls, the possessions editor and the car
  // dialog): the program's long-lived one is made here, as the one made on first use is.
  TOverschrForm2* MakeEntryWindow();

  int ShowEntryWindow(TOverschrForm2Model& form) override;
  void HideFloatingWindows() override;
  void ShowSaldoVoorspeller(int item, bool isGroup, TDateTime date) override;
  void ReleaseBronButton(int bron) override;
  void UpdateMainActions() override;

private:
  QWidget& window_;
  Book& book_;
  Session& session_;
  const TKalenderContext& kalender_;
  TWerkblad& werkblad_;
  TPlanningLaunchers& planning_;
  TInvestmentLaunchers& investments_;
  std::function<TOverschrForm2*()> entryWindowOf_;
  std::function<void()> followActions_;
  QPointer<TOverschrForm2> entry_;
};

}  // namespace kv
