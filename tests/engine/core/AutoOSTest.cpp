// The schedule of recurring transactions: the next occurrence after the bookings made so far,
// in months (days cut to the month) and ISO weeks, across the year end, in repetition mode 2,
// and the future transaction made for an occurrence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZAutoOS.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

// The date the fixed clock gives. FindFirstAOSInYear answers it for a record without an interval,
// so the tests compare with it to tell that fallback from a real occurrence.
const TDateTime kAutoOSToday = EncodeDate(2025, 6, 15);

// Year, month and day are kept apart because the damaged records need impossible values such as
// month 13 or day 0. Date() is for real dates only.
struct TDag {
  int y, m, d;
  TDateTime Date() const { return EncodeDate(y, m, d); }
};

// A booking the recurring transaction made: its occurrence, the occurrence's year and date.
struct TBoeking {
  // The month or ISO week number with its year. It is stored apart from the date and need not
  // agree with it: 1 January 2021 lies in ISO week 53 of 2020 but is booked as week 1 of 2021.
  int period, year;
  TDag date;
};

// One recurring record, the bookings it has already made and the answer expected from
// FindNextAutoOs. Record() reads the fields from jaar to mode; the rest drives the checks.
struct TScheduleCase {
  const char* name;
  // The book year the record belongs to. An occurrence outside it does not count: every three
  // months from November 2023 the next one is February 2024, which book year 2023 does not give.
  int jaar;
  TDag start, end;
  int interval;
  bool monthly;
  // With 2 every book year starts again at the start month, with 1 the steps run on over the year
  // end. After August 2024 a monthly record from 10 March 2024 gives March 2025 in mode 2 and
  // January 2025 in mode 1.
  int mode;
  std::vector<TBoeking> bookings;  // in the order they are booked
  bool expected;
  // Also checked when no occurrence is expected. They then hold the last booking (November 2023
  // when the next step leaves the year) or the occurrence that was turned down (15 May with an end
  // date of 14 May).
  int period, periodYear;
  TDag date;
};

class AutoOS : public ::testing::Test {
protected:
  AutoOS() : clock(kAutoOSToday), session(clock), build(book, 2020, 2025) {
    bank = build.Bron("Betaalrekening", 1);
    huur = build.Bron("Huur", 4);
  }

  // Turns a case into the stored record without checking it. The casts narrow to the field types;
  // 13 and 0 fit in a byte, so the damaged values arrive unchanged.
  AutoOverschrijvingen Record(const TScheduleCase& c) const {
    AutoOverschrijvingen r;
    r.Jaar = static_cast<uint16_t>(c.jaar);
    r.VanBron = static_cast<uint16_t>(bank);
    r.NaarBron = static_cast<uint16_t>(huur);
    r.Omschrijving = "Huur woning";
    r.StartJaar = static_cast<uint16_t>(c.start.y);
    r.StartMaand = static_cast<uint8_t>(c.start.m);
    r.StartDag = static_cast<uint8_t>(c.start.d);
    r.EindJaar = static_cast<uint16_t>(c.end.y);
    r.EindMaand = static_cast<uint8_t>(c.end.m);
    r.EindDag = static_cast<uint8_t>(c.end.d);
    r.PerX = static_cast<uint8_t>(c.interval);
    r.PerMaand = c.monthly ? 1 : 0;
    r.HerhalingModus = static_cast<uint8_t>(c.mode);
    r.Bedrag = 800;
    return r;
  }

  // The default description differs from the record's name in case and has a word after it, so a
  // booking is recognised only if the name is searched for within the description, ignoring case.
  // A failed ASSERT_TRUE here leaves Boek, not the test that called it.
  void Boek(const TBoeking& b, const std::string& omschrijving = "HUUR WONING juni") {
    Overschrijvingen w = BookBuilder::Tx(bank, huur, b.date.Date(), 800, omschrijving);
    w.AOSCode = static_cast<uint8_t>(b.period);
    w.AOSJaar = b.year;
    ASSERT_TRUE(InsertWOS(book, session, w));
  }

  // Members are constructed in this order: session takes the clock and build takes the book, so
  // both must stay below what they use.
  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, huur = 0;
};

// The parameter is added in a derived class, so that the TEST_F tests can use AutoOS without one.
class AutoOSSchedule : public AutoOS, public ::testing::WithParamInterface<TScheduleCase> {};

TEST_P(AutoOSSchedule, NextOccurrence) {
  const TScheduleCase& c = GetParam();
  for (const TBoeking& b : c.bookings) Boek(b);
  // Start values that no case expects, so an output left unset fails the checks.
  int period = -1, periodYear = -1;
  TDateTime date = -1;
  EXPECT_EQ(FindNextAutoOs(book, session, Record(c), period, periodYear, date), c.expected);
  EXPECT_EQ(period, c.period);
  EXPECT_EQ(periodYear, c.periodYear);
  // A case may leave its date at zeros; then only the period and its year are compared.
  if (c.date.y != 0) {
    EXPECT_EQ(date, c.date.Date());
  }
  // Having no next occurrence is a normal answer and must not bring up a message.
  EXPECT_EQ(host.Count(), 0u);
}

// clang-format off
const TScheduleCase kCases[] = {
  {"NothingBookedGivesTheStart", 2024, {2024, 1, 31}, {2024, 12, 31}, 1, true, 1, {},
   true, 1, 2024, {2024, 1, 31}},
  {"MonthlyFrom31JanuaryGives29FebruaryInALeapYear", 2024, {2024, 1, 31}, {2024, 12, 31}, 1, true, 1,
   {{1, 2024, {2024, 1, 31}}},
   true, 2, 2024, {2024, 2, 29}},
  {"IntervalThreeFromNovemberGivesFebruaryOfTheNextYear", 2024, {2023, 11, 15}, {2025, 12, 31}, 3, true, 1, {},
   true, 2, 2024, {2024, 2, 15}},
  {"IntervalThreePastDecemberLeavesTheBookYear", 2023, {2023, 11, 15}, {2025, 12, 31}, 3, true, 1,
   {{11, 2023, {2023, 11, 15}}},
   false, 11, 2023, {2023, 11, 15}},
  {"HighestOccurrenceOfTheLastDateCounts", 2024, {2024, 1, 15}, {2024, 12, 31}, 1, true, 1,
   {{3, 2024, {2024, 3, 15}}, {4, 2024, {2024, 3, 15}}},
   true, 5, 2024, {2024, 5, 15}},
  {"EndMonthReachedGivesNoMore", 2024, {2024, 1, 15}, {2024, 5, 20}, 1, true, 1,
   {{5, 2024, {2024, 5, 15}}},
   false, 5, 2024, {2024, 5, 15}},
  {"ModeTwoStartsTheBookYearAnew", 2025, {2024, 3, 10}, {2025, 12, 31}, 1, true, 2,
   {{8, 2024, {2024, 8, 10}}},
   true, 3, 2025, {2025, 3, 10}},
  {"OtherModesContinueTheSteps", 2025, {2024, 3, 10}, {2025, 12, 31}, 1, true, 1,
   {{8, 2024, {2024, 8, 10}}},
   true, 1, 2025, {2025, 1, 10}},
  {"BookedBeyondItsBookYear", 2023, {2023, 1, 10}, {2025, 12, 31}, 1, true, 1,
   {{1, 2024, {2024, 1, 10}}},
   false, 1, 2024, {2024, 1, 10}},
  {"WeeklyStartInWeek53OfTheYearBeforeCountsAsWeek1", 2021, {2021, 1, 1}, {2021, 12, 31}, 1, false, 1, {},
   true, 1, 2021, {2021, 1, 1}},
  // That week 1 lies before the year's first ISO week: the series steps on from week 0, a
  // whole interval of weeks after the start.
  {"WeeklyStepFromThatWeek1", 2021, {2021, 1, 1}, {2021, 12, 31}, 2, false, 1,
   {{1, 2021, {2021, 1, 1}}},
   true, 2, 2021, {2021, 1, 15}},
  {"WeeklyEveryWeekFromThatWeek1GivesTheNextFriday", 2021, {2021, 1, 1}, {2021, 12, 31}, 1, false, 1,
   {{1, 2021, {2021, 1, 1}}},
   true, 1, 2021, {2021, 1, 8}},
  {"WeeklyTheTrueWeek1IsNotTakenForTheStart", 2021, {2021, 1, 1}, {2021, 12, 31}, 1, false, 1,
   {{1, 2021, {2021, 1, 1}}, {1, 2021, {2021, 1, 8}}},
   true, 2, 2021, {2021, 1, 15}},
  {"WeeklyStartOnAMondayOfWeek1StepsAsBefore", 2024, {2024, 1, 1}, {2024, 12, 31}, 2, false, 1,
   {{1, 2024, {2024, 1, 1}}},
   true, 3, 2024, {2024, 1, 15}},
  {"WeeklyFirstOccurrenceOfALaterYear", 2022, {2021, 1, 1}, {2022, 12, 31}, 1, false, 1, {},
   true, 1, 2022, {2022, 1, 7}},
  {"WeeklyEveryOtherWeekIntoALaterYear", 2022, {2021, 1, 1}, {2022, 12, 31}, 2, false, 1, {},
   true, 2, 2022, {2022, 1, 14}},
  // The end date itself counts, in months as in weeks, as the balance forecast counts it.
  {"MonthlyOccurrenceOnTheEndDateCounts", 2024, {2024, 1, 15}, {2024, 5, 15}, 1, true, 1,
   {{4, 2024, {2024, 4, 15}}},
   true, 5, 2024, {2024, 5, 15}},
  {"MonthlyOccurrenceADayAfterTheEndDateDoesNot", 2024, {2024, 1, 15}, {2024, 5, 14}, 1, true, 1,
   {{4, 2024, {2024, 4, 15}}},
   false, 5, 2024, {2024, 5, 15}},
  {"MonthlyLastDayOfTheMonthOnTheEndDateCounts", 2024, {2024, 1, 31}, {2024, 2, 29}, 1, true, 1,
   {{1, 2024, {2024, 1, 31}}},
   true, 2, 2024, {2024, 2, 29}},
  {"WeeklyOccurrenceOnTheEndDateCounts", 2025, {2025, 1, 6}, {2025, 3, 24}, 1, false, 1,
   {{12, 2025, {2025, 3, 17}}},
   true, 13, 2025, {2025, 3, 24}},
  {"WeeklyAfterTheEndDateIsNoOccurrence", 2025, {2025, 1, 6}, {2025, 3, 20}, 1, false, 1,
   {{12, 2025, {2025, 3, 17}}},
   false, 13, 2025, {2025, 3, 24}},
  // A record is made for every book year, also for those after its end date: with nothing booked
  // its first occurrence of that year lies after the end and is none.
  {"MonthlyNothingBookedInAYearAfterTheEnd", 2025, {2023, 1, 15}, {2024, 12, 15}, 1, true, 1, {},
   false, 1, 2025, {2025, 1, 15}},
  {"WeeklyNothingBookedInAYearAfterTheEnd", 2025, {2024, 1, 1}, {2024, 12, 23}, 1, false, 1, {},
   false, 1, 2025, {2024, 12, 30}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, AutoOSSchedule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each booking to be ignored is dated later than the February one, so counting it would move the
// answer: occurrence 9 of 1 May would lead to October, 10 of 2 May to November.
TEST_F(AutoOS, BookingsWithoutOccurrenceOrOfAnotherRecordAreIgnored) {
  const TScheduleCase c = {"", 2024, {2024, 1, 15}, {2024, 12, 31}, 1, true, 1, {}, true, 0, 0, {0, 0, 0}};
  Boek({2, 2024, {2024, 2, 15}});
  Boek({0, 0, {2024, 4, 15}});                        // entered by hand: no occurrence
  Boek({9, 2024, {2024, 5, 1}}, "Huur garage");        // another name
  // The description does contain the record's name, so only the swapped sources set this booking
  // apart.
  Overschrijvingen w = BookBuilder::Tx(huur, bank, EncodeDate(2024, 5, 2), 800, "Huur woning terug");
  w.AOSCode = 10;
  w.AOSJaar = 2024;
  ASSERT_TRUE(InsertWOS(book, session, w));  // other direction
  int period = 0, periodYear = 0;
  TDateTime date = 0;
  EXPECT_TRUE(FindNextAutoOs(book, session, Record(c), period, periodYear, date));
  EXPECT_EQ(period, 3);
  EXPECT_EQ(date, EncodeDate(2024, 3, 15));
}

TEST_F(AutoOS, ARecordWithoutIntervalIsReportedNotLoopedOn) {
  // The start lies two years before the book year. Steps of zero months would stay at January 2023
  // and never reach 2025.
  const TScheduleCase c = {"", 2025, {2023, 1, 15}, {2025, 12, 31}, 0, true, 1, {}, true, 0, 0, {0, 0, 0}};
  int month = 0, year = 0;
  EXPECT_EQ(FindFirstAOSInYear(session, Record(c), 2025, month, year), kAutoOSToday);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("Functie: KZAlgFunkties - FindFirstAOSInYear"), std::string::npos);
}

// A record the schedule cannot walk is reported once and then has no occurrence at all, not
// one dated today.
TEST_F(AutoOS, ADamagedRecordIsReportedAndHasNoOccurrence) {
  // The expected values inside c are not read here; the loop states what holds for every damaged
  // record.
  struct Damage {
    const char* name;
    TScheduleCase c;
  };
  // clang-format off
  const Damage cases[] = {
    {"no interval", {"", 2025, {2023, 1, 15}, {2025, 12, 31}, 0, true, 1, {}, false, 0, 0, {}}},
    {"start month 13", {"", 2024, {2024, 13, 15}, {2025, 12, 31}, 1, true, 1, {}, false, 0, 0, {}}},
    {"start day 0 later year", {"", 2025, {2024, 3, 0}, {2025, 12, 31}, 1, true, 1, {}, false, 0, 0, {}}},
    {"weekly start month 13", {"", 2024, {2024, 13, 15}, {2025, 12, 31}, 1, false, 1, {}, false, 0, 0, {}}},
    {"weekly no interval", {"", 2025, {2023, 1, 15}, {2025, 12, 31}, 0, false, 1, {}, false, 0, 0, {}}},
  };
  // clang-format on
  for (const Damage& d : cases) {
    // Each record must bring up exactly one message, so those of the record before are dropped
    // first.
    host.Clear();
    int period = -1, periodYear = -1;
    TDateTime date = -1;
    EXPECT_FALSE(FindNextAutoOs(book, session, Record(d.c), period, periodYear, date)) << d.name;
    EXPECT_NE(date, kAutoOSToday) << d.name;
    ASSERT_EQ(host.Count(), 1u) << d.name;
    // The message names the function that was called. FindFirstAOSInYear, which reports under its
    // own name when called directly, must not add a second one.
    EXPECT_NE(host.LastBox().message.find("FindNextAutoOs"), std::string::npos) << d.name;
  }
}

TEST_F(AutoOS, FutureTransactionOfAnOccurrence) {
  const TScheduleCase c = {"", 2025, {2025, 1, 1}, {2025, 12, 31}, 1, true, 1, {}, true, 0, 0, {0, 0, 0}};
  const AutoOverschrijvingen r = Record(c);
  // Adds a future transaction and returns its number. All are dated 1 August 2025, whatever their
  // period, so a match has to come from the stored occurrence and not from the date.
  const auto future = [&](int period, int year, const std::string& omschrijving, int van) {
    Overschrijvingen w = BookBuilder::Tx(van, van == bank ? huur : bank, EncodeDate(2025, 8, 1), 800, omschrijving);
    w.AOSCode = static_cast<uint8_t>(period);
    w.AOSJaar = year;
    return AddToekWOS(book, w);
  };
  // This one and the next both match August 2025; the number of the one added last is expected.
  future(8, 2025, "huur WONING augustus", bank);
  const int last = future(8, 2025, "Huur woning", bank);
  future(8, 2024, "Huur woning", bank);   // another year
  future(8, 2025, "Huur woning", huur);   // other direction
  future(9, 2025, "Huur woning", bank);
  EXPECT_EQ(CheckToekAutoOs(book, r, 8, 2025), last);
  EXPECT_EQ(CheckToekAutoOs(book, r, 10, 2025), 0);

  // All other fields still match the transactions above, so the 0 can come only from the empty
  // name.
  AutoOverschrijvingen naamloos = r;
  naamloos.Omschrijving = "";
  EXPECT_EQ(CheckToekAutoOs(book, naamloos, 8, 2025), 0);  // an empty name is in no description
}

}  // namespace
}  // namespace kv
