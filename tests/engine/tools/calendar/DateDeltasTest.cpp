/*
 * Checks the Dutch texts and the date arithmetic of TDateDeltas against fixed dates. Count and
 * Join build phrases such as "1 maand + 2 dagen", and the lines that Compute returns for the gap
 * between two dates have that same shape. AddOffsets works the other way and moves a date by given
 * steps, while DateLabel describes a single date. The tests share no state.
 */
#include "engine/tools/calendar/KVDateDeltas.h"

#include <gtest/gtest.h>

namespace kv {

TEST(DateDeltas, CountAndJoin) {
  // A zero count gives an empty text, which Join leaves out together with the sign.
  EXPECT_EQ(TDateDeltas::Count(0, "dag", "dagen"), "");
  EXPECT_EQ(TDateDeltas::Count(1, "dag", "dagen"), "1 dag");
  EXPECT_EQ(TDateDeltas::Count(2, "dag", "dagen"), "2 dagen");
  EXPECT_EQ(TDateDeltas::Join("1 maand", "2 dagen", "+"), "1 maand + 2 dagen");
  EXPECT_EQ(TDateDeltas::Join("", "2 dagen", "+"), "2 dagen");
  EXPECT_EQ(TDateDeltas::Join("  ", "2 dagen", "-"), "  2 dagen");  // blanks count as nothing
  EXPECT_EQ(TDateDeltas::Join("1 jaar", "", "-"), "1 jaar");
}

TEST(DateDeltas, ResultLines) {
  struct Case {
    const char* what;
    TDateTime d1, d2;
    const char *dagen, *weken, *maanden, *jaren;
  };
  // The sign follows the direction from d1 to d2 and is repeated before the smaller unit; equal
  // dates leave a bare "+". Months and years can leave different days: from 29 February 2020, 38
  // months reach 29 April 2023, 2 days short, whereas 3 years land on 28 February and 2 more
  // months on 28 April, 3 days short.
  const Case cases[] = {
      {"leap February", EncodeDate(2024, 1, 31), EncodeDate(2024, 3, 1), "+30 dagen", "+4 weken + 2 dagen",
       "+1 maand + 1 dag", "+1 maand + 1 dag"},
      {"reverse direction", EncodeDate(2024, 3, 1), EncodeDate(2024, 1, 31), "-30 dagen", "-4 weken - 2 dagen",
       "-1 maand - 1 dag", "-1 maand - 1 dag"},
      {"equal dates", EncodeDate(2024, 5, 5), EncodeDate(2024, 5, 5), "+", "+", "+", "+"},
      {"exactly one year", EncodeDate(2023, 6, 15), EncodeDate(2024, 6, 15), "+366 dagen", "+52 weken + 2 dagen",
       "+12 maanden", "+1 jaar"},
      {"each step from the first date's own day", EncodeDate(2023, 1, 31), EncodeDate(2023, 4, 30), "+89 dagen",
       "+12 weken + 5 dagen", "+3 maanden", "+3 maanden"},
      {"one day short of the third step", EncodeDate(2023, 1, 31), EncodeDate(2023, 4, 29), "+88 dagen",
       "+12 weken + 4 dagen", "+2 maanden + 29 dagen", "+2 maanden + 29 dagen"},
      {"years, months and days", EncodeDate(2020, 2, 29), EncodeDate(2023, 5, 1), "+1157 dagen",
       "+165 weken + 2 dagen", "+38 maanden + 2 dagen", "+3 jaren + 2 maanden + 3 dagen"},
      {"one week", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 8), "+7 dagen", "+1 week", "+7 dagen", "+7 dagen"},
  };
  for (const Case& c : cases) {
    const TDateDeltas::TResult r = TDateDeltas::Compute(c.d1, c.d2);
    EXPECT_EQ(r.Dagen, c.dagen) << c.what;
    EXPECT_EQ(r.Weken, c.weken) << c.what;
    EXPECT_EQ(r.Maanden, c.maanden) << c.what;
    EXPECT_EQ(r.Jaren, c.jaren) << c.what;
  }
}

TEST(DateDeltas, DateLabels) {
  // This day lies in ISO week 53 of 2020, but the total after the slash is that of 2021, hence
  // 53/52.
  EXPECT_EQ(TDateDeltas::DateLabel(EncodeDate(2021, 1, 1), false), "Vrijdag, Week Nr: 53/52, Dag Nr: 1/365");
  EXPECT_EQ(TDateDeltas::DateLabel(EncodeDate(2020, 12, 31), false), "Donderdag, Week Nr: 53/53, Dag Nr: 366/366");
  // The opposite edge: already week 1 of 2025, set against the 52 weeks of 2024.
  EXPECT_EQ(TDateDeltas::DateLabel(EncodeDate(2024, 12, 30), false), "Maandag, Week Nr: 1/52, Dag Nr: 365/366");
  // A leap year starting on a Wednesday has 53 ISO weeks.
  EXPECT_EQ(TDateDeltas::DateLabel(EncodeDate(2020, 6, 1), false), "Maandag, Week Nr: 23/53, Dag Nr: 153/366");
  EXPECT_EQ(TDateDeltas::DateLabel(EncodeDate(2032, 1, 1), false), "Donderdag, Week Nr: 1/53, Dag Nr: 1/366");
  EXPECT_EQ(TDateDeltas::DateLabel(EncodeDate(1980, 1, 1), true), "Serieel datumnummer: 29221");
}

TEST(DateDeltas, OffsetsMoveYearsAndMonthsFirstAndStayInRange) {
  const TDateTime lo = EncodeDate(1980, 1, 1), hi = EncodeDate(2050, 1, 1);
  const TDateTime d1 = EncodeDate(2024, 1, 31);
  EXPECT_EQ(TDateDeltas::AddOffsets(d1, 0, 0, 0, 0, lo, hi), d1);
  EXPECT_EQ(TDateDeltas::AddOffsets(d1, 0, 1, 0, 0, lo, hi), EncodeDate(2024, 2, 29));
  EXPECT_EQ(TDateDeltas::AddOffsets(d1, 1, 1, 0, 0, lo, hi), EncodeDate(2025, 2, 28));
  EXPECT_EQ(TDateDeltas::AddOffsets(d1, 0, 1, 1, 1, lo, hi), EncodeDate(2024, 3, 8));
  // One month back gives 31 December 2023; then 14 days back and 3 forward give the 20th.
  EXPECT_EQ(TDateDeltas::AddOffsets(d1, 0, -1, -2, 3, lo, hi), EncodeDate(2023, 12, 20));
  // A result beyond either bound becomes that bound: 30 years and 60 months would reach 2059.
  EXPECT_EQ(TDateDeltas::AddOffsets(d1, 30, 60, 0, 0, lo, hi), hi);
  EXPECT_EQ(TDateDeltas::AddOffsets(EncodeDate(1985, 3, 1), -30, -60, 0, 0, lo, hi), lo);
}

}  // namespace kv
