// The settings record `Opties`: the 1599 bytes of settings that travel with every book and
// fill the defaults file. Until its fields are laid out, it carries the image unchanged.
#pragma once

#include <array>
#include <cstdint>

namespace kv {

constexpr int kOptiesSize = 1599;

struct TOpties {
  std::array<uint8_t, kOptiesSize> raw{};
};

}  // namespace kv
