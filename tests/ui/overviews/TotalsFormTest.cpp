// The totals windows in the running program, opened from the ribbon's "Relatie versus Bron"
// ("Relaties" page) and the code totals command ("Overschrijvingen" page): their tables on the
// sample book with a counterparty and codes of the test's own, the pages and boxes a user works
// with, the application state while they are open, the transaction list of a row, the charts in
// the chart window, printing, following a booking made while they are open, and what the
// counterparty window keeps for its next opening (with screenshots).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <cmath>

#include "../mainwindow/MainCommandsFixture.h"
#include "BookBuilder.h"
#include "PdfTools.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVCodeTotalen.h"
#include "engine/overviews/KVRelTotalen.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TKVBronTree.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/overviews/TCodeTotalsForm.h"
#include "ui/overviews/TRelTotalsForm.h"
#include "ui/tools/choosers/TKiesBronnenForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Runs `act` in the totals window of type W that the main window's command `name` opens, then
// closes it as the user does (unless `act` closed it).
template <class W>
void InTotals(TKasvoloMainForm& form, const char* name, std::function<void(W&)> act) {
  QAction* a = MainAction(&form, name);
  ASSERT_NE(a, nullptr) << name;
  ASSERT_TRUE(a->isEnabled()) << name;
  bool done = false;
  test::WhenShown<W>([&](W* w) {
    act(*w);
    done = true;
    if (w->isVisible()) w->reject();
  });
  a->trigger();
  ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
}

std::string TotalsCell(const TKVGrid* g, int col, int shownRow) {
  const TKVGridModel& m = g->Model();
  return VarToStr(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings);
}

double TotalsNumber(const TKVGrid* g, int col, int shownRow) {
  const TKVGridModel& m = g->Model();
  double d = 0;
  VarToNumber(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings, d);
  return d;
}

// The shown row whose first column reads `text`; -1 when none.
int TotalsRow(const TKVGrid* g, const std::string& text) {
  for (int r = 1; r < g->Model().GetRows(); ++r)
    if (TotalsCell(g, 0, r) == text) return r;
  return -1;
}

// The first source of the year that is a bank account, and the first that is not a balance
// source.
struct TTotalsSources {
  int Bank = 0, Result = 0;
};
TTotalsSources TotalsSourcesOf(const Book& b, int year) {
  TTotalsSources s;
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    if (!b.Bronnen[i].ActiveIn(year)) continue;
    if (!s.Bank && b.Bronnen[i].Brontype == 1) s.Bank = i;
    if (!s.Result && !IsBalansBrontype(b.Bronnen[i].Brontype)) s.Result = i;
  }
  return s;
}

// Books a transaction of the test through the store.
void TotalsBoek(TKasvoloMainForm& form, int van, int naar, TDateTime date, double bedrag, int relatie,
                const std::string& code, const std::string& what) {
  Overschrijvingen t = BookBuilder::Tx(van, naar, date, bedrag, what);
  t.RelatieNummer = relatie;
  t.Code = code;
  ASSERT_TRUE(InsertWOS(form.run.book, form.run.session, t));
}

// The list the next "Overschrijvingen" opens: its mode, the application state, its row count.
struct TTotalsListSeen {
  int Mode = -1, AppState = -1, Rows = -1;
};
void TotalsWhenListShows(TTotalsListSeen& seen, const Session& session) {
  test::WhenShown<TKZOverlijstForm>([&seen, &session](TKZOverlijstForm* list) {
    seen.Mode = list->List.Mode;
    seen.AppState = session.AppState;
    seen.Rows = list->List.RowCount();
    list->reject();
  });
}

}  // namespace

TEST_F(MainCommands, RelTotalsFromTheRibbonTotalsACounterpartyPerSourceAndASourcePerCounterparty) {
  auto form = Start({book});
  Book& b = form->run.book;
  const Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  const TTotalsSources src = TotalsSourcesOf(b, year);
  ASSERT_GT(src.Bank, 0);
  ASSERT_GT(src.Result, 0);
  b.Opties.BronTypeMode = true;
  int nummer = 0;
  for (int i = 1; i <= b.Relaties.Count(); ++i) nummer = std::max(nummer, static_cast<int>(b.Relaties[i].Nummer));
  KVRelaties rel;
  rel.Nummer = ++nummer;
  rel.Naam = "Totaaltest";
  rel.Voornaam = "Tina";
  b.Relaties.Add(rel);
  TotalsBoek(*form, src.Result, src.Bank, EncodeDate(year, 2, 1), 1000, nummer, "", "totaal inkomen");
  TotalsBoek(*form, src.Bank, src.Result, EncodeDate(year, 3, 1), 250, nummer, "", "totaal uitgave");
  const uint8_t stateBefore = s.AppState;
  const fs::path pdf = test::ShotPath("reltotals_print.pdf");
  test::PrinterToPdf toPdf(pdf);
  const std::string bankNaam = b.Bronnen[src.Bank].Naam, resultNaam = b.Bronnen[src.Result].Naam;

  InTotals<TRelTotalsForm>(*form, "RelTotals", [&](TRelTotalsForm& w) {
    EXPECT_EQ(s.AppState, asRelatieTotalen);
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), rpRelatie);
    EXPECT_EQ(w.StartDate, EncodeDate(year, 1, 1));
    EXPECT_EQ(w.EndDate, EncodeDate(year, 12, 31));
    // The counterparty chosen in its box as the user picks it.
    const int idx = w.RelCB->findText("Totaaltest, Tina");
    ASSERT_GE(idx, 0);
    w.RelCB->setCurrentIndex(idx);
    emit w.RelCB->activated(idx);
    EXPECT_EQ(w.State.RelatieId, nummer);
    EXPECT_EQ(w.windowTitle().toStdString(), "Relatie versus Bron - Totalen per relatie \"Totaaltest, Tina\"");
    const TKVGrid* g = w.RTGrid;
    ASSERT_EQ(g->Model().GetRows(), 1 + 1 + 1) << "one source row and \"Totaal\"";
    EXPECT_EQ(TotalsCell(g, 0, 0), "Bron");
    EXPECT_EQ(TotalsCell(g, 1, 0), "Inkomsten");
    EXPECT_EQ(TotalsCell(g, 0, 1), resultNaam);
    EXPECT_EQ(TotalsNumber(g, 1, 1), 1000);
    EXPECT_EQ(TotalsNumber(g, 2, 1), 250);
    EXPECT_EQ(TotalsCell(g, 0, 2), "Totaal");
    EXPECT_EQ(TotalsNumber(g, 3, 2), 750);
    test::SaveShot(&w, "reltotals_relatie");

    // The list of that source's transactions with the counterparty, in state 27.
    TTotalsListSeen seen;
    TotalsWhenListShows(seen, s);
    w.RTGrid->Model().SetCurrentCell(1, 1);
    w.OSList->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return seen.Mode >= 0 && QApplication::activeModalWidget() == &w; },
                               test::kPatienceMs));
    EXPECT_EQ(seen.Mode, asRelatieTotalen);
    EXPECT_EQ(seen.AppState, asRelatieTotalen);
    EXPECT_EQ(seen.Rows, 2);
    EXPECT_EQ(b.Selecties[0].RelatieNr, nummer);
    EXPECT_EQ(b.Selecties[0].VanBron, src.Result);
    EXPECT_EQ(s.AppState, asRelatieTotalen);

    // The old counterparties offered or not.
    const int shown = w.RelCB->count();
    w.AllRelations->trigger();
    EXPECT_TRUE(w.State.ShowInactive);
    EXPECT_GE(w.RelCB->count(), shown);
    EXPECT_EQ(w.RelatieText(), "Totaaltest, Tina") << "the choice stays";
    w.AllRelations->trigger();

    // "Totalen per Bron": the bank, with a row per counterparty; ours counts both ways.
    w.RibPageControl1->SetActivePageIndex(rpBron);
    EXPECT_FALSE(w.State.PerRelatie);
    w.BronBox->SetBronNrSelected(src.Bank);
    w.BronBox->OnChange();
    EXPECT_EQ(w.windowTitle().toStdString(), "Relatie versus Bron - Totalen per bron \"" + bankNaam + "\"");
    EXPECT_EQ(TotalsCell(g, 0, 0), "Relatie");
    const int row = TotalsRow(g, "Totaaltest, Tina");
    ASSERT_GT(row, 0);
    EXPECT_EQ(TotalsNumber(g, 1, row), 1000);
    EXPECT_EQ(TotalsNumber(g, 2, row), 250);
    test::SaveShot(&w, "reltotals_bron");

    // "Bron-Boom": another source chosen in the source chooser, the picker follows.
    test::WhenShown<TKiesBronnenForm>([&](TKiesBronnenForm* d) {
      d->BronTree->CheckBronnen(TSelectedArray{0, src.Result}, 1);
      d->Button1->click();
    });
    w.BrTree->trigger();
    EXPECT_EQ(w.State.BronIndex, src.Result);
    EXPECT_EQ(w.BronBox->BronNrSelected(), src.Result);
    EXPECT_EQ(w.windowTitle().toStdString(), "Relatie versus Bron - Totalen per bron \"" + resultNaam + "\"");
    w.BronBox->SetBronNrSelected(src.Bank);
    w.BronBox->OnChange();

    // A booking made while the window is open shows once the operation is over.
    TotalsBoek(*form, src.Bank, src.Result, EncodeDate(year, 4, 1), 50, nummer, "", "totaal later");
    ASSERT_TRUE(test::RunUntil([&]() { return TotalsRow(g, "Totaaltest, Tina") > 0 &&
                                              TotalsNumber(g, 2, TotalsRow(g, "Totaaltest, Tina")) == 300; },
                               5000));

    // The chart: a series per counterparty row, the largest first, "Totaal" left out.
    int series = 0, points = 0;
    std::string first;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      const TGrafIt& gi = chart->GrafitBox1->GrafIt();
      series = gi.Data.NumberOfSeries;
      points = gi.Data.PointsPerSeries;
      first = gi.Data.SerieNames[1];
      test::SaveShot(chart, "reltotals_grafiek");
      chart->reject();
    });
    w.Verdeling_grafiek->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return series > 0 && QApplication::activeModalWidget() == &w; }, test::kPatienceMs));
    EXPECT_EQ(series, g->Model().LastDataRow);
    EXPECT_EQ(points, 2);
    EXPECT_NE(w.LastChartFile.find("relatie_vs_bron.gof"), std::string::npos);
    EXPECT_EQ(w.LastChart.SerieNames[0], first);
    for (const std::string& n : w.LastChart.SerieNames) EXPECT_NE(n, "Totaal");

    // On paper: the period line above the table.
    test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
    EXPECT_TRUE(w.PrintTabelExecute());
    // Every column header and the title whole on paper.
    const QStringList missing = test::MissingFromPrint(pdf, {&w.RTGrid->Model()}, {w.windowTitle()});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();

    // A year back: the period moves, the boxes of both pages follow.
    w.VorigJaar->trigger();
    EXPECT_EQ(w.StartDate, EncodeDate(year - 1, 1, 1));
    EXPECT_EQ(w.PeriodBoxes[0].StartJaar->currentText().toStdString(), std::to_string(year - 1));
  });
  EXPECT_EQ(s.AppState, stateBefore);

  // The next opening keeps the view, the source and the counterparty, and starts on the book year.
  InTotals<TRelTotalsForm>(*form, "RelTotals", [&](TRelTotalsForm& w) {
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), rpBron);
    EXPECT_EQ(w.State.BronIndex, src.Bank);
    EXPECT_EQ(w.State.RelatieId, nummer);
    EXPECT_EQ(w.RelatieText(), "Totaaltest, Tina");
    EXPECT_EQ(w.StartDate, EncodeDate(year, 1, 1));
  });
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  const std::string y = std::to_string(year);
  EXPECT_NE(text.find("Periode: 01-01-" + y + " t/m 31-12-" + y), std::string::npos) << text;
  EXPECT_NE(text.find("Relatie versus Bron - Totalen per bron"), std::string::npos) << text;
  EXPECT_NE(text.find("Totaaltest, Tina"), std::string::npos) << text;
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, CodeTotalsFromTheRibbonCountsCodesOfAnyCaseAndPrints) {
  auto form = Start({book});
  Book& b = form->run.book;
  const Session& s = form->run.session;
  const int year = s.CurBoekjaar;
  const TTotalsSources src = TotalsSourcesOf(b, year);
  ASSERT_GT(src.Bank, 0);
  ASSERT_GT(src.Result, 0);
  b.Opties.BronTypeMode = true;
  TotalsBoek(*form, src.Bank, src.Result, EncodeDate(year, 2, 1), 40, 0, "Zzcode", "eerste");
  TotalsBoek(*form, src.Bank, src.Result, EncodeDate(year, 3, 1), 60, 0, "ZZCODE", "tweede");
  TotalsBoek(*form, src.Bank, src.Result, EncodeDate(year, 3, 2), 7, 0, "ZzcodeLang", "langer");
  const uint8_t stateBefore = s.AppState;
  const fs::path pdf = test::ShotPath("codetotals_print.pdf");
  test::PrinterToPdf toPdf(pdf);

  InTotals<TCodeTotalsForm>(*form, "CodeTotals", [&](TCodeTotalsForm& w) {
    EXPECT_EQ(s.AppState, asCodeTotalen);
    EXPECT_EQ(w.windowTitle().toStdString(), CodeTotalsCaption(s, EncodeDate(year, 1, 1), EncodeDate(year, 12, 31)));
    const TKVGrid* g = w.RTGrid;
    EXPECT_EQ(TotalsCell(g, 0, 0), "Code");
    EXPECT_EQ(TotalsCell(g, 4, 0), "Saldo");
    const int row = TotalsRow(g, "Zzcode");
    ASSERT_GT(row, 0);
    EXPECT_EQ(TotalsRow(g, "ZZCODE"), -1) << "one row, as first written";
    EXPECT_EQ(TotalsNumber(g, 1, row), 2);
    EXPECT_EQ(TotalsNumber(g, 3, row), 100);
    test::SaveShot(&w, "codetotals");

    // The list of the code: its two transactions, not the longer code's, in state 32.
    TTotalsListSeen seen;
    TotalsWhenListShows(seen, s);
    w.RTGrid->Model().SetCurrentCell(0, row);
    w.OSList->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return seen.Mode >= 0 && QApplication::activeModalWidget() == &w; },
                               test::kPatienceMs));
    EXPECT_EQ(seen.Mode, asCodeTotalen);
    EXPECT_EQ(seen.AppState, asCodeTotalen);
    EXPECT_EQ(seen.Rows, 2);
    EXPECT_EQ(b.Selecties[0].Code, "Zzcode");

    // The chart: three series over the codes, the series panel shown.
    int series = 0;
    bool seriesPanel = false;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      series = chart->GrafitBox1->GrafIt().Data.NumberOfSeries;
      seriesPanel = chart->SeriesPanel->isVisible();
      test::SaveShot(chart, "codetotals_grafiek");
      chart->reject();
    });
    w.Verdeling_grafiek->trigger();
    ASSERT_TRUE(test::RunUntil([&]() { return series > 0 && QApplication::activeModalWidget() == &w; }, test::kPatienceMs));
    EXPECT_EQ(series, 3);
    EXPECT_TRUE(seriesPanel);
    EXPECT_NE(w.LastChartFile.find("SaldoPerCode.gof"), std::string::npos);
    EXPECT_EQ(static_cast<int>(w.LastChart.XLabels.size()), g->Model().LastDataRow);

    // Printing offers the font scale, the selection, the page scale and the headers.
    bool allPanels = false;
    test::WhenShown<TPrintOptionsForm>([&](TPrintOptionsForm* d) {
      allPanels = d->FontPanel->isVisible() && d->SelectionPanel->isVisible() && d->PagePanel->isVisible() &&
                  d->HeadersPanel->isVisible();
      d->PrintBut->click();
    });
    EXPECT_TRUE(w.PrintTabelExecute());
    EXPECT_TRUE(allPanels);
    const QStringList missing = test::MissingFromPrint(pdf, {&w.RTGrid->Model()}, {w.windowTitle()});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();

    // Ctrl+H a year back, Ctrl+B the selected book year again, as the keys of the grid's window.
    w.activateWindow();
    w.RTGrid->setFocus();
    QApplication::processEvents();
    QTest::keyClick(w.RTGrid, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(w.StartDate, EncodeDate(year - 1, 1, 1));
    EXPECT_EQ(w.windowTitle().toStdString(), CodeTotalsCaption(s, EncodeDate(year - 1, 1, 1), EncodeDate(year - 1, 12, 31)));
    QTest::keyClick(w.RTGrid, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(w.EndDate, EncodeDate(year, 12, 31));

    // A booking with the code while the window is open counts at once.
    TotalsBoek(*form, src.Bank, src.Result, EncodeDate(year, 5, 1), 1, 0, "zzCODE", "derde");
    ASSERT_TRUE(test::RunUntil([&]() { return TotalsNumber(g, 1, TotalsRow(g, "Zzcode")) == 3; }, 5000));
  });
  EXPECT_EQ(s.AppState, stateBefore);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  EXPECT_NE(text.find("Totalen per code"), std::string::npos) << text;
  EXPECT_NE(text.find("Zzcode"), std::string::npos) << text;
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
