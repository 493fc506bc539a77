// Report files (".KRP"): the report header that holds a worksheet's size and look, the chart
// record, the plain image of a report (version word, header, cell formats, cell texts, charts,
// cell decimals) in the four versions the reader knows, the password scheme with its two
// ciphers, the backup copy made at every opening, the file of default settings for new
// worksheets and the favourites file (".KRF") that also remembers the last report.
//
// A report is enciphered in memory and written through a safe writer: the target is replaced
// only when the whole enciphered report is on disk, so a failing save leaves the old file as it
// was. The plain image never lies on disk.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/components/chart/GraphSettings.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVDateCore.h"
#include "engine/reports/KVReportCalc.h"
#include "engine/reports/KVReportSheet.h"

namespace kv {

inline constexpr int kReportFileVersion = 4;
inline constexpr std::size_t kReportHeaderSize = 1672;
inline constexpr std::size_t kReportOldHeaderSize = 1292;
inline constexpr std::size_t kReportPlainBytes = 2 + kReportHeaderSize;      // 1674
inline constexpr std::size_t kReportOldPlainBytes = 2 + kReportOldHeaderSize;  // 1294
inline constexpr std::size_t kReportChartSize = 16762;
inline constexpr std::size_t kReportOldChartSize = 5432;
inline constexpr std::size_t kReportFavoritesSize = 7722;
inline constexpr int kReportMaxCharts = 8;
inline constexpr int kReportChartSeries = 100;
inline constexpr int kReportFavoriteSlots = 26;  // slot 0 is the last report
inline constexpr int kReportMaxFavorites = 25;
inline constexpr uint16_t kReportTextsEnd = 0xFFFF;

inline constexpr const char* kReportNotAReport =
    "Dit is geen Kasvolo Rapport of dit rapport is gemaakt met een nieuwere Kasvolo versie!";
inline constexpr const char* kReportWrongAesPassword =
    "Foutief wachtwoord ingevoerd! Let op: Het wachtwoord is hoofdletter gevoelig! Nogmaals proberen?";
inline constexpr const char* kReportWrongPassword = "Foutief wachtwoord ingevoerd! Nogmaals proberen?";
inline constexpr const char* kReportNotSaved = "Rapport niet opgeslagen!";
inline constexpr const char* kReportLastReport = "Laatste Rapport";
inline constexpr const char* kReportDefaultsFile = "ReportDefaultSettings.set";
inline constexpr const char* kReportNewName = "Nieuw.KRP";

// The report header (1672 bytes). Image keeps the bytes it was read from, so the reserved part
// and the tails of texts travel unchanged.
struct TReportHeader {
  uint16_t RowCount = 50;
  uint16_t ColCount = 15;
  std::array<FontRecord, 3> Fonts{};      // ReportFont1..3
  std::array<int32_t, 4> BackColors{};    // BackColor1..4
  std::array<uint8_t, kReportRows> RowHeights{};       // 1/96 inch, rows 1..500
  std::array<uint8_t, kReportColumns> OldColumnWidths{};
  uint8_t PrintOnePageWide = 1, PrintPortrait = 0, PrintSelection = 0, PrintOptimiseWidths = 1;
  uint8_t PrintFontScale = 100, PrintPageScale = 100;
  std::string PasswordField;  // in the window: the password or the no-password value
  uint8_t RandomByte1 = 0, RandomByte2 = 0;
  TDateTime SaveTime = 0;
  uint8_t PrintAutoFont = 0;
  std::array<uint16_t, kReportColumns> ColumnWidths{};  // 1/96 inch, columns 1..26
  uint8_t PrintAutoSelection = 0;
  uint8_t UseRijndael = 0;
  uint8_t FixedCols = 1, FixedRows = 1, FixedOn = 0;
  // At 763, in the bytes earlier versions carry unchanged: a save of this version puts its
  // SaveTime here when the password is the whole one typed (as the book's WholePasswordStamp).
  TDateTime WholePasswordStamp = 0;
  std::array<uint8_t, kReportHeaderSize> Image{};
};

void ReadRecord(const uint8_t* src, TReportHeader& h);
void WriteRecord(const TReportHeader& h, uint8_t* dst);
// A version-1 header laid over `h`: the fields it holds (sizes times `screenScale`), fixed rows
// and columns 1 and off; the others keep their values.
void ReadOldHeader(const uint8_t* src, double screenScale, TReportHeader& h);

// The built-in settings of a new worksheet: 50 rows, 15 columns, the given font in all three
// places, white, light yellow, light cyan and silver, every row `rowHeight` high, every column
// 80 wide, the print bytes, one fixed row and column switched off. Other fields stay.
void SetReportHeaderDefaults(TReportHeader& h, const FontRecord& font, int rowHeight);

// A chart's series range: Line is the column (series in columns) or row holding the values,
// First and Last the first and last row (or column). 0 means "not set".
struct TReportRange {
  uint16_t Line = 0, First = 0, Last = 0;
  bool IsSet() const { return Line != 0 && First != 0 && Last != 0; }
  bool operator==(const TReportRange&) const = default;
};

enum TReportChartKind : uint8_t { rckXY = 0, rckLine = 1 };

// One chart of a worksheet (16762 bytes in a file). Series are 1..100; index 0 is unused.
struct TReportChart {
  int32_t RectLeft = 0, RectTop = 0, RectRight = 0, RectBottom = 0;  // grid pixels, as last placed
  int32_t AreaLeft = 0, AreaRight = 0, AreaTop = 0, AreaBottom = 0;  // worksheet columns and rows
  std::array<uint8_t, kReportChartSeries + 1> SerieInColumns{};
  std::array<TReportRange, kReportChartSeries + 1> XRange{}, YRange{};
  std::array<uint8_t, kReportChartSeries> SerieBytes{};  // carried unchanged
  uint8_t ChartKind = rckXY;
  TGraphSettings Settings;
  TGraphFitSettings Fit;
  TGraphBackground Background;
  TGraphTitles Titles;
  std::array<std::string, kReportChartSeries + 1> SerieNames;
  std::array<uint8_t, 1000> Reserved{};

  bool InColumns(int serie) const { return SerieInColumns.at(static_cast<std::size_t>(serie)) != 0; }
};

void ReadRecord(const uint8_t* src, TReportChart& c);
void WriteRecord(const TReportChart& c, uint8_t* dst);
// A chart of a version 1 to 3 file, converted. False when its layout cannot be converted.
bool ReadOldChartRecord(const uint8_t* src, TReportChart& c);

struct TReportCellText {
  int Column = 0, Row = 0;
  std::string Text;  // UTF-8
};

// Everything a report file holds.
struct TReportContents {
  int Version = kReportFileVersion;
  TReportHeader Header;
  std::vector<uint32_t> Flags;     // ColCount x RowCount, column by column
  std::vector<TReportCellText> Texts;
  std::vector<TReportChart> Charts;
  std::vector<uint8_t> Decimals;   // as Flags; empty when the file ends before them
  std::string CheckText;           // an AES file: the password check behind the header
};

// The contents of the used part of a worksheet: texts from the sheet, format flags (without the
// bits the recalculation sets) and decimals from the view.
void CollectReportCells(const TReportSheet& sheet, const TReportView& view, TReportContents& contents);
// Puts read contents into the worksheet: the size, every cell emptied, the texts, and for the
// stored part the flags and (when stored) the decimals.
void PutReportCells(const TReportContents& contents, TReportSheet& sheet, TReportView& view);

// A report file that cannot be read: its message names what is wrong.
struct TReportDamaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The plain image of a report: version word 4 and everything after it, unenciphered.
std::string ReportImage(const TReportContents& contents);
// Reads a plain image. `current` supplies the fields a version-1 header does not hold. Throws
// TReportDamaged for an unknown version, a cut-off part or a value outside its limits.
TReportContents ParseReportImage(const std::string& image, const TReportHeader& current, double screenScale);

// ---- Saving and opening -------------------------------------------------------------------------

struct TReportSaveInput {
  std::string ReportPassword;  // the AES password; used when Header.UseRijndael is 1
  TDateTime Now = 0;
  uint8_t RandomByte1 = 0, RandomByte2 = 0;  // 0 to 254
  // The password is still the first 16 characters an earlier version kept: no stamp is written.
  bool PasswordMayBeCut = false;
};

// Writes the report to `target`. The header's password field, random bytes and save time are
// updated (an empty field becomes the no-password value). A failure is reported (routine
// "SaveReport", "Rapport niet opgeslagen!"), leaves the target as it was, and gives false.
// A report file keeps its texts in the program's code page: a character outside it is stored
// as the nearest one it holds, or "?". After the file was written the user is told which cells
// (as "B3"), chart titles and series names lost characters so.
bool SaveReportFile(const std::string& target, TReportContents& contents, const TReportSaveInput& input);

// The cells (as "B3", in the order the file keeps them) whose text the code page cannot hold as
// it is.
std::vector<std::string> ReportCellsLosingCharacters(const TReportContents& contents);
// The chart titles and series names the code page cannot hold as they are, named as the save's
// message names them ("de titel van grafiek 1", "de naam van serie 2 van grafiek 1"), chart by
// chart.
std::vector<std::string> ReportChartTextsLosingCharacters(const TReportContents& contents);

// What OpenReportFile came to.
enum class TReportOpenEnd : uint8_t {
  Missing,   // no such file
  Stopped,   // the password step ended the opening; the current worksheet stays
  NewSheet,  // the opening ended in a new worksheet (a cancelled password, a damaged file)
  Opened,    // Contents and ReportPassword hold the report
};

struct TReportOpenInput {
  std::string BookPassword;     // the open book's scrambler password (no regard to case)
  std::string BookAesPassword;  // the open book's AES password (exact)
  TReportHeader Current;        // the window's header, for a version-1 file
  double ScreenScale = 1;
  std::string ModuleName = "KVRapport";
  // The password window "Beveiligde File" for the report `fileName`; false on Cancel.
  std::function<bool(const std::string& fileName, std::string& password)> AskPassword;
};

struct TReportOpened {
  TReportOpenEnd End = TReportOpenEnd::Missing;
  TReportContents Contents;
  std::string ReportPassword;  // an AES report: the password it opened with
  // The report opened with the first 16 characters of the typed password, in a file an earlier
  // version saved (MatchingPassword).
  bool PasswordMayBeCut = false;
};

// Reads the report: the password step (the book's password opens it silently, otherwise up to
// three tries), the deciphering and the contents. Nothing of the window changes here; the
// caller applies the result. Damaged files and unknown versions are reported here.
TReportOpened OpenReportFile(const std::string& fileName, const TReportOpenInput& input);

// "<backup folder><name>_Backup.KRP" for a report, or "" when the report is itself a backup.
std::string ReportBackupName(const std::string& reportFileName, const std::string& backupDir);
// Whether "Opslaan" must ask a name: a new worksheet or a backup.
bool ReportNeedsSaveAs(const std::string& reportFileName);

// ---- The defaults file ----------------------------------------------------------------------------

// Only a file of exactly 1672 bytes is taken (true); a missing file or any other size gives
// false quietly; a file that exists but cannot be read is reported.
bool ReadReportDefaults(const std::string& fileName, TReportHeader& header);
bool WriteReportDefaults(const std::string& fileName, const TReportHeader& header);

// ---- Favourites -----------------------------------------------------------------------------------

struct TReportFavorites {
  std::array<std::string, kReportFavoriteSlots> Names;
  std::array<std::string, kReportFavoriteSlots> Files;
  int Count = 0;  // slots 1..Count are the favourites
};

// The favourites file of a book: its folder and name without extension, ".KRF".
std::string ReportFavoritesFileName(const std::string& dataFolder, const std::string& dataFileName);
// A missing file gives false and no favourites, without a message; an unreadable one is reported.
bool ReadReportFavorites(const std::string& fileName, TReportFavorites& favorites);
// Slot 0 becomes "Laatste Rapport" with `lastReport`. False after the error report.
bool WriteReportFavorites(const std::string& fileName, TReportFavorites& favorites, const std::string& lastReport);
// Slots 1..Count by name in capitals.
void SortReportFavorites(TReportFavorites& favorites);
// Adds a favourite (the name cut to 40 characters, the file without its folder when it lies in
// `rapportenDir`) and sorts. False when 25 are there already.
bool AddReportFavorite(TReportFavorites& favorites, const std::string& name, const std::string& reportFileName,
                       const std::string& rapportenDir);
void RemoveReportFavorite(TReportFavorites& favorites, int slot);
// The first favourite whose file (completed with `rapportenDir`) is the report, without regard to
// case; 0 when none.
int FindReportFavorite(const TReportFavorites& favorites, const std::string& reportFileName,
                       const std::string& rapportenDir);
std::string ReportFavoriteFull(const TReportFavorites& favorites, int slot, const std::string& rapportenDir);
inline std::string MaxFavoritesText() {
  return "Maximum aantal (" + std::to_string(kReportMaxFavorites) + ") favorieten bereikt!";
}

}  // namespace kv
