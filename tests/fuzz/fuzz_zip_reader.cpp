// libFuzzer target for statement archives: any bytes as a ".zip" beside a file of the user.
// Unpacking may refuse the archive; it may never crash or read out of bounds, never change or
// add anything beside the archive but one new folder, and that folder holds only plain files,
// as many as it reports, none with a name the import would not read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzImportWorld.h"
#include "engine/import/KVImportZip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static kv::fuzz::TYesHost host;
  kv::InstallDialogHost(&host);
  const fs::path folder = kv::fuzz::ScratchFolder() / "home";
  fs::remove_all(folder);
  fs::create_directories(folder);
  kv::fuzz::WriteBytes(folder / "Thuis.KVD", "boek");
  kv::fuzz::WriteBytes(folder / "bank.zip", std::string(reinterpret_cast<const char*>(data), size));

  kv::TZipUnpacked u;
  const bool ok = kv::UnpackZipEntries((folder / "bank.zip").string(), u);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    ++entries;
    const std::string name = e.path().filename().string();
    if (name == "bank.zip" || name == "Thuis.KVD") continue;
    // Only the one new folder, and only when the archive gave files.
    if (!ok || u.Files.empty() || e.path().string() != u.Folder || e.is_symlink() || !e.is_directory()) std::abort();
    std::size_t files = 0;
    for (const auto& f : fs::directory_iterator(e.path())) {
      ++files;
      if (f.is_symlink() || !f.is_regular_file() || kv::ZipEntryFileName(f.path().filename().string()).empty())
        std::abort();
    }
    if (files != u.Files.size()) std::abort();
  }
  if (entries != (ok && !u.Files.empty() ? 3 : 2)) std::abort();
  if (kv::fuzz::ReadFileBytesOrEmpty(folder / "Thuis.KVD") != "boek") std::abort();
  return 0;
}
