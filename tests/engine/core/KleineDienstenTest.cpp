// The small shared services: type and kind names, groups, budgets, depreciation, chart-title
// placeholders, linked documents, remarks, bracketed texts, account entries and the currency
// switch of an amount field.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BalanceFixture.h"
#include "FakeOpener.h"
#include "ScopedEnv.h"
#include "TestPaths.h"
#include "engine/core/KZBezittingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"

namespace kv {
namespace {

// Every test built on the fixture runs on this fixed day, so results that depend on today stay the
// same: #datum# fills in as 15-06-2024, and a possession bought on 15 June 2023 is 366 days old
// because the span holds 29 February 2024.
const TDateTime kKleineDienstenToday = EncodeDate(2024, 6, 15);

class KleineDiensten : public BalanceFixture {
protected:
  // The base class prepares 2023 and 2024 in the book; both session years are then set to 2024,
  // the year of the fixed day, and tests that need a selected source set it themselves.
  KleineDiensten() : BalanceFixture(kKleineDienstenToday, 2023, 2024) {
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
  }
};

// The empty names matter as much as the filled ones: 10, 14 and 255 give an empty text in both
// lengths, while 13 and 99 give "Geen". The group kinds likewise turn empty from 4 on, so a number
// without a name yields no text instead of a wrong one.
TEST(BrontypeNaam, NamesOfTypesAndKinds) {
  struct Case {
    uint8_t type;
    const char* lang;
    const char* kort;
  } cases[] = {{0, "Vermogen", "Vermogen"}, {1, "Bankrekening", "Bankrek."}, {10, "", ""},
               {11, "Beleggingsfonds bron", "Bel.fonds"}, {13, "Geen", "Geen"}, {14, "", ""},
               {99, "Geen", "Geen"}, {255, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(BrontypeNaam(c.type, false), c.lang) << int(c.type);
    EXPECT_EQ(BrontypeNaam(c.type, true), c.kort) << int(c.type);
  }
  const char* soorten[] = {"Variabel", "Inkomsten", "Uitgaven", "Geen", "", ""};
  for (uint8_t k = 0; k < 6; ++k) EXPECT_EQ(GroepSoortNaam(k), soorten[k]) << int(k);
}

TEST(AfschrijvingsWaarde, DropsOncePerMonthOf30Point4375Days) {
  const TDateTime bought = EncodeDate(2020, 3, 1);
  struct Case {
    double days;
    double value;
  } cases[] = {
      {-1, 0},                         // before the purchase
      {0, 1000},                       // the day itself
      {30, 1000},                      // not yet a whole month
      {31, 1000 - 1000.0 / 48},        // one month
      {365, 1000 - 1000.0 * 11 / 48},  // a year of days is eleven whole months
      {366, 750},                      // twelve months
      {1460, 1000.0 / 48},             // the last month
      {1461, 0},                       // 48 months gone: nothing left
      {5000, 0},
  };
  // Whole months are the days divided by 30.4375, rounded down. 365 days is 11.99, so 11 months;
  // 366 is 12.02, so 12 months and 1000 - 1000 * 12 / 48 = 750. 1461 days is exactly 48 months,
  // the whole term, and the value is 0.
  for (const Case& c : cases)
    EXPECT_NEAR(AfschrijvingsWaarde(48, bought + c.days, bought, 1000), c.value, 1e-9) << c.days;
  // A term of 0 months gives 0, even though the month's share would otherwise divide by that term.
  EXPECT_EQ(AfschrijvingsWaarde(0, bought + 10, bought, 1000), 0);
}

TEST_F(KleineDiensten, PossessionsCountWhileOwned) {
  WBezittingen fiets;
  fiets.Aanschafwaarde = 1200;
  fiets.HuidigeWaarde = 900;
  fiets.Datum = EncodeDate(2023, 1, 1);
  fiets.NietInBezit = 1;
  fiets.VerkoopDag = 1;
  fiets.VerkoopMaand = 3;
  fiets.VerkoopJaar = 2024;
  book.Bezittingen.Add(fiets);
  WBezittingen oud = fiets;
  // Only the year differs from the first bicycle. This one adds nothing to any of the totals
  // below, also not to those for dates before 1 March 2024.
  oud.VerkoopJaar = 1980;  // left on an unknown day
  book.Bezittingen.Add(oud);
  WBezittingen laptop;
  laptop.Aanschafwaarde = 960;
  laptop.Afschrijving = 24;
  laptop.Datum = EncodeDate(2023, 6, 15);
  book.Bezittingen.Add(laptop);

  // The flag false adds up purchase values. The bicycle sold on 1 March still counts on 29
  // February, but no longer on the day of the sale itself.
  EXPECT_DOUBLE_EQ(CalcBezittingenTotaal(book, session, false, EncodeDate(2024, 2, 29)), 1200 + 960);
  EXPECT_DOUBLE_EQ(CalcBezittingenTotaal(book, session, false, EncodeDate(2024, 3, 1)), 960);
  // A date after today counts as today: 366 days are twelve months of the 24.
  EXPECT_DOUBLE_EQ(CalcBezittingenTotaal(book, session, true, EncodeDate(2030, 1, 1)), 480);
  // With the flag true the bicycle counts for its current value of 900 instead of 1200. The laptop
  // is bought a day later and is not in the total yet.
  EXPECT_DOUBLE_EQ(CalcBezittingenTotaal(book, session, true, EncodeDate(2023, 6, 14)), 900);
}

TEST_F(KleineDiensten, GroupsCarriedBalancesSortingAndBudgets) {
  const int bank = build.Bron("bank", 1);
  const int spaar = build.Bron("Spaar", 0);
  const int appels = build.Bron("Appels", 6);
  const int g = groepen.Groep("Alles", 2024, {spaar, bank, appels});
  EXPECT_FALSE(GroepHeeftGekoppeldeBron(book, g));
  // The carried balance must be in the group's own year, 2024. Its amount is 0 in both calls, so
  // the answer cannot depend on the amount.
  groepen.Startsaldo(spaar, 2023, 0, true);  // another year
  EXPECT_FALSE(GroepHeeftGekoppeldeBron(book, g));
  groepen.Startsaldo(spaar, 2024, 0, true);
  EXPECT_TRUE(GroepHeeftGekoppeldeBron(book, g));

  SortGroepMembers(book, g);  // not a sorted group
  EXPECT_EQ(book.Groepen[g].Bronnr[0], spaar);
  book.Groepen[g].Gesorteerd = 1;
  SortGroepMembers(book, g);
  EXPECT_EQ(book.Groepen[g].Bronnr[0], appels);
  // A plain byte comparison would put "Spaar" before "bank", since capitals come before small
  // letters there.
  EXPECT_EQ(book.Groepen[g].Bronnr[1], bank);  // "bank" before "Spaar": case does not count
  EXPECT_EQ(book.Groepen[g].Bronnr[2], spaar);

  Budget b;
  b.Bronnummer = static_cast<uint16_t>(appels);
  b.Jaar = 2024;
  book.Budgetten.Add(b);
  b.Jaar = 2023;
  book.Budgetten.Add(b);
  b.Jaar = 2024;
  // This is a second budget for the same source and year. The search must give this later one and
  // not the first match in the list; without a match it gives -1.
  const int last = book.Budgetten.Add(b);
  EXPECT_EQ(FindBudgetIndex(book, appels, 2024), last);
  EXPECT_EQ(FindBudgetIndex(book, appels, 2022), -1);
  EXPECT_EQ(FindBudgetIndex(book, bank, 2024), -1);
}

TEST_F(KleineDiensten, CaptionPlaceholders) {
  const int bank = build.Bron("Betaalrekening", 1);
  const int g = groepen.Groep("Vaste lasten", 2024, {bank});
  TCaptionParams params;
  // The params carry book year 2023 and month 3. #boekjaar# and #maand# follow them, while #jaar#
  // gives 2024 and #datum# the fixed day. Placeholder names match whatever their case. With all
  // params zero the names become plain words and the currency becomes guilders.
  SetCaptionParams(params, bank, g, true, 3, 2023);
  struct Case {
    TCaptionParams params;
    const char* caption;
    const char* filled;
  } cases[] = {
      {params, "#BronNaam# in #valuta#", "Betaalrekening in \xE2\x82\xAC"},
      {params, "#groepnaam#, #maand# #boekjaar#", "Vaste lasten, Maart 2023"},
      {params, "#jaar# / #datum#", "2024 / 15-06-2024"},
      {TCaptionParams{0, 0, false, 0, 0}, "#bronnaam# #groepnaam# #maand# #valuta#", "bron groep maand fl"},
  };
  for (const Case& c : cases) {
    std::string caption = c.caption;
    FillCaptionTemplate(book, session, c.params, caption);
    EXPECT_EQ(caption, c.filled) << c.caption;
  }

  book.Bronnen[bank].Naam = std::string(40, 'x');
  // append, not +: GCC 12 warns falsely (-Warray-bounds) on a temporary string + text here.
  std::array<std::string, 5> titles = {std::string(50, 'a').append("#bronnaam#"), "", "#maand#", "", ""};
  FillCaptionTemplates(book, session, params, titles);
  // A filled title is cut at 60 characters: 50 of its own text leave room for 10 of the 40 in the
  // source name.
  EXPECT_EQ(titles[0], std::string(50, 'a') + std::string(10, 'x'));
  EXPECT_EQ(titles[2], "Maart");
}

TEST_F(KleineDiensten, LinkedDocumentsOpenWithTheDesktop) {
  test::FakeOpener desktop;
  test::TempDir data;
  const std::string folder = data.Path().string() + "/";
  std::filesystem::create_directory(data / "scans");
  test::WriteFileBytes(data / "scans" / "polis.pdf", "%PDF");
  WDigiDoc doc;
  doc.DigiDocNr = 4;
  // The link is stored with backslashes and a leading one, relative to the data folder. Opening it
  // must turn this into folder + "scans/polis.pdf", without a double slash after the folder.
  doc.Link2 = "\\scans\\polis.pdf";
  book.DigiDocs.Add(doc);

  EXPECT_TRUE(OpenDigiDoc(book, folder, 4));
  EXPECT_EQ(desktop.Opened(1), std::vector<std::string>{folder + "scans/polis.pdf"});
  EXPECT_EQ(host.Count(), 0u);

  // A link to a program or script is never handed on, whatever its name says.
  test::WriteFileBytes(data / "scans" / "factuur.pdf", "#!/bin/sh\necho\n");
  // The name ends in .pdf just like the document opened above, so the refusal has to come from the
  // content, which starts with "#!".
  EXPECT_FALSE(OpenLink(folder, "\\scans\\factuur.pdf"));
  EXPECT_EQ(host.LastBox().message, "Bestand \"" + folder + "scans/factuur.pdf\" niet geopend: programmabestand");

  EXPECT_FALSE(OpenLink(folder, "weg.pdf"));
  EXPECT_EQ(host.LastBox().message, "Bestand \"" + folder + "weg.pdf\" niet gevonden!");
  EXPECT_FALSE(OpenLink(folder, ""));

  // Number 0 stands for no linked document and has its own message, apart from a number that is
  // not in the book.
  EXPECT_FALSE(OpenDigiDoc(book, folder, 0));
  EXPECT_EQ(host.LastBox().message, "Geen documenten gelinkt!");
  EXPECT_FALSE(OpenDigiDoc(book, folder, 7));
  EXPECT_EQ(host.LastBox().message, "Document niet gevonden! (Nr: 7)");
  // Still the one document from the start: none of the refused links reached the desktop.
  EXPECT_EQ(desktop.Opened(1).size(), 1u);
}

// The remark window as the user fills it (the typed text added to the text shown, or in its
// place) and OK, and the worksheet buttons' markers, recorded.
class RemarkWindows : public TRemarkWindows {
public:
  bool EditAttachment(std::string& text, int maxLength) override {
    maxLengths.push_back(maxLength);
    // The limit is recorded but not applied here, so a text that is too long goes back to the
    // caller, which has to cut it.
    text = append ? text + typed : typed;
    return true;
  }
  void SetButtonRemark(int bron, bool marker, const std::string& text) override {
    buttons.push_back(std::to_string(bron) + (marker ? " aan " : " uit ") + text);
  }

  bool append = false;
  std::string typed;
  std::vector<int> maxLengths;  // one per time the window was shown
  std::vector<std::string> buttons;
};

TEST_F(KleineDiensten, SourceRemarkNeedsASelectedSource) {
  const int bank = build.Bron("Bank", 1);
  RemarkWindows windows;
  windows.append = true;
  windows.typed = std::string(250, 'z');
  book.Bronnen[bank].Opmerking = "pas";

  // The source is passed as an argument, yet without a source selected in the session the window
  // is not even shown.
  EditBronRemark(book, session, bank, windows);
  EXPECT_TRUE(windows.maxLengths.empty());

  session.SelVanBron = bank;
  EditBronRemark(book, session, bank, windows);
  EXPECT_EQ(windows.maxLengths, std::vector<int>{200});
  // The window returns 3 + 250 characters; the remark keeps the first 200, so 197 of the typed
  // ones.
  EXPECT_EQ(book.Bronnen[bank].Opmerking, "pas" + std::string(197, 'z'));
  EXPECT_EQ(host.updatedBronnen, std::vector<int>{bank});
}

TEST_F(KleineDiensten, GroupRemarkIsKeptAsATransactionRemark) {
  const int bank = build.Bron("Bank", 1);
  const int g = groepen.Groep("Geld", 2024, {bank});
  RemarkWindows windows;
  // These refer to the window's own members: assigning to typed sets what the next edit enters,
  // and buttons shows what has been recorded so far.
  std::string& typed = windows.typed;
  const std::vector<std::string>& buttons = windows.buttons;

  typed = "eerste|tweede";
  EditGroepRemark(book, g, windows);
  const int id = book.Groepen[g].OpmerkingNummer;
  ASSERT_GT(id, 0);
  EXPECT_EQ(GetRemarkText(book, id), "eerste|tweede");
  EXPECT_TRUE(buttons.empty());  // the worksheet shows no remark markers

  book.Opties.InfoMarkerOn = true;
  typed = "";
  // An empty text removes the remark: the group's number goes back to 0 and the stored remark
  // disappears, so none is left without an owner.
  EditGroepRemark(book, g, windows);
  EXPECT_EQ(book.Groepen[g].OpmerkingNummer, 0);
  EXPECT_EQ(book.WOSRemarks.Count(), 0);
  typed = "nieuw|x";
  EditGroepRemark(book, g, windows);
  // The first entry comes from the clearing and the second from the new text. The bar that
  // separates lines in the stored remark reaches the button as a carriage return.
  EXPECT_EQ(buttons, (std::vector<std::string>{std::to_string(bank) + " uit ", std::to_string(bank) + " aan nieuw\rx"}));
}

TEST(ParseBracketFields, SplitsUpToThreeBracketedParts) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
    const char* third;
  } cases[] = {
      {"", "", "", ""},
      {"[a.pdf][b.pdf][c.pdf]", "a.pdf", "b.pdf", "c.pdf"},
      {"zie [a.pdf] en [b.pdf]", "a.pdf", "b.pdf", ""},
      {"[a.pdf]", "a.pdf", "", "3"},                  // the third is left as it was
      {"geen haken", "", "2", "3"},
      {"[a][b][c][d]", "a", "b", "c"},
      {"[][b]", "", "b", ""},
      {"[a.pdf][b.pdf", "a.pdf", "b.pdf", "3"},       // a bracket left open: the rest
      {"[open", "open", "2", "3"},
  };
  for (const Case& c : cases) {
    // The preset values show which outputs are written. The first always is, and a closing bracket
    // also empties the next one: "[a.pdf]" clears the second and leaves "3", while "[open" leaves
    // both "2" and "3". An entirely empty text clears all three.
    std::string first = "1", second = "2", third = "3";
    ParseBracketFields(c.text, first, second, third);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
    EXPECT_EQ(third, c.third) << c.text;
  }
  std::string first, second, third;
  ParseBracketFields("[" + std::string(250, 'q') + "]", first, second, third);
  // A part is cut at 200 characters.
  EXPECT_EQ(first, std::string(200, 'q'));
}

TEST_F(KleineDiensten, AccountEntriesBecomeTheirNumber) {
  struct Case {
    const char* text;
    bool ok;
    const char* after;
  } cases[] = {
      {"", true, ""},
      {"   ", true, ""},
      {" 12.34.56.789 ", true, "123456789"},
      {"NL91ABNA0417164300", true, "417164300"},
      {"onzin", false, "onzin"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count covers that case alone. The refused text comes last in
    // the table, which leaves its message for the check after the loop.
    host.Clear();
    std::string text = c.text;
    EXPECT_EQ(CheckRekeningNr(text), c.ok) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
    EXPECT_EQ(host.Count(), c.ok ? 0u : 1u) << c.text;
  }
  EXPECT_EQ(host.LastBox().message,
            "onzin is geen geldig rekeningnummer.\r\rPlaats geen BIC code voor het rekeningnummer!");
}

TEST_F(KleineDiensten, AmountFieldSwitchesCurrency) {
  bool euro = true;
  std::string caption = "\xE2\x82\xAC";
  std::string text = "100";

  ToggleValutaEdit(session, caption, text, euro);
  EXPECT_FALSE(euro);
  EXPECT_EQ(caption, "fl");
  // One euro is 2.20371 guilders: 100 becomes 220.371, written as 220,37. Switching back gives
  // 99.9995, which rounds to 100,00 again.
  EXPECT_EQ(text, "220,37");

  ToggleValutaEdit(session, caption, text, euro);
  EXPECT_TRUE(euro);
  EXPECT_EQ(caption, "\xE2\x82\xAC");
  EXPECT_EQ(text, "100,00");
  EXPECT_EQ(host.Count(), 0u);

  text = "honderd";
  ToggleValutaEdit(session, caption, text, euro);
  // The currency switches even when the text is no amount; only the text stays as typed.
  EXPECT_FALSE(euro);
  EXPECT_EQ(text, "honderd");
  EXPECT_EQ(host.Count(), 1u);  // the number check's message

  // The amount as the program writes it: "1.000" is a thousand, whose guilders are 2203,71; a
  // price of three decimals keeps the keypad's point.
  text = "1.000";
  ToggleValutaEdit(session, caption, text, euro);
  // The field stands at guilders after the refused text, so this switch goes to euros: 1000 /
  // 2.20371 = 453.78.
  EXPECT_EQ(text, "453,78");
  text = "1.000";
  euro = true;
  ToggleValutaEdit(session, caption, text, euro);
  EXPECT_EQ(text, "2203,71");
  text = "0.285";
  // The previous switch left the field at guilders. Without this reset 0.285 would be converted to
  // euros instead of to guilders, 0.285 * 2.20371 = 0.628.
  euro = true;
  ToggleValutaEdit(session, caption, text, euro, 5);
  EXPECT_EQ(text, "0,63");
  text = "1.23,45";
  ToggleValutaEdit(session, caption, text, euro);
  EXPECT_EQ(text, "1.23,45") << "a grouping that does not go by three is no amount";
  // One message for "honderd" and one for "1.23,45"; the amounts in between gave none.
  EXPECT_EQ(host.Count(), 2u);
}

}  // namespace
}  // namespace kv
