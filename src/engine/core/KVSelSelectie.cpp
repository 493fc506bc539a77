/*
 * Answers by one mode what a selection list needs: its lines, its caption and whether the book
 * holds records for it; an unknown mode gives no lines, "" and false.
 */
#include "engine/core/KVSelSelectie.h"

#include "engine/core/KZBoekOpzoeken.h"

namespace kv {

TStringList SelSelLines(const Book& book, int mode, int year) {
  TStringList lines;
  switch (mode) {
    case ssSelecties:
      for (const WSelecties& s : book.Selecties) lines.push_back(s.Naam);
      break;
    case ssRelaties:
      for (const KVRelaties& r : book.Relaties) lines.push_back(JoinWithComma(r.Naam, r.Plaats));
      break;
    case ssAutoOS:
      for (const AutoOverschrijvingen& a : book.AutoWOS)
        if (a.Jaar == year) lines.push_back(a.Omschrijving);
      break;
    default:
      break;
  }
  return lines;
}

std::string SelSelCaption(int mode) {
  switch (mode) {
    case ssRelaties: return "Selecteer een relatie";
    case ssAutoOS: return "Selecteer een Automatische overschrijving";
    // ssSelecties ends here too, without a caption.
    default: return "";
  }
}

bool SelSelSelectsFirst(const Book& book, int mode) {
  switch (mode) {
    case ssSelecties: return book.Selecties.Count() > 0;
    case ssRelaties: return book.Relaties.Count() > 0;
    case ssAutoOS: return book.AutoWOS.Count() > 0;
    default: return false;
  }
}

}  // namespace kv
