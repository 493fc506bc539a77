// The balance forecast and the balance guard: which accounts are guarded, what counts in a
// forecast (overdue occurrences, future transactions, transfers inside a group), the year end
// of the last book year, and the one warning per account with its exact text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

const TDateTime kSaldoVoorspellingToday = EncodeDate(2024, 6, 15);

class SaldoVoorspeller : public ::testing::Test {
protected:
  SaldoVoorspeller() : clock(kSaldoVoorspellingToday + 0.4), session(clock), build(book, 2023, 2024), groepen(book) {
    bank = build.Bron("Betaalrekening", 1);
    huur = build.Bron("Huur", 4);
    spaar = build.Bron("Spaarrekening", 0);
    session.SelBoekjaar = 2024;
    groepen.Startsaldo(bank, 2024, 1000);
    WBronnen& b = book.Bronnen[bank];
    b.IBANRekeningnummer = "NL91ABNA0417164300";
    b.SaldoBewakingDagen = 10;
    b.SBMinimumSaldo = 500;
  }

  // A future transaction; with a period it was made by the recurring transaction "Huur woning".
  void Toekomstig(int van, int naar, TDateTime date, double bedrag, int period = 0, int year = 0) {
    Overschrijvingen w = BookBuilder::Tx(van, naar, date, bedrag, "Huur woning");
    w.AOSCode = static_cast<uint8_t>(period);
    w.AOSJaar = year;
    AddToekWOS(book, w);
  }

  // A monthly recurring transaction from the bank to the rent, "Huur woning".
  AutoOverschrijvingen& Maandelijks(int jaar, TDateTime start, TDateTime end, double bedrag, int mode = 1) {
    AutoOverschrijvingen r;
    r.Jaar = static_cast<uint16_t>(jaar);
    r.VanBron = static_cast<uint16_t>(bank);
    r.NaarBron = static_cast<uint16_t>(huur);
    r.Omschrijving = "Huur woning";
    r.Bedrag = bedrag;
    r.PerX = 1;
    r.PerMaand = 1;
    r.HerhalingModus = static_cast<uint8_t>(mode);
    DecodeDateParts(start, r.StartJaar, r.StartMaand, r.StartDag);
    DecodeDateParts(end, r.EindJaar, r.EindMaand, r.EindDag);
    return book.AutoWOS[book.AutoWOS.Add(r)];
  }

  static void DecodeDateParts(TDateTime date, uint16_t& y, uint8_t& m, uint8_t& d) {
    int yy = 0, mm = 0, dd = 0;
    DecodeDate(date, yy, mm, dd);
    y = static_cast<uint16_t>(yy);
    m = static_cast<uint8_t>(mm);
    d = static_cast<uint8_t>(dd);
  }

  double Forecast(int item, TDateTime target, bool isGroup = false) const {
    return SaldoVoorspelling(book, session, item, isGroup, 2024, target);
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  GroepBuilder groepen;
  int bank = 0, huur = 0, spaar = 0;
  std::vector<TDateTime> windowDates;
  TSaldoVoorspellerWindow window = [this](int item, bool isGroup, TDateTime date) {
    EXPECT_EQ(item, bank);
    EXPECT_FALSE(isGroup);
    windowDates.push_back(date);
  };
};

TEST_F(SaldoVoorspeller, OnlyBankAccountsWithAHorizonOf7To62DaysAreGuarded) {
  // 600 leaves the account on day 5: 400, below the minimum of 500.
  Toekomstig(bank, huur, kSaldoVoorspellingToday + 5, 600);
  struct Case {
    int horizon;
    uint8_t brontype;
    uint8_t skip;
    bool warned;
  };
  const Case cases[] = {{6, 1, 0, false}, {7, 1, 0, true}, {62, 1, 0, true}, {63, 1, 0, false},
                        {0, 1, 0, false}, {30, 0, 0, false}, {30, 1, 1, false}};
  for (const Case& c : cases) {
    host.Clear();
    WBronnen& b = book.Bronnen[bank];
    b.SaldoBewakingDagen = static_cast<uint8_t>(c.horizon);
    b.Brontype = c.brontype;
    b.SBOverslaan = c.skip;
    if (c.warned) host.Answer(mrNo);
    CheckSaldoBewaker(book, session, window);
    EXPECT_EQ(host.Count(), c.warned ? 1u : 0u) << "horizon " << c.horizon << " type " << int(c.brontype);
  }
  EXPECT_TRUE(host.AllAnswersUsed());
  EXPECT_TRUE(windowDates.empty());
}

TEST_F(SaldoVoorspeller, WarningTextAndOnlyOneWarningWhateverTheAnswer) {
  Toekomstig(bank, huur, kSaldoVoorspellingToday + 2, 600);
  host.Answer(mrNo);
  CheckSaldoBewaker(book, session, window);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Bevestiging");
  EXPECT_EQ(host.LastBox().message,
            "De Saldo bewaker voor rekening Betaalrekening (NL91ABNA0417164300) verwacht een saldo van "
            "\xE2\x82\xAC 400,00 op 17-06-2024! Dit is onder het ingestelde minimum van \xE2\x82\xAC 500,00.\r\r"
            "Let Op: U wordt maar 1 keer per sessie per rekening gewaarschuwd. U kunt de Saldo bewaker heractiveren "
            "in de saldovoorspeller.\r\rWilt u de saldovoorspeller opstarten voor de details?");
  EXPECT_EQ(book.Bronnen[bank].SBOverslaan, 1);
  EXPECT_TRUE(windowDates.empty());
  CheckSaldoBewaker(book, session, window);
  EXPECT_EQ(host.Count(), 1u);

  // Cleared again (as the forecaster window or reading the book does), "Ja" opens the window
  // on the account and the guard's horizon.
  book.Bronnen[bank].SBOverslaan = 0;
  host.Answer(mrYes);
  CheckSaldoBewaker(book, session, window);
  EXPECT_EQ(book.Bronnen[bank].SBOverslaan, 1);
  EXPECT_EQ(windowDates, (std::vector<TDateTime>{kSaldoVoorspellingToday + 10}));
}

TEST_F(SaldoVoorspeller, StayingAboveTheMinimumShowsNothing) {
  Toekomstig(bank, huur, kSaldoVoorspellingToday + 2, 500);  // exactly the minimum is not below it
  CheckSaldoBewaker(book, session, window);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(book.Bronnen[bank].SBOverslaan, 0);
}

TEST_F(SaldoVoorspeller, AnOverdueOccurrenceCountsOnDayZero) {
  // Due on 1 June, not booked yet.
  Maandelijks(2024, EncodeDate(2024, 6, 1), EncodeDate(2024, 12, 31), 600);
  EXPECT_DOUBLE_EQ(Forecast(bank, kSaldoVoorspellingToday + 10), 400);
  EXPECT_DOUBLE_EQ(Forecast(bank, kSaldoVoorspellingToday + 20), -200);  // and 1 July
  host.Answer(mrNo);
  CheckSaldoBewaker(book, session, window);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("saldo van \xE2\x82\xAC 400,00 op 15-06-2024!"), std::string::npos);
}

TEST_F(SaldoVoorspeller, AnOccurrenceWithAFutureTransactionCountsOnce) {
  Maandelijks(2024, EncodeDate(2024, 6, 20), EncodeDate(2024, 12, 31), 100);
  Toekomstig(bank, huur, EncodeDate(2024, 6, 20), 100, 6, 2024);
  EXPECT_DOUBLE_EQ(Forecast(bank, EncodeDate(2024, 6, 30)), 900);
  EXPECT_DOUBLE_EQ(Forecast(bank, EncodeDate(2024, 7, 25)), 800);
  EXPECT_DOUBLE_EQ(Forecast(huur, EncodeDate(2024, 7, 25)), 200);
}

TEST_F(SaldoVoorspeller, FutureTransactionsUpToTheTargetDateCountOverdueOnesToo) {
  Toekomstig(bank, huur, kSaldoVoorspellingToday - 5, 10);
  Toekomstig(bank, huur, kSaldoVoorspellingToday + 10, 20);
  Toekomstig(bank, huur, kSaldoVoorspellingToday + 11, 40);
  Toekomstig(spaar, huur, kSaldoVoorspellingToday + 1, 80);  // does not touch the account
  EXPECT_DOUBLE_EQ(Forecast(bank, kSaldoVoorspellingToday + 10), 970);
  EXPECT_DOUBLE_EQ(Forecast(bank, kSaldoVoorspellingToday - 1), 990);
}

TEST_F(SaldoVoorspeller, ATransferInsideAGroupAddsNothing) {
  const int groep = groepen.GroepInAlleJaren("Rekeningen", {bank, spaar});
  groepen.Startsaldo(spaar, 2024, 5000);
  Toekomstig(bank, spaar, kSaldoVoorspellingToday + 3, 500);
  Toekomstig(bank, huur, kSaldoVoorspellingToday + 4, 100);
  EXPECT_DOUBLE_EQ(Forecast(groep, kSaldoVoorspellingToday + 10, true), 5900);
  EXPECT_DOUBLE_EQ(Forecast(bank, kSaldoVoorspellingToday + 10), 400);
  EXPECT_DOUBLE_EQ(Forecast(spaar, kSaldoVoorspellingToday + 10), 5500);
}

TEST_F(SaldoVoorspeller, EndedRecordOfAnEarlierYearAddsNothing) {
  Maandelijks(2023, EncodeDate(2023, 1, 5), EncodeDate(2023, 12, 31), 100);
  Overschrijvingen w = BookBuilder::Tx(bank, huur, EncodeDate(2023, 12, 5), 100, "Huur woning december");
  w.AOSCode = 12;
  w.AOSJaar = 2023;
  ASSERT_TRUE(InsertWOS(book, session, w));
  EXPECT_DOUBLE_EQ(Forecast(bank, EncodeDate(2024, 12, 31)), 1000);
}

TEST_F(SaldoVoorspeller, TheLastBookYearGoesOnIntoTheNextYearOnce) {
  // November and December of every year in mode 2: 2024 and then 2025, not 2026.
  Maandelijks(2024, EncodeDate(2024, 11, 10), EncodeDate(2024, 12, 10), 50, 2);
  EXPECT_DOUBLE_EQ(Forecast(bank, EncodeDate(2026, 12, 31)), 800);
  // Mode 1 stops at its end date.
  book.AutoWOS[1].HerhalingModus = 1;
  EXPECT_DOUBLE_EQ(Forecast(bank, EncodeDate(2026, 12, 31)), 900);
  // A payment after the end date is not counted: the 15th of every month until 10 December.
  book.AutoWOS[1].StartDag = 15;
  EXPECT_DOUBLE_EQ(Forecast(bank, EncodeDate(2026, 12, 31)), 950);
}

TEST_F(SaldoVoorspeller, TheWindowNeedsTheBookYearOfToday) {
  session.SelBoekjaar = 2025;
  ShowSaldoVoorspeller(book, session, bank, false, kSaldoVoorspellingToday + 5, window);
  EXPECT_EQ(host.LastBox().message,
            "De Saldo voorspeller werkt alleen als de boekhouding voor het huidige boekjaar (2024) bestaat!");
  EXPECT_TRUE(windowDates.empty());

  // Opened without a date, the guard runs afterwards.
  session.SelBoekjaar = 2024;
  Toekomstig(bank, huur, kSaldoVoorspellingToday + 2, 600);
  host.Answer(mrNo);
  ShowSaldoVoorspeller(book, session, bank, false, 0, window);
  EXPECT_EQ(windowDates, (std::vector<TDateTime>{0}));
  EXPECT_EQ(book.Bronnen[bank].SBOverslaan, 1);
}

}  // namespace
}  // namespace kv
