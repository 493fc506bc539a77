// The entry window's panels in the running program: "Nieuwe overschrijving" opens the window,
// the user picks two sources and works in the list of recurring and future transactions or in
// the fund order, and the booking lands in the book.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

#include "MainCommandsFixture.h"
#include "engine/core/KZBelfondsen.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/transactions/TOverschrForm2.h"

namespace kv {
namespace test {
namespace {

void Key(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
         const QString& text = QString()) {
  QKeyEvent e(type, key, mods, text);
  QApplication::sendEvent(w, &e);
}

// Types text into a field as a person would: the field gets the focus and each key.
void Type(QLineEdit* w, const QString& text) {
  QApplication::setActiveWindow(w->window());
  w->setFocus(Qt::OtherFocusReason);
  w->selectAll();
  for (QChar ch : text) {
    Key(w, QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    Key(w, QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
  }
}

int BronNamed(const Book& book, const std::string& naam) {
  for (int i = 1; i <= book.Bronnen.Count(); ++i)
    if (book.Bronnen[i].Naam == naam) return i;
  return 0;
}

void Pick(TBronBox* box, const std::string& naam) {
  const int index = box->findText(QString::fromStdString(naam));
  ASSERT_GE(index, 0) << naam;
  box->setCurrentIndex(index);
}

std::string Cell(TKVGrid* grid, int col, int row) {
  const TCellValue& v = grid->Model().CellData(col, row);
  return v.IsString() ? v.AsString() : std::string();
}

class EntryPanels : public MainCommands {
protected:
  // The recurring transaction "Tuinhuur" from the bank account to groceries, monthly from 1 June.
  int Tuinhuur(Book& b, int van, int naar) {
    AutoOverschrijvingen r;
    r.Jaar = 2024;
    r.VanBron = static_cast<uint16_t>(van);
    r.NaarBron = static_cast<uint16_t>(naar);
    r.Omschrijving = "Tuinhuur";
    r.Bedrag = 45;
    r.StartJaar = 2024;
    r.StartMaand = 6;
    r.StartDag = 1;
    r.EindJaar = 2025;
    r.EindMaand = 12;
    r.EindDag = 31;
    r.PerX = 1;
    r.PerMaand = 1;
    r.HerhalingModus = 1;
    return b.AutoWOS.Add(r);
  }
};

TEST_F(EntryPanels, TheNewTransactionCommandListsARecurringPeriodAndAsksAboutOneBookedAlready) {
  auto form = Start({book});
  Book& b = form->run.book;
  ASSERT_EQ(form->run.session.CurBoekjaar, 2024);
  const int bank = BronNamed(b, "Betaalrekening");
  const int boodschappen = BronNamed(b, "Boodschappen");
  ASSERT_TRUE(bank && boodschappen);
  Tuinhuur(b, bank, boodschappen);
  // June was booked already; a future transaction waits between the same sources.
  Overschrijvingen juni = BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 6, 1), 45, "Tuinhuur (Juni/2024)");
  juni.AOSCode = 6;
  juni.AOSJaar = 2024;
  ASSERT_TRUE(InsertWOS(b, form->run.session, juni));
  AddToekWOS(b, BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 8, 1), 12.5, "Contributie"));
  const int listed = b.WOS.Count();
  const int futures = b.ToekWOSCount();

  bool checked = false;
  WhenShown<TOverschrForm2>([&](TOverschrForm2* w) {
    Pick(w->VanBronBox, "Betaalrekening");
    Pick(w->NaarBronBox, "Boodschappen");
    EXPECT_TRUE(w->AutoOverPanel->isVisible());
    ASSERT_EQ(w->AutoOverGrid->Model().GetRows(), 2);
    EXPECT_EQ(Cell(w->AutoOverGrid, 1, 0), "Tuinhuur (Juli/2024)");
    EXPECT_EQ(Cell(w->AutoOverGrid, 3, 0), "A");
    EXPECT_EQ(Cell(w->AutoOverGrid, 1, 1), "Contributie");
    EXPECT_EQ(Cell(w->AutoOverGrid, 3, 1), "T");

    // Ctrl+1 chooses the first row.
    QApplication::setActiveWindow(w);
    w->EditBedrag->setFocus(Qt::OtherFocusReason);
    Key(w->EditBedrag, QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier, "1");
    Key(w->EditBedrag, QEvent::KeyRelease, Qt::Key_1, Qt::ControlModifier, "1");
    EXPECT_EQ(w->OmschrMemo->toPlainText().toStdString(), "Tuinhuur (Juli/2024)");
    EXPECT_EQ(w->EditBedrag->text().toStdString(), "45,00");
    EXPECT_TRUE(w->AOCB->isVisible() && w->AOCB->isChecked());
    EXPECT_FALSE(w->AODone->isVisible());

    // Back to June, which was booked.
    w->MWUD->setValue(6);
    EXPECT_EQ(w->OmschrMemo->toPlainText().toStdString(), "Tuinhuur (Juni/2024)");
    EXPECT_TRUE(w->AODone->isVisible());
    SaveShot(w, "entry_recurring_booked");

    host.Answer(mrNo);
    w->OKBut->click();
    EXPECT_TRUE(w->isVisible()) << "Nee keeps the window open";
    EXPECT_EQ(host.LastBox().message,
              "De geselecteerde Automatische Overschrijving is reeds uitgevoerd! Wilt u toch doorgaan?");
    host.Answer(mrYes);
    host.Answer(mrYes);  // and the booking road's question about the same booking on the same day
    w->OKBut->click();
    checked = true;
  });
  Run(*form, "MaakNieuwOver");
  ASSERT_TRUE(checked);
  EXPECT_TRUE(host.AllAnswersUsed());
  ASSERT_EQ(b.WOS.Count(), listed + 1);
  // June booked a second time, as the user confirmed.
  int juneBookings = 0;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p->VanBron == bank && p->NaarBron == boodschappen && p->AOSCode == 6 && p->AOSJaar == 2024 &&
        p->Omschrijving == "Tuinhuur (Juni/2024)" && p->BoekDatum == EncodeDate(2024, 6, 1) && p->Bedrag == 45)
      ++juneBookings;
  EXPECT_EQ(juneBookings, 2);
  EXPECT_EQ(b.ToekWOSCount(), futures) << "the future transaction was not chosen";
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(EntryPanels, TheNewTransactionCommandBooksAFundPurchaseFromItsNumberOfShares) {
  auto form = Start({book});
  Book& b = form->run.book;
  BookBuilder builder(b, b.FirstBoekjaar, b.LastBoekjaar);
  const int fonds = builder.Fonds("Testfonds");
  belegingsfondsen& f = b.Belfondsen[fonds];
  f.AankoopProvisie = 1;
  f.DecimalenAantal = 2;
  f.DecimalenKoers = 2;
  f.HuidigeKoers[YearSlot(2024)] = 10;
  b.Opties.FundCur = 1;
  b.Opties.BronlistBelfBron = true;
  const int listed = b.WOS.Count();

  bool checked = false;
  WhenShown<TOverschrForm2>([&](TOverschrForm2* w) {
    Pick(w->VanBronBox, "Betaalrekening");
    Pick(w->NaarBronBox, "Testfonds");
    ASSERT_TRUE(w->BelOverPanel->isVisible());
    EXPECT_EQ(w->KostLabel->text().toStdString(), "Aankoopkosten");
    EXPECT_EQ(w->EditKost->text().toStdString(), "1");
    EXPECT_EQ(w->Label9->text().toStdString(), "%");
    EXPECT_EQ(w->EditPPA->text().toStdString(), "10,00");
    EXPECT_FALSE(w->AantAandED->isEnabled());

    // Costs of 100 % are no percentage the window takes.
    Type(w->EditKost, "100");
    EXPECT_EQ(host.LastBox().message, "Percentage tussen 0 en 100 verwacht!");
    Type(w->EditKost, "1");

    w->AantAandCB->click();
    EXPECT_TRUE(w->AantAandED->isEnabled());
    EXPECT_FALSE(w->EditBedrag->isEnabled());
    Type(w->AantAandED, "5");
    EXPECT_EQ(w->EditBedrag->text().toStdString(), "50,51");
    SaveShot(w, "entry_fund_order");
    w->OKBut->click();
    checked = true;
  });
  Run(*form, "MaakNieuwOver");
  ASSERT_TRUE(checked);
  // The purchase with its cost and price parts.
  EXPECT_EQ(b.WOS.Count(), listed + 3);
  bool found = false;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p->NaarBron == f.BronNr && p->AantalAandelen == 5 && p->Bedrag == 50.51 && p->PrijsPerAandeel == 10) found = true;
  EXPECT_TRUE(found);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace test
}  // namespace kv
