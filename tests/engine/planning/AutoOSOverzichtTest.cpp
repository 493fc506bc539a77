// The overview of a year's recurring transactions with the clock fixed on 15 June 2024 (ISO
// week 24): which months and weeks a record expects in a past, the current and a future year,
// how bookings mark them, the list's last booked occurrence, and booking a chosen cell through
// the entry window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AutoOSBuilder.h"
#include "BookBuilder.h"
#include "RecordingPrintDevice.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVImpFormData.h"
#include "engine/planning/KVAutoOSOverzicht.h"
#include "engine/platform/KVClock.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {
namespace {

// Periods before this day's month or week count as late, while the current month still counts as
// to come: a monthly record from 1 January shows "O" for June although 1 June has passed. Moving
// the date shifts the expected strings below.
const TDateTime kOverzichtToday = EncodeDate(2024, 6, 15);

// The member order matters. Members are constructed in the order they are declared, so the clock
// must precede the session that takes it, and the book must precede its builder.
class AutoOSOverzicht : public ::testing::Test {
protected:
  AutoOSOverzicht() : clock(kOverzichtToday), session(clock), build(book, 2020, 2026) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    bank = build.Bron("Betaalrekening", 1);
    huur = build.Bron("Huur", 4);
  }

  // A source left at 0 becomes the fixture's own: bank for Van, huur for Naar. The result is the
  // record's index in AutoWOS, which counts from 1.
  int Record(test::TAutoOSSpec spec) {
    spec.Van = spec.Van ? spec.Van : bank;
    spec.Naar = spec.Naar ? spec.Naar : huur;
    return book.AutoWOS.Add(test::MakeAutoOS(spec));
  }

  // The period is a month or week number and goes with its year into the occurrence fields, apart
  // from the booking date. The helper returns void because ASSERT_TRUE leaves by a plain return; a
  // failure ends this helper, not the calling test.
  void Booked(const std::string& tekst, int period, int year, TDateTime date) {
    Overschrijvingen w = BookBuilder::Tx(bank, huur, date, 650, tekst);
    w.AOSCode = static_cast<uint8_t>(period);
    w.AOSJaar = static_cast<uint16_t>(year);
    ASSERT_TRUE(InsertWOS(book, session, w));
  }

  // The symbols of a status row, "." for an empty cell.
  static std::string Symbols(const TAOSStatusRow& row, int periods) {
    std::string out;
    // Status counts periods from 1, so character p - 1 of the result stands for period p.
    for (int p = 1; p <= periods; ++p) {
      const std::string s = AOSStatusSymbol(row.Status[static_cast<std::size_t>(p)]);
      out += s.empty() ? "." : s;
    }
    return out;
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, huur = 0;
};

TEST_F(AutoOSOverzicht, MonthlyRecordsExpectTheirMonthsAsTheYearStandsToToday) {
  const auto D = EncodeDate;
  // Occurrences are counted from the start date, also across years. From November 2022 every 5
  // months gives April and September 2023, then February, July and December 2024: ".-....O....O".
  // The end date itself still counts, so with occurrences on the 15th an end on 15 December keeps
  // December and one on the 14th drops it.
  struct Case {
    const char* name;
    int year;
    TDateTime start, end;
    int perX;
    const char* months;
  } cases[] = {
      {"a past year: all late", 2023, D(2023, 1, 1), D(2200, 12, 31), 1, "------------"},
      {"a future year: all to come", 2025, D(2025, 1, 1), D(2200, 12, 31), 1, "OOOOOOOOOOOO"},
      {"this year: late before June", 2024, D(2024, 1, 1), D(2200, 12, 31), 1, "-----OOOOOOO"},
      {"every 3 months to the 15th", 2024, D(2024, 3, 15), D(2024, 12, 15), 3, "..-..O..O..O"},
      {"ending a day before", 2024, D(2024, 3, 15), D(2024, 12, 14), 3, "..-..O..O..."},
      {"carried from an earlier start", 2024, D(2022, 11, 1), D(2200, 12, 31), 5, ".-....O....O"},
      {"ended in an earlier year", 2024, D(2022, 1, 1), D(2023, 12, 31), 1, "............"},
      {"starting in a later year", 2024, D(2025, 1, 1), D(2200, 12, 31), 1, "............"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (book.AutoWOS.Count() > 0) book.AutoWOS.Delete(1);
    Record({.Jaar = c.year, .Start = c.start, .Eind = c.end, .PerX = c.perX});
    const TAOSStatusGrids s = AutoTransactionStatus(book, session, c.year);
    // A record gets its row by its year, not by its dates: one that ended earlier or starts later
    // still has a row, with twelve empty cells.
    ASSERT_EQ(s.Maand.size(), 1u);
    EXPECT_TRUE(s.Week.empty());
    EXPECT_EQ(Symbols(s.Maand[0], 12), c.months);
  }
}

TEST_F(AutoOSOverzicht, WeeklyRecordsCoverEveryIsoWeekOfTheYear) {
  const auto D = EncodeDate;
  // 2020 has 53 ISO weeks, 2024 52; 1 January 2021 lies in week 53 of 2020.
  Record({.Jaar = 2020, .Start = D(2020, 1, 1), .PerMaand = false});
  // 1 January 2024 is the Monday of week 1, so every 2 weeks gives weeks 1, 3, 5 up to 51.
  Record({.Jaar = 2024, .Naam = "Zakgeld", .Start = D(2024, 1, 1), .PerX = 2, .PerMaand = false});
  Record({.Jaar = 2021, .Naam = "Krant", .Start = D(2021, 1, 1), .PerX = 1, .PerMaand = false});
  const TAOSStatusGrids past = AutoTransactionStatus(book, session, 2020);
  // Three weekly records exist, but just the one whose Jaar is 2020 gets a row.
  ASSERT_EQ(past.Week.size(), 1u);
  EXPECT_EQ(past.Weeks, 53);
  EXPECT_EQ(Symbols(past.Week[0], 53), std::string(53, '-'));

  const TAOSStatusGrids now = AutoTransactionStatus(book, session, 2024);
  EXPECT_EQ(now.Weeks, 52);
  ASSERT_EQ(now.Week.size(), 1u);
  // Odd weeks; week 23 is late, week 25 is to come.
  std::string expected;
  // Week 24, the current one, is even and so not expected; the change from late to still to come
  // falls between weeks 23 and 25.
  for (int w = 1; w <= 52; ++w) expected += w % 2 == 0 ? '.' : (w < 24 ? '-' : 'O');
  EXPECT_EQ(Symbols(now.Week[0], 52), expected);

  // A start in week 53 of the year before counts from that week: 2021's first week is week 1.
  const TAOSStatusGrids krant = AutoTransactionStatus(book, session, 2021);
  ASSERT_EQ(krant.Week.size(), 1u);
  EXPECT_EQ(krant.Weeks, 52);
  EXPECT_EQ(Symbols(krant.Week[0], 52), std::string(52, '-'));

  TKVGridModel grid(session.Regional.UserFormatSettings);
  FillAOSWeekGrid(book, past, grid);
  // One column for the name and 53 for the weeks. The week number is split over two heading rows,
  // tens above units, so week 7 reads "0" over "7" and week 53 "5" over "3". Records start at row
  // 2.
  EXPECT_EQ(grid.GetColumns(), 54);
  EXPECT_EQ(VarToStr(grid.CellData(7, 0), grid.FormatSettings), "0");
  EXPECT_EQ(VarToStr(grid.CellData(7, 1), grid.FormatSettings), "7");
  EXPECT_EQ(VarToStr(grid.CellData(53, 0), grid.FormatSettings), "5");
  EXPECT_EQ(VarToStr(grid.CellData(53, 1), grid.FormatSettings), "3");
  EXPECT_EQ(VarToStr(grid.CellData(0, 1), grid.FormatSettings), "Omschrijving");
  EXPECT_EQ(VarToStr(grid.CellData(0, 2), grid.FormatSettings), "Huur");
  EXPECT_EQ(VarToStr(grid.CellData(53, 2), grid.FormatSettings), "-");
}

TEST_F(AutoOSOverzicht, BookingsMarkTheLastMatchingRowOfTheirOccurrenceYear) {
  const auto D = EncodeDate;
  // From March every 3 months expects months 3, 6, 9 and 12. Its name is also the beginning of the
  // next record's name, which makes a booking for the garage match both rows.
  const int huurRec = Record({.Naam = "Huur", .Start = D(2024, 3, 1), .PerX = 3});
  const int garage = Record({.Naam = "Huur garage", .Start = D(2024, 1, 1), .PerX = 1});
  Booked("Huur (Maart/2024)", 3, 2024, D(2024, 3, 1));
  Booked("Huur garage (April/2024)", 4, 2024, D(2024, 4, 2));
  Booked("Huur (Mei/2024)", 5, 2024, D(2024, 5, 1));       // not expected: "?"
  Booked("Huur (Februari/2024)", 2, 0, D(2024, 2, 3));     // occurrence year 0: its own year
  // The occurrence year decides, not the booking date: dated 5 January 2024, this marks neither
  // January nor December in the 2024 grid.
  Booked("Huur (December/2023)", 12, 2023, D(2024, 1, 5)); // another occurrence year
  TAOSStatusGrids s = AutoTransactionStatus(book, session, 2024);
  ASSERT_EQ(s.Maand.size(), 2u);
  EXPECT_EQ(s.Maand[0].Index, huurRec);
  EXPECT_EQ(s.Maand[1].Index, garage);
  // "Huur garage (April/2024)" holds both names: the later row takes it.
  EXPECT_EQ(Symbols(s.Maand[0], 12), ".?+.?O..O..O");
  EXPECT_EQ(Symbols(s.Maand[1], 12), "---+-OOOOOOO");
  // OS runs parallel to Status and holds the number of the booking behind a cell, 0 when there is
  // none. AOSUitgevoerdText looks the booking up by that number.
  const int32_t april = s.Maand[1].OS[4];
  EXPECT_GT(april, 0);
  EXPECT_EQ(s.Maand[0].OS[4], 0);
  EXPECT_NE(AOSUitgevoerdText(book, session, april, "Maand").find(" - Maand: 4 - Jaar: 2024 -  Omschrijving: "
                                                                    "Huur garage (April/2024)"),
            std::string::npos);
  EXPECT_EQ(AOSUitgevoerdText(book, session, 0, "Maand"), "Niet uitgevoerd");
  // A number that matches no booking gets another text than 0, which means that nothing was booked
  // for the cell.
  EXPECT_EQ(AOSUitgevoerdText(book, session, 999999, "Week"), "Niet gevonden");

  // A second booking for the unexpected month makes it booked.
  Booked("Huur (Mei/2024) bis", 5, 2024, D(2024, 5, 20));
  // The grids are a snapshot of the book, so they must be built again to show the new booking.
  s = AutoTransactionStatus(book, session, 2024);
  EXPECT_EQ(Symbols(s.Maand[0], 12), ".?+.+O..O..O");
}

TEST_F(AutoOSOverzicht, TheListShowsTheNewestBookedOccurrenceOfAnyYear) {
  const auto D = EncodeDate;
  const int huurRec = Record({.Naam = "Huur", .Bedrag = 650, .Start = D(2024, 1, 15), .PerX = 3});
  Record({.Jaar = 2023, .Naam = "Oud"});
  Record({.Naam = "Water", .Start = D(2024, 1, 1), .PerX = 2, .PerMaand = false, .Modus = 2});
  // The newer occurrence is inserted first, so taking the last one inserted would wrongly give
  // January. Column 11 shows this booking's own date, 15 April 2024, not a date in its occurrence
  // year 2025.
  Booked("Huur (April/2025)", 4, 2025, D(2024, 4, 15));
  Booked("Huur (Januari/2024)", 1, 2024, D(2024, 1, 15));
  Overschrijvingen gewoon = BookBuilder::Tx(bank, huur, D(2024, 5, 1), 99, "Huur extra");
  ASSERT_TRUE(InsertWOS(book, session, gewoon));  // no occurrence: not counted
  const std::vector<int> list = AutoOSOverzichtList(book, 2024);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], huurRec);
  TKVGridModel grid(session.Regional.UserFormatSettings);
  FillAOSListGrid(book, session, list, grid);
  // The grid is captured by reference, so the same lambda reads the new contents after the second
  // fill.
  const auto cell = [&grid](int c, int r) { return VarToStr(grid.CellData(c, r), grid.FormatSettings); };
  // One heading row and two records; "Oud" belongs to 2023 and is left out. Grid row r shows
  // list[r - 1].
  ASSERT_EQ(grid.GetRows(), 3);
  EXPECT_EQ(cell(0, 0), "Omschrijving");
  EXPECT_EQ(cell(13, 0), "Digitale documenten");
  EXPECT_EQ(cell(0, 1), "Huur");
  EXPECT_EQ(cell(1, 1), "Betaalrekening");
  EXPECT_EQ(cell(4, 1), "3 Maanden");
  EXPECT_EQ(cell(8, 1), "Vanaf startdatum");
  EXPECT_EQ(cell(10, 1), "Ja");
  EXPECT_EQ(grid.CellData(11, 1).AsFloat(), D(2024, 4, 15));
  EXPECT_EQ(grid.CellData(12, 1).AsFloat(), 650);
  EXPECT_EQ(cell(4, 2), "2 Weken");
  EXPECT_EQ(cell(8, 2), "Periode per jaar");
  // Nothing was booked under the name "Water", so its last date stays empty.
  EXPECT_EQ(cell(11, 2), "");

  // A year without records still has one (empty) data row.
  FillAOSListGrid(book, session, AutoOSOverzichtList(book, 2022), grid);
  EXPECT_EQ(grid.GetRows(), 2);
  EXPECT_EQ(cell(0, 1), "");
}

// The entry window as the booking road shows it: what it was given, then saved or cancelled.
class AutoOSOverzichtEntry : public TEditOSWindows {
public:
  // The description is noted before the answer is returned, so it is known for a cancelled window
  // too. The counter lets the test prove that a call opened no window.
  int ShowEntryWindow(TOverschrForm2Model& form) override {
    ++shown;
    omschrijving = form.Omschrijving;
    return answer;
  }
  int answer = mrOk;
  int shown = 0;
  std::string omschrijving;
};

TEST_F(AutoOSOverzicht, ACellIsBookedThroughTheEntryWindowOnceOnly) {
  const auto D = EncodeDate;
  Record({.Naam = "Huur", .Start = D(2024, 1, 31)});
  Record({.Naam = "Krant", .Start = D(2024, 1, 3), .PerMaand = false});  // a Wednesday
  struct Case {
    const char* name;
    bool maand;
    int col;
    const char* tekst;
    TDateTime date;
  } cases[] = {
      {"February's 31st", true, 2, "Huur (Februari/2024)", D(2024, 2, 29)},
      {"a month after today", true, 9, "Huur (September/2024)", kOverzichtToday},
      {"a week, no blank", false, 7, "Krant (week:7/2024)", D(2024, 2, 14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second number is the record's index in the book: "Huur" was added first and "Krant"
    // second. BookAOSOccurrence below takes a row of the month or week grid instead.
    const Overschrijvingen w = AOSOccurrenceBooking(book, session, c.maand ? 1 : 2, c.maand, c.col, 2024);
    EXPECT_EQ(w.Omschrijving, c.tekst);
    // A day the month lacks becomes its last day, so the 31st gives 29 February in 2024. A date
    // after today is brought back to today: September's booking is dated 15 June. A week keeps the
    // start's weekday, and the Wednesday of week 7 is 14 February.
    EXPECT_EQ(w.Datum, c.date);
    EXPECT_EQ(w.RenteDatum, c.date);
    EXPECT_EQ(w.AOSCode, c.col);
    EXPECT_EQ(w.AOSJaar, 2024);
    EXPECT_EQ(w.VanBron, bank);
    EXPECT_EQ(w.NaarBron, huur);
  }

  AutoOSOverzichtEntry windows;
  TOverschrForm2Model model(book, session);
  // The context carries the scripted window by reference, so the answer set before each call
  // decides how that call ends.
  TEditOSContext road{book, session, model, nullptr, windows, {}};
  TAOSStatusGrids s = AutoTransactionStatus(book, session, 2024);
  // Cancelled: nothing booked.
  windows.answer = mrCancel;
  EXPECT_EQ(BookAOSOccurrence(book, session, s, true, 1, 3, &road), aobCancelled);
  EXPECT_EQ(book.FirstWOS(), nullptr);
  windows.answer = mrOk;
  EXPECT_EQ(BookAOSOccurrence(book, session, s, true, 1, 3, &road), aobSaved);
  EXPECT_EQ(windows.omschrijving, "Huur (Maart/2024)");
  // The earlier grids predate the booking; building them again turns March from late to booked.
  s = AutoTransactionStatus(book, session, 2024);
  EXPECT_EQ(Symbols(s.Maand[0], 12), "--+--OOOOOOO");
  // Once booked the cell is not offered again.
  const int shown = windows.shown;
  EXPECT_EQ(BookAOSOccurrence(book, session, s, true, 1, 3, &road), aobDone);
  EXPECT_EQ(windows.shown, shown);
  EXPECT_EQ(host.LastBox().message, "De geselecteerde Automatische Overschrijving is reeds uitgevoerd!");
  // No record in the row, no such period: nothing.
  EXPECT_EQ(BookAOSOccurrence(book, session, s, true, 2, 3, &road), aobNone);
  EXPECT_EQ(BookAOSOccurrence(book, session, s, false, 1, 53, &road), aobNone);
  EXPECT_EQ(windows.shown, shown);
}

TEST_F(AutoOSOverzicht, DeletingARecordAsksAndKeepsItsBookings) {
  const auto D = EncodeDate;
  Record({.Naam = "Huur"});
  Record({.Naam = "Water"});
  Booked("Huur (Januari/2024)", 1, 2024, D(2024, 1, 1));
  // The answer must be queued before the call, because the question is asked inside it.
  host.Answer(mrNo);
  EXPECT_FALSE(DeleteAOSRecord(book, 1));
  EXPECT_EQ(host.LastBox().message, "De automatische overschrijving \"Huur\" wordt verwijderd! Wilt u doorgaan?");
  EXPECT_EQ(book.AutoWOS.Count(), 2);
  host.Answer(mrYes);
  EXPECT_TRUE(DeleteAOSRecord(book, 1));
  ASSERT_EQ(book.AutoWOS.Count(), 1);
  // The records behind a deleted one move up, so "Water" now has index 1. An index held from
  // before a deletion may point at another record.
  EXPECT_EQ(book.AutoWOS[1].Omschrijving, "Water");
  EXPECT_NE(book.FirstWOS(), nullptr);
  EXPECT_FALSE(DeleteAOSRecord(book, 5));
}

// The layout the window keeps: words 0..5 and 10..17 the list's widths, 6 and 7 its sort, the
// status page's values under the marker 11111 in word 20, the band colouring in word 25.
TEST_F(AutoOSOverzicht, TheLayoutIsKeptInItsWordsUnscaled) {
  TFormDataEntry e{};
  // Nothing kept: the defaults, scaled.
  const TAOSOverzichtLayout fresh = ReadAOSOverzichtLayout(e, 1.5);
  EXPECT_EQ(fresh.Widths[0], 263);  // 175 x 1.5, rounded
  EXPECT_EQ(fresh.Widths[13], 180);
  EXPECT_EQ(fresh.SortColumn, 1);
  EXPECT_FALSE(fresh.StatusPage);
  // The panel height is not scaled: it stays 200 at a scale of 1.5, while the widths grow.
  EXPECT_EQ(fresh.StatusPanelHeight, 200);

  TAOSOverzichtLayout l;
  // Multiples of 3 divide by 1.5 without a remainder, 30 + 3c becoming 20 + 2c, so the widths
  // survive the round trip exactly.
  for (int c = 0; c < kAOSOverzichtListColumns; ++c) l.Widths[static_cast<std::size_t>(c)] = 30 + 3 * c;
  l.SortColumn = 5;
  l.SortMode = 2;
  l.StatusPanelHeight = 260;
  l.MaandSortMode = 1;
  l.WeekSortMode = 2;
  l.StatusPage = true;
  l.ColorSort = true;
  WriteAOSOverzichtLayout(e, l, 1.5);
  e[kFdInUse] = 1;
  EXPECT_EQ(FormDataWord(e, 0), 20);  // 30 / 1.5
  EXPECT_EQ(FormDataWord(e, 6), 5);
  EXPECT_EQ(FormDataWord(e, 7), 2);
  // From column 6 on, the word is the column plus 4, which leaves words 6 and 7 to the sort.
  EXPECT_EQ(FormDataWord(e, 10), 32);  // column 6: 48 / 1.5
  EXPECT_EQ(FormDataWord(e, 17), 46);  // column 13: 69 / 1.5
  EXPECT_EQ(FormDataWord(e, 20), 11111);
  EXPECT_EQ(FormDataWord(e, 21), 260);
  // The word is inverted: 0 means that the status page was open. An entry without the marker would
  // otherwise seem to ask for that page.
  EXPECT_EQ(FormDataWord(e, 24), 0);  // the status page
  EXPECT_EQ(FormDataWord(e, 25), 1);
  const TAOSOverzichtLayout back = ReadAOSOverzichtLayout(e, 1.5);
  EXPECT_EQ(back.Widths, l.Widths);
  EXPECT_EQ(back.SortColumn, 5);
  EXPECT_EQ(back.SortMode, 2);
  EXPECT_EQ(back.StatusPanelHeight, 260);
  EXPECT_EQ(back.MaandSortMode, 1);
  EXPECT_EQ(back.WeekSortMode, 2);
  EXPECT_TRUE(back.StatusPage);
  EXPECT_TRUE(back.ColorSort);

  // A width of the later columns below 10 takes its default; the first six are used as kept.
  SetFormDataWord(e, 0, 4);
  SetFormDataWord(e, 10, 9);
  // 10 is the smallest width kept for a later column; the 9 above falls back to the default 40.
  SetFormDataWord(e, 11, 10);
  // Without the marker the status page's values keep their defaults.
  SetFormDataWord(e, 20, 0);
  const TAOSOverzichtLayout older = ReadAOSOverzichtLayout(e, 1.0);
  EXPECT_EQ(older.Widths[0], 4);
  EXPECT_EQ(older.Widths[6], 40);
  EXPECT_EQ(older.Widths[7], 10);
  EXPECT_EQ(older.StatusPanelHeight, 200);
  EXPECT_FALSE(older.StatusPage);
  // Word 22 or 23 may still hold the sort modes written above, but without the marker they are not
  // used. The band colouring does not depend on the marker and stays on.
  EXPECT_EQ(older.MaandSortMode, 0);
  EXPECT_TRUE(older.ColorSort);
}

TEST_F(AutoOSOverzicht, EitherPagePrintsWithTheWindowsPrintSettings) {
  Record({.Jaar = 2024, .Naam = "Huur maand"});
  Record({.Jaar = 2024, .Naam = "Zakgeld week", .PerMaand = false});
  SetAOSOverzichtPrintOptions(book);
  const TPrintSettingsRec offered = GetPrintSettings(book.Tables, kAOSOverzichtFormTag);
  // Each option offered adds 1, so the sum 5 means that all five are on.
  EXPECT_EQ(offered.ShowFontScale + offered.ShowPrintSelection + offered.ShowAutoFitColumns + offered.ShowPageScale +
                offered.ShowPrintHeaders,
            5);
  const TAOSStatusGrids grids = AutoTransactionStatus(book, session, 2024);
  TKVGridModel list(session.Regional.UserFormatSettings), maand(session.Regional.UserFormatSettings),
      week(session.Regional.UserFormatSettings);
  FillAOSListGrid(book, session, AutoOSOverzichtList(book, 2024), list);
  FillAOSMaandGrid(book, session, grids, maand);
  FillAOSWeekGrid(book, grids, week);
  for (TKVGridModel* g : {&list, &maand, &week}) std::fill(g->ColWidths.begin(), g->ColWidths.end(), 30);

  struct Case {
    const char* name;
    bool status, weeks, ok;
  } cases[] = {{"list", false, false, true}, {"status", true, true, true}, {"status, no weeks", true, false, true},
               {"cancelled", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingPrintDevice device;
    test::ScriptedPrintWindows windows;
    windows.Ok = c.ok;
    TPrintEngine engine{device, windows, clock, session.Regional.UserFormatSettings};
    TKVGridPrinter lp(list, engine), mp(maand, engine), wp(week, engine);
    const std::string title = "Overzicht Automatische Overschrijvingen 2024";
    // The printers passed choose the page: a list printer with no month printer gives the list,
    // the reverse gives the status page. A null week printer leaves out the weekly part.
    EXPECT_EQ(PrintAOSOverzicht(book, engine, title, c.status ? nullptr : &lp, c.status ? &mp : nullptr,
                                "Maandelijkse Automatische Overschrijvingen", c.weeks ? &wp : nullptr),
              c.ok);
    // One dialog serves the whole job, also when the status page prints two grids, and it is shown
    // before a cancel can stop the printing.
    EXPECT_EQ(windows.DialogsShown, 1);
    if (!c.ok) {
      EXPECT_TRUE(device.Pages.empty());
      continue;
    }
    EXPECT_TRUE(device.PageHasText(1, title));
    std::vector<std::string> texts;
    // Pages count from 1. The texts of all pages are gathered because a grid need not land on the
    // first one.
    for (int p = 1; p <= static_cast<int>(device.Pages.size()); ++p)
      for (const auto& t : device.Texts(p)) texts.push_back(t.Text);
    const auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_EQ(has("Laatst uitgevoerd"), !c.status);
    EXPECT_EQ(has("Legenda"), c.status);
    EXPECT_EQ(has("  ? : Niet verwacht"), c.status);
    EXPECT_EQ(has("Maandelijkse Automatische Overschrijvingen"), c.status);
    EXPECT_EQ(has("Huur maand"), true);
    EXPECT_EQ(has("Wekelijkse automatische overschrijvingen"), c.weeks);
    // The list holds both kinds of record, so the weekly one is missing just from a status page
    // printed without weeks.
    EXPECT_EQ(has("Zakgeld week"), !c.status || c.weeks);
  }
}

}  // namespace
}  // namespace kv
