/*
 * Turns the relations of the book into a table and carries the actions on its marked rows back to
 * the book. The form state, read from the window's words, decides which fields and which group
 * FillRelGrid shows; it also fills TRelRows, which ties each data row to a relation. Marks,
 * deletion and group changes go through that table, so it must come from the same fill as the
 * grid. After a change to the book the grid has to be filled again before its rows are used.
 */
#include "engine/overviews/KVRelOverzicht.h"

#include <algorithm>
#include <exception>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/core/records/TPrintSettingsRec.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/ODialog.h"

namespace kv {

const std::array<const char*, kRelFieldCount> RelFieldCaptions = {
    "Naam",      "Voornaam",   "Adres",       "Postcode",     "Plaats",       "Postbus/Antw.Nr.", "Land",
    "Tel. Vast", "Fax",        "Mobiel",      "Tel. Werk",    "Rekeningnr",   "Bank",             "E-mail",
    "Website",   "Kontakt",    "Opmerkingen", "Groep",        "Geboortedatum", "Incassant ID",    "BIC Code"};

const std::array<int, kRelFieldCount> kRelDefaultColWidths = {100, 80, 130, 60, 130, 60, 80, 80, 80, 80, 80,
                                                              80,  80, 130, 130, 100, 225, 100, 100, 110, 80};

namespace {

// The words of window 59.
constexpr int kRelWordShownOld = 0;    // 0..13: fields 0..13 shown
// Fields 0..13 have words in two ranges. Reading takes them from the first range and only fields
// 14..20 from the second, while writing fills both. Field 3 is read from words 3 and 17 and also
// written to 53 and 83; field 16 has only 66 and 96.
constexpr int kRelWordWidthOld = 14;   // 14..27: widths of fields 0..13
constexpr int kRelWordSortMode = 30;
constexpr int kRelWordSortColumn = 31;
constexpr int kRelWordGroupSel = 35;
constexpr int kRelWordColorBands = 38;
constexpr int kRelWordShown = 50;      // 50..70: fields 0..20 shown
constexpr int kRelWordWidth = 80;      // 80..100: widths of fields 0..20
constexpr int kRelOldFields = 14;      // fields the first words cover

}  // namespace

// The special selections are tested before the plain comparison, because they are not categories
// themselves. Category 99 holds the old relations: kRelGroupAll leaves them out, and kRelGroupOld
// shows nothing else.
bool RelShownInGroup(uint8_t categorie, int groupSel) {
  if (groupSel == kRelGroupAllWithOld) return true;
  if (groupSel == kRelGroupAll) return categorie < 99;
  if (groupSel == kRelGroupOld) return categorie == 99;
  return categorie == groupSel;
}

// A selection outside the known entries leaves the name empty, so the caption then shows empty
// quotes.
std::string RelGroupCaption(const Book& book, int groupSel) {
  std::string name;
  if (groupSel == kRelGroupAll)
    name = "Alle relaties";
  else if (groupSel == kRelGroupAllWithOld)
    name = "Alle relaties incl. oude relaties";
  else if (groupSel >= 0 && groupSel <= kRelGroupOld)
    name = book.RelatieSoorten[static_cast<std::size_t>(groupSel)];
  return "Relaties: Groep \"" + name + "\"";
}

std::string RelFieldText(const Book& book, const KVRelaties& r, int field, TDateTime today,
                         const TFormatSettings& fs) {
  switch (field) {
    case rfNaam: return r.Naam;
    case rfVoornaam: return r.Voornaam;
    case rfAdres: return r.Adres;
    case rfPostcode: return r.Postcode;
    case rfPlaats: return r.Plaats;
    case rfPostbus: return r.Postbus;
    case rfLand: return r.Land;
    case rfTelefoon: return r.Telefoon;
    case rfFax: return r.Fax;
    case rfMobiel: return r.Mobiel;
    case rfTelefoonWerk: return r.TelefoonWerk;
    // Older books kept the account as a short text; it shows until an IBAN replaces it, as in
    // the editor.
    case rfRekeningnr: return r.IBAN.empty() ? r.OudRekeningnummer : r.IBAN;
    case rfBank: return r.Bank;
    case rfEmail: return r.Email;
    case rfWebsite: return r.Website;
    case rfKontakt: return r.Contactpersoon;
    case rfOpmerkingen: return r.Opmerkingen;
    case rfGroep: return GetRelatieSoortName(book, r.Categorie);
    case rfGeboortedatum:
      // A date of 0 means no birth date is known, so no age is worked out. Otherwise the years up
      // to `today` follow the date in brackets.
      if (r.Geboortedatum == 0) return "n.v.t.";
      return FormatDateTime(fs.ShortDateFormat, r.Geboortedatum, fs) + " (" +
             std::to_string(WholeYearsBetween(r.Geboortedatum, today)) + ")";
    case rfIncassantID: return r.IncassantID;
    case rfBIC: return r.BIC;
    default: return "";
  }
}

// ---- The window's words -------------------------------------------------------------------------

bool ReadRelFormData(const TFormDataEntry& entry, TRelFormState& s) {
  // An entry not in use gives a first view with every field shown and group 0. Widths and sorting
  // keep what the caller put in the state.
  if (entry[kFdInUse] != 1) {
    s.Shown.fill(true);
    s.GroupSel = 0;
    return false;
  }
  for (int f = 0; f < kRelFieldCount; ++f) {
    const auto k = static_cast<std::size_t>(f);
    const bool old = f < kRelOldFields;
    s.Shown[k] = FormDataWord(entry, old ? kRelWordShownOld + f : kRelWordShown + f) == 1;
    const int width = FormDataWord(entry, old ? kRelWordWidthOld + f : kRelWordWidth + f);
    // Widths of 5 or less are ignored and the width already in the state stays, so a stored 0
    // cannot make a column vanish.
    if (width > 5) s.Widths[k] = width;
  }
  s.SortMode = static_cast<uint8_t>(std::min<int>(FormDataWord(entry, kRelWordSortMode), 2));
  s.SortColumn = FormDataWord(entry, kRelWordSortColumn);
  // Capped at the highest selection, so a stray word ends up as all relations including the old
  // ones.
  s.GroupSel = std::min<int>(FormDataWord(entry, kRelWordGroupSel), kRelGroupAllWithOld);
  s.ColorBands = FormDataWord(entry, kRelWordColorBands) == 1;
  return true;
}

void WriteRelFormData(TFormDataEntry& entry, const TRelFormState& s) {
  for (int f = 0; f < kRelFieldCount; ++f) {
    const auto k = static_cast<std::size_t>(f);
    const auto shown = static_cast<uint16_t>(s.Shown[k] ? 1 : 0);
    // The words hold 16 bits: a width of 70000 is stored as 65535 instead of wrapping round to
    // 4464.
    const auto width = static_cast<uint16_t>(std::clamp(s.Widths[k], 0, 0xFFFF));
    if (f < kRelOldFields) {
      SetFormDataWord(entry, kRelWordShownOld + f, shown);
      SetFormDataWord(entry, kRelWordWidthOld + f, width);
    }
    SetFormDataWord(entry, kRelWordShown + f, shown);
    SetFormDataWord(entry, kRelWordWidth + f, width);
  }
  SetFormDataWord(entry, kRelWordSortMode, s.SortMode);
  SetFormDataWord(entry, kRelWordSortColumn, static_cast<uint16_t>(std::max(0, s.SortColumn)));
  SetFormDataWord(entry, kRelWordGroupSel, static_cast<uint16_t>(s.GroupSel));
  SetFormDataWord(entry, kRelWordColorBands, s.ColorBands ? 1 : 0);
}

// Item numbers equal field numbers here, and TakeRelFieldSelection relies on that when it copies
// the checks back.
SelItemsRecord RelFieldSelection(const TRelFormState& s) {
  SelItemsRecord sel;
  for (int f = 0; f < kRelFieldCount; ++f) {
    sel.ItemNames[static_cast<std::size_t>(f)] = RelFieldCaptions[static_cast<std::size_t>(f)];
    sel.ItemChecked[static_cast<std::size_t>(f)] = s.Shown[static_cast<std::size_t>(f)];
  }
  sel.LastIndex = kRelFieldCount - 1;
  sel.ItemKind = "Relatie velden";
  return sel;
}

void TakeRelFieldSelection(const SelItemsRecord& sel, TRelFormState& s) {
  for (int f = 0; f < kRelFieldCount; ++f)
    s.Shown[static_cast<std::size_t>(f)] = sel.ItemChecked[static_cast<std::size_t>(f)];
}

// ---- The table ----------------------------------------------------------------------------------

void FillRelGrid(const Book& book, const TRelFormState& s, TDateTime today, TKVGridModel& g, TRelRows& rows) {
  try {
    std::vector<int> fields;
    for (int f = 0; f < kRelFieldCount; ++f)
      if (s.Shown[static_cast<std::size_t>(f)]) fields.push_back(f);
    // Entry 0 is a filler, so that the index in both lists equals the data row in the grid. One
    // list keeps the place in the book, the other the relation's number, which still finds it when
    // places shift.
    rows.RowRelIndex.assign(1, 0);
    rows.RowRelId.assign(1, 0);
    for (int i = 1; i <= book.Relaties.Count(); ++i)
      if (RelShownInGroup(book.Relaties[i].Categorie, s.GroupSel)) {
        rows.RowRelIndex.push_back(i);
        rows.RowRelId.push_back(book.Relaties[i].Nummer);
      }
    const int count = rows.RelCount();
    const int cols = 1 + static_cast<int>(fields.size());
    // A grid keeps one data row below its header, blank when the list is empty.
    g.SetGridSize(std::max(2, count + 1), cols, 1, 0);
    g.ColumnTypes.assign(static_cast<std::size_t>(cols), cfText);
    g.ColumnTypes[0] = cfYesNo;
    g.SetDefaultCellFlags(0, 0);
    g.SetSelectedColumn(-1);
    g.SetSelectedColumn(0);
    g.FirstDataRow = 1;
    // An empty list still has its blank row 1 as data range, in step with the two rows asked for
    // above.
    g.LastDataRow = std::max(1, count);
    for (int c = 1; c < cols; ++c) {
      const int f = fields[static_cast<std::size_t>(c - 1)];
      g.CellData(c, 0) = std::string(RelFieldCaptions[static_cast<std::size_t>(f)]);
      for (int r = 1; r <= count; ++r)
        g.CellData(c, r) = RelFieldText(book, book.Relaties[rows.RowRelIndex[static_cast<std::size_t>(r)]], f, today,
                                        g.FormatSettings);
    }
    if (count == 0) g.SetCellFlags(1, 1, 0, cols - 1, cfEmpty);
    g.ColWidths.resize(static_cast<std::size_t>(cols));
    g.ColWidths[0] = 20;
    for (int c = 1; c < cols; ++c)
      g.ColWidths[static_cast<std::size_t>(c)] = s.Widths[static_cast<std::size_t>(fields[static_cast<std::size_t>(c - 1)])];
    // The sort column may come from a view with more fields: column 12 becomes 4 when only five
    // columns remain.
    if (g.SortColumn() >= cols) g.SetSortColumn(cols - 1);
    // Sorting, filtering and counting marks come last, since they work on the filled cells.
    if (count > 1 && g.SortMode() != 0) g.Sort(false);
    g.GetFilterColTypes(1);
    g.ApplyFilters();
    g.CountMarkedRows();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRelFormModule, "FillGrid", e.what());
  }
}

// Walks the fields and the columns in step: with fields 0 and 2 shown, column 1 belongs to field 0
// and column 2 to field 2. Call it while s.Shown is still the choice the grid was filled with,
// before a new choice is taken, or widths end up with other fields. Hidden fields keep their
// width.
void StoreRelColWidths(const TKVGridModel& g, TRelFormState& s) {
  int col = 1;
  for (int f = 0; f < kRelFieldCount; ++f) {
    if (!s.Shown[static_cast<std::size_t>(f)]) continue;
    if (col >= static_cast<int>(g.ColWidths.size()) || col >= g.GetColumns()) break;
    s.Widths[static_cast<std::size_t>(f)] = g.ColWidths[static_cast<std::size_t>(col)];
    ++col;
  }
}

// ---- Marks --------------------------------------------------------------------------------------

void MarkRelSelection(TKVGridModel& g) {
  // Existing marks win: the selection is turned into marks only when there are none. Rows hidden
  // by a filter are passed over, so an action on the marks cannot touch a relation the user does
  // not see.
  g.CountMarkedRows();
  if (g.MarkedRowCount > 0 || g.SelectedColumn() < 0) return;
  const int top = std::max(g.Selection.Top, g.FixedRows());
  const int bottom = std::min(g.Selection.Bottom, g.GetRows() - 1);
  for (int row = top; row <= bottom; ++row)
    if (g.RowShown(row)) g.MarkRow(g.GetDataRow(row));
  g.CountMarkedRows();
}

// Returns a data row for RelIndexOfRow, or 0 for none. Marks are searched in data order, so in a
// sorted grid the result need not be the topmost marked row on screen. The selection counts in
// shown rows and therefore goes through GetDataRow.
int FirstMarkedRelRow(const TKVGridModel& g) {
  if (g.MarkedRowCount > 0) {
    for (int r = g.FixedRows(); r < g.GetRows(); ++r)
      if (g.IsRowMarked(r)) return r;
    return 0;
  }
  const int top = g.Selection.Top;
  if (top < g.FixedRows() || top >= g.GetRows()) return 0;
  return g.GetDataRow(top);
}

// The blank row of an empty list gives 0 here, as does the header.
int RelIndexOfRow(const TRelRows& rows, int row) {
  if (row < 1 || row > rows.RelCount()) return 0;
  return rows.RowRelIndex[static_cast<std::size_t>(row)];
}

// ---- Changing the book --------------------------------------------------------------------------

int DeleteMarkedRelaties(Book& book, const TKVGridModel& g, const TRelRows& rows) {
  // A refusal returns -1, which callers can tell from 0, where nothing was deleted.
  if (!AskConfirmation("Alle geselecteerde relaties worden verwijderd! Wilt u doorgaan?")) return -1;
  // The numbers are collected first and each index is looked up just before its deletion, because
  // an earlier deletion can shift the places that `rows` remembers. A number no longer found, or a
  // deletion that fails, is not counted.
  std::vector<int> ids;
  for (int r = 1; r <= rows.RelCount() && r < g.GetRows(); ++r)
    if (g.IsRowMarked(r)) ids.push_back(rows.RowRelId[static_cast<std::size_t>(r)]);
  int deleted = 0;
  TBookEventBatch batch(book);
  for (const int id : ids) {
    const int index = FindRelatieIndex(book, id);
    if (index > 0 && DeleteRelation(book, index)) ++deleted;
  }
  return deleted;
}

int RelGroupDialogIndex(uint8_t categorie) { return categorie == 99 ? kRelGroupOld : categorie; }

// The reverse of RelGroupDialogIndex: the entry for old relations becomes category 99 and back.
// Negative entries, as from a list without a choice, become group 0.
uint8_t RelCategorieOfEntry(int entry) {
  return entry >= kRelGroupOld ? uint8_t{99} : static_cast<uint8_t>(std::max(0, entry));
}

int SetMarkedRelatieGroup(Book& book, const TKVGridModel& g, const TRelRows& rows, int entry) {
  const uint8_t categorie = RelCategorieOfEntry(entry);
  int changed = 0;
  for (int r = 1; r <= rows.RelCount() && r < g.GetRows(); ++r) {
    if (!g.IsRowMarked(r)) continue;
    // The stored index can be used directly, unlike in DeleteMarkedRelaties, since changing a
    // category moves no relation.
    const int index = rows.RowRelIndex[static_cast<std::size_t>(r)];
    if (!book.Relaties.Valid(index)) continue;
    book.Relaties[index].Categorie = categorie;
    ++changed;
  }
  // One notice after the loop covers all changed relations; without changes there is none. A
  // relation already in the group counts as changed too.
  if (changed > 0) NotifyRecordsChanged(book, TRecordKind::Counterparties);
  return changed;
}

std::string RelMailAddress(const KVRelaties& r) {
  // Only the address goes to the mail program: a stored "?attach=..." or header is no address.
  const std::string address = PlainMailAddress(r.Email);
  if (address.empty()) ShowWarning("De geselecteerde relatie heeft geen (geldig) e-mailadres!");
  return address;
}

// An empty result means the warning has been shown and there is nothing to open.
std::string RelWebsite(const KVRelaties& r) {
  if (r.Website.empty()) {
    ShowWarning("De geselecteerde relatie heeft geen website!");
    return "";
  }
  return r.Website;
}

// ---- On paper -----------------------------------------------------------------------------------

void ListPreparePrintSettings(Book& book, int tag, bool anyMarked) {
  ShowGridPrintOptions(book, tag, anyMarked);
}

// Shared by list windows: the tag and the module name tell them apart. The bottom margin is the
// one from the book's options plus 4.
bool PrintListTable(Book& book, int tag, const char* module, TPrintEngine& engine, const std::string& caption,
                    TKVGridModel& grid, TKVGridPrinter& printer) {
  return PrintGridJob(book, engine, {.Tag = tag, .Module = module, .Title = caption}, grid, printer, {},
                      book.Opties.PrintBottomMargin + 4);
}

// Uses the same tag as PrintRelTable, so the options offered and the print job belong to the same
// window.
void RelPreparePrintSettings(Book& book, bool anyMarked) { ListPreparePrintSettings(book, kRelFormTag, anyMarked); }

bool PrintRelTable(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& grid,
                   TKVGridPrinter& printer) {
  return PrintListTable(book, kRelFormTag, kRelFormModule, engine, caption, grid, printer);
}

}  // namespace kv
