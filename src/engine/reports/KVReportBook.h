// The functions of the report language over the open book: BRON[..], GROEP[..], BELFONDS[..],
// FORMULE[..] with their sub-functions, the transfer statistics VANNAAR[..] (and MAX, MIN, GEM,
// AANTAL, STDEV) and GROEPVANNAAR[..]. They compute nothing themselves: every figure comes from
// the balance and lookup services of the core or from the year figures stored in the book.
#pragma once

#include <string>

#include "engine/reports/KVReportCalc.h"

namespace kv {

double EvalBron(const std::string& term, TReportCalc& calc);
double EvalGroep(const std::string& term, TReportCalc& calc);
double EvalBelfonds(const std::string& term, TReportCalc& calc);
double EvalFormule(const std::string& term, TReportCalc& calc);
double EvalVanNaar(const std::string& term, int kind, TReportCalc& calc);  // 1 total .. 6 standard deviation
double EvalGroepVanNaar(const std::string& term, TReportCalc& calc);

// The book's words and the list cells, for the general functions (`TReportGeneralFunctions`).
class TReportBookFunctions final : public TReportFunctions {
public:
  double EvalWord(TReportWord word, int kind, const std::string& term, TReportCalc& calc) override;
  std::string EvalTextFunction(int column, int row, TReportCalc& calc) override;
  std::string FillList(int column, int row, bool interactive, TReportCalc& calc) override;
};

}  // namespace kv
