// The bug report: the mail link (every special character encoded, cut to 2040 characters on a
// character's edge), the clipboard text, the information block's order, and the anonymised copy:
// it goes on only after a save that succeeded, and the renamed book is written and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BookFileTestUtil.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/tools/KVBugReport.h"
#include "engine/tools/KVSubPages.h"

namespace kv {
namespace {

// The text a link stands for: every %XX back to its byte.
std::string BugReportDecoded(const std::string& link) {
  // An escape is % and two hexadecimal digits, so %C3 gives the byte 0xC3. A % too close to the
  // end to have two digits is copied as it stands.
  std::string out;
  for (std::size_t i = 0; i < link.size(); ++i) {
    if (link[i] == '%' && i + 2 < link.size()) {
      out += static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += link[i];
    }
  }
  return out;
}

// Steps through the text by the length that each first byte announces and checks that the bytes
// after it are continuation bytes. A character cut off at the end fails, which is what the test of
// the cut relies on.
bool BugReportValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // 0xC3 starts a character of two bytes and 0xE2 one of three. A byte from 0x80 to 0xBF cannot
    // start a character and gives 0.
    const std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// Has to match the start of the link character for character, because whole links are compared
// with it and its length is used to cut out the body.
constexpr const char* kBugReportPrefix = "mailto:fouten@kasvolo.nl?subject=Kasvolo%20Bug%20report&body=";

// Each line ends in %0A, and an empty line separates the description from the information. That
// line is there even without information, so those bodies end in %0A%0A.
TEST(BugReportMail, TheBodyIsEncodedSoThatNoTextEndsOrGarblesIt) {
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
  EXPECT_EQ(plain.size(), kBugReportMailLinkMax);
  // A two-byte character takes six characters of the link: the cut never splits it or an
  // escape, so what the link stands for stays valid text.
  for (std::size_t extra = 0; extra < 6; ++extra) {
    SCOPED_TRACE(extra);
    // The extra letters shift the two-byte characters, so that the limit falls at each possible
    // place within their six link characters. The prefix takes 61, which leaves 1979. With extra
    // 0, 329 characters fill 1974 and the link stops at 2035; with extra 5 it reaches exactly
    // 2040.
    std::string text(extra, 'a');
    for (int i = 0; i < 600; ++i) text += "\xC3\xA9";
    const std::string link = BugReportMailLink("fouten@kasvolo.nl", {text}, {});
    EXPECT_LE(link.size(), kBugReportMailLinkMax);
    EXPECT_GT(link.size(), kBugReportMailLinkMax - 6);
    const std::string body = link.substr(std::string(kBugReportPrefix).size());
    EXPECT_TRUE(BugReportValidUtf8(BugReportDecoded(body)));
    // After whole groups of six only the extra letters may remain; half an escape would change the
    // remainder.
    EXPECT_EQ(body.size() % 6, extra);
  }
}

// The clipboard text ends its lines with a carriage return and a line feed, where the mail body
// has just the line feed.
TEST(BugReportMail, TheClipboardHasTheDescriptionAnEmptyLineAndTheInformation) {
  EXPECT_EQ(BugReportClipboardText({"Het scherm", "sluit"}, {"Versie: 1", "OS"}),
            "Het scherm\r\nsluit\r\n\r\nVersie: 1\r\nOS\r\n");
}

TEST(BugReportInfo, TheLinesComeInTheirOrderAndLeaveOutWhatIsNotThere) {
  test::TBookFiles f;
  test::FillEveryKind(f);
  // The version is a negative number here, but the report shows it without its sign, as 21.
  f.session.DataFileVersion = -21;
  f.session.CurBoekjaar = 2024;
  f.book.Opties.SettingsVersion = 54;
  f.book.Opties.DesignPPI = 96;
  f.state.CurrentPassword = kGeenWachtwoord;
  TKVFolders folders;
  folders.PictureFolder = "/p/Bitmaps/";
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
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0], "Versie: 3.1.0.3/21/54");
  EXPECT_EQ(lines[1], "Debian GNU/Linux 12");
  EXPECT_EQ(lines[2], "Bestand: " + f.session.DataFolder + "HUIS.KVD");  // no processor: no "Proc: "
  EXPECT_EQ(lines[3], "Bitmaps: /p/Bitmaps/");
  // Each start is compared with the line at the same index, so a line added or dropped shifts all
  // that follow. A new line in the report needs an entry here at its own place.
  const std::vector<std::string> starts = {
      "Versie: ", "Debian", "Bestand: ", "Bitmaps: ", "Grafieken: ", "Boekhouding: ", "Back-up: ", "Instellingen: ",
      "EXE: ", "Temp: ", "Rapporten: ", "Mijn documenten: ", "Datum: dd-mm-yyyy", "Getal: 1.000,00",
      "Modus: Geldbron", "PPI: 120 (1,25)", "KV PPI: 96 (1,25)", "UAC: nee Admin: nee", "Scherm: 1920x1080[1]",
      "Windows Werkblad:0,0/1920x1040", "Kasvolo Werkblad: 1800x1000", "Boekjaren: 2023-2024", "Opgeslagen: ",
      "WW: Nee", "Rijndael: False", "OS datums: 01-03-2023-02-05-2024", "BankNr: ", "Opties: Import: ",
      "Niet importeren: ", "Internet: Online(LAN )", "Aantallen (max):", "OS: 3", "OSNr: 3", "Bronnen: 7"};
  ASSERT_GE(lines.size(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << i << ": " << lines[i];
  const std::string pages = "Subpagina's: " + std::to_string(SubPagCount(f.book, 2024)) + " (10)";
  EXPECT_NE(std::find(lines.begin(), lines.end(), pages), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Buttons: 7 in boekjaar 2024"), lines.end());
  EXPECT_EQ(lines.back().rfind("Timing: ", 0), 0u);

  // A processor is named after the system; a book without transactions has no dates line.
  sys.Processor = "AMD Ryzen 7";
  f.book.WOS.Clear();
  lines = BugReportInfoLines(f.book, f.session, folders, f.state, sys);
  EXPECT_EQ(lines[2], "Proc: AMD Ryzen 7");
  for (const std::string& l : lines) EXPECT_NE(l.rfind("OS datums", 0), 0u) << l;
}

TEST(BugReportRecurring, TheLastRecurringTransactionOfTheYearWhoseNameOccursGivesTheLabel) {
  Book book;
  // Entries 1 and 4 fit "HUUR mei 2023": the name is found regardless of case, and entry 3 drops
  // out by its year. The last one wins, which gives 4. No entry has the year 2021, so there the
  // number becomes 0.
  for (auto [jaar, naam] : {std::pair{2023, "Huur"}, {2023, "Energie"}, {2022, "Huur"}, {2023, "huur"}}) {
    AutoOverschrijvingen a;
    a.Jaar = static_cast<uint16_t>(jaar);
    a.Omschrijving = naam;
    book.AutoWOS.Add(a);
  }
  int found = -1;
  EXPECT_EQ(RecurringLabel(book, "HUUR mei 2023", 2023, 5, found), "KVA 4 (5/2023)");
  EXPECT_EQ(found, 4);
  EXPECT_EQ(RecurringLabel(book, "Energie voorschot", 2023, 11, found), "KVA 2 (11/2023)");
  EXPECT_EQ(RecurringLabel(book, "Energie voorschot", 2021, 1, found), "Onbekende automatische overschrijving");
  EXPECT_EQ(found, 0);
}

// A book on disk with every kind of record, one transaction made by recurring transaction 1 in
// period 5 of 2024, and a password.
class Anonymous : public ::testing::Test {
protected:
  Anonymous() {
    test::FillEveryKind(f);
    Overschrijvingen huur = BookBuilder::Tx(1, 2, EncodeDate(2024, 5, 20), 750, "Huur mei");
    // This period and the year below it come back as (5/2024) in the anonymised description.
    huur.AOSCode = 5;
    huur.AOSJaar = 2024;
    // Takes the next number and moves the book's own counter along with it, so the two stay in
    // step.
    huur.OSNummer = ++f.book.LastWOSNumber;
    f.book.WOS.Append(f.book.WOS.NewBlock(huur));
    f.state.CurrentPassword = PasswordFieldText("Geheim");
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(KVStoreFiles2(f.ctx, false));
    original = f.Path();
    // Counts the attempts and can be made to fail. With saveWorks false the store is not reached,
    // so the file on disk stays as it was.
    ctx.Save = [this]() {
      ++saves;
      return saveWorks && KVStoreFiles2(f.ctx, false);
    };
    // A fixed outcome in place of chance lets the tests compare exact values.
    ctx.Random = [](int n) { return n - 1; };  // the largest number each time
  }

  // Declared before ctx, which is built from its book, session and state.
  test::TBookFiles f;
  std::string original;
  int saves = 0;
  bool saveWorks = true;
  TAnonymousContext ctx{f.book, f.session, f.state, {}, {}};
};

TEST_F(Anonymous, NothingChangesWhenTheUserSaysNoOrTheSaveFails) {
  // Both rounds use the same book, so the second also depends on the first having left it
  // unchanged.
  for (bool saveFails : {false, true}) {
    SCOPED_TRACE(saveFails ? "the save fails" : "Nee");
    saveWorks = !saveFails;
    f.host.Answer(saveFails ? mrYes : mrNo);
    const int savesBefore = saves;
    EXPECT_FALSE(MakeAnonymous(ctx));
    // After No no save is tried. After Yes the single failed attempt ends the work, before the
    // question about the names of sources and groups.
    EXPECT_EQ(saves, savesBefore + (saveFails ? 1 : 0));
    EXPECT_EQ(f.session.DataFileName, "HUIS.KVD");
    EXPECT_EQ(f.book.FirstWOS()->Omschrijving, "Salaris maart");
    EXPECT_EQ(f.book.Bronnen[1].Naam, "Betaalrekening");
    EXPECT_TRUE(HasBookPassword(f.state.CurrentPassword));
  }
  EXPECT_TRUE(f.host.AllAnswersUsed());
}

TEST_F(Anonymous, TheRenamedBookHoldsNoUserDataAndReadsBackWithoutPassword) {
  f.host.Answer(mrYes);  // go on
  f.host.Answer(mrYes);  // sources and groups too
  ASSERT_TRUE(MakeAnonymous(ctx));
  // This one save is that of the user's own book, made before the renaming. The anonymous book is
  // not on disk until the test stores it below.
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(f.host.AllAnswersUsed());
  EXPECT_EQ(f.session.DataFileName, "HUIS_Anoniem.KVD");
  EXPECT_EQ(f.host.LastBox().message, "Anonieme versie gecreërd met als naam " + f.session.DataFolder + "HUIS_Anoniem.KVD");
  EXPECT_FALSE(HasBookPassword(f.state.CurrentPassword));

  // Saved under the new name and read back as a book.
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  // Read into a separate set of objects, so the values compared below come from the file and not
  // from the book still in memory.
  test::TBookFiles g;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, "HUIS_Anoniem.KVD", g.ctx));
  EXPECT_EQ(g.host.Count(), 0u);  // no password asked
  const Book& b = g.book;
  std::vector<std::string> descriptions;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next()) {
    descriptions.push_back(p->Omschrijving);
    EXPECT_EQ(p->Rekeningnummer, 123456789);
    EXPECT_EQ(p->Tegenrekeningnummer, 987654321);
  }
  EXPECT_EQ(descriptions, (std::vector<std::string>{"Omschrijving 1", "Omschrijving 2", "Omschrijving 3",
                                                    "KVA 1 (5/2024)"}));
  EXPECT_EQ(b.FirstWOS()->Bedrag, 99);
  EXPECT_EQ(b.LastWOS()->Bedrag, 1);  // the recurring transaction's number
  // Source i gets the number 999999999 - i, so source 1 has 999999998 and the numbers stay
  // different. The account text is the same for each source.
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    EXPECT_EQ(b.Bronnen[i].Naam, "Bron " + std::to_string(i));
    EXPECT_EQ(b.Bronnen[i].Rekeningnummer, 999999999 - i);
    EXPECT_EQ(b.Bronnen[i].IBANRekeningnummer, "12.98.34.765");
  }
  EXPECT_EQ(b.Belfondsen[1].Naam, "Belf1");
  // Numbered by the group's own HoofdgroepNummer and not by its place in the list.
  EXPECT_EQ(b.Groepen[1].Naam, "Groep " + std::to_string(b.Groepen[1].HoofdgroepNummer));
  const KVRelaties& r = b.Relaties[1];
  EXPECT_EQ(r.Naam, "Achternaam1");
  EXPECT_EQ(r.Voornaam, "Voornaam1");
  EXPECT_EQ(r.Postcode, "1234AB");
  EXPECT_EQ(r.Rekeningnummer, 123213123);
  EXPECT_EQ(r.IBAN.find("NL02"), std::string::npos);  // the real IBAN is gone too
  EXPECT_EQ(b.AutoWOS[1].Omschrijving, "KVA 1");
  EXPECT_EQ(b.ToekWOS[1]->Omschrijving, "Omschrijving KVN 1");
  EXPECT_EQ(b.Bezittingen[1].Omschrijving, "Omschrijving KVZ 1");
  EXPECT_EQ(b.WOSRemarks[1].Opmerking, "Opmerking 1");
  EXPECT_EQ(b.Formules[1].Naam, "Formule 1");

  // The file saved before the anonymisation keeps the user's book.
  test::TBookFiles h;
  // The file saved earlier still has its password, so reading it needs this answer.
  h.ctx.askPassword = [](const std::string&, const std::string&, int, std::string& password) {
    password = "Geheim";
    return true;
  };
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, "HUIS.KVD", h.ctx));
  EXPECT_EQ(h.book.FirstWOS()->Omschrijving, "Salaris maart");
  EXPECT_EQ(h.book.Bronnen[1].Naam, "Betaalrekening");
}

TEST_F(Anonymous, WithNoToTheNamesSourcesAndGroupsKeepThemButFundsAreRenamed) {
  f.host.Answer(mrYes);
  f.host.Answer(mrNo);
  ASSERT_TRUE(MakeAnonymous(ctx));
  EXPECT_EQ(f.book.Bronnen[1].Naam, "Betaalrekening");
  EXPECT_EQ(f.book.Groepen[1].Naam, "Vaste lasten");
  EXPECT_EQ(f.book.Belfondsen[1].Naam, "Belf1");
  // Keeping the names does not keep the account numbers: the first source still gets 999999999 -
  // 1.
  EXPECT_EQ(f.book.Bronnen[1].Rekeningnummer, 999999998);
}

}  // namespace
}  // namespace kv
