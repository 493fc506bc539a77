// The cryptographic building blocks of the file ciphers, over OpenSSL's libcrypto: SHA-1 and
// SHA-256 summed piece by piece, and the AES block cipher with a 256-bit key, in single blocks and
// chained (CBC) runs. Key
// material is wiped when an object goes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv {

using TSha1Digest = std::array<uint8_t, 20>;
using TSha256 = std::array<uint8_t, 32>;
using TAesKey = std::array<uint8_t, 32>;
using TAesBlock = std::array<uint8_t, 16>;

TSha1Digest Sha1(std::string_view bytes);

// A SHA-256 sum of bytes added piece by piece; each piece of the work throws std::runtime_error
// when libcrypto refuses it.
class TSha256Sum {
public:
  TSha256Sum();
  ~TSha256Sum();
  TSha256Sum(const TSha256Sum&) = delete;
  TSha256Sum& operator=(const TSha256Sum&) = delete;

  void Add(const void* p, std::size_t n);
  // The sum of all added; once.
  TSha256 Final();
  // Begins a new sum in the same context (after Final, or to drop what was added).
  void Restart();

private:
  void* md_ = nullptr;  // EVP_MD_CTX*
};

// Overwrites memory in a way the compiler keeps.
void BurnBytes(void* p, std::size_t n);

class TAes256 {
public:
  explicit TAes256(const TAesKey& key);  // throws std::runtime_error when libcrypto refuses
  ~TAes256();
  TAes256(const TAes256&) = delete;
  TAes256& operator=(const TAes256&) = delete;

  TAesBlock EncryptBlock(const TAesBlock& in);
  // Chains whole 16-byte blocks in place (n a multiple of 16), starting from `chain`; `chain`
  // ends as the last cipher block, so that a following call continues the chain.
  void CbcEncrypt(uint8_t* data, std::size_t n, TAesBlock& chain);
  void CbcDecrypt(uint8_t* data, std::size_t n, TAesBlock& chain);

private:
  void Free();
  void Run(void* ctx, uint8_t* data, std::size_t n, const uint8_t* iv);
  void* ecb_ = nullptr;     // EVP_CIPHER_CTX*
  void* cbcEnc_ = nullptr;
  void* cbcDec_ = nullptr;
};

}  // namespace kv
