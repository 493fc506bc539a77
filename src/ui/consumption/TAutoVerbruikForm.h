// The car window "Brandstofverbruik auto/motor" (window number 63): on its first ribbon page the
// refuellings or charges of one car over a period, on the second the consumption of all cars
// compared, on the third their costs. From here records are entered, changed and deleted, cars
// edited, readings recomputed and imported, charts drawn and the table printed. It follows the
// book's change channel: whatever changed the cars or their records, the table is built again
// once the change is done. Its options live in its window-data words (engine KVAutoVerbruik).
#pragma once

#include <QActionGroup>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/consumption/KVAutoVerbruik.h"
#include "engine/consumption/KVWeather.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAutoVerbruik.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/grid/GridKeyCommands.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;

namespace kv {

struct TKalenderContext;
class TKVGrid;
class TRibPanel;

// What the window needs of the program around it (the chart folders come from the form host,
// the weather files lie in its settings folder beside the chart settings): the general options
// window opened on a page,
// and the calendar of the period's pickers and the dialogs' date fields.
struct TAutoVerbruikContext {
  std::function<void(int page)> OpenAlgemeneInstellingen;
  const TKalenderContext* Kalender = nullptr;
};

class TAutoVerbruikForm : public TRibbonForm {
  Q_OBJECT
public:
  TAutoVerbruikForm(QWidget* owner, Book& book, Session& session, TAutoVerbruikContext context);
  ~TAutoVerbruikForm() override;

  int AutoNr() const { return opties_.AutoNr; }
  const TAutoVensterOpties& Opties() const { return opties_; }
  const TAutoPeriode& Periode() const { return periode_; }
  int Pagina() const { return pagina_; }
  int EersteRecord() const { return eersteRecord_; }
  const TAutoEenheden& Eenheden() const { return eenheden_; }
  // The chart drawn last, as it was handed to the chart window.
  TAutoGrafiek LaatsteGrafiek;

  TKVGrid* VBGrid = nullptr;
  QComboBox* AutoCB = nullptr;
  QComboBox *StartJaarCB = nullptr, *StartMaandCB = nullptr, *StartDagCB = nullptr;
  QComboBox *EindJaarCB = nullptr, *EindMaandCB = nullptr, *EindDagCB = nullptr;
  TRibPanel *StartDatumPanel = nullptr, *EinddatumPanel = nullptr;

  QAction *VerbruikNieuw = nullptr, *VerbruikWijzigen = nullptr, *VerbruikVerwijderen = nullptr, *RecalcKMs = nullptr,
          *KMStandenImporteren = nullptr, *Select_1_januari = nullptr, *Selecteer_31_december = nullptr,
          *SelStartDatum = nullptr, *SelEindDatum = nullptr, *KM_L = nullptr, *KM_Jaar = nullptr,
          *Filter_WAV = nullptr, *KNMIData = nullptr, *PrintTabel = nullptr, *Grafiek1 = nullptr,
          *Grafiek2 = nullptr, *AutoBewerken = nullptr, *Brandstof_kosten_via_bron = nullptr;
  std::vector<QAction*> DetailGrafieken;     // tags 10001..10008
  std::vector<QAction*> VergelijkGrafieken;  // the six of page 2
  std::vector<QAction*> KostenGrafieken;     // "Kosten per maand", "Kosten per km"

  void VerbruikNieuwExecute();
  void ChangeWavButClick();
  void DelWAVButClick();
  void AutoBewerkenExecute();
  void RecalcKMsExecute();
  void KMStandenImporterenExecute();
  // Ctrl+R (with amounts) and Alt+R (without).
  void FetchRelations(bool vergelijkBedrag);
  bool PrintTabelExecute();
  void Grafiek2Execute();
  // The car list chose item `item`.
  void AutoChosen(int item);
  // Shows page `page` (0..2) of the ribbon.
  void ShowPage(int page);

protected:
  void FormShow() override;
  void FormKeyDown(QKeyEvent* event) override;
  void done(int result) override;
  void FormKeyUp(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildActions();
  void BuildRibbon();
  void UpdateEnabled();
  void RibPageControl1Change(int page);
  void FillAutoCB();
  void SetUnits();
  void SetUnitImages();
  void ResetPeriod();
  void PeriodChanged(bool fromBoxes);
  void FillGrid();
  void AfterFilter();
  void LoadWeather();
  void StoreOptions();
  void ShowChart(const TAutoGrafiek& g);
  TAddWAVWindow AddWAVWindow();
  TRecalcKMStandWindow RecalcWindow();
  std::vector<int> SelectedRecords() const;
  bool Elektrisch() const;
  const TKalenderContext& Kalender() const;
  // Runs an action that changes the book; the table is built again once after it.
  void Change(const std::function<void()>& action);

  Book& book_;
  Session& session_;
  TAutoVerbruikContext ctx_;
  std::unique_ptr<TKalenderContext> eigenKalender_;
  TAutoVensterOpties opties_;
  TAutoPeriode periode_;
  TAutoPeriode bereik_;
  TAutoEenheden eenheden_;
  int pagina_ = 1;
  int eersteRecord_ = 0;
  std::vector<int> volgorde_;
  TWeatherDays weer_;
  int32_t weerVan_ = 0, weerTot_ = 0;
  bool gereed_ = false;
  bool shown_ = false;
  bool stored_ = false;
  // The table's keys without any modifier but the keypad's: Enter changes, Insert adds, Delete
  // deletes, each while its command is enabled.
  const TGridKeyCommands keys_{.Wijzigen = [this] { TriggerEnabled(VerbruikWijzigen); },
                               .Nieuw = [this] { TriggerEnabled(VerbruikNieuw); },
                               .Verwijderen = [this] { TriggerEnabled(VerbruikVerwijderen); },
                               .Blocking = Qt::KeyboardModifiers(Qt::KeyboardModifierMask) &
                                           ~Qt::KeyboardModifiers(Qt::KeypadModifier)};
  static void TriggerEnabled(QAction* action);
  void RefillAfterChange();
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
