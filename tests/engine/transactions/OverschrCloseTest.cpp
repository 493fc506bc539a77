// Closing the entry window: the checks in their order, the questions and their answers, the
// fields read back, fund orders, and a failure inside the checks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "OverschrFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"

namespace kv::test {

// Tests what FormClose does with the state of the controls. Typed shows the window for a plain
// booking and fills in amount and description; a test then alters single controls, queues answers
// in the host and closes. The outcome is read in three places: the return value, the boxes the
// host recorded, and the model's working fields. Closing leaves the controls usable, so several
// tests close the same window twice without showing it again.
class OverschrCloseTest : public OverschrFixture {
protected:
  // A new booking from the bank to Energie, filled in by the user.
  void Typed(const std::string& bedrag, const std::string& omschrijving = "Voorschot") {
    // Comes first because showing the window fills the controls from the model and would overwrite
    // what was typed.
    ShowNew(bank, energie, EncodeDate(2024, 3, 1));
    C().EditBedrag = bedrag;
    C().OmschrMemo = omschrijving;
  }
};

TEST_F(OverschrCloseTest, CancelAndStopCloseWithoutChecks) {
  // The amount is no number and the from source below is missing, so OK would be refused. Cancel
  // and abort must not look at either.
  Typed("geen getal");
  C().VanBronSel = 0;
  EXPECT_TRUE(model->FormClose(mrCancel));
  EXPECT_TRUE(model->FormClose(mrAbort));
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(OverschrCloseTest, OKReadsTheControlsIntoTheWorkingFields) {
  // A visible panel is what makes its fields count on closing; the next test shows what happens to
  // the counterparty when its panel is hidden.
  book.Opties.ShowRelaties = book.Opties.ShowRekNrPanel = book.Opties.ShowSEPAPanel = true;
  Typed("1.234,56");
  C().EnterDate1 = EncodeDate(2024, 3, 4);
  C().Enterdate2 = EncodeDate(2024, 3, 5);
  C().RelCB = "Eneco";
  // Cut to 12 characters on closing, which leaves "CODE-LANGER-". The Incassant field below is cut
  // from 40 to 35.
  C().CodeCB = "CODE-LANGER-DAN-12";
  C().IncEd = std::string(40, 'I');
  C().MachtEd = "M-1";
  C().KenMEd = "K-1";
  C().RekNrCB = kBankIBAN;
  C().TegenRekCB = kEnecoIBAN;
  C().OpmEd = "opmerking";
  model->ArrangePanels();
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(model->VanBronIndex, bank);
  EXPECT_EQ(model->NaarBronIndex, energie);
  EXPECT_EQ(model->BoekDatum, EncodeDate(2024, 3, 4));
  EXPECT_EQ(model->RenteDatum, EncodeDate(2024, 3, 5));
  EXPECT_DOUBLE_EQ(model->OrigBedrag, 1234.56);
  EXPECT_DOUBLE_EQ(model->Bedrag, 1234.56);
  // The name picked is turned into the counterparty's Nummer, which is 5 for Eneco, and not its
  // place in Relaties.
  EXPECT_EQ(model->RelatieNr, 5);
  EXPECT_EQ(model->Code, "CODE-LANGER-");
  EXPECT_EQ(model->Incassant, std::string(35, 'I'));
  EXPECT_EQ(model->Machtiging, "M-1");
  EXPECT_EQ(model->Kenmerk, "K-1");
  EXPECT_EQ(model->RekeningNr, kBankIBAN);
  EXPECT_EQ(model->TegenRekeningNr, kEnecoIBAN);
  EXPECT_EQ(model->Opmerking, "opmerking");
  EXPECT_EQ(model->Omschrijving, "Voorschot");
  // Holds the description the window was opened with, which is empty here, and not the one just
  // typed.
  EXPECT_EQ(model->VorigeOmschrijving, "");
  EXPECT_EQ(model->DigiDocNr, 0);
  EXPECT_EQ(model->ToekModus, 0);
}

TEST_F(OverschrCloseTest, HiddenRelationPanelKeepsTheCounterpartyPassedIn) {
  // An old counterparty is not offered in the list of a new booking.
  const int oud = Relatie(9, "Vroegere werkgever", kOtherIBAN, 99);
  // ShowNew does not touch RelatieNr, so the value set here reaches FormShow.
  model->RelatieNr = 9;
  Typed("10");
  EXPECT_EQ(C().RelCB, "");
  ASSERT_FALSE(C().RelPanelVisible);
  ASSERT_TRUE(model->FormClose(mrOk));
  // The picker is empty, yet the number 9 survives: with the panel hidden, the empty picker is not
  // read as a choice.
  EXPECT_EQ(model->RelatieNr, book.Relaties[oud].Nummer);

  // With the panel visible the same empty picker is the user's choice, so the 9 left by the first
  // close becomes 0.
  book.Opties.ShowRelaties = true;
  Typed("10");
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->RelatieNr, 0);
}

TEST_F(OverschrCloseTest, AmountInGuildersIsBookedInEuro) {
  // Zero makes the typed amount guilders. At 2.20371 guilders to the euro, 220,37 gives about
  // 99.9995, hence the tolerance of 0.001 below.
  session.InputEuro = 0;
  Typed("220,37");
  // Result code 6 runs the same checks and reads the same fields as mrOk.
  ASSERT_TRUE(model->FormClose(6));
  EXPECT_DOUBLE_EQ(model->OrigBedrag, 220.37);
  EXPECT_NEAR(model->Bedrag, 100.0, 0.001);
}

TEST_F(OverschrCloseTest, RefusalsKeepTheWindowOpen) {
  struct Case {
    int van, naar;
    const char* bedrag;
    std::string message;
  };
  // The amount is refused as every amount field refuses, with the field's name.
  const auto outside = [](const std::string& typed) {
    return "Het veld \"Bedrag\" vraagt een getal van -1.000.000.000.000 tot en met 1.000.000.000.000: \"" + typed +
           "\" valt daarbuiten.";
  };
  // The cases separate three kinds of wrong amount: empty, unreadable and out of range. 1E307 can
  // be read and is refused for its size, while 1E400 does not fit a double and counts as no
  // number. The cases ending in ",01" lie one cent above the limit.
  const Case cases[] = {
      {0, energie, "10", "De Van- of NaarBron is niet ingevuld!"},
      {bank, 0, "10", "De Van- of NaarBron is niet ingevuld!"},
      {bank, energie, "tien", "Het veld \"Bedrag\" bevat geen geldig getal: \"tien\"."},
      {bank, energie, "", "Het veld \"Bedrag\" is leeg. Vul een getal in."},
      {bank, energie, "1.23,45", "Het veld \"Bedrag\" bevat geen geldig getal: \"1.23,45\"."},
      {energie, energie, "10", "De VanBron en Naarbron mogen niet gelijk zijn!"},
      // numbers that are no amounts: 1E307 would become infinity once rounded to cents
      {bank, energie, "1E307", outside("1E307")},
      {bank, energie, "-1E307", outside("-1E307")},
      {bank, energie, "1E13", outside("1E13")},
      {bank, energie, "1000000000000,01", outside("1000000000000,01")},
      {bank, energie, "1.000.000.000.000,01", outside("1.000.000.000.000,01")},
      {bank, energie, "1E400", "Het veld \"Bedrag\" bevat geen geldig getal: \"1E400\"."},
  };
  for (const Case& k : cases) {
    host.Clear();
    Typed(k.bedrag);
    // Set after Typed, which has put the valid pair bank and energie in the pickers.
    C().VanBronSel = k.van;
    C().NaarBronSel = k.naar;
    EXPECT_FALSE(model->FormClose(mrOk)) << k.message;
    // Compares the whole list, so a refusal must give exactly one message and no second check may
    // report as well.
    EXPECT_EQ(host.Messages(), std::vector<std::string>{k.message});
    EXPECT_EQ(C().EditBedrag, k.bedrag);  // the input stays
  }
}

TEST_F(OverschrCloseTest, TheLargestAmountIsAccepted) {
  Typed("1000000000000");
  ASSERT_TRUE(model->FormClose(mrOk));
  // Exact comparison is possible because a double holds this whole number exactly. Together with
  // the refusal one cent higher, it fixes the limit as inclusive.
  EXPECT_EQ(model->Bedrag, kMaxBedrag);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(OverschrCloseTest, NegativeAmountSwapsTheSourcesOnYes) {
  Typed("-25");
  host.Answer(mrYes);
  ASSERT_TRUE(model->FormClose(mrOk));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Het is niet toegestaan om negatieve bedragen in te voeren! Wilt u de VanBron en NaarBron omwisselen? "
            "Dit heeft hetzelfde effect op de bronsaldo's als het negatieve bedrag.");
  // The swap happens in the working fields and the amount turns positive there, so bank to energie
  // for -25 is booked as energie to bank for 25.
  EXPECT_EQ(model->VanBronIndex, energie);
  EXPECT_EQ(model->NaarBronIndex, bank);
  EXPECT_DOUBLE_EQ(model->Bedrag, 25);
  EXPECT_DOUBLE_EQ(model->OrigBedrag, 25);
  EXPECT_EQ(C().VanBronSel, bank);  // the pickers keep the order on screen
  EXPECT_EQ(C().NaarBronSel, energie);

  host.Clear();
  // The controls still hold -25 and the original order, so closing again puts the same question.
  // No refuses the close.
  host.Answer(mrNo);
  EXPECT_FALSE(model->FormClose(mrOk));
  EXPECT_EQ(host.Count(), 1u);
}

TEST_F(OverschrCloseTest, NoAmountOrNoDescriptionIsAskedFirst) {
  // What counts is the amount in cents: 0,004 rounds to nothing and is asked about, 0,01 is not.
  // An empty description raises the same question even with a proper amount.
  const struct {
    const char* bedrag;
    const char* omschrijving;
    bool asked;
  } cases[] = {{"0,004", "Voorschot", true}, {"10", "", true}, {"0,01", "Voorschot", false}, {"-0,004", "x", true}};
  for (const auto& k : cases) {
    host.Clear();
    Typed(k.bedrag, k.omschrijving);
    // Answers are used in the order they are queued, so the one for the swap has to go in before
    // the one for the missing amount.
    if (k.bedrag[0] == '-') host.Answer(mrYes);  // the swap question comes first
    if (k.asked) host.Answer(mrYes);
    EXPECT_TRUE(model->FormClose(mrOk)) << k.bedrag;
    EXPECT_EQ(host.LastBox().message == "Er is geen bedrag of omschrijving ingevoerd! Wilt U de overschrijving toch "
                                        "uitvoeren?",
              k.asked)
        << k.bedrag;
  }
  host.Clear();
  Typed("10", "");
  host.Answer(mrNo);
  EXPECT_FALSE(model->FormClose(mrOk));
}

TEST_F(OverschrCloseTest, EqualSourcesAreRefusedOnlyAfterTheQuestions) {
  // One input that trips three checks in turn: it is negative, it rounds to zero without a
  // description, and both sources are the bank. Both questions must be answered Yes before the
  // equal sources are refused.
  Typed("-0,001", "");
  C().NaarBronSel = bank;
  host.Answer(mrYes);
  host.Answer(mrYes);
  EXPECT_FALSE(model->FormClose(mrOk));
  ASSERT_EQ(host.Count(), 3u);
  EXPECT_EQ(host.Messages()[2], "De VanBron en Naarbron mogen niet gelijk zijn!");
}

TEST_F(OverschrCloseTest, ClosedBookYearIsAskedUnlessAllowedOnce) {
  Typed("10");
  // The host reports the book year as closed. The model then refuses without a box of its own, as
  // the empty list of boxes below shows.
  host.AnswerLocked(true);
  EXPECT_FALSE(model->FormClose(mrOk));
  ASSERT_EQ(host.lockChecks.size(), 1u);
  EXPECT_EQ(host.lockChecks[0].what, "Overschrijving aanmaken/wijzigen");
  EXPECT_FALSE(host.lockChecks[0].showCancelAll);
  EXPECT_EQ(host.lockChecks[0].date, EncodeDate(2024, 3, 1));
  EXPECT_TRUE(host.Boxes().empty());

  // With the one-time permission the host is not asked at all, so the number of lock checks stays
  // 1.
  session.ClosedYearAllowOnce = 1;
  EXPECT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(host.lockChecks.size(), 1u);
}

namespace {

// A closed-year window that fails.
class FailingLockHost : public ScriptedDialogHost {
public:
  // Throws in the middle of FormClose, at the point where the closed book year is checked.
  bool CheckLocked(bool, const std::string&, TDateTime) override { throw std::runtime_error("kapot"); }
};

}  // namespace

// Built without the fixture, because the fixture holds its host by value as a plain
// ScriptedDialogHost and this test needs the failing one attached to the book.
TEST(OverschrCloseFailure, AFailureInsideTheChecksIsReportedAndNeverOK) {
  FailingLockHost host;
  TFixedClock clock(EncodeDate(2024, 3, 15));
  Session session(clock);
  Book book;
  host.Attach(book);
  BookBuilder builder(book, 2024, 2024);
  const int a = builder.Bron("Bank", 1), b = builder.Bron("Energie", 4);
  TOverschrForm2Model model(book, session);
  model.VanBronIndex = a;
  model.NaarBronIndex = b;
  model.BoekDatum = model.RenteDatum = EncodeDate(2024, 3, 1);
  // The sources, amount and description are valid, so no earlier check stops the close before it
  // reaches the throwing one.
  model.OrigBedrag = 10;
  model.Omschrijving = "x";
  model.FormShow();
  // The exception does not leave FormClose. It becomes a false result and a single box that names
  // the place of the failure and carries the exception's text.
  EXPECT_FALSE(model.FormClose(mrOk));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Fout");
  EXPECT_NE(host.LastBox().message.find("Overschrijving mogelijk niet of niet goed opgeslagen!"), std::string::npos);
  EXPECT_NE(host.LastBox().message.find("KV_Overschrijvingen - FormClose"), std::string::npos);
  EXPECT_NE(host.LastBox().message.find("kapot"), std::string::npos);
}

TEST_F(OverschrCloseTest, ARefusedCloseKeepsTheDescriptionAsPassedIn) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "Termijn");
  C().OmschrMemo = "Termijn maart";
  C().NaarBronSel = bank;
  // Refused for equal sources, with the new description already in the memo.
  EXPECT_FALSE(model->FormClose(mrOk));
  C().NaarBronSel = energie;
  ASSERT_TRUE(model->FormClose(mrOk));
  // Had the refused close stored "Termijn maart" as Omschrijving, the second close would have
  // taken that for the previous description. The working field may therefore change only when the
  // close succeeds.
  EXPECT_EQ(model->VorigeOmschrijving, "Termijn");
  EXPECT_EQ(model->Omschrijving, "Termijn maart");
}

TEST_F(OverschrCloseTest, FutureBoxDecidesWhereTheBookingGoes) {
  Typed("10");
  // Ticked, the box gives ToekModus 1; the plain booking tested earlier leaves it at 0.
  C().ToekOSCB = true;
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->ToekModus, 1);
}

TEST_F(OverschrCloseTest, ChosenFutureTransactionIsDroppedWhenTheSourcesChanged) {
  const int t = AddToekWOS(book, BookBuilder::Tx(bank, energie, EncodeDate(2024, 4, 1), 80, "Termijn"));
  // Set before Typed, as if the row had been chosen for this pair. ShowNew leaves ToekNr alone.
  model->ToekNr = t;
  Typed("80");
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->ToekNr, t);

  // The window is still open on the same choice; just the to source differs from that of the
  // future transaction.
  C().NaarBronSel = boodschappen;
  ASSERT_TRUE(model->FormClose(mrOk));
  // The link is dropped, and the future transaction itself stays in the book to be executed later.
  EXPECT_EQ(model->ToekNr, 0);
  EXPECT_EQ(book.ToekWOSCount(), 1);
}

TEST_F(OverschrCloseTest, RemovedRecurringMarkDropsThePeriod) {
  model->AOMaandWeek = 3;
  model->AOJaar = 2024;
  Typed("10");
  // The box appears ticked because the window was shown with a period already set.
  ASSERT_TRUE(C().AOCBVisible && C().AOCBChecked);
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->AOMaandWeek, 3);
  // AOCBClick is not called here, so it is closing itself that reads the box and clears the
  // period.
  C().AOCBChecked = false;
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->AOMaandWeek, 0);
  EXPECT_EQ(model->AOJaar, 0);
}

// ---- Fund orders -----------------------------------------------------------------------------

class OverschrFundCloseTest : public OverschrCloseTest {
protected:
  OverschrFundCloseTest() {
    fonds = builder.Fonds("Wereldfonds");
    ander = builder.Fonds("Obligatiefonds");
    book.Opties.BronlistBelfBron = book.Opties.BronListDivBron = book.Opties.BronListKostBron = true;
    book.Opties.BronListKoersBron = true;
    // With 1, fund prices and costs are typed in euro; the test on guilders sets it to 0.
    book.Opties.FundCur = 1;
  }
  const belegingsfondsen& F() { return book.Belfondsen[fonds]; }

  // The window shown on a fund order and its fields filled in: amount and number of shares
  // both typed, the number marked as the one entered (the amount as typed stays the booking's).
  void Fill(int van, int naar, const std::string& bedrag, const std::string& kosten, const std::string& prijs,
            const std::string& aantal) {
    ShowNew(van, naar, EncodeDate(2024, 3, 1));
    C().EditBedrag = bedrag;
    C().OmschrMemo = "order";
    C().EditKost = kosten;
    C().EditPPA = prijs;
    C().AantAandED = aantal;
    C().AantAandCB = true;
  }
  // Fills the window and closes it in one step. Fill is called on its own when a test has to
  // change the model between the two.
  bool Order(int van, int naar, const std::string& bedrag, const std::string& kosten, const std::string& prijs,
             const std::string& aantal) {
    Fill(van, naar, bedrag, kosten, prijs, aantal);
    return model->FormClose(mrOk);
  }

  int fonds = 0, ander = 0;
};

TEST_F(OverschrFundCloseTest, WhichBookingsWithAFundAreAllowed) {
  const belegingsfondsen& a = book.Belfondsen[ander];
  struct Case {
    int van, naar;
    bool ok;
    const char* message;  // "" none
  };
  // A combination the closing refuses is warned about already when the window shows it.
  const Case cases[] = {
      {F().DividendBronNr, bank, true, ""},   // dividend paid out
      {bank, F().DividendBronNr, true, ""},   // dividend received elsewhere
      {bank, F().KostenBronNr, true, ""},     // costs paid into the cost source
      {F().BronNr, a.BronNr, false, "Deze overschrijving van of naar het beleggingsfonds is niet toegestaan!"},
      {F().KoersBronNr, bank, false, "Deze overschrijving van of naar het beleggingsfonds is niet toegestaan!"},
      {F().DividendBronNr, a.BronNr, false, "Deze overschrijving van of naar het beleggingsfonds is niet toegestaan!"},
      {bank, F().BronNr, false, "Het veld Kosten bevat geen getal!"},  // a purchase needs its fields
  };
  // The fund fields stay empty. Dividend and cost bookings pass without them, while a purchase
  // stops at the first missing one, the costs.
  for (const Case& k : cases) {
    host.Clear();
    EXPECT_EQ(Order(k.van, k.naar, "100", "", "", ""), k.ok) << k.van << "->" << k.naar;
    std::vector<std::string> expected;
    // A forbidden pair gives its message twice, once when the window is shown and once on closing.
    // The missing costs are reported on closing alone, so that case expects one message.
    if (!k.ok && std::string(k.message) != "Het veld Kosten bevat geen getal!") expected.push_back(k.message);
    if (!k.ok) expected.push_back(k.message);
    EXPECT_EQ(host.Messages(), expected) << k.van << "->" << k.naar;
  }
}

TEST_F(OverschrFundCloseTest, PurchaseSaleAndReinvestmentReadTheFundFields) {
  // Makes the typed costs an amount instead of a percentage. The purchase of 101 is then 5 shares
  // at 20 plus 1 of costs.
  book.Belfondsen[fonds].VasteKosten = 1;
  ASSERT_TRUE(Order(bank, F().BronNr, "101", "1", "20", "5"));
  EXPECT_FLOAT_EQ(model->Kosten, 1);
  EXPECT_DOUBLE_EQ(model->Koers, 20);
  EXPECT_DOUBLE_EQ(model->Aantal, 5);
  EXPECT_DOUBLE_EQ(model->Bedrag, 101);
  EXPECT_EQ(model->VastAantal, 1);
  EXPECT_EQ(model->BelfNr, fonds);

  ASSERT_TRUE(Order(F().BronNr, bank, "100", "2,5", "10", "10"));
  C().AantAandCB = false;  // the amount entered: the number of shares follows from it
  C().EditBedrag = "100";
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->VastAantal, 0);
  EXPECT_DOUBLE_EQ(model->Aantal, 10.25);  // 100 plus 2,50 costs at 10 a share

  // Reinvested dividend goes from the fund's dividend source to its own source and needs the same
  // fields as a purchase: 3 shares at 10 for 30.
  ASSERT_TRUE(Order(F().DividendBronNr, F().BronNr, "30", "0", "10", "3"));
}

TEST_F(OverschrFundCloseTest, PriceAndSharesMustReachTheFundsDecimals) {
  // The smallest number of shares becomes 0,001 and the smallest price 0,01. Each limit is tried
  // just below, which is refused, and exactly on it, which is accepted.
  book.Belfondsen[fonds].DecimalenAantal = 3;
  book.Belfondsen[fonds].DecimalenKoers = 2;
  EXPECT_FALSE(Order(bank, F().BronNr, "100", "0", "10", "0,0001"));
  EXPECT_EQ(host.LastBox().message, "Het veld Aantal Aandelen bevat geen getal of 0!");
  EXPECT_TRUE(Order(bank, F().BronNr, "100", "0", "10", "0,001"));
  // 0,009 would round to 0,01 and is refused all the same, so the typed price is held against the
  // smallest step before any rounding.
  EXPECT_FALSE(Order(bank, F().BronNr, "100", "0", "0,009", "1"));
  EXPECT_EQ(host.LastBox().message, "Het veld Prijs per Aandeel bevat geen getal of 0!");
  EXPECT_TRUE(Order(bank, F().BronNr, "100", "0", "0,01", "1"));
}

TEST_F(OverschrFundCloseTest, BondPriceIsAPercentage) {
  Fill(bank, F().BronNr, "1015", "0", "101,5", "1000");
  // Set between showing and closing, which is why Order cannot be used. The typed 101,5 divided by
  // 100 gives a price of 1.015, and 1000 times that is the amount of 1015.
  model->KoersFactor = 100;  // the fund-order panel's choice for a bond fund
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_DOUBLE_EQ(model->Koers, 1.015);
}

TEST_F(OverschrFundCloseTest, PricesAndFixedCostsInGuildersAreBookedInEuro) {
  book.Opties.FundCur = 0;
  book.Belfondsen[fonds].VasteKosten = 1;
  // 22,0371 guilders at 2.20371 to the euro is 10 euro, for the costs as well as the price. The
  // costs get the wider tolerance because they are kept as a float.
  ASSERT_TRUE(Order(bank, F().BronNr, "100", "22,0371", "22,0371", "4"));
  EXPECT_NEAR(model->Kosten, 10, 1e-5);
  EXPECT_NEAR(model->Koers, 10, 1e-9);
}

TEST_F(OverschrFundCloseTest, CostsTakenOutOfASaleBookTheNetProceedsAndShowTheGrossAgain) {
  book.Belfondsen[fonds].KostenUitBedrag = 1;
  book.Belfondsen[fonds].VasteKosten = 1;
  ASSERT_TRUE(Order(F().BronNr, bank, "1000", "7,50", "10", "100"));
  // The fixed costs come off the gross amount: 1000 less 7,50 leaves 992.50, in both Bedrag and
  // OrigBedrag.
  EXPECT_DOUBLE_EQ(model->Bedrag, 992.5);
  EXPECT_DOUBLE_EQ(model->OrigBedrag, 992.5);
  EXPECT_FLOAT_EQ(model->Kosten, 7.5);

  // Opened again on the stored sale, the amount field shows what the user typed.
  model->OrigBedrag = model->Bedrag;
  model->WijzigModus = 1;
  model->VastAantal = 0;  // stored as an order of an amount
  model->FormShow();
  EXPECT_TRUE(C().KostenUitBedragVisible);
  // Showing the stored sale adds the costs back: 992.50 plus 7.50. Without that, closing again
  // would take them off a second time.
  EXPECT_EQ(C().EditBedrag, "1.000,00");

  // Back to a new booking, because Order does not reset this field.
  model->WijzigModus = 0;
  book.Belfondsen[fonds].VasteKosten = 0;
  ASSERT_TRUE(Order(F().BronNr, bank, "1000", "1", "10", "100"));
  // The costs are now a percentage: 1% of 1000 is 10, which leaves 990. Going back divides by
  // 0.99; adding 1% of 990 would show 999.90 instead of the 1.000,00 expected below.
  EXPECT_DOUBLE_EQ(model->Bedrag, 990);
  model->OrigBedrag = model->Bedrag;
  model->WijzigModus = 1;
  model->VastAantal = 0;  // stored as an order of an amount
  model->FormShow();
  EXPECT_EQ(C().EditBedrag, "1.000,00");
}

// Costs as a percentage follow the fund window's rule, 0 up to but not including 100: a sale
// with more taken out of it would book a negative amount. Fixed costs are amounts, no share.
TEST_F(OverschrFundCloseTest, PercentageCostsOutsideZeroToHundredAreRefused) {
  book.Belfondsen[fonds].KostenUitBedrag = 1;
  struct Case {
    const char* kosten;
    bool ok;
    double bedrag;  // booked when accepted
  };
  // The edges lie close together: 100 is refused, while 99,99 is accepted and leaves 0.01% of
  // 1000, which is 0.10. Zero is allowed and books the full amount.
  const Case cases[] = {
      {"150", false, 0}, {"100", false, 0}, {"100,01", false, 0}, {"-1", false, 0}, {"1E300", false, 0},
      {"-1E307", false, 0},
      {"99,99", true, 0.1}, {"0", true, 1000}, {"2,5", true, 975},
  };
  for (const Case& k : cases) {
    host.Clear();
    EXPECT_EQ(Order(F().BronNr, bank, "1000", k.kosten, "10", "100"), k.ok) << k.kosten;
    if (k.ok) {
      EXPECT_TRUE(host.Messages().empty()) << k.kosten;
      EXPECT_NEAR(model->Bedrag, k.bedrag, 1e-4) << k.kosten;  // the costs are a float
    } else {
      // The huge values get this same percentage message and not the one about amounts, because
      // the costs are judged as a percentage here.
      EXPECT_EQ(host.Messages(),
                std::vector<std::string>{"De kosten moeten opgegeven worden al een percentage tussen 0 en 100%"})
          << k.kosten;
    }
  }
  book.Belfondsen[fonds].VasteKosten = 1;  // 150 euro of fixed costs on a purchase is an amount like any other
  host.Clear();
  EXPECT_TRUE(Order(bank, F().BronNr, "1000", "150", "10", "100"));
  EXPECT_FALSE(Order(bank, F().BronNr, "1000", "1E307", "10", "100"));  // but fixed costs are amounts too
  // The list covers both purchases since the last Clear. The accepted one gave no message, so the
  // single entry comes from the costs of 1E307, refused by the limit on amounts.
  EXPECT_EQ(host.Messages(), std::vector<std::string>{kBedragBuitenGrens});
}

}  // namespace kv::test
