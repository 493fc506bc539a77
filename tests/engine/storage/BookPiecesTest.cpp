// Reading a book in pieces: the deciphered pieces join to the image the whole file gives, the
// look ahead at any offset gives the bytes of the whole image, the cursor counts against the
// file while its buffer holds a piece, and a book read through pieces of any size (records
// straddling them) is the book the whole image gives, for plain, scrambled and AES books; a
// file cut short is refused as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "BookFileTestUtil.h"
#include "DamagedBooks.h"
#include "TestPaths.h"
#include "engine/core/KVCodeer.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/storage/KVBookSource.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace {

using test::TBookFiles;

constexpr TSaveStamp kBookPiecesStamp{41, 7, 45300.25};
const TFileKey& TestKey() {
  static const TFileKey key = [] {
    TFileKey k{};
    DeriveFileKey("GEHEIM2024", k);
    return k;
  }();
  return key;
}
const std::string kAesPassword = "Een AES wachtwoord";

enum class TCipher { None, Scrambler, Aes };
const char* Name(TCipher c) { return c == TCipher::None ? "plain" : c == TCipher::Scrambler ? "scrambler" : "AES"; }

// Bytes that differ at every offset, so that a byte from the wrong place shows.
std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

// The file's bytes of a plain image as `cipher` stores it.
std::string Encipher(std::string image, TCipher cipher) {
  if (cipher == TCipher::Scrambler) ScrambleBuffer(image, kScramblerPlainLength, false, TestKey());
  if (cipher == TCipher::Aes) EncryptBufferWithPassword(image, kAesPassword, kAesPlainLength);
  return image;
}

TBookPlainSource Source(TBookBytesSupplier& bytes, TCipher cipher, std::size_t pieceSize) {
  switch (cipher) {
    case TCipher::Scrambler: return TBookPlainSource::Scrambled(bytes, TestKey(), pieceSize);
    case TCipher::Aes: return TBookPlainSource::Aes(bytes, kAesPassword, pieceSize);
    case TCipher::None: break;
  }
  return TBookPlainSource::Plain(bytes, pieceSize);
}

// The three ciphers over images whose last piece is shorter than a block.
TEST(BookSource, PiecesJoinToTheWholeImage) {
  struct TCase {
    TCipher cipher;
    std::size_t size, pieceSize, expectedPiece;
  };
  const TCase cases[] = {
      {TCipher::None, 20000, 1, 1},
      {TCipher::None, 20000, 683, 683},
      {TCipher::Scrambler, kScramblerPlainLength + 3 * 8000 + 123, 16, 8000},  // at least one block
      {TCipher::Scrambler, kScramblerPlainLength + 3 * 8000 + 123, 8000, 8000},
      {TCipher::Scrambler, kScramblerPlainLength + 5 * 8000 + 1, 20000, 16000},  // whole blocks
      {TCipher::Scrambler, kScramblerPlainLength + 5 * 8000, kBookPieceSize, 1048000},
      {TCipher::Aes, kAesPlainLength + 40 * 16 + 7, 16, 16},
      {TCipher::Aes, kAesPlainLength + 40 * 16 + 7, 100, 96},
      {TCipher::Aes, kAesPlainLength + 40 * 16 + 15, 1, 16},
      {TCipher::Aes, kAesPlainLength + 3, 16, 16},  // no whole block at all
      {TCipher::Aes, kAesPlainLength + 40 * 16, kBookPieceSize, kBookPieceSize},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(Name(c.cipher)) + " size " + std::to_string(c.size) + " piece " +
                 std::to_string(c.pieceSize));
    const std::string image = Pattern(c.size);
    const std::string file = Encipher(image, c.cipher);
    TMemoryBookBytes bytes(file);
    TBookPlainSource source = Source(bytes, c.cipher, c.pieceSize);
    EXPECT_EQ(source.PieceSize(), c.expectedPiece);
    std::string joined;
    std::vector<uint8_t> piece(source.PieceSize());
    for (std::size_t n; (n = source.Next(piece.data())) > 0;) {
      // Only the plain front and the last piece may be shorter than a whole piece.
      const std::size_t front = c.cipher == TCipher::Aes         ? kAesPlainLength
                                : c.cipher == TCipher::Scrambler ? kScramblerPlainLength
                                                                 : 0;
      if (joined.size() >= front && joined.size() + n < c.size) {
        EXPECT_EQ(n, source.PieceSize()) << "at " << joined.size();
      }
      joined.append(reinterpret_cast<const char*>(piece.data()), n);
    }
    EXPECT_EQ(source.Next(piece.data()), 0u);
    ASSERT_EQ(joined.size(), image.size());
    EXPECT_TRUE(joined == image);
  }
}

// A look at any offset gives what the whole deciphered image holds there: in the plain front,
// across the front's end, on both sides of block borders, in the final short piece, and after
// pieces were taken (a look does not move the pieces).
TEST(BookSource, PeekGivesTheBytesOfTheWholeImage) {
  struct TCase {
    TCipher cipher;
    std::size_t size, header, block;
  };
  const TCase cases[] = {
      {TCipher::Scrambler, kScramblerPlainLength + 3 * 8000 + 123, kScramblerPlainLength, 8000},
      {TCipher::Aes, kAesPlainLength + 60 * 16 + 9, kAesPlainLength, 16},
      {TCipher::Aes, kAesPlainLength + 5, kAesPlainLength, 16},  // the short piece follows the front
      {TCipher::None, 5000, 0, 1000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Name(c.cipher));
    const std::string image = Pattern(c.size);
    const std::string file = Encipher(image, c.cipher);
    TMemoryBookBytes bytes(file);
    TBookPlainSource source = Source(bytes, c.cipher, 16);
    // Offsets around the front's end, around each of the first block borders and at the end.
    std::vector<std::size_t> offsets = {0, 1, c.header - 1, c.header, c.header + 1, c.size - 2, c.size - 1};
    for (std::size_t b = c.header; b < c.size && b < c.header + 6 * c.block; b += c.block)
      for (std::size_t d : {1, 2, 3}) offsets.insert(offsets.end(), {b - d, b + d - 1});
    for (std::size_t at = c.size - (c.size - c.header) % c.block - 20; at < c.size; ++at) offsets.push_back(at);
    std::vector<uint8_t> piece(source.PieceSize());
    for (int round = 0; round < 2; ++round) {
      for (std::size_t at : offsets) {
        for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{17}, c.block + 3}) {
          if (at >= c.size || n > c.size - at) continue;
          std::string got(n, '\0');
          source.Peek(at, reinterpret_cast<uint8_t*>(got.data()), n);
          EXPECT_TRUE(got == image.substr(at, n)) << "offset " << at << ", " << n << " bytes";
        }
      }
      source.Next(piece.data());  // the second round looks after pieces were taken
    }
    // And the pieces go on from where they were.
    std::string rest;
    for (std::size_t n; (n = source.Next(piece.data())) > 0;) rest.append(reinterpret_cast<const char*>(piece.data()), n);
    EXPECT_TRUE(rest == image.substr(image.size() - rest.size()));
    std::string word(2, '\0');
    EXPECT_THROW(source.Peek(c.size - 1, reinterpret_cast<uint8_t*>(word.data()), 2), TBookFileError);
  }
}

// Takes of every length over a source of tiny pieces: the bytes are those of the file's
// offsets, positions and counts go by the file, and a Take past the end is refused.
TEST(ImageCursor, TakesCountAgainstTheFileNotTheBuffer) {
  const std::string image = Pattern(3000);
  TMemoryBookBytes bytes(image);
  TBookPlainSource source = TBookPlainSource::Plain(bytes, 16);
  TImageCursor in(source);
  EXPECT_EQ(in.Size(), 3000u);
  // A count may ask for more than the buffer holds, as long as the file has it.
  EXPECT_EQ(in.Count(1, 3000, "x"), 1);
  EXPECT_THROW(in.Count(1, 3001, "x"), TBookFileError);
  std::size_t at = 0;
  for (std::size_t n : {1, 3, 16, 15, 17, 40, 683, 1, 1200, 8}) {
    SCOPED_TRACE(n);
    const uint8_t* p = in.Take(n);
    EXPECT_EQ(std::memcmp(p, image.data() + at, n), 0);
    at += n;
    EXPECT_EQ(in.Pos(), at);
    EXPECT_EQ(in.Left(), image.size() - at);
  }
  uint8_t word[2];
  in.Peek(5, word, 2);  // behind the cursor
  EXPECT_EQ(std::memcmp(word, image.data() + 5, 2), 0);
  in.Peek(2998, word, 2);  // ahead of it
  EXPECT_EQ(std::memcmp(word, image.data() + 2998, 2), 0);
  EXPECT_EQ(in.Int32(), GetInt32(reinterpret_cast<const uint8_t*>(image.data()) + at));
  at += 4;
  EXPECT_THROW(in.Take(image.size() - at + 1), TBookFileError);
  EXPECT_THROW(in.Count(static_cast<int32_t>(image.size() - at + 1), 1, "x"), TBookFileError);
  in.Take(image.size() - at);
  EXPECT_TRUE(in.AtEnd());
  try {
    in.Take(1);
    ADD_FAILURE() << "a Take past the end";
  } catch (const TBookFileError& e) {
    EXPECT_STREQ(e.what(), kBookFileTruncated);
  }
}

// What reading gave: the error, or the result, the messages and the book written again.
struct TOutcome {
  std::string error;
  int removed = 0;
  std::string removedList;
  bool unsorted = false, yearsOk = false;
  std::vector<std::string> messages;
  std::string rebuilt;
  int transactions = 0;
};

template <class Read>
TOutcome Outcome(Read&& read) {
  TBookFiles f;
  f.ctx.askPassword = [](const std::string&, const std::string&, int, std::string&) { return false; };
  // The holiday files' names follow the settings and data folders, scratch folders per book.
  f.ctx.settingsFolder = "/opt/kasvolo/";
  f.session.DataFolder = "/home/jansen/Kasvolo/";
  TOutcome o;
  try {
    const TBookReadResult r = read(f);
    o.removed = r.Removed;
    o.removedList = r.RemovedList;
    o.unsorted = r.Unsorted;
    o.yearsOk = r.BookYearsOk;
    o.transactions = f.book.WOS.Count();
    o.rebuilt = BuildBookImage(f.ctx, false, kBookPiecesStamp);
  } catch (const std::exception& e) {
    o.error = e.what();
  }
  o.messages = f.host.Messages();
  return o;
}

void ExpectSame(const TOutcome& whole, const TOutcome& pieces) {
  EXPECT_EQ(pieces.error, whole.error);
  EXPECT_EQ(pieces.removed, whole.removed);
  EXPECT_EQ(pieces.removedList, whole.removedList);
  EXPECT_EQ(pieces.unsorted, whole.unsorted);
  EXPECT_EQ(pieces.yearsOk, whole.yearsOk);
  EXPECT_EQ(pieces.transactions, whole.transactions);
  EXPECT_EQ(pieces.messages, whole.messages);
  EXPECT_EQ(pieces.rebuilt.size(), whole.rebuilt.size());
  EXPECT_TRUE(pieces.rebuilt == whole.rebuilt);
}

// Every stored image (the seed books of every version, the books that once crashed the
// reader, the sample book and the full book, whole and damaged) read through pieces of a few
// bytes up to a block: the same refusal or the same book, messages and repairs as from the
// whole image. Older books convert their records and look ahead at the window table from inside
// a piece.
TEST(BookPieces, EveryStoredImageReadsAsFromTheWholeImage) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> images;
  const fs::path storage = test::DataDir() / "storage";
  for (const fs::path& dir : {storage, storage / "fuzz-crashes"})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() != ".md" && e.path().extension() != ".expected")
        images.emplace_back(e.path().filename().string(), test::ReadFileBytes(e.path()));
  ASSERT_GE(images.size(), 5u);
  // The sample book, whole and with a zeroed count, deciphered as the reader would.
  test::TempDir dir;
  // And the full book, whole and with the count of its transactions or its groups zeroed, so that
  // every record kind after them is read from another record's bytes.
  const std::string full = test::FullBookFileBytes();
  const std::pair<const char*, std::string> files[] = {
      {"KVVoorbeeld", test::ReadFileBytes(test::ShareDir() / "data" / "KVVoorbeeld.KVD")},
      {"KVVoorbeeld zonder bronnen", test::WriteDamagedSampleBook(dir.Path() / "KAPOT.KVD", bcSources)},
      {"volledig boek", full},
      {"volledig boek zonder overschrijvingen", test::ZeroedBookCount(full, bcTransactions)},
      {"volledig boek zonder groepen", test::ZeroedBookCount(full, bcGroups)},
  };
  for (const auto& [name, file] : files) {
    std::string bytes = file;
    TFileKey key{};
    ASSERT_TRUE(DeriveFileKey(kGeenWachtwoord, key));
    ScrambleBuffer(bytes, kScramblerPlainLength, true, key);
    images.emplace_back(name, bytes);
  }
  for (const auto& named : images) {
    SCOPED_TRACE(named.first);
    const std::string& image = named.second;
    const TOutcome whole = Outcome([&](TBookFiles& f) { return ReadBookImage(image, f.ctx); });
    for (std::size_t pieceSize : {1, 16, 700, 8000}) {
      SCOPED_TRACE(pieceSize);
      ExpectSame(whole, Outcome([&](TBookFiles& f) {
                   TMemoryBookBytes bytes(image);
                   TBookPlainSource source = TBookPlainSource::Plain(bytes, pieceSize);
                   return ReadBookImage(source, f.ctx);
                 }));
    }
    // The transactions decoded by several threads, from the whole image and from pieces.
    for (int threads : {2, 3, 7}) {
      SCOPED_TRACE(threads);
      ExpectSame(whole, Outcome([&](TBookFiles& f) {
                   f.ctx.readThreads = threads;
                   return ReadBookImage(image, f.ctx);
                 }));
      ExpectSame(whole, Outcome([&](TBookFiles& f) {
                   f.ctx.readThreads = threads;
                   TMemoryBookBytes bytes(image);
                   TBookPlainSource source = TBookPlainSource::Plain(bytes, 700);
                   return ReadBookImage(source, f.ctx);
                 }));
    }
  }
}

// A book with records of every kind and enough transactions to span many blocks, saved as
// `cipher` stores it; the AES file ends in a piece shorter than a block.
std::string SavedBook(TCipher cipher, std::string* wholeImage) {
  for (int extra = 0;; ++extra) {
    TBookFiles f;
    test::FillEveryKind(f);
    BookBuilder bb(f.book, 2023, 2024);
    const int bank = 1, boodschappen = 2;
    for (int i = 0; i < 60 + extra; ++i) {
      Overschrijvingen tx = BookBuilder::Tx(bank, boodschappen, EncodeDate(2024, 6, 1) + i * 0.25, 1.25 * i,
                                            "Boodschappen " + std::to_string(i));
      tx.OSNummer = ++f.book.LastWOSNumber;
      f.book.WOS.Append(f.book.WOS.NewBlock(tx));
    }
    f.state.IsAESBook = cipher == TCipher::Aes;
    f.state.CurrentPassword = cipher == TCipher::None ? kGeenWachtwoord : PasswordFieldText(kAesPassword);
    f.state.FullPassword = cipher == TCipher::Aes ? kAesPassword : "";
    if (cipher == TCipher::Scrambler) f.state.CurrentPassword = "GEHEIM2024";
    EXPECT_TRUE(KVStoreFiles2(f.ctx, false, kBookPiecesStamp));
    std::string file = test::ReadFileBytes(f.Path());
    if (cipher == TCipher::Aes && (file.size() - kAesPlainLength) % 16 == 0) continue;
    *wholeImage = file;
    if (cipher == TCipher::Aes) {
      DecryptBufferWithPassword(*wholeImage, kAesPassword, kAesPlainLength);
    } else {
      TFileKey key{};
      DeriveFileKey(cipher == TCipher::None ? kGeenWachtwoord : "GEHEIM2024", key);
      ScrambleBuffer(*wholeImage, kScramblerPlainLength, true, key);
    }
    return file;
  }
}

// The file read with its password in pieces of `pieceSize` bytes (0: the usual size).
TOutcome ReadFile(const std::string& file, TCipher cipher, std::size_t pieceSize) {
  return Outcome([&](TBookFiles& f) {
    f.ctx.askPassword = [&](const std::string&, const std::string&, int, std::string& typed) {
      typed = cipher == TCipher::Aes ? kAesPassword : "geheim2024";
      return true;
    };
    const bool read = pieceSize == 0 ? ReadBookBytes(file, "HUIS.KVD", f.ctx)
                                     : ReadBookBytes(file, "HUIS.KVD", f.ctx, pieceSize);
    EXPECT_TRUE(read);
    EXPECT_EQ(f.state.IsAESBook, cipher == TCipher::Aes);
    TBookReadResult r;
    r.Removed = f.state.Repaired;
    return r;
  });
}

// The saved file read with its password through pieces of several sizes gives the book the
// whole deciphered image gives, both through the reader of pieces and through the file reading
// with its password question.
TEST(BookPieces, SavedBooksReadAsFromTheWholeImage) {
  for (TCipher cipher : {TCipher::None, TCipher::Scrambler, TCipher::Aes}) {
    SCOPED_TRACE(Name(cipher));
    std::string image;
    const std::string file = SavedBook(cipher, &image);
    ASSERT_GT(file.size(), 10u * 8000);
    const TOutcome whole = Outcome([&](TBookFiles& f) { return ReadBookImage(image, f.ctx); });
    ASSERT_EQ(whole.error, "");
    ASSERT_EQ(whole.transactions, 63);
    // Through the password question the book gets the password it was read with as well.
    const TOutcome wholeFile = ReadFile(file, cipher, 0);
    ASSERT_EQ(wholeFile.error, "");
    ASSERT_EQ(wholeFile.transactions, 63);
    for (std::size_t pieceSize : {std::size_t{16}, std::size_t{8000}, std::size_t{8016}, std::size_t{24000},
                                  kBookPieceSize}) {
      SCOPED_TRACE(pieceSize);
      // Read by `threads` threads (0: as the reading chooses).
      auto readSource = [&](int threads) {
        return Outcome([&](TBookFiles& f) {
          f.ctx.readThreads = threads;
          TMemoryBookBytes bytes(file);
          TFileKey key{};
          DeriveFileKey(cipher == TCipher::None ? kGeenWachtwoord : "GEHEIM2024", key);
          TBookPlainSource source = cipher == TCipher::Aes ? TBookPlainSource::Aes(bytes, kAesPassword, pieceSize)
                                                           : TBookPlainSource::Scrambled(bytes, key, pieceSize);
          return ReadBookImage(source, f.ctx);
        });
      };
      ExpectSame(whole, readSource(0));
      ExpectSame(wholeFile, ReadFile(file, cipher, pieceSize));
      // The transactions decoded by several threads, each deciphering its pieces apart, the
      // pieces' ends inside the cipher's blocks; the reading goes on behind them.
      for (int threads : {2, 5}) {
        SCOPED_TRACE(threads);
        ExpectSame(whole, readSource(threads));
      }
    }
  }
}

// Books of settings before version 50 take the chart hint from a word of the window table,
// far behind the first pieces: it is looked up in the file, deciphered on its own, before the
// blocks in front of it are read.
TEST(BookPieces, OlderSettingsTakeTheChartHintFromTheWindowTableAhead) {
  for (TCipher cipher : {TCipher::Scrambler, TCipher::Aes}) {
    for (uint16_t word : {0, 1}) {
      SCOPED_TRACE(std::string(Name(cipher)) + ", word " + std::to_string(word));
      TBookFiles f;
      test::FillEveryKind(f);
      PutUInt16(f.tables.FormDataTable[3].data() + 39, word);
      f.state.IsAESBook = cipher == TCipher::Aes;
      f.state.CurrentPassword = cipher == TCipher::Aes ? PasswordFieldText(kAesPassword) : "GEHEIM2024";
      f.state.FullPassword = cipher == TCipher::Aes ? kAesPassword : "";
      ASSERT_TRUE(KVStoreFiles2(f.ctx, false, kBookPiecesStamp));
      std::string file = test::ReadFileBytes(f.Path());
      // The settings lie in the plain front of either file: made those of version 49.
      auto* settings = reinterpret_cast<uint8_t*>(file.data() + kSettingsOffset);
      TOpties o = ReadOpties(settings);
      o.SettingsVersion = 49;
      WriteOpties(o, settings);
      for (std::size_t pieceSize : {std::size_t{16}, std::size_t{8000}, kBookPieceSize}) {
        SCOPED_TRACE(pieceSize);
        TBookFiles g;
        g.ctx.askPassword = [&](const std::string&, const std::string&, int, std::string& typed) {
          typed = cipher == TCipher::Aes ? kAesPassword : "GEHEIM2024";
          return true;
        };
        ASSERT_TRUE(ReadBookBytes(file, "HUIS.KVD", g.ctx, pieceSize));
        EXPECT_EQ(g.book.Opties.GraphXYHint, word == 1);
        EXPECT_EQ(g.book.Bronnen.Count(), 7);
      }
    }
  }
}

// A file cut anywhere is refused with the message the whole image of the cut file gives, and
// leaves no book behind.
TEST(BookPieces, AFileCutShortIsRefusedAsBefore) {
  for (TCipher cipher : {TCipher::Scrambler, TCipher::Aes}) {
    SCOPED_TRACE(Name(cipher));
    std::string image;
    const std::string file = SavedBook(cipher, &image);
    const std::string password = cipher == TCipher::Aes ? kAesPassword : "GEHEIM2024";
    for (std::size_t length : {std::size_t{1000}, std::size_t{1650}, std::size_t{1700}, std::size_t{8000 + 1660},
                               file.size() / 2, file.size() - 683, file.size() - 1}) {
      SCOPED_TRACE(length);
      const std::string cut = file.substr(0, length);
      // The whole cut file deciphered at once, as the reader did before.
      std::string cutImage = cut;
      if (cipher == TCipher::Aes) DecryptBufferWithPassword(cutImage, password, kAesPlainLength);
      else ScrambleBuffer(cutImage, kScramblerPlainLength, true, TestKey());
      std::string expected = kBookFileTruncated;
      if (length >= kScramblerPlainLength) {
        TBookFiles f;
        try {
          ReadBookImage(cutImage, f.ctx);
          ADD_FAILURE() << "the cut image was read";
        } catch (const TBookFileError& e) {
          expected = e.what();
        }
      }
      for (std::size_t pieceSize : {std::size_t{16}, kBookPieceSize}) {
        TBookFiles f;
        f.ctx.askPassword = [&](const std::string&, const std::string&, int, std::string& typed) {
          typed = password;
          return true;
        };
        try {
          ReadBookBytes(cut, "HUIS.KVD", f.ctx, pieceSize);
          ADD_FAILURE() << "a cut file was read";
        } catch (const TBookFileError& e) {
          EXPECT_EQ(std::string(e.what()), expected);
        }
        EXPECT_EQ(f.book.Bronnen.Count(), 0);
        EXPECT_EQ(f.book.WOS.Count(), 0);
        EXPECT_EQ(f.session.BookLoaded, 0);
      }
    }
  }
}

// The file on disk: read in pieces without writing anything; a file that shrinks after it was
// opened ends early with the message of a file cut short; a file that is not there cannot be
// opened.
TEST(BookPieces, TheFileOnDisk) {
  TBookFiles f;
  test::FillEveryKind(f);
  f.state.CurrentPassword = "GEHEIM2024";
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false, kBookPiecesStamp));
  const std::string saved = test::ReadFileBytes(f.Path());
  const auto written = std::filesystem::last_write_time(f.Path());
  const std::size_t files = test::FilesIn(f.dir.Path());

  TBookFiles g;
  g.ctx.askPassword = [](const std::string&, const std::string&, int, std::string& typed) {
    typed = "GEHEIM2024";
    return true;
  };
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, g.ctx));
  EXPECT_EQ(g.book.Bronnen.Count(), 7);
  EXPECT_TRUE(test::ReadFileBytes(f.Path()) == saved);
  EXPECT_EQ(std::filesystem::last_write_time(f.Path()), written);
  EXPECT_EQ(test::FilesIn(f.dir.Path()), files);

  {
    TBookFileBytes bytes(f.Path());
    ASSERT_EQ(bytes.Size(), saved.size());
    std::filesystem::resize_file(f.Path(), saved.size() / 2);
    TBookPlainSource source = TBookPlainSource::Scrambled(bytes, TestKey(), 8000);
    TBookFiles h;
    try {
      ReadBookImage(source, h.ctx);
      ADD_FAILURE() << "a shrunk file was read";
    } catch (const TBookFileError& e) {
      EXPECT_STREQ(e.what(), kBookFileTruncated);
    }
  }

  TBookFiles h;
  EXPECT_THROW(ReadBookFile(f.session.DataFolder, "NIETER.KVD", h.ctx), std::system_error);
  EXPECT_THROW(ReadBookFile(f.session.DataFolder, "", h.ctx), TNotARegularFile);  // a folder
}

}  // namespace
}  // namespace kv
