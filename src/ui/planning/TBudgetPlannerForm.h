// The budget planner: the income and expense sources of a book year in five panels by source
// type beside a list of sources in none, each source's budget against what it received and paid
// per month, the two summary grids and the details of one source against the year before.
// Sources are moved between the panels and the list (buttons or dragging) and the division is
// stored as the sources' types; a line's budget opens in the budget dialog.
#pragma once

#include <QPoint>
#include <array>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/TRibPanelFiller.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QMimeData;
class QSplitter;
class QToolButton;

namespace kv {

class TKVGrid;
class TPNGImageList_GrayDisable;
class TRibPageControl;

// What the planner opens elsewhere in the program. The defaults offer nothing.
class TBudgetPlannerCalls {
public:
  virtual ~TBudgetPlannerCalls() = default;
  virtual bool OffersBudget() const { return false; }
  // The budget dialog on `bron` in `year`; true when it closed with OK.
  virtual bool EditBudget(int /*bron*/, int /*year*/, QWidget* /*owner*/) { return false; }
};

class TBudgetPlannerForm : public TKZStandaardForm, private TBookListener {
  Q_OBJECT
public:
  // `startPage` the tab to open on (-1: the one of the settings).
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
  TRibPageControl* RibPageControl1 = nullptr;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;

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
  void FormKeyUp(QKeyEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QAction* MakeAction(const char* name, const QString& caption, const char* tip, const char* key = nullptr);
  void BuildBody();
  void BuildRibbon();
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
  void RecordsChanged(TRecordKind kind) override;
  void SourceChanged(int bron) override;
  void ChangesDone() override;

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
  TRibPanelFiller filler_;
  QActionGroup* panelGroup_ = nullptr;
  int bronPanelWidth_ = 150;
  int dragPanel_ = 0;
  int dragBron_ = 0;
  QPoint pressAt_;
  bool loading_ = false;
  bool layoutChanged_ = false;
  bool busy_ = false;
  bool changed_ = false;
  bool stored_ = false;
  bool arranged_ = false;
};

}  // namespace kv
