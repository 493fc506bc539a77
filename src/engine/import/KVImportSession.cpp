#include "engine/import/KVImportSession.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_set>
#include <cmath>
#include <exception>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportOptions.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr int kUnknown = INT_MIN;

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

// Blanks and control characters off both ends, as the composed description is trimmed.
std::string TrimControls(const std::string& text) {
  std::size_t a = 0, b = text.size();
  while (a < b && static_cast<unsigned char>(text[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(text[b - 1]) <= ' ') --b;
  return text.substr(a, b - a);
}

bool IsPinName(const std::string& naam) {
  if (naam.size() <= 3) return false;
  const std::string head = UpperCase(naam.substr(0, 3));
  return head == "GEA" || head == "BEA";
}

}  // namespace

// --- Line states -------------------------------------------------------------------------------

const TImportHistoryIndex* TImportSession::HistoryIndex() {
  if (!UseIndexes) return nullptr;
  history_.Ensure(ctx.book);
  return &history_;
}

const TRecognitionIndex* TImportSession::RecognitionIndex() {
  if (!UseIndexes) return nullptr;
  recognition_.Ensure(ctx.book);
  return &recognition_;
}

void TImportSession::BookChanged() {
  cacheValid_ = false;
  history_.Invalidate();
  dateView_.Clear();
  osKeys_.clear();
  osKeysBuilt_ = false;
}

// -0 and 0 are one amount, as == sees them.
TImportSession::TOSKey TImportSession::OSKey(int van, int naar, double datum, double bedrag) {
  TOSKey k{van, naar, 0, 0};
  datum += 0.0;
  bedrag += 0.0;
  std::memcpy(&k.datum, &datum, sizeof datum);
  std::memcpy(&k.bedrag, &bedrag, sizeof bedrag);
  return k;
}

std::size_t TImportSession::TOSKeyHash::operator()(const TOSKey& k) const {
  uint64_t h = Mix(static_cast<uint64_t>(k.van), static_cast<uint64_t>(k.naar));
  return static_cast<std::size_t>(Mix(Mix(h, k.datum), k.bedrag));
}

bool TImportSession::HasOS(int van, int naar, TDateTime boekDatum, double bedrag) {
  if (!UseIndexes || std::isnan(boekDatum) || std::isnan(bedrag)) {
    for (WOSPointer p = ctx.book.FirstWOS(); p; p = p->Next())
      if (p->NaarBron == naar && p->VanBron == van && p->BoekDatum == boekDatum && p->Bedrag == bedrag) return true;
    return false;
  }
  EnsureLineCache();
  if (!osKeysBuilt_) {
    osKeys_.clear();
    osKeys_.reserve(static_cast<std::size_t>(ctx.book.WOS.Count()));
    for (WOSPointer p = ctx.book.FirstWOS(); p; p = p->Next()) osKeys_.insert(OSKey(p->VanBron, p->NaarBron, p->BoekDatum, p->Bedrag));
    osKeysBuilt_ = true;
  }
  return osKeys_.count(OSKey(van, naar, boekDatum, bedrag)) != 0;
}

// What the cached answers depend on, cheaply: the book as the history sees it, the list of
// lines (a file read anew gives FileLoaded) and the window's double options.
uint64_t TImportSession::LineStamp() {
  uint64_t h = TImportHistoryIndex::Fingerprint(ctx.book);
  h = Mix(h, static_cast<uint64_t>(ctx.ImportRecCount + 1));
  h = Mix(h, reinterpret_cast<uintptr_t>(ctx.ImportRecs.data()));
  h = Mix(h, static_cast<uint64_t>(ctx.DubbeleDagen));
  h = Mix(h, ctx.DubbeleNietImporteren ? 1 : 0);
  if (ctx.ImportRecCount >= 0) {
    const ImportRec& last = ctx.ImportRecs[static_cast<std::size_t>(ctx.ImportRecCount)];
    h = Mix(h, static_cast<uint32_t>(ctx.ImportRecs[0].ImportCode));
    h = Mix(h, static_cast<uint32_t>(last.ImportCode));
  }
  return h;
}

void TImportSession::EnsureLineCache() {
  if (!UseIndexes) return;
  const uint64_t h = LineStamp();
  history_.Ensure(ctx.book);
  if (cacheValid_ && h == cacheStamp_) return;
  const std::size_t n = static_cast<std::size_t>(std::max(ctx.ImportRecCount + 1, 0));
  importedCache_.assign(n, kUnknown);
  doubleCache_.assign(n, -1);
  statusCache_.assign(n, TImportStatus{});
  dateView_.Build(ctx.book);
  osKeys_.clear();
  osKeysBuilt_ = false;
  cacheStamp_ = h;
  cacheValid_ = true;
}

void TImportSession::Booked(WOSPointer x) {
  // Only inside a series is it certain that the indexes were brought up to date just before the
  // booking (the line was shown right before it); otherwise everything is gathered anew.
  if (!UseIndexes || !x || !cacheValid_ || !Series) {
    BookChanged();
    return;
  }
  history_.NoteInserted(ctx.book, x);
  recognition_.NoteInserted(ctx.book, x);
  // Only lines with the transaction's keys may now count as booked; any line may have become a
  // suspected double of it. The date view still reaches it (it is only added to).
  for (int i = 0; i <= ctx.ImportRecCount; ++i) {
    const ImportRec& r = ctx.ImportRecs[static_cast<std::size_t>(i)];
    if (r.Formaat == x->ImportBanknummer && r.ImportCode == x->ImportCode && r.EigenRekNr == x->Rekeningnummer)
      importedCache_[static_cast<std::size_t>(i)] = kUnknown;
  }
  std::fill(doubleCache_.begin(), doubleCache_.end(), static_cast<int8_t>(-1));
  if (osKeysBuilt_) osKeys_.insert(OSKey(x->VanBron, x->NaarBron, x->BoekDatum, x->Bedrag));
  cacheStamp_ = LineStamp();
}

int TImportSession::LineImported(int index) {
  if (index < 0 || index > ctx.ImportRecCount) return -1;
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(index)];
  if (!UseIndexes) {
    TImportStatus st;
    const int r = IsRecImported(ctx.book, ctx.session, rec.EigenRekNr, rec.ImportCode, rec.Formaat, &st, nullptr);
    if (r != -1) {
      ctx.ImportStatusTekst = st.Tekst;
      ctx.ImportStatusOmschrijving = st.Omschrijving;
    }
    return r;
  }
  if (!cacheValid_) EnsureLineCache();
  const std::size_t i = static_cast<std::size_t>(index);
  if (importedCache_[i] == kUnknown)
    importedCache_[i] = IsRecImported(ctx.book, ctx.session, rec.EigenRekNr, rec.ImportCode, rec.Formaat,
                                      &statusCache_[i], &history_);
  if (importedCache_[i] != -1) {
    ctx.ImportStatusTekst = statusCache_[i].Tekst;
    ctx.ImportStatusOmschrijving = statusCache_[i].Omschrijving;
  }
  return importedCache_[i];
}

bool TImportSession::LineDouble(int index) {
  if (index < 0 || index > ctx.ImportRecCount) return false;
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(index)];
  WOSPointer found = nullptr;
  if (!UseIndexes) return DoubleOS(ctx, rec, index, found);
  if (!cacheValid_) EnsureLineCache();
  int8_t& d = doubleCache_[static_cast<std::size_t>(index)];
  if (d < 0) d = DoubleOS(ctx, rec, index, found, &dateView_) ? 1 : 0;
  return d == 1;
}

bool TImportSession::IsNewLine(int index) {
  if (LineImported(index) != -1) return false;
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(index)];
  return !(CheckDoNotImpDoubles(ctx, rec) && LineDouble(index));
}

TImportLineState TImportSession::LineState(int index) {
  if (LineImported(index) >= 0) return TImportLineState::Imported;
  return LineDouble(index) ? TImportLineState::Double : TImportLineState::New;
}

int TImportSession::FindNextNew(int index) {
  EnsureLineCache();
  try {
    for (int i = std::max(index, 0); i <= ctx.ImportRecCount; ++i) {
      ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(i)];
      if (ctx.CurImportRec.Formaat != 0) ctx.FormatId = ctx.CurImportRec.Formaat;
      if (IsNewLine(i)) return i;
    }
  } catch (const std::exception& e) {
    ReportError(2, kImportFormModule, "FindNextNew", e.what());
  }
  return -1;
}

int TImportSession::FindPrevNew(int index) {
  EnsureLineCache();
  try {
    for (int i = std::min(index, ctx.ImportRecCount); i >= 0; --i) {
      ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(i)];
      if (ctx.CurImportRec.Formaat != 0) ctx.FormatId = ctx.CurImportRec.Formaat;
      if (IsNewLine(i)) return i;
    }
  } catch (const std::exception& e) {
    ReportError(2, kImportFormModule, "FindPrevNew", e.what());
  }
  return -1;
}

// --- Navigation ----------------------------------------------------------------------------------

void TImportSession::FileLoaded() {
  GeenNieuwe = !(ctx.FileRead && ctx.ImportRecCount >= 0);
  GeenEigenBronGemeld = false;
  ctx.CurIndex = 0;
  BookChanged();
  UpdateFields(TImportMove::Stay, true);
}

void TImportSession::ClearFields() {
  Fields = TImportLineFields{};
  OSOmschrijving.clear();
  EigenBron = 0;
  Saldo = TImportSaldoRegel{};
}

void TImportSession::UpdateFields(TImportMove move, bool messages, bool force, bool show, bool ctrl, bool shift) {
  try {
    EnsureLineCache();
    const int last = ctx.ImportRecCount;
    bool toShow = false;
    if (ctx.FileRead && last >= 0 && (!GeenNieuwe || ctrl || force)) {
      int idx = std::clamp(ctx.CurIndex, 0, last);
      switch (move) {
        case TImportMove::First: idx = 0; break;
        case TImportMove::Next: idx = std::min(idx + 1, last); break;
        case TImportMove::Prev: idx = std::max(idx - 1, 0); break;
        case TImportMove::Last: idx = last; break;
        case TImportMove::Stay: break;
      }
      if (!AlleenNieuwe || ctrl || force) {
        toShow = true;
      } else {
        const bool backward = move == TImportMove::Prev || move == TImportMove::Last;
        int found = backward ? FindPrevNew(idx) : FindNextNew(idx);
        if (found < 0) found = backward ? FindNextNew(0) : FindPrevNew(last);
        if (found < 0) {
          idx = 0;
          GeenNieuwe = true;
          ClearFields();
        } else {
          idx = found;
          toShow = true;
        }
      }
      ctx.CurIndex = idx;
      ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(idx)];
      if (ctx.CurImportRec.Formaat != 0) ctx.FormatId = ctx.CurImportRec.Formaat;
    }
    if (toShow) ShowLine(show);

    const bool lineThere = ctx.ImportRecCount >= 0 && ctx.CurIndex >= 0 && ctx.CurIndex <= ctx.ImportRecCount;
    const bool doNotImp = lineThere && CheckDoNotImpDoubles(ctx, ctx.CurImportRec);
    Fields.ImportState = doNotImp ? "(Importeren: Nee)" : "(Importeren: Ja)";
    if (toShow) {
      const TImportBronBoxes boxes{Fields.VanBron, Fields.NaarBron};
      AutoOS = ShowMachtigingID(ctx.book, ctx.session, ctx.CurImportRec, boxes, AutoToekOs);
      if (AutoOS.PanelTonen) Fields.AutoOrToekOS = AutoOS.Aangevinkt;
      if (AutoOS.OpmerkingGezet) Fields.Opmerking = AutoOS.Opmerking;
    }
    if (GeenNieuwe && messages && !ctrl && !shift)
      ShowInformation("Geen nieuwe overschrijvingen gevonden!\r\n\r\nDeaktiveer de optie \"Toon alleen nieuwe "
                      "overschrijvingen\" als u de overschrijvingen nogmaals wilt importeren.");

    if (Series) return;
    Counts = CountLines();
    StatusTekst = "-";
    StatusHint.clear();
    if (lineThere) {
      ctx.ImportStatusTekst = "Nog niet geïmporteerd";
      ctx.ImportStatusOmschrijving.clear();
      if (LineImported(ctx.CurIndex) == -1) {
        WOSPointer found = nullptr;
        DoubleOS(ctx, ctx.CurImportRec, ctx.CurIndex, found, UseIndexes ? &dateView_ : nullptr);  // leaves its status text
      }
      StatusTekst = ctx.ImportStatusTekst;
      StatusHint = ctx.ImportStatusOmschrijving.empty() ? "-" : ctx.ImportStatusOmschrijving;
    }
  } catch (const std::exception& e) {
    ReportError(2, kImportFormModule, "UpdateFields", e.what(), "",
                "Record:" + std::to_string(ctx.CurIndex) + " action:" + std::to_string(static_cast<int>(move)));
  }
}

void TImportSession::ShowLine(bool show) {
  const ImportRec& rec = ctx.CurImportRec;
  const Book& book = ctx.book;
  const Session& s = ctx.session;
  const int slot = rec.Formaat != 0 ? rec.Formaat : ctx.FormatId;
  const WBankFormat* format = ctx.Format(slot);
  const bool metCode = format && format->MetCode != 0;
  auto clean = [this](const std::string& t) { return Herkenning.DubbeleSpaties ? CollapseSpaces(t) : t; };

  filling_ = true;
  RelatieHandmatig = false;
  GeimporteerdeCode = rec.Code;
  if (slot == 2) Fields.Code = clean(rec.Rubriek);
  else Fields.Code = metCode ? rec.Code : "";
  Fields.Opmerking = rec.Opmerking;
  Fields.IncassantID = rec.IncassantID;
  Fields.MachtigingID = rec.MachtigingID;
  Fields.Kenmerk = rec.Kenmerk;

  // The own account.
  if (!rec.EigenRekening.empty()) {
    Fields.EigenRekening = FormatIBAN(book.Opties.IBANFormated, rec.EigenRekening);
    if (RekNrToNumber(Fields.EigenRekening) != rec.EigenRekNr || rec.EigenRekNr == 0)
      Fields.EigenRekening += " (" + std::to_string(rec.EigenRekNr) + ")";
  } else if (rec.EigenRekNr > 0) {
    Fields.EigenRekening = std::to_string(rec.EigenRekNr);
  } else if (const int b = FindBronByBankFormat(book, slot); b >= 1 && book.Bronnen.Valid(b)) {
    const WBronnen& bron = book.Bronnen[b];
    Fields.EigenRekening = (bron.IBANRekeningnummer.empty() ? bron.Naam : bron.IBANRekeningnummer) + " (Bankformaat standaard)";
  } else {
    Fields.EigenRekening = "onbekend";
  }

  // The counter account.
  if (!rec.TegenRekening.empty()) {
    Fields.TegenRekening = rec.TegenRekening;
    Fields.TegenRekeningHint = rec.TegenRekNr == 0 ? "Rekeningnummer: 0 (Onbekend formaat)"
                                                   : "Rekeningnummer: " + std::to_string(rec.TegenRekNr);
  } else {
    Fields.TegenRekening = rec.TegenRekNr > 0 ? std::to_string(rec.TegenRekNr) : "";
    Fields.TegenRekeningHint.clear();
  }

  // The imported name; format 1 tells PIN lines by their name.
  Fields.Naam = clean(rec.Naam);
  Fields.PinRegel = slot == 1 && IsPinName(rec.Naam);
  Fields.RelatieInOmschr = Fields.PinRegel ? RelatieInOmschrPin : RelatieInOmschr;

  // The description: the memo, or the four line fields.
  if (ShowsDescriptionMemo(slot, ctx.FilterLoaded)) {
    std::string d = rec.Omschrijving;
    if (slot == 14 && d.size() >= 2 && d.compare(d.size() - 2, 2, ", ") == 0) d.resize(d.size() - 2);
    Fields.Omschrijving = clean(d);
    Fields.OmsRegels = {};
    Fields.OmsRegelAan = {};
  } else {
    Fields.Omschrijving.clear();
    for (std::size_t k = 0; k < 4; ++k) {
      Fields.OmsRegels[k] = clean(rec.OmsRegels[k]);
      Fields.OmsRegelAan[k] = !Fields.OmsRegels[k].empty();
    }
  }
  filling_ = false;
  MakeOmschrijving();

  FillOwnSource(ImportLineYear(book, s, rec));
  if (!Series) Saldo = SaldoRegel();

  if (show && AutoBronherkenning) {
    TImportBronBoxes boxes{Fields.VanBron, Fields.NaarBron};
    BronHerkenning = RaadBron2(ctx.book, s, rec, OSOmschrijving, Herkenning, boxes, RecognitionIndex());
    Fields.VanBron = boxes.VanBron;
    Fields.NaarBron = boxes.NaarBron;
  }
  if (show) {
    const TImportBronBoxes boxes{Fields.VanBron, Fields.NaarBron};
    TRelatieHerkenning relatie;
    if (RaadRelatie(ctx.book, rec, boxes, RelatieHandmatig, relatie, RecognitionIndex())) {
      RelatieHerkenning = relatie;
      Fields.RelatieTekst = relatie.BoxTekst;
    }
    const TCodeVoorspelling code =
        PredictCode(book, rec, Fields.Code, GeimporteerdeCode, CodeVervangenInBoek(book), boxes);
    Fields.Code = code.Code;
    CodeGroen = code.Groen;
    MakeOmschrijving();
  }
}

void TImportSession::FillOwnSource(int year) {
  const Book& book = ctx.book;
  const ImportRec& rec = ctx.CurImportRec;
  const int slot = rec.Formaat != 0 ? rec.Formaat : ctx.FormatId;
  auto activeIn = [&](int b) { return book.Bronnen.Valid(b) && book.Bronnen[b].ActiveIn(year); };
  int own = rec.Bij ? rec.NaarBron : rec.VanBron;
  if (!activeIn(own)) own = FindBronByRekeningNr(book, year, true, rec.EigenRekNr);
  if (own < 1) own = FindBronByBankFormat(book, slot);
  if (own < 1 && !GeenEigenBronGemeld) {
    GeenEigenBronGemeld = true;
    ShowInformation("Het importbestand bevat geen rekeningnummer of Kasvolo kan geen bron vinden met rekeningnummer " +
                    std::to_string(rec.EigenRekNr) + " in het jaar " + std::to_string(year) +
                    "!\r\n\r\nVul uw bankrekeningnummer in bij de eigenschappen van uw bankrekeningbron of selecteer "
                    "een standaard bankrekeningbron via de \"Standaard bronnen\" functie op de instellingen tab.");
  }
  if (activeIn(own)) {
    EigenBron = own;
    Fields.VanBron = rec.Bij ? 0 : own;
    Fields.NaarBron = rec.Bij ? own : 0;
  } else {
    EigenBron = 0;
    Fields.VanBron = 0;
    Fields.NaarBron = 0;
  }
}

// --- Texts -----------------------------------------------------------------------------------------

void TImportSession::MakeOmschrijving() {
  if (filling_) return;
  const int slot = ctx.CurImportRec.Formaat != 0 ? ctx.CurImportRec.Formaat : ctx.FormatId;
  std::string d;
  if (DescriptionFromLineFields(slot, ctx.FilterLoaded)) {
    for (std::size_t k = 0; k < 4; ++k)
      if (Fields.OmsRegelAan[k] && !Fields.OmsRegels[k].empty()) d += Fields.OmsRegels[k] + " ";
  } else {
    d = Fields.Omschrijving + " ";
  }
  const std::string r = Fields.RelatieInOmschr && !Fields.Naam.empty() ? Fields.Naam + " " : "";
  const std::string t = Fields.TegenRekeningInOmschr && !Fields.TegenRekening.empty() ? Fields.TegenRekening + " " : "";
  static constexpr const char* kOrders[7] = {"DRT", "DRT", "DTR", "TDR", "TRD", "RDT", "RTD"};
  const int order = OmschrijvingVolgorde >= 1 && OmschrijvingVolgorde <= 6 ? OmschrijvingVolgorde : 1;
  std::string out;
  for (const char* p = kOrders[order]; *p; ++p) {
    const std::string& part = *p == 'D' ? d : *p == 'R' ? r : t;
    if (TrimControls(part).empty()) continue;  // an empty part leaves no empty line
    if (!out.empty()) out += "\r\n";
    out += part;
  }
  const WBankFormat* format = ctx.Format(slot);
  if (!(format && format->MetCode != 0) && CodeImporteren && !Fields.Code.empty()) out += Fields.Code + " ";
  OSOmschrijving = TrimControls(out);
}

TImportCounts TImportSession::CountLines() {
  TImportCounts c;
  EnsureLineCache();
  c.Aantal = ctx.ImportRecCount + 1;
  for (int i = 0; i <= ctx.ImportRecCount; ++i) {
    if (LineImported(i) != -1) continue;
    if (LineDouble(i)) ++c.MogelijkDubbel;
    else ++c.Nieuw;
  }
  return c;
}

TImportSaldoRegel TImportSession::SaldoRegel() {
  TImportSaldoRegel out;
  if (EigenBron < 1) {
    out.Tekst = "?";
    return out;
  }
  EnsureLineCache();
  const Session& s = ctx.session;
  const int cur = ctx.CurIndex;
  const int64_t own = ctx.CurImportRec.EigenRekNr;
  double b = BronYearSaldo(ctx.book, EigenBron, ctx.book.LastBoekjaar);
  for (int j = cur + 1; j <= ctx.ImportRecCount; ++j) {
    const ImportRec& r = ctx.ImportRecs[static_cast<std::size_t>(j)];
    if (r.EigenRekNr != own || LineImported(j) == -1) continue;
    b += r.Bij ? -r.Bedrag : r.Bedrag;
  }
  const bool skipDoubles = CheckDoNotImpDoubles(ctx, ctx.CurImportRec);
  for (int j = 0; j <= cur && j <= ctx.ImportRecCount; ++j) {
    const ImportRec& r = ctx.ImportRecs[static_cast<std::size_t>(j)];
    if (r.EigenRekNr != own || LineImported(j) != -1) continue;
    if (skipDoubles && j != cur && LineDouble(j)) continue;
    const double after = b + (r.Bij ? r.Bedrag : -r.Bedrag);
    if (j == cur) {
      out.Tekst = FormatBedrag(s, b) + (r.Bij ? " + " : " - ") + FormatBedrag(s, r.Bedrag) + " = " + FormatBedrag(s, after);
      if (r.Saldo != 0) {
        out.Tekst += " (Geïmporteerd: " + FormatBedrag(s, r.Saldo) + ")";
        out.Rood = std::fabs(r.Saldo - after) >= 0.01 - 1e-9;
      }
    }
    b = after;
  }
  return out;
}

bool TImportSession::CheckImportComplete() {
  try {
    if (ctx.ImportRecCount < 0) return false;
    EnsureLineCache();
    for (int i = 0; i <= ctx.ImportRecCount; ++i)
      if (IsNewLine(i)) return false;
    ctx.book.Opties.LastImportCheck = ctx.session.Clock().Now();
    return true;
  } catch (const std::exception& e) {
    ReportError(2, kImportFormModule, "CheckImportComplete", e.what());
    return false;
  }
}

// --- Marks -----------------------------------------------------------------------------------------

void TImportSession::NietImporterenExecute() {
  if (ctx.ImportRecCount < 0 || ctx.CurIndex < 0 || ctx.CurIndex > ctx.ImportRecCount) return;
  AddImportedMark(ctx.book, ctx.session, ctx.CurImportRec, HistoryIndex());
  BookChanged();
  UpdateFields(TImportMove::Stay);
  CheckImportComplete();
}

int TImportSession::MarkAsImportedExecute() {
  int marked = 0;
  if (ctx.ImportRecCount >= 0) {
    // The index knows the marks from before; the ones added here are kept aside, so that two
    // equal lines get one mark, as the plain walk gives.
    const TImportHistoryIndex* index = HistoryIndex();
    std::unordered_set<uint64_t> added;
    for (int i = 0; i <= ctx.ImportRecCount; ++i) {
      ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(i)];
      const ImportRec& r = ctx.CurImportRec;
      const uint64_t key = Mix(Mix(r.Formaat, static_cast<uint32_t>(r.ImportCode)), static_cast<uint32_t>(RekNrKey(r.EigenRekNr)));
      if (index && added.count(key)) {
        bool same = false;  // a hash collision must not swallow a line: look at the new marks
        for (int m = ctx.book.ImportedRecs.Count(); m >= 1 && !same; --m) {
          const ImportedRec& x = ctx.book.ImportedRecs[m];
          same = x.Bank == r.Formaat && x.Code == r.ImportCode && x.Rekening == RekNrKey(r.EigenRekNr);
        }
        if (same) continue;
      }
      if (AddImportedMark(ctx.book, ctx.session, r, index)) {
        ++marked;
        added.insert(key);
      }
    }
    BookChanged();
    UpdateFields(TImportMove::Stay);
  }
  CheckImportComplete();
  return marked;
}

void TImportSession::ImporteergeschiedenisWissenExecute() {
  ShowInformation("Vanaf versie 2.5.0 wist deze functie alleen de \"Niet importeren overschrijvingen\" geschiedenis. "
                  "Geïmporteerde overschrijvingen die uit de boekhouding verwijderd zijn, worden nu automatisch weer "
                  "als nieuw herkend");
  const int answer = AskYesNoCancel("Importeergeschiedenis van alle banken wissen kies JA/YES.\rAlleen de geschiedenis "
                                    "van de huidige bank wissen kies NEE/NO.\rOm deze functie niet uit te voeren kies "
                                    "Annuleren/Cancel.");
  if (answer == mrYes) ctx.book.ImportedRecs.SetCount(0);
  else if (answer == mrNo) BlankImportedMarks(ctx.book, ctx.FormatId);
  GeenNieuwe = false;
  BookChanged();
  UpdateFields(TImportMove::Stay);
}

}  // namespace kv
