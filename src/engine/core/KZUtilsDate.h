// The date half of the toolbox: reading dates typed by the user or found in bank files in
// their several layouts, showing dates and times, and calendar arithmetic on months, years and
// ISO weeks. Every routine works with the format settings it is given; parsers never throw.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/KVFormatSettings.h"

namespace kv {

// ---- ISO 8601 weeks -------------------------------------------------------------------------

int WeeksInYear(int year);  // 52 or 53
// The ISO week of a date (1..53); the ISO year it belongs to may be the year before or after.
int WeekOfTheYear(TDateTime date);
int WeekOfTheYear(TDateTime date, int& isoYear);

// ---- Reading dates --------------------------------------------------------------------------
// Two-digit years: the mask and order readers and the reader for blank-separated dates take
// 80 or less as 20xx and above 80 as 19xx; TextToDateByOrder takes below 70 as 20xx.

// Every blank, "-", "." and "/" becomes the date separator of the settings.
std::string NormalizeDateSeparators(const std::string& text, const TFormatSettings& fs);

// A date as the user types it, in the order of the short date format: "7-3-2021", "7 maart
// 2021", "zondag 7 maart 2021", "7-3" (this year). A year after 2070 moves back 100 years.
// 0 when the text cannot be read.
TDateTime TextToDate(const std::string& text, const TFormatSettings& fs, TDateTime today);

// With isDate: value := TextToDate(text) and true (an unreadable text gives 0). Otherwise the
// text is a time of day ("9:05", "9:05:30"); a bad time shows "Foutief datum/tijd formaat!
// Datum/Tijd is niet veranderd!", leaves the value as it was and gives false.
bool TextToDateTime(const std::string& text, double& value, bool isDate, const TFormatSettings& fs,
                    TDateTime today);

// A date written in the order "DMY", "YMD" or "MDY" (J may stand for Y) with "-", "/", "\" or
// "." between the parts, or as eight digits without separators, returned in the short date
// format; month names become numbers first. Empty on failure, with a message when asked.
std::string ConvertDateByOrder(const std::string& text, const std::string& order, bool showMessages,
                               const TFormatSettings& fs);

// A fixed-width date by a mask such as "YYYYMMDD", "DD-MM-YY" or "DD-MMM-YYYY" (MMM: the
// user's short month names or the English ones). 0 on failure, with a message when asked.
TDateTime MaskedTextToDate(const std::string& text, const std::string& mask, bool showMessages,
                           const TFormatSettings& fs);
// The same, returned in the short date format; empty on failure. No minimum length.
std::string MaskedDateToText(const std::string& text, const std::string& mask, bool showMessages,
                             const TFormatSettings& fs);

// A date whose parts stand in the given order of D, M and Y between date separators; a
// missing year after a closing separator counts as 2000. 0 on failure; no messages.
TDateTime TextToDateByOrder(const std::string& text, const std::string& order, const TFormatSettings& fs);

// ---- Showing dates --------------------------------------------------------------------------

// The short date form, or with isDate false the time form; a value that is no date shows
// "Error converting number to date!" and gives "".
std::string DateTimeToText(bool isDate, double value, const TFormatSettings& fs);
// The short date form with any weekday left out of it.
std::string DateTextWithoutWeekday(TDateTime value, const TFormatSettings& fs);
std::string LongDateCaption(TDateTime value, const TFormatSettings& fs);   // "Zondag 7 Maart 2021"
std::string ShortDateCaption(TDateTime value, const TFormatSettings& fs);  // "Zo 7 Maart 2021"

// A chart or table label for a period: with useFormat1 the value by format1, else with
// useFormat2 by format2, else by kind: 1, 2 the year; 3, 8 "mrt-2021"; 4, 9 "7-mrt"; 5 "9h:00m";
// 6 "9h:05m"; 7 "5m:03s"; any other kind "".
std::string FormatTimeSpan(uint8_t kind, bool useFormat1, bool useFormat2, double value,
                           const std::string& format1, const std::string& format2, const TFormatSettings& fs);

// ---- Calendar arithmetic --------------------------------------------------------------------

// The date with the day lowered to the length of the month (31 February -> 28 or 29).
TDateTime SafeEncodeDate(int year, int month, int day);
// n months on (or back for negative n), carrying into the year; the month stays 1..12.
void AddMonthsYM(int32_t& year, int32_t& month, int n);
void StepMonthsYM(int16_t& year, int16_t& month, int n);
// n ISO weeks on or back: past the year's last week is week 1 of the next year, before week 1
// the last week of the year before.
void StepWeeksYW(int16_t& year, int16_t& week, int n);
// The given weekday (1 = Monday) of an ISO week; week 0 counts as week 1 and a week past the
// year's last week as week 1 of the next year; 0 when the date lies outside the years 1..9999.
TDateTime WeekToDate(uint8_t dayOfWeek, int week, int year);
// Whole months (years) from the earlier to the later date, in either order: steps that keep
// the earlier date's day, lowered to each month's length, and do not pass the later date.
int MonthStepsBetween(TDateTime a, TDateTime b);
int YearStepsBetween(TDateTime a, TDateTime b);
// Whole years from one date to the other, as an age.
int WholeYearsBetween(TDateTime from, TDateTime to);
// The day of the year as if every year had 29 February: 1 March is always day 61.
int DayOfYear366(TDateTime date);

}  // namespace kv
