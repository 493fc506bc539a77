/*
 * Copies one source between the book and a set of editor fields, and decides when the copy back is
 * refused. FormShow fills the lists and selects a source, FillControls loads its record into
 * Controls, and Store checks the fields and writes them back. Moving to another source, by the
 * box, by a step or by creating one, calls Store first and FillControls afterwards. LoadedGroup
 * and LoadedType keep the state as loaded, which Store needs to move the source between groups and
 * to pass on a change of type. Look, sub-page and start balance sit in the slot of the current
 * book year, whereas name, type and account are shared by the years.
 */
#include "engine/transactions/TEditBronFormModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Tested before a source joins another group: GroupCBChange warns at the choice, Store decides.
constexpr int kMaxHoofdgroepBronnen = 40;
// Put into ButtonX when a source is new in the year, changes sub-page or leaves its group, so that
// an old position is not carried into the new place.
constexpr int16_t kEditBronFormModelNotPlaced = -1;
constexpr uint8_t kEditBronFormModelBankrekening = 1;
constexpr const char* kGeen = "<Geen>";
constexpr const char* kRekNrField = "Rekeningnummer";

// The fund's own kinds of sources are edited with their fund, not here.
bool FundType(uint8_t type) { return type == 8 || type == 9 || type == 11 || type == 12; }

// Per-year arrays of a source are indexed by this slot, not by the year itself.
std::size_t EditBronFormModelSlot(int year) { return static_cast<std::size_t>(YearSlot(year)); }

bool IsMainGroupOfYear(const WGroepen& g, int year) { return g.Boekjaar == year && g.Hoofdgroep != 0; }

}  // namespace

// Positions and stored values agree for 0 to 7 and part at the end: value 99 sits at position 8. A
// value outside the table, say 42, gives position 7.
int BrTypeChoice(uint8_t brontype) {
  for (int i = 0; i < kBrTypeChoices; ++i)
    if (kBrTypeValues[i] == brontype) return i;
  return 7;
}

// Counterpart of ParseBedrag: the book holds euro, the field shows the input currency, and both
// directions use the same session setting, so a shown amount reads back in the currency it was
// written in.
std::string TEditBronFormModel::BedragText(double euro) const {
  return FloatToText2(EuroToValuta(session_, session_.InputEuro != 0, euro), session_.Regional.UserFormatSettings);
}

// Leaves euro untouched when the text is refused, so a caller can test several fields before it
// writes a record.
bool TEditBronFormModel::ParseBedrag(const std::string& text, const char* field, double& euro) const {
  double v = 0;
  if (!ReadNumberField(text, {.Name = field}, session_.Regional.UserFormatSettings, v)) return false;
  euro = ValutaToEuro(session_, session_.InputEuro != 0, v);
  return true;
}

// Valid is tested before the record is looked up, so an entry without a usable source number is
// dropped instead of being used as an index.
void TEditBronFormModel::BuildList() {
  TBronList list;
  BuildBronList(book_, session_, list, session_.CurBoekjaar);
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const TBronListItem& i) {
                              return !book_.Bronnen.Valid(i.BronNr) || FundType(book_.Bronnen[i.BronNr].Brontype);
                            }),
             list.end());
  BronBox2.List = std::move(list);
}

// The order matters: FillControls reads SubPagList, GroupList and LockedButVisible and takes its
// source from Bron, so these are set before it runs.
void TEditBronFormModel::FormShow(int bron) {
  const int year = session_.CurBoekjaar;
  Controls.Caption = "Bronnen " + std::to_string(year);
  FillRelatieList(book_, Controls.RelList, true, false, true);
  BuildList();
  BronBox2.Init(bron, book_.Opties.BronListSortMode, false, false, false, false);
  Bron = BronBox2.BronNrSelected();
  FillSubPaginaList(book_, session_, Controls.SubPagList);
  Controls.EuroSymbol = ValutaSymbol(session_, session_.InputEuro != 0);
  Controls.GroupList.clear();
  for (const WGroepen& g : book_.Groepen)
    if (IsMainGroupOfYear(g, year)) Controls.GroupList.push_back(g.Naam);
  // Closed years run up to and including LastClosedYear: with 2022 closed, 2022 is locked and 2023
  // is not. FillControls derives from this whether the start balance and its carry-over can be
  // edited.
  Controls.LockedButVisible = year <= book_.Opties.LastClosedYear;
  FillControls();
  if (bron == -1) {
    // Creating or activating a source moves Bron to its number. If Bron is still the same after
    // the question, no source came out of it and the window has nothing to edit.
    const int before = Bron;
    NieuwButClick(false, true);
    if (Bron == before) Controls.CloseNow = true;
  }
}

// Three outcomes: used in the current year, the button stays disabled; used in another year only,
// the source can be deactivated for this year; used in no year, it can be deleted. DelButClick
// relies on the Deactivate flag left here, so this must run again whenever Bron or its use
// changes.
void TEditBronFormModel::SetDelBut() {
  const int year = session_.CurBoekjaar;
  Deactivate = false;
  Controls.DelButCaption = "Verwijderen";
  Controls.DelButEnabled = false;
  if (!book_.Bronnen.Valid(Bron)) return;
  if (BronUsedInYears(book_, Bron, year, year)) return;
  if (BronUsedInYears(book_, Bron, book_.FirstBoekjaar, book_.LastBoekjaar)) {
    Controls.DelButCaption = "Deactiveren in " + std::to_string(year);
    Deactivate = true;
  }
  Controls.DelButEnabled = true;
}

// Loads the source in Bron, or neutral values when there is none, and then derives which controls
// are enabled. It overwrites what was typed, so edits that must be kept have to go through Store
// first.
void TEditBronFormModel::FillControls() {
  TEditBronControls& c = Controls;
  const int year = session_.CurBoekjaar;
  const std::size_t y = EditBronFormModelSlot(year);
  if (!book_.Bronnen.Valid(Bron)) {
    c.EdBronNaam.clear();
    c.CodeEd.clear();
    c.EdStBedrag = "0.00";
    c.RekNrEd = "0";
    c.RekNrHint.clear();
    c.VICCB = c.KoppelCB = c.SBCB = c.ShortCutCB = c.WidthCB = false;
    c.SBUD = 30;
    c.SBMinBedrEd = "0.00";
    c.ShortCutNrUD = 1;
    c.WidthUD = book_.Opties.DefButWidth;
    c.BrTypeRG = 7;
    c.PreviewColor = book_.Opties.ColorBron;
    WriteFontRecord(c.PreviewFont.data(), book_.Opties.DefButFont);
    c.Picture = {};
    c.GroupRB = false;
    c.RelCB = kGeen;
    c.DataEnabled = c.LookEnabled = false;
    LoadedGroup = -1;
    // 255 is not among the offered types and stands for no type loaded.
    LoadedType = 255;
  } else {
    const WBronnen& b = book_.Bronnen[Bron];
    c.Picture = PictureChoiceOf(book_, b.BitmapNummer[y]);
    const int sub = b.SubPagina[y];
    // Sub-pages count from 1 and list positions from 0: page 3 is position 2. A page outside the
    // list falls back to the first entry, or to -1 when the list is empty.
    c.SubPagCB = sub >= 1 && sub <= static_cast<int>(c.SubPagList.size()) ? sub - 1 : (c.SubPagList.empty() ? -1 : 0);
    c.PreviewFont = b.ButtonFont[y];
    c.PreviewColor = b.AchtergrondKleur[y];
    c.EdBronNaam = b.Naam;
    c.EdStBedrag = BedragText(b.Startsaldo[y]);
    c.KoppelCB = b.GekoppeldStartsaldo[y] != 0;
    c.BrTypeRG = BrTypeChoice(b.Brontype);
    c.KruisPostCB = b.Kruispost != 0;
    c.ImpDblCB = std::min<int>(b.DubbeleOSNietImporteren, 2);
    c.DoNotWarnDoubleCB = b.GeenDubbelWaarschuwing != 0;
    c.RekNrEd = b.IBANRekeningnummer;
    c.RekNrHint = b.Rekeningnummer > 0 ? "Kasvolo rekeningnummer: " + std::to_string(b.Rekeningnummer) : "";
    const std::string rel = GetRelatieName(book_, b.StandaardRelatienummer);
    // A source without a counterparty, or one whose name is not found, shows the "none" text.
    // Store turns that same text back into number 0, so both places must use kGeen.
    c.RelCB = rel.empty() ? kGeen : rel;
    // Only 7 to 62 days count as monitoring switched on. A stored 0 or 5 shows the box unticked
    // with 30 days proposed.
    c.SBCB = b.SaldoBewakingDagen >= 7 && b.SaldoBewakingDagen <= 62;
    c.SBUD = c.SBCB ? b.SaldoBewakingDagen : 30;
    c.SBMinBedrEd = BedragText(b.SBMinimumSaldo);
    c.Opmerking = b.Opmerking;
    c.CodeEd = b.StandaardCode;
    c.VICCB = b.VervangCode != 0;
    // Width 0 means no width of its own: the box is unticked and the general default width is
    // proposed.
    c.WidthCB = b.ButtonBreedte[y] != 0;
    c.WidthUD = c.WidthCB ? b.ButtonBreedte[y] : book_.Opties.DefButWidth;
    c.ShortCutCB = b.Sneltoets != 0;
    c.ShortCutNrUD = b.Sneltoets != 0 ? b.Sneltoets : 1;
    LoadedGroup = FindGroepWithBron(book_, Bron, year);
    c.GroupRB = LoadedGroup > 0;
    // Without a group the first main group of the year is put ready, so that choosing "in a group"
    // starts with an existing name.
    c.GroupCB = LoadedGroup > 0 ? book_.Groepen[LoadedGroup].Naam : (c.GroupList.empty() ? "" : c.GroupList.front());
    c.DataEnabled = true;
    // A source inside a group has no look of its own to edit, so the look controls are closed.
    c.LookEnabled = !c.GroupRB;
    LoadedType = b.Brontype;
  }
  SetDelBut();
  if (book_.Bronnen.Valid(Bron)) {
    c.KoppelEnabled = !c.LockedButVisible;
    // A carried-over start balance is not typed, and neither is one in a closed year.
    c.StBedragEnabled = c.KoppelEnabled && !c.KoppelCB;
  } else {
    c.KoppelEnabled = c.StBedragEnabled = false;
  }
  // Comes last because it reads the type position set above, and that differs per source.
  BrTypeRGClick();
}

// Frees the digit by clearing it at the other sources that hold it, after a yes for each. On a no
// it returns false and Store leaves the edited source's digit as it was. Digit 0 means no
// short-cut and conflicts with nothing.
bool TEditBronFormModel::CheckShortCut(int d) {
  if (d == 0) return true;
  for (int i = 1; i <= book_.Bronnen.Count(); ++i) {
    WBronnen& other = book_.Bronnen[i];
    if (i == Bron || other.Sneltoets != d) continue;
    if (!AskConfirmation("De sneltoets " + std::to_string(d) + " is reeds toegewezen aan de brom " + other.Naam +
                         "! Wilt u toch door gaan met wijzigen?"))
      return false;
    other.Sneltoets = 0;
  }
  return true;
}

// Runs in two halves: first the checks, which may return false, then the writing, which runs
// through to the end. A new check belongs in the first half, or a refusal would leave the record
// half changed.
bool TEditBronFormModel::Store() {
  TEditBronControls& c = Controls;
  const int year = session_.CurBoekjaar;
  const std::size_t y = EditBronFormModelSlot(year);
  int same = 0;
  // Inactive sources are compared too, since one record serves all years and a name must be unique
  // across the whole book. Bron itself is skipped, or storing an unchanged name would be refused.
  for (int i = 1; i <= book_.Bronnen.Count(); ++i)
    if (i != Bron && SameText(book_.Bronnen[i].Naam, c.EdBronNaam)) same = i;
  const uint8_t type = kBrTypeValues[std::clamp(c.BrTypeRG, 0, kBrTypeChoices - 1)];
  if (book_.Opties.BronTypeMode && type == kBrontypeZonder) {
    ShowWarning("Kasvolo draait in Geldbron modus. Daarvoor moeten alle bronnen een Brontype hebben. Geef een "
                "Brontype op voor de huidige bron!");
    return false;
  }
  if (Bron > 0 && c.EdBronNaam.empty()) {
    ShowWarning("De naam moet minstens 1 teken lang zijn");
    return false;
  }
  if (same > 0) {
    const std::string& name = book_.Bronnen[same].Naam;
    // The two messages differ because the way out differs: a name in use this year needs another
    // name, while an inactive source can be activated through the new-source question.
    if (book_.Bronnen[same].ActiveIn(year))
      ShowWarning("De bron kan niet hernoemd worden. Er bestaat al een Bron met de naam \"" + name + "\" in het jaar " +
                  std::to_string(year) + "! Kies een andere naam.");
    else
      ShowWarning("De bron kan niet hernoemd worden. Er bestaat al een Bron met de naam " + name +
                  "\", deze is echter niet aktief in het jaar " + std::to_string(year) +
                  "! Indien U deze wilt aktiveren in dit jaar, doe dat dan via de optie nieuw!");
    return false;
  }
  if (!book_.Bronnen.Valid(Bron)) return false;
  // The amounts are read before anything is written: one that is no amount is refused with its
  // field's name and nothing of the source changes.
  double startsaldo = 0, minimum = 0;
  // The start balance is read first, and a refusal there skips the second amount, so the user gets
  // one message at a time.
  if (!ParseBedrag(c.EdStBedrag, "Startsaldo", startsaldo) || !ParseBedrag(c.SBMinBedrEd, "Minimum saldo", minimum))
    return false;
  // A typed account that is none is refused the same way.
  if (const std::string refusal = TypedAccountRefusal(c.RekNrEd); !refusal.empty()) {
    ShowWarning(refusal);
    return false;
  }

  // Every refusal lies above this point.
  TBookEventBatch batch(book_);
  NotifyRecordsChanged(book_, TRecordKind::Sources);
  WBronnen& b = book_.Bronnen[Bron];
  // Kept for the comparison further down, which decides whether sorted groups need sorting again.
  const std::string oldName = b.Naam;
  b.Naam = CutToShortString(c.EdBronNaam, 40);
  b.BitmapNummer[y] = StorePictureChoice(book_, c.Picture);
  // Position -1, no page chosen, becomes page 1; position 2 becomes page 3.
  const int sub = std::max(c.SubPagCB + 1, 1);
  if (sub != b.SubPagina[y]) {
    b.SubPagina[y] = static_cast<uint8_t>(sub);
    b.ButtonX[y] = kEditBronFormModelNotPlaced;  // placed anew on its sub-page
  }
  b.ButtonFont[y] = c.PreviewFont;
  b.AchtergrondKleur[y] = c.PreviewColor;
  b.Brontype = type;
  b.StandaardRelatienummer = c.RelCB == kGeen ? 0 : GetRelatieIdByName(book_, c.RelCB);
  b.IBANRekeningnummer = CutToShortString(c.RekNrEd, 35);
  // Derived from the account text after it was cut to 35 characters, so number and text describe
  // the same account.
  b.Rekeningnummer = RekNrToNumber(b.IBANRekeningnummer);
  b.Startsaldo[y] = startsaldo;
  b.StandaardCode = CutToShortString(c.CodeEd, 12);
  b.VervangCode = c.VICCB ? 1 : 0;
  b.GekoppeldStartsaldo[y] = c.KoppelCB ? 1 : 0;
  // The type decides which of these options survive: crossing entries and the import of doubles
  // belong to a bank account, the double warning to the other types. The option that does not
  // apply is stored as 0 whatever its box shows.
  const bool bank = type == kEditBronFormModelBankrekening;
  b.Kruispost = bank && c.KruisPostCB ? 1 : 0;
  b.DubbeleOSNietImporteren = bank ? static_cast<uint8_t>(std::clamp(c.ImpDblCB, 0, 2)) : 0;
  b.GeenDubbelWaarschuwing = !bank && c.DoNotWarnDoubleCB ? 1 : 0;
  b.Opmerking = CutToShortString(c.Opmerking, 200);
  // 0 switches monitoring off; otherwise the days are held within 7 to 62, the range FillControls
  // recognises as on. A typed 90 is stored as 62.
  b.SaldoBewakingDagen = c.SBCB ? static_cast<uint8_t>(std::clamp(c.SBUD, 7, 62)) : 0;
  b.SBMinimumSaldo = static_cast<float>(minimum);
  // Unticking clears the digit at once. A ticked box has to pass CheckShortCut, and if the user
  // keeps the digit with its present owner the old value stays while the rest is still stored.
  if (!c.ShortCutCB)
    b.Sneltoets = 0;
  else if (CheckShortCut(c.ShortCutNrUD))
    book_.Bronnen[Bron].Sneltoets = static_cast<uint8_t>(std::clamp(c.ShortCutNrUD, 1, 9));
  WBronnen& s = book_.Bronnen[Bron];
  // 0 keeps the default width; a width of its own is held within 100 to 600, so 50 becomes 100.
  s.ButtonBreedte[y] = c.WidthCB ? static_cast<uint16_t>(std::clamp(c.WidthUD, 100, 600)) : 0;
  s.Marker = 1;

  TBronListItem item;
  MakeBronListItem(book_, session_, Bron, item);
  BronBox2.UpdateItem(item);

  // From here -1 means a loose source, whether the group choice is off, the name is not found or
  // the group is full.
  int groep = -1;
  if (c.GroupRB) {
    groep = FindGroepByName(book_, c.GroupCB, year);
    // Staying in a group is allowed even at 40 members, because the source is already one of them;
    // only joining another full group is refused.
    if (groep > 0 && groep != LoadedGroup && book_.Groepen[groep].AantalLeden >= kMaxHoofdgroepBronnen) {
      ShowWarning("De groep bevat meer dan " + std::to_string(kMaxHoofdgroepBronnen) +
                  " bronnen! Dit is  meer dan het maximum. Bron wordt als losse bron weergegeven!");
      groep = -1;
    } else if (groep > 0) {
      s.ButtonX[y] = 10;
    }
  }
  if (groep <= 0) groep = -1;
  // Leaving the old group comes before joining the new one. A source that ends up loose also loses
  // its position, since the one it had belonged to the group.
  if (groep != LoadedGroup) {
    if (LoadedGroup > 0) RemoveBronFromGroep(book_, Bron, LoadedGroup);
    if (groep <= 0) s.ButtonX[y] = kEditBronFormModelNotPlaced;
    if (groep > 0) AddBronToGroep(book_, Bron, groep);
    // Takes the new state as loaded, so a second Store without changes does not move the source
    // again.
    LoadedGroup = groep;
    NotifyRecordsChanged(book_, TRecordKind::Groups);
  }
  // Shows the outcome instead of the wish: after a refused full group the choice springs back to
  // loose.
  c.GroupRB = groep > 0;
  // A rename can break the order of sorted groups. Groups of other years are included, because the
  // name is shared by all years.
  if (s.Naam != oldName)
    for (int g = 1; g <= book_.Groepen.Count(); ++g)
      if (book_.Groepen[g].Gesorteerd && IsBronInGroep(book_, Bron, g)) SortGroepMembers(book_, g);

  session_.LastEditedNr = Bron;
  // Needs the type as it was loaded beside the new one, so LoadedType may be updated only after
  // this call.
  ChangeBrontype(book_, session_, Bron, LoadedType, type);
  LoadedType = type;
  NotifyRecordsChanged(book_, TRecordKind::Sources);
  return true;
}

// Tries to store the shown source first, because a taken name ends in FillControls, which replaces
// the fields. The rest happens inside the callback, while the name question is still open.
void TEditBronFormModel::NieuwButClick(bool reactivate, bool automatic) {
  Store();
  const int year = session_.CurBoekjaar;
  const std::string ys = std::to_string(year);
  // The new or activated source is made and shown while the question stands; a name refused
  // keeps the question for another.
  const auto take = [&](const std::string& typed) {
    // Blanks around the name are dropped before the lookup, so " Kas " finds the source "Kas". A
    // name of blanks alone is turned down without a message.
    const std::string name = Trim(typed);
    if (name.empty()) return false;
    int bron = 0;
    const int found = FindBronByName(book_, name);
    if (found > 0 && book_.Bronnen[found].ActiveIn(year)) {
      ShowWarning("Er bestaat al een bron \"" + name + "\" in het jaar " + ys + "! Kies een andere naam.");
      return false;
    }
    if (found > 0) {
      // The question is skipped when the user asked for activation outright or the editor was
      // opened for a new source.
      if (!reactivate && !automatic &&
          !AskConfirmation("De bron \"" + name + "\" bestaat al, maar is nog niet aktief in het jaar " + ys +
                           "! Wilt u deze bron aktiveren in " + ys + "?"))
        return false;
      bron = found;
      WBronnen& b = book_.Bronnen[bron];
      int from = 0;
      // Looks back from the previous year first and forward only if that finds nothing; 0 means
      // not found yet. With 2024 current and the source active in 2021 and 2025, the look comes
      // from 2021, although 2025 is nearer.
      for (int yr = year - 1; yr >= book_.FirstBoekjaar && from == 0; --yr)
        if (b.ActiveIn(yr)) from = yr;
      for (int yr = year + 1; yr <= book_.LastBoekjaar && from == 0; ++yr)
        if (b.ActiveIn(yr)) from = yr;
      const std::size_t y = EditBronFormModelSlot(year);
      if (from != 0) {
        const std::size_t f = EditBronFormModelSlot(from);
        b.AchtergrondKleur[y] = b.AchtergrondKleur[f];
        b.ButtonFont[y] = b.ButtonFont[f];
        b.GekoppeldStartsaldo[y] = b.GekoppeldStartsaldo[f];
        b.BitmapNummer[y] = b.BitmapNummer[f];
        b.ButtonBreedte[y] = b.ButtonBreedte[f];
      } else {
        // Active in no other year, so there is no look to copy and the general defaults apply.
        b.AchtergrondKleur[y] = book_.Opties.ColorBron;
        WriteFontRecord(b.ButtonFont[y].data(), book_.Opties.DefButFont);
        b.GekoppeldStartsaldo[y] = 0;
        b.BitmapNummer[y] = 0;
        b.ButtonBreedte[y] = 0;
      }
    } else {
      WBronnen b;
      b.Naam = CutToShortString(name, 40);
      b.Brontype = kBrontypeZonder;
      const std::size_t y = EditBronFormModelSlot(year);
      b.AchtergrondKleur[y] = book_.Opties.ColorBron;
      WriteFontRecord(b.ButtonFont[y].data(), book_.Opties.DefButFont);
      bron = book_.Bronnen.Add(b);
    }
    WBronnen& b = book_.Bronnen[bron];
    const std::size_t y = EditBronFormModelSlot(year);
    // Pages count from 1, so a default page of 0 becomes page 1.
    b.SubPagina[y] = std::max<uint8_t>(session_.DefaultSubPagina, 1);
    b.ButtonX[y] = kEditBronFormModelNotPlaced;
    b.ButtonY[y] = 1;
    NotifyRecordsChanged(book_, TRecordKind::Sources);
    TBronListItem item;
    MakeBronListItem(book_, session_, bron, item);
    // The box must hold the item before it can select it, and Bron must be set before FillControls
    // loads the fields.
    BronBox2.AddItem(item);
    BronBox2.SelectBron(bron);
    Bron = bron;
    FillControls();
    // FillControls has just loaded the record's own type. Setting 255 again makes the first Store
    // pass "no earlier type" to ChangeBrontype.
    LoadedType = 255;
    NotifyRecordsChanged(book_, TRecordKind::Sources);
    return true;
  };
  if (reactivate)
    windows_.AskNewItemName("Selecteer de te activeren bron in de dropdown box", "Bron activeren in " + ys, "", take);
  else
    windows_.AskNewItemName("Geef de naam voor de nieuwe bron", "Nieuwe Bron",
                            "Kies een bestaande bronnaam uit de dropdown box om een bron in dit boekjaar te activeren",
                            take);
}

// Judges the result by the number of sources. The same number means the record still exists, so it
// leaves the box only if it is no longer active this year. A different number means a record went,
// so the list is built anew rather than trusting the source numbers it held.
void TEditBronFormModel::DelButClick() {
  if (!book_.Bronnen.Valid(Bron) || !Controls.DelButEnabled) return;
  const int count = book_.Bronnen.Count();
  const int bron = Bron;
  DeleteBron(book_, session_, bron, true, Deactivate ? 1 : 0, werkblad_);
  if (book_.Bronnen.Count() == count) {
    if (!book_.Bronnen[bron].ActiveIn(session_.CurBoekjaar)) BronBox2.RemoveItem(bron);
  } else {
    BuildList();
    BronBox2.Init(0, book_.Opties.BronListSortMode, false, false, false, false);
  }
  Bron = BronBox2.BronNrSelected();
  FillControls();
}

// The move depends on Store: if it is refused, the box returns to the source still being edited
// and the typed fields stay for correction.
void TEditBronFormModel::BronBox2Change(int bron) {
  if (Store()) {
    BronBox2.SelectBron(bron);
    // Read back from the box, so Bron follows what is really selected.
    Bron = BronBox2.BronNrSelected();
    FillControls();
  } else {
    BronBox2.SelectBron(Bron);
  }
}

void TEditBronFormModel::Step(int delta) {
  const int lines = static_cast<int>(BronBox2.Lines().size());
  if (lines == 0) return;
  const int line = std::clamp(BronBox2.ItemIndex() + delta, 0, lines - 1);
  const int item = BronBox2.LineItem(line);
  if (item < 0) return;
  BronBox2Change(BronBox2.List[static_cast<std::size_t>(item)].BronNr);
}

// Sets only what may be operated, not the values. The budget button is open for types 3 to 7, the
// income, expense and variable kinds. The import option for doubles and the double warning exclude
// each other, as they do in Store.
void TEditBronFormModel::BrTypeRGClick() {
  TEditBronControls& c = Controls;
  const uint8_t type = kBrTypeValues[std::clamp(c.BrTypeRG, 0, kBrTypeChoices - 1)];
  c.BudButEnabled = type >= 3 && type <= 7;
  const bool bank = type == kEditBronFormModelBankrekening;
  c.SBCBEnabled = c.KruisPostEnabled = c.ImpDblEnabled = bank;
  c.DoNotWarnEnabled = !c.ImpDblEnabled;
}

void TEditBronFormModel::KoppelCBClick() { Controls.StBedragEnabled = Controls.KoppelEnabled && !Controls.KoppelCB; }

// Writes straight to the book without waiting for Store. After a no the box keeps its new state as
// an ordinary edit of the current year.
void TEditBronFormModel::KoppelCBAllYears() {
  KoppelCBClick();
  if (Bron <= 0 || !book_.Bronnen.Valid(Bron)) return;
  if (!AskConfirmation("Wilt u de koppeling wijzigen voor deze bron in alle boekjaren? Alle Startsaldo's worden op gewist!"))
    return;
  WBronnen& b = book_.Bronnen[Bron];
  for (int year = book_.FirstBoekjaar; year <= book_.LastBoekjaar; ++year) {
    b.GekoppeldStartsaldo[EditBronFormModelSlot(year)] = Controls.KoppelCB ? 1 : 0;
    b.Startsaldo[EditBronFormModelSlot(year)] = 0;
  }
  // The field must follow the cleared balance, or the next Store would write the old amount back
  // for the current year.
  Controls.EdStBedrag = "0";
  // Runs after the loop, because the balances are to be recomputed from the start values of the
  // whole range of years.
  RebuildBronSaldo(book_, Bron, book_.FirstBoekjaar, book_.LastBoekjaar);
  NotifyRecordsChanged(book_, TRecordKind::Sources);
}

// Choosing a group without any main group in the year falls back to loose. A name not in the list
// is replaced by the loaded group's name, or else by the first one.
void TEditBronFormModel::ButRBClick() {
  TEditBronControls& c = Controls;
  if (c.GroupRB) {
    if (c.GroupList.empty()) {
      ShowInformation("Er zijn nog geen groepen aangemaakt die als \"Button met Bronnen\" worden weergegeven!");
      c.GroupRB = false;
    } else {
      if (std::find(c.GroupList.begin(), c.GroupList.end(), c.GroupCB) == c.GroupList.end())
        c.GroupCB = LoadedGroup > 0 ? book_.Groepen[LoadedGroup].Naam : c.GroupList.front();
    }
  }
  c.LookEnabled = c.DataEnabled && !c.GroupRB;
}

// Warns but leaves the choice standing; Store tests the group again and keeps the source loose if
// it is still full.
void TEditBronFormModel::GroupCBChange() {
  const int g = FindGroepByName(book_, Controls.GroupCB, session_.CurBoekjaar);
  if (g > 0 && g != LoadedGroup && book_.Groepen[g].AantalLeden >= kMaxHoofdgroepBronnen)
    ShowWarning("Deze groep bevat reeds " + std::to_string(kMaxHoofdgroepBronnen) +
                " bronnen! Dit is het maximum. Kies een andere groep.");
}

// Used both on leaving the field and in Store, so the two agree on which account is refused.
std::string TEditBronFormModel::TypedAccountRefusal(const std::string& text) const {
  // The account the source already holds stays as an earlier version kept it, whatever it is.
  if (book_.Bronnen.Valid(Bron) && Trim(text) == Trim(book_.Bronnen[Bron].IBANRekeningnummer)) return {};
  return AccountFieldRefusal(text, kRekNrField);
}

bool TEditBronFormModel::RekNrEdExit() {
  const std::string& text = Controls.RekNrEd;
  if (Trim(text).empty()) return true;
  if (const std::string refusal = TypedAccountRefusal(text); !refusal.empty()) {
    ShowWarning(refusal);
    return false;
  }
  // An account written as text has no number: the hint names none.
  const int64_t number = RekNrToNumber(text);
  Controls.RekNrHint = number > 0 ? "Kasvolo rekeningnummer: " + std::to_string(number) : "";
  return true;
}

// Copies into the controls alone, using the current year's slot; the edited source changes at the
// next Store.
void TEditBronFormModel::CopyLook(int from) {
  if (!book_.Bronnen.Valid(from)) return;
  const int year = session_.CurBoekjaar;
  const std::size_t y = EditBronFormModelSlot(year);
  // A source in a main group probably has the standard look, so copying it is confirmed first. A
  // no leaves the preview as it was.
  const int groep = FindGroepWithBron(book_, from, year);
  if (groep > 0 && !AskConfirmation("De geselecteerde bron maakt onderdeel uit van de hoofdgroep \"" +
                                    book_.Groepen[groep].Naam +
                                    "\" en heeft waarschijnlijk het standaard uiterlijk! Wilt u het uiterlijk toch "
                                    "kopieren?"))
    return;
  const WBronnen& b = book_.Bronnen[from];
  TEditBronControls& c = Controls;
  c.Picture = PictureChoiceOf(book_, b.BitmapNummer[y]);
  c.PreviewFont = b.ButtonFont[y];
  c.PreviewColor = b.AchtergrondKleur[y];
  c.WidthCB = b.ButtonBreedte[y] != 0;
  // With a default width only the box is unticked, and the number already in the field stays as a
  // proposal.
  if (c.WidthCB) c.WidthUD = b.ButtonBreedte[y];
}

}  // namespace kv
