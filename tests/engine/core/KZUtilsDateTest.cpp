/*
 * Checks the date helpers: reading typed or masked text, writing dates and time spans, and
 * stepping through weeks, months and years. Most tests run a table of cases through one function
 * and add the input to the failure text. The format settings are passed in, and so is today's date
 * where a function needs it, which keeps the results independent of the machine and the clock. A
 * date of 0 stands for "no date", and functions that return text give an empty string instead.
 * Where message boxes are expected, a ScriptedDialogHost in the test collects them and their
 * number is checked too.
 */
#include "engine/core/KZUtilsDate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ScriptedDialogHost.h"

namespace kv {
namespace {

// A fixed day in 2024 decides which year is filled in when the text has none, and where two-digit
// years fall. Changing it changes expected results below.
const TDateTime kUtilsDateToday = EncodeDate(2024, 6, 15);

// Returns "0" for the value 0, so that a table can expect a refusal in the same text column as a
// real date.
std::string Show(TDateTime d) { return d == 0 ? "0" : FormatDateTime("dd-mm-yyyy", d, DutchFormatSettings()); }

}  // namespace

TEST(IsoWeeks, WeeksOfDatesAndYears) {
  struct Case { int y, m, d, week, isoYear; };
  const Case cases[] = {
      {2021, 1, 1, 53, 2020}, {2021, 1, 4, 1, 2021},   {2024, 12, 31, 1, 2025},
      {2020, 12, 31, 53, 2020}, {2024, 3, 6, 10, 2024}, {2022, 1, 2, 52, 2021},
  };
  // The added 0.75 is a time of 18:00, which must not influence the week. A week belongs to the
  // year that holds its Thursday: 1 January 2021 is a Friday and so falls in week 53 of 2020,
  // while 31 December 2024 is a Tuesday in week 1 of 2025.
  for (const Case& c : cases) {
    int isoYear = 0;
    EXPECT_EQ(WeekOfTheYear(EncodeDate(c.y, c.m, c.d) + 0.75, isoYear), c.week) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(isoYear, c.isoYear) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_EQ(WeeksInYear(2020), 53);  // leap year starting on a Wednesday
  EXPECT_EQ(WeeksInYear(2015), 53);  // starts on a Thursday
  // A year has 53 weeks if it starts on a Thursday, or on a Wednesday in a leap year. 2021 starts
  // on a Friday and 2024 on a Monday, so both have 52.
  EXPECT_EQ(WeeksInYear(2021), 52);
  EXPECT_EQ(WeeksInYear(2024), 52);
}

TEST(TextToDate, UserTypedDates) {
  const TFormatSettings fs = DutchFormatSettings();
  struct Case { const char* text; const char* date; };
  // With today in 2024, "80" lies more than 50 years ahead as 2080 and becomes 1980. "73" first
  // becomes 2073, and the limit of 2070 then brings it to 1973. That limit also applies to years
  // typed in full: 2085 becomes 1985, but 2070 stays.
  const Case cases[] = {
      {"7-3-2021", "07-03-2021"},
      {"7.3.2021", "07-03-2021"},
      {"7/3/2021", "07-03-2021"},
      {"7 3 2021", "07-03-2021"},
      {"7 maart 2021", "07-03-2021"},
      {"7-mrt-2021", "07-03-2021"},
      {"zondag 7 maart 2021", "07-03-2021"},
      {"Zo 7 MRT 2021", "07-03-2021"},
      {"1 juli 2021", "01-07-2021"},
      {"7-3", "07-03-2024"},       // no year: this year
      {"7-3-21", "07-03-2021"},    // two digits: within 50 years around this year
      {"7-3-80", "07-03-1980"},
      {"7-3-73", "07-03-1973"},    // read as 2073, then moved back a century
      {"1-1-2085", "01-01-1985"},  // years after 2070 move back 100 years
      {"29-2-2096", "29-02-1996"},
      {"31-12-2070", "31-12-2070"},
      {"12345-3-2021", "0"},       // more than four digits
      {"31-2-2021", "0"},
      {"", "0"},
      {"abc", "0"},
      {"7--3", "0"},
      {"7-3-2021-1", "0"},
      {" 7-3-2021", "0"},          // the blank becomes a separator
  };
  for (const Case& c : cases) EXPECT_EQ(Show(TextToDate(c.text, fs, kUtilsDateToday)), c.date) << c.text;
}

TEST(TextToDate, OrderComesFromTheShortDateFormat) {
  TFormatSettings fs = DutchFormatSettings();
  fs.ShortDateFormat = "yyyy/mm/dd";
  fs.DateSeparator = '/';
  EXPECT_EQ(Show(TextToDate("2021-3-7", fs, kUtilsDateToday)), "07-03-2021");
  // Without a year the two numbers follow the order of the remaining parts, here month and then
  // day, so 3-7 is 7 March.
  EXPECT_EQ(Show(TextToDate("3-7", fs, kUtilsDateToday)), "07-03-2024");
  // The separator is still '/', yet the text uses dots; only the order of the parts comes from the
  // format.
  fs.ShortDateFormat = "m/d/yyyy";
  EXPECT_EQ(Show(TextToDate("3.7.2021", fs, kUtilsDateToday)), "07-03-2021");
}

TEST(TextToDate, BlankSeparatedDatesAndUnreadableText) {
  TFormatSettings fs = DutchFormatSettings();
  // With a blank as the date separator other rules hold: "7 3" without a year is refused here,
  // while "7-3" in the test above is given this year.
  fs.DateSeparator = ' ';
  fs.ShortDateFormat = "dd/mm/yyyy";
  struct Case { const char* format; const char* text; const char* date; };
  // Each part of the text is matched to the format part at the same place, so "3 2021 7" needs
  // mm/yyyy/dd and a weekday name needs a dddd part. Two blanks in a row count as an empty part
  // and give no date.
  const Case cases[] = {
      {"dd/mm/yyyy", "7 3 2021", "07-03-2021"},
      {"dd/mm/yyyy", "7-maart-21", "07-03-2021"},  // two-digit years: 80 or less is 20xx
      {"dd/mm/yyyy", "7.3.81", "07-03-1981"},
      {"dddd/dd/mm/yyyy", "zondag 7 3 2021", "07-03-2021"},
      {"mm/dd/yyyy", "3 7 2021", "07-03-2021"},
      {"yyyy/mm/dd", "2021 3 7", "07-03-2021"},
      {"mm/yyyy/dd", "3 2021 7", "07-03-2021"},
      // Unreadable texts give no date, never today's date.
      {"dd/mm/yyyy", "abc", "0"},
      {"dd/mm/yyyy", "7 3", "0"},
      {"dd/mm/yyyy", "7  3 2021", "0"},
      {"dd/mm/yyyy", "31 2 2021", "0"},
      {"dd/mm/yyyy", "0 3 2021", "0"},
      {"dd/mm", "7 3 2021", "0"},  // the format holds no year
  };
  for (const Case& c : cases) {
    fs.ShortDateFormat = c.format;
    EXPECT_EQ(Show(TextToDate(c.text, fs, kUtilsDateToday)), c.date) << c.format << " " << c.text;
  }
}

TEST(TextToDateTime, DatesAndTimes) {
  ScriptedDialogHost host;
  const TFormatSettings fs = DutchFormatSettings();
  double v = -1;
  EXPECT_TRUE(TextToDateTime("7-3-2021", v, true, fs, kUtilsDateToday));
  EXPECT_EQ(v, EncodeDate(2021, 3, 7));
  // An unreadable date still returns true and sets the value to 0, without a message. Callers must
  // look for 0, as the result doesn't tell them.
  EXPECT_TRUE(TextToDateTime("geen datum", v, true, fs, kUtilsDateToday));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(TextToDateTime("9:05", v, false, fs, kUtilsDateToday));
  EXPECT_DOUBLE_EQ(v, EncodeTime(9, 5, 0));
  EXPECT_TRUE(TextToDateTime("23:59:30", v, false, fs, kUtilsDateToday));
  EXPECT_DOUBLE_EQ(v, EncodeTime(23, 59, 30));
  EXPECT_EQ(host.Count(), 0u);

  for (const char* bad : {"25:00", "9:", "9:05x", "", "negen"}) {
    // The value is set again for each text so that the check below proves this very call left it
    // alone. Unlike an unreadable date, a bad time returns false and shows a message.
    v = 0.5;
    EXPECT_FALSE(TextToDateTime(bad, v, false, fs, kUtilsDateToday)) << bad;
    EXPECT_EQ(v, 0.5) << bad;  // left as it was
  }
  ASSERT_EQ(host.Count(), 5u);
  EXPECT_EQ(host.Messages()[0],
            "Foutief datum/tijd formaat! Datum/Tijd is niet veranderd!\r\rInterne foutmelding: '25:00' is not a valid time");
}

TEST(ConvertDateByOrder, OrdersSeparatorsAndMonthNames) {
  const TFormatSettings fs = DutchFormatSettings();
  struct Case { const char* text; const char* order; const char* result; };
  // Text without separators must be 8 characters long and is cut by position: under YMD, 20201231
  // gives 2020, 12 and 31. With separators the order only says which part is which. Both upper and
  // lower case orders are accepted, with blanks around them.
  const Case cases[] = {
      {"31-12-20", "DMY", "31-12-2020"},
      {"31-12-81", "DMY", "31-12-1981"},
      {"20201231", "YMD", "31-12-2020"},
      {"31122020", "DMY", "31-12-2020"},
      {"12312020", "MDY", "31-12-2020"},
      {"20201231", "YDM", ""},  // not one of the three orders
      {"12/31/2020", "MDY", "31-12-2020"},
      {"2020.12.31", "YMD", "31-12-2020"},
      {"2020\\12\\31", "ymd", "31-12-2020"},
      {"31-dec-2020", " dmy ", "31-12-2020"},
      {"31-MAY-2020", "DMJ", "31-05-2020"},  // English abbreviations, J for Y
      {"1-mrt-2020", "DMY", "01-03-2020"},
      {"31-12-2020", "XYZ", ""},
      {"31-12", "DMY", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertDateByOrder(c.text, c.order, false, fs), c.result) << c.text;
}

TEST(ConvertDateByOrder, Messages) {
  ScriptedDialogHost host;
  const TFormatSettings fs = DutchFormatSettings();
  // The month name becomes 1, but "5 1 21" has no separator and is not 8 characters long.
  EXPECT_EQ(ConvertDateByOrder("5 jan 21", "DMJ", true, fs), "");
  // The message shows the text and the order after conversion: "jan" has become 1, and DMJ is
  // reported as DMY.
  EXPECT_EQ(host.LastBox().message, "5 1 21 is geen geldige datum in het DMY formaat");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");

  EXPECT_EQ(ConvertDateByOrder("20201231", "YDM", true, fs), "");
  EXPECT_EQ(host.LastBox().message, "20201231 is geen geldige datum in het YDM formaat");

  // The month name is converted first, so 31-2-2021 has three valid numbers and is refused only
  // when the date is encoded.
  EXPECT_EQ(ConvertDateByOrder("31-feb-2021", "DMY", true, fs), "");
  EXPECT_EQ(host.LastBox().message,
            "Fout bij het converteren van 31-2-2021 naar een datum in het DMY formaat!\r\r"
            "Interne foutmelding: Invalid argument to date encode");
  // An x is neither a month name nor a number, so this fails earlier, while the parts are being
  // read.
  EXPECT_EQ(ConvertDateByOrder("31-x-2021", "DMY", true, fs), "");
  EXPECT_EQ(host.LastBox().message,
            "Fout bij het converteren van 31-x-2021 naar een datum in het DMY formaat!\r\r"
            "Interne foutmelding: 'x' is not a valid integer value");
  EXPECT_EQ(host.Count(), 4u);

  // The same kinds of faulty text with the flag off must return an empty string in silence;
  // clearing first makes the count start at 0.
  host.Clear();
  EXPECT_EQ(ConvertDateByOrder("31-x-2021", "DMY", false, fs), "");
  EXPECT_EQ(ConvertDateByOrder("5 jan 21", "DMY", false, fs), "");
  EXPECT_EQ(host.Count(), 0u);
}

TEST(MaskedTextToDate, Masks) {
  const TFormatSettings fs = DutchFormatSettings();
  struct Case { const char* text; const char* mask; const char* date; };
  // The mask gives the position of each part, so text beyond the mask is ignored, as with "12:00".
  // Two-digit years split between 80 and 90 in these cases: 010180 is in 2080 and 010190 in 1990.
  const Case cases[] = {
      {"31-MAY-2021", "DD-MMM-YYYY", "31-05-2021"},  // English table
      {"31-mei-2021", "DD-MMM-YYYY", "31-05-2021"},  // the user's own names
      {"20210531", "YYYYMMDD", "31-05-2021"},
      {"310521", "DDMMYY", "31-05-2021"},
      {"010190", "ddmmyy", "01-01-1990"},
      {"010180", "DDMMYY", "01-01-2080"},
      {"05/31/2021 12:00", "MM/DD/YYYY", "31-05-2021"},
      {"12345", "DDMMY", "0"},  // five characters or fewer
      {"31-XYZ-2021", "DD-MMM-YYYY", "0"},
      {"31-05-2021", "DD-MM", "0"},  // no year in the mask
  };
  for (const Case& c : cases) EXPECT_EQ(Show(MaskedTextToDate(c.text, c.mask, false, fs)), c.date) << c.text;
}

TEST(MaskedTextToDate, Messages) {
  ScriptedDialogHost host;
  const TFormatSettings fs = DutchFormatSettings();
  // Four characters are too few for any date, so this gets the general message; the text is not
  // yet taken apart.
  EXPECT_EQ(MaskedTextToDate("2021", "YYYYMMDD", true, fs), 0);
  EXPECT_EQ(host.LastBox().message, "2021 is geen geldige datum in het YYYYMMDD formaat");
  EXPECT_EQ(MaskedTextToDate("3a-05-2021", "DD-MM-YYYY", true, fs), 0);
  EXPECT_EQ(host.LastBox().message,
            "Fout bij het inlezen van 3a-05-2021 in het DD-MM-YYYY formaat!\r\r"
            "Interne foutmelding: '3a' is not a valid integer value");
  // The wording isn't checked for this call and the next one, but the count of 4 below requires
  // one message from each.
  EXPECT_EQ(MaskedTextToDate("31-02-2021", "DD-MM-YYYY", true, fs), 0);
  EXPECT_EQ(MaskedTextToDate("123456", "YYYYMMDDDD", true, fs), 0);  // the mask runs past the text
  EXPECT_EQ(host.Count(), 4u);
}

TEST(MaskedDateToText, ShortDateFormAndMessages) {
  ScriptedDialogHost host;
  const TFormatSettings fs = DutchFormatSettings();
  // The mask describes the input only. The result follows the short date format of the settings.
  EXPECT_EQ(MaskedDateToText("20210531", "YYYYMMDD", true, fs), "31-05-2021");
  // MaskedTextToDate refuses short text because of its length; here "1-2-3" gets further and fails
  // because the single letters in the mask give no parts.
  EXPECT_EQ(MaskedDateToText("1-2-3", "D-M-Y", true, fs), "");  // no minimum length, but no parts
  EXPECT_EQ(host.LastBox().message, "1-2-3 is geen geldige datum in het D-M-Y formaat");
  EXPECT_EQ(MaskedDateToText("31-02-2021", "DD-MM-YYYY", true, fs), "");
  EXPECT_EQ(host.LastBox().message,
            "Fout bij het converteren van 31-02-2021 naar een datum in het DD-MM-YYYY formaat!\r\r"
            "Interne foutmelding: Invalid argument to date encode");
  // Two messages for three calls: the first conversion succeeded silently.
  EXPECT_EQ(host.Count(), 2u);
}

TEST(TextToDateByOrder, Cases) {
  const TFormatSettings fs = DutchFormatSettings();
  struct Case { const char* text; const char* order; const char* date; };
  const Case cases[] = {
      {"1.2.69", "DMY", "01-02-2069"},
      {"1.2.70", "DMY", "01-02-1970"},
      {"1.2.", "DMY", "01-02-2000"},  // the missing year counts as 0, widened to 2000
      {"1.2", "DMY", "0"},
      {"31 december 2020", "DMY", "31-12-2020"},
      {"2020-12-31", "YMD", "31-12-2020"},
      {"12/31/20", "MDY", "31-12-2020"},
      {"1.2.3.4", "DMY", "0"},
      {"30.2.2020", "DMY", "0"},
      {"x.2.2020", "DMY", "0"},
      {"1.2.2020", "DM", "0"},
      {"1.2.2020", "DMYY", "0"},
      {"1.2.2020", "DXY", "0"},  // the month is never read
  };
  for (const Case& c : cases) EXPECT_EQ(Show(TextToDateByOrder(c.text, c.order, fs)), c.date) << c.text << " " << c.order;
}

TEST(DateText, NormalizeAndShow) {
  ScriptedDialogHost host;
  TFormatSettings fs = DutchFormatSettings();
  // The blank, dot and slash all become the date separator of the settings, which is '-' here.
  EXPECT_EQ(NormalizeDateSeparators("1 2.3/4-5", fs), "1-2-3-4-5");
  const TDateTime dt = EncodeDate(2021, 3, 7) + EncodeTime(9, 5, 3);
  // The first argument chooses the half to show: true for the date, false for the time.
  EXPECT_EQ(DateTimeToText(true, dt, fs), "07-03-2021");
  EXPECT_EQ(DateTimeToText(false, dt, fs), "09:05:03");
  EXPECT_EQ(host.Count(), 0u);
  // 1e12 days lies far past the year 9999, and NaN is no number at all; each gives an empty text
  // and one message.
  EXPECT_EQ(DateTimeToText(true, 1e12, fs), "");
  EXPECT_EQ(DateTimeToText(true, std::nan(""), fs), "");
  ASSERT_EQ(host.Count(), 2u);
  // Only the first 32 characters, exactly the fixed sentence, are compared.
  EXPECT_EQ(host.Messages()[0].substr(0, 32), "Error converting number to date!");

  EXPECT_EQ(LongDateCaption(dt, fs), "Zondag 7 Maart 2021");
  EXPECT_EQ(ShortDateCaption(dt, fs), "Zo 7 Maart 2021");
  EXPECT_EQ(DateTextWithoutWeekday(dt, fs), "07-03-2021");
  // The weekday is taken out of the format together with the separator after it, whether that is a
  // blank or, as below, a slash. Otherwise the result would start with a stray separator.
  fs.ShortDateFormat = "dddd dd-mm-yyyy";
  EXPECT_EQ(DateTextWithoutWeekday(dt, fs), "07-03-2021");
  // A slash in a format is written as the date separator, hence 7-3-2021 with dashes.
  fs.ShortDateFormat = "ddd/d/m/yyyy";
  EXPECT_EQ(DateTextWithoutWeekday(dt, fs), "7-3-2021");
}

TEST(FormatTimeSpan, Kinds) {
  const TFormatSettings fs = DutchFormatSettings();
  const TDateTime v = EncodeDate(2021, 3, 7) + EncodeTime(9, 5, 3);
  // The index is the kind. Kind 5 shows whole hours, so 9:05 becomes 9h:00m, and kind 6 keeps the
  // minutes. Kinds 8 and 9 give the same text as 3 and 4, and kind 0 gives none.
  const char* expected[] = {"", "2021", "2021", "mrt-2021", "7-mrt", "9h:00m", "9h:05m", "5m:03s", "mrt-2021", "7-mrt"};
  for (uint8_t kind = 0; kind <= 9; ++kind)
    EXPECT_EQ(FormatTimeSpan(kind, false, false, v, "", "", fs), expected[kind]) << int(kind);
  EXPECT_EQ(FormatTimeSpan(6, false, false, EncodeTime(9, 5, 0), "", "", fs), "9h:05m");
  // Either flag replaces the text of the kind by one of the two formats. If both are set the first
  // format wins, so the result is 2021 and not 03.
  EXPECT_EQ(FormatTimeSpan(6, true, true, v, "yyyy", "mm", fs), "2021");
  EXPECT_EQ(FormatTimeSpan(6, false, true, v, "yyyy", "mmmm", fs), "maart");
}

TEST(CalendarArithmetic, SafeEncodeAndMonthSteps) {
  // A day past the end of the month is lowered to its last day, taking leap years into account. A
  // month outside 1 to 12 is not corrected and gives 0.
  EXPECT_EQ(Show(SafeEncodeDate(2021, 2, 31)), "28-02-2021");
  EXPECT_EQ(Show(SafeEncodeDate(2020, 2, 30)), "29-02-2020");
  EXPECT_EQ(Show(SafeEncodeDate(2021, 4, 31)), "30-04-2021");
  EXPECT_EQ(SafeEncodeDate(2021, 13, 1), 0);

  struct Case { int y, m, n, ey, em; };
  const Case cases[] = {
      {2021, 11, 3, 2022, 2}, {2021, 1, -1, 2020, 12}, {2021, 1, -25, 2018, 12},
      {2021, 5, 0, 2021, 5},  {2021, 12, 1, 2022, 1},  {2021, 6, 30, 2023, 12},
  };
  for (const Case& c : cases) {
    // Both functions change year and month in place, so each gets its own copies: 32-bit for
    // AddMonthsYM and 16-bit for StepMonthsYM. Counting months from January 2021, -25 goes back
    // two years to January 2019 and one month more, to December 2018.
    int32_t y = c.y, m = c.m;
    AddMonthsYM(y, m, c.n);
    // Year and month are joined into one number, such as 202202, so a single comparison covers
    // both.
    EXPECT_EQ(y * 100 + m, c.ey * 100 + c.em) << c.y << "-" << c.m << " + " << c.n;
    int16_t sy = static_cast<int16_t>(c.y), sm = static_cast<int16_t>(c.m);
    StepMonthsYM(sy, sm, c.n);
    EXPECT_EQ(sy * 100 + sm, c.ey * 100 + c.em) << c.y << "-" << c.m << " + " << c.n;
  }
}

TEST(CalendarArithmetic, WeekSteps) {
  struct Case { int y, w, n, ey, ew; };
  // The carry depends on the length of each year passed. From week 50 of 2020, 60 steps use 3
  // weeks to reach week 53, then the 52 weeks of 2021, and the last 5 end in week 5 of 2022.
  const Case cases[] = {
      {2020, 52, 1, 2020, 53}, {2020, 53, 1, 2021, 1},  {2021, 52, 1, 2022, 1},
      {2021, 1, -1, 2020, 53}, {2022, 1, -1, 2021, 52}, {2021, 10, -12, 2020, 51},
      {2021, 10, 0, 2021, 10}, {2020, 50, 60, 2022, 5},
  };
  for (const Case& c : cases) {
    int16_t y = static_cast<int16_t>(c.y), w = static_cast<int16_t>(c.w);
    // A negative count goes back over the year's start: 12 weeks before week 10 of 2021 is two
    // before the last week of 2020, so 53 - 2 = 51.
    StepWeeksYW(y, w, c.n);
    EXPECT_EQ(y * 100 + w, c.ey * 100 + c.ew) << c.y << " week " << c.w << " + " << c.n;
  }
}

TEST(CalendarArithmetic, WeekToDate) {
  struct Case { int dow, week, year; const char* date; };
  // Day 1 is Monday and 7 is Sunday. Week 0 is treated as week 1, and a week 53 that the year
  // lacks runs on into the next year. The result can also lie in the year before, as Monday of
  // week 1 of 2025 does.
  const Case cases[] = {
      {1, 53, 2021, "03-01-2022"},  // 2021 has 52 weeks
      {1, 1, 2021, "04-01-2021"},  {7, 53, 2020, "03-01-2021"}, {1, 0, 2021, "04-01-2021"},
      {3, 10, 2024, "06-03-2024"}, {1, 1, 2025, "30-12-2024"},
      // the last year a date can hold, up to its last day, and nothing past it
      {1, 1, 9999, "04-01-9999"},  {5, 52, 9999, "31-12-9999"}, {6, 52, 9999, "0"},
      {1, 53, 9999, "0"},          {1, 1, 10000, "0"},          {7, 1, 1, "07-01-1"},
      {1, 1, 0, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Show(WeekToDate(static_cast<uint8_t>(c.dow), c.week, c.year)), c.date) << c.week << " " << c.year;
}

TEST(CalendarArithmetic, StepsAndYearsBetween) {
  // This copies a function pointer, which compiles only as long as EncodeDate has a single
  // overload.
  const auto D = EncodeDate;
  // A step counts once the same day is reached in the later month, or the last day if that month
  // is shorter. From 31 January, 28 February is thus a full step and 27 February is not.
  EXPECT_EQ(MonthStepsBetween(D(2021, 1, 31), D(2021, 2, 28)), 1);
  EXPECT_EQ(MonthStepsBetween(D(2021, 1, 31), D(2021, 2, 27)), 0);
  EXPECT_EQ(MonthStepsBetween(D(2021, 2, 28), D(2021, 1, 31)), 1);  // either order
  EXPECT_EQ(MonthStepsBetween(D(2021, 1, 31), D(2021, 4, 30)), 3);  // the day stays 31, lowered each month
  EXPECT_EQ(MonthStepsBetween(D(2020, 1, 15), D(2021, 1, 14)), 11);
  EXPECT_EQ(MonthStepsBetween(D(2020, 1, 15), D(2020, 1, 15)), 0);
  // The widest span checks the count itself: 8199 years of 12 months plus 11 gives 98399.
  EXPECT_EQ(MonthStepsBetween(D(1800, 1, 1), D(9999, 12, 31)), 98399);
  EXPECT_EQ(YearStepsBetween(D(2020, 2, 29), D(2021, 2, 28)), 1);
  EXPECT_EQ(YearStepsBetween(D(2020, 2, 29), D(2021, 2, 27)), 0);
  EXPECT_EQ(YearStepsBetween(D(2000, 1, 1), D(2020, 12, 31)), 20);
  // One day short of the anniversary, so 8199 years minus one.
  EXPECT_EQ(YearStepsBetween(D(1800, 6, 1), D(9999, 5, 31)), 8198);

  // Here 29 February is not lowered to the 28th: the year is complete on 1 March. YearStepsBetween
  // above does count 28 February as a full year, so the two functions can't be exchanged.
  EXPECT_EQ(WholeYearsBetween(D(2000, 2, 29), D(2001, 2, 28)), 0);
  EXPECT_EQ(WholeYearsBetween(D(2000, 2, 29), D(2001, 3, 1)), 1);
  EXPECT_EQ(WholeYearsBetween(D(1980, 6, 15), D(2020, 6, 15)), 40);
  EXPECT_EQ(WholeYearsBetween(D(1980, 6, 16), D(2020, 6, 15)), 39);
  EXPECT_EQ(WholeYearsBetween(D(2020, 6, 15), D(2020, 6, 15)), 0);
}

TEST(CalendarArithmetic, DayOfYear366) {
  const auto D = EncodeDate;
  // Numbering is as in a leap year for all years, so a date has the same number each year. 1 March
  // 2021 is really day 60 but gets 61; number 60 is kept for 29 February and skipped in other
  // years.
  EXPECT_EQ(DayOfYear366(D(2021, 3, 1)), 61);
  EXPECT_EQ(DayOfYear366(D(2020, 3, 1)), 61);
  EXPECT_EQ(DayOfYear366(D(2021, 2, 28)), 59);
  EXPECT_EQ(DayOfYear366(D(2020, 2, 29)), 60);
  EXPECT_EQ(DayOfYear366(D(2021, 12, 31)), 366);
  // The time of day must not push the last day of the year past 366.
  EXPECT_EQ(DayOfYear366(D(2020, 12, 31) + 0.9), 366);
  EXPECT_EQ(DayOfYear366(D(2021, 1, 1)), 1);
}

}  // namespace kv
