/*
 * Turns a grid into a spreadsheet file and has the desktop open it. The sheet is built and turned
 * into bytes in memory first; only then are the folder and file name chosen and the file written.
 * An exception in any of these steps ends in one error message and a false result. Failure to open
 * the file afterwards gives a warning only, because the file is already there.
 */
#include "engine/components/grid/KVGridSpreadsheet.h"

#include <filesystem>
#include <stdexcept>

#include "engine/components/grid/KVGridSheet.h"
#include "engine/components/grid/KVOdsWriter.h"
#include "engine/components/grid/KVXlsxWriter.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
namespace {

struct TProgramTexts {
  const char* Extension;
  const char* WriteError;     // before " (rij: ..., kolom: ...)!"
  const char* Done;
};

// Any value other than Excel gets the Calc texts. The reference points to a static, so it stays
// valid after the call.
const TProgramTexts& Texts(TSpreadsheetProgram program) {
  static const TProgramTexts excel{".xlsx", "Fout bij de OLE communicatie met Excel", "Tabel geëxporteerd naar Excel."};
  static const TProgramTexts calc{".ods", "Fout bij de OLE communicatie met Open Office",
                                  "Tabel geëxporteerd naar Open Office Calc."};
  return program == TSpreadsheetProgram::Excel ? excel : calc;
}

}  // namespace
}  // namespace detail

// Folder and name are simply joined, so the folder must already end in a separator. The first try
// has no number: "Kasvolo.ods", then "Kasvolo 2.ods". The checks use the error_code forms, which
// do not throw; a check that fails counts as "not there".
std::string FreeSpreadsheetName(const std::string& folder, const std::string& extension) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string base = "Kasvolo" + (n == 1 ? std::string() : " " + std::to_string(n)) + extension;
    const std::string name = folder + base;
    // A spreadsheet program that has the file open leaves ".~lock.<name>#" beside it: that
    // file is in use and the next name is taken. Any other earlier export is written over.
    if (std::filesystem::exists(folder + ".~lock." + base + "#", ec)) continue;
    // Links need their own test: exists and is_regular_file follow a link, so a dangling one would
    // look free and one to a plain file would pass.
    if (std::filesystem::is_symlink(name, ec)) continue;
    if (std::filesystem::exists(name, ec) && !std::filesystem::is_regular_file(name, ec)) continue;
    return name;
  }
}

std::string SpreadsheetFolderOf(const std::string& folder) {
  return WithBackslash(folder.empty() ? GetSpecialFolder(TSpecialFolder::Personal) : folder);
}

bool ExportToSpreadsheet(const TKVGridModel& grid, TSpreadsheetProgram program, const std::string& folder,
                         const TOpenDocument& open, std::string* fileName) {
  const detail::TProgramTexts& texts = detail::Texts(program);
  if (static_cast<long>(grid.GetColumns()) * grid.GetRows() > kLargeExportCells)
    ShowInformation(
        "Het exporteren van grote tabellen kan enige tijd in beslag nemen! Wacht op het Tabel geëxporteerd bericht.");

  // Both live outside the try so that the catch can still report the position and the file name.
  TSheetPlace at;
  std::string file;
  try {
    const TSheet sheet = BuildSheet(grid, &at);
    const std::string bytes = program == TSpreadsheetProgram::Excel ? XlsxBytes(sheet) : OdsBytes(sheet);
    const std::string target = SpreadsheetFolderOf(folder);
    std::error_code ec;
    // The error code is not looked at: a folder that cannot be made does not throw here but is
    // left for the write to run into.
    std::filesystem::create_directories(target, ec);
    file = FreeSpreadsheetName(target, texts.Extension);
    WriteFileSafely(file, bytes, TSafeFileWriter::TMode::KeepTargetMode);
  } catch (const std::exception& e) {
    // An empty name means the failure came before a file was chosen, so there is only the
    // exception's text to show.
    const std::string detail = file.empty() ? e.what() : file + ": " + e.what();
    ShowInternalError(std::string(texts.WriteError) + " (rij: " + std::to_string(at.Row) + ", kolom: " +
                          std::to_string(at.Col) + ")!",
                      detail);
    return false;
  }
  // Set only after a successful write; on failure the caller's string is untouched.
  if (fileName != nullptr) *fileName = file;
  // Where the file is, so that the user finds it again after saving it in the program.
  const std::string written = std::string(texts.Done) + LB + LB + "Bestand: " + file;
  // An empty std::function throws when called, so it is tested first and treated like a failed
  // opening.
  if (!open || !open(file)) {
    // The export worked; only the desktop has no program for the file.
    ShowWarning(written + LB + LB + "Het bestand kon niet worden geopend: er is geen programma ingesteld dat " +
                texts.Extension + "-bestanden opent. Open het bestand zelf met een rekenbladprogramma.");
    return true;
  }
  ShowInformation(written);
  return true;
}

}  // namespace kv
