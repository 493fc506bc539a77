// The value of the household's possessions on a date: what they cost, or what is left of it
// after straight-line depreciation over their months.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What a booking proposes for a new possession: its description, the two sources, the
// document and counterparty ids, the amount in euro and the date.
struct TBezVoorstel {
  std::string Naam;
  int VanBron = 0;
  int NaarBron = 0;
  int DigiDocNr = 0;
  int RelatieNr = 0;
  double Bedrag = 0;
  TDateTime Datum = 0;
};

// The total value of the possessions owned on the date (a date after today counts as today):
// their purchase values, or with residual their depreciated or current values.
double CalcBezittingenTotaal(const Book& book, const Session& session, bool residual, TDateTime date);

// The value after straight-line depreciation over `months` months of 30.4375 days: it drops
// by value / months once per whole month since the purchase; 0 before the purchase and from
// the end of the period on.
double AfschrijvingsWaarde(int months, TDateTime date, TDateTime purchaseDate, double value);

}  // namespace kv
