// The fund comparison's figures with the clock on 15 June 2024: the money-weighted return (1000
// held all year with 100 dividend paid out is 10 %), a fund bought during the period counting
// capital only from its purchase, the period table with its total, the order of the fixed
// periods, one fund's status and its orders (a sale negative, its cost part lowering the capital
// without being taken out), the status chart, and the window's remembered state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InvestmentsTestUtil.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/investments/KVCompBelf.h"

namespace kv {
namespace {

using test::InvestmentsBook;

class CompBelf : public InvestmentsBook {
protected:
  CompBelf() { book.Belfondsen[fonds].Naam = "Wereldfonds"; }
  // A booking of the fund's dividend source to `naar`.
  void Dividend(TDateTime d, double bedrag, int naar) {
    const belegingsfondsen& f = book.Belfondsen[fonds];
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(f.DividendBronNr, naar, d, bedrag, "Dividend")));
  }
  // A sale with fixed costs of `kosten`.
  void Verkoop(TDateTime d, double shares, double price, double kosten) {
    Overschrijvingen r = BookBuilder::Tx(book.Belfondsen[fonds].BronNr, bank, d, shares * price, "Verkoop");
    r.AantalAandelen = shares;
    r.PrijsPerAandeel = price;
    r.Kosten = kosten;
    ASSERT_TRUE(InsertBelFWOS(book, session, r, fonds));
    RebuildBelfonds(book, session, book.FirstBoekjaar, fonds, false);
  }
  const TDateTime jan1 = EncodeDate(2024, 1, 1), dec31 = EncodeDate(2024, 12, 31);
  TKVGridModel grid{session.Regional.UserFormatSettings};
};

TEST_F(CompBelf, AYearHeldWithAHundredDividendPaidOutReturnsTenPercent) {
  Koop(jan1, 100, 10);
  Dividend(EncodeDate(2024, 6, 1), 100, bank);
  const TBelfMWR r = BelfondsMWR(book, fonds, jan1, dec31);
  EXPECT_DOUBLE_EQ(r.KapitaalDagen, 365.0 * 1000);
  EXPECT_DOUBLE_EQ(r.Winst, 100);
  EXPECT_NEAR(r.Rendement, 10.0, 1e-9);

  // The status page says the same: the paid-out dividend counts in the last return only.
  const TBelfStatus st = CalcBelfStatus(book, fonds, jan1, dec31);
  EXPECT_EQ(st.Start, jan1);
  EXPECT_DOUBLE_EQ(st.DividendUit, 100);
  const TBelfStatusTexts t = BelfStatusTexts(book, session, st);
  ASSERT_EQ(t.Rendementen.size(), 4u);
  EXPECT_EQ(t.Rendementen[0], (std::pair<std::string, std::string>{"Koerswinst", "0,00% (\xE2\x82\xAC 0,00)"}));
  EXPECT_EQ(t.Rendementen[1].second, "0,00% (\xE2\x82\xAC 0,00)");
  EXPECT_EQ(t.Rendementen[3], (std::pair<std::string, std::string>{"Koerswinst+Dividend+niet herbelegd-Kosten",
                                                                   "10,00% (\xE2\x82\xAC 100,00)"}));
  EXPECT_EQ(t.Overzicht[6], (std::pair<std::string, std::string>{"Dividend niet herbelegd", "\xE2\x82\xAC 100,00"}));
  EXPECT_EQ(t.Overzicht[1].second, "\xE2\x82\xAC 1.000,00") << "Totaal Gestort";

  // A fund without capital-days shows 0 in the table and "-" on the status page.
  const int leeg = build.Fonds("Leeg fonds");
  EXPECT_EQ(BelfondsMWR(book, leeg, jan1, dec31).Rendement, 0);
  for (const auto& [label, text] : BelfStatusTexts(book, session, CalcBelfStatus(book, leeg, jan1, dec31)).Rendementen)
    EXPECT_EQ(text, "-") << label;
}

TEST_F(CompBelf, CapitalCountsFromTheFirstPurchaseAndTheTableAddsUp) {
  // Bought on 1 March at 10, worth 12 from 1 May: 1000 until then, 1200 to the year's end.
  const TDateTime maart = EncodeDate(2024, 3, 1), mei = EncodeDate(2024, 5, 1);
  Koop(maart, 100, 10);
  TKoerswijziging k{mei, 12, "Koerswijziging", fonds};
  ASSERT_TRUE(NewKoerswijziging(book, session, fonds, k));
  const double capital = (mei - maart) * 1000 + (dec31 - mei) * 1200;
  const TBelfMWR r = BelfondsMWR(book, fonds, jan1, dec31);
  EXPECT_DOUBLE_EQ(r.KapitaalDagen, capital);
  EXPECT_DOUBLE_EQ(r.Winst, 200);
  EXPECT_DOUBLE_EQ(r.StartWaarde, 0);
  EXPECT_DOUBLE_EQ(r.EindWaarde, 1200);

  const int tweede = build.Fonds("Tweede fonds");
  FillCompBelfPeriodTable(book, session, {fonds, tweede}, jan1, dec31, true, grid);
  ASSERT_EQ(grid.GetColumns(), 4);
  EXPECT_EQ(grid.CellData(1, 0).AsString(), "Wereldfonds");
  EXPECT_EQ(grid.CellData(3, 0).AsString(), "Totaal");
  EXPECT_EQ(grid.CellData(0, 5).AsString(), "Waarde op 31-12-2024");
  // Its start is its first price: the purchase's date, and the price rose 20 %.
  EXPECT_EQ(grid.CellData(1, 1).AsFloat(), maart);
  EXPECT_EQ(grid.CellData(1, 8).AsString(), "20,00");
  EXPECT_DOUBLE_EQ(grid.CellData(1, 12).AsFloat(), 200);
  const double pct = 200 * 36500 / capital;
  EXPECT_EQ(grid.CellData(1, 13).AsString(), FloatToTextDec(2, pct, session.Regional.UserFormatSettings));
  EXPECT_EQ(grid.CellData(2, 13).AsString(), "0,00") << "no capital-days";
  EXPECT_DOUBLE_EQ(grid.CellData(3, 5).AsFloat(), 1200);
  EXPECT_EQ(grid.CellData(3, 13).AsString(), grid.CellData(1, 13).AsString());
}

TEST_F(CompBelf, TheYearToDateIsPlacedByTheWholeMonthsGone) {
  struct Case {
    TDateTime today;
    std::vector<int> order;
  };
  const Case cases[] = {{EncodeDate(2024, 1, 20), {-1, 1, 3, 6, 12, 24, 36, 60}},
                        {EncodeDate(2024, 2, 10), {-1, 1, 3, 6, 12, 24, 36, 60}},
                        {EncodeDate(2024, 4, 10), {1, -1, 3, 6, 12, 24, 36, 60}},
                        {EncodeDate(2024, 6, 15), {1, 3, -1, 6, 12, 24, 36, 60}},
                        {EncodeDate(2024, 12, 31), {1, 3, 6, -1, 12, 24, 36, 60}}};
  for (const Case& c : cases) EXPECT_EQ(CompBelfFixedPeriods(c.today), c.order) << DateTimeToText(true, c.today, session.Regional.UserFormatSettings);
}

TEST_F(CompBelf, OrdersShowPurchasesAndSalesAndASalesCostIsNotWithdrawn) {
  book.Belfondsen[fonds].VasteKosten = 1;
  Koop(EncodeDate(2024, 2, 1), 100, 10);
  Verkoop(EncodeDate(2024, 5, 1), 40, 12, 5);
  const std::vector<TBelfOrder> orders = BelfOrders(book, fonds, jan1, dec31);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_DOUBLE_EQ(orders[0].Aantal, 100);
  EXPECT_DOUBLE_EQ(orders[0].Bedrag, 1000);
  EXPECT_DOUBLE_EQ(orders[0].Aandelen, 100);
  EXPECT_DOUBLE_EQ(orders[1].Aantal, -40);
  EXPECT_DOUBLE_EQ(orders[1].Bedrag, -480);
  EXPECT_DOUBLE_EQ(orders[1].Kosten, 5);
  EXPECT_DOUBLE_EQ(orders[1].Aandelen, 60);
  EXPECT_DOUBLE_EQ(orders[1].Koers, 12);

  // A period from March: the running count starts at the shares held then.
  const std::vector<TBelfOrder> later = BelfOrders(book, fonds, EncodeDate(2024, 3, 1), dec31);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_DOUBLE_EQ(later[0].Aandelen, 60);

  FillBelfOrdersGrid(book, session, fonds, orders, grid);
  EXPECT_EQ(grid.GetRows(), 4);
  EXPECT_EQ(grid.CellData(2, 0).AsString(), "Aantal");
  EXPECT_EQ(grid.CellData(2, 1).AsString(), "Aandelen");
  EXPECT_EQ(grid.CellData(2, 3).AsString(), "-40,0000");
  EXPECT_DOUBLE_EQ(grid.CellData(7, 3).AsFloat(), -480);
  EXPECT_DOUBLE_EQ(grid.CellData(8, 3).AsFloat(), 720);

  // The status: the sale's 480 is taken out, its 5 of costs is not.
  const TBelfStatus st = CalcBelfStatus(book, fonds, jan1, dec31);
  EXPECT_DOUBLE_EQ(st.Opgenomen, 480);
  EXPECT_DOUBLE_EQ(st.Kosten, 5);
  EXPECT_DOUBLE_EQ(st.Gestort, 1000);
  EXPECT_DOUBLE_EQ(st.N, 60);
  EXPECT_EQ(st.Start, EncodeDate(2024, 2, 1)) << "no shares at the book's start: the first price's date";
}

TEST_F(CompBelf, TheStatusChartFollowsPurchasesPricesAndDividend) {
  Koop(EncodeDate(2024, 2, 1), 100, 10);
  TKoerswijziging k{EncodeDate(2024, 4, 1), 11, "Koerswijziging", fonds};
  ASSERT_TRUE(NewKoerswijziging(book, session, fonds, k));
  Dividend(EncodeDate(2024, 5, 1), 30, bank);
  const TBelfStatusChart c = BelfStatusChart(book, session, fonds, jan1, dec31);
  EXPECT_EQ(c.Title, "Wereldfonds Beleggingsfonds");
  EXPECT_EQ(c.Names[2], "Start+Inleg-Verkoop+Dividend");
  // The value: 0 at the start, 0 just before the purchase, 1000 after it, 1100 at the new price, 1100 at the end.
  std::vector<double> saldo;
  for (const auto& p : c.Series[0]) saldo.push_back(p.second);
  EXPECT_EQ(saldo.front(), 0);
  EXPECT_EQ(saldo.back(), 1100);
  EXPECT_NE(std::find(saldo.begin(), saldo.end(), 1000.0), saldo.end());
  // Invested plus dividend ends at 1030, invested at 1000.
  EXPECT_EQ(c.Series[2].back().second, 1030);
  EXPECT_EQ(c.Series[3].back().second, 1000);
  EXPECT_EQ(c.Series[1].back(), (std::pair<TDateTime, double>{dec31, 11}));
}

// "Koersen en saldo's" of a fund bought on 1 February (100 at 10), at 11 from 1 April, with 30
// of dividend paid out on 1 May: its last point per chart type, and where its first point lies.
TEST_F(CompBelf, ThePricesAndBalancesChartGivesEachTypeItsValues) {
  Koop(EncodeDate(2024, 2, 1), 100, 10);
  TKoerswijziging k{EncodeDate(2024, 4, 1), 11, "Koerswijziging", fonds};
  ASSERT_TRUE(NewKoerswijziging(book, session, fonds, k));
  Dividend(EncodeDate(2024, 5, 1), 30, bank);
  const TDateTime end = EncodeDate(2024, 6, 15);
  struct Case {
    int type;
    bool relatief;
    double last;
    const char* yTitle;
  };
  const Case cases[] = {{1, false, 1100, "Saldo (#valuta#)"},
                        {2, false, 100, "Saldo - Inleg (#valuta#)"},
                        {3, false, 11, "Koers (#valuta#)"},
                        {3, true, 110, "Relatieve Koers (#valuta#)"},
                        {4, false, 11.3, "Koers + Dividend (#valuta#)"},
                        {5, false, 130, "Winst/Verlies (#valuta#)"}};
  for (const Case& c : cases) {
    const TCompBelfChart chart = CompBelfKoersenChart(book, session, {fonds}, jan1, end, c.type, c.relatief, false);
    ASSERT_EQ(chart.Points.size(), 1u);
    const auto& pts = chart.Points[0];
    ASSERT_GE(pts.size(), 3u) << c.type;
    // No price at the period's start: the first point lies on the first price's date, at 0.
    EXPECT_EQ(pts.front().first, EncodeDate(2024, 2, 1)) << c.type;
    EXPECT_EQ(pts.front().second, c.relatief ? 100 : 0) << c.type;
    EXPECT_EQ(pts.back().first, end);
    EXPECT_NEAR(pts.back().second, c.last, 1e-9) << c.type << (c.relatief ? " relatief" : "");
    EXPECT_EQ(chart.YTitle, c.yTitle);
    EXPECT_EQ(chart.SerieNames, std::vector<std::string>{"Wereldfonds"});
  }
  // The total of the selected funds: one series, a second fund without value adding nothing.
  const int leeg = build.Fonds("Leeg fonds");
  const TCompBelfChart total = CompBelfKoersenChart(book, session, {fonds, leeg}, jan1, end, 1, false, true);
  EXPECT_EQ(total.SerieNames, std::vector<std::string>{"Totaal"});
  EXPECT_EQ(total.YTitle, "Totaal Saldo (#valuta#)");
  ASSERT_EQ(total.Points.size(), 1u);
  double last = 0;
  for (const auto& [d, y] : total.Points[0])
    if (d == end) last = std::max(last, y);
  EXPECT_DOUBLE_EQ(last, 1100);

  // The return chart takes the period table's figures, the distribution its start and end values.
  const TCompBelfChart rend = CompBelfRendementChart(book, session, {fonds}, jan1, end);
  ASSERT_EQ(rend.Values.size(), 4u);
  EXPECT_NEAR(rend.Values[0][0], 10, 1e-9) << "%Koersverschil from 10 to 11";
  const TCompBelfChart verdeling = CompBelfVerdelingChart(book, session, {fonds}, jan1, end);
  EXPECT_EQ(verdeling.Values, (std::vector<std::vector<double>>{{0, 1100}}));
}

TEST_F(CompBelf, TheRememberedStateComesBackAndABadPeriodIsTheWholeBook) {
  TFormDataEntry entry{};
  TCompBelfState s;
  EXPECT_FALSE(ReadCompBelfState(entry, book, session, s));
  EXPECT_EQ(s.GrafiekType, 1);
  EXPECT_EQ(s.Start, jan1);
  EXPECT_EQ(s.End, EncodeDate(2024, 6, 15)) << "the book year up to today";

  TCompBelfState w;
  w.GrafiekType = 4;
  w.Start = EncodeDate(2023, 3, 1);
  w.End = EncodeDate(2024, 2, 29);
  w.Orders = true;
  w.StatusFonds = fonds;
  w.StatusPagina = true;
  w.Selectie = {fonds, 3};
  w.SerieUit = {false, true, false, true};
  WriteCompBelfState(entry, w, EncodeDate(2024, 6, 15));
  entry[kFdInUse] = 1;
  ASSERT_TRUE(ReadCompBelfState(entry, book, session, s));
  EXPECT_EQ(s.GrafiekType, 4);
  EXPECT_EQ(s.Start, EncodeDate(2023, 3, 1));
  EXPECT_EQ(s.End, EncodeDate(2024, 2, 29));
  EXPECT_TRUE(s.Orders);
  EXPECT_EQ(s.StatusFonds, fonds);
  EXPECT_TRUE(s.StatusPagina);
  EXPECT_EQ(s.Selectie, (std::vector<int>{fonds, 3}));
  EXPECT_EQ(s.SerieUit, (std::array<bool, 4>{false, true, false, true}));

  // Starting before the book, or ending before it starts: the whole book.
  for (const auto& [start, end] : {std::pair{EncodeDate(2022, 1, 1), dec31}, std::pair{dec31, jan1}}) {
    w.Start = start;
    w.End = end;
    WriteCompBelfState(entry, w, EncodeDate(2024, 6, 15));
    ASSERT_TRUE(ReadCompBelfState(entry, book, session, s));
    EXPECT_EQ(s.Start, EncodeDate(2023, 1, 1));
    EXPECT_EQ(s.End, dec31);
  }
}

TEST_F(CompBelf, MoreThanAHundredFundsChosenKeepsTheFirstHundred) {
  std::vector<int> chosen(101);
  for (int i = 0; i < 101; ++i) chosen[static_cast<std::size_t>(i)] = i + 1;
  const std::vector<int> kept = CompBelfSelection(chosen);
  ASSERT_EQ(kept.size(), 100u);
  EXPECT_EQ(kept.back(), 100);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Te veel beleggingsfondsen geselecteerd! Alleen de eerste 100 geselecteerdefondsen worden weergegeven.");
  EXPECT_EQ(CompBelfSelection({1, 2}).size(), 2u);
  EXPECT_EQ(host.Count(), 1u);
}

}  // namespace
}  // namespace kv
