// The series order dialog's list (see GrafitSerieOrder.h).
#include "engine/components/chart/GrafitSerieOrder.h"

#include <utility>

namespace kv {

TSerieOrder::TSerieOrder(TChartOptions& options) : options_(options) {
  for (int s = 1; s <= options.Data.NumberOfSeries; ++s) Items.push_back(options.Data.SerieNames[static_cast<std::size_t>(s)]);
  Selected.assign(Items.size(), false);
}

void TSerieOrder::SelectOnly(int index) {
  Selected.assign(Items.size(), false);
  if (index >= 0 && index < static_cast<int>(Items.size())) Selected[static_cast<std::size_t>(index)] = true;
}

void TSerieOrder::Exchange(int upper) {
  const auto a = static_cast<std::size_t>(upper), b = a + 1;
  std::swap(Items[a], Items[b]);
  // The flag is exchanged through a bool because a vector of bool returns proxies that std::swap
  // cannot take; the selection travels with its item.
  const bool sa = Selected[a];
  Selected[a] = Selected[b];
  Selected[b] = sa;
  options_.Engine.SwapSeries(upper + 1, upper + 2, options_.Data, options_.Settings);
}

void TSerieOrder::MoveUp() {
  // Rising order keeps a selected block together: with places 1 and 2 selected, 1 changes with 0,
  // then 2 with 1, and the former first item ends at 2.
  for (int i = 1; i < static_cast<int>(Items.size()); ++i)
    if (Selected[static_cast<std::size_t>(i)]) Exchange(i - 1);
}

void TSerieOrder::MoveDown() {
  const int n = static_cast<int>(Items.size());
  if (n < 2) return;
  for (int i = 0; i <= n - 2; ++i)
    if (Selected[static_cast<std::size_t>(i)]) {
      Exchange(i);
      // The moved item is now selected at i + 1, so going on would carry it to the end.
      return;
    }
}

}  // namespace kv
