// The bug report: the mail link (every special character encoded, cut to 2040 characters on a
// character's edge), the clipboard text, the information block's order, and the anonymised copy:
// written at once beside the book, which stays open and unchanged, and holding nothing private.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BookFileTestUtil.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "FullBook.h"
#include "engine/core/KVCodeer.h"
#include "engine/platform/KVCp1252.h"
#include "engine/reports/KVExportDBTables.h"
#include "engine/storage/KVBookSource.h"
#include "engine/tools/bugreport/KVAnonymousCopy.h"
#include "engine/tools/bugreport/KVBugReport.h"
#include "engine/tools/subpages/KVSubPages.h"

namespace kv {
namespace {

// The text a link stands for: every %XX back to its byte.
std::string BugReportDecoded(const std::string& link) {
  std::string out;
  for (std::size_t i = 0; i < link.size(); ++i) {
    // Two characters must follow the percent sign: for "%0A" at position 0 the test is 2 < 3. A
    // shorter rest is copied as it stands instead of being read past the end.
    if (link[i] == '%' && i + 2 < link.size()) {
      out += static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16));
      // Skips the two digits; the loop's own step then passes the percent sign.
      i += 2;
    } else {
      out += link[i];
    }
  }
  return out;
}

// Checks the structure only: each lead byte must be followed by the right number of continuation
// bytes. That is enough to find a character that was cut in half; overlong forms are not looked
// for.
bool BugReportValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The highest range is tested first because the ranges overlap: 0xE2 is also at least 0xC0,
    // but starts three bytes, not two. A continuation byte in this place gives 0, which is an
    // error.
    const std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // The second test catches a text that ends inside a character, and keeps the loop below within
    // the string.
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// Everything before the body. Its length also tells the cutting test where the encoded body
// starts.
constexpr const char* kBugReportPrefix = "mailto:fouten@kasvolo.nl?subject=Kasvolo%20Bug%20report&body=";

TEST(BugReportMail, TheBodyIsEncodedSoThatNoTextEndsOrGarblesIt) {
  // In each expected body every line ends in %0A and one more %0A separates the description from
  // the information. That empty line is there without information too, so "100% fout" gives
  // "100%25%20fout%0A%0A".
  const struct {
    const char* name;
    std::vector<std::string> description;
    std::vector<std::string> info;
    const char* body;
  } cases[] = {
      {"line feeds", {"Regel 1", "Regel 2"}, {"Versie: 3"}, "Regel%201%0ARegel%202%0A%0AVersie%3A%203%0A"},
      {"an ampersand would start a new field", {"Jan & Piet"}, {}, "Jan%20%26%20Piet%0A%0A"},
      {"a hash would end the link", {"Rij #3"}, {}, "Rij%20%233%0A%0A"},
      {"a percent sign would start an escape", {"100% fout"}, {}, "100%25%20fout%0A%0A"},
      {"non-ASCII as UTF-8", {"Bakker \xE2\x82\xAC caf\xC3\xA9"}, {}, "Bakker%20%E2%82%AC%20caf%C3%A9%0A%0A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string link = BugReportMailLink("fouten@kasvolo.nl", c.description, c.info);
    EXPECT_EQ(link, std::string(kBugReportPrefix) + c.body);
  }
}

TEST(BugReportMail, ALongReportIsCutTo2040CharactersOnACharactersEdge) {
  // Plain letters fill the link to the last character.
  const std::string plain = BugReportMailLink("fouten@kasvolo.nl", {std::string(3000, 'x')}, {"Versie"});
  // Every letter takes one character of the link, so the cut can fall exactly on the limit, and
  // the information after the description is lost entirely.
  EXPECT_EQ(plain.size(), kBugReportMailLinkMax);
  // A two-byte character takes six characters of the link: the cut never splits it or an
  // escape, so what the link stands for stays valid text.
  for (std::size_t extra = 0; extra < 6; ++extra) {
    // One to five letters in front shift the six-character groups by one place each time, so the
    // limit falls on every possible position within a group.
    SCOPED_TRACE(extra);
    std::string text(extra, 'a');
    // 600 characters encode to 3600, well over the limit, so every round has to cut.
    for (int i = 0; i < 600; ++i) text += "\xC3\xA9";
    const std::string link = BugReportMailLink("fouten@kasvolo.nl", {text}, {});
    EXPECT_LE(link.size(), kBugReportMailLinkMax);
    // The cut gives up at most five characters, never a whole group that would still have fitted.
    EXPECT_GT(link.size(), kBugReportMailLinkMax - 6);
    const std::string body = link.substr(std::string(kBugReportPrefix).size());
    EXPECT_TRUE(BugReportValidUtf8(BugReportDecoded(body)));
    // What remains is the letters plus whole groups of six. A cut between the two bytes of a
    // character would leave three more.
    EXPECT_EQ(body.size() % 6, extra);
  }
}

TEST(BugReportMail, TheClipboardHasTheDescriptionAnEmptyLineAndTheInformation) {
  // The clipboard text ends its lines in CR LF, where the mail link uses a single line feed.
  EXPECT_EQ(BugReportClipboardText({"Het scherm", "sluit"}, {"Versie: 1", "OS"}),
            "Het scherm\r\nsluit\r\n\r\nVersie: 1\r\nOS\r\n");
}

TEST(BugReportInfo, TheLinesComeInTheirOrderAndLeaveOutWhatIsNotThere) {
  test::TBookFiles f;
  test::FillEveryKind(f);
  // The version is stored as a negative number and reported without its sign, as the 21 in the
  // first line.
  f.session.DataFileVersion = -21;
  f.session.CurBoekjaar = 2024;
  f.book.Opties.SettingsVersion = 54;
  f.book.Opties.DesignPPI = 96;
  f.state.CurrentPassword = kGeenWachtwoord;
  TKVFolders folders;
  folders.PictureFolder = "/p/Bitmaps/";
  // What is known about the machine is passed in as a plain record, so the expected lines do not
  // depend on the computer that runs the test.
  TBugReportSystem sys;
  sys.ProgramVersion = "3.1.0.3";
  sys.OSDescription = "Debian GNU/Linux 12";
  sys.ScreenPPI = 120;
  sys.PPIFactor = 1.25;
  sys.ScreenWidth = 1920;
  sys.ScreenHeight = 1080;
  sys.Monitor = 1;
  sys.DeskWidth = 1920;
  sys.DeskHeight = 1040;
  sys.ConnectionText = "LAN ";
  sys.Online = true;
  sys.ButtonCount = 7;
  std::vector<std::string> lines = BugReportInfoLines(f.book, f.session, folders, f.state, sys);
  // Stops the test before the lines below index into a list that is too short.
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0], "Versie: 3.1.0.3/21/54");
  EXPECT_EQ(lines[1], "Debian GNU/Linux 12");
  EXPECT_EQ(lines[2], "Bestand: " + f.session.DataFolder + "HUIS.KVD");  // no processor: no "Proc: "
  EXPECT_EQ(lines[3], "Bitmaps: /p/Bitmaps/");
  const std::vector<std::string> starts = {
      "Versie: ", "Debian", "Bestand: ", "Bitmaps: ", "Grafieken: ", "Boekhouding: ", "Back-up: ", "Instellingen: ",
      "EXE: ", "Temp: ", "Rapporten: ", "Mijn documenten: ", "Datum: dd-mm-yyyy", "Getal: 1.000,00",
      "Modus: Geldbron", "PPI: 120 (1,25)", "KV PPI: 96 (1,25)", "UAC: nee Admin: nee", "Scherm: 1920x1080[1]",
      "Windows Werkblad:0,0/1920x1040", "Kasvolo Werkblad: 1800x1000", "Boekjaren: 2023-2024", "Opgeslagen: ",
      "WW: Nee", "Rijndael: False", "OS datums: 01-03-2023-02-05-2024", "BankNr: ", "Opties: Import: ",
      "Niet importeren: ", "Internet: Online(LAN )", "Aantallen (max):", "OS: 3", "OSNr: 3", "Bronnen: 7"};
  // The loop reads a line for each entry, so a shorter list has to stop the test here.
  ASSERT_GE(lines.size(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << i << ": " << lines[i];
  // The count comes from SubPagCount itself, so the expectation follows the fixture. This line and
  // the next are searched for anywhere in the list, not at a fixed position.
  const std::string pages = "Subpagina's: " + std::to_string(SubPagCount(f.book, 2024)) + " (10)";
  EXPECT_NE(std::find(lines.begin(), lines.end(), pages), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Buttons: 7 in boekjaar 2024"), lines.end());
  // rfind from position 0 can only match at the start, so it tests for a prefix.
  EXPECT_EQ(lines.back().rfind("Timing: ", 0), 0u);

  // A processor is named after the system; a book without transactions has no dates line.
  sys.Processor = "AMD Ryzen 7";
  f.book.WOS.Clear();
  // The processor now takes position 2, where the file's line was before.
  lines = BugReportInfoLines(f.book, f.session, folders, f.state, sys);
  EXPECT_EQ(lines[2], "Proc: AMD Ryzen 7");
  for (const std::string& l : lines) EXPECT_NE(l.rfind("OS datums", 0), 0u) << l;
}

TEST(BugReportRecurring, TheLastRecurringTransactionOfTheYearWhoseNameOccursGivesTheLabel) {
  Book book;
  // These get the numbers 1 to 4 in this order. Two of 2023 differ only in case and the third is
  // from another year, so case, year and order can all be told apart.
  for (auto [jaar, naam] : {std::pair{2023, "Huur"}, {2023, "Energie"}, {2022, "Huur"}, {2023, "huur"}}) {
    AutoOverschrijvingen a;
    a.Jaar = static_cast<uint16_t>(jaar);
    a.Omschrijving = naam;
    book.AutoWOS.Add(a);
  }
  // Starts at a value the function never gives here, so each check shows that it was written.
  int found = -1;
  // Numbers 1 and 4 both fit, since case does not count, and the last one wins; number 3 has the
  // right name but the wrong year.
  EXPECT_EQ(RecurringLabel(book, "HUUR mei 2023", 2023, 5, found), "KVA 4 (5/2023)");
  EXPECT_EQ(found, 4);
  EXPECT_EQ(RecurringLabel(book, "Energie voorschot", 2023, 11, found), "KVA 2 (11/2023)");
  EXPECT_EQ(RecurringLabel(book, "Energie voorschot", 2021, 1, found), "Onbekende automatische overschrijving");
  // Numbers start at 1, so 0 can stand for not found.
  EXPECT_EQ(found, 0);
}

// The plain image of a book file written without password.
std::string AnonymousPlainImage(const std::string& path) {
  const std::string bytes = test::ReadFileBytes(path);
  TMemoryBookBytes supplier(bytes);
  TFileKey key{};
  // The key comes from the fixed text for no password, in capitals, so this reads only files that
  // were saved without one.
  EXPECT_TRUE(DeriveFileKey(PasswordInCapitals(kGeenWachtwoord), key));
  TBookPlainSource source = TBookPlainSource::Scrambled(supplier, key);
  // The buffer has the size of one piece. Next returns how many bytes it filled and 0 at the end,
  // and only those are added, as a piece can be shorter than the buffer.
  std::string plain, piece(source.PieceSize(), '\0');
  while (const std::size_t n = source.Next(reinterpret_cast<uint8_t*>(piece.data()))) plain.append(piece, 0, n);
  return plain;
}

// A book on disk with every kind of record, one transaction made by recurring transaction 1 in
// period 5 of 2024, and a password; the user has it open.
class Anonymous : public ::testing::Test {
protected:
  Anonymous() {
    test::FillEveryKind(f);
    Overschrijvingen huur = BookBuilder::Tx(1, 2, EncodeDate(2024, 5, 20), 750, "Huur mei");
    // The period and year return in the label "KVA 1 (5/2024)" that this transaction gets in the
    // copy.
    huur.AOSCode = 5;
    huur.AOSJaar = 2024;
    // Raises the book's counter and uses the new value, so the number stays unique and the next
    // transaction will not get it again.
    huur.OSNummer = ++f.book.LastWOSNumber;
    f.book.WOS.Append(f.book.WOS.NewBlock(huur));
    // With a password on the original, opening the copy without one shows that the copy does not
    // inherit it.
    f.state.CurrentPassword = PasswordFieldText("Geheim");
    EXPECT_TRUE(KVStoreFiles2(f.ctx, false));
    // Read after the save, as this is the state on disk that the file must still have later.
    original = test::ReadFileBytes(f.Path());
    // A fixed draw makes the amounts predictable: the first transaction's amount in the copy is
    // expected to be 99.
    ctx.Random = [](int n) { return n - 1; };  // the largest number each time
  }
  std::string CopyPath() const { return f.session.DataFolder + "HUIS_Anoniem.KVD"; }

  test::TBookFiles f;
  std::string original;
  // Declared after f because it is built on f.ctx. Random is empty until the constructor sets it.
  TAnonymousContext ctx{f.ctx, {}};
};

TEST_F(Anonymous, NothingIsWrittenWhenTheUserSaysNo) {
  // One answer is enough: after no to the first question, the one about names is not asked.
  f.host.Answer(mrNo);
  EXPECT_EQ(MakeAnonymous(ctx), "");
  EXPECT_FALSE(std::filesystem::exists(CopyPath()));
  EXPECT_EQ(f.session.DataFileName, "HUIS.KVD");
  EXPECT_EQ(f.book.FirstWOS()->Omschrijving, "Salaris maart");
  EXPECT_EQ(test::ReadFileBytes(f.Path()), original);
  EXPECT_TRUE(f.host.AllAnswersUsed());
}

TEST_F(Anonymous, TheCopyIsWrittenAtOnceAndTheUsersBookStaysOpenAndUnchanged) {
  // Kept from before the run. Comparing the options as bytes later catches a change in any stored
  // setting, not just in a few chosen ones.
  const TOpties opties = f.book.Opties;
  f.host.Answer(mrYes);  // go on
  f.host.Answer(mrYes);  // sources and groups too
  EXPECT_EQ(MakeAnonymous(ctx), CopyPath());
  EXPECT_TRUE(f.host.AllAnswersUsed());
  EXPECT_EQ(f.host.LastBox().message, "Anonieme versie gecreërd met als naam " + CopyPath() +
                                          ". Uw eigen boekhouding HUIS.KVD blijft geopend en is niet gewijzigd.");
  // The open book is still the user's, under its name, with its password; its file is as it was.
  EXPECT_EQ(f.session.DataFileName, "HUIS.KVD");
  EXPECT_EQ(f.book.FirstWOS()->Omschrijving, "Salaris maart");
  EXPECT_EQ(f.book.Bronnen[1].Naam, "Betaalrekening");
  EXPECT_TRUE(HasBookPassword(f.state.CurrentPassword));
  EXPECT_EQ(OptiesBytes(f.book.Opties), OptiesBytes(opties));
  EXPECT_EQ(test::ReadFileBytes(f.Path()), original);
  // A later save of the open book saves the user's book, under its own name.
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  // A second, empty book, so what is read into it can only come from the disk.
  test::TBookFiles h;
  h.ctx.askPassword = [](const std::string&, const std::string&, int, std::string& password) {
    password = "Geheim";
    return true;
  };
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, "HUIS.KVD", h.ctx));
  EXPECT_EQ(h.book.FirstWOS()->Omschrijving, "Salaris maart");

  // The copy opens without a password and without the open marker, anonymised.
  test::TBookFiles g;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, "HUIS_Anoniem.KVD", g.ctx));
  // No box appeared, and this context was given no way to supply a password, so the copy opened
  // without asking for anything.
  EXPECT_EQ(g.host.Count(), 0u);
  EXPECT_FALSE(g.book.Opties.FileOpened);
  const Book& b = g.book;
  std::vector<std::string> descriptions;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next()) {
    descriptions.push_back(p->Omschrijving);
    EXPECT_EQ(p->Rekeningnummer, 123456789);
    EXPECT_EQ(p->Tegenrekeningnummer, 987654321);
  }
  // The first three are numbered in list order. The fourth was made by a recurring transaction and
  // is named after that instead.
  EXPECT_EQ(descriptions, (std::vector<std::string>{"Omschrijving 1", "Omschrijving 2", "Omschrijving 3",
                                                    "KVA 1 (5/2024)"}));
  EXPECT_EQ(b.FirstWOS()->Bedrag, 99);
  EXPECT_EQ(b.LastWOS()->Bedrag, 1);  // the recurring transaction's number
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    EXPECT_EQ(b.Bronnen[i].Naam, "Bron " + std::to_string(i));
    // Each source gets its own number, counted down from 999999999: source 1 has 999999998.
    EXPECT_EQ(b.Bronnen[i].Rekeningnummer, 999999999 - i);
    EXPECT_EQ(b.Bronnen[i].IBANRekeningnummer, "12.98.34.765");
  }
  EXPECT_EQ(b.Belfondsen[1].Naam, "Belf1");
  // A group is named after its HoofdgroepNummer, not after its position in the list.
  EXPECT_EQ(b.Groepen[1].Naam, "Groep " + std::to_string(b.Groepen[1].HoofdgroepNummer));
  const KVRelaties& r = b.Relaties[1];
  EXPECT_EQ(r.Naam, "Achternaam1");
  EXPECT_EQ(r.Voornaam, "Voornaam1");
  EXPECT_EQ(r.Postcode, "1234AB");
  EXPECT_EQ(r.Rekeningnummer, 123213123);
  EXPECT_EQ(r.IBAN.find("NL02"), std::string::npos);
  EXPECT_EQ(b.AutoWOS[1].Omschrijving, "KVA 1");
  EXPECT_EQ(b.ToekWOS[1]->Omschrijving, "Omschrijving KVN 1");
  EXPECT_EQ(b.Bezittingen[1].Omschrijving, "Omschrijving KVZ 1");
  EXPECT_EQ(b.WOSRemarks[1].Opmerking, "Opmerking 1");
  EXPECT_EQ(b.Formules[1].Naam, "Formule 1");
}

TEST_F(Anonymous, WithNoToTheNamesSourcesAndGroupsKeepThemButFundsAreRenamed) {
  f.host.Answer(mrYes);
  // No to the second question keeps the names of sources and groups only. The account numbers are
  // replaced all the same, as the last check shows.
  f.host.Answer(mrNo);
  ASSERT_EQ(MakeAnonymous(ctx), CopyPath());
  test::TBookFiles g;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, "HUIS_Anoniem.KVD", g.ctx));
  EXPECT_EQ(g.book.Bronnen[1].Naam, "Betaalrekening");
  EXPECT_EQ(g.book.Groepen[1].Naam, "Vaste lasten");
  EXPECT_EQ(g.book.Belfondsen[1].Naam, "Belf1");
  EXPECT_EQ(g.book.Bronnen[1].Rekeningnummer, 999999998);
}

// The full book, saved with a password and opened as the user opens it: its anonymised copy,
// searched byte for byte (the file, its plain image, and every table of a database export of
// it), holds none of the book's private texts, nor the second half of any (what a shorter name
// would leave behind it), nor any of its account numbers.
TEST(AnonymousFullBook, TheCopyHoldsNothingPrivateAndTheOriginalStaysAsItWas) {
  // This book is only filled and saved. The one that is anonymised is read back from the file, so
  // its records have gone through storage as a user's would.
  test::TBookFiles made;
  const test::TFullBookPrivates privates = test::FillFullBook(made.book, made.session);
  made.state.CurrentPassword = PasswordFieldText("Geheim");
  ASSERT_TRUE(KVStoreFiles2(made.ctx, false));

  test::TBookFiles f;
  f.session.DataFolder = made.session.DataFolder;
  f.session.BankFormats = made.session.BankFormats;
  f.ctx.askPassword = [](const std::string&, const std::string&, int, std::string& password) {
    password = "Geheim";
    return true;
  };
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, "HUIS.KVD", f.ctx));
  // Every record the fixture made came back.
  EXPECT_EQ(f.book.WOS.Count(), made.book.WOS.Count());
  EXPECT_EQ(f.book.ToekWOSCount(), 1);
  // A kind without records would let the search further on succeed without having looked at
  // anything, so each needs at least one.
  for (auto [kind, count] : {std::pair{"Bitmaps", f.book.Bitmaps.Count()}, {"Groepen", f.book.Groepen.Count()},
                             {"Verbindingen", f.book.Verbindingen.Count()}, {"Selecties", f.book.Selecties.Count()},
                             {"Merken", f.book.ImportedRecs.Count()}, {"Documenten", f.book.DigiDocs.Count()},
                             {"Auto's", f.book.AutoVerbruiken.Count()}, {"Locaties", f.book.Woningen.Count()}})
    EXPECT_GE(count, 1) << kind;
  const std::string original = test::ReadFileBytes(f.Path());

  // The same number for every draw makes the copy's contents repeatable.
  TAnonymousContext ctx{f.ctx, [](int) { return 7; }};
  f.host.Answer(mrYes);
  f.host.Answer(mrYes);
  const std::string copy = MakeAnonymous(ctx);
  // Everything after this reads the copy by its name, so the test stops when none was made.
  ASSERT_EQ(copy, f.session.DataFolder + "HUIS_Anoniem.KVD");
  EXPECT_EQ(test::ReadFileBytes(f.Path()), original);
  EXPECT_EQ(f.session.DataFileName, "HUIS.KVD");
  EXPECT_EQ(f.book.Relaties[1].Naam, "Achterhuis-Bakkerink");

  test::TBookFiles g;
  g.session.BankFormats = made.session.BankFormats;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, "HUIS_Anoniem.KVD", g.ctx));
  // All tables are joined into one string, so a private text that turns up only in an export is
  // found as well.
  std::string exported;
  for (const TDBTable& table : DBTableCatalogue())
    exported += DBTableText(table, g.book, g.session.Regional.UserFormatSettings);
  const std::pair<const char*, std::string> places[] = {
      {"the file", test::ReadFileBytes(copy)}, {"its plain image", AnonymousPlainImage(copy)}, {"its export", exported}};
  // The checks below succeed when something is not found, so an empty or very short plain image
  // would pass them all. This makes sure that there is something to search.
  ASSERT_GT(places[1].second.size(), 10000u);
  for (const auto& [where, bytes] : places) {
    for (const std::string& text : privates.Texts) {
      // Searched for as Windows-1252 bytes: an accented letter is two bytes in UTF-8 but one here
      // (C3 A9 against E9), so the unconverted text would never match.
      const std::string stored = Utf8ToCp1252(text);
      EXPECT_EQ(bytes.find(stored), std::string::npos) << "\"" << text << "\" in " << where;
      // From 12 bytes on, the second half has at least 6, long enough not to turn up by chance. A
      // text of 20 bytes is also searched for by its last 10.
      if (stored.size() >= 12) {
        const std::string tail = stored.substr(stored.size() / 2);
        EXPECT_EQ(bytes.find(tail), std::string::npos) << "\"" << tail << "\" of \"" << text << "\" in " << where;
      }
    }
    for (int64_t account : privates.Accounts) {
      // An account number can remain as decimal digits or as the eight bytes that PutInt64 writes,
      // so both forms are searched for.
      EXPECT_EQ(bytes.find(std::to_string(account)), std::string::npos) << account << " in " << where;
      uint8_t le[8];
      PutInt64(le, account);
      // The length of 8 is given explicitly because the number's bytes can include zeros, where a
      // C string would end.
      EXPECT_EQ(bytes.find(std::string(reinterpret_cast<const char*>(le), 8)), std::string::npos)
          << account << " as a number in " << where;
    }
  }
}

}  // namespace
}  // namespace kv
