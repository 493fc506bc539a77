// The date field's rules: completing typed dates with the fixed year in the user's date order,
// limiting, stepping, leaving the field with a bad or out-of-range date, reporting changes and
// the look of holidays; and the year selector's range.
#include <gtest/gtest.h>

#include <string>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/components/controls/TEnterdateState.h"
#include "engine/components/controls/TYearSelectorState.h"
#include "engine/core/KVFeestdagen.h"

namespace kv {
namespace {

// Whole days without a time part, so comparing with these dates also shows that a result carries
// no time of day.
TDateTime EnterdateStateD(int y, int m, int d) { return EncodeDate(y, m, d); }

// Mask and separator are set independently, so a caller with a slash mask has to pass '/' too;
// otherwise the separator stays '-'. All other settings remain the Dutch ones.
TFormatSettings Format(const std::string& mask, char sep = '-') {
  TFormatSettings fs = DutchFormatSettings();
  fs.ShortDateFormat = mask;
  fs.DateSeparator = sep;
  return fs;
}

// GoogleTest builds a new fixture for every test, so each test has its own host and can expect
// exactly one message box, whatever ran before.
class EnterdateState : public ::testing::Test {
protected:
  ScriptedDialogHost host;
  // The afternoon time is deliberate input for the skHome step, which must give 15-06-2024 without
  // the 14:30.
  TFixedClock clock{EncodeDate(2024, 6, 15) + EncodeTime(14, 30, 0)};
};

TEST_F(EnterdateState, TheOrderComesFromTheShortDateFormat) {
  struct Case {
    const char* mask;
    // Positions count from 1 in the order the parts stand in the mask: "yyyy/mm/dd" has the year
    // at 1, the month at 2 and the day at 3. Neither letter case nor the number of letters
    // matters.
    int day, month, year;
  } cases[] = {{"dd-mm-yyyy", 1, 2, 3}, {"yyyy/mm/dd", 3, 2, 1}, {"M/d/yy", 2, 1, 3}, {"d.MM.yyyy", 1, 2, 3}};
  for (const Case& c : cases) {
    const TDateOrder o = DateOrderOf(c.mask);
    EXPECT_EQ(o.Day, c.day) << c.mask;
    EXPECT_EQ(o.Month, c.month) << c.mask;
    EXPECT_EQ(o.Year, c.year) << c.mask;
  }
  EXPECT_EQ(FourDigitYearFormat("dd-mm-yy"), "dd-mm-yyyy");
  // The two missing letters are added in lower case behind the existing pair, which keeps its own
  // case.
  EXPECT_EQ(FourDigitYearFormat("YY/MM/DD"), "YYyy/MM/DD");
  EXPECT_EQ(FourDigitYearFormat("dd-mm-yyyy"), "dd-mm-yyyy");
}

TEST_F(EnterdateState, ADayAndMonthAreCompletedWithTheFixedYearInTheUsersOrder) {
  struct Case {
    const char* mask;
    char sep;
    const char* typed;
    TDateTime want;
  } cases[] = {
      {"dd-mm-yyyy", '-', "5-3", EnterdateStateD(2024, 3, 5)},
      {"dd-mm-yyyy", '-', "5/3", EnterdateStateD(2024, 3, 5)},   // any separator becomes the user's
      {"dd-mm-yyyy", '-', "5 3", EnterdateStateD(2024, 3, 5)},
      {"yyyy/mm/dd", '/', "3/5", EnterdateStateD(2024, 3, 5)},   // year first: the year goes in front
      {"mm/dd/yyyy", '/', "3/5", EnterdateStateD(2024, 3, 5)},
      {"dd-mm-yy", '-', "5-3-2019", EnterdateStateD(2019, 3, 5)},  // a whole date is read with four digits
  };
  for (const Case& c : cases) {
    TEnterdateState s(Format(c.mask, c.sep), clock);
    // SetUseFixedYear is not called here: the fixed year still completes a date typed without one,
    // while the 2019 of a whole date is kept.
    s.SetFixedYear(2024);
    EXPECT_EQ(s.ParseText(c.typed), c.want) << c.mask << " " << c.typed;
  }
  TEnterdateState ymd(Format("yyyy/mm/dd", '/'), clock);
  ymd.SetFixedYear(2024);
  // Completing only adds the year and a separator; the typed parts get no leading zeros.
  EXPECT_EQ(ymd.CompleteText("3/5"), "2024/3/5");
}

TEST_F(EnterdateState, AFixedYearLimitsTheDateToThatYear) {
  TEnterdateState s(DutchFormatSettings(), clock);
  // Entered before the year is fixed, so there is a date to move: 2023 has no 29 February, and the
  // result is the 28th rather than 1 March.
  s.SetDateEntered(EnterdateStateD(2024, 2, 29));
  s.SetFixedYear(2023);
  s.SetUseFixedYear(true);
  EXPECT_EQ(s.DateEntered(), EnterdateStateD(2023, 2, 28));
  EXPECT_EQ(s.MinDate, EnterdateStateD(2023, 1, 1));
  EXPECT_EQ(s.MaxDate, EnterdateStateD(2023, 12, 31));
  // While editing only day and month show, and a second separator is refused.
  EXPECT_EQ(s.Enter(), "28-02");
  // "28-" already holds the one separator that a day and month need; after "28" the first is still
  // welcome.
  EXPECT_TRUE(s.RefusesSeparator("28-", '-'));
  EXPECT_FALSE(s.RefusesSeparator("28", '-'));
  // Switched off, the field takes any date of 1900 .. 1 January 2200 again.
  s.SetUseFixedYear(false);
  EXPECT_EQ(s.MinDate, EnterdateStateD(1900, 1, 1));
  EXPECT_EQ(s.MaxDate, EnterdateStateD(2200, 1, 1));
  EXPECT_FALSE(s.RefusesSeparator("28-", '-'));
}

TEST_F(EnterdateState, StepKeysMoveFromTheTypedDateAndStayWithinTheBounds) {
  TEnterdateState s(DutchFormatSettings(), clock);
  s.MinDate = EnterdateStateD(2020, 1, 1);
  s.MaxDate = EnterdateStateD(2024, 12, 31);
  struct Case {
    const char* text;
    TEnterdateState::TStepKey key;
    // Turns the step of a page key from one month into one year: PageUp on 15-03-2023 gives
    // 15-03-2024 with it. A month step that lands in a shorter month takes its last day, so
    // 31-01-2023 becomes 28-02-2023.
    bool ctrl;
    // The date after limiting: a year past 15-03-2024 would be 15-03-2025, beyond MaxDate, which
    // leaves 31-12-2024.
    TDateTime want;
  } cases[] = {
      {"31-01-2023", TEnterdateState::skPageUp, false, EnterdateStateD(2023, 2, 28)},
      {"31-01-2024", TEnterdateState::skPageUp, false, EnterdateStateD(2024, 2, 29)},
      {"15-03-2023", TEnterdateState::skPageUp, true, EnterdateStateD(2024, 3, 15)},
      {"15-03-2023", TEnterdateState::skPageDown, false, EnterdateStateD(2023, 2, 15)},
      {"15-03-2024", TEnterdateState::skPageUp, true, EnterdateStateD(2024, 12, 31)},  // limited
      {"01-03-2024", TEnterdateState::skDown, false, EnterdateStateD(2024, 2, 29)},
      {"31-12-2023", TEnterdateState::skUp, false, EnterdateStateD(2024, 1, 1)},
      {"01-01-2020", TEnterdateState::skDown, false, EnterdateStateD(2020, 1, 1)},      // limited
      {"01-01-2021", TEnterdateState::skHome, false, EnterdateStateD(2024, 6, 15)},     // today, no time of day
  };
  // One state serves all cases, so each step must start from the typed text and not from the date
  // the previous case left behind.
  for (const Case& c : cases) {
    // Step also answers true where limiting leaves the date as it was, as with skDown on
    // 01-01-2020.
    ASSERT_TRUE(s.Step(c.text, c.key, c.ctrl)) << c.text;
    EXPECT_EQ(s.DateEntered(), c.want) << c.text;
  }
  const TDateTime before = s.DateEntered();
  // A text that is no date gives nothing to step from: the answer is false and the date stays.
  EXPECT_FALSE(s.Step("gisteren", TEnterdateState::skUp, false));
  EXPECT_EQ(s.DateEntered(), before);
}

TEST_F(EnterdateState, LeavingWithADateOutOfRangeWarnsAndLimits) {
  TEnterdateState s(DutchFormatSettings(), clock);
  s.SetDateEntered(EnterdateStateD(2024, 5, 1));
  // The bounds are set around a date that already fits, so only the text given to Exit can cause
  // the warning.
  s.MinDate = EnterdateStateD(2024, 1, 1);
  s.MaxDate = EnterdateStateD(2024, 5, 31);
  s.Enter();
  const TEnterdateState::TExit exit = s.Exit("12-7-2024");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "De door u ingevoerde datum \"12-07-2024\" valt niet binnen de toegestane termijn van 01-01-2024 t/m "
            "31-05-2024!");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  // Unlike a text that is no date, a date out of range keeps the focus in the field, with the
  // nearest allowed date filled in.
  EXPECT_TRUE(exit.KeepFocus);
  EXPECT_EQ(s.DateEntered(), EnterdateStateD(2024, 5, 31));
  // Entering again shows the limited date.
  EXPECT_EQ(s.Enter(), "31-05-2024");
}

TEST_F(EnterdateState, LeavingWithNoDatePutsTheLastReportedDateBack) {
  TEnterdateState s(DutchFormatSettings(), clock);
  s.SetDateEntered(EnterdateStateD(2024, 5, 1));
  s.Enter();
  bool report = false;
  // During typing an impossible date only turns red; the message and the return to the old date
  // wait for Exit.
  EXPECT_EQ(s.Validate("31-02-2024", true, report), TDateTextColor::Red);
  EXPECT_FALSE(report);
  const TEnterdateState::TExit exit = s.Exit("31-02-2024");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "De door u ingevoerde datum \"31-02-2024\" is niet geldig! Oude datum terug gezet.");
  EXPECT_EQ(exit.Color, TDateTextColor::Gray);
  EXPECT_FALSE(exit.KeepFocus);
  EXPECT_EQ(exit.Text, "01-05-2024");
  EXPECT_EQ(s.DateEntered(), EnterdateStateD(2024, 5, 1));
  EXPECT_FALSE(s.Editing());
}

TEST_F(EnterdateState, ChangesAreReportedOncePerDistinctTypedDate) {
  TEnterdateState s(DutchFormatSettings(), clock);
  // Setting the date from code is never reported.
  s.SetDateEntered(EnterdateStateD(2024, 5, 1));
  s.Enter();
  // Starts as true to prove that Validate writes false itself instead of leaving the variable
  // alone.
  bool report = true;
  s.Validate(s.Text(), true, report);
  EXPECT_FALSE(report);
  // Each distinct date is reported once, however it was typed.
  int reports = 0;
  // "2" and "2-" are no dates yet. "2-5" is the first report, and the next two texts mean the same
  // 02-05-2024. "3-5" is the second report and its repeat adds none, which makes 2.
  for (const char* text : {"2", "2-", "2-5", "02-05", "2-5-2024", "3-5", "3-5"}) {
    // The second argument tells whether there is a listener; report is answered anew on each call,
    // so it can be counted per text.
    s.Validate(text, true, report);
    if (report) ++reports;
  }
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(s.DateEntered(), EnterdateStateD(2024, 5, 3));
  // Without a listener nothing counts as reported.
  s.Validate("4-5-2024", false, report);
  EXPECT_FALSE(report);
  s.Validate("4-5-2024", true, report);
  EXPECT_TRUE(report);
  // A date out of range is red and not reported.
  s.MaxDate = EnterdateStateD(2024, 5, 10);
  // A real date just one day past the bound, so the red can only come from the range.
  EXPECT_EQ(s.Validate("11-5-2024", true, report), TDateTextColor::Red);
  EXPECT_FALSE(report);
}

TEST_F(EnterdateState, HolidaysGetTheColourOfTheirKindAndTheirNameInTheHint) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "Feestdagen.txt",
                 "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n"
                 "Koningsdag\t27-04-2024\t0\t0\t1\t0\t1\r\n"
                 "Dierendag\t04-10-2024\t1\t1\t0\t0\t1\r\n");
  CalendarSettings settings = FeestdagSettingsAtStart();
  // Must be set before the first EnterdateDayLook: that call fills the still empty table from this
  // file, as the check of FeestdagenLoaded shows.
  settings.StandaardFeestdagBestand = (dir / "Feestdagen.txt").string();
  TFeestdagen table;
  const TFormatSettings fs = DutchFormatSettings();

  const TDateLook koningsdag = EnterdateDayLook(EnterdateStateD(2024, 4, 27), table, settings, fs);
  EXPECT_TRUE(table.FeestdagenLoaded);
  // The row has Werkdag 0 and NL 1 and counts as official; Dierendag, with Werkdag 1 and no
  // country, falls under the other kind and is not bold.
  EXPECT_EQ(koningsdag.Background, FeestdagKleur(settings, fdOfficieel));
  EXPECT_EQ(koningsdag.Hint, "Zaterdag 27 April 2024 Wk: 17-Koningsdag");
  EXPECT_TRUE(koningsdag.Bold);

  const TDateLook dierendag = EnterdateDayLook(EnterdateStateD(2024, 10, 4), table, settings, fs);
  EXPECT_EQ(dierendag.Background, FeestdagKleur(settings, fdOverig));
  EXPECT_FALSE(dierendag.Bold);

  const TDateLook gewoon = EnterdateDayLook(EnterdateStateD(2024, 10, 7), table, settings, fs);
  // -1 stands for no holiday colour; the hint then ends at the week number, without a dash and
  // name.
  EXPECT_EQ(gewoon.Background, -1);
  EXPECT_EQ(gewoon.Hint, "Maandag 7 Oktober 2024 Wk: 41");
}

TEST(YearSelectorState, TheChosenYearStaysWithinStartAndEnd) {
  TYearSelectorState s(2024);
  EXPECT_EQ(s.StartYear(), 1900);
  EXPECT_EQ(s.EndYear(), 2100);
  EXPECT_EQ(s.Yearsel(), 2024);
  s.SetYearsel(2030);
  EXPECT_EQ(s.Yearsel(), 2030);
  // Moving a bound pulls the chosen year along, from 2030 to 2025, whereas choosing a year outside
  // the bounds changes nothing.
  s.SetEndYear(2025);
  EXPECT_EQ(s.Yearsel(), 2025);
  s.Step(+1);
  EXPECT_EQ(s.Yearsel(), 2025);
  s.SetYearsel(2026);  // outside: ignored
  EXPECT_EQ(s.Yearsel(), 2025);
  s.SetStartYear(2027);  // above the end: the end follows
  EXPECT_EQ(s.EndYear(), 2027);
  EXPECT_EQ(s.Yearsel(), 2027);
  s.SetEndYear(2020);  // below the start: the start follows
  EXPECT_EQ(s.StartYear(), 2020);
  // Both ends count, so the range 2020 to 2020 still offers one year.
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.Item(s.ItemIndex()), "2020");
}

}  // namespace
}  // namespace kv
