#include "engine/platform/KVDateCore.h"

#include <cmath>

namespace kv {
namespace detail {

constexpr int kDaysBefore[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
// Days from 1-1-0001 to 30-12-1899.
constexpr int kDateDelta = 693594;

// 1-1-0001 and the day after 31-12-9999 as TDateTime.
constexpr double kFirstDate = -693593.0;
constexpr double kEndDate = 2958466.0;

// Whole days of a TDateTime: times before 1899 count back, the fraction is always the time.
// A value outside the program's years gives the day before 1-1-0001, so nothing converts a
// NaN or a huge double to an integer.
long long DayNumber(TDateTime dt) {
  if (!(dt >= kFirstDate && dt < kEndDate)) return static_cast<long long>(kFirstDate) - 1;
  return static_cast<long long>(std::floor(dt));
}

}  // namespace detail

bool IsValidDateTime(TDateTime date) { return date >= detail::kFirstDate && date < detail::kEndDate; }

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int leap = IsLeapYear(year) ? 1 : 0;
  return detail::kDaysBefore[leap][month] - detail::kDaysBefore[leap][month - 1];
}

int DaysInAYear(int year) { return IsLeapYear(year) ? 366 : 365; }

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInAMonth(year, month)) return false;
  const int leap = IsLeapYear(year) ? 1 : 0;
  const long long y = year - 1;
  const long long days = y * 365 + y / 4 - y / 100 + y / 400 + detail::kDaysBefore[leap][month - 1] + day;
  date = static_cast<double>(days - detail::kDateDelta);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime d = 0;
  return TryEncodeDate(year, month, day, d) ? d : 0;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
    return false;
  time = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / 86400000.0;
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime t = 0;
  return TryEncodeTime(hour, min, sec, msec, t) ? t : 0;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
  // Days since 1-1-0001, counted from 0.
  long long n = detail::DayNumber(date) + detail::kDateDelta - 1;
  if (n < 0) {
    year = month = day = 0;
    return;
  }
  const long long n400 = n / 146097;
  n %= 146097;
  long long n100 = n / 36524;
  if (n100 == 4) n100 = 3;
  n -= n100 * 36524;
  const long long n4 = n / 1461;
  n %= 1461;
  long long n1 = n / 365;
  if (n1 == 4) n1 = 3;
  n -= n1 * 365;
  year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
  const int leap = IsLeapYear(year) ? 1 : 0;
  month = 1;
  while (month < 12 && n >= detail::kDaysBefore[leap][month]) ++month;
  day = static_cast<int>(n - detail::kDaysBefore[leap][month - 1] + 1);
}

void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec) {
  if (!std::isfinite(time)) {
    hour = min = sec = msec = 0;
    return;
  }
  const double frac = time - std::floor(time);
  long long ms = std::llround(frac * 86400000.0);
  if (ms >= 86400000) ms = 86399999;
  hour = static_cast<int>(ms / 3600000);
  min = static_cast<int>(ms / 60000 % 60);
  sec = static_cast<int>(ms / 1000 % 60);
  msec = static_cast<int>(ms % 1000);
}

int YearOf(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return y;
}

int MonthOf(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return m;
}

int DayOf(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return d;
}

int DayOfWeek(TDateTime date) {
  // 30-12-1899 was a Saturday.
  long long r = (detail::DayNumber(date) + 6) % 7;
  if (r < 0) r += 7;
  return static_cast<int>(r) + 1;
}

int DayOfTheWeek(TDateTime date) {
  const int d = DayOfWeek(date) - 1;
  return d == 0 ? 7 : d;
}

TDateTime DateOf(TDateTime dt) { return std::floor(dt); }
TDateTime TimeOf(TDateTime dt) { return dt - std::floor(dt); }

TDateTime IncMonth(TDateTime date, int months) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  int total = y * 12 + (m - 1) + months;
  y = total / 12;
  m = total % 12 + 1;
  const int dim = DaysInAMonth(y, m);
  if (d > dim) d = dim;
  return EncodeDate(y, m, d) + TimeOf(date);
}

}  // namespace kv
