// The budget planner's four commands on whatever tab is open: the budget of the selected line
// in the budget dialog, its transactions in the transaction list, the tab's chart in the chart
// window (TBudgetPlannerCharts), and the tab on paper.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <exception>
#include <memory>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/planning/KVBudgetPlannerOutput.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/planning/TBudgetGroupTab.h"
#include "ui/planning/TBudgetPlannerCharts.h"
#include "ui/planning/TBudgetPlannerForm.h"
#include "ui/planning/TBudgetStatusTab.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr const char* kPlannerCommandsModule = "KV_BudgetPlanner";

}  // namespace

// ---- "Wijzigen" -----------------------------------------------------------------------------------

void TBudgetPlannerForm::EditBudgetOfTab() {
  // Whatever goes wrong in finding the row or in the dialog ends here in an error report that
  // carries the tab's number, because Qt does not support exceptions leaving its event handlers.
  try {
    switch (ActiveTab()) {
      case bptPlanner: EditSelectedBudget(); return;
      case bptStatus: {
        // The row handed over is the one shown, together with its model. A row without a source
        // ends in the warning of EditBudgetOf, which takes each number below 1 as no source.
        const TKVGridModel& m = Status->StatusTable()->Model();
        EditBudgetOf(StatusItemOfRow(book_, m, m.Row, year_).Bron);
        return;
      }
      case bptGroep: {
        const TKVGridModel& m = Groups->GBGrid->Model();
        // Row 0 holds the headings, so only a row from 1 up to the last is read. The shown row
        // goes through GetDataRow first, since CellData counts the data rows, and the two differ
        // once the table is sorted or filtered.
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
  // The period starts as the whole book year. The planner tab narrows it to one month, the other
  // two pass both dates on by reference to have them set for their own view.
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
      // A source above 0 proves that chosen_ is a panel from 1 to 5, so PanelGrid can be asked
      // here without a further test.
      const int col = PanelGrid(chosen_)->Model().Col;
      // The month follows from the column: one past the first month column gives m = 2, so in 2024
      // the list runs from 1 to 29 February. Outside the twelve month columns the whole year
      // stays.
      if (col >= kPlannerFirstMonthColumn && col <= kPlannerFirstMonthColumn + 11) {
        const int m = col - kPlannerFirstMonthColumn + 1;
        from = EncodeDate(year_, m, 1);
        to = EncodeDate(year_, m, DaysInAMonth(year_, m));
      }
      break;
    }
    case bptStatus: {
      const TKVGridModel& m = Status->StatusTable()->Model();
      const TStatusItem item = StatusItemOfRow(book_, m, m.Row, year_);
      if (item.Bron < 1 && item.Groep < 1) {
        WarnNoSourceSelected();
        return;
      }
      // A source goes before a group: the group's number counts only when the row has no source.
      // isBron tells the list which of the two kinds index is.
      isBron = item.Bron > 0;
      index = isBron ? item.Bron : item.Groep;
      StatusListPeriod(Status->StatusOptions(), from, to);
      break;
    }
    case bptGroep: {
      const TKVGridModel& m = Groups->GBGrid->Model();
      const TGroupBudgetLine line = GroupBudgetLineOfRow(book_, m, m.Row, year_);
      // Unlike the other two tabs, a row with neither a source nor a group is passed over here
      // without a warning.
      if (line.Bron < 1 && line.Groep < 1) return;
      isBron = line.Bron > 0;
      index = isBron ? line.Bron : line.Groep;
      GroupBudgetListPeriod(year_, Groups->GB_MaandSaldos->isChecked(), m.Col, from, to);
      break;
    }
    default: return;
  }
  calls_->ShowOverLijstPeriod(isBron, index, from, to);
}

// ---- "Grafiek" ------------------------------------------------------------------------------------

void TBudgetPlannerForm::ShowChart() {
  if (!calls_ || FormHost().ChartLayoutFolder().empty()) return;
  Charts->ShowChart(ActiveTab());
}

// ---- "Tabel" --------------------------------------------------------------------------------------

bool TBudgetPlannerForm::PrintTab() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  const std::string symbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  // The printers live in this vector until the method returns. Its growth moves the unique_ptrs
  // but not the printers, so the plain pointers that printerOf gave out earlier stay valid.
  std::vector<std::unique_ptr<TKVGridPrinter>> printers;
  const auto printerOf = [&](TKVGrid* g) {
    printers.push_back(std::make_unique<TKVGridPrinter>(g->Model(), printing.Engine));
    TKVGridPrinter* p = printers.back().get();
    p->ScreenPixelsPerInch = logicalDpiX();
    p->CurrencySymbol = symbol;
    // This colour is set on the model the screen grid uses too, not on a copy, so it stays there
    // after printing.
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
        // FillPlanner sets this caption anew for the year and the options, so it is read from the
        // action. A leading '*' is not printed.
        std::string caption = StdStr(Pln_JBudget->text());
        if (!caption.empty() && caption.front() == '*') caption.erase(0, 1);
        lines.push_back(caption);
      }
      std::vector<TPlannerPrintPanel> panels;
      // On paper both income panels come first, then both expense panels, then the variable
      // sources; on the screen panel 5 stands under the income.
      for (int n : {1, 3, 2, 4, 5}) panels.push_back({PlannerPanelName(n), printerOf(PanelGrid(n))});
      return PrintBudgetPlannerTab(book_, printing.Engine, year_, lines, panels,
                                   {"Totaal inkomsten-uitgaven", printerOf(SInUitGrid)},
                                   {"Totaal budgetten", printerOf(SBudgGrid)});
    }
    case bptStatus: {
      TStatusPrint p;
      p.SubTitle = StdStr(Status->St_MaandCB->currentText()) + " " + std::to_string(year_);
      p.ViewLine = Status->St_JaarBudgetten->isChecked() ? "Jaarbudgetten" : "Maandbudgetten";
      p.Texts = Status->StatusTexts();
      p.IncomeRows = Status->IBGrid->Model().GetRows();
      p.ExpenseRows = Status->UBGrid->Model().GetRows();
      TKVGridPrinter* income = printerOf(Status->IBGrid);
      TKVGridPrinter* expense = printerOf(Status->UBGrid);
      return PrintBudgetStatusTab(book_, printing.Engine, p, *income, *expense);
    }
    case bptGroep: return PrintGroupBudgetTab(book_, printing.Engine, year_, *printerOf(Groups->GBGrid));
    default: return false;
  }
}

}  // namespace kv
