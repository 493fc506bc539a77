#include "engine/import/KVImportSession.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <unordered_set>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportOptions.h"
#include "engine/import/KVStatementSaldo.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr int kUnknown = INT_MIN;
// Up to this many transactions booked apart from their date, HasOS looks among them one by one.
constexpr std::size_t kFewBookedApart = 64;

uint64_t ImportSessionMix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

// What ties a booked transaction to its line: format, import code and own account.
uint64_t BookedKey(int formaat, int64_t code, int64_t account) {
  return ImportSessionMix(ImportSessionMix(static_cast<uint64_t>(formaat), static_cast<uint64_t>(code)), static_cast<uint64_t>(account));
}

// -0 and 0 are one amount, as == sees them.
uint64_t AmountKey(double bedrag) {
  bedrag += 0.0;
  uint64_t bits = 0;
  std::memcpy(&bits, &bedrag, sizeof bedrag);
  return bits;
}

// Blanks and control characters off both ends, as the composed description is trimmed.
std::string TrimControls(const std::string& text) {
  std::size_t a = 0, b = text.size();
  while (a < b && static_cast<unsigned char>(text[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(text[b - 1]) <= ' ') --b;
  return text.substr(a, b - a);
}

// The current line's "Saldo:": the balance before it, its amount and the balance after; with the
// balance the file gave, red when that differs by a cent or more.
TImportSaldoRegel SaldoRegelOf(const Session& s, double before, bool bij, const ImportRec& r, double after) {
  TImportSaldoRegel out;
  out.Tekst = FormatBedrag(s, before) + (bij ? " + " : " - ") + FormatBedrag(s, r.Bedrag) + " = " + FormatBedrag(s, after);
  if (r.SaldoBekend) {
    out.Tekst += " (Geïmporteerd: " + FormatBedrag(s, r.Saldo) + ")";
    out.Rood = std::fabs(r.Saldo - after) >= 0.01 - 1e-9;
  }
  return out;
}

// Walks the lines from `from` a step at a time, each becoming the current line (and its format
// the current format, when it names one), up to the first new line; -1 when there is none.
int FindNewLine(TImportSession& session, int from, int step, const char* routine) {
  TImportContext& ctx = session.ctx;
  try {
    for (int i = from; i >= 0 && i <= ctx.ImportRecCount; i += step) {
      ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(i)];
      if (ctx.CurImportRec.Formaat != 0) ctx.FormatId = ctx.CurImportRec.Formaat;
      if (session.IsNewLine(i)) return i;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, routine, e.what());
  }
  return -1;
}

}  // namespace

// --- The line's own texts ----------------------------------------------------------------------

std::string OwnAccountText(const Book& book, const ImportRec& rec, int slot, bool formatIBAN) {
  if (!rec.EigenRekening.empty()) {
    std::string text = FormatIBAN(formatIBAN, rec.EigenRekening);
    if (RekNrToNumber(text) != rec.EigenRekNr) text += " (" + std::to_string(rec.EigenRekNr) + ")";
    return text;
  }
  if (rec.EigenRekNr > 0) return std::to_string(rec.EigenRekNr);
  const int bron = FindBronByBankFormat(book, slot);
  if (bron > 0) {
    const WBronnen& b = book.Bronnen[bron];
    return (b.IBANRekeningnummer.empty() ? b.Naam : b.IBANRekeningnummer) + " (Bankformaat standaard)";
  }
  return "onbekend";
}

TTegenRekeningTekst TegenRekeningText(const ImportRec& rec) {
  TTegenRekeningTekst t;
  if (!rec.TegenRekening.empty()) {
    t.Tekst = rec.TegenRekening;
    t.Hint = rec.TegenRekNr == 0 ? "Rekeningnummer: 0 (Onbekend formaat)"
                                 : "Rekeningnummer: " + std::to_string(rec.TegenRekNr);
  } else if (rec.TegenRekNr > 0) {
    t.Tekst = std::to_string(rec.TegenRekNr);
  }
  return t;
}

bool IsPinLine(const ImportRec& rec, int slot) {
  if (slot != 1 || rec.Naam.size() <= 3) return false;
  const std::string head = rec.Naam.substr(0, 3);
  return head == "GEA" || head == "BEA";
}

bool HasOwnAccount(const ImportRec& rec) { return rec.EigenRekNr > 0 || !AccountTextKey(rec.EigenRekening).empty(); }

bool BronHoldsOwnAccount(const WBronnen& b, const ImportRec& rec) {
  if (rec.EigenRekNr > 0) return b.Rekeningnummer == rec.EigenRekNr;
  const std::string key = AccountTextKey(rec.EigenRekening);
  return !key.empty() && AccountTextKey(b.IBANRekeningnummer) == key;
}

int FindOwnSource(const Book& book, const ImportRec& rec, int year, int slot) {
  const auto active = [&](int b) { return book.Bronnen.Valid(b) && book.Bronnen[b].ActiveIn(year); };
  const int named = rec.Bij ? rec.NaarBron : rec.VanBron;
  if (active(named)) return named;
  // By its number, or an account that reads as no number by its text: bank accounts first.
  const int byAccount =
      HasOwnAccount(rec)
          ? FindBronWhere(book, year, true, [&rec](const WBronnen& b) { return BronHoldsOwnAccount(b, rec); })
          : 0;
  if (byAccount > 0) return active(byAccount) ? byAccount : 0;
  const int standard = FindBronByBankFormat(book, slot);
  return active(standard) ? standard : 0;
}

std::string NoOwnSourceText(const ImportRec& rec, int year) {
  const std::string account =
      rec.EigenRekNr == 0 && !rec.EigenRekening.empty() ? rec.EigenRekening : std::to_string(rec.EigenRekNr);
  return "Het importbestand bevat geen rekeningnummer of Kasvolo kan geen bron vinden met rekeningnummer " +
         account + " in het jaar " + std::to_string(year) + "!\r\n\r\n" +
         "Vul uw bankrekeningnummer in bij de eigenschappen van uw bankrekeningbron of selecteer een standaard "
         "bankrekeningbron via de \"Standaard bronnen\" functie op de instellingen tab.";
}

// --- Line states -------------------------------------------------------------------------------

const TImportHistoryIndex* TImportSession::HistoryIndex() {
  if (!UseIndexes) return nullptr;
  history_.Ensure(ctx.book);
  return &history_;
}

const TImportPairing& TImportSession::Pairing() {
  const uint64_t stamp = LineStamp();
  if (!ownersValid_ || ownersStamp_ != stamp) {
    pairing_.Build(ctx.book, ctx, HistoryIndex());
    doubleWalks_.Clear();  // what a walk found untaken was the old pairing's
    ownersStamp_ = stamp;
    ownersValid_ = true;
  }
  return pairing_;
}

int TImportSession::MarkLine() {
  if (ctx.ImportRecCount < 0 || ctx.CurIndex < 0 || ctx.CurIndex > ctx.ImportRecCount) return 0;
  const int m = AddImportedMark(ctx.book, ctx.session, ctx.CurImportRec, HistoryIndex(), LineRef(ctx.CurIndex));
  if (m > 0) BookChanged();
  return m;
}

WOSPointer TImportSession::BookedFrom(int index) {
  if (index < 0 || index > ctx.ImportRecCount) return nullptr;
  WOSPointer booked = nullptr;
  IsLineImported(ctx.book, ctx.session, ctx.ImportRecs[static_cast<std::size_t>(index)], nullptr, HistoryIndex(),
                 LineRef(index), &booked);
  return booked;
}

const TRecognitionIndex* TImportSession::RecognitionIndex() {
  if (!UseIndexes) return nullptr;
  // Checked once until the book or its records are said to have changed (BookChanged,
  // RecordsChanged): this session's own bookings are followed (Booked) or forget it.
  if (!recognitionChecked_) recognition_.Ensure(ctx.book);
  recognitionChecked_ = true;
  return &recognition_;
}

int TImportSession::RelatieNummerByName(const std::string& text) {
  if (!UseIndexes) return GetRelatieIdByName(ctx.book, text);
  recognition_.Ensure(ctx.book);
  const int i = recognition_.RelatieMetWeergavenaam(ctx.book, text);
  return i > 0 ? ctx.book.Relaties[i].Nummer : 0;
}

void TImportSession::NoteSources() {
  if (sourcesNoted_) return;
  doublesSource_.clear();
  codeVervangen_ = CodeVervangenInBoek(ctx.book);
  sourcesNoted_ = true;
}

bool TImportSession::DoNotImpDoubles(const ImportRec& rec) {
  if (!UseIndexes) return CheckDoNotImpDoubles(ctx, rec);
  NoteSources();
  const auto key = std::pair{YearOf(rec.BoekDatum), rec.EigenRekNr};
  auto it = doublesSource_.find(key);
  if (it == doublesSource_.end()) it = doublesSource_.emplace(key, DoublesBankSource(ctx.book, rec)).first;
  return DoNotImpDoublesOf(ctx, it->second);
}

bool TImportSession::CodeVervangen() {
  if (!UseIndexes) return CodeVervangenInBoek(ctx.book);
  NoteSources();
  return codeVervangen_;
}

void TImportSession::BookChanged() {
  cacheValid_ = false;
  freeOfKey_.clear();
  recognitionChecked_ = false;
  sourcesNoted_ = false;
  history_.Invalidate();
  dateView_.Clear();
  doubleWalks_.Clear();
  bookedApart_.clear();
  osKeys_.Clear();
  osKeysBuilt_ = false;
}

void TImportSession::TOSKeyTable::Clear() {
  nodes_.clear();
  slots_.clear();
}

uint64_t TImportSession::TOSKeyTable::Hash(int van, int naar, double boekDatum, double bedrag) {
  const auto fmix = [](uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
  };
  boekDatum += 0.0;  // -0 and 0 are one value, as == sees them
  bedrag += 0.0;
  uint64_t d = 0, b = 0;
  std::memcpy(&d, &boekDatum, sizeof d);
  std::memcpy(&b, &bedrag, sizeof b);
  uint64_t h = fmix(static_cast<uint32_t>(van) | static_cast<uint64_t>(static_cast<uint32_t>(naar)) << 32);
  h = fmix(h ^ d);
  return fmix(h ^ (b * 0x9e3779b97f4a7c15ULL));
}

void TImportSession::TOSKeyTable::Place(uint64_t hash, uint32_t index) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(hash) & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = (hash >> 32 << 32) | (static_cast<uint64_t>(index) + 1);
}

void TImportSession::TOSKeyTable::Reserve(std::size_t n) {
  std::size_t capacity = 16;
  while (capacity * 4 < n * 5) capacity *= 2;  // at most four fifths full
  nodes_.reserve(n);
  if (capacity <= slots_.size()) return;
  slots_.assign(capacity, 0);
  for (std::size_t k = 0; k < nodes_.size(); ++k) {
    const WOSPointer p = nodes_[k];
    Place(Hash(p->VanBron, p->NaarBron, p->BoekDatum, p->Bedrag), static_cast<uint32_t>(k));
  }
}

void TImportSession::TOSKeyTable::Add(WOSPointer p) {
  if ((nodes_.size() + 1) * 5 > slots_.size() * 4) Reserve(std::max<std::size_t>(16, 2 * (nodes_.size() + 1)));
  nodes_.push_back(p);
  Place(Hash(p->VanBron, p->NaarBron, p->BoekDatum, p->Bedrag), static_cast<uint32_t>(nodes_.size() - 1));
}

template <class F>
bool TImportSession::TOSKeyTable::ForEach(int van, int naar, double boekDatum, double bedrag, F f) const {
  if (slots_.empty()) return false;
  const uint64_t hash = Hash(van, naar, boekDatum, bedrag);
  const uint64_t tag = hash >> 32 << 32;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(hash) & mask; slots_[i] != 0; i = (i + 1) & mask) {
    if ((slots_[i] >> 32 << 32) != tag) continue;
    const WOSPointer p = nodes_[static_cast<std::size_t>((slots_[i] & 0xffffffffULL) - 1)];
    if (p->NaarBron == naar && p->VanBron == van && p->BoekDatum == boekDatum && p->Bedrag == bedrag && f(p)) return true;
  }
  return false;
}

bool TImportSession::TOSKeyTable::Contains(int van, int naar, double boekDatum, double bedrag) const {
  return ForEach(van, naar, boekDatum, bedrag, [](WOSPointer) { return true; });
}

template <class F>
bool TImportSession::ForEachOS(int van, int naar, TDateTime boekDatum, double bedrag, F f) {
  const auto same = [&](WOSPointer p) {
    return p->NaarBron == naar && p->VanBron == van && p->BoekDatum == boekDatum && p->Bedrag == bedrag;
  };
  if (!UseIndexes || std::isnan(boekDatum) || std::isnan(bedrag)) {
    for (WOSPointer p = ctx.book.FirstWOS(); p; p = p->Next())
      if (same(p) && f(p)) return true;
    return false;
  }
  EnsureLineCache();
  // Most transactions are booked on their own date: those are found by date in the view, among
  // the few of that day, and the others among the transactions booked apart from their date
  // while they are few. The table of all keys is made only for a list that is not in date order
  // or that books many apart.
  if (dateView_.Built() && dateView_.InOrder() && dateView_.BookedApart().size() + bookedApart_.size() <= kFewBookedApart) {
    // The view reaches a transaction inserted since its build, in front of every later-dated one.
    const WOSPointer after = dateView_.FirstAfter(boekDatum);
    for (WOSPointer p = after ? after->Prev() : ctx.book.LastWOS(); p && !(p->Datum < boekDatum); p = p->Prev())
      if (p->Datum == boekDatum && same(p) && f(p)) return true;
    for (const WOSPointer p : dateView_.BookedApart())
      if (p->Datum != boekDatum && same(p) && f(p)) return true;
    for (const WOSPointer p : bookedApart_)
      if (p->Datum != boekDatum && same(p) && f(p)) return true;
    return false;
  }
  if (!osKeysBuilt_) {
    osKeys_.Clear();
    osKeys_.Reserve(static_cast<std::size_t>(ctx.book.WOS.Count()));
    for (WOSPointer p = ctx.book.FirstWOS(); p; p = p->Next()) osKeys_.Add(p);
    osKeysBuilt_ = true;
  }
  return osKeys_.ForEach(van, naar, boekDatum, bedrag, f);
}

bool TImportSession::HasOS(int van, int naar, TDateTime boekDatum, double bedrag) {
  return ForEachOS(van, naar, boekDatum, bedrag, [](WOSPointer) { return true; });
}

bool TImportSession::DoubleInBook(int index, int van, int naar, TDateTime boekDatum, double bedrag) {
  if (index < 0 || index > ctx.ImportRecCount) return HasOS(van, naar, boekDatum, bedrag);
  const int64_t own = ctx.ImportRecs[static_cast<std::size_t>(index)].EigenRekNr;
  if (UseIndexes) EnsureLineCache();
  const TImportLineIndex* lines = UseIndexes && lineIndex_.Built() ? &lineIndex_ : nullptr;
  // The transactions that earlier lines of the file, shown as suspected doubles and not booked,
  // stand for are theirs: "Alle" leaves such a line out without asking for a transaction. Only an
  // earlier line of the same accounts (both without a counter account, or of the same one) and
  // amount is looked at: through the file's index of lines those are found without a walk over
  // every earlier line, so that the test of each line of a statement costs what its equal lines
  // do, not what the statement does.
  const ImportRec& me = ctx.ImportRecs[static_cast<std::size_t>(index)];
  std::vector<int32_t> takenByEarlier;
  doubleFound_ = nullptr;
  if (UseIndexes && own > 0) LineDouble(index);  // the file's pairing with the book's transactions
  if (!UseIndexes && own > 0) {
    const std::string statusTekst = ctx.ImportStatusTekst, statusOmschrijving = ctx.ImportStatusOmschrijving;
    // The lines' accounts as the file's index keeps them, each made once; made here without it.
    TImportAccount madeOwn, madeCounter;
    const TImportAccount& meOwn = lines ? lines->Own(index) : (madeOwn = OwnImportAccount(me));
    const TImportAccount& meCounter = lines ? lines->Counter(index) : (madeCounter = CounterImportAccount(me));
    const auto earlier = [&](int k) {
      const ImportRec& o = ctx.ImportRecs[static_cast<std::size_t>(k)];
      if (o.EigenRekNr != own || o.Bedrag != me.Bedrag || o.Bij != me.Bij) return;
      TImportAccount oMadeOwn, oMadeCounter;
      const TImportAccount& oOwn = lines ? lines->Own(k) : (oMadeOwn = OwnImportAccount(o));
      const TImportAccount& oCounter = lines ? lines->Counter(k) : (oMadeCounter = CounterImportAccount(o));
      if (!MaybeSameImportAccount(oOwn, meOwn) || oCounter.Leeg() != meCounter.Leeg() ||
          (!meCounter.Leeg() && !MaybeSameImportAccount(oCounter, meCounter)))
        return;
      if (LineImported(k) != -1 || !LineDouble(k)) return;
      WOSPointer found = nullptr;
      if (DoubleOS(ctx, o, k, found, nullptr, lines, &Pairing()) && found)
        takenByEarlier.push_back(found->OSNummer);
    };
    if (lines) {
      if (const std::vector<int>* same = lines->Find(lines->OwnKey(index), lines->CounterKey(index), me.Bedrag))
        for (const int k : *same) {
          if (k >= index) break;
          earlier(k);
        }
    } else {
      for (int k = 0; k < index; ++k) earlier(k);
    }
    ctx.ImportStatusTekst = statusTekst;
    ctx.ImportStatusOmschrijving = statusOmschrijving;
  }
  WOSPointer hit = nullptr;
  const TImportPairing& pairing = Pairing();
  const auto free = [&](WOSPointer p) { return !(p->Rekeningnummer == own && pairing.Takes(*p, index)); };
  std::vector<WOSPointer>* known = nullptr;
  if (UseIndexes) {
    uint64_t key = ImportSessionMix(static_cast<uint64_t>(van), static_cast<uint64_t>(naar));
    key = ImportSessionMix(key, std::bit_cast<uint64_t>(boekDatum + 0.0));
    key = ImportSessionMix(key, std::bit_cast<uint64_t>(bedrag + 0.0));
    key = ImportSessionMix(key, ImportSessionMix(pairing.FileOf(index), static_cast<uint64_t>(own)));
    const auto [at, fresh] = freeOfKey_.try_emplace(key);
    known = &at->second;
    if (fresh)
      ForEachOS(van, naar, boekDatum, bedrag, [&](WOSPointer p) {
        if (free(p)) known->push_back(p);
        return false;
      });
  }
  const auto test = [&](WOSPointer p) {
    if (!known && !free(p)) return false;
    if (known && !(p->NaarBron == naar && p->VanBron == van && p->BoekDatum == boekDatum && p->Bedrag == bedrag))
      return false;
    if (std::find(takenByEarlier.begin(), takenByEarlier.end(), p->OSNummer) != takenByEarlier.end()) return false;
    // Booked from a line of another day or amount (its code holds them) and dated on this one's or
    // its amount corrected by hand since: no double of this line (asked per line, the list of free
    // ones is shared by equal keys).
    if (p->Rekeningnummer == own && CodeOfAnotherLine(me, *p)) return false;
    if (const auto by = claimedBy_.find(p); by != claimedBy_.end() && by->second != index) return false;
    const auto it = doubleOfLine_.find(p->OSNummer);
    if (it != doubleOfLine_.end() && it->second != index) return false;
    hit = p;
    return true;
  };
  if (known) {
    for (const WOSPointer p : *known)
      if (test(p)) break;
  } else {
    ForEachOS(van, naar, boekDatum, bedrag, test);
  }
  if (hit) doubleOfLine_[hit->OSNummer] = index;
  doubleFound_ = hit;
  return hit != nullptr;
}

// What the cached answers depend on, cheaply: the book's change counter, the list of lines (a
// file read anew gives FileLoaded) and the window's double options.
uint64_t TImportSession::LineStamp() {
  uint64_t h = ImportSessionMix(0, ctx.book.Changes());
  h = ImportSessionMix(h, static_cast<uint64_t>(ctx.ImportRecCount + 1));
  h = ImportSessionMix(h, reinterpret_cast<uintptr_t>(ctx.ImportRecs.data()));
  h = ImportSessionMix(h, static_cast<uint64_t>(ctx.DubbeleDagen));
  h = ImportSessionMix(h, ctx.DubbeleNietImporteren ? 1 : 0);
  if (ctx.ImportRecCount >= 0) {
    const ImportRec& last = ctx.ImportRecs[static_cast<std::size_t>(ctx.ImportRecCount)];
    h = ImportSessionMix(h, static_cast<uint64_t>(ctx.ImportRecs[0].ImportCode));
    h = ImportSessionMix(h, static_cast<uint64_t>(last.ImportCode));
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
  doubleStatus_.assign(n, TImportStatus{});
  claimed_.clear();
  claimedBy_.clear();
  doubleWalks_.Clear();
  freeOfKey_.clear();
  doublePassDone_ = false;
  statusCache_.assign(n, TImportStatus{});
  statusKnown_.assign(n, 0);
  dateView_.Build(ctx.book);
  bookedApart_.clear();
  osKeys_.Clear();
  osKeysBuilt_ = false;
  lineIndex_.Build(ctx);
  linesByKey_.clear();
  noDoubleOfAmount_.clear();
  linesByKey_.reserve(n);
  for (int i = 0; i <= ctx.ImportRecCount; ++i) {
    const ImportRec& r = ctx.ImportRecs[static_cast<std::size_t>(i)];
    linesByKey_.emplace_back(BookedKey(r.Formaat, r.ImportCode, r.EigenRekNr), i);
    if (HasOtherKnownCodes(r))
      for (const int64_t code : KnownImportCodes(r))
        if (code != r.ImportCode) linesByKey_.emplace_back(BookedKey(r.Formaat, code, r.EigenRekNr), i);
  }
  std::sort(linesByKey_.begin(), linesByKey_.end());
  linesByOwn_.clear();
  saldoByOwn_.clear();
  transfersByOwn_.clear();
  lineBedrag_.resize(n);
  lineBij_.resize(n);
  posInOwn_.resize(n);
  lineCents_.resize(n);
  ownOf_.resize(n);
  sameTransfer_.assign(n, -1);
  // An own account that reads as no number is told apart by its text, under a key no number has.
  std::map<ImportAccountKey, int64_t> textAccounts;
  for (int i = 0; i <= ctx.ImportRecCount; ++i) {
    const ImportRec& r = ctx.ImportRecs[static_cast<std::size_t>(i)];
    int64_t key = r.EigenRekNr;
    if (key == 0) {
      const auto [at, added] = textAccounts.emplace(OwnAccountKey(r), 0);
      if (added) at->second = std::numeric_limits<int64_t>::min() + static_cast<int64_t>(textAccounts.size());
      key = at->second;
    }
    ownOf_[static_cast<std::size_t>(i)] = key;
    std::vector<int>& own = linesByOwn_[key];
    posInOwn_[static_cast<std::size_t>(i)] = static_cast<int>(own.size());
    own.push_back(i);
    // The receiving side of a transfer between two own accounts of the file (DoubleOS).
    const int same = SameTransferEarlier(ctx, r, i, &lineIndex_);
    sameTransfer_[static_cast<std::size_t>(i)] = same;
    if (same >= 0) transfersByOwn_[key].push_back(i);
    lineBedrag_[static_cast<std::size_t>(i)] = r.Bedrag;
    lineBij_[static_cast<std::size_t>(i)] = r.Bij ? 1 : 0;
    const double cents = std::round(r.Bedrag * 100);
    TAccountSaldo& a = saldoByOwn_[key];
    if (!(std::fabs(r.Bedrag * 100 - cents) < 1e-6) || std::fabs(cents) > 1e15) a.WholeCents = false;
    lineCents_[static_cast<std::size_t>(i)] = a.WholeCents ? static_cast<int64_t>(cents) * (r.Bij ? 1 : -1) : 0;
  }
  for (auto& [own, a] : saldoByOwn_)
    for (TCentSums& sums : a.Sums) sums.tree.assign(linesByOwn_[own].size() + 1, 0);
  countClass_.assign(n, -1);
  countDirty_.clear();
  countsAll_ = true;
  cacheStamp_ = h;
  cacheValid_ = true;
}

void TImportSession::TCentSums::Add(std::size_t pos, int64_t cents) {
  for (std::size_t i = pos + 1; i < tree.size(); i += i & (~i + 1)) tree[i] += cents;
}

int64_t TImportSession::TCentSums::Prefix(std::size_t count) const {
  int64_t sum = 0;
  for (std::size_t i = count; i > 0; i -= i & (~i + 1)) sum += tree[i];
  return sum;
}

void TImportSession::SaldoClassChanged(int index, int8_t from, int8_t to) {
  const std::size_t i = static_cast<std::size_t>(index);
  TAccountSaldo& a = saldoByOwn_[ownOf_[i]];
  if (!a.WholeCents || from == to) return;
  const std::size_t pos = static_cast<std::size_t>(posInOwn_[i]);
  if (from >= 0) a.Sums[static_cast<std::size_t>(from)].Add(pos, -lineCents_[i]);
  if (to >= 0) a.Sums[static_cast<std::size_t>(to)].Add(pos, lineCents_[i]);
}

void TImportSession::CountDirty(int index) {
  if (!countsAll_ && countClass_[static_cast<std::size_t>(index)] >= 0) countDirty_.push_back(index);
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
  // Only lines with the transaction's keys may now count as booked, and only lines of its amount
  // may have become a suspected double of it (a double stays one). The date view still reaches
  // it (it is only added to).
  const auto linesWith = [](const std::vector<std::pair<uint64_t, int>>& table, uint64_t key) {
    const auto first = std::lower_bound(table.begin(), table.end(), std::pair<uint64_t, int>{key, INT_MIN});
    auto last = first;
    while (last != table.end() && last->first == key) ++last;
    return std::pair{first, last};
  };
  // Where the pairing follows the booking, it alone names the lines whose answer changed (below):
  // the lines of a key shared by many equal lines are not walked for every booking.
  const bool ownersFresh = ownersValid_ && ownersStamp_ == cacheStamp_;
  if (!ownersFresh)
    for (auto [it, end] = linesWith(linesByKey_, BookedKey(x->ImportBanknummer, x->ImportCode, x->Rekeningnummer));
         it != end; ++it) {
      const int i = it->second;
      importedCache_[static_cast<std::size_t>(i)] = kUnknown;
      CountDirty(i);
    }
  // Only the lines of its amount found no double are asked again, each once per answer.
  if (const auto z = noDoubleOfAmount_.find(AmountKey(x->Bedrag)); z != noDoubleOfAmount_.end()) {
    for (const int i : z->second) {
      int8_t& d = doubleCache_[static_cast<std::size_t>(i)];
      if (d != 0) continue;
      d = -1;
      CountDirty(i);
    }
    z->second.clear();
  }
  if (osKeysBuilt_) osKeys_.Add(x);
  doubleWalks_.NoteBooked(x);
  if (x->BoekDatum != x->Datum) bookedApart_.push_back(x);
  // The pairing follows the booking: the line it was booked from, and the same line in the other
  // files of the list, are taken by it.
  if (ownersFresh) {
    std::vector<int> changed;
    pairing_.NoteBooked(ctx, x, ctx.CurIndex, changed);
    // A booking that stands for a line of the file is no key's free transaction; another is.
    if (!pairing_.Takes(*x, ctx.CurIndex)) freeOfKey_.clear();
    for (const int i : changed) {
      importedCache_[static_cast<std::size_t>(i)] = kUnknown;
      statusKnown_[static_cast<std::size_t>(i)] = 0;
      CountDirty(i);
    }
  } else {
    freeOfKey_.clear();
  }
  cacheStamp_ = LineStamp();
  if (ownersFresh) ownersStamp_ = cacheStamp_;
}

int TImportSession::LineImported(int index) {
  if (index < 0 || index > ctx.ImportRecCount) return -1;
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(index)];
  if (!UseIndexes) {
    TImportStatus st;
    const int r = IsLineImported(ctx.book, ctx.session, rec, &st, nullptr, LineRef(index));
    if (r != -1) {
      ctx.ImportStatusTekst = st.Tekst;
      ctx.ImportStatusOmschrijving = st.Omschrijving;
    }
    return r;
  }
  const int answer = ImportedAnswer(index);
  const std::size_t i = static_cast<std::size_t>(index);
  if (answer != -1) {
    // The texts are made when a line's state is shown, not for every line counted.
    if (!statusKnown_[i]) {
      IsLineImported(ctx.book, ctx.session, rec, &statusCache_[i], &history_, LineRef(index));
      statusKnown_[i] = 1;
    }
    ctx.ImportStatusTekst = statusCache_[i].Tekst;
    ctx.ImportStatusOmschrijving = statusCache_[i].Omschrijving;
  }
  return answer;
}

int TImportSession::ImportedAnswer(int index) {
  if (index < 0 || index > ctx.ImportRecCount) return -1;
  if (!UseIndexes) return LineImported(index);
  if (!cacheValid_) EnsureLineCache();
  const std::size_t i = static_cast<std::size_t>(index);
  if (importedCache_[i] == kUnknown) {
    const ImportRec& rec = ctx.ImportRecs[i];
    importedCache_[i] = IsLineImported(ctx.book, ctx.session, rec, nullptr, &history_, LineRef(index));
    statusKnown_[i] = 0;
  }
  return importedCache_[i];
}

bool TImportSession::LineDouble(int index) {
  if (index < 0 || index > ctx.ImportRecCount) return false;
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(index)];
  WOSPointer found = nullptr;
  if (!UseIndexes) return DoubleOS(ctx, rec, index, found, nullptr, nullptr, &Pairing());
  if (!cacheValid_) EnsureLineCache();
  if (!doublePassDone_) {
    // The lines in file order, so that each transaction stands as the double of the first line
    // it may be the double of; the status texts stay those of the line shown.
    doublePassDone_ = true;
    const std::string tekst = ctx.ImportStatusTekst, omschrijving = ctx.ImportStatusOmschrijving;
    for (int i = 0; i <= ctx.ImportRecCount; ++i)
      if (doubleCache_[static_cast<std::size_t>(i)] < 0) EvaluateDouble(i);
    ctx.ImportStatusTekst = tekst;
    ctx.ImportStatusOmschrijving = omschrijving;
  }
  if (doubleCache_[static_cast<std::size_t>(index)] < 0) EvaluateDouble(index);
  return doubleCache_[static_cast<std::size_t>(index)] == 1;
}

void TImportSession::EvaluateDouble(int index) {
  const std::size_t i = static_cast<std::size_t>(index);
  // A line the book holds already stands for no other transaction.
  if (ImportedAnswer(index) != -1) {
    NoDouble(index);
    return;
  }
  WOSPointer found = nullptr;
  const std::string tekst = ctx.ImportStatusTekst, omschrijving = ctx.ImportStatusOmschrijving;
  const bool dbl = DoubleOS(ctx, ctx.ImportRecs[i], index, found, &dateView_, &lineIndex_, &Pairing(), &claimed_,
                            RememberDoubleWalks ? &doubleWalks_ : nullptr);
  if (dbl) doubleCache_[i] = 1;
  else NoDouble(index);
  if (dbl) doubleStatus_[i] = TImportStatus{ctx.ImportStatusTekst, ctx.ImportStatusOmschrijving};
  if (found) {
    claimed_.insert(found);
    claimedBy_[found] = index;
  }
  ctx.ImportStatusTekst = tekst;
  ctx.ImportStatusOmschrijving = omschrijving;
}

void TImportSession::NoDouble(int index) {
  doubleCache_[static_cast<std::size_t>(index)] = 0;
  noDoubleOfAmount_[AmountKey(ctx.ImportRecs[static_cast<std::size_t>(index)].Bedrag)].push_back(index);
}

bool TImportSession::IsNewLine(int index) {
  if (LineImported(index) != -1) return false;
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(index)];
  return !(DoNotImpDoubles(rec) && LineDouble(index));
}

TImportLineState TImportSession::LineState(int index) {
  if (LineImported(index) >= 0) return TImportLineState::Imported;
  return LineDouble(index) ? TImportLineState::Double : TImportLineState::New;
}

int TImportSession::FindNextNew(int index) {
  EnsureLineCache();
  return FindNewLine(*this, std::max(index, 0), 1, "FindNextNew");
}

int TImportSession::FindPrevNew(int index) {
  EnsureLineCache();
  return FindNewLine(*this, std::min(index, ctx.ImportRecCount), -1, "FindPrevNew");
}

// --- Navigation ----------------------------------------------------------------------------------

void TImportSession::FileLoaded() {
  GeenNieuwe = !(ctx.FileRead && ctx.ImportRecCount >= 0);
  doubleOfLine_.clear();
  EigenRekeningAntwoord.clear();
  GeenEigenBronGemeld = false;
  ctx.CurIndex = 0;
  BookChanged();
  UpdateFields(TImportMove::Stay, true);
}

void TImportSession::ClearFields() {
  shownLine_ = -1;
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
    const bool doNotImp = lineThere && DoNotImpDoubles(ctx.CurImportRec);
    Fields.ImportState = doNotImp ? "(Importeren: Nee)" : "(Importeren: Ja)";
    if (toShow) {
      const TImportBronBoxes boxes{Fields.VanBron, Fields.NaarBron};
      AutoOS = ShowMachtigingID(ctx.book, ctx.session, ctx.CurImportRec, boxes, AutoToekOs);
      if (AutoOS.PanelTonen) Fields.AutoOrToekOS = AutoOS.Aangevinkt;
      if (AutoOS.OpmerkingGezet) Fields.Opmerking = AutoOS.Opmerking;
      shownFields_ = Fields;
      shownLine_ = ctx.CurIndex;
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
        if (UseIndexes) {
          if (LineDouble(ctx.CurIndex)) {
            ctx.ImportStatusTekst = doubleStatus_[static_cast<std::size_t>(ctx.CurIndex)].Tekst;
            ctx.ImportStatusOmschrijving = doubleStatus_[static_cast<std::size_t>(ctx.CurIndex)].Omschrijving;
          }
        } else {
          WOSPointer found = nullptr;
          DoubleOS(ctx, ctx.CurImportRec, ctx.CurIndex, found, nullptr, nullptr, &Pairing());  // leaves its status text
        }
      }
      StatusTekst = ctx.ImportStatusTekst;
      StatusHint = ctx.ImportStatusOmschrijving.empty() ? "-" : ctx.ImportStatusOmschrijving;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kImportFormModule, "UpdateFields", e.what(), "",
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

  // The own account and the counter account.
  Fields.EigenRekening = OwnAccountText(book, rec, slot, book.Opties.IBANFormated);
  const TTegenRekeningTekst tegen = TegenRekeningText(rec);
  Fields.TegenRekening = tegen.Tekst;
  Fields.TegenRekeningHint = tegen.Hint;

  // The imported name; format 1 tells PIN lines by their name.
  Fields.Naam = clean(rec.Naam);
  Fields.PinRegel = IsPinLine(rec, slot);
  Herkenning.NaamLabelCaption = Fields.PinRegel ? "Pin details" : "Geïmporteerde relatie";
  // Format 1 keeps the box apart for PIN lines; other formats leave it as the user set it.
  if (slot == 1) Fields.RelatieInOmschr = Fields.PinRegel ? RelatieInOmschrPin : RelatieInOmschr;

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
    BronHerkenning = RaadBron2(ctx.book, s, rec, OSOmschrijving, Herkenning, boxes, RecognitionIndex(),
                               std::move(BronHerkenning.Scores));
    Fields.VanBron = boxes.VanBron;
    Fields.NaarBron = boxes.NaarBron;
  }
  if (show) {
    const TImportBronBoxes boxes{Fields.VanBron, Fields.NaarBron};
    // RaadRelatie leaves the recognition as it was when it finds nothing new.
    if (RaadRelatie(ctx.book, rec, boxes, RelatieHandmatig, RelatieHerkenning, RecognitionIndex()))
      Fields.RelatieTekst = RelatieHerkenning.BoxTekst;
    const TCodeVoorspelling code =
        PredictCode(book, rec, Fields.Code, GeimporteerdeCode, CodeVervangen(), boxes);
    Fields.Code = code.Code;
    CodeGroen = code.Groen;
    MakeOmschrijving();
  }
}

void TImportSession::FillOwnSource(int year) {
  const Book& book = ctx.book;
  const ImportRec& rec = ctx.CurImportRec;
  const int slot = rec.Formaat != 0 ? rec.Formaat : ctx.FormatId;
  const int own = FindOwnSource(book, rec, year, slot);
  if (own < 1 && !GeenEigenBronGemeld) {
    GeenEigenBronGemeld = true;
    ShowInformation(NoOwnSourceText(rec, year));
  }
  if (own >= 1) {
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

TImportLineEdits TImportSession::UserEdits() const {
  if (shownLine_ < 0 || shownLine_ != ctx.CurIndex) return {};
  return {shownLine_, shownFields_, Fields};
}

void TImportSession::ApplyEdits(const TImportLineEdits& edits) {
  if (edits.Line < 0 || edits.Line != ctx.CurIndex || shownLine_ != ctx.CurIndex) return;
  const TImportLineFields& was = edits.Was;
  const TImportLineFields& now = edits.Now;
  const auto keep = [](auto& field, const auto& before, const auto& after) {
    if (after != before) field = after;
  };
  keep(Fields.VanBron, was.VanBron, now.VanBron);
  keep(Fields.NaarBron, was.NaarBron, now.NaarBron);
  if (now.RelatieTekst != was.RelatieTekst) {
    Fields.RelatieTekst = now.RelatieTekst;
    RelatieHandmatig = true;
  }
  keep(Fields.Code, was.Code, now.Code);
  keep(Fields.Omschrijving, was.Omschrijving, now.Omschrijving);
  for (std::size_t k = 0; k < Fields.OmsRegels.size(); ++k) {
    keep(Fields.OmsRegels[k], was.OmsRegels[k], now.OmsRegels[k]);
    keep(Fields.OmsRegelAan[k], was.OmsRegelAan[k], now.OmsRegelAan[k]);
  }
  keep(Fields.Naam, was.Naam, now.Naam);
  keep(Fields.RelatieInOmschr, was.RelatieInOmschr, now.RelatieInOmschr);
  keep(Fields.TegenRekeningInOmschr, was.TegenRekeningInOmschr, now.TegenRekeningInOmschr);
  keep(Fields.Opmerking, was.Opmerking, now.Opmerking);
  keep(Fields.IncassantID, was.IncassantID, now.IncassantID);
  keep(Fields.MachtigingID, was.MachtigingID, now.MachtigingID);
  keep(Fields.Kenmerk, was.Kenmerk, now.Kenmerk);
  keep(Fields.AutoOrToekOS, was.AutoOrToekOS, now.AutoOrToekOS);
  MakeOmschrijving();
}

int8_t TImportSession::CountClass(int index) {
  if ((UseIndexes ? ImportedAnswer(index) : LineImported(index)) != -1) return 0;
  return LineDouble(index) ? 1 : 2;
}

TImportCounts TImportSession::CountLines() {
  EnsureLineCache();
  if (!UseIndexes) {
    TImportCounts c;
    c.Aantal = ctx.ImportRecCount + 1;
    for (int i = 0; i <= ctx.ImportRecCount; ++i) {
      const int8_t k = CountClass(i);
      c.MogelijkDubbel += k == 1;
      c.Nieuw += k == 2;
    }
    return c;
  }
  // Counted once per list of lines; afterwards only the lines a booking touched are counted again.
  const auto add = [this](int8_t k, int sign) {
    counted_.MogelijkDubbel += sign * (k == 1);
    counted_.Nieuw += sign * (k == 2);
  };
  if (countsAll_) {
    counted_ = TImportCounts{};
    counted_.Aantal = ctx.ImportRecCount + 1;
    for (int i = 0; i <= ctx.ImportRecCount; ++i) {
      int8_t& k = countClass_[static_cast<std::size_t>(i)];
      const int8_t from = k;
      add(k = CountClass(i), 1);
      SaldoClassChanged(i, from, k);
    }
    countsAll_ = false;
  } else {
    for (const int i : countDirty_) {
      int8_t& k = countClass_[static_cast<std::size_t>(i)];
      const int8_t from = k;
      add(k, -1);
      add(k = CountClass(i), 1);
      SaldoClassChanged(i, from, k);
    }
  }
  countDirty_.clear();
  return counted_;
}

TImportSaldoRegel TImportSession::SaldoRegel() {
  if (EigenBron < 1) return TImportSaldoRegel{"?", false};
  EnsureLineCache();
  if (!UseIndexes) return SaldoRegelPlain();
  // The walk of SaldoRegelPlain over the lines of the own account only, in the same order (so
  // the sums are the same to the last bit), on the side-by-side arrays.
  TImportSaldoRegel out;
  const Session& s = ctx.session;
  const int cur = ctx.CurIndex;
  const int64_t own = ownOf_[static_cast<std::size_t>(cur)];
  const auto it = linesByOwn_.find(own);
  if (it == linesByOwn_.end()) return out;
  const std::vector<int>& lines = it->second;
  const bool skipDoubles = DoNotImpDoubles(ctx.CurImportRec);
  const std::vector<int>* transfers = nullptr;  // the account's receiving sides of transfers in the file
  if (const auto t = transfersByOwn_.find(own); t != transfersByOwn_.end()) transfers = &t->second;
  if (const TAccountSaldo& a = saldoByOwn_[own]; a.WholeCents) {
    // Whole cents add up to the same amount in any order: the sums come from the trees.
    CountLines();
    const std::size_t pos = static_cast<std::size_t>(posInOwn_[static_cast<std::size_t>(cur)]);
    if (countClass_[static_cast<std::size_t>(cur)] == 0) return out;
    int64_t after = a.Sums[0].Prefix(lines.size()) - a.Sums[0].Prefix(pos + 1);
    int64_t before = a.Sums[2].Prefix(pos);
    if (!skipDoubles) before += a.Sums[1].Prefix(pos);
    // A suspected double that is the receiving side of a transfer between two own accounts of
    // the file counts with its paying side: booked with it, or still to be booked.
    if (skipDoubles && transfers)
      for (const int j : *transfers) {
        const std::size_t at = static_cast<std::size_t>(j);
        if (j == cur || countClass_[at] != 1) continue;
        const bool paid = countClass_[static_cast<std::size_t>(sameTransfer_[at])] == 0;
        if (static_cast<std::size_t>(posInOwn_[at]) < pos && !paid) before += lineCents_[at];
        if (static_cast<std::size_t>(posInOwn_[at]) > pos && paid) after += lineCents_[at];
      }
    const ImportRec& r = ctx.CurImportRec;
    const double b = BronYearSaldo(ctx.book, EigenBron, ctx.book.LastBoekjaar) + static_cast<double>(before - after) / 100;
    return SaldoRegelOf(s, b, r.Bij, r, b + (r.Bij ? r.Bedrag : -r.Bedrag));
  }
  const auto imported = [this](int j) {
    const int known = importedCache_[static_cast<std::size_t>(j)];
    return (known == kUnknown ? ImportedAnswer(j) : known) != -1;
  };
  const auto signedAmount = [this](int j, bool bij) {
    const double a = lineBedrag_[static_cast<std::size_t>(j)];
    return bij ? a : -a;
  };
  // A line passed over as a suspected double that is the receiving side of a transfer in the
  // file: whether its paying side is booked (-1 when it is no such line).
  const auto paidWith = [&](int j) {
    const int k = sameTransfer_[static_cast<std::size_t>(j)];
    return k < 0 ? -1 : imported(k) ? 1 : 0;
  };
  double b = BronYearSaldo(ctx.book, EigenBron, ctx.book.LastBoekjaar);
  const auto firstAfter = std::upper_bound(lines.begin(), lines.end(), cur);
  for (auto j = firstAfter; j != lines.end(); ++j)
    if (imported(*j) || (skipDoubles && paidWith(*j) == 1 && LineDouble(*j)))
      b += signedAmount(*j, !lineBij_[static_cast<std::size_t>(*j)]);
  for (auto j = lines.begin(); j != firstAfter; ++j) {
    if (imported(*j)) continue;
    if (skipDoubles && *j != cur && LineDouble(*j) && paidWith(*j) != 0) continue;
    const bool bij = lineBij_[static_cast<std::size_t>(*j)] != 0;
    const double after = b + signedAmount(*j, bij);
    if (*j == cur) out = SaldoRegelOf(s, b, bij, ctx.CurImportRec, after);
    b = after;
  }
  return out;
}

TImportSaldoRegel TImportSession::SaldoRegelPlain() {
  TImportSaldoRegel out;
  const Session& s = ctx.session;
  const int cur = ctx.CurIndex;
  const ImportAccountKey own = OwnAccountKey(ctx.CurImportRec);
  const bool skipDoubles = DoNotImpDoubles(ctx.CurImportRec);
  // A line passed over as a suspected double that is the receiving side of a transfer between
  // two own accounts of the file counts with its paying side: 1 booked, 0 still to be booked,
  // -1 no such line.
  const auto paidWith = [&](int j) {
    const int k = SameTransferEarlier(ctx, ctx.ImportRecs[static_cast<std::size_t>(j)], j);
    return k < 0 ? -1 : LineImported(k) != -1 ? 1 : 0;
  };
  double b = BronYearSaldo(ctx.book, EigenBron, ctx.book.LastBoekjaar);
  for (int j = cur + 1; j <= ctx.ImportRecCount; ++j) {
    const ImportRec& r = ctx.ImportRecs[static_cast<std::size_t>(j)];
    if (OwnAccountKey(r) != own) continue;
    if (LineImported(j) == -1 && !(skipDoubles && LineDouble(j) && paidWith(j) == 1)) continue;
    b += r.Bij ? -r.Bedrag : r.Bedrag;
  }
  for (int j = 0; j <= cur && j <= ctx.ImportRecCount; ++j) {
    const ImportRec& r = ctx.ImportRecs[static_cast<std::size_t>(j)];
    if (OwnAccountKey(r) != own || LineImported(j) != -1) continue;
    if (skipDoubles && j != cur && LineDouble(j) && paidWith(j) != 0) continue;
    const double after = b + (r.Bij ? r.Bedrag : -r.Bedrag);
    if (j == cur) out = SaldoRegelOf(s, b, r.Bij, r, after);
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
    ReportError(ekProcedure, kImportFormModule, "CheckImportComplete", e.what());
    return false;
  }
}

// --- Marks -----------------------------------------------------------------------------------------

void TImportSession::NietImporterenExecute() {
  if (ctx.ImportRecCount < 0 || ctx.CurIndex < 0 || ctx.CurIndex > ctx.ImportRecCount) return;
  MarkLine();
  BookChanged();
  UpdateFields(TImportMove::Stay);
  CheckImportComplete();
}

int TImportSession::MarkAsImportedExecute() {
  int marked = 0;
  if (ctx.ImportRecCount >= 0) {
    // The index follows the marks added here, so that each line is looked up against them too.
    const TImportHistoryIndex* index = HistoryIndex();
    const TImportPairing* pairing = &Pairing();
    for (int i = 0; i <= ctx.ImportRecCount; ++i) {
      ctx.CurImportRec = ctx.ImportRecs[static_cast<std::size_t>(i)];
      const int m = AddImportedMark(ctx.book, ctx.session, ctx.CurImportRec, index, {pairing, i});
      if (m == 0) continue;
      ++marked;
      if (index) history_.NoteMarkAdded(ctx.book, m);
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
  if (answer == mrYes) {
    ctx.book.ImportedRecs.SetCount(0);
    ctx.book.MarkChanged();
  } else if (answer == mrNo) {
    BlankImportedMarks(ctx.book, ctx.FormatId);
  }
  GeenNieuwe = false;
  BookChanged();
  UpdateFields(TImportMove::Stay);
}

}  // namespace kv
