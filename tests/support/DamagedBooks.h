// The damaged books of the tests: the sample book, or the full book (FullBook.h, every record
// kind with every field filled), with one count of its counts block zeroed. Every block after
// that count is read from the wrong place, so every record codec after it meets bytes of another
// record; such a book must never be taken for a book and saved over its file.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "BookFileTestUtil.h"
#include "FullBook.h"
#include "TestPaths.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv::test {

// The bytes of a book file with one count zeroed.
inline std::string ZeroedBookCount(std::string bytes, TBookCount zeroed) {
  const std::size_t at = kCountsOffset + 4 * static_cast<std::size_t>(zeroed);
  std::memset(bytes.data() + at, 0, 4);
  return bytes;
}

// Writes the damaged sample book to `to` and gives its bytes.
inline std::string WriteDamagedSampleBook(const std::filesystem::path& to, TBookCount zeroed) {
  const std::string bytes = ZeroedBookCount(ReadFileBytes(ShareDir() / "data" / "KVVoorbeeld.KVD"), zeroed);
  WriteFileBytes(to, bytes);
  return bytes;
}

// The full book's file as a save writes it without a password (the counts block, like the
// sample book's, then lies in the file's plain front), closed as after the end of a run. The
// caller's dialog host stays installed.
inline std::string FullBookFileBytes() {
  TDialogHost& caller = DialogHost();
  std::string bytes;
  {
    TBookFiles f;
    FillFullBook(f.book, f.session);
    f.state.CurrentPassword = kGeenWachtwoord;
    if (KVStoreFiles2(f.ctx, true, TSaveStamp{17, 29, TestNow()})) bytes = ReadFileBytes(f.Path());
  }
  InstallDialogHost(&caller);
  return bytes;
}

}  // namespace kv::test
