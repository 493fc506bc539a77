#include "core/KZBezittingen.h"

#include <cmath>
#include <cstdint>

namespace kv {

double AfschrijvingsWaarde(int years, TDateTime date, TDateTime purchaseDate, double value) {
  if (date < purchaseDate || years <= 0) return 0;
  constexpr int64_t kMsPerDay = 86400000;
  constexpr int64_t kMsPerYear = kMsPerDay * 36525 / 100;  // 365.25 days
  const int64_t ms = std::llround((date - purchaseDate) * static_cast<double>(kMsPerDay));
  const int64_t n = ms / kMsPerYear;
  return n < years ? value - value * static_cast<double>(n) / years : 0;
}

double CalcBezittingenTotaal(const Book& book, const Session& session, bool residual, TDateTime date) {
  const TDateTime today = session.Today();
  if (date > today) date = today;
  double total = 0;
  for (const WBezittingen& b : book.Bezittingen) {
    if (b.Datum > date) continue;
    if (b.NietInBezit != 0) {
      // Gone from the household: it counts only before the day it left, when that is known.
      const TDateTime left = EncodeDate(b.VerkoopJaar, b.VerkoopMaand, b.VerkoopDag);
      if (b.VerkoopJaar < 1981 || !(date < left)) continue;
    }
    if (!residual)
      total += b.Aanschafwaarde;
    else if (b.Afschrijving > 0)
      total += AfschrijvingsWaarde(b.Afschrijving, date, b.Datum, b.Aanschafwaarde);
    else
      total += b.HuidigeWaarde;
  }
  return total;
}

}  // namespace kv
