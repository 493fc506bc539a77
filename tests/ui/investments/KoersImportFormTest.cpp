// The price import on the price window's "Importeren" tab, from the main window's command: a
// text file opened through its settings dialog, its ticked line booked as a new price of the
// fund its label names; a label changed there lays the list out as a page's and matches it again;
// a saved portfolio page opened through the file dialog; a short label set
// through the window's label action finds its row; and the next opening reads the last page again
// with the settings kept.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <fstream>

#include "InvestmentsTestUtil.h"
#include "engine/investments/KVKoersImport.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/investments/TEditKoersForm.h"
#include "ui/investments/TOpenKoersFileForm.h"
#include "ui/tools/choosers/TKiesBelfForm.h"

namespace kv {
using test::MainCommands;

namespace {

std::string KoersImportFormRow(const std::string& naam, const std::string& koers, const std::string& datum) {
  return "<tr><td class=\"msDataText\" style=\"width:200px\"><a href=\"#f\">" + naam +
         "</a></td><td class=\"msDataNumeric\" style=\"width:80px\">" + koers +
         "</td><td class=\"msDataNumeric\" style=\"width:80px\">" + datum + "</td></tr>\n";
}

// Answers the label action's fund question with the fund named `naam`.
void KoersImportFormChooseFund(const QString& naam) {
  test::WhenModalShows([naam](QWidget* m) {
    auto* kies = qobject_cast<TKiesBelfForm*>(m);
    ASSERT_NE(kies, nullptr);
    for (int i = 0; i < kies->KiesGrpList->count(); ++i)
      if (kies->KiesGrpList->item(i)->text() == naam) kies->KiesGrpList->item(i)->setSelected(true);
    kies->MoveUp->click();
  });
}

}  // namespace

TEST_F(MainCommands, ThePriceWindowImportsPricesFromATextFileAndASavedPage) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int wereld = test::PlacedFund(*form, "Wereldfonds", 300, 300);
  const int azie = test::PlacedFund(*form, "Azie fonds", 300, 360);
  b.Belfondsen[wereld].KoersImportLabel = "WERELD";
  const std::string tekst = (dir / "koersen.csv").string();
  std::ofstream(tekst) << "Datum;Naam;Koers\n14-06-2024;Wereldfonds Indexfonds;12,50\n14-06-2024;Onbekend fonds;3\n";
  const std::string pagina = (dir / "portefeuille.html").string();
  std::ofstream(pagina) << "<html><body><table id=\"portfolioTable\">\n"
                        << KoersImportFormRow("Wereldfonds Index", "13,25 EUR", "14-06-2024")
                        << KoersImportFormRow("ABC Azie Fonds", "7,10", "13-06-2024") << "</table></body></html>\n";

  ASSERT_TRUE(test::DriveWindow<TEditKoersForm>([&] { Run(*form, "EditKoers"); }, [&](TEditKoersForm* w) {
    // The import tab: its panel, and the price actions off.
    w->RibPageControl1->SetActivePageIndex(1);
    EXPECT_EQ(w->Panels->currentWidget(), w->ImpGrid);
    EXPECT_FALSE(w->Krs_verwijder->isEnabled());
    EXPECT_FALSE(w->Imp_DoImp->isEnabled());

    // A text file with a header line, ";" between the fields.
    test::WhenShown<TOpenKoersFileForm>([&](TOpenKoersFileForm* d) {
      EXPECT_EQ(d->windowTitle().toStdString(), "Bestand met koersgegevens openen");
      EXPECT_EQ(d->UpDown4->value(), 3);
      EXPECT_TRUE(d->RadioButton1->isChecked());
      d->Edit5->setText(QString::fromStdString(tekst));
      d->UpDown1->setValue(2);
      d->RadioButton2->setChecked(true);
      test::SaveShot(d, "price_import_settings");
      d->Button1->click();
    });
    w->Imp_Text->trigger();
    const TKoersImportList& list = w->ImportList();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Records[0].Fonds, wereld);
    EXPECT_DOUBLE_EQ(list.Records[0].Koers, 12.5);
    EXPECT_EQ(list.Records[1].Fonds, 0);
    EXPECT_TRUE(w->ImpGrid->Model().IsRowMarked(1));
    EXPECT_FALSE(w->ImpGrid->Model().IsRowMarked(2));
    EXPECT_EQ(w->windowTitle().toStdString(), "Beleggingsfondskoersen importeren uit tekstbestand \"" + tekst + "\"");
    test::SaveShot(w, "price_import_text");
    host.Clear();
    ASSERT_TRUE(w->Imp_DoImp->isEnabled());
    w->Imp_DoImp->trigger();
    EXPECT_EQ(host.LastBox().message, "1 koersen ge\xC3\xAFmporteerd.");
    EXPECT_DOUBLE_EQ(b.Belfondsen[wereld].HuidigeKoers[YearSlot(2024)], 12.5);

    // A label changed on the text file's list: the list is laid out as a page's and matched again.
    EXPECT_EQ(w->ImpGrid->Model().CellData(1, 0).AsString(), "Datum");
    KoersImportFormChooseFund("Azie fonds");
    host.AnswerInput("onbekend", true);
    w->IMP_ChangeLabel->trigger();
    EXPECT_EQ(b.Belfondsen[azie].KoersImportLabel, "onbekend");
    const TKVGridModel& relaid = w->ImpGrid->Model();
    EXPECT_EQ(relaid.CellData(1, 0).AsString(), "Fondsnaam");
    EXPECT_EQ(relaid.CellData(5, 0).AsString(), "Kasvolo Beleggingsfondsnaam");
    EXPECT_EQ(relaid.CellData(1, 2).AsString(), "Onbekend fonds");
    EXPECT_EQ(relaid.CellData(5, 2).AsString(), "Azie fonds");
    EXPECT_EQ(w->ImportList().Records[1].Fonds, azie);
    EXPECT_TRUE(relaid.IsRowMarked(1));
    EXPECT_TRUE(relaid.IsRowMarked(2));

    // The saved page, chosen in the file dialog.
    std::string title;
    ChooseFile(pagina, &title);
    w->Imp_MSFromFile->trigger();
    EXPECT_EQ(title, "Open Morningstar HTML bestand");
    ASSERT_EQ(w->ImportList().Count(), 2);
    EXPECT_EQ(w->ImportList().Records[0].Fonds, wereld);
    EXPECT_EQ(w->ImportList().Records[1].Fonds, 0);
    EXPECT_EQ(w->windowTitle().toStdString(),
              "Beleggingsfondskoersen importeren van Morningstar HTML file \"" + pagina + "\"");

    // A label of three letters through the label action finds the second row.
    KoersImportFormChooseFund("Azie fonds");
    host.AnswerInput("ABC", true);
    w->IMP_ChangeLabel->trigger();
    EXPECT_EQ(b.Belfondsen[azie].KoersImportLabel, "ABC");
    EXPECT_EQ(w->ImportList().Records[1].Fonds, azie);
    EXPECT_TRUE(w->ImpGrid->Model().IsRowMarked(2));
    test::SaveShot(w, "price_import_page");
    host.Clear();
    w->Imp_DoImp->trigger();
    EXPECT_EQ(host.LastBox().message, "2 koersen ge\xC3\xAFmporteerd.");
    EXPECT_DOUBLE_EQ(b.Belfondsen[azie].HuidigeKoers[YearSlot(2024)], 7.1);
    w->reject();
  }));
  ASSERT_TRUE(test::RunUntil(test::NoModalWindowLeft, test::kPatienceMs));

  // The next opening reads the page again; the text file's settings are kept.
  ASSERT_TRUE(test::DriveWindow<TEditKoersForm>([&] { Run(*form, "EditKoers"); }, [&](TEditKoersForm* w) {
    EXPECT_EQ(w->ImportList().Count(), 2);
    EXPECT_TRUE(w->ImportList().Html);
    EXPECT_EQ(w->ImportSettings().StartRegel, 2);
    EXPECT_EQ(w->ImportSettings().Scheidingsteken, ';');
    EXPECT_EQ(w->ImportSettings().TekstBestand, tekst);
    EXPECT_EQ(w->Panels->currentIndex(), 0) << "it opens on the prices";
    w->reject();
  }));
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
