#include "engine/import/KVImportZip.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/ODialog.h"

namespace kv {

bool SafeZipEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  if (name.find(':') != std::string::npos) return false;  // "C:x", "C:/x" and stream names
  if (name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

namespace {

struct TZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

bool IsLink(zip_t* z, zip_uint64_t i) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(z, i, 0, &opsys, &attr) != 0) return false;
  return opsys == ZIP_OPSYS_UNIX && S_ISLNK((attr >> 16) & 0xFFFF);
}

// Writes one entry below `folder`; false when it does not go.
bool UnpackEntry(zip_t* z, zip_uint64_t i, zip_uint64_t size, const std::filesystem::path& folder,
                 const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path target = folder / fs::path(name);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  // A folder inside that is a link to elsewhere must not carry the entry out.
  const fs::path realParent = fs::weakly_canonical(target.parent_path(), ec);
  const fs::path realFolder = fs::weakly_canonical(folder, ec);
  const std::string rp = realParent.string() + "/", rf = realFolder.string() + "/";
  if (rp.compare(0, rf.size(), rf) != 0) return false;
  if (fs::is_symlink(target, ec)) return false;
  zip_file_t* f = zip_fopen_index(z, i, 0);
  if (f == nullptr) return false;
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> guard(f, zip_fclose);
  TSafeFileWriter out(target.string());
  std::vector<char> buf(64 * 1024);
  zip_uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(f, buf.data(), buf.size());
    if (n < 0) return false;
    if (n == 0) break;
    total += static_cast<zip_uint64_t>(n);
    if (total > size || total > kMaxZipBytes) return false;  // more than the archive declared
    out.Write(buf.data(), static_cast<std::size_t>(n));
  }
  out.Commit();
  return true;
}

}  // namespace

bool UnpackZipEntries(const std::string& zipName, std::vector<std::string>& unpacked) {
  namespace fs = std::filesystem;
  unpacked.clear();
  try {
    int err = 0;
    std::unique_ptr<zip_t, TZipCloser> z(zip_open(zipName.c_str(), ZIP_RDONLY, &err));
    if (!z) return false;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0 || count > kMaxZipEntries) return false;
    struct Entry { zip_uint64_t index; std::string name; zip_uint64_t size; };
    std::vector<Entry> files;
    zip_uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
      zip_stat_t st;
      if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
      const std::string name = st.name;
      if (!name.empty() && name.back() == '/') continue;  // a folder
      if (!SafeZipEntryName(name) || IsLink(z.get(), i)) continue;
      const zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
      total += size;
      if (total > kMaxZipBytes) return false;
      files.push_back({i, name, size});
    }
    const fs::path folder = fs::path(zipName).parent_path().empty() ? fs::path(".") : fs::path(zipName).parent_path();
    for (const Entry& e : files) {
      if (!UnpackEntry(z.get(), e.index, e.size, folder, e.name)) return false;
      unpacked.push_back((folder / e.name).string());
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string UnpackImportZip(const std::string& zipName) {
  std::vector<std::string> files;
  if (!UnpackZipEntries(zipName, files) || files.empty()) return "";
  const std::string first = files.front();
  if (files.size() > 1)
    ShowInformation(
        "De Zip file bevat meer dan 1 bestand. Alle bestanden worden uitgepakt, maar alleen het eerste bestand "
        "wordt geopend (" + first + ")");
  return first;
}

}  // namespace kv
