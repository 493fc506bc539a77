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
#include <unordered_set>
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
// A mark made from a line is followed by two more records of its bank with fixed accounts no
// reduced account can be, each with 30 bits plus 1: every version keeps them, blanks them with
// their bank's marks and matches them to no line, and a version without them reads the mark
// itself as it always did. The version before kept 60 bits of its fingerprint there
// (ImportLineVingerafdruk); now they hold 44 bits of the line's identity (ImportLineIdentiteit)
// and 16 bits of a check that ties them to the mark's bank and code: records whose check fails
// (damaged, or left behind a mark that is not theirs) are no fingerprint, and the mark counts as
// one without.
struct TImportMark {
  int Bank = 0;
  int32_t Rekening = 0;  // the reduced own account, -1 = any
  int64_t Code = 0;
  // What the mark keeps of its line: MarkVingerafdruk of the fingerprint of the version before,
  // or MarkIdentiteit of the line's identity (top bit set); 0: a mark without one, as earlier
  // versions made them.
  uint64_t Vingerafdruk = 0;
};

// A line's identity as a mark keeps it (44 bits and the top bit).
uint64_t MarkIdentiteit(uint64_t identiteit);
// A line's fingerprint as a mark keeps it: its low 60 bits (never 0).
uint64_t MarkVingerafdruk(uint64_t vingerafdruk);

// The mark that begins at record `i` (1..count). False for the second record of a wide mark and
// the records of a fingerprint, and for a record of a wide mark whose other half is missing or
// not its own: it matches no line. A fingerprint whose records are not whole is none.
bool ReadImportMark(const TRecordArray<ImportedRec>& marks, int i, TImportMark& mark);

// Gives the mark that begins at record `i` another reduced account (`rekening`, or -1).
void SetImportMarkRekening(TRecordArray<ImportedRec>& marks, int i, int32_t rekening);

// Appends a mark (one record, or two for a wide code, and two for a fingerprint when
// `vingerafdruk` is not 0: a line's identity when its top bit is set, else the fingerprint of the
// version before, as that version wrote it); its number, or 0 when the code is beyond the room of every import code.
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
  // Every mark of (bank, code), in ascending number.
  void AllMarks(int64_t bank, int64_t code, std::vector<int>& out) const;
  // The listed transactions that keep this fingerprint (as ImportVingerafdruk returns it), and
  // the marks that keep this one (as TImportMark keeps it).
  void WithVingerafdruk(uint64_t vingerafdruk, std::vector<WOSPointer>& out) const;
  void MarksWithVingerafdruk(uint64_t vingerafdruk, std::vector<int>& out) const;
  // The listed transactions booked from a statement line (import bank not 0) of this own account,
  // booking day and amount in cents.
  void OnDay(int64_t ownAccount, double day, double bedrag, std::vector<WOSPointer>& out) const;
  // The listed transactions booked from a statement line of any format with this code and own
  // account.
  void WithCode(int64_t code, int64_t ownAccount, std::vector<WOSPointer>& out) const;
  // Whether the book holds a transaction booked from a statement of another format than `bank` of
  // this own account (only then can a line's other format be looked for).
  bool OtherFormat(int64_t ownAccount, int bank) const;
  // The listed transactions booked from a statement (of any format) for this own account that
  // keep no line's identity (an earlier version's, with or without the fingerprint of the version
  // before) and whose code of 32 bits lies in [from, to), booked on day `day` (or 1 January of a
  // later year) or with amount `bedrag` (as BookedOnLineDay and BookedAsLineAmount), by code,
  // equal codes in list order.
  void EarlierInCodes(int64_t ownAccount, int64_t from, int64_t to, double day, double bedrag,
                      std::vector<WOSPointer>& out) const;

private:
  uint64_t Follow(WOSPointer x);  // what it keeps of its line (ImportVingerafdruk)
  void FollowMark(const TImportMark& m, int mark);
  std::unordered_multimap<uint64_t, WOSPointer> byVinger_;
  // By day and by code, made at their first look-up (most statements have no other format).
  mutable std::unordered_multimap<uint64_t, WOSPointer> byDay_, byCode_;
  mutable bool crossBuilt_ = false;
  void EnsureCross() const;
  void FollowCross(WOSPointer x) const;
  // An earlier version's bookings by own account and code (EarlierInCodes): gathered with the
  // build, sorted at their first look-up (only a line no code found asks); those inserted since
  // apart (rare: a booking of an earlier version stored again by hand). With its day and amounts,
  // so that a look-up reads no transaction it does not give.
  struct TEarlierEntry {
    int64_t Account;
    int64_t Code;
    int64_t Cents, OrigineelCents;  // of its amount and original amount (INT64_MIN: none)
    double Day;
    WOSPointer X;
  };
  static TEarlierEntry EarlierEntry(WOSPointer x);
  mutable std::vector<TEarlierEntry> earlier_;
  std::vector<TEarlierEntry> earlierAdded_;
  mutable bool earlierSorted_ = false;
  std::unordered_map<int64_t, std::vector<uint8_t>> banksOf_;  // per own account the formats booked
  std::unordered_multimap<uint64_t, int> marksByVinger_;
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

// Which line of a file each booking and mark of the book stands for, decided for the whole file at
// once and one to one: a booking or mark is taken by at most one line of each file, and a line by
// at most one of them. Lines are grouped by identity per file (equal lines are counted within their
// file, never across the files of one list), and k equal lines against m bookings or marks of their
// identity leave k - m new. In that order:
// - bookings and marks that keep the identity of a line of the group, or the fingerprint the version
//   before gave one of its lines; the one of a line's own code goes to that line, the rest to the
//   group's first lines not taken (the parts of one split line are one booking);
// - marks without one (or whose fingerprint is no line's of the file) stand for the line whose own
//   code they hold, else the first whose earlier code they hold;
// - bookings without one of the line's own format and account, by its code: first those booked on
//   the line's day (or 1 January of a later year) with its amount, or parts of a split, then, for
//   the lines still new, one that no line took so (booked by an earlier version and corrected by
//   hand since: booked on the line's day or with its amount) stands for the line whose code it
//   carries, of its own format first, else of
//   another format that wrote the line's text alike (the code holds the day, text and cents);
// - for the lines still new, such a booking whose code is no line's but lies in the slot of the
//   line's day and amount (OwnCodeSlot): of the line's format above its own text's code (read then
//   with the statement's closing information joined to it, or with another "#N"), of another format
//   anywhere in it (that format's text of the line); of the line's side, counter account and
//   reference: the line's format first, then the closest code. Both steps
//   take first the bookings that kept the line's amount (moved to another day), then those on its
//   day (the amount corrected);
// - a booking of a statement of another format of the line's own account, day, side and amount,
//   of its counter account (or both without one) and its reference where both give one: the same
//   line as that bank's other format writes it.
class TImportPairing {
public:
  // `index` (ensured for `book`) only makes it faster.
  void Build(const Book& book, const TImportContext& ctx, const TImportHistoryIndex* index = nullptr);
  void Clear();
  bool Built() const { return built_; }
  // -1: new; the number of the mark that stands for line `line`; kImportedInBook.
  int Answer(int line) const;
  // The transaction booked from line `line`; nullptr when none.
  WOSPointer Booking(int line) const;
  // Whether transaction `x` stands for a line of the file of line `line`.
  bool Takes(const Overschrijvingen& x, int line) const;
  // Transaction `x` was just booked from line `line` (mark `mark` made of it): the lines whose
  // answer changed are appended to `changed`.
  void NoteBooked(const TImportContext& ctx, WOSPointer x, int line, std::vector<int>& changed);
  void NoteMarked(int mark, int line);
  // The file (of the list) line `line` was read from, numbered from 0.
  uint32_t FileOf(int line) const {
    return line >= 0 && static_cast<std::size_t>(line) < fileOf_.size() ? fileOf_[static_cast<std::size_t>(line)] : 0;
  }

private:
  struct TGroupKey {
    uint32_t file;
    uint64_t identity;
    bool operator==(const TGroupKey&) const = default;
  };
  struct TGroupHash {
    std::size_t operator()(const TGroupKey& k) const;
  };
public:
  // What holds a line: a transaction, a mark, the parts of a split line or of one booking, by the
  // fields that make it that holder (never a sum of them).
  struct THolder {
    uint8_t Kind = 0;  // 0 a transaction, 1 a mark, 2 a split line's part, 3 a part of one booking
    uint64_t A = 0, B = 0, C = 0;
    bool operator==(const THolder&) const = default;
  };

private:
  struct TUsed {
    THolder Holder;
    uint32_t File = 0;
    bool operator==(const TUsed&) const = default;
  };
  struct TUsedHash {
    std::size_t operator()(const TUsed& u) const;
  };
  bool Use(const THolder& h, uint32_t file);
  void TakeBooking(int line, WOSPointer x);
  bool CrossFormat(const TImportContext& ctx, const Overschrijvingen& x, int line) const;
  // The lines still new by the slot of their own code (OwnCodeSlot), equal lines one group in file
  // order, with the bookings of earlier versions whose code lies there (of the line's format at
  // or above the line's own code, of another format anywhere in the slot of its day and amount),
  // of the lines' side, counter account and reference.
  struct TSlotGroup {
    int64_t Base = 0, From = 0, To = 0;  // as OwnCodeSlot gives them
    std::vector<int> Lines;
    std::vector<WOSPointer> Xs;
  };
  void EarlierSlots(const TImportContext& ctx, const TImportHistoryIndex& index, const std::vector<int>& left,
                    const std::unordered_set<uint64_t>& lineV1, std::vector<TSlotGroup>& slots) const;
  // Pairs them one to one, the line's format first, then the closest code: the bookings of the
  // line's amount (`amountKept`), else those on its day.
  void PairEarlierInSlot(const TImportContext& ctx, const std::vector<TSlotGroup>& slots, bool amountKept);
  std::vector<int> answer_;
  std::vector<WOSPointer> booking_;
  std::vector<uint32_t> fileOf_;
  std::unordered_map<TGroupKey, std::vector<int>, TGroupHash> groups_;
  std::unordered_map<uint64_t, std::vector<int>> linesOnDay_;  // by own account, day and cents, per file
  uint32_t files_ = 0;                                         // the files of the list
  std::unordered_set<TUsed, TUsedHash> used_;                 // holders taken, per file
  bool built_ = false;
};

// Where a line is looked up from: the pairing of its file, and its place there (both empty: a line
// on its own).
struct TImportLineRef {
  const TImportPairing* Pairing = nullptr;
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
// for it; kImportedInBook when a listed transaction was booked from it. A line of a file
// (`in.Pairing`) has the answer of its file's pairing (TImportPairing). A line on its own is
// looked up by its codes (KnownImportCodes), marks before transactions; a candidate is the line's
// when it keeps the line's identity or the fingerprint the version before gave it, or, keeping
// none, when it was booked on the line's day (or 1 January of a later year) with its amount or is
// part of a split, and for a mark without one by its code. `booked` (when given) receives the
// transaction booked from the line.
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
