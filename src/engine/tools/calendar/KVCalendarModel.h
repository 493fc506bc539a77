// What the calendar window knows and decides without drawing: the selected date and its
// range, which months are shown, the month blocks' day cells and geometry, where a click
// lands, what the keys and the track bar do, and the colours of the light and dark styles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

// Sizes measured with the calendar's fonts, and what follows from them.
struct TCalGeometry {
  int CellWidth = 0;
  int CellHeight = 0;
  int TitleHeight = 0;
  int BlockWidth = 0;
  int BlockHeight = 0;
  int StripHeight = 0;

  // widthMa: "Ma" in the day font; heightDay/heightTitle: "fg" in the day and title font;
  // widthLongestTitle: "September-2222" in the title font.
  static TCalGeometry Measure(int widthMa, int heightDay, int heightTitle, int widthLongestTitle, int cols);
};

// One day cell of a month block; row 0 is the first grid row below the day names.
struct TCalCell {
  TDateTime Date = 0;
  int Row = 0;
  int Col = 0;  // 0 = Monday
  bool InMonth = false;
};

// The colours of the calendar, 0x00BBGGRR.
struct TCalColors {
  int32_t Background = 0xFFFFFF;
  int32_t WeekNumbers = 0x808080;
  int32_t DayNames = 0xFF0000;
  int32_t DayNumbers = 0x000000;
  int32_t NeighbourDays = 0xC0C0C0;
  int32_t Selection = 0x008000;
  int32_t CurrentMonth = 0xF2F2DC;
  int32_t FontColor = 0x000000;  // day and title font
  int32_t SmallFont = 0x000000;
  bool DarkImages = false;

  // darkStyle: the dark style is chosen; the theme's text, menu-highlight and window colours;
  // windowText: the colour of window text in the light style.
  static TCalColors For(bool darkStyle, int32_t themeText, int32_t themeMenuHighlight, int32_t themeWindow,
                        int32_t windowText);
};

constexpr int32_t kCalOutOfRangeColor = 0x0000FF;  // red
constexpr int kCalMargin = 10;

enum class TCalKey { Left, Right, Up, Down, PageUp, PageDown, Home };

class TCalendarModel {
public:
  TDateTime CalDate = 0;
  TDateTime CalMinDate = EncodeDate(1900, 1, 1);
  TDateTime CalMaxDate = EncodeDate(2200, 1, 1);
  int TopLeftMonth = 1;
  int TopLeftYear = 2000;
  int Cols = 3;
  int Rows = 3;
  int FontScale = 3;
  uint8_t Transparency = 1;
  bool PickerMode = false;
  int TrackBaseMonth = 1;
  int TrackBaseYear = 1900;

  // The range of the floating window: 1 January five years before the earlier of the first
  // book year and the current year, to 31 December two years after the current year.
  static void WindowRange(int firstYear, int selBoekjaar, TDateTime& minDate, TDateTime& maxDate);

  int PageMonths() const { return Cols * Rows; }
  int DayFontSize() const { return FontScale + 7; }
  int TitleFontSize() const { return FontScale + 13; }

  // The layout of the current mode from the settings record (values outside their range
  // replaced by the mode's defaults), and back.
  void TakeLayout(const TOpties& s);
  void StoreLayout(TOpties& s) const;

  // The first month shown when the window shows: the selected month and today's month both
  // in view when they fit, with the free months split around them; else the selected month
  // a little after the start.
  void PlaceFirstShownMonth(TDateTime today);

  // Months as one running number (year * 12 + month - 1).
  static int MonthIndex(int year, int month) { return year * 12 + month - 1; }
  static int MonthIndexOf(TDateTime date);
  int FirstShownIndex() const { return MonthIndex(TopLeftYear, TopLeftMonth); }
  void SetFirstShownIndex(int index);
  TDateTime FirstShownDay() const;
  TDateTime LastShownDay() const;
  bool InView(TDateTime date) const;

  // The track bar: position 0 is the month of CalMinDate, one position a month.
  void SetUpTrack();
  int TrackMax() const;
  int TrackFrequency() const { return TrackMax() > 24 ? 12 : 1; }
  int TrackPositionOfFirstMonth() const;
  // The first month for a track position, never after the last month that still fills a page.
  int FirstIndexForTrack(int position) const;

  // The day cells of a month block, Monday first; the trailing rows that belong wholly to the
  // next month are left out (never after the third row).
  static std::vector<TCalCell> MonthCells(int year, int month);
  // The ISO week number beside each row of a month block.
  static std::vector<int> WeekNumbers(int year, int month);
  // The block's month of block (col, row), 0-based.
  int BlockIndex(int col, int row) const { return FirstShownIndex() + row * Cols + col; }

  // The date under a point of the picture, or nothing (titles, day names, week numbers, empty
  // trailing rows, outside the blocks).
  std::optional<TDateTime> DateAt(int x, int y, const TCalGeometry& g) const;
  // Where the cell of a date lies in the picture when its month is in view.
  bool CellRect(TDateTime date, const TCalGeometry& g, int& x, int& y) const;

  // What SelectDate left to paint.
  enum class TRepaint { None, Cells, All };
  struct TSelectResult {
    TRepaint Repaint = TRepaint::None;
    TDateTime OldDate = 0;  // with Cells: the two cells to paint again
    TDateTime NewDate = 0;
  };
  // Selects a date: a date outside the range asks to select the nearest bound instead; a date
  // in view only moves the selection; otherwise the view moves a page (page flag) or centres
  // on the date.
  TSelectResult SelectDate(TDateTime date, bool page, const TFormatSettings& fs);

  // The date a key moves to, held within the range, and whether it pages (arrows) or centres.
  TDateTime KeyDate(TCalKey key, bool ctrl, TDateTime today, bool& page) const;
};

// The month labels beside the track bar.
struct TCalTrackLabel {
  std::string Text;  // "Mrt 2025"
  int Y = 0;
};
std::vector<TCalTrackLabel> CalendarTrackLabels(const TCalendarModel& m, int trackTop, int trackHeight,
                                                int textHeight);

// "Maart-2025"
std::string CalendarMonthTitle(int year, int month);
// "Ma" .. "Zo", Monday first.
std::string CalendarDayName(int dayOfTheWeek);
// "Mrt-2025", the month under the track bar's thumb.
std::string CalendarTrackHint(int monthIndex);

}  // namespace kv
