/*
 * Drives libcrypto for hashing and AES-256, turning refused calls into std::runtime_error. The AES
 * object keys three contexts once, and its block and CBC methods send their data through Run,
 * which works in place. A SHA-256 object keeps one context for life: Add as often as needed, then
 * Final, then Restart before the next sum. These calls change the contexts, so two threads must
 * not use one object at once.
 */
#include "engine/core/KVCryptoPrimitives.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kv {
namespace detail {
namespace {

EVP_CIPHER_CTX* NewCipher(const EVP_CIPHER* cipher, const TAesKey& key, int encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) throw std::runtime_error("AES: geen geheugen");
  // A placeholder: a CBC run sets its own IV before any data, and ECB uses none.
  const uint8_t zeroIv[16] = {};
  // With padding on, decryption would hold back the last block and Run's length check would fail.
  if (EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), zeroIv, encrypt) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
    EVP_CIPHER_CTX_free(ctx);
    throw std::runtime_error("AES: sleutel geweigerd");
  }
  return ctx;
}

}  // namespace
}  // namespace detail

TSha1Digest Sha1(std::string_view bytes) {
  TSha1Digest d{};
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), d.data(), &len, EVP_sha1(), nullptr) != 1 || len != d.size())
    throw std::runtime_error("SHA-1 mislukt");
  return d;
}

namespace {

// SHA-256 fetched from the provider once: a sum begun with EVP_sha256() fetches it anew each time,
// under the provider's locks (the import sums every line of a statement).
const EVP_MD* Sha256Method() {
  static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  // A failed fetch is kept as null and not tried again; later sums then use EVP_sha256().
  return fetched ? fetched : EVP_sha256();
}

}  // namespace

TSha256Sum::TSha256Sum() {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  if (!md || EVP_DigestInit_ex(md, Sha256Method(), nullptr) != 1) {
    // The destructor does not run when a constructor throws, so the context is freed here; null is
    // allowed.
    EVP_MD_CTX_free(md);
    throw std::runtime_error("SHA-256 mislukt");
  }
  md_ = md;
}

TSha256Sum::~TSha256Sum() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(md_)); }

void TSha256Sum::Add(const void* p, std::size_t n) {
  if (EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(md_), p, n) != 1) throw std::runtime_error("SHA-256 mislukt");
}

TSha256 TSha256Sum::Final() {
  TSha256 sum{};
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(md_), sum.data(), &len) != 1 || len != sum.size())
    throw std::runtime_error("SHA-256 mislukt");
  return sum;
}

void TSha256Sum::Restart() {
  if (EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(md_), Sha256Method(), nullptr) != 1)
    throw std::runtime_error("SHA-256 mislukt");
}

void BurnBytes(void* p, std::size_t n) { OPENSSL_cleanse(p, n); }

TAes256::TAes256(const TAesKey& key) {
  try {
    ecb_ = detail::NewCipher(EVP_aes_256_ecb(), key, 1);
    cbcEnc_ = detail::NewCipher(EVP_aes_256_cbc(), key, 1);
    cbcDec_ = detail::NewCipher(EVP_aes_256_cbc(), key, 0);
  } catch (...) {
    // Contexts not reached yet are still null, which Free accepts.
    Free();
    throw;
  }
}

TAes256::~TAes256() { Free(); }

void TAes256::Free() {
  // Freeing a context clears its key schedule.
  EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(ecb_));
  EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(cbcEnc_));
  EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(cbcDec_));
  ecb_ = cbcEnc_ = cbcDec_ = nullptr;
}

void TAes256::Run(void* ctx, uint8_t* data, std::size_t n, const uint8_t* iv) {
  auto* c = static_cast<EVP_CIPHER_CTX*>(ctx);
  // Null cipher and key with -1 keep the key schedule and direction, so only the chain restarts.
  if (iv && EVP_CipherInit_ex(c, nullptr, nullptr, nullptr, iv, -1) != 1) throw std::runtime_error("AES: start mislukt");
  if (n % 16 != 0) throw std::runtime_error("AES: geen hele blokken");
  constexpr std::size_t kChunk = 1 << 20;  // the context carries the chain from one update to the next
  // libcrypto takes an int length: 2,500,000 bytes go as 1,048,576, 1,048,576 and 402,848. A
  // failure leaves earlier chunks already changed.
  for (std::size_t done = 0; done < n;) {
    const int len = static_cast<int>(std::min(kChunk, n - done));
    int outLen = 0;
    if (EVP_CipherUpdate(c, data + done, &outLen, data + done, len) != 1 || outLen != len)
      throw std::runtime_error("AES: versleutelen mislukt");
    done += static_cast<std::size_t>(len);
  }
}

TAesBlock TAes256::EncryptBlock(const TAesBlock& in) {
  TAesBlock out = in;
  Run(ecb_, out.data(), out.size(), nullptr);
  return out;
}

void TAes256::CbcEncrypt(uint8_t* data, std::size_t n, TAesBlock& chain) {
  // Without data the chain stays as it was.
  if (n == 0) return;
  Run(cbcEnc_, data, n, chain.data());
  std::memcpy(chain.data(), data + n - 16, 16);
}

void TAes256::CbcDecrypt(uint8_t* data, std::size_t n, TAesBlock& chain) {
  if (n == 0) return;
  TAesBlock last{};
  // Saved first, since Run overwrites the cipher text: of 48 bytes, 32 to 47 start the next call's
  // chain.
  std::memcpy(last.data(), data + n - 16, 16);
  Run(cbcDec_, data, n, chain.data());
  chain = last;
}

}  // namespace kv
