// Date helpers of the calendar, the holiday files and the date calculator that the shared
// toolbox does not offer yet: ISO week numbers, whole month and year steps, the Dutch name
// tables, the long date caption and reading a day-month-year date text.
#pragma once

#include <array>
#include <string>

#include "platform/KVDateCore.h"
#include "platform/KVFormatSettings.h"

namespace kv::detail {

// Dutch names, Monday first.
extern const std::array<const char*, 12> kMaandNamen;
extern const std::array<const char*, 12> kKorteMaandNamen;
extern const std::array<const char*, 7> kDagNamen;
extern const std::array<const char*, 7> kKorteDagNamen;

// The ISO 8601 week of a date (1..53) and the number of ISO weeks of a year (52 or 53).
int IsoWeekOf(TDateTime date);
int IsoWeeksInYear(int year);

// Whole months (years) from the earlier to the later date, each step from the earlier
// date's own day clamped to the length of the month.
int MonthStepsBetween(TDateTime a, TDateTime b);
int YearStepsBetween(TDateTime a, TDateTime b);

// "Dinsdag 4 Maart 2025".
std::string LongDateCaption(TDateTime date);

// A date written day, month, year: separated by "-", "/", "\" or ".", or eight digits
// without separators; month names count as the month; two-digit years up to 80 are 20xx.
// Gives 0 for a text that is no date and, when asked, says so in a box.
TDateTime DayMonthYearTextToDate(const std::string& text, bool showMessages, const TFormatSettings& fs);

}  // namespace kv::detail
