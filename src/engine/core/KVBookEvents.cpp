/*
 * Turns reported changes into listener calls. Each change call notes itself in a TPending: the
 * shared `pending_` while `batchDepth_` is above zero, otherwise a local one that goes straight to
 * Deliver. EndBatch sends `pending_` the same way once the depth is back at zero. Deliver fixes
 * the order of the calls, whatever order the changes came in, and Tell carries each one round the
 * listeners.
 */
#include "engine/core/KVBookEvents.h"

#include <algorithm>
#include <exception>

#include "engine/core/KVBook.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {
constexpr const char* kBookEventsModule = "KVBookEvents";
}

void TBookEvents::Subscribe(TBookListener* listener) {
  // Null and repeats are dropped, so a listener is told once however often it subscribed, and one
  // Unsubscribe removes it.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void TBookEvents::Unsubscribe(TBookListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Tells every listener subscribed when the telling starts and still subscribed when its turn
// comes: a listener may unsubscribe itself or another while it is told.
template <class F>
void TBookEvents::Tell(F&& call) {
  // The loop walks a copy, since a listener that subscribes or unsubscribes while told changes
  // `listeners_` and could invalidate its iterators. A pointer is looked up before it is used, so
  // one that unsubscribed and was destroyed meanwhile is not touched.
  const std::vector<TBookListener*> listeners = listeners_;
  for (TBookListener* l : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
}

void TBookEvents::SourceChanged(int bron) {
  TPending one;
  TPending& p = batchDepth_ > 0 ? pending_ : one;
  if (std::find(p.sources.begin(), p.sources.end(), bron) == p.sources.end()) p.sources.push_back(bron);
  if (batchDepth_ == 0) Deliver(one);
}

void TBookEvents::RecordsChanged(TRecordKind kind) {
  TPending one;
  TPending& p = batchDepth_ > 0 ? pending_ : one;
  // The mask spots repeats and `kindOrder` keeps the order: Groups is 1, so its bit is 2, and a
  // second Groups in the batch adds nothing.
  const uint32_t bit = 1u << static_cast<unsigned>(kind);
  if (!(p.kinds & bit)) {
    p.kinds |= bit;
    p.kindOrder.push_back(kind);
  }
  if (batchDepth_ == 0) Deliver(one);
}

void TBookEvents::SettingsChanged() {
  TPending one;
  (batchDepth_ > 0 ? pending_ : one).settings = true;
  if (batchDepth_ == 0) Deliver(one);
}

void TBookEvents::YearsChanged() {
  TPending one;
  (batchDepth_ > 0 ? pending_ : one).years = true;
  if (batchDepth_ == 0) Deliver(one);
}

void TBookEvents::BookReplaced() {
  TPending one;
  (batchDepth_ > 0 ? pending_ : one).replaced = true;
  if (batchDepth_ == 0) Deliver(one);
}

void TBookEvents::EndBatch() {
  // An end without a begin is ignored; at depth 2 the inner end only lowers it to 1.
  if (batchDepth_ <= 0 || --batchDepth_ > 0) return;
  TPending pending;
  // Emptied before delivery, so that a batch a listener opens while told starts clean and nothing
  // gathered here is told twice.
  std::swap(pending, pending_);
  Deliver(pending);
}

// A replaced book makes every other change of the operation part of it: its listeners read the
// whole book anew.
void TBookEvents::Deliver(const TPending& p) {
  // A batch without changes tells nothing, not even ChangesDone.
  if (p.Empty()) return;
  if (p.replaced) {
    Tell([](TBookListener& l) { l.BookReplaced(); });
  } else {
    if (p.years) Tell([](TBookListener& l) { l.YearsChanged(); });
    if (p.settings) Tell([](TBookListener& l) { l.SettingsChanged(); });
    for (TRecordKind kind : p.kindOrder) Tell([kind](TBookListener& l) { l.RecordsChanged(kind); });
    for (int bron : p.sources) Tell([bron](TBookListener& l) { l.SourceChanged(bron); });
  }
  Tell([](TBookListener& l) { l.ChangesDone(); });
}

// The pointer is kept so that the destructor ends the batch on the channel where it began.
TBookEventBatch::TBookEventBatch(const Book& book) : events_(book.Events) {
  if (events_) events_->BeginBatch();
}

// What the operation changed is told even when it ended in an exception; a listener's failure
// is reported, never thrown out of the destructor.
TBookEventBatch::~TBookEventBatch() {
  if (!events_) return;
  try {
    events_->EndBatch();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBookEventsModule, "EndBatch", e.what());
  }
}

void NotifySourceChanged(const Book& book, int bron) {
  // Raised at once even inside a batch, so a cache counts as stale before any listener hears of
  // the change.
  book.MarkChanged();
  if (book.Events) book.Events->SourceChanged(bron);
}

void NotifyRecordsChanged(const Book& book, TRecordKind kind) {
  book.MarkChanged();
  if (book.Events) book.Events->RecordsChanged(kind);
}

void NotifySettingsChanged(const Book& book) {
  book.MarkChanged();
  if (book.Events) book.Events->SettingsChanged();
}

void NotifyYearsChanged(const Book& book) {
  book.MarkChanged();
  if (book.Events) book.Events->YearsChanged();
}

void NotifyBookReplaced(const Book& book) {
  book.MarkChanged();
  if (book.Events) book.Events->BookReplaced();
}

bool YearLocked(const Book& book, bool showCancelAll, const std::string& what, TDateTime date) {
  return book.YearGuard && book.YearGuard->CheckLocked(showCancelAll, what, date);
}

}  // namespace kv
