// The consumption window in the running program, opened by its command ("Gas, elektra en water
// verbruik", Ctrl+E): on a book without locations it offers to make one, the locations dialog
// makes a consumption with the units of its kind and refuses a factor that is no number, a
// cancelled new consumption leaves nothing, a reading that is no number is refused in the
// readings dialog, the table follows what was entered and imported, the window's options
// come back the next time it opens, a copy onto another location skips the days it has, a
// supplier's export is read with a consumption chosen per register, the chart of a filtered
// table draws the hidden days silver, and the weather page offers and fetches the weather files
// and switches its chart's dark colours.
#include <QApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

#include "engine/components/chart/GrafItComp.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/grid/TKVDGForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/transactions/TEdBedragForm.h"

#include "../components/grid/GridViewTestUtil.h"
#include "../mainwindow/MainCommandsFixture.h"
#include "KeyUtil.h"
#include "PdfTools.h"
#include "TinyHttpServer.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/consumption/KVGLWBeheer.h"
#include "engine/consumption/KVGLWTabel.h"
#include "engine/consumption/KVGLWVerbruik.h"
#include "engine/consumption/KVWeather.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/consumption/TGLWVerbruikForm.h"
#include "ui/mainwindow/TOptiesForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Drives the consumption window: opened by its command, `act` runs once it shows (after
// whatever its opening asked), and the window is closed afterwards.
void WithConsumptionWindow(TKasvoloMainForm& form, std::function<void(TGLWVerbruikForm*)> act) {
  QAction* a = MainAction(&form, "GLWVerbruik");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled());
  bool shown = false;
  test::WhenShown<TGLWVerbruikForm>([&shown, act](TGLWVerbruikForm* w) {
    shown = true;
    act(w);
    w->reject();
  });
  a->trigger();
  EXPECT_TRUE(shown);
}

// A location with gas and electricity: gas read on 1 January, 1 February (with a remark) and
// 1 March 2023 (a new meter starting at 12), electricity on 1 February.
struct GLWFormBook {
  int huis = 0, gas = 0, stroom = 0;
  explicit GLWFormBook(Book& b) {
    huis = NieuweWoning(b, "Dorpsstraat 1");
    for (const char* naam : {"Gas", "Stroom"}) {
      auto t = NieuwGLWType(b, huis, EncodeDate(2023, 1, 1));
      t->Naam = naam;
      t->Eenheid1 = naam == std::string("Gas") ? "m3" : "kWh";
      (naam == std::string("Gas") ? gas : stroom) = b.GLWTypes.Add(*t);
    }
    Stand(b, gas, EncodeDate(2023, 1, 1), 900);
    Stand(b, gas, EncodeDate(2023, 2, 1), 950).OpmerkingNr = StoreRemark(b, 0, "meter gewisseld");
    WGasLichtWater2& nieuw = Stand(b, gas, EncodeDate(2023, 3, 1), 990);
    nieuw.NieuweMeter = 1;
    nieuw.StartStand = 12;
    Stand(b, stroom, EncodeDate(2023, 2, 1), 5000);
  }
  static WGasLichtWater2& Stand(Book& b, int type, TDateTime datum, double stand) {
    WGasLichtWater2 s;
    s.Woningnummer = b.Woningen[1].Woningnummer;
    s.Verbruiktypenummer = b.GLWTypes[type].Verbruiktypenummer;
    s.Datum = datum;
    s.Meterstand = stand;
    s.PrijsPerEenheid = 0.8;
    s.VasteKosten = 200;
    return b.GLWStanden[b.GLWStanden.Add(s)];
  }
};

// A click on a table cell (shown row) as the user makes it.
void GLWFormClickCell(TKVGrid* grid, int row, int col) {
  grid->ScrollIntoView(col, row);
  TRect r;
  ASSERT_TRUE(grid->CellRect(col, row, r));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

// The days the readings or costs view shows: its rows between the three header rows and the
// three statistics rows.
int GLWFormDays(TGLWVerbruikForm* w) { return w->VBGrid->Model().GetRows() - 6; }

// The text of the cell of day `day` (1 the first) in column `col`.
std::string GLWFormDayText(TGLWVerbruikForm* w, int day, int col) {
  const TKVGridModel& m = w->VBGrid->Model();
  return m.GetCellText(ctmScreen, m.GetDataRow(day + 2), col);
}

}  // namespace

TEST_F(MainCommands, TheConsumptionWindowsRibbonPagesOptionsPeriodPricesRemarksKeysPrintAndChart) {
  auto form = Start({book});
  Book& b = form->run.book;
  const GLWFormBook f(b);
  b.Opties.GLWVerbruikRibbonTabsel = 1;
  const TDateTime jan = EncodeDate(2023, 1, 1), feb = EncodeDate(2023, 2, 1), mrt = EncodeDate(2023, 3, 1);
  bool chartShown = false;
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    TRibPageControl& ribbon = *w->RibPageControl1;
    ASSERT_EQ(ribbon.PageCount(), 7);
    EXPECT_EQ(ribbon.ActivePageIndex(), 1) << "the page last shown";
    EXPECT_EQ(w->Weergave(), 1);
    // The stored period of a fresh location is none: the readings' whole range.
    EXPECT_EQ(w->Periode().Start, jan);
    EXPECT_EQ(w->Periode().Eind, mrt);
    ASSERT_EQ(GLWFormDays(w), 3);
    EXPECT_EQ(w->windowTitle(), "Gas, elektra en waterverbruik \"Dorpsstraat 1\"  01-01-2023 t/m 01-03-2023");

    // The views: "Kosten" offers the fixed costs; "Periode" keeps the view; "Maandoverzicht"
    // offers them only with its costs on.
    ribbon.SetActivePageIndex(2);
    EXPECT_EQ(w->Weergave(), 2);
    EXPECT_TRUE(w->Incl_Vaste_kosten->isEnabled());
    ribbon.SetActivePageIndex(5);
    EXPECT_EQ(w->Weergave(), 2);
    ribbon.SetActivePageIndex(4);
    EXPECT_EQ(w->Weergave(), 4);
    EXPECT_FALSE(w->Incl_Vaste_kosten->isEnabled());
    w->MaandKosten->trigger();
    EXPECT_TRUE(w->Incl_Vaste_kosten->isEnabled());

    // Totals per group: no price change, no copy or move, no use per weather unit (shown in the
    // costs view: prices are changed and readings copied in the readings and costs views only).
    ribbon.SetActivePageIndex(2);
    w->Weergegevens->trigger();
    EXPECT_TRUE(w->Verbruik_per_weereenheid->isEnabled());
    host.Clear();
    w->Verbruik_per_weereenheid->trigger();
    ASSERT_EQ(host.Count(), 1u) << "no consumption depends on the weather";
    EXPECT_EQ(host.Messages()[0].rfind("Voor deze functie moet u per verbruik aangeven", 0), 0u);
    w->TotalenPerGroep->trigger();
    EXPECT_FALSE(w->PrijzenWijzigen->isEnabled());
    EXPECT_FALSE(w->MoveCopyGLW->isEnabled());
    EXPECT_FALSE(w->Verbruik_per_weereenheid->isEnabled());
    EXPECT_FALSE(w->Verbruik_per_weereenheid->isChecked());
    w->TotalenPerGroep->trigger();
    EXPECT_TRUE(w->PrijzenWijzigen->isEnabled());
    EXPECT_TRUE(w->MoveCopyGLW->isEnabled());

    // The period: the end month one back leaves two days; "31 december" goes as far as the
    // readings go; the panels name the dates and the location keeps the period.
    ribbon.SetActivePageIndex(5);
    EXPECT_EQ(w->StartJaarCB->currentText(), "2023");
    const int maand = w->EindMaandCB->currentIndex();
    ASSERT_GT(maand, 0);
    w->EindMaandCB->setCurrentIndex(maand - 1);
    emit w->EindMaandCB->activated(maand - 1);
    EXPECT_EQ(w->Periode().Eind, feb);
    EXPECT_EQ(GLWFormDays(w), 2);
    EXPECT_EQ(w->EindPanel->RibGroupName(), "Eind: " + ShortDateCaption(feb, DutchFormatSettings()));
    EXPECT_EQ(b.Woningen[f.huis].EindDatum, static_cast<uint16_t>(feb));
    w->Select_31_dec->trigger();
    EXPECT_EQ(w->Periode().Eind, mrt);
    EXPECT_EQ(GLWFormDays(w), 3);
    w->StartDagCB->setCurrentIndex(w->StartDagCB->count() - 1);
    emit w->StartDagCB->activated(w->StartDagCB->count() - 1);
    EXPECT_GT(w->Periode().Start, jan);
    EXPECT_EQ(GLWFormDays(w), 2);
    w->Select_1_jan->trigger();
    EXPECT_EQ(w->Periode().Start, jan);
    w->FullDateRange->trigger();
    EXPECT_EQ(w->Periode().Eind, mrt);

    // The remark panel: the remark, a new meter's start, nothing for electricity.
    ribbon.SetActivePageIndex(1);
    GLWFormClickCell(w->VBGrid, 4, 1);
    EXPECT_TRUE(w->OpmerkingPanel->isVisible());
    EXPECT_EQ(w->OpmerkingPanel->text(), "Opmerking: meter gewisseld");
    GLWFormClickCell(w->VBGrid, 5, 1);
    EXPECT_EQ(w->OpmerkingPanel->text(), "Opmerking: Nieuwe meter. Startstand: 12");
    GLWFormClickCell(w->VBGrid, 4, 5);
    EXPECT_FALSE(w->OpmerkingPanel->isVisible());

    // New prices for gas's first two days: the price changes, the fixed costs' Cancel keeps them.
    w->VBGrid->SelectRange(3, 4, 1, 1);
    bool prijsShown = false, vastShown = false;
    test::WhenShown<TEdBedragForm>([&](TEdBedragForm* d) {
      prijsShown = true;
      EXPECT_EQ(d->windowTitle(), "Variabele kosten wijzigen");
      EXPECT_EQ(d->Ve->text(), "Geef de nieuwe kosten per m3 voor Gas Annuleren is geen wijziging");
      EXPECT_EQ(d->EdBedrag->text(), "0,8000");
      test::WhenShown<TEdBedragForm>([&](TEdBedragForm* v) {
        vastShown = true;
        EXPECT_EQ(v->windowTitle(), "Vaste kosten wijzigen");
        v->EdBedrag->setText("1");
        v->CancelBut->click();
      });
      d->EdBedrag->setText("0,95");
      d->OKBut->click();
    });
    w->PrijzenWijzigen->trigger();
    EXPECT_TRUE(prijsShown && vastShown);
    int gewijzigd = 0;
    for (const auto& s : b.GLWStanden) {
      if (s.Verbruiktypenummer != b.GLWTypes[f.gas].Verbruiktypenummer) continue;
      EXPECT_DOUBLE_EQ(s.VasteKosten, 200);
      gewijzigd += s.PrijsPerEenheid == 0.95;
      if (s.Datum == mrt) {
        EXPECT_DOUBLE_EQ(s.PrijsPerEenheid, 0.8) << "not selected";
      }
    }
    EXPECT_EQ(gewijzigd, 2);

    // The table's keys: Delete asks (Nee keeps all), Insert opens the new day, Enter the day
    // of the current row.
    w->VBGrid->setFocus();
    w->VBGrid->Model().SetCurrentCell(1, 3);
    host.Clear();
    host.Answer(mrNo);
    QTest::keyClick(w->VBGrid, Qt::Key_Delete);
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"Alle geselecteerde verbruikgegevens (Gas) worden verwijderd! Wilt "
                                                        "u doorgaan?"});
    EXPECT_EQ(b.GLWStanden.Count(), 4);
    bool nieuwShown = false, wijzigShown = false;
    test::WhenShown<TMeterstandenform>([&](TMeterstandenform* m) {
      nieuwShown = m->windowTitle() == "Nieuwe verbruiksgegevens";
      m->CancelBut->click();
    });
    QTest::keyClick(w->VBGrid, Qt::Key_Insert);
    test::WhenShown<TMeterstandenform>([&](TMeterstandenform* m) {
      wijzigShown = m->windowTitle() == "Verbruiksgegevens wijzigen" && m->Invoer().InvoerDatum == jan;
      m->CancelBut->click();
    });
    QTest::keyClick(w->VBGrid, Qt::Key_Return);
    EXPECT_TRUE(nieuwShown && wijzigShown);

    // On paper, and as a chart: a series a consumption, each its own readings.
    const fs::path pdf = test::ShotPath("consumption_table_print.pdf");
    {
      test::PrinterToPdf toPdf(pdf);
      test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
      EXPECT_TRUE(w->PrintTabelExecute());
    }
    const QStringList missing = test::MissingFromPrint(pdf, {&w->VBGrid->Model()}, {w->windowTitle()});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
    const QString text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(text.contains("Gas, elektra en waterverbruik")) << text.toStdString();
    EXPECT_TRUE(text.contains("Verbruik")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("01-02-2023\\s+950,0\\s.*\\s5000,0"))) << text.toStdString();
    // Both consumptions ticked in the readings' series list (the weather is shown: its four
    // quantities follow), their readings against the date.
    QListWidget* series = w->SeriesCB[0];
    ASSERT_EQ(series->count(), 6);
    EXPECT_EQ(series->item(0)->text(), "Gas");
    EXPECT_EQ(series->item(2)->text(), "Temperatuur");
    EXPECT_EQ(w->XAsCB[0]->count(), 6);
    series->item(0)->setCheckState(Qt::Checked);
    series->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(w->YAsCB[0]->currentText(), "Meterstanden");
    EXPECT_EQ(w->XAsCB[0]->currentText(), "Datum");
    test::WhenShown<TGrafForm>([&](TGrafForm* g) {
      chartShown = true;
      const TGChartData& data = g->GrafitBox1->GrafIt().Data;
      EXPECT_EQ(data.NumberOfSeries, 2);
      EXPECT_EQ(data.SerieNames[1], "Gas (m3)");
      EXPECT_EQ(data.SerieNames[2], "Stroom (kWh)");
      EXPECT_EQ(data.LastPoint[1], 3);
      EXPECT_DOUBLE_EQ(data.X(1, 2), feb);
      EXPECT_DOUBLE_EQ(data.Y(1, 2), 950);
      EXPECT_DOUBLE_EQ(data.X(2, 1), feb);
      EXPECT_DOUBLE_EQ(data.Y(2, 1), 5000);
      EXPECT_EQ(data.DefaultTitles.Header1, "Meterstanden");
      test::SaveShot(g, "consumption_readings_chart");
      g->reject();
    });
    w->MeterStandenGrafiek->trigger();
    test::SaveShot(w, "consumption_window_ribbon");
    ribbon.SetActivePageIndex(5);
  });
  EXPECT_TRUE(chartShown);
  EXPECT_EQ(b.Opties.GLWVerbruikRibbonTabsel, 5) << "the page comes back the next time";
  const TGLWVensterOpties o = ReadGLWVensterOpties(FormDataEntry(b.Tables.FormDataTable, kGLWVerbruikWindow));
  EXPECT_TRUE(o.MaandKosten);
  EXPECT_TRUE(o.Weergegevens);
  EXPECT_FALSE(o.TotalenPerGroep);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

namespace {

// A key as the keyboard sends it to the focused control: pressed, then released.
void GLWFormStroke(QWidget* w, int key) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != w) target = w;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

bool GLWFormCalendarShown() {
  const TKZWindows* windows = Windows();
  return windows && windows->Calendar && windows->Calendar->isVisible();
}

}  // namespace

TEST_F(MainCommands, TheConsumptionTableSortsAndFiltersAndEachKeyActsOnce) {
  auto form = Start({book});
  Book& b = form->run.book;
  const GLWFormBook f(b);
  b.Opties.GLWVerbruikRibbonTabsel = 1;
  b.Opties.KeyControl = true;
  b.Opties.KeyNr = 'K';
  form->TakeToolWindows(nullptr, nullptr, new TCalForm(form->KalenderContext(), form.get()));
  const TDateTime jan = EncodeDate(2023, 1, 1), mrt = EncodeDate(2023, 3, 1);
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    TKVGrid& grid = *w->VBGrid;
    TKVGridModel& m = grid.Model();
    ASSERT_EQ(GLWFormDays(w), 3);
    // The print dialog offers all its switches.
    const TPrintSettingsRec print = GetPrintSettings(b.Tables, kGLWVerbruikWindow);
    EXPECT_TRUE(print.ShowFontScale && print.ShowPrintSelection && print.ShowAutoFitColumns && print.ShowPageScale &&
                print.ShowPrintHeaders);

    // A filter on the gas readings above 900 hides the first day; the button then removes it.
    EXPECT_TRUE(w->GLW_Filter->isEnabled());
    test::WhenModalShows([](QWidget* d) {
      auto* dialog = qobject_cast<TKVDGForm*>(d);
      ASSERT_NE(dialog, nullptr);
      dialog->MinEdit->setText("900");
      dialog->MinRB->setChecked(true);
      dialog->ApplyButton->click();
    });
    test::ClickCell(grid, 1, 0, Qt::RightButton);
    EXPECT_EQ(m.ActiveFilterCount, 1);
    EXPECT_FALSE(m.RowShown(m.ShownRowOf(3)));
    EXPECT_TRUE(w->GLW_Filter->toolTip().endsWith("Verwijder alle filters"));
    // The chart of the filtered table keeps the hidden day, drawn silver and left out of a
    // fitted line.
    w->SeriesCB[0]->item(0)->setCheckState(Qt::Checked);
    bool gefilterdeGrafiek = false;
    test::WhenShown<TGrafForm>([&](TGrafForm* g) {
      gefilterdeGrafiek = true;
      TGrafIt& e = g->GrafitBox1->GrafIt();
      EXPECT_EQ(e.Data.LastPoint[1], 3);
      ASSERT_TRUE(e.OnPointStyle && e.OnSerieFilter);
      std::vector<TColor> kleuren;
      for (int p = 1; p <= 3; ++p) {
        int size = 5;
        TColor edge = 1, color = 1;
        e.OnPointStyle(1, p, e.Data.Y(1, p), size, edge, color);
        kleuren.push_back(color);
        EXPECT_EQ(e.OnSerieFilter(1, p), color == 0xC0C0C0);
      }
      EXPECT_EQ(kleuren.front(), 0xC0C0C0);
      EXPECT_EQ(kleuren[1], 1) << "a shown day keeps its colour";
      test::SaveShot(g, "consumption_chart_filtered");
      g->reject();
    });
    w->MeterStandenGrafiek->trigger();
    EXPECT_TRUE(gefilterdeGrafiek);
    w->GLW_Filter->trigger();
    EXPECT_EQ(m.ActiveFilterCount, 0);
    EXPECT_TRUE(m.RowShown(m.ShownRowOf(3)));
    EXPECT_TRUE(w->GLW_Filter->toolTip().endsWith("op de kolomkoppen om filters in te stellen."));

    // Sorting on the gas readings twice: the last day first; the statistics stay below.
    test::ClickCell(grid, 1, 0);
    test::ClickCell(grid, 1, 0);
    EXPECT_EQ(m.SortMode(), 2);
    EXPECT_EQ(w->RowDate(3), mrt);
    EXPECT_EQ(m.GetCellText(ctmScreen, m.GetDataRow(m.GetRows() - 3), 0), "Gemiddelde");

    // F7 from the table shows the calendar once and hides it again.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    grid.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(GLWFormCalendarShown());
    GLWFormStroke(w, Qt::Key_F7);
    EXPECT_TRUE(GLWFormCalendarShown()) << "F7 shows the calendar, once";
    GLWFormStroke(w, Qt::Key_F7);
    EXPECT_FALSE(GLWFormCalendarShown());

    // A key pressed on the ribbon goes to the table: down one day.
    m.SetCurrentCell(1, 3);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    w->RibPageControl1->setFocus();
    QApplication::processEvents();
    GLWFormStroke(w, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(m.Row, 4);

    // Insert on the ribbon enters one new day; cancelled, the window stays. (The key used to
    // travel on to the window, with the focus nowhere after the dialog, and enter a second day.)
    int dayDialogs = 0;
    const int readings = b.GLWStanden.Count();
    test::WhenShown<TMeterstandenform>([&](TMeterstandenform* d) {
      ++dayDialogs;
      d->CancelBut->click();
      test::WhenShown<TMeterstandenform>(
          [&](TMeterstandenform* again) {
            ++dayDialogs;
            again->CancelBut->click();
          },
          100);
    });
    w->RibPageControl1->setFocus();
    QApplication::processEvents();
    GLWFormStroke(w, Qt::Key_Insert);
    QTest::qWait(1100);
    EXPECT_EQ(dayDialogs, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.GLWStanden.Count(), readings);

    // The ribbon key from the table.
    w->activateWindow();
    QApplication::processEvents();
    grid.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w->RibPageControl1->KeyboardMode());
    GLWFormStroke(w, Qt::Key_K);
    EXPECT_TRUE(w->RibPageControl1->KeyboardMode());
  });
  // The sort comes back the next time, in the window's words.
  const TGLWVensterOpties o = ReadGLWVensterOpties(FormDataEntry(b.Tables.FormDataTable, kGLWVerbruikWindow));
  EXPECT_EQ(o.SorteerKolomStanden, 1);
  EXPECT_EQ(o.SorteerModusStanden, 2);
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    EXPECT_EQ(w->VBGrid->Model().SortColumn(), 1);
    EXPECT_EQ(w->RowDate(3), mrt);
    EXPECT_EQ(w->RowDate(5), jan);
  });
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheConsumptionWindowsPagesShowTheirViewsAndTheWeatherChart) {
  auto form = Start({book});
  Book& b = form->run.book;
  const GLWFormBook f(b);
  b.Opties.GLWVerbruikRibbonTabsel = 1;
  b.GLWTypes[f.gas].Voorschot = 500;
  b.GLWTypes[f.gas].VoorschotDatum = static_cast<uint16_t>(EncodeDate(2023, 1, 1));
  bool maandShown = false;
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    TRibPageControl& ribbon = *w->RibPageControl1;
    const TKVGridModel& m = w->VBGrid->Model();
    // The readings: four columns a consumption, the advance in the name, its warning colour.
    ASSERT_EQ(m.GetColumns(), 9);
    EXPECT_EQ(GLWFormDayText(w, 2, 0), "01-02-2023");
    EXPECT_EQ(m.GetCellText(ctmScreen, 0, 1), "Gas (<500 m3/jaar)");
    EXPECT_EQ(m.GetCellText(ctmScreen, 1, 4), "Per jaar");
    // 50 m3 in 31 days: 589 a year, between 1.1 and 1.25 times the advance.
    EXPECT_EQ(m.CellFlags(4, m.GetDataRow(4)) & kGLWWaarschuwingKleuren, kGLWMiddelRood);
    test::SaveShot(w, "consumption_readings_view");

    // The costs: five columns a consumption and the two totals.
    ribbon.SetActivePageIndex(2);
    ASSERT_EQ(m.GetColumns(), 13);
    EXPECT_EQ(m.GetCellText(ctmScreen, 0, 1), "Kosten: Gas");
    EXPECT_EQ(m.GetCellText(ctmScreen, 1, 11), "Totaal");
    EXPECT_EQ(GLWFormDayText(w, 2, 1), "0,8000");
    test::SaveShot(w, "consumption_costs_view");

    // The year overview from 1 January: one period.
    ribbon.SetActivePageIndex(3);
    EXPECT_EQ(m.GetCellText(ctmScreen, 0, 0), "Periode");
    EXPECT_EQ(m.GetRows(), 5);
    EXPECT_FALSE(m.SortingAllowed);
    EXPECT_FALSE(w->MeterstandNieuw->isEnabled()) << "readings are entered in the readings and costs views";
    test::SaveShot(w, "consumption_year_view");

    // The month overview: a row a consumption and four of the weather, a column a month; its
    // chart plots the first item.
    w->Weergegevens->trigger();
    ribbon.SetActivePageIndex(4);
    EXPECT_EQ(m.GetCellText(ctmScreen, 0, 0), "Jaar");
    EXPECT_EQ(m.GetCellText(ctmScreen, 1, 1), "Gas (m3/maand)");
    test::SaveShot(w, "consumption_month_view");
    test::WhenShown<TGrafForm>([&](TGrafForm* g) {
      maandShown = true;
      const TGChartData& data = g->GrafitBox1->GrafIt().Data;
      EXPECT_EQ(data.NumberOfSeries, 1);
      EXPECT_EQ(data.SerieNames[1], "2023");
      EXPECT_TRUE(g->Graf_Cumulative->isVisible());
      test::SaveShot(g, "consumption_month_chart");
      g->reject();
    });
    w->MeterStandenGrafiek->trigger();

    // The weather page: its chart in the table's place, against the day of the year a series
    // a year. Without the historic weather file it offers to download it; declined.
    host.Answer(mrNo);
    ribbon.SetActivePageIndex(6);
    EXPECT_FALSE(w->VBGrid->isVisible());
    EXPECT_TRUE(w->WGraph->isVisible());
    EXPECT_EQ(w->WeerGrafiek().Header, "Temperatuur -  De Bilt");
    w->WG_VsDagIntJaar->trigger();
    EXPECT_TRUE(w->WG_VergelijkWinters->isEnabled());
    EXPECT_FALSE(w->WG_Trend->isEnabled());
    ASSERT_EQ(w->WeerGrafiek().Series.size(), 1u);
    EXPECT_EQ(w->WeerGrafiek().Series[0].Naam, std::to_string(YearOf(form->run.session.Today())));
    w->WG_Avg_StdDev->trigger();
    EXPECT_EQ(w->WeerGrafiek().Series.size(), 4u);
    EXPECT_FALSE(w->WG_1901->isEnabled());
    test::SaveShot(w, "consumption_weather_page");
  });
  EXPECT_TRUE(maandShown);
  // The weather page's options come back.
  const TGLWVensterOpties o = ReadGLWVensterOpties(FormDataEntry(b.Tables.FormDataTable, kGLWVerbruikWindow));
  ASSERT_TRUE(o.WeerBewaard);
  EXPECT_TRUE(o.Weer.Schakelaars[5]);
  EXPECT_TRUE(o.Weer.AvgStdDev);
  EXPECT_FALSE(o.VraagDownload1980) << "declined: not offered again";
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    EXPECT_TRUE(w->WG_VsDagIntJaar->isChecked());
    EXPECT_TRUE(w->WG_Avg_StdDev->isChecked());
    EXPECT_EQ(w->RibPageControl1->ActivePageIndex(), 6);
    EXPECT_EQ(w->WeerGrafiek().Series.size(), 4u);
  });
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheWeatherPageOffersTheHistoricFileDownloadsBothAndSwitchesItsDarkColours) {
  const std::string current = WeatherFileBytes({{260, {static_cast<int32_t>(EncodeDate(2024, 1, 1)), {{50, 30, 20}}}}});
  const std::string historic = WeatherFileBytes({{260, {static_cast<int32_t>(EncodeDate(1980, 1, 1)), {{-20, 30, 20}}}}});
  test::TinyHttpServer server({{"/downloads/tempdata.dat", test::TinyHttpServer::Ok(current)},
                               {"/downloads/tempdata19802010.dat", test::TinyHttpServer::Ok(historic)}});
  auto form = Start({book});
  Book& b = form->run.book;
  const GLWFormBook f(b);
  b.Opties.GLWVerbruikRibbonTabsel = 1;
  form->run.DownloadArea = server.Url("/");
  const std::string folder = form->run.Folders.GrafOptFolder;
  host.Clear();
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    TRibPageControl& ribbon = *w->RibPageControl1;
    EXPECT_TRUE(w->WG_Download_19802010->isEnabled());
    EXPECT_TRUE(w->WG_Download_2011->isEnabled());
    EXPECT_EQ(w->WG_StartJaarCB->itemText(0), "2011") << "the current file starts in 2011";

    // Entering the page offers the historic file, declined: nothing fetched, and not offered
    // again while the window is open.
    host.Answer(mrNo);
    ribbon.SetActivePageIndex(6);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message.rfind("Het bestand met de weergegevens van 1988 tot 2011 is niet gevonden.", 0), 0u);
    EXPECT_EQ(server.Requests(), 0);
    ribbon.SetActivePageIndex(1);
    ribbon.SetActivePageIndex(6);
    EXPECT_EQ(host.Count(), 1u);

    // The page's own buttons fetch both files; with the historic one the years start in 1980
    // and its button is done.
    w->WG_Download_2011->trigger();
    EXPECT_EQ(test::ReadFileBytes(folder + "tempdata.dat"), current);
    w->WG_Download_19802010->trigger();
    EXPECT_EQ(test::ReadFileBytes(folder + "tempdata19802010.dat"), historic);
    EXPECT_EQ(w->WG_StartJaarCB->itemText(0), "1980");
    EXPECT_FALSE(w->WG_Download_19802010->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass went";

    // "Dark mode": the chart in the dark colours and back, its series as they were.
    const TGrafIt& e = w->WGraph->GrafIt();
    const std::size_t series = w->WeerGrafiek().Series.size();
    const TColor licht = e.Settings.BackGroundColor;
    EXPECT_FALSE(w->WG_DarkMode->isChecked()) << "the program's chart colours are not dark";
    ASSERT_TRUE(w->WG_DarkMode->isEnabled());
    w->WG_DarkMode->trigger();
    ASSERT_TRUE(w->WG_DarkMode->isChecked());
    EXPECT_TRUE(w->WGraph->DarkMode());
    EXPECT_EQ(e.Settings.BackGroundColor, static_cast<TColor>(form->run.session.Regional.ThemeColors[3]));
    EXPECT_EQ(static_cast<std::size_t>(e.Data.NumberOfSeries), series);
    test::SaveShot(w, "consumption_weather_dark");
    w->WG_DarkMode->trigger();
    EXPECT_FALSE(w->WGraph->DarkMode());
    EXPECT_EQ(e.Settings.BackGroundColor, licht);

    // De Bilt's table since 1901 without its file: said once, not at every redraw.
    const auto deBiltMeldingen = [&]() {
      return std::count_if(host.Boxes().begin(), host.Boxes().end(),
                           [](const TShownBox& box) { return box.message.find("WeerDeBilt.txt") != std::string::npos; });
    };
    w->WG_MinMax->trigger();
    w->WG_1901->trigger();
    EXPECT_EQ(w->WeerGrafiek().Series.back().Naam, "Gemiddelde de Bilt 1901-nu");
    EXPECT_EQ(deBiltMeldingen(), 1);
    w->WG_Markers->trigger();
    w->WG_Delta->trigger();
    EXPECT_EQ(deBiltMeldingen(), 1);
  });
  const std::vector<std::string> berichten = host.Messages();
  ASSERT_EQ(berichten.size(), 4u);
  EXPECT_EQ(berichten[1], "Actuele KNMI gegevens succesvol gedownload");
  EXPECT_EQ(berichten[2], "KNMI gegevens 1980-2010 succesvol gedownload");
  EXPECT_EQ(server.Requests(), 2);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

// "KNMI instellingen" on the weather page opens the general options on their weather page,
// whatever page they were last closed on.
TEST_F(MainCommands, TheWeatherSettingsCommandOpensTheOptionsOnTheirWeatherPage) {
  auto form = Start({book});
  const GLWFormBook f(form->run.book);
  int openedOn = -1;
  const auto closeOptionsOn = [&openedOn](int page) {
    test::WhenModalShows([&openedOn, page](QWidget* w) {
      auto* options = qobject_cast<TOptiesForm*>(w);
      ASSERT_NE(options, nullptr);
      openedOn = options->PageControl1->currentIndex();
      options->PageControl1->setCurrentIndex(page);
      options->CancelBut->click();
    });
  };
  closeOptionsOn(opPrinten);
  Run(*form, "ChangeSettings");
  closeOptionsOn(opPrinten);
  Run(*form, "ChangeSettings");
  EXPECT_EQ(openedOn, opPrinten) << "the options open on the page they were closed on";
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    ASSERT_TRUE(w->KNMI_instellingen->isEnabled());
    openedOn = -1;
    closeOptionsOn(opPrinten);
    w->KNMI_instellingen->trigger();
    EXPECT_EQ(openedOn, opKNMI);
  });
  form->run.SaveOnClose = false;
  form->close();
}

// New readings typed as a user types them: the dialog opens on today with its date field
// focused, the date is typed day first, Enter goes to the reading, a click on "OK en sluiten".
// Each reading lands on the day typed, a day the field cannot take is refused with a message,
// and the readings take the consumption's price, so the costs view shows costs.
TEST_F(MainCommands, NewReadingsAreStoredOnTheDayTypedAtTheConsumptionsPrice) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int huis = NieuweWoning(b, "Kerkstraat 4");
  auto type = NieuwGLWType(b, huis, EncodeDate(2024, 1, 1));
  type->Naam = "Gas";
  type->Eenheid1 = "m3";
  type->PrijsPerEenheid = 1.45;
  const int gas = b.GLWTypes.Add(*type);
  struct Entry {
    const char* typed;
    const char* stand;
    TDateTime day;  // 0: refused
  };
  const Entry entries[] = {
      {"01-01-2024", "100", EncodeDate(2024, 1, 1)},
      {"01-03", "160", EncodeDate(2024, 3, 1)},  // a day and a month: this year
      {"31-02-2024", "170", 0},                  // no such day
      {"01-07-2024", "180", 0},                  // after today
      {"1-6-2024", "252", EncodeDate(2024, 6, 1)},
  };
  std::size_t stored = 0;
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    for (const Entry& e : entries) {
      SCOPED_TRACE(e.typed);
      bool shown = false;
      host.Clear();
      test::WhenShown<TMeterstandenform>([&](TMeterstandenform* m) {
        shown = true;
        ASSERT_TRUE(test::RunUntil([m]() { return QApplication::focusWidget() == m->DatumEd; }, test::kPatienceMs))
            << "the dialog opens in its date field";
        EXPECT_EQ(m->DatumEd->selectedText(), m->DatumEd->text()) << "today's date is selected whole";
        ASSERT_TRUE(test::TypeAsUser(e.typed));
        ASSERT_TRUE(test::PressAsUser(Qt::Key_Return));
        if (e.day == 0) {
          EXPECT_EQ(host.Count(), 1u) << "the field says it cannot take the date";
        } else {
          EXPECT_EQ(host.Count(), 0u);
          ASSERT_EQ(QApplication::focusWidget(), m->Rijen[0].Stand);
          EXPECT_EQ(m->Rijen[0].Prijs->text(), "1,4500") << "the consumption's price";
        }
        m->Rijen[0].Stand->setFocus();
        ASSERT_TRUE(test::TypeAsUser(e.stand));
        QTest::mouseClick(m->OKBut, Qt::LeftButton);
        if (e.day == 0) {
          EXPECT_TRUE(m->isVisible()) << "nothing is stored on another day";
          EXPECT_EQ(QApplication::focusWidget(), m->DatumEd);
          QTest::mouseClick(m->CancelBut, Qt::LeftButton);
        }
      });
      w->MeterstandNieuw->trigger();
      EXPECT_TRUE(shown);
      if (e.day > 0) ++stored;
      ASSERT_EQ(b.GLWStanden.Count(), static_cast<int>(stored));
    }
    // The costs view: the use per day times the price.
    w->RibPageControl1->SetActivePageIndex(2);
    ASSERT_EQ(w->Weergave(), 2);
    ASSERT_EQ(GLWFormDays(w), 3);
    EXPECT_EQ(GLWFormDayText(w, 2, 4), "1,45") << "60 m3 over 60 days at 1,45";
    EXPECT_EQ(GLWFormDayText(w, 3, 4), "1,45");
    test::SaveShot(w, "consumption_costs_typed");
  });
  ASSERT_EQ(b.GLWStanden.Count(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(b.GLWStanden[i].Verbruiktypenummer, b.GLWTypes[gas].Verbruiktypenummer);
    EXPECT_DOUBLE_EQ(b.GLWStanden[i].PrijsPerEenheid, 1.45);
  }
  EXPECT_EQ(b.GLWStanden[1].Datum, EncodeDate(2024, 1, 1));
  EXPECT_EQ(b.GLWStanden[2].Datum, EncodeDate(2024, 3, 1));
  EXPECT_EQ(b.GLWStanden[3].Datum, EncodeDate(2024, 6, 1));
  EXPECT_DOUBLE_EQ(b.GLWStanden[3].Meterstand, 252);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheDayDialogsNewMeterRemarkAndCalculatorTheConsumptionsCurrencyAndAdvanceDate) {
  auto form = Start({book});
  Book& b = form->run.book;
  const GLWFormBook f(b);
  const TDateTime feb = EncodeDate(2023, 2, 1);
  bool dayShown = false;
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    ASSERT_EQ(GLWFormDays(w), 3);
    w->VBGrid->Model().SetCurrentCell(1, 4);
    test::WhenShown<TMeterstandenform>([&](TMeterstandenform* m) {
      dayShown = true;
      ASSERT_EQ(m->Rijen.size(), 2u);
      const TMeterstandenform::TRij& gas = m->Rijen[0];
      EXPECT_TRUE(gas.Opmerking->isChecked()) << "the day's remark shows";
      EXPECT_FALSE(m->Rijen[1].Opmerking->isChecked());
      // The remark editor on the row's remark.
      test::WhenShown<TEditAttachmentForm>([](TEditAttachmentForm* e) {
        e->OpmMemo->setPlainText("nieuwe meter geplaatst");
        e->Button1->click();
      });
      gas.Opmerking->click();
      // A new meter asks its start reading.
      host.AnswerInput("15", true);
      gas.Nieuw->click();
      EXPECT_EQ(gas.Nieuw->toolTip(), "Startstand nieuwe meter =15");
      // The calculator on the reading field last left.
      QFocusEvent verlaten(QEvent::FocusOut);
      QCoreApplication::sendEvent(gas.Stand, &verlaten);
      ASSERT_EQ(m->LaatsteVeld, gas.Stand);
      test::WhenShown<TCalcForm>([](TCalcForm* c) { c->SpeedButton29->click(); });
      gas.Stand->setText("950,5");
      m->CalcBut->click();
      EXPECT_EQ(gas.Stand->text(), "950,5");
      m->OKBut->click();
    });
    w->MeterstandWijzigen->trigger();
  });
  EXPECT_TRUE(dayShown);
  const WGasLichtWater2* dag = nullptr;
  for (const auto& s : b.GLWStanden)
    if (s.Verbruiktypenummer == b.GLWTypes[f.gas].Verbruiktypenummer && s.Datum == feb) dag = &s;
  ASSERT_NE(dag, nullptr);
  EXPECT_DOUBLE_EQ(dag->Meterstand, 950.5);
  EXPECT_EQ(dag->NieuweMeter, 1);
  EXPECT_FLOAT_EQ(dag->StartStand, 15);
  EXPECT_EQ(GetRemarkText(b, dag->OpmerkingNr), "nieuwe meter geplaatst");

  // The consumption's price in guilders is stored in euro; the advance's start date is kept.
  bool typeShown = false;
  test::WhenShown<TEditWoningForm>([&](TEditWoningForm* d) {
    test::WhenShown<TEditGLWTForm>([&](TEditGLWTForm* g) {
      typeShown = true;
      EXPECT_EQ(g->EuroFlBut->text(), QString::fromUtf8("\xE2\x82\xAC"));
      g->BedragEd->setText("1,00");
      g->EuroFlBut->click();
      EXPECT_EQ(g->BedragEd->text(), "2,20");
      g->BedragEd->setText("2,20371");
      g->VoorschotEd->setText("1500");
      g->VoorschotEnterDate->setDate(QDate(2023, 7, 1));
      test::SaveShot(g, "consumption_type_dialog_currency");
      g->OKBut->click();
    });
    d->BitBtn2->click();
    d->OKBut->click();
  });
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) { w->LokatieBewerken->trigger(); });
  EXPECT_TRUE(typeShown);
  EXPECT_NEAR(b.GLWTypes[f.gas].PrijsPerEenheid, 1.0, 1e-9);
  EXPECT_EQ(b.GLWTypes[f.gas].VoorschotDatum, static_cast<uint16_t>(EncodeDate(2023, 7, 1)));
  EXPECT_EQ(form->run.session.InputEuro, 0) << "the button switched the input currency";
  form->run.session.InputEuro = 1;

  // The import dialog: the separators show the consumption box, the supplier's export hides
  // it; guilder amounts are divided by the rate.
  const std::string file = (dir / "gulden.csv").string();
  std::ofstream(file) << "1-4-2023,1000,2.20371,220.371\n";
  bool importShown = false;
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    test::WhenShown<TImportGLWForm>([&](TImportGLWForm* d) {
      importShown = true;
      EXPECT_TRUE(d->KommaRB->isChecked());
      EXPECT_TRUE(d->EuroRB->isChecked());
      EXPECT_TRUE(d->AutoCB->isVisible());
      d->EnecoRB->click();
      EXPECT_FALSE(d->AutoCB->isVisible());
      d->KommaRB->click();
      EXPECT_TRUE(d->AutoCB->isVisible());
      d->GuldenRB->click();
      d->ImpBestEd->setText(QString::fromStdString(file));
      test::SaveShot(d, "consumption_import_dialog");
      d->OKBut->click();
    });
    w->GLWImporteren->trigger();
  });
  EXPECT_TRUE(importShown);
  const WGasLichtWater2& laatste = b.GLWStanden[b.GLWStanden.Count()];
  EXPECT_EQ(laatste.Datum, EncodeDate(2023, 4, 1));
  EXPECT_NEAR(laatste.PrijsPerEenheid, 1.0, 1e-9);
  EXPECT_NEAR(laatste.VasteKosten, 100.0, 1e-9);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheConsumptionWindowMakesALocationAConsumptionAndItsReadings) {
  auto form = Start({book});
  ASSERT_EQ(form->run.book.Woningen.Count(), 0) << "the sample book has no meters";
  EXPECT_EQ(Action(*form, "GLWVerbruik")->shortcut(), QKeySequence("Ctrl+E"));
  const std::string importFile = (dir / "gas.csv").string();
  std::ofstream(importFile) << "1-1-2024,900,0.95\n1-2-2024,940,0.95,120\n";

  // The book has no location: Ja, a name, and the locations dialog shows it.
  host.Answer(mrYes);
  host.AnswerInput("Dorpsstraat 1", true);
  bool woningShown = false, glwShown = false, cancelShown = false, standShown = false, importShown = false;
  test::WhenShown<TEditWoningForm>([&](TEditWoningForm* d) {
    woningShown = true;
    EXPECT_EQ(d->OmschrEd->text(), "Dorpsstraat 1");
    EXPECT_EQ(d->GrDEd->text(), "15,0");
    // A new consumption: gas units first, electricity's when the kind changes; a factor that
    // is no number keeps the dialog open on that field and stores nothing.
    test::WhenShown<TEditGLWTForm>([&](TEditGLWTForm* g) {
      glwShown = true;
      EXPECT_EQ(g->Eenheid1Ed->text(), "m3");
      EXPECT_EQ(g->Eenheid2Ed->text(), "Ltr");
      EXPECT_EQ(g->FactorEd->text(), "1000");
      EXPECT_EQ(g->OmschrEd->text(), "Gas");
      EXPECT_TRUE(g->Gasm3KwhEd->isVisible());
      g->OmschrEd->clear();
      g->TypeRG->setCurrentIndex(1);
      EXPECT_EQ(g->Eenheid1Ed->text(), "kWh");
      EXPECT_EQ(g->Eenheid2Ed->text(), "W");
      EXPECT_EQ(g->FactorEd->text(), "41,6666666666667");
      EXPECT_EQ(g->OmschrEd->text(), "Elektra");
      EXPECT_FALSE(g->Gasm3KwhEd->isVisible());
      g->FactorEd->setText("veel");
      g->BedragEd->setText("0,25");
      g->OKBut->click();
      EXPECT_TRUE(g->isVisible());
      EXPECT_EQ(g->focusWidget(), g->FactorEd);
      g->FactorEd->setText("41,5");
      test::SaveShot(g, "consumption_type_dialog");
      g->OKBut->click();
    });
    d->AddBtn->click();
    ASSERT_EQ(d->GLWTLB->count(), 1);
    EXPECT_EQ(d->GLWTLB->item(0)->text(), "Elektra");
    // Cancelling a new one leaves nothing behind.
    test::WhenShown<TEditGLWTForm>([&](TEditGLWTForm* g) {
      cancelShown = true;
      g->CancelBut->click();
    });
    d->AddBtn->click();
    EXPECT_EQ(d->GLWTLB->count(), 1);
    test::SaveShot(d, "consumption_locations_dialog");
    d->OKBut->click();
  });

  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    ASSERT_TRUE(woningShown);
    EXPECT_EQ(w->WNGCB->count(), 1);
    EXPECT_EQ(w->WNGCB->currentText(), "Dorpsstraat 1");
    EXPECT_FALSE(w->EnergieTotaal->isChecked()) << "off in a fresh book";
    EXPECT_FALSE(w->CompleteMonthsOnly->isChecked());
    EXPECT_EQ(GLWFormDays(w), 0);

    // A reading that is no number is refused and the focus goes back to it.
    test::WhenShown<TMeterstandenform>([&](TMeterstandenform* m) {
      standShown = true;
      ASSERT_EQ(m->Rijen.size(), 1u);
      m->Rijen[0].Stand->setText("12a");
      m->OKBut->click();
      EXPECT_TRUE(m->isVisible());
      EXPECT_EQ(m->focusWidget(), m->Rijen[0].Stand);
      m->Rijen[0].Stand->setText("1012,5");
      test::SaveShot(m, "consumption_readings_dialog");
      m->OKBut->click();
    });
    w->MeterstandNieuw->trigger();
    ASSERT_EQ(GLWFormDays(w), 1);
    EXPECT_EQ(GLWFormDayText(w, 1, 1), "1012,5");

    // The import adds the file's readings; the table shows the whole range.
    test::WhenShown<TImportGLWForm>([&](TImportGLWForm* d) {
      importShown = true;
      d->ImpBestEd->setText(QString::fromStdString(importFile));
      d->OKBut->click();
    });
    w->GLWImporteren->trigger();
    EXPECT_EQ(GLWFormDays(w), 3);
    test::SaveShot(w, "consumption_window");
    w->EnergieTotaal->trigger();
  });
  EXPECT_TRUE(glwShown && cancelShown && standShown && importShown);
  const Book& b = form->run.book;
  ASSERT_EQ(b.GLWTypes.Count(), 1);
  EXPECT_EQ(b.GLWTypes[1].Naam, "Elektra");
  EXPECT_DOUBLE_EQ(b.GLWTypes[1].Eenheid2Factor, 41.5);
  EXPECT_DOUBLE_EQ(b.GLWTypes[1].PrijsPerEenheid, 0.25);
  ASSERT_EQ(b.GLWStanden.Count(), 3);
  EXPECT_DOUBLE_EQ(b.GLWStanden[1].Meterstand, 900) << "in date order";
  EXPECT_DOUBLE_EQ(b.GLWStanden[3].Meterstand, 1012.5);
  EXPECT_EQ(ReadGLWVensterOpties(FormDataEntry(b.Tables.FormDataTable, kGLWVerbruikWindow)).WoningNr, 1);

  // A second location whose meter has a reading on one of the days.
  Book& bw = form->run.book;
  const int schuur = NieuweWoning(bw, "Schuur");
  auto schuurGas = NieuwGLWType(bw, schuur, EncodeDate(2024, 1, 1));
  schuurGas->Naam = "Gas schuur";
  const int doel = bw.GLWTypes.Add(*schuurGas);
  WGasLichtWater2 eigen;
  eigen.Woningnummer = bw.Woningen[schuur].Woningnummer;
  eigen.Verbruiktypenummer = bw.GLWTypes[doel].Verbruiktypenummer;
  eigen.Datum = EncodeDate(2024, 2, 1);
  eigen.Meterstand = 5;
  bw.GLWStanden.Add(eigen);

  // The next opening finds its options again; copying the three readings onto the second
  // location asks first and skips the day it has.
  bool moveShown = false, enecoShown = false;
  WithConsumptionWindow(*form, [&](TGLWVerbruikForm* w) {
    EXPECT_TRUE(w->EnergieTotaal->isChecked());
    EXPECT_EQ(w->WoningNr(), 1);
    ASSERT_EQ(GLWFormDays(w), 3);
    w->VBGrid->SelectRange(3, 5, 1, 1);
    host.Answer(mrYes);
    test::WhenShown<TMoveGLWform>([&](TMoveGLWform* m) {
      moveShown = true;
      EXPECT_EQ(m->NaarWoning, 1);
      m->LocCB->setCurrentIndex(1);
      EXPECT_EQ(m->NaarWoning, schuur);
      EXPECT_EQ(m->NaarVerbruik, doel);
      m->KopieerBut->click();
    });
    host.Clear();
    w->MoveCopyGLW->trigger();
    EXPECT_EQ(host.Messages().back(), "1 verbruikgegevens niet gekopieerd omdat deze dubbele gegevens zouden veroorzaken!");
    EXPECT_EQ(GLWFormDays(w), 3) << "the source keeps its readings";

    // A supplier's export: its first register into the consumption, the other left out, a
    // reading a week; the first day has its reading already.
    test::WhenShown<TImportGLWForm>([&](TImportGLWForm* d) {
      d->ImpBestEd->setText(QString::fromStdString((test::DataDir() / "consumption" / "leverancier_dagen.csv").string()));
      d->EnecoRB->setChecked(true);
      test::WhenShown<TEnecoImpForm>([&](TEnecoImpForm* e) {
        enecoShown = true;
        ASSERT_EQ(e->RegisterCB.size(), 2u);
        e->RegisterCB[0]->setCurrentIndex(1);
        e->RegisterCB[1]->setCurrentIndex(0);
        e->FilterRG->setCurrentIndex(1);
        e->OKBut->click();
      });
      d->OKBut->click();
    });
    host.Clear();
    w->GLWImporteren->trigger();
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"1 dubbele records gevonden! Records niet geïmporteerd!"});
    EXPECT_EQ(GLWFormDays(w), 5);
  });
  EXPECT_TRUE(moveShown && enecoShown);
  EXPECT_EQ(b.Woningen[1].ImportFilter[0], 1) << "the register's consumption is kept for the next import";
  EXPECT_EQ(b.Woningen[1].ImporteerFilter, 2);
  int opSchuur = 0;
  for (const auto& s : b.GLWStanden) opSchuur += s.Woningnummer == bw.Woningen[schuur].Woningnummer;
  EXPECT_EQ(opSchuur, 3);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
