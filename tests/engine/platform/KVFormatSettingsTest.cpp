#include "engine/platform/KVFormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kv {

TEST(FormatFloat, Pictures) {
  const TFormatSettings fs = DutchFormatSettings();
  struct Case { const char* format; double value; const char* expected; };
  const Case cases[] = {
      {"#,##0.00", 1234.5, "1.234,50"},
      {"#,##0.00", -1234567.891, "-1.234.567,89"},
      {"0.00", 0.125, "0,13"},  // halves go away from zero
      {"0.00", 1.005, "1,01"},  // on the 15-digit form of the value
      {"0.00", -0.001, "0,00"},
      {"0.##", 2.5, "2,5"},
      {"0", 2.5, "3"},
      {"#", 0, ""},
      {"00", 7, "07"},
      {"0.00;(0.00);nul", -3, "(3,00)"},
      {"0.00;(0.00);nul", 0, "nul"},
      {"\"EUR \"0.00", 5, "EUR 5,00"},
      {"0.0 %", 12.34, "12,3 %"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value, fs), c.expected) << c.format << " " << c.value;
}

TEST(FormatDateTime, Masks) {
  const TFormatSettings fs = DutchFormatSettings();
  const TDateTime dt = EncodeDate(2021, 3, 7) + EncodeTime(9, 5, 3);
  EXPECT_EQ(FormatDateTime("dd-mm-yyyy", dt, fs), "07-03-2021");
  EXPECT_EQ(FormatDateTime("d/m/yy", dt, fs), "7-3-21");
  EXPECT_EQ(FormatDateTime("dddd d mmmm yyyy", dt, fs), "zondag 7 maart 2021");
  EXPECT_EQ(FormatDateTime("ddd dd-mmm", dt, fs), "zo 07-mrt");
  EXPECT_EQ(FormatDateTime("hh:nn:ss", dt, fs), "09:05:03");
  EXPECT_EQ(FormatDateTime("hh:mm", dt, fs), "09:05");  // minutes after hours
  EXPECT_EQ(FormatDateTime("ddddd", dt, fs), "07-03-2021");
}

// A value that is no date of the years 1..9999 (a damaged record, a failed sum) has no month or
// weekday to name: every mask shows nothing instead of reading outside the name tables.
TEST(FormatDateTime, ValuesOutsideTheYearsShowNothing) {
  const TFormatSettings fs = DutchFormatSettings();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const TDateTime first = EncodeDate(1, 1, 1), last = EncodeDate(9999, 12, 31);
  EXPECT_EQ(FormatDateTime("dddd d mmmm yyyy", first, fs), "maandag 1 januari 1");
  EXPECT_EQ(FormatDateTime("ddd dd-mmm-yyyy hh:nn", last + 0.75, fs), "vr 31-dec-9999 18:00");
  const TDateTime bad[] = {first - 1, first - 0.5, -1e9, last + 1, 1e300, -1e300, nan, inf, -inf};
  const char* masks[] = {"dddd d mmmm yyyy", "ddd dd-mmm", "dd-mm-yyyy", "ddddd", "hh:nn:ss.zzz", ""};
  for (TDateTime v : bad) {
    EXPECT_FALSE(IsValidDateTime(v)) << v;
    for (const char* mask : masks) EXPECT_EQ(FormatDateTime(mask, v, fs), "") << mask << " " << v;
    int y = -1, m = -1, d = -1;
    DecodeDate(v, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 0) << v;
  }
}

}  // namespace kv
