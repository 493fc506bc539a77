// The transaction list on paper: the list's title and subtitle, a boxed table of the period's
// balances (a source or group) or of the total amount (a selection or search), then the grid.
#pragma once

#include <string>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/transactions/KZOverLijst.h"
#include "engine/transactions/KZOverLijstFormData.h"  // kOverLijstFormTag, which keys the print settings

namespace kv {

// "Bron: ", "Selectie: ", "Groep: ", "Omschrijving Zoekopdracht: " or "Opmerking Zoekopdracht: "
// with the list's item; "" for the other lists.
std::string OverLijstPrintSubtitle(const TOverLijst& list);
// " in de periode " and the period's two dates joined by " t/m ".
std::string OverLijstPrintPeriod(const TOverLijst& list);

// Prints the list with `caption` as title through the engine's job (the options dialog
// first); the window's print settings are read from and written back to the book. False when
// nothing was printed.
bool PrintOverLijst(TOverLijst& list, TKVGridModel& grid, TKVGridPrinter& printer, TPrintEngine& engine,
                    const std::string& caption);

}  // namespace kv
