// The savings and loan calculators: the reference values (an annuity of 10000 at 3 % over 10
// years costs 96.56 a month; 10.4 years in periods of 3 months are 42 periods), what the formulas
// give for the default inputs of each unknown and loan kind, an impossible loan, inputs out of
// range clipped with one warning, a task without an answer instead of infinity, the period
// table's totals, and the inputs kept in the window's slots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScriptedDialogHost.h"
#include "engine/core/KVRegional.h"
#include "engine/investments/KVRVCalc.h"

namespace kv {
namespace {

class RenteCalc : public ::testing::Test {
protected:
  ScriptedDialogHost host;
  TFormatSettings fs = DutchFormatSettings();
  TRVCalculator calc{fs};
  TRVCalcFields f;
};

// 120 steps of Round2(1.0025 x B) + 200 from 5000.
double RenteCalcDefaultEnd() {
  double b = 5000;
  for (int i = 0; i < 120; ++i) b = Round2Decimals(1.0025 * b) + 200;
  return b;
}

// A figure that is no number is refused with its field's name: nothing is calculated (no table,
// no figure written back) rather than a result from 0.
TEST_F(RenteCalc, AFigureThatIsNoNumberIsRefusedWithItsNameAndNothingIsCalculated) {
  const struct {
    bool sparen;
    std::string TRVCalcFields::*field;
    const char* text;
    const char* refusal;
  } cases[] = {
      {true, &TRVCalcFields::Spr_MI, "2OO", "Het veld \"Maandelijkse inleg\" bevat geen geldig getal: \"2OO\"."},
      {true, &TRVCalcFields::Spr_LT, "1O", "Het veld \"Looptijd in jaren\" bevat geen geldig getal: \"1O\"."},
      {false, &TRVCalcFields::LN_JR, "", "Het veld \"Jaarrente\" is leeg. Vul een getal in."},
      {false, &TRVCalcFields::LN_SI, "tienduizend",
       "Het veld \"Te lenen bedrag\" bevat geen geldig getal: \"tienduizend\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    f = TRVCalcFields{};
    f.*c.field = c.text;
    const TRVCalcFields before = f;
    calc.Rows.clear();
    host.Clear();
    EXPECT_FALSE(calc.Bereken(c.sparen, f));
    EXPECT_TRUE(calc.Rows.empty());
    EXPECT_EQ(f.*c.field, c.text) << "what was typed stays";
    EXPECT_EQ(f.Spr_GE, before.Spr_GE);
    EXPECT_EQ(f.LN_MI, before.LN_MI);
    EXPECT_EQ(host.Messages(), std::vector<std::string>{c.refusal});
  }
}

TEST_F(RenteCalc, SavingsWithTheDefaultsForEachUnknown) {
  struct Case {
    int keuze;
    const char* field;
    std::string expected;
  } cases[] = {
      {rkEind, "GE", "34695,05"},
      {rkMaand, "MI", "23,28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keuze);
    f = TRVCalcFields{};
    f.SpaarKeuze = c.keuze;
    ASSERT_TRUE(calc.Bereken(true, f));
    EXPECT_EQ(std::string(c.field) == "GE" ? f.Spr_GE : f.Spr_MI, c.expected);
    ASSERT_EQ(calc.Rows.size(), 120u);
  }
  // The end balance is the step of the table, and the table adds up.
  f = TRVCalcFields{};
  f.SpaarKeuze = rkEind;
  ASSERT_TRUE(calc.Bereken(true, f));
  EXPECT_DOUBLE_EQ(calc.EindBedrag, RenteCalcDefaultEnd());
  EXPECT_DOUBLE_EQ(calc.Totaal[4], calc.EindBedrag);
  EXPECT_DOUBLE_EQ(calc.Totaal[3], 120 * 200);
  EXPECT_NEAR(calc.Totaal[2], calc.EindBedrag - 5000 - 24000, 1e-6);
  EXPECT_EQ(host.Count(), 0u);

  // The duration to reach 34695.05 is the 10 years again; the rate that does it is 3 %.
  f = TRVCalcFields{};
  f.Spr_GE = "34695,05";
  f.SpaarKeuze = rkLooptijd;
  ASSERT_TRUE(calc.Bereken(true, f));
  EXPECT_EQ(f.Spr_LT, "10,00");
  f = TRVCalcFields{};
  f.Spr_GE = "34695,05";
  f.SpaarKeuze = rkRente;
  ASSERT_TRUE(calc.Bereken(true, f));
  EXPECT_EQ(f.Spr_JR, "3,00");
}

TEST_F(RenteCalc, LoansOfEachKindWithTheDefaults) {
  struct Case {
    int soort;
    std::string maand;
    double eind;
  } cases[] = {
      {rlAnnuiteit, "96,56", 0.08},
      {rlLineair, "108,33", 0.40},
      {rlAflossingsvrij, "25,00", 10001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soort);
    f = TRVCalcFields{};
    f.LeenSoort = c.soort;
    ASSERT_TRUE(calc.Bereken(false, f));
    EXPECT_EQ(f.LN_MI, c.maand);
    if (c.soort != rlAflossingsvrij) {
      EXPECT_NEAR(calc.EindBedrag, c.eind, 0.005);
    }
  }
  EXPECT_EQ(host.Count(), 0u);
  // The annuity's table: the last period leaves the same rest; a mortgage nets the deduction.
  f = TRVCalcFields{};
  f.Hypotheek = true;
  ASSERT_TRUE(calc.Bereken(false, f));
  ASSERT_EQ(calc.Columns.size(), 8u);
  // The table accrues each period's interest unrounded, so its rest lies a few cents from the
  // rounded one; its totals add up to it.
  EXPECT_NEAR(calc.Rows.back()[5], 0.08, 0.05);
  EXPECT_DOUBLE_EQ(calc.Totaal[5], calc.Rows.back()[5]);
  EXPECT_DOUBLE_EQ(calc.Totaal[3], 10000 - calc.Rows.back()[5]);
  EXPECT_DOUBLE_EQ(calc.Totaal[4], calc.Totaal[3] + calc.Totaal[2]);
  const double interest1 = 10000 * 0.0025;
  EXPECT_NEAR(calc.Rows.front()[6], (interest1 - 200 / 12.0) * 0.4, 1e-9);
  EXPECT_NEAR(calc.NettoEerste, 96.56 - (interest1 - 200 / 12.0) * 0.4, 1e-9);
}

TEST_F(RenteCalc, TenPointFourYearsInQuartersAreFortyTwoPeriods) {
  f.Spr_LT = "10,4";
  f.Spr_PD = 3;
  f.SpaarKeuze = rkEind;
  ASSERT_TRUE(calc.Bereken(true, f));
  EXPECT_EQ(calc.Rows.size(), 42u);
  EXPECT_EQ(f.Spr_LT, "10,50");
  EXPECT_EQ(calc.Rows.back()[0], 126);
}

TEST_F(RenteCalc, ImpossibleTasksWarnAndComputeNothing) {
  // Payments below the interest, with the duration or the rate unknown.
  for (int keuze : {rkLooptijd, rkRente}) {
    f = TRVCalcFields{};
    f.LN_MI = "20";
    f.LeenKeuze = keuze;
    EXPECT_FALSE(calc.Bereken(false, f));
    EXPECT_TRUE(f.LN_MI_Rood);
    EXPECT_EQ(host.Messages().back(), "Onmogelijke lening. Rente is hoger dan maandelijkse aflossing!");
  }
  // A loan of 0 with its rate unknown, a linear loan over 0 years: no infinity, the warning.
  host.Clear();
  f = TRVCalcFields{};
  f.LeenSoort = rlAflossingsvrij;
  f.LN_SI = "0";
  f.LeenKeuze = rkRente;
  EXPECT_FALSE(calc.Bereken(false, f));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Onmogelijke opgave!"}));
  EXPECT_EQ(f.LN_JR, "3");
  host.Clear();
  f = TRVCalcFields{};
  f.LeenSoort = rlLineair;
  f.LN_SI = "0";
  f.LeenKeuze = rkRente;
  EXPECT_FALSE(calc.Bereken(false, f));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Onmogelijke opgave!"}));
  // The duration of an interest-only loan means nothing.
  host.Clear();
  f = TRVCalcFields{};
  f.LeenSoort = rlAflossingsvrij;
  f.LeenKeuze = rkLooptijd;
  f.LN_MI = "500";
  EXPECT_TRUE(calc.Bereken(false, f));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"De looptijd heeft geen effect op een aflossingsvrije lening!"}));
  // Savings whose deposits alone pass the goal: no rate to find, nothing changed.
  host.Clear();
  f = TRVCalcFields{};
  f.SpaarKeuze = rkRente;
  EXPECT_TRUE(calc.Bereken(true, f));
  EXPECT_EQ(f.Spr_JR, "3,00");
  EXPECT_NE(host.Messages()[0].find("Rente berekening is onmogelijk"), std::string::npos);
}

TEST_F(RenteCalc, ValuesOutOfRangeAreClippedWithOneWarning) {
  f.Spr_JR = "0,05";
  f.Spr_LT = "-2";
  f.SpaarKeuze = rkEind;
  calc.Bereken(true, f);
  EXPECT_EQ(calc.JaarRente, 0.1);
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{
                                 "Een van de ingevoerde variabelen ligt buiten het toegestane bereik en is aangepast!"}));
  host.Clear();
  f = TRVCalcFields{};
  f.LN_JR = "350";
  f.LN_MI = "5000";
  calc.Bereken(false, f);
  EXPECT_EQ(calc.JaarRente, 300);
  EXPECT_EQ(host.Count(), 1u);
}

TEST(RenteCalcSlots, NumbersKeepTheirSignAndTheCalculatorsComeBack) {
  const auto w = RVWideSlots(-1234.56);
  EXPECT_EQ(w[0], 123456 % 65535);
  EXPECT_EQ(w[1], 1 + 32768) << "the sign marker in the second slot";
  EXPECT_DOUBLE_EQ(RVWideValue(w[0], w[1]), -1234.56);
  EXPECT_DOUBLE_EQ(RVWideValue(RVWideSlots(250000.01)[0], RVWideSlots(250000.01)[1]), 250000.01);
  EXPECT_EQ(RVNarrowSlot(3.25), 325);

  const TFormatSettings fs = DutchFormatSettings();
  TFormDataEntry e{};
  TRVCalcFields f;
  EXPECT_FALSE(ReadRVCalcFields(e, fs, f));
  f.SpaarKeuze = rkRente;
  f.LeenKeuze = rkLooptijd;
  f.LeenSoort = rlLineair;
  f.Hypotheek = true;
  f.Spr_SI = "-1234,56";
  f.LN_SI = "250000";
  f.LN_PD = 3;
  f.Spr_JR = "4,5";
  f.LN_HWF = "abc";
  WriteRVCalcFields(e, fs, f);
  e[kFdInUse] = 1;
  TRVCalcFields back;
  ASSERT_TRUE(ReadRVCalcFields(e, fs, back));
  EXPECT_EQ(back.SpaarKeuze, rkRente);
  EXPECT_EQ(back.LeenKeuze, rkLooptijd);
  EXPECT_EQ(back.LeenSoort, rlLineair);
  EXPECT_TRUE(back.Hypotheek);
  EXPECT_EQ(back.Spr_SI, "-1234,56");
  EXPECT_EQ(back.LN_SI, "250000,00");
  EXPECT_EQ(back.LN_PD, 3);
  EXPECT_EQ(back.Spr_JR, "4,50");
  EXPECT_EQ(back.LN_HWF, "0,00") << "a field that is no number is kept as 0";
}

}  // namespace
}  // namespace kv
