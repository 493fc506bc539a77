// The user's import filters in the running program, offscreen: the filter editor opened with
// "Bewerken" on the import window's ribbon (itself opened from the main window), a sample read,
// previewed, saved as a filter and imported into the book with "Importeer Overschrijving" asking
// for an unknown source; and the filter settings opened with "Toevoegen aan standaard formaten".
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "ImportFormFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFilterRec.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/import/TEditImpFilterForm.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TImpVanNaarBronForm.h"
#include "ui/import/TKIFIMPSettingsform.h"

namespace kv {
namespace {

class ImpFilterForms : public ImportForm {
protected:
  // The first two sources active in the year.
  std::pair<int, int> TwoSources(const Book& b, int year) {
    int first = 0;
    for (int i = 1; i <= b.Bronnen.Count(); ++i) {
      if (!b.Bronnen[i].ActiveIn(year)) continue;
      if (first == 0) first = i;
      else return {first, i};
    }
    return {0, 0};
  }
};

TEST_F(ImpFilterForms, TheEditorReadsASampleSavesItsFilterAndImportsIt) {
  auto form = Start({book});
  Book& b = form->run.book;
  // A year of the book before today (15 June 2024).
  const int year = std::min(b.LastBoekjaar, 2024);
  const std::string y = std::to_string(year);
  const std::string sample = data + "bank.csv";
  test::WriteFileBytes(sample,
                       "Datum;Bedrag;Van;Naar;Omschrijving\r\n"
                       "01-03-" + y + ";12,50;Kas uit filter;Post uit filter;Bakker\r\n"
                       "02-03-" + y + ";3,00;Kas uit filter;Onbekende post;Slager\r\n");
  const int woses = b.WOS.Count();
  bool edited = false;
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_NE(w->ImporteerfilterBewerken, nullptr);
    EXPECT_EQ(w->ImporteerfilterBewerken->text(), "Bewerken");
    test::WhenShown<TEditImpFilterForm>([&](TEditImpFilterForm* e) {
      edited = true;
      EXPECT_EQ(e->windowTitle(), "Importeerfilter bewerken");
      EXPECT_EQ(e->Tag(), 9);
      // A new filter lists the 28 kinds.
      ASSERT_EQ(e->ListBox1->count(), 28);
      EXPECT_EQ(e->ListBox1->item(0)->text(), "Datum");
      EXPECT_EQ(e->ListBox1->item(27)->text(), "Kosten");

      ChooseFile(sample);
      QTest::mouseClick(e->OpenSampleBut, Qt::LeftButton);
      EXPECT_EQ(e->SampleFileName, sample);
      EXPECT_TRUE(e->Memo1->toPlainText().startsWith("Datum;Bedrag"));

      // Describe the layout: ";", data from line 2, date, amount, from, to, description.
      e->SepEd->setText(";");
      e->StartRegelUD->setValue(2);
      const QString order[] = {"Datum", "Bedrag Bij/Af", "Vanbron", "Naarbron", "Omschrijving regel 1"};
      for (int i = 0; i < 5; ++i) {
        const auto found = e->ListBox1->findItems(order[i], Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        e->ListBox1->setCurrentItem(found[0]);
        while (e->ListBox1->currentRow() > i) QTest::mouseClick(e->UpBut, Qt::LeftButton);
      }
      e->ListBox1->setCurrentRow(5);
      QTest::mouseClick(e->LeegVeldBut, Qt::LeftButton);
      EXPECT_EQ(e->ListBox1->item(5)->text(), "Leeg Veld");
      QTest::mouseClick(e->PreviewBut, Qt::LeftButton);
      EXPECT_EQ(e->RegelLab->text(), "Regel: 3");
      QTest::mouseClick(e->PreviewBut, Qt::LeftButton);  // past the last line: the first data line
      EXPECT_EQ(e->RegelLab->text(), "Regel: 2");
      EXPECT_EQ(e->PrevDatum->text().toStdString(), "01-03-" + y);
      EXPECT_EQ(e->PrevOmschr->text(), "Bakker ");
      EXPECT_EQ(e->PrevVan->text(), "0: Kas uit filter");
      test::SaveShot(e, "import_filter_editor");

      const std::string kif = data + "mijn.KIF";
      ChooseFile(kif);
      QTest::mouseClick(e->SaveFilterBut, Qt::LeftButton);
      ImpFilterRec saved;
      ASSERT_TRUE(OpenFilter(kif, saved));
      EXPECT_EQ(std::filesystem::file_size(kif), 571u);
      EXPECT_EQ(saved.Scheidingsteken, ';');
      EXPECT_EQ(saved.EersteRegel, 2);
      EXPECT_EQ(saved.Kolommen[0], 1);
      EXPECT_EQ(saved.Kolommen[4], 3);
      EXPECT_EQ(saved.Kolommen[5], 255);
      EXPECT_EQ(e->FilterLab->text().toStdString(), kif);

      // Import: the unknown second to-source is asked for.
      e->VraagCB->setChecked(true);
      const auto [van, naar] = TwoSources(b, year);
      ASSERT_GT(naar, 0);
      int asked = 0;
      const auto answer = [&](TImpVanNaarBronForm* d) {
        ++asked;
        EXPECT_EQ(d->windowTitle(), "Importeer Overschrijving");
        EXPECT_EQ(d->Omschr->text(), asked == 1 ? "Bakker " : "Slager ");
        d->VanBronBox->SelectBron(van);
        d->NaarBronBox->SelectBron(naar);
        QTest::mouseClick(d->OKBut, Qt::LeftButton);
      };
      test::WhenShown<TImpVanNaarBronForm>([&](TImpVanNaarBronForm* d) {
        answer(d);
        test::WhenShown<TImpVanNaarBronForm>(answer);
      });
      QTest::mouseClick(e->StartImpBut, Qt::LeftButton);
      EXPECT_EQ(asked, 2);
      EXPECT_TRUE(e->Imported);
      EXPECT_EQ(e->ImportResult.Geimporteerd, 2);
    });
    w->ImporteerfilterBewerken->trigger();
  });
  EXPECT_TRUE(edited);
  EXPECT_EQ(b.WOS.Count(), woses + 2);
  EXPECT_NE(std::find(host.Messages().begin(), host.Messages().end(), "2 overschrijvingen succesvol geimporteerd."),
            host.Messages().end());
  // Asking made no sources.
  EXPECT_EQ(FindBronByName(b, "Kas uit filter"), 0);

  // The editor remembers its sample and filter in the book.
  OpenImport(*form, [&](TGTImpForm* w) {
    test::WhenShown<TEditImpFilterForm>([&](TEditImpFilterForm* e) {
      EXPECT_EQ(e->SampleFileName, sample);
      EXPECT_EQ(e->FilterFileName, data + "mijn.KIF");
      EXPECT_EQ(e->Filter.EersteRegel, 2);
      e->reject();
    });
    w->ImporteerfilterBewerken->trigger();
  });
}

TEST_F(ImpFilterForms, TheFilterSettingsAttachAFilterToASlot) {
  auto form = Start({book});
  OpenImport(*form, [&](TGTImpForm* w) {
    ASSERT_NE(w->KIFToevoegen, nullptr);
    bool shown = false;
    test::WhenShown<TKIFIMPSettingsform>([&](TKIFIMPSettingsform* d) {
      shown = true;
      EXPECT_EQ(d->windowTitle(), "Importeerfilters voor niet ondersteunde importeerformaten");
      EXPECT_EQ(d->Slot(), 46);
      EXPECT_FALSE(d->KIFAutoCB->isChecked());
      d->findChild<QRadioButton*>("FilterRB2")->click();
      EXPECT_EQ(d->Slot(), 47);
      d->FilterNameEd->setText("Mijn bank");
      d->FilterFileEd->setText("Mijn.KIF");
      d->MetNaam->setChecked(true);
      d->KIFAutoCB->setChecked(true);
      QTest::mouseClick(d->OKBut, Qt::LeftButton);
    });
    w->KIFToevoegen->trigger();
    EXPECT_TRUE(shown);
    const WBankFormat& f = form->run.session.BankFormats[47];
    EXPECT_EQ(f.KorteNaam, "Mijn bank");
    EXPECT_EQ(f.Weergavenaam, "Mijn bank");
    EXPECT_EQ(f.FilterBestand, "Mijn.KIF");
    EXPECT_EQ(f.MetNaam, 1);
    EXPECT_TRUE(form->run.book.Opties.KIFFilterOn);
    // The bank box offers the new format.
    EXPECT_GE(w->File->BankCB2b->findText("Mijn bank"), 0);
  });
}

}  // namespace
}  // namespace kv
