// How the engine's changes to a book reach the views that show it, and how it asks whether a
// closed year may be changed. The run owns one channel and one guard for its book and hands the
// book both. The engine routines that change the book tell the channel (the store and the
// balance routines which sources changed, the routines that store records which kind of records,
// applying the settings record that the settings changed, the run that years changed or that
// another book was opened); windows never tell it. Every view of book data listens while it
// exists. A book without a channel (tests, conversions) tells nobody and counts no year as closed.
//
// Every change also raises the book's change counter (`Book::Changes`), channel or not: a cache
// built from the book keeps the counter it was built at and is stale when the book's differs.
//
// One operation tells once: an operation that changes many rows (a bulk change, an import of all
// lines, an undo) holds a `TBookEventBatch`; while a batch is open the channel gathers what it is
// told, and when the outermost batch closes it tells each listener every gathered change once
// (each source once, each kind once) and then `ChangesDone` once. A change told outside a batch
// is told at once, followed by `ChangesDone`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"

namespace kv {

class Book;

// The kinds of records the book keeps that a view may show.
enum class TRecordKind : uint8_t {
  Sources,         // Bronnen
  Groups,          // Groepen and the group lines
  Counterparties,  // Relaties
  Formulas,        // Formules
  Funds,           // Belfondsen
  Recurring,       // AutoWOS: the recurring transactions
  Future,          // ToekWOS: the future transactions
  Budgets,         // Budgetten
  Possessions,     // Bezittingen
  Documents,       // DigiDocs
  Meters,          // GLWTypes, GLWStanden, Woningen
  Cars,            // Autos, AutoVerbruiken
  Selections,      // Selecties: the saved selections
};
inline constexpr int kRecordKindCount = 13;

// Listens to one book. Every call has an empty default: a listener overrides what it shows.
class TBookListener {
public:
  virtual ~TBookListener() = default;
  // A source's totals or balances changed (a transaction was booked, changed or deleted).
  virtual void SourceChanged(int /*bron*/) {}
  // Records of `kind` were added, changed or removed.
  virtual void RecordsChanged(TRecordKind /*kind*/) {}
  // The settings record was applied.
  virtual void SettingsChanged() {}
  // Book years were added or removed.
  virtual void YearsChanged() {}
  // Another book was opened in place of this one, or this one was read anew.
  virtual void BookReplaced() {}
  // The calls of one operation are over: a listener that gathers what it was told acts here.
  virtual void ChangesDone() {}
};

// The book-change channel: tells every listener in the order they subscribed.
class TBookEvents {
public:
  void Subscribe(TBookListener* listener);
  void Unsubscribe(TBookListener* listener);

  void SourceChanged(int bron);
  void RecordsChanged(TRecordKind kind);
  void SettingsChanged();
  void YearsChanged();
  void BookReplaced();

  // An operation of many changes: what is told between BeginBatch and the matching EndBatch is
  // gathered and told once when the outermost batch ends. Use TBookEventBatch, not these.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  // True while an operation (an opening, a booking of several parts) is under way: what is told
  // now reaches the listeners when it ends.
  bool InOperation() const { return batchDepth_ > 0; }

private:
  struct TPending {
    std::vector<int> sources;  // in the order first told
    uint32_t kinds = 0;        // bit per TRecordKind
    std::vector<TRecordKind> kindOrder;
    bool settings = false;
    bool years = false;
    bool replaced = false;
    bool Empty() const { return sources.empty() && kindOrder.empty() && !settings && !years && !replaced; }
  };
  void Deliver(const TPending& pending);
  template <class F>
  void Tell(F&& call);
  std::vector<TBookListener*> listeners_;
  TPending pending_;
  int batchDepth_ = 0;
};

// Holds the book's channel to one telling for the operation in scope (nothing without a channel).
class TBookEventBatch {
public:
  explicit TBookEventBatch(const Book& book);
  ~TBookEventBatch();
  TBookEventBatch(const TBookEventBatch&) = delete;
  TBookEventBatch& operator=(const TBookEventBatch&) = delete;

private:
  TBookEvents* events_;
};

// The closed-year guard: true when `what` (for instance "Overschrijving aanmaken") on a
// transaction dated `date` must not be carried out; `showCancelAll` offers to refuse every
// further change this session. A guard that does not ask counts no year as closed.
class TClosedYearGuard {
public:
  virtual ~TClosedYearGuard() = default;
  virtual bool CheckLocked(bool /*showCancelAll*/, const std::string& /*what*/, TDateTime /*date*/) { return false; }
};

// Tell the book's channel, and raise the book's change counter, that source `bron` changed,
// that records of `kind` changed, that the settings record was applied, that book years were
// added or removed, or that the book was replaced. Without a channel only the counter rises.
void NotifySourceChanged(const Book& book, int bron);
void NotifyRecordsChanged(const Book& book, TRecordKind kind);
void NotifySettingsChanged(const Book& book);
void NotifyYearsChanged(const Book& book);
void NotifyBookReplaced(const Book& book);
// True when the book's guard refuses the change; no guard counts no year as closed.
bool YearLocked(const Book& book, bool showCancelAll, const std::string& what, TDateTime date);

}  // namespace kv
