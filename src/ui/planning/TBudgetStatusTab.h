// The budget planner's status tab: the income and the expense sources against their budgets up
// to or in one month, in two tables under their titles, with the summary block below and the
// remark of a row. The figures, the texts and the summary are the engine's (KVBudgetStatus); the
// window makes the tab's commands and its ribbon page and keeps them here.
#pragma once

#include <array>

#include "engine/planning/KVBudgetPlanner.h"
#include "engine/planning/KVBudgetStatus.h"
#include "ui/planning/TBudgetPlannerParts.h"

class QAction;
class QComboBox;
class QLabel;
class QSplitter;
class QWidget;

namespace kv {

class TKVGrid;
class TRibPanel;

class TBudgetStatusTab : public TBudgetTab {
public:
  // The tab's body in `area`, hidden until its tab opens; its month box belongs to `form`.
  TBudgetStatusTab(Book& book, Session& session, QWidget* area, QWidget* form, TBudgetTabLinks links);

  // The options of the tab's ribbon page and its month, for the engine's fill.
  TStatusOptions StatusOptions() const;
  int StatusMonth() const { return statusMonth_; }
  void SetStatusMonth(int month);
  // Both status tables, their texts and the summary, from the book.
  void FillStatusGrid();
  const TStatusTexts& StatusTexts() const { return statusTexts_; }
  // The status table the user works in: 1 income, 2 expense.
  int StatusGrid() const { return statusGrid_; }
  void ChooseStatusGrid(int n);
  TKVGrid* StatusTable() const;
  // The remark of the selected row of the status table in use.
  void ShowStatusRemark();
  // The tab's part of the window's kept layout; `width` the window's.
  void ApplyState(const TBudgetPlannerState& s, int width);
  void KeepState(TBudgetPlannerState& s) const;

  QWidget* StatusPanel = nullptr;
  QSplitter* StatusSplitter = nullptr;
  QWidget* StatusInkPanel = nullptr;
  QWidget* StatusUitPanel = nullptr;
  TKVGrid* IBGrid = nullptr;
  TKVGrid* UBGrid = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label22 = nullptr;
  QLabel* StatusRemPanel = nullptr;
  QWidget* StatusDataPanel = nullptr;
  std::array<std::array<QLabel*, 6>, 4> StatusDataLabels{};
  QComboBox* St_MaandCB = nullptr;
  QComboBox* St_YearCB = nullptr;
  // The ribbon page's panels of the month and the year views.
  TRibPanel* MaandBudgettenPanel = nullptr;
  TRibPanel* JaarBudgettenPanel = nullptr;

  QAction* bdg_prevMonth = nullptr;
  QAction* bdg_nextMonth = nullptr;
  QAction* St_JaarBudgetten = nullptr;
  QAction* St_MaandBudget = nullptr;
  QAction* St_GeselecteerdeMaand = nullptr;
  QAction* St_Gemiddelde = nullptr;
  QAction* St_JtoM_GeselecteerdeMaand = nullptr;
  QAction* St_JtoM_Gemiddelde = nullptr;
  QAction* St_JtoM_Budget_12 = nullptr;
  QAction* St_Hoofdgroepen = nullptr;

private:
  int statusMonth_ = 1;
  int statusGrid_ = 2;
  TStatusTexts statusTexts_;
};

}  // namespace kv
