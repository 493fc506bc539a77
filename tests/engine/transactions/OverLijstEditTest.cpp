// The list window's record actions and their undo: deleting many marked transactions and a
// fund booking, copying and splitting (and their refusals), the bulk changes of one field, search
// and replace, and the undo of each, also when a closed year keeps something back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BookingFixture.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/transactions/KZOverLijstEdit.h"
#include "engine/transactions/KZOverLijstNav.h"

namespace kv::test {
namespace {

// The values the small dialogs give; a dialog without a value counts as cancelled.
struct ScriptedDialogs : TOverLijstDialogs {
  // The question is recorded before datum is looked at, so asked also shows a dialog that then
  // counts as cancelled. A cancelled dialog leaves d as it came in; a datum of 0 means cancelled
  // and so can't be given as a date.
  bool SelectDate(const std::string& q, TDateTime& d, TDateTime) override {
    asked.push_back(q);
    if (!datum) return false;
    d = datum;
    return true;
  }
  // On entry b holds the amount the engine proposes, which is kept for the test to check. A
  // negative bedrag cancels and leaves b alone; 0 is a valid answer.
  bool EdBedrag(double& b) override {
    proposedBedrag = b;
    if (bedrag < 0) return false;
    b = bedrag;
    return true;
  }
  // The code goes back at its full length, so a cut to the field's size has to come from the
  // engine. The text coming in, the proposal, is recorded with the kind number.
  bool ChangeCode(int soort, std::string& text) override {
    asked.push_back("code " + std::to_string(soort) + ": " + text);
    if (!codeOk) return false;
    text = code;
    return true;
  }
  // Only the first line and the proposed source are recorded. The return value is the chosen
  // source, 0 as long as a test sets none.
  int ChooseBron(int proposal, const std::string& l1, const std::string&) override {
    asked.push_back(l1 + " " + std::to_string(proposal));
    return bron;
  }
  // This dialog can't be cancelled here: it answers true even when van and naar are still empty,
  // so a test sets both before calling.
  bool SearchAndReplace(std::string& v, std::string& n, bool& cs) override {
    v = van;
    n = naar;
    cs = caseSensitive;
    return true;
  }
  TDateTime datum = 0;
  // The default of -1 makes the amount dialog cancel until a test sets an amount of 0 or more.
  double bedrag = -1, proposedBedrag = 0;
  bool codeOk = false;
  std::string code;
  int bron = 0;
  std::string van, naar;
  bool caseSensitive = false;
  // The questions pile up in the order asked and aren't cleared between actions of one test.
  std::vector<std::string> asked;
};

// Rows passed to edit are positions in book.ListWOS, which ListAll fills as a snapshot. After an
// action that adds, removes or moves transactions, a test calls ListAll again before it names
// rows, or the numbers would point at the old list.
class OverLijstEdit : public BookingFixture {
protected:
  // The list window shows every listed transaction, in list order.
  void ListAll() {
    // Rows count from 1, so n is raised before it is used and slot 0 stays out of use.
    // GrowWOSArray runs before each write so that slot n exists, and the slot gets a handle rather
    // than the pointer.
    int n = 0;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
      ++n;
      GrowWOSArray(book, n);
      book.ListWOS[static_cast<std::size_t>(n)] = book.WOS.HandleOf(p);
    }
    // The count is set after the loop, so an empty book gives 0 and no row of an earlier, longer
    // list is still counted.
    book.ListWOSCount = n;
  }
  // Both ends are included: Rows(1, 3) gives 1, 2, 3. With from greater than to the result is
  // empty.
  std::vector<int> Rows(int from, int to) const {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
  }
  // The descriptions in alphabetical order (a copy or part goes in front of its date's others).
  std::vector<std::string> Sorted() const {
    std::vector<std::string> d = Descriptions();
    std::sort(d.begin(), d.end());
    return d;
  }
  int Count() const { return static_cast<int>(ListedAll().size()); }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> d;
    for (WOSPointer p : ListedAll()) d.push_back(p->Omschrijving);
    return d;
  }
  // Gives the first match in list order, or nullptr when none has exactly this text. The tests use
  // the result without a check, so a description that an action changed must be looked up by its
  // new text.
  WOSPointer Find(const std::string& omschrijving) const {
    for (WOSPointer p : ListedAll())
      if (p->Omschrijving == omschrijving) return p;
    return nullptr;
  }

  ScriptedDialogs dialogs;
  // Holds the undo state between calls. It is built on the fixture's book and session, and
  // googletest makes a new fixture for each test, so no undo carries over from one test to the
  // next.
  TOverLijstBewerk edit{book, session};
};

TEST_F(OverLijstEdit, DeletingMoreThan100AsksTwiceAndNoDeletesNothingNotEvenFutureOnes) {
  // 101 is the smallest count above the limit of 100. The days repeat after 60, from 1 January to
  // 29 February 2024, and the amounts run from 1 to 101, 5151 together.
  for (int i = 0; i < 101; ++i) Listed(bank, boodschappen, EncodeDate(2024, 1, 1) + i % 60, 1 + i, "T" + std::to_string(i));
  Overschrijvingen toek = BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 5, 1), 9, "Later");
  ASSERT_EQ(AddToekWOS(book, toek), 1);
  ListAll();
  const double paid = Paid(bank, 2024);

  // Answers are used in the order the questions come: first the general one, then the one for more
  // than 100. The No to the second must end the action before the question about the future
  // transaction, hence exactly two messages.
  host.Answer(mrYes);
  host.Answer(mrNo);
  EXPECT_FALSE(edit.DeleteOSs(Rows(1, 101), {1}));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{
                                 "De geselecteerde overschrijving(en) word(en) verwijderd! Doorgaan?",
                                 "U gaat meer dan 100 overschrijvingen verwijderen! Wilt u echt doorgaan?"}));
  EXPECT_EQ(Count(), 101);
  EXPECT_EQ(book.ToekWOSCount(), 1);
  // Nothing was deleted, so there must be no undo that would bring back transactions still in the
  // book.
  EXPECT_FALSE(edit.UndoEnabled);

  host.Clear();
  host.Answer(mrYes);
  host.Answer(mrYes);
  host.Answer(mrNo);  // the future one stays
  // The first list holds the booked rows and the second the future ones. A No for the future one
  // doesn't undo the rest: the call still returns true and the 101 booked ones are gone.
  EXPECT_TRUE(edit.DeleteOSs(Rows(1, 101), {1}));
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(book.ToekWOSCount(), 1);
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 0);
  EXPECT_TRUE(edit.UndoEnabled);
  // The future transaction that stayed isn't in the count.
  EXPECT_EQ(edit.UndoHint, "Verwijdering van 101 overschrijving(en) ongedaan maken");

  host.Answer(mrYes);
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(host.Messages().back(), "Verwijdering van 101 overschrijving(en) ongedaan maken?");
  EXPECT_EQ(Count(), 101);
  // The undo must restore the source totals along with the transactions: 0 after the delete, 5151
  // again here.
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), paid);
  EXPECT_FALSE(edit.UndoEnabled);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(OverLijstEdit, OnePartOfAFundBookingDeletesTheBookingOnce) {
  const int fonds = builder.Fonds("Wereldfonds");
  // A purchase of 100 is 10 shares at a price of 10. InsertBelFWOS books it as several linked
  // transactions, which together with "Brood" make the 4 listed rows checked below.
  Overschrijvingen koop = BookBuilder::Tx(bank, book.Belfondsen[fonds].BronNr, EncodeDate(2024, 2, 1), 100, "Aankoop");
  koop.PrijsPerAandeel = 10;
  koop.AantalAandelen = 10;
  ASSERT_TRUE(InsertBelFWOS(book, session, koop, fonds));
  Listed(bank, boodschappen, EncodeDate(2024, 2, 2), 5, "Brood");
  // The list of every transaction, as the window fills it.
  TKVGridModel grid(session.Regional.UserFormatSettings);
  TOverLijst list(book, session, 24);
  list.Init(grid, nullptr);
  list.ReFill(grid, nullptr);
  grid.MarkRows = true;
  grid.SetSelectedColumn(0);
  ASSERT_EQ(book.ListWOSCount, 4);
  // The last part of the booking alone is marked; the window completes the marks.
  int part = 0;
  // The loop doesn't stop at a match, so the last part in the list wins. part stays 0 if there is
  // none, and the assertion after it keeps row 0 from being marked.
  for (int r = 1; r <= book.ListWOSCount; ++r)
    if (GetOSKind(book, *ListWOSAt(book, r)) == okBelfondsDeel) part = r;
  ASSERT_GT(part, 0);
  grid.MarkRow(part);
  CompleteSelection(list, grid, nullptr);
  std::vector<int> rows;
  for (int r = 1; r <= book.ListWOSCount; ++r)
    if (grid.IsRowMarked(r)) rows.push_back(r);
  // One marked part has grown to the three rows of the booking, without "Brood".
  EXPECT_EQ(rows.size(), 3u);

  host.Answer(mrYes);
  // Three rows go in, but they are one booking: the first row handled takes the others with it,
  // and the hint below therefore counts 1 and not 3.
  EXPECT_TRUE(edit.DeleteOSs(rows, {}));
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Brood"}));
  EXPECT_EQ(edit.UndoHint, "Verwijdering van 1 overschrijving(en) ongedaan maken");

  host.Answer(mrYes);
  edit.Undo();
  // The undo brings back the booking with its three parts, next to "Brood".
  EXPECT_EQ(Count(), 4);
}

TEST_F(OverLijstEdit, CopyRefusesPriceChangesAndSplitRefusesFundBookingsKeepingTheUndo) {
  const int fonds = builder.Fonds("Wereldfonds");
  const int eigen = book.Belfondsen[fonds].BronNr;
  // A booking from the fund's price source to the fund's own source is a price change, which
  // GetOSKind reports as okBelfondsLos.
  Listed(book.Belfondsen[fonds].KoersBronNr, eigen, EncodeDate(2024, 2, 1), 3, "Koers");
  Listed(bank, boodschappen, EncodeDate(2024, 2, 2), 5, "Brood");
  ListAll();
  ASSERT_EQ(GetOSKind(book, *ListWOSAt(book, 1)), okBelfondsLos);

  // One scripted entry window is enough for two marked rows, because the price change is refused
  // before a window opens for it.
  users.push_back(Fill("6", "Brood kopie"));
  TEditOSContext ctx = Ctx();
  // The refusal of row 1 doesn't end the action: row 2 is still copied, and the hint counts only
  // that copy.
  edit.CopyOSs(ctx, {1, 2}, {}, true);
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Koerswijzigingen kunnen niet gekopieerd worden!"}));
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"Brood", "Brood kopie", "Koers"}));
  EXPECT_EQ(edit.UndoHint, "Kopiëren van 1 overschrijving(en) ongedaan maken");

  host.Clear();
  // The copy added a transaction, so the rows are listed anew. "Koers" of 1 February stays row 1,
  // ahead of everything of 2 February.
  ListAll();
  edit.SplitOS(ctx, 1, {1});
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Beleggingsfondsoverschrijvingen kunnen niet gesplitst worden!"}));
  // The split is refused before the undo buffer is touched. Emptying the buffer first would lose
  // the undo of the copy although nothing was split.
  EXPECT_EQ(edit.UndoKind, ukCopy);
  EXPECT_EQ(edit.UndoHint, "Kopiëren van 1 overschrijving(en) ongedaan maken");

  host.Answer(mrYes);
  edit.Undo();
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Koers", "Brood"}));
}

// A copy declined in the entry window stores nothing, so it offers nothing to undo; of two marked
// rows with one declined, the undo names the one copy made.
TEST_F(OverLijstEdit, ADeclinedCopyLeavesNothingToUndo) {
  Listed(bank, boodschappen, EncodeDate(2024, 2, 2), 5, "Brood");
  Listed(bank, boodschappen, EncodeDate(2024, 2, 3), 7, "Kaas");
  ListAll();
  users.push_back(Press(mrCancel));
  TEditOSContext ctx = Ctx();
  edit.CopyOSs(ctx, {1}, {}, true);
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"Brood", "Kaas"}));
  // The undo is offered for what was stored, not for what was marked. With nothing stored the hint
  // falls back to its general text.
  EXPECT_EQ(edit.UndoCount, 0);
  EXPECT_FALSE(edit.UndoEnabled);
  EXPECT_EQ(edit.UndoHint, "Laatste bewerking ongedaan maken");

  ListAll();
  // The windows open in row order: the cancel falls on "Brood", the filled one on "Kaas".
  users.push_back(Press(mrCancel));
  users.push_back(Fill("9", "Kaas kopie"));
  edit.CopyOSs(ctx, {1, 2}, {}, false);
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"Brood", "Kaas", "Kaas kopie"}));
  EXPECT_EQ(edit.UndoHint, "Kopiëren van 1 overschrijving(en) ongedaan maken");
  host.Answer(mrYes);
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"Brood", "Kaas"}));
}

TEST_F(OverLijstEdit, UndoOfACopyStopsAtAClosedYearAndKeepsWhatWasUndone) {
  Listed(bank, boodschappen, EncodeDate(2023, 6, 1), 5, "Oud");
  Listed(bank, boodschappen, EncodeDate(2024, 2, 2), 7, "Nieuw");
  ListAll();
  // The copies are made in row order, the one of 2023 first and the one of 2024 second.
  users.push_back(Fill("6", "Oud kopie"));
  users.push_back(Fill("8", "Nieuw kopie"));
  TEditOSContext ctx = Ctx();
  edit.CopyOSs(ctx, {1, 2}, {}, true);
  ASSERT_EQ(Sorted(), (std::vector<std::string>{"Nieuw", "Nieuw kopie", "Oud", "Oud kopie"}));

  // The guard lets the 2024 copy go and keeps the 2023 one.
  host.Answer(mrYes);
  // The undo asks the guard about the latest copy first. False lets that copy go, true keeps the
  // next one and stops there, so the order of these two answers matters.
  host.AnswerLocked(false);
  host.AnswerLocked(true);
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"Nieuw", "Oud", "Oud kopie"}));
  // One copy is left in the buffer, so the undo stays on offer. A second undo asks the guard once,
  // for that copy alone.
  EXPECT_TRUE(edit.UndoEnabled);

  host.Answer(mrYes);
  host.AnswerLocked(false);
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Oud", "Nieuw"}));
  EXPECT_FALSE(edit.UndoEnabled);
}

TEST_F(OverLijstEdit, UndoOfASplitKeptBackByAClosedYearLeavesTheSplitWhole) {
  Listed(bank, boodschappen, EncodeDate(2024, 2, 2), 100, "Markt");
  ListAll();
  // The parts of 60 and 40 add up to the 100 of "Markt", which they replace in the book.
  users.push_back(Fill("60", "Groente"));
  users.push_back(Fill("40", "Fruit"));
  TEditOSContext ctx = Ctx();
  edit.SplitOS(ctx, 1, {1});
  ASSERT_EQ(Sorted(), (std::vector<std::string>{"Fruit", "Groente"}));
  EXPECT_EQ(edit.UndoHint, "Splitsing van 1 overschrijving ongedaan maken");

  host.Answer(mrYes);
  // The guard lets one part go and keeps the other. A split can't be undone by halves: with one
  // part gone and "Markt" back, the total would be 140 or 160 instead of 100. So both parts must
  // still be there.
  host.AnswerLocked(false);
  host.AnswerLocked(true);
  edit.Undo();
  EXPECT_EQ(Sorted(), (std::vector<std::string>{"Fruit", "Groente"}));
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 100);
  EXPECT_TRUE(edit.UndoEnabled);

  // With no guard answer scripted nothing is held back, and the undo that was kept now goes
  // through whole.
  host.Answer(mrYes);
  edit.Undo();
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Markt"}));
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 100);
}

// A split undone, or one whose first part the user cancelled, gives back the book as it was before
// the split: the split transaction where it stood in its day with the mark of the action before
// ("Gewijzigd"), and that action still to be undone.
TEST_F(OverLijstEdit, ASplitUndoneOrCancelledLeavesTheActionBeforeItUndoable) {
  // Three earlier actions times two ways for the split to end give the six cases.
  enum class Before { Description, Delete, Edit };
  struct Case {
    const char* what;
    Before before;
    bool splitDone;  // the split was made and undone; else its first part was cancelled
  } cases[] = {
      {"description change, split undone", Before::Description, true},
      {"description change, split cancelled", Before::Description, false},
      {"delete, split undone", Before::Delete, true},
      {"delete, split cancelled", Before::Delete, false},
      {"edit of the split one, split undone", Before::Edit, true},
      {"edit of the split one, split cancelled", Before::Edit, false},
  };
  // Pairs of description and mark in list order, so that one comparison covers text, mark and
  // place within the day.
  const auto marks = [this] {
    std::vector<std::pair<std::string, int32_t>> out;
    for (WOSPointer p : ListedAll()) out.emplace_back(p->Omschrijving, p->Marker);
    return out;
  };
  // rfind with position 0 tests whether the text starts with the prefix. It returns the first such
  // row, or 0 when there is none.
  const auto rowOf = [this](const std::string& prefix) {
    for (int r = 1; r <= book.ListWOSCount; ++r)
      if (ListWOSAt(book, r)->Omschrijving.rfind(prefix, 0) == 0) return r;
    return 0;
  };
  // All four are booked on the same day, so only their place within that day sets the order. A
  // transaction put back at the front or end of its day would show.
  const std::vector<std::string> original{"Brood", "Markt", "Kaas", "Melk"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The undo state of the case before is closed first, as the transactions it may refer to are
    // deleted next.
    edit.Close();
    // The loop takes the first transaction again after each delete, since p is gone by then and
    // p->Next() would read a deleted block.
    for (WOSPointer p = book.FirstWOS(); p; p = book.FirstWOS()) DeleteWOS(book, p, false, false, false);
    const TDateTime day = EncodeDate(2024, 2, 2);
    Listed(bank, boodschappen, day, 5, "Brood");
    Listed(bank, boodschappen, day, 100, "Markt");
    Listed(bank, boodschappen, day, 7, "Kaas");
    Listed(bank, boodschappen, day, 3, "Melk");
    ASSERT_EQ(Descriptions(), original);
    const double paid = Paid(bank, 2024);
    TEditOSContext ctx = Ctx();

    ListAll();
    switch (c.before) {
      case Before::Description:
        // The search text "a" turns "Markt" into a text that no longer starts with "Markt". That
        // is why the split below looks for the prefix "M".
        dialogs.van = "a";
        dialogs.naar = "A";
        edit.SearchAndReplace({rowOf("Markt"), rowOf("Kaas")}, dialogs);
        break;
      case Before::Delete:
        host.Answer(mrYes);
        ASSERT_TRUE(edit.DeleteOSs({rowOf("Melk")}, {}));
        break;
      case Before::Edit:
        // The edit keeps the amount at 100, so the parts of 60 and 40 still fit.
        users.push_back(Fill("100", "Markt (bon)"));
        edit.EditOSs(ctx, {rowOf("Markt")}, {}, dialogs);
        break;
    }
    // Taken after the earlier action and before the split: this state, marks included, is what
    // must come back.
    const auto beforeSplit = marks();
    const std::string hint = edit.UndoHint;
    ASSERT_TRUE(edit.UndoEnabled);

    // Listed again because the delete case has taken "Melk" out of the list.
    ListAll();
    if (c.splitDone) {
      users.push_back(Fill("60", "Groente"));
      users.push_back(Fill("40", "Fruit"));
    } else {
      // A cancelled first part needs no undo by the user: SplitOS itself has to put everything
      // back.
      users.push_back(Press(mrCancel));
    }
    // "Markt", however changed, stands before "Melk", so it is the first row starting with M.
    const int row = rowOf("M");
    edit.SplitOS(ctx, row, {row});
    if (c.splitDone) {
      ASSERT_EQ(edit.UndoHint, "Splitsing van 1 overschrijving ongedaan maken");
      host.Answer(mrYes);
      EXPECT_TRUE(edit.Undo());
    }
    EXPECT_EQ(marks(), beforeSplit);
    EXPECT_EQ(edit.UndoHint, hint);
    EXPECT_TRUE(edit.UndoEnabled);

    // This second undo reverses the action from before the split, which shows that its buffer
    // outlived the split.
    host.Answer(mrYes);
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Descriptions(), original);
    EXPECT_DOUBLE_EQ(Paid(bank, 2024), paid);
    EXPECT_FALSE(edit.UndoEnabled);
    // Both queues must be empty: an answer or entry window left over would mean that a question or
    // window didn't come.
    EXPECT_TRUE(host.AllAnswersUsed());
    EXPECT_TRUE(users.empty());
  }
}

TEST_F(OverLijstEdit, EmptyingTheBufferKeepsRemarksThatLiveTransactionsUse) {
  WOSPointer a = Listed(bank, boodschappen, EncodeDate(2024, 2, 2), 10, "Eerste");
  WOSPointer b = Listed(bank, boodschappen, EncodeDate(2024, 2, 3), 20, "Tweede");
  // Two transactions share one remark number while "Derde" has its own, so the buffer can only
  // drop a text after looking who else uses its number.
  const int gedeeld = StoreRemark(book, 0, "gedeeld");
  const int eigen = StoreRemark(book, 0, "eigen");
  a->OpmerkingNummer = gedeeld;
  b->OpmerkingNummer = gedeeld;
  WOSPointer c = Listed(bank, boodschappen, EncodeDate(2024, 2, 4), 30, "Derde");
  c->OpmerkingNummer = eigen;
  ListAll();

  // A delete of the first and the third, then the next delete empties the buffer.
  host.Answer(mrYes);
  // "Eerste" and "Derde" go into the buffer, one with the shared remark and one with its own.
  // "Tweede" stays in the book as the other user of the shared one.
  edit.DeleteOSs({1, 3}, {});
  ListAll();
  host.Answer(mrYes);
  edit.DeleteOSs({}, {});
  host.Answer(mrYes);
  edit.DeleteOSs({1}, {});  // the first delete's buffer goes here
  // No transaction uses this number once "Derde" has left the buffer, so its text is emptied.
  EXPECT_EQ(GetRemarkText(book, eigen), "");
  // The shared remark is used by "Tweede", now in the buffer of the last delete.
  EXPECT_EQ(GetRemarkText(book, gedeeld), "gedeeld");
  host.Answer(mrYes);
  edit.Undo();
  EXPECT_EQ(Find("Tweede")->OpmerkingNummer, gedeeld);
  EXPECT_EQ(GetRemarkText(book, gedeeld), "gedeeld");

  // A recurring transaction's remark survives too.
  const int terug = StoreRemark(book, 0, "terug");
  // The recurring transaction gets the same remark number as "Tweede". After the delete and the
  // Close below it is the only user left.
  book.AutoWOS[book.AutoWOS.Add()].OpmerkingNummer = terug;
  Find("Tweede")->OpmerkingNummer = terug;
  ListAll();
  host.Answer(mrYes);
  edit.DeleteOSs({1}, {});
  edit.Close();
  EXPECT_EQ(GetRemarkText(book, terug), "terug");
}

TEST_F(OverLijstEdit, AFromSourceChangeOntoTheOwnToSourceWarnsOnceAndChangesTheOthers) {
  // A and B go to the source chosen below, so it can't become their from source. C and D already
  // have it as from source, and only E really changes.
  Listed(bank, boodschappen, EncodeDate(2024, 1, 5), 10, "A");
  Listed(spaar, boodschappen, EncodeDate(2024, 1, 6), 20, "B");
  Listed(boodschappen, salaris, EncodeDate(2024, 1, 7), 30, "C");
  Listed(boodschappen, bank, EncodeDate(2024, 1, 8), 40, "D");
  Listed(salaris, bank, EncodeDate(2024, 1, 9), 50, "E");
  ListAll();
  dialogs.bron = boodschappen;
  // Field 3 is the from source. Two rows are refused but the message comes once, and the dialog
  // too is asked once for the whole selection.
  edit.ChangeField(3, Rows(1, 5), dialogs, bank);
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{
                                 "De Van- en NaarBron mogen niet gelijk zijn! De VanBron wordt niet veranderd!"}));
  EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"VanBron van de geselecteerde " + std::to_string(bank)}));
  EXPECT_EQ(Find("E")->VanBron, boodschappen);
  EXPECT_EQ(Find("A")->VanBron, bank);
  EXPECT_EQ(Find("C")->VanBron, boodschappen);
  // The count covers C, D and E: rows that already had the new source count as changed, the
  // refused A and B don't.
  EXPECT_EQ(edit.UndoHint, "VanBron-wijziging van 3 overschrijving(en) ongedaan maken");

  host.Clear();
  host.Answer(mrYes);
  edit.Undo();
  EXPECT_EQ(Find("E")->VanBron, salaris);
  EXPECT_EQ(Find("D")->VanBron, boodschappen);
  EXPECT_EQ(Find("C")->VanBron, boodschappen);
  // What boodschappen received is A's 10 and B's 20, as before the change.
  EXPECT_DOUBLE_EQ(Received(boodschappen, 2024), 30);
}

TEST_F(OverLijstEdit, UndoOfASourceChangeStopsAtAnInactiveOldSource) {
  const int pot = builder.Bron("Pot", 6);
  Listed(bank, pot, EncodeDate(2024, 1, 5), 10, "A");
  Listed(bank, pot, EncodeDate(2024, 1, 6), 20, "B");
  ListAll();
  dialogs.bron = boodschappen;
  // Field 4 is the to source; the change moves both transactions away from pot.
  edit.ChangeField(4, Rows(1, 2), dialogs, bank);
  ASSERT_EQ(Find("A")->NaarBron, boodschappen);
  // The old source is no longer active in 2024.
  book.Bronnen[pot].SubPagina[YearSlot(2024)] = 0;

  host.Answer(mrYes);
  edit.Undo();
  EXPECT_EQ(host.Messages().back(),
            "De Undo functie wil een overschrijving maken met een inactieve Bron! Undo actie gestopt.");
  // The undo stops before the first transaction is put back. Unlike an undo stopped by a closed
  // year, this one is not offered again.
  EXPECT_EQ(Find("A")->NaarBron, boodschappen);
  EXPECT_EQ(Find("B")->NaarBron, boodschappen);
  EXPECT_FALSE(edit.UndoEnabled);
}

TEST_F(OverLijstEdit, AnAmountChangeInGuildersKeepsTheGuilderAmountAndItsUndoTheOld) {
  Listed(bank, boodschappen, EncodeDate(2024, 1, 5), 10, "A");
  Listed(bank, boodschappen, EncodeDate(2024, 1, 6), 20, "B");
  ListAll();
  session.InputEuro = 0;
  // 50 / 2.20371 is about 22.69 euro. The engine stores that as the amount and, with guilders as
  // input currency, 50 as the original amount.
  dialogs.bedrag = 50 / 2.20371;  // the dialog gives euro for 50 guilders typed
  edit.ChangeField(5, Rows(1, 2), dialogs, bank);
  // The proposal is the first marked transaction's amount in euro, not converted to guilders.
  EXPECT_DOUBLE_EQ(dialogs.proposedBedrag, 10);
  WOSPointer a = Find("A");
  EXPECT_DOUBLE_EQ(a->Bedrag, 50 / 2.20371);
  EXPECT_EQ(a->Valuta, 0);
  EXPECT_NEAR(a->OrigineelBedrag, 50, 1e-9);
  EXPECT_NEAR(Paid(bank, 2024), 100 / 2.20371, 1e-9);
  EXPECT_EQ(edit.UndoHint, "Bedrag-wijziging van 2 overschrijving(en) ongedaan maken");

  // A cancelled code dialog leaves the amount's undo; a cancelled description input ends it.
  edit.ChangeField(8, Rows(1, 2), dialogs, bank);
  EXPECT_TRUE(edit.UndoEnabled);
  EXPECT_EQ(edit.UndoHint, "Bedrag-wijziging van 2 overschrijving(en) ongedaan maken");
  host.Answer(mrYes);
  edit.Undo();
  ListAll();
  EXPECT_DOUBLE_EQ(Find("A")->Bedrag, 10);
  // The undo restores the currency and the original amount too. Putting back only the amount would
  // leave a 10 euro transaction that shows 50 guilders.
  EXPECT_EQ(Find("A")->Valuta, 1);
  EXPECT_DOUBLE_EQ(Find("A")->OrigineelBedrag, 10);
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 30);

  dialogs.bedrag = 1;
  edit.ChangeField(5, Rows(1, 1), dialogs, bank);
  ASSERT_TRUE(edit.UndoEnabled);
  // Field 6, the description, is asked through the host's input box and not through dialogs.
  // Cancelling it drops the undo, while A keeps its changed amount of 1.
  host.AnswerInput("", false);
  edit.ChangeField(6, Rows(1, 2), dialogs, bank);
  EXPECT_FALSE(edit.UndoEnabled);
  EXPECT_DOUBLE_EQ(Find("A")->Bedrag, 1);
}

TEST_F(OverLijstEdit, ChangesOf25And100AskFirstAnd24DoNot) {
  for (int i = 0; i < 100; ++i) Listed(bank, boodschappen, EncodeDate(2024, 1, 1) + i % 30, 1 + i, "T");
  ListAll();
  dialogs.codeOk = true;
  // 20 characters, of which the code field keeps the first 12: "CODE-VAN-MEE".
  dialogs.code = "CODE-VAN-MEER-DAN-12";
  edit.ChangeField(8, Rows(1, 24), dialogs, bank);
  // 24 is the largest count changed without a question.
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(ListWOSAt(book, 24)->Code, "CODE-VAN-MEE");
  host.Answer(mrNo);
  edit.ChangeField(8, Rows(1, 25), dialogs, bank);
  EXPECT_EQ(host.LastBox().message, "U gaat 25 overschrijvingen veranderen. Wilt u doorgaan?");
  host.Answer(mrNo);
  edit.ChangeField(8, Rows(1, 100), dialogs, bank);
  EXPECT_EQ(host.LastBox().message,
            "U gaat 100 overschrijvingen veranderen. Dit kan erg veel tijd in beslag nemen (~1 minuut per 1000 "
            "overschrijvingen)! Wilt u doorgaan?");
  // The two refused changes left the buffer alone, so the undo still names the first 24.
  EXPECT_EQ(edit.UndoHint, "Code-wijziging van 24 overschrijving(en) ongedaan maken");
}

TEST_F(OverLijstEdit, SearchAndReplaceTurnsABarIntoALineBreakAndSaysWhatItDid) {
  Listed(bank, boodschappen, EncodeDate(2024, 1, 5), 10, "Albert Heijn Markt");
  Listed(bank, boodschappen, EncodeDate(2024, 1, 6), 20, "albert heijn");
  Listed(bank, boodschappen, EncodeDate(2024, 1, 7), 30, "Jumbo");
  ListAll();
  dialogs.van = "albert heijn";
  // The bar becomes CR LF in the stored description, while the closing message shows the text as
  // typed. The search ignores case, so "Albert Heijn" is found too.
  dialogs.naar = "AH|Supermarkt";
  edit.SearchAndReplace(Rows(1, 3), dialogs);
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"AH\r\nSupermarkt Markt", "AH\r\nSupermarkt", "Jumbo"}));
  EXPECT_EQ(host.LastBox().message, "2 x \"albert heijn\" vervangen door \"AH|Supermarkt\"");
  EXPECT_EQ(edit.UndoHint, "\"Zoek en vervang\" actie van 2 overschrijving(en) ongedaan maken");

  dialogs.van = "Lidl";
  dialogs.caseSensitive = true;
  edit.SearchAndReplace(Rows(1, 3), dialogs);
  EXPECT_EQ(host.LastBox().message, "\"Lidl\" niet gevonden!");
  // Unlike a cancelled replacement, a search without a hit does end the undo of the action before.
  EXPECT_FALSE(edit.UndoEnabled);
}

// A replacement that makes a description longer than the 255 characters it keeps is never cut
// without a word: the question names the transactions; "Ja" replaces them cut and the count says
// how many, "Nee" leaves them and replaces the others, "Annuleren" replaces nothing.
TEST_F(OverLijstEdit, SearchAndReplaceSaysWhichDescriptionsWouldBeCutAndLetsTheUserChoose) {
  const std::string lang = "AH " + std::string(250, 'x');  // 253 characters: fits, 263 once replaced
  const struct {
    int answer;
    std::vector<std::string> after;
    const char* told;
  } cases[] = {
      {mrYes, {("Albert Heijn " + std::string(250, 'x')).substr(0, 255), "Albert Heijn Markt", "Jumbo"},
       "2 x \"AH\" vervangen door \"Albert Heijn\"\r1 omschrijving(en) ingekort tot 255 tekens."},
      {mrNo, {lang, "Albert Heijn Markt", "Jumbo"},
       "1 x \"AH\" vervangen door \"Albert Heijn\"\r1 overschrijving(en) ongewijzigd gelaten: de omschrijving zou "
       "te lang worden."},
      {mrCancel, {lang, "AH Markt", "Jumbo"}, nullptr},
  };
  // Only a counter: the dates all lie in January. Case 1 uses days 5 to 7 and rows 1 to 3, case 2
  // days 8 to 10 and rows 4 to 6, case 3 days 11 to 13 and rows 7 to 9, as earlier transactions
  // stay in the book.
  int month = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Three transactions of their own days: the rows the list shows them on are marked.
    ++month;
    Listed(bank, boodschappen, EncodeDate(2024, 1, 3 * month + 2), 10, lang);
    Listed(bank, boodschappen, EncodeDate(2024, 1, 3 * month + 3), 20, "AH Markt");
    Listed(bank, boodschappen, EncodeDate(2024, 1, 3 * month + 4), 30, "Jumbo");
    ListAll();
    const std::vector<int> rows = Rows(3 * month - 2, 3 * month);
    const std::string hintBefore = edit.UndoHint;
    host.Clear();
    host.Answer(c.answer);
    dialogs.van = "AH";
    dialogs.naar = "Albert Heijn";
    dialogs.caseSensitive = true;
    edit.SearchAndReplace(rows, dialogs);
    std::vector<std::string> after;
    for (int r : rows) after.push_back(ListWOSAt(book, r)->Omschrijving);
    EXPECT_EQ(after, c.after);
    ASSERT_FALSE(host.Boxes().empty());
    const std::string question = host.Boxes().front().message;
    // Only the start is compared, up to the first characters of the description. The day is padded
    // to two digits: "05", "08", "11". It says 1 of 2 because "Jumbo" has no hit.
    EXPECT_EQ(question.rfind("Bij 1 van de 2 overschrijvingen wordt de omschrijving na het vervangen langer dan de 255 "
                             "tekens die een omschrijving bewaart:\r" + std::string(3 * month + 2 < 10 ? "0" : "") +
                                 std::to_string(3 * month + 2) + "-01-2024: \"AH xxx",
                             0),
              0u)
        << question;
    if (c.told) {
      EXPECT_EQ(host.LastBox().message, c.told);
    } else {
      EXPECT_EQ(host.Count(), 1u) << "nothing replaced, nothing more said";
      EXPECT_EQ(edit.UndoHint, hintBefore) << "the undo of the action before stays";
    }
    EXPECT_TRUE(host.AllAnswersUsed());
  }
  // The undo gives the whole description back.
  host.Clear();
  // The first Yes accepts the cut, the second confirms the undo.
  host.Answer(mrYes);
  host.Answer(mrYes);
  Listed(bank, boodschappen, EncodeDate(2024, 1, 20), 10, lang);
  ListAll();
  edit.SearchAndReplace(Rows(10, 10), dialogs);
  ASSERT_EQ(ListWOSAt(book, 10)->Omschrijving.size(), 255u);
  EXPECT_TRUE(edit.Undo());
  // Replacing the text back could not recover the 8 characters cut off, so the buffer must hold
  // the old description itself.
  EXPECT_EQ(ListWOSAt(book, 10)->Omschrijving, lang);
}

TEST_F(OverLijstEdit, AnUndoneDateChangeRestoresEveryTransactionAlsoTheLatest) {
  Listed(bank, boodschappen, EncodeDate(2024, 1, 5), 10, "A");
  Listed(bank, boodschappen, EncodeDate(2024, 3, 10), 20, "B");
  Listed(bank, boodschappen, EncodeDate(2024, 2, 1), 30, "C");
  ListAll();
  dialogs.datum = EncodeDate(2023, 7, 1);
  // In date order the rows are A, C, B, so rows 1 and 2 are A and C. Field 1 is the booking date.
  edit.ChangeField(1, {1, 2}, dialogs, bank);
  EXPECT_EQ(dialogs.asked.front(), "Verander de Boekdatums van alle geselecteerde overschrijvingen in:");
  EXPECT_EQ(Find("C")->BoekDatum, EncodeDate(2023, 7, 1));
  EXPECT_EQ(Find("C")->Boekjaar, 2023);
  // A's 10 and C's 30 have moved to 2023, so the book year and the yearly totals follow the date.
  // B's 20 stays in 2024.
  EXPECT_DOUBLE_EQ(Paid(bank, 2023), 40);
  host.Answer(mrYes);
  edit.Undo();
  // C must return to its place between A and B, not just get its old date back.
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(Find("A")->Boekjaar, 2024);
  EXPECT_DOUBLE_EQ(Paid(bank, 2023), 0);
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 60);
}

}  // namespace
}  // namespace kv::test
