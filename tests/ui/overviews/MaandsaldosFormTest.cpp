// The balances window of several sources or groups in the running program, opened from the
// ribbon's "Bronnen" and "Groepen" commands (with the choosers), from the button menus and from a
// click in the month and year balance modes: its three grids on the sample book (with
// screenshots), the exclusive year options, the sort of the balances grid across refills and
// openings, the choice of nothing that closes it, "Per Jaar" with several sources, the year
// chart, the way into the transaction list and following the book.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <algorithm>
#include <cmath>

#include "../mainwindow/MainCommandsFixture.h"
#include "OverzichtFormTestUtil.h"
#include "BookBuilder.h"
#include "PdfTools.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVMaandsaldos.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/TKVBronTree.h"
#include "ui/components/controls/TKVGroupTree.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/overviews/TMaandsaldosform.h"
#include "ui/tools/choosers/TKiesBronnenForm.h"
#include "ui/tools/choosers/TKiesGrpForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Runs `act` in the balances window `open` shows, then closes it as the user does (unless `act`
// closed it).
void InMaandsaldos(const std::function<void()>& open, std::function<void(TMaandsaldosform&)> act) {
  bool done = false;
  test::WhenShown<TMaandsaldosform>([&](TMaandsaldosform* w) {
    act(*w);
    done = true;
    if (w->isVisible()) w->reject();
  });
  open();
  ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
}

std::function<void()> MSCommand(TKasvoloMainForm& form, const char* name) {
  return [&form, name]() {
    QAction* a = MainAction(&form, name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  };
}

// The next source chooser ticks `bronnen` and answers OK (nothing ticked: Cancel).
void MSChooseBronnen(std::vector<int> bronnen) {
  test::WhenShown<TKiesBronnenForm>([bronnen](TKiesBronnenForm* d) {
    if (bronnen.empty()) {
      d->Button2->click();
      return;
    }
    TSelectedArray sel{0};
    for (int b : bronnen) sel.push_back(b);
    d->BronTree->CheckBronnen(sel, static_cast<int>(bronnen.size()));
    d->Button1->click();
  });
}

void MSChooseGroepen(std::vector<int> groepen) {
  test::WhenShown<TKiesGrpForm>([groepen](TKiesGrpForm* d) {
    TSelectedArray sel{0};
    for (int g : groepen) sel.push_back(g);
    d->GRTree->CheckGroepen(sel, static_cast<int>(groepen.size()));
    d->MoveUp->click();  // "OK"
  });
}

std::string MSCell(const TKVGrid* g, int col, int shownRow) {
  const TKVGridModel& m = g->Model();
  return VarToStr(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings);
}

// The sources of the sample book in the current book year, the first `n`.
std::vector<int> MSBronnen(const Book& b, int year, int n) {
  std::vector<int> v;
  for (int i = 1; i <= b.Bronnen.Count() && static_cast<int>(v.size()) < n; ++i)
    if (b.Bronnen[i].ActiveIn(year)) v.push_back(i);
  return v;
}

}  // namespace

TEST_F(MainCommands, MaandsaldosYearGridFromTheRibbonWithChosenSourcesAndItsExclusiveTotals) {
  auto form = Start({book});
  const Book& b = form->run.book;
  const Session& s = form->run.session;
  const std::vector<int> bronnen = MSBronnen(b, s.CurBoekjaar, 3);
  ASSERT_EQ(bronnen.size(), 3u);
  MSChooseBronnen(bronnen);
  InMaandsaldos(MSCommand(*form, "BronYearSaldo"), [&](TMaandsaldosform& w) {
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), mpJaar);
    EXPECT_EQ(w.State.GridKind, msgJaar);
    EXPECT_EQ(w.State.ItemCount, 3);
    // Nothing stored: only "Eindsaldo" is checked, one row per source.
    EXPECT_TRUE(w.Jaar_Opties_Eindsaldo->isChecked());
    EXPECT_FALSE(w.Jaar_Opties_Netto->isChecked());
    // The ribbon's boxes show it.
    ASSERT_NE(w.findChild<QCheckBox*>("Jaar_Opties_EindsaldoCB"), nullptr);
    EXPECT_TRUE(w.findChild<QCheckBox*>("Jaar_Opties_EindsaldoCB")->isChecked());
    EXPECT_EQ(w.State.RowsPerItem, 1);
    const TKVGridModel& g = w.DataGrid1->Model();
    EXPECT_EQ(g.GetRows(), 1 + 3);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 1), b.Bronnen[bronnen[0]].Naam);
    EXPECT_EQ(MSCell(w.DataGrid1, 1, 1), "Eindsaldo");
    EXPECT_EQ(w.windowTitle().toStdString(), "Jaarsaldo's Bronnen (" + std::to_string(w.State.YearFrom) + " t/m " +
                                                 std::to_string(w.State.YearTo) + ")");
    EXPECT_FALSE(w.Jaar_Opties_Overschrijvingen_binnen_Groep->isVisible());
    // Four kinds and "Totalen": a totals block; "Gemiddelden" unchecks "Totalen" and back.
    for (QAction* a : {w.Jaar_Opties_Startsaldo, w.Jaar_Opties_Inkomsten, w.Jaar_Opties_Uitgaven, w.Jaar_Opties_Totalen})
      a->trigger();
    EXPECT_EQ(w.State.RowsPerItem, 4);
    EXPECT_EQ(g.GetRows(), 1 + 4 * 3 + 4);
    EXPECT_EQ(VarToStr(g.CellData(g.GetColumns() - 1, 0), g.FormatSettings), "Totaal");
    w.Jaar_Opties_gem->trigger();
    EXPECT_TRUE(w.Jaar_Opties_gem->isChecked());
    EXPECT_FALSE(w.Jaar_Opties_Totalen->isChecked());
    EXPECT_EQ(VarToStr(g.CellData(g.GetColumns() - 1, 0), g.FormatSettings), "Gemiddeld");
    w.Jaar_Opties_Totalen->trigger();
    EXPECT_FALSE(w.Jaar_Opties_gem->isChecked());
    test::SaveShot(&w, "maandsaldos_jaar");
    // The year chart takes one series per row of the blocks, a point per year, as lines.
    int series = 0, points = 0;
    bool bar = true;
    std::string barCaption, settings;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      const TGrafIt& gi = chart->GrafitBox1->GrafIt();
      series = gi.Data.NumberOfSeries;
      points = gi.Data.PointsPerSeries;
      settings = chart->LineSettingsFile();
      bar = chart->Graf_type_bar->isChecked();
      barCaption = chart->Graf_type_bar->text().toStdString();
      test::SaveShot(chart, "maandsaldos_jaar_grafiek");
      chart->reject();
    });
    w.JaarGrafiek->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return series > 0 && QApplication::activeModalWidget() == &w; }, test::kPatienceMs));
    EXPECT_EQ(series, 12);
    EXPECT_EQ(points, w.State.YearTo - w.State.YearFrom + 1);
    EXPECT_FALSE(bar);
    EXPECT_EQ(barCaption, "Gestapelde Bar");
    EXPECT_NE(settings.find("Jaarsaldos.gof"), std::string::npos) << settings;
    EXPECT_EQ(w.LastChart.SerieNames[1], MSCell(w.DataGrid1, 0, 1) + " " + MSCell(w.DataGrid1, 1, 2));
    // The list of the second block's source over the selected years.
    w.DataGrid1->Model().SetCurrentCell(2, 5);
    const std::string second = MSCell(w.DataGrid1, 0, 5);
    int listed = 0;
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      listed = list->List.BronNr;
      list->reject();
    });
    w.Tools_Overschrijvingen->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return listed != 0 && QApplication::activeModalWidget() == &w; }, test::kPatienceMs));
    EXPECT_EQ(listed, w.State.Item(2));
    EXPECT_EQ(b.Bronnen[listed].Naam, second);
  });
  // The options are kept for the next opening.
  MSChooseBronnen({bronnen[0]});
  InMaandsaldos(MSCommand(*form, "BronYearSaldo"), [&](TMaandsaldosform& w) {
    EXPECT_TRUE(w.Jaar_Opties_Startsaldo->isChecked());
    EXPECT_TRUE(w.Jaar_Opties_Totalen->isChecked());
    EXPECT_EQ(w.State.ItemCount, 1);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, MaandsaldosBalancesGridKeepsTotaalLastAndItsSortAcrossRefillsAndOpenings) {
  auto form = Start({book});
  const Book& b = form->run.book;
  std::string firstAfterSort;
  InMaandsaldos(MSCommand(*form, "AllBronList"), [&](TMaandsaldosform& w) {
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), mpSaldos);
    EXPECT_EQ(w.State.GridKind, msgSaldos);
    EXPECT_TRUE(w.ShowAll->isChecked());
    ASSERT_NE(w.findChild<QCheckBox*>("ShowAllCB"), nullptr);
    EXPECT_TRUE(w.findChild<QCheckBox*>("ShowAllCB")->isChecked());
    EXPECT_EQ(w.ShowAll->text(), "Alle Bronnen");
    TKVGridModel& g = w.DataGrid1->Model();
    const int items = static_cast<int>(w.State.ShownItems.size()) - 1;
    ASSERT_GT(items, 2);
    EXPECT_EQ(g.GetRows(), 2 + items);
    w.SaldosTotalen->trigger();
    ASSERT_EQ(g.GetRows(), 2 + items + 1);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, g.GetRows() - 1), "Totaal");
    // The user sorts on the end balance, descending: "Totaal" stays last.
    ASSERT_TRUE(g.HeaderClick(5, false));
    if (g.SortMode() != 2) {
      ASSERT_TRUE(g.HeaderClick(5, false));
    }
    EXPECT_EQ(w.State.SavedSortColumn, 5);
    EXPECT_EQ(w.State.SavedSortMode, 2);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, g.GetRows() - 1), "Totaal");
    double prev = 1e300;
    for (int r = 2; r < g.GetRows() - 1; ++r) {
      double d = 0;
      VarToNumber(g.CellData(5, g.GetDataRow(r)), g.FormatSettings, d);
      EXPECT_LE(d, prev) << r;
      prev = d;
    }
    firstAfterSort = MSCell(w.DataGrid1, 0, 2);
    // A refill keeps the sort.
    w.SaldosTotalen->trigger();
    w.SaldosTotalen->trigger();
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 2), firstAfterSort);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, g.GetRows() - 1), "Totaal");
    test::SaveShot(&w, "maandsaldos_saldos");
    // A drill-down from the sorted first row lists its own source.
    g.SetCurrentCell(1, 2);
    int listed = 0;
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      listed = list->List.BronNr;
      list->reject();
    });
    w.Tools_Overschrijvingen->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return listed != 0 && QApplication::activeModalWidget() == &w; }, test::kPatienceMs));
    EXPECT_EQ(b.Bronnen[listed].Naam, firstAfterSort);
    // The total row opens nothing.
    g.SetCurrentCell(1, g.GetRows() - 1);
    w.Tools_Overschrijvingen->trigger();
    EXPECT_EQ(w.LastDrillDown.Kind, TBHDrillDown::None);
  });
  // Reopened: the same sort.
  InMaandsaldos(MSCommand(*form, "AllBronList"), [&](TMaandsaldosform& w) {
    EXPECT_EQ(w.DataGrid1->Model().SortColumn(), 5);
    EXPECT_EQ(w.DataGrid1->Model().SortMode(), 2);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 2), firstAfterSort);
    EXPECT_TRUE(w.SaldosTotalen->isChecked());
  });
  // The groups' balances.
  InMaandsaldos(MSCommand(*form, "AllGroupsList"), [&](TMaandsaldosform& w) {
    EXPECT_FALSE(w.State.ShowBronnen);
    EXPECT_EQ(w.ShowAll->text(), "Alle Groepen");
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 0), "Groepen");
    EXPECT_EQ(w.windowTitle().toStdString().rfind("Groep Inkomsten, Uitgaven en Saldo's (", 0), 0u);
    EXPECT_GT(w.State.ShownItems.size(), 1u);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, MaandsaldosMonthGridPerJaarGivesWayToSeveralSourcesAndAChoiceOfNothingCloses) {
  auto form = Start({book});
  const Book& b = form->run.book;
  const Session& s = form->run.session;
  const std::vector<int> bronnen = MSBronnen(b, s.CurBoekjaar, 2);
  ASSERT_EQ(bronnen.size(), 2u);
  MSChooseBronnen({bronnen[0]});
  InMaandsaldos(MSCommand(*form, "BronMonthSaldo"), [&](TMaandsaldosform& w) {
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), mpMaand);
    EXPECT_EQ(w.State.GridKind, msgMaand);
    // Nothing stored: 1 January of the book year to today, Netto; a row per month.
    EXPECT_EQ(w.State.StartDate, EncodeDate(s.CurBoekjaar, 1, 1));
    EXPECT_EQ(w.State.EndDate, DateOf(s.Today()));
    EXPECT_TRUE(w.Saldos_Netto->isChecked());
    const int months = (w.State.EndYear() * 12 + w.State.EndMonth()) - (w.State.StartYear() * 12 + w.State.StartMonth()) + 1;
    EXPECT_EQ(w.DataGrid1->Model().GetRows(), 1 + months);
    EXPECT_EQ(w.windowTitle().toStdString().rfind("Netto Maandsaldo's Bronnen (01-01-", 0), 0u);
    // "Standaard": the running balance ends on the source's balance at the period's end.
    w.Saldos_Standaard->trigger();
    EXPECT_EQ(w.State.MonthMode, mmStandaard);
    double last = 0;
    VarToNumber(w.DataGrid1->Model().CellData(1, months), w.DataGrid1->Model().FormatSettings, last);
    EXPECT_NEAR(last, BronSaldoOnDate(b, bronnen[0], w.State.EndDate, true) * BronSaldoSign(b, bronnen[0]), 0.005);
    test::SaveShot(&w, "maandsaldos_maand");
    // "Per Jaar" on the one source: twelve months by year.
    w.DataGrid1->Model().SetCurrentCell(1, 1);
    w.Saldos_PerJaar->trigger();
    EXPECT_TRUE(w.State.PerJaar);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 0), "Bron " + b.Bronnen[bronnen[0]].Naam);
    EXPECT_FALSE(w.Grafiek_Maandsaldos->isEnabled());
    // Its chart: a series per year of the period, twelve months each, named after the source.
    ASSERT_TRUE(w.Grafiek_SaldosPerJaar->isVisible());
    bool charted = false;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      charted = true;
      EXPECT_EQ(chart->GrafitBox1->GrafIt().Data.PointsPerSeries, 12);
      chart->reject();
    });
    w.Grafiek_SaldosPerJaar->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return charted && QApplication::activeModalWidget() == &w; }, test::kPatienceMs));
    EXPECT_EQ(w.LastChart.SerieNames, (std::vector<std::string>{std::to_string(s.CurBoekjaar)}));
    EXPECT_EQ(w.LastChart.Points(), 12);
    EXPECT_EQ(w.LastChart.SubTitle, "Standaard Saldo's Bron " + b.Bronnen[bronnen[0]].Naam);
    EXPECT_EQ(w.LastChartFile, "Maandsaldos1.gof");
    EXPECT_NEAR(w.LastChart.Values[0][static_cast<std::size_t>(w.State.EndMonth() - 1)], last, 0.005);
    // A second source chosen: "Per Jaar" gives way with its message.
    w.RibPageControl1->SetActivePageIndex(mpBronGroep);
    MSChooseBronnen(bronnen);
    w.BronGroep_SelectBron->trigger();
    EXPECT_FALSE(w.State.PerJaar);
    EXPECT_FALSE(w.Saldos_PerJaar->isChecked());
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_EQ(host.Messages().back(), "U heeft meer dan 1 bron geselecteerd. Saldo's per jaar functie uitgeschakeld!");
    EXPECT_EQ(w.State.ItemCount, 2);
    EXPECT_EQ(w.DataGrid1->Model().GetColumns(), 3);
    // "Per Jaar" from the "Totaal" column of two sources asks for a source's column instead.
    w.Saldos_Totalen->trigger();
    ASSERT_EQ(w.DataGrid1->Model().GetColumns(), 4);
    w.DataGrid1->Model().SetCurrentCell(3, 1);
    w.Saldos_PerJaar->trigger();
    EXPECT_FALSE(w.Saldos_PerJaar->isChecked());
    EXPECT_FALSE(w.State.PerJaar);
    EXPECT_EQ(host.Messages().back(), "Selecteer de kolom van de bron waarvan u de saldo's per jaar wilt zien.");
    // From the second source's column it shows that source.
    w.DataGrid1->Model().SetCurrentCell(2, 1);
    w.Saldos_PerJaar->trigger();
    EXPECT_EQ(w.State.PerYearItem, 2);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 0), "Bron " + MSItemName(b, w.State, 2));
    w.Saldos_PerJaar->trigger();
    EXPECT_EQ(w.DataGrid1->Model().Col, 2);
    // Choosing nothing and agreeing to leave closes the window.
    MSChooseBronnen({});
    host.Answer(mrYes);
    w.BronGroep_SelectBron->trigger();
    EXPECT_FALSE(w.isVisible());
  });
  // The words of the month tab are kept.
  MSChooseBronnen({bronnen[0]});
  InMaandsaldos(MSCommand(*form, "BronMonthSaldo"), [&](TMaandsaldosform& w) {
    EXPECT_TRUE(w.Saldos_Standaard->isChecked());
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, MaandsaldosOfGroupsAndOfAGroupsMembers) {
  auto form = Start({book});
  const Book& b = form->run.book;
  const Session& s = form->run.session;
  int groep = 0;
  for (int g = 1; g <= b.Groepen.Count() && !groep; ++g)
    if (b.Groepen[g].Boekjaar == s.CurBoekjaar && b.Groepen[g].AantalLeden > 1) groep = g;
  ASSERT_GT(groep, 0) << "the sample book has a group";
  MSChooseGroepen({groep});
  InMaandsaldos(MSCommand(*form, "GroupYearSaldo"), [&](TMaandsaldosform& w) {
    EXPECT_FALSE(w.State.ShowBronnen);
    EXPECT_TRUE(w.BronGroep_Groepen->isChecked());
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 1), b.Groepen[groep].Naam);
    EXPECT_TRUE(w.Jaar_Opties_Overschrijvingen_binnen_Groep->isVisible());
    EXPECT_FALSE(w.BronGroep_SelectBron->isEnabled());
    EXPECT_TRUE(w.BronGroep_SelectGroep->isEnabled());
    EXPECT_FALSE(w.GroupCB->isEnabled());
    test::SaveShot(&w, "maandsaldos_groepen_jaar");
    // Back to sources; "Groepbronnen" shows the group's members, one block each.
    w.BronGroep_Bron->trigger();
    EXPECT_TRUE(w.State.ShowBronnen);
    ASSERT_TRUE(w.GroupCB->isEnabled());
    const int idx = w.GroupCB->findText(QString::fromStdString(b.Groepen[groep].Naam));
    ASSERT_GE(idx, 0);
    w.GroupCB->setCurrentIndex(idx);
    emit w.GroupCB->activated(idx);
    EXPECT_TRUE(w.State.GroupMembers);
    EXPECT_EQ(w.State.ItemCount, b.Groepen[groep].AantalLeden);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 0), "Groep " + b.Groepen[groep].Naam + " bronnen");
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 1), b.Bronnen[b.Groepen[groep].Bronnr[0]].Naam);
  });
  MSChooseGroepen({groep});
  InMaandsaldos(MSCommand(*form, "GroupMonthSaldo"), [&](TMaandsaldosform& w) {
    EXPECT_EQ(w.State.GridKind, msgMaand);
    EXPECT_EQ(MSCell(w.DataGrid1, 1, 0), b.Groepen[groep].Naam);
  });
  // "Maandsaldo's subbronnen": the members of one group, each a column.
  MSChooseGroepen({groep});
  InMaandsaldos(MSCommand(*form, "GroupBronMonth"), [&](TMaandsaldosform& w) {
    EXPECT_TRUE(w.State.ShowBronnen);
    EXPECT_TRUE(w.State.GroupMembers);
    EXPECT_EQ(w.State.GroepIndex, groep);
    EXPECT_GE(w.State.ItemCount, b.Groepen[groep].AantalLeden);
    EXPECT_EQ(MSCell(w.DataGrid1, 0, 0), "Groep " + b.Groepen[groep].Naam + " bronnen");
    EXPECT_EQ(w.GroupCB->currentText().toStdString(), b.Groepen[groep].Naam);
    test::SaveShot(&w, "maandsaldos_subbronnen");
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, MaandsaldosOpensFromTheButtonMenusAndTheBalanceModesOnThatButton) {
  auto form = Start({book});
  const Book& b = form->run.book;
  TKasvoloButton* bron = OverzichtButton(*form, bkBron);
  TKasvoloButton* groep = OverzichtButton(*form, bkGroep);
  ASSERT_NE(bron, nullptr);
  ASSERT_NE(groep, nullptr);
  const int bronNr = bron->Index, groepNr = groep->Index;
  struct Case {
    const char* name;
    std::function<void()> open;
    int kind;
    bool bronnen, members;
    int item;  // the selection's first item, 0: the group's members
  };
  const Case cases[] = {
      {"source menu: year balances", OverzichtButtonMenuItem(bron, "Jaarsaldo's"), msgJaar, true, false, bronNr},
      {"source menu: month balances", OverzichtButtonMenuItem(bron, "Maandsaldo's"), msgMaand, true, false, bronNr},
      {"group menu: year balances", OverzichtButtonMenuItem(groep, "Jaarsaldo's"), msgJaar, false, false, groepNr},
      {"group menu: month balances", OverzichtButtonMenuItem(groep, "Maandsaldo's"), msgMaand, false, false, groepNr},
      {"group menu: members' year balances", OverzichtButtonMenuItem(groep, "Jaarsaldo's subbronnen"), msgJaar, true,
       true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InMaandsaldos(c.open, [&](TMaandsaldosform& w) {
      EXPECT_EQ(w.State.GridKind, c.kind);
      EXPECT_EQ(w.State.ShowBronnen, c.bronnen);
      EXPECT_EQ(w.State.GroupMembers, c.members);
      if (c.item) {
        EXPECT_EQ(w.State.ItemCount, 1);
        EXPECT_EQ(w.State.Item(1), c.item);
      } else {
        EXPECT_EQ(w.State.GroepIndex, groepNr);
        EXPECT_EQ(w.State.ItemCount, b.Groepen[groepNr].AantalLeden);
      }
    });
  }
  // The balance modes: a click on the button opens its balances.
  const std::pair<const char*, int> modes[] = {{"St_Maandsaldos", msgMaand}, {"st_jaarsaldos", msgJaar}};
  for (const auto& [mode, kind] : modes) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(Action(*form, mode)->isEnabled());
    Run(*form, mode);
    TKasvoloButton* btn = form->Werkblad->ButtonOfBron(bronNr);
    ASSERT_NE(btn, nullptr);
    InMaandsaldos([btn]() { test::Click(btn, QPoint(8, 8)); }, [&, kind = kind](TMaandsaldosform& w) {
      EXPECT_EQ(w.State.GridKind, kind);
      EXPECT_EQ(w.State.ItemCount, 1);
      EXPECT_EQ(w.State.Item(1), bronNr);
      EXPECT_EQ(MSCell(w.DataGrid1, kind == msgMaand ? 1 : 0, kind == msgMaand ? 0 : 1), b.Bronnen[bronNr].Naam);
    });
  }
  // "Jaarsaldo's subbronnen" of the ribbon: a confirmed choice without a group opens nothing.
  test::WhenShown<TKiesGrpForm>([](TKiesGrpForm* d) { d->MoveUp->click(); });
  Run(*form, "GroupBronYear");
  ASSERT_TRUE(test::RunUntil([&]() { return !QApplication::activeModalWidget(); }, test::kPatienceMs));
  ASSERT_FALSE(host.Messages().empty());
  EXPECT_EQ(host.Messages().back(), "Geen groep geselecteerd!");
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, MaandsaldosFollowsABookingMadeWhileItIsOpenAndPrintsItsGrid) {
  auto form = Start({book});
  Book& b = form->run.book;
  const fs::path pdf = test::ShotPath("maandsaldos_print.pdf");
  test::PrinterToPdf toPdf(pdf);
  std::string caption;
  InMaandsaldos(MSCommand(*form, "AllBronList"), [&](TMaandsaldosform& w) {
    const TKVGridModel& g = w.DataGrid1->Model();
    ASSERT_GT(w.State.ShownItems.size(), 2u);
    const int bron = w.State.ShownItems[1], other = w.State.ShownItems[2];
    const auto inkomsten = [&]() {
      for (int r = 2; r < g.GetRows(); ++r)
        if (VarToStr(g.CellData(0, r), g.FormatSettings) == b.Bronnen[bron].Naam) {
          double d = 0;
          VarToNumber(g.CellData(2, r), g.FormatSettings, d);
          return d;
        }
      return -1.0;
    };
    const double before = inkomsten();
    ASSERT_GE(before, 0);
    Overschrijvingen tx = BookBuilder::Tx(other, bron, w.State.StartDate + 3, 123, "Saldo's volgen");
    ASSERT_TRUE(InsertWOS(b, form->run.session, tx));
    ASSERT_TRUE(test::RunUntil([&]() { return std::abs(inkomsten() - before - 123) < 0.005; }, 5000));

    // "Tabel printen" offers the font scale, the selection, the page scale and the headers.
    caption = w.windowTitle().toStdString();
    bool allPanels = false;
    test::WhenShown<TPrintOptionsForm>([&](TPrintOptionsForm* d) {
      allPanels = d->FontPanel->isVisible() && d->SelectionPanel->isVisible() && d->PagePanel->isVisible() &&
                  d->HeadersPanel->isVisible();
      d->PrintBut->click();
    });
    EXPECT_TRUE(w.PrintTabel());
    EXPECT_TRUE(allPanels);
    // Every column header and the title whole on paper.
    const QStringList missing = test::MissingFromPrint(pdf, {&g}, {w.windowTitle()});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
  });
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  EXPECT_NE(text.find("Bron Inkomsten, Uitgaven en Saldo's"), std::string::npos) << text;
  EXPECT_NE(text.find("Startsaldo+Netto saldo"), std::string::npos) << text;
  form->run.SaveOnClose = false;
  form->close();
}

// In dark mode the tool buttons "Overschrijvingen" and "Decimalen" show their dark pictures (a
// dark tile with an amber symbol), not the light style's.
TEST_F(MainCommands, MaandsaldosToolButtonsTakeTheirDarkPicturesInDarkMode) {
  auto amberPixels = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (const QColor c = img.pixelColor(x, y); c.alpha() > 128 && c.red() > 200 && c.blue() < 120) ++n;
    return n;
  };
  QImage light[2];
  auto form = Start({book});
  for (bool dark : {false, true}) {
    form->run.session.Regional.DarkMode = dark ? 1 : 0;
    MSChooseBronnen(MSBronnen(form->run.book, form->run.session.CurBoekjaar, 1));
    InMaandsaldos(MSCommand(*form, "BronMonthSaldo"), [&](TMaandsaldosform& w) {
      int k = 0;
      for (QAction* a : {w.Tools_Overschrijvingen, w.Tools_Decimals}) {
        const QImage img = w.RibPageControl1->RibbonImages()->Image(ActionImageIndex(a));
        if (!dark) {
          light[k] = img;
          EXPECT_EQ(amberPixels(img), 0) << a->objectName().toStdString();
        } else {
          EXPECT_NE(img, light[k]) << a->objectName().toStdString();
          EXPECT_GT(amberPixels(img), 20) << a->objectName().toStdString();
        }
        ++k;
      }
    });
  }
}

}  // namespace kv
