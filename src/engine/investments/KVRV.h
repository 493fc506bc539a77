// The interest window's logic apart from its controls: the savings table (per bank account of a
// year the interest expected per month, the average rates, the interest paid or the average
// balances, with the totals rows), the deposits table (per running deposit its term, balances
// and interest), the interest paid to a source, the charts' contents, the details line of a row,
// the interest source chosen at the first opening and the window's remembered state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/investments/KVRVCalc.h"
#include "engine/investments/KVRVTools.h"

namespace kv {

inline constexpr int kRVTag = 38;
inline constexpr int kRVMaxGraf = 100;

// The table modes (their codes are those stored in the window's slot 8, "Gemiddeld saldo" aside).
enum TRVMode : int { rvVerwacht = 0, rvGemSaldo = 1, rvPercentages = 2, rvUitgekeerd = 3 };

// The window's settings the tables read.
struct TRVOpties {
  int Mode = rvVerwacht;
  bool Cumm = false;            // "Cummulatief"
  bool PerMaand = false;        // "Rentes per maand"
  bool DatumCorrectie = false;  // " Uitkering datumcorrectie": the paid interest looked for 7 days later
  bool RenteGroep = false;      // paid interest from a group (else from a source)
  int RenteBron = 0;            // the interest source
  std::string RenteGroepNaam;   // the interest group
  bool Decimals = true;         // "Decimalen": 2 (else 0) decimals for amounts
};

class TRVTabellen {
public:
  TRVTabellen(const Book& book, const Session& session, TRenteHistories& rentes)
      : book_(book), session_(session), rentes_(rentes) {}

  int Jaar = 0;
  int TabelSoort = 1;  // 1 savings, 2 deposits (3, 4 the calculators)
  TDateTime DepositoDatum = 0;
  TRVOpties Opties;
  std::vector<int> GrafRekeningen, GrafDepositos;  // the sources marked for the charts

  // What the last fill made: the source of each row (from row 2 on), the index of each
  // deposit row's rate, the number of totals rows besides the first one.
  std::vector<int> RijBron;
  std::vector<TDateTime> RijStart, RijEind;  // deposits: start and end of each row's term
  int ExtraRijen = 0;
  // Per month and kind (0 deposits, 1 other rates): the accounts' balances summed over the days a
  // rate applied, divided by the month's days; and the interest of those days.
  double MaandSaldi[13][2]{};
  double MaandRentes[13][2]{};

  void FillRenteTabel(TKVGridModel& g);
  void FillDPRG(TKVGridModel& g);
  // The totals rows of the table shown; only rows the grid's filters show count.
  void FillTotaalRegels(TKVGridModel& g);
  // Dispatches by table kind and fills the totals.
  void Update(int tabelSoort, TKVGridModel& g);

  // The interest paid to a source in a period: from the interest source (less what went back),
  // or the group's flow to the source.
  double GetUitgekeerdeRente(int bron, TDateTime from, TDateTime to) const;

  int DatumCorrectieDagen() const { return Opties.DatumCorrectie ? 7 : 0; }
  int AantalRijen() const { return static_cast<int>(RijBron.size()); }
  // The source of a grid row (stored row), 0 for headers and totals.
  int BronOfRow(int row) const;

private:
  void Berekenrente(int bron, int row, double startSaldo, TKVGridModel& g);
  void Put(TKVGridModel& g, int col, int row, double v, bool amount) const;
  const Book& book_;
  const Session& session_;
  TRenteHistories& rentes_;
};

// The details line of a row's source.
std::string RVDetailsText(const Book& book, const Session& session, TRenteHistories& rentes, int bron, int jaar);

// The interest source at an opening without a stored name (or with a name no source has):
// "Credit Rente", else "Rente", else the last source active in the year whose name holds
// "RENTE" in any case; 0 when none.
int RVDefaultRenteBron(const Book& book, int jaar, const std::string& storedName);
// The group chosen without a stored name: the last group of the year whose name holds "RENTE".
std::string RVDefaultRenteGroep(const Book& book, int jaar);

// The sources of the marked rows (at most 99, in row order) for the chart selection.
std::vector<int> RVGrafSelectie(const TKVGridModel& g, const TRVTabellen& t);

// A chart of the window: series with points over X (dates or months) or with month labels.
struct TRVChart {
  std::vector<std::string> SerieNames;
  std::vector<std::vector<std::pair<double, double>>> Points;
  std::vector<std::string> Labels;
  std::string Header1, XTitle, YTitle, Layout;
};
// The savings chart: a series per marked row over its twelve months.
TRVChart RVRenteChart(const TKVGridModel& g, const TRVTabellen& t, const std::string& caption);
// The deposits chart of the table's deposit rows: n series of 2n + 2 points.
TRVChart RVDepositoChart(const TKVGridModel& g, const TRVTabellen& t, TDateTime today, bool cumulative);
// The interest-history chart of the marked rows' histories.
TRVChart RVRenteVerloopChart(const TKVGridModel& g, const TRVTabellen& t, TRenteHistories& rentes,
                             const Book& book);

// The window's remembered state in its window-data entry (slots 1..271; the calculators keep
// 272..296).
struct TRVState {
  bool Decimals = true;
  bool RenteGroep = false;
  uint8_t SortMode = 0;
  int SortColumn = 0;
  TDateTime DepositoDatum = 0;
  int Mode = rvVerwacht;
  int TabelSoort = 1;
  bool Cumm = false;
  bool DatumCorrectie = false;
  std::string RenteNaam;  // the interest source's or group's name
  std::vector<int> GrafRekeningen, GrafDepositos;
};
// False when the entry holds nothing: the defaults with the deposit date today. An invalid date
// gives today, a date before today becomes today.
bool ReadRVState(const TFormDataEntry& e, TDateTime today, TRVState& s);
void WriteRVState(TFormDataEntry& e, const TRVState& s);

// Printing: the window's print settings offer the font size only; the table under the caption
// with "Rente in het jaar " + the year; a calculator's settings as a boxed table, then its period
// table. False when nothing was printed.
void RVPreparePrintSettings(Book& book);
bool PrintRVTable(Book& book, TPrintEngine& engine, const std::string& caption, int jaar, TKVGridModel& grid,
                  TKVGridPrinter& printer);
bool PrintRVCalc(Book& book, const Session& session, TPrintEngine& engine, const std::string& caption,
                 const std::string& subtitle, const TRVCalculator& calc, const TRVCalcFields& f, TKVGridModel& grid,
                 TKVGridPrinter& printer);

}  // namespace kv
