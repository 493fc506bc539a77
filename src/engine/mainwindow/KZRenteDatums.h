// The switch between booking dates and interest dates: every transaction is ordered by its
// effective date, which the setting ShowRenteDate takes from its interest date or from its
// booking date. Switching moves the transactions whose effective date changes to their new
// place and computes the balances anew.
#pragma once

#include "engine/core/KVBook.h"

namespace kv {

// Flips ShowRenteDate, gives every transaction the effective date of the new setting and lets
// the list place those whose date changed (RedateWOS, TWOSList::Redate): back where each stood when the
// list last showed these dates, else behind the last of its new day in the order they stood.
// Transactions whose two dates are equal never move, so switching on and off again gives every
// day the order it had. The balances are computed anew afterwards (the caller refreshes buttons
// and formulas). Returns the number of transactions moved among those that kept their date.
int RenteBoekDatumsExecute(Book& book);

}  // namespace kv
