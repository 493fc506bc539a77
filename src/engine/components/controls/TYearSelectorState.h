// The year selector's rules: the years it offers, the one chosen and how the buttons and the
// list move it.
#pragma once

#include <string>

namespace kv {

// The year selector: a list of the years StartYear..EndYear with one chosen.
class TYearSelectorState {
public:
  explicit TYearSelectorState(int currentYear) : yearsel_(currentYear) { Fill(); }

  int StartYear() const { return startYear_; }
  int EndYear() const { return endYear_; }
  int Yearsel() const { return yearsel_; }

  // A start above the end raises the end to it; an end below the start lowers the start.
  void SetStartYear(int year);
  void SetEndYear(int year);
  // Only a different year within StartYear..EndYear is taken.
  void SetYearsel(int year);

  // The list's items and the chosen one.
  int Count() const { return endYear_ - startYear_ + 1; }
  std::string Item(int index) const { return std::to_string(startYear_ + index); }
  int ItemIndex() const { return yearsel_ - startYear_; }

  // A button: the year moved by `step`, kept within the years.
  void Step(int step);
  // An item of the list chosen.
  void Choose(int index);

private:
  void Fill();
  int startYear_ = 1900;
  int endYear_ = 2100;
  int yearsel_;
};

}  // namespace kv
