// The formula engine: precedence and brackets, the date and year of each term, the figures of
// sources, groups and funds, future balances, the check codes and their texts, term texts, and
// a division by zero that leaves the formula without a value instead of a partial one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZFormules.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

// All expected figures assume this day as today, so changing it changes most of the balances and
// dates below.
const TDateTime kFormulaToday = EncodeDate(2024, 6, 15);

// The operator is stored with the term in front of it, so the last term of a formula carries kIs.
enum : uint8_t { kPlus = 1, kMin = 2, kMaal = 3, kDeel = 4, kIs = 5 };
enum : uint8_t { kBron = 1, kGroep = 2, kFonds = 3, kGetal = 4 };
constexpr int16_t kFormuleJaar = -1;  // 65535: the formula's own year

// Builds a term that is a plain number. For the type kGetal, figure 1 means the constant itself;
// the other figures give dates, parts of dates and possessions.
FormulaTerm Getal(double v, uint8_t op, bool open = false, bool close = false) {
  FormulaTerm t;
  t.Type = kGetal;
  t.SaldoType = 1;
  t.Constante = v;
  t.Bewerkingsteken = op;
  t.HaakjeOpen = open;
  t.HaakjeSluiten = close;
  return t;
}

// Builds a term that looks something up. Day and month 0 stand for the evaluation date, and year 0
// for the book year being evaluated. The constant matters for the future balance, where its sign
// chooses between a day of the month and a number of days ahead.
FormulaTerm Term(uint8_t type, int index, uint8_t figure, int jaar, uint8_t op, int dag = 0, int maand = 0,
                 double constante = 0) {
  FormulaTerm t;
  t.Type = type;
  t.TypeNummer = index;
  t.SaldoType = figure;
  t.Jaar = static_cast<int16_t>(jaar);
  t.Dag = static_cast<uint16_t>(dag);
  t.Maand = static_cast<uint16_t>(maand);
  t.Constante = constante;
  t.Bewerkingsteken = op;
  return t;
}

// Sets up a book for 2022 to 2024 with a bank account and an expense source, and a clock that
// stands still. Member order matters: the session is built on the clock and the builders on the
// book, so those come first.
class Formulas : public ::testing::Test {
protected:
  // The clock stands at noon. A result equal to kFormulaToday therefore also shows that the time
  // of day has been cut off.
  Formulas() : clock(kFormulaToday + 0.5), session(clock), build(book, 2022, 2024), groepen(book) {
    bank = build.Bron("Betaalrekening", 1);
    huur = build.Bron("Huur", 4);
    session.CurBoekjaar = 2024;
    // 2022 and 2024 start from different balances, so an expected value shows which year's start
    // was used.
    groepen.Startsaldo(bank, 2022, 50);
    groepen.Startsaldo(bank, 2024, 100);
  }

  // Stores the terms from index 0 and returns the formula's number in the book, which the
  // calculation takes.
  int Formule(const std::vector<FormulaTerm>& terms, int jaar = 2024, const std::string& naam = "Netto") {
    WFormula f;
    f.Jaar = static_cast<uint16_t>(jaar);
    f.Naam = naam;
    f.TermCount = static_cast<int32_t>(terms.size());
    for (std::size_t k = 0; k < terms.size(); ++k) f.Terms[k] = terms[k];
    return book.Formules.Add(f);
  }

  // Calculates a formula and returns its final value. The results hold an unused slot 0, one slot
  // for each term from 1 on, and the outcome in the last slot. That makes the term count plus 2,
  // and the size is checked on failures as well.
  double Value(int formule, TDateTime date, uint8_t expectedError = 0) {
    TResultsArray results;
    EXPECT_EQ(CalcFormula(book, session, formule, results, date), expectedError);
    EXPECT_EQ(results.size(), static_cast<std::size_t>(book.Formules[formule].TermCount) + 2);
    return results.back();
  }

  // Returns nothing because ASSERT_TRUE needs a void function. A failed booking ends this helper
  // but not the test that called it.
  void Boek(int van, int naar, TDateTime date, double bedrag) {
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(van, naar, date, bedrag)));
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  GroepBuilder groepen;
  int bank = 0, huur = 0;
};

TEST_F(Formulas, ProductsBeforeSumsLeftToRightInnermostBracketsFirst) {
  struct Case {
    const char* text;
    std::vector<FormulaTerm> terms;
    double value;
  };
  // The chains of equal operators tell the direction: 8 / 2 / 2 is 2 from the left but would be 8
  // from the right, and 10 - 2 - 3 is 5 but would be 11.
  const Case cases[] = {
      {"10 - 2 * 3 =", {Getal(10, kMin), Getal(2, kMaal), Getal(3, kIs)}, 4},
      {"(10 - 2) * 3 =", {Getal(10, kMin, true), Getal(2, kMaal, false, true), Getal(3, kIs)}, 24},
      {"8 / 2 / 2 =", {Getal(8, kDeel), Getal(2, kDeel), Getal(2, kIs)}, 2},
      {"10 - 2 - 3 =", {Getal(10, kMin), Getal(2, kMin), Getal(3, kIs)}, 5},
      {"(2 + 3) * 4 =", {Getal(2, kPlus, true), Getal(3, kMaal, false, true), Getal(4, kIs)}, 20},
      {"2 + 3 * 4 =", {Getal(2, kPlus), Getal(3, kMaal), Getal(4, kIs)}, 14},
      {"2 * (3 + 4) =", {Getal(2, kMaal), Getal(3, kPlus, true), Getal(4, kIs, false, true)}, 14},
      {"(1 + 2) * (3 + 4) =",
       {Getal(1, kPlus, true), Getal(2, kMaal, false, true), Getal(3, kPlus, true), Getal(4, kIs, false, true)},
       21},
      {"(10 - 2) / (1 + 3) =",
       {Getal(10, kMin, true), Getal(2, kDeel, false, true), Getal(1, kPlus, true), Getal(3, kIs, false, true)},
       2},
      {"7 =", {Getal(7, kIs)}, 7},
  };
  for (const Case& c : cases) {
    const int f = Formule(c.terms);
    TResultsArray results;
    EXPECT_EQ(CalcFormula(book, session, f, results, kFormulaToday), 0) << c.text;
    ASSERT_EQ(results.size(), c.terms.size() + 2) << c.text;
    EXPECT_DOUBLE_EQ(results.back(), c.value) << c.text;
    // The slots of the terms keep each term's own value; the calculation must not leave its
    // intermediate sums and products there.
    for (std::size_t j = 1; j <= c.terms.size(); ++j)
      EXPECT_EQ(results[j], c.terms[j - 1].Constante) << c.text << " term " << j;
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(Formulas, DivisionByZeroLeavesTheFormulaWithoutValueAndWithoutABox) {
  const int plain = Formule({Getal(10, kPlus), Getal(5, kDeel), Getal(0, kIs)});
  EXPECT_EQ(Value(plain, kFormulaToday, feDelingDoorNul), 0);  // not 10 + 5, nor anything else partial
  // The divisor is 2 - 2, so the zero only appears after the brackets have been worked out.
  const int bracket = Formule({Getal(8, kDeel), Getal(2, kMin, true), Getal(2, kIs, false, true)});
  uint8_t error = 0;
  // This form returns just the value, so 0 alone can be a real outcome or a failure. The error
  // code tells them apart.
  EXPECT_EQ(CalcFormulaForYear(book, session, bracket, 2024, &error), 0);
  EXPECT_EQ(error, feDelingDoorNul);
  EXPECT_EQ(FormulaErrorText(error), "De formule deelt door nul");
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(Formulas, AClosingBracketWithoutOpeningOneWarnsOnceAndGivesNoValue) {
  // There is one bracket of each kind, so the numbers match, but the closing one comes first and
  // would take the depth from 0 to -1.
  const int f = Formule({Getal(1, kPlus, false, true), Getal(2, kIs, true)});
  EXPECT_EQ(Value(f, kFormulaToday, feHaakjeGesloten), 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_EQ(host.LastBox().message, "Het aantal openende haken komt niet overeen met het aantal sluitende haken");
}

TEST_F(Formulas, AFormulaWithoutTermsIsZero) {
  const int f = Formule({});
  // Starts with four old values to show that the results are cut to the size for no terms: slot 0
  // and the outcome.
  TResultsArray results{1, 2, 3, 4};
  EXPECT_EQ(CalcFormula(book, session, f, results, kFormulaToday), 0);
  EXPECT_EQ(results, (TResultsArray{0, 0}));
}

TEST_F(Formulas, AnUnexpectedErrorIsReportedWithTheFormulaName) {
  // The book has only sources 1 and 2, so number 7 cannot be looked up and the calculation ends in
  // the general error.
  const int f = Formule({Term(kBron, 7, 2, 0, kIs)}, 2024, "Vermogen totaal");
  EXPECT_EQ(Value(f, kFormulaToday, feOnbekend), 0);
  ASSERT_EQ(host.Count(), 1u);
  const std::string& m = host.LastBox().message;
  EXPECT_NE(m.find("Onbekende fout bij het berekenen van de formule \"Vermogen totaal\""), std::string::npos) << m;
  EXPECT_NE(m.find("Functie: KZAlgFunkties - CalcFormula"), std::string::npos) << m;
}

// A future-balance term whose stored constant is no day count (far outside any whole number of
// days, or not a number) is an error of its formula, reported with its name; its neighbours
// still evaluate.
TEST_F(Formulas, ATermConstantOutsideTheDaysIsAnErrorOfTheFormula) {
  struct Case {
    double constante;
    bool usable;
  };
  // The two values near 2147483648 lie just outside the range of a 32-bit int. The value -4e6 fits
  // an int, but four million days are about 10950 years, so it fails on the date instead. Positive
  // values are days of the month and are held to the month's last day, which is why 3e6 is usable
  // and 1e10 is not.
  const Case cases[] = {
      {1e10, false},  {-3e9, false},       {5.5e303, false},   {-5.5e303, false},
      {2147483648.0, false}, {-2147483649.0, false},
      {std::numeric_limits<double>::infinity(), false},
      {-4e6, false},  // today + 4 million days lies past 9999
      {-3, true},     {15, true},          {3e6, true},  // day 3 million of the month is its last day
      {std::nan(""), true},  // neither a day nor days ahead: the evaluation date, nothing converted
  };
  for (const Case& c : cases) {
    // Clears the boxes of the case before, so the counts below belong to this one alone.
    host.Clear();
    const int f = Formule({Term(kBron, bank, 8, 0, kIs, 0, 0, c.constante)}, 2024, "Vooruit");
    TResultsArray results;
    const uint8_t error = CalcFormula(book, session, f, results, EncodeDate(2024, 3, 10));
    if (c.usable) {
      EXPECT_EQ(error, feGeen) << c.constante;
      EXPECT_EQ(host.Count(), 0u) << c.constante;
    } else {
      EXPECT_EQ(error, feOnbekend) << c.constante;
      EXPECT_EQ(results.back(), 0) << c.constante;
      ASSERT_EQ(host.Count(), 1u) << c.constante;
      EXPECT_NE(host.LastBox().message.find("\"Vooruit\""), std::string::npos) << c.constante;
    }
    // Its text shows the stored number without converting it.
    const std::string text = FormulaTermToText(book, session, book.Formules[f].Terms[0]);
    EXPECT_NE(text.find("bron[Betaalrekening].toekomstigsaldo["), std::string::npos) << text;
  }
  // A negative constant is shown as days ahead with its sign turned. The number is larger than an
  // int can hold and still appears in full.
  EXPECT_EQ(FormulaTermToText(book, session, Term(kBron, bank, 8, 0, kIs, 0, 0, -3e9)),
            "bron[Betaalrekening].toekomstigsaldo[Huidige datum+3000000000]=");
}

TEST_F(Formulas, EvaluationDateOfABookYear) {
  // A date term relative to the evaluation date shows the date itself.
  const int f = Formule({Term(kGetal, 0, 2, 0, kIs)}, 2025);
  // A past year is evaluated on its last day, the current year today and a coming year on its
  // first day.
  EXPECT_EQ(CalcFormulaForYear(book, session, f, 2023), EncodeDate(2023, 12, 31));
  EXPECT_EQ(CalcFormulaForYear(book, session, f, 2024), kFormulaToday);
  EXPECT_EQ(CalcFormulaForYear(book, session, f, 2025), EncodeDate(2025, 1, 1));

  // A balance relative to the evaluation date: 31 December of a past year, today in this one.
  Boek(bank, huur, EncodeDate(2022, 12, 31), 20);
  Boek(bank, huur, kFormulaToday, 30);
  Boek(bank, huur, kFormulaToday - 1, 5);
  const int saldo = Formule({Term(kBron, bank, 5, 0, kIs)}, 2022);
  // 50 - 20 = 30: a booking on the evaluation date itself counts.
  EXPECT_DOUBLE_EQ(CalcFormulaForYear(book, session, saldo, 2022), 30);
  book.Formules[saldo].Jaar = 2024;
  // 100 - 30 - 5 = 65, from the start balance of 2024. The 2022 booking plays no part.
  EXPECT_DOUBLE_EQ(CalcFormulaForYear(book, session, saldo, 2024), 65);
}

TEST_F(Formulas, FiguresOfSourcesGroupsAndFunds) {
  const int groep = groepen.GroepInAlleJaren("Alles", {bank, huur});
  const int fonds = build.Fonds("Wereldfonds");
  const int eigen = book.Belfondsen[fonds].BronNr;
  groepen.Startsaldo(eigen, 2024, 2500);
  // Both bookings run between the two members of the group. The group's balance therefore stays at
  // 100, but each booking still counts as received by the member that gets it: 30 + 4 = 34.
  Boek(bank, huur, EncodeDate(2024, 3, 1), 30);
  Boek(huur, bank, EncodeDate(2024, 4, 1), 4);
  const std::vector<FormulaTerm> terms = {
      Term(kBron, bank, 1, 2024, kPlus),                // start balance
      Term(kBron, bank, 2, 2024, kPlus),                // end balance 100 - 30 + 4
      Term(kBron, bank, 3, 2024, kPlus),                // received
      Term(kBron, bank, 4, 2024, kPlus),                // paid
      Term(kBron, bank, 5, 2024, kPlus, 29, 2),         // on 29 February
      Term(kBron, bank, 5, 2024, kPlus, 1, 3),          // on 1 March, the day included
      Term(kBron, bank, 6, 2024, kPlus),                // a price of a source: 0
      Term(kGroep, groep, 2, 2024, kPlus),              // end balance of the group: 74 + 26
      Term(kGroep, groep, 3, 2024, kPlus),              // received by its members
      Term(kGroep, groep, 5, kFormuleJaar, kPlus, 2, 3),  // on 2 March of the formula's year
      Term(kFonds, fonds, 1, 2024, kPlus),              // start balance of its own source
      Term(kFonds, fonds, 8, 2024, kPlus),              // no future balance for funds
      Term(kBron, bank, 1, 2020, kPlus),                // before the book years: the first one
      Term(kGetal, 0, 5, 2019, kPlus),                  // year part: the year, raised likewise
      Term(kGetal, 0, 3, 2023, kPlus, 31, 2),           // day part of 31 February 2023
      Term(kGetal, 0, 4, 2023, kIs, 31, 2),             // its month
  };
  const int f = Formule(terms);
  TResultsArray results;
  ASSERT_EQ(CalcFormula(book, session, f, results, kFormulaToday), 0);
  // One value for each term in the order above, behind the unused slot 0. The balance on 2 March
  // is 70 + 30 = 100, since only the first booking has been made by then.
  const std::vector<double> expected = {0, 100, 74, 4, 30, 100, 70, 0, 100, 34, 100, 2500, 0, 50, 2022, 28, 2};
  for (std::size_t j = 1; j < expected.size(); ++j) EXPECT_DOUBLE_EQ(results[j], expected[j]) << "term " << j;
}

TEST_F(Formulas, FutureBalanceForDayNOfTheMonthOrDaysAhead) {
  // Each booking takes 10 from the starting 100, so the balance is 90, 80, 70 and 60 after the
  // four dates. The planned transfer of 5 on 18 June brings the forecast to 55.
  for (TDateTime d : {EncodeDate(2024, 3, 15), EncodeDate(2024, 4, 15), EncodeDate(2024, 4, 30), EncodeDate(2024, 5, 15)})
    Boek(bank, huur, d, 10);
  Overschrijvingen toekomst = BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, 18), 5);
  AddToekWOS(book, toekomst);
  struct Case {
    double constante;
    TDateTime evaluated;
    double value;
  };
  // A positive constant is a day of the month, a negative one a number of days ahead and 0 the
  // evaluation date. Day 15 seen on 15 March already means 15 April, which gives 80. From 12 June,
  // -3 leads to 15 June and 60, while -6 leads to 18 June, where the planned transfer counts too.
  const Case cases[] = {
      {15, EncodeDate(2024, 3, 10), 90},  // before the 15th: the 15th of this month
      {15, EncodeDate(2024, 3, 15), 80},  // on the 15th: the 15th of the next month
      {15, EncodeDate(2024, 3, 20), 80},
      {31, EncodeDate(2024, 4, 10), 70},  // day 31 of April is the 30th
      {20, kFormulaToday, 55},                   // 20 June lies ahead: the forecast
      {-3, EncodeDate(2024, 6, 12), 60},  // today + 3 days = today
      {-6, EncodeDate(2024, 6, 12), 55},
      {0, EncodeDate(2024, 5, 1), 70},    // the evaluation date itself, already past
  };
  for (const Case& c : cases) {
    const int f = Formule({Term(kBron, bank, 8, 0, kIs, 0, 0, c.constante)});
    EXPECT_DOUBLE_EQ(Value(f, c.evaluated), c.value) << c.constante << " on " << c.evaluated;
  }
}

TEST_F(Formulas, PossessionsOnTheDate) {
  WBezittingen fiets;
  fiets.Aanschafwaarde = 1000;
  fiets.Datum = EncodeDate(2020, 1, 1);
  // From 1 January 2020 to 15 June 2024 is 1627 days, and 1627 / 30.4375 is 53.45, of which the
  // whole 53 months count.
  fiets.Afschrijving = 60;  // months; 53 whole months of 30.4375 days gone by on 15 June 2024
  book.Bezittingen.Add(fiets);
  WBezittingen tv;
  tv.Aanschafwaarde = 600;
  // Without a depreciation period the entered present value of 450 is used as it stands.
  tv.HuidigeWaarde = 450;
  tv.Datum = EncodeDate(2023, 1, 1);
  book.Bezittingen.Add(tv);
  // Copies the television and adds a sale on 1 March 2024, so it counts before that day and no
  // longer on 15 June.
  WBezittingen verkocht = tv;
  verkocht.NietInBezit = 1;
  verkocht.VerkoopJaar = 2024;
  verkocht.VerkoopMaand = 3;
  verkocht.VerkoopDag = 1;
  book.Bezittingen.Add(verkocht);

  const int f = Formule({Term(kGetal, 0, 6, 0, kPlus), Term(kGetal, 0, 7, 0, kIs)});
  TResultsArray results;
  ASSERT_EQ(CalcFormula(book, session, f, results, kFormulaToday), 0);
  // The first figure adds purchase prices: 1000 + 600 = 1600. On 1 February the sold item adds
  // another 600.
  EXPECT_DOUBLE_EQ(results[1], 1600);
  // The second adds what is left of the value: 1000 - 883.33 + 450, about 566.67.
  EXPECT_NEAR(results[2], 1000 - 1000.0 * 53 / 60 + 450, 1e-9);
  ASSERT_EQ(CalcFormula(book, session, f, results, EncodeDate(2024, 2, 1)), 0);
  EXPECT_DOUBLE_EQ(results[1], 2200);  // the sold one was still there
}

TEST_F(Formulas, CheckCodesAndTheirTexts) {
  const int oud = build.Bron("Oude rekening", 1, {2022});
  const int fonds = build.Fonds("Wereldfonds");
  // Takes the fund's own source out of 2023, which makes the fund inactive in that year although
  // it still exists.
  book.Bronnen[book.Belfondsen[fonds].BronNr].SubPagina[YearSlot(2023)] = 0;
  struct Case {
    const char* name;
    std::vector<FormulaTerm> terms;
    uint8_t code;
  };
  // The order of the checks decides which code comes back when several apply. A misplaced "=" goes
  // before the brackets, and an unknown reference goes before an inactive one even when the
  // inactive one stands earlier in the formula.
  const Case cases[] = {
      {"sound", {Term(kBron, bank, 2, 0, kPlus), Getal(1, kIs)}, 0},
      {"opened, never closed", {Getal(1, kPlus, true), Getal(2, kIs)}, 2},
      {"closed before opened, depth back to 0", {Getal(1, kPlus, false, true), Getal(2, kIs, true)}, 1},
      {"= in the middle beats the brackets", {Getal(1, kIs, true), Getal(2, kIs)}, 3},
      {"no source", {Term(kBron, 0, 2, 0, kIs)}, 4},
      {"source beyond the table", {Term(kBron, 99, 2, 0, kIs)}, 4},
      {"no group", {Term(kGroep, 1, 2, 0, kIs)}, 5},
      {"no fund", {Term(kFonds, 2, 2, 0, kIs)}, 6},
      {"unknown wins over inactive", {Term(kBron, oud, 2, 0, kPlus), Term(kFonds, 0, 2, 0, kIs)}, 6},
      {"source not active in the given year", {Term(kBron, oud, 2, 0, kIs)}, 7},
      {"nor in the formula's year", {Term(kBron, oud, 2, kFormuleJaar, kIs)}, 7},
      {"active in its own fixed year", {Term(kBron, oud, 2, 2022, kIs)}, 0},
      {"fund not active", {Term(kFonds, fonds, 1, 2023, kIs)}, 8},
  };
  // 2024 is the formula's year. It decides whether a source is active when the term has year 0 or
  // kFormuleJaar; a fixed year in the term is used instead, which makes the 2022 source valid for
  // 2022.
  for (const Case& c : cases) EXPECT_EQ(CheckFormula(book, c.terms, static_cast<int>(c.terms.size()), 2024), c.code) << c.name;
  const std::vector<FormulaTerm> one = {Getal(1, kIs)};
  EXPECT_EQ(CheckFormula(book, one, 2, 2024), 9);  // more terms than there are

  // The position in this list is the code, so the texts have to stay in this order.
  const char* const texts[] = {
      "",
      "Er wordt een haakje gesloten voordat deze geopend is!",
      "Het aantal openende haken is ongelijk aan het aantal sluitende haken!",
      "\"=\"-tekens mogen alleen op de laatste regel gebruikt worden",
      "De formule verwijst naar een onbekende bron",
      "De formule verwijst naar een onbekende groep",
      "De formule verwijst naar een onbekend beleggingsfonds",
      "De bron gebruikt in de formule is niet aktief in het opgegeven boekjaar",
      "Het beleggingsfonds gebruikt in de formule is niet aktief in het opgegeven boekjaar",
      "Onbekende fout",
  };
  for (uint8_t code = 0; code <= 9; ++code) EXPECT_EQ(FormulaErrorText(code), texts[code]);
  EXPECT_EQ(FormulaErrorText(11), "");
}

TEST_F(Formulas, TermTexts) {
  const int fonds = build.Fonds("Wereldfonds");
  // The name contains the digits of the current book year, which the text of a term may replace.
  const int vakantie = build.Bron("Vakantie 2024", 6);
  // Longer than a term text shows, so that the name gets cut off.
  const int lang = build.Bron(std::string(45, 'L'), 6);
  const int groep = groepen.Groep("Vaste lasten", 2024, {huur});
  FormulaTerm haakjes = Term(kBron, bank, 1, 2023, kMaal);
  // One term can open and close a bracket. Its operator then comes after the closing bracket.
  haakjes.HaakjeOpen = haakjes.HaakjeSluiten = 1;
  struct Case {
    FormulaTerm term;
    const char* text;
  };
  // Year 0 reads "Boekjaar" for a yearly figure, and day and month 0 read "Huidige datum". A fixed
  // date is written with two digits for day and month, and numbers take a decimal comma. A
  // reference that cannot be found gets a placeholder in square brackets, and the figure and
  // period still follow it.
  const std::vector<Case> cases = {
      {Term(kBron, bank, 2, 0, kPlus), "bron[Betaalrekening].eindsaldo[Boekjaar]+"},
      {haakjes, "(bron[Betaalrekening].startsaldo[2023])*"},
      {Term(kBron, bank, 5, kFormuleJaar, kIs, 15, 3), "bron[Betaalrekening].saldo[15-03-Boekjaar]="},
      {Term(kBron, bank, 5, 2023, kMin, 1, 2), "bron[Betaalrekening].saldo[01-02-2023]-"},
      {Term(kBron, bank, 5, 0, kIs), "bron[Betaalrekening].saldo[Huidige datum]="},
      {Term(kBron, bank, 8, 0, kIs, 0, 0, 15), "bron[Betaalrekening].toekomstigsaldo[Dag 15 v.d. maand]="},
      {Term(kBron, bank, 8, 0, kIs, 0, 0, -10), "bron[Betaalrekening].toekomstigsaldo[Huidige datum+10]="},
      {Term(kGroep, groep, 3, 2024, kDeel), "groep[Vaste lasten].inkomsten[2024]/"},
      {Term(kGroep, 0, 4, 0, kMin), "[Onbekende Groep].uitgaven[Boekjaar]-"},
      {Term(kBron, 0, 1, 0, kIs), "[Onbekende Bron].startsaldo[Boekjaar]="},
      {Term(kFonds, fonds, 6, 0, kIs), "beleggingsfonds[Wereldfonds].koers[Huidige datum]="},
      {Term(kFonds, fonds, 7, 2024, kIs, 31, 12), "beleggingsfonds[Wereldfonds].aantal aandelen[31-12-2024]="},
      {Term(kFonds, -1, 1, 2024, kIs), "[Onbekend beleggingsfonds].startsaldo[2024]="},
      {Getal(2.5, kMaal), "2,5*"},
      {Term(kGetal, 0, 2, 0, kIs), "Datum[Huidige datum]="},
      {Term(kGetal, 0, 2, kFormuleJaar, kIs, 31, 12), "Datum[31-12-Boekjaar]="},
      {Term(kGetal, 0, 3, 2023, kIs, 5, 7), "Dag[05-07-2023]="},
      {Term(kGetal, 0, 4, 0, kIs), "Maand[Huidige datum]="},
      {Term(kGetal, 0, 5, kFormuleJaar, kIs, 1, 1), "Jaar[01-01-Boekjaar]="},
      {Term(kGetal, 0, 6, 0, kPlus), "Bezittingen totaal+"},
      {Term(kGetal, 0, 7, 0, kIs), "Bezittingen restwaarde="},
      // The book year's digits read "Boekjaar" in all of the text built so far, the name too.
      {Term(kBron, vakantie, 5, kFormuleJaar, kIs, 1, 8), "bron[Vakantie Boekjaar].saldo[01-08-Boekjaar]="},
      {Term(kBron, lang, 2, 2024, kIs), "bron[LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL].eindsaldo[2024]="},
  };
  for (const Case& c : cases) EXPECT_EQ(FormulaTermToText(book, session, c.term), c.text);
}

}  // namespace
}  // namespace kv
