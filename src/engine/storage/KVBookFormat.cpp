/*
 * Gives the record sizes and blocks of each readable book version, and the size of a book image
 * without records. BookLayout starts from the defaults of TBookLayout, which are the current
 * version's, and overrides only what an older version has otherwise.
 */
#include "engine/storage/KVBookFormat.h"

namespace kv {

TBookLayout BookLayout(int32_t version) {
  TBookLayout l;
  if (!IsReadableBookVersion(version)) return l;
  l.Version = version;
  const int v = -version;  // 15 (oldest) .. 21 (current)
  if (v <= 19) {
    l.TransactionSize = 272;
    l.SourceSize = 6646;
    l.RecurringSize = 103;
  }
  if (v == 15) l.GroupSize = 751;
  if (v == 19) l.SelectionSize = 241;
  if (v <= 18) l.SelectionSize = 178;
  if (v <= 16) l.FormDataEntries = kOldFormDataEntries;
  if (v <= 18) l.RelatieSize = 974;
  // Version -15 passes the test above too, so this one must come after it: 974 is set first, then
  // replaced by 815.
  if (v == 15) l.RelatieSize = 815;
  l.Meters = v >= 19 ? TMeterBlocks::Current : (v >= 16 ? TMeterBlocks::OldReadings : TMeterBlocks::Absent);
  if (v <= 16) l.CarUsageSize = 44;
  if (v <= 18) l.CarSize = 62;
  l.HasPrintSettings = v >= 17;
  l.HasButtonStyles = v >= 18;
  l.HasImportLabels = v >= 19;
  l.HasMarks = v >= 20;
  l.HasCustomColors = v >= 20;
  l.HasDigiDocs = v == 21;
  return l;
}

std::size_t EmptyBookImageSize(int bankFormatCount) {
  // A negative count is taken as 0, as the cast would make it huge.
  const std::size_t m = static_cast<std::size_t>(bankFormatCount < 0 ? 0 : bankFormatCount);
  // The first three terms make the plain header: 1603 + 40 + 17 = 1660 bytes.
  return kCountsOffset + 4 * kBookCountCount + kPasswordFieldSize + kSubPagNamesSize + kYearSheetSizesSize +
         kFormDataEntries * kFormDataEntrySize + 15 * kImportFileEntrySize + 9 * 4 +
         kPrintSettingsEntries * kPrintSettingsEntrySize + 35 * kImportFileEntrySize + 50 * kImportFileEntrySize +
         kRelatieSoortenSize + 71 * kYearButtonStyleSize + 4 + kBezittingSoortenSize + kCalendarSettingsSize + 4 +
         kZoekOverSettingsSize + 4 * kCustomColorCount + 4 + kDigiDocSoortenSize + 1 + (m + 1) * 2 * kImportFileEntrySize +
         kBankFormatExtraCount * kBankFormatExtraSize;
}

}  // namespace kv
