#include "engine/core/KVBookEvents.h"

#include "engine/core/KVBook.h"

namespace kv {

void NotifySourceChanged(const Book& book, int bron) {
  if (book.Events) book.Events->SourceChanged(bron);
}

bool YearLocked(const Book& book, bool showCancelAll, const std::string& what, TDateTime date) {
  return book.YearGuard && book.YearGuard->CheckLocked(showCancelAll, what, date);
}

}  // namespace kv
