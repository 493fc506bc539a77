/*
 * Adds up a book file's transactions straight from its bytes and compares the sums with those of
 * an opened book. PlainReadBook takes the version, the counts and the date option from the front
 * of the file, then streams the rest: a piece is read, deciphered in place, and its records are
 * added to Paid for the source the money leaves and to Received for the source it reaches. Pieces
 * must be handled in file order, because a record cut by one piece is completed by the next. A
 * non-empty Error makes the totals unusable, so PlainTotalsDiffer returns it before comparing
 * anything.
 */
#include "KVPlainBookReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/KVBook.h"
#include "engine/core/KVCodeer.h"
#include "engine/core/KVRegional.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/core/records/Overschrijvingen.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVPasswords.h"

namespace kv {

namespace {

// Where the fields the totals need lie in a transaction record and in the settings block.
constexpr std::size_t kPlainOrigineelBedrag = 13, kPlainVanBron = 25, kPlainNaarBron = 27, kPlainDatum = 395,
                      kPlainBoekDatum = 403, kPlainRenteDatum = 411, kPlainBedrag = 419, kPlainAantal = 427,
                      kPlainPrijs = 435, kPlainKosten = 443;
constexpr std::size_t kPlainShowRenteDate = kSettingsOffset + 1081;
// Also the size of the front that PlainReadBook reads in one go, so the settings and counts above
// are at hand before the first transaction.
constexpr std::size_t kPlainTransactionsAt = kPasswordFieldOffset + kPasswordFieldSize;

// Copies instead of casting the pointer, since fields lie at odd offsets such as 13 and 395, where
// a direct double access would be misaligned. The caller sees to it that the field lies within the
// buffer.
template <class T>
T PlainField(const uint8_t* p, std::size_t at) {
  T v;
  std::memcpy(&v, p + at, sizeof v);
  return v;
}

// The scrambler undone: per position of a block the byte mixed in and the byte added, worked
// out once from the key; sixteen bytes at a time.
struct TPlainTables {
  std::array<uint8_t, kScrambleBlockSize> add{}, mix{};
  explicit TPlainTables(const TFileKey& k) {
    for (std::size_t j = 0; j < add.size(); ++j) {
      // Key positions count from 1 within a block: j = 0 takes k[1] for both tables and mixes in
      // 1, while j = 8 adds k[0] and mixes k[9] ^ 9. The key indexes repeat after 9 and 10 bytes,
      // hence a table entry for each position of a block.
      const std::size_t i = j + 1;
      add[j] = k[i % 9];
      mix[j] = static_cast<uint8_t>(k[i % 10] ^ (i % 255));
    }
  }
  // Whole blocks but perhaps the last, from the start of a block.
  void Decipher(uint8_t* p, std::size_t n) const {
    using V = uint8_t __attribute__((vector_size(16)));
    // The tables start again at position 0 for each block, which is why `p` must point to the
    // start of one.
    for (std::size_t pos = 0; pos < n; pos += kScrambleBlockSize) {
      const std::size_t m = std::min<std::size_t>(kScrambleBlockSize, n - pos);
      uint8_t* b = p + pos;
      std::size_t j = 0;
      for (; j + 16 <= m; j += 16) {
        V v, a, x;
        std::memcpy(&v, b + j, 16);
        std::memcpy(&a, add.data() + j, 16);
        std::memcpy(&x, mix.data() + j, 16);
        // The order matters: first the mix, then the subtraction, each byte wrapping at 256. Byte
        // 0x10 with mix 0x01 and add 0x20 gives 0x11 - 0x20 = 0xF1, the same as the loop below for
        // the last bytes.
        v = (v ^ x) - a;
        std::memcpy(b + j, &v, 16);
      }
      for (; j < m; ++j) b[j] = static_cast<uint8_t>((b[j] ^ mix[j]) - add[j]);
    }
  }
};

// Reads until `n` bytes are in or the file ends; the bytes read.
std::size_t PlainReadFull(int fd, uint8_t* p, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, p + got, n - got);
    // An error ends the loop just as the end of the file does; the caller sees a short count in
    // both cases.
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

// Owns the descriptor, so each early return of PlainReadBook closes it. A copy would close it
// twice.
struct TPlainFile {
  explicit TPlainFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TPlainFile() {
    if (fd >= 0) ::close(fd);
  }
  TPlainFile(const TPlainFile&) = delete;
  TPlainFile& operator=(const TPlainFile&) = delete;
  int fd;
};

}  // namespace

std::size_t TPlainBookTotals::Index(int bron, int slot) {
  return static_cast<std::size_t>(bron) * kYearSlots + static_cast<std::size_t>(slot);
}

TPlainBookTotals PlainReadBook(const std::string& path) {
  TPlainBookTotals t;
  TPlainFile file(path);
  std::array<uint8_t, kPlainTransactionsAt> head{};
  if (file.fd < 0 || PlainReadFull(file.fd, head.data(), head.size()) != head.size()) {
    t.Error = "not read";
    return t;
  }
  // Comes before the other fields are read, because their offsets hold for this version's layout.
  if (PlainField<int32_t>(head.data(), 0) != kBookFileVersion) {
    t.Error = "not a book of the current version";
    return t;
  }
  const int n = PlainField<int32_t>(head.data(), kCountsOffset + 4 * bcTransactions);
  t.Sources = PlainField<int32_t>(head.data(), kCountsOffset + 4 * bcSources);
  // A negative count would become a huge size in the assign below.
  if (n < 0 || t.Sources < 0) {
    t.Error = "counts out of range";
    return t;
  }
  const bool renteDate = head[kPlainShowRenteDate] != 0;
  // One row more than there are sources: they are numbered from 1, and row 0 stays zero.
  t.Received.assign(static_cast<std::size_t>(t.Sources + 1) * kYearSlots, 0.0);
  t.Paid.assign(t.Received.size(), 0.0);
  TFileKey key{};
  DeriveFileKey(kGeenWachtwoord, key);
  const TPlainTables tables(key);

  // The table year of every day of the table years.
  const int firstDay = static_cast<int>(EncodeDate(kFirstTableYear, 1, 1));
  const int endDay = static_cast<int>(EncodeDate(kLastTableYear + 1, 1, 1));
  // Looking a day up here spares a calendar calculation per transaction.
  std::vector<uint8_t> slotOfDay(static_cast<std::size_t>(endDay - firstDay));
  for (int y = kFirstTableYear, d = firstDay; y <= kLastTableYear; ++y) {
    const int next = static_cast<int>(EncodeDate(y + 1, 1, 1));
    for (; d < next; ++d) slotOfDay[static_cast<std::size_t>(d - firstDay)] = static_cast<uint8_t>(YearSlot(y));
  }

  // The rest of the file in one pass, 125 scrambler blocks at a time into one buffer; a
  // transaction cut by the end of a piece waits at the buffer's front for the next piece.
  static_assert(kPlainTransactionsAt == static_cast<std::size_t>(kScramblerPlainLength));
  // A whole number of blocks, so that each following piece starts at the start of a block, as
  // Decipher needs.
  constexpr std::size_t kPiece = 125 * kScrambleBlockSize;
  // The bytes waiting are fewer than one record, so they and a full piece fit together.
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[Overschrijvingen::kSize + kPiece]);
  std::size_t waiting = 0;  // bytes of a cut transaction at the front
  int left = n;
  for (;;) {
    // The waiting bytes were deciphered with the piece before; the new bytes go behind them and
    // are the ones deciphered now.
    const std::size_t got = PlainReadFull(file.fd, buffer.get() + waiting, kPiece);
    tables.Decipher(buffer.get() + waiting, got);
    const std::size_t have = waiting + got;
    const uint8_t* rec = buffer.get();
    for (; left > 0 && rec + Overschrijvingen::kSize <= buffer.get() + have; rec += Overschrijvingen::kSize, --left) {
      const uint16_t van = PlainField<uint16_t>(rec, kPlainVanBron);
      const uint16_t naar = PlainField<uint16_t>(rec, kPlainNaarBron);
      const double boek = PlainField<double>(rec, kPlainBoekDatum);
      const double rente = PlainField<double>(rec, kPlainRenteDatum);
      const double bedrag = PlainField<double>(rec, kPlainBedrag);
      const bool counts = van >= 1 && van <= t.Sources && naar >= 1 && naar <= t.Sources && boek > 0 &&
                          std::isfinite(PlainField<double>(rec, kPlainDatum)) && IsValidBedrag(bedrag) &&
                          IsValidBedrag(PlainField<double>(rec, kPlainOrigineelBedrag)) &&
                          IsValidBedrag(PlainField<double>(rec, kPlainKosten)) &&
                          IsValidBedrag(PlainField<double>(rec, kPlainAantal)) &&
                          IsValidBedrag(PlainField<double>(rec, kPlainPrijs));
      if (!counts) {
        ++t.Dropped;
        continue;
      }
      const double date = renteDate ? rente : boek;
      // Written as a negation so that NaN is dropped too, before the cast to int. The end is
      // exclusive: noon on the last day of the last table year still counts.
      if (!(date >= firstDay && date < endDay)) {
        ++t.Dropped;
        continue;
      }
      const std::size_t slot = slotOfDay[static_cast<std::size_t>(static_cast<int>(date) - firstDay)];
      // Added in file order, since floating-point sums depend on the order and PlainTotalsDiffer
      // compares exactly.
      t.Paid[static_cast<std::size_t>(van) * kYearSlots + slot] += bedrag;
      t.Received[static_cast<std::size_t>(naar) * kYearSlots + slot] += bedrag;
      ++t.Counted;
    }
    // A short piece means the end of the file. If the file ends exactly on a piece, the next read
    // yields 0 bytes and stops here.
    if (got < kPiece) break;
    // Past the transactions the rest of the file is only read and deciphered.
    waiting = left > 0 ? static_cast<std::size_t>(buffer.get() + have - rec) : 0;
    if (waiting > 0) std::memmove(buffer.get(), rec, waiting);
  }
  if (left > 0) t.Error = "the file ends inside its transactions";
  return t;
}

std::string PlainTotalsDiffer(const TPlainBookTotals& plain, const Book& book) {
  if (!plain.Error.empty()) return plain.Error;
  // Must precede the loop, which uses the plain count to index the book's sources.
  if (plain.Sources != book.Bronnen.Count())
    return std::to_string(plain.Sources) + " sources read, the book has " + std::to_string(book.Bronnen.Count());
  if (plain.Counted != book.WOS.Count())
    return std::to_string(plain.Counted) + " transactions counted, the book holds " + std::to_string(book.WOS.Count());
  for (int b = 1; b <= plain.Sources; ++b)
    for (int s = 0; s < kYearSlots; ++s) {
      const auto slot = static_cast<std::size_t>(s);
      if (plain.ReceivedIn(b, s) != book.Bronnen[b].Inkomsten[slot] || plain.PaidIn(b, s) != book.Bronnen[b].Uitgaven[slot])
        return "source " + std::to_string(b) + " in " + std::to_string(kFirstTableYear + s) + ": plain " +
               std::to_string(plain.ReceivedIn(b, s)) + " / " + std::to_string(plain.PaidIn(b, s)) + ", book " +
               std::to_string(book.Bronnen[b].Inkomsten[slot]) + " / " + std::to_string(book.Bronnen[b].Uitgaven[slot]);
    }
  return "";
}

}  // namespace kv
