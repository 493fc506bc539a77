/*
 * Builds the table of possessions and carries out the actions on its rows. ReadBezFormData turns
 * the stored words into a TBezFormState; FillBezGrid picks possessions with BezShown, gets the
 * cells from BezFieldValue and records in TBezRows which possession stands behind each stored row.
 * The totals, the row lookups and the marked-row actions rely on that record, so they need the
 * TBezRows of the grid's last fill. A deletion leaves its book indexes out of date, so the table
 * has to be filled again before another action uses them.
 */
#include "engine/overviews/KVBezOverzicht.h"

#include <algorithm>
#include <exception>

#include "engine/components/grid/KVGridDefaults.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBezittingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

// The position in this and the next two arrays is the TBezField value, and the stored words use
// the same position. A field put in the middle therefore shifts the words of entries already
// stored, which is why ReadBezFormData tests a marker for such an insertion.
const std::array<const char*, kBezFieldCount> BezFieldCaptions = {
    "Omschrijving", "VolgNr",   "Merk",     "Type",        "SerieNr",     "Winkel",     "Relatie",
    "VanBron",      "Naarbron", "Aanschaf", "Afschr. Mnd", "Restwaarde",  "Datum",      "Garantie",
    "Verloopt",     "Groep",    "Opmerkingen", "Documenten", "In bezit", "Niet meer sinds"};

const std::array<int, kBezFieldCount> kBezDefaultColWidths = {115, 60, 95, 115, 115, 115, 115, 115, 115, 80,
                                                              80,  80, 75, 60,  75,  80,  225, 225, 60,  120};

const std::array<uint32_t, kBezFieldCount> kBezFieldTypes = {
    cfText,     cfInteger | cfRightAlign, cfText,   cfText,     cfText,     cfText, cfText,
    cfText,     cfText,                   cfCurrency, cfInteger | cfRightAlign, cfCurrency, cfDate,
    cfInteger | cfRightAlign, cfDate, cfText, cfText, cfText, cfText, cfDate};

namespace {

// The words of window 51.
constexpr int kBezWordGroupMarker = 29;   // 11111: the layout with the group field
constexpr int kBezWordSortMode = 30;
constexpr int kBezWordSortColumn = 31;
constexpr int kBezWordShowOld = 35;
constexpr int kBezWordShowTotals = 36;
constexpr int kBezWordGroupSel = 37;
constexpr int kBezWordColorBands = 38;
constexpr int kBezWordFieldsMarker = 39;  // 11111: 20 fields in the words from 40 and 80
constexpr int kBezWordShown = 40;
constexpr int kBezWordWidth = 80;
constexpr int kBezWordVolgNrMarker = 120;   // 11111: the layout with "VolgNr"
constexpr int kBezWordRelatieMarker = 121;  // 11111: the layout with "Relatie"
constexpr uint16_t kBezLayoutMarker = 11111;

// The group of a possession as the window chooses and names it: category 99 of older books is
// the thirteenth group, which the window itself stores as 12.
int BezGroupOf(uint8_t groep) { return groep == 99 ? 12 : groep; }

// Moves the shown flag and width of field `from` to field `to`.
void BezMoveField(TBezFormState& s, int from, int to) {
  // This copies and does not swap: `from` keeps its value until the caller overwrites it. A shift
  // to the right must therefore start at the highest field, or one value would be copied over all
  // the fields after it.
  s.Shown[static_cast<std::size_t>(to)] = s.Shown[static_cast<std::size_t>(from)];
  s.Widths[static_cast<std::size_t>(to)] = s.Widths[static_cast<std::size_t>(from)];
}

// A number below 1 means that no source applies and gets a fixed text; a positive number without a
// valid source gives an empty text, so the list is not indexed outside its range.
std::string BezBronName(const Book& book, int bron) {
  if (bron < 1) return "n.v.t.";
  return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : std::string();
}

}  // namespace

std::string BezGroupCaption(const Book& book, int groupSel) {
  std::string name = "-";
  if (groupSel >= 0 && groupSel <= 12)
    name = book.BezittingSoorten[static_cast<std::size_t>(groupSel)];
  else if (groupSel == kBezGroupAll)
    name = "Alle bezittingen";
  return "Bezittingen: Groep \"" + name + "\"";
}

// Ownership is tested before the group, so a possession no longer owned stays hidden under "Alle
// bezittingen" too unless showOld is set. Going through BezGroupOf makes a stored category 99
// match group choice 12.
bool BezShown(const WBezittingen& b, int groupSel, bool showOld) {
  if (b.NietInBezit != 0 && !showOld) return false;
  return groupSel == kBezGroupAll || BezGroupOf(b.BezittingenGroep) == groupSel;
}

double BezResidualValue(const WBezittingen& b, TDateTime today) {
  if (b.Afschrijving == 0) return b.HuidigeWaarde;
  return AfschrijvingsWaarde(b.Afschrijving, today, b.Datum, b.Aanschafwaarde);
}

TDateTime BezGuaranteeEnd(const WBezittingen& b) { return IncMonth(b.Datum, b.Garantie); }

bool BezGuaranteeExpired(const WBezittingen& b, TDateTime today) {
  // Both dates are cut to whole days, so the last day itself still counts as guaranteed: with an
  // end of 45000, a today of 45000.6 is not expired and 45001 is. Without a purchase date (0)
  // nothing expires.
  return b.Datum > 0 && static_cast<int>(today) > static_cast<int>(BezGuaranteeEnd(b));
}

TDateTime BezNotOwnedSince(const WBezittingen& b) {
  TDateTime d = 0;
  if (!TryEncodeDate(b.VerkoopJaar, b.VerkoopMaand, b.VerkoopDag, d)) return 0;
  return d;
}

// The value's type has to suit the field's entry in kBezFieldTypes, because FillBezGrid sets the
// column type from that array and the cell from here. Both amounts are kept in euro and converted
// here, so the grid holds the display currency.
TCellValue BezFieldValue(const Book& book, const Session& session, const WBezittingen& b, int field, TDateTime today) {
  const bool euro = session.ValutaMode != 0;
  switch (field) {
    case bfOmschrijving: return b.Omschrijving;
    case bfVolgNr: return static_cast<int>(b.VolgNr);
    case bfMerk: return b.Merk;
    case bfType: return b.Typenummer;
    case bfSerieNr: return b.Serienummer;
    case bfWinkel: return b.Winkel;
    case bfRelatie: return b.Relatienummer > 0 ? GetRelatieName(book, b.Relatienummer) : std::string();
    case bfVanBron: return BezBronName(book, b.VanBron);
    case bfNaarBron: return BezBronName(book, b.NaarBron);
    case bfAanschaf: return EuroToValuta(session, euro, b.Aanschafwaarde);
    // No depreciation period gives an empty cell instead of the number 0.
    case bfAfschrMnd: return b.Afschrijving == 0 ? TCellValue(std::string()) : TCellValue(static_cast<int>(b.Afschrijving));
    case bfRestwaarde: return EuroToValuta(session, euro, BezResidualValue(b, today));
    case bfDatum: return b.Datum;
    case bfGarantie: return static_cast<int>(b.Garantie);
    case bfVerloopt: return BezGuaranteeEnd(b);
    case bfGroep: {
      const int groep = BezGroupOf(b.BezittingenGroep);
      // Only 0..12 have a name in the list. Any other stored number, apart from the 99 already
      // turned into 12, gives an empty text and does not index past the names.
      return groep <= 12 ? book.BezittingSoorten[static_cast<std::size_t>(groep)] : std::string();
    }
    case bfOpmerkingen: return b.Opmerkingen;
    case bfDocumenten: return b.DigiDocNr > 0 ? GetDigiDocText(book, b.DigiDocNr) : std::string();
    case bfInBezit: return std::string(b.NietInBezit != 0 ? "Nee" : "Ja");
    case bfNietMeerSinds: {
      const TDateTime d = BezNotOwnedSince(b);
      return d > 0 ? TCellValue(d) : TCellValue(std::string());
    }
    default: return std::string();
  }
}

// ---- The window's words -------------------------------------------------------------------------

bool ReadBezFormData(const TFormDataEntry& entry, TBezFormState& s) {
  // An unused entry resets only these four settings; the widths, the sorting and the colour bands
  // keep what the state already held.
  if (entry[kFdInUse] != 1) {
    s.Shown.fill(true);
    s.ShowOld = false;
    s.ShowTotals = false;
    s.GroupSel = 0;
    return false;
  }
  s.SortMode = static_cast<uint8_t>(std::min<int>(FormDataWord(entry, kBezWordSortMode), 2));
  s.SortColumn = FormDataWord(entry, kBezWordSortColumn);
  s.ColorBands = FormDataWord(entry, kBezWordColorBands) == 1;
  // Without this marker the flag and width words are not read: the widths stay as the state has
  // them, and old possessions and totals are switched on, unlike for an unused entry.
  if (FormDataWord(entry, kBezWordFieldsMarker) == kBezLayoutMarker) {
    for (int f = 0; f < kBezFieldCount; ++f) {
      s.Shown[static_cast<std::size_t>(f)] = FormDataWord(entry, kBezWordShown + f) == 1;
      s.Widths[static_cast<std::size_t>(f)] = FormDataWord(entry, kBezWordWidth + f);
    }
    if (FormDataWord(entry, kBezWordGroupMarker) != kBezLayoutMarker) {
      // Before the group field: the remark and the documents stood one place to the left.
      BezMoveField(s, 16, 17);
      BezMoveField(s, 15, 16);
      s.Shown[15] = true;
      s.Widths[15] = 225;
    }
    s.ShowOld = FormDataWord(entry, kBezWordShowOld) == 1;
    s.ShowTotals = FormDataWord(entry, kBezWordShowTotals) == 1;
  } else {
    s.Shown.fill(true);
    s.ShowOld = true;
    s.ShowTotals = true;
  }
  // The loop runs downwards so that each field is copied before it is overwritten. This step must
  // come before the one for "Relatie", whose positions already count "VolgNr": in words without
  // both, "VanBron" stands at 5, moves to 6 here and to 7 in the next step, which is bfVanBron.
  if (FormDataWord(entry, kBezWordVolgNrMarker) != kBezLayoutMarker) {
    for (int f = 18; f >= 1; --f) BezMoveField(s, f, f + 1);
    s.Shown[1] = true;
    s.Widths[1] = 60;
  }
  if (FormDataWord(entry, kBezWordRelatieMarker) != kBezLayoutMarker) {
    for (int f = 18; f >= 6; --f) BezMoveField(s, f, f + 1);
    s.Shown[6] = false;
    s.Widths[6] = 115;
  }
  // The cap keeps a stray word within the group choices: 200 becomes 13, every group.
  s.GroupSel = std::min<int>(FormDataWord(entry, kBezWordGroupSel), kBezGroupAll);
  return true;
}

// The layout is written as it is now, so all four markers go with it; if one were left out, the
// next ReadBezFormData would shift fields that already stand in their places. Numbers are clamped
// before the cast to a 16-bit word, as a width of -1 would otherwise come back as 65535.
void WriteBezFormData(TFormDataEntry& entry, const TBezFormState& s) {
  for (int f = 0; f < kBezFieldCount; ++f) {
    const auto k = static_cast<std::size_t>(f);
    SetFormDataWord(entry, kBezWordShown + f, s.Shown[k] ? 1 : 0);
    SetFormDataWord(entry, kBezWordWidth + f, static_cast<uint16_t>(std::clamp(s.Widths[k], 0, 0xFFFF)));
  }
  SetFormDataWord(entry, kBezWordGroupMarker, kBezLayoutMarker);
  SetFormDataWord(entry, kBezWordFieldsMarker, kBezLayoutMarker);
  SetFormDataWord(entry, kBezWordVolgNrMarker, kBezLayoutMarker);
  SetFormDataWord(entry, kBezWordRelatieMarker, kBezLayoutMarker);
  SetFormDataWord(entry, kBezWordSortMode, s.SortMode);
  SetFormDataWord(entry, kBezWordSortColumn, static_cast<uint16_t>(std::max(0, s.SortColumn)));
  SetFormDataWord(entry, kBezWordShowOld, s.ShowOld ? 1 : 0);
  SetFormDataWord(entry, kBezWordShowTotals, s.ShowTotals ? 1 : 0);
  SetFormDataWord(entry, kBezWordGroupSel, static_cast<uint16_t>(std::clamp(s.GroupSel, 0, kBezGroupAll)));
  SetFormDataWord(entry, kBezWordColorBands, s.ColorBands ? 1 : 0);
}

SelItemsRecord BezFieldSelection(const TBezFormState& s) {
  SelItemsRecord sel;
  for (int f = 0; f < kBezFieldCount; ++f) {
    sel.ItemNames[static_cast<std::size_t>(f)] = BezFieldCaptions[static_cast<std::size_t>(f)];
    sel.ItemChecked[static_cast<std::size_t>(f)] = s.Shown[static_cast<std::size_t>(f)];
  }
  // This is the highest index, 19, and not the number of items.
  sel.LastIndex = kBezFieldCount - 1;
  return sel;
}

// Flags are taken back by position, not by name, so the items must still be in the order
// BezFieldSelection gave them.
void TakeBezFieldSelection(const SelItemsRecord& sel, TBezFormState& s) {
  for (int f = 0; f < kBezFieldCount; ++f)
    s.Shown[static_cast<std::size_t>(f)] = sel.ItemChecked[static_cast<std::size_t>(f)];
}

// ---- The table ----------------------------------------------------------------------------------

void FillBezGrid(const Book& book, const Session& session, const TBezFormState& s, TKVGridModel& g, TBezRows& rows) {
  try {
    const TDateTime today = session.Today();
    std::vector<int> fields;
    for (int f = 0; f < kBezFieldCount; ++f)
      if (s.Shown[static_cast<std::size_t>(f)]) fields.push_back(f);
    // Entry 0 stands for the header, so that grid row r and RowBezIndex[r] belong together without
    // an offset.
    rows.RowBezIndex.assign(1, 0);
    rows.PurchaseCol = 0;
    rows.ResidualCol = 0;
    for (int i = 1; i <= book.Bezittingen.Count(); ++i)
      if (BezShown(book.Bezittingen[i], s.GroupSel, s.ShowOld)) rows.RowBezIndex.push_back(i);
    const int count = rows.BezCount();
    rows.Totals = s.ShowTotals;
    const int cols = 1 + static_cast<int>(fields.size());
    // A grid keeps one data row below its header, blank when the list is empty.
    const int dataRows = std::max(1, count);
    // Five possessions with totals give 7 rows: the header, rows 1..5 and the totals in row 6. An
    // empty list with totals gives 3.
    g.SetGridSize(dataRows + 1 + (rows.Totals ? 1 : 0), cols, 1, 0);
    g.ColumnTypes.assign(static_cast<std::size_t>(cols), cfText);
    g.ColumnTypes[0] = cfYesNo;
    for (int c = 1; c < cols; ++c)
      g.ColumnTypes[static_cast<std::size_t>(c)] =
          static_cast<int32_t>(kBezFieldTypes[static_cast<std::size_t>(fields[static_cast<std::size_t>(c - 1)])]);
    g.SetDefaultCellFlags(0, 0);
    g.SetSelectedColumn(-1);
    g.SetSelectedColumn(0);
    g.FirstDataRow = 1;
    // The data range ends before the totals row, which is not a possession.
    g.LastDataRow = dataRows;
    g.AltFont1.Color = gclRed;
    for (int c = 1; c < cols; ++c) {
      const int f = fields[static_cast<std::size_t>(c - 1)];
      g.CellData(c, 0) = std::string(BezFieldCaptions[static_cast<std::size_t>(f)]);
      // With an empty list both column numbers stay 0, so UpdateBezTotals finds no column to sum.
      if (f == bfAanschaf && count > 0) rows.PurchaseCol = c;
      if (f == bfRestwaarde && count > 0) rows.ResidualCol = c;
      for (int r = 1; r <= count; ++r) {
        const WBezittingen& b = book.Bezittingen[rows.RowBezIndex[static_cast<std::size_t>(r)]];
        g.CellData(c, r) = BezFieldValue(book, session, b, f, today);
        if (f == bfVerloopt && BezGuaranteeExpired(b, today)) g.AddCellFlags(r, r, c, c, cfAltFont1);
      }
    }
    if (count == 0) g.SetCellFlags(1, 1, 0, cols - 1, cfEmpty);
    if (rows.Totals) {
      const int last = dataRows + 1;
      g.SetCellFlags(last, last, 0, cols - 1, cfText);
      if (cols > 1) g.CellData(1, last) = std::string("Totaal");
    }
    g.ColWidths.resize(static_cast<std::size_t>(cols));
    g.ColWidths[0] = 20;
    for (int c = 1; c < cols; ++c) {
      // A column dragged almost shut returns at 80 pixels, so that it can be found again; a width
      // of 11 is kept.
      const int width = s.Widths[static_cast<std::size_t>(fields[static_cast<std::size_t>(c - 1)])];
      g.ColWidths[static_cast<std::size_t>(c)] = width <= 10 ? 80 : width;
    }
    // The stored sort column may lie beyond the last column when fewer fields are shown now, so it
    // is pulled back before the sort uses it.
    if (g.SortColumn() >= cols) g.SetSortColumn(cols - 1);
    if (count > 1 && g.SortMode() != 0) g.Sort(false);
    g.GetFilterColTypes(1);
    g.ApplyFilters();
    g.CountMarkedRows();
    // The totals come last because they sum only the rows the filters left visible.
    UpdateBezTotals(g, rows);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBezFormModule, "FillGrid", e.what());
  }
}

void UpdateBezTotals(TKVGridModel& g, const TBezRows& rows) {
  if (!rows.Totals) return;
  const int last = g.GetRows() - 1;
  // A totals row needs a header and at least one data row above it, so the lowest row it can have
  // is 2.
  if (last < 2) return;
  g.AddCellFlags(last, last, 0, g.GetColumns() - 1, cfLineTop);
  for (const int col : {rows.PurchaseCol, rows.ResidualCol}) {
    if (col <= 0 || col >= g.GetColumns()) continue;
    // FillBezGrid marked the whole row as text; these cells have to become amounts.
    g.RemoveCellFlags(last, last, col, col, cfText);
    g.AddCellFlags(last, last, col, col, cfCurrency);
    g.ColumnTotal(col, 1, last - 1, false);
  }
  // `last` is a stored row while drawing works with shown rows, hence the conversion; a negative
  // result means there is nothing to redraw.
  if (const int shown = g.ShownRowOf(last); shown >= 0) g.RedrawRow(shown);
}

void StoreBezColWidths(const TKVGridModel& g, TBezFormState& s) {
  // Columns are matched to fields by counting the shown ones, as FillBezGrid does: with only
  // fields 0 and 2 shown, columns 1 and 2 go to Widths[0] and Widths[2]. Shown must still be as it
  // was at the fill, so call this before TakeBezFieldSelection changes it. Hidden fields keep
  // their width.
  int col = 1;
  for (int f = 0; f < kBezFieldCount; ++f) {
    if (!s.Shown[static_cast<std::size_t>(f)]) continue;
    if (col >= static_cast<int>(g.ColWidths.size()) || col >= g.GetColumns()) break;
    s.Widths[static_cast<std::size_t>(f)] = g.ColWidths[static_cast<std::size_t>(col)];
    ++col;
  }
}

// ---- Marks --------------------------------------------------------------------------------------

int FirstMarkedBezRow(const TKVGridModel& g, const TBezRows& rows) {
  int row = 0;
  if (g.MarkedRowCount > 0) {
    for (int r = g.FixedRows(); r < g.GetRows() && row == 0; ++r)
      if (g.IsRowMarked(r)) row = r;
  } else {
    // The selection counts shown rows, which differ from stored rows once the table is sorted or
    // filtered, so it goes through GetDataRow. The marks above are already tested by stored row.
    const int top = g.Selection.Top;
    if (top >= g.FixedRows() && top < g.GetRows()) row = g.GetDataRow(top);
  }
  return row == rows.TotalsRow() ? 0 : row;
}

int BezIndexOfRow(const TBezRows& rows, int row) {
  // The header, the totals row and the blank row of an empty list all fall outside 1..BezCount()
  // and give 0, which is no possession.
  if (row < 1 || row > rows.BezCount()) return 0;
  return rows.RowBezIndex[static_cast<std::size_t>(row)];
}

// ---- Changing the book --------------------------------------------------------------------------

int DeleteMarkedBezittingen(Book& book, const TKVGridModel& g, const TBezRows& rows) {
  if (!AskConfirmation("Alle geselecteerde bezittingen worden verwijderd! Wilt u doorgaan?")) return -1;
  // All indexes are collected before the first deletion, because the marks belong to rows while
  // each deletion renumbers the book. With 3, 5 and 6 marked, deleting 3 turns the others into 4
  // and 5, and deleting 4 turns the last into 4.
  std::vector<int> indexes;
  for (int r = 1; r <= rows.BezCount() && r < g.GetRows(); ++r)
    if (g.IsRowMarked(r)) indexes.push_back(rows.RowBezIndex[static_cast<std::size_t>(r)]);
  int deleted = 0;
  for (std::size_t k = 0; k < indexes.size(); ++k) {
    const int index = indexes[k];
    if (!book.Bezittingen.Valid(index)) continue;
    book.Bezittingen.Delete(index);
    ++deleted;
    // Every possession behind it moved up one place.
    for (std::size_t later = k + 1; later < indexes.size(); ++later)
      if (indexes[later] > index) --indexes[later];
  }
  // One notice goes out after the whole batch, and none when nothing was deleted.
  if (deleted > 0) NotifyRecordsChanged(book, TRecordKind::Possessions);
  return deleted;
}

int SetMarkedBezGroup(Book& book, const TKVGridModel& g, const TBezRows& rows, int entry) {
  // The choice for every group is no group to store: an entry of 13 ends up as 12.
  const auto groep = static_cast<uint8_t>(std::clamp(entry, 0, 12));
  int changed = 0;
  for (int r = 1; r <= rows.BezCount() && r < g.GetRows(); ++r) {
    if (!g.IsRowMarked(r)) continue;
    const int index = rows.RowBezIndex[static_cast<std::size_t>(r)];
    if (!book.Bezittingen.Valid(index)) continue;
    book.Bezittingen[index].BezittingenGroep = groep;
    ++changed;
  }
  if (changed > 0) NotifyRecordsChanged(book, TRecordKind::Possessions);
  return changed;
}

}  // namespace kv
