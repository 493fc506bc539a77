// What the budget planner window and its parts share: the tabs, what the status and group tabs
// ask of the window, their base, and their grids and remark lines.
#pragma once

#include <QLabel>
#include <QObject>
#include <functional>

#include "engine/core/KVRegional.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

// The tabs of the planner window.
enum TBudgetPlannerTab : int { bptPlanner = 0, bptStatus = 1, bptGroep = 2 };

// What the status and group tabs ask of the window they are on.
struct TBudgetTabLinks {
  std::function<int()> Year;         // the book year of every tab
  std::function<bool()> Loading;     // the window is applying its kept layout: nothing is filled
  std::function<int()> Decimals;     // the decimals the amounts are shown with
  std::function<void()> Filled;      // the tab was filled: the caption follows when it is open
  std::function<void()> EditBudget;  // "Wijzigen" on the tab's selected line
};

class Book;
class Session;

// The base of the status and group tabs: the book, the session and the window's links.
class TBudgetTab : public QObject {
protected:
  TBudgetTab(Book& book, Session& session, QWidget* form, TBudgetTabLinks links)
      : QObject(form), book_(book), session_(session), links_(std::move(links)) {}

  Book& book_;
  Session& session_;
  TBudgetTabLinks links_;
};

namespace detail {

// A grid of the status and group tabs; its numbers go to the calculator.
inline TKVGrid* BudgetTabsGrid(const TFormatSettings& fs, QWidget* parent, const char* name, bool sortable) {
  auto* g = new TKVGrid(fs, {}, parent);
  g->setObjectName(name);
  g->Model().SortingAllowed = sortable;
  g->Model().FiltersAllowed = sortable;
  g->OnExportNumber = [](double value) { SendToCalculator(value); };
  return g;
}

// The line under a tab's table with the remark of its selected row, hidden while there is none.
inline QLabel* BudgetTabsRemarkLine(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setAutoFillBackground(true);
  l->hide();
  return l;
}

}  // namespace detail

}  // namespace kv
