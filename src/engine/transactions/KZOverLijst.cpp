// The transaction list window's logic: modes, fillers, the selection criteria, column sets,
// marks and caption. The grid's contents and balances are in KZOverLijstGrid.cpp.
#include "engine/transactions/KZOverLijst.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstNav.h"

namespace kv {

namespace {

constexpr const char* kOverLijstModule = "KZOverLijst";
constexpr double kNoUpperBound = 100000000.0;

// Texts of a selection compared as every search compares them.
std::string OverLijstUpper(const std::string& s) { return KeptUpperCase(s); }

// An empty text and "<Alle>" both leave a criterion out. The test has to come before
// OverLijstContains, where an empty needle would be found in every text.
bool IsAll(const std::string& s) { return s.empty() || s == "<Alle>"; }

bool OverLijstContains(const std::string& haystack, const std::string& needle) {
  return OverLijstUpper(haystack).find(OverLijstUpper(needle)) != std::string::npos;
}

void SetItem(SelItemsRecord& r, int index, const std::string& name, bool visible) {
  r.ItemNames[static_cast<std::size_t>(index)] = name;
  r.ItemChecked[static_cast<std::size_t>(index)] = visible;
}

// The order is fixed by the column tags: the entry at k belongs to the k-th optional tag, in the
// source set as well as in the two others. Moving a name here without the tags would put a heading
// over another column's switch.
const char* const kOptionalNames[] = {"Saldo",         "Relatie",       "Code",    "Opmerking",
                                      "Rekeningnr.",   "Tegenrekeningnr.", "Incassant ID", "Machtiging ID",
                                      "Kenmerk",       "Digitale documenten"};

}  // namespace

TOverLijstKind OverLijstKindOf(uint8_t mode) {
  if (mode == 6) return TOverLijstKind::Bron;
  if (mode == 9) return TOverLijstKind::Groep;
  return TOverLijstKind::Selectie;
}

// The source set has five fixed columns before the optional ones and the other sets have six,
// hence the two offsets. Tag 101 (Saldo) gives index 5 in the source set and 6 in the others.
int ColumnIndexOfTag(TOverLijstKind kind, int tag) { return kind == TOverLijstKind::Bron ? tag - 96 : tag - 95; }

// Modes that share a slot also share the remembered sorting: 14 with 31, and 26 with 27. A mode
// not named here falls into the code slot, so a new mode needs its own case unless it may share
// that one.
TOverLijstSortSlot SortSlotOf(uint8_t mode) {
  switch (mode) {
    case 6: return ssBron;
    case 9: return ssGroep;
    case 8: return ssSelectie;
    case 14:
    case 31: return ssZoekOmschr;
    case 18: return ssZoeken;
    case 24: return ssAlles;
    case 25: return ssImport;
    case 26:
    case 27: return ssRelatie;
    default: return ssCode;  // 29, 32
  }
}

TOverLijstSettings DefaultOverLijstSettings(const std::string& datumKolomNaam) {
  TOverLijstSettings s;
  // The source set: date, description, counter-source, in, out, then the ten optional columns.
  SelItemsRecord& b = s.BronKolommen;
  SetItem(b, 0, datumKolomNaam, true);
  SetItem(b, 1, "Omschrijving", true);
  SetItem(b, 2, "Van/Naarbron", true);
  SetItem(b, 3, "Inkomsten", true);
  SetItem(b, 4, "Uitgaven", true);
  for (int k = 0; k < kColumnTagCount; ++k) SetItem(b, 5 + k, kOptionalNames[k], false);
  // Five fixed columns and ten optional ones make 15 entries, so the last index is 14; the sets
  // below have six fixed columns and end at 15. The optional columns switched on here are Saldo,
  // Relatie, Rekeningnr. and Tegenrekeningnr.
  b.LastIndex = 14;
  b.ItemChecked[5] = b.ItemChecked[6] = b.ItemChecked[9] = b.ItemChecked[10] = true;
  // The group and selection sets: from and to source in two columns.
  for (SelItemsRecord* r : {&s.GroepKolommen, &s.SelectieKolommen}) {
    SetItem(*r, 0, datumKolomNaam, true);
    SetItem(*r, 1, "Omschrijving", true);
    SetItem(*r, 2, "VanBron", true);
    SetItem(*r, 3, "NaarBron", true);
    SetItem(*r, 4, "Inkomsten", true);
    SetItem(*r, 5, "Uitgaven", true);
    for (int k = 0; k < kColumnTagCount; ++k) SetItem(*r, 6 + k, kOptionalNames[k], false);
    r->LastIndex = 15;
  }
  s.GroepKolommen.ItemChecked[6] = s.GroepKolommen.ItemChecked[7] = true;
  s.GroepKolommen.ItemChecked[10] = s.GroepKolommen.ItemChecked[11] = true;
  // Unlike the group set, the selection set starts without the Saldo column at index 6.
  s.SelectieKolommen.ItemChecked[7] = true;
  s.SelectieKolommen.ItemChecked[10] = s.SelectieKolommen.ItemChecked[11] = true;
  // Three blocks of six widths: 0 to 5 for the source set, 6 to 11 for the group set and 12 to 17
  // for the selection set. The source set has only five fixed columns, so place 5 is unused and
  // stays 0.
  s.KolomBreedtes = {80, 330, 142, 90, 90, 0, 65, 289, 102, 96, 85, 76, 79, 345, 102, 93, 90, 80};
  NormaliseOverLijstSettings(s);
  return s;
}

// Brings settings within the rules the grid code relies on: fixed columns are shown and no width
// in use is zero. An optional column narrower than 10 gets its standard width back, 90 for Saldo
// and 130 for the others, so a stored 5 for Relatie becomes 130. Running it twice changes nothing
// more.
void NormaliseOverLijstSettings(TOverLijstSettings& s) {
  for (int i = 0; i <= 4; ++i) s.BronKolommen.ItemChecked[static_cast<std::size_t>(i)] = true;
  for (int i = 0; i <= 5; ++i) {
    s.GroepKolommen.ItemChecked[static_cast<std::size_t>(i)] = true;
    s.SelectieKolommen.ItemChecked[static_cast<std::size_t>(i)] = true;
  }
  for (std::size_t i = 0; i < s.KolomBreedtes.size(); ++i)
    if (i != 5 && s.KolomBreedtes[i] == 0) s.KolomBreedtes[i] = 80;
  for (std::size_t k = 0; k < s.ExtraKolomBreedtes.size(); ++k)
    if (s.ExtraKolomBreedtes[k] < 10) s.ExtraKolomBreedtes[k] = k == 0 ? 90 : 130;
}

std::string DatumKolomNaam(const Book& book) { return book.Opties.ShowRenteDate ? "Rentedatum" : "Boekdatum"; }

// Every criterion that is filled in must hold. The search expression comes in already converted,
// so one conversion serves a whole run through the book; it must belong to the same selection,
// because only its presence is read from `s`.
bool SelectieMatches(const WSelecties& s, const TZoekString& zoek, const Overschrijvingen& w) {
  const int a = s.VanBron, b = s.NaarBron, van = w.VanBron, naar = w.NaarBron;
  // Source 0 stands for any. One source alone counts on its own side: from 3 finds 3 to 7 but not
  // 7 to 3. Two different sources match in both directions, so 3 and 7 find both of these, and the
  // same source twice finds it on either side.
  const bool sources = (a == 0 && b == 0) || (a == 0 && b == naar) || (a == van && b == 0) ||
                       (a == b && (a == van || a == naar)) || (a == van && b == naar) || (a == naar && b == van);
  if (!sources) return false;
  if (w.Bedrag < s.MinBedrag || w.Bedrag > s.MaxBedrag) return false;
  if (s.RelatieNr != 0 && s.RelatieNr != w.RelatieNummer) return false;
  // Code and Kenmerk match on a part of the text, while the two IDs must be equal as a whole;
  // upper and lower case make no difference in any of them.
  if (!IsAll(s.Code) && !OverLijstContains(w.Code, s.Code)) return false;
  if (!IsAll(s.IncassantID) && OverLijstUpper(s.IncassantID) != OverLijstUpper(w.IncassantID)) return false;
  if (!IsAll(s.MachtigingID) && OverLijstUpper(s.MachtigingID) != OverLijstUpper(w.MachtigingID)) return false;
  if (!IsAll(s.Kenmerk) && !OverLijstContains(w.Kenmerk, s.Kenmerk)) return false;
  if (s.RekNr != 0 && s.RekNr != w.Rekeningnummer) return false;
  if (s.TegenRekNr != 0 && s.TegenRekNr != w.Tegenrekeningnummer) return false;
  if (!s.ZoekOpdracht.empty() && !CheckZoekString(zoek, w.Omschrijving)) return false;
  return true;
}

// Both bounds are set because SelectieMatches always compares them, and it includes the bounds
// themselves: a new selection lets amounts from 0 up to and including 100000000 through.
WSelecties NewSelectie(const std::string& naam) {
  WSelecties s;
  s.Naam = naam;
  s.MinBedrag = 0;
  s.MaxBedrag = kNoUpperBound;
  return s;
}

// An empty text has a meaning of its own: OpensEmpty takes it as a mode whose window opens even
// without transactions. Giving a mode a text here therefore also makes an empty list of that mode
// be reported by TellEmptyOverLijst.
std::string EmptyListMessage(uint8_t mode, const std::string& selectieNaam, const std::string& zoekExpressie) {
  switch (mode) {
    case 8: return "Geen overschrijvingen gevonden die voldoen aan de selectie: " + selectieNaam;
    case 18: return "Geen overschrijvingen gevonden die voldoen aan de opgegeven zoekopdracht";
    case 27: return "Geen overschrijvingen gevonden met de opgegeven relatie en bron";
    case 32: return "Geen overschrijvingen gevonden met de opgegeven code";
    case 25: return "Geen overschrijvingen ge\xC3\xAFmporteerd";
    case 14:
    case 31:
      return "Geen overschrijvingen gevonden met een omschrijving die voldoen aan de zoekopdracht: " + zoekExpressie;
    default: return "";
  }
}

// ---- The window's list ---------------------------------------------------------------------

TOverLijst::TOverLijst(Book& b, Session& s, uint8_t mode, const TOverLijstStart& start)
    : book(b), session(s), Mode(mode), BronNr(start.BronNr), GroepNr(start.GroepNr), RelatieNr(start.RelatieNr),
      SelectieNr(start.SelectieNr), ZoekExpressie(start.ZoekExpressie), StartDatum(start.StartDatum),
      EindDatum(start.EindDatum), VastePeriode(start.VastePeriode), ItemGegeven(start.ItemGegeven),
      DatumKolomNaam(kv::DatumKolomNaam(b)) {
  Settings = DefaultOverLijstSettings(DatumKolomNaam);
}

// Gives the set itself and not a copy, so a switch flipped through it, as in ToggleColumn, is kept
// in Settings.
SelItemsRecord& TOverLijst::Kolommen() {
  switch (Kind()) {
    case TOverLijstKind::Bron: return Settings.BronKolommen;
    case TOverLijstKind::Groep: return Settings.GroepKolommen;
    default: return Settings.SelectieKolommen;
  }
}

// The cast is harmless because the other overload only picks a member and changes nothing.
const SelItemsRecord& TOverLijst::Kolommen() const { return const_cast<TOverLijst*>(this)->Kolommen(); }

bool TOverLijst::ColumnShown(int tag) const {
  const int index = ColumnIndexOfTag(Kind(), tag);
  return Kolommen().ItemChecked[static_cast<std::size_t>(index)];
}

// Column 0 of the grid is not one of the set, so the shown columns count from 1. With the standard
// source set, where indexes 7 and 8 are hidden, index 9 has seven shown columns before it and
// stands in grid column 8. A hidden or unknown index gives -1, which callers must test before
// using it.
int TOverLijst::GridColumnOf(int index) const {
  const SelItemsRecord& k = Kolommen();
  if (index < 0 || index > k.LastIndex || !k.ItemChecked[static_cast<std::size_t>(index)]) return -1;
  int col = 1;
  for (int i = 0; i < index; ++i)
    if (k.ItemChecked[static_cast<std::size_t>(i)]) ++col;
  return col;
}

std::string TOverLijst::SelectieNaam() const {
  // Entry 0 is let through beside the valid numbers, because the search modes keep their criteria
  // there.
  return book.Selecties.Valid(SelectieNr) || SelectieNr == 0 ? book.Selecties[SelectieNr].Naam : std::string();
}

// A chosen book year counts only as far as the current one: current 2024 with 2022 chosen gives
// 2022, and with 0 chosen gives 2024. The end is cut off at today, so on 10 May 2024 the year 2024
// runs from 1 January to 10 May. UpdateCaption works out the year in the same way, and the two
// must stay equal.
void TOverLijst::SetBookYearPeriod() {
  const int y = session.SelBoekjaar > 0 ? std::min(session.CurBoekjaar, session.SelBoekjaar) : session.CurBoekjaar;
  StartDatum = EncodeDate(y, 1, 1);
  EindDatum = std::min(EncodeDate(y, 12, 31), session.Today());
  // A book year that lies wholly after today still shows its own days.
  if (EindDatum < StartDatum) EindDatum = EncodeDate(y, 12, 31);
  PeriodeSoort = 1;
}

// Lays out the grid for the columns now shown, with one extra in front. Widths come from Settings,
// so anything the user changed in the grid has to be stored before this runs or it is lost.
void TOverLijst::InitColumns(TKVGridModel& grid, TKVGridModel* toGrid) {
  const SelItemsRecord& k = Kolommen();
  int count = 0;
  for (int i = 0; i <= k.LastIndex; ++i)
    if (k.ItemChecked[static_cast<std::size_t>(i)]) ++count;
  const int firstOptional = SaldoIndex();
  const int widthBase = Kind() == TOverLijstKind::Bron ? 0 : (Kind() == TOverLijstKind::Groep ? 6 : 12);
  auto size = [&](TKVGridModel& g) {
    g.SetColumns(count + 1);
    g.ColWidths.assign(static_cast<std::size_t>(count + 1), g.DefaultColWidth);
    g.ColWidths[0] = 20;
    int col = 1;
    for (int i = 0; i <= k.LastIndex; ++i) {
      if (!k.ItemChecked[static_cast<std::size_t>(i)]) continue;
      g.ColWidths[static_cast<std::size_t>(col)] =
          i < firstOptional ? Settings.KolomBreedtes[static_cast<std::size_t>(widthBase + i)]
                            : Settings.ExtraKolomBreedtes[static_cast<std::size_t>(i - firstOptional)];
      ++col;
    }
  };
  size(grid);
  if (toGrid && Kind() == TOverLijstKind::Bron) size(*toGrid);
}

// Hidden columns are skipped and keep the width stored earlier. The grid positions are worked out
// from the current switches, so the call has to come before a switch is changed; afterwards the
// widths would be read from the wrong columns.
void TOverLijst::GetExtraColWidths(const TKVGridModel& grid) {
  const SelItemsRecord& k = Kolommen();
  const int first = SaldoIndex();
  for (int i = first; i <= k.LastIndex; ++i) {
    const int col = GridColumnOf(i);
    if (col > 0 && col < static_cast<int>(grid.ColWidths.size()))
      Settings.ExtraKolomBreedtes[static_cast<std::size_t>(i - first)] = grid.ColWidths[static_cast<std::size_t>(col)];
  }
}

void TOverLijst::StoreWidths(const TKVGridModel& grid) {
  const int widthBase = Kind() == TOverLijstKind::Bron ? 0 : (Kind() == TOverLijstKind::Groep ? 6 : 12);
  const int last = SaldoIndex() - 1;
  for (int i = 0; i <= last; ++i) {
    const int col = GridColumnOf(i);
    // The widths are kept in 16 bits, so they are limited to 0 to 65535 before the cast, which
    // would otherwise wrap.
    if (col > 0 && col < static_cast<int>(grid.ColWidths.size()))
      Settings.KolomBreedtes[static_cast<std::size_t>(widthBase + i)] =
          static_cast<uint16_t>(std::clamp(grid.ColWidths[static_cast<std::size_t>(col)], 0, 65535));
  }
  GetExtraColWidths(grid);
  // The list of imported transactions does not pass its sorting on to a next window.
  if (Mode != 25) {
    TOverLijstSortState& st = Settings.SortStates[SortSlotOf(Mode)];
    st.Mode = grid.SortMode();
    st.Column = static_cast<uint8_t>(std::clamp(grid.SortColumn(), 0, 255));
  }
}

void TOverLijst::ApplySortState(TKVGridModel& g) const {
  const TOverLijstSortState& st = Settings.SortStates[SortSlotOf(Mode)];
  g.SetSortMode(st.Mode);
  g.SetSortColumn(st.Column);
}

// Sets the search label and converts the search expression once, for Qualifies to use on each
// transaction. The period of a selection is taken over only while EersteVulling is set, so that a
// later call does not undo a period the user has chosen since. Other modes return before the
// conversion and leave the expression as it was.
void TOverLijst::InitSelectieLijst() {
  switch (Mode) {
    case 8:
      SelZoekLabel = "Selectie";
      ZoekSelName = SelectieNaam();
      if (EersteVulling && book.Selecties.Valid(SelectieNr)) {
        StartDatum = book.Selecties[SelectieNr].StartDatum;
        EindDatum = book.Selecties[SelectieNr].EindDatum;
      }
      break;
    case 18:
    case 27:
    case 32:
      if (Mode == 18) {
        SelZoekLabel = "Zoekopdracht";
        ZoekSelName = book.Selecties[0].ZoekOpdracht;
      }
      if (EersteVulling) {
        StartDatum = book.Selecties[0].StartDatum;
        EindDatum = book.Selecties[0].EindDatum;
      }
      break;
    case 14:
    case 31:
      SelZoekLabel = "Zoekopdracht";
      ZoekSelName = ZoekExpressie;
      break;
    default: return;
  }
  if (Mode == 8 || Mode == 18 || Mode == 27 || Mode == 32) {
    // Mode 8 reads the user's own selection; the other three read entry 0, which holds the
    // criteria of the latest search or totals row. Qualifies picks its entry by the same rule.
    const int nr = Mode == 8 ? SelectieNr : 0;
    zoek_ = ConvertZoekString(book.Selecties.Valid(nr) || nr == 0 ? book.Selecties[nr].ZoekOpdracht : "");
  } else {
    zoek_ = ConvertZoekString(ZoekExpressie);
  }
}

// Prepares a window before its first fill. It also changes what the book shares between lists: the
// marks of all transactions, the list count and the option for neutral transactions.
void TOverLijst::Init(TKVGridModel& grid, TKVGridModel* toGrid) {
  try {
    // No transaction starts marked.
    for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) w->Geselecteerd = 0;
    // ReFill saves the row marks before it chooses transactions. With the count at 0 that first
    // save does nothing; otherwise the rows of the new grid would be written as marks onto the
    // transactions of the previous list.
    book.ListWOSCount = 0;
    // Every window starts with the neutral transactions shown.
    book.Opties.NeutralOSInOSList = true;
    SelZoekLabel.clear();
    ZoekSelName.clear();
    InitColumns(grid, toGrid);
    grid.SetCurFixX(2);
    switch (Mode) {
      case 6: Caption = "Bron Overschrijvingen Lijst" + (BronNr > 0 && book.Bronnen.Valid(BronNr)
                                                                ? " \"" + book.Bronnen[BronNr].Naam + "\""
                                                                : std::string());
        break;
      case 29: {
        TStringList codes;
        FillOSCodeList(book, codes);
        const std::string wanted = OverLijstUpper(CodeTekst);
        auto it = std::find_if(codes.begin(), codes.end(), [&](const std::string& c) { return OverLijstUpper(c) == wanted; });
        // The code as the book's list writes it, or the first code.
        if (CodeTekst.empty() || it == codes.end())
          CodeTekst = codes.empty() ? std::string() : codes.front();
        else
          CodeTekst = *it;
        break;
      }
      default: break;
    }
    InitPeriod();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstModule, "InitSelectieLijst", e.what());
  }
}

// EersteVulling has to be set before InitSelectieLijst, which then fills in the dates of the
// selection. Only after that is it decided whether those dates stand or are replaced by the book
// year or the period kind chosen last.
void TOverLijst::InitPeriod() {
  EersteVulling = true;
  // Qualifies does not test dates in mode 25, so this period describes the list without limiting
  // it.
  if (Mode == 25) {
    StartDatum = EncodeDate(session.CurBoekjaar - 1, 1, 1);
    EindDatum = session.Today();
  }
  InitSelectieLijst();
  // The first period: the one the opener gave or the selection holds, else the book year.
  const bool heldPeriod =
      VastePeriode || Mode == 8 || Mode == 14 || Mode == 18 || Mode == 25 || Mode == 27 || Mode == 31 || Mode == 32;
  if (heldPeriod) {
    PeriodeSoort = 9;
    SelectPeriod = false;
  } else if (ItemGegeven || Settings.DitBoekjaar) {
    SetBookYearPeriod();
    SelectPeriod = false;
  } else {
    // The kind the user chose last in this list.
    EersteVulling = false;
    // The all-transactions list remembers a period kind of its own; the other lists that get here
    // share one. The period is computed first and then limited to what the book allows.
    ComputeOverLijstPeriod(*this, Mode == 24 ? Settings.AllePeriodeSoort : Settings.StdPeriodeSoort);
    LimitOverLijstPeriod(book, StartDatum, EindDatum);
  }
}

// Answers whether the window would have nothing to show, by running the same period and the same
// test as a real fill but stopping at the first transaction that qualifies. An error gives false,
// so it is never reported as an empty list.
bool TOverLijst::OpensEmpty() {
  if (EmptyListMessage(Mode, SelectieNaam(), ZoekExpressie).empty()) return false;
  try {
    InitPeriod();
    // As the window's first fill chooses, with the neutral transactions shown as every window
    // starts; the book's list, its marks and its settings stay as they are.
    neutralShown_ = true;
    int groupYear = -1, groupEntry = 0;
    bool any = false;
    for (WOSPointer w = book.FirstWOS(); w && !any; w = w->Next()) any = Qualifies(*w, groupYear, groupEntry);
    neutralShown_ = false;
    return !any;
  } catch (const std::exception& e) {
    neutralShown_ = false;
    ReportError(ekProcedure, kOverLijstModule, "OpensEmpty", e.what());
    return false;
  }
}

// Builds a list just for this question and shows the message. True means the user has been told,
// so a caller has no window left to open.
bool TellEmptyOverLijst(Book& book, Session& session, uint8_t mode, const TOverLijstStart& start) {
  TOverLijst list(book, session, mode, start);
  if (!list.OpensEmpty()) return false;
  ShowInformation(EmptyListMessage(mode, list.SelectieNaam(), list.ZoekExpressie));
  return true;
}

uint8_t TOverLijst::Classify(const Overschrijvingen& w) const { return classifier_.Classify(w); }

bool TOverLijst::PassesNeutralRule(const Overschrijvingen& w) const {
  // Classify runs only when neutral transactions are to be left out; its result 2 is the kind that
  // is then dropped.
  return neutralShown_ || book.Opties.NeutralOSInOSList || Classify(w) != 2;
}

bool TOverLijst::MemberOfYear(int bron, int entry) const {
  return IsBronInGroep(book, bron, entry);
}

// Decides for one transaction whether it belongs in the list. The cheap tests come first, so texts
// are searched only for transactions within the period. The two group arguments are a memory
// between calls: start a run with -1 and 0 and pass the same variables each time.
bool TOverLijst::Qualifies(const Overschrijvingen& w, int& groupYear, int& groupEntry) const {
  switch (Mode) {
    case 6: return (w.VanBron == BronNr || w.NaarBron == BronNr) && InPeriod(w);
    case 9: {
      if (GroepNr < 1 || !InPeriod(w)) return false;
      // The group's entry is looked up by book year, since its sources are recorded per year. As
      // long as transactions of the same year follow each other, the entry found last is used
      // again.
      if (w.Boekjaar != groupYear) {
        groupYear = w.Boekjaar;
        groupEntry = GroepEntryForYear(book, GroepNr, groupYear);
      }
      const bool van = MemberOfYear(w.VanBron, groupEntry), naar = MemberOfYear(w.NaarBron, groupEntry);
      // With source 3 in the group and 7 outside it, 3 to 7 is listed either way. A transaction
      // between two sources of the group has both sides inside and appears only when neutral ones
      // are shown.
      return Settings.ShowGroepNeutraal ? (van || naar) : (van != naar);
    }
    case 24: return InPeriod(w) && PassesNeutralRule(w);
    case 14: return InPeriod(w) && CheckZoekString(zoek_, w.Omschrijving) && PassesNeutralRule(w);
    case 31:
      // The remark number is tested before the remark's text is fetched, so a transaction without
      // a remark is passed over.
      return InPeriod(w) && w.OpmerkingNummer > 0 && CheckZoekString(zoek_, GetRemarkText(book, w.OpmerkingNummer)) &&
             PassesNeutralRule(w);
    case 26: return InPeriod(w) && w.RelatieNummer == RelatieNr && PassesNeutralRule(w);
    case 29: return !CodeTekst.empty() && InPeriod(w) && OverLijstUpper(w.Code) == OverLijstUpper(CodeTekst) && PassesNeutralRule(w);
    case 25: return w.Geimporteerd >= 2;
    case 8:
    case 18:
    case 27:
    case 32: {
      const int nr = Mode == 8 ? SelectieNr : 0;
      if (!(book.Selecties.Valid(nr) || nr == 0)) return false;
      const WSelecties& sel = book.Selecties[nr];
      // The totals windows' lists show what their row counted: that counterparty (also "none")
      // and that code, not any counterparty and every code that holds it.
      if (Mode == 27 && w.RelatieNummer != sel.RelatieNr) return false;
      if (Mode == 32 && OverLijstUpper(w.Code) != OverLijstUpper(sel.Code)) return false;
      return SelectieMatches(sel, zoek_, w) && InPeriod(w) && PassesNeutralRule(w);
    }
    default: return false;
  }
}

// Fills the book's list in book order, counting from 1, so that list number and data row are the
// same. The array is grown before each write and the count is set last, when all entries are in
// place. A transaction that drops out loses its mark, so nothing stays marked that the user cannot
// see.
void TOverLijst::ChooseTransactions() {
  book.ListWOSCount = 0;
  classifier_.Reset();
  int groupYear = -1, groupEntry = 0;
  const bool keepOthers = Mode == 24;  // the all-transactions list keeps no marks
  int n = 0;
  for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) {
    if (Qualifies(*w, groupYear, groupEntry)) {
      ++n;
      GrowWOSArray(book, n);
      book.ListWOS[static_cast<std::size_t>(n)] = book.WOS.HandleOf(w);
    } else if (!keepOthers) {
      w->Geselecteerd = 0;
    }
  }
  book.ListWOSCount = n;
}

// Rows are matched to transactions through the present list, so this must run before
// ChooseTransactions builds another one. The lower of the two counts is used, because grid and
// list need not be equally long.
void TOverLijst::SaveRowMarks(const TKVGridModel& g) {
  const int last = std::min(book.ListWOSCount, g.GetRows() - 1);
  for (int r = 1; r <= last; ++r)
    if (WOSPointer w = ListWOSAt(book, r)) w->Geselecteerd = g.IsRowMarked(r) ? 1 : 0;
}

// Marks go back by stored row, but the search for the current row follows the shown order, which
// sorting can change. GetDataRow translates between the two, and rows that stand for no
// transaction are skipped.
void TOverLijst::RestoreRowMarks(TKVGridModel& g) {
  const int col = g.SelectedColumn();
  if (col < 0 || col >= g.GetColumns()) return;
  for (int r = 1; r <= book.ListWOSCount && r < g.GetRows(); ++r)
    if (WOSPointer w = ListWOSAt(book, r); w && w->Geselecteerd) g.CellData(col, r) = true;
  g.CountMarkedRows();
  // The first marked row becomes the current row; a single remembered row is shown as the
  // current row, not as a marked one.
  for (int shown = 1; shown < g.GetRows(); ++shown) {
    const int stored = g.GetDataRow(shown);
    if (stored < 1 || stored > book.ListWOSCount) continue;
    WOSPointer w = ListWOSAt(book, stored);
    if (!w || !w->Geselecteerd) continue;
    g.SetCurrentRow(shown);
    if (g.MarkedRowCount == 1) {
      g.CellData(col, stored) = false;
      g.CountMarkedRows();
    }
    break;
  }
}

// The totals are cleared first, so a source or group that does not exist leaves zeros instead of
// the previous figures. Modes other than 6 and 9 have no opening balance and only add up the
// amounts of the chosen transactions in EindSaldo.
void TOverLijst::ReCalcSaldos() {
  try {
    TotInk = TotUit = StartSaldo = EindSaldo = 0;
    if (Mode == 6) {
      if (BronNr < 1 || !book.Bronnen.Valid(BronNr)) return;
      InUitBronVanTot(book, BronNr, StartDatum, EindDatum, TotInk, TotUit);
      const int sign = BronSaldoSign(book, BronNr);
      // With sign -1 the balances turn and in and out change places together, so the sum still
      // holds: -500 with 200 in and 50 out ends at -350, and is shown as 500 with 50 in and 200
      // out, ending at 350.
      if (sign == -1) std::swap(TotInk, TotUit);
      StartSaldo = sign * BronSaldoOnDate(book, BronNr, StartDatum, false);
      EindSaldo = sign * BronSaldoOnDate(book, BronNr, EindDatum, true);
    } else if (Mode == 9) {
      if (GroepNr < 1 || !book.Groepen.Valid(GroepNr)) return;
      InUitGroepVanTot(book, GroepNr, StartDatum, EindDatum, Settings.ShowGroepNeutraal, TotInk, TotUit);
      const int sign = GroepSaldoSign(book, GroepNr);
      if (sign == -1) std::swap(TotInk, TotUit);
      StartSaldo = sign * GroupSaldoOnDate(book, GroepNr, StartDatum, false);
      EindSaldo = sign * GroupSaldoOnDate(book, GroepNr, EindDatum, true);
    } else {
      for (int r = 1; r <= book.ListWOSCount; ++r)
        if (WOSPointer w = ListWOSAt(book, r)) EindSaldo += w->Bedrag;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstModule, "ReCalcSaldos", e.what());
  }
}

// The period text depends on how the period came about: fixed by the opener, chosen by the user,
// held by a selection, or the book year.
void TOverLijst::UpdateCaption() {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const std::string dates = " " + FormatDateTime(fs.ShortDateFormat, StartDatum, fs) + " t/m " +
                            FormatDateTime(fs.ShortDateFormat, EindDatum, fs);
  std::string suffix;
  if (VastePeriode) {
    suffix = ", Periode:" + dates;
  } else if (SelectPeriod) {
    static const char* const kinds[] = {"",  "", ", Deze maand:", ", Huidig boekjaar:", ", Vanaf vorige maand:",
                                        ", Deze week:", ", Vanaf vorige week:", ", Vanaf start boekhouding:"};
    // Only kinds 2 to 7 have a text in the table; the range test keeps any other number from
    // reading outside it and leaves just the dates.
    suffix = (PeriodeSoort >= 2 && PeriodeSoort <= 7 ? kinds[PeriodeSoort] : "") + dates;
  } else if (PeriodeSoort == psVast) {
    // The period a search or selection holds: its years when it runs over whole years, else its
    // days; the current book year would name a year the list need not show.
    int startYear = 0, startMonth = 0, startDay = 0, endYear = 0, endMonth = 0, endDay = 0;
    DecodeDate(StartDatum, startYear, startMonth, startDay);
    DecodeDate(EindDatum, endYear, endMonth, endDay);
    // From 1 January 2022 to 31 December 2023 reads "Boekjaren: 2022 t/m 2023", and one whole year
    // gives "Boekjaar: 2022". A period that ends on 30 December falls back to its dates.
    if (startMonth != 1 || startDay != 1 || endMonth != 12 || endDay != 31 || endYear < startYear)
      suffix = ", Periode:" + dates;
    else if (startYear == endYear)
      suffix = ", Boekjaar: " + std::to_string(startYear);
    else
      suffix = ", Boekjaren: " + std::to_string(startYear) + " t/m " + std::to_string(endYear);
  } else {
    const int y = session.SelBoekjaar > 0 ? std::min(session.CurBoekjaar, session.SelBoekjaar) : session.CurBoekjaar;
    suffix = ", Boekjaar: " + std::to_string(y);
  }
  const std::string q = "\"";
  // A name in double quotes after the list's kind; no empty quotes when there is no name (a book
  // without codes).
  const auto named = [&q](const std::string& name) { return name.empty() ? std::string() : " " + q + name + q; };
  std::string title;
  switch (Mode) {
    case 6: title = "Bron overschrijvingenlijst" + named(book.Bronnen.Valid(BronNr) ? book.Bronnen[BronNr].Naam : ""); break;
    case 8: title = "Selectie Overschrijvingen Lijst (" + SelectieNaam() + ")"; break;
    case 9: title = "Groep overschrijvingenlijst" + named(book.Groepen.Valid(GroepNr) ? book.Groepen[GroepNr].Naam : ""); break;
    case 14: title = "Zoek Omschrijving Lijst " + q + ZoekExpressie + q; break;
    case 18: title = "Zoek Overschrijvingen Lijst " + q + ZoekSelName + q; break;
    case 24: title = "Alle Overschrijvingen Lijst"; break;
    case 25: title = "Geimporteerde Overschrijvingen Lijst"; break;
    case 26: title = "Relatie overschrijvingenlijst" + named(GetRelatieName(book, RelatieNr)); break;
    case 27: {
      const WSelecties& s = book.Selecties[0];
      title = "Relatie " + GetRelatieName(book, s.RelatieNr) + " Overschrijvingen van/naar bron " +
              (book.Bronnen.Valid(s.VanBron) ? book.Bronnen[s.VanBron].Naam : "");
      break;
    }
    case 29: title = "Code overschrijvingenlijst" + named(CodeTekst); break;
    case 31: title = "Zoek Opmerking Lijst " + q + ZoekExpressie + q; break;
    case 32: title = "Overschrijvingen met Code Relatie " + book.Selecties[0].Code; break;
    default: break;
  }
  Caption = title + suffix;
}

// The order of the steps matters: marks are saved from the old list, the transactions are chosen,
// the grid is filled, and then the marks return. Filters come after the filling, as they work on
// the grid's contents.
void TOverLijst::ReFill(TKVGridModel& grid, TKVGridModel* toGrid) {
  try {
    // Source and group balances come from the book and are ready before the rows are filled. The
    // other modes add up the chosen list, so their call has to wait until after
    // ChooseTransactions.
    if (Mode == 6 || Mode == 9) ReCalcSaldos();
    // The fillers of modes 14, 26, 29 and 31 name the grid for prints and exports.
    const std::string q = "\"";
    switch (Mode) {
      case 14: Caption = "Overschrijvingen die voldoen aan de zoekopdracht " + q + ZoekExpressie + q; break;
      case 26: Caption = "Overschrijvingen met als relatie " + q + GetRelatieName(book, RelatieNr) + q; break;
      case 29: Caption = "Overschrijvingen met als code" + (CodeTekst.empty() ? std::string() : " " + q + CodeTekst + q); break;
      case 31:
        Caption = "Overschrijvingen met opmerkingen die voldoen aan de zoekopdracht " + q + ZoekExpressie + q;
        break;
      default: break;
    }
    if (Mode != 24) SaveRowMarks(grid);
    ChooseTransactions();
    switch (Kind()) {
      case TOverLijstKind::Bron: FillOverLijst(grid); break;
      case TOverLijstKind::Groep: FillGroepLijst(grid); break;
      default: FillZoekSelData(grid); break;
    }
    if (toGrid && Mode == 6 && Settings.ShowToekOS && !VastePeriode) FillToekOSList(*toGrid, grid);
    if (Mode != 24) RestoreRowMarks(grid);
    // The grid's name is taken here, before UpdateCaption replaces the caption with the window's
    // title and period.
    DataGridName = Caption;
    grid.DataGridName = Caption;
    if (Mode != 6 && Mode != 9) ReCalcSaldos();
    grid.GetFilterColTypes(1);
    grid.ApplyFilters();
    UpdateCaption();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstModule, "ReFillGrid", e.what());
  }
}

// The widths are read while the grid still has its old columns; only then is the switch flipped,
// the grid laid out anew and filled. Tags outside the optional columns are ignored, so a fixed
// column cannot be hidden this way.
void TOverLijst::ToggleColumn(int tag, TKVGridModel& grid, TKVGridModel* toGrid) {
  if (tag < kFirstColumnTag || tag >= kFirstColumnTag + kColumnTagCount) return;
  GetExtraColWidths(grid);
  const int index = ColumnIndexOfTag(Kind(), tag);
  SelItemsRecord& k = Kolommen();
  k.ItemChecked[static_cast<std::size_t>(index)] = !k.ItemChecked[static_cast<std::size_t>(index)];
  InitColumns(grid, toGrid);
  ReFill(grid, toGrid);
}

void TOverLijst::ToggleDagSaldo(TKVGridModel& grid, TKVGridModel* toGrid) {
  Settings.ShowDagSaldo = !Settings.ShowDagSaldo;
  // The setting changes in any case, but a refill is needed only where a balance column is shown.
  if (Kind() != TOverLijstKind::Selectie && Kolommen().ItemChecked[static_cast<std::size_t>(SaldoIndex())])
    ReFill(grid, toGrid);
}

// The setting affects both which transactions are chosen and the group's totals, so everything is
// filled again.
void TOverLijst::ToggleGroepNeutraal(TKVGridModel& grid, TKVGridModel* toGrid) {
  Settings.ShowGroepNeutraal = !Settings.ShowGroepNeutraal;
  ReFill(grid, toGrid);
}

// The option belongs to the book and not to this window, and Init switches it on again for the
// next one.
void TOverLijst::ToggleNeutralOS(TKVGridModel& grid, TKVGridModel* toGrid) {
  book.Opties.NeutralOSInOSList = !book.Opties.NeutralOSInOSList;
  ReFill(grid, toGrid);
}

}  // namespace kv
