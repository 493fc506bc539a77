#include "engine/core/KVRijnDaelEncrypt.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "engine/core/KVCipherStream.h"
#include "engine/core/KVCryptoPrimitives.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"

namespace kv {
namespace detail {

// The key is the SHA-1 digest of the password's 8-bit text followed by twelve bytes of 255.
//
// The chain starts from the encryption of sixteen bytes of 255, and the 16-byte blocks are
// chained (CBC) over the whole data part, on across the 8192-byte reads. A last piece shorter
// than 16 bytes cannot be chained; it is combined by exclusive or with the encryption of the
// last cipher block (the chain start when there is no whole block), which works both ways and
// keeps the file exactly as long as its plain form.
class TRijndaelCoder {
public:
  TRijndaelCoder(const std::string& password, bool decrypt) : decrypt_(decrypt), aes_(MakeKey(password)) {
    TAesBlock ones;
    ones.fill(0xFF);
    chain_ = aes_.EncryptBlock(ones);
  }
  ~TRijndaelCoder() { BurnBytes(chain_.data(), chain_.size()); }

  // Whole blocks chain on; a piece that is not a multiple of 16 must be the last one.
  void Code(uint8_t* p, std::size_t n) {
    const std::size_t whole = n - n % 16;
    if (decrypt_)
      aes_.CbcDecrypt(p, whole, chain_);
    else
      aes_.CbcEncrypt(p, whole, chain_);
    if (whole == n) return;
    TAesBlock pad = aes_.EncryptBlock(chain_);
    for (std::size_t i = whole; i < n; ++i) p[i] ^= pad[i - whole];
    BurnBytes(pad.data(), pad.size());
  }

private:
  static TAesKey MakeKey(const std::string& password) {
    std::string bytes = Utf8ToCp1252Exact(password);
    TSha1Digest digest = Sha1(bytes);
    TAesKey key;
    key.fill(0xFF);
    std::copy(digest.begin(), digest.end(), key.begin());
    BurnBytes(digest.data(), digest.size());
    BurnBytes(bytes.data(), bytes.size());
    return key;
  }

  bool decrypt_;
  TAes256 aes_;
  TAesBlock chain_{};
};

namespace {

void CodeBuffer(std::string& data, const std::string& password, int headerSize, bool decrypt) {
  const std::size_t start = std::min(data.size(), static_cast<std::size_t>(std::max(headerSize, 0)));
  TRijndaelCoder coder(password, decrypt);
  coder.Code(reinterpret_cast<uint8_t*>(data.data() + start), data.size() - start);
}

bool CodeFile(std::istream& source, const std::string& targetName, const std::string& password, int headerSize,
              bool decrypt) {
  std::unique_ptr<TSafeFileWriter> target;
  try {
    target = std::make_unique<TSafeFileWriter>(
        targetName, decrypt ? TSafeFileWriter::TMode::Private : TSafeFileWriter::TMode::KeepTargetMode);
  } catch (const std::exception&) {
    ShowError("Fout tijdens het openen van het bestand" + targetName);
    return false;
  }
  try {
    TRijndaelCoder coder(password, decrypt);
    CodeCipherStream(source, *target, headerSize, kRijndaelBlockSize,
               [&](uint8_t* p, std::size_t n) { coder.Code(p, n); });
    target->Commit();
    return true;
  } catch (const std::exception&) {
    target->Abandon();
    ShowError(decrypt ? "Fout tijdens het decrypten van het bestand."
                      : "Fout tijdens het versleutelen van het bestand. Bestand niet opgeslagen!");
    return false;
  }
}

}  // namespace
}  // namespace detail

TAesFileCoder::TAesFileCoder(const std::string& password, bool decrypt)
    : coder_(std::make_unique<detail::TRijndaelCoder>(password, decrypt)) {}

TAesFileCoder::~TAesFileCoder() = default;

void TAesFileCoder::Code(uint8_t* p, std::size_t n) { coder_->Code(p, n); }

void EncryptBufferWithPassword(std::string& data, const std::string& password, int headerSize) {
  detail::CodeBuffer(data, password, headerSize, false);
}

void DecryptBufferWithPassword(std::string& data, const std::string& password, int headerSize) {
  detail::CodeBuffer(data, password, headerSize, true);
}

bool EncryptFileWithPassword(std::istream& source, const std::string& targetName, const std::string& password,
                             int headerSize) {
  return detail::CodeFile(source, targetName, password, headerSize, false);
}

bool DecryptFileWithPassword(const std::string& sourceName, const std::string& targetName,
                             const std::string& password, int headerSize) {
  std::ifstream source(sourceName, std::ios::binary);
  if (!source) {
    ShowError("Fout tijdens het openen van het bestand" + sourceName);
    return false;
  }
  return detail::CodeFile(source, targetName, password, headerSize, true);
}

}  // namespace kv
