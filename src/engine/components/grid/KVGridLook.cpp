// What a grid cell looks like: its font, its background and the colour of an amount, decided
// from the flag words, the selection and the grid's colour settings. The grid control paints
// with these; printing takes the same choices.
#include <cstdlib>
#include <stdexcept>

#include "engine/components/grid/KVGridModel.h"

namespace kv {

// The first rule that fits decides. A marked cell takes the mark colour or its own value as
// colour; when neither applies, for instance a marked text with MarkCells off, it goes on to the
// background bits as if unmarked.
int32_t TKVGridModel::GetCellBackgroundColor(uint32_t flags, const TCellValue& value) const {
  if (flags & cfMarked) {
    if (MarkCells) return MarkCellsColor;
    // A colour cell: its value is the colour.
    double d = 0;
    if (value.IsNumeric() && VarToNumber(value, FormatSettings, d)) return static_cast<int32_t>(d);
  }
  const bool b1 = flags & cfBackground1;
  const bool b2 = flags & cfBackground2;
  const bool b3 = flags & cfBackground3;
  // The pairs must be tested before the single bits, which would otherwise catch them. With all
  // three bits set the first pair wins, so the result is 0xC0FFC0; with UseExtraBGColors off it is
  // BackgroundColor1.
  if (UseExtraBGColors) {
    if (b1 && b2) return 0xC0FFC0;
    if (b2 && b3) return 0xC0C0FF;
    if (b1 && b3) return 0xC0C0C0;
  }
  if (b1) return BackgroundColor1;
  if (b2) return BackgroundColor2;
  if (b3) return BackgroundColor3;
  return gclWhite;
}

// Adds the three colour bytes, 0 to 765 together, and compares with about half of that. 0xC0C0C0
// gives 3 * 192 = 576 and so black; 0x0000FF gives 255 and so white.
int32_t TKVGridModel::ContrastColor(int32_t colour) {
  if (colour < 0) throw std::out_of_range("Range check error");
  const int sum = (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF);
  return sum > 384 ? gclBlack : gclWhite;
}

void TKVGridModel::ApplyFontStyleFlags(TGridFont& font, uint32_t flags) {
  if (flags & cfBold) font.Style |= fsBold;
  if (flags & cfItalic) font.Style |= fsItalic;
  if (flags & cfUnderline) font.Style |= fsUnderline;
}

TMergedRun TKVGridModel::PaintRun(int col, int row, int lastCol) const {
  return GetMergedRun(col, GetDataRow(row), lastCol);
}

TGridFont TKVGridModel::CellFont(int col, int row, bool rowSelect) const {
  const int stored = GetDataRow(row);
  // The flags come from the first cell of a merged run, so the whole run gets one font. Only Start
  // is used, and the column limit passed to PaintRun affects End alone.
  const uint32_t f = CellFlags(PaintRun(col, row, colCount_ - 1).Start, stored);
  TGridFont font;
  if (col < fixedCols_ || row < fixedRows_) {
    font = fixedFont_;
    bool inCols = col >= Selection.Left && col <= Selection.Right;
    const bool inRows = row >= Selection.Top && row <= Selection.Bottom;
    // Whole rows selected would light up every header.
    if (rowSelect && row < fixedRows_) inCols = false;
    if (inCols || inRows) font.Color = FixedCellMarkedFontColor;
  } else if (f & cfAltFont1) {
    font = AltFont1;
  } else if (f & cfAltFont2) {
    font = AltFont2;
  } else {
    font = Font;
  }
  // Fixed cells get the style bits too, although they skip the alternative fonts. The bits are
  // added to a local copy, so the grid's own fonts stay as they are.
  ApplyFontStyleFlags(font, f);
  return font;
}

// The tests run from strongest to weakest and the first hit returns: selected cell, marked cell,
// cut or copy range, selected row, marked row, the cell's own flags, the grid's cell colour.
// Moving a test changes which colour wins where they overlap.
int32_t TKVGridModel::DataCellColor(int col, int row, bool selected) const {
  const int stored = GetDataRow(row);
  const int start = PaintRun(col, row, colCount_ - 1).Start;
  const uint32_t f = CellFlags(start, stored);
  if (selected) return SelectedCellColor;
  if (MarkCells && (f & cfMarked)) return MarkCellsColor;
  if (CutCopyRangeActive && col >= CutCopyRange.Left && col <= CutCopyRange.Right && row >= CutCopyRange.Top &&
      row <= CutCopyRange.Bottom)
    return CutCopyBackgroundcolor;
  if (MarkRows && row >= Selection.Top && row <= Selection.Bottom) return SelectedRowColor;
  // Marks belong to stored rows, so this test takes the mapped row, while the range tests above
  // compare shown rows.
  if (HasMarkColumn() && AutoRowSelect && IsRowMarked(stored)) return BackgroundColor3;
  if (f & (cfMarked | cfBackground1 | cfBackground2 | cfBackground3))
    return GetCellBackgroundColor(f, CellData(start, stored));
  return cellColor_;
}

bool TKVGridModel::CurrencyTextColor(int col, int storedRow, const std::string& text, int32_t& colour) const {
  const uint32_t f = CellFlags(col, storedRow);
  if (!CurrencyInColor || (f & (cfAltFont1 | cfAltFont2))) return false;
  if (!text.empty() && text[0] == '-') {
    colour = CurrencyNegColor;
    return true;
  }
  double d = 0;
  // Amounts up to 0.001 keep the font's colour, so a rounding remainder such as 0.0004 is not
  // coloured as a positive amount.
  if (VarToNumber(CellData(col, storedRow), FormatSettings, d) && std::abs(d) > 0.001) {
    colour = CurrencyPosColor;
    return true;
  }
  return false;
}

}  // namespace kv
