// The savings and loan calculators of the interest window, apart from its controls: one quantity
// of a savings plan (start balance, monthly deposit, duration, end balance, yearly rate) or of a
// loan (amount, monthly payment, duration, yearly rate; annuity, linear or interest-only,
// optionally a mortgage with tax deduction) computed from the others, the table per period, the
// chart's series, and the inputs kept in the window's slots 272..296.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

// The unknowns.
enum TRVKeuze : int { rkStart = 1, rkMaand = 2, rkLooptijd = 3, rkEind = 4, rkRente = 5 };
// The loan kinds.
enum TRVLeenSoort : int { rlAnnuiteit = 1, rlLineair = 2, rlAflossingsvrij = 3 };

// The calculators' fields as the user types them, with the choices.
struct TRVCalcFields {
  std::string Spr_SI = "5000", Spr_MI = "200", Spr_GE = "10000", Spr_JR = "3", Spr_LT = "10";
  int Spr_PD = 1;
  std::string LN_SI = "10000", LN_MI = "500", LN_JR = "3", LN_LT = "10";
  int LN_PD = 1;
  std::string LN_Raf = "40", LN_HWF = "200";
  int SpaarKeuze = rkMaand;
  int LeenKeuze = rkMaand;
  int LeenSoort = rlAnnuiteit;
  bool Hypotheek = false;
  // Fields shown red: the monthly payment of an impossible loan, a negative duration or rate.
  bool LN_MI_Rood = false, LN_LT_Rood = false, LN_JR_Rood = false;
  int GridBreedte = 0;  // the table's width in pixels (0: the window's own)
};

// One row of the period table: month, start, interest, then the kind's columns.
using TRVCalcRow = std::vector<double>;

class TRVCalculator {
public:
  explicit TRVCalculator(const TFormatSettings& fs) : fs_(fs) {}

  // Reads one calculator's fields, clips values out of range (one warning), computes the
  // unknown and writes the values back into the fields; then the table. False when nothing was
  // computed (an impossible loan or task).
  bool Bereken(bool sparen, TRVCalcFields& f);

  // The values of the last computation.
  double Looptijd = 0, StartBedrag = 0, EindBedrag = 0, MaandBedrag = 0, JaarRente = 0;
  double Eigenwoningforfait = 0, RenteAftrek = 0;
  int Periodiek = 1;
  bool Sparen = true;
  int LeenSoort = rlAnnuiteit;
  bool Hypotheek = false;

  // The period table: a row per period and the "Totaal" row; its column titles.
  std::vector<TRVCalcRow> Rows;
  TRVCalcRow Totaal;
  std::vector<std::string> Columns;
  // Net monthly payments of the first and last period (0 without a mortgage).
  double NettoEerste = 0, NettoLaatste = 0;

  void VulSpaarTabel();
  void FillGrid(TKVGridModel& g, bool decimals) const;

  // The chart: series names and their points per period (X = month).
  struct TChart {
    std::string Header, YTitle, Y2Title, Layout;
    std::vector<std::string> Names;
    std::vector<std::vector<std::pair<double, double>>> Points;
  };
  TChart Grafiek() const;

private:
  void SpaarBerekening(int keuze);
  void AnnuiteitBerekening(int keuze);
  void LineairBerekening(int keuze);
  void AflossingsvrijBerekening(int keuze);
  void RoundFieldsToCents();
  void ToonSpaarWaarden(TRVCalcFields& f) const;
  int Periods() const;
  const TFormatSettings& fs_;
  bool impossible_ = false;
};

// The slots of a number: narrow (one slot, value x 100) and wide (two slots, with the sign in the
// second one's top bit), as stored and read back.
uint16_t RVNarrowSlot(double value);
std::array<uint16_t, 2> RVWideSlots(double value);
double RVWideValue(uint16_t first, uint16_t second);

// The calculators' fields in slots 272..296 of the window's entry; false (fields unchanged) when
// slot 294 does not hold 11111.
bool ReadRVCalcFields(const TFormDataEntry& e, const TFormatSettings& fs, TRVCalcFields& f);
void WriteRVCalcFields(TFormDataEntry& e, const TFormatSettings& fs, const TRVCalcFields& f);

}  // namespace kv
