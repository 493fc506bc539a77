/*
 * Drives the booking flow for transactions between two sources: creating, changing, copying,
 * splitting and carrying out planned ones, with the dates, duplicates and closed years that steer
 * it. A test queues what the user does in `users` and the answers to message boxes in `host`, then
 * calls CreateOS, EditOS or a function built on them, which plays these back in order. What the
 * entry window showed is read from `shown`; the outcome is read from the list, the future
 * transactions, the totals and the remarks. The queues must be filled before the call. A changed
 * transaction is stored as a new block, so tests find it again through the list or a handle and
 * not through the old pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BookingFixture.h"
#include "SaldoWalk.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"

namespace kv::test {
namespace {

using EditOS_ = BookingFixture;

// The whole path of one booking: the typed text "12,50" has a decimal comma and must arrive as
// 12.5 in the record, in what the from source paid and in what the to source received. Both
// sources are marked as selected first, because the release of their buttons is checked at the
// end.
TEST_F(EditOS_, TwoSourcesBecomeAStoredTransaction) {
  users.push_back(Fill("12,50", "Markt"));
  TEditOSContext ctx = Ctx();
  session.SelVanBron = bank;
  session.SelNaarBron = boodschappen;
  EXPECT_EQ(CreateOS(ctx, bank, boodschappen), eoStored);

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Caption, "Nieuwe Overschrijving");
  EXPECT_FALSE(shown[0].AbortButVisible);
  EXPECT_EQ(shown[0].EnterDate1, clock.Today());  // the date proposed: today

  const std::vector<WOSPointer> all = ListedAll();
  ASSERT_EQ(all.size(), 1u);
  const Overschrijvingen& t = *all[0];
  EXPECT_EQ(t.VanBron, bank);
  EXPECT_EQ(t.NaarBron, boodschappen);
  EXPECT_DOUBLE_EQ(t.Bedrag, 12.5);
  EXPECT_EQ(t.Omschrijving, "Markt");
  EXPECT_EQ(t.Boekjaar, 2024);
  EXPECT_EQ(t.Valuta, 1);
  EXPECT_GT(t.OSNummer, 0);
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 12.5);
  EXPECT_DOUBLE_EQ(Received(boodschappen, 2024), 12.5);
  EXPECT_EQ(session.LastOSDate, clock.Today());

  // The views were told both sources and then that the booking's changes were done (where the
  // worksheet shows the new totals and works its formulas out again); the actions followed, the
  // pressed buttons came up.
  EXPECT_NE(std::find(host.updatedBronnen.begin(), host.updatedBronnen.end(), bank), host.updatedBronnen.end());
  EXPECT_NE(std::find(host.updatedBronnen.begin(), host.updatedBronnen.end(), boodschappen), host.updatedBronnen.end());
  EXPECT_TRUE(told.pending.empty()) << "every change was followed by the end of its operation";
  std::vector<int> toldSources;
  // One booking may report its sources over several finished operations, so their lists are joined
  // and only the presence of each source is tested, not order or repetition.
  for (const std::vector<int>& operation : told.done) toldSources.insert(toldSources.end(), operation.begin(), operation.end());
  EXPECT_NE(std::find(toldSources.begin(), toldSources.end(), bank), toldSources.end());
  EXPECT_NE(std::find(toldSources.begin(), toldSources.end(), boodschappen), toldSources.end());
  EXPECT_EQ(mainActionUpdates, 1);
  EXPECT_EQ(released, (std::vector<int>{bank, boodschappen}));
}

// The border lies between today, 15 March 2024, and the day after. Both cases run on the same
// book, so the counts are compared with those taken just before each booking. The total of 40 at
// the end comes from the first case alone; had the future one counted too it would be 80.
TEST_F(EditOS_, ADateAfterTodayGoesToTheFutureTransactions) {
  struct Case {
    TDateTime date;
    bool future;
  } cases[] = {{EncodeDate(2024, 3, 15), false}, {EncodeDate(2024, 3, 16), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.future);
    users.push_back(Fill("40", "Huur", c.date));
    TEditOSContext ctx = Ctx();
    const int listed = book.WOS.Count();
    const int future = book.ToekWOSCount();
    EXPECT_EQ(CreateOS(ctx, bank, spaar), eoStored);
    EXPECT_EQ(book.WOS.Count(), listed + (c.future ? 0 : 1));
    EXPECT_EQ(book.ToekWOSCount(), future + (c.future ? 1 : 0));
  }
  // Future transactions are numbered from 1, so this is the first and only one.
  EXPECT_EQ(book.ToekWOS[1]->BoekDatum, EncodeDate(2024, 3, 16));
  // The future transaction counts in no total yet.
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 40);
}

// A transaction with the same sources, date and amount is already listed when the new one is
// entered. The description plays no part in the comparison. A flag on either of the two sources is
// enough to suppress the question, which leaves two rows without anything being asked.
TEST_F(EditOS_, DuplicateQuestionOnlyForNewTransactionsWithoutTheNoDuplicateFlag) {
  struct Case {
    const char* name;
    bool vanFlag, naarFlag;
    bool asked;
    int answer;  // to the question
    uint8_t result;
    int listedAfter;
  } cases[] = {
      {"declined", false, false, true, mrNo, eoDuplicate, 1},
      {"accepted", false, false, true, mrYes, eoStored, 2},
      {"from source flagged", true, false, false, 0, eoStored, 2},
      {"to source flagged", false, true, false, 0, eoStored, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    book.WOS.Clear();
    // The totals are kept in the sources, apart from the list, so they are zeroed along with it.
    // The flags are reset here too, before the case sets its own on the two sources.
    for (WBronnen& b : book.Bronnen) b.Uitgaven.fill(0), b.Inkomsten.fill(0), b.GeenDubbelWaarschuwing = 0;
    book.Bronnen[bank].GeenDubbelWaarschuwing = c.vanFlag;
    book.Bronnen[boodschappen].GeenDubbelWaarschuwing = c.naarFlag;
    Listed(bank, boodschappen, EncodeDate(2024, 3, 1), 25);
    host.Clear();
    mainActionUpdates = 0;
    released.clear();
    session.SelVanBron = bank;
    // An answer is queued just for the cases that ask. AllAnswersUsed then fails if an expected
    // question never came.
    if (c.asked) host.Answer(c.answer);
    users.push_back(Fill("25", "Bakker", EncodeDate(2024, 3, 1)));
    TEditOSContext ctx = Ctx();
    EXPECT_EQ(CreateOS(ctx, bank, boodschappen), c.result);
    EXPECT_EQ(book.WOS.Count(), c.listedAfter);
    EXPECT_TRUE(host.AllAnswersUsed());
    if (c.asked) {
      ASSERT_GE(host.Count(), 1u);
      EXPECT_EQ(host.Boxes()[0].message,
                "Er bestaat reeds een overschrijving van \"Bank\" naar \"Boodschappen\" op 01-03-2024 ten bedrage "
                "van \xE2\x82\xAC 25,00! Wilt u deze overschrijving toch aanmaken?");
    }
    // A declined duplicate leaves the selected buttons pressed and the actions as they were.
    const bool declined = c.result == eoDuplicate;
    EXPECT_EQ(released.empty(), declined);
    EXPECT_EQ(mainActionUpdates, declined ? 0 : 1);
  }
}

// After the edit both rows have the same sources, date and amount of 30, which for a new
// transaction would bring the duplicate question. The empty description does raise a question of
// the window itself, so one box is expected and not zero.
TEST_F(EditOS_, EditingAListedTransactionIsNeverAskedAboutDuplicates) {
  WOSPointer orig = Listed(bank, boodschappen, EncodeDate(2024, 3, 1), 25);
  Listed(bank, boodschappen, EncodeDate(2024, 3, 1), 30);
  users.push_back(Fill("30", ""));  // now equal to the other one
  host.Answer(mrYes);               // "no amount or description": book it anyway
  TEditOSContext ctx = Ctx();
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, orig, 0, false, 0), eoStored);
  EXPECT_EQ(host.Count(), 1u);  // only the window's own question
  EXPECT_EQ(book.WOS.Count(), 2);
}

// An edited transaction keeps its number and its place among the others of its day, changed or
// not; moved to another day it goes behind the last of that day.
TEST_F(EditOS_, EditingKeepsTheNumberAndThePlaceInItsDay) {
  // The transaction under test is "tweede", 20 on 10 February, between two others of that day.
  // Moved to the 11th it lands behind "na", moved to the 9th behind "voor", so a move to an
  // earlier day also appends within the day it reaches.
  struct Case {
    const char* what;
    TEntryUser user;
    std::vector<std::string> order;  // the descriptions in the list afterwards
  } cases[] = {
      {"nothing changed", Press(mrOk), {"voor", "eerste", "tweede", "derde", "na"}},
      {"another amount", Fill("15", "tweede"), {"voor", "eerste", "tweede", "derde", "na"}},
      {"another description", Fill("20", "tweede (nagekeken)"), {"voor", "eerste", "tweede (nagekeken)", "derde", "na"}},
      {"the day after", Fill("20", "tweede", EncodeDate(2024, 2, 11)), {"voor", "eerste", "derde", "na", "tweede"}},
      {"the day before", Fill("20", "tweede", EncodeDate(2024, 2, 9)), {"voor", "tweede", "eerste", "derde", "na"}},
  };
  const TDateTime day = EncodeDate(2024, 2, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows are deleted one by one so that their amounts leave the sources' totals as well; the sum
    // checked at the end of each case depends on it. The loop asks for the first row again each
    // time because the pointer it had is gone after the delete.
    for (WOSPointer p = book.FirstWOS(); p; p = book.FirstWOS()) DeleteWOS(book, p, false, false, false);
    Listed(bank, salaris, day - 1, 5, "voor");
    Listed(bank, salaris, day, 10, "eerste");
    WOSPointer tweede = Listed(bank, salaris, day, 20, "tweede");
    Listed(bank, salaris, day, 30, "derde");
    Listed(bank, salaris, day + 1, 40, "na");
    // Number and handle are taken before the edit, since the edit replaces the block and `tweede`
    // may not be read afterwards.
    const int32_t nummer = tweede->OSNummer;
    const WOSHandle held = book.WOS.HandleOf(tweede);

    users.push_back(c.user);
    TEditOSContext ctx = Ctx();
    EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, tweede, 0, false, 0), eoStored);
    EXPECT_EQ(shown.back().Caption, "Wijzig Overschrijving");
    std::vector<std::string> order;
    for (WOSPointer p : ListedAll()) order.push_back(p->Omschrijving);
    EXPECT_EQ(order, c.order);
    WOSPointer edited = nullptr;
    // Matched on the start of the description, because one case changes it to "tweede
    // (nagekeken)".
    for (WOSPointer p : ListedAll())
      if (p->Omschrijving.rfind("tweede", 0) == 0) edited = p;
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->OSNummer, nummer);
    EXPECT_EQ(book.WOS.Resolve(held), nullptr);            // the old block is gone for good
    EXPECT_EQ(book.WOS.Resolve(model->OrigWOS), nullptr);  // and the window's hold on it is stale
    // The replaced original must not turn up as something to undo: an edit is not a deletion by
    // the user.
    EXPECT_EQ(book.UndoWOSFirst(), nullptr);
    // With the amount changed to 15 this is 100, in the other cases 105. An original whose amount
    // was not taken out would show here as 20 too much.
    EXPECT_DOUBLE_EQ(Paid(bank, 2024), 5 + 10 + edited->Bedrag + 30 + 40);
  }
}

// Parts belong together through an equal OSCode. The numbers 12, 10 and 11 are inserted so that
// the lowest is neither first nor last. Number 3 is lower still but carries code 8 and must be
// ignored. With code 0 a transaction is linked to nothing and gets its own number back, here 12.
TEST_F(EditOS_, ALinkedPartTakesTheLowestNumberOfItsParts) {
  Overschrijvingen a = BookBuilder::Tx(bank, spaar, EncodeDate(2024, 1, 5), 1);
  a.OSCode = 7;
  for (int32_t nr : {12, 10, 11}) {
    a.OSNummer = nr;
    ASSERT_TRUE(InsertWOS(book, session, a));
  }
  Overschrijvingen other = a;
  other.OSCode = 8;
  other.OSNummer = 3;
  ASSERT_TRUE(InsertWOS(book, session, other));
  a.OSNummer = 12;
  EXPECT_EQ(LowestLinkedOSNr(book, a), 10);
  a.OSCode = 0;
  EXPECT_EQ(LowestLinkedOSNr(book, a), 12);
}

// The book refuses the changed copy: the original stays, with its number, totals and remark.
TEST_F(EditOS_, ARefusedChangeKeepsTheOriginal) {
  // Each case blocks the change at a different point: the chosen source, the closed-year check
  // when the copy is stored, or the book year of the new date. `arrange` prepares the book or the
  // answers, `change` acts as the user inside the window.
  struct Case {
    const char* name;
    std::function<void(TOverschrForm2Model&)> change;
    std::function<void()> arrange;
  } cases[] = {
      {"to a source the year does not have", [this](TOverschrForm2Model& m) { m.Controls.NaarBronSel = oud; },
       nullptr},
      {"the insert refused by a closed year", [](TOverschrForm2Model&) {},
       [this] {
         // The answers are used in the order of the checks, so the third one lets the original be
         // taken out and then refuses the copy. That is the hardest case, as the original has to
         // be put back.
         host.AnswerLocked(false);  // the window's own check
         host.AnswerLocked(false);  // taking the original out
         host.AnswerLocked(true);   // storing the changed copy
       }},
      {"a date after the last book year",
       [](TOverschrForm2Model& m) {
         m.Controls.EnterDate1 = EncodeDate(2024, 1, 20);
         m.EnterDate1Exit();
       },
       [this] { book.LastBoekjaar = 2023; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    book.WOS.Clear();
    book.LastBoekjaar = 2025;
    for (WBronnen& b : book.Bronnen) b.Uitgaven.fill(0), b.Inkomsten.fill(0);
    WOSPointer orig = Listed(bank, boodschappen, EncodeDate(2023, 11, 2), 18, "Slager");
    orig->OpmerkingNummer = StoreRemark(book, 0, "bon bewaard");
    const int32_t nummer = orig->OSNummer;
    const int32_t remark = orig->OpmerkingNummer;
    const int remarks = book.WOSRemarks.Count();
    host.Clear();
    // Arranged after the original is booked: queued earlier, the lock answers could be used up by
    // that booking instead of the edit.
    if (c.arrange) c.arrange();
    // Amount and remark are altered in each case, so a half-applied change would be visible as 99
    // or "nieuwe tekst" on the original.
    users.push_back([&c](TOverschrForm2Model& m) {
      m.Controls.EditBedrag = "99";
      m.Controls.OpmEd = "nieuwe tekst";
      c.change(m);
      return mrOk;
    });
    TEditOSContext ctx = Ctx();
    // The result is eoStored although the book refused the change. A caller cannot learn of a
    // refusal from this value.
    EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, orig, 0, false, 0), eoStored);
    const std::vector<WOSPointer> all = ListedAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->OSNummer, nummer);
    EXPECT_DOUBLE_EQ(all[0]->Bedrag, 18);
    EXPECT_EQ(all[0]->Omschrijving, "Slager");
    EXPECT_EQ(all[0]->OpmerkingNummer, remark);
    EXPECT_EQ(GetRemarkText(book, remark), "bon bewaard");
    // An equal count shows that the new remark text did not stay behind as a remark without a
    // transaction.
    EXPECT_EQ(book.WOSRemarks.Count(), remarks);
    EXPECT_DOUBLE_EQ(Paid(bank, 2023), 18);
    EXPECT_DOUBLE_EQ(Received(boodschappen, 2023), 18);
    EXPECT_EQ(book.UndoWOSFirst(), nullptr);
    EXPECT_TRUE(host.AllAnswersUsed());
    book.LastBoekjaar = 2025;
  }
}

// Clearing the text has to remove the remark itself and the reference to it. The row is read again
// through FirstWOS, since `orig` was replaced by the edit, and 0 is the number of a transaction
// without a remark.
TEST_F(EditOS_, ARemarkEmptiedInAStoredChangeIsDeleted) {
  WOSPointer orig = Listed(bank, boodschappen, EncodeDate(2024, 1, 2), 18, "Slager");
  orig->OpmerkingNummer = StoreRemark(book, 0, "bon bewaard");
  users.push_back([](TOverschrForm2Model& m) {
    m.Controls.OpmEd = "";
    return mrOk;
  });
  TEditOSContext ctx = Ctx();
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, orig, 0, false, 0), eoStored);
  EXPECT_EQ(book.WOSRemarks.Count(), 0);
  EXPECT_EQ(book.FirstWOS()->OpmerkingNummer, 0);
}

TEST_F(EditOS_, AFutureTransactionIsChangedOrCarriedOut) {
  // Amounts of 100, 200 and 300 tell the three apart, because their index changes when one is
  // changed or removed.
  for (int k = 1; k <= 3; ++k) AddToekWOS(book, BookBuilder::Tx(bank, spaar, EncodeDate(2024, 4, k), 100.0 * k));
  TEditOSContext ctx = Ctx();

  // Changed but still in the future: it stays among the future transactions.
  users.push_back(Fill("250", "later"));
  // A future transaction is addressed by its index with no original pointer; here the second, of
  // 200.
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, nullptr, 2, false, 0), eoStored);
  EXPECT_EQ(shown.back().Caption, "Toekomstige Overschrijving wijzigen/uitvoeren");
  ASSERT_EQ(book.ToekWOSCount(), 3);
  EXPECT_DOUBLE_EQ(book.ToekWOS[1]->Bedrag, 100);
  EXPECT_DOUBLE_EQ(book.ToekWOS[2]->Bedrag, 300);
  // The changed one goes behind the others, giving 100, 300, 250. An index held from before the
  // edit therefore points to a different transaction.
  EXPECT_DOUBLE_EQ(book.ToekWOS[3]->Bedrag, 250);
  EXPECT_EQ(book.WOS.Count(), 0);

  // Carried out today: it leaves the future transactions and enters the list.
  users.push_back([](TOverschrForm2Model& m) {
    m.Controls.EnterDate1 = EncodeDate(2024, 3, 15);
    m.EnterDate1Exit();
    m.Controls.ToekOSCB = false;
    m.Controls.OmschrMemo = "sparen";
    return mrOk;
  });
  // Index 1 is the one of 100. Once it has moved to the list the others shift up, so 300 becomes
  // the first.
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, nullptr, 1, false, 0), eoStored);
  EXPECT_EQ(book.ToekWOSCount(), 2);
  EXPECT_DOUBLE_EQ(book.ToekWOS[1]->Bedrag, 300);
  ASSERT_EQ(book.WOS.Count(), 1);
  EXPECT_DOUBLE_EQ(book.FirstWOS()->Bedrag, 100);

  // Carried out into a source the year does not have: refused, the future transaction stays.
  users.push_back([this](TOverschrForm2Model& m) {
    m.Controls.EnterDate1 = EncodeDate(2024, 3, 15);
    m.EnterDate1Exit();
    m.Controls.ToekOSCB = false;
    m.Controls.OmschrMemo = "sparen";
    m.Controls.NaarBronSel = oud;
    return mrOk;
  });
  // The index now names the 300. As with a refused edit of a listed transaction the result is
  // eoStored, and the unchanged counts are what shows the refusal.
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, nullptr, 1, false, 0), eoStored);
  EXPECT_EQ(book.ToekWOSCount(), 2);
  EXPECT_DOUBLE_EQ(book.ToekWOS[1]->Bedrag, 300);
  EXPECT_EQ(book.WOS.Count(), 1);
}

// This is a new booking and not an edit: the user links it to a planned transaction by setting
// ToekNr. Storing it must remove exactly that one, so the payment to `salaris` moves from index 2
// to 1.
TEST_F(EditOS_, ABookingThatCarriesOutAFutureTransactionDeletesIt) {
  AddToekWOS(book, BookBuilder::Tx(bank, spaar, EncodeDate(2024, 4, 1), 50));
  AddToekWOS(book, BookBuilder::Tx(bank, salaris, EncodeDate(2024, 4, 2), 60));
  book.ToekWOS[1]->OpmerkingNummer = StoreRemark(book, 0, "gepland");
  users.push_back([](TOverschrForm2Model& m) {
    m.Controls.EditBedrag = "50";
    m.Controls.OmschrMemo = "sparen";
    m.ToekNr = 1;  // chosen in the window's list of future transactions
    return mrOk;
  });
  TEditOSContext ctx = Ctx();
  EXPECT_EQ(CreateOS(ctx, bank, spaar), eoStored);
  EXPECT_EQ(book.WOS.Count(), 1);
  ASSERT_EQ(book.ToekWOSCount(), 1);
  EXPECT_EQ(book.ToekWOS[1]->NaarBron, salaris);
  EXPECT_EQ(book.WOSRemarks.Count(), 0);  // its remark went with it
}

// mrEntryOKNew stores and opens the window again within the same call, so two users are queued.
// Cancelling the second window leaves the result at eoStored, because the first booking did go
// through. The sources and the description are carried over, the amount is reset.
TEST_F(EditOS_, OKAndNextOpensTheSameSourcesWithoutAmount) {
  users.push_back(Fill("7,25", "Koffie", 0, mrEntryOKNew));
  users.push_back(Press(mrCancel));
  TEditOSContext ctx = Ctx();
  EXPECT_EQ(CreateOS(ctx, bank, boodschappen), eoStored);
  EXPECT_EQ(book.WOS.Count(), 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].VanBronSel, bank);
  EXPECT_EQ(shown[1].NaarBronSel, boodschappen);
  EXPECT_EQ(shown[1].OmschrMemo, "Koffie");
  EXPECT_EQ(shown[1].EditBedrag, "0,00");
}

TEST_F(EditOS_, ResultsOfTheOtherButtonsAndOfTooFewSources) {
  struct Case {
    // The last button has a value the flow does not know; it has to count as a cancel and not as a
    // booking.
    int button;
    uint8_t result;
  } cases[] = {{mrEntryStop, eoStopped}, {mrCancel, eoCancelled}, {mrAbort + 10, eoCancelled}};
  for (const Case& c : cases) {
    users.push_back(Press(c.button));
    TEditOSContext ctx = Ctx();
    EXPECT_EQ(EditOS(ctx, true, Overschrijvingen{}, nullptr, 0, true, 2), c.result);
  }
  EXPECT_EQ(shown[0].AbortButCaption, "&Stop Importeren");
  EXPECT_TRUE(shown[0].AbortButVisible);
  EXPECT_EQ(book.WOS.Count(), 0);

  Book small;
  // With a single source no pair can be formed. The refusal comes before the window opens, which
  // the unchanged length of `shown` proves; no user is queued for it.
  BookBuilder(small, 2024, 2024).Bron("Enige", 1);
  TOverschrForm2Model m(small, session);
  TEditOSContext ctx{small, session, m, nullptr, *this, {}};
  const std::size_t before = shown.size();
  EXPECT_EQ(CreateOS(ctx, 1, 1), eoCancelled);
  EXPECT_EQ(shown.size(), before);
  EXPECT_EQ(host.LastBox().message, "Er zijn minstens 2 bronnen nodig voor het aanmaken van een overschrijving!");
}

// The record has no from source, so the standard source is filled in and GeenVanBron records that
// it was missing. A booking date more than one book year ahead is pulled back to the last day
// allowed: 1 May 2027 becomes 31 December 2026. The interest date is left as given, and may
// therefore lie after the booking date.
TEST_F(EditOS_, FillFormParametersTakesDefaultsAndPullsFarDatesBack) {
  book.Opties.Standardbron = spaar;
  Overschrijvingen r;
  r.NaarBron = static_cast<uint16_t>(boodschappen);
  r.BoekDatum = EncodeDate(2027, 5, 1);
  r.RenteDatum = EncodeDate(2027, 5, 3);
  r.Bedrag = 9.5;
  r.OpmerkingNummer = StoreRemark(book, 0, "let op");
  TEditOSContext ctx = Ctx();
  FillFormParameters(ctx, r);
  EXPECT_EQ(model->VanBronIndex, spaar);
  EXPECT_EQ(model->GeenVanBron, 1);
  EXPECT_EQ(model->BoekDatum, EncodeDate(2026, 12, 31));
  EXPECT_EQ(model->RenteDatum, EncodeDate(2027, 5, 3));
  EXPECT_DOUBLE_EQ(model->OrigBedrag, 9.5);
  EXPECT_EQ(model->Opmerking, "let op");
  EXPECT_EQ(host.LastBox().message,
            "U kunt nog geen overschrijvingen in het jaar2027 aanmaken! Dit kan slechts 1 boekjaar vooruit! Datum is "
            "aangepast!");

  // Without a standard source the first source with a worksheet button.
  book.Opties.Standardbron = 0;
  // The position in the vector is the source number and a value above 0 means it has a button, so
  // `salaris` is the first that qualifies. The context keeps a pointer to this vector, which has
  // to live as long as it is used.
  const std::vector<int32_t> buttons = {0, 0, 0, 4, 0, 0};
  ctx.buttonIndexByBron = &buttons;
  // Started from an empty record, otherwise the to source and the date of the first part would
  // hide the defaults. Without a date it gets today's, and both sides get the same source.
  r = Overschrijvingen{};
  FillFormParameters(ctx, r);
  EXPECT_EQ(model->VanBronIndex, salaris);
  EXPECT_EQ(model->NaarBronIndex, salaris);
  EXPECT_EQ(model->BoekDatum, clock.Today());
}

// The last booking's date is proposed when it falls in the current book year and is not after
// today. Otherwise a past year gives its 31 December and a later year gives today, even though
// today lies outside that year.
TEST_F(EditOS_, TheProposedDateFollowsTheLastBookingAndTheBookYear) {
  struct Case {
    int year;
    TDateTime last;
    TDateTime expected;
  } cases[] = {
      {2024, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 1)},    // the last booking's date
      {2024, EncodeDate(2024, 6, 1), EncodeDate(2024, 3, 15)},   // but never after today
      {2023, EncodeDate(2024, 2, 1), EncodeDate(2023, 12, 31)},  // a past year: its last day
      {2023, EncodeDate(2023, 5, 5), EncodeDate(2023, 5, 5)},
      {2025, EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 15)},  // a later year: today
  };
  for (const Case& c : cases) {
    session.CurBoekjaar = c.year;
    session.LastOSDate = c.last;
    EXPECT_EQ(DefaultOSDate(book, session), c.expected) << c.year;
  }
}

// There is no rounding or tolerance: a difference of 0.0000001 in the amount is already another
// transaction. The direction counts too, so the same two sources swapped do not match.
TEST_F(EditOS_, FindOSComparesSourcesBookingDateAndAmountExactly) {
  Listed(bank, boodschappen, EncodeDate(2024, 1, 3), 10.1);
  const TDateTime d = EncodeDate(2024, 1, 3);
  EXPECT_NE(FindOS(book, bank, boodschappen, d, 10.1), nullptr);
  EXPECT_EQ(FindOS(book, boodschappen, bank, d, 10.1), nullptr);
  EXPECT_EQ(FindOS(book, bank, boodschappen, d + 1, 10.1), nullptr);
  EXPECT_EQ(FindOS(book, bank, boodschappen, d, 10.1000001), nullptr);
}

// The entry window holds the transaction it changes by a handle, and the list window its rows:
// a transaction deleted for good while the window is open is not changed, not brought back and
// not read from freed memory; the rows that showed it resolve to nothing.
TEST_F(EditOS_, ATransactionDeletedWhileTheWindowIsOpenIsNotChanged) {
  WOSPointer orig = Listed(bank, boodschappen, EncodeDate(2024, 3, 1), 25, "Bakker");
  WOSPointer other = Listed(bank, boodschappen, EncodeDate(2024, 3, 2), 30, "Slager");
  GrowWOSArray(book, 2);
  // The rows of the list window start at 1 and hold handles, so a deleted transaction leaves a row
  // that resolves to null instead of a dangling pointer.
  book.ListWOS[1] = book.WOS.HandleOf(orig);
  book.ListWOS[2] = book.WOS.HandleOf(other);
  book.ListWOSCount = 2;

  users.push_back([&](TOverschrForm2Model& m) {
    EXPECT_EQ(book.WOS.Resolve(m.OrigWOS), orig);
    EXPECT_TRUE(DeleteWOS(book, orig, true, false, false));  // another window deletes it for good
    EXPECT_EQ(book.WOS.Resolve(m.OrigWOS), nullptr);
    m.Controls.EditBedrag = "99";
    return mrOk;
  });
  TEditOSContext ctx = Ctx();
  // Unlike a change refused by the book, which gives eoStored, a vanished original gives
  // eoCancelled and a message. The edited copy is not booked as a new transaction.
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, orig, 0, false, 0), eoCancelled);

  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "De overschrijving die gewijzigd werd, bestaat niet meer! De wijziging is niet opgeslagen.");
  EXPECT_EQ(ListedAll(), (std::vector<WOSPointer>{other}));
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 30);
  EXPECT_EQ(book.UndoWOSFirst(), nullptr);
  // One live block is left, that of `other`; the deleted one is kept nowhere, not for undo either.
  EXPECT_EQ(book.WOS.LiveBlocks(), 1u);
  EXPECT_EQ(ListWOSAt(book, 1), nullptr);
  EXPECT_EQ(ListWOSAt(book, 2), other);
  EXPECT_EQ(ListWOSAt(book, 3), nullptr);  // past the rows
  EXPECT_EQ(ListWOSAt(book, 0), nullptr);
}

TEST_F(EditOS_, CopyingAndSplittingGoThroughTheSameFlow) {
  WOSPointer orig = Listed(bank, boodschappen, EncodeDate(2024, 2, 3), 100, "Grote boodschappen");
  // Copying leaves the original in place, so `orig` can still be passed to the split. The split
  // replaces it by its parts, and the handle is what shows that it is gone.
  const WOSHandle held = book.WOS.HandleOf(orig);
  TEditOSContext ctx = Ctx();
  TEditOSEntryWindow entry(ctx);

  // A copy, on another day.
  users.push_back(Fill("100", "Grote boodschappen", EncodeDate(2024, 2, 10)));
  EXPECT_EQ(CopyOS(*orig, true, entry), eoStored);
  EXPECT_EQ(shown.back().Caption, "Kopieer Overschrijving");
  EXPECT_EQ(shown.back().AbortButCaption, "Stop Kopieer Overschrijvingen");
  EXPECT_EQ(model->KopieerModus, 0);
  EXPECT_EQ(book.WOS.Count(), 2);

  // Split into 60 and the 40 left.
  users.push_back(Fill("60", "Groente"));
  users.push_back(Fill("40", "Vlees"));
  // Returns the number of parts. The first window proposes the whole 100; after 60 is entered the
  // second proposes the remaining 40, and reaching nothing left ends the split.
  EXPECT_EQ(SplitOS(book, session, orig, entry), 2);
  EXPECT_EQ(shown[shown.size() - 2].Caption, "Splits Overschrijving");
  EXPECT_EQ(shown[shown.size() - 2].EditBedrag, "100,00");
  EXPECT_EQ(shown.back().EditBedrag, "40,00");
  EXPECT_EQ(shown.back().AbortButCaption, "&Stop Wijzig Overschrijvingen");
  EXPECT_EQ(book.WOS.Resolve(held), nullptr);
  std::vector<std::string> parts;
  // The parts are marked 1 and 2 in the order they were entered, while the copy made earlier has 0
  // and is skipped.
  for (WOSPointer p : ListedAll())
    if (p->Marker != 0) parts.push_back(p->Omschrijving + " " + std::to_string(p->Marker));
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts, (std::vector<std::string>{"Groente 1", "Vlees 2"}));
  // The copy of 100 plus the parts of 60 and 40. If the original still counted it would be 300.
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 200);
}

// The closed-year guard decides with the program's own rule; the choices are the window's.
class ClosedYears : public BookingFixture {
protected:
  ClosedYears() {
    // Everything up to and including 31 December 2019 is closed. RealGuard makes the host apply
    // the actual rule to this year instead of scripted lock answers.
    book.Opties.LastClosedYear = 2019;
    host.RealGuard = true;
  }
};

TEST_F(ClosedYears, OnlyDatesUpToTheEndOfTheLastClosedYearAsk) {
  struct Case {
    TDateTime date;
    bool asks;
  } cases[] = {{EncodeDate(2019, 12, 31), true}, {EncodeDate(2020, 1, 1), false}};
  for (const Case& c : cases) {
    host.Asked.clear();
    if (c.asks) host.Choices.push_back(TClosedYearChoice::AllowOnce);
    users.push_back(Fill("5", "boek", c.date));
    TEditOSContext ctx = Ctx();
    EXPECT_EQ(CreateOS(ctx, bank, spaar), eoStored);
    EXPECT_EQ(host.Asked.size(), c.asks ? 1u : 0u);
  }
  EXPECT_EQ(book.WOS.Count(), 2);
}

// The permission is used up by the booking it was given for, so ClosedYearAllowOnce is back at 0
// and the second booking asks again. The amounts differ, 5 and 6, to keep the duplicate question
// out of it.
TEST_F(ClosedYears, AllowOnceCoversOneBooking) {
  for (int i = 0; i < 2; ++i) {
    host.Choices.push_back(TClosedYearChoice::AllowOnce);
    users.push_back(Fill(std::to_string(5 + i), "boek", EncodeDate(2019, 6, 1)));
    TEditOSContext ctx = Ctx();
    EXPECT_EQ(CreateOS(ctx, bank, spaar), eoStored);
    EXPECT_EQ(session.ClosedYearAllowOnce, 0);
  }
  EXPECT_EQ(host.Asked.size(), 2u);  // each booking asked again
  EXPECT_EQ(book.WOS.Count(), 2);
}

TEST_F(ClosedYears, CancelAllRefusesEveryLaterChangeWithoutAsking) {
  // The real guard is switched off for this one booking, as it would otherwise ask about the date
  // in 2019.
  host.RealGuard = false;  // booked before the year was closed
  WOSPointer orig = Listed(bank, spaar, EncodeDate(2019, 6, 1), 70);
  host.RealGuard = true;
  const int32_t nummer = orig->OSNummer;
  // Moving it out of the closed year asks about taking it out of 2019: cancel all.
  host.Choices.push_back(TClosedYearChoice::CancelAll);
  host.Answer(mrYes);  // "Wilt u doorgaan?"
  users.push_back(Fill("70", "verplaatst", EncodeDate(2020, 2, 1)));
  TEditOSContext ctx = Ctx();
  // The new date in 2020 is open; what is refused is taking the original out of 2019. Since that
  // comes first, no copy is stored and the list keeps one row.
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, orig, 0, false, 0), eoStored);
  ASSERT_EQ(host.Asked.size(), 1u);
  EXPECT_TRUE(host.Asked[0].ShowCancelAll);
  EXPECT_EQ(host.Asked[0].Opdracht, "Overschrijving verwijderen (01-06-2019)");
  ASSERT_EQ(book.WOS.Count(), 1);  // nothing changed, nothing doubled
  EXPECT_EQ(book.FirstWOS()->OSNummer, nummer);
  EXPECT_EQ(book.FirstWOS()->BoekDatum, EncodeDate(2019, 6, 1));

  // From now on a closed year is refused without a question.
  host.Asked.clear();
  users.push_back(Fill("70", "verplaatst", EncodeDate(2020, 2, 1)));
  // No choice is queued this time: the earlier "cancel all" must still hold, so the same move is
  // refused with nothing asked.
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, book.FirstWOS(), 0, false, 0), eoStored);
  EXPECT_TRUE(host.Asked.empty());
  EXPECT_EQ(book.FirstWOS()->BoekDatum, EncodeDate(2019, 6, 1));
  EXPECT_TRUE(host.AllAnswersUsed());
}

// An edit of amount and date takes the transaction out of its place and books it again: every
// source's totals and balances, read from the book's index, are those of a walk of the list.
TEST_F(EditOS_, AnEditKeepsEverySourcesTotalsAndBalancesAsWalked) {
  WOSPointer markt = Listed(bank, boodschappen, EncodeDate(2024, 2, 10), 10, "markt");
  Listed(salaris, bank, EncodeDate(2024, 1, 25), 2500, "salaris");
  Listed(bank, spaar, EncodeDate(2024, 1, 31), 300, "sparen");
  Listed(bank, boodschappen, EncodeDate(2023, 12, 30), 45.5, "oud");
  // Checked before the edit as well, so that a difference found afterwards must come from the edit
  // and not from the bookings that set it up.
  ExpectSaldosAsWalked(book, "vooraf");
  users.push_back(Fill("17,25", "markt", EncodeDate(2024, 1, 8)));
  TEditOSContext ctx = Ctx();
  EXPECT_EQ(EditOS(ctx, false, Overschrijvingen{}, markt, 0, false, 0), eoStored);
  // 300 for the savings plus the new 17.25. The old 10 is out, and the 45.5 belongs to 2023. The
  // new date, 8 January, puts the transaction before the salary and the savings, so balances
  // between the old and new place change too.
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 317.25);
  ExpectSaldosAsWalked(book, "na wijzigen");
}

}  // namespace
}  // namespace kv::test
