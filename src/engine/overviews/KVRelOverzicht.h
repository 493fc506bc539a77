// The list of counterparties ("Relatielijst", window 59) without a widget: the 21 fields a user
// may show and their cell texts, which counterparties a group choice shows, the words the window
// keeps, the table itself with the counterparty behind each stored row, the check marks the
// actions work on, and the actions that change the book: deleting the marked counterparties (by
// id, since every deletion shifts the places behind it) and giving them another group. Also the
// checks in front of the mail program and the browser, and the table on paper.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBook.h"
#include "engine/tools/choosers/SelItemsRecord.h"

namespace kv {

inline constexpr int kRelFormTag = 59;
inline constexpr const char* kRelFormModule = "KV_RelOverzicht";
inline constexpr int kRelFormHelpContext = 7300;
inline constexpr int kRelFieldCount = 21;

// The fields in their order on screen and in an exported table.
enum TRelField : int {
  rfNaam, rfVoornaam, rfAdres, rfPostcode, rfPlaats, rfPostbus, rfLand, rfTelefoon, rfFax, rfMobiel,
  rfTelefoonWerk, rfRekeningnr, rfBank, rfEmail, rfWebsite, rfKontakt, rfOpmerkingen, rfGroep,
  rfGeboortedatum, rfIncassantID, rfBIC
};

extern const std::array<const char*, kRelFieldCount> RelFieldCaptions;
extern const std::array<int, kRelFieldCount> kRelDefaultColWidths;

// The group choice: 0..11 one group, 12 the old counterparties (category 99), 13 all but the
// old ones, 14 every counterparty.
inline constexpr int kRelGroupOld = 12;
inline constexpr int kRelGroupAll = 13;
inline constexpr int kRelGroupAllWithOld = 14;
bool RelShownInGroup(uint8_t categorie, int groupSel);
// "Relaties: Groep "<name>"" with the group's name, "Alle relaties" or "Alle relaties incl. oude
// relaties".
std::string RelGroupCaption(const Book& book, int groupSel);

// The text of one field of a counterparty as the table shows it; `today` gives the age behind a
// birth date.
std::string RelFieldText(const Book& book, const KVRelaties& r, int field, TDateTime today,
                         const TFormatSettings& fs);

// What the window keeps between openings (its words in the window-data entry).
struct TRelFormState {
  std::array<bool, kRelFieldCount> Shown{};
  std::array<int, kRelFieldCount> Widths = kRelDefaultColWidths;
  int GroupSel = 0;
  uint8_t SortMode = 0;
  int SortColumn = 0;
  bool ColorBands = false;
  TRelFormState() { Shown.fill(true); }
};
// The entry's words over the state when the entry holds data (true); otherwise all fields shown
// and group 0, the widths left as they are. A stored width of 5 or less is ignored.
bool ReadRelFormData(const TFormDataEntry& entry, TRelFormState& s);
void WriteRelFormData(TFormDataEntry& entry, const TRelFormState& s);

// The field choice as the check-list dialog takes it, and back.
SelItemsRecord RelFieldSelection(const TRelFormState& s);
void TakeRelFieldSelection(const SelItemsRecord& sel, TRelFormState& s);

// The counterparty behind each stored data row of the last fill (entry 0 empty).
struct TRelRows {
  std::vector<int> RowRelIndex{0};
  std::vector<int> RowRelId{0};
  int RelCount() const { return static_cast<int>(RowRelIndex.size()) - 1; }
};

// The table: column 0 the check marks, then the shown fields in field order with their widths;
// a row per counterparty of the group choice in the book's order; then sorted by the grid's sort
// column and mode, the filter types read and the active filters applied. Every fill loses the
// marks. A failure is reported and leaves what was filled.
void FillRelGrid(const Book& book, const TRelFormState& s, TDateTime today, TKVGridModel& g, TRelRows& rows);
// The widths of the shown fields' columns back into the state.
void StoreRelColWidths(const TKVGridModel& g, TRelFormState& s);

// Without check marks, marks the rows of the selection that are shown (a row a filter hides is
// never marked behind the user's back); with marks, nothing changes.
void MarkRelSelection(TKVGridModel& g);
// The first marked stored row in fill order; without marks the row under the selection's top;
// 0 when there is none.
int FirstMarkedRelRow(const TKVGridModel& g);
// The place in the book of the counterparty of stored row `row`; 0 outside the rows.
int RelIndexOfRow(const TRelRows& rows, int row);

// Asks "Alle geselecteerde relaties worden verwijderd! Wilt u doorgaan?" and on yes deletes the
// counterparties of the marked rows, each found again by its id (one no longer there is skipped).
// The number deleted; -1 when the user said no.
int DeleteMarkedRelaties(Book& book, const TKVGridModel& g, const TRelRows& rows);
// The group dialog's entry for a category: 12 for an old counterparty, else the category.
int RelGroupDialogIndex(uint8_t categorie);
// The category an entry of the group dialog stands for: 99 for entry 12.
uint8_t RelCategorieOfEntry(int entry);
// Gives the counterparties of the marked rows the category of dialog entry `entry`; how many.
int SetMarkedRelatieGroup(Book& book, const TKVGridModel& g, const TRelRows& rows, int entry);

// The address the mail program gets for a counterparty, or "" (after the warning "De
// geselecteerde relatie heeft geen (geldig) e-mailadres!") when its e-mail field holds no plain
// address (PlainMailAddress): none, one without "@", or one with more than the address.
std::string RelMailAddress(const KVRelaties& r);
// The website the browser gets, or "" after the warning "De geselecteerde relatie heeft geen
// website!".
std::string RelWebsite(const KVRelaties& r);

// The print settings of list window `tag` as it sets them when it shows; the selection is
// offered only while a row is marked.
void ListPreparePrintSettings(Book& book, int tag, bool anyMarked);
// The table of list window `tag` under its caption; false when nothing was printed. A failure
// is reported under `module`.
bool PrintListTable(Book& book, int tag, const char* module, TPrintEngine& engine, const std::string& caption,
                    TKVGridModel& grid, TKVGridPrinter& printer);
// The same for this window.
void RelPreparePrintSettings(Book& book, bool anyMarked);
bool PrintRelTable(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& grid,
                   TKVGridPrinter& printer);

}  // namespace kv
