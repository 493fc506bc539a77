/*
 * Checks the export of a grid to a spreadsheet at three levels: the sheet that BuildSheet makes,
 * the contents of the xlsx and ods files, and the messages, file names and folders around an
 * export. The helpers unpack a file with libzip and read its XML with pugixml, so files are judged
 * by what they say and not byte by byte. The tests that export first set up a ScriptedDialogHost
 * to catch the messages, and they pass in a function that takes the place of opening the file on
 * the desktop. The last test lets an installed office program read both files back.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "ExportFixture.h"
#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/components/grid/KVGridSheet.h"
#include "engine/components/grid/KVGridSpreadsheet.h"
#include "engine/components/grid/KVXlsxWriter.h"
#include "engine/platform/KVShell.h"

namespace kv {

using test::MakeLedgerGrid;

namespace {

// The entries of a zip file, in their order, with their contents and whether they are stored.
struct TZipEntry {
  std::string Name;
  std::string Data;
  // True when the entry is not compressed, which matters for the mimetype entry of an ods file.
  bool Stored = false;
};

// A file that is not a zip adds a failure and gives an empty list, and the test runs on. A caller
// that takes the first entry has to check for an empty list before that.
std::vector<TZipEntry> ReadZip(const std::string& file) {
  std::vector<TZipEntry> entries;
  int error = 0;
  zip_t* za = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (za == nullptr) {
    ADD_FAILURE() << "not a zip: " << file;
    return entries;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    // The text gets the unpacked size at once so that zip_fread can fill it in one call. The name
    // is copied because st.name belongs to the archive and is gone after zip_close.
    TZipEntry e{st.name, std::string(st.size, '\0'), st.comp_method == ZIP_CM_STORE};
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, e.Data.data(), st.size);
    zip_fclose(f);
    entries.push_back(std::move(e));
  }
  zip_close(za);
  return entries;
}

// A missing part adds a failure and gives an empty text, which Xml then reports as well, since an
// empty text is no document.
std::string Part(const std::vector<TZipEntry>& entries, const std::string& name) {
  for (const TZipEntry& e : entries)
    if (e.Name == name) return e.Data;
  ADD_FAILURE() << "no part " << name;
  return "";
}

// The document owns its nodes, and an xml_node only points into it. Callers therefore keep the
// returned document in a variable for as long as they use nodes from it.
pugi::xml_document Xml(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str())) << text.substr(0, 200);
  return doc;
}

// Exports the grid and returns the written file; the desktop is not asked.
std::string Export(const TKVGridModel& g, TSpreadsheetProgram program, const test::TempDir& dir) {
  std::vector<std::string> opened;
  std::string file;
  EXPECT_TRUE(ExportToSpreadsheet(
      g, program, dir.Path().string(), [&](const std::string& f) { opened.push_back(f); return true; }, &file));
  // The file must be opened exactly once, under the same path that comes back through the last
  // argument.
  EXPECT_EQ(opened, std::vector<std::string>{file});
  return file;
}

// One cell of an xlsx sheet with its look resolved through the styles part.
struct TXlsxCell {
  std::string Type;  // "", "b", "inlineStr"
  // The raw text from the file: a date is still its day number here and a true value is 1.
  std::string Value;
  std::string Format;  // the number format code, "" for the general one
  bool Bold = false;
  std::string Left, Right, Top, Bottom;  // "", "thin", "thick"
};

// Follows a cell's look through the styles part: the s attribute is a position in cellXfs, and the
// entry there points on to a number format, a font and a border. Formats are found by their id,
// fonts and borders by their position, so the lists must keep the order of the file. The result
// goes by cell name, such as B2, and a cell that was not written has no entry.
std::map<std::string, TXlsxCell> XlsxCells(const std::vector<TZipEntry>& zip) {
  const pugi::xml_document styles = Xml(Part(zip, "xl/styles.xml"));
  const pugi::xml_node ss = styles.child("styleSheet");
  std::map<int, std::string> formats;
  for (pugi::xml_node n : ss.child("numFmts").children("numFmt"))
    formats[n.attribute("numFmtId").as_int()] = n.attribute("formatCode").value();
  std::vector<pugi::xml_node> fonts, borders, xfs;
  for (pugi::xml_node n : ss.child("fonts").children("font")) fonts.push_back(n);
  for (pugi::xml_node n : ss.child("borders").children("border")) borders.push_back(n);
  for (pugi::xml_node n : ss.child("cellXfs").children("xf")) xfs.push_back(n);

  std::map<std::string, TXlsxCell> cells;
  const pugi::xml_document sheet = Xml(Part(zip, "xl/worksheets/sheet1.xml"));
  for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
    for (pugi::xml_node c : row.children("c")) {
      TXlsxCell cell;
      cell.Type = c.attribute("t").value();
      cell.Value = cell.Type == "inlineStr" ? c.child("is").child("t").text().get() : c.child("v").text().get();
      // A cell without an s attribute reads as 0, which is the first style.
      const pugi::xml_node xf = xfs.at(static_cast<std::size_t>(c.attribute("s").as_int()));
      const int fmt = xf.attribute("numFmtId").as_int();
      // Id 0 is the built-in general format. Another id has to be declared under numFmts, or at()
      // throws and the test fails.
      cell.Format = fmt == 0 ? "" : formats.at(fmt);
      // The b element being there is what counts as bold.
      cell.Bold = static_cast<bool>(fonts.at(static_cast<std::size_t>(xf.attribute("fontId").as_int())).child("b"));
      const pugi::xml_node border = borders.at(static_cast<std::size_t>(xf.attribute("borderId").as_int()));
      cell.Left = border.child("left").attribute("style").value();
      cell.Right = border.child("right").attribute("style").value();
      cell.Top = border.child("top").attribute("style").value();
      cell.Bottom = border.child("bottom").attribute("style").value();
      cells[c.attribute("r").value()] = cell;
    }
  }
  return cells;
}

}  // namespace

// ---- Which cells, where ---------------------------------------------------------------------------

TEST(GridSheet, HiddenRowsLeaveNoGapAndTheMarkColumnNoValue) {
  TKVGridModel g(DutchFormatSettings());
  g.SetSelectedColumn(2);
  g.SetGridSize(5, 4, 1, 1);
  g.ColumnTypes = {cfText, cfText, cfYesNo, cfFloat};
  g.SetDefaultCellFlags(0, 0);
  for (int r = 1; r < 5; ++r) {
    g.CellData(1, r) = "rij " + std::to_string(r);
    g.CellData(3, r) = r * 1.5;
  }
  g.SetRowHeight(2, -1);
  const TSheet sheet = BuildSheet(g);
  EXPECT_EQ(sheet.Name, "Kasvolo");
  EXPECT_EQ(sheet.RowCount, 4);  // header and three shown rows
  // The mark column still takes up a place, so the count is 4 although no cell comes from it.
  EXPECT_EQ(sheet.ColCount, 4);
  std::vector<std::tuple<int, int, std::string>> texts;
  for (const TSheetCell& c : sheet.Cells) {
    EXPECT_NE(c.GridCol, 2) << "the mark column is not exported";
    if (c.Kind == TSheetValueKind::Text) texts.emplace_back(c.Row, c.Col, c.Text);
  }
  // The sheet counts rows and columns from 1, the grid from 0. The header is sheet row 1, and as
  // hidden row 2 takes no place, grid rows 1, 3 and 4 follow at 2, 3 and 4.
  EXPECT_EQ(texts, (std::vector<std::tuple<int, int, std::string>>{{2, 2, "rij 1"}, {3, 2, "rij 3"}, {4, 2, "rij 4"}}));
}

TEST(GridSheet, WithoutFixedCellsAMarkColumnAtTheStartIsPassedOver) {
  struct Case {
    bool skipFixed;
    int fixedCols;
    int markCol;
    int firstGridCol;  // lands in sheet column A
    int firstGridRow;  // lands in sheet row 1
  };
  // In the third case fixed columns 0 and 1 are left out and column 2 is the mark column, so grid
  // column 3 lands in A and grid column 4 in B.
  const Case cases[] = {
      {true, 1, 0, 1, 1},   // fixed column left out anyway
      {false, 1, 0, 1, 0},  // the mark column in front is passed over
      {true, 2, 2, 3, 1},   // the first data column is the mark column
      {false, 1, 3, 0, 0},  // a mark column further right only leaves a gap
  };
  for (const Case& c : cases) {
    TKVGridModel g(DutchFormatSettings());
    g.SetSelectedColumn(c.markCol);
    g.SetGridSize(3, 5, 1, c.fixedCols);
    g.ExportSkipFixed = c.skipFixed;
    for (int col = 0; col < 5; ++col)
      for (int row = 0; row < 3; ++row)
        if (col != c.markCol) {
          g.CellFlags(col, row) = cfText;
          // Each text names its own grid cell, such as 3,1 for column 3 and row 1, so the first
          // exported cell tells where it came from.
          g.CellData(col, row) = std::to_string(col) + "," + std::to_string(row);
        }
    const TSheet sheet = BuildSheet(g);
    ASSERT_FALSE(sheet.Cells.empty());
    EXPECT_EQ(sheet.Cells.front().Row, 1);
    EXPECT_EQ(sheet.Cells.front().Col, 1);
    EXPECT_EQ(sheet.Cells.front().Text, std::to_string(c.firstGridCol) + "," + std::to_string(c.firstGridRow))
        << c.skipFixed << c.fixedCols << c.markCol;
    // One shift holds for the whole sheet: with 3 as the first column, grid column 4 gets 4 - 3 +
    // 1 = 2. In the last case nothing shifts, and sheet column 4 stays free for the mark column.
    for (const TSheetCell& cell : sheet.Cells) EXPECT_EQ(cell.Col, cell.GridCol - c.firstGridCol + 1);
  }
}

TEST(GridSheet, FixedDecimalsAreRoundedAndEmptyCellsKeepTheirLines) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(2, 4, 0, 0);
  // With this flag the value itself is rounded, here to 3 decimals: 2.345678 becomes 2.346. The
  // next cell holds the same value without the flag and keeps all its digits.
  g.CellFlags(0, 0) = cfFloat | cfFixedDecimals;
  g.CellData(0, 0) = 2.345678;
  g.RealDecimals[0] = 3;
  g.CellFlags(1, 0) = cfFloat;
  g.CellData(1, 0) = 2.345678;
  // The cell holds 99 but is flagged as empty, and the flag wins. Its lines are still exported,
  // and cfThickLeft on its own is enough for a thick left line.
  g.CellFlags(2, 0) = cfCurrency | cfEmpty | cfLineBottom | cfThickLeft;
  g.CellData(2, 0) = 99.0;
  g.CellFlags(3, 0) = cfDate | cfLineTop;
  g.CellData(3, 0) = 0.0;
  const TSheet sheet = BuildSheet(g);
  ASSERT_EQ(sheet.Cells.size(), 4u);
  EXPECT_DOUBLE_EQ(sheet.Cells[0].Number, 2.346);
  EXPECT_DOUBLE_EQ(sheet.Cells[1].Number, 2.345678);
  EXPECT_EQ(sheet.Cells[2].Kind, TSheetValueKind::None);
  EXPECT_EQ(sheet.Cells[2].Bottom, slThin);
  EXPECT_EQ(sheet.Cells[2].Left, slThick);
  EXPECT_EQ(sheet.Cells[3].Kind, TSheetValueKind::None) << "a date cell without a date stays empty";
  EXPECT_EQ(sheet.Cells[3].Top, slThin);
}

TEST(GridSheet, DateMasksTurnIntoFormatCodes) {
  // Letters become small, the dash and the blank stay bare, and the point and the slash are put in
  // quotes. Bare, a slash in a format code stands for the date separator of the reader's own
  // settings and a point for the decimal point.
  EXPECT_EQ(XlsxDateFormatCode("dd-mm-yyyy"), "dd-mm-yyyy");
  EXPECT_EQ(XlsxDateFormatCode("d.m.yy"), "d\".\"m\".\"yy");
  EXPECT_EQ(XlsxDateFormatCode("YYYY/MM/DD"), "yyyy\"/\"mm\"/\"dd");
  EXPECT_EQ(XlsxDateFormatCode("dd mmm yyyy"), "dd mmm yyyy");
}

// ---- The files ------------------------------------------------------------------------------------

TEST(GridXlsx, TheLedgerInAWorkbook) {
  ScriptedDialogHost host;
  test::TempDir dir;
  TKVGridModel g = MakeLedgerGrid();
  // SetRowHeight goes by shown row and CellFlags by stored row, and in this grid the two differ:
  // stored row 3 is shown at 2 and stored row 2 at 3.
  g.SetRowHeight(3, -1);  // hides stored row 2
  // Grid column 5 in stored row 1 becomes cell F2, where the thin bottom line is looked for below.
  g.CellFlags(5, 1) |= cfLineBottom;
  const std::string file = Export(g, TSpreadsheetProgram::Excel, dir);
  EXPECT_EQ(std::filesystem::path(file).filename(), "Kasvolo.xlsx");
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Tabel geëxporteerd naar Excel.\r\rBestand: " + file}));

  const std::vector<TZipEntry> zip = ReadZip(file);
  const pugi::xml_document wb = Xml(Part(zip, "xl/workbook.xml"));
  EXPECT_STREQ(wb.child("workbook").child("sheets").child("sheet").attribute("name").value(), "Kasvolo");

  const std::map<std::string, TXlsxCell> cells = XlsxCells(zip);
  EXPECT_EQ(cells.at("B1").Value, "Omschrijving");
  EXPECT_TRUE(cells.at("B1").Bold);
  EXPECT_EQ(cells.at("B1").Bottom, "thick") << "below the header row";
  EXPECT_TRUE(cells.at("A2").Bold) << "the fixed column";
  EXPECT_EQ(cells.at("A2").Right, "thick");
  EXPECT_EQ(cells.at("A2").Type, "inlineStr");

  const TXlsxCell& text = cells.at("B2");
  EXPECT_EQ(text.Type, "inlineStr");
  EXPECT_EQ(text.Value, "Caf\xC3\xA9 \"De Gouden Leeuw\"");
  EXPECT_FALSE(text.Bold);
  const TXlsxCell& date = cells.at("C2");
  // The date is written as a day number, 45322 for 31 January 2024; only the cell's format makes
  // it show as a date.
  EXPECT_EQ(date.Value, std::to_string(static_cast<int>(EncodeDate(2024, 1, 31))));
  EXPECT_EQ(date.Format, "dd-mm-yyyy");
  EXPECT_EQ(cells.at("D2").Value, "1234.5");
  // The part after the semicolon is for negative amounts and puts the minus sign between the
  // currency sign and the figure.
  EXPECT_EQ(cells.at("D2").Format, "\"\xE2\x82\xAC\" #,##0.00;\"\xE2\x82\xAC\" -#,##0.00");
  EXPECT_EQ(cells.at("E2").Value, "3.14");
  EXPECT_EQ(cells.at("F2").Value, "42");
  EXPECT_EQ(cells.at("F2").Bottom, "thin");
  EXPECT_EQ(cells.at("G2").Type, "b");
  EXPECT_EQ(cells.at("G2").Value, "1");
  // The shown row 2 holds stored row 3; the hidden row leaves no gap and no row 4.
  EXPECT_EQ(cells.at("B3").Value, "\xE2\x82\xAC sparen");
  EXPECT_EQ(cells.count("E3"), 0u) << "an empty cell without lines or bold is not written";
  EXPECT_EQ(cells.count("B4"), 0u);

  // Columns are fitted to their texts: the descriptions are wider than the numbers.
  const pugi::xml_document sheet = Xml(Part(zip, "xl/worksheets/sheet1.xml"));
  std::map<int, double> widths;
  for (pugi::xml_node col : sheet.child("worksheet").child("cols").children("col"))
    widths[col.attribute("min").as_int()] = col.attribute("width").as_double();
  // Each of the seven columns has a col element of its own, so its min attribute is enough to tell
  // the columns apart.
  ASSERT_EQ(widths.size(), 7u);
  EXPECT_GT(widths[2], widths[6]);
  // The name counts 22 characters, its quotes included.
  EXPECT_GE(widths[2], 22);  // the café's name
}

TEST(GridOds, TheLedgerInACalcDocument) {
  ScriptedDialogHost host;
  test::TempDir dir;
  TKVGridModel g = MakeLedgerGrid();
  const std::string file = Export(g, TSpreadsheetProgram::OpenOffice, dir);
  EXPECT_EQ(std::filesystem::path(file).filename(), "Kasvolo.ods");
  EXPECT_EQ(host.Messages(),
            (std::vector<std::string>{"Tabel geëxporteerd naar Open Office Calc.\r\rBestand: " + file}));

  const std::vector<TZipEntry> zip = ReadZip(file);
  ASSERT_FALSE(zip.empty());
  // An ods file has to begin with an uncompressed mimetype entry, so that a program can tell the
  // kind of file from its first bytes without unpacking it. Both the place and the storing are
  // needed for that.
  EXPECT_EQ(zip.front().Name, "mimetype");
  EXPECT_TRUE(zip.front().Stored);
  EXPECT_EQ(zip.front().Data, "application/vnd.oasis.opendocument.spreadsheet");

  const pugi::xml_document content = Xml(Part(zip, "content.xml"));
  const pugi::xml_node root = content.child("office:document-content");
  const pugi::xml_node table = root.child("office:body").child("office:spreadsheet").child("table:table");
  EXPECT_STREQ(table.attribute("table:name").value(), "Kasvolo");

  // The cell styles by name.
  std::map<std::string, pugi::xml_node> styles;
  // The cell styles and the number styles that they refer to sit in the same element, so one map
  // serves to look up both.
  for (pugi::xml_node s : root.child("office:automatic-styles").children())
    styles[s.attribute("style:name").value()] = s;

  std::vector<std::vector<pugi::xml_node>> rows;
  for (pugi::xml_node row : table.children("table:table-row")) {
    std::vector<pugi::xml_node> cells;
    for (pugi::xml_node c : row.children("table:table-cell")) {
      // Equal neighbours can be written as one cell with a repeat count. Spreading them out makes
      // rows[r][c] the cell in column c. A missing count reads as 0, which max turns into 1.
      const int repeat = std::max(1, c.attribute("table:number-columns-repeated").as_int());
      for (int i = 0; i < repeat; ++i) cells.push_back(c);
    }
    rows.push_back(cells);
  }
  ASSERT_EQ(rows.size(), 4u);
  // Both helpers count from 0, so (1, 2) is the cell that the workbook test calls C2. An empty
  // cell has no type attribute, and pugixml reads a missing attribute as an empty text.
  const auto type = [&](int r, int c) { return std::string(rows[r][c].attribute("office:value-type").value()); };
  const auto style = [&](int r, int c) { return styles[rows[r][c].attribute("table:style-name").value()]; };

  EXPECT_EQ(type(0, 1), "string");
  EXPECT_STREQ(rows[0][1].child("text:p").text().get(), "Omschrijving");
  EXPECT_STREQ(style(0, 1).child("style:text-properties").attribute("fo:font-weight").value(), "bold");
  EXPECT_STREQ(style(0, 1).child("style:table-cell-properties").attribute("fo:border-bottom").value(),
               "0.60mm solid #000000");
  EXPECT_STREQ(rows[1][1].child("text:p").text().get(), "Caf\xC3\xA9 \"De Gouden Leeuw\"");
  EXPECT_EQ(type(1, 2), "date");
  // Where the workbook holds a day number, the ods cell holds the date as year, month and day.
  EXPECT_STREQ(rows[1][2].attribute("office:date-value").value(), "2024-01-31");
  // The look of a value takes two steps: the cell style names a data style, N1 for this date and
  // N2 for the amount below.
  EXPECT_STREQ(style(1, 2).attribute("style:data-style-name").value(), "N1");
  EXPECT_EQ(type(1, 3), "float");
  EXPECT_STREQ(rows[1][3].attribute("office:value").value(), "1234.5");
  EXPECT_STREQ(style(1, 3).attribute("style:data-style-name").value(), "N2");
  EXPECT_STREQ(rows[1][4].attribute("office:value").value(), "3.14");
  EXPECT_EQ(type(1, 6), "boolean");
  EXPECT_STREQ(rows[1][6].attribute("office:boolean-value").value(), "true");
  EXPECT_EQ(type(2, 4), "") << "the empty cell";
  EXPECT_EQ(type(3, 2), "") << "no date";
  // No row is hidden in this test, so stored row 2 is here as the fourth row, after stored row 3.
  EXPECT_STREQ(rows[3][3].attribute("office:value").value(), "-80");

  // The date style writes the short date format.
  std::vector<std::string> dateParts;
  for (pugi::xml_node part : styles["N1"].children())
    dateParts.push_back(std::string(part.name()) + " " + part.attribute("number:style").value() + part.child_value());
  // Each entry joins the element's name, a blank, its number:style attribute and its text. A day
  // has only the attribute and a separator only the text, which gives "number:day long" and
  // "number:text -". In order the parts spell dd-mm-yyyy.
  EXPECT_EQ(dateParts, (std::vector<std::string>{"number:day long", "number:text -", "number:month long",
                                                 "number:text -", "number:year long"}));
}

TEST(GridOds, BlanksAndLineBreaksSurvive) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(1, 1, 0, 0);
  g.CellFlags(0, 0) = cfText;
  // A reader of this format folds a run of blanks, tabs and line breaks into one blank, so they
  // only survive when written as elements.
  g.CellData(0, 0) = "  twee  spaties\r\nregel\t2\x01";
  test::TempDir dir;
  ScriptedDialogHost host;
  const std::vector<TZipEntry> zip = ReadZip(Export(g, TSpreadsheetProgram::OpenOffice, dir));
  const pugi::xml_document content = Xml(Part(zip, "content.xml"));
  const pugi::xml_node cell = content.first_element_by_path(
      "office:document-content/office:body/office:spreadsheet/table:table/table:table-row/table:table-cell");
  std::ostringstream xml;
  for (pugi::xml_node p : cell.children("text:p")) p.print(xml, "", pugi::format_raw);
  // The two leading blanks become one text:s with count 2. Of the two blanks inside, the first
  // stays plain and the second becomes a text:s. The CR LF pair starts one new paragraph, the tab
  // becomes a text:tab, and character 1 is dropped, as XML 1.0 cannot hold it.
  EXPECT_EQ(xml.str(),
            "<text:p><text:s text:c=\"2\"/>twee <text:s/>spaties</text:p><text:p>regel<text:tab/>2</text:p>");
}

// Exports go to one visible file per program: a later export replaces the earlier one, unless
// a spreadsheet program still holds that one open; nothing piles up.
TEST(GridSpreadsheet, AnExportReplacesTheLastOneUnlessItIsOpen) {
  ScriptedDialogHost host;
  test::TempDir dir;
  TKVGridModel g = MakeLedgerGrid();
  const auto name = [](const std::string& file) { return std::filesystem::path(file).filename().string(); };
  EXPECT_EQ(name(Export(g, TSpreadsheetProgram::Excel, dir)), "Kasvolo.xlsx");
  EXPECT_EQ(name(Export(g, TSpreadsheetProgram::Excel, dir)), "Kasvolo.xlsx");
  EXPECT_EQ(name(Export(g, TSpreadsheetProgram::OpenOffice, dir)), "Kasvolo.ods");
  // LibreOffice keeps a file with a name of this form beside a document for as long as it has the
  // document open.
  test::WriteFileBytes(dir / ".~lock.Kasvolo.xlsx#", "open");
  EXPECT_EQ(name(Export(g, TSpreadsheetProgram::Excel, dir)), "Kasvolo 2.xlsx");
  // Kasvolo 2.xlsx has no lock file beside it, so it is written over and no third name is made.
  EXPECT_EQ(name(Export(g, TSpreadsheetProgram::Excel, dir)), "Kasvolo 2.xlsx");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before comparing. A blank
  // sorts before a point, which puts Kasvolo 2.xlsx ahead of the others.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{".~lock.Kasvolo.xlsx#", "Kasvolo 2.xlsx", "Kasvolo.ods", "Kasvolo.xlsx"}));
}

// Without a folder of its own the export goes to the user's documents, never to a hidden or
// temporary folder.
TEST(GridSpreadsheet, WithoutAFolderTheExportGoesToTheDocuments) {
  ScriptedDialogHost host;
  test::TempDir dir;
  // Both variables point into the temporary folder, so the export stays out of the real documents
  // of whoever runs the test.
  test::ScopedEnv home("HOME", (dir / "home").string());
  test::ScopedEnv config("XDG_CONFIG_HOME", (dir / "home" / ".config").string());
  std::filesystem::create_directories(dir / "home" / ".config");
  // On a Linux desktop this file records where the user's folders are. The path starts with $HOME,
  // which the export has to fill in.
  test::WriteFileBytes(dir / "home" / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n");
  TKVGridModel g = MakeLedgerGrid();
  std::string file;
  ASSERT_TRUE(ExportToSpreadsheet(g, TSpreadsheetProgram::OpenOffice, "", [](const std::string&) { return true; },
                                  &file));
  EXPECT_EQ(file, (dir / "home" / "Documenten" / "Kasvolo.ods").string());
  // The test makes the home and .config folders but not Documenten, so the export has to create
  // that one itself.
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_EQ(host.LastBox().message, "Tabel geëxporteerd naar Open Office Calc.\r\rBestand: " + file);
}

TEST(GridSpreadsheet, LargeTablesAreAnnouncedFirst) {
  const std::string warning =
      "Het exporteren van grote tabellen kan enige tijd in beslag nemen! Wacht op het Tabel geëxporteerd bericht.";
  struct Case {
    int cols, rows;
    bool warned;
  };
  // 101 columns by 100 rows is 10100 cells and brings the warning; 100 by 100 is exactly 10000 and
  // does not.
  for (const Case& c : {Case{101, 100, true}, Case{100, 100, false}}) {
    ScriptedDialogHost host;
    test::TempDir dir;
    TKVGridModel g(DutchFormatSettings());
    g.SetGridSize(c.rows, c.cols, 1, 1);
    Export(g, TSpreadsheetProgram::OpenOffice, dir);
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_EQ(host.Messages().front() == warning, c.warned) << c.cols << "x" << c.rows;
    // With position 0, rfind only tests whether the message begins with this text. The path that
    // follows is different for each run.
    EXPECT_EQ(host.Messages().back().rfind("Tabel geëxporteerd naar Open Office Calc.\r\rBestand: ", 0), 0u);
  }
}

TEST(GridSpreadsheet, FailuresAreToldInTheProgramsWords) {
  ScriptedDialogHost host;
  test::TempDir dir;
  TKVGridModel g = MakeLedgerGrid();

  // The desktop cannot open the file: the export still worked, and the message says where the
  // file is and why it did not open, in the user's words.
  std::string file;
  EXPECT_TRUE(ExportToSpreadsheet(g, TSpreadsheetProgram::Excel, dir.Path().string(),
                                  [](const std::string&) { return false; }, &file));
  ASSERT_EQ(host.Count(), 1u);
  const std::string path = (dir / "Kasvolo.xlsx").string();
  EXPECT_EQ(file, path);
  EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtWarning);
  EXPECT_EQ(host.LastBox().message,
            "Tabel geëxporteerd naar Excel.\r\rBestand: " + path +
                "\r\rHet bestand kon niet worden geopend: er is geen programma ingesteld dat .xlsx-bestanden opent. "
                "Open het bestand zelf met een rekenbladprogramma.");
  EXPECT_TRUE(std::filesystem::exists(path)) << "the file stays for the user to open";

  // The file cannot be written: the folder's place is taken by a file.
  host.Clear();
  bool opened = false;
  test::WriteFileBytes(dir / "weg", "geen map");
  // The assignment sets the flag and returns true at once. The flag must stay false, because
  // without a written file there is nothing to open.
  EXPECT_FALSE(ExportToSpreadsheet(g, TSpreadsheetProgram::OpenOffice, (dir / "weg").string(),
                                   [&](const std::string&) { return opened = true; }));
  EXPECT_FALSE(opened);
  ASSERT_EQ(host.Count(), 1u);
  // The numbers are the grid's last row and column counted from 0: 4 rows and 7 columns give 3 and
  // 6. Only the start of the message is fixed here.
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij de OLE communicatie met Open Office (rij: 3, kolom: 6)!", 0), 0u)
      << host.LastBox().message;
}

// The set-up installs LibreOffice's Calc: it reads both files back, and every cell written is
// compared, as Calc holds it (values, not the shown texts), with the expected table.
TEST(GridSpreadsheet, ASpreadsheetProgramReadsEveryCellOfBothFiles) {
  // The program goes by either of two names. An empty result means that it was not found, and
  // without both the test is skipped, not failed.
  std::string office = FindInPath("soffice");
  if (office.empty()) office = FindInPath("libreoffice");
  if (office.empty()) GTEST_SKIP() << "no spreadsheet program installed (dev/packages.txt: libreoffice-calc-nogui)";
  ScriptedDialogHost host;
  // Besides the exports this folder takes the csv files and a profile for the office program. With
  // a profile of its own, the run does not get mixed up with an office program that the user
  // already has open.
  test::TempDir dir;
  TKVGridModel g = MakeLedgerGrid();
  // One expected table serves both formats, so the two files must also agree with each other cell
  // by cell.
  const std::string expected = test::Expected("components/grid/ledger_readback.expected");
  for (TSpreadsheetProgram p : {TSpreadsheetProgram::Excel, TSpreadsheetProgram::OpenOffice}) {
    // Both exports have the stem Kasvolo, so the second conversion writes over the csv of the
    // first. That is why each csv is read and compared within its own round.
    const std::string file = Export(g, p, dir);
    // Comma, double quotes, UTF-8, from the first line; cell values rather than shown texts.
    const int rc = RunProgramAndWait({office, "--headless", "-env:UserInstallation=file://" + (dir / "profile").string(),
                                      "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,false",
                                      "--outdir", (dir / "csv").string(), file});
    // After a failed conversion there may be no csv, or still the one from the round before, so
    // the test stops here.
    ASSERT_EQ(rc, 0);
    const std::string csv =
        test::ReadFileBytes(dir / "csv" / (std::filesystem::path(file).stem().string() + ".csv"));
    EXPECT_EQ(csv, expected) << file;
  }
}

}  // namespace kv
