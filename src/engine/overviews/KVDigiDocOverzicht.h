// The digital documents overview ("Digitale Documenten", window 77) without a widget: which
// documents the views (per source, per counterparty, per type) and the "Actief" and "Aflopend in
// 2 maanden" choices show, the documents table, the table of the transactions, possessions and
// recurring transactions that link to one document, the words the window keeps, the documents an
// action works on, deleting and retyping them, turning the bracketed file links in remarks into
// documents, and replacing a text in the links of every document.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

inline constexpr int kDigiDocFormTag = 77;
inline constexpr const char* kDigiDocFormModule = "KV_DigiDocOverzicht";
inline constexpr int kDigiDocFormHelpContext = 8200;
inline constexpr int kDigiDocColCount = 16;  // the check marks and 15 fields

extern const std::array<const char*, kDigiDocColCount> DigiDocColCaptions;
extern const std::array<int, kDigiDocColCount> kDigiDocDefaultColWidths;

// The three views exclude each other.
enum TDigiDocView : int { dvNone = 0, dvPerRelatie = 1, dvPerBron = 2, dvPerType = 3 };

// What the window keeps between openings, and its choices while it is open.
struct TDigiDocFormState {
  int Bron = 0;          // the source of the per-source view
  int SelRelatieId = 0;  // the counterparty of the per-counterparty view
  int SelDocType = 0;    // the type of the per-type view (0..20)
  int View = dvNone;
  bool FullPath = false;
  bool ShowSources = true;  // the lower panel
  int PanelHeight = 0;
  uint8_t SortMode = 0, LSortMode = 0;
  int SortColumn = 0, LSortColumn = 0;
  bool ColorBands = false;
  std::array<int, kDigiDocColCount> Widths = kDigiDocDefaultColWidths;
  // Never kept: off whenever the window opens.
  bool Actief = false;
  bool Aflopend = false;
};
// The entry's words over the state; without data (false) the per-source view starts on
// `markedBron` and the lower panel shows. A stored width of 10 or less is taken as 80.
bool ReadDigiDocFormData(const TFormDataEntry& entry, TDigiDocFormState& s, int markedBron);
void WriteDigiDocFormData(TFormDataEntry& entry, const TDigiDocFormState& s);

// Whether the views and choices let document `d` through on `today`.
bool DigiDocShown(const WDigiDoc& d, const TDigiDocFormState& s, TDateTime today);
// "Jaren", "Maanden", "Weken" for period kind 0, 1, 2; "" otherwise.
std::string DigiDocPeriodText(int periodeNr);
// A link as the table shows it: the whole text, or only its file name.
std::string DigiDocLinkCellText(const std::string& link, bool fullPath);

// The document behind each stored data row of the last fill (entry 0 empty).
struct TDigiDocRows {
  std::vector<int> RowDocIndex{0};
  int DocCount() const { return static_cast<int>(RowDocIndex.size()) - 1; }
};

// The documents table: column 0 the check marks, then the 15 fields; a row per shown document
// in the book's order; sorted, filter types read, filters applied. A failure is reported.
void FillDigiDocGrid(const Book& book, const Session& session, const TDigiDocFormState& s, TKVGridModel& g,
                     TDigiDocRows& rows);
void StoreDigiDocColWidths(const TKVGridModel& g, TDigiDocFormState& s);

// What one row of the links table stands for.
enum TDigiDocLinkKind : int { dlNone, dlOverschrijving, dlBezitting, dlAutoOverschrijving };
struct TDigiDocLinkRow {
  TDigiDocLinkKind Kind = dlNone;
  int Ref = 0;  // the transaction's number, the possession's or the recurring transaction's index
};
// The links table of document `docId`: the transactions in list order, the possessions and the
// recurring transactions in array order that hold its id; one row "-" with today's date when
// none does. `links[r]` is what stored row r stands for (entry 0 empty).
void FillDigiDocLinkGrid(const Book& book, const Session& session, int docId, TKVGridModel& g,
                         std::vector<TDigiDocLinkRow>& links);

// The first marked stored row, else the one under the selection's top; 0 when no document is
// shown.
int FirstMarkedDocRow(const TKVGridModel& g, const TDigiDocRows& rows);
int DocIndexOfRow(const TDigiDocRows& rows, int row);
// The documents an action on several works on: those of the marked rows in row order, or
// without marks the one under the top of the selection.
std::vector<int> DigiDocsToActOn(const TKVGridModel& g, const TDigiDocRows& rows);

// Asks "Alle geselecteerde Digitale documenten worden verwijderd! Wilt u doorgaan?" and on yes
// deletes the documents (every link to each is cleared). The number deleted; -1 for no.
int DeleteDigiDocs(Book& book, std::vector<int> indexes);
// Gives the documents type `typePos` (0..20); how many.
int SetDigiDocsType(Book& book, const std::vector<int>& indexes, int typePos);

// The name a new document of `base` and `number` gets: the base itself while no document has
// its display text, else base + " #" + k for the first free k from 2.
std::string UniqueDigiDocName(const Book& book, const std::string& base, int number);
// Turns the bracketed file links in the remarks of the possessions, the recurring transactions
// or the transactions into documents, for every record that links to none yet; the records then
// link to their new documents. The number of documents made. A failure stops that import,
// keeps what was made and is reported.
int ImportBezLinks(Book& book);
int ImportAOSLinks(Book& book);
int ImportOSLinks(Book& book);

// The drop-down's imports, each after its own question; the button's after one question for all
// three, in the order transactions, possessions, recurring transactions. The number of documents
// made; -1 when the user said no.
enum TDigiDocImportKind : int { diBezittingen, diAutoOverschrijvingen, diOverschrijvingen };
int AskImportLinks(Book& book, TDigiDocImportKind kind);
int AskImportAllLinks(Book& book);

// Replaces `search` (any case) by `replacement` in the three links of every document of the
// book, each result cut to 200 characters. False, after "De tekst mag niet leeg zijn!", when
// either text is empty, and after the refusal that names the letter when the replacement holds
// one the book's code page lacks. `message`: the information the user gets afterwards.
bool ReplaceInDigiDocLinks(Book& book, const std::string& search, const std::string& replacement,
                           std::string& message);
// "Zoek en vervang tekst in links": the question, the two texts (titled "Vervang tekst in
// links"), the replacement and its information. False when the user stopped or a text was empty.
bool SearchReplaceInLinks(Book& book);

}  // namespace kv
