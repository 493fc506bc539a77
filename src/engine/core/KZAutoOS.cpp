#include "engine/core/KZAutoOS.h"

#include <span>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/KVRegional.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

// SafeEncodeDate for the dates of a recurring transaction; a month or year that makes no
// date is a broken record and raises, so the routine reports it instead of using day 0.
TDateTime AutoOSDate(int year, int month, int day) {
  const TDateTime d = SafeEncodeDate(year, month, day);
  if (d == 0)
    throw std::invalid_argument("ongeldige datum " + std::to_string(day) + "-" + std::to_string(month) + "-" +
                                std::to_string(year));
  return d;
}

// Every walk over the periods steps by the interval; without one it would never end.
int CheckedInterval(const AutoOverschrijvingen& r) {
  if (r.PerX < 1) throw std::invalid_argument("automatische overschrijving " + r.Omschrijving + " zonder interval");
  return r.PerX;
}

int PeriodYearOf(const Overschrijvingen& wos) { return wos.AOSJaar != 0 ? wos.AOSJaar : wos.Boekjaar; }

}  // namespace detail

TDateTime AutoOSStartDate(const AutoOverschrijvingen& r) { return SafeEncodeDate(r.StartJaar, r.StartMaand, r.StartDag); }

TDateTime AutoOSEndDate(const AutoOverschrijvingen& r) { return SafeEncodeDate(r.EindJaar, r.EindMaand, r.EindDag); }

bool IsAutoOSBooking(const AutoOverschrijvingen& r, const Overschrijvingen& wos) {
  // An empty name is contained in no description.
  if (wos.VanBron != r.VanBron || wos.NaarBron != r.NaarBron || r.Omschrijving.empty()) return false;
  return AnsiUpperCase(wos.Omschrijving).find(AnsiUpperCase(r.Omschrijving)) != std::string::npos;
}

int AutoOSStartWeek(TDateTime date) {
  const int week = WeekOfTheYear(date);
  return MonthOf(date) == 1 && week > 51 ? 1 : week;
}

int AutoOSWeekBase(int week, int weekYear, TDateTime date) {
  if (week != 1) return week;
  const TDateTime firstMonday = WeekToDate(1, 1, weekYear);
  return firstMonday != 0 && DateOf(date) < firstMonday ? 0 : 1;
}

namespace detail {

// The first monthly occurrence in or after `year`; raises on a broken record.
TDateTime FirstAOSInYear(const AutoOverschrijvingen& r, int year, int& month, int& monthYear) {
  month = r.StartMaand;
  monthYear = r.StartJaar;
  if (year == r.StartJaar) return AutoOSDate(r.StartJaar, r.StartMaand, r.StartDag);
  const int interval = CheckedInterval(r);
  while (monthYear < year) {
    month += interval;
    while (month > 12) {
      month -= 12;
      ++monthYear;
    }
  }
  return AutoOSDate(monthYear, month, r.StartDag);
}

// The first weekly occurrence in or after `year`; raises on a broken record. The walk counts
// from the start's true week (0 for a January start in the last week of the year before), so
// every step lands on the start's weekday a whole number of intervals later.
TDateTime FirstWeeklyAOSInYear(const AutoOverschrijvingen& r, int year, int& week, int weekday, int& weekYear) {
  const TDateTime start = AutoOSDate(r.StartJaar, r.StartMaand, r.StartDag);
  weekYear = YearOf(start);
  week = AutoOSStartWeek(start);
  if (year == r.StartJaar) return start;
  const int interval = CheckedInterval(r);
  week = AutoOSWeekBase(week, weekYear, start);
  while (weekYear < year) {
    week += interval;
    for (int weeks = WeeksInYear(weekYear); week > weeks; weeks = WeeksInYear(weekYear)) {
      week -= weeks;
      ++weekYear;
    }
  }
  const TDateTime date = WeekToDate(static_cast<uint8_t>(weekday), week, weekYear);
  if (date == 0) throw std::invalid_argument("geen week " + std::to_string(week) + " in " + std::to_string(weekYear));
  return date;
}

}  // namespace detail

TDateTime FindFirstAOSInYear(const Session& session, const AutoOverschrijvingen& r, int year, int& month,
                             int& monthYear) {
  try {
    return detail::FirstAOSInYear(r, year, month, monthYear);
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KZAlgFunkties", "FindFirstAOSInYear", e.what());
    return session.Today();
  }
}

TDateTime FindFirstWeeklyAOSInYear(const AutoOverschrijvingen& r, int year, int& week, int weekday, int& weekYear) {
  try {
    return detail::FirstWeeklyAOSInYear(r, year, week, weekday, weekYear);
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KZAlgFunkties", "FindFirstWeeklyAOSInYear", e.what());
    return 1;
  }
}

namespace detail {

bool NextMonthlyAutoOs(const AutoOverschrijvingen& r, int& period, int& periodYear,
                       TDateTime& date) {
  const int interval = CheckedInterval(r);
  const int year = r.Jaar;
  const TDateTime end = AutoOSEndDate(r);
  // A last booking counted in weeks gives its month.
  if (period > 12) period = static_cast<int>(std::nearbyint(period / 4.34));
  // Nothing booked yet: the first occurrence of the book year, which a record of a year after
  // the end date (one is made for every book year) does not have.
  if (period == 0) {
    date = FirstAOSInYear(r, year, period, periodYear);
    return date <= end;
  }
  if (year > periodYear) {
    if (r.HerhalingModus == 2) {
      period = r.StartMaand;
      periodYear = year;
      date = AutoOSDate(year, r.StartMaand, r.StartDag);
    } else {
      date = FirstAOSInYear(r, year, period, periodYear);
    }
    return date <= end;
  }
  int endYear = 0, endMonth = 0, endDay = 0;
  DecodeDate(end, endYear, endMonth, endDay);
  period += interval;
  // A month past December never has an occurrence of this book year; in the end month the
  // date decides, and the end date itself still counts, as in the balance forecast.
  if (period > 12 || (endYear == year && endMonth < period)) {
    period -= interval;
    return false;
  }
  date = AutoOSDate(periodYear, period, r.StartDag);
  const TDateTime start = AutoOSStartDate(r);
  if (start > date) {
    date = start;
    periodYear = year;
    period = MonthOf(start);
  }
  return date <= end;
}

bool NextWeeklyAutoOs(const AutoOverschrijvingen& r, int& period, int& periodYear, TDateTime& date) {
  const int interval = CheckedInterval(r);
  const int year = r.Jaar;
  const TDateTime end = AutoOSEndDate(r);
  const TDateTime start = AutoOSDate(r.StartJaar, r.StartMaand, r.StartDag);
  const int weekday = DayOfTheWeek(start);
  if (date == 0) {
    date = FirstWeeklyAOSInYear(r, year, period, weekday, periodYear);
    return date <= end;
  }
  if (year > periodYear) {
    if (r.HerhalingModus == 2) {
      periodYear = year;
      period = AutoOSStartWeek(start);
      date = WeekToDate(static_cast<uint8_t>(weekday), period, year);
    } else {
      date = FirstWeeklyAOSInYear(r, year, period, weekday, periodYear);
    }
    return date <= end;
  }
  const int endYear = YearOf(end);
  // A start in the last week of the year before was booked as week 1; the next step counts
  // from its true week 0.
  const int booked = period;
  period = AutoOSWeekBase(period, periodYear, date) + interval;
  if ((endYear == year && period > WeeksInYear(endYear)) || (endYear > year && period > WeeksInYear(year))) {
    period = booked;
    return false;
  }
  date = WeekToDate(static_cast<uint8_t>(weekday), period, periodYear);
  if (start > date) {
    date = start;
    periodYear = year;
    period = AutoOSStartWeek(start);
  }
  // An occurrence after the end date is no occurrence, for weeks as for months.
  return date <= end;
}

}  // namespace detail

bool LastAutoOSBooking(const Book& book, const AutoOverschrijvingen& r, int& period, int& periodYear,
                       TDateTime& date) {
  // A booking has the recurring transaction's from-source: only the bookings of recurring
  // transactions out of that source are looked at, newest first.
  if (std::span<const TWOSNode* const> bookings; book.SaldoIndex.AutoOSBookings(book, r.VanBron, bookings)) {
    auto p = std::find_if(bookings.rbegin(), bookings.rend(), [&](const TWOSNode* t) { return IsAutoOSBooking(r, *t); });
    if (p == bookings.rend()) return false;
    period = (*p)->AOSCode;
    periodYear = detail::PeriodYearOf(**p);
    date = (*p)->Datum;
    for (auto q = std::next(p); q != bookings.rend() && (*q)->Datum == date; ++q) {
      if ((*q)->AOSCode > period && IsAutoOSBooking(r, **q)) {
        period = (*q)->AOSCode;
        periodYear = detail::PeriodYearOf(**q);
      }
    }
    return true;
  }
  WOSPointer p = book.LastWOS();
  while (p && !(p->AOSCode > 0 && IsAutoOSBooking(r, *p))) p = p->Prev();
  if (!p) return false;
  period = p->AOSCode;
  periodYear = detail::PeriodYearOf(*p);
  date = p->Datum;
  for (WOSPointer q = p->Prev(); q && q->Datum == date; q = q->Prev()) {
    if (q->AOSCode > period && IsAutoOSBooking(r, *q)) {
      period = q->AOSCode;
      periodYear = detail::PeriodYearOf(*q);
    }
  }
  return true;
}

// The session is no longer asked: a record the walk cannot use has no occurrence, not today.
bool FindNextAutoOs(const Book& book, const Session& /*session*/, const AutoOverschrijvingen& r, int& period,
                    int& periodYear, TDateTime& date) {
  period = 0;
  periodYear = 0;
  date = 0;
  try {
    LastAutoOSBooking(book, r, period, periodYear, date);
    if (r.Jaar < periodYear) return false;
    if (r.PerMaand != 0) return detail::NextMonthlyAutoOs(r, period, periodYear, date);
    return detail::NextWeeklyAutoOs(r, period, periodYear, date);
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KZAlgFunkties", "FindNextAutoOs", e.what());
    return false;
  }
}

int CheckToekAutoOs(const Book& book, const AutoOverschrijvingen& r, int period, int year) {
  int found = 0;
  try {
    for (int k = 1; k <= book.ToekWOSCount(); ++k) {
      const Overschrijvingen& w = *book.ToekWOS.at(static_cast<std::size_t>(k));
      if (w.AOSCode == period && w.AOSJaar == year && IsAutoOSBooking(r, w)) found = k;
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, "KZAlgFunkties", "CheckToekAutoOs", e.what());
  }
  return found;
}

std::string AutoOSOccurrenceText(const AutoOverschrijvingen& r, int period, int year) {
  if (r.PerMaand != 0) {
    const std::string maand =
        period >= 1 && period <= 12 ? std::string(MaandNamen[static_cast<std::size_t>(period - 1)]) : std::to_string(period);
    return r.Omschrijving + " (" + maand + "/" + std::to_string(year) + ")";
  }
  return r.Omschrijving + " (week: " + std::to_string(period) + "/" + std::to_string(year) + ")";
}

}  // namespace kv
