/*
 * Turns the fields shown in the editor of a recurring transaction into a document record, and lets
 * FindOrMakeNamedDigiDoc find or make the document by name and book year.
 */
#include "engine/planning/KVAutoOSDigiDoc.h"

#include <string>

#include "engine/core/KVRegional.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/tools/documents/KVEditDigiDoc.h"

namespace kv {

int FindOrMakeAutoOSDigiDoc(Book& book, const Session& session, const TAutoOSFields& shown) {
  WDigiDoc d;
  double amount = 0;
  // An unreadable amount ends here with 0, before a document is looked up or made.
  if (!ReadNumberField(shown.BedragText, {.Name = "Bedrag"}, session.Regional.UserFormatSettings, amount)) return 0;
  d.Bedrag = ValutaToEuro(session, session.InputEuro != 0, amount);
  d.RelatieNr = shown.RelatieNummer;
  d.VanBron = shown.VanBron;
  d.NaarBron = shown.NaarBron;
  d.PeriodeCounter = shown.PerX;
  d.PeriodeNr = shown.PerMaand ? 1 : 2;
  d.StartDatum = shown.Start;
  d.EindDatum = shown.Stop;
  return FindOrMakeNamedDigiDoc(book, shown.Naam, session.CurBoekjaar, d, shown.Opmerking);
}

}  // namespace kv
