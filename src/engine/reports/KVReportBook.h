// The functions of the report language over the open book: BRON[..], GROEP[..], BELFONDS[..],
// FORMULE[..] with their sub-functions, the transfer statistics VANNAAR[..] (and MAX, MIN, GEM,
// AANTAL, STDEV) and GROEPVANNAAR[..]. They compute nothing themselves: every figure comes from
// the balance and lookup services of the core or from the year figures stored in the book.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/KVWOSList.h"
#include "engine/reports/KVReportCalc.h"

namespace kv {

// The balances of sources on dates, answered from one pass over the transactions instead of a
// walk of the year's transactions per question: per source and book year the running balance
// after each of its transactions, summed in the order of the transaction list from the year's
// start balance, so every answer equals the balance engine's to the last bit. Valid while the
// book does not change: the owner builds it again for every recalculation.
class TReportBalanceIndex {
public:
  void Build(const Book& book);
  // As BronSaldoOnDate(book, bron, date, true).
  double Saldo(const Book& book, int bron, TDateTime date) const;
  // As FindBronByName, remembered per name.
  int FindBron(const Book& book, const std::string& name);
  // As FromToBron, walking only the transactions dated in the period.
  double FromTo(const Book& book, int vanBron, int naarBron, uint8_t measure, TDateTime startDate,
                TDateTime endDate) const;

private:
  struct TStep {
    TDateTime Date;
    double Saldo;  // the balance after this transaction
  };
  static uint64_t Key(int bron, int year) { return static_cast<uint64_t>(bron) << 16 | static_cast<uint16_t>(year); }
  std::unordered_map<uint64_t, std::vector<TStep>> steps_;
  std::unordered_map<std::string, int> sources_;
  std::vector<const TWOSNode*> list_;  // the transactions in the list's order
  bool sorted_ = true;                  // ... which is the order of their dates
};

double EvalBron(const std::string& term, TReportCalc& calc, TReportBalanceIndex* balances = nullptr);
double EvalGroep(const std::string& term, TReportCalc& calc);
double EvalBelfonds(const std::string& term, TReportCalc& calc);
double EvalFormule(const std::string& term, TReportCalc& calc);
// kind: 1 total .. 6 standard deviation
double EvalVanNaar(const std::string& term, int kind, TReportCalc& calc, TReportBalanceIndex* balances = nullptr);
double EvalGroepVanNaar(const std::string& term, TReportCalc& calc);

// The book's words and the list cells, for the general functions (`TReportGeneralFunctions`).
// Balances of sources asked during a recalculation come from a balance index built at the first
// such question of that recalculation.
class TReportBookFunctions final : public TReportFunctions {
public:
  double EvalWord(TReportWord word, int kind, const std::string& term, TReportCalc& calc) override;
  std::string EvalTextFunction(int column, int row, TReportCalc& calc) override;
  std::string FillList(int column, int row, bool interactive, TReportCalc& calc) override;

private:
  // The index for the running recalculation, built at its first question; none outside one.
  TReportBalanceIndex* IndexFor(TReportCalc& calc);
  TReportBalanceIndex balances_;
  const TReportCalc* balancesCalc_ = nullptr;  // the calculation and its recalculation the index
  uint64_t balancesFor_ = 0;                   // was built for; 0 = none
};

}  // namespace kv
