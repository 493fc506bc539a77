#include "engine/components/grid/KVGridSpreadsheet.h"

#include <filesystem>
#include <stdexcept>

#include "engine/components/grid/KVGridSheet.h"
#include "engine/components/grid/KVOdsWriter.h"
#include "engine/components/grid/KVXlsxWriter.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
namespace {

struct TProgramTexts {
  const char* Extension;
  const char* StartError;     // the spreadsheet program could not be reached
  const char* WriteError;     // before " (rij: ..., kolom: ...)!"
  const char* Done;
};

const TProgramTexts& Texts(TSpreadsheetProgram program) {
  static const TProgramTexts excel{".xlsx", "Fout bij het opstarten van de Excel OLE functie!",
                                   "Fout bij de OLE communicatie met Excel", "Tabel geëxporteerd naar Excel."};
  static const TProgramTexts calc{".ods", "Fout bij het verbinden met OpenOffice OLE",
                                  "Fout bij de OLE communicatie met Open Office",
                                  "Tabel geëxporteerd naar Open Office Calc."};
  return program == TSpreadsheetProgram::Excel ? excel : calc;
}

}  // namespace
}  // namespace detail

std::string FreeSpreadsheetName(const std::string& folder, const std::string& extension) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string name = folder + "Kasvolo" + (n == 1 ? std::string() : " " + std::to_string(n)) + extension;
    if (!std::filesystem::exists(name, ec) && !std::filesystem::is_symlink(name, ec)) return name;
  }
}

bool ExportToSpreadsheet(const TKVGridModel& grid, TSpreadsheetProgram program, const std::string& folder,
                         const TOpenDocument& open, std::string* fileName) {
  const detail::TProgramTexts& texts = detail::Texts(program);
  if (static_cast<long>(grid.GetColumns()) * grid.GetRows() > kLargeExportCells)
    ShowInformation(
        "Het exporteren van grote tabellen kan enige tijd in beslag nemen! Wacht op het Tabel geëxporteerd bericht.");

  TSheetPlace at;
  std::string file;
  try {
    const TSheet sheet = BuildSheet(grid, &at);
    const std::string bytes = program == TSpreadsheetProgram::Excel ? XlsxBytes(sheet) : OdsBytes(sheet);
    std::string target = folder.empty() ? PrivateTempFolder() : WithBackslash(folder);
    if (target.empty()) throw std::runtime_error("geen map voor tijdelijke bestanden");
    file = FreeSpreadsheetName(target, texts.Extension);
    WriteFileSafely(file, bytes, TSafeFileWriter::TMode::Private);
  } catch (const std::exception& e) {
    const std::string detail = file.empty() ? e.what() : file + ": " + e.what();
    ShowInternalError(std::string(texts.WriteError) + " (rij: " + std::to_string(at.Row) + ", kolom: " +
                          std::to_string(at.Col) + ")!",
                      detail);
    return false;
  }
  if (!open || !open(file)) {
    ShowInternalError(texts.StartError, file);
    return false;
  }
  if (fileName != nullptr) *fileName = file;
  ShowInformation(texts.Done);
  return true;
}

}  // namespace kv
