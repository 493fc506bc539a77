/*
 * Removes a group entry and renumbers what refers to the entries after it. References, the remark
 * and the members' buttons are handled first, while the entry still exists and the old numbers
 * hold. Only then is the record deleted, the group lines rebuilt and the change announced.
 */
#include "engine/core/KZGroepVerwijderen.h"

#include <algorithm>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZGroepLines.h"

namespace kv {

namespace {

// A reference to a group entry after entry `removed` left: that one becomes 0, later ones move
// one down.
template <class T>
void ShiftGroepRef(T& ref, int removed) {
  // With entry 5 removed, a reference to 5 becomes 0, 7 becomes 6 and 3 stays.
  if (ref == removed)
    ref = 0;
  else if (ref > removed)
    ref = static_cast<T>(ref - 1);
}

}  // namespace

void LayoutFreedMembers(Book& book, int groep) {
  if (!book.Groepen.Valid(groep)) return;
  const WGroepen& g = book.Groepen[groep];
  if (!g.Hoofdgroep || !IsTableYear(g.Boekjaar)) return;
  const std::size_t slot = YearSlot(g.Boekjaar);
  const int count = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
  for (int j = 0; j < count; ++j) {
    const int bron = g.Bronnr[static_cast<std::size_t>(j)];
    if (!book.Bronnen.Valid(bron)) continue;
    WBronnen& b = book.Bronnen[bron];
    // Odd places go in the second column, 150 to the right.
    b.ButtonX[slot] = static_cast<int16_t>(g.ButtonX + (j % 2 == 1 ? 150 : 0));
    // j - j % 2 gives both members of a pair the same height: places 0 and 1 get +0, places 2 and
    // 3 get +40.
    b.ButtonY[slot] = static_cast<int16_t>(g.ButtonY + 20 * (j - j % 2));
    b.SubPagina[slot] = 1;
  }
}

bool DeleteGroep(Book& book, int groep, bool freeMainMembers) {
  if (!book.Groepen.Valid(groep)) return false;
  // Group 5 is stored as 20005, so 20007 becomes 20006. Ends below this value, sources among them,
  // are untouched.
  const int end = kVerbindingGroepEinde + groep;
  for (WVerbindingen& v : book.Verbindingen)
    for (uint16_t* e : {&v.VanBron, &v.NaarBron}) {
      if (*e == end)
        *e = 0;
      else if (*e > end)
        --*e;
    }

  for (WFormula& f : book.Formules) {
    const int terms = std::clamp(f.TermCount, 0, WFormula::kMaxTerms);
    for (int t = 0; t < terms; ++t) {
      FormulaTerm& term = f.Terms[static_cast<std::size_t>(t)];
      // TypeNummer is a group entry only in terms of type 2; other types keep their number.
      if (term.Type == 2) ShiftGroepRef(term.TypeNummer, groep);
    }
  }

  const int remark = book.Groepen[groep].OpmerkingNummer;
  if (remark != 0) {
    bool shared = false;
    for (int i = 1; i <= book.Groepen.Count() && !shared; ++i)
      shared = i != groep && book.Groepen[i].OpmerkingNummer == remark;
    if (!shared) DeleteRemark(book, remark);
  }

  ShiftGroepRef(book.Opties.StandardGroup, groep);

  // Reads the group's place and members, so it has to run before the delete.
  if (freeMainMembers) LayoutFreedMembers(book, groep);

  book.Groepen.Delete(groep);
  BuildGroepArray(book);
  TBookEventBatch batch(book);
  NotifyRecordsChanged(book, TRecordKind::Groups);
  NotifyRecordsChanged(book, TRecordKind::Formulas);
  if (freeMainMembers) NotifyRecordsChanged(book, TRecordKind::Sources);
  return true;
}

}  // namespace kv
