/*
 * Runs one search over the rows a grid shows and reacts to hits by moving the current cell,
 * flagging cells or marking rows. The text is classified once as date, number or expression, and
 * that choice decides which typed cells can match. The walk follows shown rows, while flags,
 * values and marks are reached through the stored row that GetDataRow gives. LastHitRow,
 * LastHitCol and marked_ outlive the call: the first two tell a repeated search where to resume,
 * the last which flags to take off first.
 */
#include "engine/components/grid/KVGridSearch.h"

#include <algorithm>

#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/core/Zoekstr.h"

namespace kv {

namespace detail {
namespace {

enum class TSearchKind { Expression, Number, Date };

// A date as the short date format writes one: numbers between date separators, nothing else
// ("12-5", "31-01-2024"); "12.5" is a number, not the twelfth of May.
bool ReadsAsShortDate(const std::string& text, const TFormatSettings& fs, TDateTime today, TDateTime& date) {
  if (text.find(fs.DateSeparator) == std::string::npos) return false;
  for (char c : text)
    if (c != fs.DateSeparator && (c < '0' || c > '9')) return false;
  // Digits and separators alone do not settle it: with "-" as separator, "-5" also gets this far,
  // and a zero from TextToDate sends the text on to the number test.
  date = TextToDate(text, fs, today);
  return date != 0;
}

}  // namespace
}  // namespace detail

int TKVGridSearch::SearchText(TKVGridModel& grid, const std::string& text, bool fromLastHit, bool includeFixed,
                              bool markCells, bool selectRows) {
  // Declared outside the try, so a failure halfway still returns the hits counted so far.
  int count = 0;
  try {
    const TFormatSettings& fs = grid.FormatSettings;
    detail::TSearchKind kind = detail::TSearchKind::Expression;
    TDateTime date = 0;
    double number = 0;
    if (detail::ReadsAsShortDate(text, fs, grid.Today(), date)) kind = detail::TSearchKind::Date;
    else if (ParseNumber(text, number, false, fs)) kind = detail::TSearchKind::Number;
    // The expression also serves the windows' extra texts, whatever the kind.
    const TZoekString expression = ConvertZoekString(text);

    const int rows = grid.GetRows();
    const int cols = grid.GetColumns();
    grid.MarkCells = markCells;
    for (const auto& [c, r] : marked_)
      if (c < cols && r < rows) grid.CellFlags(c, r) &= ~cfMarked;
    marked_.clear();
    const bool hasMarkColumn = grid.SelectedColumn() >= 0 && grid.SelectedColumn() < cols;
    if (hasMarkColumn) grid.MarkAllRows(false);
    selectRows = selectRows && hasMarkColumn;
    const bool allHits = markCells || selectRows;

    const int firstRow = includeFixed ? 0 : grid.FixedRows();
    const int firstCol = includeFixed ? 0 : grid.FixedCols();
    const int startRow = fromLastHit ? std::max(LastHitRow, 0) : firstRow;
    const int previousRow = grid.Row;
    for (int r = startRow; r < rows && (allHits || count == 0); ++r) {
      if (!grid.RowShown(r)) continue;  // hidden by a filter
      const int stored = grid.GetDataRow(r);
      int c = firstCol;
      // After a hit at row 4, column 2 the search resumes at row 4, column 3; later rows start at
      // firstCol again.
      if (fromLastHit && r == LastHitRow) c = std::max(c, LastHitCol + 1);
      for (; c < cols && (allHits || count == 0); ++c) {
        std::string special;
        if (OnGetSpecialSearchString) OnGetSpecialSearchString(c, stored, special);
        uint32_t& flags = grid.CellFlags(c, stored);
        const TCellValue& value = grid.CellData(c, stored);
        bool hit = false;
        double d = 0;
        if (!(flags & cfEmpty)) {
          switch (kind) {
            case detail::TSearchKind::Expression:
              hit = (flags & cfText) && CheckZoekString(expression, grid.GetCellText(ctmScreen, stored, c));
              break;
            case detail::TSearchKind::Number:
              // The stored value must be equal, not the shown one: 12.347 displayed with two
              // decimals is not found by 12.35.
              hit = (flags & (cfFloat | cfCurrency)) && VarToNumber(value, fs, d) && d == number;
              break;
            case detail::TSearchKind::Date:
              hit = (flags & cfDate) && value.IsNumeric() && VarToNumber(value, fs, d) && d == date;
              break;
          }
        }
        // Stands outside the cfEmpty test, so an empty cell can still hit on its extra text.
        if (!hit && !special.empty()) hit = CheckZoekString(expression, special);
        if (!hit) continue;
        if (count == 0) {
          LastHitRow = r;
          LastHitCol = c;
        }
        ++count;
        if (markCells) {
          if (!(flags & cfMarked)) {
            flags |= cfMarked;
            marked_.emplace_back(c, stored);
          }
          grid.RedrawCell(c, r);
        }
        if (selectRows) grid.MarkRow(stored);
      }
    }
    // MarkAllRows does not update the count and MarkRow does, so a search without row selection
    // has to recount here.
    if (hasMarkColumn && !selectRows) grid.CountMarkedRows();

    const std::string quoted = "\"" + text + "\"";
    if (count == 0) ShowInformation(quoted + " niet gevonden.");
    else if (!fromLastHit && markCells)
      ShowInformation(quoted + " is " + std::to_string(count) + " keer gevonden en gemarkeerd.");
    else if (!fromLastHit && selectRows)
      ShowInformation(quoted + " is " + std::to_string(count) + " keer gevonden en de rijen zijn geselecteerd.");

    // The inner min keeps the lower bound of clamp from passing the upper one: with one row that
    // is also fixed, the range is 0..0. Otherwise the current cell stays out of the fixed rows,
    // even after a hit in a header.
    const int row = std::clamp(LastHitRow, std::min(grid.FixedRows(), rows - 1), rows - 1);
    const int col = std::clamp(LastHitCol, std::min(grid.FixedCols(), cols - 1), cols - 1);
    if (grid.RowShown(row)) grid.SetCurrentCell(col, row);
    if (markCells) {
      grid.Repaint();
    } else {
      grid.RedrawRow(previousRow);
      grid.RedrawRow(grid.Row);
    }
  } catch (const std::exception& e) {
    ShowInternalError("Fout tijdens het zoeken", e.what());
  }
  return count;
}

}  // namespace kv
