// Small lookups over the open book that every window uses: finding a record by id or name,
// the display texts of records, keeping remarks and button pictures, deleting a counterparty
// or a document with every reference to it, and the default source, group and fund.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The platform's comparison of names: equal when they differ only in the case of letters.
bool SameText(const std::string& a, const std::string& b);

// ---- Lookups --------------------------------------------------------------------------------
// Names compare without regard to case. Sources, counterparties, documents, remarks and
// pictures give 0 when nothing is found; groups, selections, recurring transactions,
// formulas, funds, cars and dwellings give -1.

// A source with this account number that is active in the year: the first one, or with
// preferBank the first bank account (type 1), else the last match. 0 for a year outside the
// book years or an account of 0 or less.
int FindBronByRekeningNr(const Book& book, int year, bool preferBank, int64_t account);
// The same for the sources that `holds` (an account as text, ...): the first one active in the
// year, or with preferBank the first bank account, else the last; 0 outside the book years.
template <class Holds>
int FindBronWhere(const Book& book, int year, bool preferBank, Holds&& holds) {
  if (year < book.FirstBoekjaar || year > book.LastBoekjaar) return 0;
  int lastMatch = 0;
  for (int i = 1; i <= book.Bronnen.Count(); ++i) {
    const WBronnen& b = book.Bronnen[i];
    if (!b.ActiveIn(year) || !holds(b)) continue;
    if (!preferBank || b.Brontype == 1) return i;
    lastMatch = i;
  }
  return lastMatch;
}
// The first source whose name or display text is the text.
int FindBronByName(const Book& book, const std::string& text);
// The first group of the year (-1: of any year) with that name.
int FindGroepByName(const Book& book, const std::string& text, int year);
// The first main group of the year that has the source as member; -1 when none.
int FindGroepWithBron(const Book& book, int bron, int year);
// The group line of that main group; 0 when none.
int FindGroepLineWithBron(const Book& book, int bron, int year);
int FindSelectieByName(const Book& book, const std::string& text);
int FindAutoOSByName(const Book& book, const std::string& text, int year);
int FindFormulaByName(const Book& book, const std::string& text, int year);
int FindBelfondsByName(const Book& book, const std::string& text);
int FindBelfondsByCode(const Book& book, const std::string& text);
// The last car (dwelling) with this id.
int FindAutoIndex(const Book& book, int id);
int FindWoningIndex(const Book& book, int id);
// True when a meter reading of this dwelling and consumption type exists on exactly that date.
bool GLWReadingExists(const Book& book, int woning, int verbruiktype, TDateTime date);

int FindRelatieIndex(const Book& book, int id);
// The counterparties by a text from outside the book (a bank's line, a name typed), compared with
// what the book keeps as the book keeps both (SameKeptText): "Paweł Wójcik" finds the "Pawel
// Wójcik" the book holds. The counterparty whose creditor id (its import search text) is the
// text; never for "".
int FindRelatieByZString(const Book& book, const std::string& text);
int FindRelatieByDisplayName(const Book& book, const std::string& text);
// Display text or name.
int FindRelatieByName(const Book& book, const std::string& text);
int GetRelatieIdByName(const Book& book, const std::string& text);
// The id of the first counterparty that is not an old one (category 99).
int FirstRelatieId(const Book& book);

int FindDigiDocIndex(const Book& book, int id);
int FindDigiDocByText(const Book& book, const std::string& text);
int FindDigiDocIdByText(const Book& book, const std::string& text);
// The document with that name and the highest number.
int FindLastDigiDocByName(const Book& book, const std::string& name);
// The highest number of the documents with that name + 1; 1 for a new name.
int NextDigiDocNr(const Book& book, const std::string& name);
uint8_t GetDigiDocSoortByName(const Book& book, const std::string& name);
// The position 0..20 of the name among the document categories (exact); 0 when absent.
int FindDigiDocCategorie(const Book& book, const std::string& name);

int FindRemarkIndex(const Book& book, int id);
std::string GetBitmapFileName(const Book& book, int id);
uint8_t GetBitmapTransparent(const Book& book, int id);

// ---- Display texts --------------------------------------------------------------------------
// a + ", " + b, or a alone when b is empty.
std::string JoinWithComma(const std::string& a, const std::string& b);
// The name, followed by " <digit>" when the source has a short-cut digit.
std::string GetBronDisplayName(const Book& book, int bron);
// A counterparty as the lists show it: name and first name, so that two with one name are
// told apart as the editor keeps them apart. GetRelatieName: that of the counterparty with
// this id; "" for an unknown id.
std::string RelatieDisplayName(const KVRelaties& relatie);
std::string GetRelatieName(const Book& book, int id);
// A document as the lists show it: name + " - " + number. GetDigiDocText: that of the
// document with this id; "" for an unknown id.
std::string DigiDocDisplayText(const WDigiDoc& doc);
std::string GetDigiDocText(const Book& book, int id);
// The possession's name, with "-" + its number when it has one.
std::string GetBezittingName(const Book& book, int index);
// The name of a category 0..11, or of 99 (the thirteenth name); "" for any other.
std::string GetRelatieSoortName(const Book& book, int soort);
std::string GetBezittingSoortName(const Book& book, int soort);
std::string GetRemarkText(const Book& book, int id);
std::string GetWoningName(const Book& book, int id);
// What the formula's value is counted in: its own unit when it uses one, else the currency
// symbol of the display currency.
std::string GetFormulaName(const Book& book, const Session& session, int formula);
// One line about a transaction: date, "van" and "naar" with the source names in quotes,
// "t.w.v." with the amount and, when it has one, its code.
std::string OSDescription(const Book& book, const Session& session, const Overschrijvingen& wos);

// ---- Changes --------------------------------------------------------------------------------
// Stores the text (cut to 200 characters) in the remark with this id and returns the id; id
// 0 makes a new remark with the next id. 0 for an id no remark has.
int StoreRemark(Book& book, int id, const std::string& text);
// The id of the picture with this file name (case ignored); a new entry when there is none.
int FindOrAddBitmap(Book& book, const std::string& fileName);
void SetBitmapTransparent(Book& book, int id, uint8_t transparent);
// Deletes document `index`; recurring transactions, possessions and listed transactions that
// named it lose the reference.
void DeleteDigiDoc(Book& book, int index);
// Deletes counterparty `index`; sources, listed and future transactions, possessions and
// car-usage records that named it lose the reference. False when it failed.
bool DeleteRelation(Book& book, int index);

// ---- Defaults and tests ---------------------------------------------------------------------
// The standard source of the settings when it is active in the current book year, else the
// first source active in that year, else 0. A standard source beyond the sources is cleared.
int CurrentBronIndex(Book& book, const Session& session);
// The standard group's entry for the year when its line has one, else the first group of the
// year, else 0.
int CurrentGroepIndex(const Book& book, int year);
// The first fund whose own source is active in the current book year; 0 when none.
int FirstBelfondsIndex(const Book& book, const Session& session);
// A year outside the book years becomes the default.
void CheckYearInRange(const Book& book, int& year, int defaultYear);
bool BronActiefInPeriode(const Book& book, int bron, int firstYear, int lastYear);
// True when the group line has an entry in any year of the range.
bool GroepActiefInPeriode(const Book& book, int groepLine, int firstYear, int lastYear);
int CountActieveBronnen(const Book& book, int year);

// The Groepen index of the group line's entry for the year; 0 when the line has none there
// or the line or the year lies outside the table.
int GroepLineEntry(const Book& book, int groepLine, int year);

}  // namespace kv
