// Editing the report worksheet without a window: committing a cell's text, clearing cells, the
// cell formats (flags of the grid's flag word kept in the view), cut, copy and paste inside the
// worksheet and from a clipboard text, and search and replace in the cells' texts. The window
// hands every command the grid's selection and shows the view afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/reports/KVReportCalc.h"

namespace kv {

// The eight line flags (single and double, left, right, top, bottom).
inline constexpr uint32_t kReportLineFlags = 0x1FE00;
inline constexpr uint32_t kReportColourFlags = cfBackground1 | cfBackground2 | cfBackground3;
inline constexpr uint32_t kReportFontFlags = cfAltFont1 | cfAltFont2;

inline constexpr const char* kReportNothingToPaste =
    "Geen gebied geselecteerd om te knippen of plakken en geen geschikte gegegevens in het clipboard!";
inline constexpr const char* kReportWholeNumber = "Geheel getal verwacht!";

enum TReportAlign : uint8_t { raLeft, raMiddle, raRight };
// What is pending after "Knippen" or "Kopiëren".
enum TReportCutCopyMode : uint8_t { ccNone = 0, ccCut = 1, ccCopy = 2 };

class TReportEditor {
public:
  explicit TReportEditor(TReportCalc& calc) : calc_(calc) {}

  // The worksheet changed since it was opened or saved.
  bool ReportChanged = false;
  uint8_t CutCopyMode = ccNone;
  TGridRect CutCopyRange{0, 0, 0, 0};  // columns Left..Right, rows Top..Bottom of the pending cut or copy

  // Any formula or list of the used sheet whose text, without "$" and in capitals, holds
  // `address` (a plain substring test: "A1" is also found in "A10").
  bool IsCellReferenced(const std::string& address) const;
  // Puts `text` into the cell. A text that may take part in a calculation (a formula, a text
  // formula, a keyword or list, a number, a text in a cell that a formula names, or a text in
  // place of a number or formula) is calculated, a list expanded first, and the result is true;
  // any other text shows at once as a text and the result is false.
  bool Commit(int column, int row, const std::string& text);
  // Empties the texts of the cells (their formats stay) and recalculates.
  void ClearCells(const TGridRect& sel);

  // ---- Formats --------------------------------------------------------------------------------
  // Removes `flag` from every selected cell when the top-left one has it, else adds it to all.
  void ToggleCellFlag(const TGridRect& sel, uint32_t flag);
  void Align(const TGridRect& sel, TReportAlign how);
  // Lines along the outer edges of the selection only (double: the double lines).
  void Outline(const TGridRect& sel, bool doubleLines);
  void RemoveLines(const TGridRect& sel);
  // Background colour 1..4; colour 1 is the cells' own colour and has no flag.
  void SetBackgroundColor(const TGridRect& sel, int colour);
  // Report font 1..3; font 1 has no flag.
  void SetCellFont(const TGridRect& sel, int font);
  // "Aantal decimalen": asks the number (0 to 255) and gives every selected cell that many
  // decimals and the fixed-decimals format; a wrong answer is refused with a warning. True
  // when changed.
  bool AskDecimals(const TGridRect& sel);
  // Merges the selection row by row, or splits it when its top-left cell is merged.
  void Merge(const TGridRect& sel);

  // ---- Clipboard inside the worksheet -----------------------------------------------------------
  void CutCopy(const TGridRect& sel, bool cut);
  void CancelCutCopy();
  // Pastes the pending cut or copy onto the selection (fill down, fill right or a block), the
  // formulas' relative addresses moved along; false when nothing is pending.
  bool PasteCells(const TGridRect& target, bool formulas, bool formats, bool values);
  // A TAB- and line-separated text into the cells from (column, row) on, texts only.
  void PasteClipboardText(int row, int column, const std::string& text);
  // The text a cell shows, as a pasted value takes it.
  std::string ShownText(int column, int row) const;

  // ---- Search and replace --------------------------------------------------------------------
  // Replaces `search` by `replacement` in every cell text of the used sheet, row by row (asking
  // per cell when `confirm`), recalculates and tells how many cells changed. The count.
  int SearchAndReplace(const std::string& search, const std::string& replacement, bool caseSensitive,
                       bool confirm);

  TReportCalc& Calc() { return calc_; }

private:
  uint32_t& Flags(int column, int row) { return calc_.View().Cell(column, row).Flags; }
  TReportCalc& calc_;
};

}  // namespace kv
