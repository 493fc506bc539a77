// The list of possessions ("Bezittingen Overzicht", window 51) without a widget: its 20 fields
// and their cells (the residual value after depreciation, the end of the guarantee drawn red once
// it passed), which possessions a group choice and "Oude bezittingen" show, the words the window
// keeps (older layouts of the words move their columns), the table with the possession behind
// each stored row and a totals row that sums the visible rows and stays last, and the actions
// that change the book: deleting the marked possessions and giving them another group.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/tools/choosers/SelItemsRecord.h"

namespace kv {

inline constexpr int kBezFormTag = 51;
inline constexpr const char* kBezFormModule = "KV_BezOverzicht";
inline constexpr int kBezFormHelpContext = 7010;
inline constexpr int kBezFieldCount = 20;

enum TBezField : int {
  bfOmschrijving, bfVolgNr, bfMerk, bfType, bfSerieNr, bfWinkel, bfRelatie, bfVanBron, bfNaarBron, bfAanschaf,
  bfAfschrMnd, bfRestwaarde, bfDatum, bfGarantie, bfVerloopt, bfGroep, bfOpmerkingen, bfDocumenten, bfInBezit,
  bfNietMeerSinds
};

extern const std::array<const char*, kBezFieldCount> BezFieldCaptions;
extern const std::array<int, kBezFieldCount> kBezDefaultColWidths;
// The column type of each field: text, whole number, amount or date.
extern const std::array<uint32_t, kBezFieldCount> kBezFieldTypes;

// The group choice: 0..12 one group, 13 every group.
inline constexpr int kBezGroupAll = 13;
// "Bezittingen: Groep "<name>"", "Alle bezittingen" for 13, "-" for anything else.
std::string BezGroupCaption(const Book& book, int groupSel);
bool BezShown(const WBezittingen& b, int groupSel, bool showOld);

// The value left on `today` in euro: with a depreciation period the straight-line value, else
// the stored current value.
double BezResidualValue(const WBezittingen& b, TDateTime today);
// The last day of the guarantee: the purchase date plus the guarantee's calendar months.
TDateTime BezGuaranteeEnd(const WBezittingen& b);
bool BezGuaranteeExpired(const WBezittingen& b, TDateTime today);
// The date since which it is no longer owned; 0 when the stored parts form no date.
TDateTime BezNotOwnedSince(const WBezittingen& b);

// The cell of one field as the table holds it: texts, whole numbers, amounts in the display
// currency and dates (an empty text for an empty cell).
TCellValue BezFieldValue(const Book& book, const Session& session, const WBezittingen& b, int field, TDateTime today);

// What the window keeps between openings.
struct TBezFormState {
  std::array<bool, kBezFieldCount> Shown{};
  std::array<int, kBezFieldCount> Widths = kBezDefaultColWidths;
  int GroupSel = 0;
  bool ShowOld = false;
  bool ShowTotals = false;
  uint8_t SortMode = 0;
  int SortColumn = 0;
  bool ColorBands = false;
  TBezFormState() { Shown.fill(true); }
};
// The entry's words over the state; false (all fields shown, old ones and totals off, group 0)
// when the entry holds no data. Words of older layouts move the fields they knew to their
// places now.
bool ReadBezFormData(const TFormDataEntry& entry, TBezFormState& s);
// Every word, the four layout markers included.
void WriteBezFormData(TFormDataEntry& entry, const TBezFormState& s);

SelItemsRecord BezFieldSelection(const TBezFormState& s);
void TakeBezFieldSelection(const SelItemsRecord& sel, TBezFormState& s);

// The possession behind each stored data row of the last fill (entry 0 empty), and where the
// totals row finds its columns.
struct TBezRows {
  std::vector<int> RowBezIndex{0};
  bool Totals = false;   // the table ends in a totals row
  int PurchaseCol = 0;   // the columns of "Aanschaf" and "Restwaarde"; 0 when not shown
  int ResidualCol = 0;
  int BezCount() const { return static_cast<int>(RowBezIndex.size()) - 1; }
  int TotalsRow() const { return Totals ? BezCount() + 1 : 0; }
};

// The table: column 0 the check marks, then the shown fields; a row per possession of the
// choice in the book's order, with the totals row "Totaal" last when asked for (sorting and
// filtering leave it there); sorted, filter types read, filters applied, totals written. A
// failure is reported and leaves what was filled.
void FillBezGrid(const Book& book, const Session& session, const TBezFormState& s, TKVGridModel& g, TBezRows& rows);
// The totals row: the sums of the visible rows of "Aanschaf" and "Restwaarde" (also after
// every filter change).
void UpdateBezTotals(TKVGridModel& g, const TBezRows& rows);
void StoreBezColWidths(const TKVGridModel& g, TBezFormState& s);

// The first marked stored row, else the one under the selection's top; 0 when there is none
// or it is the totals row.
int FirstMarkedBezRow(const TKVGridModel& g, const TBezRows& rows);
int BezIndexOfRow(const TBezRows& rows, int row);

// Asks "Alle geselecteerde bezittingen worden verwijderd! Wilt u doorgaan?" and on yes deletes
// the possessions of the marked data rows. The number deleted; -1 when the user said no.
int DeleteMarkedBezittingen(Book& book, const TKVGridModel& g, const TBezRows& rows);
// Gives the possessions of the marked data rows group `entry` (0..12); how many.
int SetMarkedBezGroup(Book& book, const TKVGridModel& g, const TBezRows& rows, int entry);

}  // namespace kv
