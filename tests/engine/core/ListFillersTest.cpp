// The lists the windows show: the newest distinct codes, groups per line and year, account
// numbers, counterparties, the source picker's list and chart series names.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

using Strings = std::vector<std::string>;
const TDateTime kListFillersToday = EncodeDate(2024, 6, 15);

class ListFillers : public ::testing::Test {
protected:
  ListFillers() : clock(kListFillersToday), session(clock), build(book, 2022, 2024) {
    bank = build.Bron("Betaalrekening", 1);
    winkel = build.Bron("Boodschappen", 6);
    session.CurBoekjaar = 2024;
  }

  void Boek(TDateTime date, double bedrag, const std::string& code = "") {
    Overschrijvingen w = BookBuilder::Tx(bank, winkel, date, bedrag);
    w.Code = code;
    ASSERT_TRUE(InsertWOS(book, session, w));
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, winkel = 0;
  Strings list{"oud"};
};

TEST_F(ListFillers, CodeListKeepsThe254NewestDistinctCodes) {
  // 300 transactions with 300 codes, one a day: the newest has code 300.
  for (int k = 1; k <= 300; ++k) Boek(EncodeDate(2023, 1, 1) + k, 1, "C" + std::to_string(k));
  FillOSCodeList(book, list);
  ASSERT_EQ(list.size(), 254u);
  EXPECT_EQ(list.front(), "C300");
  EXPECT_EQ(list.back(), "C47");
}

TEST_F(ListFillers, DistinctValuesSkipEmptyTextsAndCaseRepeats) {
  Boek(EncodeDate(2024, 1, 1), 1, "huur");
  Boek(EncodeDate(2024, 1, 2), 1, "");
  Boek(EncodeDate(2024, 1, 3), 1, "Energie");
  Boek(EncodeDate(2024, 1, 4), 1, "HUUR");
  FillOSCodeList(book, list);
  EXPECT_EQ(list, (Strings{"HUUR", "Energie"}));

  // The three SEPA lists read their own field the same way.
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) p->Kenmerk = p->Code + "-k";
  FillKenmerkList(book, list);
  EXPECT_EQ(list, (Strings{"HUUR-k", "Energie-k", "-k"}));
  FillIncassantIDList(book, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(ListFillers, GroupListTakesEachLineOnce) {
  GroepBuilder groepen(book);
  const int vast23 = groepen.Groep("Vast", 2023, {bank});
  groepen.Groep("Vast", 2024, {bank});
  const int auto23 = groepen.Groep("Auto", 2023, {winkel});
  groepen.Groep("Extra", 2024, {winkel});
  book.Groepen[vast23].WeergevenAlsButton = 1;
  book.Groepen[auto23].Hoofdgroep = 1;

  FillGroepList(book, list, 2023, false, false);
  EXPECT_EQ(list, (Strings{"Auto", "Vast"}));  // in the order of the lines (alphabetical)
  FillGroepList(book, list, 2024, false, true);
  EXPECT_EQ(list, (Strings{"Auto", "Extra", "Vast"}));  // Auto from another year
  FillGroepList(book, list, 2024, true, true);
  EXPECT_EQ(list, (Strings{"Auto"}));  // only main groups and buttons
  FillGroepListRange(book, list, 2022, 2023);
  EXPECT_EQ(list, (Strings{"Auto", "Vast"}));
}

TEST_F(ListFillers, AccountNumbersOfSourcesThenNewOnesOfCounterparties) {
  book.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
  book.Bronnen[winkel].Rekeningnummer = 417164300;
  KVRelaties r;
  r.IBAN = "NL91ABNA0417164300";  // already there
  book.Relaties.Add(r);
  r.IBAN = "NL02RABO0123456789";
  book.Relaties.Add(r);
  r.IBAN = "";
  book.Relaties.Add(r);

  FillRekeningNrList(book, list);
  EXPECT_EQ(list, (Strings{"NL91ABNA0417164300", "417164300", "NL02RABO0123456789"}));
  book.Opties.IBANFormated = true;
  FillRekeningNrList(book, list);
  EXPECT_EQ(list, (Strings{"NL91 ABNA 0417 1643 00", "417164300", "NL91 ABNA 0417 1643 00", "NL02 RABO 0123 4567 89"}));
}

TEST_F(ListFillers, CounterpartiesWithTheirExtraLinesAndOldOnes) {
  KVRelaties r;
  r.Naam = "Bakker";
  r.Voornaam = "Piet";
  r.Plaats = "Utrecht";  // the place is no part of the list's text
  book.Relaties.Add(r);
  r.Naam = "Vroeger";
  r.Voornaam = "";
  r.Categorie = 99;
  book.Relaties.Add(r);
  FillRelatieList(book, list, true, true, false);
  EXPECT_EQ(list, (Strings{"<Geen>", "<Alle>", "Bakker, Piet"}));
  FillRelatieList(book, list, false, false, true);
  EXPECT_EQ(list, (Strings{"Bakker, Piet", "Vroeger"}));
}

TEST_F(ListFillers, DocumentNamesAreAddedOnceWithoutClearing) {
  for (const char* naam : {"Polis", "Bon", "POLIS"}) {
    WDigiDoc d;
    d.Omschrijving = naam;
    book.DigiDocs.Add(d);
  }
  FillDigiDocNameList(book, list);
  EXPECT_EQ(list, (Strings{"oud", "Polis", "Bon"}));
  book.DigiDocs[2].JaarVolgNr = 2024;
  FillDigiDocList(book, list, true);
  EXPECT_EQ(list, (Strings{"<Geen>", "Polis - 0", "Bon - 2024", "POLIS - 0"}));
  book.DigiDocSoorten = {};
  book.DigiDocSoorten[0] = "-";
  book.DigiDocSoorten[4] = "Garantie";
  FillDigiDocSoortList(book, list);
  EXPECT_EQ(list, (Strings{"Garantie"}));
}

TEST_F(ListFillers, FundsAndFormulasOfAYear) {
  const int a = build.Fonds("Obligaties");
  build.Fonds("Aandelen");
  book.Bronnen[book.Belfondsen[a].BronNr].SubPagina[YearSlot(2024)] = 0;
  FillBelfondsList(book, list, 2024);
  EXPECT_EQ(list, (Strings{"Aandelen"}));
  FillBelfondsList(book, list, -1);
  EXPECT_EQ(list, (Strings{"Obligaties", "Aandelen"}));
  FillBelfondsListRange(book, list, EncodeDate(2023, 5, 1), EncodeDate(2024, 2, 1));
  EXPECT_EQ(list, (Strings{"Obligaties", "Aandelen"}));

  WFormula f;
  f.Jaar = 2023;
  f.Naam = "Vorig jaar";
  book.Formules.Add(f);
  f.Jaar = 2024;
  f.Naam = "Netto";
  book.Formules.Add(f);
  FillFormulaList(book, list, 2024);
  EXPECT_EQ(list, (Strings{"Netto"}));
}

// The use of the last 365 days is counted from the newest transaction back; on a list in date
// order the walk stops at the first one a year old. A list out of order, or one holding a date
// that is no number (which the count takes as recent), is walked to its head: a recent
// transaction there still counts.
TEST_F(ListFillers, SourcePickerUseCountsTheLastYearWhateverTheListsOrder) {
  Boek(kListFillersToday - 800, 1);
  Boek(kListFillersToday - 700, 1);
  Boek(kListFillersToday - 365, 1);  // just outside
  Boek(kListFillersToday - 364, 1);
  Boek(kListFillersToday - 1, 1);
  Boek(kListFillersToday, 1);
  const struct {
    const char* name;
    TDateTime headDate;  // the date the oldest transaction gets
    int used;
  } cases[] = {
      {"in date order", kListFillersToday - 800, 3},
      {"a recent date at the head", kListFillersToday - 10, 4},
      {"no number at the head", std::numeric_limits<double>::quiet_NaN(), 4},
  };
  for (const auto& c : cases) {
    book.WOS.First()->Datum = c.headDate;
    book.WOS.DatesChanged();
    TBronList items;
    BuildBronList(book, session, items, 2024);
    for (const int bron : {bank, winkel}) {
      const auto it = std::find_if(items.begin(), items.end(), [bron](const TBronListItem& i) { return i.BronNr == bron; });
      ASSERT_NE(it, items.end()) << c.name;
      EXPECT_EQ(it->UsedCount, c.used) << c.name << ", " << it->Name;
    }
  }
}

TEST_F(ListFillers, SourcePickerListWithBalanceUseAndFundRole) {
  const int oud = build.Bron("Oude rekening", 1, {2022});
  const int fonds = build.Fonds("Wereldfonds");
  const belegingsfondsen& f = book.Belfondsen[fonds];
  book.Bronnen[winkel].Sneltoets = 2;
  book.Bronnen[bank].Startsaldo[YearSlot(2024)] = 1000.99;
  Boek(kListFillersToday - 364, 1.25);  // within the last 365 days (the year before)
  Boek(kListFillersToday - 365, 1.25);  // just outside
  Boek(kListFillersToday, -0.75);

  TBronList items;
  EXPECT_EQ(BuildBronList(book, session, items, 2024), 5);  // every source but the old one
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].BronNr, bank);
  EXPECT_EQ(items[0].Saldo, 1001);  // 1000.99 + 0.75, cut to whole euro
  EXPECT_EQ(items[0].UsedCount, 2);
  EXPECT_EQ(items[1].Name, "Boodschappen");
  EXPECT_EQ(items[1].Sneltoets, 2);
  EXPECT_EQ(items[1].Saldo, 0);  // -0.75, cut toward zero
  const std::vector<std::pair<int, uint8_t>> roles = {
      {f.BronNr, 3}, {f.KoersBronNr, 1}, {f.DividendBronNr, 2}, {f.KostenBronNr, 4}};
  for (const auto& [bron, kind] : roles) {
    const auto it = std::find_if(items.begin(), items.end(), [&, nr = bron](const TBronListItem& i) { return i.BronNr == nr; });
    ASSERT_NE(it, items.end());
    EXPECT_EQ(it->Kind, kind) << it->Name;
  }

  EXPECT_EQ(BuildBronList(book, session, items, 0), 6);  // any book year: the old one as well
  EXPECT_EQ(items[2].BronNr, oud);
  EXPECT_EQ(BuildBronList(book, session, items, 2030), -1);

  TBronListItem item;
  MakeBronListItem(book, session, bank, item);
  EXPECT_EQ(item.Saldo, 1001);
  EXPECT_EQ(item.UsedCount, 0);
  EXPECT_EQ(item.Kind, 0);
}

TEST_F(ListFillers, CrossPostingSourceIsOfferedTheBankTypeAndMustBeActive) {
  const int oud = build.Bron("Oude rekening", 1, {2022});
  host.Answer(mrYes);
  SelectKruispostBron(book, session, winkel);
  EXPECT_EQ(host.LastBox().message,
            "Boodschappen is geen Bankrekeningbron! Wilt u het brontype veranderen in \"Bankrekening\"?");
  EXPECT_EQ(book.Bronnen[winkel].Brontype, 1);
  EXPECT_EQ(book.Opties.KruisPostBron, winkel);

  SelectKruispostBron(book, session, oud);
  EXPECT_EQ(host.LastBox().message, "De kruispostbron \"Oude rekening\" is niet actief in het huidige boekjaar!");
  EXPECT_EQ(book.Opties.KruisPostBron, winkel);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(ListFillers, ChartSeriesByName) {
  const std::vector<std::string> series = {"Huur", "Energie", "Huur", "Water"};
  int position = 0;
  bool overflow = false;
  EXPECT_TRUE(FindGrafSerieByName(series, 4, "Huur", position, overflow));
  EXPECT_EQ(position, 3);  // the last equal one before the count
  EXPECT_FALSE(FindGrafSerieByName(series, 4, "Water", position, overflow));
  EXPECT_EQ(position, 4);  // series 4 is the one being added
  EXPECT_FALSE(overflow);
  const std::vector<std::string> many(120, "x");
  EXPECT_FALSE(FindGrafSerieByName(many, 120, "y", position, overflow));
  EXPECT_EQ(position, 100);
  EXPECT_TRUE(overflow);
}

}  // namespace
}  // namespace kv
