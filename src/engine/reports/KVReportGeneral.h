// The general functions of the report language, which read the worksheet but not the book: the
// condition ALS, AFRONDEN and GEHEEL, DATUM and the date parts JAAR, MAAND, DAG, WEEK and
// DAGVDWEEK, the statistics SOM, GEM, MIN, MAX, AANTAL and STDEV over a rectangle of cells, and
// the text formulas "$MAANDNAAM(..)", "$DAGNAAM(..)" and "$TEKST(..)".
//
// Each takes the whole term as the evaluator passes it (capitals outside quotes, no blanks, no
// "$"), returns a number and reports failure through the calculation's CalcError and
// CalcErrorDetail; an unexpected fault becomes code 3. The text formulas write their cell's
// ErrorCode instead.
#pragma once

#include <string>

#include "engine/reports/KVReportCalc.h"

namespace kv {

double EvalALS(const std::string& term, TReportCalc& calc);
double EvalRounding(const std::string& term, int kind, TReportCalc& calc);  // 1 AFRONDEN, 2 GEHEEL
double EvalDatum(const std::string& term, TReportCalc& calc);
double EvalDatePart(const std::string& term, int kind, TReportCalc& calc);  // 1 JAAR .. 5 DAGVDWEEK
double EvalRangeStatistic(const std::string& term, int kind, TReportCalc& calc);  // 1 SOM .. 6 STDEV
// The text a "$" cell shows; a failure sets the cell's ErrorCode (130 to 133; 2 for a TEKST
// argument that is not a cell address).
std::string EvalTextFunction(int column, int row, TReportCalc& calc);

// The next argument of a list: up to the next comma that is not inside round brackets; `list`
// keeps what follows that comma.
std::string TakeNextArgument(std::string& list);

// The language's functions: the general ones here, the words over the book and the list cells
// passed on to `book` (when none is given they are unknown functions and lists show nothing).
class TReportGeneralFunctions final : public TReportFunctions {
public:
  explicit TReportGeneralFunctions(TReportFunctions* book = nullptr) : book_(book) {}
  double EvalWord(TReportWord word, int kind, const std::string& term, TReportCalc& calc) override;
  std::string EvalTextFunction(int column, int row, TReportCalc& calc) override;
  std::string FillList(int column, int row, bool interactive, TReportCalc& calc) override;

private:
  TReportFunctions* book_;
  TReportNoFunctions none_;
};

inline constexpr const char* kReportUnexpected = "Onverwachtte fout in ";

}  // namespace kv
