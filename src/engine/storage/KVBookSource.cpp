#include "engine/storage/KVBookSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/KVCryptoPrimitives.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVReadBookFile.h"

namespace kv {

namespace {

constexpr std::size_t kAesBlock = 16;

// A buffer of plain bytes that is overwritten when it goes.
struct TBurnedBytes {
  explicit TBurnedBytes(std::size_t n) : bytes(n) {}
  ~TBurnedBytes() { BurnBytes(bytes.data(), bytes.size()); }
  std::vector<uint8_t> bytes;
};

}  // namespace

void TMemoryBookBytes::Read(uint64_t at, uint8_t* p, std::size_t n) {
  if (at > bytes_.size() || n > bytes_.size() - at) throw TBookFileError(kBookFileTruncated);
  std::memcpy(p, bytes_.data() + at, n);
}

TBookFileBytes::TBookFileBytes(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path);
  struct stat st {};
  int err = 0;
  if (::fstat(fd_, &st) != 0) err = errno;
  else if (S_ISDIR(st.st_mode)) err = EISDIR;  // a folder opens, but holds no bytes to read
  if (err != 0) {
    ::close(fd_);
    throw std::system_error(err, std::generic_category(), path);
  }
  size_ = static_cast<uint64_t>(st.st_size);
  // The reader goes through the file once, front to back (the one look ahead aside).
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TBookFileBytes::~TBookFileBytes() {
  if (fd_ >= 0) ::close(fd_);
}

void TBookFileBytes::Read(uint64_t at, uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(at));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), path_);
    }
    if (got == 0) throw TBookFileError(kBookFileTruncated);  // the file became shorter
    p += got;
    at += static_cast<uint64_t>(got);
    n -= static_cast<std::size_t>(got);
  }
}

TBookPlainSource::TBookPlainSource(TBookBytesSupplier& bytes, TCipher cipher, std::size_t header, std::size_t block,
                                   std::size_t pieceSize)
    : bytes_(&bytes), cipher_(cipher), header_(header), block_(block),
      piece_(std::max(block, pieceSize / block * block)) {}

TBookPlainSource::TBookPlainSource(TBookPlainSource&&) noexcept = default;

TBookPlainSource::~TBookPlainSource() {
  BurnBytes(key_.data(), key_.size());
  BurnBytes(password_.data(), password_.size());
}

TBookPlainSource TBookPlainSource::Plain(TBookBytesSupplier& bytes, std::size_t pieceSize) {
  return TBookPlainSource(bytes, TCipher::None, 0, 1, pieceSize);
}

TBookPlainSource TBookPlainSource::Scrambled(TBookBytesSupplier& bytes, const TFileKey& key, std::size_t pieceSize) {
  TBookPlainSource s(bytes, TCipher::Scrambler, kScramblerPlainLength, kScrambleBlockSize, pieceSize);
  s.key_ = key;
  s.scrambler_ = std::make_unique<TFileScrambler>(key, true);
  return s;
}

TBookPlainSource TBookPlainSource::Aes(TBookBytesSupplier& bytes, const std::string& password, std::size_t pieceSize) {
  TBookPlainSource s(bytes, TCipher::Aes, kAesPlainLength, kAesBlock, pieceSize);
  s.password_ = password;
  s.aes_ = std::make_unique<TAesFileCoder>(password, true);
  return s;
}

void TBookPlainSource::Decipher(uint8_t* p, std::size_t n) {
  if (scrambler_) scrambler_->Code(p, n);
  else if (aes_) aes_->Code(p, n);
}

std::size_t TBookPlainSource::Next(uint8_t* dst) {
  const uint64_t size = Size();
  if (pos_ >= size) return 0;
  // The plain front comes as it is stored; the pieces after it start on a block.
  const uint64_t end = pos_ < header_ ? std::min<uint64_t>(header_, size) : size;
  const auto n = static_cast<std::size_t>(std::min<uint64_t>(piece_, end - pos_));
  bytes_->Read(pos_, dst, n);
  if (pos_ >= header_) Decipher(dst, n);
  pos_ += n;
  return n;
}

void TBookPlainSource::Peek(uint64_t at, uint8_t* dst, std::size_t n) {
  const uint64_t size = Size();
  if (at > size || n > size - at) throw TBookFileError(kBookFileTruncated);
  // What lies in the plain front.
  if (at < header_) {
    const auto front = static_cast<std::size_t>(std::min<uint64_t>(n, header_ - at));
    bytes_->Read(at, dst, front);
    at += front;
    dst += front;
    n -= front;
  }
  if (n == 0) return;
  if (cipher_ == TCipher::None) {
    bytes_->Read(at, dst, n);
    return;
  }
  // The whole blocks that hold the bytes; a short last piece of the file goes along whole, as
  // its pad follows from the block before it.
  const uint64_t from = header_ + (at - header_) / block_ * block_;
  const uint64_t to = std::min<uint64_t>(size, header_ + (at + n - header_ + block_ - 1) / block_ * block_);
  // AES chains each block to the cipher block before it: a fresh coder fed that block first
  // deciphers the rest as the whole file would.
  const std::size_t lead = cipher_ == TCipher::Aes && from > header_ ? block_ : 0;
  TBurnedBytes part(static_cast<std::size_t>(to - from) + lead);
  bytes_->Read(from - lead, part.bytes.data(), part.bytes.size());
  if (cipher_ == TCipher::Scrambler) {
    TFileScrambler(key_, true).Code(part.bytes.data(), part.bytes.size());
  } else {
    TAesFileCoder(password_, true).Code(part.bytes.data(), part.bytes.size());
  }
  std::memcpy(dst, part.bytes.data() + lead + (at - from), n);
}

TImageCursor::TImageCursor(std::string_view image)
    : data_(reinterpret_cast<const uint8_t*>(image.data())), size_(image.size()), end_(image.size()) {}

TImageCursor::TImageCursor(TBookPlainSource& source)
    : source_(&source), size_(static_cast<std::size_t>(source.Size())) {}

TImageCursor::~TImageCursor() {
  if (buf_) BurnBytes(buf_.get(), capacity_);
}

const uint8_t* TImageCursor::Take(std::size_t n) {
  if (n > Left()) throw TBookFileError(kBookFileTruncated);
  if (n > end_ - at_) Refill(n);
  const uint8_t* q = data_ + at_;
  at_ += n;
  return q;
}

int32_t TImageCursor::Int32() { return GetInt32(Take(4)); }

int TImageCursor::Count(int32_t n, std::size_t size, const std::string& name) const {
  if (n < 0 || static_cast<uint64_t>(n) * size > Left()) throw TBookFileError(CorruptCountMessage(name));
  return n;
}

// Keeps the bytes not yet taken at the front and adds pieces behind them until n are there.
// Only a Take longer than the buffer can hold next to a piece makes it grow.
void TImageCursor::Refill(std::size_t n) {
  const std::size_t piece = source_->PieceSize();
  const std::size_t rest = end_ - at_;
  if (!buf_ || capacity_ < n + piece) {
    const std::size_t capacity = std::max(n + piece, 2 * piece);
    auto grown = std::make_unique<uint8_t[]>(capacity);
    if (rest > 0) std::memcpy(grown.get(), data_ + at_, rest);
    if (buf_) BurnBytes(buf_.get(), capacity_);
    buf_ = std::move(grown);
    capacity_ = capacity;
  } else if (rest > 0) {
    std::memmove(buf_.get(), buf_.get() + at_, rest);
  }
  data_ = buf_.get();
  start_ += at_;
  at_ = 0;
  end_ = rest;
  // Room for one more piece stays while fewer than n bytes are there: rest < n.
  while (end_ < n) {
    const std::size_t got = source_->Next(buf_.get() + end_);
    if (got == 0) throw TBookFileError(kBookFileTruncated);
    end_ += got;
  }
}

void TImageCursor::Peek(std::size_t at, uint8_t* dst, std::size_t n) {
  if (at > size_ || n > size_ - at) throw TBookFileError(kBookFileTruncated);
  if (source_) source_->Peek(at, dst, n);
  else std::memcpy(dst, data_ + at, n);
}

}  // namespace kv
