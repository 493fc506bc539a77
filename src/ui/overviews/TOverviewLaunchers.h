// The overview windows as the program opens them: the accounting overviews, the year overview of
// a source or group, the balances of several sources or groups (after the choosers), the totals
// per counterparty and per code, the list of counterparties and their import, the list of
// possessions and the documents overview. Their drill-downs open the transaction list. What
// these windows change reaches the views and the main window's commands through the book's
// channel: nothing follows here after a window.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/KVRunBook.h"
#include "engine/storage/KVSettings.h"

class QWidget;

namespace kv {

struct TKalenderContext;
class TBezDocCalls;
class TTransactionLaunchers;

class TOverviewLaunchers {
public:
  // The windows show over `owner` and work on the run's book, at the screen's factor of
  // `runSettings`. `lists` opens the transaction
  // lists of a row; `bezDoc` what the possessions and documents lists open on higher floors;
  // `buttonIndexByBron` the worksheet's buttons by source, for the year overview's proposal.
  TOverviewLaunchers(QWidget& owner, TRunBook run, const TKVRunSettings& runSettings, const TKalenderContext& kalender,
                     TTransactionLaunchers& lists, TBezDocCalls& bezDoc, const std::vector<int32_t>& buttonIndexByBron);

  // The accounting overviews window on `openTab` (0..4; -1 the tab it was closed on).
  void ShowBHOverzichten(int openTab);
  // The year overview of a source (isBron) or group entry `item` (0: the window chooses), on its
  // distribution or its balances, in the book-year mode or not.
  void ShowJaarOverzicht(bool isBron, bool openVerdeling, bool boekjaar, int item);
  // The balances window of several sources or groups. page: 1 the month balances, 2 the year
  // balances, 3 the income, expense and balances of every source (sources) or group. bron > 0
  // shows that source, else groep > 0 that group entry (groups) or its members (sources); with
  // neither the user chooses, and a choice of nothing opens nothing.
  void ShowMaandsaldosForm(int page, bool sources, int bron, int groep);
  // "Maandsaldo's subbronnen" / "Jaarsaldo's subbronnen": one group is chosen first.
  void ShowGroepBronSaldos(bool month);
  // "Relatie versus Bron" and the totals per code: the application state shows the window while
  // it is open and is put back when it closes.
  void ShowRelTotals();
  void ShowCodeTotals();
  // The list of counterparties, and the import of counterparties from a comma-separated file.
  void ShowRelOverzicht();
  void ShowImportRelaties();
  // The list of possessions and the digital documents overview.
  void ShowBezOverzicht();
  void ShowDigiDocOverzicht();

private:
  QWidget& owner_;
  TRunBook run_;
  const TKVRunSettings& runSettings_;
  const TKalenderContext& kalender_;
  TTransactionLaunchers& lists_;
  TBezDocCalls& bezDoc_;
  const std::vector<int32_t>& buttonIndexByBron_;
};

}  // namespace kv
