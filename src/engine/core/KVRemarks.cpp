/*
 * Deletes remarks by number, either outright or only after a walk over the records that can hold
 * that number finds none.
 */
#include "engine/core/KVRemarks.h"

#include "engine/core/KVBook.h"

namespace kv {

void DeleteRemark(Book& book, int id) {
  if (id <= 0) return;
  for (int i = 1; i <= book.WOSRemarks.Count(); ++i) {
    if (book.WOSRemarks[i].Nummer == id) {
      // The later remarks have shifted, so the loop ends here; of two remarks with one number only
      // the first goes.
      book.WOSRemarks.Delete(i);
      return;
    }
  }
}

bool RemarkInUse(const Book& book, int id) {
  if (id <= 0) return false;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (p->OpmerkingNummer == id) return true;
  for (WOSPointer p = book.UndoWOSFirst(); p; p = p->Next())
    if (p->OpmerkingNummer == id) return true;
  // Slot 0 is skipped, and a slot may be null.
  for (std::size_t i = 1; i < book.ToekWOS.size(); ++i)
    if (book.ToekWOS[i] && book.ToekWOS[i]->OpmerkingNummer == id) return true;
  for (const auto& a : book.AutoWOS)
    if (a.OpmerkingNummer == id) return true;
  for (const auto& g : book.Groepen)
    if (g.OpmerkingNummer == id) return true;
  for (const auto& b : book.Budgetten)
    if (b.OpmerkingNummer == id) return true;
  for (const auto& m : book.GLWStanden)
    if (m.OpmerkingNr == id) return true;
  return false;
}

// A record of the book that gives up its remark must drop the number first, or it still counts as
// use.
void DeleteRemarkIfUnused(Book& book, int id) {
  if (id > 0 && !RemarkInUse(book, id)) DeleteRemark(book, id);
}

}  // namespace kv
