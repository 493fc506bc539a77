// The layout of the book data file (".KVD"): the plain header, the sizes of the fixed blocks,
// and per format version -15 .. -21 the record sizes and which blocks the file holds. The
// reader, the converter of older books and the writer all take their sizes from here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/KVBookTables.h"

namespace kv {

// Format versions: this program writes -21 and reads back to -15.
constexpr int32_t kBookFileVersion = -21;
constexpr int32_t kOldestBookFileVersion = -15;
inline bool IsReadableBookVersion(int32_t v) { return v <= -15 && v >= -21; }

// The plain header: version, settings block, counts and password field.
constexpr std::size_t kSettingsOffset = 4;              // the 1599 bytes of the settings record
constexpr std::size_t kCountsOffset = 1603;             // ten Int32 counts
constexpr std::size_t kPasswordFieldOffset = 1643;      // String[16] check string
constexpr std::size_t kPasswordFieldSize = 17;
constexpr std::size_t kOpenMarkerOffset = 939;          // FileOpened inside the settings block
constexpr int kAesPlainLength = 1603;                   // AES leaves version and settings plain
constexpr int kScramblerPlainLength = 1660;             // the scrambler also the counts and password

// Order of the ten counts of the counts block.
enum TBookCount : int {
  bcTransactions = 0,
  bcSources,
  bcRecurring,
  bcFunds,
  bcConnections,
  bcGroups,
  bcSelections,
  bcBitmaps,
  bcFuture,
  bcFormulas,
  kBookCountCount
};

// Fixed blocks (the sizes of the book's own tables are in KVBookTables.h).
constexpr std::size_t kImportFileEntrySize = 201;                 // String[200]
constexpr std::size_t kSubPagNamesSize = 71 * 10 * 21;            // 14910
constexpr std::size_t kYearSheetSizesSize = 71 * 4;               // 284
constexpr int kOldFormDataEntries = 70;
constexpr std::size_t kRelatieSoortenSize = 13 * 16;              // 208
constexpr std::size_t kBezittingSoortenSize = 13 * 21;            // 273
constexpr std::size_t kCalendarSettingsSize = 250;
constexpr std::size_t kDigiDocSoortenSize = 21 * 26;              // 546
constexpr int kFirstOwnBankFormat = 46;

// Where meter data stands in a file of a given version.
enum class TMeterBlocks : uint8_t {
  Absent,       // -15
  OldReadings,  // -16 .. -18: one block of 72-byte readings, no types and dwellings
  Current,      // -19 .. -21: readings, meter types and dwellings
};

// What differs between the versions: record sizes and the blocks a file holds.
struct TBookLayout {
  int32_t Version = kBookFileVersion;
  std::size_t TransactionSize = 683;  // the list and the future transactions
  std::size_t SourceSize = 6760;
  std::size_t RecurringSize = 178;
  std::size_t GroupSize = 755;
  std::size_t SelectionSize = 421;
  int FormDataEntries = kFormDataEntries;
  std::size_t RelatieSize = 1022;
  TMeterBlocks Meters = TMeterBlocks::Current;
  std::size_t CarUsageSize = 131;
  std::size_t CarSize = 174;
  bool HasPrintSettings = true;      // print settings, import tables 2 and 3, counterparty categories
  bool HasButtonStyles = true;
  bool HasImportLabels = true;       // and the possession categories
  bool HasMarks = true;              // imported-record marks and search settings
  bool HasCustomColors = true;
  bool HasDigiDocs = true;           // documents and their categories
};

// The layout of a readable version (-15 .. -21); anything else gives the current one.
TBookLayout BookLayout(int32_t version);

// The plain image of a book without any record, for `bankFormatCount` bank formats.
std::size_t EmptyBookImageSize(int bankFormatCount);

}  // namespace kv
