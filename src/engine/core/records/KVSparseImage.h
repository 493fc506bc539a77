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

namespace kv {

namespace detail {
// The runs of `n` bytes that are not zero, as one allocation (nullptr when every byte is zero):
// a 16-bit total size, then per run a 16-bit offset, a 16-bit length and the bytes. Zero gaps
// shorter than a run's head stay inside the run.
std::unique_ptr<uint8_t[]> PackRuns(const uint8_t* bytes, std::size_t n);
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
    operator uint8_t() const { return detail::RunByte(owner_->runs_.get(), i_); }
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
  TSparseImage(const TSparseImage& o) : runs_(o.runs_ ? detail::CopyRuns(o.runs_.get()) : nullptr) {}
  TSparseImage(TSparseImage&&) noexcept = default;
  TSparseImage& operator=(const TSparseImage& o) {
    if (this != &o) runs_ = o.runs_ ? detail::CopyRuns(o.runs_.get()) : nullptr;
    return *this;
  }
  TSparseImage& operator=(TSparseImage&&) noexcept = default;

  static constexpr std::size_t size() { return N; }
  uint8_t operator[](std::size_t i) const { return detail::RunByte(runs_.get(), i); }
  TByteRef operator[](std::size_t i) { return TByteRef(this, i); }
  // True when every byte is zero.
  bool Empty() const { return !runs_; }

  // Takes the N bytes at `bytes`.
  void Assign(const uint8_t* bytes) { runs_ = detail::PackRuns(bytes, N); }
  // Writes the N bytes to `dst`.
  void CopyTo(uint8_t* dst) const { detail::UnpackRuns(runs_.get(), dst, N); }

private:
  std::unique_ptr<uint8_t[]> runs_;
};

}  // namespace kv
