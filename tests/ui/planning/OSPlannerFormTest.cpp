// The balance forecast planner in the running program with the clock on 15 June 2024: from its
// command (Ctrl+X) and from a source button's popup menu, its rows, booking an occurrence and a
// future transaction, the minimum-balance watch, the horizon options and what the window
// remembers; opened by the balance guard with a date it leaves that memory alone.
#include <QAction>
#include <QKeyEvent>
#include <cmath>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "../components/grid/GridViewTestUtil.h"
#include "../mainwindow/MainCommandsFixture.h"
#include "PdfTools.h"
#include "PlanningTestUtil.h"
#include "engine/components/controls/KZFormData.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/planning/TOSPlannerForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

// The plan row (0-based) with this description and kind; -1 when none.
int OSPlannerRowOf(const TOSPlan& plan, const std::string& omschrijving, uint8_t kind) {
  for (std::size_t i = 0; i < plan.Rows.size(); ++i)
    if (plan.Rows[i].Omschrijving == omschrijving && plan.Rows[i].Kind == kind) return static_cast<int>(i);
  return -1;
}

int OSPlannerCount(const TOSPlan& plan, const std::string& omschrijving) {
  int n = 0;
  for (const TOSPlanRow& r : plan.Rows) n += r.Omschrijving == omschrijving;
  return n;
}

// A right click on the button, then the menu item `text`.
void OSPlannerPopupChoose(TKasvoloButton* b, const char* text) {
  bool done = false;
  std::function<void(int)> wait = [&](int tries) {
    QTimer::singleShot(10, [&, tries]() {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) {
        if (tries > 0) wait(tries - 1);
        return;
      }
      for (QAction* a : menu->actions())
        if (a->text() == QString::fromUtf8(text)) {
          EXPECT_TRUE(a->isEnabled()) << text;
          a->trigger();
        }
      menu->close();
      done = true;
    });
  };
  wait(3000);
  test::SendMouse(b, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
  test::SendMouse(b, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
  EXPECT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
}

}  // namespace

TEST_F(MainCommands, TheForecastPlannerListsBooksAndWatchesASourcesComingBalance) {
  auto form = Start({book});
  Book& b = form->run.book;
  Session& s = form->run.session;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && huur);
  ASSERT_NE(form->Werkblad->ButtonOfBron(bank), nullptr);
  EXPECT_EQ(Action(*form, "OSPlanner")->shortcut(), QKeySequence("Ctrl+X"));
  ASSERT_TRUE(Action(*form, "OSPlanner")->isEnabled());
  const std::string huurNaam = "Huur planner";
  test::PlanningAutoOS(b, 2024, bank, huur, huurNaam, 650);
  for (int m = 1; m <= 4; ++m) {
    Overschrijvingen w = BookBuilder::Tx(bank, huur, EncodeDate(2024, m, 1), 650, huurNaam);
    w.AOSCode = static_cast<uint8_t>(m);
    w.AOSJaar = 2024;
    ASSERT_TRUE(InsertWOS(b, s, w));
  }
  // The sample book watches its bank account; here the watch starts off.
  b.Bronnen[bank].SaldoBewakingDagen = 0;
  b.Bronnen[bank].SBOverslaan = 0;
  const int futures = b.ToekWOSCount();
  AddToekWOS(b, BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, 20), 40, "Verzekering planner"));

  // From the command: a window on the current source.
  ASSERT_TRUE(test::DriveWindow<TOSPlannerForm>([&] { Run(*form, "OSPlanner"); }, [&](TOSPlannerForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Saldo voorspeller");
    EXPECT_FALSE(w->GroupMode());
    EXPECT_GT(w->Bron(), 0);
    // No remembered horizon: a month from today.
    EXPECT_EQ(w->Horizon(), EncodeDate(2024, 7, 15));
    w->reject();
  }));

  // From the bank's popup menu: the bank's plan.
  ASSERT_TRUE(test::DriveWindow<TOSPlannerForm>(
      [&] { OSPlannerPopupChoose(form->Werkblad->ButtonOfBron(bank), "Saldovoorspeller"); },
      [&](TOSPlannerForm* w) {
        EXPECT_EQ(w->Bron(), bank);
        const TKVGridModel& m = w->DataGrid1->Model();
        EXPECT_EQ(m.CellData(9, 0).AsString(), "A/T");
        EXPECT_EQ(m.CellData(8, 0).AsString(), "Saldo");
        // May (overdue), June and July 1 of the rent; the insurance as a future transaction.
        EXPECT_EQ(OSPlannerCount(w->Plan(), huurNaam), 3);
        const int may = OSPlannerRowOf(w->Plan(), huurNaam, opkAuto);
        ASSERT_GE(may, 0);
        EXPECT_EQ(w->Plan().Rows[static_cast<std::size_t>(may)].Periode, 5);
        EXPECT_TRUE(w->Plan().Rows[static_cast<std::size_t>(may)].Overdue);
        EXPECT_EQ(w->BronGroepLabel->text().toStdString(), "Bron \"" + b.Bronnen[bank].Naam + "\"");
        EXPECT_EQ(w->BSlabel->text().toStdString(), FormatBedragValuta(s, w->Plan().StartSaldo));
        EXPECT_EQ(w->BELabel->text().toStdString(), FormatBedragValuta(s, w->Plan().Rows.back().Saldo));
        EXPECT_TRUE(w->BewakingPanel->isVisibleTo(w));
        // As wide as a usual screen shows it, the ribbon's panels open.
        w->resize(1280, 560);
        QApplication::processEvents();
        test::SaveShot(w, "forecast_planner");

        // The balance's course: one point per row, the last the balance after the last row.
        ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->Grafiek_SaldoVerloop->trigger(); }, [&](TGrafForm* chart) {
          const TGChartData& d = chart->GrafitBox1->GrafIt().Data;
          EXPECT_EQ(d.NumberOfSeries, 1);
          EXPECT_EQ(d.PointsPerSeries, static_cast<int>(w->Plan().Rows.size()));
          EXPECT_EQ(d.SerieNames[1], "Saldo");
          EXPECT_EQ(d.DefaultTitles.Header2, "Toekomstige saldo's");
          EXPECT_DOUBLE_EQ(d.Y(1, d.PointsPerSeries), w->Plan().Rows.back().Saldo);
          EXPECT_DOUBLE_EQ(d.X(1, 1), w->Plan().Rows.front().Datum);
          chart->reject();
        }));

        // Change and cancel only on a future transaction.
        const int verzekering = OSPlannerRowOf(w->Plan(), "Verzekering planner", opkToek);
        ASSERT_GE(verzekering, 0);
        w->SelectPlanRow(verzekering);
        EXPECT_TRUE(w->OS_Annuleren->isEnabled());
        EXPECT_TRUE(w->OS_Wijzigen->isEnabled());
        w->SelectPlanRow(may);
        EXPECT_FALSE(w->OS_Annuleren->isEnabled());
        EXPECT_FALSE(w->OS_Wijzigen->isEnabled());

        // May's occurrence through the entry window; saved, it is no longer planned.
        const int booked = b.WOS.Count();
        ASSERT_TRUE(test::DriveWindow<TOverschrForm2>([&] { w->OS_Uitvoeren->trigger(); }, [&](TOverschrForm2* entry) {
          EXPECT_EQ(entry->OmschrMemo->toPlainText().toStdString(), huurNaam + " (Mei/2024)");
          EXPECT_EQ(entry->Model().VanBronIndex, bank);
          EXPECT_EQ(entry->Model().NaarBronIndex, huur);
          entry->OKBut->click();
        }));
        EXPECT_EQ(b.WOS.Count(), booked + 1);
        EXPECT_EQ(OSPlannerCount(w->Plan(), huurNaam), 2);

        // The insurance, dated ahead: both questions, booked today and gone from the future list.
        w->SelectPlanRow(OSPlannerRowOf(w->Plan(), "Verzekering planner", opkToek));
        host.Answer(mrYes);
        host.Answer(mrYes);
        w->OS_Uitvoeren->trigger();
        EXPECT_EQ(b.ToekWOSCount(), futures);
        EXPECT_EQ(b.WOS.Count(), booked + 2);
        EXPECT_EQ(OSPlannerRowOf(w->Plan(), "Verzekering planner", opkToek), -1);

        // The watch: switched on with a minimum and days, then paused.
        host.AnswerInput("100", true);
        host.AnswerInput("14", true);
        w->SaldoBewaking->trigger();
        EXPECT_EQ(b.Bronnen[bank].SaldoBewakingDagen, 14);
        EXPECT_EQ(w->SaldoDagen->text().toStdString(), "Over 14 dagen");
        EXPECT_TRUE(w->MinSaldoLabel->isEnabled());
        EXPECT_EQ(w->MinSaldoLabel->text().toStdString(), "Minimale saldo: " + FormatBedragValuta(s, 100));
        w->SaldoBewaking->trigger();
        EXPECT_EQ(host.LastBox().message, "Saldo bewaking (tijdelijk) uitgeschakeld");
        EXPECT_FALSE(w->SaldoDagen->isEnabled());
        EXPECT_TRUE(w->SaldoBewaking->text().contains("heractiveren"));

        // A group's plan: no watch; back to the bank.
        ASSERT_TRUE(w->SaldoVanGroep->isEnabled());
        w->SaldoVanGroep->trigger();
        EXPECT_TRUE(w->GroupMode());
        EXPECT_TRUE(w->GroupBox->isEnabled());
        EXPECT_FALSE(w->BronBox->isEnabled());
        EXPECT_EQ(w->BronGroepLabel->text().toStdString(), "Groep \"" + w->GroupBox->currentText().toStdString() + "\"");
        EXPECT_FALSE(w->BewakingPanel->isVisibleTo(w));
        w->SaldoVanBron->trigger();
        EXPECT_FALSE(w->GroupMode());
        EXPECT_EQ(w->Bron(), bank);

        // The end of the month, remembered as the date mode.
        w->EindVanMaand->trigger();
        EXPECT_EQ(w->Horizon(), EncodeDate(2024, 6, 30));
        EXPECT_EQ(OSPlannerCount(w->Plan(), huurNaam), 1);
        w->reject();
      }));
  EXPECT_EQ(b.Opties.SaldoVoorspellerDateMode, 3);
  TOSPlannerState kept;
  const TFormDataEntry entry = FormDataEntry(b.Tables.FormDataTable, kOSPlannerTag);
  ASSERT_TRUE(ReadOSPlannerFormData(entry, kept));
  EXPECT_FALSE(kept.GroupMode);
  EXPECT_EQ(kept.Naam, b.Bronnen[bank].Naam);
  EXPECT_EQ(EncodeDate(kept.Year, kept.Month, kept.Day), EncodeDate(2024, 6, 30));
  EXPECT_TRUE(kept.HasWidths);

  // Opened by the balance guard with a date: the automatic option wins, and nothing is remembered.
  b.Opties.SaldoVoorspellerDateMode = 0;
  ASSERT_TRUE(test::DriveWindow<TOSPlannerForm>(
      [&] { form->run.OpenContext.windows.SaldoVoorspellerWindow(bank, false, EncodeDate(2024, 6, 25)); },
      [&](TOSPlannerForm* w) {
        EXPECT_EQ(w->Horizon(), EncodeDate(2024, 6, 25));
        EXPECT_EQ(w->Bron(), bank);
        w->DataGrid1->Model().ColWidths[1] = 333;
        w->reject();
      }));
  const TFormDataEntry after = FormDataEntry(b.Tables.FormDataTable, kOSPlannerTag);
  TOSPlannerState still;
  ASSERT_TRUE(ReadOSPlannerFormData(after, still));
  EXPECT_EQ(EncodeDate(still.Year, still.Month, still.Day), EncodeDate(2024, 6, 30));
  EXPECT_EQ(still.Widths, kept.Widths);

  // A book without this calendar year is refused with the year named.
  const int selected = s.SelBoekjaar;
  s.SelBoekjaar = b.LastBoekjaar + 1;
  Run(*form, "OSPlanner");
  EXPECT_EQ(host.LastBox().message,
            "De Saldo voorspeller werkt alleen als de boekhouding voor het huidige boekjaar (2024) bestaat!");
  s.SelBoekjaar = selected;
  form->run.SaveOnClose = false;
  form->close();
}

// A date in another year adds the year the plan is based on to the status below the plan; the
// whole status still shows at the width the window opens with, a usual screen's width.
TEST_F(MainCommands, TheForecastPlannersStatusShowsWholeAtAUsualScreensWidth) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  ASSERT_GT(bank, 0);
  ASSERT_TRUE(test::DriveWindow<TOSPlannerForm>(
      [&] { form->run.OpenContext.windows.SaldoVoorspellerWindow(bank, false, EncodeDate(2025, 1, 15)); },
      [&](TOSPlannerForm* w) {
        QApplication::processEvents();
        EXPECT_EQ(w->BasedOnYearLabel->text().toStdString(),
                  "Saldo's gebaseerd op bron- en groepinstellingen in boekjaar 2024");
        EXPECT_LE(w->minimumSizeHint().width(), 1280);
        EXPECT_LE(w->width(), 1280);
        auto* bottom = w->findChild<QWidget*>("BottomPanel");
        ASSERT_NE(bottom, nullptr);
        for (QLabel* l : bottom->findChildren<QLabel*>()) {
          if (!l->isVisible() || l->text().isEmpty()) continue;
          EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
          EXPECT_LE(l->mapTo(w, QPoint(l->width(), 0)).x(), w->width()) << l->text().toStdString();
        }
        test::SaveShot(w, "forecast_planner_next_year");
        w->reject();
      }));
  form->run.SaveOnClose = false;
  form->close();
}

// "Tabel" prints the plan with every column of the grid and the window's title whole, in
// portrait and in landscape.
TEST_F(MainCommands, TheForecastPlannerPrintsEveryColumnOfItsPlan) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && huur);
  test::PlanningAutoOS(b, 2024, bank, huur, "Huur op papier", 650);
  AddToekWOS(b, BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, 20), 40, "Verzekering op papier"));
  QStringList missing;
  ASSERT_TRUE(test::DriveWindow<TOSPlannerForm>(
      [&] { OSPlannerPopupChoose(form->Werkblad->ButtonOfBron(bank), "Saldovoorspeller"); },
      [&](TOSPlannerForm* w) {
        for (const bool portrait : {true, false}) {
          const fs::path pdf = test::ShotPath(portrait ? "forecast_print_staand.pdf" : "forecast_print_liggend.pdf");
          test::PrinterToPdf toPdf(pdf);
          ProgramPrinter().setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
          test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
          ASSERT_TRUE(w->TabelPrinten->isEnabled());
          w->TabelPrinten->trigger();
          for (const QString& m : test::MissingFromPrint(pdf, {&w->DataGrid1->Model()}, {w->windowTitle()}))
            missing << (portrait ? "staand: " : "liggend: ") + m;
          const QString text = test::PdfLayoutText(pdf);
          EXPECT_TRUE(text.contains("Verzekering op papier")) << text.toStdString();
        }
        w->reject();
      }));
  ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
  form->run.SaveOnClose = false;
  form->close();
}

// A key pressed on the planner's ribbon works in the grid, one typed into a ribbon box stays
// there; a Ctrl+click on an amount hands it to the calculator.
TEST_F(MainCommands, TheForecastPlannersRibbonHandsKeysToTheGridAndAmountsToTheCalculator) {
  auto form = Start({book});
  // The floating calculator, as the program gives it to its main window.
  form->TakeToolWindows(nullptr,
                        new TCalcForm(form.get(), [main = form.get()]() { return &main->run.book; }),
                        nullptr);
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && huur);
  for (int d : {20, 21, 22}) AddToekWOS(b, BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, d), 40 + d, "Sleutel " + std::to_string(d)));
  ASSERT_TRUE(test::DriveWindow<TOSPlannerForm>(
      [&] { OSPlannerPopupChoose(form->Werkblad->ButtonOfBron(bank), "Saldovoorspeller"); },
      [&](TOSPlannerForm* w) {
        TKVGridModel& m = w->DataGrid1->Model();
        ASSERT_GE(m.GetRows(), 4);
        w->SelectPlanRow(0);
        const int first = m.Row;
        // The key goes from the ribbon (its tab row has the focus) to the grid, which takes it.
        QWidget* ribbon = w->RibPageControl1;
        w->activateWindow();
        ribbon->setFocus();
        ASSERT_TRUE(test::RunUntil([&] { return QApplication::focusWidget() == ribbon; }, test::kPatienceMs));
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(ribbon, &down);
        EXPECT_EQ(m.Row, first + 1);
        EXPECT_TRUE(test::RunUntil([&] { return QApplication::focusWidget() == w->DataGrid1; }, test::kPatienceMs));
        // In the ribbon's year box the key is the box's own.
        w->YearCB->setFocus();
        ASSERT_TRUE(test::RunUntil([&] { return QApplication::focusWidget() == w->YearCB; }, test::kPatienceMs));
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(w->YearCB, &again);
        EXPECT_EQ(m.Row, first + 1);

        // Ctrl+click on a future transaction's amount: the calculator takes it.
        ShowCalculator(true);
        TCalcForm* calc = form->WindowSet.Calculator;
        ASSERT_NE(calc, nullptr);
        ASSERT_TRUE(calc->isVisible());
        const int row = m.ShownRowOf(OSPlannerRowOf(w->Plan(), "Sleutel 21", opkToek) + 1);
        ASSERT_GE(row, 1);
        int amountCol = -1;
        for (int c = 0; c < m.GetColumns(); ++c)
          if (m.CellData(c, m.GetDataRow(row)).IsFloat() && std::abs(m.CellData(c, m.GetDataRow(row)).AsFloat()) == 61)
            amountCol = c;
        ASSERT_GE(amountCol, 0);
        const bool negative = m.CellData(amountCol, m.GetDataRow(row)).AsFloat() < 0;
        test::ClickCell(*w->DataGrid1, amountCol, row, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_EQ(calc->Calc.Display, negative ? "-61" : "61");
        HideCalculator();

        // Delete on a future transaction's row: one question, one transaction cancelled.
        const int futures = b.ToekWOSCount();
        const std::size_t asked = host.Count();
        w->SelectPlanRow(OSPlannerRowOf(w->Plan(), "Sleutel 20", opkToek));
        w->DataGrid1->setFocus();
        host.Answer(mrYes);
        test::Key(*w->DataGrid1, Qt::Key_Delete);
        EXPECT_EQ(host.Count(), asked + 1);
        EXPECT_EQ(host.LastBox().message, "De toekomstige overschrijving wordt verwijderd! Wilt u doorgaan?");
        EXPECT_EQ(b.ToekWOSCount(), futures - 1);
        EXPECT_GE(OSPlannerRowOf(w->Plan(), "Sleutel 21", opkToek), 0);
        w->reject();
      }));
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
