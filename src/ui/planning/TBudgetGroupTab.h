// The budget planner's group tab: the main groups with their members and totals per month or
// per year, and the remark of a row. The table is the engine's (KVGroepBudget); the window makes
// the tab's commands and its ribbon page and keeps them here.
#pragma once


#include "engine/planning/KVBudgetPlanner.h"
#include "engine/planning/KVGroepBudget.h"
#include "ui/planning/TBudgetPlannerParts.h"

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace kv {

class TKVGrid;

class TBudgetGroupTab : public TBudgetTab {
public:
  // The tab's body in `area`, hidden until its tab opens.
  TBudgetGroupTab(Book& book, Session& session, QWidget* area, QWidget* form, TBudgetTabLinks links);

  TGroupBudgetOptions GroupOptions() const;
  // The months the last fill counted.
  int GroupMonthCount() const { return groupMonthCount_; }
  void RefreshGroupBudgets();
  void ShowGroupRemark();
  // The tab's part of the window's kept layout.
  void ApplyState(const TBudgetPlannerState& s);
  void KeepState(TBudgetPlannerState& s) const;

  QWidget* GroupBudgetPanel = nullptr;
  TKVGrid* GBGrid = nullptr;
  QLabel* GroupRemPanel = nullptr;
  QComboBox* GB_YearCB = nullptr;

  QAction* GB_Budgetten = nullptr;
  QAction* GB_InkUit = nullptr;
  QAction* GB_Verschil = nullptr;
  QAction* GB_Percentage = nullptr;
  QAction* GB_GroepBronnen = nullptr;
  QAction* GB_MaandSaldos = nullptr;
  QAction* GB_Cumul = nullptr;
  QAction* GB_TotHMaand = nullptr;

private:
  int groupMonthCount_ = 12;
};

}  // namespace kv
