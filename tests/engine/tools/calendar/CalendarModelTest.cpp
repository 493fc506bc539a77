/*
 * Checks the calendar's logic without drawing anything: which months are shown, which cells and
 * week numbers a month has, and how clicks and keys change the date. The Model helper sets grid,
 * date and range and then calls SetUpTrack, because the track depends on the range. After that the
 * view is placed, by PlaceFirstShownMonth or directly by SetFirstShownIndex. KeyDate merely works
 * out a new date and a paging flag; SelectDate takes both, keeps the date within the range and
 * moves the view when needed.
 */
#include "engine/tools/calendar/KVCalendarModel.h"

#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"

namespace kv {

namespace {

// The default range of three centuries keeps the limits out of tests that are not about them.
TCalendarModel Model(int cols, int rows, TDateTime calDate, TDateTime minDate = EncodeDate(1900, 1, 1),
                     TDateTime maxDate = EncodeDate(2200, 1, 1)) {
  TCalendarModel m;
  m.Cols = cols;
  m.Rows = rows;
  m.CalDate = calDate;
  m.CalMinDate = minDate;
  m.CalMaxDate = maxDate;
  m.SetUpTrack();
  return m;
}

// The calendar's bytes of a settings record: window columns, rows, transparency and font
// scale, then picker columns, rows and font scale.
TOpties Layout(uint8_t cols, uint8_t rows, uint8_t transp, uint8_t font, uint8_t puCols, uint8_t puRows,
               uint8_t puFont) {
  TOpties o;
  o.CalenderCols = cols;
  o.CalenderRow = rows;
  o.CalenderTransp = transp;
  o.CalenderFontScale = font;
  o.PUCalenderCols = puCols;
  o.PUCalenderRow = puRows;
  o.PUCalenderFontScale = puFont;
  return o;
}

// Gives the top left month without a leading zero, such as "4-2025".
std::string FirstShown(const TCalendarModel& m) {
  return std::to_string(m.TopLeftMonth) + "-" + std::to_string(m.TopLeftYear);
}

// Cells 21 x 10, title 20, blocks 183 x 90.
TCalGeometry Geometry() { return TCalGeometry::Measure(14, 8, 16, 100, 3); }

}  // namespace

TEST(CalendarModel, StoredLayoutOutsideItsRangeGetsTheModesDefaults) {
  struct Case {
    bool picker;
    TOpties stored;
    int cols, rows, font, transp;
  };
  // Fields are judged one by one: in the first case 0 columns, 0 rows, font 0 and transparency 9
  // are all replaced, giving 3, 2, 3 and 1. The picker reads its own three fields and has smaller
  // defaults, 2 by 2 with font 2. In its first case 0, 9 and 5 are outside the range, and the
  // stored transparency 3 is not used.
  const Case cases[] = {
      {false, Layout(0, 0, 9, 0, 4, 4, 4), 3, 2, 3, 1},
      {false, Layout(4, 5, 0, 1, 0, 0, 0), 4, 2, 1, 0},  // transparency 0 ("Uit") stays
      {false, Layout(1, 4, 3, 4, 0, 0, 0), 1, 4, 4, 3},
      {true, Layout(4, 4, 3, 4, 0, 9, 5), 2, 2, 2, 1},   // the picker keeps transparency 1
      {true, Layout(0, 0, 0, 0, 3, 1, 4), 3, 1, 4, 1},
  };
  for (const Case& c : cases) {
    TCalendarModel m;
    m.PickerMode = c.picker;
    m.TakeLayout(c.stored);
    EXPECT_EQ(m.Cols, c.cols);
    EXPECT_EQ(m.Rows, c.rows);
    EXPECT_EQ(m.FontScale, c.font);
    EXPECT_EQ(m.Transparency, c.transp);
  }
}

TEST(CalendarModel, LayoutGoesBackIntoTheFieldsOfItsMode) {
  // Filled with ones so that a field written in the wrong mode would show.
  TOpties s = Layout(1, 1, 1, 1, 1, 1, 1);
  TCalendarModel m;
  m.Cols = 4;
  m.Rows = 3;
  m.FontScale = 2;
  m.Transparency = 0;
  m.StoreLayout(s);
  EXPECT_EQ(s.CalenderCols, 4);
  EXPECT_EQ(s.CalenderRow, 3);
  EXPECT_EQ(s.CalenderFontScale, 2);
  EXPECT_EQ(s.CalenderTransp, 0);
  // The picker's columns must still be the 1 from the start, since the model is in window mode
  // here.
  EXPECT_EQ(s.PUCalenderCols, 1);
  m.PickerMode = true;
  m.StoreLayout(s);
  EXPECT_EQ(s.PUCalenderCols, 4);
  EXPECT_EQ(s.PUCalenderRow, 3);
  EXPECT_EQ(s.PUCalenderFontScale, 2);
}

TEST(CalendarModel, FirstShownMonth) {
  struct Case {
    const char* what;
    int cols, rows;
    TDateTime cal, today;
    const char* first;
  };
  // The view shows both the selected month and today's when they fit. In the third case March to
  // June takes four of nine blocks; of the five left over two go in front, so it starts in
  // January. When the two are too far apart, the selected month decides: May 2020 in six blocks
  // starts two months earlier, in March.
  const Case cases[] = {
      {"same month, 3x2: two months before", 3, 2, EncodeDate(2025, 6, 10), EncodeDate(2025, 6, 1), "4-2025"},
      {"eleven months apart in twelve blocks", 4, 3, EncodeDate(2025, 11, 3), EncodeDate(2024, 12, 24), "12-2024"},
      {"free months split around both", 3, 3, EncodeDate(2025, 3, 1), EncodeDate(2025, 6, 1), "1-2025"},
      {"too far apart: the selected month near the start", 3, 2, EncodeDate(2020, 5, 5), EncodeDate(2025, 6, 1),
       "3-2020"},
      {"one block", 1, 1, EncodeDate(2020, 5, 5), EncodeDate(2025, 6, 1), "5-2020"},
  };
  for (const Case& c : cases) {
    TCalendarModel m = Model(c.cols, c.rows, c.cal);
    m.PlaceFirstShownMonth(c.today);
    EXPECT_EQ(FirstShown(m), c.first) << c.what;
    // Whatever rule applied, the selected date must end up in view.
    EXPECT_TRUE(m.InView(c.cal)) << c.what;
  }
}

TEST(CalendarModel, TheViewNeverStartsOutsideTheTrack) {
  // Near the end of the range the last page still fills the view.
  TCalendarModel m = Model(3, 2, EncodeDate(2027, 12, 20), EncodeDate(2015, 1, 1), EncodeDate(2027, 12, 31));
  m.PlaceFirstShownMonth(EncodeDate(2027, 12, 20));
  // Six blocks that end with December 2027 start in July. Starting two months before the selected
  // date would have left empty blocks past the end of the range.
  EXPECT_EQ(FirstShown(m), "7-2027");
  // 2015 up to and including 2027 is 13 years, or 156 months; the track has a mark every 12.
  EXPECT_EQ(m.TrackMax(), 156);
  EXPECT_EQ(m.TrackFrequency(), 12);
  // Near the start it does not go before the first month.
  m.CalDate = EncodeDate(2015, 1, 5);
  m.PlaceFirstShownMonth(EncodeDate(2015, 1, 5));
  EXPECT_EQ(FirstShown(m), "1-2015");
  EXPECT_EQ(m.TrackPositionOfFirstMonth(), 0);
}

TEST(CalendarModel, MonthCellsLeaveOutTrailingRowsOfTheNextMonth) {
  // February 2021 starts on a Monday and has 28 days: four rows.
  auto feb = TCalendarModel::MonthCells(2021, 2);
  // Rows are always whole weeks, so the number of cells is a multiple of seven.
  ASSERT_EQ(feb.size(), 28u);
  EXPECT_EQ(feb.front().Date, EncodeDate(2021, 2, 1));
  EXPECT_TRUE(feb.back().InMonth);
  // March 2025 starts on a Saturday: six rows, the last ones March's, then April's days.
  auto mar = TCalendarModel::MonthCells(2025, 3);
  ASSERT_EQ(mar.size(), 42u);
  EXPECT_EQ(mar.front().Date, EncodeDate(2025, 2, 24));
  EXPECT_FALSE(mar.front().InMonth);
  // February 24 to 28 fills cells 0 to 4, so March 1 is cell 5 and March 31 is cell 35. Six days
  // of April complete the last row, up to the 6th.
  EXPECT_EQ(mar[5].Date, EncodeDate(2025, 3, 1));
  EXPECT_EQ(mar.back().Date, EncodeDate(2025, 4, 6));
  // December 2025 starts on a Monday: five rows; January's row is left out too.
  auto dec = TCalendarModel::MonthCells(2025, 12);
  // 31 days and the first four of January make five full rows.
  ASSERT_EQ(dec.size(), 35u);
  EXPECT_EQ(dec.back().Date, EncodeDate(2026, 1, 4));
}

TEST(CalendarModel, EachRowShowsTheIsoWeekOfItsMonday) {
  // January 1, 2021 is a Friday, so the first row starts on Monday December 28, 2020, which is in
  // week 53 of the old year.
  EXPECT_EQ(TCalendarModel::WeekNumbers(2021, 1), (std::vector<int>{53, 1, 2, 3, 4}));
  EXPECT_EQ(TCalendarModel::WeekNumbers(2021, 2), (std::vector<int>{5, 6, 7, 8}));
  // The last row starts on December 29, 2025, which already belongs to week 1 of 2026. In 2020 the
  // last Monday, December 28, still falls in week 53.
  EXPECT_EQ(TCalendarModel::WeekNumbers(2025, 12), (std::vector<int>{49, 50, 51, 52, 1}));
  EXPECT_EQ(TCalendarModel::WeekNumbers(2020, 12), (std::vector<int>{49, 50, 51, 52, 53}));
  EXPECT_EQ(TCalendarModel::WeekNumbers(2025, 3), (std::vector<int>{9, 10, 11, 12, 13, 14}));
}

TEST(CalendarModel, ClicksFindTheDayUnderThePoint) {
  const TCalGeometry g = Geometry();
  // The coordinates below are worked out from these sizes, so a change in them has to stop the
  // test here. The block height is the title, one line of day names and six rows: 20 + 10 + 60 =
  // 90.
  ASSERT_EQ(g.CellWidth, 21);
  ASSERT_EQ(g.CellHeight, 10);
  ASSERT_EQ(g.TitleHeight, 20);
  ASSERT_EQ(g.BlockWidth, 183);
  ASSERT_EQ(g.BlockHeight, 90);
  TCalendarModel m = Model(3, 2, EncodeDate(2025, 10, 1));
  m.SetFirstShownIndex(TCalendarModel::MonthIndex(2025, 10));  // Oct 2025 .. Mar 2026
  const int gridTop = 10 + 20 + 10;                            // margin, title, day names
  struct Case {
    const char* what;
    int x, y;
    std::optional<TDateTime> date;
  };
  // Points are a few pixels inside a cell. Days of neighbouring months can be clicked too, so
  // December 29 is found both in December's fifth row and in January's first. A row that the month
  // does not use gives no date, although its space is there.
  const Case cases[] = {
      {"first cell of October", 10 + 1, gridTop + 1, EncodeDate(2025, 9, 29)},
      {"Wednesday of the first row", 10 + 2 * 21 + 3, gridTop + 5, EncodeDate(2025, 10, 1)},
      {"second block, third row, Sunday", 10 + 183 + 6 * 21 + 1, gridTop + 2 * 10 + 1, EncodeDate(2025, 11, 16)},
      {"block of the second row: January 2026", 10 + 1, 10 + 90 + 20 + 10 + 1, EncodeDate(2025, 12, 29)},
      {"December's empty sixth row", 10 + 2 * 183 + 1, gridTop + 5 * 10 + 1, std::nullopt},
      {"December's fifth row", 10 + 2 * 183 + 1, gridTop + 4 * 10 + 1, EncodeDate(2025, 12, 29)},
      {"title", 10 + 1, 10 + 1, std::nullopt},
      {"day names", 10 + 1, 10 + 20 + 1, std::nullopt},
      {"week numbers", 10 + 7 * 21 + 2, gridTop + 1, std::nullopt},
      {"left margin", 3, gridTop + 1, std::nullopt},
      {"beyond the last column", 10 + 3 * 183 + 1, gridTop + 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(m.DateAt(c.x, c.y, g), c.date) << c.what;
}

TEST(CalendarModel, CellOfADateIsInTheBlockOfItsMonth) {
  const TCalGeometry g = Geometry();
  // A 4 x 4 view from October shows sixteen months over three calendar years.
  TCalendarModel m = Model(4, 4, EncodeDate(2024, 10, 1));
  m.SetFirstShownIndex(TCalendarModel::MonthIndex(2024, 10));
  // Sixteen months from October 2024 end with January 2026.
  EXPECT_EQ(m.LastShownDay(), EncodeDate(2026, 1, 31));
  int x = 0, y = 0;
  ASSERT_TRUE(m.CellRect(EncodeDate(2026, 1, 14), g, x, y));
  // January 2026 is the last block; the 14th is the Wednesday of its third row.
  EXPECT_EQ(x, 10 + 3 * 183 + 2 * 21);
  // The last term is one line for the day names plus the two weeks above, those of December 29 and
  // January 5.
  EXPECT_EQ(y, 10 + 3 * 90 + 20 + 3 * 10);
  // CellRect gives the top left corner, so one pixel further in must lead back to the same date.
  EXPECT_EQ(m.DateAt(x + 1, y + 1, g), EncodeDate(2026, 1, 14));
  // February 1, 2026 is the Sunday that fills January's last row, but a date is looked up in the
  // block of its own month, and February is not shown.
  EXPECT_FALSE(m.CellRect(EncodeDate(2026, 2, 1), g, x, y));
}

TEST(CalendarModel, SelectingADateOutsideTheRangeAsksForTheBound) {
  ScriptedDialogHost host;
  const TFormatSettings fs = DutchFormatSettings();
  TCalendarModel m = Model(3, 2, EncodeDate(2020, 6, 1), EncodeDate(2015, 1, 1), EncodeDate(2027, 12, 31));
  m.PlaceFirstShownMonth(EncodeDate(2020, 6, 1));

  // The answer has to be queued before the call, because the box is opened and answered inside
  // SelectDate.
  host.Answer(mrNo);
  EXPECT_EQ(m.SelectDate(EncodeDate(2014, 5, 5), true, fs).Repaint, TCalendarModel::TRepaint::All);
  EXPECT_EQ(host.LastBox().message,
            "Datums voor 01-01-2015 kunnen niet geselecteerd worden! Wilt u 01-01-2015 als datum selecteren?");
  // After "No" the old date stays, although the whole calendar is still repainted.
  EXPECT_EQ(m.CalDate, EncodeDate(2020, 6, 1));

  host.Answer(mrYes);
  m.SelectDate(EncodeDate(2014, 5, 5), true, fs);
  EXPECT_EQ(m.CalDate, EncodeDate(2015, 1, 1));
  EXPECT_TRUE(m.InView(m.CalDate));

  host.Answer(mrYes);
  m.SelectDate(EncodeDate(2030, 1, 1), true, fs);
  EXPECT_EQ(host.LastBox().message,
            "Datums na 31-12-2027 kunnen niet geselecteerd worden! Wilt u 31-12-2027 als datum selecteren?");
  EXPECT_EQ(m.CalDate, EncodeDate(2027, 12, 31));
  // Accepting the limit also moves the view, here from 2020 to the end of 2027.
  EXPECT_TRUE(m.InView(m.CalDate));
  // Three answers were queued, so this also proves that all three calls asked their question.
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST(CalendarModel, SelectingInViewMovesOnlyTheSelection) {
  const TFormatSettings fs = DutchFormatSettings();
  TCalendarModel m = Model(3, 2, EncodeDate(2025, 6, 10));
  m.PlaceFirstShownMonth(EncodeDate(2025, 6, 10));
  // The view runs from April to September 2025, so September 30 is its very last day. The view can
  // stay, and repainting the old and the new cell is enough.
  const auto r = m.SelectDate(EncodeDate(2025, 9, 30), true, fs);
  EXPECT_EQ(r.Repaint, TCalendarModel::TRepaint::Cells);
  EXPECT_EQ(r.OldDate, EncodeDate(2025, 6, 10));
  EXPECT_EQ(r.NewDate, EncodeDate(2025, 9, 30));
  EXPECT_EQ(FirstShown(m), "4-2025");
}

TEST(CalendarModel, KeysMoveTheDateAndPageOrCentre) {
  const TFormatSettings fs = DutchFormatSettings();
  const TDateTime today = EncodeDate(2025, 3, 4);
  TCalendarModel m = Model(3, 2, EncodeDate(2025, 3, 31), EncodeDate(2015, 1, 1), EncodeDate(2027, 12, 31));
  m.PlaceFirstShownMonth(today);  // Jan .. Jun 2025
  ASSERT_EQ(FirstShown(m), "1-2025");
  // KeyDate sets this flag for SelectDate: true moves the view on by pages, false centres it on
  // the new date.
  bool page = false;
  struct Case {
    TCalKey key;
    bool ctrl;
    TDateTime expected;
    bool page;
  };
  // KeyDate leaves the model alone, so all cases start from March 31. Month steps keep the day
  // where they can and otherwise take the last day of the month: Ctrl+Down gives April 30, Ctrl+Up
  // February 28 and PgUp September 30.
  const Case cases[] = {
      {TCalKey::Left, false, EncodeDate(2025, 3, 30), true},
      {TCalKey::Right, false, EncodeDate(2025, 4, 1), true},
      {TCalKey::Up, false, EncodeDate(2025, 3, 24), true},
      {TCalKey::Down, true, EncodeDate(2025, 4, 30), true},
      {TCalKey::Up, true, EncodeDate(2025, 2, 28), true},
      {TCalKey::PageUp, false, EncodeDate(2024, 9, 30), false},
      {TCalKey::PageUp, true, EncodeDate(2024, 3, 31), false},
      {TCalKey::PageDown, true, EncodeDate(2026, 3, 31), false},
      {TCalKey::Home, false, today, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.KeyDate(c.key, c.ctrl, today, page), c.expected);
    EXPECT_EQ(page, c.page);
  }

  // PgUp without Ctrl moves six months back and centres the view on the new date.
  TDateTime next = m.KeyDate(TCalKey::PageUp, false, today, page);
  m.SelectDate(next, page, fs);
  EXPECT_EQ(m.CalDate, EncodeDate(2024, 9, 30));
  // June to November 2024 puts September in the fourth of the six blocks.
  EXPECT_EQ(FirstShown(m), "6-2024");
  // An arrow key past the view pages one page on.
  m.CalDate = EncodeDate(2024, 11, 30);
  // November 30 plus seven days is December 7, just past the view. Paging moves it six months on,
  // so that it starts in December instead of being centred.
  next = m.KeyDate(TCalKey::Down, false, today, page);
  m.SelectDate(next, page, fs);
  EXPECT_EQ(m.CalDate, EncodeDate(2024, 12, 7));
  EXPECT_EQ(FirstShown(m), "12-2024");

  // Keys stay within the range.
  m.CalDate = EncodeDate(2015, 1, 3);
  // A week before January 3, 2015 is December 27, 2014, which is before the range; the first
  // allowed day is taken without a question. At the other end December 2028 becomes December 31,
  // 2027.
  EXPECT_EQ(m.KeyDate(TCalKey::Up, false, today, page), EncodeDate(2015, 1, 1));
  m.CalDate = EncodeDate(2027, 12, 1);
  EXPECT_EQ(m.KeyDate(TCalKey::PageDown, true, today, page), EncodeDate(2027, 12, 31));
}

TEST(CalendarModel, CtrlPageUpAlwaysMovesTwelveMonths) {
  const TFormatSettings fs = DutchFormatSettings();
  for (int cols = 1; cols <= 4; ++cols)
    for (int rows = 1; rows <= 4; ++rows) {
      // Tried for all sixteen grid sizes, because the step must not depend on the number of blocks
      // shown, and the view must follow even when there is just one.
      TCalendarModel m = Model(cols, rows, EncodeDate(2025, 8, 15));
      m.PlaceFirstShownMonth(EncodeDate(2025, 8, 15));
      bool page = false;
      const TDateTime next = m.KeyDate(TCalKey::PageUp, true, EncodeDate(2025, 8, 15), page);
      m.SelectDate(next, page, fs);
      EXPECT_EQ(m.CalDate, EncodeDate(2024, 8, 15)) << cols << "x" << rows;
      EXPECT_TRUE(m.InView(m.CalDate)) << cols << "x" << rows;
    }
}

TEST(CalendarModel, WindowRangeAndTexts) {
  TDateTime lo = 0, hi = 0;
  // Five years back from the shown year, or the first book year when that is earlier.
  TCalendarModel::WindowRange(2018, 2025, lo, hi);
  EXPECT_EQ(lo, EncodeDate(2018, 1, 1));
  EXPECT_EQ(hi, EncodeDate(2027, 12, 31));
  TCalendarModel::WindowRange(2030, 2025, lo, hi);
  EXPECT_EQ(lo, EncodeDate(2020, 1, 1));
  TCalendarModel::WindowRange(1995, 2024, lo, hi);
  EXPECT_EQ(lo, EncodeDate(1995, 1, 1));
  EXPECT_EQ(hi, EncodeDate(2026, 12, 31));
  // The title has the full month name and the track hint the short one, where March is "Mrt".
  EXPECT_EQ(CalendarMonthTitle(2025, 3), "Maart-2025");
  EXPECT_EQ(CalendarDayName(6), "Za");
  EXPECT_EQ(CalendarTrackHint(TCalendarModel::MonthIndex(2025, 3)), "Mrt-2025");
}

TEST(CalendarModel, TrackLabelsThinOutUntilTheyFit) {
  TCalendarModel m = Model(3, 2, EncodeDate(2020, 1, 1), EncodeDate(2015, 1, 1), EncodeDate(2027, 12, 31));
  // 156 months, a label a year: 13 labels over 520 pixels fit with text 13 high.
  auto labels = CalendarTrackLabels(m, 0, 542, 13);
  // Marks at both ends make 14 labels for 13 years, 520 / 13 = 40 pixels apart. The track keeps 11
  // pixels free at either end, and a label goes up by half its text height, 13 / 2 = 6, to centre
  // it on its mark.
  ASSERT_EQ(labels.size(), 14u);
  EXPECT_EQ(labels[0].Text, "Jan 2015");
  EXPECT_EQ(labels[1].Text, "Jan 2016");
  EXPECT_EQ(labels[0].Y, 11 - 6);
  EXPECT_EQ(labels[1].Y, 11 + 40 - 6);
  // In 150 pixels every other year.
  labels = CalendarTrackLabels(m, 0, 172, 13);
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels[1].Text, "Jan 2017");
  // A short range: a label a month from the month of the first date.
  TCalendarModel s = Model(2, 2, EncodeDate(2024, 5, 1), EncodeDate(2024, 3, 10), EncodeDate(2024, 8, 1));
  labels = CalendarTrackLabels(s, 5, 222, 13);
  // March to August is six months, and the closing mark adds September.
  ASSERT_EQ(labels.size(), 7u);
  EXPECT_EQ(labels[0].Text, "Mrt 2024");
  EXPECT_EQ(labels[6].Text, "Sep 2024");
}

TEST(CalendarColors, LightAndDarkStyles) {
  const TCalColors light = TCalColors::For(false, 0xFFFFFF, 0x333333, 0x202020, 0x000000);
  EXPECT_EQ(light.Background, 0xFFFFFF);
  EXPECT_EQ(light.DayNames, 0xFF0000);
  EXPECT_EQ(light.Selection, 0x008000);
  // The light style has its own colour for the current month and does not use the 0x333333 passed
  // in.
  EXPECT_EQ(light.CurrentMonth, 0xF2F2DC);
  EXPECT_FALSE(light.DarkImages);
  // In the dark style the colours passed in are used: the first for the text, the second for the
  // current month and the third for the background.
  const TCalColors dark = TCalColors::For(true, 0xEEEEEE, 0x553311, 0x202020, 0x000000);
  EXPECT_EQ(dark.Background, 0x202020);
  EXPECT_EQ(dark.FontColor, 0xEEEEEE);
  EXPECT_EQ(dark.CurrentMonth, 0x553311);
  EXPECT_EQ(dark.DayNumbers, 0xFFFFFF);
  EXPECT_EQ(dark.Selection, 0x00FF00);
  EXPECT_TRUE(dark.DarkImages);
  // A dark style whose text is dark keeps the light colours for the days.
  const TCalColors darkText = TCalColors::For(true, 0x101010, 0x553311, 0xEEEEEE, 0x000000);
  EXPECT_EQ(darkText.DayNumbers, 0x000000);
  EXPECT_FALSE(darkText.DarkImages);
}

}  // namespace kv
