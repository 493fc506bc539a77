/*
 * Makes a zip archive in memory with libzip: an archive is opened over a growing buffer, takes the
 * parts one by one and is closed, after which the finished bytes are read back from that same
 * buffer. Each failure ends in a std::runtime_error. The message is copied into a string before
 * the library object that holds it is released.
 */
#include "engine/components/grid/KVZipBuilder.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace kv {

namespace detail {
namespace {

// Throws the message of an error the caller made (and so releases).
[[noreturn]] void ThrowZipError(const std::string& what, zip_error_t* error) {
  const std::string message = what + ": " + zip_error_strerror(error);
  zip_error_fini(error);
  throw std::runtime_error(message);
}

// Throws the message of an error a source keeps.
[[noreturn]] void ThrowSourceError(zip_source_t* source) {
  throw std::runtime_error(std::string("zip: ") + zip_error_strerror(zip_source_error(source)));
}

struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};

}  // namespace
}  // namespace detail

std::string BuildZip(const std::vector<TZipPart>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, detail::SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) detail::ThrowZipError("zip", &error);
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (archive == nullptr) detail::ThrowZipError("zip", &error);
  zip_error_fini(&error);
  // The archive hands its source back when closed; the buffer then holds the finished bytes.
  zip_source_keep(buffer.get());

  for (const TZipPart& part : parts) {
    // The zero at the end means that libzip neither copies nor frees the data. It reads it in
    // zip_close, so parts must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, part.Data.data(), part.Data.size(), 0);
    const zip_int64_t index =
        data == nullptr ? -1 : zip_file_add(archive, part.Name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // The archive owns the source only after a successful add; on failure it is freed here. A
    // repeated name is no failure, since ZIP_FL_OVERWRITE replaces the earlier entry.
    if (index < 0) {
      if (data != nullptr) zip_source_free(data);
      const std::string message = part.Name + ": " + zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error(message);
    }
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), part.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 0) != 0) {
      const std::string message = part.Name + ": " + zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error(message);
    }
  }
  // Compression and writing happen here. A failed close leaves the archive open, so it still has
  // to be discarded.
  if (zip_close(archive) != 0) {
    const std::string message = std::string("zip: ") + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
  }

  if (zip_source_open(buffer.get()) != 0) detail::ThrowSourceError(buffer.get());
  std::string bytes;
  char block[65536];
  for (;;) {
    // Each read returns at most one block, and zero marks the end.
    const zip_int64_t n = zip_source_read(buffer.get(), block, sizeof block);
    if (n < 0) {
      zip_source_close(buffer.get());
      detail::ThrowSourceError(buffer.get());
    }
    if (n == 0) break;
    bytes.append(block, static_cast<std::size_t>(n));
  }
  zip_source_close(buffer.get());
  return bytes;
}

}  // namespace kv
