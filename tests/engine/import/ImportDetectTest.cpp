// Format detection: one row per rule, the cases it must not match, and the switch to a slot in
// automatic mode.
#include <filesystem>

#include "ImportFixture.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"

namespace kv {
namespace {

// Builds a line of fixed width from x's, with each text put at its position counted from 1: {11,
// "EUR"} fills characters 11 to 13, which are indexes 10 to 12. Each text replaces as many
// characters as it has, so the length stays as asked while the text ends inside the line. Position
// 0 is not allowed: the subtraction wraps around and replace throws.
std::string Padded(std::initializer_list<std::pair<std::size_t, std::string>> parts, std::size_t length) {
  std::string s(length, 'x');
  for (const auto& [pos, text] : parts) s.replace(pos - 1, text.size(), text);
  return s;
}

// One row of the detection table: a file given by its lines and the format number it must get. The
// number 0 means that no rule may match.
struct DetectCase {
  const char* rule;
  std::vector<std::string> lines;
  int id;
  // Rows leave the name out unless the rule looks at it, as the one for QIF does.
  const char* name = "afschrift.csv";
};

const std::vector<DetectCase>& Cases() {
  // The lines hold Windows-1252 bytes, so \xE9 is one accented letter. The literals are broken off
  // behind it on purpose: a hex escape runs on through every hex digit, and the c of "chargement"
  // would be taken into the number.
  static const std::vector<DetectCase> cases = {
      {"GLS Bank", {"GLS Bank;a;b;c", "x", "Umsatzanzeige;a;b;c"}, 56},
      {"Kundennummer", {"Girokonto Pers\xF6nliches Konto, Kundennummer: 123"}, 60},
      {"Customer number", {"Private Pers\xF6nliches Konto Customer number: 123"}, 60},
      {"fixed 278", {Padded({{11, "EUR"}}, 278)}, 52},
      {"fixed 278 NLG", {Padded({{11, "NLG"}}, 278)}, 52},
      {"fixed 307", {Padded({{14, "15-01-2024"}, {284, "AF"}}, 307)}, 4},
      {"fixed 275", {Padded({{23, "20240115"}, {111, "B"}, {273, "EUR"}}, 275)}, 51},
      {"blank, Boekingsdatum", {"", "Boekingsdatum vanaf;", "Boekingsdatum tot en met;", "x", "Rekening;Datum",
                                "1;2;3;4;5;6;7;8;9;15-01-2024;11"}, 11},
      {"blank, Klantnummer", {" ", "a", "b", "Klantnummer 123", "c", "Valutadatum,Datum,Beschrijving,Bedrag"}, 30},
      {"TAB EUR YYYYMMDD", {"NL91ABNA0417164300\tEUR\t20240115\t100,00\t90,00\tomschrijving"}, 1},
      {"TAB field 5 EUR", {"a\tb\tc\td\tEUR\t15-01-2024\tx"}, 58},
      {"TAB field 4 EUR", {"a\t15-01-2024\tc\tEUR\te"}, 6},
      {"TAB product type", {"Rekeningnummer\tx\tProduct type\ty\tz"}, 26},
      {"Nr v/d rekening", {"Nr v/d rekening:;x;y;z", "Nr v/d verrichting;a;b;c", "1;2;3;4;EUR;x"}, 17},
      {"Nr v/d rekening valuta", {"Nr v/d rekening;x;y;z", "Valutadatum;a;b;c", "1;2;3;4;EUR;x"}, 53},
      {"Rekeningnummer:", {"Rekeningnummer:;x;y;z", "Verrichtingsnummer;a;b;c", "1;2;3;4;EUR;x"}, 32},
      {"Rekeningnr Naam", {"Rekeningnr;x;y;z", "Naam;a;b;c"}, 40},
      {"T\xE9l\xE9" "chargement", {"T\xE9l\xE9" "chargement du 01/02/2024;x;y;z", "a"}, 41},
      {"T\xE9l\xE9" "chargement on line 2", {"Compte;x;y;z", "T\xE9l\xE9" "chargement;x"}, 41},
      {"Knab", {"Knab export;x;y;z", "Rekeningnummer;a;b;c"}, 38},
      {"Comfort2bank", {"COMFORT2BANK export", "IBAN NL91ABNA0417164300"}, 12},
      {"Rekeningnummer Datum Munt", {"Rekeningnummer;Datum;x;Munt;y"}, 31},
      {"Naam van de rekening", {"Rekeningnummer;Naam van de rekening;c;d;e;f;g;Munteenheid"}, 36},
      {"Rubrieknaam", {"Rekeningnummer;Rubrieknaam;c;Munt"}, 29},
      {"Datum Tegenrekening Soort", {"Datum;Tegenrekening;c;Soort;e"}, 64},
      {"Verrichtingsdatum", {"Verrichtingsdatum;Uur verrichting;c;d", "x;y;15/01/2024;z"}, 59},
      {"Naam/Omschrijving bij", {"Datum;Naam/Omschrijving;c;d;e;f", "1;2;3;4;5;Bij;7"}, 21},
      {"Naam/Omschrijving af bij", {"Datum;Naam/Omschrijving;c;d;e;Af Bij;g"}, 21},
      {"Datum Rekening", {"Datum;Rekening;c;d", "20240115;x;y;z"}, 55},
      {"Datum Tijd Status", {"Datum;Tijd;c;d;e; Status ;g"}, 23},
      {"Kontonummer", {"Kontonummer;Buchungstag;Wertstellung;d"}, 20},
      {"Jaar + referte", {"Jaar + referte;Uitvoeringsdatum;c;d;e;Tegenpartij van de verrichting;g"}, 54},
      {"Boekdatum Valutadatum", {"Boekdatum;Valutadatum;Rek.nr.klant;d"}, 9},
      {"IBAN opdrachtgever", {"IBAN opdrachtgever;Boekdatum;c;d;e;f;g;h;i;j;k;l;m;n;Dagafschriftnummer;p"}, 43},
      {"Transactiedatum", {"Rekeningnummer;Transactiedatum;c;d;e;f;Type;h"}, 7},
      {"Uittreksel", {"Uittreksel;Datum;c;Rekening;e"}, 44},
      {"Volgnummer naam", {"Volgnummer;Uitvoeringsdatum;c;d;e;f;g;h;Naam van de tegenpartij;j"}, 61},
      {"Volgnummer tegenpartij", {"Volgnummer;Uitvoeringsdatum;c;d;e;Tegenpartij van de verrichting;g"}, 19},
      {"Volgnummer details", {"Volgnummer;Uitvoeringsdatum;c;d;e;Details;g"}, 45},
      {"Datum Bedrag Tegenrekening", {"Datum;Bedrag;c;Tegenrekening;e"}, 2},
      {"IBAN/BBAN", {"IBAN/BBAN;Munt;BIC;d"}, 3},
      {"Datum Bedrag Tegenpartij", {"Datum;Bedrag;c;d;Tegenpartij;f"}, 42},
      {"Rekening Boekdatum", {"Rekening;Boekdatum;c;d;e;f;g;Verrichtingsdatum;i"}, 18},
      {"Date Payee", {"Date,Payee,Account number,Transaction type,Amount,Category"}, 27},
      {"Boekdatum Bedrag", {"Boekdatum;Bedrag;Debit/credit;d"}, 34},
      {"Auftragskonto", {"Bezeichnung Auftragskonto;IBAN Auftragskonto;BIC Auftragskonto;d"}, 62},
      {"Type Product", {"Type,Product,Started Date,Completed Date,Description"}, 65},
      {"data EUR D", {"NL12;EUR;20240115;D;x"}, 24},
      {"data twice EUR", {"15-01-2024;b;c;d;e;f;g;EUR;i;EUR;k"}, 5},
      {"data Debet", {"a;b;c;Debet;e", "15-01-2024;x;y;z"}, 15},
      {"data opening balance", {"a;b;c;d;EUR;f;g;h;i;j;k;l;m;n;Opening balance;p"}, 35},
      {"data EUR A", {"a;b;c;d;e;f;g;h;A;j;k;EUR;m", "x;20240115;y;z"}, 10},
      {"data account", {"15-01-2024;b;c;d;NL91ABNA0417164300;f"}, 33},
      {"camt on line 3", {"<?xml version=\"1.0\"?>", "<Document>", "<BkToCstmrStmt>"}, 63},
      {"camt on line 1", {"<Document><BkToCstmrStmt>"}, 63},
      {"camt later", {"<?xml version=\"1.0\"?>", "<Document>", "", "  <bktocstmrstmt>"}, 63},
      // Files as banks write them: a CAMT document without an XML declaration, an MT940 file
      // that begins with blank lines or carries its first statement line early.
      {"camt without a declaration", {"<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">",
                                      "  <BkToCstmrStmt>", "    <GrpHdr/>"}, 63},
      {"camt only on line 2", {"<?xml version=\"1.0\"?>", "<BkToCstmrStmt>", "</BkToCstmrStmt>"}, 63},
      {"mt940 with a blank first line", {"", ":20:X", ":25:Y", ":28C:1", ":61:2401150115C1,00NTRFNONREF"}, 57},
      {"mt940 with blank lines first", {"", "", "", "", ":20:X", ":25:Y", ":61:2401150115C1,00NTRFNONREF"}, 57},
      {":61: on line 2", {":20:X", ":61:2401150115C1,00NTRFNONREF", ":86:x"}, 57},
      {"mt940 :61: on line 5", {":20:STARTUMS", ":25:NL91ABNA0417164300", ":28C:1", ":60F:C240101EUR1,00",
                                ":61:2401150115C1,00NTRFNONREF"}, 57},
      {"qif", {}, 25, "leeg.QIF"},
      // What must not match.
      {"Nr v/d rekening without EUR", {"Nr v/d rekening;x;y;z", "Nr v/d verrichting;a;b;c", "1;2;3;4;USD;x"}, 0},
      {"two semicolons only", {"Datum;Bedrag;Tegenrekening"}, 0},
      {"lower case a to z", {"datum;bedrag;c;tegenrekening;e"}, 2},
      {"capital \xC9 is no \xE9", {"T\xC9L\xC9" "CHARGEMENT;x;y;z", "a"}, 0},
      {"empty file", {}, 0},
  };
  return cases;
}

class ImportDetect : public ImportFixture {
protected:
  // Writes the row's lines, each ended by CR LF. Without lines the file is empty, so the row for
  // leeg.QIF can be recognised by its extension only, in capitals too. Most rows share one name,
  // so each must be detected before the next is written.
  std::string File(const DetectCase& c) {
    std::string text;
    for (const auto& l : c.lines) text += l + "\r\n";
    return Write(c.name, text);
  }
};

TEST_F(ImportDetect, EveryRuleAndWhatMustNotMatch) {
  int rows = 0;
  for (const auto& c : Cases()) {
    // A number that no row expects. It shows that the detection also sets the number when nothing
    // matches: it must then be 0, not what the caller had in it.
    int id = -5;
    const bool found = GetImportFormat(ctx, File(c), id);
    EXPECT_EQ(id, c.id) << c.rule;
    // The answer and the number must agree: true goes with a number above 0, false with 0.
    EXPECT_EQ(found, c.id > 0) << c.rule;
    ++rows;
  }
  // Detection by itself stays silent about an unknown file; the message belongs to the switch of
  // format, tested further down.
  EXPECT_EQ(host.Count(), 0u);
  // Without this floor, a table that lost its rows would still pass, because the loop would have
  // little or nothing to check.
  EXPECT_GE(rows, 55);
}

// A UTF-8 file, with or without its mark, is compared as the text it holds; the same header in
// Windows-1252 still matches.
TEST_F(ImportDetect, HeadersOfAUtf8FileAreComparedAsText) {
  // The same heading three times: UTF-8 without a mark, UTF-8 behind the three bytes of its mark,
  // and Windows-1252. The mark must not count as part of the first field.
  for (const std::string& text : {std::string("T\xC3\xA9l\xC3\xA9" "chargement du 01/02/2024;x;y;z\r\na\r\n"),
                                   std::string("\xEF\xBB\xBF" "T\xC3\xA9l\xC3\xA9" "chargement;x;y;z\r\na\r\n"),
                                   std::string("T\xE9l\xE9" "chargement;x;y;z\r\na\r\n")}) {
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, Write("fr.csv", text), id)) << text;
    EXPECT_EQ(id, 41) << text;
  }
}

TEST_F(ImportDetect, CategoryColumnOfFormat27) {
  int id = 0;
  // The file with the category column goes first, so that the second detection has a flag to
  // clear. A flag left standing would make the next file's last column count as a category.
  GetImportFormat(ctx, Write("a.csv", "Date,Payee,Account number,Transaction type,Amount,Category\r\n"), id);
  EXPECT_TRUE(ctx.Category27);
  GetImportFormat(ctx, Write("b.csv", "Date,Payee,Account number,Transaction type,Amount,Memo\r\n"), id);
  // The sixth heading does not decide the format: Memo instead of Category still gives 27, and
  // only the flag differs.
  EXPECT_EQ(id, 27);
  EXPECT_FALSE(ctx.Category27);
}

TEST_F(ImportDetect, UserFiltersByTheirRememberedFirstLine) {
  book.Opties.KIFFilterOn = true;
  // Two slots name the same filter in different case, and both must be found by the one entry
  // bank.kif.
  session.BankFormats[47].FilterBestand = "bank.kif";
  session.BankFormats[49].FilterBestand = "BANK.KIF";
  session.BankFormats[48].FilterBestand = "ander.kif";
  // Each entry is a filter's file name with the remembered first line under it; an empty line may
  // stand between entries.
  Write("settings/KIF_Format_Line1.txt", "ander.kif\r\nIets anders\r\n\r\nbank.kif\r\nBoekdatum|Bedrag|Omschrijving\r\n");
  int id = 0;
  // The heading is in small letters here and has capitals in the remembered line, so the
  // comparison ignores case.
  EXPECT_TRUE(GetImportFormat(ctx, Write("a.txt", "boekdatum|bedrag|omschrijving\r\n1|2|3\r\n"), id));
  EXPECT_EQ(id, 49);  // both slots name the filter: the higher wins
  book.Opties.KIFFilterOn = false;
  // The same file with the filters switched off: no built-in rule takes it, so the match above
  // came from the remembered line.
  EXPECT_FALSE(GetImportFormat(ctx, (dir / "a.txt").string(), id));
  // An empty file matches a filter whose remembered first line is empty.
  book.Opties.KIFFilterOn = true;
  // The line under ander.kif is empty, and that is a remembered line like any other, not a missing
  // one.
  Write("settings/KIF_Format_Line1.txt", "ander.kif\r\n\r\n");
  EXPECT_TRUE(GetImportFormat(ctx, Write("leeg.txt", ""), id));
  EXPECT_EQ(id, 48);
}

TEST_F(ImportDetect, FirstLineOfAFilterStatementIsRemembered) {
  book.Opties.KIFFilterOn = true;
  session.BankFormats[47].FilterBestand = "bank.kif";
  // The filter is set up by hand, with a plain line reader, so the test needs no filter file on
  // disk.
  ctx.FilterLoaded = true;
  ctx.Filter.EersteRegel = 2;
  ctx.FilterReader = SimpleLineReader;
  // This heading has 47 characters, well over the limit.
  const std::string kop = "Boekdatum;Bedrag;Omschrijving van de transactie";  // 31 characters or more
  const std::string file = Write("filter.csv", kop + "\r\n20240101;1;a\r\n20240102;1;b\r\n");
  ASSERT_TRUE(OpenImportDataFile(ctx, 47, file));
  EXPECT_EQ(Lines(), 2);
  // The whole file is compared, so the entry must be the filter's name from the slot and the
  // heading exactly as the statement has it, with nothing before or after.
  EXPECT_EQ(test::ReadFileBytes(dir / "settings" / "KIF_Format_Line1.txt"), "bank.kif\r\n" + kop + "\r\n");
  // The detection now knows the filter by that line.
  ctx.FilterLoaded = false;
  int id = 0;
  EXPECT_TRUE(GetImportFormat(ctx, file, id));
  EXPECT_EQ(id, 47);
  // Chosen automatically, or with one line only, nothing is remembered.
  ctx.FilterLoaded = true;
  ctx.Automatisch = true;
  // This heading is long enough and the file has three lines, so only the automatic mode can be
  // the reason that nothing is written. The entry made by hand for the same filter must stay as it
  // was.
  ASSERT_TRUE(OpenImportDataFile(ctx, 47, Write("ander.csv", "Datum;Bedrag;Omschrijving van de transactie X\r\n20240101;1;a\r\n20240102;1;b\r\n")));
  EXPECT_EQ(test::ReadFileBytes(dir / "settings" / "KIF_Format_Line1.txt"), "bank.kif\r\n" + kop + "\r\n");
}

TEST_F(ImportDetect, SpreadsheetDamageAsksOnce) {
  // The whole line stands in one pair of quotes and the quotes inside are doubled, so a comma file
  // has become a single field. That pattern is what brings up the question.
  const std::string file = Write("excel.csv", "\"\"\"Datum\"\",\"\"Bedrag\"\",\"\"Omschrijving\"\"\"\r\nx\r\n");
  host.Answer(mrNo);
  int id = 0;
  // The answer "Nee" ends the detection with false.
  EXPECT_FALSE(GetImportFormat(ctx, file, id));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Dit bestand lijkt te zijn geopend en bewaard door Excel. (Nederlandse) Excel verwerkt kommagescheiden "
            "bestanden niet goed en verandert ze zodat ze niet meer door Kasvolo ingelezen kunnen worden. Wilt u "
            "toch doorgaan?");
  // A plain comma file is not asked about.
  host.Clear();
  // Empty quoted fields also put two quotes side by side, so doubled quotes alone must not count
  // as damage.
  GetImportFormat(ctx, Write("goed.csv", "\"Datum\",\"\",\"\",\"x\"\r\n"), id);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(ImportDetect, UnknownFileInAutomaticModeKeepsThePreviousFile) {
  ctx.Automatisch = true;
  // A statement that can be read comes first, to give the failing switch below something to keep.
  ctx.PendingFileName = Write("a.qif", "!Type:Bank\r\nD1/2'2024\r\nT5\r\n^\r\n");
  // In automatic mode slot 0 asks for detection: the pending file is examined and the number
  // found, here 25, becomes the current format.
  SwitchBank(ctx, 0);
  EXPECT_EQ(ctx.FormatId, 25);
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(host.Count(), 0u);

  ctx.PendingFileName = Write("raar.csv", "wat is dit\r\n");
  SwitchBank(ctx, 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Automatische formaatherkenning: \rOnbekend importeerformaat! Probeer het opnieuw door het "
            "importeerformaat handmatig te selecteren.");
  // The unknown file replaces nothing: name, line and format all still belong to a.qif. If only
  // one of them changed, the lines on screen would be paired with the wrong file or format.
  EXPECT_EQ(ctx.FileName, (dir / "a.qif").string());
  EXPECT_EQ(Lines(), 1);
  EXPECT_EQ(ctx.FormatId, 25);
}

TEST_F(ImportDetect, SlotsFilterAndSepaTags) {
  // A filter file that is not there is reported each time the slot is chosen.
  session.BankFormats[46].FilterBestand = "mijn.kif";
  SwitchBank(ctx, 46);
  // Chosen twice on purpose: the failure is not remembered, so the second choice looks for the
  // file again and reports it again.
  SwitchBank(ctx, 46);
  ASSERT_EQ(host.Count(), 2u);
  EXPECT_EQ(host.LastBox().message,
            "Kasvolo Import Filter mijn.kif niet gevonden! Wijzig de instellingen in het KIF Toevoegen aan standaard "
            "formaten scherm.");
  EXPECT_FALSE(ctx.FilterLoaded);
  // A filter that is there is loaded through the filter reader.
  Write("settings/mijn.kif", "filter");
  // The opener receives the file's name and fills in the filter's settings; its answer true is
  // what marks the filter as loaded. The first line of 2 is there to show that these settings
  // reach the context.
  ctx.FilterOpener = [](const std::string& name, TImportFilterInfo& info) {
    info.EersteRegel = 2;
    return name.size() > 4;
  };
  SwitchBank(ctx, 46);
  EXPECT_TRUE(ctx.FilterLoaded);
  EXPECT_EQ(ctx.Filter.EersteRegel, 2);
  // Still the two reports from before, so a filter that loads says nothing.
  EXPECT_EQ(host.Count(), 2u);

  // Slots out of range are "none".
  SwitchBank(ctx, 200);
  EXPECT_EQ(ctx.FormatId, 0);
  SetSepaTags(ctx, 57);
  // The place in the list has a fixed meaning, whatever the tag's text: index 4 holds the tag of
  // the counter account's IBAN.
  EXPECT_EQ(ctx.SepaTags()[4], "/IBAN/");
  SetSepaTags(ctx, 21);
  EXPECT_EQ(ctx.SepaTags()[0], "OMSCHRIJVING:");
  // A format whose SEPA flag is on brings its own tags from the format table. They must take the
  // place of those set for format 21 just before.
  session.BankFormats[3].MetSepa = 1;
  session.BankFormats[3].SepaTags[0] = "/OMS/";
  SetSepaTags(ctx, 3);
  EXPECT_EQ(ctx.SepaTags()[0], "/OMS/");
}

TEST_F(ImportDetect, StandardSourceOfAFormat) {
  const int a = build.Bron("Betaal", 1);
  const int b = build.Bron("Spaar", 1);
  book.Bronnen[a].StandaardImportBron = 57;
  book.Bronnen[b].StandaardImportBron = 57;
  // Both sources claim format 57, and the one added last is chosen.
  EXPECT_EQ(FindBronByBankFormat(book, 57), b);
  book.Opties.DefaultBankRekImportBron = a;
  // No source claims format 63, so the book's default source is used.
  EXPECT_EQ(FindBronByBankFormat(book, 63), a);
  // The number is checked against the sources the book has. The answer is then 0, for none, and
  // not an index past the end of the list.
  book.Opties.DefaultBankRekImportBron = 99;  // a stale setting
  EXPECT_EQ(FindBronByBankFormat(book, 63), 0);
}

}  // namespace
}  // namespace kv
