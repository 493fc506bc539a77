/*
 * Edits the counterparties of a book through a copy of the window's fields. FormShow builds the
 * sorted list and picks a place, FillControls copies that record into Controls, and Store checks
 * the fields and copies them back. Plaats names the record the fields belong to, so a new Plaats
 * has to be followed by FillControls. Switching, stepping and creating call Store first, while
 * deleting drops the fields. The list holds display texts, not places, so a choice is turned back
 * into a place by comparing texts.
 */
#include "engine/transactions/TEditRelFormModel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr uint8_t kOudeRelatie = 99;
// The record marks an old counterparty with category 99, while the group box holds that choice as
// entry 12. FillControls and Store translate in opposite directions and must stay each other's
// mirror.
constexpr int kOudeRelatieEntry = 12;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string ClashText(const std::string& display) {
  return "Er bestaat al een Relatie met de naam \"" + display + "\" ! Kies een andere naam.";
}

// Also true for an empty text, since all_of holds on an empty range; BadLabel therefore tests for
// empty first.
bool BlanksOnly(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' '; });
}

// A label as the import may use it: at least two characters and not blanks only.
bool BadLabel(const std::string& s) { return !s.empty() && (CutToShortString(s, 1) == s || BlanksOnly(s)); }

// The plain texts: the field that shows one and the room the record has for it.
struct TRelTextField {
  std::string TEditRelControls::*control;
  std::string KVRelaties::*field;
  int width;
};

// One row serves both directions: FillControls reads the record through it, and Store writes back,
// cut to the width. A postcode such as "1234 AB" has 7 characters and just fits.
constexpr TRelTextField kRelTextFields[] = {
    {&TEditRelControls::NameEd, &KVRelaties::Naam, 40},
    {&TEditRelControls::VNaamEd, &KVRelaties::Voornaam, 40},
    {&TEditRelControls::AdresEd, &KVRelaties::Adres, 80},
    {&TEditRelControls::PCEd, &KVRelaties::Postcode, 7},
    {&TEditRelControls::PlaatsEd, &KVRelaties::Plaats, 50},
    {&TEditRelControls::PBEd, &KVRelaties::Postbus, 10},
    {&TEditRelControls::LandEd, &KVRelaties::Land, 40},
    {&TEditRelControls::TelEd, &KVRelaties::Telefoon, 20},
    {&TEditRelControls::FaxEd, &KVRelaties::Fax, 20},
    {&TEditRelControls::MobEd, &KVRelaties::Mobiel, 20},
    {&TEditRelControls::WerkTelEd, &KVRelaties::TelefoonWerk, 20},
    {&TEditRelControls::mailEd, &KVRelaties::Email, 50},
    {&TEditRelControls::WebEd, &KVRelaties::Website, 80},
    {&TEditRelControls::ContactEd, &KVRelaties::Contactpersoon, 40},
    {&TEditRelControls::RemEd, &KVRelaties::Opmerkingen, 150},
    {&TEditRelControls::BankEd, &KVRelaties::Bank, 40},
    {&TEditRelControls::BICEd, &KVRelaties::BIC, 11},
};

}  // namespace

void TEditRelFormModel::FillList() {
  TStringList list;
  FillRelatieList(book_, list, false, false, true);
  std::stable_sort(list.begin(), list.end(),
                   [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  Controls.List = std::move(list);
}

// Places run from 1 to Count(), so 0 means no match. When several records share a display text the
// last one wins: with matches at 3 and 7 the result is 7.
int TEditRelFormModel::LastPlaceWithText(const std::string& text) const {
  int found = 0;
  for (int i = 1; i <= book_.Relaties.Count(); ++i)
    if (RelatieDisplayName(book_.Relaties[i]) == text) found = i;
  return found;
}

// A place that does not exist falls back to the first list entry, and an empty book ends with
// Plaats 0 and blank fields. For -1 the fields are filled first, because NieuwButClick starts by
// storing what is shown.
void TEditRelFormModel::FormShow(int place) {
  const bool isNew = place == -1;
  if (place < 0) place = 0;
  FillList();
  Controls.Categories.clear();
  FillRelatieSoortList(book_, Controls.Categories);
  if (book_.Relaties.Valid(place))
    Controls.OmschrText = RelatieDisplayName(book_.Relaties[place]);
  else
    Controls.OmschrText = Controls.List.empty() ? "" : Controls.List.front();
  Plaats = LastPlaceWithText(Controls.OmschrText);
  FillControls();
  if (isNew) NieuwButClick();
}

void TEditRelFormModel::FillControls() {
  TEditRelControls& c = Controls;
  // Taken as copies, because the reset below empties the whole struct. Anything else that must
  // survive a refill has to be saved here too; LabelIndex, for one, goes back to 0.
  const TStringList list = c.List, categories = c.Categories;
  const std::string omschr = c.OmschrText;
  c = TEditRelControls{};
  c.List = list;
  c.Categories = categories;
  c.OmschrText = omschr;
  if (book_.Relaties.Valid(Plaats)) {
    const KVRelaties& r = book_.Relaties[Plaats];
    for (const TRelTextField& f : kRelTextFields) c.*f.control = r.*f.field;
    // Older books kept the account as a short text; it shows until an IBAN replaces it.
    c.IBANEd = r.IBAN.empty() ? r.OudRekeningnummer : r.IBAN;
    c.IncEd = r.IncassantID;
    c.Labels = r.Importlabels;
    c.ImpStrText = c.Labels[0];
    c.OudeRelCB = r.Categorie == kOudeRelatie;
    // Category 5 shows as entry 5 and 99 as entry 12; a value from 12 to 98 has no entry and shows
    // as 0.
    c.RelGroupCB = r.Categorie == kOudeRelatie ? kOudeRelatieEntry : (r.Categorie <= 11 ? r.Categorie : 0);
    c.EnterDate1 = r.Geboortedatum;
    c.DataEnabled = true;
  }
  EnterDate1DateChanged();
  RemEdExit();
}

// Refuses before anything is written: when another record has the same name and first name, the
// record and the fields stay as they were and the user can correct them.
bool TEditRelFormModel::Store() {
  TEditRelControls& c = Controls;
  for (int i = 1; i <= book_.Relaties.Count(); ++i) {
    const KVRelaties& other = book_.Relaties[i];
    if (i != Plaats && SameText(other.Naam, c.NameEd) && SameText(other.Voornaam, c.VNaamEd)) {
      ShowWarning(ClashText(RelatieDisplayName(other)));
      return false;
    }
  }
  if (!book_.Relaties.Valid(Plaats)) return false;
  KVRelaties& r = book_.Relaties[Plaats];
  NotifyRecordsChanged(book_, TRecordKind::Counterparties);
  // Taken before the fields are overwritten, since the old display text is the key that finds this
  // record's entry in the list below.
  const std::string oldText = RelatieDisplayName(r);
  // The label being typed counts as it stands.
  c.Labels[static_cast<std::size_t>(c.LabelIndex)] = c.ImpStrText;
  for (const TRelTextField& f : kRelTextFields) r.*f.field = CutToShortString(c.*f.control, f.width);
  r.IBAN = CutToShortString(c.IBANEd, 34);
  r.Rekeningnummer = RekNrToNumber(r.IBAN);
  r.IncassantID = CutToShortString(Trim(c.IncEd), 35);
  r.Categorie = c.RelGroupCB == kOudeRelatieEntry ? kOudeRelatie : static_cast<uint8_t>(std::clamp(c.RelGroupCB, 0, 11));
  r.Geboortedatum = c.EnterDate1;
  for (std::size_t k = 0; k < r.Importlabels.size(); ++k) {
    const std::string& label = c.Labels[k];
    // A rejected label is stored as empty without a message here; another loses its outer blanks,
    // so " huur " becomes "huur", and is cut to 20.
    r.Importlabels[k] = BadLabel(label) || label.empty() ? "" : CutToShortString(Trim(label), 20);
  }
  const std::string newText = RelatieDisplayName(r);
  auto at = std::find(c.List.begin(), c.List.end(), oldText);
  if (at != c.List.end()) *at = newText;
  std::stable_sort(c.List.begin(), c.List.end(),
                   [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  if (c.OmschrText == oldText) c.OmschrText = newText;
  session_.LastEditedNr = Plaats;
  return true;
}

void TEditRelFormModel::NieuwButClick() {
  // The fields still belong to the counterparty shown until now and FillControls will overwrite
  // them, so storing is tried first. The questions follow whatever it returns.
  Store();
  for (;;) {
    std::string name, voornaam;
    if (!InputText("Nieuwe Relatie", "Geef de Achternaam of Bedrijfsnaam", name, 40) ||
        !InputText("Nieuwe Relatie", "Geef eventueel een voornaam of type bedrijf", voornaam, 40)) {
      // Cancelled: the list shows what the fields show.
      if (book_.Relaties.Valid(Plaats)) Controls.OmschrText = RelatieDisplayName(book_.Relaties[Plaats]);
      return;
    }
    name = Trim(name);
    voornaam = Trim(voornaam);
    if (name.empty()) {
      ShowWarning("Geen relatienaam ingevuld!");
      continue;
    }
    KVRelaties r;
    r.Naam = CutToShortString(name, 40);
    r.Voornaam = CutToShortString(voornaam, 40);
    const std::string display = RelatieDisplayName(r);
    if (FindRelatieByDisplayName(book_, display) > 0) {
      ShowWarning(ClashText(display));
      continue;
    }
    // Nummer is the next value of the book's counter, whereas Plaats is the position in Relaties;
    // the two must not be exchanged.
    r.Nummer = ++book_.RelatieIdCounter;
    r.Categorie = 0;
    Plaats = book_.Relaties.Add(r);
    NotifyRecordsChanged(book_, TRecordKind::Counterparties);
    Controls.List.push_back(display);
    std::stable_sort(Controls.List.begin(), Controls.List.end(),
                     [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    Controls.OmschrText = display;
    FillControls();
    // Set after FillControls, which resets the focus request with the rest.
    Controls.FocusControl = "NameEd";
    return;
  }
}

void TEditRelFormModel::OmschrComboBoxChange(const std::string& text) {
  // The switch goes through only when the edited record could be stored. Otherwise Plaats and the
  // typed fields stay, and the last line turns the list back to that record.
  if (Store()) {
    Plaats = LastPlaceWithText(text);
    Controls.OmschrText = text;
    FillControls();
  }
  Controls.OmschrText = book_.Relaties.Valid(Plaats) ? RelatieDisplayName(book_.Relaties[Plaats]) : "";
}

void TEditRelFormModel::Step(int delta) {
  const TStringList& list = Controls.List;
  if (list.empty()) return;
  const auto at = std::find(list.begin(), list.end(), Controls.OmschrText);
  // A text that is not in the list counts as entry 0. With 5 entries, +1 on index 4 clamps back to
  // 4.
  int index = at == list.end() ? 0 : static_cast<int>(at - list.begin());
  index = std::clamp(index + delta, 0, static_cast<int>(list.size()) - 1);
  OmschrComboBoxChange(list[static_cast<std::size_t>(index)]);
}

void TEditRelFormModel::DelButClick() {
  if (!book_.Relaties.Valid(Plaats)) return;
  if (!AskConfirmation("Relatie wordt uit gehele boekhouding (alle boekjaren) verwijderd! Doorgaan?\r\r"
                       "Markeer een relatie als \"oud\" om hem uit de Relaties dropdown box voor nieuwe "
                       "overschrijvingen te verwijderen."))
    return;
  const std::string text = RelatieDisplayName(book_.Relaties[Plaats]);
  auto at = std::find(Controls.List.begin(), Controls.List.end(), text);
  if (at != Controls.List.end()) Controls.List.erase(at);
  DeleteRelation(book_, Plaats);
  // Moves on to place 1, which need not be the first entry of the sorted list. FillControls then
  // replaces the fields of the deleted record.
  Plaats = book_.Relaties.Count() >= 1 ? 1 : 0;
  Controls.OmschrText = Plaats > 0 ? RelatieDisplayName(book_.Relaties[Plaats]) : "";
  FillControls();
}

// Only warns and leaves the text as typed. A text that does not count as an IBAN account, or is
// empty, is not checked.
void TEditRelFormModel::IBANEdExit() {
  const std::string text = Controls.IBANEd;
  if (text.empty() || !IsIBANAccount(text)) return;
  const int result = IsValidIBANRekNr(text);
  if (result == 0) return;
  std::string why;
  IBANResultText(result, false, why);
  ShowWarning(text + " lijkt geen geldig IBAN nummer te zijn!\r\rFout: " + why);
}

// Replaces the edit line without saving it, so the typed text must already be in its slot, which
// ImpStrCBDropDown sees to. An index outside the slots, such as -1, changes nothing.
void TEditRelFormModel::ImpStrCBSelect(int index) {
  if (index < 0 || index >= static_cast<int>(Controls.Labels.size())) return;
  Controls.LabelIndex = index;
  Controls.ImpStrText = Controls.Labels[static_cast<std::size_t>(index)];
}

void TEditRelFormModel::ImpStrCBDropDown() {
  Controls.Labels[static_cast<std::size_t>(Controls.LabelIndex)] = Controls.ImpStrText;
}

void TEditRelFormModel::ImpStrCBExit() {
  if (BadLabel(Controls.ImpStrText)) {
    ShowWarning("Een importeerlabel moet minstens 2 tekens lang zijn en mag niet alleen uit spaties bestaan!");
    Controls.ImpStrText.clear();
  }
  Controls.Labels[static_cast<std::size_t>(Controls.LabelIndex)] = Controls.ImpStrText;
}

// Keeps the group box in step with the tick. Unticking gives entry 0; the group chosen before the
// tick is not remembered.
void TEditRelFormModel::OudeRelCBClick() { Controls.RelGroupCB = Controls.OudeRelCB ? kOudeRelatieEntry : 0; }

void TEditRelFormModel::RelGroupCBChange(int index) {
  Controls.RelGroupCB = std::clamp(index, 0, kOudeRelatieEntry);
  Controls.OudeRelCB = Controls.RelGroupCB == kOudeRelatieEntry;
}

void TEditRelFormModel::SpeedButton1Click() {
  const int entry = Controls.RelGroupCB;
  // Entries 0 and 12 cannot be renamed. A new name goes into the book at once, without waiting for
  // Store.
  if (entry < 1 || entry > 11) return;
  std::string name = book_.RelatieSoorten[static_cast<std::size_t>(entry)];
  if (!InputText("Naam relatie-groep wijzigen", "Wijzig naam in:", name, 15)) return;
  name = CutToShortString(name, 15);
  book_.RelatieSoorten[static_cast<std::size_t>(entry)] = name;
  Controls.Categories[static_cast<std::size_t>(entry)] = name;
}

// A date of 0 leaves the age blank; otherwise the label reads for example "42 jaar", in whole
// years up to the session's today.
void TEditRelFormModel::EnterDate1DateChanged() {
  Controls.Label22 =
      Controls.EnterDate1 > 0 ? std::to_string(WholeYearsBetween(Controls.EnterDate1, session_.Today())) + " jaar" : "";
}

void TEditRelFormModel::RemEdExit() { Controls.RemHint = BarsToLineBreaks(Controls.RemEd); }

}  // namespace kv
