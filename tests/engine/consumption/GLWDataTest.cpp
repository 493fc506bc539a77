// The book's meters: the three records as the book reader loads them (a reading without a date
// dropped and counted, a location without a degree-day reference given 14.0 degrees, "kwh" of
// older books written "kWh"), the names of kinds and weather quantities, the continuous meter
// value across a meter replacement, the costs over a period, the energy equivalent and the
// date of the latest reading.
#include <gtest/gtest.h>

#include "BookFileTestUtil.h"
#include "engine/consumption/KVGLWData.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/storage/KVReadBookFile.h"

namespace kv {
namespace {

// Takes ids, not list indexes, and does not check them, so a test can also build readings that a
// reader has to reject.
WGasLichtWater2 GLWStand(int woning, int type, TDateTime datum, double stand, double prijs = 0, double vast = 0) {
  WGasLichtWater2 s;
  s.Woningnummer = woning;
  s.Verbruiktypenummer = type;
  s.Datum = datum;
  s.Meterstand = stand;
  s.PrijsPerEenheid = prijs;
  s.VasteKosten = vast;
  return s;
}

WGLWType GLWTypeOf(int id, int woning, uint8_t soort, const std::string& eenheid1, const std::string& eenheid2 = "",
                   double factor = 0) {
  WGLWType t;
  t.Verbruiktypenummer = id;
  t.Woningnummer = woning;
  t.Hoofdverbruiksoort = soort;
  t.Eenheid1 = eenheid1;
  t.Eenheid2 = eenheid2;
  t.Eenheid2Factor = factor;
  return t;
}

TEST(GLWBook, TheReaderDropsUndatedReadingsAndRepairsLocationsAndUnits) {
  // Two separate limits are covered. The unit is respelled at level 48 but no longer at 49, and
  // the wind effect survives at 48 but not at 45.
  struct Case {
    uint8_t level;
    const char* unitAfter;  // what "kwh" becomes
    uint8_t windAfter;      // a location's wind effect with a reference of its own
  } cases[] = {{kSettingsVersion, "kwh", 1}, {49, "kwh", 1}, {48, "kWh", 1}, {45, "kWh", 0}};
  for (const Case& c : cases) {
    test::TBookFiles f;
    test::TImageContent image;
    image.opties = test::TestOpties(c.level);
    image.sources = {test::Rec(test::Src("Bank", 1, {2024}))};
    const TDateTime jan = EncodeDate(2024, 1, 1);
    // A day of 0 and a negative day both count as undated, which gives the two dropped readings in
    // the message below.
    image.glwReadings = {test::Rec(GLWStand(1, 1, jan, 100)), test::Rec(GLWStand(1, 1, 0, 150)),
                         test::Rec(GLWStand(1, 2, jan + 31, 7)), test::Rec(GLWStand(1, 1, -3, 160))};
    // The two units are spelled differently, so the test sees that both are respelled and that
    // newer levels leave both as written.
    WGLWType elektra = GLWTypeOf(2, 1, gsElektra, "kwh", "KWH", 1000);
    elektra.Afgesloten = 1;
    image.glwTypes = {test::Rec(GLWTypeOf(1, 1, gsGas, "m3")), test::Rec(elektra)};
    // Weighting and wind effect are switched on although the reference is absent, so the reader
    // has to clear them itself.
    WWoning zonder;  // no degree-day reference: 14.0 degrees, unweighted, no wind effect
    zonder.Woningnummer = 1;
    zonder.Naam = "Huis";
    zonder.GewogenGraaddagen = 1;
    zonder.WindEffect = 1;
    // The same switches with a reference of its own, 18.0 degrees. Only the missing reference may
    // cost a location its weighting.
    WWoning eigen = zonder;
    eigen.Woningnummer = 2;
    eigen.Naam = "Zomerhuis";
    eigen.GraaddagReferentie = 180;
    image.woningen = {test::Rec(zonder), test::Rec(eigen)};
    ASSERT_TRUE(ReadBookBytes(test::ScrambledFile(test::BuildImage(image)), "HUIS.KVD", f.ctx)) << int(c.level);

    // The dropped readings leave no gaps: the first and third of the four end up at indexes 1 and
    // 2.
    ASSERT_EQ(f.book.GLWStanden.Count(), 2) << int(c.level);
    EXPECT_EQ(f.book.GLWStanden[1].Meterstand, 100);
    EXPECT_EQ(f.book.GLWStanden[2].Meterstand, 7);
    ASSERT_EQ(f.host.Count(), 1u);
    EXPECT_NE(f.host.Messages()[0].find("Records verwijderd: 2 GLW Verbruiken"), std::string::npos)
        << f.host.Messages()[0];

    ASSERT_EQ(f.book.GLWTypes.Count(), 2);
    EXPECT_EQ(f.book.GLWTypes[2].Eenheid1, c.unitAfter) << int(c.level);
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    EXPECT_EQ(f.book.GLWTypes[2].Eenheid2, c.unitAfter == std::string("kWh") ? "kWh" : "KWH") << int(c.level);
    EXPECT_EQ(f.book.GLWTypes[1].Eenheid1, "m3");
    EXPECT_EQ(f.book.GLWTypes[2].Afgesloten, 1) << "level " << int(c.level) << " keeps the closed flag";

    ASSERT_EQ(f.book.Woningen.Count(), 2);
    // In tenths, so 140 is 14.0 degrees.
    EXPECT_EQ(f.book.Woningen[1].GraaddagReferentie, 140);
    EXPECT_EQ(f.book.Woningen[1].GewogenGraaddagen, 0);
    EXPECT_EQ(f.book.Woningen[1].WindEffect, 0);
    EXPECT_EQ(f.book.Woningen[2].GraaddagReferentie, 180);
    EXPECT_EQ(f.book.Woningen[2].GewogenGraaddagen, 1);
    EXPECT_EQ(f.book.Woningen[2].WindEffect, c.windAfter) << int(c.level);
    // Locations and consumptions in book order; the lookups find them.
    EXPECT_EQ(FindWoningIndex(f.book, 2), 2);
    EXPECT_EQ(GetWoningName(f.book, 1), "Huis");
    // 31 days after 1 January is 1 February, the day of the kept reading of consumption 2.
    EXPECT_TRUE(GLWReadingExists(f.book, 1, 2, jan + 31));
    EXPECT_FALSE(GLWReadingExists(f.book, 1, 1, 0));
  }
}

TEST(GLWBook, ABookWithoutMetersLoadsThreeEmptyLists) {
  test::TBookFiles f;
  test::TImageContent image;
  image.opties = test::TestOpties();
  image.sources = {test::Rec(test::Src("Bank", 1, {2024}))};
  ASSERT_TRUE(ReadBookBytes(test::ScrambledFile(test::BuildImage(image)), "HUIS.KVD", f.ctx));
  EXPECT_EQ(f.book.GLWStanden.Count(), 0);
  EXPECT_EQ(f.book.GLWTypes.Count(), 0);
  EXPECT_EQ(f.book.Woningen.Count(), 0);
  // Nothing was dropped, so the reader has nothing to report and shows no box at all.
  EXPECT_TRUE(f.host.Boxes().empty());
}

TEST(GLWNames, KindsWeatherQuantitiesAndUnits) {
  WWoning w;
  w.NaamOverige1 = "Hout";
  w.NaamOverige2 = "Zonnepanelen";
  // Kinds 1 to 3 have fixed names, and 4 and 5 take the location's own. The numbers just outside,
  // 0 and 6, give an empty text instead of failing.
  const std::vector<std::string> kinds = {"", "Gas", "Elektra", "Water", "Hout", "Zonnepanelen", ""};
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(GLWSoortNaam(w, k), kinds[static_cast<std::size_t>(k)]) << k;
  // Per quantity the short name, the long name and the unit, with an empty row for the numbers
  // outside 1 to 4. The degree sign is split from the "C" because C is a hex digit and would
  // otherwise become part of the escape.
  const std::vector<std::vector<std::string>> weather = {
      {"", "", ""},
      {"Temp.", "Temperatuur", "\xC2\xB0" "C"},
      {"Zon", "Zonneschijn", "uur"},
      {"Wind", "Wind", "m/s"},
      {"Gr.Dag", "Graaddag", "\xC2\xB0" "C"},
      {"", "", ""},
  };
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(WeertypeKort(k), weather[static_cast<std::size_t>(k)][0]) << k;
    EXPECT_EQ(WeertypeLang(k), weather[static_cast<std::size_t>(k)][1]) << k;
    EXPECT_EQ(WeertypeEenheid(k), weather[static_cast<std::size_t>(k)][2]) << k;
  }
  // Only the whole word is respelled, whatever its capitals; "kWhh" and "MWh" come back as typed.
  for (const char* typed : {"kwh", "KWH", "Kwh", "kWh", "kWH"}) EXPECT_EQ(GLWEenheid(typed), "kWh") << typed;
  for (const char* kept : {"m3", "Ltr", "kWhh", "", "MWh"}) EXPECT_EQ(GLWEenheid(kept), kept);
}

// A book of location 1 with gas (id 1) and water (id 2), and location 2 with gas (id 3).
class GLWReadings : public ::testing::Test {
protected:
  GLWReadings() {
    // Added in this order, the list indexes equal the ids 1, 2 and 3.
    book.GLWTypes.Add(GLWTypeOf(1, 1, gsGas, "m3"));
    book.GLWTypes.Add(GLWTypeOf(2, 1, gsWater, "m3"));
    book.GLWTypes.Add(GLWTypeOf(3, 2, gsGas, "m3"));
  }
  TDateTime Jan(int day) const { return EncodeDate(2024, 1, day); }
  Book book;
};

TEST_F(GLWReadings, AReplacedMeterCarriesTheOldMetersValueOn) {
  // Stored out of date order; readings of other consumptions and locations between them.
  book.GLWStanden.Add(GLWStand(1, 1, Jan(20), 20));
  book.GLWStanden.Add(GLWStand(1, 1, Jan(1), 900));
  book.GLWStanden.Add(GLWStand(1, 2, Jan(5), 55));
  book.GLWStanden.Add(GLWStand(2, 1, Jan(6), 4444));
  book.GLWStanden.Add(GLWStand(1, 1, Jan(10), 1000));
  // The old meter stopped at 1000. The new one started at 5 and now shows 12, so 7 units were used
  // and the running value becomes 1007.
  WGasLichtWater2 nieuw = GLWStand(1, 1, Jan(15), 12);
  nieuw.NieuweMeter = 1;
  nieuw.StartStand = 5;
  book.GLWStanden.Add(nieuw);
  const TGLWReeks r = GLWReeks(book, 1, 1);
  // Standen holds the list indexes of the matching readings in date order. Index 3 belongs to
  // another consumption and index 4 to another location, so both are left out.
  EXPECT_EQ(r.Standen, (std::vector<int>{2, 5, 6, 1}));
  // The shift of 995 found at the replacement stays in force for later readings: the last one
  // shows 20 and counts as 1015.
  EXPECT_EQ(r.Waarden, (std::vector<double>{900, 1000, 1007, 1015}));
  EXPECT_DOUBLE_EQ(r.Waarden[2] - r.Waarden[1], 7) << "the use over the replacement";

  // A first reading of a new meter changes nothing; a second replacement stacks on the first.
  Book other;
  other.GLWTypes.Add(GLWTypeOf(1, 1, gsGas, "m3"));
  WGasLichtWater2 first = GLWStand(1, 1, Jan(1), 30);
  // There is no earlier reading to continue from, so the value stays 30 and the start value of 10
  // is not used.
  first.NieuweMeter = 1;
  first.StartStand = 10;
  other.GLWStanden.Add(first);
  other.GLWStanden.Add(GLWStand(1, 1, Jan(2), 40));
  WGasLichtWater2 again = GLWStand(1, 1, Jan(3), 3);
  // The second replacement adds 3 - 1 = 2 units to the 40 reached before, giving 42.
  again.NieuweMeter = 1;
  again.StartStand = 1;
  other.GLWStanden.Add(again);
  EXPECT_EQ(GLWReeks(other, 1, 1).Waarden, (std::vector<double>{30, 40, 42}));
  // A consumption without readings gives an empty series.
  EXPECT_TRUE(GLWReeks(other, 1, 7).Standen.empty());
}

TEST_F(GLWReadings, PeriodCostsCountEachIntervalWithItsFirstReadingsPrices) {
  // The first interval uses 100 units at 0.80 in 10 days, which is 80.00. Its fixed costs are a
  // yearly amount: 365 is 1.00 a day, also in the leap year 2024, so 10.00. The second interval
  // gives 60.00 and 20.00, together the 140.00 and 30.00 of the whole range.
  book.GLWStanden.Add(GLWStand(1, 1, Jan(1), 100, 0.80, 365));
  book.GLWStanden.Add(GLWStand(1, 1, Jan(11), 200, 1.00, 730));
  book.GLWStanden.Add(GLWStand(1, 1, Jan(21), 260, 5.00, 9999));  // its prices apply after the last reading
  // Use is spread evenly over an interval's days. From 6 to 16 January takes half of each
  // interval: 40 + 30 = 70.00 variable and 5 + 10 = 15.00 fixed. Up to 13 January adds two days of
  // 6 units to the first interval: 80 + 12 = 92.00.
  struct Case {
    const char* what;
    TDateTime start, end;
    double variabel, vast;
  } cases[] = {
      {"from halfway the first interval", Jan(6), Jan(11), 40.00, 5.00},
      {"the whole range", Jan(1), Jan(21), 140.00, 30.00},
      {"a period around the middle reading", Jan(6), Jan(16), 70.00, 15.00},
      {"inside one interval", Jan(3), Jan(5), 16.00, 2.00},
      {"from the first reading to inside the second interval", Jan(1), Jan(13), 92.00, 14.00},
      {"ending before the first reading", EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31), 0, 0},
      {"ending on the first reading", EncodeDate(2023, 12, 1), Jan(1), 0, 0},
      {"starting after the last reading", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 10), 0, 0},
      {"starting on the last reading", Jan(21), EncodeDate(2024, 2, 10), 0, 0},
  };
  // One series serves all periods; only the bounds change from case to case.
  const TGLWReeks r = GLWReeks(book, 1, 1);
  for (const Case& c : cases) {
    const TGLWKosten k = PeriodeKosten(book, r, c.start, c.end, false);
    EXPECT_NEAR(k.Variabel, c.variabel, 1e-9) << c.what;
    EXPECT_NEAR(k.Vast, c.vast, 1e-9) << c.what;
  }
  // Costs left out of the group totals count only outside those totals.
  book.GLWTypes[1].KostenNegeren = 1;
  const TGLWKosten grouped = PeriodeKosten(book, r, Jan(1), Jan(21), true);
  EXPECT_EQ(grouped.Variabel, 0);
  EXPECT_EQ(grouped.Vast, 0);
  EXPECT_NEAR(PeriodeKosten(book, r, Jan(1), Jan(21), false).Variabel, 140.0, 1e-9);
}

TEST_F(GLWReadings, EachIntervalsCostsAreRoundedToCentsBeforeTheyAreAdded) {
  // Three intervals of 1 unit at 0.333 a unit: 3 x 0.33, not 0.999 rounded once.
  for (int d = 0; d < 4; ++d) book.GLWStanden.Add(GLWStand(1, 1, Jan(1 + d), 10 + d, 0.333, 0));
  const TGLWKosten k = PeriodeKosten(book, GLWReeks(book, 1, 1), Jan(1), Jan(4), false);
  // The tolerance is far smaller than the 0.009 between 0.99 and the unrounded 0.999, so rounding
  // only at the end would fail.
  EXPECT_NEAR(k.Variabel, 0.99, 1e-9);
}

TEST_F(GLWReadings, TheLatestReadingOfAConsumptionAtALocation) {
  // The latest day is neither first nor last in the list, and later days exist under another
  // location and another consumption, so both ids have to match.
  book.GLWStanden.Add(GLWStand(1, 1, Jan(20), 20));
  book.GLWStanden.Add(GLWStand(1, 1, Jan(25), 25));
  book.GLWStanden.Add(GLWStand(1, 1, Jan(3), 3));
  book.GLWStanden.Add(GLWStand(2, 1, Jan(30), 9));
  book.GLWStanden.Add(GLWStand(1, 2, Jan(31), 9));
  EXPECT_EQ(LaatsteStandDatum(book, 1, 1), Jan(25));
  EXPECT_EQ(LaatsteStandDatum(book, 2, 1), Jan(30));
  // Without a matching reading the date is 0, the value the reader treats as no date.
  EXPECT_EQ(LaatsteStandDatum(book, 1, 3), 0);
  EXPECT_EQ(LaatsteStandDatum(book, 3, 1), 0);
}

TEST(GLWEnergy, UsesInTheirUnitsBecomeKilowattHours) {
  // Gas counts 9.769 kWh per m3, so 10 m3 is 97.69. If the first unit does not fit, the second one
  // is tried through its factor: 10 litres is 0.01 m3, or 0.09769 kWh. Other kinds and unknown
  // units give 0.
  struct Case {
    const char* what;
    WGLWType type;
    double expected;  // for 10 units
  } cases[] = {
      {"gas in m3", GLWTypeOf(1, 1, gsGas, "m3"), 97.69},
      {"gas in litres, m3 as second unit", GLWTypeOf(1, 1, gsGas, "Ltr", "m3", 0.001), 0.09769},
      {"electricity in kWh", GLWTypeOf(1, 1, gsElektra, "kWh"), 10},
      {"electricity in Wh, kWh as second unit", GLWTypeOf(1, 1, gsElektra, "Wh", "kWh", 0.001), 0.01},
      {"water", GLWTypeOf(1, 1, gsWater, "m3"), 0},
      {"another kind in m3", GLWTypeOf(1, 1, gsOverige1, "m3"), 0},
      {"units compared as written", GLWTypeOf(1, 1, gsElektra, "KWH"), 0},
      {"gas in an unknown unit", GLWTypeOf(1, 1, gsGas, "GJ"), 0},
  };
  // "KWH" gives 0 because the comparison is exact, so units have to be brought to the spelling
  // "kWh" beforehand.
  for (const Case& c : cases) EXPECT_NEAR(NaarKWh(c.type, 10, 9.769), c.expected, 1e-9) << c.what;
}

TEST(GLWColumns, ABlockShowsInItsKindsGroupOnlyWithTotalsPerGroup) {
  // Indexed by kind, with the group as value. With totals per group the block's own number is
  // ignored: block 4 of the first extra kind goes to group 1, and block 2 with water goes to group
  // 3.
  const std::array<int, 6> groepVanSoort = {0, 1, 2, 3, 1, 2};
  EXPECT_EQ(KolomGroepVan(4, gsOverige1, false, groepVanSoort), 4);
  EXPECT_EQ(KolomGroepVan(4, gsOverige1, true, groepVanSoort), 1);
  EXPECT_EQ(KolomGroepVan(2, gsWater, true, groepVanSoort), 3);
}

}  // namespace
}  // namespace kv
