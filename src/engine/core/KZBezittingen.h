// The value of the household's possessions on a date: what they cost, or what is left of it
// after straight-line depreciation over their years.
#pragma once

#include "core/KVBook.h"
#include "core/KVSession.h"
#include "platform/KVDateCore.h"

namespace kv {

// The total value of the possessions owned on the date (a date after today counts as today):
// their purchase values, or with residual their depreciated or current values.
double CalcBezittingenTotaal(const Book& book, const Session& session, bool residual, TDateTime date);

// The value after straight-line depreciation over `years` years of 365.25 days: it drops by
// value / years once per whole year since the purchase; 0 before the purchase and from the end
// of the period on.
double AfschrijvingsWaarde(int years, TDateTime date, TDateTime purchaseDate, double value);

}  // namespace kv
