// The balance engine for single sources: a source's balance on any day and at the end of a
// year, the totals received and paid in a period, time-weighted averages and statistics over
// the transactions between two sources, and the carrying of each year's end balance into the
// next year's start balance. Every figure is computed from the per-year tables of the source
// and the date-ordered transaction list; a balance on a date and the totals of a period read
// the list through the book's index of it by source (KVSaldoIndex.h), which gives the same sums.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// Balance sources (asset, bank account, loan, fund) hold money; every other type, the
// "no type" 99 included, is a result source.
bool IsBalansBrontype(uint8_t brontype);

// The balance of a source at the start of `date` (includeDay false) or at its end (true):
// the start balance of the date's year plus that year's transactions up to the date. 0 for a
// source index of 0 or less and in a year the source is not active in. From the book's index
// (KVSaldoIndex.h) a search in the source's transactions of the year, whatever the book's size.
double BronSaldoOnDate(const Book& book, int bron, TDateTime date, bool includeDay);

// The balance at the end of a year from the source's tables: start + received - paid.
double BronYearSaldo(const Book& book, int bron, int year);

// Re-derives the start balances of the years fromYear + 1 .. toYear: a year whose carry-over
// flag is set starts with the end balance of the year before; from 2002 on every start
// balance is kept in whole cents. A year after one the source is not active in is left alone.
void RebuildBronSaldo(Book& book, int bron, int fromYear, int toYear);

// Recomputes every transaction's year (from its interest date when the book's settings say
// interest dates count, else its booking date), every source's received and paid totals and
// all start balances. With showProgress the progress bar moves from progressBase to
// progressBase + progressSpan.
void RebuildSaldos(Book& book, uint8_t progressBase, uint8_t progressSpan, bool showProgress);

// The received and paid totals of every source per year, added up while a book's transactions
// are read: each transaction as it is appended to the list, in list order, with the booking
// year it was given, so the sums are to the last bit those RebuildSaldos makes in its pass.
class TSaldoTotals {
public:
  // Starts anew for sources 1..bronCount, the years taken from interest dates when
  // showRenteDate (the book's setting).
  void Start(const TWOSList& list, int bronCount, bool showRenteDate);
  // Adds a transaction the list has just taken at its end, its sources within 1..bronCount
  // and its booking year a table year.
  void Add(const TWOSList& list, const Overschrijvingen& t);
  // True when the totals are those of this book as it is: nothing changed in its list since
  // the last transaction was added, the same number of sources, the same setting.
  bool Fit(const Book& book) const;
  void Clear();

  const TYearTable<double>& Received(int bron) const { return in_[static_cast<std::size_t>(bron)]; }
  const TYearTable<double>& Paid(int bron) const { return out_[static_cast<std::size_t>(bron)]; }

private:
  std::vector<TYearTable<double>> in_, out_;
  bool showRenteDate_ = false;
  bool started_ = false;
  uint64_t listChanges_ = 0;
};

// RebuildSaldos without its pass over the transactions when `totals` fit the book: the totals
// are taken from them, the start balances carried as RebuildSaldos carries them.
void RebuildSaldos(Book& book, const TSaldoTotals& totals, uint8_t progressBase, uint8_t progressSpan,
                   bool showProgress);

// The command that recomputes everything: every fund, every source, every source button.
void RebuildAllSaldos(Book& book, const Session& session);

// The time-weighted average balance of a source from startDate to endDate.
double GemSaldo(const Book& book, int bron, TDateTime startDate, TDateTime endDate);

// The totals into (received) and out of (paid) a source from startDate through endDate: from the
// book's index (KVSaldoIndex.h) as many steps as the source has transactions in the period,
// whatever the book's size.
void InUitBronVanTot(const Book& book, int bron, TDateTime startDate, TDateTime endDate, double& received,
                     double& paid);

// The same, summed per counterpart source; with netto only each counterpart's net flow counts.
void InUitBronVanTotNetto(const Book& book, int bron, bool netto, TDateTime startDate, TDateTime endDate,
                          double& received, double& paid);

// Nets two arrays indexed by source (1..BronCount): per source only the positive net flow
// remains, on its own side.
void NetInUitPerBron(const Book& book, std::vector<double>& received, std::vector<double>& paid);

// Measures of FromToBron.
enum TFromToMeasure : uint8_t {
  ftSum = 1,
  ftMaximum = 2,
  ftMinimum = 3,
  ftMean = 4,
  ftCount = 5,
  ftStdDev = 6,  // sample standard deviation, 0 below 3 values
};

// A statistic over the amounts of the transactions from one source to another in the period;
// -1 for a source means any source. 0 without matches and for an unknown measure.
double FromToBron(const Book& book, int vanBron, int naarBron, uint8_t measure, TDateTime startDate,
                  TDateTime endDate);
// The measure of FromToBron over the amounts gathered; 0 for none and for an unknown measure.
double FromToMeasure(std::vector<double> amounts, uint8_t measure);

// 0 expense (balance to result source), 1 income (result to balance source), 2 neutral. A part
// of a fund booking is judged by the sources of the booking's main part.
uint8_t ClassifyWOS(const Book& book, const Overschrijvingen& wos);

// ClassifyWOS over a walk of many transactions: the main parts of the fund bookings are looked
// up once, when the first part is met, instead of by a walk of the list for every part; a source
// that does not exist counts as no balance source. Reset after the list changed.
class TWOSClassifier {
public:
  explicit TWOSClassifier(const Book& book) : book_(book) {}
  uint8_t Classify(const Overschrijvingen& wos);
  void Reset();

private:
  const Book& book_;
  bool built_ = false;
  std::unordered_map<int32_t, std::pair<uint16_t, uint16_t>> fundMain_;
};

// The sign a source's balance is shown with: -1 for result sources when the book's settings
// have the source-type mode on.
int BronSaldoSign(const Book& book, int bron);

// The first listed transaction with this link code, or nullptr.
WOSPointer FindWOSByCode(const Book& book, int32_t code);

}  // namespace kv
