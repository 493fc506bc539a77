// The 32-bit flag word every grid cell carries beside its value: how the cell is typed,
// aligned, framed, coloured and merged. Windows combine these bits when they fill a table.
#pragma once

#include <cstdint>

namespace kv {

inline constexpr uint32_t cfRightAlign = 0x1;          // text right-aligned
inline constexpr uint32_t cfCentre = 0x2;              // text centred
inline constexpr uint32_t cfDate = 0x4;                // a date; 0 shows empty
inline constexpr uint32_t cfText = 0x8;                // text, shown unchanged, sorted as text
inline constexpr uint32_t cfCurrency = 0x10;           // an amount with the currency symbol
inline constexpr uint32_t cfYesNo = 0x20;              // "Ja"/"Nee"; the mark column carries it
inline constexpr uint32_t cfBoolean = 0x40;            // "True"/"False"
inline constexpr uint32_t cfInteger = 0x80;            // whole number
inline constexpr uint32_t cfFloat = 0x100;             // floating-point number
inline constexpr uint32_t cfLineLeft = 0x200;          // thin lines on the cell's edges
inline constexpr uint32_t cfLineRight = 0x400;
inline constexpr uint32_t cfLineTop = 0x800;
inline constexpr uint32_t cfLineBottom = 0x1000;
inline constexpr uint32_t cfThickLeft = 0x2000;        // the first total column
inline constexpr uint32_t cfThickRight = 0x4000;
inline constexpr uint32_t cfThickTop = 0x8000;         // the first total row
inline constexpr uint32_t cfThickBottom = 0x10000;
inline constexpr uint32_t cfEmpty = 0x20000;           // shows nothing; skipped by totals and filters
inline constexpr uint32_t cfBold = 0x40000;
inline constexpr uint32_t cfItalic = 0x80000;
inline constexpr uint32_t cfUnderline = 0x100000;
inline constexpr uint32_t cfAltFont1 = 0x200000;
inline constexpr uint32_t cfAltFont2 = 0x400000;
inline constexpr uint32_t cfFixedDecimals = 0x800000;  // a float with the decimals of its column
inline constexpr uint32_t cfBackground1 = 0x1000000;   // also the band of the sort banding
inline constexpr uint32_t cfBackground2 = 0x2000000;
inline constexpr uint32_t cfBackground3 = 0x4000000;
inline constexpr uint32_t cfMerged = 0x8000000;        // part of a run of merged cells in its row
inline constexpr uint32_t cfGradient3 = 0x10000000;    // fixed cell painted with the second gradient
inline constexpr uint32_t cfPrintScreenWidth = 0x20000000;  // printing takes the column's screen width
inline constexpr uint32_t cfMergeEnd = 0x40000000;     // the last cell of a merged run
inline constexpr uint32_t cfMarked = 0x80000000;       // search hit, or a colour cell

// Cells whose value is a number of some kind.
inline constexpr uint32_t cfNumericTypes = cfCurrency | cfYesNo | cfBoolean | cfInteger | cfFloat | cfFixedDecimals;
// What a filter takes for a column of numbers.
inline constexpr uint32_t cfFilterNumberTypes = cfCurrency | cfInteger | cfFloat | cfFixedDecimals;

// Data types of a column for filtering (FilterColTypes, TKVDGFilterRec.DataType).
inline constexpr int fdtNumbers = 0;
inline constexpr int fdtText = 1;
inline constexpr int fdtDates = 2;

// Text modes of GetCellText.
inline constexpr int ctmScreen = 0;
inline constexpr int ctmClipboard = 1;
inline constexpr int ctmExport = 2;

}  // namespace kv
