/*
 * Table-driven tests of the search expression, from the text a user types to the verdict on a
 * text. ConvertZoekString turns an expression into a form number and up to three upper-case terms
 * A, B and C, and CheckZoekString applies that form to a text. The first test checks the
 * conversion alone and the second runs both steps in sequence. The third fills in the form and
 * terms by hand, so that the meaning of a form is checked apart from the parsing.
 */
#include "engine/core/Zoekstr.h"

#include <gtest/gtest.h>

namespace kv {

// The form fixes what is negated and how the terms combine, so terms may change places to fit it.
// Form 41 means "not A, and B": "huur AND NOT gas" therefore gives A = GAS and B = HUUR, while
// "NOT huur AND gas" keeps its order.
TEST(ConvertZoekString, FormsAndTermOrder) {
  struct Case { const char* expression; int form; const char* a; const char* b; const char* c; };
  const Case cases[] = {
      {"huur", 60, "HUUR", "", ""},
      {"NOT huur", 61, "HUUR", "", ""},
      {"huur and gas", 40, "HUUR", "GAS", ""},
      {"NOT huur AND gas", 41, "HUUR", "GAS", ""},
      {"huur AND NOT gas", 41, "GAS", "HUUR", ""},
      {"NOT huur AND NOT gas", 42, "HUUR", "GAS", ""},
      {"huur OR gas", 50, "HUUR", "GAS", ""},
      {"huur OR NOT gas", 51, "GAS", "HUUR", ""},
      {"a AND b AND c", 10, "A", "B", "C"},
      {"a AND NOT b AND c", 11, "B", "A", "C"},
      {"NOT a AND b AND NOT c", 12, "A", "C", "B"},
      {"a OR b OR c", 20, "A", "B", "C"},
      {"a OR b OR NOT c", 21, "C", "B", "A"},
      {"huur OR gas AND water", 30, "WATER", "GAS", "HUUR"},
      {"(huur OR gas) AND water", 70, "WATER", "GAS", "HUUR"},
      {"huur AND (gas OR water)", 70, "HUUR", "GAS", "WATER"},
      {"huur AND NOT gas OR water", 31, "GAS", "HUUR", "WATER"},
      {"huur AND gas OR NOT water", 35, "HUUR", "GAS", "WATER"},
      {"NOT huur AND NOT gas OR water", 32, "HUUR", "GAS", "WATER"},
      {"NOT huur AND gas OR NOT water", 34, "HUUR", "GAS", "WATER"},
      {"huur AND NOT gas OR NOT water", 34, "GAS", "HUUR", "WATER"},
      {"NOT huur AND (gas OR water)", 71, "HUUR", "GAS", "WATER"},
      {"huur AND (NOT gas OR water)", 74, "HUUR", "GAS", "WATER"},
      {"huur AND (gas OR NOT water)", 74, "HUUR", "WATER", "GAS"},
      {"huur AND (NOT gas OR NOT water)", 75, "HUUR", "GAS", "WATER"},
      {"NOT huur AND (gas OR NOT water)", 72, "HUUR", "WATER", "GAS"},
      {"a AND b AND c AND d", 10, "A", "B", "C AND D"},  // only two operators are understood
      {"huur AND ", 40, "HUUR", "", ""},
      {"ANNOTATIE", 60, "ANNOTATIE", "", ""},
      {"notaris", 60, "NOTARIS", "", ""},
      {"caf\xC3\xA9", 60, "CAF\xC3\x89", "", ""},
  };
  // Terms the expression does not use must come back empty, so all three are compared in every
  // row.
  for (const Case& c : cases) {
    const TZoekString z = ConvertZoekString(c.expression);
    EXPECT_EQ(z.Form, c.form) << c.expression;
    EXPECT_EQ(z.A, c.a) << c.expression;
    EXPECT_EQ(z.B, c.b) << c.expression;
    EXPECT_EQ(z.C, c.c) << c.expression;
  }
}

// Terms are found anywhere in the text and without regard to case: "notaris" matches
// "Notariskosten". AND binds tighter than OR, so "huur OR gas AND water" accepts "huur" alone but
// not "gas" alone, and brackets turn that round.
TEST(CheckZoekString, MatchesTexts) {
  struct Case { const char* expression; const char* text; bool match; };
  const Case cases[] = {
      {"huur", "Huur mei", true},
      {"huur", "gas", false},
      {"NOT huur", "gas", true},
      {"NOT huur", "HUUR", false},
      {"huur and gas", "huur + gas", true},
      {"huur and gas", "huur", false},
      {"huur OR gas AND water", "huur", true},
      {"huur OR gas AND water", "gas en water", true},
      {"huur OR gas AND water", "gas", false},
      {"huur OR gas AND water", "water", false},
      {"(huur OR gas) AND water", "water, huur", true},
      {"(huur OR gas) AND water", "water, gas", true},
      {"(huur OR gas) AND water", "water", false},
      {"(huur OR gas) AND water", "huur en gas", false},
      {"huur AND NOT gas OR water", "huur", true},
      {"huur AND NOT gas OR water", "huur en gas", false},
      {"huur AND NOT gas OR water", "gas en water", true},
      {"huur AND NOT gas OR water", "gas", false},
      {"huur AND ", "huur", false},  // the empty second term matches nothing
      {"huur AND ", "", false},
      {"a AND b AND c AND d", "a b c and d", true},
      {"a AND b AND c AND d", "a b c d", false},
      {"ANNOTATIE", "annotatie bij de huur", true},
      {"ANNOTATIE", "huur", false},
      {"notaris", "Notariskosten", true},
      {"notaris", "Reis naar Paris", false},
      {"caf\xC3\xA9", "CAF\xC3\x89 DE KROON", true},
      // Letters the book's code page lacks: both texts compared as the book keeps them, so the
      // letters the user types find what the book keeps of them, and the other way round.
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Pierogi uit L\xC3\xB3" "dz", true},          // Łódź / Lódz
      {"L\xC3\xB3" "dz", "Pierogi uit \xC5\x81\xC3\xB3" "d\xC5\xBA", true},          // Lódz / Łódź
      {"\xC5\x82\xC3\xB3" "d\xC5\xBA", "PIEROGI UIT L\xC3\x93" "DZ", true},          // łódź / LÓDZ
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Lodz", false},  // the book keeps ó as it is
      {"NOT \xC5\x81\xC3\xB3" "d\xC5\xBA", "Pierogi uit L\xC3\xB3" "dz", false},
      {"\xE4\xB8\xAD\xE6\x96\x87", "Les ?? gehad", true},                              // 中文 / ??
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckZoekString(ConvertZoekString(c.expression), c.text), c.match) << c.expression << " / " << c.text;
}

// Apart from 10, these forms do not occur in the conversion table above. Each lambda states the
// expected outcome in plain logic, independent of the code under test.
TEST(CheckZoekString, EveryFormTestsItsRow) {
  // Texts holding every combination of the terms X, Y and Z, checked against the table.
  struct Row { int form; bool (*test)(bool, bool, bool); };
  const Row rows[] = {
      {10, [](bool a, bool b, bool c) { return a && b && c; }},
      {13, [](bool a, bool b, bool c) { return !a && !b && !c; }},
      {23, [](bool a, bool b, bool c) { return !a || !b || !c; }},
      {33, [](bool a, bool b, bool c) { return (!a && !b) || !c; }},
      {73, [](bool a, bool b, bool c) { return !a && (!b || !c); }},
      {52, [](bool a, bool b, bool) { return !a || !b; }},
  };
  for (const Row& r : rows) {
    // The terms are in upper case, as ConvertZoekString delivers them, while the texts below are
    // in lower case.
    TZoekString z;
    z.A = "X";
    z.B = "Y";
    z.C = "Z";
    z.Form = static_cast<uint8_t>(r.form);
    // Each bit decides whether one term is present. With bits = 5 the text is "x-z": form 10 must
    // fail because Y is missing, and form 23 must match for that same reason.
    for (int bits = 0; bits < 8; ++bits) {
      const bool a = bits & 1, b = bits & 2, c = bits & 4;
      const std::string text = std::string(a ? "x" : "-") + (b ? "y" : "-") + (c ? "z" : "-");
      EXPECT_EQ(CheckZoekString(z, text), r.test(a, b, c)) << r.form << " " << text;
    }
  }
  // A form that is not known matches nothing, even though term A does occur in the text.
  TZoekString unknown;
  unknown.A = "X";
  unknown.Form = 99;
  EXPECT_FALSE(CheckZoekString(unknown, "x"));
  // All three negated, read from an expression.
  EXPECT_EQ(ConvertZoekString("NOT a AND NOT b AND NOT c").Form, 13);
  // The brackets alone change the form: 13 wants all three terms absent, 73 wants A absent and at
  // least one of B and C.
  EXPECT_EQ(ConvertZoekString("NOT a AND (NOT b OR NOT c)").Form, 73);
}

}  // namespace kv
