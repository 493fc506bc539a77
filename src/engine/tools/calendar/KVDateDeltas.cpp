/*
 * Describes dates and the distance between them as Dutch text, and moves a date by offsets.
 * Compute orders the two dates first, so the counts are not negative and the direction lives only
 * in the sign, which Join repeats between the parts. Count and Join drop zero parts, so two equal
 * dates give a bare "+" on each line.
 */
#include "engine/tools/calendar/KVDateDeltas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KZUtilsDate.h"
#include "engine/core/KVRegional.h"

namespace kv {

namespace {
bool DateDeltasHasText(const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; }

int WholeDays(TDateTime from, TDateTime to) { return static_cast<int>(std::lround(DateOf(to) - DateOf(from))); }
}  // namespace

std::string TDateDeltas::Count(int n, const std::string& singular, const std::string& plural) {
  if (n == 0) return "";
  if (n == 1) return "1 " + singular;
  return std::to_string(n) + " " + plural;
}

std::string TDateDeltas::Join(const std::string& a, const std::string& b, const std::string& s) {
  if (DateDeltasHasText(a) && DateDeltasHasText(b)) return a + " " + s + " " + b;
  return a + b;
}

std::string TDateDeltas::DateLabel(TDateTime date, bool serial) {
  if (serial) return "Serieel datumnummer: " + std::to_string(std::lround(date));
  const int year = YearOf(date);
  const int dayOfYear = WholeDays(EncodeDate(year, 1, 1), date) + 1;
  return std::string(DagNamen[DayOfTheWeek(date) - 1]) + ", Week Nr: " +
         std::to_string(WeekOfTheYear(date)) + "/" + std::to_string(WeeksInYear(year)) +
         ", Dag Nr: " + std::to_string(dayOfYear) + "/" + std::to_string(DaysInAYear(year));
}

TDateDeltas::TResult TDateDeltas::Compute(TDateTime date1, TDateTime date2) {
  const TDateTime low = DateOf(std::min(date1, date2));
  const TDateTime high = DateOf(std::max(date1, date2));
  const std::string s = DateOf(date1) <= DateOf(date2) ? "+" : "-";

  const int days = WholeDays(low, high);
  // From 15 January 2024 to 20 March 2025 there are 430 days: 61 weeks and 3 days, 14 months and 5
  // days, or "+1 jaar + 2 maanden + 5 dagen".
  const int months = MonthStepsBetween(low, high);
  const int monthRest = WholeDays(IncMonth(low, months), high);
  const int years = YearStepsBetween(low, high);
  // Years and months are stepped separately, as AddOffsets does, because the day may be clamped in
  // between: 29 February 2024 plus 12 and then 2 months is 28 April 2025, plus 14 at once 29
  // April.
  const int yearRest = WholeDays(IncMonth(IncMonth(low, 12 * years), months % 12), high);

  TResult r;
  r.Dagen = s + Count(days, "dag", "dagen");
  r.Weken = s + Join(Count(days / 7, "week", "weken"), Count(days % 7, "dag", "dagen"), s);
  r.Maanden = s + Join(Count(months, "maand", "maanden"), Count(monthRest, "dag", "dagen"), s);
  r.Jaren = s + Join(Join(Count(years, "jaar", "jaren"), Count(months % 12, "maand", "maanden"), s),
                     Count(yearRest, "dag", "dagen"), s);
  return r;
}

TDateTime TDateDeltas::AddOffsets(TDateTime date1, int jaren, int maanden, int weken, int dagen, TDateTime minDate,
                                  TDateTime maxDate) {
  const TDateTime moved = IncMonth(IncMonth(date1, 12 * jaren), maanden) + dagen + 7 * weken;
  return std::clamp(moved, minDate, maxDate);
}

}  // namespace kv
