#include "engine/import/KVImportHistory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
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
// The records of a mark's fingerprint (see TImportMark): its low and its high 30 bits.
constexpr int32_t kVingerLaag = -2000000001;
constexpr int32_t kVingerHoog = -2000000002;
constexpr uint64_t kVinger30 = (uint64_t{1} << 30) - 1;

bool IsWideHead(const ImportedRec& r) {
  return r.Rekening > kWideHeadBase - 100000000 && r.Rekening < kWideHeadBase + 100000000;
}

// The fingerprint in the two records at `i`, or 0 when they are none of the bank's.
uint64_t MarkVingerafdrukAt(const TRecordArray<ImportedRec>& marks, int i, int bank) {
  if (!marks.Valid(i) || !marks.Valid(i + 1)) return 0;
  const ImportedRec& lo = marks[i];
  const ImportedRec& hi = marks[i + 1];
  if (lo.Rekening != kVingerLaag || hi.Rekening != kVingerHoog || lo.Bank != bank || hi.Bank != bank || lo.Code < 1 ||
      hi.Code < 1)
    return 0;
  return (static_cast<uint64_t>(hi.Code - 1) & kVinger30) << 30 | (static_cast<uint64_t>(lo.Code - 1) & kVinger30);
}

// A booked transaction's day and amount as a transaction of an earlier version keeps them (see
// IsLineImported).
bool BookedOnLineDay(const Overschrijvingen& x, const ImportRec& rec) {
  const double day = std::nearbyint(x.BoekDatum), line = std::nearbyint(rec.BoekDatum);
  if (day == line) return true;
  // A line dated before the first book year is booked on 1 January of that year.
  return line < day && MonthOf(day) == 1 && DayOf(day) == 1;
}

bool SameCents(double a, double b) {
  return std::isfinite(a) && std::isfinite(b) && std::llround(std::fabs(a) * 100) == std::llround(std::fabs(b) * 100);
}

bool BookedAsLineAmount(const Overschrijvingen& x, const ImportRec& rec) {
  return SameCents(x.OrigineelBedrag, rec.Bedrag) || SameCents(x.Bedrag, rec.Bedrag);
}

// A part of a line split over several transactions: its part number, or the import mark of a split.
bool SplitPart(const Overschrijvingen& x) { return x.Marker != 0 || x.Geimporteerd == 3; }

// The transaction among `candidates` (in list order, each carrying one of the line's codes)
// that was booked from the line; nullptr when none was.
WOSPointer BookingOfLine(const std::vector<WOSPointer>& candidates, const ImportRec& rec) {
  const uint64_t line = rec.Vingerafdruk;
  // Compared by the fingerprints where both have one.
  const auto compared = [line](uint64_t kept) { return kept != 0 && line != 0; };
  int sameDay = 0;  // bookings of an earlier version on the line's day
  for (const WOSPointer x : candidates)
    if (!compared(ImportVingerafdruk(*x)) && BookedOnLineDay(*x, rec)) ++sameDay;
  for (const WOSPointer x : candidates) {
    const uint64_t kept = ImportVingerafdruk(*x);
    if (compared(kept)) {
      if (kept == line) return x;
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

bool ReadImportMark(const TRecordArray<ImportedRec>& marks, int i, TImportMark& mark) {
  if (!marks.Valid(i)) return false;
  const ImportedRec& r = marks[i];
  // The second record of a wide mark, or a record of a fingerprint.
  if (r.Rekening == kWideTail || r.Rekening == kVingerLaag || r.Rekening == kVingerHoog) return false;
  if (!IsWideHead(r)) {
    mark = TImportMark{r.Bank, r.Rekening, r.Code, MarkVingerafdrukAt(marks, i + 1, r.Bank)};
    return true;
  }
  if (!marks.Valid(i + 1)) return false;
  const ImportedRec& t = marks[i + 1];
  if (t.Bank != r.Bank || t.Rekening != kWideTail || r.Code < 1 || t.Code < 1) return false;
  const int64_t code = (static_cast<int64_t>(t.Code) - 1) << 30 | (static_cast<int64_t>(r.Code) - 1);
  if (ImportCodeFits32(code)) return false;  // never written so: a code of 32 bits has a record of its own
  mark = TImportMark{r.Bank, r.Rekening - kWideHeadBase, code, MarkVingerafdrukAt(marks, i + 2, r.Bank)};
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
  if (vingerafdruk != 0) {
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
  const int count = book.ImportedRecs.Count();
  marks_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 1; i <= count; ++i) {
    TImportMark m;
    TMarkKey key{};
    if (ReadImportMark(book.ImportedRecs, i, m) && MarkKey(m.Bank, m.Code, key)) marks_.emplace_back(key, i);
  }
  std::sort(marks_.begin(), marks_.end());
  uint32_t place = 0;
  for (WOSPointer x = book.FirstWOS(); x != nullptr; x = x->Next(), ++place) {
    // Most transactions were entered by hand (import bank 0); a line always has a format, and
    // the rare look-up of format 0 takes the plain walk.
    if (x->ImportBanknummer == 0) continue;
    booked_.push_back({BookedHash(x->ImportBanknummer, x->ImportCode, x->Rekeningnummer), place, x});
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
  if (x->ImportBanknummer != 0)
    addedBooked_.emplace(BookedHash(x->ImportBanknummer, x->ImportCode, x->Rekeningnummer),
                         std::pair{static_cast<uint32_t>(addedBooked_.size()), x});
  builtAt_ = book.Changes();
}

void TImportHistoryIndex::NoteMarkAdded(const Book& book, int mark) {
  if (!built_ || !book.ImportedRecs.Valid(mark)) return;
  TImportMark m;
  TMarkKey key{};
  if (ReadImportMark(book.ImportedRecs, mark, m) && MarkKey(m.Bank, m.Code, key)) addedMarks_[key].push_back(mark);
  builtAt_ = book.Changes();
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

void TLegacyMarkOwners::Build(const Book& book, const TImportContext& ctx) {
  owner_.clear();
  const int lines = ctx.ImportRecCount + 1;
  if (lines <= 0 || book.ImportedRecs.Count() == 0) return;
  const auto line = [&ctx](int i) -> const ImportRec& { return ctx.ImportRecs[static_cast<std::size_t>(i)]; };
  // The (bank, code) pairs the file's lines know, then the marks without a fingerprint of those.
  using TKey = std::pair<int64_t, int64_t>;
  struct TKeyHash {
    std::size_t operator()(const TKey& k) const {
      return static_cast<std::size_t>(ImportHistoryMix(static_cast<uint64_t>(k.first), static_cast<uint64_t>(k.second)));
    }
  };
  std::unordered_map<TKey, std::vector<int>, TKeyHash> marks;
  for (int i = 0; i < lines; ++i) {
    marks.try_emplace(TKey{line(i).Formaat, line(i).ImportCode});
    if (HasOtherKnownCodes(line(i)))
      for (const int64_t code : KnownImportCodes(line(i))) marks.try_emplace(TKey{line(i).Formaat, code});
  }
  bool any = false;
  for (int m = 1; m <= book.ImportedRecs.Count(); ++m) {
    TImportMark mark;
    if (!ReadImportMark(book.ImportedRecs, m, mark) || mark.Vingerafdruk != 0) continue;
    const auto it = marks.find(TKey{mark.Bank, mark.Code});
    if (it == marks.end()) continue;
    it->second.push_back(m);
    any = true;
  }
  if (!any) return;
  const auto claim = [&](int i, int64_t code) {
    const auto it = marks.find(TKey{line(i).Formaat, code});
    if (it == marks.end()) return;
    const int32_t key = RekNrKey(line(i).EigenRekNr);
    for (const int m : it->second) {
      TImportMark mark;
      ReadImportMark(book.ImportedRecs, m, mark);
      if (mark.Rekening == -1 || mark.Rekening == key) owner_.try_emplace(m, i);
    }
  };
  // The line whose own code the mark holds first; then the lines whose earlier code it is.
  for (int i = 0; i < lines; ++i) claim(i, line(i).ImportCode);
  for (int i = 0; i < lines; ++i)
    if (HasOtherKnownCodes(line(i)))
      for (const int64_t code : KnownImportCodes(line(i)))
        if (code != line(i).ImportCode) claim(i, code);
}

bool TLegacyMarkOwners::StandsFor(int mark, int line) const {
  const auto it = owner_.find(mark);
  return it == owner_.end() || it->second == line;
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
    const int32_t key = RekNrKey(rec.EigenRekNr);
    const auto markOf = [&](int m, int64_t code) {
      TImportMark mark;
      if (!ReadImportMark(book.ImportedRecs, m, mark) || !MarkMatches(mark, code, format, key)) return false;
      if (mark.Vingerafdruk != 0 && rec.Vingerafdruk != 0) return mark.Vingerafdruk == MarkVingerafdruk(rec.Vingerafdruk);
      return mark.Vingerafdruk != 0 || !in.Owners || in.Owners->StandsFor(m, in.Line);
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
