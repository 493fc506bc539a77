// The user's import filters in the running program, offscreen: the filter editor opened with
// "Bewerken" on the import window's ribbon (itself opened from the main window), a sample read,
// previewed, saved as a filter and imported into the book with "Importeer Overschrijving" asking
// for an unknown source; the filter settings opened with "Toevoegen aan standaard formaten"; and
// a filter's balance column, written as banks write balances, in the import window's lines.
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
#include <cmath>
#include <filesystem>

#include "BookBuilder.h"
#include "ImportFormFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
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

// A filter's balance column as banks write a balance: after a minus sign behind the number, in
// brackets, with "CR" or "DR", after the euro sign. Each is the balance it says, so a statement
// that adds up shows no red line; a column that holds no number gives its line no balance (never
// a false "Geïmporteerd: 0,00" in red), and a balance that differs from the book's is red still.
TEST_F(ImpFilterForms, TheImportWindowShowsABalanceColumnAsTheBankWroteIt) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int slot = 33;  // a format read through a filter
  PrepareBook(*form, slot);
  ASSERT_FALSE(HasFailure());
  // The bank account opens the year on 500,00.
  const int year = b.LastBoekjaar;
  ASSERT_TRUE(b.Bronnen[bank].ActiveIn(year));
  const double have = BronYearSaldo(b, bank, year);
  const double opening = 500;
  Overschrijvingen start = BookBuilder::Tx(have < opening ? income : bank, have < opening ? bank : expense,
                                           EncodeDate(year, 1, 1), std::fabs(opening - have), "Beginsaldo rekening");
  ASSERT_NE(InsertWOSBlock(b, form->run.session, start), nullptr);
  ASSERT_NEAR(BronYearSaldo(b, bank, year), opening, 0.001);
  host.AnswerEvery(mrNo);  // the sample book's balance guard may ask when the window closes

  // Date, amount, description, balance.
  ImpFilterRec filter = NewImpFilter(form->run.session.Regional.UserFormatSettings);
  filter.Kolommen.fill(0);
  filter.Kolommen[0] = 1;
  filter.Kolommen[1] = 2;
  filter.Kolommen[2] = 3;
  filter.Kolommen[3] = 21;
  filter.Scheidingsteken = ';';
  filter.DatumFormaat = "DD-MM-YYYY";
  filter.DecimaalTeken = 2;
  filter.Marker2 = 255;
  std::filesystem::create_directories(dir / "filters");
  const std::string kif = (dir / "filters" / "saldo.KIF").string();
  ASSERT_TRUE(SaveFilter(kif, filter));
  struct TBalanceLine {
    const char* bedrag;
    const char* saldo;   // as the bank writes it
    double after;        // the account after the line
    bool known;          // the column reads as a balance
    bool rood;
  };
  const TBalanceLine lines[] = {
      {"-1.734,56", "1.234,56-", -1234.56, true, false},
      {"234,56", "(1.000,00)", -1000, true, false},
      {"1.500,00", "500,00 CR", 500, true, false},
      {"-20,00", "\x80 480,00", 480, true, false},  // the euro sign in Windows-1252, as the file is
      {"-5,00", "n.v.t.", 475, false, false},
      {"-25,00", "450,00 DR", 450, true, true},  // the bank says -450,00: a real difference
  };
  const std::string y = std::to_string(year);
  std::string text;
  for (std::size_t i = 0; i < std::size(lines); ++i)
    text += "0" + std::to_string(i + 1) + "-02-" + y + ";" + lines[i].bedrag + ";Regel " + std::to_string(i + 1) + ";" +
            lines[i].saldo + "\r\n";
  const std::string statement = (dir / "saldo.csv").string();
  test::WriteFileBytes(statement, text);
  // The filter is the format's (in place of the one it comes with), the statement its standard
  // file.
  form->run.session.BankFormats[slot].FilterBestand = kif;
  b.IBImportFiles2[static_cast<std::size_t>(slot)] = statement;

  OpenImport(*form, [&](TGTImpForm* w) {
    // The format chosen in the bank box as the user does: opened with a click on its arrow, the
    // keys down to it, Enter; then the statement with "Zoeken".
    QComboBox* box = w->File->BankCB2b;
    const int target = box->findData(slot);
    ASSERT_GT(target, 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    ASSERT_TRUE(test::RunUntil([box] { return box->view()->isVisible(); }));
    for (int k = box->view()->currentIndex().row(); k < target; ++k) QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    ASSERT_TRUE(test::RunUntil([box] { return !box->view()->isVisible(); }));
    ASSERT_EQ(w->FormaatSlot, slot);
    ASSERT_FALSE(w->Opties.AutoFormaat);
    ChooseStatement(w, statement);
    ASSERT_EQ(w->ctx.ImportRecCount, static_cast<int>(std::size(lines)) - 1) << ::testing::PrintToString(host.Messages());
    Key(w, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < static_cast<int>(std::size(lines)); ++i) {
      const TBalanceLine& l = lines[static_cast<std::size_t>(i)];
      SCOPED_TRACE(l.saldo);
      if (i > 0) Key(w, Qt::Key_PageDown);
      ASSERT_EQ(w->ctx.CurIndex, i);
      const std::string shown = w->Line->SaldoLab->text().toStdString();
      EXPECT_NE(shown.find("= " + FormatBedrag(form->run.session, l.after)), std::string::npos) << shown;
      const std::string imported = " (Geïmporteerd: ";
      if (l.known) {
        const double bank = l.rood ? -l.after : l.after;
        EXPECT_NE(shown.find(imported + FormatBedrag(form->run.session, bank) + ")"), std::string::npos) << shown;
      } else {
        EXPECT_EQ(shown.find(imported), std::string::npos) << shown;
      }
      EXPECT_EQ(w->Line->SaldoLab->palette().color(QPalette::WindowText) == QColor(Qt::red), l.rood) << shown;
      if (i == 0) test::SaveShot(w, "import_filter_saldo");
    }
  });
  form->run.SaveOnClose = false;
  form->close();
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
