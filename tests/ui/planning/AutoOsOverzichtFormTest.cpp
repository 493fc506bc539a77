// The overview of recurring transactions in the running program, from "Overzicht" in the
// recurring transactions panel (Ctrl+Alt+A) with the clock on 15 June 2024: the list page with
// an amount handed to the calculator, the status page's grids, booking a month through the entry window, a week's text, a second booking
// refused, a change in the editor shown at once and a deletion.
#include <QAction>
#include <cmath>
#include <functional>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "../components/grid/GridViewTestUtil.h"
#include "../mainwindow/MainCommandsFixture.h"
#include "PdfTools.h"
#include "PlanningTestUtil.h"
#include "engine/import/KVImpFormData.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/planning/TAutoOsOverzichtForm.h"
#include "ui/planning/TAutoOverForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
using test::MainCommands;

namespace {

std::string OverzichtCell(const TKVGrid* g, int col, int shownRow) {
  const TKVGridModel& m = g->Model();
  return VarToStr(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings);
}

// A click (or a double click) of the left button in the middle of a cell, as the mouse gives it.
void OverzichtClick(TKVGrid* g, int col, int row, bool twice = false) {
  g->ScrollIntoView(col, row);
  TRect r;
  ASSERT_TRUE(g->CellRect(col, row, r));
  const QPointF at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  const QPointF global(g->viewport()->mapToGlobal(at.toPoint()));
  std::vector<QEvent::Type> types = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
  if (twice) types.insert(types.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
  for (QEvent::Type type : types) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &e);
  }
}

}  // namespace

TEST_F(MainCommands, TheRecurringOverviewShowsBooksAndChangesTheYearsRecords) {
  auto form = Start({book});
  // The floating calculator, as the program gives it to its main window.
  form->TakeToolWindows(nullptr,
                        new TCalcForm(form.get(), [main = form.get()]() { return &main->run.book; }),
                        nullptr);
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && huur);
  EXPECT_EQ(Action(*form, "AOSOverzicht")->shortcut(), QKeySequence("Ctrl+Alt+A"));
  const int huurAO = test::PlanningAutoOS(b, 2024, bank, huur, "Huur", 650);
  b.AutoWOS.Add(test::MakeAutoOS({.Jaar = 2024, .Van = bank, .Naar = huur, .Naam = "Krant", .Bedrag = 5,
                                   .Start = EncodeDate(2024, 1, 3), .PerMaand = false}));
  Overschrijvingen april = BookBuilder::Tx(bank, huur, EncodeDate(2024, 4, 1), 650, "Huur (April/2024)");
  april.AOSCode = 4;
  april.AOSJaar = 2024;
  ASSERT_TRUE(InsertWOS(b, form->run.session, april));
  form->MainView->ActionsListener().Follow();
  ASSERT_TRUE(Action(*form, "AOSOverzicht")->isEnabled());

  ASSERT_TRUE(test::DriveWindow<TAutoOsOverzichtForm>([&] { Run(*form, "AOSOverzicht"); }, [&](TAutoOsOverzichtForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Overzicht Automatische Overschrijvingen");
    EXPECT_EQ(w->OverzichtJaar(), 2024);
    EXPECT_EQ(w->SelYearCB->currentText().toStdString(), "2024");
    // The list page, sorted on its source column; both records' rows.
    ASSERT_FALSE(w->StatusPageActive());
    ASSERT_EQ(w->DataGrid1->Model().GetRows(), 3);
    EXPECT_EQ(OverzichtCell(w->DataGrid1, 5, 0), "Bedrag");
    std::map<std::string, std::string> per, last;
    for (int r = 1; r <= 2; ++r) {
      per[OverzichtCell(w->DataGrid1, 0, r)] = OverzichtCell(w->DataGrid1, 4, r);
      last[OverzichtCell(w->DataGrid1, 0, r)] = OverzichtCell(w->DataGrid1, 11, r);
    }
    EXPECT_EQ(per["Huur"], "Maand");
    EXPECT_EQ(per["Krant"], "Week");
    EXPECT_EQ(last["Huur"], std::to_string(static_cast<int>(EncodeDate(2024, 4, 1))));
    EXPECT_EQ(last["Krant"], "");
    test::SaveShot(w, "recurring_overview_list");

    // F6 opens the calculator beside the overview; Ctrl+click on an amount hands it over, as in
    // every other list. (A failed check here must not leave the overview open.)
    TCalcForm* calc = form->WindowSet.Calculator;
    EXPECT_NE(calc, nullptr);
    if (calc) {
      const int amountRow = OverzichtCell(w->DataGrid1, 0, 1) == "Huur" ? 1 : 2;
      test::ClickCell(*w->DataGrid1, 0, amountRow);
      w->activateWindow();
      EXPECT_TRUE(test::RunUntil([w] { return w->isActiveWindow(); }, test::kPatienceMs));
      QWidget* focused = QApplication::focusWidget();
      QTest::keyClick(focused && focused->window() == w ? focused : w, Qt::Key_F6);
      EXPECT_TRUE(test::RunUntil([calc] { return calc->isVisible(); }, test::kPatienceMs));
      EXPECT_EQ(calc->Calc.Display, "0");
      test::ClickCell(*w->DataGrid1, 5, amountRow, Qt::LeftButton, Qt::ControlModifier);
      EXPECT_EQ(calc->Calc.Display, "650");
      // A plain click hands nothing over.
      test::ClickCell(*w->DataGrid1, 5, amountRow == 1 ? 2 : 1);
      EXPECT_EQ(calc->Calc.Display, "650");
      HideCalculator();
    }

    // The status page: booked April, late May, June to come; 52 weeks.
    w->RibPageControl1->SetActivePageIndex(1);
    ASSERT_TRUE(w->StatusPageActive());
    EXPECT_TRUE(w->StatusPanel->isVisible());
    EXPECT_FALSE(w->DataGrid1->isVisible());
    EXPECT_EQ(OverzichtCell(w->KVGrid1, 0, 1), "Huur");
    std::string months;
    for (int m = 1; m <= 12; ++m) months += OverzichtCell(w->KVGrid1, m, 1) + "|";
    EXPECT_EQ(months, "-|-|-|+|-|O|O|O|O|O|O|O|");
    EXPECT_EQ(w->KVGrid2->Model().GetColumns(), 53);
    EXPECT_EQ(OverzichtCell(w->KVGrid2, 0, 2), "Krant");
    EXPECT_EQ(OverzichtCell(w->KVGrid2, 23, 2), "-");
    EXPECT_EQ(OverzichtCell(w->KVGrid2, 24, 2), "O");
    test::SaveShot(w, "recurring_overview_status");

    // "Uitvoeren" on March: the entry window offers the occurrence; saved, the cell is booked.
    OverzichtClick(w->KVGrid1, 3, 1);
    EXPECT_EQ(w->WosDetailLabel->text().toStdString(), "Niet uitgevoerd");
    const int booked = b.WOS.Count();
    ASSERT_TRUE(test::DriveWindow<TOverschrForm2>([&] { w->AOS_Uitvoeren->trigger(); }, [&](TOverschrForm2* entry) {
      EXPECT_EQ(entry->OmschrMemo->toPlainText().toStdString(), "Huur (Maart/2024)");
      EXPECT_EQ(entry->Model().VanBronIndex, bank);
      EXPECT_EQ(entry->Model().NaarBronIndex, huur);
      entry->OKBut->click();
    }));
    EXPECT_EQ(b.WOS.Count(), booked + 1);
    EXPECT_EQ(OverzichtCell(w->KVGrid1, 3, 1), "+");
    // Booked already: told so, no entry window.
    w->AOS_Uitvoeren->trigger();
    EXPECT_EQ(host.LastBox().message, "De geselecteerde Automatische Overschrijving is reeds uitgevoerd!");
    EXPECT_EQ(b.WOS.Count(), booked + 1);
    OverzichtClick(w->KVGrid1, 4, 1);
    EXPECT_EQ(w->WosDetailLabel->text().toStdString().rfind("Uitgevoerd: 01-04-2024 van ", 0), 0u);

    // A week's occurrence by a double click: "week:" without a blank; cancelled, nothing is booked.
    ASSERT_TRUE(test::DriveWindow<TOverschrForm2>([&] { OverzichtClick(w->KVGrid2, 7, 2, true); }, [&](TOverschrForm2* entry) {
      EXPECT_EQ(entry->OmschrMemo->toPlainText().toStdString(), "Krant (week:7/2024)");
      entry->CancelBut->click();
    }));
    EXPECT_EQ(b.WOS.Count(), booked + 1);

    // Changed in the editor over the overview: the list shows the new amount at once.
    w->RibPageControl1->SetActivePageIndex(0);
    ASSERT_FALSE(w->StatusPageActive());
    int huurRow = OverzichtCell(w->DataGrid1, 0, 1) == "Huur" ? 1 : 2;
    w->DataGrid1->Model().SetCurrentRow(huurRow);
    ASSERT_TRUE(test::DriveWindow<TAutoOverForm>([&] { w->AOS_wijzigen->trigger(); }, [&](TAutoOverForm* editor) {
      EXPECT_EQ(editor->OmschrEd->text().toStdString(), "Huur");
      editor->BedragEd->setText("700,00");
      editor->OKBut->click();
    }));
    EXPECT_DOUBLE_EQ(b.AutoWOS[huurAO].Bedrag, 700);
    huurRow = OverzichtCell(w->DataGrid1, 0, 1) == "Huur" ? 1 : 2;
    EXPECT_EQ(w->DataGrid1->Model().CellData(5, w->DataGrid1->Model().GetDataRow(huurRow)).AsFloat(), 700);

    // Deleting the weekly record after the question; the status page then shows months only.
    w->DataGrid1->Model().SetCurrentRow(3 - huurRow);
    host.Answer(mrYes);
    w->AOS_Verwijderen->trigger();
    EXPECT_EQ(host.LastBox().message, "De automatische overschrijving \"Krant\" wordt verwijderd! Wilt u doorgaan?");
    ASSERT_EQ(b.AutoWOS.Count(), 1);
    EXPECT_EQ(w->DataGrid1->Model().GetRows(), 2);
    w->RibPageControl1->SetActivePageIndex(1);
    EXPECT_FALSE(w->Panel6->isVisible());
    // An earlier year: the year list follows, no records.
    w->AOS_PrevYear->trigger();
    EXPECT_EQ(w->OverzichtJaar(), 2023);
    EXPECT_EQ(w->SelYearCB2->currentText().toStdString(), "2023");
    EXPECT_FALSE(w->AOS_Uitvoeren->isEnabled());
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

// The overview keeps its layout between openings: the list's widths (which a refill does not
// fit anew), its page, the band colouring; "Tabel Printen" prints the page shown.
TEST_F(MainCommands, TheRecurringOverviewKeepsItsLayoutAndPrintsThePageShown) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int bank = test::PlanningBron(b, 2024, {1});
  const int huur = test::PlanningBron(b, 2024, {4, 6});
  ASSERT_TRUE(bank && huur);
  test::PlanningAutoOS(b, 2024, bank, huur, "Huur afdruk", 650);
  b.AutoWOS.Add(test::MakeAutoOS({.Jaar = 2024, .Van = bank, .Naar = huur, .Naam = "Krant afdruk", .Bedrag = 5,
                                   .Start = EncodeDate(2024, 1, 3), .PerMaand = false}));
  form->MainView->ActionsListener().Follow();
  // The printed file's text; every column header of `grids` and every title is on paper whole.
  const auto printed = [&](const char* name, const std::function<bool()>& print,
                           const std::vector<const TKVGridModel*>& grids, const QStringList& titles) {
    const fs::path pdf = test::ShotPath(name);
    test::PrinterToPdf toPdf(pdf);
    test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
    EXPECT_TRUE(print());
    const QStringList missing = test::MissingFromPrint(pdf, grids, titles);
    EXPECT_TRUE(missing.isEmpty()) << name << ": " << missing.join(" | ").toStdString();
    return test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
  };
  double scale = 1;
  ASSERT_TRUE(test::DriveWindow<TAutoOsOverzichtForm>([&] { Run(*form, "AOSOverzicht"); }, [&](TAutoOsOverzichtForm* w) {
    scale = w->logicalDpiX() / 96.0;
    TKVGridModel& m = w->DataGrid1->Model();
    // Nothing kept: the default widths, not widths fitted to the texts.
    EXPECT_EQ(m.ColWidths[0], static_cast<int>(std::lround(175 * scale)));
    EXPECT_EQ(m.ColWidths[13], static_cast<int>(std::lround(120 * scale)));
    ASSERT_TRUE(w->AOS_List_Print->isEnabled());
    const std::string list = printed("recurring_overview_list.pdf", [&] { return w->PrintTabel(); }, {&m},
                                     {w->windowTitle() + " 2024"});
    EXPECT_NE(list.find("Overzicht Automatische Overschrijvingen 2024"), std::string::npos) << list;
    EXPECT_NE(list.find("Huur afdruk"), std::string::npos) << list;
    // The user widens the first column; a refill keeps it.
    m.ColWidths[0] = 300;
    w->Refresh();
    EXPECT_EQ(m.ColWidths[0], 300);
    // Delete in the list asks once; "Nee" keeps the record.
    const std::size_t asked = host.Count();
    w->DataGrid1->setFocus();
    host.Answer(mrNo);
    QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w->DataGrid1, &del);
    EXPECT_EQ(host.Count(), asked + 1);
    EXPECT_EQ(b.AutoWOS.Count(), 2);
    w->AOSColorSort->trigger();
    w->RibPageControl1->SetActivePageIndex(1);
    const std::string status =
        printed("recurring_overview_status.pdf", [&] { return w->PrintTabel(); },
                {&w->KVGrid1->Model(), &w->KVGrid2->Model()}, {w->windowTitle() + " 2024", w->Label3->text()});
    for (const char* text : {"Legenda", "Nog uit te voeren", "Maandelijkse Automatische Overschrijvingen",
                             "Wekelijkse automatische overschrijvingen", "Huur afdruk", "Krant afdruk"})
      EXPECT_NE(status.find(text), std::string::npos) << text << "\n" << status;
    w->reject();
  }));
  const TFormDataEntry& kept = FormDataEntry(b.Tables.FormDataTable, kAutoOsOverzichtTag);
  EXPECT_EQ(FormDataWord(kept, 0), static_cast<int>(std::lround(300 / scale)));
  EXPECT_EQ(FormDataWord(kept, 20), 11111);
  EXPECT_EQ(FormDataWord(kept, 24), 0);

  // Opened again: on the status page, the colouring ticked, the list as wide as it was left.
  ASSERT_TRUE(test::DriveWindow<TAutoOsOverzichtForm>([&] { Run(*form, "AOSOverzicht"); }, [&](TAutoOsOverzichtForm* w) {
    EXPECT_TRUE(w->StatusPageActive());
    EXPECT_TRUE(w->AOSColorSort->isChecked());
    w->RibPageControl1->SetActivePageIndex(0);
    EXPECT_NEAR(w->DataGrid1->Model().ColWidths[0], 300, 1);
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
