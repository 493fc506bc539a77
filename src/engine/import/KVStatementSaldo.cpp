#include "engine/import/KVStatementSaldo.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace kv {

void SetStatementSaldos(TImportContext& ctx, const std::vector<TStatementSaldo>& statements) {
  const auto rec = [&ctx](int i) -> ImportRec& { return ctx.ImportRecs[static_cast<std::size_t>(i)]; };
  const auto effect = [&rec](int i) { return rec(i).Bij ? rec(i).Bedrag : -rec(i).Bedrag; };
  // The statements by their day, the file's order within a day; grouped by the account of their
  // lines (a statement without lines has nothing to set).
  std::vector<std::size_t> byDay(statements.size());
  std::iota(byDay.begin(), byDay.end(), std::size_t{0});
  std::stable_sort(byDay.begin(), byDay.end(),
                   [&statements](std::size_t a, std::size_t b) { return statements[a].Datum < statements[b].Datum; });
  std::map<int64_t, std::vector<std::size_t>> accounts;
  for (const std::size_t s : byDay)
    if (!statements[s].Lines.empty()) accounts[rec(statements[s].Lines.front()).EigenRekNr].push_back(s);

  for (const auto& [account, own] : accounts) {
    // The balance before each statement as the account's lines before it give it, from the first
    // statement that has a balance; the difference with the statement's own balance.
    std::vector<double> sums(own.size(), 0);
    for (std::size_t k = 0; k < own.size(); ++k)
      for (const int i : statements[own[k]].Lines) sums[k] += effect(i);
    std::size_t anchor = own.size();
    double start = 0;  // the balance before the account's first statement
    for (std::size_t k = 0; k < own.size() && anchor == own.size(); ++k) {
      const TStatementSaldo& s = statements[own[k]];
      if (s.OpeningKnown) start = s.Opening;
      else if (s.ClosingKnown) start = s.Closing - sums[k];
      else continue;
      anchor = k;
      for (std::size_t j = 0; j < k; ++j) start -= sums[j];
    }
    if (anchor == own.size()) continue;  // no balance at all
    std::map<std::size_t, std::pair<bool, double>> difference;  // statement -> (has a balance, its difference)
    double before = start;
    for (std::size_t k = 0; k < own.size(); ++k) {
      const TStatementSaldo& s = statements[own[k]];
      if (s.OpeningKnown) difference[own[k]] = {true, s.Opening - before};
      else if (s.ClosingKnown) difference[own[k]] = {true, s.Closing - (before + sums[k])};
      else difference[own[k]] = {false, 0};
      before += sums[k];
    }
    // The account's lines in the order they are offered: by date, the file's order within a day.
    std::vector<std::pair<int, std::size_t>> lines;  // line, statement
    for (const std::size_t s : own)
      for (const int i : statements[s].Lines) lines.emplace_back(i, s);
    std::sort(lines.begin(), lines.end(), [&rec](const auto& a, const auto& b) {
      const double da = rec(a.first).BoekDatum, db = rec(b.first).BoekDatum;
      return da != db ? da < db : a.first < b.first;
    });
    double saldo = start;
    for (const auto& [i, s] : lines) {
      saldo += effect(i);
      const auto& [known, diff] = difference[s];
      if (known) rec(i).Saldo = saldo + diff;
    }
  }
}

}  // namespace kv
