// The due list with the clock fixed on 15 June 2024: which occurrence of a fully automatic
// recurring transaction is listed (skips, intervals, short months, last year's December, end
// dates, future transactions made for it), which future transactions are due, and what carrying
// out the actions books, cancels and refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoOSBuilder.h"
#include "../overviews/OverzichtTestUtil.h"
#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/mainwindow/KZBoekjaren.h"
#include "engine/planning/KVFullAutoOS.h"
#include "engine/transactions/TOverschrForm2Model.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

// Sets up a small book with one bank account and two expense sources, fills a due list from it,
// optionally changes the action of some rows, executes the list and then checks the counters, the
// book and the dialogs. List rows point into the book by index, so a test that wants to see the
// effect of a run fills a new list afterwards. The fixture fixes the clock at this date, which
// makes an occurrence of 1 June due and one of 1 July not yet due. The year turn test at the end
// builds its own book, because it has to move the clock.
const TDateTime kDueToday = EncodeDate(2024, 6, 15);

// Fields are filled by position, so a test names only the leading ones it needs and the rest keep
// their defaults. With {} the record runs monthly from 1 January 2024 with nothing skipped and an
// end date far beyond the test dates. Reordering the fields would silently change the meaning of
// the initializers below.
struct TDueRecord {
  int jaar = 2024;
  TDateTime start = EncodeDate(2024, 1, 1);
  int perX = 1;
  bool monthly = true;
  int overslaan = 0;
  int modus = 3;
  // The case that tests the end date replaces both this and modus: modus 1 with 31 March 2024, so
  // the occurrence of 10 April falls outside.
  TDateTime end = EncodeDate(2200, 12, 31);
};

class FullAutoOS : public ::testing::Test {
protected:
  // The session takes the clock, and the builder takes the book, so both depend on the declaration
  // order of the members below. The book covers 2022 to 2024, which lets the cases reach back to a
  // record of two years ago.
  FullAutoOS() : clock(kDueToday), session(clock), build(book, 2022, 2024) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    book.Opties.ToonToekomstigeOS = true;
    bank = build.Bron("Betaalrekening", 1);
    huur = build.Bron("Huur", 4);
    energie = build.Bron("Energie", 4);
  }

  // Returns the index in AutoWOS through which the tests later read or change the record. A naar
  // of 0 stands for huur.
  int AO(const std::string& naam, const TDueRecord& d, int naar = 0) {
    return book.AutoWOS.Add(test::MakeAutoOS({d.jaar, bank, naar ? naar : huur, naam, 750, d.start, d.end, d.perX,
                                               d.monthly, d.modus, true, d.overslaan}));
  }

  // A booking of occurrence `period` of `year` made on `date`.
  void Booked(const std::string& tekst, int period, int year, TDateTime date, int naar = 0) {
    Overschrijvingen w = BookBuilder::Tx(bank, naar ? naar : huur, date, 750, tekst);
    // These two fields tie the booking to its occurrence. The parameterized cases book under the
    // text "Huur (vorige)", which names no month, so the next occurrence there cannot come from
    // the description.
    w.AOSCode = static_cast<uint8_t>(period);
    w.AOSJaar = year;
    ASSERT_TRUE(InsertWOS(book, session, w));
  }

  // Returns the index in ToekWOS, the same number that a due row for it carries in Index. It
  // leaves the occurrence fields alone, so the transaction belongs to no recurring record.
  int Future(TDateTime date, const std::string& tekst, int naar = 0) {
    Overschrijvingen w = BookBuilder::Tx(bank, naar ? naar : energie, date, 120, tekst);
    return AddToekWOS(book, w);
  }

  // Rows of Soort 1 give their own text; other rows give "TO " and their index, so one comparison
  // checks the kind, the identity and the order of the rows.
  std::vector<std::string> Texts(const TFullAutoOSList& list) const {
    std::vector<std::string> t;
    for (const FullAutoOSEntry& e : list.Rows) t.push_back(e.Soort == 1 ? e.Tekst : "TO " + std::to_string(e.Index));
    return t;
  }

  // The listed transactions of `naar`, oldest first.
  std::vector<Overschrijvingen> Bookings(int naar) const {
    // Copies are returned, so the result stays as it was when a test books more afterwards.
    std::vector<Overschrijvingen> out;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->NaarBron == naar) out.push_back(*p);
    return out;
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, huur = 0, energie = 0;
};

// One record, at most one earlier booking, and the row expected from them. Skips count from the
// occurrence after the booked one: with March booked and two skipped, April and May drop out and
// June is due; with three, July would be next and lies after today. An interval steps likewise:
// September 2023 every three months with one skip passes December and gives March 2024. For weekly
// records the period is a week number, so week 51 with one skip passes week 52 and gives week 1 of
// 2024.
struct TDueCase {
  const char* name;
  TDueRecord record;
  int bookedPeriod, bookedYear;  // 0: nothing booked
  TDateTime bookedOn;
  const char* tekst;             // "" when nothing is due
  int period, periodYear;
  TDateTime date;
};

// Joins the book of the fixture with the case parameter, so each case starts from a fresh book.
class FullAutoOSDue : public FullAutoOS, public ::testing::WithParamInterface<TDueCase> {};

TEST_P(FullAutoOSDue, ListsTheFirstDueOccurrence) {
  const TDueCase& c = GetParam();
  AO("Huur", c.record);
  if (c.bookedPeriod) Booked("Huur (vorige)", c.bookedPeriod, c.bookedYear, c.bookedOn);
  const TFullAutoOSList list = FillFullAutoOSList(book, session);
  // Must return before the row checks, since an empty list has no Rows[0].
  if (std::string(c.tekst).empty()) {
    EXPECT_EQ(list.AOCount, 0) << (list.Rows.empty() ? "" : list.Rows[0].Tekst);
    return;
  }
  ASSERT_EQ(list.AOCount, 1);
  const FullAutoOSEntry& e = list.Rows[0];
  EXPECT_EQ(e.Tekst, c.tekst);
  EXPECT_EQ(e.Periode, c.period);
  EXPECT_EQ(e.PeriodeJaar, c.periodYear);
  EXPECT_EQ(e.Datum, c.date);
  EXPECT_EQ(e.Soort, 1);
  // A newly filled row already has the action to execute, so a list that is run unchanged books
  // its rows.
  EXPECT_EQ(e.Actie, faUitvoeren);
}

// clang-format off
const TDueCase kDueCases[] = {
  {"MonthlyBookedThroughMarchGivesApril", {}, 3, 2024, D(2024, 3, 1), "Huur (April/2024)", 4, 2024, D(2024, 4, 1)},
  {"TwoSkippedGivesJune", {2024, D(2024, 1, 1), 1, true, 2}, 3, 2024, D(2024, 3, 1), "Huur (Juni/2024)", 6, 2024,
   D(2024, 6, 1)},
  {"ThreeSkippedLiesAfterToday", {2024, D(2024, 1, 1), 1, true, 3}, 3, 2024, D(2024, 3, 1), "", 0, 0, 0},
  {"EveryThreeMonthsFromSeptemberWithOneSkippedGivesMarch", {2023, D(2023, 3, 1), 3, true, 1}, 9, 2023,
   D(2023, 9, 1), "Huur (Maart/2024)", 3, 2024, D(2024, 3, 1)},
  {"StartDay31GivesTheLastOfApril", {2024, D(2024, 1, 31)}, 3, 2024, D(2024, 3, 31), "Huur (April/2024)", 4, 2024,
   D(2024, 4, 30)},
  {"LastYearsDecemberIsStillListed", {2023, D(2023, 1, 5)}, 11, 2023, D(2023, 11, 5), "Huur (December/2023)", 12,
   2023, D(2023, 12, 5)},
  {"ARecordOfTwoYearsAgoIsNot", {2022, D(2022, 1, 5)}, 11, 2022, D(2022, 11, 5), "", 0, 0, 0},
  {"AnOccurrenceAfterTheEndDateIsNot", {2024, D(2024, 1, 10), 1, true, 0, 1, D(2024, 3, 31)}, 3, 2024,
   D(2024, 3, 10), "", 0, 0, 0},
  {"WeeklySkipRunsPastWeek52IntoTheNextYear", {2023, D(2023, 1, 2), 1, false, 1}, 51, 2023, D(2023, 12, 18),
   "Huur (week: 1/2024)", 1, 2024, D(2024, 1, 1)},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, FullAutoOSDue, ::testing::ValuesIn(kDueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second half checks that a waiting transaction for April holds the record back entirely: the
// list becomes empty, and May, although its date has passed too, is not offered instead.
TEST_F(FullAutoOS, OnlyFullyAutomaticOnesWithoutAFutureTransactionForTheOccurrenceAreListed) {
  const int semi = AO("Energie", {}, energie);
  book.AutoWOS[semi].VolAutomatisch = 0;
  AO("Huur", {});
  Booked("Huur (Maart/2024)", 3, 2024, D(2024, 3, 1));
  EXPECT_EQ(Texts(FillFullAutoOSList(book, session)), std::vector<std::string>{"Huur (April/2024)"});
  // A future transaction made for April: the occurrence is waiting there already.
  Overschrijvingen w = BookBuilder::Tx(bank, huur, D(2024, 7, 1), 750, "Huur (April/2024)");
  w.AOSCode = 4;
  w.AOSJaar = 2024;
  ASSERT_GT(AddToekWOS(book, w), 0);
  // With the setting off, the waiting transaction still blocks the April occurrence; the setting
  // governs the listing of future transactions, not this check.
  book.Opties.ToonToekomstigeOS = false;
  EXPECT_EQ(FillFullAutoOSList(book, session).Count(), 0);
}

// Three transactions around the boundary: one dated today is due, one dated tomorrow is not, and
// one of three days ago is left out because it is marked to be skipped. Only the first may remain.
TEST_F(FullAutoOS, AFutureTransactionIsDueFromItsDateAndOnlyWhenTheSettingAsks) {
  const int today = Future(kDueToday, "Vandaag");
  const int tomorrow = Future(kDueToday + 1, "Morgen");
  const int skipped = Future(kDueToday - 3, "Overgeslagen");
  book.ToekWOS[static_cast<std::size_t>(skipped)]->ToekomstigeOSOverslaan = 1;
  TFullAutoOSList list = FillFullAutoOSList(book, session);
  EXPECT_EQ(list.TOCount, 1);
  EXPECT_EQ(Texts(list), std::vector<std::string>{"TO " + std::to_string(today)});
  (void)tomorrow;
  book.Opties.ToonToekomstigeOS = false;
  EXPECT_EQ(FillFullAutoOSList(book, session).Count(), 0);
}

// With March booked and one skip, April is passed over and May is booked. The skip must then
// return to 0: if it stayed at 1, June would be passed over as well, July would lie after today
// and the last list would be empty.
TEST_F(FullAutoOS, ExecutingBooksTheOccurrenceAndClearsTheSkips) {
  const int i = AO("Huur", {2024, D(2024, 1, 1), 1, true, 1});
  Booked("Huur (Maart/2024)", 3, 2024, D(2024, 3, 1));
  book.AutoWOS[i].RelatieNummer = 7;
  book.AutoWOS[i].OpmerkingNummer = StoreRemark(book, 0, "Contract 12");
  book.AutoWOS[i].OpmerkingenKopieren = 1;
  const TFullAutoOSList list = FillFullAutoOSList(book, session);
  ASSERT_EQ(Texts(list), std::vector<std::string>{"Huur (Mei/2024)"});
  // No entry window context is passed; an ordinary booking like this one goes straight into the
  // book.
  const TFullAutoOSResult result = ExecuteFullAutoOS(book, session, list, nullptr);
  EXPECT_EQ(result.Booked, 1);
  const std::vector<Overschrijvingen> b = Bookings(huur);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1].Omschrijving, "Huur (Mei/2024)");
  EXPECT_EQ(b[1].AOSCode, 5);
  EXPECT_EQ(b[1].AOSJaar, 2024);
  EXPECT_EQ(b[1].Datum, D(2024, 5, 1));
  EXPECT_EQ(b[1].Bedrag, 750);
  EXPECT_EQ(b[1].RelatieNummer, 7);
  // The booking refers to the same remark number as the record, not to a second remark with the
  // same text.
  EXPECT_EQ(b[1].OpmerkingNummer, book.AutoWOS[i].OpmerkingNummer);
  EXPECT_EQ(book.AutoWOS[i].Overslaan, 0);
  EXPECT_EQ(Texts(FillFullAutoOSList(book, session)), std::vector<std::string>{"Huur (Juni/2024)"});
  EXPECT_EQ(host.Count(), 0u);
}

// The first pass cancels April and the second cancels May, each adding one skip, so June is next.
// The clock stands still; what moves the list on is the stored skip count, which is why the list
// is filled again in each pass.
TEST_F(FullAutoOS, CancellingOnTwoDaysSkipsTwoOccurrencesAndPostponingNothing) {
  const int i = AO("Huur", {});
  Booked("Huur (Maart/2024)", 3, 2024, D(2024, 3, 1));
  for (int day = 0; day < 2; ++day) {
    TFullAutoOSList list = FillFullAutoOSList(book, session);
    ASSERT_EQ(list.AOCount, 1);
    SetFullAutoOSStatus(list, 0, 0, faAnnuleren);
    EXPECT_EQ(ExecuteFullAutoOS(book, session, list, nullptr).Cancelled, 1);
  }
  EXPECT_EQ(book.AutoWOS[i].Overslaan, 2);
  TFullAutoOSList list = FillFullAutoOSList(book, session);
  EXPECT_EQ(Texts(list), std::vector<std::string>{"Huur (Juni/2024)"});
  // The last row given, 5, lies beyond the single row in this list; the range may run past the
  // end.
  SetFullAutoOSStatus(list, 0, 5, faUitstellen);
  ExecuteFullAutoOS(book, session, list, nullptr);
  EXPECT_EQ(book.AutoWOS[i].Overslaan, 2);
  // The one booking is the March one made in the setup, so neither cancelling nor postponing has
  // booked anything.
  EXPECT_EQ(Bookings(huur).size(), 1u);
}

// A successful booking sets the skips back to 0, so that reset may only follow once the store has
// accepted the transaction. Here it is refused, and both skips must still be there.
TEST_F(FullAutoOS, ARefusedBookingKeepsTheEarlierCancellations) {
  // Huur is no longer active in 2024: the store refuses the booking.
  const int oud = build.Bron("Oude huur", 4, {2023});
  const int i = AO("Huur", {2024, D(2024, 1, 1), 1, true, 2}, oud);
  Booked("Huur (Maart/2023)", 3, 2023, D(2023, 3, 1), oud);
  TFullAutoOSList list = FillFullAutoOSList(book, session);
  ASSERT_EQ(list.AOCount, 1);
  const TFullAutoOSResult result = ExecuteFullAutoOS(book, session, list, nullptr);
  EXPECT_EQ(result.Booked, 0);
  EXPECT_EQ(result.Refused, 1);
  EXPECT_EQ(book.AutoWOS[i].Overslaan, 2);
  EXPECT_GE(host.Count(), 1u);
}

// A count of 255 is the limit: one more cancellation must neither wrap round nor end the run. The
// first row is refused with a message and the second still goes from 0 to 1.
TEST_F(FullAutoOS, AFullSkipCountRefusesThatRowAndTheOthersGoOn) {
  const int full = AO("Huur", {2024, D(2024, 1, 1), 1, true, 255});
  const int other = AO("Energie", {}, energie);
  TFullAutoOSList list;
  // The rows as the list would give them; 255 skips put the first one far away.
  FullAutoOSEntry a;
  a.Index = full;
  a.Soort = 1;
  a.Actie = faAnnuleren;
  FullAutoOSEntry b = a;
  b.Index = other;
  list.Rows = {a, b};
  list.AOCount = 2;
  const TFullAutoOSResult result = ExecuteFullAutoOS(book, session, list, nullptr);
  EXPECT_EQ(result.Refused, 1);
  EXPECT_EQ(result.Cancelled, 1);
  EXPECT_EQ(book.AutoWOS[full].Overslaan, 255);
  EXPECT_EQ(book.AutoWOS[other].Overslaan, 1);
  // One dialog for two rows: the row that succeeded reports nothing.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("255"), std::string::npos);
}

// The rows hold ToekWOS indexes from the moment the list was filled. Working from the end means
// that removing a transaction cannot shift the index of a row still to be handled. Here the second
// is booked, then the first is deleted, and both leave the future list.
TEST_F(FullAutoOS, FutureRowsAreHandledLastToFirstAndACancelDeletesWithItsRemark) {
  const int first = Future(kDueToday - 2, "Eerste");
  const int second = Future(kDueToday - 1, "Tweede");
  const int remark = StoreRemark(book, 0, "Weg ermee");
  book.ToekWOS[static_cast<std::size_t>(first)]->OpmerkingNummer = remark;
  TFullAutoOSList list = FillFullAutoOSList(book, session);
  ASSERT_EQ(list.TOCount, 2);
  SetFullAutoOSStatus(list, 0, 0, faAnnuleren);
  const TFullAutoOSResult result = ExecuteFullAutoOS(book, session, list, nullptr);
  EXPECT_EQ(result.Booked, 1);
  EXPECT_EQ(result.Cancelled, 1);
  EXPECT_EQ(book.ToekWOSCount(), 0);
  const std::vector<Overschrijvingen> b = Bookings(energie);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].Omschrijving, "Tweede");
  // The remark goes along with the cancelled transaction; otherwise its text would remain with
  // nothing referring to it.
  EXPECT_EQ(GetRemarkText(book, remark), "");
  (void)second;
}

// Removal from the future list may only follow an accepted booking, or a refusal would lose the
// transaction altogether.
TEST_F(FullAutoOS, ADueFutureTransactionTheStoreRefusesStaysAmongTheFutureOnes) {
  const int oud = build.Bron("Oud", 4, {2023});
  Future(kDueToday - 1, "Niet meer actief", oud);
  TFullAutoOSList list = FillFullAutoOSList(book, session);
  ASSERT_EQ(list.TOCount, 1);
  const TFullAutoOSResult result = ExecuteFullAutoOS(book, session, list, nullptr);
  EXPECT_EQ(result.Refused, 1);
  EXPECT_EQ(book.ToekWOSCount(), 1);
}

// The first row is the December 2023 occurrence, the second the one of 5 June 2024. Refusing the
// first must not stop the second.
TEST_F(FullAutoOS, AClosedYearSkipsThatRowOnlyAndEachRowIsAskedAnew) {
  AO("Huur", {2023, D(2023, 1, 5)});
  AO("Energie", {2024, D(2024, 1, 5)}, energie);
  Booked("Huur (November/2023)", 11, 2023, D(2023, 11, 5));
  Booked("Energie (Mei/2024)", 5, 2024, D(2024, 5, 5), energie);
  // Cleared after the setup bookings, so that entry 0 below is the first check made for the list.
  host.lockChecks.clear();
  host.AnswerLocked(true);   // 2023 is closed and the user cancels
  host.AnswerLocked(false);
  // A permission left over from an earlier action. It must not let the first row through unasked,
  // and it must be used up or withdrawn by the end of the run.
  session.ClosedYearAllowOnce = 1;
  const TFullAutoOSList list = FillFullAutoOSList(book, session);
  ASSERT_EQ(list.AOCount, 2);
  const TFullAutoOSResult result = ExecuteFullAutoOS(book, session, list, nullptr);
  EXPECT_EQ(result.Booked, 1);
  EXPECT_EQ(result.Refused, 1);
  ASSERT_GE(host.lockChecks.size(), 2u);
  EXPECT_EQ(host.lockChecks[0].what, "Automatische overschrijving uitvoeren");
  EXPECT_EQ(host.lockChecks[0].date, D(2023, 12, 5));
  EXPECT_EQ(session.ClosedYearAllowOnce, 0);
  // Only the November booking of the setup; energie has its May booking and the new one of June.
  EXPECT_EQ(Bookings(huur).size(), 1u);
  EXPECT_EQ(Bookings(energie).size(), 2u);
}

TEST_F(FullAutoOS, TheGridShowsTheRowsWithTheirActions) {
  AO("Huur", {});
  Booked("Huur (Maart/2024)", 3, 2024, D(2024, 3, 1));
  Future(kDueToday, "Energie juni");
  TFullAutoOSList list = FillFullAutoOSList(book, session);
  // List rows count from 0 and grid row 0 is the header, so this second list row is checked as
  // grid row 2.
  SetFullAutoOSStatus(list, 1, 1, faAnnuleren);
  TKVGridModel grid(session.Regional.UserFormatSettings);
  FillFullAutoOSGrid(book, session, list, grid);
  ASSERT_EQ(grid.GetRows(), 3);
  const std::vector<std::string> header = {"Actie", "Type", "Datum", "VanBron", "NaarBron", "Omschrijving", "Bedrag"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(Txt(grid, c, 0), header[static_cast<std::size_t>(c)]);
  auto cell = [&grid](int c, int r) { return Txt(grid, c, r); };
  EXPECT_EQ(cell(0, 1), "Uitvoeren");
  EXPECT_EQ(cell(1, 1), "AO");
  EXPECT_EQ(cell(3, 1), "Betaalrekening");
  EXPECT_EQ(cell(4, 1), "Huur");
  EXPECT_EQ(cell(5, 1), "Huur (April/2024)");
  EXPECT_EQ(cell(0, 2), "Annuleren");
  EXPECT_EQ(cell(1, 2), "TO");
  EXPECT_EQ(cell(5, 2), "Energie juni");
  // Read as a number rather than as text, so the check does not depend on the regional format of
  // amounts.
  EXPECT_EQ(grid.CellData(6, 2).AsFloat(), 120);
}

// The entry window as the booking road shows it: what it was given, then cancelled.
class FullAutoOSEntryWindow : public TEditOSWindows {
public:
  // Copies the fields out of the form while the call lasts and answers as if the user cancelled. A
  // later call overwrites the earlier values, so after two windows only the last one can be
  // checked; shown keeps the count.
  int ShowEntryWindow(TOverschrForm2Model& form) override {
    ++shown;
    omschrijving = form.Omschrijving;
    van = form.VanBronIndex;
    naar = form.NaarBronIndex;
    toekNr = form.ToekNr;
    return mrCancel;
  }
  int shown = 0, van = 0, naar = 0, toekNr = 0;
  std::string omschrijving;
};

TEST_F(FullAutoOS, AFundBookingGoesToTheEntryWindowAndStaysDueWithoutOne) {
  const int fonds = build.Fonds("Wereldfonds");
  // The builder returns the index of the fund; transactions need the number of the source that
  // belongs to it.
  const int eigen = book.Belfondsen[fonds].BronNr;
  const int i = AO("Inleg", {2024, D(2024, 1, 1), 1, true, 1}, eigen);
  const int future = Future(kDueToday - 1, "Extra inleg", eigen);
  FullAutoOSEntryWindow windows;
  TOverschrForm2Model model(book, session);
  TEditOSContext road{book, session, model, nullptr, windows, {}};
  const TFullAutoOSList list = FillFullAutoOSList(book, session);
  ASSERT_EQ(list.AOCount, 1);
  ASSERT_EQ(list.TOCount, 1);
  // Without an entry window nothing is done with them.
  TFullAutoOSResult result = ExecuteFullAutoOS(book, session, list, nullptr);
  EXPECT_EQ(result.Refused, 2);
  EXPECT_EQ(windows.shown, 0);
  result = ExecuteFullAutoOS(book, session, list, &road);
  // Opened counts windows shown, whatever the user answered; both were cancelled and still count.
  EXPECT_EQ(result.Opened, 2);
  ASSERT_EQ(windows.shown, 2);
  // The future one last: it was opened as itself.
  EXPECT_EQ(windows.toekNr, future);
  EXPECT_EQ(windows.omschrijving, "Extra inleg");
  EXPECT_EQ(windows.van, bank);
  EXPECT_EQ(windows.naar, eigen);
  // The user cancelled: nothing booked, the skips as they were, the future one still waiting.
  EXPECT_EQ(book.AutoWOS[i].Overslaan, 1);
  EXPECT_EQ(book.ToekWOSCount(), 1);
  EXPECT_EQ(Bookings(eigen).size(), 0u);
}

// The year turn: a household's 2026 with "Telefoon", stored by an earlier version with its start
// in January 2027, and "Huur", every month, booked through November. The new book year 2027
// copies both; in January the due list offers each occurrence once and "Start" books it once.
TEST(FullAutoOSYearTurn, ARecordAndItsCopyForTheNewYearOfferEachOccurrenceOnce) {
  ScriptedDialogHost host;
  TFixedClock clock(EncodeDate(2026, 12, 20));
  Session session(clock);
  Book book;
  BookBuilder build(book, 2026, 2026);
  host.Attach(book);
  session.CurBoekjaar = 2026;
  session.SelBoekjaar = 2026;
  const int bank = build.Bron("Betaalrekening", 1);
  const int telefoon = build.Bron("Telefoon", 4);
  const int huur = build.Bron("Huur", 4);
  // Belongs to book year 2026 although its first occurrence is in 2027. After the copy, two
  // records can therefore both claim January 2027.
  const int tel = book.AutoWOS.Add(test::MakeAutoOS({2026, bank, telefoon, "Telefoon", 35, D(2027, 1, 1),
                                                      D(2027, 12, 31), 1, true, 1, true, 0}));
  book.AutoWOS.Add(test::MakeAutoOS({2026, bank, huur, "Huur", 750, D(2026, 1, 1), D(2200, 12, 31), 1, true, 3, true, 0}));
  Overschrijvingen november = BookBuilder::Tx(bank, huur, D(2026, 11, 1), 750, "Huur (November/2026)");
  november.AOSCode = 11;
  november.AOSJaar = 2026;
  ASSERT_TRUE(InsertWOS(book, session, november));

  TNieuwBoekjaar keuze;
  keuze.AutoOS = true;
  // Queued before the call, because the question is put while the year is being added.
  host.Answer(mrNo);  // no carried start balance asked for
  ASSERT_EQ(AddBoekjaar(book, session, keuze, nullptr), 2027);
  // Two originals and their two copies.
  ASSERT_EQ(book.AutoWOS.Count(), 4);

  // On 15 January both the December and the January occurrence of Huur have passed, while only
  // November was booked.
  clock.Set(EncodeDate(2027, 1, 15));
  session.CurBoekjaar = 2027;
  session.SelBoekjaar = 2027;
  const TFullAutoOSList list = FillFullAutoOSList(book, session);
  std::vector<std::string> texts;
  for (const FullAutoOSEntry& e : list.Rows) texts.push_back(e.Tekst);
  EXPECT_EQ(texts, (std::vector<std::string>{"Telefoon (Januari/2027)", "Huur (December/2026)", "Huur (Januari/2027)"}));
  ASSERT_EQ(list.AOCount, 3);
  // The occurrence of 2027 comes from the record of 2027 (where the user keeps its new amount).
  EXPECT_EQ(book.AutoWOS[list.Rows[0].Index].Jaar, 2027);
  EXPECT_NE(list.Rows[0].Index, tel);

  EXPECT_EQ(ExecuteFullAutoOS(book, session, list, nullptr).Booked, 3);
  double paid = 0;
  int bookings = 0;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (p->NaarBron == telefoon) {
      paid += p->Bedrag;
      ++bookings;
    }
  // If the original and the copy both offered January, there would be 2 bookings and 70 paid.
  EXPECT_EQ(bookings, 1);
  EXPECT_EQ(paid, 35);
  // The next monthly occurrences fall on 1 February, after the clock date, so nothing is left to
  // offer.
  EXPECT_EQ(FillFullAutoOSList(book, session).AOCount, 0);
}

}  // namespace
}  // namespace kv
