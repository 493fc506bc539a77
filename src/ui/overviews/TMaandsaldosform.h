// The balances of several sources or groups, "Maandsaldo's Bronnen": a ribbon of five pages
// (the choice of sources or groups, the month balances, the year balances, the income, expense
// and balances of a period, tools) over one grid, with charts, printing and a way from a cell
// into the transaction list. The grids and what they decide come from the engine
// (KVMaandsaldos); the window follows the book's change channel and fills again after a change.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/KVBookEvents.h"
#include "engine/overviews/KVMaandsaldos.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/overviews/TOverviewForm.h"

class QAction;
class QComboBox;

namespace kv {

class TKVGrid;
class TRibPage;

// The ribbon's pages in their order.
enum TMSPage : int { mpBronGroep = 0, mpMaand = 1, mpJaar = 2, mpSaldos = 3, mpTools = 4 };

// What the window works with besides the book and the form host's chart folders: the program's calls (the
// transaction list of a source or group over a period), and what it opens on: the grid
// (msgMaand, msgJaar; another: the balances) and the sources or groups chosen for it.
struct TMaandsaldosContext {
  TBHOverzichtenCalls* Calls = nullptr;
  int Page = msgSaldos;
  TMaandsaldosState Start;
};

class TMaandsaldosform : public TOverviewForm {
  Q_OBJECT
public:
  TMaandsaldosform(QWidget* owner, Book& book, Session& session, TMaandsaldosContext context);
  ~TMaandsaldosform() override;

  TMaandsaldosState State;
  const bool OpenMonth, OpenYear;

  std::array<TRibPage*, 5> Pages{};
  TKVGrid* DataGrid1 = nullptr;
  QComboBox* GroupCB = nullptr;
  QComboBox *StartJaarCB = nullptr, *StartMaandCB = nullptr, *EindJaarCB = nullptr, *EindMaandCB = nullptr;
  QComboBox *StartJaarCB2 = nullptr, *StartMaandCB2 = nullptr, *EindJaarCB2 = nullptr, *EindMaandCB2 = nullptr;
  QComboBox *VYCB = nullptr, *TYCB = nullptr;

  // Actions (objectName = the name below).
  QAction *BronGroep_Bron = nullptr, *BronGroep_Groepen = nullptr;
  QAction *BronGroep_SelectBron = nullptr, *BronGroep_SelectGroep = nullptr;
  QAction *mnd_Periode_JanDec = nullptr, *Mnd_VorigJaar = nullptr, *Mnd_volgendJaar = nullptr;
  QAction *Saldos_Standaard = nullptr, *Saldos_Netto = nullptr, *Saldos_Cumulatief = nullptr;
  QAction *Saldos_Totalen = nullptr, *Saldos_PerJaar = nullptr;
  QAction *Grafiek_Maandsaldos = nullptr, *Grafiek_SaldosPerJaar = nullptr, *JaarGrafiek = nullptr;
  QAction *Jaar_Opties_Startsaldo = nullptr, *Jaar_Opties_Inkomsten = nullptr, *Jaar_Opties_Uitgaven = nullptr,
          *Jaar_Opties_Eindsaldo = nullptr, *Jaar_Opties_Netto = nullptr, *Jaar_Opties_Totalen = nullptr,
          *Jaar_Opties_gem = nullptr, *Jaar_Opties_Overschrijvingen_binnen_Groep = nullptr;
  QAction *ShowAll = nullptr, *SaldosTotalen = nullptr;
  QAction *Tools_Decimals = nullptr, *Tools_Overschrijvingen = nullptr, *Tools_Print = nullptr;

  // The fill of the grid kind shown, after its captions.
  void RefreshGrid();
  // The period boxes read (readBoxes) or only filled from the period; then with refresh a fill.
  void UpdatePeriod(bool readBoxes, bool refresh);
  void UpdateYearRange(bool readBoxes, bool refresh);
  // "Selecteer Bronnen" / "Selecteer Groepen".
  void SelecteerItems();
  bool PrintTabel();
  void OverschrijvingenExecute();
  void JaarGrafiekExecute();
  void MaandGrafiekExecute();
  void SaldosPerJaarGrafiekExecute();

  // The chart last given to the chart window, and its settings file.
  TBHChart LastChart;
  std::string LastChartFile;

protected:
  void FormShow() override;
  void done(int result) override;

private:
  void BuildActions();
  void BuildRibbon();
  void RibPageControl1Change(int page);
  void SetCaptions(int kind);
  void ApplyDecimals();
  void FillGroupCB();
  void GroupCBChange();
  void SetMonthMode(int mode);
  void JaarOptieChanged(QAction* a);
  void SyncActions();
  void ShowChart(const TBHChart& chart, int kind);
  // A chart of the year grid (`kind` mcJaar) or of the month grid, that grid's page turned to
  // first: refused with `warning()` when `tooLarge`, else made by `make`, kept as the last chart
  // with its settings file (the bar layout's with `barFile`) and shown. `routine` names it in an
  // error report.
  void GridChartExecute(int kind, bool (*tooLarge)(const TMaandsaldosState&), std::string (*warning)(), bool barFile,
                        const std::function<TBHChart()>& make, const char* routine);
  // The month mode's caption: "Netto", "Cumulatief" or "Standaard".
  std::string ModeCaption() const;
  void RefillAfterChange();

  TMaandsaldosContext ctx_;
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
