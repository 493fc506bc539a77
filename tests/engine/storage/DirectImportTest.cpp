// The direct-import settings: the list of standard formats, and what OK stores, refuses and
// ties to the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedDialogHost.h"
#include "engine/core/KVSession.h"
#include "engine/core/records/KVOpties.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVDirectImport.h"

namespace kv {
namespace {

// Each test gets its own session, settings and host, but within one test startup and window keep
// what an earlier Ok stored, so the order of the calls matters. The host is handed to nothing:
// message boxes reach it because it exists.
class DirectImportSettings : public ::testing::Test {
protected:
  // Slot 2 has a position but no name and slot 5 a name but position 0; neither appears in the
  // box. Slots 1 and 6 share a name on purpose.
  DirectImportSettings() : clock(EncodeDate(2024, 6, 15)), session(clock) {
    // slot: display name, combo position
    const struct { const char* name; int pos; } formats[] = {
        {"ING", 3}, {"", 1}, {"ABN AMRO", 1}, {"Rabobank", 2}, {"Oud formaat", 0}, {"ING", 4}};
    // The list counts from 1, so slot i takes formats[i - 1]; this count, the loop bound and the
    // table must stay equal.
    session.BankFormats.SetCount(6);
    for (int i = 1; i <= 6; ++i) {
      session.BankFormats[i].Weergavenaam = formats[i - 1].name;
      session.BankFormats[i].KorteNaam = formats[i - 1].name;
      session.BankFormats[i].Volgorde = formats[i - 1].pos;
    }
  }
  // OK with the given screen; the extensions handed to the desktop are written down.
  TDirectImpValues Ok(const std::string& combo, bool reg, const std::string& ext, bool useKvd = false,
                      const std::string& kvd = "") {
    return ApplyDirectImpSettings(session, startup, window, combo, reg, ext, useKvd, kvd,
                                  [this](const std::string& e) {
                                    registered.push_back(e);
                                    return registerSucceeds;
                                  });
  }
  // Must stay above session: members are built in order of declaration, and session is built with
  // this clock.
  TFixedClock clock;
  Session session;
  ScriptedDialogHost host;
  TStartupSettings startup;
  TMainFormSettings window;
  std::vector<std::string> registered;
  // Read at the moment of the callback, so a test can change it between two calls of Ok.
  bool registerSucceeds = true;
};

TEST_F(DirectImportSettings, TheBoxListsTheNamedFormatsInTheirOrder) {
  // Sorted by position 1, 2, 3, 4, which are slots 3, 4, 1 and 6.
  EXPECT_EQ(DirectImpBankNames(session), (std::vector<std::string>{"ABN AMRO", "Rabobank", "ING", "ING"}));
  // The answer is the slot, not the place in the box: Rabobank stands second but lives in slot 4.
  EXPECT_EQ(DirectImpBankByName(session, "Rabobank"), 4);
  EXPECT_EQ(DirectImpBankByName(session, "ING"), 6) << "the last of equal names";
  EXPECT_EQ(DirectImpBankByName(session, "Onbekend"), 0);
  // An empty name finds nothing, even though slot 2 has an empty name.
  EXPECT_EQ(DirectImpBankByName(session, ""), 0);
}

TEST_F(DirectImportSettings, TheFormatOfTheBoxIsStoredAndAnUnknownNameChangesNothing) {
  startup.DIStandardBankNew = 3;
  EXPECT_EQ(Ok("Rabobank", false, "").StdBank, 4);
  // Still the 4 of the call before: a name that finds no format leaves the stored one alone.
  EXPECT_EQ(Ok("", false, "").StdBank, 4);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(DirectImportSettings, AnExtensionIsStoredInSmallLettersWithoutPointsAndTiedOnce) {
  const TDirectImpValues v = Ok("ABN AMRO", true, ".CSV");
  EXPECT_EQ(v.Ext, "csv");
  EXPECT_TRUE(v.RegisterExt);
  EXPECT_EQ(window.DIExtension, "csv");
  EXPECT_EQ(registered, (std::vector<std::string>{"csv"}));
  // Unchanged: not tied again. Longer than 6: cut.
  Ok("ABN AMRO", true, "csv");
  EXPECT_EQ(registered.size(), 1u);
  // Points go before the cut: "abcdefghij" becomes "abcdef". Cutting first would leave "a.b.cd",
  // and so "abcd".
  EXPECT_EQ(Ok("ABN AMRO", true, "a.b.cdefghij").Ext, "abcdef");
  EXPECT_EQ(registered.back(), "abcdef");
  // Switched off: stored, the tie stays (it is not undone), nothing registered.
  const std::size_t before = registered.size();
  EXPECT_FALSE(Ok("ABN AMRO", false, "abcdef").RegisterExt);
  EXPECT_EQ(registered.size(), before);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(DirectImportSettings, ProgramExtensionsAndOneLetterAreRefusedWithTheirWarnings) {
  for (const char* ext : {".Exe", "COM", "dll", ".bat"}) {
    host.Clear();
    // Starts from a tied "csv", so the empty result below shows that a refusal clears the old
    // extension instead of keeping it.
    window.DIExtension = "csv";
    window.DIRegisterExt = true;
    const TDirectImpValues v = Ok("ABN AMRO", true, ext);
    EXPECT_EQ(v.Ext, "") << ext;
    EXPECT_FALSE(v.RegisterExt) << ext;
    ASSERT_EQ(host.Count(), 1u) << ext;
    EXPECT_EQ(host.LastBox().message,
              "U probeert de extensie .exe, .com, .dll of .bat aan Kasvolo te koppelen! Dit kan zeer ernstige "
              "gevolgen hebben voor windows. Daarom is dit niet toegestaan!");
  }
  EXPECT_TRUE(registered.empty());

  host.Clear();
  // Two characters as typed, but one once the point is gone, and that length decides. Unlike a
  // program extension, "q" is still stored; just the tie is refused.
  const TDirectImpValues v = Ok("ABN AMRO", true, ".q");
  EXPECT_FALSE(v.RegisterExt);
  EXPECT_EQ(v.Ext, "q");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "U probeert de extensie \"q\" aan Kasvolo te koppelen. Echter, alleen extensies van meer dan 1 teken "
            "kunnen aan Kasvolo gekoppeld worden!");
  EXPECT_TRUE(registered.empty());
}

TEST_F(DirectImportSettings, ATieThatFailsIsNotStoredAsMade) {
  registerSucceeds = false;
  EXPECT_FALSE(Ok("ABN AMRO", true, "csv").RegisterExt);
  EXPECT_EQ(registered.size(), 1u);
  registerSucceeds = true;
  // The extension is the same as before, yet it is offered again because the failed tie was stored
  // as not made.
  EXPECT_TRUE(Ok("ABN AMRO", true, "csv").RegisterExt) << "the next OK tries again";
  EXPECT_EQ(registered.size(), 2u);
}

TEST_F(DirectImportSettings, AStandardBookWithoutANameSwitchesTheFunctionOff) {
  TDirectImpValues v = Ok("ABN AMRO", false, "", true, "");
  EXPECT_FALSE(v.UseDefaultKVD);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Geen volledige bestandsnaam opgegeven voor de standaard boekhouding voor de functie \"Direct "
            "importeren! Functie wordt uitgeschakeld.");
  v = Ok("ABN AMRO", false, "", true, "/home/anna/Thuis.KVD");
  EXPECT_TRUE(v.UseDefaultKVD);
  EXPECT_EQ(startup.DIStandardKVD, "/home/anna/Thuis.KVD");
  // Still the one box of the first call, so the second was accepted without a message.
  EXPECT_EQ(host.Count(), 1u);
}

TEST_F(DirectImportSettings, TheOldStandardBankIsDerivedWhenTheWindowOpens) {
  startup.DIStandardBank = 2;
  TOpties o;
  o.PostbankGirotelFormat = 0;
  // Reading also writes: the old number 2, with Girotel format 0, becomes 21 and is put in startup
  // as the new setting.
  EXPECT_EQ(ReadDirectImpValues(startup, window, o).StdBank, 21);
  EXPECT_EQ(startup.DIStandardBankNew, 21);
}

}  // namespace
}  // namespace kv
