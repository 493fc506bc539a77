// The budget planner's status and group tabs and the four commands of every tab in the running
// program, from "Overzichten" in the budgets panel (Ctrl+Alt+U): the figures against the
// budgets, the month stepping, the budget dialog (refused on a group row), the transaction list
// over the period of the line's column or month, the charts and their calls back, the tabs on
// paper, the tab kept for the next opening, and Escape as the setting says.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QtTest/QTest>
#include <functional>

#include "../mainwindow/MainCommandsFixture.h"
#include "PdfTools.h"
#include "PlanningTestUtil.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepLines.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "engine/planning/KVBudgetPlannerOutput.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/planning/TBudgetGroupTab.h"
#include "ui/planning/TBudgetPlannerCharts.h"
#include "ui/planning/TBudgetPlannerDivision.h"
#include "ui/planning/TBudgetPlannerForm.h"
#include "ui/planning/TBudgetStatusTab.h"
#include "ui/planning/TWijzigBudgetForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
using test::MainCommands;

namespace {

std::string TabsCell(const TKVGrid* g, int col, int shownRow) {
  const TKVGridModel& m = g->Model();
  return VarToStr(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings);
}

// The shown row whose column `col` reads `text`; -1 when none.
int TabsShownRow(const TKVGrid* g, const std::string& text, int col = 0) {
  for (int r = 0; r < g->Model().GetRows(); ++r)
    if (TabsCell(g, col, r) == text) return r;
  return -1;
}

// The first source of one of the types that is active in the year and in no main group.
int TabsLooseBron(const Book& b, int year, std::initializer_list<int> types) {
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    const WBronnen& s = b.Bronnen[i];
    if (!s.ActiveIn(year) || FindGroepWithBron(b, i, year) >= 0) continue;
    for (int t : types)
      if (s.Brontype == t) return i;
  }
  return 0;
}

// A budget of `maand` in every month of the year.
void TabsBudget(Book& b, int bron, int year, double maand) {
  Budget budget;
  budget.Bronnummer = static_cast<uint16_t>(bron);
  budget.Jaar = static_cast<uint16_t>(year);
  budget.Budgettype = 1;
  budget.Maandbudget = maand;
  budget.Jaarbudget = 12 * maand;
  budget.Maandbedragen.fill(maand);
  b.Budgetten.Add(budget);
}

// A main group of the year with these members.
int TabsMainGroup(Book& b, const std::string& naam, int year, std::initializer_list<int> leden) {
  WGroepen g;
  g.Naam = naam;
  g.Boekjaar = static_cast<uint16_t>(year);
  g.Hoofdgroep = 1;
  g.ButtonX = -1;
  for (int bron : leden) g.Bronnr[static_cast<std::size_t>(g.AantalLeden++)] = static_cast<uint16_t>(bron);
  const int index = b.Groepen.Add(g);
  BuildGroepArray(b);
  NotifyRecordsChanged(b, TRecordKind::Groups);
  return index;
}

// What the printed file says, printed by `print` through the print dialog; every column header
// of `grids` and every one of `titles` is on paper whole.
std::string TabsPrinted(const char* name, const std::function<bool()>& print,
                        const std::vector<const TKVGrid*>& grids, const QStringList& titles) {
  const fs::path pdf = test::ShotPath(name);
  test::PrinterToPdf toPdf(pdf);
  test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
  EXPECT_TRUE(print());
  std::vector<const TKVGridModel*> models;
  for (const TKVGrid* g : grids) models.push_back(&g->Model());
  const QStringList missing = test::MissingFromPrint(pdf, models, titles);
  EXPECT_TRUE(missing.isEmpty()) << name << ": " << missing.join(" | ").toStdString();
  return test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
}

// The transaction list a command opens: its source or group and its period.
struct TabsList {
  int Bron = 0, Groep = 0;
  TDateTime From = 0, To = 0;
};
TabsList TabsListOf(QAction* command) {
  TabsList seen;
  EXPECT_TRUE(test::DriveWindow<TKZOverlijstForm>([command] { command->trigger(); }, [&seen](TKZOverlijstForm* l) {
    seen = {l->List.BronNr, l->List.GroepNr, l->List.StartDatum, l->List.EindDatum};
    l->reject();
  }));
  return seen;
}

}  // namespace

TEST_F(MainCommands, TheStatusTabWeighsTheSourcesAgainstTheirBudgetsAndListsChartsAndPrintsThem) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  const std::string y = std::to_string(year);
  const int vast = TabsLooseBron(b, year, {4});
  const int inkomen = TabsLooseBron(b, year, {3});
  ASSERT_TRUE(vast && inkomen);
  TabsBudget(b, vast, year, 100);
  TabsBudget(b, inkomen, year, 1000);
  const int groep = TabsMainGroup(b, "Vast en zeker", year, {vast, inkomen});
  const std::string vastNaam = b.Bronnen[vast].Naam, inkomenNaam = b.Bronnen[inkomen].Naam;
  b.Opties.BudgetTabSel = 0;

  ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
    EXPECT_EQ(w->ActiveTab(), bptPlanner);
    w->SetActiveTab(bptStatus);
    EXPECT_TRUE(w->Status->StatusPanel->isVisible());
    EXPECT_FALSE(w->Division->BronPanel->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Budgetstatus Januari-" + y);
    // Two months on with the keys' actions; the year view's texts.
    EXPECT_EQ(w->Status->bdg_nextMonth->shortcut(), QKeySequence("Ctrl+M"));
    w->Status->bdg_nextMonth->trigger();
    w->Status->bdg_nextMonth->trigger();
    EXPECT_EQ(w->Status->StatusMonth(), 3);
    EXPECT_EQ(w->Status->St_MaandCB->currentText().toStdString(), "Maart");
    EXPECT_EQ(w->windowTitle().toStdString(), "Budgetstatus Maart-" + y);
    EXPECT_EQ(w->Status->Label2->text().toStdString(), "Inkomsten Jaarbudget");
    EXPECT_EQ(w->Status->Label4->text().toStdString(), "Maandbudgetten: Saldo=Totaalsaldo t/m Maart; Budget=Maandbudget*3");
    const int vastRow = TabsShownRow(w->Status->UBGrid, vastNaam);
    ASSERT_GT(vastRow, 0);
    EXPECT_DOUBLE_EQ(w->Status->UBGrid->Model().CellData(2, w->Status->UBGrid->Model().GetDataRow(vastRow)).AsFloat(), -300);
    EXPECT_GT(TabsShownRow(w->Status->IBGrid, inkomenNaam), 0);
    EXPECT_EQ(w->Status->StatusDataLabels[0][0]->text().toStdString(), "Budget Inkomsten:");
    w->resize(1500, 760);
    QApplication::processEvents();
    test::SaveShot(w, "budget_planner_status");

    // The month view shows its two option groups.
    w->Status->St_MaandBudget->trigger();
    EXPECT_FALSE(w->Status->MaandBudgettenPanel->isHidden());
    EXPECT_EQ(w->Status->Label2->text().toStdString(), "Inkomsten Maandbudget");

    // The budget dialog: refused on the total row and on a group's row, opened on a source.
    TKVGridModel& ub = w->Status->UBGrid->Model();
    w->Status->ChooseStatusGrid(2);
    ub.SetCurrentRow(ub.GetRows() - 1);
    w->Bdg_wijzigen->trigger();
    const std::string warning = "Geen bron geselecteerd! Selecteer eerst 1 van de bronnen in de tabellen en klik "
                                "vervolgens op de \"Wijzig Budget\" button.";
    EXPECT_EQ(host.LastBox().message, warning);
    w->Status->St_Hoofdgroepen->trigger();
    ASSERT_EQ(TabsCell(w->Status->UBGrid, 0, 1), "Groep: Vast en zeker*");
    EXPECT_EQ(TabsCell(w->Status->IBGrid, 0, 1), "Groep: Vast en zeker*");
    const std::size_t boxes = host.Count();
    ub.SetCurrentRow(1);
    w->Bdg_wijzigen->trigger();
    EXPECT_EQ(host.Count(), boxes + 1);
    EXPECT_EQ(host.LastBox().message, warning);
    // A group's row lists the group's transactions, of the month only.
    const TabsList groupList = TabsListOf(w->Bdg_Overschrijvingen);
    EXPECT_EQ(groupList.Groep, groep);
    EXPECT_EQ(groupList.From, EncodeDate(year, 3, 1));
    EXPECT_EQ(groupList.To, EncodeDate(year, 3, 31));
    w->Status->St_Hoofdgroepen->trigger();
    TKVGridModel& ib = w->Status->IBGrid->Model();
    w->Status->ChooseStatusGrid(1);
    ib.SetCurrentRow(TabsShownRow(w->Status->IBGrid, inkomenNaam));
    ASSERT_TRUE(test::DriveWindow<TWijzigBudgetForm>([&] { w->Bdg_wijzigen->trigger(); }, [&](TWijzigBudgetForm* d) {
      EXPECT_EQ(d->Budget().Bron(), inkomen);
      EXPECT_EQ(d->Budget().Year(), year);
      d->reject();
    }));
    // The average: from 1 January.
    w->Status->St_Gemiddelde->trigger();
    ib.SetCurrentRow(TabsShownRow(w->Status->IBGrid, inkomenNaam));
    const TabsList sourceList = TabsListOf(w->Bdg_Overschrijvingen);
    EXPECT_EQ(sourceList.Bron, inkomen);
    EXPECT_EQ(sourceList.From, EncodeDate(year, 1, 1));
    EXPECT_EQ(sourceList.To, EncodeDate(year, 3, 31));

    // The first chart shows the expenses, negated; "Inkomsten" redraws it from the income table.
    w->Status->ChooseStatusGrid(2);
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Pln_Grafiek->trigger(); }, [&](TGrafForm* c) {
      EXPECT_EQ(c->windowTitle().toStdString(), "Budget Status");
      TGrafIt& g = c->GrafitBox1->GrafIt();
      EXPECT_NE(g.SettingsFileName.find("Budgetstatus2.gof"), std::string::npos) << g.SettingsFileName;
      EXPECT_EQ(g.Data.ShownTitles.Header1, "Uitgaven Budget Status Maart-" + y);
      EXPECT_EQ(g.Data.ShownTitles.Header2, "Jaarbudget: Geselecteerde maand, Maandbudget: Gemiddelde");
      EXPECT_EQ(g.Data.NumberOfSeries, 4);
      const int row = ub.GetDataRow(TabsShownRow(w->Status->UBGrid, vastNaam));
      EXPECT_DOUBLE_EQ(g.Data.Y(1, TabsShownRow(w->Status->UBGrid, vastNaam)), -ub.CellData(2, row).AsFloat());
      EXPECT_FALSE(c->Graf_Percentage->isEnabled());
      EXPECT_TRUE(c->Graf_Uitgaven_verdeling->isChecked());
      test::SaveShot(c, "budget_planner_status_chart");
      c->Graf_Ink_verdeling->trigger();
      EXPECT_TRUE(w->Charts->StatusIncomeChart());
      EXPECT_NE(g.SettingsFileName.find("Budgetstatus.gof"), std::string::npos) << g.SettingsFileName;
      EXPECT_EQ(g.Data.ShownTitles.Header1, "Inkomsten Budget Status Maart-" + y);
      c->reject();
    }));

    // On paper: both tables under their titles.
    const std::string paper =
        TabsPrinted("budget_planner_status.pdf", [&] { return w->PrintTab(); }, {w->Status->IBGrid, w->Status->UBGrid},
                    {"Budget status", "Inkomsten Maandbudget", "Uitgaven Maandbudget"});
    for (const std::string& text : {std::string("Budget status"), "Maart " + y, std::string("Maandbudgetten"),
                                    std::string("Saldo=Gemiddelde maandsaldo t/m Maart"),
                                    std::string("Inkomsten Maandbudget"), std::string("Uitgaven Maandbudget"), vastNaam,
                                    inkomenNaam})
      EXPECT_NE(paper.find(text), std::string::npos) << text << "\n" << paper;
    w->reject();
  }));
  EXPECT_EQ(b.Opties.BudgetTabSel, bptStatus);

  // Opened again: on the status tab, in the month and view it was left in.
  ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
    EXPECT_EQ(w->ActiveTab(), bptStatus);
    EXPECT_EQ(w->Status->StatusMonth(), 3);
    EXPECT_TRUE(w->Status->St_MaandBudget->isChecked());
    EXPECT_TRUE(w->Status->St_Gemiddelde->isChecked());
    EXPECT_EQ(w->windowTitle().toStdString(), "Budgetstatus Maart-" + y);
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheGroupTabTotalsTheMainGroupsAndChartsALineCumulatively) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  const std::string y = std::to_string(year);
  const int vast = TabsLooseBron(b, year, {4});
  const int variabel = TabsLooseBron(b, year, {6});
  ASSERT_TRUE(vast && variabel);
  TabsBudget(b, vast, year, 100);
  const int groep = TabsMainGroup(b, "Aaa uitgaven", year, {vast, variabel});
  b.Opties.BudgetTabSel = 2;

  ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
    EXPECT_EQ(w->ActiveTab(), bptGroep);
    EXPECT_TRUE(w->Groups->GroupBudgetPanel->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Groepbudgetten " + y);
    // The year layout first; the view actions wait for the month layout.
    EXPECT_FALSE(w->Groups->GB_Budgetten->isEnabled());
    EXPECT_EQ(TabsCell(w->Groups->GBGrid, 3, 0), "Jaarbudget");
    w->Groups->GB_MaandSaldos->trigger();
    w->Groups->GB_GroepBronnen->trigger();
    EXPECT_TRUE(w->Groups->GB_Budgetten->isEnabled());
    EXPECT_EQ(w->Groups->GroupMonthCount(), 12);
    TKVGridModel& m = w->Groups->GBGrid->Model();
    // "* tot huidige maand" in June: five months count.
    w->Groups->GB_TotHMaand->trigger();
    EXPECT_EQ(w->Groups->GroupMonthCount(), 5);
    EXPECT_EQ(TabsCell(w->Groups->GBGrid, 16, 0), "Jaartotaal*");
    const int total = TabsShownRow(w->Groups->GBGrid, kGroepTotaal, 1);
    ASSERT_GT(total, 0);
    EXPECT_EQ(TabsCell(w->Groups->GBGrid, 0, total), "Aaa uitgaven");
    EXPECT_DOUBLE_EQ(m.CellData(16, total).AsFloat(), -500);
    w->resize(1500, 700);
    QApplication::processEvents();
    test::SaveShot(w, "budget_planner_groups");

    // A group's total row has no budget to edit; its transactions of the column's month.
    m.SetCurrentCell(6, total);
    w->Bdg_wijzigen->trigger();
    EXPECT_EQ(host.LastBox().message, "Kasvolo kent geen groepbudgetten! Alleen de budgetten van de bronnen in een "
                                      "groep kunnen gewijzigd worden.");
    const TabsList list = TabsListOf(w->Bdg_Overschrijvingen);
    EXPECT_EQ(list.Groep, groep);
    EXPECT_EQ(list.From, EncodeDate(year, 3, 1));
    EXPECT_EQ(list.To, EncodeDate(year, 3, 31));

    // The group's chart over the counted months; "Cumulatief" redraws it and is kept.
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Pln_Grafiek->trigger(); }, [&](TGrafForm* c) {
      EXPECT_EQ(c->windowTitle().toStdString(), "Maandsaldoverloop versus Budget");
      TGrafIt& g = c->GrafitBox1->GrafIt();
      EXPECT_NE(g.SettingsFileName.find("Budgetplanner.gof"), std::string::npos);
      EXPECT_EQ(g.Data.ShownTitles.Header1, "Maandsaldoverloop versus budget");
      EXPECT_EQ(g.Data.ShownTitles.Header2, "Groep \"Aaa uitgaven\" in " + y);
      EXPECT_EQ(g.Data.SerieNames[3], kPlannerFitName);
      EXPECT_DOUBLE_EQ(g.Data.Y(2, 2), -100);
      ASSERT_TRUE(c->Graf_Cumulative->isVisible());
      c->Graf_Cumulative->trigger();
      EXPECT_EQ(g.Data.ShownTitles.Header1, "Cummulatief maandsaldoverloop versus budget");
      EXPECT_DOUBLE_EQ(g.Data.Y(2, 2), -200);
      EXPECT_TRUE(std::isnan(g.Data.Y(2, 6)));
      test::SaveShot(c, "budget_planner_group_chart");
      c->reject();
    }));
    EXPECT_TRUE(w->Charts->ChartCumulative());

    const std::string paper = TabsPrinted("budget_planner_groups.pdf", [&] { return w->PrintTab(); }, {w->Groups->GBGrid},
                                          {"Groepsbudget", QString::fromStdString("Jaar: " + y)});
    for (const std::string& text : {std::string("Groepsbudget"), "Jaar: " + y, std::string(kGroepTotaal),
                                    std::string("Aaa uitgaven")})
      EXPECT_NE(paper.find(text), std::string::npos) << text << "\n" << paper;
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, APlannerLineListsItsMonthChartsAgainstItsBudgetAndThePlannerPrints) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  const int vast = test::PlanningBron(b, year, {4});
  ASSERT_TRUE(vast);
  TabsBudget(b, vast, year, 100);
  b.Opties.BudgetTabSel = 0;

  ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
    ASSERT_EQ(w->ActiveTab(), bptPlanner);
    for (QAction* a : {w->Bdg_Overschrijvingen, w->Pln_Grafiek, w->PrintTabel}) EXPECT_TRUE(a->isEnabled());
    const std::vector<int>& panel = w->Panels().Panel(2);
    const auto at = std::find(panel.begin(), panel.end(), vast);
    ASSERT_NE(at, panel.end());
    const int row = w->PanelGrid(2)->Model().ShownRowOf(static_cast<int>(at - panel.begin()) + 1);
    w->ChoosePanel(2);
    // The March column lists March; the month budget's column the whole year.
    w->PanelGrid(2)->Model().SetCurrentCell(kPlannerFirstMonthColumn + 2, row);
    TabsList list = TabsListOf(w->Bdg_Overschrijvingen);
    EXPECT_EQ(list.Bron, vast);
    EXPECT_EQ(list.From, EncodeDate(year, 3, 1));
    EXPECT_EQ(list.To, EncodeDate(year, 3, 31));
    w->ChoosePanel(2);
    w->PanelGrid(2)->Model().SetCurrentCell(2, row);
    list = TabsListOf(w->Bdg_Overschrijvingen);
    EXPECT_EQ(list.From, EncodeDate(year, 1, 1));
    // The whole year, which the list itself ends at today.
    EXPECT_EQ(list.To, std::min(EncodeDate(year, 12, 31), s.Today()));

    w->ChoosePanel(2);
    w->PanelGrid(2)->Model().SetCurrentCell(2, row);
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Pln_Grafiek->trigger(); }, [&](TGrafForm* c) {
      EXPECT_EQ(c->windowTitle().toStdString(), "Saldo versus Budget");
      TGrafIt& g = c->GrafitBox1->GrafIt();
      EXPECT_EQ(g.Data.SerieNames[1], b.Bronnen[vast].Naam);
      EXPECT_EQ(g.Data.SerieNames[2], "Budget");
      EXPECT_EQ(g.Data.ShownTitles.Header1, "Saldo verloop versus budget");
      EXPECT_EQ(g.Data.PointsPerSeries, w->Options().CountedMonths());
      test::SaveShot(c, "budget_planner_line_chart");
      c->reject();
    }));

    std::vector<const TKVGrid*> grids{w->SInUitGrid, w->SBudgGrid};
    QStringList titles{"Budget: " + QString::number(year), "Samenvatting", "Totaal inkomsten-uitgaven",
                       "Totaal budgetten"};
    for (int n = 1; n <= 5; ++n) {
      grids.push_back(w->PanelGrid(n));
      titles << QString::fromStdString(PlannerPanelName(n));
    }
    const std::string paper =
        TabsPrinted("budget_planner_planner.pdf", [&] { return w->PrintTab(); }, grids, titles);
    for (const char* text : {"Budget:", "Weergegeven per maand: Budgetten", "Vaste inkomsten", "Variabele uitgaven",
                             "Samenvatting", "Totaal budgetten"})
      EXPECT_NE(paper.find(text), std::string::npos) << text << "\n" << paper;
    EXPECT_NE(paper.find(std::to_string(year)), std::string::npos);
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

// Escape closes the planner as it closes the other overview windows: when the setting
// "Sluit overzichtvensters met <ESC>" is on, as it is in the sample book (as in every new book);
// with it off, Escape leaves the planner open.
// The status chart is a budget chart: its four series switches carry the status's names, the
// running totals cannot be asked for, and what the user switches off is kept in the budget
// charts' own slots, apart from every other chart's.
TEST_F(MainCommands, TheStatusChartShowsTheBudgetSwitchesAndKeepsThemApart) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;
  const int vast = TabsLooseBron(b, year, {4});
  ASSERT_TRUE(vast);
  TabsBudget(b, vast, year, 100);
  b.Opties.BudgetTabSel = static_cast<uint8_t>(bptStatus);

  ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
    ASSERT_EQ(w->ActiveTab(), bptStatus);
    w->Status->ChooseStatusGrid(2);
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Pln_Grafiek->trigger(); }, [&](TGrafForm* c) {
      EXPECT_TRUE(c->SeriesPanel->isVisible());
      EXPECT_TRUE(c->VerdelingPanel->isVisible());
      EXPECT_FALSE(c->GrafiekTypePanel->isVisible());
      const char* const names[] = {"Budget", "Inkomsten/uitgaven", "Verschil", "Percentage"};
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(c->Graf_series[k]->text().toStdString(), names[k]);
        EXPECT_TRUE(c->Graf_series[k]->isChecked()) << k;
      }
      EXPECT_FALSE(c->Graf_Cumulative->isEnabled());
      EXPECT_FALSE(c->Graf_Percentage->isEnabled());
      c->Graf_series[2]->trigger();
      EXPECT_EQ(c->GrafitBox1->GrafIt().Settings.SerieVisible[3], 0);
      c->reject();
    }));
    // Opened again, "Verschil" stays off.
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Pln_Grafiek->trigger(); }, [&](TGrafForm* c) {
      EXPECT_FALSE(c->Graf_series[2]->isChecked());
      EXPECT_TRUE(c->Graf_series[1]->isChecked());
      c->reject();
    }));
    w->reject();
  }));
  const TFormDataEntry& entry = FormDataEntry(b.Tables.FormDataTable, kGrafFormTag);
  TGrafFormSwitches budget, other;
  ASSERT_TRUE(ReadGrafFormSwitches(entry, true, budget));
  ASSERT_TRUE(ReadGrafFormSwitches(entry, false, other));
  EXPECT_EQ(budget.Series, (std::array<bool, 4>{true, true, false, true}));
  // The other charts' slots were not written: all off, read as only the first on.
  EXPECT_EQ(other.Series, (std::array<bool, 4>{true, false, false, false}));
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, EscapeClosesTheBudgetPlannerWhenTheSettingSaysSo) {
  auto form = Start({book});
  Book& b = form->run.book;
  EXPECT_TRUE(b.Opties.EscCloseOverzicht);
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    b.Opties.EscCloseOverzicht = on;
    for (int tab : {bptPlanner, bptStatus, bptGroep}) {
      b.Opties.BudgetTabSel = static_cast<uint8_t>(tab);
      bool stillOpen = false;
      ASSERT_TRUE(test::DriveWindow<TBudgetPlannerForm>([&] { Run(*form, "Budget_Overzichten"); }, [&](TBudgetPlannerForm* w) {
        ASSERT_EQ(w->ActiveTab(), tab);
        QWidget* focus = tab == bptPlanner ? static_cast<QWidget*>(w->PanelGrid(1))
                         : tab == bptStatus ? static_cast<QWidget*>(w->Status->UBGrid)
                                            : static_cast<QWidget*>(w->Groups->GBGrid);
        focus->setFocus();
        QApplication::processEvents();
        QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
        stillOpen = w->isVisible();
        if (stillOpen) w->reject();
      }));
      EXPECT_EQ(stillOpen, !on) << tab;
    }
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
