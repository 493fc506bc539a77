#include "engine/platform/KVFormatSettings.h"

#include <gtest/gtest.h>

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

}  // namespace kv
