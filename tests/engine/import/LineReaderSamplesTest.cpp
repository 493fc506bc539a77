// Real statements of several banks read end to end: detection, header lines, the line readers
// with the SEPA tags of the shipped format table, and the completion of each line.
#include <filesystem>
#include <fstream>

#include "LineReaderCases.h"
#include "engine/import/KVImportRead.h"

namespace kv {
namespace {

// Each test sends one sample through ReadFile, checks the format number it returns and the number
// of lines, then picks single lines with Find and compares chosen fields with Expect. ReadFile has
// to come first, because it fills the shared ctx that Lines, Rec and Find look at. The base
// fixture has already installed the line readers in its constructor. Without the samples folder
// the tests are skipped instead of failing.
class LineReaderSamples : public LineReaderFixture {
protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(Samples())) GTEST_SKIP() << "no statement samples";
  }
  std::filesystem::path Samples() const { return std::filesystem::path(KV_IMPORT_SAMPLES) / "csv"; }

  // Detects and reads a file as the import does after choosing it.
  int ReadFile(const std::string& file) {
    // The checks here are EXPECT because ASSERT needs a void function; after a failed detection
    // the reading still goes on with whatever id holds, and the caller's comparison reports the
    // number.
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, file, id)) << file;
    // Needs the detected id, and must precede the reading because the line readers split SEPA text
    // with these tags.
    SetSepaTags(ctx, id);
    // ImportRecCount is the index of the last line, not a count: -1 is an empty list and the first
    // line lands at 0.
    ctx.ImportRecCount = -1;
    EXPECT_TRUE(OpenImportDataFile(ctx, id, file)) << file;
    return id;
  }

  // The line of the list with this booking date and amount (the list may have been reversed).
  const ImportRec& Find(const std::string& date, const std::string& amount) {
    // Comparing text avoids testing doubles for equality: "-25.00" matches a record with Bij false
    // and Bedrag 25.00. If several lines share date and amount, the first in list order is
    // returned.
    for (int i = 0; i < Lines(); ++i)
      if (DateText(Rec(i).BoekDatum) == date && FieldText(Rec(i), "amount") == amount) return Rec(i);
    ADD_FAILURE() << "no line " << date << " " << amount;
    // Static, so the returned reference stays valid and the test can go on after the failure.
    static const ImportRec none;
    return none;
  }

  void Expect(const ImportRec& r, const std::map<std::string, std::string>& want) {
    for (const auto& [field, value] : want) EXPECT_EQ(FieldText(r, field), value) << field;
  }
};

TEST_F(LineReaderSamples, TabFileWithOlderLayoutsAndSepaBlocks) {
  // The sample starts with remarks ("#"), which the bank's own files do not have.
  std::ifstream in(Samples() / "denilsonsa__abn_TXT_SAMPLE.TAB", std::ios::binary);
  std::string text, line;
  // getline removes only the "\n", so an empty CRLF line arrives as "\r" and is dropped too; kept
  // lines retain their "\r" and get the "\n" back.
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#' && line != "\r") text += line + "\n";
  EXPECT_EQ(ReadFile(Write("abn.tab", text)), 1);
  // ASSERT, since looking up single lines says little once the count is wrong.
  ASSERT_EQ(Lines(), 26);
  EXPECT_EQ(host.Count(), 0u);
  // Values are compared exactly, so the trailing blank in the name counts.
  Expect(Find("2021-12-30", "-25.00"),
         {{"naam", "BEA   NR:A1B23C   30.12.21/09.15,PAS123 "}, {"code", "BEA"}, {"oms", "Hema EV123              ZAANDAM"},
          {"saldo", "3000.00"}, {"own", "123456789"}});
  Expect(Find("2023-02-03", "-11.25"),
         {{"code", "INCASSO"}, {"naam", "FOO BAR FIZZ BUZZ FOOBAR"}, {"oms", "Factuur: 012345678 901"},
          {"inc", "NL01ZZZ012345678901"}, {"mach", "012345678901"}, {"kenmerk", "012345678901"},
          {"ctr", "NL01ABNA0123456789"}});
  Expect(Find("2023-02-02", "-39.35"),
         {{"code", "IDEAL"}, {"naam", "Next to Pay via Mollie"}, {"kenmerk", "02-02-2023 17:01 0123456789012345"}});
  // "/TRTP" blocks are split with the fixed tags, not with the format's own.
  Expect(Find("2023-12-31", "-11.75"),
         {{"code", "INCASSO"}, {"naam", "Albert Heijn B.V."}, {"oms", "Foobarment Foobar Fobar - AB012345678"},
          {"inc", "NL00ZZZ123456789012"}, {"mach", "AH012345678901234567890123456789012"}, {"kenmerk", "AB0123456789"},
          {"ctr", "NL00INGB0123456789"}});
  // Shares its date with the line above; only the signed amount tells them apart.
  Expect(Find("2023-12-31", "+261.75"), {{"code", "OVERBOEKING"}, {"naam", "FizzBuz Foobarfizbuzbank"}});
}

TEST_F(LineReaderSamples, CommaFileWithAfBij) {
  EXPECT_EQ(ReadFile((Samples() / "ofxstatement-dutch__ing_ok.csv").string()), 21);
  ASSERT_EQ(Lines(), 6);
  Expect(Find("2020-02-13", "-1.25"),
         {{"naam", "Kosten OranjePakket met korting"}, {"code", "DV"}, {"own", "NL99INGB9999999999"},
          {"oms", "1 jan t/m 31 jan 2020 ING BANK N.V. Valutadatum: 13-02-2020"}});
  Expect(Find("2019-12-13", "+20.00"),
         {{"naam", "PAULISSEN G J L M"}, {"oms", "Kosten rekening"}, {"ctr", "NL99ASNB9999999999"}});
}

TEST_F(LineReaderSamples, SemicolonFileWithSepaColumns) {
  EXPECT_EQ(ReadFile((Samples() / "ofxstatement-dutch__Knab_transactieoverzicht_ok.csv").string()), 38);
  ASSERT_EQ(Lines(), 28);
  Expect(Find("2019-06-21", "-827.75"),
         {{"naam", "Gert Janssen (FR)"}, {"ctr", "FR9999999999999999999999999"}, {"oms", "Tresorie "}});
  Expect(Find("2019-01-07", "+7.02"), {{"naam", "Knab"}, {"oms", "Rente "}});
}

TEST_F(LineReaderSamples, CommaFileWithBalanceBefore) {
  EXPECT_EQ(ReadFile((Samples() / "ofxstatement-dutch__asn_transactie-historie.csv").string()), 5);
  ASSERT_EQ(Lines(), 11);
  Expect(Find("2022-06-17", "-200.00"),
         {{"saldo", "154.21"}, {"code", "IDM"}, {"naam", "International Card Services B V"},
          {"oms", "000000000000000000000000000000000 1111111111111111 Betaling aan ICS 99999999999 ICS Referentie: "
                  "2022-06-17 14:21 000000000000000"}});
  Expect(Find("2022-06-27", "+503.15"), {{"saldo", "655.16"}, {"oms", "DIVIDEND 27/06/2022"}});
}

TEST_F(LineReaderSamples, CommaFileWithSepaFieldsAndBrokenLines) {
  EXPECT_EQ(ReadFile((Samples() / "bank2ynab__rabobank_CSV_A_20180414_112204.csv").string()), 3);
  ASSERT_EQ(Lines(), 3);
  Expect(Find("2018-03-01", "-337.49"), {{"code", "9565"}, {"saldo", "5257.28"}, {"oms", "RENTE LENING"}});
  Expect(Find("2018-03-14", "+50.00"),
         {{"naam", "Nederlandse Loterij Organisatie B.V."}, {"kenmerk", "18753493.6094"},
          {"oms", "Gefeliciteerd, Gewonnen met Staatsloterij, Trekking 10-03-2018, 18753493.6094"}});
}

}  // namespace
}  // namespace kv
