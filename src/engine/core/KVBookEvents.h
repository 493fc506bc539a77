// How the engine's changes to a book reach the windows that show it, and how it asks whether a
// closed year may be changed. The run owns one channel and one guard for its book and hands the
// book both; the store, the balance routines and the booking road tell the channel, and the
// worksheet and the refresh chain listen. A book without them (tests, conversions) tells nobody
// and counts no year as closed.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"

namespace kv {

class Book;

// Listens to one book. Every call has an empty default: a listener overrides what it shows.
class TBookListener {
public:
  virtual ~TBookListener() = default;
  // A source's totals or balances changed.
  virtual void SourceChanged(int /*bron*/) {}
  // Book years were added or removed.
  virtual void YearsChanged() {}
  // Another book was opened in place of this one, or this one was read anew.
  virtual void BookReplaced() {}
};

// The book-change channel: tells every listener in the order they subscribed.
class TBookEvents {
public:
  void Subscribe(TBookListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
      listeners_.push_back(listener);
  }
  void Unsubscribe(TBookListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  }
  void SourceChanged(int bron) const {
    for (TBookListener* l : Copy()) l->SourceChanged(bron);
  }
  void YearsChanged() const {
    for (TBookListener* l : Copy()) l->YearsChanged();
  }
  void BookReplaced() const {
    for (TBookListener* l : Copy()) l->BookReplaced();
  }

private:
  // A listener may unsubscribe while it is told.
  std::vector<TBookListener*> Copy() const { return listeners_; }
  std::vector<TBookListener*> listeners_;
};

// The closed-year guard: true when `what` (for instance "Overschrijving aanmaken") on a
// transaction dated `date` must not be carried out; `showCancelAll` offers to refuse every
// further change this session. A guard that does not ask counts no year as closed.
class TClosedYearGuard {
public:
  virtual ~TClosedYearGuard() = default;
  virtual bool CheckLocked(bool /*showCancelAll*/, const std::string& /*what*/, TDateTime /*date*/) { return false; }
};

// The book's channel told that source `bron` changed; nothing without a channel.
void NotifySourceChanged(const Book& book, int bron);
// True when the book's guard refuses the change; no guard counts no year as closed.
bool YearLocked(const Book& book, bool showCancelAll, const std::string& what, TDateTime date);

}  // namespace kv
