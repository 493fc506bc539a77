// Own accounts written as text, given to the sources by the user as a household sets up its
// book: the Triodos account typed into its source in the source editor (a mistyped IBAN first,
// refused with the field's name, the focus back in the field), then a statement file of two such
// accounts, "Alle" (Ctrl+Enter). The Triodos lines go on the source that now carries that
// account; the German account's lines would go on it too, which is asked with "Nee" as the
// default button:
// - "Nee": they stay new; the German account typed into a second source on the window's label
//   tab, "Alle" again books them there without a question: each account on its own source;
// - "Ja": they are booked on the Triodos source, on the user's word.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ImportFormFixture.h"
#include "engine/core/KZSaldos.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/transactions/TEditBronForm.h"

namespace kv {
namespace {

constexpr const char* kTriodos = "TRIODOSBANK/0390123456";
constexpr const char* kDuits = "37040044/0532013000";

// What the user types into a line field: a click into it, everything selected, the text typed.
void TypeInto(QLineEdit* field, const char* text) {
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(6, field->height() / 2));
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, QString::fromUtf8(text));
}

class ImportTypedAccounts : public ImportForm, public ::testing::WithParamInterface<int> {
protected:
  const std::filesystem::path file = test::DataDir() / "import" / "statements" / "twee_getypte_tekstrekeningen.sta";
  int spaar = 0;  // a second own account's source, for the German account
};

TEST_P(ImportTypedAccounts, AnAccountTypedAsTextTakesItsLinesAndTheOtherAccountIsAskedWithNeeFirst) {
  const int answer = GetParam();
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 57);
  ASSERT_FALSE(HasFailure());
  const int year = form->run.session.CurBoekjaar;
  for (int i = 1; i <= b.Bronnen.Count() && spaar == 0; ++i)
    if (i != bank && b.Bronnen[i].ActiveIn(year) && (b.Bronnen[i].Brontype == 1 || b.Bronnen[i].Brontype == 2))
      spaar = i;
  ASSERT_GT(spaar, 0) << "the sample book has a second own account";

  // The Triodos account typed into the bank's source: in the edit state a click on its button.
  Run(*form, "st_BronWijzig");
  TKasvoloButton* button = form->Werkblad->ButtonOfBron(bank);
  ASSERT_NE(button, nullptr);
  bool stored = false;
  std::vector<std::string> told;
  test::WhenShown<TEditBronForm>([&](TEditBronForm* f) {
    QApplication::setActiveWindow(f);
    host.Clear();
    TypeInto(f->RekNrEd, "NL91ABNA0417164301");
    EXPECT_TRUE(f->RekNrEd->hasFocus());
    QTest::keyClick(f->RekNrEd, Qt::Key_Tab);
    told = host.Messages();
    EXPECT_TRUE(test::RunUntil([f]() { return f->RekNrEd->hasFocus(); }, test::kPatienceMs))
        << "the focus goes back to an account that is none; focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    test::SaveShot(f, "editbron_tekstrekening");
    TypeInto(f->RekNrEd, kTriodos);
    QTest::mouseClick(f->OkBut, Qt::LeftButton);
    stored = true;
  });
  test::Click(button, QPoint(8, 8));
  ASSERT_TRUE(
      test::RunUntil([&]() { return stored && QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  EXPECT_EQ(told, std::vector<std::string>{"Het veld \"Rekeningnummer\" bevat geen geldig IBAN: \"NL91ABNA0417164301\" "
                                           "(IBAN nummer met foutief controlecijfer)."});
  EXPECT_EQ(b.Bronnen[bank].IBANRekeningnummer, kTriodos);
  EXPECT_EQ(b.Bronnen[bank].Rekeningnummer, 0);

  const double bankBefore = BronYearSaldo(b, bank, year);
  const double spaarBefore = BronYearSaldo(b, spaar, year);
  const std::string vraag = std::string("Het afschrift is van rekening ") + kDuits + ", maar de bron \"" +
                            b.Bronnen[bank].Naam + "\" heeft rekeningnummer " + kTriodos + ".";
  host.AnswerEvery(mrNo);  // the balance guard may ask when the window closes
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.FormatId, 57);
    ASSERT_EQ(w->ctx.ImportRecCount, 3);  // the last line's place
    EXPECT_EQ(w->File->NieuwLab->text(), "4");

    host.Clear();
    host.Answer(mrYes);   // "Wilt u doorgaan?"
    host.Answer(answer);  // the German account's lines on the Triodos source
    Key(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(host.AllAnswersUsed()) << ::testing::PrintToString(host.Messages());
    int asked = 0;
    for (const TShownBox& box : host.Boxes()) {
      if (box.message.find(vraag) == std::string::npos) continue;
      ++asked;
      EXPECT_TRUE(box.buttons & mbNo);
      EXPECT_TRUE(box.buttons & mbDefaultNo) << "\"Nee\" is the default button";
    }
    EXPECT_EQ(asked, 1) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(Count(host, std::string("Het afschrift is van rekening ") + kTriodos), 0);
    test::SaveShot(w, answer == mrNo ? "import_tekstrekening_nee" : "import_tekstrekening_ja");
    const std::string end = host.LastBox().message;
    if (answer == mrYes) {
      EXPECT_EQ(end.rfind("4 overschrijving(en) automatisch geïmporteerd", 0), 0u) << end;
      EXPECT_EQ(w->File->NieuwLab->text(), "0");
      EXPECT_NEAR(BronYearSaldo(b, bank, year) - bankBefore, -30 + 400, 0.001);
      EXPECT_NEAR(BronYearSaldo(b, spaar, year) - spaarBefore, 0, 0.001);
      return;
    }
    EXPECT_EQ(end.rfind("2 overschrijving(en) automatisch geïmporteerd", 0), 0u) << end;
    EXPECT_NE(end.find("2 overschrijving(en) niet geïmporteerd op uw antwoord."), std::string::npos) << end;
    EXPECT_EQ(w->File->NieuwLab->text(), "2");
    EXPECT_NEAR(BronYearSaldo(b, bank, year) - bankBefore, -30, 0.001);

    // The German account typed for the second source on the label tab, the field left with Tab.
    ClickTab(w, "ImportLabelsTab");
    ChooseBron(w->Labels->LabelBronBox, b.Bronnen[spaar].Naam);
    ASSERT_EQ(w->Labels->LabelBron, spaar);
    host.Clear();
    QApplication::setActiveWindow(w);  // the window in front again, after the boxes
    TypeInto(w->Labels->LabelRekNrEd, kDuits);
    EXPECT_TRUE(w->Labels->LabelRekNrEd->hasFocus());
    QTest::keyClick(w->Labels->LabelRekNrEd, Qt::Key_Tab);
    EXPECT_EQ(host.Count(), 0u) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(b.Bronnen[spaar].IBANRekeningnummer, kDuits);
    EXPECT_EQ(b.Bronnen[spaar].Rekeningnummer, 0);

    // "Alle" again: the German lines on their own source, nothing asked but whether to go on.
    host.Clear();
    host.Answer(mrYes);  // "Wilt u doorgaan?"
    Key(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(host.AllAnswersUsed()) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(Count(host, "Het afschrift is van rekening"), 0) << ::testing::PrintToString(host.Messages());
    const std::string again = host.LastBox().message;
    EXPECT_EQ(again.rfind("2 overschrijving(en) automatisch geïmporteerd", 0), 0u) << again;
    EXPECT_EQ(w->File->NieuwLab->text(), "0");
    EXPECT_NEAR(BronYearSaldo(b, bank, year) - bankBefore, -30, 0.001);
    EXPECT_NEAR(BronYearSaldo(b, spaar, year) - spaarBefore, 400, 0.001);
  });
  form->run.SaveOnClose = false;
  form->close();
}

INSTANTIATE_TEST_SUITE_P(NeeAndJa, ImportTypedAccounts, ::testing::Values(mrNo, mrYes),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == mrNo ? "Nee" : "Ja");
                         });

}  // namespace
}  // namespace kv
