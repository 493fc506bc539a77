// The page of the options window that edits the look of one book year: what its sample reads,
// the button heights of the styles, the moving of buttons when the heights change, and what
// "Nieuwe buttons" and "Alle buttons in boekjaar" reach.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVBook.h"
#include "engine/mainwindow/KVOptiesButtons.h"
#include "engine/storage/KVOptiesDefaults.h"

namespace kv {
namespace {

// Also the last year of the book, which matters for the defaults: only storing the last year
// changes them.
constexpr int kYear = 2021;
// Turns a year into the index of the per-year arrays; the cast avoids mixing signed and unsigned
// indexes.
std::size_t Slot(int year) { return static_cast<std::size_t>(YearSlot(year)); }

// A book of 2020..2021 whose year 2021 has, on sub-page 1, a main group of four members and a
// single source at y 400, on sub-page 2 a source at y 100, and a formula on sub-page 1.
struct YearLookFixture : ::testing::Test {
  Book book;
  TBookTables tables;
  ScriptedDialogHost host;
  int losse = 0, tweede = 0, groep = 0;

  // Defaults come first, before the builder adds sources. The positions are then set for kYear
  // only, so the slot of 2020 can show whether a change leaked into another year.
  void SetUp() override {
    SetDefaultOptions(book.Opties);
    BookBuilder b(book, 2020, kYear);
    const int a = b.Bron("A"), c = b.Bron("B"), d = b.Bron("C"), e = b.Bron("D");
    losse = b.Bron("Los");
    tweede = b.Bron("Tweede");
    book.Bronnen[losse].ButtonY[Slot(kYear)] = 400;
    book.Bronnen[tweede].SubPagina[Slot(kYear)] = 2;
    book.Bronnen[tweede].ButtonY[Slot(kYear)] = 100;
    // The four members become the four lines that sub-page 1 needs below its main button.
    groep = GroepBuilder(book).Groep("Huishouden", kYear, {a, c, d, e});
    book.Groepen[groep].Hoofdgroep = 1;
    book.Groepen[groep].SubPagina = 1;
    book.Groepen[groep].ButtonY = 200;
    WFormula f;
    f.Jaar = kYear;
    f.SubPagina = 1;
    f.ButtonY = 60;
    book.Formules.Add(f);
    // Every year starts with style 1 for both kinds of button, so the heights in the tests are
    // known: 44 without lines and 120 with four. Each entry is read, changed and written back so
    // its other values stay.
    for (auto& e2 : tables.YearButtonStyles) {
      TYearButtonStyle s = ReadYearButtonStyle(e2);
      s.ButtonStyle = 1;
      s.SubButtonStyle = 1;
      WriteYearButtonStyle(s, e2);
    }
    tables.YearSheetSizes[Slot(kYear)] = {1800, 1000};
  }
};

TEST(YearLookHeights, StyleButtonHeightTable) {
  struct Case {
    // The button style gives the base height, 44 for style 1 and 50 for styles 2 and 3; the
    // sub-button style gives the height per line. Four lines of style 1 add 76, or 19 each, so 44
    // + 76 = 120. Three lines of style 2 add 75 and two of style 3 add 54.
    int buttonStyle, subStyle, lines, height;
  } cases[] = {{1, 1, 0, 44}, {2, 1, 0, 50}, {3, 4, 0, 50}, {1, 1, 4, 120}, {2, 1, 4, 126},
               {1, 4, 2, 82}, {2, 2, 3, 125}, {3, 3, 2, 104}};
  for (const Case& c : cases)
    EXPECT_EQ(StyleButtonHeight(c.buttonStyle, c.subStyle, c.lines), c.height)
        << c.buttonStyle << "/" << c.subStyle << "/" << c.lines;
}

TEST_F(YearLookFixture, LinesCountMainGroupsAndFundsOnly) {
  // The result is indexed by sub-page. The single source on this page adds nothing to the four
  // lines of the group.
  EXPECT_EQ(LinesPerSubPage(book, kYear)[1], 4);
  EXPECT_EQ(LinesPerSubPage(book, kYear)[2], 0);
  // A group that drops its lines down, or is no main group, shows none on the sheet.
  book.Groepen[groep].Dropdown = 1;
  EXPECT_EQ(LinesPerSubPage(book, kYear)[1], 0);
  book.Groepen[groep].Dropdown = 0;
  book.Groepen[groep].Hoofdgroep = 0;
  EXPECT_EQ(LinesPerSubPage(book, kYear)[1], 0);
  // A fund shows three lines where its own source stands.
  BookBuilder b(book, 2020, kYear);
  const int fonds = b.Fonds("Fonds");
  // Moves the fund's source for 2021 only, so in 2020 it still counts on sub-page 1.
  book.Bronnen[book.Belfondsen[fonds].BronNr].SubPagina[Slot(kYear)] = 2;
  EXPECT_EQ(LinesPerSubPage(book, kYear)[2], 3);
  EXPECT_EQ(LinesPerSubPage(book, 2020)[1], 3);  // the group is of 2021 only
}

TEST_F(YearLookFixture, NewStyleMovesButtonsAfterYes) {
  // The sample is a working copy; book and tables change only when it is stored.
  TYearSample s = LoadYearSample(book.Opties, tables, kYear);
  s.Style.ButtonStyle = 2;  // 44 + 76 = 120 becomes 50 + 76 = 126 on sub-page 1
  // The answer has to be ready before the call, because the question is asked while storing.
  host.Answer(mrYes);
  StoreYearSample(book, tables, s, kYear, false);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, kMoveButtonsQuestion);
  const std::size_t ys = Slot(kYear);
  EXPECT_EQ(book.Bronnen[losse].ButtonY[ys], 420);   // 400 x 1.05
  // Sub-page 1 uses the ratio 126 / 120 = 1.05 for all its buttons: 200 becomes 210 for the group
  // and 60 becomes 63 for the formula.
  EXPECT_EQ(book.Groepen[groep].ButtonY, 210);
  EXPECT_EQ(book.Formules[1].ButtonY, 63);
  // This page has no lines, so only the base heights count: 100 x 50 / 44 = 113.6, rounded to 114.
  EXPECT_EQ(book.Bronnen[tweede].ButtonY[ys], 114);  // sub-page 2: 50 / 44
  EXPECT_EQ(book.Bronnen[losse].ButtonY[Slot(2020)], 0);  // other years stay
  // The sheet is shared by all sub-pages and so grows by the largest ratio: 1000 x 50 / 44 =
  // 1136.4, rounded to 1136.
  EXPECT_EQ(tables.YearSheetSizes[ys].Hoogte, 1136);  // the largest ratio, 50 / 44
  EXPECT_EQ(YearButtonStyleOf(tables, kYear).ButtonStyle, 2);
}

TEST_F(YearLookFixture, NoMovesWithNoOrUnchangedStyles) {
  TYearSample s = LoadYearSample(book.Opties, tables, kYear);
  // A colour has no influence on the heights, so storing it must not bring up the question.
  s.Style.PositiveSaldoColor = 0x123456;
  StoreYearSample(book, tables, s, kYear, false);
  EXPECT_EQ(host.Count(), 0u);  // same heights: no question
  EXPECT_EQ(YearButtonStyleOf(tables, kYear).PositiveSaldoColor, 0x123456);

  // The base height stays 44, but the four lines of the group on sub-page 1 change height, which
  // is enough for the question.
  s.Style.SubButtonStyle = 3;
  host.Answer(mrNo);
  StoreYearSample(book, tables, s, kYear, false);
  EXPECT_EQ(host.Count(), 1u);
  EXPECT_EQ(book.Bronnen[losse].ButtonY[Slot(kYear)], 400);
  EXPECT_EQ(tables.YearSheetSizes[Slot(kYear)].Hoogte, 1000);
  EXPECT_EQ(YearButtonStyleOf(tables, kYear).SubButtonStyle, 3);  // the style is stored anyway
}

TEST_F(YearLookFixture, SheetSizeEdgeColourAndDefaultsOfLastYear) {
  TYearSample s = LoadYearSample(book.Opties, tables, 2020);
  // The size is taken over as typed, since the styles are unchanged and no ratio applies.
  s.Sheet = {2400, 1200};
  s.Style.EdgeColor = 0x0000AA;
  s.Style.BackgroundColor = 0x00AA00;
  StoreYearSample(book, tables, s, 2020, false);
  EXPECT_EQ(tables.YearSheetSizes[Slot(2020)].Breedte, 2400);
  EXPECT_EQ(tables.YearSheetSizes[Slot(2020)].Hoogte, 1200);
  EXPECT_EQ(YearButtonStyleOf(tables, 2020).EdgeColor, 0x0000AA);
  // The settings' defaults follow the last book year, not the year just stored.
  EXPECT_NE(book.Opties.ColorBackGround, 0x00AA00);

  s = LoadYearSample(book.Opties, tables, kYear);
  s.Style.BackgroundColor = 0x00AA00;
  s.Style.ButtonStyle = 3;
  s.Style.SubButtonStyle = 2;
  s.Style.Line2Sunken = false;
  // Button style 3 raises the base height from 44 to 50, so this store asks the question too; No
  // keeps the buttons where they are.
  host.Answer(mrNo);
  StoreYearSample(book, tables, s, kYear, false);
  EXPECT_EQ(book.Opties.ColorBackGround, 0x00AA00);
  EXPECT_EQ(book.Opties.MainButStyle, 2);  // style 3, counted from 0
  // Counted from 0 as well: sub-button style 2 is stored as 1.
  EXPECT_EQ(book.Opties.SubButStyle, 1);
  EXPECT_FALSE(book.Opties.SaldoSunken);
}

TEST_F(YearLookFixture, NewButtonsOnlyChangeTheDefaultFonts) {
  // A font that differs from the new one in every field but the last two would not suffice for
  // that alone, so the whole record is compared after storing.
  const FontRecord oldFont = {"Arial", 10, 0, 0};
  WriteFontRecord(book.Bronnen[losse].ButtonFont[Slot(kYear)].data(), oldFont);
  TYearSample s = LoadYearSample(book.Opties, tables, kYear);
  // The call returns a reference into the sample, so assigning to it edits the sample itself. Item
  // 0 is the name font.
  YearSampleFont(s, 0) = {"Verdana", 12, 0x0000FF, 1};
  YearSampleColor(s, 6) = 0x00FFFF;
  StoreYearSample(book, tables, s, kYear, false);
  EXPECT_EQ(book.Opties.DefButFont, (FontRecord{"Verdana", 12, 0x0000FF, 1}));
  EXPECT_EQ(ReadFontRecord(book.Bronnen[losse].ButtonFont[Slot(kYear)].data()), oldFont);
  EXPECT_NE(book.Bronnen[losse].AchtergrondKleur[Slot(kYear)], 0x00FFFF);
  // The new colour is kept as the year's own button colour, while the existing source keeps its
  // background.
  EXPECT_EQ(YearButtonStyleOf(tables, kYear).ButtonColor, 0x00FFFF);
}

TEST_F(YearLookFixture, AllButtonsWithOnlyANewColourKeepFaceOfFonts) {
  const std::size_t ys = Slot(kYear);
  // Source and group get different faces, sizes and styles, so the test can see that each keeps
  // its own when just the colour changes.
  WriteFontRecord(book.Bronnen[losse].ButtonFont[ys].data(), {"Arial", 10, 0, 2});
  WriteFontRecord(book.Groepen[groep].SubFont.data(), {"Courier New", 7, 0, 0});
  TYearSample s = LoadYearSample(book.Opties, tables, kYear);
  YearSampleColor(s, 7) = 0x0000FF;  // the name font's colour only
  YearSampleColor(s, 8) = 0x00FF00;
  StoreYearSample(book, tables, s, kYear, true);
  // Only the colour has moved into the stored record; face, size and style 2 are those written
  // above.
  EXPECT_EQ(ReadFontRecord(book.Bronnen[losse].ButtonFont[ys].data()), (FontRecord{"Arial", 10, 0x0000FF, 2}));
  EXPECT_EQ(ReadFontRecord(book.Groepen[groep].SubFont.data()), (FontRecord{"Courier New", 7, 0x00FF00, 0}));
  EXPECT_EQ(ReadFontRecord(book.Bronnen[losse].ButtonFont[Slot(2020)].data()).Color, 0);  // other year
}

TEST_F(YearLookFixture, AllButtonsWithANewFaceAndColourReachSourcesAndGroups) {
  const std::size_t ys = Slot(kYear);
  TYearSample s = LoadYearSample(book.Opties, tables, kYear);
  const FontRecord face = {"Verdana", 11, 0x112233, 0};
  // Replaces the whole record, so face, size, colour and style all count as changed, unlike in the
  // test before.
  YearSampleFont(s, 0) = face;
  YearSampleColor(s, 6) = 0x445566;
  StoreYearSample(book, tables, s, kYear, true);
  EXPECT_EQ(ReadFontRecord(book.Bronnen[losse].ButtonFont[ys].data()), face);
  // A group belongs to a single year and has one font and one colour, so no year slot is used
  // here.
  EXPECT_EQ(ReadFontRecord(book.Groepen[groep].ButtonFont.data()), face);
  EXPECT_EQ(book.Bronnen[losse].AchtergrondKleur[ys], 0x445566);
  EXPECT_EQ(book.Groepen[groep].ButtonKleur, 0x445566);
  EXPECT_NE(book.Bronnen[losse].AchtergrondKleur[Slot(2020)], 0x445566);
}

TEST_F(YearLookFixture, SampleItemsEditTheirOwnValues) {
  TYearSample s = LoadYearSample(book.Opties, tables, kYear);
  // The order of this list is the item numbering that the other tests use: 6 is the button colour,
  // 7 the name font's colour and 8 the sub font's colour.
  int32_t* fields[] = {&s.Style.PositiveSaldoColor, &s.Style.NegativeSaldoColor, &s.Style.AmountFont.Color,
                       &s.Style.SunkenColor,        &s.Style.ArrowColor,         &s.Style.BackgroundColor,
                       &s.Style.ButtonColor,        &s.NameFont.Color,           &s.SubFont.Color,
                       &s.Style.EdgeColor,          &s.Style.ShadowColor};
  // Addresses are compared, not values, because two items could hold equal colours and still be
  // mixed up.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(&YearSampleColor(s, i), fields[i]) << i;
  EXPECT_THROW(YearSampleColor(s, 11), std::out_of_range);
  EXPECT_EQ(&YearSampleFont(s, 1), &s.Style.AmountFont);
  // Fonts have the numbers 0 to 2, so 3 is the first one refused.
  EXPECT_THROW(YearSampleFont(s, 3), std::out_of_range);
}

// Both bounds are exclusive: 51 to 499 is taken, 50 and 500 are not. Spaces around the number are
// allowed, but other characters after it are not.
TEST(YearLookPPI, DesignResolutionBounds) {
  struct Case {
    const char* text;
    bool taken;
  } cases[] = {{"50", false}, {"51", true}, {"96", true}, {" 120 ", true}, {"499", true},
               {"500", false}, {"", false}, {"9x", false}, {"-96", false}};
  for (const Case& c : cases) {
    // A marker that no case contains, so it shows whether refused text left the caller's value
    // alone.
    uint16_t ppi = 7;
    EXPECT_EQ(DesignPPIFromText(c.text, ppi), c.taken) << c.text;
    if (!c.taken) {
      EXPECT_EQ(ppi, 7) << c.text;
    }
  }
}

}  // namespace
}  // namespace kv
