// The fund editor's rules without its window: a new fund's code and four sources, what storing
// makes of the typed numbers (a bond's percent, guilders), the refusals and their texts, and the
// three ways deleting a fund ends: refused, switched off for the year, or gone with the formula
// terms that name funds moved along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroepBuilder.h"
#include "InvestmentsTestUtil.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepen.h"
#include "engine/investments/KVEditBelf.h"

namespace kv {
namespace {

using test::InvestmentsBook;

// Runs the edit rules on a book of 2023 and 2024 that starts with one fund, Wereldfonds with code
// WRLD. Most tests load the fund into a TBelfEditValues, change its typed fields and hand it to
// StoreBelfonds, then look at the fund, its sources and the messages the scripted host collected.
// Deleting goes through the same host, so an answer has to be queued before the call that asks. A
// fund refers to its four sources by number, which is why the tests check both lists.
class EditBelf : public InvestmentsBook {
protected:
  // The fund's values as the editor shows them in euro.
  TBelfEditValues Values(int f) const { return LoadBelfValues(book, session, f, true); }
};

TEST_F(EditBelf, ANewFundTakesTheFirstFreeCodeAndFourNamedSourcesOfTheirTypes) {
  // With BF1 taken, the first free number is 2, so the new fund gets BF2 although a higher code,
  // bf3, is also in use.
  book.Belfondsen[fonds].FondsCode = "BF1";
  const int other = build.Fonds("Rentefonds");
  book.Belfondsen[other].FondsCode = "bf3";
  const int groep = GroepBuilder(book).Groep("Beleggingen", 2024, {});
  // The bit position is the source type: bits 11 and 8 admit the fund's own source and its
  // dividend source. Type 12, the costs, has no bit here and stays out of the group.
  book.Groepen[groep].BrontypeMasker = static_cast<uint16_t>((1u << 11) | (1u << 8));
  session.DefaultSubPagina = 2;
  const int bronnen = book.Bronnen.Count();

  const int f = NewBelfonds(book, session, "Obligatiefonds Europa");
  // Funds are numbered from 1: the fixture's is 1, Rentefonds is 2, so the new one is 3.
  ASSERT_EQ(f, 3);
  const belegingsfondsen& n = book.Belfondsen[f];
  EXPECT_EQ(n.FondsCode, "BF2");
  EXPECT_EQ(n.DecimalenAantal, 4);
  EXPECT_EQ(n.DecimalenKoers, 4);
  EXPECT_EQ(book.Bronnen.Count(), bronnen + 4);
  // The fund's own source goes on the session's default page, 2 here, and the other three on page
  // 1. Its name has two spaces after the colon where the others have one.
  struct {
    int bron;
    uint8_t type;
    const char* naam;
    int subPagina;
  } expected[] = {{n.BronNr, 11, "BF2:  Obligatiefonds Europa", 2},
                  {n.KoersBronNr, 9, "BF2: Koerscorrectie", 1},
                  {n.DividendBronNr, 8, "BF2: Dividend", 1},
                  {n.KostenBronNr, 12, "BF2: Kosten", 1}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.naam);
    const WBronnen& b = book.Bronnen[e.bron];
    EXPECT_EQ(b.Brontype, e.type);
    EXPECT_EQ(b.Naam, e.naam);
    EXPECT_EQ(b.SubPagina[YearSlot(2024)], e.subPagina);
    // A new fund exists from the session's year on, so nothing may appear in the earlier year
    // 2023.
    EXPECT_FALSE(b.ActiveIn(2023));
  }
  // The fund's button waits to be placed; the group that takes funds and dividends took them.
  EXPECT_EQ(book.Bronnen[n.BronNr].ButtonX[YearSlot(2024)], -1);
  EXPECT_TRUE(IsBronInGroep(book, n.BronNr, groep));
  EXPECT_TRUE(IsBronInGroep(book, n.DividendBronNr, groep));
  EXPECT_FALSE(IsBronInGroep(book, n.KostenBronNr, groep));

  // Stored as a bond, the dividend source becomes the coupon source.
  TBelfEditValues v = Values(f);
  v.Obligatie = true;
  ASSERT_TRUE(StoreBelfonds(book, session, f, v));
  EXPECT_EQ(book.Bronnen[n.DividendBronNr].Naam, "BF2: Couponrente");
  EXPECT_EQ(n.Marker, 1);
}

TEST_F(EditBelf, StoringConvertsTheTypedNumbers) {
  // Worked through: 102,5 percent is 1.025 and 5000 x 1.025 = 5125; 22,0371 guilders / 2.20371 =
  // 10 euro. Costs are converted only when they are a fixed amount, so 0,5 percent stays 0.5 while
  // 22,0371 becomes 10. 1,234567 shares are rounded to four decimals, 1.2346, and 10 x 1.2346 =
  // 12.346 gives a start balance of 12.35.
  struct Case {
    const char* name;
    bool obligatie, euro, vasteKosten;
    const char *koers, *aantal, *kosten;
    double expectKoers, expectAantal, expectKosten, expectStart;
  } cases[] = {
      {"a bond's percent", true, true, false, "102,5", "5000", "1,5", 1.025, 5000, 1.5, 5125},
      {"a price in guilders", false, false, false, "22,0371", "3", "0,5", 10, 3, 0.5, 30},
      {"fixed costs in guilders", false, false, true, "22,0371", "2", "22,0371", 10, 2, 10, 20},
      {"shares cut to the decimals", false, true, false, "10", "1,234567", "0", 10, 1.2346, 0, 12.35},
  };
  // All cases store into the same fund, so each sets every field it depends on and leaves nothing
  // over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBelfEditValues v = Values(fonds);
    v.Obligatie = c.obligatie;
    v.Euro = c.euro;
    v.VasteKosten = c.vasteKosten;
    v.KoersText = c.koers;
    v.AantalText = c.aantal;
    v.AankoopText = c.kosten;
    v.VerkoopText = c.kosten;
    ASSERT_TRUE(StoreBelfonds(book, session, fonds, v));
    const belegingsfondsen& f = book.Belfondsen[fonds];
    EXPECT_NEAR(f.StartKoers[YearSlot(2024)], c.expectKoers, 1e-9);
    EXPECT_NEAR(f.StartAantal[YearSlot(2024)], c.expectAantal, 1e-9);
    EXPECT_NEAR(f.AankoopProvisie, c.expectKosten, 1e-9);
    EXPECT_NEAR(FondsSaldoStart(2024), c.expectStart, 1e-9);
    // Shown again as typed.
    const TBelfEditValues back = LoadBelfValues(book, session, fonds, c.euro);
    // Loading reverses the conversion and writes four decimals: 1.025 returns as 102,5000 for a
    // bond, and 10 euro as 22,0371 when guilders are asked for.
    EXPECT_EQ(back.KoersText, c.obligatie ? "102,5000" : c.euro ? "10,0000" : "22,0371");
  }
}

TEST_F(EditBelf, RefusalsKeepTheFundAsItWas) {
  const int other = build.Fonds("Rentefonds");
  book.Belfondsen[other].FondsCode = "RNT";
  // A name of spaces only counts as empty. Names and codes clash regardless of capitals, and the
  // message quotes the spelling that was typed.
  struct Case {
    const char* name;
    std::string naam, code;
    const char* message;
  } cases[] = {
      {"empty name", "  ", "WRLD", "De naam moet minstens 1 teken lang zijn"},
      {"the other's name in capitals", "RENTEFONDS", "WRLD",
       "Er bestaat al een Beleggingsfonds met de naam \"RENTEFONDS\"! Kies een andere naam."},
      {"empty code", "Wereldfonds Plus", "", "De fondscode moet minstens 1 teken lang zijn!"},
      {"the other's code", "Wereldfonds Plus", "rnt",
       "Er bestaat reeds een beleggingsfonds met de fondscode rnt! Kies een andere code."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.Clear();
    TBelfEditValues v = Values(fonds);
    v.Naam = c.naam;
    v.Code = c.code;
    // A valid price goes along with the bad name or code, so a store that wrote some fields before
    // refusing would show up as a start price other than 0.
    v.KoersText = "55";
    EXPECT_FALSE(StoreBelfonds(book, session, fonds, v));
    EXPECT_EQ(host.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(book.Belfondsen[fonds].Naam, "Wereldfonds");
    EXPECT_EQ(book.Belfondsen[fonds].StartKoers[YearSlot(2024)], 0);
  }
  // A number field that holds no number stores nothing either.
  host.Clear();
  TBelfEditValues v = Values(fonds);
  v.KoersText = "tien";
  EXPECT_FALSE(StoreBelfonds(book, session, fonds, v));
  EXPECT_EQ(host.Count(), 1u);
  EXPECT_EQ(book.Belfondsen[fonds].Marker, 0);
}

TEST_F(EditBelf, AShortImportLabelIsRefusedWhileTheRestIsStored) {
  book.Belfondsen[fonds].KoersImportLabel = "WERELD";
  TBelfEditValues v = Values(fonds);
  v.Naam = "Wereldfonds Groei";
  v.ImportLabel = "WRL";
  // The store still returns true, so the result alone does not tell that the label was turned
  // down; only the message does.
  ASSERT_TRUE(StoreBelfonds(book, session, fonds, v));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{
                                 "De koers importeer label moet minstens 4 karakters lang zijn! Label is niet gewijzigd!"});
  EXPECT_EQ(book.Belfondsen[fonds].KoersImportLabel, "WERELD");
  EXPECT_EQ(book.Belfondsen[fonds].Naam, "Wereldfonds Groei");
  EXPECT_EQ(book.Bronnen[book.Belfondsen[fonds].BronNr].Naam, "WRLD:  Wereldfonds Groei");
  // The minimum of four characters holds only for a label that is filled in. An empty one is
  // accepted and clears the stored label.
  v.ImportLabel = "";
  ASSERT_TRUE(StoreBelfonds(book, session, fonds, v));
  EXPECT_EQ(book.Belfondsen[fonds].KoersImportLabel, "");
}

TEST_F(EditBelf, AFundInUseInTheYearIsNotDeleted) {
  // No answer is queued after this purchase: the refusal comes without a question first.
  Koop(EncodeDate(2024, 3, 1), 10, 20);
  TBronVerwijderWerkblad werkblad;
  EXPECT_FALSE(DeleteBelfonds(book, session, fonds, werkblad));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Het beleggingsfonds is in gebruik en kan niet verwijderd worden!"});
  EXPECT_EQ(book.Belfondsen.Count(), 1);
}

TEST_F(EditBelf, AFundUsedInAnotherYearIsOnlySwitchedOffInThisOne) {
  // The purchase is booked with 2023 as the current year, which is then set back so that the
  // delete is judged for 2024.
  session.CurBoekjaar = 2023;
  Koop(EncodeDate(2023, 3, 1), 10, 20);
  session.CurBoekjaar = 2024;
  host.Answer(mrYes);
  TBronVerwijderWerkblad werkblad;
  EXPECT_TRUE(DeleteBelfonds(book, session, fonds, werkblad));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{BelfDeleteQuestion(TBelfDelete::SwitchOff, 2024)});
  // The comparison above takes its text from BelfDeleteQuestion itself, so this line is what pins
  // the wording and the year.
  EXPECT_NE(host.Messages()[0].find("is in 2024 nog niet gebruikt"), std::string::npos);
  const belegingsfondsen& f = book.Belfondsen[fonds];
  // All four sources go off together, but only for 2024; they must stay active in 2023, where the
  // purchase still refers to them.
  for (int bron : {f.BronNr, f.KoersBronNr, f.DividendBronNr, f.KostenBronNr}) {
    EXPECT_FALSE(book.Bronnen[bron].ActiveIn(2024)) << bron;
    EXPECT_TRUE(book.Bronnen[bron].ActiveIn(2023)) << bron;
  }
}

TEST_F(EditBelf, AFullDeleteMovesTheFormulaTermsAndTheLaterFunds) {
  const int second = build.Fonds("Rentefonds");
  const int third = build.Fonds("Techfonds");
  WFormula formula;
  formula.Naam = "Fondsen";
  formula.TermCount = 4;
  // The terms name funds 1, 2 and 3. When fund 2 goes, the first keeps its number, the second
  // becomes 0 and the third drops to 2, so it still means Techfonds.
  for (int k : {0, 1, 2}) {
    formula.Terms[k].Type = 3;
    formula.Terms[k].TypeNummer = k + 1;
  }
  formula.Terms[3].Type = 1;  // a source term: the bank comes before the fund's sources
  formula.Terms[3].TypeNummer = bank;
  book.Formules.Add(formula);
  const int bronnen = book.Bronnen.Count();
  // Kept as a name because the numbers do not survive the delete: fund 3 becomes fund 2 and its
  // sources move down as four before them disappear.
  const std::string thirdOwn = book.Bronnen[book.Belfondsen[third].BronNr].Naam;

  host.Answer(mrYes);
  TBronVerwijderWerkblad werkblad;
  ASSERT_TRUE(DeleteBelfonds(book, session, second, werkblad));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Beleggingsfonds wordt verwijderd! Doorgaan?"});
  ASSERT_EQ(book.Belfondsen.Count(), 2);
  EXPECT_EQ(book.Belfondsen[2].Naam, "Techfonds");
  EXPECT_EQ(book.Bronnen.Count(), bronnen - 4);
  EXPECT_EQ(book.Bronnen[book.Belfondsen[2].BronNr].Naam, thirdOwn) << "the later fund follows its sources";
  EXPECT_LT(FindBronByName(book, "Rentefonds"), 1);
  const WFormula& f = book.Formules[1];
  EXPECT_EQ(f.Terms[0].TypeNummer, 1);
  // The term of the deleted fund stays in its place with number 0; the terms after it do not close
  // up.
  EXPECT_EQ(f.Terms[1].TypeNummer, 0);
  EXPECT_EQ(f.Terms[2].TypeNummer, 2);
  EXPECT_EQ(f.Terms[3].TypeNummer, bank);
}

TEST_F(EditBelf, ActivatingAFundTakesTheLookOfItsNearestYear) {
  const belegingsfondsen& f = book.Belfondsen[fonds];
  // Page 0 means a source is not in use that year, so this switches the fund off for 2024 while
  // 2023 keeps its settings.
  for (int bron : {f.BronNr, f.KoersBronNr, f.DividendBronNr, f.KostenBronNr})
    book.Bronnen[bron].SubPagina[YearSlot(2024)] = 0;
  WBronnen& own = book.Bronnen[f.BronNr];
  own.AchtergrondKleur[YearSlot(2023)] = 0x123456;
  own.ButtonBreedte[YearSlot(2023)] = 240;
  session.DefaultSubPagina = 3;
  ActivateBelfonds(book, session, fonds);
  // The page comes from the session's default, not from 2023. Colour and width are copied from
  // 2023, but the button's position is not: it is -1 until placed.
  EXPECT_EQ(own.SubPagina[YearSlot(2024)], 3);
  EXPECT_EQ(own.AchtergrondKleur[YearSlot(2024)], 0x123456);
  EXPECT_EQ(own.ButtonBreedte[YearSlot(2024)], 240);
  EXPECT_EQ(own.ButtonX[YearSlot(2024)], -1);
  EXPECT_EQ(book.Bronnen[f.KostenBronNr].SubPagina[YearSlot(2024)], 1);
}

// A decimals counter changed: the field is read as a field of the decimals it was written with
// (a point before three digits groups thousands with two, is a decimal sign with more) and shown
// with the new count; what is no number stays as typed.
TEST_F(EditBelf, AnotherCountOfDecimalsShowsTheFieldsFigureAsItWasRead) {
  // The same text can give two figures: 1.250 from a field of two decimals is 1250, shown as
  // 1250,000, but from one of three it is 1.25, shown as 1,2500. In 12.5 only one digit follows
  // the point, so it is a decimal sign even with two decimals. The result is written with a comma
  // and without thousands separators.
  struct Case {
    const char* text;
    int from, to;
    const char* shown;
  } cases[] = {{"1.250", 2, 3, "1250,000"}, {"1.250,00", 2, 4, "1250,0000"}, {"1,250", 3, 2, "1,25"},
               {"1.250", 3, 4, "1,2500"},   {"12.5", 2, 3, "12,500"},       {"twaalf", 2, 3, "twaalf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BelfRedecimal(session, c.text, c.from, c.to), c.shown);
  }
}

}  // namespace
}  // namespace kv
