// The consumption window in the running program, opened by its command ("Gas, elektra en water
// verbruik", Ctrl+E): on a book without locations it offers to make one, the locations dialog
// makes a consumption with the units of its kind and refuses a factor that is no number, a
// cancelled new consumption leaves nothing, a reading that is no number is refused in the
// readings dialog, the table follows what was entered and imported, the window's options
// come back the next time it opens, a copy onto another location skips the days it has, and a
// supplier's export is read with a consumption chosen per register.
#include <QTest>

#include "../mainwindow/MainCommandsFixture.h"
#include "engine/consumption/KVGLWBeheer.h"
#include "engine/consumption/KVGLWVerbruik.h"
#include "ui/consumption/TGLWDialogs.h"
#include "ui/consumption/TGLWVerbruikForm.h"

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

}  // namespace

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
    EXPECT_EQ(w->VBGrid->rowCount(), 0);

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
    w->MeterstandNieuw->click();
    ASSERT_EQ(w->VBGrid->rowCount(), 1);
    EXPECT_EQ(w->VBGrid->item(0, 1)->text(), "1012,5");

    // The import adds the file's readings; the table shows the whole range.
    test::WhenShown<TImportGLWForm>([&](TImportGLWForm* d) {
      importShown = true;
      d->ImpBestEd->setText(QString::fromStdString(importFile));
      d->OKBut->click();
    });
    w->GLWImporteren->click();
    EXPECT_EQ(w->VBGrid->rowCount(), 3);
    test::SaveShot(w, "consumption_window");
    w->EnergieTotaal->setChecked(true);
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
    ASSERT_EQ(w->VBGrid->rowCount(), 3);
    w->VBGrid->setRangeSelected(QTableWidgetSelectionRange(0, 1, 2, 1), true);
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
    w->MoveCopyGLW->click();
    EXPECT_EQ(host.Messages().back(), "1 verbruikgegevens niet gekopieerd omdat deze dubbele gegevens zouden veroorzaken!");
    EXPECT_EQ(w->VBGrid->rowCount(), 3) << "the source keeps its readings";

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
    w->GLWImporteren->click();
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"1 dubbele records gevonden! Records niet geïmporteerd!"});
    EXPECT_EQ(w->VBGrid->rowCount(), 5);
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
