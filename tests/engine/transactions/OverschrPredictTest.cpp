// The entry window's proposals: counterparty, code and account numbers from the sources'
// defaults, the counterparty's account, and the budget status of both sources.
#include <gtest/gtest.h>

#include "OverschrFixture.h"
#include "engine/core/KVOverschrijvingen.h"

namespace kv::test {

// Drives the entry window through ShowNew and Pick and reads its controls back, with two fixtures:
// one switches on the counterparty, code and account panels, the other books spending on energy
// and reads the budget labels. Defaults go into the book's sources before a showing or pick,
// because that is when the window makes its proposals. The model and the book carry over from one
// step to the next within a test, so later steps build on earlier ones. An answer is given to the
// host before the click that raises the question.
class OverschrPredictTest : public OverschrFixture {
protected:
  // The options must be on before the window is shown: with ShowRelaties off, for example, a
  // source's default counterparty is not proposed.
  OverschrPredictTest() {
    book.Opties.ShowRelaties = book.Opties.ShowCode = book.Opties.ShowRekNrPanel = true;
  }
};

TEST_F(OverschrPredictTest, CounterpartyComesFromTheIncomeOrExpenseSide) {
  book.Bronnen[energie].StandaardRelatienummer = 5;  // Eneco
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().RelCB, "Eneco");

  // Both have one: a bank account is no income or expense source, so the expense's counts.
  book.Bronnen[bank].StandaardRelatienummer = 6;
  // The expense's 5 (Eneco) must win from the bank's 6, so the result does not depend on which
  // side is looked at first.
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().RelCB, "Eneco");

  // Income into the bank: the income source leads.
  book.Bronnen[salaris].StandaardRelatienummer = 6;
  ShowNew(salaris, bank, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().RelCB, "Werkgever");
}

TEST_F(OverschrPredictTest, CounterpartyIsNotProposedWhenItsPanelIsOffOrTheBookingIsNotNew) {
  book.Bronnen[energie].StandaardRelatienummer = 5;
  book.Opties.ShowRelaties = false;
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().RelCB, "");
  book.Opties.ShowRelaties = true;
  model->ImportModus = 2;
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().RelCB, "");
  // Import mode goes off before change mode goes on, so that each of them is shown to block the
  // proposal by itself.
  model->ImportModus = 0;
  model->WijzigModus = 1;
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().RelCB, "");

  // An old counterparty is not in the list of a new booking: nothing is selected.
  Relatie(9, "Oud", kOtherIBAN, 99);
  book.Bronnen[energie].StandaardRelatienummer = 9;
  // Back to a new booking: the empty box must now come from the list, not from the mode.
  model->WijzigModus = 0;
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().RelCB, "");
}

TEST_F(OverschrPredictTest, TypedCodeSurvivesAChangeOfSourceAProposedOneIsReplaced) {
  book.Bronnen[energie].StandaardCode = "NRG";
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().CodeCB, "NRG");
  // The model keeps the code it proposed last. The picks below show the rule: a field still
  // holding that code is replaced, a field with other text is left alone.
  EXPECT_EQ(model->VoorspeldeCode, "NRG");

  // The next proposal replaces the last one, also by no code at all.
  Pick(bank, boodschappen);
  EXPECT_EQ(C().CodeCB, "");
  Pick(bank, energie);
  EXPECT_EQ(C().CodeCB, "NRG");

  // The last proposal was NRG, so this text differs from it and counts as typed. The pick of
  // boodschappen, which emptied the field above, now leaves it.
  C().CodeCB = "EIGEN";
  Pick(bank, boodschappen);
  EXPECT_EQ(C().CodeCB, "EIGEN");
}

// The bank has a code in each of these bookings. It loses as from side to energie and as to side
// to salaris, and is used only in the transfer to spaar, for which no code is set here.
TEST_F(OverschrPredictTest, CodeOfTheBalanceSideLosesToTheCategory) {
  book.Bronnen[bank].StandaardCode = "BANK";
  book.Bronnen[energie].StandaardCode = "NRG";
  book.Bronnen[salaris].StandaardCode = "LOON";
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().CodeCB, "NRG");
  ShowNew(salaris, bank, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().CodeCB, "LOON");
  ShowNew(bank, spaar, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().CodeCB, "BANK");
  // A code passed in is kept.
  model->Code = "GEGEVEN";
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().CodeCB, "GEGEVEN");
}

TEST_F(OverschrPredictTest, AccountNumbersFollowTheDirectionOfTheMoney) {
  // Money comes in, so the bank is the to side. Its number still goes into RekNrCB, the own
  // account, and that of the salary source into TegenRekCB.
  ShowNew(salaris, bank, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().RekNrCB, kBankIBAN);
  EXPECT_EQ(C().TegenRekCB, kSalarisIBAN);

  Pick(bank, spaar);
  EXPECT_EQ(C().RekNrCB, kBankIBAN);
  EXPECT_EQ(C().TegenRekCB, kSpaarIBAN);

  // A source whose IBAN field holds "0" leaves its box empty.
  book.Bronnen[energie].IBANRekeningnummer = "0";
  Pick(bank, energie);
  EXPECT_EQ(C().TegenRekCB, "");

  // With this option on, the number appears in groups of four characters with spaces between them.
  book.Opties.IBANFormated = true;
  Pick(spaar, bank);
  EXPECT_EQ(C().RekNrCB, "NL91 ABNA 0417 1643 00");
}

TEST_F(OverschrPredictTest, CounterpartyFillsAnEmptyCounterAccountWithoutAsking) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  // The click fills the field without a question only when it is empty, so the test stops here if
  // energie brought a number of its own.
  ASSERT_EQ(C().TegenRekCB, "");
  C().RelCB = "Eneco";
  model->RelCBClick();
  EXPECT_EQ(C().TegenRekCB, kEnecoIBAN);
  EXPECT_EQ(C().RekNrCB, kBankIBAN);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(OverschrPredictTest, CounterpartyAsksBeforeReplacingAnotherCounterAccount) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  C().TegenRekCB = kOtherIBAN;
  C().RelCB = "Eneco";
  // After No the field keeps its number, so the same click can ask the same question again below,
  // this time answered with Yes.
  host.Answer(mrNo);
  model->RelCBClick();
  EXPECT_EQ(C().TegenRekCB, kOtherIBAN);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Bevestiging");
  EXPECT_EQ(host.LastBox().message, std::string("De relatie \"Eneco\" heeft als rekeningnummer \"") + kEnecoIBAN +
                                        "\". Wilt u dit rekeningnummer gebruiken als tegenrekeningnummer i.p.v. de "
                                        "huidige \"" + kOtherIBAN + "?");
  host.Answer(mrYes);
  model->RelCBClick();
  EXPECT_EQ(C().TegenRekCB, kEnecoIBAN);

  // The same account in another notation is no reason to ask.
  host.Clear();
  C().TegenRekCB = "NL12 TRIO 0198 7654 32";
  model->RelCBClick();
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(OverschrPredictTest, IncomeIntoABankKeepsTheOwnAccountAndOffersTheCounterAccount) {
  // Showing has already put the salary source's own number in the counter field. Werkgever has
  // another one, kOtherIBAN, so the click must ask before it replaces it.
  ShowNew(salaris, bank, EncodeDate(2024, 3, 1), 10, "x");
  ASSERT_EQ(C().RekNrCB, kBankIBAN);
  C().RelCB = "Werkgever";
  host.Answer(mrYes);
  model->RelCBClick();
  EXPECT_EQ(C().RekNrCB, kBankIBAN);
  EXPECT_EQ(C().TegenRekCB, kOtherIBAN);
  EXPECT_NE(host.LastBox().message.find("als tegenrekeningnummer i.p.v. de huidige \"" + std::string(kSalarisIBAN)),
            std::string::npos);
}

TEST_F(OverschrPredictTest, ProposedCounterpartyFillsTheCounterAccountOnShowing) {
  book.Bronnen[energie].StandaardRelatienummer = 5;
  // Nothing is clicked: showing proposes Eneco and takes over its number as well. The counter
  // field was still empty, so no question comes up.
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().TegenRekCB, kEnecoIBAN);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(OverschrPredictTest, LongCounterpartyNamesAreCutInTheQuestion) {
  // The counterparty's number differs from the one put in the counter field below, as otherwise
  // there would be no question to read.
  Relatie(7, std::string(60, 'N'), kEnecoIBAN);
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  C().TegenRekCB = kOtherIBAN;
  C().RelCB = std::string(60, 'N');
  host.Answer(mrNo);
  model->RelCBClick();
  // The closing quote right after the 40th N proves the cut of the 60 letters. Only the start of
  // the message is compared.
  const std::string expected =
      "De relatie \"" + std::string(40, 'N') + "\" heeft als rekeningnummer \"" + kEnecoIBAN + "\". Wilt u";
  EXPECT_EQ(host.LastBox().message.substr(0, expected.size()), expected);
}

// ---- Budget panel ----------------------------------------------------------------------------

class OverschrBudgetTest : public OverschrFixture {
protected:
  // Energy gets a budget of 100 a month. March holds 90 of spending, split into doubles that need
  // not add up exactly, and February 75, which counts only for a year budget or a booking dated in
  // February. A failed insert is reported by EXPECT_TRUE and the setup goes on, since the ASSERT
  // macros cannot be used in a constructor.
  OverschrBudgetTest() {
    MonthBudget(energie, 100);
    // 90 spent on energy this month, in three parts, and more in February.
    for (double part : {33.33, 33.33, 23.34})
      EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, energie, EncodeDate(2024, 3, 2), part)));
    EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, energie, EncodeDate(2024, 2, 27), 75)));
  }

  // Setting the text alone computes nothing; the change handler does, as when the user types.
  void Amount(const std::string& text) {
    C().EditBedrag = text;
    model->EditBedragChange();
  }
};

// Reaching the budget exactly is still green: 90 + 10 = 100. One cent more, 100,01, is red. Text
// that is no number counts as zero, so the label then goes from 90 to 90.
TEST_F(OverschrBudgetTest, ToSideStaysGreenUpToTheBudget) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 10), 0, "x");
  Amount("10");
  EXPECT_EQ(C().NaarBudgLabel,
            "Maandbudget Energie: \xE2\x82\xAC 100,00, Uitgaven Maart: \xE2\x82\xAC 90,00 -> \xE2\x82\xAC 100,00");
  EXPECT_EQ(C().NaarBudgColor, kBudgetGreen);
  EXPECT_EQ(C().VanBudgLabel, "VanBron: Geen budget");
  Amount("10,01");
  EXPECT_EQ(C().NaarBudgColor, kBudgetRed);
  Amount("geen getal");
  EXPECT_NE(C().NaarBudgLabel.find("90,00 -> \xE2\x82\xAC 90,00"), std::string::npos);
}

// Money coming back from energy is taken off: 90 - 10 = 80. An amount of -10 raises the spending
// to 100, and on this side that is red, while the to side is still green at 100.
TEST_F(OverschrBudgetTest, FromSideIsARefundThatLowersTheSpending) {
  ShowNew(energie, bank, EncodeDate(2024, 3, 10), 0, "x");
  Amount("10");
  EXPECT_EQ(C().VanBudgLabel,
            "Maandbudget Energie: \xE2\x82\xAC 100,00, Uitgaven Maart: \xE2\x82\xAC 90,00 -> \xE2\x82\xAC 80,00");
  EXPECT_EQ(C().VanBudgColor, kBudgetGreen);
  EXPECT_EQ(C().NaarBudgLabel, "Naarbron: Geen budget");
  Amount("-10");
  EXPECT_EQ(C().VanBudgColor, kBudgetRed);
}

TEST_F(OverschrBudgetTest, BudgetKindsNameTheirPeriod) {
  Budget& b = book.Budgetten[1];
  b.Budgettype = 3;
  // This kind takes its amount from a table per month that counts from zero, so index 2 is March.
  b.Maandbedragen[2] = 120;
  ShowNew(bank, energie, EncodeDate(2024, 3, 10), 5, "x");
  EXPECT_EQ(C().NaarBudgLabel, "Variabel Maandbudget Energie: \xE2\x82\xAC 120,00, Uitgaven Maart: \xE2\x82\xAC 90,00 "
                               "-> \xE2\x82\xAC 95,00");

  // A year budget runs from January to the end of the booking's month.
  b.Budgettype = 2;
  // The year's spending is 75 in February plus 90 in March, 165, and the booking's 5 makes 170.
  b.Jaarbudget = 1000;
  ShowNew(bank, energie, EncodeDate(2024, 3, 10), 5, "x");
  EXPECT_EQ(C().NaarBudgLabel,
            "Jaarbudget Energie: \xE2\x82\xAC 1.000,00, Uitgaven 2024: \xE2\x82\xAC 165,00 -> \xE2\x82\xAC 170,00");

  // The date's month decides: February holds only the 75.
  b.Budgettype = 1;
  ShowNew(bank, energie, EncodeDate(2024, 2, 10), 5, "x");
  EXPECT_NE(C().NaarBudgLabel.find("Uitgaven Februari: \xE2\x82\xAC 75,00 -> \xE2\x82\xAC 80,00"), std::string::npos);
}

// Income turns the colours round: 0 + 2000 meets the budget of 2000 and is green, while 1999,99
// falls one cent short and is red.
TEST_F(OverschrBudgetTest, IncomeBudgetIsGreenOnlyAboveTheBudget) {
  MonthBudget(salaris, 2000);
  ShowNew(salaris, bank, EncodeDate(2024, 3, 10), 2000, "x");
  EXPECT_EQ(C().VanBudgLabel, "Maandbudget Salaris: \xE2\x82\xAC 2.000,00, Inkomsten Maart: \xE2\x82\xAC 0,00 -> "
                              "\xE2\x82\xAC 2.000,00");
  EXPECT_EQ(C().VanBudgColor, kBudgetGreen);
  Amount("1999,99");
  EXPECT_EQ(C().VanBudgColor, kBudgetRed);
}

TEST_F(OverschrBudgetTest, NoBudgetKeepsTheLabelColour) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 10), 20, "x");
  ASSERT_EQ(C().NaarBudgColor, kBudgetRed);
  // The budget does not reach 2025. The label says so, but the red of the showing before, where 90
  // + 20 = 110 was over 100, stays.
  ShowNew(bank, energie, EncodeDate(2025, 3, 10), 20, "x");
  EXPECT_EQ(C().NaarBudgLabel, "Naarbron: Geen budget");
  EXPECT_EQ(C().NaarBudgColor, kBudgetRed);
}

TEST_F(OverschrBudgetTest, HiddenBudgetPanelIsNotComputed) {
  book.Opties.HideBudgetStatus = true;
  ShowNew(bank, energie, EncodeDate(2024, 3, 10), 10, "x");
  EXPECT_EQ(C().NaarBudgLabel, "");
  // The button clears HideBudgetStatus and computes the labels at once, without a new showing: 90
  // + 10 = 100.
  model->BudgButClick();
  EXPECT_TRUE(C().BudgetPanelVisible);
  EXPECT_NE(C().NaarBudgLabel.find("90,00 -> \xE2\x82\xAC 100,00"), std::string::npos);
}

}  // namespace kv::test
