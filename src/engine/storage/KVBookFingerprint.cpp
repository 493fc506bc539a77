#include "engine/storage/KVBookFingerprint.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/KVCodeer.h"
#include "engine/core/KVCryptoPrimitives.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/storage/KVBookSource.h"
#include "engine/storage/KVSettings.h"

namespace kv {

namespace {

constexpr std::size_t kMostSumThreads = 8;
// Records laid out at a time into a thread's buffer before they are summed.
constexpr int kSumBatch = 64;

int PieceCount(int transactions) { return (transactions + kFingerprintPiece - 1) / kFingerprintPiece; }

TSha256 SumOfPieces(const std::vector<TSha256>& pieces) {
  TSha256Sum all;
  for (const TSha256& p : pieces) all.Add(p.data(), p.size());
  return all.Final();
}

// Plain bytes of the book do not stay behind in freed memory.
struct TBurnt {
  std::vector<uint8_t> bytes;
  explicit TBurnt(std::size_t n) : bytes(n) {}
  ~TBurnt() { BurnBytes(bytes.data(), bytes.size()); }
};

}  // namespace

TSha256 ListedTransactionsSum(const Book& book, std::size_t threads) {
  const int n = book.WOS.Count();
  const int pieceCount = PieceCount(n);
  // The transactions in the order of the file, each with where and how it is written there.
  std::vector<std::pair<const TWOSNode*, TListedLayout::TPlace>> listed;
  listed.reserve(static_cast<std::size_t>(n));
  TListedLayout(book).ForEach(
      [&listed](const TWOSNode& t, const TListedLayout::TPlace& where) { listed.emplace_back(&t, where); });
  if (static_cast<int>(listed.size()) != n) throw std::runtime_error("De lijst van overschrijvingen klopt niet");
  std::vector<TSha256> pieces(static_cast<std::size_t>(pieceCount));
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(pieceCount));
  std::atomic<int> next = 0;
  const auto work = [&]() {
    TBurnt buffer(static_cast<std::size_t>(kSumBatch) * Overschrijvingen::kSize);
    for (int q; (q = next.fetch_add(1, std::memory_order_relaxed)) < pieceCount;) {
      try {
        TSha256Sum sum;
        std::size_t i = static_cast<std::size_t>(q) * kFingerprintPiece;
        for (int left = std::min(kFingerprintPiece, n - q * kFingerprintPiece); left > 0;) {
          const int m = std::min(left, kSumBatch);
          // Zeroed first, as the save's writer hands out its room: a short string fills it in part.
          std::memset(buffer.bytes.data(), 0, static_cast<std::size_t>(m) * Overschrijvingen::kSize);
          for (int k = 0; k < m; ++k, ++i)
            TListedLayout::Write(*listed[i].first, listed[i].second,
                                 buffer.bytes.data() + static_cast<std::size_t>(k) * Overschrijvingen::kSize);
          sum.Add(buffer.bytes.data(), static_cast<std::size_t>(m) * Overschrijvingen::kSize);
          left -= m;
        }
        pieces[static_cast<std::size_t>(q)] = sum.Final();
      } catch (...) {
        failures[static_cast<std::size_t>(q)] = std::current_exception();
      }
    }
  };
  if (threads == 0) threads = std::min(UsableProcessors(), kMostSumThreads);
  threads = std::clamp<std::size_t>(threads, 1, std::max(pieceCount, 1));
  {
    std::vector<std::jthread> helpers;
    for (std::size_t k = 1; k < threads; ++k) {
      try {
        helpers.emplace_back(work);
      } catch (const std::system_error&) {
        break;  // a helper that cannot be started leaves its part to the others
      }
    }
    work();
  }
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
  return SumOfPieces(pieces);
}

std::optional<TSha256> FileTransactionsSum(const std::string& path, const TBookProtection& protection, uint64_t at,
                                           int count, const TFileStamp& stamp, std::stop_token stop) {
  try {
    TBookFileBytes bytes(path);
    if (bytes.Stamp() != stamp) return std::nullopt;
    const uint64_t size = static_cast<uint64_t>(std::max(count, 0)) * Overschrijvingen::kSize;
    if (at > bytes.Size() || size > bytes.Size() - at) return std::nullopt;
    std::optional<TBookPlainSource> source;
    if (protection.Aes) {
      source.emplace(TBookPlainSource::Aes(bytes, protection.Password));
    } else {
      TFileKey key{};
      if (!DeriveFileKey(protection.Password, key)) return std::nullopt;
      source.emplace(TBookPlainSource::Scrambled(bytes, key));
      BurnBytes(key.data(), key.size());
    }
    std::vector<TSha256> pieces;
    TPlainBuffer room;
    for (int q = 0; q < PieceCount(count); ++q) {
      if (stop.stop_requested()) return std::nullopt;
      const int m = std::min(kFingerprintPiece, count - q * kFingerprintPiece);
      const std::size_t n = static_cast<std::size_t>(m) * Overschrijvingen::kSize;
      const uint64_t from = at + static_cast<uint64_t>(q) * kFingerprintPiece * Overschrijvingen::kSize;
      // The plain records lie in the room, which is this routine's own: each is numbered there as
      // the reading numbers it and a save writes it, by its place. A file this version wrote
      // holds those numbers already; one an earlier version wrote may hold the numbers its
      // session gave, which no reading takes.
      const uint8_t* read = source->ReadApart(from, n, room);
      uint8_t* records = room.Data() + (read - room.Data());
      for (int j = 0; j < m; ++j)
        PutInt32(records + static_cast<std::size_t>(j) * Overschrijvingen::kSize + TListedLayout::kNumberAt,
                 q * kFingerprintPiece + j + 1);
      TSha256Sum sum;
      sum.Add(records, n);
      pieces.push_back(sum.Final());
    }
    return SumOfPieces(pieces);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

TBookFileTransactions::TBookFileTransactions(std::string path, TBookProtection protection, uint64_t at, int count,
                                             TFileStamp stamp)
    : path_(std::move(path)), protection_(std::move(protection)), at_(at), count_(count), stamp_(stamp) {}

TBookFileTransactions::~TBookFileTransactions() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  BurnBytes(protection_.Password.data(), protection_.Password.size());
}

std::optional<TSha256> TBookFileTransactions::Make(std::stop_token stop) const {
  return FileTransactionsSum(path_, protection_, at_, count_, stamp_, std::move(stop));
}

void TBookFileTransactions::Start() {
  if (started_) return;
  started_ = true;
  try {
    thread_ = std::jthread([this](std::stop_token stop) { sum_ = Make(std::move(stop)); });
  } catch (const std::system_error&) {
    started_ = false;  // no thread: Sum makes it
  }
}

std::optional<TSha256> TBookFileTransactions::Sum() {
  if (!started_) {
    started_ = true;
    sum_ = Make({});
  } else if (thread_.joinable()) {
    thread_.join();
  }
  return sum_;
}

TBookFingerprint TakeBookFingerprint(const TBookFileContext& ctx) {
  TBookRestDigest rest = BookRestDigest(ctx);
  TBookFingerprint f;
  const std::string path = ctx.session.DataFolder + ctx.session.DataFileName;
  f.Rest = rest.Sum;
  f.TransactionsAt = rest.TransactionsAt;
  f.Transactions = ctx.book.WOS.Count();
  f.Stamp = FileStampOf(path);
  f.File = std::make_shared<TBookFileTransactions>(path, rest.Protection, rest.TransactionsAt, f.Transactions, f.Stamp);
  BurnBytes(rest.Protection.Password.data(), rest.Protection.Password.size());
  return f;
}

bool SameAsFingerprint(const TBookFileContext& ctx, const TBookFingerprint& taken, bool fileToo) {
  // The file is still the one the fingerprint was taken of: what stands at its name now is looked
  // at without opening it.
  if (!taken.File || (fileToo && FileStampOf(ctx.session.DataFolder + ctx.session.DataFileName) != taken.Stamp))
    return false;
  // What the main window shows of the settings is taken into the book by a save and is no part of
  // the rest's sum (the opening takes the fingerprint before the window shows the book): shown
  // otherwise than the book holds it, a save would write it otherwise.
  if (fileToo && ctx.window && WindowSettingsChange(ctx.book.Opties, ctx.window())) return false;
  TBookRestDigest rest = BookRestDigest(ctx);
  BurnBytes(rest.Protection.Password.data(), rest.Protection.Password.size());
  // The rest holds the number of transactions and everything in front of them: where they lie
  // follows.
  if (rest.Sum != taken.Rest || rest.TransactionsAt != taken.TransactionsAt || ctx.book.WOS.Count() != taken.Transactions)
    return false;
  const std::optional<TSha256> file = taken.File->Sum();
  return file && *file == ListedTransactionsSum(ctx.book);
}

}  // namespace kv
