// A grid's cells as text: the cells a text export takes (the whole table, the selection, or
// the selection under its header rows and columns), the lines of a text file or of the
// clipboard, the text file itself, and text from the clipboard cut into cells.
#pragma once

#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"

namespace kv {

// The rows (stored) and columns a text export takes, in the order it writes them.
struct TExportCells {
  std::vector<int> Rows;
  std::vector<int> Cols;
};

// Without `selection` every row in shown order, rows hidden by a filter included, with every
// column. With `selection` the rows and columns of the selected rectangle; with `includeFixed`
// as well, the fixed rows come first and each row starts with the fixed columns.
TExportCells ExportCells(const TKVGridModel& grid, bool selection, bool includeFixed);

// The lines of a text file: the cells' texts in plain form (amounts with two decimals, yes/no
// as 1/0) between `separator`s. A text cell is enclosed in double quotes, and so is any other
// text holding the separator, a double quote or a line break; a double quote inside a quoted
// text is doubled, so that the file reads back into the same cells.
std::vector<std::string> TextFileLines(const TKVGridModel& grid, bool selection, bool includeFixed, char separator);

// Writes the lines, after `firstLine` when it is not empty, as Windows-1252 text with CR LF
// line ends. An existing file is only overwritten after the user agreed; a file that cannot be
// written is reported and the old one stays. True when written.
bool SaveAsText(const TKVGridModel& grid, const std::string& fileName, bool selection, bool includeFixed,
                const std::string& firstLine, char separator);

// The text the clipboard gets: the cells' plain texts separated by TAB, lines joined by CR LF
// without a line break after the last one, after `firstLine` and a line break when it is not
// empty.
std::string ClipboardText(const TKVGridModel& grid, bool selection, bool includeFixed, const std::string& firstLine);

// Puts text into the cells from (col, row) on (stored rows): a TAB moves one column to the
// right, a line end (CR LF, LF or CR) to the next row back at `col`. Each piece is stored as
// text where it lies inside the grid; pieces outside are dropped. Cutting stops below the last
// row. The caller repaints.
void PasteText(TKVGridModel& grid, int row, int col, const std::string& text);

}  // namespace kv
