/*
 * Computes a report worksheet: cells are sorted into kinds, lists expanded, formulas evaluated in
 * repeated passes, then text formulas, and last the grid's flags are set. Each formula is cut into
 * terms, every term gets a value (bracketed parts by recursion, most words through the installed
 * functions) and the terms are folded by operator. A formula that reads a formula cell not yet
 * computed fails with error 199 and is tried again in the next pass, so formulas may stand in any
 * order. Errors and text results travel through the one shared state_, so a caller must look at
 * them before it starts another evaluation.
 */
#include "engine/reports/KVReportCalc.h"

#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The limit counts the terms of one bracket level, since a bracketed part is cut by its own
// evaluation. One term more ends with error 8.
constexpr int kReportMaxTerms = 100;
// Brackets nested deeper than this end the evaluation with error 8 instead of the stack.
constexpr int kReportMaxNesting = 200;

// The operator stored with a term is the one to its right. Last marks the closing term, which has
// none and therefore is never folded away.
enum class TReportTermOp : uint8_t { None = 0, Plus = 1, Minus = 2, Times = 3, Divide = 4, Power = 5, Last = 100 };

// One term of an expression. An operator writes its result into the term on its right and marks
// the left one Used, so the outcome always ends up in the last item. An item keeps its own Op when
// it receives a result, which lets a later step go on from there.
struct RFormulaItem {
  std::string Term;
  double Value = 0;
  // The marker, not an empty string, means "no text", because an empty quoted text is a text too.
  std::string TextValue = kReportNoString;
  bool Done = false;
  bool Used = false;
  bool Negate = false;
  TReportTermOp Op = TReportTermOp::None;
  bool IsText() const { return TextValue != kReportNoString; }
};

// The words the evaluator answers itself.
enum class TReportOwnWord : uint8_t { None, HDatum, HJaar, HMaand, HDag, HBoekjaar, LaatsteOSDatum };

// When Own is not None the evaluator answers the word itself and Function and Kind are not used.
struct TReportDispatchRow {
  bool FirstFour;  // the term's first four characters equal the word; else the term starts with it
  std::string_view Word;
  TReportOwnWord Own;
  TReportWord Function;
  int Kind;
};

// Tried top to bottom; the first match evaluates the term.
constexpr std::array<TReportDispatchRow, 32> kReportDispatch = {{
    {true, "BRON", TReportOwnWord::None, TReportWord::Bron, 0},
    {false, "GROEPVANNAAR", TReportOwnWord::None, TReportWord::GroepVanNaar, 1},
    {false, "GROEP", TReportOwnWord::None, TReportWord::Groep, 0},
    {false, "BELFONDS", TReportOwnWord::None, TReportWord::Belfonds, 0},
    {false, "FORMULE", TReportOwnWord::None, TReportWord::Formule, 0},
    {false, "HDATUM", TReportOwnWord::HDatum, TReportWord::Bron, 0},
    {false, "HJAAR", TReportOwnWord::HJaar, TReportWord::Bron, 0},
    {false, "HMAAND", TReportOwnWord::HMaand, TReportWord::Bron, 0},
    {true, "HDAG", TReportOwnWord::HDag, TReportWord::Bron, 0},
    {false, "HBOEKJAAR", TReportOwnWord::HBoekjaar, TReportWord::Bron, 0},
    {false, "DATUM(", TReportOwnWord::None, TReportWord::Datum, 0},
    {true, "SOM(", TReportOwnWord::None, TReportWord::RangeStatistic, 1},
    {true, "GEM(", TReportOwnWord::None, TReportWord::RangeStatistic, 2},
    {true, "MIN(", TReportOwnWord::None, TReportWord::RangeStatistic, 3},
    {true, "MAX(", TReportOwnWord::None, TReportWord::RangeStatistic, 4},
    {false, "STDEVVANNAAR[", TReportOwnWord::None, TReportWord::VanNaar, 6},
    {false, "STDEV(", TReportOwnWord::None, TReportWord::RangeStatistic, 6},
    {false, "AANTALVANNAAR[", TReportOwnWord::None, TReportWord::VanNaar, 5},
    {false, "AANTAL(", TReportOwnWord::None, TReportWord::RangeStatistic, 5},
    {false, "VANNAAR[", TReportOwnWord::None, TReportWord::VanNaar, 1},
    {false, "MAXVANNAAR[", TReportOwnWord::None, TReportWord::VanNaar, 2},
    {false, "MINVANNAAR[", TReportOwnWord::None, TReportWord::VanNaar, 3},
    {false, "GEMVANNAAR[", TReportOwnWord::None, TReportWord::VanNaar, 4},
    {false, "MAAND(", TReportOwnWord::None, TReportWord::DatePart, 2},
    {false, "JAAR(", TReportOwnWord::None, TReportWord::DatePart, 1},
    {true, "DAG(", TReportOwnWord::None, TReportWord::DatePart, 3},
    {false, "WEEK(", TReportOwnWord::None, TReportWord::DatePart, 4},
    {false, "DAGVDWEEK(", TReportOwnWord::None, TReportWord::DatePart, 5},
    {false, "LAATSTEOSDATUM", TReportOwnWord::LaatsteOSDatum, TReportWord::Bron, 0},
    {true, "ALS(", TReportOwnWord::None, TReportWord::Als, 0},
    {false, "AFRONDEN(", TReportOwnWord::None, TReportWord::Rounding, 1},
    {false, "GEHEEL(", TReportOwnWord::None, TReportWord::Rounding, 2},
}};

// Words are matched by their beginning, so a longer word must stand above a shorter one it starts
// with: GROEPVANNAAR comes before GROEP, or it would be taken for GROEP. Terms under four
// characters, such as the address "B12", are never words.
const TReportDispatchRow* FindReportDispatch(const std::string& term) {
  if (term.size() < 4) return nullptr;
  for (const TReportDispatchRow& row : kReportDispatch) {
    const bool match = row.FirstFour ? std::string_view(term).substr(0, 4) == row.Word
                                     : std::string_view(term).starts_with(row.Word);
    if (match) return &row;
  }
  return nullptr;
}

// Serves both the cutting into terms and the check on the last character, so an operator added
// here takes part in both.
TReportTermOp ReportOpOf(char c) {
  switch (c) {
    case '+': return TReportTermOp::Plus;
    case '-': return TReportTermOp::Minus;
    case '*': return TReportTermOp::Times;
    case '/': return TReportTermOp::Divide;
    case '^': return TReportTermOp::Power;
    default: return TReportTermOp::None;
  }
}

// Thrown inside an evaluation for what ends it with error 8.
struct TReportEvalRangeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// ---- Helpers --------------------------------------------------------------------------------

bool ParseCellAddress(const std::string& text, int& row, int& column) {
  // Every failure leaves the valid address (1, 1) behind, so a caller that ignores the result
  // still holds a cell that exists.
  auto fail = [&] {
    row = 1;
    column = 1;
    return false;
  };
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'Z') return fail();
  long long r = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return fail();
    r = r * 10 + (text[i] - '0');
    // Tested after each digit rather than at the end, so a long row of digits stops here before r
    // can overflow.
    if (r > kReportRows) return fail();
  }
  // "A" has code 65, so it becomes column 1; "C12" gives column 3, row 12.
  column = text[0] - 64;
  row = static_cast<int>(r);
  return true;
}

// When the first check fails, row and column keep what the caller had in them; only a failing
// address sets them to 1.
bool ParseReferenceFormula(const std::string& text, int& row, int& column) {
  if (text.size() < 3 || text[0] != '=') return false;
  return ParseCellAddress(UpperCase(text.substr(1)), row, column);
}

uint8_t CheckDateInBookYears(const Book& book, bool oneMoreYear, TDateTime date) {
  // Built from calendar dates only: a range that would end past the last date there is ends on
  // that date instead of wrapping.
  TDateTime first = 0;
  TDateTime last = 0;
  const int lastYear = book.LastBoekjaar + (oneMoreYear ? 2 : 1);
  if (!TryEncodeDate(book.FirstBoekjaar, 1, 1, first)) return 90;
  if (!TryEncodeDate(lastYear, 12, 31, last)) {
    // The last year cannot be encoded either because it is too small or because it lies past 9999.
    // Being below the first year, which did encode, means the range is empty; otherwise the range
    // is cut off at the last date there is.
    if (lastYear < book.FirstBoekjaar) return 90;
    last = EncodeDate(9999, 12, 31);
  }
  return date < first || date > last ? 90 : 0;
}

uint8_t CheckYearInBookYears(const Book& book, int year) {
  return year < book.FirstBoekjaar || year > book.LastBoekjaar ? 91 : 0;
}

// Capitalises the whole text and then copies each quoted part back from the original. The
// positions found in the original are used in the copy, so the capitals must take as many bytes as
// the small letters. An opening quote without a partner ends the loop and what follows it stays in
// capitals.
std::string UpperCaseOutsideQuotes(const std::string& text) {
  std::string up = AnsiUpperCase(text);
  std::size_t open = text.find('"');
  while (open != std::string::npos) {
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) break;
    up.replace(open, close - open + 1, text, open, close - open + 1);
    open = text.find('"', close + 1);
  }
  return up;
}

// ---- The view -------------------------------------------------------------------------------

TReportShown& TReportView::Cell(int column, int row) {
  // Columns and rows count from 1 and a column's cells lie next to each other: column 2, row 3 is
  // index kReportRows + 2. Without the check a row too high would silently land in the next
  // column.
  if (column < 1 || column > kReportColumns || row < 1 || row > kReportRows)
    throw std::out_of_range("report view cell");
  return cells_[static_cast<std::size_t>(column - 1) * kReportRows + static_cast<std::size_t>(row - 1)];
}

// Shares the bounds check and index of the other overload, which changes nothing itself; the const
// reference returned keeps the caller from writing.
const TReportShown& TReportView::Cell(int column, int row) const {
  return const_cast<TReportView*>(this)->Cell(column, row);
}

// ---- No functions installed -----------------------------------------------------------------

double TReportNoFunctions::EvalWord(TReportWord, int, const std::string& term, TReportCalc& calc) {
  // The error goes into the shared state because a word is part of a running formula; a text
  // formula or list has no such evaluation and reports in its own cell.
  calc.State().CalcError = 2;
  calc.State().CalcErrorDetail = term;
  return 0;
}

std::string TReportNoFunctions::EvalTextFunction(int column, int row, TReportCalc& calc) {
  ReportEntry& e = calc.Sheet().Cell(column, row);
  e.ErrorCode = 2;
  e.ErrorDetail = CutChars(e.Text, kReportErrorDetailMax);
  return {};
}

std::string TReportNoFunctions::FillList(int, int, bool, TReportCalc&) { return {}; }

// ---- The calculation ------------------------------------------------------------------------

TReportCalc::TReportCalc(TReportSheet& sheet, TReportView& view, TReportFunctions& functions, TReportContext context)
    : sheet_(sheet), view_(view), functions_(functions), context_(std::move(context)) {}

// CalcError is cleared at the start, but CalcTextResult is only ever set, never cleared. A caller
// that wants to know whether this expression ended in a text must put kReportNoString there first,
// as CalcCell does.
double TReportCalc::EvaluateExpression(const std::string& expression) { return EvaluateTerms(expression, 0); }

// Tells three outcomes apart: no word of the language (matched false, so the term may still be an
// address, number or text), a word answered here (alwaysStored true), and a word passed to the
// functions, whose value counts only when CalcError stayed 0.
double TReportCalc::WordValue(const std::string& term, bool& matched, bool& alwaysStored) {
  matched = false;
  alwaysStored = false;
  const TReportDispatchRow* row = FindReportDispatch(term);
  if (row == nullptr) return 0;
  matched = true;
  const Session& session = context_.session;
  const TDateTime today = session.Today();
  switch (row->Own) {
    case TReportOwnWord::HDatum: alwaysStored = true; return today;
    case TReportOwnWord::HJaar: alwaysStored = true; return YearOf(today);
    case TReportOwnWord::HMaand: alwaysStored = true; return MonthOf(today);
    case TReportOwnWord::HDag: alwaysStored = true; return DayOf(today);
    case TReportOwnWord::HBoekjaar: alwaysStored = true; return session.CurBoekjaar;
    case TReportOwnWord::LaatsteOSDatum: {
      alwaysStored = true;
      const auto* last = context_.book.LastWOS();
      // A book without transactions gives 0 and no error.
      return last ? last->Datum : 0;
    }
    case TReportOwnWord::None: break;
  }
  return functions_.EvalWord(row->Function, row->Kind, term, *this);
}

// Works on one bracket level. Whatever goes wrong is caught at the level where it happens and left
// in CalcError; the level above sees the code after the call and stops as well.
double TReportCalc::EvaluateTerms(const std::string& expression, int depth) {
  TReportEvalState& st = state_;
  try {
    st.CalcError = 0;
    if (depth > kReportMaxNesting) throw TReportEvalRangeError("nesting");
    // 1. Capitals outside quotes, trimmed, without "$".
    std::string ex = UpperCaseOutsideQuotes(Trim(expression));
    RemoveChar(ex, '$');
    // 2. Checks.
    if (ex.empty()) {
      st.CalcError = 9;
      return 0;
    }
    const char lastChar = ex.back();
    const char firstChar = ex.front();
    // A closing operator would have no right term. A leading minus passes, because it is a sign
    // that is taken off when the term gets its value.
    if (ReportOpOf(lastChar) != TReportTermOp::None || firstChar == '*' || firstChar == '/' || firstChar == '^') {
      st.CalcError = 6;
      return 0;
    }
    // 3. Cutting into terms.
    std::vector<RFormulaItem> items;
    int level = 0;
    int quotes = 0;
    bool inQuotes = false;
    std::size_t start = 0;
    // Cuts from start up to, but not including, end. The caller moves start past the operator
    // afterwards.
    auto addTerm = [&](std::size_t end, TReportTermOp op) {
      if (static_cast<int>(items.size()) >= kReportMaxTerms) throw TReportEvalRangeError("terms");
      RFormulaItem item;
      item.Term = ex.substr(start, end - start);
      item.Op = op;
      items.push_back(std::move(item));
    };
    for (std::size_t i = 0; i < ex.size(); ++i) {
      const char c = ex[i];
      if (c == '(' || c == '[') {
        if (++level > kReportMaxNesting) throw TReportEvalRangeError("nesting");
      }
      if (c == ')' || c == ']') --level;
      if (c == '"') {
        ++quotes;
        inQuotes = !inQuotes;
      }
      // The last character closes the final term. An open bracket is reported before an unpaired
      // quote, so an expression with both gives error 1.
      if (i + 1 == ex.size()) {
        if (level != 0)
          st.CalcError = 1;
        else if (quotes % 2 != 0)
          st.CalcError = 35;
        else
          addTerm(ex.size(), TReportTermOp::Last);
      } else if (!inQuotes && level == 0 && i >= 1) {
        const TReportTermOp op = ReportOpOf(c);
        const char prev = ex[i - 1];
        // A minus right after another operator is a sign, not a second operator: "2--3" is cut
        // into "2" and "-3" and gives 5.
        const bool afterOperator = prev == '(' || prev == '*' || prev == '+' || prev == '-' || prev == '/' ||
                                   prev == '=' || prev == '^';
        if (op != TReportTermOp::None && !afterOperator) {
          addTerm(i, op);
          start = i + 1;
        }
      }
    }
    if (st.CalcError != 0) return 0;
    // 4. The value of each term.
    for (RFormulaItem& t : items) {
      if (st.CalcError != 0) break;
      // The sign comes off before the term is recognised, since the tests below look at its first
      // character. It is put back on the value once all terms are known.
      if (!t.Term.empty() && t.Term[0] == '-') {
        t.Negate = true;
        t.Term.erase(0, 1);
      }
      if (t.Term.empty()) {
        st.CalcError = 6;
        break;
      }
      if (t.Term[0] == '(') {
        // A bracketed part: its own evaluation. Its text, if any, is not the term's value, and
        // it does not become this cell's text either.
        const std::string textBefore = st.CalcTextResult;
        const std::string inner = t.Term.size() >= 2 ? t.Term.substr(1, t.Term.size() - 2) : std::string();
        // The inner evaluation uses the same state, so an error in it is still set when this loop
        // comes round, and ends it.
        t.Value = EvaluateTerms(inner, depth + 1);
        st.CalcTextResult = textBefore;
        t.Done = true;
        continue;
      }
      bool matched = false;
      bool alwaysStored = false;
      // A function evaluates its arguments on their own; a text they end with is not the
      // cell's text. Only ALS gives a text as its result.
      const std::string textBefore = st.CalcTextResult;
      // Cleared so that a text found after the call can only come from this call and not from an
      // earlier term.
      st.CalcTextResult = kReportNoString;
      const double wordValue = WordValue(t.Term, matched, alwaysStored);
      const std::string wordText = st.CalcTextResult;
      st.CalcTextResult = textBefore;
      // A word that failed leaves its term not done; the error it set ends the loop at the next
      // round.
      if (matched) {
        if (alwaysStored || st.CalcError == 0) {
          t.Value = wordValue;
          t.Done = true;
          if (!alwaysStored && wordText != kReportNoString && FindReportDispatch(t.Term)->Function == TReportWord::Als) {
            t.TextValue = wordText;
            t.Value = 0;
          }
        }
        continue;
      }
      const char c0 = t.Term[0];
      // Words were tried first, so what starts with a letter here is either a cell address or
      // unknown to the language.
      if (c0 >= 'A' && c0 <= 'Z') {
        int row = 0;
        int column = 0;
        if (!ParseCellAddress(t.Term, row, column)) {
          st.CalcError = 2;
          st.CalcErrorDetail = t.Term;
          break;
        }
        // The address parser lets row 0 through, so "A0" is stopped here and ends with error 8.
        if (row == 0) throw TReportEvalRangeError("row 0");
        const ReportEntry& cell = sheet_.Cell(column, row);
        // This failure is what makes the passes work: the formula stays uncomputed and is tried
        // again once the cell it reads has its value.
        if (!cell.Computed) {
          st.CalcError = 199;
          st.CalcErrorDetail = t.Term;
          break;
        }
        if (cell.IsNumber) {
          t.Value = cell.Value;
        } else {
          // The text of a cell is read from the view, where it is kept. A cell without any text
          // counts as the number 0, so an empty cell can be added or multiplied.
          t.Value = 0;
          const TReportShown& shown = view_.Cell(column, row);
          if (!shown.HasValue && !shown.Text.empty()) t.TextValue = shown.Text;
        }
        t.Done = true;
        continue;
      }
      double number = 0;
      if (ParseNumber(t.Term, number, false, context_.fs)) {
        t.Value = number;
        t.Done = true;
      } else if (c0 == '"') {
        t.TextValue = t.Term.size() >= 2 ? t.Term.substr(1, t.Term.size() - 2) : std::string();
        t.Value = 0;
        t.Done = true;
      } else {
        st.CalcError = 2;
        st.CalcErrorDetail = t.Term;
        break;
      }
    }
    if (st.CalcError != 0) return 0;
    // 5. Every term must have its value.
    for (const RFormulaItem& t : items)
      if (!t.Done) {
        st.CalcError = 3;
        return 0;
      }
    // 6. Signs.
    for (RFormulaItem& t : items)
      if (t.Negate) t.Value = -t.Value;
    // A value too large for a number (a typed 1E999, a term's own result) or no number at all is
    // a failed calculation, as every step below that leaves one is: error 8, never "INF" or
    // "NAN" in a cell, a chart or an export.
    const auto finite = [](double x) {
      if (!std::isfinite(x)) throw TReportEvalRangeError("no finite number");
      return x;
    };
    for (const RFormulaItem& t : items)
      if (!t.IsText()) finite(t.Value);
    // 7. Operators: ^, then * and /, then + and -; each left to right.
    auto nextUnused = [&](std::size_t j) {
      for (std::size_t k = j + 1; k < items.size(); ++k)
        if (!items[k].Used) return k;
      throw TReportEvalRangeError("operator without a right term");
    };
    // Going from left to right makes a chain of powers group from the left: "2^3^2" is 8^2 = 64.
    for (std::size_t j = 0; j < items.size(); ++j) {
      RFormulaItem& a = items[j];
      if (a.Used || a.Op != TReportTermOp::Power) continue;
      RFormulaItem& b = items[nextUnused(j)];
      if (a.IsText() || b.IsText())
        st.CalcError = 36;
      else
        b.Value = finite(PowerOf(a.Value, b.Value));
      a.Used = true;
    }
    for (std::size_t j = 0; j < items.size(); ++j) {
      RFormulaItem& a = items[j];
      if (a.Used || (a.Op != TReportTermOp::Times && a.Op != TReportTermOp::Divide)) continue;
      RFormulaItem& b = items[nextUnused(j)];
      a.Used = true;
      if (a.IsText() || b.IsText()) {
        st.CalcError = 36;
        continue;
      }
      if (a.Op == TReportTermOp::Divide) {
        // Tested before dividing, so a zero divisor gives its own error 7; the infinite result
        // would otherwise end as error 8. An empty cell as divisor gives 7 too.
        if (b.Value == 0) {
          st.CalcError = 7;
          return 0;
        }
        b.Value = finite(a.Value / b.Value);
      } else {
        b.Value = finite(a.Value * b.Value);
      }
    }
    // Plus joins as soon as one side is a text, and the order from left to right decides when:
    // 1+2+"a" gives "3a", but "a"+1+2 gives "a12". In "2+3*4" the last item already holds 12 here
    // and becomes 14.
    for (std::size_t j = 0; j < items.size(); ++j) {
      RFormulaItem& a = items[j];
      if (a.Used || (a.Op != TReportTermOp::Plus && a.Op != TReportTermOp::Minus)) continue;
      RFormulaItem& b = items[nextUnused(j)];
      a.Used = true;
      if (!a.IsText() && !b.IsText()) {
        b.Value = finite(a.Op == TReportTermOp::Plus ? a.Value + b.Value : a.Value - b.Value);
      } else if (a.Op == TReportTermOp::Minus) {
        st.CalcError = 36;
      } else {
        const std::string left = a.IsText() ? a.TextValue : FloatToStr(a.Value, context_.fs);
        const std::string right = b.IsText() ? b.TextValue : FloatToStr(b.Value, context_.fs);
        b.TextValue = left + right;
        b.Value = 0;
      }
    }
    // 8. The result is the last term's.
    if (items.empty()) {
      if (st.CalcError == 0) st.CalcError = 9;
      return 0;
    }
    const RFormulaItem& result = items.back();
    if (result.IsText()) st.CalcTextResult = result.TextValue;
    return result.Value;
  } catch (const std::exception&) {
    st.CalcError = 8;
    return 0;
  }
}

// A failed cell keeps Computed false, which is why a later pass tries it again, and keeps its last
// error code to show if no pass succeeds. A computed cell is skipped from then on, so its value
// cannot change within a recalculation.
void TReportCalc::CalcCell(int column, int row, int& computedCount, int& failedCount) {
  ReportEntry& e = sheet_.Cell(column, row);
  if (!e.IsFormula || e.Computed) return;
  std::string formula = Trim(e.Text);
  RemoveFormulaBlanks(formula);
  formula.erase(0, 1);
  state_.CalcError = 0;
  state_.CalcErrorDetail.clear();
  // EvaluateExpression resets neither the detail nor the text, so leftovers of the previous cell
  // would otherwise be taken for this one's.
  state_.CalcTextResult = kReportNoString;
  const double value = EvaluateExpression(formula);
  if (state_.CalcError != 0) {
    e.ErrorCode = state_.CalcError;
    e.ErrorDetail = CutChars(state_.CalcErrorDetail, kReportErrorDetailMax);
    ++failedCount;
    return;
  }
  // Wipes the code an earlier pass may have left, such as 199 for a cell that was not ready then.
  e.ErrorCode = 0;
  e.Computed = true;
  if (state_.CalcTextResult == kReportNoString) {
    e.Value = value;
    e.IsNumber = true;
  } else {
    e.Value = 0;
    e.IsNumber = false;
    // The text must be in the view at once, because other formulas read it there during the same
    // pass. A number waits in the sheet entry until ShowCellResult.
    TReportShown& shown = view_.Cell(column, row);
    shown.Text = state_.CalcTextResult;
    shown.HasValue = false;
  }
  ++computedCount;
}

// Decides what a cell is from its text alone and resets everything the previous recalculation
// left. Constants are marked Computed here, so formulas can read them from the first pass on;
// formulas stay open for the passes.
void TReportCalc::ClassifyCell(int column, int row, bool& hasList) {
  ReportEntry& e = sheet_.Cell(column, row);
  TReportShown& shown = view_.Cell(column, row);
  e.IsNumber = false;
  e.Value = 0;
  e.Computed = false;
  e.IsFormula = false;
  e.ErrorCode = 0;
  e.ErrorDetail.clear();
  if (e.Text.empty()) {
    e.Computed = true;
    return;
  }
  if (e.Text[0] == '=') {
    e.IsFormula = true;
    return;
  }
  double number = 0;
  // A number too large to hold ("1E999") stays the text it is.
  if (ParseNumber(e.Text, number, false, context_.fs) && std::isfinite(number)) {
    e.IsNumber = true;
    e.Value = number;
    e.Computed = true;
    shown.Value = number;
    shown.HasValue = true;
    return;
  }
  // Stays uncomputed: its text is made only after the passes, and a formula that refers to it gets
  // error 199.
  if (e.Text[0] == '$') return;
  const std::string up = AnsiUpperCase(e.Text);
  if (up == "#RAPPORTNAAM") {
    shown.Text = std::filesystem::path(context_.ReportFileName).filename().string();
    return;
  }
  if (up == "#BOEKHOUDINGNAAM") {
    shown.Text = context_.session.DataFileName;
    return;
  }
  if (up.starts_with("#LIJST(")) {
    hasList = true;
    return;
  }
  e.Computed = true;
  shown.Text = e.Text;
}

// Both counts start at 0 in each pass and cover formulas tried in that pass only. The loops run on
// the members atRow_ and atColumn_ so that the error box can name the cell an exception came from.
void TReportCalc::RunPass(bool rowByRow, int& computed, int& failed) {
  computed = 0;
  failed = 0;
  const int cols = sheet_.ColCount;
  const int rows = sheet_.RowCount;
  if (rowByRow) {
    for (atRow_ = 1; atRow_ <= rows; ++atRow_)
      for (atColumn_ = 1; atColumn_ <= cols; ++atColumn_) CalcCell(atColumn_, atRow_, computed, failed);
  } else {
    for (atColumn_ = 1; atColumn_ <= cols; ++atColumn_)
      for (atRow_ = 1; atRow_ <= rows; ++atRow_) CalcCell(atColumn_, atRow_, computed, failed);
  }
}

void TReportCalc::ShowCellResult(int column, int row) {
  const ReportEntry& e = sheet_.Cell(column, row);
  TReportShown& shown = view_.Cell(column, row);
  // Only the bits the recalculation owns are cleared; the others hold the cell's formats and must
  // survive.
  shown.Flags &= ~(kReportShowsNumber | kReportShowsText | kReportCellMark);
  // A formula that gave a text passes through without a flag; CalcCell already put its text in the
  // view.
  if (e.IsFormula) {
    if (e.ErrorCode != 0) {
      shown.Text = "Error: " + std::to_string(e.ErrorCode);
      shown.HasValue = false;
      shown.Flags |= kReportShowsText;
    } else if (e.IsNumber) {
      shown.Value = e.Value;
      shown.HasValue = true;
      shown.Flags |= kReportShowsNumber;
    }
    return;
  }
  shown.Flags |= e.IsNumber ? kReportShowsNumber : kReportShowsText;
}

void TReportCalc::CalculateReport() {
  if (running_) return;
  // Resets the flag on every way out. It is declared outside the try block, so running_ is still
  // set while the catch block shows its box, and a recalculation set off from there does nothing.
  struct TRunning {
    bool& flag;
    explicit TRunning(bool& f) : flag(f) { flag = true; }
    ~TRunning() { flag = false; }
  } running(running_);
  // A new number for each recalculation lets the functions notice that data they kept belongs to
  // an earlier one.
  ++serial_;
  const auto started = std::chrono::steady_clock::now();
  state_.CalcFailed = false;
  view_.CircularWarning = false;
  const int cols = sheet_.ColCount;
  const int rows = sheet_.RowCount;
  try {
    // The values shown are cleared; the cells are classified.
    bool hasList = false;
    for (atColumn_ = 1; atColumn_ <= cols; ++atColumn_)
      for (atRow_ = 1; atRow_ <= rows; ++atRow_) {
        TReportShown& shown = view_.Cell(atColumn_, atRow_);
        shown.Text.clear();
        shown.Value = 0;
        shown.HasValue = false;
        ClassifyCell(atColumn_, atRow_, hasList);
      }
    // Lists are expanded before the passes.
    if (hasList) {
      // Lists come first because the names they write are cells that formulas may read;
      // PutReportText marks such cells as computed.
      for (atColumn_ = 1; atColumn_ <= cols; ++atColumn_)
        for (atRow_ = 1; atRow_ <= rows; ++atRow_) {
          const ReportEntry& e = sheet_.Cell(atColumn_, atRow_);
          if (e.IsNumber || e.IsFormula || e.Text.empty() || e.Text[0] != '#') continue;
          if (!AnsiUpperCase(e.Text).starts_with("#LIJST(")) continue;
          const std::string title = functions_.FillList(atColumn_, atRow_, false, *this);
          view_.Cell(atColumn_, atRow_).Text = title;
        }
    }
    // The passes: column by column, then row by row, then column by column until a pass fails
    // nothing or computes nothing.
    int computed = 0;
    int failed = 0;
    passCount_ = 1;
    RunPass(false, computed, failed);
    if (failed > 0) {
      passCount_ = 2;
      // The change of direction settles references the first order meets too early. With A2 "=B1"
      // and B1 "=1+1", going by column reaches A2 before B1 and fails; going by row reaches B1
      // first, so A2 gets 2.
      RunPass(true, computed, failed);
      if (failed > 0) {
        // Ends for certain: each further round needs at least one newly computed cell, and
        // computed cells are not done again. A lasting error such as a division by zero keeps
        // failed above 0, so it is the computed count that stops the loop then.
        do {
          ++passCount_;
          RunPass(false, computed, failed);
        } while (failed > 0 && computed > 0);
      }
    }
    // Text formulas, once every formula has its value.
    for (atColumn_ = 1; atColumn_ <= cols; ++atColumn_)
      for (atRow_ = 1; atRow_ <= rows; ++atRow_) {
        ReportEntry& e = sheet_.Cell(atColumn_, atRow_);
        if (e.Text.empty() || e.Text[0] != '$') continue;
        std::string text = functions_.EvalTextFunction(atColumn_, atRow_, *this);
        TReportShown& shown = view_.Cell(atColumn_, atRow_);
        shown.HasValue = false;
        // The error code was cleared when the cell was classified, so a code found here was set by
        // the text formula itself.
        shown.Text = e.ErrorCode != 0 ? "Error: " + std::to_string(e.ErrorCode) : std::move(text);
      }
    if (failed > 0 && computed == 0) {
      view_.CircularWarning = true;
      view_.StatusText = kReportCircular;
    }
    // What each cell shows.
    for (atColumn_ = 1; atColumn_ <= cols; ++atColumn_)
      for (atRow_ = 1; atRow_ <= rows; ++atRow_) ShowCellResult(atColumn_, atRow_);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    view_.StatusText = "Berekening in " + FloatToTextDec(3, seconds, context_.fs) + " s in " +
                       std::to_string(passCount_) + " loops  ";
  } catch (const std::exception& ex) {
    state_.CalcFailed = true;
    ShowInternalError("Fout tijdens het uitvoeren van de berekeningen! Cel(" + std::to_string(atColumn_) + "," +
                          std::to_string(atRow_) + ")",
                      ex.what());
  }
}

// Sets both the sheet entry and the view, because the evaluator takes the Computed mark from the
// one and the text from the other. The text is not parsed: "12" put here reads as text during this
// recalculation, while the next one classifies it afresh as a number.
void PutReportText(TReportCalc& calc, int column, int row, const std::string& text) {
  ReportEntry& e = calc.Sheet().Cell(column, row);
  e.Text = text;
  e.IsNumber = false;
  e.Value = 0;
  e.IsFormula = false;
  e.Computed = true;
  e.ErrorCode = 0;
  e.ErrorDetail.clear();
  TReportShown& shown = calc.View().Cell(column, row);
  shown.Text = text;
  shown.HasValue = false;
  shown.Value = 0;
}

}  // namespace kv
