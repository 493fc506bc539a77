// The document of a booking: the entry window's document button finds the document a booking
// belongs to, or makes it, named after the source the money goes to (or comes from, when it
// comes from anything but a bank account) and numbered after the documents of that name. Also
// what the entry window's possession button proposes.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBezittingen.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What the entry window holds when the button is pressed.
struct TOSDigiDocFields {
  int VanBron = 0;
  int NaarBron = 0;
  TDateTime Datum = 0;
  std::string Bedrag;     // the amount field's text, in the input currency
  int RelatieNr = 0;      // the counterparty's id; 0 = none
  std::string Opmerking;  // the remark, "[a][b][c]" giving the three links
};

// The id of the document the booking belongs to: an existing one of the name and the booking's
// year (after a warning that it is opened), or a new one. 0 when there is no name to use.
int FindOrMakeOSDigiDoc(Book& book, const Session& session, const TOSDigiDocFields& fields);

class TOverschrForm2Model;
// The document button of the entry window: the document chosen in its box, else the one found
// or made for the booking, becomes the booking's document; gives its place (0: none) for the
// document window to open on.
int OSDigiDocToOpen(TOverschrForm2Model& model);
// After the document window: the box lists the documents again and shows the booking's
// document, or "<Geen>" when it no longer exists.
void AfterOSDigiDoc(TOverschrForm2Model& model);
// The possession button: the new possession the booking proposes; false after the number
// check's message when the amount is no number.
bool OSBezVoorstel(const TOverschrForm2Model& model, TBezVoorstel& voorstel);

}  // namespace kv
