/*
 * Checks how book files and passwords are scrambled, by comparison with a reference form, by round
 * trips and by provoked failures. A password first becomes a TFileKey, which then goes to
 * ScrambleBuffer for data in memory, or to ScrambleOpenFile and ScrambleFileByName for files;
 * their bool argument is false to encipher and true to decipher. The buffer tests pin down the
 * plain header and the blocks of 8000 bytes, and the file round trip then takes the buffer result
 * as its expected bytes. Message boxes are read back through a ScriptedDialogHost that lives in
 * the scope of the calls.
 */
#include "engine/core/KVCodeer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include "ReferenceScrambler.h"
#include "ScriptedDialogHost.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "TestStreams.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr int kCodeerHeader = 1660;  // a book's plain part under the scrambler

// Within a run of 256 positions the bytes all differ, because 37 is odd, and i >> 8 raises each
// next run by one: with salt 0, s[0] is 0 and s[256] is 1. Data that ends up 256 bytes out of
// place therefore shows as a difference.
std::string CodeerPattern(std::size_t n, unsigned salt = 0) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 37 + salt * 11 + (i >> 8)) & 0xFF);
  return s;
}

// A refused password marks the test as failed but does not stop it, and the caller then goes on
// with whatever is in k. Pass at least five characters.
TFileKey KeyOf(const std::string& password) {
  TFileKey k{};
  EXPECT_TRUE(DeriveFileKey(password, k));
  return k;
}

using test::FilesIn;

}  // namespace

TEST(DeriveFileKey, NeedsFiveCharacters) {
  TFileKey k{};
  // A recognisable filling makes any write to the key visible; a key of zeros could not be told
  // from one that was cleared.
  k.fill(0x5A);
  EXPECT_FALSE(DeriveFileKey("ABCD", k));
  EXPECT_FALSE(DeriveFileKey("", k));
  for (uint8_t b : k) EXPECT_EQ(b, 0x5A);  // no key on refusal
  EXPECT_TRUE(DeriveFileKey("ABCDE", k));
}

TEST(DeriveFileKey, DifferentPasswordsGiveDifferentKeys) {
  const char* passwords[] = {"ABCDE", "ABCDF", "BACDE", "WACHTWOORD", "WACHTWOORE", "1234567890123456",
                             "1234567890123457"};
  // Pairs are compared by content and in both orders. Several differ in their last character
  // alone, one of them at position 16, so that character must still count in the key.
  for (const char* a : passwords)
    for (const char* b : passwords)
      if (std::string(a) != b) {
        EXPECT_NE(KeyOf(a), KeyOf(b)) << a << " / " << b;
      }
  EXPECT_EQ(KeyOf("GEHEIM"), KeyOf("GEHEIM"));
}

TEST(Scrambler, RoundTripKeepsTheHeaderPlain) {
  const TFileKey key = KeyOf("GEHEIM");
  // The sizes sit on the edges: no data, less than a header, a bare header, one data byte, one
  // exact block of 8000, one byte into the second block, and three full blocks.
  for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{kCodeerHeader}, std::size_t{kCodeerHeader + 1},
                           std::size_t{kCodeerHeader + 8000}, std::size_t{kCodeerHeader + 8001}, std::size_t{kCodeerHeader + 24000}}) {
    const std::string plain = CodeerPattern(size);
    std::string data = plain;
    ScrambleBuffer(data, kCodeerHeader, false, key);
    ASSERT_EQ(data.size(), plain.size());
    EXPECT_EQ(data.substr(0, kCodeerHeader), plain.substr(0, kCodeerHeader)) << size;
    // Without data bytes both sides would be empty and equal, and below the header size substr
    // would throw because it starts past the end.
    if (size > kCodeerHeader) {
      EXPECT_NE(data.substr(kCodeerHeader), plain.substr(kCodeerHeader)) << size;
    }
    ScrambleBuffer(data, kCodeerHeader, true, key);
    EXPECT_EQ(data, plain) << size;
  }
}

TEST(Scrambler, PositionsRestartEveryBlock) {
  const TFileKey key = KeyOf("GEHEIM");
  std::string a = CodeerPattern(kCodeerHeader + 8500, 1);
  std::string b = a;
  // Flipping a bit guarantees a different byte, whatever the pattern holds there. Both changes lie
  // in the second block, so the first block has to come out the same in a and b.
  b[kCodeerHeader + 8000] ^= 0x01;  // the first data byte of the second block
  b[kCodeerHeader + 8400] ^= 0x10;
  ScrambleBuffer(a, kCodeerHeader, false, key);
  ScrambleBuffer(b, kCodeerHeader, false, key);
  EXPECT_EQ(a.substr(0, kCodeerHeader + 8000), b.substr(0, kCodeerHeader + 8000));
  EXPECT_NE(a.substr(kCodeerHeader + 8000), b.substr(kCodeerHeader + 8000));

  // Equal blocks code alike: the position counts within a block, not within the file.
  std::string c(kCodeerHeader + 16000, 'x');
  // With 16000 equal data bytes any difference between the two halves could come only from the
  // position. An index that ran on through the file would make them differ.
  ScrambleBuffer(c, kCodeerHeader, false, key);
  EXPECT_EQ(c.substr(kCodeerHeader, 8000), c.substr(kCodeerHeader + 8000, 8000));
}

TEST(Scrambler, WrongKeyGivesGarbage) {
  std::string data = CodeerPattern(kCodeerHeader + 500);
  ScrambleBuffer(data, kCodeerHeader, false, KeyOf("GEHEIM"));
  // The two passwords differ in one letter. Deciphering has no result to test, so a wrong key
  // shows only in the bytes.
  ScrambleBuffer(data, kCodeerHeader, true, KeyOf("GEHEIN"));
  EXPECT_NE(data, CodeerPattern(kCodeerHeader + 500));
}

namespace {

// The engine is passed by reference so that successive calls continue one sequence. The output of
// std::mt19937 is fixed by the standard, so a given seed repeats the same bytes on each run.
std::string RandomBytes(std::mt19937& rng, std::size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

}  // namespace

TEST(Scrambler, GivesTheSameBytesAsThePerByteForm) {
  std::mt19937 rng(31);
  std::vector<TFileKey> keys;
  // Keys from passwords of every kind: the shortest, one cut at 16, digits only, signs,
  // characters outside ASCII (one byte each in the file's code page), and the longest.
  for (const char* pw : {"ABCDE", "GEHEIM", "WACHTWOORD", "1234567890123456", "12345", "!@#$%^&*()_+",
                         "\xC3\x89\xC3\x89N TWEE", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
                         "ZEER LANG WACHTWOORD VAN VEEL TEKENS"})
    keys.push_back(KeyOf(pw));
  // and raw keys with every byte value possible, all zero and all 0xFF.
  for (int r = 0; r < 20; ++r) {
    // Filling the key directly goes round DeriveFileKey, so byte values that no password might
    // produce are covered as well.
    TFileKey k{};
    for (auto& b : k) b = static_cast<uint8_t>(rng() & 0xFF);
    keys.push_back(k);
  }
  keys.push_back(TFileKey{});
  TFileKey ones{};
  ones.fill(0xFF);
  keys.push_back(ones);

  // Sizes 0 and 1 are shorter than the header of 1660. The others end just before, on and just
  // after a block edge, or partway into a later block.
  const std::size_t sizes[] = {0, 1, kCodeerHeader, kCodeerHeader + 1, kCodeerHeader + 17, kCodeerHeader + 7999, kCodeerHeader + 8000,
                               kCodeerHeader + 8001, kCodeerHeader + 3 * 8000 + 1531, 200000};
  for (const TFileKey& key : keys) {
    for (const std::size_t size : sizes) {
      // With header 0 the coding starts at the first byte, which also moves the block edges: size
      // 9660 is one exact block after a header, but one block plus 1660 bytes without it.
      for (const int header : {kCodeerHeader, 0}) {
        const std::string plain = RandomBytes(rng, size);
        std::string expected = plain;
        test::ReferenceScramble(expected, static_cast<std::size_t>(header), false, key);
        std::string coded = plain;
        ScrambleBuffer(coded, header, false, key);
        ASSERT_EQ(coded, expected) << "size " << size << " header " << header;

        // Deciphering any bytes, not only enciphered ones, matches too.
        std::string decoded = plain;
        test::ReferenceScramble(decoded, static_cast<std::size_t>(header), true, key);
        std::string back = plain;
        ScrambleBuffer(back, header, true, key);
        ASSERT_EQ(back, decoded) << "size " << size << " header " << header;
      }
    }
  }

  // The file routines code with the same tables.
  test::TempDir dir;
  // Five full blocks and a tail of 123 bytes make the file routine go through several blocks and
  // end on a partial one.
  const std::string plain = RandomBytes(rng, kCodeerHeader + 5 * 8000 + 123);
  std::istringstream image(plain);
  ScriptedDialogHost host;
  // keys[1] is the key of "GEHEIM", the second password pushed above; reordering that list changes
  // the key used here.
  ASSERT_TRUE(ScrambleOpenFile(kCodeerHeader, image, (dir / "boek.kvd").string(), false, keys[1]));
  std::string expected = plain;
  test::ReferenceScramble(expected, kCodeerHeader, false, keys[1]);
  EXPECT_EQ(test::ReadFileBytes(dir / "boek.kvd"), expected);
}

TEST(Scrambler, FilesRoundTripAndTheirPlainCopyIsPrivate) {
  test::TempDir dir;
  const TFileKey key = KeyOf("GEHEIM");
  for (std::size_t size : {std::size_t{0}, std::size_t{kCodeerHeader}, std::size_t{kCodeerHeader + 8000},
                           std::size_t{kCodeerHeader + 8001}}) {
    const std::string plain = CodeerPattern(size, 3);
    std::istringstream image(plain);
    ScriptedDialogHost host;
    ASSERT_TRUE(ScrambleOpenFile(kCodeerHeader, image, (dir / "boek.kvd").string(), false, key)) << size;
    std::string expected = plain;
    ScrambleBuffer(expected, kCodeerHeader, false, key);
    EXPECT_EQ(test::ReadFileBytes(dir / "boek.kvd"), expected) << size;

    // The way back goes from file to file, with the just written book as the source, so this also
    // proves that the first call finished writing it.
    ASSERT_TRUE(ScrambleFileByName(kCodeerHeader, (dir / "boek.kvd").string(), (dir / "KVSCR$#01.TMP").string(), true, key));
    EXPECT_EQ(test::ReadFileBytes(dir / "KVSCR$#01.TMP"), plain) << size;
    // 0600 lets only the owner read and write; the deciphered copy must not be open to the group
    // or to others.
    EXPECT_EQ(test::ModeOf(dir / "KVSCR$#01.TMP"), 0600);
    EXPECT_EQ(host.Count(), 0u);
  }
}

TEST(Scrambler, AFailureLeavesThePreviousFile) {
  test::TempDir dir;
  const std::string target = (dir / "boek.kvd").string();
  test::WriteFileBytes(target, "de vorige versie");
  const TFileKey key = KeyOf("GEHEIM");

  {  // the plain image cannot be read to the end
    ScriptedDialogHost host;
    // Reading breaks off 9000 bytes into the data, which is past the first block of 8000. Some
    // data can thus already have been handled when the error comes, and the target must still be
    // untouched.
    test::TFailingBuf buf(CodeerPattern(kCodeerHeader + 20000), kCodeerHeader + 9000);
    std::istream image(&buf);
    EXPECT_FALSE(ScrambleOpenFile(kCodeerHeader, image, target, false, key));
    ASSERT_EQ(host.Count(), 1u);
    // rfind with position 0 looks at the start only, so 0 means "begins with this". The text after
    // the last colon is left open.
    EXPECT_EQ(host.LastBox().message.rfind("Scramblefile fout: Fout tijdens het coderen van het bestand " + target +
                                               "!\r\rInterne foutmelding: ", 0), 0u)
        << host.LastBox().message;
    EXPECT_EQ(test::ReadFileBytes(target), "de vorige versie");
    // The one file that may remain is the target itself.
    EXPECT_EQ(FilesIn(dir.Path()), 1u);  // no temporary file left
  }
  {  // more than the disk can hold
    ScriptedDialogHost host;
    // The content is a mere 1660 bytes; the huge third argument is what leads to the message about
    // disk space.
    test::TFailingBuf buf(CodeerPattern(kCodeerHeader), kCodeerHeader, int64_t{1} << 60);
    std::istream image(&buf);
    EXPECT_FALSE(ScrambleOpenFile(kCodeerHeader, image, target, false, key));
    EXPECT_EQ(host.LastBox().message, "Scramblefile fout: Te weining ruimte op drive " +
                                          MountPointOf(dir.Path().string()) + "! Selecteer een andere drive.");
    EXPECT_EQ(test::ReadFileBytes(target), "de vorige versie");
  }
  {  // a source that cannot be opened, a target folder that does not exist
    ScriptedDialogHost host;
    const std::string missing = (dir / "weg.tmp").string();
    EXPECT_FALSE(ScrambleFileByName(kCodeerHeader, missing, target, true, key));
    EXPECT_EQ(host.LastBox().message.rfind(
                  "Scramblefile fout: Fout bij het openen van het tijdelijke bestand " + missing + "!", 0), 0u);
    // The folder "geen" is never created, so here it is the output that cannot be opened, while
    // the source does exist.
    const std::string noFolder = (dir / "geen/boek.kvd").string();
    EXPECT_FALSE(ScrambleFileByName(kCodeerHeader, target, noFolder, false, key));
    EXPECT_EQ(host.LastBox().message.rfind("Scramblefile fout: Fout bij het openen van het bestand " + noFolder + "!", 0),
              0u);
    EXPECT_EQ(test::ReadFileBytes(target), "de vorige versie");
  }
}

TEST(MakeCheckString, TwiceGivesTheTextBack) {
  const TDateTime date = EncodeDate(2024, 3, 17) + 0.5;
  const char* texts[] = {"", "a", "GEHEIM", "Wachtw00rd!", "\xC3\xA9\xC3\xA8\xE2\x82\xAC", "1234567890123456"};
  for (const char* text : texts) {
    for (uint8_t b1 : {uint8_t{0}, uint8_t{17}, uint8_t{254}}) {
      const std::string stored = MakeCheckString(text, b1, 200, date);
      // The same call codes and decodes, provided both bytes and the date are the same as when the
      // text was stored.
      EXPECT_EQ(MakeCheckString(stored, b1, 200, date), text);
      // An empty text has no character that could change, so it is left out of this check.
      if (*text) {
        EXPECT_NE(stored, text);
      }
    }
  }
  // Another save (other bytes or date) stores the same password differently.
  EXPECT_NE(MakeCheckString("GEHEIM", 1, 2, date), MakeCheckString("GEHEIM", 1, 3, date));
  // The dates differ in the day and also in the time, as the first one is at noon.
  EXPECT_NE(MakeCheckString("GEHEIM", 1, 2, date), MakeCheckString("GEHEIM", 1, 2, EncodeDate(2024, 3, 18)));
}

TEST(MakeCheckString, CutsAtSixteen) {
  const TDateTime date = EncodeDate(2023, 12, 31);
  // The text has 17 letters; the last one, q, is lost on storing and cannot come back.
  const std::string stored = MakeCheckString("abcdefghijklmnopq", 5, 6, date);
  EXPECT_EQ(MakeCheckString(stored, 5, 6, date), "abcdefghijklmnop");
}

TEST(DescrambleString, LowersEachCharacterByItsOwnAmount) {
  // Equal input characters make the amount taken off at each position directly visible in the
  // result.
  const std::string plain = DescrambleString("zzzzzzzzzzzz");
  ASSERT_EQ(plain.size(), 12u);
  for (char c : plain) EXPECT_LT(static_cast<unsigned char>(c), 'z');
  // npos would mean that all characters equal the first, so that one amount was used throughout.
  EXPECT_NE(plain.find_first_not_of(plain[0]), std::string::npos);  // the amount depends on the position
  // Eleven characters are compared with the first eleven of twelve. If position alone decided the
  // amount, they would be equal.
  EXPECT_NE(DescrambleString("zzzzzzzzzzz"), plain.substr(0, 11));  // and on the length
}

}  // namespace kv
