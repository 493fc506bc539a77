#include "engine/storage/KVReadBookFile.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <latch>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/KVCodeer.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVLargeBlocks.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/storage/KVBookChecks.h"
#include "engine/storage/KVConvertBook.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {

namespace {

constexpr const char* kReadBookFileModule = "KZAlgFunkties";
// The 16-byte blocks behind the AES book's plain part that a password try deciphers: they
// cover the counts and the password field (bytes 1603..1659).
constexpr std::size_t kAesPasswordCheckBlocks = 4;
static_assert(kAesPlainLength + kAesPasswordCheckBlocks * 16 >= kPasswordFieldOffset + kPasswordFieldSize);
const char* const kTruncated = kBookFileTruncated;
// What a transaction read takes from the heap beside its block, about: its longer texts and the
// bytes the record keeps (the list's room takes its blocks from the heap as well).
constexpr std::size_t kReadBookHeapPerTransaction = 160;
// What the records after the transactions take from the heap per byte of the file, about.
constexpr std::size_t kReadBookHeapPerOtherByte = 2;

// A year from a stored date; 0 for a value that is no date of the years 1..9999.
int SafeYearOf(double d) {
  if (!(d >= -693593.0 && d < 2958466.0)) return 0;
  return YearOf(d);
}

// A date fit for the date routines; 0 for anything else.
TDateTime SafeDate(double d) { return d >= -693593.0 && d < 2958466.0 ? d : 0; }

template <std::size_t N>
using TRaw = std::array<uint8_t, N>;

// CheckWOS without the append: whether the record is used, and the record made ready for the
// list (dates, booking year, number).
bool AcceptWOS(Book& book, bool showRenteDate, int32_t fileVersion, Overschrijvingen& rec, TBookReadResult& result);
// Its two halves: what needs nothing but the record and the number of sources (whether it is
// used, its booking year), and what follows for a used one in file order (its number, the
// book's last link code, whether the file is out of date order, the latest booking date).
bool CheckWOSFields(int bronCount, bool showRenteDate, Overschrijvingen& rec);
void NumberWOS(Book& book, bool showRenteDate, int32_t fileVersion, Overschrijvingen& rec, TBookReadResult& result);

// A book's transactions are decoded by several threads from this many on, one thread for each
// this many, at most one per processor and at most kMostReadThreads.
constexpr int kTransactionsPerReadThread = 8192;
constexpr unsigned kMostReadThreads = 8;
// The piece of the file a reading thread takes at a time. Each thread holds one piece in plain
// bytes while it decodes it, so all of them hold this much times their number at once: a
// quarter of a megabyte each comes from the reading's heap (a megabyte each would lie on two of
// its own, sixteen megabytes for eight threads), and the pieces given back are taken again by
// the records read after the transactions.
constexpr std::size_t kApartPieceSize = std::size_t{256} << 10;

class TBookImageReader {
public:
  template <class Bytes>
  TBookImageReader(Bytes& bytes, TBookFileContext& ctx)
      : ctx_(ctx), book_(ctx.book), o_(ctx.book.Opties), in_(bytes) {}

  TBookReadResult Read();

private:
  void Header();
  void Transactions();
  void ShowSavedRenteDates();
  void ShowSavedRenteOrder();
  void PrepareForTransactions();
  std::size_t ReadThreads(int n) const;
  int TransactionsApart(int n, std::size_t threads);
  void Sources();
  void Funds();
  void Recurring();
  void Groups();
  void Connections();
  void Selections();
  void SubPagNames();
  void Bitmaps();
  void SheetsAndWindows();
  void Future();
  void Formulas();
  void ImportFiles1();
  void Possessions();
  void Budgets();
  void Relaties();
  void Remarks();
  void Meters();
  void CarUsage();
  void Cars();
  void PrintSettings();
  void OlderTables();
  void ButtonStyles();
  void ImportLabels();
  void PossessionCategories();
  void Calendar();
  void OldButtonWidths();
  void MarksAndSearch();
  void CustomColors();
  void DigiDocs();
  void ImportFilesFull();
  void Finish();

  void Dropped(int n, const char* kind) {
    if (n <= 0) return;
    result_.Removed += n;
    result_.RemovedList += "/" + std::to_string(n) + kind;
  }
  void Progress(int position) { DialogHost().ProgressPosition(position); }
  bool OldTransactions() const { return layout_.TransactionSize == kOldTransactionSize; }
  bool OldSources() const { return layout_.SourceSize == kOldSourceSize; }
  void SetImportFile(std::vector<std::string>& table, std::size_t index, const std::string& s) {
    if (table.size() <= index) table.resize(index + 1);
    table[index] = s;
  }
  // The count of a counted block that the file may lack: 0 when the file has ended.
  int GuardedCount(std::size_t size, const std::string& name) {
    if (in_.AtEnd()) return 0;
    return in_.Count(in_.Int32(), size, name);
  }

  // Reads n records of `fileSize` bytes; `toCurrent` gives the current bytes (converting or
  // repairing them), `keep` decides on the decoded record. Dropped records are summarised.
  template <class R, class Conv, class Keep>
  void ReadRecords(TRecordArray<R>& table, int n, std::size_t fileSize, Conv&& toCurrent, Keep&& keep,
                   const char* kind) {
    int dropped = 0;
    TRaw<R::kSize> raw{};
    for (int i = 0; i < n; ++i) {
      toCurrent(in_.Take(fileSize), raw);
      R r;
      ReadRecord(raw.data(), r);
      if (keep(r)) table.Add(r);
      else ++dropped;
    }
    Dropped(dropped, kind);
  }
  template <class R>
  static void Copy(const uint8_t* p, TRaw<R::kSize>& raw) {
    std::memcpy(raw.data(), p, R::kSize);
  }

  TBookFileContext& ctx_;
  Book& book_;
  TOpties& o_;
  TImageCursor in_;
  TBookLayout layout_;
  uint8_t sv_ = 0;  // the settings version as read
  // The heaps prepared for the records from the transactions on, until the reading ends.
  std::optional<TReadingHeaps> heaps_;
  std::array<int32_t, kBookCountCount> counts_{};
  TBookReadResult result_;
};

TBookReadResult TBookImageReader::Read() {
  ClearBookForReading(ctx_);
  Header();
  Transactions();
  ShowSavedRenteDates();
  Sources();
  Funds();
  Recurring();
  Groups();
  Connections();
  Selections();
  SubPagNames();
  Bitmaps();
  SheetsAndWindows();
  Future();
  Formulas();
  ImportFiles1();
  Possessions();
  Budgets();
  Relaties();
  Remarks();
  Meters();
  CarUsage();
  Cars();
  PrintSettings();
  OlderTables();
  ButtonStyles();
  ImportLabels();
  PossessionCategories();
  Calendar();
  OldButtonWidths();
  MarksAndSearch();
  CustomColors();
  DigiDocs();
  ImportFilesFull();
  if (!in_.AtEnd()) result_.UnreadTail = in_.Size() - in_.Pos();
  // Every block was read by the counts the file gives. Bytes left over after whole records are a
  // tail something appended to the file (a copy or sync tool): the book is read without them.
  // With damaged records they mean a count that is too small, and every block after it was read
  // from the wrong place: refused before the checks of the finish ask the user to repair values
  // of a book that is not there.
  if (result_.UnreadTail > 0 && result_.Removed > 0) throw TBookFileError(BlocksDoNotEndMessage(result_.UnreadTail));
  Finish();
  return result_;
}

void TBookImageReader::Header() {
  const int32_t version = in_.Int32();
  if (!IsReadableBookVersion(version))
    throw TBookFileError("Bestandsversie: " + std::to_string(-static_cast<int64_t>(version)) +
                         " Ondersteunde versienummers 15 t/m 21");
  layout_ = BookLayout(version);
  ctx_.session.DataFileVersion = version;
  o_ = ReadOpties(in_.Take(kOptiesSize));
  sv_ = o_.SettingsVersion;
  Progress(10);

  const uint8_t* countsAt = in_.Take(4 * kBookCountCount);
  for (int k = 0; k < kBookCountCount; ++k) counts_[static_cast<std::size_t>(k)] = GetInt32(countsAt + 4 * k);

  // Older settings take the chart hint from the book's own window table; find it behind the
  // counted blocks without reading them.
  TSettingsUpgradeContext upgrade;
  upgrade.ScreenPPI = ctx_.screenPPI;
  {
    uint64_t at = kPasswordFieldOffset + kPasswordFieldSize;
    auto add = [&](int count, std::size_t size) { at += static_cast<uint64_t>(std::max(count, 0)) * size; };
    add(counts_[bcTransactions], layout_.TransactionSize);
    add(counts_[bcSources], layout_.SourceSize);
    add(counts_[bcFunds], belegingsfondsen::kSize);
    add(counts_[bcRecurring], layout_.RecurringSize);
    add(counts_[bcGroups], layout_.GroupSize);
    add(counts_[bcConnections], WVerbindingen::kSize);
    add(counts_[bcSelections], layout_.SelectionSize);
    add(1, kSubPagNamesSize);
    add(counts_[bcBitmaps], WBitmaps::kSize);
    add(1, kYearSheetSizesSize);
    at += 3 * kFormDataEntrySize + 39;
    if (at + 2 <= in_.Size()) {
      uint8_t word[2];
      in_.Peek(static_cast<std::size_t>(at), word, sizeof word);
      upgrade.PlacementGraphXYWord = GetUInt16(word);
    }
  }
  CheckSettingsVersion(o_, upgrade);
  SetOpenedBookSettings(o_, ctx_.run, ctx_.session, ctx_.screenPPI);

  // Negative counts first, in this order, then counts the file cannot hold.
  struct TCountCheck {
    TBookCount which;
    const char* name;
    std::size_t size;
  };
  const TCountCheck checks[] = {
      {bcRecurring, "automatische overschrijvingen", layout_.RecurringSize},
      {bcFunds, "beleggingsfondsen", belegingsfondsen::kSize},
      {bcSources, "bronnen", layout_.SourceSize},
      {bcGroups, "groepen", layout_.GroupSize},
      {bcSelections, "selecties", layout_.SelectionSize},
      {bcConnections, "verbindingen", WVerbindingen::kSize},
      {bcBitmaps, "bitmaps", WBitmaps::kSize},
      {bcFuture, "toekomstige overschrijvingen", layout_.TransactionSize},
      {bcFormulas, "formules", WFormula::kSize},
      {bcTransactions, "overschrijvingen", layout_.TransactionSize},
  };
  for (const TCountCheck& c : checks)
    if (counts_[c.which] < 0) throw TBookFileError(CorruptCountMessage(c.name));
  in_.Take(kPasswordFieldSize);
  for (const TCountCheck& c : checks) in_.Count(counts_[c.which], c.size, c.name);

  if (o_.Standardbron > counts_[bcSources]) o_.Standardbron = 0;
}

void TBookImageReader::Transactions() {
  Progress(15);
  const int n = in_.Count(counts_[bcTransactions], layout_.TransactionSize, "overschrijvingen");
  // The texts of the transactions this thread decodes, the sources and the tables after them go
  // to its heap: room for them in one step (other threads prepare their own).
  const std::size_t threads = ReadThreads(n);
  const std::size_t transactionBytes = static_cast<std::size_t>(n) * layout_.TransactionSize;
  heaps_.emplace(static_cast<std::size_t>(n) / threads * kReadBookHeapPerTransaction +
                 static_cast<std::size_t>(std::max(counts_[bcSources], 0)) * sizeof(WBronnen) +
                 (in_.Left() - transactionBytes) * kReadBookHeapPerOtherByte);
  int dropped = 0;
  TSaldoTotals& totals = ctx_.state.Totals;
  TWOSList& list = book_.WOS;
  if (threads > 1) {
    dropped = TransactionsApart(n, threads);
  } else {
    PrepareForTransactions();
    for (int i = 0; i < n; ++i) {
      const uint8_t* p = in_.Take(layout_.TransactionSize);
      try {
        // A current record is decoded from the bytes taken into its block; an old one is
        // converted first. A record that is not used gives its block back at once.
        TWOSNode* node = OldTransactions() ? list.NewBlockFromBytes(ConvertTransaction272(p).data())
                                           : list.NewBlockFromBytes(p);
        if (AcceptWOS(book_, o_.ShowRenteDate, layout_.Version, *node, result_)) {
          list.Append(node);
          totals.Add(list, *node);
        } else {
          list.Release(node);
          ++dropped;
        }
      } catch (const std::exception& e) {
        ReportError(ekProcedure, kReadBookFileModule, "CheckWOS", e.what());
        ++dropped;
      }
    }
  }
  Dropped(dropped, " overschrijvingen");
  // What a larger book read before left unused goes back.
  list.GiveBackSpareMemory();
}

// A book written while it was shown by interest dates holds its transactions by booking dates,
// in the order the booking dates' view gave them; the writer's mark with the stamp of that save
// says so. It is shown by interest dates again, each transaction placed as the switch to interest
// dates places it (RedateWOS). A mark that another save left behind (a version that keeps the
// settings' unknown bytes without knowing them: the stamp is not that save's), transactions out
// of date order or an interest date outside the years of the tables leave the book as the file
// holds it, by booking dates. The totals read are then those of the booking dates: the opening
// computes them anew (TSaldoTotals::Fit).
void TBookImageReader::ShowSavedRenteDates() {
  const auto stampOfThisSave = [this](TDateTime stamp) {
    return std::bit_cast<uint64_t>(stamp) == std::bit_cast<uint64_t>(o_.LastDate);
  };
  const bool marked = o_.SavedShowRenteDate && !o_.ShowRenteDate && stampOfThisSave(o_.SavedShowRenteDateStamp);
  const bool placed = marked && stampOfThisSave(o_.SavedRenteOrderStamp);
  o_.SavedShowRenteDate = false;
  o_.SavedShowRenteDateStamp = 0;
  o_.SavedRenteOrderStamp = 0;
  o_.WholePasswordStamp = 0;  // read before the password (ReadSuppliedBook); each save stamps its own
  if (!marked || result_.Unsorted) return;
  for (const TWOSNode* p = book_.WOS.First(); p; p = p->Next())
    if (!IsTableYear(SafeYearOf(p->RenteDatum))) return;
  RedateWOS(book_, true);
  o_.ShowRenteDate = true;
  if (placed) ShowSavedRenteOrder();
}

// The same save wrote each transaction's place in the list as it was shown: every day gets its
// order back. Places that do not name every transaction once, or do not give an order by interest
// dates (a transaction dropped as it was read, bytes another hand changed), leave each day as
// the switch placed it.
void TBookImageReader::ShowSavedRenteOrder() {
  const std::size_t n = static_cast<std::size_t>(book_.WOS.Count());
  std::vector<TWOSNode*> order(n, nullptr);
  for (TWOSNode* p = book_.WOS.First(); p; p = p->Next()) {
    const int32_t place = StoredRentePlaats(*p);
    if (place < 1 || static_cast<std::size_t>(place) > n || order[static_cast<std::size_t>(place) - 1]) return;
    order[static_cast<std::size_t>(place) - 1] = p;
  }
  for (std::size_t i = 1; i < n; ++i)
    if (!(order[i - 1]->Datum <= order[i]->Datum)) return;
  book_.WOS.Reorder(order);
}

// The book made ready for its transactions: the sources are read after them, their number
// known from the counts block; the year totals start.
void TBookImageReader::PrepareForTransactions() {
  book_.Bronnen.SetCount(counts_[bcSources]);
  ctx_.state.Totals.Start(book_.WOS, counts_[bcSources], o_.ShowRenteDate);
}

std::size_t TBookImageReader::ReadThreads(int n) const {
  if (OldTransactions() || n < 2) return 1;
  if (ctx_.readThreads > 0) return static_cast<std::size_t>(std::min(ctx_.readThreads, n));
  const std::size_t processors = UsableProcessors();
  return std::max<std::size_t>(1, std::min<std::size_t>({processors, kMostReadThreads,
                                                        static_cast<std::size_t>(n / kTransactionsPerReadThread)}));
}

// The transactions of a large book decoded by `threads` threads side by side, piece by piece
// of the file (each thread takes the next piece not taken yet), into blocks set aside for them.
// Meanwhile this thread takes the decoded pieces into the list in file order, one transaction
// after the other, as the reading on one thread takes them: the same numbers, totals, messages
// and list.
int TBookImageReader::TransactionsApart(int n, std::size_t threads) {
  const std::size_t size = layout_.TransactionSize;
  const std::size_t at = in_.Pos();
  const int bronCount = counts_[bcSources];
  const bool renteDates = o_.ShowRenteDate;
  TWOSList& list = book_.WOS;
  std::optional<TWOSBatch> batch;
  const int perPiece = static_cast<int>(std::max<std::size_t>(1, kApartPieceSize / size));
  const int pieceCount = (n + perPiece - 1) / perPiece;
  // Per transaction: 0 its block not made (the reason in its piece's errors), 1 made and used,
  // 2 made and not used.
  std::vector<uint8_t> verdict;
  struct TPiece {
    std::vector<std::pair<int, std::string>> errors;
    std::exception_ptr failure;
    std::atomic<bool> done = false;
  };
  std::vector<TPiece> pieces(static_cast<std::size_t>(pieceCount));
  std::atomic<int> nextPiece = 0;
  std::vector<TPlainBuffer> buffers(threads);
  // Decodes the pieces not taken yet, as thread k; with `one`, only the next one.
  auto decode = [&](std::size_t k, bool one) {
    for (int q; (q = nextPiece.fetch_add(1, std::memory_order_relaxed)) < pieceCount;) {
      TPiece& piece = pieces[static_cast<std::size_t>(q)];
      try {
        const int i = q * perPiece, m = std::min(perPiece, n - i);
        const uint8_t* p =
            in_.ReadApart(at + static_cast<std::size_t>(i) * size, static_cast<std::size_t>(m) * size, buffers[k]);
        for (int j = 0; j < m; ++j, p += size) {
          const auto t = static_cast<std::size_t>(i + j);
          try {
            TWOSNode* node = batch->Make(t, p, k);
            verdict[t] = CheckWOSFields(bronCount, renteDates, *node) ? 1 : 2;
          } catch (const std::exception& e) {
            piece.errors.emplace_back(i + j, e.what());
          }
        }
      } catch (...) {
        piece.failure = std::current_exception();
      }
      piece.done.store(true, std::memory_order_release);
      piece.done.notify_one();
      if (one) return;
    }
  };
  TSaldoTotals& totals = ctx_.state.Totals;
  int dropped = 0;
  int settled = 0;  // the pieces taken into the list
  // Takes the decoded pieces into the list, in order, up to the first that is not decoded yet;
  // with `wait` all of them, waiting for each.
  auto settle = [&](bool wait) {
    for (; settled < pieceCount; ++settled) {
      TPiece& piece = pieces[static_cast<std::size_t>(settled)];
      if (!piece.done.load(std::memory_order_acquire)) {
        if (!wait) return;
        piece.done.wait(false, std::memory_order_acquire);
      }
      if (piece.failure) std::rethrow_exception(piece.failure);
      auto error = piece.errors.begin();
      for (int i = settled * perPiece, last = std::min(n, i + perPiece); i < last; ++i) {
        const auto t = static_cast<std::size_t>(i);
        if (verdict[t] == 0) {
          batch->Skip(t);
          if (error != piece.errors.end() && error->first == i) {
            ReportError(ekProcedure, kReadBookFileModule, "CheckWOS", error->second);
            ++error;
          }
          ++dropped;
        } else if (verdict[t] == 2) {
          batch->Drop(t);
          ++dropped;
        } else {
          TWOSNode* node = batch->Take(t);
          NumberWOS(book_, renteDates, layout_.Version, *node, result_);
          list.Append(node);
          totals.Add(list, *node);
        }
      }
    }
  };
  {
    // The memory the threads need comes first, while none of them faults in pages. The helpers
    // start at once and grow their heaps while this thread lays out the rest: the book's sources
    // and totals, the blocks and the rooms (the batch), the buffers. All begin to decode once
    // all of that is there (`prepared`); a failure on the way sends the helpers home. A helper
    // that cannot be started leaves its part to the others.
    std::latch prepared(static_cast<std::ptrdiff_t>(threads));
    std::atomic<bool> cancelled = false;
    bool laidOut = false;
    std::vector<std::jthread> helpers;
    struct TSendHome {
      std::latch& prepared;
      std::atomic<bool>& cancelled;
      const bool& laidOut;
      ~TSendHome() {
        if (laidOut) return;
        cancelled = true;
        prepared.count_down();
      }
    } sendHome{prepared, cancelled, laidOut};
    helpers.reserve(threads - 1);
    for (std::size_t k = 1; k < threads; ++k) {
      try {
        helpers.emplace_back([&, k] {
          heaps_->PrepareThread(static_cast<std::size_t>(n) / threads * kReadBookHeapPerTransaction);
          prepared.arrive_and_wait();
          if (!cancelled) decode(k, false);
          // Done with its share: its buffer goes back now, not on the reading's thread at the end.
          buffers[k].Free();
        });
      } catch (...) {
        prepared.count_down();
      }
    }
    PrepareForTransactions();
    batch.emplace(list, static_cast<std::size_t>(n), threads);
    verdict.assign(static_cast<std::size_t>(n), 0);
    for (TPlainBuffer& buffer : buffers) buffer.Room(in_.ApartRoom(static_cast<std::size_t>(perPiece) * size));
    laidOut = true;
    prepared.arrive_and_wait();  // this thread's heap is prepared already
    // This thread decodes a piece at a time and takes in what is decoded in between; a failure
    // ends the reading once the helpers have ended (they go first).
    while (nextPiece.load(std::memory_order_relaxed) < pieceCount) {
      decode(0, true);
      settle(false);
    }
    settle(true);
  }
  in_.Skip(static_cast<std::size_t>(n) * size);
  return dropped;
}

void TBookImageReader::Sources() {
  Progress(16);
  const int n = counts_[bcSources];
  in_.Count(n, layout_.SourceSize, "bronnen");
  int corrupt = 0;
  for (int i = 1; i <= n; ++i) {
    const uint8_t* p = in_.Take(layout_.SourceSize);
    TSourceBytes raw{};
    if (OldSources()) raw = ConvertSource6646(p, layout_.Version, sv_);
    else std::memcpy(raw.data(), p, raw.size());
    WBronnen& b = book_.Bronnen[i];
    ReadRecord(raw.data(), b);
    if (b.Naam.empty()) {
      b = WBronnen{};
      b.Naam = "Corrupte bron! Nummer:" + std::to_string(i);
      ++corrupt;
    }
    b.SBOverslaan = 0;
    if (b.IBANRekeningnummer.empty() && b.Rekeningnummer != 0)
      b.IBANRekeningnummer = CutToShortString(std::to_string(b.Rekeningnummer), 35);
    if (layout_.Version == -20) b.DubbeleOSNietImporteren = 0;
    if (sv_ < 33) {
      b.StandaardCode.clear();
      b.VervangCode = 0;
    }
    if (sv_ < 36) b.GeenDubbelWaarschuwing = 0;
  }
  Dropped(corrupt, " Bronnen");
  if (sv_ < 29) {
    if (o_.UseKruisPost)
      ShowInformation(
          "Vanaf versie 2.7.0 kunt u het gebruik van kruisposten per bankrekening aan- of uitzetten in het Bronnen "
          "bewerken scherm. \"Kruispost gebruiken\" wordt nu voor alle bankrekeningen aangezet, zodat de werking gelijk "
          "is aan vorige Kasvolo versies.");
    for (WBronnen& b : book_.Bronnen) b.Kruispost = o_.UseKruisPost && b.Brontype == 1 ? 1 : 0;
  }
  if (!layout_.HasImportLabels) ImportLabelsFromSources(book_);
}

void TBookImageReader::Funds() {
  const int n = in_.Count(counts_[bcFunds], belegingsfondsen::kSize, "beleggingsfondsen");
  const int bronCount = book_.Bronnen.Count();
  auto isSource = [&](uint16_t b) { return b >= 1 && b <= bronCount; };
  ReadRecords(
      book_.Belfondsen, n, belegingsfondsen::kSize, Copy<belegingsfondsen>,
      [&](belegingsfondsen& f) {
        // A fund owns four sources; one that is not there makes the fund unusable.
        if (f.Naam.empty() || !isSource(f.BronNr) || !isSource(f.KoersBronNr) || !isSource(f.DividendBronNr) ||
            !isSource(f.KostenBronNr))
          return false;
        if (f.FondsCode.empty()) f.FondsCode = f.OudeCode;
        book_.Bronnen[f.BronNr].Brontype = 11;
        book_.Bronnen[f.KoersBronNr].Brontype = 9;
        book_.Bronnen[f.DividendBronNr].Brontype = 8;
        book_.Bronnen[f.KostenBronNr].Brontype = 12;
        if (sv_ < 53) f.DecimalenAantal = f.Obligatie ? 2 : 4;
        if (sv_ < 54) f.DecimalenKoers = f.Obligatie ? 2 : 4;
        return true;
      },
      " Beleggingsfondsen");
}

void TBookImageReader::Recurring() {
  const int n = in_.Count(counts_[bcRecurring], layout_.RecurringSize, "automatische overschrijvingen");
  ReadRecords(
      book_.AutoWOS, n, layout_.RecurringSize,
      [&](const uint8_t* p, TRaw<AutoOverschrijvingen::kSize>& raw) {
        if (layout_.RecurringSize == kOldRecurringSize) raw = ConvertRecurring103(p);
        else std::memcpy(raw.data(), p, raw.size());
        if (layout_.Version == -20) raw[143] = 0;
      },
      [](const AutoOverschrijvingen& a) { return a.VanBron != 0 && a.NaarBron != 0; }, " Automatische overschrijvingen");
}

void TBookImageReader::Groups() {
  Progress(17);
  const int n = in_.Count(counts_[bcGroups], layout_.GroupSize, "groepen");
  ReadRecords(
      book_.Groepen, n, layout_.GroupSize,
      [&](const uint8_t* p, TRaw<WGroepen::kSize>& raw) {
        if (layout_.GroupSize == kOldGroupSize) raw = ConvertGroup751(p);
        else std::memcpy(raw.data(), p, raw.size());
        if (sv_ < 39) PutInt32(raw.data() + 559, 0);
        if (sv_ < 41) PutUInt16(raw.data() + 557, 0);
        if (sv_ < 48) raw[554] = 1;
        if (raw[549] == 0) raw[549] = 1;
      },
      [&](WGroepen& g) {
        if (sv_ <= 50) {
          g.AantalLeden = 0;
          for (int k = WGroepen::kMaxLeden; k >= 1; --k)
            if (g.Bronnr[static_cast<std::size_t>(k - 1)] != 0) {
              g.AantalLeden = k;
              break;
            }
        }
        return !g.Naam.empty() && IsTableYear(g.Boekjaar) && g.AantalLeden >= 0 &&
               g.AantalLeden <= WGroepen::kMaxLeden;
      },
      " Groepen");
}

void TBookImageReader::Connections() {
  const int n = in_.Count(counts_[bcConnections], WVerbindingen::kSize, "verbindingen");
  const int bronCount = book_.Bronnen.Count();
  for (int i = 0; i < n; ++i) {
    WVerbindingen v;
    ReadRecord(in_.Take(WVerbindingen::kSize), v);
    // An end up to 20000 is a source, which must exist and be active in the connection's year.
    auto endOk = [&](uint16_t e) { return e > 20000 || (e <= bronCount && book_.Bronnen[e].ActiveIn(v.Jaar)); };
    const bool ok = v.VanBron != 0 && v.NaarBron != 0 && IsTableYear(v.Jaar) && endOk(v.VanBron) && endOk(v.NaarBron);
    book_.Verbindingen.Add(ok ? v : WVerbindingen{});
  }
}

void TBookImageReader::Selections() {
  const int n = in_.Count(counts_[bcSelections], layout_.SelectionSize, "selecties");
  ReadRecords(
      book_.Selecties, n, layout_.SelectionSize,
      [&](const uint8_t* p, TRaw<WSelecties::kSize>& raw) {
        if (layout_.SelectionSize != WSelecties::kSize) raw = ConvertSelection(p, layout_.SelectionSize);
        else std::memcpy(raw.data(), p, raw.size());
      },
      [](const WSelecties& s) { return !s.Naam.empty(); }, " Selecties");
}

void TBookImageReader::SubPagNames() {
  const uint8_t* p = in_.Take(kSubPagNamesSize);
  for (int y = 0; y < kYearSlots; ++y) {
    for (int k = 0; k < 10; ++k) {
      const uint8_t* q = p + (y * 10 + k) * 21;
      book_.SubPagNames[static_cast<std::size_t>(y)][static_cast<std::size_t>(k)] =
          q[0] > 20 ? "Corrupt " + std::to_string(k + 1) : GetShortString(q, 20);
    }
  }
}

void TBookImageReader::Bitmaps() {
  const int n = in_.Count(counts_[bcBitmaps], WBitmaps::kSize, "bitmaps");
  std::set<int32_t> ids;
  ReadRecords(
      book_.Bitmaps, n, WBitmaps::kSize, Copy<WBitmaps>,
      [&](WBitmaps& b) {
        if (ids.count(b.Nummer)) b.Nummer = 0;
        if (b.Naam.empty() || b.Nummer <= 0) return false;
        ids.insert(b.Nummer);
        return true;
      },
      " Bitmaps");
}

void TBookImageReader::SheetsAndWindows() {
  const uint8_t* p = in_.Take(kYearSheetSizesSize);
  for (std::size_t y = 0; y < static_cast<std::size_t>(kYearSlots); ++y)
    ctx_.tables.YearSheetSizes[y] = {GetUInt16(p + 4 * y), GetUInt16(p + 4 * y + 2)};
  const std::size_t entries = static_cast<std::size_t>(layout_.FormDataEntries);
  const uint8_t* w = in_.Take(entries * kFormDataEntrySize);
  if (layout_.FormDataEntries == kOldFormDataEntries) {
    ConvertFormDataTable70(w, layout_.Version, ctx_.tables);
  } else {
    for (std::size_t k = 0; k < entries; ++k)
      std::memcpy(ctx_.tables.FormDataTable[k].data(), w + k * kFormDataEntrySize, kFormDataEntrySize);
  }
}

void TBookImageReader::Future() {
  const int n = in_.Count(counts_[bcFuture], layout_.TransactionSize, "toekomstige overschrijvingen");
  int dropped = 0;
  for (int i = 0; i < n; ++i) {
    const uint8_t* p = in_.Take(layout_.TransactionSize);
    Overschrijvingen rec;
    if (OldTransactions()) ReadRecord(ConvertTransaction272(p).data(), rec);
    else ReadRecord(p, rec);
    if (rec.VanBron == 0 || rec.NaarBron == 0 || rec.Boekjaar == 0 || !(rec.Datum > 0) || !WOSAmountsValid(rec)) {
      ++dropped;
      continue;
    }
    WOSPointer node = book_.WOS.NewBlock(std::move(rec));
    book_.WOS.MarkFuture(node);
    book_.ToekWOS.push_back(node);
  }
  Dropped(dropped, " Toekomstige overschrijvingen");
}

void TBookImageReader::Formulas() {
  const int n = in_.Count(counts_[bcFormulas], WFormula::kSize, "formules");
  ReadRecords(
      book_.Formules, n, WFormula::kSize, Copy<WFormula>,
      [](const WFormula& f) {
        return IsTableYear(f.Jaar) && !f.Naam.empty() && f.TermCount >= 0 && f.TermCount <= WFormula::kMaxTerms;
      },
      " Formules");
}

void TBookImageReader::ImportFiles1() {
  if (in_.AtEnd()) return;
  const uint8_t* p = in_.Take(15 * kImportFileEntrySize);
  for (std::size_t k = 1; k <= 15; ++k)
    SetImportFile(book_.IBImportFiles, k, GetShortString(p + (k - 1) * kImportFileEntrySize, 200));
  if (sv_ < 31) {
    book_.IBImportFiles[2].clear();
    book_.IBImportFiles[3].clear();
  }
}

void TBookImageReader::Possessions() {
  Progress(18);
  const int n = GuardedCount(WBezittingen::kSize, "bezittingen");
  const bool oldBook = layout_.Version >= -18;
  ReadRecords(
      book_.Bezittingen, n, WBezittingen::kSize,
      [&](const uint8_t* p, TRaw<WBezittingen::kSize>& raw) {
        std::memcpy(raw.data(), p, raw.size());
        if (oldBook) raw[340] = raw[341] = 0;
        if (sv_ < 32) raw[353] = 0;
      },
      [](const WBezittingen& b) { return !b.Omschrijving.empty() && b.Datum > 0; }, " Bezittingen");
}

void TBookImageReader::Budgets() {
  const int n = GuardedCount(Budget::kSize, "budgetten");
  const bool oldBook = layout_.Version >= -18;
  ReadRecords(
      book_.Budgetten, n, Budget::kSize,
      [&](const uint8_t* p, TRaw<Budget::kSize>& raw) {
        std::memcpy(raw.data(), p, raw.size());
        if (oldBook) PutInt32(raw.data() + 121, 0);
      },
      [](const Budget& b) { return b.Bronnummer != 0 && b.Jaar != 0; }, " Budgetten");
}

void TBookImageReader::Relaties() {
  const int n = GuardedCount(layout_.RelatieSize, "relaties");
  ReadRecords(
      book_.Relaties, n, layout_.RelatieSize,
      [&](const uint8_t* p, TRaw<KVRelaties::kSize>& raw) {
        if (layout_.RelatieSize == kOldRelatieSize) raw = ConvertRelatie974(p);
        else if (layout_.RelatieSize == kOldRelatieSize2) raw = ConvertRelatie815(p);
        else std::memcpy(raw.data(), p, raw.size());
        if (layout_.Version == -19) raw[980] = 0;
      },
      [&](KVRelaties& r) {
        if (r.Naam.empty()) return false;
        if (r.IBAN.empty()) r.IBAN = CutToShortString(r.OudRekeningnummer, 34);
        book_.RelatieIdCounter = std::max(book_.RelatieIdCounter, r.Nummer);
        return true;
      },
      " Relaties");
}

void TBookImageReader::Remarks() {
  const int n = GuardedCount(WOSRemark::kSize, "opmerkingen");
  ReadRecords(
      book_.WOSRemarks, n, WOSRemark::kSize, Copy<WOSRemark>,
      [&](const WOSRemark& r) {
        if (r.Opmerking.empty()) return false;
        book_.RemarkIdCounter = std::max(book_.RemarkIdCounter, r.Nummer);
        return true;
      },
      " Opmerkingen");
}

void TBookImageReader::Meters() {
  Progress(19);
  if (layout_.Meters == TMeterBlocks::Absent) return;
  const std::string readings = "gas, elektra en water verbruik gegevens";
  if (layout_.Meters == TMeterBlocks::OldReadings) {
    if (in_.AtEnd()) return;
    int32_t n = in_.Int32();
    if (n == -1) n = 0;
    if (n > kMaxOldMeterReadings) throw TBookFileError(CorruptCountMessage(readings));
    in_.Count(n, kOldMeterReadingSize, readings);
    ConvertOldMeterReadings(in_.Take(static_cast<std::size_t>(n) * kOldMeterReadingSize), n, book_);
    const int before = book_.GLWStanden.Count();
    TRecordArray<WGasLichtWater2> kept;
    for (const WGasLichtWater2& s : book_.GLWStanden)
      if (s.Datum > 0) kept.Add(s);
    book_.GLWStanden = kept;
    Dropped(before - kept.Count(), " GLW Verbruiken");
    return;
  }
  ReadRecords(
      book_.GLWStanden, GuardedCount(WGasLichtWater2::kSize, readings), WGasLichtWater2::kSize,
      Copy<WGasLichtWater2>, [](const WGasLichtWater2& s) { return s.Datum > 0; }, " GLW Verbruiken");
  ReadRecords(
      book_.GLWTypes, GuardedCount(WGLWType::kSize, "gas, elektra en water types"), WGLWType::kSize,
      [&](const uint8_t* p, TRaw<WGLWType::kSize>& raw) {
        std::memcpy(raw.data(), p, raw.size());
        if (sv_ < 37) raw[99] = 0;
      },
      [&](WGLWType& t) {
        if (sv_ < 49) {
          if (UpperCase(t.Eenheid1) == "KWH") t.Eenheid1 = "kWh";
          if (UpperCase(t.Eenheid2) == "KWH") t.Eenheid2 = "kWh";
        }
        return true;
      },
      "");
  ReadRecords(
      book_.Woningen, GuardedCount(WWoning::kSize, "gas, elektra en water vaste kosten"), WWoning::kSize,
      [&](const uint8_t* p, TRaw<WWoning::kSize>& raw) {
        std::memcpy(raw.data(), p, raw.size());
        if (raw[222] == 0) {
          raw[222] = 140;
          raw[223] = 0;
          raw[225] = 0;
        }
        if (sv_ < 46) raw[225] = 0;
      },
      [](const WWoning&) { return true; }, "");
}

void TBookImageReader::CarUsage() {
  const int n = GuardedCount(layout_.CarUsageSize, "auto verbruikgegevens");
  const TDateTime start1980 = EncodeDate(1980, 1, 1);
  ReadRecords(
      book_.AutoVerbruiken, n, layout_.CarUsageSize,
      [&](const uint8_t* p, TRaw<WAutoVerbruik::kSize>& raw) {
        if (layout_.CarUsageSize == kOldCarUsageSize) raw = ConvertCarUsage44(p);
        else std::memcpy(raw.data(), p, raw.size());
      },
      // The 44-byte records of the oldest books are kept whatever their date.
      [&](const WAutoVerbruik& v) { return layout_.CarUsageSize == kOldCarUsageSize || v.Datum > start1980; },
      " Brandstofverbruiken");
}

void TBookImageReader::Cars() {
  if (in_.AtEnd()) return;
  int32_t n = in_.Int32();
  if (n == -1) n = 0;
  in_.Count(n, layout_.CarSize, "auto's");
  book_.AutoIdCounter = 0;
  ReadRecords(
      book_.Autos, n, layout_.CarSize,
      [&](const uint8_t* p, TRaw<WAuto::kSize>& raw) {
        if (layout_.CarSize == kOldCarSize) raw = ConvertCar62(p);
        else std::memcpy(raw.data(), p, raw.size());
        if (layout_.Version == -19) raw[132] = 0;
      },
      [&](const WAuto& a) {
        if (a.Naam.empty()) return false;
        book_.AutoIdCounter = std::max(book_.AutoIdCounter, a.Autonummer);
        return true;
      },
      " Auto's");
}

void TBookImageReader::PrintSettings() {
  auto& table = ctx_.tables.PrintSettingsTable;
  if (layout_.HasPrintSettings) {
    const uint8_t* p = in_.Take(kPrintSettingsEntries * kPrintSettingsEntrySize);
    for (std::size_t k = 0; k < table.size(); ++k) {
      std::memcpy(table[k].data(), p + k * kPrintSettingsEntrySize, kPrintSettingsEntrySize);
      if (GetInt32(table[k].data() + 19) == 0)
        for (std::size_t m : {19, 23, 27, 31}) PutInt32(table[k].data() + m, 15);
    }
    return;
  }
  for (auto& e : table) {
    for (std::size_t b = 4; b <= 16; ++b) e[b] = 0;
    e[8] = 1;
    e[9] = 1;
    e[12] = 1;
    e[13] = 100;
    e[14] = 100;
    for (std::size_t m : {19, 23, 27, 31}) PutInt32(e.data() + m, 25);
  }
}

void TBookImageReader::OlderTables() {
  if (layout_.HasPrintSettings) {
    if (!in_.AtEnd()) {
      const uint8_t* p = in_.Take(35 * kImportFileEntrySize);
      // Entries 16 to 30 are taken; the others and the old second table are read past.
      for (std::size_t k = 16; k <= 30; ++k)
        SetImportFile(book_.IBImportFiles, k, GetShortString(p + (k - 16) * kImportFileEntrySize, 200));
    }
    if (!in_.AtEnd()) in_.Take(50 * kImportFileEntrySize);
    if (!in_.AtEnd()) {
      const uint8_t* p = in_.Take(kRelatieSoortenSize);
      for (std::size_t k = 0; k < book_.RelatieSoorten.size(); ++k)
        book_.RelatieSoorten[k] = GetShortString(p + 16 * k, 15);
    }
  }
  book_.RelatieSoorten[0] = "Geen";
  book_.RelatieSoorten[12] = "Oude relaties";
}

void TBookImageReader::ButtonStyles() {
  if (layout_.HasButtonStyles && !in_.AtEnd()) {
    const uint8_t* p = in_.Take(static_cast<std::size_t>(kYearSlots) * kYearButtonStyleSize);
    for (std::size_t y = 0; y < static_cast<std::size_t>(kYearSlots); ++y)
      std::memcpy(ctx_.tables.YearButtonStyles[y].data(), p + y * kYearButtonStyleSize, kYearButtonStyleSize);
    return;
  }
  ResetYearButtonStyles(ctx_.tables, o_);
}

void TBookImageReader::ImportLabels() {
  if (!layout_.HasImportLabels) return;
  const int n = GuardedCount(ImportLabel::kSize, "importeerlabels");
  // A label of the same source and number as an earlier one replaces it; blank labels go.
  std::map<std::pair<int32_t, int32_t>, int> seen;
  for (int i = 0; i < n; ++i) {
    ImportLabel l;
    ReadRecord(in_.Take(ImportLabel::kSize), l);
    const auto key = std::make_pair(l.BronNummer, l.Positie);
    if (auto it = seen.find(key); it != seen.end()) {
      book_.ImportLabels[it->second] = l;
      continue;
    }
    if (Trim(l.Importeerlabel).empty()) continue;
    seen[key] = book_.ImportLabels.Add(l);
  }
}

void TBookImageReader::PossessionCategories() {
  if (layout_.HasImportLabels && !in_.AtEnd()) {
    const uint8_t* p = in_.Take(kBezittingSoortenSize);
    for (std::size_t k = 0; k < book_.BezittingSoorten.size(); ++k)
      book_.BezittingSoorten[k] = GetShortString(p + 21 * k, 20);
  }
  book_.BezittingSoorten[0] = "Geen";
  if (book_.BezittingSoorten[12] == "Oude Bezittingen")
    for (std::size_t k = 0; k < book_.BezittingSoorten.size(); ++k)
      book_.BezittingSoorten[k] = kDefaultBezittingSoorten[k];
}

void TBookImageReader::Calendar() {
  CalendarSettings& cal = book_.Kalender;
  if (!in_.AtEnd()) ReadRecord(in_.Take(kCalendarSettingsSize), cal);
  else DefaultCalendarSettings(cal, ctx_.settingsFolder, ctx_.session.DataFolder);
  if (cal.KleurEigen == 0) cal.KleurEigen = 0xC0DCC0;
  // The program's holiday file lives in the settings folder of this installation.
  const std::string& f = cal.StandaardFeestdagBestand;
  const std::size_t sep = f.find_last_of("/\\");
  cal.StandaardFeestdagBestand =
      CutToShortString(ctx_.settingsFolder + (sep == std::string::npos ? f : f.substr(sep + 1)), 100);
}

void TBookImageReader::OldButtonWidths() {
  if (sv_ >= 23) return;
  for (WGroepen& g : book_.Groepen)
    g.ButtonBreedte = g.OudeButtonBreedte ? static_cast<uint16_t>(g.OudeButtonBreedte + 99) : 0;
  for (WFormula& f : book_.Formules)
    f.ButtonBreedte = f.OldButtonWidth ? static_cast<uint16_t>(f.OldButtonWidth + 99) : 0;
}

void TBookImageReader::MarksAndSearch() {
  if (!layout_.HasMarks) return;  // older books keep their marks in the side file
  const int n = GuardedCount(ImportedRec::kSize, "geimporteerde records");
  ReadRecords(book_.ImportedRecs, n, ImportedRec::kSize, Copy<ImportedRec>, [](const ImportedRec&) { return true; },
              "");
  if (!in_.AtEnd()) std::memcpy(ctx_.tables.ZoekOverSettings.data(), in_.Take(kZoekOverSettingsSize),
                                kZoekOverSettingsSize);
}

void TBookImageReader::CustomColors() {
  if (!layout_.HasCustomColors) return;
  ctx_.tables.CustomColors.fill(0);
  if (in_.AtEnd()) return;
  const uint8_t* p = in_.Take(4 * kCustomColorCount);
  for (std::size_t k = 0; k < static_cast<std::size_t>(kCustomColorCount); ++k)
    ctx_.tables.CustomColors[k] = GetInt32(p + 4 * k);
}

void TBookImageReader::DigiDocs() {
  book_.DigiDocIdCounter = 1;
  for (std::size_t k = 0; k < book_.DigiDocSoorten.size(); ++k) book_.DigiDocSoorten[k] = kDefaultDigiDocSoorten[k];
  if (!layout_.HasDigiDocs) {
    o_.DigiDocsRibbon = 0;
    return;
  }
  const int n = GuardedCount(WDigiDoc::kSize, "digitale documenten");
  ReadRecords(
      book_.DigiDocs, n, WDigiDoc::kSize,
      [&](const uint8_t* p, TRaw<WDigiDoc::kSize>& raw) {
        std::memcpy(raw.data(), p, raw.size());
        if (sv_ < 34) raw[1016] = 0;
        book_.DigiDocIdCounter = std::max(book_.DigiDocIdCounter, GetInt32(raw.data()));
      },
      [](const WDigiDoc& d) { return !d.Omschrijving.empty(); }, " Digitale documenten");
  if (!in_.AtEnd()) {
    const uint8_t* p = in_.Take(kDigiDocSoortenSize);
    for (std::size_t k = 0; k < book_.DigiDocSoorten.size(); ++k) book_.DigiDocSoorten[k] = GetShortString(p + 26 * k, 25);
  }
}

// The web address that books of settings versions 40 to 42 hold in entry 2 of the standard
// files when their import tables stand one place too far.
constexpr const char* kShiftedTableMark = "https://bankieren.voorbeeldbank.nl/";

void ApplyBankFormatExtras(TRecordArray<WBankFormat>& formats, const TBookTables& tables) {
  for (int k = 0; k < kBankFormatExtraCount; ++k) {
    const int id = kFirstOwnBankFormat + k;
    if (!formats.Valid(id)) continue;
    const uint8_t* e = tables.BankFormatExtras[static_cast<std::size_t>(k)].data();
    WBankFormat& f = formats[id];
    const std::string naam = GetShortString(e, 30);
    f.KorteNaam = naam;
    f.Weergavenaam = CutToShortString(naam, 45);
    f.Beschrijving = CutToShortString(naam, 60);
    f.FilterBestand = GetShortString(e + 31, 200);
    f.MetNaam = e[232];
    f.MetCode = e[233];
    f.MetSepa = e[234];
    f.Actueel = 1;
    f.LogoIndex = 19;
  }
}

void TBookImageReader::ImportFilesFull() {
  if (!in_.AtEnd()) {
    const int m = in_.Byte();
    auto& t1 = book_.IBImportFiles;
    auto& t2 = book_.IBImportFiles2;
    if (static_cast<std::size_t>(m) >= t1.size()) {
      t1.resize(static_cast<std::size_t>(m) + 1);
      t2.resize(static_cast<std::size_t>(m) + 1);
    }
    if (t2.size() < t1.size()) t2.resize(t1.size());
    const int from = sv_ < 39 ? 1 : 0;
    in_.Count(m - from + 1, 2 * kImportFileEntrySize, "importbestanden");
    for (int i = from; i <= m; ++i) {
      const uint8_t* p = in_.Take(2 * kImportFileEntrySize);
      t1[static_cast<std::size_t>(i)] = GetShortString(p, 200);
      std::string second = GetShortString(p + kImportFileEntrySize, 200);
      if (!second.empty()) t2[static_cast<std::size_t>(i)] = second;
    }
    if (sv_ >= 40 && sv_ <= 42 && t2.size() > 2 && t2[2] == kShiftedTableMark) {
      for (int i = 1; i < m; ++i) {
        t1[static_cast<std::size_t>(i)] = t1[static_cast<std::size_t>(i) + 1];
        t2[static_cast<std::size_t>(i)] = t2[static_cast<std::size_t>(i) + 1];
      }
    }
  }
  // Books before settings version 45 take the user's own formats from the filters file; the
  // others carry them.
  if (sv_ >= 45 && !in_.AtEnd()) {
    const uint8_t* p = in_.Take(kBankFormatExtraCount * kBankFormatExtraSize);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kBankFormatExtraCount); ++k)
      std::memcpy(ctx_.tables.BankFormatExtras[k].data(), p + k * kBankFormatExtraSize, kBankFormatExtraSize);
    ApplyBankFormatExtras(ctx_.session.BankFormats, ctx_.tables);
  }
  for (std::size_t k = 0; k < book_.DigiDocSoorten.size(); ++k)
    if (book_.DigiDocSoorten[k].empty()) book_.DigiDocSoorten[k] = kDefaultDigiDocSoorten[k];
}

void TBookImageReader::Finish() {
  Progress(19);
  if (sv_ < 27) {
    o_.RelatiesRibbon = book_.Relaties.Count() > 0;
    o_.FormuleRibbon = book_.Formules.Count() > 0;
    o_.BeleggenRibbon = book_.Bronnen.Count() > 0;
    o_.BezittingenRibbon = book_.Bezittingen.Count() > 0;
    o_.VerbruikRibbon = book_.AutoVerbruiken.Count() > 0 || book_.GLWStanden.Count() > 0 ||
                        book_.Autos.Count() > 0 || book_.Woningen.Count() > 0;
    SetOpenedBookSettings(o_, ctx_.run, ctx_.session, ctx_.screenPPI);
  }
  result_.SizeTyped = CheckSheetSizes(book_);
  CheckGroupPositions(book_);
  ctx_.session.ClosedYearAllowSession = 0;
  ctx_.session.ClosedYearCancelAll = 0;
  ctx_.session.ClosedYearAllowOnce = 0;
  const Session& s = ctx_.session;
  result_.BookYearsOk = CalcFirstLastYear(book_, s.SelBoekjaar != 0 ? s.SelBoekjaar : YearOf(s.Today()));
}

// Empties the book again unless dismissed: whatever went wrong leaves no half-read book.
class TEmptyOnFailure {
public:
  explicit TEmptyOnFailure(TBookFileContext& ctx) : ctx_(ctx) {}
  ~TEmptyOnFailure() {
    if (!done_) {
      ctx_.book.Clear();
      ctx_.session.BookLoaded = 0;
    }
  }
  void Dismiss() { done_ = true; }

private:
  TBookFileContext& ctx_;
  bool done_ = false;
};

// Overwrites a plain image before its memory is given back.
void Wipe(std::string& s) {
  std::fill(s.begin(), s.end(), '\0');
  s.clear();
}

// Asks until the typed password matches or the user gives up; at most three wrong tries. The
// whole typed text is tried first; when it fails and the file state says an earlier version saved
// the book, the first 16 characters of a longer one, as that version may have saved it (`cut` then
// tells). The file state keeps how it ended.
template <class Matches>
bool AskPasswordTries(TBookFileContext& ctx, const std::string& fileName, const std::string& retry, bool& cut,
                      Matches&& matches) {
  TPasswordStep& step = ctx.state.PasswordStep;
  std::string typed;
  cut = false;
  for (int failed = 0; failed < 3;) {
    if (!ctx.askPassword || !ctx.askPassword("", fileName, kMaxAesPasswordLength, typed)) {
      step = failed == 0 ? TPasswordStep::NotGiven : TPasswordStep::Wrong;
      return false;
    }
    if (const std::optional<std::string> matched = MatchingPassword(typed, ctx.state.PasswordMayBeCut, matches)) {
      step = TPasswordStep::Given;
      cut = *matched != typed;
      return true;
    }
    step = TPasswordStep::Wrong;
    if (!AskConfirmation(retry)) return false;
    typed.clear();
    ++failed;
  }
  return false;
}

}  // namespace

std::string BlocksDoNotEndMessage(std::size_t bytesLeft) {
  return "Boekhouding lijkt corrupt! Na het laatste gegevensblok staan nog " + std::to_string(bytesLeft) +
         " bytes: de aantallen in het bestand kloppen niet met de inhoud.";
}

std::string CorruptCountMessage(const std::string& name) {
  return "Boekhouding lijkt corrupt! Het aantal " + name + " valt buiten het toegestane bereik.";
}

std::string CheckRijnDaelPassword(std::string_view image, const std::string& fileName) {
  if (image.size() < kPasswordFieldOffset + kPasswordFieldSize) {
    ReportError(ekFunction, kReadBookFileModule, "CheckRijnDaelPassword", kTruncated, fileName);
    return "";
  }
  const auto* p = reinterpret_cast<const uint8_t*>(image.data());
  const TOpties o = ReadOpties(p + kSettingsOffset);
  return MakeCheckString(GetShortString(p + kPasswordFieldOffset, 16), o.RandomByte1, o.RandomByte2,
                         SafeDate(o.LastDate));
}

namespace {

bool CheckWOSFields(int bronCount, bool showRenteDate, Overschrijvingen& rec) {
  if (rec.VanBron < 1 || rec.VanBron > bronCount || rec.NaarBron < 1 || rec.NaarBron > bronCount) return false;
  if (!(rec.BoekDatum > 0) || !std::isfinite(rec.Datum)) return false;
  // A figure that is no amount (NaN, infinity, beyond the limit) marks a damaged record.
  if (!WOSAmountsValid(rec)) return false;
  // Its dates stay as stored, also those after today: a computer whose clock lies behind would
  // otherwise move the user's bookings for good at the next save (the reading tells the user).
  const TDateTime date = showRenteDate ? rec.RenteDatum : rec.BoekDatum;
  const int year = SafeYearOf(date);
  // A year outside 1980..2050 has no place in the sources' year tables.
  if (!IsTableYear(year)) return false;
  rec.Boekjaar = static_cast<uint16_t>(year);
  return true;
}

void NumberWOS(Book& book, bool showRenteDate, int32_t fileVersion, Overschrijvingen& rec, TBookReadResult& result) {
  book.LastOSCode = std::max(book.LastOSCode, rec.OSCode);
  rec.OSNummer = ++book.LastWOSNumber;
  if (fileVersion > kBookFileVersion) rec.DigiDocNr = 0;
  const TDateTime date = showRenteDate ? rec.RenteDatum : rec.BoekDatum;
  if (WOSPointer last = book.LastWOS(); last && date < last->Datum) result.Unsorted = true;
  result.LastBookingDate = std::max(result.LastBookingDate, std::floor(rec.Datum));
}

bool AcceptWOS(Book& book, bool showRenteDate, int32_t fileVersion, Overschrijvingen& rec, TBookReadResult& result) {
  if (!CheckWOSFields(book.Bronnen.Count(), showRenteDate, rec)) return false;
  NumberWOS(book, showRenteDate, fileVersion, rec, result);
  return true;
}

}  // namespace

bool CheckWOS(Book& book, bool showRenteDate, int32_t fileVersion, Overschrijvingen& rec, bool& unsorted) {
  TBookReadResult result;
  const bool used = AcceptWOS(book, showRenteDate, fileVersion, rec, result);
  unsorted = unsorted || result.Unsorted;
  if (!used) return false;
  book.WOS.Append(book.WOS.NewBlock(std::move(rec)));
  return true;
}

std::string ClockBehindBookMessage(TDateTime today, TDateTime lastBooking, const TFormatSettings& fs) {
  const std::string todayText = FormatDateTime(fs.ShortDateFormat, today, fs);
  const std::string lastText = FormatDateTime(fs.ShortDateFormat, lastBooking, fs);
  return "De datum van deze computer (" + todayText + ") lijkt te liggen voor de laatste boeking in de boekhouding (" +
         lastText + "). Controleer de datum en de tijd van de computer." + LB + LB +
         "De overschrijvingen houden hun eigen datum: Kasvolo heeft geen datum veranderd.";
}

TBookReadResult ReadBookImage(std::string_view image, TBookFileContext& ctx) {
  TBookImageReader reader(image, ctx);
  return reader.Read();
}

TBookReadResult ReadBookImage(TBookPlainSource& source, TBookFileContext& ctx) {
  TBookImageReader reader(source, ctx);
  return reader.Read();
}

bool ShowBookReadMessages(const TBookReadResult& result, Book& book, const Session& session) {
  if (const TDateTime today = std::floor(session.Today()); result.LastBookingDate > today)
    ShowWarning(ClockBehindBookMessage(today, result.LastBookingDate, session.Regional.UserFormatSettings));
  if (result.Removed > 0) {
    ShowWarning("Er zijn " + std::to_string(result.Removed) + " records uit de datafiles verwijderd!" +
                " Deze records bevatte fouten die het programma instabiel kunnen maken." +
                " Indien dit vaker gebeurd stuur dan een mail naar " + session.ErrorReportAddress + ". U kunt kijken of de" +
                " backupfile \"filenaam_Backup1(2).KVU\" geen fouten bevat" + LB + LB + "Records verwijderd: " +
                result.RemovedList.substr(result.RemovedList.empty() ? 0 : 1));
  }
  if (result.UnreadTail > 0)
    ShowWarning("Na het laatste gegevensblok van de boekhouding staan nog " + std::to_string(result.UnreadTail) +
                " bytes die niet bij de boekhouding horen. Alle gegevens ervoor zijn gelezen; deze bytes zijn niet "
                "gelezen.");
  if (result.Unsorted &&
      AskConfirmation(std::string("De overschrijvingen zijn niet op datum gesorteerd.") + LB +
                      " Dit kan komen door een oude bug in b\xC3\xA8ta versie 2.5.0! Kasvolo kan dit herstellen door de "
                      "overschrijvingen opnieuw te sorteren. Wilt u dit nu doen?")) {
    SortWOS(book);
    return true;
  }
  return false;
}

namespace {

// The file's bytes read as a book: the password asked for as needed, then the book read from
// the deciphered pieces.
bool ReadSuppliedBook(TBookBytesSupplier& bytes, const std::string& fileName, TBookFileContext& ctx,
                      std::size_t pieceSize) {
  ctx.state.PasswordStep = TPasswordStep::NotAsked;
  TEmptyOnFailure guard(ctx);
  ClearBookForReading(ctx);
  ctx.session.BookLoaded = 0;
  const uint64_t size = bytes.Size();
  if (size < kCountsOffset) throw TBookFileError(kTruncated);
  // The front holds what the password checks need: the version and settings, plain in every
  // book, and the counts and the password field, plain in a scrambled book and in the first
  // AES blocks of the other.
  const std::size_t aesFront = kAesPlainLength + kAesPasswordCheckBlocks * 16;
  static_assert(kAesPlainLength + kAesPasswordCheckBlocks * 16 >= kScramblerPlainLength);
  std::string front(static_cast<std::size_t>(std::min<uint64_t>(size, aesFront)), '\0');
  bytes.Read(0, reinterpret_cast<uint8_t*>(front.data()), front.size());
  const auto* p = reinterpret_cast<const uint8_t*>(front.data());
  const int32_t version = GetInt32(p);
  if (!IsReadableBookVersion(version))
    throw TBookFileError("Bestandsversie: " + std::to_string(-static_cast<int64_t>(version)) +
                         " Ondersteunde versienummers 15 t/m 21");
  const TOpties head = ReadOpties(p + kSettingsOffset);
  TBookFileState& st = ctx.state;
  st.Repaired = 0;
  st.UnreadTail = 0;
  st.AnsweredAtReading = false;
  st.IsAESBook = version <= -19 && head.UseRijndael;  // AES exists from version -19 on
  // The settings lie plain in front of every book: whether this version saved it.
  st.PasswordMayBeCut = !PasswordSavedWhole(head.WholePasswordStamp, head.LastDate);

  if (size < static_cast<uint64_t>(kScramblerPlainLength)) throw TBookFileError(kTruncated);
  std::optional<TBookPlainSource> source;
  bool cut = false;  // opened with the first 16 characters of the typed password
  if (st.IsAESBook) {
    const bool ok = AskPasswordTries(
        ctx, fileName,
        "Foutief wachtwoord ingevoerd! Let op: Het wachtwoord is hoofdletter gevoelig! Nogmaals proberen?", cut,
        [&](const std::string& typed) {
          // Each try deciphers only the front that holds the password field: whole 16-byte
          // blocks from the start of the chain give the same bytes as the whole file would.
          std::string plain = front;
          try {
            DecryptBufferWithPassword(plain, typed, kAesPlainLength);
          } catch (const std::exception&) {
            Wipe(plain);
            return false;
          }
          const std::string stored = CheckRijnDaelPassword(plain, fileName);
          Wipe(plain);
          // Exactly the stored field: PasswordFieldText would turn a character outside the
          // code page into "?", and any such character would then pass for any other.
          if (stored.empty() || !PasswordFitsCodePage(typed) || stored != PasswordFieldText(typed)) return false;
          st.CurrentPassword = stored;
          st.FullPassword = typed;
          return true;
        });
    Wipe(front);
    if (!ok) return false;
    source.emplace(TBookPlainSource::Aes(bytes, st.FullPassword, pieceSize));
  } else {
    st.CurrentPassword = CheckRijnDaelPassword(std::string_view(front).substr(0, kScramblerPlainLength), fileName);
    Wipe(front);
    st.FullPassword.clear();
    if (st.CurrentPassword.empty()) {
      ShowInformation("Dit is geen Kasvolo (.KVD) data file!");
      return false;
    }
    if (st.CurrentPassword != kGeenWachtwoord &&
        !AskPasswordTries(ctx, fileName, "Foutief wachtwoord ingevoerd! Nogmaals proberen?", cut,
                          [&](const std::string& typed) { return SamePassword(typed, st.CurrentPassword, false); }))
      return false;
    TFileKey key{};
    if (!DeriveFileKey(st.CurrentPassword, key)) return false;
    source.emplace(TBookPlainSource::Scrambled(bytes, key, pieceSize));
    std::fill(key.begin(), key.end(), uint8_t{0});
  }

  const TBookReadResult result = ReadBookImage(*source, ctx);
  source.reset();
  // The book is saved as it was read until the user chooses otherwise; the file state holds it.
  ctx.book.Opties.UseRijndael = st.IsAESBook;
  if (!result.BookYearsOk) return false;
  st.Repaired = result.Removed;
  st.UnreadTail = result.UnreadTail;
  ctx.session.BookLoaded = 1;
  guard.Dismiss();
  st.AnsweredAtReading = ShowBookReadMessages(result, ctx.book, ctx.session) || result.SizeTyped;
  // The password as an earlier version cut it: the user is told and may set it again at once; a
  // password set so is saved as any change is. Kept, it stays the one the file opens with, and a
  // save keeps the book one that opens by the first 16 characters (no WholePasswordStamp).
  st.PasswordMayBeCut = cut;
  if (cut && AskConfirmation(CutPasswordOpenedText(fileName) + LB + LB + "Wilt u het wachtwoord nu opnieuw instellen?") &&
      ChooseNewPassword(st.CurrentPassword, st.FullPassword, st.IsAESBook, ctx.askNewPassword)) {
    st.AnsweredAtReading = true;
    st.PasswordMayBeCut = false;
  }
  return true;
}

}  // namespace

bool ReadBookBytes(std::string fileBytes, const std::string& fileName, TBookFileContext& ctx,
                   std::size_t pieceSize) {
  TMemoryBookBytes bytes(fileBytes);
  return ReadSuppliedBook(bytes, fileName, ctx, pieceSize);
}

bool ReadBookFile(const std::string& folder, const std::string& fileName, TBookFileContext& ctx) {
  TBookFileBytes bytes(folder + fileName);
  return ReadSuppliedBook(bytes, fileName, ctx, kBookPieceSize);
}

}  // namespace kv
