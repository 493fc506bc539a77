// The interest window from the running program: "Rente berekenen over spaarrekeningen en
// deposito's" (Ctrl+K) opens it on the savings table with "Verwachte rente" and the interest
// source of the book, its tabs show the deposits and the two calculators, a chart wants marked
// rows, and "Gemiddeld saldo" is not kept for the next opening. From a row the history editor
// makes a history with a rate entered in the rate dialog, refuses a name in use in other capitals,
// attaches the history to the account, and deletes it again; the histories reach the file beside
// the book when the window closes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <filesystem>
#include <set>

#include "InvestmentsTestUtil.h"
#include "../components/grid/GridViewTestUtil.h"
#include "PdfTools.h"
#include "TestPaths.h"
#include "engine/investments/KVRV.h"
#include "engine/investments/KVRVEdit.h"
#include "ui/components/chart/TGrafForm.h"
#include "engine/platform/KVColors.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/investments/TRVEditForm.h"
#include "ui/investments/TRVForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
using test::MainCommands;

TEST_F(MainCommands, TheInterestWindowOpensFromItsCommandWithItsTablesAndCalculators) {
  auto form = Start({book});
  // The floating calculator, as the program gives it to its main window.
  form->TakeToolWindows(nullptr,
                        new TCalcForm(form.get(), [main = form.get()]() { return &main->run.book; }),
                        nullptr);
  QAction* command = Action(*form, "RenteOverRek");
  EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+K"));
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;
  const int renteBron = RVDefaultRenteBron(b, year, "");
  ASSERT_GT(renteBron, 0);
  int banks = 0, other = 0;
  for (int s = 1; s <= b.Bronnen.Count(); ++s) {
    if (b.Bronnen[s].Brontype == 1 && b.Bronnen[s].ActiveIn(year)) ++banks;
    if (s != renteBron && b.Bronnen[s].ActiveIn(year) && !other) other = s;
  }
  ASSERT_GT(other, 0);
  // Every source box sorts as the settings say; a source's line in the box carries its
  // short-cut digit.
  b.Opties.BronListSortMode = TBronBoxModel::smSneltoets;
  b.Bronnen[other].Sneltoets = 3;
  const bool divShown = b.Opties.BronListDivBron != 0;
  int spaarWidth = 0;
  ASSERT_TRUE(test::DriveWindow<TRVForm>([&] { Run(*form, "RenteOverRek"); }, [&](TRVForm* w) {
    EXPECT_EQ(w->TabelSoort(), 1);
    EXPECT_TRUE(w->RV_Rente->isChecked());
    EXPECT_TRUE(w->RG->isVisible());
    EXPECT_EQ(w->BronBox->BronNrSelected(), renteBron);
    EXPECT_EQ(w->BronBox->Model().SortMode(), TBronBoxModel::smSneltoets);
    // The kinds of sources the box shows are kept for every source box.
    for (QAction* a : w->BronBox->PopupMenu()->actions())
      if (a->text() == "Beleggingsfonds Dividendsbronnen") a->trigger();
    EXPECT_EQ(b.Opties.BronListDivBron != 0, !divShown);
    EXPECT_EQ(w->BronBox->BronNrSelected(), renteBron);
    // The month caption runs across the twelve months; the first month is as wide as its cells.
    {
      const TKVGridModel& g = w->RG->Model();
      const int caption = w->RG->MeasureCellWidth(6, 0);
      int months = 0;
      for (int c = 6; c <= 17; ++c) months += g.ColWidths[static_cast<std::size_t>(c)];
      EXPECT_LT(g.ColWidths[6], caption) << "the caption does not size the first month";
      EXPECT_GE(months, caption);
      EXPECT_EQ(g.GetMergedRun(6, 0, 20).End, 17);
      EXPECT_LE(g.ColWidths[6], std::max(g.ColWidths[7], g.ColWidths[18]) + 40);
    }
    EXPECT_EQ(w->Tabellen.DepositoDatum, EncodeDate(2024, 6, 15));
    EXPECT_EQ(w->windowTitle().toStdString(), "Rente over spaarrekeningen in " + std::to_string(year));
    EXPECT_EQ(w->Tabellen.AantalRijen(), banks);
    EXPECT_EQ(w->RG->Model().GetRows(), banks + 2 + 2) << "two headers, the totals expected and paid";
    // A chart wants marked rows.
    host.Clear();
    w->RV_Rente_grafiek->trigger();
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Geen rekeningen geselecteerd."}));
    test::SaveShot(w, "interest_savings");
    if (banks > 0) {
      // Ctrl and a click hand an amount of the table to the calculator.
      ShowCalculator(true);
      TCalcForm* calc = form->WindowSet.Calculator;
      ASSERT_NE(calc, nullptr);
      ASSERT_TRUE(calc->isVisible());
      test::ClickCell(*w->RG, 3, 2, Qt::LeftButton, Qt::ControlModifier);
      double shown = 0;
      EXPECT_TRUE(ParseNumber(calc->Calc.Display, shown, false, DutchFormatSettings())) << calc->Calc.Display;
      EXPECT_NEAR(shown, w->RG->Model().CellData(3, w->RG->Model().GetDataRow(2)).AsFloat(), 0.005);
      HideCalculator();
      // A marked row charts its twelve months.
      w->RG->Model().CellData(1, 2) = true;
      ASSERT_TRUE(test::DriveWindow<TGrafForm>([&] { w->RV_Rente_grafiek->trigger(); }, [&](TGrafForm* chart) {
        EXPECT_EQ(chart->windowTitle().toStdString(), "Verwachte rente");
        EXPECT_EQ(chart->GrafitBox1->GrafIt().Data.SerieNames[1], b.Bronnen[w->Tabellen.RijBron[0]].Naam);
        chart->reject();
      }));
    }
    // "Deposito's" on the savings tab charts the deposits table's marked rows.
    host.Clear();
    w->RV_Depositos_grafiek->trigger();
    EXPECT_EQ(w->TabelSoort(), 2);
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Geen rekeningen geselecteerd."}));
    EXPECT_EQ(w->windowTitle().toStdString(), "Rente over actuele deposito's");
    test::SaveShot(w, "interest_deposits");
    w->RibPageControl1->SetActivePageIndex(2);
    EXPECT_EQ(w->TabelSoort(), 3);
    EXPECT_TRUE(w->SpaarPanel->isVisible());
    EXPECT_EQ(w->Spr_MI->text().toStdString(), "23,28") << "the default savings plan's monthly deposit";
    EXPECT_EQ(w->SpaarGrid->Model().GetRows(), 122);
    test::SaveShot(w, "interest_savings_calculator");
    // The table's width is the user's: it comes back at the next opening.
    {
      const QList<int> sizes = w->SpaarSplitter->sizes();
      ASSERT_EQ(sizes.size(), 2);
      spaarWidth = 210;
      ASSERT_GT(sizes[0] + sizes[1], spaarWidth + 240);
      w->SpaarSplitter->setSizes({spaarWidth, sizes[0] + sizes[1] - spaarWidth});
      ASSERT_EQ(w->SpaarGrid->width(), spaarWidth);
    }
    w->RibPageControl1->SetActivePageIndex(3);
    EXPECT_EQ(w->TabelSoort(), 4);
    EXPECT_EQ(w->LN_MI->text().toStdString(), "96,56") << "the default annuity's monthly payment";
    test::SaveShot(w, "interest_loan_calculator");
    {
      // The loan printed: its settings boxed, then the period table.
      const std::filesystem::path pdf = test::ShotPath("interest_loan_print.pdf");
      test::PrinterToPdf toPdf(pdf);
      test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
      EXPECT_TRUE(w->PrintExecute());
      const QStringList missing =
          test::MissingFromPrint(pdf, {&w->SpaarGrid->Model()}, {w->windowTitle(), "Annuiteiten lening"});
      EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
      const std::string text =
          test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
      for (const char* part : {"Lenen", "Annuiteiten lening", "Instellingen", "Te lenen bedrag", "96,56", "Berekening"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    // An impossible loan: the warning and the red field.
    host.Clear();
    w->LN_MI->setText("20");
    w->LN_Looptijd->trigger();
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Onmogelijke lening. Rente is hoger dan maandelijkse aflossing!"}));
    EXPECT_TRUE(w->Fields.LN_MI_Rood);
    w->LN_MI->setText("500");
    w->LN_MaandelijkseLasten->trigger();
    w->RibPageControl1->SetActivePageIndex(0);
    EXPECT_EQ(w->TabelSoort(), 1);
    {
      // The savings table printed under its year.
      const std::filesystem::path pdf = test::ShotPath("interest_table_print.pdf");
      test::PrinterToPdf toPdf(pdf);
      test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
      EXPECT_TRUE(w->PrintExecute());
      const QStringList missing = test::MissingFromPrint(
          pdf, {&w->RG->Model()}, {w->windowTitle(), "Rente in het jaar " + QString::number(year)});
      EXPECT_TRUE(missing.isEmpty()) << missing.join(" | ").toStdString();
      const std::string text =
          test::RunTool("pdftotext", {QString::fromStdString(pdf.string()), "-"}).toStdString();
      EXPECT_NE(text.find("Rente in het jaar " + std::to_string(year)), std::string::npos) << text;
      EXPECT_NE(text.find("Totaal verwacht"), std::string::npos) << text;
    }
    // Another interest source, whose line carries its short-cut digit, is kept by its name.
    w->BronBox->SelectBron(other);
    w->BronBox->OnChange();
    EXPECT_EQ(w->Tabellen.Opties.RenteBron, other);
    w->RV_Saldo_gem->trigger();
    EXPECT_EQ(w->Tabellen.Opties.Mode, rvGemSaldo);
    w->RV_NextYear->trigger();
    EXPECT_EQ(w->Tabellen.Jaar, std::min(year + 1, b.LastBoekjaar));
    // The loan's wider fields may have taken a few pixels from the table: its width as it is now.
    spaarWidth = w->SpaarGrid->width();
    EXPECT_NEAR(spaarWidth, 210, 10);
    w->reject();
  }));
  // The next opening: "Verwachte rente" again, the calculators as they were left.
  ASSERT_TRUE(test::DriveWindow<TRVForm>([&] { Run(*form, "RenteOverRek"); }, [&](TRVForm* w) {
    EXPECT_TRUE(w->RV_Rente->isChecked());
    EXPECT_FALSE(w->RV_Saldo_gem->isChecked());
    EXPECT_EQ(w->TabelSoort(), 1);
    EXPECT_EQ(w->BronBox->BronNrSelected(), other);
    EXPECT_TRUE(w->LN_MaandelijkseLasten->isChecked());
    w->RibPageControl1->SetActivePageIndex(2);
    EXPECT_EQ(w->SpaarGrid->width(), spaarWidth);
    w->reject();
  }));
  form->close();
}

TEST_F(MainCommands, AnAccountsInterestHistoryIsMadeInTheEditorAndWrittenWhenTheWindowCloses) {
  auto form = Start({book});
  Book& b = form->run.book;
  const std::string file = form->run.session.DataFolder + kRentesFileName;
  ASSERT_FALSE(std::filesystem::exists(file));
  // Dark ribbon colours (dark blue on the left, grey on the right), on which dark text is not readable.
  form->WindowSet.RibGradientColor1 = 0x603010;
  form->WindowSet.RibGradientColor2 = 0x505050;
  int bron = 0;
  ASSERT_TRUE(test::DriveWindow<TRVForm>([&] { Run(*form, "RenteOverRek"); }, [&](TRVForm* w) {
    ASSERT_GE(w->Tabellen.AantalRijen(), 1);
    TKVGridModel& g = w->RG->Model();
    bron = w->Tabellen.RijBron[0];
    g.SetCurrentRow(g.ShownRowOf(2));
    ASSERT_TRUE(test::DriveWindow<TRVEditForm>([&] { w->RV_RenteVerloop->trigger(); }, [&](TRVEditForm* e) {
      EXPECT_EQ(e->BronLabel->text().toStdString(), b.Bronnen[bron].Naam);
      // The header stands on the ribbon's gradient, its labels readable on it.
      {
        const QImage header = e->Image2->grab().toImage();
        ASSERT_GT(header.width(), 100);
        const QColor left = header.pixelColor(0, 1), right = header.pixelColor(header.width() - 1, 1);
        EXPECT_EQ(FromQColor(left), 0x603010);
        EXPECT_NEAR(right.red(), 0x50, 6);
        EXPECT_NEAR(right.green(), 0x50, 6);
        EXPECT_NEAR(right.blue(), 0x50, 6);
        const TColor text = FromQColor(e->BronLabel->palette().color(QPalette::WindowText));
        EXPECT_GE(ContrastRatio(text, 0x603010), 4.5);
        EXPECT_GE(ContrastRatio(text, 0x505050), 4.5);
      }
      EXPECT_EQ(e->RVCB->currentText().toStdString(), kRVGeen);
      // "Nieuw" proposes the account's name.
      host.AnswerInput("Spaarrente", true);
      e->Button5->click();
      EXPECT_EQ(host.proposedInputs.back(), b.Bronnen[bron].Naam);
      EXPECT_EQ(e->SpRekNrLabel->text().toStdString(), "#1");
      // The first rate: the dialog starts nominal; 5 % effective with 12 payouts is 4.89 nominal.
      test::WhenShown<TVoegRenteToeForm>([](TVoegRenteToeForm* d) {
        EXPECT_TRUE(d->NomRB->isChecked());
        EXPECT_EQ(d->AantUitkUD->value(), 1);
        EXPECT_FALSE(d->DepCB->isChecked());
        d->EffRB->setChecked(true);
        d->AantUitkUD->setValue(12);
        d->Edit1->setText("5");
        EXPECT_EQ(d->Edit2->text().toStdString(), "4,89");
        d->EnterDate1->SetDateEntered(EncodeDate(2024, 1, 1));
        d->OKBut->click();
      });
      e->Button3->click();
      ASSERT_EQ(form->run.Rentes.VerloopCount(), 1);
      EXPECT_NEAR(form->run.Rentes.Verloop[1].RenteNom, 4.89, 0.005);
      test::SaveShot(e, "interest_history_editor");
      // A second history; renaming it to the first one's name in other capitals is refused.
      host.AnswerInput("Deposito", true);
      e->Button5->click();
      host.AnswerInput("SPAARRENTE", true);
      e->Button1->click();
      EXPECT_EQ(host.Messages().back(), "De naam \"SPAARRENTE\" is al in gebruik. Kies een andere naam.");
      // A new name takes its place among the sorted names and stays selected.
      host.AnswerInput("Zuinig", true);
      e->Button1->click();
      EXPECT_EQ(e->RVCB->currentText().toStdString(), "Zuinig");
      EXPECT_EQ(e->RVCB->itemText(0).toStdString(), "Spaarrente");
      EXPECT_EQ(e->RVCB->itemText(1).toStdString(), "Zuinig");
      const int first = e->RVCB->findText("Spaarrente");
      ASSERT_GE(first, 0);
      e->RVCB->setCurrentIndex(first);
      emit e->RVCB->activated(first);
      EXPECT_EQ(form->run.Rentes.VerloopCount(), 1);
      e->Button7->click();
    }));
    EXPECT_EQ(b.Bronnen[bron].Spaarrekeningnummer, 1);
    // The table shows the account's rate.
    const int row = 2;
    EXPECT_DOUBLE_EQ(g.CellData(5, row).AsFloat(), 5.0);
    w->RowClicked(row);
    EXPECT_NE(w->RekDetails->text().toStdString().find("Renteverloop: Spaarrente"), std::string::npos);
    w->reject();
  }));
  EXPECT_EQ(test::ReadFileBytes(file),
            "#1\r\n$Spaarrente\r\n45292\t5,00\t4,89\t1\t12\tFALSE\tFALSE\t1\tFALSE\r\n#2\r\n$Zuinig\r\n");
  // With "Rentepercentage en deposito hint" on, the account's button names its rate.
  b.Opties.RenteHints = true;
  form->Werkblad->UpdateButtonHints();
  TKasvoloButton* button = nullptr;
  for (int i = 1; i <= form->Werkblad->ButtonCount(); ++i)
    if (TKasvoloButton* k = form->Werkblad->Button(i); k->Kind == bkBron && k->Index == bron) button = k;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Hint().rfind("5,00% rente sinds 01-01-2024", 0), 0u) << button->Hint();

  // Deleting the history detaches it from the account at once, also when the editor is cancelled.
  ASSERT_TRUE(test::DriveWindow<TRVForm>([&] { Run(*form, "RenteOverRek"); }, [&](TRVForm* w) {
    TKVGridModel& g = w->RG->Model();
    g.SetCurrentRow(g.ShownRowOf(2));
    ASSERT_TRUE(test::DriveWindow<TRVEditForm>([&] { w->RV_RenteVerloop->trigger(); }, [&](TRVEditForm* e) {
      EXPECT_EQ(e->RVCB->currentText().toStdString(), "Spaarrente");
      host.Answer(mrYes);
      e->Button4->click();
      EXPECT_EQ(b.Bronnen[bron].Spaarrekeningnummer, 0);
      EXPECT_EQ(e->RVCB->currentText().toStdString(), kRVGeen);
      e->Button8->click();
    }));
    EXPECT_EQ(b.Bronnen[bron].Spaarrekeningnummer, 0);
    w->reject();
  }));
  EXPECT_EQ(test::ReadFileBytes(file), "#2\r\n$Zuinig\r\n");
  EXPECT_TRUE(std::filesystem::exists(form->run.session.DataFolder + "Kasvolo_Rentes.bak"));
  EXPECT_TRUE(host.AllAnswersUsed());
  form->close();
}

TEST_F(MainCommands, TheInterestWindowsCommandsShowTheirPicturesAndScreenTips) {
  auto form = Start({book});
  ASSERT_TRUE(test::DriveWindow<TRVForm>([&] { Run(*form, "RenteOverRek"); }, [&](TRVForm* w) {
    const int pictures = w->PNGImageList->Count();
    std::set<QAction*> buttons;
    for (TRibSpeedButton* button : w->RibPageControl1->findChildren<TRibSpeedButton*>())
      if (QAction* a = button->Action()) buttons.insert(a);
    EXPECT_GE(buttons.size(), 12u);
    for (QAction* a : buttons) {
      const int image = ActionImageIndex(a);
      EXPECT_TRUE(image >= 0 && image < pictures) << a->objectName().toStdString();
      // The tip: the caption on one line, then what the command does.
      const QStringList tip = a->toolTip().split('\n');
      ASSERT_GE(tip.size(), 2) << a->objectName().toStdString();
      EXPECT_FALSE(tip[0].contains('\r')) << tip[0].toStdString();
      EXPECT_GT(tip[1].size(), 10) << a->objectName().toStdString();
    }
    EXPECT_NE(ActionImageIndex(w->RV_PrevYear), ActionImageIndex(w->RV_NextYear));
    // The panels' check boxes and choices show their command's tip.
    int controls = 0;
    for (QAbstractButton* c : w->RibPageControl1->findChildren<QAbstractButton*>()) {
      const QAction* a = ControlAction(c);
      if (!a || !(qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))) continue;
      ++controls;
      EXPECT_EQ(c->toolTip(), a->toolTip()) << c->objectName().toStdString();
    }
    EXPECT_GE(controls, 20);
    w->reject();
  }));
  form->close();
}

}  // namespace kv
