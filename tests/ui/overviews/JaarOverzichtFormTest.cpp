// The year overview of one source or group in the running program, opened from the ribbon's
// "Bronnen" and "Groepen" commands, from the menus of the worksheet buttons and from a click in
// the overview modes: its two tabs on the sample book (with screenshots), the words it keeps,
// the period and its book-year mode, the charts, the way into the transaction list, printing and
// following the book while it is open.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "../mainwindow/MainCommandsFixture.h"
#include "OverzichtFormTestUtil.h"
#include "GroepBuilder.h"
#include "PdfTools.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVJaarOverzicht.h"
#include "engine/platform/KVBinary.h"
#include "engine/overviews/KVJaarOverzichtCharts.h"
#include "engine/storage/KVInOutNames.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/overviews/TOverzichtsform.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Runs `act` in the year overview `open` shows (a command, a menu item, a click), then closes it
// as the user does.
void InJaarOverzicht(const std::function<void()>& open, std::function<void(TOverzichtsform&)> act) {
  bool done = false;
  test::WhenShown<TOverzichtsform>([&](TOverzichtsform* w) {
    act(*w);
    done = true;
    w->reject();
  });
  open();
  ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
}

std::function<void()> JOCommand(TKasvoloMainForm& form, const char* name) {
  return [&form, name]() {
    QAction* a = MainAction(&form, name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  };
}

std::string JOCell(const TKVGrid* g, int col, int shownRow) {
  const TKVGridModel& m = g->Model();
  return VarToStr(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings);
}

double JONumber(const TKVGrid* g, int col, int shownRow) {
  double d = 0;
  const TKVGridModel& m = g->Model();
  VarToNumber(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings, d);
  return d;
}

void JOShowPage(TOverzichtsform& w, int page) {
  w.RibPageControl1->SetActivePageIndex(page);
  QApplication::processEvents();
}

}  // namespace

TEST_F(MainCommands, JaarOverzichtOpensFromTheRibbonOnBothTabsAndKeepsItsWords) {
  auto form = Start({book});
  const Book& b = form->run.book;
  const Session& s = form->run.session;
  ASSERT_EQ(FormDataEntry(b.Tables.FormDataTable, kJaarOverzichtTag)[kFdInUse], 0);
  const std::string yearText = "01-01-" + std::to_string(s.CurBoekjaar);
  InJaarOverzicht(JOCommand(*form, "BronGroupJaarOver"), [&](TOverzichtsform& w) {
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), joSaldos);
    EXPECT_TRUE(w.State.IsBron);
    EXPECT_TRUE(w.BronModus->isChecked());
    ASSERT_GT(w.State.BronNr, 0);
    EXPECT_EQ(w.BronBox->BronNrSelected(), w.State.BronNr);
    EXPECT_FALSE(w.SelectBoekJaar->isChecked());
    EXPECT_EQ(w.State.StartDate, EncodeDate(s.CurBoekjaar, 1, 1));
    const std::string name = b.Bronnen[w.State.BronNr].Naam;
    EXPECT_EQ(w.windowTitle().toStdString().rfind("Jaar en Maandsaldo's Bron \"" + name + "\" (" + yearText, 0), 0u)
        << w.windowTitle().toStdString();
    EXPECT_EQ(w.JaarSaldosLabel->text().toStdString(), "Jaarsaldo's Bron \"" + name + "\"");
    EXPECT_EQ(JOCell(w.DataGrid1, 0, 2), name);
    EXPECT_EQ(w.DataGrid2->Model().GetRows(), w.State.MonthCount() + 3);
    EXPECT_FALSE(w.JaarOZ_jaarsaldosGrafiek->isVisible());
    // The source is chosen on "Bron/Groep"; the group box waits for the group mode.
    JOShowPage(w, joBronGroep);
    EXPECT_TRUE(w.BronBox->isEnabled());
    EXPECT_FALSE(w.GrComboBox->isEnabled());
    EXPECT_EQ(w.State.ShownTab, joSaldos);
    test::SaveShot(&w, "jaaroverzicht_brongroep");
    JOShowPage(w, joSaldos);
    // The month rows are whole months up to the period's last month: the last running balance is
    // the source's balance at the end of that month (bookings dated after today included).
    const int endYear = w.State.EndYear(), endMonth = w.State.EndMonth();
    const TDateTime nextMonth = endMonth == 12 ? EncodeDate(endYear + 1, 1, 1) : EncodeDate(endYear, endMonth + 1, 1);
    EXPECT_NEAR(JONumber(w.DataGrid2, 4, w.State.MonthCount()), BronSaldoOnDate(b, w.State.BronNr, nextMonth, false),
                0.005);
    test::SaveShot(&w, "jaaroverzicht_saldos");

    JOShowPage(w, joVerdeling);
    EXPECT_EQ(w.State.ShownTab, joVerdeling);
    EXPECT_EQ(w.JaarSaldosLabel->text().toStdString(), "Inkomstenverdeling Bron \"" + name + "\"");
    EXPECT_EQ(w.MaandSaldosLabel->text().toStdString(), "Uitgavenverdeling Bron \"" + name + "\"");
    EXPECT_EQ(JOCell(w.DataGrid1, 0, w.DataGrid1->Model().GetRows() - 1), "Totaal " + w.Names.In);
    test::SaveShot(&w, "jaaroverzicht_verdeling");
    // A click on the amounts' header sorts the income grid; the total row stays last.
    ASSERT_TRUE(w.DataGrid1->Model().HeaderClick(1, false));
    const int rows = w.DataGrid1->Model().GetRows();
    for (int r = 2; r < rows - 1; ++r) EXPECT_LE(JONumber(w.DataGrid1, 1, r - 1), JONumber(w.DataGrid1, 1, r)) << r;
    EXPECT_EQ(JOCell(w.DataGrid1, 0, rows - 1), "Totaal " + w.Names.In);
    // "Tools" keeps the distribution.
    JOShowPage(w, joTools);
    EXPECT_EQ(w.State.ShownTab, joVerdeling);
    w.JaarOZ_Netto->trigger();
    w.Verd_UseGroups->trigger();
  });
  const TFormDataEntry& e = FormDataEntry(b.Tables.FormDataTable, kJaarOverzichtTag);
  EXPECT_EQ(e[kFdInUse], 1);
  EXPECT_EQ(FormDataWord(e, 0), 1);
  EXPECT_EQ(FormDataWord(e, 21), 1);
  EXPECT_EQ(FormDataWord(e, 4), kJaarOverzichtMarker);
  EXPECT_EQ(FormDataWord(e, 13), 1) << "the own period ends today";
  EXPECT_EQ(std::make_pair(FormDataWord(e, 16), FormDataWord(e, 17)), std::make_pair(uint16_t{1}, uint16_t{1}))
      << "the income grid's sort on the distribution tab";
  // Opened again from the "Groepen" page: the options as they were left, on the distribution.
  InJaarOverzicht(JOCommand(*form, "GroepInUitVerdeling"), [&](TOverzichtsform& w) {
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), joVerdeling);
    EXPECT_FALSE(w.State.IsBron);
    EXPECT_TRUE(w.GroepModus->isChecked());
    EXPECT_TRUE(w.JaarOZ_Netto->isChecked());
    EXPECT_TRUE(w.Verd_UseGroups->isChecked());
    ASSERT_GT(w.State.GroepNr, 0);
    EXPECT_EQ(w.GrComboBox->currentText().toStdString(), b.Groepen[w.State.GroepNr].Naam);
    EXPECT_EQ(JOCell(w.DataGrid1, 0, 0), "Groep");
    EXPECT_EQ(w.DataGrid1->Model().SortColumn(), 1);
    EXPECT_EQ(w.DataGrid1->Model().SortMode(), 1);
    EXPECT_EQ(w.windowTitle().toStdString().rfind("Netto Inkomsten en Uitgavenverdeling Groep", 0), 0u);
    test::SaveShot(&w, "jaaroverzicht_groep_verdeling");
  });
  form->run.SaveOnClose = false;
  form->close();
}

// The year balances table shows its end balance, its last column, without scrolling: the left
// table is as wide as its columns and the month table takes the rest. So for a source and for a
// group (whose table names its members), on both data tabs, in a window of the size it opens at
// on a 1280 x 900 screen (the offscreen one is smaller).
TEST_F(MainCommands, JaarOverzichtShowsTheWholeYearTableBesideTheMonths) {
  auto form = Start({book});
  const auto expectWhole = [](TOverzichtsform& w, const std::string& where) {
    SCOPED_TRACE(where);
    // The layout the new size asks for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    TKVGrid* left = w.DataGrid1;
    const TKVGridModel& m = left->Model();
    const int last = m.GetColumns() - 1;
    TRect cell;
    ASSERT_TRUE(left->CellRect(last, m.FixedRows(), cell)) << "the last column is out of view";
    EXPECT_LE(cell.Right, left->viewport()->width());
    EXPECT_EQ(left->horizontalScrollBar()->maximum(), left->horizontalScrollBar()->minimum());
    // No wider than its columns (or the title above them): the room left over is the months'.
    const int needed = std::max(left->WidthForAllColumns(), w.JaarSaldosLabel->minimumSizeHint().width());
    EXPECT_LE(left->width() - needed, 2) << left->width() << " for " << needed;
    EXPECT_GE(w.DataGrid2->width(), w.DataGrid2->WidthForAllColumns()) << "the months fit beside it";
  };
  for (const char* command : {"BronGroupJaarOver", "GroepJaaroverzicht"}) {
    InJaarOverzicht(JOCommand(*form, command), [&](TOverzichtsform& w) {
      const std::string name = command;
      // Once it stands on the (small) screen, the window's frame dragged to the size it takes on a
      // 1280 x 900 screen.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
      w.resize(1260, 880);
      // Once the window system has told the window, its tables share the new room.
      ASSERT_TRUE(test::RunUntil([&w] { return w.Splitter1->width() > 1200; }));
      expectWhole(w, name + " on the balances");
      test::SaveShot(&w, QString("jaaroverzicht_whole_%1").arg(command));
      JOShowPage(w, joVerdeling);
      expectWhole(w, name + " on the distribution");
    });
  }
  form->run.SaveOnClose = false;
  form->close();
}

// A book an earlier version left with only the year overview's place stored (no width of its left
// table): the left table is filled before it has its width, yet its columns are measured whole
// and, in a window wide enough, all in view, as wide as when the tables are filled again.
TEST_F(MainCommands, JaarOverzichtWithOnlyItsPlaceStoredShowsItsColumnsWhole) {
  auto form = Start({book});
  TFormDataEntry& e = FormDataEntry(form->run.book.Tables.FormDataTable, kJaarOverzichtTag);
  std::fill(e.begin(), e.end(), uint8_t{0});
  PutInt32(&e[kFdLeft], 0);
  PutInt32(&e[kFdTop], 0);
  PutInt32(&e[kFdWidth], 1260);
  PutInt32(&e[kFdHeight], 880);
  e[kFdInUse] = 1;
  InJaarOverzicht(JOCommand(*form, "BronGroupJaarOver"), [&](TOverzichtsform& w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.resize(1260, 880);
    ASSERT_TRUE(test::RunUntil([&w] { return w.Splitter1->width() > 1200; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    const std::vector<int> first = w.DataGrid1->Model().ColWidths;
    const TKVGridModel& m = w.DataGrid1->Model();
    TRect cell;
    ASSERT_TRUE(w.DataGrid1->CellRect(m.GetColumns() - 1, m.FixedRows(), cell)) << "the last column is out of view";
    EXPECT_LE(cell.Right, w.DataGrid1->viewport()->width());
    test::SaveShot(&w, "jaaroverzicht_only_its_place_stored");
    JOShowPage(w, joVerdeling);
    JOShowPage(w, joSaldos);
    EXPECT_EQ(first, w.DataGrid1->Model().ColWidths);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, JaarOverzichtOpensFromTheButtonMenusAndTheModeClicksOnThatButton) {
  auto form = Start({book});
  const Session& s = form->run.session;
  TKasvoloButton* bron = OverzichtButton(*form, bkBron);
  TKasvoloButton* groep = OverzichtButton(*form, bkGroep);
  ASSERT_NE(bron, nullptr);
  ASSERT_NE(groep, nullptr);
  const int bronNr = bron->Index;
  const int groepNr = groep->Index;
  struct Case {
    const char* name;
    std::function<void()> open;
    bool isBron, saldos, boekjaar;
  };
  const Case cases[] = {
      {"source menu: distribution", OverzichtButtonMenuItem(bron, "Inkomsten en Uitgavenverdeling"), true, false, false},
      {"source menu: year overview", OverzichtButtonMenuItem(bron, "Jaaroverzicht"), true, true, true},
      {"group menu: year overview", OverzichtButtonMenuItem(groep, "Jaaroverzicht"), false, true, true},
      {"group menu: distribution", OverzichtButtonMenuItem(groep, "Inkomsten en Uitgavenverdeling"), false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InJaarOverzicht(c.open, [&](TOverzichtsform& w) {
      EXPECT_EQ(w.State.IsBron, c.isBron);
      EXPECT_EQ(c.isBron ? w.State.BronNr : w.State.GroepNr, c.isBron ? bronNr : groepNr);
      EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), c.saldos ? joSaldos : joVerdeling);
      EXPECT_EQ(w.SelectBoekJaar->isChecked(), c.boekjaar);
      EXPECT_EQ(w.State.StartDate, EncodeDate(s.CurBoekjaar, 1, 1));
      if (!c.isBron && c.saldos) {
        EXPECT_TRUE(w.JaarOZ_jaarsaldosGrafiek->isVisible());
        EXPECT_EQ(JOCell(w.DataGrid1, 0, w.DataGrid1->Model().GetRows() - 1), "Groepstotaal");
        test::SaveShot(&w, "jaaroverzicht_groep_saldos");
      }
      // Stored off each time, so that the next opening starts from the opener's wish.
      if (w.SelectBoekJaar->isChecked()) w.SelectBoekJaar->trigger();
    });
  }
  // The overview modes: a click on the button opens its overview.
  const std::pair<const char*, bool> modes[] = {{"st_OverzichtJaar", true}, {"st_OverzichtVerdeling", false}};
  for (const auto& [mode, saldos] : modes) {
    SCOPED_TRACE(mode);
    Run(*form, mode);
    TKasvoloButton* b = form->Werkblad->ButtonOfBron(bronNr);
    ASSERT_NE(b, nullptr);
    InJaarOverzicht([b]() { test::Click(b, QPoint(8, 8)); },
                    [&, saldos = saldos](TOverzichtsform& w) {
                      EXPECT_EQ(w.State.BronNr, bronNr);
                      EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), saldos ? joSaldos : joVerdeling);
                      EXPECT_TRUE(w.SelectBoekJaar->isChecked());
                      w.SelectBoekJaar->trigger();
                    });
  }
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, JaarOverzichtStepsItsPeriodOutOfTheBookYearAndFollowsAnotherSource) {
  auto form = Start({book});
  const Book& b = form->run.book;
  const Session& s = form->run.session;
  ASSERT_LT(b.FirstBoekjaar, s.CurBoekjaar);
  InJaarOverzicht(JOCommand(*form, "BronGroupJaarOver"), [&](TOverzichtsform& w) {
    w.SelectBoekJaar->trigger();
    ASSERT_TRUE(w.State.Boekjaar);
    w.JO_PrevYear->trigger();
    EXPECT_FALSE(w.SelectBoekJaar->isChecked()) << "the book-year mode switches itself off";
    EXPECT_EQ(w.State.StartYear(), s.CurBoekjaar - 1);
    EXPECT_EQ(w.State.OwnStartDate, w.State.StartDate);
    EXPECT_EQ(w.StartJaarCB->currentText().toStdString(), std::to_string(s.CurBoekjaar - 1));
    EXPECT_EQ(w.StartJaarCB2->currentText(), w.StartJaarCB->currentText());
    EXPECT_EQ(w.DataGrid2->Model().GetRows(), 12 + 3);
    // The start month chosen in its box, as a user does: the period begins in March.
    QComboBox* month = w.StartMaandCB;
    month->setCurrentIndex(month->findText("Maart"));
    emit month->activated(month->currentIndex());
    EXPECT_EQ(w.State.StartMonth(), 3);
    EXPECT_EQ(w.DataGrid2->Model().GetRows(), 10 + 3);
    EXPECT_EQ(JOCell(w.DataGrid2, 0, 1), "Maart " + std::to_string(s.CurBoekjaar - 1));
    // Another source in the box: the grids and the names of the two sides follow.
    int other = 0;
    for (int i = 1; i <= b.Bronnen.Count() && other == 0; ++i)
      if (i != w.State.BronNr && b.Bronnen[i].ActiveIn(w.State.EndYear()) && b.Bronnen[i].Brontype >= 3 &&
          b.Bronnen[i].Brontype <= 7)
        other = i;
    ASSERT_GT(other, 0);
    // Chosen in the box as a user does, line by line until it is the other source.
    for (int line = 0; line < w.BronBox->count() && w.State.BronNr != other; ++line) w.BronBox->setCurrentIndex(line);
    ASSERT_EQ(w.State.BronNr, other);
    EXPECT_EQ(JOCell(w.DataGrid1, 0, 2), b.Bronnen[other].Naam);
    EXPECT_EQ(JOCell(w.DataGrid1, 2, 0), InOutName(b, s, other, true));
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, JaarOverzichtChartsTheMonthsTheMembersAndTheDistributionPerYear) {
  auto form = Start({book});
  Book& b = form->run.book;
  const Session& s = form->run.session;
  InJaarOverzicht(JOCommand(*form, "GroepJaaroverzicht"), [&](TOverzichtsform& w) {
    // "Maandsaldo's": three series over the months.
    int points = 0, series = 0;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      const TGrafIt& g = chart->GrafitBox1->GrafIt();
      points = g.Data.PointsPerSeries;
      series = g.Data.NumberOfSeries;
      EXPECT_NE(g.SettingsFileName.find("GroepOverzicht.gof"), std::string::npos);
      test::SaveShot(chart, "jaaroverzicht_maandsaldos_grafiek");
      chart->reject();
    });
    w.JaarOZ_MaandsaldosGrafiek->trigger();
    EXPECT_EQ(points, w.State.MonthCount());
    EXPECT_EQ(series, 3);
    // "Jaarsaldo's" of the group.
    std::string caption;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      caption = chart->windowTitle().toStdString();
      EXPECT_EQ(chart->GrafitBox1->GrafIt().Data.PointsPerSeries, 2);
      chart->reject();
    });
    w.JaarOZ_jaarsaldosGrafiek->trigger();
    EXPECT_EQ(caption, "Groep Jaarsaldo Verdeling");
    // "Verdeling": both sides as a pair of pies, on the distribution page.
    std::string file;
    int pies = 0, slices = 0;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      const TGrafIt& g = chart->GrafitBox1->GrafIt();
      file = g.SettingsFileName;
      pies = g.Data.PointsPerSeries;
      slices = g.Data.NumberOfSeries;
      test::SaveShot(chart, "jaaroverzicht_verdeling_grafiek");
      chart->reject();
    });
    w.Verdeling_Verdeling_graph->trigger();
    EXPECT_EQ(w.State.ShownTab, joVerdeling);
    EXPECT_NE(file.find("GroepVerdeling.gof"), std::string::npos) << file;
    EXPECT_EQ(pies, 2);
    EXPECT_EQ(slices, w.Rijen.InCount + w.Rijen.UitCount);
    // "Per maand" over 16 months: one pie per year, the window's own side first.
    w.SelectBoekJaar->setChecked(false);
    w.State.StartDate = EncodeDate(s.CurBoekjaar - 1, 1, 1);
    w.State.EndDate = EncodeDate(s.CurBoekjaar, 4, 30);
    w.MaandDateRange(false, true);
    ASSERT_EQ(w.State.MonthCount(), 16);
    points = 0;
    std::string subTitle;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      const TGrafIt& g = chart->GrafitBox1->GrafIt();
      points = g.Data.PointsPerSeries;
      subTitle = g.Data.DefaultTitles.Header2;
      EXPECT_TRUE(chart->VerdelingPanel->isVisible());
      EXPECT_TRUE(chart->Graf_type_bar->isChecked());
      // "Uitgaven" in the chart window draws the other side.
      chart->Graf_Uitgaven_verdeling->trigger();
      EXPECT_FALSE(w.ChartIncome);
      EXPECT_EQ(chart->GrafitBox1->GrafIt().Data.PointsPerSeries, 2);
      EXPECT_GT(chart->GrafitBox1->GrafIt().Data.NumberOfSeries, 0);
      test::SaveShot(chart, "jaaroverzicht_per_jaar_grafiek");
      EXPECT_NE(chart->GrafitBox1->GrafIt().Data.DefaultTitles.Header2.find(w.Names.Uit + "-verdeling per volledig Jaar"),
                std::string::npos);
      chart->reject();
    });
    w.Verdeling_PerMaand_Grafiek->trigger();
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), joVerdeling);
    EXPECT_EQ(points, 2);
    EXPECT_NE(subTitle.find("per volledig Jaar"), std::string::npos) << subTitle;
  });
  // A group of 101 members: "Jaarsaldo's" warns and draws nothing.
  std::vector<int> leden;
  for (int i = 1; i <= b.Bronnen.Count() && leden.size() < 101; ++i) leden.push_back(i);
  while (leden.size() < 101) {
    WBronnen extra;
    extra.Naam = "Extra " + std::to_string(leden.size());
    extra.Brontype = 6;
    extra.SubPagina[YearSlot(s.CurBoekjaar)] = 1;
    leden.push_back(b.Bronnen.Add(extra));
  }
  const int groot = GroepBuilder(b).Groep("Groot", s.CurBoekjaar, {}, 3);
  for (int bron : leden) b.Groepen[groot].Bronnr[static_cast<std::size_t>(b.Groepen[groot].AantalLeden++)] =
      static_cast<uint16_t>(bron);
  InJaarOverzicht(JOCommand(*form, "GroepJaaroverzicht"), [&](TOverzichtsform& w) {
    w.GrComboBox->setCurrentIndex(w.GrComboBox->findText("Groot"));
    emit w.GrComboBox->activated(w.GrComboBox->currentIndex());
    ASSERT_EQ(w.State.GroepNr, groot);
    EXPECT_EQ(w.MemberCount, 101);
    bool charted = false;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      charted = true;
      chart->reject();
    });
    const std::size_t before = host.Boxes().size();
    w.JaarOZ_jaarsaldosGrafiek->trigger();
    ASSERT_EQ(host.Boxes().size(), before + 1);
    EXPECT_EQ(host.Messages().back(), JOTeVeelSeriesWarning());
    QApplication::processEvents();
    EXPECT_FALSE(charted);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, JaarOverzichtOpensTheListOfARowAndPrintsBothTables) {
  auto form = Start({book});
  const Book& b = form->run.book;
  const fs::path pdf = test::ShotPath("jaaroverzicht_print.pdf");
  test::PrinterToPdf toPdf(pdf);
  std::string caption, left, right;
  InJaarOverzicht(JOCommand(*form, "BronInUitVerdeling"), [&](TOverzichtsform& w) {
    // The first row of the grid that lists something.
    TKVGrid* g = w.DataGrid1->Model().GetRows() > 2 ? w.DataGrid1 : w.DataGrid2;
    ASSERT_GT(g->Model().GetRows(), 2) << "the sample book's source has transactions";
    g->setFocus();
    QApplication::processEvents();
    g->Model().SetCurrentCell(1, 1);
    const std::string row = JOCell(g, 0, 1);
    int bron = 0;
    TDateTime start = 0;
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      bron = list->List.BronNr;
      start = list->List.StartDatum;
      EXPECT_TRUE(list->List.VastePeriode);
      list->reject();
    });
    w.Tools_Overschrijvingen->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return bron != 0 && QApplication::activeModalWidget() == &w; }, test::kPatienceMs));
    EXPECT_EQ(bron, FindBronByName(b, row));
    EXPECT_EQ(start, w.State.StartDate);
    // The total row beeps and opens nothing.
    g->Model().SetCurrentCell(1, g->Model().GetRows() - 1);
    w.Tools_Overschrijvingen->trigger();
    EXPECT_EQ(w.LastDrillDown.Kind, TBHDrillDown::Beep);

    caption = w.windowTitle().toStdString();
    left = w.JaarSaldosLabel->text().toStdString();
    right = w.MaandSaldosLabel->text().toStdString();
    bool onlyFonts = false;
    test::WhenShown<TPrintOptionsForm>([&](TPrintOptionsForm* d) {
      onlyFonts = d->FontPanel->isVisible() && !d->SelectionPanel->isVisible() && !d->PagePanel->isVisible() &&
                  !d->HeadersPanel->isVisible();
      d->PrintBut->click();
    });
    EXPECT_TRUE(w.PrintTabellen());
    EXPECT_TRUE(onlyFonts);
  });
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  for (const std::string& t : {std::string("Inkomsten en Uitgavenverdeling"), std::string("Inkomstenverdeling"),
                               std::string("Uitgavenverdeling")})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  test::RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", QString::fromStdString(pdf.string()),
                             QString::fromStdString(test::ShotPath("jaaroverzicht_print").string())});
  form->run.SaveOnClose = false;
  form->close();
}

// "Print tabellen" of "Jaar en Maandsaldo's" prints both tables whole: every column header of
// the year table and of the month table is on paper, and so are both titles, in portrait and in
// landscape.
TEST_F(MainCommands, JaarOverzichtPrintsEveryColumnOfBothTablesAndWholeTitles) {
  auto form = Start({book});
  for (const bool portrait : {true, false}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    const fs::path pdf = test::ShotPath(portrait ? "jaaroverzicht_saldos_staand.pdf" : "jaaroverzicht_saldos_liggend.pdf");
    test::PrinterToPdf toPdf(pdf);
    ProgramPrinter().setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    QStringList missing;
    QString left, right;
    InJaarOverzicht(JOCommand(*form, "BronGroupJaarOver"), [&](TOverzichtsform& w) {
      left = w.JaarSaldosLabel->text();
      right = w.MaandSaldosLabel->text();
      test::WhenShown<TPrintOptionsForm>([&](TPrintOptionsForm* d) { d->PrintBut->click(); });
      ASSERT_TRUE(w.PrintTabellen());
      const QString text = test::PdfLayoutText(pdf);
      missing << test::MissingColumnHeaders(w.DataGrid1->Model(), text)
              << test::MissingColumnHeaders(w.DataGrid2->Model(), text);
      for (const QString& title : {left, right})
        if (!text.simplified().contains(title.simplified())) missing << title;
    });
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
  }
  ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
  form->run.SaveOnClose = false;
  form->close();
}

// On the rendered pages of "Jaar en Maandsaldo's" every text of both tables lies whole inside
// its own cell: no source name or column header cut at its column's edge ("Betaalrekenir",
// "Maand eindsald"), no row over the next, standing and lying. The tables go to paper as the
// window's "Print tabellen" sends them, with printers that note where each cell went.
TEST_F(MainCommands, JaarOverzichtPrintsEveryTextInsideItsCell) {
  auto form = Start({book});
  for (const bool portrait : {true, false}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    const std::string name = portrait ? "jaaroverzicht_cellen_staand" : "jaaroverzicht_cellen_liggend";
    const fs::path pdf = test::ShotPath(name + ".pdf");
    test::PrinterToPdf toPdf(pdf);
    // The page's orientation is the one the window's print settings keep.
    TPrintSettingsRec kept = GetPrintSettings(form->run.book.Tables, kJaarOverzichtTag);
    kept.Portrait = portrait ? 1 : 0;
    PutPrintSettings(form->run.book.Tables, kJaarOverzichtTag, kept);
    std::vector<test::TPrintedCell> cells;
    InJaarOverzicht(JOCommand(*form, "BronGroupJaarOver"), [&](TOverzichtsform& w) {
      TQtPrinting printing(&w, form->run.session.Clock(), form->run.session.Regional.UserFormatSettings);
      TKVGridPrinter left(w.DataGrid1->Model(), printing.Engine), right(w.DataGrid2->Model(), printing.Engine);
      for (TKVGridPrinter* p : {&left, &right}) {
        p->ScreenPixelsPerInch = w.logicalDpiX();
        p->CurrencySymbol = "\u20AC";
      }
      test::RecordPrintedCells(left, w.DataGrid1->Model(), ProgramPrinter(), cells);
      test::RecordPrintedCells(right, w.DataGrid2->Model(), ProgramPrinter(), cells);
      test::WhenShown<TPrintOptionsForm>([&](TPrintOptionsForm* d) { d->PrintBut->click(); });
      ASSERT_TRUE(PrintJaarOverzicht(form->run.book, printing.Engine, w.windowTitle().toStdString(),
                                     w.DataGrid1->Model(), left, w.JaarSaldosLabel->text().toStdString(),
                                     w.DataGrid2->Model(), right, w.MaandSaldosLabel->text().toStdString()));
    });
    ASSERT_TRUE(fs::exists(pdf));
    const QString size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)")
                             .match(test::RunTool("pdfinfo", {QString::fromStdString(pdf.string())}))
                             .captured(portrait ? 2 : 1);
    EXPECT_EQ(size.toDouble(), 842) << "the longer side upright when standing, across when lying";
    test::RunTool("pdftoppm", {"-png", "-r", "90", "-f", "1", "-l", "1", QString::fromStdString(pdf.string()),
                               QString::fromStdString(test::ShotPath(name).string())});
    ASSERT_GT(cells.size(), 40u);
    const QStringList faults = test::TextsOutsideTheirCells(test::PdfWords(pdf), cells);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first: " << faults.mid(0, 6).join("\n").toStdString();
  }
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, JaarOverzichtFollowsABookingMadeWhileItIsOpen) {
  auto form = Start({book});
  Book& b = form->run.book;
  InJaarOverzicht(JOCommand(*form, "BronGroupJaarOver"), [&](TOverzichtsform& w) {
    const int bron = w.State.BronNr;
    int other = 0;
    for (int i = 1; i <= b.Bronnen.Count() && other == 0; ++i)
      if (i != bron && b.Bronnen[i].Brontype >= 3 && b.Bronnen[i].Brontype <= 7 && b.Bronnen[i].ActiveIn(w.State.EndYear()))
        other = i;
    ASSERT_GT(other, 0);
    const double before = JONumber(w.DataGrid1, 2, 2) + JONumber(w.DataGrid1, 3, 2);
    Overschrijvingen tx = BookBuilder::Tx(other, bron, w.State.StartDate + 3, 123, "Jaaroverzicht volgt");
    ASSERT_TRUE(InsertWOS(b, form->run.session, tx));
    ASSERT_TRUE(test::RunUntil(
        [&]() { return std::abs(JONumber(w.DataGrid1, 2, 2) + JONumber(w.DataGrid1, 3, 2) - before - 123) < 0.005; },
        5000));
  });
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
