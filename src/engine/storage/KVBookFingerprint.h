// Whether a save would write the book the file holds, without writing it: the fingerprint a book
// gets when it is opened or saved, and the look that the close and the automatic save take
// (TKVRun::ChangedSinceOpened). A fingerprint holds two sums (SHA-256). The first is of what a
// save writes besides its listed transactions, with the protection it writes them with
// (BookRestDigest): quick to lay out, taken at once. The second is of the listed transactions,
// nearly all of a large book, and is taken from the book file itself, read and deciphered on a
// thread of its own once the worksheet is painted (TBookFileTransactions), so that neither the
// opening nor the first paint waits for it: nothing writes the file meanwhile but a save, and a
// save takes a new fingerprint. The look lays out the first sum again and, only when that is the
// same, sums the transactions in memory (on several threads) to compare with the file's.
//
// The two sides compare in the same terms, the bytes a save writes: each listed transaction with
// the number the reading gives it and a save writes (its place in the file, TListedLayout), never
// the number the session gave it. Right after a save the file holds those very bytes, so a book
// saved in the session (after a booking before the last, a deletion, an import) stays the same
// until the user changes it again; a file an earlier version wrote, whose records may hold the
// numbers of that session, is taken as the reading takes it. What the main window shows of the
// settings (which the save takes into the book) is looked at beside it, against the book's
// settings. And the file must be the one the fingerprint was taken of (TFileStamp: the same
// file with the same size and time): a book file deleted, renamed or replaced since, or one that
// is no plain file any more, is a change, and the file is never opened to wait on (a FIFO put in
// its place).
//
// What "the same" lets the close and the automatic save skip: writing the book (its bytes and its
// time stay; only the open marker is cleared at the close), and with it what a save does around
// the writing (the main window's work before and after a save, the question for the name of a
// backup ".KVU" or a "_BACKUP." book, the question to delete an empty book, the opening backup's
// wait). Anything a save would write differently is a change: every record and table, the
// settings, the protection (scheme, AES password, scrambler password); a password the user
// changed counts as a change even when it is the one before (TKVRun::ChangePassword).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/core/KVBook.h"
#include "engine/core/KVCryptoPrimitives.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {

// The transactions are summed in pieces of this many, one SHA-256 each, and the pieces' sums in
// order make the sum of them all: the pieces can be summed side by side.
constexpr int kFingerprintPiece = 4096;

// The listed transactions as a save writes them, in the order, with the numbers and with the
// dates of the file (TListedLayout), summed: on up to `threads` threads (0: the processors this
// process may use, at most eight).
TSha256 ListedTransactionsSum(const Book& book, std::size_t threads = 0);

// The same of the `count` transaction records a book file holds from byte `at` on, read and
// deciphered with `protection`, each with the number the reading gives it and a save writes (its
// place from 1 on).
// None when it is stopped, when the file is not the one `stamp` names (another file, size or
// time, or no plain file), or when it cannot be read or is shorter.
std::optional<TSha256> FileTransactionsSum(const std::string& path, const TBookProtection& protection, uint64_t at,
                                           int count, const TFileStamp& stamp, std::stop_token stop = {});

// The sum of the listed transactions a book file holds, made apart from the book: Start begins
// it on a thread of its own; Sum waits for it, or makes it at once when it was not started.
// Taken away, it stops a sum still running and waits for the thread. Used by one thread.
class TBookFileTransactions {
public:
  TBookFileTransactions(std::string path, TBookProtection protection, uint64_t at, int count, TFileStamp stamp);
  ~TBookFileTransactions();
  TBookFileTransactions(const TBookFileTransactions&) = delete;
  TBookFileTransactions& operator=(const TBookFileTransactions&) = delete;

  void Start();
  // None when the file could not be read.
  std::optional<TSha256> Sum();

private:
  std::optional<TSha256> Make(std::stop_token stop) const;

  std::string path_;
  TBookProtection protection_;
  uint64_t at_;
  int count_;
  TFileStamp stamp_;
  bool started_ = false;
  std::optional<TSha256> sum_;
  std::jthread thread_;
};

// What the book looked like to a save when it was opened or last saved.
struct TBookFingerprint {
  TSha256 Rest{};                  // BookRestDigest
  uint64_t TransactionsAt = 0;     // where the file holds the listed transactions
  int Transactions = 0;            // how many
  std::shared_ptr<TBookFileTransactions> File;  // their sum, from the file
  TFileStamp Stamp;                // the file the fingerprint was taken of
};

// The fingerprint of the open book and of the file DataFolder + DataFileName, which holds it
// (just read or just written): the file's transactions not yet summed (File->Start()). Throws
// as BookRestDigest does.
TBookFingerprint TakeBookFingerprint(const TBookFileContext& ctx);

// Whether a save would write what the fingerprint says the file holds, what the main window shows
// of the settings included, and the file is still the one it was taken of: the one place that
// decides whether the book changed. With `fileToo` false, only what the book holds: neither the
// file's stamp nor the main window's look (whether the user changed the book, beside a file
// another hand put at its place). Throws as BookRestDigest does.
bool SameAsFingerprint(const TBookFileContext& ctx, const TBookFingerprint& taken, bool fileToo = true);

}  // namespace kv
