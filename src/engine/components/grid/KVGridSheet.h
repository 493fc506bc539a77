// What a spreadsheet export of a grid holds: the exported cells at their places in the sheet
// with their values, number formats, borders and bold headers, and column widths that fit the
// texts. The xlsx and ods writers turn the same sheet into their own files.
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"

namespace kv {

enum class TSheetValueKind : uint8_t { None, Number, Text, Boolean };
enum class TSheetNumberFormat : uint8_t { General, Currency, Date };
enum TSheetLine : uint8_t { slNone = 0, slThin = 1, slThick = 2 };

struct TSheetCell {
  int Row = 1;  // place in the sheet, from 1
  int Col = 1;
  int GridRow = 0;  // the shown row and the column of the grid it comes from
  int GridCol = 0;
  TSheetValueKind Kind = TSheetValueKind::None;
  double Number = 0;
  std::string Text;
  bool Boolean = false;
  TSheetNumberFormat Format = TSheetNumberFormat::General;
  uint8_t Left = slNone;
  uint8_t Top = slNone;
  uint8_t Right = slNone;
  uint8_t Bottom = slNone;
  bool Bold = false;
};

struct TSheet {
  std::string Name = "Kasvolo";
  int RowCount = 0;
  int ColCount = 0;
  std::vector<TSheetCell> Cells;     // by row, then by column
  std::vector<double> ColumnWidths;  // per sheet column from A, in characters; 0 keeps the standard width
  std::string DateMask;              // the short date format with its own separators, "dd-mm-yyyy"
  std::string CurrencySymbol;        // of the currency format, "€"
};

// Where the building of a sheet is: the grid row and column of the cell being taken over (0
// before the first), for the message of a failure.
struct TSheetPlace {
  int Row = 0;
  int Col = 0;
};

// The sheet of a grid. With ExportSkipFixed the fixed rows and columns stay out; a mark column
// at the start is left out and one further right leaves its sheet column empty; rows hidden
// by a filter leave no gap. A cell keeps its value (a fixed-decimals number rounded to its
// decimals); currency and date cells get those formats; the flag lines become thin or thick
// borders, with a thick line after the last fixed row and column; fixed cells are bold. An
// empty cell gets its borders but no value, as does a date cell without a date.
TSheet BuildSheet(const TKVGridModel& grid, TSheetPlace* place = nullptr);

// The parts of a date mask: d dd ddd dddd, m mm mmm mmmm, yy yyyy (either case); any other
// character is literal text.
struct TDateMaskPart {
  enum TKind : uint8_t { Literal, Day, DayName, Month, MonthName, Year } Kind = Literal;
  bool Long = false;  // dd, dddd, mm, mmmm, yyyy
  std::string Text;   // of a literal
};
std::vector<TDateMaskPart> SplitDateMask(const std::string& mask);

// Text that XML 1.0 can hold: control characters other than TAB, LF and CR are left out.
std::string XmlSafeText(const std::string& text);
// A number as the file formats write it: the shortest text that reads back exactly, with ".".
std::string XmlNumber(double value);
// A new part of a spreadsheet file: an XML document with its UTF-8 declaration.
pugi::xml_document NewXmlPart(bool standalone);
// The part's text, without indentation (blanks in texts are data).
std::string XmlPartText(const pugi::xml_document& doc);

}  // namespace kv
