/*
 * Writes a sheet as an OpenDocument spreadsheet, a zip of XML parts made in memory. OdsBytes puts
 * the parts together; nearly all of the work is in Content, which walks the columns and then the
 * cells once. While it does so it adds each column or cell style it meets for the first time to
 * the automatic styles at the head of the same document, and cells refer to them by name. That
 * single walk needs the cells sorted by row and, within a row, by column.
 */
#include "engine/components/grid/KVOdsWriter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "engine/components/grid/KVZipBuilder.h"

namespace kv {

namespace detail {
namespace {

// Used twice, as the content of the mimetype entry and as the manifest's type for the package; the
// two have to agree.
constexpr const char* kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
// These names link the number styles to the cell styles that refer to them.
constexpr const char* kDateStyle = "N1";
constexpr const char* kCurrencyStyle = "N2";
constexpr const char* kCurrencyPositiveStyle = "N2P0";
// Centimetres per character of a fitted column (a digit of a 10 point sans font).
constexpr double kCmPerChar = 0.2;
// Border widths as the program gives them, in hundredths of a millimetre.
constexpr int kThinLine = 30;
constexpr int kThickLine = 60;

// Both content.xml and styles.xml use these prefixes, and an XML reader that knows namespaces
// rejects a prefix that is not declared on the element or above it.
void Namespaces(pugi::xml_node root) {
  root.append_attribute("xmlns:office") = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
  root.append_attribute("xmlns:style") = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
  root.append_attribute("xmlns:text") = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
  root.append_attribute("xmlns:table") = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
  root.append_attribute("xmlns:fo") = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
  root.append_attribute("xmlns:number") = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
  root.append_attribute("office:version") = "1.2";
}

// The paths listed here must match the entry names in OdsBytes: a part added there needs a line
// here too. The entry "/" stands for the package itself and carries the document type.
std::string Manifest() {
  pugi::xml_document doc = NewXmlPart(false);
  pugi::xml_node m = doc.append_child("manifest:manifest");
  m.append_attribute("xmlns:manifest") = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
  m.append_attribute("manifest:version") = "1.2";
  const auto entry = [&](const char* path, const char* type) {
    pugi::xml_node e = m.append_child("manifest:file-entry");
    e.append_attribute("manifest:full-path") = path;
    if (std::string(path) == "/") e.append_attribute("manifest:version") = "1.2";
    e.append_attribute("manifest:media-type") = type;
  };
  entry("/", kMimeType);
  entry("content.xml", "text/xml");
  entry("styles.xml", "text/xml");
  return XmlPartText(doc);
}

// The styles element stays empty because every style the sheet uses is written into content.xml.
std::string StylesPart() {
  pugi::xml_document doc = NewXmlPart(false);
  pugi::xml_node root = doc.append_child("office:document-styles");
  Namespaces(root);
  root.append_child("office:styles");
  return XmlPartText(doc);
}

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
  parent.append_child(name).text() = XmlSafeText(text).c_str();
}

void DateStyle(pugi::xml_node styles, const std::string& mask) {
  pugi::xml_node s = styles.append_child("number:date-style");
  s.append_attribute("style:name") = kDateStyle;
  // The order of the child elements is the order in which the date is shown, so the mask parts are
  // written one by one as they come.
  for (const TDateMaskPart& part : SplitDateMask(mask)) {
    const char* length = part.Long ? "long" : "short";
    switch (part.Kind) {
      case TDateMaskPart::Day: s.append_child("number:day").append_attribute("number:style") = length; break;
      case TDateMaskPart::DayName:
        s.append_child("number:day-of-week").append_attribute("number:style") = length;
        break;
      case TDateMaskPart::Month: s.append_child("number:month").append_attribute("number:style") = length; break;
      case TDateMaskPart::MonthName: {
        pugi::xml_node m = s.append_child("number:month");
        m.append_attribute("number:style") = length;
        // Without this attribute the month would be shown as a number instead of a name.
        m.append_attribute("number:textual") = "true";
        break;
      }
      case TDateMaskPart::Year: s.append_child("number:year").append_attribute("number:style") = length; break;
      case TDateMaskPart::Literal: AddText(s, "number:text", part.Text); break;
    }
  }
}

// Symbol, text and number appear in the order they are added, so the text passed in stands between
// symbol and amount and carries the minus sign where there is one.
void CurrencyNumber(pugi::xml_node style, const std::string& symbol, const char* before) {
  AddText(style, "number:currency-symbol", symbol);
  AddText(style, "number:text", before);
  pugi::xml_node n = style.append_child("number:number");
  n.append_attribute("number:decimal-places") = 2;
  n.append_attribute("number:min-integer-digits") = 1;
  n.append_attribute("number:grouping") = "true";
}

// "€ 1.234,50" and "€ -1.234,50", as the currency format of the xlsx form.
void CurrencyStyle(pugi::xml_node styles, const std::string& symbol) {
  pugi::xml_node positive = styles.append_child("number:currency-style");
  positive.append_attribute("style:name") = kCurrencyPositiveStyle;
  // No cell refers to this style directly, only the condition below does; volatile asks programs
  // to keep it although it looks unused.
  positive.append_attribute("style:volatile") = "true";
  CurrencyNumber(positive, symbol, " ");
  pugi::xml_node negative = styles.append_child("number:currency-style");
  // Cells refer to this style. For a value of 0 or more the map switches to the positive one, so
  // what remains are the negative amounts, for which the minus is written as text.
  negative.append_attribute("style:name") = kCurrencyStyle;
  CurrencyNumber(negative, symbol, " -");
  pugi::xml_node map = negative.append_child("style:map");
  map.append_attribute("style:condition") = "value()>=0";
  map.append_attribute("style:apply-style-name") = kCurrencyPositiveStyle;
}

// A width of 30 becomes "0.30mm solid #000000". Everything but slThick gets the thin width, slNone
// included, so callers must leave out absent lines themselves.
std::string Line(uint8_t line) {
  const int width = line == slThick ? kThickLine : kThinLine;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02dmm solid #000000", width / 100, width % 100);
  return buf;
}

using TCellStyleKey = std::tuple<TSheetNumberFormat, bool, uint8_t, uint8_t, uint8_t, uint8_t>;

// Hands out one style per distinct mix of number format, bold and borders, so that a large sheet
// does not repeat the same style for each cell. The node is a handle into the document, not a
// copy: what is appended to it lands in content.xml.
struct TCellStyles {
  std::map<TCellStyleKey, std::string> names;
  pugi::xml_node styles;

  std::string Of(const TSheetCell& c) {
    // The format counts for numbers only; otherwise a text cell with a date format would get a
    // style of its own for nothing.
    const TSheetNumberFormat format = c.Kind == TSheetValueKind::Number ? c.Format : TSheetNumberFormat::General;
    const TCellStyleKey key{format, c.Bold, c.Left, c.Top, c.Right, c.Bottom};
    // General format without bold or borders needs no style; the empty name tells Content to leave
    // the attribute out.
    if (key == TCellStyleKey{}) return "";
    if (auto it = names.find(key); it != names.end()) return it->second;
    // The number is taken before the new key goes in, so the names run ce1, ce2 and so on.
    const std::string name = "ce" + std::to_string(names.size() + 1);
    names[key] = name;
    pugi::xml_node s = styles.append_child("style:style");
    s.append_attribute("style:name") = name.c_str();
    s.append_attribute("style:family") = "table-cell";
    if (format == TSheetNumberFormat::Date) s.append_attribute("style:data-style-name") = kDateStyle;
    if (format == TSheetNumberFormat::Currency) s.append_attribute("style:data-style-name") = kCurrencyStyle;
    if (c.Left || c.Top || c.Right || c.Bottom) {
      pugi::xml_node p = s.append_child("style:table-cell-properties");
      const auto side = [&](const char* attr, uint8_t line) {
        if (line != slNone) p.append_attribute(attr) = Line(line).c_str();
      };
      side("fo:border-left", c.Left);
      side("fo:border-top", c.Top);
      side("fo:border-right", c.Right);
      side("fo:border-bottom", c.Bottom);
    }
    if (c.Bold) {
      pugi::xml_node t = s.append_child("style:text-properties");
      t.append_attribute("fo:font-weight") = "bold";
      t.append_attribute("style:font-weight-asian") = "bold";
      t.append_attribute("style:font-weight-complex") = "bold";
    }
    return name;
  }
};

// One line of text as a paragraph: the document format folds runs of blanks, so every blank
// after the first (and any at the start) is written as a space element; a TAB as a tab.
void AddParagraph(pugi::xml_node cell, const std::string& line) {
  pugi::xml_node p = cell.append_child("text:p");
  std::string run;
  // Collected text must be written before a tab or space element is added, or it would end up
  // behind it.
  const auto flush = [&] {
    if (!run.empty()) p.append_child(pugi::node_pcdata).set_value(run.c_str());
    run.clear();
  };
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '\t') {
      flush();
      p.append_child("text:tab");
      ++i;
      continue;
    }
    if (line[i] == ' ') {
      std::size_t n = 0;
      while (i + n < line.size() && line[i + n] == ' ') ++n;
      // Three blanks between a and b give "a" with one plain blank, a space element with count 2,
      // then "b". Two blanks at the start of a line give a space element with count 2 and no plain
      // blank.
      const bool atStart = i == 0;
      if (!atStart) run += ' ';
      const std::size_t extra = atStart ? n : n - 1;
      if (extra > 0) {
        flush();
        pugi::xml_node s = p.append_child("text:s");
        // The count is 1 when the attribute is absent, so it is written only for more.
        if (extra > 1) s.append_attribute("text:c") = static_cast<unsigned>(extra);
      }
      i += n;
      continue;
    }
    run += line[i++];
  }
  flush();
}

// Each line of the text becomes a paragraph of its own. An empty text still gives one empty
// paragraph, and a line end at the very end gives an empty last one.
void AddTextParagraphs(pugi::xml_node cell, const std::string& text) {
  const std::string safe = XmlSafeText(text);
  std::size_t start = 0;
  for (;;) {
    std::size_t end = safe.find_first_of("\r\n", start);
    AddParagraph(cell, safe.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    // CR LF is skipped as a pair; otherwise it would add an empty paragraph between two lines.
    start = end + (safe.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

void FillCell(pugi::xml_node c, const TSheetCell& cell) {
  switch (cell.Kind) {
    case TSheetValueKind::Number:
      if (cell.Format == TSheetNumberFormat::Date) {
        c.append_attribute("office:value-type") = "date";
        c.append_attribute("office:date-value") = OdsDateValue(cell.Number).c_str();
      } else {
        // Currency amounts go this way too: they are stored as plain numbers and get symbol and
        // grouping from their cell style.
        c.append_attribute("office:value-type") = "float";
        c.append_attribute("office:value") = XmlNumber(cell.Number).c_str();
      }
      break;
    case TSheetValueKind::Boolean:
      c.append_attribute("office:value-type") = "boolean";
      c.append_attribute("office:boolean-value") = cell.Boolean ? "true" : "false";
      break;
    case TSheetValueKind::Text:
      c.append_attribute("office:value-type") = "string";
      AddTextParagraphs(c, cell.Text);
      break;
    // The element stays without a value, but it can still have a style, as for an empty cell with
    // borders.
    case TSheetValueKind::None: break;
  }
}

std::string Content(const TSheet& sheet) {
  pugi::xml_document doc = NewXmlPart(false);
  pugi::xml_node root = doc.append_child("office:document-content");
  Namespaces(root);
  // Added before the body because the format wants the styles first; the handle stays usable while
  // the table grows, so styles found later still land here.
  pugi::xml_node styles = root.append_child("office:automatic-styles");
  // Written even when no cell needs them, so the fixed names that cell styles refer to always
  // exist.
  DateStyle(styles, sheet.DateMask);
  CurrencyStyle(styles, sheet.CurrencySymbol);

  pugi::xml_node table = root.append_child("office:body").append_child("office:spreadsheet").append_child("table:table");
  table.append_attribute("table:name") = XmlSafeText(sheet.Name).c_str();

  // A column style per fitted width; columns without a width keep the standard one.
  std::map<int, std::string> columnStyles;
  // An empty sheet still gets one column and one row, as a table needs them.
  const int colCount = std::max(sheet.ColCount, 1);
  for (int i = 0; i < colCount; ++i) {
    pugi::xml_node col = table.append_child("table:table-column");
    // Columns beyond the list of widths count as having none.
    const double chars = static_cast<std::size_t>(i) < sheet.ColumnWidths.size() ? sheet.ColumnWidths[static_cast<std::size_t>(i)] : 0;
    if (chars <= 0) continue;
    // Thousandths of a centimetre: 12 characters give 12 × 0.2 × 1000 = 2400, written as
    // "2.400cm". The rounded whole number is also the key under which equal widths share a style,
    // and printing it in two whole parts keeps a locale's decimal comma out of the file.
    const int mm100 = static_cast<int>(std::lround(chars * detail::kCmPerChar * 1000));
    auto it = columnStyles.find(mm100);
    if (it == columnStyles.end()) {
      const std::string name = "co" + std::to_string(columnStyles.size() + 1);
      it = columnStyles.emplace(mm100, name).first;
      pugi::xml_node s = styles.append_child("style:style");
      s.append_attribute("style:name") = name.c_str();
      s.append_attribute("style:family") = "table-column";
      pugi::xml_node p = s.append_child("style:table-column-properties");
      char width[32];
      std::snprintf(width, sizeof width, "%d.%03dcm", mm100 / 1000, mm100 % 1000);
      p.append_attribute("style:column-width") = width;
      p.append_attribute("style:use-optimal-column-width") = "true";
    }
    col.append_attribute("table:style-name") = it->second.c_str();
  }

  TCellStyles cellStyles{{}, styles};
  // Runs on across all rows and never goes back. A cell out of row order would match no later row
  // and hold up every cell behind it.
  std::size_t next = 0;
  const int rowCount = std::max(sheet.RowCount, 1);
  // Rows and columns of the sheet count from 1.
  for (int r = 1; r <= rowCount; ++r) {
    pugi::xml_node row = table.append_child("table:table-row");
    int col = 1;
    for (; next < sheet.Cells.size() && sheet.Cells[next].Row == r; ++next) {
      const TSheetCell& cell = sheet.Cells[next];
      // Columns without a cell must be filled, or later cells would shift left. With cells in
      // columns 2 and 5, one empty cell comes before the first, and one repeated 2 times stands
      // for columns 3 and 4.
      if (cell.Col > col) {
        pugi::xml_node gap = row.append_child("table:table-cell");
        if (cell.Col - col > 1) gap.append_attribute("table:number-columns-repeated") = cell.Col - col;
      }
      pugi::xml_node c = row.append_child("table:table-cell");
      const std::string style = cellStyles.Of(cell);
      if (!style.empty()) c.append_attribute("table:style-name") = style.c_str();
      FillCell(c, cell);
      col = cell.Col + 1;
    }
    if (col == 1) row.append_child("table:table-cell");  // a row needs a cell
  }
  return XmlPartText(doc);
}

}  // namespace
}  // namespace detail

// Gives an ISO date, with the time only when there is one: a day fraction of 0.75 is 64800 seconds
// and adds "T18:00:00".
std::string OdsDateValue(TDateTime date) {
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  std::string out = buf;
  const long seconds = std::lround((date - std::floor(date)) * 86400.0);
  // At midnight the date alone is written. A fraction so close to the next day that it rounds to
  // 86400 seconds is left out as well, since it would read T24:00:00.
  if (seconds > 0 && seconds < 86400) {
    std::snprintf(buf, sizeof buf, "T%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    out += buf;
  }
  return out;
}

// OpenDocument wants the mimetype entry first in the zip and uncompressed, so that the file type
// can be read at a fixed place; keep it at the head of the list.
std::string OdsBytes(const TSheet& sheet) {
  return BuildZip({
      {"mimetype", detail::kMimeType, true},
      {"META-INF/manifest.xml", detail::Manifest()},
      {"content.xml", detail::Content(sheet)},
      {"styles.xml", detail::StylesPart()},
  });
}

}  // namespace kv
