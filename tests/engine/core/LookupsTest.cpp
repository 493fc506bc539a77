// Lookups over the book: account numbers with and without preference for bank accounts,
// names that differ in case, remarks and pictures with their ids, display texts, deleting a
// counterparty or document with every reference, and the default source and group.
#include <gtest/gtest.h>

#include <string>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

const TDateTime kLookupsToday = EncodeDate(2024, 6, 15);

// A new fixture is made for each test, so sources, ids and counters start afresh. Members are
// constructed in order of declaration: clock must stay ahead of session and book ahead of build,
// because the later one is built from the earlier.
class Lookups : public ::testing::Test {
protected:
  Lookups() : clock(kLookupsToday), session(clock), build(book, 2022, 2024) {}

  // Returns the position in book.Relaties, which counts from 1 and is not the id: after Relatie(5,
  // ...) in an empty book the position is 1, while lookups by id want 5.
  int Relatie(int id, const std::string& naam, const std::string& voornaam, uint8_t categorie = 0) {
    KVRelaties r;
    r.Nummer = id;
    r.Naam = naam;
    r.Voornaam = voornaam;
    r.Categorie = categorie;
    return book.Relaties.Add(r);
  }
  // Also returns a position, not the id. The number lands in JaarVolgNr, which the tests fill with
  // a year such as 2023 or with a plain 1.
  int DigiDoc(int id, const std::string& naam, int nummer, uint8_t soort = 0) {
    WDigiDoc d;
    d.DigiDocNr = id;
    d.Omschrijving = naam;
    d.JaarVolgNr = nummer;
    d.DocumentType = soort;
    return book.DigiDocs.Add(d);
  }

  // Catches message boxes raised inside engine calls, though it is passed to none of them, so a
  // test can count them and read the last.
  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
};

TEST_F(Lookups, AccountNumberPrefersTheBankAccountOnlyWhenAsked) {
  const int64_t account = 123456789;
  const int spaar = build.Bron("Spaarrekening", 0);
  const int oud = build.Bron("Oude bank", 1, {2022});
  const int bank = build.Bron("Betaalrekening", 1);
  const int lening = build.Bron("Lening", 2);
  // All four share one number, so only the year, the preference and the order of adding can decide
  // which is found.
  for (int b : {spaar, oud, bank, lening}) book.Bronnen[b].Rekeningnummer = account;

  EXPECT_EQ(FindBronByRekeningNr(book, 2024, false, account), spaar);  // the first match
  EXPECT_EQ(FindBronByRekeningNr(book, 2024, true, account), bank);    // though a savings source comes first
  EXPECT_EQ(FindBronByRekeningNr(book, 2022, true, account), oud);     // the first bank account active that year
  // With this source changed to type 5, the one bank account left is active in 2022 only, so the
  // preference finds nothing for 2024 and falls back.
  book.Bronnen[bank].Brontype = 5;
  EXPECT_EQ(FindBronByRekeningNr(book, 2024, true, account), lening);  // no bank account: the last match
  EXPECT_EQ(FindBronByRekeningNr(book, 2025, false, account), 0);      // not a book year
  EXPECT_EQ(FindBronByRekeningNr(book, 2024, false, 0), 0);
  EXPECT_EQ(FindBronByRekeningNr(book, 2024, false, 987), 0);
}

// A miss is 0 for sources, counterparties, remarks and documents but -1 for the other lookups
// here, so a caller must compare with the value of the function it calls.
TEST_F(Lookups, NamesMatchWithoutRegardToCaseAndMissesGiveTheirOwnValue) {
  const int bron = build.Bron("Énergie", 6);
  book.Bronnen[bron].Sneltoets = 3;
  GroepBuilder groepen(book);
  const int groep = groepen.Groep("Vaste lasten", 2023, {bron});
  belegingsfondsen f;
  f.Naam = "Wereldfonds";
  f.FondsCode = "WRLD";
  book.Belfondsen.Add(f);
  WSelecties sel;
  sel.Naam = "Boodschappen";
  book.Selecties.Add(sel);

  // The source has shortcut 3, yet it is found by its bare name as well as by the form with "<3>".
  // Folding É to é shows that case is ignored beyond ASCII.
  EXPECT_EQ(FindBronByName(book, "éNERGIE"), bron);
  EXPECT_EQ(FindBronByName(book, "energie <3>"), 0);  // É and E are different letters
  EXPECT_EQ(FindBronByName(book, "Énergie <3>"), bron);
  EXPECT_EQ(FindBronByName(book, "Onbekend"), 0);
  EXPECT_EQ(FindGroepByName(book, "VASTE LASTEN", 2023), groep);
  // Year -1 searches without regard to the year; 2024 misses because the group exists in 2023
  // only.
  EXPECT_EQ(FindGroepByName(book, "vaste lasten", -1), groep);
  EXPECT_EQ(FindGroepByName(book, "vaste lasten", 2024), -1);
  EXPECT_EQ(FindBelfondsByName(book, "wereldfonds"), 1);
  EXPECT_EQ(FindBelfondsByCode(book, "wrld"), 1);
  EXPECT_EQ(FindBelfondsByCode(book, "Wereldfonds"), -1);
  EXPECT_EQ(FindSelectieByName(book, "BOODSCHAPPEN"), 1);
  EXPECT_EQ(FindSelectieByName(book, "Kleding"), -1);
  EXPECT_EQ(FindAutoOSByName(book, "Huur", 2024), -1);
  EXPECT_EQ(FindFormulaByName(book, "Netto", 2024), -1);
  EXPECT_EQ(FindAutoIndex(book, 1), -1);
  EXPECT_EQ(FindWoningIndex(book, 1), -1);
  EXPECT_EQ(FindRelatieIndex(book, 1), 0);
  EXPECT_EQ(FindRemarkIndex(book, 1), 0);
  EXPECT_EQ(FindDigiDocIndex(book, 1), 0);
}

TEST_F(Lookups, MainGroupOfASourceAndItsLine) {
  const int a = build.Bron("Boodschappen", 6);
  const int b = build.Bron("Kleding", 6);
  GroepBuilder groepen(book);
  // Holds both sources and is added first, so a search that took the first group with the source
  // would return this one; the Hoofdgroep mark set below has to decide.
  const int los = groepen.Groep("Los", 2024, {a, b});            // not a main group
  const int hoofd = groepen.Groep("Huishouden", 2024, {b, a});
  book.Groepen[hoofd].Hoofdgroep = 1;
  EXPECT_EQ(FindGroepWithBron(book, a, 2024), hoofd);
  EXPECT_EQ(FindGroepLineWithBron(book, a, 2024), book.Groepen[hoofd].HoofdgroepNummer);
  EXPECT_NE(book.Groepen[hoofd].HoofdgroepNummer, book.Groepen[los].HoofdgroepNummer);
  EXPECT_EQ(FindGroepWithBron(book, a, 2023), -1);
  EXPECT_EQ(FindGroepLineWithBron(book, a, 2023), 0);
}

// Id 0 asks for a new remark; a known id overwrites its text and comes back unchanged.
TEST_F(Lookups, RemarksGetConsecutiveIdsAndAnUnknownIdStoresNothing) {
  const int first = StoreRemark(book, 0, "Eerste");
  const int second = StoreRemark(book, 0, "Tweede");
  EXPECT_EQ(first, 2);  // the counter starts at 1 and holds the last id handed out
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(book.RemarkIdCounter, second);

  EXPECT_EQ(StoreRemark(book, first, "Eerste, bijgewerkt"), first);
  EXPECT_EQ(GetRemarkText(book, first), "Eerste, bijgewerkt");
  EXPECT_EQ(StoreRemark(book, 99, "Verloren"), 0);
  EXPECT_EQ(book.WOSRemarks.Count(), 2);

  // Stored text is cut at 200 characters: 250 go in and 200 come back.
  const std::string lang(250, 'x');
  EXPECT_EQ(GetRemarkText(book, StoreRemark(book, 0, lang)), std::string(200, 'x'));
  EXPECT_EQ(GetRemarkText(book, 0), "");
  EXPECT_EQ(GetRemarkText(book, 42), "");
}

TEST_F(Lookups, PicturesAreFoundWhateverTheCaseAndNewOnesFollowTheLastId) {
  EXPECT_EQ(FindOrAddBitmap(book, "huis.png"), 1);
  // The next id comes from the last id, 7 + 1 = 8, not from the count, which would give 2.
  book.Bitmaps[1].Nummer = 7;  // ids need not be dense
  EXPECT_EQ(FindOrAddBitmap(book, "Auto.PNG"), 8);
  EXPECT_EQ(FindOrAddBitmap(book, "HUIS.png"), 7);
  EXPECT_EQ(FindOrAddBitmap(book, "auto.png"), 8);
  EXPECT_EQ(book.Bitmaps.Count(), 2);

  SetBitmapTransparent(book, 8, 1);
  EXPECT_EQ(GetBitmapTransparent(book, 8), 1);
  EXPECT_EQ(GetBitmapTransparent(book, 7), 0);
  EXPECT_EQ(GetBitmapFileName(book, 8), "Auto.PNG");
  EXPECT_EQ(GetBitmapFileName(book, 3), "");
}

TEST_F(Lookups, DisplayTexts) {
  const int bron = build.Bron("Betaalrekening", 1);
  EXPECT_EQ(GetBronDisplayName(book, bron), "Betaalrekening");
  book.Bronnen[bron].Sneltoets = 4;
  EXPECT_EQ(GetBronDisplayName(book, bron), "Betaalrekening <4>");

  Relatie(5, "Bakker", "Utrecht");
  Relatie(6, "Slager", "");
  EXPECT_EQ(GetRelatieName(book, 5), "Bakker, Utrecht");
  EXPECT_EQ(GetRelatieName(book, 6), "Slager");
  EXPECT_EQ(GetRelatieName(book, 7), "");
  // Returns the position, 1, where GetRelatieIdByName returns the id. It needs the whole display
  // text, so the bare name misses.
  EXPECT_EQ(FindRelatieByDisplayName(book, "bakker, utrecht"), 1);
  EXPECT_EQ(FindRelatieByDisplayName(book, "Bakker"), 0);
  EXPECT_EQ(FindRelatieByName(book, "Bakker"), 1);
  EXPECT_EQ(GetRelatieIdByName(book, "Slager"), 6);

  DigiDoc(3, "Polis", 2023);
  EXPECT_EQ(GetDigiDocText(book, 3), "Polis - 2023");
  EXPECT_EQ(FindDigiDocIdByText(book, "polis - 2023"), 3);

  WBezittingen fiets;
  fiets.Omschrijving = "Fiets";
  book.Bezittingen.Add(fiets);
  fiets.VolgNr = 2;
  book.Bezittingen.Add(fiets);
  EXPECT_EQ(GetBezittingName(book, 1), "Fiets");
  EXPECT_EQ(GetBezittingName(book, 2), "Fiets-2");

  book.RelatieSoorten[0] = "Winkel";
  // Category 99 reads its name from slot 12; asking for 12 itself gives an empty name.
  book.RelatieSoorten[12] = "Oud";
  EXPECT_EQ(GetRelatieSoortName(book, 0), "Winkel");
  EXPECT_EQ(GetRelatieSoortName(book, 99), "Oud");
  EXPECT_EQ(GetRelatieSoortName(book, 12), "");

  WFormula f;
  f.Eenheid = "kWh";
  const int formule = book.Formules.Add(f);
  EXPECT_EQ(GetFormulaName(book, session, formule), "\xE2\x82\xAC");  // the display currency
  book.Formules[formule].GebruikEenheid = 1;
  EXPECT_EQ(GetFormulaName(book, session, formule), "kWh");
}

TEST_F(Lookups, CounterpartyLookupsByCreditorIdAndCategory) {
  // Added first, but with category 99, which FirstRelatieId passes over; it therefore answers 11
  // and not 10.
  Relatie(10, "Oud bedrijf", "", 99);
  const int energie = Relatie(11, "Energie", "Arnhem");
  book.Relaties[energie].IncassantID = "NL12ZZZ345";
  EXPECT_EQ(FindRelatieByZString(book, "nl12zzz345"), energie);
  EXPECT_EQ(FindRelatieByZString(book, ""), 0);  // the old counterparty has no creditor id either
  EXPECT_EQ(FirstRelatieId(book), 11);
}

TEST_F(Lookups, DocumentNumbersPerName) {
  DigiDoc(1, "Polis", 2021, 4);
  DigiDoc(2, "Polis", 2023, 5);
  // The years are out of order, so the highest number, 2023 at position 2, has to win over the
  // document added last. The next number is then 2023 + 1 = 2024.
  DigiDoc(3, "Polis", 2022, 6);
  book.DigiDocSoorten[3] = "Verzekering";
  EXPECT_EQ(FindLastDigiDocByName(book, "POLIS"), 2);
  EXPECT_EQ(NextDigiDocNr(book, "polis"), 2024);
  EXPECT_EQ(NextDigiDocNr(book, "Garantiebewijs"), 1);
  // The type comes from the first document of that name, 4, and not from the one with the highest
  // number, which has 5.
  EXPECT_EQ(GetDigiDocSoortByName(book, "Polis"), 4);
  EXPECT_EQ(FindDigiDocCategorie(book, "Verzekering"), 3);
  EXPECT_EQ(FindDigiDocCategorie(book, "verzekering"), 0);  // exact
}

TEST_F(Lookups, TransactionDescriptionLayout) {
  const int van = build.Bron("Betaalrekening", 1);
  const int naar = build.Bron("Huur", 4);
  Overschrijvingen w = BookBuilder::Tx(van, naar, EncodeDate(2024, 3, 1), 1234.5);
  EXPECT_EQ(OSDescription(book, session, w),
            "01-03-2024 van \"Betaalrekening\" naar \"Huur\" t.w.v.\xE2\x82\xAC 1.234,50");
  w.Code = "HUUR";
  EXPECT_EQ(OSDescription(book, session, w),
            "01-03-2024 van \"Betaalrekening\" naar \"Huur\" t.w.v.\xE2\x82\xAC 1.234,50 Code: \"HUUR\"");
}

TEST_F(Lookups, DeletingTheOnlyCounterpartyClearsEveryReference) {
  const int bank = build.Bron("Betaalrekening", 1);
  const int winkel = build.Bron("Boodschappen", 6);
  Relatie(5, "Bakker", "Utrecht");
  book.Bronnen[winkel].StandaardRelatienummer = 5;
  Overschrijvingen w = BookBuilder::Tx(bank, winkel, EncodeDate(2024, 3, 1), 10);
  w.RelatieNummer = 5;
  ASSERT_TRUE(InsertWOS(book, session, w));
  // The same transaction again, ten days ahead on 25 June 2024, now put in the list of future
  // ones, which must be cleared as well.
  w.Datum = w.BoekDatum = kLookupsToday + 10;
  AddToekWOS(book, w);
  WBezittingen bez;
  bez.Relatienummer = 5;
  book.Bezittingen.Add(bez);
  WAutoVerbruik tank;
  tank.Relatienummer = 5;
  book.AutoVerbruiken.Add(tank);
  AutoOverschrijvingen aos;
  aos.RelatieNummer = 5;
  book.AutoWOS.Add(aos);

  // Takes the position, 1, while the references to clear hold the id, 5; the function has to get
  // from one to the other before the record is gone.
  EXPECT_TRUE(DeleteRelation(book, 1));
  EXPECT_EQ(book.Relaties.Count(), 0);
  EXPECT_EQ(book.Bronnen[winkel].StandaardRelatienummer, 0);
  EXPECT_EQ(book.FirstWOS()->RelatieNummer, 0);
  EXPECT_EQ(book.ToekWOS[1]->RelatieNummer, 0);
  EXPECT_EQ(book.Bezittingen[1].Relatienummer, 0);
  EXPECT_EQ(book.AutoVerbruiken[1].Relatienummer, 0);
  EXPECT_EQ(book.AutoWOS[1].RelatieNummer, 5);  // recurring transactions keep theirs
  EXPECT_EQ(host.Count(), 0u);

  // The list is empty now, so position 1 no longer exists: the call returns false and raises one
  // message that names the function.
  EXPECT_FALSE(DeleteRelation(book, 1));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("Functie: KZAlgFunkties - DeleteRelation"), std::string::npos);
}

TEST_F(Lookups, DeletingADocumentClearsItsReferencesAndMovesTheRestDown) {
  const int bank = build.Bron("Betaalrekening", 1);
  const int winkel = build.Bron("Boodschappen", 6);
  DigiDoc(3, "Bon", 1);
  DigiDoc(4, "Polis", 1);
  Overschrijvingen w = BookBuilder::Tx(bank, winkel, EncodeDate(2024, 3, 1), 10);
  w.DigiDocNr = 3;
  ASSERT_TRUE(InsertWOS(book, session, w));
  w.DigiDocNr = 4;
  ASSERT_TRUE(InsertWOS(book, session, w));
  AutoOverschrijvingen aos;
  aos.DigiDocNr = 3;
  book.AutoWOS.Add(aos);
  WBezittingen bez;
  bez.DigiDocNr = 3;
  book.Bezittingen.Add(bez);

  DeleteDigiDoc(book, 1);
  ASSERT_EQ(book.DigiDocs.Count(), 1);
  // The remaining document moves to position 1 but keeps id 4, so references to it need no change.
  EXPECT_EQ(book.DigiDocs[1].DigiDocNr, 4);
  // Unlike DeleteRelation, this also clears recurring transactions.
  EXPECT_EQ(book.AutoWOS[1].DigiDocNr, 0);
  EXPECT_EQ(book.Bezittingen[1].DigiDocNr, 0);
  EXPECT_EQ(book.FirstWOS()->DigiDocNr, 0);
  EXPECT_EQ(book.LastWOS()->DigiDocNr, 4);  // inserted last, behind the other
}

TEST_F(Lookups, DefaultSourceAndGroup) {
  const int oud = build.Bron("Oud", 1, {2022});
  const int bank = build.Bron("Betaalrekening", 1);
  session.CurBoekjaar = 2024;

  book.Opties.Standardbron = 9;  // beyond the sources: cleared
  EXPECT_EQ(CurrentBronIndex(book, session), bank);
  EXPECT_EQ(book.Opties.Standardbron, 0);
  book.Opties.Standardbron = oud;  // not active this year
  EXPECT_EQ(CurrentBronIndex(book, session), bank);
  session.CurBoekjaar = 2022;
  EXPECT_EQ(CurrentBronIndex(book, session), oud);
  EXPECT_EQ(CountActieveBronnen(book, 2022), 2);
  EXPECT_EQ(CountActieveBronnen(book, 2024), 1);
  // One active year inside the period is enough: 2022 counts although 2021 is not a book year. A
  // period that ends before it starts holds no year and gives false.
  EXPECT_TRUE(BronActiefInPeriode(book, oud, 2021, 2022));
  EXPECT_FALSE(BronActiefInPeriode(book, oud, 2023, 2024));
  EXPECT_FALSE(BronActiefInPeriode(book, oud, 2022, 2021));

  GroepBuilder groepen(book);
  const int vast22 = groepen.Groep("Vast", 2022, {oud});
  const int ander24 = groepen.Groep("Ander", 2024, {bank});
  const int vast24 = groepen.Groep("Vast", 2024, {bank});
  // The option holds the entry of 2022. For 2024 the entry in the same line is wanted, and since
  // another group of 2024 comes first, taking the first would give the wrong one.
  book.Opties.StandardGroup = vast22;
  EXPECT_EQ(CurrentGroepIndex(book, 2024), vast24);  // the standard group's entry that year
  EXPECT_EQ(CurrentGroepIndex(book, 2023), 0);
  book.Opties.StandardGroup = 0;
  EXPECT_EQ(CurrentGroepIndex(book, 2024), ander24);
  const int line = book.Groepen[vast22].HoofdgroepNummer;
  // The line number taken from the 2022 entry also covers the one of 2024, so a period touching
  // 2024 is active and 2023 alone is not.
  EXPECT_TRUE(GroepActiefInPeriode(book, line, 2023, 2024));
  EXPECT_FALSE(GroepActiefInPeriode(book, line, 2023, 2023));

  // The year is changed in place: 2030 lies past the last book year and becomes the fallback 2023,
  // while 2022 is in range and stays.
  int year = 2030;
  CheckYearInRange(book, year, 2023);
  EXPECT_EQ(year, 2023);
  year = 2022;
  CheckYearInRange(book, year, 2023);
  EXPECT_EQ(year, 2022);
}

TEST_F(Lookups, FirstFundOfTheCurrentYear) {
  session.CurBoekjaar = 2024;
  EXPECT_EQ(FirstBelfondsIndex(book, session), 0);
  const int a = build.Fonds("Obligaties");
  const int b = build.Fonds("Aandelen");
  // Clears the 2024 slot of the first fund's source, so that fund no longer counts in that year
  // and the second is returned.
  book.Bronnen[book.Belfondsen[a].BronNr].SubPagina[YearSlot(2024)] = 0;
  EXPECT_EQ(FirstBelfondsIndex(book, session), b);
}

}  // namespace
}  // namespace kv
