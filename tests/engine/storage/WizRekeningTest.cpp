/*
 * Tests how accounts typed into the wizard are shown, judged and stored, along with the separate
 * IBAN check and the colour schemes. StoreWizRekening turns the text fields into a numbered slot
 * with a balance in euro and an account number, and ShowWizRekening turns a slot back into text. A
 * refused entry gives a message on the scripted host and leaves its slot unused. The fixture
 * clears the table first, which leaves slot 1 in use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScriptedDialogHost.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/storage/KVWizUnit.h"

namespace kv {
namespace {

struct AccountFixture {
  // The session is constructed with this clock, so the clock has to be declared before it.
  TFixedClock clock{EncodeDate(2025, 1, 10)};
  Session session{clock};
  ScriptedDialogHost host;
  TWizRekeningen table;
  AccountFixture() { ClearWizRekeningen(table); }
};

TEST(WizardAccounts, StartWithOneBankAccountAndShowNewOnesUntouched) {
  AccountFixture f;
  EXPECT_TRUE(f.table[1].Used);
  EXPECT_EQ(f.table[1].Naam, "Bankrekening");
  for (int k = 2; k <= kWizMaxRekeningen; ++k) EXPECT_FALSE(f.table[static_cast<std::size_t>(k)].Used) << k;

  const TWizRekeningVelden first = ShowWizRekening(f.table, 1, true, f.session);
  EXPECT_EQ(first.Naam, "Bankrekening");
  EXPECT_EQ(first.Bedrag, "0,00");
  // Number and amount are blank here too, so the name makes the difference: a new entry carries
  // its slot number, as in "Bankrekening nr.7", and the default account does not.
  EXPECT_FALSE(IsUntouchedWizRekening(first));

  const TWizRekeningVelden fresh = ShowWizRekening(f.table, 7, true, f.session);
  EXPECT_EQ(fresh.Naam, "Bankrekening nr.7");
  EXPECT_EQ(fresh.Nummer, "");
  EXPECT_EQ(fresh.Bedrag, "0,00") << "zero as the user writes amounts";
  EXPECT_FALSE(fresh.Lening);
  EXPECT_TRUE(IsUntouchedWizRekening(fresh));
}

TEST(WizardAccounts, AnyChangeMakesANewEntryTouched) {
  // Each row departs from an untouched entry in one field, so a change in name, number or amount
  // has to count by itself.
  const std::vector<TWizRekeningVelden> touched = {
      {"Spaarrekening", "", "0.00", false},
      {"Bankrekening nr.3", "123456789", "0.00", false},
      {"Bankrekening nr.3", "", "0,01", false},
      {"Bankrekening nr.3", "", "10", false},
  };
  for (const TWizRekeningVelden& v : touched) EXPECT_FALSE(IsUntouchedWizRekening(v)) << v.Naam << v.Nummer << v.Bedrag;
  // The zero as shown, or in the file's notation.
  EXPECT_TRUE(IsUntouchedWizRekening({"Mijn Bankrekening nr.3", "", "0,00", true}));
  // Neither text in front of the standard name nor the loan tick makes an entry touched.
  EXPECT_TRUE(IsUntouchedWizRekening({"Mijn Bankrekening nr.3", "", "0.00", true}));
}

TEST(WizardAccounts, StoringChecksNumberAndAmount) {
  struct Case {
    const char* what;
    TWizRekeningVelden in;
    bool euro;
    bool stored;
    double saldo;
    int64_t nummer;
    std::string message;  // the start of the box shown, "" for none
  };
  // Guilders to the euro. The typed amount is rounded first, so 10,006 becomes 10.01 guilders and
  // then about 4.5423 euro. The result is not rounded again: 220,37 guilders gives about 99.99955
  // euro and not 100.
  const double rate = 2.20371;
  // Both notations are read: in 1.234,56 the dot groups thousands, in 12.5 it is the decimal
  // point. For a loan the typed sign makes no difference, as 150000 and -2500 both end up
  // negative.
  const std::vector<Case> cases = {
      {"IBAN and Dutch amount",
       {"Betaalrekening", "NL91ABNA0417164300", "1.234,56", false},
       true,
       true,
       1234.56,
       417164300,
       ""},
      {"no account number", {"Kas", "", "12.5", false}, true, true, 12.5, 0, ""},
      {"a loan is stored negative", {"Hypotheek", "", "150000", true}, true, true, -150000, 0, ""},
      {"also when typed negative", {"Lening", "", "-2500", true}, true, true, -2500, 0, ""},
      {"guilders to whole cents, then euro", {"Oud", "", "10,006", false}, false, true, 10.01 / rate, 0, ""},
      {"guilder loan", {"Oude lening", "", "220,37", true}, false, true, -220.37 / rate, 0, ""},
      {"account number with separators", {"Giro", " 12.34.56.789 ", "1", false}, true, true, 1, 123456789, ""},
      // A bank's account without a number of its own: kept as typed, no number.
      {"account written as text", {"Triodos", "TRIODOSBANK/0390123456", "1", false}, true, true, 1, 0, ""},
      {"bank code and account", {"Duits", "37040044/0532013000", "1", false}, true, true, 1, 0, ""},
      {"account that is none",
       {"Fout", "ABNANL2A", "1", false},
       true,
       false,
       0,
       0,
       "Het veld \"Rekeningnummer\" bevat geen rekeningnummer: \"ABNANL2A\"."},
      // A mistyped IBAN would otherwise become another account's number.
      {"IBAN mistyped",
       {"Fout", "NL91ABNA0417164301", "1", false},
       true,
       false,
       0,
       0,
       "Het veld \"Rekeningnummer\" bevat geen geldig IBAN: \"NL91ABNA0417164301\""},
      {"text account with a letter in its number",
       {"Fout", "TRIODOSBANK/03901234S6", "1", false},
       true,
       false,
       0,
       0,
       "Het veld \"Rekeningnummer\" bevat geen rekeningnummer: \"TRIODOSBANK/03901234S6\"."},
      {"amount that is none",
       {"Fout", "", "twaalf", false},
       true,
       false,
       0,
       0,
       "Het veld \"Startsaldo\" bevat geen geldig getal: \"twaalf\"."},
      {"amount mistyped",
       {"Fout", "", "1.2OO,00", false},
       true,
       false,
       0,
       0,
       "Het veld \"Startsaldo\" bevat geen geldig getal: \"1.2OO,00\"."},
      {"no amount", {"Fout", "", "", false}, true, false, 0, 0, "Het veld \"Startsaldo\" is leeg."},
      {"amount out of range",
       {"Fout", "", "2000000000000", false},
       true,
       false,
       0,
       0,
       "Het veld \"Startsaldo\" vraagt een getal van -1.000.000.000.000 tot en met 1.000.000.000.000"},
  };
  for (const Case& c : cases) {
    // Each case needs a new table: slot 2 has to start unused for the check on Used to show that a
    // refused entry did not fill it.
    AccountFixture f;
    const bool ok = StoreWizRekening(f.table, 2, c.in, c.euro, f.session);
    EXPECT_EQ(ok, c.stored) << c.what;
    const TWizRekening& r = f.table[2];
    EXPECT_EQ(r.Used, c.stored) << c.what;
    if (c.stored) {
      // The tolerance is far below a cent, so a balance rounded to whole euro cents would fail
      // here.
      EXPECT_NEAR(r.Saldo, c.saldo, 1e-9) << c.what;
      EXPECT_EQ(r.Nummer, c.nummer) << c.what;
      EXPECT_EQ(r.Naam, c.in.Naam) << c.what;
      // The text keeps its dots and slashes and loses just the outer spaces, so it can be shown
      // again as typed beside the number derived from it.
      EXPECT_EQ(r.NummerTekst, Trim(c.in.Nummer)) << c.what;
      EXPECT_EQ(r.Lening, c.in.Lening) << c.what;
    }
    if (c.message.empty()) {
      EXPECT_EQ(f.host.Count(), 0u) << c.what;
    } else {
      ASSERT_EQ(f.host.Count(), 1u) << c.what;
      EXPECT_EQ(f.host.LastBox().message.rfind(c.message, 0), 0u) << f.host.LastBox().message;
    }
  }
}

TEST(WizardAccounts, AStoredEntryShowsAsTypedInItsCurrency) {
  AccountFixture f;
  ASSERT_TRUE(StoreWizRekening(f.table, 3, {"Lening", "NL91ABNA0417164300", "2.203,71", true}, false, f.session));
  EXPECT_NEAR(f.table[3].Saldo, -1000.0, 1e-9);
  const TWizRekeningVelden inGuilders = ShowWizRekening(f.table, 3, false, f.session);
  // Converted back at the same rate, without a minus and without a thousands dot. The loan tick
  // carries the sign, so the minus need not be shown.
  EXPECT_EQ(inGuilders.Bedrag, "2203,71");
  EXPECT_EQ(ShowWizRekening(f.table, 3, true, f.session).Bedrag, "1000,00");
  EXPECT_EQ(inGuilders.Nummer, "NL91ABNA0417164300");
  EXPECT_TRUE(inGuilders.Lening);
}

TEST(WizardAccounts, AnIbanLikeTextThatFailsTheCheckIsWarnedAbout) {
  AccountFixture f;
  // Text that does not look like an IBAN passes, even when empty. Refusing text that is no account
  // at all is left to StoreWizRekening.
  EXPECT_TRUE(CheckWizIBAN("NL91ABNA0417164300"));
  EXPECT_TRUE(CheckWizIBAN("123456789"));
  EXPECT_TRUE(CheckWizIBAN(""));
  EXPECT_TRUE(CheckWizIBAN("TRIODOSBANK/0390123456")) << "an account written as text is no IBAN";
  EXPECT_EQ(f.host.Count(), 0u);
  EXPECT_FALSE(CheckWizIBAN("NL91ABNA0417164301"));
  ASSERT_EQ(f.host.Count(), 1u);
  EXPECT_EQ(
      f.host.LastBox().message.rfind("Het veld \"Rekeningnummer\" bevat geen geldig IBAN: \"NL91ABNA0417164301\" (", 0),
      0u)
      << f.host.LastBox().message;
  // The reason follows in brackets.
  EXPECT_GT(f.host.LastBox().message.size(),
            std::string("Het veld \"Rekeningnummer\" bevat geen geldig IBAN: \"NL91ABNA0417164301\" ().").size());
}

TEST(WizardLooks, ColourSchemesSetTheSampleColours) {
  TWizUiterlijk look;
  ApplyWizKleurenschema(look, 3);
  EXPECT_EQ(look.InkomstenKleur, 0x4B6E4B);
  EXPECT_EQ(look.UitgavenKleur, 0x4B4B6E);
  EXPECT_EQ(look.RekeningKleur, 0x804000);
  EXPECT_EQ(look.Achtergrond, 0x808080);
  EXPECT_EQ(look.ButtonFont.Color, 0x00FFFF);
  EXPECT_EQ(look.SubFont.Color, 0xFFFFFF);
  // Applied over scheme 3 in the same object, so a text colour that scheme 5 failed to set would
  // still be white.
  ApplyWizKleurenschema(look, 5);
  EXPECT_EQ(look.SubFont.Color, 0x000000);
  const TWizUiterlijk before = look;
  ApplyWizKleurenschema(look, 6);
  EXPECT_EQ(look.InkomstenKleur, before.InkomstenKleur);
}

}  // namespace
}  // namespace kv
