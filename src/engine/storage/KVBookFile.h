// What a book file holds besides the records of the Book (the worksheet sizes, window
// placements, print settings, button styles per year, the search window's state, the colour
// dialog's own colours, the user's own bank formats), the password state of the open book,
// and the context the reader and the writer of book files work in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVSettings.h"

namespace kv {

// The worksheet of one book year, in pixels at 96 per inch.
struct TYearSheetSize {
  uint16_t Breedte = 1800;
  uint16_t Hoogte = 1000;
};

// The tables of the open book that the windows own and the book file carries whole.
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

// The password of the open book and how it is protected.
struct TBookFileState {
  std::string CurrentPassword;  // what the password field holds (at most 16 characters)
  std::string FullPassword;     // the AES key text as typed; empty for a scrambled book
  bool IsAESBook = false;       // the book was read as an AES book
  int64_t SaveTime = 0;         // milliseconds the last save took
};

// The password window "Beveiligde File": `label` replaces its question when not empty, the
// field takes up to `maxLength` characters. False on Cancel.
using TAskPassword = std::function<bool(const std::string& label, const std::string& fileName, int maxLength,
                                        std::string& password)>;
// The new-password window "Nieuw wachtwoord", its AES box starting at `aes`. True when it
// closed with a usable password (or the choice of none, then the no-password value); `aes`
// and `password` then hold the choice.
using TAskNewPassword = std::function<bool(bool& aes, std::string& password)>;

// Everything a book file is read into or written from.
struct TBookFileContext {
  TBookFileContext(Book& b, Session& s, TBookTables& t, TBookFileState& st, TKVRunSettings& r)
      : book(b), session(s), tables(t), state(st), run(r) {}

  Book& book;
  Session& session;  // DataFolder, DataFileName, DataFileVersion, BookLoaded, the clock, BankFormats
  TBookTables& tables;
  TBookFileState& state;
  TKVRunSettings& run;
  const TMainWindowSettings* window = nullptr;  // none: the settings keep the window's fields
  std::string settingsFolder;                   // the settings folder, ending in "/"
  int screenPPI = 96;
  TAskPassword askPassword;        // none: a protected book cannot be opened
  TAskNewPassword askNewPassword;  // none: a book saved without password stays without one
};

// The default names of the category tables of a new book.
extern const std::array<const char*, 13> kDefaultRelatieSoorten;
extern const std::array<const char*, 13> kDefaultBezittingSoorten;
extern const std::array<const char*, 21> kDefaultDigiDocSoorten;

// The calendar settings of a new book: holidays shown in the calendar, the program's holiday
// file in the settings folder and the book's own list of days in its data folder.
void DefaultCalendarSettings(CalendarSettings& cal, const std::string& settingsFolder, const std::string& dataFolder);

// Empties the book and gives every table the value a file that lacks it leaves: what a book
// file is read into. The import file tables get one entry per bank format and entry 0.
void ClearBookForReading(TBookFileContext& ctx);

}  // namespace kv
