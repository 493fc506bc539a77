// The recurring transactions editor's rules: names unique in a year and not inside another's
// name on the same sources, the date and source checks, the repetition kinds, the amount in
// guilders, the remark, and making and deleting records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoOSBuilder.h"
#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/planning/KVAutoOSDigiDoc.h"
#include "engine/planning/KVAutoOverEdit.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

class AutoOverEdit : public ::testing::Test {
protected:
  AutoOverEdit() : clock(EncodeDate(2024, 6, 15)), session(clock), build(book, 2023, 2024) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    bank = build.Bron("Betaalrekening", 1);
    huur = build.Bron("Huur", 4);
    spaar = build.Bron("Spaarrekening", 1);
  }

  int Record(const std::string& naam, int year = 2024, int naar = 0) {
    return book.AutoWOS.Add(test::MakeAutoOS({year, bank, naar ? naar : huur, naam, 0, EncodeDate(year, 1, 1),
                                               EncodeDate(year, 12, 31), 1, true, 2, false, 0}));
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, huur = 0, spaar = 0;
};

struct TNameCase {
  const char* name;
  const char* other;      // a record of the same year
  int otherNaar;          // 0: the same sources
  int otherYear;
  const char* edited;
  bool stored;
  const char* message;    // the start of the warning; "" for none
};

class AutoOverEditNames : public AutoOverEdit, public ::testing::WithParamInterface<TNameCase> {};

TEST_P(AutoOverEditNames, NameRules) {
  const TNameCase& c = GetParam();
  Record(c.other, c.otherYear, c.otherNaar == 1 ? spaar : 0);
  const int mine = Record("Eigen");
  TAutoOverEdit edit(book, session, mine);
  TAutoOSFields f = edit.Fields(mine);
  f.Naam = c.edited;
  EXPECT_EQ(edit.Store(f), c.stored);
  EXPECT_EQ(book.AutoWOS[mine].Omschrijving, c.stored ? std::string(c.edited) : std::string("Eigen"));
  if (std::string(c.message).empty()) {
    EXPECT_EQ(host.Count(), 0u);
  } else {
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message.rfind(c.message, 0), 0u) << host.LastBox().message;
  }
}

// clang-format off
const TNameCase kNameCases[] = {
  {"SameNameOtherCaseIsADuplicate", "Huur", 0, 2024, "huur", false,
   "Er bestaat al een Automatische overschrijving met de naam \"huur\" in 2024! Kies een andere naam."},
  {"SameNameInAnotherYearIsAllowed", "Huur", 0, 2023, "Huur", true, ""},
  {"InsideAnotherNameOnTheSameSourcesIsRefused", "Huur garage", 0, 2024, "Huur", false,
   "De Automatische overschrijving \"Huur garage\" uit 2024 bevat \"Huur\" in zijn naam en heeft dezelfde VanBron en "
   "NaarBron.\r\rDe naam"},
  {"HoldingAnotherNameIsAccepted", "Huur garage", 0, 2024, "Huur garage extra", true, ""},
  {"InsideAnotherNameOnOtherSourcesIsAccepted", "Huur garage", 1, 2024, "Huur", true, ""},
  {"AnEmptyName", "Huur", 0, 2024, "", false, "De omschrijving moet minstens 1 teken lang zijn!"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, AutoOverEditNames, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoOverEdit, DatesKindsAndSourcesAreChecked) {
  const int i = Record("Huur");
  TAutoOverEdit edit(book, session, i);
  TAutoOSFields f = edit.Fields(i);
  f.Start = D(2024, 3, 1);
  f.Stop = D(2024, 3, 1);
  f.Modus = 1;
  EXPECT_FALSE(edit.Store(f));
  EXPECT_EQ(host.LastBox().message, "De einddatum mag niet voor de startdatum vallen! Wijzigingen niet opgeslagen!");
  f.Modus = 3;  // no end: the end field is ignored and the year becomes 2200
  f.Stop = D(2024, 2, 10);
  ASSERT_TRUE(edit.Store(f));
  EXPECT_EQ(book.AutoWOS[i].HerhalingModus, 3);
  EXPECT_EQ(book.AutoWOS[i].EindJaar, 2200);
  EXPECT_EQ(book.AutoWOS[i].EindMaand, 2);
  EXPECT_EQ(book.AutoWOS[i].EindDag, 10);
  f.NaarBron = f.VanBron;
  EXPECT_FALSE(edit.Store(f));
  EXPECT_EQ(host.LastBox().message, "De Van- en Naarbron mogen niet gelijk zijn!");
  EXPECT_EQ(book.AutoWOS[i].NaarBron, huur);
}

// A record belongs to its book year: a start in the next year is refused with the date field's
// message (its copy for that year would book the same occurrences); a yearly period stays in
// its year. The earliest start is the first book year's.
TEST_F(AutoOverEdit, AStartOutsideTheRecordsYearIsRefused) {
  const int i = Record("Telefoon");
  const AutoOverschrijvingen stored = book.AutoWOS[i];
  TAutoOverEdit edit(book, session, i);
  EXPECT_EQ(edit.FirstStart(i), D(2023, 1, 1));
  EXPECT_EQ(edit.LastStart(i), D(2024, 12, 31));
  struct TCase {
    int modus;
    TDateTime start, stop;
    const char* message;
  };
  const TCase cases[] = {
      {1, D(2025, 1, 1), D(2025, 12, 31),
       "De door u ingevoerde datum \"01-01-2025\" valt niet binnen de toegestane termijn van 01-01-2023 t/m "
       "31-12-2024!"},
      {3, D(2025, 2, 1), D(2025, 12, 31),
       "De door u ingevoerde datum \"01-02-2025\" valt niet binnen de toegestane termijn van 01-01-2023 t/m "
       "31-12-2024!"},
      {1, D(2022, 12, 1), D(2024, 12, 31),
       "De door u ingevoerde datum \"01-12-2022\" valt niet binnen de toegestane termijn van 01-01-2023 t/m "
       "31-12-2024!"},
      {2, D(2024, 1, 1), D(2025, 1, 31),
       "De door u ingevoerde datum \"31-01-2025\" valt niet binnen de toegestane termijn van 01-01-2024 t/m "
       "31-12-2024!"},
  };
  for (const TCase& c : cases) {
    TAutoOSFields f = edit.Fields(i);
    f.Modus = c.modus;
    f.Start = c.start;
    f.Stop = c.stop;
    EXPECT_FALSE(edit.Store(f)) << c.message;
    EXPECT_EQ(host.LastBox().message, c.message);
    EXPECT_TRUE(RecordToBytes(book.AutoWOS[i]) == RecordToBytes(stored));
  }
  // The last day of its year is a start it takes.
  TAutoOSFields f = edit.Fields(i);
  f.Modus = 1;
  f.Start = D(2024, 12, 31);
  f.Stop = D(2025, 6, 30);
  EXPECT_TRUE(edit.Store(f));
  EXPECT_EQ(AutoOSStartDate(book.AutoWOS[i]), D(2024, 12, 31));
}

// Fields that show a record as stored write nothing, also when the record would not pass the
// checks now (a start in the next year, stored by an earlier version): switching away from it
// or making a new record leaves it byte for byte.
TEST_F(AutoOverEdit, FieldsShownAsStoredLeaveTheRecordUntouched) {
  const int i = book.AutoWOS.Add(test::MakeAutoOS({2024, bank, huur, "Huur", 650.125, D(2025, 1, 1),
                                                    D(2025, 12, 31), 1, true, 1, true, 2}));
  book.AutoWOS[i].OpmerkingNummer =
      StoreRemark(book, 0, "Huurcontract Dorpsstraat 12, getekend op 15 december 2023 bij de makelaar");
  book.AutoWOS[i].MandaatID = "NL-M-7";
  book.AutoWOS[i].Marker = 77;
  const auto stored = RecordToBytes(book.AutoWOS[i]);
  const uint64_t changes = book.Changes();
  TAutoOverEdit edit(book, session, i);
  EXPECT_TRUE(edit.Store(edit.Fields(i)));
  host.AnswerInput("Telefoon", true);
  ASSERT_TRUE(edit.New(edit.Fields(i), 0));
  EXPECT_TRUE(RecordToBytes(book.AutoWOS[i]) == stored);
  // Only the name was asked: no check of the shown record spoke.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Geef de omschrijving");
  EXPECT_GT(book.Changes(), changes);  // the new record, told
}

TEST_F(AutoOverEdit, AGuilderAmountIsStoredInEuroAndShownInGuilders) {
  const int i = Record("Huur");
  session.InputEuro = 0;
  TAutoOverEdit edit(book, session, i);
  TAutoOSFields f = edit.Fields(i);
  f.BedragText = "220,37";
  ASSERT_TRUE(edit.Store(f));
  EXPECT_NEAR(book.AutoWOS[i].Bedrag, 220.37 / 2.20371, 1e-9);
  EXPECT_EQ(edit.Fields(i).BedragText, "220,37");
  session.InputEuro = 1;
  EXPECT_EQ(edit.Fields(i).BedragText, "100,00");
}

TEST_F(AutoOverEdit, ABlankRemarkDeletesTheRemark) {
  const int i = Record("Huur");
  TAutoOverEdit edit(book, session, i);
  TAutoOSFields f = edit.Fields(i);
  f.Opmerking = "Contract";
  ASSERT_TRUE(edit.Store(f));
  const int id = book.AutoWOS[i].OpmerkingNummer;
  ASSERT_GT(id, 0);
  EXPECT_EQ(GetRemarkText(book, id), "Contract");
  f.Opmerking = "   ";
  ASSERT_TRUE(edit.Store(f));
  EXPECT_EQ(book.AutoWOS[i].OpmerkingNummer, 0);
  EXPECT_EQ(GetRemarkText(book, id), "");
}

TEST_F(AutoOverEdit, NewAsksUntilTheNameIsFreeAndDeleteLeavesTheEmptyState) {
  book.Opties.Standardbron = bank;
  Record("Huur");
  TAutoOverEdit edit(book, session, 0);
  ASSERT_EQ(edit.Names(), std::vector<std::string>{"Huur"});
  host.AnswerInput("HUUR", true);
  host.AnswerInput("", true);
  host.AnswerInput("Verzekering", true);
  ASSERT_TRUE(edit.New(edit.Fields(edit.Current()), huur));
  const int n = edit.Current();
  EXPECT_EQ(book.AutoWOS[n].Omschrijving, "Verzekering");
  EXPECT_EQ(book.AutoWOS[n].Jaar, 2024);
  EXPECT_EQ(book.AutoWOS[n].VanBron, bank);
  EXPECT_EQ(book.AutoWOS[n].NaarBron, huur);
  EXPECT_EQ(book.AutoWOS[n].HerhalingModus, 2);
  EXPECT_EQ(book.AutoWOS[n].EindJaar, 2024);
  EXPECT_EQ(edit.Names(), (std::vector<std::string>{"Huur", "Verzekering"}));
  host.AnswerInput("x", false);
  EXPECT_FALSE(edit.New(edit.Fields(n), huur));
  EXPECT_EQ(book.AutoWOS.Count(), 2);
  for (int k = 0; k < 2; ++k) {
    host.Answer(mrYes);
    ASSERT_TRUE(edit.Delete());
  }
  EXPECT_EQ(edit.Current(), 0);
  EXPECT_EQ(book.AutoWOS.Count(), 0);
  EXPECT_EQ(host.LastBox().message, "Automatische Overschrijving wordt verwijderd! Doorgaan?");
}

TEST_F(AutoOverEdit, TheDocumentButtonMakesTheDocumentOfTheNameAndBookYearOrOpensIt) {
  const int relatie = 7;  // the counterparty as its number; the document only keeps it
  TAutoOSFields f;
  f.Naam = "Huur woning";
  f.VanBron = bank;
  f.NaarBron = huur;
  f.Start = EncodeDate(2024, 1, 1);
  f.Stop = EncodeDate(2024, 12, 31);
  f.Modus = 2;
  f.PerX = 3;
  f.PerMaand = false;
  f.BedragText = "750,25";
  f.VolAutomatisch = true;
  f.RelatieNummer = relatie;
  f.Variabel = true;
  f.MandaatID = "MND-0042";
  f.Opmerking = "Contract|[huur.pdf][\\scans\\contract.jpg][index.txt]";
  f.OpmerkingenKopieren = true;
  const int counter = book.DigiDocIdCounter;
  const int doc = FindOrMakeAutoOSDigiDoc(book, session, f);
  ASSERT_GT(doc, 0);
  EXPECT_TRUE(host.Messages().empty());
  const WDigiDoc& d = book.DigiDocs[doc];
  EXPECT_EQ(DigiDocDisplayText(d), "Huur woning - 2024");
  EXPECT_EQ(d.DigiDocNr, counter + 1);
  EXPECT_EQ(book.DigiDocIdCounter, counter + 1);
  EXPECT_DOUBLE_EQ(d.Bedrag, 750.25);
  EXPECT_EQ(d.RelatieNr, relatie);
  EXPECT_EQ(d.VanBron, bank);
  EXPECT_EQ(d.NaarBron, huur);
  EXPECT_EQ(d.PeriodeCounter, 3);
  EXPECT_EQ(d.PeriodeNr, 2);  // weeks
  EXPECT_EQ(d.StartDatum, EncodeDate(2024, 1, 1));
  EXPECT_EQ(d.EindDatum, EncodeDate(2024, 12, 31));
  EXPECT_EQ(d.Link1, "huur.pdf");
  EXPECT_EQ(d.Link2, "\\scans\\contract.jpg");
  EXPECT_EQ(d.Link3, "index.txt");

  // The same name in the same book year, in other letters: told that it exists, and opened.
  f.Naam = "HUUR WONING";
  f.BedragText = "1,00";
  EXPECT_EQ(FindOrMakeAutoOSDigiDoc(book, session, f), doc);
  EXPECT_EQ(host.LastBox().message,
            "Er bestaat al een Digitale document met de omschrijvingen \"HUUR WONING - 2024\"! Bestaand Digitale "
            "document wordt geopend.");
  EXPECT_EQ(book.DigiDocs.Count(), 1);
  EXPECT_DOUBLE_EQ(book.DigiDocs[doc].Bedrag, 750.25);

  // No name: no document, and the book's counter stays.
  f.Naam = "";
  EXPECT_EQ(FindOrMakeAutoOSDigiDoc(book, session, f), 0);
  EXPECT_EQ(host.LastBox().message, "De omschrijving moet minstens 1 teken lang zijn!");
  EXPECT_EQ(book.DigiDocs.Count(), 1);
  EXPECT_EQ(book.DigiDocIdCounter, counter + 1);
}

}  // namespace
}  // namespace kv
