#include "engine/import/KVImportHistory.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImportChecks.h"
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

bool IsWideHead(const ImportedRec& r) {
  return r.Rekening > kWideHeadBase - 100000000 && r.Rekening < kWideHeadBase + 100000000;
}

void SetBookedStatus(const Book& book, const Session& session, const Overschrijvingen& wos, int64_t ownAccount,
                     TImportStatus* status) {
  if (!status) return;
  status->Tekst = "Reeds geïmporteerd: " + OSDescription(book, session, wos) + ", RekeningNr: " + std::to_string(ownAccount);
  status->Omschrijving = wos.Omschrijving;
}

}  // namespace

int32_t RekNrKey(int64_t number) { return static_cast<int32_t>(number % 100000000LL); }

bool ReadImportMark(const TRecordArray<ImportedRec>& marks, int i, TImportMark& mark) {
  if (!marks.Valid(i)) return false;
  const ImportedRec& r = marks[i];
  if (r.Rekening == kWideTail) return false;  // the second record of a wide mark
  if (!IsWideHead(r)) {
    mark = TImportMark{r.Bank, r.Rekening, r.Code};
    return true;
  }
  if (!marks.Valid(i + 1)) return false;
  const ImportedRec& t = marks[i + 1];
  if (t.Bank != r.Bank || t.Rekening != kWideTail || r.Code < 1 || t.Code < 1) return false;
  const int64_t code = (static_cast<int64_t>(t.Code) - 1) << 30 | (static_cast<int64_t>(r.Code) - 1);
  if (ImportCodeFits32(code)) return false;  // never written so: a code of 32 bits has a record of its own
  mark = TImportMark{r.Bank, r.Rekening - kWideHeadBase, code};
  return true;
}

void SetImportMarkRekening(TRecordArray<ImportedRec>& marks, int i, int32_t rekening) {
  if (!marks.Valid(i)) return;
  marks[i].Rekening = IsWideHead(marks[i]) ? kWideHeadBase + rekening : rekening;
}

int AppendImportMark(TRecordArray<ImportedRec>& marks, uint8_t bank, int32_t rekening, int64_t code) {
  const int n = marks.Count() + 1;
  if (ImportCodeFits32(code)) {
    marks.SetCount(n);
    marks[n] = ImportedRec{};
    marks[n].Bank = bank;
    marks[n].Rekening = rekening;
    marks[n].Code = static_cast<int32_t>(code);
    return n;
  }
  if (code < 0 || code >= kWideLimit) return 0;  // no import code is so
  const int64_t bits = code;
  marks.SetCount(n + 1);
  marks[n] = ImportedRec{};
  marks[n].Bank = bank;
  marks[n].Rekening = kWideHeadBase + rekening;
  marks[n].Code = static_cast<int32_t>((bits & kWideLowMask) + 1);
  marks[n + 1] = ImportedRec{};
  marks[n + 1].Bank = bank;
  marks[n + 1].Rekening = kWideTail;
  marks[n + 1].Code = static_cast<int32_t>((bits >> 30) + 1);
  return n;
}

std::size_t TImportHistoryIndex::THash::operator()(const TKey& k) const {
  uint64_t h = ImportHistoryMix(0, static_cast<uint64_t>(k.bank));
  h = ImportHistoryMix(h, static_cast<uint64_t>(k.code));
  h = ImportHistoryMix(h, static_cast<uint64_t>(k.account));
  return static_cast<std::size_t>(h);
}

void TImportHistoryIndex::Ensure(const Book& book) {
  if (!built_ || book.Changes() != builtAt_) Build(book);
}

namespace {

// A mark's bank and code as one key. A look-up of a bank no mark can hold has none.
bool MarkKey(int64_t bank, int64_t code, TImportHistoryIndex::TMarkKey& key) {
  if (bank < 0 || bank > 255) return false;
  key = {code, static_cast<int>(bank)};
  return true;
}

}  // namespace

void TImportHistoryIndex::Build(const Book& book) {
  marks_.clear();
  addedMarks_.clear();
  booked_.clear();
  const int count = book.ImportedRecs.Count();
  marks_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 1; i <= count; ++i) {
    TImportMark m;
    TMarkKey key{};
    if (ReadImportMark(book.ImportedRecs, i, m) && MarkKey(m.Bank, m.Code, key)) marks_.emplace_back(key, i);
  }
  std::sort(marks_.begin(), marks_.end());
  booked_.reserve(static_cast<std::size_t>(book.WOS.Count()) / 4 + 16);
  for (WOSPointer x = book.FirstWOS(); x != nullptr; x = x->Next()) {
    // Most transactions were entered by hand (import bank 0); a line always has a format, and
    // the rare look-up of format 0 takes the plain walk.
    if (x->ImportBanknummer == 0) continue;
    booked_.emplace(TKey{x->ImportBanknummer, x->ImportCode, x->Rekeningnummer}, x);
  }
  builtAt_ = book.Changes();
  built_ = true;
  ++builds_;
}

void TImportHistoryIndex::NoteInserted(const Book& book, WOSPointer x) {
  if (!built_ || !x) return;
  if (x->ImportBanknummer != 0) {
    // The list is in date order and a transaction goes in front of those of its own date and
    // later: it is the first of its key unless the known one is dated before it.
    auto [it, fresh] = booked_.emplace(TKey{x->ImportBanknummer, x->ImportCode, x->Rekeningnummer}, x);
    if (!fresh && it->second->Datum >= x->Datum) it->second = x;
  }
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

WOSPointer TImportHistoryIndex::Booked(int64_t bank, int64_t code, int64_t ownAccount) const {
  const auto it = booked_.find(TKey{bank, code, ownAccount});
  return it == booked_.end() ? nullptr : it->second;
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
      if (x->ImportCode == code && x->ImportBanknummer == format && x->Rekeningnummer == ownAccount) {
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
                   const TImportHistoryIndex* index) {
  const int own = IsRecImported(book, session, rec.EigenRekNr, rec.ImportCode, rec.Formaat, status, index);
  if (own != -1) return own;
  // Most lines have no other code: the look-up of the line's own code answers for them.
  if (!HasOtherKnownCodes(rec)) return -1;
  for (const int64_t code : KnownImportCodes(rec)) {
    if (code == rec.ImportCode) continue;
    const int r = IsRecImported(book, session, rec.EigenRekNr, code, rec.Formaat, status, index);
    if (r != -1) return r;
  }
  return -1;
}

bool AddImportedMark(Book& book, const Session& session, const ImportRec& rec, const TImportHistoryIndex* index) {
  if (IsLineImported(book, session, rec, nullptr, index) != -1) return false;
  if (AppendImportMark(book.ImportedRecs, rec.Formaat, RekNrKey(rec.EigenRekNr), rec.ImportCode) == 0) return false;
  book.MarkChanged();
  return true;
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
