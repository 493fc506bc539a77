/*
 * Turns the group editor's control values into group records of a book and back. LoadGroepValues
 * fills a TGroepEditValues from a record, and StoreGroep validates that set, orders the members
 * with OrderMembers, writes them through WriteGroepMembers and then applies the limits that depend
 * on the final member count. CheckHoofdgroepConflicts and AutoTypeConflict look for clashes
 * between main groups of one year, while NewGroep and NewBronForGroep add records. Groups and
 * sources are addressed by entry numbers counted from 1, and changes to them are announced through
 * NotifyRecordsChanged.
 */
#include "engine/tools/groups/KVEditGroep.h"

#include <algorithm>
#include <array>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The index is the radio choice and the value is the stored type, so both converters below read
// this one table: choice 3 gives type 4, and type 4 is found again at index 3.
constexpr std::array<int, 5> kGroeptypeOfChoice = {0, 1, 2, 4, 3};
constexpr uint8_t kVariabel = 7;  // the source type "Variabel"

std::string EditGroepQuoted(const std::string& s) { return "\"" + s + "\""; }

std::string NaamVan(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : ""; }

// Clamps the stored count before copying, so a negative or too large AantalLeden cannot make the
// iterators run outside Bronnr. The result is a copy in stored order.
std::vector<int> MembersOf(const WGroepen& g) {
  const int count = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
  return std::vector<int>(g.Bronnr.begin(), g.Bronnr.begin() + count);
}

// Settings keep fonts as a FontRecord while groups and sources hold them as bytes, so defaults
// pass through here before they are assigned.
TFontBytes FontBytesOf(const FontRecord& rec) {
  TFontBytes bytes{};
  WriteFontRecord(bytes.data(), rec);
  return bytes;
}

bool EditGroepContains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

// A choice outside 0..4, such as -1 for nothing selected, gives type 0 instead of reading past the
// table.
int GroeptypeOfChoice(int choice) {
  return choice >= 0 && choice < static_cast<int>(kGroeptypeOfChoice.size())
             ? kGroeptypeOfChoice[static_cast<std::size_t>(choice)]
             : 0;
}

// Searches the table for the stored type; a type that is not in it falls back to the first choice.
int ChoiceOfGroeptype(int groeptype) {
  for (std::size_t i = 0; i < kGroeptypeOfChoice.size(); ++i)
    if (kGroeptypeOfChoice[i] == groeptype) return static_cast<int>(i);
  return 0;
}

TGroepEditValues LoadGroepValues(const Book& book, int groep) {
  TGroepEditValues v;
  if (!book.Groepen.Valid(groep)) {
    // Only the fields that differ from the struct's own defaults are set here. Gesorteerd is one
    // of them: it starts as true in the struct but is false for an empty group.
    v.Kleur = book.Opties.ColorBron;
    v.ButtonFont = FontBytesOf(book.Opties.DefButFont);
    v.SubFont = FontBytesOf(book.Opties.DefSubFont);
    v.Gesorteerd = false;
    return v;
  }
  const WGroepen& g = book.Groepen[groep];
  v.Naam = g.Naam;
  v.Groeptype = g.Groeptype;
  v.Hoofdgroep = g.Hoofdgroep != 0;
  v.Button = g.WeergevenAlsButton != 0;
  v.Dropdown = g.Dropdown != 0;
  v.SubPagina = g.SubPagina;
  v.WidthOn = g.ButtonBreedte != 0;
  // A stored width of 0 means that no own width is set, so the control shows 100 while WidthOn
  // stays false. A stored 250 gives WidthOn true and Width 250.
  v.Width = g.ButtonBreedte != 0 ? g.ButtonBreedte : 100;
  v.BrontypeMasker = g.BrontypeMasker;
  v.Remark = GetRemarkText(book, g.OpmerkingNummer);
  v.Gesorteerd = g.Gesorteerd != 0;
  v.Ticked = MembersOf(g);
  // Both lists start out equal, so storing an unsorted group without changes to its ticks keeps
  // its member order.
  v.StoredOrder = v.Ticked;
  v.Kleur = g.ButtonKleur;
  v.ButtonFont = g.ButtonFont;
  v.SubFont = g.SubFont;
  v.Picture = PictureChoiceOf(book, g.BitmapNummer);
  return v;
}

std::vector<int> OrderMembers(const Book& book, const std::vector<int>& ticked, const std::vector<int>& storedOrder,
                              bool keepSorted) {
  std::vector<int> out;
  if (keepSorted) {
    out = ticked;
    // Names are compared in upper case, so case does not affect the order. The stable sort leaves
    // sources with equal names in the order in which they were ticked.
    std::stable_sort(out.begin(), out.end(),
                     [&](int a, int b) { return AnsiUpperCase(NaamVan(book, a)) < AnsiUpperCase(NaamVan(book, b)); });
    return out;
  }
  // The first loop keeps the surviving members in their old order and the second appends the rest.
  // With stored order 9, 5, 3 and ticked 2, 3, 9 the result is 9, 3, 2. The test against out keeps
  // a source from being added twice.
  for (const int bron : storedOrder)
    if (EditGroepContains(ticked, bron) && !EditGroepContains(out, bron)) out.push_back(bron);
  for (const int bron : ticked)
    if (!EditGroepContains(out, bron)) out.push_back(bron);
  return out;
}

// Takes the list by value because it may have to be shortened. The cut drops the tail, so the
// caller's order decides which sources remain.
void WriteGroepMembers(Book& book, int groep, std::vector<int> members) {
  if (!book.Groepen.Valid(groep)) return;
  if (static_cast<int>(members.size()) > kMaxGroepLeden) {
    ShowWarning("Er mogen maximaal " + std::to_string(kMaxGroepLeden) + " bronnen geselecteerd worden!");
    members.resize(kMaxGroepLeden);
  }
  WGroepen& g = book.Groepen[groep];
  // Clears all slots first, so that a shorter list leaves no numbers of former members behind the
  // new count.
  g.Bronnr.fill(0);
  for (std::size_t k = 0; k < members.size(); ++k) g.Bronnr[k] = static_cast<uint16_t>(members[k]);
  g.AantalLeden = static_cast<int32_t>(members.size());
  NotifyRecordsChanged(book, TRecordKind::Groups);
}

// Passing 0 as except compares with every group of the year, since entries start at 1. When a
// group is stored under its own name, its entry number keeps it from matching itself.
bool GroepNameTaken(const Book& book, int year, const std::string& naam, int except) {
  for (int i = 1; i <= book.Groepen.Count(); ++i)
    if (i != except && book.Groepen[i].Boekjaar == year && SameText(book.Groepen[i].Naam, naam)) return true;
  return false;
}

// All refusals come before the first write, so a false result leaves the book unchanged. v is also
// updated, with the order used and with a main group flag that had to be dropped, so the caller's
// values follow the record.
bool StoreGroep(Book& book, const Session& session, int groep, TGroepEditValues& v) {
  const int year = session.CurBoekjaar;
  if (groep > 0 && Trim(v.Naam).empty()) {
    ShowWarning("De naam moet minstens 1 teken lang zijn!");
    return false;
  }
  if (GroepNameTaken(book, year, v.Naam, groep)) {
    ShowWarning("Er bestaat al een Groep met de naam " + EditGroepQuoted(v.Naam) + " in het jaar " + std::to_string(year) +
                "! Kies een andere naam.");
    return false;
  }
  if (!book.Groepen.Valid(groep)) return false;

  // The batch lives until the function returns and so spans the notification here as well as the
  // one inside WriteGroepMembers.
  TBookEventBatch batch(book);
  NotifyRecordsChanged(book, TRecordKind::Groups);
  WGroepen& g = book.Groepen[groep];
  g.Naam = v.Naam.substr(0, 40);
  g.BitmapNummer = StorePictureChoice(book, v.Picture);
  g.Groeptype = v.Groeptype;
  g.ButtonFont = v.ButtonFont;
  g.SubFont = v.SubFont;
  g.ButtonKleur = v.Kleur;
  g.Hoofdgroep = v.Hoofdgroep ? 1 : 0;
  g.WeergevenAlsButton = v.Button ? 1 : 0;
  g.Dropdown = v.Dropdown ? 1 : 0;
  // A group shown neither as main group nor as button gives up its place; -1 in ButtonX stands for
  // no place.
  if (!v.Hoofdgroep && !v.Button) g.ButtonX = -1;
  g.BrontypeMasker = v.BrontypeMasker;
  // The remark is a separate record reached by number. Emptying the text deletes that record and
  // clears the number, so the group does not keep pointing at it.
  if (v.Remark.empty()) {
    if (g.OpmerkingNummer != 0) DeleteRemark(book, g.OpmerkingNummer);
    g.OpmerkingNummer = 0;
  } else {
    g.OpmerkingNummer = StoreRemark(book, g.OpmerkingNummer, v.Remark);
  }
  const std::vector<int> members = OrderMembers(book, v.Ticked, v.StoredOrder, v.Gesorteerd);
  WriteGroepMembers(book, groep, members);
  v.StoredOrder = members;
  g.Gesorteerd = v.Gesorteerd ? 1 : 0;

  // Tested after the members are written, because AantalLeden then holds the final count. With 40
  // members the group stays a main group; with 41 it is stored as a plain one.
  if (g.Hoofdgroep && g.AantalLeden > kMaxHoofdgroepLeden) {
    ShowWarning("Groepen met meer dan " + std::to_string(kMaxHoofdgroepLeden) + " bronnen kunnen niet als " +
                EditGroepQuoted("Hoofdgroep") + " worden weergegeven");
    g.Hoofdgroep = 0;
    g.Dropdown = 0;
    v.Hoofdgroep = false;
    v.Dropdown = false;
  }
  if (g.Hoofdgroep || g.WeergevenAlsButton) {
    // A place belongs to one sub-page, so moving to another page clears ButtonX, while an
    // unchanged page keeps the button where it is.
    if (v.SubPagina != g.SubPagina) {
      g.SubPagina = static_cast<uint8_t>(v.SubPagina);
      g.ButtonX = -1;
    }
  } else {
    g.SubPagina = 0;
  }
  // Width is limited to 100..600 when switched on, so 50 becomes 100 and 750 becomes 600; switched
  // off it is stored as 0, which LoadGroepValues reads back as off.
  g.ButtonBreedte = static_cast<uint16_t>(v.WidthOn ? std::clamp(v.Width, 100, 600) : 0);
  return true;
}

// Works directly on the caller's ticked list and on the book. Conflicts with other main groups are
// settled first, then sources of investment funds are taken out.
int CheckHoofdgroepConflicts(Book& book, const Session& session, int groep, const std::string& naam,
                             std::vector<int>& ticked) {
  const int year = session.CurBoekjaar;
  bool again = true;
  // The scan restarts after every answer, because ticked or the other group has just changed and k
  // may no longer point at the same source. Each Yes or No settles one conflict, and a pass
  // without a question ends the loop.
  while (again) {
    again = false;
    for (std::size_t k = 0; k < ticked.size() && !again; ++k) {
      const int bron = ticked[k];
      for (int other = 1; other <= book.Groepen.Count(); ++other) {
        const WGroepen& o = book.Groepen[other];
        if (other == groep || !o.Hoofdgroep || o.Boekjaar != year || !IsBronInGroep(book, bron, other)) continue;
        const std::string b = EditGroepQuoted(NaamVan(book, bron));
        const int answer = AskYesNoCancel(
            "De bron " + b + " is reeds onderdeel van de groep " + EditGroepQuoted(o.Naam) + ". Dit is ook een " +
            EditGroepQuoted("Hoofdgroep") + "!" + LB + LB + " Wilt u de bron " + b + " verwijderen uit de groep " +
            EditGroepQuoted(o.Naam) + " en toevoegen aan de groep " + EditGroepQuoted(naam) +
            "? Kies dan Ja/Yes. Let op: Dit kan niet ongedaan worden gemaakt," + " ook niet via annuleren!" + LB + LB +
            "Kies Annuleren/Cancel om te stoppen met de selectieprocedure en terug te gaan naar de originele "
            "selectie.");
        if (answer == mrYes) {
          RemoveBronFromGroep(book, bron, other);
        } else if (answer == mrNo) {
          ticked.erase(ticked.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
          // Cancelling stops at once, but sources moved out by earlier Yes answers stay out of
          // their old groups, as the question warns.
          return -2;
        }
        again = true;
        break;
      }
    }
  }
  // k advances only when nothing is erased, since erasing moves the next source into the current
  // position.
  for (std::size_t k = 0; k < ticked.size();) {
    const int bron = ticked[k];
    if (BelfondsBronIndex(book, bron, true) != 0) {
      ShowWarning("Bronnen die onderdeel zijn van een beleggingsfonds kunnen niet weergegeven worden in een " +
                  EditGroepQuoted("Hoofdgroep") + ". De bron " + EditGroepQuoted(NaamVan(book, bron)) +
                  " wordt verwijderd uit de groep!");
      ticked.erase(ticked.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
  return 1;
}

int NewGroep(Book& book, const Session& session, const std::string& naam) {
  const int year = session.CurBoekjaar;
  WGroepen g;
  g.ButtonX = -1;
  g.Naam = naam.substr(0, 40);
  g.Boekjaar = static_cast<uint16_t>(year);
  int model = 0;
  for (int i = 1; i <= book.Groepen.Count(); ++i) {
    const WGroepen& o = book.Groepen[i];
    // Picks the highest year other than the current one, which may also be a later year: for 2024
    // with namesakes in 2022 and 2025, the 2025 group is the model.
    if (o.Boekjaar != year && SameText(o.Naam, naam) && (model == 0 || o.Boekjaar > book.Groepen[model].Boekjaar))
      model = i;
  }
  if (model != 0) {
    const WGroepen& m = book.Groepen[model];
    g.ButtonKleur = m.ButtonKleur;
    g.ButtonFont = m.ButtonFont;
    g.SubFont = m.SubFont;
    g.ButtonBreedte = m.ButtonBreedte;
    g.SubPagina = m.SubPagina;
    g.Groeptype = m.Groeptype;
    g.WeergevenAlsButton = m.WeergevenAlsButton;
    g.Dropdown = m.Dropdown;
    g.Hoofdgroep = m.Hoofdgroep;
    g.BitmapNummer = m.BitmapNummer;
    g.Gesorteerd = m.Gesorteerd;
    // Copying members is offered only when the model is not a main group; a new main group starts
    // without members.
    if (!m.Hoofdgroep &&
        AskConfirmation("Wilt u de groep bronnen-samenstelling van " + std::to_string(m.Boekjaar) + " kopiëren?")) {
      std::vector<int> members;
      // Sources that no longer exist or are not active in the new year are left out, so the copy
      // can be shorter than the model.
      for (const int bron : MembersOf(m))
        if (book.Bronnen.Valid(bron) && book.Bronnen[bron].ActiveIn(year)) members.push_back(bron);
      for (std::size_t k = 0; k < members.size(); ++k) g.Bronnr[k] = static_cast<uint16_t>(members[k]);
      g.AantalLeden = static_cast<int32_t>(members.size());
    }
  } else {
    g.ButtonKleur = book.Opties.ColorBron;
    g.ButtonFont = FontBytesOf(book.Opties.DefButFont);
    g.SubFont = FontBytesOf(book.Opties.DefSubFont);
    g.ButtonBreedte = 0;
    g.SubPagina = session.DefaultSubPagina;
    g.Groeptype = 0;
    g.Gesorteerd = 1;
  }
  const int index = book.Groepen.Add(g);
  // The lines are rebuilt after the group is added, so that they include the new entry before
  // listeners are told.
  BuildGroepArray(book);
  NotifyRecordsChanged(book, TRecordKind::Groups);
  return index;
}

// Reports the first shared type found. Groups that are no main group, belong to another year or
// have an empty mask cannot conflict, and an empty mask argument gives "".
std::string AutoTypeConflict(const Book& book, int year, int groep, uint16_t mask) {
  for (int other = 1; other <= book.Groepen.Count(); ++other) {
    const WGroepen& o = book.Groepen[other];
    if (other == groep || !o.Hoofdgroep || o.Boekjaar != year || o.BrontypeMasker == 0) continue;
    for (int t = 0; t <= 7; ++t)
      if (MaskHasBrontype(mask, t) && MaskHasBrontype(o.BrontypeMasker, t))
        return "De hoofdgroep " + EditGroepQuoted(o.Naam) + " is al gekoppeld aan het brontype " +
               EditGroepQuoted(BrontypeNaam(static_cast<uint8_t>(t), false)) +
               "! Bronnen kunnen maar in 1 hoofdgroep geplaatst worden. Wijziging wordt geannuleerd.";
  }
  return "";
}

// Returns 0 only for a name already active in the year, before anything has been changed.
int NewBronForGroep(Book& book, const Session& session, const std::string& naam, int subPagina, int firstMember) {
  const int year = session.CurBoekjaar;
  int bron = FindBronByName(book, naam);
  if (bron > 0 && book.Bronnen[bron].ActiveIn(year)) {
    ShowWarning("Er bestaat al een bron " + EditGroepQuoted(naam) + " in het jaar " + std::to_string(year) +
                "! Kies een andere naam.");
    return 0;
  }
  if (bron <= 0) {
    WBronnen b;
    b.Naam = CutToShortString(naam, 40);
    // The type is chosen only for a new source; an existing inactive one keeps its own type.
    b.Brontype = book.Bronnen.Valid(firstMember) ? book.Bronnen[firstMember].Brontype : kVariabel;
    bron = book.Bronnen.Add(b);
  }
  // Fetched after the possible Add, so the reference is to the entry as it now stands in the list.
  // The settings below touch only this year's slot, so other years of a reused source keep theirs.
  WBronnen& b = book.Bronnen[bron];
  const std::size_t y = YearSlot(year);
  b.SubPagina[y] = static_cast<uint8_t>(std::clamp(subPagina, 1, 255));
  b.AchtergrondKleur[y] = book.Opties.ColorBron;
  b.ButtonFont[y] = FontBytesOf(book.Opties.DefButFont);
  b.GekoppeldStartsaldo[y] = 0;
  b.ButtonX[y] = -1;
  b.ButtonY[y] = 1;
  b.BitmapNummer[y] = 0;
  b.ButtonBreedte[y] = 0;
  TBookEventBatch batch(book);
  ChangeBrontype(book, session, bron, 255, b.Brontype);
  NotifyRecordsChanged(book, TRecordKind::Sources);
  return bron;
}

std::string DeleteGroepQuestion(const std::string& naam) {
  return "De groep " + EditGroepQuoted(naam) + " wordt verwijderd! Doorgaan?";
}

void BeforeEditGroepen(Book& book, const Session& session) {
  const int year = session.CurBoekjaar;
  // YearSlot is used as an array index below, so a year outside the table ends the function here,
  // without a notification.
  if (!IsTableYear(year)) return;
  for (const WGroepen& g : book.Groepen) {
    if (!g.Hoofdgroep || g.Boekjaar != year) continue;
    const int count = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
    // The clamped count and the Valid test skip slots that hold no existing source.
    for (int k = 0; k < count; ++k)
      if (book.Bronnen.Valid(g.Bronnr[static_cast<std::size_t>(k)]))
        book.Bronnen[g.Bronnr[static_cast<std::size_t>(k)]].ButtonX[YearSlot(year)] = -1;  // no place
  }
  NotifyRecordsChanged(book, TRecordKind::Groups);
}

}  // namespace kv
