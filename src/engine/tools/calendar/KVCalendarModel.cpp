/*
 * Decides what the calendar window shows and selects, without drawing, on months held as one
 * running number, year * 12 + month - 1. The first shown month and the Cols by Rows page fix the
 * view; MonthCells lays out a block, and DateAt and CellRect turn points into dates and back with
 * the same TCalGeometry. KeyDate proposes a date, SelectDate stores it and moves the view where
 * needed. SelectDate and PlaceFirstShownMonth move the view through the track bar's limits, which
 * count from the month SetUpTrack copies out of CalMinDate, so SetUpTrack has to run after the
 * range is set and before either of them.
 */
#include "engine/tools/calendar/KVCalendarModel.h"

#include "engine/tools/launchers/KZLaunchers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KZUtilsDate.h"
#include "engine/platform/ODialog.h"
#include "engine/core/KVRegional.h"

namespace kv {

namespace {

int InRangeOr(int value, int lo, int hi, int otherwise) { return value >= lo && value <= hi ? value : otherwise; }

// Averages the three channels: 0xC0C0C0 gives 192 and is light, 0x808080 gives exactly 128 and is
// not.
bool IsLight(int32_t color) {
  const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return (r + g + b) / 3 > 128;
}

TDateTime FirstDayOfIndex(int index) { return EncodeDate(index / 12, index % 12 + 1, 1); }

// The Monday on or before the 1st of a month.
TDateTime FirstMonday(int year, int month) {
  const TDateTime first = EncodeDate(year, month, 1);
  // DayOfTheWeek is 1 for Monday, so a month that begins on a Saturday (6) goes back 5 days and
  // one that begins on a Monday stays put.
  return first - (DayOfTheWeek(first) - 1);
}

}  // namespace

TCalGeometry TCalGeometry::Measure(int widthMa, int heightDay, int heightTitle, int widthLongestTitle, int cols) {
  TCalGeometry g;
  g.CellWidth = 3 * widthMa / 2;
  g.CellHeight = 5 * heightDay / 4;
  g.TitleHeight = 5 * heightTitle / 4;
  // The seven day columns take 7 * CellWidth, and what remains lies to their right, where DateAt
  // finds no day. A CellWidth of 30 gives 7.3 * 30 + 30 = 249, unless the longest title is wider.
  g.BlockWidth = std::max(static_cast<int>(std::lround(7.3 * g.CellWidth + 30)), widthLongestTitle);
  // Seven cell rows: one for the day names and six for the weeks, the most MonthCells returns.
  g.BlockHeight = 7 * g.CellHeight + g.TitleHeight;
  g.StripHeight = cols == 1 ? 65 : 50;
  return g;
}

TCalColors TCalColors::For(bool darkStyle, int32_t themeText, int32_t themeMenuHighlight, int32_t themeWindow,
                           int32_t windowText) {
  TCalColors c;
  if (!darkStyle) {
    c.FontColor = windowText;
    c.SmallFont = windowText;
    return c;
  }
  c.Background = themeWindow;
  c.FontColor = themeText;
  c.CurrentMonth = themeMenuHighlight;
  // With dark theme text the fields set below keep their light-style defaults, although the
  // background and current month already follow the theme.
  if (IsLight(themeText)) {
    c.SmallFont = themeText;
    c.WeekNumbers = 0xC0C0C0;
    c.DayNames = 0xF0CAA6;
    c.DayNumbers = 0xFFFFFF;
    c.NeighbourDays = 0xC0C0C0;
    c.Selection = 0x00FF00;
    c.DarkImages = true;
  }
  return c;
}

void TCalendarModel::WindowRange(int firstYear, int selBoekjaar, TDateTime& minDate, TDateTime& maxDate) {
  CalendarRange(firstYear, selBoekjaar, minDate, maxDate);
}

// PickerMode picks the set of settings, so it must be set before this call. In picker mode
// Transparency is left as it was.
void TCalendarModel::TakeLayout(const TOpties& s) {
  if (PickerMode) {
    Cols = InRangeOr(s.PUCalenderCols, 1, 4, 2);
    Rows = InRangeOr(s.PUCalenderRow, 1, 4, 2);
    FontScale = InRangeOr(s.PUCalenderFontScale, 1, 4, 2);
  } else {
    Cols = InRangeOr(s.CalenderCols, 1, 4, 3);
    Rows = InRangeOr(s.CalenderRow, 1, 4, 2);
    Transparency = s.CalenderTransp > 3 ? 1 : s.CalenderTransp;
    FontScale = InRangeOr(s.CalenderFontScale, 1, 4, 3);
  }
}

void TCalendarModel::StoreLayout(TOpties& s) const {
  if (PickerMode) {
    s.PUCalenderCols = static_cast<uint8_t>(Cols);
    s.PUCalenderRow = static_cast<uint8_t>(Rows);
    s.PUCalenderFontScale = static_cast<uint8_t>(FontScale);
  } else {
    s.CalenderCols = static_cast<uint8_t>(Cols);
    s.CalenderRow = static_cast<uint8_t>(Rows);
    s.CalenderTransp = Transparency;
    s.CalenderFontScale = static_cast<uint8_t>(FontScale);
  }
}

int TCalendarModel::MonthIndexOf(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return MonthIndex(y, m);
}

void TCalendarModel::SetFirstShownIndex(int index) {
  TopLeftYear = index / 12;
  TopLeftMonth = index % 12 + 1;
}

TDateTime TCalendarModel::FirstShownDay() const { return FirstDayOfIndex(FirstShownIndex()); }

TDateTime TCalendarModel::LastShownDay() const { return FirstDayOfIndex(FirstShownIndex() + PageMonths()) - 1; }

bool TCalendarModel::InView(TDateTime date) const {
  const TDateTime day = DateOf(date);
  return day >= FirstShownDay() && day <= LastShownDay();
}

void TCalendarModel::PlaceFirstShownMonth(TDateTime today) {
  const int sel = MonthIndexOf(CalDate);
  const int now = MonthIndexOf(today);
  // The number of months from the selected one to today's, both included. With March selected,
  // today in May and a page of 6, d is 3 and the view starts (6 - 3) / 2 = 1 month before March,
  // in February. When they do not fit, a page of 6 starts 2 months before the selected month.
  const int d = std::abs(now - sel) + 1;
  const int n = PageMonths();
  int first = sel;
  if (n >= d)
    first = std::min(sel, now) - (n - d) / 2;
  else if (n > 1)
    first = sel - (n / 2 - 1);
  SetFirstShownIndex(FirstIndexForTrack(std::clamp(first - MonthIndex(TrackBaseYear, TrackBaseMonth), 0, TrackMax())));
}

// The base is a copy, so call this again whenever CalMinDate changes; otherwise the track
// positions keep counting from the old month.
void TCalendarModel::SetUpTrack() {
  int d;
  DecodeDate(CalMinDate, TrackBaseYear, TrackBaseMonth, d);
}

// One more than the distance between the first and last month: January 2020 to December 2027 gives
// 96. FirstIndexForTrack brings the extra last position back to the last full page.
int TCalendarModel::TrackMax() const {
  return MonthIndexOf(CalMaxDate) - MonthIndex(TrackBaseYear, TrackBaseMonth) + 1;
}

int TCalendarModel::TrackPositionOfFirstMonth() const {
  return std::clamp(FirstShownIndex() - MonthIndex(TrackBaseYear, TrackBaseMonth), 0, TrackMax());
}

int TCalendarModel::FirstIndexForTrack(int position) const {
  const int lastAllowed = MonthIndexOf(CalMaxDate) - (PageMonths() - 1);
  return std::min(MonthIndex(TrackBaseYear, TrackBaseMonth) + position, lastAllowed);
}

std::vector<TCalCell> TCalendarModel::MonthCells(int year, int month) {
  std::vector<TCalCell> cells;
  const TDateTime start = FirstMonday(year, month);
  for (int i = 0; i < 42; ++i) {
    TCalCell c;
    c.Date = start + i;
    c.Row = i / 7;
    c.Col = i % 7;
    int y, m, d;
    DecodeDate(c.Date, y, m, d);
    c.InMonth = y == year && m == month;
    // Only a Monday can end the block, so rows are complete. February 2021 begins on a Monday and
    // has 28 days, so row 4 would start on 1 March and the block stops at 28 cells.
    if (c.Row >= 3 && c.Col == 0 && MonthIndex(y, m) > MonthIndex(year, month)) break;
    cells.push_back(c);
  }
  return cells;
}

// ISO weeks begin on Monday, so the Monday of a row gives the number for the whole row.
std::vector<int> TCalendarModel::WeekNumbers(int year, int month) {
  std::vector<int> weeks;
  for (const TCalCell& c : MonthCells(year, month))
    if (c.Col == 0) weeks.push_back(WeekOfTheYear(c.Date));
  return weeks;
}

std::optional<TDateTime> TCalendarModel::DateAt(int x, int y, const TCalGeometry& g) const {
  const int bx = x - kCalMargin, by = y - kCalMargin;
  // Negative offsets are refused before dividing, because integer division rounds toward zero and
  // would put a point just left of or above the blocks in block 0. The size tests prevent division
  // by zero.
  if (bx < 0 || by < 0 || g.BlockWidth <= 0 || g.BlockHeight <= 0 || g.CellWidth <= 0 || g.CellHeight <= 0)
    return std::nullopt;
  const int col = bx / g.BlockWidth, row = by / g.BlockHeight;
  if (col >= Cols || row >= Rows) return std::nullopt;
  const int lx = bx - col * g.BlockWidth;
  // Measured from the first week row, so the title and the day names come out negative and are
  // refused.
  const int ly = by - row * g.BlockHeight - g.TitleHeight - g.CellHeight;
  if (ly < 0) return std::nullopt;
  const int cellCol = lx / g.CellWidth, cellRow = ly / g.CellHeight;
  if (cellCol >= 7 || cellRow >= 6) return std::nullopt;
  const int index = BlockIndex(col, row);
  for (const TCalCell& c : MonthCells(index / 12, index % 12 + 1))
    if (c.Row == cellRow && c.Col == cellCol) return c.Date;
  return std::nullopt;  // an empty trailing row
}

// Gives the cell in the date's own month, not the one where a neighbouring block repeats it. When
// the month is not in view, x and y stay untouched.
bool TCalendarModel::CellRect(TDateTime date, const TCalGeometry& g, int& x, int& y) const {
  const int block = MonthIndexOf(date) - FirstShownIndex();
  if (block < 0 || block >= PageMonths()) return false;
  int yy, mm, dd;
  DecodeDate(date, yy, mm, dd);
  // Days since the block's first Monday. For 15 March 2025 that Monday is 24 February, so i is 19:
  // row 2, column 5.
  const int i = static_cast<int>(std::lround(DateOf(date) - FirstMonday(yy, mm)));
  x = kCalMargin + (block % Cols) * g.BlockWidth + (i % 7) * g.CellWidth;
  y = kCalMargin + (block / Cols) * g.BlockHeight + g.TitleHeight + (i / 7 + 1) * g.CellHeight;
  return true;
}

TCalendarModel::TSelectResult TCalendarModel::SelectDate(TDateTime date, bool page, const TFormatSettings& fs) {
  date = DateOf(date);
  TSelectResult r;
  if (date < CalMinDate || date > CalMaxDate) {
    const bool before = date < CalMinDate;
    const TDateTime bound = before ? CalMinDate : CalMaxDate;
    const std::string b = FormatDateTime(fs.ShortDateFormat, bound, fs);
    const std::string question = std::string(before ? "Datums voor " : "Datums na ") + b +
                                 " kunnen niet geselecteerd worden! " + "Wilt u " + b + " als datum selecteren?";
    // The bound lies within the range, so the inner call does not ask again. Its result is
    // dropped, which is why everything is repainted; NewDate holds the unchanged selection when
    // the answer is no.
    if (AskConfirmation(question)) SelectDate(bound, false, fs);
    r.Repaint = TRepaint::All;
    r.NewDate = CalDate;
    return r;
  }
  r.OldDate = CalDate;
  r.NewDate = date;
  if (InView(date)) {
    CalDate = date;
    r.Repaint = TRepaint::Cells;
    return r;
  }
  // With page set the view moves exactly one page, which reaches the date only if it lies no more
  // than a page beyond the view, as after an arrow step from a shown date. Otherwise a page of 6
  // starts 3 months before the date's month.
  int first;
  if (page)
    first = FirstShownIndex() + (date < FirstShownDay() ? -PageMonths() : PageMonths());
  else
    first = MonthIndexOf(date) - PageMonths() / 2;
  CalDate = date;
  SetFirstShownIndex(FirstIndexForTrack(std::clamp(first - MonthIndex(TrackBaseYear, TrackBaseMonth), 0, TrackMax())));
  r.Repaint = TRepaint::All;
  return r;
}

TDateTime TCalendarModel::KeyDate(TCalKey key, bool ctrl, TDateTime today, bool& page) const {
  TDateTime d = CalDate;
  page = true;
  switch (key) {
    case TCalKey::Left: d -= 1; break;
    case TCalKey::Right: d += 1; break;
    case TCalKey::Up: d = ctrl ? IncMonth(d, -1) : d - 7; break;
    case TCalKey::Down: d = ctrl ? IncMonth(d, 1) : d + 7; break;
    case TCalKey::PageUp:
      // IncMonth counts in months, so Ctrl moves a year and a plain key a page of months. Clearing
      // page lets SelectDate centre the view on the result.
      d = IncMonth(d, ctrl ? -12 : -PageMonths());
      page = false;
      break;
    case TCalKey::PageDown:
      d = IncMonth(d, ctrl ? 12 : PageMonths());
      page = false;
      break;
    case TCalKey::Home:
      d = DateOf(today);
      page = false;
      break;
  }
  // Holding the date within the range here keeps key presses at the bounds from raising
  // SelectDate's question.
  return std::clamp(d, CalMinDate, CalMaxDate);
}

std::vector<TCalTrackLabel> CalendarTrackLabels(const TCalendarModel& m, int trackTop, int trackHeight,
                                                int textHeight) {
  std::vector<TCalTrackLabel> labels;
  const int max = m.TrackMax();
  const int freq = m.TrackFrequency();
  int n = max / freq;
  if (max <= 0 || n <= 0) return labels;
  double spacing = static_cast<double>(trackHeight - 22) / n;
  int step = 1;
  // Halves the number of intervals until a label fits its spacing or two or fewer remain. With 96
  // positions, a label every 12, a track height of 182 and a text height of 30, 8 intervals of 20
  // pixels become 4 of 40, so a label stands every 24 months.
  while (textHeight > spacing && n > 2) {
    n /= 2;
    step *= 2;
    spacing *= 2;
  }
  // Computed anew from the track length, since the halving and the division max / freq round down
  // and would let labels drift from their positions.
  spacing = static_cast<double>(trackHeight - 22) / max * freq * step;
  const int base = TCalendarModel::MonthIndex(m.TrackBaseYear, m.TrackBaseMonth);
  for (int i = 0; i * freq * step <= max; ++i) {
    const int index = base + i * freq * step;
    TCalTrackLabel l;
    l.Text = std::string(KorteMaandNamen[index % 12]) + " " + std::to_string(index / 12);
    l.Y = trackTop + 11 + static_cast<int>(spacing * i) - textHeight / 2;
    labels.push_back(l);
  }
  return labels;
}

std::string CalendarMonthTitle(int year, int month) {
  return std::string(MaandNamen[month - 1]) + "-" + std::to_string(year);
}

std::string CalendarDayName(int dayOfTheWeek) { return KorteDagNamen[dayOfTheWeek - 1]; }

std::string CalendarTrackHint(int monthIndex) {
  return std::string(KorteMaandNamen[monthIndex % 12]) + "-" + std::to_string(monthIndex / 12);
}

}  // namespace kv
