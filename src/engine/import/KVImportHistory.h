// The import history: whether a statement line was imported before, from the book's own
// transactions (they carry the line's import code, format id and own account) and from the
// book's marks of lines the user chose not to import or marked as imported. The import code is a
// sum, which two lines can share: it only finds the transactions and marks that may be the
// line's, and the line is taken for one of them only when it is that line (IsLineImported). Here
// too the actions that add and clear marks, and an index that gives the plain walks' answers
// faster.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportRec.h"

namespace kv {

// The result of IsRecImported when a transaction of the book was booked from the line.
constexpr int kImportedInBook = 2147483647;

// A 64-bit account number reduced to the 32 bits of a mark: the remainder of the division by
// 100000000, with the number's sign.
int32_t RekNrKey(int64_t number);

// One mark as the history reads it. A mark of a code of 32 bits is one record of the book, as
// every version wrote it. A wider code (CalcCode) takes two records: the first holds the bank,
// the account moved past every account a mark of 32 bits can hold (kWideHeadBase + account) and
// the code's low 30 bits plus 1, the second the bank, a fixed account and the code's high bits
// plus 1. A version that reads 32 bits keeps both (bank 1..100, code above 0) and matches neither
// (no line's reduced account is theirs), and blanks both with the other marks of their bank.
// A mark made from a line with a fingerprint (ImportLineVingerafdruk) is followed by two more
// records of its bank with fixed accounts no reduced account can be, each with 30 bits of the
// fingerprint plus 1: every version keeps them, blanks them with their bank's marks and matches
// them to no line, and a version without them reads the mark itself as it always did.
struct TImportMark {
  int Bank = 0;
  int32_t Rekening = 0;  // the reduced own account, -1 = any
  int64_t Code = 0;
  // The low 60 bits of the fingerprint of the line it was made from (MarkVingerafdruk); 0: a
  // mark without one, as earlier versions made them.
  uint64_t Vingerafdruk = 0;
};

// A line's fingerprint as a mark keeps it: its low 60 bits (never 0).
uint64_t MarkVingerafdruk(uint64_t vingerafdruk);

// The mark that begins at record `i` (1..count). False for the second record of a wide mark and
// the records of a fingerprint, and for a record of a wide mark whose other half is missing or
// not its own: it matches no line. A fingerprint whose records are not whole is none.
bool ReadImportMark(const TRecordArray<ImportedRec>& marks, int i, TImportMark& mark);

// Gives the mark that begins at record `i` another reduced account (`rekening`, or -1).
void SetImportMarkRekening(TRecordArray<ImportedRec>& marks, int i, int32_t rekening);

// Appends a mark (one record, or two for a wide code, and two for a fingerprint when
// `vingerafdruk` is not 0); its number, or 0 when the code is beyond the room of every import code.
int AppendImportMark(TRecordArray<ImportedRec>& marks, uint8_t bank, int32_t rekening, int64_t code,
                     uint64_t vingerafdruk = 0);

// Why a line counts as imported: the status text and the description shown as its hint.
struct TImportStatus {
  std::string Tekst;
  std::string Omschrijving;
};

// The history's look-ups gathered once per change of the book: the marks by (bank, code) in
// ascending mark number (a sorted table), and per (bank, code, own account) the transactions of
// the list that carry them, in list order. Ensure rebuilds when the book's change counter moved
// since the build.
class TImportHistoryIndex {
public:
  using TMarkKey = std::pair<int64_t, int>;  // a mark's code and bank
  void Invalidate() { built_ = false; }
  void Ensure(const Book& book);
  void Build(const Book& book);
  int Builds() const { return builds_; }
  // Transaction `x` was just inserted into the list (or mark `mark` appended), and the index
  // was up to date before: it stays so without a new build.
  void NoteInserted(const Book& book, WOSPointer x);
  void NoteMarkAdded(const Book& book, int mark);

  // The lowest number of a mark of (bank, code) for which `matches(number)` holds; 0 when none.
  int FirstMark(int64_t bank, int64_t code, const std::function<bool(int)>& matches) const;
  // The first listed transaction booked from (bank, code, own account); nullptr when none.
  WOSPointer Booked(int64_t bank, int64_t code, int64_t ownAccount) const;
  // Every listed transaction booked from (bank, code, own account), in list order (the list in
  // date order: a transaction inserted since the build in front of those of its date and later).
  void AllBooked(int64_t bank, int64_t code, int64_t ownAccount, std::vector<WOSPointer>& out) const;

private:
  // The transactions by a hash of their key, in list order within a hash: (hash, place, x).
  struct TBookedEntry {
    uint64_t Hash;
    uint32_t Place;
    WOSPointer X;
  };
  // The marks as (code and bank, number), sorted once at the build (a map of small lists cost an
  // allocation per mark); the marks appended since then by their key.
  std::vector<std::pair<TMarkKey, int>> marks_;
  std::map<TMarkKey, std::vector<int>> addedMarks_;
  // Sorted once at the build (a node per transaction cost an allocation each); those inserted
  // since by their hash, with the order they came in.
  std::vector<TBookedEntry> booked_;
  std::unordered_multimap<uint64_t, std::pair<uint32_t, WOSPointer>> addedBooked_;
  uint64_t builtAt_ = 0;  // the book's change counter when built or last followed
  bool built_ = false;
  int builds_ = 0;
};

// Which line of a file each mark without a fingerprint stands for. Such a mark (made by an earlier
// version) holds no more than a bank, an account and a code, and lines of one file can share a
// code that way (the code a line had in that version and another line's own): it stands for one
// line of the file only, the line whose own code it is, else the first (in file order) whose
// earlier code it is. A mark no line of the file claims stands for any line, as it always did.
class TLegacyMarkOwners {
public:
  void Build(const Book& book, const TImportContext& ctx);
  void Clear() { owner_.clear(); }
  bool StandsFor(int mark, int line) const;

private:
  std::unordered_map<int, int> owner_;  // mark number -> line
};

// Where a line is looked up from: the owners of the marks without a fingerprint in its file, and
// its place there (both empty: a line on its own).
struct TImportLineRef {
  const TLegacyMarkOwners* Owners = nullptr;
  int Line = -1;
};

// -1 when the line is new; the number of the first mark (1..count) whose bank and code are the
// line's and whose account is -1 or RekNrKey(ownAccount); kImportedInBook when a listed
// transaction carries the line's import code, format id and own account (all 64 bits). The
// 32-bit code of a mark or transaction is compared sign-extended. Future transactions are not
// searched. `status` (when given) receives the texts of a match. `index` only makes it faster.
int IsRecImported(const Book& book, const Session& session, int64_t ownAccount, int64_t code, int64_t format,
                  TImportStatus* status = nullptr, const TImportHistoryIndex* index = nullptr);

// Whether line `rec` was imported before: -1 when it is new; the number of a mark that stands
// for it; kImportedInBook when a listed transaction was booked from it. The candidates are found
// as IsRecImported finds them, by the line's own code first and then by every other code the
// history may know it by (KnownImportCodes), marks before transactions; a candidate is the line's
// only when it is that line:
// - a transaction that keeps the fingerprint of its line (booked by this version) when that is the
//   line's fingerprint;
// - one that keeps none (booked by an earlier version) when its booking date is the line's day
//   (or 1 January of a later year, where a line before the first book year went), and its amount
//   (as read, or in euro) is the line's, or it is part of a split line (a part number, the import
//   mark of a split, or two or more such bookings of the code on the day);
// - a mark with a fingerprint when that is the line's; one without (made by an earlier version)
//   when it stands for this line of the file (`in.Owners`, TLegacyMarkOwners).
// A line without a fingerprint (made without CheckDoubleRecs) is compared as an earlier version's.
// `booked` (when given) receives the transaction booked from the line.
int IsLineImported(const Book& book, const Session& session, const ImportRec& rec, TImportStatus* status = nullptr,
                   const TImportHistoryIndex* index = nullptr, TImportLineRef in = {}, WOSPointer* booked = nullptr);

// Appends a mark for `rec` (its format id, import code, reduced own account and fingerprint) when
// the history does not know it yet. Its number, or 0 when none was added.
int AddImportedMark(Book& book, const Session& session, const ImportRec& rec,
                    const TImportHistoryIndex* index = nullptr, TImportLineRef in = {});

// Blanks every mark of `bank` (bank, account and code 0): it matches no line any more and is
// dropped when the book is written. Returns how many were blanked.
int BlankImportedMarks(Book& book, int bank);

}  // namespace kv
