#include "engine/planning/KVAutoOSDigiDoc.h"

#include <string>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/tools/KVEditDigiDoc.h"

namespace kv {

int FindOrMakeAutoOSDigiDoc(Book& book, const Session& session, const TAutoOSFields& shown) {
  const std::string text = DigiDocKey(shown.Naam, session.CurBoekjaar);
  if (const int existing = FindDigiDocByText(book, text); existing > 0) {
    ShowWarning("Er bestaat al een Digitale document met de omschrijvingen \"" + text + "\"! Bestaand " +
                "Digitale document" + " wordt geopend.");
    return existing;
  }
  // A document without a name would not survive the next reading of the book.
  if (shown.Naam.empty()) {
    ShowWarning("De omschrijving moet minstens 1 teken lang zijn!");
    return 0;
  }
  WDigiDoc d;
  d.DigiDocNr = ++book.DigiDocIdCounter;
  d.Omschrijving = CutToShortString(shown.Naam, 150);
  d.JaarVolgNr = session.CurBoekjaar;
  double amount = 0;
  if (!ParseNumber(shown.BedragText, amount, false, session.Regional.UserFormatSettings)) amount = 0;
  d.Bedrag = ValutaToEuro(session, session.InputEuro != 0, amount);
  d.RelatieNr = shown.RelatieNummer;
  d.VanBron = shown.VanBron;
  d.NaarBron = shown.NaarBron;
  d.PeriodeCounter = shown.PerX;
  d.PeriodeNr = shown.PerMaand ? 1 : 2;
  d.StartDatum = shown.Start;
  d.EindDatum = shown.Stop;
  ParseBracketFields(shown.Opmerking, d.Link1, d.Link2, d.Link3);
  const int index = book.DigiDocs.Add(d);
  NotifyRecordsChanged(book, TRecordKind::Documents);
  return index;
}

}  // namespace kv
