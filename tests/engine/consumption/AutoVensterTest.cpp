// The car window's logic without a window: its remembered options, the period a car offers, a
// record changed or deleted from the table, counterparties fetched from the transactions to the
// fuel source, refuellings imported from a text file, and what the charts take from the tables.
#include <gtest/gtest.h>

#include <map>

#include "AutoTestUtil.h"
#include "TestPaths.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/consumption/KVAutoGegevens.h"
#include "engine/consumption/KVAutoVerbruik.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZAutoVerbruik.h"

namespace kv {
namespace {

using test::AutoNum;
using test::TAutoWereld;

// Checks the car window's logic as plain functions over a book, a session and grid tables, with no
// window opened. Refuellings go into the book first, a Fill function turns them into a table, and
// the row lookups and table charts then read that table, so it has to be filled before either is
// asked for. Records, cars and data rows are counted from 1. A chart comes back as data (labels,
// values or points, titles and the name of a settings file), and the last test loads those files
// into the chart component.
TEST(AutoVensterOpties, TheWordsComeBackAndAFreshEntryReadsNothing) {
  TFormDataEntry e{};
  TAutoVensterOpties o;
  o.AutoNr = 3;
  // An entry of zeroes gives false and leaves the options as they were, so the car number 3 set
  // before the call stays.
  EXPECT_FALSE(ReadAutoVensterOpties(e, o));
  EXPECT_EQ(o.AutoNr, 3);

  o.AutoNr = 7;
  o.Pagina = 2;
  o.SortKolom = 6;
  o.SortModus = 2;
  o.KostenViaBron = true;
  o.PerHonderdKm = true;
  o.PerJaar = false;
  o.GrafiekTag = 10005;
  WriteAutoVensterOpties(e, o);
  e[kFdInUse] = 1;
  // A word is two bytes in the window's own area, low byte first: 10005 is stored as 21 and 39,
  // and 21 + 39 * 256 gives it back.
  const auto word = [&](int n) { return e[kFdOwnArea + 2 * n] | (e[kFdOwnArea + 2 * n + 1] << 8); };
  EXPECT_EQ(word(7), 7);
  EXPECT_EQ(word(14), 10005);
  TAutoVensterOpties back;
  ASSERT_TRUE(ReadAutoVensterOpties(e, back));
  EXPECT_EQ(back.AutoNr, 7);
  EXPECT_EQ(back.SortKolom, 6);
  EXPECT_EQ(back.SortModus, 2);
  EXPECT_TRUE(back.KostenViaBron);
  EXPECT_TRUE(back.PerHonderdKm);
  EXPECT_FALSE(back.PerJaar);
  EXPECT_EQ(back.GrafiekTag, 10005);

  // A car number beyond 16 bits is not stored as another car's number.
  o.AutoNr = 65536 + 7;
  // 65543 cut to 16 bits would be 7 and bring the window back on the wrong car, so 0 is what
  // returns instead.
  WriteAutoVensterOpties(e, o);
  ASSERT_TRUE(ReadAutoVensterOpties(e, back));
  EXPECT_EQ(back.AutoNr, 0);
}

TEST(AutoVenster, ThePeriodRunsFromTheCarsFirstRecordToToday) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  const int fiat = w.Auto("Fiat", D(2020, 1, 1));
  w.Tanken(golf, D(2022, 3, 5), 100, 10);
  w.Tanken(golf, D(2023, 3, 5), 100, 10);
  const TAutoPeriode p = AutoPeriodeBereik(w.book, golf, w.session.Today());
  EXPECT_EQ(p.Start, D(2022, 3, 5));
  EXPECT_EQ(p.Eind, D(2024, 6, 15));
  // A car without records gets a start too, here 1 January of today's year, so there is still a
  // period to show.
  EXPECT_EQ(AutoPeriodeBereik(w.book, fiat, w.session.Today()).Start, D(2024, 1, 1));
  // Whole years are kept within the car's first record and today.
  const TAutoPeriode jaren = AutoPeriodeBinnen({D(2022, 1, 1), D(2024, 12, 31)}, p);
  EXPECT_EQ(jaren.Start, D(2022, 3, 5));
  EXPECT_EQ(jaren.Eind, D(2024, 6, 15));
  EXPECT_EQ(AutoVerbruikCaption(w.book, golf, p, w.Fs()),
            "Stroom-/Brandstofverbruik Auto/Motor \"Golf\" 05-03-2022 t/m 15-06-2024");
  w.book.Autos[1].Kenteken = "AB-12-CD";
  EXPECT_EQ(AutoPrintTitel(w.book, golf, 1), "Details Golf (AB-12-CD)");
  EXPECT_EQ(AutoPrintTitel(w.book, fiat, 1), "Details Fiat");
  // Pages 2 and 3 compare all cars, so the car passed has no part in their titles.
  EXPECT_EQ(AutoPrintTitel(w.book, fiat, 2), "Vergelijking auto's");
  EXPECT_EQ(AutoPrintTitel(w.book, fiat, 3), "Vergelijking kosten auto's");
}

TEST(AutoVenster, AChangedKmOrDateOffersRecalculationARemarkDoesNot) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  const int i = w.Tanken(golf, D(2024, 3, 1), 500, 40);
  struct Case {
    const char* wat;
    double km;
    TDateTime datum;
    uint8_t methode;
    bool aanbieden;
  } cases[] = {
      {"opmerking", 500, D(2024, 3, 1), 0, false},
      {"km", 550, D(2024, 3, 1), 0, true},
      {"datum", 550, D(2024, 3, 2), 0, true},
      {"km met standen", 600, D(2024, 3, 2), 1, false},
  };
  // The cases build on each other: each one is compared with the record as the one before left it.
  // "datum" keeps the 550 km of "km" and differs from it in the date; "km met standen" changes 550
  // to 600, yet with InvoerMethode 1 nothing is offered.
  for (const Case& c : cases) {
    WAutoVerbruik n = w.book.AutoVerbruiken[i];
    n.Opmerking = c.wat;
    n.KM = c.km;
    n.Datum = c.datum;
    n.InvoerMethode = c.methode;
    n.Liters = 30;
    n.PrijsPerLiter = 1.5;
    n.Bedrag = 999;  // the total typed is not used
    // The call stores the record, and its result says whether to offer the recalculation. The
    // first case changes litres and price as well, 40 to 30 and 2 to 1.5, and those do not count.
    EXPECT_EQ(AutoWijzigRecord(w.book, i, n), c.aanbieden) << c.wat;
    EXPECT_EQ(w.book.AutoVerbruiken[i].Opmerking, c.wat);
    EXPECT_DOUBLE_EQ(w.book.AutoVerbruiken[i].Bedrag, 45);
  }
}

// A row of the detail table leads to its record through the sort; the header and the three
// statistics rows lead to none, so a selection starting there changes nothing.
TEST(AutoVenster, ARowLeadsToItsRecordThroughTheSortAndStatisticsRowsToNone) {
  TAutoWereld w;
  const int fiat = w.Auto("Fiat", D(2019, 1, 1));
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  // Fiat's refuelling takes record 1, so Golf's are 2 to 4 and a row number cannot pass for a
  // record number.
  w.Tanken(fiat, D(2024, 1, 1), 50, 5);
  for (int d = 1; d <= 3; ++d) w.Tanken(golf, D(2024, 2, d), 100 * d, 10);
  TKVGridModel grid(w.Fs());
  TAutoTabelKeuze k{golf, D(2024, 1, 1), D(2024, 6, 15)};
  k.SortKolom = 6;
  k.SortModus = 2;  // km, largest first
  const int eerste = FillAutoDetails(w.book, w.session, k, AutoEenheden(false, false, false), nullptr, grid);
  ASSERT_EQ(eerste, 2);
  // Row 1 shows the largest distance, 300 km, which is the third data row; from first record 2
  // that makes 2 + 3 - 1 = 4. Row 3 shows 100 km, the first data row, and leads to 2.
  EXPECT_EQ(AutoRecordVanRij(grid, eerste, 1), 4);
  EXPECT_EQ(AutoRecordVanRij(grid, eerste, 3), 2);
  for (int row : {0, 4, 5, 6}) EXPECT_EQ(AutoRecordVanRij(grid, eerste, row), 0) << row;
  EXPECT_EQ(AutoRecordVanRij(grid, 0, 1), 0) << "no records in the table";
}

TEST(AutoVenster, DeletingRecordsOfRowsTakesTheRightOnes) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  for (int d = 1; d <= 5; ++d) w.Tanken(golf, D(2024, 1, d), 100 * d, 10);
  // The numbers refer to the list before the call and come unsorted. Deleting in the order given
  // would shift the later records: once 2 is gone, 4 points at the last one, and 100 and 300 would
  // be left instead of 100 and 500.
  AutoVerwijderRecords(w.book, {2, 4, 3});
  ASSERT_EQ(w.book.AutoVerbruiken.Count(), 2);
  EXPECT_EQ(w.book.AutoVerbruiken[1].KM, 100);
  EXPECT_EQ(w.book.AutoVerbruiken[2].KM, 500);
}

TEST(AutoVenster, CounterpartiesComeFromTransactionsToTheFuelSourceOnTheSameDate) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  KVRelaties shell, bp;
  shell.Nummer = 11;
  shell.Naam = "Shell";
  bp.Nummer = 12;
  bp.Naam = "BP";
  w.book.Relaties.Add(shell);
  w.book.Relaties.Add(bp);
  const int same = w.Tanken(golf, D(2024, 2, 1), 500, 40, 80);
  const int other = w.Tanken(golf, D(2024, 3, 1), 500, 40, 80);
  const int kept = w.Tanken(golf, D(2024, 4, 1), 500, 40, 80);
  w.book.AutoVerbruiken[kept].Relatienummer = 12;
  auto boek = [&](TDateTime d, double bedrag, int relatie, int naar) {
    Overschrijvingen t = BookBuilder::Tx(w.bank, naar, d, bedrag);
    t.RelatieNummer = relatie;
    ASSERT_TRUE(InsertWOS(w.book, w.session, t));
  };
  boek(D(2024, 2, 1), 80, 11, w.brandstof);
  boek(D(2024, 3, 1), 79.5, 11, w.brandstof);       // another amount
  boek(D(2024, 3, 1), 80, 12, w.verzekering);       // another source
  boek(D(2024, 4, 1), 80, 11, w.brandstof);

  // With true the amount has to match as well, so the refuelling of 1 February is the one filled.
  // That of 1 March has a transaction of 79.5 and one to another source, and that of 1 April keeps
  // the relation it already had.
  EXPECT_EQ(AutoHaalRelaties(w.book, golf, true), 1);
  EXPECT_EQ(w.book.AutoVerbruiken[same].Relatienummer, 11);
  EXPECT_EQ(w.book.AutoVerbruiken[other].Relatienummer, 0);
  EXPECT_EQ(w.book.AutoVerbruiken[kept].Relatienummer, 12);
  // With false the date and the source are enough, so the 79.5 is accepted. The result counts
  // records newly filled, which is why 1 February is not counted again.
  EXPECT_EQ(AutoHaalRelaties(w.book, golf, false), 1);
  EXPECT_EQ(w.book.AutoVerbruiken[other].Relatienummer, 11);
  EXPECT_EQ(w.book.AutoVerbruiken[kept].Relatienummer, 12);
}

TEST(AutoVenster, ImportAddsReadableLinesCountsSkippedOnesAndStopsAtABadOne) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  // A line holds date, litres, price and km, split at the given separator and with a decimal point
  // in the figures. The final true means euro; the second import passes false and has its price
  // converted from guilders.
  const TAutoImportResultaat r = AutoImporteer(
      w.book, w.session,
      {"15-3-2023,40,1.899,650", "", "16-3-2023,40,1.899,0", "17-3-2023,40,1.899,", "1-1-1980,40,1.899,100",
       "1-1-2025,40,1.899,100", "18-3-2023,20,2,300"},
      golf, ',', true);
  EXPECT_EQ(r.Toegevoegd, 2);
  // Skipped are the line with 0 km, the one with no km, 1980, and 2025, which lies after today.
  // The empty line is passed over without being counted.
  EXPECT_EQ(r.Overgeslagen, 4);
  EXPECT_FALSE(r.Gestopt);
  EXPECT_EQ(w.host.Messages(), std::vector<std::string>{"4 gegevens zijn niet geïmporteerd! Mogelijke redenen: "
                                                         "km's=0 of datum buiten bereik."});
  ASSERT_EQ(w.book.AutoVerbruiken.Count(), 2);
  const WAutoVerbruik& v = w.book.AutoVerbruiken[1];
  EXPECT_EQ(v.Datum, D(2023, 3, 15));
  EXPECT_EQ(v.Liters, 40);
  EXPECT_DOUBLE_EQ(v.PrijsPerLiter, 1.899);
  EXPECT_DOUBLE_EQ(v.Bedrag, 75.96);
  EXPECT_EQ(v.KM, 650);
  EXPECT_EQ(v.KMStart, 0);
  EXPECT_EQ(v.KMTot, 0);
  // The earliest date seen includes skipped lines, so it need not be the date of an added record.
  EXPECT_EQ(r.Eerste, D(1980, 1, 1));

  w.host.Clear();
  const TAutoImportResultaat stop =
      AutoImporteer(w.book, w.session, {"1-4-2023;10;2;100", "geen datum;1;1;1", "2-4-2023;10;2;100"}, golf, ';', false);
  EXPECT_TRUE(stop.Gestopt);
  // The line before the unreadable date stays in the book and the one after it is not added, which
  // makes 2 + 1 records.
  EXPECT_EQ(stop.Toegevoegd, 1);
  EXPECT_EQ(w.book.AutoVerbruiken.Count(), 3);
  EXPECT_NEAR(w.book.AutoVerbruiken[3].PrijsPerLiter, 2 / 2.20371, 1e-12) << "guilders in the file";
  ASSERT_EQ(w.host.Count(), 1u);
  EXPECT_EQ(w.host.Messages()[0],
            "Importeren gestopt. Zorg voor een juist datumformaat in het te importeren bestand.  Zie de hulpfile voor "
            "het juiste formaat.");
}

TEST(AutoGrafieken, TheCostChartsTakeTheirRowsAndComparisonsSkipEmptyRecords) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  const int oud = w.Auto("Oud", D(2010, 1, 1));
  w.Tanken(golf, D(2024, 1, 1), 500, 40);
  w.Tanken(golf, D(2024, 2, 1), 600, 50);
  w.Tanken(oud, D(2024, 1, 1), 0, 0);  // a converted old record: no km, no litres
  w.Tanken(oud, D(2024, 2, 1), 300, 0);
  w.Tanken(oud, D(2024, 3, 1), 300, 20);

  TKVGridModel kosten(w.Fs());
  FillAutoKosten(w.book, w.session, AutoVolgorde(w.book), false, kosten);
  for (bool perMaand : {true, false}) {
    const TAutoGrafiek g = AutoKostenGrafiek(kosten, perMaand);
    // Cars follow the purchase date, so Oud comes first although its car number is 2, and Golf is
    // entry 1 of a series. In the table Golf is column 2, as column 0 holds the captions.
    EXPECT_EQ(g.Labels, (std::vector<std::string>{"Oud", "Golf"}));
    ASSERT_EQ(g.Waarden.size(), 8u);
    const int rij = perMaand ? 20 : 35;  // "Stroom/Brandstof" is series 6
    EXPECT_DOUBLE_EQ(g.Waarden[5][1], AutoNum(kosten, 2, rij));
    EXPECT_EQ(g.Header1, perMaand ? "Kosten per maand" : "Kosten per km");
    EXPECT_EQ(g.YTitel, g.Header1 + " (#valuta#)");
  }

  TKVGridModel leeg(w.Fs());
  // This comparison is built from the records, so an empty table will do. Here Golf is the first
  // series although Oud was bought earlier, unlike in the cost charts.
  const TAutoGrafiek v = AutoDetailGrafiek(w.book, w.session, leeg, 10002, "Golf", AutoEenheden(false, false, false), false);
  ASSERT_EQ(v.Punten.size(), 2u);
  EXPECT_EQ(v.SerieNamen[0], "Golf (Benzine)");
  EXPECT_EQ(v.Punten[0].size(), 2u);
  ASSERT_EQ(v.Punten[1].size(), 1u) << "records without litres or km are no point";
  // 300 km / 20 litres; the records of 1 January and 1 February have no litres to divide by.
  EXPECT_DOUBLE_EQ(v.Punten[1][0].second, 15);
}

TEST(AutoGrafieken, EachComparisonChartTakesTheRowOfItsTableLineWithItsNameAndUnit) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  const int polo = w.Auto("Polo", D(2021, 1, 1));
  w.Tanken(golf, D(2024, 1, 1), 500, 40);
  w.Tanken(golf, D(2024, 3, 1), 1400, 50);
  w.Tanken(polo, D(2024, 1, 1), 300, 20);
  w.Tanken(polo, D(2024, 2, 1), 900, 30);
  const TAutoEenheden e = AutoEenheden(false, false, false);
  TKVGridModel vergelijk(w.Fs());
  FillAutoVergelijking(w.book, w.session, AutoVolgorde(w.book), e, false, vergelijk);
  // Looks the row up by its caption, so that the test follows a line when rows are added or moved.
  // An unknown caption records a failure and gives row 0, the header.
  const auto rowOf = [&](const std::string& caption) {
    for (int r = 0; r < vergelijk.GetRows(); ++r)
      if (VarToStr(vergelijk.CellData(0, r), vergelijk.FormatSettings) == caption) return r;
    ADD_FAILURE() << "no line " << caption;
    return 0;
  };
  struct Case {
    int keuze;
    std::string line;  // the table's line the chart shows
    std::string serie;
    std::string unit;
  };
  const Case cases[] = {
      {1, "Gemiddelde km/dag", "Afstand per dag", "km/dag"},
      {2, "Totaal km", "Afstand totaal", "km"},
      {3, "CO2 uitstoot g/km", "CO2 uitstoot", "g CO2/km"},
      {4, "Gemiddelde km/jaar", "Afstand per jaar", "km/jaar"},
      {5, "Gemiddelde kosten/100 km", "Kosten/100 km", "EUR/100 km"},
      {0, "Gemiddelde verbruik (" + e.Verbruik + ")", "Verbruik", e.Verbruik},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TAutoGrafiek g = AutoVergelijkGrafiek(vergelijk, c.keuze, e, "EUR");
    EXPECT_EQ(g.Labels, (std::vector<std::string>{"Golf", "Polo"}));
    ASSERT_FALSE(g.Waarden.empty());
    const int row = rowOf(c.line);
    for (int col = 1; col <= 2; ++col)
      EXPECT_DOUBLE_EQ(g.Waarden[0][static_cast<std::size_t>(col - 1)], AutoNum(vergelijk, col, row)) << col;
    EXPECT_EQ(g.SerieNamen.front(), c.serie);
    EXPECT_EQ(g.YTitel, c.unit);
    EXPECT_EQ(g.Header1, c.serie);
    EXPECT_EQ(g.Header2, "in " + c.unit);
    EXPECT_EQ(g.Waarden.size(), g.SerieNamen.size());
  }
}

TEST(AutoGrafieken, DetailChartsMarkThePointsOfRowsAFilterHides) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  // Distances of 100 to 400 km on 10 litres give 10 to 40 km/l, so a point's value tells which
  // month it is.
  for (int m = 1; m <= 4; ++m) w.Tanken(golf, D(2024, m, 1), 100 * m, 10);
  TKVGridModel grid(w.Fs());
  TAutoTabelKeuze k{golf, D(2024, 1, 1), D(2024, 6, 15)};
  k.SortKolom = 0;
  k.SortModus = 2;  // shown newest first
  const TAutoEenheden e = AutoEenheden(false, false, false);
  FillAutoDetails(w.book, w.session, k, e, nullptr, grid);
  grid.RowVisible[2] = false;  // the row of 1 February, hidden by a filter
  const TAutoGrafiek g = AutoDetailGrafiek(w.book, w.session, grid, 10001, "Golf", e, false);
  EXPECT_EQ(g.Layout, "auto_verbruik2.gof");
  EXPECT_TRUE(g.DatumAs);
  ASSERT_EQ(g.Punten.size(), 2u);
  ASSERT_EQ(g.Punten[0].size(), 4u) << "a hidden row keeps its point";
  EXPECT_EQ(g.Punten[0][0].first, D(2024, 4, 1)) << "in the shown order";
  EXPECT_EQ(g.Punten[0][2].first, D(2024, 2, 1));
  EXPECT_DOUBLE_EQ(g.Punten[0][2].second, 20);
  // The marks follow the shown order, April, March, February, January, so the hidden data row 2 is
  // the third point.
  EXPECT_EQ(g.Verborgen, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(g.Header2, "Golf");
  // km per day: the first record's row is empty and no point; the marks follow the points.
  const TAutoGrafiek d = AutoDetailGrafiek(w.book, w.session, grid, 10004, "Golf", e, false);
  ASSERT_EQ(d.Punten.size(), 1u);
  ASSERT_EQ(d.Punten[0].size(), 3u);
  EXPECT_EQ(d.Verborgen, (std::vector<bool>{false, false, true}));
  // Cost per day with the price per litre beside it, on the right axis.
  const TAutoGrafiek c = AutoDetailGrafiek(w.book, w.session, grid, 10003, "Golf", e, false);
  EXPECT_EQ(c.SerieNamen, (std::vector<std::string>{"Kosten per dag", "Kosten per l"}));
  EXPECT_EQ(c.RechterAs, (std::vector<bool>{false, true}));
  EXPECT_EQ(c.Punten[1].size(), c.Punten[0].size()) << "the price has a point wherever the cost per day has one";
  EXPECT_EQ(c.Verborgen.size(), c.Punten[0].size());
  EXPECT_EQ(c.Header1, "Stroom-/Brandstofkosten per dag");
  // Cost per 100 km: its own column and titles, the same price beside it.
  const TAutoGrafiek h = AutoDetailGrafiek(w.book, w.session, grid, 10007, "Golf", e, false);
  EXPECT_EQ(h.SerieNamen, (std::vector<std::string>{"Kosten per 100 km", "Kosten per l"}));
  EXPECT_EQ(h.Header1, "Stroom-/Brandstofkosten per 100 km");
  // Compares just the last 8 characters, which leaves the currency in front of them open.
  EXPECT_EQ(h.YTitel.substr(h.YTitel.size() - 8), "/100 km)");
  EXPECT_EQ(h.Y2Titel, c.Y2Titel);
  EXPECT_EQ(h.RechterAs, (std::vector<bool>{false, true}));
  EXPECT_EQ(h.Punten[1].size(), h.Punten[0].size()) << "the price has a point wherever the cost per 100 km has one";
  // The charts of all cars come from the records: no row of the table, nothing marked.
  const TAutoGrafiek v = AutoDetailGrafiek(w.book, w.session, grid, 10002, "Golf", e, false);
  EXPECT_TRUE(v.Verborgen.empty());
  EXPECT_EQ(v.Punten[0].size(), 4u);
}

// Every chart of the window names a settings file the program ships, and each file holds the kind
// of chart its data need: points over dates, points over temperatures with a fitted line, bars
// per car, the costs stacked.
TEST(AutoGrafieken, EveryChartsSettingsFileIsShippedAndFitsItsChart) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  for (int m = 1; m <= 3; ++m) w.Tanken(golf, D(2024, m, 1), 100 * m, 10);
  TKVGridModel details(w.Fs());
  const TAutoEenheden e = AutoEenheden(false, false, false);
  FillAutoDetails(w.book, w.session, {golf, D(2024, 1, 1), D(2024, 6, 15)}, e, nullptr, details);
  TKVGridModel vergelijk(w.Fs()), kosten(w.Fs());
  FillAutoVergelijking(w.book, w.session, AutoVolgorde(w.book), e, false, vergelijk);
  FillAutoKosten(w.book, w.session, AutoVolgorde(w.book), false, kosten);
  std::map<std::string, bool> layouts;  // the file and whether its chart has X/Y points
  for (int tag = kAutoGrafiekEerste; tag <= kAutoGrafiekLaatste; ++tag)
    layouts[AutoDetailGrafiek(w.book, w.session, details, tag, "Golf", e, false).Layout] = true;
  for (int keuze = 0; keuze < 6; ++keuze) layouts[AutoVergelijkGrafiek(vergelijk, keuze, e, "EUR").Layout] = false;
  for (bool perMaand : {true, false}) layouts[AutoKostenGrafiek(kosten, perMaand).Layout] = false;
  // Charts that share a settings file fall on the same key, which leaves 5 files. A file used by
  // both kinds of chart would keep the last value written.
  ASSERT_EQ(layouts.size(), 5u);

  for (const auto& [name, xy] : layouts) {
    SCOPED_TRACE(name);
    // A new chart for each file, so that settings read from one cannot pass for those of the next.
    TGrafIt g;
    ASSERT_TRUE(g.LoadSettingsFile((test::ShareDir() / name).string()));
    EXPECT_EQ(w.host.Count(), 0u) << "read without a message";
    const auto type = static_cast<TGChartType>(g.Settings.GraphType);
    EXPECT_EQ(type == TGChartType::XY, xy);
    // One file is the exception twice over: its X axis is a temperature rather than a date, and
    // its first series has a fitted line.
    const bool temp = name == "auto_verbruik_vs_temp.gof";
    if (xy) {
      EXPECT_EQ(g.Settings.XAsDateTime != 0, !temp) << "dates on the X axis, temperatures not";
    }
    EXPECT_EQ(g.FitSettings.FitType(1), temp ? ftLinear : ftNone);
    if (temp) {
      EXPECT_GT(g.Settings.MarkerType[1], 0) << "the points are marked";
    }
    // Written as an equality, so that it also fails when any other file is stacked.
    EXPECT_EQ(g.Settings.GraphSubType == static_cast<uint8_t>(TGChartSubType::stacked),
              name == "auto_kosten_vergelijk.gof");
  }
}

}  // namespace
}  // namespace kv
