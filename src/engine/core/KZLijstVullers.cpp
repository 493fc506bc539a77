/*
 * Copies names, texts and balances from the book into the string lists and source items that the
 * windows show. Most fillers empty the list and walk one table in stored order; the transaction
 * texts are walked from the newest back and made distinct without regard to case. The helpers in
 * detail answer "no entry" with 0 or false, so the fillers skip such lines or funds. The source
 * items combine a count over the transactions, a role taken from the funds and a balance from
 * BronYearSaldo. SelectKruispostBron is the one function here that changes the book.
 */
#include "engine/core/KZLijstVullers.h"

#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

// The entry a group line keeps in column 0 (any of its entries); 0 when there is none.
int GroepLineAnyEntry(const Book& book, int groepLine) {
  if (groepLine < 1 || static_cast<std::size_t>(groepLine) >= book.GroepLines.size()) return 0;
  const std::vector<int32_t>& row = book.GroepLines[static_cast<std::size_t>(groepLine)];
  // An empty row or a number that is no valid entry gives 0, which FillGroepList skips.
  return !row.empty() && book.Groepen.Valid(row[0]) ? row[0] : 0;
}

// Valid must be tested first: it keeps a fund without a valid own source from indexing Bronnen.
bool FondsBronActiveIn(const Book& book, const belegingsfondsen& f, int year) {
  return book.Bronnen.Valid(f.BronNr) && book.Bronnen[f.BronNr].ActiveIn(year);
}

// Texts compared as the string lists of the windows compare them: without regard to case.
class TNoCaseSet {
public:
  // Keys are stored in upper case, so the text asked for has to be folded the same way to be
  // found.
  bool Contains(const std::string& s) const { return keys_.count(AnsiUpperCase(s)) > 0; }
  void Add(const std::string& s) { keys_.insert(AnsiUpperCase(s)); }

private:
  std::unordered_set<std::string> keys_;
};

bool ListContains(const TStringList& list, const std::string& s) {
  for (const std::string& item : list)
    if (SameText(item, s)) return true;
  return false;
}

// The distinct non-empty values of one text field of the listed transactions, newest first.
// Only the 254 newest distinct values make it into the list, so the walk ends there.
template <class Field>
void FillDistinctWOSTexts(const Book& book, TStringList& list, Field field) {
  // Of texts that differ in case the newest spelling stays: "Huur" met before an older "HUUR"
  // leaves "Huur" alone in the list.
  constexpr std::size_t kMaxValues = 254;
  list.clear();
  TNoCaseSet seen;
  for (WOSPointer p = book.LastWOS(); p && list.size() < kMaxValues; p = p->Prev()) {
    const std::string& value = field(*p);
    if (value.empty() || seen.Contains(value)) continue;
    seen.Add(value);
    list.push_back(value);
  }
}

// Cuts toward zero, so -12.7 becomes -12, and holds the result at the int32_t limits because
// casting a larger value is undefined. The tests are negated so that NaN, for which every
// comparison is false, leaves at the first one with the minimum.
int32_t CutToWholeUnits(double x) {
  const double t = std::trunc(x);
  if (!(t > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(t < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(t);
}

}  // namespace detail

void FillFormulaList(const Book& book, TStringList& list, int year) {
  list.clear();
  for (const WFormula& f : book.Formules)
    if (f.Jaar == year) list.push_back(f.Naam);
}

void FillGroepList(const Book& book, TStringList& list, int year, bool onlyShown, bool allYears) {
  list.clear();
  for (int line = 1; line <= book.GroepLineCount; ++line) {
    int entry = GroepLineEntry(book, line, year);
    // A line without an entry in the year falls back on its column 0 entry, which the year test
    // below drops unless allYears is set or its Boekjaar equals the year.
    if (entry == 0) entry = detail::GroepLineAnyEntry(book, line);
    if (entry == 0) continue;
    const WGroepen& g = book.Groepen[entry];
    if (!allYears && g.Boekjaar != year) continue;
    if (onlyShown && g.Hoofdgroep == 0 && g.WeergevenAlsButton == 0) continue;
    list.push_back(g.Naam);
  }
}

void FillGroepListRange(const Book& book, TStringList& list, int firstYear, int lastYear) {
  list.clear();
  for (int line = 1; line <= book.GroepLineCount; ++line) {
    // Walking back from the last year and stopping at the first hit adds one name per line: with
    // entries in 2021 and 2022 and the range 2021..2023, the name of 2022.
    for (int y = lastYear; y >= firstYear; --y) {
      const int entry = GroepLineEntry(book, line, y);
      if (entry > 0) {
        list.push_back(book.Groepen[entry].Naam);
        break;
      }
    }
  }
}

void FillSubPaginaList(const Book& book, const Session& session, TStringList& list) {
  list.clear();
  // The year must be in the tables before YearSlot is used as an index; otherwise the list stays
  // empty.
  if (!IsTableYear(session.CurBoekjaar)) return;
  for (const std::string& name : book.SubPagNames[static_cast<std::size_t>(YearSlot(session.CurBoekjaar))])
    if (!name.empty()) list.push_back(name);
}

void FillBelfondsList(const Book& book, TStringList& list, int year) {
  list.clear();
  // Year -1 is tested first, so funds without a valid own source are listed too.
  for (const belegingsfondsen& f : book.Belfondsen)
    if (year == -1 || detail::FondsBronActiveIn(book, f, year)) list.push_back(f.Naam);
}

void FillBelfondsListRange(const Book& book, TStringList& list, TDateTime startDate, TDateTime endDate) {
  list.clear();
  // Whole years are compared: a range from 31 December to 1 January tests both years. The break
  // below keeps a fund active in both from being added twice.
  const int first = YearOf(startDate), last = YearOf(endDate);
  for (const belegingsfondsen& f : book.Belfondsen) {
    for (int y = first; y <= last; ++y) {
      if (detail::FondsBronActiveIn(book, f, y)) {
        list.push_back(f.Naam);
        break;
      }
    }
  }
}

void FillDigiDocNameList(const Book& book, TStringList& list) {
  // Names already in the list count as duplicates, so calling this again adds nothing new for the
  // same documents.
  for (const WDigiDoc& d : book.DigiDocs)
    if (!detail::ListContains(list, d.Omschrijving)) list.push_back(d.Omschrijving);
}

void FillDigiDocList(const Book& book, TStringList& list, bool withNone) {
  list.clear();
  if (withNone) list.push_back("<Geen>");
  // No document is left out, so list positions follow DigiDocs, shifted by one when "<Geen>" comes
  // first.
  for (const WDigiDoc& d : book.DigiDocs) list.push_back(DigiDocDisplayText(d));
}

void FillDigiDocSoortList(const Book& book, TStringList& list) {
  list.clear();
  for (const std::string& name : book.DigiDocSoorten)
    if (!name.empty() && name != "-") list.push_back(name);
}

void FillRekeningNrList(const Book& book, TStringList& list) {
  list.clear();
  const bool formatted = book.Opties.IBANFormated;
  for (const WBronnen& b : book.Bronnen) {
    // The IBAN goes before the old account number; a source with neither adds nothing.
    if (!b.IBANRekeningnummer.empty())
      list.push_back(FormatIBAN(formatted, b.IBANRekeningnummer));
    else if (b.Rekeningnummer > 0)
      list.push_back(std::to_string(b.Rekeningnummer));
  }
  for (const KVRelaties& r : book.Relaties)
    if (!r.IBAN.empty() && !detail::ListContains(list, r.IBAN)) list.push_back(FormatIBAN(formatted, r.IBAN));
}

void FillOSCodeList(const Book& book, TStringList& list) {
  // The explicit return type makes the lambda hand out a reference; without it every visited
  // transaction would have its text copied.
  detail::FillDistinctWOSTexts(book, list, [](const Overschrijvingen& w) -> const std::string& { return w.Code; });
}

void FillIncassantIDList(const Book& book, TStringList& list) {
  detail::FillDistinctWOSTexts(book, list,
                               [](const Overschrijvingen& w) -> const std::string& { return w.IncassantID; });
}

void FillMachtigingIDList(const Book& book, TStringList& list) {
  detail::FillDistinctWOSTexts(book, list,
                               [](const Overschrijvingen& w) -> const std::string& { return w.MachtigingID; });
}

void FillKenmerkList(const Book& book, TStringList& list) {
  detail::FillDistinctWOSTexts(book, list, [](const Overschrijvingen& w) -> const std::string& { return w.Kenmerk; });
}

void FillRelatieSoortList(const Book& book, TStringList& list) {
  // The assignment replaces the old content and keeps empty names, so positions equal those in the
  // table.
  list.assign(book.RelatieSoorten.begin(), book.RelatieSoorten.end());
}

void FillBezittingSoortList(const Book& book, TStringList& list) {
  list.assign(book.BezittingSoorten.begin(), book.BezittingSoorten.end());
}

void FillRelatieList(const Book& book, TStringList& list, bool withNone, bool withAll, bool with99) {
  list.clear();
  if (withNone) list.push_back("<Geen>");
  if (withAll) list.push_back("<Alle>");
  // Leaving out category 99 shifts the later positions, so a list position is no index into
  // Relaties.
  for (const KVRelaties& r : book.Relaties)
    if (with99 || r.Categorie != 99) list.push_back(RelatieDisplayName(r));
}

void MakeBronListItem(const Book& book, const Session& session, int bron, TBronListItem& item) {
  const WBronnen& b = book.Bronnen[bron];
  // The reset clears the use count and role that a reused item may still hold. The source number
  // is not checked here and must be valid.
  item = TBronListItem{};
  item.Name = b.Naam;
  item.Sneltoets = b.Sneltoets;
  item.BronNr = bron;
  item.Saldo = detail::CutToWholeUnits(BronYearSaldo(book, bron, session.CurBoekjaar));
}

int BuildBronList(const Book& book, const Session& session, TBronList& list, int year) {
  list.clear();
  const int count = book.Bronnen.Count();
  // How often each source was used in the last 365 days, counted in one walk from the newest
  // transaction back: on a list in date order it stops at the first one of a year ago or older,
  // as every one before it is too (a book of twenty years is walked a twentieth).
  std::vector<int> used(static_cast<std::size_t>(count) + 1, 0);
  const TDateTime today = session.Today();
  const bool stopAtYearAgo = book.WOS.IsSearchableByDate();
  for (WOSPointer p = book.LastWOS(); p; p = p->Prev()) {
    // A transaction of 364 days ago counts and one of exactly 365 does not; one dated after today
    // counts as well.
    if (today - p->Datum >= 365) {
      if (stopAtYearAgo) break;
      continue;
    }
    // The bound keeps a source number beyond the table from writing outside the counters; slot 0
    // is not read later.
    if (p->VanBron <= count) ++used[p->VanBron];
    // A transaction with the same source on both sides is one use, not two.
    if (p->NaarBron <= count && p->NaarBron != p->VanBron) ++used[p->NaarBron];
  }
  // The role of each source in a fund; a later test overrules an earlier one.
  std::vector<uint8_t> kind(static_cast<std::size_t>(count) + 1, 0);
  for (int s = 1; s <= count; ++s) {
    // Later funds overrule earlier ones too: the own source of one fund (3) that is the price
    // source of the next ends as 1.
    for (const belegingsfondsen& f : book.Belfondsen) {
      if (f.KoersBronNr == s) kind[s] = 1;
      if (f.DividendBronNr == s) kind[s] = 2;
      if (f.BronNr == s) kind[s] = 3;
      if (f.KostenBronNr == s) kind[s] = 4;
    }
  }
  const int saldoYear = year == 0 ? session.CurBoekjaar : year;
  for (int s = 1; s <= count; ++s) {
    const WBronnen& b = book.Bronnen[s];
    const bool active = year == 0 ? BronActiefInPeriode(book, s, book.FirstBoekjaar, book.LastBoekjaar) : b.ActiveIn(year);
    if (!active) continue;
    TBronListItem item;
    item.Name = b.Naam;
    item.Sneltoets = b.Sneltoets;
    item.BronNr = s;
    item.Saldo = detail::CutToWholeUnits(BronYearSaldo(book, s, saldoYear));
    // Capped before the cast, since 65536 would otherwise wrap to 0.
    item.UsedCount = static_cast<uint16_t>(std::min(used[s], 65535));
    item.Kind = kind[s];
    list.push_back(item);
  }
  return static_cast<int>(list.size()) - 1;
}

void SelectKruispostBron(Book& book, const Session& session, int chosen) {
  if (!book.Bronnen.Valid(chosen)) return;
  WBronnen& b = book.Bronnen[chosen];
  if (!b.ActiveIn(session.CurBoekjaar)) {
    ShowWarning("De kruispostbron \"" + b.Naam + "\" is niet actief in het huidige boekjaar!");
    return;
  }
  // The question is asked only for another source type. Refusing it keeps the type, but the source
  // still becomes the cross-posting source below.
  if (b.Brontype != 1 &&
      AskConfirmation(b.Naam + " is geen Bankrekeningbron! Wilt u het brontype veranderen in \"Bankrekening\"?"))
    b.Brontype = 1;
  book.Opties.KruisPostBron = chosen;
}

bool FindGrafSerieByName(const std::vector<std::string>& seriesNames, int count, const std::string& name,
                         int& position, bool& overflow) {
  // The last position is not compared, as it is the answer when nothing matches: with 5 series,
  // 1..4 are searched and a miss gives position 5 and false.
  position = std::min(count, 100);
  const int last = position - 1;
  bool found = false;
  // There is no early exit, so a later equal name replaces an earlier one. The size test covers a
  // name list shorter than the count.
  for (int k = 1; k <= last && static_cast<std::size_t>(k) <= seriesNames.size(); ++k) {
    if (seriesNames[static_cast<std::size_t>(k) - 1] == name) {
      position = k;
      found = true;
    }
  }
  // The flag is set but not cleared here, so the caller must start it at false. With 120 series a
  // miss sets it; a match at 40 does not.
  if (count > 100 && position == 100) overflow = true;
  return found;
}

}  // namespace kv
