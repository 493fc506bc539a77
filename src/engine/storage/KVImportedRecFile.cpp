/*
 * Loads the marks of imported statement lines from the side file into book.ImportedRecs, replacing
 * what the list held. The count afterwards shows the outcome: one empty entry without a side file,
 * one entry for each whole record with it, and none after a read error.
 */
#include "engine/storage/KVImportedRecFile.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVFmxUtils.h"

namespace kv {

std::string ImportedRecFileName(const std::string& bookPath) { return RemoveExtension(bookPath) + ".KIR"; }

void OpenImportedRecFile(Book& book, const std::string& bookPath) {
  std::string side = ImportedRecFileName(bookPath);
  // The extension may be written in any case.
  const std::size_t slash = side.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : side.substr(0, slash + 1);
  const std::string found = FindFileIgnoringCase(folder, side.substr(folder.size()));
  if (!found.empty()) side = found;

  book.ImportedRecs.SetCount(1);
  if (found.empty()) {
    book.ImportedRecs[1] = ImportedRec{};
    return;
  }
  try {
    std::ifstream in(side, std::ios::binary);
    if (!in) throw std::system_error(errno, std::generic_category(), side);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::system_error(errno, std::generic_category(), side);
    // The division drops an incomplete last record: 30 bytes in records of 9 give 3.
    const int n = static_cast<int>(bytes.size() / ImportedRec::kSize);
    book.ImportedRecs.SetCount(n);
    if (n == 0) return;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    ReadRecord(p, book.ImportedRecs[1]);
    const ImportedRec& header = book.ImportedRecs[1];
    if (header.Rekening != kImportedRecHeaderMark || header.Code != kImportedRecHeaderMark) return;
    // The file counts records from 0 and the list from 1, so the record at byte 9 becomes entry 2.
    for (int i = 1; i < n; ++i) ReadRecord(p + static_cast<std::size_t>(i) * ImportedRec::kSize, book.ImportedRecs[i + 1]);
  } catch (const std::exception& e) {
    ReportError(ekRead, "KZAlgFunkties", "OpenImportedRecFile", e.what(), side);
    // Entries read before the failure go too, so that no half list is taken for a full one.
    book.ImportedRecs.SetCount(0);
  }
}

}  // namespace kv
