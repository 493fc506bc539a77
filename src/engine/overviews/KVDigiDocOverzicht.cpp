/*
 * Keeps each grid row tied to a document index, so that marks, selection and actions can find the
 * document again after sorting or filtering. A fill walks the book's documents, keeps those that
 * the state lets through, and records their indexes in a list whose entry 0 is a dummy. Actions
 * turn marked or selected rows back into book indexes and then delete or retype those documents.
 * The imports run the other way: they walk records without a document, build one from the links in
 * the remark, and store its new id in the record. Indexes go stale once documents are deleted,
 * while ids come from a counter in the book that only goes up here.
 */
#include "engine/overviews/KVDigiDocOverzicht.h"

#include "engine/core/KVRemarkText.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/tools/documents/KVEditDigiDoc.h"

namespace kv {

// The position is the column number, shared with the default widths, the type table and the cell
// numbers in FillDigiDocGrid, so a moved column must move in all of them. With fewer texts than
// columns the rest would be null pointers, which the fill cannot turn into strings.
const std::array<const char*, kDigiDocColCount> DigiDocColCaptions = {
    "",          "Omschrijving", "Jaar/Volgnummer", "Type",      "VanBron", "NaarBron", "Relatie", "Bedrag",
    "Per",       "Periode",      "StartDatum",      "EindDatum", "Link1",   "Link2",    "Link3",   "Opmerking"};

// Column 0, the check marks, stays at 20 in the fill whatever the state holds. The other widths
// are the starting values of a new TDigiDocFormState.
const std::array<int, kDigiDocColCount> kDigiDocDefaultColWidths = {20,  95, 95, 115, 115, 115, 115, 115,
                                                                    80,  80, 80, 75,  60,  75,  80,  80};

namespace {

// The words of window 77.
constexpr int kDigiDocWordBron = 1;
// Reading and writing share these positions. Changing a number makes settings that were stored
// earlier land in another field.
constexpr int kDigiDocWordRelatie = 2;
constexpr int kDigiDocWordFullPath = 3;
constexpr int kDigiDocWordView = 4;
constexpr int kDigiDocWordType = 5;
constexpr int kDigiDocWordShowSources = 26;
constexpr int kDigiDocWordPanelHeight = 27;
constexpr int kDigiDocWordLSortMode = 28;
constexpr int kDigiDocWordLSortColumn = 29;
constexpr int kDigiDocWordSortMode = 30;
constexpr int kDigiDocWordSortColumn = 31;
constexpr int kDigiDocWordColorBands = 38;
constexpr int kDigiDocWordWidth = 80;  // 81..95: columns 1..15

constexpr int kDigiDocLinkMaxLength = 200;

// Number 0 stands for no source and gives an empty name, even if Valid would accept it. A number
// without a source also gives an empty name, so callers can pass a record's fields unchecked.
std::string DigiDocBronName(const Book& book, int bron) {
  return bron >= 1 && book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : std::string();
}

// Amounts stay in euro in the book; only the value put in a cell is converted, so nothing read
// back from a grid may be stored as an amount without converting it again.
double DigiDocToValuta(const Session& session, double euro) {
  return EuroToValuta(session, session.ValutaMode != 0, euro);
}

// One source of a link import: what the new document takes over from a record.
struct TDigiDocImportSource {
  // UniqueDigiDocName may add a counter to this text to keep the new document's display text
  // unique.
  std::string Base;
  // Becomes the document's JaarVolgNr and takes part in the test for a unique name; the three
  // imports put a year here.
  int Number = 0;
  double Bedrag = 0;
  int VanBron = 0, NaarBron = 0, RelatieNr = 0;
  TDateTime Start = 0, Eind = 0;
  int PeriodeNr = 0, PeriodeCounter = 1;
  std::string Remark;
};

// Makes the document of one record, or nothing when its remark holds no link; the id it got
// (0 for none). Throws when the id would not fit the records' link fields.
int DigiDocFromRemark(Book& book, const TDigiDocImportSource& src) {
  // Only the first link decides: when it is empty no document is made and the id counter stays as
  // it was.
  std::string l1, l2, l3;
  ParseBracketFields(src.Remark, l1, l2, l3);
  if (l1.empty()) return 0;
  // The test comes before the counter is raised and before the document is added, so a refusal
  // leaves the book unchanged. The callers rely on it when they narrow the id to 16 bits.
  if (book.DigiDocIdCounter + 1 > kDigiDocLinkMax)
    throw std::runtime_error("documentnummer " + std::to_string(book.DigiDocIdCounter + 1) +
                             " past niet in de koppeling van een record");
  WDigiDoc d;
  // The id is the raised counter and not the position in the array: with the counter at 41 the
  // document gets 42, wherever it lands. Positions shift on deletion, but the records' links hold
  // ids and stay right.
  d.DigiDocNr = ++book.DigiDocIdCounter;
  d.Omschrijving = UniqueDigiDocName(book, src.Base, src.Number);
  d.JaarVolgNr = src.Number;
  d.Bedrag = src.Bedrag;
  d.VanBron = src.VanBron;
  d.NaarBron = src.NaarBron;
  d.RelatieNr = src.RelatieNr;
  d.StartDatum = src.Start;
  d.EindDatum = src.Eind;
  d.PeriodeNr = src.PeriodeNr;
  d.PeriodeCounter = src.PeriodeCounter;
  d.Link1 = l1;
  d.Link2 = l2;
  d.Link3 = l3;
  book.DigiDocs.Add(d);
  return d.DigiDocNr;
}

// Runs one import: `walk` walks the records and hands each one without a document to `make`.
template <typename Walk>
int RunDigiDocImport(Book& book, const char* routine, Walk walk) {
  // The walk raises this count through a reference, so after an exception it still tells how many
  // documents were made. That is why the notice and the result below also hold for an import that
  // stopped halfway.
  int made = 0;
  TBookEventBatch batch(book);
  try {
    walk(made);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kDigiDocFormModule, routine, e.what());
  }
  if (made > 0) NotifyRecordsChanged(book, TRecordKind::Documents);
  return made;
}

// The needle must be upper case already and must not be empty: an empty one is found again at the
// same position and the loop would never end. With needle "DOCS" and replacement "Scan",
// "my/docs/a.pdf" becomes "my/Scan/a.pdf". The search runs over a copy of the old text, so a
// replacement that contains the needle is not replaced again.
std::string DigiDocLinkReplaceNoCase(const std::string& text, const std::string& upperNeedle, const std::string& replacement) {
  const std::string upper = AnsiUpperCase(text);
  std::string out;
  std::size_t at = 0;
  // The upper-cased copy keeps every letter's length, so its positions hold in the text.
  for (std::size_t hit = upper.find(upperNeedle); hit != std::string::npos; hit = upper.find(upperNeedle, at)) {
    out += text.substr(at, hit - at);
    out += replacement;
    at = hit + upperNeedle.size();
  }
  // Adds what follows the last hit, or the whole text when there was none.
  out += text.substr(at);
  return CutToShortString(out, kDigiDocLinkMaxLength);
}

}  // namespace

// ---- The window's words -------------------------------------------------------------------------

bool ReadDigiDocFormData(const TFormDataEntry& entry, TDigiDocFormState& s, int markedBron) {
  // These two choices are cleared before the in-use test, so they are off on both ways out.
  s.Actief = false;
  s.Aflopend = false;
  // For an unused entry the fields not set here, such as the widths and sort settings, keep what
  // the state already held.
  if (entry[kFdInUse] != 1) {
    s.Bron = markedBron;
    s.View = dvPerBron;
    s.ShowSources = true;
    return false;
  }
  s.Bron = FormDataWord(entry, kDigiDocWordBron);
  s.SelRelatieId = FormDataWord(entry, kDigiDocWordRelatie);
  s.FullPath = FormDataWord(entry, kDigiDocWordFullPath) == 1;
  const int view = FormDataWord(entry, kDigiDocWordView);
  // A stored view outside 1..3 becomes dvNone, which shows documents without regard to source,
  // counterparty or type.
  s.View = view >= dvPerRelatie && view <= dvPerType ? view : dvNone;
  s.SelDocType = FormDataWord(entry, kDigiDocWordType);
  s.ShowSources = FormDataWord(entry, kDigiDocWordShowSources) == 1;
  s.PanelHeight = FormDataWord(entry, kDigiDocWordPanelHeight);
  // A sort mode above 2 is taken as 2, so a damaged entry cannot bring in a mode outside 0..2.
  s.LSortMode = static_cast<uint8_t>(std::min<int>(FormDataWord(entry, kDigiDocWordLSortMode), 2));
  s.LSortColumn = FormDataWord(entry, kDigiDocWordLSortColumn);
  s.SortMode = static_cast<uint8_t>(std::min<int>(FormDataWord(entry, kDigiDocWordSortMode), 2));
  s.SortColumn = FormDataWord(entry, kDigiDocWordSortColumn);
  s.ColorBands = FormDataWord(entry, kDigiDocWordColorBands) == 1;
  for (int c = 1; c < kDigiDocColCount; ++c) {
    const int width = FormDataWord(entry, kDigiDocWordWidth + c);
    s.Widths[static_cast<std::size_t>(c)] = width <= 10 ? 80 : width;
  }
  return true;
}

// Each word holds 16 bits, so values are limited before the cast: a panel height of 70000 is
// stored as 65535, where a bare cast would give 4464, and a negative number is stored as 0. Actief
// and Aflopend are not written.
void WriteDigiDocFormData(TFormDataEntry& entry, const TDigiDocFormState& s) {
  SetFormDataWord(entry, kDigiDocWordBron, static_cast<uint16_t>(std::max(0, s.Bron)));
  SetFormDataWord(entry, kDigiDocWordRelatie, static_cast<uint16_t>(std::clamp(s.SelRelatieId, 0, 0xFFFF)));
  SetFormDataWord(entry, kDigiDocWordFullPath, s.FullPath ? 1 : 0);
  SetFormDataWord(entry, kDigiDocWordView, static_cast<uint16_t>(s.View));
  SetFormDataWord(entry, kDigiDocWordType, static_cast<uint16_t>(std::clamp(s.SelDocType, 0, 20)));
  SetFormDataWord(entry, kDigiDocWordShowSources, s.ShowSources ? 1 : 0);
  SetFormDataWord(entry, kDigiDocWordPanelHeight, static_cast<uint16_t>(std::clamp(s.PanelHeight, 0, 0xFFFF)));
  SetFormDataWord(entry, kDigiDocWordLSortMode, s.LSortMode);
  SetFormDataWord(entry, kDigiDocWordLSortColumn, static_cast<uint16_t>(std::max(0, s.LSortColumn)));
  SetFormDataWord(entry, kDigiDocWordSortMode, s.SortMode);
  SetFormDataWord(entry, kDigiDocWordSortColumn, static_cast<uint16_t>(std::max(0, s.SortColumn)));
  SetFormDataWord(entry, kDigiDocWordColorBands, s.ColorBands ? 1 : 0);
  for (int c = 1; c < kDigiDocColCount; ++c)
    SetFormDataWord(entry, kDigiDocWordWidth + c,
                    static_cast<uint16_t>(std::clamp(s.Widths[static_cast<std::size_t>(c)], 0, 0xFFFF)));
}

// ---- What the table shows -----------------------------------------------------------------------

bool DigiDocShown(const WDigiDoc& d, const TDigiDocFormState& s, TDateTime today) {
  // One view decides first, then the two date choices can narrow the result further; with both on,
  // a document must pass both. A source matches on either side of the document.
  switch (s.View) {
    case dvPerBron:
      if (d.VanBron != s.Bron && d.NaarBron != s.Bron) return false;
      break;
    case dvPerRelatie:
      if (d.RelatieNr != s.SelRelatieId) return false;
      break;
    case dvPerType:
      if (d.DocumentType != s.SelDocType) return false;
      break;
    default:
      break;
  }
  // The whole part of a TDateTime is the day, so cutting off the time makes start and end dates
  // count in full, even when a date carries a time.
  const int day = static_cast<int>(today);
  const int start = static_cast<int>(d.StartDatum);
  const int end = static_cast<int>(d.EindDatum);
  if (s.Actief && !(start <= day && day <= end)) return false;
  // Runs from two months before the end date up to and including that date. With an end date of 31
  // March the document shows from 31 January through 31 March and is gone on 1 April. The start
  // date plays no part.
  if (s.Aflopend && !(static_cast<int>(IncMonth(d.EindDatum, -2)) <= day && day <= end)) return false;
  return true;
}

std::string DigiDocPeriodText(int periodeNr) {
  switch (periodeNr) {
    case 0: return "Jaren";
    case 1: return "Maanden";
    case 2: return "Weken";
    default: return "";
  }
}

// Both kinds of slash count as separators and the last one wins: "docs\2021/a.pdf" gives "a.pdf".
// A link that ends in a slash gives an empty text, and one without a slash is shown whole.
std::string DigiDocLinkCellText(const std::string& link, bool fullPath) {
  if (fullPath) return link;
  const std::size_t slash = link.find_last_of("/\\");
  return slash == std::string::npos ? link : link.substr(slash + 1);
}

void FillDigiDocGrid(const Book& book, const Session& session, const TDigiDocFormState& s, TKVGridModel& g,
                     TDigiDocRows& rows) {
  try {
    const TDateTime today = session.Today();
    // The dummy entry lets stored row r use RowDocIndex[r] directly, as row 0 holds the captions.
    // With documents 2 and 5 shown the list is {0, 2, 5}.
    rows.RowDocIndex.assign(1, 0);
    for (int i = 1; i <= book.DigiDocs.Count(); ++i)
      if (DigiDocShown(book.DigiDocs[i], s, today)) rows.RowDocIndex.push_back(i);
    const int count = rows.DocCount();
    // The table keeps one data row even when no document is shown. DocCount stays 0 then, and that
    // count, not the number of grid rows, tells whether a row has a document.
    const int dataRows = std::max(1, count);
    static constexpr uint32_t kTypes[kDigiDocColCount] = {
        cfYesNo, cfText, cfInteger | cfRightAlign, cfText, cfText, cfText, cfText, cfCurrency,
        cfInteger | cfRightAlign, cfText, cfDate, cfDate, cfText, cfText, cfText, cfText};
    g.SetGridSize(dataRows + 1, kDigiDocColCount, 1, 0);
    g.ColumnTypes.assign(kDigiDocColCount, cfText);
    for (int c = 0; c < kDigiDocColCount; ++c)
      g.ColumnTypes[static_cast<std::size_t>(c)] = static_cast<int32_t>(kTypes[c]);
    g.SetDefaultCellFlags(0, 0);
    g.SetSelectedColumn(-1);
    g.SetSelectedColumn(0);
    g.FirstDataRow = 1;
    g.LastDataRow = dataRows;
    for (int c = 1; c < kDigiDocColCount; ++c) g.CellData(c, 0) = std::string(DigiDocColCaptions[static_cast<std::size_t>(c)]);
    for (int r = 1; r <= count; ++r) {
      const WDigiDoc& d = book.DigiDocs[rows.RowDocIndex[static_cast<std::size_t>(r)]];
      g.CellData(1, r) = d.Omschrijving;
      g.CellData(2, r) = d.JaarVolgNr;
      // Stored as a number, matching the integer column type, so that sorting compares values and
      // not text.
      g.CellData(3, r) = d.DocumentType <= 20 ? book.DigiDocSoorten[d.DocumentType] : std::string();
      // The type names are indexed 0..20; a higher type in a document gives an empty cell instead
      // of a read past that range.
      g.CellData(4, r) = DigiDocBronName(book, d.VanBron);
      g.CellData(5, r) = DigiDocBronName(book, d.NaarBron);
      g.CellData(6, r) = d.RelatieNr > 0 ? GetRelatieName(book, d.RelatieNr) : std::string();
      g.CellData(7, r) = DigiDocToValuta(session, d.Bedrag);
      g.CellData(8, r) = d.PeriodeCounter;
      g.CellData(9, r) = DigiDocPeriodText(d.PeriodeNr);
      g.CellData(10, r) = d.StartDatum;
      g.CellData(11, r) = d.EindDatum;
      g.CellData(12, r) = DigiDocLinkCellText(d.Link1, s.FullPath);
      g.CellData(13, r) = DigiDocLinkCellText(d.Link2, s.FullPath);
      g.CellData(14, r) = DigiDocLinkCellText(d.Link3, s.FullPath);
      g.CellData(15, r) = d.Opmerking;
    }
    // Marks the whole placeholder row as empty, from the check mark to the last column.
    if (count == 0) g.SetCellFlags(1, 1, 0, kDigiDocColCount - 1, cfEmpty);
    g.ColWidths.assign(s.Widths.begin(), s.Widths.end());
    g.ColWidths[0] = 20;
    for (std::size_t c = 1; c < g.ColWidths.size(); ++c)
      if (g.ColWidths[c] <= 10) g.ColWidths[c] = 80;
    // The grid keeps its own sort column between fills, so it is limited to the last column, 15,
    // before the sort uses it.
    if (g.SortColumn() >= kDigiDocColCount) g.SetSortColumn(kDigiDocColCount - 1);
    // RowDocIndex is not reordered after this, so it goes by stored rows. A row position on screen
    // must first go through GetDataRow, as FirstMarkedDocRow does.
    if (count > 1 && g.SortMode() != 0) g.Sort(false);
    g.GetFilterColTypes(1);
    g.ApplyFilters();
    g.CountMarkedRows();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kDigiDocFormModule, "FillGrid", e.what());
  }
}

// Copies the widths back into the state, so that the next fill and the written words use what the
// user dragged. Column 0 is left out, and a grid with fewer columns leaves the other widths as
// they were.
void StoreDigiDocColWidths(const TKVGridModel& g, TDigiDocFormState& s) {
  for (int c = 1; c < kDigiDocColCount && c < static_cast<int>(g.ColWidths.size()); ++c)
    s.Widths[static_cast<std::size_t>(c)] = g.ColWidths[static_cast<std::size_t>(c)];
}

void FillDigiDocLinkGrid(const Book& book, const Session& session, int docId, TKVGridModel& g,
                         std::vector<TDigiDocLinkRow>& links) {
  // The links start with a dummy and the lines do not, so row r is links[r] but lines[r - 1]. Each
  // line must be pushed together with its link or the rows point at the wrong record.
  links.assign(1, TDigiDocLinkRow{});
  struct TLinkLine {
    std::string Type;
    TDateTime Datum = 0;
    std::string Omschrijving;
    int VanBron = 0, NaarBron = 0;
    double Bedrag = 0;
  };
  std::vector<TLinkLine> lines;
  // Records without a document hold 0, so a search for id 0 would list every unlinked record.
  if (docId > 0) {
    for (WOSPointer w = book.FirstWOS(); w; w = w->Next())
      if (w->DigiDocNr == docId) {
        lines.push_back({"Overschrijving", w->Datum, w->Omschrijving, w->VanBron, w->NaarBron, w->Bedrag});
        // A transaction is remembered by its number, the other two kinds by their array index;
        // whoever uses Ref must look at Kind first. An index holds only until its array changes,
        // so the table must be filled again after that.
        links.push_back({dlOverschrijving, w->OSNummer});
      }
    for (int i = 1; i <= book.Bezittingen.Count(); ++i) {
      const WBezittingen& b = book.Bezittingen[i];
      if (b.DigiDocNr != docId) continue;
      lines.push_back({"Bezitting", b.Datum, b.Omschrijving, b.VanBron, b.NaarBron, b.Aanschafwaarde});
      links.push_back({dlBezitting, i});
    }
    for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
      const AutoOverschrijvingen& a = book.AutoWOS[i];
      if (a.DigiDocNr != docId) continue;
      lines.push_back({"Automatische overschrijving", AutoOSStartDate(a), a.Omschrijving, a.VanBron, a.NaarBron,
                       a.Bedrag});
      links.push_back({dlAutoOverschrijving, i});
    }
  }
  // The placeholder gets a link of kind dlNone, so the table has at least one data row and a click
  // on it leads to no record.
  if (lines.empty()) {
    lines.push_back({"-", session.Today(), "", 0, 0, 0});
    links.push_back({dlNone, 0});
  }
  const int count = static_cast<int>(lines.size());
  g.SetGridSize(count + 1, 6, 1, 0);
  g.ColumnTypes = {cfText, cfDate, cfText, cfText, cfText, cfCurrency};
  g.SetDefaultCellFlags(0, 0);
  g.FirstDataRow = 1;
  g.LastDataRow = count;
  const char* captions[] = {"Type", "Datum", "Omschrijving", "VanBron", "NaarBron", "Bedrag"};
  for (int c = 0; c < 6; ++c) g.CellData(c, 0) = std::string(captions[c]);
  for (int r = 1; r <= count; ++r) {
    const TLinkLine& l = lines[static_cast<std::size_t>(r - 1)];
    g.CellData(0, r) = l.Type;
    g.CellData(1, r) = l.Datum;
    g.CellData(2, r) = l.Omschrijving;
    g.CellData(3, r) = DigiDocBronName(book, l.VanBron);
    g.CellData(4, r) = DigiDocBronName(book, l.NaarBron);
    g.CellData(5, r) = DigiDocToValuta(session, l.Bedrag);
  }
  if (count > 1 && g.SortMode() != 0) g.Sort(false);
}

// ---- Marks --------------------------------------------------------------------------------------

int FirstMarkedDocRow(const TKVGridModel& g, const TDigiDocRows& rows) {
  if (rows.DocCount() == 0) return 0;
  if (g.MarkedRowCount > 0) {
    // Marks are tested on stored rows, so "first" means first in the book's order and not on
    // screen. If the only marks lie outside the document rows the result is 0; the selection is
    // not used instead.
    for (int r = 1; r <= rows.DocCount() && r < g.GetRows(); ++r)
      if (g.IsRowMarked(r)) return r;
    return 0;
  }
  const int top = g.Selection.Top;
  // The selection counts rows on screen, so the caption row and positions past the end are refused
  // before GetDataRow translates the rest to a stored row.
  if (top < g.FixedRows() || top >= g.GetRows()) return 0;
  return g.GetDataRow(top);
}

// Gives 0 for a row outside the list, so the result of FirstMarkedDocRow can be passed on without
// a test.
int DocIndexOfRow(const TDigiDocRows& rows, int row) {
  if (row < 1 || row > rows.DocCount()) return 0;
  return rows.RowDocIndex[static_cast<std::size_t>(row)];
}

// Marks win over the selection: with rows 2 and 4 marked and row 3 selected, only the documents of
// 2 and 4 are returned. The result holds each index once, as DeleteDigiDocs needs.
std::vector<int> DigiDocsToActOn(const TKVGridModel& g, const TDigiDocRows& rows) {
  std::vector<int> indexes;
  if (rows.DocCount() == 0) return indexes;
  if (g.MarkedRowCount > 0) {
    for (int r = 1; r <= rows.DocCount() && r < g.GetRows(); ++r)
      if (g.IsRowMarked(r)) indexes.push_back(rows.RowDocIndex[static_cast<std::size_t>(r)]);
  } else if (const int index = DocIndexOfRow(rows, FirstMarkedDocRow(g, rows)); index > 0) {
    indexes.push_back(index);
  }
  return indexes;
}

// ---- Changing the book --------------------------------------------------------------------------

int DeleteDigiDocs(Book& book, std::vector<int> indexes) {
  // An empty list returns before the question, so 0 means nothing to delete and -1 means the user
  // refused.
  if (indexes.empty()) return 0;
  if (!AskConfirmation("Alle geselecteerde Digitale documenten worden verwijderd! Wilt u doorgaan?")) return -1;
  int deleted = 0;
  TBookEventBatch batch(book);
  for (std::size_t k = 0; k < indexes.size(); ++k) {
    const int index = indexes[k];
    if (!book.DigiDocs.Valid(index)) continue;
    DeleteDigiDoc(book, index);
    ++deleted;
    // Deleting moves the later documents down one place, so the higher indexes still waiting are
    // lowered. From {2, 5, 3}, deleting 2 leaves {4, 2}; deleting 4 then leaves 2 as it is. The
    // indexes must be distinct: a repeated one would hit the document that moved into the gap.
    for (std::size_t later = k + 1; later < indexes.size(); ++later)
      if (indexes[later] > index) --indexes[later];
  }
  return deleted;
}

int SetDigiDocsType(Book& book, const std::vector<int>& indexes, int typePos) {
  // A position outside 0..20 is taken as the nearest end, which keeps the type inside the list of
  // type names.
  const auto type = static_cast<uint8_t>(std::clamp(typePos, 0, 20));
  int changed = 0;
  for (const int index : indexes) {
    if (!book.DigiDocs.Valid(index)) continue;
    book.DigiDocs[index].DocumentType = type;
    // Counts each valid index, also when the document already had this type.
    ++changed;
  }
  if (changed > 0) NotifyRecordsChanged(book, TRecordKind::Documents);
  return changed;
}

// The display text is the name, " - " and the number, so the same name may occur under different
// numbers. If "Auto - 2021" exists the result is "Auto #2", and if "Auto #2 - 2021" exists too it
// is "Auto #3". The result leaves the number out; the caller stores it separately.
std::string UniqueDigiDocName(const Book& book, const std::string& base, int number) {
  const std::string suffix = " - " + std::to_string(number);
  std::string name = base;
  for (int k = 2; FindDigiDocByText(book, name + suffix) > 0; ++k) name = base + " #" + std::to_string(k);
  return name;
}

int ImportBezLinks(Book& book) {
  return RunDigiDocImport(book, "ImportBezLinks", [&book](int& made) {
    for (int i = 1; i <= book.Bezittingen.Count(); ++i) {
      WBezittingen& b = book.Bezittingen[i];
      // Skipping linked records makes a second run harmless: it only picks up records that had no
      // link before. A record whose remark holds no link stays at 0 and is looked at again next
      // time.
      if (b.DigiDocNr != 0) continue;
      TDigiDocImportSource src;
      src.Base = b.Omschrijving;
      src.Number = YearOf(b.Datum);
      src.Bedrag = b.Aanschafwaarde;
      src.VanBron = b.VanBron;
      src.NaarBron = b.NaarBron;
      src.RelatieNr = b.Relatienummer;
      // A possession has one date, so the document starts and ends on it, with the year as its
      // number: a date in May 2021 gives 2021.
      src.Start = b.Datum;
      src.Eind = b.Datum;
      src.PeriodeNr = 0;
      src.PeriodeCounter = 1;
      src.Remark = b.Opmerkingen;
      if (const int id = DigiDocFromRemark(book, src); id > 0) {
        b.DigiDocNr = static_cast<uint16_t>(id);
        ++made;
      }
    }
    if (made > 0) NotifyRecordsChanged(book, TRecordKind::Possessions);
  });
}

int ImportAOSLinks(Book& book) {
  return RunDigiDocImport(book, "ImportAOSLinks", [&book](int& made) {
    for (int i = 1; i <= book.AutoWOS.Count(); ++i) {
      AutoOverschrijvingen& a = book.AutoWOS[i];
      if (a.DigiDocNr != 0) continue;
      TDigiDocImportSource src;
      src.Base = a.Omschrijving;
      src.Number = a.Jaar;
      src.Bedrag = a.Bedrag;
      src.VanBron = a.VanBron;
      src.NaarBron = a.NaarBron;
      src.RelatieNr = a.RelatieNummer;
      src.Start = AutoOSStartDate(a);
      src.Eind = AutoOSEndDate(a);
      // A PerMaand of 1 gives months, anything else weeks. With PerMaand 1 and PerX 3 the table
      // shows 3 and "Maanden".
      src.PeriodeNr = a.PerMaand == 1 ? 1 : 2;
      src.PeriodeCounter = a.PerX;
      src.Remark = GetRemarkText(book, a.OpmerkingNummer);
      if (const int id = DigiDocFromRemark(book, src); id > 0) {
        a.DigiDocNr = static_cast<uint16_t>(id);
        ++made;
      }
    }
    if (made > 0) NotifyRecordsChanged(book, TRecordKind::Recurring);
  });
}

int ImportOSLinks(Book& book) {
  return RunDigiDocImport(book, "ImportOSLinks", [&book](int& made) {
    for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) {
      if (w->DigiDocNr != 0) continue;
      TDigiDocImportSource src;
      // The document is named after the other side of the transaction: the receiving source when
      // the paying one has Brontype 1, otherwise the paying one. Two such transactions to
      // "Verzekering" in 2021 give "Verzekering" and "Verzekering #2". A source that is not valid
      // gives an empty base name.
      const bool fromBank = book.Bronnen.Valid(w->VanBron) && book.Bronnen[w->VanBron].Brontype == 1;
      const int named = fromBank ? w->NaarBron : w->VanBron;
      src.Base = book.Bronnen.Valid(named) ? book.Bronnen[named].Naam : std::string();
      src.Number = YearOf(w->Datum);
      src.Bedrag = w->Bedrag;
      src.VanBron = w->VanBron;
      src.NaarBron = w->NaarBron;
      src.RelatieNr = w->RelatieNummer;
      src.Start = w->Datum;
      src.Eind = w->Datum;
      src.PeriodeNr = 2;
      src.PeriodeCounter = 1;
      src.Remark = GetRemarkText(book, w->OpmerkingNummer);
      if (const int id = DigiDocFromRemark(book, src); id > 0) {
        w->DigiDocNr = static_cast<uint16_t>(id);
        ++made;
      }
    }
  });
}

int AskImportLinks(Book& book, TDigiDocImportKind kind) {
  // Indexed by the kind, so the texts must stay in the order of TDigiDocImportKind.
  static constexpr const char* kWhat[] = {"Bezittingen", "Automatische overschrijvingen", "Overschrijvingen"};
  if (!AskConfirmation(std::string("Alle Bijlages in de opmerkingen van ") + kWhat[kind] +
                       " worden als Digitale document ge\xC3\xAFmporteerd. Wilt u doorgaan?"))
    return -1;
  switch (kind) {
    case diBezittingen: return ImportBezLinks(book);
    case diAutoOverschrijvingen: return ImportAOSLinks(book);
    default: return ImportOSLinks(book);
  }
}

int AskImportAllLinks(Book& book) {
  if (!AskConfirmation("Alle Bijlages in de opmerkingen van Overschrijvingen, Bezittingen en Automatische "
                       "overschrijvingen worden als Digitale documenten ge\xC3\xAFmporteerd. Wilt u doorgaan?"))
    return -1;
  TBookEventBatch batch(book);
  // Separate statements fix the order, since the operands of one sum may be evaluated in any
  // order. The order shows in the result: transactions get the lowest new ids and the first claim
  // on a name without a counter.
  const int os = ImportOSLinks(book);
  const int bez = ImportBezLinks(book);
  return os + bez + ImportAOSLinks(book);
}

bool SearchReplaceInLinks(Book& book) {
  if (!AskConfirmation("Deze functie zoekt en vervangt de ene tekst door de andere tekst in de links van digitale "
                       "documenten.\rDeze functie is handig voor het corrigeren van de path.\rDeze functie is niet "
                       "hoofdletter gevoelig.\r\rWilt u doorgaan?"))
    return false;
  std::string search, replacement;
  // The search is only looked for; a new text with a letter the code page lacks is refused whole.
  if (!InputText("Vervang tekst in links", "Te vervangen tekst:", search, 200, TInputUse::NotKept)) return false;
  if (!InputText("Vervang tekst in links", "Vervangen door:", replacement, 200, TInputUse::NotKept)) return false;
  std::string message;
  if (!ReplaceInDigiDocLinks(book, search, replacement, message)) return false;
  ShowInformation(message);
  return true;
}

bool ReplaceInDigiDocLinks(Book& book, const std::string& search, const std::string& replacement,
                           std::string& message) {
  // Cleared first, so after a refusal the caller holds an empty message.
  message.clear();
  if (search.empty() || replacement.empty()) {
    ShowWarning("De tekst mag niet leeg zijn!");
    return false;
  }
  // Kept as the nearest letter, the new text would make every changed link name another file.
  if (const std::string refused = LinkCharacterRefusal(replacement); !refused.empty()) {
    ShowWarning(refused);
    return false;
  }
  // Upper-cased once here for all links, as DigiDocLinkReplaceNoCase expects; the message below
  // therefore shows the search text in capitals.
  const std::string needle = AnsiUpperCase(search);
  int changed = 0;
  for (WDigiDoc& d : book.DigiDocs)
    for (std::string* link : {&d.Link1, &d.Link2, &d.Link3}) {
      const std::string replaced = DigiDocLinkReplaceNoCase(*link, needle, replacement);
      if (replaced != *link) {
        *link = replaced;
        // Counts changed links, not documents, and only decides whether a notice goes out. Finding
        // nothing is no failure: the result is still true and the message is the same.
        ++changed;
      }
    }
  if (changed > 0) NotifyRecordsChanged(book, TRecordKind::Documents);
  message = needle + " vervangen door " + replacement;
  return true;
}

}  // namespace kv
