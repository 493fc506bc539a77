// Splitting a transaction into parts through a scripted entry window, copying one, deleting
// one (with the fund it touches) and replacing one by a changed copy, also in bulk.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "BalanceFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/transactions/KZOSBewerkingen.h"

namespace kv {
namespace {

const TDateTime kOSBewerkingenToday = EncodeDate(2024, 6, 15);

// The entry window as the user fills it: each call takes the next step of the script. A
// stored part is booked the way the booking flow books a new transaction: into the list, or
// among the future transactions when the user dated it after today, with a remark of its own.
class ScriptedEntryWindow : public TOSEntryWindow {
public:
  struct Step {
    uint8_t result = Stored;
    double bedrag = 0;     // what the user leaves in the amount field
    TDateTime datum = 0;   // 0: the date offered
  };

  ScriptedEntryWindow(Book& book, Session& session) : book_(book), session_(session) {}

  void SetSplitModus(const Overschrijvingen* original) override {
    calls.push_back(original ? "split aan" : "split uit");
  }
  void SetKopieerModus(bool on) override { calls.push_back(on ? "kopieer aan" : "kopieer uit"); }
  void SetAbortCaption(const std::string& caption) override { calls.push_back("stop: " + caption); }
  void HideFloatingWindows() override { calls.push_back("verberg"); }

  uint8_t CreateOS(const TCreateOSFields& f) override {
    offered.push_back(f);
    if (steps.empty()) {
      ADD_FAILURE() << "the entry window was not expected again";
      return Cancelled;
    }
    const Step step = steps.front();
    steps.pop_front();
    if (step.result != Stored) return step.result;
    const TDateTime datum = step.datum != 0 ? step.datum : f.BoekDatum;
    Overschrijvingen r = BookBuilder::Tx(f.VanBron, f.NaarBron, datum, step.bedrag, f.Omschrijving);
    r.RelatieNummer = f.RelatieNummer;
    r.Code = f.Code;
    const std::string remark = GetRemarkText(book_, f.OpmerkingNummer);
    if (!remark.empty()) r.OpmerkingNummer = StoreRemark(book_, 0, remark);
    session_.WorkWOS = r;
    if (datum > kOSBewerkingenToday)
      AddToekWOS(book_, r);
    else
      InsertWOS(book_, session_, r);
    return Stored;
  }

  uint8_t EditNewOS(const Overschrijvingen& rec, bool showStop, bool imported) override {
    calls.push_back("nieuw: " + rec.Omschrijving + (showStop ? " met stop" : "") + (imported ? " geimporteerd" : ""));
    return Stopped;
  }

  std::deque<Step> steps;
  std::vector<TCreateOSFields> offered;
  std::vector<std::string> calls;

private:
  Book& book_;
  Session& session_;
};

class OSBewerkingen : public BalanceFixture {
protected:
  OSBewerkingen() : BalanceFixture(kOSBewerkingenToday, 2023, 2024), window(book, session) {
    session.CurBoekjaar = 2024;
    bank = build.Bron("Bank", 1);
    boodschappen = build.Bron("Boodschappen", 6);
  }

  // The listed transaction with this description.
  WOSPointer Find(const std::string& omschrijving) const {
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->Omschrijving == omschrijving) return p;
    return nullptr;
  }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> out;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) out.push_back(p->Omschrijving);
    return out;
  }
  WOSPointer Book100() {
    Overschrijvingen t = BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 5, 3), 100, "Markt");
    t.RelatieNummer = 7;
    t.Code = "BA";
    t.OpmerkingNummer = StoreRemark(book, 0, "bon in la");
    EXPECT_TRUE(InsertWOS(book, session, t));
    return Find("Markt");
  }

  ScriptedEntryWindow window;
  int bank = 0, boodschappen = 0;
};

TEST_F(OSBewerkingen, SplitIntoTwoPartsMarksThemAndDeletesTheOriginal) {
  WOSPointer markt = Book100();
  const WOSHandle held = book.WOS.HandleOf(markt);
  const int oldRemark = markt->OpmerkingNummer;
  window.steps = {{ScriptedEntryWindow::Stored, 60}, {ScriptedEntryWindow::Stored, 40}};

  EXPECT_EQ(SplitOS(book, session, markt, window), 2);

  // The parts stand in the order they were booked, as every new transaction of a day does.
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Markt (deel 01 van \xE2\x82\xAC 100,00)",
                                                      "Markt (deel 02 van \xE2\x82\xAC 100,00)"}));
  EXPECT_EQ(Find("Markt (deel 01 van \xE2\x82\xAC 100,00)")->Marker, 1);
  EXPECT_EQ(Find("Markt (deel 02 van \xE2\x82\xAC 100,00)")->Marker, 2);
  EXPECT_EQ(book.WOS.Resolve(held), nullptr);  // the original is gone for good
  EXPECT_EQ(GetRemarkText(book, oldRemark), "");  // the parts have remarks of their own
  EXPECT_EQ(GetRemarkText(book, Find("Markt (deel 02 van \xE2\x82\xAC 100,00)")->OpmerkingNummer), "bon in la");
  // Each part is offered with what is still left, and the rest of the original's fields.
  ASSERT_EQ(window.offered.size(), 2u);
  EXPECT_DOUBLE_EQ(window.offered[0].Bedrag, 100);
  EXPECT_DOUBLE_EQ(window.offered[1].Bedrag, 40);
  EXPECT_EQ(window.offered[1].RelatieNummer, 7);
  EXPECT_EQ(window.offered[1].Code, "BA");
  EXPECT_EQ(window.offered[1].BoekDatum, EncodeDate(2024, 5, 3));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"split aan", "split uit"}));
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(OSBewerkingen, SplitPartBeyondTheAmountOffersACorrection) {
  WOSPointer markt = Book100();
  const WOSHandle held = book.WOS.HandleOf(markt);
  window.steps = {{ScriptedEntryWindow::Stored, 120}, {ScriptedEntryWindow::Stored, 20}};
  host.Answer(mrYes);

  EXPECT_EQ(SplitOS(book, session, markt, window), 2);

  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message,
            "Het totaal van de opgedeelde overschrijvingen is groter dan die van de originele overschrijving! Wilt u "
            "een corrigerende overschrijving uitvoeren?");
  // The correction runs the other way, for the 20 too much.
  ASSERT_EQ(window.offered.size(), 2u);
  EXPECT_EQ(window.offered[1].VanBron, boodschappen);
  EXPECT_EQ(window.offered[1].NaarBron, bank);
  EXPECT_DOUBLE_EQ(window.offered[1].Bedrag, 20);
  EXPECT_DOUBLE_EQ(book.Bronnen[boodschappen].Inkomsten[YearSlot(2024)] -
                       book.Bronnen[boodschappen].Uitgaven[YearSlot(2024)],
                   100);
  EXPECT_EQ(book.WOS.Resolve(held), nullptr);
}

TEST_F(OSBewerkingen, SplitCorrectionRefusedKeepsThePartsAndWarns) {
  WOSPointer markt = Book100();
  window.steps = {{ScriptedEntryWindow::Stored, 120}};
  host.Answer(mrNo);

  EXPECT_EQ(SplitOS(book, session, markt, window), 1);

  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Markt (deel 01 van \xE2\x82\xAC 100,00)"}));
  EXPECT_EQ(host.LastBox().message,
            "Het totaal van de opgedeelde overschrijvingen is groter dan die van de originele overschrijving!");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
}

TEST_F(OSBewerkingen, SplitRestBelowACentEndsWithoutAQuestion) {
  Overschrijvingen t = BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 5, 3), 33.333, "Omgerekend");
  ASSERT_TRUE(InsertWOS(book, session, t));
  window.steps = {{ScriptedEntryWindow::Stored, 33.33}};

  EXPECT_EQ(SplitOS(book, session, Find("Omgerekend"), window), 1);

  EXPECT_EQ(window.offered.size(), 1u);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(Find("Omgerekend"), nullptr);
}

TEST_F(OSBewerkingen, SplitCancelledAtOnceChangesNothing) {
  WOSPointer markt = Book100();
  window.steps = {{ScriptedEntryWindow::Cancelled}};

  EXPECT_EQ(SplitOS(book, session, markt, window), 0);

  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Markt"}));
  EXPECT_EQ(markt->Marker, 0);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"split aan", "split uit"}));
}

// The first part of 60 is stored, the second offer cancelled: the question about the rest.
void StopAfterFirstPart(ScriptedEntryWindow& window, ScriptedDialogHost& host, int answer) {
  window.steps = {{ScriptedEntryWindow::Stored, 60}, {ScriptedEntryWindow::Cancelled}};
  if (answer == mrYes) window.steps.push_back({ScriptedEntryWindow::Stored, 40});
  host.Answer(answer);
}

const char* const kRestQuestion =
    "Het totaalbedrag van de opgedeelde overschrijvingen komt niet overeen met het originele bedrag! Er is een "
    "restbedrag over: \xE2\x82\xAC 40,00. Wilt u doorgaan met deze opgedeelde overschrijving?";

TEST_F(OSBewerkingen, SplitStoppedHalfwayKeepsThePartsOnNo) {
  WOSPointer markt = Book100();
  StopAfterFirstPart(window, host, mrNo);

  EXPECT_EQ(SplitOS(book, session, markt, window), 1);

  EXPECT_EQ(host.Messages(), (std::vector<std::string>{kRestQuestion}));
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Markt (deel 01 van \xE2\x82\xAC 100,00)"}));
}

TEST_F(OSBewerkingen, SplitStoppedHalfwayGoesOnOnYes) {
  WOSPointer markt = Book100();
  StopAfterFirstPart(window, host, mrYes);

  EXPECT_EQ(SplitOS(book, session, markt, window), 2);

  EXPECT_EQ(host.Messages(), (std::vector<std::string>{kRestQuestion}));
  ASSERT_EQ(window.offered.size(), 3u);
  EXPECT_DOUBLE_EQ(window.offered[2].Bedrag, 40);
  EXPECT_EQ(Find("Markt (deel 02 van \xE2\x82\xAC 100,00)")->Marker, 2);
}

TEST_F(OSBewerkingen, SplitPartDatedAfterTodayMarksItselfNotTheLastNumberedTransaction) {
  WOSPointer markt = Book100();
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 6, 1), 5, "Later")));
  WOSPointer later = Find("Later");
  ASSERT_EQ(later->OSNummer, book.LastWOSNumber);
  window.steps = {{ScriptedEntryWindow::Stored, 60, EncodeDate(2024, 7, 1)}, {ScriptedEntryWindow::Stored, 40}};

  EXPECT_EQ(SplitOS(book, session, markt, window), 2);

  ASSERT_EQ(book.ToekWOSCount(), 1);
  EXPECT_EQ(book.ToekWOS[1]->Marker, 1);
  EXPECT_EQ(later->Marker, 0);
  EXPECT_EQ(Find("Markt (deel 02 van \xE2\x82\xAC 100,00)")->Marker, 2);
}

TEST_F(OSBewerkingen, SplitPartRefusedByTheStoreLeavesTheOriginal) {
  WOSPointer markt = Book100();
  window.steps = {{ScriptedEntryWindow::Stored, 60}};
  host.AnswerLocked(true);  // the closed year refuses the part

  EXPECT_EQ(SplitOS(book, session, markt, window), 0);

  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Markt"}));
  EXPECT_EQ(markt->Place(), TWOSPlace::Listed);
}

TEST_F(OSBewerkingen, CopyOffersTheRecordInCopyMode) {
  Overschrijvingen t = BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 5, 3), 12, "Bakker");
  t.Geimporteerd = 1;
  EXPECT_EQ(CopyOS(t, true, window), ScriptedEntryWindow::Stopped);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"verberg", "stop: Stop Kopieer Overschrijvingen", "kopieer aan",
                                                    "nieuw: Bakker met stop geimporteerd", "kopieer uit"}));
}

TEST_F(OSBewerkingen, DeleteAsksFirstAndAlwaysUpdatesTheActions) {
  WOSPointer markt = Book100();
  int actions = 0;
  const auto update = [&] { ++actions; };

  host.Answer(mrNo);
  EXPECT_FALSE(DeleteOS(book, session, markt, true, true, false, true, update));
  EXPECT_EQ(host.LastBox().message,
            "De overschrijving met de omschrijving \"Markt\" t.w.v. \xE2\x82\xAC 100,00 wordt verwijderd! Doorgaan?");
  EXPECT_EQ(markt->Place(), TWOSPlace::Listed);

  host.Answer(mrYes);
  EXPECT_TRUE(DeleteOS(book, session, markt, true, false, true, true, update));
  EXPECT_EQ(markt->Place(), TWOSPlace::Undo);
  EXPECT_EQ(actions, 2);

  EXPECT_FALSE(DeleteOS(book, session, nullptr, false, false, false, true, update));
  EXPECT_EQ(actions, 2);
}

TEST_F(OSBewerkingen, DeleteOnAFundSourceTakesThePriceOfTheLatestRemaining) {
  const int fonds = build.Fonds("Wereldfonds");
  const int eigen = book.Belfondsen[fonds].BronNr;
  Overschrijvingen koop = BookBuilder::Tx(bank, eigen, EncodeDate(2024, 2, 1), 100, "Aankoop");
  koop.PrijsPerAandeel = 10;
  koop.AantalAandelen = 10;
  ASSERT_TRUE(InsertWOS(book, session, koop));
  Overschrijvingen bij = BookBuilder::Tx(bank, eigen, EncodeDate(2024, 4, 1), 120, "Bijkoop");
  bij.PrijsPerAandeel = 12;
  bij.AantalAandelen = 10;
  ASSERT_TRUE(InsertWOS(book, session, bij));

  EXPECT_TRUE(DeleteOS(book, session, Find("Bijkoop"), false, true, false, true));

  EXPECT_DOUBLE_EQ(book.Belfondsen[fonds].HuidigeKoers[YearSlot(2024)], 10);
}

TEST_F(OSBewerkingen, ReplaceKeepsTheNumberAndMovesTheTotals) {
  WOSPointer markt = Book100();
  const WOSHandle held = book.WOS.HandleOf(markt);
  const int number = markt->OSNummer;
  Overschrijvingen changed = *markt;
  changed.Bedrag = 80;

  EXPECT_TRUE(DeleteAndReinsertOS(book, session, markt, changed));

  WOSPointer now = Find("Markt");
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->OSNummer, number);
  EXPECT_DOUBLE_EQ(book.Bronnen[bank].Uitgaven[YearSlot(2024)], 80);
  EXPECT_EQ(book.WOS.Resolve(held), nullptr);
  EXPECT_EQ(book.UndoWOSFirst(), nullptr);
  EXPECT_EQ(host.Count(), 0u);
}

// A changed copy takes the place of the transaction it replaces among the others of its day, and
// so does the old one brought back when the copy is refused; a copy moved to another day goes
// behind the last of that day.
TEST_F(OSBewerkingen, ReplaceKeepsThePlaceInTheDay) {
  const int oud = build.Bron("Oude pot", 6, {2023});
  struct Case {
    const char* what;
    std::function<void(Overschrijvingen&)> change;
    bool stored;
    std::vector<std::string> order;
  } cases[] = {
      {"amount", [](Overschrijvingen& r) { r.Bedrag = 80; }, true, {"a", "b", "Markt", "c", "d"}},
      {"to-source refused", [oud](Overschrijvingen& r) { r.NaarBron = static_cast<uint16_t>(oud); }, false,
       {"a", "b", "Markt", "c", "d"}},
      {"date", [](Overschrijvingen& r) { r.Datum = r.BoekDatum = r.RenteDatum = EncodeDate(2024, 5, 4); }, true,
       {"a", "b", "c", "d", "Markt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (WOSPointer p = book.FirstWOS(); p; p = book.FirstWOS()) DeleteWOS(book, p, false, false, false);
    ClearDeletedWOSBuffer(book, true);
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 5, 2), 1, "a")));
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 5, 3), 2, "b")));
    WOSPointer markt = Book100();
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 5, 3), 3, "c")));
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 5, 4), 4, "d")));
    Overschrijvingen changed = *markt;
    c.change(changed);
    EXPECT_EQ(DeleteAndReinsertOS(book, session, markt, changed), c.stored);
    EXPECT_EQ(Descriptions(), c.order);
  }
}

TEST_F(OSBewerkingen, ReplaceRefusedByTheStoreBringsTheOldOneBack) {
  const int oud = build.Bron("Oude pot", 6, {2023});
  WOSPointer markt = Book100();
  const int number = markt->OSNummer;
  // Kept in the undo buffer by an earlier action of the list window: it must stay there.
  StoreOrigWOS(book, *markt);
  Overschrijvingen changed = *markt;
  changed.NaarBron = static_cast<uint16_t>(oud);  // not active in 2024

  EXPECT_FALSE(DeleteAndReinsertOS(book, session, markt, changed));

  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Markt"}));
  EXPECT_EQ(book.FirstWOS()->OSNummer, number);
  EXPECT_EQ(book.FirstWOS()->NaarBron, boodschappen);
  EXPECT_DOUBLE_EQ(book.Bronnen[bank].Uitgaven[YearSlot(2024)], 100);
  EXPECT_DOUBLE_EQ(book.Bronnen[boodschappen].Inkomsten[YearSlot(2024)], 100);
  ASSERT_NE(book.UndoWOSFirst(), nullptr);
  EXPECT_EQ(book.UndoWOSFirst(), book.UndoWOSLast());
  EXPECT_EQ(host.Count(), 1u);  // the store's own warning
}

TEST_F(OSBewerkingen, ReplaceWhoseDeletionIsRefusedStoresNothing) {
  WOSPointer markt = Book100();
  Overschrijvingen changed = *markt;
  changed.Bedrag = 80;
  host.AnswerLocked(true);

  EXPECT_FALSE(DeleteAndReinsertOS(book, session, markt, changed));

  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Markt"}));
  EXPECT_DOUBLE_EQ(book.FirstWOS()->Bedrag, 100);
}

// Bytes the allocator has handed out and not got back (0 where it cannot say, e.g. under a
// sanitizer's allocator).
std::size_t HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

// A bulk change as the list window makes it: every transaction replaced by a changed copy, the
// originals kept in the undo buffer until the window's next action empties it. Round after
// round the memory goes back to where it was: the replaced blocks and the emptied buffer are
// freed, and the rows the window held before the change resolve to nothing.
TEST_F(OSBewerkingen, BulkEditsGiveTheirMemoryBack) {
  constexpr int kCount = 5000;
  for (int i = 0; i < kCount; ++i) {
    // Descriptions longer than a short string, so that each block has memory of its own too.
    ASSERT_TRUE(InsertWOS(book, session,
                          BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 1, 1) + i % 150, 1 + i % 97,
                                          "Boodschappen bij de markt, bon nummer " + std::to_string(i))));
  }
  const double paid = book.Bronnen[bank].Uitgaven[YearSlot(2024)];
  EXPECT_EQ(book.WOS.LiveBlocks(), static_cast<std::size_t>(kCount));

  std::size_t heapAfterFirstRound = 0;
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    ClearDeletedWOSBuffer(book, false);  // the window's next action
    host.updatedBronnen.clear();
    host.lockChecks.clear();
    GrowWOSArray(book, kCount);
    book.ListWOSCount = 0;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) book.ListWOS[++book.ListWOSCount] = book.WOS.HandleOf(p);

    for (int row = 1; row <= book.ListWOSCount; ++row) {
      WOSPointer p = ListWOSAt(book, row);
      ASSERT_NE(p, nullptr);
      StoreOrigWOS(book, *p);
      Overschrijvingen changed = *p;
      changed.Code = "R" + std::to_string(round);
      ASSERT_TRUE(DeleteAndReinsertOS(book, session, p, changed));
    }
    // The list and the originals kept for undo; every row of the window is stale.
    EXPECT_EQ(book.WOS.Count(), kCount);
    EXPECT_EQ(book.WOS.LiveBlocks(), 2u * kCount);
    int stale = 0;
    for (int row = 1; row <= book.ListWOSCount; ++row) stale += ListWOSAt(book, row) == nullptr;
    EXPECT_EQ(stale, kCount);

    ClearDeletedWOSBuffer(book, false);
    EXPECT_EQ(book.WOS.LiveBlocks(), static_cast<std::size_t>(kCount));
    if (round == 1) heapAfterFirstRound = HeapInUse();
  }
  // Before, every round kept its 5,000 replaced blocks and 5,000 buffered originals: over 10 MB.
  EXPECT_LE(HeapInUse(), heapAfterFirstRound + 512 * 1024);
  EXPECT_DOUBLE_EQ(book.Bronnen[bank].Uitgaven[YearSlot(2024)], paid);
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) ASSERT_EQ(p->Code, "R5");
  EXPECT_EQ(host.Count(), 0u);
}

}  // namespace
}  // namespace kv
