// The book's change channel: a change told outside a batch reaches every listener at once and
// ends with ChangesDone; inside batches (nested too) each source and kind is gathered once and
// told when the outermost batch closes; a listener may unsubscribe while it is told; and every
// change raises the book's counter, channel or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountingListener.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"

namespace kv::test {
namespace {

// Writes down every call, in order.
class Recorder : public TBookListener {
public:
  void SourceChanged(int bron) override { log.push_back("source " + std::to_string(bron)); }
  // The kind is logged by its enumerator's number, so the expected strings below depend on those
  // values: Formulas reads as "kind 3" and Counterparties as "kind 2".
  void RecordsChanged(TRecordKind kind) override { log.push_back("kind " + std::to_string(static_cast<int>(kind))); }
  void SettingsChanged() override { log.push_back("settings"); }
  void YearsChanged() override { log.push_back("years"); }
  void BookReplaced() override { log.push_back("replaced"); }
  void ChangesDone() override { log.push_back("done"); }
  std::vector<std::string> log;
};

class Channel : public ::testing::Test {
protected:
  // Both members are already built when this body runs, so the book gets the address of a live
  // channel although events is declared after it.
  Channel() { book.Events = &events; }
  Book book;
  TBookEvents events;
};

TEST_F(Channel, AChangeOutsideABatchIsToldAtOnceAndEndsWithDone) {
  Recorder r;
  events.Subscribe(&r);
  NotifySourceChanged(book, 3);
  NotifyRecordsChanged(book, TRecordKind::Formulas);
  NotifySettingsChanged(book);
  EXPECT_EQ(r.log, (std::vector<std::string>{"source 3", "done", "kind 3", "done", "settings", "done"}));
}

TEST_F(Channel, NestedBatchesTellEachChangeOnceWhenTheOutermostCloses) {
  Recorder r;
  events.Subscribe(&r);
  {
    TBookEventBatch outer(book);
    for (int i = 0; i < 5000; ++i) {
      TBookEventBatch inner(book);
      // The 5000 rounds touch only sources 1, 2 and 3. Closing an inner batch must tell nothing,
      // because the outer one is still open.
      NotifySourceChanged(book, 1 + i % 3);
      NotifyRecordsChanged(book, TRecordKind::Counterparties);
    }
    NotifyYearsChanged(book);
    NotifySettingsChanged(book);
    EXPECT_TRUE(r.log.empty()) << "nothing is told while a batch is open";
  }
  // The order told is not the order of the calls: years and settings were changed last but come
  // first, then the record kinds, then the sources. One "done" closes the whole operation.
  EXPECT_EQ(r.log, (std::vector<std::string>{"years", "settings", "kind 2", "source 1", "source 2", "source 3", "done"}));
  r.log.clear();
  { TBookEventBatch empty(book); }
  EXPECT_TRUE(r.log.empty()) << "a batch without changes tells nothing, not even done";
}

TEST_F(Channel, AReplacedBookSwallowsTheOtherChangesOfItsOperation) {
  Recorder r;
  events.Subscribe(&r);
  {
    TBookEventBatch batch(book);
    NotifySourceChanged(book, 2);
    NotifyBookReplaced(book);
    // This change comes after the replacement and is dropped just like the source change before
    // it, so the order within the batch does not matter.
    NotifyRecordsChanged(book, TRecordKind::Sources);
  }
  EXPECT_EQ(r.log, (std::vector<std::string>{"replaced", "done"}));
}

// Unsubscribes itself, or another listener, when it is first told.
class Leaver : public Recorder {
public:
  Leaver(TBookEvents& events, TBookListener* other) : events_(events), other_(other) {}
  void SourceChanged(int bron) override {
    Recorder::SourceChanged(bron);
    // A null other_ means the listener removes itself. A Leaver that stays subscribed gets here on
    // each later source change, so Unsubscribe must also accept a listener that has already gone.
    events_.Unsubscribe(other_ ? other_ : this);
  }

private:
  TBookEvents& events_;
  TBookListener* other_;
};

TEST_F(Channel, AListenerMayUnsubscribeItselfOrALaterOneWhileItIsTold) {
  Recorder later;
  Leaver self(events, nullptr);
  Leaver other(events, &later);
  // The order of subscribing matters: other has to be told before later, or later would already
  // have logged "source 1" by the time it is removed.
  events.Subscribe(&self);
  events.Subscribe(&other);
  events.Subscribe(&later);
  {
    TBookEventBatch batch(book);
    NotifySourceChanged(book, 1);
    NotifySourceChanged(book, 2);
  }
  EXPECT_EQ(self.log, (std::vector<std::string>{"source 1"})) << "gone after its first call";
  EXPECT_EQ(other.log, (std::vector<std::string>{"source 1", "source 2", "done"}));
  EXPECT_TRUE(later.log.empty()) << "unsubscribed before its turn came";
}

TEST_F(Channel, EveryChangeRaisesTheCounterWithOrWithoutAChannel) {
  Book alone;  // no channel
  for (Book* b : {&book, &alone}) {
    const uint64_t start = b->Changes();
    NotifySourceChanged(*b, 1);
    NotifyRecordsChanged(*b, TRecordKind::Budgets);
    NotifySettingsChanged(*b);
    NotifyYearsChanged(*b);
    {
      TBookEventBatch batch(*b);
      NotifyBookReplaced(*b);
      // Four changes outside a batch and one inside make five. The batch delays the telling, not
      // the counting.
      EXPECT_EQ(b->Changes(), start + 5) << "inside a batch the counter rises at once";
    }
    // Clear raises the counter by itself, with no Notify call beside it.
    b->Clear();
    EXPECT_EQ(b->Changes(), start + 6);
  }
}

TEST_F(Channel, TheCountingListenerHearsEachOperationOnce) {
  // Nothing here calls Subscribe, so the listener has to attach itself to the book's channel when
  // it is built.
  CountingListener l(book);
  {
    TBookEventBatch batch(book);
    for (int i = 0; i < 100; ++i) NotifySourceChanged(book, 4);
  }
  EXPECT_EQ(l.sources[4], 1);
  EXPECT_EQ(l.done, 1);
  EXPECT_TRUE(l.EachOnce());
}

}  // namespace
}  // namespace kv::test
