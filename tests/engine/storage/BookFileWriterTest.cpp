#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "BookFileTestUtil.h"
#include "ReferenceScrambler.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace {

using test::TBookFiles;

constexpr TSaveStamp kBookFileWriterStamp{12, 250, 45000.25};

int32_t IntAt(const std::string& s, std::size_t at) { return GetInt32(reinterpret_cast<const uint8_t*>(s.data()) + at); }
uint8_t ByteAt(const std::string& s, std::size_t at) { return static_cast<uint8_t>(s[at]); }

TEST(BookFileWriter, EmptyBookImageFollowsTheBlockTable) {
  for (int formats : {0, 65}) {
    SCOPED_TRACE(formats);
    TBookFiles f(formats);
    const std::string image = BuildBookImage(f.ctx, false, kBookFileWriterStamp);
    EXPECT_EQ(image.size(), 113175u + static_cast<std::size_t>(formats + 1) * 402u);
    EXPECT_EQ(image.size(), EmptyBookImageSize(formats));
    EXPECT_EQ(IntAt(image, 0), -21);
    // The settings as the book holds them, with the stamp that its password is whole.
    TOpties stored = f.book.Opties;
    stored.WholePasswordStamp = kBookFileWriterStamp.LastDate;
    const auto settings = OptiesBytes(stored);
    EXPECT_EQ(image.substr(4, 1599), std::string(settings.begin(), settings.end()));
    EXPECT_EQ(ByteAt(image, 939), 1) << "open marker of a normal save";
    for (std::size_t c = 0; c < 10; ++c) EXPECT_EQ(IntAt(image, 1603 + 4 * c), 0);
    // The password field of a book without password reads as the no-password value.
    EXPECT_EQ(CheckRijnDaelPassword(image), "GEENWACHTWRD");
    EXPECT_EQ(ByteAt(image, 4), 12);   // the stamp's random bytes and date
    EXPECT_EQ(ByteAt(image, 5), 250);
    EXPECT_EQ(ByteAt(image, image.size() - 1175 - static_cast<std::size_t>(formats + 1) * 402 - 1),
              static_cast<uint8_t>(formats))
        << "the number of bank formats";
  }
}

// The stamp is seeded from the clock in milliseconds, far beyond 32 bits for any date in use:
// the sanitizer build fails here on a conversion that does not fit.
TEST(BookFileWriter, SaveStampTakesAnyClockDate) {
  for (const TDateTime now : {0.0, -700.25, 45000.5, EncodeDate(2024, 6, 15) + 0.75, EncodeDate(9999, 12, 31) + 0.99}) {
    SCOPED_TRACE(now);
    const TFixedClock clock(now);
    const TSaveStamp s = NewSaveStamp(clock);
    EXPECT_EQ(s.LastDate, now);
    EXPECT_LE(s.RandomByte1, 254);
    EXPECT_LE(s.RandomByte2, 254);
  }
}

TEST(BookFileWriter, ClosingSaveClearsTheOpenMarker) {
  TBookFiles f;
  EXPECT_EQ(ByteAt(BuildBookImage(f.ctx, true, kBookFileWriterStamp), 939), 0);
  EXPECT_EQ(ByteAt(BuildBookImage(f.ctx, false, kBookFileWriterStamp), 939), 1);
}

TEST(BookFileWriter, CountsFollowTheOrderOfTheCountsBlock) {
  TBookFiles f;
  test::FillEveryKind(f);
  // A connection with an open end and a picture used only outside the book years stay out.
  WVerbindingen half;
  half.Jaar = 2024;
  half.VanBron = 1;
  f.book.Verbindingen.Add(half);
  WBitmaps unused;
  unused.Nummer = 3;
  unused.Naam = "oud.bmp";
  f.book.Bitmaps.Add(unused);
  f.book.Bronnen[2].BitmapNummer[YearSlot(2019)] = 3;

  const std::string image = BuildBookImage(f.ctx, false, kBookFileWriterStamp);
  const int32_t expected[10] = {3, 7, 1, 1, 1, 1, 1, 2, 1, 1};
  for (std::size_t c = 0; c < 10; ++c) EXPECT_EQ(IntAt(image, 1603 + 4 * c), expected[c]) << "count " << c;
  EXPECT_EQ(f.book.Bitmaps[3].Nummer, -1);
  EXPECT_EQ(f.book.Verbindingen.Count(), 2) << "the book keeps what the file leaves out";
  // Transactions follow the password field in list order.
  Overschrijvingen first;
  ReadRecord(reinterpret_cast<const uint8_t*>(image.data()) + 1660, first);
  EXPECT_EQ(first.Omschrijving, "Salaris maart");
}

// The transaction count is the list's: a transaction in the undo buffer or a future one is no
// listed transaction, and the image holds as many records as the count says.
TEST(BookFileWriter, TransactionCountIsTheListedOnes) {
  TBookFiles f;
  test::FillEveryKind(f);
  const int32_t listed = f.book.WOS.Count();
  ASSERT_GE(listed, 2);
  const std::size_t before = BuildBookImage(f.ctx, false, kBookFileWriterStamp).size();
  TWOSNode* gone = f.book.WOS.First()->Next();
  f.book.WOS.Unlink(gone);
  f.book.WOS.AppendUndo(gone);
  const std::string image = BuildBookImage(f.ctx, false, kBookFileWriterStamp);
  EXPECT_EQ(IntAt(image, 1603), listed - 1);
  EXPECT_EQ(image.size(), before - Overschrijvingen::kSize);
}

// The file of a protected book: the plain part is the plain image's, the rest enciphered.
TEST(BookFileWriter, ProtectedFilesKeepThePlainHeader) {
  struct TCase {
    bool aes;
    std::size_t plain;
  };
  for (const TCase c : {TCase{false, 1660}, TCase{true, 1603}}) {
    SCOPED_TRACE(c.aes);
    TBookFiles f;
    test::FillEveryKind(f);
    f.state.IsAESBook = c.aes;
    f.state.CurrentPassword = "Geheim2024";
    f.state.FullPassword = c.aes ? "Geheim2024 en nog wat" : "";
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
    const std::string file = test::ReadFileBytes(f.Path());
    const TSaveStamp used{f.book.Opties.RandomByte1, f.book.Opties.RandomByte2, f.book.Opties.LastDate};
    const std::string plain = BuildBookImage(f.ctx, false, used);
    ASSERT_EQ(file.size(), plain.size());
    EXPECT_EQ(file.substr(0, c.plain), plain.substr(0, c.plain));
    EXPECT_NE(file.substr(c.plain, 4000), plain.substr(c.plain, 4000));
    EXPECT_EQ(ByteAt(file, 939), 1);
    std::string back = file;
    if (c.aes) {
      DecryptBufferWithPassword(back, "Geheim2024 en nog wat", 1603);
    } else {
      TFileKey key{};
      ASSERT_TRUE(DeriveFileKey("GEHEIM2024", key));
      ScrambleBuffer(back, 1660, true, key);
    }
    EXPECT_EQ(back, plain);
    EXPECT_EQ(test::FilesIn(f.dir.Path()), 1u) << "no temporary file is left behind";
  }
}

// A saved book under the scrambler has the very bytes the per-byte scrambler gives its plain
// image, for passwords of every kind: the shortest, one of sixteen characters, one with
// characters outside ASCII.
TEST(BookFileWriter, ScrambledBooksKeepTheirBytes) {
  for (const char* password : {"ABCDE", "1234567890ABCDEF", "Geheim2024", "\xC3\xA9\xC3\xA9n twee \xE2\x82\xAC"}) {
    SCOPED_TRACE(password);
    TBookFiles f;
    test::FillEveryKind(f);
    f.state.IsAESBook = false;
    f.state.CurrentPassword = password;
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
    const std::string file = test::ReadFileBytes(f.Path());
    const TSaveStamp used{f.book.Opties.RandomByte1, f.book.Opties.RandomByte2, f.book.Opties.LastDate};
    std::string expected = BuildBookImage(f.ctx, false, used);
    TFileKey key{};
    ASSERT_TRUE(DeriveFileKey(PasswordInCapitals(password), key));
    test::ReferenceScramble(expected, 1660, false, key);
    EXPECT_TRUE(file == expected);
  }
}

TEST(BookFileWriter, SavingTwiceWritesADifferentPasswordField) {
  TBookFiles f;
  test::FillEveryKind(f);
  f.state.CurrentPassword = "WACHTWOORD";
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  const std::string first = test::ReadFileBytes(f.Path());
  f.clock.Set(test::TestNow() + 0.25);
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  const std::string second = test::ReadFileBytes(f.Path());
  EXPECT_NE(first.substr(1643, 17), second.substr(1643, 17));
  EXPECT_EQ(CheckRijnDaelPassword(first), "WACHTWOORD");
  EXPECT_EQ(CheckRijnDaelPassword(second), "WACHTWOORD");
}

TEST(BookFileWriter, PasswordQuestionOnlyForABookWithContents) {
  {  // empty book: no question, stored without password
    TBookFiles f;
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
    EXPECT_EQ(f.host.Count(), 0u);
    EXPECT_EQ(CheckRijnDaelPassword(test::ReadFileBytes(f.Path())), "GEENWACHTWRD");
  }
  {  // "Nee": no password
    TBookFiles f;
    test::FillEveryKind(f);
    f.host.Answer(mrNo);
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
    EXPECT_EQ(f.host.LastBox().message, "Wilt U het huidige bestand met een wachtwoord beveiligen?");
    EXPECT_EQ(f.state.CurrentPassword, "GEENWACHTWRD");
  }
  {  // "Ja" and an AES password of more than 16 characters
    TBookFiles f;
    test::FillEveryKind(f);
    f.host.Answer(mrYes);
    f.ctx.askNewPassword = [](bool& aes, std::string& pw) {
      aes = true;
      pw = "Een lang AES wachtwoord!";
      return true;
    };
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
    EXPECT_TRUE(f.book.Opties.UseRijndael);
    EXPECT_EQ(f.state.CurrentPassword, "Een lang AES wac");
    EXPECT_EQ(f.state.FullPassword, "Een lang AES wachtwoord!");
  }
  {  // "Ja", then the window is cancelled: the book stays without password
    TBookFiles f;
    test::FillEveryKind(f);
    f.host.Answer(mrYes);
    f.ctx.askNewPassword = [](bool& aes, std::string& pw) {
      aes = true;
      pw = "half getypt";
      return false;
    };
    ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
    EXPECT_FALSE(f.book.Opties.UseRijndael);
    EXPECT_EQ(f.state.CurrentPassword, "GEENWACHTWRD");
  }
}

// An AES book whose key is missing, or that has no password, cannot be opened again when it is
// enciphered with AES: it is stored with the scrambler instead.
TEST(BookFileWriter, AesBookWithoutKeyIsScrambled) {
  TBookFiles f;
  test::FillEveryKind(f);
  f.state.IsAESBook = true;
  f.state.CurrentPassword = "GEENWACHTWRD";
  f.state.FullPassword = "";
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  EXPECT_FALSE(f.book.Opties.UseRijndael);
  test::TBookFiles g;
  EXPECT_TRUE(ReadBookBytes(test::ReadFileBytes(f.Path()), "HUIS.KVD", g.ctx));
  EXPECT_EQ(g.book.Bronnen.Count(), 7);
}

TEST(BookFileWriter, FailedSaveLeavesTheOldFileAndIsReported) {
  TBookFiles f;
  test::FillEveryKind(f);
  f.state.CurrentPassword = "WACHTWOORD";
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  const std::string before = test::ReadFileBytes(f.Path());

  // The disk takes no more than 64 KB: the write of the new file fails half-way.
  f.book.Bronnen[1].Naam = "Gewijzigd";
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = KVStoreFiles2(f.ctx, false);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(test::ReadFileBytes(f.Path()), before);
  EXPECT_EQ(test::FilesIn(f.dir.Path()), 1u);
  ASSERT_GE(f.host.Count(), 1u);
  EXPECT_EQ(f.host.LastBox().caption, "Fout");
  EXPECT_NE(f.host.LastBox().message.find("Fout bij het openen van/schrijven naar bestand: " + f.Path()),
            std::string::npos);
  EXPECT_NE(f.host.LastBox().message.find("KZAlgFunkties - KVStoreFiles2"), std::string::npos);

  // A password the scrambler cannot use fails before anything is written.
  f.state.CurrentPassword = "abc";
  EXPECT_FALSE(KVStoreFiles2(f.ctx, false));
  EXPECT_EQ(test::ReadFileBytes(f.Path()), before);
}

// The new file is renamed over the book, which the folder allows even for a read-only book:
// such a book is never replaced, and the refusal is reported.
TEST(BookFileWriter, ASaveNeverReplacesAReadOnlyBook) {
  TBookFiles f;
  test::FillEveryKind(f);
  f.state.CurrentPassword = "WACHTWOORD";
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  const std::string before = test::ReadFileBytes(f.Path());
  ASSERT_EQ(chmod(f.Path().c_str(), 0444), 0);

  f.book.Bronnen[1].Naam = "Gewijzigd";
  f.state.CurrentPassword.clear();  // a book without password: not even that is asked
  EXPECT_FALSE(KVStoreFiles2(f.ctx, false));
  EXPECT_EQ(test::ReadFileBytes(f.Path()), before);
  EXPECT_EQ(test::FilesIn(f.dir.Path()), 1u);
  ASSERT_EQ(f.host.Count(), 1u);
  EXPECT_NE(f.host.LastBox().message.find("Het bestand is gemarkeerd als \"Alleen lezen\" en wordt niet overschreven."),
            std::string::npos)
      << f.host.LastBox().message;
  chmod(f.Path().c_str(), 0644);
}

TEST(BookFileWriter, NothingIsSavedWithoutABook) {
  TBookFiles f;
  f.session.BookLoaded = 0;
  EXPECT_FALSE(KVStoreFiles2(f.ctx, false));
  EXPECT_FALSE(std::filesystem::exists(f.Path()));
}

TEST(BookFileWriter, ChangingThePassword) {
  struct TCase {
    const char* name;
    std::string stored, full;
    bool aes;
    std::vector<std::string> oldTyped;  // what the old-password window gets
    bool confirm;
    bool newAes;
    std::string newTyped;
    std::string expStored, expFull;
    bool expAes;
    std::vector<std::string> messages;
    bool mayBeCut = false;  // the file was saved by an earlier version that cut the password
  };
  const TCase cases[] = {
      {"no password yet: only the new one is asked", "GEENWACHTWRD", "", false, {}, true, false, "nieuw123",
       "nieuw123", "", false, {}},
      {"scrambler password compared without case", "OUDWW", "", false, {"oudww"}, true, true, "Nieuw AES wachtwoord 1",
       "Nieuw AES wachtw", "Nieuw AES wachtwoord 1", true, {}},
      {"AES password compared exactly, one wrong try", "Oud AES", "Oud AES wachtwoord", true,
       {"oud aes wachtwoord", "Oud AES wachtwoord"}, true, true, "Ander AES woord", "Ander AES woord",
       "Ander AES woord", true, {"Foutief wachtwoord! Probeer het opnieuw of kies <Annuleren>."}},
      {"old password window cancelled", "OUDWW", "", false, {}, true, false, "x", "OUDWW", "", false,
       {"Wachtwoord is niet veranderd!"}},
      {"new password not confirmed", "GEENWACHTWRD", "", false, {}, false, true, "", "GEENWACHTWRD", "", false,
       {"Wachtwoord is niet veranderd!"}},
      // The window refuses these first; driven past it, the file would hold "?" for the character
      // and the typed password would no longer open the book.
      {"scrambler password with a character outside Windows-1252", "OUDWW", "", false, {"OUDWW"}, true, false,
       "wacht\xE2\x82\xAC\xC5\x81oord", "OUDWW", "", false,
       {PasswordCharacterRefusal("\xC5\x81"), "Wachtwoord is niet veranderd!"}},
      {"AES password with a character outside Windows-1252", "Oud AES", "Oud AES wachtwoord", true,
       {"Oud AES wachtwoord"}, true, true, "sleutel \xE6\x97\xA5\xE6\x9C\xAC", "Oud AES", "Oud AES wachtwoord", true,
       {PasswordCharacterRefusal("\xE6\x97\xA5"), "Wachtwoord is niet veranderd!"}},
      // A password of 16 characters this version saved is that password only: more typed behind
      // it is a wrong password, with either protection.
      {"scrambler password of 16 characters with more typed behind it", "ZESTIEN-TEKENS!!", "", false,
       {"Zestien-tekens!!xyz"}, true, false, "nieuw123", "ZESTIEN-TEKENS!!", "", false,
       {"Foutief wachtwoord! Probeer het opnieuw of kies <Annuleren>.", "Wachtwoord is niet veranderd!"}},
      {"AES password of 16 characters with more typed behind it", "Zestien-tekens!!", "Zestien-tekens!!", true,
       {"Zestien-tekens!!xyz"}, true, true, "nieuw123", "Zestien-tekens!!", "Zestien-tekens!!", true,
       {"Foutief wachtwoord! Probeer het opnieuw of kies <Annuleren>.", "Wachtwoord is niet veranderd!"}},
      // The first 16 characters an earlier version kept: the whole password typed is the old one.
      {"scrambler password an earlier version cut", "HUISHOUDEN-2025-", "", false, {"Huishouden-2025-lang!"}, true,
       true, "Huishouden-2025-lang!", "Huishouden-2025-", "Huishouden-2025-lang!", true, {}, true},
      {"AES password an earlier version cut", "Huishouden-2025-", "Huishouden-2025-", true, {"Huishouden-2025-lang!"},
       true, true, "Huishouden-2025-lang!", "Huishouden-2025-", "Huishouden-2025-lang!", true, {}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogHost host;
    test::TPasswordAnswers old;
    old.typed = c.oldTyped;
    std::string stored = c.stored, full = c.full;
    bool aes = c.aes, mayBeCut = c.mayBeCut;
    const bool changed = WijzigWachtwoord(stored, full, aes, mayBeCut, "HUIS.KVD", old.Window(),
                     [&](bool& a, std::string& pw) {
                       a = c.newAes;
                       pw = c.newTyped;
                       return c.confirm;
                     });
    EXPECT_EQ(stored, c.expStored);
    EXPECT_EQ(full, c.expFull);
    EXPECT_EQ(aes, c.expAes);
    EXPECT_EQ(mayBeCut, c.mayBeCut && !changed) << "a password set again is whole";
    EXPECT_EQ(host.Messages(), c.messages);
    for (const std::string& label : old.labels) EXPECT_EQ(label, "Geef het oude wachtwoord");
  }
}

TEST(BookFileWriter, FreeMemoryKeepsDwellingsAndMeterTypes) {
  TBookFiles f;
  test::FillEveryKind(f);
  FreeMemory(f.book, f.session);
  EXPECT_EQ(f.book.FirstWOS(), nullptr);
  EXPECT_EQ(f.book.Bronnen.Count(), 0);
  EXPECT_EQ(f.book.ToekWOSCount(), 0);
  EXPECT_EQ(f.book.DigiDocs.Count(), 0);
  EXPECT_EQ(f.book.Woningen.Count(), 1);
  EXPECT_EQ(f.book.GLWTypes.Count(), 1);
  EXPECT_EQ(f.session.BookLoaded, 0);
}

TEST(BookFileWriter, WipeTempFilesRemovesLeftPlainCopies) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  test::WriteFileBytes(dir / "KVSCR$#01.TMP", std::string(20000, 'p'));
  test::WriteFileBytes(dir / "KVSCR$#02.TMP", "plain");
  test::WriteFileBytes(dir / "ANDER.TMP", "blijft");
  WipeTempFiles(folder);
  EXPECT_FALSE(std::filesystem::exists(dir / "KVSCR$#01.TMP"));
  EXPECT_FALSE(std::filesystem::exists(dir / "KVSCR$#02.TMP"));
  EXPECT_TRUE(std::filesystem::exists(dir / "ANDER.TMP"));
  WipeTempFiles(folder);  // nothing left: nothing happens
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The bank-format table the program ships: one line per format id, in id order, the user's own
// formats 46..50 included; its number of lines fixes the length of every book file.
TEST(BookFileWriter, ShippedBankFormatTableHasALinePerFormatId) {
  const std::string text = test::ReadFileBytes(test::ShareDir() / "bankformaten300.csv");
  ASSERT_FALSE(text.empty());
  std::vector<std::vector<std::string>> rows;
  std::size_t start = text.find('\n') + 1;  // the header line is never read
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '\t') continue;
    std::vector<std::string> fields;
    std::size_t p = 0;
    for (std::size_t q; (q = line.find('\t', p)) != std::string::npos; p = q + 1) fields.push_back(line.substr(p, q - p));
    fields.push_back(line.substr(p));
    rows.push_back(fields);
  }
  ASSERT_EQ(rows.size(), 65u);
  const std::size_t limits[] = {0, 30, 45, 60, 50, 3, 200};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_GE(rows[i].size(), 13u) << i;
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    for (std::size_t c = 1; c < 7; ++c) EXPECT_LE(rows[i][c].size(), limits[c]) << i << "," << c;
    for (std::size_t c = 9; c < 13; ++c) EXPECT_TRUE(rows[i][c] == "0" || rows[i][c] == "1") << i << "," << c;
  }
  for (std::size_t id = 46; id <= 50; ++id) EXPECT_EQ(rows[id - 1][1], "") << "left for the user's own filter";
  for (std::size_t id : {25u, 57u, 63u}) EXPECT_NE(rows[id - 1][1], "");
  EXPECT_EQ(EmptyBookImageSize(static_cast<int>(rows.size())), 139707u);
}

}  // namespace
}  // namespace kv
