/*
 * Checks how the stored settings record (TOpties) and the values of the running program are turned
 * into each other, and how the default record is kept in KVDEFHC.SET. SetKVSettings spreads a
 * record over the run settings and the session; GetKVSettings gathers them back and stamps the
 * version. Loading reads a record, upgrades it and applies it, or falls back to the built-in
 * defaults; storing gathers first and then writes. Records are compared as raw bytes, so a field
 * that changes unnoticed still fails a test.
 */
#include "engine/storage/KVSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVBinary.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The record exactly as it goes to the file, so one comparison covers the whole record and the
// same bytes can serve as file content.
std::string SettingsBytes(const TOpties& o) {
  const auto b = OptiesBytes(o);
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

TOpties Defaults() {
  TOpties o;
  SetDefaultOptions(o);
  return o;
}

}  // namespace

// The amount is 10 to the power (zeros - 2), whatever the other characters are. "1,000,000.00" has
// 8 zeros and gives 1e6, "1.000" has 3 and gives 10, and a text without zeros gives 0.01.
TEST(Settings, MaxTestAmountCountsTheZeros) {
  struct Case { std::string text; double amount; };
  const Case cases[] = {
      {"\xE2\x82\xAC 1,000,000.00", 1e6},
      {"", 0.01},
      {"\xE2\x82\xAC 9.999,99", 0.01},
      {"1.000", 10},
      {std::string(25, '0'), 1e18},                      // only the first 20 count
      {"12345678901234567890" + std::string(5, '0'), 1},  // two zeros among the first 20
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CalcMaxTestAmount(c.text), c.amount) << c.text;
}

// On a larger screen only 0.6 of the excess counts: 144/96 = 1.5 gives 1 + 0.5 * 0.6 = 1.3, and
// 96/50 = 1.92 gives 1.552. A smaller screen also shrinks less than the plain ratio, 0.75 becoming
// 0.85. Design values 0, 49 and 501 are not used and give 1, while 50 still counts.
TEST(Settings, PPIFactor) {
  struct Case { int screen, design; float factor; };
  const Case cases[] = {
      {96, 0, 1.0f},    {96, 49, 1.0f},   {96, 501, 1.0f}, {120, 96, 1.15f}, {96, 120, 0.87f},
      {144, 144, 1.0f}, {144, 96, 1.3f},  {72, 96, 0.85f}, {96, 50, 1.552f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CalcPPIFactor(c.screen, c.design), c.factor) << c.screen << "/" << c.design;
}

TEST(Settings, ApplyingGivesTheRunningValues) {
  TOpties o = Defaults();
  o.DisplayCur = 0;
  o.DisplaySubPag = 4;
  o.LastKVStatus = 16;
  o.CalenderCols = 4;
  o.PUCalenderFontScale = 2;
  o.DesignPPI = 96;
  o.FixedGridCellShadow = true;
  TKVRunSettings run;
  TFixedClock clock{0};
  Session session{clock};
  SetKVSettings(o, run, session, 144);
  EXPECT_EQ(session.ValutaMode, 0);
  EXPECT_EQ(session.DefaultSubPagina, 4);
  EXPECT_EQ(run.EuroSymbol, "\xE2\x82\xAC");
  EXPECT_EQ(run.OldValutaSymbol, "Fl");
  EXPECT_DOUBLE_EQ(run.GuldenRate, 2.20371);
  EXPECT_EQ(session.AppState, 16);
  EXPECT_DOUBLE_EQ(run.MaxTestAmount, 1e6);
  EXPECT_FLOAT_EQ(run.PPIFactor, 1.3f);
  EXPECT_EQ(run.Calendar.CalenderCols, 4);
  EXPECT_EQ(run.Calendar.PUCalenderFontScale, 2);
  const TKVGridDefaults expectedGrid = {0x808000, 0xFFFFFF, 0xFFFF00, 0x00FFFF, 0xC0C0C0,
                                        TGridFont{"Tahoma", 8, 0xFFFF00, fsBold}, TGridFont{"Tahoma", 8, 0x800000, 0},
                                        true};
  EXPECT_EQ(run.Grid, expectedGrid);

  // The second apply must overwrite the 1.3 of the first: a design value of 0 gives 1 on the same
  // 144 screen.
  o.DesignPPI = 0;  // never upgraded
  SetKVSettings(o, run, session, 144);
  EXPECT_FLOAT_EQ(run.PPIFactor, 1.0f);
}

// A book read from its file opens for booking whatever mode it was saved in, but for the
// several-buttons marking, which comes back with its commands; the stored byte is not touched.
TEST(Settings, ABookOpensForBookingUnlessSeveralButtonsWereMarked) {
  struct Case {
    uint8_t stored, opened;
  } cases[] = {{28, 3}, {0, 3}, {1, 3}, {6, 3}, {15, 3}, {17, 3}, {30, 3}, {3, 3}, {16, 16}};
  for (const Case& c : cases) {
    TOpties o = Defaults();
    o.LastKVStatus = c.stored;
    TKVRunSettings run;
    TFixedClock clock{0};
    Session session{clock};
    // 7 is neither of the expected results, so a state that was never set would show up in each
    // row.
    session.AppState = 7;
    SetOpenedBookSettings(o, run, session, 96);
    EXPECT_EQ(session.AppState, c.opened) << "saved in state " << int(c.stored);
    EXPECT_EQ(o.LastKVStatus, c.stored);
  }
}

TEST(Settings, DefaultsPassThroughTheRunningProgramUnchanged) {
  TOpties o = Defaults();
  TKVRunSettings run;
  TFixedClock clock{0};
  Session session{clock};
  SetKVSettings(o, run, session, 96);
  TMainWindowSettings window;
  // GetKVSettings takes LatestCur from the window when it gets one, so the window must start with
  // the record's own value. As the version is stamped on the way back too, equal bytes also mean
  // that a fresh default record already carries the current version.
  window.SecondCurrency = o.LatestCur;
  TOpties back = o;
  GetKVSettings(back, run, session, &window);
  EXPECT_EQ(SettingsBytes(back), SettingsBytes(o));
}

TEST(Settings, TakingBackStampsTheVersionAndCutsTheSymbols) {
  TOpties o = Defaults();
  o.SettingsVersion = 30;
  o.LatestCur = 0;
  o.MemoActive = true;
  o.FormuleRibbon = true;
  o.MainFormRibbonTabSel = 5;
  TKVRunSettings run;
  TFixedClock clock{0};
  Session session{clock};
  run.EuroSymbol = "EUR!";
  session.AppState = 7;
  GetKVSettings(o, run, session, nullptr);
  EXPECT_EQ(o.SettingsVersion, 54);
  EXPECT_EQ(o.EuroSign, "EUR");
  EXPECT_EQ(o.LastKVStatus, 7);
  // Without a main window its fields keep their values.
  EXPECT_EQ(o.LatestCur, 0);
  EXPECT_TRUE(o.MemoActive);
  EXPECT_TRUE(o.FormuleRibbon);
  EXPECT_EQ(o.MainFormRibbonTabSel, 5);

  // With a window its values replace those of the record, including MemoActive, which this test
  // never sets on the window. An active page of -1 is stored as 0, so the 5 from before does not
  // survive.
  TMainWindowSettings window;
  window.SecondCurrency = 1;
  window.RibbonPageVisible = {true, false, true, false, false, true};
  window.ActiveRibbonPage = -1;
  GetKVSettings(o, run, session, &window);
  EXPECT_EQ(o.LatestCur, 1);
  EXPECT_FALSE(o.MemoActive);
  EXPECT_TRUE(o.RelatiesRibbon);
  EXPECT_FALSE(o.FormuleRibbon);
  EXPECT_TRUE(o.BeleggenRibbon);
  EXPECT_TRUE(o.DigiDocsRibbon);
  EXPECT_EQ(o.MainFormRibbonTabSel, 0);
}

TEST(DefaultsFile, MissingOrShortGivesTheBuiltInDefaultsSilently) {
  test::TempDir dir;
  ScriptedDialogHost host;
  // 99999 stands for no file at all. The other sizes are all too short; their filler of 7s would
  // show in the comparison if part of such a file were taken over, and so would the LastBankNr of
  // 3 if the record were not reset.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{kOptiesSize - 1}, std::size_t{99999}}) {
    if (size != 99999) test::WriteFileBytes(dir / "KVDEFHC.SET", std::string(size, '\x07'));
    TOpties o;
    o.LastBankNr = 3;
    TKVRunSettings run;
    TFixedClock clock{0};
    Session session{clock};
    EXPECT_FALSE(LoadKVSetDefaults(dir.Path().string(), o, run, session, {})) << size;
    EXPECT_EQ(SettingsBytes(o), SettingsBytes(Defaults())) << size;
    fs::remove(dir / "KVDEFHC.SET");
  }
  TOpties o;
  TKVRunSettings run;
  TFixedClock clock{0};
  Session session{clock};
  EXPECT_FALSE(LoadKVSetDefaults((dir / "bestaat niet").string(), o, run, session, {}));
  EXPECT_EQ(host.Count(), 0u);
}

TEST(DefaultsFile, ReadsTheFirstRecordThenUpgradesAndApplies) {
  test::TempDir dir;
  TOpties stored = Defaults();
  stored.LastBankNr = 7;
  stored.MainFormRibbonTabSel = 3;
  stored.DisplayCur = 0;
  // Version 40 is old enough for the upgrade to replace KeyNr 32 by 191. LastBankNr has to come
  // through unchanged, while ribbon tab 3 comes back as 0.
  stored.SettingsVersion = 40;
  stored.KeyNr = 32;
  test::WriteFileBytes(dir / "KVDEFHC.SET", SettingsBytes(stored) + "rest van een ouder bestand");
  TOpties o;
  TKVRunSettings run;
  TFixedClock clock{0};
  Session session{clock};
  ScriptedDialogHost host;
  EXPECT_TRUE(LoadKVSetDefaults(dir.Path().string() + "/", o, run, session, {}));
  EXPECT_EQ(o.LastBankNr, 7);
  EXPECT_EQ(o.MainFormRibbonTabSel, 0);
  EXPECT_EQ(o.KeyNr, 191);  // upgraded from version 40
  EXPECT_EQ(session.ValutaMode, 0);
  EXPECT_EQ(host.Count(), 0u);
}

TEST(DefaultsFile, StoreWritesTheWholeRecordAndConfirms) {
  test::TempDir dir;
  TOpties o = Defaults();
  o.SettingsVersion = 12;
  o.AltCurString = "Franken";
  TKVRunSettings run;
  TFixedClock clock{0};
  Session session{clock};
  session.AppState = 5;
  ScriptedDialogHost host;
  EXPECT_TRUE(StoreKVSetDefaults(dir.Path().string(), o, run, session, nullptr, false));
  const std::string file = test::ReadFileBytes(dir / "KVDEFHC.SET");
  // The size and the two offsets are written out as numbers because they fix the file layout:
  // moving a field would make existing files unreadable even if both directions still agreed with
  // each other.
  ASSERT_EQ(file.size(), 1599u);
  // The store updates the caller's record before writing it, so o now holds version 54 instead of
  // 12 and matches the file.
  EXPECT_EQ(file, SettingsBytes(o));
  EXPECT_EQ(static_cast<uint8_t>(file[835]), 54);
  EXPECT_EQ(static_cast<uint8_t>(file[969]), 5);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Standaard instellingen opgeslagen.");
  EXPECT_EQ(host.LastBox().caption, "Informatie");

  TOpties back;
  TKVRunSettings backRun;
  Session backSession{clock};
  EXPECT_TRUE(LoadKVSetDefaults(dir.Path().string(), back, backRun, backSession, {}));
  EXPECT_EQ(back.AltCurString, "Franken");
  // The saved state comes back as it was, unlike in SetOpenedBookSettings, where a stored 5 would
  // not be kept.
  EXPECT_EQ(backSession.AppState, 5);

  host.Clear();
  EXPECT_TRUE(StoreKVSetDefaults(dir.Path().string(), o, run, session, nullptr, true));  // during a style switch
  EXPECT_EQ(host.Count(), 0u);
}

TEST(DefaultsFile, AFailedStoreIsReported) {
  test::TempDir dir;
  const std::string folder = (dir / "weg").string();
  TOpties o = Defaults();
  ScriptedDialogHost host;
  TFixedClock clock{0};
  const Session session{clock};
  EXPECT_FALSE(StoreKVSetDefaults(folder, o, TKVRunSettings{}, session, nullptr, false));
  ASSERT_EQ(host.Count(), 1u);
  const std::string& m = host.LastBox().message;
  // Only the start is compared, since the text after "Foutmelding: " depends on the system.
  EXPECT_EQ(m.rfind("Fout bij het openen van/schrijven naar bestand: " + folder + "/KVDEFHC.SET\r\rFunctie: "
                    "KZAlgFunkties - StoreKVSetDefaults\rFoutmelding: ", 0), 0u) << m;
  EXPECT_FALSE(fs::exists(folder));
}

TEST(DefaultsFile, TheShippedFileHoldsTheBuiltInDefaults) {
  const std::string shipped = test::ReadFileBytes(test::ShareDir() / "KVDEFHC.SET");
  // A change to a built-in default needs a new shipped file as well. Comparing inside EXPECT_TRUE
  // keeps a failure from printing the binary record.
  EXPECT_TRUE(shipped == SettingsBytes(Defaults()));
}

TEST(SettingsActions, EuroGuldenAndRibbonPage) {
  EXPECT_FALSE(EuroGuldenActionText("").has_value());
  const auto t = EuroGuldenActionText("Guldens");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->Caption, "&Euro/\r\nGuldens");
  EXPECT_EQ(t->Hint, "Wissel tussen Euro en Guldens weergave");
  EXPECT_EQ(BronTypeModeActionText(true, true).ImageIndex, 189);
  EXPECT_EQ(BronTypeModeActionText(false, false).Hint, "Brontype\r\nmodus activeren <CTRL ALT M>");

  const std::vector<bool> tabs = {true, false, true};
  EXPECT_EQ(RibbonPageToActivate(0, tabs), 0);
  EXPECT_EQ(RibbonPageToActivate(1, tabs), -1);  // hidden
  EXPECT_EQ(RibbonPageToActivate(2, tabs), 2);
  EXPECT_EQ(RibbonPageToActivate(3, tabs), -1);  // no such page
}

TEST(Settings, MaxGridRowHeight) {
  TOpties o = Defaults();
  o.DefGridHeaderHeight = 22;
  o.DefGridRowHeight = 19;
  CalcMaxGridRowHeight(o);
  EXPECT_EQ(o.MaxGridRowHeight, 22);
}

}  // namespace kv
