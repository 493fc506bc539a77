/*
 * Tests the wizard's final step, in which ticked groups and typed accounts become a new book in
 * memory, with buttons placed per book year. A test fills the fixture's groups, accounts and
 * choices, ends the wizard with Close and reads the book, session and year tables back through the
 * same fixture. Questions and errors go through the scripted host, so answers must be queued
 * before Close. Exact pixel places can be compared because button sizes come from a fixed
 * measuring function.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WizBookFixture.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVBookFormat.h"

namespace kv {
namespace {

using test::WizBookFixture;

// Sources keep their font as a packed byte record, so it has to be decoded before its name can be
// compared.
std::string FontName(const TFontBytes& bytes) { return ReadFontRecord(bytes.data()).Name; }

// Two income groups (one not ticked), two accounts, the "Vermogen" group, one expense group on
// the first sub-page, nine unticked ones and two groups past the twelfth.
void StandardTable(WizBookFixture& f) {
  // The order of these calls gives the table numbers, and the layout goes by them: Inkomsten is 1,
  // Toeslagen 2, Wonen 3 and the empty ones 4 to 12, so Kinderen is 13 and Hobby 14. Adding a
  // group here shifts what lands on the second sub-page.
  f.Groep("Inkomsten", 1, true, {"Salaris", "Diverse inkomsten"});
  f.Groep("Toeslagen", 1, false, {"Zorgtoeslag"});
  f.Groep("Wonen", 2, true, {"Huur", "Diverse uitgaven"});
  for (int g = 4; g <= 12; ++g) f.Groep("Leeg " + std::to_string(g), 2, false, {"X"});
  f.Groep("Kinderen", 2, true, {"School"});
  f.Groep("Hobby", 2, true, {"Sport"});
  f.Rekening(1, "Betaal", 1500.25, false, 417164300, "NL91ABNA0417164300");
  // The balance is already negative, as StoreWizRekening leaves it for a loan; the build passes it
  // on unchanged.
  f.Rekening(2, "Hypotheek", -200000, true);
}

// The expected sizes are 100 plus 6 per character of the longest text wide, and 30 plus 14 per
// member line high. "Diverse inkomsten" has 17 characters and Inkomsten two members, which gives
// 100 + 102 = 202 by 30 + 28 = 58.
TEST(WizardBuild, PlacesTheColumnsAndFillsTheYear) {
  WizBookFixture f;
  StandardTable(f);
  f.keuzes.Uiterlijk.ButtonFont = FontRecord{"Arial", 10, 0x00FFFF, 1};
  f.keuzes.Uiterlijk.SubFont = FontRecord{"Arial", 8, 0xFFFFFF, 0};
  f.keuzes.Uiterlijk.BedragFont = FontRecord{"Tahoma", 9, 0x000000, 0};
  f.keuzes.Uiterlijk.ButtonStijl = 2;
  f.keuzes.Uiterlijk.SubButtonStijl = 4;
  f.keuzes.Functies[6] = true;
  // A failed build has to end the test here, because the lookups below index the book with numbers
  // that would not exist.
  ASSERT_EQ(f.Close(), TWizCloseResult::Built);
  EXPECT_TRUE(f.host.Messages().empty());
  // Sources keep place, colour, font and opening balance per book year; y is the index of the new
  // book's year in those arrays.
  const std::size_t y = f.Slot();

  // Income column at x 10: Inkomsten is 202 x 58.
  const WGroepen& ink = f.G("Inkomsten");
  EXPECT_EQ(ink.ButtonX, 10);
  EXPECT_EQ(ink.ButtonY, 5);
  EXPECT_EQ(ink.Groeptype, 1);
  EXPECT_EQ(ink.SubPagina, 1);
  EXPECT_EQ(ink.ButtonKleur, 0x809180);
  EXPECT_EQ(ink.Boekjaar, 2025);
  EXPECT_EQ(ink.Hoofdgroep, 1);
  EXPECT_EQ(ink.WeergevenAlsButton, 1);
  EXPECT_EQ(ink.Dropdown, 0);
  EXPECT_EQ(ReadFontRecord(ink.ButtonFont.data()), f.keuzes.Uiterlijk.ButtonFont);
  EXPECT_EQ(ReadFontRecord(ink.SubFont.data()), f.keuzes.Uiterlijk.SubFont);
  ASSERT_EQ(ink.AantalLeden, 2);
  // Groups and sources are numbered from 1, so 0 can stand for a name that is not in the book.
  EXPECT_EQ(f.GroepNr("Toeslagen"), 0);
  EXPECT_EQ(f.BronNr("Zorgtoeslag"), 0);

  // Members: their own place is x 10, y ten times their number; the income colour.
  const int salaris = f.BronNr("Salaris");
  // Member slots count from 0, but the source numbers in them count from 1.
  EXPECT_EQ(ink.Bronnr[0], salaris);
  const WBronnen& s = f.book.Bronnen[salaris];
  EXPECT_EQ(s.SubPagina[y], 1);
  EXPECT_EQ(s.ButtonX[y], 10);
  EXPECT_EQ(s.ButtonY[y], salaris * 10);
  EXPECT_EQ(s.AchtergrondKleur[y], 0x809180);
  EXPECT_EQ(s.Brontype, 5);
  EXPECT_EQ(FontName(s.ButtonFont[y]), "Arial");
  EXPECT_EQ(s.SubPagina[y + 1], 0);  // only the new year

  // Accounts at x 202 + 20, stacked: 136 x 30 and 154 x 30.
  const int betaal = f.BronNr("Betaal"), hypotheek = f.BronNr("Hypotheek");
  const WBronnen& b = f.book.Bronnen[betaal];
  // The offset uses the width of the income column and not its right edge: 202 + 20 = 222,
  // although the column itself runs from 10 to 212.
  EXPECT_EQ(b.ButtonX[y], 222);
  EXPECT_EQ(b.ButtonY[y], 5);
  EXPECT_EQ(b.Brontype, 1);
  EXPECT_EQ(b.Startsaldo[y], 1500.25);
  EXPECT_EQ(b.GekoppeldStartsaldo[y], 1);
  EXPECT_EQ(b.Rekeningnummer, 417164300);
  EXPECT_EQ(b.IBANRekeningnummer, "NL91ABNA0417164300");
  EXPECT_EQ(b.AchtergrondKleur[y], 0x808080);
  EXPECT_EQ(b.BitmapNummer[y], 0);
  const WBronnen& h = f.book.Bronnen[hypotheek];
  // The first account ends at 5 + 30 = 35 and 5 pixels stay free, so this one starts at 40. The
  // same step puts "Vermogen" at 40 + 30 + 5 = 75.
  EXPECT_EQ(h.ButtonY[y], 40);
  EXPECT_EQ(h.Brontype, 2);
  EXPECT_EQ(h.Startsaldo[y], -200000);
  EXPECT_EQ(f.book.Opties.Standardbron, betaal);
  EXPECT_EQ(f.book.Opties.DefaultBankRekImportBron, betaal);

  // "Vermogen" below the accounts: every bank account and loan, no main group.
  const WGroepen& v = f.G("Vermogen");
  EXPECT_EQ(v.ButtonX, 222);
  EXPECT_EQ(v.ButtonY, 75);
  EXPECT_EQ(v.Groeptype, 4);
  EXPECT_EQ(v.Hoofdgroep, 0);
  EXPECT_EQ(v.WeergevenAlsButton, 1);
  EXPECT_EQ(v.ButtonKleur, 0x808080);
  ASSERT_EQ(v.AantalLeden, 2);
  EXPECT_EQ(v.Bronnr[0], betaal);
  EXPECT_EQ(v.Bronnr[1], hypotheek);

  // Expense column at 222 + max(180, 154) + 20.
  const WGroepen& w = f.G("Wonen");
  EXPECT_EQ(w.ButtonX, 422);
  EXPECT_EQ(w.ButtonY, 5);
  EXPECT_EQ(w.ButtonKleur, 0x808091);
  EXPECT_EQ(f.book.Bronnen[f.BronNr("Huur")].AchtergrondKleur[y], 0x809180);  // members take the income colour

  // Groups past the twelfth: the second sub-page, side by side.
  const WGroepen& k = f.G("Kinderen");
  EXPECT_EQ(k.SubPagina, 2);
  EXPECT_EQ(k.ButtonX, 10);
  EXPECT_EQ(k.ButtonY, 5);
  // "Kinderen" has eight characters and measures 100 + 48 = 148, so it ends at 158 and its
  // neighbour starts 20 further, at 178.
  EXPECT_EQ(f.G("Hobby").ButtonX, 10 + 148 + 20);
  EXPECT_EQ(f.book.Bronnen[f.BronNr("School")].SubPagina[y], 2);

  // Import defaults, sub-pages, sheet, styles, ribbon and the new book's name.
  EXPECT_EQ(f.book.Opties.DefaultVanBronImportBron, f.BronNr("Diverse inkomsten"));
  EXPECT_EQ(f.book.Opties.DefaultNaarBronImportBron, f.BronNr("Diverse uitgaven"));
  EXPECT_EQ(f.book.SubPagNames[y][0], "Hoofdbronnen");
  EXPECT_EQ(f.book.SubPagNames[y][1], "Overige");
  // The sheet size is set for every year slot, not just the one of 2025.
  for (const TYearSheetSize& size : f.tables.YearSheetSizes) {
    EXPECT_EQ(size.Breedte, 1800);
    EXPECT_EQ(size.Hoogte, 1010);
  }
  const auto& style = f.tables.YearButtonStyles[y];
  EXPECT_EQ(style[0], 2);
  EXPECT_EQ(style[1], 4);
  // The style is a packed record read by byte offset. The four bytes at 31 end where the font
  // record begins, at 35, so resizing one field would move what follows.
  EXPECT_EQ(GetInt32(style.data() + 11), 0xC0C0C0);
  EXPECT_EQ(GetInt32(style.data() + 31), 0x808080);
  EXPECT_EQ(ReadFontRecord(style.data() + 35), f.keuzes.Uiterlijk.BedragFont);
  const TOpties& o = f.book.Opties;
  EXPECT_TRUE(o.RelatiesRibbon);
  EXPECT_FALSE(o.FormuleRibbon);
  EXPECT_TRUE(o.SparenRibbon);
  EXPECT_FALSE(o.DigiDocsRibbon);
  EXPECT_TRUE(o.BronTypeMode);
  EXPECT_EQ(f.session.DataFileName, "Boekhouding.KVD");
  EXPECT_EQ(f.session.DataFolder, f.folders.StdDataFolder);
  EXPECT_EQ(f.session.CurBoekjaar, 2025);
  EXPECT_EQ(f.book.FirstBoekjaar, 2025);
  EXPECT_EQ(f.book.LastBoekjaar, 2025);
  EXPECT_GT(ink.HoofdgroepNummer, 0);  // the group lines are built
  EXPECT_FALSE(std::filesystem::exists(f.folders.StdDataFolder + "Boekhouding.KVD"));  // in memory only
}

// Each button is 100 + 6 x 40 = 340 wide and takes 360 with its gap. The fifth runs from 1450 to
// 1790 and still fits the width of 1800; a sixth would start at 1810, so it opens a new row.
TEST(WizardBuild, TheSecondSubPageFillsRowsAcrossTheLayoutWidth) {
  WizBookFixture f;
  f.Groep("Inkomsten", 1, true, {"Salaris"});
  for (int g = 2; g <= 12; ++g) f.Groep("Leeg " + std::to_string(g), 2, false, {"X"});
  const std::string wide(40, 'w');  // 340 pixels wide
  for (int g = 13; g <= 18; ++g) {
    // 38 letters and a two-digit number make each name exactly 40 characters, so the buttons are
    // equally wide while the names stay different.
    const std::string name = wide.substr(0, 38) + std::to_string(g);
    if (g == 14)
      f.Groep(name, 2, true, {"a", "b", "c"});  // the tallest of the first row: 72
    else
      f.Groep(name, 2, true, {"a"});
  }
  ASSERT_EQ(f.Close(), TWizCloseResult::Built);
  std::vector<std::pair<int, int>> places;
  for (int g = 1; g <= f.book.Groepen.Count(); ++g)
    if (f.book.Groepen[g].SubPagina == 2) places.emplace_back(f.book.Groepen[g].ButtonX, f.book.Groepen[g].ButtonY);
  // The tallest button sets the row height: group 14 has three members and is 30 + 42 = 72 high,
  // so the next row starts at 5 + 72 + 5 = 82.
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{10, 5}, {370, 5}, {730, 5}, {1090, 5}, {1450, 5}, {10, 82}}));
  EXPECT_EQ(f.tables.YearSheetSizes[0].Hoogte, 1010);
}

TEST(WizardBuild, WithoutTickedGroupsOnlyTheAccountsCome) {
  WizBookFixture f;
  StandardTable(f);
  for (int g = 1; g <= f.groepen.Count; ++g) f.groepen.Groepen[static_cast<std::size_t>(g)].Aangevinkt = false;
  // "Vermogen" depends on this choice and not on a tick, so it has to be switched off separately
  // to get a book without groups.
  f.keuzes.VermogenGroep = false;
  ASSERT_EQ(f.Close(), TWizCloseResult::Built);
  ASSERT_EQ(f.book.Bronnen.Count(), 2);
  EXPECT_EQ(f.book.Bronnen[1].Naam, "Betaal");
  EXPECT_EQ(f.book.Bronnen[1].ButtonX[f.Slot()], 20);  // an empty income column is 0 wide
  EXPECT_EQ(f.book.Groepen.Count(), 0);
  // The second sub-page stays without a name when no ticked group lands on it, unless the chosen
  // kind asks for one, as with the detailed kind below.
  EXPECT_EQ(f.book.SubPagNames[f.Slot()][1], "");
  EXPECT_EQ(f.book.Opties.DefaultVanBronImportBron, 0);
}

// An account typed into the wizard reaches the source as the source editor would have stored it
// (TEditBronFormModel): the text as typed, and the number the account comparisons read from it.
TEST(WizardBuild, AnAccountWrittenAsTextIsTheSourcesAccount) {
  WizBookFixture f;
  f.keuzes.VermogenGroep = false;
  // Slot 1 already holds the default account, so this replaces it and the book ends up with two
  // sources instead of three.
  ASSERT_TRUE(StoreWizRekening(f.rekeningen, 1, {"Betaal", "NL91ABNA0417164300", "10", false}, true, f.session));
  ASSERT_TRUE(StoreWizRekening(f.rekeningen, 2, {"Triodos", "TRIODOSBANK/0390123456", "20", false}, true, f.session));
  ASSERT_FALSE(StoreWizRekening(f.rekeningen, 3, {"Spaar", "NL91ABNA0417164301", "30", false}, true, f.session));
  ASSERT_EQ(f.host.Count(), 1u);
  EXPECT_EQ(
      f.host.LastBox().message.rfind("Het veld \"Rekeningnummer\" bevat geen geldig IBAN: \"NL91ABNA0417164301\"", 0),
      0u)
      << f.host.LastBox().message;
  ASSERT_EQ(f.Close(), TWizCloseResult::Built);
  ASSERT_EQ(f.book.Bronnen.Count(), 2) << "the refused entry makes no source";
  const WBronnen& triodos = f.book.Bronnen[f.BronNr("Triodos")];
  EXPECT_EQ(triodos.IBANRekeningnummer, "TRIODOSBANK/0390123456");
  EXPECT_EQ(triodos.Rekeningnummer, 0);
  // The stored number has to equal what the comparisons derive from the text. For a bank name
  // before a slash that is 0, so the digits after the slash must not end up as the number.
  EXPECT_EQ(triodos.Rekeningnummer, RekNrToNumber(triodos.IBANRekeningnummer));
  const WBronnen& betaal = f.book.Bronnen[f.BronNr("Betaal")];
  EXPECT_EQ(betaal.IBANRekeningnummer, "NL91ABNA0417164300");
  EXPECT_EQ(betaal.Rekeningnummer, 417164300);
}

// No groups are added here, so the name can come from the chosen kind alone and not from a group
// past the twelfth.
TEST(WizardBuild, TheDetailedKindNamesTheSecondSubPage) {
  WizBookFixture f;
  f.keuzes.Type = kWizTypeGedetailleerd;
  ASSERT_EQ(f.Close(), TWizCloseResult::Built);
  EXPECT_EQ(f.book.SubPagNames[f.Slot()][1], "Overige");
}

// Numbers follow the order in which the buttons are built: income group, account, "Vermogen",
// expense group. No group here names the two coin pictures; the wizard supplies them itself.
TEST(WizardBuild, PicturesAreAddedInTheOrderTheyAreUsed) {
  WizBookFixture f;
  f.Groep("Inkomsten", 1, true, {"Salaris"}, "inkomsten-32.png");
  f.Groep("Wonen", 2, true, {"Huur"}, "wonen-32.png");
  f.Groep("Zonder", 2, true, {"Iets"});
  f.keuzes.Uiterlijk.Plaatjes = true;
  ASSERT_EQ(f.Close(), TWizCloseResult::Built);
  std::vector<std::string> names;
  for (const WBitmaps& b : f.book.Bitmaps) names.push_back(std::to_string(b.Nummer) + " " + b.Naam);
  EXPECT_EQ(names, (std::vector<std::string>{"1 inkomsten-32.png", "2 munten 2-32.png", "3 munten-32.png",
                                             "4 wonen-32.png"}));
  EXPECT_EQ(f.G("Inkomsten").BitmapNummer, 1);
  EXPECT_EQ(f.book.Bronnen[f.BronNr("Bankrekening")].BitmapNummer[f.Slot()], 2);
  EXPECT_EQ(f.G("Vermogen").BitmapNummer, 3);
  EXPECT_EQ(f.G("Wonen").BitmapNummer, 4);
  EXPECT_EQ(f.G("Zonder").BitmapNummer, 0);
  // The picture widens the income group (100 + 6 x 9 + 40), so the accounts move right.
  EXPECT_EQ(f.book.Bronnen[f.BronNr("Bankrekening")].ButtonX[f.Slot()], 194 + 20);
}

TEST(WizardBuild, AWideLayoutWidensAndAHighOneIsCappedToTheLargestSheet) {
  WizBookFixture f;
  f.Groep("Inkomsten", 1, true, {"Salaris"});
  f.Groep("Uitgaven", 2, true, {"Boodschappen"});
  // One size for every button leaves only gaps and limits to decide the layout. The account starts
  // at 5 and "Vermogen" at 5 + 1600 + 5 = 1610, so the column ends at 3210, past the largest sheet
  // height of 3000.
  const TWizMeasure big = [](const TWizButtonInhoud&) { return TSize{900, 1600}; };
  ASSERT_EQ(WizardMaakBoekhouding(f.ctx, f.groepen, f.rekeningen, f.keuzes, big), TWizCloseResult::Built);
  // Income 10..910, accounts at 920, "Vermogen" below them, expenses at 920 + 900 + 20.
  EXPECT_EQ(f.G("Uitgaven").ButtonX, 1840);
  EXPECT_EQ(f.tables.YearSheetSizes[5].Breedte, 1840 + 900 + 20 + 10);
  EXPECT_EQ(f.tables.YearSheetSizes[5].Hoogte, 3000);
}

// The question has to come before any change: after No the session and book are as they were, so
// the same fixture can be closed again and succeed.
TEST(WizardBuild, AnExistingBookIsOnlyReplacedAfterYes) {
  WizBookFixture f;
  const std::string existing = f.folders.StdDataFolder + "Boekhouding.KVD";
  test::WriteFileBytes(existing, "oud");
  const std::string before = f.session.DataFileName;
  f.host.Answer(mrNo);
  EXPECT_EQ(f.Close(), TWizCloseResult::KeepOpen);
  EXPECT_EQ(f.host.LastBox().message,
            "Er bestaat al een file met de naam " + existing + "! Wilt U deze overschrijven?");
  EXPECT_EQ(f.session.DataFileName, before);
  EXPECT_EQ(f.book.Bronnen.Count(), 0);

  f.host.Answer(mrYes);
  EXPECT_EQ(f.Close(), TWizCloseResult::Built);
  EXPECT_EQ(f.session.DataFileName, "Boekhouding.KVD");
  EXPECT_EQ(test::ReadFileBytes(existing), "oud");  // replaced only when the book is saved
}

// An error during the build has to come out as one message and the result Failed, not as an
// exception that escapes Close.
TEST(WizardBuild, AYearOutsideTheBookYearsIsReported) {
  WizBookFixture f;
  f.keuzes.Boekjaar = 2051;
  EXPECT_EQ(f.Close(), TWizCloseResult::Failed);
  ASSERT_EQ(f.host.Count(), 1u);
  const std::string& box = f.host.LastBox().message;
  EXPECT_EQ(box.rfind("Fout in Procedure\r", 0), 0u) << box;
  EXPECT_NE(box.find("Wizzard Boekhouding aanmaken!"), std::string::npos);
  EXPECT_NE(box.find("Functie: KVWizUnit - FormClose"), std::string::npos);
}

TEST(WizardBuild, TheStandardLabelsOfTheKindAreLoadedQuietly) {
  WizBookFixture f;
  ASSERT_TRUE(LoadItems(f.folders.GrafOptFolder, 3, f.groepen));
  f.keuzes.StandaardLabels = true;
  ASSERT_EQ(f.Close(), TWizCloseResult::Built);
  EXPECT_TRUE(f.host.Messages().empty());
  const int boodschappen = f.BronNr("Boodschappen");
  // Labels refer to their source by number, so the sources have to be in the book before labels
  // can be tied to them. A 0 here would mean that the source was not built.
  ASSERT_GT(boodschappen, 0);
  std::vector<std::string> labels;
  for (const ImportLabel& l : f.book.ImportLabels)
    if (l.BronNummer == boodschappen) labels.push_back(l.Importeerlabel);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0], "ALBERT HEIJN");
}

// Every kind of book, all groups and sources ticked: the buttons of a sub-page do not overlap
// and stay on the sheet.
TEST(WizardBuild, TheShippedKindsLayOutWithoutOverlap) {
  for (int n = 1; n <= kWizDataFiles; ++n) {
    WizBookFixture f;
    ASSERT_TRUE(LoadItems(f.folders.GrafOptFolder, n, f.groepen));
    for (int g = 1; g <= f.groepen.Count; ++g) {
      TWizGroep& grp = f.groepen.Groepen[static_cast<std::size_t>(g)];
      grp.Aangevinkt = true;
      // Ticking everything gives the fullest layout a data file can produce, with the most buttons
      // and the tallest groups.
      grp.BronAangevinkt.fill(true);
    }
    f.Rekening(2, "Spaarrekening", 2500);
    f.keuzes.Type = n;
    f.keuzes.Uiterlijk.Plaatjes = true;
    ASSERT_EQ(f.Close(), TWizCloseResult::Built) << n;
    struct Box {
      int page, l, t, r, b;
      std::string name;
    };
    std::vector<Box> boxes;
    for (const WGroepen& g : f.book.Groepen) {
      TWizButtonInhoud inhoud{g.Naam, {}, 0, g.BitmapNummer ? "x" : ""};
      // A group without a main group, such as "Vermogen", is measured by its name alone; adding
      // its members here would make the box higher than the button that was placed.
      if (g.Hoofdgroep)
        for (int k = 0; k < g.AantalLeden; ++k) inhoud.Regels.push_back(f.book.Bronnen[g.Bronnr[static_cast<std::size_t>(k)]].Naam);
      const TSize s = WizBookFixture::Measure(inhoud);
      boxes.push_back({g.SubPagina, g.ButtonX, g.ButtonY, g.ButtonX + s.Width, g.ButtonY + s.Height, g.Naam});
    }
    for (int r = 1; r <= 2; ++r) {
      const WBronnen& b = f.book.Bronnen[f.BronNr(r == 1 ? "Bankrekening" : "Spaarrekening")];
      const TSize s = WizBookFixture::Measure({b.Naam, {}, 0, "x"});
      const int x = b.ButtonX[f.Slot()], y = b.ButtonY[f.Slot()];
      boxes.push_back({1, x, y, x + s.Width, y + s.Height, b.Naam});
    }
    const TYearSheetSize sheet = f.tables.YearSheetSizes[f.Slot()];
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_LE(boxes[i].r, sheet.Breedte) << n << " " << boxes[i].name;
      EXPECT_LE(boxes[i].b, sheet.Hoogte) << n << " " << boxes[i].name;
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& c = boxes[j];
        // The strict comparisons let edges touch: a button ending at 212 and one starting at 212
        // do not overlap. Buttons on different sub-pages may share coordinates.
        const bool overlap = a.page == c.page && a.l < c.r && c.l < a.r && a.t < c.b && c.t < a.b;
        EXPECT_FALSE(overlap) << n << " " << a.name << " / " << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace kv
