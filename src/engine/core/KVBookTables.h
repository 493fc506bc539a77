// The book's own tables that the windows fill and the book file carries whole: the worksheet
// sizes per year, the window placements and print settings per form, the button styles per
// year, the search window's state, the colour dialog's own colours and the user's own bank
// formats. The book owns one set (Book::Tables); their sizes are those of the book file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

constexpr int kFormDataEntries = 100;
constexpr std::size_t kFormDataEntrySize = 619;
constexpr int kPrintSettingsEntries = 100;
constexpr std::size_t kPrintSettingsEntrySize = 55;
constexpr std::size_t kYearButtonStyleSize = 85;
constexpr std::size_t kZoekOverSettingsSize = 221;
constexpr int kCustomColorCount = 16;
constexpr int kBankFormatExtraCount = 5;  // the user's formats 46..50
constexpr std::size_t kBankFormatExtraSize = 235;

// The worksheet of one book year, in pixels at 96 per inch.
struct TYearSheetSize {
  uint16_t Breedte = 1800;
  uint16_t Hoogte = 1000;
};

struct TBookTables {
  std::array<TYearSheetSize, kYearSlots> YearSheetSizes{};
  // Window placements by form number 1..100 (entry k - 1).
  std::array<std::array<uint8_t, kFormDataEntrySize>, kFormDataEntries> FormDataTable{};
  // Print settings by form number 1..100 (entry k - 1).
  std::array<std::array<uint8_t, kPrintSettingsEntrySize>, kPrintSettingsEntries> PrintSettingsTable{};
  std::array<std::array<uint8_t, kYearButtonStyleSize>, kYearSlots> YearButtonStyles{};
  std::array<uint8_t, kZoekOverSettingsSize> ZoekOverSettings{};  // the search window's saved state
  std::array<int32_t, kCustomColorCount> CustomColors{};         // the colour dialog's own colours
  // The user's own bank formats 46..50 as the book keeps them: String[30] name, String[200]
  // filter file, three option bytes.
  std::array<std::array<uint8_t, kBankFormatExtraSize>, kBankFormatExtraCount> BankFormatExtras{};
};

}  // namespace kv
