/*
 * Moves the options between the program's records and a plain set of form values, and holds the
 * small conversions the window's fields need. LoadOptiesFormValues gathers the values from the
 * book, session, run, start-up and program settings; OptiesFormValuesValid checks the typed
 * numbers, and StoreOptiesFormValues limits and writes them back in numbered steps. Colours, fonts
 * and two switches take another route: a working copy is taken beforehand, and RestoreWorkingCopy
 * puts them back from it. The remaining functions serve single controls, such as the skin list,
 * the weather stations and the recent files.
 */
#include "engine/mainwindow/KVOptiesForm.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/KVBookEvents.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

namespace detail {
namespace {

constexpr const char* kOptiesFormModule = "Opties";

// std::clamp requires low not to exceed high; the calls in this file pass constant bounds.
int Clamped(int v, int low, int high) { return std::clamp(v, low, high); }

// What Cancel puts back: the colours from ColorPosSaldo to ColorFixedCell and the amount
// colours of tables, the button and table fonts, the two 3D switches.
constexpr std::array<int32_t TOpties::*, 13> kWorkingColors = {
    &TOpties::ColorPosSaldo,       &TOpties::ColorNegSaldo,  &TOpties::ColorSaldo0,
    &TOpties::ColorSaldoBackground, &TOpties::ColorArrow,    &TOpties::ColorBackGround,
    &TOpties::ColorBron,           &TOpties::ColorButtonShadow, &TOpties::ColorGridcell,
    &TOpties::ColorGridSelCell,    &TOpties::ColorFixedCell,    &TOpties::GridNegCurrencyColor,
    &TOpties::GridPosCurrencyColor};
// The restore loops run over these member pointers, so a setting that Cancel must put back is
// added to one of the three arrays, with the array size raised to match.
constexpr std::array<FontRecord TOpties::*, 5> kWorkingFonts = {
    &TOpties::DefButFont, &TOpties::DefLine2Font_old, &TOpties::DefSubFont, &TOpties::GridFixedFont,
    &TOpties::GridFont};
constexpr std::array<bool TOpties::*, 2> kWorkingSwitches = {&TOpties::UseFixedGridBM, &TOpties::FixedGridCellShadow};

}  // namespace
}  // namespace detail

// The position in this array is also the index in TOptiesFormValues::Folders, for loading and for
// storing. Reordering it changes which folder each entry of the form values means.
const std::array<TFolderField, 7> kOptiesFolderFields = {
    &TKVFolders::StdDataFolder, &TKVFolders::PictureFolder, &TKVFolders::GrafOptFolder, &TKVFolders::GrafiekenDir,
    &TKVFolders::BackupDir,     &TKVFolders::RapportenDir,  &TKVFolders::ImportFolder};

// Each text must start with a three-digit station number, since WeatherStationOfLine parses it
// from there. WeatherStationLine falls back to position 8, so an entry inserted before "260 De
// Bilt" requires that number to change too.
const std::array<const char*, 35> kWeatherStations = {
    "210 Valkenburg",        "225 IJmuiden (alleen wind)", "235 De Kooy",
    "240 Schiphol",          "242 Vlieland (geen zon)",    "249 Berkhout",
    "251 Hoorn (Terschelling)", "257 Wijk aan Zee (geen wind)", "260 De Bilt",
    "267 Stavoren",          "269 Lelystad",               "270 Leeuwarden",
    "273 Marknesse",         "275 Deelen",                 "277 Lauwersoog",
    "278 Heino",             "279 Hoogeveen",              "280 Eelde",
    "283 Hupsel",            "286 Nieuw Beerta",           "290 Twenthe",
    "310 Vlissingen",        "319 Westdorpe",              "323 Wilhelminadorp",
    "330 Hoek van Holland",  "340 Woensdrecht (geen zon)", "344 Rotterdam",
    "348 Cabauw",            "350 Gilze-Rijen",            "356 Herwijnen",
    "370 Eindhoven",         "375 Volkel",                 "377 Ell",
    "380 Maastricht",        "391 Arcen "};

// A negative request means the remembered page. A request that is too high goes to opAlgemeen and
// not to the remembered page, and opImporteren is never opened as the start page.
int OptiesStartPage(int requested, int remembered) {
  const int page = requested >= 0 ? requested : remembered;
  if (page < 0 || page >= kOptiesPageCount || page == opImporteren) return opAlgemeen;
  return page;
}

// The byte is returned as stored, without a range check; OptiesStartPage deals with a number that
// is not a page.
int RememberedOptiesPage(const TFormDataEntry& entry) { return entry[kFdOwnArea]; }

void RememberOptiesPage(TFormDataEntry& entry, int page) {
  // Clamped before the cast, so that a negative page is stored as 0 instead of wrapping to a high
  // byte.
  entry[kFdOwnArea] = static_cast<uint8_t>(std::clamp(page, 0, kOptiesPageCount - 1));
}

TOptiesWorkingCopy TakeWorkingCopy(const TOpties& o) { return {o}; }

// Puts back just the fields named in the three arrays; other settings keep their present values.
void RestoreWorkingCopy(TOpties& o, const TOptiesWorkingCopy& c) {
  for (const auto field : detail::kWorkingColors) o.*field = c.Saved.*field;
  for (const auto field : detail::kWorkingFonts) o.*field = c.Saved.*field;
  for (const auto field : detail::kWorkingSwitches) o.*field = c.Saved.*field;
}

void RestoreWorkingCopy(Book& book, const TOptiesWorkingCopy& c) {
  RestoreWorkingCopy(book.Opties, c);
  // Compared after the restore. If only working fields were changed, the bytes are equal again and
  // nothing is reported; a remaining difference comes from another setting and still has to be
  // announced.
  if (OptiesBytes(book.Opties) != OptiesBytes(c.Saved)) NotifySettingsChanged(book);
}

int MaxBedragPowerOf(double maxTestAmount) {
  // Written as a negated comparison so that NaN, like zero and negative amounts, gives the lowest
  // power.
  if (!(maxTestAmount > 0)) return 4;
  // Rounds to the nearest power of ten: 250000 has logarithm 5.4 and gives 5, while 400000 has 5.6
  // and gives 6. Results outside 4 to 9 are pulled to the nearest bound.
  return detail::Clamped(static_cast<int>(std::lround(std::log10(maxTestAmount))), 4, 9);
}

// The amount is the power of ten itself: power 4 is shown as ten thousand, grouped in the way `fs`
// prescribes and without decimals.
std::string MaxBedragText(const std::string& euroSymbol, int power, const TFormatSettings& fs) {
  return euroSymbol + " " + FormatFloat("#,##0", std::pow(10.0, power), fs);
}

// Same amount as MaxBedragText, but with two decimals and the old currency's symbol.
// StoreOptiesFormValues keeps this text in the settings.
std::string TestAmountText(const std::string& oldSymbol, int power, const TFormatSettings& fs) {
  return oldSymbol + " " + FormatFloat("#,##0.00", std::pow(10.0, power), fs);
}

std::string AltCurLabel(const std::string& altCurString) { return altCurString + " teken"; }

// Shows exactly five decimals, padded with zeros, which matches the five decimals of kRateField.
// Storing reads this text back, so a rate with more decimals is rounded by a round trip.
std::string RateFieldText(double guldenRate, const TFormatSettings& fs) {
  return FormatFloat("0.00000", guldenRate, fs);
}

// The list is built anew on each call, so an index is valid only for a list made from the same
// book state and year.
std::vector<std::string> StandardGroupItems(const Book& book, int year) {
  TStringList list;
  FillGroepList(book, list, year, false, false);
  return list;
}

// Returns -1 only when the year has no groups to list. A standard group that is invalid, belongs
// to another year or is not in the list selects the first item instead.
int StandardGroupItemIndex(const Book& book, int year, int standardGroup) {
  const std::vector<std::string> items = StandardGroupItems(book, year);
  if (items.empty()) return -1;
  if (book.Groepen.Valid(standardGroup) && book.Groepen[standardGroup].Boekjaar == year) {
    // The match is by name, so of two groups with the same name the first in the list is selected.
    const auto it = std::find(items.begin(), items.end(), book.Groepen[standardGroup].Naam);
    if (it != items.end()) return static_cast<int>(it - items.begin());
  }
  return 0;
}

TOptiesFormValues LoadOptiesFormValues(const TOptiesContext& ctx) {
  const TOpties& o = ctx.book.Opties;
  const TFormatSettings& fs = ctx.session.Regional.UserFormatSettings;
  TOptiesFormValues v;
  v.AutoBackup = o.AutoBackup;
  v.BackupTime = o.BackupTime;
  v.BackupConfirm = o.BackupConfirm;
  v.MakeBackups = o.MakeBackups;
  v.BackupFreq = o.BackupFreq;
  v.SnapOn = o.SnapOn;
  v.Xsnap = o.Xsnap;
  v.Ysnap = o.Ysnap;
  v.VPAutoScroll = o.VPAutoScroll;
  v.FlSymbol = ctx.run.OldValutaSymbol;
  v.EuroSymbol = ctx.run.EuroSymbol;
  // Formatted with the user's regional settings; the validation and the storing parse with the
  // same settings, so the decimal separator agrees.
  v.RateText = RateFieldText(ctx.run.GuldenRate, fs);
  v.AltCurString = o.AltCurString;
  v.MaxBedragPower = MaxBedragPowerOf(ctx.run.MaxTestAmount);
  v.Standardbron = o.Standardbron;
  const int year = ctx.session.CurBoekjaar;
  const int groupItem = StandardGroupItemIndex(ctx.book, year, o.StandardGroup);
  // Without groups the name stays empty, which StoreOptiesFormValues takes as a sign to leave the
  // standard group alone.
  if (groupItem >= 0) v.StandardGroupName = StandardGroupItems(ctx.book, year)[static_cast<std::size_t>(groupItem)];
  v.AutoCheckNewVersion = ctx.startup.AutoCheckNewVersion;
  v.ToonToekomstigeOS = o.ToonToekomstigeOS;
  v.ShowStartupScreen = ctx.startup.ShowStartupScreen;
  v.AutoOpenLastFile = ctx.startup.AutoOpenLastFile;
  v.FullPathNames = ctx.program.FullPathNames;
  v.IgnoreInternetStatus = o.IgnoreInternetStatus;
  v.CHMHelp = o.CHMHelp;
  v.EscCloseOverzicht = o.EscCloseOverzicht;
  v.ForceSameMonitor = o.ForceSameMonitor;

  for (std::size_t i = 0; i < kOptiesFolderFields.size(); ++i) v.Folders[i] = ctx.folders.*kOptiesFolderFields[i];
  v.UseWindowsCopy = ctx.startup.UseWindowsCopy;

  v.PrintLMargin = o.PrintLMargin;
  v.PrintRMargin = o.PrintRMargin;
  v.PrintTopMargin = o.PrintTopMargin;
  v.PrintBottomMargin = o.PrintBottomMargin;
  v.PrintTabelBGColor = o.PrintTabelBGColor;
  // The form asks for colour and the setting records black and white, so the value is inverted
  // here and again on storing.
  v.PrintInColor = !o.PrintCurrenciesInBW;

  v.BelfRendColor = o.BelfRendColor;
  v.BelfRendColorMonths = o.BelfRendColorMonths;
  v.BelfRendColorThresshold = o.BelfRendColorThresshold;
  v.BelfToonKoersHints = o.BelfToonKoersHints;
  v.ShowHints = o.ShowHints;
  v.BronRekeningHints = o.BronRekeningHints;
  v.BankRekHintsOnly = o.BankRekHintsOnly;
  v.RenteHints = o.RenteHints;
  v.InfoMarkerOn = o.InfoMarkerOn;
  v.GroupMarkersOn = o.GroupMarkersOn;
  v.MenuIcons = o.MenuIcons != 0;
  v.Statusbar = o.Statusbar;
  v.StatusBarLeft = o.StatusBarLeft;
  v.FeestdagenInKalender = ctx.book.Kalender.FeestdagenInKalender != 0;
  v.FeestdagenInDatumveld = ctx.book.Kalender.FeestdagenInDatumveld != 0;
  v.IBANFormated = o.IBANFormated;
  v.AdjustTabColors = o.AdjustTabColors;
  v.AdjustGrafColors = o.AdjustGrafColors;

  v.UseGridEdgeColor = o.UseGridEdgeColor;
  v.BBarGradients = o.BBarGradients;
  v.RibBGcolor = o.RibBGcolor;
  v.KeyNr = o.KeyNr;
  v.KeyControl = o.KeyControl;
  v.BookSpecificSettings = o.BookSpecificSettings;

  v.DesignPPIText = std::to_string(o.DesignPPI);
  v.DefButWidth = o.DefButWidth;
  v.AutoDownloadWeather = ctx.program.AutoDownloadWeather;
  return v;
}

namespace {

// The guilder's rate: amounts are divided by it, so a rate of 0 or below would turn every
// guilder amount into nonsense.
const TNumberField kRateField{.Name = "1 Euro =", .Min = 0.0001, .Decimals = 5};
// The minutes between automatic saves.
const TNumberField kBackupTimeField{.Name = "Frequentie (minuten)", .Min = 5, .Max = 60, .Whole = true};

}  // namespace

// The parsed numbers are discarded; only the outcome counts. An empty minutes text is accepted
// because LoadOptiesFormValues fills the number BackupTime and not the text. When the rate fails,
// the minutes are not read at all.
bool OptiesFormValuesValid(const TOptiesFormValues& v, const Session& session) {
  double rate = 0, minutes = 0;
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return ReadNumberField(v.RateText, kRateField, fs, rate) &&
         (v.BackupTimeText.empty() || ReadNumberField(v.BackupTimeText, kBackupTimeField, fs, minutes));
}

bool StoreOptiesFormValues(TOptiesContext& ctx, const TOptiesFormValues& v, const TNameTables& names,
                           const TOptiesYearPage& yearPage) {
  TOpties& o = ctx.book.Opties;
  Session& session = ctx.session;
  TKVRunSettings& run = ctx.run;
  double rate = 0;
  // Read before anything is written, so a refused rate leaves every setting as it was.
  if (!ReadNumberField(v.RateText, kRateField, session.Regional.UserFormatSettings, rate)) return false;
  try {
    // 1. The switches and number fields of "&Algemeen", "&Printen" and "&Weergave", and the
    // two currency symbols.
    o.AutoBackup = v.AutoBackup;
    // The numbers are limited here whatever the controls allowed: 3 minutes is stored as 5 and 90
    // as 60.
    o.BackupTime = detail::Clamped(v.BackupTime, 5, 60);
    o.BackupConfirm = v.BackupConfirm;
    o.MakeBackups = v.MakeBackups;
    o.BackupFreq = static_cast<uint8_t>(detail::Clamped(v.BackupFreq, 1, 4));
    o.SnapOn = v.SnapOn;
    o.Xsnap = detail::Clamped(v.Xsnap, 2, 25);
    o.Ysnap = detail::Clamped(v.Ysnap, 2, 25);
    o.ToonToekomstigeOS = v.ToonToekomstigeOS;
    o.PrintLMargin = static_cast<uint16_t>(detail::Clamped(v.PrintLMargin, 5, 100));
    o.PrintRMargin = static_cast<uint16_t>(detail::Clamped(v.PrintRMargin, 5, 100));
    o.PrintTopMargin = static_cast<uint16_t>(detail::Clamped(v.PrintTopMargin, 5, 100));
    o.PrintBottomMargin = static_cast<uint16_t>(detail::Clamped(v.PrintBottomMargin, 5, 100));
    o.PrintTabelBGColor = v.PrintTabelBGColor;
    o.PrintCurrenciesInBW = !v.PrintInColor;
    o.ShowHints = v.ShowHints;
    o.BronRekeningHints = v.BronRekeningHints;
    o.BankRekHintsOnly = v.BankRekHintsOnly;
    // Cut first, and then copied to the session from the cut value, so that the run settings and
    // the regional settings hold the same symbol. A change to one has to reach the other.
    run.EuroSymbol = CutToShortString(v.EuroSymbol, 3);
    run.OldValutaSymbol = CutToShortString(v.FlSymbol, 3);
    session.Regional.EuroSymbol = run.EuroSymbol;
    session.Regional.OldValutaSymbol = run.OldValutaSymbol;

    // 2. The row heights of the tables follow their fonts.
    o.DefGridRowHeight = v.GridFontTextHeight + 5;
    o.DefGridHeaderHeight = v.GridFixedFontTextHeight + 5;
    // Called once both heights are new, since it works on the settings record they were just
    // written to.
    CalcMaxGridRowHeight(o);

    // 3. Folders, start-up and window switches, currencies and amounts, standard source and
    // group.
    for (std::size_t i = 0; i < kOptiesFolderFields.size(); ++i)
      ctx.folders.*kOptiesFolderFields[i] = FolderWithSlash(v.Folders[i]);
    ctx.startup.ShowStartupScreen = v.ShowStartupScreen;
    ctx.startup.AutoOpenLastFile = v.AutoOpenLastFile;
    ctx.program.FullPathNames = v.FullPathNames;
    o.CHMHelp = v.CHMHelp;
    o.EscCloseOverzicht = v.EscCloseOverzicht;
    o.ForceSameMonitor = v.ForceSameMonitor;
    o.VPAutoScroll = v.VPAutoScroll;
    // The call-ups are optional, so each is tested before it is called. The timer is stopped only
    // when scrolling is now off.
    if (!o.VPAutoScroll && ctx.callUps.StopAutoScrollTimer) ctx.callUps.StopAutoScrollTimer();
    // The rate is held in two places, like the currency symbols, and both must be set together.
    run.GuldenRate = rate;
    session.Regional.GuldenRate = rate;
    o.AltCurString = CutToShortString(v.AltCurString, 15);
    // One limited power feeds both the amount and its text, so the two cannot disagree.
    const int power = detail::Clamped(v.MaxBedragPower, 4, 9);
    run.MaxTestAmount = std::pow(10.0, power);
    // Uses the symbol already cut in step 1. At power 9 the amount takes 16 characters, and with a
    // three-character symbol and the space that makes 20, just the limit.
    o.TestAmountStr = CutToShortString(TestAmountText(run.OldValutaSymbol, power, session.Regional.UserFormatSettings), 20);
    o.InfoMarkerOn = v.InfoMarkerOn;
    o.GroupMarkersOn = v.GroupMarkersOn;
    o.MenuIcons = v.MenuIcons ? 1 : 0;
    o.Statusbar = v.Statusbar;
    o.StatusBarLeft = v.StatusBarLeft;
    o.IBANFormated = v.IBANFormated;
    o.DefButWidth = static_cast<uint16_t>(detail::Clamped(v.DefButWidth, kButWidthMin, kButWidthMax));
    o.BelfRendColor = v.BelfRendColor;
    o.BelfRendColorMonths = static_cast<uint8_t>(detail::Clamped(v.BelfRendColorMonths, 1, 12));
    o.BelfRendColorThresshold = static_cast<uint8_t>(detail::Clamped(v.BelfRendColorThresshold, 1, 150));
    o.BelfToonKoersHints = v.BelfToonKoersHints;
    if (ctx.callUps.SwitchMenuImages) ctx.callUps.SwitchMenuImages(v.MenuIcons);
    o.Standardbron = v.Standardbron;
    ctx.startup.AutoCheckNewVersion = v.AutoCheckNewVersion;
    o.IgnoreInternetStatus = v.IgnoreInternetStatus;
    ctx.startup.UseWindowsCopy = v.UseWindowsCopy;
    // An empty name means the year had no group to choose, and a name that is not found gives no
    // positive number; in both cases the earlier standard group stays.
    if (!v.StandardGroupName.empty()) {
      const int group = FindGroepByName(ctx.book, v.StandardGroupName, session.CurBoekjaar);
      if (group > 0) o.StandardGroup = group;
    }

    // 4. The words of "Benaming".
    StoreNameTables(session, names);

    // 5. The book year the page "Buttons en Werkblad" shows.
    if (yearPage.Year != 0)
      StoreYearSample(ctx.book, ctx.tables, yearPage.Sample, yearPage.Year, yearPage.AllButtons);

    // 6. Weather, design resolution, calendar flags and the ribbon's keys and colours.
    ctx.program.AutoDownloadWeather = v.AutoDownloadWeather;
    uint16_t ppi = 0;
    // A text that is not accepted keeps the earlier resolution without stopping the rest of the
    // storing.
    if (DesignPPIFromText(v.DesignPPIText, ppi)) o.DesignPPI = ppi;
    ctx.book.Kalender.FeestdagenInKalender = v.FeestdagenInKalender ? 1 : 0;
    ctx.book.Kalender.FeestdagenInDatumveld = v.FeestdagenInDatumveld ? 1 : 0;
    o.KeyNr = v.KeyNr;
    o.KeyControl = v.KeyControl;
    o.BookSpecificSettings = v.BookSpecificSettings;
    o.BBarGradients = v.BBarGradients;
    o.RibBGcolor = v.RibBGcolor;
    o.RenteHints = v.RenteHints;
    o.AdjustGrafColors = v.AdjustGrafColors;
    o.AdjustTabColors = v.AdjustTabColors;
    o.UseGridEdgeColor = v.UseGridEdgeColor;
    // Comes last, so that whoever is notified finds all the new values in place.
    NotifySettingsChanged(ctx.book);
    return true;
  } catch (const std::exception& e) {
    // Unlike a refused rate, this false can come after some steps have already written their
    // values; the notification above has then possibly not been sent.
    ReportError(ekProcedure, detail::kOptiesFormModule, "OKButClick", e.what());
    return false;
  }
}

void ClearRecentFilesList(TRecentFiles& recent, const Session& session, const std::string& stdDataFolder) {
  recent.Files = {};
  recent.Count = 0;
  // With no book open the list ends up empty. Otherwise the open book stays as its single entry,
  // so clearing does not drop the file in use.
  if (session.DataFileName.empty()) return;
  recent.Files[0] = StripFolderIfSame(session.DataFolder + session.DataFileName, stdDataFolder);
  recent.Count = 1;
}

std::string InternetTestText(bool online, const std::string& kind) {
  return std::string(online ? "Online (" : "Offline (") + kind + ")";
}

void ApplyMarginsToAllWindows(TBookTables& tables, int left, int right, int top, int bottom) {
  // Tags count from 1 up to and including kPrintSettingsEntries.
  for (int tag = 1; tag <= kPrintSettingsEntries; ++tag) {
    // The whole record is read, changed and put back, so that a window's other print settings
    // survive.
    TPrintSettingsRec rec = GetPrintSettings(tables, tag);
    rec.LeftMargin = left;
    rec.RightMargin = right;
    rec.TopMargin = top;
    rec.BottomMargin = bottom;
    PutPrintSettings(tables, tag, rec);
  }
}

void FillCustomColorsFromSkin(TBookTables& tables, const TOpties& o, const TRegionalSettings& regional, int32_t rib1,
                              int32_t rib2) {
  const auto& t = regional.ThemeColors;
  // Replaces the whole array with sixteen colours in a fixed order, so custom colours chosen
  // before are lost.
  tables.CustomColors = {rib1,
                         rib2,
                         o.ColorGridcell,
                         o.GridBgColor1,
                         o.GridBgColor2,
                         o.ColorGridSelCell,
                         o.GridSelRowColor,
                         o.ColorFixedCell,
                         t[0],
                         o.GridPosCurrencyColor,
                         o.GridNegCurrencyColor,
                         o.DefGridFixedMarkedColor,
                         o.GridLineColor,
                         o.GridEdgeColor,
                         t[3],
                         t[4]};
}

// "Windows" is left out because the first item already stands for it: SkinOfItem turns index 0
// into that name.
std::vector<std::string> SkinItems(const std::vector<std::string>& installedStyles) {
  std::vector<std::string> items{kNoSkinItem};
  for (const std::string& s : installedStyles)
    if (s != "Windows") items.push_back(s);
  return items;
}

int SkinItemIndex(const std::vector<std::string>& items, const std::string& activeStyle) {
  // Starts at 1, as item 0 is the text for no skin and not a style name. A style that is not
  // listed, "Windows" included, gives 0.
  for (std::size_t i = 1; i < items.size(); ++i)
    if (items[i] == activeStyle) return static_cast<int>(i);
  return 0;
}

std::string SkinOfItem(const std::vector<std::string>& items, int index) {
  // An index of -1, as with no selection, and one past the end are treated like the first item.
  if (index <= 0 || index >= static_cast<int>(items.size())) return "Windows";
  return items[static_cast<std::size_t>(index)];
}

uint16_t WeatherStationOfLine(const std::string& line) {
  int32_t station = 0;
  // Only the first three characters are read, so "344 Rotterdam" gives 344. A shorter or empty
  // line is allowed by substr, and a text that is not a number gives 260, De Bilt.
  if (!TryStrToInt(line.substr(0, 3), station) || station < 0 || station > 65535) return 260;
  return static_cast<uint16_t>(station);
}

int WeatherStationLine(uint16_t station) {
  for (std::size_t i = 0; i < kWeatherStations.size(); ++i)
    if (WeatherStationOfLine(kWeatherStations[i]) == station) return static_cast<int>(i);
  // Position 8 is "260 De Bilt", the same station WeatherStationOfLine falls back to.
  return 8;
}

}  // namespace kv
