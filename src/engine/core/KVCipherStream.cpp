/*
 * Feeds a stream through a caller's cipher callback in fixed blocks, and answers the size and
 * folder questions that a check for free space needs. Committing or abandoning the writer is left
 * to the caller.
 */
#include "engine/core/KVCipherStream.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace kv::detail {

namespace {

// Reads up to n bytes; fewer only at the end of the data.
std::size_t ReadUpTo(std::istream& in, char* buf, std::size_t n) {
  in.read(buf, static_cast<std::streamsize>(n));
  if (in.bad()) throw std::runtime_error("leesfout");
  const auto got = static_cast<std::size_t>(in.gcount());
  // A short read sets both bits, though the end of the data is no error here; clearing them leaves
  // the stream usable.
  if (got < n) in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
  return got;
}

}  // namespace

void CodeCipherStream(std::istream& in, TSafeFileWriter& out, int headerSize, std::size_t blockSize,
                const std::function<void(uint8_t* block, std::size_t n)>& code) {
  in.clear();
  in.seekg(0);
  if (!in) throw std::runtime_error("bestand niet te lezen");
  std::vector<char> buf(std::max<std::size_t>(blockSize, headerSize > 0 ? static_cast<std::size_t>(headerSize) : 0));
  const std::size_t header = ReadUpTo(in, buf.data(), headerSize > 0 ? static_cast<std::size_t>(headerSize) : 0);
  out.Write(buf.data(), header);
  if (header < static_cast<std::size_t>(std::max(headerSize, 0))) return;
  for (;;) {
    const std::size_t n = ReadUpTo(in, buf.data(), blockSize);
    if (n == 0) break;
    code(reinterpret_cast<uint8_t*>(buf.data()), n);
    out.Write(buf.data(), n);
    // With blocks of 8000, 10000 bytes after the header go as 8000 and 2000, and the short one
    // ends the loop; 16000 end on an empty read.
    if (n < blockSize) break;
  }
}

int64_t CipherSourceSize(std::istream& in) {
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A failed seek or tell leaves failbit set, which would make the seek back to the start fail
  // too.
  in.clear();
  in.seekg(0);
  return size < 0 ? -1 : static_cast<int64_t>(size);
}

std::string CipherTargetFolder(const std::string& fileName) {
  const std::string folder = std::filesystem::path(fileName).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace kv::detail
