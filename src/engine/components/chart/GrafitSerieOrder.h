// The series order dialog's list: the names of the options dialog's series, which of them are
// selected, and the moves that exchange two series (names, values and styles) in the dialog's
// working copies.
#pragma once

#include <string>
#include <vector>

#include "engine/components/chart/GrafItOptions.h"

namespace kv {

class TSerieOrder {
public:
  explicit TSerieOrder(TChartOptions& options);

  std::vector<std::string> Items;
  std::vector<bool> Selected;

  // A mouse press: only the item at `index` is selected (none for an index past the last).
  void SelectOnly(int index);
  // Every selected item below the first one moves one place up; the series follow.
  void MoveUp();
  // The first selected item above the last one moves one place down; the series follow.
  void MoveDown();

private:
  void Exchange(int upper);  // list places upper and upper + 1 (from 0)
  TChartOptions& options_;
};

}  // namespace kv
