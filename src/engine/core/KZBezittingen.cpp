#include "engine/core/KZBezittingen.h"

#include <cmath>

namespace kv {

double AfschrijvingsWaarde(int months, TDateTime date, TDateTime purchaseDate, double value) {
  if (date < purchaseDate || months <= 0) return 0;
  // Whole months of 30.4375 days (a year of 365.25 days in twelve).
  const double n = std::trunc((date - purchaseDate) / 30.4375);
  return n < months ? value - value * n / months : 0;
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
