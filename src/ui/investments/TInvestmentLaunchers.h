// The investment and possession windows as the program opens them: the fund editor, a new price
// of a fund through the price dialog, the price window of a fund, the fund comparison with its status page, the
// future transactions window (with the balance guard after it), the interest window, the
// possessions editor, and the price dialog the transaction list opens over a listed price
// change (NewListKoersDialog). A window asked from a click on a worksheet button opens once that click is over. What
// these windows change reaches the views and the main window's commands through the book's
// channel: nothing follows here after a window.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/KZBezittingen.h"
#include "engine/core/KVRunBook.h"
#include "engine/storage/KVFolders.h"
#include "engine/storage/KVSettings.h"
#include "engine/transactions/KZEditOS.h"

class QWidget;

namespace kv {

struct TKalenderContext;
class TOverlijstKoersDialog;
class TPlanningLaunchers;
class TRenteHistories;

class TInvestmentLaunchers {
public:
  // The windows show over `owner` and work on the run's book with its interest histories, at the
  // screen's factor of `runSettings`, with the backup folder of `folders`; `bookingRoad` gives the
  // booking road over the program's entry window, `planning` the forecast planner the balance
  // guard opens.
  TInvestmentLaunchers(QWidget& owner, TRunBook run, TRenteHistories& rentes, const TKVRunSettings& runSettings,
                       const TKVFolders& folders, const TKalenderContext& kalender,
                       std::function<TEditOSContext()> bookingRoad, TPlanningLaunchers& planning);
  ~TInvestmentLaunchers();

  // A new price of fund `fonds` (0: chosen in the dialog).
  void NewKoerswijziging(int fonds);
  // The price window of a fund (0: the first).
  void EditKoerswijzigingen(int fonds);
  // The fund comparison (mode 0), or a fund's status page (1) or orders (2).
  void ShowCompBelf(int mode, int fonds);
  void ShowToekOS();
  // The interest window on tab `startPagina` (1..4; 0: as it was left).
  void ShowRenteForm(int startPagina);
  // The possessions editor on a possession (0: the first; -1: a new one with the proposal), over
  // `owner` or the main window.
  void EditBezitting(int index, const TBezVoorstel& voorstel = {}, QWidget* owner = nullptr);
  // The fund editor on a fund (0: the first; deleteIt: with its deletion asked at once).
  void EditBelfondsen(int fonds, bool deleteIt);
private:
  QWidget& owner_;
  TRunBook run_;
  TRenteHistories& rentes_;
  const TKVRunSettings& runSettings_;
  const TKVFolders& folders_;
  const TKalenderContext& kalender_;
  std::function<TEditOSContext()> bookingRoad_;
  TPlanningLaunchers& planning_;
};

// The price dialog the transaction list opens over a listed price change, in its change mode.
std::unique_ptr<TOverlijstKoersDialog> NewListKoersDialog(const Book& book, const Session& session,
                                                          const TKalenderContext& kalender);

}  // namespace kv
