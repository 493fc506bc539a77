// The bytes of a record image that its decoded fields do not hold, kept small: only the runs of
// bytes that are not zero. A record this program made holds none and costs one pointer; a
// record read from a file keeps what the program does not interpret (reserved ranges, the list
// links of the old memory layout) and its strings' bytes behind the length byte, so that a
// string made shorter leaves the rest of the former one in place, as a fixed-size string field
// does. The transaction list holds hundreds of thousands of records, so its record keeps its
// image this way instead of as a whole array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

// Room for the runs of many images made together (the transactions of a book being read): taken
// from blocks of the heap one after the other and given back all at once when the room goes.
// The blocks are small enough to come from the heap a book is read on (engine/platform/
// KVLargeBlocks.h), beside the texts of the same transactions: on large pages of their own, each
// reading thread's room would fill its last large page only in part. An
// image whose runs lie in a room refers to them; its copies and whatever is moved out of it get
// runs of their own, so only the image itself depends on the room, and the room's owner keeps
// the room as long as the images in it.
class TRunRoom {
public:
  TRunRoom() = default;
  ~TRunRoom() { Clear(); }
  TRunRoom(const TRunRoom&) = delete;
  TRunRoom& operator=(const TRunRoom&) = delete;
  // n bytes (n at most kBlock) that stay until Clear or Rewind.
  uint8_t* Take(std::size_t n);
  // Gives every block back; no image may refer to the room any more.
  void Clear() noexcept;
  // Hands the blocks out again from the first, without giving them back: for as many images
  // again (a book read anew). No image may refer to the room any more.
  void Rewind() noexcept;
  // Gives back the blocks not handed out from since the last Rewind.
  void GiveBackUnused() noexcept;
  // Has a block ready to hand out from, so that the next Takes up to a block need no new one
  // (a thread about to take from it).
  void Reserve();
  static constexpr std::size_t kBlock = std::size_t{256} << 10;

private:
  std::vector<uint8_t*> blocks_;
  std::size_t used_ = 0;  // blocks handed out from, the last one partly
  uint8_t* at_ = nullptr;
  std::size_t left_ = 0;
};

namespace detail {
// The runs of `n` bytes that are not zero, as one allocation (nullptr when every byte is zero):
// a 16-bit total size, then per run a 16-bit offset, a 16-bit length and the bytes. Zero gaps
// shorter than a run's head stay inside the run.
std::unique_ptr<uint8_t[]> PackRuns(const uint8_t* bytes, std::size_t n);
// The same in `room` (nullptr when every byte is zero).
uint8_t* PackRunsIn(const uint8_t* bytes, std::size_t n, TRunRoom& room);
std::unique_ptr<uint8_t[]> CopyRuns(const uint8_t* runs);
// Writes the `n` bytes the runs stand for (zeros elsewhere).
void UnpackRuns(const uint8_t* runs, uint8_t* dst, std::size_t n);
uint8_t RunByte(const uint8_t* runs, std::size_t i);
}  // namespace detail

template <std::size_t N>
class TSparseImage {
public:
  static_assert(N <= 8192);  // the sizes and offsets of the runs fit 16 bits

  // One byte of the image to change (tests and repairs; rare, so it repacks the runs).
  class TByteRef {
  public:
    operator uint8_t() const { return detail::RunByte(owner_->runs_, i_); }
    TByteRef& operator=(uint8_t v) {
      uint8_t all[N];
      owner_->CopyTo(all);
      all[i_] = v;
      owner_->Assign(all);
      return *this;
    }

  private:
    friend class TSparseImage;
    TByteRef(TSparseImage* owner, std::size_t i) : owner_(owner), i_(i) {}
    TSparseImage* owner_;
    std::size_t i_;
  };

  TSparseImage() = default;
  ~TSparseImage() { Drop(); }
  TSparseImage(const TSparseImage& o) : runs_(o.runs_ ? detail::CopyRuns(o.runs_).release() : nullptr) {}
  // Runs of the image's own are taken over; runs in a room are copied.
  TSparseImage(TSparseImage&& o) noexcept { Take(o); }
  TSparseImage& operator=(const TSparseImage& o) {
    if (this != &o) Own(o.runs_ ? detail::CopyRuns(o.runs_).release() : nullptr);
    return *this;
  }
  TSparseImage& operator=(TSparseImage&& o) noexcept {
    if (this != &o) {
      Drop();
      Take(o);
    }
    return *this;
  }

  static constexpr std::size_t size() { return N; }
  uint8_t operator[](std::size_t i) const { return detail::RunByte(runs_, i); }
  TByteRef operator[](std::size_t i) { return TByteRef(this, i); }
  // True when every byte is zero.
  bool Empty() const { return !runs_; }

  // Takes the N bytes at `bytes`.
  void Assign(const uint8_t* bytes) { Own(detail::PackRuns(bytes, N).release()); }
  // The same with the runs in `room`, which must outlive this image.
  void AssignIn(const uint8_t* bytes, TRunRoom& room) {
    Drop();
    runs_ = detail::PackRunsIn(bytes, N, room);
    inRoom_ = runs_ != nullptr;
  }
  // Writes the N bytes to `dst`.
  void CopyTo(uint8_t* dst) const { detail::UnpackRuns(runs_, dst, N); }

private:
  void Drop() noexcept {
    if (!inRoom_) delete[] runs_;
    runs_ = nullptr;
    inRoom_ = false;
  }
  void Own(uint8_t* runs) noexcept {
    Drop();
    runs_ = runs;
  }
  // From an image being moved, which is left empty.
  void Take(TSparseImage& o) noexcept {
    runs_ = o.inRoom_ ? detail::CopyRuns(o.runs_).release() : o.runs_;
    o.runs_ = nullptr;
    o.inRoom_ = false;
  }
  uint8_t* runs_ = nullptr;  // nullptr: every byte zero
  bool inRoom_ = false;      // the runs lie in a room, not owned
};

}  // namespace kv
