/*
 * Works out the book functions of a report cell: it looks up sources, groups, funds and formulas
 * by name and returns one figure from the book. EvalWord picks the evaluator, which splits the
 * term, evaluates the argument through the same TReportCalc, so that terms can nest, and then
 * reads the book. Failures are thrown inside an evaluator and turned into CalcError and
 * CalcErrorDetail by RunReportBookFunction, with 0 as the value. Source balances and sums between
 * sources come from a TReportBalanceIndex shared by the cells of one recalculation, and straight
 * from the book outside one.
 */
#include "engine/reports/KVReportBook.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <exception>
#include <stdexcept>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZFormules.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/Statistics.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/reports/KVReportGeneral.h"
#include "engine/reports/KVReportLists.h"

namespace kv {

namespace {

// A failure that ends a book function: the code and the detail it leaves.
struct TReportBookError {
  // Ends up in CalcError unchanged, so 0 is a valid code here: it stops the function with the
  // value 0 and no error.
  uint8_t code;
  std::string detail;
};

// Thrown for what the user did not cause: becomes code 3.
struct TReportBookFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "NAME[name].SUB[argument]" taken apart.
struct TReportNameTerm {
  // For "BRON[Kas].SALDO[A1]" the three parts are "Kas", "SALDO" and "A1". The name may also have
  // been fetched from a cell, so it need not occur in the term.
  std::string name;
  std::string sub;
  std::string argument;
};

// A name written directly or as the address of a cell holding it as plain text.
std::string ReportNameFromCell(const std::string& name, uint8_t cellCode, TReportCalc& calc) {
  int row = 0, column = 0;
  // Text that parses as a cell address is always read as one, so an item whose own name looks like
  // "A1" can be reached only through a cell holding that name. The cell must hold plain text: a
  // number or a formula is refused with the caller's code.
  if (!ParseCellAddress(name, row, column) || row == 0) return name;
  const ReportEntry& e = calc.Sheet().Cell(column, row);
  if (e.IsNumber || e.IsFormula) throw TReportBookError{cellCode, name};
  return e.Text;
}

// The name part of a term: from `nameStart` to the first "]"; no "]" is the format error.
std::string ReportNameOf(const std::string& term, std::size_t nameStart, uint8_t formatCode, uint8_t cellCode,
                         TReportCalc& calc, std::size_t& close) {
  close = term.find(']');
  // The caller fixes nameStart as the length of its keyword with the "[", 5 for "BRON[". The
  // second test keeps the length passed to substr from wrapping round.
  if (close == std::string::npos || close < nameStart) throw TReportBookError{formatCode, {}};
  return ReportNameFromCell(term.substr(nameStart, close - nameStart), cellCode, calc);
}

// The sub-function and its argument after the name's "]".
void ReportSubOf(const std::string& term, std::size_t close, uint8_t formatCode, TReportNameTerm& parts) {
  const std::string rest = term.substr(close + 1);
  // The dot is looked for only after the name's "]", so a name may contain dots itself. In
  // ".SALDO[A1]" the dot is at 0 and the bracket at 6, which gives "SALDO" and "A1]"; the final
  // character is then dropped as the closing bracket.
  const std::size_t dot = rest.find('.');
  const std::size_t open = dot == std::string::npos ? std::string::npos : rest.find('[', dot);
  if (open == std::string::npos) throw TReportBookError{formatCode, {}};
  parts.sub = rest.substr(dot + 1, open - dot - 1);
  parts.argument = rest.substr(open + 1);
  if (!parts.argument.empty()) parts.argument.pop_back();
}

// Evaluates the argument as a full expression, so it may be a cell, a sum or another book
// function. A failure inside it gets the code of the calling sub-function but keeps the inner
// detail, which still names what went wrong.
double ReportEvalArgument(const std::string& argument, uint8_t code, TReportCalc& calc) {
  const double value = calc.EvaluateExpression(argument);
  if (calc.State().CalcError != 0) throw TReportBookError{code, calc.State().CalcErrorDetail};
  return value;
}

// Evaluates a date and holds it to the years of the book. A date outside them is reported with the
// code the check returns, not with the caller's code, which covers only a failing expression. The
// forecasts pass oneMoreYear as true, the other callers false.
TDateTime ReportDateArgument(const std::string& argument, uint8_t code, bool oneMoreYear, TReportCalc& calc) {
  const double date = ReportEvalArgument(argument, code, calc);
  if (const uint8_t out = CheckDateInBookYears(calc.Context().book, oneMoreYear, date)) throw TReportBookError{out, {}};
  return date;
}

// Evaluates a year, rounded to the nearest whole number, and guarantees that the result can index
// the year tables: callers pass it to YearSlot without a test of their own.
int ReportYearArgument(const std::string& argument, uint8_t code, TReportCalc& calc) {
  const double value = std::nearbyint(ReportEvalArgument(argument, code, calc));
  // Written as a negation so that NaN fails too, and tested before the cast because converting a
  // double outside the range of int is undefined.
  if (!(value >= 0 && value <= 65535)) throw TReportBookFault("year");
  const int year = static_cast<int>(value);
  if (const uint8_t out = CheckYearInBookYears(calc.Context().book, year)) throw TReportBookError{out, {}};
  if (!IsTableYear(year)) throw TReportBookFault("year");
  return year;
}

// [month][year] of the per-month sub-functions.
void ReportMonthYearArguments(const std::string& argument, uint8_t code, TReportCalc& calc, int& month, int& year) {
  // The outer brackets are already gone, so "[3][2024]" arrives as "3][2024": the text before "]"
  // is the month, 3, and the text after the next "[" is the year, 2024. Without a second bracket
  // the year is evaluated as empty text.
  const std::size_t close = argument.find(']');
  if (close == std::string::npos) throw TReportBookError{code, argument};
  const std::size_t open = argument.find('[', close);
  const std::string yearText = open == std::string::npos ? std::string() : argument.substr(open + 1);
  const double m = std::nearbyint(ReportEvalArgument(argument.substr(0, close), code, calc));
  if (!(m >= 0 && m <= 65535)) throw TReportBookFault("month");
  // 0 and 13 get their own code, 92, while a value outside 0 to 65535 has already become the
  // unexpected error. The month is settled before the year is evaluated, so a wrong month is what
  // gets reported when both are wrong.
  if (m < 1 || m > 12) throw TReportBookError{92, {}};
  month = static_cast<int>(m);
  year = ReportYearArgument(yearText, code, calc);
}

TDateTime ReportYearStart(int year) { return EncodeDate(year, 1, 1); }
TDateTime ReportYearEnd(int year) { return EncodeDate(year, 12, 31); }

// The end of an average-balance span: today in the running calendar year, else 31 December.
TDateTime ReportGemSaldoEnd(int year, const Session& session) {
  const TDateTime today = session.Today();
  return year == YearOf(today) ? DateOf(today) : ReportYearEnd(year);
}

// Picks a year figure straight from the source's yearly totals. Callers must have checked the
// sub-function, because anything but the first three names yields Uitgaven. A start of 100 with 40
// received and 25 paid gives an EINDSALDO of 115. The year must be a table year.
double ReportYearFigure(const WBronnen& b, int year, const std::string& sub) {
  const int slot = YearSlot(year);
  if (sub == "STARTSALDO") return b.Startsaldo[slot];
  if (sub == "EINDSALDO") return b.Startsaldo[slot] + b.Inkomsten[slot] - b.Uitgaven[slot];
  if (sub == "INKOMSTEN") return b.Inkomsten[slot];
  return b.Uitgaven[slot];
}

// Runs a book function: its failures become the calculation's error.
template <typename F>
double RunReportBookFunction(const std::string& term, TReportCalc& calc, F&& body) {
  TReportEvalState& st = calc.State();
  try {
    const double value = body();
    // Clears what an earlier evaluation left behind; CalcErrorDetail keeps its old text, so it
    // means something only while CalcError is not 0.
    st.CalcError = 0;
    return value;
  } catch (const TReportBookError& e) {
    st.CalcError = e.code;
    st.CalcErrorDetail = e.detail;
  } catch (const std::exception&) {
    // Library exceptions and TReportBookFault both land here. The detail carries the whole term,
    // since these failures have no detail of their own to show.
    st.CalcError = 3;
    st.CalcErrorDetail = kReportUnexpected + term;
  }
  return 0;
}

}  // namespace

// Walks the transactions once and stores, per source and book year, the running balance after each
// one, so that a later balance question is a search and not another walk. The index keeps pointers
// into the book's list and is valid only while the book stays unchanged.
void TReportBalanceIndex::Build(const Book& book) {
  steps_.clear();
  sources_.clear();
  list_.clear();
  sorted_ = true;
  for (const TWOSNode* t = book.WOS.First(); t; t = t->Next()) {
    // One date earlier than its predecessor is enough to rule out bisection in FromTo. The flag
    // and the list cover every transaction, also those whose book year is outside the tables and
    // which are skipped just below.
    if (!list_.empty() && t->Datum < list_.back()->Datum) sorted_ = false;
    list_.push_back(t);
    const int year = t->Boekjaar;
    if (!IsTableYear(year)) continue;
    auto add = [&](int bron, double delta) {
      if (bron < 1 || bron > book.Bronnen.Count()) return;
      std::vector<TStep>& steps = steps_[Key(bron, year)];
      // The first step of a source and year builds on the starting balance, later ones on the step
      // before. With a start of 100, paying 30 and then receiving 50 stores 70 and 120.
      const double before = steps.empty() ? book.Bronnen[bron].Startsaldo[YearSlot(year)] : steps.back().Saldo;
      steps.push_back({t->Datum, before + delta});
    };
    // As the balance engine: a transaction from a source to itself counts as paid only.
    if (t->VanBron != 0) add(t->VanBron, -t->Bedrag);
    if (t->NaarBron != 0 && t->NaarBron != t->VanBron) add(t->NaarBron, t->Bedrag);
  }
}

// Gives the source's balance at the end of the steps dated up to the given date. Sources or years
// that the index cannot hold go to BronSaldoOnDate, which EvalBron also uses when there is no
// index.
double TReportBalanceIndex::Saldo(const Book& book, int bron, TDateTime date) const {
  const int year = YearOf(date);
  if (bron < 1 || bron > book.Bronnen.Count() || !IsTableYear(year)) return BronSaldoOnDate(book, bron, date, true);
  const WBronnen& b = book.Bronnen[bron];
  // A zero SubPagina for the year means a balance of 0, whatever Startsaldo says, so this test has
  // to come before the starting balance is used.
  if (b.SubPagina[YearSlot(year)] == 0) return 0;
  const auto it = steps_.find(Key(bron, year));
  if (it == steps_.end()) return b.Startsaldo[YearSlot(year)];
  const std::vector<TStep>& steps = it->second;
  // The last transaction dated on or before the day.
  const auto after = std::upper_bound(steps.begin(), steps.end(), date,
                                      [](TDateTime d, const TStep& s) { return d < s.Date; });
  // The search lands on the first step after the date, so the answer is the one before it; several
  // steps on one day thus give the balance after the last of them. With 70 on 5 January and 120 on
  // 1 February, 20 January gives 70 and 2 January the starting balance.
  return after == steps.begin() ? b.Startsaldo[YearSlot(year)] : std::prev(after)->Saldo;
}

// Takes one measure over the amounts moved between two sources, both end dates included. A source
// of -1 matches any source on that side.
double TReportBalanceIndex::FromTo(const Book& book, int vanBron, int naarBron, uint8_t measure,
                                   TDateTime startDate, TDateTime endDate) const {
  // The lower bound below needs ascending dates; in an unordered list it could start too late and
  // miss transactions, so the plain function does the work instead.
  if (!sorted_) return FromToBron(book, vanBron, naarBron, measure, startDate, endDate);
  StatisticsRec stats;
  auto t = std::lower_bound(list_.begin(), list_.end(), startDate,
                            [](const TWOSNode* n, TDateTime d) { return n->Datum < d; });
  for (; t != list_.end() && (*t)->Datum <= endDate; ++t) {
    if (vanBron != -1 && (*t)->VanBron != vanBron) continue;
    if (naarBron != -1 && (*t)->NaarBron != naarBron) continue;
    stats.Values.push_back((*t)->Bedrag);
  }
  // No matching transaction gives 0 for every measure, the minimum and maximum included, and the
  // statistics are never run on an empty set.
  if (stats.Values.empty()) return 0;
  stats.Count = static_cast<int32_t>(stats.Values.size());
  CalcStatistics(stats, false, measure == ftStdDev, false);
  switch (measure) {
    case ftSum: return stats.Sum;
    case ftMaximum: return stats.Maximum;
    case ftMinimum: return stats.Minimum;
    case ftMean: return stats.Mean;
    case ftCount: return stats.Count;
    case ftStdDev: return stats.SampleStdDev;
    default: return 0;
  }
}

// Remembers each name's outcome until the next Build, the failures too, so that a name repeated
// over many cells is searched for in the book once. The caller has to test for a result that is
// not positive.
int TReportBalanceIndex::FindBron(const Book& book, const std::string& name) {
  const auto it = sources_.find(name);
  if (it != sources_.end()) return it->second;
  const int bron = FindBronByName(book, name);
  sources_.emplace(name, bron);
  return bron;
}

// Handles the BRON terms. The name is resolved before the sub-function is split off, so an empty
// name, for instance from an empty cell, gives 0 without error even when the rest is malformed.
// Without balances each question goes to the book directly.
double EvalBron(const std::string& term, TReportCalc& calc, TReportBalanceIndex* balances) {
  return RunReportBookFunction(term, calc, [&]() -> double {
    const Book& book = calc.Context().book;
    const Session& session = calc.Context().session;
    std::size_t close = 0;
    TReportNameTerm t;
    t.name = ReportNameOf(term, 5, 10, 81, calc, close);
    if (t.name.empty()) return 0;
    const int bron = balances ? balances->FindBron(book, t.name) : FindBronByName(book, t.name);
    if (bron <= 0) throw TReportBookError{11, t.name};
    ReportSubOf(term, close, 10, t);
    const WBronnen& b = book.Bronnen[bron];
    const std::string& sub = t.sub;
    auto saldo = [&](TDateTime date) {
      return balances ? balances->Saldo(book, bron, date) : BronSaldoOnDate(book, bron, date, true);
    };
    if (sub == "SALDO") return saldo(ReportDateArgument(t.argument, 18, false, calc));
    if (sub == "TKSALDO") {
      const TDateTime date = ReportDateArgument(t.argument, 12, true, calc);
      // Only days before today are read from the recorded transactions. Today itself already goes
      // through the forecast.
      if (date < DateOf(session.Today())) return saldo(date);
      return SaldoVoorspelling(book, session, bron, false, YearOf(date), date);
    }
    if (sub == "STARTSALDO") return ReportYearFigure(b, ReportYearArgument(t.argument, 13, calc), sub);
    if (sub == "EINDSALDO") return ReportYearFigure(b, ReportYearArgument(t.argument, 14, calc), sub);
    if (sub == "INKOMSTENPERMAAND" || sub == "UITGAVENPERMAAND") {
      int month = 0, year = 0;
      ReportMonthYearArguments(t.argument, sub == "INKOMSTENPERMAAND" ? 152 : 153, calc, month, year);
      double received = 0, paid = 0;
      InUitBronVanTot(book, bron, EncodeDate(year, month, 1), EncodeDate(year, month, DaysInAMonth(year, month)),
                      received, paid);
      return sub == "INKOMSTENPERMAAND" ? received : paid;
    }
    if (sub == "INKOMSTEN") return ReportYearFigure(b, ReportYearArgument(t.argument, 15, calc), sub);
    if (sub == "UITGAVEN") return ReportYearFigure(b, ReportYearArgument(t.argument, 16, calc), sub);
    if (sub == "BUDGETPERMAAND") {
      int month = 0, year = 0;
      ReportMonthYearArguments(t.argument, 150, calc, month, year);
      // The budget is found per source and year; no budget is not an error but counts as 0. The
      // monthly amounts start at 0, so month 3 is read from position 2.
      const int budget = FindBudgetIndex(book, bron, year);
      return budget < 1 ? 0 : book.Budgetten[budget].Maandbedragen[static_cast<std::size_t>(month - 1)];
    }
    if (sub == "BUDGET") {
      const int budget = FindBudgetIndex(book, bron, ReportYearArgument(t.argument, 17, calc));
      return budget < 1 ? 0 : book.Budgetten[budget].Jaarbudget;
    }
    if (sub == "GEMSALDO") {
      const int year = ReportYearArgument(t.argument, 151, calc);
      const TDateTime end = ReportGemSaldoEnd(year, session);
      // The span must cover at least one day. On 1 January of the running year the end equals the
      // start, and the function then fails with code 3 instead of averaging over nothing.
      if (end <= ReportYearStart(year)) throw TReportBookFault("no days");
      return GemSaldo(book, bron, ReportYearStart(year), end);
    }
    throw TReportBookError{19, sub};
  });
}

// Handles the GROEP terms. A group is looked up by name within a year, so the date or year
// argument must be evaluated before the group can be found. As a result, a wrong argument is
// reported even when the name is empty, which otherwise gives 0.
double EvalGroep(const std::string& term, TReportCalc& calc) {
  return RunReportBookFunction(term, calc, [&]() -> double {
    const Book& book = calc.Context().book;
    const Session& session = calc.Context().session;
    std::size_t close = 0;
    TReportNameTerm t;
    t.name = ReportNameOf(term, 6, 20, 82, calc, close);
    ReportSubOf(term, close, 20, t);
    const std::string& sub = t.sub;
    auto group = [&](int year) {
      const int g = FindGroepByName(book, t.name, year);
      if (g < 1) throw TReportBookError{21, t.name};
      return g;
    };
    if (sub == "SALDO" || sub == "TKSALDO") {
      const bool forecast = sub == "TKSALDO";
      const TDateTime date = ReportDateArgument(t.argument, 28, forecast, calc);
      if (t.name.empty()) return 0;
      const int g = group(YearOf(date));
      if (!forecast || date < DateOf(session.Today())) return GroupSaldoOnDate(book, g, date, true);
      return SaldoVoorspelling(book, session, g, true, YearOf(date), date);
    }
    if (sub == "STARTSALDO" || sub == "EINDSALDO" || sub == "INKOMSTEN" || sub == "UITGAVEN" || sub == "GEMSALDO") {
      const int year = ReportYearArgument(t.argument, 23, calc);
      if (t.name.empty()) return 0;
      const int g = group(year);
      if (sub == "STARTSALDO" || sub == "EINDSALDO") {
        double start = 0, end = 0, received = 0, paid = 0;
        GroepSaldos(book, year, g, start, end, received, paid);
        // The end balance is worked out from the other three figures, as for a single source: 200
        // at the start, 80 received and 50 paid give 230.
        return sub == "STARTSALDO" ? start : start + received - paid;
      }
      if (sub == "GEMSALDO") {
        const TDateTime endDate = ReportGemSaldoEnd(year, session);
        if (endDate <= ReportYearStart(year)) throw TReportBookFault("no days");
        return GroupGemSaldo(book, g, ReportYearStart(year), endDate);
      }
      double received = 0, paid = 0;
      // The whole calendar year is asked for, also when it is still running; only GEMSALDO stops
      // at today.
      InUitGroepVanTot(book, g, ReportYearStart(year), ReportYearEnd(year), false, received, paid);
      return sub == "INKOMSTEN" ? received : paid;
    }
    throw TReportBookError{29, sub};
  });
}

// Handles the BELFONDS terms. Balances and year figures are those of the source the fund is tied
// to through BronNr; prices, shares, purchases and dividend come from the fund's own functions.
double EvalBelfonds(const std::string& term, TReportCalc& calc) {
  return RunReportBookFunction(term, calc, [&]() -> double {
    const Book& book = calc.Context().book;
    std::size_t close = 0;
    TReportNameTerm t;
    t.name = Trim(ReportNameOf(term, 9, 40, 83, calc, close));
    if (t.name.empty()) return 0;
    int fonds = FindBelfondsByName(book, t.name);
    // The code is tried only when no fund has that name, so a name wins over another fund's equal
    // code.
    if (fonds < 1) fonds = FindBelfondsByCode(book, t.name);
    if (fonds < 1) throw TReportBookError{41, t.name};
    ReportSubOf(term, close, 40, t);
    const belegingsfondsen& f = book.Belfondsen[fonds];
    const std::string& sub = t.sub;
    if (sub == "SALDO") return BronSaldoOnDate(book, f.BronNr, ReportDateArgument(t.argument, 48, false, calc), true);
    if (sub == "KOERS" || sub == "AANTAAND") {
      double price = 0, shares = 0;
      BelfSaldoOnDate(book, fonds, ReportDateArgument(t.argument, 48, false, calc), true, price, shares);
      return sub == "KOERS" ? price : shares;
    }
    const bool yearFigure = sub == "STARTSALDO" || sub == "EINDSALDO" || sub == "INKOMSTEN" || sub == "UITGAVEN";
    const bool yearStatistic = sub == "AANKOPEN" || sub == "VERKOPEN" || sub == "TRANSACTIEKOSTEN" ||
                               sub == "DIVIDEND" || sub == "KOSTEN" || sub == "KOERSCORRECTIE";
    // The sub-function is checked before the year is evaluated, so an unknown one is reported as
    // such and not as a wrong year. It also ensures that the final branches see only AANKOPEN,
    // VERKOPEN and TRANSACTIEKOSTEN.
    if (!yearFigure && !yearStatistic) throw TReportBookError{49, sub};
    const int year = ReportYearArgument(t.argument, 43, calc);
    if (yearFigure) return ReportYearFigure(book.Bronnen[f.BronNr], year, sub);
    // The first bound is the last day of the year before, not 1 January: for 2024 the functions
    // below receive 31 December 2023 and 31 December 2024.
    const TDateTime after = ReportYearEnd(year - 1);
    const TDateTime until = ReportYearEnd(year);
    if (sub == "DIVIDEND") {
      double dividend = 0, perShare = 0;
      GetDividend(book, fonds, after, until, dividend, perShare);
      return dividend;
    }
    if (sub == "KOSTEN" || sub == "KOERSCORRECTIE") {
      const WBronnen& b = book.Bronnen[sub == "KOSTEN" ? f.KostenBronNr : f.KoersBronNr];
      // Paid minus received, so that a net cost comes out positive: 60 paid and 10 received give
      // 50.
      return b.Uitgaven[YearSlot(year)] - b.Inkomsten[YearSlot(year)];
    }
    double purchases = 0, sales = 0, costs = 0;
    GetAanVerkopen(book, fonds, after, until, purchases, sales, costs);
    if (sub == "AANKOPEN") return purchases;
    // Both totals change sign here, while purchases are returned as they are: a sales total of
    // -250 is shown as 250.
    return sub == "VERKOPEN" ? 0.0 - sales : 0.0 - costs;  // no "-0" for nothing sold
  });
}

// Handles the FORMULE terms. OPDATUM calculates on the given date, JAAR on 31 December of the
// given year; either way the formula is looked up by name within that year, so the argument comes
// first.
double EvalFormule(const std::string& term, TReportCalc& calc) {
  return RunReportBookFunction(term, calc, [&]() -> double {
    const Book& book = calc.Context().book;
    std::size_t close = 0;
    TReportNameTerm t;
    t.name = ReportNameOf(term, 8, 60, 85, calc, close);
    ReportSubOf(term, close, 60, t);
    TDateTime date = 0;
    int year = 0;
    if (t.sub == "OPDATUM") {
      date = ReportDateArgument(t.argument, 68, false, calc);
      year = YearOf(date);
    } else if (t.sub == "JAAR") {
      year = ReportYearArgument(t.argument, 63, calc);
      date = ReportYearEnd(year);
    } else {
      throw TReportBookError{69, t.sub};
    }
    const int formula = FindFormulaByName(book, t.name, year);
    if (formula < 1) throw TReportBookError{61, t.name};
    TResultsArray results;
    CalcFormula(book, calc.Context().session, formula, results, date);
    // The outcome is taken from the position one past the formula's term count: with 3 terms it is
    // results[4]. A count that would point beyond the array gives 0.
    const std::size_t slot = static_cast<std::size_t>(book.Formules[formula].TermCount) + 1;
    return slot < results.size() ? results[slot] : 0;
  });
}

// Handles the six functions that measure transactions between two sources. The list holds the
// paying source, the receiving source, the first and the last date, and is used up from the front,
// so the order of the TakeNextArgument calls is the order of the arguments.
double EvalVanNaar(const std::string& term, int kind, TReportCalc& calc, TReportBalanceIndex* balances) {
  return RunReportBookFunction(term, calc, [&]() -> double {
    const Book& book = calc.Context().book;
    // Keyword lengths including the "[", indexed by kind; position 0 is a filler because kinds
    // start at 1. The same kind is passed on as the measure, so the two numberings have to stay
    // equal.
    static constexpr std::size_t kKeyLength[] = {0, 8, 11, 11, 11, 14, 13};
    const std::size_t key = kind >= 1 && kind <= 6 ? kKeyLength[kind] : 8;
    // Guarantees at least the closing bracket after the keyword, so the subtraction below cannot
    // go under zero: with a key of 8, a term of 9 characters leaves an empty list.
    if (term.size() <= key || term.back() != ']') throw TReportBookError{50, {}};
    std::string list = term.substr(key, term.size() - key - 1);
    int sources[2] = {0, 0};
    for (int& source : sources) {
      std::string name = Trim(TakeNextArgument(list));
      // Tested before the cell lookup, so ALLE works only when written in the term itself; a cell
      // holding that text is searched for as a source name.
      if (name == "ALLE") {
        source = -1;
        continue;
      }
      name = ReportNameFromCell(name, 84, calc);
      if (Trim(name).empty()) throw TReportBookError{0, {}};  // nothing asked: 0 without error
      source = balances ? balances->FindBron(book, name) : FindBronByName(book, name);
      if (source <= 0) throw TReportBookError{51, name};
    }
    // One side must name a source; a question over all transactions at once is refused.
    if (sources[0] == -1 && sources[1] == -1) throw TReportBookError{53, {}};
    const TDateTime start = ReportDateArgument(TakeNextArgument(list), 52, false, calc);
    const TDateTime end = ReportDateArgument(TakeNextArgument(list), 52, false, calc);
    const auto measure = static_cast<uint8_t>(kind);
    return balances ? balances->FromTo(book, sources[0], sources[1], measure, start, end)
                    : FromToBron(book, sources[0], sources[1], measure, start, end);
  });
}

// Handles what a group received or paid between two dates. The arguments are the group, the
// direction and the two dates, in that order; an empty group name gives 0 before the others are
// looked at.
double EvalGroepVanNaar(const std::string& term, TReportCalc& calc) {
  return RunReportBookFunction(term, calc, [&]() -> double {
    const Book& book = calc.Context().book;
    constexpr std::size_t kKey = 13;
    if (term.size() <= kKey || term.back() != ']') throw TReportBookError{54, {}};
    std::string list = term.substr(kKey, term.size() - kKey - 1);
    const std::string name = Trim(ReportNameFromCell(Trim(TakeNextArgument(list)), 86, calc));
    if (name.empty()) return 0;
    bool quoted = false;
    // The direction may be quoted and in any case: "van" and VAN are the same.
    const std::string direction = UpperCase(UnquoteText(TakeNextArgument(list), quoted));
    if (direction != "VAN" && direction != "NAAR" && direction != "SALDO") throw TReportBookError{54, {}};
    const TDateTime start = ReportDateArgument(TakeNextArgument(list), 52, false, calc);
    const TDateTime end = ReportDateArgument(TakeNextArgument(list), 52, false, calc);
    // The start date decides which year's group is used, also when the span runs on into a later
    // year.
    const int g = FindGroepByName(book, name, YearOf(start));
    if (g < 1) throw TReportBookError{55, name};
    double received = 0, paid = 0;
    InUitGroepVanTot(book, g, start, end, false, received, paid);
    if (direction == "VAN") return paid;
    // NAAR is what came in and SALDO the difference: 300 received and 120 paid give 180.
    return direction == "NAAR" ? received : received - paid;
  });
}

// Returns the index for the running recalculation, building it at the first term that needs it.
// Number 0 yields no index, and the evaluators then read the book themselves.
TReportBalanceIndex* TReportBookFunctions::IndexFor(TReportCalc& calc) {
  const uint64_t recalculation = calc.Recalculation();
  if (recalculation == 0) return nullptr;
  // The calculation's address is compared as well as the number, since two calculations can carry
  // the same number over different books.
  if (balancesFor_ != recalculation || balancesCalc_ != &calc) {
    balances_.Build(calc.Context().book);
    // Set only after Build has finished: if it throws, the markers do not match and the next call
    // builds again.
    balancesFor_ = recalculation;
    balancesCalc_ = &calc;
  }
  return &balances_;
}

// Passes the term to its evaluator. Only the BRON and VANNAAR kinds ask for the index, so a report
// without them never builds it. Any other word is error 2, with the whole term as detail.
double TReportBookFunctions::EvalWord(TReportWord word, int kind, const std::string& term, TReportCalc& calc) {
  switch (word) {
    case TReportWord::Bron: return EvalBron(term, calc, IndexFor(calc));
    case TReportWord::Groep: return EvalGroep(term, calc);
    case TReportWord::Belfonds: return EvalBelfonds(term, calc);
    case TReportWord::Formule: return EvalFormule(term, calc);
    case TReportWord::VanNaar: return EvalVanNaar(term, kind, calc, IndexFor(calc));
    case TReportWord::GroepVanNaar: return EvalGroepVanNaar(term, calc);
    default: break;
  }
  calc.State().CalcError = 2;
  calc.State().CalcErrorDetail = term;
  return 0;
}

std::string TReportBookFunctions::EvalTextFunction(int, int, TReportCalc&) { return {}; }

std::string TReportBookFunctions::FillList(int column, int row, bool interactive, TReportCalc& calc) {
  // The namespace is needed: the bare name would find this method first and call itself without
  // end.
  return kv::FillList(column, row, interactive, calc);
}

}  // namespace kv
