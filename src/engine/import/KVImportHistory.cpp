#include "engine/import/KVImportHistory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImportChecks.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kImportHistoryModule = "KV_HBImpFunctions";

uint64_t ImportHistoryMix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

std::string BankDisplayName(const Session& session, int64_t format) {
  if (format < 1 || format > session.BankFormats.Count()) return "";
  const std::string& name = session.BankFormats[static_cast<int>(format)].Weergavenaam;
  return CutChars(name, 79);
}

bool MarkMatches(const TImportMark& m, int64_t code, int64_t format, int32_t key) {
  return m.Bank == format && m.Code == code && (m.Rekening == -1 || m.Rekening == key);
}

bool MarkMatches(const Book& book, int i, int64_t code, int64_t format, int32_t key) {
  TImportMark m;
  return ReadImportMark(book.ImportedRecs, i, m) && MarkMatches(m, code, format, key);
}

void SetMarkStatus(const Session& session, const Book& book, int i, int64_t format, TImportStatus* status) {
  if (!status) return;
  TImportMark m;
  ReadImportMark(book.ImportedRecs, i, m);
  status->Tekst = "Gemarkeerd niet importeren: Bank: " + BankDisplayName(session, format) +
                  ", RekeningNr: " + std::to_string(m.Rekening);
}

// A wide mark (see TImportMark): the first record's account, kWideHeadBase + the reduced
// account (-99999999..99999999, or -1), the second's kWideTail.
constexpr int32_t kWideHeadBase = 1100000000;
constexpr int32_t kWideTail = -2000000000;
constexpr int64_t kWideLowMask = (int64_t{1} << 30) - 1;
constexpr int64_t kWideLimit = int64_t{1} << 61;  // every wide code lies below
// The records of a mark's fingerprint (see TImportMark): its low and its high 30 bits, as the
// version before kept its fingerprint, and as the line's identity is kept with its check.
constexpr int32_t kVingerLaag = -2000000001;
constexpr int32_t kVingerHoog = -2000000002;
constexpr int32_t kIdentLaag = -2000000003;
constexpr int32_t kIdentHoog = -2000000004;
constexpr uint64_t kVinger30 = (uint64_t{1} << 30) - 1;
constexpr uint64_t kIdent44 = (uint64_t{1} << 44) - 1;

bool IsWideHead(const ImportedRec& r) {
  return r.Rekening > kWideHeadBase - 100000000 && r.Rekening < kWideHeadBase + 100000000;
}

bool IsFingerprintRecord(const ImportedRec& r) {
  return r.Rekening == kVingerLaag || r.Rekening == kVingerHoog || r.Rekening == kIdentLaag || r.Rekening == kIdentHoog;
}

// The 16 bits that tie 44 bits of an identity to the mark's bank and code.
uint64_t IdentCheck(uint64_t ident44, int bank, int64_t code) {
  uint64_t h = ImportHistoryMix(ImportHistoryMix(ident44, static_cast<uint64_t>(bank)), static_cast<uint64_t>(code));
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 32;
  return h & 0xFFFF;
}

// What the two records at `i` keep of the line of a mark of `bank` and `code` (TImportMark), or 0
// when they are none of the bank's, or their check fails.
uint64_t MarkVingerafdrukAt(const TRecordArray<ImportedRec>& marks, int i, int bank, int64_t code) {
  if (!marks.Valid(i) || !marks.Valid(i + 1)) return 0;
  const ImportedRec& lo = marks[i];
  const ImportedRec& hi = marks[i + 1];
  if (lo.Bank != bank || hi.Bank != bank || lo.Code < 1 || hi.Code < 1) return 0;
  const uint64_t v =
      (static_cast<uint64_t>(hi.Code - 1) & kVinger30) << 30 | (static_cast<uint64_t>(lo.Code - 1) & kVinger30);
  if (lo.Rekening == kVingerLaag && hi.Rekening == kVingerHoog) return v;
  if (lo.Rekening != kIdentLaag || hi.Rekening != kIdentHoog) return 0;
  if (v >> 44 != IdentCheck(v & kIdent44, bank, code)) return 0;
  return (v & kIdent44) | kImportIdentiteitBit;
}

// A booked transaction's day and amount as a transaction of an earlier version keeps them (see
// IsLineImported).
bool OnLineDay(double booked, double lineDay) {
  const double day = std::nearbyint(booked), line = std::nearbyint(lineDay);
  if (day == line) return true;
  // A line dated before the first book year is booked on 1 January of that year.
  return line < day && MonthOf(day) == 1 && DayOf(day) == 1;
}

bool BookedOnLineDay(const Overschrijvingen& x, const ImportRec& rec) { return OnLineDay(x.BoekDatum, rec.BoekDatum); }

// An amount in whole cents, as the import compares amounts; INT64_MIN for no amount.
int64_t CentsOf(double v) { return std::isfinite(v) ? std::llround(std::fabs(v) * 100) : INT64_MIN; }

bool SameCents(double a, double b) {
  const int64_t cents = CentsOf(a);
  return cents != INT64_MIN && cents == CentsOf(b);
}

bool BookedAsLineAmount(const Overschrijvingen& x, const ImportRec& rec) {
  return SameCents(x.OrigineelBedrag, rec.Bedrag) || SameCents(x.Bedrag, rec.Bedrag);
}

// A part of a line split over several transactions: its part number, or the import mark of a split.
bool SplitPart(const Overschrijvingen& x) { return x.Marker != 0 || x.Geimporteerd == 3; }

// Whether what a booking or mark keeps of its line (`kept`, not 0) is line `rec`'s: its identity
// where it keeps one, else the fingerprint the version before gave it.
bool KeptIsLine(uint64_t kept, const ImportRec& rec, bool mark) {
  const uint64_t identiteit = rec.Vingerafdruk != 0 ? rec.Vingerafdruk : ImportLineIdentiteit(rec);
  if ((kept & kImportIdentiteitBit) != 0) return kept == (mark ? MarkIdentiteit(identiteit) : identiteit);
  return rec.EerdereVingerafdruk != 0 && kept == (mark ? MarkVingerafdruk(rec.EerdereVingerafdruk) : rec.EerdereVingerafdruk);
}

// The transaction among `candidates` (in list order, each carrying one of the line's codes)
// that was booked from the line; nullptr when none was.
WOSPointer BookingOfLine(const std::vector<WOSPointer>& candidates, const ImportRec& rec) {
  int sameDay = 0;  // bookings of an earlier version on the line's day
  for (const WOSPointer x : candidates)
    if (ImportVingerafdruk(*x) == 0 && BookedOnLineDay(*x, rec)) ++sameDay;
  for (const WOSPointer x : candidates) {
    const uint64_t kept = ImportVingerafdruk(*x);
    if (kept != 0) {
      if (KeptIsLine(kept, rec, false)) return x;
      continue;
    }
    if (BookedOnLineDay(*x, rec) && (BookedAsLineAmount(*x, rec) || SplitPart(*x) || sameDay >= 2)) return x;
  }
  return nullptr;
}

void SetBookedStatus(const Book& book, const Session& session, const Overschrijvingen& wos, int64_t ownAccount,
                     TImportStatus* status) {
  if (!status) return;
  status->Tekst = "Reeds geïmporteerd: " + OSDescription(book, session, wos) + ", RekeningNr: " + std::to_string(ownAccount);
  status->Omschrijving = wos.Omschrijving;
}

}  // namespace

int32_t RekNrKey(int64_t number) { return static_cast<int32_t>(number % 100000000LL); }

uint64_t MarkVingerafdruk(uint64_t vingerafdruk) {
  const uint64_t v = vingerafdruk & (kVinger30 << 30 | kVinger30);
  return v != 0 ? v : 1;
}

uint64_t MarkIdentiteit(uint64_t identiteit) { return (identiteit & kIdent44) | kImportIdentiteitBit; }

bool ReadImportMark(const TRecordArray<ImportedRec>& marks, int i, TImportMark& mark) {
  if (!marks.Valid(i)) return false;
  const ImportedRec& r = marks[i];
  // The second record of a wide mark, or a record of a fingerprint.
  if (r.Rekening == kWideTail || IsFingerprintRecord(r)) return false;
  if (!IsWideHead(r)) {
    mark = TImportMark{r.Bank, r.Rekening, r.Code, MarkVingerafdrukAt(marks, i + 1, r.Bank, r.Code)};
    return true;
  }
  if (!marks.Valid(i + 1)) return false;
  const ImportedRec& t = marks[i + 1];
  if (t.Bank != r.Bank || t.Rekening != kWideTail || r.Code < 1 || t.Code < 1) return false;
  const int64_t code = (static_cast<int64_t>(t.Code) - 1) << 30 | (static_cast<int64_t>(r.Code) - 1);
  if (ImportCodeFits32(code)) return false;  // never written so: a code of 32 bits has a record of its own
  mark = TImportMark{r.Bank, r.Rekening - kWideHeadBase, code, MarkVingerafdrukAt(marks, i + 2, r.Bank, code)};
  return true;
}

void SetImportMarkRekening(TRecordArray<ImportedRec>& marks, int i, int32_t rekening) {
  if (!marks.Valid(i)) return;
  marks[i].Rekening = IsWideHead(marks[i]) ? kWideHeadBase + rekening : rekening;
}

int AppendImportMark(TRecordArray<ImportedRec>& marks, uint8_t bank, int32_t rekening, int64_t code,
                     uint64_t vingerafdruk) {
  const int n = marks.Count() + 1;
  const auto add = [&marks, bank](int32_t account, int32_t value) {
    const int at = marks.Count() + 1;
    marks.SetCount(at);
    marks[at] = ImportedRec{};
    marks[at].Bank = bank;
    marks[at].Rekening = account;
    marks[at].Code = value;
  };
  if (ImportCodeFits32(code)) {
    add(rekening, static_cast<int32_t>(code));
  } else {
    if (code < 0 || code >= kWideLimit) return 0;  // no import code is so
    add(kWideHeadBase + rekening, static_cast<int32_t>((code & kWideLowMask) + 1));
    add(kWideTail, static_cast<int32_t>((code >> 30) + 1));
  }
  if (vingerafdruk != 0 && (vingerafdruk & kImportIdentiteitBit) != 0) {
    const uint64_t ident = vingerafdruk & kIdent44;
    const uint64_t v = IdentCheck(ident, bank, code) << 44 | ident;
    add(kIdentLaag, static_cast<int32_t>((v & kVinger30) + 1));
    add(kIdentHoog, static_cast<int32_t>((v >> 30 & kVinger30) + 1));
  } else if (vingerafdruk != 0) {
    const uint64_t v = MarkVingerafdruk(vingerafdruk);
    add(kVingerLaag, static_cast<int32_t>((v & kVinger30) + 1));
    add(kVingerHoog, static_cast<int32_t>((v >> 30 & kVinger30) + 1));
  }
  return n;
}

namespace {

uint64_t BookedHash(int64_t bank, int64_t code, int64_t account) {
  uint64_t h = ImportHistoryMix(0, static_cast<uint64_t>(bank));
  h = ImportHistoryMix(h, static_cast<uint64_t>(code));
  return ImportHistoryMix(h, static_cast<uint64_t>(account));
}

// An own account, day and amount in cents as one key.
uint64_t DayKey(int64_t account, double day, double bedrag) {
  const double d = std::isfinite(day) ? std::nearbyint(day) : 0;
  const double c = std::isfinite(bedrag) ? std::nearbyint(std::fabs(bedrag) * 100) : 0;
  uint64_t h = ImportHistoryMix(0, static_cast<uint64_t>(account));
  h = ImportHistoryMix(h, static_cast<uint64_t>(static_cast<int64_t>(std::fabs(d) < 1e15 ? d : 0)));
  return ImportHistoryMix(h, static_cast<uint64_t>(static_cast<int64_t>(c < 1e18 ? c : 0)));
}

bool CarriesKey(const Overschrijvingen& x, int64_t bank, int64_t code, int64_t account) {
  return x.ImportCode == code && x.ImportBanknummer == bank && x.Rekeningnummer == account;
}

// A mark's bank and code as one key. A look-up of a bank no mark can hold has none.
bool MarkKey(int64_t bank, int64_t code, TImportHistoryIndex::TMarkKey& key) {
  if (bank < 0 || bank > 255) return false;
  key = {code, static_cast<int>(bank)};
  return true;
}

}  // namespace

void TImportHistoryIndex::Ensure(const Book& book) {
  if (!built_ || book.Changes() != builtAt_) Build(book);
}

void TImportHistoryIndex::Build(const Book& book) {
  marks_.clear();
  addedMarks_.clear();
  booked_.clear();
  addedBooked_.clear();
  byVinger_.clear();
  byDay_.clear();
  byCode_.clear();
  crossBuilt_ = false;
  earlier_.clear();
  earlierAdded_.clear();
  earlierSorted_ = false;
  banksOf_.clear();
  marksByVinger_.clear();
  const int count = book.ImportedRecs.Count();
  marks_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 1; i <= count; ++i) {
    TImportMark m;
    TMarkKey key{};
    if (ReadImportMark(book.ImportedRecs, i, m) && MarkKey(m.Bank, m.Code, key)) {
      marks_.emplace_back(key, i);
      FollowMark(m, i);
    }
  }
  std::sort(marks_.begin(), marks_.end());
  uint32_t place = 0;
  for (WOSPointer x = book.FirstWOS(); x != nullptr; x = x->Next(), ++place) {
    // Most transactions were entered by hand (import bank 0); a line always has a format, and
    // the rare look-up of format 0 takes the plain walk.
    if (x->ImportBanknummer == 0) continue;
    booked_.push_back({BookedHash(x->ImportBanknummer, x->ImportCode, x->Rekeningnummer), place, x});
    Follow(x);
  }
  std::sort(booked_.begin(), booked_.end(), [](const TBookedEntry& a, const TBookedEntry& b) {
    return a.Hash != b.Hash ? a.Hash < b.Hash : a.Place < b.Place;
  });
  builtAt_ = book.Changes();
  built_ = true;
  ++builds_;
}

void TImportHistoryIndex::NoteInserted(const Book& book, WOSPointer x) {
  if (!built_ || !x) return;
  if (x->ImportBanknummer != 0) {
    addedBooked_.emplace(BookedHash(x->ImportBanknummer, x->ImportCode, x->Rekeningnummer),
                         std::pair{static_cast<uint32_t>(addedBooked_.size()), x});
    Follow(x);
  }
  builtAt_ = book.Changes();
}

void TImportHistoryIndex::NoteMarkAdded(const Book& book, int mark) {
  if (!built_ || !book.ImportedRecs.Valid(mark)) return;
  TImportMark m;
  TMarkKey key{};
  if (ReadImportMark(book.ImportedRecs, mark, m) && MarkKey(m.Bank, m.Code, key)) {
    addedMarks_[key].push_back(mark);
    FollowMark(m, mark);
  }
  builtAt_ = book.Changes();
}

uint64_t TImportHistoryIndex::Follow(WOSPointer x) {
  const uint64_t v = ImportVingerafdruk(*x);
  if (v != 0) byVinger_.emplace(v, x);
  std::vector<uint8_t>& banks = banksOf_[x->Rekeningnummer];
  if (std::find(banks.begin(), banks.end(), x->ImportBanknummer) == banks.end()) banks.push_back(x->ImportBanknummer);
  if (crossBuilt_) FollowCross(x);
  if ((v & kImportIdentiteitBit) == 0 && ImportCodeFits32(x->ImportCode))
    (earlierSorted_ ? earlierAdded_ : earlier_).push_back(EarlierEntry(x));
  return v;
}

TImportHistoryIndex::TEarlierEntry TImportHistoryIndex::EarlierEntry(WOSPointer x) {
  return {x->Rekeningnummer, x->ImportCode, CentsOf(x->Bedrag), CentsOf(x->OrigineelBedrag),
          std::nearbyint(x->BoekDatum), x};
}

void TImportHistoryIndex::EarlierInCodes(int64_t ownAccount, int64_t from, int64_t to, double day, double bedrag,
                                         std::vector<WOSPointer>& out) const {
  out.clear();
  const auto before = [](const TEarlierEntry& a, const TEarlierEntry& b) {
    return std::tie(a.Account, a.Code) < std::tie(b.Account, b.Code);
  };
  if (!earlierSorted_) {
    earlierSorted_ = true;
    std::sort(earlier_.begin(), earlier_.end(), before);
  }
  // As BookedAsLineAmount and BookedOnLineDay, on what the entry keeps.
  const int64_t lineCents = CentsOf(bedrag);
  const auto fits = [&](const TEarlierEntry& e) {
    return (lineCents != INT64_MIN && (e.Cents == lineCents || e.OrigineelCents == lineCents)) || OnLineDay(e.Day, day);
  };
  const auto within = [&](const TEarlierEntry& e) { return e.Account == ownAccount && e.Code >= from && e.Code < to; };
  TEarlierEntry key{};
  key.Account = ownAccount;
  key.Code = from;
  for (auto it = std::lower_bound(earlier_.begin(), earlier_.end(), key, before); it != earlier_.end() && within(*it);
       ++it)
    if (fits(*it)) out.push_back(it->X);
  for (const TEarlierEntry& e : earlierAdded_)
    if (within(e) && fits(e)) out.push_back(e.X);
  // Equal codes in the order of the list.
  std::sort(out.begin(), out.end(), [](WOSPointer a, WOSPointer b) {
    return a->ImportCode != b->ImportCode ? a->ImportCode < b->ImportCode : a->OSNummer < b->OSNummer;
  });
}

void TImportHistoryIndex::FollowCross(WOSPointer x) const {
  byDay_.emplace(DayKey(x->Rekeningnummer, x->BoekDatum, x->Bedrag), x);
  byCode_.emplace(ImportHistoryMix(static_cast<uint64_t>(x->ImportCode), static_cast<uint64_t>(x->Rekeningnummer)), x);
}

void TImportHistoryIndex::EnsureCross() const {
  if (crossBuilt_) return;
  crossBuilt_ = true;
  for (const TBookedEntry& e : booked_) FollowCross(e.X);
  for (const auto& [hash, entry] : addedBooked_) FollowCross(entry.second);
}

bool TImportHistoryIndex::OtherFormat(int64_t ownAccount, int bank) const {
  const auto it = banksOf_.find(ownAccount);
  if (it == banksOf_.end()) return false;
  for (const uint8_t b : it->second)
    if (b != bank) return true;
  return false;
}

void TImportHistoryIndex::WithCode(int64_t code, int64_t ownAccount, std::vector<WOSPointer>& out) const {
  out.clear();
  EnsureCross();
  const auto [from, to] =
      byCode_.equal_range(ImportHistoryMix(static_cast<uint64_t>(code), static_cast<uint64_t>(ownAccount)));
  for (auto it = from; it != to; ++it)
    if (it->second->ImportCode == code && it->second->Rekeningnummer == ownAccount) out.push_back(it->second);
  std::sort(out.begin(), out.end(), [](WOSPointer a, WOSPointer b) { return a->OSNummer < b->OSNummer; });
}

void TImportHistoryIndex::FollowMark(const TImportMark& m, int mark) {
  if (m.Vingerafdruk != 0) marksByVinger_.emplace(m.Vingerafdruk, mark);
}

void TImportHistoryIndex::AllMarks(int64_t bank, int64_t code, std::vector<int>& out) const {
  out.clear();
  FirstMark(bank, code, [&out](int m) {
    out.push_back(m);
    return false;
  });
}

void TImportHistoryIndex::WithVingerafdruk(uint64_t vingerafdruk, std::vector<WOSPointer>& out) const {
  out.clear();
  const auto [from, to] = byVinger_.equal_range(vingerafdruk);
  for (auto it = from; it != to; ++it) out.push_back(it->second);
  // In the order of the list, as every look-up gives them.
  std::sort(out.begin(), out.end(), [](WOSPointer a, WOSPointer b) { return a->OSNummer < b->OSNummer; });
}

void TImportHistoryIndex::MarksWithVingerafdruk(uint64_t vingerafdruk, std::vector<int>& out) const {
  out.clear();
  const auto [from, to] = marksByVinger_.equal_range(vingerafdruk);
  for (auto it = from; it != to; ++it) out.push_back(it->second);
  std::sort(out.begin(), out.end());
}

void TImportHistoryIndex::OnDay(int64_t ownAccount, double day, double bedrag, std::vector<WOSPointer>& out) const {
  out.clear();
  EnsureCross();
  const auto [from, to] = byDay_.equal_range(DayKey(ownAccount, day, bedrag));
  for (auto it = from; it != to; ++it) {
    const WOSPointer x = it->second;
    if (x->Rekeningnummer == ownAccount && std::nearbyint(x->BoekDatum) == std::nearbyint(day) && SameCents(x->Bedrag, bedrag))
      out.push_back(x);
  }
  std::sort(out.begin(), out.end(), [](WOSPointer a, WOSPointer b) { return a->OSNummer < b->OSNummer; });
}

int TImportHistoryIndex::FirstMark(int64_t bank, int64_t code, const std::function<bool(int)>& matches) const {
  TMarkKey key{};
  if (!MarkKey(bank, code, key)) return 0;
  // The marks of the build come before those appended since.
  for (auto it = std::lower_bound(marks_.begin(), marks_.end(), std::pair<TMarkKey, int>{key, INT_MIN});
       it != marks_.end() && it->first == key; ++it)
    if (matches(it->second)) return it->second;
  if (const auto it = addedMarks_.find(key); it != addedMarks_.end())
    for (const int i : it->second)
      if (matches(i)) return i;
  return 0;
}

void TImportHistoryIndex::AllBooked(int64_t bank, int64_t code, int64_t ownAccount, std::vector<WOSPointer>& out) const {
  out.clear();
  const uint64_t h = BookedHash(bank, code, ownAccount);
  const auto first = std::lower_bound(booked_.begin(), booked_.end(), h,
                                      [](const TBookedEntry& e, uint64_t v) { return e.Hash < v; });
  for (auto it = first; it != booked_.end() && it->Hash == h; ++it)
    if (CarriesKey(*it->X, bank, code, ownAccount)) out.push_back(it->X);
  const auto [from, to] = addedBooked_.equal_range(h);
  if (from == to) return;
  std::vector<std::pair<uint32_t, WOSPointer>> added;
  for (auto it = from; it != to; ++it)
    if (CarriesKey(*it->second.second, bank, code, ownAccount)) added.push_back(it->second);
  std::sort(added.begin(), added.end());
  // A transaction inserted since goes in front of those of its date and later, as the list puts it.
  for (const auto& entry : added) {
    const WOSPointer x = entry.second;
    const auto at = std::find_if(out.begin(), out.end(), [x](WOSPointer o) { return o->Datum >= x->Datum; });
    out.insert(at, x);
  }
}

WOSPointer TImportHistoryIndex::Booked(int64_t bank, int64_t code, int64_t ownAccount) const {
  std::vector<WOSPointer> all;
  AllBooked(bank, code, ownAccount, all);
  return all.empty() ? nullptr : all.front();
}

namespace {

// A booking as a holder of a line: the transaction, or for a part of a split line the split, for
// the parts of one booking (a fund's purchase and its costs) the booking (its parts are one
// booking); a mark by its number. Apart per file.
TImportPairing::THolder HolderOf(const Overschrijvingen& x) {
  if (x.OSCode != 0)
    return {3, static_cast<uint64_t>(x.OSCode), static_cast<uint64_t>(x.ImportCode), x.ImportBanknummer};
  if (SplitPart(x))
    return {2, static_cast<uint64_t>(x.ImportCode), x.ImportBanknummer, static_cast<uint64_t>(x.Rekeningnummer)};
  return {0, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&x)), 0, 0};
}
TImportPairing::THolder MarkHolder(int mark) { return {1, static_cast<uint64_t>(mark), 0, 0}; }

}  // namespace

std::size_t TImportPairing::TGroupHash::operator()(const TGroupKey& k) const {
  return static_cast<std::size_t>(ImportHistoryMix(k.identity, k.file));
}

std::size_t TImportPairing::TUsedHash::operator()(const TUsed& u) const {
  uint64_t h = ImportHistoryMix(u.Holder.Kind, u.Holder.A);
  h = ImportHistoryMix(ImportHistoryMix(h, u.Holder.B), u.Holder.C);
  return static_cast<std::size_t>(ImportHistoryMix(h, u.File));
}

void TImportPairing::Clear() {
  answer_.clear();
  booking_.clear();
  fileOf_.clear();
  groups_.clear();
  linesOnDay_.clear();
  used_.clear();
  files_ = 0;
  built_ = false;
}

bool TImportPairing::Use(const THolder& h, uint32_t file) { return used_.insert({h, file}).second; }

void TImportPairing::TakeBooking(int line, WOSPointer x) {
  answer_[static_cast<std::size_t>(line)] = kImportedInBook;
  booking_[static_cast<std::size_t>(line)] = x;
}

int TImportPairing::Answer(int line) const {
  return line >= 0 && static_cast<std::size_t>(line) < answer_.size() ? answer_[static_cast<std::size_t>(line)] : -1;
}

WOSPointer TImportPairing::Booking(int line) const {
  return line >= 0 && static_cast<std::size_t>(line) < booking_.size() ? booking_[static_cast<std::size_t>(line)]
                                                                        : nullptr;
}

bool TImportPairing::Takes(const Overschrijvingen& x, int line) const {
  if (line < 0 || static_cast<std::size_t>(line) >= fileOf_.size()) return false;
  return used_.count({HolderOf(x), fileOf_[static_cast<std::size_t>(line)]}) != 0;
}

namespace {

// Whether transaction `x` has line `rec`'s counter account (`counter`, or both none) and its
// reference where both give one: what another format of the bank writes alike of a line.
bool SameCounterAndReference(const Overschrijvingen& x, const ImportRec& rec, const TImportAccount& counter) {
  const TImportAccount theirs = ImportAccountOf(x.IBANTegenrekeningnummer, x.Tegenrekeningnummer);
  if (counter.Leeg() != theirs.Leeg() || (!counter.Leeg() && !MaybeSameImportAccount(counter, theirs))) return false;
  return rec.Kenmerk.empty() || x.Kenmerk.empty() || AccountTextKey(rec.Kenmerk) == AccountTextKey(x.Kenmerk);
}

}  // namespace

// Transaction `x`, of another format than line `line`, booked on the line's own account, day and
// amount, is the line as the other format wrote it: on the line's side, of its counter account (or
// both without one), of its reference where both give one.
bool TImportPairing::CrossFormat(const TImportContext& ctx, const Overschrijvingen& x, int line) const {
  const ImportRec& rec = ctx.ImportRecs[static_cast<std::size_t>(line)];
  if (x.ImportBanknummer == 0 || x.ImportBanknummer == rec.Formaat || x.Rekeningnummer != rec.EigenRekNr) return false;
  // Booked from a line of another day or amount (its code holds them), dated on this one's or its
  // amount corrected by hand since.
  if (CodeOfAnotherLine(rec, x)) return false;
  const int side = rec.Bij ? x.NaarBron : x.VanBron;
  if (!ctx.book.Bronnen.Valid(side) || ctx.book.Bronnen[side].Rekeningnummer != rec.EigenRekNr) return false;
  if (!SameCounterAndReference(x, rec, CounterImportAccount(rec))) return false;
  // A booking that keeps the identity of a line of this file is that line's.
  const uint64_t kept = ImportVingerafdruk(x);
  return kept == 0 || groups_.find(TGroupKey{fileOf_[static_cast<std::size_t>(line)], kept}) == groups_.end();
}

void TImportPairing::EarlierSlots(const TImportContext& ctx, const TImportHistoryIndex& index,
                                  const std::vector<int>& left, const std::unordered_set<uint64_t>& lineV1,
                                  std::vector<TSlotGroup>& slots) const {
  slots.clear();
  const auto line = [&ctx](int i) -> const ImportRec& { return ctx.ImportRecs[static_cast<std::size_t>(i)]; };
  // The lines by file, format, own account, side and own code slot (in that order), each once.
  struct TSlotLine {
    uint32_t File;
    int Formaat;
    int64_t Own;
    bool Bij;
    int64_t Base, From, To;
    int Line;
    auto Key() const { return std::tie(File, Formaat, Own, Bij, Base, From, To); }
  };
  std::vector<TSlotLine> keyed;
  keyed.reserve(left.size());
  for (const int i : left) {
    const ImportRec& r = line(i);
    int64_t base = 0, from = 0, to = 0;
    if (answer_[static_cast<std::size_t>(i)] != -1 || r.Formaat == 0 || r.EigenRekNr <= 0 ||
        !OwnCodeSlot(r, base, from, to))
      continue;
    keyed.push_back({fileOf_[static_cast<std::size_t>(i)], r.Formaat, r.EigenRekNr, r.Bij, base, from, to, i});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const TSlotLine& a, const TSlotLine& b) { return a.Key() < b.Key(); });
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    if (k == 0 || keyed[k].Key() != keyed[k - 1].Key())
      slots.push_back({keyed[k].Base, keyed[k].From, keyed[k].To, {}, {}});
    slots.back().Lines.push_back(keyed[k].Line);
  }
  std::optional<TImportAccount> counter;
  for (TSlotGroup& g : slots) {
    const ImportRec& r = line(g.Lines.front());
    index.EarlierInCodes(r.EigenRekNr, g.Base, g.To, r.BoekDatum, r.Bedrag, g.Xs);
    // Its line's side, counter account and reference (in any format of the bank) are this line's.
    counter.reset();
    std::erase_if(g.Xs, [&](WOSPointer x) {
      if (x->ImportBanknummer == r.Formaat && x->ImportCode < g.From) return true;
      const int side = r.Bij ? x->NaarBron : x->VanBron;
      if (!ctx.book.Bronnen.Valid(side) || ctx.book.Bronnen[side].Rekeningnummer != r.EigenRekNr) return true;
      if (const uint64_t kept = ImportVingerafdruk(*x); kept != 0 && lineV1.count(kept) != 0) return true;
      if (!counter) counter = CounterImportAccount(r);
      return !SameCounterAndReference(*x, r, *counter);
    });
  }
}

void TImportPairing::PairEarlierInSlot(const TImportContext& ctx, const std::vector<TSlotGroup>& slots,
                                       bool amountKept) {
  const auto line = [&ctx](int i) -> const ImportRec& { return ctx.ImportRecs[static_cast<std::size_t>(i)]; };
  // Every booking that may stand for a group's lines, the closest first.
  struct TEdge {
    int Rank;     // of the line's format before of another
    int64_t Gap;  // how far its code lies from the line's own
    int32_t Number;
    std::size_t Group;
    WOSPointer X;
  };
  std::vector<TEdge> edges;
  for (std::size_t g = 0; g < slots.size(); ++g) {
    const ImportRec& r = line(slots[g].Lines.front());
    for (const WOSPointer x : slots[g].Xs)
      if (amountKept ? BookedAsLineAmount(*x, r) : BookedOnLineDay(*x, r))
        edges.push_back({x->ImportBanknummer == r.Formaat ? 0 : 1, std::abs(x->ImportCode - slots[g].From), x->OSNummer,
                         g, x});
  }
  std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) {
    return std::tie(a.Rank, a.Gap, a.Number, a.Group) < std::tie(b.Rank, b.Gap, b.Number, b.Group);
  });
  // The group's lines in file order, those taken since skipped.
  std::vector<std::size_t> next(slots.size(), 0);
  for (const TEdge& e : edges) {
    const std::vector<int>& lines = slots[e.Group].Lines;
    std::size_t& k = next[e.Group];
    while (k < lines.size() && answer_[static_cast<std::size_t>(lines[k])] != -1) ++k;
    if (k == lines.size()) continue;
    const int i = lines[k];
    if (!Use(HolderOf(*e.X), fileOf_[static_cast<std::size_t>(i)])) continue;
    TakeBooking(i, e.X);
  }
}

void TImportPairing::Build(const Book& book, const TImportContext& ctx, const TImportHistoryIndex* given) {
  Clear();
  TImportHistoryIndex local;
  const TImportHistoryIndex* index = given;
  if (!index) {
    local.Build(book);
    index = &local;
  }
  const int n = std::max(ctx.ImportRecCount + 1, 0);
  const std::size_t count = static_cast<std::size_t>(n);
  answer_.assign(count, -1);
  booking_.assign(count, nullptr);
  fileOf_.assign(count, 0);
  built_ = true;
  const auto line = [&ctx](int i) -> const ImportRec& { return ctx.ImportRecs[static_cast<std::size_t>(i)]; };
  const auto untaken = [this](int i) { return answer_[static_cast<std::size_t>(i)] == -1; };
  std::unordered_map<std::string, uint32_t> files;
  std::unordered_set<uint64_t> lineV1, lineMarkV1;  // what the version before kept of the file's lines
  std::vector<TGroupKey> order;                       // the groups in the order of their first line
  for (int i = 0; i < n; ++i) {
    const ImportRec& r = line(i);
    const uint32_t file = files.try_emplace(r.Bestand, static_cast<uint32_t>(files.size())).first->second;
    const uint64_t identity = r.Vingerafdruk != 0 ? r.Vingerafdruk : ImportLineIdentiteit(r);
    fileOf_[static_cast<std::size_t>(i)] = file;
    std::vector<int>& group = groups_[TGroupKey{file, identity}];
    if (group.empty()) order.push_back(TGroupKey{file, identity});
    group.push_back(i);
    linesOnDay_[ImportHistoryMix(DayKey(r.EigenRekNr, r.BoekDatum, r.Bedrag), file)].push_back(i);
    if (r.EerdereVingerafdruk != 0) {
      lineV1.insert(r.EerdereVingerafdruk);
      lineMarkV1.insert(MarkVingerafdruk(r.EerdereVingerafdruk));
    }
  }
  files_ = static_cast<uint32_t>(files.size());
  if (book.ImportedRecs.Count() == 0 && book.WOS.Count() == 0) return;

  // Bookings and marks that keep the identity of the group's lines, or the fingerprint the version
  // before gave one of them.
  struct THeld {
    THolder Holder;
    int Mark;
    WOSPointer X;
    int64_t Code;
  };
  std::vector<THeld> held;
  std::vector<WOSPointer> xs;
  std::vector<int> ms;
  for (const TGroupKey& key : order) {
    const std::vector<int>& lines = groups_[key];
    const ImportRec& first = line(lines.front());
    held.clear();
    const auto addBookings = [&](uint64_t kept) {
      index->WithVingerafdruk(kept, xs);
      for (const WOSPointer x : xs)
        if (x->Rekeningnummer == first.EigenRekNr) held.push_back({HolderOf(*x), 0, x, x->ImportCode});
    };
    const auto addMarks = [&](uint64_t kept) {
      index->MarksWithVingerafdruk(kept, ms);
      for (const int m : ms) {
        TImportMark mark;
        if (!ReadImportMark(book.ImportedRecs, m, mark)) continue;
        if (mark.Rekening != -1 && mark.Rekening != RekNrKey(first.EigenRekNr)) continue;
        held.push_back({MarkHolder(m), m, nullptr, mark.Code});
      }
    };
    addMarks(MarkIdentiteit(key.identity));
    addBookings(key.identity);
    for (const int i : lines)
      if (line(i).EerdereVingerafdruk != 0) {
        addMarks(MarkVingerafdruk(line(i).EerdereVingerafdruk));
        addBookings(line(i).EerdereVingerafdruk);
      }
    if (held.empty()) continue;
    std::vector<uint8_t> placed(held.size(), 0);
    const auto take = [&](std::size_t h, int i) {
      if (!Use(held[h].Holder, key.file)) {
        placed[h] = 1;
        return false;
      }
      placed[h] = 1;
      if (held[h].Mark > 0) answer_[static_cast<std::size_t>(i)] = held[h].Mark;
      else TakeBooking(i, held[h].X);
      return true;
    };
    // Each to the line of its own code first, then the rest to the group's first lines.
    for (std::size_t h = 0; h < held.size(); ++h)
      for (const int i : lines)
        if (untaken(i) && line(i).ImportCode == held[h].Code) {
          take(h, i);
          break;
        }
    std::size_t next = 0;
    for (std::size_t h = 0; h < held.size(); ++h) {
      if (placed[h]) continue;
      while (next < lines.size() && !untaken(lines[next])) ++next;
      if (next == lines.size()) break;
      take(h, lines[next]);
    }
  }

  // Marks without a fingerprint (or whose check failed): the line whose own code they hold, else
  // the first whose earlier code they hold.
  const auto legacyMark = [&](int m, const ImportRec& r, TImportMark& mark) {
    if (!ReadImportMark(book.ImportedRecs, m, mark) || (mark.Rekening != -1 && mark.Rekening != RekNrKey(r.EigenRekNr)))
      return false;
    return mark.Vingerafdruk == 0;
  };
  const auto claimMarks = [&](int i, int64_t code) {
    const ImportRec& r = line(i);
    index->AllMarks(r.Formaat, code, ms);
    for (const int m : ms) {
      TImportMark mark;
      if (!legacyMark(m, r, mark) || !Use(MarkHolder(m), fileOf_[static_cast<std::size_t>(i)])) continue;
      if (untaken(i)) answer_[static_cast<std::size_t>(i)] = m;
    }
  };
  if (book.ImportedRecs.Count() > 0) {
    for (int i = 0; i < n; ++i) claimMarks(i, line(i).ImportCode);
    for (int i = 0; i < n; ++i)
      if (HasOtherKnownCodes(line(i)))
        for (const int64_t code : KnownImportCodes(line(i)))
          if (code != line(i).ImportCode) claimMarks(i, code);
  }

  // Bookings of the line's format and account by its code that keep no fingerprint (an earlier
  // version's), or one of the version before that is no line's of this file.
  std::vector<WOSPointer> byCode;
  const auto candidates = [&](int i, std::vector<WOSPointer>& out) {
    out.clear();
    const ImportRec& r = line(i);
    const auto add = [&](int64_t code) {
      index->AllBooked(r.Formaat, code, r.EigenRekNr, byCode);
      for (const WOSPointer x : byCode) {
        const uint64_t kept = ImportVingerafdruk(*x);
        if (kept != 0 && ((kept & kImportIdentiteitBit) != 0 || lineV1.count(kept) != 0)) continue;
        if (std::find(out.begin(), out.end(), x) == out.end()) out.push_back(x);
      }
    };
    add(r.ImportCode);
    if (HasOtherKnownCodes(r))
      for (const int64_t code : KnownImportCodes(r))
        if (code != r.ImportCode) add(code);
  };
  std::vector<WOSPointer> mine;
  std::vector<int> left;
  for (int i = 0; i < n; ++i) {
    if (!untaken(i) || line(i).Formaat == 0) continue;
    candidates(i, mine);
    if (mine.empty()) {
      left.push_back(i);
      continue;
    }
    const ImportRec& r = line(i);
    const uint32_t file = fileOf_[static_cast<std::size_t>(i)];
    bool found = false;
    for (const WOSPointer x : mine)
      if (BookedOnLineDay(*x, r) && (BookedAsLineAmount(*x, r) || SplitPart(*x)) &&
          Use(HolderOf(*x), file)) {
        TakeBooking(i, x);
        found = true;
        break;
      }
    if (!found) left.push_back(i);
  }
  // A booking of an earlier version that no line took by its day and amount (corrected by hand
  // since: its day or its amount) stands for the line whose code it carries: one without a
  // fingerprint, or one whose fingerprint of the version before is no line's of this file (it
  // counted equal lines per file).
  // A user corrects one of the two: a booking of another day and another amount whose code meets
  // the line's is another line's (the code is a sum of the day, text and cents). Then such a
  // booking that carries no code of a line of the file: the line it was booked from was read then
  // with the statement's closing information joined to it, or given another "#N" because a line of
  // the same sum came before it in that file. Its code still holds the day, the amount and a text
  // at least the line's own (PairEarlierInSlot). First the bookings that kept the line's amount
  // (moved to another day), then those on its day (the amount corrected): a code two lines of other
  // amounts share goes to the line of the booking's amount.
  std::vector<TSlotGroup> slots;
  for (const bool amountKept : {true, false}) {
    const auto corrected = [&](const Overschrijvingen& x, const ImportRec& r) {
      return amountKept ? BookedAsLineAmount(x, r) : BookedOnLineDay(x, r);
    };
    for (const int i : left) {
      if (!untaken(i)) continue;
      candidates(i, mine);
      const uint32_t file = fileOf_[static_cast<std::size_t>(i)];
      bool found = false;
      for (const WOSPointer x : mine)
        if (corrected(*x, line(i)) && Use(HolderOf(*x), file)) {
          TakeBooking(i, x);
          found = true;
          break;
        }
      if (found) continue;
      const ImportRec& r = line(i);
      if (!index->OtherFormat(r.EigenRekNr, r.Formaat)) continue;
      index->WithCode(r.ImportCode, r.EigenRekNr, xs);
      for (const WOSPointer x : xs) {
        const uint64_t kept = ImportVingerafdruk(*x);
        if (x->ImportBanknummer == r.Formaat || !corrected(*x, r) ||
            (kept != 0 && ((kept & kImportIdentiteitBit) != 0 || lineV1.count(kept) != 0)))
          continue;
        if (Use(HolderOf(*x), file)) {
          TakeBooking(i, x);
          break;
        }
      }
    }
    if (amountKept) EarlierSlots(ctx, *index, left, lineV1, slots);
    PairEarlierInSlot(ctx, slots, amountKept);
  }

  // The same line as another format of the bank wrote it.
  for (int i = 0; i < n; ++i) {
    if (!untaken(i)) continue;
    const ImportRec& r = line(i);
    if (!index->OtherFormat(r.EigenRekNr, r.Formaat)) continue;
    index->OnDay(r.EigenRekNr, r.BoekDatum, r.Bedrag, xs);
    for (const WOSPointer x : xs)
      if (CrossFormat(ctx, *x, i) && Use(HolderOf(*x), fileOf_[static_cast<std::size_t>(i)])) {
        TakeBooking(i, x);
        break;
      }
  }
}

void TImportPairing::NoteBooked(const TImportContext& ctx, WOSPointer x, int line, std::vector<int>& changed) {
  if (!built_ || !x) return;
  const THolder holder = HolderOf(*x);
  const bool ofLine = line >= 0 && static_cast<std::size_t>(line) < answer_.size();
  const uint32_t own = ofLine ? fileOf_[static_cast<std::size_t>(line)] : UINT32_MAX;
  if (ofLine && answer_[static_cast<std::size_t>(line)] == -1 && Use(holder, own)) {
    TakeBooking(line, x);
    changed.push_back(line);
  }
  // The same line in the other files of the list: by its identity, else as another format writes it.
  // Only the other files are looked at, by key: a booking costs the same however many lines the
  // file holds of its day and amount.
  if (files_ < (ofLine ? 2u : 1u)) return;
  const uint64_t kept = ImportVingerafdruk(*x);
  for (uint32_t f = 0; f < files_ && kept != 0; ++f) {
    if (f == own) continue;
    const auto it = groups_.find(TGroupKey{f, kept});
    if (it == groups_.end()) continue;
    for (const int i : it->second)
      if (answer_[static_cast<std::size_t>(i)] == -1) {
        if (Use(holder, f)) {
          TakeBooking(i, x);
          changed.push_back(i);
        }
        break;
      }
  }
  const uint64_t dayKey = DayKey(x->Rekeningnummer, x->BoekDatum, x->Bedrag);
  for (uint32_t f = 0; f < files_; ++f) {
    if (f == own) continue;
    const auto day = linesOnDay_.find(ImportHistoryMix(dayKey, f));
    if (day == linesOnDay_.end()) continue;
    for (const int i : day->second)
      if (answer_[static_cast<std::size_t>(i)] == -1 && CrossFormat(ctx, *x, i) && Use(holder, f)) {
        TakeBooking(i, x);
        changed.push_back(i);
        break;  // the booking now holds a line of this file
      }
  }
}

void TImportPairing::NoteMarked(int mark, int line) {
  if (!built_ || line < 0 || static_cast<std::size_t>(line) >= answer_.size()) return;
  if (answer_[static_cast<std::size_t>(line)] == -1 && Use(MarkHolder(mark), fileOf_[static_cast<std::size_t>(line)]))
    answer_[static_cast<std::size_t>(line)] = mark;
}

int IsRecImported(const Book& book, const Session& session, int64_t ownAccount, int64_t code, int64_t format,
                  TImportStatus* status, const TImportHistoryIndex* index) {
  int result = -1;
  try {
    const int32_t key = RekNrKey(ownAccount);
    if (index) {
      const int i = index->FirstMark(format, code, [&](int mark) { return MarkMatches(book, mark, code, format, key); });
      if (i > 0) {
        SetMarkStatus(session, book, i, format, status);
        return i;
      }
      if (format != 0) {
        if (const WOSPointer x = index->Booked(format, code, ownAccount)) {
          SetBookedStatus(book, session, *x, ownAccount, status);
          return kImportedInBook;
        }
        return -1;
      }
    }
    const int count = index ? 0 : book.ImportedRecs.Count();
    for (int i = 1; i <= count; ++i) {
      if (MarkMatches(book, i, code, format, key)) {
        SetMarkStatus(session, book, i, format, status);
        return i;
      }
    }
    for (WOSPointer x = book.FirstWOS(); x != nullptr; x = x->Next()) {
      if (CarriesKey(*x, format, code, ownAccount)) {
        SetBookedStatus(book, session, *x, ownAccount, status);
        return kImportedInBook;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kImportHistoryModule, "IsRecImported", e.what());
  }
  return result;
}

int IsLineImported(const Book& book, const Session& session, const ImportRec& rec, TImportStatus* status,
                   const TImportHistoryIndex* index, TImportLineRef in, WOSPointer* booked) {
  if (booked) *booked = nullptr;
  try {
    const int64_t format = rec.Formaat;
    if (in.Pairing && in.Pairing->Built() && in.Line >= 0) {
      const int answer = in.Pairing->Answer(in.Line);
      if (answer == kImportedInBook) {
        const WOSPointer x = in.Pairing->Booking(in.Line);
        if (x) SetBookedStatus(book, session, *x, rec.EigenRekNr, status);
        if (booked) *booked = x;
      } else if (answer > 0) {
        SetMarkStatus(session, book, answer, format, status);
      }
      return answer;
    }
    const int32_t key = RekNrKey(rec.EigenRekNr);
    const auto markOf = [&](int m, int64_t code) {
      TImportMark mark;
      if (!ReadImportMark(book.ImportedRecs, m, mark) || !MarkMatches(mark, code, format, key)) return false;
      return mark.Vingerafdruk == 0 || KeptIsLine(mark.Vingerafdruk, rec, true);
    };
    std::vector<WOSPointer> candidates;
    const auto lookUp = [&](int64_t code) {
      int m = 0;
      if (index) {
        m = index->FirstMark(format, code, [&](int i) { return markOf(i, code); });
      } else {
        for (int i = 1; i <= book.ImportedRecs.Count() && m == 0; ++i)
          if (markOf(i, code)) m = i;
      }
      if (m > 0) {
        SetMarkStatus(session, book, m, format, status);
        return m;
      }
      if (index && format != 0) {
        index->AllBooked(format, code, rec.EigenRekNr, candidates);
      } else {
        candidates.clear();
        for (WOSPointer x = book.FirstWOS(); x != nullptr; x = x->Next())
          if (CarriesKey(*x, format, code, rec.EigenRekNr)) candidates.push_back(x);
      }
      if (const WOSPointer x = candidates.empty() ? nullptr : BookingOfLine(candidates, rec)) {
        SetBookedStatus(book, session, *x, rec.EigenRekNr, status);
        if (booked) *booked = x;
        return kImportedInBook;
      }
      return -1;
    };
    const int own = lookUp(rec.ImportCode);
    if (own != -1) return own;
    // Most lines have no other code: the look-up of the line's own code answers for them.
    if (!HasOtherKnownCodes(rec)) return -1;
    for (const int64_t code : KnownImportCodes(rec)) {
      if (code == rec.ImportCode) continue;
      const int r = lookUp(code);
      if (r != -1) return r;
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kImportHistoryModule, "IsRecImported", e.what());
  }
  return -1;
}

int AddImportedMark(Book& book, const Session& session, const ImportRec& rec, const TImportHistoryIndex* index,
                    TImportLineRef in) {
  if (IsLineImported(book, session, rec, nullptr, index, in) != -1) return 0;
  const int m =
      AppendImportMark(book.ImportedRecs, rec.Formaat, RekNrKey(rec.EigenRekNr), rec.ImportCode, rec.Vingerafdruk);
  if (m == 0) return 0;
  book.MarkChanged();
  return m;
}

int BlankImportedMarks(Book& book, int bank) {
  int blanked = 0;
  for (ImportedRec& m : book.ImportedRecs) {
    if (m.Bank != bank) continue;
    m.Bank = 0;
    m.Rekening = 0;
    m.Code = 0;
    ++blanked;
  }
  if (blanked > 0) book.MarkChanged();
  return blanked;
}

}  // namespace kv
