// The checks that run over import lines after a reader filled them: the SEPA split of a
// description, the import code that identifies a line in the history, the reversal of files
// that run from new to old, the date sort, the numbering of identical lines and the tests for
// suspected doubles in the file and in the book.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/KVWOSList.h"
#include "engine/import/KVImportContext.h"

namespace kv {

class TImportPairing;

// Cuts the values of the 15 tags out of `text`: each value runs from its tag (looked up in the
// upper-cased text) to the next tag found after it, trimmed, in the text's own letter case.
void SplitSepaFields(const std::string& text, const std::array<std::string, 15>& tags,
                     std::array<std::string, 15>& values);
// The same split over any number of tags: values[k] (as many as tags) for tags[k]; an empty tag
// is never found.
void SplitTaggedFields(const std::string& text, std::span<const std::string> tags, std::span<std::string> values);

// Fills the SEPA fields of `rec` from the values of a split, each only while still empty:
// 5 (upper-cased) the counter account, 4 the name, 2 the creditor, 3 the mandate, 7 the reference.
void ApplySepaValues(ImportRec& rec, const std::array<std::string, 15>& values);

// An account text as accounts are compared: capitals, without blanks.
std::string AccountTextKey(const std::string& text);

// An account as the import tells accounts apart, one key for the own-account rule and the
// duplicate test: an account written as an IBAN is its whole IBAN (accounts of two banks may
// reduce to one number: 0,01 sent from another bank's account of the own number is another
// account), another its number, one without a number its text. Empty: no account.
struct TImportAccount {
  std::string Iban;    // the IBAN as AccountTextKey gives it; empty when the account is none
  int64_t Nummer = 0;  // the number, when it is no IBAN
  std::string Tekst;   // the text, when it is neither
  bool Leeg() const { return Iban.empty() && Nummer <= 0 && Tekst.empty(); }
};
// The account of `text` with the number a reader or the book gave it (0: from the text).
TImportAccount ImportAccountOf(const std::string& text, int64_t nummer);
// A key equal for accounts that may be one (CompareImportAccounts): the number, an IBAN's the
// number it reduces to, a text's a hash of it where numbers of accounts do not lie; 0 for none.
uint64_t AccountIndexKey(const TImportAccount& a);
// Whether two accounts are one: two IBANs when they are one text, two numbers when they are one
// number, two texts when they are one text. An IBAN beside an old account number of the number it
// reduces to cannot be told apart (Onbekend): each rule takes its careful side there, the
// own-account rule keeps the counter account, the duplicate test looks at the line as a possible
// double.
enum class TSameAccount { Nee, Ja, Onbekend };
TSameAccount CompareImportAccounts(const TImportAccount& a, const TImportAccount& b);
// One for certain (Ja).
bool SameImportAccount(const TImportAccount& a, const TImportAccount& b);
// Ja or Onbekend.
bool MaybeSameImportAccount(const TImportAccount& a, const TImportAccount& b);
// A line's own and counter account.
TImportAccount OwnImportAccount(const ImportRec& rec);
TImportAccount CounterImportAccount(const ImportRec& rec);

// A counter account that is the line's own account names no other party (a bank writes the
// statement's own account beside its costs and interest): it is cleared, so that the line is read
// as one without a counter account. The same account is the same IBAN (blanks and letter case
// aside: accounts of two banks may reduce to one number), else the same account number, or the
// same text where neither is a number; an IBAN beside an old account number is never taken for
// it. True when it was cleared.
bool ForgetOwnCounterAccount(ImportRec& rec);

// The largest amount an import code has room for, in cents: 999.999.999,99.
constexpr int64_t kImportCodeMaxCents = 99999999999;

// The import code, which identifies the line in the history. Where it fits 32 bits at every step
// it is (day number - 30000) x 100000 + the UTF-16 code units of CodeTekst + the amount in cents
// (halves to even) + Volgnummer: the code every version gave such a line, which the history of
// every book holds. A line the 32 bits do not hold (dated after 4 December 2040, or an amount of
// millions) gets a wide code above them, with a slot of its own per day, so that lines of other
// days never share it; the book keeps it where versions of 32 bits never match it
// (KVImportHistory.h, Overschrijvingen.h). An amount above kImportCodeMaxCents or a date no
// calendar holds: "Fout in CalcCode routine", and what the 32 bits summed before the failing step.
int64_t CalcCode(const ImportRec& rec);

// The codes by which the history may know the line: its own, the one an earlier version of 32
// bits kept for a line whose sum ran past them, and those of the code texts earlier versions of
// its reader made of it (EerdereCodeTeksten); without repeats, its own first.
std::vector<int64_t> KnownImportCodes(const ImportRec& rec);
// Whether KnownImportCodes holds more than the line's own code: the line has code texts of
// earlier versions, or a wide code (which versions of 32 bits kept otherwise).
bool HasOtherKnownCodes(const ImportRec& rec);
// Whether `code`, a booking's import code, is one of the line's codes (KnownImportCodes) moved to
// another day: the booking was made from a line of the same text and amount of another day, and
// dated on this line's day by hand since. It is that line's, never this one's (the code holds the
// day apart: a slot of 100,000 per day in 32 bits, of kWideCodeDay above them).
bool CodeOfAnotherDay(const ImportRec& rec, int64_t code);

// The slot of 32-bit codes in which an earlier reading of this very line left its code: codes of
// the line's day and amount whose text part is at least the line's own text (the statement's
// closing information joined to it then, or another "#N" given). `from` is the code of the line's
// own text without "#N" (the lowest of its code texts), `to` the start of the next day's slot of
// its amount, `base` the start of its own (the code of no text: where another format's text of the
// line, shorter than this one's, left its code). False for a line whose code is a wide one.
bool OwnCodeSlot(const ImportRec& rec, int64_t& base, int64_t& from, int64_t& to);
// Whether `code` (a booking's import code) may be of a line of `rec`'s day and amount, whatever
// its text: it lies in the slot of the line's day and amount. True where either code is a wide one.
bool CodeInLineSlot(const ImportRec& rec, int64_t code);
// Whether transaction `x`, booked from a statement line, is another line's than `rec` by what its
// code holds: a line of the same text of another day (CodeOfAnotherDay), or a line of another day
// or amount than `rec`'s where `x` was dated on `rec`'s day or where its date or amount was changed
// by hand since (its code lies outside the slot of its own day and amount). A booking as another
// format dates a line (on a day near it) is not told apart by its code.
bool CodeOfAnotherLine(const ImportRec& rec, const Overschrijvingen& x);

// What a line must hold for the import to keep it, checked once its reader is done and before
// its import code is made: a guilder amount dated before 2002, and an amount that the line's
// import code has room for (up to 999.999.999,99). Otherwise throws EImportLine with the reason,
// so the reading asks about the line instead of converting a currency the file does not name or
// failing in the code's sum.
void CheckImportAmount(const TImportContext& ctx, const ImportRec& rec);

// Reverses the lines from `first` on when they run from new to old for one own account, and
// shows or hides the window's label that says so.
void CheckInvertedRec(TImportContext& ctx, int first);

// The whole list by booking date, oldest first; equal dates keep their order.
void SortRecords(TImportContext& ctx);

// The identity of a line: what makes a bank line this line, one place for every road. A strong
// sum of its own account, booking day, side, amount, counter account, the bank's sequence and its
// own text (without what the statement adds to its last line), never its format or its place in
// a file: equal lines have one identity, and are paired one to one with what the book holds of
// it. Its top bit is set (kImportIdentiteitBit), as a booking returns it (ImportVingerafdruk).
constexpr uint64_t kImportIdentiteitBit = uint64_t{1} << 63;
uint64_t ImportLineIdentiteit(const ImportRec& rec);

// The fingerprint the version before gave a line as read (before CheckDoubleRecs marks it): a
// strong sum of its format, own account, day, amount, side, Volgnummer and whole code text, and of
// `earlier`, the number of equal lines before it in its file. Never 0. Its bookings and marks are
// known by it.
uint64_t ImportLineVingerafdruk(const ImportRec& rec, int earlier);

// Gives every line of the list its identity and the fingerprint of the version before, then marks
// lines that share a code (same date, amount, code text and Volgnummer, or sums that meet) with
// "#1", "#2", ... behind the first, as every version did, and a new code; where that code is
// another line's, the next number whose code no line of the list has, among the next few (the
// mark every version gave stays an earlier code text of the line; found none, the line keeps that
// mark and shares its code). The user hears of it for every list that has them.
void CheckDoubleRecs(TImportContext& ctx);

// The listed transactions in list order, so that a backward walk can start at a date instead
// of at the end of the list. It stays usable while no listed transaction is deleted: one
// inserted since is still reached, since it stands in front of every later-dated one.
// A list in date order needs no copy: the view asks the list's own index of dates.
class TWOSDateView {
public:
  void Build(const Book& book);
  void Clear() {
    list_.clear();
    bookedApart_.clear();
    apartKnown_ = false;
    wos_ = nullptr;
    built_ = false;
  }
  bool Built() const { return built_; }
  // The first transaction of the view dated after `date`; nullptr when none is.
  WOSPointer FirstAfter(double date) const;
  // The list was in date order when the view was built (a date that is no number is not).
  bool InOrder() const { return inOrder_; }
  // The transactions whose booking date is not their date, in list order, as the list was at
  // the first question after the build.
  const std::vector<WOSPointer>& BookedApart() const;

private:
  const TWOSList* wos_ = nullptr;
  bool byListIndex_ = false;
  std::vector<WOSPointer> list_;
  mutable std::vector<WOSPointer> bookedApart_;
  mutable bool apartKnown_ = false;
  bool built_ = false;
  bool inOrder_ = true;
};

// The lines of the file by own account, counter account (none for a line without one) and
// amount, so that the duplicate test finds the earlier lines of one transfer seen from the other
// account, and the earlier equal lines, without comparing every earlier line; with each line's
// accounts as the duplicate test compares them. Built for one list of lines; Build again when
// the lines change.
class TImportLineIndex {
public:
  void Build(const TImportContext& ctx);
  void Clear() {
    map_.clear();
    booked_.clear();
    accounts_.clear();
    keys_.clear();
    own_.clear();
    counter_.clear();
    built_ = false;
  }
  bool Built() const { return built_; }
  // The lines of an own account number, lowest first, with accounts of these keys
  // (AccountIndexKey) and this amount; nullptr when none. The caller compares the accounts.
  const std::vector<int>* Find(uint64_t ownKey, uint64_t tegenKey, double bedrag) const;
  // Whether a line of the file has this format, import code and own account: the line a
  // transaction carrying them was booked from.
  bool HasLine(int formaat, int64_t code, int64_t own) const;
  // The earlier line of the file that is the same transfer as line `line` seen from the other own
  // account (SameTransferEarlier); -1 when none.
  int TransferPartner(int line) const {
    return static_cast<std::size_t>(line) < partner_.size() ? partner_[static_cast<std::size_t>(line)] : -1;
  }
  // Line `line`'s own and counter account, and their keys.
  const TImportAccount& Own(int line) const { return accounts_[own_[static_cast<std::size_t>(line)]]; }
  const TImportAccount& Counter(int line) const { return accounts_[counter_[static_cast<std::size_t>(line)]]; }
  uint64_t OwnKey(int line) const { return keys_[own_[static_cast<std::size_t>(line)]]; }
  uint64_t CounterKey(int line) const { return keys_[counter_[static_cast<std::size_t>(line)]]; }

private:
  struct TKey {
    uint64_t own, tegen;
    uint64_t bedrag;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    std::size_t operator()(const TKey& k) const;
  };
  std::unordered_map<TKey, std::vector<int>, THash> map_;
  struct TLineKey {
    int formaat;
    int64_t code;
    int64_t own;
    bool operator==(const TLineKey&) const = default;
  };
  struct TLineHash {
    std::size_t operator()(const TLineKey& k) const;
  };
  std::unordered_set<TLineKey, TLineHash> booked_;  // format, code and own account of every line
  // The file's accounts, each once (a statement names few), with their keys; per line its own
  // and its counter account among them.
  std::vector<TImportAccount> accounts_;
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> own_, counter_;
  std::vector<int> partner_;
  bool built_ = false;
};

// Whether transaction `x` was booked from a line of this file (its format, import code and own
// account) read for the own account `own`. Such a transaction stands for its own line, so it is
// never a suspected double of another line of that account: two equal lines of one statement
// are two payments. `lines` (nullptr: every line compared) only makes it faster.
bool BookedFromLineOf(const TImportContext& ctx, const Overschrijvingen& x, int64_t own,
                      const TImportLineIndex* lines = nullptr);

// The line before line `n` that is the same transfer as `rec` seen from the other own account of
// the file (accounts crossed, compared as TImportAccount, the same amount on the other side, within
// the window's days), paired one to one in file order: a second transfer of that amount is another
// transfer, and a transfer back is none; -1 when none or when `rec` has no counter account. `lines` (nullptr: every earlier line compared) only makes it faster.
int SameTransferEarlier(const TImportContext& ctx, const ImportRec& rec, int n, const TImportLineIndex* lines = nullptr);

// A suspected double of line `n`: the same transfer seen from the other own account earlier in
// the file, or a transaction of the book of the line's accounts (compared as TImportAccount),
// amount and days that was not booked from a line of this file for the same own account; for a
// line without a counter account, a transaction of its own account without one that another
// format's statement or the user put there. `found` gets the book's transaction. `view` (nullptr:
// the walk from the end of the list) and `lines` (nullptr: every earlier line compared) only
// make it faster.
// With `pairing`, a transaction that stands for a line of the file is no line's double (never by
// its code alone), and with `claimed` the caller pairs the lines with the book's transactions one
// to one: a transaction in it stands as another line's double already.
class TDoubleWalkMemo;
bool DoubleOS(TImportContext& ctx, const ImportRec& rec, int n, WOSPointer& found,
              const TWOSDateView* view = nullptr, const TImportLineIndex* lines = nullptr,
              const TImportPairing* pairing = nullptr,
              const std::unordered_set<const Overschrijvingen*>* claimed = nullptr,
              TDoubleWalkMemo* memo = nullptr);

// What the duplicate test of a series found for a line, kept for the equal lines after it: the
// transactions that may be its double, in the order of the walk over the book. A day of many
// equal lines, each booked in turn, would else walk all of the day's bookings again for every
// line. The transactions booked since are looked at one by one; one that may be a double sends
// the line on the whole walk. Valid while the book changes only by the bookings noted, the
// pairing is not built anew, and the transactions taken and claimed only grow.
class TDoubleWalkMemo {
public:
  void Clear() {
    entries_.clear();
    added_.clear();
    lines_.clear();
    counted_ = false;
  }
  void NoteBooked(WOSPointer x);

private:
  friend bool DoubleOS(TImportContext&, const ImportRec&, int, WOSPointer&, const TWOSDateView*,
                       const TImportLineIndex*, const TImportPairing*,
                       const std::unordered_set<const Overschrijvingen*>*, TDoubleWalkMemo*);
  struct TEntry {
    int Line = -1;                 // the line walked for; an equal line uses the entry
    std::vector<WOSPointer> Found; // the walk's candidates, in its order
    std::size_t Seen = 0;          // the bookings of its amount noted when it was made
  };
  std::unordered_map<uint64_t, TEntry> entries_;
  std::unordered_map<uint64_t, std::vector<WOSPointer>> added_;  // by amount, in the order booked
  std::unordered_map<uint64_t, int> lines_;  // per walk the lines of the file that ask for it
  bool counted_ = false;
};

// Whether suspected doubles of this line stay out of the import: the bank account's own choice,
// else the window's option.
bool CheckDoNotImpDoubles(TImportContext& ctx, const ImportRec& rec);
// Its two steps: the bank account of the line (the last source of type 1 active in the line's
// booking year with the line's own account; 0 when none), and the choice for that source.
int DoublesBankSource(const Book& book, const ImportRec& rec);
bool DoNotImpDoublesOf(const TImportContext& ctx, int bron);

}  // namespace kv
