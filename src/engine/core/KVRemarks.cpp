#include "engine/core/KVRemarks.h"

#include "engine/core/KVBook.h"

namespace kv {

void DeleteRemark(Book& book, int id) {
  if (id <= 0) return;
  for (int i = 1; i <= book.WOSRemarks.Count(); ++i) {
    if (book.WOSRemarks[i].Nummer == id) {
      book.WOSRemarks.Delete(i);
      return;
    }
  }
}

}  // namespace kv
