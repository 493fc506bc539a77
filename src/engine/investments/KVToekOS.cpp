/*
 * Shows the book's future transactions in a grid, turns marked or selected rows back into list
 * indices, and deletes or books the transactions at those indices. The link is the row number:
 * data row n stands for ToekWOS[n], both counted from 1, even when the grid shows the rows sorted.
 * Indices are valid only for the list they were taken from, so the grid must be filled again after
 * an action. Both actions work from the highest index down, so that a removal does not shift the
 * ones still to be handled.
 */
#include "engine/investments/KVToekOS.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVRelTotalen.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

const char* const kToekOSModule = "KV_ToekOS";

std::string ToekOSBronNaam(const Book& book, int bron) {
  return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : std::string();
}

// The words of the window's entry: the widths of columns 1..6, the sort column and mode.
constexpr int kToekOSWidthsWord = 1;
// These positions are part of the stored layout; changing them makes entries saved earlier read
// wrongly.
constexpr int kToekOSSortColumnWord = 20;
constexpr int kToekOSSortModeWord = 21;

}  // namespace

TToekOSLayout ReadToekOSLayout(const TFormDataEntry& entry, double ppiFactor) {
  TToekOSLayout l;
  // Word 2 is the width of column 2; a zero there means that no widths were saved, even if the
  // entry is in use.
  const bool stored = entry[kFdInUse] == 1 && FormDataWord(entry, kToekOSWidthsWord + 1) != 0;
  // Index c stands for grid column c + 1, as the mark column has no stored width. A stored 80 with
  // factor 1.5 is shown as 120; the defaults are taken as they are.
  for (int c = 0; c < kToekOSColumns - 1; ++c)
    l.Widths[static_cast<std::size_t>(c)] =
        stored ? static_cast<int>(std::lround(FormDataWord(entry, kToekOSWidthsWord + c) * ppiFactor))
               : kToekOSDefaultWidths[c];
  if (entry[kFdInUse] == 1) {
    // Limits a stored column to 6, the last one, so that an odd value cannot point outside the
    // table.
    l.SortColumn = std::min<int>(FormDataWord(entry, kToekOSSortColumnWord), kToekOSColumns - 1);
    l.SortMode = std::min<int>(FormDataWord(entry, kToekOSSortModeWord), 255);
  }
  return l;
}

void WriteToekOSLayout(TFormDataEntry& entry, const TToekOSLayout& layout, double ppiFactor) {
  // A factor of zero or less counts as 1, which avoids dividing by zero.
  const double factor = ppiFactor > 0 ? ppiFactor : 1;
  // Undoes the scaling of ReadToekOSLayout, 120 at factor 1.5 becoming 80 again, and keeps the
  // result within a 16-bit word.
  for (int c = 0; c < kToekOSColumns - 1; ++c)
    SetFormDataWord(entry, kToekOSWidthsWord + c,
                    static_cast<uint16_t>(std::clamp<long>(
                        std::lround(layout.Widths[static_cast<std::size_t>(c)] / factor), 0, 65535)));
  SetFormDataWord(entry, kToekOSSortColumnWord, static_cast<uint16_t>(std::max(layout.SortColumn, 0)));
  SetFormDataWord(entry, kToekOSSortModeWord, static_cast<uint16_t>(std::clamp(layout.SortMode, 0, 255)));
}

bool PrintToekOSTabel(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& grid,
                      TKVGridPrinter& printer) {
  return PrintTotalsTable(book, engine, kToekOSTag, kToekOSModule, caption, "", grid, printer);
}

void FillToekOSGrid(const Book& book, const Session& session, TKVGridModel& grid) {
  try {
    const int count = book.ToekWOSCount();
    // Three transactions give four rows with the header; an empty list still gives two, the second
    // being blank.
    const int rows = std::max(count + 1, 2);
    grid.SetGridSize(rows, kToekOSColumns, 1, 0);
    grid.FirstDataRow = 1;
    grid.LastDataRow = rows - 1;
    grid.SetCellFlags(0, rows - 1, 1, kToekOSColumns - 1, cfText);
    // Column 0 holds the rows' check marks.
    grid.MarkRows = true;
    grid.SortingAllowed = true;
    grid.SetSelectedColumn(-1);
    grid.SetSelectedColumn(0);
    // Comes after the text flags for the whole table, so that the date and amount columns end up
    // with their own kind.
    grid.SetCellFlags(1, rows - 1, 1, 1, cfDate);
    grid.SetCellFlags(1, rows - 1, 5, 5, cfCurrency);
    static constexpr const char* kHeader[kToekOSColumns] = {"", "Datum", "Omschrijving", "VanBron",
                                                            "NaarBron", "Bedrag", "Relatie"};
    for (int c = 0; c < kToekOSColumns; ++c) grid.CellData(c, 0) = std::string(kHeader[c]);
    const bool euro = session.ValutaMode != 0;
    const double today = std::floor(session.Today());
    for (int k = 1; k <= count; ++k) {
      const WOSPointer w = book.ToekWOS[static_cast<std::size_t>(k)];
      // An empty slot leaves its row blank instead of closing the gap, which keeps row and list
      // index equal.
      if (!w) continue;
      grid.CellData(1, k) = w->Datum;
      grid.CellData(2, k) = w->Omschrijving;
      grid.CellData(3, k) = ToekOSBronNaam(book, w->VanBron);
      grid.CellData(4, k) = ToekOSBronNaam(book, w->NaarBron);
      grid.CellData(5, k) = EuroToValuta(session, euro, w->Bedrag);
      grid.CellData(6, k) = w->RelatieNummer != 0 ? GetRelatieName(book, w->RelatieNummer) : std::string();
      // Compares whole days, so a transaction dated today is not flagged.
      if (std::floor(w->Datum) < today) grid.AddCellFlags(k, k, 1, kToekOSColumns - 1, cfAltFont2);
    }
    // Sorting waits until the rows are filled in list order. Mode 0 leaves that order, and an
    // empty list has nothing to sort.
    if (count > 0 && grid.SortMode() != 0) grid.Sort(false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kToekOSModule, "FillToekOSGrid", e.what());
  }
}

std::vector<int> ToekOSActionRows(const TKVGridModel& grid, int selectedShownRow, int count) {
  std::vector<int> rows;
  // Without transactions this gives 0, so the blank row of an empty table is never acted on.
  const int last = std::min(grid.LastDataRow, count);
  for (int r = grid.FirstDataRow; r >= 1 && r <= last; ++r)
    if (grid.IsRowMarked(r)) rows.push_back(r);
  // The selection counts only when no row is marked. It is a position on screen and is translated
  // to its data row: after sorting, shown row 1 may be data row 3.
  if (rows.empty() && selectedShownRow >= 1 && selectedShownRow <= last) {
    const int row = grid.GetDataRow(selectedShownRow);
    if (row >= 1 && row <= count) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

void DeleteToekOS(Book& book, std::vector<int> indices) {
  std::sort(indices.begin(), indices.end(), std::greater<int>());
  // A repeated index would delete twice, the second time hitting the transaction that moved into
  // the freed place. The sort above puts equal values side by side, as unique needs.
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  TBookEventBatch batch(book);
  for (int index : indices)
    if (index >= 1 && index <= book.ToekWOSCount()) DeleteKVN(book, index, false);
}

TToekOSUitvoerResult UitvoerenToekOS(Book& book, Session& session, std::vector<int> indices) {
  TToekOSUitvoerResult result;
  std::sort(indices.begin(), indices.end(), std::greater<int>());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  TBookEventBatch batch(book);
  const TDateTime today = std::floor(session.Today());
  for (int index : indices) {
    // Indices that are out of range or point to an empty slot are skipped and appear in no part of
    // the result.
    if (index < 1 || index > book.ToekWOSCount() || !book.ToekWOS[static_cast<std::size_t>(index)]) continue;
    try {
      // Works on a copy, so a refused transaction stays in the list with its original dates.
      Overschrijvingen w = *book.ToekWOS[static_cast<std::size_t>(index)];
      // The question concerns the transaction's own date, so it comes before that date may be
      // moved to today.
      if (YearLocked(book, false, "Toekomstige overschrijving uitvoeren", w.Datum)) {
        ++result.Locked;
        session.ClosedYearAllowOnce = 0;
        continue;
      }
      // All three dates move together and the book year becomes the selected one. A transaction
      // dated today or earlier is left unchanged.
      if (std::floor(w.Datum) > today) {
        w.Datum = today;
        w.BoekDatum = today;
        w.RenteDatum = today;
        w.Boekjaar = static_cast<uint16_t>(session.SelBoekjaar);
      }
      bool booked = false;
      // A price per share marks a fund purchase or sale. The fund is found from the two sources;
      // when there is none the transaction is refused, not booked as an ordinary transfer.
      if (w.PrijsPerAandeel > 0) {
        const int fonds = FindBelfondsIndex(book, w.VanBron, w.NaarBron);
        booked = fonds > 0 && InsertBelFWOS(book, session, w, fonds);
        if (booked) RebuildBelfonds(book, session, w.Boekjaar, fonds, true);
      } else {
        booked = InsertWOS(book, session, w);
      }
      if (booked) {
        // Removed only after the booking succeeded, so a refusal cannot lose the transaction.
        DeleteKVN(book, index, false);
        ++result.Booked;
      } else {
        result.Refused.push_back(w.Omschrijving);
      }
    } catch (const std::exception& e) {
      // An exception is reported at once and the loop goes on with the next transaction.
      ReportError(ekProcedure, kToekOSModule, "ToekOS_UitvoerenExecute", e.what());
    }
    // Permission to book in a closed year holds for one transaction; clearing it here, also after
    // an exception, keeps it from passing to the next.
    session.ClosedYearAllowOnce = 0;
  }
  return result;
}

std::string ToekOSRefusedMessage(const TToekOSUitvoerResult& result) {
  if (result.Refused.empty()) return "";
  std::string text = result.Refused.size() == 1
                         ? "De volgende toekomstige overschrijving kon niet geboekt worden en blijft in de lijst staan:"
                         : "De volgende toekomstige overschrijvingen konden niet geboekt worden en blijven in de lijst "
                           "staan:";
  for (const std::string& d : result.Refused) text += "\r\"" + d + "\"";
  return text;
}

}  // namespace kv
