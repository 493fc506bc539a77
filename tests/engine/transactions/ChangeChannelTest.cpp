// What the book's change channel hears of the transaction store's operations: each operation
// tells each listener once, each changed source once and ChangesDone once, however many rows it
// changes; and each raises the book's change counter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BookingFixture.h"
#include "CountingListener.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/transactions/KZOSBewerkingen.h"
#include "engine/transactions/KZOverLijstEdit.h"

namespace kv::test {
namespace {

// The bulk change needs a dialogs object, and this one overrides nothing, so the answers in these
// cases come from the scripted host alone.
struct NoDialogs : TOverLijstDialogs {};

class ChangeChannel : public BookingFixture {
public:
  // The cases below reach the fixture from outside it.
  using BookingFixture::bank;
  using BookingFixture::book;
  using BookingFixture::boodschappen;
  using BookingFixture::host;
  using BookingFixture::session;
  using BookingFixture::spaar;

  // Lists the whole book as the rows the edit operations take. Rows count from 1, so three
  // transactions fill slots 1 to 3 and an empty book gives a count of 0. Call it again after
  // adding transactions, or the new ones have no row.
  void ListAll() {
    int n = 0;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
      ++n;
      // The array must reach slot n before the next line writes to it.
      GrowWOSArray(book, n);
      book.ListWOS[static_cast<std::size_t>(n)] = book.WOS.HandleOf(p);
    }
    book.ListWOSCount = n;
  }
  std::vector<int> AllRows() const {
    std::vector<int> r;
    for (int i = 1; i <= book.ListWOSCount; ++i) r.push_back(i);
    return r;
  }
  // `n` transactions from the bank, to groceries or to savings in turn.
  void Many(int n) {
    // Even numbers go to savings and odd ones to groceries, so the first goes to savings and any n
    // from 2 up touches all three sources. Dates run from 1 January to 10 March 2024 (i % 70 is at
    // most 69), before the fixture's today, and amounts from 1 to 13.
    for (int i = 0; i < n; ++i)
      Listed(bank, i % 2 ? boodschappen : spaar, EncodeDate(2024, 1, 1) + i % 70, 1 + i % 13, "T" + std::to_string(i));
    ListAll();
  }

  NoDialogs dialogs;
  TOverLijstBewerk edit{book, session};
};

// One operation each: what it is, how it is prepared and the sources it must tell.
struct TOperationCase {
  const char* name;
  std::function<void(ChangeChannel&)> prepare;
  // A failing ASSERT in here leaves only the lambda; the checks after the call still run.
  std::function<void(ChangeChannel&)> run;
  // A function, because the source numbers are only known from the fixture. An empty list names no
  // particular source, yet the loop still requires that at least one was told.
  std::function<std::vector<int>(const ChangeChannel&)> sources;
};

TEST_F(ChangeChannel, EachOperationTellsEachListenerOnceWithItsSources) {
  const std::vector<TOperationCase> cases = {
      {"a booking", [](ChangeChannel&) {},
       [](ChangeChannel& t) {
         ASSERT_TRUE(InsertWOS(t.book, t.session, BookBuilder::Tx(t.bank, t.boodschappen, EncodeDate(2024, 2, 1), 5)));
       },
       [](const ChangeChannel& t) { return std::vector<int>{t.bank, t.boodschappen}; }},
      {"a delete", [](ChangeChannel& t) { t.Many(3); },
       [](ChangeChannel& t) { ASSERT_TRUE(DeleteWOS(t.book, t.book.FirstWOS(), true, true, false)); },
       [](const ChangeChannel& t) { return std::vector<int>{t.bank, t.spaar}; }},  // the first goes to savings
      {"deleting 500 marked transactions", [](ChangeChannel& t) { t.Many(500); },
       [](ChangeChannel& t) {
         // Both answers must be queued before the call that uses them.
         t.host.Answer(mrYes);
         t.host.Answer(mrYes);
         ASSERT_TRUE(t.edit.DeleteOSs(t.AllRows(), {}));
       },
       [](const ChangeChannel&) { return std::vector<int>{}; }},
      {"a bulk change of 5,000 descriptions", [](ChangeChannel& t) { t.Many(5000); },
       [](ChangeChannel& t) {
         t.host.Answer(mrYes);
         t.host.AnswerInput("Nieuw", true);
         t.edit.ChangeField(6, t.AllRows(), t.dialogs, t.bank);
         // Proves that all 5,000 rows changed, so the single ChangesDone checked below stands for
         // the full bulk change.
         ASSERT_EQ(t.edit.UndoCount, 5000);
       },
       [](const ChangeChannel& t) { return std::vector<int>{t.bank, t.spaar, t.boodschappen}; }},
      {"the undo of a bulk change", [](ChangeChannel& t) {
         t.Many(300);
         t.host.Answer(mrYes);
         t.host.AnswerInput("Nieuw", true);
         t.edit.ChangeField(6, t.AllRows(), t.dialogs, t.bank);
       },
       [](ChangeChannel& t) {
         t.host.Answer(mrYes);
         ASSERT_TRUE(t.edit.Undo());
       },
       [](const ChangeChannel&) { return std::vector<int>{}; }},
      {"rebuilding all balances", [](ChangeChannel& t) { t.Many(50); },
       [](ChangeChannel& t) { RebuildAllSaldos(t.book, t.session); },
       [](const ChangeChannel&) { return std::vector<int>{}; }},
  };
  for (const TOperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeChannel& t = *this;
    c.prepare(t);
    // The listeners come after the preparation, whose own bookings would otherwise count towards
    // the one ChangesDone. There are two, to show that telling one does not use up the news for
    // the other.
    CountingListener first(book), second(book);
    const uint64_t before = book.Changes();
    c.run(t);
    EXPECT_GT(book.Changes(), before) << "the change counter rises";
    for (const CountingListener* l : {&first, &second}) {
      EXPECT_EQ(l->done, 1) << "ChangesDone once";
      EXPECT_TRUE(l->EachOnce()) << "each source and kind once";
      EXPECT_FALSE(l->sources.empty());
      // Only the named sources are required; others may be told as well.
      for (int bron : c.sources(t)) EXPECT_EQ(l->sources.count(bron), 1u) << "source " << bron;
    }
    // The next case starts from an empty list.
    while (WOSPointer p = book.FirstWOS()) DeleteWOS(book, p, false, false, false);
    // All cases share one fixture, so deleted transactions, listed rows and the edit's state would
    // otherwise carry over into the next case.
    ClearDeletedWOSBuffer(book, true);
    book.ListWOSCount = 0;
    edit.Close();
    host.Clear();
  }
}

TEST_F(ChangeChannel, FutureTransactionsAreToldAsTheirKind) {
  CountingListener l(book);
  // 1 June lies after the fixture's today, 15 March 2024.
  ASSERT_EQ(AddToekWOS(book, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 6, 1), 7)), 1);
  EXPECT_EQ(l.kinds[TRecordKind::Future], 1);
  DeleteKVN(book, 1, true);
  EXPECT_EQ(l.kinds[TRecordKind::Future], 2);
  // Adding and deleting are separate operations, each with its own end, and neither reports a
  // source.
  EXPECT_EQ(l.done, 2);
  EXPECT_TRUE(l.sources.empty());
}

}  // namespace
}  // namespace kv::test
