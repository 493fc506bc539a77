// Writing the whole book: the image (version -21) laid out in pieces of about a megabyte, each
// protected with the book's password and written beside the book, which the file replaces only
// when complete; and the routines around saving: the empty-book test, changing the password,
// releasing the book and wiping temporary plain copies.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVCryptoPrimitives.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/storage/KVBookFile.h"

namespace kv {

// What a save stamps into the settings block: two random bytes 0..254 and the moment of the
// save, from which the password field is made.
struct TSaveStamp {
  uint8_t RandomByte1 = 0;
  uint8_t RandomByte2 = 0;
  TDateTime LastDate = 0;
};

// Fresh random bytes and the clock's now.
TSaveStamp NewSaveStamp(const TClock& clock);

// The plain image of the book in memory, exactly as the file holds it before protection (a save
// writes the same bytes piece by piece). Afterwards the book is as a save leaves it: the settings
// taken back from the running program and stamped (the open marker set, or cleared with
// `closing`), pictures that nothing uses with id -1 (they are left out), the protection the file
// state's (a book without password is no AES book). Throws for an AES book without its key.
std::string BuildBookImage(TBookFileContext& ctx, bool closing, const TSaveStamp& stamp);
// The same image without taking anything into the book: the bytes a save with `stamp` would
// write now, before protection. The book, its tables, its file state and the session stay as
// they are.
std::string BookImageAsSaved(const TBookFileContext& ctx, bool closing, const TSaveStamp& stamp);

// The cipher a save writes the book with, as needed to read the file back: AES with the whole
// password as typed, or the scrambler keyed by the password in capitals (the no-password value
// for a book without password).
struct TBookProtection {
  bool Aes = false;
  std::string Password;
};

// How a save lays out the listed transactions. Each is written with the number the reading gives
// it: its place in the file (1, 2, 3, ...). The reading numbers the transactions anew by their
// place whatever the file holds, so the number a session gave a transaction (booked before the
// last, or behind a deleted one) is its own and no part of the book: a save writes what reading
// its file gives, and a session that saved writes the same bytes again as long as nothing changes.
// A book shown by interest dates is written as a book of booking dates: its transactions in the
// order the booking dates' view gives them (what Ctrl+D would show, TWOSList::ForEachRedated),
// each with its booking date and that date's year, and with ShowRenteDate off and a mark stamped
// with the save's LastDate in its settings (SavedShowRenteDate), which the reading follows to show
// the book by interest dates again: every version reads the order the user booked. Each
// transaction carries its place in the list as it is shown (Overschrijvingen::kRentePlaatsAt,
// with the settings' SavedRenteOrderStamp), so that the reading gives every day of the interest
// dates' view back its order too. A list out of date order, or one holding a booking date of a
// year the tables lack (a reading by booking dates would drop that transaction), is written as it
// stands, as it is shown.
class TListedLayout {
public:
  // Where a transaction's record holds its number (Int32, the first field of its layout).
  static constexpr std::size_t kNumberAt = 0;

  explicit TListedLayout(const Book& book);
  bool ByBoekDatum() const { return byBoekDatum_; }
  // Where a listed transaction goes in the file and how it is written there: its number (its
  // place in the file), the date it is written with and, written by booking dates, its place in
  // the list as shown (0 otherwise: the record's kept bytes stand there).
  struct TPlace {
    int32_t Number = 0;
    double Datum = 0;
    int32_t Shown = 0;
  };
  // Calls f(transaction, where) for every listed transaction in the order of the file.
  void ForEach(const std::function<void(const TWOSNode&, const TPlace&)>& f) const;
  // The file's record of `t` as `where` places it: with its number, `where.Datum` (and that
  // date's year) as its date, and its place shown at kRentePlaatsAt unless that is 0.
  static void Write(const Overschrijvingen& t, const TPlace& where, uint8_t* p);

private:
  const Book& book_;
  bool byBoekDatum_ = false;
  std::vector<std::pair<WOSPointer, double>> moves_;  // by booking dates
  std::vector<int32_t> placeOfSlot_;                  // the place shown, by the block's slot
};

// What a save would write besides its listed transactions, summed up (SHA-256), for the look
// whether the book changed (KVBookFingerprint.h): the plain image as a save lays it out, but
// without the stamp of the moment (random bytes, date, open marker), without what the main
// window shows of the settings (its ribbon pages, its notes window) and without the listed
// transactions; then the protection the save would write it with (the scheme and the password
// that keys the cipher, the whole AES password included, not only the 16 characters the image's
// password field holds). Nothing changes: the book, its tables, its file state and the session
// stay as they were (the settings a save would take back from the running program, the pictures
// it would mark unused, the stamp are laid out apart). Throws for an AES book without its key.
struct TBookRestDigest {
  TSha256 Sum{};
  uint64_t TransactionsAt = 0;  // where the listed transactions begin in the file a save writes
  TBookProtection Protection;   // the cipher of that file
};
TBookRestDigest BookRestDigest(const TBookFileContext& ctx);

// Saves the book as DataFolder + DataFileName. A book that has no password yet is offered one
// (an empty book is stored without). The protected image goes, piece by piece, to a temporary
// file beside the book that replaces it only when complete; the book then takes what the save
// stamped into it (BuildBookImage). Any failure is reported (kind 1), leaves the old file and
// the book's settings as they were and gives false. Nothing happens, and false, when no book is
// loaded. The book is written as a plain file at its own name: a link standing there is
// followed only with TLinks::Follow (a link the user keeps there), replaced with
// TLinks::ReplaceLink (the user's word), and otherwise refused, also one put there while the
// save runs.
bool KVStoreFiles2(TBookFileContext& ctx, bool closing,
                   TSafeFileWriter::TLinks links = TSafeFileWriter::TLinks::RegularOnly);
// The same with the given stamp instead of fresh random bytes and the clock.
bool KVStoreFiles2(TBookFileContext& ctx, bool closing, const TSaveStamp& stamp,
                   TSafeFileWriter::TLinks links = TSafeFileWriter::TLinks::RegularOnly);

// Every record table is empty and there are no transactions, listed or future (the undo buffer
// is not part of the file).
bool BookIsEmpty(const Book& book);

// Asks the old password (unless the file has none; an AES password is compared exactly, the
// scrambler's without regard to case; the whole typed text, or, where `mayBeCut` (a file an earlier
// version saved with the password it cut), the first 16 characters of a longer one,
// CutPasswordCandidate) and then the new one with its scheme; the new password takes effect at the
// next save. `storedPassword`, `fullPassword`, `aes` and `mayBeCut` change only when a new
// password was confirmed and every character of it has a place in Windows-1252, and only then is
// the result true; otherwise the user was told "Wachtwoord is niet veranderd!".
bool WijzigWachtwoord(std::string& storedPassword, std::string& fullPassword, bool& aes, bool& mayBeCut,
                      const std::string& fileName, const TAskPassword& askPassword,
                      const TAskNewPassword& askNewPassword);
// The second half of it: the new password with its scheme, asked without the old one. A
// password the scheme cannot keep as typed (NewPasswordRefusal) is refused with its word.
bool ChooseNewPassword(std::string& storedPassword, std::string& fullPassword, bool& aes,
                       const TAskNewPassword& askNewPassword);

// Releases the book's records and counts (dwellings and meter types stay) and marks that no
// book is loaded.
void FreeMemory(Book& book, Session& session);

// Overwrites and deletes the temporary plain copies "KVSCR$#01.TMP" and "KVSCR$#02.TMP" that
// may be left in `tempFolder`.
void WipeTempFiles(const std::string& tempFolder);

// Pictures used by no source in the book years, no group and no formula get id -1; the number
// of the others.
int32_t CountUsedBitmaps(Book& book);

// The user's own bank formats 46..50 into the table the book carries (TBookTables::BankFormatExtras).
void StoreBankFormatExtras(const TRecordArray<WBankFormat>& formats,
                           decltype(TBookTables::BankFormatExtras)& extras);

}  // namespace kv
