// The AES (Rijndael) file cipher: a 256-bit key from the SHA-1 digest of the password, the
// data part chained in 16-byte blocks across 8192-byte reads, the plain header left as it is,
// and an enciphered file exactly as long as the plain one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace kv {

constexpr int kRijndaelBlockSize = 8192;

// In memory: the plain images of protected books are built and read there. Throw
// std::runtime_error when the cipher library fails.
void EncryptBufferWithPassword(std::string& data, const std::string& password, int headerSize);
void DecryptBufferWithPassword(std::string& data, const std::string& password, int headerSize);

namespace detail {
class TRijndaelCoder;
}

// The cipher for a data part handed over piece by piece, in file order: every piece but the
// last holds a whole number of 16-byte blocks, and the result is the bytes the buffer calls
// give the whole data part.
class TAesFileCoder {
public:
  TAesFileCoder(const std::string& password, bool decrypt);
  ~TAesFileCoder();
  TAesFileCoder(const TAesFileCoder&) = delete;
  TAesFileCoder& operator=(const TAesFileCoder&) = delete;
  void Code(uint8_t* p, std::size_t n);

private:
  std::unique_ptr<detail::TRijndaelCoder> coder_;
};

// Writes the enciphered `source` (read from its start) to the named target. The target is
// replaced only when the whole result is on disk; false after one box, the old target untouched.
bool EncryptFileWithPassword(std::istream& source, const std::string& targetName, const std::string& password,
                             int headerSize);
// Writes the deciphered file, readable by the user alone. Neither call knows whether the
// password is right: a wrong one gives garbage, which the readers recognise by the password
// field of the deciphered copy.
bool DecryptFileWithPassword(const std::string& sourceName, const std::string& targetName,
                             const std::string& password, int headerSize);

}  // namespace kv
