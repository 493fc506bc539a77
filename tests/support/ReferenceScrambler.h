// The book file's scrambler as it was first written, three remainders per byte. Tests compare
// the program's table-driven scrambler with it, so that every file written before and after
// has the same bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/KVCodeer.h"

namespace kv::test {

inline void ReferenceScramble(std::string& data, std::size_t header, bool decode, const TFileKey& k) {
  for (std::size_t pos = header; pos < data.size(); pos += kScrambleBlockSize) {
    const std::size_t n = std::min<std::size_t>(kScrambleBlockSize, data.size() - pos);
    auto* p = reinterpret_cast<uint8_t*>(data.data() + pos);
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t i = j + 1;
      const auto mix = static_cast<uint8_t>(k[i % 10] ^ (i % 255));
      if (decode) {
        p[j] = static_cast<uint8_t>(static_cast<uint8_t>(p[j] ^ mix) - k[i % 9]);
      } else {
        p[j] = static_cast<uint8_t>(static_cast<uint8_t>(p[j] + k[i % 9]) ^ mix);
      }
    }
  }
}

}  // namespace kv::test
