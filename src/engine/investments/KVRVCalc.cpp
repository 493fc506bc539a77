/*
 * Computes one unknown of a savings plan or a loan from its other figures, then builds the period
 * table, the grid and the chart from the result. Bereken is the way in: it reads the field texts
 * into the calculator's members, lets the savings method or the loan kind's method solve for the
 * unknown, writes the members back as text and has the table filled. FillGrid and Grafiek work
 * from the rows that call leaves, so they come after it. The solving methods report failure
 * through impossible_. The free functions at the end pack the fields into 16-bit slots and unpack
 * them.
 */
#include "engine/investments/KVRVCalc.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KVRegional.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The year rate at which `balance` (the balance the periods leave at a period rate) meets
// `target`: a search from 10 % a year that halves its step each time it turns back, until it
// hits, the step is below `precision` per cent, or 100 tries have passed; then the warning and
// 5 %. A higher rate leaves a higher balance.
template <class Balance>
double RVSearchYearRate(int periodiek, double precision, double target, Balance balance) {
  // Both are rates per period: with periods of 3 months, 10 % a year starts the search at 0.025
  // with a step of 0.0125.
  double x = periodiek * 10.0 / 1200, s = x / 2;
  bool up = true;
  int k = 1;
  for (;; ++k) {
    const double b = balance(x);
    if (b > target) {
      // The first move keeps its full step, because there is no earlier direction to turn back
      // from. Later the step is halved on a turn alone, so a rate far above 10 % is still reached
      // in equal strides.
      if (k > 1 && up) s /= 2;
      x -= s;
      up = false;
    } else if (b < target) {
      if (k > 1 && !up) s /= 2;
      x += s;
      up = true;
    } else {
      break;
    }
    // With monthly periods the step starts at 5 % a year, and ten halvings bring it to 0.0049,
    // under a precision of 0.005. For longer periods s * 1200 is the yearly step times the months
    // per period, so the search goes on to a finer step.
    if (k >= 100 || s * 1200 < precision) break;
  }
  // The 5 is already a yearly percentage and skips the conversion from period rate to year rate
  // below.
  if (k >= 100) {
    ShowWarning("Kasvolo kon geen rentepercentage vinden die voldoet aan de opgegeven instelling!");
    return 5;
  }
  return x * 1200 / periodiek;
}

constexpr const char* kRVOnmogelijk = "Onmogelijke opgave!";

// A figure of the calculator as its field reads it (an amount with two decimals, a rate with three).
double RVCalcNumber(const std::string& text, int decimals, const TFormatSettings& fs) {
  // The 0 is what the caller gets if the parser leaves v untouched.
  double v = 0;
  ParseFieldNumber(text, decimals, v, fs);
  return v;
}


// Round to the nearest whole number, halves to even.
double RVRoundEven(double x) { return std::nearbyint(x); }

}  // namespace

// Rounding to whole months repairs a duration that was cut to two decimals: 10 months is kept as
// 0.83 years, and 0.83 * 12 = 9.96 gives 10 again. The division then drops an incomplete period,
// so 10 months in quarters make 3 periods, and a duration of 0 gives 0.
int TRVCalculator::Periods() const {
  const int months = static_cast<int>(RVRoundEven(Looptijd * 12));
  return months / std::max(1, Periodiek);
}

// Members are assigned after the whole set of fields has been read, so a refused field leaves the
// previous result and table as they were.
bool TRVCalculator::Bereken(bool sparen, TRVCalcFields& f) {
  // Every figure the calculation takes is a number: one that is not is refused with its field's
  // name, and nothing is calculated from it (a number out of range is clipped below, with a word).
  const std::pair<const std::string*, TNumberField> figures[] = {
      {&f.Spr_SI, {.Name = "Startsaldo"}},
      {&f.Spr_MI, {.Name = "Maandelijkse inleg"}},
      {&f.Spr_GE, {.Name = "Gewenst eindsaldo"}},
      {&f.Spr_JR, {.Name = "Jaarrente (%)", .Decimals = 3}},
      {&f.Spr_LT, {.Name = "Looptijd in jaren"}},
      {&f.LN_SI, {.Name = "Te lenen bedrag"}},
      {&f.LN_MI, {.Name = "Maandelijkse lasten"}},
      {&f.LN_JR, {.Name = "Jaarrente", .Decimals = 3}},
      {&f.LN_LT, {.Name = "Looptijd"}},
      {&f.LN_Raf, {.Name = "Hypotheekrenteaftrek (%)", .Decimals = 3}},
      {&f.LN_HWF, {.Name = "Eigenwoningforfait"}},
  };
  // The figures are calculated with as they were read for that check.
  std::array<double, std::size(figures)> v{};
  // Entries 0 to 4 belong to savings and 5 to 10 to loans, and v uses the same index. A figure
  // inserted in the list shifts the numbers used in the assignments below.
  for (std::size_t k = sparen ? 0 : 5; k < (sparen ? 5 : std::size(figures)); ++k)
    if (!ReadNumberField(*figures[k].first, figures[k].second, fs_, v[k])) return false;
  Sparen = sparen;
  impossible_ = false;
  if (sparen) {
    StartBedrag = v[0];
    MaandBedrag = v[1];
    EindBedrag = v[2];
    JaarRente = v[3];
    Looptijd = v[4];
    Periodiek = std::clamp(f.Spr_PD, 1, 12);
    Eigenwoningforfait = 0;
    RenteAftrek = 0;
    Hypotheek = false;
  } else {
    StartBedrag = v[5];
    MaandBedrag = v[6];
    // The loan methods do not read this value. It feeds the range check below, and the annuity and
    // linear methods replace it with the debt left at the end.
    EindBedrag = StartBedrag + 1;
    JaarRente = v[7];
    Looptijd = v[8];
    Eigenwoningforfait = v[10];
    Periodiek = std::clamp(f.LN_PD, 1, 12);
    // Kept as a fraction, 40 % becoming 0.4; the clipping code multiplies by 100 again for the
    // field.
    RenteAftrek = v[9] / 100;
    LeenSoort = f.LeenSoort;
    Hypotheek = f.Hypotheek;
  }
  // Values out of range are clipped, with one warning.
  if (EindBedrag < 0 || std::fabs(JaarRente) < 0.1 || JaarRente > 300 || Looptijd < 0 || RenteAftrek > 1) {
    if (EindBedrag < 0) EindBedrag = 0;
    // Keeps the rate away from zero, because the payment and loan formulas divide by the period
    // rate or by a growth factor minus 1. A rate of -0.05 becomes 0.1 too, while -0.1 and lower
    // pass unchanged.
    if (std::fabs(JaarRente) < 0.1) JaarRente = 0.1;
    if (JaarRente > 300) JaarRente = 300;
    if (Looptijd < 0) Looptijd = 0;
    if (RenteAftrek > 1) RenteAftrek = 1.0;
    if (sparen) {
      f.Spr_GE = FloatToText2(EindBedrag, fs_);
      f.Spr_JR = FloatToText2(JaarRente, fs_);
      f.Spr_LT = FloatToText2(Looptijd, fs_);
    } else {
      f.LN_JR = FloatToText2(JaarRente, fs_);
      f.LN_LT = FloatToText2(Looptijd, fs_);
      f.LN_Raf = FloatToText2(RenteAftrek * 100, fs_);
    }
    ShowWarning("Een van de ingevoerde variabelen ligt buiten het toegestane bereik en is aangepast!");
  }
  if (sparen) {
    SpaarBerekening(f.SpaarKeuze);
  } else {
    const int k = f.LeenKeuze;
    // A year of payments has to exceed a year of interest on the full amount, or the debt would
    // not shrink. For 10000 at 3 % the interest is 300 a year, so the payment must be above 25 a
    // month. When the rate is the unknown, the test uses the rate standing in the field.
    if ((k == rkLooptijd || k == rkRente) && MaandBedrag * 12 <= JaarRente / 100 * StartBedrag) {
      ShowWarning("Onmogelijke lening. Rente is hoger dan maandelijkse aflossing!");
      f.LN_MI_Rood = true;
      return false;
    }
    f.LN_MI_Rood = false;
    if (LeenSoort == rlLineair)
      LineairBerekening(k);
    else if (LeenSoort == rlAflossingsvrij)
      AflossingsvrijBerekening(k);
    else
      AnnuiteitBerekening(k);
  }
  // Returning here leaves the unknown's field and the previous table rows untouched.
  if (impossible_) {
    ShowWarning(kRVOnmogelijk);
    return false;
  }
  // The texts are written first, because VulSpaarTabel sets Looptijd again to an exact number of
  // periods, such as 0.8333 where the field shows the rounded 0.83.
  ToonSpaarWaarden(f);
  VulSpaarTabel();
  return true;
}

// The common start: whole periods, the duration they make, the periodic rate and payment.
#define RV_CALC_START                                                          \
  const int months = static_cast<int>(RVRoundEven(Looptijd * 12));            \
  const int n = std::max(1, static_cast<int>(RVRoundEven(static_cast<double>(months) / Periodiek))); \
  Looptijd = n * Periodiek / 12.0;                                             \
  const double r = Periodiek * JaarRente / 1200;                               \
  const double P = Periodiek * MaandBedrag;                                    \
  (void)months;                                                              \
  (void)P;

// Every calculation shows and goes on with its fields rounded to two decimals.
void TRVCalculator::RoundFieldsToCents() {
  // Callers compute the end balance after this, so that it follows from the rounded figures the
  // user sees and not from the exact solution. EindBedrag itself is not rounded here.
  JaarRente = Round2Decimals(JaarRente);
  MaandBedrag = Round2Decimals(MaandBedrag);
  Looptijd = Round2Decimals(Looptijd);
  StartBedrag = Round2Decimals(StartBedrag);
}

// Solves the savings plan for `keuze`, then recomputes the end balance from the rounded figures,
// which can therefore differ slightly from the balance asked for.
void TRVCalculator::SpaarBerekening(int keuze) {
  // Declares months, n, r and P and sets Looptijd to whole periods, at least one. Ten years at 3 %
  // with 200 a month in quarters give n = 40, r = 0.0075 and P = 600. P keeps the payment as
  // entered, even when MaandBedrag is solved for below.
  RV_CALC_START
  auto steps = [](double b, double rate, double pay, int count) {
    // The deposit comes at the end of the period, after the interest has been rounded in, so it
    // earns nothing in its own period.
    for (int i = 0; i < count; ++i) b = Round2Decimals((1 + rate) * b) + pay;
    return b;
  };
  switch (keuze) {
    case rkStart: {
      // What the deposits grow to by themselves is taken off the target, and the rest is
      // discounted. One yearly period at 10 % with 100 a month and a target of 10000 gives (10000
      // - 1200) / 1.1 = 8000.
      const double fv = steps(0, r, P, n);
      StartBedrag = (EindBedrag - fv) / std::pow(1 + r, n);
      break;
    }
    case rkMaand:
      // The same plan solved for the deposit: 0.1 * (10000 - 1.1 * 8000) / 0.1 / 12 = 100 a month.
      MaandBedrag = r * (EindBedrag - std::pow(1 + r, n) * StartBedrag) / (std::pow(1 + r, n) - 1) / Periodiek;
      break;
    case rkLooptijd: {
      double b = StartBedrag, interest = 0;
      int m = 0;
      // Tells whether the balance rises or falls in the first period, so that a plan with
      // withdrawals can run down to a lower target.
      const bool up = r * StartBedrag + P > 0;
      auto shortOf = [&]() {
        const double bc = Round2Decimals(b), ec = Round2Decimals(EindBedrag);
        return up ? bc < ec : bc > ec;
      };
      // Besides reaching the target, the loop ends when the remaining gap is no more than half of
      // the last interest, which avoids a whole extra period for a small remainder. The limit of
      // 1200 months stops a plan that does not get there.
      while (shortOf() && interest / 2 < std::fabs(EindBedrag - b) && m < 1200) {
        interest = r * b;
        b = Round2Decimals((1 + r) * b) + P;
        m += Periodiek;
      }
      if (m >= 1200) ShowInformation("Maximum aantal jaren bereikt! Eindbedrag niet haalbaar!");
      // With m still 0 no period was run: the start balance is already at the target or on the
      // wrong side of it.
      if (m > 0)
        EindBedrag = b;
      else
        impossible_ = true;
      Looptijd = m / 12.0;
      break;
    }
    case rkEind:
      EindBedrag = steps(StartBedrag, r, P, n);
      break;
    case rkRente: {
      // Deposits without interest already pass the target, as with a start of 5000, 200 a month
      // for 10 years and a target of 10000: 29000 is saved. This return leaves impossible_ false,
      // so Bereken still shows the figures and table at the rate given.
      if (StartBedrag + 12 * Looptijd * MaandBedrag > EindBedrag) {
        ShowInformation(
            "Rente berekening is onmogelijk omdat het gespaarde bedrag zonder rente alhoger is dan het gewenste "
            "eindbedrag");
        return;
      }
      JaarRente = RVSearchYearRate(Periodiek, 0.005, EindBedrag,
                                   [&](double rate) { return steps(StartBedrag, rate, P, n); });
      break;
    }
    default:
      break;
  }
  // Catches infinities and NaN from the divisions and powers above before they reach the fields.
  if (!std::isfinite(StartBedrag) || !std::isfinite(MaandBedrag) || !std::isfinite(JaarRente)) impossible_ = true;
  if (impossible_) return;
  RoundFieldsToCents();
  const int n2 = Periods();
  EindBedrag = steps(StartBedrag, Periodiek * JaarRente / 1200, Periodiek * MaandBedrag, n2);
}

// Equal payments per period, made of interest and repayment. The loan is carried in d and put back
// into StartBedrag before the rounding, and EindBedrag becomes the small rest that the rounded
// payment leaves.
void TRVCalculator::AnnuiteitBerekening(int keuze) {
  RV_CALC_START
  double d = StartBedrag;
  auto steps = [](double b, double rate, double pay, int count) {
    for (int i = 0; i < count; ++i) b = b + Round2Decimals(rate * b) - pay;
    return b;
  };
  switch (keuze) {
    case rkStart:
      // The present value of the payments: one yearly period at 10 % with 1100 paid gives (1 - 1 /
      // 1.1) * 1100 / 0.1 = 1000. The next case is its inverse.
      d = (1 - 1 / std::pow(1 + r, n)) * P / r;
      break;
    case rkMaand:
      MaandBedrag = r * d / (1 - 1 / std::pow(1 + r, n)) / Periodiek;
      break;
    case rkLooptijd: {
      double b = d, g = 0;
      int m = 0;
      // g is the change of the debt in the coming period. A rest of at most 5 % of it does not add
      // another period: with 500 being repaid, a rest of 25 ends the loop.
      while (b > 0 && m <= 1000 && b > std::fabs(0.05 * g)) {
        b = b + Round2Decimals(r * b) - P;
        m += Periodiek;
        g = r * b - P;
      }
      Looptijd = m / 12.0;
      break;
    }
    case rkRente: {
      // What is left of the loan after the last payment: the rate that leaves nothing.
      JaarRente = RVSearchYearRate(Periodiek, 0.01, 0, [&](double rate) { return steps(d, rate, P, n); });
      break;
    }
    default:
      break;
  }
  StartBedrag = d;
  if (!std::isfinite(StartBedrag) || !std::isfinite(MaandBedrag) || !std::isfinite(Looptijd)) {
    impossible_ = true;
    return;
  }
  RoundFieldsToCents();
  const int n2 = Periods();
  EindBedrag = steps(StartBedrag, Periodiek * JaarRente / 1200, Periodiek * MaandBedrag, n2);
}

// Here MaandBedrag is the payment of the first period, when interest is highest. A loan of 1200
// over 12 months at 10 % costs 100 repayment plus 10 interest, so 110, and the four cases solve
// that one equation: 1320 / 1.1 gives back 1200, and (110 - 100) / 1200 * 1200 gives back 10 %.
void TRVCalculator::LineairBerekening(int keuze) {
  RV_CALC_START
  double d = StartBedrag;
  const double m1 = MaandBedrag;
  switch (keuze) {
    case rkStart:
      d = n * m1 * Periodiek / (n * r + 1);
      break;
    case rkMaand:
      MaandBedrag = (r * d + d / n) / Periodiek;
      break;
    case rkLooptijd:
      Looptijd = d / (Periodiek * m1 - r * d) * Periodiek / 12;
      break;
    case rkRente:
      JaarRente = (m1 - d / months) / d * 1200;
      break;
    default:
      break;
  }
  StartBedrag = d;
  // A division by zero above, such as a loan amount of 0 when the rate is asked, ends here as an
  // infinity or NaN.
  if (!std::isfinite(StartBedrag) || !std::isfinite(MaandBedrag) || !std::isfinite(Looptijd) ||
      !std::isfinite(JaarRente)) {
    impossible_ = true;
    return;
  }
  RoundFieldsToCents();
  // Repayment per month, being the first payment less the first month's interest; VulSpaarTabel
  // derives its repayment the same way.
  const double a = Round2Decimals(MaandBedrag - StartBedrag * JaarRente / 1200);
  EindBedrag = StartBedrag - Periods() * a * Periodiek;
}

// The payment is pure interest, so duration and period length play no part: 10000 at 3 % costs 25
// a month. A duration of 0 leaves the figures as entered, and EindBedrag is not computed.
void TRVCalculator::AflossingsvrijBerekening(int keuze) {
  if (Looptijd == 0) return;
  double d = StartBedrag;
  switch (keuze) {
    case rkStart:
      d = Round2Decimals(MaandBedrag / (JaarRente / 1200));
      break;
    case rkMaand:
      MaandBedrag = Round2Decimals(JaarRente * d / 1200);
      break;
    case rkLooptijd:
      ShowInformation("De looptijd heeft geen effect op een aflossingsvrije lening!");
      break;
    case rkRente:
      JaarRente = Round2Decimals(MaandBedrag * 1200 / d);
      break;
    default:
      break;
  }
  StartBedrag = d;
  if (!std::isfinite(StartBedrag) || !std::isfinite(MaandBedrag) || !std::isfinite(JaarRente)) impossible_ = true;
}

void TRVCalculator::ToonSpaarWaarden(TRVCalcFields& f) const {
  if (Sparen) {
    f.Spr_SI = FloatToText2(StartBedrag, fs_);
    f.Spr_MI = FloatToText2(MaandBedrag, fs_);
    f.Spr_GE = FloatToText2(EindBedrag, fs_);
    f.Spr_JR = FloatToText2(JaarRente, fs_);
    f.Spr_LT = FloatToText2(Looptijd, fs_);
  } else {
    f.LN_SI = FloatToText2(StartBedrag, fs_);
    f.LN_MI = FloatToText2(MaandBedrag, fs_);
    f.LN_JR = FloatToText2(JaarRente, fs_);
    f.LN_LT = FloatToText2(Looptijd, fs_);
    // The red mark of the monthly payment is set in Bereken, since an impossible loan does not get
    // as far as this method.
    f.LN_LT_Rood = Looptijd < 0;
    f.LN_JR_Rood = JaarRente < 0;
  }
}

// Builds the rows from the current members, so these must be solved and rounded first. A duration
// of 0 gives no rows, just the totals.
void TRVCalculator::VulSpaarTabel() {
  const int n = std::max(0, Periods());
  Looptijd = n * Periodiek / 12.0;
  const double r = Periodiek * JaarRente / 1200;
  const double P = Periodiek * MaandBedrag;
  Rows.clear();
  NettoEerste = NettoLaatste = 0;
  if (Sparen) {
    Columns = {"Maand", "Start", "Rente", "Inleg", "Eind"};
    double b = StartBedrag;
    for (int i = 1; i <= n; ++i) {
      const double next = Round2Decimals((1 + r) * b) + P;
      Rows.push_back({static_cast<double>(i * Periodiek), b, b * r, P, next});
      b = next;
    }
    // The interest total is what remains of the growth after the deposits, so it agrees with the
    // rounded balances. The leading 0 fills the month column, where FillGrid puts its label.
    Totaal = {0, StartBedrag, b - StartBedrag - n * P, n * P, b};
    return;
  }
  Columns = {"Maand", "Start", "Rente", "Aflossing", "Lasten", "EindBedrag"};
  if (Hypotheek) {
    Columns.push_back("Rente Aftrek");
    Columns.push_back("Netto Lasten");
  }
  const double d = StartBedrag;
  // The repayment is fixed from the first month and stays the same in each row, so interest and
  // payment fall as the debt shrinks: 110 in the first month of the example at LineairBerekening,
  // 109.17 in the second.
  const double lin = Round2Decimals(MaandBedrag - d * JaarRente / 1200) * Periodiek;
  double b = d, interestSum = 0;
  for (int i = 1; i <= n; ++i) {
    const double interest = b * r;
    double repay = 0, pay = 0, debt = b;
    if (LeenSoort == rlLineair) {
      repay = lin;
      pay = interest + lin;
      debt = b - lin;
    } else if (LeenSoort == rlAflossingsvrij) {
      pay = interest;
    } else {
      repay = P - interest;
      pay = P;
      debt = b + b * r - P;
    }
    TRVCalcRow row{static_cast<double>(i * Periodiek), b, interest, repay, pay, debt};
    if (Hypotheek) {
      // Eigenwoningforfait is an amount per year, so a period takes its share. With interest 25, a
      // yearly 200 and 40 %, the deduction is (25 - 16.67) * 0.4 = 3.33. It does not drop below
      // zero.
      const double aftrek = std::max(0.0, (interest - Periodiek * Eigenwoningforfait / 12) * RenteAftrek);
      row.push_back(aftrek);
      row.push_back(pay - aftrek);
    }
    interestSum += Round2Decimals(interest);
    Rows.push_back(row);
    b = debt;
  }
  const double totalRepay = LeenSoort == rlLineair ? n * lin : LeenSoort == rlAflossingsvrij ? 0 : d - b;
  Totaal = {0, d, interestSum, totalRepay, totalRepay + interestSum, b};
  if (Hypotheek) {
    const double aftrek = (interestSum - n * Eigenwoningforfait * Periodiek / 12) * RenteAftrek;
    Totaal.push_back(aftrek);
    Totaal.push_back(Totaal[4] - aftrek);
    if (!Rows.empty()) {
      // Index 7 is the net payment, which exists in mortgage rows alone; dividing makes it an
      // amount per month.
      NettoEerste = Rows.front()[7] / Periodiek;
      NettoLaatste = Rows.back()[7] / Periodiek;
    }
  }
}

// Row 0 holds the titles and the last row the totals, so 120 periods need 122 rows with data in 1
// to 120.
void TRVCalculator::FillGrid(TKVGridModel& g, bool decimals) const {
  const int cols = static_cast<int>(Columns.size());
  const int rows = static_cast<int>(Rows.size()) + 2;
  g.SetGridSize(rows, cols, 1, 1);
  g.FirstDataRow = 1;
  g.LastDataRow = rows - 2;
  g.SetRealFixX(2);
  g.SetCurFixX(decimals ? 2 : 0);
  for (int c = 0; c < cols; ++c) {
    const uint32_t type = c == 0 ? (cfInteger | cfCentre) : (cfCurrency | cfRightAlign);
    g.SetColumnType(c, type);
    g.CellData(c, 0) = Columns[static_cast<std::size_t>(c)];
    g.CellFlags(c, 0) = cfText | cfCentre;
    for (int r = 1; r < rows; ++r) g.CellFlags(c, r) = type;
  }
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i)
    for (int c = 0; c < cols; ++c) {
      const double v = Rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
      // The month is stored as an integer to match the column's cfInteger type.
      if (c == 0)
        g.CellData(c, i + 1) = static_cast<int64_t>(v);
      else
        g.CellData(c, i + 1) = v;
    }
  const int last = rows - 1;
  g.CellData(0, last) = "Totaal";
  g.CellFlags(0, last) = cfText | cfBold;
  for (int c = 1; c < cols && c < static_cast<int>(Totaal.size()); ++c) g.CellData(c, last) = Totaal[static_cast<std::size_t>(c)];
  // Adds to the flags set above, so it has to follow them; the total amounts keep their currency
  // format.
  g.AddCellFlags(last, last, 0, cols - 1, cfThickTop | cfBold);
}

TRVCalculator::TChart TRVCalculator::Grafiek() const {
  TChart c;
  c.Y2Title = "Maandkosten (#valuta#)";
  // Returns an index and not a reference, because adding a further series can move the elements of
  // Points.
  auto serie = [&c](const std::string& name) {
    c.Names.push_back(name);
    c.Points.emplace_back();
    return c.Points.size() - 1;
  };
  // Loan rows hold amounts per period while the chart shows them per month: a quarterly payment of
  // 1500 is drawn as 500. The debt itself is not divided.
  const double per = std::max(1, Periodiek);
  if (Sparen) {
    c.Header = "Sparen";
    c.YTitle = "Spaarbedrag (#valuta#)";
    c.Layout = "Sparen.gof";
    const auto rente = serie("Rente"), inleg = serie("Inleg"), saldo = serie("SpaarBedrag");
    double cr = 0, ci = 0;
    for (const TRVCalcRow& r : Rows) {
      // Interest and deposits are drawn as running totals, next to the balance at the end of the
      // period.
      cr += r[2];
      ci += r[3];
      c.Points[rente].emplace_back(r[0], cr);
      c.Points[inleg].emplace_back(r[0], ci);
      c.Points[saldo].emplace_back(r[0], r[4]);
    }
    return c;
  }
  c.Header = "Lenen";
  c.YTitle = "Lening (#Valuta#)";
  c.Layout = "Lenen.gof";
  const auto mr = serie("Maand-Rente"), ma = serie("Maand-Aflossing"), ml = serie("Maandlasten"),
             le = serie("Lening");
  const std::size_t netto = Hypotheek ? serie("Netto Maandlasten") : 0;
  for (const TRVCalcRow& r : Rows) {
    c.Points[mr].emplace_back(r[0], r[2] / per);
    c.Points[ma].emplace_back(r[0], r[3] / per);
    c.Points[ml].emplace_back(r[0], r[4] / per);
    c.Points[le].emplace_back(r[0], r[5]);
    // Rows have an eighth column only if Hypotheek was set when they were built, so it must not
    // change between VulSpaarTabel and this call.
    if (Hypotheek) c.Points[netto].emplace_back(r[0], r[7] / per);
  }
  return c;
}

#undef RV_CALC_START

// Drops the sign and keeps hundredths modulo 65535, so values from 0 to 655.34 come back as
// stored; 700 becomes 70000 % 65535 = 4465.
uint16_t RVNarrowSlot(double value) {
  const int64_t v = static_cast<int64_t>(std::llround(std::fabs(value) * 100));
  return static_cast<uint16_t>(v % 65535);
}

// Splits the hundredths in base 65535, which RVWideValue must share: 10000 is 1000000 = 15 * 65535
// + 16975, stored as 16975 and 15. With 15 bits for the upper part, the largest amount that fits
// is 21474508.79.
std::array<uint16_t, 2> RVWideSlots(double value) {
  const int64_t v = std::llround(value * 100);
  const int64_t a = v < 0 ? -v : v;
  uint16_t second = static_cast<uint16_t>((a / 65535) & 0x7FFF);
  if (v < 0) second = static_cast<uint16_t>(second | 0x8000);
  return {static_cast<uint16_t>(a % 65535), second};
}

double RVWideValue(uint16_t first, uint16_t second) {
  const double sign = (second & 0x8000) ? -1.0 : 1.0;
  return (first + static_cast<double>(second & 0x7FFF) * 65535) * sign / 100;
}

// The slot numbers must match those in WriteRVCalcFields. A wide figure also takes the slot after
// its own, which is why the numbers skip there.
bool ReadRVCalcFields(const TFormDataEntry& e, const TFormatSettings& fs, TRVCalcFields& f) {
  if (e[kFdInUse] != 1 || FormDataWord(e, 294) != 11111) return false;
  auto wide = [&](int slot) { return FloatToText2(RVWideValue(FormDataWord(e, slot), FormDataWord(e, slot + 1)), fs); };
  auto narrow = [&](int slot) { return FloatToText2(FormDataWord(e, slot) / 100.0, fs); };
  f.SpaarKeuze = std::clamp<int>(FormDataWord(e, 272), 1, 5);
  f.LeenKeuze = FormDataWord(e, 273);
  // The end balance is no unknown of a loan, so that choice falls back to the monthly payment, as
  // does a number outside 1 to 5.
  if (f.LeenKeuze == rkEind || f.LeenKeuze < 1 || f.LeenKeuze > 5) f.LeenKeuze = rkMaand;
  f.Hypotheek = FormDataWord(e, 274) == 1;
  f.LeenSoort = std::clamp<int>(FormDataWord(e, 275), 1, 3);
  f.GridBreedte = FormDataWord(e, 276);
  f.Spr_SI = wide(277);
  f.Spr_MI = wide(279);
  f.Spr_GE = wide(281);
  f.Spr_LT = narrow(283);
  f.LN_SI = wide(284);
  f.LN_MI = wide(286);
  f.LN_LT = narrow(288);
  f.LN_HWF = wide(289);
  f.Spr_PD = std::clamp<int>(FormDataWord(e, 291), 1, 12);
  f.LN_PD = std::clamp<int>(FormDataWord(e, 292), 1, 12);
  f.LN_Raf = narrow(293);
  f.Spr_JR = narrow(295);
  f.LN_JR = narrow(296);
  return true;
}

void WriteRVCalcFields(TFormDataEntry& e, const TFormatSettings& fs, const TRVCalcFields& f) {
  auto wide = [&](int slot, const std::string& text) {
    const auto w = RVWideSlots(RVCalcNumber(text, 2, fs));
    SetFormDataWord(e, slot, w[0]);
    SetFormDataWord(e, slot + 1, w[1]);
  };
  auto narrow = [&](int slot, const std::string& text, int decimals) {
    // Rates are parsed with three decimals but the slot keeps two: 3.125 is stored as 313 and
    // comes back as 3.13.
    SetFormDataWord(e, slot, RVNarrowSlot(RVCalcNumber(text, decimals, fs)));
  };
  SetFormDataWord(e, 272, static_cast<uint16_t>(f.SpaarKeuze));
  SetFormDataWord(e, 273, static_cast<uint16_t>(f.LeenKeuze));
  SetFormDataWord(e, 274, f.Hypotheek ? 1 : 0);
  SetFormDataWord(e, 275, static_cast<uint16_t>(f.LeenSoort));
  SetFormDataWord(e, 276, static_cast<uint16_t>(std::clamp(f.GridBreedte, 0, 65535)));
  wide(277, f.Spr_SI);
  wide(279, f.Spr_MI);
  wide(281, f.Spr_GE);
  narrow(283, f.Spr_LT, 2);
  wide(284, f.LN_SI);
  wide(286, f.LN_MI);
  narrow(288, f.LN_LT, 2);
  wide(289, f.LN_HWF);
  SetFormDataWord(e, 291, static_cast<uint16_t>(f.Spr_PD));
  SetFormDataWord(e, 292, static_cast<uint16_t>(f.LN_PD));
  narrow(293, f.LN_Raf, 3);
  // The mark ReadRVCalcFields requires; without it the stored fields would be ignored.
  SetFormDataWord(e, 294, 11111);
  narrow(295, f.Spr_JR, 3);
  narrow(296, f.LN_JR, 3);
}

}  // namespace kv
