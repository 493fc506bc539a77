// The interest window's tables with the clock on 15 June 2024: a whole year at a constant
// balance earns balance x rate / 100 in leap and other years, payouts per quarter or per month, a
// rate starting on 15 March, a transaction on 10 June, yearly paid deposits in the month they fall
// due, the running deposits with their balances, the paid interest from the interest source, the
// charts' contents, the source chosen at the first opening and the window's remembered state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/import/KVImpFormData.h"
#include "engine/investments/KVRV.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

class RenteTabel : public ::testing::Test {
protected:
  RenteTabel() : clock(EncodeDate(2024, 6, 15) + 0.5), session(clock), build(book, 2019, 2024), rentes(folder) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    spaar = build.Bron("Spaarrekening", 1);
    rente = build.Bron("Credit Rente", 3);
    for (int y = 2019; y <= 2024; ++y) book.Bronnen[spaar].Startsaldo[YearSlot(y)] = 10000;
    book.Bronnen[spaar].Spaarrekeningnummer = 1;
    rentes.GetRentes(0);  // no file in the folder: the lists are what the test puts in
    tabellen.Opties.RenteBron = rente;
  }
  // A history 1 of one rate.
  RenteRec& Rate(TDateTime d, float eff, int payouts) {
    RenteRec r;
    r.Nummer = 1;
    r.Datum = d;
    r.RenteEff = r.RenteNom = eff;
    r.AantUitk = static_cast<uint16_t>(payouts);
    rentes.RenteArray.push_back(r);
    return rentes.RenteArray.back();
  }
  void Fill(int year, int mode = rvVerwacht) {
    tabellen.Jaar = year;
    tabellen.Opties.Mode = mode;
    tabellen.Update(1, grid);
  }
  double Cell(int col, int row) const {
    const TCellValue& v = grid.CellData(col, row);
    return v.IsFloat() ? v.AsFloat() : v.IsInteger() ? static_cast<double>(v.AsInteger()) : 0;
  }
  double Month(int m, int row = 2) const { return Cell(5 + m, row); }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  std::string folder = "/nonexistent/";
  TRenteHistories rentes;
  TRVTabellen tabellen{book, session, rentes};
  TKVGridModel grid{session.Regional.UserFormatSettings};
  int spaar = 0, rente = 0;
};

TEST_F(RenteTabel, AWholeYearAtAConstantBalanceEarnsBalanceTimesRateInEveryKindOfYear) {
  Rate(D(2015, 1, 1), 3, 1);
  for (int year : {2023, 2020, 2024}) {
    SCOPED_TRACE(year);
    Fill(year);
    ASSERT_EQ(grid.GetRows(), 2 + 1 + 2);
    EXPECT_EQ(grid.CellData(0, 2).AsString(), "Spaarrekening");
    for (int m = 1; m <= 11; ++m) EXPECT_EQ(Month(m), 0) << m;
    EXPECT_DOUBLE_EQ(Month(12), 300.00);
    EXPECT_DOUBLE_EQ(Cell(18, 2), 300.00);
    EXPECT_DOUBLE_EQ(Cell(5, 2), 3.0);
    EXPECT_EQ(grid.CellData(0, 3).AsString(), "Totaal verwacht");
    EXPECT_DOUBLE_EQ(Cell(18, 3), 300.00);
  }
}

TEST_F(RenteTabel, EachModeHasItsCaptionsAndTotalsRowsAndTheCaptionStandsAboveAllMonths) {
  Rate(D(2015, 1, 1), 3, 1);
  struct TCase {
    int mode;
    bool cumm;
    int year;
    const char* caption;  // above the months
    const char* rate;     // above column 5
    const char* last;     // column 18
    std::vector<std::string> totals;
  };
  const TCase cases[] = {
      {rvVerwacht, false, 2024, "Berekende maandrente (\xE2\x82\xAC) 2024", "Rente eind 2024", "Totaal",
       {"Totaal verwacht", "Totaal uitgekeerd"}},
      {rvVerwacht, true, 2023, "Berekende maandrente (\xE2\x82\xAC) Cumulatief 2023", "Rente eind 2023", "Totaal",
       {"Totaal verwacht", "Totaal uitgekeerd"}},
      {rvPercentages, true, 2024, "Gemiddelde rente (%) 2024", "Rente eind 2024", "Gemiddelde",
       {"Gemiddelde Alle", "Gemiddelde Spaarrekeningen", "Gemiddelde Deposito's"}},
      {rvUitgekeerd, false, 2024, "Uitgekeerde rente (\xE2\x82\xAC) 2024", "Huidige rente", "Totaal", {"Gemiddelde"}},
      {rvUitgekeerd, true, 2023, "Uitgekeerde rente (\xE2\x82\xAC) Cumulatief 2023", "Rente eind 2023", "Totaal",
       {"Gemiddelde"}},
      {rvGemSaldo, true, 2024, "Gemiddeld saldo (\xE2\x82\xAC) 2024", "Rente eind 2024", "Gemiddelde", {"Gemiddelde"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    tabellen.Opties.Cumm = c.cumm;
    Fill(c.year, c.mode);
    EXPECT_EQ(grid.CellData(6, 0).AsString(), c.caption);
    EXPECT_EQ(grid.CellData(5, 0).AsString(), c.rate);
    EXPECT_EQ(grid.CellData(18, 1).AsString(), c.last);
    EXPECT_EQ(grid.CellData(6, 1).AsString(), session.Regional.UserFormatSettings.ShortMonthNames[0]);
    ASSERT_EQ(grid.GetRows(), 3 + static_cast<int>(c.totals.size()));
    for (std::size_t t = 0; t < c.totals.size(); ++t)
      EXPECT_EQ(grid.CellData(0, 3 + static_cast<int>(t)).AsString(), c.totals[t]);
    // One caption across the twelve month columns, not the first month's alone.
    const TMergedRun run = grid.GetMergedRun(6, 0, 20);
    EXPECT_EQ(run.Start, 6);
    EXPECT_EQ(run.End, 17);
    EXPECT_EQ(grid.GetMergedRun(18, 0, 20).Start, 18);
  }
}

TEST_F(RenteTabel, QuarterlyPayoutsShowTheQuarterInItsLastMonthAndPerMonthEveryMonth) {
  Rate(D(2015, 1, 1), 3, 4);
  Fill(2023);
  const double day = 10000 * 3 / 36500.0;
  for (int m = 1; m <= 12; ++m) {
    if (m % 3 != 0) {
      EXPECT_EQ(Month(m), 0) << m;
      continue;
    }
    int days = 0;
    for (int k = m - 2; k <= m; ++k) days += DaysInAMonth(2023, k);
    EXPECT_NEAR(Month(m), Round2Decimals(day * days), 0.011) << m;
  }
  tabellen.Opties.PerMaand = true;
  Fill(2023);
  for (int m = 1; m <= 12; ++m) EXPECT_NEAR(Month(m), day * DaysInAMonth(2023, m), 0.011) << m;
}

TEST_F(RenteTabel, ARateFrom15MarchAndATransactionOn10June) {
  Rate(D(2023, 3, 15), 3, 12);
  const TDateTime june10 = D(2023, 6, 10);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(rente, spaar, june10, 10000, "Storting")));
  Fill(2023);
  EXPECT_EQ(Month(1), 0);
  EXPECT_EQ(Month(2), 0);
  const double day = 3 / 36500.0;
  EXPECT_NEAR(Month(3), 10000 * day * 17, 0.006) << "from 15 March";
  // June: 10 days at 10000 (the transaction's own day included), 20 at 20000.
  EXPECT_NEAR(Month(6), 10000 * day * 10 + 20000 * day * 20, 0.006);
  // The average daily balance counts the transaction from its own date.
  const double avg = (10000.0 * 160 + 20000.0 * 205) / 365;
  EXPECT_NEAR(Cell(4, 2), avg, 1e-6);
  EXPECT_DOUBLE_EQ(Cell(3, 2), 20000);
  // What the interest source paid counts as paid interest.
  EXPECT_DOUBLE_EQ(Cell(19, 2), 10000);
  EXPECT_NEAR(Cell(20, 2), 100 * 10000 / avg, 1e-9);

  // "Gemiddeld saldo": March's average is 10000, June's mixes both balances from the 11th.
  Fill(2023, rvGemSaldo);
  EXPECT_NEAR(Month(3), 10000, 1e-9);
  EXPECT_NEAR(Month(6), (10000.0 * 10 + 20000.0 * 20) / 30, 1e-9);
  EXPECT_NEAR(Cell(18, 2), avg, 1e-6);
}

// The average rates weigh the days a rate applies: in the month an account's first rate starts
// they show that rate, not a rate diluted by (or divided over) the days before it.
TEST_F(RenteTabel, TheAverageRatesOfTheMonthAFirstRateStartsWeighOnlyItsDays) {
  const struct {
    const char* name;
    bool deposit;
    double start;     // balance on 1 January 2023
    TDateTime rate;   // the first rate's day
    double storting;  // paid in on that day
  } cases[] = {{"a deposit paid in on its rate's first day", true, 0, D(2023, 3, 10), 5000},
               {"savings that earn from 15 March", false, 10000, D(2023, 3, 15), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rentes.RenteArray.clear();
    for (WOSPointer w = book.FirstWOS(); w; w = book.FirstWOS()) ASSERT_TRUE(DeleteWOS(book, w, false, true, false));
    book.Bronnen[spaar].Startsaldo[YearSlot(2023)] = c.start;
    RenteRec& r = Rate(c.rate, 2.5, 1);
    r.Deposito = c.deposit;
    if (c.storting > 0) {
      ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(rente, spaar, c.rate, c.storting)));
    }
    Fill(2023, rvPercentages);
    const int alle = 3, spaarRow = 4, deposito = 5;
    ASSERT_EQ(grid.GetRows(), deposito + 1);
    EXPECT_EQ(grid.CellData(0, alle).AsString(), "Gemiddelde Alle");
    const int own = c.deposit ? deposito : spaarRow, other = c.deposit ? spaarRow : deposito;
    for (int m = 3; m <= 12; ++m) {
      SCOPED_TRACE(m);
      EXPECT_NEAR(Month(m), 2.5, 1e-9) << "the account's own row";
      EXPECT_NEAR(Month(m, own), 2.5, 1e-9);
      EXPECT_NEAR(Month(m, alle), 2.5, 1e-9);
      EXPECT_EQ(Month(m, other), 0);
    }
    EXPECT_EQ(Month(2, alle), 0);
    EXPECT_NEAR(Cell(18, own), 2.5, 1e-9) << "the year's average";
    EXPECT_NEAR(Cell(18, alle), 2.5, 1e-9);
  }
}

TEST_F(RenteTabel, AYearlyPaidDepositShowsEachYearsInterestInTheMonthItFallsDue) {
  RenteRec& r = Rate(D(2020, 3, 10), 2.5, 1);
  r.Deposito = true;
  r.DepPeriode = 3;
  for (int year : {2020, 2021, 2022, 2023, 2024}) {
    SCOPED_TRACE(year);
    Fill(year);
    for (int m = 1; m <= 12; ++m) {
      const bool due = m == 3 && year >= 2021 && year <= 2023;
      EXPECT_DOUBLE_EQ(Month(m), due ? 250.0 : 0.0) << m;
    }
    EXPECT_TRUE(grid.CellFlags(2, 2) & cfBackground1) << "a deposit row";
  }
  // A deposit of 6 months: half a year's interest once, in September.
  r.DepMaanden = true;
  r.DepPeriode = 6;
  Fill(2020);
  for (int m = 1; m <= 12; ++m) EXPECT_DOUBLE_EQ(Month(m), m == 9 ? 125.0 : 0.0) << m;
}

TEST_F(RenteTabel, TheDepositsTableShowsRunningDepositsWithTheirBalances) {
  // A running deposit of 2 years at 4 % with its interest at the end; one that has ended.
  RenteRec& r = Rate(D(2024, 1, 1), 4, 1);
  r.Deposito = true;
  r.DepPeriode = 2;
  r.RenteVrijEinde = true;
  const int oud = build.Bron("Oud deposito", 1);
  book.Bronnen[oud].Spaarrekeningnummer = 2;
  RenteRec ended = r;
  ended.Nummer = 2;
  ended.Datum = D(2022, 1, 1);
  ended.DepPeriode = 1;
  rentes.RenteArray.push_back(ended);
  tabellen.Jaar = 2024;
  tabellen.DepositoDatum = D(2025, 1, 1);
  tabellen.Update(2, grid);
  ASSERT_EQ(tabellen.AantalRijen(), 1);
  EXPECT_EQ(grid.CellData(0, 2).AsString(), "Spaarrekening");
  EXPECT_DOUBLE_EQ(Cell(2, 2), D(2024, 1, 1));
  EXPECT_DOUBLE_EQ(Cell(3, 2), D(2026, 1, 1));
  EXPECT_DOUBLE_EQ(Cell(4, 2), 10000);
  EXPECT_DOUBLE_EQ(Cell(6, 2), 2);
  const double end = 10000 * 1.04 * 1.04;
  EXPECT_NEAR(Cell(10, 2), end, 1e-6);
  EXPECT_NEAR(Cell(9, 2), 10000 + (end - 10000) * (D(2025, 1, 1) - D(2024, 1, 1)) / (D(2026, 1, 1) - D(2024, 1, 1)),
              1e-6);
  EXPECT_EQ(grid.CellData(0, 3).AsString(), "Totaal/gemiddelde");
  EXPECT_NEAR(Cell(10, 3), end, 1e-6);
  // "Saldo op" after the term's end is 0.
  tabellen.DepositoDatum = D(2026, 6, 1);
  tabellen.Update(2, grid);
  EXPECT_EQ(Cell(9, 2), 0);

  // The deposits chart: n series of 2n + 2 points, the first at today with the current balance.
  grid.CellData(1, 2) = true;
  const TRVChart c = RVDepositoChart(grid, tabellen, D(2024, 6, 15), false);
  ASSERT_EQ(c.Points.size(), 1u);
  EXPECT_EQ(c.Points[0].size(), 4u);
  EXPECT_EQ(c.Points[0][0], (std::pair<double, double>{D(2024, 6, 15), 10000}));
  EXPECT_NEAR(c.Points[0][1].second, end, 1e-6) << "at the term's end";
  EXPECT_EQ(c.Points[0][2].second, 0) << "the day after it";
  EXPECT_EQ(c.YTitle, "Saldo (#valuta#)");
}

TEST_F(RenteTabel, PaidInterestFollowsTheSourceWithTheDateCorrection) {
  Rate(D(2015, 1, 1), 3, 1);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(rente, spaar, D(2023, 1, 3), 120, "Rente 2022")));
  tabellen.Jaar = 2023;
  EXPECT_DOUBLE_EQ(tabellen.GetUitgekeerdeRente(spaar, D(2023, 1, 1), D(2023, 1, 31)), 120);
  // With the correction the booking of 3 January belongs to the December before.
  tabellen.Opties.DatumCorrectie = true;
  EXPECT_DOUBLE_EQ(tabellen.GetUitgekeerdeRente(spaar, D(2022, 12, 1), D(2022, 12, 31)), 120);
  tabellen.Opties.RenteBron = 0;
  EXPECT_DOUBLE_EQ(tabellen.GetUitgekeerdeRente(spaar, D(2023, 1, 1), D(2023, 1, 31)), 0);
}

TEST_F(RenteTabel, TheFirstOpeningTakesCreditRenteElseRenteElseTheLastNameWithRente) {
  EXPECT_EQ(RVDefaultRenteBron(book, 2024, ""), rente);
  book.Bronnen[rente].Naam = "Ontvangen rente";
  const int r2 = build.Bron("Rente", 3);
  EXPECT_EQ(RVDefaultRenteBron(book, 2024, ""), r2);
  book.Bronnen[r2].Naam = "Renteopbrengst";
  EXPECT_EQ(RVDefaultRenteBron(book, 2024, ""), r2) << "the last source whose name holds RENTE";
  EXPECT_EQ(RVDefaultRenteBron(book, 2024, "Ontvangen rente"), rente) << "a stored name wins";
}

TEST_F(RenteTabel, ChartsWantMarkedRows) {
  Rate(D(2015, 1, 1), 3, 1);
  Fill(2023);
  EXPECT_TRUE(RVRenteChart(grid, tabellen, "Verwachte rente").SerieNames.empty());
  grid.CellData(1, 2) = true;
  const TRVChart c = RVRenteChart(grid, tabellen, "Verwachte rente");
  ASSERT_EQ(c.SerieNames, (std::vector<std::string>{"Spaarrekening"}));
  EXPECT_EQ(c.Points[0][11].second, 300);
  EXPECT_EQ(RVGrafSelectie(grid, tabellen), (std::vector<int>{spaar}));
  // A history of one ordinary rate is no history to chart.
  EXPECT_TRUE(RVRenteVerloopChart(grid, tabellen, rentes, book).Points.empty());
}

TEST(RVState, TheWindowsStateComesBackAndAnAverageBalanceTableReopensAsExpectedInterest) {
  TFormDataEntry e{};
  TRVState s;
  const TDateTime today = D(2024, 6, 15);
  EXPECT_FALSE(ReadRVState(e, today, s));
  EXPECT_EQ(s.DepositoDatum, today);
  s.Mode = rvGemSaldo;
  s.TabelSoort = 2;
  s.DepositoDatum = D(2025, 2, 28);
  s.RenteNaam = "Crédit Rente";
  s.DatumCorrectie = true;
  s.Decimals = false;
  for (int b = 1; b <= 120; ++b) s.GrafRekeningen.push_back(b);
  WriteRVState(e, s);
  e[kFdInUse] = 1;
  TRVState back;
  ASSERT_TRUE(ReadRVState(e, today, back));
  EXPECT_EQ(back.Mode, rvVerwacht);
  EXPECT_EQ(back.TabelSoort, 2);
  EXPECT_EQ(back.DepositoDatum, D(2025, 2, 28));
  EXPECT_EQ(back.RenteNaam, "Crédit Rente");
  EXPECT_TRUE(back.DatumCorrectie);
  EXPECT_FALSE(back.Decimals);
  EXPECT_EQ(back.GrafRekeningen.size(), 99u) << "the first 99 marked sources";
  // A stored date in the past is today.
  s.DepositoDatum = D(2024, 1, 1);
  WriteRVState(e, s);
  ASSERT_TRUE(ReadRVState(e, today, back));
  EXPECT_EQ(back.DepositoDatum, today);
}

}  // namespace
}  // namespace kv
