/*
 * Reads dates from user and import texts, shows them as text, and does week, month and year
 * arithmetic. Free text goes through TextToDate, which evens out separators, turns month names
 * into numbers and drops a weekday before the numbers are read in the order of the settings; the
 * other readers take their order or mask from the caller. The helpers in detail signal bad input
 * by false, 0 or an exception, and the public readers turn this into a 0 date, an empty text or a
 * message. Two-digit years are widened by different rules depending on the reader, so the choice
 * of helper matters.
 */
#include "engine/core/KZUtilsDate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"

namespace kv {
namespace detail {

// Recognised in every date text beside the user's own month names.
constexpr const char* kEnglishMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};

// The platform reads two-digit years within 50 years of this year.
constexpr int kTwoDigitYearCenturyWindow = 50;

// 80 becomes 2080 and 81 becomes 1981. Values below 0 or from 100 up pass unchanged.
int WidenYear80(int y) { return y >= 0 && y < 100 ? (y <= 80 ? 2000 + y : 1900 + y) : y; }
// The turning point lies lower than in WidenYear80: 69 becomes 2069 and 70 becomes 1970.
int WidenYear70(int y) { return y >= 0 && y < 100 ? (y < 70 ? 2000 + y : 1900 + y) : y; }

// Throws on text that is no number, so that readers can convert several parts in a row and handle
// failure in one place.
int NumberOrThrow(const std::string& text) {
  int32_t v = 0;
  if (!TryStrToInt(text, v)) throw std::runtime_error("'" + text + "' is not a valid integer value");
  return v;
}

// An impossible day such as 31 February is refused here, not lowered to the end of the month as
// SafeEncodeDate does.
TDateTime EncodeDateOrThrow(int y, int m, int d) {
  TDateTime date = 0;
  if (!TryEncodeDate(y, m, d, date)) throw std::runtime_error("Invalid argument to date encode");
  return date;
}

// The first name of a table found in the text (compared in small letters), the long name
// before the short one, entry by entry: its index, position and length.
template <std::size_t N>
bool FindFirstName(const std::string& text, const std::array<std::string, N>& longNames,
                   const std::array<std::string, N>& shortNames, std::size_t& index, std::size_t& at,
                   std::size_t& length) {
  const std::string lower = AnsiLowerCase(text);
  // The table order decides, not the place in the text: when two names occur, the one with the
  // lower index is found. Trying the long name first keeps a short name from matching only the
  // beginning of it and leaving the rest behind.
  for (index = 0; index < N; ++index) {
    for (const std::string* name : {&longNames[index], &shortNames[index]}) {
      const std::string n = AnsiLowerCase(*name);
      // An empty name would be found at position 0 of every text, so it is skipped.
      if (!n.empty() && (at = lower.find(n)) != std::string::npos) {
        length = n.size();
        return true;
      }
    }
  }
  return false;
}

// Replaces the first month name found by the month's number.
void ReplaceFirstMonthName(std::string& text, const TFormatSettings& fs) {
  // The index counts from 0, hence the 1 added: with Dutch names "5-maart-2024" becomes
  // "5-3-2024".
  std::size_t month, at, length;
  if (FindFirstName(text, fs.LongMonthNames, fs.ShortMonthNames, month, at, length))
    text.replace(at, length, std::to_string(month + 1));
}

// Deletes the first weekday name found, and a separator it leaves in front.
void DeleteFirstDayName(std::string& text, const TFormatSettings& fs) {
  std::size_t day, at, length;
  if (FindFirstName(text, fs.LongDayNames, fs.ShortDayNames, day, at, length)) {
    text.erase(at, length);
    // A weekday in front leaves its separator as first character: "maandag-4-3-2024" becomes
    // "-4-3-2024" and then "4-3-2024".
    if (!text.empty() && text[0] == fs.DateSeparator) text.erase(0, 1);
  }
}

// Scans up to four digits after optional blanks; false when there is no digit.
bool ScanNumber(const std::string& s, std::size_t& pos, int& value, int& digits) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
  value = 0;
  digits = 0;
  // The limit is on the value, so "20245" gives 2024 and leaves the 5 unread, which makes the
  // caller's next test fail. Leading zeros count in digits: "05" is value 5 with 2 digits.
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && value < 1000) {
    value = value * 10 + (s[pos++] - '0');
    ++digits;
  }
  return digits > 0;
}

// Blanks before the character are skipped unless a blank is what is looked for. The position stays
// past those blanks even when the result is false.
bool ScanChar(const std::string& s, std::size_t& pos, char c) {
  while (pos < s.size() && s[pos] == ' ' && c != ' ') ++pos;
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// Trailing blanks are accepted, any other remaining character is not.
bool AtEnd(const std::string& s, std::size_t pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
  return pos >= s.size();
}

// The platform's reading of a date in the order of the short date format: two or three
// numbers between date separators; with two, the year is this year's; a year of one or two
// digits lies within the century window around this year.
bool PlatformStrToDate(const std::string& s, const TFormatSettings& fs, TDateTime today, TDateTime& date) {
  // The first D, M or Y in the format settles the order: "dd-mm-yyyy" gives D and "yyyy-mm-dd"
  // gives Y. Without any of these letters it stays month first.
  char order = 'M';
  for (char c : fs.ShortDateFormat) {
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (u == 'D' || u == 'M' || u == 'Y') {
      order = u;
      break;
    }
  }
  std::size_t pos = 0;
  int n1, n2, n3 = 0, l1, l2, l3 = 0;
  if (!ScanNumber(s, pos, n1, l1) || !ScanChar(s, pos, fs.DateSeparator) || !ScanNumber(s, pos, n2, l2))
    return false;
  int y, m, d, yearDigits;
  if (ScanChar(s, pos, fs.DateSeparator)) {
    if (!ScanNumber(s, pos, n3, l3)) return false;
    switch (order) {
      case 'D': d = n1; m = n2; y = n3; yearDigits = l3; break;
      case 'Y': y = n1; m = n2; d = n3; yearDigits = l1; break;
      default: m = n1; d = n2; y = n3; yearDigits = l3; break;
    }
  } else {
    y = YearOf(today);
    // Counted as four digits so that the current year is not widened below.
    yearDigits = 4;
    if (order == 'D') {
      d = n1;
      m = n2;
    } else {
      m = n1;
      d = n2;
    }
  }
  if (!AtEnd(s, pos)) return false;
  // The digit count keeps a year written out as "0024" as the year 24.
  if (y <= 99 && yearDigits <= 2) {
    // In 2024 the base is 1974, so 80 becomes 1980, while 20 first becomes 1920, falls below the
    // base and ends as 2020.
    const int base = YearOf(today) - kTwoDigitYearCenturyWindow;
    y += base / 100 * 100;
    if (y < base) y += 100;
  }
  return TryEncodeDate(y, m, d, date);
}

// Dates whose separator is a blank: the order comes from the positions of Y, M and D in the
// short date format. 0 when the text does not hold three numbers making a date.
TDateTime BlankSeparatedToDate(const std::string& text, const TFormatSettings& fs) {
  std::string format = UpperCase(fs.ShortDateFormat);
  // The weekday must go first, or the search for D would find it instead of the day number. The
  // long form is tried before the short one, since "DDD/" also matches the tail of "DDDD/" and
  // would leave a stray D.
  for (const char* weekday : {"DDDD/", "DDD/"}) {
    const std::size_t at = format.find(weekday);
    if (at != std::string::npos) format.erase(at, std::char_traits<char>::length(weekday));
  }
  std::string line = text, first, second;
  NextField(line, first, ' ');
  NextField(line, second, ' ');
  int32_t n1 = 0, n2 = 0, n3 = 0;
  // After two fields are taken off, the rest of the line has to be the third number.
  if (!TryStrToInt(first, n1) || !TryStrToInt(second, n2) || !TryStrToInt(line, n3)) return 0;

  const std::size_t py = format.find("YY"), pm = format.find('M'), pd = format.find('D');
  int y = 0, m = 0, d = 0;
  if (py != std::string::npos && pm != std::string::npos && pd != std::string::npos) {
    // With the year last, day and month follow their own places in the format. With only the month
    // before the year the numbers are read as month, year, day, and in the remaining cases as
    // year, month, day.
    if (pm < py && pd < py) {
      if (pd < pm) { d = n1; m = n2; y = n3; }
      else { m = n1; d = n2; y = n3; }
    } else if (pm < py) {
      m = n1; y = n2; d = n3;
    } else {
      y = n1; m = n2; d = n3;
    }
  }
  // Tested before widening, so a year typed as 0 gives no date. The zeros also stand for a format
  // that lacks one of the three letters.
  if (y == 0 || m == 0 || d == 0) return 0;
  TDateTime date = 0;
  return TryEncodeDate(WidenYear80(y), m, d, date) ? date : 0;
}

// H, H:N or H:N:S with the time separator of the settings.
bool ReadTime(const std::string& text, const TFormatSettings& fs, TDateTime& time) {
  std::size_t pos = 0;
  // Minutes and seconds that are not given stay 0, so "9" reads as 9:00:00. A separator without a
  // number after it makes the text invalid.
  int h, n = 0, s = 0, digits;
  if (!ScanNumber(text, pos, h, digits)) return false;
  if (ScanChar(text, pos, fs.TimeSeparator)) {
    if (!ScanNumber(text, pos, n, digits)) return false;
    if (ScanChar(text, pos, fs.TimeSeparator) && !ScanNumber(text, pos, s, digits)) return false;
  }
  return AtEnd(text, pos) && TryEncodeTime(h, n, s, 0, time);
}

// Reads the parts of a fixed-width date by its mask; false when a part is missing.
bool ReadMasked(const std::string& text, const std::string& mask, const TFormatSettings& fs, TDateTime& date) {
  // The position of the letters in the mask is the position of the digits in the text: under
  // "YYYYMMDD" the text "20240315" has its month at index 4.
  const std::string m = UpperCase(mask);
  auto part = [&](std::size_t at, std::size_t len) {
    if (at > text.size()) throw std::runtime_error("'" + text + "' is te kort voor het formaat " + mask);
    return text.substr(at, len);
  };
  int year = 0, month = 0, day = 0;
  std::size_t at;
  // The four-letter form is looked for first because "YY" is also found inside "YYYY". The same
  // goes for "MMM" and "MM" below.
  if ((at = m.find("YYYY")) != std::string::npos) year = NumberOrThrow(part(at, 4));
  else if ((at = m.find("YY")) != std::string::npos) year = WidenYear80(NumberOrThrow(part(at, 2)));

  if ((at = m.find("MMM")) != std::string::npos) {
    const std::string name = AnsiUpperCase(part(at, 3));
    // The user's own short names are tried first and the English ones only when none fits. Three
    // characters are compared with the whole name, so a short name of another length does not
    // match.
    for (int k = 0; k < 12; ++k)
      if (AnsiUpperCase(fs.ShortMonthNames[static_cast<std::size_t>(k)]) == name) month = k + 1;
    if (month == 0)
      for (int k = 0; k < 12; ++k)
        if (UpperCase(kEnglishMonths[k]) == name) month = k + 1;
  } else if ((at = m.find("MM")) != std::string::npos) {
    month = NumberOrThrow(part(at, 2));
  }
  if ((at = m.find("DD")) != std::string::npos) day = NumberOrThrow(part(at, 2));

  // A missing part returns false, while an impossible date throws in the next step; callers show a
  // different message for each.
  if (year == 0 || month == 0 || day == 0) return false;
  date = EncodeDateOrThrow(year, month, day);
  return true;
}

bool IsValidDateValue(double value) {
  // The upper bound is midnight after the last day, so that any time on that day still counts.
  return std::isfinite(value) && value >= EncodeDate(kMinYear, 1, 1) && value < EncodeDate(kMaxYear, 12, 31) + 1;
}

}  // namespace detail

// ---- ISO 8601 weeks -------------------------------------------------------------------------

int WeekOfTheYear(TDateTime date, int& isoYear) {
  // The week belongs to the year of its Thursday.
  const TDateTime thursday = DateOf(date) - DayOfTheWeek(date) + 4;
  // The Thursday can fall in another year than the date. For Friday 1 January 2021 it is 31
  // December 2020, 365 days after 1 January, so the result is week 365 / 7 + 1 = 53 of 2020.
  isoYear = YearOf(thursday);
  return static_cast<int>((thursday - EncodeDate(isoYear, 1, 1)) / 7) + 1;
}

int WeekOfTheYear(TDateTime date) {
  int isoYear = 0;
  return WeekOfTheYear(date, isoYear);
}

int WeeksInYear(int year) {
  // 28 December always lies in the last ISO week of its year.
  return WeekOfTheYear(EncodeDate(year, 12, 28));
}

// ---- Reading dates --------------------------------------------------------------------------

std::string NormalizeDateSeparators(const std::string& text, const TFormatSettings& fs) {
  // With "-" as separator "4 maart 2024" becomes "4-maart-2024", so later steps have one character
  // to look for.
  std::string s = text;
  for (char& c : s)
    if (c == ' ' || c == '-' || c == '.' || c == '/') c = fs.DateSeparator;
  return s;
}

// Returns 0 for anything that cannot be read and shows no message, so the caller has to test for
// 0.
TDateTime TextToDate(const std::string& text, const TFormatSettings& fs, TDateTime today) {
  try {
    std::string s = NormalizeDateSeparators(text, fs);
    // The month goes before the weekday: a short day name like "ma" removed first would damage
    // "maart".
    detail::ReplaceFirstMonthName(s, fs);
    detail::DeleteFirstDayName(s, fs);
    TDateTime date = 0;
    if (fs.DateSeparator == ' ') date = detail::BlankSeparatedToDate(s, fs);
    else if (!detail::PlatformStrToDate(s, fs, today, date)) date = 0;
    if (date == 0) return 0;
    int y, m, d;
    DecodeDate(date, y, m, d);
    // Brings a year after 2070 back a century, so 2075 becomes 1975. This also corrects 71 to 80,
    // which WidenYear80 places in 2071 to 2080. SafeEncodeDate covers a 29 February that the
    // earlier year lacks.
    if (y > 2070) date = SafeEncodeDate(y - 100, m, d);
    return date;
  } catch (const std::exception&) {
    return 0;
  }
}

bool TextToDateTime(const std::string& text, double& value, bool isDate, const TFormatSettings& fs,
                    TDateTime today) {
  if (isDate) {
    // An unreadable date still returns true with value 0, so for dates the caller must look at the
    // value. For times the result tells, and a failure leaves value unchanged.
    value = TextToDate(text, fs, today);
    return true;
  }
  TDateTime time = 0;
  if (!detail::ReadTime(text, fs, time)) {
    ShowInternalError("Foutief datum/tijd formaat! Datum/Tijd is niet veranderd!",
                      "'" + text + "' is not a valid time");
    return false;
  }
  value = time;
  return true;
}

std::string ConvertDateByOrder(const std::string& text, const std::string& order, bool showMessages,
                               const TFormatSettings& fs) {
  std::string s = text;
  std::string ord = UpperCase(Trim(order));
  try {
    for (int m = 0; m < 12; ++m) {
      s = ReplaceTextNoCase(s, fs.ShortMonthNames[static_cast<std::size_t>(m)], std::to_string(m + 1));
      s = ReplaceTextNoCase(s, detail::kEnglishMonths[m], std::to_string(m + 1));
    }
    // Lets an order written with the Dutch J for the year, such as "DMJ", work as "DMY".
    std::replace(ord.begin(), ord.end(), 'J', 'Y');
    // The message shows the text after month names were replaced, not as it was passed in.
    auto refuse = [&] {
      if (showMessages) ShowWarning(s + " is geen geldige datum in het " + ord + " formaat");
      return std::string();
    };

    char sep = 0;
    // The first of these four characters that occurs anywhere is used for both cuts, so a text
    // with mixed separators leaves a part that is no number.
    for (char c : {'-', '/', '\\', '.'})
      if (s.find(c) != std::string::npos) {
        sep = c;
        break;
      }
    int y = 0, m = 0, d = 0;
    auto n = detail::NumberOrThrow;
    if (sep == 0) {
      // Without separators only full eight-character dates can be split: "15032024" under DMY
      // gives 15, 3 and 2024.
      if (s.size() != 8) return refuse();
      if (ord == "DMY") { d = n(s.substr(0, 2)); m = n(s.substr(2, 2)); y = n(s.substr(4, 4)); }
      else if (ord == "YMD") { y = n(s.substr(0, 4)); m = n(s.substr(4, 2)); d = n(s.substr(6, 2)); }
      else if (ord == "MDY") { m = n(s.substr(0, 2)); d = n(s.substr(2, 2)); y = n(s.substr(4, 4)); }
    } else {
      const std::size_t p1 = s.find(sep);
      const std::size_t p2 = s.find(sep, p1 + 1);
      const std::string a = s.substr(0, p1);
      const std::string b = p2 == std::string::npos ? s.substr(p1 + 1) : s.substr(p1 + 1, p2 - p1 - 1);
      const std::string c = p2 == std::string::npos ? std::string() : s.substr(p2 + 1);
      if (ord == "DMY") { d = n(a); m = n(b); y = n(c); }
      else if (ord == "YMD") { y = n(a); m = n(b); d = n(c); }
      else if (ord == "MDY") { m = n(a); d = n(b); y = n(c); }
    }
    y = detail::WidenYear80(y);
    // An order other than the three known ones leaves month and day at 0 and is refused here.
    if (y == 0 || m == 0 || d == 0) return refuse();
    return FormatDateTime(fs.ShortDateFormat, detail::EncodeDateOrThrow(y, m, d), fs);
  } catch (const std::exception& e) {
    if (showMessages)
      ShowInternalError("Fout bij het converteren van " + s + " naar een datum in het " + ord + " formaat!", e.what());
    return "";
  }
}

TDateTime MaskedTextToDate(const std::string& text, const std::string& mask, bool showMessages,
                           const TFormatSettings& fs) {
  try {
    TDateTime date = 0;
    // Texts of five characters or less are turned away before reading, so they bring the plain
    // warning instead of the error for a text too short for its mask.
    if (Utf8Length(text) > 5 && detail::ReadMasked(text, mask, fs, date)) return date;
    if (showMessages) ShowWarning(text + " is geen geldige datum in het " + mask + " formaat");
    return 0;
  } catch (const std::exception& e) {
    if (showMessages) ShowInternalError("Fout bij het inlezen van " + text + " in het " + mask + " formaat!", e.what());
    return 0;
  }
}

std::string MaskedDateToText(const std::string& text, const std::string& mask, bool showMessages,
                             const TFormatSettings& fs) {
  try {
    TDateTime date = 0;
    // There is no length test here, so a text that ends before a part of the mask starts goes to
    // the handler below and gives an empty result.
    if (detail::ReadMasked(text, mask, fs, date)) return FormatDateTime(fs.ShortDateFormat, date, fs);
    if (showMessages) ShowWarning(text + " is geen geldige datum in het " + mask + " formaat");
    return "";
  } catch (const std::exception& e) {
    if (showMessages)
      ShowInternalError("Fout bij het converteren van " + text + " naar een datum in het " + mask + " formaat!",
                        e.what());
    return "";
  }
}

TDateTime TextToDateByOrder(const std::string& text, const std::string& order, const TFormatSettings& fs) {
  // The order must be three capital letters, as take compares with D, M and Y only; a small letter
  // leaves its part at 0 and the date is refused.
  if (order.size() != 3) return 0;
  try {
    std::string s = NormalizeDateSeparators(text, fs);
    detail::ReplaceFirstMonthName(s, fs);
    int y = 0, m = 0, d = 0;
    auto take = [&](char letter, const std::string& part) {
      // Converted before the letter is looked at, so any part that is no number throws and gives
      // 0.
      const int v = detail::NumberOrThrow(part);
      if (letter == 'D') d = v;
      else if (letter == 'M') m = v;
      else if (letter == 'Y') y = v;
    };
    const std::size_t p1 = s.find(fs.DateSeparator);
    // Without a separator nothing is read, and the month and day still at 0 give the result 0.
    if (p1 != std::string::npos) {
      take(order[0], s.substr(0, p1));
      const std::size_t p2 = s.find(fs.DateSeparator, p1 + 1);
      if (p2 != std::string::npos) {
        take(order[1], s.substr(p1 + 1, p2 - p1 - 1));
        const std::string rest = s.substr(p2 + 1);
        if (!rest.empty()) take(order[2], rest);
      }
    }
    // Uses the lower turning point: "1-2-75" is 1975 here, where WidenYear80 would make it 2075.
    y = detail::WidenYear70(y);
    if (y == 0 || m == 0 || d == 0) return 0;
    TDateTime date = 0;
    return TryEncodeDate(y, m, d, date) ? date : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// ---- Showing dates --------------------------------------------------------------------------

std::string DateTimeToText(bool isDate, double value, const TFormatSettings& fs) {
  // Applies to times as well as dates. A value out of range is reported and gives an empty text
  // without being formatted.
  if (!detail::IsValidDateValue(value)) {
    ShowInternalError("Error converting number to date!", "'" + FloatToStr(value, fs) + "' is not a valid date");
    return "";
  }
  return FormatDateTime(isDate ? fs.ShortDateFormat : fs.LongTimeFormat, value, fs);
}

std::string DateTextWithoutWeekday(TDateTime value, const TFormatSettings& fs) {
  // The weekday comes out of the format with the separator that follows it.
  std::string format = UpperCase(fs.ShortDateFormat);
  // One character more than the weekday is erased: "DDDD D-M-YYYY" leaves "D-M-YYYY". The long
  // form comes first so that no single D stays behind.
  for (const char* weekday : {"DDDD", "DDD"}) {
    const std::size_t at = format.find(weekday);
    if (at != std::string::npos) format.erase(at, std::char_traits<char>::length(weekday) + 1);
  }
  return FormatDateTime(format, value, fs);
}

std::string LongDateCaption(TDateTime value, const TFormatSettings& fs) {
  // Formatted in two halves so that both the weekday and the month get a capital, as in "Maandag 4
  // Maart 2024".
  return CapitalizeFirst(FormatDateTime("dddd d", value, fs)) + " " +
         CapitalizeFirst(FormatDateTime("mmmm yyyy", value, fs));
}

std::string ShortDateCaption(TDateTime value, const TFormatSettings& fs) {
  return CapitalizeFirst(FormatDateTime("ddd d", value, fs)) + " " +
         CapitalizeFirst(FormatDateTime("mmmm yyyy", value, fs));
}

std::string FormatTimeSpan(uint8_t kind, bool useFormat1, bool useFormat2, double value,
                           const std::string& format1, const std::string& format2, const TFormatSettings& fs) {
  // The first format wins when both flags are set; kind matters only when neither is.
  if (useFormat1) return FormatDateTime(format1, value, fs);
  if (useFormat2) return FormatDateTime(format2, value, fs);
  int y, mo, d, h, mi, s, ms;
  DecodeDate(value, y, mo, d);
  DecodeTime(value, h, mi, s, ms);
  const std::string month = mo >= 1 && mo <= 12 ? fs.ShortMonthNames[static_cast<std::size_t>(mo - 1)] : "";
  switch (kind) {
    case 1: case 2: return std::to_string(y);
    case 3: case 8: return month + "-" + std::to_string(y);
    // The two-day unit of a date axis spanning one to three months: its labels are days, as the
    // day unit's are (an empty text would leave the axis without any date).
    case 4: case 9: return std::to_string(d) + "-" + month;
    // Minutes are dropped, not rounded: 14:37 shows as "14h:00m" here and as "14h:37m" for kind 6.
    case 5: return std::to_string(h) + "h:00m";
    case 6: return std::to_string(h) + "h:" + TwoDigitText(mi) + "m";
    case 7: return std::to_string(mi) + "m:" + TwoDigitText(s) + "s";
    default: return "";
  }
}

// ---- Calendar arithmetic --------------------------------------------------------------------

TDateTime SafeEncodeDate(int year, int month, int day) {
  // Only a day past the end of the month is corrected: 31 April becomes 30 April. Year and month
  // must be valid already.
  const int days = DaysInAMonth(year, month);
  return EncodeDate(year, month, std::min(day, days));
}

void AddMonthsYM(int32_t& year, int32_t& month, int n) {
  // Counts months from year 0 in a wide type so that the product cannot overflow. January 2024
  // minus 1 gives 2023 * 12 + 11, which is December 2023.
  const long long total = static_cast<long long>(year) * 12 + (month - 1) + n;
  long long y = total / 12, m = total % 12;
  // Division rounds toward zero, so a negative total leaves a negative remainder that has to be
  // moved into the year before.
  if (m < 0) {
    m += 12;
    --y;
  }
  year = static_cast<int32_t>(y);
  month = static_cast<int32_t>(m + 1);
}

void StepMonthsYM(int16_t& year, int16_t& month, int n) {
  // At most one of the two loops runs, as the first ends with n at 0 and the second needs it below
  // 0.
  for (; n > 0; --n)
    if (++month > 12) { month = 1; ++year; }
  for (; n < 0; ++n)
    if (--month < 1) { month = 12; --year; }
}

void StepWeeksYW(int16_t& year, int16_t& week, int n) {
  // The length of the year is asked again at each step because years have 52 or 53 weeks.
  for (; n > 0; --n)
    if (++week > WeeksInYear(year)) { week = 1; ++year; }
  // The year is lowered first, since the new week is the last one of that earlier year: back from
  // week 1 of 2021 leads to week 53 of 2020.
  for (; n < 0; ++n)
    if (--week < 1) { --year; week = static_cast<int16_t>(WeeksInYear(year)); }
}

TDateTime WeekToDate(uint8_t dayOfWeek, int week, int year) {
  if (year < kMinYear || year > kMaxYear) return 0;
  if (week < 1) week = 1;
  // Any week past the end becomes week 1 of the next year, however far past it was. This can push
  // the year over the limit, hence the second test below.
  if (week > WeeksInYear(year)) {
    week = 1;
    ++year;
  }
  if (year > kMaxYear) return 0;
  // 4 January always lies in ISO week 1, so the Monday on or before it starts that week. For day 5
  // of week 53 of 2020 that Monday is 30 December 2019, and 364 + 4 days later is 1 January 2021.
  const TDateTime jan4 = EncodeDate(year, 1, 4);
  const TDateTime monday = jan4 - (DayOfTheWeek(jan4) - 1);
  const TDateTime date = monday + (week - 1) * 7 + (dayOfWeek - 1);
  // The last days of week 52 of 9999 fall in a year no date can hold.
  return IsValidDateTime(date) ? date : 0;
}

namespace detail {

// The earlier date moved on by `months`, its day lowered to the target month's length;
// false past the last representable year.
bool StepDate(TDateTime from, int months, TDateTime& date) {
  int y, m, d;
  DecodeDate(from, y, m, d);
  // One step from 31 January 2024 gives 29 February, and two steps counted from the same start
  // give 31 March. Stepping on from the lowered date would lose the 31st. The time of day is kept.
  const long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
  if (total / 12 > kMaxYear) return false;
  const int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
  date = SafeEncodeDate(ny, nm, d) + TimeOf(from);
  return true;
}

// The number of steps of `monthsPerStep` months from the earlier date that stay on or before
// the later one.
int StepsBetween(TDateTime a, TDateTime b, int monthsPerStep) {
  // The dates are put in order first, so the result is the same either way round and not negative.
  const TDateTime from = std::min(a, b), to = std::max(a, b);
  int y1, m1, d1, y2, m2, d2;
  DecodeDate(from, y1, m1, d1);
  DecodeDate(to, y2, m2, d2);
  // A first estimate from year and month alone, which the loops below correct. From 15 January to
  // 14 March it is 2, but two steps reach 15 March, so it drops to 1.
  int k = ((y2 - y1) * 12 + (m2 - m1)) / monthsPerStep;
  TDateTime next = 0;
  while (k > 0 && StepDate(from, k * monthsPerStep, next) && next > to) --k;
  while (StepDate(from, (k + 1) * monthsPerStep, next) && next <= to) ++k;
  return k;
}

}  // namespace detail

int MonthStepsBetween(TDateTime a, TDateTime b) { return detail::StepsBetween(a, b, 1); }
int YearStepsBetween(TDateTime a, TDateTime b) { return detail::StepsBetween(a, b, 12); }

// Unlike YearStepsBetween it does not swap the dates, so an earlier end gives a negative number.
// It also does not lower the day: from 29 February 2020 to 28 February 2021 counts 0 years here
// and 1 there.
int WholeYearsBetween(TDateTime from, TDateTime to) {
  int y1, m1, d1, y2, m2, d2;
  DecodeDate(from, y1, m1, d1);
  DecodeDate(to, y2, m2, d2);
  int years = y2 - y1;
  if (m2 < m1 || (m2 == m1 && d2 < d1)) --years;
  return years;
}

int DayOfYear366(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  int day = static_cast<int>(DateOf(date) - EncodeDate(y, 1, 1)) + 1;
  // Skips number 60 in ordinary years, so a calendar day has the same number every year: 1 March
  // is 61 and 31 December is 366.
  if (!IsLeapYear(y) && m >= 3) ++day;
  return day;
}

}  // namespace kv
