// The balance forecast planner with the clock fixed on 20 October 2024 in a book of 2020 to
// 2024: which occurrences and future transactions it lists and how it runs the balance, carrying
// out its rows, the minimum-balance watch and the window's remembered state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoOSBuilder.h"
#include "BookBuilder.h"
#include "RecordingPrintDevice.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZGroepen.h"
#include "engine/planning/KVOSPlanner.h"
#include "engine/platform/KVClock.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {
namespace {

// The expected lists below are worked out from this day. It is a Sunday, the last day of week 42,
// so rows dated 1, 2 or 16 October are overdue and week 43 still lies ahead.
const TDateTime kPlannerToday = EncodeDate(2024, 10, 20);

// Every test starts from a fresh book with three sources and a session in book year 2024. Members
// are built in the order they are declared, so clock must stand before session and book before
// build, since the constructor hands the first of each pair to the second. The host is declared
// first and so outlives the book it is attached to.
class OSPlanner : public ::testing::Test {
protected:
  OSPlanner() : clock(kPlannerToday), session(clock), build(book, 2020, 2024) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    bank = build.Bron("Betaalrekening", 1);
    spaar = build.Bron("Spaarrekening", 2);
    huur = build.Bron("Huur", 4);
  }

  // Adds a recurring record and returns its index in AutoWOS, which the plan rows give back as
  // AutoIndex. A zero source or amount means "use the default" (bank, rent, 650), so a test cannot
  // ask for a real zero here. The spec is a copy, so the tables of cases stay as they were
  // written.
  int Record(test::TAutoOSSpec spec) {
    spec.Van = spec.Van ? spec.Van : bank;
    spec.Naar = spec.Naar ? spec.Naar : huur;
    spec.Bedrag = spec.Bedrag != 0 ? spec.Bedrag : 650;
    return book.AutoWOS.Add(test::MakeAutoOS(spec));
  }

  // Books months first..last of `year` of a monthly record named `naam` from the bank to rent.
  void BookedMonths(const std::string& naam, int first, int last, int year) {
    // Each transaction is for 650, whatever amount the record itself carries; tests with a record
    // of 300 count on that difference to tell booked money from planned money.
    for (int m = first; m <= last; ++m) {
      Overschrijvingen w = BookBuilder::Tx(bank, huur, EncodeDate(year, m, 1), 650, naam);
      // The period and its year tie the transaction to one occurrence of the record. Without them
      // the planner would have no mark that this month was carried out, and the tests expect
      // booked months to be gone from the list.
      w.AOSCode = static_cast<uint8_t>(m);
      w.AOSJaar = static_cast<uint16_t>(year);
      // A failing ASSERT returns from this helper only, which is why it must be void; the calling
      // test carries on and fails on its own checks.
      ASSERT_TRUE(InsertWOS(book, session, w));
    }
  }

  // "period/year" of each row, "T" rows as "T", separated by blanks.
  static std::string Periods(const TOSPlan& plan) {
    // A row that is both a future transaction and an occurrence gets its period with "T+A" stuck
    // to it, without a blank: "12/2024T+A". A plan without rows gives the empty string.
    std::string out;
    for (const TOSPlanRow& r : plan.Rows) {
      if (!out.empty()) out += ' ';
      out += r.Kind == opkToek ? std::string("T") : std::to_string(r.Periode) + "/" + std::to_string(r.PeriodeJaar);
      if (r.Kind == opkToekAuto) out += "T+A";
    }
    return out;
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, spaar = 0, huur = 0;
};

TEST_F(OSPlanner, ListsTheComingOccurrencesOfTheRecordsThatTouchTheSource) {
  const auto D = EncodeDate;
  struct Case {
    const char* name;
    test::TAutoOSSpec spec;
    int bookedTo;  // months of 2024 booked from January
    TDateTime horizon;
    const char* periods;
  } cases[] = {
      {"the last book year's record goes on into the next year", {.Jaar = 2024}, 10, D(2025, 3, 31),
       "11/2024 12/2024 1/2025 2/2025 3/2025"},
      {"but never past the year after", {.Jaar = 2024}, 10, D(2026, 6, 30),
       "11/2024 12/2024 1/2025 2/2025 3/2025 4/2025 5/2025 6/2025 7/2025 8/2025 9/2025 10/2025 11/2025 12/2025"},
      {"two skipped after March start in June, overdue ones listed", {.Jaar = 2024, .Overslaan = 2}, 3,
       D(2024, 12, 31), "6/2024 7/2024 8/2024 9/2024 10/2024 11/2024 12/2024"},
      {"every 3 months from the 15th", {.Jaar = 2024, .Start = D(2024, 1, 15), .PerX = 3}, 10, D(2025, 6, 30),
       "1/2025 4/2025"},
      {"a record of two years back is left out", {.Jaar = 2022, .Start = D(2022, 1, 1)}, 0, D(2025, 3, 31), ""},
      {"a record between other sources is left out", {.Jaar = 2024, .Van = spaar}, 0, D(2024, 12, 31), ""},
  };
  // The cases share one book, so the records and the transactions of the case before are removed
  // first. Months booked for an earlier case would otherwise still count as carried out in the
  // next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (book.AutoWOS.Count() > 0) book.AutoWOS.Delete(1);
    while (book.FirstWOS()) DeleteWOS(book, book.FirstWOS(), false, true, false);
    const int index = Record(c.spec);
    // In the case with Overslaan 2, January to March are booked, April and May are skipped, and
    // the list starts at 6/2024. With PerX 3 from January the turns are January, April, July and
    // October; with ten months booked, 1/2025 and 4/2025 remain, and July 2025 falls after the
    // horizon of 30 June.
    if (c.bookedTo > 0) BookedMonths("Huur", 1, c.bookedTo, 2024);
    const TOSPlan plan = FillOSPlan(book, session, bank, false, c.horizon);
    EXPECT_EQ(Periods(plan), c.periods);
    // No future transactions exist in these cases, so each row must be counted as planned.
    EXPECT_EQ(plan.PlannedCount, static_cast<int>(plan.Rows.size()));
    for (const TOSPlanRow& r : plan.Rows) {
      EXPECT_EQ(r.AutoIndex, index);
      EXPECT_EQ(r.Omschrijving, "Huur");
      EXPECT_LE(r.Datum, c.horizon);
      // Overdue means strictly before today; an occurrence dated today itself would not be marked.
      EXPECT_EQ(r.Overdue, r.Datum < kPlannerToday);
    }
  }
}

// Rows of both kinds stand in one list in date order: 1 November from the record, 15 November from
// the user, 1 December from the record by way of its transaction, 1 January from the record.
TEST_F(OSPlanner, AFutureTransactionForAnOccurrenceStandsInItsPlace) {
  const auto D = EncodeDate;
  Record({.Jaar = 2024});
  BookedMonths("Huur", 1, 10, 2024);
  // The future transaction the record made for December, and one of the user's own.
  Overschrijvingen december = BookBuilder::Tx(bank, huur, D(2024, 12, 1), 650, "Huur (December/2024)");
  // Period 12 of 2024 links this future transaction to the December occurrence. The planner then
  // lists the transaction and drops the occurrence, so that the rent of December is not counted
  // twice.
  december.AOSCode = 12;
  december.AOSJaar = 2024;
  const int made = AddToekWOS(book, december);
  const int own = AddToekWOS(book, BookBuilder::Tx(spaar, bank, D(2024, 11, 15), 100, "Sparen terug"));
  // Neither this transaction nor the next may appear: this one does not touch the bank, and the
  // next is dated after the horizon of 31 January 2025.
  AddToekWOS(book, BookBuilder::Tx(spaar, huur, D(2024, 11, 16), 5, "Elders"));
  AddToekWOS(book, BookBuilder::Tx(bank, huur, D(2025, 4, 1), 5, "Na de horizon"));

  const TOSPlan plan = FillOSPlan(book, session, bank, false, D(2025, 1, 31));
  EXPECT_EQ(Periods(plan), "11/2024 T 12/2024T+A 1/2025");
  // Only November and January count as planned. December counts as a future transaction although
  // it came from the record, so the two counts together give the four rows.
  EXPECT_EQ(plan.PlannedCount, 2);
  EXPECT_EQ(plan.FutureCount, 2);
  EXPECT_EQ(plan.Rows[1].ToekIndex, own);
  EXPECT_EQ(plan.Rows[2].ToekIndex, made);
  EXPECT_EQ(plan.Rows[2].Kind, opkToekAuto);
}

TEST_F(OSPlanner, RunsTheBalanceFromTodayAndRestartsItAtAYearWithoutCarryOver) {
  const auto D = EncodeDate;
  // Start balances are kept per book year, so the year has to go through YearSlot to find its
  // place.
  book.Bronnen[bank].Startsaldo[YearSlot(2024)] = 1000;
  Record({.Jaar = 2024, .Bedrag = 300});
  Record({.Jaar = 2024, .Van = huur, .Naar = bank, .Naam = "Teruggave", .Bedrag = 50, .Start = D(2024, 1, 5),
          .Eind = D(2024, 12, 31)});
  BookedMonths("Huur", 1, 10, 2024);
  struct Case {
    const char* name;
    int lastYear;  // of the book
    bool carried;  // the bank's start balance of 2025 carried over
    std::vector<double> balances;
  } cases[] = {
      // 1000 - 10 x 650 + 10 x 50 booked = -5000 today; Nov 1 -300, Nov 5 +50, ...; the refund ends
      // with 2024.
      {"carried over", 2025, true, {-5300, -5250, -5550, -5500, -5800, -6100}},
      {"not carried over: January starts from 0", 2025, false, {-5300, -5250, -5550, -5500, -300, -600}},
      // A year the book does not have yet has no start balance of its own to start from.
      {"2025 not yet a book year: the balance goes on", 2024, false, {-5300, -5250, -5550, -5500, -5800, -6100}},
  };
  // The refund was booked up to October too.
  for (int m = 1; m <= 10; ++m) {
    Overschrijvingen w = BookBuilder::Tx(huur, bank, D(2024, m, 5), 50, "Teruggave");
    w.AOSCode = static_cast<uint8_t>(m);
    w.AOSJaar = 2024;
    ASSERT_TRUE(InsertWOS(book, session, w));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With 2025 in the book the rent goes on from its own record of 2025.
    while (book.AutoWOS.Count() > 2) book.AutoWOS.Delete(3);
    // With 2024 as the last year this third record is absent, and the January and February rows
    // come from the 2024 record running on. Both ways give the same six rows, so the cases can be
    // compared balance by balance.
    if (c.lastYear == 2025) Record({.Jaar = 2025, .Bedrag = 300});
    book.LastBoekjaar = c.lastYear;
    // The flag is 0 in the last two cases, but only the middle one restarts the balance: there
    // 2025 is a year of the book, and January gives 0 - 300 = -300 instead of -5500 - 300 = -5800.
    book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(2025)] = c.carried ? 1 : 0;
    const TOSPlan plan = FillOSPlan(book, session, bank, false, D(2025, 2, 28));
    // The opening balance is today's and must be the same in each case, since what happens to 2025
    // only touches rows after the turn of the year.
    EXPECT_DOUBLE_EQ(plan.StartSaldo, 1000 - 10 * 650 + 10 * 50);
    ASSERT_EQ(plan.Rows.size(), c.balances.size());
    for (std::size_t i = 0; i < plan.Rows.size(); ++i) EXPECT_DOUBLE_EQ(plan.Rows[i].Saldo, c.balances[i]) << i;
    EXPECT_DOUBLE_EQ(plan.EindSaldo, c.balances.back());
  }
  book.LastBoekjaar = 2024;
  // "Teruggave" comes in, rent goes out.
  const TOSPlan plan = FillOSPlan(book, session, bank, false, D(2024, 11, 30));
  ASSERT_EQ(plan.Rows.size(), 2u);
  EXPECT_EQ(plan.Rows[0].Uit, 300);
  EXPECT_EQ(plan.Rows[0].In, 0);
  EXPECT_EQ(plan.Rows[1].In, 50);
}

// Looks at the plan from the side of the rent source, where a payment from the bank comes in.
TEST_F(OSPlanner, SourceTypeModeSwapsTheColumnsAndTheSignOfAnExpenseSource) {
  const auto D = EncodeDate;
  Record({.Jaar = 2024, .Bedrag = 300});
  BookedMonths("Huur", 1, 10, 2024);
  struct Case {
    bool typeMode;
    double in, uit, start;
  } cases[] = {
      {false, 300, 0, 6500},
      {true, 0, 300, -6500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeMode);
    book.Opties.BronTypeMode = c.typeMode;
    const TOSPlan plan = FillOSPlan(book, session, huur, false, D(2024, 11, 30));
    ASSERT_EQ(plan.Rows.size(), 1u);
    EXPECT_EQ(plan.Rows[0].In, c.in);
    EXPECT_EQ(plan.Rows[0].Uit, c.uit);
    // The rent source received 10 x 650; in type mode an expense shows with the opposite sign.
    EXPECT_DOUBLE_EQ(plan.StartSaldo, c.start);
    // The same sum holds in both modes because the columns swap together with the sign: 6500 + 300
    // = 6800, and in type mode -6500 - 300 = -6800. Changing only one of the two would make the
    // balance run the wrong way.
    EXPECT_DOUBLE_EQ(plan.Rows[0].Saldo, c.start + c.in - c.uit);
  }
}

TEST_F(OSPlanner, InGroupModeATransferBetweenMembersFillsBothColumnsAndLeavesTheBalance) {
  const auto D = EncodeDate;
  WGroepen g;
  g.Naam = "Geld";
  g.Boekjaar = 2024;
  const int groep = book.Groepen.Add(g);
  // Bank and savings are members and rent is not, so the first record below stays inside the group
  // and the second leaves it.
  AddBronToGroep(book, bank, groep);
  AddBronToGroep(book, spaar, groep);
  Record({.Jaar = 2024, .Naar = spaar, .Naam = "Sparen", .Bedrag = 100, .Start = D(2024, 11, 1)});
  Record({.Jaar = 2024, .Naam = "Huur", .Bedrag = 650, .Start = D(2024, 11, 2)});
  // With true as the fourth argument the number is that of a group; with false it is that of a
  // source.
  const TOSPlan plan = FillOSPlan(book, session, groep, true, D(2024, 11, 30));
  ASSERT_EQ(plan.Rows.size(), 2u);
  EXPECT_EQ(plan.Rows[0].Omschrijving, "Sparen");
  EXPECT_EQ(plan.Rows[0].In, 100);
  EXPECT_EQ(plan.Rows[0].Uit, 100);
  // In 100 and out 100 cancel out, so the group's balance stays where it was.
  EXPECT_DOUBLE_EQ(plan.Rows[0].Saldo, plan.StartSaldo);
  EXPECT_EQ(plan.Rows[1].In, 0);
  EXPECT_EQ(plan.Rows[1].Uit, 650);
  EXPECT_DOUBLE_EQ(plan.Rows[1].Saldo, plan.StartSaldo - 650);
  EXPECT_EQ(OSPlanSubject(book, groep, true), "Groep \"Geld\"");
  // Number 0 stands for no source and gives "-" as the name.
  EXPECT_EQ(OSPlanSubject(book, 0, false), "Bron \"-\"");
}

TEST_F(OSPlanner, TheTableShowsTheRowsInTheDisplayCurrencyWithOverdueRowsMarked) {
  const auto D = EncodeDate;
  Record({.Jaar = 2024, .Bedrag = 220.371});
  // October is left unbooked on purpose, so the occurrence of 1 October becomes an overdue row.
  BookedMonths("Huur", 1, 9, 2024);
  AddToekWOS(book, BookBuilder::Tx(bank, huur, D(2024, 10, 2), 10, "Te laat"));
  session.ValutaMode = 0;  // guilders
  const TOSPlan plan = FillOSPlan(book, session, bank, false, D(2024, 11, 30));
  TKVGridModel grid(session.Regional.UserFormatSettings);
  FillOSPlanGrid(book, session, plan, grid);
  // The title row and three rows of the plan.
  ASSERT_EQ(grid.GetRows(), 4);
  EXPECT_EQ(grid.CellData(9, 0).AsString(), "A/T");
  // 1 October (overdue "A"), 2 October (overdue "T"), 1 November.
  EXPECT_EQ(grid.CellData(9, 1).AsString(), "A");
  EXPECT_EQ(grid.CellData(9, 2).AsString(), "T");
  // The plan keeps euro amounts and the conversion belongs to filling the grid: 220.371 euro shows
  // as about 485.63 guilders.
  EXPECT_NEAR(grid.CellData(7, 1).AsFloat(), 220.371 * 2.20371, 1e-6);
  // Overdue rows differ in font by kind: cfAltFont2 for an occurrence of a record, cfAltFont1 for
  // a future transaction. Column 8 keeps the normal font even in an overdue row, and so does the
  // whole of a row that is still to come.
  EXPECT_TRUE(grid.CellFlags(1, 1) & cfAltFont2);
  EXPECT_TRUE(grid.CellFlags(1, 2) & cfAltFont1);
  EXPECT_FALSE(grid.CellFlags(8, 1) & (cfAltFont1 | cfAltFont2));
  EXPECT_FALSE(grid.CellFlags(1, 3) & (cfAltFont1 | cfAltFont2));
  EXPECT_TRUE(grid.CellData(4, 2).IsUnassigned());
  // No rows: one empty row.
  FillOSPlanGrid(book, session, FillOSPlan(book, session, spaar, false, D(2024, 11, 30)), grid);
  EXPECT_EQ(grid.GetRows(), 2);
}

// The entry window as the booking road shows it.
class OSPlannerEntry : public TEditOSWindows {
public:
  // Takes the place of the real window: it notes the description the form was filled with and
  // returns the preset answer at once. The default answer is a cancel, so a test can offer several
  // occurrences without booking any.
  int ShowEntryWindow(TOverschrForm2Model& form) override {
    ++shown;
    omschrijving = form.Omschrijving;
    return answer;
  }
  int answer = mrCancel;
  int shown = 0;
  std::string omschrijving;
};

TEST_F(OSPlanner, AnOccurrenceIsBookedFromItsRecordNotFromWhatTheTableShows) {
  const auto D = EncodeDate;
  // Two sources of the same name: the row keeps the numbers. Last year's record still lists
  // its months; the description comes from the record itself, whatever the book year.
  const int tweede = build.Bron("Huur", 4);
  Record({.Jaar = 2023, .Naar = tweede, .Naam = "Huur", .Bedrag = 220.371, .Start = D(2023, 10, 13)});
  // A weekly record: its periods are week numbers, with 16, 23 and 30 October falling in weeks 42,
  // 43 and 44.
  Record({.Jaar = 2024, .Naam = "Krant", .Bedrag = 10, .Start = D(2024, 10, 16), .PerMaand = false});
  session.ValutaMode = 0;  // guilders on the screen; the booking stays in euro
  const TOSPlan plan = FillOSPlan(book, session, bank, false, D(2024, 10, 31));
  ASSERT_EQ(Periods(plan), "10/2023 11/2023 12/2023 42/2024 43/2024 44/2024");
  OSPlannerEntry windows;
  TOverschrForm2Model model(book, session);
  TEditOSContext road{book, session, model, nullptr, windows, {}};
  struct Case {
    const char* name;
    std::size_t row;
    const char* tekst;
    TDateTime datum;
    int naar;
  } cases[] = {
      {"last year's record, of the same name as another source", 0, "Huur (Oktober/2023)", D(2023, 10, 13), tweede},
      {"last week keeps its date", 3, "Krant (week:42/2024)", D(2024, 10, 16), huur},
      {"next week is booked today", 4, "Krant (week:43/2024)", kPlannerToday, huur},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TOSPlanRow& row = plan.Rows[c.row];
    // The window answers with a cancel here, so nothing may be booked. The prepared transaction
    // stays behind in session.WorkWOS, which the checks below read.
    EXPECT_NE(ExecuteOSPlanOccurrence(book, session, row, &road), mrOk);
    EXPECT_EQ(windows.omschrijving, c.tekst);
    // The date is the earlier of the occurrence's own date and today: 16 October stays, while 23
    // October becomes 20 October. The booking date and the interest date are today in each case.
    EXPECT_EQ(session.WorkWOS.Datum, c.datum);
    EXPECT_EQ(session.WorkWOS.BoekDatum, kPlannerToday);
    EXPECT_EQ(session.WorkWOS.RenteDatum, kPlannerToday);
    EXPECT_EQ(session.WorkWOS.VanBron, bank);
    EXPECT_EQ(session.WorkWOS.NaarBron, c.naar);
    // The session shows guilders at this point, yet the row and the prepared transaction must
    // carry the same euro amount.
    EXPECT_DOUBLE_EQ(session.WorkWOS.Bedrag, row.Bedrag);
    EXPECT_EQ(session.WorkWOS.AOSCode, row.Periode);
  }
  EXPECT_EQ(book.FirstWOS(), nullptr);
  // Saved: the occurrence is no longer planned.
  windows.answer = mrOk;
  // The plan was made before the cancelled attempts and can still be used, because these changed
  // nothing in the book.
  EXPECT_EQ(ExecuteOSPlanOccurrence(book, session, plan.Rows[0], &road), mrOk);
  ASSERT_NE(book.FirstWOS(), nullptr);
  // The margin of half a cent allows for rounding, while a converted amount of about 485.63 would
  // fail by far.
  EXPECT_NEAR(book.FirstWOS()->Bedrag, 220.371, 0.005);  // euro, never the guilder figure
  EXPECT_EQ(book.FirstWOS()->NaarBron, tweede);
  // A plan is a snapshot, so it has to be filled again to show that the booked month 10/2023 has
  // gone.
  EXPECT_EQ(Periods(FillOSPlan(book, session, bank, false, D(2024, 10, 31))), "11/2023 12/2023 42/2024 43/2024 44/2024");
  // Without an entry window nothing is offered.
  const int shown = windows.shown;
  // Without a road the result is 0 and the window counter stays put, so the call neither asks nor
  // books.
  EXPECT_EQ(ExecuteOSPlanOccurrence(book, session, plan.Rows[1], nullptr), 0);
  EXPECT_EQ(windows.shown, shown);
}

// Answers are scripted in the order of the questions: first whether to carry out the transaction,
// then whether to use today's date, because 27 October is still ahead.
TEST_F(OSPlanner, AFutureTransactionLeavesTheListOnlyWhenItWasBooked) {
  const auto D = EncodeDate;
  const int index = AddToekWOS(book, BookBuilder::Tx(bank, huur, D(2024, 10, 27), 75, "Volgende week"));
  // No to the first question, then no to the date question: nothing.
  host.Answer(mrNo);
  EXPECT_FALSE(ExecuteOSPlanFuture(book, session, index));
  host.Answer(mrYes);
  host.Answer(mrNo);
  EXPECT_FALSE(ExecuteOSPlanFuture(book, session, index));
  EXPECT_EQ(host.LastBox().message,
            "De datum van de geselecteerde overschrijving ligt in de toekomst! Wilt u de overschrijving uitvoeren "
            "met de huidige datum als datum?");
  EXPECT_EQ(book.ToekWOSCount(), 1);
  EXPECT_EQ(book.FirstWOS(), nullptr);
  // A closed year refuses: it stays.
  host.Answer(mrYes);
  host.Answer(mrYes);
  host.AnswerLocked(true);
  // Two times yes is not enough: the transaction may leave the future list only after the booking
  // succeeded, or it would be lost from both places.
  EXPECT_FALSE(ExecuteOSPlanFuture(book, session, index));
  EXPECT_EQ(book.ToekWOSCount(), 1);
  // Yes twice: booked today, gone from the future list.
  host.Answer(mrYes);
  host.Answer(mrYes);
  EXPECT_TRUE(ExecuteOSPlanFuture(book, session, index));
  EXPECT_EQ(book.ToekWOSCount(), 0);
  ASSERT_NE(book.FirstWOS(), nullptr);
  // Booked under today's date and not under the planned 27 October, as the second question
  // offered.
  EXPECT_EQ(book.FirstWOS()->Datum, kPlannerToday);
  EXPECT_EQ(book.FirstWOS()->Boekjaar, 2024);
  EXPECT_EQ(session.ClosedYearAllowOnce, 0);
  // Cancelling asks first.
  const int other = AddToekWOS(book, BookBuilder::Tx(bank, huur, D(2024, 11, 27), 75, "Weg"));
  host.Answer(mrNo);
  EXPECT_FALSE(CancelOSPlanFuture(book, other));
  host.Answer(mrYes);
  EXPECT_TRUE(CancelOSPlanFuture(book, other));
  EXPECT_EQ(book.ToekWOSCount(), 0);
}

TEST_F(OSPlanner, TheWatchIsSwitchedOnPausedResumedAndOff) {
  // Euro mode, so the amount typed and the amount stored are the same number.
  session.ValutaMode = 1;
  TSaldoBewakingView v = SaldoBewakingView(book, session, bank, false);
  EXPECT_TRUE(v.Visible);
  EXPECT_FALSE(v.Active);
  EXPECT_EQ(v.Caption, "Saldobewaking\nactiveren");
  // Switched on: the minimum and the days are asked.
  host.AnswerInput("250", true);
  host.AnswerInput("14", true);
  // The toggle acts on the present state. A watch that is off asks for the minimum and then the
  // days, an active one is paused, and a paused one resumes without asking, which is why no
  // answers are scripted for the later two calls.
  SaldoBewakingToggle(book, session, bank);
  EXPECT_FLOAT_EQ(book.Bronnen[bank].SBMinimumSaldo, 250);
  EXPECT_EQ(book.Bronnen[bank].SaldoBewakingDagen, 14);
  v = SaldoBewakingView(book, session, bank, false);
  EXPECT_TRUE(v.Active);
  EXPECT_EQ(v.Caption, "Saldobewaking \n (tijdelijk) uitschakelen");
  EXPECT_EQ(v.DaysCaption, "Over 14 dagen");
  SaldoBewakingToggle(book, session, bank);
  EXPECT_EQ(host.LastBox().message, "Saldo bewaking (tijdelijk) uitgeschakeld");
  // The view is worked out at the moment of the call, so it must be fetched again after each
  // change.
  v = SaldoBewakingView(book, session, bank, false);
  EXPECT_EQ(v.Caption, "Saldobewaking\nheractiveren");
  EXPECT_FALSE(v.Active);
  SaldoBewakingToggle(book, session, bank);
  EXPECT_EQ(host.LastBox().message, "Saldo bewaking opnieuw geactiveerd");
  // Not a whole number of days: refused with the word and asked again; cancelled, nothing
  // changes. 99 days switch the watch off.
  host.Clear();
  host.AnswerInput("x1", true);
  host.AnswerInput("-1", true);
  host.AnswerInput("", false);
  // "x1" and "-1" each bring one message and a new question; the third answer cancels, and the 14
  // days from before stay.
  SaldoBewakingAskDays(book, session, bank);
  EXPECT_EQ(book.Bronnen[bank].SaldoBewakingDagen, 14);
  EXPECT_EQ(host.CountHolding("Het veld \"Dagen\""), 2u) << ::testing::PrintToString(host.Messages());
  EXPECT_TRUE(host.AllAnswersUsed());
  // A minimum that is no amount: asked again, with the word, until it is one.
  host.AnswerInput("2OO", true);
  host.AnswerInput("200", true);
  // The first answer holds two capital letters O in place of zeros, so it looks like 200 but is
  // not a number.
  SaldoBewakingAskMinimum(book, session, bank);
  EXPECT_FLOAT_EQ(book.Bronnen[bank].SBMinimumSaldo, 200);
  EXPECT_EQ(host.CountHolding("Het veld \"Minimale saldo\" bevat geen geldig getal: \"2OO\"."), 1u);
  host.AnswerInput("99", true);
  SaldoBewakingAskDays(book, session, bank);
  // The caption is the one of a watch never switched on, not the one for a paused watch, so the
  // next toggle would start from nothing.
  EXPECT_EQ(SaldoBewakingView(book, session, bank, false).Caption, "Saldobewaking\nactiveren");
  // Not a bank account, or a group: no watch.
  EXPECT_FALSE(SaldoBewakingView(book, session, spaar, false).Visible);
  EXPECT_FALSE(SaldoBewakingView(book, session, bank, true).Visible);
}

TEST_F(OSPlanner, TheRememberedStateRoundTripsAtItsPlaces) {
  TFormDataEntry e{};
  TOSPlannerState s;
  // An entry of zeros lacks the in-use mark, so reading reports that there is nothing to restore.
  EXPECT_FALSE(ReadOSPlannerFormData(e, s));
  s.GroupMode = true;
  s.Year = 2025;
  s.Month = 3;
  s.Day = 31;
  s.Naam = "Vaste lasten é";
  s.HasWidths = true;
  // Each column gets its own width, so that a shifted or swapped column shows up in the
  // comparison.
  for (int c = 0; c < kOSPlannerColumns; ++c) s.Widths[static_cast<std::size_t>(c)] = 40 + c;
  WriteOSPlannerFormData(e, s);
  // The mark is set here on the entry itself, so the test does not count on the write function
  // doing it.
  e[kFdInUse] = 1;
  EXPECT_EQ(e[19], 1);
  // Numbers of two bytes are stored low byte first: 233 + 7 x 256 = 2025.
  EXPECT_EQ(e[21] | (e[22] << 8), 2025);
  EXPECT_EQ(e[23], 3);
  EXPECT_EQ(e[25], 31);
  EXPECT_EQ(e[27], 14);                        // characters, not bytes
  EXPECT_EQ(e[29], 'V');
  // The name starts at 29 with two bytes per character, so the fourteenth, at index 13, stands at
  // 29 + 26 = 55.
  EXPECT_EQ(e[29 + 2 * 13] | (e[30 + 2 * 13] << 8), 0xE9);
  EXPECT_EQ(e[595] | (e[596] << 8), 11111);
  EXPECT_EQ(e[597], 40);
  // The widths lie two bytes apart from 597 on: column 9 is at 597 + 2 x 9 = 615 and holds 40 + 9.
  EXPECT_EQ(e[615], 49);
  TOSPlannerState back;
  ASSERT_TRUE(ReadOSPlannerFormData(e, back));
  EXPECT_TRUE(back.GroupMode);
  EXPECT_EQ(back.Year, 2025);
  EXPECT_EQ(back.Month, 3);
  EXPECT_EQ(back.Day, 31);
  EXPECT_EQ(back.Naam, s.Naam);
  EXPECT_TRUE(back.HasWidths);
  EXPECT_EQ(back.Widths, s.Widths);
}

TEST_F(OSPlanner, TheTablePrintsUnderTheCaptionWithoutASelectionChoice) {
  Record({.Jaar = 2024, .Naam = "Huur printen", .Bedrag = 300});
  TPrintSettingsRec stored = GetPrintSettings(book.Tables, kOSPlannerTag);
  // The stored settings ask for the selection choice on purpose, so finding it off in the dialog
  // shows that the print call itself switched it off.
  stored.ShowPrintSelection = 1;
  PutPrintSettings(book.Tables, kOSPlannerTag, stored);
  TKVGridModel grid(session.Regional.UserFormatSettings);
  FillOSPlanGrid(book, session, FillOSPlan(book, session, bank, false, EncodeDate(2024, 12, 31)), grid);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    test::RecordingPrintDevice device;
    test::ScriptedPrintWindows windows;
    windows.Ok = ok;
    // Starts as true, so the check below also fails if the dialog never ran the callback.
    bool selectionOffered = true;
    windows.Choose = [&](TPrintSettingsRec& s) { selectionOffered = s.ShowPrintSelection != 0; };
    TPrintEngine engine{device, windows, clock, session.Regional.UserFormatSettings};
    TKVGridPrinter printer(grid, engine);
    EXPECT_EQ(PrintOSPlanGrid(book, engine, "Saldo voorspeller", grid, printer), ok);
    EXPECT_EQ(windows.DialogsShown, 1);
    EXPECT_EQ(device.Pages.empty(), !ok);
    // After a cancelled dialog there are no pages to look at; the remaining checks hold for a
    // printed job only.
    if (!ok) continue;
    EXPECT_FALSE(selectionOffered);
    EXPECT_TRUE(device.PageHasText(1, "Saldo voorspeller"));
    EXPECT_TRUE(device.PageHasText(1, "Huur printen"));
    EXPECT_EQ(grid.PrintBottomMargin, 20);  // raised for the job only
  }
}

TEST_F(OSPlanner, TheHorizonFollowsTheDateMode) {
  const auto D = EncodeDate;
  struct Case {
    uint8_t mode;
    TDateTime given, expected;
  } cases[] = {
      {1, D(2025, 5, 1), D(2024, 10, 27)},
      {2, D(2025, 5, 1), D(2024, 11, 20)},
      {3, D(2025, 5, 1), D(2024, 10, 31)},
      {0, D(2025, 5, 1), D(2025, 5, 1)},
      {0, D(2024, 10, 1), D(2024, 11, 20)},
      {0, 0, D(2024, 11, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Modes 1 to 3 ignore the given date and count from today: a week on, a month on, and the end
    // of this month. Mode 0 takes the given date if it lies ahead; a past or zero date falls back
    // to a month from today.
    EXPECT_EQ(OSPlannerHorizon(c.mode, c.given, kPlannerToday), c.expected);
  }
  // The fixture's book year is 2024, so a horizon up to 31 December needs no remark, while one day
  // later the balances rest on settings of a year before the horizon.
  EXPECT_EQ(OSPlanBasedOnYear(session, D(2024, 12, 31)), "");
  EXPECT_EQ(OSPlanBasedOnYear(session, D(2025, 1, 1)),
            "Saldo's gebaseerd op bron- en groepinstellingen in boekjaar 2024");
}

}  // namespace
}  // namespace kv
