#include "engine/import/KVImportHistory.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>

#include "engine/core/KZBoekOpzoeken.h"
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

bool MarkMatches(const ImportedRec& m, int64_t code, int64_t format, int32_t key) {
  return m.Bank == format && static_cast<int64_t>(m.Code) == code && (m.Rekening == -1 || m.Rekening == key);
}

void SetMarkStatus(const Session& session, const ImportedRec& m, int64_t format, TImportStatus* status) {
  if (!status) return;
  status->Tekst = "Gemarkeerd niet importeren: Bank: " + BankDisplayName(session, format) +
                  ", RekeningNr: " + std::to_string(m.Rekening);
}

void SetBookedStatus(const Book& book, const Session& session, const Overschrijvingen& wos, int64_t ownAccount,
                     TImportStatus* status) {
  if (!status) return;
  status->Tekst = "Reeds geïmporteerd: " + OSDescription(book, session, wos) + ", RekeningNr: " + std::to_string(ownAccount);
  status->Omschrijving = wos.Omschrijving;
}

}  // namespace

int32_t RekNrKey(int64_t number) { return static_cast<int32_t>(number % 100000000LL); }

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

// A mark's bank and code as one key. A look-up of a bank or code no mark can hold has none.
bool MarkKey(int64_t bank, int64_t code, uint64_t& key) {
  if (bank < 0 || bank > 255 || code < INT32_MIN || code > INT32_MAX) return false;
  key = (static_cast<uint64_t>(bank) << 32) | static_cast<uint32_t>(static_cast<int32_t>(code));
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
    const ImportedRec& m = book.ImportedRecs[i];
    uint64_t key = 0;
    if (MarkKey(m.Bank, m.Code, key)) marks_.emplace_back(key, i);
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
  const ImportedRec& m = book.ImportedRecs[mark];
  uint64_t key = 0;
  if (MarkKey(m.Bank, m.Code, key)) addedMarks_[key].push_back(mark);
  builtAt_ = book.Changes();
}

int TImportHistoryIndex::FirstMark(int64_t bank, int64_t code, const std::function<bool(int)>& matches) const {
  uint64_t key = 0;
  if (!MarkKey(bank, code, key)) return 0;
  // The marks of the build come before those appended since.
  for (auto it = std::lower_bound(marks_.begin(), marks_.end(), std::pair<uint64_t, int>{key, INT_MIN});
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
      const int i = index->FirstMark(format, code, [&](int mark) { return MarkMatches(book.ImportedRecs[mark], code, format, key); });
      if (i > 0) {
        SetMarkStatus(session, book.ImportedRecs[i], format, status);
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
      const ImportedRec& m = book.ImportedRecs[i];
      if (MarkMatches(m, code, format, key)) {
        SetMarkStatus(session, m, format, status);
        return i;
      }
    }
    for (WOSPointer x = book.FirstWOS(); x != nullptr; x = x->Next()) {
      if (static_cast<int64_t>(x->ImportCode) == code && x->ImportBanknummer == format && x->Rekeningnummer == ownAccount) {
        SetBookedStatus(book, session, *x, ownAccount, status);
        return kImportedInBook;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kImportHistoryModule, "IsRecImported", e.what());
  }
  return result;
}

bool AddImportedMark(Book& book, const Session& session, const ImportRec& rec, const TImportHistoryIndex* index) {
  if (IsRecImported(book, session, rec.EigenRekNr, rec.ImportCode, rec.Formaat, nullptr, index) != -1) return false;
  const int n = book.ImportedRecs.Count() + 1;
  book.ImportedRecs.SetCount(n);
  ImportedRec& m = book.ImportedRecs[n];
  m = ImportedRec{};
  m.Bank = rec.Formaat;
  m.Code = rec.ImportCode;
  m.Rekening = RekNrKey(rec.EigenRekNr);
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
