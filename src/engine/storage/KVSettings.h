// Applying the settings record to the running program and taking it back, the defaults file
// "KVDEFHC.SET" in the settings folder, and the small computations the settings feed:
// the largest test amount, the screen-resolution factor and the texts of the view toggles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridDefaults.h"
#include "engine/core/KVSession.h"
#include "engine/core/records/KVOpties.h"
#include "engine/storage/KVOptiesDefaults.h"

namespace kv {

inline constexpr const char* kDefaultsFileName = "KVDEFHC.SET";

// The values of the running program that come from the settings record. The display
// currency, the sub-page shown and given to new buttons and the application state are the
// session's (Session::ValutaMode, DefaultSubPagina, AppState).
struct TKVRunSettings {
  std::string EuroSymbol = "\xE2\x82\xAC";
  std::string OldValutaSymbol = "Fl";
  double GuldenRate = 2.20371;
  double MaxTestAmount = 1000000;
  float PPIFactor = 1;           // screen pixels per design pixel of the worksheet

  struct TCalendarLayout {
    uint8_t CalenderCols = 0, CalenderRow = 0, CalenderTransp = 0, CalenderFontScale = 0;
    uint8_t PUCalenderCols = 0, PUCalenderRow = 0, PUCalenderFontScale = 0;
  } Calendar;

  TKVGridDefaults Grid;  // what every table starts from
};

// The ribbon pages whose visibility the record keeps, in the order of TMainWindowSettings.
inline constexpr std::array<const char*, 6> kSettingsRibbonPages = {
    "RelatiesSheet", "FormulesSheet", "BSBSheet", "BezittingenSheet", "VerbruikSheet", "DigiDocSheet"};
// The record's flags that show those pages, in the same order.
std::array<bool TOpties::*, 6> SettingsRibbonPageFields();

// What the main window shows of the settings, as GetKVSettings takes it back.
struct TMainWindowSettings {
  uint8_t SecondCurrency = 1;  // the window's second currency flag
  bool NotesVisible = false;
  std::array<bool, 6> RibbonPageVisible{};  // kSettingsRibbonPages
  int ActiveRibbonPage = -1;                // -1 when no page is active
};

// Copies the record into the running values (the session's currency, sub-page and application
// state; the largest test amount, calendar layout, screen factor, table defaults). Any failure
// is reported and stops at that step; the steps before it stay in effect.
void SetKVSettings(const TOpties& o, TKVRunSettings& run, Session& session, int screenPPI);
// The same for a book read from its file, which opens for booking unless it was left with
// several buttons marked.
void SetOpenedBookSettings(const TOpties& o, TKVRunSettings& run, Session& session, int screenPPI);

// Takes the running values back into the record and stamps it with the current layout
// version. Without a main window (`window` null) the fields it owns keep their values.
void GetKVSettings(TOpties& o, const TKVRunSettings& run, const Session& session,
                   const TMainWindowSettings* window);
// Whether the fields the main window owns would change in the record when it is taken back with
// `window` (what GetKVSettings takes from it differs from what the record holds).
bool WindowSettingsChange(const TOpties& o, const TMainWindowSettings& window);

// Reads the defaults file of `settingsFolder` into `o`; a missing, short or unreadable file
// silently gives the built-in defaults. Then upgrades and applies the record. True when the
// file was used.
bool LoadKVSetDefaults(const std::string& settingsFolder, TOpties& o, TKVRunSettings& run, Session& session,
                       const TSettingsUpgradeContext& ctx);

// Writes the current settings as the defaults for new books (exactly 1599 bytes) and confirms
// it, unless a style switch is going on; a failure is reported and leaves the old file.
bool StoreKVSetDefaults(const std::string& settingsFolder, TOpties& o, const TKVRunSettings& run,
                        const Session& session, const TMainWindowSettings* window, bool styleSwitching);

void SetGridDefaults(const TOpties& o, TKVGridDefaults& grid);

// 0.01 times 10 for every "0" among the first 20 characters of the test amount.
double CalcMaxTestAmount(const std::string& testAmountStr);

// The factor from worksheet design pixels to screen pixels.
float CalcPPIFactor(int screenPPI, int designPPI);

// MaxGridRowHeight := the larger of the header and row heights.
void CalcMaxGridRowHeight(TOpties& o);

// Caption, hint and picture of the main window's view toggles.
struct TActionText {
  std::string Caption;
  std::string Hint;
  int ImageIndex = -1;  // -1: the action keeps its picture
};
TActionText RenteBoekDatumsActionText(bool showRenteDate);
TActionText BronTypeModeActionText(bool bronTypeMode, bool darkMode);
// Nothing when the old currency has no name: the action then stays as it is.
std::optional<TActionText> EuroGuldenActionText(const std::string& altCurString);

// The ribbon page to make active for the stored selection, or -1 to leave the active page as
// it is (a page that does not exist or whose tab is hidden).
int RibbonPageToActivate(uint8_t storedSelection, const std::vector<bool>& tabVisible);

}  // namespace kv
