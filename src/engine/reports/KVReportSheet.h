// The report worksheet: 26 columns "A" to "Z" by 500 rows of cells holding what the user typed,
// with what the last recalculation derived from each (its class, number, error), and the two
// text operations that keep a formula's references valid: blank removal and the shift of its
// addresses after rows or columns were inserted or deleted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr int kReportColumns = 26;
inline constexpr int kReportRows = 500;
inline constexpr std::size_t kReportErrorDetailMax = 40;  // characters of ErrorDetail

struct ReportEntry {
  std::string Text;        // as typed: a number, a text, "=formula", "$text formula", "#..." or empty
  bool IsNumber = false;   // the cell holds a number (typed or computed)
  double Value = 0;        // the number; 0 for texts and empty cells
  bool Computed = false;   // the value is known in the current recalculation
  bool IsFormula = false;  // Text starts with "="
  uint8_t ErrorCode = 0;   // code of the report error table; 0 = none
  std::string ErrorDetail;  // replaces "$ERR$" in the message; at most 40 characters
  int32_t ListEndRow = 0;   // a list cell: the last row the list filled; 0 = never expanded
};

// The cells, column by column (all rows of column A first), and the used size.
class TReportSheet {
public:
  TReportSheet() : cells_(static_cast<std::size_t>(kReportColumns) * kReportRows) {}

  // Column 1..26, row 1..500; anything else throws std::out_of_range.
  ReportEntry& Cell(int column, int row);
  const ReportEntry& Cell(int column, int row) const;

  // Every cell back to empty; the used size stays.
  void Clear();

  uint16_t RowCount = kReportRows;     // rows in use, 1..500
  uint16_t ColCount = kReportColumns;  // columns in use, 1..26

private:
  std::vector<ReportEntry> cells_;
};

// "B12": the column's letter followed by the row number.
std::string CellAddress(int column, int row);

// Deletes the blanks of a formula ("=..." after trimming) that stand outside double quotes and
// outside the name brackets of BRON, GROEP, BELFONDS, FORMULE and the words ending in NAAR.
// Any other text is left as it is.
void RemoveFormulaBlanks(std::string& formula);

// Moves the relative addresses of one cell text after columns or rows were inserted or deleted:
// a column at or after `firstColumn` moves by `columnShift`, a row at or after `firstRow` by
// `rowShift`; a part with "$" before it stays. Blanks are removed first (that change stays).
// When a moved address would leave the used sheet (`colCount` x `rowCount`), the user is
// warned, the text keeps its addresses and the result is false.
bool AdjustFormulaAddresses(std::string& formula, int columnShift, int firstColumn, int rowShift, int firstRow,
                            int colCount, int rowCount);

// After rows were inserted (shift > 0) or deleted (shift < 0) at `firstRow` and the cells moved:
// the extent of every list moves with the rows it filled, so that its next expansion clears its
// own rows and no others. An extent never lies above its list cell.
void ShiftListEndRows(TReportSheet& sheet, int firstRow, int shift);

inline constexpr const char* kReportAdjustOutside =
    "Het aanpassen van de adressen in de formule resulteert in adressen buiten het bereik van het werkblad! "
    "Adressen niet aangepast.";

}  // namespace kv
