/*
 * Edits the book's digital documents, which are known to the user by name and number together, as
 * in "Polis - 2025". TEditDigiDoc keeps the place of the current document in current_, 0 for none;
 * Fields turns a record into dialog values, and Store checks such values and writes them back.
 * Select and New store the shown values before they move on, and Delete falls back to the first
 * document in sorted order. TNewDigiDoc settles the number of a new document, a year or a running
 * number, and its Accept tests that the key is free, which New itself does not.
 */
#include "engine/tools/documents/KVEditDigiDoc.h"

#include "engine/core/KVRemarkText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Sorts without regard to case; texts that differ only in case keep the order they came in.
void SortDigiDocTexts(std::vector<std::string>& texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
}

// The last document (highest place) of the name, case ignored; 0 when none.
int LastDigiDocNamesake(const Book& book, const std::string& naam) {
  for (int i = book.DigiDocs.Count(); i >= 1; --i)
    if (SameText(book.DigiDocs[i].Omschrijving, naam)) return i;
  return 0;
}

}  // namespace

bool DigiDocLinkFits(int digiDocNr) {
  if (digiDocNr >= 0 && digiDocNr <= kDigiDocLinkMax) return true;
  ShowWarning("Digitale document nummer " + std::to_string(digiDocNr) +
              " kan hier niet gekoppeld worden: het hoogste nummer dat gekoppeld kan worden is " +
              std::to_string(kDigiDocLinkMax) + "!");
  return false;
}

std::string DigiDocKey(const std::string& naam, int nummer) { return naam + " - " + std::to_string(nummer); }

// The document at place except is passed over, so that one being stored does not collide with its
// own key.
bool DigiDocKeyTaken(const Book& book, const std::string& naam, int nummer, int except) {
  const std::string key = DigiDocKey(naam, nummer);
  for (int i = 1; i <= book.DigiDocs.Count(); ++i)
    if (i != except && SameText(DigiDocDisplayText(book.DigiDocs[i]), key)) return true;
  return false;
}

// Returns the place of the document with this name and year, or 0 when refused. An existing one is
// returned unchanged; d and the links read from remark serve only a new one.
int FindOrMakeNamedDigiDoc(Book& book, const std::string& naam, int jaar, WDigiDoc d, const std::string& remark) {
  const std::string text = DigiDocKey(naam, jaar);
  if (const int existing = FindDigiDocByText(book, text); existing > 0) {
    ShowWarning("Er bestaat al een Digitale document met de omschrijvingen \"" + text + "\"! Bestaand " +
                "Digitale document" + " wordt geopend.");
    return existing;
  }
  // A document without a name would not survive the next reading of the book.
  if (naam.empty()) {
    ShowWarning("De omschrijving moet minstens 1 teken lang zijn!");
    return 0;
  }
  // The counter is raised only after the refusals, so a refused call uses up no number.
  d.DigiDocNr = ++book.DigiDocIdCounter;
  d.Omschrijving = CutToShortString(naam, 150);
  d.JaarVolgNr = jaar;
  ParseBracketFields(remark, d.Link1, d.Link2, d.Link3);
  const int index = book.DigiDocs.Add(d);
  NotifyRecordsChanged(book, TRecordKind::Documents);
  return index;
}

std::vector<std::string> DigiDocTypeBoxItems(const Book& book) {
  TStringList items;
  FillDigiDocSoortList(book, items);
  // Sorted before the padding, so the added "-" entries stay at the bottom and the list is at
  // least as long as the book's table of types.
  SortDigiDocTexts(items);
  while (items.size() < book.DigiDocSoorten.size()) items.push_back("-");
  return items;
}

// Index -1 marks a new document. That and an index the book does not have both start on the first
// document in sorted order, or on 0 when the book has none.
TEditDigiDoc::TEditDigiDoc(Book& book, Session& session, int index) : book_(book), session_(session) {
  startsNew_ = index == -1;
  if (index > 0 && book_.DigiDocs.Valid(index)) {
    current_ = index;
  } else {
    const std::vector<std::string> texts = Texts();
    current_ = texts.empty() ? 0 : IndexOf(texts.front());
  }
}

std::vector<std::string> TEditDigiDoc::Texts() const {
  TStringList texts;
  FillDigiDocList(book_, texts, false);
  SortDigiDocTexts(texts);
  return texts;
}

std::vector<std::string> TEditDigiDoc::Names() const {
  TStringList names;
  FillDigiDocNameList(book_, names);
  SortDigiDocTexts(names);
  return names;
}

int TEditDigiDoc::IndexOf(const std::string& text) const { return FindDigiDocByText(book_, text); }

TDigiDocFields TEditDigiDoc::Fields(int index) const {
  TDigiDocFields f;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  // Without a document the fields show a blank one: the whole current book year, amount 0 and the
  // first type, so the table of types must not be empty.
  if (index < 1 || !book_.DigiDocs.Valid(index)) {
    f.Start = EncodeDate(session_.CurBoekjaar, 1, 1);
    f.Eind = EncodeDate(session_.CurBoekjaar, 12, 31);
    f.Nummer = session_.CurBoekjaar;
    f.BedragText = FloatToTextN(2, 0, fs);
    f.TypeText = book_.DigiDocSoorten[0];
    return f;
  }
  const WDigiDoc& d = book_.DigiDocs[index];
  f.Naam = d.Omschrijving;
  f.Nummer = d.JaarVolgNr;
  f.Volgnummer = d.VolgNrMode != 0;
  f.BedragText = FloatToTextN(2, EuroToValuta(session_, session_.InputEuro != 0, d.Bedrag), fs);
  f.VanBron = d.VanBron;
  f.NaarBron = d.NaarBron;
  f.RelatieNr = d.RelatieNr;
  f.Start = d.StartDatum;
  f.Eind = d.EindDatum;
  // Stored values outside the ranges are brought to the nearest bound for display; the record
  // changes only when the fields are stored.
  f.PeriodeNr = std::clamp(d.PeriodeNr, 0, 2);
  f.PeriodeCounter = std::clamp(d.PeriodeCounter, 1, 12);
  f.Link1 = d.Link1;
  f.Link2 = d.Link2;
  f.Link3 = d.Link3;
  f.Opmerking = d.Opmerking;
  // A type number beyond the table shows as an empty text.
  f.TypeText = static_cast<std::size_t>(d.DocumentType) < book_.DigiDocSoorten.size() ? book_.DigiDocSoorten[d.DocumentType] : "";
  return f;
}

TDateTime TEditDigiDoc::MinDate() const { return EncodeDate(book_.FirstBoekjaar - 1, 1, 1); }
// With 2025 selected, a start date may run to 31 December 2027 and an end date to 31 December
// 2045.
TDateTime TEditDigiDoc::MaxStart() const { return EncodeDate(session_.SelBoekjaar + 2, 12, 31); }
TDateTime TEditDigiDoc::MaxStop() const { return EncodeDate(session_.SelBoekjaar + 20, 12, 31); }

std::string DigiDocLinkTooLong(const std::string& link, int linkNr) {
  const std::size_t length = Utf8Length(link);
  if (length <= static_cast<std::size_t>(kDigiDocLinkLength)) return {};
  return "Document link " + std::to_string(linkNr) + " is " + std::to_string(length) + " tekens lang; er passen er " +
         std::to_string(kDigiDocLinkLength) +
         " in. Kies een bestand met een kortere naam of in een map dichter bij de boekhouding.";
}

// An empty result means the link is accepted. Length is checked first, so a link that is both too
// long and holds a refused character is reported for its length.
std::string DigiDocLinkRefusal(const std::string& link, int linkNr) {
  if (std::string tooLong = DigiDocLinkTooLong(link, linkNr); !tooLong.empty()) return tooLong;
  const std::string letter = LinkCharacterRefusal(link);
  return letter.empty() ? letter : "Document link " + std::to_string(linkNr) + ": " + letter;
}

// All checks come before the first assignment, so a refusal leaves the record as it was. Without a
// current document it returns false and shows no message.
bool TEditDigiDoc::Store(const TDigiDocFields& f) {
  if (current_ < 1 || !book_.DigiDocs.Valid(current_)) return false;
  if (f.Eind < f.Start) {
    ShowError("De einddatum mag niet voor de startdatum vallen! Wijzigingen niet opgeslagen!");
    return false;
  }
  if (f.Naam.empty()) {
    ShowWarning("De omschrijving moet minstens 1 teken lang zijn! Wijzigingen niet opgeslagen!");
    return false;
  }
  if (DigiDocKeyTaken(book_, f.Naam, f.Nummer, current_)) {
    ShowWarning("Er bestaat al een Digitale document met de Omschrijving \"" + f.Naam + "\" in het jaar " +
                std::to_string(f.Nummer) + "! Kies een andere naam.");
    return false;
  }
  int linkNr = 0;
  // linkNr rises as each link is tested, so the message names link 1, 2 or 3, and the first
  // refused link ends the check.
  for (const std::string* link : {&f.Link1, &f.Link2, &f.Link3})
    if (const std::string refused = DigiDocLinkRefusal(*link, ++linkNr); !refused.empty()) {
      ShowWarning(refused + " Wijzigingen niet opgeslagen!");
      return false;
    }
  // A document need not name an amount; one typed that is no amount is refused.
  double amount = 0;
  if (!ReadNumberField(f.BedragText, {.Name = "Bedrag", .MayBeEmpty = true}, session_.Regional.UserFormatSettings,
                       amount))
    return false;
  WDigiDoc& d = book_.DigiDocs[current_];
  d.Omschrijving = CutToShortString(f.Naam, 150);
  d.JaarVolgNr = f.Nummer;
  d.VanBron = f.VanBron;
  d.NaarBron = f.NaarBron;
  // The reverse of the conversion in Fields: the record holds euros, whatever currency the amount
  // was typed in.
  d.Bedrag = ValutaToEuro(session_, session_.InputEuro != 0, amount);
  d.RelatieNr = f.RelatieNr;
  d.StartDatum = f.Start;
  d.EindDatum = f.Eind;
  d.PeriodeNr = f.PeriodeNr;
  d.PeriodeCounter = f.PeriodeCounter;
  d.Link1 = f.Link1;
  d.Link2 = f.Link2;
  d.Link3 = f.Link3;
  d.VolgNrMode = f.Volgnummer ? 1 : 0;
  // Several types can be named "-", so a lookup by that name could not tell them apart; it is
  // stored as type 0.
  d.DocumentType = f.TypeText == "-" ? 0 : static_cast<uint8_t>(FindDigiDocCategorie(book_, f.TypeText));
  d.Opmerking = CutToShortString(f.Opmerking, 200);
  NotifyRecordsChanged(book_, TRecordKind::Documents);
  return true;
}

// Returns false, with the selection unmoved, only when the shown values are refused. A text that
// is not found leaves the current document selected and still returns true.
bool TEditDigiDoc::Select(const std::string& text, const TDigiDocFields& shown) {
  if (current_ >= 1 && !Store(shown)) return false;
  const int index = IndexOf(text);
  if (index > 0) current_ = index;
  return true;
}

void TEditDigiDoc::New(const std::string& naam, int nummer, bool volgnummer, const TDigiDocFields& shown,
                       int firstNaarBron) {
  // The result is not used: the new document is made even when the shown values are refused.
  // Storing comes before the search for a namesake, so a name just changed counts in it.
  if (current_ >= 1) Store(shown);
  const int namesake = LastDigiDocNamesake(book_, naam);
  const int standard = book_.Opties.Standardbron;
  WDigiDoc d;
  d.DigiDocNr = ++book_.DigiDocIdCounter;
  d.JaarVolgNr = nummer;
  d.Omschrijving = CutToShortString(naam, 150);
  d.VolgNrMode = volgnummer ? 1 : 0;
  d.VanBron = standard;
  d.NaarBron = firstNaarBron > 0 ? firstNaarBron : standard;
  d.PeriodeCounter = 1;
  // A number within the book's years is taken as the year. In a book of 2020 to 2025, number 2024
  // gives the whole of 2024, while running number 3 gives the current book year.
  const int year = nummer >= book_.FirstBoekjaar && nummer <= book_.LastBoekjaar ? nummer : session_.CurBoekjaar;
  d.StartDatum = EncodeDate(year, 1, 1);
  d.EindDatum = EncodeDate(year, 12, 31);
  if (namesake > 0) {
    // A reference into the book's list, so it is read completely before Add changes that list
    // below.
    const WDigiDoc& n = book_.DigiDocs[namesake];
    // The sources carry over along a running series, or along yearly documents when the source
    // is still in use in the new document's year.
    auto carried = [&](int bron) {
      if (n.VolgNrMode != 0) return true;
      // ActiveIn reads nummer as a year, which makes sense only when the new document is not
      // numbered in a series.
      return !volgnummer && bron > 0 && book_.Bronnen.Valid(bron) && book_.Bronnen[bron].ActiveIn(nummer);
    };
    if (carried(n.VanBron)) d.VanBron = n.VanBron;
    if (carried(n.NaarBron)) d.NaarBron = n.NaarBron;
    // The relation, period and type carry over from the namesake; its amount, links and remark do
    // not.
    d.RelatieNr = n.RelatieNr;
    d.PeriodeNr = n.PeriodeNr;
    d.PeriodeCounter = n.PeriodeCounter;
    d.DocumentType = n.DocumentType;
  }
  current_ = book_.DigiDocs.Add(d);
  NotifyRecordsChanged(book_, TRecordKind::Documents);
}

bool TEditDigiDoc::Delete() {
  if (book_.DigiDocs.Count() < 1 || current_ < 1) return false;
  if (!AskConfirmation("Digitale document wordt verwijderd! Doorgaan?")) return false;
  DeleteDigiDoc(book_, current_);
  const std::vector<std::string> texts = Texts();
  // Deleting leaves the old place pointing at another document or at none, so the selection is
  // looked up afresh.
  current_ = texts.empty() ? 0 : IndexOf(texts.front());
  return true;
}

bool TEditDigiDoc::TypeRenamable(const std::string& typeText) const {
  // The first type is the one a blank document starts with and keeps its name.
  return typeText != book_.DigiDocSoorten[0] && book_.DigiDocs.Count() > 0;
}

std::string TEditDigiDoc::RenameType(const std::string& oldName) {
  const int entry = FindDigiDocCategorie(book_, oldName);
  // Stops for the first type as well as for a name that is not found.
  if (entry < 1) return "";
  std::string name = oldName == "-" ? std::string() : oldName;
  if (!InputText("Naam van het Document-Type wijzigen", "Wijzig naam in:", name, 20)) return "";
  // A single space turns the type back into an unnamed "-", whereas an empty text leaves it as it
  // is.
  if (name == " ") name = "-";
  if (name.empty()) return "";
  // Documents hold the number of their type, not its name, so those of this type show the new name
  // without being changed.
  book_.DigiDocSoorten[static_cast<std::size_t>(entry)] = CutToShortString(name, 25);
  NotifyRecordsChanged(book_, TRecordKind::Documents);
  return book_.DigiDocSoorten[static_cast<std::size_t>(entry)];
}

// ---- The new-document dialog ----------------------------------------------------------------

void TNewDigiDoc::ByYear() {
  volgnummer_ = false;
  nummer_ = defaultYear_;
}

void TNewDigiDoc::Running() {
  volgnummer_ = true;
  nummer_ = 1;
}

// Lets the first document of the same name decide whether numbering switches to a running series;
// it never switches back to years. In a series the 1 set by Running is replaced at once by the
// next number for this name.
void TNewDigiDoc::NameLeft(const std::string& naam) {
  if (!volgnummer_) {
    for (const WDigiDoc& d : book_.DigiDocs)
      if (SameText(d.Omschrijving, naam)) {
        if (d.VolgNrMode != 0) Running();
        break;
      }
  }
  if (volgnummer_) nummer_ = NextDigiDocNr(book_, naam);
}

// An empty name is refused without a message; a key already in use is refused with a warning.
bool TNewDigiDoc::Accept(const std::string& naam) const {
  if (naam.empty()) return false;
  if (DigiDocKeyTaken(book_, naam, nummer_)) {
    ShowWarning("Er bestaat al een Digitale document met de naam \"" + DigiDocKey(naam, nummer_) +
                "\" ! Kies een andere Naam of Volgnummer.");
    return false;
  }
  return true;
}

}  // namespace kv
