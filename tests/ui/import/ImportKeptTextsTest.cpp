// Names and words with letters the book's code page lacks, as Dutch statements carry them
// (Polish ł, Turkish ı and ş, Czech č) and the euro sign it holds, in the running program: on
// each line of a statement the user clicks the imported name ("Geïmporteerde relatie") and makes
// a word of the description a label of another source on the label tab. The line is then
// recognised by both, in the session and after the book was saved and opened again, and a click
// on the imported name opens the counterparty made the first time, never a second one of the
// same name.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "ImportFormFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpLabelGrid.h"
#include "ui/transactions/TEditRelForm.h"

namespace kv {
namespace {

// The lines of the statement, in their order: the imported name and the last word of the
// description, as the bank writes them and as the book keeps them.
struct TLetterLine {
  const char* naam;
  const char* naamKept;
  const char* woord;
  const char* woordKept;
};
const TLetterLine kLetterLines[] = {
    {"Paweł Wójcik", "Pawel Wójcik", "Łódź", "Lódz"},
    {"Işık Yılmaz", "Isik Yilmaz", "Sarıyer", "Sariyer"},
    {"Ayşe Kaya", "Ayse Kaya", "Paşabahçe", "Pasabahçe"},
    {"Tomáš Černý", "Tomáš Cerný", "Čokoláda", "Cokoláda"},
    {"Café € Hoek", "Café € Hoek", "€-actie", "€-actie"},
};

class ImportKeptTexts : public ImportForm {
protected:
  std::filesystem::path Statement() const {
    return test::DataDir() / "import" / "statements" / "letters_formaat7.csv";
  }

  // The last `chars` letters of the description selected with the keys, after a click into it.
  static void SelectLastWord(TGTImpForm* w, int chars) {
    QPlainTextEdit* memo = w->Line->OmschrMemo;
    ASSERT_TRUE(memo->isVisible());
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < chars; ++i) QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
  }

  // A left click on "Geïmporteerde relatie": the place of the counterparty the editor opened on
  // (cancelled at once); 0 when none opened.
  int ClickImportedName(TGTImpForm* w) {
    int opened = 0;
    test::WhenShown<TEditRelForm>([&opened](TEditRelForm* f) {
      opened = f->RelatieIndex;
      QTest::mouseClick(f->CancelBut, Qt::LeftButton);
    });
    QTest::mouseClick(w->Line->NaamLabel, Qt::LeftButton);
    EXPECT_TRUE(test::RunUntil([w] { return QApplication::activeModalWidget() == w; }, test::kPatienceMs));
    return opened;
  }

  // Each line in turn, as the bar's keys walk them: recognised by its counterparty and by the
  // label, and its imported name clicked again finds the counterparty made of it.
  void CheckRecognised(TGTImpForm* w, Book& b, int relatiesBefore, const char* when) {
    SCOPED_TRACE(when);
    for (int i = 0; i < 5; ++i) {
      if (i > 0) Key(w, Qt::Key_PageDown);
      ASSERT_EQ(w->ctx.CurIndex, i);
      const TLetterLine& l = kLetterLines[i];
      SCOPED_TRACE(l.naam);
      EXPECT_EQ(w->Line->NaamEd->text().toStdString(), l.naam);  // the window shows every letter
      // The name's label offers to change the counterparty it knows, not to make one.
      EXPECT_NE(w->Line->NaamLabel->toolTip().toStdString().find("\" te wijzigen"), std::string::npos)
          << w->Line->NaamLabel->toolTip().toStdString();
      EXPECT_EQ(detail::BoxBron(w->Line->NaarBronBox), labelBron) << "found by its label";
      EXPECT_EQ(w->Line->RelatieBox->currentText().toStdString(), l.naamKept);
      EXPECT_EQ(ClickImportedName(w), relatiesBefore + 1 + i);
      EXPECT_EQ(b.Relaties.Count(), relatiesBefore + 5) << "no second counterparty";
    }
    test::SaveShot(w, QString::fromStdString(std::string("import_kept_texts_") +
                                             (std::string(when) == "in the session" ? "session" : "reopened")));
  }

  int labelBron = 0;
};

TEST_F(ImportKeptTexts, LabelsCounterpartiesAndTheImportedNameAreFoundInTheSessionAndAfterReopening) {
  int relatiesBefore = 0;
  {
    auto form = Start({book});
    Book& b = form->run.book;
    PrepareBook(*form, 7);
    relatiesBefore = b.Relaties.Count();
    OpenImport(*form, [&](TGTImpForm* w) {
      ChooseStatement(w, Statement());
      ASSERT_EQ(w->ctx.FormatId, 7);
      ASSERT_EQ(w->ctx.ImportRecCount, 4);
      GiveBankTheStatementsAccount(*form, w);
      // The labels go to an expense source the recognition does not fall back on.
      const int year = ImportLineYear(b, form->run.session, w->ctx.CurImportRec);
      for (int i = 1; i <= b.Bronnen.Count() && labelBron == 0; ++i)
        if (i != expense && b.Bronnen[i].Brontype == 6 && b.Bronnen[i].ActiveIn(year)) labelBron = i;
      ASSERT_GT(labelBron, 0);
      for (int i = 0; i < 5; ++i) {
        if (i > 0) Key(w, Qt::Key_PageDown);
        ASSERT_EQ(w->ctx.CurIndex, i);
        const TLetterLine& l = kLetterLines[i];
        SCOPED_TRACE(l.naam);
        EXPECT_NE(detail::BoxBron(w->Line->NaarBronBox), labelBron);  // not yet
        // The imported name makes its counterparty, its name as the book keeps it.
        EXPECT_EQ(ClickImportedName(w), relatiesBefore + 1 + i);
        ASSERT_EQ(b.Relaties.Count(), relatiesBefore + 1 + i);
        EXPECT_EQ(b.Relaties[relatiesBefore + 1 + i].Naam, l.naamKept);
        // The description's last word made a label of the other source and stored.
        ClickTab(w, "ImportLabelsTab");
        ChooseBron(w->Labels->LabelBronBox, b.Bronnen[labelBron].Naam);
        ASSERT_EQ(w->Labels->LabelBron, labelBron);
        SelectLastWord(w, static_cast<int>(QString::fromUtf8(l.woord).size()));
        EXPECT_EQ(w->Labels->GeselecteerdeTekst, l.woord);
        QTest::mouseClick(w->Labels->SelToImportlabelBut, Qt::LeftButton);
        EXPECT_EQ(w->Labels->ImpLabelGrid->LabelAt(i + 1), l.woordKept);
        QTest::mouseClick(w->Labels->StoreLabelsBut, Qt::LeftButton);
        EXPECT_EQ(detail::BoxBron(w->Line->NaarBronBox), labelBron);
      }
      // Back to the first line and every line again.
      for (int i = 0; i < 4; ++i) Key(w, Qt::Key_PageUp);
      ASSERT_EQ(w->ctx.CurIndex, 0);
      CheckRecognised(w, b, relatiesBefore, "in the session");
    });
    form->close();  // saves the book
  }
  auto again = Start({book});
  Book& b = again->run.book;
  ASSERT_EQ(b.Relaties.Count(), relatiesBefore + 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(b.Relaties[relatiesBefore + 1 + i].Naam, kLetterLines[i].naamKept);
  OpenImport(*again, [&](TGTImpForm* w) {
    ChooseStatement(w, Statement());
    ASSERT_EQ(w->ctx.ImportRecCount, 4);
    CheckRecognised(w, b, relatiesBefore, "after reopening");
  });
  again->run.SaveOnClose = false;
  again->close();
}

}  // namespace
}  // namespace kv
