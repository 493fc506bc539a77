// A statement file of two own accounts written as text, no number (an older Triodos
// "TRIODOSBANK/0666666666" and a German bank code and account), the Triodos account's last day
// a statement left without lines whose balances differ, in the running program: the window tells
// that statement, "Alle" (Ctrl+Enter) books the Triodos lines on the source that carries that
// account and asks about the German account's lines before it books them anywhere; "Nee" leaves
// them out, and the end text says so and tells the statement again; "Ja" on a second "Alle"
// books them on the Triodos source.
#include <QLabel>
#include <QTest>

#include "ImportFormFixture.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZSaldos.h"
#include "ui/components/controls/TElideLabel.h"

namespace kv {
namespace {

class ImportTextAccounts : public ImportForm {
protected:
  const std::filesystem::path file = test::DataDir() / "import" / "statements" / "tekst_rekeningen_leeg_afschrift.sta";
};

TEST_F(ImportTextAccounts, EachAccountIsItsOwnAndAStatementWithoutLinesIsTold) {
  auto form = Start({book});
  Book& b = form->run.book;
  PrepareBook(*form, 57);
  ASSERT_FALSE(HasFailure());
  // The household's Triodos account, as its source editor keeps it: a text, no number.
  b.Bronnen[bank].IBANRekeningnummer = "TRIODOSBANK/0666666666";
  b.Bronnen[bank].Rekeningnummer = 0;
  const double before = BronYearSaldo(b, bank, b.LastBoekjaar);
  host.AnswerEvery(mrNo);  // the balance guard may ask when the window closes
  OpenImport(*form, [&](TGTImpForm* w) {
    ChooseStatement(w, file);
    ASSERT_EQ(w->ctx.FormatId, 57);
    ASSERT_EQ(w->ctx.ImportRecCount, 3);
    // Told in the window, in red, beside the balance; the lines themselves are right.
    const QLabel* told = w->Line->AfschriftLab;
    ASSERT_TRUE(told->isVisible());
    const std::string text = told->toolTip().toStdString();
    EXPECT_EQ(text, "Afschrift van 07-06-2024 van rekening TRIODOSBANK/0666666666 bevat geen overschrijvingen, maar "
                    "het beginsaldo (" + FormatBedragValuta(form->run.session, 70) + ") verschilt van het eindsaldo (" +
                    FormatBedragValuta(form->run.session, 55) + "): er ontbreken overschrijvingen van " +
                    FormatBedragValuta(form->run.session, -15) + ".");
    EXPECT_EQ(told->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(w->Line->AfschriftLabel->isVisible());
    test::SaveShot(w, "import_afschrift_zonder_regels");
    // The first line is the German account's, shown by its own account text.
    EXPECT_NE(w->Line->EigenRekLab->text().toStdString().find("37040044/0532013000"), std::string::npos)
        << w->Line->EigenRekLab->text().toStdString();

    host.Clear();
    host.Answer(mrYes);  // "Wilt u doorgaan?"
    host.Answer(mrNo);   // the German account's lines on the Triodos source: no
    Key(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(host.AllAnswersUsed()) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(Count(host, "Het afschrift is van rekening 37040044/0532013000, maar de bron \"" + b.Bronnen[bank].Naam +
                              "\" heeft rekeningnummer TRIODOSBANK/0666666666."),
              1)
        << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(Count(host, "Het afschrift is van rekening TRIODOSBANK/0666666666"), 0);
    const std::string end = host.LastBox().message;
    EXPECT_EQ(end.rfind("2 overschrijving(en) automatisch geïmporteerd", 0), 0u) << end;
    EXPECT_NE(end.find("2 overschrijving(en) niet geïmporteerd op uw antwoord."), std::string::npos) << end;
    EXPECT_NE(end.find("\r\r" + text), std::string::npos) << end;
    // The German lines stay new, for the user to book on a source of their own.
    EXPECT_EQ(w->File->NieuwLab->text(), "2");
    EXPECT_NEAR(BronYearSaldo(b, bank, b.LastBoekjaar) - before, -30, 0.001);

    // "Alle" again, "Ja" this time: the German lines go on the Triodos source after all, on the
    // user's word, and the empty statement is told again.
    host.Clear();
    host.Answer(mrYes);  // "Wilt u doorgaan?"
    host.Answer(mrYes);  // the German account's lines on the Triodos source: yes
    Key(w, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(host.AllAnswersUsed()) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(Count(host, "Het afschrift is van rekening 37040044/0532013000"), 1)
        << ::testing::PrintToString(host.Messages());
    const std::string again = host.LastBox().message;
    EXPECT_EQ(again.rfind("2 overschrijving(en) automatisch geïmporteerd", 0), 0u) << again;
    EXPECT_NE(again.find("\r\r" + text), std::string::npos) << again;
    EXPECT_EQ(w->File->NieuwLab->text(), "0");
  });
  EXPECT_NEAR(BronYearSaldo(b, bank, b.LastBoekjaar) - before, -30 + 400, 0.001);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
