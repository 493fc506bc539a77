// The entry window's list of recurring and future transactions: what is listed for the two
// sources, choosing a row, changing the chosen period, the recurring mark, a period booked
// already, the import's own choice, and a chosen future transaction through the booking road.
#include <gtest/gtest.h>

#include <string>

#include "BookingFixture.h"
#include "engine/core/KZUtilsDate.h"

namespace kv::test {
namespace {

// Drives the entry window's model without a screen. The constructor puts one monthly rule, Huur
// from bank to wonen for 800, in the book, so it takes row 0 of the grid whenever that pair is
// shown. A test adds further rules or future transactions, calls Show to fill the model's inputs
// and run FormShow, then sets Controls and calls the handlers itself. FormClose(mrOk) carries the
// controls back into the working fields. The last test goes through CreateOS instead, with a
// callback acting as the user.
class OverschrAuto : public BookingFixture {
protected:
  OverschrAuto() {
    wonen = builder.Bron("Wonen", 6);
    huur = Recurring("Huur", bank, wonen, 800);
  }

  // A monthly recurring transaction of 2024 from 1 March to the end of 2025.
  int Recurring(const std::string& naam, int van, int naar, double bedrag, int jaar = 2024) {
    AutoOverschrijvingen r;
    r.Jaar = static_cast<uint16_t>(jaar);
    r.VanBron = static_cast<uint16_t>(van);
    r.NaarBron = static_cast<uint16_t>(naar);
    r.Omschrijving = naam;
    r.Bedrag = bedrag;
    r.StartJaar = 2024;
    // The first period due follows from this start: with nothing booked yet, the grid offers March
    // 2024, which the tests expect as "Maart/2024".
    r.StartMaand = 3;
    r.StartDag = 1;
    r.EindJaar = 2025;
    r.EindMaand = 12;
    r.EindDag = 31;
    r.PerX = 1;
    r.PerMaand = 1;
    r.HerhalingModus = 1;
    // Returns the rule's place in AutoWOS, which the tests use to reach it again as
    // book.AutoWOS[huur].
    return book.AutoWOS.Add(r);
  }

  // A booking that executed a period of a recurring transaction.
  void Booked(int van, int naar, int maand, const std::string& omschrijving) {
    // The month is used twice, for the booking date and below for the period code: 3 gives a
    // booking on 1 March 2024 that counts as period 3 of 2024.
    Overschrijvingen t = BookBuilder::Tx(van, naar, EncodeDate(2024, maand, 1), 800, omschrijving);
    t.AOSCode = static_cast<uint8_t>(maand);
    t.AOSJaar = 2024;
    // A failing ASSERT in a helper leaves just the helper. The failure is recorded, but the
    // calling test runs on.
    ASSERT_TRUE(InsertWOS(book, session, t));
  }

  // Returns the place AddToekWOS gives, which a test can compare with the model's ToekNr once the
  // row is chosen.
  int Future(int van, int naar, TDateTime date, double bedrag, const std::string& omschrijving) {
    return AddToekWOS(book, BookBuilder::Tx(van, naar, date, bedrag, omschrijving));
  }

  // The window as the booking flow shows it for a new transaction.
  void Show(int van, int naar, const std::string& omschrijving = "", double bedrag = 0) {
    // ImportModus and Machtiging are not among the inputs set here, so a test that plays an import
    // sets them before it calls Show.
    TOverschrForm2Model& m = *model;
    m.VanBronIndex = van;
    m.NaarBronIndex = naar;
    m.BoekDatum = m.RenteDatum = EncodeDate(2024, 3, 1);
    m.OrigBedrag = bedrag;
    m.Omschrijving = omschrijving;
    m.GeenToekNr = 1;
    m.AOToegestaan = 1;
    m.FormShow();
  }

  TOverschrForm2Controls& C() { return model->Controls; }

  int wonen = 0, huur = 0;
};

TEST_F(OverschrAuto, TheListShowsTheDuePeriodsAndTheFutureTransactionsOfTheTwoSources) {
  Recurring("Parkeren", bank, boodschappen, 20);  // other sources: not listed
  Future(bank, wonen, EncodeDate(2024, 4, 10), 55, "Verzekering");
  // Shares the from source with the window but not the to source, so it shows that one matching
  // source is not enough to be listed.
  Future(bank, spaar, EncodeDate(2024, 4, 10), 99, "Sparen");
  Show(bank, wonen);

  ASSERT_TRUE(C().AutoOverPanelVisible);
  // Four transactions exist and two match both sources: Huur and Verzekering. The size is asserted
  // because the lines below index the rows, recurring ones first and future ones after them.
  ASSERT_EQ(C().AutoOverGrid.size(), 2u);
  const TOverschrForm2Controls::TAutoOverRow& a = C().AutoOverGrid[0];
  EXPECT_EQ(a.Tekst, "Huur (Maart/2024)");
  EXPECT_EQ(a.Soort, "A");
  EXPECT_EQ(a.Datum, EncodeDate(2024, 3, 1));
  EXPECT_EQ(a.Bedrag, "800,00");
  const TOverschrForm2Controls::TAutoOverRow& t = C().AutoOverGrid[1];
  EXPECT_EQ(t.Tekst, "Verzekering");
  EXPECT_EQ(t.Soort, "T");
  EXPECT_EQ(t.Datum, EncodeDate(2024, 4, 10));
  EXPECT_EQ(t.Bedrag, "55,00");
  EXPECT_FALSE(C().MaxAutoOsLabelVisible);

  // Other sources: nothing to list, no panel.
  Show(bank, salaris);
  EXPECT_FALSE(C().AutoOverPanelVisible);
  EXPECT_TRUE(C().AutoOverGrid.empty());
}

TEST_F(OverschrAuto, NoMoreThanFortyRecurringTransactionsAreListed) {
  // The label is tied to reaching forty, not to leaving rows out: with exactly 40 rules every one
  // is listed and the label is already visible, while with 45 the last five are dropped.
  const struct {
    int total;
    std::size_t rows;
    bool label;
  } cases[] = {{39, 39, false}, {40, 40, true}, {45, 40, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    // Removes Huur and the rules of the previous case as well, so the book holds exactly c.total
    // rules when the window is shown.
    book.AutoWOS.Clear();
    for (int i = 1; i <= c.total; ++i) Recurring("Termijn " + std::to_string(i), bank, wonen, i);
    Show(bank, wonen);
    EXPECT_EQ(C().AutoOverGrid.size(), c.rows);
    EXPECT_EQ(C().MaxAutoOsLabelVisible, c.label);
  }
}

TEST_F(OverschrAuto, ChoosingARecurringRowFillsTheWindowAndTheBookingExecutesItsPeriod) {
  // Starts above zero so that the reset to 0, checked after closing, can be seen.
  book.AutoWOS[huur].Overslaan = 2;  // postponed twice by the due list
  Show(bank, wonen, "extra");
  model->AutoOverGridDblClick(0);
  // The rule's name and period come first, and the text the window was opened with follows in
  // parentheses.
  EXPECT_EQ(C().OmschrMemo, "Huur (Maart/2024) (extra)");
  EXPECT_EQ(C().EditBedrag, "800,00");
  EXPECT_EQ(C().EnterDate1, EncodeDate(2024, 3, 1));  // due before today: its own date
  EXPECT_TRUE(C().AOCBVisible && C().AOCBChecked);
  EXPECT_EQ(C().MWUD, 3);
  EXPECT_EQ(C().MaandWeekLab, "Maand");
  EXPECT_EQ(C().JaarUD, 2024);
  EXPECT_FALSE(C().AODoneVisible);

  // Closing is what moves the period from the month and year controls into AOMaandWeek and AOJaar,
  // and what clears the postponements.
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->AOMaandWeek, 3);
  EXPECT_EQ(model->AOJaar, 2024);
  EXPECT_EQ(book.AutoWOS[huur].Overslaan, 0);
  EXPECT_DOUBLE_EQ(model->Bedrag, 800);
}

TEST_F(OverschrAuto, RemovingTheRecurringMarkGivesTheUsersDescriptionBack) {
  Show(bank, wonen, "extra");
  model->AutoOverGridDblClick(0);
  ASSERT_EQ(C().OmschrMemo, "Huur (Maart/2024) (extra)");
  C().AOCBChecked = false;
  // Assigning to a control runs no handler, so the click is called by hand, after the new state of
  // the box is set.
  model->AOCBClick();
  EXPECT_EQ(C().OmschrMemo, "extra");
  EXPECT_FALSE(C().AOCBEnabled);
  ASSERT_TRUE(model->FormClose(mrOk));
  // Zero in both fields means that the booking executes no period of a recurring transaction.
  EXPECT_EQ(model->AOMaandWeek, 0);
  EXPECT_EQ(model->AOJaar, 0);
}

TEST_F(OverschrAuto, APeriodBookedAlreadyIsAskedAboutBeforeClosing) {
  // March now counts as executed, so the grid moves on to April as the next period.
  Booked(bank, wonen, 3, "Huur (Maart/2024)");
  Show(bank, wonen);
  ASSERT_EQ(C().AutoOverGrid.size(), 1u);
  EXPECT_EQ(C().AutoOverGrid[0].Tekst, "Huur (April/2024)");
  model->AutoOverGridDblClick(0);
  EXPECT_EQ(C().EnterDate1, EncodeDate(2024, 3, 15));  // due after today: today
  EXPECT_FALSE(C().AODoneVisible);

  // The user turns the month back to March, which was booked.
  C().MWUD = 3;
  // The handler recalculates everything that hangs on the period: the row's text, the description,
  // the date and the warning that it was booked before. March falls before today, so its own date
  // returns in place of 15 March.
  model->MWUDMouseUp();
  EXPECT_EQ(C().AutoOverGrid[0].Tekst, "Huur (Maart/2024)");
  EXPECT_EQ(C().OmschrMemo, "Huur (Maart/2024)");
  EXPECT_EQ(C().EnterDate1, EncodeDate(2024, 3, 1));
  EXPECT_TRUE(C().AODoneVisible);

  const std::string question = "De geselecteerde Automatische Overschrijving is reeds uitgevoerd! Wilt u toch doorgaan?";
  host.Clear();
  // The answer has to be queued before the close, since the question is put while FormClose runs.
  // No keeps the window open, and the second close asks again and gets Yes.
  host.Answer(mrNo);
  EXPECT_FALSE(model->FormClose(mrOk));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{question});
  host.Answer(mrYes);
  EXPECT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->AOMaandWeek, 3);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(OverschrAuto, APeriodPastTheEndDateIsWarnedAboutButKept) {
  book.AutoWOS[huur].EindJaar = 2024;
  // EindDag stays 31, and June has 30 days. The end date is therefore cut to the last day of the
  // month, which is why the message below speaks of 30-06-2024.
  book.AutoWOS[huur].EindMaand = 6;
  Show(bank, wonen);
  model->AutoOverGridDblClick(0);
  host.Clear();
  C().MWUD = 8;
  model->MWUDMouseUp();
  EXPECT_EQ(C().OmschrMemo, "Huur (Augustus/2024)");
  EXPECT_EQ(host.Messages(), std::vector<std::string>{
                                 "De automatische overschrijving \"Huur\" heeft als einddatum: 30-06-2024!\r"
                                 "Deze overschrijving zou na de einddatum vallen.\r"
                                 "De overschrijving kan echter gewoon uitgevoerd worden."});
  ASSERT_TRUE(model->FormClose(mrOk));
  EXPECT_EQ(model->AOMaandWeek, 8);
}

TEST_F(OverschrAuto, TheImportChoosesTheRecurringTransactionOfItsMandate) {
  // Written in capitals here and in small letters in the first description below, so the match
  // must ignore case.
  book.AutoWOS[huur].MandaatID = "MND-77";
  // A second rule between the same sources, so that the mandate has to decide between two rows.
  Recurring("Huur garage", bank, wonen, 65);
  TOverschrForm2Model& m = *model;
  m.ImportModus = 2;
  // With no mandate passed in separately, the match can come only from the description.
  m.Machtiging = "";
  Show(bank, wonen, "SEPA incasso mnd-77 woning", 800);
  // Its amount is the imported one: chosen and executed at once.
  EXPECT_EQ(m.AOSelRij, 1);
  EXPECT_EQ(C().OmschrMemo, "Huur (Maart/2024) (SEPA incasso mnd-77 woning)");
  EXPECT_TRUE(C().AOCBChecked);

  // Another amount: chosen, but not executed until the user does; then asked whether the
  // recurring transaction takes the imported amount over.
  Show(bank, wonen, "SEPA incasso MND-77", 812.5);
  EXPECT_EQ(m.AOSelRij, 1);
  // The description still lacks the rule's name, which shows that the row was chosen but not
  // executed.
  EXPECT_EQ(C().OmschrMemo, "SEPA incasso MND-77");
  host.Clear();
  host.Answer(mrYes);
  m.AutoOverGridDblClick(0);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{
                                 "Het bedrag van de automatische overschrijving (\xE2\x82\xAC 800,00) komt niet "
                                 "overeen met het ge\xC3\xAFmporteerde bedrag (\xE2\x82\xAC 812,50)! Wilt u het bedrag "
                                 "van de automatische overschrijving aanpassen?"});
  // Yes changes the rule in the book itself from 800 to 812.5, not just this booking, and the grid
  // row follows.
  EXPECT_DOUBLE_EQ(book.AutoWOS[huur].Bedrag, 812.5);
  EXPECT_EQ(C().AutoOverGrid[0].Bedrag, "812,50");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(OverschrAuto, ChoosingAFutureRowTakesItsAmountOrAsksDuringAnImport) {
  const int t = Future(bank, wonen, EncodeDate(2024, 4, 10), 55, "Verzekering");
  Show(bank, wonen, "", 0);
  // Row 0 is Huur, so the future transaction is row 1.
  model->AutoOverGridDblClick(1);
  EXPECT_EQ(model->ToekNr, t);
  EXPECT_EQ(model->AOSelRij, 0);
  EXPECT_EQ(C().EditBedrag, "55,00");
  EXPECT_EQ(C().OmschrMemo, "Verzekering");
  EXPECT_EQ(C().EnterDate1, EncodeDate(2024, 3, 15));  // executed today

  // The imported 60 differs from the planned 55. Yes takes over 55 and No keeps 60, but both
  // answers execute the row and put the imported text in parentheses behind its description.
  const struct {
    int answer;
    const char* bedrag;
  } cases[] = {{mrYes, "55,00"}, {mrNo, "60,00"}};
  for (const auto& c : cases) {
    model->ImportModus = 2;
    Show(bank, wonen, "afschrift", 60);
    host.Clear();
    host.Answer(c.answer);
    model->AutoOverGridDblClick(1);
    EXPECT_EQ(host.Messages(), std::vector<std::string>{
                                   "Het bedrag van de Toekomstige overschrijving (\xE2\x82\xAC 55,00) komt niet overeen "
                                   "met het ge\xC3\xAFmporteerde bedrag (\xE2\x82\xAC 60,00)! Wilt u het bedrag van de "
                                   "Toekomstige overschrijving overnemen?"});
    EXPECT_EQ(C().EditBedrag, c.bedrag);
    EXPECT_EQ(C().OmschrMemo, "Verzekering (afschrift)");
  }
}

TEST_F(OverschrAuto, AChosenFutureTransactionIsConsumedOnlyBetweenItsOwnSources) {
  Future(bank, wonen, EncodeDate(2024, 4, 10), 55, "Verzekering");
  const auto chooseFuture = [](bool otherSource, int spaarBron) {
    // Captures by value, because the returned function runs inside CreateOS, long after the
    // parameters of chooseFuture are gone.
    return [=](TOverschrForm2Model& m) {
      // Future rows follow the recurring ones, so the number of recurring rows is the index of the
      // first future row: 1 here, with Huur alone before it.
      m.AutoOverGridDblClick(m.AOAantal);  // the first future row
      if (otherSource) {
        // The source changes after the row was chosen, so the choice is already made when the pair
        // stops matching.
        m.Controls.VanBronSel = spaarBron;
        m.BronBoxChange();
      }
      return mrOk;
    };
  };
  // The user changed the from source: booked, and the future transaction waits on.
  users.push_back(chooseFuture(true, spaar));
  TEditOSContext ctx = Ctx();
  EXPECT_EQ(CreateOS(ctx, bank, wonen), eoStored);
  EXPECT_EQ(book.ToekWOSCount(), 1);
  EXPECT_EQ(ListedAll().back()->VanBron, spaar);

  // Between its own sources it is executed and leaves the future list.
  users.push_back(chooseFuture(false, 0));
  EXPECT_EQ(CreateOS(ctx, bank, wonen), eoStored);
  EXPECT_EQ(book.ToekWOSCount(), 0);
  // Just the second booking left the bank. The first was paid from spaar, so the total is 55 and
  // not 110.
  EXPECT_DOUBLE_EQ(Paid(bank, 2024), 55);
}

}  // namespace
}  // namespace kv::test
