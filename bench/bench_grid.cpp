// Sorting and filtering the largest tables the program shows (a transaction list of some
// hundred thousand rows) must stay well under a second; sorting grows as n log n.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/components/grid/KVGridModel.h"
#include "engine/platform/KVDateCore.h"

namespace {

// A transaction-list-like grid: date, description, amount, with `rows` data rows in random order.
kv::TKVGridModel MakeBenchGrid(int rows) {
  kv::TKVGridModel g(kv::DutchFormatSettings());
  g.FiltersAllowed = true;
  g.SortingAllowed = true;
  // Data goes into rows 1 to `rows` and columns 1 to 3, so the grid is one row and one column
  // larger than the data.
  g.SetGridSize(rows + 1, 4, 1, 1);
  g.ColumnTypes = {kv::cfText, kv::cfDate, kv::cfText, kv::cfCurrency};
  g.SetDefaultCellFlags(0, 0);
  // The fixed seed repeats the same table in every run, so times of different runs can be
  // compared.
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> day(0, 3650);
  std::uniform_int_distribution<int> cents(-500000, 500000);
  // Only 10,000 different texts: at 200,000 rows about twenty rows share each one, so the text
  // sort meets many ties.
  std::uniform_int_distribution<int> word(0, 9999);
  const double start = kv::EncodeDate(2015, 1, 1);
  for (int r = 1; r <= rows; ++r) {
    g.CellData(1, r) = start + day(rng);
    g.CellData(2, r) = "Omschrijving " + std::to_string(word(rng));
    g.CellData(3, r) = cents(rng) / 100.0;
  }
  return g;
}

void SortColumn(benchmark::State& state, int col) {
  const int rows = static_cast<int>(state.range(0));
  kv::TKVGridModel g = MakeBenchGrid(rows);
  for (auto _ : state) {
    // The grid is built once, outside the timing; without this reset a later iteration could start
    // from rows the previous one had already sorted.
    g.ResetSortOrder();
    g.SetSortColumn(col);
    g.SetSortMode(1);
    g.Sort(false);
    benchmark::DoNotOptimize(g.RowOrder.data());
  }
  state.SetComplexityN(rows);
}

void BM_GridSortAmounts(benchmark::State& state) { SortColumn(state, 3); }
void BM_GridSortTexts(benchmark::State& state) { SortColumn(state, 2); }
// Range adds the powers of two between its ends: 25,000, 32,768, 65,536, 131,072 and 200,000 rows.
// The n log n fit uses the row count that SortColumn reports through SetComplexityN.
BENCHMARK(BM_GridSortAmounts)->RangeMultiplier(2)->Range(25000, 200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_GridSortTexts)->RangeMultiplier(2)->Range(25000, 200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

void BM_GridFilterAmountRange(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  kv::TKVGridModel g = MakeBenchGrid(rows);
  g.GetFilterColTypes(1);
  kv::TKVDGFilterRec d;
  d.DataType = kv::fdtNumbers;
  d.MinText = "-100";
  // The comma is the decimal sign of the grid's Dutch settings. Amounts spread evenly over
  // -5000.00 to 5000.00, so about 3.5% fall in this range, some 7,000 of 200,000 rows.
  d.MaxText = "250,50";
  g.ReadFilter(3, d);
  for (auto _ : state) {
    g.ApplyFilters();
    benchmark::DoNotOptimize(g.VisibleRowCount);
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_GridFilterAmountRange)->RangeMultiplier(2)->Range(25000, 200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_GridFilterChosenDates(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  kv::TKVGridModel g = MakeBenchGrid(rows);
  kv::TKVDGFilterRec d;
  d.Page = kv::fpUnique;
  d.DataType = kv::fdtDates;
  // Every date the list offers is chosen, up to 3,651 (day offsets 0 to 3650), which makes the
  // list of values long. It is filled before the loop, so only applying the filter is timed.
  for (const kv::TFilterListItem& item : g.FillFilterValueList(1, false)) d.Items.push_back(item.Text);
  g.ReadFilter(1, d);
  for (auto _ : state) {
    g.ApplyFilters();
    benchmark::DoNotOptimize(g.VisibleRowCount);
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_GridFilterChosenDates)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
