// A Rabobank household's statement in the running program, offscreen: the bank's monthly costs
// and debit interest name the statement's own account as their counter account, and the
// information of several lines is led by "/TRCD/". Every road books every line ("Alle", "1 voor
// 1" and the series through the entry window, keys pressed and buttons clicked as a user does),
// the account ends on the statement's closing balance, and a book in which the version before
// booked the lines it could knows them and books only the rest.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

#include "BookBuilder.h"
#include "ImportFormFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
namespace {

constexpr const char* kOwnIban = "NL44RABO0123456789";
constexpr double kOpening = 1500.00, kClosing = 3773.68;

// The statement's lines in the order offered, as the window shows them: the imported name and
// the description.
struct TShownLine {
  const char* naam;
  const char* omschrijving;
};
const TShownLine kShown[] = {
    {"Rabobank", "Kosten Rabo Totaalpakket 01-12-2023 t/m 31-12-2023"},
    {"Rabobank", "Debetrente 01-10-2023 t/m 31-12-2023"},
    {"Energie B.V.", "Termijnbedrag januari 2024 klantnummer 445566"},
    {"Rabobank CreditCard", "Afrekening Rabobank CreditCard december 2023 kaart 5412 XXXX XXXX 1234"},
    {"Werkgever Zuid BV", "Salaris januari 2024 personeelsnummer 1024"},
    {"J. de Vries", "Terugbetaling etentje Utrecht 18-01-2024"},
};

class ImportOwnAccount : public ImportForm {
protected:
  // The sample book's bank account holds the statement's account, and its balance at the end of
  // the book's last year is the statement's opening balance.
  void Prepare(TKasvoloMainForm& form) {
    PrepareBook(form, 57);
    if (::testing::Test::HasFailure()) return;
    Book& b = form.run.book;
    WBronnen& s = b.Bronnen[bank];
    s.IBANRekeningnummer = kOwnIban;
    s.Rekeningnummer = RekNrToNumber(kOwnIban);
    ASSERT_TRUE(s.ActiveIn(2024));
    const double have = BronYearSaldo(b, bank, b.LastBoekjaar);
    Overschrijvingen start = BookBuilder::Tx(have < kOpening ? income : bank, have < kOpening ? bank : expense,
                                             EncodeDate(b.LastBoekjaar, 1, 1), std::fabs(kOpening - have),
                                             "Beginsaldo afschrift");
    ASSERT_NE(InsertWOSBlock(b, form.run.session, start), nullptr);
    ASSERT_NEAR(BronYearSaldo(b, bank, b.LastBoekjaar), kOpening, 0.001);
    // The sample book's balance guard may ask about its forecast when the window closes: "Nee".
    host.AnswerEvery(mrNo);
  }
  // Chooses the statement and checks what the window shows of each line, walking them with Page
  // Down: the name and description of the "/TRCD/" lines as of the others, no counter account
  // where the bank wrote the own one, and the balance line in the normal colour.
  void ChooseAndLook(TGTImpForm* w, std::vector<ImportRec>& lines) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.FormatId, 57);
    ASSERT_EQ(w->ctx.ImportRecCount, 5);
    lines.assign(w->ctx.ImportRecs.begin(), w->ctx.ImportRecs.begin() + 6);
    for (int i = 0; i <= 5; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(w->ctx.CurIndex, i);
      EXPECT_EQ(w->Line->NaamEd->text().toStdString(), kShown[i].naam);
      const QString description =
          w->Line->OmschrMemo->isVisible() ? w->Line->OmschrMemo->toPlainText() : w->Line->OmsEd[0]->text();
      EXPECT_EQ(description.toStdString(), kShown[i].omschrijving);
      if (i < 2) {
        EXPECT_TRUE(w->Line->TegenRekEd->text().isEmpty()) << w->Line->TegenRekEd->text().toStdString();
      }
      EXPECT_NE(w->Line->SaldoLab->palette().color(QPalette::WindowText), QColor(Qt::red))
          << w->Line->SaldoLab->text().toStdString();
      if (i == 0) test::SaveShot(w, "import_rabobank_kosten");
      Key(w, Qt::Key_PageDown);
    }
    Key(w, Qt::Key_Home, Qt::ControlModifier);
  }
  // The transactions booked from the line (its import code, format and account).
  static int BookedFrom(const Book& b, const ImportRec& rec) {
    int n = 0;
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
      n += p->ImportCode == rec.ImportCode && p->ImportBanknummer == rec.Formaat && p->Rekeningnummer == rec.EigenRekNr;
    return n;
  }
  // Every line booked once, none on the bank account on both sides, and the account on the
  // statement's closing balance.
  void EveryLineBooked(const Book& b, const std::vector<ImportRec>& lines) {
    ASSERT_EQ(lines.size(), 6u);
    for (const ImportRec& r : lines) EXPECT_EQ(BookedFrom(b, r), 1) << r.Omschrijving;
    for (WOSPointer p = b.FirstWOS(); p; p = p->Next()) {
      if (p->ImportBanknummer != 57) continue;
      EXPECT_NE(p->VanBron, p->NaarBron) << p->Omschrijving;
    }
    EXPECT_NEAR(BronYearSaldo(b, bank, b.LastBoekjaar), kClosing, 0.001);
    EXPECT_EQ(Count(host, "De Van- en Naarbron mogen niet gelijk zijn"), 0) << ::testing::PrintToString(host.Messages());
  }
  // The statement booked on one road: the sample book set up (`before` may change it further),
  // the statement chosen and looked at, `road` run on the window, then every line is booked.
  void BookEveryLineBy(const std::function<void(TGTImpForm*, const std::vector<ImportRec>&)>& road,
                       const std::function<void(Book&)>& before = {}) {
    auto form = Start({book});
    Book& b = form->run.book;
    Prepare(*form);
    if (HasFailure()) return;
    if (before) before(b);
    std::vector<ImportRec> lines;
    OpenImport(*form, [&](TGTImpForm* w) {
      ChooseAndLook(w, lines);
      if (HasFailure()) return;
      host.Clear();
      road(w, lines);
      EXPECT_EQ(w->File->NieuwLab->text(), "0");
    });
    EveryLineBooked(b, lines);
    form->run.SaveOnClose = false;
    form->close();
  }
  const std::filesystem::path file = test::DataDir() / "import" / "statements" / "rabo_huidig.sta";
};

// "Alle" (Ctrl+Enter), "Ja" to its question: six lines booked, no question about equal sources.
TEST_F(ImportOwnAccount, AlleBooksEveryLineAndTheAccountEndsOnTheClosingBalance) {
  BookEveryLineBy([&](TGTImpForm* w, const std::vector<ImportRec>&) {
    host.Answer(mrYes);  // "Wilt u doorgaan?"
    Key(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Count(host, "6 overschrijving(en) automatisch geïmporteerd"), 1) << ::testing::PrintToString(host.Messages());
  });
}

// "1 voor 1" (Shift+Enter) six times: each press books the line shown and shows the next; none
// is refused and shown again. This household calls its bank account "Rabobank", the name the
// bank's own lines carry: the account is still never their other side.
TEST_F(ImportOwnAccount, OneByOneBooksEveryLineInTurn) {
  BookEveryLineBy(
      [&](TGTImpForm* w, const std::vector<ImportRec>& lines) {
        for (int i = 0; i <= 5; ++i) {
          SCOPED_TRACE(i);
          EXPECT_EQ(w->File->NieuwLab->text().toInt(), 6 - i);
          Key(w, Qt::Key_Return, Qt::ShiftModifier);
          EXPECT_EQ(BookedFrom(w->ctx.book, lines[static_cast<std::size_t>(i)]), 1);
          EXPECT_EQ(w->LineState(i), TImportLineState::Imported);
        }
      },
      [&](Book& b) {
        b.Bronnen[bank].Naam = "Rabobank";
        b.MarkChanged();
      });
}

// "Alle importeren met overschrijvingenscherm" (Ctrl+Alt+Enter), OK clicked in every entry
// window: the entry window is offered every line with two different sources and books it.
TEST_F(ImportOwnAccount, TheEntryWindowSeriesBooksEveryLine) {
  BookEveryLineBy([&](TGTImpForm* w, const std::vector<ImportRec>&) {
    int entries = 0;
    std::function<void(TOverschrForm2*)> ok = [&](TOverschrForm2* entry) {
      ++entries;
      if (entries < 6) test::WhenShown<TOverschrForm2>(ok);
      QTest::mouseClick(entry->OKBut, Qt::LeftButton);
    };
    test::WhenShown<TOverschrForm2>(ok);
    Key(w, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(entries, 6);
  });
}

// The import codes the version before made of the statement's lines (its code text is the
// information as the bank wrote it, which this version keeps): a book that version imported into
// holds these.
const int64_t kCodesOfTheVersionBefore[6] = {1529209689, 1529206746, 1529319338, 1529325583, 1531757935, 1531512260};

// The book as the version before left it after "Alle" on the statement: the four lines with
// another party booked under its codes (the two "/TRCD/" lines with the whole information as their
// description), the costs and the interest refused for their equal sources. This version reads the
// statement with those four known, and "Alle" books the two left: the account ends on the closing
// balance.
TEST_F(ImportOwnAccount, ABookTheVersionBeforeImportedIntoKnowsItsLinesAndBooksTheRest) {
  auto form = Start({book});
  Book& b = form->run.book;
  Prepare(*form);
  if (HasFailure()) return;
  struct TEarlier {
    TDateTime datum;
    double bedrag;  // negative: a debit
    const char* omschrijving;
    const char* tegenrekening;
  } const earlier[] = {
      {EncodeDate(2024, 1, 2), -85.00, "Termijnbedrag januari 2024 klantnummer 445566", "NL20INGB0001234567"},
      {EncodeDate(2024, 1, 2), -154.21,
       "/TRCD/074/BENM//NAME/Rabobank CreditCard/REMI/Afrekening Rabobank CreditCard december 2023 kaart 5412 XXXX "
       "XXXX 1234/ISDT/2024-01-02",
       "NL81RABO0300000003"},
      {EncodeDate(2024, 1, 24), 2500.00,
       "/TRCD/541/ORDP//NAME/Werkgever Zuid BV/REMI/Salaris januari 2024 personeelsnummer 1024/ISDT/2024-01-24",
       "NL91ABNA0417164300"},
      {EncodeDate(2024, 1, 24), 42.50, "Terugbetaling etentje Utrecht 18-01-2024", "NL93RABO0987654321"},
  };
  for (std::size_t k = 0; k < 4; ++k) {
    const TEarlier& e = earlier[k];
    Overschrijvingen t = BookBuilder::Tx(e.bedrag < 0 ? bank : income, e.bedrag < 0 ? expense : bank, e.datum,
                                         std::fabs(e.bedrag), e.omschrijving);
    t.Geimporteerd = 2;
    t.ImportBanknummer = 57;
    t.ImportCode = kCodesOfTheVersionBefore[k + 2];
    t.Rekeningnummer = RekNrToNumber(kOwnIban);
    t.IBANRekeningnummer = kOwnIban;
    t.Tegenrekeningnummer = RekNrToNumber(e.tegenrekening);
    t.IBANTegenrekeningnummer = e.tegenrekening;
    ASSERT_NE(InsertWOSBlock(b, form->run.session, t), nullptr);
  }
  const int listed = b.WOS.Count();
  std::vector<ImportRec> lines;
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.ImportRecCount, 5);
    lines.assign(w->ctx.ImportRecs.begin(), w->ctx.ImportRecs.begin() + 6);
    for (int i = 0; i <= 5; ++i) {
      EXPECT_EQ(lines[static_cast<std::size_t>(i)].ImportCode, kCodesOfTheVersionBefore[i]) << i;
      EXPECT_EQ(w->LineState(i), i < 2 ? TImportLineState::New : TImportLineState::Imported) << i;
    }
    EXPECT_EQ(w->File->NieuwLab->text(), "2");
    host.Clear();
    host.Answer(mrYes);  // "Wilt u doorgaan?"
    Key(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Count(host, "2 overschrijving(en) automatisch geïmporteerd"), 1) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(w->File->NieuwLab->text(), "0");
  });
  EXPECT_EQ(b.WOS.Count(), listed + 2);
  EveryLineBooked(b, lines);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
