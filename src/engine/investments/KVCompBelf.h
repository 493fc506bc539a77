// The fund comparison window's figures, apart from its controls: per fund over a period its
// prices, values, dividend, costs and money-weighted return (the yearly interest a savings
// account with the same balance history would need for the same result); the returns over fixed
// periods back from today; one fund's status (its composition at the start and the end, money
// put in and taken out, costs, price result, dividend and returns), its orders and the points of
// its status chart; and the window's remembered state.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

inline constexpr int kCompBelfTag = 48;
inline constexpr int kCompBelfMaxFondsen = 100;

// The money-weighted return of a fund from d0 to the period's end, in euro.
struct TBelfMWR {
  double StartWaarde = 0;   // price x shares at the start of d0
  double EindWaarde = 0;    // at the end
  double Kosten = 0;        // costs paid (positive)
  double Winst = 0;         // price result + dividend - costs
  double KapitaalDagen = 0; // capital x days held
  double Rendement = 0;     // Winst x 36500 / KapitaalDagen; 0 without capital-days
};
TBelfMWR BelfondsMWR(const Book& book, int fonds, TDateTime d0, TDateTime end);

// One fund's column of the period table, in euro.
struct TCompBelfFigures {
  TDateTime D0 = 0;           // its start: the period's, or its first price's date
  double P0 = 0, P1 = 0;      // price at the start and at the end
  double Dividend = 0, DividendPerAandeel = 0;
  double Koersverschil = 0, KoersverschilNorm = 0, KoersverschilNormDiv = 0;  // percent
  TBelfMWR MWR;
};
TCompBelfFigures CompBelfFundFigures(const Book& book, int fonds, TDateTime start, TDateTime end);

// "Rendement geselecteerde periode": 14 rows (titles in column 0), a column per fund and, with
// `totaal`, a column "Totaal". Amounts in the display currency.
void FillCompBelfPeriodTable(const Book& book, const Session& session, const std::vector<int>& fondsen,
                             TDateTime start, TDateTime end, bool totaal, TKVGridModel& grid);

// The fixed periods in months (-1: the year to date), ordered by length; the year to date counts
// the whole months gone this year (month of today - 1) and goes before a period as long.
std::vector<int> CompBelfFixedPeriods(TDateTime today);
// "Rendement vaste periodes": a row per fund, a column per fixed period; -10000 leaves a cell
// empty; negative returns are red.
void FillCompBelfFixedTable(const Book& book, const Session& session, const std::vector<int>& fondsen,
                            bool withDividend, bool annualise, TKVGridModel& grid);

// A chart of the comparison page: points over dates (XY) or values per labelled category, per
// series; a value that is NaN is left out.
struct TCompBelfChart {
  bool XY = false;
  std::vector<std::string> SerieNames;
  std::vector<std::vector<std::pair<double, double>>> Points;  // XY: per series
  std::vector<std::string> Labels;                             // categories
  std::vector<std::vector<double>> Values;                     // per series, per category
  std::string Header1, Header2, XTitle, YTitle, Y2Title;
  std::string Layout;  // the layout file
};
// "Koersen en saldo's": a series per fund (or one "Totaal") of chart type 1 Saldo, 2 Saldo-Inleg,
// 3 Koers, 4 Koers+Dividend, 5 Winst/Verlies; relative (types 3 and 4) to the start price.
TCompBelfChart CompBelfKoersenChart(const Book& book, const Session& session, const std::vector<int>& fondsen,
                                    TDateTime start, TDateTime end, int type, bool relatief, bool totaal);
// The returns: of the period table (four series over the funds), or of the fixed periods (a
// series per fund over the periods).
TCompBelfChart CompBelfRendementChart(const Book& book, const Session& session, const std::vector<int>& fondsen,
                                      TDateTime start, TDateTime end);
TCompBelfChart CompBelfFixedChart(const Book& book, const Session& session, const std::vector<int>& fondsen,
                                  bool withDividend, bool annualise);
// The distribution: a series per fund, its value at the start and at the end.
TCompBelfChart CompBelfVerdelingChart(const Book& book, const Session& session, const std::vector<int>& fondsen,
                                      TDateTime start, TDateTime end);

// One fund's status over a period.
struct TBelfStatus {
  int Fonds = 0;
  TDateTime Start = 0, End = 0;  // s: not before the period's start
  double N0 = 0, P0 = 0;         // shares and price at the start
  double N = 0, P = 0;           // at the end
  double Gestort = 0;            // deposited, without reinvested dividend
  double Opgenomen = 0;          // withdrawn
  double Kosten = 0;
  double Koerswinst = 0;         // price result
  double Dividend = 0;           // all dividend
  double DividendUit = 0;        // dividend paid out to another source
  double DividendPerAandeel = 0;
  double KapitaalDagen = 0;
};
TBelfStatus CalcBelfStatus(const Book& book, int fonds, TDateTime periodStart, TDateTime periodEnd);

// The status as the page shows and prints it: label and text pairs.
struct TBelfStatusTexts {
  std::string Naam;
  std::string StartKop, EindKop;  // "Samenstelling op " + date
  std::string AantalLabel;        // "Aantal aandelen" or "Nominale waarde"
  std::string StartAantal, EindAantal, StartKoers, EindKoers, StartWaarde, EindWaarde;
  std::vector<std::pair<std::string, std::string>> Overzicht;     // eight rows
  std::vector<std::pair<std::string, std::string>> Koersverschil; // three rows
  std::vector<std::pair<std::string, std::string>> Rendementen;   // four rows
};
TBelfStatusTexts BelfStatusTexts(const Book& book, const Session& session, const TBelfStatus& status);

// One purchase or sale of the fund as the orders list shows it (amounts in euro).
struct TBelfOrder {
  TDateTime Datum = 0;
  std::string Omschrijving;
  double Aantal = 0;      // + bought, - sold
  double Aandelen = 0;    // the shares held after it
  double Koers = 0;       // per share (a bond: the fraction)
  double Kosten = 0;
  double Bedrag = 0;      // + deposited, - withdrawn
};
// The orders dated in the period; the running share count starts at the shares held at the
// period's start.
std::vector<TBelfOrder> BelfOrders(const Book& book, int fonds, TDateTime start, TDateTime end);
void FillBelfOrdersGrid(const Book& book, const Session& session, int fonds, const std::vector<TBelfOrder>& orders,
                        TKVGridModel& grid);

// The four series of the status chart: value, price, invested plus dividend, invested.
struct TBelfStatusChart {
  std::array<std::vector<std::pair<TDateTime, double>>, 4> Series;
  std::array<std::string, 4> Names;
  std::string Title, YTitle, Y2Title;
};
TBelfStatusChart BelfStatusChart(const Book& book, const Session& session, int fonds, TDateTime start, TDateTime end);

// The window's remembered state.
struct TCompBelfState {
  int GrafiekType = 1;  // 1 Saldo .. 5 Winst/Verlies
  int LijstBreedte = 0, BovenHoogte = 0;
  TDateTime Start = 0, End = 0;
  bool Relatief = false, TotaalGeselecteerd = false, TotaalAlle = false, InclDividend = false, JaarRendement = false;
  bool Orders = false;   // the status page shows the orders
  int GrafiekSoort = 3;  // 1 Verdeling, 2 Rendement, 3 Koersen en saldo's
  bool EindVandaag = false;
  int StatusFonds = 0;
  bool StatusPagina = false;
  std::vector<int> Selectie;
  std::array<bool, 4> SerieUit{};
};
// The state from the entry; without it (false) the defaults: chart type 1, the current book year
// ending today when today lies before its end, no selection. A period that cannot be made, lies
// outside the book or ends before it starts becomes the whole book.
bool ReadCompBelfState(const TFormDataEntry& e, const Book& book, const Session& session, TCompBelfState& s);
void WriteCompBelfState(TFormDataEntry& e, const TCompBelfState& s, TDateTime today);

// Printing: the window's print settings offer their panels and headers at each opening; the
// comparison table under the caption (the fixed periods with today's date first); the status
// page as boxed tables: the composition at the start and beside it at the end, the overview and
// the first three returns, then the chart (`chart`, given the rectangle in printer pixels) on a
// page of its own. False when nothing was printed.
void CompBelfPreparePrintSettings(Book& book);
bool PrintCompBelfTable(Book& book, const Session& session, TPrintEngine& engine, const std::string& caption,
                        bool fixedPeriods, TKVGridModel& grid, TKVGridPrinter& printer);
bool PrintBelfStatus(Book& book, TPrintEngine& engine, const std::string& caption, const TBelfStatusTexts& texts,
                     const std::function<bool(int left, int top, int width, int height)>& chart = {});

// The first 100 of the chosen funds; more gives the error.
std::vector<int> CompBelfSelection(std::vector<int> chosen);

// The window's caption on the status page.
std::string BelfStatusCaption(const Book& book, const Session& session, int fonds, bool orders, TDateTime start,
                              TDateTime end);

}  // namespace kv
