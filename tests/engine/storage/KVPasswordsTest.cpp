#include "engine/storage/KVPasswords.h"

#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"

namespace kv {

TEST(PasswordStrengthScore, Cases) {
  struct Case { const char* text; int score; const char* why; };
  const Case cases[] = {
      {"", 0, "nothing typed"},
      {"aaaa", 2, "16 + 6 - 14 - 6"},
      {"abcd", 0, "16 + 0 - 4 - 6 - 12, limited to 0"},
      {"Ab1!cd", 62, "24 + 10 + 6 + 4 + 6 + 4, the bonus of 10, - 2"},
      {"9876!Ab", 74, "a descending run of digits"},
      {"12345", 0, "digits only, in sequence"},
      {"aab", 4, "a character right after itself counts twice"},
      {"Xk9#mQ2$vL7&pR4!", 100, "176, limited to 100"},
      {"\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5", 4, "above code 255: length and sequence only"},
      {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 12, "the euro sign is no symbol and no repeat"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 10, "e acute is a symbol and a repeat"},
  };
  for (const Case& c : cases) EXPECT_EQ(PasswordStrengthScore(c.text), c.score) << c.text << ": " << c.why;
}

TEST(Passwords, Comparing) {
  EXPECT_TRUE(IsNoPassword("GEENWACHTWRD"));
  EXPECT_FALSE(IsNoPassword("geenwachtwrd"));
  EXPECT_TRUE(SamePassword("geheim", "GEHEIM", false));
  EXPECT_TRUE(SamePassword("r\xC3\xA9sum\xC3\xA9", "R\xC3\x89SUM\xC3\x89", false));  // accented capitals too
  EXPECT_FALSE(SamePassword("geheim", "GEHEIM", true));
  EXPECT_TRUE(SamePassword("Geheim", "Geheim", true));
  EXPECT_EQ(PasswordFieldText("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnop");
}

// The file keeps "?" for a character outside Windows-1252: a typed text with such a character
// is never the stored password, whatever that character is.
TEST(Passwords, ACharacterOutsideTheCodePageMatchesNothing) {
  for (const bool aes : {false, true}) {
    SCOPED_TRACE(aes ? "AES" : "scrambler");
    EXPECT_FALSE(SamePassword("Geheim\xC5\x82", "Geheim?", aes));       // l with stroke
    EXPECT_FALSE(SamePassword("Geheim\xC5\x9B", "Geheim?", aes));       // s acute
    EXPECT_FALSE(SamePassword("Geheim\xC5\x82", "Geheim\xC5\x82", aes));  // not even itself
    EXPECT_TRUE(SamePassword("Geheim?", "Geheim?", aes));
    EXPECT_TRUE(SamePassword("Geheim\xE2\x82\xAC", "Geheim\xE2\x82\xAC", aes));  // the euro sign is in it
  }
  EXPECT_TRUE(PasswordFitsCodePage("\xC3\xA9\xC3\xBC\xE2\x82\xAC\xC5\x93 ~"));
  EXPECT_EQ(FirstCharacterOutsideCodePage("ab\xC5\x82\xC5\x9B"), "\xC5\x82");
  EXPECT_EQ(FirstCharacterOutsideCodePage("abc"), "");
}

TEST(CheckNewPassword, RefusalsAndWarnings) {
  struct Case {
    const char* password;
    const char* confirmation;
    bool aes;
    const char* book;
    bool accepted;
    std::vector<std::string> boxes;
  };
  const std::string shortText = "Een wachtwoord moet minstens 5 tekens lang zijn!";
  const std::string nameText = "Het is niet verstandig om de naam van het bestand in het wachtwoord op te nemen!";
  auto outside = [](const std::string& c) {
    return "Het wachtwoord bevat het teken \"" + c +
           "\", dat Kasvolo niet in het bestand kan bewaren. Kies een wachtwoord met letters, cijfers en gewone "
           "leestekens.";
  };
  const Case cases[] = {
      {"", "", false, "/d/boek.kvd", false, {shortText}},
      {"kort", "kort", true, "/d/boek.kvd", false, {shortText}},
      {"geheim", "GEHEIM", false, "/d/boek.kvd", true, {}},
      {"geheim", "GEHEIM", true, "/d/boek.kvd",
       false,
       {"De twee ingevoerde wachtworden zijn niet gelijk! Let op RijnDael wachtwoorden zijn hoofdletter gevoelig! "
        "Probeer het opnieuw."}},
      {"geheim1", "geheim2", false, "/d/boek.kvd", false,
       {"De twee ingevoerde wachtworden zijn niet gelijk! Probeer het opnieuw."}},
      {"MijnHuishouden!", "mijnhuishouden!", false, "/d/huishouden.kvd", true, {nameText}},
      {"huis", "huis", false, "C:\\Data\\HUIS.KVD", false, {nameText, shortText}},
      {"geheim", "geheim", false, "", true, {}},
      // Characters the file cannot hold: refused before they reach the key.
      {"wachtwoord\xC5\x82", "wachtwoord\xC5\x82", true, "/d/boek.kvd", false, {outside("\xC5\x82")}},
      {"\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5", "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5", false, "/d/boek.kvd", false,
       {outside("\xCE\xB1")}},
      {"geheim\xF0\x9F\x94\x91", "geheim\xF0\x9F\x94\x91", false, "/d/boek.kvd", false, {outside("\xF0\x9F\x94\x91")}},
      // Their neighbours inside the code page pass: accents, the euro sign, the ligature oe.
      {"r\xC3\xA9sum\xC3\xA9\xE2\x82\xAC\xC5\x93", "r\xC3\xA9sum\xC3\xA9\xE2\x82\xAC\xC5\x93", true, "/d/boek.kvd", true, {}},
  };
  for (const Case& c : cases) {
    ScriptedDialogHost host;
    EXPECT_EQ(CheckNewPassword(c.password, c.confirmation, c.aes, c.book) == TNewPasswordCheck::Accepted, c.accepted)
        << c.password;
    EXPECT_EQ(host.Messages(), c.boxes) << c.password;
  }
}

// A password is never cut to fit its protection: one longer than the scheme takes is refused
// with its length named (and the window keeps it, TooLong), counted in characters, not bytes.
TEST(CheckNewPassword, APasswordLongerThanItsProtectionTakesIsRefusedWhole) {
  const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 4 characters, 8 bytes
  struct Case {
    std::string password;
    bool aes;
    TNewPasswordCheck check;
  } cases[] = {
      {"Huishouden-2025-", false, TNewPasswordCheck::Accepted},
      {"Huishouden-2025-l", false, TNewPasswordCheck::TooLong},
      {"Huishouden-2025-lang!", false, TNewPasswordCheck::TooLong},
      {"Huishouden-2025-lang!", true, TNewPasswordCheck::Accepted},
      {"Huishouden" + accents + "12", false, TNewPasswordCheck::Accepted},  // 16 characters in 20 bytes
      {std::string(256, 'x'), true, TNewPasswordCheck::Accepted},
      {std::string(257, 'x'), true, TNewPasswordCheck::TooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password.substr(0, 30) + (c.aes ? " AES" : " scrambler"));
    ScriptedDialogHost host;
    EXPECT_EQ(CheckNewPassword(c.password, c.password, c.aes, "/d/boek.kvd"), c.check);
    EXPECT_EQ(NewPasswordRefusal(c.password, c.aes).empty(), c.check == TNewPasswordCheck::Accepted);
    if (c.check == TNewPasswordCheck::TooLong) {
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_NE(host.LastBox().message.find("hoogstens " + std::string(c.aes ? "256" : "16") + " tekens lang zijn"),
                std::string::npos)
          << host.LastBox().message;
    }
  }
}

// An opening tries the whole typed text first, then (an earlier version's cut) its first 16
// characters; a typed text longer than any password of the file is refused, never cut.
TEST(Passwords, ATypedPasswordIsTakenWholeAndItsFirst16OnlyAfterIt) {
  EXPECT_EQ(CutPasswordCandidate("Huishouden-2025-lang!"), "Huishouden-2025-");
  EXPECT_EQ(CutPasswordCandidate("Huishouden-2025-"), "") << "16 characters are no cut password";
  EXPECT_EQ(CutPasswordCandidate("kort"), "");
  EXPECT_EQ(CutPasswordCandidate("\xC3\xA9" + std::string(16, 'a')), "\xC3\xA9" + std::string(15, 'a'));
  EXPECT_EQ(TypedPasswordRefusal(std::string(256, 'x'), 256), "");
  EXPECT_EQ(TypedPasswordRefusal(std::string(300, 'x'), 256),
            "Een wachtwoord is hoogstens 256 tekens lang; het getypte wachtwoord heeft er 300.");
}

TEST(StrengthBar, RunsFromRedToGreen) {
  EXPECT_LT(StrengthBarEnd(0, 200), 1);  // only the outline
  EXPECT_EQ(StrengthBarEnd(100, 200), 198);
  EXPECT_EQ(StrengthBarEnd(50, 200), 98);
  EXPECT_EQ(StrengthBarColor(0, 200), 0x0000FF);
  EXPECT_EQ(StrengthBarColor(200, 200), 0x00FF00);
  EXPECT_EQ(StrengthBarColor(50, 200), 0x0040BF);  // green 63.75 -> 64, red 191.25 -> 191
}

}  // namespace kv
