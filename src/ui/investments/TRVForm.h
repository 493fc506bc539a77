// "Rente over spaarrekeningen en deposito's ": the interest of the bank accounts of a year, the
// running deposits, and the savings and loan calculators, with their charts and prints; it opens
// the interest-history editor for a row's account. It follows the book's change channel and
// writes the interest histories when it closes; it keeps its choices for its next opening.
#pragma once

#include <string>

#include "engine/core/KVBookEvents.h"
#include "engine/investments/KVRV.h"
#include "engine/investments/KVRVCalc.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/grid/GridKeyCommands.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QSplitter;

namespace kv {

class TBronBox;
class TGrafForm;
class TGrafitBox;
class TKVGrid;
class TScreenTipsManager;
struct TKalenderContext;

// Where the window leaves the weekly copy of the interest file; the chart folders come from the
// form host.
struct TRVFolders {
  std::string BackupDir;
};

class TRVForm : public TRibbonForm {
  Q_OBJECT
public:
  TRVForm(QWidget* owner, Book& book, Session& session, TRenteHistories& rentes, const TKalenderContext& kalender,
          TRVFolders folders, int startPagina = 0);
  ~TRVForm() override;

  // 1..4 opens that tab; 0 lets the stored settings decide.
  const int StartPagina;

  TRVTabellen Tabellen;
  TRVCalcFields Fields;
  TRVCalculator Calc;

  // The tab shown: 1 savings, 2 deposits, 3 "Sparen", 4 "Lenen".
  int TabelSoort() const { return Tabellen.TabelSoort; }
  void ShowTab(int tab);  // 0..4 as the ribbon's pages
  // The table filled again (nothing while the window sets itself up).
  void UpdateRenteTabel();
  // The history editor for the account of the current row.
  void RenteVerloopExecute();
  // The charts; false when there was nothing to show (the information box said why).
  bool RenteGrafiekExecute();
  bool DepositoGrafiekExecute();
  bool RenteVerloopGrafiekExecute();
  // "Tabel": the table or the calculator printed; false when nothing was printed.
  bool PrintExecute();
  // "Berekenen" of the calculator shown.
  void Bereken(bool sparen);
  // The details line of a grid row (stored row).
  void RowClicked(int row);

  TKVGrid* RG = nullptr;
  QWidget* SpaarPanel = nullptr;
  TKVGrid* SpaarGrid = nullptr;
  TGrafitBox* GrafitBox1 = nullptr;
  QLabel* RekDetails = nullptr;
  QSplitter* SpaarSplitter = nullptr;  // the calculators' table beside their chart
  TScreenTipsManager* ScreenTipsManager1 = nullptr;
  TBronBox* BronBox = nullptr;
  QComboBox* RGCB = nullptr;
  QComboBox* JaarCB2 = nullptr;
  QComboBox* DagCB = nullptr;
  QComboBox* MaandCB = nullptr;
  QComboBox* JaarCB = nullptr;
  QLineEdit *Spr_SI = nullptr, *Spr_MI = nullptr, *Spr_GE = nullptr, *Spr_JR = nullptr, *Spr_LT = nullptr;
  QSpinBox* Spr_PD_UD = nullptr;
  QLineEdit *LN_SI = nullptr, *LN_MI = nullptr, *LN_JR = nullptr, *LN_LT = nullptr, *LN_Raf = nullptr,
            *LN_HWF = nullptr;
  QSpinBox* LN_PD_UD = nullptr;
  QWidget* SparenInputs = nullptr;
  QWidget* LenenInputs = nullptr;
  QWidget* HypotheekPanel = nullptr;
  QLabel* EersteMaandLabel = nullptr;
  QLabel* NettoEersteLabel = nullptr;
  QLabel* NettoLaatsteLabel = nullptr;

  QAction *RV_RenteVerloop = nullptr, *RV_RenteBron = nullptr, *RV_RenteGroep = nullptr;
  QAction *RV_Rente = nullptr, *RV_Rente_gem = nullptr, *RV_Rente_Uit = nullptr, *RV_Saldo_gem = nullptr;
  QAction *RV_Rente_cumm = nullptr, *RV_Rente_PerMaand = nullptr, *DatumCorrectie = nullptr;
  QAction *RV_Rente_grafiek = nullptr, *RV_Depositos_grafiek = nullptr, *RV_RenteVerloop_grafiek = nullptr;
  QAction *RV_PrevYear = nullptr, *RV_NextYear = nullptr, *RV_DepositoDate = nullptr, *RV_Decimals = nullptr;
  QAction *RV_Print = nullptr, *Spr_LN_PrintGraf = nullptr, *Spr_Berekenen = nullptr;
  QAction *Spr_Start_inleg = nullptr, *Spr_Maandelijkse_inleg = nullptr, *Spr_Gewenst_EindBedrag = nullptr,
          *Spr_Jaarrente = nullptr, *Spr_Looptijd = nullptr;
  QAction *LN_Leen_Bedrag = nullptr, *LN_MaandelijkseLasten = nullptr, *LN_JaarRente = nullptr,
          *LN_Looptijd = nullptr;
  QAction *ln_Annuiteiten = nullptr, *LN_Lineair = nullptr, *LN_Aflossingsvrij = nullptr, *Ln_Hypotheek = nullptr;

protected:
  void FormShow() override;
  void FormKeyUp(QKeyEvent* event) override;
  void done(int result) override;

private:
  // Whether rows of the table are marked; the user is told when none are.
  bool AnyMarkedAccount();
  void BuildActions();
  void BuildRibbon();
  void FitRGColumns();
  void RestoreSpaarGridWidth();
  void BuildCalculators();
  void RefreshJaar(bool fromBoxes);
  void StoreGrafSelectie();
  void ReadOpties();
  void UpdateCaption();
  void ReadFields();
  void ShowFields();
  void FillChartWindow(TGrafForm& form, const TRVChart& c, bool xy);

  Book& book_;
  Session& session_;
  TRenteHistories& rentes_;
  const TKalenderContext& kalender_;
  TRVFolders folders_;
  bool bezig_ = true;
  bool closed_ = false;
  int shownTab_ = -1;
  bool spaarShown_ = false;        // the calculators were shown: their table's width is the user's
  bool spaarWidthPending_ = false;  // the stored width waits for the calculators' first showing
  // Enter in the table, without Shift, Ctrl or Alt, shows the rate history.
  const TGridKeyCommands tableKeys_{.Wijzigen = [this] { RenteVerloopExecute(); }};
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
