#include "engine/core/KZUtilsRekNr.h"

#include <gtest/gtest.h>

namespace kv {

TEST(RekNrToNumber, AccountTextsInEveryShape) {
  struct Case { const char* text; int64_t number; };
  const Case cases[] = {
      {"NL91 ABNA 0417 1643 00", 417164300},
      {"NL91ABNA0417164300", 417164300},
      {"ABNANL2A NL91ABNA0417164300", 417164300},  // a BIC in front
      {"abnanl2a   nl91 abna 0417 1643 00 ", 417164300},
      {"41.71.64.300", 417164300},                 // points between digit groups
      {"ABNANL2A", 0},                             // a BIC alone
      {"P1234567", 1234567},                       // an old giro number
      {"p 123.4567", 1234567},
      {"XXXX 1234", 1234},                         // masked
      {"BE68 5390 0754 7034", 539007547034},
      {"DE89 3704 0044 0532 0130 00", 532013000},
      {"GB29 NWBK 6016 1331 9268 19", 60161331926819},
      {"IE29 AIBK 9311 5212 3456 78", 93115212345678},
      {"FR14 2004 1010 0505 0001 3M02 606", 101005050001302606},  // the last 18 digits
      {"123-456", 123456},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"NL12", 0},
      {"12a", 0},
      {"99999999999999999999", 0},  // does not fit
  };
  for (const Case& c : cases) EXPECT_EQ(RekNrToNumber(c.text), c.number) << c.text;
}

TEST(IsIBANAccount, LettersMakeAnIBAN) {
  struct Case { const char* text; bool iban; };
  const Case cases[] = {
      {"P1234567", false}, {"P-1234", false},  {"NL91ABNA0417164300", true}, {"123", false},
      {"", false},         {"  ", false},      {"1234567P", true},           {"nl91 abna", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsIBANAccount(c.text), c.iban) << c.text;
}

TEST(CheckIBAN, ModuloNinetySeven) {
  EXPECT_TRUE(CheckIBAN(""));
  EXPECT_TRUE(CheckIBAN("NL91 ABNA 0417 1643 00"));
  EXPECT_FALSE(CheckIBAN("NL91 ABNA 0417 1643 01"));
  EXPECT_TRUE(CheckIBAN("nl91abna0417164300"));
  EXPECT_TRUE(CheckIBAN("IBAN NL91 ABNA 0417 1643 00"));
  EXPECT_TRUE(CheckIBAN("FR1420041010050500013M02606"));
  EXPECT_EQ(IBANModulo97("NL91ABNA0417164300"), 1);
  EXPECT_EQ(IBANModulo97("NL91-ABNA0417164300"), 0);  // not only letters and digits
  EXPECT_EQ(IBANModulo97(""), 0);
}

TEST(IsValidIBANRekNr, Results) {
  struct Case { const char* text; int result; };
  const Case cases[] = {
      {"NL91 ABNA 0417 1643 00", 0},
      {"nl91abna0417164300", 0},
      {"BE68539007547034", 0},
      {"NO9386011117947", 0},
      {"NL91ABNA041716", 1},         // 14 characters, even with a known country
      {"NL91ABNA04171643001", 1},    // Dutch, 19 characters
      {"XX91ABNA0417164300AB", 2},
      {"NL92ABNA0417164300", 3},
      {"               ", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidIBANRekNr(c.text), c.result) << c.text;
}

TEST(IBANResultText, ShortAndLongTexts) {
  std::string text = "oud";
  IBANResultText(3, true, text);
  EXPECT_EQ(text, "Foutief controlecijfer");
  IBANResultText(3, false, text);
  EXPECT_EQ(text, "IBAN nummer met foutief controlecijfer");
  IBANResultText(1, false, text);
  EXPECT_EQ(text, "IBAN nummer met verkeerde lengte");
  IBANResultText(4, true, text);
  EXPECT_EQ(text, "IBAN Onbekende error");
  IBANResultText(5, true, text);
  EXPECT_EQ(text, "IBAN Onbekende error");
  IBANResultText(-1, false, text);
  EXPECT_EQ(text, "IBAN Onbekende error");
}

TEST(FormatIBAN, GroupsOfFour) {
  EXPECT_EQ(FormatIBAN(true, "NL91ABNA0417164300"), "NL91 ABNA 0417 1643 00");
  EXPECT_EQ(FormatIBAN(true, "BE68539007547034"), "BE68 5390 0754 7034");
  EXPECT_EQ(FormatIBAN(true, "nl91.abna.0417164300"), "nl91 abna 0417 1643 00");
  EXPECT_EQ(FormatIBAN(false, "NL91ABNA0417164300"), "NL91ABNA0417164300");
  EXPECT_EQ(FormatIBAN(true, "1234567"), "1234567");
  EXPECT_EQ(FormatIBAN(true, "P1234567"), "P1234567");
  EXPECT_EQ(FormatIBAN(true, "Caf\xC3\xA9" "12345"), "Caf\xC3\xA9 1234 5");  // characters, not bytes
}

// What a source's account field takes: an IBAN whose check holds, an account number, or an
// account written as text the way banks write one without a number; a mistyped IBAN (a wrong
// check digit, a digit too few, one that a number would read as an old account) and what names
// no account are refused with the field's name.
TEST(AccountFieldRefusal, TextAccountsTakenMistypedIbansRefused) {
  const std::string iban = "Het veld \"Rekeningnummer\" bevat geen geldig IBAN: ";
  const std::string none = "Het veld \"Rekeningnummer\" bevat geen rekeningnummer: \"";
  const std::string forms =
      "\".\r\rGeef een IBAN, een rekeningnummer of de rekening zoals de bank die als tekst "
      "schrijft: de naam of code van de bank, een schuine streep en de cijfers van de rekening "
      "(bijvoorbeeld TRIODOSBANK/0390123456). Plaats geen BIC code voor het rekeningnummer!";
  struct Case {
    const char* text;
    std::string refusal;  // "" when taken
    bool asText;          // taken as an account written as text
  };
  const Case cases[] = {
      {"TRIODOSBANK/0390123456", "", true},
      {"triodosbank/0390123456", "", true},
      {" Triodos Bank / 0390123456 ", "", true},
      {"37040044/0532013000", "", true},  // a German bank code and account
      {"DE/37040044/0532013000", "", true},
      {"NL91 ABNA 0417 1643 00", "", false},
      {"nl91abna0417164300", "", false},
      {"ABNANL2A NL91ABNA0417164300", "", false},  // a BIC in front, as a number reads it
      {"DE89 3704 0044 0532 0130 00", "", false},
      {"XK05 1212 0123 4567 8906", "", false},  // a country the table lacks: its check digits decide
      {"417164300", "", false},
      {"P1234567", "", false},  // an old giro number
      {"41.71.64.300", "", false},
      {"XXXX 1234", "", false},  // masked
      {"", "", false},
      {"   ", "", false},
      {"NL91ABNA0417164301", iban + "\"NL91ABNA0417164301\" (IBAN nummer met foutief controlecijfer).", false},
      {"DE89 3704 0044 0532 0130 01",
       iban + "\"DE89 3704 0044 0532 0130 01\" (IBAN nummer met foutief controlecijfer).", false},
      {"NL91 ABNA 0417 1643", iban + "\"NL91 ABNA 0417 1643\" (IBAN nummer met verkeerde lengte).", false},
      {"NL91ABNA04171", iban + "\"NL91ABNA04171\" (IBAN nummer met verkeerde lengte).", false},  // read as 4171 before
      {"ABNANL2A NL91ABNA0417164301",
       iban + "\"ABNANL2A NL91ABNA0417164301\" (IBAN nummer met foutief controlecijfer).", false},
      {"XK05 1212 0123 4567 8907", iban + "\"XK05 1212 0123 4567 8907\" (IBAN nummer met foutief controlecijfer).",
       false},
      {"TRIODOSBANK", none + "TRIODOSBANK" + forms, false},
      {"TRIODOSBANK/", none + "TRIODOSBANK/" + forms, false},
      {"/0390123456", none + "/0390123456" + forms, false},
      {"TRIODOSBANK//0390123456", none + "TRIODOSBANK//0390123456" + forms, false},
      {"0390123456/TRIODOS", none + "0390123456/TRIODOS" + forms, false},
      {"TRIODOSBANK/0390-123456", none + "TRIODOSBANK/0390-123456" + forms, false},  // a text is kept as typed
      {"ABNANL2A", none + "ABNANL2A" + forms, false},                                // a BIC alone
      {"hallo", none + "hallo" + forms, false},
      {"spaarrekening 0390123456", none + "spaarrekening 0390123456" + forms, false},  // a word, no BIC, before it
      {"INGBNL2A 0390123456", "", false},                                              // a BIC before an account number
      {"0", none + "0" + forms, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AccountFieldRefusal(c.text, "Rekeningnummer"), c.refusal) << c.text;
    EXPECT_EQ(AccountWrittenAsText(c.text), c.asText) << c.text;
  }
  // The field named is the one the refusal is about.
  EXPECT_EQ(AccountFieldRefusal("hallo", "IBAN rekeningnummer").rfind("Het veld \"IBAN rekeningnummer\" ", 0), 0u);
}

}  // namespace kv
