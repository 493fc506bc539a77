/*
 * Moves the export settings between a TExportOSSettings and a form data block in which each value
 * has a fixed position. Reading sets defaults first and lets usable stored values replace them.
 * Writing uses the same positions, so a changed constant below affects both directions.
 */
#include "engine/tools/export/KVExportOSSettings.h"

#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

constexpr std::size_t kExportName = 19;
constexpr std::size_t kExportExtended = 601;
constexpr std::size_t kExportTab = 603;
constexpr std::size_t kExportStart = 605;
constexpr std::size_t kExportEnd = 611;

}  // namespace detail

TExportOSSettings ReadExportOSBlock(const TFormDataBlock& block, int firstYear, int lastYear) {
  TExportOSSettings s;
  s.FileName = "Export.txt";
  const TDateTime wholeStart = EncodeDate(firstYear, 1, 1);
  const TDateTime wholeEnd = EncodeDate(lastYear, 12, 31);
  s.StartDate = wholeStart;
  s.EndDate = wholeEnd;
  if (!FormDataInUse(block)) return s;

  std::string name;
  if (GetFormText(block, detail::kExportName, kExportNameMax, name)) s.FileName = name;
  // Only 1 means the long layout, while any nonzero word means tab: a stored 2 reads as Extended
  // false and Tab true.
  s.Extended = GetFormWord(block, detail::kExportExtended) == 1;
  s.Tab = GetFormWord(block, detail::kExportTab) != 0;
  TDateTime start = 0, end = 0;
  // Both dates are read into locals first, so one unreadable date cannot leave a stored date
  // paired with a default one.
  if (GetFormDate(block, detail::kExportStart, start) && GetFormDate(block, detail::kExportEnd, end)) {
    s.StartDate = start;
    s.EndDate = end;
  }
  return s;
}

void WriteExportOSBlock(TFormDataBlock& block, const TExportOSSettings& settings) {
  PutFormText(block, detail::kExportName, kExportNameMax, settings.FileName);
  PutFormWord(block, detail::kExportExtended, settings.Extended ? 1 : 0);
  PutFormWord(block, detail::kExportTab, settings.Tab ? 1 : 0);
  PutFormDate(block, detail::kExportStart, settings.StartDate);
  PutFormDate(block, detail::kExportEnd, settings.EndDate);
}

bool CheckExportFileName(const std::string& fileName) {
  if (!fileName.empty()) return true;
  ShowWarning("U heeft geen bestandsnaam voor de exportfile opgegeven!");
  return false;
}

}  // namespace kv
