/*
 * Scans the import folder: new zip archives are unpacked, statement files are listed, and those
 * changed since the last check are read one after another into the single list of import lines in
 * the context. AutoImportNewFiles drives these steps; unpacking must come before listing, so that
 * fresh files show up in the same run. TProcessedArchives keeps its marks in a text file and reads
 * it anew on each call. The joined list is sorted and checked for doubles after the last file.
 */
#include "engine/import/KVAutoImport.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/import/KVBankFormats.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportZip.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAutoImportModule = "KV_OSImporteren";

std::string AutoImportUpper(const std::string& s) { return UpperCase(s); }

bool HasExtension(const std::string& name, const char* ext) {
  return AutoImportUpper(std::filesystem::path(name).extension().string()) == ext;
}

}  // namespace

TDateTime ImportFileTime(const std::string& fileName) { return FileDateToTheSecond(fileName); }

// --- The processed archives ----------------------------------------------------------------------

std::string ProcessedArchivesFile(const std::string& settingsFolder) {
  return WithBackslash(settingsFolder) + "verwerkte_zips.txt";
}

// Size, last-write time and full name, parted by tabs: 2048 bytes written at 1700000000 s and 5 ns
// give the parts 2048, 1700000000.5 and /in/a.zip. The name stands last because MarkProcessed and
// ResetMark find entries by the end of the line. Empty when the file cannot be examined.
std::string TProcessedArchives::Key(const std::string& zipName) {
  struct stat st {};
  if (stat(zipName.c_str(), &st) != 0) return "";
  return std::to_string(static_cast<long long>(st.st_size)) + "\t" + std::to_string(static_cast<long long>(st.st_mtim.tv_sec)) +
         "." + std::to_string(static_cast<long long>(st.st_mtim.tv_nsec)) + "\t" + zipName;
}

// A list file that does not exist gives no lines, so archives then count as new. A carriage return
// is taken off, else the line would not equal its key.
std::vector<std::string> TProcessedArchives::Read() const {
  std::vector<std::string> lines;
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void TProcessedArchives::Write(const std::vector<std::string>& lines) const {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  TSafeFileWriter out(file_);
  out.Write(text.data(), text.size());
  out.Commit();
}

bool TProcessedArchives::IsProcessed(const std::string& zipName) const {
  const std::string key = Key(zipName);
  // Without a key the archive counts as not processed, so the scan still tries to unpack it.
  if (key.empty()) return false;
  const std::vector<std::string> lines = Read();
  return std::find(lines.begin(), lines.end(), key) != lines.end();
}

void TProcessedArchives::MarkProcessed(const std::string& zipName) {
  const std::string key = Key(zipName);
  if (key.empty()) return;
  // One line per archive name: an older entry of the same archive goes.
  const std::string tail = "\t" + zipName;
  std::vector<std::string> lines = Read();
  // The tail starts with the tab before the name, so a name that merely ends the same is kept:
  // looking for "a.zip" leaves the entry of "ba.zip".
  std::erase_if(lines, [&](const std::string& l) { return l.size() >= tail.size() && l.ends_with(tail); });
  lines.push_back(key);
  Write(lines);
}

void TProcessedArchives::ResetMark(const std::string& zipName) {
  // Matches on the name without asking for a Key, so an archive that has changed or is gone from
  // disk can be taken off too.
  const std::string tail = "\t" + zipName;
  std::vector<std::string> lines = Read();
  const std::size_t before = lines.size();
  std::erase_if(lines, [&](const std::string& l) { return l.ends_with(tail); });
  if (lines.size() != before) Write(lines);
}

// --- The scan ----------------------------------------------------------------------------------

int UnpackNewImportZips(const std::string& folder, TProcessedArchives& processed) {
  std::vector<std::string> zips;
  std::error_code ec;
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code ec2;
    if (!entry.is_regular_file(ec2)) continue;
    const std::string name = entry.path().string();
    if (HasExtension(name, ".ZIP")) zips.push_back(name);
  }
  std::sort(zips.begin(), zips.end());
  int unpacked = 0;
  for (const std::string& zip : zips) {
    if (processed.IsProcessed(zip)) continue;
    DialogHost().ProgressLines("Automatisch Importbestanden importeren", fs::path(zip).filename().string(),
                               "ZIP bestand uitpakken");
    TZipUnpacked files;
    if (!UnpackZipEntries(zip, files)) {
      ReportError(ekRead, kAutoImportModule, "AutoImportNewFiles", "Error unzipping", zip, "Error unzipping");
      continue;
    }
    // Nobody chose this archive: say where its files went.
    ShowInformation(files.Files.empty() ? "Het Zip-bestand \"" + fs::path(zip).filename().string() +
                                              "\" bevat geen afschriften die Kasvolo kan inlezen."
                                        : ZipUnpackedText(zip, files));
    // Marked after unpacking has succeeded. A list that cannot be written is reported and the
    // other archives still get their turn.
    try {
      processed.MarkProcessed(zip);
    } catch (const std::exception& e) {
      ReportError(ekRead, kAutoImportModule, "AutoImportNewFiles", e.what(), processed.FileName(), "Error unzipping");
    }
    ++unpacked;
  }
  return unpacked;
}

namespace {

// The statement files of one folder; `prefix` goes before each name in the list.
void AddImportFiles(const std::filesystem::path& folder, const std::string& prefix, std::vector<TImportFileRow>& rows) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code ec2;
    if (!entry.is_regular_file(ec2)) continue;
    const std::string name = entry.path().filename().string();
    // Hidden files are not "normal" ones.
    if (name.empty() || name[0] == '.' || !IsImportFileExt(name)) continue;
    // Bestand is what the rows are sorted by, FullName is what opens the file. Format, count and
    // colour keep their defaults until AutoImportNewFiles takes up the row.
    TImportFileRow row;
    row.Bestand = prefix + name;
    row.FullName = entry.path().string();
    row.DatumTijd = ImportFileTime(row.FullName);
    rows.push_back(row);
  }
}

}  // namespace

std::vector<TImportFileRow> ListImportFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<TImportFileRow> rows;
  AddImportFiles(folder, "", rows);
  // The folders that archives were unpacked into (not links: an unpacked folder is made, never
  // linked).
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code ec2;
    const std::string name = entry.path().filename().string();
    // is_directory follows links, so links need a test of their own. AddImportFiles does not
    // descend, so folders inside an unpacked folder are not searched.
    if (entry.is_symlink(ec2) || !entry.is_directory(ec2) || !IsZipUnpackFolderName(name)) continue;
    AddImportFiles(entry.path(), name + "/", rows);
  }
  // Names that differ only in case fall back on their exact text, which keeps the order fixed:
  // "A.csv" comes before "a.csv", and both before "B.csv".
  std::sort(rows.begin(), rows.end(), [](const TImportFileRow& a, const TImportFileRow& b) {
    const std::string ua = AutoImportUpper(a.Bestand), ub = AutoImportUpper(b.Bestand);
    return ua != ub ? ua < ub : a.Bestand < b.Bestand;
  });
  return rows;
}

bool AutoImportNewFiles(TImportContext& ctx, const std::string& importFolder, const std::string& dataFileName,
                        TAutoImportScan& scan) {
  // Cleared before the conditions are tested, so a refused scan hands back no rows of an earlier
  // one.
  scan = TAutoImportScan{};
  std::error_code ec;
  const std::string trimmed = Trim(importFolder);
  if (ctx.book.Bronnen.Count() <= 2 || trimmed.empty() || !std::filesystem::is_directory(trimmed, ec)) return false;
  bool result = false;
  std::string current;
  // ImportRecCount is the index of the last line in the list: -1 means no lines, 0 means one.
  ctx.ImportRecCount = -1;
  ctx.Mismatches.clear();
  ctx.FileRead = false;
  ctx.ListEmpty = true;
  const std::string folder = WithBackslash(GetImportFolder(WithBackslash(trimmed), dataFileName));
  DialogHost().ProgressStart("Importbestanden importeren", 100);
  DialogHost().ProgressLines("Automatisch Importbestanden importeren", "", "");
  try {
    TProcessedArchives processed(ProcessedArchivesFile(ctx.Folders.Settings));
    scan.ZipsUnpacked = UnpackNewImportZips(folder, processed);
    scan.Rows = ListImportFiles(folder);
    ctx.FileName.clear();
    const int n = static_cast<int>(scan.Rows.size());
    for (TImportFileRow& row : scan.Rows) {
      current = row.FullName;
      // A time equal to the last check counts as seen. Rows skipped here or for an unknown format
      // stay in the list, red and with format "?".
      if (!(row.DatumTijd > ctx.book.Opties.LastImportCheck)) continue;
      int id = 0;
      if (!GetImportFormat(ctx, row.FullName, id)) continue;
      ctx.FormatId = id;
      ++scan.FilesRead;
      const WBankFormat* f = ctx.Format(id);
      row.FormatId = id;
      row.Formaat = f ? f->Weergavenaam : "?";
      DialogHost().ProgressStart("Importbestanden importeren", 100);
      DialogHost().ProgressLines("Automatisch Importbestanden importeren",
                                 row.Bestand + " (" + std::to_string(scan.FilesRead) + "/" + std::to_string(n) + ")",
                                 "Inlezen");
      LoadBankFilter(ctx, id);
      SetSepaTags(ctx, id);
      // The last index before this file. With ten lines in the list it is 9; five more make it 14,
      // so Aantal becomes 14 - 9 = 5.
      const int before = ctx.ImportRecCount;
      // The count is tested beside the result because a reader may set it back: ReadCAMT053Format
      // makes it -1 when the user stops, which would lose the lines of earlier files if it were
      // not restored below.
      if (OpenImportDataFile(ctx, id, row.FullName) && ctx.ImportRecCount >= before) {
        row.Aantal = ctx.ImportRecCount - before;
        ctx.FileName = row.FullName;
        row.Rood = false;
      } else {
        // A file that failed or was stopped takes only its own lines along, and its statements.
        ctx.ImportRecCount = before;
        std::erase_if(ctx.Mismatches, [&row](const TStatementMismatch& m) { return m.Bestand == row.FullName; });
      }
    }
    SortRecords(ctx);
    if (scan.FilesRead > 0) {
      CheckDoubleRecs(ctx);
      ctx.CurIndex = 0;
      ctx.FileRead = true;
      // A recognised file may hold no lines; the list is then empty, yet the result is true.
      ctx.ListEmpty = ctx.ImportRecCount < 0;
      result = true;
    }
  } catch (const std::exception& e) {
    // An exception that gets here ends the whole scan, with FileRead and the result still false.
    // `current` is the row last taken up, or empty when unpacking or listing failed.
    ReportError(ekRead, kAutoImportModule, "ImportNewFiles", e.what(), current, "");
  }
  DialogHost().ProgressEnd();
  return result;
}

std::string ImportFileTimeText(TDateTime t, const TFormatSettings& fs) { return FormatDateTime("d-m-y h:nn", t, fs); }

std::string LastImportCheckText(TDateTime lastCheck, const TFormatSettings& fs) {
  return lastCheck > 0 ? ImportFileTimeText(lastCheck, fs) + ")" : "-)";
}

// Choosing "/in/Thuis" for the book "thuis.kas" gives "/in/". A data file name without a file part
// leaves the chosen folder as it is.
std::string ImportFolderFromChoice(const std::string& chosen, const std::string& dataFileName) {
  std::string folder = WithBackslash(chosen);
  const std::string book = AutoImportUpper(RemoveExtension(std::filesystem::path(dataFileName).filename().string()));
  if (book.empty()) return folder;
  std::string bare = folder.substr(0, folder.size() - 1);
  const std::size_t sep = bare.find_last_of("/\\");
  const std::string last = sep == std::string::npos ? bare : bare.substr(sep + 1);
  // The whole last folder must be the book's name: "MijnThuis" is no sub-folder of book "Thuis".
  if (sep != std::string::npos && AutoImportUpper(last) == book) folder = bare.substr(0, sep + 1);
  return folder;
}

}  // namespace kv
