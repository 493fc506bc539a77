// The accounting overviews window "Boekhouding overzichten": a ribbon of five tabs (assets, the
// distribution of income and expense, transfers, balances, tools) over up to three grids, for a
// range of years or of months of one year, with charts, printing and a way from a row into the
// transaction list. What it shows and decides comes from the engine (KVBHOverzichten and the
// fillers); the window follows the book's change channel and fills again after a change.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVBHOverzichtCharts.h"
#include "engine/overviews/KVBHOverzichten.h"
#include "engine/overviews/KVVerdelingOverzicht.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/overviews/TOverviewForm.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QSplitter;

namespace kv {

class TKVGrid;
class TPNGImageList_GrayDisable;
class TRibPage;
class TRibPageControl;
class TRibPanel;

// What the window asks of the program around it. The defaults offer nothing: a window made
// without the program opens no other window.
class TBHOverzichtenCalls {
public:
  virtual ~TBHOverzichtenCalls() = default;
  // Whether the program backs ShowOverLijstPeriod ("Overschrijvingen" stays disabled otherwise).
  virtual bool OffersOverLijst() const { return false; }
  // The transaction list of a source (isBron) or group entry limited to from..to, modally.
  virtual void ShowOverLijstPeriod(bool /*isBron*/, int /*index*/, TDateTime /*from*/, TDateTime /*to*/) {}
  // Whether the program backs ShowSelectieLijst.
  virtual bool OffersSelectieLijst() const { return false; }
  // The transaction list of the scratch selection (entry 0 of Selecties, filled by the caller)
  // in list mode `mode`, modally.
  virtual void ShowSelectieLijst(int /*mode*/) {}
};

// What the window works with besides the book and the form host's chart folders: the screen's
// factor of the stored widths and the program's calls.
struct TBHOverzichtenContext {
  double PPIFactor = 1;
  TBHOverzichtenCalls* Calls = nullptr;
};

class TBHOverzichtenForm : public TOverviewForm {
  Q_OBJECT
public:
  // `openTab`: the tab to open (0..4), -1 for the one stored.
  TBHOverzichtenForm(QWidget* owner, Book& book, Session& session, TBHOverzichtenContext context, int openTab = -1);
  ~TBHOverzichtenForm() override;

  TBHOverzichtState State;

  std::array<TRibPage*, 5> Tabs{};  // VermogenTab, VerdelingTab, OverschrijvingenTab, SaldosTab, ToolsTab
  QSplitter* Splitter1 = nullptr;
  QSplitter* Splitter2 = nullptr;
  QWidget *IBGridPanel = nullptr, *UBGridPanel = nullptr, *LOGridPanel = nullptr;
  QLabel *IBGridLabel = nullptr, *UBGridLabel = nullptr, *LOGridLabel = nullptr;
  TKVGrid *IBGrid = nullptr, *UBGrid = nullptr, *LOGrid = nullptr;
  // The period boxes of the tabs 0..3 (the years' boxes absent on tab 2).
  struct TBoxes {
    QComboBox *StartYear = nullptr, *EndYear = nullptr, *StartMonth = nullptr, *EndMonth = nullptr,
              *MonthYear = nullptr;
  };
  std::array<TBoxes, 4> Boxes;

  // Actions (objectName = the name below).
  QAction *Periode_Jaren = nullptr, *Periode_Maanden = nullptr, *Periode_JanDec = nullptr;
  QAction *Periode_VorigJaar = nullptr, *Periode_VolgendJaar = nullptr;
  QAction *Opties_Vermogen_RekTot = nullptr, *Opties_Vermogen_TotRestwaarde = nullptr, *Opties_Vermogen_TotBelf = nullptr;
  QAction *Optie_GebruikHoofdgroepen = nullptr, *Optie_Percentages = nullptr, *Optie_Horizontaal = nullptr;
  QAction *Optie_BelfTotals = nullptr, *Optie_NettoBelfondsTotals = nullptr, *Optie_Totalen = nullptr;
  QAction* Optie_GemPerMaand = nullptr;
  QAction *Optie_OS_Totalen = nullptr, *Optie_OS_NoOS = nullptr;
  std::array<QAction*, 7> OSFields{};
  QAction *Optie_Saldos_GroepBronnen = nullptr, *Optie_Saldos_JaarMaandSaldos = nullptr;
  QAction *Vermogen_Rekeningen_Grafiek = nullptr, *Vermogen_Vermogen_Grafiek = nullptr;
  QAction *Vermogen_Leningen_Grafiek = nullptr, *Vermogen_JaarGrafiek = nullptr;
  QAction *Grafiek_Verdeling = nullptr, *Grafiek_Totalen = nullptr, *Grafiek_Saldos = nullptr;
  QAction *Overschrijvingen = nullptr, *Decimalen = nullptr, *Print_tabel = nullptr;

  // Fills the current tab (nothing while Filling).
  void FillOverzicht();
  // The period boxes read (readBoxes) and filled again, then with fill a refill; the caption.
  void SetYearMonthMode(bool readBoxes, bool fill);
  void StepYear(bool forward);
  void UpdateCaption(int tab);
  // The distribution chart into the open chart window; loadTemplate loads "Verdeling3.gof".
  void MakeMYGraph(bool loadTemplate);
  // Prints the grids of the current tab; false when nothing was printed.
  bool PrintTabel();
  // The drill-down of the selected row ("Overschrijvingen").
  void OverschrijvingenExecute();

  // Whether the negative values of the distribution chart were warned about.
  bool NegativesWarned = false;

protected:
  void FormShow() override;
  void done(int result) override;

private:
  void BuildGrids();
  void BuildActions();
  void BuildRibbon();
  void RibPageControl1Change(int page);
  void ApplyStacking();
  void EqualizeColWidths();
  void SyncColWidths();
  void StoreOSColWidths();
  void RestoreOSColWidths();
  // Per column of the transfers grid: its place in State.OSColWidths, -1 for none.
  std::vector<int> OSColumnPlaces() const;
  // The transfers grid's columns sized from their texts, but for those a stored width follows.
  void AutoSizeOSGrid();
  void ApplyDecimals();
  void UpdateSortState();
  // The chart of one of the three charts of tab 0, or of the totals.
  void ShowVermogenChart(int which);
  void ShowSaldosChart();
  void ShowTotalenChart();
  void ShowInkUitVerdMultiYearGraph();
  void ShowChart(const TBHChart& chart, const std::string& lineFile, const std::string& barFile, bool seriesPanel,
                 bool omkeren);
  // The book's channel: a change in the book fills the shown tab again once the operation is over.
  void RefillAfterChange();

  TBHOverzichtenContext ctx_;
  bool Filling = true;
  bool IBFocused = false, UBFocused = false;
  int assetCount_ = 0, loanCount_ = 0;
  TVerdelingRijen rijen_;  // the data rows of the last distribution fill
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
