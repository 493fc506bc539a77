// Input streams that misbehave on purpose: one that fails part of the way through, and one that
// claims to be far larger than any disk.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace kv::test {

class TFailingBuf : public std::streambuf {
public:
  // Gives the first `failAt` bytes of `data`, then fails; seeking to the end reports `claimedSize`.
  TFailingBuf(std::string data, std::size_t failAt, int64_t claimedSize = -1)
      : data_(std::move(data)), failAt_(failAt), claimed_(claimedSize < 0 ? static_cast<int64_t>(data_.size()) : claimedSize) {
    Reset();
  }

protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    throw std::runtime_error("leesfout op de schijf");
  }
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    if (dir == std::ios_base::end && off == 0) {
      atEnd_ = true;
      return pos_type(claimed_);
    }
    if (dir == std::ios_base::cur && off == 0) return pos_type(atEnd_ ? claimed_ : gptr() - eback());
    if (dir == std::ios_base::beg && off == 0) return seekpos(0, std::ios_base::in);
    return pos_type(off_type(-1));
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
    if (pos != pos_type(0)) return pos_type(off_type(-1));
    Reset();
    return pos;
  }

private:
  void Reset() {
    atEnd_ = false;
    char* b = data_.data();
    setg(b, b, b + std::min(failAt_, data_.size()));
  }
  std::string data_;
  std::size_t failAt_;
  int64_t claimed_;
  bool atEnd_ = false;
};

}  // namespace kv::test
