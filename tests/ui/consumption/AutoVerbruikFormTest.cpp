// The car window in the running program, opened by its command ("Verbruik Auto of Motor",
// Ctrl+Alt+E): a book without cars offers the car editor, where a car is made; refuellings are
// entered, changed and deleted through the refuel dialog from the table's keys; another car
// resets the period; Ctrl+R and Alt+R fetch counterparties; the comparison pages, a chart, the
// printed table, and the window's options coming back when it opens again.
#include <QRegularExpression>
#include <QTest>

#include "../mainwindow/MainCommandsFixture.h"
#include "PdfTools.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/consumption/KVAutoGegevens.h"
#include "engine/consumption/KVAutoVerbruik.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZAutoVerbruik.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "engine/components/grid/KVDGFilterRec.h"
#include "engine/components/print/KVPrintEngine.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TDDBTForm.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/controls/RibMenus.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/consumption/TAutoDialogs.h"
#include "ui/consumption/TAutoVerbruikForm.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

// Drives the car window: opened by its command, `act` runs once it shows (after whatever its
// opening asked), and the window is closed afterwards.
void WithCarWindow(TKasvoloMainForm& form, std::function<void(TAutoVerbruikForm*)> act) {
  QAction* a = MainAction(&form, "AutoVerbruik");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled());
  bool shown = false;
  test::WhenShown<TAutoVerbruikForm>([&shown, act](TAutoVerbruikForm* w) {
    shown = true;
    act(w);
    w->reject();
  });
  a->trigger();
  EXPECT_TRUE(shown);
}

// Two cars: a Golf bought in 2020 with three refuellings in 2024 and a Fiat bought in 2018 with
// one; the fuel source is the book's first expense source.
struct TAutoFormBook {
  int golf = 0, fiat = 0, brandstof = 0;
  explicit TAutoFormBook(Book& b) {
    for (int i = 1; i <= b.Bronnen.Count() && !brandstof; ++i)
      if (b.Bronnen[i].Brontype == 6) brandstof = i;
    golf = Auto(b, "Golf", EncodeDate(2020, 1, 1));
    fiat = Auto(b, "Fiat", EncodeDate(2018, 1, 1));
    Tank(b, golf, EncodeDate(2024, 3, 1), 300, 25);
    Tank(b, golf, EncodeDate(2024, 3, 31), 500, 40);
    Tank(b, golf, EncodeDate(2024, 4, 30), 600, 45);
    Tank(b, fiat, EncodeDate(2023, 5, 1), 400, 30);
    SortAutoVerbruik(b);
  }
  int Auto(Book& b, const char* naam, TDateTime aanschaf) {
    WAuto a;
    a.Naam = naam;
    a.Autonummer = ++b.AutoIdCounter;
    a.Aanschafdatum = aanschaf;
    a.BrandstofverbruikBron = brandstof;
    b.Autos.Add(a);
    return a.Autonummer;
  }
  static void Tank(Book& b, int car, TDateTime datum, double km, double liters) {
    WAutoVerbruik v;
    v.Autonummer = car;
    v.Datum = datum;
    v.KM = km;
    v.Liters = liters;
    v.PrijsPerLiter = 2;
    v.Bedrag = 2 * liters;
    b.AutoVerbruiken.Add(v);
  }
};

QAction* AutoBoxMenuItem(TBronBox* box, const char* caption) {
  for (QAction* a : box->PopupMenu()->actions())
    if (a->text() == QString::fromUtf8(caption)) return a;
  return nullptr;
}

std::string AutoCel(const TAutoVerbruikForm* w, int col, int shownRow) {
  const TKVGridModel& m = w->VBGrid->Model();
  return m.GetCellText(ctmScreen, m.GetDataRow(shownRow), col);
}

}  // namespace

TEST_F(MainCommands, TheCarWindowOffersTheCarEditorInABookWithoutCars) {
  auto form = Start({book});
  Book& b = form->run.book;
  ASSERT_EQ(b.Autos.Count(), 0);
  EXPECT_EQ(Action(*form, "AutoVerbruik")->shortcut(), QKeySequence("Ctrl+Alt+E"));
  host.Answer(mrYes);  // add a car now
  host.AnswerInput("gOLF", true);
  bool editorShown = false;
  // The editor: a second name in another case is refused, the first car is renamed and typed.
  test::WhenShown<TAddcarForm>([&](TAddcarForm* e) {
    editorShown = true;
    EXPECT_EQ(e->windowTitle(), "Auto/Motor bewerken");
    EXPECT_EQ(e->AutoCB->currentText(), "gOLF");
    e->NaamEd->setText("Golf");
    e->KentekenEd->setText("AB-12-CD");
    e->BrandstofRG[1]->setChecked(true);
    host.AnswerInput("golf", true);
    host.AnswerInput("", false);
    e->NieuwBut->click();
    EXPECT_EQ(b.Autos.Count(), 1) << "a name taken in another case makes no car";
    test::SaveShot(e, "car_editor");
    e->OKBut->click();
  });
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    EXPECT_TRUE(editorShown);
    ASSERT_EQ(b.Autos.Count(), 1);
    EXPECT_EQ(w->AutoNr(), b.Autos[1].Autonummer);
    EXPECT_EQ(w->AutoCB->currentText(), "Golf");
    EXPECT_EQ(w->VBGrid->Model().GetRows(), 4) << "no records: the header and the statistics rows";
  });
  EXPECT_TRUE(editorShown);
  EXPECT_EQ(b.Autos[1].Naam, "Golf");
  EXPECT_EQ(b.Autos[1].Kenteken, "AB-12-CD");
  EXPECT_EQ(b.Autos[1].Brandstofsoort, 1);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheCarWindowsRecordsPagesChartsPrintAndRememberedOptions) {
  auto form = Start({book});
  Book& b = form->run.book;
  const TAutoFormBook f(b);
  b.Opties.AutoVerbruikRibbonTabSel = 0;
  // A transaction to the fuel source on the day and for the amount of the first refuelling.
  KVRelaties shell;
  shell.Nummer = 901;
  shell.Naam = "Tankstation";
  b.Relaties.Add(shell);
  Overschrijvingen t = BookBuilder::Tx(1, f.brandstof, EncodeDate(2024, 3, 1), 50);
  t.RelatieNummer = 901;
  ASSERT_TRUE(InsertWOS(b, form->run.session, t));

  bool chartShown = false;
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    ASSERT_EQ(w->RibPageControl1->PageCount(), 3);
    EXPECT_EQ(w->AutoNr(), f.golf);
    EXPECT_EQ(w->Periode().Start, EncodeDate(2024, 3, 1));
    EXPECT_EQ(w->Periode().Eind, EncodeDate(2024, 6, 15));
    EXPECT_EQ(w->windowTitle(), "Stroom-/Brandstofverbruik Auto/Motor \"Golf\" 01-03-2024 t/m 15-06-2024");
    ASSERT_EQ(w->VBGrid->Model().GetRows(), 7);
    EXPECT_EQ(AutoCel(w, 7, 3), "13,33");
    EXPECT_EQ(AutoCel(w, 8, 3), "12,73");
    EXPECT_EQ(AutoCel(w, 9, 3), "20,0");
    test::SaveShot(w, "car_window_details");

    // A day stepped in the start or end boxes narrows the period; the other end stays.
    QTest::keyClick(w->StartDagCB, Qt::Key_Down);
    EXPECT_EQ(w->Periode().Start, EncodeDate(2024, 3, 2));
    EXPECT_EQ(w->Periode().Eind, EncodeDate(2024, 6, 15));
    QTest::keyClick(w->EindDagCB, Qt::Key_Up);
    EXPECT_EQ(w->Periode().Start, EncodeDate(2024, 3, 2));
    EXPECT_EQ(w->Periode().Eind, EncodeDate(2024, 6, 14));

    // Another car: the period runs from its first record to today.
    w->AutoChosen(1);
    EXPECT_EQ(w->AutoNr(), f.fiat);
    EXPECT_EQ(w->Periode().Start, EncodeDate(2023, 5, 1));
    w->AutoChosen(0);

    // Ctrl+R: the counterparty of the same-date, same-amount transaction to the fuel source.
    // The keys go where a user's do: to the control of the window that has the focus, if one has.
    host.Answer(mrYes);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == w ? focus : w, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(b.AutoVerbruiken[1].Relatienummer, 901);
    EXPECT_EQ(AutoCel(w, 15, 1), GetRelatieName(b, 901)) << "the table follows";

    // Insert: a new refuelling through the dialog.
    w->VBGrid->setFocus();
    test::WhenShown<TAddWAVForm>([&](TAddWAVForm* d) {
      EXPECT_FALSE(d->OKNextBut->isHidden());
      EXPECT_EQ(d->RelCB->currentText().toStdString(), "<Geen>") << "the counterparty of the car's last record";
      d->KMGRB->setChecked(true);
      d->EnterDate1->SetDateEntered(EncodeDate(2024, 6, 1));
      d->KmEd->setText("400");
      d->LtrEd->setText("32");
      d->PPLEd->setText("2");
      test::SaveShot(d, "car_refuel_dialog");
      d->Button1->click();
    });
    QTest::keyClick(w->VBGrid, Qt::Key_Insert);
    ASSERT_EQ(b.AutoVerbruiken.Count(), 5);
    EXPECT_EQ(w->VBGrid->Model().GetRows(), 8);
    const int nieuw = FindLastAutoVerbruik(b, f.golf);
    EXPECT_EQ(b.AutoVerbruiken[nieuw].KM, 400);
    EXPECT_DOUBLE_EQ(b.AutoVerbruiken[nieuw].Bedrag, 64);

    // Enter on the new row: a changed remark asks nothing, a changed km asks to recompute.
    w->VBGrid->Model().SetCurrentRow(4);
    test::WhenShown<TAddWAVForm>([&](TAddWAVForm* d) {
      EXPECT_TRUE(d->OKNextBut->isHidden());
      d->OpmEd->setText("vakantie");
      d->Button1->click();
    });
    QTest::keyClick(w->VBGrid, Qt::Key_Return);
    EXPECT_EQ(b.AutoVerbruiken[nieuw].Opmerking, "vakantie");
    EXPECT_TRUE(host.AllAnswersUsed());
    host.Clear();
    host.Answer(mrNo);
    w->VBGrid->Model().SetCurrentRow(4);
    test::WhenShown<TAddWAVForm>([&](TAddWAVForm* d) {
      d->KmEd->setText("450");
      d->Button1->click();
    });
    QTest::keyClick(w->VBGrid, Qt::Key_Return);
    EXPECT_EQ(b.AutoVerbruiken[nieuw].KM, 450);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.Messages()[0].rfind("U heeft een km stand of datum veranderd.", 0), 0u);

    // Delete: the selected row goes after the question.
    host.Answer(mrYes);
    w->VBGrid->Model().SetCurrentRow(4);
    QTest::keyClick(w->VBGrid, Qt::Key_Delete);
    EXPECT_EQ(b.AutoVerbruiken.Count(), 4);

    // On paper.
    const fs::path pdf = test::ShotPath("car_table_print.pdf");
    {
      test::PrinterToPdf toPdf(pdf);
      test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
      EXPECT_TRUE(w->PrintTabelExecute());
    }
    const QStringList missing = test::MissingFromPrint(pdf, {&w->VBGrid->Model()}, {w->windowTitle(), "Details Golf"});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
    const QString text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(text.contains("Details Golf")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("30-04-2024.*13,33"))) << text.toStdString();

    // The units, the sort and a detail chart are remembered.
    w->KM_L->trigger();
    EXPECT_EQ(AutoCel(w, 7, 0), "l/100km");
    w->VBGrid->Model().HeaderClick(6, false);

    // The cost comparison and its chart "Kosten per maand".
    w->ShowPage(2);
    EXPECT_EQ(w->Pagina(), 3);
    EXPECT_EQ(w->VBGrid->Model().GetRows(), 40);
    EXPECT_EQ(AutoCel(w, 1, 0), "Fiat") << "the columns in purchase-date order";
    test::SaveShot(w, "car_window_costs");
    {
      // The comparison on paper: a column for every car.
      const fs::path costsPdf = test::ShotPath("car_costs_print.pdf");
      test::PrinterToPdf toPdf(costsPdf);
      test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
      EXPECT_TRUE(w->PrintTabelExecute());
      const QStringList lost = test::MissingFromPrint(costsPdf, {&w->VBGrid->Model()}, {w->windowTitle()});
      EXPECT_TRUE(lost.isEmpty()) << lost.join(" | ").toStdString();
    }
    w->KostenGrafieken[0]->trigger();
    test::WhenShown<TGrafForm>([&](TGrafForm* g) {
      chartShown = true;
      const TGChartData& data = g->GrafitBox1->GrafIt().Data;
      EXPECT_EQ(data.NumberOfSeries, 8);
      EXPECT_EQ(data.SerieNames[6], "Stroom/Brandstof");
      test::SaveShot(g, "car_costs_chart");
      g->reject();
    });
    w->Grafiek2->trigger();
    EXPECT_EQ(w->LaatsteGrafiek.Header1, "Kosten per maand");
    const TKVGridModel& m = w->VBGrid->Model();
    EXPECT_DOUBLE_EQ(w->LaatsteGrafiek.Waarden[5][1], [&]() {
      double d = 0;
      VarToNumber(m.CellData(2, 20), m.FormatSettings, d);
      return d;
    }());

    w->ShowPage(1);
    EXPECT_EQ(AutoCel(w, 0, 10), "Gemiddelde verbruik (l/100km)");
    test::SaveShot(w, "car_window_comparison");
    w->ShowPage(0);
    w->DetailGrafieken[4]->setChecked(true);
  });
  EXPECT_TRUE(chartShown);
  TAutoVensterOpties o;
  ASSERT_TRUE(ReadAutoVensterOpties(FormDataEntry(b.Tables.FormDataTable, kAutoVerbruikTag), o));
  EXPECT_EQ(o.AutoNr, f.golf);
  EXPECT_TRUE(o.PerHonderdKm);
  EXPECT_EQ(o.SortKolom, 6);
  EXPECT_EQ(o.GrafiekTag, 10005);

  // Opened again: the options and the ticked chart come back.
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    EXPECT_TRUE(w->Opties().PerHonderdKm);
    EXPECT_TRUE(w->KM_L->isChecked());
    EXPECT_EQ(w->VBGrid->Model().SortColumn(), 6);
    EXPECT_TRUE(w->DetailGrafieken[4]->isChecked());
    EXPECT_EQ(w->Grafiek1->text(), "Verbruik vs temperatuur\r\nGrafiek");
  });
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

// A column filter hides a refuelling: the detail chart still draws its point, in silver, and
// leaves it out of a fit; the chart takes the layout the program ships for it.
TEST_F(MainCommands, TheCarWindowsDetailChartDrawsTheRowsAFilterHidesSilver) {
  auto form = Start({book});
  Book& b = form->run.book;
  const TAutoFormBook f(b);
  b.Opties.AutoVerbruikRibbonTabSel = 0;
  bool chartShown = false;
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    TKVGridModel& m = w->VBGrid->Model();
    ASSERT_EQ(m.GetRows(), 7);
    // km at most 550: the refuelling of 30 April (600 km, the third row) is hidden.
    TKVDGFilterRec filter;
    filter.DataType = fdtNumbers;
    filter.MaxText = "550";
    m.ReadFilter(6, filter);
    m.ApplyFilters();
    ASSERT_EQ(m.ActiveFilterCount, 1);
    EXPECT_EQ(w->Filter_WAV->toolTip(), "Verwijder alle filters");
    EXPECT_EQ(AutoCel(w, 6, 4), "400,0") << "the statistics follow the visible rows: (300 + 500) / 2";
    ASSERT_TRUE(w->DetailGrafieken[0]->isChecked());
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Grafiek1->trigger(); }, [&](TGrafForm* c) {
      chartShown = true;
      TGrafIt& g = c->GrafitBox1->GrafIt();
      EXPECT_NE(g.SettingsFileName.find("auto_verbruik2.gof"), std::string::npos) << g.SettingsFileName;
      EXPECT_EQ(g.Settings.GraphType, static_cast<uint8_t>(TGChartType::XY));
      EXPECT_EQ(g.Settings.XAsDateTime, 1);
      ASSERT_EQ(g.Data.LastPoint[1], 3) << "the hidden row keeps its point";
      EXPECT_EQ(g.Data.X(1, 3), EncodeDate(2024, 4, 30));
      ASSERT_TRUE(g.OnPointStyle && g.OnSerieFilter);
      for (int point = 1; point <= 3; ++point) {
        SCOPED_TRACE(point);
        int size = 5;
        TColor edge = clBlack, color = clBlack;
        g.OnPointStyle(1, point, g.Data.Y(1, point), size, edge, color);
        EXPECT_EQ(color == clSilver && edge == clSilver, point == 3);
        EXPECT_EQ(g.OnSerieFilter(2, point), point == 3) << "left out of a fit, in both series";
      }
      test::SaveShot(c, "car_detail_chart_filtered");
      c->reject();
    }));
    // Without a filter nothing is drawn apart.
    w->Filter_WAV->trigger();
    EXPECT_EQ(m.ActiveFilterCount, 0);
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Grafiek1->trigger(); }, [&](TGrafForm* c) {
      EXPECT_FALSE(c->GrafitBox1->GrafIt().OnPointStyle);
      c->reject();
    }));
    // A period up to 15 April holds two refuellings: enough for a chart.
    const int april = w->EindMaandCB->findText("April");
    ASSERT_GE(april, 0);
    w->EindMaandCB->setCurrentIndex(april);
    emit w->EindMaandCB->activated(april);
    ASSERT_EQ(m.GetRows(), 6);
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Grafiek1->trigger(); }, [&](TGrafForm* c) {
      EXPECT_EQ(c->GrafitBox1->GrafIt().Data.LastPoint[1], 2);
      c->reject();
    }));
    // "Vergelijken": each car's records, in table order, a series each of its own length.
    ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->DetailGrafieken[1]->trigger(); }, [&](TGrafForm* c) {
      const TGChartData& d = c->GrafitBox1->GrafIt().Data;
      EXPECT_EQ(d.SerieNames[1], "Golf (Benzine)");
      EXPECT_EQ(d.LastPoint[1], 3);
      EXPECT_EQ(d.LastPoint[2], 1) << "the Fiat's one record, not repeated";
      c->reject();
    }));
  });
  // The window's print settings offer all their switches.
  const TPrintSettingsRec print = GetPrintSettings(b.Tables, kAutoVerbruikTag);
  EXPECT_TRUE(print.ShowFontScale && print.ShowPrintSelection && print.ShowAutoFitColumns && print.ShowPageScale &&
              print.ShowPrintHeaders);
  EXPECT_TRUE(chartShown);
  EXPECT_TRUE(host.ErrorReports().empty());
  for (const std::string& message : host.Messages())
    EXPECT_EQ(message.find("Grafiek-Instellingen"), std::string::npos) << "the settings files are there: " << message;
  form->run.SaveOnClose = false;
  form->close();
}

// The car editor's source boxes list the sources of every year, each with its tree beside it;
// the kinds chosen in a box's menu are every source box's, and stepping to another car keeps a
// box's sort.
TEST_F(MainCommands, TheCarEditorsSourceBoxesHaveTheirTreesAndKeepTheirOptions) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const TAutoFormBook f(b);
  b.Opties.BronListSortMode = 0;
  b.Opties.BronlistBelfBron = false;
  // A source of another year when the book has one, else any.
  int other = 0;
  for (int i = 1; i <= b.Bronnen.Count() && other == 0; ++i)
    if (!b.Bronnen[i].ActiveIn(s.CurBoekjaar)) other = i;
  if (other == 0) other = b.Bronnen.Count();
  ASSERT_GT(other, 0);
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    // A period that starts in April: the car editor leaves it as it is.
    const int april = w->StartMaandCB->findText("April");
    ASSERT_GE(april, 0);
    w->StartMaandCB->setCurrentIndex(april);
    emit w->StartMaandCB->activated(april);
    const TDateTime start = w->Periode().Start;
    ASSERT_GE(start, EncodeDate(2024, 4, 1));
    ASSERT_TRUE(test::DriveWindow<TAddcarForm>([&] { w->AutoBewerken->trigger(); }, [&](TAddcarForm* e) {
      EXPECT_EQ(e->AutoCB->currentText(), "Golf");
      for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(e->BronTrees[k], nullptr);
        EXPECT_EQ(e->BronTrees[k]->objectName(), k == 0 ? "BronTree" : "BronTreeDropDown" + QString::number(k));
        EXPECT_EQ(e->BronTrees[k]->BronSelected, e->BronBoxen[k]->BronNrSelected());
        EXPECT_TRUE(e->BronTrees[k]->ShowAllYears);
      }
      EXPECT_EQ(e->BronBoxen[0]->BronNrSelected(), f.brandstof);
      EXPECT_GE(e->BronBoxen[1]->findText(QString::fromStdString(b.Bronnen[other].Naam), Qt::MatchStartsWith), 0)
          << "the boxes list the sources of every year";

      // By balance, with the funds' own sources: the kinds for every box, the sort kept.
      QAction* byBalance = AutoBoxMenuItem(e->BronBoxen[2], "Sorteer op saldo");
      QAction* funds = AutoBoxMenuItem(e->BronBoxen[2], "Beleggingsfondsbronnen");
      ASSERT_TRUE(byBalance && funds);
      byBalance->trigger();
      funds->trigger();
      EXPECT_TRUE(b.Opties.BronlistBelfBron) << "the kinds are every source box's";
      e->NextBut->click();
      EXPECT_EQ(e->AutoCB->currentText(), "Fiat");
      EXPECT_EQ(e->BronBoxen[2]->Model().SortMode(), 3) << "showing another car only selects its sources";
      e->PrevBut->click();
      EXPECT_EQ(e->AutoCB->currentText(), "Golf");

      // A source chosen in the road tax's tree goes into its box and so into the car.
      bool listed = false;
      test::WhenShown<TDDBTForm>([&](TDDBTForm* d) {
        d->KVBronTree1->SelectBron(other, true);
        listed = d->KVBronTree1->FirstCheckedBron() == other;
        d->OKBut->click();
      });
      e->BronTrees[1]->click();
      EXPECT_TRUE(listed);
      EXPECT_EQ(e->BronBoxen[1]->BronNrSelected(), other);
      test::SaveShot(e, "car_editor_sources");
      e->OKBut->click();
    }));
    EXPECT_EQ(w->Periode().Start, start);
  });
  EXPECT_EQ(b.Autos[FindAutoIndex(b, f.golf)].MotorrijtuigenbelastingBron, other);
  form->run.SaveOnClose = false;
  form->close();
}

// At the width the car window opens with, its "Verbruik" panel is folded into a button; the
// button's menu names the recalculation "Herberekenen", one word on one line as its screen tip
// does, where the ribbon breaks it as "Herbe-" over "rekenen".
TEST_F(MainCommands, TheCarWindowsFoldedPanelNamesItsCommandsOnOneLine) {
  auto form = Start({book});
  const TAutoFormBook f(form->run.book);
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    auto* panel = w->findChild<TRibPanel*>("VerbruikPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Folded());
    QTest::mouseClick(panel->FoldButton(), Qt::LeftButton);
    ASSERT_TRUE(test::RunUntil([&] { return panel->Menu()->isVisible(); }, test::kPatienceMs));
    QStringList captions;
    for (QAction* a : panel->Menu()->actions()) captions << QString::fromStdString(panel->Menu()->ItemOf(a).Caption);
    EXPECT_TRUE(captions.contains("Herberekenen")) << captions.join(" | ").toStdString();
    EXPECT_TRUE(w->RecalcKMs->toolTip().startsWith("Herberekenen\n")) << w->RecalcKMs->toolTip().toStdString();
    panel->Menu()->close();
  });
  form->run.SaveOnClose = false;
  form->close();
}

// Under the dark style the window's pictures (among them "Herberekenen", "Instellingen" and the
// folded settings panel) and the editor's step buttons are the dark ones; the ribbon's keyboard
// key is the one the settings name, and a key pressed on the ribbon goes to the table.
TEST_F(MainCommands, TheCarWindowsDarkPicturesAndKeys) {
  auto form = Start({book});
  Book& b = form->run.book;
  const TAutoFormBook f(b);
  b.Opties.AutoVerbruikRibbonTabSel = 0;
  b.Opties.KeyNr = 'K';
  b.Opties.KeyControl = 1;
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    form->run.session.Regional.DarkMode = dark ? 1 : 0;
    WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
      const TPNGImageList_GrayDisable* images = w->RibPageControl1->RibbonImages();
      ASSERT_NE(images, nullptr);
      const auto amber = [&](int index) { return test::AmberPixels(images->Image(index)); };
      for (QAction* a : {w->RecalcKMs, w->KNMIData}) EXPECT_EQ(amber(ActionImageIndex(a)) > 20, dark) << a->objectName().toStdString();
      const TRibPanel* settings = w->findChild<TRibPanel*>("InstellingenTab");
      ASSERT_NE(settings, nullptr);
      EXPECT_EQ(amber(settings->CollapsedImageNumber()) > 20, dark);
      if (dark) test::SaveShot(w, "car_window_dark");
      ASSERT_TRUE(test::DriveWindow<TAddcarForm>([&] { w->AutoBewerken->trigger(); }, [&](TAddcarForm* e) {
        for (QPushButton* step : {e->PrevBut, e->NextBut})
          EXPECT_EQ(test::AmberPixels(step->icon().pixmap(16, 16).toImage()) > 20, dark);
        e->CancelBut->click();
      }));
      if (dark) return;

      // "Eenheid" and "Afstand" show the choice a click makes.
      for (QAction* a : {w->KM_L, w->KM_Jaar}) {
        const int before = ActionImageIndex(a);
        a->trigger();
        EXPECT_NE(ActionImageIndex(a), before) << a->objectName().toStdString();
        a->trigger();
        EXPECT_EQ(ActionImageIndex(a), before);
      }

      // The key of the settings switches the ribbon's keyboard control, on and off.
      EXPECT_EQ(w->RibPageControl1->KeyBoardControlKey(), 'K');
      w->activateWindow();
      ASSERT_TRUE(test::RunUntil([&]() { return w->isActiveWindow(); }, test::kPatienceMs));
      w->VBGrid->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), w->VBGrid);
      QTest::keyClick(w->VBGrid, Qt::Key_K);
      EXPECT_TRUE(w->RibPageControl1->KeyboardMode());
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
      EXPECT_FALSE(w->RibPageControl1->KeyboardMode());

      // Up pressed while the ribbon has the focus moves the table's current row.
      TKVGridModel& m = w->VBGrid->Model();
      ASSERT_EQ(m.Row, 3) << "the newest record is current";
      w->RibPageControl1->setFocus();
      QTest::keyClick(w->RibPageControl1, Qt::Key_Up);
      EXPECT_EQ(m.Row, 2);
      EXPECT_TRUE(w->VBGrid->hasFocus());
    });
  }
  form->run.SaveOnClose = false;
  form->close();
}

// The entry window shows its car button instead of the possession button while the to-source
// is a car's fuel source; the button records a refuelling with the booking's amount and date.
TEST_F(MainCommands, TheEntryWindowsCarButtonRecordsARefuellingOfTheBooking) {
  auto form = Start({book});
  Book& b = form->run.book;
  const TAutoFormBook f(b);
  const int before = b.AutoVerbruiken.Count();
  ASSERT_TRUE(test::DriveWindow<TOverschrForm2>([&] { Run(*form, "MaakNieuwOver"); }, [&](TOverschrForm2* entry) {
    EXPECT_FALSE(entry->AutoVerbBut->isVisibleTo(entry));
    const int item =
        entry->NaarBronBox->findText(QString::fromStdString(b.Bronnen[f.brandstof].Naam), Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    entry->NaarBronBox->setCurrentIndex(item);
    ASSERT_EQ(entry->AutoNr(), f.fiat) << "the last car paying its fuel there";
    EXPECT_TRUE(entry->AutoVerbBut->isVisibleTo(entry));
    EXPECT_FALSE(entry->BezBut->isVisibleTo(entry));
    ASSERT_TRUE(entry->AutoVerbBut->isEnabled());
    entry->EditBedrag->setText("75,96");
    ASSERT_TRUE(test::DriveWindow<TAddWAVForm>([&] { entry->AutoVerbBut->click(); }, [&](TAddWAVForm* d) {
      EXPECT_EQ(d->AutoCB->currentText(), "Fiat");
      EXPECT_EQ(d->TPEd->text(), "75,96");
      d->KMGRB->setChecked(true);
      d->KmEd->setText("600");
      d->PPLEd->setText("1,899");
      d->Button1->click();
    }));
    entry->CancelBut->click();
  }));
  ASSERT_EQ(b.AutoVerbruiken.Count(), before + 1);
  const int nieuw = FindLastAutoVerbruik(b, f.fiat);
  EXPECT_DOUBLE_EQ(b.AutoVerbruiken[nieuw].Bedrag, 75.96);
  EXPECT_NEAR(b.AutoVerbruiken[nieuw].Liters, 40, 1e-9) << "the quantity from the total and the unit price";
  form->run.SaveOnClose = false;
  form->close();
}

// "Herberekenen" asks for the start reading and recomputes the car's readings forward;
// "Importeren" reads a text file of refuellings for the car chosen in its dialog.
TEST_F(MainCommands, TheCarWindowsRecalculationAndImportDialogs) {
  auto form = Start({book});
  Book& b = form->run.book;
  const TAutoFormBook f(b);
  b.Opties.AutoVerbruikRibbonTabSel = 0;
  const fs::path file = dir / "tanken.csv";
  std::ofstream(file) << "1-6-2024;20;2;250\n\n2-6-2024;10;2;0\n";
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    ASSERT_TRUE(test::DriveWindow<TRecalcKMStandForm>([&] { w->RecalcKMs->trigger(); }, [&](TRecalcKMStandForm* d) {
      EXPECT_EQ(d->windowTitle(), "KM stand opnieuw doorrekenen");
      EXPECT_TRUE(d->RadioButton1->isChecked());
      EXPECT_FALSE(d->Edit2->isEnabled());
      // A reading of ten figures with its decimals fits the field.
      d->Edit2->setText("1234567890,5");
      EXPECT_LT(d->Edit2->fontMetrics().horizontalAdvance(d->Edit2->text()), d->Edit2->contentsRect().width());
      d->Edit2->setText("0");
      d->Edit1->setText("10000");
      test::SaveShot(d, "car_recalc_dialog");
      d->OKBut->click();
    }));
    EXPECT_EQ(b.AutoVerbruiken[1].KMStart, 10000);
    EXPECT_EQ(b.AutoVerbruiken[3].KMTot, 11400);
    EXPECT_EQ(b.Autos[1].KMStand, 11400);
    EXPECT_EQ(AutoCel(w, 5, 3), "11400,0") << "the table follows";

    // The consumption window's import dialog in its car mode: the cars, no supplier's export.
    w->AutoChosen(1);
    ASSERT_EQ(w->AutoNr(), f.fiat);
    ASSERT_TRUE(test::DriveWindow<TImportGLWForm>([&] { w->KMStandenImporteren->trigger(); }, [&](TImportGLWForm* d) {
      EXPECT_EQ(d->AutoLabel->text(), "Auto");
      EXPECT_EQ(d->AutoCB->count(), 2);
      EXPECT_EQ(d->AutoCB->currentText(), "Golf") << "the first car";
      EXPECT_TRUE(d->EnecoRB->isHidden());
      EXPECT_EQ(d->property("HelpContext").toInt(), 7920);
      d->ImpBestEd->setText(QString::fromStdString(file.string()));
      d->PuntkommaRB->setChecked(true);
      test::SaveShot(d, "car_import_dialog");
      d->OKBut->click();
    }));
    ASSERT_EQ(b.AutoVerbruiken.Count(), 5);
    EXPECT_EQ(host.Messages().back(),
              "1 gegevens zijn niet ge\xC3\xAFmporteerd! Mogelijke redenen: km's=0 of datum buiten bereik.");
    const int nieuw = FindLastAutoVerbruik(b, f.golf);
    EXPECT_EQ(b.AutoVerbruiken[nieuw].Datum, EncodeDate(2024, 6, 1));
    EXPECT_DOUBLE_EQ(b.AutoVerbruiken[nieuw].Bedrag, 40);
    EXPECT_EQ(w->AutoNr(), f.golf) << "the imported car is shown";
    EXPECT_EQ(w->VBGrid->Model().GetRows(), 8);
  });
  form->run.SaveOnClose = false;
  form->close();
}

// The car windows' number fields typed into as a user types and stored with the window's button:
// letters, a mistyped number, nothing where a figure is needed and a number out of range are
// refused with a word that names the field, the window stays with what was typed and the book's
// change counter stands still. The car editor ("Auto bewerken"), a refuelling opened from its row,
// and "KM stand opnieuw doorrekenen".
TEST_F(MainCommands, TheCarWindowsNumberFieldsRefuseWhatIsNoNumberWithTheirNames) {
  auto form = Start({book});
  Book& b = form->run.book;
  const TAutoFormBook f(b);
  b.Opties.AutoVerbruikRibbonTabSel = 0;
  struct Typed {
    const char* what;
    QString text;
  } const typings[] = {{"letters", "abc"}, {"a mistyped number", "1.2OO,00"}, {"nothing", ""},
                       {"out of range", "2000000000000"}};
  enum class Window { Car, Refuel, Recalc };
  struct Case {
    Window window;
    const char* field;
    const char* name;
    bool mayBeEmpty;
  } const cases[] = {
      {Window::Car, "KMSTAanschafEd", "KM stand aanschaf", false},
      {Window::Car, "PrijsEd", "Prijs aanschaf", true},
      {Window::Refuel, "KmEd", "Gereden", false},
      // (Either of these two may be left empty: it is worked out from the total and the other.)
      {Window::Refuel, "LtrEd", "liter", true},
      {Window::Refuel, "PPLEd", "Prijs per liter", true},
      {Window::Recalc, "Edit1", "Start KM stand", false},
  };
  // Types `text` over the field as a user does and stores with `store`: whether the window stayed
  // with the text, and whether the book's counter stood still.
  const auto typeAndStore = [&](QDialog* d, const char* field, const QString& text, QPushButton* store,
                                bool& stayed, bool& unchanged) {
    auto* e = d->findChild<QLineEdit*>(field);
    ASSERT_NE(e, nullptr) << field;
    ASSERT_TRUE(e->isEnabled() && e->isVisible()) << field;
    QTest::mouseClick(e, Qt::LeftButton);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
    host.Clear();
    const uint64_t before = b.Changes();
    QTest::mouseClick(store, Qt::LeftButton);
    QApplication::processEvents();
    stayed = d->isVisible() && e->text() == text;
    unchanged = b.Changes() == before;
    if (d->isVisible()) d->reject();
  };
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    for (const Case& c : cases) {
      for (const Typed& t : typings) {
        if (c.mayBeEmpty && t.text.isEmpty()) continue;
        SCOPED_TRACE(std::string(c.field) + ", " + t.what);
        bool stayed = false, unchanged = false;
        switch (c.window) {
          case Window::Car:
            ASSERT_TRUE(test::DriveWindow<TAddcarForm>([&] { w->AutoBewerken->trigger(); }, [&](TAddcarForm* e) {
              typeAndStore(e, c.field, t.text, e->OKBut, stayed, unchanged);
            }));
            break;
          case Window::Refuel:
            // The car's first refuelling, opened with Return on its row; "Gereden" chosen.
            w->VBGrid->setFocus();
            w->VBGrid->Model().SetCurrentRow(1);
            ASSERT_TRUE(test::DriveWindow<TAddWAVForm>([&] { QTest::keyClick(w->VBGrid, Qt::Key_Return); },
                                                       [&](TAddWAVForm* d) {
                                                         QTest::mouseClick(d->KMGRB, Qt::LeftButton, {},
                                                                           QPoint(8, d->KMGRB->height() / 2));
                                                         typeAndStore(d, c.field, t.text, d->Button1, stayed, unchanged);
                                                       }));
            break;
          case Window::Recalc:
            ASSERT_TRUE(test::DriveWindow<TRecalcKMStandForm>([&] { w->RecalcKMs->trigger(); },
                                                              [&](TRecalcKMStandForm* d) {
                                                                typeAndStore(d, c.field, t.text, d->OKBut, stayed,
                                                                             unchanged);
                                                              }));
            break;
        }
        ASSERT_TRUE(test::RunUntil([w]() { return QApplication::activeModalWidget() == w; }, test::kPatienceMs));
        EXPECT_TRUE(stayed) << "the window stays with what was typed";
        EXPECT_TRUE(unchanged) << "nothing stored";
        EXPECT_GE(host.CountHolding(std::string("\"") + c.name + "\""), 1u)
            << ::testing::PrintToString(host.Messages());
      }
    }
  });
  form->run.SaveOnClose = false;
  form->close();
}

// Litres and the price per litre take three decimals: a point before three digits is the keypad's
// decimal sign there, as it always was. Leaving the field shows the figure as it was read
// ("45.320" becomes "45,320"), so that a user who meant thousands sees it before storing; stored,
// the refuelling holds that figure. A kilometre count is no such field: "1.250" is 1250.
TEST_F(MainCommands, TheCarsThreeDecimalFieldsShowTheFigureAsReadWhenLeft) {
  auto form = Start({book});
  Book& b = form->run.book;
  const TAutoFormBook f(b);
  b.Opties.AutoVerbruikRibbonTabSel = 0;
  const auto typeAndLeave = [](QLineEdit* e, const QString& text) {
    QTest::mouseClick(e, Qt::LeftButton);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
  };
  QString litres, price, km;
  WithCarWindow(*form, [&](TAutoVerbruikForm* w) {
    w->VBGrid->setFocus();
    w->VBGrid->Model().SetCurrentRow(1);
    ASSERT_TRUE(test::DriveWindow<TAddWAVForm>([&] { QTest::keyClick(w->VBGrid, Qt::Key_Return); },
                                               [&](TAddWAVForm* d) {
                                                 d->activateWindow();
                                                 QTest::mouseClick(d->KMGRB, Qt::LeftButton, {},
                                                                   QPoint(8, d->KMGRB->height() / 2));
                                                 typeAndLeave(d->KmEd, "1.250");
                                                 typeAndLeave(d->LtrEd, "45.320");
                                                 typeAndLeave(d->PPLEd, "1.859");
                                                 litres = d->LtrEd->text();
                                                 price = d->PPLEd->text();
                                                 km = d->KmEd->text();
                                                 test::SaveShot(d, "car_refuel_three_decimals");
                                                 host.Answer(mrNo);  // the readings are not worked out anew
                                                 QTest::mouseClick(d->Button1, Qt::LeftButton);
                                               }));
  });
  EXPECT_EQ(litres, "45,320");
  EXPECT_EQ(price, "1,859");
  EXPECT_EQ(km, "1.250") << "a count of kilometres is not written over";
  const WAutoVerbruik& r = b.AutoVerbruiken[1];
  EXPECT_DOUBLE_EQ(r.Liters, 45.32);
  EXPECT_NEAR(r.PrijsPerLiter, 1.859, 1e-9);
  EXPECT_DOUBLE_EQ(r.KM, 1250);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
