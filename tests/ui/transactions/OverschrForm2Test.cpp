// The transaction entry window driven offscreen: what it shows in each mode, closing with the
// buttons and with Shift+Enter, refusals that keep it open, and the proposals and budget status
// following the user's choices.
#include "ui/transactions/TOverschrForm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZUtilsRekNr.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TEnterdate.h"
#include "engine/platform/KVClock.h"
#include "ui/components/controls/KVKalenderQt.h"

namespace kv {
namespace {

constexpr const char* kEuro = "\xE2\x82\xAC";

void Key(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
         const QString& text = QString()) {
  QKeyEvent e(type, key, mods, text);
  QApplication::sendEvent(w, &e);
}

// Makes `w` the control that has the keyboard focus, as a click on it would, whether or not the
// platform has activated its window yet: the window takes a key where the focus is.
void FocusOn(QWidget* w) {
  QApplication::setActiveWindow(w->window());
  w->setFocus(Qt::OtherFocusReason);
}

// Types text into a field as a person would, one key at a time.
void Type(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    Key(w, QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    Key(w, QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
  }
}

class OverschrForm2Test : public ::testing::Test {
protected:
  OverschrForm2Test() : clock(EncodeDate(2024, 3, 15)), session(clock), builder(book, 2023, 2025) {
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    bank = builder.Bron("Bank", 1);
    energie = builder.Bron("Energie", 4);
    salaris = builder.Bron("Salaris", 3);
    KVRelaties r;
    r.Nummer = 5;
    r.Naam = "Eneco";
    r.IBAN = "NL12TRIO0198765432";
    r.Rekeningnummer = RekNrToNumber(r.IBAN);
    book.Relaties.Add(r);
    book.Bronnen[energie].StandaardRelatienummer = 5;
    book.Bronnen[bank].IBANRekeningnummer = "NL20INGB0001234567";
    kalender.Clock = &clock;
    kalender.Opties = &book.Opties;
    form = std::make_unique<TOverschrForm2>(book, session, kalender);
  }

  // What the booking flow hands over for a new transaction.
  void New(int van, int naar, double bedrag, const std::string& omschrijving) {
    TOverschrForm2Model& m = form->Model();
    m.VanBronIndex = van;
    m.NaarBronIndex = naar;
    m.BoekDatum = m.RenteDatum = EncodeDate(2024, 3, 1);
    m.OrigBedrag = bedrag;
    m.Omschrijving = omschrijving;
  }

  // Energy may cost 100 a month in 2024.
  void EnergieBudget() {
    Budget b;
    b.Bronnummer = static_cast<uint16_t>(energie);
    b.Jaar = 2024;
    b.Budgettype = 1;
    b.Maandbudget = 100;
    book.Budgetten.Add(b);
  }

  // Runs the window modally; `act` works on it once it shows.
  int Exec(std::function<void()> act) {
    test::WhenModalShows([act](QWidget*) { act(); });
    return form->exec();
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Book book;
  Session session;
  BookBuilder builder;
  TKalenderContext kalender;
  int bank = 0, energie = 0, salaris = 0;
  std::unique_ptr<TOverschrForm2> form;
};

TEST_F(OverschrForm2Test, NewTransactionShowsItsFieldsAndPanels) {
  book.Opties.ShowRelaties = book.Opties.ShowCode = book.Opties.ShowRekNrPanel = true;
  EnergieBudget();
  New(bank, energie, 42.5, "Voorschot maart");
  form->show();
  QApplication::processEvents();

  EXPECT_EQ(form->windowTitle(), "Nieuwe Overschrijving");
  EXPECT_TRUE(form->OKNewBut->isVisible());
  EXPECT_EQ(form->OKNewBut->text(), "OK en nieu&we overschrijving");
  EXPECT_FALSE(form->AbortBut->isVisible());
  EXPECT_EQ(form->VanBronBox->currentText(), "Bank");
  EXPECT_EQ(form->NaarBronBox->currentText(), "Energie");
  EXPECT_EQ(form->EnterDate1->text(), "01-03-2024");
  EXPECT_FALSE(form->Enterdate2->isEnabled());
  EXPECT_EQ(form->EditBedrag->text(), "42,50");
  EXPECT_EQ(form->EuroFlBut->text(), kEuro);
  EXPECT_EQ(form->OmschrMemo->toPlainText(), "Voorschot maart");
  EXPECT_EQ(form->RelCB->currentText(), "Eneco");
  EXPECT_EQ(form->TegenRekCB->currentText(), "NL12TRIO0198765432");
  EXPECT_EQ(form->RekNrCB->currentText(), "NL20INGB0001234567");
  EXPECT_EQ(form->SaldoBron1Lab->text(), QString("Huidig Saldo: %1 0,00").arg(kEuro));
  EXPECT_TRUE(form->RelPanel->isVisible());
  EXPECT_TRUE(form->CodePanel->isVisible());
  EXPECT_TRUE(form->RekNrPanel->isVisible());
  EXPECT_FALSE(form->Sepapanel->isVisible());
  EXPECT_TRUE(form->BudgetPanel->isVisible());
  EXPECT_TRUE(form->RelBut->isChecked());
  EXPECT_FALSE(form->SepaBut->isChecked());
  EXPECT_EQ(form->NaarBudgLabel->text(),
            QString("Maandbudget Energie: %1 100,00, Uitgaven Maart: %1 0,00 -> %1 42,50").arg(kEuro));
  EXPECT_EQ(form->VanBudgLabel->text(), "VanBron: Geen budget");
  EXPECT_EQ(QApplication::focusWidget(), form->EnterDate1);
  test::SaveShot(form.get(), "overschrijving_nieuw");

  // Switching a panel off hides it and the window shrinks to what it shows.
  const int high = form->height();
  form->RekBut->click();
  EXPECT_FALSE(book.Opties.ShowRekNrPanel);
  EXPECT_TRUE(form->RekNrPanel->isVisible());  // it still holds account numbers
  form->CodeBut->click();
  EXPECT_FALSE(form->CodePanel->isVisible());
  EXPECT_LT(form->height(), high);
  form->hide();
}

// Letters the book's code page lacks, typed into the description or the remark, are kept as
// the nearest ones: the user is told once, in the window where it was typed, when leaving the
// field; going back and forth, or typing the same letters again, tells nothing more.
TEST_F(OverschrForm2Test, TypedLettersTheBookCannotKeepAreToldOnceWhereTheyWereTyped) {
  New(bank, energie, 12.5, "");
  form->show();
  QApplication::processEvents();
  const auto told = [this]() {
    std::vector<std::string> found;
    for (const std::string& m : host.Messages())
      if (m.find("bevat letters die Kasvolo niet in de boekhouding kan bewaren") != std::string::npos)
        found.push_back(m);
    return found;
  };
  FocusOn(form->OmschrMemo);
  Type(form->OmschrMemo, QString::fromUtf8("Pierogi uit \xC5\x81\xC3\xB3" "d\xC5\xBA"));
  EXPECT_TRUE(told().empty()) << "nothing while typing";
  FocusOn(form->OpmEd);
  QApplication::processEvents();
  ASSERT_EQ(told().size(), 1u);
  EXPECT_EQ(told()[0],
            "De tekst bevat letters die Kasvolo niet in de boekhouding kan bewaren. Bij het opslaan wordt "
            "daarvoor de dichtstbijzijnde letter bewaard, bijvoorbeeld \"Pierogi uit \xC5\x81\xC3\xB3" "d\xC5\xBA\" als "
            "\"Pierogi uit L\xC3\xB3" "dz\".");
  FocusOn(form->OmschrMemo);
  FocusOn(form->OpmEd);
  QApplication::processEvents();
  EXPECT_EQ(told().size(), 1u) << "the same text is told once";

  Type(form->OpmEd, QString::fromUtf8("Bon \xC4\x84"));  // Ą
  FocusOn(form->OmschrMemo);
  QApplication::processEvents();
  ASSERT_EQ(told().size(), 2u);
  EXPECT_NE(told()[1].find("\"Bon \xC4\x84\" als \"Bon A\""), std::string::npos) << told()[1];
  // More typed into the description with no letter it told before: nothing more.
  Type(form->OmschrMemo, QString::fromUtf8(" en \xC5\x81\xC3\xB3" "d\xC5\xBA"));
  FocusOn(form->OpmEd);
  QApplication::processEvents();
  EXPECT_EQ(told().size(), 2u) << "each letter is told once in its field";
  form->close();
}

TEST_F(OverschrForm2Test, CaptionFollowsTheMode) {
  New(bank, energie, 10, "x");
  form->Model().WijzigModus = 1;
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(form->windowTitle(), "Wijzig Overschrijving");
  EXPECT_FALSE(form->OKNewBut->isVisible());
  form->hide();

  form->Model().WijzigModus = 0;
  form->Model().ToekModus = 1;
  form->Model().BoekDatum = form->Model().RenteDatum = EncodeDate(2024, 5, 1);
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(form->windowTitle(), "Nieuwe Toekomstige Overschrijving");
  EXPECT_TRUE(form->OKNewBut->isVisible());
  EXPECT_TRUE(form->ToekOSCB->isChecked());
  form->hide();
}

TEST_F(OverschrForm2Test, NegativeAmountBooksTheOtherWayAfterYes) {
  New(bank, energie, 0, "Terugbetaling");
  host.Answer(mrYes);
  const int result = Exec([this]() {
    form->EditBedrag->setText("-25");
    form->OKBut->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(form->Model().VanBronIndex, energie);
  EXPECT_EQ(form->Model().NaarBronIndex, bank);
  EXPECT_DOUBLE_EQ(form->Model().Bedrag, 25);
  EXPECT_EQ(form->VanBronBox->currentText(), "Bank");
}

TEST_F(OverschrForm2Test, ARefusalKeepsTheWindowOpenWithTheInput) {
  New(bank, energie, 10, "Voorschot");
  bool stayedOpen = false;
  const int result = Exec([this, &stayedOpen]() {
    form->EditBedrag->setText("tien");
    form->OKBut->click();
    stayedOpen = form->isVisible() && form->EditBedrag->text() == "tien";
    form->EditBedrag->setText("10");
    form->OKBut->click();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Het veld \"Bedrag\" bevat geen geldig getal: \"tien\"."});
}

// An amount or a date typed with a letter the book's code page lacks is refused with the field's
// own word, and the field keeps what was typed for the user to mend; no second box tells of the
// letter, which nothing keeps.
TEST_F(OverschrForm2Test, AnAmountOrADateWithALetterTheBookLacksIsOnlyRefused) {
  New(bank, energie, 10, "Voorschot");
  const QString amount = QString::fromUtf8("12\xC5\x81");      // 12Ł
  const QString date = QString::fromUtf8("01-03-2024\xC5\x81");  // a Ł after the date
  QString amountLeft, dateLeft;
  const int result = Exec([&]() {
    FocusOn(form->EditBedrag);
    form->EditBedrag->selectAll();
    Type(form->EditBedrag, amount);
    QTest::mouseClick(form->OKBut, Qt::LeftButton);
    QApplication::processEvents();
    amountLeft = form->EditBedrag->text();
    FocusOn(form->EditBedrag);
    form->EditBedrag->selectAll();
    Type(form->EditBedrag, "10");
    FocusOn(form->EnterDate1);
    form->EnterDate1->selectAll();
    Type(form->EnterDate1, date);
    FocusOn(form->OpmEd);
    QApplication::processEvents();
    dateLeft = form->EnterDate1->text();
    form->CancelBut->click();
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(amountLeft, amount);
  EXPECT_GE(host.CountHolding("Het veld \"Bedrag\" bevat geen geldig getal: \"" + amount.toStdString() + "\"."), 1u)
      << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(host.CountHolding("getal2"), 0u) << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(host.CountHolding("bevat letters die Kasvolo niet in de boekhouding kan bewaren"), 0u)
      << ::testing::PrintToString(host.Messages()) << " date field left with: " << dateLeft.toStdString();
}

TEST_F(OverschrForm2Test, AFutureBookingOnAnInactiveSourceWaitsForTheUsersChoice) {
  // The old account has no place in 2025: the booking planned for then may not take another.
  const int oud = builder.Bron("Oude rekening", 1, {2023, 2024});
  New(oud, energie, 10, "Later");
  form->Model().ToekModus = 1;
  form->Model().BoekDatum = form->Model().RenteDatum = EncodeDate(2025, 3, 1);
  int shownLine = 0;
  QString shownText;
  bool refused = false;
  const int result = Exec([&]() {
    shownLine = form->VanBronBox->currentIndex();
    shownText = form->VanBronBox->currentText();
    form->OKBut->click();
    refused = form->isVisible();
    form->VanBronBox->setCurrentIndex(form->VanBronBox->findText("Bank"));
    form->OKBut->click();
  });
  EXPECT_EQ(shownLine, -1);
  EXPECT_TRUE(shownText.isEmpty()) << shownText.toStdString();
  EXPECT_TRUE(refused);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(form->Model().VanBronIndex, bank);
  ASSERT_GE(host.Messages().size(), 2u);
  EXPECT_EQ(host.Messages()[0], "Oude rekening is een ongeldige VanBron!");
  EXPECT_EQ(host.Messages()[1], "De Van- of NaarBron is niet ingevuld!");
}

TEST_F(OverschrForm2Test, ShiftEnterClosesWithOKAfterTheChecks) {
  New(bank, energie, 10, "Voorschot");
  QWidget* focus = nullptr;
  const int result = Exec([this, &focus]() {
    FocusOn(form->OmschrMemo);
    focus = QApplication::focusWidget();
    Key(form->OmschrMemo, QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
    Key(form->OmschrMemo, QEvent::KeyRelease, Qt::Key_Return, Qt::ShiftModifier, "\r");
  });
  EXPECT_EQ(focus, form->OmschrMemo);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(form->Model().Omschrijving, "Voorschot");  // no line break went into the description

  // With two equal sources the check refuses and the window stays.
  New(bank, bank, 10, "Voorschot");
  host.Clear();
  bool stayedOpen = false;
  Exec([this, &stayedOpen]() {
    FocusOn(form->EditBedrag);
    Key(form->EditBedrag, QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
    Key(form->EditBedrag, QEvent::KeyRelease, Qt::Key_Return, Qt::ShiftModifier, "\r");
    stayedOpen = form->isVisible();
    form->CancelBut->click();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"De VanBron en Naarbron mogen niet gelijk zijn!"});
}

TEST_F(OverschrForm2Test, OKAndNextReopensWithTheSameDataAndNoAmount) {
  New(bank, energie, 80, "Termijn");
  EXPECT_EQ(Exec([this]() { form->OKNewBut->click(); }), 6);
  EXPECT_DOUBLE_EQ(form->Model().Bedrag, 80);

  // The booking flow stores it and opens the window again with the amount set to 0.
  form->Model().OrigBedrag = 0;
  QString amount, van, naar, omschrijving, datum;
  EXPECT_EQ(Exec([&]() {
              amount = form->EditBedrag->text();
              van = form->VanBronBox->currentText();
              naar = form->NaarBronBox->currentText();
              omschrijving = form->OmschrMemo->toPlainText();
              datum = form->EnterDate1->text();
              form->CancelBut->click();
            }),
            mrCancel);
  EXPECT_EQ(amount, "0,00");
  EXPECT_EQ(van, "Bank");
  EXPECT_EQ(naar, "Energie");
  EXPECT_EQ(omschrijving, "Termijn");
  EXPECT_EQ(datum, "01-03-2024");
}

TEST_F(OverschrForm2Test, CancelAndEscapeCloseWithoutChecks) {
  New(bank, bank, 10, "x");
  EXPECT_EQ(Exec([this]() { form->CancelBut->click(); }), mrCancel);
  EXPECT_EQ(Exec([this]() { form->reject(); }), mrCancel);
  form->Model().Controls.AbortButVisible = true;
  EXPECT_EQ(Exec([this]() { form->AbortBut->click(); }), mrAbort);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(OverschrForm2Test, ChoosingTheToSourceProposesItsCounterparty) {
  book.Opties.ShowRelaties = true;
  New(bank, salaris, 10, "");
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(form->RelCB->currentIndex(), -1);
  EXPECT_EQ(form->OmschrMemo->toPlainText(), "Salaris");
  form->NaarBronBox->setCurrentIndex(form->NaarBronBox->findText("Energie"));
  EXPECT_EQ(form->Model().NaarBronIndex, energie);
  EXPECT_EQ(form->RelCB->currentText(), "Eneco");
  form->hide();
}

TEST_F(OverschrForm2Test, BudgetStatusFollowsTheTypedAmount) {
  EnergieBudget();
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, energie, EncodeDate(2024, 3, 2), 90)));
  New(bank, energie, 0, "x");
  form->show();
  QApplication::processEvents();
  form->EditBedrag->setFocus();
  form->EditBedrag->selectAll();
  Type(form->EditBedrag, "10");
  EXPECT_TRUE(form->NaarBudgLabel->text().endsWith(QString("%1 90,00 -> %1 100,00").arg(kEuro)));
  EXPECT_EQ(form->NaarBudgLabel->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  Type(form->EditBedrag, ",01");
  EXPECT_TRUE(form->NaarBudgLabel->text().endsWith(QString("%1 90,00 -> %1 100,01").arg(kEuro)));
  EXPECT_EQ(form->NaarBudgLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  form->hide();
}

TEST_F(OverschrForm2Test, CtrlTTogglesTheFutureBox) {
  New(bank, energie, 10, "x");
  form->show();
  QApplication::processEvents();
  FocusOn(form->EditBedrag);
  ASSERT_EQ(QApplication::focusWidget(), form->EditBedrag);
  Key(form->EditBedrag, QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier);
  Key(form->EditBedrag, QEvent::KeyRelease, Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(form->ToekOSCB->isChecked());
  form->hide();
}

}  // namespace
}  // namespace kv
