// What the two file ciphers share: a plain header copied as it is, the rest passed through the
// cipher block by block into a file that replaces its target only when complete, and the
// free-space check of the target's file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "engine/platform/KVSafeFile.h"

namespace kv::detail {

// Copies the first `headerSize` bytes of `in` (from its start) to `out` unchanged, then passes
// the rest through `code` in blocks of `blockSize` bytes, stopping after a shorter block; a
// read that gives nothing writes nothing. Throws on a read or write error.
void CodeCipherStream(std::istream& in, TSafeFileWriter& out, int headerSize, std::size_t blockSize,
                const std::function<void(uint8_t* block, std::size_t n)>& code);

// The number of bytes of `in`, which is left positioned at its start; -1 when unknown.
int64_t CipherSourceSize(std::istream& in);

// The folder of a file name, "." for a bare name.
std::string CipherTargetFolder(const std::string& fileName);

}  // namespace kv::detail
