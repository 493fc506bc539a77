/*
 * Calculates with calendar dates and turns them into Dutch text and back. Week numbers follow from
 * the Thursday of a week, month and year differences share one stepping loop, and the caption
 * takes its words from the name tables. Reading a date text first turns month names into numbers,
 * then splits the text into day, month and year; the failures thrown on the way are caught in that
 * same function and become the result 0.
 */
#include "tools/KVKalenderDatums.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "core/ODialog.h"

namespace kv::detail {

// Indexed from 0, so month m is at m - 1; the weekday tables are likewise read at DayOfTheWeek -
// 1, with Monday as 1.
const std::array<const char*, 12> kMaandNamen = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                                 "Juli",    "Augustus", "September", "Oktober", "November", "December"};
const std::array<const char*, 12> kKorteMaandNamen = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun",
                                                      "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
const std::array<const char*, 7> kDagNamen = {"Maandag", "Dinsdag",  "Woensdag", "Donderdag",
                                              "Vrijdag", "Zaterdag", "Zondag"};
const std::array<const char*, 7> kKorteDagNamen = {"Ma", "Di", "Wo", "Do", "Vr", "Za", "Zo"};

int IsoWeekOf(TDateTime date) {
  const TDateTime day = DateOf(date);
  // The week belongs to the year of its Thursday.
  const TDateTime thursday = day - DayOfTheWeek(day) + 4;
  const int year = YearOf(thursday);
  // Friday 1 January 2021 has Thursday 31 December 2020, which lies 365 days after 1 January 2020:
  // 365 / 7 cut to 52, plus 1, gives week 53.
  return static_cast<int>((thursday - EncodeDate(year, 1, 1)) / 7) + 1;
}

int IsoWeeksInYear(int year) {
  const int jan1 = DayOfTheWeek(EncodeDate(year, 1, 1));
  // A year has 53 weeks when it holds 53 Thursdays: it starts on one, or it is a leap year
  // starting on Wednesday and so ends on one. 2020 began on a Wednesday and gets 53, 2021 began on
  // a Friday and gets 52.
  return (jan1 == 4 || (jan1 == 3 && IsLeapYear(year))) ? 53 : 52;
}

namespace {

// Steps of `monthsPerStep` months from the earlier date that do not pass the later one.
int StepsBetween(TDateTime a, TDateTime b, int monthsPerStep) {
  const TDateTime low = DateOf(std::min(a, b));
  const TDateTime high = DateOf(std::max(a, b));
  int steps = 0;
  for (;;) {
    // Counted from `low` each time, not from the previous step, or a clamped day would stick: from
    // 31 January 2023 the steps are 28 February and 31 March, not 28 March. Up to 30 March that
    // makes one whole month.
    const TDateTime next = IncMonth(low, (steps + 1) * monthsPerStep);
    if (next > high) break;
    ++steps;
    if (next == high) break;
  }
  return steps;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void ReplaceAllIgnoringCase(std::string& text, const std::string& what, const std::string& by) {
  // An empty search text is found at every position and would keep the loop going for ever.
  if (what.empty()) return;
  const std::string needle = Lower(what);
  std::size_t pos = 0;
  while ((pos = Lower(text).find(needle, pos)) != std::string::npos) {
    text.replace(pos, what.size(), by);
    // Continues behind the inserted text, so the replacement is not searched itself.
    pos += by.size();
  }
}

int ToNumber(const std::string& part) {
  std::size_t used = 0;
  const int n = std::stoi(part, &used);
  // std::stoi stops at the first character that is no digit, so "12a" would pass as 12; comparing
  // the length used refuses it.
  if (used != part.size()) throw std::invalid_argument("'" + part + "' is geen geldig getal");
  return n;
}

constexpr std::array<const char*, 12> kEngelseMaanden = {"jan", "feb", "mar", "apr", "may", "jun",
                                                         "jul", "aug", "sep", "oct", "nov", "dec"};

}  // namespace

int MonthStepsBetween(TDateTime a, TDateTime b) { return StepsBetween(a, b, 1); }
int YearStepsBetween(TDateTime a, TDateTime b) { return StepsBetween(a, b, 12); }

std::string LongDateCaption(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return std::string(kDagNamen[DayOfTheWeek(date) - 1]) + " " + std::to_string(d) + " " + kMaandNamen[m - 1] +
         " " + std::to_string(y);
}

TDateTime DayMonthYearTextToDate(const std::string& original, bool showMessages, const TFormatSettings& fs) {
  std::string text = original;
  for (int m = 0; m < 12; ++m) {
    // "4-mrt-2025" becomes "4-3-2025" when the settings name March "mrt"; the English names work
    // beside those of the settings.
    ReplaceAllIgnoringCase(text, fs.ShortMonthNames[m], std::to_string(m + 1));
    ReplaceAllIgnoringCase(text, kEngelseMaanden[m], std::to_string(m + 1));
  }
  const std::string notADate = text + " is geen geldige datum in het DMY formaat";
  try {
    int day = 0, month = 0, year = 0;
    char sep = 0;
    // The first of these characters that occurs is the only one split on: "1-2/2025" gives "1" and
    // "2/2025", and ToNumber refuses the second.
    for (const char c : {'-', '/', '\\', '.'})
      if (text.find(c) != std::string::npos) {
        sep = c;
        break;
      }
    if (sep == 0) {
      if (text.size() != 8) {
        if (showMessages) ShowWarning(notADate);
        return 0;
      }
      // "04032025" gives day 4, month 3, year 2025.
      day = ToNumber(text.substr(0, 2));
      month = ToNumber(text.substr(2, 2));
      year = ToNumber(text.substr(4, 4));
    } else {
      std::vector<std::string> parts;
      std::size_t start = 0;
      for (;;) {
        const std::size_t p = text.find(sep, start);
        parts.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
      }
      // A part that is absent leaves its number 0, which the test for zeros below refuses; parts
      // after the third are ignored.
      if (parts.size() > 0) day = ToNumber(parts[0]);
      if (parts.size() > 1) month = ToNumber(parts[1]);
      if (parts.size() > 2) year = ToNumber(parts[2]);
    }
    // 80 becomes 2080 and 81 becomes 1981.
    if (year > 0 && year < 100) year += year <= 80 ? 2000 : 1900;
    if (day == 0 || month == 0 || year == 0) {
      if (showMessages) ShowWarning(notADate);
      return 0;
    }
    TDateTime date = 0;
    // A day such as 31-2-2025 is thrown to the handler below, which gives 0 like the other
    // failures.
    if (!TryEncodeDate(year, month, day, date)) throw std::invalid_argument("ongeldige datum");
    return date;
  } catch (const std::exception& e) {
    if (showMessages)
      ShowInternalError("Fout bij het converteren van " + text + " naar een datum in het DMY formaat!", e.what());
    return 0;
  }
}

}  // namespace kv::detail
