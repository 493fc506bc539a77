/*
 * Keeps the list of interest histories and the dated rates of one history for an editor: it sorts
 * and checks names, proposes, inserts and deletes rates, and fills the grid that shows them. Rates
 * live in Verloop from index 1 on; element 0 is not a rate, and inserting, deleting and drawing
 * rely on that. Insertion searches by date and so needs the rates already in date order, which it
 * preserves. The last functions convert and check the text of a rate field.
 */
#include "engine/investments/KVRVEdit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KVRegional.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Upper case of a to z only.
std::string RVEditUpperAZ(std::string s) {
  // Other characters keep their value, so two names that differ in the case of an accented letter
  // count as different.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::vector<std::pair<std::string, int>> RVVerloopList(const TRenteHistories& rentes) {
  std::vector<std::pair<std::string, int>> list;
  for (const SpaarReks& s : rentes.SpaarRekArray) list.emplace_back(s.Naam, s.Nummer);
  // Added before the sort, so it takes its alphabetical place and is not pinned to the top.
  list.emplace_back(kRVGeen, 0);
  RVSortVerloopList(list);
  return list;
}

void RVSortVerloopList(std::vector<std::pair<std::string, int>>& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return AnsiUpperCase(a.first) < AnsiUpperCase(b.first);
  });
}

// Number 0 belongs to the "[Geen]" entry, so a history numbered above this result stays clear of
// it.
int RVMaxNummer(const TRenteHistories& rentes) {
  int m = 0;
  for (const SpaarReks& s : rentes.SpaarRekArray) m = std::max<int>(m, s.Nummer);
  return m;
}

// A name that is itself in `names` counts as taken, so a caller that renames has to leave the old
// name out of the list.
bool RVNaamBestaat(const std::vector<std::string>& names, const std::string& naam) {
  const std::string up = RVEditUpperAZ(naam);
  for (const std::string& n : names)
    if (RVEditUpperAZ(n) == up) {
      ShowWarning("De naam \"" + naam + "\" is al in gebruik. Kies een andere naam.");
      return true;
    }
  return false;
}

RenteRec RVProposedRate(const TRenteHistories& rentes, TDateTime today) {
  RenteRec r;
  // Because insertion keeps date order, the last element is the most recent rate.
  if (rentes.VerloopCount() > 0) r = rentes.Verloop.back();
  // The whole part of a TDateTime is the day; the time is cut off.
  r.Datum = std::floor(today);
  r.RenteEff = 0;
  r.RenteNom = 0;
  if (rentes.VerloopCount() == 0) {
    r.Effectief = false;
    r.AantUitk = 1;
    r.Deposito = false;
    r.DepMaanden = false;
    r.DepPeriode = 1;
    r.RenteVrijEinde = false;
  } else if (r.AantUitk < 1 || r.AantUitk > 12) {
    r.AantUitk = 1;
  }
  return r;
}

// The effective rate leads: a nominal rate passed in is overwritten. Scanning from the end with a
// strict comparison puts the new rate behind those of its day: with days 1, 3, 3, 5 at indexes 1
// to 4, a rate for day 3 gets index 4.
int RVInsertRente(TRenteHistories& rentes, RenteRec rate, uint16_t nummer) {
  rate.Nummer = nummer;
  const double n = std::max<int>(1, rate.AantUitk);
  const double nom = NomFromEff(rate.RenteEff, static_cast<int>(n));
  // A conversion without a finite result is stored as 0, so no infinity or NaN enters the history.
  rate.RenteNom = std::isfinite(nom) ? static_cast<float>(nom) : 0.0f;
  auto& v = rentes.Verloop;
  std::size_t at = v.size();
  while (at > 1 && v[at - 1].Datum > rate.Datum) --at;
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), rate);
  return static_cast<int>(at);
}

void RVDeleteRente(TRenteHistories& rentes, int r) {
  // Index 0 is refused as well, since that element is not a rate. After a removal the later rates
  // move down one index.
  if (r <= 0 || r > rentes.VerloopCount()) return;
  rentes.Verloop.erase(rentes.Verloop.begin() + r);
}

void FillRVEditGrid(TKVGridModel& g, const TRenteHistories& rentes) {
  const int count = rentes.VerloopCount();
  const int rows = count > 0 ? count + 2 : 3;
  g.SetGridSize(rows, 7, 2, 0);
  const uint32_t types[7] = {cfDate | cfCentre, cfFloat | cfFixedDecimals | cfRightAlign, cfYesNo | cfCentre,
                             cfInteger | cfCentre, cfFloat | cfFixedDecimals | cfRightAlign, cfDate | cfCentre,
                             cfYesNo | cfCentre};
  const char* const heads[7][2] = {{"Datum", ""},     {"Rente", "effectief"},  {"Effectief", ""},
                                   {"Aantal/jaar", ""}, {"Rente", "nominaal"}, {"Deposito", "einddatum"},
                                   {"Rente einde", "looptijd"}};
  g.SetRealFixX(2);
  g.SetCurFixX(2);
  for (int c = 0; c < 7; ++c) {
    g.CellData(c, 0) = heads[c][0];
    g.CellData(c, 1) = heads[c][1];
    g.CellFlags(c, 0) = g.CellFlags(c, 1) = cfText | cfCentre;
    // Clears what an earlier fill left. The two deposit columns stay empty text for a rate without
    // a deposit.
    for (int r = 2; r < rows; ++r) {
      g.CellData(c, r) = TCellValue();
      g.CellFlags(c, r) = cfText;
    }
  }
  for (int i = 1; i <= count; ++i) {
    const RenteRec& r = rentes.Verloop[static_cast<std::size_t>(i)];
    // Two heading rows and counting from 1 put rate 1 in row 2.
    const int row = i + 1;
    for (int c = 0; c < 5; ++c) g.CellFlags(c, row) = types[c];
    g.CellData(0, row) = r.Datum;
    g.CellData(1, row) = static_cast<double>(r.RenteEff);
    g.CellData(2, row) = r.Effectief;
    g.CellData(3, row) = static_cast<int64_t>(r.AantUitk);
    g.CellData(4, row) = static_cast<double>(r.RenteNom);
    if (r.Deposito) {
      g.CellFlags(5, row) = types[5];
      g.CellFlags(6, row) = types[6];
      g.CellData(5, row) = AddDepositoPeriod(r);
      g.CellData(6, row) = r.RenteVrijEinde;
    }
  }
}

std::string RVConvertRente(const std::string& text, bool fromNominal, int payouts, const TFormatSettings& fs) {
  double v = 0;
  if (!ParseNumber(text, v, false, fs)) return "";
  const double out = fromNominal ? EffFromNom(v, payouts) : NomFromEff(v, payouts);
  // No finite result gives the same empty text as input that is no number.
  if (!std::isfinite(out)) return "";
  return FloatToTextDec(2, out, fs);
}

bool RVReadRente(const std::string& text, const std::string& field, const TFormatSettings& fs, double& rate) {
  return ReadNumberField(text, {.Name = field, .Min = 0, .Max = 100, .BelowMax = true, .Decimals = 3}, fs, rate);
}

}  // namespace kv
