// The arithmetic of the date calculator: the texts that describe two dates and the distance
// between them in days, weeks, months and years, and a date moved by a number of each.
#pragma once

#include <string>

#include "engine/platform/KVDateCore.h"

namespace kv {

struct TDateDeltas {
  // Empty for 0, "1 " + singular for 1, else the number, a blank and the plural.
  static std::string Count(int n, const std::string& singular, const std::string& plural);
  // a + " " + s + " " + b when both hold something other than blanks, else a + b.
  static std::string Join(const std::string& a, const std::string& b, const std::string& s);

  // The label below a date: its weekday, ISO week of the weeks of its calendar year and day
  // of the year ("Vrijdag, Week Nr: 53/52, Dag Nr: 1/365"), or its serial day number.
  static std::string DateLabel(TDateTime date, bool serial);

  // The four result lines from date 1 to date 2, each starting with "+" (date 1 not after
  // date 2) or "-".
  struct TResult {
    std::string Dagen;
    std::string Weken;
    std::string Maanden;
    std::string Jaren;
  };
  static TResult Compute(TDateTime date1, TDateTime date2);

  // Date 1 moved by whole years, then months (the day kept, clamped to the month's length),
  // then days and weeks; held within min..max.
  static TDateTime AddOffsets(TDateTime date1, int jaren, int maanden, int weken, int dagen, TDateTime minDate,
                              TDateTime maxDate);
};

}  // namespace kv
