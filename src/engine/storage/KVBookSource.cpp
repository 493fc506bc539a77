#include "engine/storage/KVBookSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "engine/core/KVCryptoPrimitives.h"
#include "engine/core/KVRijnDaelEncrypt.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVLargeBlocks.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVReadBookFile.h"

namespace kv {

namespace {

constexpr std::size_t kAesBlock = 16;
// From this size on a buffer of plain bytes lies on large pages.
constexpr std::size_t kLargePlainBuffer = std::size_t{512} << 10;

}  // namespace

void TPlainBuffer::Free() noexcept {
  if (!bytes_) return;
  BurnBytes(bytes_, capacity_);
  if (large_) FreeLargeBlock(bytes_, capacity_);
  else delete[] bytes_;
  bytes_ = nullptr;
  capacity_ = 0;
}

uint8_t* TPlainBuffer::Room(std::size_t n) { return Grow(n, 0); }

uint8_t* TPlainBuffer::Grow(std::size_t n, std::size_t keep) {
  if (n <= capacity_) return bytes_;
  const bool large = n >= kLargePlainBuffer;
  auto* grown = large ? static_cast<uint8_t*>(MapLargeBlock(n)) : new uint8_t[n];
  if (!grown) throw std::bad_alloc();
  if (keep > 0) std::memcpy(grown, bytes_, std::min(keep, capacity_));
  Free();
  bytes_ = grown;
  capacity_ = n;
  large_ = large;
  return bytes_;
}

void TMemoryBookBytes::Read(uint64_t at, uint8_t* p, std::size_t n) {
  if (at > bytes_.size() || n > bytes_.size() - at) throw TBookFileError(kBookFileTruncated);
  std::memcpy(p, bytes_.data() + at, n);
}

TBookFileBytes::TBookFileBytes(const std::string& path) : path_(path), file_(path) {
  // The reader goes through the file once, front to back (the one look ahead aside).
  ::posix_fadvise(file_.Fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

void TBookFileBytes::Read(uint64_t at, uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t got = ::pread(file_.Fd(), p, n, static_cast<off_t>(at));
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
  BurnBytes(password_.data(), password_.size());
}

TBookPlainSource TBookPlainSource::Plain(TBookBytesSupplier& bytes, std::size_t pieceSize) {
  return TBookPlainSource(bytes, TCipher::None, 0, 1, pieceSize);
}

TBookPlainSource TBookPlainSource::Scrambled(TBookBytesSupplier& bytes, const TFileKey& key, std::size_t pieceSize) {
  TBookPlainSource s(bytes, TCipher::Scrambler, kScramblerPlainLength, kScrambleBlockSize, pieceSize);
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
  TPlainBuffer room;
  std::memcpy(dst, ReadApart(at, n, room), n);
}

const uint8_t* TBookPlainSource::ReadApart(uint64_t at, std::size_t n, TPlainBuffer& room) const {
  const uint64_t size = Size();
  if (at > size || n > size - at) throw TBookFileError(kBookFileTruncated);
  // What lies in the plain front comes as it is stored; the rest by its whole blocks, a short
  // last piece of the file along whole, as its pad follows from the block before it.
  const uint64_t from = at < header_ || cipher_ == TCipher::None ? at : header_ + (at - header_) / block_ * block_;
  const uint64_t to = at + n <= header_ || cipher_ == TCipher::None
                          ? at + n
                          : std::min<uint64_t>(size, header_ + (at + n - header_ + block_ - 1) / block_ * block_);
  // AES chains each block to the cipher block before it: a fresh coder fed that block first
  // deciphers the rest as the whole file would.
  const std::size_t lead = cipher_ == TCipher::Aes && from > header_ ? block_ : 0;
  uint8_t* p = room.Room(static_cast<std::size_t>(to - from) + lead);
  bytes_->Read(from - lead, p, static_cast<std::size_t>(to - from) + lead);
  if (to > header_ && cipher_ != TCipher::None) {
    const std::size_t plain = from < header_ ? static_cast<std::size_t>(header_ - from) : 0;
    uint8_t* q = p + plain;
    const std::size_t m = static_cast<std::size_t>(to - from) + lead - plain;
    if (cipher_ == TCipher::Scrambler) scrambler_->Code(q, m);
    else TAesFileCoder(password_, true).Code(q, m);
  }
  return p + lead + (at - from);
}

std::size_t TBookPlainSource::ApartRoom(std::size_t n) const {
  // The whole blocks around the bytes, and the block in front of them for AES.
  return cipher_ == TCipher::None ? n : n + 3 * block_;
}

uint64_t TBookPlainSource::SeekTo(uint64_t at) {
  if (at > Size()) throw TBookFileError(kBookFileTruncated);
  if (at <= header_ || cipher_ == TCipher::None) {
    pos_ = at;
    return pos_;
  }
  pos_ = header_ + (at - header_) / block_ * block_;
  if (aes_) {
    // The chain goes on from the cipher block in front of the new position.
    aes_ = std::make_unique<TAesFileCoder>(password_, true);
    if (pos_ > header_) {
      uint8_t before[kAesBlock];
      bytes_->Read(pos_ - kAesBlock, before, kAesBlock);
      aes_->Code(before, kAesBlock);
      BurnBytes(before, kAesBlock);
    }
  }
  return pos_;
}

TImageCursor::TImageCursor(std::string_view image)
    : data_(reinterpret_cast<const uint8_t*>(image.data())), size_(image.size()), end_(image.size()) {}

TImageCursor::TImageCursor(TBookPlainSource& source)
    : source_(&source), size_(static_cast<std::size_t>(source.Size())) {}

TImageCursor::~TImageCursor() = default;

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
  if (buf_.Capacity() < n + piece) {
    // What was not taken yet moves to the front of the grown buffer.
    if (rest > 0 && at_ > 0) std::memmove(buf_.Data(), buf_.Data() + at_, rest);
    buf_.Grow(std::max(n + piece, 2 * piece), rest);
  } else if (rest > 0) {
    std::memmove(buf_.Data(), buf_.Data() + at_, rest);
  }
  data_ = buf_.Data();
  start_ += at_;
  at_ = 0;
  end_ = rest;
  // Room for one more piece stays while fewer than n bytes are there: rest < n.
  while (end_ < n) {
    const std::size_t got = source_->Next(buf_.Data() + end_);
    if (got == 0) throw TBookFileError(kBookFileTruncated);
    end_ += got;
  }
}

const uint8_t* TImageCursor::ReadApart(std::size_t at, std::size_t n, TPlainBuffer& room) const {
  if (at > size_ || n > size_ - at) throw TBookFileError(kBookFileTruncated);
  return source_ ? source_->ReadApart(at, n, room) : data_ + at;
}

std::size_t TImageCursor::ApartRoom(std::size_t n) const { return source_ ? source_->ApartRoom(n) : 0; }

void TImageCursor::Skip(std::size_t n) {
  if (n > Left()) throw TBookFileError(kBookFileTruncated);
  if (!source_ || n <= end_ - at_) {
    at_ += n;
    return;
  }
  // The buffered bytes are passed; the source goes on from the block that holds the target.
  const std::size_t target = Pos() + n;
  const auto from = static_cast<std::size_t>(source_->SeekTo(target));
  start_ = from;
  at_ = end_ = 0;
  if (target > from) {
    Refill(target - from);
    at_ = target - from;
  }
}

void TImageCursor::Peek(std::size_t at, uint8_t* dst, std::size_t n) {
  if (at > size_ || n > size_ - at) throw TBookFileError(kBookFileTruncated);
  if (source_) source_->Peek(at, dst, n);
  else std::memcpy(dst, data_ + at, n);
}

}  // namespace kv
