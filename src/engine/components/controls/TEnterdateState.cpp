/*
 * Holds the date of an input field and decides how typed text, keys and limits change it. Text
 * goes through CompleteText, which supplies a left-out year, and then TextToDate, where 0 means
 * unreadable. Enter starts editing, Validate follows the typing and may hold a date that is out of
 * range, and Exit settles the result. These three share lastReported_, which decides whether a
 * change is reported and is the date put back after unreadable text.
 */
#include "engine/components/controls/TEnterdateState.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/core/KVFeestdagen.h"

namespace kv {

namespace detail {

int OrderLetter(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'D': return 1;
    case 'M': return 2;
    case 'Y': return 3;
    default: return 0;
  }
}

// Day or month as the format writes it: two digits when the format doubles the letter.
std::string DatePart(int value, const std::string& format, const char* doubled) {
  if (UpperCase(format).find(doubled) != std::string::npos) return TwoDigitText(value);
  return std::to_string(value);
}

}  // namespace detail

namespace {

// The bounds become the whole year and the held date is limited to them.
void HoldWithinYear(TEnterdateState& state, int year) {
  // Callers have useFixedYear_ set by now, so limiting also swaps the year: with 2024 fixed, 15
  // March 2020 becomes 15 March 2024 rather than the bound 1 January 2024.
  state.MinDate = EncodeDate(year, 1, 1);
  state.MaxDate = EncodeDate(year, 12, 31);
  state.LimitHeld();
}

}  // namespace

TDateOrder DateOrderOf(const std::string& shortDateFormat) {
  int first = 0, last = 0;
  for (char c : shortDateFormat)
    if (const int l = detail::OrderLetter(c)) {
      if (first == 0) first = l;
      last = l;
    }
  TDateOrder order;
  if (first == 0 || first == last) return order;
  // The three letter codes add up to 6, so the one in between follows from the others:
  // "yyyy-mm-dd" has first 3 and last 1, which leaves 2, the month.
  const int middle = 6 - first - last;
  int* place[4] = {nullptr, &order.Day, &order.Month, &order.Year};
  *place[first] = 1;
  *place[middle] = 2;
  *place[last] = 3;
  return order;
}

std::string FourDigitYearFormat(const std::string& shortDateFormat) {
  const std::string upper = UpperCase(shortDateFormat);
  if (upper.find("YYYY") != std::string::npos) return shortDateFormat;
  const std::size_t p = upper.find("YY");
  if (p == std::string::npos) return shortDateFormat;
  std::string result = shortDateFormat;
  result.insert(p + 2, "yy");
  return result;
}

TDateLook EnterdateDayLook(TDateTime date, TFeestdagen& table, const CalendarSettings& settings,
                           const TFormatSettings& fs) {
  if (!table.FeestdagenLoaded) LoadFeestdagen(table, settings, fs);
  TDateLook look;
  const uint8_t kind = GetFeestdagTypeOnDate(table, settings, date);
  // Kinds outside this span keep the -1 background, but any kind other than fdGeen can still add
  // its name to the hint.
  if (kind >= fdOfficieel && kind <= fdEigen) look.Background = FeestdagKleur(settings, kind);
  look.Hint = LongDateCaption(date, fs) + " Wk: " + std::to_string(WeekOfTheYear(date));
  if (kind != fdGeen) {
    const int nr = FindFeestdag(table, settings, date);
    if (nr > 0) look.Hint += "-" + table.Item(nr).Omschrijving;
  }
  look.Bold = DayOfTheWeek(date) >= 6;
  return look;
}

// The clock is kept by pointer and must outlive this object. lastReported_ is initialized from
// date_, which relies on date_ being declared before it.
TEnterdateState::TEnterdateState(const TFormatSettings& fs, const TClock& clock)
    : MinDate(EncodeDate(1900, 1, 1)),
      MaxDate(EncodeDate(2200, 1, 1)),
      fs_(fs),
      clock_(&clock),
      order_(DateOrderOf(fs.ShortDateFormat)),
      date_(clock.Today()),
      lastReported_(date_),
      fixedYear_(YearOf(clock.Today())) {
  fs_.ShortDateFormat = FourDigitYearFormat(fs.ShortDateFormat);
}

void TEnterdateState::SetDateEntered(TDateTime date) {
  if (date == date_) return;
  date_ = date;
  lastReported_ = date;
  LimitHeld();
}

void TEnterdateState::SetFixedYear(int year) {
  if (year == fixedYear_) return;
  fixedYear_ = year;
  if (useFixedYear_) HoldWithinYear(*this, year);
}

void TEnterdateState::SetUseFixedYear(bool on) {
  if (on == useFixedYear_) return;
  useFixedYear_ = on;
  if (on) {
    HoldWithinYear(*this, fixedYear_);
  } else {
    MinDate = EncodeDate(1900, 1, 1);
    MaxDate = EncodeDate(2200, 1, 1);
  }
}

std::string TEnterdateState::DateText(TDateTime date) const {
  if (AllowEmpty && date == 0) return "";
  // During editing the fixed year is left out, as CompleteText adds it again: with "-" as
  // separator 5 March reads "05-03" for "dd-mm-yyyy" and "03-05" when the month comes first.
  if (useFixedYear_ && editing_) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    const std::string day = detail::DatePart(d, fs_.ShortDateFormat, "DD");
    const std::string month = detail::DatePart(m, fs_.ShortDateFormat, "MM");
    const std::string sep(1, fs_.DateSeparator);
    return order_.Month < order_.Day ? month + sep + day : day + sep + month;
  }
  return FormatDateTime(fs_.ShortDateFormat, date, fs_);
}

std::string TEnterdateState::CompleteText(const std::string& typed) const {
  std::string s = NormalizeDateSeparators(typed, fs_);
  const char sep = fs_.DateSeparator;
  // A single separator means that only day and month were typed. With 2024 as the fixed year "5-3"
  // becomes "5-3-2024", or "2024-5-3" when the year comes first. This happens without UseFixedYear
  // too.
  if (CountChar(s, sep) == 1 || CountChar(s, '/') == 1 || CountChar(s, '-') == 1) {
    const std::string year = std::to_string(fixedYear_);
    if (order_.Year == 1) {
      s = year + sep + s;
    } else if (order_.Year == 2) {
      const std::size_t p = s.find_first_of(std::string{sep, '/', '-'});
      s.insert(p + 1, year + sep);
    } else {
      s += sep + year;
    }
  }
  return s;
}

TDateTime TEnterdateState::ParseText(const std::string& typed) const {
  return TextToDate(CompleteText(typed), fs_, clock_->Today());
}

TDateTime TEnterdateState::Limit(TDateTime date) const {
  if (useFixedYear_) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    // The year is replaced before the bounds are checked, and the time of day, which DecodeDate
    // drops, is added back.
    date = SafeEncodeDate(fixedYear_, m, d) + TimeOf(date);
  }
  if (date < MinDate) return MinDate;
  if (date > MaxDate) return MaxDate;
  return date;
}

std::string TEnterdateState::Enter() {
  lastReported_ = date_;
  editing_ = true;
  return Text();
}

TDateTextColor TEnterdateState::Validate(const std::string& text, bool hasListener, bool& report) {
  TDateTextColor color = TDateTextColor::Black;
  if (editing_ && AllowEmpty && Trim(text).empty()) {
    date_ = 0;
  } else if (editing_) {
    date_ = ParseText(text);
    // A red date is held all the same; its colour keeps it from being reported, and Exit settles
    // it.
    if (date_ == 0 || !InRange(date_)) color = TDateTextColor::Red;
  }
  // The comparison is with the last reported date, so repeated key releases on the same date
  // report it once.
  report = hasListener && color == TDateTextColor::Black && date_ != lastReported_;
  if (report) lastReported_ = date_;
  return color;
}

bool TEnterdateState::RefusesSeparator(const std::string& text, char typed) const {
  return useFixedYear_ && typed == fs_.DateSeparator && text.find(fs_.DateSeparator) != std::string::npos;
}

bool TEnterdateState::Step(const std::string& text, TStepKey key, bool ctrl) {
  TDateTime date = ParseText(text);
  if (date == 0) return false;
  switch (key) {
    case skPageUp: date = IncMonth(date, ctrl ? 12 : 1); break;
    case skPageDown: date = IncMonth(date, ctrl ? -12 : -1); break;
    // Today's date: a time of day in a date would put it after every limit of that day.
    case skHome: date = clock_->Today(); break;
    case skUp: date += 1; break;
    case skDown: date -= 1; break;
  }
  // A fixed year makes steps wrap: a day up from 31 December 2024 gives 1 January 2025, which
  // Limit turns into 1 January 2024.
  date_ = Limit(date);
  return true;
}

bool TEnterdateState::TakeText(const std::string& text) {
  const TDateTime date = ParseText(text);
  if (date == 0) return false;
  date_ = date;
  return true;
}

void TEnterdateState::SetToday() { date_ = clock_->Today(); }

std::string DateOutOfRangeText(const std::string& text, TDateTime minDate, TDateTime maxDate,
                               const TFormatSettings& fs) {
  return "De door u ingevoerde datum \"" + text + "\" valt niet binnen de toegestane termijn van " +
         FormatDateTime(fs.ShortDateFormat, minDate, fs) + " t/m " + FormatDateTime(fs.ShortDateFormat, maxDate, fs) +
         "!";
}

TEnterdateState::TExit TEnterdateState::Exit(const std::string& text) {
  TExit result;
  // Returns before any limiting, since 0 means no date here and lies before the default MinDate.
  if (AllowEmpty && Trim(text).empty()) {
    date_ = 0;
    editing_ = false;
    return result;
  }
  // Declared outside the try so that the warning in the catch can quote it, even when CompleteText
  // itself throws.
  std::string completed = text;
  try {
    completed = CompleteText(text);
    TDateTime date = TextToDate(completed, fs_, clock_->Today());
    if (date == 0) {
      date = lastReported_;
      result.Color = TDateTextColor::Gray;
      ShowWarning("De door u ingevoerde datum \"" + text + "\" is niet geldig! Oude datum terug gezet.");
    }
    date_ = date;
    if (!InRange(date)) {
      // The text is taken before limiting, so the field shows the refused date: with the default
      // bounds 5 March 2250 stays visible while date_ becomes 1 January 2200.
      result.Text = DateText(date);
      ShowWarning(DateOutOfRangeText(result.Text, MinDate, MaxDate, fs_));
      LimitHeld();
      result.KeepFocus = true;
    } else {
      // Formatted directly because editing_ is still true here, and DateText would leave out a
      // fixed year.
      result.Text = FormatDateTime(fs_.ShortDateFormat, date, fs_);
    }
    editing_ = false;
  } catch (const std::exception&) {
    ShowWarning("De ingevoerde datum \"" + completed + "\" is ongeldig!" + LB +
                "(Druk op <ESC> om de huidige datum in te voeren)");
    // When reading the text threw, date_ and editing_ are unchanged, and the user gets the typed
    // text back to correct.
    result.Text = text;
    result.KeepFocus = true;
  }
  return result;
}

}  // namespace kv
