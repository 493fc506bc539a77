// The switch between booking dates and interest dates: every transaction is ordered by its
// effective date, which the setting ShowRenteDate takes from its interest date or from its
// booking date. Switching moves the transactions whose effective date changes to their new
// place and computes the balances anew.
#pragma once

#include "engine/core/KVBook.h"

namespace kv {

// Flips ShowRenteDate, gives every transaction the effective date of the new setting and moves
// those now out of order: later ones forward before the first transaction of an equal or later
// date, earlier ones back after the last of an equal or earlier date. Transactions whose two
// dates are equal never move, so switching on and off again gives their order back. The
// balances are computed anew afterwards (the caller refreshes buttons and formulas). Returns
// the number of transactions moved.
int RenteBoekDatumsExecute(Book& book);

}  // namespace kv
