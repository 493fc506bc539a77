// The rules of the date field: how typed text becomes a date in the user's date order (a day
// and month are completed with a fixed year), how the date is kept within its bounds, stepped
// with the keys and checked when the field is left, and how holidays and weekends look.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/records/CalendarSettings.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

class TFeestdagen;

// The places 1..3 of day, month and year in a short date format: its first letter (D, M or Y)
// is first, its last letter third, the other one second.
struct TDateOrder {
  int Day = 1;
  int Month = 2;
  int Year = 3;
};
TDateOrder DateOrderOf(const std::string& shortDateFormat);

// The short date format with a four-digit year: "yy" is added after the first "YY" (ignoring
// case) when the format holds no "YYYY".
std::string FourDigitYearFormat(const std::string& shortDateFormat);

enum class TDateTextColor { Black, Red, Gray };

// How the field shows a day: its background (-1: the window colour), its hint and whether the
// text is bold (Saturdays and Sundays).
struct TDateLook {
  int32_t Background = -1;
  std::string Hint;
  bool Bold = false;
};
// The look of a day when holidays are shown in date fields; loads the holiday table the first
// time it is needed.
TDateLook EnterdateDayLook(TDateTime date, TFeestdagen& table, const CalendarSettings& settings,
                           const TFormatSettings& fs);

// The warning for a date `text` outside minDate..maxDate (dates in the short date format).
std::string DateOutOfRangeText(const std::string& text, TDateTime minDate, TDateTime maxDate,
                               const TFormatSettings& fs);

class TEnterdateState {
public:
  // The date starts as today and the fixed year as this year; the order comes from the format.
  TEnterdateState(const TFormatSettings& fs, const TClock& clock);

  TDateTime DateEntered() const { return date_; }
  int FixedYear() const { return fixedYear_; }
  bool UseFixedYear() const { return useFixedYear_; }
  bool Editing() const { return editing_; }
  const TDateOrder& Order() const { return order_; }
  const TFormatSettings& Format() const { return fs_; }

  // Plain bounds: setting them changes nothing until the date is next limited.
  TDateTime MinDate;
  TDateTime MaxDate;
  // A field whose date may be none (a birth date not known): the date 0 shows as an empty text,
  // and a field left empty holds 0 without a word.
  bool AllowEmpty = false;

  // A different date is held, counts as reported (no change is reported for it) and is limited.
  void SetDateEntered(TDateTime date);
  // With UseFixedYear the bounds become that whole year and the date is limited.
  void SetFixedYear(int year);
  // On: the bounds become the whole fixed year and the date is limited; off: 1-1-1900..1-1-2200.
  void SetUseFixedYear(bool on);

  // The text of the held date, or of another date: only day and month while a field with a
  // fixed year is edited, else the short date form with a four-digit year.
  std::string Text() const { return DateText(date_); }
  std::string DateText(TDateTime date) const;
  // The typed text with its separators made the user's and, when it holds one separator, the
  // fixed year added at the year's place.
  std::string CompleteText(const std::string& typed) const;
  // The completed text read as a date; 0 when it cannot be read.
  TDateTime ParseText(const std::string& typed) const;
  // With a fixed year the year becomes that year (29 February then 28 February when needed);
  // then the date is held within MinDate..MaxDate.
  TDateTime Limit(TDateTime date) const;
  void LimitHeld() { date_ = Limit(date_); }
  bool InRange(TDateTime date) const { return date >= MinDate && date <= MaxDate; }

  // Entering the field: the held date counts as reported and editing starts. Returns the text
  // to show.
  std::string Enter();

  // The check after every key release: while editing the text is read into the held date and
  // is red when it is no date or out of range. `report` comes back true when the date is to be
  // reported as changed (only with a listener, a black text and a date not reported before);
  // it then counts as reported.
  TDateTextColor Validate(const std::string& text, bool hasListener, bool& report);

  // A typed date separator that must be refused: with a fixed year the text holds one already.
  bool RefusesSeparator(const std::string& text, char typed) const;

  enum TStepKey { skPageUp, skPageDown, skHome, skUp, skDown };
  // Steps from the date the text reads: a month (twelve with ctrl), a day, or today. False
  // (nothing changed) when the text is no date; else the result is limited and held.
  bool Step(const std::string& text, TStepKey key, bool ctrl);
  // Takes the date the text reads as the held date (before the calendar opens); false when the
  // text is no date.
  bool TakeText(const std::string& text);
  // Escape: today's date.
  void SetToday();
  // The calendar chose a date: limited and held.
  void TakeCalendarDate(TDateTime date) { date_ = Limit(date); }

  // Leaving the field. The held date ends within the bounds; `text` is what the field shows
  // then, and keepFocus says the field must keep the focus.
  struct TExit {
    std::string Text;
    bool KeepFocus = false;
    TDateTextColor Color = TDateTextColor::Black;
  };
  TExit Exit(const std::string& text);

private:
  TFormatSettings fs_;  // the user's format with a four-digit year
  const TClock* clock_;
  TDateOrder order_;
  TDateTime date_;
  TDateTime lastReported_;
  int fixedYear_;
  bool useFixedYear_ = false;
  bool editing_ = false;
};

}  // namespace kv
