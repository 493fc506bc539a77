/*
 * Unpacks an archive in two passes. The first only looks at the entries: it picks the names,
 * counts what is skipped and adds up the declared sizes, so a refusal there has not touched the
 * disk. The second makes the folder and writes the chosen entries, counting the real bytes against
 * the same limit; when a write fails, everything started is removed again. The function for the
 * user sits on top, turns the outcome into a message and hands back the first file.
 */
#include "engine/import/KVImportZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "engine/import/KVBankFormats.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

// Used both to make folder names and to recognise them; after a change, folders made under the
// former suffix are no longer recognised.
constexpr const char* kUnpackSuffix = "_uitgepakt";

// The archive is opened for reading only, so it is discarded and not closed with a commit:
// discarding cannot fail and always frees the handle.
struct TZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

// Closes the descriptor on every way out of the scope. A copy would close it a second time, so
// keep it a local that is not copied.
struct TFdCloser {
  int fd;
  ~TFdCloser() { ::close(fd); }
};

bool IsLink(zip_t* z, zip_uint64_t i) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(z, i, 0, &opsys, &attr) != 0) return false;
  // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, a
  // symbolic link. Entries from other systems, or without attributes, count as ordinary files.
  return opsys == ZIP_OPSYS_UNIX && S_ISLNK((attr >> 16) & 0xFFFF);
}

// "afschrift.csv", "afschrift (2).csv", ...: the first that no earlier entry took, ignoring case.
std::string DistinctName(const std::string& name, std::set<std::string>& taken) {
  // The set holds upper-case names, so "A.csv" and "a.csv" clash.
  if (taken.insert(UpperCase(name)).second) return name;
  const fs::path p(name);
  const std::string stem = p.stem().string(), ext = p.extension().string();
  for (int n = 2;; ++n) {
    const std::string other = stem + " (" + std::to_string(n) + ")" + ext;
    // The numbered name is itself tested and recorded: if the archive already gave "a (2).csv", a
    // second "a.csv" becomes "a (3).csv". The set is finite, so a free number is always found.
    if (taken.insert(UpperCase(other)).second) return other;
  }
}

// Makes "<stem>_uitgepakt" beside the archive, or the first free "_uitgepakt_<n>"; mkdir fails
// on any name that exists (a file, a folder, a link), so the folder is always new and ours.
std::string MakeUnpackFolder(const fs::path& zipPath) {
  // A bare archive name has no parent path; the current folder takes its place.
  const fs::path parent = zipPath.parent_path().empty() ? fs::path(".") : zipPath.parent_path();
  const std::string base = (parent / (zipPath.stem().string() + kUnpackSuffix)).string();
  for (int n = 1; n <= 1000; ++n) {
    const std::string name = n == 1 ? base : base + "_" + std::to_string(n);
    if (::mkdir(name.c_str(), 0755) == 0) return name;
    // Only a name in use is worth another number. Any other error, such as a folder without write
    // permission, would return for each number.
    if (errno != EEXIST) return "";
  }
  return "";
}

// Writes one entry as a new file; false when it does not go (the file may be left partly
// written: the caller removes the whole folder).
bool WriteEntry(zip_t* z, zip_uint64_t i, zip_uint64_t size, const std::string& target, zip_uint64_t& total) {
  zip_file_t* f = zip_fopen_index(z, i, 0);
  if (f == nullptr) return false;
  // Closes the entry on every return; the archive itself must still be open then, which the caller
  // sees to.
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> guard(f, zip_fclose);
  // O_EXCL: a file of this name is never replaced, not even one made behind our back.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const TFdCloser closer{fd};
  std::vector<char> buf(64 * 1024);
  zip_uint64_t written = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(f, buf.data(), buf.size());
    // Damaged data ends here, a checksum that does not match included.
    if (n < 0) return false;
    if (n == 0) break;
    // Both counters go up before the block is written, so no byte beyond a limit reaches the disk.
    // The total runs on over all entries of the archive.
    written += static_cast<zip_uint64_t>(n);
    total += static_cast<zip_uint64_t>(n);
    if (written > size || total > kMaxZipBytes) return false;  // inflates past what it declared
    // A write may take only part of the block, so it is repeated from where it stopped, and also
    // after a signal interrupted it.
    for (zip_int64_t done = 0; done < n;) {
      const ssize_t w = ::write(fd, buf.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += w;
    }
  }
  // An entry that ends before its declared size is as wrong as one that runs past it.
  return written == size;
}

// Removes what this unpacking made: its files and its (then empty) folder.
void RemoveUnpacked(const TZipUnpacked& u, const std::vector<std::string>& started) {
  // Files first, as rmdir only removes an empty folder. If something else has been put in the
  // folder, the folder stays with it.
  for (const std::string& f : started) ::unlink(f.c_str());
  if (!u.Folder.empty()) ::rmdir(u.Folder.c_str());
}

std::string FilesText(std::size_t n) { return n == 1 ? "1 bestand" : std::to_string(n) + " bestanden"; }

}  // namespace

std::string ZipEntryFileName(const std::string& entryName) {
  if (entryName.empty() || entryName.back() == '/' || entryName.back() == '\\') return "";
  // Both kinds of slash separate folders, whatever system made the archive: "../../x.csv" and
  // "map\\x.csv" both come down to "x.csv".
  const std::size_t sep = entryName.find_last_of("/\\");
  const std::string name = sep == std::string::npos ? entryName : entryName.substr(sep + 1);
  // The length is in bytes, as file systems count it, and not in characters. The dot test also
  // stops "..".
  if (name.empty() || name[0] == '.' || name.size() > 255) return "";
  // Unsigned, because as signed values the bytes of accented letters would be negative and be
  // taken for control characters.
  for (const unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == ':') return "";
  // Only the statement files the import reads, and only with their extension: no ".desktop",
  // no book, no file without an extension.
  if (fs::path(name).extension().empty() || !IsImportFileExt(name)) return "";
  return name;
}

bool IsZipUnpackFolderName(const std::string& folderName) {
  // The last occurrence counts, so an archive whose own name holds the suffix is still recognised.
  // A name that is only the suffix has no archive name before it and is refused.
  const std::size_t at = folderName.rfind(kUnpackSuffix);
  if (at == std::string::npos || at == 0) return false;
  const std::string rest = folderName.substr(at + std::char_traits<char>::length(kUnpackSuffix));
  if (rest.empty()) return true;
  // "jan_uitgepakt_2" leaves "_2" and passes; "jan_uitgepakt_" has no digit and does not. Any run
  // of digits will do, also numbers the folder maker would not give.
  if (rest.size() < 2 || rest[0] != '_') return false;
  for (std::size_t i = 1; i < rest.size(); ++i)
    if (rest[i] < '0' || rest[i] > '9') return false;
  return true;
}

bool UnpackZipEntries(const std::string& zipName, TZipUnpacked& unpacked) {
  unpacked = TZipUnpacked{};
  // Declared outside the try block so that the handler can still remove the files.
  std::vector<std::string> started;
  try {
    int err = 0;
    std::unique_ptr<zip_t, TZipCloser> z(zip_open(zipName.c_str(), ZIP_RDONLY, &err));
    if (!z) return false;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0 || count > kMaxZipEntries) return false;
    struct Entry {
      zip_uint64_t index;
      std::string name;
      zip_uint64_t size;
    };
    std::vector<Entry> files;
    std::set<std::string> taken;
    zip_uint64_t declared = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
      zip_stat_t st;
      if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
      const std::string entry = st.name;
      // Folders are passed over before the name test, which also gives "" for them; otherwise they
      // would be counted as skipped files.
      if (!entry.empty() && (entry.back() == '/' || entry.back() == '\\')) continue;  // a folder
      const std::string name = ZipEntryFileName(entry);
      if (name.empty() || IsLink(z.get(), i)) {
        ++unpacked.Skipped;
        continue;
      }
      // An entry without a stated size is held to 0, so its first byte makes the writing fail.
      const zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
      declared += size;
      if (declared > kMaxZipBytes) return false;
      files.push_back({i, DistinctName(name, taken), size});
    }
    // Success without a folder: the caller tells this case apart by the empty file list.
    if (files.empty()) return true;
    unpacked.Folder = MakeUnpackFolder(fs::path(zipName));
    if (unpacked.Folder.empty()) return false;
    zip_uint64_t total = 0;
    for (const Entry& e : files) {
      const std::string target = (fs::path(unpacked.Folder) / e.name).string();
      // Noted before the writing starts, so that a partly written file is removed as well.
      started.push_back(target);
      if (!WriteEntry(z.get(), e.index, e.size, target, total)) {
        RemoveUnpacked(unpacked, started);
        unpacked = TZipUnpacked{};
        return false;
      }
      unpacked.Files.push_back(target);
    }
    return true;
  } catch (const std::exception&) {
    // Allocation and path errors end up here; the caller gets the same empty result as after a
    // failed write.
    RemoveUnpacked(unpacked, started);
    unpacked = TZipUnpacked{};
    return false;
  }
}

std::string ZipUnpackedText(const std::string& zipName, const TZipUnpacked& unpacked) {
  std::string text = "Het Zip-bestand \"" + fs::path(zipName).filename().string() + "\" is uitgepakt in de nieuwe map \"" +
                     unpacked.Folder + "\": " + FilesText(unpacked.Files.size()) + ".";
  if (unpacked.Skipped > 0)
    text += " " + FilesText(static_cast<std::size_t>(unpacked.Skipped)) + " in het archief " +
            (unpacked.Skipped == 1 ? "is geen afschrift en is" : "zijn geen afschriften en zijn") + " niet uitgepakt.";
  return text;
}

std::string UnpackImportZip(const std::string& zipName) {
  const std::string shortName = fs::path(zipName).filename().string();
  TZipUnpacked unpacked;
  // One message names all the possible causes, because the result does not say which one it was.
  if (!UnpackZipEntries(zipName, unpacked)) {
    ShowWarning("Het Zip-bestand \"" + shortName + "\" kan niet worden uitgepakt: het is beschadigd, bevat meer dan " +
                std::to_string(kMaxZipEntries) + " bestanden of wordt uitgepakt groter dan 100 MB.");
    return "";
  }
  if (unpacked.Files.empty()) {
    ShowInformation("Het Zip-bestand \"" + shortName + "\" bevat geen afschriften die Kasvolo kan inlezen.");
    return "";
  }
  // First in archive order, not by name or date.
  const std::string first = unpacked.Files.front();
  ShowInformation(ZipUnpackedText(zipName, unpacked) +
                  (unpacked.Files.size() > 1 ? " Alleen het eerste bestand wordt geopend (" + first + ")."
                                             : " Het wordt geopend."));
  return first;
}

}  // namespace kv
