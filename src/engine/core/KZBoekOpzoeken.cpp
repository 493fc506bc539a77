/*
 * Answers questions about the open book by scanning its 1-based record tables from front to back
 * or back to front, and builds the texts that name those records. Two kinds of number run through
 * it: the position of a record in its table, and the id stored in the record, which other records
 * use to refer to it. Lookups return one or the other, and several pairs of functions only turn a
 * position into an id or a text. The changing functions take a position for deletion and clear
 * each stored id before the record goes, so that no reference handled there outlives it.
 */
#include "engine/core/KZBoekOpzoeken.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"

namespace kv {

namespace detail {

// The first index 1..Count() whose record passes the test, or `none`.
template <class T, class Pred>
int FindFirst(const TRecordArray<T>& table, int none, Pred pred) {
  // The tables count from 1, which leaves 0 and -1 free as results for "not found". Each caller
  // passes the one its own callers test for.
  for (int i = 1; i <= table.Count(); ++i)
    if (pred(table[i])) return i;
  return none;
}

// Searches from the end, so that of several records passing the test the one added last wins. An
// empty table gives `none` without calling the test.
template <class T, class Pred>
int FindLast(const TRecordArray<T>& table, int none, Pred pred) {
  for (int i = table.Count(); i >= 1; --i)
    if (pred(table[i])) return i;
  return none;
}

// The bare name, without the short-cut digit that GetBronDisplayName adds; "" for a number outside
// the table.
std::string BoekOpzoekenBronNaam(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : ""; }

}  // namespace detail

bool SameText(const std::string& a, const std::string& b) {
  // The length test comes first, so texts of different length are told apart without upper-casing
  // either of them.
  return a.size() == b.size() && AnsiUpperCase(a) == AnsiUpperCase(b);
}

// ---- Lookups --------------------------------------------------------------------------------

int FindBronByRekeningNr(const Book& book, int year, bool preferBank, int64_t account) {
  // An account of 0 would match every source whose number field is 0, so it is turned away before
  // the search.
  if (account <= 0) return 0;
  return FindBronWhere(book, year, preferBank, [account](const WBronnen& b) { return b.Rekeningnummer == account; });
}

int FindBronByName(const Book& book, const std::string& text) {
  // Both forms are tried per source, so an earlier source matching on its display text wins over a
  // later one matching on its bare name.
  for (int i = 1; i <= book.Bronnen.Count(); ++i)
    if (SameText(book.Bronnen[i].Naam, text) || SameText(GetBronDisplayName(book, i), text)) return i;
  return 0;
}

int FindGroepByName(const Book& book, const std::string& text, int year) {
  // Without a year the search runs over the groups of all book years and gives the first in table
  // order, which need not be the one of the latest year.
  return detail::FindFirst(book.Groepen, -1, [&](const WGroepen& g) {
    return (year == -1 || g.Boekjaar == year) && SameText(g.Naam, text);
  });
}

// Gives a position in Groepen, which is tied to one year. FindGroepLineWithBron turns it into the
// line number.
int FindGroepWithBron(const Book& book, int bron, int year) {
  for (int i = 1; i <= book.Groepen.Count(); ++i) {
    const WGroepen& g = book.Groepen[i];
    // The cheap tests on year and main group come before the membership test, which is then done
    // for main groups of this year only.
    if (g.Boekjaar == year && g.Hoofdgroep != 0 && IsBronInGroep(book, bron, i)) return i;
  }
  return -1;
}

int FindGroepLineWithBron(const Book& book, int bron, int year) {
  const int g = FindGroepWithBron(book, bron, year);
  // Tests for > 0 because a failed search gives -1, which may not be used as an index; the result
  // changes to 0 here.
  return g > 0 ? book.Groepen[g].HoofdgroepNummer : 0;
}

int FindSelectieByName(const Book& book, const std::string& text) {
  return detail::FindFirst(book.Selecties, -1, [&](const WSelecties& s) { return SameText(s.Naam, text); });
}

// The same description may occur in several years, since each recurring transaction belongs to one
// year; the year is therefore part of the match.
int FindAutoOSByName(const Book& book, const std::string& text, int year) {
  return detail::FindFirst(book.AutoWOS, -1, [&](const AutoOverschrijvingen& a) {
    return a.Jaar == year && SameText(a.Omschrijving, text);
  });
}

int FindFormulaByName(const Book& book, const std::string& text, int year) {
  return detail::FindFirst(book.Formules, -1,
                           [&](const WFormula& f) { return f.Jaar == year && SameText(f.Naam, text); });
}

int FindBelfondsByName(const Book& book, const std::string& text) {
  return detail::FindFirst(book.Belfondsen, -1, [&](const belegingsfondsen& f) { return SameText(f.Naam, text); });
}

int FindBelfondsByCode(const Book& book, const std::string& text) {
  return detail::FindFirst(book.Belfondsen, -1,
                           [&](const belegingsfondsen& f) { return SameText(f.FondsCode, text); });
}

// Takes the stored Autonummer and gives the position in Autos. With the numbers 4, 7, 4 an id of 4
// gives position 3.
int FindAutoIndex(const Book& book, int id) {
  return detail::FindLast(book.Autos, -1, [&](const WAuto& a) { return a.Autonummer == id; });
}

int FindWoningIndex(const Book& book, int id) {
  return detail::FindLast(book.Woningen, -1, [&](const WWoning& w) { return w.Woningnummer == id; });
}

bool GLWReadingExists(const Book& book, int woning, int verbruiktype, TDateTime date) {
  return detail::FindFirst(book.GLWStanden, 0, [&](const WGasLichtWater2& s) {
           // The dates are compared as they are stored, so a difference in the time of day alone
           // already makes them different.
           return s.Woningnummer == woning && s.Verbruiktypenummer == verbruiktype && s.Datum == date;
         }) > 0;
}

int FindRelatieIndex(const Book& book, int id) {
  return detail::FindFirst(book.Relaties, 0, [&](const KVRelaties& r) { return r.Nummer == id; });
}

int FindRelatieByZString(const Book& book, const std::string& text) {
  // Counterparties without a creditor id hold an empty text, and an empty search would find the
  // first of those.
  if (text.empty()) return 0;
  return detail::FindFirst(book.Relaties, 0, [&](const KVRelaties& r) { return SameKeptText(r.IncassantID, text); });
}

int FindRelatieByDisplayName(const Book& book, const std::string& text) {
  return detail::FindFirst(book.Relaties, 0,
                           [&](const KVRelaties& r) { return SameKeptText(RelatieDisplayName(r), text); });
}

int FindRelatieByName(const Book& book, const std::string& text) {
  return detail::FindFirst(book.Relaties, 0, [&](const KVRelaties& r) {
    // The bare name is accepted too, so "Jansen" finds a counterparty shown as "Jansen, Piet".
    // With several of that name the first in the table is taken.
    return SameKeptText(RelatieDisplayName(r), text) || SameKeptText(r.Naam, text);
  });
}

// Matches the full display text only; a bare name does not find a counterparty that also has a
// first name. The result is the stored number, fit to be put in a transaction, not a position.
int GetRelatieIdByName(const Book& book, const std::string& text) {
  const int i = FindRelatieByDisplayName(book, text);
  return i > 0 ? book.Relaties[i].Nummer : 0;
}

int FirstRelatieId(const Book& book) {
  // Gives 0 when the book has no counterparties or only old ones.
  const int i = detail::FindFirst(book.Relaties, 0, [](const KVRelaties& r) { return r.Categorie != 99; });
  return i > 0 ? book.Relaties[i].Nummer : 0;
}

int FindDigiDocIndex(const Book& book, int id) {
  return detail::FindFirst(book.DigiDocs, 0, [&](const WDigiDoc& d) { return d.DigiDocNr == id; });
}

int FindDigiDocByText(const Book& book, const std::string& text) {
  return detail::FindFirst(book.DigiDocs, 0,
                           [&](const WDigiDoc& d) { return SameText(DigiDocDisplayText(d), text); });
}

int FindDigiDocIdByText(const Book& book, const std::string& text) {
  const int i = FindDigiDocByText(book, text);
  return i > 0 ? book.DigiDocs[i].DigiDocNr : 0;
}

int FindLastDigiDocByName(const Book& book, const std::string& name) {
  int found = 0;
  for (int i = 1; i <= book.DigiDocs.Count(); ++i) {
    const WDigiDoc& d = book.DigiDocs[i];
    // The strict comparison keeps the earliest record when two have the same number. For numbers
    // 3, 7 and 5 under one name, `found` moves from the first to the second and stays there.
    if (SameText(d.Omschrijving, name) && (found == 0 || d.JaarVolgNr > book.DigiDocs[found].JaarVolgNr)) found = i;
  }
  return found;
}

// Numbers run per name and gaps are not filled: with 3, 7 and 5 in use the next one is 8.
int NextDigiDocNr(const Book& book, const std::string& name) {
  const int i = FindLastDigiDocByName(book, name);
  return i > 0 ? book.DigiDocs[i].JaarVolgNr + 1 : 1;
}

uint8_t GetDigiDocSoortByName(const Book& book, const std::string& name) {
  // The first document with the name decides the type, not the one with the highest number that
  // FindLastDigiDocByName would pick.
  const int i = detail::FindFirst(book.DigiDocs, 0, [&](const WDigiDoc& d) { return SameText(d.Omschrijving, name); });
  return i > 0 ? book.DigiDocs[i].DocumentType : 0;
}

// Counts from 0, unlike the record tables, so 0 stands both for the first category and for a name
// that is absent. A caller that must tell these apart has to compare the name itself.
int FindDigiDocCategorie(const Book& book, const std::string& name) {
  for (std::size_t k = 0; k < book.DigiDocSoorten.size(); ++k)
    if (book.DigiDocSoorten[k] == name) return static_cast<int>(k);
  return 0;
}

int FindRemarkIndex(const Book& book, int id) {
  return detail::FindFirst(book.WOSRemarks, 0, [&](const WOSRemark& r) { return r.Nummer == id; });
}

std::string GetBitmapFileName(const Book& book, int id) {
  const int i = detail::FindFirst(book.Bitmaps, 0, [&](const WBitmaps& b) { return b.Nummer == id; });
  return i > 0 ? book.Bitmaps[i].Naam : "";
}

uint8_t GetBitmapTransparent(const Book& book, int id) {
  const int i = detail::FindFirst(book.Bitmaps, 0, [&](const WBitmaps& b) { return b.Nummer == id; });
  // An unknown id gives 0, the same value as a picture stored with Transparant 0.
  return i > 0 ? book.Bitmaps[i].Transparant : 0;
}

// ---- Display texts --------------------------------------------------------------------------

std::string JoinWithComma(const std::string& a, const std::string& b) { return b.empty() ? a : a + ", " + b; }

std::string GetBronDisplayName(const Book& book, int bron) {
  if (!book.Bronnen.Valid(bron)) return "";
  const WBronnen& b = book.Bronnen[bron];
  // A source "Kas" with short-cut 3 reads "Kas <3>"; with short-cut 0 it stays "Kas".
  // FindBronByName accepts both forms, so a text made here can be looked up again.
  return b.Sneltoets == 0 ? b.Naam : b.Naam + " <" + std::to_string(b.Sneltoets) + ">";
}

std::string RelatieDisplayName(const KVRelaties& relatie) { return JoinWithComma(relatie.Naam, relatie.Voornaam); }

// FindDigiDocByText compares against this same text, so a change of the layout changes what that
// search accepts.
std::string DigiDocDisplayText(const WDigiDoc& doc) {
  return doc.Omschrijving + " - " + std::to_string(doc.JaarVolgNr);
}

std::string GetRelatieName(const Book& book, int id) {
  const int i = FindRelatieIndex(book, id);
  return i > 0 ? RelatieDisplayName(book.Relaties[i]) : "";
}

std::string GetDigiDocText(const Book& book, int id) {
  const int i = FindDigiDocIndex(book, id);
  return i > 0 ? DigiDocDisplayText(book.DigiDocs[i]) : "";
}

// Takes a position in the table, while the functions for counterparties and documents above take
// an id.
std::string GetBezittingName(const Book& book, int index) {
  if (!book.Bezittingen.Valid(index)) return "";
  const WBezittingen& b = book.Bezittingen[index];
  // Number 0 means that the possession has none: "Fiets" stays "Fiets", with number 2 it becomes
  // "Fiets-2".
  return b.VolgNr == 0 ? b.Omschrijving : b.Omschrijving + "-" + std::to_string(b.VolgNr);
}

namespace detail {

// Categories 0..11 have their own name; 99 (old counterparties, possessions no longer in use)
// the thirteenth.
std::string SoortName(const std::array<std::string, 13>& names, int soort) {
  // Category 5 reads names[5] and 99 reads names[12]. A category of 12 gives "", although the
  // array has an element 12, because that place belongs to 99.
  if (soort >= 0 && soort <= 11) return names[static_cast<std::size_t>(soort)];
  return soort == 99 ? names[12] : "";
}

}  // namespace detail

std::string GetRelatieSoortName(const Book& book, int soort) { return detail::SoortName(book.RelatieSoorten, soort); }
std::string GetBezittingSoortName(const Book& book, int soort) {
  return detail::SoortName(book.BezittingSoorten, soort);
}

std::string GetRemarkText(const Book& book, int id) {
  // Ids start at 1, so a record without a remark costs no search.
  if (id < 1) return "";
  const int i = FindRemarkIndex(book, id);
  return i > 0 ? book.WOSRemarks[i].Opmerking : "";
}

std::string GetWoningName(const Book& book, int id) {
  const int i = FindWoningIndex(book, id);
  return i > 0 ? book.Woningen[i].Naam : "";
}

std::string GetFormulaName(const Book& book, const Session& session, int formula) {
  // An invalid formula number is no error here: it falls through to the currency symbol, as does a
  // formula with GebruikEenheid 0.
  if (book.Formules.Valid(formula) && book.Formules[formula].GebruikEenheid != 0) return book.Formules[formula].Eenheid;
  return ValutaSymbol(session, session.ValutaMode != 0);
}

std::string OSDescription(const Book& book, const Session& session, const Overschrijvingen& wos) {
  // The date follows the user's own regional settings, so the same transaction may read
  // differently for another user. A source number outside the table leaves an empty pair of
  // quotes.
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  std::string s = FormatDateTime(fs.ShortDateFormat, wos.Datum, fs) + " van \"" + detail::BoekOpzoekenBronNaam(book, wos.VanBron) +
                  "\" naar \"" + detail::BoekOpzoekenBronNaam(book, wos.NaarBron) + "\" t.w.v." +
                  FormatBedragValuta(session, wos.Bedrag);
  if (!wos.Code.empty()) s += " Code: \"" + wos.Code + "\"";
  return s;
}

// ---- Changes --------------------------------------------------------------------------------

int StoreRemark(Book& book, int id, const std::string& text) {
  // The cut is made once, before the branches, so changed and new remarks keep to the same limit.
  const std::string cut = CutToShortString(text, 200);
  if (id > 0) {
    const int i = FindRemarkIndex(book, id);
    // An unknown id is refused instead of added, as a record added under a number of the caller's
    // choice would bypass the counter.
    if (i == 0) return 0;
    book.WOSRemarks[i].Opmerking = cut;
    return id;
  }
  WOSRemark r;
  // The counter is raised before it is used: at 7 the new remark gets 8 and the counter stays at
  // 8. It is kept in the book and not derived from the remarks present, so deleting the last
  // remark does not free its number.
  r.Nummer = ++book.RemarkIdCounter;
  r.Opmerking = cut;
  book.WOSRemarks.Add(r);
  return r.Nummer;
}

int FindOrAddBitmap(Book& book, const std::string& fileName) {
  const int i = detail::FindFirst(book.Bitmaps, 0, [&](const WBitmaps& b) { return SameText(b.Naam, fileName); });
  // A known file name gives the existing id, so buttons with the same picture share one entry and
  // also its Transparant setting.
  if (i > 0) return book.Bitmaps[i].Nummer;
  WBitmaps b;
  b.Naam = CutToShortString(fileName, 80);
  const int count = book.Bitmaps.Count();
  // Numbering continues from the last entry in the table: after number 5 comes 6, and an empty
  // table starts at 1. This relies on new entries being added at the end.
  b.Nummer = count == 0 ? 1 : book.Bitmaps[count].Nummer + 1;
  book.Bitmaps.Add(b);
  return b.Nummer;
}

void SetBitmapTransparent(Book& book, int id, uint8_t transparent) {
  const int i = detail::FindFirst(book.Bitmaps, 0, [&](const WBitmaps& b) { return b.Nummer == id; });
  // An unknown id changes nothing and is not reported.
  if (i > 0) book.Bitmaps[i].Transparant = transparent;
}

void DeleteDigiDoc(Book& book, int index) {
  try {
    // The throw goes to the handler below, so a wrong position ends in a reported error and not in
    // an exception for the caller.
    if (!book.DigiDocs.Valid(index)) throw std::out_of_range("document " + std::to_string(index) + " bestaat niet");
    // The id is read before the record is deleted, since afterwards the position holds another
    // document or none. The references name the id, so the documents behind this one need no
    // renumbering.
    const int id = book.DigiDocs[index].DigiDocNr;
    for (AutoOverschrijvingen& a : book.AutoWOS)
      if (a.DigiDocNr == id) a.DigiDocNr = 0;
    for (WBezittingen& b : book.Bezittingen)
      if (b.DigiDocNr == id) b.DigiDocNr = 0;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->DigiDocNr == id) p->DigiDocNr = 0;
    book.DigiDocs.Delete(index);
    // The notices go out after the references are cleared and the record is gone, so whoever reads
    // the book in response finds the new state.
    TBookEventBatch batch(book);
    NotifyRecordsChanged(book, TRecordKind::Documents);
    NotifyRecordsChanged(book, TRecordKind::Recurring);
    NotifyRecordsChanged(book, TRecordKind::Possessions);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZAlgFunkties", "DeleteDigiDoc", e.what());
  }
}

bool DeleteRelation(Book& book, int index) {
  try {
    if (!book.Relaties.Valid(index)) throw std::out_of_range("relatie " + std::to_string(index) + " bestaat niet");
    // As with documents, references are by Nummer and not by position; clearing those equal to
    // this id is enough, and the other counterparties keep their numbers.
    const int id = book.Relaties[index].Nummer;
    for (WBronnen& b : book.Bronnen)
      if (b.StandaardRelatienummer == id) b.StandaardRelatienummer = 0;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->RelatieNummer == id) p->RelatieNummer = 0;
    for (int k = 1; k <= book.ToekWOSCount(); ++k)
      if (book.ToekWOS[k]->RelatieNummer == id) book.ToekWOS[k]->RelatieNummer = 0;
    for (WBezittingen& b : book.Bezittingen)
      if (b.Relatienummer == id) b.Relatienummer = 0;
    for (WAutoVerbruik& v : book.AutoVerbruiken)
      if (v.Relatienummer == id) v.Relatienummer = 0;
    book.Relaties.Delete(index);
    // One batch spans the notices for all five kinds of record, which match the tables touched
    // above.
    TBookEventBatch batch(book);
    for (TRecordKind kind : {TRecordKind::Counterparties, TRecordKind::Sources, TRecordKind::Future,
                             TRecordKind::Possessions, TRecordKind::Cars})
      NotifyRecordsChanged(book, kind);
    return true;
  } catch (const std::exception& e) {
    // The error has been reported when false is returned, so a caller need not report it again.
    ReportError(ekProcedure, "KZAlgFunkties", "DeleteRelation", e.what());
    return false;
  }
}

// ---- Defaults and tests ---------------------------------------------------------------------

int CurrentBronIndex(Book& book, const Session& session) {
  // A reference into the book's options: a standard beyond the last source is set to 0 in the book
  // itself, which is why this lookup takes a Book that can be changed. The check must precede the
  // indexing below it.
  int32_t& standard = book.Opties.Standardbron;
  if (standard > book.Bronnen.Count()) standard = 0;
  if (standard > 0 && book.Bronnen[standard].ActiveIn(session.CurBoekjaar)) return standard;
  // A standard source that is merely inactive this year is passed over but keeps its place in the
  // options, so it counts again in a year where it is active.
  return detail::FindFirst(book.Bronnen, 0, [&](const WBronnen& b) { return b.ActiveIn(session.CurBoekjaar); });
}

int GroepLineEntry(const Book& book, int groepLine, int year) {
  if (groepLine < 1 || groepLine > book.GroepLineCount) return 0;
  if (static_cast<std::size_t>(groepLine) >= book.GroepLines.size()) return 0;
  const std::vector<int32_t>& row = book.GroepLines[static_cast<std::size_t>(groepLine)];
  // Columns start at 1 for the first book year: with 2020 as first year, 2022 is in column 3. The
  // year is tested on the next line before the column is used, as an earlier year would give 0 or
  // less.
  const int column = year - book.FirstBoekjaar + 1;
  if (year < book.FirstBoekjaar || year > book.LastBoekjaar || static_cast<std::size_t>(column) >= row.size()) return 0;
  const int entry = row[static_cast<std::size_t>(column)];
  // A cell may hold a number that names no group; that counts as no entry, so callers can index
  // Groepen with any result above 0.
  return book.Groepen.Valid(entry) ? entry : 0;
}

int CurrentGroepIndex(const Book& book, int year) {
  const int standard = book.Opties.StandardGroup;
  if (book.Groepen.Valid(standard)) {
    // The stored standard is a position in Groepen and so belongs to one year; it is first carried
    // over to the entry for the year asked. If there is none, the first group of that year serves.
    const int entry = GroepEntryForYear(book, standard, year);
    if (book.Groepen.Valid(entry)) return entry;
  }
  return detail::FindFirst(book.Groepen, 0, [&](const WGroepen& g) { return g.Boekjaar == year; });
}

int FirstBelfondsIndex(const Book& book, const Session& session) {
  return detail::FindFirst(book.Belfondsen, 0, [&](const belegingsfondsen& f) {
    // The source number is tested before it is used as an index, so a fund without a valid source
    // is skipped.
    return book.Bronnen.Valid(f.BronNr) && book.Bronnen[f.BronNr].ActiveIn(session.CurBoekjaar);
  });
}

// Changes the caller's variable in place. The default is not tested itself, so it should be a year
// the caller knows to be in the book.
void CheckYearInRange(const Book& book, int& year, int defaultYear) {
  if (year < book.FirstBoekjaar || year > book.LastBoekjaar) year = defaultYear;
}

bool BronActiefInPeriode(const Book& book, int bron, int firstYear, int lastYear) {
  if (!book.Bronnen.Valid(bron)) return false;
  // Both ends count, so one year is asked for with the same value twice. A first year after the
  // last gives false.
  for (int y = firstYear; y <= lastYear; ++y)
    if (book.Bronnen[bron].ActiveIn(y)) return true;
  return false;
}

bool GroepActiefInPeriode(const Book& book, int groepLine, int firstYear, int lastYear) {
  // Takes a line number and not a position in Groepen, as a group has a separate record per year
  // and only the line connects them.
  for (int y = firstYear; y <= lastYear; ++y)
    if (GroepLineEntry(book, groepLine, y) > 0) return true;
  return false;
}

int CountActieveBronnen(const Book& book, int year) {
  int n = 0;
  for (const WBronnen& b : book.Bronnen)
    if (b.ActiveIn(year)) ++n;
  return n;
}

}  // namespace kv
