// Showing the entry window: caption by mode, dates and their limits, the working year and the
// sources it holds, panels, labels, and the handlers of dates, amount and tool bar.
#include <gtest/gtest.h>

#include "OverschrFixture.h"
#include "engine/core/KVOverschrijvingen.h"

namespace kv::test {

namespace {

// Shows the entry window, through ShowNew or by filling the model and calling FormShow, then calls
// its handlers as the controls would and checks the controls, the model and the book's options.
// The modes and working fields are set on the model before the showing that reads them. Messages
// pile up in the host until Clear, so tests that count them clear between steps. Today is 15 March
// 2024 here, which decides whether a date counts as future.
struct CaptionCase {
  uint8_t kopieer, toek, wijzig, split, import;
  const char* caption;
  // Whether OKNewBut is visible, which holds only for the two captions of a new booking.
  bool okNew;
};

}  // namespace

class OverschrShowTest : public OverschrFixture {};

TEST_F(OverschrShowTest, CaptionFollowsTheFirstModeThatHolds) {
  // Lower modes stay on while a higher one wins, and each row switches off what decided the row
  // before. The rows therefore prove the order: copy, future, change, split, import, and a new
  // booking when no mode is on. Future mode has two captions, depending on change mode.
  const CaptionCase cases[] = {
      {1, 1, 1, 1, 2, "Kopieer Overschrijving", false},
      {0, 1, 1, 1, 2, "Toekomstige Overschrijving wijzigen/uitvoeren", false},
      {0, 1, 0, 1, 2, "Nieuwe Toekomstige Overschrijving", true},
      {0, 0, 1, 1, 2, "Wijzig Overschrijving", false},
      {0, 0, 0, 1, 2, "Splits Overschrijving", false},
      {0, 0, 0, 0, 2, "Importeer Overschrijving", false},
      {0, 0, 0, 0, 0, "Nieuwe Overschrijving", true},
  };
  for (const CaptionCase& k : cases) {
    // All five modes are set on each pass, so nothing of the previous case remains.
    model->KopieerModus = k.kopieer;
    model->ToekModus = k.toek;
    model->WijzigModus = k.wijzig;
    model->SplitModus = k.split;
    model->ImportModus = k.import;
    ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
    EXPECT_EQ(C().Caption, k.caption);
    EXPECT_EQ(C().OKNewButVisible, k.okNew) << k.caption;
  }
}

// The last book year is 2025. An ordinary booking may be dated one year past it, to the end of
// 2026, and a future booking five years, to the end of 2030. The lower limit is the start of the
// first book year, 2023.
TEST_F(OverschrShowTest, DateLimitsReachFiveYearsAheadOnlyForFutureBookings) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().MinDate, EncodeDate(2023, 1, 1));
  EXPECT_EQ(C().MaxDate, EncodeDate(2026, 12, 31));
  EXPECT_EQ(C().FixedYear, 2024);

  model->ToekModus = 1;
  ShowNew(bank, energie, EncodeDate(2024, 5, 1), 10, "x");
  EXPECT_EQ(C().MaxDate, EncodeDate(2030, 12, 31));
  EXPECT_TRUE(C().ToekOSCB);
}

TEST_F(OverschrShowTest, ShowsTheWorkingFields) {
  model->Code = "ENERGIE";
  model->Incassant = "NL98ZZZ999999999999";
  model->Opmerking = "regel 1|regel 2";
  model->TegenRekeningNr = kEnecoIBAN;
  model->RelatieNr = 5;
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 1234.5, "Voorschot");
  EXPECT_EQ(C().EditBedrag, "1.234,50");
  EXPECT_EQ(C().OmschrMemo, "Voorschot");
  EXPECT_EQ(C().CodeCB, "ENERGIE");
  EXPECT_EQ(C().IncEd, "NL98ZZZ999999999999");
  // A remark keeps its lines apart with a bar; the hint gets a carriage return in its place.
  EXPECT_EQ(C().OpmEdHint, "regel 1\rregel 2");
  EXPECT_EQ(C().TegenRekCB, kEnecoIBAN);
  EXPECT_EQ(C().RelCB, "Eneco");
  EXPECT_EQ(C().EnterDate1, EncodeDate(2024, 3, 1));
  EXPECT_EQ(C().Enterdate2, EncodeDate(2024, 3, 1));
  // Both dates are the same day, so the box for a separate interest date stays off and the second
  // field is closed.
  EXPECT_FALSE(C().RenteCB);
  EXPECT_FALSE(C().Enterdate2Enabled);
  EXPECT_EQ(C().VanBronSel, bank);
  EXPECT_EQ(C().NaarBronSel, energie);
  EXPECT_EQ(C().DigiDocCB, "<Geen>");
  EXPECT_EQ(C().EuroFlBut, "\xE2\x82\xAC");
  EXPECT_EQ(C().FocusControl, "EnterDate1");
  // The counter account passed in is Eneco's own number, so selecting Eneco gives no reason to
  // ask.
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(OverschrShowTest, AmountIsShownInTheInputCurrency) {
  session.InputEuro = 0;
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 100, "x");
  // The amount is passed in euros and shown in guilders: 100 x 2.20371 = 220.371, rounded to
  // 220,37.
  EXPECT_EQ(C().EditBedrag, "220,37");
  EXPECT_EQ(C().EuroFlBut, "fl");
}

TEST_F(OverschrShowTest, AnInterestDateOfItsOwnOrAnImportTicksTheInterestDate) {
  // The dates are set by hand, as this case needs two different ones and ShowNew takes only one.
  model->BoekDatum = EncodeDate(2024, 3, 1);
  model->RenteDatum = EncodeDate(2024, 2, 28);
  model->VanBronIndex = bank;
  model->NaarBronIndex = energie;
  model->FormShow();
  EXPECT_TRUE(C().RenteCB);
  EXPECT_TRUE(C().Enterdate2Enabled);
  EXPECT_EQ(C().Enterdate2, EncodeDate(2024, 2, 28));

  // An import ticks the box even when both dates are the same.
  model->ImportModus = 2;
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_TRUE(C().RenteCB);
}

TEST_F(OverschrShowTest, SourceNotActiveInAPassedYearIsDroppedButKeptForLater) {
  // The list holds the years in which the source is active, so it is missing from 2024, the year
  // of the booking.
  const int oud = builder.Bron("Oude rekening", 1, {2023});
  ShowNew(oud, energie, EncodeDate(2024, 3, 1), 10, "x");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "De bron Oude rekening is niet aktief in het jaar 2024!");
  EXPECT_EQ(model->VanBronIndex, 0);
  EXPECT_EQ(C().VanBronSel, 0);  // the picker shows no selection: the user has to choose
  // Only the side that fails is emptied; the other one keeps its source.
  EXPECT_EQ(C().NaarBronSel, energie);

  // A booking planned beyond the last book year: no source has that year yet, and the window
  // works in the last book year.
  host.Clear();
  model->ToekModus = 1;
  ShowNew(bank, energie, EncodeDate(2026, 2, 1), 10, "x");
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(model->VanBronIndex, bank);
  EXPECT_EQ(model->NaarBronIndex, energie);
  EXPECT_EQ(model->WerkJaar, 2025);
}

TEST_F(OverschrShowTest, ASourceThePickerDoesNotHoldIsInvalid) {
  // A price-correction source is hidden in the pickers.
  builder.Fonds("Wereldfonds");
  const int koers = book.Belfondsen[1].KoersBronNr;
  ShowNew(koers, energie, EncodeDate(2024, 3, 1), 10, "x");
  // One message, for the from side only: energie is in its picker and raises none.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Wereldfonds: Koerscorrectie is een ongeldige VanBron!");
  // The picker takes no other source in its place: the side is empty until the user chooses.
  EXPECT_EQ(model->VanBronIndex, 0);
  EXPECT_EQ(C().VanBronSel, 0);
  // The picker itself is asked too, besides the value in the controls, so that it cannot hold a
  // source the controls do not show.
  EXPECT_EQ(model->VanBronBox.BronNrSelected(), 0);
  EXPECT_EQ(model->VanBronBox.ItemIndex(), -1);
  EXPECT_EQ(C().NaarBronSel, energie);
}

TEST_F(OverschrShowTest, AFutureBookingFromASourceInactiveThatYearIsRefusedUntilOneIsChosen) {
  // Active in 2024 only; the booking is planned for 2025, a book year it does not have.
  const int oud = builder.Bron("Oude rekening", 1, {2024});
  // In future mode an inactive source passes without the message about the year, and is then
  // refused as invalid because the picker for 2025 does not hold it.
  model->ToekModus = 1;
  ShowNew(oud, energie, EncodeDate(2025, 3, 1), 10, "x");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Oude rekening is een ongeldige VanBron!");
  EXPECT_EQ(C().VanBronSel, 0);
  // OK refuses: nothing is booked from a source the user did not choose.
  host.Clear();
  // The count is taken before closing, so the test can show that nothing was stored besides
  // FormClose returning false.
  const std::size_t planned = book.ToekWOS.size();
  EXPECT_FALSE(model->FormClose(mrOk));
  EXPECT_EQ(host.LastBox().message, "De Van- of NaarBron is niet ingevuld!");
  EXPECT_EQ(model->VanBronIndex, 0);
  EXPECT_EQ(book.ToekWOS.size(), planned);
}

TEST_F(OverschrShowTest, FundAndCostSourcesSwitchTheirKindOnInThePickers) {
  builder.Fonds("Wereldfonds");
  const belegingsfondsen& f = book.Belfondsen[1];
  ShowNew(bank, f.BronNr, EncodeDate(2024, 3, 1), 10, "x");
  // The booking goes on after this message: the option is switched on first, so the picker can
  // hold the fund's source and the to side keeps it.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "U heeft een Beleggingsfondsbron geselecteerd terwijl de weergave voor beleggingsfondsen is "
            "uitgeschakeld! Weergave is weer aangezet.");
  EXPECT_TRUE(book.Opties.BronlistBelfBron);
  EXPECT_EQ(model->NaarBronIndex, f.BronNr);

  host.Clear();
  ShowNew(f.DividendBronNr, f.KostenBronNr, EncodeDate(2024, 3, 1), 10, "x");
  // The list is compared in order: the from side reports first, then the to side.
  EXPECT_EQ(host.Messages(),
            (std::vector<std::string>{
                "U heeft een dividendsbron geselecteerd terwijl de weergave voor dividendsbronnen is uitgeschakeld! "
                "Weergave is weer aangezet.",
                "U heeft een kostenbron geselecteerd terwijl de weergave voor kostenbronnen is uitgeschakeld! "
                "Weergave is weer aangezet."}));
  EXPECT_TRUE(book.Opties.BronListDivBron);
  EXPECT_TRUE(book.Opties.BronListKostBron);

  // A cost source as from source does not switch its kind on.
  host.Clear();
  // The showing above switched this option on, so it goes off again before the other side is
  // tried.
  book.Opties.BronListKostBron = false;
  ShowNew(f.KostenBronNr, bank, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_FALSE(book.Opties.BronListKostBron);
  EXPECT_EQ(host.Count(), 1u);  // it is only invalid
}

TEST_F(OverschrShowTest, DateBeforeTheFirstBookYearMovesToTheCurrentBookYear) {
  ShowNew(bank, energie, EncodeDate(2021, 6, 1), 10, "x");
  // Both dates go to 1 January of the current book year 2024, not to 2023, the first year of the
  // book.
  EXPECT_EQ(model->BoekDatum, EncodeDate(2024, 1, 1));
  EXPECT_EQ(model->RenteDatum, EncodeDate(2024, 1, 1));
  EXPECT_EQ(C().EnterDate1, EncodeDate(2024, 1, 1));
  EXPECT_EQ(model->WerkJaar, 2024);
}

TEST_F(OverschrShowTest, WithoutFromSourceTheFocusStartsThereAndNoDescriptionIsProposed) {
  // The flag wins from the bank that ShowNew passes in. Without a from source there is nothing to
  // base a description on, so that field stays empty too.
  model->GeenVanBron = 1;
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10);
  EXPECT_EQ(C().FocusControl, "VanBronBox");
  EXPECT_EQ(C().OmschrMemo, "");

  Pick(spaar, energie);
  // Picking a source clears the flag, after which the description is proposed as usual.
  EXPECT_EQ(model->GeenVanBron, 0);
  EXPECT_EQ(C().OmschrMemo, "Energie");
}

TEST_F(OverschrShowTest, DescriptionIsProposedFromTheSources) {
  // No description is passed here, so the field is empty and may be filled. A text given to
  // ShowNew is kept.
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10);
  EXPECT_EQ(C().OmschrMemo, "Energie");  // paid from the bank: what is paid
  ShowNew(salaris, bank, EncodeDate(2024, 3, 1), 10);
  EXPECT_EQ(C().OmschrMemo, "Salaris");  // otherwise where it comes from
  // An existing booking without a description keeps it empty; only a new one gets a proposal.
  model->WijzigModus = 1;
  ShowNew(salaris, bank, EncodeDate(2024, 3, 1), 10);
  EXPECT_EQ(C().OmschrMemo, "");
}

TEST_F(OverschrShowTest, ATypedDescriptionSurvivesAChangeOfSource) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10);
  C().OmschrMemo = "Jaarafrekening";
  Pick(bank, boodschappen);
  EXPECT_EQ(C().OmschrMemo, "Jaarafrekening");
  // An emptied field no longer counts as typed, so the next pick fills it again.
  C().OmschrMemo = "";
  Pick(bank, energie);
  EXPECT_EQ(C().OmschrMemo, "Energie");
}

TEST_F(OverschrShowTest, APanelThatHoldsSomethingIsShownWhenSwitchedOff) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_FALSE(C().RelPanelVisible);
  EXPECT_FALSE(C().CodePanelVisible);
  EXPECT_FALSE(C().RekNrPanelVisible);
  EXPECT_FALSE(C().SepapanelVisible);
  // The budget panel has an option that hides it, where the others have one that shows them, so it
  // is visible by default.
  EXPECT_TRUE(C().BudgetPanelVisible);

  // One filled field for each panel is enough: the counterparty, the code, the own account and,
  // for the SEPA panel, Kenmerk. The options themselves stay off.
  model->RelatieNr = 5;
  model->Code = "X";
  model->RekeningNr = kBankIBAN;
  model->Kenmerk = "2024-001";
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_TRUE(C().RelPanelVisible);
  EXPECT_TRUE(C().CodePanelVisible);
  EXPECT_TRUE(C().RekNrPanelVisible);
  EXPECT_TRUE(C().SepapanelVisible);
}

TEST_F(OverschrShowTest, ToolBarButtonsSwitchTheirPanelInTheBook) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  model->RelButClick();
  model->CodeButClick();
  model->RekButClick();
  model->SepaButClick();
  // The choice is kept in the book's options, not only in the window, so it also holds for later
  // showings.
  EXPECT_TRUE(book.Opties.ShowRelaties && book.Opties.ShowCode && book.Opties.ShowRekNrPanel &&
              book.Opties.ShowSEPAPanel);
  EXPECT_TRUE(C().RelButDown && C().CodeButDown && C().RekButDown && C().SepaButDown);
  EXPECT_TRUE(C().RelPanelVisible && C().CodePanelVisible && C().RekNrPanelVisible && C().SepapanelVisible);

  // The last two buttons work on options that hide, so a click sets the option to true while the
  // button comes up.
  model->BudgButClick();
  EXPECT_TRUE(book.Opties.HideBudgetStatus);
  EXPECT_FALSE(C().BudgButDown);
  EXPECT_FALSE(C().BudgetPanelVisible);

  model->ValutaButClick();
  EXPECT_TRUE(book.Opties.HideValutaBut);
  EXPECT_FALSE(C().ValutaButDown);
  EXPECT_FALSE(C().ValutaButtonsEnabled);
}

TEST_F(OverschrShowTest, BalanceLabelsNameTheYearEndOfAPastYear) {
  // This booking of January 2024 is part of the current balance, but not of the one at the end of
  // 2023 below, which is therefore 0,00. The 10 in the window is not booked yet and changes
  // neither label.
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(salaris, bank, EncodeDate(2024, 1, 25), 2500)));
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(C().SaldoBron1Lab, "Huidig Saldo: \xE2\x82\xAC 2.500,00");
  EXPECT_EQ(C().SaldoBron2Lab, "Huidig Saldo: \xE2\x82\xAC 0,00");

  ShowNew(bank, energie, EncodeDate(2023, 3, 1), 10, "x");
  EXPECT_EQ(C().SaldoBron1Lab, "Saldo Einde 2023: \xE2\x82\xAC 0,00");
}

TEST_F(OverschrShowTest, LeavingTheDateFollowsTheYearAndTheFutureBox) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  C().EnterDate1 = EncodeDate(2024, 4, 2);
  // The handler carries the date to the model. Without an interest date of its own the second date
  // follows, and 2 April lies after today, so the future box gets ticked.
  model->EnterDate1Exit();
  EXPECT_EQ(model->BoekDatum, EncodeDate(2024, 4, 2));
  EXPECT_EQ(model->RenteDatum, EncodeDate(2024, 4, 2));
  EXPECT_EQ(C().Enterdate2, EncodeDate(2024, 4, 2));
  EXPECT_TRUE(C().ToekOSCB);

  // With its own interest date the second field keeps it.
  C().RenteCB = true;
  model->RenteCBClick();
  EXPECT_TRUE(C().Enterdate2Enabled);
  C().Enterdate2 = EncodeDate(2024, 4, 5);
  model->Enterdate2Exit();
  // 10 March is before today, so the future box goes off, although the interest date of 5 April is
  // still ahead: only the booking date counts.
  C().EnterDate1 = EncodeDate(2024, 3, 10);
  model->EnterDate1Exit();
  EXPECT_EQ(model->RenteDatum, EncodeDate(2024, 4, 5));
  EXPECT_EQ(C().Enterdate2, EncodeDate(2024, 4, 5));
  EXPECT_FALSE(C().ToekOSCB);

  // Into another year: the pickers get that year's sources.
  C().EnterDate1 = EncodeDate(2023, 12, 30);
  model->EnterDate1Exit();
  // The year moves with the date, since the sources on offer differ from year to year.
  EXPECT_EQ(model->WerkJaar, 2023);
  EXPECT_EQ(C().TreeYear, 2023);
}

TEST_F(OverschrShowTest, UncheckingTheFutureBoxMovesAFutureDateToToday) {
  model->ToekModus = 1;
  ShowNew(bank, energie, EncodeDate(2024, 6, 1), 10, "x");
  ASSERT_TRUE(C().ToekOSCB);
  // Without the tick a date in the future cannot stand, so 1 June becomes today in both fields and
  // in the model, and the user is told.
  model->ToggleToekOSCB();
  EXPECT_EQ(host.LastBox().message, "Datum op huidige datum gezet!");
  EXPECT_EQ(C().EnterDate1, EncodeDate(2024, 3, 15));
  EXPECT_EQ(C().Enterdate2, EncodeDate(2024, 3, 15));
  EXPECT_EQ(model->BoekDatum, EncodeDate(2024, 3, 15));
  EXPECT_FALSE(C().ToekOSCB);

  // Checking it again changes no date.
  model->ToggleToekOSCB();
  EXPECT_TRUE(C().ToekOSCB);
  EXPECT_EQ(model->BoekDatum, EncodeDate(2024, 3, 15));
}

TEST_F(OverschrShowTest, AmountFieldOnLeavingAndOnCurrencySwitch) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  C().EditBedrag = "  ";
  // A blank amount is accepted and becomes 0, while text that is no number is refused with a
  // warning.
  EXPECT_TRUE(model->EditBedragExit());
  EXPECT_EQ(C().EditBedrag, "0");
  C().EditBedrag = "tien";
  EXPECT_FALSE(model->EditBedragExit());
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");

  // The currency switch needs a readable amount, so the refused text is replaced first.
  C().EditBedrag = "100";
  model->EuroFlButClick();
  EXPECT_EQ(session.InputEuro, 0);
  EXPECT_EQ(C().EuroFlBut, "fl");
  EXPECT_EQ(C().EditBedrag, "220,37");
  model->EuroFlButClick();
  // Two switches lose nothing: 220,37 / 2.20371 is 99.9995, which rounds to 100,00 again.
  EXPECT_EQ(C().EditBedrag, "100,00");
  EXPECT_EQ(C().EuroFlBut, "\xE2\x82\xAC");
}

TEST_F(OverschrShowTest, FaultyIBANShowsItsLabelUntilItIsMended) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  // The form is that of an IBAN, but the check digits are wrong: 20 would fit this account, not
  // 21.
  C().TegenRekCB = "NL21INGB0001234567";
  model->TegenRekCBExit();
  EXPECT_TRUE(C().FaultyIBANTegenRekLabVisible);
  EXPECT_FALSE(C().FaultyIBANTegenRekLab.empty());
  C().TegenRekCB = kBankIBAN;
  // Leaving the field brings the label up, and a key press takes it away as soon as the number is
  // right, without leaving the field again.
  model->TegenRekCBKeyUp();
  EXPECT_FALSE(C().FaultyIBANTegenRekLabVisible);
  // An old account number is no IBAN and is not checked.
  C().RekNrCB = "1234567";
  model->RekNrCBExit();
  EXPECT_FALSE(C().FaultyIBANRekLabVisible);
}

// The panels are opened from the last in tab order to the first, so each newly shown field must
// take over from the one before: IncEd, then CodeCB, then RelCB. With none of them visible the
// name is empty.
TEST_F(OverschrShowTest, TabLeavesTheDescriptionForTheFirstVisibleField) {
  ShowNew(bank, energie, EncodeDate(2024, 3, 1), 10, "x");
  EXPECT_EQ(model->TabFromOmschrijving(), "");
  model->SepaButClick();
  EXPECT_EQ(model->TabFromOmschrijving(), "IncEd");
  model->CodeButClick();
  EXPECT_EQ(model->TabFromOmschrijving(), "CodeCB");
  model->RelButClick();
  EXPECT_EQ(model->TabFromOmschrijving(), "RelCB");
}

}  // namespace kv::test
