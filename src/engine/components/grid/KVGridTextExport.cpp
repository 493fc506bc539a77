/*
 * Converts between grid cells and delimited text in both directions. For output, ExportCells picks
 * the stored rows and columns, Lines joins their texts, and a field function decides the form: the
 * text file quotes through FileField, the clipboard takes the texts as they are. SaveAsText adds
 * the Windows-1252 conversion and the writing to disk. PasteText goes the other way and cuts only
 * at tabs and line ends, so double quotes stay part of the cell text.
 */
#include "engine/components/grid/KVGridTextExport.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"

namespace kv {

namespace detail {
namespace {

// Both ends are included; a range such as 0 to -1 adds nothing, which callers rely on for empty
// grids and selections.
void AddRange(std::vector<int>& out, int from, int to) {
  for (int i = from; i <= to; ++i) out.push_back(i);
}

// One field of a text file. Text cells are always quoted, as the program has always written
// them; other texts only when they would otherwise break the line into other fields.
std::string FileField(const TKVGridModel& grid, int col, int row, char separator) {
  const std::string text = grid.GetCellText(ctmClipboard, row, col);
  const uint32_t f = grid.CellFlags(col, row);
  const TCellValue& v = grid.CellData(col, row);
  // The text flag alone is not enough: cells also flagged empty or date, and cells holding no
  // value, are quoted only when their text breaks the line.
  const bool textCell = (f & cfText) && !(f & (cfEmpty | cfDate)) && !v.IsUnassigned() && !v.IsNull();
  const bool breaksLine = text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos;
  if (!textCell && !breaksLine) return text;
  std::string out = "\"";
  for (char c : text) {
    // Doubling inner quotes lets a reader tell them from the closing one: say "hi" is written as
    // "say ""hi""".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// The lines of the export, each cell's text made by `field`.
template <class Field>
std::vector<std::string> Lines(const TKVGridModel& grid, bool selection, bool includeFixed, char separator,
                               Field field) {
  const TExportCells cells = ExportCells(grid, selection, includeFixed);
  std::vector<std::string> lines;
  lines.reserve(cells.Rows.size());
  for (int row : cells.Rows) {
    std::string line;
    for (std::size_t i = 0; i < cells.Cols.size(); ++i) {
      if (i > 0) line += separator;
      // The field function takes column before row, the reverse of GetCellText.
      line += field(cells.Cols[i], row);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace
}  // namespace detail

TExportCells ExportCells(const TKVGridModel& grid, bool selection, bool includeFixed) {
  TExportCells cells;
  const int rows = grid.GetRows();
  const int cols = grid.GetColumns();
  // The whole table already holds the fixed rows and columns, so includeFixed plays no part here.
  if (!selection) {
    for (int r = 0; r < rows; ++r) cells.Rows.push_back(grid.GetDataRow(r));
    detail::AddRange(cells.Cols, 0, cols - 1);
    return cells;
  }
  // The selection as far as it lies inside the grid.
  const TGridRect& s = grid.Selection;
  if (includeFixed) {
    // Fixed rows are added by their own index, without GetDataRow, so shown and stored position
    // are taken to be the same for them. The min keeps a fixed count larger than the grid from
    // running past its end.
    detail::AddRange(cells.Rows, 0, std::min(grid.FixedRows(), rows) - 1);
    detail::AddRange(cells.Cols, 0, std::min(grid.FixedCols(), cols) - 1);
  }
  for (int r = std::max(s.Top, 0); r <= std::min(s.Bottom, rows - 1); ++r) cells.Rows.push_back(grid.GetDataRow(r));
  detail::AddRange(cells.Cols, std::max(s.Left, 0), std::min(s.Right, cols - 1));
  return cells;
}

std::vector<std::string> TextFileLines(const TKVGridModel& grid, bool selection, bool includeFixed, char separator) {
  return detail::Lines(grid, selection, includeFixed, separator,
                       [&](int col, int row) { return detail::FileField(grid, col, row, separator); });
}

bool SaveAsText(const TKVGridModel& grid, const std::string& fileName, bool selection, bool includeFixed,
                const std::string& firstLine, char separator) {
  std::error_code ec;
  // Asked before any work is done; a refusal returns false without an error message. An empty name
  // skips the question and is turned into an error below.
  if (!fileName.empty() && std::filesystem::exists(fileName, ec) &&
      !AskConfirmation("De file \"" + fileName + "\" bestaat reeds! Wilt u deze overschrijven?"))
    return false;
  try {
    // Thrown inside the try so that a missing name gets the same message as a failed write.
    if (fileName.empty()) throw std::invalid_argument("no file name");
    // The whole content is put together before the file is touched, so a failure while making the
    // lines leaves an existing file as it was.
    std::string bytes;
    if (!firstLine.empty()) bytes += Utf8ToCp1252(firstLine) + "\r\n";
    // Every line gets a line end, the last one too, unlike the clipboard text.
    for (const std::string& line : TextFileLines(grid, selection, includeFixed, separator))
      bytes += Utf8ToCp1252(line) + "\r\n";
    WriteFileSafely(fileName, bytes);
    return true;
  } catch (const std::exception&) {
    ShowError("Fout bij het aanmaken of schrijven naar de file \"" + fileName + "\"!");
    return false;
  }
}

std::string ClipboardText(const TKVGridModel& grid, bool selection, bool includeFixed, const std::string& firstLine) {
  const std::vector<std::string> lines = detail::Lines(
      grid, selection, includeFixed, '\t', [&](int col, int row) { return grid.GetCellText(ctmClipboard, row, col); });
  std::string text;
  if (!firstLine.empty()) text = firstLine + "\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

// Example: "a", TAB, "b", CR LF, "c" pasted at column 2, row 5 puts a in column 2 and b in column
// 3 of row 5, and c in column 2 of row 6.
void PasteText(TKVGridModel& grid, int row, int col, const std::string& text) {
  int r = row;
  int c = col;
  const auto store = [&](std::string piece) {
    // Pieces outside the grid are dropped here while the caller's position still moves on, so
    // later pieces keep their right cells.
    if (r >= 0 && c >= 0 && r < grid.GetRows() && c < grid.GetColumns()) grid.CellData(c, r) = std::move(piece);
  };
  std::size_t pos = 0;
  while (r < grid.GetRows()) {
    const std::size_t tab = text.find('\t', pos);
    const std::size_t eol = text.find_first_of("\r\n", pos);
    if (tab == std::string::npos && eol == std::string::npos) break;
    // A search without result gives npos, the largest value, so a missing tab loses this
    // comparison and a missing line end wins it for the tab.
    if (tab < eol) {
      store(text.substr(pos, tab - pos));
      ++c;
      pos = tab + 1;
    } else {
      store(text.substr(pos, eol - pos));
      // CR LF counts as one line end; taking the CR alone would leave the LF to start another row.
      // At the end of the text compare just sees fewer characters.
      pos = eol + (text.compare(eol, 2, "\r\n") == 0 ? 2 : 1);
      ++r;
      c = col;
    }
  }
  // The last piece has no separator after it. Text that ends in a line end leaves nothing here, so
  // the cell below is not overwritten with an empty text.
  if (pos < text.size()) store(text.substr(pos));
}

}  // namespace kv
