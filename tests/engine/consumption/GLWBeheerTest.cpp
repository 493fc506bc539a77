// Keeping locations, consumptions and readings: unique names, the degree-day reference in
// tenths, at most ten consumptions, a consumption stored only when every field is valid, and
// deleting, moving, copying and sorting readings with one reading per consumption per day.
#include <gtest/gtest.h>

#include "CountingListener.h"
#include "ScriptedDialogHost.h"
#include "engine/consumption/KVGLWBeheer.h"
#include "engine/consumption/KVGLWData.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace {

// Each test starts with a fresh book that holds two locations, at list indexes 1 and 2, and no
// consumptions or readings. Text shown to the user lands in host, where a test reads it back with
// Messages().
class GLWBeheer : public ::testing::Test {
protected:
  GLWBeheer() {
    book.Events = &events;
    huis = NieuweWoning(book, "Dorpsstraat 1");
    schuur = NieuweWoning(book, "Schuur");
  }
  // Members are destroyed in reverse order of declaration, so events goes before book. Detaching
  // it here keeps the book from holding a pointer to a destroyed object while it is itself being
  // destroyed.
  ~GLWBeheer() override { book.Events = nullptr; }

  // NieuwGLWType only proposes a record, so the helper adds it itself and returns its list index.
  // It returns 0 when the proposal is refused, which no stored record can have because the lists
  // count from 1.
  int AddType(int woningIndex, const std::string& naam) {
    auto t = NieuwGLWType(book, woningIndex, EncodeDate(2024, 1, 1));
    if (!t) return 0;
    t->Naam = naam;
    return book.GLWTypes.Add(*t);
  }
  // The parameters are list indexes, while a reading refers to its location and consumption by id,
  // so both are looked up here. The reading goes straight into the list with no check for a second
  // one on the same day.
  int AddStand(int woningIndex, int typeIndex, TDateTime datum, double stand, const std::string& opmerking = "") {
    WGasLichtWater2 s;
    s.Woningnummer = book.Woningen[woningIndex].Woningnummer;
    s.Verbruiktypenummer = book.GLWTypes[typeIndex].Verbruiktypenummer;
    s.Datum = datum;
    s.Meterstand = stand;
    if (!opmerking.empty()) s.OpmerkingNr = StoreRemark(book, 0, opmerking);
    return book.GLWStanden.Add(s);
  }
  // Returns the days of one consumption in the order of the book's list, not sorted. Matching on
  // the id means a moved reading counts for its new consumption.
  std::vector<double> Dagen(int typeIndex) const {
    std::vector<double> d;
    for (const auto& s : book.GLWStanden)
      if (s.Verbruiktypenummer == book.GLWTypes[typeIndex].Verbruiktypenummer) d.push_back(s.Datum);
    return d;
  }

  // The host is declared before the book, so it already exists when the constructor body adds
  // locations and it outlives the book.
  ScriptedDialogHost host;
  Book book;
  TBookEvents events;
  TFormatSettings fs = DutchFormatSettings();
  int huis = 0, schuur = 0;
};

TEST_F(GLWBeheer, LocationNamesAreUniqueWithoutRegardToCase) {
  ASSERT_EQ(huis, 1);
  ASSERT_EQ(schuur, 2);
  // Index and id are both 2 only because nothing has been deleted yet; the end of this test shows
  // them apart.
  EXPECT_EQ(book.Woningen[2].Woningnummer, 2);
  EXPECT_EQ(book.Woningen[2].NaamOverige1, "Overige 1");
  EXPECT_EQ(book.Woningen[2].NaamOverige2, "Overige 2");
  EXPECT_EQ(book.Woningen[2].GraaddagReferentie, 150);

  EXPECT_EQ(NieuweWoning(book, "SCHUUR"), 0);
  // A blank name is refused without a message: the list checked below holds only the two texts
  // about the duplicate name.
  EXPECT_EQ(NieuweWoning(book, "  "), 0);
  EXPECT_EQ(book.Woningen.Count(), 2);

  TWoningInvoer invoer = WoningInvoerVan(book.Woningen[huis], fs);
  invoer.Naam = "schuur";
  // A second, valid change travels with the refused name, so a store that writes field by field
  // would be caught.
  invoer.Overige1 = "Zonnepanelen";
  EXPECT_FALSE(StoreWoning(book, huis, invoer, fs));
  EXPECT_EQ(book.Woningen[huis].Naam, "Dorpsstraat 1");
  EXPECT_EQ(book.Woningen[huis].NaamOverige1, "Overige 1") << "a refused name stores nothing";
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{WoningNaamBestaatText("SCHUUR"), WoningNaamBestaatText("schuur")}));

  invoer.Naam = "DORPSSTRAAT 1";  // its own name in other capitals is fine
  EXPECT_TRUE(StoreWoning(book, huis, invoer, fs));
  EXPECT_EQ(book.Woningen[huis].Naam, "DORPSSTRAAT 1");
  EXPECT_EQ(book.Woningen[huis].NaamOverige1, "Zonnepanelen");
  // A new location takes the highest id in use + 1, also after a deletion.
  DeleteWoning(book, huis);
  // NieuweWoning returns a list index, which is what Woningen[] takes. The remaining location has
  // id 2, so the new id is 3 although only two locations exist.
  EXPECT_EQ(book.Woningen[NieuweWoning(book, "Kerkweg 3")].Woningnummer, 3);
}

TEST_F(GLWBeheer, TheDegreeDayReferenceIsStoredInTenthsWithinItsRange) {
  // The stored value is the typed one times ten, from 1 to 255. A comma and a point both work as
  // decimal sign. 18,25 gives 182.5 and goes to the even 182, while 18.35 gives 183.5 and goes to
  // 184. 25.56 and 0.04 are refused, not pulled back to the nearest bound.
  struct Case {
    const char* text;
    int stored;  // tenths afterwards; starts at 150
    const char* warning;
  } cases[] = {
      {"0.1", 1, nullptr},       {"25.5", 255, nullptr},        {"18,25", 182, nullptr},  // halves to even
      {"18.35", 184, nullptr},   {"0", 150, kGraaddagBereikText}, {"25.6", 150, kGraaddagBereikText},
      {"25.56", 150, kGraaddagBereikText}, {"0.04", 150, kGraaddagBereikText}, {"-3", 150, kGraaddagBereikText},
      {"warm", 150, "Het veld \"Graaddagen referentie temperatuur\" bevat geen geldig getal: \"warm\"."},
      {"1O,5", 150, "Het veld \"Graaddagen referentie temperatuur\" bevat geen geldig getal: \"1O,5\"."},
      {"", 150, "Het veld \"Graaddagen referentie temperatuur\" is leeg. Vul een getal in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // An accepted case leaves its own value behind, so each case has to start again from 150.
    book.Woningen[huis].GraaddagReferentie = 150;
    host.Clear();
    TWoningInvoer invoer = WoningInvoerVan(book.Woningen[huis], fs);
    EXPECT_EQ(invoer.Referentie, "15,0");
    invoer.Referentie = c.text;
    // The stored flag is off and the typed one is on, so the flag afterwards tells whether the
    // rest of the location was written.
    book.Woningen[huis].WindEffect = 0;
    invoer.Wind = true;
    // A refused reference stores nothing of the location: the window stays with what was typed.
    EXPECT_EQ(StoreWoning(book, huis, invoer, fs), c.warning == nullptr);
    EXPECT_EQ(book.Woningen[huis].GraaddagReferentie, c.stored);
    EXPECT_EQ(book.Woningen[huis].WindEffect, c.warning ? 0 : 1);
    EXPECT_EQ(host.Messages(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
  }
}

TEST_F(GLWBeheer, ALocationHoldsAtMostTenConsumptions) {
  // The book has no consumptions yet, so these take ids and indexes 1 to 10.
  for (int i = 1; i <= 10; ++i) ASSERT_GT(AddType(huis, "V" + std::to_string(i)), 0);
  EXPECT_EQ(AddType(schuur, "Elders"), 11) << "the limit is per location";
  // Ids are numbered over the whole book, not per location.
  EXPECT_EQ(book.GLWTypes[11].Verbruiktypenummer, 11);
  EXPECT_FALSE(NieuwGLWType(book, huis, 45000));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Er kunnen maximaal 10 verbruiken per woning aangemaakt worden!"});
  // This frees one place at the first location. The highest id in use is still 11, so the next
  // proposal gets 12 and the gap at 3 is not filled.
  DeleteGLWType(book, 3);
  const auto weer = NieuwGLWType(book, huis, EncodeDate(2024, 5, 6));
  ASSERT_TRUE(weer);
  EXPECT_EQ(weer->Verbruiktypenummer, 12);
  EXPECT_EQ(weer->Woningnummer, 1);
  EXPECT_EQ(weer->Hoofdverbruiksoort, gsGas);
  EXPECT_EQ(weer->StandDecimalen, 1);
  EXPECT_EQ(weer->Eenheid1Decimalen, 2);
  EXPECT_EQ(weer->Eenheid2Decimalen, 1);
  EXPECT_DOUBLE_EQ(weer->Eenheid2Factor, 1.0);
  EXPECT_DOUBLE_EQ(weer->StartDatum, EncodeDate(2024, 5, 6));
  EXPECT_EQ(weer->VoorschotDatum, EncodeDate(2024, 5, 6));
  // Eleven were stored and one was deleted, so a count of 11 would mean that the proposal had been
  // added.
  EXPECT_EQ(book.GLWTypes.Count(), 10) << "a proposed consumption is not in the book until stored";
}

TEST_F(GLWBeheer, ANewConsumptionIsProposedTheUnitsOfItsKind) {
  // The fallback for the two kinds a user names himself. Its units and factor come back unchanged,
  // but its empty name becomes "Verbruik".
  const TGLWTypeVoorstel eigen{"st", "x", 3, ""};
  struct Case {
    int soort;
    const char* e1;
    const char* e2;
    double factor;
    const char* naam;
  } cases[] = {{gsGas, "m3", "Ltr", 1000, "Gas"},
               {gsElektra, "kWh", "W", 1000.0 / 24, "Elektra"},
               {gsWater, "m3", "Ltr", 1000, "Water"},
               {gsOverige1, "st", "x", 3, "Verbruik"},
               {gsOverige2, "st", "x", 3, "Verbruik"}};
  for (const Case& c : cases) {
    const TGLWTypeVoorstel v = GLWTypeVoorstel(c.soort, eigen);
    EXPECT_EQ(v.Eenheid1, c.e1);
    EXPECT_EQ(v.Eenheid2, c.e2);
    EXPECT_DOUBLE_EQ(v.Factor, c.factor);
    EXPECT_EQ(v.Naam, c.naam);
  }
  // With 15 significant digits the factor shows two digits before the comma and thirteen after it,
  // the last one rounded up.
  EXPECT_EQ(FormatGeneral(GLWTypeVoorstel(gsElektra, eigen).Factor, 15, 0, fs), "41,6666666666667");
}

TEST_F(GLWBeheer, AConsumptionIsStoredOnlyWhenEveryFieldIsValid) {
  const int gas = AddType(huis, "Gas");
  // A reference into the list, so StoreGLWType changes the book's record directly. It stays usable
  // because this test adds no further consumptions.
  WGLWType& t = book.GLWTypes[gas];
  t.PrijsPerEenheid = 0.5;
  double gasKWh = 9.769;
  // A complete valid input, built once and kept const. Each case below copies it and spoils a
  // single field, so a refusal can come only from that field.
  const TGLWTypeInvoer goed = [&] {
    TGLWTypeInvoer i = GLWTypeInvoerVan(t, gasKWh, true, 2.20371, fs);
    i.Naam = "";
    i.Eenheid1 = "kwh";
    i.Factor = "41,5";
    i.Voorschot = "1250,9";
    i.Prijs = "0,8";
    i.GasM3NaarKWh = "9,8";
    i.Weertype = 4;
    return i;
  }();
  struct Case {
    const char* veld;
    // A pointer to member lets the loop overwrite a different text field in each case.
    std::string TGLWTypeInvoer::*member;
    TGLWTypeFout::TVeld fout;
  } cases[] = {{"factor", &TGLWTypeInvoer::Factor, TGLWTypeFout::Factor},
               {"voorschot", &TGLWTypeInvoer::Voorschot, TGLWTypeFout::Voorschot},
               {"prijs", &TGLWTypeInvoer::Prijs, TGLWTypeFout::Prijs},
               {"gas", &TGLWTypeInvoer::GasM3NaarKWh, TGLWTypeFout::GasM3NaarKWh}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.veld);
    TGLWTypeInvoer i = goed;
    i.*c.member = "1,2x";
    // A copy by value, taken before the call, since t itself is what a faulty store would change.
    const WGLWType voor = t;
    const auto f = StoreGLWType(t, gasKWh, i, true, 2.20371, fs);
    // A filled result names the field that was refused; an empty one means that everything was
    // stored.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Veld, c.fout);
    EXPECT_EQ(t.Naam, voor.Naam) << "no field stored before the bad one";
    EXPECT_EQ(t.Eenheid1, voor.Eenheid1);
    EXPECT_DOUBLE_EQ(t.Eenheid2Factor, voor.Eenheid2Factor);
    EXPECT_DOUBLE_EQ(t.PrijsPerEenheid, 0.5);
    EXPECT_DOUBLE_EQ(gasKWh, 9.769);
  }
  // The host is not cleared between the cases, so four refusals with one message each add up to
  // four.
  EXPECT_EQ(host.Count(), 4u);

  ASSERT_FALSE(StoreGLWType(t, gasKWh, goed, true, 2.20371, fs));
  EXPECT_EQ(t.Naam, "Gas") << "an empty gas name is the kind's";
  EXPECT_EQ(t.Eenheid1, "kWh");
  EXPECT_DOUBLE_EQ(t.Eenheid2Factor, 41.5);
  // The advance is kept in whole units and the decimals are cut off: 1250,9 becomes 1250, not
  // 1251.
  EXPECT_EQ(t.Voorschot, 1250);
  EXPECT_EQ(t.Weertype, 4);
  EXPECT_DOUBLE_EQ(t.PrijsPerEenheid, 0.8);
  EXPECT_DOUBLE_EQ(gasKWh, 9.8);

  TGLWTypeInvoer gulden = goed;
  // With the flag false the typed price is divided by the rate: 2.20371 / 2.20371 is stored as
  // 1.0. Reading it back multiplies again and shows four decimals, "2,2037".
  gulden.Prijs = "2,20371";
  // An empty advance counts as 0, unlike an empty degree-day reference, which is refused.
  gulden.Voorschot = "";
  gulden.Naam = "Stadsverwarming";
  gulden.Soort = gsOverige1;
  ASSERT_FALSE(StoreGLWType(t, gasKWh, gulden, false, 2.20371, fs));
  EXPECT_DOUBLE_EQ(t.PrijsPerEenheid, 1.0);
  EXPECT_EQ(t.Voorschot, 0);
  EXPECT_EQ(t.Naam, "Stadsverwarming");
  EXPECT_EQ(t.Hoofdverbruiksoort, gsOverige1);
  EXPECT_EQ(GLWTypeInvoerVan(t, gasKWh, false, 2.20371, fs).Prijs, "2,2037");
}

TEST_F(GLWBeheer, DeletingALocationTakesItsConsumptionsReadingsAndRemarks) {
  const int gas = AddType(huis, "Gas");
  const int water = AddType(schuur, "Water");
  // The readings of the two locations alternate, so deleting one neighbouring range would take the
  // wrong ones.
  AddStand(huis, gas, 45000, 10, "meteropname");
  AddStand(schuur, water, 45000, 3, "lek");
  AddStand(huis, gas, 45001, 12);
  ASSERT_EQ(book.WOSRemarks.Count(), 2);
  // Attached after the setup, so it counts only what the deletion reports.
  test::CountingListener listener(book);
  DeleteWoning(book, huis);
  EXPECT_EQ(book.Woningen.Count(), 1);
  // Schuur moves down from index 2 to 1, so the indexes in huis and schuur no longer hold after
  // this deletion.
  EXPECT_EQ(book.Woningen[1].Naam, "Schuur");
  ASSERT_EQ(book.GLWTypes.Count(), 1);
  EXPECT_EQ(book.GLWTypes[1].Naam, "Water");
  ASSERT_EQ(book.GLWStanden.Count(), 1);
  // The remark of the deleted reading came first, so this also shows that the surviving reading
  // still finds its own text.
  EXPECT_EQ(GetRemarkText(book, book.GLWStanden[1].OpmerkingNr), "lek");
  EXPECT_EQ(book.WOSRemarks.Count(), 1);
  EXPECT_EQ(listener.kinds[TRecordKind::Meters], 1) << "told once";
}

TEST_F(GLWBeheer, StoringAConsumptionTellsTheChannelOnce) {
  const int gas = AddType(huis, "Gas");
  // The proposal is made and filled in before the listener is attached; only the calls after that
  // are counted.
  auto water = NieuwGLWType(book, schuur, EncodeDate(2024, 2, 1));
  ASSERT_TRUE(water);
  water->Naam = "Water schuur";
  water->Eenheid1 = "m3";
  water->PrijsPerEenheid = 1.25;
  test::CountingListener listener(book);

  const int nieuw = AddGLWType(book, *water);
  ASSERT_EQ(nieuw, 2);
  EXPECT_EQ(book.GLWTypes[nieuw].Naam, "Water schuur");
  EXPECT_EQ(listener.kinds[TRecordKind::Meters], 1) << "added";

  // Changes are made on a copy and handed over whole, which is how ReplaceGLWType gets to report
  // them.
  WGLWType kopie = book.GLWTypes[gas];
  kopie.Naam = "Aardgas";
  kopie.Voorschot = 85;
  ReplaceGLWType(book, gas, kopie);
  EXPECT_EQ(book.GLWTypes[gas].Naam, "Aardgas");
  EXPECT_EQ(book.GLWTypes[gas].Voorschot, 85);
  EXPECT_EQ(listener.kinds[TRecordKind::Meters], 2) << "replaced";

  SluitGLWType(book, nieuw);
  EXPECT_EQ(book.GLWTypes[nieuw].Afgesloten, 1);
  EXPECT_EQ(book.GLWTypes[gas].Afgesloten, 0);
  EXPECT_EQ(listener.kinds[TRecordKind::Meters], 3) << "closed";
  EXPECT_EQ(listener.done, 3) << "each its own operation";

  // No such consumption: nothing stored, nothing told.
  ReplaceGLWType(book, 9, kopie);
  SluitGLWType(book, 9);
  EXPECT_EQ(book.GLWTypes.Count(), 2);
  EXPECT_EQ(listener.kinds[TRecordKind::Meters], 3);
}

TEST_F(GLWBeheer, DeletingAListOfReadingsDeletesExactlyThose) {
  const int gas = AddType(huis, "Gas");
  for (int d = 0; d < 5; ++d) AddStand(huis, gas, 45000 + d, d);
  // The list is unsorted on purpose. Deleting 4, 2 and 3 literally in that order would remove
  // 45003 and 45001, and then 45004, because by then index 3 holds that last reading.
  DeleteGLWSelected(book, {4, 2, 3});  // later indices move down as earlier ones go
  EXPECT_EQ(Dagen(gas), (std::vector<double>{45000, 45004}));
}

TEST_F(GLWBeheer, MovingOrCopyingSkipsDaysTheTargetHasAndSaysHowMany) {
  const int gas = AddType(huis, "Gas");
  const int doel = AddType(schuur, "Gas schuur");
  // Day d lands at index d + 1, and only the first reading carries a remark.
  for (int d = 0; d < 4; ++d) AddStand(huis, gas, 45000 + d, 100 + d, d == 0 ? "eerste" : "");
  // The target already has the days of source readings 2 and 4, so two of the four must be
  // skipped.
  AddStand(schuur, doel, 45001, 7);
  AddStand(schuur, doel, 45003, 8);
  struct Case {
    bool kopie;
    const char* melding;
  } cases[] = {{true, "2 verbruikgegevens niet gekopieerd omdat deze dubbele gegevens zouden veroorzaken!"},
               {false, "2 verbruikgegevens niet verplaatst omdat deze dubbele gegevens zouden veroorzaken!"}};
  // Both lists are saved together because a reading points to its remark by number; restoring only
  // one could leave those numbers without their text.
  struct {
    TRecordArray<WGasLichtWater2> GLWStanden;
    TRecordArray<WOSRemark> WOSRemarks;
  } const origineel{book.GLWStanden, book.WOSRemarks};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kopie ? "kopie" : "verplaatsen");
    book.GLWStanden = origineel.GLWStanden;
    book.WOSRemarks = origineel.WOSRemarks;
    host.Clear();
    const std::vector<int> lijst{1, 2, 3, 4};
    const int skipped = c.kopie ? CopyGLWSelected(book, lijst, schuur, doel) : MoveGLWSelected(book, lijst, schuur, doel);
    EXPECT_EQ(skipped, 2);
    EXPECT_EQ(host.Messages(), std::vector<std::string>{c.melding});
    std::vector<double> doelDagen = Dagen(doel);
    // Sorted first, because the position at which new readings land is not what is checked here.
    std::sort(doelDagen.begin(), doelDagen.end());
    EXPECT_EQ(doelDagen, (std::vector<double>{45000, 45001, 45002, 45003}));
    // A move takes away only what it could place: the skipped days 45001 and 45003 stay with the
    // source.
    EXPECT_EQ(Dagen(gas), c.kopie ? (std::vector<double>{45000, 45001, 45002, 45003}) : (std::vector<double>{45001, 45003}));
    // The target's own readings keep their values.
    for (const auto& s : book.GLWStanden) {
      if (s.Verbruiktypenummer == book.GLWTypes[doel].Verbruiktypenummer && s.Datum == 45001) {
        EXPECT_EQ(s.Meterstand, 7);
      }
    }
  }
  // A copy's remark is its own: deleting the original keeps the copy's.
  book.GLWStanden = origineel.GLWStanden;
  book.WOSRemarks = origineel.WOSRemarks;
  host.Clear();
  CopyGLWSelected(book, {1}, schuur, doel);
  // The copy is added at the end, so the count is also its index.
  const int kopie = book.GLWStanden.Count();
  ASSERT_GT(book.GLWStanden[kopie].OpmerkingNr, 0);
  EXPECT_NE(book.GLWStanden[kopie].OpmerkingNr, book.GLWStanden[1].OpmerkingNr);
  DeleteGLWSelected(book, {1});
  // Deleting reading 1 moves the copy down one place, hence kopie - 1.
  EXPECT_EQ(GetRemarkText(book, book.GLWStanden[kopie - 1].OpmerkingNr), "eerste");
}

TEST_F(GLWBeheer, AMoveOntoATargetWithReadingsInThePeriodAsksFirst) {
  const int doel = AddType(schuur, "Gas schuur");
  AddStand(schuur, doel, 45005, 7);
  // The one existing reading is on 45005. It lies past the end of the first period and exactly on
  // the start of the second, so only the third period has it inside.
  struct Case {
    TDateTime van, tot;
    bool asked;
  } cases[] = {{45000, 45004, false}, {45005, 45010, false}, {45000, 45010, true}};  // strictly between
  for (const Case& c : cases) {
    for (const int answer : {mrNo, mrYes}) {
      host.Clear();
      // An answer is queued only where a question is expected, and AllAnswersUsed() then proves
      // that it was really asked.
      if (c.asked) host.Answer(answer);
      EXPECT_EQ(GLWMoveCopyDoorgaan(book, schuur, doel, c.van, c.tot, fs), !c.asked || answer == mrYes);
      EXPECT_EQ(host.Count(), c.asked ? 1u : 0u);
      EXPECT_TRUE(host.AllAnswersUsed());
    }
  }
  // The host was cleared before each pass, so this is the question of the last case. Finding the
  // text at position 0 checks the beginning only, not the dates that follow.
  EXPECT_EQ(host.Messages()[0].rfind("Er bestaan al \"Gas schuur\" verbruikgegevens voor de locatie \"Schuur\" in de periode van ", 0), 0u);
}

TEST_F(GLWBeheer, SortingPutsReadingsInDateOrderAndKeepsADaysOrder) {
  const int gas = AddType(huis, "Gas");
  const int water = AddType(huis, "Water");
  // The meter values serve as labels for the order of entry: 1 and 3 share day 45003, so 1 must
  // still come before 3 after sorting.
  AddStand(huis, gas, 45003, 1);
  AddStand(huis, gas, 45001, 2);
  AddStand(huis, water, 45003, 3);
  AddStand(huis, water, 45002, 4);
  SortGLW(book);
  std::vector<double> standen;
  for (const auto& s : book.GLWStanden) standen.push_back(s.Meterstand);
  EXPECT_EQ(standen, (std::vector<double>{2, 4, 1, 3}));
  test::CountingListener listener(book);
  SortGLW(book);
  EXPECT_EQ(listener.calls, 0) << "an ordered list is left alone";
}

}  // namespace
}  // namespace kv
