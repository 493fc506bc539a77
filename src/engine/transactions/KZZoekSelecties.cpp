/*
 * Translates between what the user types in the search and selection windows and the selection
 * records of the book. A search is built as a record and placed in entry 0, the scratch selection;
 * saving it copies that entry to the end of the table, where the stored selections count from 1.
 * The typed search is also remembered in a form data block and the book's search block, whose
 * writer and reader must agree on every position. The editor works on one entry at a time through
 * Velden and SelectieIndex: Show loads them and Store writes them back, so pending edits have to
 * be stored before another entry is shown. Records hold euros, and amounts are converted on the
 * way in and out.
 */
#include "engine/transactions/KZZoekSelecties.h"

#include <algorithm>
#include <cmath>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {

namespace {

// Gives the byte position of word i in the window's own area, at two bytes a word: word 8 starts
// 16 bytes in.
constexpr std::size_t ZoekSelectiesW(std::size_t i) { return kFdOwnArea + 2 * i; }

// Used only to test whether a name is blank; the name that is stored keeps its outer spaces.
std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The packed texts of the book's search block: five strings of 35 and the counterparty's 40.
constexpr std::size_t kVeldOffsets[6] = {0, 36, 72, 108, 144, 180};

std::string Amount2(const Session& session, double euro) {
  return FloatToTextDec(2, EuroToValuta(session, session.InputEuro != 0, euro), session.Regional.UserFormatSettings);
}

}  // namespace

TZoekOverVelden DefaultZoekOver(const Book& book) {
  TZoekOverVelden v;
  v.StartDatum = EncodeDate(book.FirstBoekjaar, 1, 1);
  v.EindDatum = EncodeDate(book.LastBoekjaar, 12, 31);
  v.Relatie = kAlle;
  return v;
}

TZoekOverVelden ResetZoekOver(const Book& book) {
  TZoekOverVelden v = DefaultZoekOver(book);
  v.Bedrag = "0";
  return v;
}

bool ZoekOverSelectie(const Book& book, const Session& session, const TZoekOverVelden& v, WSelecties& s) {
  double x = 0;
  // The amount is read before the record is touched, so a refused amount leaves `s` as the caller
  // had it.
  if (!ReadNumberField(v.Bedrag, {.Name = "Bedrag"}, session.Regional.UserFormatSettings, x)) return false;
  s = WSelecties{};
  s.Naam = "Zoek Overschrijving";
  s.VanBron = static_cast<uint16_t>(v.VanBron);
  s.NaarBron = static_cast<uint16_t>(v.NaarBron);
  s.StartDatum = v.StartDatum;
  s.EindDatum = v.EindDatum;
  s.ZoekOpdracht = CutChars(v.ZoekOpdracht, 80);
  s.Code = CutChars(v.Code, 12);
  // A counterparty number of 0 stands for all of them; the editor's Show turns it back into kAlle.
  s.RelatieNr = v.Relatie.empty() || v.Relatie == kAlle ? 0 : GetRelatieIdByName(book, v.Relatie);
  s.RekNrTekst = CutChars(v.RekNr, 35);
  // The number is taken from the full text, not from the one cut to 35 characters.
  s.RekNr = RekNrToNumber(v.RekNr);
  s.TegenRekNrTekst = CutChars(v.TegenRekNr, 35);
  s.TegenRekNr = RekNrToNumber(v.TegenRekNr);
  s.IncassantID = CutChars(v.IncassantID, 35);
  s.MachtigingID = CutChars(v.MachtigingID, 35);
  s.Kenmerk = CutChars(v.Kenmerk, 35);
  // The comparison becomes a range. For 50, kind 0 gives 50 to 50, kind 2 gives 0 to 50, and any
  // other kind gives 50 to kGeenMaxBedrag.
  switch (v.Vergelijk) {
    case 0: s.MinBedrag = s.MaxBedrag = x; break;
    case 2: s.MinBedrag = 0; s.MaxBedrag = x; break;
    default: s.MinBedrag = x; s.MaxBedrag = kGeenMaxBedrag; break;
  }
  if (session.InputEuro == 0) {
    s.MinBedrag /= session.Regional.GuldenRate;
    s.MaxBedrag /= session.Regional.GuldenRate;
  }
  return true;
}

bool ZoekOver(Book& book, const Session& session, const TZoekOverVelden& v) {
  // Built in a local first, so entry 0 keeps the previous search when the amount is refused.
  WSelecties s;
  if (!ZoekOverSelectie(book, session, v, s)) return false;
  book.Selecties[0] = s;
  return true;
}

bool WijzigZoekOpdracht(TOverLijst& list) {
  if (list.Mode != 14 && list.Mode != 31) return false;
  // The user edits a copy, so cancelling leaves the list's search text alone.
  std::string text = list.ZoekExpressie;
  if (!InputText("Wijzig ZoekOpdracht", "Zoekopdracht:", text, 140)) return false;
  list.ZoekExpressie = CutChars(text, 140);
  list.InitSelectieLijst();
  return true;
}

bool SaveZoekOverAsSelectie(Book& book, const Session& session, const TZoekOverVelden& v) {
  std::string naam;
  if (!InputText("Opslaan als Selectie", "Geef een naam voor de selectie:", naam, 40)) return false;
  if (Trimmed(naam).empty()) {
    ShowWarning("Geen naam ingevuld! De zoekopdracht is niet als selectie opgeslagen.");
    return false;
  }
  // This also replaces the scratch selection, even though the user only asked to save. The copy
  // below takes the new name, while entry 0 keeps its own.
  if (!ZoekOver(book, session, v)) return false;
  WSelecties s = book.Selecties[0];
  s.Naam = CutChars(naam, 40);
  book.Selecties.Add(s);
  NotifyRecordsChanged(book, TRecordKind::Selections);
  ShowInformation("Zoekopdracht opgeslagen als Selectie met de naam \"" + s.Naam + "\"");
  return true;
}

void WriteZoekOverMemory(Book& book, const Session& session, TFormDataBlock& block, const TZoekOverVelden& v) {
  int y, m, d;
  DecodeDate(v.StartDatum, y, m, d);
  // The parts of the dates lie apart: the start date is in words 0, 296 and 299 and the end date
  // in 1, 298 and 297, each as year, month, day. Changing one here without the reader breaks
  // blocks already stored.
  PutFormWord(block, ZoekSelectiesW(0), static_cast<uint16_t>(y));
  PutFormWord(block, ZoekSelectiesW(296), static_cast<uint16_t>(m));
  PutFormWord(block, ZoekSelectiesW(299), static_cast<uint16_t>(d));
  DecodeDate(v.EindDatum, y, m, d);
  PutFormWord(block, ZoekSelectiesW(1), static_cast<uint16_t>(y));
  PutFormWord(block, ZoekSelectiesW(298), static_cast<uint16_t>(m));
  PutFormWord(block, ZoekSelectiesW(297), static_cast<uint16_t>(d));
  PutFormWord(block, ZoekSelectiesW(2), static_cast<uint16_t>(std::clamp(v.Vergelijk, 0, 2)));
  PutFormWord(block, ZoekSelectiesW(3), static_cast<uint16_t>(v.VanBron));
  PutFormWord(block, ZoekSelectiesW(4), static_cast<uint16_t>(v.NaarBron));
  // An amount that is no number (refused by the search with its word) leaves the remembered one.
  double x = 0;
  if (ParseFieldNumber(v.Bedrag, kBedragVeld.Decimals, x, session.Regional.UserFormatSettings)) {
    if (session.InputEuro == 0) x /= session.Regional.GuldenRate;
    // The three words hold 0 up to below 65535 x 65536; other amounts are held to that range.
    x = std::clamp(x, 0.0, 65535.0 * 65536.0 - 0.0001);
    // The amount is split on base 65535, not 65536: 100000.25 gives 1, then 34465, then 2500 for
    // the fraction. The reader multiplies by the same base.
    const double high = std::floor(x / 65535);
    const double rest = x - high * 65535;
    const double whole = std::floor(rest);
    PutFormWord(block, ZoekSelectiesW(5), static_cast<uint16_t>(high));
    PutFormWord(block, ZoekSelectiesW(6), static_cast<uint16_t>(whole));
    // A fraction such as 0.99999 would round to 10000, a whole unit, so it is held at 9999.
    PutFormWord(block, ZoekSelectiesW(7),
                static_cast<uint16_t>(std::min(9999.0, std::round((rest - whole) * 10000))));
  }
  PutFormText(block, ZoekSelectiesW(8), 80, CutChars(v.ZoekOpdracht, 80));
  const std::string code = CutChars(v.Code, 12);
  PutFormText(block, ZoekSelectiesW(281), 12, code);
  // Word 280 repeats the first word of the code's text, so it can be filled only after that text
  // has been written.
  PutFormWord(block, ZoekSelectiesW(280), static_cast<uint16_t>(GetFormWord(block, ZoekSelectiesW(281))));
  // Without this mark the reader returns false and ignores everything written above.
  MarkFormDataInUse(block);

  auto& z = book.Tables.ZoekOverSettings;
  const std::string* texts[5] = {&v.RekNr, &v.TegenRekNr, &v.IncassantID, &v.MachtigingID, &v.Kenmerk};
  // The offsets lie 36 apart, one byte more than the 35 characters, and the order of the texts
  // must match the array in the reader.
  for (int i = 0; i < 5; ++i) PutShortString(z.data() + kVeldOffsets[i], 35, *texts[i]);
  PutShortString(z.data() + kVeldOffsets[5], 40, v.Relatie);
}

bool ReadZoekOverMemory(const Book& book, const Session& session, const TFormDataBlock& block, TZoekOverVelden& v) {
  if (!FormDataInUse(block)) return false;
  TDateTime d = 0;
  // A stored date that does not exist leaves the caller's value in place, so `v` should hold
  // usable dates beforehand. The same goes for the end date.
  if (TryEncodeDate(GetFormWord(block, ZoekSelectiesW(0)), GetFormWord(block, ZoekSelectiesW(296)), GetFormWord(block, ZoekSelectiesW(299)), d))
    v.StartDatum = d;
  if (TryEncodeDate(GetFormWord(block, ZoekSelectiesW(1)), GetFormWord(block, ZoekSelectiesW(298)), GetFormWord(block, ZoekSelectiesW(297)), d))
    v.EindDatum = d;
  const int cmp = GetFormWord(block, ZoekSelectiesW(2));
  // The word can hold more than the three kinds; anything above 2 is read as 1.
  v.Vergelijk = cmp <= 2 ? cmp : 1;
  v.VanBron = GetFormWord(block, ZoekSelectiesW(3));
  v.NaarBron = GetFormWord(block, ZoekSelectiesW(4));
  const double euro =
      GetFormWord(block, ZoekSelectiesW(5)) * 65535.0 + GetFormWord(block, ZoekSelectiesW(6)) + GetFormWord(block, ZoekSelectiesW(7)) / 10000.0;
  // The remembered euros are shown in the input currency of this moment with two decimals, so the
  // finer digits of the stored fraction are rounded away.
  v.Bedrag = Amount2(session, euro);
  GetFormText(block, ZoekSelectiesW(8), 80, v.ZoekOpdracht);
  GetFormText(block, ZoekSelectiesW(281), 12, v.Code);
  const auto& z = book.Tables.ZoekOverSettings;
  std::string* texts[5] = {&v.RekNr, &v.TegenRekNr, &v.IncassantID, &v.MachtigingID, &v.Kenmerk};
  for (int i = 0; i < 5; ++i) *texts[i] = GetShortString(z.data() + kVeldOffsets[i], 35);
  v.Relatie = GetShortString(z.data() + kVeldOffsets[5], 40);
  return true;
}

// ---- The editor ----------------------------------------------------------------------------------

std::vector<std::string> TSelectieEditor::Names() const {
  std::vector<std::string> names;
  for (const WSelecties& s : book_.Selecties) names.push_back(s.Naam);
  // Upper and lower case count as equal here, and names that differ only in case keep the order
  // they were collected in.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
  return names;
}

int TSelectieEditor::IndexOf(const std::string& naam) const {
  // The match is exact in case, unlike NameTaken. The search runs from the end, so of equal names
  // the last entry is found; 0 means none.
  for (int i = book_.Selecties.Count(); i >= 1; --i)
    if (book_.Selecties[i].Naam == naam) return i;
  return 0;
}

// `except` lets an entry keep its own name when it is stored again; 0 excludes nobody. Entry 0 is
// not compared, so the name of the scratch search never blocks a choice.
bool TSelectieEditor::NameTaken(const std::string& naam, int except) const {
  const std::string upper = AnsiUpperCase(naam);
  for (int i = 1; i <= book_.Selecties.Count(); ++i)
    if (i != except && AnsiUpperCase(book_.Selecties[i].Naam) == upper) return true;
  return false;
}

void TSelectieEditor::Show(int index) {
  TSelectieVelden v;
  // An index outside the table gives a disabled form with the limits of the current book year, and
  // SelectieIndex becomes 0, which Store and Delete both refuse.
  if (index <= 0 || index > book_.Selecties.Count()) {
    v.Relatie = kAlle;
    v.Code = kAlle;
    v.StartDatum = EncodeDate(session_.CurBoekjaar, 1, 1);
    v.EindDatum = EncodeDate(session_.CurBoekjaar, 12, 31);
    v.MinBedrag = FloatToTextDec(2, 0, session_.Regional.UserFormatSettings);
    v.MaxBedrag = FloatToTextDec(2, kGeenMaxBedrag, session_.Regional.UserFormatSettings);
    v.Enabled = false;
  } else {
    const WSelecties& s = book_.Selecties[index];
    v.Naam = s.Naam;
    v.ZoekOpdracht = s.ZoekOpdracht;
    v.VanBron = s.VanBron;
    v.NaarBron = s.NaarBron;
    v.StartDatum = s.StartDatum;
    v.EindDatum = s.EindDatum;
    v.RekNr = s.RekNrTekst;
    v.TegenRekNr = s.TegenRekNrTekst;
    v.IncassantID = s.IncassantID.empty() ? kAlle : s.IncassantID;
    v.MachtigingID = s.MachtigingID.empty() ? kAlle : s.MachtigingID;
    v.Kenmerk = s.Kenmerk.empty() ? kAlle : s.Kenmerk;
    v.Code = s.Code.empty() ? kAlle : s.Code;
    v.Relatie = s.RelatieNr <= 0 ? kAlle : GetRelatieName(book_, s.RelatieNr);
    v.MinBedrag = Amount2(session_, s.MinBedrag);
    v.MaxBedrag = Amount2(session_, s.MaxBedrag);
    v.Enabled = true;
  }
  Velden = v;
  SelectieIndex = index > 0 && index <= book_.Selecties.Count() ? index : 0;
}

bool TSelectieEditor::Store(int index) {
  const TSelectieVelden& v = Velden;
  if (NameTaken(v.Naam, index)) {
    ShowWarning("Er bestaat al een Selectie met de naam \"" + v.Naam + "\" ! Kies een andere naam.");
    return false;
  }
  // With no selection shown this ends the call without a message.
  if (index <= 0 || index > book_.Selecties.Count()) return false;
  // The amounts before anything is written: empty is no limit, a text that is no amount is
  // refused with its field's name.
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  double lo = 0, hi = 0;
  if (!ReadNumberField(v.MinBedrag, {.Name = "Minimum bedrag", .MayBeEmpty = true}, fs, lo) ||
      !ReadNumberField(v.MaxBedrag, {.Name = "Maximum bedrag", .MayBeEmpty = true}, fs, hi))
    return false;
  WSelecties& s = book_.Selecties[index];
  s.Naam = CutChars(v.Naam, 40);
  s.ZoekOpdracht = CutChars(v.ZoekOpdracht, 80);
  s.VanBron = static_cast<uint16_t>(v.VanBron);
  s.NaarBron = static_cast<uint16_t>(v.NaarBron);
  s.StartDatum = v.StartDatum;
  s.EindDatum = v.EindDatum;
  s.RekNrTekst = CutChars(v.RekNr, 35);
  s.RekNr = RekNrToNumber(v.RekNr);
  s.TegenRekNrTekst = CutChars(v.TegenRekNr, 35);
  s.TegenRekNr = RekNrToNumber(v.TegenRekNr);
  s.Code = CutChars(v.Code, 12);
  s.IncassantID = CutChars(v.IncassantID, 35);
  s.MachtigingID = CutChars(v.MachtigingID, 35);
  s.Kenmerk = CutChars(v.Kenmerk, 35);
  s.RelatieNr = v.Relatie.empty() || v.Relatie == kAlle ? 0 : GetRelatieIdByName(book_, v.Relatie);
  // Undoes the conversion made by Show: at a rate of 2, a typed 50 is stored as 25.
  if (session_.InputEuro == 0) {
    lo /= session_.Regional.GuldenRate;
    hi /= session_.Regional.GuldenRate;
  }
  s.MinBedrag = lo;
  s.MaxBedrag = hi;
  return true;
}

void TSelectieEditor::Choose(const std::string& naam) {
  // When the store is refused, the current entry stays on screen with the user's texts so they can
  // be corrected.
  if (Store(SelectieIndex)) Show(IndexOf(naam));
}

bool TSelectieEditor::Nieuw() {
  Store(SelectieIndex);
  std::string naam;
  for (;;) {
    // Cancelling is the only way out without a new entry. A blank name asks again silently and a
    // taken one after a warning, both with the last text still in `naam`.
    if (!InputText("Nieuwe Selectie", "Geef de omschrijving", naam, 40)) return false;
    if (Trimmed(naam).empty()) continue;
    if (!NameTaken(naam, 0)) break;
    ShowWarning("Er bestaat al een Selectie met de naam \"" + naam + "\" ! Kies een andere naam.");
  }
  WSelecties s = NewSelectie(CutChars(naam, 40));
  s.StartDatum = EncodeDate(session_.CurBoekjaar, 1, 1);
  s.EindDatum = EncodeDate(session_.CurBoekjaar, 12, 31);
  s.MaxBedrag = kGeenMaxBedrag;
  const int added = book_.Selecties.Add(s);
  NotifyRecordsChanged(book_, TRecordKind::Selections);
  Show(added);
  return true;
}

bool TSelectieEditor::Delete() {
  if (SelectieIndex <= 0 || !AskConfirmation("Selectie wordt verwijderd! Doorgaan?")) return false;
  book_.Selecties.Delete(SelectieIndex);
  NotifyRecordsChanged(book_, TRecordKind::Selections);
  // The followed index has to keep pointing at the same selection: after deleting entry 3, a
  // followed 5 becomes 4, a followed 2 stays, and a followed 3 becomes kGeenSelectie. This must
  // come before Show, which changes SelectieIndex.
  if (Gevolgd == SelectieIndex)
    Gevolgd = kGeenSelectie;
  else if (Gevolgd > SelectieIndex)
    --Gevolgd;
  // Shown without a Store, since the texts in Velden belong to the deleted entry and would
  // overwrite the one that moved into its place.
  Show(book_.Selecties.Count() > 0 ? 1 : 0);
  return true;
}

}  // namespace kv
