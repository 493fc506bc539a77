/*
 * Ties a booking in the entry window to its document and fills a proposal for a new possession
 * from the same fields. The document button first takes the document chosen in the box; otherwise
 * it gathers the fields and has a document found or made. Either way the id lands in the model's
 * DigiDocNr, which carries the choice over to the step after the document window, where the box is
 * listed and filled again from that id.
 */
#include "engine/transactions/KZOSDigiDoc.h"

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/transactions/TOverschrForm2Model.h"

namespace kv {

namespace {
constexpr uint8_t kOSDigiDocBankrekening = 1;
}

int FindOrMakeOSDigiDoc(Book& book, const Session& session, const TOSDigiDocFields& f) {
  // A VanBron that is not valid is itself taken as the named source, so the check below ends with
  // 0 even when NaarBron is valid.
  const int named = book.Bronnen.Valid(f.VanBron) && book.Bronnen[f.VanBron].Brontype == kOSDigiDocBankrekening ? f.NaarBron
                                                                                                       : f.VanBron;
  if (!book.Bronnen.Valid(named)) return 0;
  const std::string name = CutToShortString(book.Bronnen[named].Naam, 150);
  int year = 0, month = 0, day = 0;
  DecodeDate(f.Datum, year, month, day);
  // The year text, such as "Huur - 2024", is looked up when the name's kind is 0; with another
  // kind a new document follows without the warning.
  if (GetDigiDocSoortByName(book, name) == 0) {
    const std::string text = name + " - " + std::to_string(year);
    if (const int existing = FindDigiDocByText(book, text); existing > 0) {
      ShowWarning("Er bestaat al een Digitale document met de omschrijvingen \"" + text + "\"! Bestaand " +
                  "Digitale document" + " wordt geopend.");
      return book.DigiDocs[existing].DigiDocNr;
    }
  }
  // The entry window's amount; one that is no amount makes no document.
  double amount = 0;
  if (!ReadNumberField(f.Bedrag, {.Name = "Bedrag"}, session.Regional.UserFormatSettings, amount)) return 0;
  const int last = FindLastDigiDocByName(book, name);
  WDigiDoc d;
  // The counter goes up after the last early return, so a refused amount uses up no id.
  d.DigiDocNr = ++book.DigiDocIdCounter;
  d.Omschrijving = name;
  // A name whose last document counts on continues from it, 7 giving 8; otherwise the booking's
  // year is the number.
  if (last > 0 && book.DigiDocs[last].VolgNrMode == 1) {
    d.VolgNrMode = 1;
    d.JaarVolgNr = book.DigiDocs[last].JaarVolgNr + 1;
  } else {
    d.VolgNrMode = 0;
    d.JaarVolgNr = year;
  }
  // With guilder input the amount is divided by the rate: 100 at a rate of 2 is stored as 50.
  d.Bedrag = session.InputEuro != 0 ? amount : amount / session.Regional.GuldenRate;
  d.RelatieNr = f.RelatieNr;
  d.VanBron = f.VanBron;
  d.NaarBron = f.NaarBron;
  d.StartDatum = f.Datum;
  d.EindDatum = IncMonth(f.Datum, 12);
  // The period and the kind carry on from the previous document of the name; a first one
  // runs a year.
  if (last > 0) {
    d.PeriodeCounter = book.DigiDocs[last].PeriodeCounter;
    d.PeriodeNr = book.DigiDocs[last].PeriodeNr;
    d.DocumentType = book.DigiDocs[last].DocumentType;
  } else {
    d.PeriodeCounter = 1;
    d.PeriodeNr = 0;
    d.DocumentType = 0;
  }
  ParseBracketFields(f.Opmerking, d.Link1, d.Link2, d.Link3);
  book.DigiDocs.Add(d);
  NotifyRecordsChanged(book, TRecordKind::Documents);
  return d.DigiDocNr;
}

int OSDigiDocToOpen(TOverschrForm2Model& model) {
  Book& book = model.TheBook();
  const TOverschrForm2Controls& c = model.Controls;
  if (const int chosen = FindDigiDocByText(book, c.DigiDocCB); chosen > 0 && c.DigiDocCB != "<Geen>") {
    model.DigiDocNr = book.DigiDocs[chosen].DigiDocNr;
    return chosen;
  }
  TOSDigiDocFields f;
  f.VanBron = c.VanBronSel;
  f.NaarBron = c.NaarBronSel;
  f.Datum = c.EnterDate1;
  f.Bedrag = c.EditBedrag;
  f.RelatieNr = GetRelatieIdByName(book, c.RelCB);
  f.Opmerking = c.OpmEd;
  const int id = FindOrMakeOSDigiDoc(book, model.TheSession(), f);
  // Without an id the model keeps the document it had.
  if (id == 0) return 0;
  model.DigiDocNr = id;
  return FindDigiDocIndex(book, id);
}

void AfterOSDigiDoc(TOverschrForm2Model& model) {
  TOverschrForm2Controls& c = model.Controls;
  FillDigiDocList(model.TheBook(), c.DigiDocList, true);
  c.DigiDocCB = detail::SelectEntry(c.DigiDocList, GetDigiDocText(model.TheBook(), model.DigiDocNr));
  if (c.DigiDocCB.empty()) c.DigiDocCB = "<Geen>";
}

bool OSBezVoorstel(const TOverschrForm2Model& model, TBezVoorstel& voorstel) {
  const Session& session = model.TheSession();
  const TOverschrForm2Controls& c = model.Controls;
  double amount = 0;
  // The amount is read first, so a refused one leaves the proposal untouched.
  if (!model.BedragTyped(amount, true)) return false;
  const Book& book = model.TheBook();
  voorstel.Naam = c.OmschrMemo;
  voorstel.VanBron = c.VanBronSel;
  voorstel.NaarBron = c.NaarBronSel;
  voorstel.DigiDocNr = FindDigiDocIdByText(book, c.DigiDocCB);
  voorstel.RelatieNr = GetRelatieIdByName(book, c.RelCB);
  voorstel.Bedrag = ValutaToEuro(session, session.InputEuro != 0, amount);
  voorstel.Datum = c.EnterDate1;
  return true;
}

}  // namespace kv
