// The consumption window without a window: its options through its window-data words, the
// caption and period, and entering or changing one day's readings.
#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"
#include "engine/consumption/KVGLWBeheer.h"
#include "engine/consumption/KVGLWVerbruik.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

// Checks the consumption window's logic by calling its functions directly, with no form on screen.
// The options test writes a set of options into a window-data entry, looks at the raw words and
// reads them back. The GLWInvoer tests share a small book: each opens an entry for a day, edits
// its rows as a user would, stores it and looks the readings up in the book again. The scripted
// dialog host stands in for the user, so an answer has to be queued before the store call that
// asks for it. The last tests cover page views, the period and the caption.
TEST(GLWVensterOpties, TheOptionsComeBackAndAFreshBookStartsWithEnergyAndCompleteMonthsOff) {
  TFormDataEntry fresh{};
  const TGLWVensterOpties d = ReadGLWVensterOpties(fresh);
  EXPECT_FALSE(d.EnergieTotaal);
  EXPECT_FALSE(d.CompleteMonthsOnly);
  // The entry is all zero, so this true cannot come from a stored word: it is the default used
  // when the group's marker is absent.
  EXPECT_TRUE(d.VraagDownload1980);
  EXPECT_EQ(d.WoningNr, 0);

  TGLWVensterOpties o;
  o.SorteerKolomStanden = 3;
  o.SorteerModusKosten = 2;
  o.WoningNr = 7;
  o.TotalenPerGroep = true;
  o.MaandKosten = true;
  o.VraagDownload1980 = false;
  o.GemPerMaand = true;
  o.EnergieTotaal = true;
  o.CompleteMonthsOnly = true;
  o.Weer.WeerStation = 280;
  o.Weer.WeerStartJaar = 2019;
  o.Weer.WeerEindJaar = 2023;
  o.Weer.Schakelaars[5] = true;  // against the day of the year
  o.Weer.GraaddagRefTemp = 15.5;
  o.Weer.ZwGemPeriode = 7;
  o.Weer.AvgStdDev = true;
  TFormDataEntry e{};
  EXPECT_FALSE(ReadGLWVensterOpties(e).WeerBewaard);
  WriteGLWVensterOpties(e, o);
  e[kFdInUse] = 1;  // the base form marks the entry when it stores it
  // The markers and a few words at their byte offsets, little-endian.
  auto word = [&](std::size_t offset) { return e[offset] | (e[offset + 1] << 8); };
  for (std::size_t marker : {527u, 297u, 337u, 341u, 345u, 349u}) EXPECT_EQ(word(marker), 11111) << marker;
  EXPECT_EQ(word(41), 7);
  EXPECT_EQ(word(33), 3);
  EXPECT_EQ(word(267), 1);
  EXPECT_EQ(word(347), 1);
  EXPECT_EQ(word(299), 280);
  EXPECT_EQ(word(315), 1);
  // The reference temperature is kept in tenths so that it fits an integer word: 15.5 becomes 155.
  EXPECT_EQ(word(327), 155);
  EXPECT_EQ(word(335), 1);

  const TGLWVensterOpties back = ReadGLWVensterOpties(e);
  EXPECT_EQ(back.SorteerKolomStanden, 3);
  EXPECT_EQ(back.SorteerModusKosten, 2);
  EXPECT_EQ(back.WoningNr, 7);
  EXPECT_TRUE(back.TotalenPerGroep);
  EXPECT_TRUE(back.MaandKosten);
  // AutoYAs was not set on o; it must come back false although the options around it are on.
  EXPECT_FALSE(back.AutoYAs);
  EXPECT_FALSE(back.VraagDownload1980);
  EXPECT_TRUE(back.GemPerMaand);
  EXPECT_TRUE(back.EnergieTotaal);
  EXPECT_TRUE(back.CompleteMonthsOnly);
  // The test never sets WeerBewaard on o: reading reports it true because the weather group's
  // marker is present. The weather checks below only mean something when it is.
  ASSERT_TRUE(back.WeerBewaard);
  EXPECT_EQ(back.Weer.WeerStation, 280);
  EXPECT_EQ(back.Weer.WeerEindJaar, 2023);
  EXPECT_TRUE(back.Weer.Schakelaars[5]);
  EXPECT_FALSE(back.Weer.Schakelaars[0]);
  EXPECT_DOUBLE_EQ(back.Weer.GraaddagRefTemp, 15.5);
  EXPECT_EQ(back.Weer.ZwGemPeriode, 7);
  EXPECT_TRUE(back.Weer.AvgStdDev);

  // A group whose marker is missing is not read back.
  struct Case {
    std::size_t marker;
    bool TGLWVensterOpties::*field;
    // What the field must read as without its marker. Each fallback is the opposite of the value
    // stored in e, so a reader that ignores the marker fails on every row.
    bool fallback;
  } cases[] = {{527, &TGLWVensterOpties::TotalenPerGroep, false},
               {337, &TGLWVensterOpties::VraagDownload1980, true},
               {345, &TGLWVensterOpties::EnergieTotaal, false},
               {349, &TGLWVensterOpties::CompleteMonthsOnly, false},
               {297, &TGLWVensterOpties::WeerBewaard, false}};
  for (const Case& c : cases) {
    TFormDataEntry zonder = e;
    // Clearing the low byte is enough: 11111 is 0x2B67, and without the 0x67 the word reads
    // 0x2B00, or 11008, which no longer matches the marker.
    zonder[c.marker] = 0;
    EXPECT_EQ(ReadGLWVensterOpties(zonder).*c.field, c.fallback) << c.marker;
  }
}

// A book with one home and three consumptions, numbered 1 to 3 in the order they are added. Gas
// was last read ten days before `dag`, electricity has a reading on `dag` itself, and the closed
// old meter has one twenty days earlier. The tests rely on these gaps, so moving a date here
// changes which rows are enabled and which prices are proposed.
class GLWInvoer : public ::testing::Test {
protected:
  GLWInvoer() {
    huis = NieuweWoning(book, "Dorpsstraat 1");
    for (const char* naam : {"Gas", "Stroom", "Oude meter"}) {
      auto t = NieuwGLWType(book, huis, dag);
      t->Naam = naam;
      t->Eenheid1 = "m3";
      book.GLWTypes.Add(*t);
    }
    book.GLWTypes[3].Afgesloten = 1;
    Stand(1, dag - 10, 900, 0.8, 200);
    Stand(2, dag, 5000, 0.25, 100);
    Stand(3, dag - 20, 70, 0, 0);
  }
  // Adds a reading for home 1 straight to the book, past the checks and questions of
  // GLWInvoerStore. It does not look for an existing reading, so the caller must pick a free day
  // to keep one reading per consumption per day.
  void Stand(int type, TDateTime datum, double stand, double prijs, double vast) {
    WGasLichtWater2 s;
    s.Woningnummer = 1;
    s.Verbruiktypenummer = type;
    s.Datum = datum;
    s.Meterstand = stand;
    s.PrijsPerEenheid = prijs;
    s.VasteKosten = vast;
    book.GLWStanden.Add(s);
  }
  // Returns the first matching reading inside the book itself, or null when that day has none.
  // Tests call it again after each store to see the current state.
  const WGasLichtWater2* Find(int type, TDateTime datum) const {
    for (const auto& s : book.GLWStanden)
      if (s.Verbruiktypenummer == type && s.Datum == datum) return &s;
    return nullptr;
  }

  ScriptedDialogHost host;
  Book book;
  TFormatSettings fs = DutchFormatSettings();
  TDateTime dag = EncodeDate(2024, 3, 10);
  int huis = 0;
};

TEST_F(GLWInvoer, NewModeShowsTheDaysReadingsDisabledAndProposesTheLastPrices) {
  TGLWInvoer inv = GLWInvoerOpen(book, 1, false, dag, 1, fs);
  ASSERT_EQ(inv.Rijen.size(), 2u) << "a closed consumption has no row for new readings";
  const TGLWInvoerRij& gas = inv.Rijen[0];
  EXPECT_TRUE(gas.Enabled);
  EXPECT_EQ(gas.Stand, "");
  EXPECT_EQ(gas.StandHint, "Laatste stand: 900");
  // Gas has no reading on `dag`, so price and fixed costs are proposed from the one ten days
  // earlier. Prices are shown with four decimals, fixed costs with two.
  EXPECT_EQ(gas.Prijs, "0,8000");
  EXPECT_EQ(gas.Vast, "200,00");
  const TGLWInvoerRij& stroom = inv.Rijen[1];
  EXPECT_FALSE(stroom.Enabled) << "that day has its reading already";
  EXPECT_EQ(stroom.Stand, "5000");
  EXPECT_EQ(stroom.Prijs, "0,2500");

  EXPECT_EQ(GLWInvoerOpen(book, 1, true, dag - 20, 1, fs).Rijen.size(), 3u) << "a change keeps the closed row";
  // Shown in guilders.
  EXPECT_EQ(GLWInvoerOpen(book, 1, false, dag, 2.20371, fs).Rijen[0].Vast, "440,74");
}

TEST_F(GLWInvoer, AReadingThatIsNoNumberIsRefusedAndNothingIsStored) {
  struct Case {
    const char* stand;
    // Each case spoils one field and leaves the other valid, so the reported field can only be the
    // spoiled one.
    const char* prijs;
    TGLWInvoerFout::TVeld veld;
  } cases[] = {{"12a", "0,8", TGLWInvoerFout::Stand}, {"950", "acht", TGLWInvoerFout::Prijs}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stand);
    TGLWInvoer inv = GLWInvoerOpen(book, 1, false, dag, 1, fs);
    inv.Rijen[0].Stand = c.stand;
    inv.Rijen[0].Prijs = c.prijs;
    const int voor = book.GLWStanden.Count();
    const auto fout = GLWInvoerStore(book, inv, fs);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->Rij, 0);
    EXPECT_EQ(fout->Veld, c.veld);
    EXPECT_EQ(book.GLWStanden.Count(), voor);
  }
  // One message for each refused store; the host is not cleared between the two cases.
  EXPECT_EQ(host.Count(), 2u);

  // The amounts are typed in guilders here. GLWInvoerStore is given no rate, so it must use the
  // one the entry was opened with: 2,20371 / 2.20371 is stored as a price of 1.0. The meter
  // reading is no amount and stays 950.5.
  TGLWInvoer inv = GLWInvoerOpen(book, 1, false, dag, 2.20371, fs);
  inv.Rijen[0].Stand = "950,5";
  inv.Rijen[0].Prijs = "2,20371";
  inv.Rijen[0].Vast = "";
  inv.Rijen[0].Opmerking = "na de vakantie";
  // An empty result means the entry was stored; a filled one names the row and field that were
  // refused.
  ASSERT_FALSE(GLWInvoerStore(book, inv, fs));
  const WGasLichtWater2* s = Find(1, dag);
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->Meterstand, 950.5);
  EXPECT_DOUBLE_EQ(s->PrijsPerEenheid, 1.0);
  EXPECT_DOUBLE_EQ(s->VasteKosten, 0);
  EXPECT_EQ(GetRemarkText(book, s->OpmerkingNr), "na de vakantie");
}

// The yearly fixed costs are an amount: typed with a thousands point they are stored as the field
// writes them; what is no amount is refused naming the field, and nothing is stored.
TEST_F(GLWInvoer, TheFixedCostsAreReadAsAnAmount) {
  // A point before exactly three digits separates thousands, so 1.250 is 1250, while in 12.50 it
  // is the decimal point. 1.25.0 fits neither reading and is refused. An empty field counts as
  // zero.
  struct Case {
    const char* typed;
    double stored;  // -1: refused
  } cases[] = {{"1.250", 1250}, {"1.250,00", 1250}, {"12.50", 12.5}, {"200", 200}, {"", 0}, {"1.25.0", -1},
               {"veel", -1}};
  TDateTime day = dag;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.Clear();
    // Every case gets a day of its own, from dag + 1 on. On a day that already has a gas reading
    // the store would ask about overwriting instead of just saving.
    ++day;
    TGLWInvoer inv = GLWInvoerOpen(book, 1, false, day, 1, fs);
    inv.Rijen[0].Stand = "950";
    inv.Rijen[0].Vast = c.typed;
    const int before = book.GLWStanden.Count();
    const auto fout = GLWInvoerStore(book, inv, fs);
    if (c.stored < 0) {
      ASSERT_TRUE(fout);
      EXPECT_EQ(fout->Veld, TGLWInvoerFout::Vast);
      EXPECT_EQ(book.GLWStanden.Count(), before);
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_NE(host.Messages()[0].find("Vast per jaar"), std::string::npos) << host.Messages()[0];
      continue;
    }
    ASSERT_FALSE(fout);
    const WGasLichtWater2* s = Find(1, day);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->VasteKosten, c.stored);
    // Shown again as stored.
    if (c.stored >= 1000) {
      // The field writes no thousands point, so both 1.250 and 1.250,00 come back in this one
      // form.
      EXPECT_EQ(GLWInvoerOpen(book, 1, true, day, 1, fs).Rijen[0].Vast, "1250,00");
    }
  }
}

TEST_F(GLWInvoer, ADayWithAReadingIsOverwrittenOnlyAfterTheQuestion) {
  for (const int answer : {mrNo, mrYes}) {
    TGLWInvoer inv = GLWInvoerOpen(book, 1, false, dag, 1, fs);
    inv.Rijen[1].Enabled = true;  // as if the day was typed before the row was disabled
    inv.Rijen[1].Stand = "5010";
    host.Answer(answer);
    // Answering no is not an error: the result is empty both times and only the stored reading
    // tells the answers apart. The gas row, left without a reading, is not refused either.
    ASSERT_FALSE(GLWInvoerStore(book, inv, fs));
    EXPECT_DOUBLE_EQ(Find(2, dag)->Meterstand, answer == mrYes ? 5010 : 5000);
  }
  // Shows that the question was really asked in both rounds; an unused answer would mean a silent
  // overwrite or a silent skip.
  EXPECT_TRUE(host.AllAnswersUsed());
  int count = 0;
  for (const auto& s : book.GLWStanden) count += s.Verbruiktypenummer == 2 && s.Datum == dag;
  EXPECT_EQ(count, 1) << "one reading per consumption per day";
}

TEST_F(GLWInvoer, ChangingADaysDateMovesItsReadingsUnlessTheNewDayHasThem) {
  Stand(1, dag, 950, 0.8, 200);
  // Onto a free day: both readings of the day move.
  TGLWInvoer inv = GLWInvoerOpen(book, 1, true, dag, 1, fs);
  EXPECT_FALSE(GLWDagHeeftStanden(book, 1, dag + 1));
  // Only the entry's date changes; the rows still hold what was read from the old day, and the
  // store moves those readings rather than adding copies.
  inv.InvoerDatum = dag + 1;
  ASSERT_FALSE(GLWInvoerStore(book, inv, fs));
  EXPECT_TRUE(Find(1, dag + 1) && Find(2, dag + 1));
  EXPECT_FALSE(GLWDagHeeftStanden(book, 1, dag));

  // Onto a day where gas has a reading: gas stays with a warning, electricity moves.
  Stand(1, dag + 5, 990, 0.8, 200);
  // Opened again because the readings now stand on dag + 1; the earlier entry was made for a day
  // that is empty by now.
  inv = GLWInvoerOpen(book, 1, true, dag + 1, 1, fs);
  inv.InvoerDatum = dag + 5;
  // The clash is settled per consumption and gives a warning, not a refusal, so the result is
  // empty even though gas did not move.
  ASSERT_FALSE(GLWInvoerStore(book, inv, fs));
  EXPECT_DOUBLE_EQ(Find(1, dag + 1)->Meterstand, 950);
  EXPECT_DOUBLE_EQ(Find(1, dag + 5)->Meterstand, 990);
  EXPECT_TRUE(Find(2, dag + 5));
  // This count covers both stores, so the move to the free day gave no message.
  ASSERT_EQ(host.Count(), 1u);
  // rfind from position 0 compares only the start of the message; the date that follows is left
  // out of the check.
  EXPECT_EQ(host.Messages()[0].rfind("U heeft de datum gewijzigd. Echter er bestaat al een meterstand voor Gas op ", 0), 0u);
}

TEST_F(GLWInvoer, ThePriceChangeAndTheRemarkPanelFindTheReadingsOfOneConsumptionOnTheChosenDays) {
  Stand(1, dag, 950, 0.8, 200);
  Stand(1, dag + 30, 990, 0.8, 200);
  // Gas on two of the three days; the other consumption's reading on `dag` is not listed.
  const TGLWSelectie sel = GLWStandenOpDagen(book, 1, 1, {dag - 10, dag, dag + 1});
  ASSERT_EQ(sel.Standen.size(), 2u);
  // Van and Tot span the readings found, not the days chosen: dag + 1 was chosen but has no
  // reading, so the period ends on `dag`.
  EXPECT_EQ(sel.Van, dag - 10);
  EXPECT_EQ(sel.Tot, dag);
  // Only the price; then only the fixed costs. The reading on the unselected day keeps both.
  GLWPrijzenWijzigen(book, sel.Standen, 0.95, std::nullopt);
  EXPECT_DOUBLE_EQ(Find(1, dag)->PrijsPerEenheid, 0.95);
  EXPECT_DOUBLE_EQ(Find(1, dag - 10)->VasteKosten, 200);
  // An absent value leaves that field as it was, which is why the 0.95 set before must survive
  // this call.
  GLWPrijzenWijzigen(book, sel.Standen, std::nullopt, 180);
  EXPECT_DOUBLE_EQ(Find(1, dag - 10)->PrijsPerEenheid, 0.95);
  EXPECT_DOUBLE_EQ(Find(1, dag - 10)->VasteKosten, 180);
  EXPECT_DOUBLE_EQ(Find(1, dag + 30)->PrijsPerEenheid, 0.8);
  EXPECT_DOUBLE_EQ(Find(1, dag + 30)->VasteKosten, 200);
  EXPECT_DOUBLE_EQ(Find(2, dag)->PrijsPerEenheid, 0.25);

  // The remark panel: the remark first, a new meter's start reading without one, else nothing.
  WGasLichtWater2& nieuw = book.GLWStanden[sel.Standen[1]];
  // `nieuw` refers to the record in the book, as sel.Standen holds positions in GLWStanden, so the
  // panel sees these changes without a store.
  nieuw.NieuweMeter = 1;
  nieuw.StartStand = 12.5f;
  EXPECT_EQ(GLWOpmerkingPaneel(book, 1, 1, dag, fs), "Opmerking: Nieuwe meter. Startstand: 12,5");
  nieuw.OpmerkingNr = StoreRemark(book, 0, "meter gewisseld");
  // NieuweMeter is still set here, so this shows that the remark wins over the start reading.
  EXPECT_EQ(GLWOpmerkingPaneel(book, 1, 1, dag, fs), "Opmerking: meter gewisseld");
  EXPECT_EQ(GLWOpmerkingPaneel(book, 1, 2, dag, fs), "") << "the other consumption's reading has neither";
  EXPECT_EQ(GLWOpmerkingPaneel(book, 1, 1, dag + 1, fs), "") << "no reading that day";
}

TEST(GLWPaginas, ThePagesWithoutATableOfTheirOwnKeepThePreviousView) {
  struct Case {
    // `vorige` is the view shown before, 0 when there was none. Pages 1, 2 and 4 choose their own
    // view; 0, 5 and 6 keep the previous one, or fall back to view 1: page 5 after view 2 gives 2,
    // after none gives 1.
    int page, vorige, want;
  } cases[] = {{1, 0, 1}, {2, 1, 2}, {4, 2, 4}, {0, 0, 1}, {0, 3, 3}, {5, 2, 2}, {5, 0, 1}, {6, 4, 4}};
  for (const Case& c : cases) EXPECT_EQ(GLWWeergaveVanPagina(c.page, c.vorige), c.want) << c.page << " " << c.vorige;
  EXPECT_EQ(GLWPrintTitel(1), "Verbruik");
  EXPECT_EQ(GLWPrintTitel(4), "Maandverbruik");
}

TEST(GLWPeriode, TheStoredPeriodOnlyWhenItLiesWithinTheReadings) {
  Book book;
  ScriptedDialogHost host;
  const int huis = NieuweWoning(book, "Huis");
  const TDateTime today = EncodeDate(2024, 6, 15);
  // With no readings in the book the period is the whole calendar year of `today`.
  EXPECT_EQ(GLWWoningPeriode(book, 1, today).Start, EncodeDate(2024, 1, 1));
  EXPECT_EQ(GLWWoningPeriode(book, 1, today).Eind, EncodeDate(2024, 12, 31));
  for (TDateTime d : {EncodeDate(2023, 2, 1), EncodeDate(2023, 12, 1)}) {
    WGasLichtWater2 s;
    s.Woningnummer = 1;
    s.Verbruiktypenummer = 1;
    s.Datum = d;
    book.GLWStanden.Add(s);
  }
  struct Case {
    // The stored period is taken whole or not at all. In the second case only the start lies
    // before the first reading, yet the end is not kept either: 1 April gives way to the last
    // reading, 1 December. Zero dates likewise give the span of the readings.
    TDateTime start, eind, wantStart, wantEind;
  } cases[] = {{EncodeDate(2023, 3, 1), EncodeDate(2023, 4, 1), EncodeDate(2023, 3, 1), EncodeDate(2023, 4, 1)},
               {EncodeDate(2022, 3, 1), EncodeDate(2023, 4, 1), EncodeDate(2023, 2, 1), EncodeDate(2023, 12, 1)},
               {0, 0, EncodeDate(2023, 2, 1), EncodeDate(2023, 12, 1)}};
  for (const Case& c : cases) {
    // The home keeps its dates as 16-bit whole day numbers, hence the cast; a time of day would be
    // lost.
    book.Woningen[huis].StartDatum = static_cast<uint16_t>(c.start);
    book.Woningen[huis].EindDatum = static_cast<uint16_t>(c.eind);
    const TGLWPeriode p = GLWWoningPeriode(book, 1, today);
    EXPECT_EQ(p.Start, c.wantStart);
    EXPECT_EQ(p.Eind, c.wantEind);
  }
  // The caption is built from the name and dates passed in, without a look at the book, so the
  // caller has to work out the period first.
  EXPECT_EQ(GLWVerbruikCaption("Huis", EncodeDate(2023, 2, 1), EncodeDate(2023, 12, 1), DutchFormatSettings()),
            "Gas, elektra en waterverbruik \"Huis\"  01-02-2023 t/m 01-12-2023");
}

}  // namespace
}  // namespace kv
