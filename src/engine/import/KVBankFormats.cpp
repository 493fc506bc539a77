/*
 * Loads the bank formats and the user filters from tab-separated text into session.BankFormats,
 * and decides which files of the import folder count as statements. ReadBankFormats must run
 * before ReadFilters, because it sizes and fills the whole table, after which the filters
 * overwrite columns in their own slots. Failures while reading are reported instead of thrown on.
 * The extension and folder rules are shared with the automatic import, so the check for new files
 * and the scan judge names alike.
 */
#include "engine/import/KVBankFormats.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/records/KVRecordIO.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kBankFormatsModule = "KZAlgFunkties";
constexpr const char* kTableName = "bankformaten300.csv";
constexpr const char* kFiltersName = "filters.csv";

// Gives at least one field, so f[0] exists even without a tab. Empty fields are kept to hold the
// columns in place: two tabs in a row give an empty field between them.
std::vector<std::string> TabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

bool Skipped(const std::string& line) { return line.empty() || line[0] == '\t'; }

// The exception for a bad number ends the reading of the whole table, not just of its line.
int32_t IntColumn(const std::string& text, bool emptyIsZero) {
  if (emptyIsZero && text.empty()) return 0;
  int32_t v = 0;
  if (!TryStrToInt(Trim(text), v)) throw std::runtime_error("'" + text + "' is not a valid integer value");
  return v;
}

// Columns count from 1, so `col` must be at least 1. A row too short for the column gives an empty
// text, not an error.
std::string TextColumn(const std::vector<std::string>& f, std::size_t col, int n) {
  return col <= f.size() ? CutToShortString(f[col - 1], n) : "";
}

bool FlagColumn(const std::vector<std::string>& f, std::size_t col) { return col <= f.size() && f[col - 1] == "1"; }

// The columns the formats table and the filters table share: the names and texts (2..7) and
// whether the file has names, codes and SEPA fields (10..12).
void ReadSharedColumns(WBankFormat& r, const std::vector<std::string>& f) {
  r.KorteNaam = TextColumn(f, 2, 30);
  r.Weergavenaam = TextColumn(f, 3, 45);
  r.Beschrijving = TextColumn(f, 4, 60);
  r.Website = TextColumn(f, 5, 50);
  r.ExtraTekst = TextColumn(f, 6, 3);
  r.FilterBestand = TextColumn(f, 7, 200);
  r.MetNaam = FlagColumn(f, 10);
  r.MetCode = FlagColumn(f, 11);
  r.MetSepa = FlagColumn(f, 12);
}

// When no file is found the expected path is returned all the same, so the caller can test for it
// or copy to it. The name is appended directly, so the folder must end in a separator.
std::string SettingsFile(const TImportFolders& folders, const std::string& name) {
  const std::string found = FindFileIgnoringCase(folders.Settings, name);
  return found.empty() ? folders.Settings + name : found;
}

}  // namespace

void ReadBankFormats(Session& session, Book& book, const TImportFolders& folders) {
  std::string fileName = SettingsFile(folders, kTableName);
  try {
    if (!std::filesystem::exists(fileName)) {
      if (AskConfirmation("Het bestand " + fileName +
                          " is niet gevonden. Zonder dit bestand kunt u geen overschrijvingen importeren. Wilt u dit "
                          "bestand vervangen door het standaard bestand?")) {
        std::error_code ec;
        std::filesystem::copy_file(folders.Shipped + kTableName, fileName,
                                   std::filesystem::copy_options::overwrite_existing, ec);
      }
    }
    std::string bytes = ReadImportFileBytes(fileName);
    StripBomBytes(bytes);
    const std::vector<std::string> lines = SplitImportLines(bytes);
    // Counted first because the table gets its size before it is filled. Both loops start after
    // the heading line and skip the same lines, so `index` ends at `count`.
    int count = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (!Skipped(lines[i])) ++count;
    session.BankFormats.SetCount(count);
    // Slots count from 1, so three formats need four entries, with entry 0 left over. resize keeps
    // the names the book already holds.
    book.IBImportFiles.resize(static_cast<std::size_t>(count) + 1);
    book.IBImportFiles2.resize(static_cast<std::size_t>(count) + 1);
    int index = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (Skipped(lines[i])) continue;
      const std::vector<std::string> f = TabFields(lines[i]);
      // The slot follows the order of the lines; the id in the first column is stored but does not
      // choose the slot.
      WBankFormat& r = session.BankFormats[++index];
      r = WBankFormat{};
      r.FormaatID = IntColumn(f[0], false);
      ReadSharedColumns(r, f);
      if (f.size() >= 8) r.LogoIndex = IntColumn(f[7], true);
      if (f.size() >= 9) r.Volgorde = IntColumn(f[8], true);
      r.Actueel = FlagColumn(f, 13);
      // Columns 14 to 27: SepaTags[0] comes from column 14, SepaTags[13] from column 27.
      for (std::size_t t = 0; t < 14; ++t) r.SepaTags[t] = TextColumn(f, 14 + t, 30);
      if (book.IBImportFiles[static_cast<std::size_t>(index)].empty())
        book.IBImportFiles[static_cast<std::size_t>(index)] = r.Website;
    }
  } catch (const std::exception& e) {
    ReportError(ekRead, kBankFormatsModule, "ReadBankFormats", e.what(), fileName);
    // Rows read before the failure are blanked as well, so no half-filled table remains. Unlike
    // resize above, assign also drops what the book's lists held.
    session.BankFormats.SetCount(79);
    for (auto& r : session.BankFormats) r = WBankFormat{};
    book.IBImportFiles.assign(50, "");
    book.IBImportFiles2.assign(50, "");
  }
}

void ReadFilters(Session& session, Book& book, const TImportFolders& folders) {
  // Comes before the file is looked for, so the old definitions go even when there is no filter
  // file.
  for (auto& block : book.Tables.BankFormatExtras) block.fill(0);
  const std::string fileName = SettingsFile(folders, kFiltersName);
  if (!std::filesystem::exists(fileName)) {
    for (int id = kFirstFilterSlot; id <= kLastFilterSlot; ++id) {
      if (!session.BankFormats.Valid(id)) continue;
      session.BankFormats[id].Actueel = 1;
      session.BankFormats[id].LogoIndex = 19;
    }
    return;
  }
  try {
    std::string bytes = ReadImportFileBytes(fileName);
    StripBomBytes(bytes);
    // No heading line is passed over here: the first usable line fills slot 46, the third 48. The
    // slot number becomes the id, whatever the first column says, and lines beyond the last slot
    // are ignored.
    int id = kFirstFilterSlot;
    for (const std::string& line : SplitImportLines(bytes)) {
      if (Skipped(line)) continue;
      if (id > kLastFilterSlot) break;
      if (!session.BankFormats.Valid(id)) break;
      const std::vector<std::string> f = TabFields(line);
      // The row is not reset first, so fields outside the shared columns, such as SepaTags, keep
      // what ReadBankFormats put there.
      WBankFormat& r = session.BankFormats[id];
      r.FormaatID = id;
      ReadSharedColumns(r, f);
      r.LogoIndex = 19;
      r.Actueel = 1;
      ++id;
    }
  } catch (const std::exception& e) {
    ReportError(ekRead, kBankFormatsModule, "ReadFilters", e.what(), fileName);
  }
}

bool ValidFormatId(const Session& session, int id) { return id >= 1 && id <= kMaxFormatId && session.BankFormats.Valid(id); }

// A name such as ".csv" has no extension by the rules of std::filesystem and is accepted here, so
// callers that list a folder turn away names with a leading dot themselves.
bool IsImportFileExt(const std::string& fileName) {
  const std::string ext = UpperCase(std::filesystem::path(fileName).extension().string());
  if (ext.empty()) return true;
  for (const char* e : {".TXT", ".TAB", ".CSV", ".ASC", ".QIF", ".STA", ".XML"})
    if (ext == e) return true;
  return false;
}

bool IsStoredStatementFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::path(path).has_extension() && IsImportFileExt(path) &&
         std::filesystem::is_regular_file(path, ec);
}

// For "/in/" and "/data/Thuis.kas" this looks for "/in/Thuis". Without such a folder the argument
// comes back unchanged, so its trailing separator is up to the caller.
std::string GetImportFolder(const std::string& importFolder, const std::string& dataFileName) {
  const std::string own = WithBackslash(importFolder) + RemoveExtension(std::filesystem::path(dataFileName).filename().string());
  std::error_code ec;
  if (std::filesystem::is_directory(own, ec)) return WithBackslash(own);
  return importFolder;
}

bool CheckNewImportFiles(const Book& book, const std::string& importFolder, const std::string& dataFileName) {
  try {
    if (!book.Opties.CheckImportFolder || importFolder.empty() || book.Bronnen.Count() <= 2) return false;
    const std::string folder = GetImportFolder(importFolder, dataFileName);
    // Made without an error code: a folder that cannot be opened throws, is reported below and
    // gives false. The loop stops at the first newer file and does not enter sub-folders.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.' || !IsImportFileExt(name)) continue;
      if (FileDateToTheSecond(entry.path().string()) > book.Opties.LastImportCheck) return true;
    }
    return false;
  } catch (const std::exception& e) {
    ReportError(ekFunction, kBankFormatsModule, "CheckNewImportFiles", e.what(), "", "Folder: " + importFolder);
    return false;
  }
}

}  // namespace kv
