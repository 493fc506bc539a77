// The value of the household's possessions on a date: what they cost, or what is left of it
// after straight-line depreciation over their months.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The total value of the possessions owned on the date (a date after today counts as today):
// their purchase values, or with residual their depreciated or current values.
double CalcBezittingenTotaal(const Book& book, const Session& session, bool residual, TDateTime date);

// The value after straight-line depreciation over `months` months of 30.4375 days: it drops
// by value / months once per whole month since the purchase; 0 before the purchase and from
// the end of the period on.
double AfschrijvingsWaarde(int months, TDateTime date, TDateTime purchaseDate, double value);

}  // namespace kv
