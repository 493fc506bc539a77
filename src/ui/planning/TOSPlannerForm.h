// The balance forecast planner: the coming occurrences of the recurring transactions and the
// future transactions of one source or group up to a horizon, with the balance after each row.
// Future transactions are made, changed, cancelled and carried out from here, occurrences are
// booked, and a bank account's minimum-balance watch is set.
#pragma once

#include <array>
#include <string>

#include "engine/core/KVBookEvents.h"
#include "engine/planning/KVOSPlanner.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/grid/GridKeyCommands.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QAction;
class QComboBox;
class QLabel;

namespace kv {

class TBronBox;
class TKVGrid;
class TRibPanel;
class TRibSpeedButton;
struct TKalenderContext;

// What the planner opens on: the source (or with IsGroup the group; 0: the remembered one) and
// the horizon (0: the remembered one); a given horizon means the window's state is not
// remembered on closing.
struct TOSPlannerStart {
  int Item = 0;
  bool IsGroup = false;
  TDateTime Horizon = 0;
};

class TOSPlannerForm : public TRibbonForm {
  Q_OBJECT
public:
  // `road` the booking road of the entry window (nullptr: nothing can be booked through it);
  // `kalender` the calendar the date button opens (nullptr: none).
  TOSPlannerForm(QWidget* owner, Book& book, Session& session, TEditOSContext* road, const TKalenderContext* kalender,
                 const TOSPlannerStart& start = {});
  ~TOSPlannerForm() override;

  const TOSPlan& Plan() const { return plan_; }
  TDateTime Horizon() const { return horizon_; }
  bool GroupMode() const { return groupMode_; }
  int Bron() const { return bron_; }
  int Groep() const { return groep_; }

  void SetPlannerDate(TDateTime date);
  void UpdatePlanner();
  // The plan row of the grid's current row; nullptr for none.
  const TOSPlanRow* SelectedRow() const;
  // Makes the grid row that shows plan row `index` (0-based) the current one.
  void SelectPlanRow(int index);

  // The actions, as the ribbon runs them.
  void Nieuw();
  void Wijzigen();
  void Annuleren();
  void Uitvoeren();
  void ShowChart();
  bool PrintTabel();

  TKVGrid* DataGrid1 = nullptr;
  QLabel* BronGroepLabel = nullptr;
  QLabel* BSlabel = nullptr;
  QLabel* Bdatelabel = nullptr;
  QLabel* BELabel = nullptr;
  QLabel* BasedOnYearLabel = nullptr;
  TBronBox* BronBox = nullptr;
  QComboBox* GroupBox = nullptr;
  QComboBox* DayCB = nullptr;
  QComboBox* MonthCB = nullptr;
  QComboBox* YearCB = nullptr;
  TRibPanel* DatumPanel = nullptr;
  TRibPanel* BewakingPanel = nullptr;
  QAction* OS_Toevoegen = nullptr;
  QAction* OS_Wijzigen = nullptr;
  QAction* OS_Annuleren = nullptr;
  QAction* OS_Uitvoeren = nullptr;
  QAction* OSPL_Datum = nullptr;
  QAction* OverEenWeek = nullptr;
  QAction* OverEenMaand = nullptr;
  QAction* EindVanMaand = nullptr;
  QAction* SaldoVanBron = nullptr;
  QAction* SaldoVanGroep = nullptr;
  QAction* Grafiek_SaldoVerloop = nullptr;
  QAction* TabelPrinten = nullptr;
  QAction* SaldoBewaking = nullptr;
  QAction* MinSaldoLabel = nullptr;
  QAction* SaldoDagen = nullptr;

protected:
  void FormShow() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Whether a key pressed at `watched` is handed to the grid: pressed on the ribbon (not in one
  // of its boxes) or with nothing focused, without Alt, the ribbon not driven by the keyboard.
  bool KeyGoesToGrid(QObject* watched, const QKeyEvent& key) const;
  void BuildRibbon();
  void FillGroupBox();
  void FillBronBox();
  void AutoDate(QAction* option);
  void DateBoxChanged();
  void SetSaldoBewakingLabels();
  void SetActionStates();
  void StoreState();
  void Start(const TOSPlannerStart& start);

  Book& book_;
  Session& session_;
  TEditOSContext* road_;
  const TKalenderContext* kalender_;
  TOSPlan plan_;
  int bron_ = 0;
  int groep_ = 0;
  bool groupMode_ = false;
  bool groupGiven_ = false;
  TDateTime horizon_ = 0;
  bool saveState_ = true;
  std::string naam_;
  std::array<TRibSpeedButton*, 3> watchButtons_{};
  bool filling_ = false;
  bool closed_ = false;
  // The table's keys, without Ctrl or Alt, each while its command is enabled; Insert and Delete
  // otherwise bring the commands' state up to date, as any other key does.
  const TGridKeyCommands keys_{
      .Wijzigen = [this] { if (OS_Wijzigen->isEnabled()) Wijzigen(); },
      .Uitvoeren = [this] { if (OS_Uitvoeren->isEnabled()) Uitvoeren(); },
      .Nieuw = [this] { OS_Toevoegen->isEnabled() ? Nieuw() : SetActionStates(); },
      .Verwijderen = [this] { OS_Annuleren->isEnabled() ? Annuleren() : SetActionStates(); },
      .Blocking = Qt::ControlModifier | Qt::AltModifier};
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
