// The digital documents editor's logic: the book's documents by their display text (name,
// " - ", number), what the editor's controls show of one of them, the checks before one is
// stored, new documents with their number and what they take over from a namesake, deleting
// with every reference to the document, renaming a document type, and the new-document
// dialog's numbering. Display texts are unique without regard to case, whatever the numbering.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What the editor's controls hold of one document.
struct TDigiDocFields {
  std::string Naam;
  int Nummer = 0;           // the year or the running number
  bool Volgnummer = false;  // numbered by running number, else by year
  std::string BedragText;   // in the input currency, two decimals
  int VanBron = 0;
  int NaarBron = 0;
  int RelatieNr = 0;
  TDateTime Start = 0;
  TDateTime Eind = 0;
  int PeriodeNr = 0;        // 0 years, 1 months, 2 weeks
  int PeriodeCounter = 1;   // 1..12
  std::string Link1, Link2, Link3;
  std::string Opmerking;
  std::string TypeText;     // the type's name as the type box shows it
};

// The range of the number box for either numbering.
inline constexpr int kDigiDocYearMin = 1980;
inline constexpr int kDigiDocYearMax = 2050;
inline constexpr int kDigiDocVolgNrMax = 1000000;

// Possessions, recurring transactions and transactions keep a document's number in 16 bits: a
// number above this cannot be linked from them.
inline constexpr int kDigiDocLinkMax = 65535;
// True when the document number fits the 16-bit link fields; otherwise the warning that it
// cannot be linked and false. 0 (no document) always fits.
bool DigiDocLinkFits(int digiDocNr);

// A file link holds at most this many characters in the book.
inline constexpr int kDigiDocLinkLength = 200;
// Empty when link `linkNr` (1..3) fits its field; otherwise the message that it is too long. A
// link is never cut: the first 200 characters would name another file.
std::string DigiDocLinkTooLong(const std::string& link, int linkNr);
// Empty when link `linkNr` (1..3) can be stored as it is; otherwise the message that refuses it:
// too long, or holding a letter the book's code page lacks (LinkCharacterRefusal).
std::string DigiDocLinkRefusal(const std::string& link, int linkNr);

// The display text of a document of that name and number, and whether another document
// (other than `except`) has it, case ignored.
std::string DigiDocKey(const std::string& naam, int nummer);
bool DigiDocKeyTaken(const Book& book, const std::string& naam, int nummer, int except = 0);

// The document "naam - jaar" that an editor's document button opens: the book's own when it holds
// one by that text (with a warning that it is opened), else `d` made into it: the book's next
// number, the name (cut to its room) and the year, the links in brackets of `remark`. 0 with a
// warning for an empty name, which would not survive the next reading of the book. The
// document's index.
int FindOrMakeNamedDigiDoc(Book& book, const std::string& naam, int jaar, WDigiDoc d, const std::string& remark);

// The 21 entries of the type box: the named types in alphabetical order, then "-" entries.
std::vector<std::string> DigiDocTypeBoxItems(const Book& book);

class TEditDigiDoc {
public:
  // `index` above 0: that document; 0 or negative: the first display text in the list (none
  // when the book has no documents); -1 also asks for a new document at once (StartsNew).
  TEditDigiDoc(Book& book, Session& session, int index);

  int Current() const { return current_; }
  bool StartsNew() const { return startsNew_; }

  // The display texts of every document, sorted (case ignored).
  std::vector<std::string> Texts() const;
  // The distinct names of the documents, sorted.
  std::vector<std::string> Names() const;
  // The document with this display text (case ignored); 0 when none.
  int IndexOf(const std::string& text) const;
  // What the controls show of document `index`; the empty state for an index below 1.
  TDigiDocFields Fields(int index) const;

  // The date fields' bounds: no date before 1 January of the year before the first book year;
  // the start no later than 31 December two years after this year, the end twenty years after.
  TDateTime MinDate() const;
  TDateTime MaxStart() const;
  TDateTime MaxStop() const;

  // Checks the fields and writes them into the current document; false after the message of
  // the first check that fails (false without one when there is no current document).
  bool Store(const TDigiDocFields& f);
  // Stores the current document, then shows the one with this display text; false (the current
  // document stays) when the store failed.
  bool Select(const std::string& text, const TDigiDocFields& shown);
  // The new-document dialog was answered with this name and number: the shown document is
  // stored (a refusal does not stop the new one), then the new document is appended and made
  // current. `firstNaarBron`: the first source of the to-source box, 0 when it lists none.
  void New(const std::string& naam, int nummer, bool volgnummer, const TDigiDocFields& shown, int firstNaarBron);
  // After the question: deletes the current document, clearing its number wherever it was
  // linked, and shows the first display text, or the empty state.
  bool Delete();
  // Renames the type the box shows as `oldName` after asking the new name; a single blank
  // becomes "-". Gives the new name, or "" when cancelled or not renamable.
  std::string RenameType(const std::string& oldName);
  // The rename button works when the type box shows another than the first type and the book
  // has documents.
  bool TypeRenamable(const std::string& typeText) const;

private:
  Book& book_;
  Session& session_;
  int current_ = 0;
  bool startsNew_ = false;
};

// The new-document dialog: its numbering and the checks of its answer.
class TNewDigiDoc {
public:
  TNewDigiDoc(const Book& book, int defaultYear) : book_(book), defaultYear_(defaultYear) {}

  bool Volgnummer() const { return volgnummer_; }
  int Nummer() const { return nummer_; }
  void SetNummer(int nummer) { nummer_ = nummer; }
  int Min() const { return volgnummer_ ? 1 : kDigiDocYearMin; }
  int Max() const { return volgnummer_ ? kDigiDocVolgNrMax : kDigiDocYearMax; }

  // Switches the numbering: by year starts on the book year, running numbers on 1.
  void ByYear();
  void Running();
  // Leaving the name: a name whose first document has a running number switches to running
  // numbers; with running numbers the number becomes the name's highest number + 1 (1 for a
  // new name).
  void NameLeft(const std::string& naam);
  // The answer "&OK": false when the dialog must be shown again (an empty name silently, an
  // existing display text after the warning).
  bool Accept(const std::string& naam) const;

private:
  const Book& book_;
  int defaultYear_ = 0;
  bool volgnummer_ = false;
  int nummer_ = 0;
};

}  // namespace kv
