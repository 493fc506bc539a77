// The accounting overviews on paper: the grids of the shown tab under their labels, through the
// print engine's job (the options dialog first). The assets tab prints its three grids one below
// the other under the title "Vermogen overzicht"; the distribution tab its two grids side by side
// in the months mode and one after the other in the years mode; the transfers and balances tabs
// their one grid under its label.
#pragma once

#include <string>
#include <vector>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVBook.h"

namespace kv {

// One grid to print: its model, its printer, the label printed above it and whether it shows.
struct TBHPrintGrid {
  TKVGridModel* Grid = nullptr;
  TKVGridPrinter* Printer = nullptr;
  std::string Label;
  bool Shown = true;
};

// Two grids side by side, page by page until both are done: the left one from the left margin,
// the right one from the middle of the printable width, each under its label (the right label
// `rightLabelShift` mm further right); a table that does not fit goes on at the top of the next
// page.
void PrintGridsSideBySide(Book& book, TPrintEngine& engine, const TPrintSettingsRec& settings, int& y,
                          const TBHPrintGrid& left, const TBHPrintGrid& right, int rightLabelShift);

// The window's print settings as it sets them when it shows: the options dialog offers only the
// font size.
void BHPreparePrintSettings(Book& book);

// Prints tab `tab` (0..3); `grids` are the accounts, assets and loans grids of tab 0, the income
// and expense grids of tab 1 and the one grid of tabs 2 and 3. `caption` is the window's
// caption (the title on tab 1). False when nothing was printed.
bool PrintBHOverzicht(Book& book, TPrintEngine& engine, int tab, bool monthsMode, const std::string& caption,
                      const std::vector<TBHPrintGrid>& grids);

}  // namespace kv
