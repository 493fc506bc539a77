// The transaction list's side functions: the balance-course charts of a source, a group and the
// other lists, the budget line above a source list, and the attachment commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BalanceFixture.h"
#include "RecordingOpener.h"
#include "TestPaths.h"
#include "engine/core/KVRemarkText.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/transactions/KZOverLijstBijlage.h"
#include "engine/transactions/KZOverLijstBudget.h"
#include "engine/transactions/KZOverLijstFormData.h"
#include "engine/transactions/KZOverLijstSaldoGraf.h"

namespace kv {
namespace {

using TPts = std::vector<std::pair<double, double>>;

class OverLijstSide : public BalanceFixture {
protected:
  OverLijstSide() : BalanceFixture(D(2021, 6, 15), 2020, 2021), grid(DutchFormatSettings()) {
    session.CurBoekjaar = 2021;
    session.SelBoekjaar = 2021;
    grid.SetSelectedColumn(0);
    bank = build.Bron("Bank", 1);
    spaar = build.Bron("Spaar", 1);
    loon = build.Bron("Loon", 3);
    winkel = build.Bron("Winkel", 4);
  }
  std::unique_ptr<TOverLijst> Open(uint8_t mode, int item, TDateTime from, TDateTime to) {
    auto l = std::make_unique<TOverLijst>(book, session, mode);
    l->BronNr = mode == 6 ? item : 0;
    l->GroepNr = mode == 9 ? item : 0;
    l->VastePeriode = true;
    l->Init(grid, nullptr);
    l->StartDatum = from;
    l->EindDatum = to;
    l->ReFill(grid, nullptr);
    return l;
  }
  TKVGridModel grid;
  int bank = 0, spaar = 0, loon = 0, winkel = 0;
};

TEST_F(OverLijstSide, ASourceChartOfOneDateStepsOnceFromTheStartValuesToTheEndValues) {
  groepen.Startsaldo(bank, 2021, 100);
  Boek(loon, bank, D(2021, 3, 10), 250);
  Boek(bank, winkel, D(2021, 3, 10), 40);
  auto l = Open(6, bank, D(2021, 1, 1), D(2021, 12, 31));
  ASSERT_EQ(l->RowCount(), 2);
  TSaldoGrafData data;
  ASSERT_TRUE(SaldoVerloopGrafisch(*l, true, bank, data));
  EXPECT_EQ(data.Series, 4);
  EXPECT_EQ(data.PointsPerSeries, 4);  // N = max(2 + 0, 2 rows), plus two
  EXPECT_EQ(data.SettingsFile, "BronSaldoVerl.gof");
  const double start = D(2021, 1, 1), day = D(2021, 3, 10), end = D(2021, 12, 31);
  EXPECT_EQ(data.Points[1], (TPts{{start, 0}, {day, 0}, {day, 250}, {end, 250}}));
  EXPECT_EQ(data.Points[2], (TPts{{start, 0}, {day, 0}, {day, 40}, {end, 40}}));
  EXPECT_EQ(data.Points[3], (TPts{{start, 100}, {day, 100}, {day, 310}, {end, 310}}));
  // Each amount as a point: into the source below zero, out of it above (the chart's sign).
  EXPECT_EQ(data.Points[4], (TPts{{day, -250}, {day, 40}}));  // in the list's order, the order of booking
  EXPECT_EQ(data.Titles.Header1, "Bron #bronnaam#");
  EXPECT_EQ(data.Titles.YTitle, "Bedrag (#valuta#)");
  EXPECT_EQ(data.SerieNames[3], "Saldo");
  EXPECT_EQ(data.SerieNames[4], "Bedrag");
}

TEST_F(OverLijstSide, ASourceChartRestartsAtTheNewYearsBalanceAndFewerThanTwoRowsAreRefused) {
  groepen.Startsaldo(bank, 2020, 100);
  groepen.Startsaldo(bank, 2021, 1000, false);  // not carried over
  Boek(loon, bank, D(2020, 12, 30), 10);
  Boek(loon, bank, D(2021, 1, 4), 5);
  auto l = Open(6, bank, D(2020, 1, 1), D(2021, 12, 31));
  TSaldoGrafData data;
  ASSERT_TRUE(SaldoVerloopGrafisch(*l, true, bank, data));
  // After the first date 110, after the second the new year's 1000 + 5.
  EXPECT_EQ(data.Points[3].back().second, 1005);
  EXPECT_EQ(data.Points[3][3].second, 110);

  auto one = Open(6, bank, D(2021, 1, 1), D(2021, 12, 31));
  ASSERT_EQ(one->RowCount(), 1);
  EXPECT_FALSE(SaldoVerloopGrafisch(*one, true, bank, data));
  EXPECT_FALSE(SaldoVerloopGrafisch2(*one, "x", "", data));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>(2, kTweePuntenNodig)));
}

TEST_F(OverLijstSide, AGroupChartCountsATransferBetweenMembersBothWaysAndKeepsTheBalance) {
  const int g = groepen.GroepInAlleJaren("Geld", {bank, spaar});
  groepen.Startsaldo(bank, 2021, 100);
  Boek(loon, bank, D(2021, 2, 1), 50);
  Boek(bank, spaar, D(2021, 2, 2), 30);
  auto l = Open(9, g, D(2021, 1, 1), D(2021, 12, 31));
  l->Settings.ShowGroepNeutraal = true;
  l->ReFill(grid, nullptr);
  ASSERT_EQ(l->RowCount(), 2);
  TSaldoGrafData data;
  ASSERT_TRUE(SaldoVerloopGrafisch(*l, false, g, data));
  EXPECT_EQ(data.SettingsFile, "GroepSaldoVerl.gof");
  EXPECT_EQ(data.Points[1].back().second, 80);   // in: 50 + the transfer's 30
  EXPECT_EQ(data.Points[2].back().second, 30);   // out: the transfer
  EXPECT_EQ(data.Points[3].back().second, l->StartSaldo + 50);
  EXPECT_EQ(data.Points[4][1].second, -30);      // the transfer ends as −amount
  EXPECT_EQ(data.Titles.Header2, "Inkomsten, uitgaven en saldoverloop");
}

TEST_F(OverLijstSide, ARunningTotalEndsLevelAtTheSumFromTheLastDateToThePeriodsEnd) {
  Boek(loon, bank, D(2021, 2, 1), 50);
  Boek(bank, winkel, D(2021, 2, 1), 20);
  Boek(bank, winkel, D(2021, 4, 1), 5);
  auto l = Open(24, 0, D(2021, 1, 1), D(2021, 6, 30));
  std::string titel, sub;
  ASSERT_EQ(SaldoGrafKind(*l, titel, sub), 2);
  EXPECT_EQ(titel, "Alle Overschrijvingen");
  TSaldoGrafData data;
  ASSERT_TRUE(SaldoVerloopGrafisch2(*l, titel, sub, data));
  EXPECT_EQ(data.Series, 2);
  EXPECT_EQ(data.SettingsFile, "ZoekEnSelectie.gof");
  EXPECT_EQ(data.Points[1], (TPts{{D(2021, 1, 1), 0}, {D(2021, 2, 1), 0}, {D(2021, 2, 1), 70},
                                  {D(2021, 4, 1), 70}, {D(2021, 4, 1), 75}, {D(2021, 6, 30), 75}}));
  EXPECT_EQ(data.Points[2].size(), 3u);
  EXPECT_EQ(data.Titles.Header1, "Alle Overschrijvingen");
}

TEST_F(OverLijstSide, TheCounterpartyAndCodeListsChartUnderTheirCounterpartysNameAndCode) {
  KVRelaties r;
  r.Naam = "Bakker";
  r.Nummer = 7;  // an id that is not its place in the table
  book.Relaties.Add(r);
  const int bakker = r.Nummer;
  Boek(bank, winkel, D(2021, 2, 1), 20);
  Boek(bank, winkel, D(2021, 3, 1), 30);
  for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) {
    w->RelatieNummer = bakker;
    w->Code = "BROOD";
  }
  WSelecties& s = book.Selecties[0];
  s = NewSelectie("");
  s.RelatieNr = bakker;
  s.VanBron = static_cast<uint16_t>(bank);
  s.Code = "BROOD";
  s.StartDatum = D(2021, 1, 1);
  s.EindDatum = D(2021, 12, 31);
  const struct {
    uint8_t mode;
    const char *titel, *subTitel;
  } cases[] = {
      {26, "Relatie Bakker Overschrijvingen", ""},
      {27, "Relatie Bakker Overschrijvingen", "van/naar bron Bank"},
      {32, "Code BROOD", ""},
  };
  for (const auto& c : cases) {
    auto l = std::make_unique<TOverLijst>(book, session, c.mode);
    l->RelatieNr = c.mode == 26 ? bakker : 0;
    l->StartDatum = D(2021, 1, 1);
    l->EindDatum = D(2021, 12, 31);
    l->VastePeriode = true;
    l->Init(grid, nullptr);
    l->ReFill(grid, nullptr);
    ASSERT_EQ(l->RowCount(), 2) << int(c.mode);
    std::string titel, sub;
    ASSERT_EQ(SaldoGrafKind(*l, titel, sub), 2) << int(c.mode);
    EXPECT_EQ(titel, c.titel);
    EXPECT_EQ(sub, c.subTitel);
    TSaldoGrafData data;
    ASSERT_TRUE(SaldoVerloopGrafisch2(*l, titel, sub, data));
    EXPECT_EQ(data.Points[1].back(), (std::pair<double, double>{D(2021, 12, 31), 50}));
    EXPECT_EQ(data.Titles.Header2, c.subTitel);
  }
}

TEST_F(OverLijstSide, TheBudgetLineSaysHowMuchIsUsedInGreenOrRed) {
  Boek(bank, winkel, D(2021, 3, 1), 60);
  Boek(bank, winkel, D(2021, 3, 20), 40);
  Boek(bank, winkel, D(2021, 2, 28), 500);  // another month
  Boek(loon, bank, D(2021, 3, 25), 100);
  const auto budget = [&](int bron, uint8_t type, double month, double year) {
    Budget b;
    b.Bronnummer = static_cast<uint16_t>(bron);
    b.Jaar = 2021;
    b.Budgettype = type;
    b.Maandbudget = month;
    b.Jaarbudget = year;
    b.Maandbedragen[2] = 150;
    book.Budgetten.Add(b);
  };
  EXPECT_FALSE(BudgetLine(book, session, winkel, D(2021, 3, 20)).Shown);
  budget(winkel, 1, 100, 0);
  TBudgetLine line = BudgetLine(book, session, winkel, D(2021, 3, 20));
  ASSERT_TRUE(line.Shown);
  // Used equals the budget: red for an expense source.
  EXPECT_EQ(line.Text, "Maandbudget Maart Winkel: \xE2\x82\xAC 100,00, Uitgaven t/m 20-03-2021 : \xE2\x82\xAC 100,00 (100%)");
  EXPECT_EQ(line.Color, 0x0000FFu);
  // The same date range counts only up to the selected day.
  EXPECT_EQ(BudgetLine(book, session, winkel, D(2021, 3, 19)).Color, 0x008000u);

  budget(bank, 2, 0, 0);  // a yearly budget of 0: no percentage, counted from 1 January
  line = BudgetLine(book, session, bank, D(2021, 3, 25));
  EXPECT_EQ(line.Text.find("Jaarbudget 2021 Bank: \xE2\x82\xAC 0,00, Inkomsten t/m 25-03-2021 : "), 0u);
  EXPECT_EQ(line.Text.find('%'), std::string::npos);
  // Not an expense source: used = paid 600 − received 100, at or above the budget: green.
  EXPECT_EQ(line.Color, 0x008000u);
  budget(loon, 3, 0, 0);  // variable month budget: March is 150
  line = BudgetLine(book, session, loon, D(2021, 3, 25));
  EXPECT_EQ(line.Text.find("Variabel Maandbudget Maart Loon: \xE2\x82\xAC 150,00"), 0u);
  EXPECT_EQ(line.Color, 0x0000FFu);  // 100 used of an income budget of 150: below it, red
}

TEST_F(OverLijstSide, AnAttachmentIsTheBracketedNameOfTheRemark) {
  test::TempDir dir;
  const std::string data = dir.Path().string() + "/";
  std::filesystem::create_directories(dir.Path() / "scans");
  test::WriteFileBytes(dir / "scans/polis.pdf", "%PDF-1.4 polis");
  test::WriteFileBytes(dir / "bon.pdf", "%PDF-1.4 bon");
  test::RecordingOpener desktop{host};
  struct Case {
    std::string remark;
    std::string opened;   // "" when nothing opens
    std::string message;  // "" when nothing is shown
  } cases[] = {
      {"Zie [\\scans\\polis.pdf] voor de polis", data + "scans/polis.pdf", ""},
      {"[bon.pdf]", data + "bon.pdf", ""},
      {"[" + data + "bon.pdf]", data + "bon.pdf", ""},
      {"eerst ] dan [bon.pdf", "", ""},
      {"[]", "", ""},
      {"[bon.pdf", "", "Geen bijlage gevonden in opmerking"},
      {"[weg.pdf]", "", "Bijlage \"" + data + "weg.pdf\" niet gevonden!"},
  };
  for (const Case& c : cases) {
    const std::size_t before = host.Boxes().size();
    desktop.opened.clear();
    const int id = StoreRemark(book, 0, c.remark);
    OpenBijlageOf(book, id, data);
    EXPECT_EQ(desktop.opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
        << c.remark;
    const std::string shown = host.Boxes().size() > before ? host.Messages().back() : "";
    EXPECT_EQ(shown, c.message) << c.remark;
  }
  desktop.opened.clear();
  EXPECT_FALSE(OpenBijlageOf(book, 0, data));
  EXPECT_TRUE(desktop.opened.empty());
  EXPECT_EQ(host.Messages().back(), "Overschrijvingen heeft geen opmerking en dus geen bijlage!");
}

// Whatever a remark names, an attachment is a document: a program, a script (with or without its
// execute bit, under a document's name too) or a desktop entry is refused with the documents'
// warning and never reaches the desktop, let alone runs.
TEST_F(OverLijstSide, AnAttachmentThatIsAProgramIsRefusedAndNothingStarts) {
  test::TempDir dir;
  const std::string data = dir.Path().string() + "/";
  const std::string started = data + "gestart";
  const std::string script = "#!/bin/sh\ntouch '" + started + "'\n";
  std::filesystem::create_directories(dir.Path() / "Downloads");
  std::filesystem::create_directories(dir.Path() / "Kasvolo");
  const std::string books = data + "Kasvolo/";
  struct Case {
    const char* name;  // below the test folder
    std::string bytes;
    bool executable;
    std::string link;  // as the remark names it, from the books' folder
    const char* why;
  } cases[] = {
      {"xterm", script, true, data + "xterm", "uitvoerbaar bestand"},
      {"Downloads/factuur.pdf", script, true, "\\..\\Downloads\\factuur.pdf", "uitvoerbaar bestand"},
      {"Downloads/nota.pdf", script, false, "\\..\\Downloads\\nota.pdf", "programmabestand"},
      {"Downloads/polis.pdf", "[Desktop Entry]\nType=Application\nExec=touch " + started + "\n", false,
       "\\..\\Downloads\\polis.pdf", "programmabestand"},
      {"Kasvolo/starter.desktop", "Type=Application\n", false, "starter.desktop", "programmabestand"},
      {"Kasvolo/bon.pdf", std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(57, '\0'), false, "bon.pdf",
       "programmabestand"},
  };
  test::RecordingOpener desktop{host};
  for (const Case& c : cases) {
    const std::string file = data + c.name;
    test::WriteFileBytes(file, c.bytes);
    std::filesystem::permissions(file, c.executable ? std::filesystem::perms(0755) : std::filesystem::perms(0644));
    const int id = StoreRemark(book, 0, "Factuur [" + c.link + "] betaald");
    EXPECT_FALSE(OpenBijlageOf(book, id, books)) << c.name;
    const std::string named = ResolveLinkPath(books, c.link);
    EXPECT_TRUE(std::filesystem::equivalent(named, file)) << c.name;
    EXPECT_EQ(host.LastBox().message, "Bestand \"" + named + "\" niet geopend: " + c.why) << c.name;
    EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtWarning) << c.name;
  }
  EXPECT_TRUE(desktop.opened.empty());
  EXPECT_FALSE(std::filesystem::exists(started));
}

TEST_F(OverLijstSide, AnEmptiedRemarkIsDeletedAndANewOneStored) {
  bool changed = true;
  EXPECT_EQ(StoreEditedRemark(book, 0, "", changed), 0);
  EXPECT_FALSE(changed);
  const int id = StoreEditedRemark(book, 0, "Zie [bon.pdf]", changed);
  EXPECT_TRUE(changed);
  ASSERT_GT(id, 0);
  EXPECT_EQ(GetRemarkText(book, id), "Zie [bon.pdf]");
  EXPECT_EQ(StoreEditedRemark(book, id, "Anders", changed), id);
  EXPECT_EQ(GetRemarkText(book, id), "Anders");
  const int count = book.WOSRemarks.Count();
  EXPECT_EQ(StoreEditedRemark(book, id, "", changed), 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(book.WOSRemarks.Count(), count - 1);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// ---- The window's settings in its window-data entry --------------------------------------------

class OverLijstFormData : public BalanceFixture {
protected:
  OverLijstFormData() : BalanceFixture(D(2021, 6, 15), 2020, 2021) {}
  uint16_t Word(int i) const { return static_cast<uint16_t>(entry[kFdOwnArea + 2 * i] | (entry[kFdOwnArea + 2 * i + 1] << 8)); }
  void SetWord(int i, uint16_t v) {
    entry[kFdOwnArea + 2 * i] = static_cast<uint8_t>(v & 0xFF);
    entry[kFdOwnArea + 2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  TFormDataEntry entry{};
};

TEST_F(OverLijstFormData, ColumnChoicesWidthsSortsAndSwitchesComeBackAndForeignWordsAreCarried) {
  TOverLijst first(book, session, 8);
  TOverLijstFormValues values;
  ASSERT_TRUE(LoadOverLijstFormData(entry, first, values, 1.0));  // unused entry: the defaults
  EXPECT_TRUE(first.Settings.SelectieKolommen.ItemChecked[10]);
  EXPECT_EQ(first.Settings.KolomBreedtes[1], 330);
  // The user switches the selection lists' "Digitale documenten" off and the balance on,
  // widens the description, sorts descending on column 3 and turns on end-of-day balances.
  TOverLijstSettings& s = first.Settings;
  s.SelectieKolommen.ItemChecked[15] = false;
  s.SelectieKolommen.ItemChecked[6] = true;
  s.KolomBreedtes[13] = 400;
  s.ExtraKolomBreedtes[9] = 150;
  s.SortStates[ssSelectie] = {2, 3};
  s.SortStates[ssCode] = {1, 4};
  s.ShowDagSaldo = true;
  s.OudeRelaties = true;
  first.CodeTekst = "Boodschappen";  // 12 characters: kept
  values.Words[150] = 4711;          // a word of another part of the window
  entry[kFdInUse] = 1;
  ASSERT_TRUE(StoreOverLijstFormData(entry, first, values, 1.0));
  EXPECT_EQ(Word(117), 0);  // the selection set's index 15
  EXPECT_EQ(Word(74), 1);   // its index 6
  EXPECT_EQ(Word(150), 4711);

  TOverLijst again(book, session, 8);
  TOverLijstFormValues read;
  ASSERT_TRUE(LoadOverLijstFormData(entry, again, read, 1.0));
  const TOverLijstSettings& r = again.Settings;
  EXPECT_FALSE(r.SelectieKolommen.ItemChecked[15]);
  EXPECT_TRUE(r.SelectieKolommen.ItemChecked[6]);
  EXPECT_TRUE(r.SelectieKolommen.ItemChecked[10]);
  EXPECT_EQ(r.KolomBreedtes[13], 400);
  EXPECT_EQ(r.ExtraKolomBreedtes[9], 150);
  EXPECT_EQ(r.SortStates[ssSelectie].Mode, 2);
  EXPECT_EQ(r.SortStates[ssSelectie].Column, 3);
  EXPECT_EQ(r.SortStates[ssCode].Column, 4);
  EXPECT_TRUE(r.ShowDagSaldo);
  EXPECT_TRUE(r.OudeRelaties);
  EXPECT_EQ(again.CodeTekst, "Boodschappen");
  EXPECT_EQ(read.Words[150], 4711);

  // At twice the screen scale the widths double on loading and are stored back unscaled.
  TOverLijst big(book, session, 8);
  ASSERT_TRUE(LoadOverLijstFormData(entry, big, read, 2.0));
  EXPECT_EQ(big.Settings.KolomBreedtes[13], 800);
  ASSERT_TRUE(StoreOverLijstFormData(entry, big, read, 2.0));
  EXPECT_EQ(Word(13), 400);
}

TEST_F(OverLijstFormData, PeriodKindsOwnPeriodPanelHeightAndSortBandsComeBack) {
  TOverLijst first(book, session, 6);
  TOverLijstFormValues values;
  ASSERT_TRUE(LoadOverLijstFormData(entry, first, values, 1.0));
  TOverLijstSettings& s = first.Settings;
  s.StdPeriodeSoort = 5;
  s.AllePeriodeSoort = 7;
  s.VariabelStart = D(2020, 2, 29);
  s.VariabelEind = D(2021, 3, 31);
  s.DitBoekjaar = false;
  s.ToekPanelHoogte = 180;
  s.ToekPanelAutoHoogte = false;
  s.ColorSorted = true;
  entry[kFdInUse] = 1;
  ASSERT_TRUE(StoreOverLijstFormData(entry, first, values, 1.0));
  const struct { int word; uint16_t value; } words[] = {
      {52, 5}, {59, 7}, {54, 180}, {55, 0}, {118, 1}, {125, 0},
      {119, 2020}, {120, 2}, {121, 29}, {122, 2021}, {123, 3}, {124, 31}};
  for (const auto& w : words) EXPECT_EQ(Word(w.word), w.value) << "word " << w.word;

  TOverLijst again(book, session, 6);
  ASSERT_TRUE(LoadOverLijstFormData(entry, again, values, 1.0));
  const TOverLijstSettings& r = again.Settings;
  EXPECT_EQ(r.StdPeriodeSoort, 5);
  EXPECT_EQ(r.AllePeriodeSoort, 7);
  EXPECT_EQ(r.VariabelStart, D(2020, 2, 29));
  EXPECT_EQ(r.VariabelEind, D(2021, 3, 31));
  EXPECT_FALSE(r.DitBoekjaar);
  EXPECT_EQ(r.ToekPanelHoogte, 180);
  EXPECT_FALSE(r.ToekPanelAutoHoogte);
  EXPECT_TRUE(r.ColorSorted);

  // A height outside 17..400 becomes 50; a day that does not exist gives the current book
  // year as the own period; a kind the window does not know opens on the book year.
  SetWord(54, 401);
  SetWord(121, 30);  // 30 February
  SetWord(52, 12);
  TOverLijst mended(book, session, 6);
  ASSERT_TRUE(LoadOverLijstFormData(entry, mended, values, 1.0));
  EXPECT_EQ(mended.Settings.ToekPanelHoogte, 50);
  EXPECT_EQ(mended.Settings.VariabelStart, D(session.CurBoekjaar, 1, 1));
  EXPECT_EQ(mended.Settings.VariabelEind, D(session.CurBoekjaar, 12, 31));
  EXPECT_EQ(mended.Settings.StdPeriodeSoort, 1);
  SetWord(54, 16);
  ASSERT_TRUE(LoadOverLijstFormData(entry, mended, values, 1.0));
  EXPECT_EQ(mended.Settings.ToekPanelHoogte, 50);
}

TEST_F(OverLijstFormData, StoredValuesOutOfTheirRangesAreMendedOrRefused) {
  entry[kFdInUse] = 1;
  SetWord(0, 0);   // entry 0 stays 0
  SetWord(3, 0);   // another base width of 0 becomes 80
  SetWord(66, 5);  // the first extra width becomes 90, the others 130
  SetWord(67, 5);
  SetWord(240, 13);  // a code of 13 characters opens empty
  for (int k = 0; k < 13; ++k) SetWord(241 + k, 'a');
  TOverLijst list(book, session, 29);
  list.CodeTekst = "x";
  TOverLijstFormValues values;
  ASSERT_TRUE(LoadOverLijstFormData(entry, list, values, 1.0));
  EXPECT_EQ(list.Settings.KolomBreedtes[0], 0);
  EXPECT_EQ(list.Settings.KolomBreedtes[3], 80);
  EXPECT_EQ(list.Settings.ExtraKolomBreedtes[0], 90);
  EXPECT_EQ(list.Settings.ExtraKolomBreedtes[1], 130);
  EXPECT_EQ(list.CodeTekst, "");

  // A code of 13 or more characters is stored with its length only: the code lists' sort words
  // after it keep their values.
  list.CodeTekst = "Verzekeringen 2021";
  list.Settings.SortStates[ssCode] = {2, 5};
  list.Settings.OudeRelaties = true;
  ASSERT_TRUE(StoreOverLijstFormData(entry, list, values, 1.0));
  TOverLijst back(book, session, 29);
  ASSERT_TRUE(LoadOverLijstFormData(entry, back, values, 1.0));
  EXPECT_EQ(back.CodeTekst, "");
  EXPECT_EQ(back.Settings.SortStates[ssCode].Mode, 2);
  EXPECT_EQ(back.Settings.SortStates[ssCode].Column, 5);
  EXPECT_TRUE(back.Settings.OudeRelaties);

  // A code of more than 59 characters refuses the store and leaves the entry.
  const TFormDataEntry before = entry;
  back.CodeTekst = std::string(60, 'c');
  EXPECT_FALSE(StoreOverLijstFormData(entry, back, values, 1.0));
  EXPECT_EQ(entry, before);
  EXPECT_NE(host.Messages().back().find("StoreFormSetdata"), std::string::npos);

  // A sort word above 255 ends the load there: what came before stays, the rest keeps its value.
  SetWord(30, 1);     // read before the sort words
  SetWord(42, 256);   // the group list's sort mode
  SetWord(56, 1);     // read after them
  TOverLijst failed(book, session, 9);
  EXPECT_FALSE(LoadOverLijstFormData(entry, failed, values, 1.0));
  EXPECT_TRUE(failed.Settings.ShowGroepNeutraal);
  EXPECT_FALSE(failed.Settings.ShowDagSaldo);
  EXPECT_NE(host.Messages().back().find("LoadFormSetData"), std::string::npos);
}

}  // namespace
}  // namespace kv
