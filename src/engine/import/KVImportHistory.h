// The import history: whether a statement line was imported before, from the book's own
// transactions (they carry the line's import code, format id and own account) and from the
// book's marks of lines the user chose not to import or marked as imported. Here too the
// actions that add and clear marks, and an index that gives the plain walks' answers faster.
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
struct TImportMark {
  int Bank = 0;
  int32_t Rekening = 0;  // the reduced own account, -1 = any
  int64_t Code = 0;
};

// The mark that begins at record `i` (1..count). False for the second record of a wide mark, and
// for a record of one whose other half is missing or not its own: it matches no line.
bool ReadImportMark(const TRecordArray<ImportedRec>& marks, int i, TImportMark& mark);

// Gives the mark that begins at record `i` another reduced account (`rekening`, or -1).
void SetImportMarkRekening(TRecordArray<ImportedRec>& marks, int i, int32_t rekening);

// Appends a mark (one record, or two for a wide code); its number, or 0 when the code is beyond
// the room of every import code.
int AppendImportMark(TRecordArray<ImportedRec>& marks, uint8_t bank, int32_t rekening, int64_t code);

// Why a line counts as imported: the status text and the description shown as its hint.
struct TImportStatus {
  std::string Tekst;
  std::string Omschrijving;
};

// The history's look-ups gathered once per change of the book: the marks by (bank, code) in
// ascending mark number (a sorted table), and per (bank, code, own account) the first transaction of the list
// that carries them. Ensure rebuilds when the book's change counter moved since the build.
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

private:
  struct TKey {
    int64_t bank, code, account;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    std::size_t operator()(const TKey& k) const;
  };
  // The marks as (code and bank, number), sorted once at the build (a map of small lists cost an
  // allocation per mark); the marks appended since then by their key.
  std::vector<std::pair<TMarkKey, int>> marks_;
  std::map<TMarkKey, std::vector<int>> addedMarks_;
  std::unordered_map<TKey, WOSPointer, THash> booked_;
  uint64_t builtAt_ = 0;  // the book's change counter when built or last followed
  bool built_ = false;
  int builds_ = 0;
};

// -1 when the line is new; the number of the first mark (1..count) whose bank and code are the
// line's and whose account is -1 or RekNrKey(ownAccount); kImportedInBook when a listed
// transaction carries the line's import code, format id and own account (all 64 bits). The
// 32-bit code of a mark or transaction is compared sign-extended. Future transactions are not
// searched. `status` (when given) receives the texts of a match. `index` only makes it faster.
int IsRecImported(const Book& book, const Session& session, int64_t ownAccount, int64_t code, int64_t format,
                  TImportStatus* status = nullptr, const TImportHistoryIndex* index = nullptr);

// IsRecImported for a line: its own import code, then every other code the history may know it
// by (KnownImportCodes: the codes of the code texts earlier versions made of it); the first
// answer that is not -1.
int IsLineImported(const Book& book, const Session& session, const ImportRec& rec, TImportStatus* status = nullptr,
                   const TImportHistoryIndex* index = nullptr);

// Appends a mark for `rec` (its format id, import code and reduced own account) when the
// history does not know it yet by any of its codes. True when a mark was added.
bool AddImportedMark(Book& book, const Session& session, const ImportRec& rec,
                     const TImportHistoryIndex* index = nullptr);

// Blanks every mark of `bank` (bank, account and code 0): it matches no line any more and is
// dropped when the book is written. Returns how many were blanked.
int BlankImportedMarks(Book& book, int bank);

}  // namespace kv
