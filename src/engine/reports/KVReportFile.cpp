/*
 * Turns a report into the bytes of its file and back, and keeps two small files beside it: the
 * header defaults and the list of favourites. For saving, CollectReportCells gathers sheet and
 * view into a TReportContents, ReportImage lays that out as a plain image, and SaveReportFile
 * enciphers the part behind the header and writes it. Opening runs the other way: ReadReportHead
 * reads the plain header, which tells how to obtain the password, the rest is deciphered,
 * ParseReportImage checks and reads it, and PutReportCells fills the sheet and view. The records
 * are read and written at fixed byte offsets, so each reader and its writer must change together.
 * Cells run column by column throughout, and the image's sections have no names, only their order.
 */
#include "engine/reports/KVReportFile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/KVCodeer.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVPasswords.h"

namespace kv {

namespace {

constexpr const char* kReportFileModule = "KVRapport";
// With its length byte a name takes 41 bytes in the favourites file, the step used there.
constexpr int kReportFavoriteNameLength = 40;
// With its length byte a path takes 256 bytes, the step between the paths.
constexpr int kReportFavoriteFileLength = 255;
// Wider columns are cut to this when a report is read.
constexpr uint16_t kReportMaxColumnWidth = 2000;

uint8_t ReportScaledByte(int value, double scale) {
  // Clamped before the cast: 200 at scale 1.5 is 300 and becomes 255, where a bare cast would
  // leave 44.
  return static_cast<uint8_t>(std::clamp<long>(std::lround(value * scale), 0, 255));
}

uint16_t ReportScaledWord(int value, double scale) {
  return static_cast<uint16_t>(std::clamp<long>(std::lround(value * scale), 0, 65535));
}

// Reads a whole file; false when it cannot be opened.
bool ReportFileBytes(const std::string& fileName, std::string& bytes) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file counts as read, with no bytes; the reader below then refuses it at its first
  // Take.
  return !in.bad();
}

// A cursor over a plain report image that refuses to read past its end.
class TReportReader {
public:
  explicit TReportReader(const std::string& bytes) : b_(bytes) {}
  bool AtEnd() const { return pos_ >= b_.size(); }
  std::size_t Left() const { return b_.size() - pos_; }
  // Gives the next n bytes and moves past them. The pointer leads into the string itself, so it
  // holds only while that string is unchanged. Comparing with what is left, instead of adding n to
  // the position, cannot overflow. `what` names the section for the message.
  const uint8_t* Take(std::size_t n, const char* what) {
    if (Left() < n) throw TReportDamaged(std::string("Het rapport is afgebroken in ") + what + ".");
    const auto* p = reinterpret_cast<const uint8_t*>(b_.data()) + pos_;
    pos_ += n;
    return p;
  }
  uint16_t Word(const char* what) { return GetUInt16(Take(2, what)); }

private:
  // Not a copy: the image must outlive the reader.
  const std::string& b_;
  std::size_t pos_ = 0;
};

void ReportPutBytes(std::string& out, const uint8_t* p, std::size_t n) {
  out.append(reinterpret_cast<const char*>(p), n);
}

void ReportPutWord(std::string& out, uint16_t v) {
  uint8_t b[2];
  PutUInt16(b, v);
  ReportPutBytes(out, b, 2);
}

// A length byte and room for 16 characters, 17 bytes whatever the text's length, so the cell flags
// behind it start at a fixed place.
std::string ReportCheckField(const std::string& text) {
  uint8_t field[17] = {};
  PutShortString(field, 16, text);
  return std::string(reinterpret_cast<const char*>(field), 17);
}

// The password text a header's field holds (scrambled files).
std::string ReportUnmaskField(const TReportHeader& h) {
  // The same call with the same salt both masks and unmasks: SaveReportFile makes the field from
  // the password with it, and here the field gives the password text back.
  return MakeCheckString(h.PasswordField, h.RandomByte1, h.RandomByte2, h.SaveTime);
}

// SaveReportFile writes kGeenWachtwoord for an empty password, so both forms mean that there is
// none.
bool ReportIsNoPassword(const std::string& text) { return text.empty() || text == kGeenWachtwoord; }

// Refuses a chart that points outside the worksheet, before it reaches the report's contents.
void ReportCheckChart(const TReportChart& c, int index) {
  const std::string which = "grafiek " + std::to_string(index);
  if (c.AreaLeft < 1 || c.AreaRight < c.AreaLeft || c.AreaRight > kReportColumns || c.AreaTop < 1 ||
      c.AreaBottom < c.AreaTop || c.AreaBottom > kReportRows)
    throw TReportDamaged("Het gebied van " + which + " ligt buiten het werkblad.");
  for (int s = 1; s <= kReportChartSeries; ++s) {
    // For a series in columns, Line is a column and First and Last are rows; for one in rows it is
    // the other way round, so the two limits change places.
    const int lineMax = c.InColumns(s) ? kReportColumns : kReportRows;
    const int spanMax = c.InColumns(s) ? kReportRows : kReportColumns;
    // Only the upper limits are tested, so a range of zeros passes. The fields are unsigned words
    // in the file.
    for (const TReportRange& r : {c.XRange[static_cast<std::size_t>(s)], c.YRange[static_cast<std::size_t>(s)]})
      if (r.Line > lineMax || r.First > spanMax || r.Last > spanMax)
        throw TReportDamaged("Een reeks van " + which + " ligt buiten het werkblad.");
  }
  if (c.ChartKind > rckLine) throw TReportDamaged("Onbekende soort van " + which + ".");
}

// The start of the header (sizes, fonts, colours) lies at the same offsets in both layouts.
void ReadHeaderStart(const uint8_t* p, TReportHeader& h) {
  h.RowCount = GetUInt16(p);
  h.ColCount = GetUInt16(p + 2);
  // Three fonts of 42 bytes fill 4 to 129, and the four colours of 4 bytes run from 130 to 145.
  for (std::size_t k = 0; k < 3; ++k) h.Fonts[k] = ReadFontRecord(p + 4 + 42 * k);
  for (std::size_t k = 0; k < 4; ++k) h.BackColors[k] = GetInt32(p + 130 + 4 * k);
}

// The print settings, the password field and its salt: one block that the older layout holds
// 380 bytes further forward (its rows and columns were fewer).
void ReadHeaderPrintBlock(const uint8_t* q, TReportHeader& h) {
  h.PrintOnePageWide = q[0];
  h.PrintPortrait = q[1];
  h.PrintSelection = q[2];
  h.PrintOptimiseWidths = q[3];
  h.PrintFontScale = q[4];
  h.PrintPageScale = q[5];
  // The field takes 17 bytes with its length byte, 6 to 22, which puts the two salt bytes at 23
  // and 24 and the save time at 25.
  h.PasswordField = GetShortString(q + 6, 16);
  h.RandomByte1 = q[23];
  h.RandomByte2 = q[24];
  h.SaveTime = GetDouble(q + 25);
  h.PrintAutoFont = q[33];
}

// Where a chart layout keeps its series' X ranges, Y ranges and names (six bytes a range,
// 61 a name); the flag of a series' columns lies at 36 in both layouts.
struct TChartSeriesAt {
  std::size_t XRanges, YRanges, Names;
};

void ReadChartSerie(const uint8_t* p, std::size_t s, TChartSeriesAt at, TReportChart& c) {
  // Series count from 1 but lie from 0 in the record, hence s - 1 at every offset. In the newer
  // layout the X range of series 2 lies at 136 + 6 = 142.
  c.SerieInColumns[s] = p[36 + s - 1];
  const uint8_t* x = p + at.XRanges + 6 * (s - 1);
  const uint8_t* y = p + at.YRanges + 6 * (s - 1);
  c.XRange[s] = {GetUInt16(x), GetUInt16(x + 2), GetUInt16(x + 4)};
  c.YRange[s] = {GetUInt16(y), GetUInt16(y + 2), GetUInt16(y + 4)};
  c.SerieNames[s] = GetShortString(p + at.Names + 61 * (s - 1), 60);
}

// The chart's place on the page and the sheet area it draws, alike in both layouts.
void ReadChartRects(const uint8_t* p, TReportChart& c) {
  // The first four bytes are passed over; WriteRecord leaves them zero.
  c.RectLeft = GetInt32(p + 4);
  c.RectTop = GetInt32(p + 8);
  c.RectRight = GetInt32(p + 12);
  c.RectBottom = GetInt32(p + 16);
  // Mind the order: the rectangle above goes left, top, right, bottom, but the area goes left,
  // right, top, bottom.
  c.AreaLeft = GetInt32(p + 20);
  c.AreaRight = GetInt32(p + 24);
  c.AreaTop = GetInt32(p + 28);
  c.AreaBottom = GetInt32(p + 32);
}

}  // namespace

// ---- The header ---------------------------------------------------------------------------------

void ReadRecord(const uint8_t* p, TReportHeader& h) {
  // The raw record is kept beside the fields, so that bytes no field stands for come back
  // unchanged when WriteRecord puts the header out again.
  std::copy(p, p + kReportHeaderSize, h.Image.begin());
  ReadHeaderStart(p, h);
  // Row heights are one byte each, 500 of them from 146 to 645, followed by the 26 old one-byte
  // column widths.
  std::copy(p + 146, p + 646, h.RowHeights.begin());
  std::copy(p + 646, p + 672, h.OldColumnWidths.begin());
  ReadHeaderPrintBlock(p + 672, h);
  // The column widths in use are words. The print block before them ends at 672 + 33 = 705.
  for (std::size_t k = 0; k < kReportColumns; ++k) h.ColumnWidths[k] = GetUInt16(p + 706 + 2 * k);
  h.PrintAutoSelection = p[758];
  h.UseRijndael = p[759];
  h.FixedCols = p[760];
  h.FixedRows = p[761];
  h.FixedOn = p[762];
  h.WholePasswordStamp = GetDouble(p + 763);
}

void WriteRecord(const TReportHeader& h, uint8_t* p) {
  // Must come first: the fields are written over the kept image, and copying it later would bring
  // the old values back.
  std::copy(h.Image.begin(), h.Image.end(), p);
  PutUInt16(p, h.RowCount);
  PutUInt16(p + 2, h.ColCount);
  for (std::size_t k = 0; k < 3; ++k) WriteFontRecord(p + 4 + 42 * k, h.Fonts[k]);
  for (std::size_t k = 0; k < 4; ++k) PutInt32(p + 130 + 4 * k, h.BackColors[k]);
  std::copy(h.RowHeights.begin(), h.RowHeights.end(), p + 146);
  std::copy(h.OldColumnWidths.begin(), h.OldColumnWidths.end(), p + 646);
  // The same block that ReadHeaderPrintBlock reads from 672 on, here with full offsets: the
  // password field at 672 + 6 = 678, the save time at 672 + 25 = 697.
  p[672] = h.PrintOnePageWide;
  p[673] = h.PrintPortrait;
  p[674] = h.PrintSelection;
  p[675] = h.PrintOptimiseWidths;
  p[676] = h.PrintFontScale;
  p[677] = h.PrintPageScale;
  PutShortString(p + 678, 16, h.PasswordField);
  p[695] = h.RandomByte1;
  p[696] = h.RandomByte2;
  PutDouble(p + 697, h.SaveTime);
  p[705] = h.PrintAutoFont;
  for (std::size_t k = 0; k < kReportColumns; ++k) PutUInt16(p + 706 + 2 * k, h.ColumnWidths[k]);
  p[758] = h.PrintAutoSelection;
  p[759] = h.UseRijndael;
  p[760] = h.FixedCols;
  p[761] = h.FixedRows;
  p[762] = h.FixedOn;
  PutDouble(p + 763, h.WholePasswordStamp);
}

// Fills only what the older layout holds. Other fields keep what the caller's header had, so
// callers start from a current header and deal with UseRijndael themselves.
void ReadOldHeader(const uint8_t* p, double screenScale, TReportHeader& h) {
  ReadHeaderStart(p, h);
  // The old layout has 120 rows; the heights of later rows stay as they were in h.
  for (std::size_t r = 0; r < 120; ++r) h.RowHeights[r] = ReportScaledByte(p[146 + r], screenScale);
  // Copied without scaling: ParseReportImage scales these widths when it takes them over.
  std::copy(p + 266, p + 292, h.OldColumnWidths.begin());
  ReadHeaderPrintBlock(p + 292, h);
  for (std::size_t k = 0; k < kReportColumns; ++k)
    h.ColumnWidths[k] = ReportScaledWord(GetUInt16(p + 326 + 2 * k), screenScale);
  // This layout has no fixed rows or columns, so they get their starting values.
  h.FixedCols = 1;
  h.FixedRows = 1;
  h.FixedOn = 0;
}

// Sets the size, looks and print settings of a new sheet. The password field, the salt and
// UseRijndael are not touched, so what h holds there stays.
void SetReportHeaderDefaults(TReportHeader& h, const FontRecord& font, int rowHeight) {
  h.RowCount = 50;
  h.ColCount = 15;
  h.Fonts = {font, font, font};
  h.BackColors = {0xFFFFFF, 0xC0FFFF, 0xFFFFC0, 0xC0C0C0};
  // A height is stored in one byte and must not be zero, hence 1 to 255.
  h.RowHeights.fill(static_cast<uint8_t>(std::clamp(rowHeight, 1, 255)));
  h.ColumnWidths.fill(80);
  h.PrintOnePageWide = 1;
  h.PrintPortrait = 0;
  h.PrintSelection = 0;
  h.PrintOptimiseWidths = 1;
  h.PrintFontScale = 100;
  h.PrintPageScale = 100;
  h.FixedCols = 1;
  h.FixedRows = 1;
  h.FixedOn = 0;
}

// ---- The chart record ------------------------------------------------------------------------------

void ReadRecord(const uint8_t* p, TReportChart& c) {
  ReadChartRects(p, c);
  // Slot 0 is not in the file, as series count from 1. It is emptied so that a record used before
  // keeps nothing there.
  c.SerieInColumns[0] = 0;
  c.XRange[0] = c.YRange[0] = TReportRange{};
  c.SerieNames[0].clear();
  // The offsets leave room for 100 series: flags from 36, ranges of six bytes from 136 and 736,
  // and names of 61 bytes from 9662, which end at 9662 + 6100 = 15762, where the reserved bytes
  // begin.
  for (std::size_t s = 1; s <= kReportChartSeries; ++s) ReadChartSerie(p, s, {136, 736, 9662}, c);
  std::copy(p + 1336, p + 1436, c.SerieBytes.begin());
  c.ChartKind = p[1436];
  // Settings, fit and background lie one behind the other, so the size of each fixes where the
  // next begins. Nothing is tested here: ParseReportImage checks these bytes before it calls this.
  ReadRecord(p + 1437, c.Settings);
  ReadRecord(p + 1437 + TGraphSettings::kSize, c.Fit);
  ReadRecord(p + 1437 + TGraphSettings::kSize + TGraphFitSettings::kSize, c.Background);
  ReadRecord(p + 9357, c.Titles);
  std::copy(p + 15762, p + kReportChartSize, c.Reserved.begin());
}

void WriteRecord(const TReportChart& c, uint8_t* p) {
  // Bytes that no field covers are written as zero and not as whatever the buffer held;
  // ReportImage uses one buffer for all charts.
  std::fill(p, p + kReportChartSize, 0);
  PutInt32(p + 4, c.RectLeft);
  PutInt32(p + 8, c.RectTop);
  PutInt32(p + 12, c.RectRight);
  PutInt32(p + 16, c.RectBottom);
  PutInt32(p + 20, c.AreaLeft);
  PutInt32(p + 24, c.AreaRight);
  PutInt32(p + 28, c.AreaTop);
  PutInt32(p + 32, c.AreaBottom);
  // Starts at 1 as the reader does; slot 0 is not saved.
  for (std::size_t s = 1; s <= kReportChartSeries; ++s) {
    p[36 + s - 1] = c.SerieInColumns[s];
    uint8_t* x = p + 136 + 6 * (s - 1);
    uint8_t* y = p + 736 + 6 * (s - 1);
    PutUInt16(x, c.XRange[s].Line);
    PutUInt16(x + 2, c.XRange[s].First);
    PutUInt16(x + 4, c.XRange[s].Last);
    PutUInt16(y, c.YRange[s].Line);
    PutUInt16(y + 2, c.YRange[s].First);
    PutUInt16(y + 4, c.YRange[s].Last);
    PutShortString(p + 9662 + 61 * (s - 1), 60, c.SerieNames[s]);
  }
  std::copy(c.SerieBytes.begin(), c.SerieBytes.end(), p + 1336);
  p[1436] = c.ChartKind;
  WriteRecord(c.Settings, p + 1437);
  WriteRecord(c.Fit, p + 1437 + TGraphSettings::kSize);
  WriteRecord(c.Background, p + 1437 + TGraphSettings::kSize + TGraphFitSettings::kSize);
  WriteRecord(c.Titles, p + 9357);
  std::copy(c.Reserved.begin(), c.Reserved.end(), p + 15762);
}

// Converts a chart of the older layout into the present record. False means that its settings,
// background or titles did not pass their test, and the caller then treats the report as damaged.
bool ReadOldChartRecord(const uint8_t* p, TReportChart& c) {
  // Starts from an empty chart, because the old record has fewer series and the remaining ones
  // must not keep earlier data.
  c = TReportChart{};
  ReadChartRects(p, c);
  for (std::size_t s = 1; s <= kOldSeries; ++s) {
    // The old layout has 20 series: X ranges from 56, Y ranges from 176 and the series bytes from
    // 296, up to the chart kind at 316.
    ReadChartSerie(p, s, {56, 176, 3212}, c);
    c.SerieBytes[s - 1] = p[296 + s - 1];
  }
  c.ChartKind = p[316];
  // Sets the defaults first; after the conversion below they could wipe out what it produced.
  ResetGraphSettings(c.Settings, c.Background);
  if (!ConvertOldGraphSettings(c.Settings, c.Fit, p + 317, p + 1507)) return false;
  // Tested before the two ReadRecord calls, which take the bytes as they come.
  if (!GraphBackgroundBytesValid(p + 2647) || !GraphTitlesBytesValid(p + 2907)) return false;
  ReadRecord(p + 2647, c.Background);
  ReadRecord(p + 2907, c.Titles);
  return true;
}

// ---- The cells ------------------------------------------------------------------------------------

void CollectReportCells(const TReportSheet& sheet, const TReportView& view, TReportContents& contents) {
  // Flags and decimals get an entry for every cell, filled in or not, in the order of the file. In
  // a sheet of 50 rows, cell (2, 3) has index 50 + 2 = 52. Texts carry their own column and row,
  // so empty ones can be left out.
  const int rows = sheet.RowCount, cols = sheet.ColCount;
  contents.Flags.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0);
  contents.Decimals.assign(contents.Flags.size(), 0);
  contents.Texts.clear();
  std::size_t i = 0;
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r, ++i) {
      contents.Flags[i] = view.Cell(c, r).Flags;
      contents.Decimals[i] = view.Cell(c, r).Decimals;
      const std::string& text = sheet.Cell(c, r).Text;
      if (!text.empty()) contents.Texts.push_back({c, r, text});
    }
}

void PutReportCells(const TReportContents& contents, TReportSheet& sheet, TReportView& view) {
  // The size comes first, since the loop below and the index i both depend on it.
  sheet.RowCount = contents.Header.RowCount;
  sheet.ColCount = contents.Header.ColCount;
  sheet.Clear();
  // A fresh view drops the formats and shown values of the previous report.
  view = TReportView();
  std::size_t i = 0;
  for (int c = 1; c <= sheet.ColCount; ++c)
    for (int r = 1; r <= sheet.RowCount; ++r, ++i) {
      // A list may be shorter than the sheet: Decimals is empty when the file ended before them.
      // Such cells keep the defaults of the new view.
      if (i < contents.Flags.size()) view.Cell(c, r).Flags = contents.Flags[i];
      if (i < contents.Decimals.size()) view.Cell(c, r).Decimals = contents.Decimals[i];
    }
  // Only texts are put back; no value is calculated here, so the caller still has to calculate the
  // report.
  for (const TReportCellText& t : contents.Texts) sheet.Cell(t.Column, t.Row).Text = t.Text;
}

// ---- The plain image ----------------------------------------------------------------------------------

std::string ReportImage(const TReportContents& contents) {
  // Writes the sections in the order in which ParseReportImage takes them: version, header, check
  // text (AES only), flags, texts, charts and decimals.
  const TReportHeader& h = contents.Header;
  std::string out;
  ReportPutWord(out, kReportFileVersion);
  std::array<uint8_t, kReportHeaderSize> header{};
  WriteRecord(h, header.data());
  ReportPutBytes(out, header.data(), header.size());
  // Stands directly behind the plain part, so it is enciphered with the rest and ReportAesCheck
  // finds it at kReportPlainBytes.
  if (h.UseRijndael == 1) out += ReportCheckField(contents.CheckText);
  // The count comes from the header, which must have the size the cells were collected with, or
  // the flags would land on other cells.
  const std::size_t cells = static_cast<std::size_t>(h.RowCount) * h.ColCount;
  for (std::size_t i = 0; i < cells; ++i) {
    uint8_t b[4];
    // Missing flags are written as 0 to keep the block at four bytes a cell, which is what the
    // reader counts on.
    PutUInt32(b, i < contents.Flags.size() ? contents.Flags[i] : 0);
    ReportPutBytes(out, b, 4);
  }
  for (const TReportCellText& t : contents.Texts) {
    if (t.Column < 1 || t.Column > h.ColCount || t.Row < 1 || t.Row > h.RowCount || t.Text.empty()) continue;
    std::string bytes = Utf8ToCp1252(t.Text);
    // The length is a word and includes the closing zero: 65533 + 1 = 65534 still fits.
    if (bytes.size() > 65533) bytes.resize(65533);
    ReportPutWord(out, static_cast<uint16_t>(t.Column));
    ReportPutWord(out, static_cast<uint16_t>(t.Row));
    ReportPutWord(out, static_cast<uint16_t>(bytes.size() + 1));
    out += bytes;
    out += '\0';
  }
  // Stands where the next column number would be. The reader compares it before testing the
  // column's range.
  ReportPutWord(out, kReportTextsEnd);
  const std::size_t charts = std::min<std::size_t>(contents.Charts.size(), kReportMaxCharts);
  // The count is one byte, and just the first kReportMaxCharts charts are written.
  out += static_cast<char>(charts);
  std::vector<uint8_t> record(kReportChartSize);
  for (std::size_t k = 0; k < charts; ++k) {
    WriteRecord(contents.Charts[k], record.data());
    ReportPutBytes(out, record.data(), record.size());
  }
  // The decimals close the image, one byte a cell; a reader that finds too few bytes left does
  // without them.
  for (std::size_t i = 0; i < cells; ++i) out += static_cast<char>(i < contents.Decimals.size() ? contents.Decimals[i] : 0);
  return out;
}

// Reads a deciphered image and checks each count and position before using it. Damage that would
// lead outside the worksheet throws TReportDamaged, while smaller oddities such as too wide a
// column are brought within range.
TReportContents ParseReportImage(const std::string& image, const TReportHeader& current, double screenScale) {
  TReportContents c;
  TReportReader in(image);
  c.Version = in.Word("het versienummer");
  if (c.Version < 1 || c.Version > kReportFileVersion) throw TReportDamaged(kReportNotAReport);
  // Fields that the older header lacks keep the values of the current one.
  c.Header = current;
  if (c.Version == 1) {
    ReadOldHeader(in.Take(kReportOldHeaderSize, "de kop"), screenScale, c.Header);
  } else {
    ReadRecord(in.Take(kReportHeaderSize, "de kop"), c.Header);
  }
  TReportHeader& h = c.Header;
  // Versions before 3 do not use this flag, so whatever stands in that byte or came from the
  // current header is dropped.
  if (c.Version < 3) h.UseRijndael = 0;
  if (h.UseRijndael > 1) throw TReportDamaged("Onbekende beveiliging van het rapport.");
  if (h.UseRijndael == 1) c.CheckText = GetShortString(in.Take(17, "de wachtwoordcontrole"), 16);
  // A first width other than zero marks a report that still has one-byte widths. They replace the
  // word widths and are then cleared, so that saving and reading again does not scale them a
  // second time.
  if (h.OldColumnWidths[0] != 0) {
    for (std::size_t k = 0; k < kReportColumns; ++k)
      h.ColumnWidths[k] = ReportScaledWord(h.OldColumnWidths[k], screenScale);
    h.OldColumnWidths.fill(0);
  }
  // Must come before the cell count below, which decides how much is read and reserved.
  if (h.RowCount < 1 || h.RowCount > kReportRows || h.ColCount < 1 || h.ColCount > kReportColumns)
    throw TReportDamaged("Het aantal rijen (" + std::to_string(h.RowCount) + ") of kolommen (" +
                         std::to_string(h.ColCount) + ") ligt buiten het bereik van het werkblad.");
  for (uint16_t& w : h.ColumnWidths) w = std::min(w, kReportMaxColumnWidth);
  // At least one column stays free beside the fixed ones: 15 columns allow 1 to 14. A sheet of one
  // column still gets 1.
  h.FixedCols = static_cast<uint8_t>(std::clamp<int>(h.FixedCols, 1, std::max(1, h.ColCount - 1)));
  // The same for rows, with 255 as a further limit because the field is one byte.
  h.FixedRows = static_cast<uint8_t>(std::clamp<int>(h.FixedRows, 1, std::max(1, std::min(255, h.RowCount - 1))));
  if (h.FixedOn > 1) h.FixedOn = 1;

  const std::size_t cells = static_cast<std::size_t>(h.RowCount) * h.ColCount;
  // Take first makes sure that all these bytes are there, so the list is not sized for data that
  // does not exist.
  const uint8_t* flags = in.Take(4 * cells, "de celformaten");
  c.Flags.resize(cells);
  for (std::size_t i = 0; i < cells; ++i) c.Flags[i] = GetUInt32(flags + 4 * i);
  while (!in.AtEnd()) {
    const uint16_t col = in.Word("de celteksten");
    // Compared before the row is read, because no row or length follows the marker.
    if (col == kReportTextsEnd) break;
    const uint16_t row = in.Word("de celteksten");
    const uint16_t n = in.Word("de celteksten");
    // The test is against the whole worksheet and not the used size, so a text beyond the used
    // rows or columns is kept.
    if (col < 1 || col > kReportColumns || row < 1 || row > kReportRows)
      throw TReportDamaged("Een celtekst staat buiten het werkblad (kolom " + std::to_string(col) + ", rij " +
                           std::to_string(row) + ").");
    const uint8_t* p = in.Take(n, "de celteksten");
    std::string text(reinterpret_cast<const char*>(p), n);
    // The stored length counts the closing zero: "SOM" is saved as 4 bytes and cut back to 3 here.
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    if (!text.empty()) c.Texts.push_back({col, row, Cp1252ToUtf8(text)});
  }
  // A file may stop behind the texts. It then has no charts, and Decimals stays empty.
  if (in.AtEnd()) return c;
  const int charts = *in.Take(1, "het aantal grafieken");
  if (charts > kReportMaxCharts)
    throw TReportDamaged("Het rapport houdt " + std::to_string(charts) + " grafieken; het maximum is 8.");
  for (int k = 1; k <= charts; ++k) {
    TReportChart chart;
    // Just the current version has the present chart record; earlier ones hold the old one,
    // including those that already have the newer header.
    if (c.Version == kReportFileVersion) {
      const uint8_t* p = in.Take(kReportChartSize, "de grafieken");
      const uint8_t* layout = p + 1437;
      // The layout blocks are tested as raw bytes, before ReadRecord turns them into fields.
      if (!GraphSettingsBytesValid(layout) || !GraphFitBytesValid(layout + TGraphSettings::kSize) ||
          !GraphBackgroundBytesValid(layout + TGraphSettings::kSize + TGraphFitSettings::kSize) ||
          !GraphTitlesBytesValid(p + 9357))
        throw TReportDamaged("De opmaak van grafiek " + std::to_string(k) + " is beschadigd.");
      ReadRecord(p, chart);
    } else if (!ReadOldChartRecord(in.Take(kReportOldChartSize, "de grafieken"), chart)) {
      throw TReportDamaged("De opmaak van grafiek " + std::to_string(k) + " is beschadigd.");
    }
    ReportCheckChart(chart, k);
    c.Charts.push_back(std::move(chart));
  }
  // Too few bytes left is not treated as damage: Decimals stays empty and the cells get the view's
  // defaults.
  if (in.Left() >= cells) {
    const uint8_t* d = in.Take(cells, "de decimalen");
    c.Decimals.assign(d, d + cells);
  }
  return c;
}

// ---- Saving -------------------------------------------------------------------------------------------

std::vector<std::string> ReportCellsLosingCharacters(const TReportContents& contents) {
  std::vector<std::string> cells;
  const TReportHeader& h = contents.Header;
  for (const TReportCellText& t : contents.Texts) {
    // The same test as in ReportImage, so that no cell is named that was not written at all.
    if (t.Column < 1 || t.Column > h.ColCount || t.Row < 1 || t.Row > h.RowCount || t.Text.empty()) continue;
    // Builds the cell's name from one letter and the row: column 3, row 5 gives "C5".
    if (!FitsCp1252(t.Text) && t.Column <= kReportColumns)
      cells.push_back(std::string(1, static_cast<char>('A' + t.Column - 1)) + std::to_string(t.Row));
  }
  return cells;
}

std::vector<std::string> ReportChartTextsLosingCharacters(const TReportContents& contents) {
  std::vector<std::string> texts;
  // The same limit as in ReportImage; charts that are not written are not reported either.
  const std::size_t charts = std::min<std::size_t>(contents.Charts.size(), kReportMaxCharts);
  for (std::size_t k = 0; k < charts; ++k) {
    const TReportChart& c = contents.Charts[k];
    const std::string chart = " van grafiek " + std::to_string(k + 1);
    const std::pair<const std::string*, const char*> titles[] = {
        {&c.Titles.Header1, "de titel"},
        {&c.Titles.Header2, "de ondertitel"},
        {&c.Titles.XTitle, "de titel van de X-as"},
        {&c.Titles.YTitle, "de titel van de Y-as"},
        {&c.Titles.Y2Title, "de titel van de rechter Y-as"}};
    for (const auto& [title, name] : titles)
      if (!FitsCp1252(*title)) texts.push_back(name + chart);
    for (int s = 1; s <= kReportChartSeries; ++s)
      if (!FitsCp1252(c.SerieNames[static_cast<std::size_t>(s)]))
        texts.push_back("de naam van serie " + std::to_string(s) + chart);
  }
  return texts;
}

namespace {

// Says which cells, chart titles and series names a saved report could not keep whole (at most
// twenty cells named).
void TellTextsLosingCharacters(const std::vector<std::string>& cells, const std::vector<std::string>& chartTexts) {
  if (cells.empty() && chartTexts.empty()) return;
  std::vector<std::string> parts;
  if (!cells.empty()) {
    std::string names;
    // Of 25 cells the first 20 are named, followed by "en nog 5 andere". The word "en" before the
    // last name is used only when all are named.
    const std::size_t shown = std::min<std::size_t>(cells.size(), 20);
    for (std::size_t k = 0; k < shown; ++k)
      names += (k == 0 ? "" : k + 1 == shown && shown == cells.size() ? " en " : ", ") + cells[k];
    if (shown < cells.size()) names += " en nog " + std::to_string(cells.size() - shown) + " andere";
    parts.push_back((cells.size() == 1 ? "cel " : "de cellen ") + names);
  }
  parts.insert(parts.end(), chartTexts.begin(), chartTexts.end());
  // "In de cellen A5 en B3, in de titel van grafiek 1 en in de naam van serie 2 van grafiek 1".
  std::string where;
  for (std::size_t k = 0; k < parts.size(); ++k)
    where += (k == 0 ? "In " : k + 1 == parts.size() ? " en in " : ", in ") + parts[k];
  ShowWarning("Het rapport is opgeslagen, maar een rapportbestand kan niet elk teken bewaren. " + where +
              " staan tekens die als het dichtstbijzijnde teken of als \"?\" zijn opgeslagen.");
}

}  // namespace

// Takes the report with the readable password in PasswordField and gives it back that way, whether
// or not the saving succeeds. The salt and time stay as set here. Errors are reported and end in
// false.
bool SaveReportFile(const std::string& target, TReportContents& contents, const TReportSaveInput& input) {
  TReportHeader& h = contents.Header;
  try {
    // Salt and time must be set before any check text is made: the header stores the same values,
    // and opening needs them to undo the mask.
    h.RandomByte1 = std::min<uint8_t>(input.RandomByte1, 254);
    h.RandomByte2 = std::min<uint8_t>(input.RandomByte2, 254);
    h.SaveTime = input.Now;
    // Equal to the save time when the whole password was used, and 0 when it may have been cut.
    // OpenReportFile passes both to PasswordSavedWhole.
    h.WholePasswordStamp = input.PasswordMayBeCut ? 0 : h.SaveTime;
    if (h.PasswordField.empty()) h.PasswordField = kGeenWachtwoord;
    // Kept aside, because the header's field holds the masked text while the image is built.
    const std::string password = h.PasswordField;
    const bool aes = h.UseRijndael == 1;
    TFileKey key{};
    // The key comes from the password in capitals, as on opening; both sides must do the same or
    // the file cannot be read back.
    if (!aes && !DeriveFileKey(PasswordInCapitals(password), key))
      throw std::runtime_error("Het wachtwoord van het rapport is te kort.");
    if (aes && input.ReportPassword.empty()) throw std::runtime_error("Het rapport heeft geen AES wachtwoord.");
    const std::string check = MakeCheckString(password, h.RandomByte1, h.RandomByte2, h.SaveTime);
    // With AES the header's field stays empty, and the check text goes into the enciphered part
    // instead.
    h.PasswordField = aes ? std::string() : check;
    contents.CheckText = aes ? MakeCheckString(PasswordFieldText(input.ReportPassword), h.RandomByte1,
                                               h.RandomByte2, h.SaveTime)
                             : std::string();
    contents.Version = kReportFileVersion;
    std::string image;
    try {
      image = ReportImage(contents);
    } catch (...) {
      // Without this a failure would leave the masked text in the caller's header, and the next
      // save would take it for the password.
      h.PasswordField = password;
      throw;
    }
    h.PasswordField = password;
    if (aes) {
      // The first kReportPlainBytes stay readable in both methods: opening needs the version, salt
      // and UseRijndael before it has a password.
      EncryptBufferWithPassword(image, input.ReportPassword, static_cast<int>(kReportPlainBytes));
    } else {
      ScrambleBuffer(image, static_cast<int>(kReportPlainBytes), false, key);
    }
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    // A name without a folder has nothing to create.
    if (!folder.empty()) std::filesystem::create_directories(folder);
    WriteFileSafely(target, image);
    // Follows the writing because its message says that the report has been saved. It warns only,
    // and the result stays true.
    TellTextsLosingCharacters(ReportCellsLosingCharacters(contents), ReportChartTextsLosingCharacters(contents));
    return true;
  } catch (const std::exception& e) {
    ReportError(ekWrite, kReportFileModule, "SaveReport", e.what(), target, kReportNotSaved);
    return false;
  }
}

// ---- Opening ------------------------------------------------------------------------------------------

namespace {

// The header of a file that may still be enciphered: the version and the plain header.
struct TReportHead {
  int Version = 0;
  TReportHeader Header;
};

TReportHead ReadReportHead(const std::string& bytes, const TReportOpenInput& input) {
  TReportHead head;
  TReportReader in(bytes);
  head.Version = in.Word("het versienummer");
  // An unknown version comes back without a header and without an exception, so the caller can say
  // that this is not a report instead of calling it damaged.
  if (head.Version < 1 || head.Version > kReportFileVersion) return head;
  head.Header = input.Current;
  if (head.Version == 1) {
    ReadOldHeader(in.Take(kReportOldHeaderSize, "de kop"), input.ScreenScale, head.Header);
    head.Header.WholePasswordStamp = 0;  // the old header has no room for it
  } else {
    ReadRecord(in.Take(kReportHeaderSize, "de kop"), head.Header);
  }
  if (head.Version < 3) head.Header.UseRijndael = 0;
  return head;
}

// The AES check text of a file deciphered with `password`.
std::string ReportAesCheck(const std::string& bytes, const TReportHead& head, const std::string& password) {
  // Deciphers a copy, since the password may be wrong and the next one needs the original bytes.
  std::string plain = bytes;
  DecryptBufferWithPassword(plain, password, static_cast<int>(kReportPlainBytes));
  // The check field is 17 bytes long and must be there in full before it is read.
  if (plain.size() < kReportPlainBytes + 17) throw TReportDamaged("Het rapport is afgebroken in de wachtwoordcontrole.");
  const auto* p = reinterpret_cast<const uint8_t*>(plain.data()) + kReportPlainBytes;
  // Takes the mask off the check text. With the right password the result equals that password's
  // field text, which is what the caller compares.
  return MakeCheckString(GetShortString(p, 16), head.Header.RandomByte1, head.Header.RandomByte2,
                         head.Header.SaveTime);
}

// How asking for a password ends when none is taken: after three wrong ones, or when the user
// does not want to try again. Cancelling the question always ends in a new sheet.
struct TPasswordGiveUp {
  TReportOpenEnd afterThree;
  TReportOpenEnd noRetry;
};

// Asks for the report's password until `matches` takes one (into `accepted`); false, with the
// end in `end`, when none is taken.
template <class Matches>
bool AskReportPassword(const TReportOpenInput& input, const std::string& fileName, bool mayBeCut,
                       const Matches& matches, const char* wrongText, TPasswordGiveUp giveUp, std::string& accepted,
                       bool& cut, TReportOpenEnd& end) {
  // Asks at most three times. After a third wrong answer a user who wants to go on meets the count
  // of 3 and gets afterThree; one who declines gets noRetry, whichever attempt it was.
  for (int failures = 0;; ++failures) {
    if (failures >= 3) {
      end = giveUp.afterThree;
      return false;
    }
    std::string typed;
    // No question function set counts as cancelling.
    if (!input.AskPassword || !input.AskPassword(fileName, typed)) {
      end = TReportOpenEnd::NewSheet;
      return false;
    }
    // The match may be shorter than what was typed when mayBeCut allows it, so callers must go on
    // with `accepted` and not with the typed text.
    if (const std::optional<std::string> matched = MatchingPassword(typed, mayBeCut, matches)) {
      accepted = *matched;
      cut = *matched != typed;
      // A password an earlier version kept as its first 16 characters opens the report, with a word.
      if (*matched != typed)
        ShowInformation(CutPasswordOpenedText(fileName) + LB + LB +
                        "Kies \"Wachtwoord wijzigen\" en sla het rapport daarna op.");
      return true;
    }
    if (!AskConfirmation(wrongText)) {
      end = giveUp.noRetry;
      return false;
    }
  }
}

}  // namespace

TReportOpened OpenReportFile(const std::string& fileName, const TReportOpenInput& input) {
  TReportOpened result;
  std::error_code ec;
  // The error_code form does not throw for a path that cannot be examined. A missing file returns
  // the untouched result, without a message.
  if (!std::filesystem::is_regular_file(fileName, ec)) return result;
  std::string bytes;
  // One way out for all read errors: report the message and end in a new sheet.
  const auto damaged = [&](const std::string& message) {
    ReportError(ekRead, input.ModuleName, "OpenReport", message, fileName);
    result.End = TReportOpenEnd::NewSheet;
    return result;
  };
  try {
    if (!ReportFileBytes(fileName, bytes)) return damaged("Het bestand kan niet gelezen worden.");
    const TReportHead head = ReadReportHead(bytes, input);
    if (head.Version < 1 || head.Version > kReportFileVersion) {
      ShowWarning(kReportNotAReport);
      result.End = TReportOpenEnd::NewSheet;
      return result;
    }
    std::string password;
    // The header lies plain in front: whether this version saved the report with its whole password.
    const bool mayBeCut = !PasswordSavedWhole(head.Header.WholePasswordStamp, head.Header.SaveTime);
    if (head.Header.UseRijndael == 1) {
      // A candidate is right when the check text deciphered with it equals its own field text. An
      // empty one is refused without trying.
      const auto matches = [&](const std::string& candidate) {
        return !candidate.empty() && ReportAesCheck(bytes, head, candidate) == PasswordFieldText(candidate);
      };
      // The workbook's password is tried first, so a report that shares it opens without a
      // question.
      if (matches(input.BookAesPassword)) {
        password = input.BookAesPassword;
      } else if (!AskReportPassword(input, fileName, mayBeCut, matches, kReportWrongAesPassword,
                                    {TReportOpenEnd::Stopped, TReportOpenEnd::NewSheet}, password,
                                    result.PasswordMayBeCut, result.End)) {
        return result;
      }
      // Only now are the bytes themselves deciphered; the trials worked on copies.
      DecryptBufferWithPassword(bytes, password, static_cast<int>(kReportPlainBytes));
      result.ReportPassword = password;
    } else {
      std::string text = ReportUnmaskField(head.Header);
      if (ReportIsNoPassword(text)) text = kGeenWachtwoord;
      // No question when the report has no password or the workbook's password is the same.
      const bool silent = text == kGeenWachtwoord || SamePassword(input.BookPassword, text, false);
      const auto matches = [&](const std::string& typed) { return SamePassword(typed, text, false); };
      std::string typed;
      // The two ends are the other way round from the AES case: three wrong answers give a new
      // sheet, and declining to retry stops.
      if (!silent && !AskReportPassword(input, fileName, mayBeCut, matches, kReportWrongPassword,
                                        {TReportOpenEnd::NewSheet, TReportOpenEnd::Stopped}, typed,
                                        result.PasswordMayBeCut, result.End))
        return result;
      TFileKey key{};
      // Made from the header's text and not from the typed one, so it is the key used for saving
      // even when the two differ in form.
      if (!DeriveFileKey(PasswordInCapitals(text), key)) {
        ShowError("Scramblefile fout: Fout tijdens het decoderen van het bestand");
        result.End = TReportOpenEnd::Stopped;
        return result;
      }
      // The header of version 1 is shorter, so its enciphered part starts earlier.
      ScrambleBuffer(bytes,
                     static_cast<int>(head.Version == 1 ? kReportOldPlainBytes : kReportPlainBytes), true, key);
      password = text;
    }
    // Reads everything anew from the version on; the header from ReadReportHead served only to
    // find the password.
    result.Contents = ParseReportImage(bytes, input.Current, input.ScreenScale);
    // In the window the field holds the password itself.
    result.Contents.Header.PasswordField =
        head.Header.UseRijndael == 1 ? PasswordFieldText(result.ReportPassword) : password;
    result.End = TReportOpenEnd::Opened;
    return result;
  } catch (const std::exception& e) {
    return damaged(e.what());
  }
}

std::string ReportBackupName(const std::string& reportFileName, const std::string& backupDir) {
  // A backup gets no backup of its own; the empty name tells the caller so.
  if (UpperCase(reportFileName).find("_BACKUP.KRP") != std::string::npos) return {};
  const std::string bare = std::filesystem::path(reportFileName).filename().string();
  // "Omzet.KRP" becomes "Omzet_Backup.KRP" in the backup folder, whatever folder the report is in.
  return WithBackslash(backupDir) + RemoveExtension(bare) + "_Backup.KRP";
}

// True for a new report still under its starting name and for a backup, which a plain save would
// overwrite.
bool ReportNeedsSaveAs(const std::string& reportFileName) {
  return std::filesystem::path(reportFileName).filename().string() == kReportNewName ||
         UpperCase(reportFileName).find("_BACKUP.KRP") != std::string::npos;
}

// ---- The defaults file ----------------------------------------------------------------------------------

bool ReadReportDefaults(const std::string& fileName, TReportHeader& header) {
  std::error_code ec;
  // No defaults file is the ordinary case: the built-in settings are used without a word.
  if (!std::filesystem::exists(fileName, ec)) return false;
  std::string bytes;
  if (!ReportFileBytes(fileName, bytes)) {
    ReportError(ekRead, kReportFileModule, "ReadRPSDefaults", "Het bestand kan niet gelezen worden.", fileName);
    return false;
  }
  // The file is one bare header record, so any other size is refused.
  if (bytes.size() != kReportHeaderSize) return false;
  // Read into a copy, so that the caller's header stays as it was when the size test below fails.
  TReportHeader h = header;
  ReadRecord(reinterpret_cast<const uint8_t*>(bytes.data()), h);
  if (h.RowCount < 1 || h.RowCount > kReportRows || h.ColCount < 1 || h.ColCount > kReportColumns) return false;
  header = h;
  return true;
}

bool WriteReportDefaults(const std::string& fileName, const TReportHeader& header) {
  try {
    std::array<uint8_t, kReportHeaderSize> bytes{};
    // Writes exactly one record, the size that ReadReportDefaults insists on.
    WriteRecord(header, bytes.data());
    WriteFileSafely(fileName, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
  } catch (const std::exception& e) {
    ReportError(ekWrite, kReportFileModule, "RPSToStandardExecute", e.what(), fileName);
    return false;
  }
}

// ---- Favourites -----------------------------------------------------------------------------------------

std::string ReportFavoritesFileName(const std::string& dataFolder, const std::string& dataFileName) {
  // The folder is joined as it is, so it must already end in a separator.
  return dataFolder + RemoveExtension(dataFileName) + ".KRF";
}

bool ReadReportFavorites(const std::string& fileName, TReportFavorites& favorites) {
  // Emptied first: every return of false leaves an empty list and not the previous one.
  favorites = TReportFavorites{};
  std::error_code ec;
  if (!std::filesystem::exists(fileName, ec)) return false;
  std::string bytes;
  if (!ReportFileBytes(fileName, bytes) || bytes.size() != kReportFavoritesSize) {
    ReportError(ekRead, kReportFileModule, "ReadFavorites", "Het favorietenbestand is beschadigd.", fileName);
    return false;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  TReportFavorites read;
  // All the names come first, then all the paths. With 26 slots the name of slot 2 lies at 82 and
  // its path at 1066 + 512 = 1578.
  for (std::size_t k = 0; k < kReportFavoriteSlots; ++k) {
    read.Names[k] = GetShortString(p + 41 * k, kReportFavoriteNameLength);
    read.Files[k] = GetShortString(p + 41 * kReportFavoriteSlots + 256 * k, kReportFavoriteFileLength);
  }
  // Slot 0 as it is; the named slots 1..25 close up behind it.
  favorites.Names[0] = read.Names[0];
  favorites.Files[0] = read.Files[0];
  // An empty name marks a free slot. With only slots 1 and 3 in use, 3 moves to 2 and Count
  // becomes 2, so the other functions can rely on slots 1 to Count without gaps.
  for (std::size_t k = 1; k < kReportFavoriteSlots; ++k) {
    if (read.Names[k].empty()) continue;
    ++favorites.Count;
    favorites.Names[static_cast<std::size_t>(favorites.Count)] = read.Names[k];
    favorites.Files[static_cast<std::size_t>(favorites.Count)] = read.Files[k];
  }
  return true;
}

bool WriteReportFavorites(const std::string& fileName, TReportFavorites& favorites, const std::string& lastReport) {
  // Slot 0 is kept for the last report and is not one of the favourites that Count counts.
  favorites.Names[0] = kReportLastReport;
  favorites.Files[0] = lastReport;
  std::string bytes(kReportFavoritesSize, '\0');
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  for (std::size_t k = 0; k < kReportFavoriteSlots; ++k) {
    // Slots above Count are written empty: reading recognises a favourite by its name, and a
    // leftover one would come back.
    const bool used = k == 0 || static_cast<int>(k) <= favorites.Count;
    PutShortString(p + 41 * k, kReportFavoriteNameLength, used ? favorites.Names[k] : std::string());
    PutShortString(p + 41 * kReportFavoriteSlots + 256 * k, kReportFavoriteFileLength,
                   used ? favorites.Files[k] : std::string());
  }
  try {
    WriteFileSafely(fileName, bytes);
    return true;
  } catch (const std::exception& e) {
    ReportError(ekWrite, kReportFileModule, "WriteFavorites", e.what(), fileName);
    return false;
  }
}

// Sorts name and path as pairs, so that they stay together. Capitals make no difference, equal
// names keep their order, and slot 0 stays out of it.
void SortReportFavorites(TReportFavorites& favorites) {
  std::vector<std::pair<std::string, std::string>> list;
  for (int k = 1; k <= favorites.Count; ++k)
    list.emplace_back(favorites.Names[static_cast<std::size_t>(k)], favorites.Files[static_cast<std::size_t>(k)]);
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return UpperCase(a.first) < UpperCase(b.first); });
  for (int k = 1; k <= favorites.Count; ++k) {
    favorites.Names[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(k - 1)].first;
    favorites.Files[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(k - 1)].second;
  }
}

bool AddReportFavorite(TReportFavorites& favorites, const std::string& name, const std::string& reportFileName,
                       const std::string& rapportenDir) {
  if (favorites.Count >= kReportMaxFavorites) return false;
  ++favorites.Count;
  const auto slot = static_cast<std::size_t>(favorites.Count);
  // Cut to what the file can hold, so the list sorts and shows the name as it will be read back.
  favorites.Names[slot] = CutToShortString(name, kReportFavoriteNameLength);
  // A report in the reports folder is kept without that folder; ReportFavoriteFull puts it in
  // front again.
  favorites.Files[slot] = StripFolderIfSame(reportFileName, rapportenDir);
  // The new favourite may move, so `slot` is not its place afterwards.
  SortReportFavorites(favorites);
  return true;
}

void RemoveReportFavorite(TReportFavorites& favorites, int slot) {
  if (slot < 1 || slot > favorites.Count) return;
  // Closes the gap: removing 2 of 4 moves 3 to 2 and 4 to 3, after which slot 4 is cleared and
  // Count drops to 3.
  for (int k = slot; k < favorites.Count; ++k) {
    favorites.Names[static_cast<std::size_t>(k)] = favorites.Names[static_cast<std::size_t>(k + 1)];
    favorites.Files[static_cast<std::size_t>(k)] = favorites.Files[static_cast<std::size_t>(k + 1)];
  }
  favorites.Names[static_cast<std::size_t>(favorites.Count)].clear();
  favorites.Files[static_cast<std::size_t>(favorites.Count)].clear();
  --favorites.Count;
}

std::string ReportFavoriteFull(const TReportFavorites& favorites, int slot, const std::string& rapportenDir) {
  // at() throws for a slot outside the list, a negative one included.
  return AddFolderIfNone(favorites.Files.at(static_cast<std::size_t>(slot)), rapportenDir);
}

int FindReportFavorite(const TReportFavorites& favorites, const std::string& reportFileName,
                       const std::string& rapportenDir) {
  // Compares full names without regard to capitals, so a path stored without its folder is found
  // too. 0 means not found, which cannot be mistaken for a favourite because they start at 1.
  for (int k = 1; k <= favorites.Count; ++k)
    if (UpperCase(ReportFavoriteFull(favorites, k, rapportenDir)) == UpperCase(reportFileName)) return k;
  return 0;
}

}  // namespace kv
