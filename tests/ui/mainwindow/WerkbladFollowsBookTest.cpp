// The worksheet follows the book while other windows stay open: with the transaction list open
// over the main window, an import books a statement's lines, and the buttons of the bank account
// and of a formula that sums it show the new figures before any window closes.
#include <QTest>

#include "../import/ImportFormFixture.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
namespace {

class WerkbladFollowsBook : public ImportForm {
protected:
  // A formula button "Bank begin" on the shown page: the bank's year-end balance of the first
  // book year (where the statement's early lines are booked).
  void AddBankFormula(TKasvoloMainForm& form) {
    Book& b = form.run.book;
    Session& s = form.run.session;
    WFormula f;
    f.Jaar = static_cast<uint16_t>(s.CurBoekjaar);
    f.Naam = "Bank begin";
    f.Button = 1;
    f.SubPagina = std::max<uint8_t>(s.DefaultSubPagina, 1);
    f.ButtonX = 40;
    f.ButtonY = 40;
    f.TermCount = 1;
    f.Terms[0].Type = 1;  // a source
    f.Terms[0].TypeNummer = bank;
    f.Terms[0].SaldoType = 2;  // its year-end balance
    f.Terms[0].Jaar = static_cast<int16_t>(b.FirstBoekjaar);
    f.Terms[0].Bewerkingsteken = 5;  // "="
    formule = b.Formules.Add(f);
    form.MainView->Werkblad->MaakJaarButtons(s.CurBoekjaar);
  }
  TKasvoloButton* ButtonOf(TKasvoloMainForm& form, int kind, int index) {
    TWerkblad* w = form.MainView->Werkblad;
    for (int i = 1; i <= w->ButtonCount(); ++i)
      if (w->Button(i)->Kind == kind && w->Button(i)->Index == index) return w->Button(i);
    return nullptr;
  }
  int formule = 0;
};

TEST_F(WerkbladFollowsBook, AnImportUnderTheOpenListShowsTheNewTotalsOnTheWorksheetAtOnce) {
  if (!HaveSamples()) GTEST_SKIP() << "no statement samples";
  auto form = Start({book});
  PrepareBook(*form, 63);
  if (HasFailure()) return;
  AddBankFormula(*form);
  TKasvoloButton* formulaButton = ButtonOf(*form, bkFormule, formule);
  ASSERT_NE(formulaButton, nullptr);
  ASSERT_NE(ButtonOf(*form, bkBron, bank), nullptr);
  const double formulaBefore = formulaButton->Bedrag();
  const double bankBefore = ButtonOf(*form, bkBron, bank)->Bedrag();

  // What the worksheet shows while the list and the import window are both still open.
  bool listShown = false, imported = false;
  double net = 0, formulaSeen = 0, bankSeen = 0;
  test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
    listShown = true;
    OpenImport(*form, [&](TGTImpForm* w) {
      ChooseStatement(w, Sample("camt053", "kedder__simple.xml"));
      ASSERT_EQ(w->ctx.ImportRecCount, 3);
      for (int i = 0; i <= 3; ++i) {
        const ImportRec& r = w->ctx.ImportRecs[static_cast<std::size_t>(i)];
        net += r.Bij ? r.Bedrag : -r.Bedrag;
      }
      // "Alle" (Ctrl+Enter): the lines lie before the first book year and go on 1 January;
      // all are booked, an equal booking on the same day too.
      host.Answer(mrYes);
      host.Answer(mrYes);
      host.Answer(mrYes);
      Key(w, Qt::Key_Return, Qt::ControlModifier);
      EXPECT_EQ(w->File->NieuwLab->text(), "0");
      imported = true;
      QApplication::processEvents();
      formulaSeen = ButtonOf(*form, bkFormule, formule)->Bedrag();
      bankSeen = ButtonOf(*form, bkBron, bank)->Bedrag();
      test::SaveShot(form.get(), "worksheet_follows_import_under_list");
      EXPECT_EQ(QApplication::activeModalWidget(), w);
    });
    list->reject();
  });
  Run(*form, "All_OSList");
  ASSERT_TRUE(test::RunUntil([&]() { return listShown && QApplication::activeModalWidget() == nullptr; },
                             test::kPatienceMs));
  ASSERT_TRUE(imported);
  ASSERT_NE(net, 0);
  EXPECT_NEAR(bankSeen, bankBefore + net, 0.001);
  EXPECT_NEAR(formulaSeen, formulaBefore + net, 0.001);
  // And after every window closed, the same.
  EXPECT_NEAR(ButtonOf(*form, bkFormule, formule)->Bedrag(), formulaBefore + net, 0.001);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
