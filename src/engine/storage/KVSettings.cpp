/*
 * Carries values between the settings record and the running program, in both directions. Loading
 * takes the defaults file or the built-in values, upgrades the record and applies it to the run
 * settings and the session; storing first collects the running values into the record and then
 * writes it out. The test amount, screen factor and table defaults worked out while applying are
 * not taken back, so the record stays the source for them. What the main window owns travels in a
 * struct of its own, which may be absent.
 */
#include "engine/storage/KVSettings.h"

#include <algorithm>
#include <fstream>

#include "engine/platform/KVSafeFile.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVCp1252.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kSettingsModule = "KZAlgFunkties";

// The application states a book opens in: booking (a click on a source starts a transaction),
// or the several-buttons marking it was left in, which shows its commands on the ribbon.
constexpr uint8_t kSettingsBookingState = 3;
constexpr uint8_t kSettingsSeveralButtonsState = 16;

TGridFont GridFontFromRec(const FontRecord& rec) {
  TFontDesc font;
  SetFontFromRec(font, rec);
  return TGridFont{font.Name, font.Size, font.Color, font.Style};
}

}  // namespace
}  // namespace detail

// GetKVSettings and WindowSettingsChange walk this array alongside RibbonPageVisible by index, so
// the order here must stay that of kSettingsRibbonPages.
std::array<bool TOpties::*, 6> SettingsRibbonPageFields() {
  return {&TOpties::RelatiesRibbon, &TOpties::FormuleRibbon,     &TOpties::BeleggenRibbon,
          &TOpties::BezittingenRibbon, &TOpties::VerbruikRibbon, &TOpties::DigiDocsRibbon};
}

double CalcMaxTestAmount(const std::string& testAmountStr) {
  // In code page 1252 a character is one byte, so the limit of 20 counts characters.
  // "1.000.000,00" holds eight zeros and gives 0.01 * 10^8 = 1000000; a text without zeros leaves
  // 0.01.
  const std::string bytes = Utf8ToCp1252(testAmountStr);
  double amount = 0.01;
  for (std::size_t i = 0; i < bytes.size() && i < 20; ++i)
    if (bytes[i] == '0') amount *= 10;
  return amount;
}

float CalcPPIFactor(int screenPPI, int designPPI) {
  float factor;
  // A design resolution outside 50..500 is not used at all, which also keeps zero out of the
  // division below. The pairs 96 and 120 have fixed factors; other differences count for 60
  // percent: 144 on a design of 96 gives (1.5 - 1) * 0.6 + 1 = 1.3.
  if (designPPI < 50 || designPPI > 500)
    factor = 1;
  else if (screenPPI == 120 && designPPI == 96)
    factor = 1.15f;
  else if (screenPPI == 96 && designPPI == 120)
    factor = 0.87f;
  else if (screenPPI == designPPI)
    factor = 1;
  else
    factor = static_cast<float>((static_cast<double>(screenPPI) / designPPI - 1) * 0.6 + 1);
  return factor == 0 ? 1.0f : factor;
}

void CalcMaxGridRowHeight(TOpties& o) { o.MaxGridRowHeight = std::max(o.DefGridHeaderHeight, o.DefGridRowHeight); }

void SetGridDefaults(const TOpties& o, TKVGridDefaults& grid) {
  grid.FixedColor = o.ColorFixedCell;
  grid.CellColor = o.ColorGridcell;
  grid.SelectedCellColor = o.ColorGridSelCell;
  grid.FixedMarkedColor = o.DefGridFixedMarkedColor;
  grid.SelectedRowColor = o.GridSelRowColor;
  grid.FixedFont = detail::GridFontFromRec(o.GridFixedFont);
  grid.Font = detail::GridFontFromRec(o.GridFont);
  grid.FixedCellShadow = o.FixedGridCellShadow;
}

// The main window's part (currency button, status bar, menu icons, view toggles, tab fonts,
// ribbon pages and colours, info panel) is applied by the window itself from the same record.
void SetKVSettings(const TOpties& o, TKVRunSettings& run, Session& session, int screenPPI) {
  // AppState is set before the computed values, so a failure in one of those leaves the saved
  // state in force.
  try {
    session.ValutaMode = o.DisplayCur;
    session.DefaultSubPagina = o.DisplaySubPag;
    run.EuroSymbol = o.EuroSign;
    run.OldValutaSymbol = o.FlSign;
    run.GuldenRate = o.EuroToFl;
    run.MaxTestAmount = CalcMaxTestAmount(o.TestAmountStr);
    session.AppState = o.LastKVStatus;
    run.Calendar = {o.CalenderCols, o.CalenderRow, o.CalenderTransp, o.CalenderFontScale,
                    o.PUCalenderCols, o.PUCalenderRow, o.PUCalenderFontScale};
    run.PPIFactor = CalcPPIFactor(screenPPI, o.DesignPPI);
    SetGridDefaults(o, run.Grid);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kSettingsModule, "SetKVSettings", e.what());
  }
}

void SetOpenedBookSettings(const TOpties& o, TKVRunSettings& run, Session& session, int screenPPI) {
  // This call puts the saved state into AppState, so the correction below has to come after it: a
  // saved 16 stays 16, a saved 5 becomes 3. The record itself is not changed.
  SetKVSettings(o, run, session, screenPPI);
  // Any other mode the book was saved in (a budget, an overview, a move) would give a click on a
  // source a meaning the user does not see when the book opens: it opens for booking.
  if (o.LastKVStatus != detail::kSettingsSeveralButtonsState) session.AppState = detail::kSettingsBookingState;
}

void GetKVSettings(TOpties& o, const TKVRunSettings& run, const Session& session,
                   const TMainWindowSettings* window) {
  // The reverse of SetKVSettings, field by field; a setting added to one needs its counterpart in
  // the other, or a changed value is lost on saving.
  o.DisplayCur = session.ValutaMode;
  if (window) o.LatestCur = window->SecondCurrency;
  o.EuroSign = CutToShortString(run.EuroSymbol, 3);
  o.FlSign = CutToShortString(run.OldValutaSymbol, 3);
  o.EuroToFl = run.GuldenRate;
  o.DisplaySubPag = session.DefaultSubPagina;
  o.SettingsVersion = kSettingsVersion;
  if (window) o.MemoActive = window->NotesVisible;
  o.LastKVStatus = session.AppState;
  o.CalenderCols = run.Calendar.CalenderCols;
  o.CalenderRow = run.Calendar.CalenderRow;
  o.CalenderTransp = run.Calendar.CalenderTransp;
  o.CalenderFontScale = run.Calendar.CalenderFontScale;
  o.PUCalenderCols = run.Calendar.PUCalenderCols;
  o.PUCalenderRow = run.Calendar.PUCalenderRow;
  o.PUCalenderFontScale = run.Calendar.PUCalenderFontScale;
  if (window) {
    const auto fields = SettingsRibbonPageFields();
    for (std::size_t i = 0; i < fields.size(); ++i) o.*fields[i] = window->RibbonPageVisible[i];
    // The record keeps the page in an unsigned byte, so "no active page" (-1) is stored as 0 and
    // cannot be told from the first page afterwards.
    o.MainFormRibbonTabSel = static_cast<uint8_t>(window->ActiveRibbonPage < 0 ? 0 : window->ActiveRibbonPage);
  }
}

bool WindowSettingsChange(const TOpties& o, const TMainWindowSettings& window) {
  if (window.SecondCurrency != o.LatestCur || window.NotesVisible != o.MemoActive) return true;
  const auto fields = SettingsRibbonPageFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (window.RibbonPageVisible[i] != o.*fields[i]) return true;
  // The same conversion as in GetKVSettings: without it, a window with no active page would count
  // as changed against a stored 0.
  return static_cast<uint8_t>(window.ActiveRibbonPage < 0 ? 0 : window.ActiveRibbonPage) != o.MainFormRibbonTabSel;
}

bool LoadKVSetDefaults(const std::string& settingsFolder, TOpties& o, TKVRunSettings& run, Session& session,
                       const TSettingsUpgradeContext& ctx) {
  bool fromFile = false;
  {
    std::ifstream in(WithBackslash(settingsFolder) + kDefaultsFileName, std::ios::binary);
    std::array<char, kOptiesSize> bytes{};
    // A read that ends early sets the stream's fail state, so a short file leaves `o` alone until
    // the defaults fill it; bytes beyond kOptiesSize are ignored.
    if (in && in.read(bytes.data(), bytes.size()) && in.gcount() == kOptiesSize) {
      o = ReadOpties(reinterpret_cast<const uint8_t*>(bytes.data()));
      fromFile = true;
    }
  }
  if (!fromFile) SetDefaultOptions(o);
  // The page selection saved in the defaults file is dropped: a record loaded here starts with the
  // first page.
  o.MainFormRibbonTabSel = 0;
  // The upgrade comes before applying, since SetKVSettings copies the fields as they stand into
  // the running values.
  CheckSettingsVersion(o, ctx);
  SetKVSettings(o, run, session, ctx.ScreenPPI);
  return fromFile;
}

bool StoreKVSetDefaults(const std::string& settingsFolder, TOpties& o, const TKVRunSettings& run,
                        const Session& session, const TMainWindowSettings* window, bool styleSwitching) {
  // This changes the caller's record before anything is written, and the change stays when the
  // write fails.
  GetKVSettings(o, run, session, window);
  const std::string fileName = WithBackslash(settingsFolder) + kDefaultsFileName;
  try {
    const auto bytes = OptiesBytes(o);
    WriteFileSafely(fileName, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception& e) {
    ReportError(ekWrite, detail::kSettingsModule, "StoreKVSetDefaults", e.what(), fileName);
    return false;
  }
  if (!styleSwitching) ShowInformation("Standaard instellingen opgeslagen.");
  return true;
}

TActionText RenteBoekDatumsActionText(bool showRenteDate) {
  // The caption names the view a click switches to, the hint the view shown now; showRenteDate is
  // the present state.
  if (showRenteDate)
    return {"Boekdatums\r\ngebruiken", "Huidige weergave: Rentedatums. Klik om Boekdatums te gebruiken <CTRL D)", -1};
  return {"Rentedatums\r\ngebruiken", "Huidige weergave: Boekdatums. Klik om Rentedatums te gebruiken <CTRL D>", -1};
}

TActionText BronTypeModeActionText(bool bronTypeMode, bool darkMode) {
  TActionText t;
  // As with the dates, the caption offers the other mode, so bronTypeMode true gives the text for
  // going back to "Geldbronnen". The hint is built from the finished caption and so must be set
  // last.
  if (bronTypeMode) {
    t.Caption = "Geldbronnen\r\nmodus activeren";
    t.ImageIndex = darkMode ? 189 : 107;
  } else {
    t.Caption = "Brontype\r\nmodus activeren";
    t.ImageIndex = darkMode ? 190 : 108;
  }
  t.Hint = t.Caption + " <CTRL ALT M>";
  return t;
}

std::optional<TActionText> EuroGuldenActionText(const std::string& altCurString) {
  if (altCurString.empty()) return std::nullopt;
  return TActionText{"&Euro/\r\n" + altCurString, "Wissel tussen Euro en " + altCurString + " weergave", -1};
}

int RibbonPageToActivate(uint8_t storedSelection, const std::vector<bool>& tabVisible) {
  // The size test comes first and guards the index: a stored 7 with six tabs gives -1 without
  // reading the vector.
  return storedSelection < tabVisible.size() && tabVisible[storedSelection] ? storedSelection : -1;
}

}  // namespace kv
