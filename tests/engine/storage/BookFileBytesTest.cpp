// The bytes of saved books, pinned down: the shipped sample book read and saved again, and a
// generated book of a few thousand transactions (its file several times larger than the write
// chunks) saved without password, with scrambler passwords and as an AES book. The checksums
// were taken from the files the writer gave when it still built the whole image in memory and
// enciphered it at once; any change of the writer that moves a single byte fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BookFileTestUtil.h"
#include "engine/core/KVCryptoPrimitives.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace {

using test::TBookFiles;

constexpr TSaveStamp kBookFileBytesStamp{77, 3, 45458.375};

std::string Sha1Hex(const std::string& bytes) {
  const TSha1Digest d = Sha1(bytes);
  std::string hex;
  char two[3];
  for (uint8_t b : d) {
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

// A book of `n` transactions between twelve more sources, in date order after the others, with every kind of
// record besides; the same book on every run.
void FillGenerated(TBookFiles& f, int n) {
  test::FillEveryKind(f);
  Book& book = f.book;
  BookBuilder bb(book, 2023, 2024);
  int sources[12];
  for (int k = 0; k < 12; ++k)
    sources[k] = bb.Bron("Bron " + std::to_string(k), static_cast<uint8_t>(1 + k % 6));
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFFu;
  };
  const TDateTime first = EncodeDate(2024, 5, 3);
  for (int i = 0; i < n; ++i) {
    const int van = sources[next() % 12];
    int naar = sources[next() % 12];
    if (naar == van) naar = sources[(next() % 11 + 1 + static_cast<unsigned>(van)) % 12];
    const TDateTime date = first + static_cast<double>(i) * 42.0 / n;
    Overschrijvingen tx = BookBuilder::Tx(van, naar, date, (next() % 100000) / 100.0,
                                          "Omschrijving " + std::to_string(i) + (i % 7 ? "" : " \xE2\x82\xAC"));
    tx.OSNummer = ++book.LastWOSNumber;
    tx.Code = i % 3 ? "BEA" : "OVB";
    book.WOS.Append(book.WOS.NewBlock(tx));
  }
}

// The file a save with the fixed stamp writes. The calendar's file names hold the scratch
// folder, which differs per run; they get fixed names.
std::string SavedBytes(TBookFiles& f, bool closing) {
  f.book.Kalender.StandaardFeestdagBestand = "/opt/kasvolo/Feestdagen.txt";
  f.book.Kalender.EigenFeestdagBestand = "/home/jansen/Kasvolo/Kalenderdagen.txt";
  EXPECT_TRUE(KVStoreFiles2(f.ctx, closing, kBookFileBytesStamp));
  return test::ReadFileBytes(f.Path());
}

TEST(BookFileBytes, SavedBooksKeepTheirBytes) {
  struct TCase {
    const char* name;
    bool aes;
    const char* password;  // the password field's text; the AES key is the full text
    const char* fullPassword;
    bool closing;
    std::size_t size;
    const char* sha1;
    // The file the version before (e2c5f14d) wrote: the same but for the stamp that the password
    // is whole (WholePasswordStamp, 8 bytes in the settings' reserved range, plain in every book).
    const char* sha1Before;
  };
  const TCase cases[] = {
      {"geen wachtwoord", false, kGeenWachtwoord, "", false, 2670926, "7f54e6abe2c6cd9986132d7a5807318de08fc4b8",
       "d9de4f6f360af9ceb38f58103fca66a284876737"},
      {"scrambler", false, "Geheim2024", "", true, 2670926, "033129c692d3b522e9e40e2272ecf08c294e1b38",
       "e4acacb29a01da998e6cb40b19202034881a644a"},
      {"scrambler, niet-ASCII", false, "\xC3\xA9\xC3\xA9n twee \xE2\x82\xAC", "", false, 2670926,
       "0745b4aee5ebe2e53b2e2f3092524089b3d92b80", "7020db9681a705c8fd06f9314d6c2f3e37554d68"},
      {"AES", true, "Geheim2024 en no", "Geheim2024 en nog wat", false, 2670926,
       "ea7bd9f679318c7cc4fc7e1993142bd82d956168", "3476e011e1cf9d03f979c3c75055a9a3ebab3120"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBookFiles f;
    FillGenerated(f, 3500);
    f.state.IsAESBook = c.aes;
    f.state.CurrentPassword = c.password;
    f.state.FullPassword = c.fullPassword;
    const std::string file = SavedBytes(f, c.closing);
    ASSERT_GT(file.size(), 2u * 1024 * 1024) << "more than one write chunk";
    EXPECT_EQ(file.size(), c.size);
    EXPECT_EQ(Sha1Hex(file), c.sha1);
    std::string before = file;
    ASSERT_EQ(GetDouble(reinterpret_cast<const uint8_t*>(file.data()) + 4 + 1181), kBookFileBytesStamp.LastDate);
    std::fill_n(before.begin() + 4 + 1181, 8, '\0');
    EXPECT_EQ(Sha1Hex(before), c.sha1Before) << "only the stamp differs from what the version before wrote";
    // And the book reads back.
    TBookFiles back;
    back.ctx.askPassword = [&](const std::string&, const std::string&, int, std::string& typed) {
      typed = c.aes ? c.fullPassword : c.password;
      return true;
    };
    ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, back.ctx));
    EXPECT_EQ(back.book.WOS.Count(), f.book.WOS.Count());
  }
}

TEST(BookFileBytes, TheSampleBookSavesToTheSameBytes) {
  TBookFiles f;
  const std::string shipped = test::ReadFileBytes(test::ShareDir() / "data" / "KVVoorbeeld.KVD");
  ASSERT_TRUE(ReadBookBytes(shipped, "KVVoorbeeld.KVD", f.ctx));
  const std::string file = SavedBytes(f, true);
  EXPECT_EQ(file.size(), 566223u);
  // Read on the tests' day (15 June 2024), its transactions of the rest of 2024 keep their dates.
  EXPECT_EQ(Sha1Hex(file), "e389c83f12c6f211a4f2ffdc716cb99a1d5deff3");
  // The version before wrote the same bytes but for the stamp that the password is whole.
  std::string before = file;
  std::fill_n(before.begin() + 4 + 1181, 8, '\0');
  EXPECT_EQ(Sha1Hex(before), "f63761c4a4cfb1d9faf2cad09e13a39f98417f4a");
}

}  // namespace
}  // namespace kv
