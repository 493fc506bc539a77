// The car editor's rules (names unique in any case, numbers never handed out twice, a car in use
// never deleted, prices shown in guilders stored unchanged) and the refuel and charge dialog's
// figures: completing quantity, unit price and total, km or miles, the consumption shown and
// the checks before it closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "AutoTestUtil.h"
#include "engine/consumption/KVAutoGegevens.h"
#include "engine/core/KZAutoVerbruik.h"

namespace kv {
namespace {

using test::TAutoWereld;

// Drives the car editor and the refuel and charge dialog without a window: a test fills Velden
// with the text a user would type, calls the method behind a button, and checks both the book and
// the messages the scripted host collected. Answers to questions are queued on the host before the
// call that asks them, in the order they will be used. The editor changes the cars of the book in
// place, while the dialog hands its figures back through Record() for a caller to store.
TEST(AutoEditor, ANameTakenInAnotherCaseIsRefusedForANewCarAndWhenStoring) {
  TAutoWereld w;
  w.Auto("Golf", D(2020, 1, 1));
  w.Auto("Fiat", D(2021, 1, 1));
  TAutoEditor e(w.book, w.session, 2);
  e.Open();
  ASSERT_EQ(e.Index(), 2);

  // Storing the car under its own name, or another case of it, is fine.
  e.Velden.Naam = "FIAT";
  // The name check has to leave out the car being edited: "FIAT" equals the stored "Fiat" but for
  // case, and counting it would block a mere change of capitals.
  EXPECT_TRUE(e.StoreAuto());
  EXPECT_EQ(w.book.Autos[2].Naam, "FIAT");
  e.Velden.Naam = "gOLF";
  EXPECT_FALSE(e.StoreAuto());
  EXPECT_EQ(w.book.Autos[2].Naam, "FIAT");
  EXPECT_EQ(w.host.Messages(), std::vector<std::string>{AutoNaamBestaatTekst("gOLF")});
  EXPECT_EQ(AutoNaamBestaatTekst("gOLF"), "Er bestaat al een Auto met de naam \"gOLF\" ! Kies een andere naam.");

  // A new car: a taken name and an empty one are asked again; cancelling adds nothing.
  w.host.Clear();
  e.Velden.Naam = "FIAT";
  w.host.AnswerInput("golf", true);
  w.host.AnswerInput("", true);
  w.host.AnswerInput("Zoë", true);
  // One call uses three queued answers: "golf" is refused because of the Golf, "" because it is
  // empty, and "Zoë" is accepted. The prompt is therefore shown three times, the taken-name
  // message once.
  ASSERT_TRUE(e.Nieuw());
  const std::vector<std::string> shown = w.host.Messages();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), AutoNaamBestaatTekst("golf")), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Geef de naam"), 3) << "asked again for a taken and an empty name";
  ASSERT_EQ(w.book.Autos.Count(), 3);
  EXPECT_EQ(w.book.Autos[3].Naam, "Zoë");
  EXPECT_EQ(w.book.Autos[3].Aanschafdatum, w.session.Today());
  EXPECT_EQ(e.Index(), 3);
  w.host.AnswerInput("Nog een", false);
  EXPECT_FALSE(e.Nieuw());
  EXPECT_EQ(w.book.Autos.Count(), 3);
  EXPECT_TRUE(w.host.AllAnswersUsed());
}

TEST(AutoEditor, ACarWithRecordsStaysAndNumbersAreNeverHandedOutTwice) {
  TAutoWereld w;
  w.book.AutoIdCounter = 0;  // as the reader leaves a book without cars
  TAutoEditor e(w.book, w.session, 0);
  w.host.AnswerInput("Eerste", true);
  e.Open();  // no car: "Nieuw" at once
  ASSERT_EQ(w.book.Autos.Count(), 1);
  EXPECT_EQ(w.book.Autos[1].Autonummer, 1);
  w.host.AnswerInput("Tweede", true);
  ASSERT_TRUE(e.Nieuw());
  EXPECT_EQ(w.book.Autos[2].Autonummer, 2);

  // In use: refused whatever the answer would be.
  w.Tanken(1, D(2024, 1, 1), 500, 40);
  TAutoEditor eerste(w.book, w.session, 1);
  eerste.Open();
  EXPECT_FALSE(eerste.Verwijder());
  EXPECT_EQ(w.host.Messages().back(),
            "De auto \"Eerste\" is reeds in gebruik en kan daarom niet verwijderd worden!\r\rWilt u deze auto toch "
            "verwijderen, verwijder dan eerst alle verbruikgegevens voor deze auto.");
  EXPECT_EQ(w.book.Autos.Count(), 2);

  // The highest number deleted: the next car gets a number above it all the same.
  TAutoEditor tweede(w.book, w.session, 2);
  tweede.Open();
  w.host.Answer(mrNo);
  EXPECT_FALSE(tweede.Verwijder());
  w.host.Answer(mrYes);
  ASSERT_TRUE(tweede.Verwijder());
  EXPECT_EQ(w.book.Autos.Count(), 1);
  EXPECT_EQ(tweede.Index(), 1);
  w.host.AnswerInput("Derde", true);
  ASSERT_TRUE(tweede.Nieuw());
  // The car left has number 1, so counting on from it would give 2 again and tie the new car to
  // anything still stored under 2. The number comes from a counter that a deletion does not lower.
  EXPECT_EQ(w.book.Autos[2].Autonummer, 3);
}

TEST(AutoEditor, PricesShownInGuildersComeBackUnchangedAndTypedOnesAreConvertedOnce) {
  TAutoWereld w;
  w.Auto("Golf", D(2020, 1, 1));
  w.book.Autos[1].Aanschafprijs = 12345.67;
  w.book.Autos[1].Verkoopprijs = 1000;
  w.session.ValutaMode = 0;
  TAutoEditor e(w.book, w.session, 1);
  e.Open();
  EXPECT_EQ(e.Velden.PrijsAanschaf, "27.206,28");
  ASSERT_TRUE(e.OK());
  // 12345.67 times 2.20371 is 27206.276, shown rounded as 27.206,28. Converting that text back
  // gives about 12345.672, so the exact comparison holds only when an untouched field leaves the
  // stored price alone.
  EXPECT_EQ(w.book.Autos[1].Aanschafprijs, 12345.67);
  e.Velden.PrijsVerkoop = "2203,71";
  e.Velden.Kenteken = "AB-123-CD-EFGH";
  ASSERT_TRUE(e.OK());
  // 2203,71 divided by 2.20371 is 1000; a second conversion would give about 453.78.
  EXPECT_NEAR(w.book.Autos[1].Verkoopprijs, 1000, 1e-9);
  EXPECT_EQ(w.book.Autos[1].Kenteken, "AB-123-CD-EF");
}

// ---- The refuel and charge dialog ------------------------------------------------------------

class AutoDialoog : public ::testing::Test {
protected:
  AutoDialoog() {
    golf = w.Auto("Golf", D(2020, 1, 1));
    tesla = w.Auto("Tesla", D(2022, 1, 1), kBrandstofElektrisch);
    w.book.Autos[1].KMStand = 10000;
  }
  // With standOud true the distance follows from the old and new readings; with false the tests
  // type Km itself. The date, 1 June 2024, lies before the world's today.
  TAddWAVModel Nieuw(int auto_, bool standOud) {
    TAddWAVModel m(w.book, w.session);
    m.Open({auto_, 0, 0, 0, D(2024, 6, 1)}, false, {}, standOud);
    return m;
  }
  TAutoWereld w;
  int golf = 0, tesla = 0;
};

TEST_F(AutoDialoog, TwoOfQuantityPriceAndTotalGiveTheThird) {
  struct Case {
    const char *prijs, *liters, *totaal;
    const char *wantPrijs, *wantLiters, *wantTotaal;
  } cases[] = {
      {"1,899", "40", "0", "1,899", "40", "75,96"},
      {"2", "", "50", "2", "25,00", "50"},
      {"0", "30", "60", "2,000", "30", "60"},
      {"1,5", "10", "99", "1,5", "10", "15,00"},  // price and quantity win over a typed total
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wantTotaal);
    TAddWAVModel m = Nieuw(golf, false);
    m.Velden.PrijsPerLiter = c.prijs;
    m.Velden.Liters = c.liters;
    m.Velden.Totaal = c.totaal;
    // A field that is empty or zero counts as not given and is worked out: 50 / 2 gives 25,00
    // litres, 60 / 30 gives a price of 2,000. Worked-out prices have three decimals, quantities
    // and totals two, while typed text stays as it is.
    m.CalcFields();
    EXPECT_EQ(m.Velden.PrijsPerLiter, c.wantPrijs);
    EXPECT_EQ(m.Velden.Liters, c.wantLiters);
    EXPECT_EQ(m.Velden.Totaal, c.wantTotaal);
  }
}

TEST_F(AutoDialoog, TheConsumptionShownByFuelAndUnit) {
  TAddWAVModel m = Nieuw(golf, true);
  EXPECT_EQ(m.Velden.KmVan, "10000,0") << "a new record starts from the car's reading";
  m.Velden.KmTot = "10600";
  m.Velden.Liters = "40";
  m.CalcFields();
  EXPECT_EQ(m.Velden.Km, "600,00");
  EXPECT_EQ(m.Velden.Verbruik, "15,00 km/l   6,67 l/100 km");

  TAddWAVModel e = Nieuw(tesla, true);
  EXPECT_EQ(e.Velden.LitersLabel, "kWh");
  EXPECT_EQ(e.Velden.PerLiterLabel, "Prijs per kWh");
  e.Velden.KmVan = "10000";
  e.Velden.KmTot = "10600";
  e.Velden.Liters = "120";
  e.CalcFields();
  EXPECT_EQ(e.Velden.Verbruik, "5,00 km/kWh   20,00 kWh/100 km");

  // Miles: 100 miles on 10 litres.
  TAddWAVModel mi = Nieuw(golf, false);
  mi.Velden.Mijl = true;
  // The new unit is set first and then announced: the call converts the figures already in the
  // fields, 10000 / 1.609344 = 6213,7.
  mi.EenheidGewisseld();
  EXPECT_EQ(mi.Velden.KmVan, "6213,7");
  mi.Velden.Km = "100";
  mi.Velden.Liters = "10";
  mi.Velden.PrijsPerLiter = "2";
  mi.CalcFields();
  EXPECT_EQ(mi.Velden.Verbruik, "16,09 km/l   6,21 l/100 km");
  ASSERT_TRUE(mi.Sluit());
  // The record holds km whatever unit was typed: 100 miles is 160.9344 km, which on 10 litres also
  // gives the 16,09 km/l above.
  EXPECT_NEAR(mi.Record().KM, 160.9344, 1e-9);
  EXPECT_EQ(w.book.Autos[1].KMStandInMiles, 1) << "the car keeps the unit last used";

  // Back and forth returns the figures within the rounding of one decimal; the car now opens in
  // miles.
  TAddWAVModel t = Nieuw(golf, false);
  ASSERT_TRUE(t.Velden.Mijl);
  t.Velden.Km = "123,4";
  t.Velden.Mijl = false;
  t.EenheidGewisseld();
  // 123,4 miles is 198,593 km, shown as 198,6; back again that is 123,404, shown as 123,4.
  EXPECT_EQ(t.Velden.Km, "198,6");
  t.Velden.Mijl = true;
  t.EenheidGewisseld();
  EXPECT_EQ(t.Velden.Km, "123,4");
}

TEST_F(AutoDialoog, ClosingRefusesAFallingReadingAndMissingFigures) {
  struct Case {
    bool standOud;
    const char *van, *tot, *km, *liters, *prijs;
    const char* warning;
  } cases[] = {
      {true, "10600", "10000", "", "40", "2", "Km stand nieuw is kleiner dan km stand oud!\r\rKies Annuleren om het scherm te verlaten"},
      {false, "", "", "500", "0", "2",
       "Niet alle velden zijn ingevuld! Vul in: \"liter\".\r\rKies Annuleren om het scherm te verlaten"},
      {false, "", "", "500", "40", "0",
       "Niet alle velden zijn ingevuld! Vul in: \"Prijs per liter\".\r\rKies Annuleren om het scherm te verlaten"},
      {false, "", "", "", "40", "2", "Het veld \"Gereden\" is leeg. Vul een getal in."},
      {false, "", "", "500", "", "",
       "Niet alle velden zijn ingevuld! Vul in: \"liter\", \"Prijs per liter\".\r\rKies Annuleren om het scherm "
       "te verlaten"},
      // A figure that is no number is refused by its name, before anything is worked out from it.
      {false, "", "", "5OO", "40", "2", "Het veld \"Gereden\" bevat geen geldig getal: \"5OO\"."},
      {false, "", "", "500", "veertig", "2", "Het veld \"liter\" bevat geen geldig getal: \"veertig\"."},
      {false, "", "", "500", "40", "2000000000000",
       "Het veld \"Prijs per liter\" vraagt een getal van 0 tot en met 1.000.000.000.000: \"2000000000000\" valt "
       "daarbuiten."},
      {false, "", "", "500", "40", "2", nullptr},
  };
  for (const Case& c : cases) {
    w.host.Clear();
    TAddWAVModel m = Nieuw(golf, c.standOud);
    // An empty van leaves the reading the dialog filled in at opening; the other fields are
    // overwritten even with empty text, since some cases are about just that.
    if (*c.van) m.Velden.KmVan = c.van;
    m.Velden.KmTot = c.tot;
    m.Velden.Km = c.km;
    m.Velden.Liters = c.liters;
    m.Velden.PrijsPerLiter = c.prijs;
    EXPECT_EQ(m.Sluit(), c.warning == nullptr) << c.km;
    EXPECT_EQ(w.host.Messages(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
  }
}

TEST_F(AutoDialoog, DrivenKmGetReadingsFromTheCarUnlessTheRecordIsOlderThanItsNewest) {
  w.Tanken(golf, D(2024, 5, 1), 500, 40);
  TAddWAVModel later = Nieuw(golf, false);
  later.Velden.Km = "600";
  later.Velden.Liters = "40";
  later.Velden.PrijsPerLiter = "2";
  ASSERT_TRUE(later.Sluit());
  // 1 June is later than the refuelling of 1 May, so the readings are made from the car's own:
  // 10000 and 10000 + 600.
  EXPECT_EQ(later.Record().KMStart, 10000);
  EXPECT_EQ(later.Record().KMTot, 10600);
  EXPECT_EQ(later.Record().InvoerMethode, 0);

  TAddWAVModel older = Nieuw(golf, false);
  older.Velden.Datum = D(2024, 4, 1);
  older.Velden.KmVan = "7000";
  older.Velden.KmTot = "7300";
  older.Velden.Km = "300";
  older.Velden.Liters = "20";
  older.Velden.PrijsPerLiter = "2";
  // The date is changed after opening, so closing has to judge by the date in the field. 1 April
  // lies before the refuelling of 1 May, and the car's present reading of 10000 says nothing about
  // that day.
  ASSERT_TRUE(older.Sluit());
  EXPECT_EQ(older.Record().KMStart, 7000) << "an older record keeps the readings shown";
  EXPECT_EQ(older.Record().KMTot, 7300);
}

// Typed in guilders, converted once: the dialog hands euro, and the store keeps them.
TEST_F(AutoDialoog, GuilderAmountsAreConvertedExactlyOnce) {
  w.session.ValutaMode = 0;
  TAddWAVModel m(w.book, w.session);
  const WAutoVerbruik none;
  int shown = 0;
  // The lambda plays the dialog: it receives the start values, fills out and returns mrOk to have
  // the record stored, or mrCancel. The price of 2 goes in as euro and is converted when shown.
  AddAutoVerbruik(
      w.book, w.session, golf, 0, 2, 0, D(2024, 6, 1),
      [&](const TAddWAVStart& start, WAutoVerbruik& out) {
        m.Open(start, false, none, false);
        EXPECT_EQ(m.Velden.PrijsPerLiter, "4,407") << "the euro price shown in guilders";
        EXPECT_EQ(m.Velden.Valuta, "fl");
        ++shown;
        // Typed with all its decimals, since the shown 4,407 would come back as 1.9998 euro rather
        // than 2.
        m.Velden.PrijsPerLiter = "4,40742";
        m.Velden.Liters = "10";
        m.Velden.Km = "100";
        m.CalcFields();
        if (!m.Sluit()) return mrCancel;
        out = m.Record();
        return mrOk;
      },
      nullptr);
  ASSERT_EQ(shown, 1);
  ASSERT_EQ(w.book.AutoVerbruiken.Count(), 1);
  EXPECT_NEAR(w.book.AutoVerbruiken[1].PrijsPerLiter, 2, 1e-9);
  // 10 times 4,40742 is shown as 44,07, and 44.07 / 2.20371 is 19.998; hence a wider margin than
  // for the price.
  EXPECT_NEAR(w.book.AutoVerbruiken[1].Bedrag, 20, 0.005) << "the total as shown, 44,07 fl";
}

}  // namespace
}  // namespace kv
