// What the import window shows and what each booking road tells and books, offscreen: the balance
// line of a statement listed newest first agrees with the bank on every line; the series through the
// entry window ends with the end text of "Alle" (the suspected double it passed over named), a
// "Nee" to the duplicate question on the one-line road shows the next line, and a description
// typed into the shown line is what "Alle" and the entry-window series book for it.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "BookBuilder.h"
#include "ImportFormFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
namespace {

// The Bunq statement of equal lines on two days (three "Fooi" lines of 1,00 on 17 May), on the
// sample book's bank account; a hand-entered 1,00 to the same counter account stands in the book
// for one of them, a suspected double.
class ImportRoads : public ImportForm {
protected:
  void Prepare(TKasvoloMainForm& form, bool handEntered) {
    PrepareBook(form, 57);
    Book& b = form.run.book;
    WBronnen& bankSource = b.Bronnen[bank];
    bankSource.IBANRekeningnummer = "NL10BUNQ2290325473";
    bankSource.Rekeningnummer = RekNrToNumber("NL10BUNQ2290325473");
    ASSERT_TRUE(bankSource.ActiveIn(2024));
    if (!handEntered) return;
    Overschrijvingen hand;
    hand.VanBron = static_cast<uint16_t>(bank);
    hand.NaarBron = static_cast<uint16_t>(expense);
    hand.Datum = hand.BoekDatum = hand.RenteDatum = EncodeDate(2024, 5, 17);
    hand.Boekjaar = 2024;
    hand.Bedrag = hand.OrigineelBedrag = 1.0;
    hand.Valuta = 1;
    hand.Omschrijving = "Fooi (met de hand)";
    hand.Rekeningnummer = bankSource.Rekeningnummer;
    hand.Tegenrekeningnummer = RekNrToNumber("NL26BUNQ2033414477");
    ASSERT_NE(InsertWOSBlock(b, form.run.session, hand), nullptr);
  }
  // The transactions booked from the line (its import code, format and account).
  static std::vector<WOSPointer> BookedFrom(const Book& b, const ImportRec& rec) {
    std::vector<WOSPointer> out;
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
      if (p->ImportCode == rec.ImportCode && p->ImportBanknummer == rec.Formaat && p->Rekeningnummer == rec.EigenRekNr)
        out.push_back(p);
    return out;
  }
  const std::filesystem::path file = test::DataDir() / "import" / "statements" / "bunq_same_day.sta";
};

// "Alle importeren met overschrijvingenscherm" (Ctrl+Alt+Enter) with "Vermoedelijk dubbele
// overschrijvingen niet importeren" on: the suspected double is passed over, one entry window is
// cancelled, and the end text says both, as "Alle" does.
TEST_F(ImportRoads, TheEntryWindowSeriesEndsSayingWhatItPassedOver) {
  auto form = Start({book});
  Book& b = form->run.book;
  Prepare(*form, true);
  if (HasFailure()) return;
  std::vector<ImportRec> lines;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.ImportRecCount, 6);
    ASSERT_TRUE(w->DubbeleNietAction->isChecked());
    EXPECT_EQ(w->LineState(2), TImportLineState::Double);
    for (int i = 0; i <= 6; ++i) lines.push_back(w->ctx.ImportRecs[static_cast<std::size_t>(i)]);
    host.Clear();
    int entries = 0;
    std::function<void(TOverschrForm2*)> answer = [&](TOverschrForm2* entry) {
      ++entries;
      if (entries < 6) test::WhenShown<TOverschrForm2>(answer);
      QTest::mouseClick(entries == 4 ? entry->CancelBut : entry->OKBut, Qt::LeftButton);
    };
    test::WhenShown<TOverschrForm2>(answer);
    Key(w, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(entries, 6);
    EXPECT_EQ(Count(host, "5 overschrijving(en) geïmporteerd\r1 overschrijving(en) overgeslagen als mogelijk dubbel"), 1)
        << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(Count(host, "\r1 overschrijving(en) niet geïmporteerd op uw antwoord."), 1)
        << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(w->File->NieuwLab->text(), "1");
  });
  // The fourth entry window (line 4: the double, line 2, was passed over) was cancelled.
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(BookedFrom(b, lines[static_cast<std::size_t>(i)]).size(), i == 2 || i == 4 ? 0u : 1u) << i;
  form->run.SaveOnClose = false;
  form->close();
}

// "1 voor 1" (Shift+Enter) and "Met overschrijvingscherm" (Alt+Enter, OK in the entry window) on
// the line a hand-entered transaction may double, the option off so that the line is offered:
// "Nee" leaves it new and shows the next line, which the next press books without the question;
// back on the line, "Ja" books it.
TEST_F(ImportRoads, NeeToTheDuplicateQuestionOnOneLineShowsTheNextLine) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "Met overschrijvingscherm" : "1 voor 1");
    host.Clear();
    auto form = Start({book});
    Book& b = form->run.book;
    Prepare(*form, true);
    if (HasFailure()) return;
    OpenImport(*form, [&](TGTImpForm* w) {
      ChooseStatement(w, file);
      ASSERT_EQ(w->ctx.ImportRecCount, 6);
      w->DubbeleNietAction->trigger();  // off: the suspected double is offered
      ASSERT_FALSE(w->DubbeleNietAction->isChecked());
      const ImportRec line2 = w->ctx.ImportRecs[2], line3 = w->ctx.ImportRecs[3];
      int entries = 0;
      const auto press = [&] {
        if (window)
          test::WhenShown<TOverschrForm2>([&](TOverschrForm2* entry) {
            ++entries;
            QTest::mouseClick(entry->OKBut, Qt::LeftButton);
          });
        Key(w, Qt::Key_Return, window ? Qt::AltModifier : Qt::ShiftModifier);
      };
      ASSERT_EQ(w->ctx.CurIndex, 0);
      press();
      press();
      ASSERT_EQ(w->ctx.CurIndex, 2);
      host.Clear();
      host.Answer(mrNo);
      press();
      EXPECT_EQ(Count(host, "Er bestaat reeds een overschrijving"), 1) << ::testing::PrintToString(host.Messages());
      EXPECT_TRUE(BookedFrom(b, line2).empty());
      EXPECT_NE(w->LineState(2), TImportLineState::Imported);
      EXPECT_EQ(w->ctx.CurIndex, 3);  // the next line is shown
      EXPECT_FALSE(w->Line->BoekDatumEd->text().isEmpty());
      // The next press books the line shown, with no question about the line passed.
      press();
      EXPECT_EQ(Count(host, "Er bestaat reeds een overschrijving"), 1) << ::testing::PrintToString(host.Messages());
      EXPECT_EQ(BookedFrom(b, line3).size(), 1u);
      EXPECT_EQ(w->ctx.CurIndex, 4);
      // Back on the first new line, the one passed: "Ja" books it.
      Key(w, Qt::Key_Home);
      ASSERT_EQ(w->ctx.CurIndex, 2);
      host.Answer(mrYes);
      press();
      EXPECT_EQ(Count(host, "Er bestaat reeds een overschrijving"), 2) << ::testing::PrintToString(host.Messages());
      EXPECT_EQ(BookedFrom(b, line2).size(), 1u);
      EXPECT_EQ(entries, window ? 5 : 0);
      EXPECT_TRUE(host.AllAnswersUsed());
    });
    form->run.SaveOnClose = false;
    form->close();
  }
}

// A description typed into the line shown is booked for that line by "Alle" (Ctrl+Enter) and by
// the series through the entry window (Ctrl+Alt+Enter), as "1 voor 1" books it; the other lines
// keep the bank's text.
TEST_F(ImportRoads, BothSeriesBookTheDescriptionTypedIntoTheShownLine) {
  const QString typed = "Pizza terugbetaald door Piet";
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "Alle importeren met overschrijvingenscherm" : "Alle");
    host.Clear();
    auto form = Start({book});
    Book& b = form->run.book;
    Prepare(*form, false);
    if (HasFailure()) return;
    std::vector<ImportRec> lines;
    OpenImport(*form, [&](TGTImpForm* w) {
      ChooseStatement(w, file);
      ASSERT_EQ(w->ctx.ImportRecCount, 6);
      for (int i = 0; i <= 6; ++i) lines.push_back(w->ctx.ImportRecs[static_cast<std::size_t>(i)]);
      ASSERT_EQ(w->ctx.CurIndex, 0);
      QPlainTextEdit* memo = w->Line->OmschrMemo;
      ASSERT_TRUE(memo->isVisible());
      ASSERT_TRUE(memo->toPlainText().contains("Terug voor de pizza")) << memo->toPlainText().toStdString();
      QTest::mouseClick(memo->viewport(), Qt::LeftButton);
      QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(memo, typed);
      QTest::mouseClick(w->Line->BoekDatumEd, Qt::LeftButton);
      ASSERT_EQ(memo->toPlainText(), typed);
      host.Clear();
      int entries = 0;
      if (window) {
        std::function<void(TOverschrForm2*)> ok = [&](TOverschrForm2* entry) {
          ++entries;
          if (entries == 1) {
            EXPECT_TRUE(entry->OmschrMemo->toPlainText().contains(typed)) << entry->OmschrMemo->toPlainText().toStdString();
          }
          if (entries < 7) test::WhenShown<TOverschrForm2>(ok);
          QTest::mouseClick(entry->OKBut, Qt::LeftButton);
        };
        test::WhenShown<TOverschrForm2>(ok);
        Key(w, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(entries, 7);
      } else {
        host.Answer(mrYes);  // "Wilt u doorgaan?"
        Key(w, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(host.AllAnswersUsed());
      }
      EXPECT_EQ(w->File->NieuwLab->text(), "0");
    });
    const std::vector<WOSPointer> first = BookedFrom(b, lines[0]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0]->Omschrijving.find(typed.toStdString()), std::string::npos) << first[0]->Omschrijving;
    EXPECT_EQ(first[0]->Omschrijving.find("Terug voor de pizza"), std::string::npos) << first[0]->Omschrijving;
    const std::vector<WOSPointer> second = BookedFrom(b, lines[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0]->Omschrijving.find("Pizzas 17 mei"), std::string::npos) << second[0]->Omschrijving;
    form->run.SaveOnClose = false;
    form->close();
  }
}

// ING's statement of several days listed newest first, the bank account of the book starting on
// its opening balance: every line shown (Page Down walks them in the order they are booked) has
// its balance line in the normal colour, the bank's balance after it equal to the book's.
TEST_F(ImportRoads, TheBalanceLineAgreesWithTheBankOnEveryLineOfANewestFirstStatement) {
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 57);
  if (HasFailure()) return;
  WBronnen& bankSource = b.Bronnen[bank];
  bankSource.IBANRekeningnummer = "NL69INGB0123456789";
  bankSource.Rekeningnummer = RekNrToNumber("NL69INGB0123456789");
  // The book's balance at the end of its last year becomes the statement's opening balance.
  const double have = BronYearSaldo(b, bank, b.LastBoekjaar), opening = 2000.00;
  Overschrijvingen start = BookBuilder::Tx(have < opening ? income : bank, have < opening ? bank : expense,
                                           EncodeDate(b.LastBoekjaar, 1, 1), std::fabs(opening - have), "Beginsaldo afschrift");
  ASSERT_NE(InsertWOSBlock(b, form->run.session, start), nullptr);
  ASSERT_NEAR(BronYearSaldo(b, bank, b.LastBoekjaar), opening, 0.001);
  const char* after[] = {"1.964,75", "2.464,75", "2.344,75", "2.284,75", "2.299,75"};
  // The balance guard of the sample book may ask about its own forecast when the window closes.
  host.AnswerEvery(mrNo);
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, test::DataDir() / "import" / "saldo" / "ing_dagen_nieuw_eerst.sta");
    ASSERT_EQ(w->ctx.ImportRecCount, 4);
    for (int i = 0; i <= 4; ++i) {
      ASSERT_EQ(w->ctx.CurIndex, i);
      const QString text = w->Line->SaldoLab->text();
      EXPECT_TRUE(text.endsWith(QString::fromUtf8(" = %1 (Geïmporteerd: %1)").arg(after[i]))) << i << ": " << text.toStdString();
      EXPECT_NE(w->Line->SaldoLab->palette().color(QPalette::WindowText), QColor(Qt::red)) << i << ": " << text.toStdString();
      if (i == 1) test::SaveShot(w, "import_saldo_newest_first");
      Key(w, Qt::Key_PageDown);
    }
  });
  host.AnswerEvery(0);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
