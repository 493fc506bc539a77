// The budget planner, three tabs over one book year. The planner: the income and expense
// sources in five panels by source type beside a list of sources in none, each source's budget
// against what it received and paid per month, the two summary grids and the details of one
// source against the year before; sources are moved between the panels and the list (buttons or
// dragging) and the division is stored as the sources' types. The status: the income and the
// expense sources against their budgets up to or in one month. The group budgets: the main
// groups' members and totals per month or per year. On every tab a line's budget opens in the
// budget dialog, its transactions in the transaction list, its figures in a chart, and the tab
// prints.
#pragma once

#include <QPoint>
#include <array>
#include <string>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "engine/planning/KVBudgetStatus.h"
#include "engine/planning/KVGroepBudget.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QMimeData;
class QSplitter;
class QToolButton;

namespace kv {

class TGrafForm;
class TKVGrid;
class TRibPage;
class TRibPanel;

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

// The tabs of the planner window.
enum TBudgetPlannerTab : int { bptPlanner = 0, bptStatus = 1, bptGroep = 2 };

class TBudgetPlannerForm : public TRibbonForm {
  Q_OBJECT
public:
  // `startPage` the tab to open on (-1: the one open when the window last closed).
  TBudgetPlannerForm(QWidget* owner, Book& book, Session& session, TBudgetPlannerCalls* calls, int startPage = -1);
  ~TBudgetPlannerForm() override;

  int PlannerYear() const { return year_; }
  const TPlannerOptions& Options() const { return options_; }
  const TPlannerPanels& Panels() const { return panels_; }
  int ChosenPanel() const { return chosen_; }
  bool LayoutChanged() const { return layoutChanged_; }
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
  // The moves, as the buttons and a drop run them; false (with the beep) when refused.
  bool AddSelectedToPanel(int n);
  bool RemoveFromPanel(int n, int shownRow);
  bool MoveBetweenPanels(int from, int to, int shownRow);
  // "Indeling opslaan als brontypes" without the question.
  void StoreDivision();
  // "Wijzigen": the budget of the chosen panel's current line.
  void EditSelectedBudget();
  // The details of the chosen panel's current line.
  void ShowDetails();
  // The source of panel n's shown row (0: none).
  int SourceOfRow(int n, int shownRow) const;
  // What a drag of `bron` carries from panel n (0: from the list).
  static QMimeData* DragData(int panel, int bron);

  // ---- The status tab ----
  TStatusOptions StatusOptions() const;
  int StatusMonth() const { return statusMonth_; }
  void SetStatusMonth(int month);
  // Both status tables, their texts and the summary, from the book.
  void FillStatusGrid();
  // The status table the user works in: 1 income, 2 expense.
  int StatusGrid() const { return statusGrid_; }
  void ChooseStatusGrid(int n);
  // The remark of the selected row of the status table in use.
  void ShowStatusRemark();

  // ---- The group tab ----
  TGroupBudgetOptions GroupOptions() const;
  int GroupMonthCount() const { return groupMonthCount_; }
  void RefreshGroupBudgets();
  void ShowGroupRemark();

  // ---- The commands of every tab ----
  // "Wijzigen": the budget of the selected line of the active tab.
  void EditBudgetOfTab();
  // "Overschrijvingen": the transactions of the selected line over the period of its column.
  void ShowTransactionList();
  // "Grafiek": the chart of the active tab.
  void ShowChart();
  // "Tabel": the active tab on paper; false when nothing was printed.
  bool PrintTab();
  // The chart window's calls back while it shows a status or group chart.
  void MakeStatusGraph(TGrafForm& form);
  void FillBudgetGraph(bool cumulative);
  bool StatusIncomeChart() const { return statusIncomeChart_; }
  bool ChartCumulative() const { return chartCumulative_; }

  // The status tab.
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
  TRibPanel* MaandBudgettenPanel = nullptr;
  TRibPanel* JaarBudgettenPanel = nullptr;
  // The group tab.
  QWidget* GroupBudgetPanel = nullptr;
  TKVGrid* GBGrid = nullptr;
  QLabel* GroupRemPanel = nullptr;
  QComboBox* GB_YearCB = nullptr;

  QListWidget* BronList = nullptr;
  QWidget* BronPanel = nullptr;
  QToolButton* FixInAddBut = nullptr;
  QToolButton* FixInRemBut = nullptr;
  QToolButton* MNMPanelBut = nullptr;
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
  QAction* GB_Budgetten = nullptr;
  QAction* GB_InkUit = nullptr;
  QAction* GB_Verschil = nullptr;
  QAction* GB_Percentage = nullptr;
  QAction* GB_GroepBronnen = nullptr;
  QAction* GB_MaandSaldos = nullptr;
  QAction* GB_Cumul = nullptr;
  QAction* GB_TotHMaand = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildBody();
  void BuildStatusBody();
  void BuildGroupBody();
  void BuildRibbon();
  void BuildTabActions();
  void BuildStatusPage();
  void BuildGroupPage();
  void AddYearPanel(TRibPage* page, const char* name, QComboBox* box);
  void AddBudgetPanel(TRibPage* page, const char* name);
  void TabChanged(int tab);
  void RefillActiveTab();
  void WarnNoSourceSelected();
  // The budget dialog on `bron`; without a source the user is told to choose one.
  void EditBudgetOf(int bron);
  // The planner line of the chosen panel: its source, 0 when the line is not valid.
  int SelectedPlannerSource() const;
  void ShowPlannerChart();
  void ShowStatusChart();
  void ShowGroupChart();
  // The status table the user works in.
  TKVGrid* StatusTable() const;
  void ApplyState(const TBudgetPlannerState& s);
  void ArrangePanels();
  void RememberPanelSizes();
  void FillBronList();
  void UpdateCaption();
  void ApplyDecimals();
  void AlignPanelColumns();
  TPlannerView View() const;
  // The panel of a grid (1..5), 0 for another widget.
  int PanelOfGrid(const QObject* grid) const;
  void StartDrag(int panel, int bron);
  bool Drop(QObject* target, const QByteArray& what);
  void Moved(bool done);
  void StoreState();
  void RefillAfterChange();

  Book& book_;
  Session& session_;
  TBudgetPlannerCalls* calls_;
  int startPage_;
  int year_ = 0;
  int chosen_ = 0;
  TPlannerOptions options_;
  TPlannerPanels panels_;
  std::array<TKVGrid*, kPlannerPanels> grids_{};
  std::array<QWidget*, kPlannerPanels> panels5_{};
  std::array<TPlannerPanelTotals, kPlannerPanels> totals_{};
  TBudgetPlannerState kept_;
  QActionGroup* panelGroup_ = nullptr;
  int bronPanelWidth_ = 150;
  int dragPanel_ = 0;
  int dragBron_ = 0;
  QPoint pressAt_;
  bool loading_ = false;
  bool layoutChanged_ = false;
  bool stored_ = false;
  bool arranged_ = false;
  int statusMonth_ = 1;
  int statusGrid_ = 2;
  TStatusTexts statusTexts_;
  int groupMonthCount_ = 12;
  // The chart window while it shows a chart of this window, and what the group chart draws.
  TGrafForm* chart_ = nullptr;
  bool statusIncomeChart_ = false;
  bool chartCumulative_ = false;
  TGroupBudgetChartLine chartLine_;
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
