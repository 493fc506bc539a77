// Prices of several funds at once: read from a delimited text file or from a portfolio page
// that the user saved from a fund-data web site as an HTML file, matched to the funds by their
// import labels, shown for checking and the ticked ones booked as price changes.
#pragma once

#include <string>
#include <vector>

#include "engine/components/grid/KVCellValue.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/investments/KVEditKoers.h"

namespace kv {

// How far a row of a portfolio page was read.
enum TKoersImportStatus : int {
  kisNone = 0,        // a text-file line
  kisRead = 1,
  kisError = 2,       // an unexpected error
  kisNoPrice = 3,     // no price number
  kisNoDate = 4,      // no date found
  kisPageFormat = 5,  // the page is not laid out as expected
  kisDateFormat = 6,  // the date could not be read: today is taken
};

// The reason a page row shows for a status of 2 to 6 ("" otherwise).
std::string KoersImportStatusText(int status);

struct TKoersImportRecord {
  std::string Naam;     // as read, at most 80 characters
  double Koers = 0;     // 0: none read
  TDateTime Datum = 0;  // 0: none read
  int Status = kisNone;
  int Fonds = 0;        // the matched fund; 0 none
};

// The list the window shows: the column titles (column 0 the tick column), one row of cells per
// record, the tick of each row, and the columns of the match.
struct TKoersImportList {
  bool Html = false;
  std::vector<std::string> Header;
  std::vector<uint32_t> ColumnFlags;  // cfText, cfCurrency or cfDate per column
  std::vector<std::vector<TCellValue>> Cells;
  std::vector<TKoersImportRecord> Records;
  std::vector<bool> Ticked;
  int LabelColumn = 0;  // "Importeerlabel"
  int FondsColumn = 0;  // the fund's name

  int Count() const { return static_cast<int>(Records.size()); }
};

// The most rows a portfolio page gives.
inline constexpr int kKoersImportHtmlMax = 100;

// A text file's lines read by the settings (the start line, the price, date and name columns,
// the separator and the date order; date column 0 gives every line `fixedDate`). False, after the
// error, when a column lies beyond the fields of the start line; then `list` is left as it was.
bool ReadKoersTextLines(const std::vector<std::string>& lines, const TKoersImportSettings& settings,
                        TDateTime fixedDate, const Session& session, TKoersImportList& list);

// The same for the file `fileName` (UTF-8, else the 8-bit code page); a file that cannot be read
// is reported and gives false.
bool ReadKoersTextFile(const std::string& fileName, const TKoersImportSettings& settings, TDateTime fixedDate,
                       const Session& session, TKoersImportList& list);

// The rows of a saved portfolio page (`page` its text as stored): at most 100, from the first
// "PORTFOLIOTABLE" on, each with its name, price, date and how far it was read. A row whose
// date cannot be read gets today's date.
void ReadKoersHtmlPage(const std::string& page, const Session& session, TKoersImportList& list);

// The same for the file `fileName`; a missing, unreadable or empty file is said and gives false
// (the list then empty).
bool ReadKoersHtmlFile(const std::string& fileName, const Session& session, TKoersImportList& list);

// The list rebuilt from its records in the page layout (name, price, date, label, fund; a row
// not read fully shows why), every row unticked and without a fund: what a changed label is
// matched on again, whichever file the records came from.
void RebuildKoersImportHtmlList(TKoersImportList& list);

// Every record's fund from the import labels of the funds active in `year`: a label occurring
// in the name (without regard to case) ticks the row; of several, the fund listed last wins.
void MatchKoersLabels(const Book& book, int year, TKoersImportList& list);

// The import action's label of fund `fonds`, stored as typed (at most 19 characters; shorter
// than the editor allows is taken too). False for no fund.
bool SetKoersImportLabel(Book& book, int fonds, const std::string& label);

// The list into a grid: its header row, its rows with their ticks as the grid's row marks.
void FillKoersImportGrid(const TKoersImportList& list, TKVGridModel& grid);

// Books the ticked records as price changes, each after the closed-year question, and says how
// many were booked; a ticked one without fund, date or price is named in a warning. A bond's
// price, read in percent, is booked as the fraction of its nominal value. Returns the number
// booked.
int BookKoersImport(Book& book, Session& session, const TKoersImportList& list, const std::vector<bool>& ticked);

}  // namespace kv
