// Book years and sub-pages: the tab rows, the per-year button styles, adding a year in front of
// or after the book with the chosen tables, and deleting years at either end.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepLines.h"
#include "engine/mainwindow/KZBoekjaren.h"
#include "engine/mainwindow/KZSubPaginas.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "engine/platform/KVClock.h"
#include "engine/tools/connections/KVVerbindingen.h"

namespace kv {
namespace {

// --- Tabs ----------------------------------------------------------------------------------------

TEST(SubPagTabs, OnlyNamedSubPagesGetATabAndKeepTheirNumbers) {
  ScriptedDialogHost host;
  Book book;
  auto& names = book.SubPagNames[YearSlot(2024)];
  names[0] = "Algemeen";
  // The array index counts from 0 and the sub-page number from 1, so index 2 is sub-page 3. Index
  // 1 stays empty and gets no tab, which puts sub-page 3 on tab 1: a tab's position and its number
  // drift apart as soon as there is a gap.
  names[2] = "Wonen";
  uint8_t shown = 0;
  TSubPagTabs tabs = FillSubPagTabs(book, 2024, "", shown);
  EXPECT_EQ(tabs.Names, (std::vector<std::string>{"Algemeen", "Wonen"}));
  EXPECT_EQ(tabs.Numbers, (std::vector<uint8_t>{1, 3}));
  EXPECT_EQ(shown, 1);
  // TabOf goes from number to tab and NumberAt from tab to number. Their "not found" values differ
  // because the ranges do: tabs count from 0, so a missing one is -1, while numbers count from 1,
  // so a missing one is 0.
  EXPECT_EQ(tabs.TabOf(3), 1);
  EXPECT_EQ(tabs.NumberAt(1), 3);
  EXPECT_EQ(tabs.TabOf(2), -1);
  EXPECT_EQ(tabs.NumberAt(2), 0);

  tabs = FillSubPagTabs(book, 2024, "WONEN", shown);
  EXPECT_EQ(shown, 3) << "the wished name, ignoring case, gives its number";
  EXPECT_EQ(host.Count(), 0u);

  EXPECT_EQ(CheckSubPagNr(tabs, 3), 3);
  EXPECT_EQ(CheckSubPagNr(tabs, 1), 1);
  EXPECT_EQ(host.Count(), 0u);
  // 0 is below the range, 2 is a sub-page without a name and 11 has no tab either. Each falls back
  // to sub-page 1 and shows one box, which gives the count of 3 after the loop; the two valid
  // numbers before it showed none.
  for (int missing : {0, 2, 11}) EXPECT_EQ(CheckSubPagNr(tabs, missing), 1) << missing;
  EXPECT_EQ(host.Count(), 3u);
}

TEST(SubPagTabs, AYearWithoutAFirstSubPageGetsAlgemeen) {
  ScriptedDialogHost host;
  Book book;
  // Only index 1 is named, so the year lacks its first sub-page. FillSubPagTabs then changes the
  // book itself, not just the tabs it returns: it writes "Algemeen" at index 0 and reports it in
  // one box. "Sparen" keeps number 2.
  book.SubPagNames[YearSlot(2023)][1] = "Sparen";
  uint8_t shown = 0;
  const TSubPagTabs tabs = FillSubPagTabs(book, 2023, "Sparen", shown);
  EXPECT_EQ(book.SubPagNames[YearSlot(2023)][0], "Algemeen");
  EXPECT_EQ(tabs.Names, (std::vector<std::string>{"Algemeen", "Sparen"}));
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Boekjaar 2023 bevatte geen Subpagina's! Dit kan een instabiele boekhouding geven. Daarom heeft Kasvolo "
            "heeft een nieuwe SubPagina \"Algemeen\" aangemaakt.");
}

TEST(YearTabs, OneTabPerBookYearWithALockOnTheLastClosedYear) {
  Book book;
  // The temporary builder is made for what its constructor does to the book: it sets up the years
  // 2021 to 2024.
  BookBuilder(book, 2021, 2024);
  TOpties o;
  o.LastClosedYear = 2023;
  o.ShowLockedIcon = false;
  EXPECT_EQ(YearTabCaptions(book, o), (std::vector<std::string>{"2021", "2022", "2023", "2024"}));
  EXPECT_EQ(LockedYearTab(book, o), -1);
  o.ShowLockedIcon = true;
  // The caption stays the year: the lock is drawn beside it on the tab of the closed year.
  EXPECT_EQ(YearTabCaptions(book, o), (std::vector<std::string>{"2021", "2022", "2023", "2024"}));
  // The expected tab is the closed year minus the first book year: 2023 - 2021 = 2 and 2021 - 2021
  // = 0. A closed year in front of the book, such as 2019 or 1900, has no tab and gives -1.
  const struct {
    int closed;
    int tab;
  } cases[] = {{2023, 2}, {2021, 0}, {2024, 3}, {2019, -1}, {1900, -1}};
  for (const auto& c : cases) {
    o.LastClosedYear = c.closed;
    EXPECT_EQ(LockedYearTab(book, o), c.tab) << c.closed;
  }
}

// --- Button styles per year --------------------------------------------------------------------

TEST(YearButtonStyles, FieldsLieAtTheirOffsets) {
  TYearButtonStyleBytes bytes{};
  bytes[84] = 0x5A;  // reserved bytes stay
  TYearButtonStyle s;
  s.ButtonStyle = 2;
  s.SubButtonStyle = 4;
  s.Line2Sunken = true;
  s.PositiveSaldoColor = 0x008000;
  s.NegativeSaldoColor = 0x0000FF;
  s.BackgroundColor = 0xC08000;
  s.SunkenColor = 0x101010;
  s.ShadowColor = 0x808080;
  s.ArrowColor = 0x202020;
  s.EdgeColor = 0x303030;
  s.ButtonColor = 0x404040;
  s.AmountFont = FontRecord{"Tahoma", 9, 0xFFFFFF, 1};
  s.FixedBedragWidth = true;
  // The style is written over bytes that already exist, so whatever is not a field of the style
  // must come through unchanged. Byte 84 was given a recognisable value beforehand to show this.
  WriteYearButtonStyle(s, bytes);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 4);
  EXPECT_EQ(bytes[2], 1);
  // Colours lie with their lowest byte first: 0xC08000 gives 00, 80, C0 at bytes 11 to 13. The
  // single bytes checked at 23, 27 and 31 are likewise the lowest bytes of the arrow, edge and
  // button colours, four bytes apart.
  EXPECT_EQ(bytes[11], 0x00);
  EXPECT_EQ(bytes[12], 0x80);
  EXPECT_EQ(bytes[13], 0xC0);
  EXPECT_EQ(bytes[23], 0x20);
  EXPECT_EQ(bytes[27], 0x30);
  EXPECT_EQ(bytes[31], 0x40);
  EXPECT_EQ(bytes[35], 6) << "the font's name length";
  EXPECT_EQ(bytes[77], 1);
  EXPECT_EQ(bytes[84], 0x5A);
  const TYearButtonStyle back = ReadYearButtonStyle(bytes);
  EXPECT_EQ(back.ArrowColor, 0x202020);
  EXPECT_EQ(back.AmountFont, s.AmountFont);
  EXPECT_TRUE(back.FixedBedragWidth);
}

TEST(YearButtonStyles, ANewBookTakesTheSettingsStylesCountedFromOne) {
  TBookTables tables;
  TYearButtonStyle old;
  old.EdgeColor = 0x123456;
  // Index 5 is the slot that is read back below as 1985. The edge colour put there beforehand has
  // no counterpart in the settings filled in here, so finding it again proves that the record is
  // updated and not built from nothing.
  WriteYearButtonStyle(old, tables.YearButtonStyles[5]);
  TOpties o;
  // The settings count button styles from 0 and the year records from 1, so 0 is stored as 1 and 2
  // as 3. Copying the setting without adding one would select the neighbouring style.
  o.MainButStyle = 0;
  o.SubButStyle = 2;
  o.SaldoSunken = true;
  o.ColorBackGround = 0xC08000;
  o.ColorArrow = 0x000080;
  FillYearButtonStyles(tables, o);
  const TYearButtonStyle s = YearButtonStyleOf(tables, 1985);
  EXPECT_EQ(s.ButtonStyle, 1);
  EXPECT_EQ(s.SubButtonStyle, 3);
  EXPECT_TRUE(s.Line2Sunken);
  EXPECT_EQ(s.BackgroundColor, 0xC08000);
  EXPECT_EQ(s.ArrowColor, 0x000080);
  EXPECT_EQ(s.AmountFont, (FontRecord{"Tahoma", 8, 0xFFFFFF, 0}));
  EXPECT_EQ(s.EdgeColor, 0x123456) << "what the settings do not name stays";
}

// --- Adding a year -------------------------------------------------------------------------------

class Boekjaren : public ::testing::Test {
protected:
  Boekjaren() : clock(EncodeDate(2024, 3, 1)), session(clock) {
    BookBuilder b(book, 2022, 2023);
    bank = b.Bron("Betaalrekening", 1);
    spaar = b.Bron("Spaarrekening", 1);
    huur = b.Bron("Huur", 4);
    fonds = b.Fonds("Fonds");
    GroepBuilder g(book);
    // The savings account gets its carry-over switched on for 2023 and the current account does
    // not. A year added after 2023 therefore asks about the current account alone, and the tests
    // need to script only one answer.
    g.Startsaldo(spaar, 2023, 0, true);
    groep2022 = g.Groep("Vaste lasten", 2022, {huur});
    // The 2023 group has the fund's cost source as a second member, the 2022 group only the rent.
    // That difference lets the tests see a member leave one year's group while the group of the
    // same name in another year stays as it was.
    groep2023 = g.Groep("Vaste lasten", 2023, {huur, book.Belfondsen[fonds].KostenBronNr});
    for (int y : {2022, 2023}) book.SubPagNames[YearSlot(y)] = {"Algemeen", "", "Beleggen"};
    WBronnen& b23 = book.Bronnen[bank];
    b23.ButtonX[YearSlot(2023)] = 300;
    b23.ButtonY[YearSlot(2023)] = 120;
    b23.AchtergrondKleur[YearSlot(2023)] = 0x00FF00;
    tables.YearSheetSizes[YearSlot(2023)] = {2400, 1500};
    session.CurBoekjaar = 2023;
  }

  // Adds a formula with one term that points at a group by its index. Each year has its own group
  // records, so copying the formula to another year means looking up the new group index; the
  // copied number would still point at the old year.
  int Formule(int year, int groepTerm) {
    WFormula f;
    f.Jaar = static_cast<uint16_t>(year);
    f.Naam = "Lasten";
    f.TermCount = 1;
    f.Terms[0].Type = 2;
    f.Terms[0].TypeNummer = groepTerm;
    f.Terms[0].Bewerkingsteken = 5;
    return book.Formules.Add(f);
  }

  // Adds a repeating transaction for 2023 and returns its index. Overslaan is set to 2 so that the
  // reset to 0 in a copy can be seen, and the mode goes into the text so that a copy can be
  // matched with its source.
  int Auto(uint8_t modus, int startMaand, int startDag, int eindMaand, int eindDag, int eindJaar) {
    AutoOverschrijvingen r;
    r.Jaar = 2023;
    r.HerhalingModus = modus;
    r.StartJaar = 2023;
    r.StartMaand = static_cast<uint8_t>(startMaand);
    r.StartDag = static_cast<uint8_t>(startDag);
    r.EindJaar = static_cast<uint16_t>(eindJaar);
    r.EindMaand = static_cast<uint8_t>(eindMaand);
    r.EindDag = static_cast<uint8_t>(eindDag);
    r.Overslaan = 2;
    r.Omschrijving = "auto " + std::to_string(modus);
    return book.AutoWOS.Add(r);
  }

  // Ticks each table that can be copied but leaves VoorEerste alone, so the year is added after
  // the last one.
  static TNieuwBoekjaar Alles() {
    TNieuwBoekjaar k;
    k.Groepen = k.Formules = k.Belfondsen = k.AutoOS = k.Verbindingen = k.Budgetten = true;
    return k;
  }

  // Runs AddBoekjaar and records each year it asks to show. The result is the year added, or 0
  // when the question is answered with no. Answers have to be scripted before this call, because
  // the questions are asked during it.
  int Add(const TNieuwBoekjaar& keuze) {
    return AddBoekjaar(book, session, keuze, [this](int year) { shownYears.push_back(year); });
  }

  // The clock stands before the session because members are constructed in the order of
  // declaration and the session is given the clock in its constructor. Swapping them would hand
  // the session an object that does not exist yet.
  TFixedClock clock;
  Session session;
  Book book;
  TBookTables& tables = book.Tables;
  ScriptedDialogHost host;
  std::vector<int> shownYears;
  int bank = 0, spaar = 0, huur = 0, fonds = 0, groep2022 = 0, groep2023 = 0;
};

TEST_F(Boekjaren, AYearAfterTheLastCopiesTheTickedTablesOfTheLastYear) {
  const int formule = Formule(2023, groep2023);
  WVerbindingen v;
  v.Jaar = 2023;
  v.VanBron = static_cast<uint16_t>(bank);
  // An end point of a connection is either a source number or, for a group, kGroepVerbinding plus
  // the group index. Copying to a new year must therefore replace the group part and keep the
  // offset, which is checked below.
  v.NaarBron = static_cast<uint16_t>(kGroepVerbinding + groep2023);
  book.Verbindingen.Add(v);
  // Three rules cover three outcomes. This one ends in 2023 and is still copied, with its dates
  // moved a year; the next also ends in 2023 but is left out; the third runs on to 2200 and is
  // copied with its dates unchanged. The end year alone does not decide.
  const int feb = Auto(2, 2, 29, 2, 29, 2023);
  Auto(1, 1, 1, 6, 30, 2023);  // ended in the year: not copied
  const int blijft = Auto(3, 2, 29, 2, 29, 2200);
  Budget budget;
  budget.Jaar = 2023;
  budget.Bronnummer = static_cast<uint16_t>(huur);
  budget.OpmerkingNummer = StoreRemark(book, 0, "Huur stijgt in juli");
  book.Budgetten.Add(budget);
  host.Answer(mrYes);  // carry over the start balance of "Betaalrekening"

  EXPECT_EQ(Add(Alles()), 2024);

  EXPECT_EQ(book.LastBoekjaar, 2024);
  EXPECT_EQ(shownYears, std::vector<int>{2024});
  EXPECT_EQ(host.Messages().back(), "Boekjaar 2024 toegevoegd aan de boekhouding.");
  ASSERT_EQ(host.Count(), 2u) << "one question: only the bank account without carry-over";
  EXPECT_EQ(host.Boxes()[0].message,
            "De Startsaldo - Eindsaldo koppeling voor bankrekening bron Betaalrekening staat uit. Wilt u deze "
            "aanzetten? Kies Annuleren/Cancel indien u deze waarschuwing wilt uitzetten.");
  // Per-year fields are arrays indexed by YearSlot, so the new year's values lie beside those of
  // 2023 in the same source record. Position, colour and sheet size must be copied from slot to
  // slot.
  const std::size_t n = YearSlot(2024);
  EXPECT_EQ(book.Bronnen[bank].GekoppeldStartsaldo[n], 1);
  EXPECT_EQ(book.Bronnen[spaar].GekoppeldStartsaldo[n], 1);
  EXPECT_EQ(book.Bronnen[bank].ButtonX[n], 300);
  EXPECT_EQ(book.Bronnen[bank].ButtonY[n], 120);
  EXPECT_EQ(book.Bronnen[bank].AchtergrondKleur[n], 0x00FF00);
  EXPECT_EQ(book.Bronnen[bank].SubPagina[n], 1);
  EXPECT_EQ(book.SubPagNames[n][2], "Beleggen");
  EXPECT_EQ(tables.YearSheetSizes[n].Breedte, 2400);

  const int groep2024 = FindGroepByName(book, "Vaste lasten", 2024);
  ASSERT_GT(groep2024, groep2023);
  ASSERT_EQ(book.Formules.Count(), 2);
  EXPECT_EQ(book.Formules[2].Jaar, 2024);
  EXPECT_EQ(book.Formules[2].Terms[0].TypeNummer, groep2024) << "the group of the same name in the new year";
  EXPECT_EQ(book.Formules[formule].Terms[0].TypeNummer, groep2023);

  ASSERT_EQ(book.Verbindingen.Count(), 2);
  EXPECT_EQ(book.Verbindingen[2].Jaar, 2024);
  EXPECT_EQ(book.Verbindingen[2].NaarBron, kGroepVerbinding + groep2024);

  // The three originals keep indexes 1 to 3, and the two copies follow in the order of their
  // sources as 4 and 5. This is why the checks can address them by fixed index.
  ASSERT_EQ(book.AutoWOS.Count(), 5);
  const AutoOverschrijvingen& copy = book.AutoWOS[4];
  EXPECT_EQ(copy.Omschrijving, book.AutoWOS[feb].Omschrijving);
  EXPECT_EQ(copy.Jaar, 2024);
  EXPECT_EQ(copy.StartJaar, 2024);
  EXPECT_EQ(copy.EindJaar, 2024);
  EXPECT_EQ(copy.StartDag, 28) << "29 February becomes 28 February, also in a leap year";
  EXPECT_EQ(copy.EindDag, 28);
  EXPECT_EQ(copy.Overslaan, 0);
  const AutoOverschrijvingen& other = book.AutoWOS[5];
  EXPECT_EQ(other.Omschrijving, book.AutoWOS[blijft].Omschrijving);
  EXPECT_EQ(other.StartDag, 29) << "another repetition mode keeps its dates";
  EXPECT_EQ(other.StartJaar, 2023);

  ASSERT_EQ(book.Budgetten.Count(), 2);
  // The budget copy must not share the remark number of its source: with one number for both,
  // editing or deleting the remark in one year would affect the other. The number differs and the
  // text is equal.
  const int newRemark = book.Budgetten[2].OpmerkingNummer;
  EXPECT_NE(newRemark, book.Budgetten[1].OpmerkingNummer) << "a remark of its own";
  EXPECT_EQ(GetRemarkText(book, newRemark), "Huur stijgt in juli");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(Boekjaren, CancelStopsTheCarryOverQuestions) {
  // A second account without carry-over would bring a second question. Cancel at the first one
  // ends the questioning, and both accounts stay without carry-over; the year itself is still
  // added.
  const int tweede = BookBuilder(book, 2022, 2023).Bron("Tweede rekening", 1);
  host.Answer(mrCancel);
  EXPECT_EQ(Add(TNieuwBoekjaar{}), 2024);
  EXPECT_EQ(host.Count(), 2u) << "one question, then the information";
  EXPECT_EQ(book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(2024)], 0);
  EXPECT_EQ(book.Bronnen[tweede].GekoppeldStartsaldo[YearSlot(2024)], 0);
}

TEST_F(Boekjaren, WithoutFundsTheFundSourcesAreNotInTheNewYear) {
  host.Answer(mrNo);
  TNieuwBoekjaar k;
  k.Groepen = true;
  EXPECT_EQ(Add(k), 2024);
  const belegingsfondsen& f = book.Belfondsen[fonds];
  // A fund owns four sources, and sub-page 0 means that a source is absent from that year. All
  // four must be absent when the funds are not copied, and the cost source must also leave the
  // copied group, which goes from two members to one.
  for (int bron : {f.BronNr, f.KoersBronNr, f.DividendBronNr, f.KostenBronNr})
    EXPECT_EQ(book.Bronnen[bron].SubPagina[YearSlot(2024)], 0) << bron;
  const int groep2024 = FindGroepByName(book, "Vaste lasten", 2024);
  ASSERT_GT(groep2024, 0);
  EXPECT_EQ(book.Groepen[groep2024].AantalLeden, 1) << "the cost source left the new year's group";
  EXPECT_EQ(book.Groepen[groep2023].AantalLeden, 2);
  EXPECT_EQ(book.Bronnen[huur].SubPagina[YearSlot(2024)], 1);
}

TEST_F(Boekjaren, WithFundsTheNewYearStartsAtTheLastPriceAndCount) {
  belegingsfondsen& f = book.Belfondsen[fonds];
  // A year without bookings: the price and count it starts with are those it ends with.
  f.StartKoers[YearSlot(2023)] = f.HuidigeKoers[YearSlot(2023)] = 21.5;
  f.StartAantal[YearSlot(2023)] = f.HuidigAantal[YearSlot(2023)] = 40;
  f.Dropdown[YearSlot(2023)] = 1;
  host.Answer(mrNo);
  TNieuwBoekjaar k;
  k.Belfondsen = true;
  EXPECT_EQ(Add(k), 2024);
  EXPECT_DOUBLE_EQ(book.Belfondsen[fonds].StartKoers[YearSlot(2024)], 21.5);
  EXPECT_DOUBLE_EQ(book.Belfondsen[fonds].StartAantal[YearSlot(2024)], 40);
  EXPECT_EQ(book.Belfondsen[fonds].Dropdown[YearSlot(2024)], 1);
  EXPECT_EQ(book.Bronnen[f.BronNr].SubPagina[YearSlot(2024)], 1);
}

TEST_F(Boekjaren, AYearInFrontStartsEmptyAndCutsTheCarryOverOfTheOldFirstYear) {
  // Two leftovers are planted: a carry-over from 2021 into 2022 and a start balance of 55 in the
  // unused slot of 2021. Once 2021 is added, the first would draw on an empty year and the second
  // would turn up as real money, so both must be cleared.
  book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(2022)] = 1;
  book.Bronnen[bank].Startsaldo[YearSlot(2021)] = 55;
  TNieuwBoekjaar k;
  k.VoorEerste = true;

  // Answering no must leave the book untouched: the result is 0, the first year stays 2022 and the
  // source does not appear in 2021. No year is shown either, since the list at the end holds only
  // the later, accepted attempt.
  host.Answer(mrNo);
  EXPECT_EQ(Add(k), 0);
  EXPECT_EQ(book.FirstBoekjaar, 2022);
  EXPECT_EQ(book.Bronnen[bank].SubPagina[YearSlot(2021)], 0);

  host.Clear();
  host.Answer(mrYes);
  EXPECT_EQ(Add(k), 2021);
  EXPECT_EQ(host.Boxes()[0].message,
            "U wilt een jaar toevoegen voor de bestaande jaargangen. Alle startsaldos van het nieuwe jaar worden op "
            "nul gezet en de koppelingen voor dit jaar worden uitgezet. U moet zelf de startsaldos en "
            "beleggingskoersen voor dit nieuwe eerste jaar invullen. Wilt U Doorgaan ?");
  EXPECT_EQ(book.FirstBoekjaar, 2021);
  EXPECT_EQ(book.Bronnen[bank].SubPagina[YearSlot(2021)], 1);
  EXPECT_EQ(book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(2021)], 0);
  EXPECT_EQ(book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(2022)], 0);
  EXPECT_DOUBLE_EQ(book.Bronnen[bank].Startsaldo[YearSlot(2021)], 0);
  EXPECT_EQ(shownYears, std::vector<int>{2021});
}

TEST_F(Boekjaren, RemoveBronFromYearGroupsLeavesOtherYears) {
  // The rent is the first of two members, so removing it must move the cost source up to index 0
  // without leaving a gap. The 2022 group also contains the rent and keeps it.
  RemoveBronFromYearGroups(book, huur, 2023);
  EXPECT_EQ(book.Groepen[groep2023].AantalLeden, 1);
  EXPECT_EQ(book.Groepen[groep2023].Bronnr[0], book.Belfondsen[fonds].KostenBronNr);
  EXPECT_EQ(book.Groepen[groep2022].AantalLeden, 1);
}

// --- Deleting years ------------------------------------------------------------------------------

class DeleteYears : public ::testing::Test {
protected:
  DeleteYears() : clock(EncodeDate(2023, 5, 1)), session(clock) {
    BookBuilder b(book, 2019, 2023);
    bank = b.Bron("Bank", 1);
    huur = b.Bron("Huur", 4);
    GroepBuilder g(book);
    // Groups get ascending indexes in the order they are added: the five years first, then
    // "Sparen" as the sixth. lasten is indexed by year minus 2019, so lasten[3] is the group of
    // 2022.
    for (int y = 2019; y <= 2023; ++y) lasten[y - 2019] = g.Groep("Lasten", y, {huur});
    sparen2022 = g.Groep("Sparen", 2022, {bank});
    WFormula f;
    f.Jaar = 2022;
    f.TermCount = 2;
    f.Terms[0].Type = 2;
    f.Terms[0].TypeNummer = lasten[3];
    f.Terms[1].Type = 2;
    f.Terms[1].TypeNummer = sparen2022;
    book.Formules.Add(f);
    // The same two terms are stored again under 2019, so this formula refers to groups of 2022. It
    // survives when 2022 is deleted, and is the case where a reference has to be emptied instead
    // of renumbered.
    f.Jaar = 2019;
    book.Formules.Add(f);
    // One connection lies near each end of the book, in 2020 and in 2023. Whichever end is
    // deleted, one goes and the other must stay.
    for (int y : {2020, 2023}) {
      WVerbindingen v;
      v.Jaar = static_cast<uint16_t>(y);
      v.VanBron = static_cast<uint16_t>(bank);
      v.NaarBron = static_cast<uint16_t>(kGroepVerbinding + lasten[y - 2019]);
      book.Verbindingen.Add(v);
    }
    book.Groepen[lasten[0]].OpmerkingNummer = StoreRemark(book, 0, "alleen 2019");
    Budget budget;
    budget.Jaar = 2020;
    budget.OpmerkingNummer = StoreRemark(book, 0, "budget 2020");
    book.Budgetten.Add(budget);
    budget.Jaar = 2022;
    // The same budget object is added twice, so the remark number is cleared in between. Otherwise
    // the budget of 2022 would refer to the remark of 2020, which disappears with that year.
    budget.OpmerkingNummer = 0;
    book.Budgetten.Add(budget);
    for (int y : {2019, 2020, 2022}) book.WOS.LinkByDate(book.WOS.NewBlock(BookBuilder::Tx(bank, huur, EncodeDate(y, 3, 1), 10)));
    session.CurBoekjaar = 2020;
  }

  TFixedClock clock;
  Session session;
  Book book;
  ScriptedDialogHost host;
  std::vector<int> shownYears;
  int bank = 0, huur = 0, sparen2022 = 0;
  std::array<int, 5> lasten{};
};

TEST_F(DeleteYears, TheFirstTwoOfFiveYearsGoAndGroupReferencesAreRenumbered) {
  host.Answer(mrYes);
  ASSERT_TRUE(DeleteBoekjaren(book, session, 2019, 2020, [this](int y) { shownYears.push_back(y); }));
  EXPECT_EQ(host.Boxes()[0].message,
            "De boekjaren 2019 t/m 2020 worden definitief verwijderd! Dit is onomkeerbaar en alle data uit de "
            "geselecteerde jaren gaan verloren! Wilt u doorgaan?");
  EXPECT_EQ(book.FirstBoekjaar, 2021);
  EXPECT_EQ(book.LastBoekjaar, 2023);
  EXPECT_EQ(shownYears, std::vector<int>{2023}) << "the shown year is gone: the last year is shown";

  // Six groups minus those of 2019 and 2020 leave four, and each remaining index drops by two. All
  // references to groups have to follow: formula terms, connection ends and the link between the
  // yearly groups that GroepLineEntry follows.
  ASSERT_EQ(book.Groepen.Count(), 4);
  const int lasten2022 = FindGroepByName(book, "Lasten", 2022);
  const int lasten2023 = FindGroepByName(book, "Lasten", 2023);
  const int sparen = FindGroepByName(book, "Sparen", 2022);
  EXPECT_EQ(lasten2022, lasten[3] - 2);
  ASSERT_EQ(book.Formules.Count(), 1);
  EXPECT_EQ(book.Formules[1].Terms[0].TypeNummer, lasten2022);
  EXPECT_EQ(book.Formules[1].Terms[1].TypeNummer, sparen);
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  EXPECT_EQ(book.Verbindingen[1].Jaar, 2023);
  EXPECT_EQ(book.Verbindingen[1].NaarBron, kGroepVerbinding + lasten2023);
  EXPECT_EQ(GroepLineEntry(book, book.Groepen[lasten2022].HoofdgroepNummer, 2023), lasten2023);

  EXPECT_EQ(book.WOS.Count(), 1);
  EXPECT_EQ(book.FirstWOS()->Boekjaar, 2022);
  for (int y : {2019, 2020}) EXPECT_EQ(book.Bronnen[bank].SubPagina[YearSlot(y)], 0) << y;
  EXPECT_EQ(book.Bronnen[bank].SubPagina[YearSlot(2021)], 1);
  ASSERT_EQ(book.Budgetten.Count(), 1);
  EXPECT_EQ(book.WOSRemarks.Count(), 0) << "the remarks of the deleted group and budget";
}

TEST_F(DeleteYears, TheLastYearsGoAndTheShownYearStays) {
  host.Answer(mrYes);
  ASSERT_TRUE(DeleteBoekjaren(book, session, 2022, 2023, [this](int y) { shownYears.push_back(y); }));
  EXPECT_EQ(book.FirstBoekjaar, 2019);
  EXPECT_EQ(book.LastBoekjaar, 2021);
  // The callback runs even though 2020 itself is not deleted: the shown year is shown again, where
  // the deletion at the front had to fall back on the last year.
  EXPECT_EQ(shownYears, std::vector<int>{2020});
  EXPECT_EQ(book.Formules.Count(), 1);
  EXPECT_EQ(book.Formules[1].Jaar, 2019);
  EXPECT_EQ(book.Formules[1].Terms[1].TypeNummer, 0) << "the deleted group becomes 0";
  EXPECT_EQ(book.Verbindingen.Count(), 1);
}

// Only the first call reaches the question, and it is answered with no. The inner range 2020 to
// 2021 would leave a gap between the years and 2019 to 2023 would leave no year at all; both are
// refused without asking, so the box count stays at 1.
TEST_F(DeleteYears, NoIsNoAndAnInnerRangeIsNeverDeleted) {
  host.Answer(mrNo);
  EXPECT_FALSE(DeleteBoekjaren(book, session, 2019, 2020, nullptr));
  EXPECT_EQ(book.FirstBoekjaar, 2019);
  EXPECT_EQ(book.Groepen.Count(), 6);
  EXPECT_FALSE(DeleteBoekjaren(book, session, 2020, 2021, nullptr));
  EXPECT_FALSE(DeleteBoekjaren(book, session, 2019, 2023, nullptr)) << "one year must stay";
  EXPECT_EQ(host.Count(), 1u);
}

}  // namespace
}  // namespace kv
