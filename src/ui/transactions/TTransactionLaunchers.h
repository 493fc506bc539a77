// The transaction list as the program opens it: the list of a mode on a source, group,
// selection, search, counterparty or code; of a source or group over a fixed period (the
// overviews' drill-down); after the description and remark searches, the transaction search and
// a saved selection chosen; the saved selections' editor; and the counterparty editor. Each list
// is shown modally under its application state. What these windows change reaches the views and
// the main window's commands through the book's channel: nothing follows here after a window.
#pragma once

#include <functional>

#include "engine/core/KVRunBook.h"
#include "engine/platform/KVDateCore.h"
#include "engine/transactions/KZEditOS.h"

class QWidget;

namespace kv {

struct TKalenderContext;
struct TOverlijstContext;
struct TOverLijstStart;
class TOverlijstKoersDialog;

class TTransactionLaunchers {
public:
  // The windows show over `owner` and work on the run's book. `bookingRoad` gives the booking
  // road over the program's entry window; `koersDialog` is the price dialog a listed price change
  // opens (none: a price change stays as it is).
  TTransactionLaunchers(QWidget& owner, TRunBook run, const TKalenderContext& kalender,
                        std::function<TEditOSContext()> bookingRoad, TOverlijstKoersDialog* koersDialog);

  // The list of `mode` on `nr` (0: the mode's first, or the current source or group).
  void ShowOverLijst(int mode, int nr);
  // The list of a source (isBron) or group entry limited to from..to, its period fixed.
  void ShowOverLijstPeriod(bool isBron, int index, TDateTime from, TDateTime to);
  // The description (or remark) search, then the list of what it found.
  void ShowZoekOmschrLijst(bool remark);
  // The transaction search, then the list of what it found.
  void SearchTransactions();
  // A saved selection chosen from the list of selections, then its list.
  void ShowSelectie();
  // The saved selections' editor, whose "Resultaat" shows a selection's list.
  void EditSelecties();
  // The counterparty editor on a place (0: the first, -1: a new one).
  void ShowRelatie(int place);

private:
  TOverlijstContext ListContext(TEditOSContext& road, TOverLijstStart start);
  // The list of `mode` on what `start` names, shown under the mode's application state.
  void ShowList(int mode, TOverLijstStart start);

  QWidget& owner_;
  TRunBook run_;
  const TKalenderContext& kalender_;
  std::function<TEditOSContext()> bookingRoad_;
  TOverlijstKoersDialog* koersDialog_;
};

}  // namespace kv
