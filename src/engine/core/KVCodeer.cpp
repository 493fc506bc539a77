#include "engine/core/KVCodeer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/KVCipherStream.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"

namespace kv {
namespace detail {

// What each position of a block adds and then mixes in, position i counting from 1 within each
// block of 8000 bytes: the key byte at i mod 9 is added, then the key byte at i mod 10 XOR
// (i mod 255) is mixed in. The terms depend only on the key and the position, so they are worked
// out once per key instead of three remainders per byte.
struct TScrambleTables {
  std::array<uint8_t, kScrambleBlockSize> add;
  std::array<uint8_t, kScrambleBlockSize> mix;

  explicit TScrambleTables(const TFileKey& k) {
    for (std::size_t j = 0; j < add.size(); ++j) {
      const std::size_t i = j + 1;
      add[j] = k[i % 9];
      mix[j] = static_cast<uint8_t>(k[i % 10] ^ (i % 255));
    }
  }
};

namespace {

// Appended to every password before the key is made, so that at least 17 characters exist.
constexpr char kKeyExtension[] = "Kv#sLeuTel9!";
static_assert(sizeof kKeyExtension - 1 == 12);

// Digits read as a number from `digits` (start, count).
int DigitsValue(const std::string& digits, std::size_t start, std::size_t count) {
  int v = 0;
  for (std::size_t i = start; i < start + count; ++i) v = v * 10 + (digits[i] - '0');
  return v;
}

// A block of at most kScrambleBlockSize bytes, sixteen bytes at a time (each byte added to and
// combined with its own table byte, no carry between bytes), the rest byte by byte.
void ScrambleBlock(uint8_t* p, std::size_t n, bool decode, const TScrambleTables& t) {
  using V = uint8_t __attribute__((vector_size(16)));
  const uint8_t* add = t.add.data();
  const uint8_t* mix = t.mix.data();
  std::size_t j = 0;
  for (; j + 16 <= n; j += 16) {
    V v, a, m;
    std::memcpy(&v, p + j, 16);
    std::memcpy(&a, add + j, 16);
    std::memcpy(&m, mix + j, 16);
    v = decode ? (v ^ m) - a : (v + a) ^ m;
    std::memcpy(p + j, &v, 16);
  }
  if (decode) {
    for (; j < n; ++j) p[j] = static_cast<uint8_t>((p[j] ^ mix[j]) - add[j]);
  } else {
    for (; j < n; ++j) p[j] = static_cast<uint8_t>((p[j] + add[j]) ^ mix[j]);
  }
}

bool RoomFor(int64_t size, const std::string& targetName, const char* message) {
  const std::string folder = CipherTargetFolder(targetName);
  const int64_t free = DriveFreeBytes(folder);
  // A file system that cannot be asked is not refused: the write itself then decides, and a
  // failed write leaves the old target in place.
  if (free < 0 || size < 0 || free >= size) return true;
  ShowError(std::string(message) + MountPointOf(folder) + "! Selecteer een andere drive.");
  return false;
}

TSafeFileWriter::TMode TargetMode(bool decode) {
  return decode ? TSafeFileWriter::TMode::Private : TSafeFileWriter::TMode::KeepTargetMode;
}

bool ScrambleStream(int headerSize, std::istream& source, const std::string& targetName, bool decode,
                    const TFileKey& key, const char* noRoomText, const std::string& decodeFailureText) {
  if (!RoomFor(CipherSourceSize(source), targetName, noRoomText)) return false;
  std::unique_ptr<TSafeFileWriter> target;
  try {
    target = std::make_unique<TSafeFileWriter>(targetName, TargetMode(decode));
  } catch (const std::exception& e) {
    ShowInternalError("Scramblefile fout: Fout bij het openen van het bestand " + targetName + "!", e.what());
    return false;
  }
  try {
    const auto tables = std::make_unique<TScrambleTables>(key);
    CodeCipherStream(source, *target, headerSize, kScrambleBlockSize,
               [&](uint8_t* p, std::size_t n) { ScrambleBlock(p, n, decode, *tables); });
    target->Commit();
    return true;
  } catch (const std::exception& e) {
    target->Abandon();
    ShowInternalError(decode ? decodeFailureText
                             : "Scramblefile fout: Fout tijdens het coderen van het bestand " + targetName + "!",
                      e.what());
    return false;
  }
}

}  // namespace
}  // namespace detail

bool DeriveFileKey(const std::string& password, TFileKey& key) {
  const std::string pw = Utf8ToCp1252Exact(password);
  if (pw.size() < 5) return false;
  const std::string e = pw + detail::kKeyExtension;
  auto c = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(e[i])); };

  // Four products of four character codes each, summed.
  uint64_t sum = 0;
  for (std::size_t g = 0; g < 4; ++g) sum += uint64_t{c(4 * g)} * c(4 * g + 1) * c(4 * g + 2) * c(4 * g + 3);
  // Its digits, repeated until there are enough to read from.
  std::string digits = std::to_string(sum);
  while (digits.size() < 12) digits += std::string(digits.rbegin(), digits.rend());

  TFileKey k{};
  k[0] = static_cast<uint8_t>(detail::DigitsValue(digits, 0, 3) % 256);            // a triple of digits
  k[1] = static_cast<uint8_t>((detail::DigitsValue(digits, 3, 2) * 5 + 7) % 256);  // a pair of digits
  k[2] = static_cast<uint8_t>((c(0) + 256 - 31) % 256);                             // a code lowered by 31
  k[3] = static_cast<uint8_t>((c(1) + c(2)) / 2);                                   // average of two codes
  k[4] = static_cast<uint8_t>((c(2) + c(3) + c(4)) / 3);                            // average of three codes
  k[5] = static_cast<uint8_t>((c(3) + 256 - c(0)) % 256);                           // a difference of two codes
  k[6] = static_cast<uint8_t>(((digits[5] - '0') * 23) ^ c(4));                     // a digit with a code
  k[7] = static_cast<uint8_t>(detail::DigitsValue(digits, 6, 3) % 256);             // another triple
  k[8] = static_cast<uint8_t>((detail::DigitsValue(digits, 9, 2) + c(1)) % 256);    // a pair with a code
  k[9] = static_cast<uint8_t>((digits[0] - '0') ^ c(0));                            // first digit, first code
  key = k;
  return true;
}

void ScrambleBuffer(std::string& data, int headerSize, bool decode, const TFileKey& key) {
  std::size_t pos = headerSize > 0 ? static_cast<std::size_t>(headerSize) : 0;
  if (pos >= data.size()) return;
  const auto tables = std::make_unique<detail::TScrambleTables>(key);
  while (pos < data.size()) {
    const std::size_t n = std::min<std::size_t>(kScrambleBlockSize, data.size() - pos);
    detail::ScrambleBlock(reinterpret_cast<uint8_t*>(data.data() + pos), n, decode, *tables);
    pos += n;
  }
}

TFileScrambler::TFileScrambler(const TFileKey& key, bool decode)
    : tables_(std::make_unique<detail::TScrambleTables>(key)), decode_(decode) {}

TFileScrambler::~TFileScrambler() = default;

void TFileScrambler::Code(uint8_t* p, std::size_t n) const {
  while (n > 0) {
    const std::size_t block = std::min<std::size_t>(kScrambleBlockSize, n);
    detail::ScrambleBlock(p, block, decode_, *tables_);
    p += block;
    n -= block;
  }
}

bool ScrambleFileByName(int headerSize, const std::string& sourceName, const std::string& targetName, bool decode,
                        const TFileKey& key) {
  std::ifstream source(sourceName, std::ios::binary);
  if (!source) {
    ShowInternalError("Scramblefile fout: Fout bij het openen van het tijdelijke bestand " + sourceName + "!",
                      "bestand niet te openen");
    return false;
  }
  return detail::ScrambleStream(headerSize, source, targetName, decode, key,
                                "Scramblefile fout: Te weinig ruimte op drive ",
                                "Scramblefile fout: Fout tijdens het decoderen van het bestand " + sourceName + "!");
}

bool ScrambleOpenFile(int headerSize, std::istream& source, const std::string& targetName, bool decode,
                      const TFileKey& key) {
  return detail::ScrambleStream(headerSize, source, targetName, decode, key,
                                "Scramblefile fout: Te weining ruimte op drive ",
                                "Scramblefile fout: Fout tijdens het decoderen van het bestand");
}

std::string MakeCheckString(const std::string& text, uint8_t byte1, uint8_t byte2, TDateTime date) {
  std::string s = Utf8ToCp1252Exact(text);
  if (s.size() > 16) s.resize(16);
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  const unsigned yy = static_cast<unsigned>(year % 100), mm = static_cast<unsigned>(month),
                 dd = static_cast<unsigned>(day);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned a = (byte1 * (i + 7)) ^ (byte2 * (2 * i + 3));
    const unsigned b = (yy * 13 + dd * (i + 1)) | (mm << (i % 4));
    const unsigned c = (dd * 29) & (0xF0u | static_cast<unsigned>(i));
    const auto t = static_cast<uint8_t>((a + b) ^ c);
    s[i] = static_cast<char>(static_cast<uint8_t>(s[i]) ^ t);
  }
  return Cp1252ToUtf8(s);
}

std::string DescrambleString(const std::string& text) {
  std::string s = Utf8ToCp1252Exact(text);
  const double n = static_cast<double>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto lower = static_cast<int>(std::lround(6.0 + 5.0 * std::sin(0.9 * static_cast<double>(i + 1) + 0.3 * n)));
    s[i] = static_cast<char>(static_cast<uint8_t>(static_cast<uint8_t>(s[i]) - lower));
  }
  return Cp1252ToUtf8(s);
}

}  // namespace kv
