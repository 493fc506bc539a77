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

class QAction;
class QCheckBox;
class QComboBox;
class QSplitter;
class QLabel;

namespace kv {

class TKVGrid;
class TOverlijstEdit;
class TOverlijstInfo;
class TOverlijstPeriod;
class TOverlijstRibbon;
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

  // ---- The window's parts ----
  TOverlijstRibbon* Ribbon = nullptr;  // pages, groups, pictures and their stored state
  TOverlijstEdit* Edit = nullptr;      // the record actions and their undo
  TOverlijstInfo* Info = nullptr;      // budget line, totals, counts and sums, details
  TOverlijstPeriod* Period = nullptr;  // the page "Periode" with its date boxes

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

  // ---- Balance charts and attachments (TKZOverlijstFormCharts.cpp) ----
  QAction* SladoVerloopGrafiek = nullptr;
  QAction* OpenBijlage = nullptr;
  QAction* EditBijlage = nullptr;
  QAction* OpenDigiDoc = nullptr;
  QAction* EditDigiDocs = nullptr;
  void SaldoGrafButClick();
  void OpenBijlageExecute();
  void EditBijlageExecute();
  void OpenDigiDocExecute();
  void EditDigiDocsExecute();
  // ---- Jumps, marks, find and printing (TKZOverlijstFormNav.cpp) ----
  QAction *GoToFirst = nullptr, *GoToLast = nullptr, *MonthBackward = nullptr, *MonthForward = nullptr;
  QAction *Filter = nullptr, *SearchOS = nullptr, *SearchNextOS = nullptr;
  QAction *SelNormalOS = nullptr, *SelAutoOs = nullptr, *SelImported = nullptr, *SelBelfOS = nullptr;
  QAction *Details = nullptr, *ToekOsPanel = nullptr, *PrintTable = nullptr;
  // The current row becomes `row` (a shown row of DataGrid1), then the details.
  void GoToRow(int row);
  // The find dialog (next: search on for the stored text); true when something was found.
  bool ZoekOmschrijving(bool next);
  // Prints the list with its table of balances or total; false when nothing was printed.
  bool PrintList();

  // ---- Changing the search or selection shown (TKZOverlijstFormZoek.cpp) ----
  // A click on the search panel's labels: another search text, search or selection.
  void ZoekButClick();
  // ---- The item boxes, sort bands and bottom panels (TKZOverlijstFormRibbon.cpp) ----
  TBronBox* BronBox = nullptr;
  QAction* BronTreeAc = nullptr;
  QAction* BJOnly = nullptr;
  QComboBox* SourceCB = nullptr;
  QAction* SJOnly = nullptr;
  QAction* AllRelaties = nullptr;
  QAction* ColorSorted = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel4 = nullptr;
  QCheckBox* TOPanelAutoHeightCB = nullptr;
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
  void CreateNavigation();
  void CreateRibbonBoxes();  // TKZOverlijstFormRibbon.cpp
  // The parts' commands placed in the ribbon's groups (TKZOverlijstFormRibbonPages.cpp).
  void FinishRibbon();
  void ShowRibbonPanels();
  void DataGrid1AfterSort(uint8_t sortMode, int sortColumn);
  void Splitter1Moved();
  void ShowSummaries();
  void MonthJump(bool forward);
  void UpdateView();
  void SetChecks();

  Book& book_;
  Session& session_;
};

}  // namespace kv
