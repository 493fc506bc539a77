/*
 * Works out formulas, checks them against the book and puts them into words. CalcFormula goes in
 * two stages: TermDateAndYear and TermValue first give each term a value of its own in results,
 * then TReduction folds a copy of those values together until the last term holds the answer.
 * CalcFormulaForYear only picks the date and reads the final entry of results. CheckFormula and
 * TTermText use the same terms without calculating. An exception raised while a term is worked out
 * ends in CalcFormula, which reports it and returns feOnbekend.
 */
#include "engine/core/KZFormules.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBezittingen.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZSaldosDetail.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"

namespace kv {

namespace detail {

// Operand kinds and figures of a term.
enum : uint8_t { ftBron = 1, ftGroep = 2, ftFonds = 3, ftGetal = 4 };
// Codes 1 to 4 are figures of a whole book year, the later ones depend on a date. The order
// counts: TermValue uses the code as an offset for groups, and TTermText::Figure chooses between
// year and date by comparing with fsSaldo and fsToekomstig.
enum : uint8_t {
  fsStartsaldo = 1,
  fsEindsaldo = 2,
  fsInkomsten = 3,
  fsUitgaven = 4,
  fsSaldo = 5,
  fsKoers = 6,
  fsAantal = 7,
  fsToekomstig = 8,
};
// fgDatum to fgJaar must stay consecutive, because Getal uses the code minus fgDatum as an index:
// fgMaand gives 4 - 2 = 2, the text "Maand[".
enum : uint8_t { fgConstante = 1, fgDatum = 2, fgDag = 3, fgMaand = 4, fgJaar = 5, fgBezTotaal = 6, fgBezRest = 7 };
enum : uint8_t { opPlus = 1, opMin = 2, opMaal = 3, opDeel = 4, opIs = 5 };

// "Jaar" of a term: 0 follows the evaluation date, 65535 is the formula's own year.
constexpr uint16_t kJaarRelatief = 0;
constexpr uint16_t kJaarFormule = 65535;
// Reads the stored year as an unsigned 16-bit number before it is compared with the two markers; a
// stored -1 would read as 65535, the formula's own year.
inline uint16_t TermJaar(const FormulaTerm& t) { return static_cast<uint16_t>(t.Jaar); }

// A future-balance term with a positive constant means day N of the month.
bool IsDagVanMaand(const FormulaTerm& t) {
  return (t.Type == ftBron || t.Type == ftGroep) && t.SaldoType == fsToekomstig && t.Constante > 0;
}
// The sign of the constant separates the two kinds of future balance: 10 is the 10th of a month,
// -30 is 30 days after the evaluation date, and 0 is the evaluation date itself.
bool IsDagenVooruit(const FormulaTerm& t) {
  return (t.Type == ftBron || t.Type == ftGroep) && t.SaldoType == fsToekomstig && t.Constante <= 0;
}
// The constant of a future-balance term as a whole number of days. A stored constant that is
// no such number (NaN, or far outside the days any date can have) makes the term unusable:
// false, and the evaluation reports the formula's error instead of converting it blindly.
constexpr double kMaxTermDays = 4000000;  // more days than lie between 1-1-0001 and 31-12-9999
bool TryRoundedConstant(const FormulaTerm& t, int& n) {
  const double c = std::nearbyint(t.Constante);
  // Written as a negated "<=" because every comparison with NaN is false, so NaN is refused here
  // too. The test has to come before the cast: converting a double that does not fit in an int is
  // undefined behaviour.
  if (!(std::fabs(c) <= kMaxTermDays)) return false;
  n = static_cast<int>(c);
  return true;
}
// The throwing form is for the evaluation, where no date can be made without the number. The
// display text uses TryRoundedConstant directly, so that a term with a bad constant can still be
// shown.
int RoundedConstant(const FormulaTerm& t) {
  int n = 0;
  if (!TryRoundedConstant(t, n)) throw std::out_of_range("ongeldige constante in een formuleregel");
  return n;
}

// The date D and year Y a term is evaluated for.
void TermDateAndYear(const Book& book, const WFormula& f, const FormulaTerm& t, TDateTime evalDate, TDateTime& d,
                     int& y) {
  const uint16_t jaar = TermJaar(t);
  // A year stored in the term goes before the future-balance rules: the date then comes from Maand
  // and Dag, and the constant plays no part in it.
  if (jaar != kJaarRelatief) {
    y = jaar == kJaarFormule ? f.Jaar : jaar;
    d = SafeEncodeDate(y, t.Maand, t.Dag);
  } else {
    y = std::min(YearOf(evalDate), static_cast<int>(book.LastBoekjaar));
    if (IsDagVanMaand(t)) {
      const int n = RoundedConstant(t);
      int year = 0, month = 0, day = 0;
      DecodeDate(evalDate, year, month, day);
      // The day must lie after the evaluation date, so the same day already moves on a month.
      // Evaluated on 15 March, a constant of 20 gives 20 March, while 15 gives 15 April and 10
      // gives 10 April.
      if (day >= n) AddMonthsYM(year, month, 1);
      d = SafeEncodeDate(year, month, n);
    } else if (IsDagenVooruit(t)) {
      d = evalDate + std::abs(RoundedConstant(t));
      // A constant that passed the range test can still carry the sum beyond the last valid date,
      // so the result is tested again before any balance is looked up with it.
      if (!IsValidDateTime(d)) throw std::out_of_range("datum buiten het bereik in een formuleregel");
    } else {
      // Other relative terms do not look past the end of the formula's own year. With f.Jaar 2023
      // and an evaluation on 10-2-2024, d becomes 31-12-2023 while y starts as 2024, if the book
      // runs that far.
      d = std::min(evalDate, EncodeDate(f.Jaar, 12, 31));
    }
  }
  // Only y is brought within the years of the book; d keeps its value, so the two can lie in
  // different years.
  if (y < book.FirstBoekjaar) y = book.FirstBoekjaar;
  if (y > book.LastBoekjaar) y = book.LastBoekjaar;
}

// Figures 1..5 of a single source.
double BronFigure(const Book& book, int bron, uint8_t figure, int y, TDateTime d) {
  const WBronnen& b = BronAt(book, bron);
  switch (figure) {
    case fsStartsaldo: return b.Startsaldo[CheckedSlot(y)];
    case fsEindsaldo: return BronYearSaldo(book, bron, y);
    case fsInkomsten: return b.Inkomsten[CheckedSlot(y)];
    case fsUitgaven: return b.Uitgaven[CheckedSlot(y)];
    case fsSaldo: return BronSaldoOnDate(book, bron, d, true);
    default: return 0;
  }
}

double TermValue(const Book& book, const Session& session, const FormulaTerm& t, TDateTime d, int y) {
  const int index = t.TypeNummer;
  const TDateTime today = DateOf(session.Today());
  switch (t.Type) {
    case ftBron:
      if (t.SaldoType == fsToekomstig) {
        BronAt(book, index);
        // Only days before today use the balance on that date; today itself already goes through
        // the forecast.
        return d < today ? BronSaldoOnDate(book, index, d, true) : SaldoVoorspelling(book, session, index, false, y, d);
      }
      return BronFigure(book, index, t.SaldoType, y, d);
    case ftGroep: {
      GroepAt(book, index);
      if (t.SaldoType >= fsStartsaldo && t.SaldoType <= fsUitgaven) {
        double start = 0, end = 0, received = 0, paid = 0;
        GroepSaldos(book, y, index, start, end, received, paid);
        // The array follows the order of codes 1 to 4, so fsInkomsten picks index 3 - 1 = 2, the
        // amount received.
        const double figures[] = {start, end, received, paid};
        return figures[t.SaldoType - fsStartsaldo];
      }
      if (t.SaldoType == fsSaldo) return GroupSaldoOnDate(book, GroepEntryForYear(book, index, y), d, true);
      if (t.SaldoType == fsToekomstig)
        return d < today ? GroupSaldoOnDate(book, index, d, true) : SaldoVoorspelling(book, session, index, true, y, d);
      return 0;
    }
    case ftFonds: {
      const belegingsfondsen& fonds = FondsAt(book, index);
      if (t.SaldoType == fsKoers || t.SaldoType == fsAantal) {
        double price = 0, shares = 0;
        BelfSaldoOnDate(book, index, d, true, price, shares);
        return t.SaldoType == fsKoers ? price : shares;
      }
      // Apart from price and number of shares, a fund has no figures of its own here: they are
      // read from the source that BronNr names. A future balance is not among them and gives 0.
      return BronFigure(book, fonds.BronNr, t.SaldoType, y, d);
    }
    case ftGetal:
      switch (t.SaldoType) {
        case fgConstante: return t.Constante;
        // The date enters the sum as a plain number of days, so subtracting one date term from
        // another gives the days between them.
        case fgDatum: return d;
        case fgDag: return DayOf(d);
        case fgMaand: return MonthOf(d);
        // Uses the year kept within the book, whereas day and month come from d. If the book ends
        // in 2024, a relative year term evaluated in 2025 gives 2024.
        case fgJaar: return y;
        case fgBezTotaal: return CalcBezittingenTotaal(book, session, false, d);
        case fgBezRest: return CalcBezittingenTotaal(book, session, true, d);
        default: return 0;
      }
    default: return 0;
  }
}

// The work tables of one evaluation: brackets, values and which terms are folded into the
// next one already. Index 1..count, as the terms.
class TReduction {
public:
  // Works on copies of the values and the brackets, so the formula stays as it is and the caller
  // keeps the separate value of each term.
  TReduction(const WFormula& f, const TResultsArray& values) : count_(f.TermCount), work_(values) {
    open_.assign(static_cast<std::size_t>(count_) + 1, false);
    close_.assign(open_.size(), false);
    done_.assign(open_.size(), false);
    op_.assign(open_.size(), 0);
    for (int j = 1; j <= count_; ++j) {
      const FormulaTerm& t = f.Terms[static_cast<std::size_t>(j) - 1];
      open_[j] = t.HaakjeOpen != 0;
      close_[j] = t.HaakjeSluiten != 0;
      op_[j] = t.Bewerkingsteken;
    }
  }

  // Reduces the innermost bracket pair, or when there is none all terms, until one value is
  // left. feGeen, or the error that stopped it.
  uint8_t Run() {
    // Each pass folds one bracket pair or, when no closing bracket is left, everything. For
    // (2+3)*4 the first pass puts 5 in term 2, two terms remain, and the second pass puts 20 in
    // term 3.
    for (;;) {
      const uint8_t error = Reduce(1, count_);
      if (error != feGeen) return error;
      int left = 0;
      for (int j = 1; j <= count_; ++j)
        if (!done_[j]) ++left;
      if (left < 2) return feGeen;
    }
  }

  // Folding moves values to the right and the last term is never folded away, so the answer ends
  // up there.
  double Value() const { return work_[static_cast<std::size_t>(count_)]; }

private:
  uint8_t Reduce(int first, int last) {
    int k = first;
    while (k <= last && !close_[k]) ++k;
    if (k <= last) {
      // The nearest opening bracket before the first closing one: an innermost pair.
      int i = k;
      while (i >= 1 && !open_[i]) --i;
      if (i < 1) {
        ShowWarning("Het aantal openende haken komt niet overeen met het aantal sluitende haken");
        return feHaakjeGesloten;
      }
      // Both marks are cleared before the recursive call. As k was the first closing bracket, none
      // is left between i and k, so that call goes straight to the arithmetic and the recursion is
      // one level deep.
      open_[i] = false;
      close_[k] = false;
      return Reduce(i, k);
    }
    // No brackets: "*" and "/" first, then "+" and "-", each from left to right. The operator
    // of term j joins it to the next term that is not folded yet.
    for (int j = first; j < last; ++j) {
      if (done_[j] || (op_[j] != opMaal && op_[j] != opDeel)) continue;
      const int n = Next(j);
      if (op_[j] == opMaal) {
        work_[n] = work_[j] * work_[n];
      } else {
        if (work_[n] == 0) return feDelingDoorNul;
        // The result goes into the right-hand term, which then is the left operand of the next
        // step: 12/4/3 puts 3 in term 2 and then 1 in term 3.
        work_[n] = work_[j] / work_[n];
      }
      done_[j] = true;
    }
    for (int j = first; j < last; ++j) {
      if (done_[j]) continue;
      const int n = Next(j);
      // By now products and quotients are folded, and Next steps over them. For 2+3*4, term 3
      // already holds 12, so term 1 joins term 3 directly and gives 14.
      work_[n] = op_[j] == opPlus ? work_[j] + work_[n] : work_[j] - work_[n];
      done_[j] = true;
    }
    return feGeen;
  }

  int Next(int j) const {
    // Needs no check against the end of a bracket pair: the closing term of the pair being reduced
    // is not folded yet, so the search stops there at the latest.
    int n = j + 1;
    while (n < count_ && done_[n]) ++n;
    return n;
  }

  int count_;
  TResultsArray work_;
  std::vector<bool> open_, close_, done_;
  std::vector<uint8_t> op_;
};

std::string FormulaErrorExtra(const std::string& name) {
  // The fixed text takes 49 characters, so the limit of 89 leaves 40 for the name. The closing
  // quote is added after the cut and is therefore kept with a long name.
  return CutToShortString("Onbekende fout bij het berekenen van de formule \"" + name, 89) + "\"";
}

}  // namespace detail

uint8_t CalcFormula(const Book& book, const Session& session, int formula, TResultsArray& results, TDateTime date) {
  // Two entries exist before anything can fail, so results.back() can be read and is 0 even when
  // the formula number is invalid.
  results.assign(2, 0.0);
  std::string name;
  try {
    if (!book.Formules.Valid(formula)) throw std::out_of_range("formule " + std::to_string(formula) + " bestaat niet");
    const WFormula& f = book.Formules[formula];
    name = f.Naam;
    const int count = f.TermCount;
    if (count < 0 || count > WFormula::kMaxTerms)
      throw std::out_of_range("formule met " + std::to_string(count) + " regels");
    // The extra two entries are the unused entry 0 and the formula's value at count + 1. That last
    // one stays 0 until the reduction succeeds, also when a term throws halfway.
    results.assign(static_cast<std::size_t>(count) + 2, 0.0);
    if (count == 0) return feGeen;
    for (int j = 1; j <= count; ++j) {
      const FormulaTerm& t = f.Terms[static_cast<std::size_t>(j) - 1];
      TDateTime d = 0;
      int y = 0;
      detail::TermDateAndYear(book, f, t, date, d, y);
      results[static_cast<std::size_t>(j)] = detail::TermValue(book, session, t, d, y);
    }
    detail::TReduction reduction(f, results);
    const uint8_t error = reduction.Run();
    // A formula that could not be worked out has no value: never a partial result.
    if (error != feGeen) return error;
    results[static_cast<std::size_t>(count) + 1] = reduction.Value();
    return feGeen;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZAlgFunkties", "CalcFormula", e.what(), "", detail::FormulaErrorExtra(name));
    return feOnbekend;
  }
}

double CalcFormulaForYear(const Book& book, const Session& session, int formula, int year, uint8_t* errorCode) {
  const TDateTime today = DateOf(session.Today());
  TDateTime date = today;
  if (today > EncodeDate(year, 12, 31))
    date = EncodeDate(year, 12, 31);
  else if (today < EncodeDate(year, 1, 1))
    date = EncodeDate(year, 1, 1);
  TResultsArray results;
  const uint8_t error = CalcFormula(book, session, formula, results, date);
  if (errorCode) *errorCode = error;
  // The last entry is the formula's value whatever the number of terms, and 0 after an error; a
  // caller that must tell that from a real 0 needs errorCode.
  return results.back();
}

uint8_t CheckFormula(const Book& book, std::span<const FormulaTerm> terms, int count, int year) {
  using namespace detail;
  uint8_t result = feGeen;
  try {
    if (count < 0 || static_cast<std::size_t>(count) > terms.size())
      throw std::out_of_range("formule met " + std::to_string(count) + " regels");
    const auto term = [&](int j) -> const FormulaTerm& { return terms[static_cast<std::size_t>(j) - 1]; };
    int depth = 0;
    for (int j = 1; j <= count; ++j) {
      // Opening is counted before closing, so a single term with both brackets is balanced.
      if (term(j).HaakjeOpen) ++depth;
      if (term(j).HaakjeSluiten) --depth;
      if (depth < 0) result = feHaakjeGesloten;
    }
    // Replaces the code set in the loop when the totals differ too. A formula like ")a+b(" ends at
    // depth 0 and keeps feHaakjeGesloten.
    if (depth != 0) result = feHaakjesOngelijk;
    for (int j = 1; j < count; ++j)
      if (term(j).Bewerkingsteken == opIs) result = feIsTekenMidden;
    for (int j = 1; j <= count; ++j) {
      const FormulaTerm& t = term(j);
      if (t.Type == ftBron && !book.Bronnen.Valid(t.TypeNummer)) result = feOnbekendeBron;
      if (t.Type == ftGroep && !book.Groepen.Valid(t.TypeNummer)) result = feOnbekendeGroep;
      if (t.Type == ftFonds && !book.Belfondsen.Valid(t.TypeNummer)) result = feOnbekendFonds;
    }
    // Leaving here protects the next loop, which uses TypeNummer as an index without testing it
    // again.
    if (result != feGeen) return result;
    for (int j = 1; j <= count; ++j) {
      const FormulaTerm& t = term(j);
      const uint16_t jaar = TermJaar(t);
      const int y = jaar == kJaarRelatief || jaar == kJaarFormule ? year : jaar;
      if (t.Type == ftBron && !book.Bronnen[t.TypeNummer].ActiveIn(y)) result = feBronNietActief;
      // A fund counts as active when its source is; groups are not tested for activity.
      if (t.Type == ftFonds && !BronAt(book, book.Belfondsen[t.TypeNummer].BronNr).ActiveIn(y))
        result = feFondsNietActief;
    }
    return result;
  } catch (const std::exception&) {
    return feOnbekend;
  }
}

std::string FormulaErrorText(uint8_t code) {
  switch (code) {
    case feHaakjeGesloten: return "Er wordt een haakje gesloten voordat deze geopend is!";
    case feHaakjesOngelijk: return "Het aantal openende haken is ongelijk aan het aantal sluitende haken!";
    case feIsTekenMidden: return "\"=\"-tekens mogen alleen op de laatste regel gebruikt worden";
    case feOnbekendeBron: return "De formule verwijst naar een onbekende bron";
    case feOnbekendeGroep: return "De formule verwijst naar een onbekende groep";
    case feOnbekendFonds: return "De formule verwijst naar een onbekend beleggingsfonds";
    case feBronNietActief: return "De bron gebruikt in de formule is niet aktief in het opgegeven boekjaar";
    case feFondsNietActief: return "Het beleggingsfonds gebruikt in de formule is niet aktief in het opgegeven boekjaar";
    case feOnbekend: return "Onbekende fout";
    case feDelingDoorNul: return "De formule deelt door nul";
    default: return "";
  }
}

namespace detail {

// The figure names end in an opening "[", which Figure closes after adding the year or date.
const char* FigureText(uint8_t figure) {
  switch (figure) {
    case fsStartsaldo: return ".startsaldo[";
    case fsEindsaldo: return ".eindsaldo[";
    case fsInkomsten: return ".inkomsten[";
    case fsUitgaven: return ".uitgaven[";
    case fsSaldo: return ".saldo[";
    case fsKoers: return ".koers[";
    case fsAantal: return ".aantal aandelen[";
    case fsToekomstig: return ".toekomstigsaldo[";
    default: return "";
  }
}

// Builds the text of one term; a date in the formula's own year names the year "Boekjaar".
class TTermText {
public:
  // Keeps references only, so book, session and term must outlive the object. Build appends to
  // text_, so one object serves for one text.
  TTermText(const Book& book, const Session& session, const FormulaTerm& t) : book_(book), session_(session), t_(t) {}

  std::string Build() {
    if (t_.HaakjeOpen) text_ += "(";
    Operand();
    if (t_.Type == ftBron || t_.Type == ftGroep || t_.Type == ftFonds) Figure();
    if (t_.HaakjeSluiten) text_ += ")";
    static const char* const kOperators[] = {"", "+", "-", "*", "/", "="};
    // The operator code is the index into the texts, 0 giving none; the test keeps an unknown code
    // from reading past the array.
    if (t_.Bewerkingsteken <= opIs) text_ += kOperators[t_.Bewerkingsteken];
    return text_;
  }

private:
  void Operand() {
    const int index = t_.TypeNummer;
    switch (t_.Type) {
      case ftBron:
        text_ += book_.Bronnen.Valid(index) ? "bron[" + Name(book_.Bronnen[index].Naam) + "]" : "[Onbekende Bron]";
        break;
      case ftGroep:
        text_ += book_.Groepen.Valid(index) ? "groep[" + Name(book_.Groepen[index].Naam) + "]" : "[Onbekende Groep]";
        break;
      case ftFonds:
        text_ += book_.Belfondsen.Valid(index) ? "beleggingsfonds[" + Name(book_.Belfondsen[index].Naam) + "]"
                                               : "[Onbekend beleggingsfonds]";
        break;
      case ftGetal: Getal(); break;
      default: break;
    }
  }

  void Getal() {
    static const char* const kDateParts[] = {"Datum[", "Dag[", "Maand[", "Jaar["};
    switch (t_.SaldoType) {
      case fgConstante: text_ += FloatToStr(t_.Constante, session_.Regional.UserFormatSettings); break;
      case fgDatum:
      case fgDag:
      case fgMaand:
      case fgJaar:
        text_ += kDateParts[t_.SaldoType - fgDatum];
        if (TermJaar(t_) == kJaarRelatief) {
          text_ += "Huidige datum]";
        } else {
          Date();
          text_ += "]";
        }
        break;
      case fgBezTotaal: text_ += "Bezittingen totaal"; break;
      case fgBezRest: text_ += "Bezittingen restwaarde"; break;
      default: break;
    }
  }

  // The days of a future-balance term; a constant no day count can be shown as it is stored.
  std::string DaysText() const {
    int n = 0;
    if (TryRoundedConstant(t_, n)) return std::to_string(std::abs(n));
    return FloatToStr(std::fabs(t_.Constante), session_.Regional.UserFormatSettings);
  }

  void Figure() {
    text_ += FigureText(t_.SaldoType);
    const uint16_t jaar = TermJaar(t_);
    if (t_.SaldoType < fsSaldo || t_.SaldoType > fsToekomstig) {
      // A year figure of the book year the formula is evaluated for.
      text_ += jaar == kJaarRelatief || jaar == kJaarFormule ? "Boekjaar]" : std::to_string(jaar) + "]";
    } else if (jaar != kJaarRelatief) {
      Date();
      // Must come before the general future-balance case, which would also match. A constant of 10
      // reads "Dag 10 v.d. maand]", one of -30 "Huidige datum+30]".
      text_ += "]";
    } else if (IsDagVanMaand(t_)) {
      text_ += "Dag " + DaysText() + " v.d. maand]";
    } else if (t_.SaldoType == fsToekomstig) {
      text_ += "Huidige datum+" + DaysText() + "]";
    } else {
      text_ += "Huidige datum]";
    }
  }

  // The term's date; in the formula's own year it is made from the current book year, whose
  // digits then read "Boekjaar" in the text so far.
  void Date() {
    const TFormatSettings& fs = session_.Regional.UserFormatSettings;
    const bool ownYear = TermJaar(t_) == kJaarFormule;
    const int year = ownYear ? session_.CurBoekjaar : TermJaar(t_);
    text_ += FormatDateTime(fs.ShortDateFormat, SafeEncodeDate(year, t_.Maand, t_.Dag), fs);
    if (ownYear) text_ = ReplaceTextNoCase(text_, std::to_string(session_.CurBoekjaar), "Boekjaar");
  }

  static std::string Name(const std::string& name) { return CutToShortString(name, 40); }

  const Book& book_;
  const Session& session_;
  const FormulaTerm& t_;
  std::string text_;
};

}  // namespace detail

std::string FormulaTermToText(const Book& book, const Session& session, const FormulaTerm& term) {
  return detail::TTermText(book, session, term).Build();
}

}  // namespace kv
