/*
 * Keeps year, month and day boxes in step with a date or period inside an allowed range, and moves
 * periods a month or a year. The three ribbon fill functions take their dates from the arguments
 * or, with fromBoxes, from the boxes, limit them to the range, work out each box's items and
 * selection, and only then touch the boxes. The caller's dates are assigned last, so an exception,
 * which is caught and reported, leaves them as they were. The period functions change only the two
 * dates, so the boxes need a fill afterwards to show the result.
 */
#include "engine/components/ribbon/KV3_RibbonUtils.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/KVRegional.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

constexpr const char* kRibbonModule = "KV3_RibbonUtils";
constexpr const char* kDateBoxesText = "Vullen Datum comboboxen";
constexpr const char* kYearMonthBoxesText = "Vullen Jaar/Maand comboboxen";

// A box's text as a whole number, failing as the platform's conversion does.
int BoxNumber(const TRibbonComboBox& box) {
  const std::string text = box.Text();
  int32_t value = 0;
  // Blanks around the number are accepted, but the message quotes the text untrimmed. The ribbon
  // fill functions catch this exception and report it.
  if (!TryStrToInt(Trim(text), value)) throw std::invalid_argument("'" + text + "' is not a valid integer value");
  return value;
}

// An empty or unknown month name takes the fallback. Period starts pass 1 and period ends 12, so
// an unreadable month widens the period instead of stopping the fill.
int BoxMonth(const TRibbonComboBox& box, int fallback) {
  const int m = MaandNummer(box.Text());
  return m == 0 ? fallback : m;
}

// A date read from a year, month and day box; the day is lowered to the month's length.
TDateTime ReadBoxDate(const TRibbonComboBox& yearBox, const TRibbonComboBox& monthBox, const TRibbonComboBox& dayBox,
                      int monthFallback) {
  const int y = BoxNumber(yearBox);
  const int m = BoxMonth(monthBox, monthFallback);
  const int d = BoxNumber(dayBox);
  return SafeEncodeDate(y, m, d);
}

TDateTime LimitToRange(const TRibbonRange& range, TDateTime date) {
  if (date < range.RibbonStartDate) return range.RibbonStartDate;
  if (date > range.RibbonEndDate) return range.RibbonEndDate;
  return date;
}

// The end wins when the two dates are reversed: 10 May to 3 March becomes 3 March to 3 March. The
// box lists rely on start not lying after end.
void LimitPeriod(const TRibbonRange& range, TDateTime& start, TDateTime& end) {
  start = LimitToRange(range, start);
  end = LimitToRange(range, end);
  if (start > end) start = end;
}

// What one box is to hold: its items and the one to select (-1 for none).
struct TBoxContent {
  std::vector<std::string> Items;
  int Selected = -1;
};

// The items are consecutive, so the index is the distance from the first: 2021 in 2019..2023 gets
// index 2. A value outside the bounds selects nothing, and first above last gives an empty list.
TBoxContent NumberItems(int first, int last, int value) {
  TBoxContent c;
  for (int n = first; n <= last; ++n) c.Items.push_back(std::to_string(n));
  if (value >= first && value <= last) c.Selected = value - first;
  return c;
}

TBoxContent MonthItems(int first, int last, int month) {
  TBoxContent c;
  for (int m = std::max(first, 1); m <= std::min(last, 12); ++m) c.Items.push_back(MaandNamen[m - 1]);
  // The index counts from `first`, which matches the list only when the loop really began there; a
  // `first` below 1 therefore selects nothing. In a list from April (4), June (6) has index 2.
  if (month >= first && month <= last && first >= 1) c.Selected = month - first;
  return c;
}

// Refills the box only when it does not hold these items already (same count and first item).
void ApplyBox(TRibbonComboBox& box, const TBoxContent& c) {
  // Count and first item are enough to compare because the lists built here are unbroken runs of
  // numbers or months. The selection is set below in either case, since it can change while the
  // items stay.
  const bool same = box.Count() == static_cast<int>(c.Items.size()) && (c.Items.empty() || box.Item(0) == c.Items[0]);
  if (!same) {
    box.Clear();
    for (const std::string& item : c.Items) box.Add(item);
  }
  box.SetItemIndex(c.Selected);
}

struct TYMD {
  int y = 0, m = 0, d = 0;
};

TYMD Split(TDateTime date) {
  TYMD r;
  DecodeDate(date, r.y, r.m, r.d);
  return r;
}

// A date a month on or back: a month's last day goes to the last day of the other month,
// any other day keeps its number, lowered to the other month's length.
TDateTime StepMonth(TDateTime date, int n) {
  const TYMD p = Split(date);
  int16_t y = static_cast<int16_t>(p.y);
  int16_t m = static_cast<int16_t>(p.m);
  StepMonthsYM(y, m, n);
  // The last-day rule also lengthens: 28 February 2023 one month on gives 31 March, while 30
  // January gives 28 February. Only year, month and day go into the result, so a time of day is
  // lost.
  if (p.d == DaysInAMonth(p.y, p.m)) return EncodeDate(y, m, DaysInAMonth(y, m));
  return SafeEncodeDate(y, m, p.d);
}

TDateTime LastDayOfMonth(int year, int month) { return EncodeDate(year, month, DaysInAMonth(year, month)); }

bool IsLastDayOfMonth(TDateTime date) {
  const TYMD p = Split(date);
  return p.d == DaysInAMonth(p.y, p.m);
}

// The year and month boxes of a period, shared by the day and the month periods.
void PeriodYearMonthBoxes(const TRibbonRange& range, TDateTime start, TDateTime end, TBoxContent& startYears,
                          TBoxContent& endYears, TBoxContent& startMonths, TBoxContent& endMonths) {
  const TYMD rs = Split(range.RibbonStartDate);
  const TYMD re = Split(range.RibbonEndDate);
  const TYMD s = Split(start);
  const TYMD e = Split(end);
  // Each side's list stops at the other side's value, so no choice can put the start after the
  // end. With a range from March 2020 to December 2023 and a period from April to September 2021,
  // the start boxes offer 2020..2021 and months 1..9, the end boxes 2021..2023 and months 4..12.
  startYears = NumberItems(rs.y, e.y, s.y);
  endYears = NumberItems(s.y, re.y, e.y);
  const bool sameYear = s.y == e.y;
  startMonths = MonthItems(s.y == rs.y ? rs.m : 1, sameYear ? e.m : 12, s.m);
  endMonths = MonthItems(sameYear ? s.m : 1, e.y == re.y ? re.m : 12, e.m);
}

}  // namespace detail

int MaandNummer(const std::string& text) {
  // The match is exact, including case; 0 tells the caller that the text is no month name.
  for (int m = 0; m < 12; ++m)
    if (text == MaandNamen[static_cast<std::size_t>(m)]) return m + 1;
  return 0;
}

void FillRibbonComboboxes_Single(const TRibbonRange& range, bool fromBoxes, TDateTime& date,
                                 TRibbonComboBox& yearBox, TRibbonComboBox& monthBox, TRibbonComboBox& dayBox) {
  using namespace detail;
  try {
    TDateTime d = date;
    // The day is lowered on reading, so changing the month box from January to February with day
    // 31 chosen gives 28 or 29 February; the day box is then refilled to suit.
    if (fromBoxes) d = ReadBoxDate(yearBox, monthBox, dayBox, 1);
    // Limiting comes before the lists are built, so that the date's year is among the years
    // offered.
    d = LimitToRange(range, d);
    const TYMD first = Split(range.RibbonStartDate);
    const TYMD last = Split(range.RibbonEndDate);
    const TYMD p = Split(d);
    const TBoxContent years = NumberItems(first.y, last.y, p.y);
    TBoxContent months;
    if (p.y == first.y) months = MonthItems(first.m, 12, p.m);
    else if (p.y == last.y) months = MonthItems(1, last.m, p.m);
    else months = MonthItems(1, 12, p.m);
    const int length = DaysInAMonth(p.y, p.m);
    TBoxContent days;
    if (p.y == first.y && p.m == first.m) days = NumberItems(first.d, length, p.d);
    else if (p.y == last.y && p.m == last.m) days = NumberItems(1, last.d, p.d);
    else days = NumberItems(1, length, p.d);
    ApplyBox(yearBox, years);
    ApplyBox(monthBox, months);
    ApplyBox(dayBox, days);
    yearBox.Repaint();
    monthBox.Repaint();
    dayBox.Repaint();
    date = d;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRibbonModule, "FillRibbonComboboxes_Single", e.what(), "", kDateBoxesText);
  }
}

void FillRibbonDateComboboxes(TRibbonRange& range, bool fromBoxes, TDateTime& start, TDateTime& end,
                              TRibbonComboBox& startYearBox, TRibbonComboBox& endYearBox,
                              TRibbonComboBox& startMonthBox, TRibbonComboBox& endMonthBox,
                              TRibbonComboBox& startDayBox, TRibbonComboBox& endDayBox, TDateTime today) {
  using namespace detail;
  try {
    // A start date of 0 marks a range that was never set. It becomes the whole calendar year of
    // `today`, and the caller keeps it, since `range` is passed by reference.
    if (range.RibbonStartDate == 0) {
      ShowWarning("Ribbon start datum is niet ge\xC3\xAFnitieerd!");
      const int y = YearOf(today);
      range.RibbonStartDate = EncodeDate(y, 1, 1);
      range.RibbonEndDate = EncodeDate(y, 12, 31);
    }
    TDateTime s = start;
    TDateTime e = end;
    if (fromBoxes) {
      s = ReadBoxDate(startYearBox, startMonthBox, startDayBox, 1);
      e = ReadBoxDate(endYearBox, endMonthBox, endDayBox, 12);
    }
    LimitPeriod(range, s, e);
    TBoxContent startYears, endYears, startMonths, endMonths;
    PeriodYearMonthBoxes(range, s, e, startYears, endYears, startMonths, endMonths);
    const TYMD rs = Split(range.RibbonStartDate);
    const TYMD re = Split(range.RibbonEndDate);
    const TYMD ps = Split(s);
    const TYMD pe = Split(e);
    const bool sameMonth = ps.y == pe.y && ps.m == pe.m;
    // Within one month the days bound each other as well: for 5 to 20 March, away from the range's
    // own ends, the start box offers 1..20 and the end box 5..31.
    const TBoxContent startDays = NumberItems(ps.y == rs.y && ps.m == rs.m ? rs.d : 1,
                                              sameMonth ? pe.d : DaysInAMonth(ps.y, ps.m), ps.d);
    const TBoxContent endDays = NumberItems(sameMonth ? ps.d : 1,
                                            pe.y == re.y && pe.m == re.m ? re.d : DaysInAMonth(pe.y, pe.m), pe.d);
    ApplyBox(startYearBox, startYears);
    ApplyBox(endYearBox, endYears);
    ApplyBox(startMonthBox, startMonths);
    ApplyBox(endMonthBox, endMonths);
    ApplyBox(startDayBox, startDays);
    ApplyBox(endDayBox, endDays);
    for (TRibbonComboBox* b : {&startYearBox, &endYearBox, &startMonthBox, &endMonthBox, &startDayBox, &endDayBox})
      b->Repaint();
    start = s;
    end = e;
  } catch (const std::exception& ex) {
    ReportError(ekProcedure, kRibbonModule, "FillRibbonDateComboboxes", ex.what(), "", kDateBoxesText);
  }
}

void FillRibbonYearMonthComboboxes(const TRibbonRange& range, bool fromBoxes, TDateTime& start, TDateTime& end,
                                   TRibbonComboBox& startYearBox, TRibbonComboBox& endYearBox,
                                   TRibbonComboBox& startMonthBox, TRibbonComboBox& endMonthBox) {
  using namespace detail;
  try {
    TDateTime s = start;
    TDateTime e = end;
    if (fromBoxes) {
      const int sy = BoxNumber(startYearBox);
      const int ey = BoxNumber(endYearBox);
      const int sm = BoxMonth(startMonthBox, 1);
      const int em = BoxMonth(endMonthBox, 12);
      // Without day boxes the period covers whole months, from the first day to the last.
      // LimitPeriod can still cut it to a day inside a month when the range begins or ends there.
      s = EncodeDate(sy, sm, 1);
      e = LastDayOfMonth(ey, em);
    }
    LimitPeriod(range, s, e);
    TBoxContent startYears, endYears, startMonths, endMonths;
    PeriodYearMonthBoxes(range, s, e, startYears, endYears, startMonths, endMonths);
    ApplyBox(startYearBox, startYears);
    ApplyBox(endYearBox, endYears);
    ApplyBox(startMonthBox, startMonths);
    ApplyBox(endMonthBox, endMonths);
    for (TRibbonComboBox* b : {&startYearBox, &endYearBox, &startMonthBox, &endMonthBox}) b->Repaint();
    start = s;
    end = e;
  } catch (const std::exception& ex) {
    ReportError(ekProcedure, kRibbonModule, "FillRibbonYearMonthComboboxes", ex.what(), "", kYearMonthBoxesText);
  }
}

void FillYearComboBox(TRibbonComboBox& box, int firstYear, int lastYear, int year) {
  box.Clear();
  box.SetDropDownCount(20);
  for (int y = firstYear; y <= lastYear; ++y) box.Add(std::to_string(y));
  // A year outside the list falls back to the first item: with 2018..2022, asking for 2025 selects
  // 2018. The year actually selected is not passed back.
  if (year >= firstYear && year <= lastYear) box.SetItemIndex(year - firstYear);
  else box.SetItemIndex(box.Count() > 0 ? 0 : -1);
}

void FillMonthComboBox(TRibbonComboBox& box, int year, int firstMonth, int lastMonth, int& month, bool stopAtToday,
                       TDateTime today) {
  int y = 0, todayMonth = 0, d = 0;
  DecodeDate(today, y, todayMonth, d);
  // The bounds are adjusted only in today's year. With stopAtToday in June, a list up to 12 ends
  // at 6, and a month of 9 is lowered to 6 in the caller's variable too. Lowering firstMonth along
  // with lastMonth keeps the list from becoming empty.
  if (year == y) {
    if (stopAtToday && todayMonth < lastMonth) lastMonth = todayMonth;
    if (lastMonth < firstMonth) firstMonth = lastMonth;
    if (month > lastMonth) month = lastMonth;
  }
  box.Clear();
  const detail::TBoxContent c = detail::MonthItems(firstMonth, lastMonth, month);
  for (const std::string& item : c.Items) box.Add(item);
  box.SetItemIndex(c.Selected);
}

// At either end the selection stays put, without wrapping round. With nothing selected, a step
// forward takes the first item.
void StepRibbonComboBox(TRibbonComboBox& box, bool forward) {
  const int index = box.ItemIndex();
  if (forward) {
    if (index < box.Count() - 1) box.SetItemIndex(index + 1);
  } else if (index > 0) {
    box.SetItemIndex(index - 1);
  }
  box.Repaint();
}

void PeriodYearBack(TDateTime& start, TDateTime& end, int firstBoekjaar, TDateTime today) {
  using namespace detail;
  today = DateOf(today);
  if (YearOf(start) <= firstBoekjaar) {
    // Keep the period's length, starting on the first day of the book.
    const TDateTime first = EncodeDate(firstBoekjaar, 1, 1);
    // The end is rounded up to the end of its month. With 2021 as first year, 1 February to 31
    // March spans 58 days, so it becomes 1 January to 28 February.
    const TYMD e = Split(first + (end - start));
    end = LastDayOfMonth(e.y, e.m);
    start = first;
    return;
  }
  const TYMD e = Split(end);
  // A year-to-date period turns into the whole previous year. Any other end goes to the last day
  // of its month a year earlier: 15 June 2023 becomes 30 June 2022. `start` moves only afterwards,
  // because this test needs its old value.
  if (DateOf(start) == EncodeDate(e.y, 1, 1) && DateOf(end) == today) {
    end = EncodeDate(e.y - 1, 12, 31);
  } else {
    end = LastDayOfMonth(e.y - 1, e.m);
  }
  start = IncMonth(start, -12);
}

void PeriodYearForward(TDateTime& start, TDateTime& end, TDateTime today) {
  using namespace detail;
  today = DateOf(today);
  // An end less than a year before today would pass today, so it stops there. The start is then at
  // most 1 January of this year: on 10 May 2024, 1 July to 31 December 2023 becomes 1 January to
  // 10 May 2024.
  if (end > IncMonth(today, -12)) {
    end = today;
    start = std::min(IncMonth(start, 12), EncodeDate(YearOf(today), 1, 1));
  } else {
    start = IncMonth(start, 12);
    const TYMD e = Split(end);
    end = LastDayOfMonth(e.y + 1, e.m);
  }
}

void PeriodMonthForward(TDateTime& start, TDateTime& end, TDateTime today) {
  using namespace detail;
  today = DateOf(today);
  const TYMD t = Split(today);
  const TYMD s = Split(start);
  // A start already in today's month stays where it is.
  if (!(s.y == t.y && s.m == t.m)) start = StepMonth(start, 1);
  if (DateOf(end) != today) {
    end = StepMonth(end, 1);
  } else {
    const TYMD ns = Split(start);
    const TYMD e = Split(end);
    // The end stayed at today while the start moved, so the start could now lie after it. On 15
    // June, 20 May to 15 June would start on 20 June; it starts on 1 June instead.
    if (ns.y == e.y && ns.m == e.m) start = EncodeDate(ns.y, ns.m, 1);
  }
}

void PeriodMonthBack(TDateTime& start, TDateTime& end, int firstBoekjaar, TDateTime today) {
  using namespace detail;
  today = DateOf(today);
  const TYMD s = Split(start);
  // The start never steps from January of the first book year into the year before; it goes to 1
  // January.
  if (s.y == firstBoekjaar && s.m == 1) start = EncodeDate(firstBoekjaar, 1, 1);
  else start = StepMonth(start, -1);
  const TYMD e = Split(end);
  // An end at today stands for a month still running, so it steps to a full month: on 15 June it
  // becomes 31 May, where StepMonth would give 15 May. Another day, such as 20 June, becomes 20
  // May.
  if (DateOf(end) == today || IsLastDayOfMonth(end)) {
    int16_t y = static_cast<int16_t>(e.y);
    int16_t m = static_cast<int16_t>(e.m);
    StepMonthsYM(y, m, -1);
    end = LastDayOfMonth(y, m);
  } else {
    end = StepMonth(end, -1);
  }
}

}  // namespace kv
