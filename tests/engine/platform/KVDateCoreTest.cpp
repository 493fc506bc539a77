/*
 * Checks the calendar arithmetic on day numbers, where 0 is 30 December 1899 and the fraction is
 * the time of day.
 */
#include "engine/platform/KVDateCore.h"

#include <gtest/gtest.h>

namespace kv {

TEST(DateCore, SerialNumbersOfKnownDays) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(1980, 1, 1), 29221);
  EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
  EXPECT_EQ(EncodeDate(2023, 2, 29), 0);  // no such day
}

TEST(DateCore, DecodeIsTheInverseOverFourCenturies) {
  for (int n = -693593; n < 2958465; n += 997) {
    int y, m, d;
    // The time of day must not move the date, below zero either: -4.25 belongs to day -5, so the
    // day is rounded down and not towards zero.
    DecodeDate(n + 0.75, y, m, d);
    EXPECT_EQ(EncodeDate(y, m, d), n) << n;
  }
}

TEST(DateCore, WeekdaysAndMonthSteps) {
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 12)), 7);    // a Saturday
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2026, 12, 13)), 7); // Sunday is 7 in ISO counting
  // A day the target month lacks becomes its last day.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 11, 30), 3), EncodeDate(2025, 2, 28));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -1), EncodeDate(2024, 2, 29));
}

TEST(DateCore, TimeOfDay) {
  const TDateTime t = EncodeDate(2021, 5, 31) + EncodeTime(13, 45, 30, 250);
  int h, mi, s, ms;
  DecodeTime(t, h, mi, s, ms);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(mi, 45);
  EXPECT_EQ(s, 30);
  EXPECT_EQ(ms, 250);
  EXPECT_EQ(DateOf(t), EncodeDate(2021, 5, 31));
}

}  // namespace kv
