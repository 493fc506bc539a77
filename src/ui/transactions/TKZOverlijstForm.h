// The transaction list window "Overschrijvingen Lijst": the transactions of a source, a group,
// a saved selection, a search, a counterparty, a code, the last import or of the whole book in
// the data grid, a source's future transactions below them, and the switches of its optional
// columns and balances. Its list mode is the application state the launcher set; all it shows
// comes from the engine's TOverLijst.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/transactions/KZOverLijst.h"
#include "engine/transactions/KZOverLijstFormData.h"
#include "engine/transactions/KZOverLijstEdit.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/TRibPanelFiller.h"

class QAction;
class QCheckBox;
class QComboBox;
class QSplitter;
class QLabel;

namespace kv {

class TPNGImageList_GrayDisable;
class TRibPage;
class TRibPageControl;
class TRibPanel;

class TKVGrid;
struct TKalenderContext;
class TBronBox;

// The price dialog over a listed price change, which the program has on a higher floor: true
// after OK with the date, price and text in `values`. Without it a price change in the list is
// not changed.
class TOverlijstKoersDialog {
public:
  virtual ~TOverlijstKoersDialog() = default;
  virtual bool EditKoerswijziging(TKoerswijziging& /*values*/, QWidget* /*owner*/) { return false; }
};

// What the list window works with besides the book, given by its opener: the program's booking
// road (without it the actions that show the entry window stay disabled), the calendar of the
// dialogs' date fields, the launcher of another list (the selections editor's "&Resultaat"), the
// price dialog of a price change. The charts' folders come from the form host.
struct TOverlijstContext {
  TEditOSContext* EditContext = nullptr;
  const TKalenderContext* Kalender = nullptr;
  std::function<void(int mode, int nr)> ShowOverLijst;
  TOverlijstKoersDialog* KoersDialog = nullptr;
  // The item, search text and period the list opens on.
  TOverLijstStart Start;
};

class TKZOverlijstForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The list of `mode` over the book in `context`, on the item and period `context.Start` names.
  TKZOverlijstForm(QWidget* owner, Book& book, Session& session, uint8_t mode, TOverlijstContext context = {});
  ~TKZOverlijstForm() override;

  const TOverlijstContext Context;
  TOverLijst List;

  QWidget* SelZoekPanel = nullptr;
  QLabel* SelZoeklabel = nullptr;
  QLabel* ZoekSelName = nullptr;
  TKVGrid* DataGrid1 = nullptr;
  QWidget* TOPanel = nullptr;
  TKVGrid* TOGrid = nullptr;
  // The ten column actions (Tag 101..110), then the balance and neutral switches.
  std::array<QAction*, kColumnTagCount> KolomActions{};
  QAction* DagSaldos = nullptr;
  QAction* OSinGroep = nullptr;
  QAction* ShowNeutralOS = nullptr;

  // Fills both grids anew and shows the caption.
  void ReFillGrid();

  // ---- Balance charts, budget line and attachments (TKZOverlijstFormCharts.cpp) ----
  TRibPanel* BijlagePanel = nullptr;  // the four attachment commands
  QAction* SladoVerloopGrafiek = nullptr;
  QAction* OpenBijlage = nullptr;
  QAction* EditBijlage = nullptr;
  QAction* OpenDigiDoc = nullptr;
  QAction* EditDigiDocs = nullptr;
  QWidget* SelPanel = nullptr;
  QLabel* Saldoinfolabel2 = nullptr;
  void SaldoGrafButClick();
  void ShowBudget();
  void OpenBijlageExecute();
  void EditBijlageExecute();
  void OpenDigiDocExecute();
  void EditDigiDocsExecute();
  // ---- Periods, jumps, marks, summaries, details and printing (TKZOverlijstFormNav.cpp) ----
  QLabel* StartDatumPanel = nullptr;
  QLabel* EindDatumPanel = nullptr;
  QAction* DitBoekjaar = nullptr;
  QAction* SelectPeriod = nullptr;
  std::array<QAction*, 9> PeriodActions{};  // by kind 2..8
  QAction *NextMonth = nullptr, *PrevMonth = nullptr, *NextYear = nullptr, *PrevYear = nullptr;
  QAction *Date1Jan = nullptr, *Date31Dec = nullptr, *StartDatum_selecteren = nullptr, *EindDatum_selecteren = nullptr;
  QAction *GoToFirst = nullptr, *GoToLast = nullptr, *MonthBackward = nullptr, *MonthForward = nullptr;
  QAction *Filter = nullptr, *SearchOS = nullptr, *SearchNextOS = nullptr;
  QAction *SelNormalOS = nullptr, *SelAutoOs = nullptr, *SelImported = nullptr, *SelBelfOS = nullptr;
  QAction *Details = nullptr, *ToekOsPanel = nullptr, *PrintTable = nullptr;
  QWidget* SaldosPanel = nullptr;
  QLabel *InkLabel = nullptr, *UitLabel = nullptr, *TotInkStr = nullptr, *TotUitStr = nullptr;
  QLabel *StartSaldoStr = nullptr, *HSaldoStr = nullptr;
  QWidget* InfoPanel = nullptr;
  QLabel* NrsLabel = nullptr;
  QLabel* SaldoInfoLabel = nullptr;
  QWidget* DetailPanel = nullptr;
  // The current row becomes `row` (a shown row of DataGrid1), then the details.
  void GoToRow(int row);
  void CheckMultiSel();
  void FillDetailData();
  // The find dialog (next: search on for the stored text); true when something was found.
  bool ZoekOmschrijving(bool next);
  // Prints the list with its table of balances or total; false when nothing was printed.
  bool PrintList();
  // ---- The record actions and their undo (TKZOverlijstFormEdit.cpp).
  TOverLijstBewerk Bewerk;
  TRibPanel* BewerkenPanel = nullptr;
  QAction* NewOS = nullptr;
  QAction* ChangeOS = nullptr;
  QAction* CopyOS = nullptr;
  QAction* SplitOS2 = nullptr;
  QAction* DeleteOS = nullptr;
  QComboBox* ChangeCB = nullptr;
  QAction* ChangeSingleField = nullptr;
  QAction* SearchAndReplace = nullptr;
  QAction* UndoChanges = nullptr;
  void SBNwOverClick();
  void SBWzOverClick();
  void CopyButClick();
  void SplitButClick();
  void SBVwOverClick();
  void ChangeButClick();
  void FReplTBClick();
  void UndoButClick();

  // ---- Changing the search or selection shown (TKZOverlijstFormZoek.cpp) ----
  // A click on the search panel's labels: another search text, search or selection.
  void ZoekButClick();
  // ---- The item boxes, date boxes, sort bands and bottom panels (TKZOverlijstFormRibbon.cpp) ----
  TRibPanel* BronPanel = nullptr;   // the source list's source box
  TRibPanel* GroupPanel = nullptr;  // the group, counterparty or code box
  TBronBox* BronBox = nullptr;
  QAction* BronTreeAc = nullptr;
  QAction* BJOnly = nullptr;
  QComboBox* SourceCB = nullptr;
  QAction* SJOnly = nullptr;
  QAction* AllRelaties = nullptr;
  QComboBox *StartDagCB = nullptr, *StartMaandCB = nullptr, *StartJaarCB = nullptr;
  QComboBox *EindDagCB = nullptr, *EindMaandCB = nullptr, *EindJaarCB = nullptr;
  QAction* ColorSorted = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel4 = nullptr;
  QCheckBox* TOPanelAutoHeightCB = nullptr;
  // The period from the six date boxes (fromBoxes) or from the list's dates into them, held
  // within the boxes' range, then the list refilled.
  void ApplyPeriod(bool fromBoxes);
  void FillBronBox();
  void FillGroepBox();
  void BronBoxChange();
  void SourceCBChange();
  void BronTreeAcExecute();
  void DYOnlySBClick();
  void SJOnlyExecute();
  void AllRelSBClick();
  void ColorSortedExecute();
  void UpdatePanels();
  void LayoutBottomPanels();
  int ToekPanelHoogte() const { return List.Settings.ToekPanelHoogte; }

  // ---- The ribbon (TKZOverlijstFormRibbonPages.cpp) ----
  TRibPageControl* RibPageControl1 = nullptr;
  TRibPage *OverschrijvingenTab = nullptr, *PeriodeTab = nullptr, *OptiesTab = nullptr, *ZoekenTab = nullptr;
  TRibPanel *WeergavePanel = nullptr, *TabelPanel = nullptr;
  TRibPanel *StartPanel = nullptr, *EindPanel = nullptr, *PeriodePanel = nullptr;
  TRibPanel *PanelenPanel = nullptr, *GrafiekPanel = nullptr, *ExtraVeldenPanel = nullptr, *OptiesPanel = nullptr;
  TRibPanel *ZoekPanel = nullptr, *TypeOSPanel = nullptr;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;

public slots:
  void done(int result) override;

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;

private:
  void CreateSideCommands();  // TKZOverlijstFormCharts.cpp
  void CreateZoekClick();     // TKZOverlijstFormZoek.cpp
  // The window's settings in its window-data entry (TKZOverlijstFormCharts.cpp).
  void LoadFormSetData();
  void StoreFormSetdata();
  TOverLijstFormValues formValues_;
  int SelectedListRow() const;
  void CreateNavigation();
  void CreateRibbonBoxes();  // TKZOverlijstFormRibbon.cpp
  // The ribbon's pages and panels (before the commands), then its finish (after them).
  void BuildRibbon();
  void FinishRibbon();
  // A command of the window: reachable by its keys from the whole window; a ribbon shown
  // minimised folds back after it.
  QAction* RibAction(QAction* action);
  // Places the ribbon's buttons and controls in their panels.
  TRibPanelFiller Filler;
  // A check box that shows and switches the checkable `action`, three to a column.
  QCheckBox* AddCheck(TRibPanel* panel, QAction* action, const char* name, int width = 130);
  bool ribbonStored_ = true;  // nothing to store before the window was shown
  // At show: the page of the settings, the colours and fonts; at close: the page and the
  // ribbon's state back into the settings (once).
  void ShowRibbon();
  void StoreRibSettings();
  void ShowRibbonPanels();
  void FillDateBoxes();
  // The period chosen in the six date boxes into the list, the boxes filled again for it.
  void ReadDateBoxes();
  void StartDagCBChange();
  void DataGrid1AfterSort(uint8_t sortMode, int sortColumn);
  void Splitter1Moved();
  bool fillingBoxes_ = false;
  void ShowSummaries();
  void SetPeriodKind(int kind);
  void MovePeriod(int step);
  void MonthJump(bool forward);
  void CreateEditActions();
  void EnableEditActions();
  // The marked rows after completing the selection: the list's stored rows in list (or
  // display) order and the future transactions' indices.
  std::vector<int> MarkedListRows(bool displayOrder);
  std::vector<int> MarkedFutureRows();
  void AfterEdit();
  void UpdateView();
  void SetChecks();

  Book& book_;
  Session& session_;
};

}  // namespace kv
