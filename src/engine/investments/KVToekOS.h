// The future transactions window's logic, apart from its controls: the table of the book's
// future transactions (row n of the unsorted table is future transaction n), the rows an action
// works on, deleting them, and carrying them out now: a transaction dated after today is booked
// today, one dated earlier keeps its dates, a fund purchase or sale is booked as the linked fund
// booking. A transaction the book refuses stays in the future list and is named afterwards.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

inline constexpr int kToekOSColumns = 7;
inline constexpr int kToekOSTag = 67;

// The column widths (columns 1..6) when the window has none stored.
inline constexpr int kToekOSDefaultWidths[6] = {80, 300, 140, 140, 100, 140};

// The window's remembered layout: the widths of columns 1..6 as shown on this screen, and the
// sort column and mode of the table.
struct TToekOSLayout {
  std::array<int, kToekOSColumns - 1> Widths{};
  int SortColumn = 0;
  int SortMode = 0;
};

// The layout from the window's entry: widths stored at 96 pixels per inch are shown times
// `ppiFactor`; an entry without stored values, or with a stored width 0 of column 2, gives the
// default widths (its sort stays as stored).
TToekOSLayout ReadToekOSLayout(const TFormDataEntry& entry, double ppiFactor);
// The layout into the entry, the widths divided by `ppiFactor` again.
void WriteToekOSLayout(TFormDataEntry& entry, const TToekOSLayout& layout, double ppiFactor);

// Fills the table: a header row, one row per future transaction in list order (dated before
// today in the red alternative font), then sorts it by its sort column and mode.
void FillToekOSGrid(const Book& book, const Session& session, TKVGridModel& grid);

// The future transactions an action works on: the marked rows' transactions, or without marks
// the selected row's, in ascending order. Empty without future transactions (`count`).
std::vector<int> ToekOSActionRows(const TKVGridModel& grid, int selectedShownRow, int count);

// Deletes the future transactions `indices` (their remarks stay), the highest first.
void DeleteToekOS(Book& book, std::vector<int> indices);

struct TToekOSUitvoerResult {
  int Booked = 0;
  int Locked = 0;                      // skipped: their closed year was not opened
  std::vector<std::string> Refused;    // the descriptions of those the book refused
};

// Books the future transactions `indices`, the highest first, each after the closed-year
// question; a booked one leaves the future list. A refused one stays, and the result names it.
TToekOSUitvoerResult UitvoerenToekOS(Book& book, Session& session, std::vector<int> indices);

// Prints the table under the window's caption with the window's print settings; false when the
// user cancelled or nothing was printed.
bool PrintToekOSTabel(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& grid,
                      TKVGridPrinter& printer);

// The message after a run that kept refused transactions; "" when none was refused.
std::string ToekOSRefusedMessage(const TToekOSUitvoerResult& result);

}  // namespace kv
