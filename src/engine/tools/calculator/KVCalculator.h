// The calculator behind the calculator window: the history of entries, the key machine that
// turns keypad codes into entries, the evaluation with its percentage and repeat rules,
// memory, conversions and the rows of the history grid. No widgets: the window shows this.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KVFormatSettings.h"
#include "engine/tools/calculator/KVConversions.h"
#include "engine/tools/KVFormData.h"

namespace kv {

inline constexpr int MaxCalcEntries = 250;
inline constexpr int MaxDisplayChars = 20;

// One entry of the calculation: a number and the operator typed after it. ' ' is still
// open; "+-x/^" take two operands; '=' and '%' end a segment; 'L' takes the logarithm and
// ends a segment; 'E' marks where the calculation failed.
struct TCalcEntry {
  double Value = 0;
  char Op = ' ';
};

// One row of the history grid, as the window shows it.
struct TCalcGridRow {
  std::string Value;      // column 0
  std::string Op;         // column 1: the operator, "%=" and "L=" for '%' and 'L'
  bool Emphasis = false;  // the row ends a segment
};

// Key codes: the Tag of each keypad button.
enum TCalcKey : int {
  ckMemStore = 0, ckMemRecall = 1, ckMemPlus = 2, ckMemMinus = 3, ckMemClear = 4,
  ck7 = 5, ck8 = 6, ck9 = 7, ckClear = 8, ckAllClear = 9,
  ck4 = 10, ck5 = 11, ck6 = 12, ckTimes = 13, ckDivide = 14,
  ck1 = 15, ck2 = 16, ck3 = 17, ckPlus = 18, ckMinus = 19,
  ck0 = 20, ckPoint = 21, ckSign = 22, ckEquals = 23, ckPercent = 24,
  ckBackspace = 26, ckPower = 32, ckLog = 33, ckFromOutside = 255,
};

// The keypad code of a typed character, or -1 for a character the calculator swallows.
// The power operator comes only from '^', 'P' and 'p'; a '6' is always the digit.
int CalcKeyOfChar(char32_t ch);

class TCalculator {
public:
  explicit TCalculator(const TFormatSettings& fs);

  // The calculation.
  std::string Display = "0";  // the number being typed for the entry under the cursor
  std::array<TCalcEntry, MaxCalcEntries + 2> Entries{};  // 1-based
  int EntryCount = 0;
  int Cursor = 0;
  double CalcResult = 0;
  double Memory = 0;
  std::string ErrorText;
  std::string ResultText;  // the result field
  std::string MemText;     // the memory field

  // Options.
  bool FixedDecimals = false;
  int Decimals = 2;
  int HistoryRows = 5;
  bool FlatButtons = false;

  // Conversions.
  std::vector<ConvRec> Conversions;
  int ConvIndex = -1;
  std::string ConvFile;

  // The history grid: max(HistoryRows, EntryCount) rows, entries in the bottom rows.
  std::vector<TCalcGridRow> Grid;
  int FirstDataRow = 0;
  int SelectedRow = 0;

  void ProcessKey(int code);
  void Calculate();
  void ClearAll();
  bool AppendEntry();
  void InsertEntry();
  void DeleteEntry();
  void FillHistoryGrid();
  void ShowResults();
  std::string FormatValue(double x) const;
  // True when fixed decimals hide part of the value (the window shows it in red).
  bool ValueIsRounded(double x) const;

  // A number from outside (a worksheet button, a grid, the amount of a modal start), taken
  // as if it had been typed.
  void EnterValue(double x);
  // Fixed decimals switched on or off.
  void SetFixedDecimals(bool on);
  // A click on a grid row (or Home, Up, Down there): that entry comes under the cursor.
  void SelectGridRow(int row);
  // "Edit": the display takes the value of the entry under the cursor.
  void EditEntry();

  // The transfer (to the clipboard or to the calling window). Ends an open segment as "="
  // would, so the result covers what was typed, and repeats nothing after a completed
  // calculation. When no segment has been completed the number under the cursor becomes the
  // result. Returns the result; the result field then shows what is handed over.
  double FinishForTransfer();

  // Conversions: reads the user's or the shipped file; runs conversion `index`.
  void ReadConversions(const std::string& dataFolder, const std::string& settingsDir);
  void RunConversion(int index);

  // The options in the window-data block (619 bytes; byte 617 says it holds stored values).
  void LoadCalcSettings(const TFormDataBlock& block);
  void StoreCalcSettings(TFormDataBlock& block) const;

private:
  bool SegmentEnds(int entry) const;
  bool AnySegmentCompleted() const;
  bool RoomFor(int entries);
  double DisplayNumber() const;
  int CursorRow() const { return FirstDataRow + Cursor - 1; }

  TFormatSettings fs_;
};

}  // namespace kv
