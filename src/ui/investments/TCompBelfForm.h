// "Beleggingsfondsen vergelijken": the funds of a period side by side (their prices, values,
// dividend, costs and returns, over the chosen period or over fixed periods back from today),
// and on its status page one fund's composition at the start and the end, its money in and out,
// its returns, with either the chart of its value and invested capital or the list of its
// orders. It reads the book only and follows its change channel; it keeps its period, choices
// and selection for its next opening.
#pragma once

#include "engine/core/KVBookEvents.h"
#include "engine/investments/KVCompBelf.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QStackedWidget;

namespace kv {

class TGrafitBox;
class TKVGrid;

class TCompBelfForm : public TRibbonForm {
  Q_OBJECT
public:
  // `mode`: 0 as it was left, 1 the status page with its chart, 2 with the orders, 3 the
  // comparison page; `fonds` the fund of modes 1 and 2 (0: the first of the list).
  TCompBelfForm(QWidget* owner, Book& book, Session& session, int mode, int fonds);
  ~TCompBelfForm() override;

  const TCompBelfState& State() const { return state_; }
  bool StatusPage() const { return state_.StatusPagina; }
  int StatusFonds() const { return statusFonds_; }
  const std::vector<int>& Selection() const { return selection_; }
  const TBelfStatusTexts& StatusTexts() const { return statusTexts_; }
  // The chart last drawn under the comparison table.
  const TCompBelfChart& Chart() const { return chart_; }
  // The chosen page: false the comparison, true the status.
  void ShowPage(bool status);
  // "Tabel printen": false when nothing was printed.
  bool PrintTabelExecute();
  // "Grafiek printen": the chart of the page shown; false when nothing was printed.
  bool PrintGrafiekExecute();

  QListWidget* BelfListbox = nullptr;
  QStackedWidget* Pages = nullptr;
  TKVGrid* CompGrid = nullptr;
  TGrafitBox* CompGraph = nullptr;
  QLabel* StatusLabel = nullptr;
  QStackedWidget* StatusBottom = nullptr;
  TGrafitBox* StatusGraph = nullptr;
  TKVGrid* OrdersGrid = nullptr;
  QComboBox* StartJaarCB = nullptr;
  QComboBox* StartMaandCB = nullptr;
  QComboBox* EindJaarCB = nullptr;
  QComboBox* EindMaandCB = nullptr;
  QAction* CB_SelAll = nullptr;
  QAction* CB_ClrSel = nullptr;
  QAction* CB_Overzicht1 = nullptr;
  QAction* CB_Overzicht2 = nullptr;
  QAction* CB_Totalen = nullptr;
  QAction* CB_OVerzicht2_InclDiv = nullptr;
  QAction* CB_Overzicht2_JaarRend = nullptr;
  QAction* CB_Grafiek_Koersen = nullptr;
  QAction* CB_Grafiek_Rendement = nullptr;
  QAction* CB_Grafiek_Verdeling = nullptr;
  QAction* CB_Grafiek_koersen_venster = nullptr;
  QAction* CB_Grafiek_Rendement_venster = nullptr;
  QAction* CB_Grafiek_verdeling_venster = nullptr;
  std::array<QAction*, 5> CB_GT{};  // Saldo, Saldo-Inleg, Koers, Koers+Dividend, Winst/Verlies
  QAction* CB_G_Relatief = nullptr;
  QAction* CB_G_Totaal = nullptr;
  QAction* BI_Grafiek = nullptr;
  QAction* CB_Orders = nullptr;
  QAction* BI_Saldo = nullptr;
  QAction* BI_Koers = nullptr;
  QAction* BI_SIVD = nullptr;
  QAction* BI_SIV = nullptr;
  QAction* CB_HuidigBoekjaar = nullptr;
  QAction* CB_VorigJaar = nullptr;
  QAction* CB_VolgendJaar = nullptr;
  QAction* CB_Tabel_Printen = nullptr;
  QAction* CB_Print_Grafiek = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;

private:
  void BuildRibbon();
  void FillPeriodBoxes(bool fromBoxes);
  void FillFundList();
  void ListChange();
  void Compute();
  void ComputeComparison();
  void ComputeStatus();
  void MakeStatusGraph();
  TCompBelfChart ComparisonChart(int kind) const;
  void ShowChartWindow(int kind);
  void UpdateChartActions();
  void UpdateCaption();

  Book& book_;
  Session& session_;
  int mode_ = 0;
  int startFonds_ = 0;
  TCompBelfState state_;
  std::vector<int> selection_;
  int statusFonds_ = 0;
  TBelfStatusTexts statusTexts_;
  TCompBelfChart chart_;
  bool filling_ = false;
  bool closed_ = false;
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
