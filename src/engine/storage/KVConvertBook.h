// Turning the records of older book files (versions -15 to -20) into the current layouts. Each
// old record arrives as the bytes of its old size and leaves as the bytes of a current record,
// which the reader then checks like any other; fields no move fills are zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/KVBook.h"
#include "engine/storage/KVBookFile.h"

namespace kv {

constexpr std::size_t kOldTransactionSize = 272;
constexpr std::size_t kOldSourceSize = 6646;
constexpr std::size_t kOldRecurringSize = 103;
constexpr std::size_t kOldGroupSize = 751;
constexpr std::size_t kOldSelectionSize = 178;
constexpr std::size_t kOldSelectionSize2 = 241;
constexpr std::size_t kOldRelatieSize = 974;
constexpr std::size_t kOldRelatieSize2 = 815;
constexpr std::size_t kOldMeterReadingSize = 72;
constexpr std::size_t kOldCarUsageSize = 44;
constexpr std::size_t kOldCarSize = 62;
// Old meter blocks hold at most this many readings.
constexpr int kMaxOldMeterReadings = 2500;

using TTransactionBytes = std::array<uint8_t, 683>;
using TSourceBytes = std::array<uint8_t, 6760>;

// 272 -> 683: the one old date becomes date, booking date and interest date; the IBAN texts
// are the account numbers in decimals.
TTransactionBytes ConvertTransaction272(const uint8_t* old);

// 6646 -> 6760. The old button widths become the current ones from settings version 23 on,
// before that the old width byte plus 99.
TSourceBytes ConvertSource6646(const uint8_t* old, int32_t version, uint8_t settingsVersion);

// 103 -> 178: bytes 4..101 keep their places.
std::array<uint8_t, 178> ConvertRecurring103(const uint8_t* old);

// 751 -> 755: 100 members, the button width byte widened.
std::array<uint8_t, 755> ConvertGroup751(const uint8_t* old);

// 178 or 241 -> 421.
std::array<uint8_t, 421> ConvertSelection(const uint8_t* old, std::size_t oldSize);

// 974 -> 1022 and 815 -> 1022: the postcode loses its blanks and "1234AB" becomes "1234 AB".
std::array<uint8_t, 1022> ConvertRelatie974(const uint8_t* old);
std::array<uint8_t, 1022> ConvertRelatie815(const uint8_t* old);

// 44 -> 131 and 62 -> 174.
std::array<uint8_t, 131> ConvertCarUsage44(const uint8_t* old);
std::array<uint8_t, 174> ConvertCar62(const uint8_t* old);

// The window table of 70 entries into the table of 100.
void ConvertFormDataTable70(const uint8_t* old, int32_t version, TBookTables& tables);

// The postcode rule of the old counterparty layouts: blanks out, at most six characters, and
// a blank after the fourth of six. Works on the stored (Windows-1252) bytes.
std::string ConvertOldPostcode(const std::string& bytes);

// `count` 72-byte readings of books -16 to -18 (gas, electricity, night electricity and water
// values, their prices, and the date): one dwelling "Woning 1", a meter type per quantity that
// ever read above 0, and one reading per type and old reading. The readings are appended to
// the book unchecked; their number is returned.
int ConvertOldMeterReadings(const uint8_t* old, int count, Book& book);

// Books before -19 keep their import labels as the 20 label texts of every source: every text
// that is not blank becomes a label of its source, numbered within the source.
void ImportLabelsFromSources(Book& book);

}  // namespace kv
