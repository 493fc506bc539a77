// The dialog "IBAN rekeningnummers" in the running program, opened from the "Speciale Tools"
// menu: choosing an account proposes the book's IBAN for it, "Start" fills the source's field
// and says so, a second "Start" finds nothing left, and "Stop" closes.
#include <QComboBox>
#include <QPushButton>
#include <string>

#include "../../mainwindow/MainCommandsFixture.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/tools/iban/TIBANReplacerForm.h"

namespace kv {
using test::MainCommands;

TEST_F(MainCommands, TheIBANReplacerOpensFromSpecialToolsAndFillsTheChosenAccountsFields) {
  auto form = Start({book});
  Book& b = form->run.book;
  constexpr int64_t account = 417164300;
  const std::string iban = "NL91ABNA0417164300";
  b.Bronnen[1].Rekeningnummer = account;
  b.Bronnen[1].IBANRekeningnummer = "";
  KVRelaties r;
  r.Naam = "Verhuurder";
  r.Rekeningnummer = account;
  r.IBAN = iban;
  b.Relaties.Add(r);

  bool ran = false;
  test::OpenSpecialTool<TIBANReplacerForm>(*form, "Tools_RekNrToIBAN", [&](TIBANReplacerForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "IBAN rekeningnummers");
    EXPECT_EQ(w->YS->Yearsel(), form->run.session.CurBoekjaar);
    const int i = w->ComboBox1->findText(QString::number(account));
    ASSERT_GE(i, 0);
    EXPECT_GE(w->ComboBox2->findText(QString::fromStdString(iban)), 0);
    w->ComboBox1->setCurrentIndex(i);
    emit w->ComboBox1->activated(i);
    EXPECT_EQ(w->ComboBox2->currentText().toStdString(), iban);
    test::SaveShot(w, "iban_replacer");
    w->BitBtn1->click();
    EXPECT_EQ(host.LastBox().message, "1 van de 2 rekeningnummers vervangen door  IBAN rekeningnummers.");
    EXPECT_EQ(b.Bronnen[1].IBANRekeningnummer, iban);
    w->BitBtn1->click();
    EXPECT_EQ(host.LastBox().message, "Alle rekeningnummers zijn reeds vervangen door IBAN nummers!");
    ran = true;
    w->BitBtn2->click();
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(b.Bronnen[1].Rekeningnummer, account);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
