/*
 * Computes the built-in words of the report language from the text of a term. EvalWord picks an
 * evaluator, which cuts the arguments out of the term, hands operands back to the calculation's
 * EvaluateExpression and so may be entered again for nested words. Evaluators share the
 * calculation's state: CalcError and CalcErrorDetail carry a failure and CalcTextResult carries a
 * text beside the returned number, so the state must be read straight after a call. Month and day
 * names and cell texts take a separate path, which starts from a cell and writes the failure into
 * that cell.
 */
#include "engine/reports/KVReportGeneral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace {

// Month 1 stands at index 0, so a lookup subtracts one after checking the range.
constexpr std::array<const char*, 12> kReportMonthNames = {"Januari", "Februari", "Maart",     "April",
                                                           "Mei",     "Juni",     "Juli",      "Augustus",
                                                           "September", "Oktober", "November", "December"};
constexpr std::array<const char*, 7> kReportDayNames = {"Maandag", "Dinsdag",  "Woensdag", "Donderdag",
                                                        "Vrijdag", "Zaterdag", "Zondag"};

// The arguments between "WORD(" and the closing bracket.
std::string ReportArgumentsOf(const std::string& term, std::size_t wordLength) {
  // Also keeps the unsigned subtraction below from wrapping. With wordLength 6, "DATUM(1,2,2024)"
  // has 15 characters and gives the 8 characters "1,2,2024"; the last character is dropped without
  // a look at what it is.
  if (term.size() <= wordLength) return {};
  return term.substr(wordLength, term.size() - wordLength - 1);
}

void ReportUnexpected(TReportCalc& calc, const std::string& term) {
  calc.State().CalcError = 3;
  calc.State().CalcErrorDetail = kReportUnexpected + term;
}

// A function's value, or 0 with the unexpected-error code when it throws on the way.
template <class F>
double GuardedEval(const std::string& term, TReportCalc& calc, F&& body) {
  // Catches what the body throws, such as an out-of-range substr, so that one faulty term does not
  // end the whole calculation. Code 3 then replaces any code the body had already set.
  try {
    return body();
  } catch (const std::exception&) {
    ReportUnexpected(calc, term);
    return 0;
  }
}

// A number rounded to a whole one (halves to the even side) when it lies in [low, high].
bool ReportWholeIn(double value, int low, int high, int& whole) {
  // NaN would pass the range test below, since both comparisons are false for it, and then reach
  // the cast to int.
  if (!std::isfinite(value)) return false;
  // Rounding comes before the range test: for 1 to 12, a value of 12.5 becomes 12 and is accepted,
  // while 0.5 becomes 0 and is refused.
  const double r = std::nearbyint(value);
  if (r < low || r > high) return false;
  whole = static_cast<int>(r);
  return true;
}

// One operand or result of ALS: a quoted text, or an expression.
struct TReportAlsValue {
  bool IsText = false;
  double Number = 0;
  std::string Text;
};

// Gives false with CalcError set when the operand can't be evaluated; `out` is then not to be
// used. On success IsText tells which of Text and Number counts.
bool EvalALSArgument(const std::string& argument, TReportCalc& calc, TReportAlsValue& out) {
  const std::string text = Trim(argument);
  TReportEvalState& st = calc.State();
  // One quoted text is taken as it is; quoted texts joined by an operator are an expression.
  if (text.size() >= 2 && text.front() == '"' && text.find('"', 1) == text.size() - 1) {
    out.IsText = true;
    out.Text = text.substr(1, text.size() - 2);
    return true;
  }
  // Clears the text of an earlier operand, which would otherwise be taken for the result of this
  // one.
  st.CalcTextResult = kReportNoString;
  const double value = calc.EvaluateExpression(text);
  // Code 199 from the evaluation becomes 171 with this operand as the detail. Other codes become
  // 172 and keep the detail that the evaluation left.
  if (st.CalcError == 199) {
    st.CalcError = 171;
    st.CalcErrorDetail = text;
    return false;
  }
  if (st.CalcError != 0) {
    st.CalcError = 172;
    return false;
  }
  // An expression can yield a text, for instance from a nested ALS; it then arrives here and the
  // returned number is ignored.
  if (st.CalcTextResult != kReportNoString) {
    out.IsText = true;
    out.Text = st.CalcTextResult;
    st.CalcTextResult = kReportNoString;
  } else {
    out.IsText = false;
    out.Number = value;
  }
  return true;
}

// The first place outside round brackets and double quotes where `at` holds; npos when none.
template <class At>
std::size_t FindOutsideBrackets(const std::string& text, At at) {
  // Brackets and quotes are counted before `at` is asked, so an outermost closing bracket can
  // itself match and an opening one can't. Brackets inside quotes do not change the depth.
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth == 0 && at(i)) return i;
  }
  return std::string::npos;
}

// The next part of ALS's list: up to the next comma outside round brackets and double quotes;
// `rest` keeps what follows that comma.
std::string TakeALSPart(std::string& rest) {
  // From `A1>0,SOM(B1,B3),"a,b"` three calls take `A1>0`, `SOM(B1,B3)` and `"a,b"`. A further call
  // gives an empty part.
  const std::size_t comma = FindOutsideBrackets(rest, [&](std::size_t i) { return rest[i] == ','; });
  if (comma == std::string::npos) {
    std::string part = Trim(rest);
    rest.clear();
    return part;
  }
  std::string part = Trim(rest.substr(0, comma));
  rest.erase(0, comma + 1);
  return part;
}

// The first place of `op` in `condition` outside round brackets and double quotes.
std::size_t FindALSOperator(const std::string& condition, std::string_view op) {
  return FindOutsideBrackets(condition, [&](std::size_t i) { return condition.compare(i, op.size(), op) == 0; });
}

// Compares without regard to case, as far as UpperCase folds it, and gives -1, 0 or 1 like the
// number comparison in EvalALS.
int CompareReportTexts(const std::string& a, const std::string& b) {
  const std::string ua = UpperCase(a);
  const std::string ub = UpperCase(b);
  return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

// NextDatumArgument: an ALS(...) argument runs to its first ")"; any other to the first comma.
std::string NextDatumArgument(std::string& list) {
  // "ALS(A1=1,2,3),5,2024" gives "ALS(A1=1,2,3)" and leaves "5,2024"; a plain split on commas
  // would cut the ALS apart.
  list = Trim(list);
  if (list.starts_with("ALS(") && list.find(')') != std::string::npos) {
    const std::size_t close = list.find(')');
    std::string argument = list.substr(0, close + 1);
    const std::size_t comma = list.find(',', close);
    list = comma == std::string::npos ? std::string() : list.substr(comma + 1);
    return argument;
  }
  const std::size_t comma = list.find(',');
  std::string argument = list.substr(0, comma);
  list = comma == std::string::npos ? std::string() : list.substr(comma + 1);
  return argument;
}

// Writes `part` only on success. A failed evaluation and a value out of range end in the same
// `code`, which replaces the evaluation's own; "32" as a day gives code 31 and "32 is geen geldige
// dag".
bool ReportDatumPart(const std::string& argument, int low, int high, uint8_t code, const char* what,
                     TReportCalc& calc, int& part) {
  const double value = calc.EvaluateExpression(argument);
  if (calc.State().CalcError == 0 && ReportWholeIn(value, low, high, part)) return true;
  calc.State().CalcError = code;
  calc.State().CalcErrorDetail = argument + what;
  return false;
}

// The argument of a text function: a whole number, or a cell address whose value is taken.
bool ReportTextFunctionNumber(const std::string& argument, TReportCalc& calc, int& number) {
  int32_t whole = 0;
  if (TryStrToInt(argument, whole)) {
    number = whole;
    return true;
  }
  int row = 0, column = 0;
  if (!ParseCellAddress(argument, row, column) || row == 0) return false;
  const double value = calc.Sheet().Cell(column, row).Value;
  // Beyond the names' range the number only has to stay out of 1..12.
  if (!std::isfinite(value)) {
    // Zero lies outside both name tables, so the caller reports its out-of-range code rather than
    // its not-a-number code.
    number = 0;
    return true;
  }
  const double r = std::nearbyint(value);
  // Limited before the cast, because converting a double too large for int is undefined.
  number = r < -1000 ? -1000 : (r > 1000 ? 1000 : static_cast<int>(r));
  return true;
}

}  // namespace

// "SOM(A1,A3),2" gives "SOM(A1,A3)" and leaves "2". Quotes are not considered here, unlike in
// TakeALSPart, and the argument is not trimmed.
std::string TakeNextArgument(std::string& list) {
  int depth = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == '(') ++depth;
    if (list[i] == ')') --depth;
    if (list[i] == ',' && depth == 0) {
      std::string argument = list.substr(0, i);
      list.erase(0, i + 1);
      return argument;
    }
  }
  std::string argument = list;
  list.clear();
  return argument;
}

double EvalALS(const std::string& term, TReportCalc& calc) {
  return GuardedEval(term, calc, [&]() -> double {
    TReportEvalState& st = calc.State();
    // ALS(condition, then, else): the parts split on commas outside brackets and quotes, the
    // operator found in the condition outside brackets and quotes.
    std::string rest = ReportArgumentsOf(term, 4);
    const std::string condition = TakeALSPart(rest);
    // The order matters, as the first operator found anywhere wins. With "<" ahead of "<=", the
    // condition "A1<=5" would split into "A1" and "=5"; "=" comes last because "<=" and ">="
    // contain it.
    static constexpr std::array<std::string_view, 6> kAlsOperators = {"<>", "<=", "<", ">=", ">", "="};
    std::size_t at = std::string::npos;
    std::string_view op;
    for (std::string_view candidate : kAlsOperators) {
      at = FindALSOperator(condition, candidate);
      if (at != std::string::npos) {
        op = candidate;
        break;
      }
    }
    if (at == std::string::npos) {
      st.CalcError = 170;
      st.CalcErrorDetail = condition;
      return 0;
    }
    TReportAlsValue a, b, then, otherwise;
    if (!EvalALSArgument(condition.substr(0, at), calc, a)) return 0;
    if (!EvalALSArgument(condition.substr(at + op.size()), calc, b)) return 0;
    // Both outcomes are evaluated before the comparison, so an error in the one not chosen still
    // fails the ALS. The calls must stay in this order, since each takes its part off `rest`.
    if (!EvalALSArgument(TakeALSPart(rest), calc, then)) return 0;
    if (!EvalALSArgument(TakeALSPart(rest), calc, otherwise)) return 0;
    int cmp = 0;
    if (!a.IsText && !b.IsText) {
      cmp = a.Number < b.Number ? -1 : (a.Number > b.Number ? 1 : 0);
    } else {
      // As soon as one side is a text, the other is written out as text too and the order becomes
      // alphabetical.
      const std::string ta = a.IsText ? a.Text : FloatToStr(a.Number, calc.Context().fs);
      const std::string tb = b.IsText ? b.Text : FloatToStr(b.Number, calc.Context().fs);
      cmp = CompareReportTexts(ta, tb);
    }
    bool holds = false;
    if (op == "<") holds = cmp < 0;
    else if (op == "<=") holds = cmp <= 0;
    else if (op == ">") holds = cmp > 0;
    else if (op == ">=") holds = cmp >= 0;
    else if (op == "=") holds = cmp == 0;
    else holds = cmp != 0;
    const TReportAlsValue& result = holds ? then : otherwise;
    st.CalcError = 0;
    if (result.IsText) {
      // The returned 0 is only a filler; a caller has to look at CalcTextResult before using the
      // number.
      st.CalcTextResult = result.Text;
      return 0;
    }
    st.CalcTextResult = kReportNoString;
    return result.Number;
  });
}

double EvalRounding(const std::string& term, int kind, TReportCalc& calc) {
  return GuardedEval(term, calc, [&]() -> double {
    TReportEvalState& st = calc.State();
    // The lengths of "AFRONDEN(" and "GEHEEL(", bracket included.
    std::string list = ReportArgumentsOf(term, kind == 1 ? 9 : 7);
    const double value = calc.EvaluateExpression(TakeNextArgument(list));
    if (st.CalcError != 0) return 0;
    std::string second;
    NextField(list, second, ',');
    double decimals = 0;
    // An absent or blank second argument means no decimals.
    if (!Trim(second).empty()) {
      decimals = std::trunc(calc.EvaluateExpression(second));
      if (st.CalcError != 0) return 0;
    }
    // Written as a negation so that NaN is refused as well. It also guarantees that the cast to
    // uint8_t fits; 2.9 has become 2 by now.
    if (!(decimals >= 0 && decimals <= 255)) {
      ReportUnexpected(calc, term);
      return 0;
    }
    const auto d = static_cast<uint8_t>(decimals);
    return kind == 1 ? RoundToDecimals(d, value) : TruncToDecimals(d, value);
  });
}

double EvalDatum(const std::string& term, TReportCalc& calc) {
  return GuardedEval(term, calc, [&]() -> double {
    TReportEvalState& st = calc.State();
    const std::string arguments = ReportArgumentsOf(term, 6);
    // NextDatumArgument eats up `list`, while `arguments` stays whole for the message of code 34.
    std::string list = arguments;
    int day = 0, month = 0, year = 0;
    if (!ReportDatumPart(NextDatumArgument(list), 1, 31, 31, " is geen geldige dag", calc, day)) return 0;
    if (!ReportDatumPart(NextDatumArgument(list), 1, 12, 32, " is geen geldige maand", calc, month)) return 0;
    if (!ReportDatumPart(NextDatumArgument(list), 1900, 2200, 33, " is geen geldig jaartal", calc, year)) return 0;
    TDateTime date = 0;
    // Parts that are valid one by one may still form no date: 31,2,2024 passes the three checks
    // and ends here with code 34.
    if (!TryEncodeDate(year, month, day, date)) {
      st.CalcError = 34;
      st.CalcErrorDetail = arguments + " (d-m-j)";
      return 0;
    }
    return date;
  });
}

double EvalDatePart(const std::string& term, int kind, TReportCalc& calc) {
  return GuardedEval(term, calc, [&]() -> double {
    TReportEvalState& st = calc.State();
    const std::size_t open = term.find('(');
    // The words differ in length, so the prefix is measured up to the bracket; without a bracket
    // the argument is empty.
    const std::string argument = ReportArgumentsOf(term, open == std::string::npos ? term.size() : open + 1);
    const double date = calc.EvaluateExpression(argument);
    if (st.CalcError == 0 && !IsValidDateTime(date)) st.CalcErrorDetail = argument;  // a number that is no date
    if (st.CalcError != 0 || !IsValidDateTime(date)) {
      // Codes 120 to 124 for kinds 1 to 5. The detail of a failed evaluation is left as it was.
      st.CalcError = static_cast<uint8_t>(119 + kind);
      return 0;
    }
    switch (kind) {
      case 1: return YearOf(date);
      case 2: return MonthOf(date);
      case 3: return DayOf(date);
      case 4: return WeekOfTheYear(date);
      default: return DayOfTheWeek(date);
    }
  });
}

double EvalRangeStatistic(const std::string& term, int kind, TReportCalc& calc) {
  return GuardedEval(term, calc, [&]() -> double {
    TReportEvalState& st = calc.State();
    const std::size_t wordLength = kind == 5 ? 7 : (kind == 6 ? 6 : 4);
    std::string list = ReportArgumentsOf(term, wordLength);
    std::string first, second;
    NextField(list, first, ',');
    NextField(list, second, ',');
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    // The first address must be the top left corner: with the corners reversed the loops below
    // don't run. A bad address gives code 101 to 106, by kind.
    for (const std::string* address : {&first, &second}) {
      int& r = address == &first ? r1 : r2;
      int& c = address == &first ? c1 : c2;
      if (!ParseCellAddress(*address, r, c) || r == 0) {
        st.CalcError = static_cast<uint8_t>(100 + kind);
        st.CalcErrorDetail = *address;
        return 0;
      }
    }
    // MIN and MAX return these start values when no cell in the rectangle has been computed.
    double sum = 0, low = 1E200, high = -1E200;
    int count = 0;
    std::vector<double> values;
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) {
        const ReportEntry& e = calc.Sheet().Cell(c, r);
        // A formula still waiting for its value would make the result incomplete, so it gives code
        // 111 to 116 with the cell's address.
        if (e.IsFormula && !e.Computed) {
          st.CalcError = static_cast<uint8_t>(110 + kind);
          st.CalcErrorDetail = CellAddress(c, r);
          break;
        }
        if (!e.Computed) continue;
        sum += e.Value;
        low = std::min(low, e.Value);
        high = std::max(high, e.Value);
        ++count;
        if (kind == 6) values.push_back(e.Value);
      }
    // The break above leaves just the loop over columns, so later rows are still added up; the
    // partial result is dropped here.
    if (st.CalcError != 0) return 0;
    switch (kind) {
      case 1: return sum;
      case 2: return count == 0 ? 0 : sum / count;
      case 3: return low;
      case 4: return high;
      case 5: return count;
      default: {
        // One value has no spread, and count - 1 would be zero. For 2, 4 and 6 the mean is 4, the
        // squares add up to 8 and the result is the root of 8 / 2, which is 2.
        if (count < 2) return 0;
        const double mean = sum / count;
        double squares = 0;
        for (double v : values) squares += (v - mean) * (v - mean);
        return std::sqrt(squares / (count - 1));
      }
    }
  });
}

std::string EvalTextFunction(int column, int row, TReportCalc& calc) {
  ReportEntry& cell = calc.Sheet().Cell(column, row);
  // Drops the leading "$". The cell's text must not be empty, since substr(1) would then throw and
  // no GuardedEval surrounds this function.
  const std::string text = AnsiUpperCase(cell.Text).substr(1);
  struct TNameFunction {
    std::string_view word;
    const char* const* names;
    int count;
    uint8_t notANumber;
    uint8_t outOfRange;
  };
  const std::array<TNameFunction, 2> nameFunctions = {{
      {"MAANDNAAM(", kReportMonthNames.data(), 12, 130, 131},
      {"DAGNAAM(", kReportDayNames.data(), 7, 132, 133},
  }};
  for (const TNameFunction& f : nameFunctions) {
    if (!text.starts_with(f.word)) continue;
    int number = 0;
    if (!ReportTextFunctionNumber(ReportArgumentsOf(text, f.word.size()), calc, number)) {
      cell.ErrorCode = f.notANumber;
      return {};
    }
    // Protects the table lookup below; 3 gives "Maart" for MAANDNAAM and "Woensdag" for DAGNAAM.
    if (number < 1 || number > f.count) {
      cell.ErrorCode = f.outOfRange;
      return {};
    }
    return f.names[number - 1];
  }
  if (text.starts_with("TEKST(")) {
    const std::string argument = ReportArgumentsOf(text, 6);
    int r = 0, c = 0;
    if (!ParseCellAddress(argument, r, c) || r == 0) {
      cell.ErrorCode = 2;
      cell.ErrorDetail = CutChars(argument, kReportErrorDetailMax);
      return {};
    }
    return calc.Sheet().Cell(c, r).Text;
  }
  // An unknown word shows nothing and leaves ErrorCode untouched.
  return {};
}

double TReportGeneralFunctions::EvalWord(TReportWord word, int kind, const std::string& term, TReportCalc& calc) {
  switch (word) {
    case TReportWord::Als: return EvalALS(term, calc);
    case TReportWord::Rounding: return EvalRounding(term, kind, calc);
    case TReportWord::Datum: return EvalDatum(term, calc);
    case TReportWord::DatePart: return EvalDatePart(term, kind, calc);
    case TReportWord::RangeStatistic: return EvalRangeStatistic(term, kind, calc);
    default: break;
  }
  // Words not handled above go to the book's functions, or to `none_` when the constructor got no
  // book. The book is held by plain pointer and not deleted here, so it must outlive this object.
  TReportFunctions& book = book_ ? *book_ : static_cast<TReportFunctions&>(none_);
  return book.EvalWord(word, kind, term, calc);
}

std::string TReportGeneralFunctions::EvalTextFunction(int column, int row, TReportCalc& calc) {
  // The kv:: is needed: without it the name would find this member again and recurse without end.
  return kv::EvalTextFunction(column, row, calc);
}

std::string TReportGeneralFunctions::FillList(int column, int row, bool interactive, TReportCalc& calc) {
  TReportFunctions& book = book_ ? *book_ : static_cast<TReportFunctions&>(none_);
  return book.FillList(column, row, interactive, calc);
}

}  // namespace kv
