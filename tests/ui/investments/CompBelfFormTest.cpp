// The fund comparison window from the running program: a fund's status from a click on its
// button in the status mode (its figures, its chart or its orders, printed), its orders from the
// fund button's menu, and the comparison of the funds from the ribbon's "Overzichten" with the
// period table printed; the next opening comes back on the page left. The fund button's menu
// opens its status with the chart, whose legend sets the series ticks; the comparison's charts
// open in a window of their own, and the fixed periods leave a period without a price out.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <cmath>

#include "InvestmentsTestUtil.h"
#include "PdfTools.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/investments/TCompBelfForm.h"

namespace kv {
using test::MainCommands;

namespace {

// A fund bought on 2 January (100 at 10) that paid 100 of dividend to the bank on 1 March.
int CompBelfFormFund(TKasvoloMainForm& form) {
  Book& b = form.run.book;
  Session& s = form.run.session;
  const int fonds = test::PlacedFund(form, "Statusfonds", 300, 300);
  const int bank = test::BankButton(form)->Index;
  const belegingsfondsen& f = b.Belfondsen[fonds];
  Overschrijvingen koop;
  koop.VanBron = static_cast<uint16_t>(bank);
  koop.NaarBron = f.BronNr;
  koop.Datum = koop.BoekDatum = koop.RenteDatum = EncodeDate(2024, 1, 2);
  koop.Boekjaar = 2024;
  koop.Bedrag = koop.OrigineelBedrag = 1000;
  koop.Valuta = 1;
  koop.AantalAandelen = 100;
  koop.PrijsPerAandeel = 10;
  koop.Omschrijving = "Aankoop Statusfonds";
  EXPECT_TRUE(InsertBelFWOS(b, s, koop, fonds));
  Overschrijvingen div = koop;
  div.VanBron = f.DividendBronNr;
  div.NaarBron = static_cast<uint16_t>(bank);
  div.Datum = div.BoekDatum = div.RenteDatum = EncodeDate(2024, 3, 1);
  div.Bedrag = div.OrigineelBedrag = 100;
  div.AantalAandelen = 0;
  div.PrijsPerAandeel = 0;
  div.Omschrijving = "Dividend";
  EXPECT_TRUE(InsertWOS(b, s, div));
  RebuildBelfonds(b, s, b.FirstBoekjaar, fonds, true);
  return fonds;
}

// A left click on the legend entry of series `serie` of a drawn chart, found by the chart itself.
bool CompBelfLegendClick(TGrafitBox& box, int serie, Qt::KeyboardModifiers mods) {
  box.grab();  // drawn, so that the legend has its place
  for (int y = 0; y < box.height(); y += 2)
    for (int x = 0; x < box.width(); x += 2)
      if (box.GrafIt().LegendSerieAt(x, y) == serie) {
        test::SendMouse(&box, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, mods);
        test::SendMouse(&box, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, mods);
        return true;
      }
  const auto& l = box.GrafIt().LegendBox;
  ADD_FAILURE() << "legend " << l.Shown << " " << l.Left << "," << l.Top << " " << l.Right << " rows " << l.Rows
                << " rh " << l.RowHeight << " box " << box.width() << "x" << box.height() << " visible "
                << box.isVisible() << " ready " << box.GrafIt().ReadyToDraw;
  return false;
}

// The fund button's menu item `item`, chosen with a right click on the button.
void CompBelfFromMenu(TKasvoloButton* button, const QString& item) {
  test::WhenPopupShows([item](QMenu* menu) {
    for (QAction* a : menu->actions())
      if (a->text() == item) {
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
      }
    menu->close();
  });
  test::SendMouse(button, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
  test::SendMouse(button, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
}

}  // namespace

TEST_F(MainCommands, AFundsStatusAndOrdersOpenFromItsButtonAndPrint) {
  auto form = Start({book});
  const int fonds = CompBelfFormFund(*form);
  const fs::path pdf = test::ShotPath("fund_status_print.pdf");
  test::PrinterToPdf toPdf(pdf);

  // The status mode: a click on the fund's button opens its status.
  ASSERT_TRUE(Action(*form, "st_belfinfo")->isEnabled());
  Run(*form, "st_belfinfo");
  EXPECT_EQ(form->run.session.AppState, asBelfondsInfo);
  ASSERT_TRUE(test::DriveWindow<TCompBelfForm>([&] { test::ClickButton(test::FundButton(*form, fonds)); },
                                               [&](TCompBelfForm* w) {
    EXPECT_TRUE(w->StatusPage());
    EXPECT_EQ(w->StatusFonds(), fonds);
    EXPECT_EQ(w->Pages->currentIndex(), 1);
    EXPECT_EQ(w->windowTitle().toStdString(),
              "Status en Rendement beleggingsfonds \"Statusfonds\" 01-01-2024 t/m 15-06-2024");
    const TBelfStatusTexts& t = w->StatusTexts();
    EXPECT_EQ(t.EindAantal, "100,0000");
    // 1000 held from 2 January to 15 June, 100 paid out: 100 x 36500 / (165 x 1000).
    ASSERT_EQ(t.Rendementen.size(), 4u);
    EXPECT_EQ(t.Rendementen[3].second, "22,12% (\xE2\x82\xAC 100,00)");
    EXPECT_EQ(w->StatusBottom->currentWidget(), static_cast<QWidget*>(w->StatusGraph));
    test::SaveShot(w, "fund_status");
    test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
    EXPECT_TRUE(w->PrintTabelExecute());
    const QStringList missing = test::MissingFromPrint(pdf, {}, {w->windowTitle()});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
    {
      // The chart on a page of its own.
      const fs::path chartPdf = test::ShotPath("fund_status_chart.pdf");
      test::PrinterToPdf chartToPdf(chartPdf);
      EXPECT_TRUE(w->PrintGrafiekExecute());
      EXPECT_TRUE(fs::exists(chartPdf));
      const std::string chart =
          test::RunTool("pdftotext", {QString::fromStdString(chartPdf.string()), "-"}).toStdString();
      EXPECT_NE(chart.find("Statusfonds Beleggingsfonds"), std::string::npos) << chart;
    }
    // The orders instead of the chart.
    w->CB_Orders->trigger();
    EXPECT_EQ(w->StatusBottom->currentWidget(), static_cast<QWidget*>(w->OrdersGrid));
    const TKVGridModel& g = w->OrdersGrid->Model();
    ASSERT_EQ(g.GetRows(), 3);
    EXPECT_EQ(g.CellData(1, 2).AsString(), "Aankoop Statusfonds");
    EXPECT_DOUBLE_EQ(g.CellData(7, 2).AsFloat(), 1000);
    EXPECT_EQ(w->windowTitle().toStdString().rfind("Beleggingsfondsorders \"Statusfonds\"", 0), 0u);
    test::SaveShot(w, "fund_orders");
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  // The fund's composition from its first price's date on.
  for (const char* part : {"Samenstelling op 02-01-2024", "Samenstelling op 15-06-2024", "Overzicht", "Totaal Gestort",
                           "Statusfonds Beleggingsfonds", "Rendement gebaseerd op:"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;

  // The fund button's menu: "Beleggingsfondsorders" opens on the orders.
  Run(*form, "st_OverschrijvingNieuw");  // out of the status mode
  TKasvoloButton* button = test::FundButton(*form, fonds);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(test::DriveWindow<TCompBelfForm>(
      [&] {
        test::WhenPopupShows([](QMenu* menu) {
          for (QAction* a : menu->actions())
            if (a->text() == "Beleggingsfondsorders") {
              EXPECT_TRUE(a->isEnabled());
              a->trigger();
            }
          menu->close();
        });
        test::SendMouse(button, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
        test::SendMouse(button, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
      },
      [&](TCompBelfForm* w) {
        EXPECT_TRUE(w->StatusPage());
        EXPECT_TRUE(w->State().Orders);
        EXPECT_EQ(w->StatusFonds(), fonds);
        w->reject();
      }));
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheFundComparisonOpensFromTheRibbonAndPrintsItsTable) {
  auto form = Start({book});
  const int fonds = CompBelfFormFund(*form);
  const fs::path pdf = test::ShotPath("fund_comparison_print.pdf");
  test::PrinterToPdf toPdf(pdf);
  ASSERT_TRUE(Action(*form, "Belf_Overzichten")->isEnabled());
  ASSERT_TRUE(test::DriveWindow<TCompBelfForm>([&] { Run(*form, "Belf_Overzichten"); }, [&](TCompBelfForm* w) {
    EXPECT_FALSE(w->StatusPage()) << "a first opening shows the comparison";
    EXPECT_EQ(w->windowTitle().toStdString(), "Saldo's en rendementen beleggingsfondsen van 01-01-2024 t/m 15-06-2024");
    w->CB_SelAll->trigger();
    ASSERT_FALSE(w->Selection().empty());
    const TKVGridModel& g = w->CompGrid->Model();
    int col = 0;
    for (int c = 1; c < g.GetColumns(); ++c)
      if (g.CellData(c, 0).AsString() == "Statusfonds") col = c;
    ASSERT_GT(col, 0);
    EXPECT_EQ(g.CellData(col, 13).AsString(), "22,12");
    // Under the table "Koersen en saldo's": the fund's value ends at 1000.
    ASSERT_TRUE(w->Chart().XY);
    bool seen = false;
    for (std::size_t s = 0; s < w->Chart().SerieNames.size(); ++s)
      if (w->Chart().SerieNames[s] == "Statusfonds") {
        seen = true;
        EXPECT_DOUBLE_EQ(w->Chart().Points[s].back().second, 1000);
      }
    EXPECT_TRUE(seen);
    test::SaveShot(w, "fund_comparison");
    // The returns chart: the fund's money-weighted return among its four series.
    w->CB_Grafiek_Rendement->trigger();
    ASSERT_EQ(w->Chart().Values.size(), 4u);
    const std::vector<std::string>& labels = w->Chart().Labels;
    const auto at = std::find(labels.begin(), labels.end(), "Statusfonds");
    ASSERT_NE(at, labels.end());
    EXPECT_NEAR(w->Chart().Values[3][static_cast<std::size_t>(at - labels.begin())], 100.0 * 36500 / 165000, 1e-9);
    EXPECT_FALSE(w->CB_GT[0]->isEnabled()) << "the chart types belong to \"Koersen en saldo's\"";
    // The fixed periods: the year to date among the months back.
    w->CB_Overzicht2->trigger();
    EXPECT_EQ(w->windowTitle().toStdString(), "Rendementen beleggingsfondsen");
    EXPECT_EQ(w->CompGrid->Model().CellData(3, 0).AsString(), "YTD") << "in June after 1 and 3 months";
    w->CB_Overzicht1->trigger();
    // A year back: the table's period follows.
    w->CB_VorigJaar->trigger();
    EXPECT_EQ(YearOf(w->State().Start), 2023);
    EXPECT_NE(w->windowTitle().toStdString().find("01-01-2023"), std::string::npos) << w->windowTitle().toStdString();
    w->CB_HuidigBoekjaar->trigger();
    EXPECT_EQ(w->State().Start, EncodeDate(2024, 1, 1));
    test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
    EXPECT_TRUE(w->PrintTabelExecute());
    const QStringList missing = test::MissingFromPrint(pdf, {&w->CompGrid->Model()}, {w->windowTitle()});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
    // The status page, left there for the next opening.
    w->RibPageControl1->SetActivePageIndex(1);
    EXPECT_TRUE(w->StatusPage());
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  EXPECT_NE(text.find("Rendement (%)"), std::string::npos) << text;
  EXPECT_NE(text.find("Statusfonds"), std::string::npos) << text;

  ASSERT_TRUE(test::DriveWindow<TCompBelfForm>([&] { Run(*form, "Belf_Overzichten"); }, [&](TCompBelfForm* w) {
    EXPECT_TRUE(w->StatusPage());
    EXPECT_FALSE(w->Selection().empty()) << "the selection is kept";
    w->reject();
  }));
  (void)fonds;
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv

namespace kv {

TEST_F(MainCommands, TheStatusChartsLegendSetsItsTicksAndTheComparisonsChartsOpenInAWindow) {
  auto form = Start({book});
  const int fonds = CompBelfFormFund(*form);
  TKasvoloButton* button = test::FundButton(*form, fonds);
  ASSERT_NE(button, nullptr);

  // "Status en Rendement" of the fund's menu: its status with the chart, all four series shown.
  const auto ticks = [](TCompBelfForm* w) {
    return std::vector<bool>{w->BI_Saldo->isChecked(), w->BI_Koers->isChecked(), w->BI_SIVD->isChecked(),
                             w->BI_SIV->isChecked()};
  };
  ASSERT_TRUE(test::DriveWindow<TCompBelfForm>([&] { CompBelfFromMenu(button, "Status en Rendement"); },
                                               [&](TCompBelfForm* w) {
    EXPECT_TRUE(w->StatusPage());
    EXPECT_FALSE(w->State().Orders);
    EXPECT_EQ(w->StatusFonds(), fonds);
    EXPECT_EQ(w->StatusBottom->currentWidget(), static_cast<QWidget*>(w->StatusGraph));
    EXPECT_EQ(w->windowTitle().toStdString().rfind("Status en Rendement beleggingsfonds \"Statusfonds\"", 0), 0u);
    EXPECT_EQ(ticks(w), (std::vector<bool>{true, true, true, true}));
    // A click on "Koers" in the legend hides it; Ctrl with "Start+Inleg-Verkoop" shows that alone.
    EXPECT_TRUE(CompBelfLegendClick(*w->StatusGraph, 2, Qt::NoModifier));
    EXPECT_EQ(ticks(w), (std::vector<bool>{true, false, true, true}));
    EXPECT_TRUE(CompBelfLegendClick(*w->StatusGraph, 4, Qt::ControlModifier));
    EXPECT_EQ(ticks(w), (std::vector<bool>{false, false, false, true}));
    // The ticks draw the chart again: what the legend chose stays chosen.
    w->BI_Saldo->trigger();
    const auto& shown = w->StatusGraph->GrafIt().Settings.SerieVisible;
    EXPECT_EQ(std::vector<int>({shown[1], shown[2], shown[3], shown[4]}), std::vector<int>({1, 0, 0, 1}));
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  // Kept for the next opening.
  ASSERT_TRUE(test::DriveWindow<TCompBelfForm>([&] { CompBelfFromMenu(button, "Status en Rendement"); },
                                               [&](TCompBelfForm* w) {
    EXPECT_EQ(ticks(w), (std::vector<bool>{true, false, false, true}));
    // The comparison page with every fund.
    w->RibPageControl1->SetActivePageIndex(0);
    ASSERT_FALSE(w->StatusPage());
    w->CB_SelAll->trigger();

    // Each chart in a window of its own, with the chart of the page's choice.
    struct Venster {
      QAction* action;
      const char* title;
    };
    for (const Venster& v : {Venster{w->CB_Grafiek_koersen_venster, "Saldo's Beleggingsfondsen"},
                             Venster{w->CB_Grafiek_Rendement_venster, "Rendementen beleggingsfondsen"},
                             Venster{w->CB_Grafiek_verdeling_venster, "Saldoverdeling beleggingsfondsen"}}) {
      ASSERT_TRUE(v.action->isEnabled()) << v.title;
      bool shown = false;
      test::WhenShown<TGrafForm>([&](TGrafForm* g) {
        shown = true;
        const TGrafIt& chart = g->GrafitBox1->GrafIt();
        EXPECT_EQ(chart.Data.DefaultTitles.Header1, v.title);
        bool named = false;
        for (int s = 1; s <= chart.Data.NumberOfSeries; ++s)
          if (chart.Data.SerieNames[static_cast<std::size_t>(s)] == "Statusfonds") named = true;
        for (int p = 1; p <= chart.Data.PointsPerSeries; ++p)
          if (chart.Data.PointLabels[static_cast<std::size_t>(p)] == "Statusfonds") named = true;
        EXPECT_TRUE(named) << v.title;
        test::SaveShot(g, "fund_chart_window");
        g->reject();
      });
      v.action->trigger();
      EXPECT_TRUE(shown) << v.title;
    }

    // The fixed periods: the fund, bought on 2 January, has no price 60 months back: an empty cell
    // of the table is no point of its line, a return shown is one.
    w->CB_Overzicht2->trigger();
    const TGrafIt& chart = w->CompGraph->GrafIt();
    const TKVGridModel& table = w->CompGrid->Model();
    int serie = 0, row = 0;
    for (int s = 1; s <= chart.Data.NumberOfSeries; ++s)
      if (chart.Data.SerieNames[static_cast<std::size_t>(s)] == "Statusfonds") serie = s;
    for (int r = 1; r < table.GetRows(); ++r)
      if (table.CellData(0, r).AsString() == "Statusfonds") row = r;
    ASSERT_GT(serie, 0);
    ASSERT_GT(row, 0);
    ASSERT_EQ(chart.Data.PointsPerSeries, 8);
    for (int p = 1; p <= 8; ++p) {
      const std::string label = chart.Data.PointLabels[static_cast<std::size_t>(p)];
      ASSERT_EQ(table.CellData(p, 0).AsString(), label);
      const bool empty = table.CellData(p, row).AsString().empty();
      EXPECT_EQ(std::isnan(chart.Data.Y(serie, p)), empty) << label;
      if (label == "1") {
        EXPECT_FALSE(empty) << "held for five months";
      }
      if (label == "60") {
        EXPECT_TRUE(empty) << "bought this year";
      }
    }
    test::SaveShot(w, "fund_fixed_periods");
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
