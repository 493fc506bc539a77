/*
 * Keeps the chosen year between the first and last year. Each bound setter first pushes the other
 * bound along if needed, because Fill clamps and std::clamp requires start not above end.
 */
#include "engine/components/controls/TYearSelectorState.h"

#include <algorithm>

namespace kv {

void TYearSelectorState::Fill() { yearsel_ = std::clamp(yearsel_, startYear_, endYear_); }

void TYearSelectorState::SetStartYear(int year) {
  if (year == startYear_) return;
  startYear_ = year;
  if (endYear_ < year) endYear_ = year;
  Fill();
}

void TYearSelectorState::SetEndYear(int year) {
  if (year == endYear_) return;
  endYear_ = year;
  if (startYear_ > year) startYear_ = year;
  Fill();
}

void TYearSelectorState::SetYearsel(int year) {
  if (year == yearsel_ || year < startYear_ || year > endYear_) return;
  yearsel_ = year;
  Fill();
}

void TYearSelectorState::Step(int step) { yearsel_ = std::clamp(yearsel_ + step, startYear_, endYear_); }

// Index 0 is the start year; an index outside the list changes nothing.
void TYearSelectorState::Choose(int index) {
  if (index >= 0 && index < Count()) yearsel_ = startYear_ + index;
}

}  // namespace kv
