// The program's own file scrambler (a 10-byte key from the password, bytes combined with the
// key position by position in 8000-byte blocks), the transform that keeps a password in a
// file's plain part, and the unscrambling of the program's text constants.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#include "engine/platform/KVDateCore.h"

namespace kv {

// A 12-byte area of which bytes 0..9 are the key.
using TFileKey = std::array<uint8_t, 12>;

constexpr int kScrambleBlockSize = 8000;

// False, and no key, for a password of fewer than 5 characters. Callers pass the password in
// capitals, so the scrambler's passwords do not depend on case.
bool DeriveFileKey(const std::string& password, TFileKey& key);

// Enciphers (decode false) or deciphers (decode true) `data` in place; the first `headerSize`
// bytes stay as they are.
void ScrambleBuffer(std::string& data, int headerSize, bool decode, const TFileKey& key);

namespace detail {
struct TScrambleTables;
}

// The scrambler for a data part handed over piece by piece, in file order: every piece but the
// last holds a whole number of kScrambleBlockSize blocks, and the result is the bytes
// ScrambleBuffer gives the whole data part. The blocks stand alone: pieces that start on a
// block may also come in any order, from several threads at once.
class TFileScrambler {
public:
  TFileScrambler(const TFileKey& key, bool decode);
  ~TFileScrambler();
  TFileScrambler(const TFileScrambler&) = delete;
  TFileScrambler& operator=(const TFileScrambler&) = delete;
  void Code(uint8_t* p, std::size_t n) const;

private:
  std::unique_ptr<detail::TScrambleTables> tables_;
  bool decode_;
};

// Reads the named source file and writes the result to the named target. The target is
// replaced only when the whole result is on disk; a deciphered target is readable by the user
// alone. False after one box on failure, and the old target is untouched.
bool ScrambleFileByName(int headerSize, const std::string& sourceName, const std::string& targetName,
                        bool decode, const TFileKey& key);
// The same from a source the caller holds open (a file or the plain image in memory); it is
// read from its start.
bool ScrambleOpenFile(int headerSize, std::istream& source, const std::string& targetName, bool decode,
                      const TFileKey& key);

// The stored form of a password of up to 16 characters (longer texts are cut): each character
// combined with a table made of the two bytes and the date. The same call on the stored form
// gives the password back.
std::string MakeCheckString(const std::string& text, uint8_t byte1, uint8_t byte2, TDateTime date);

// Turns one of the program's scrambled text constants into plain text.
std::string DescrambleString(const std::string& text);

}  // namespace kv
