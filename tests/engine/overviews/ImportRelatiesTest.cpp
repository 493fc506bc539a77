// Counterparties from a comma-separated file: the field rules (postcode, account, cut texts),
// quoted fields over line breaks and quotes that never close, lines shorter than the columns
// asked, a name met twice, overwriting, the file's code page, the column entries a user types,
// the dialog's words, and a table exported from the list of counterparties read back with the
// program's own layout.
#include <gtest/gtest.h>

#include "OverzichtTestUtil.h"
#include "TestPaths.h"
#include "engine/components/grid/KVGridTextExport.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVImportRelaties.h"
#include "engine/overviews/KVRelOverzicht.h"

namespace kv {
namespace {

class RelatieImport : public OverzichtTest {
protected:
  RelatieImport() : w(2020, 2020) {}
  TImportRelResult Import(const std::vector<std::string>& lines, bool overwrite = false, int start = 0) {
    return ImportRelatieLines(w.book, lines, DefaultRelColumnMap(), start, overwrite);
  }
  const KVRelaties& Rel(const char* displayName) {
    const int i = FindRelatieByDisplayName(w.book, displayName);
    EXPECT_GT(i, 0) << displayName;
    return w.book.Relaties[i > 0 ? i : 1];
  }
  TWereld w;
};

TEST_F(RelatieImport, FieldsFollowTheirRulesAndAreCutToTheirLength) {
  const std::string longName(60, 'x');
  const TImportRelResult r = Import({
      "Naam,Voornaam,Adres,Postcode,Plaats",
      "Jansen,Piet,Dorpsstraat 1,1234 AB,Utrecht,,030-1234567,,06-1234,NL91 ABNA 0417 1643 00,piet@voorbeeld.nl,,www.jansen.nl,vriend",
      "Bakker,Anna,Kerkweg 2, 5678CD ,Zeist",
      "Smit,Jan,Laan 3,B-1000,Brussel",
      longName + ",Lang",
  }, false, 1);
  EXPECT_EQ(r.Added, 4);
  EXPECT_EQ(w.book.Relaties.Count(), 4);
  const KVRelaties& piet = Rel("Jansen, Piet");
  EXPECT_EQ(piet.Postcode, "1234AB");
  EXPECT_EQ(piet.Plaats, "Utrecht");
  EXPECT_EQ(piet.Telefoon, "030-1234567");
  EXPECT_EQ(piet.Mobiel, "06-1234");
  EXPECT_EQ(piet.IBAN, "NL91ABNA0417164300");
  EXPECT_EQ(piet.Rekeningnummer, RekNrToNumber("NL91ABNA0417164300"));
  EXPECT_NE(piet.Rekeningnummer, 0);
  EXPECT_EQ(piet.Email, "piet@voorbeeld.nl");
  EXPECT_EQ(piet.Website, "www.jansen.nl");
  EXPECT_EQ(piet.Opmerkingen, "vriend");
  EXPECT_EQ(piet.Categorie, 0);
  EXPECT_EQ(piet.Geboortedatum, 0);
  EXPECT_EQ(Rel("Bakker, Anna").Postcode, "5678CD") << "trimmed before its length counts";
  EXPECT_EQ(Rel("Smit, Jan").Postcode, "B-1000");
  // A line shorter than the columns asked: the fields beyond it stay empty.
  EXPECT_EQ(Rel("Bakker, Anna").Telefoon, "");
  EXPECT_EQ(Rel((std::string(40, 'x') + ", Lang").c_str()).Naam.size(), 40u);
  // Each new counterparty its own id, from the book's counter.
  EXPECT_NE(Rel("Jansen, Piet").Nummer, Rel("Bakker, Anna").Nummer);
  EXPECT_EQ(w.book.RelatieIdCounter, w.book.Relaties[4].Nummer);
}

TEST_F(RelatieImport, AQuotedFieldRunsOverLineBreaksButAtMostThreeMoreLines) {
  Import({
      "Jansen,Piet,\"Dorpsstraat 1",
      "achterhuis\",1234AB,Utrecht",
      "Open,Kees,\"nooit",
      "dicht een",
      "dicht twee",
      "dicht drie",
      "Vier,Na",
      "Vijf,Na",
  });
  EXPECT_EQ(Rel("Jansen, Piet").Adres, "Dorpsstraat 1 achterhuis");
  EXPECT_EQ(Rel("Jansen, Piet").Postcode, "1234AB");
  // The unbalanced line took three lines along, and its last character went as the missing
  // closing quote; the line after them stands on its own again.
  EXPECT_EQ(Rel("Open, Kees").Adres, "nooit dicht een dicht twee dicht dri");
  EXPECT_EQ(FindRelatieByDisplayName(w.book, "Vier, Na"), 3) << "three lines consumed, no more";
  EXPECT_GT(FindRelatieByDisplayName(w.book, "Vijf, Na"), 0);
  EXPECT_EQ(w.book.Relaties.Count(), 4);
}

TEST_F(RelatieImport, ANameMetTwiceIsAddedOnceAndOverwritingReplacesEveryField) {
  KVRelaties bestaand;
  bestaand.Nummer = ++w.book.RelatieIdCounter;
  bestaand.Naam = "JANSEN";
  bestaand.Voornaam = "piet";
  bestaand.Categorie = 4;
  bestaand.BIC = "ABNANL2A";
  w.book.Relaties.Add(bestaand);
  const std::vector<std::string> file = {"Jansen,Piet,Nieuwe straat", "Jansen,,Alleen naam", "Jansen,,Tweede keer",
                                         ",Zonder naam,Weg"};
  TImportRelResult r = Import(file);
  EXPECT_EQ(r.Added, 1) << "\"Jansen\" alone once; the first name tells \"JANSEN, piet\" apart";
  EXPECT_EQ(r.Overwritten, 0);
  EXPECT_EQ(w.book.Relaties.Count(), 2);
  EXPECT_EQ(Rel("Jansen").Adres, "Alleen naam");
  EXPECT_EQ(w.book.Relaties[1].Adres, "");

  r = Import(file);
  EXPECT_EQ(r.Added + r.Overwritten, 0) << "the same file again adds nothing";

  r = Import(file, true);
  EXPECT_EQ(r.Added, 0);
  EXPECT_EQ(r.Overwritten, 3);
  const KVRelaties& piet = w.book.Relaties[1];
  EXPECT_EQ(piet.Nummer, bestaand.Nummer);
  EXPECT_EQ(piet.Naam, "Jansen") << "the file's spelling";
  EXPECT_EQ(piet.Adres, "Nieuwe straat");
  EXPECT_EQ(piet.Categorie, 0) << "its group is not in the file";
  EXPECT_EQ(piet.BIC, "");
  EXPECT_EQ(Rel("Jansen").Adres, "Tweede keer");
}

TEST_F(RelatieImport, ColumnsPointFieldsAnywhereAndOnlyTheFirstOfTwoTakesAColumn) {
  TRelColumnMap map{};
  map[0] = 3;   // Naam from column 3
  map[1] = 1;   // Voornaam from column 1
  map[4] = 3;   // Plaats named column 3 too: the name takes it
  map[10] = 120;  // beyond the fields looked at
  map[13] = 9;  // beyond this line's end
  ImportRelatieLines(w.book, {"Piet,x,Jansen,y"}, map, 0, false);
  ASSERT_EQ(w.book.Relaties.Count(), 1);
  const KVRelaties& r = w.book.Relaties[1];
  EXPECT_EQ(r.Naam, "Jansen");
  EXPECT_EQ(r.Voornaam, "Piet");
  EXPECT_EQ(r.Plaats, "");
  EXPECT_EQ(r.Email, "");
  EXPECT_EQ(r.Opmerkingen, "");

  const struct {
    const char* text;
    int column;
  } entries[] = {{"7", 7}, {" 12 ", 12}, {"0", 0}, {"255", 255}, {"256", 0}, {"-1", 0}, {"zes", 0}, {"", 0}, {"3a", 0}};
  for (const auto& e : entries) EXPECT_EQ(ReadRelColumnEntry(e.text), e.column) << e.text;
}

TEST_F(RelatieImport, TheFileIsWindows1252OrUtf8BehindAMark) {
  test::TempDir dir;
  const auto file = dir.Path() / "relaties.csv";
  test::WriteFileBytes(file, "Ren\xE9,Andr\xE9\r\nM\xFCller,J\xFCrgen\r\n");
  EXPECT_EQ(ImportRelaties(w.book, file.string(), DefaultRelColumnMap(), 0, false).Added, 2);
  EXPECT_GT(FindRelatieByDisplayName(w.book, "Ren\u00E9, Andr\u00E9"), 0);
  EXPECT_GT(FindRelatieByDisplayName(w.book, "M\u00FCller, J\u00FCrgen"), 0);
  test::WriteFileBytes(file, "\xEF\xBB\xBF\xC3\x85se,\xC3\x98ystein\n");
  EXPECT_EQ(ImportRelaties(w.book, file.string(), DefaultRelColumnMap(), 0, false).Added, 1);
  EXPECT_GT(FindRelatieByDisplayName(w.book, "\u00C5se, \u00D8ystein"), 0);
  // More start lines than the file has: nothing, and no complaint.
  EXPECT_EQ(ImportRelaties(w.book, file.string(), DefaultRelColumnMap(), 100, false).Added, 0);
  EXPECT_EQ(host.Count(), 0u);

  // A file that is not there is reported with its name, and nothing changes.
  const int before = w.book.Relaties.Count();
  const TImportRelResult missing =
      ImportRelaties(w.book, (dir.Path() / "weg.csv").string(), DefaultRelColumnMap(), 0, false);
  EXPECT_TRUE(missing.Failed);
  EXPECT_EQ(w.book.Relaties.Count(), before);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("bij het openen van/lezen uit"), std::string::npos) << host.LastBox().message;
  EXPECT_NE(host.LastBox().message.find("weg.csv"), std::string::npos);
  host.Clear();
}

TEST_F(RelatieImport, TheDialogsWordsKeepColumnsAndStartLine) {
  TFormDataEntry entry{};
  TRelColumnMap map{};
  int start = 9;
  EXPECT_FALSE(ReadImportRelFormData(entry, map, start));
  EXPECT_EQ(map, DefaultRelColumnMap());
  EXPECT_EQ(start, 0);
  WriteImportRelFormData(entry, kRelColumnPresets[2].Columns, 7);
  entry[kFdInUse] = 1;
  EXPECT_EQ(FormDataWord(entry, 1), 4);
  EXPECT_EQ(FormDataWord(entry, 14), 80);
  EXPECT_EQ(FormDataWord(entry, 20), 7);
  ASSERT_TRUE(ReadImportRelFormData(entry, map, start));
  EXPECT_EQ(map, kRelColumnPresets[2].Columns);
  EXPECT_EQ(start, 7);
}

// The list of counterparties with every field, saved as a text file, comes back through the
// program's own layout with the fields the import knows.
TEST_F(RelatieImport, ATableExportedFromTheListReadsBackWithTheProgramsLayout) {
  KVRelaties r;
  r.Nummer = 5;
  r.Naam = "Jansen";
  r.Voornaam = "Piet";
  r.Adres = "Dorpsstraat 1, achter";
  r.Postcode = "1234AB";
  r.Plaats = "Utrecht";
  r.Postbus = "12";
  r.Land = "Nederland";
  r.Telefoon = "030-1";
  r.Fax = "030-2";
  r.Mobiel = "06-3";
  r.TelefoonWerk = "030-4";
  r.IBAN = "NL91ABNA0417164300";
  r.Bank = "ABN";
  r.Email = "piet@voorbeeld.nl";
  r.Website = "www.jansen.nl";
  r.Contactpersoon = "Marie";
  r.Opmerkingen = "buurman";
  r.Geboortedatum = EncodeDate(1970, 1, 2);
  w.book.Relaties.Add(r);
  TRelFormState state;
  TKVGridModel g{DutchFormatSettings()};
  TRelRows rows;
  FillRelGrid(w.book, state, w.session.Today(), g, rows);
  const std::vector<std::string> lines = TextFileLines(g, false, true, ',');
  ASSERT_EQ(lines.size(), 2u);

  Book other;
  BookBuilder build(other, 2020, 2020);
  const TRelColumnPreset& own = kRelColumnPresets[4];
  EXPECT_EQ(ImportRelatieLines(other, lines, own.Columns, own.StartLine, false).Added, 1);
  ASSERT_EQ(other.Relaties.Count(), 1);
  const KVRelaties& back = other.Relaties[1];
  for (const auto& [got, want] : std::vector<std::pair<std::string, std::string>>{
           {back.Naam, r.Naam}, {back.Voornaam, r.Voornaam}, {back.Adres, r.Adres}, {back.Postcode, r.Postcode},
           {back.Plaats, r.Plaats}, {back.Postbus, r.Postbus}, {back.Telefoon, r.Telefoon}, {back.Fax, r.Fax},
           {back.Mobiel, r.Mobiel}, {back.IBAN, r.IBAN}, {back.Email, r.Email}, {back.Contactpersoon, r.Contactpersoon},
           {back.Website, r.Website}, {back.Opmerkingen, r.Opmerkingen}})
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace kv
