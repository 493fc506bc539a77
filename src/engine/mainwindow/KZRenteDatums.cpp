/*
 * Flips the date setting, redates the transactions by it and then rebuilds what depends on their
 * order. The two stages have a try block each, so an exception while redating is reported and the
 * balances are still recomputed.
 */
#include "engine/mainwindow/KZRenteDatums.h"

#include <exception>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/ODialog.h"

namespace kv {

int RenteBoekDatumsExecute(Book& book) {
  DialogHost().ProgressStart("Schakelen tussen rente- en boekdatums", 100);
  // Flipped before the try block, as RedateWOS is given the new value.
  book.Opties.ShowRenteDate = !book.Opties.ShowRenteDate;
  int moved = 0;
  try {
    // The list places them: back where they stood in this order before, or behind their day.
    moved = RedateWOS(book, book.Opties.ShowRenteDate);
    // The remainder keeps the bar below 50, where the second stage starts: 120 moved transactions
    // show as 20.
    DialogHost().ProgressPosition(moved % 50);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZMainform", "RenteBoekDatumsExecute", e.what(), "",
                "Fout bij het omzetten van boek- en rentedatums! Dit kan tot verlies van overschrijvingen leiden.U "
                "wordt daarom aangeraden te kiezen voor \"Afsluiten zonder opslaan\" in het bestandsmenu. Neem "
                "contact op met Kasvolo voor advies.");
  }
  try {
    DialogHost().ProgressPosition(50);
    RebuildSaldos(book, 50, 30, true);
    // Declared before the loop so that every notification falls within the batch's lifetime.
    const TBookEventBatch batch(book);
    for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) NotifySourceChanged(book, bron);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZMainform", "RenteBoekDatumsExecute", e.what(), "",
                "Fout bij het herberekenen van saldo's en formules na het aanpassen van boek- en rentedatums!");
  }
  DialogHost().ProgressEnd();
  return moved;
}

}  // namespace kv
