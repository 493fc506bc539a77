// The budget planner, three tabs over one book year. The planner: the income and expense
// sources in five panels by source type beside a list of sources in none, each source's budget
// against what it received and paid per month, the two summary grids and the details of one
// source against the year before; sources are moved between the panels and the list (buttons or
// dragging) and the division is stored as the sources' types. The status: the income and the
// expense sources against their budgets up to or in one month. The group budgets: the main
// groups' members and totals per month or per year. On every tab a line's budget opens in the
// budget dialog, its transactions in the transaction list, its figures in a chart, and the tab
// prints. The window holds the planner tab and the ribbon and wires its parts: the division of
// the sources (TBudgetPlannerDivision), the status and group tabs (TBudgetStatusTab,
// TBudgetGroupTab) and the charts (TBudgetPlannerCharts).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/ribbon/TRibbonForm.h"
#include "ui/planning/TBudgetPlannerParts.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QSplitter;

namespace kv {

class TBudgetGroupTab;
class TBudgetPlannerCharts;
class TBudgetPlannerDivision;
class TBudgetStatusTab;
class TKVGrid;
class TRibPage;

// What the planner opens elsewhere in the program. The defaults offer nothing.
class TBudgetPlannerCalls {
public:
  virtual ~TBudgetPlannerCalls() = default;
  virtual bool OffersBudget() const { return false; }
  // The budget dialog on `bron` in `year`; true when it closed with OK.
  virtual bool EditBudget(int /*bron*/, int /*year*/, QWidget* /*owner*/) { return false; }
  // The transaction list of a source (`isBron`) or group from `from` to `to`.
  virtual bool OffersOverLijst() const { return false; }
  virtual void ShowOverLijstPeriod(bool /*isBron*/, int /*index*/, TDateTime /*from*/, TDateTime /*to*/) {}
};

class TBudgetPlannerForm : public TRibbonForm {
  Q_OBJECT
public:
  // `startPage` the tab to open on (-1: the one open when the window last closed).
  TBudgetPlannerForm(QWidget* owner, Book& book, Session& session, TBudgetPlannerCalls* calls, int startPage = -1);
  ~TBudgetPlannerForm() override;

  int PlannerYear() const { return year_; }
  const TPlannerOptions& Options() const { return options_; }
  const TPlannerPanels& Panels() const;
  int ChosenPanel() const { return chosen_; }
  bool LayoutChanged() const;
  // The grid of panel n (1..5).
  TKVGrid* PanelGrid(int n) const { return grids_[static_cast<std::size_t>(n - 1)]; }
  QWidget* PanelWidget(int n) const { return panels5_[static_cast<std::size_t>(n - 1)]; }
  // The current state as the window would keep it.
  TBudgetPlannerState CurrentState() const;

  int ActiveTab() const;
  void SetActiveTab(int tab);
  // The year on every tab; the active tab is filled anew.
  void SetPlannerYear(int year);
  // The figures of every panel, the summary and the details, from the book.
  void FillPlanner();
  // The panels and the list from the source types, then the figures.
  void RefreshPlannerYear();
  // Panel n becomes the chosen one (the one the add and remove buttons and the edit act on).
  void ChoosePanel(int n);
  // "Indeling opslaan als brontypes" without the question.
  void StoreDivision();
  // "Wijzigen": the budget of the chosen panel's current line.
  void EditSelectedBudget();
  // The details of the chosen panel's current line.
  void ShowDetails();

  // ---- The commands of every tab ----
  // "Wijzigen": the budget of the selected line of the active tab.
  void EditBudgetOfTab();
  // "Overschrijvingen": the transactions of the selected line over the period of its column.
  void ShowTransactionList();
  // "Grafiek": the chart of the active tab.
  void ShowChart();
  // "Tabel": the active tab on paper; false when nothing was printed.
  bool PrintTab();

  // ---- The parts (TBudgetPlannerDivision.h, TBudgetStatusTab.h, TBudgetGroupTab.h, TBudgetPlannerCharts.h) ----
  // The list of sources in no panel and the moves between it and the panels.
  TBudgetPlannerDivision* Division = nullptr;
  TBudgetStatusTab* Status = nullptr;
  TBudgetGroupTab* Groups = nullptr;
  TBudgetPlannerCharts* Charts = nullptr;

  // The planner tab.
  QSplitter* Splitter5 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QSplitter* GridSplitter = nullptr;
  QSplitter* InkSplitter = nullptr;
  QSplitter* UitSplitter = nullptr;
  QWidget* InkPanel = nullptr;
  QWidget* UitPanel = nullptr;
  QWidget* SamenvattingPanel = nullptr;
  QWidget* DetailsPanel = nullptr;
  QLabel* RemarkPanel = nullptr;
  TKVGrid* SInUitGrid = nullptr;
  TKVGrid* SBudgGrid = nullptr;
  TKVGrid* DetGrid = nullptr;
  QComboBox* Pln_YearCB = nullptr;

  QAction* Pln_Budgetten = nullptr;
  QAction* Pln_verschil = nullptr;
  QAction* Pln_InkUit = nullptr;
  QAction* Pln_Samenvatting = nullptr;
  QAction* Pln_Cumulatief = nullptr;
  QAction* Pln_InclHM = nullptr;
  QAction* Pln_JBudget = nullptr;
  QAction* pln_1Paneel = nullptr;
  QAction* pln_2Panelen = nullptr;
  QAction* pln_5Panelen = nullptr;
  std::array<QAction*, kPlannerPanels> PanelActions{};
  QAction* pln_prevYear = nullptr;
  QAction* pln_nextyear = nullptr;
  QAction* Bdg_wijzigen = nullptr;
  QAction* Pln_Details = nullptr;
  QAction* Bdg_Overschrijvingen = nullptr;
  QAction* Pln_Grafiek = nullptr;
  QAction* pln_decimalen = nullptr;
  QAction* PrintTabel = nullptr;
  QAction* Pln_StoreAsBronTypes = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildBody();
  void BuildRibbon();
  void BuildTabActions();
  void BuildStatusPage();
  void BuildGroupPage();
  void AddYearPanel(TRibPage* page, const char* name, QComboBox* box);
  void AddBudgetPanel(TRibPage* page, const char* name);
  // What the status and group tabs ask of the window; `tab` the one asking.
  TBudgetTabLinks TabLinks(int tab);
  void TabChanged(int tab);
  void RefillActiveTab();
  void WarnNoSourceSelected();
  // The budget dialog on `bron`; without a source the user is told to choose one.
  void EditBudgetOf(int bron);
  // The planner line of the chosen panel: its source, 0 when the line is not valid.
  int SelectedPlannerSource() const;
  void ApplyState(const TBudgetPlannerState& s);
  void ArrangePanels();
  void RememberPanelSizes();
  void UpdateCaption();
  void ApplyDecimals();
  void AlignPanelColumns();
  TPlannerView View() const;
  void StoreState();
  void RefillAfterChange();

  Book& book_;
  Session& session_;
  TBudgetPlannerCalls* calls_;
  int startPage_;
  int year_ = 0;
  int chosen_ = 0;
  TPlannerOptions options_;
  std::array<TKVGrid*, kPlannerPanels> grids_{};
  std::array<QWidget*, kPlannerPanels> panels5_{};
  std::array<TPlannerPanelTotals, kPlannerPanels> totals_{};
  TBudgetPlannerState kept_;
  QActionGroup* panelGroup_ = nullptr;
  bool loading_ = false;
  bool stored_ = false;
  bool arranged_ = false;
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
