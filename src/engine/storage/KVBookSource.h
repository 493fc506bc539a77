// The plain bytes of a book file handed out piece by piece: the file's bytes from an open file
// or from memory, deciphered one piece at a time (the scrambler's 8000-byte blocks, AES's
// 16-byte chain), and the cursor the reader walks them with. A book is never held whole, plain
// or enciphered, while it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/KVCodeer.h"
#include "engine/platform/KVSafeFile.h"

namespace kv {

class TAesFileCoder;

// About 1 MiB: every piece but the last is cut down to whole blocks of the book's cipher.
constexpr std::size_t kBookPieceSize = std::size_t{1} << 20;

// Room for plain bytes of a book read apart from the pieces (one thread's share of the
// transactions): overwritten before it is given back, also when it grows.
// A large one lies on large pages of its own (a piece of a book is a megabyte: filled on small
// pages, it would stop at each of them).
class TPlainBuffer {
public:
  TPlainBuffer() = default;
  ~TPlainBuffer() { Free(); }
  TPlainBuffer(const TPlainBuffer&) = delete;
  TPlainBuffer& operator=(const TPlainBuffer&) = delete;
  // Room for n bytes; what it held before is gone.
  uint8_t* Room(std::size_t n);
  // The same, keeping the first `keep` bytes it held.
  uint8_t* Grow(std::size_t n, std::size_t keep);
  uint8_t* Data() const { return bytes_; }
  std::size_t Capacity() const { return capacity_; }
  // Overwrites the bytes and gives them back (a thread done with its share, before the end).
  void Free() noexcept;

private:
  uint8_t* bytes_ = nullptr;
  std::size_t capacity_ = 0;
  bool large_ = false;
};

// The bytes of a book file as they are stored, read at any offset.
class TBookBytesSupplier {
public:
  virtual ~TBookBytesSupplier() = default;
  virtual uint64_t Size() const = 0;
  // Exactly n bytes from `at` on. A file that holds fewer than its size said throws
  // TBookFileError ("korter dan de boekhouding aangeeft"), one that cannot be read
  // std::system_error. Several threads may read at once.
  virtual void Read(uint64_t at, uint8_t* p, std::size_t n) = 0;
};

// Bytes in memory (the caller keeps them alive).
class TMemoryBookBytes : public TBookBytesSupplier {
public:
  explicit TMemoryBookBytes(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  void Read(uint64_t at, uint8_t* p, std::size_t n) override;

private:
  std::string_view bytes_;
};

// A plain file on disk, read with pread; the size is the one the file had when it was opened.
// Opening throws std::system_error for a file that cannot be opened and TNotARegularFile for
// what is no plain file (a FIFO, a device, a folder), without waiting on it.
class TBookFileBytes : public TBookBytesSupplier {
public:
  explicit TBookFileBytes(const std::string& path);
  uint64_t Size() const override { return file_.Stamp().Size; }
  void Read(uint64_t at, uint8_t* p, std::size_t n) override;
  // The file as it was opened.
  const TFileStamp& Stamp() const { return file_.Stamp(); }

private:
  std::string path_;
  TRegularFile file_;
};

// The plain bytes of a book file in file order, one piece per Next: the plain front as it is
// stored, the rest deciphered. Besides, Peek deciphers a few bytes anywhere without disturbing
// the order.
class TBookPlainSource {
public:
  // A book whose bytes are its plain image.
  static TBookPlainSource Plain(TBookBytesSupplier& bytes, std::size_t pieceSize = kBookPieceSize);
  // A scrambled book, its first kScramblerPlainLength bytes plain.
  static TBookPlainSource Scrambled(TBookBytesSupplier& bytes, const TFileKey& key,
                                    std::size_t pieceSize = kBookPieceSize);
  // An AES book, its first kAesPlainLength bytes plain.
  static TBookPlainSource Aes(TBookBytesSupplier& bytes, const std::string& password,
                              std::size_t pieceSize = kBookPieceSize);

  TBookPlainSource(TBookPlainSource&&) noexcept;
  ~TBookPlainSource();

  uint64_t Size() const { return bytes_->Size(); }
  // The longest piece Next hands out: the piece size asked for, cut down to whole cipher
  // blocks (at least one).
  std::size_t PieceSize() const { return piece_; }
  // Writes the next piece to `dst`, which has room for PieceSize() bytes; 0 at the end.
  std::size_t Next(uint8_t* dst);
  // The n plain bytes at `at` (at + n within the file), read and deciphered apart from Next:
  // the scrambler's blocks stand alone, and an AES block is chained from the cipher block
  // before it.
  void Peek(uint64_t at, uint8_t* dst, std::size_t n);
  // The same into `room`, where the n plain bytes start at the pointer returned. It leaves the
  // source as it is, so several threads may read apart at once, each into a room of its own.
  const uint8_t* ReadApart(uint64_t at, std::size_t n, TPlainBuffer& room) const;
  // The room a ReadApart of n bytes needs at most.
  std::size_t ApartRoom(std::size_t n) const;
  // Next goes on from `at` (within the file): the piece from the block that holds it, which
  // SeekTo returns.
  uint64_t SeekTo(uint64_t at);

private:
  enum class TCipher { None, Scrambler, Aes };
  TBookPlainSource(TBookBytesSupplier& bytes, TCipher cipher, std::size_t header, std::size_t block,
                   std::size_t pieceSize);
  void Decipher(uint8_t* p, std::size_t n);

  TBookBytesSupplier* bytes_;
  TCipher cipher_;
  std::size_t header_;  // the plain front
  std::size_t block_;   // the cipher's block
  std::size_t piece_;
  uint64_t pos_ = 0;
  std::string password_;
  std::unique_ptr<TFileScrambler> scrambler_;
  std::unique_ptr<TAesFileCoder> aes_;
};

// Reads forward through the plain bytes of a book: a whole image in memory, or a source's
// pieces in a buffer that keeps what was not taken yet. Positions, sizes and the checks of
// counts are those of the whole file. The buffer is overwritten before it is given back.
class TImageCursor {
public:
  explicit TImageCursor(std::string_view image);
  explicit TImageCursor(TBookPlainSource& source);
  ~TImageCursor();
  TImageCursor(const TImageCursor&) = delete;
  TImageCursor& operator=(const TImageCursor&) = delete;

  std::size_t Size() const { return size_; }
  std::size_t Pos() const { return start_ + at_; }
  std::size_t Left() const { return size_ - Pos(); }
  bool AtEnd() const { return Pos() >= size_; }

  // The next n bytes, valid until the next Take. Throws TBookFileError when fewer are left.
  const uint8_t* Take(std::size_t n);
  int32_t Int32();
  uint8_t Byte() { return *Take(1); }

  // A count of records of `size` bytes that must follow.
  int Count(int32_t n, std::size_t size, const std::string& name) const;

  // The n bytes at file offset `at` (at + n within the file), wherever the cursor stands.
  void Peek(std::size_t at, uint8_t* dst, std::size_t n);
  // The same, valid while `room` is untouched (and the cursor lives), without disturbing the
  // cursor: several threads may read apart at once, each into a room of its own.
  const uint8_t* ReadApart(std::size_t at, std::size_t n, TPlainBuffer& room) const;
  // The room a ReadApart of n bytes needs at most (none for a whole image in memory).
  std::size_t ApartRoom(std::size_t n) const;
  // Goes n bytes on, as Take(n) does, without handing them out; no more is read of them.
  void Skip(std::size_t n);

private:
  void Refill(std::size_t n);

  TBookPlainSource* source_ = nullptr;
  const uint8_t* data_ = nullptr;  // the image, or the buffer
  std::size_t size_ = 0;           // of the file
  std::size_t start_ = 0;          // the file offset of data_[0]
  std::size_t at_ = 0;             // the next byte in data_
  std::size_t end_ = 0;            // the bytes in data_
  TPlainBuffer buf_;
};

}  // namespace kv
