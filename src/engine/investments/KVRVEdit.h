// The interest-history editor's rules apart from its controls: the list of histories with
// "[Geen]", names unique in any case, the rates of the working copy kept in date order (a rate
// added on a day that has rates goes after them), the values proposed for a new rate, the grid
// of rates, and the rate dialog's conversion between effective and nominal rate with its check.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVSession.h"
#include "engine/investments/KVRVTools.h"

namespace kv {

inline constexpr const char* kRVGeen = "[Geen]";

// The history names with their numbers, sorted by name, with "[Geen]" (number 0).
std::vector<std::pair<std::string, int>> RVVerloopList(const TRenteHistories& rentes);
// The list's order: by name without regard to case, equal names in their order.
void RVSortVerloopList(std::vector<std::pair<std::string, int>>& list);
// The highest history number (0 when there is none).
int RVMaxNummer(const TRenteHistories& rentes);

// True, after the warning, when `naam` equals one of `names` ignoring the case of a to z.
bool RVNaamBestaat(const std::vector<std::string>& names, const std::string& naam);

// The values the rate dialog starts with for a new rate: today, rate 0, the rest from the last
// rate of the working copy (or nominal, 1 payout, no deposit, 1 year).
RenteRec RVProposedRate(const TRenteHistories& rentes, TDateTime today);
// Puts a rate into the working copy in date order (after the rates of its day) with its nominal
// rate derived; gives its index (1-based).
int RVInsertRente(TRenteHistories& rentes, RenteRec rate, uint16_t nummer);
// Removes rate r (1-based); nothing for an index outside the working copy.
void RVDeleteRente(TRenteHistories& rentes, int r);

// The rates grid: 7 columns, two heading rows, a row per rate (an empty row without rates).
void FillRVEditGrid(TKVGridModel& g, const TRenteHistories& rentes);

// The rate dialog: the other field's text after a change of one (2 decimals), or "" when the
// text is no number.
std::string RVConvertRente(const std::string& text, bool fromNominal, int payouts, const TFormatSettings& fs);
// A rate field ("Rente effectief (%)", "Rente nominaal (%)"): a number from 0 up to (not
// including) 100; read into `rate`, or false after the refusal that names the field.
bool RVReadRente(const std::string& text, const std::string& field, const TFormatSettings& fs, double& rate);

}  // namespace kv
