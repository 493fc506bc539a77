/*
 * Forecasts the balance of a source or group by adding the expected transactions up to a target
 * date to the balance of today. ForEachAutoOSOccurrence walks the dates of a repeating transfer,
 * Forecast feeds these and the waiting transactions to TForecast, and the SaldoVoorspelling
 * functions turn an exception into -1. With the guard on, the changes are also kept per day and
 * the first day below the source's minimum gives a warning. SBOverslaan in the book is the shared
 * state that keeps CheckSaldoBewaker from testing that source again.
 */
#include "engine/core/KZSaldoVoorspelling.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOSVoorspelling.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

// One forecast while it runs: the total change and, for the guard, the change per day from
// today (day 0, which also takes everything overdue) to the target date.
class TForecast {
public:
  TForecast(const Book& book, int item, bool isGroup, TDateTime today, bool withDays, TDateTime targetDate)
      : book_(book), item_(item), isGroup_(isGroup), today_(today) {
    // One slot more than the days up to the target: a target 7 days ahead gives slots 0..8, where
    // 8 collects later dates. Without the guard the vector stays empty, which Count takes as the
    // sign to keep no days.
    if (withDays) days_.assign(static_cast<std::size_t>(std::max(DayIndex(targetDate), 0L)) + 2, 0.0);
  }

  // The item is on the from side, the to side, or (a transfer inside a group) both.
  bool Touches(int van, int naar) const { return OnSide(van) || OnSide(naar); }

  void Count(int van, int naar, double amount, TDateTime date) {
    double change = 0;
    // Both tests can hold: a transfer of 50 inside a group gives -50 + 50 = 0 and leaves the total
    // unchanged.
    if (OnSide(van)) change -= amount;
    if (OnSide(naar)) change += amount;
    total_ += change;
    if (!days_.empty()) {
      const long d = std::clamp(DayIndex(date), 0L, static_cast<long>(days_.size()) - 1);
      days_[static_cast<std::size_t>(d)] += change;
    }
  }

  double Total() const { return total_; }
  const std::vector<double>& Days() const { return days_; }

private:
  bool OnSide(int bron) const { return isGroup_ ? IsBronInGroep(book_, bron, item_) : bron == item_; }
  // Rounding to the nearest day keeps a small error in the floating-point difference from moving a
  // change to the day before.
  long DayIndex(TDateTime date) const { return std::lround(date - today_); }

  const Book& book_;
  int item_;
  bool isGroup_;
  TDateTime today_;
  double total_ = 0;
  std::vector<double> days_;
};

TDateTime ForecastDate(int year, int month, int day) {
  const TDateTime d = SafeEncodeDate(year, month, day);
  // A date that cannot be made ends the walk with an exception, so that SaldoVoorspelling returns
  // -1 instead of a sum that lacks payments.
  if (d == 0) throw std::invalid_argument("ongeldige datum in de saldovoorspelling");
  return d;
}

std::string ShortDate(const Session& session, TDateTime date) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return FormatDateTime(fs.ShortDateFormat, date, fs);
}

// The whole forecast; throws on any error. With guard, the day-by-day check and its warning.
double Forecast(Book* guardedBook, const Book& book, const Session& session, int item, bool isGroup, int year,
                TDateTime targetDate, const TSaldoVoorspellerWindow& window) {
  const TDateTime today = DateOf(session.Today());
  // A group has no minimum here: the check below reads it from a source, so the guard is dropped
  // for groups.
  const bool guard = guardedBook != nullptr && !isGroup;
  TForecast forecast(book, item, isGroup, today, guard, targetDate);

  // Records of the year before take part too, because a walk can carry on past its own year.
  // Testing the sides first saves the walk for records that do not touch the item.
  for (const AutoOverschrijvingen& r : book.AutoWOS)
    if (r.Jaar >= year - 1 && forecast.Touches(r.VanBron, r.NaarBron))
      ForEachAutoOSOccurrence(book, session, r, targetDate, [&](const TAutoOSOccurrence& o) {
        forecast.Count(r.VanBron, r.NaarBron, r.Bedrag, o.Date);
      });
  for (int k = 1; k <= book.ToekWOSCount(); ++k) {
    const Overschrijvingen& w = *book.ToekWOS.at(static_cast<std::size_t>(k));
    // There is no lower bound on the date: an overdue transaction still has to change the balance
    // and lands on day 0.
    if (w.Datum <= targetDate && forecast.Touches(w.VanBron, w.NaarBron))
      forecast.Count(w.VanBron, w.NaarBron, w.Bedrag, w.Datum);
  }
  const double current =
      isGroup ? GroupSaldoOnDate(book, item, today, true) : BronSaldoOnDate(book, item, today, true);
  if (!guard) return current + forecast.Total();

  WBronnen& bron = guardedBook->Bronnen[item];
  const double minimum = bron.SBMinimumSaldo;
  double running = current;
  const std::vector<double>& days = forecast.Days();
  // The last slot is left out, as it holds changes after the target date.
  for (std::size_t d = 0; d + 1 < days.size(); ++d) {
    running += days[d];
    // A balance equal to the minimum passes. From 100 with a minimum of 50, a payment of 60 on day
    // 3 gives 40 and the warning names day 3.
    if (running >= minimum) continue;
    const bool open = AskConfirmation(
        "De Saldo bewaker voor rekening " + bron.Naam + " (" + bron.IBANRekeningnummer + ") verwacht een saldo van " +
        FormatBedragValuta(session, running) + " op " + ShortDate(session, today + static_cast<double>(d)) +
        "! Dit is onder het ingestelde minimum van " + FormatBedragValuta(session, minimum) + "." + LB + LB +
        "Let Op: U wordt maar 1 keer per sessie per rekening gewaarschuwd. U kunt de Saldo bewaker heractiveren in "
        "de saldovoorspeller." +
        LB + LB + "Wilt u de saldovoorspeller opstarten voor de details?");
    // Set whatever the answer and before the window opens, so a new check started from there skips
    // this source.
    bron.SBOverslaan = 1;
    if (open) ShowSaldoVoorspeller(*guardedBook, session, item, false, targetDate, window);
    // Only the first day below the minimum is reported; the returned total still covers the whole
    // period.
    break;
  }
  return current + forecast.Total();
}

}  // namespace detail

// FindNextAutoOs gives the first period, Overslaan moves it on, and the loop then steps by PerX
// months or weeks. Period, periodYear and date describe the same occurrence and must move
// together. A record of the last book year may carry on into the next year once.
void ForEachAutoOSOccurrence(const Book& book, const Session& session, const AutoOverschrijvingen& r,
                             TDateTime targetDate, const std::function<void(const TAutoOSOccurrence&)>& occurrence) {
  using detail::ForecastDate;
  const int interval = r.PerX;
  if (interval < 1) return;  // a record that does not repeat has no walk
  const bool monthly = r.PerMaand != 0;
  TDateTime end = AutoOSEndDate(r);
  TDateTime start = AutoOSStartDate(r);
  bool lastYear = r.Jaar == book.LastBoekjaar;
  bool stop = false;
  int period = 0, periodYear = 0;
  TDateTime date = 0;

  const auto carryIntoNextYear = [&]() {
    lastYear = false;
    // In this mode the whole span from start to end moves 12 months and the walk begins again at
    // its start. In the others the count runs on: month 14 becomes month 2 of the next year, week
    // 55 of a 52-week year becomes week 3.
    if (r.HerhalingModus == 2) {
      end = IncMonth(end, 12);
      start = IncMonth(start, 12);
      date = start;
      ++periodYear;
      period = monthly ? r.StartMaand : AutoOSStartWeek(date);
    } else if (monthly) {
      if (period > 12) {
        period -= 12;
        ++periodYear;
      }
      date = ForecastDate(periodYear, period, r.StartDag);
    } else {
      const int weeks = WeeksInYear(periodYear);
      if (period > weeks) {
        period -= weeks;
        ++periodYear;
      }
      // The weekday comes from the start date, so weekly payments stay on the same day in the new
      // year.
      date = WeekToDate(static_cast<uint8_t>(DayOfTheWeek(start)), period, periodYear);
    }
    // Assigned, not just set, so a stop at the year's end is lifted when the new date is still
    // within the end date.
    stop = date > end;
  };

  if (!FindNextAutoOs(book, session, r, period, periodYear, date)) {
    // Nothing is left in the record's own year. The step that follows builds on the period and
    // periodYear that FindNextAutoOs leaves behind.
    if (!lastYear) return;
    period += interval;
    carryIntoNextYear();
  }
  if (r.Overslaan > 0) {
    // What is skipped are payments, not periods: 3 payments at every 2 weeks move the date 6
    // weeks, or 42 days.
    const int steps = r.Overslaan * interval;
    int16_t y = static_cast<int16_t>(periodYear), p = static_cast<int16_t>(period);
    if (monthly) {
      StepMonthsYM(y, p, steps);
      date = IncMonth(date, steps);
    } else {
      StepWeeksYW(y, p, steps);
      date += 7.0 * steps;
    }
    periodYear = y;
    period = p;
  }
  while (date <= targetDate && !stop) {
    // An occurrence for which the check gives anything but 0 is not passed on, but the walk still
    // steps over it.
    if (CheckToekAutoOs(book, r, period, periodYear) == 0) occurrence(TAutoOSOccurrence{period, periodYear, date});
    // A weekly start in the last week of the year before steps on from its true week 0.
    period = (monthly ? period : AutoOSWeekBase(period, periodYear, date)) + interval;
    if (monthly) {
      int endYear = 0, endMonth = 0, endDay = 0;
      DecodeDate(end, endYear, endMonth, endDay);
      // The next month must exist in periodYear and not pass the end month. With an end in June
      // 2025, month 11 of 2024 plus 3 gives 14: the walk stops here and the carry below makes it
      // February 2025.
      if ((endYear == periodYear && endMonth >= period) || (endYear > periodYear && period <= 12)) {
        date = ForecastDate(periodYear, period, r.StartDag);
        // A payment after the end date is not made, in months as in weeks.
        stop = date > end;
      } else {
        stop = true;
      }
    } else if (period <= WeeksInYear(periodYear)) {
      date = WeekToDate(static_cast<uint8_t>(DayOfTheWeek(start)), period, periodYear);
      stop = date > end;
    } else {
      stop = true;
    }
    // When the stop came from running out of periods, date is still the last payment and lies
    // within the end date, so the walk may carry on. When date itself passed the end, only mode 2
    // goes on.
    if (lastYear && stop && (r.HerhalingModus == 2 || date <= end)) carryIntoNextYear();
  }
}


double SaldoVoorspelling(const Book& book, const Session& session, int item, bool isGroup, int year,
                         TDateTime targetDate) {
  try {
    // Without a book to guard there is no warning and nothing in the book is changed.
    return detail::Forecast(nullptr, book, session, item, isGroup, year, targetDate, {});
  } catch (const std::exception&) {
    return -1;
  }
}

double SaldoVoorspelling(Book& book, const Session& session, int item, bool isGroup, int year, bool guard,
                         TDateTime targetDate, const TSaldoVoorspellerWindow& window) {
  try {
    // The same book goes in twice: the pointer switches the guard on and lets it set SBOverslaan,
    // the reference serves the calculation.
    return detail::Forecast(guard ? &book : nullptr, book, session, item, isGroup, year, targetDate, window);
  } catch (const std::exception&) {
    return -1;
  }
}

void CheckSaldoBewaker(Book& book, const Session& session, const TSaldoVoorspellerWindow& window) {
  const TDateTime today = DateOf(session.Today());
  const int year = YearOf(today);
  for (int i = 1; i <= book.Bronnen.Count(); ++i) {
    const WBronnen& b = book.Bronnen[i];
    const int horizon = b.SaldoBewakingDagen;
    // The horizon limits 7 and 62 are included. The result is not used: the call is made for its
    // warning, and a source whose forecast fails does not keep the next ones from being checked.
    if (b.ActiveIn(year) && b.Brontype == 1 && horizon >= 7 && horizon <= 62 && b.SBOverslaan == 0)
      SaldoVoorspelling(book, session, i, false, year, true, today + horizon, window);
  }
}

void ShowSaldoVoorspeller(Book& book, const Session& session, int item, bool isGroup, TDateTime date,
                          const TSaldoVoorspellerWindow& window) {
  if (session.SelBoekjaar > book.LastBoekjaar) {
    ShowWarning("De Saldo voorspeller werkt alleen als de boekhouding voor het huidige boekjaar (" +
                std::to_string(YearOf(session.Today())) + ") bestaat!");
    return;
  }
  if (window) window(item, isGroup, date);
  // Date 0 starts the check after the window call. Forecast passes its target date instead, so
  // opening the window from a warning does not start the check again.
  if (date == 0) CheckSaldoBewaker(book, session, window);
}

}  // namespace kv
