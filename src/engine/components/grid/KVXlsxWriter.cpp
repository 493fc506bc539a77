/*
 * Turns a TSheet into the bytes of an .xlsx package: each part is built as a pugixml document,
 * rendered to text and packed by BuildZip. Worksheet has to run before Styles, because it fills
 * the shared TStyles table while it writes the cells, and Styles then lists that table in the same
 * order. The parts find each other through paths and relationship ids, so the names in the content
 * types, the relationships and the zip entries must change together. The date mask of the sheet
 * passes through XlsxDateFormatCode on its way into the styles.
 */
#include "engine/components/grid/KVXlsxWriter.h"

#include <map>
#include <tuple>

#include "engine/components/grid/KVZipBuilder.h"
#include "engine/platform/KVWinUtil.h"

namespace kv {

namespace detail {
namespace {

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// Ids below 164 are kept for the built-in number formats of SpreadsheetML, so the two custom ones
// start here.
constexpr int kCurrencyFormatId = 164;
constexpr int kDateFormatId = 165;

// Declares the type of each part: an Override names one exact part, and a Default covers whatever
// else carries that extension, here the two .rels parts.
std::string ContentTypes() {
  pugi::xml_document doc = NewXmlPart(true);
  pugi::xml_node types = doc.append_child("Types");
  types.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
  const auto byExtension = [&](const char* ext, const char* type) {
    pugi::xml_node d = types.append_child("Default");
    d.append_attribute("Extension") = ext;
    d.append_attribute("ContentType") = type;
  };
  // Part names start at the package root with a slash, so "/xl/styles.xml" is the zip entry
  // "xl/styles.xml". A part renamed in XlsxBytes must be renamed here too.
  const auto byPart = [&](const char* part, const char* type) {
    pugi::xml_node o = types.append_child("Override");
    o.append_attribute("PartName") = part;
    o.append_attribute("ContentType") = type;
  };
  byExtension("rels", "application/vnd.openxmlformats-package.relationships+xml");
  byExtension("xml", "application/xml");
  byPart("/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
  byPart("/xl/worksheets/sheet1.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
  byPart("/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
  return XmlPartText(doc);
}

// Each entry is id, type and target. A target is resolved from the folder of the part that owns
// the relationships: "worksheets/sheet1.xml" in the workbook's list means
// "xl/worksheets/sheet1.xml".
std::string Relationships(std::initializer_list<std::tuple<const char*, const char*, const char*>> rels) {
  pugi::xml_document doc = NewXmlPart(true);
  pugi::xml_node root = doc.append_child("Relationships");
  root.append_attribute("xmlns") = kPackageRelNs;
  for (const auto& [id, type, target] : rels) {
    pugi::xml_node r = root.append_child("Relationship");
    r.append_attribute("Id") = id;
    r.append_attribute("Type") = type;
    r.append_attribute("Target") = target;
  }
  return XmlPartText(doc);
}

std::string Workbook(const TSheet& sheet) {
  pugi::xml_document doc = NewXmlPart(true);
  pugi::xml_node wb = doc.append_child("workbook");
  wb.append_attribute("xmlns") = kMainNs;
  wb.append_attribute("xmlns:r") = kRelNs;
  pugi::xml_node s = wb.append_child("sheets").append_child("sheet");
  s.append_attribute("name") = XmlSafeText(sheet.Name).c_str();
  s.append_attribute("sheetId") = 1;
  // Must equal the id that XlsxBytes gives the worksheet relationship; this is how the workbook
  // finds its sheet.
  s.append_attribute("r:id") = "rId1";
  return XmlPartText(doc);
}

// The look of a cell as the styles part numbers it.
using TBorderKey = std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>;  // left, right, top, bottom
using TStyleKey = std::tuple<TSheetNumberFormat, bool, TBorderKey>;

// Hands out style numbers while the worksheet is written. In both pairs the map finds the number
// of a known key and the list keeps the keys in order, so a number is the key's index in its list.
// Both start with the default key at 0, which makes a plain cell style 0. The first bold cell
// without borders or number format, met after only plain cells, gets 1, and later cells of that
// look get 1 again.
struct TStyles {
  std::map<TBorderKey, int> borders{{TBorderKey{}, 0}};
  std::vector<TBorderKey> borderList{TBorderKey{}};
  std::map<TStyleKey, int> xfs{{TStyleKey{}, 0}};
  std::vector<TStyleKey> xfList{TStyleKey{}};

  int Of(const TSheetCell& c) {
    const TBorderKey b{c.Left, c.Right, c.Top, c.Bottom};
    if (!borders.count(b)) {
      // The size is read before the key is appended, so the number is the index the key is about
      // to take; the same holds for xfs below.
      borders[b] = static_cast<int>(borderList.size());
      borderList.push_back(b);
    }
    // Only numbers take a number format.
    const TSheetNumberFormat format = c.Kind == TSheetValueKind::Number ? c.Format : TSheetNumberFormat::General;
    // Text cells that differ only in Format share one style, since the format was reduced to
    // General above.
    const TStyleKey key{format, c.Bold, b};
    if (!xfs.count(key)) {
      xfs[key] = static_cast<int>(xfList.size());
      xfList.push_back(key);
    }
    return xfs[key];
  }
};

void AddFont(pugi::xml_node fonts, bool bold) {
  pugi::xml_node f = fonts.append_child("font");
  if (bold) f.append_child("b");
  f.append_child("sz").append_attribute("val") = 10;
  f.append_child("name").append_attribute("val") = "Arial";
}

// The side element is written even without a line, where its missing style attribute means no
// border. A line other than slNone and slThick comes out thin.
void AddEdge(pugi::xml_node border, const char* side, uint8_t line) {
  pugi::xml_node e = border.append_child(side);
  if (line == slNone) return;
  e.append_attribute("style") = line == slThick ? "thick" : "thin";
  e.append_child("color").append_attribute("rgb") = "FF000000";
}

// Two sections, for positive and for negative numbers, with the symbol quoted so that it is taken
// literally. With the symbol "$", 1234.5 shows as "$ 1,234.50" and its negative as "$ -1,234.50",
// given English separators.
std::string CurrencyFormatCode(const std::string& symbol) {
  const std::string s = "\"" + symbol + "\" ";
  return s + "#,##0.00;" + s + "-#,##0.00";
}

// Expects the table as Worksheet left it. Cells refer to a style by its position in cellXfs, so
// the lists must be written in full and in their own order.
std::string Styles(const TSheet& sheet, const TStyles& styles) {
  pugi::xml_document doc = NewXmlPart(true);
  pugi::xml_node ss = doc.append_child("styleSheet");
  ss.append_attribute("xmlns") = kMainNs;

  pugi::xml_node numFmts = ss.append_child("numFmts");
  numFmts.append_attribute("count") = 2;
  const auto numFmt = [&](int id, const std::string& code) {
    pugi::xml_node n = numFmts.append_child("numFmt");
    n.append_attribute("numFmtId") = id;
    n.append_attribute("formatCode") = XmlSafeText(code).c_str();
  };
  // Both custom formats are written whether or not a cell uses them, which keeps the count of 2
  // fixed.
  numFmt(kCurrencyFormatId, CurrencyFormatCode(sheet.CurrencySymbol));
  numFmt(kDateFormatId, XlsxDateFormatCode(sheet.DateMask));

  pugi::xml_node fonts = ss.append_child("fonts");
  fonts.append_attribute("count") = 2;
  // The order sets the font ids used further down: 0 is plain, 1 is bold.
  AddFont(fonts, false);
  AddFont(fonts, true);

  // Excel reserves the first two fills for "none" and "gray125" whatever the file says, so both
  // are listed although the cells use only fill 0.
  pugi::xml_node fills = ss.append_child("fills");
  fills.append_attribute("count") = 2;
  fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
  fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "gray125";

  pugi::xml_node borders = ss.append_child("borders");
  borders.append_attribute("count") = static_cast<unsigned>(styles.borderList.size());
  for (const auto& [left, right, top, bottom] : styles.borderList) {
    pugi::xml_node b = borders.append_child("border");
    AddEdge(b, "left", left);
    AddEdge(b, "right", right);
    AddEdge(b, "top", top);
    AddEdge(b, "bottom", bottom);
    b.append_child("diagonal");
  }

  // The one base format, with all ids 0; the xfId of each cell format and of the "Normal" style
  // points to it.
  pugi::xml_node styleXfs = ss.append_child("cellStyleXfs");
  styleXfs.append_attribute("count") = 1;
  pugi::xml_node base = styleXfs.append_child("xf");
  for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"}) base.append_attribute(a) = 0;

  pugi::xml_node xfs = ss.append_child("cellXfs");
  xfs.append_attribute("count") = static_cast<unsigned>(styles.xfList.size());
  for (const auto& [format, bold, border] : styles.xfList) {
    pugi::xml_node xf = xfs.append_child("xf");
    // Format id 0 is the built-in General format.
    const int id = format == TSheetNumberFormat::Currency ? kCurrencyFormatId
                   : format == TSheetNumberFormat::Date   ? kDateFormatId
                                                          : 0;
    xf.append_attribute("numFmtId") = id;
    xf.append_attribute("fontId") = bold ? 1 : 0;
    xf.append_attribute("fillId") = 0;
    // The lookup cannot miss: Of registers a border before it stores a style key that contains it.
    xf.append_attribute("borderId") = styles.borders.at(border);
    xf.append_attribute("xfId") = 0;
    // The apply flags are set only where the style departs from the base format.
    if (id != 0) xf.append_attribute("applyNumberFormat") = 1;
    if (bold) xf.append_attribute("applyFont") = 1;
    if (border != TBorderKey{}) xf.append_attribute("applyBorder") = 1;
  }

  pugi::xml_node cellStyles = ss.append_child("cellStyles");
  cellStyles.append_attribute("count") = 1;
  pugi::xml_node normal = cellStyles.append_child("cellStyle");
  normal.append_attribute("name") = "Normal";
  normal.append_attribute("xfId") = 0;
  normal.append_attribute("builtinId") = 0;
  return XmlPartText(doc);
}

std::string CellName(int col, int row) { return ColumnNumberToLetters(col) + std::to_string(row); }

// Writes the cells in the order of sheet.Cells and registers the look of each one in styles, which
// is why the table is passed as changeable.
std::string Worksheet(const TSheet& sheet, TStyles& styles) {
  pugi::xml_document doc = NewXmlPart(true);
  pugi::xml_node ws = doc.append_child("worksheet");
  ws.append_attribute("xmlns") = kMainNs;
  ws.append_attribute("xmlns:r") = kRelNs;
  // An empty sheet still needs a valid range, so the counts are raised to at least 1 and the
  // result is "A1:A1".
  const std::string last = CellName(std::max(sheet.ColCount, 1), std::max(sheet.RowCount, 1));
  ws.append_child("dimension").append_attribute("ref") = ("A1:" + last).c_str();

  pugi::xml_node cols;
  for (std::size_t i = 0; i < sheet.ColumnWidths.size(); ++i) {
    // A width of zero or less leaves the column at the default width. The cols element is made
    // only for the first real width, because the schema does not allow it to be empty, and it has
    // to stand before sheetData.
    if (sheet.ColumnWidths[i] <= 0) continue;
    if (!cols) cols = ws.append_child("cols");
    pugi::xml_node col = cols.append_child("col");
    col.append_attribute("min") = static_cast<unsigned>(i + 1);
    col.append_attribute("max") = static_cast<unsigned>(i + 1);
    // The cast cuts the width to two decimals instead of rounding it: 12.347 becomes 1234 and then
    // 12.34.
    col.append_attribute("width") = XmlNumber(static_cast<double>(static_cast<int>(sheet.ColumnWidths[i] * 100)) / 100).c_str();
    col.append_attribute("customWidth") = 1;
  }

  pugi::xml_node data = ws.append_child("sheetData");
  pugi::xml_node row;
  int rowNumber = 0;
  for (const TSheetCell& cell : sheet.Cells) {
    // Opens a row element for the first cell and whenever the row number changes. The cells of a
    // row must therefore stand together: a row number that came back later would produce a second
    // element with the same number.
    if (!row || cell.Row != rowNumber) {
      rowNumber = cell.Row;
      row = data.append_child("row");
      row.append_attribute("r") = rowNumber;
    }
    pugi::xml_node c = row.append_child("c");
    c.append_attribute("r") = CellName(cell.Col, cell.Row).c_str();
    const int style = styles.Of(cell);
    // A cell without this attribute has style 0, so plain cells are written shorter.
    if (style != 0) c.append_attribute("s") = style;
    switch (cell.Kind) {
      // No type attribute is needed, as a number is the default. A date is written here too, and
      // only its style makes it show as a date.
      case TSheetValueKind::Number: c.append_child("v").text() = XmlNumber(cell.Number).c_str(); break;
      case TSheetValueKind::Boolean:
        c.append_attribute("t") = "b";
        c.append_child("v").text() = cell.Boolean ? "1" : "0";
        break;
      case TSheetValueKind::Text: {
        // The text sits in the cell itself, so the package needs no shared strings part. The
        // preserve attribute below keeps leading and trailing spaces.
        c.append_attribute("t") = "inlineStr";
        pugi::xml_node t = c.append_child("is").append_child("t");
        t.append_attribute("xml:space") = "preserve";
        t.text() = XmlSafeText(cell.Text).c_str();
        break;
      }
      // The empty cell element stays, because its style may carry borders.
      case TSheetValueKind::None: break;
    }
  }
  return XmlPartText(doc);
}

}  // namespace
}  // namespace detail

// Translates the mask part by part, where Long picks the longer form of each code. A day, a month
// and a long year joined by "-" give "dd-mm-yyyy" when day and month are long and "d-m-yyyy" when
// they are short.
std::string XlsxDateFormatCode(const std::string& dateMask) {
  std::string code;
  for (const TDateMaskPart& part : SplitDateMask(dateMask)) {
    switch (part.Kind) {
      case TDateMaskPart::Day: code += part.Long ? "dd" : "d"; break;
      case TDateMaskPart::DayName: code += part.Long ? "dddd" : "ddd"; break;
      case TDateMaskPart::Month: code += part.Long ? "mm" : "m"; break;
      case TDateMaskPart::MonthName: code += part.Long ? "mmmm" : "mmm"; break;
      case TDateMaskPart::Year: code += part.Long ? "yyyy" : "yy"; break;
      case TDateMaskPart::Literal:
        // Separators that every spreadsheet shows as they are; anything else in quotes.
        if (part.Text.find_first_not_of("- ") == std::string::npos) {
          code += part.Text;
        } else {
          // Without quotes a "/" would turn into the date separator of the user's locale. Each
          // character gets its own pair of quotes, and a double quote is dropped because it would
          // end the quoting.
          for (char ch : part.Text) {
            if (ch == '"') continue;
            code += '"';
            code += ch;
            code += '"';
          }
        }
        break;
    }
  }
  return code;
}

std::string XlsxBytes(const TSheet& sheet) {
  detail::TStyles styles;
  // The worksheet numbers the styles it uses; the styles part then lists them.
  std::string worksheet = detail::Worksheet(sheet, styles);
  const char* officeDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
  const char* worksheetRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
  const char* stylesRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
  // The items of a braced list are evaluated from first to last. A Worksheet call written in place
  // of the ready text would run after Styles, which would then list only the default look.
  return BuildZip({
      {"[Content_Types].xml", detail::ContentTypes()},
      {"_rels/.rels", detail::Relationships({{"rId1", officeDocument, "xl/workbook.xml"}})},
      {"xl/workbook.xml", detail::Workbook(sheet)},
      {"xl/_rels/workbook.xml.rels",
       detail::Relationships({{"rId1", worksheetRel, "worksheets/sheet1.xml"}, {"rId2", stylesRel, "styles.xml"}})},
      {"xl/styles.xml", detail::Styles(sheet, styles)},
      {"xl/worksheets/sheet1.xml", std::move(worksheet)},
  });
}

}  // namespace kv
