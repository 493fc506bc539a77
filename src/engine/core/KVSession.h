// The run-time state the windows share while the program runs, apart from the open book:
// the current book year, the application state and button selection, the currency shown,
// the book's file and folder, the answers of the closed-year window, the work record of
// transaction creation, the caption tables, the bank-format table and the clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/KVRecordArray.h"
#include "engine/core/KVRegional.h"
#include "engine/core/records/Overschrijvingen.h"
#include "engine/core/records/WBankFormat.h"
#include "engine/platform/KVClock.h"

namespace kv {

// Source types 0..13; a source without a type holds 99 and is shown as row 13.
constexpr uint8_t kBrontypeGeen = 13;
constexpr uint8_t kBrontypeZonder = 99;
inline constexpr std::array<const char*, 14> BrontypeNamen = {
    "Vermogen",           "Bankrekening",       "Lening",   "Vaste inkomsten", "Vaste uitgaven",
    "Variabele inkomsten", "Variabele uitgaven", "Variabel", "Dividend bron",   "Koers bron",
    "",                   "Beleggingsfonds bron", "Kosten bron", "Geen"};
inline constexpr std::array<const char*, 14> BrontypeKorteNamen = {
    "Vermogen",  "Bankrek.",  "Lening",   "Vaste ink.", "Vaste uit.", "Var. ink.",   "Var. uit.",
    "Variabel",  "Div. bron", "Koers bron", "",         "Bel.fonds",  "Kosten bron", "Geen"};
// Group types 0..4.
inline constexpr std::array<const char*, 5> GroeptypeNamen = {"Variabel", "Inkomsten", "Uitgaven", "Geen",
                                                             "Vermogen, Bank-, Spaarrekeningen"};

// One row of the caption tables: a type's name and the words for money into and out of it
// (String[20] each).
struct TInUitNamen {
  std::string Naam;
  std::string In;
  std::string Uit;
};

class Session {
public:
  // The clock gives "today" to every routine that takes the session; it must outlive it.
  explicit Session(const TClock& clock);

  const TClock& Clock() const { return *clock_; }
  TDateTime Today() const { return clock_->Today(); }

  int32_t CurBoekjaar = 2020;  // the book year shown and edited
  int32_t SelBoekjaar = 0;     // the calendar year of today, set when the main window is created
  uint8_t AppState = 3;        // what a click on a worksheet button does; 3 = new transaction
  // The state new buttons waiting for their places came from: the worksheet does that again
  // once the last of them is down (KZRefresh's placing).
  uint8_t StateBeforePlacing = 3;
  int32_t SelVanBron = 0;
  int32_t SelNaarBron = 0;
  int32_t SelGroep = 0;
  int32_t SelBelfonds = 0;
  int32_t SelFormule = 0;
  uint8_t ValutaMode = 1;  // amounts shown in: 1 euro, 0 guilder
  uint8_t InputEuro = 1;   // amounts entered in: 1 euro, 0 guilder
  uint8_t DefaultSubPagina = 1;
  std::string DataFileName = "KASVOLO.KVD";
  std::string DataFolder;  // folder of the open book, ending in "/"
  std::string ExeFolder;   // folder of the program, ending in "/"
  uint8_t BookLoaded = 0;
  int32_t DataFileVersion = 0;
  TDateTime LastOSDate = 0;  // date of the last transaction stored through the entry window
  uint8_t ClosedYearAllowSession = 0;
  uint8_t ClosedYearCancelAll = 0;
  uint8_t ClosedYearAllowOnce = 0;
  Overschrijvingen WorkWOS;  // the work record of transaction creation
  // The source or counterparty an editor stored last (its number or place; 0 = none). A window
  // that opens an editor sets it to 0 first and selects that item afterwards.
  int32_t LastEditedNr = 0;

  TRegionalSettings Regional;

  // Captions per source type (0..13) and per group type (0..4); the user's own names from
  // "InOutNames.txt" replace them.
  std::array<TInUitNamen, 14> BrontypeInUitNamen;
  std::array<TInUitNamen, 5> GroeptypeInUitNamen;

  // The table of known bank-statement formats, read once at start.
  TRecordArray<WBankFormat> BankFormats;

  // Addresses the program names in its texts.
  std::string WebBaseAddress = "https://www.kasvolo.nl/";
  std::string ErrorReportAddress = "fouten@kasvolo.nl";
  std::string HelpBaseAddress() const { return WebBaseAddress + "help/"; }

private:
  const TClock* clock_;
};

// Fills the two caption tables with the built-in names, each cut to 20 characters.
void FillShortNameTables(Session& session);

}  // namespace kv
