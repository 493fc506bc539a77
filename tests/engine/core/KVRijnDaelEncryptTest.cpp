/*
 * Checks the AES coding of book files under a password, from the primitives up to whole files.
 * Known answers for SHA-1 and AES-256 come first, since the file format is built on both; then a
 * stored sample fixes the format, and round trips cover lengths around the block edges.
 * EncryptBufferWithPassword and DecryptBufferWithPassword change a string in place after a plain
 * header, and the file tests use the buffer result as their expected bytes. Failures are checked
 * by their message box and by the old target file staying as it was.
 */
#include "engine/core/KVRijnDaelEncrypt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "ScriptedDialogHost.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "TestStreams.h"
#include "engine/core/KVCryptoPrimitives.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr int kRijnDaelEncryptHeader = 1603;  // a book's plain part under AES

// The loop variable must be unsigned: with a signed char, bytes from 0x80 up would give a negative
// index after the shift.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The data bytes count from zero again after the header, so they are the same for any header size.
// The stored sample file depends on these formulas; changing one makes that comparison fail.
std::string RijnDaelEncryptPattern(std::size_t header, std::size_t data) {
  std::string s;
  for (std::size_t i = 0; i < header; ++i) s += static_cast<char>((i * 31 + 7) & 0xFF);
  for (std::size_t i = 0; i < data; ++i) s += static_cast<char>((i * 13 + 101) & 0xFF);
  return s;
}

}  // namespace

TEST(CryptoPrimitives, KnownAnswers) {
  const TSha1Digest d = Sha1("abc");
  EXPECT_EQ(Hex(std::string(d.begin(), d.end())), "a9993e364706816aba3e25717850c26c9cd0d89d");

  TAesKey key{};
  // Key 00 01 .. 1f and plain text 00 11 .. ff are the published AES-256 example; i * 0x11 gives
  // 0xff for i = 15.
  for (int i = 0; i < 32; ++i) key[i] = static_cast<uint8_t>(i);
  TAesBlock plain{};
  for (int i = 0; i < 16; ++i) plain[i] = static_cast<uint8_t>(i * 0x11);
  TAes256 aes(key);
  const TAesBlock c = aes.EncryptBlock(plain);
  EXPECT_EQ(Hex(std::string(c.begin(), c.end())), "8ea2b7ca516745bfeafc49904b496089");
}

// The expected bytes were made with the openssl command-line tool: AES-256-CBC under the key
// SHA-1(password) + 12 x FF, starting from the ECB encryption of 16 x FF, the short tail
// combined with the ECB encryption of the last cipher block.
TEST(Rijndael, MatchesTheFileFormat) {
  // The data is 16405 bytes: 1025 whole AES blocks of 16 and a tail of 5, so both the chained
  // blocks and the tail rule are compared.
  const std::string plain = RijnDaelEncryptPattern(kRijnDaelEncryptHeader, 2 * 8192 + 21);
  const std::string expected = test::ReadFileBytes(test::DataDir() / "core/rijndael-Geheim2024.bin");
  ASSERT_EQ(expected.size(), plain.size());
  std::string data = plain;
  EncryptBufferWithPassword(data, "Geheim!2024", kRijnDaelEncryptHeader);
  // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
  EXPECT_TRUE(data == expected);

  // The explicit length 10 is needed because the literal starts with a zero byte, where a plain C
  // string would end.
  std::string shortOne = "HDR!" + std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10);
  EncryptBufferWithPassword(shortOne, "Geheim!2024", 4);
  // The first four bytes, 48445221, are "HDR!" unchanged. The ten data bytes do not fill one
  // block, so no whole cipher block comes before this tail.
  EXPECT_EQ(Hex(shortOne), "48445221dc8bd8199649335e93fd");
}

TEST(Rijndael, LengthHeaderAndRoundTrip) {
  // The lengths lie around one AES block and around 8192; the last one combines 8192 bytes, one
  // more block and a tail of 5.
  for (std::size_t data : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                           std::size_t{8191}, std::size_t{8192}, std::size_t{8193}, std::size_t{8192 + 16 + 5}}) {
    const std::string plain = RijnDaelEncryptPattern(kRijnDaelEncryptHeader, data);
    std::string c = plain;
    EncryptBufferWithPassword(c, "een lang wachtwoord met spaties \xE2\x82\xAC", kRijnDaelEncryptHeader);
    // The output has no padding and no room for a stored start value, so the length must stay
    // equal.
    ASSERT_EQ(c.size(), plain.size()) << data;
    EXPECT_EQ(c.substr(0, kRijnDaelEncryptHeader), plain.substr(0, kRijnDaelEncryptHeader)) << data;
    if (data > 0) {
      EXPECT_NE(c.substr(kRijnDaelEncryptHeader), plain.substr(kRijnDaelEncryptHeader)) << data;
    }
    // A fresh copy is coded again to show that nothing random takes part. The file test relies on
    // this when it computes its expected bytes separately.
    std::string again = plain;
    EncryptBufferWithPassword(again, "een lang wachtwoord met spaties \xE2\x82\xAC", kRijnDaelEncryptHeader);
    EXPECT_TRUE(again == c) << "same password, same bytes: " << data;
    DecryptBufferWithPassword(c, "een lang wachtwoord met spaties \xE2\x82\xAC", kRijnDaelEncryptHeader);
    EXPECT_TRUE(c == plain) << data;
  }
  // A file shorter than its header stays as it is.
  std::string tiny = "abc";
  EncryptBufferWithPassword(tiny, "Geheim!2024", kRijnDaelEncryptHeader);
  EXPECT_EQ(tiny, "abc");
}

TEST(Rijndael, PasswordsAreExact) {
  const std::string plain = RijnDaelEncryptPattern(kRijnDaelEncryptHeader, 100);
  std::string a = plain, b = plain;
  EncryptBufferWithPassword(a, "Geheim!2024", kRijnDaelEncryptHeader);
  // The second password differs from the first in upper and lower case only, so folding the case
  // would give equal results here.
  EncryptBufferWithPassword(b, "GEHEIM!2024", kRijnDaelEncryptHeader);
  EXPECT_NE(a, b);
  DecryptBufferWithPassword(a, "geheim!2024", kRijnDaelEncryptHeader);
  EXPECT_NE(a, plain);
}

TEST(Rijndael, FilesRoundTripAndTheirPlainCopyIsPrivate) {
  test::TempDir dir;
  // That is 24576 data bytes, or 1536 whole blocks, and a tail of 7.
  const std::string plain = RijnDaelEncryptPattern(kRijnDaelEncryptHeader, 3 * 8192 + 7);
  std::istringstream image(plain);
  ScriptedDialogHost host;
  ASSERT_TRUE(EncryptFileWithPassword(image, (dir / "boek.kvd").string(), "Geheim!2024", kRijnDaelEncryptHeader));
  std::string expected = plain;
  EncryptBufferWithPassword(expected, "Geheim!2024", kRijnDaelEncryptHeader);
  EXPECT_TRUE(test::ReadFileBytes(dir / "boek.kvd") == expected);

  ASSERT_TRUE(DecryptFileWithPassword((dir / "boek.kvd").string(), (dir / "KVSCR$#02.TMP").string(), "Geheim!2024",
                                      kRijnDaelEncryptHeader));
  // The header is compared too: it must pass through both directions unchanged.
  EXPECT_TRUE(test::ReadFileBytes(dir / "KVSCR$#02.TMP") == plain);
  EXPECT_EQ(test::ModeOf(dir / "KVSCR$#02.TMP"), 0600);
  EXPECT_EQ(host.Count(), 0u);
}

TEST(Rijndael, AFailureLeavesThePreviousFile) {
  test::TempDir dir;
  const std::string target = (dir / "boek.kvd").string();
  test::WriteFileBytes(target, "de vorige versie");
  ScriptedDialogHost host;

  // The error comes after 10000 of the 30000 data bytes, so in the middle of the work and not at
  // the first read.
  test::TFailingBuf buf(RijnDaelEncryptPattern(kRijnDaelEncryptHeader, 30000), kRijnDaelEncryptHeader + 10000);
  std::istream image(&buf);
  EXPECT_FALSE(EncryptFileWithPassword(image, target, "Geheim!2024", kRijnDaelEncryptHeader));
  EXPECT_EQ(host.LastBox().message, "Fout tijdens het versleutelen van het bestand. Bestand niet opgeslagen!");
  EXPECT_EQ(test::ReadFileBytes(target), "de vorige versie");
  // Only the old target may be left, so a half written temporary file would be counted here.
  EXPECT_EQ(test::FilesIn(dir.Path()), 1u);

  const std::string missing = (dir / "weg.kvd").string();
  EXPECT_FALSE(DecryptFileWithPassword(missing, (dir / "plain").string(), "Geheim!2024", kRijnDaelEncryptHeader));
  EXPECT_EQ(host.LastBox().message, "Fout tijdens het openen van het bestand" + missing);
  // The source exists this time and the output folder does not. The wording is the same in both
  // cases, so the path at the end tells which file failed.
  const std::string noFolder = (dir / "geen/plain").string();
  EXPECT_FALSE(DecryptFileWithPassword(target, noFolder, "Geheim!2024", kRijnDaelEncryptHeader));
  EXPECT_EQ(host.LastBox().message, "Fout tijdens het openen van het bestand" + noFolder);
}

}  // namespace kv
