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

}  // namespace kv
