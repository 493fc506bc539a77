// Memory for the program's few very large arrays (the data grid's cell store of a list of
// hundreds of thousands of rows): a block of several megabytes is asked to be backed by large
// pages before it is first written, so that filling it does not stop at every small page.
#pragma once

#include <cstddef>

namespace kv {

// Blocks from this size on are advised.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;

// Advises the whole large pages inside [block, block + bytes) to be backed by large pages.
// Advice only: memory without it works the same. Nothing for a block under kLargeBlockBytes.
void AdviseLargePages(void* block, std::size_t bytes) noexcept;

}  // namespace kv
