// The general options window without its controls: the page it opens on, what Cancel puts
// back, what the controls show and what OK stores, the largest amount and the rate, and the
// immediate commands of its pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "BookBuilder.h"
#include "CountingListener.h"
#include "GroepBuilder.h"
#include "OptiesWorld.h"
#include "ScriptedDialogHost.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/mainwindow/KVOptiesForm.h"

namespace kv {
namespace {

// Checks the options window through its record of values: loading fills a TOptiesFormValues from
// the settings, a test edits it as the controls would, and storing writes it back or refuses it.
// The fixture's base supplies the book, session, run settings, folders and tables that a store
// works on; the fixture adds book years 2023 and 2024, with 2024 as the current one. Live edits
// take a second path: a working copy is taken before them and put back on Cancel. The assertions
// read the world's own members, so one store can be followed into several records. The plain TEST
// cases need no world and call the field helpers directly.
struct OptiesFormFixture : ::testing::Test, test::OptiesWorld {
  OptiesFormFixture() : OptiesWorld(EncodeDate(2024, 3, 15)) {
    session.CurBoekjaar = 2024;
    BookBuilder(book, 2023, 2024);
  }

  ScriptedDialogHost host;

  // Passes the session's own name tables and an empty year page, so a test that stores through
  // here varies the values record alone.
  bool Store(const TOptiesFormValues& v) { return StoreOptiesFormValues(ctx, v, NameTablesOf(session), {}); }
};

TEST(OptiesPages, StartPage) {
  struct Case {
    // A requested page of -1 means none was asked for, and the remembered page counts. Page 3
    // becomes 0 whether requested or remembered, and 12 becomes 0 when requested. A refused
    // request does not fall back on the remembered page: {3, 5} gives 0, not 5.
    int requested, remembered, page;
  } cases[] = {{-1, 5, 5}, {2, 5, 2}, {3, 5, 0}, {-1, 3, 0}, {-1, 0, 0}, {12, 4, 0}, {9, 0, 9}};
  for (const Case& c : cases) EXPECT_EQ(OptiesStartPage(c.requested, c.remembered), c.page) << c.requested;
}

TEST(OptiesPages, PageIsRememberedInTheWindowsOwnArea) {
  TFormDataEntry entry{};
  RememberOptiesPage(entry, opButtons);
  EXPECT_EQ(entry[kFdOwnArea], opButtons);
  EXPECT_EQ(RememberedOptiesPage(entry), opButtons);
  EXPECT_EQ(entry[kFdInUse], 0);  // the placement itself is the base form's business
}

TEST_F(OptiesFormFixture, CancelPutsTheLiveTableValuesBack) {
  TOpties& o = book.Opties;
  // The copy has to be taken before the first live edit, because it holds what Cancel puts back.
  const TOptiesWorkingCopy copy = TakeWorkingCopy(o);
  o.ColorPosSaldo = 1;
  o.ColorFixedCell = 2;
  o.GridFont.Name = "Verdana";
  o.UseFixedGridBM = !o.UseFixedGridBM;
  o.GridNegCurrencyColor = 3;
  o.GridBgColor1 = 4;  // not among the working copies: Cancel keeps it
  RestoreWorkingCopy(o, copy);
  // Comparing with fresh defaults instead of with the copy works because the fixture's book starts
  // out with the default options.
  TOpties defaults;
  SetDefaultOptions(defaults);
  EXPECT_EQ(o.ColorPosSaldo, defaults.ColorPosSaldo);
  EXPECT_EQ(o.ColorFixedCell, defaults.ColorFixedCell);
  EXPECT_EQ(o.GridFont, defaults.GridFont);
  EXPECT_EQ(o.UseFixedGridBM, defaults.UseFixedGridBM);
  EXPECT_EQ(o.GridNegCurrencyColor, defaults.GridNegCurrencyColor);
  EXPECT_EQ(o.GridBgColor1, 4);
}

// OK applies the settings record: each listener hears SettingsChanged once and nothing else.
// Cancel tells only when a live edit outside the working values stays in the record.
TEST_F(OptiesFormFixture, OkTellsTheSettingsOnceAndCancelOnlyWhatStays) {
  host.Attach(book);
  {
    // Two listeners show that the notice reaches every subscriber. With calls also at 1, the
    // settings notice is the single one heard, so a store that reported field by field would fail
    // here.
    test::CountingListener first(book), second(book);
    ASSERT_TRUE(Store(LoadOptiesFormValues(ctx)));
    for (const test::CountingListener* l : {&first, &second}) {
      EXPECT_EQ(l->settings, 1);
      EXPECT_EQ(l->calls, 1);
      EXPECT_EQ(l->done, 1);
    }
  }
  struct Case {
    const char* what;
    std::function<void(TOpties&)> live;
    int heard;
  } cases[] = {
      {"nothing changed", [](TOpties&) {}, 0},
      {"working values only",
       [](TOpties& o) {
         o.ColorPosSaldo = 1;
         o.GridFont.Name = "Verdana";
         o.UseFixedGridBM = !o.UseFixedGridBM;
       },
       0},
      {"the tab font", [](TOpties& o) { o.TabFont.Name = "Verdana"; }, 1},
      {"a table colour outside the working values", [](TOpties& o) { o.GridBgColor1 = 4; }, 1},
  };
  // The cases share one book, so the tab font of the third case is still there in the fourth.
  // Taking a new working copy in each round makes that leftover part of the starting point and not
  // a change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TOptiesWorkingCopy copy = TakeWorkingCopy(book.Opties);
    c.live(book.Opties);
    // Subscribed after the live edit, so the counts cover what the restore itself sends.
    test::CountingListener l(book);
    RestoreWorkingCopy(book, copy);
    EXPECT_EQ(l.settings, c.heard);
    EXPECT_EQ(l.calls, c.heard);
    EXPECT_EQ(l.done, c.heard);
  }
}

TEST_F(OptiesFormFixture, LoadThenStoreChangesNothing) {
  folders.StdDataFolder = "/home/u/Kasvolo/";
  folders.ImportFolder = "/home/u/Kasvolo/Import/";
  // OK writes the test amount in the old currency's symbol and the user's number format; the
  // rest of an unchanged window stores what it showed.
  book.Opties.TestAmountStr = "Fl 1.000.000,00";
  // Comparing the serialized record catches a change in any stored option, not just in the fields
  // this test names.
  const auto before = OptiesBytes(book.Opties);
  const TKVRunSettings runBefore = run;
  TOptiesFormValues v = LoadOptiesFormValues(ctx);
  // A store adds 5 to the text height to get the row height. Taking 5 off the present heights
  // therefore makes the store arrive at the same values, as an unchanged window would.
  v.GridFontTextHeight = book.Opties.DefGridRowHeight - 5;
  v.GridFixedFontTextHeight = book.Opties.DefGridHeaderHeight - 5;
  ASSERT_TRUE(Store(v));
  EXPECT_EQ(OptiesBytes(book.Opties), before);
  EXPECT_EQ(run.GuldenRate, runBefore.GuldenRate);
  EXPECT_EQ(run.MaxTestAmount, runBefore.MaxTestAmount);
  EXPECT_EQ(folders.StdDataFolder, "/home/u/Kasvolo/");
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(OptiesFormFixture, OkStoresEveryPage) {
  TOptiesFormValues v = LoadOptiesFormValues(ctx);
  v.AutoBackup = true;
  v.BackupTime = 99;  // the field allows 5..60
  v.PrintInColor = false;
  v.MenuIcons = false;
  // Given without a closing slash; the store adds it, and the third folder field lands in
  // GrafOptFolder.
  v.Folders[2] = "/data/instellingen";
  v.ShowStartupScreen = true;
  v.FullPathNames = false;
  v.AutoDownloadWeather = true;
  v.FeestdagenInDatumveld = true;
  v.KeyNr = 191;
  v.DesignPPIText = "120";
  v.DefButWidth = 180;
  v.AltCurString = "Belgische franken";
  v.GridFontTextHeight = 15;
  v.GridFixedFontTextHeight = 17;
  // Starts as true, so finding false afterwards proves that the callback ran and was told that the
  // icons are off.
  bool menuImages = true;
  ctx.callUps.SwitchMenuImages = [&](bool icons) { menuImages = icons; };
  ASSERT_TRUE(Store(v));
  const TOpties& o = book.Opties;
  EXPECT_TRUE(o.AutoBackup);
  EXPECT_EQ(o.BackupTime, 60);
  // The control and the setting have opposite senses: PrintInColor false is stored as
  // PrintCurrenciesInBW true.
  EXPECT_TRUE(o.PrintCurrenciesInBW);
  EXPECT_EQ(o.MenuIcons, 0);
  EXPECT_FALSE(menuImages);
  EXPECT_EQ(folders.GrafOptFolder, "/data/instellingen/");
  EXPECT_TRUE(startup.ShowStartupScreen);
  EXPECT_FALSE(program.FullPathNames);
  EXPECT_TRUE(program.AutoDownloadWeather);
  EXPECT_EQ(book.Kalender.FeestdagenInDatumveld, 1);
  EXPECT_EQ(o.KeyNr, 191);
  EXPECT_EQ(o.DesignPPI, 120);
  EXPECT_EQ(o.DefButWidth, 180);
  EXPECT_EQ(o.AltCurString, "Belgische frank");  // 15 characters
  // Text height plus 5: 15 becomes 20 here and 17 becomes 22 for the header.
  EXPECT_EQ(o.DefGridRowHeight, 20);
  EXPECT_EQ(o.DefGridHeaderHeight, 22);
  EXPECT_EQ(o.MaxGridRowHeight, 22);
}

TEST_F(OptiesFormFixture, MaxBedragGivesAmountAndTestString) {
  EXPECT_EQ(LoadOptiesFormValues(ctx).MaxBedragPower, 6);  // the default test amount
  TOptiesFormValues v = LoadOptiesFormValues(ctx);
  v.FlSymbol = "Fl";
  v.MaxBedragPower = 6;
  ASSERT_TRUE(Store(v));
  // The power is an exponent of ten: 6 gives 1000000, which the test string writes with the symbol
  // in front and two decimals.
  EXPECT_EQ(run.MaxTestAmount, 1000000);
  EXPECT_EQ(book.Opties.TestAmountStr, "Fl 1.000.000,00");
  EXPECT_DOUBLE_EQ(CalcMaxTestAmount(book.Opties.TestAmountStr), 1000000);  // read back the same

  v.FlSymbol = "ƒ";  // the symbol stored in the same OK is the one the test string takes
  v.MaxBedragPower = 9;
  ASSERT_TRUE(Store(v));
  EXPECT_EQ(book.Opties.TestAmountStr, "ƒ 1.000.000.000,00");
  // The text for a power has no decimals, unlike the stored test string: 4 gives 10.000.
  EXPECT_EQ(MaxBedragText("€", 4, session.Regional.UserFormatSettings), "€ 10.000");
}

TEST(OptiesFields, MaxBedragPowerOf) {
  struct Case {
    // The power is the nearest one on a logarithmic scale, held within 4..9. The border between 4
    // and 5 is 10^4.5, about 31622.8, so 31622 gives 4 and 31623 gives 5. Likewise 3e4 goes down
    // to 4 and 4e5 goes up to 6. Zero has no logarithm and gets the lowest power.
    double amount;
    int power;
  } cases[] = {{1000000, 6}, {0.01, 4}, {0, 4}, {3e4, 4}, {4e5, 6}, {1e12, 9}, {31622, 4}, {31623, 5}};
  for (const Case& c : cases) EXPECT_EQ(MaxBedragPowerOf(c.amount), c.power) << c.amount;
}

TEST_F(OptiesFormFixture, RateIsTakenOnlyWhenItReadsAsAPositiveNumber) {
  TOptiesFormValues v = LoadOptiesFormValues(ctx);
  EXPECT_EQ(v.RateText, "2,20371");
  v.RateText = "2,5";
  ASSERT_TRUE(Store(v));
  EXPECT_DOUBLE_EQ(run.GuldenRate, 2.5);
  // The rate is kept in two places, the run settings and the session's regional settings, and a
  // store has to update both.
  EXPECT_DOUBLE_EQ(session.Regional.GuldenRate, 2.5);

  // A rate that is no positive number is refused with the field's name, and nothing is stored.
  const uint16_t margin = book.Opties.PrintLMargin;
  // A valid change sent along with the bad rate: it may not come through, which shows that the
  // rate is checked before anything is written.
  v.PrintLMargin = margin + 7;
  v.RateText = "twee";
  EXPECT_FALSE(Store(v));
  EXPECT_DOUBLE_EQ(run.GuldenRate, 2.5);
  EXPECT_EQ(book.Opties.PrintLMargin, margin) << "nothing else stored either";
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Het veld \"1 Euro =\" bevat geen geldig getal: \"twee\".");

  // Zero does read as a number but is not positive, so it is refused like a word, with a second
  // box.
  v.RateText = "0";
  EXPECT_FALSE(Store(v));
  EXPECT_DOUBLE_EQ(run.GuldenRate, 2.5);
  EXPECT_EQ(host.Count(), 2u);
}

TEST_F(OptiesFormFixture, StandardGroupByNameInTheCurrentYear) {
  const int bron = BookBuilder(book, 2023, 2024).Bron("Betaal");
  GroepBuilder g(book);
  // The same source is used in a group of 2023, which has to stay out of the list for 2024.
  const int vorig = g.Groep("Vorig", 2023, {bron});
  g.Groep("Auto", 2024, {bron});
  const int vast = g.Groep("Vast", 2024, {bron});
  std::vector<std::string> items = StandardGroupItems(book, 2024);
  // Sorted because the order of the items is not what is checked here.
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<std::string>{"Auto", "Vast"}));
  // The setting holds the group's number while the window shows its name, so loading and storing
  // translate between the two.
  book.Opties.StandardGroup = vast;
  EXPECT_EQ(LoadOptiesFormValues(ctx).StandardGroupName, "Vast");
  book.Opties.StandardGroup = vorig;  // a group of another year shows the first item
  EXPECT_EQ(LoadOptiesFormValues(ctx).StandardGroupName, StandardGroupItems(book, 2024)[0]);

  TOptiesFormValues v = LoadOptiesFormValues(ctx);
  // The setting still points at the 2023 group at this moment, so the store has to look the name
  // up among the groups of the current year.
  v.StandardGroupName = "Vast";
  ASSERT_TRUE(Store(v));
  EXPECT_EQ(book.Opties.StandardGroup, vast);
}

TEST_F(OptiesFormFixture, OkStoresTheNamesAndTheShownYear) {
  TNameTables names = NameTablesOf(session);
  names.Bron[1].In = "Bijgeschreven op de rekening!";
  TOptiesYearPage page;
  page.Year = 2024;
  page.Sample = LoadYearSample(book.Opties, tables, 2024);
  page.Sample.Sheet = {3000, 2000};
  ASSERT_TRUE(StoreOptiesFormValues(ctx, LoadOptiesFormValues(ctx), names, page));
  // Cut to 20 characters, which leaves the space after "de" as the last one.
  EXPECT_EQ(session.BrontypeInUitNamen[1].In, "Bijgeschreven op de ");
  EXPECT_EQ(tables.YearSheetSizes[YearSlot(2024)].Breedte, 3000);
}

TEST_F(OptiesFormFixture, ClearingTheRecentListKeepsTheOpenBook) {
  recent.Count = 3;
  // The open book is not in this list, so the entry that remains comes from the session and not
  // from the old names.
  recent.Files = {"A.KVD", "/elders/B.KVD", "C.KVD", ""};
  session.DataFolder = "/home/u/Kasvolo/";
  session.DataFileName = "Huis.KVD";
  ClearRecentFilesList(recent, session, "/home/u/Kasvolo/");
  EXPECT_EQ(recent.Count, 1);
  // A book in the standard folder is listed by its bare name. With another standard folder, as in
  // the second call, the same book gets its full path.
  EXPECT_EQ(recent.Files[0], "Huis.KVD");
  EXPECT_EQ(recent.Files[1], "");
  ClearRecentFilesList(recent, session, "/home/u/Anders/");
  EXPECT_EQ(recent.Files[0], "/home/u/Kasvolo/Huis.KVD");
}

TEST_F(OptiesFormFixture, MarginsReachEveryWindowsPrintSettings) {
  // A marker outside the margins, which fill bytes 19 to 34 as four 32-bit numbers. It has to
  // survive, because the rest of an entry belongs to other print settings.
  tables.PrintSettingsTable[4][5] = 0x77;
  ApplyMarginsToAllWindows(tables, 10, 20, 30, 40);
  for (const auto& e : tables.PrintSettingsTable) {
    EXPECT_EQ(GetInt32(e.data() + 19), 10);
    EXPECT_EQ(GetInt32(e.data() + 23), 20);
    EXPECT_EQ(GetInt32(e.data() + 27), 30);  // the top margin, where the print engine reads it
    EXPECT_EQ(GetInt32(e.data() + 31), 40);
  }
  EXPECT_EQ(tables.PrintSettingsTable[4][5], 0x77);
}

TEST_F(OptiesFormFixture, CustomColoursFromTheSkin) {
  book.Opties.ColorGridcell = 0x111111;
  book.Opties.GridEdgeColor = 0x222222;
  session.Regional.ThemeColors = {0xA, 0xB, 0xC, 0xD, 0xE};
  FillCustomColorsFromSkin(tables, book.Opties, session.Regional, 0x1, 0x2);
  EXPECT_EQ(tables.CustomColors[0], 0x1);
  EXPECT_EQ(tables.CustomColors[1], 0x2);
  EXPECT_EQ(tables.CustomColors[2], 0x111111);
  // The theme colours do not fill one unbroken run: the first goes to slot 8, the last two go to
  // 14 and 15, and the edge colour sits at 13.
  EXPECT_EQ(tables.CustomColors[8], 0xA);
  EXPECT_EQ(tables.CustomColors[13], 0x222222);
  EXPECT_EQ(tables.CustomColors[14], 0xD);
  EXPECT_EQ(tables.CustomColors[15], 0xE);
}

TEST(OptiesFields, SkinList) {
  const auto items = SkinItems({"Windows", "Luna", "Carbon"});
  EXPECT_EQ(items, (std::vector<std::string>{kNoSkinItem, "Luna", "Carbon"}));
  // Item 0 stands for the "Windows" skin, which is left out of the list under its own name. An
  // unknown skin also shows item 0, and SkinOfItem turns 0 back into "Windows".
  EXPECT_EQ(SkinItemIndex(items, "Windows"), 0);
  EXPECT_EQ(SkinItemIndex(items, "Carbon"), 2);
  EXPECT_EQ(SkinItemIndex(items, "Onbekend"), 0);
  EXPECT_EQ(SkinOfItem(items, 0), "Windows");
  EXPECT_EQ(SkinOfItem(items, 1), "Luna");
}

TEST(OptiesFields, WeatherStations) {
  EXPECT_EQ(WeatherStationOfLine(kWeatherStations[0]), 210);
  EXPECT_EQ(WeatherStationOfLine("391 Arcen "), 391);
  // A line without a leading number gives 260, the same station that an unset number shows at
  // index 8.
  EXPECT_EQ(WeatherStationOfLine("xyz"), 260);
  EXPECT_EQ(WeatherStationLine(380), 33);
  EXPECT_EQ(WeatherStationLine(0), 8);  // not chosen yet: De Bilt
  EXPECT_STREQ(kWeatherStations[8], "260 De Bilt");
}

TEST(OptiesFields, Texts) {
  EXPECT_EQ(InternetTestText(true, "LAN "), "Online (LAN )");
  EXPECT_EQ(InternetTestText(false, "Off line"), "Offline (Off line)");
  EXPECT_EQ(AltCurLabel("Guldens"), "Guldens teken");
  EXPECT_EQ(RateFieldText(2.20371, DutchFormatSettings()), "2,20371");
}

}  // namespace
}  // namespace kv
