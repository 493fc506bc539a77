// The transaction export: the long and the short layout, comma- and tab-separated, start
// balances, CR LF and Windows-1252, the file questions and failures, and the kind of a
// transaction by its own two sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BalanceFixture.h"
#include "TestPaths.h"
#include "engine/transactions/KZExportOS.h"
#include "engine/platform/KVCp1252.h"

namespace kv {
namespace {

// Shared by the fixture's clock and the transactions of the kind test.
const TDateTime kExportOSToday = EncodeDate(2024, 6, 15);

class ExportOS : public BalanceFixture {
protected:
  ExportOS() : BalanceFixture(kExportOSToday, 2023, 2024) {
    session.CurBoekjaar = 2024;
    session.DataFolder = dir.Path().string() + "/";
    // The order of these calls fixes the source numbers: salary 1, bank 2, savings 3, rent 4, old
    // account 5. The expected lines contain them, so a source added in between breaks those texts.
    salaris = build.Bron("Salaris", 3);
    bank = build.Bron("Bank", 1);
    spaar = build.Bron("Spaarrekening", 0);
    huur = build.Bron("Huur", 4);
    // Exists in 2023 only, to show that start lines follow the book years of the export.
    build.Bron("Oude rekening", 1, {2023});
    book.Bronnen[bank].IBANRekeningnummer = "NL01BANK0123456789";
    groepen.Startsaldo(bank, 2024, 1000);
    const int lasten = groepen.Groep("Vaste lasten", 2024, {huur});
    book.Groepen[lasten].Hoofdgroep = 1;
    KVRelaties werkgever;
    werkgever.Nummer = 12;
    werkgever.Naam = "Werkgever BV";
    werkgever.Voornaam = "Utrecht";
    book.Relaties.Add(werkgever);

    Overschrijvingen t1 = BookBuilder::Tx(salaris, bank, EncodeDate(2024, 1, 25), 2500, "Salaris januari");
    t1.RelatieNummer = 12;
    BoekTx(t1);
    // Quotes and a line break in one description, the two things that could break a
    // comma-separated line.
    Overschrijvingen t2 = BookBuilder::Tx(bank, huur, EncodeDate(2024, 2, 1), 800, "Huur \"feb\"\r\ncontract");
    t2.Code = "HUUR";
    BoekTx(t2);
    // The tab in this description would shift the columns of the tab-separated layout if it were
    // written as it is.
    Overschrijvingen t3 = BookBuilder::Tx(bank, spaar, EncodeDate(2024, 3, 1), 300, "Sparen\tjuni");
    t3.IBANRekeningnummer = "NL01BANK0123456789";
    t3.IBANTegenrekeningnummer = "NL02SPAA0000000001";
    t3.Rekeningnummer = 123456789;
    t3.Tegenrekeningnummer = 1;
    BoekTx(t3);
  }

  // ASSERT_TRUE returns from the function it stands in and therefore does not compile in a
  // constructor. This void helper makes it usable there, though a failure ends only the helper and
  // not the setup.
  void BoekTx(const Overschrijvingen& t) { ASSERT_TRUE(InsertWOS(book, session, t)); }

  TExportOSSettings Settings(bool extended, bool tab, TDateTime start, TDateTime end) const {
    TExportOSSettings s;
    // A bare name: the export completes it with the session's data folder and writes the full path
    // back into the settings.
    s.FileName = "export.txt";
    s.Extended = extended;
    s.Tab = tab;
    s.StartDate = start;
    s.EndDate = end;
    return s;
  }
  // Gives the bytes as they are in the file, in Windows-1252 with CR LF. Tests that compare with
  // UTF-8 text convert them first.
  std::string Exported() const { return test::ReadFileBytes(dir / "export.txt"); }

  test::TempDir dir;
  int salaris = 0, bank = 0, spaar = 0, huur = 0;
};

TEST_F(ExportOS, LongCommaLayoutWritesEachTransactionForItsAccount) {
  // Only March is asked for, yet the long layout covers the whole book year, so the salary of
  // January and the rent of February are in the file too.
  TExportOSSettings s = Settings(true, false, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));

  ASSERT_TRUE(ExportOverschrijvingenNaar(book, session, s));

  // The header; the start lines of the accounts; the salary: one line for the bank account,
  // money in; the rent: money out, its quotes doubled and its line break a bar; bank to
  // savings: out of the one, into the other.
  EXPECT_EQ(Exported(), test::Expected("transactions/exportos_long_comma.expected"));
  EXPECT_NE(Exported().find('\x80'), std::string::npos);  // the euro sign in the code page
  EXPECT_EQ(s.FileName, (dir / "export.txt").string());
  // The message is UTF-8, where the two escaped bytes form one accented letter, while the file
  // itself is in the Windows code page.
  EXPECT_EQ(host.Messages(),
            std::vector<std::string>{"Overschrijvingen ge\xC3\xABxporteerd naar " + (dir / "export.txt").string()});
}

TEST_F(ExportOS, ShortTabLayoutWritesTheBookedDirectionWithinThePeriod) {
  TExportOSSettings s = Settings(false, true, EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 1));

  ASSERT_TRUE(ExportOverschrijvingenNaar(book, session, s));

  EXPECT_EQ(Exported(), test::Expected("transactions/exportos_short_tab.expected"));
}

TEST_F(ExportOS, ShortCommaLayoutQuotesTextsAndDecimalCommas) {
  // The period starts and ends on the day of the rent, and the rent is still exported: both bounds
  // are inclusive.
  TExportOSSettings s = Settings(false, false, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 1));
  ASSERT_TRUE(ExportOverschrijvingenNaar(book, session, s));
  const std::string text = Cp1252ToUtf8(Exported());
  // The quotes around feb are doubled and the line break becomes a bar and a blank, so the record
  // stays on one line. The amounts are quoted only because their decimal comma would otherwise
  // split the column.
  EXPECT_NE(text.find("\r\n01-02-2024,\"Bank\",\"Huur\",\"Huur \"\"feb\"\"| contract\",\"800,00\",\"0,00000000\","
                      "\"0,00\",\"\",\"HUUR\",0,0,\"\",\"\",\"\",\"\"\r\n"),
            std::string::npos)
      << text;
  // With a point as decimal separator nothing needs quoting but the texts.
  session.Regional.UserFormatSettings.DecimalSeparator = '.';
  // The first export left its file behind, so the second one asks whether to overwrite it.
  host.Answer(mrYes);
  ASSERT_TRUE(ExportOverschrijvingenNaar(book, session, s));
  EXPECT_NE(Exported().find(",800.00,0.00000000,0.00,"), std::string::npos);
}

TEST_F(ExportOS, LongTabLayoutStartLinesAndFunds) {
  const int fonds = build.Fonds("Wereldfonds");
  // A fund has a source of its own, and its start line carries that source's number instead of the
  // fund's index.
  const int eigen = book.Belfondsen[fonds].BronNr;
  book.Belfondsen[fonds].StartAantal[YearSlot(2024)] = 12.5;
  book.Belfondsen[fonds].StartKoers[YearSlot(2024)] = 20.12345;
  // Nothing is booked in May, so every transaction line counted below comes from the rest of the
  // year.
  TExportOSSettings s = Settings(true, true, EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 31));

  ASSERT_TRUE(ExportOverschrijvingenNaar(book, session, s));

  const std::string text = Cp1252ToUtf8(Exported());
  // A start line has number 0 and is dated on the last day before the book year, so the balance of
  // 2024 appears under 2023 and 31-12-2023.
  EXPECT_NE(text.find("\r\n0\t2023\t31-12-2023\t2\tBank\tNL01BANK0123456789\t0\tStartSaldo\t\t0\t\tStartsaldo\t"
                      "1000,00\t0\t0\t0\t0\t0\t\t\t\t\t\t\r\n"),
            std::string::npos)
      << text;
  // For a fund the amount is zero and the units and price are filled instead: 12.5 units with
  // eight decimals, the price with five.
  EXPECT_NE(text.find("\r\n0\t2023\t31-12-2023\t" + std::to_string(eigen) +
                      "\tWereldfonds\t\t0\tStartSaldo\t\t0\t\tStartsaldo\t0,00\t0\t0\t12,50000000\t20,12345\t0\t\t\t\t\t"
                      "\t\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Oude rekening"), std::string::npos);  // not in 2024
  // The whole year 2024: the salary, the rent and twice the transfer.
  std::size_t lines = 0;
  // Each line ends in CR LF, and the step of 2 skips the pair just found. The break inside the
  // rent's description does not count, as it was replaced by a bar.
  for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
  // One header, start lines for bank, savings and fund, and four transaction lines. Salary and
  // rent touch one account each, while the transfer touches two and is written for both.
  EXPECT_EQ(lines, 1u + 3u + 4u);
}

TEST_F(ExportOS, StartLinesCoverEveryYearOfTheExport) {
  // The period touches two book years. The old account exists only in the first, so its line,
  // dated 31-12-2022, proves that 2023 gets start lines as well.
  TExportOSSettings s = Settings(true, false, EncodeDate(2023, 7, 1), EncodeDate(2024, 1, 1));
  ASSERT_TRUE(ExportOverschrijvingenNaar(book, session, s));
  const std::string text = Exported();
  EXPECT_NE(text.find("0,2022,31-12-2022,5,\"Oude rekening\""), std::string::npos) << text;
}

TEST_F(ExportOS, AnExistingFileIsOverwrittenOnlyAfterYes) {
  test::WriteFileBytes(dir / "export.txt", "oud");
  TExportOSSettings s = Settings(false, true, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));

  host.Answer(mrNo);
  EXPECT_FALSE(ExportOverschrijvingenNaar(book, session, s));
  EXPECT_EQ(host.LastBox().message,
            "Het bestand \"" + (dir / "export.txt").string() + "\" bestaat reeds! Wilt u deze overschrijven?");
  EXPECT_EQ(Exported(), "oud");

  host.Answer(mrYes);
  EXPECT_TRUE(ExportOverschrijvingenNaar(book, session, s));
  // The file now begins with the first column heading of the short layout, so the old content was
  // replaced and not added to.
  EXPECT_EQ(Exported().substr(0, 5), "Datum");
}

TEST_F(ExportOS, AFileThatCannotBeWrittenIsReported) {
  TExportOSSettings s = Settings(false, true, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  // The folder in this path does not exist, so opening the file fails. As there is no existing
  // file either, the error is the only message and no overwrite question comes first.
  s.FileName = (dir / "geen map" / "export.txt").string();

  EXPECT_FALSE(ExportOverschrijvingenNaar(book, session, s));

  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Fout");
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het openen van/schrijven naar bestand: " + s.FileName, 0), 0u)
      << host.LastBox().message;
  EXPECT_NE(host.LastBox().message.find("Functie: KZAlgFunkties - ExportOverschrijvingen"), std::string::npos);
}

// The export window as the user fills it: the settings it is given, or cancelled; what it is
// asked recorded.
class ExportWindow : public TExportOSWindow {
public:
  void HideFloatingWindows() override { calls.push_back("verberg"); }
  // Cancelling returns before the settings are copied, so the caller's settings stay as they were.
  // The call is recorded in both cases.
  bool Show(TExportOSSettings& s) override {
    calls.push_back("toon");
    if (cancel) return false;
    s = settings;
    return true;
  }
  // Records the name itself, so one list shows both the order of the calls and the path that was
  // passed.
  void ShowFileName(const std::string& name) override { calls.push_back(name); }

  TExportOSSettings settings;
  bool cancel = false;
  std::vector<std::string> calls;
};

TEST_F(ExportOS, TheCommandShowsTheWindowAndItsFullName) {
  ExportWindow window;
  window.settings = Settings(false, false, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));

  ExportOverschrijvingen(book, session, window);

  // The order matters: floating windows are hidden first, then the window is shown, and the full
  // name follows once the settings have been completed.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"verberg", "toon", (dir / "export.txt").string()}));
  EXPECT_FALSE(Exported().empty());

  window.cancel = true;
  // Removed first, since a file left by the run above would hide whether the cancelled command
  // wrote anything.
  std::filesystem::remove(dir / "export.txt");
  ExportOverschrijvingen(book, session, window);
  EXPECT_FALSE(std::filesystem::exists(dir / "export.txt"));
}

TEST_F(ExportOS, KindFollowsTheTransactionsOwnSources) {
  const int fonds = build.Fonds("Wereldfonds");
  const belegingsfondsen& f = book.Belfondsen[fonds];
  // Kind 0 is money out, 1 is money in, and 2 is a transaction whose two sides are of the same
  // sort, so that it is neither. A fund's own source counts as an account here, its cost and price
  // sources as result sources.
  struct Case {
    int van, naar;
    uint8_t kind;
  } cases[] = {
      {bank, huur, 0},                  // out of an account into an expense
      {salaris, bank, 1},               // income into an account
      {bank, spaar, 2},                 // between accounts
      {salaris, huur, 2},               // between result sources
      {bank, f.BronNr, 2},              // a fund purchase
      {f.BronNr, f.KostenBronNr, 0},    // its cost part
      {f.KoersBronNr, f.BronNr, 1},     // its price part
  };
  // These transactions are never booked: the kind follows from the two source numbers and the
  // sources in the book alone.
  for (const Case& c : cases)
    EXPECT_EQ(ExportOSKind(book, BookBuilder::Tx(c.van, c.naar, kExportOSToday, 1)), c.kind) << c.van << " -> " << c.naar;
}

}  // namespace
}  // namespace kv
