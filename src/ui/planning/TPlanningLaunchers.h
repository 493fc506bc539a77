// The windows of recurring transactions and budgets as the program opens them: the recurring
// transactions editor, the window of due recurring and future transactions, the overview of the
// current book year's recurring transactions, the budget dialog of a source and year, the budget
// planner and the balance forecast planner; the source editor, with what it opens through the
// program (the budget dialog). What these windows change reaches the views and the main window's
// commands through the book's channel: nothing follows here after a window.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/KVRunBook.h"
#include "engine/platform/KVDateCore.h"
#include "engine/transactions/KZEditOS.h"

class QWidget;

namespace kv {

struct TKalenderContext;
class TBronVerwijderWerkblad;
class TEditBronCalls;
class TTransactionLaunchers;

class TPlanningLaunchers {
public:
  // The windows show over `owner` and work on the run's book; `bookingRoad` gives the booking
  // road over the program's entry window, `lists` opens the transaction lists.
  TPlanningLaunchers(QWidget& owner, TRunBook run, TKalenderContext& kalender,
                     std::function<TEditOSContext()> bookingRoad, TTransactionLaunchers& lists);
  ~TPlanningLaunchers();

  // The recurring transactions editor on a record (0: the first of the current book year, -1: a
  // new one), over `owner` or the main window.
  void ShowAutoOverschrijvingen(int index, QWidget* owner = nullptr);
  // The window of due recurring and future transactions (quiet: only when something is due).
  void CheckFullAutoOs(bool quiet);
  // The quiet check after an opening, once the opening's operation is over and no other window
  // (the month's backup, a question of the opening) is open, so that the due list never stands
  // over a window the user must answer and its bookings reach the views as every booking does.
  void CheckFullAutoOsWhenFree();
  // True from CheckFullAutoOsWhenFree until its check has run.
  bool DueCheckWaiting() const { return dueCheckPending_; }
  void ShowAutoOSOverzicht();
  // The budget dialog of a source and year; true when it closed with OK.
  bool WijzigBudget(int bron, int year, QWidget* owner = nullptr);
  // The budget planner on a tab (-1: the one it was closed on).
  void ShowBudgetPlanner(int page);
  // The balance forecast planner of a source or (isGroup) a group with a horizon (0: the
  // window's own), after the book-year check; without a horizon the balance guard runs after it.
  void OpenSaldoVoorspeller(int item, bool isGroup, TDateTime date);
  // What the source editor may open through the program.
  TEditBronCalls* BronEditorCalls();
  // The source editor on a source (0: the first; -1: a new one) with these calls; a source it
  // deletes leaves `werkblad`.
  void EditBronnen(int bron, TBronVerwijderWerkblad& werkblad);

private:
  void DueCheckWhenFree();

  QWidget& owner_;
  TRunBook run_;
  TKalenderContext& kalender_;
  std::function<TEditOSContext()> bookingRoad_;
  TTransactionLaunchers& lists_;
  std::unique_ptr<TEditBronCalls> bronCalls_;
  bool dueCheckPending_ = false;
};

}  // namespace kv
