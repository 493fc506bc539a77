// The budget planner's group tab: its body, its options, the fill and the remark.
#include "ui/planning/TBudgetGroupTab.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// The selected book year, or the year of today when none is selected.
int BudgetTabsThisYear(const Session& session) {
  return session.SelBoekjaar > 0 ? session.SelBoekjaar : YearOf(session.Today());
}

}  // namespace

// The GB_ actions stay null here. The window must set them before the options are read, the table
// is filled or a kept state is applied.
TBudgetGroupTab::TBudgetGroupTab(Book& book, Session& session, QWidget* area, QWidget* form, TBudgetTabLinks links)
    : TBudgetTab(book, session, form, std::move(links)) {
  GroupBudgetPanel = Named<QWidget>(area, "GroupBudgetPanel");
  auto* body = new QVBoxLayout(GroupBudgetPanel);
  body->setContentsMargins(2, 2, 2, 2);
  GBGrid = detail::BudgetTabsGrid(session_.Regional.UserFormatSettings, GroupBudgetPanel, "GBGrid", false);
  body->addWidget(GBGrid, 1);
  connect(GBGrid, &TKVGrid::CellClicked, this, [this](int, int) { ShowGroupRemark(); });
  GroupRemPanel = detail::BudgetTabsRemarkLine(GroupBudgetPanel, "GroupRemPanel");
  body->addWidget(GroupRemPanel);
  GroupBudgetPanel->hide();
}

TGroupBudgetOptions TBudgetGroupTab::GroupOptions() const {
  TGroupBudgetOptions o;
  o.Year = links_.Year();
  o.GroepBronnen = GB_GroepBronnen->isChecked();
  o.MaandSaldos = GB_MaandSaldos->isChecked();
  // The first checked action in this order decides; with none checked the plain budgets are shown.
  o.View = GB_Percentage->isChecked() ? gbvPercentage
           : GB_Verschil->isChecked() ? gbvVerschil
           : GB_InkUit->isChecked()   ? gbvInkUit
                                      : gbvBudgetten;
  o.Cumulatief = GB_Cumul->isChecked();
  o.TotHMaand = GB_TotHMaand->isChecked();
  return o;
}

void TBudgetGroupTab::RefreshGroupBudgets() {
  GB_Cumul->setEnabled(!GB_Percentage->isChecked());
  // While the window is loading nothing is filled, but the cumulative command already follows the
  // percentage view.
  if (links_.Loading()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  GroupRemPanel->hide();
  try {
    TKVGridModel& m = GBGrid->Model();
    groupMonthCount_ = FillGroupBudgetGrid(book_, session_, GroupOptions(), m).MonthCount;
    m.SetCurFixX(static_cast<uint8_t>(links_.Decimals()));
    // Keeps the selected cell inside the refilled table and off row and column 0: row 30 in a
    // table of 12 rows becomes 11. std::clamp needs at least two rows and two columns for this.
    m.SetCurrentCell(std::clamp(m.Col, 1, m.GetColumns() - 1), std::clamp(m.Row, 1, m.GetRows() - 1));
    GBGrid->AutoSizeGrid(true);
  } catch (const std::exception& e) {
    // The exception stops here so that the commands below are still updated and the wait cursor is
    // taken off again.
    ReportError(ekProcedure, "KV_BudgetPlanner", "RefreshGroupBudgets", e.what());
  }
  links_.Filled();
  const bool month = GB_MaandSaldos->isChecked();
  // The four views can only be chosen with monthly balances on.
  for (QAction* a : {GB_Budgetten, GB_InkUit, GB_Verschil, GB_Percentage}) a->setEnabled(month);
  GB_TotHMaand->setEnabled(links_.Year() == BudgetTabsThisYear(session_));
  QApplication::restoreOverrideCursor();
}

void TBudgetGroupTab::ShowGroupRemark() {
  const TKVGridModel& m = GBGrid->Model();
  // The remark belongs to the current row, and the line is hidden when there is none.
  const std::string remark = GroupBudgetRemarkOfRow(book_, m, m.Row, links_.Year());
  GroupRemPanel->setText(QStr(remark));
  GroupRemPanel->setVisible(!remark.empty());
}

// The numbers 0, 1 and 2 must match the view values that KeepState() writes; anything else selects
// the percentage view.
void TBudgetGroupTab::ApplyState(const TBudgetPlannerState& s) {
  (s.GroupView == 0   ? GB_Budgetten
   : s.GroupView == 1 ? GB_InkUit
   : s.GroupView == 2 ? GB_Verschil
                      : GB_Percentage)
      ->setChecked(true);
  GB_GroepBronnen->setChecked(s.GroepBronnen);
  GB_MaandSaldos->setChecked(s.MaandSaldos);
  GB_TotHMaand->setChecked(s.TotHMaand);
}

// GB_Cumul is not part of the kept state, so its setting is not restored by ApplyState().
void TBudgetGroupTab::KeepState(TBudgetPlannerState& s) const {
  const TGroupBudgetOptions g = GroupOptions();
  s.GroupView = g.View;
  s.GroepBronnen = g.GroepBronnen;
  s.MaandSaldos = g.MaandSaldos;
  s.TotHMaand = g.TotHMaand;
}

}  // namespace kv
