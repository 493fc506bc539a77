/*
 * Turns a grid into a sheet description that is independent of a file format, and supplies helpers
 * for the date masks, numbers and XML texts of such files. BuildSheet passes once over the grid
 * and settles a cell's value, format, lines and boldness before it estimates the shown length,
 * because that length feeds the column width and depends on them. The currency symbol must be in
 * the sheet before the pass starts, since the estimate counts its characters. The other public
 * functions work on their arguments alone and keep no state.
 */
#include "engine/components/grid/KVGridSheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/KVCp1252.h"

namespace kv {

namespace detail {
namespace {

constexpr const char* kEuroSymbol = "\xE2\x82\xAC";
constexpr const char* kOldValutaSymbol = "fl";
// Column widths in characters: room beside the text, and the widest a fitted column gets.
constexpr double kWidthPadding = 2;
// The limit includes the padding: a text line of 300 characters gives a width of 100, not 102.
constexpr double kMaxWidth = 100;
constexpr double kBoldFactor = 1.1;

uint8_t Edge(uint32_t flags, uint32_t thin, uint32_t thick) {
  // Thick is tested first, so it wins when a cell carries both flags for the same side.
  if (flags & thick) return slThick;
  if (flags & thin) return slThin;
  return slNone;
}

// The characters of the longest line of a text.
std::size_t LongestLine(const std::string& text) {
  std::size_t longest = 0;
  std::size_t start = 0;
  // The "<=" lets the empty line after a final break be looked at as well; end + 1 then passes the
  // size and ends the loop. CR LF yields an extra empty line, which cannot change the maximum.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    longest = std::max(longest, Utf8Length(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  return longest;
}

// About how many characters the spreadsheet shows for a cell.
std::size_t ShownLength(const TSheet& sheet, const TSheetCell& cell, const TFormatSettings& fs) {
  switch (cell.Kind) {
    case TSheetValueKind::Text: return LongestLine(cell.Text);
    case TSheetValueKind::Boolean: return 6;
    case TSheetValueKind::Number:
      switch (cell.Format) {
        case TSheetNumberFormat::Currency:
          // With a one-character symbol, 1234.5 counts as 1 + 1 + 8 = 10: symbol, blank and
          // "1,234.50".
          return Utf8Length(sheet.CurrencySymbol) + 1 + FormatFloat("#,##0.00", cell.Number, fs).size();
        case TSheetNumberFormat::Date: return FormatDateTime(fs.ShortDateFormat, cell.Number, fs).size();
        // The cap keeps a long fraction such as 0.333333333333333 from widening the column beyond
        // 11 characters plus padding.
        case TSheetNumberFormat::General: return std::min<std::size_t>(FloatToStr(cell.Number, fs).size(), 11);
      }
      break;
    case TSheetValueKind::None: break;
  }
  return 0;
}

}  // namespace
}  // namespace detail

TSheet BuildSheet(const TKVGridModel& grid, TSheetPlace* place) {
  TSheetPlace local;
  TSheetPlace& at = place != nullptr ? *place : local;
  at = {};
  const TFormatSettings& fs = grid.FormatSettings;
  TSheet sheet;
  // A "/" in the mask stands for the separator in force: "dd/mm/yyyy" with "-" becomes
  // "dd-mm-yyyy".
  for (char c : fs.ShortDateFormat) sheet.DateMask += c == '/' ? fs.DateSeparator : c;
  sheet.CurrencySymbol = grid.DisplayCurrency() != 0 ? detail::kEuroSymbol : detail::kOldValutaSymbol;

  const int rows = grid.GetRows();
  const int cols = grid.GetColumns();
  const int fixedRows = grid.FixedRows();
  const int fixedCols = grid.FixedCols();
  const int markCol = grid.SelectedColumn();
  const int firstRow = grid.ExportSkipFixed ? fixedRows : 0;
  int firstCol = grid.ExportSkipFixed ? fixedCols : 0;
  if (firstCol == markCol) ++firstCol;
  // A mark column further right is still counted here, because the loop below skips its cells but
  // not its sheet column.
  sheet.ColCount = std::max(0, cols - firstCol);
  std::vector<double> widths(static_cast<std::size_t>(sheet.ColCount), 0);

  int sheetRow = 0;
  for (int r = firstRow; r < rows; ++r) {
    if (grid.RowHeights.at(static_cast<std::size_t>(r)) < 1) continue;  // hidden by a filter
    // Counts shown rows only: if grid row 1 of 0, 1 and 2 is hidden, rows 0 and 2 become sheet
    // rows 1 and 2.
    ++sheetRow;
    const int stored = grid.GetDataRow(r);
    for (int c = firstCol; c < cols; ++c) {
      if (c == markCol) continue;
      // Set before the cell is read, so that after an exception the caller's place names the cell
      // that failed.
      at = {r, c};
      const uint32_t f = grid.CellFlags(c, stored);
      const TCellValue& v = grid.CellData(c, stored);
      TSheetCell cell;
      cell.Row = sheetRow;
      cell.Col = c - firstCol + 1;
      cell.GridRow = r;
      cell.GridCol = c;
      if (!(f & cfEmpty) && !v.IsUnassigned() && !v.IsNull()) {
        if (v.IsString()) {
          cell.Kind = TSheetValueKind::Text;
          cell.Text = v.AsString();
        } else if (v.IsBool()) {
          cell.Kind = TSheetValueKind::Boolean;
          cell.Boolean = v.AsBool();
        } else {
          double d = v.IsInteger() ? static_cast<double>(v.AsInteger()) : v.AsFloat();
          if (f & cfFixedDecimals) {
            const uint8_t decimals =
                grid.DecimalsPerCell ? grid.CellDecimals(c, stored) : grid.RealDecimals.at(static_cast<std::size_t>(c));
            // The rounded number is what gets exported: 2.347 with two decimals goes out as 2.35.
            d = RoundToDecimals(decimals, d);
          }
          if (f & cfCurrency) cell.Format = TSheetNumberFormat::Currency;
          // Assigned after the currency format, so a cell with both flags becomes a date.
          if (f & cfDate) cell.Format = TSheetNumberFormat::Date;
          // A date cell without a date shows nothing in the grid, and so in the sheet.
          if (std::isfinite(d) && !(cell.Format == TSheetNumberFormat::Date && d == 0)) {
            // NaN and the infinities do not get here; such a cell keeps Kind None and can still
            // carry borders.
            cell.Kind = TSheetValueKind::Number;
            cell.Number = d;
          }
        }
      }
      cell.Left = detail::Edge(f, cfLineLeft, cfThickLeft);
      cell.Top = detail::Edge(f, cfLineTop, cfThickTop);
      cell.Right = detail::Edge(f, cfLineRight, cfThickRight);
      cell.Bottom = detail::Edge(f, cfLineBottom, cfThickBottom);
      // Replaces whatever the flags gave. Without fixed columns the comparison is with -1 and does
      // not match.
      if (c == fixedCols - 1) cell.Right = slThick;
      if (r == fixedRows - 1) cell.Bottom = slThick;
      cell.Bold = r < fixedRows || c < fixedCols;

      const double shown = static_cast<double>(detail::ShownLength(sheet, cell, fs));
      if (shown > 0) {
        double& w = widths[static_cast<std::size_t>(cell.Col - 1)];
        // A bold header of 10 characters needs 10 * 1.1 + 2 = 13, a plain text of 10 needs 12.
        w = std::max(w, std::min(shown * (cell.Bold ? detail::kBoldFactor : 1.0) + detail::kWidthPadding,
                                 detail::kMaxWidth));
      }
      // Cells without value, line or bold are dropped, so Cells can have gaps and must be read by
      // Row and Col, not by index.
      const bool lined = cell.Left != slNone || cell.Top != slNone || cell.Right != slNone || cell.Bottom != slNone;
      if (cell.Kind != TSheetValueKind::None || lined || cell.Bold) sheet.Cells.push_back(std::move(cell));
    }
  }
  sheet.RowCount = sheetRow;
  sheet.ColumnWidths = std::move(widths);
  return sheet;
}

std::vector<TDateMaskPart> SplitDateMask(const std::string& mask) {
  std::vector<TDateMaskPart> parts;
  // Joins neighbouring literals, so ", " becomes one part, and an empty quoted text adds none.
  const auto literal = [&parts](const std::string& text) {
    if (text.empty()) return;
    if (parts.empty() || parts.back().Kind != TDateMaskPart::Literal) parts.push_back({TDateMaskPart::Literal, false, ""});
    parts.back().Text += text;
  };
  std::size_t i = 0;
  while (i < mask.size()) {
    const char c = mask[i];
    const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (c == '"' || c == '\'') {
      const std::size_t end = mask.find(c, i + 1);
      // A quote that is not closed takes the rest of the mask as literal text.
      literal(mask.substr(i + 1, (end == std::string::npos ? mask.size() : end) - i - 1));
      i = end == std::string::npos ? mask.size() : end + 1;
      continue;
    }
    if (lower != 'd' && lower != 'm' && lower != 'y') {
      literal(std::string(1, c));
      ++i;
      continue;
    }
    std::size_t n = 1;
    // A run may mix cases: "dD" counts as two.
    while (i + n < mask.size() && (mask[i + n] == c || mask[i + n] == static_cast<char>(lower - 32) ||
                                   mask[i + n] == lower))
      ++n;
    i += n;
    TDateMaskPart part;
    if (lower == 'd') {
      // One d gives Day, two a long Day, three DayName, four or more a long DayName; the months
      // below follow the same steps.
      part.Kind = n >= 3 ? TDateMaskPart::DayName : TDateMaskPart::Day;
      part.Long = n == 2 || n >= 4;
    } else if (lower == 'm') {
      part.Kind = n >= 3 ? TDateMaskPart::MonthName : TDateMaskPart::Month;
      part.Long = n == 2 || n >= 4;
    } else {
      part.Kind = TDateMaskPart::Year;
      part.Long = n >= 3;
    }
    parts.push_back(part);
  }
  return parts;
}

std::string XmlSafeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = NextCodePoint(text, i);
    // Besides control characters this leaves out surrogates, U+FFFE and U+FFFF, which XML 1.0 does
    // not allow either.
    const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    if (allowed) AppendCodePoint(out, cp);
  }
  return out;
}

std::string XmlNumber(double value) {
  char buf[64];
  // Without a precision to_chars writes the shortest exact form and ignores the locale. A double
  // needs far fewer than 64 characters, so the result is not tested for overflow.
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

pugi::xml_document NewXmlPart(bool standalone) {
  pugi::xml_document doc;
  // The declaration has to come first in the document, so the caller appends the root element
  // after it.
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  if (standalone) decl.append_attribute("standalone") = "yes";
  return doc;
}

std::string XmlPartText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

}  // namespace kv
