// The general options window "Algemene Instellingen" without its controls: its pages, what
// each control shows when the window opens and what OK stores back (in the window's order),
// the values its table page edits live and Cancel puts back, the page remembered between
// openings, and the immediate commands of the pages "&Algemeen", "&Printen", "&Weergave" and
// "KNMI data". The table, ribbon and name pages are in KVOptiesTabellen, the page of the book
// years' look in KVOptiesButtons.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/components/ribbon/RibSettings.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVFolders.h"
#include "engine/mainwindow/KVOptiesButtons.h"
#include "engine/mainwindow/KVOptiesTabellen.h"
#include "engine/storage/KVRecentFiles.h"
#include "engine/storage/KVSettings.h"
#include "engine/storage/KVStartup.h"

namespace kv {

// The window's number in the placement table.
constexpr int kOptiesFormTag = 10;

enum TOptiesPage : int {
  opAlgemeen = 0,
  opTabellen = 1,
  opDirectories = 2,
  opImporteren = 3,  // never shown
  opPrinten = 4,
  opRibbons = 5,
  opWeergave = 6,
  opBenaming = 7,
  opButtons = 8,
  opKNMI = 9,
};
inline constexpr int kOptiesPageCount = 10;
// The help context of each page; the window's is the first page's.
inline constexpr std::array<int, kOptiesPageCount> kOptiesPageHelp = {3680, 3681, 3682, 3683, 3684,
                                                                      3685, 3686, 3687, 3688, 3689};
inline constexpr std::array<const char*, kOptiesPageCount> kOptiesPageCaptions = {
    "&Algemeen", "&Tabellen en Subpagina's", "&Directories", "Importeren", "&Printen",
    "&Ribbons",  "&Weergave",                "Benaming",     "Buttons en Werkblad", "KNMI data"};

// The page the window opens on: the requested one, or with -1 the one remembered at the last
// close; the hidden page and anything that is no page give the first.
int OptiesStartPage(int requested, int remembered);
// The page kept in the first of the window's own bytes of its placement entry.
int RememberedOptiesPage(const TFormDataEntry& entry);
void RememberOptiesPage(TFormDataEntry& entry, int page);

// Values of the running program outside the book that the window edits. The main window
// hands its own values in and takes them back when the window has closed, whatever the result
// (the ribbon colours change at once, the others only with OK).
struct TOptiesProgramValues {
  bool FullPathNames = true;
  bool AutoDownloadWeather = false;
  int32_t RibGradientColor1 = 0xFFFFFF;
  int32_t RibGradientColor2 = 0xF0F0F0;
  std::string Skin = "Windows";              // the active visual style
  std::vector<std::string> InstalledStyles;  // the styles the program can switch to
  // Set by a choice in the skin list, cleared when the window closes: while it is set the
  // window's opening loads nothing, the main window's show handler does nothing and storing
  // the defaults file confirms nothing.
  bool StyleSwitching = false;
};

// The calls the window makes into the rest of the program. Every one is optional: without it
// the command it serves does nothing (its button is disabled where the window has one).
struct TOptiesCallUps {
  // The version-check window by hand; true when the program is to close for the download.
  std::function<bool()> ManualVersionCheck;
  std::function<void()> CloseMainWindow;
  // The main window's "Open recent" entries after the list changed.
  std::function<void()> RecentFilesChanged;
  // The worksheet's edge-scrolling timer, when OK switched edge scrolling off.
  std::function<void()> StopAutoScrollTimer;
  // Icons in the popup menus on or off (OK).
  std::function<void(bool icons)> SwitchMenuImages;
  // A choice in the skin list: the program switches its visual style, its dark-style flag and
  // theme colours (Session::Regional), recolours its menus and restyles the main window.
  std::function<void(const std::string& style)> SwitchStyle;
  // The weather data: the historic download, the current one, the conversion of a local
  // weather-service file, and the test chart of one year.
  std::function<void()> DownloadHistoricWeather;
  std::function<void()> DownloadCurrentWeather;
  std::function<void(const std::string& fileName)> ConvertWeatherFile;
  std::function<void(int year)> ShowWeatherChart;
};

// Everything the window reads and writes.
struct TOptiesContext {
  TOptiesContext(Book& b, Session& s, TBookTables& t, TKVRunSettings& r, TKVFolders& f, TStartupSettings& st,
                 TRecentFiles& rf, TRibSettingsArray& rib, TOptiesProgramValues& p)
      : book(b), session(s), tables(t), run(r), folders(f), startup(st), recent(rf), ribSettings(rib), program(p) {}

  Book& book;  // the settings record (book.Opties), the sources and groups, the calendar settings
  Session& session;
  TBookTables& tables;  // the look of each book year, placements, print settings, custom colours
  TKVRunSettings& run;
  TKVFolders& folders;
  TStartupSettings& startup;
  TRecentFiles& recent;
  TRibSettingsArray& ribSettings;
  TOptiesProgramValues& program;
  TOptiesCallUps callUps;
};

// ---- The values the table page edits live; Cancel puts these back -------------------------

// The record as the window found it; Cancel puts back the colours ColorPosSaldo .. ColorFixedCell,
// the five button and table fonts, the two 3D switches and the two amount colours of tables.
struct TOptiesWorkingCopy {
  TOpties Saved;
};
TOptiesWorkingCopy TakeWorkingCopy(const TOpties& o);
void RestoreWorkingCopy(TOpties& o, const TOptiesWorkingCopy& copy);
// Cancel on the book: puts the working values back; what the other pages changed live stays
// (the tab font, the focus rectangle, the other table colours, the ribbon's switches), and when
// the record then differs from the one the window found the book's channel hears SettingsChanged.
void RestoreWorkingCopy(Book& book, const TOptiesWorkingCopy& copy);

// ---- What the controls show and OK stores ----------------------------------------------------

// The seven folders of "&Directories", in the page's order.
inline constexpr std::array<const char*, 7> kOptiesFolderCaptions = {
    "Boekhoudingen/Data", "Bitmaps", "Instellingen", "Grafieken", "Back-ups", "Rapporten",
    "Automatisch importeerbestanden detecteren"};
inline constexpr std::array<const char*, 7> kOptiesFolderBrowseCaptions = {
    "Selecteer de Data-directorie",     "Selecteer de Bitmaps-directorie",  "Selecteer de Instellingen-directorie",
    "Selecteer de Grafieken-directorie", "Selecteer de Back-up-directorie", "Selecteer de Rapporten-directorie",
    "Selecteer de Automatisch importeren-directorie"};
using TFolderField = std::string TKVFolders::*;
extern const std::array<TFolderField, 7> kOptiesFolderFields;  // in the order above

struct TOptiesFormValues {
  // "&Algemeen"
  bool AutoBackup = false;
  int BackupTime = 15;  // 5..60
  std::string BackupTimeText;  // the interval as typed; empty: BackupTime
  bool BackupConfirm = false;
  bool MakeBackups = true;
  int BackupFreq = 1;  // 1..4
  bool SnapOn = true;
  int Xsnap = 5, Ysnap = 5;  // 2..25
  bool VPAutoScroll = false;
  std::string FlSymbol;    // at most 3 characters
  std::string EuroSymbol;  // at most 3 characters
  std::string RateText;    // "1 Euro ="
  std::string AltCurString;  // at most 15 characters
  int MaxBedragPower = 6;    // 4..9
  int Standardbron = 0;
  std::string StandardGroupName;  // "" when the year has no groups
  bool AutoCheckNewVersion = false;
  bool ToonToekomstigeOS = true;
  bool ShowStartupScreen = false;
  bool AutoOpenLastFile = false;
  bool FullPathNames = true;
  bool IgnoreInternetStatus = false;
  bool CHMHelp = false;
  bool EscCloseOverzicht = false;
  bool ForceSameMonitor = false;
  // "&Directories"
  std::array<std::string, 7> Folders;
  bool UseWindowsCopy = false;
  // "&Printen"
  int PrintLMargin = 20, PrintRMargin = 10, PrintTopMargin = 15, PrintBottomMargin = 15;  // 5..100
  bool PrintTabelBGColor = true;
  bool PrintInColor = true;  // the opposite of PrintCurrenciesInBW
  // "&Weergave"
  bool BelfRendColor = true;
  int BelfRendColorMonths = 3;        // 1..12
  int BelfRendColorThresshold = 25;   // 1..150
  bool BelfToonKoersHints = true;
  bool ShowHints = true;
  bool BronRekeningHints = false;
  bool BankRekHintsOnly = true;
  bool RenteHints = false;
  bool InfoMarkerOn = false;
  bool GroupMarkersOn = false;
  bool MenuIcons = true;
  bool Statusbar = true;
  bool StatusBarLeft = true;
  bool FeestdagenInKalender = true;
  bool FeestdagenInDatumveld = false;
  bool IBANFormated = true;
  bool AdjustTabColors = false;
  bool AdjustGrafColors = false;
  // "&Tabellen en Subpagina's" and "&Ribbons"
  bool UseGridEdgeColor = false;
  bool BBarGradients = false;
  bool RibBGcolor = false;
  uint8_t KeyNr = 32;
  bool KeyControl = true;
  bool BookSpecificSettings = false;
  // "Buttons en Werkblad" (for all years)
  std::string DesignPPIText;
  int DefButWidth = 150;  // 100..600
  // "KNMI data"
  bool AutoDownloadWeather = false;
  // Measured by the window when OK is pressed: the height of "fhgp" in the table fonts.
  int GridFontTextHeight = 13;
  int GridFixedFontTextHeight = 13;
};

// What the controls show when the window opens.
TOptiesFormValues LoadOptiesFormValues(const TOptiesContext& ctx);

// What the page "Buttons en Werkblad" hands OK: the year it shows and its sample.
struct TOptiesYearPage {
  int Year = 0;  // 0: no year shown, nothing stored
  TYearSample Sample;
  bool AllButtons = false;
};

// Whether the window's number fields hold what they take ("1 Euro =": a positive number); the
// first that does not is refused with its name, and false: the window stays, nothing stored.
bool OptiesFormValuesValid(const TOptiesFormValues& v, const Session& session);

// OK: after OptiesFormValuesValid (false, nothing stored, when it refuses), stores the controls
// in the window's order (the pages' switches and the currency
// symbols; the table row heights; folders, start-up switches, rate, second currency, largest
// amount, standard source and group; the names; the book year shown; weather, design
// resolution, calendar flags and ribbon keys). A failure is reported and ends the storing at
// that step; what was stored before it stays. False after a failure.
bool StoreOptiesFormValues(TOptiesContext& ctx, const TOptiesFormValues& v, const TNameTables& names,
                           const TOptiesYearPage& yearPage);

// ---- Field rules and texts --------------------------------------------------------------------

// "Max. bedrag": the power of ten the window opens with (the rounded logarithm of the largest
// amount, kept within 4..9), the field's text, and the test amount OK stores.
int MaxBedragPowerOf(double maxTestAmount);
std::string MaxBedragText(const std::string& euroSymbol, int power, const TFormatSettings& fs);
std::string TestAmountText(const std::string& oldSymbol, int power, const TFormatSettings& fs);
// The label beside the second currency's name.
std::string AltCurLabel(const std::string& altCurString);
// The rate as the field shows it: five decimals.
std::string RateFieldText(double guldenRate, const TFormatSettings& fs);

// The names of the groups of `year` in the list's order, and the item the stored group shows
// (the first when it is no group of that year; -1 for an empty list).
std::vector<std::string> StandardGroupItems(const Book& book, int year);
int StandardGroupItemIndex(const Book& book, int year, int standardGroup);

// ---- Immediate commands -----------------------------------------------------------------------

// "Recente bestanden lijst wissen": the list keeps the open book alone (its name only when it
// lies in the standard data folder).
inline constexpr const char* kRecentListCleared = "Lijst met namen van recent geopende bestanden gewist.";
void ClearRecentFilesList(TRecentFiles& recent, const Session& session, const std::string& stdDataFolder);

// "Test internet verbinding": "Online (" or "Offline (" + the connection's kind + ")".
std::string InternetTestText(bool online, const std::string& kind);

// "Marges voor alle overzichten toepassen": the four margins into every entry of the print
// settings of the list windows.
void ApplyMarginsToAllWindows(TBookTables& tables, int left, int right, int top, int bottom);

// "Standaard kleuren vullen met skin kleuren": the question, and the 16 colours of the colour
// dialog filled from the ribbon, table and theme colours.
inline constexpr const char* kFillCustomColorsQuestion =
    "De standaard kleuren van de Kleuren selecteren dialoog worden gevuld met de Skin kleuren. Eerder opgeslagen "
    "kleuren worden overschreven. Wilt u doorgaan?";
void FillCustomColorsFromSkin(TBookTables& tables, const TOpties& o, const TRegionalSettings& regional,
                              int32_t ribGradientColor1, int32_t ribGradientColor2);

// The skin list: "Windows standaard - Geen skin" and the installed styles other than
// "Windows"; the item of the active style (0 under "Windows" or a style not in the list).
inline constexpr const char* kNoSkinItem = "Windows standaard - Geen skin";
std::vector<std::string> SkinItems(const std::vector<std::string>& installedStyles);
int SkinItemIndex(const std::vector<std::string>& items, const std::string& activeStyle);
// The style an item stands for.
std::string SkinOfItem(const std::vector<std::string>& items, int index);

// The weather stations of "KNMI data".
extern const std::array<const char*, 35> kWeatherStations;
// The station of a list line: its first three characters, 260 when they are no number.
uint16_t WeatherStationOfLine(const std::string& line);
// The line that shows the station, else line 8 ("260 De Bilt").
int WeatherStationLine(uint16_t station);

}  // namespace kv
