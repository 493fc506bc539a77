// The period selectors that many windows carry on their ribbon: year, month and day boxes for
// one date, for a period of days or for a period of whole months, filled within the allowed
// range, and the steps that move a period a month or a year back or forward.
#pragma once

#include <string>

#include "engine/platform/KVDateCore.h"

namespace kv {

// The earliest and the latest date a period may take. A window sets them before it fills its
// boxes, normally to 1 January of the first and 31 December of the last book year; a start of
// 0 means not set.
struct TRibbonRange {
  TDateTime RibbonStartDate = 0;
  TDateTime RibbonEndDate = 0;
};

// One combo box of a ribbon as these routines see it: a list of texts with a selection.
// Setting the selection from here never counts as a choice of the user.
class TRibbonComboBox {
public:
  virtual ~TRibbonComboBox() = default;
  virtual int Count() const = 0;
  virtual std::string Item(int index) const = 0;
  virtual std::string Text() const = 0;  // the text of the selected item; "" for none
  virtual int ItemIndex() const = 0;     // -1 for none
  virtual void SetItemIndex(int index) = 0;
  virtual void Clear() = 0;
  virtual void Add(const std::string& text) = 0;
  virtual void SetDropDownCount(int rows) = 0;
  virtual void Repaint() = 0;
};

// The position 1..12 of an exact month name ("Januari" .. "December"); 0 when it is none.
int MaandNummer(const std::string& text);

// With fromBoxes the date or period is first read from the boxes' texts; either way it is
// limited to the range, the boxes are refilled where their items change and their selection
// set, and the limited date or period comes back. A failure (a box text that is no number) is
// reported; the boxes then keep what they held.
void FillRibbonComboboxes_Single(const TRibbonRange& range, bool fromBoxes, TDateTime& date,
                                 TRibbonComboBox& yearBox, TRibbonComboBox& monthBox, TRibbonComboBox& dayBox);
// A range that was never set (start 0) is first reported and becomes the whole year of today.
void FillRibbonDateComboboxes(TRibbonRange& range, bool fromBoxes, TDateTime& start, TDateTime& end,
                              TRibbonComboBox& startYearBox, TRibbonComboBox& endYearBox,
                              TRibbonComboBox& startMonthBox, TRibbonComboBox& endMonthBox,
                              TRibbonComboBox& startDayBox, TRibbonComboBox& endDayBox, TDateTime today);
void FillRibbonYearMonthComboboxes(const TRibbonRange& range, bool fromBoxes, TDateTime& start, TDateTime& end,
                                   TRibbonComboBox& startYearBox, TRibbonComboBox& endYearBox,
                                   TRibbonComboBox& startMonthBox, TRibbonComboBox& endMonthBox);

// The years first..last, twenty rows dropped down, with `year` selected (the first item when
// it lies outside).
void FillYearComboBox(TRibbonComboBox& box, int firstYear, int lastYear, int year);
// The month names first..last with `month` selected. In the year of today the last month is
// held at today's month with stopAtToday, the first month not after the last and the month
// not after the last.
void FillMonthComboBox(TRibbonComboBox& box, int year, int firstMonth, int lastMonth, int& month, bool stopAtToday,
                       TDateTime today);
// One item forward or back, never past either end.
void StepRibbonComboBox(TRibbonComboBox& box, bool forward);

// A period moved a year or a month; firstBoekjaar is the book's first year.
void PeriodYearBack(TDateTime& start, TDateTime& end, int firstBoekjaar, TDateTime today);
void PeriodYearForward(TDateTime& start, TDateTime& end, TDateTime today);
void PeriodMonthBack(TDateTime& start, TDateTime& end, int firstBoekjaar, TDateTime today);
void PeriodMonthForward(TDateTime& start, TDateTime& end, TDateTime today);

}  // namespace kv
