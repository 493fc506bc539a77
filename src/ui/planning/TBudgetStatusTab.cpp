// The budget planner's status tab: its body, its options, the fill and the remark.
#include "ui/planning/TBudgetStatusTab.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// Builds the tab's body and its month box. The actions, the year box and the two ribbon panels are
// still null afterwards: the window supplies them, and until then StatusOptions() and
// FillStatusGrid() may not be called. The links have been moved to the base, so the body uses
// links_ and not the parameter.
TBudgetStatusTab::TBudgetStatusTab(Book& book, Session& session, QWidget* area, QWidget* form, TBudgetTabLinks links)
    : TBudgetTab(book, session, form, std::move(links)) {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  StatusPanel = Named<QWidget>(area, "StatusPanel");
  auto* body = new QVBoxLayout(StatusPanel);
  body->setContentsMargins(2, 2, 2, 2);
  StatusSplitter = WithName(new QSplitter(Qt::Horizontal, StatusPanel), "StatusSplitter");
  StatusSplitter->setChildrenCollapsible(false);
  // Makes one half of the splitter, a bold title above a table that takes the remaining height.
  // The title and the table are returned through the reference parameters, so the caller's fields
  // are set by the call.
  const auto side = [&](const char* panel, const char* label, const char* grid, const char* title, QLabel*& caption,
                        TKVGrid*& table) {
    auto* w = new QWidget(StatusSplitter);
    w->setObjectName(panel);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    caption = BoldLabel(w, label, title);
    l->addWidget(caption);
    table = detail::BudgetTabsGrid(fs, w, grid, true);
    l->addWidget(table, 1);
    StatusSplitter->addWidget(w);
    return w;
  };
  StatusInkPanel = side("StatusInkPanel", "Label2", "IBGrid", "Inkomsten maandbudget", Label2, IBGrid);
  StatusUitPanel = side("StatusUitPanel", "Label3", "UBGrid", "Uitgaven maandbudget", Label3, UBGrid);
  body->addWidget(StatusSplitter, 1);
  for (TKVGrid* g : {IBGrid, UBGrid}) {
    // A filter changes which rows are shown, so the totals are worked out again after it.
    g->Model().OnAfterFilter = [g]() { UpdateStatusTotals(g->Model()); };
    connect(g, &TKVGrid::CellClicked, this, [this, g](int, int) {
      // The table is chosen first, because ShowStatusRemark() takes its row from the table in use.
      ChooseStatusGrid(g == IBGrid ? 1 : 2);
      ShowStatusRemark();
    });
    connect(g, &TKVGrid::DoubleClicked, this, [this, g]() {
      // Here too the choice comes first, so that StatusTable() is the clicked table when the
      // window edits the budget.
      ChooseStatusGrid(g == IBGrid ? 1 : 2);
      links_.EditBudget();
    });
  }
  StatusRemPanel = detail::BudgetTabsRemarkLine(StatusPanel, "StatusRemPanel");
  body->addWidget(StatusRemPanel);
  StatusDataPanel = Named<QWidget>(StatusPanel, "StatusDataPanel");
  auto* data = new QGridLayout(StatusDataPanel);
  data->setContentsMargins(4, 2, 4, 2);
  data->setHorizontalSpacing(12);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      auto* l = new QLabel(StatusDataPanel);
      l->setObjectName(QString("StatusData%1%2").arg(r).arg(c));
      // Columns 1, 3 and 5 are aligned to the right. The object names hold row and column, so row
      // 2, column 1 is StatusData21.
      if (c % 2 == 1) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      data->addWidget(l, r, c);
      StatusDataLabels[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = l;
    }
  // Column 6 stays empty and takes all spare width, which pushes this legend in column 7 to the
  // right edge.
  data->addWidget(new QLabel("* = gemengde groep", StatusDataPanel), 0, 7);
  data->setColumnStretch(6, 1);
  body->addWidget(StatusDataPanel);
  Label4 = Named<QLabel>(StatusPanel, "Label4");
  Label22 = Named<QLabel>(StatusPanel, "Label22");
  body->addWidget(Label4);
  body->addWidget(Label22);
  StatusPanel->hide();

  // The month box of the tab's ribbon page.
  St_MaandCB = new QComboBox(form);
  St_MaandCB->setObjectName("St_MaandCB");
  for (int m = 1; m <= 12; ++m) St_MaandCB->addItem(QStr(StatusMonthName(m)));
  St_MaandCB->setMaxVisibleItems(12);
  // The box counts from 0 and the months from 1: item 2 is month 3.
  connect(St_MaandCB, qOverload<int>(&QComboBox::activated), this, [this](int item) { SetStatusMonth(item + 1); });
}

TStatusOptions TBudgetStatusTab::StatusOptions() const {
  TStatusOptions o;
  o.Year = links_.Year();
  o.Month = statusMonth_;
  o.MonthView = St_MaandBudget->isChecked() ? 1 : 0;
  o.MonthAverage = St_Gemiddelde->isChecked() ? 1 : 0;
  // Budget/12 is tested first, then the average; the selected month is what remains when neither
  // is checked.
  o.YearToMonth = St_JtoM_Budget_12->isChecked() ? 2 : St_JtoM_Gemiddelde->isChecked() ? 1 : 0;
  o.Hoofdgroepen = St_Hoofdgroepen->isChecked();
  return o;
}

// Every change of month by the user ends here. Setting the box's index does not raise activated,
// so the call does not repeat itself.
void TBudgetStatusTab::SetStatusMonth(int month) {
  // A month outside the year is drawn to the nearest end: 13 becomes 12 and 0 becomes 1.
  statusMonth_ = std::clamp(month, 1, 12);
  St_MaandCB->setCurrentIndex(statusMonth_ - 1);
  // Painted at once, so that the box shows the new month before the fill keeps the window busy.
  St_MaandCB->repaint();
  FillStatusGrid();
}

// The order matters: the engine fills both models first, and the summary is then worked out from
// those models.
void TBudgetStatusTab::FillStatusGrid() {
  if (links_.Loading()) return;
  // Override cursors are stacked, so each one set needs its restore. A return added further down
  // must restore it as well.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StatusRemPanel->hide();
  const TStatusFill fill = FillBudgetStatus(book_, session_, StatusOptions(), IBGrid->Model(), UBGrid->Model());
  statusTexts_ = fill.Texts;
  Label2->setText(QStr(fill.Texts.IncomeTitle));
  Label3->setText(QStr(fill.Texts.ExpenseTitle));
  Label4->setText(QStr(fill.Texts.MonthLine));
  Label22->setText(QStr(fill.Texts.YearLine));
  for (TKVGrid* g : {IBGrid, UBGrid}) {
    TKVGridModel& m = g->Model();
    // The fill may leave fewer rows than before: with row 9 selected and 6 rows left, the
    // selection moves to row 5. The lower bound 1 keeps it off the header. The clamp needs at
    // least one column and two rows.
    m.SetCurrentCell(std::clamp(m.Col, 0, m.GetColumns() - 1), std::clamp(m.Row, 1, m.GetRows() - 1));
    g->AutoSizeGrid(true);
  }
  const TStatusSummary summary = StatusSummary(session_, IBGrid->Model(), UBGrid->Model());
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c)
      StatusDataLabels[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]->setText(
          QStr(summary[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  // Called when the tables, texts and summary are all new, because the window may update its
  // caption from here.
  links_.Filled();
  QApplication::restoreOverrideCursor();
}

TKVGrid* TBudgetStatusTab::StatusTable() const { return statusGrid_ == 1 ? IBGrid : UBGrid; }

void TBudgetStatusTab::ChooseStatusGrid(int n) {
  // Any number other than 1 counts as the expense table.
  statusGrid_ = n == 1 ? 1 : 2;
  // Both tables keep a selected cell, but only the one in use has the book's selection colour; the
  // other turns silver. Both are redrawn because both colours can change.
  IBGrid->Model().SelectedCellColor = statusGrid_ == 1 ? book_.Opties.ColorGridSelCell : gclSilver;
  UBGrid->Model().SelectedCellColor = statusGrid_ == 2 ? book_.Opties.ColorGridSelCell : gclSilver;
  IBGrid->Invalidate();
  UBGrid->Invalidate();
}


// An empty remark hides the line, so it takes no room below the tables.
void TBudgetStatusTab::ShowStatusRemark() {
  const TKVGridModel& m = StatusTable()->Model();
  const std::string remark = StatusRemarkOfRow(book_, m, m.Row, links_.Year());
  StatusRemPanel->setText(QStr(remark));
  StatusRemPanel->setVisible(!remark.empty());
}

void TBudgetStatusTab::ApplyState(const TBudgetPlannerState& s, int width) {
  (s.StatusMonthAverage == 1 ? St_Gemiddelde : St_GeselecteerdeMaand)->setChecked(true);
  (s.StatusMonthView == 1 ? St_MaandBudget : St_JaarBudgetten)->setChecked(true);
  (s.StatusYearToMonth == 1   ? St_JtoM_Gemiddelde
   : s.StatusYearToMonth == 2 ? St_JtoM_Budget_12
                              : St_JtoM_GeselecteerdeMaand)
      ->setChecked(true);
  // The same rule as when the user switches the view: both panels belong to the month view.
  MaandBudgettenPanel->setVisible(s.StatusMonthView == 1);
  JaarBudgettenPanel->setVisible(s.StatusMonthView == 1);
  // A kept width that does not fit the window is ignored. With a window of 1000, a kept 300 gives
  // 300 and 700, 990 is refused, and 950 is accepted with 100 asked for the right side instead of
  // 50.
  if (s.StatusInkPanelWidth > 100 && s.StatusInkPanelWidth < width - 20)
    StatusSplitter->setSizes({s.StatusInkPanelWidth, std::max(100, width - s.StatusInkPanelWidth)});
  // Set directly and not through SetStatusMonth(), which would also start a fill.
  statusMonth_ = std::clamp(s.StatusMonth, 1, 12);
  IBGrid->Model().SetSortColumn(s.IBSortColumn);
  IBGrid->Model().SetSortMode(s.IBSortMode);
  UBGrid->Model().SetSortColumn(s.UBSortColumn);
  UBGrid->Model().SetSortMode(s.UBSortMode);
}

void TBudgetStatusTab::KeepState(TBudgetPlannerState& s) const {
  // The width is taken only while the tab is on screen; otherwise the width already in the state
  // stays as it was.
  if (StatusInkPanel->width() > 100 && StatusPanel->isVisible()) s.StatusInkPanelWidth = StatusInkPanel->width();
  const TStatusOptions st = StatusOptions();
  s.StatusMonth = st.Month;
  s.StatusMonthAverage = st.MonthAverage;
  s.StatusMonthView = st.MonthView;
  s.StatusYearToMonth = st.YearToMonth;
  s.IBSortColumn = IBGrid->Model().SortColumn();
  s.IBSortMode = IBGrid->Model().SortMode();
  s.UBSortColumn = UBGrid->Model().SortColumn();
  s.UBSortMode = UBGrid->Model().SortMode();
}

}  // namespace kv
