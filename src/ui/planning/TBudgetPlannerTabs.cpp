// The budget planner's status and group tabs: their bodies, their ribbon pages and options,
// the switch between the three tabs, and the fills.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/core/KVRegional.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/planning/TBudgetPlannerForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/KZLaunchersQt.h"

namespace kv {

namespace {

// The pictures of the actions (indexes into the window's picture list, see the planner tab).
constexpr int kBudgetTabsViewImage = 0, kBudgetTabsPrevImage = 5, kBudgetTabsNextImage = 6;

TKVGrid* BudgetTabsGrid(const TFormatSettings& fs, QWidget* parent, const char* name, bool sortable) {
  auto* g = new TKVGrid(fs, {}, parent);
  g->setObjectName(name);
  g->Model().SortingAllowed = sortable;
  g->Model().FiltersAllowed = sortable;
  g->OnExportNumber = [](double value) { SendToCalculator(value); };
  return g;
}

QLabel* BudgetTabsRemarkLine(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setAutoFillBackground(true);
  l->hide();
  return l;
}

int BudgetTabsThisYear(const Session& session) {
  return session.SelBoekjaar > 0 ? session.SelBoekjaar : YearOf(session.Today());
}

}  // namespace

// ---- The bodies -----------------------------------------------------------------------------------

void TBudgetPlannerForm::BuildStatusBody() {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  StatusPanel = Named<QWidget>(ClientArea(), "StatusPanel");
  auto* body = new QVBoxLayout(StatusPanel);
  body->setContentsMargins(2, 2, 2, 2);
  StatusSplitter = WithName(new QSplitter(Qt::Horizontal, StatusPanel), "StatusSplitter");
  StatusSplitter->setChildrenCollapsible(false);
  const auto side = [&](const char* panel, const char* label, const char* grid, const char* title, QLabel*& caption,
                        TKVGrid*& table) {
    auto* w = new QWidget(StatusSplitter);
    w->setObjectName(panel);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    caption = BoldLabel(w, label, title);
    l->addWidget(caption);
    table = BudgetTabsGrid(fs, w, grid, true);
    l->addWidget(table, 1);
    StatusSplitter->addWidget(w);
    return w;
  };
  StatusInkPanel = side("StatusInkPanel", "Label2", "IBGrid", "Inkomsten maandbudget", Label2, IBGrid);
  StatusUitPanel = side("StatusUitPanel", "Label3", "UBGrid", "Uitgaven maandbudget", Label3, UBGrid);
  body->addWidget(StatusSplitter, 1);
  for (TKVGrid* g : {IBGrid, UBGrid}) {
    g->Model().OnAfterFilter = [g]() { UpdateStatusTotals(g->Model()); };
    connect(g, &TKVGrid::CellClicked, this, [this, g](int, int) {
      ChooseStatusGrid(g == IBGrid ? 1 : 2);
      ShowStatusRemark();
    });
    connect(g, &TKVGrid::DoubleClicked, this, [this, g]() {
      ChooseStatusGrid(g == IBGrid ? 1 : 2);
      EditBudgetOfTab();
    });
  }
  StatusRemPanel = BudgetTabsRemarkLine(StatusPanel, "StatusRemPanel");
  body->addWidget(StatusRemPanel);
  StatusDataPanel = Named<QWidget>(StatusPanel, "StatusDataPanel");
  auto* data = new QGridLayout(StatusDataPanel);
  data->setContentsMargins(4, 2, 4, 2);
  data->setHorizontalSpacing(12);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      auto* l = new QLabel(StatusDataPanel);
      l->setObjectName(QString("StatusData%1%2").arg(r).arg(c));
      if (c % 2 == 1) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      data->addWidget(l, r, c);
      StatusDataLabels[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = l;
    }
  data->addWidget(new QLabel("* = gemengde groep", StatusDataPanel), 0, 7);
  data->setColumnStretch(6, 1);
  body->addWidget(StatusDataPanel);
  Label4 = Named<QLabel>(StatusPanel, "Label4");
  Label22 = Named<QLabel>(StatusPanel, "Label22");
  body->addWidget(Label4);
  body->addWidget(Label22);
  ClientLayout()->addWidget(StatusPanel, 1);
  StatusPanel->hide();
}

void TBudgetPlannerForm::BuildGroupBody() {
  GroupBudgetPanel = Named<QWidget>(ClientArea(), "GroupBudgetPanel");
  auto* body = new QVBoxLayout(GroupBudgetPanel);
  body->setContentsMargins(2, 2, 2, 2);
  GBGrid = BudgetTabsGrid(session_.Regional.UserFormatSettings, GroupBudgetPanel, "GBGrid", false);
  body->addWidget(GBGrid, 1);
  connect(GBGrid, &TKVGrid::CellClicked, this, [this](int, int) { ShowGroupRemark(); });
  GroupRemPanel = BudgetTabsRemarkLine(GroupBudgetPanel, "GroupRemPanel");
  body->addWidget(GroupRemPanel);
  ClientLayout()->addWidget(GroupBudgetPanel, 1);
  GroupBudgetPanel->hide();
}

// ---- The ribbon pages -----------------------------------------------------------------------------

void TBudgetPlannerForm::BuildTabActions() {
  const int view = kBudgetTabsViewImage;
  const auto status = [this]() { FillStatusGrid(); };
  const auto budgetKind = [this]() {
    const bool month = St_MaandBudget->isChecked();
    MaandBudgettenPanel->setVisible(month);
    JaarBudgettenPanel->setVisible(month);
    RibPageControl1->ScalePanels(bptStatus);
    FillStatusGrid();
  };
  const auto groups = [this]() { RefreshGroupBudgets(); };
  MakeActions({
      {.action = &bdg_prevMonth, .name = "bdg_prevMonth", .caption = "Vorige maand", .tip = "De vorige maand",
       .image = kBudgetTabsPrevImage,
       .run =
           [this]() {
             if (statusMonth_ > 1) SetStatusMonth(statusMonth_ - 1);
           },
       .key = "Ctrl+N"},
      {.action = &bdg_nextMonth, .name = "bdg_nextMonth", .caption = "Volgende maand", .tip = "De volgende maand",
       .image = kBudgetTabsNextImage,
       .run =
           [this]() {
             if (statusMonth_ < 12) SetStatusMonth(statusMonth_ + 1);
           },
       .key = "Ctrl+M"},
      {.action = &St_JaarBudgetten, .name = "St_JaarBudgetten", .caption = "Jaarbudgetten",
       .tip = "De budgetten en saldo's tot en met de maand", .image = view, .run = budgetKind, .group = 1,
       .checked = true, .tag = 0},
      {.action = &St_MaandBudget, .name = "St_MaandBudget", .caption = "Maandbudgetten",
       .tip = "De budgetten en saldo's van een maand", .image = view, .run = budgetKind, .group = 1, .tag = 1},
      {.action = &St_GeselecteerdeMaand, .name = "St_GeselecteerdeMaand", .caption = "Geselecteerde maand",
       .tip = "Maandbudgetten: het saldo van de geselecteerde maand", .image = view, .run = status, .group = 2,
       .checked = true, .tag = 0},
      {.action = &St_Gemiddelde, .name = "St_Gemiddelde", .caption = "Gemiddelde",
       .tip = "Maandbudgetten: het gemiddelde maandsaldo tot en met de maand", .image = view, .run = status,
       .group = 2, .tag = 1},
      {.action = &St_JtoM_GeselecteerdeMaand, .name = "St_JtoM_GeselecteerdeMaand", .caption = "Geselecteerde maand",
       .tip = "Jaarbudgetten: het saldo van de geselecteerde maand", .image = view, .run = status, .group = 3,
       .checked = true, .tag = 0},
      {.action = &St_JtoM_Gemiddelde, .name = "St_JtoM_Gemiddelde", .caption = "Gemiddelde",
       .tip = "Jaarbudgetten: het gemiddelde maandsaldo tot en met de maand", .image = view, .run = status,
       .group = 3, .tag = 1},
      {.action = &St_JtoM_Budget_12, .name = "St_JtoM_Budget_12", .caption = "Budget/12",
       .tip = "Jaarbudgetten: het saldo is het jaarbudget/12", .image = view, .run = status, .group = 3, .tag = 2},
      {&St_Hoofdgroepen, "St_Hoofdgroepen", "Hoofdgroepen gebruiken",
       "De bronnen van een hoofdgroep samen in een regel tonen", view, status, true},
      {.action = &GB_Budgetten, .name = "GB_Budgetten", .caption = "Budgetten", .tip = "De budgetten per maand tonen",
       .image = view, .run = groups, .group = 4, .checked = true, .tag = 0},
      {.action = &GB_InkUit, .name = "GB_InkUit", .caption = "Inkomsten en uitgaven",
       .tip = "De inkomsten en uitgaven per maand tonen", .image = view, .run = groups, .group = 4, .tag = 1},
      {.action = &GB_Verschil, .name = "GB_Verschil", .caption = "Verschil",
       .tip = "Het verschil tussen de saldo's en de budgetten tonen", .image = view, .run = groups, .group = 4,
       .tag = 2},
      {.action = &GB_Percentage, .name = "GB_Percentage", .caption = "Percentage",
       .tip = "De saldo's als percentage van de budgetten tonen", .image = view, .run = groups, .group = 4, .tag = 3},
      {&GB_GroepBronnen, "GB_GroepBronnen", "Groepbronnen", "De bronnen van elke hoofdgroep tonen", -1, groups, true},
      {&GB_MaandSaldos, "GB_MaandSaldos", "Maandsaldo's", "Per maand tonen in plaats van per jaar", -1, groups, true},
      {&GB_Cumul, "GB_Cumul", "Cumulatief", "De maanden cumulatief tonen", -1, groups, true},
      {&GB_TotHMaand, "GB_TotHMaand", "* tot huidige maand",
       "Alleen de maanden voor de huidige maand tellen mee (alleen in het huidige boekjaar)", -1, groups, true},
  });

  St_MaandCB = new QComboBox(this);

  St_MaandCB->setObjectName("St_MaandCB");
  for (int m = 1; m <= 12; ++m) St_MaandCB->addItem(QStr(StatusMonthName(m)));
  St_MaandCB->setMaxVisibleItems(12);
  connect(St_MaandCB, qOverload<int>(&QComboBox::activated), this, [this](int item) { SetStatusMonth(item + 1); });
  for (QComboBox** box : {&St_YearCB, &GB_YearCB}) {
    *box = new QComboBox(this);
    (*box)->setMaxVisibleItems(20);
    (*box)->setToolTip("Selecteer boekjaar\nSelecteer een boekjaar");
    connect(*box, qOverload<int>(&QComboBox::activated), this,
            [this](int item) { SetPlannerYear(book_.FirstBoekjaar + item); });
  }
  St_YearCB->setObjectName("St_YearCB");
  GB_YearCB->setObjectName("GB_YearCB");
}

void TBudgetPlannerForm::BuildStatusPage() {
  TRibPage* page = RibPageControl1->AddPage("StatusTab", "Status");
  TRibPanel* maand = page->AddPanel("St_Maand_Panel", "Maand");
  AddButtons(maand, {{bdg_prevMonth, 'M'}, {bdg_nextMonth, 'M'}});
  filler_.AddControl(maand, St_MaandCB, 110);
  maand->SetCollapsedImageNumber(kBudgetTabsNextImage);
  AddYearPanel(page, "St_Boekjaar_Panel", St_YearCB);
  TRibPanel* weergave = page->AddPanel("St_Weergave_Panel", "Weergave");
  AddButtons(weergave, {{St_JaarBudgetten, 'M'}, {St_MaandBudget, 'M'}});
  filler_.AddControl(weergave, NewActionCheckBox(St_Hoofdgroepen, weergave, "St_HoofdgroepenCB"), 190);
  weergave->SetCollapsedImageNumber(kBudgetTabsViewImage);
  MaandBudgettenPanel = page->AddPanel("MaandBudgettenPanel", "Maandbudgetten");
  AddButtons(MaandBudgettenPanel, {{St_GeselecteerdeMaand, 'M'}, {St_Gemiddelde, 'M'}}, kBudgetTabsViewImage);
  JaarBudgettenPanel = page->AddPanel("JaarBudgettenPanel", "Jaarbudgetten");
  AddButtons(JaarBudgettenPanel, {{St_JtoM_GeselecteerdeMaand, 'M'}, {St_JtoM_Gemiddelde, 'M'}, {St_JtoM_Budget_12, 'M'}},
             kBudgetTabsViewImage);
  AddBudgetPanel(page, "St_Budget_Panel");
  AddButtons(page->AddPanel("St_Opties_Panel", "Opties"), {{pln_decimalen, 'L'}, {PrintTabel, 'L'}}, 11);
  MaandBudgettenPanel->hide();
  JaarBudgettenPanel->hide();
}

void TBudgetPlannerForm::BuildGroupPage() {
  TRibPage* page = RibPageControl1->AddPage("GroepsBudgetTab", "Groepsbudget");
  AddButtons(page->AddPanel("GB_Weergave_Panel", "Weergave"),
             {{GB_Budgetten, 'M'}, {GB_InkUit, 'M'}, {GB_Verschil, 'M'}, {GB_Percentage, 'M'}}, kBudgetTabsViewImage);
  TRibPanel* opties = page->AddPanel("GB_Opties_Panel", "Opties");
  for (QAction* a : {GB_GroepBronnen, GB_MaandSaldos, GB_Cumul, GB_TotHMaand})
    filler_.AddControl(opties, NewActionCheckBox(a, opties, QString(a->objectName()) + "CB"), 160);
  opties->SetCollapsedImageNumber(kBudgetTabsViewImage);
  AddYearPanel(page, "GB_Boekjaar_Panel", GB_YearCB);
  AddBudgetPanel(page, "GB_Budget_Panel");
  AddButtons(page->AddPanel("GB_Overig_Panel", "Overig"), {{PrintTabel, 'L'}, {pln_decimalen, 'L'}}, 11);
}

// The book year's panel of the status and group tabs: the steps to the previous and next year
// and the year box `box`.
void TBudgetPlannerForm::AddYearPanel(TRibPage* page, const char* name, QComboBox* box) {
  TRibPanel* jaar = page->AddPanel(name, "Boekjaar");
  AddButtons(jaar, {{pln_prevYear, 'M'}, {pln_nextyear, 'M'}});
  filler_.AddControl(jaar, box, 90);
  jaar->SetCollapsedImageNumber(kBudgetTabsNextImage);
}

// The budget's commands of the status and group tabs.
void TBudgetPlannerForm::AddBudgetPanel(TRibPage* page, const char* name) {
  AddButtons(page->AddPanel(name, "Budget"), {{Bdg_wijzigen, 'L'}, {Bdg_Overschrijvingen, 'L'}, {Pln_Grafiek, 'L'}}, 7);
}

// ---- The tabs -------------------------------------------------------------------------------------

int TBudgetPlannerForm::ActiveTab() const { return RibPageControl1 ? RibPageControl1->ActivePageIndex() : 0; }

void TBudgetPlannerForm::SetActiveTab(int tab) { RibPageControl1->SetActivePageIndex(tab); }

void TBudgetPlannerForm::TabChanged(int tab) {
  Splitter5->setVisible(tab == bptPlanner);
  StatusPanel->setVisible(tab == bptStatus);
  GroupBudgetPanel->setVisible(tab == bptGroep);
  setProperty("HelpContext", tab == bptPlanner ? 7620 : tab == bptStatus ? 7630 : tab == bptGroep ? 7640 : 7600);
  if (loading_) return;
  if (tab == bptPlanner) {
    Splitter5->setSizes({bronPanelWidth_, std::max(300, width() - bronPanelWidth_)});
    ArrangePanels();
  }
  RefillActiveTab();
}

void TBudgetPlannerForm::RefillActiveTab() {
  switch (ActiveTab()) {
    case bptPlanner: RefreshPlannerYear(); break;
    case bptStatus: FillStatusGrid(); break;
    case bptGroep: RefreshGroupBudgets(); break;
    default: break;
  }
}

// ---- The status tab -------------------------------------------------------------------------------

TStatusOptions TBudgetPlannerForm::StatusOptions() const {
  TStatusOptions o;
  o.Year = year_;
  o.Month = statusMonth_;
  o.MonthView = St_MaandBudget->isChecked() ? 1 : 0;
  o.MonthAverage = St_Gemiddelde->isChecked() ? 1 : 0;
  o.YearToMonth = St_JtoM_Budget_12->isChecked() ? 2 : St_JtoM_Gemiddelde->isChecked() ? 1 : 0;
  o.Hoofdgroepen = St_Hoofdgroepen->isChecked();
  return o;
}

void TBudgetPlannerForm::SetStatusMonth(int month) {
  statusMonth_ = std::clamp(month, 1, 12);
  St_MaandCB->setCurrentIndex(statusMonth_ - 1);
  St_MaandCB->repaint();
  FillStatusGrid();
}

void TBudgetPlannerForm::FillStatusGrid() {
  if (loading_) return;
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
    m.SetCurrentCell(std::clamp(m.Col, 0, m.GetColumns() - 1), std::clamp(m.Row, 1, m.GetRows() - 1));
    g->AutoSizeGrid(true);
  }
  const TStatusSummary summary = StatusSummary(session_, IBGrid->Model(), UBGrid->Model());
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c)
      StatusDataLabels[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]->setText(
          QStr(summary[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  if (ActiveTab() == bptStatus) UpdateCaption();
  QApplication::restoreOverrideCursor();
}

TKVGrid* TBudgetPlannerForm::StatusTable() const { return statusGrid_ == 1 ? IBGrid : UBGrid; }

void TBudgetPlannerForm::ChooseStatusGrid(int n) {
  statusGrid_ = n == 1 ? 1 : 2;
  IBGrid->Model().SelectedCellColor = statusGrid_ == 1 ? book_.Opties.ColorGridSelCell : gclSilver;
  UBGrid->Model().SelectedCellColor = statusGrid_ == 2 ? book_.Opties.ColorGridSelCell : gclSilver;
  IBGrid->Invalidate();
  UBGrid->Invalidate();
}

void TBudgetPlannerForm::ShowStatusRemark() {
  const TKVGridModel& m = StatusTable()->Model();
  const std::string remark = StatusRemarkOfRow(book_, m, m.Row, year_);
  StatusRemPanel->setText(QStr(remark));
  StatusRemPanel->setVisible(!remark.empty());
}

// ---- The group tab --------------------------------------------------------------------------------

TGroupBudgetOptions TBudgetPlannerForm::GroupOptions() const {
  TGroupBudgetOptions o;
  o.Year = year_;
  o.GroepBronnen = GB_GroepBronnen->isChecked();
  o.MaandSaldos = GB_MaandSaldos->isChecked();
  o.View = GB_Percentage->isChecked() ? gbvPercentage
           : GB_Verschil->isChecked() ? gbvVerschil
           : GB_InkUit->isChecked()   ? gbvInkUit
                                      : gbvBudgetten;
  o.Cumulatief = GB_Cumul->isChecked();
  o.TotHMaand = GB_TotHMaand->isChecked();
  return o;
}

void TBudgetPlannerForm::RefreshGroupBudgets() {
  GB_Cumul->setEnabled(!GB_Percentage->isChecked());
  if (loading_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  GroupRemPanel->hide();
  try {
    TKVGridModel& m = GBGrid->Model();
    groupMonthCount_ = FillGroupBudgetGrid(book_, session_, GroupOptions(), m).MonthCount;
    m.SetCurFixX(pln_decimalen->isChecked() ? 2 : 0);
    m.SetCurrentCell(std::clamp(m.Col, 1, m.GetColumns() - 1), std::clamp(m.Row, 1, m.GetRows() - 1));
    GBGrid->AutoSizeGrid(true);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KV_BudgetPlanner", "RefreshGroupBudgets", e.what());
  }
  if (ActiveTab() == bptGroep) UpdateCaption();
  const bool month = GB_MaandSaldos->isChecked();
  for (QAction* a : {GB_Budgetten, GB_InkUit, GB_Verschil, GB_Percentage}) a->setEnabled(month);
  GB_TotHMaand->setEnabled(year_ == BudgetTabsThisYear(session_));
  QApplication::restoreOverrideCursor();
}

void TBudgetPlannerForm::ShowGroupRemark() {
  const TKVGridModel& m = GBGrid->Model();
  const std::string remark = GroupBudgetRemarkOfRow(book_, m, m.Row, year_);
  GroupRemPanel->setText(QStr(remark));
  GroupRemPanel->setVisible(!remark.empty());
}

}  // namespace kv
