// The budget planner's four commands on whatever tab is open: the budget of the selected line
// in the budget dialog, its transactions in the transaction list, the tab's chart in the chart
// window (which calls back here to redraw a status or group chart), and the tab on paper.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <exception>
#include <memory>

#include "engine/components/chart/KVGrafForm.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/planning/KVBudgetPlannerOutput.h"
#include "engine/platform/KVColors.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/planning/BudgetChartForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/planning/TBudgetPlannerForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr const char* kPlannerCommandsModule = "KV_BudgetPlanner";

// The chart's series, labels, values and titles into the chart control.
void PlannerChartInto(TGrafitBox& box, const TPlannerChart& c) {
  TGrafIt& g = box.GrafIt();
  for (int s = 1; s <= c.Series; ++s) {
    g.Data.SerieNames[static_cast<std::size_t>(s)] = c.Names[static_cast<std::size_t>(s - 1)];
    g.Settings.SerieVisible[static_cast<std::size_t>(s)] = c.SerieOff[static_cast<std::size_t>(s - 1)] ? 0 : 1;
    for (int p = 1; p <= c.Points; ++p)
      box.SetValue(s, p, c.Values[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(p - 1)]);
  }
  for (int p = 1; p <= c.Points; ++p) box.SetXLabel(p, c.Labels[static_cast<std::size_t>(p - 1)]);
  g.Data.DefaultTitles.Header1 = c.Header1;
  g.Data.DefaultTitles.Header2 = c.Header2;
  g.Data.DefaultTitles.YTitle = c.YTitle;
  g.Data.DefaultTitles.Y2Title = c.Y2Title;
  g.Data.DefaultTitles.XTitle = c.XTitle;
}

}  // namespace

// ---- "Wijzigen" -----------------------------------------------------------------------------------

void TBudgetPlannerForm::EditBudgetOfTab() {
  try {
    switch (ActiveTab()) {
      case bptPlanner: EditSelectedBudget(); return;
      case bptStatus: {
        const TKVGridModel& m = StatusTable()->Model();
        EditBudgetOf(StatusItemOfRow(book_, m, m.Row, year_).Bron);
        return;
      }
      case bptGroep: {
        const TKVGridModel& m = GBGrid->Model();
        if (m.Row >= 1 && m.Row < m.GetRows() &&
            VarToStr(m.CellData(1, m.GetDataRow(m.Row)), m.FormatSettings) == kGroepTotaal) {
          ShowWarning("Kasvolo kent geen groepbudgetten! Alleen de budgetten van de bronnen in een groep kunnen "
                      "gewijzigd worden.");
          return;
        }
        EditBudgetOf(GroupBudgetLineOfRow(book_, m, m.Row, year_).Bron);
        return;
      }
      default: return;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kPlannerCommandsModule, "Bdg_wijzigenExecute", e.what(), "",
                "Overzicht Nr: " + std::to_string(ActiveTab()));
  }
}

// ---- "Overschrijvingen" -------------------------------------------------------------------------

void TBudgetPlannerForm::ShowTransactionList() {
  if (!calls_ || !calls_->OffersOverLijst()) return;
  TDateTime from = EncodeDate(year_, 1, 1), to = EncodeDate(year_, 12, 31);
  bool isBron = true;
  int index = 0;
  switch (ActiveTab()) {
    case bptPlanner: {
      index = SelectedPlannerSource();
      if (index < 1) {
        WarnNoSourceSelected();
        return;
      }
      const int col = PanelGrid(chosen_)->Model().Col;
      if (col >= kPlannerFirstMonthColumn && col <= kPlannerFirstMonthColumn + 11) {
        const int m = col - kPlannerFirstMonthColumn + 1;
        from = EncodeDate(year_, m, 1);
        to = EncodeDate(year_, m, DaysInAMonth(year_, m));
      }
      break;
    }
    case bptStatus: {
      const TKVGridModel& m = StatusTable()->Model();
      const TStatusItem item = StatusItemOfRow(book_, m, m.Row, year_);
      if (item.Bron < 1 && item.Groep < 1) {
        WarnNoSourceSelected();
        return;
      }
      isBron = item.Bron > 0;
      index = isBron ? item.Bron : item.Groep;
      StatusListPeriod(StatusOptions(), from, to);
      break;
    }
    case bptGroep: {
      const TKVGridModel& m = GBGrid->Model();
      const TGroupBudgetLine line = GroupBudgetLineOfRow(book_, m, m.Row, year_);
      if (line.Bron < 1 && line.Groep < 1) return;
      isBron = line.Bron > 0;
      index = isBron ? line.Bron : line.Groep;
      GroupBudgetListPeriod(year_, GB_MaandSaldos->isChecked(), m.Col, from, to);
      break;
    }
    default: return;
  }
  calls_->ShowOverLijstPeriod(isBron, index, from, to);
}

// ---- "Grafiek" ------------------------------------------------------------------------------------

void TBudgetPlannerForm::ShowChart() {
  if (!calls_ || FormHost().ChartLayoutFolder().empty()) return;
  try {
    switch (ActiveTab()) {
      case bptPlanner: ShowPlannerChart(); break;
      case bptStatus: ShowStatusChart(); break;
      case bptGroep: ShowGroupChart(); break;
      default: break;
    }
  } catch (const std::exception& e) {
    chart_ = nullptr;
    ReportError(ekProcedure, kPlannerCommandsModule, "Pln_GrafiekExecute", e.what(), "",
                "Overzicht Nr: " + std::to_string(ActiveTab()));
  }
}

void TBudgetPlannerForm::ShowPlannerChart() {
  const int bron = SelectedPlannerSource();
  if (bron < 1) {
    WarnNoSourceSelected();
    return;
  }
  // The details of the line, also when they are not shown.
  std::string remark;
  FillPlannerDetails(book_, session_, options_, chosen_, bron, DetGrid->Model(), remark);
  const TPlannerChart c = PlannerLineChart(session_, options_, DetGrid->Model());
  TGrafFormSetup setup;
  setup.Title = "Saldo versus Budget";
  setup.Captions.Boekjaar = year_;
  setup.SettingsFile = FormHost().ChartLayoutFolder() + "Budgetplanner.gof";
  TGrafForm form(this, {book_, session_}, setup);
  TGrafitBox& box = *form.GrafitBox1;
  box.InitData(c.Series, std::max(c.Points, 1), false);
  PlannerChartInto(box, c);
  box.UpdateTitles();
  box.PrepareGraph(false);
  HideFloatingWindows();
  form.exec();
}

void TBudgetPlannerForm::ShowStatusChart() {
  TGrafFormSetup setup;
  setup.Title = "Budget Status";
  setup.Captions.Maand = StatusOptions().Month;
  setup.Captions.Boekjaar = year_;
  setup.PercentageEnabled = false;
  setup.CumulativeEnabled = false;
  setup.SeriesPanel = true;
  static constexpr const char* kSeries[] = {"Budget", "Inkomsten/uitgaven", "Verschil", "Percentage"};
  for (std::size_t k = 0; k < 4; ++k) setup.Series[k].Caption = kSeries[k];
  setup.DistributionPanel = true;
  // The distribution the window offers is the table it shows.
  setup.IncomeDistribution = statusIncomeChart_;
  setup.BudgetMode = true;
  setup.CallBacks.StatusGraph = [this](bool income, bool) {
    statusIncomeChart_ = income;
    if (chart_) MakeStatusGraph(*chart_);
  };
  TGrafForm form(this, {book_, session_}, std::move(setup));
  chart_ = &form;
  MakeStatusGraph(form);
  HideFloatingWindows();
  form.exec();
  form.GrafitBox1->GrafIt().OnPointStyle = nullptr;
  form.GrafitBox1->GrafIt().OnSerieFilter = nullptr;
  chart_ = nullptr;
}

void TBudgetPlannerForm::MakeStatusGraph(TGrafForm& form) {
  try {
    const TStatusOptions o = StatusOptions();
    form.LoadGraphSettings(FormHost().ChartLayoutFolder() +
                           (statusIncomeChart_ ? "Budgetstatus.gof" : "Budgetstatus2.gof"));
    const TPlannerChart c = StatusChart((statusIncomeChart_ ? IBGrid : UBGrid)->Model(), statusIncomeChart_, o);
    TGrafIt& g = form.GrafitBox1->GrafIt();
    if (c.AnyHidden()) {
      // The points of rows a filter hides: silver, and left out where the chart asks.
      const std::vector<bool> hidden = c.Hidden;
      const auto isHidden = [hidden](int point) {
        return point >= 1 && static_cast<std::size_t>(point) <= hidden.size() && hidden[static_cast<std::size_t>(point - 1)];
      };
      g.OnPointStyle = [isHidden](int, int point, double, int&, TColor& edge, TColor& color) {
        if (isHidden(point)) edge = color = clSilver;
      };
      g.OnSerieFilter = [isHidden](int, int point) { return isHidden(point); };
    } else {
      g.OnPointStyle = nullptr;
      g.OnSerieFilter = nullptr;
    }
    form.GrafitBox1->InitData(c.Series, std::max(c.Points, 1), false);
    PlannerChartInto(*form.GrafitBox1, c);
    form.GrafitBox1->UpdateTitles();
    form.GrafitBox1->PrepareGraph(true);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kPlannerCommandsModule, "MakeStatusGraph", e.what());
  }
}

void TBudgetPlannerForm::ShowGroupChart() {
  try {
    const TKVGridModel& m = GBGrid->Model();
    const TGroupBudgetLine line = GroupBudgetLineOfRow(book_, m, m.Row, year_);
    chartLine_ = GroupBudgetChartLine(book_, session_, line, year_, groupMonthCount_);
    TGrafFormSetup setup = BudgetChartSetup(year_, chartCumulative_, "Budgetplanner.gof");
    setup.CallBacks.BudgetPlannerGraph = [this](bool cumulative) { FillBudgetGraph(cumulative); };
    ShowBudgetChart(this, {book_, session_}, std::move(setup), chart_,
                    [this]() { FillBudgetGraph(chartCumulative_); });
  } catch (const std::exception& e) {
    chart_ = nullptr;
    ReportError(ekProcedure, kPlannerCommandsModule, "MakeGroupBudgetGraph", e.what());
  }
}

void TBudgetPlannerForm::FillBudgetGraph(bool cumulative) {
  chartCumulative_ = cumulative;
  if (!chart_) return;
  const TBudgetChart c = GroupBudgetChart(chartLine_, year_, cumulative);
  TGrafitBox& box = *chart_->GrafitBox1;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  for (int m = 1; m <= 12; ++m) {
    const std::string& name = fs.ShortMonthNames[static_cast<std::size_t>(m - 1)];
    box.SetXLabel(m, name.empty() ? std::string(KorteMaandNamen[static_cast<std::size_t>(m - 1)]) : name);
  }
  BudgetChartInto(box, c);
  box.UpdateTitles();
  box.PrepareGraph(true);
  box.update();
}

// ---- "Tabel" --------------------------------------------------------------------------------------

bool TBudgetPlannerForm::PrintTab() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  const std::string symbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  std::vector<std::unique_ptr<TKVGridPrinter>> printers;
  const auto printerOf = [&](TKVGrid* g) {
    printers.push_back(std::make_unique<TKVGridPrinter>(g->Model(), printing.Engine));
    TKVGridPrinter* p = printers.back().get();
    p->ScreenPixelsPerInch = logicalDpiX();
    p->CurrencySymbol = symbol;
    g->Model().PrintBGColor = book_.Opties.PrintTabelBGColor;
    return p;
  };
  switch (ActiveTab()) {
    case bptPlanner: {
      std::vector<std::string> lines;
      const char* view = Pln_Budgetten->isChecked()  ? "Budgetten"
                         : Pln_InkUit->isChecked()   ? "Inkomsten/Uitgaven"
                         : Pln_verschil->isChecked() ? "Verschil Budget-Saldo"
                                                     : "";
      lines.push_back(std::string("Weergegeven per maand: ") + view);
      if (Pln_Cumulatief->isChecked()) lines.emplace_back("Cumulatieve saldo's");
      if (Pln_InclHM->isChecked()) lines.emplace_back("Gemiddelden/budgetten inclusief huidige maand");
      if (Pln_JBudget->isChecked()) {
        std::string caption = StdStr(Pln_JBudget->text());
        if (!caption.empty() && caption.front() == '*') caption.erase(0, 1);
        lines.push_back(caption);
      }
      std::vector<TPlannerPrintPanel> panels;
      for (int n : {1, 3, 2, 4, 5}) panels.push_back({PlannerPanelName(n), printerOf(PanelGrid(n))});
      return PrintBudgetPlannerTab(book_, printing.Engine, year_, lines, panels,
                                   {"Totaal inkomsten-uitgaven", printerOf(SInUitGrid)},
                                   {"Totaal budgetten", printerOf(SBudgGrid)});
    }
    case bptStatus: {
      TStatusPrint p;
      p.SubTitle = StdStr(St_MaandCB->currentText()) + " " + std::to_string(year_);
      p.ViewLine = St_JaarBudgetten->isChecked() ? "Jaarbudgetten" : "Maandbudgetten";
      p.Texts = statusTexts_;
      p.IncomeRows = IBGrid->Model().GetRows();
      p.ExpenseRows = UBGrid->Model().GetRows();
      TKVGridPrinter* income = printerOf(IBGrid);
      TKVGridPrinter* expense = printerOf(UBGrid);
      return PrintBudgetStatusTab(book_, printing.Engine, p, *income, *expense);
    }
    case bptGroep: return PrintGroupBudgetTab(book_, printing.Engine, year_, *printerOf(GBGrid));
    default: return false;
  }
}

}  // namespace kv
