// The budget dialog: the budget of one income or expense source in one book year, with what the
// source did in the same months of the year before and of the budget's year.
#pragma once

#include <memory>
#include <string>

#include "engine/core/KVBookEvents.h"
#include "engine/planning/KVWijzigBudget.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kv {

class TBronBox;
class TBronTreeDropDown;
class TKVGrid;

inline constexpr int kWijzigBudgetTag = 72;

class TGrafForm;

class TWijzigBudgetForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TWijzigBudgetForm(QWidget* owner, Book& book, Session& session, int bron, int year);
  ~TWijzigBudgetForm() override;

  TWijzigBudget& Budget() { return *budget_; }
  // Shows the working copy: the kind buttons, the amounts, the grid and the buttons' state.
  void FillBudgetGrid();
  // A source chosen in the box or picked in the tree: the shown budget is stored first.
  void ChooseBron(int bron);
  // The chart of the grid over the dialog, per month or cumulative as last chosen; and the chart
  // shown filled anew in a mode (the chart's "Cumulatief" comes here).
  void ShowChart();
  void FillBudgetGraph(bool cumulative);
  bool ChartCumulative() const { return cumulative_; }
  TGrafForm* Chart() const { return chart_; }

  TBronBox* BronBox1 = nullptr;
  TBronTreeDropDown* BronTreeDropDown1 = nullptr;
  QLabel* Label5 = nullptr;
  QRadioButton* BTRB2 = nullptr;
  QRadioButton* BTRB3 = nullptr;
  QRadioButton* BTRB4 = nullptr;
  QLineEdit* VMEd = nullptr;
  QLineEdit* JBEd = nullptr;
  QLineEdit* OpmEd = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QWidget* VarBronPanel = nullptr;
  TKVGrid* BudgetGrid = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "&Wijzigen"
  QPushButton* Button2 = nullptr;  // "&Annuleren"
  QPushButton* BitBtn4 = nullptr;  // "&Verwijderen"
  QPushButton* BitBtn3 = nullptr;  // "&Grafiek"

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Build();
  void ShowLoaded();
  void KindClicked(uint8_t kind);

  Book& book_;
  Session& session_;
  int year_;
  std::unique_ptr<TWijzigBudget> budget_;
  QButtonGroup* kinds_ = nullptr;
  TGrafForm* chart_ = nullptr;  // while the chart is shown
  bool cumulative_ = false;
  bool filling_ = false;
  // Last, so it stops listening before the rest of the window goes.
  TBookRefill refill_;
};

}  // namespace kv
