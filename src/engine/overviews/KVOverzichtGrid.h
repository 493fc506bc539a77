// What the fillers of the accounting overviews share: sizing a grid anew, the amounts in the
// display currency, whether a source exists in a range of years, names in the order the
// overviews sort them, and the module name of their error reports.
#pragma once

#include <cstdint>
#include <string>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

// The module the fillers report their failures under.
inline constexpr const char* kOverzichtModule = "KV_InkUitVerdFillGrid";

// Sizes the grid anew (every cell empty, flags 0) with `fixedRows` fixed rows (-1: keep its
// own), keeping its fixed columns as far as the new size allows; the rows below the fixed
// ones become its data rows.
void SizeOverzichtGrid(TKVGridModel& g, int rows, int cols, int fixedRows = -1);

// The grid without rows of data: one empty row below its fixed rows, an empty sort range.
void EmptyOverzichtGrid(TKVGridModel& g);

// An amount in euro in the display currency of the session.
double ToValuta(const Session& session, double euro);

// Whether the source has a sub-page in any year of firstYear..lastYear.
bool BronBestaat(const Book& book, int bron, int firstYear, int lastYear);

// Names compared without regard to case: true when a sorts before b.
bool NaamVoor(const std::string& a, const std::string& b);

// Flags of one whole row: assigned, or added to what the cells have.
void SetRowFlags(TKVGridModel& g, int row, uint32_t flags);
void AddRowFlags(TKVGridModel& g, int row, uint32_t flags);

// The cell as a number (0 for an empty or unassigned cell).
double CellNumber(const TKVGridModel& g, int col, int row);

}  // namespace kv
