// The import window's commands that need no widget: the label grid of a source and its
// write-back, the selection turned into labels, the bank's website and standard file, the
// creditor and mandate IDs tied to the book, the history's actions on the whole file, the
// order of the composed description and the two small settings of doubles and QIF dates.
// The window and the dialog "Wijzig Importeerlabels" only show and pass on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportContext.h"

namespace kv {

// --- Import labels ------------------------------------------------------------------------------

constexpr int kImpLabelRows = 200;
constexpr std::size_t kImpLabelMax = 20;
// Column 1's header of both label grids: the word and ten blanks.
inline const char* const kImpLabelHeader = "Importeerlabel          ";
inline const char* const kImpLabelTooShort =
    "Een importeerlabel moet minstens 2 tekens lang zijn en mag niet alleen uit spaties bestaan!";
inline const char* const kImpLabelTooLongDialog = "Importeerlabels mogen maximaal 20 karakters lang zijn";
inline const char* const kImpLabelTooLongWindow = "Importeerlabel langer dan 20 karakters";

// The label rows of `bron`: entries 1..200 (entry 0 unused), each label on the row of its place.
std::vector<std::string> ImpLabelRows(const Book& book, int bron);

// Writes the rows 1..200 back as `bron`'s labels: the source's old run goes, the others close up
// in their order, and every trimmed row of 2 characters or more is appended as the book keeps it
// (cut to 20) with the next place from 1 up. Nothing happens for `bron` <= 0.
void StoreImpLabels(Book& book, int bron, const std::vector<std::string>& rows);

// A cell being left with Tab, Enter, Up or Down: exactly one character, or only blanks, is not
// a label (the warning kImpLabelTooShort; the key still acts).
bool ImpLabelCellTooShort(const std::string& cell);

// "Selectie naar importeerlabel": `selected` (the text selected when a field was last left), as
// the book keeps it, goes into the first free row, a text of 21..39 characters as two rows, the
// second with "+". Warns and changes nothing when the text is empty, 40 characters or more (and
// then forgets it), or no row is free. Returns the first row written, or 0.
int SelToImportLabel(std::vector<std::string>& rows, std::string& selected);

// The account-number field of a label editor being left: an empty text clears the source's
// account number and IBAN text; the account the source holds changes nothing; an account
// (AccountFieldRefusal: also one written as text) is stored as its text (35 characters) with its
// number, 0 for a text; anything else has been answered by the refusal and changes nothing
// (false: the focus goes back).
bool StoreBronRekeningnummer(Book& book, int bron, const std::string& text);

// --- Website and standard file ------------------------------------------------------------------

// What LoadWebsite hands its texts to; empty members use the desktop (tests set their own).
struct TWebsiteOpeners {
  std::function<void(const std::string& address)> OpenURL;
  std::function<bool(const std::string& path)> OpenDocument;
};

// Whether the text starts with "WWW.", "HTTP://" or "HTTPS://" (in any case).
bool IsWebAddress(const std::string& text);

// Opens a bank's website: a web address goes to the browser; any other text is only opened as a
// document (an existing, plain file; a stored Windows path resolved into `dataFolder`), never
// run. A refusal or failure is reported with kind 2 under "LoadWebsite" with the text. True when
// it was handed over.
bool LoadWebsite(const std::string& text, const std::string& dataFolder, const TWebsiteOpeners& openers = {});

// "URL bank website opgeven/wijzigen": asks for the slot's website (200 characters). True on OK.
bool EditWebsite(Book& book, const Session& session, int slot);

// The folder the file dialog starts in for a standard file (a file name or pattern such as
// "D:\Mijn documenten\Kasvolo\*.CSV"), resolved as a stored path; "" when it names no folder
// that exists.
std::string StandardFileFolder(const std::string& standard, const std::string& dataFolder);

// "Standaard bestand of zoekopdracht wijzigen" (`currentFile` false) and "Huidig bestand
// standaard bestand maken" (true): asks for the standard file of the first slot (`autoFormaat`)
// or of `slot`, shown and stored without the data folder when it lies there (200 characters).
// `openFile` is the file the window has open ("" for none). On OK the text is stored in the book
// and in `remembered`; true then.
bool StandaardBestandExecute(Book& book, int slot, bool autoFormaat, bool currentFile, const std::string& openFile,
                             const std::string& dataFolder, std::string& remembered);

// --- Creditor and mandate IDs -------------------------------------------------------------------

// "Incassant ID": ties the creditor ID `id` to the counterparty of the relation box (its text
// `relatieTekst`) or, after "Nee" or with an empty box, to the one `chooseRelatie` returns (the
// chooser "Selecteer een Selectie" in its counterparty mode; "" when cancelled). A counterparty
// that already holds the ID loses it when the user agrees. True when a counterparty got it.
bool AssignIncassantID(Book& book, const std::string& id, const std::string& relatieTekst,
                       const std::function<std::string()>& chooseRelatie);

// "Machtiging ID": the mandate ID `id` goes to every recurring transaction of `year` whose name
// equals the one `chooseAOS` returns (case-insensitive; "" when cancelled). `aosGevonden` is the
// recurring transaction that already holds it (0 when none): it loses it when the user agrees.
// Returns the number of recurring transactions that got it.
int AssignMachtigingID(Book& book, const std::string& id, int aosGevonden, int year,
                       const std::function<std::string(int year)>& chooseAOS);

// --- The counterparty of the imported name -------------------------------------------------------

// "Geimporteerde Relatie": the place of the counterparty whose name-and-place text or name is the
// imported name `naam` (trimmed), compared as the book keeps both (a name with a letter the code
// page lacks finds the counterparty made of it before, also after the book was opened again).
// When the book has none, a new counterparty is added first, its texts as the book keeps them:
// the next id, the name (40 characters), the counter account `tegenRekening` as IBAN text (34)
// and as number, the creditor ID `incassantID` (35); it stays whatever the editor does afterwards.
// 0 for an empty name: a counterparty without a name is never made.
int FindOrAddImportedRelatie(Book& book, const std::string& naam, const std::string& tegenRekening,
                             const std::string& incassantID);

// --- History ------------------------------------------------------------------------------------

// "Alle als geïmporteerd markeren": every line of the file the history does not know gets a
// mark. Returns the number of marks added.
int MarkAllAsImported(Book& book, const Session& session, TImportContext& ctx);

// "Wis Niet importeren markeringen": the information, then the question: "Ja" clears every mark,
// "Nee" blanks the marks of `slot`, "Annuleren" keeps them. Returns the answer (6, 7 or 2).
int ImporteergeschiedenisWissen(Book& book, int slot);

// The question after the list of imported transactions when it may have changed some: true to
// read the file again.
bool AskReloadAfterImportedList();

// --- Settings -----------------------------------------------------------------------------------

// The six orders of the composed description: caption, tag (2000 + order).
struct TOmschrijvingVolgordeActie {
  const char* Caption;
  int Tag;
};
extern const std::array<TOmschrijvingVolgordeActie, 6> kOmschrijvingVolgordes;

// The order an action's tag stands for (tag - 2000); 0 for a tag that is none of the six.
int OmschrijvingVolgordeVanTag(int tag);

// "Vermoedelijk dubbele overschrijvingen niet importeren" switched on: asks "Dubbele
// overschrijving dagen"; a whole number 0..4 replaces `dagen`, anything else gives the error
// "Getal tussen 0 en 4 verwacht!". True when the days were replaced.
bool DubbeleDagenExecute(int& dagen);

// "QIF datumformaat": exactly 3 characters are stored upper-cased in the book's settings; another
// length gives "Een string van 3 karakters verwacht!". True when stored.
bool QIFDatumFormaatWijzigen(Book& book);

}  // namespace kv
