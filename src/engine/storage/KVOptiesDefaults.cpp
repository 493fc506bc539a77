/*
 * Gives a settings record its starting values and brings an older record up to date in place.
 * SetDefaultOptions builds a fresh record and stamps it with kSettingsVersion;
 * CheckSettingsVersion reads that stamp and uses it to decide which groups of fields to overwrite.
 * The two sets of values differ on purpose of the code: TabFont, KeyNr and EscCloseOverzicht get
 * one value in a new record and another in an upgraded one, so neither function can stand in for
 * the other.
 */
#include "engine/storage/KVOptiesDefaults.h"

#include "engine/components/grid/KVGridDefaults.h"

namespace kv {
namespace detail {
namespace {

// The constant lies above the int32_t maximum, so the cast keeps its bits and yields a negative
// number; comparing it as a plain positive colour would fail.
constexpr int32_t kOptiesDefaultsClBtnFace = static_cast<int32_t>(0xFF00000F);
constexpr const char* kEuroSign = "\xE2\x82\xAC";  // €, byte 128 in the file

}  // namespace
}  // namespace detail

void SetDefaultOptions(TOpties& o) {
  // Clears whatever the caller passed in, so a field without a line below stays zero or empty; a
  // new field with another default needs its own line here.
  o = TOpties{};
  o.Xsnap = 5;
  o.Ysnap = 5;
  o.SnapOn = true;
  // Escape closes the overview windows, as it closes every other window.
  o.EscCloseOverzicht = true;
  o.BackupTime = 15;
  o.ColorPosSaldo = 0x008000;
  o.ColorNegSaldo = 0x0000FF;
  o.ColorBackGround = 0xC0C0C0;
  o.ColorBron = 0xC0C0C0;
  o.ColorButtonShadow = 0x808080;
  o.ColorGridcell = 0xFFFFFF;
  o.ColorGridSelCell = 0xFFFF00;
  o.ColorFixedCell = 0x808000;

  // The fonts are made by copying one from the other, as the options window also does.
  o.DefButFont = FontRecord{"Tahoma", 9, 0, 0};
  // Each copy takes the source as it is at that moment, so the order of these lines matters. Size
  // 8 must be set here before the sub and grid fonts are copied, or they would start at 9.
  o.DefLine2Font_old = o.DefButFont;
  o.DefLine2Font_old.Size = 8;
  o.DefSubFont = o.DefLine2Font_old;
  o.DefSubFont.Color = 0;
  o.GridFont = o.DefLine2Font_old;
  o.GridFont.Color = 0x800000;
  o.GridFixedFont = o.DefLine2Font_old;
  o.GridFixedFont.Color = 0xFFFF00;
  o.GridFixedFont.Style = fsBold;
  // The print fonts descend from the fixed grid font and inherit its colour 0xFFFF00. The header
  // goes to 18 and stays bold, the subheader drops bold, and the two print grid fonts copy these
  // and shrink to 10.
  o.PrintHeaderFont = o.GridFixedFont;
  o.PrintHeaderFont.Size = 18;
  o.PrintSubHeaderFont = o.PrintHeaderFont;
  o.PrintSubHeaderFont.Style = 0;
  o.PrintGridFixedFont = o.PrintHeaderFont;
  o.PrintGridFixedFont.Size = 10;
  o.PrintGridCellFont = o.PrintSubHeaderFont;
  o.PrintGridCellFont.Size = 10;
  o.TabFont = FontRecord{"Tahoma", 8, 0, 0};

  o.UseFixedGridBM = true;
  o.TestAmountStr = std::string(detail::kEuroSign) + " 1,000,000.00";
  o.ShowArrows = true;
  o.EuroSign = detail::kEuroSign;
  o.FlSign = "Fl";
  o.EuroToFl = 2.20371;
  o.DisplayCur = 1;
  o.LatestCur = 1;
  o.FundCur = 1;
  o.DefGridHeaderHeight = 18;
  o.DefGridRowHeight = 18;
  o.MaxGridRowHeight = 18;
  o.AskForNewYear = true;
  o.GridPosCurrencyColor = 0x008000;
  o.GridNegCurrencyColor = 0x0000FF;
  o.GridFocusRect = true;
  o.PrintLMargin = 20;
  o.PrintRMargin = 10;
  o.PrintTopMargin = 15;
  o.PrintBottomMargin = 15;
  o.MenuIcons = 1;
  o.Statusbar = true;
  o.BBInstFile = "Standaard.KVB";
  o.BronListDivBron = true;
  o.BronListKoersBron = true;
  o.BronlistBelfBron = true;
  o.DisplaySubPag = 1;
  o.DefGridFixedMarkedColor = 0x00FFFF;
  o.DefButWidth = 150;
  o.GridBgColor1 = 0xC0FFFF;
  o.GridBgColor2 = 0xFFFFC0;
  // Without this stamp the zeroed version would make CheckSettingsVersion run every rule over
  // these defaults, for instance turning KeyNr 32 into 191.
  o.SettingsVersion = kSettingsVersion;
  o.BackupThreshold = 7;
  o.PrintTabelBGColor = true;
  o.ToonToekomstigeOS = true;
  o.AltCurString = "Guldens";
  o.ShowHints = true;
  o.ShowRelaties = true;
  o.BelfRendColor = true;
  o.BelfRendColorMonths = 3;
  o.BelfRendColorThresshold = 25;
  o.BelfToonKoersHints = true;
  o.BackupFreq = 1;
  o.MakeBackups = true;
  o.LastKVStatus = 3;
  o.BankRekHintsOnly = true;
  o.LastBankNr = 44;
  o.QuickenDateFormat = "MDY";
  o.GradientColor1 = detail::kOptiesDefaultsClBtnFace;
  o.Gradientcolor2 = 0xFFFFFF;
  o.StatusBarLeft = true;
  o.BronListKostBron = true;
  o.LastClosedYear = 1900;
  o.ShowLockedIcon = true;
  o.OmschrVergelijkingRange = 400;
  o.GraphAntiAlias = true;
  o.IBANFormated = true;
  o.DubbeleNietImporteren = 3;
  o.KeyNr = 32;
  o.KeyControl = true;
  o.GraphXYHint = true;
  o.GridSelRowColor = 0xC0C0C0;
  o.GridEdgeColor = 0xC0C0C0;
}

// The rules are separate tests, not an else chain, so a record passes through every one above its
// version. Version 45 skips everything up to the KeyNr rule, then gets GasM3Kwh and all the blocks
// after it.
void CheckSettingsVersion(TOpties& o, const TSettingsUpgradeContext& ctx) {
  const int s = o.SettingsVersion;
  if (s < 8) {
    o.BelfRendColor = false;
    o.BelfRendColorMonths = 3;
    o.BelfRendColorThresshold = 25;
    o.BelfToonKoersHints = true;
    o.BronRekeningHints = false;
  }
  if (s < 9) o.InfoMarkerOn = true;
  if (s < 10) {
    o.BackupFreq = 1;
    o.MakeBackups = true;
  }
  if (s < 13) {
    o.QuickenDateFormat = "MDY";
    o.ReadRegistryWebsites = false;
    o.LastKVStatus = 3;
  }
  if (s < 14) o.TabFont = FontRecord{"Arial", 9, 0, 0};
  if (s < 16) {
    o.GradientColor1 = detail::kOptiesDefaultsClBtnFace;
    o.Gradientcolor2 = 0xFFFFFF;
    o.ButBarLargeIcons = false;
    o.StatusBarLeft = true;
  }
  // This bound includes 16: such a record skips the block above but still gets its status bar
  // setting here.
  if (s <= 16) o.StatusBarLeft = true;
  if (s < 18) {
    o.CalenderCols = 4;
    o.CalenderRow = 3;
    o.CalenderTransp = 1;
    o.PUCalenderCols = 2;
    o.PUCalenderRow = 2;
    o.CalenderFontScale = 3;
    o.PUCalenderFontScale = 2;
  }
  if (s < 19) o.UseRijndael = false;
  if (s < 20) {
    o.LastClosedYear = 1900;
    o.ShowLockedIcon = true;
  }
  // A screen value from 96 up to 249 is kept, so 144 stays 144; 72 or 250 falls back to 96.
  if (s <= 20) o.DesignPPI = static_cast<uint16_t>(ctx.ScreenPPI >= 96 && ctx.ScreenPPI < 250 ? ctx.ScreenPPI : 96);
  if (s < 24) {
    o.OmschrVergelijkingRange = 400;
    o.GraphAntiAlias = true;
  }
  if (s < 25) o.IgnoreInternetStatus = false;
  if (s < 26) {  // the eight bytes from BronTypeMode up to and including UseKruisPost
    o.BronTypeMode = false;
    o.NeutralOSInOSList = false;
    o.SkipBronTypeCheck = false;
    o.KruisPostBron = 0;
    o.UseKruisPost = false;
  }
  if (s < 27) {
    o.RelatiesRibbon = ctx.HasRelaties;
    o.FormuleRibbon = ctx.HasFormules;
    o.BeleggenRibbon = ctx.HasBronnen;
    o.BezittingenRibbon = ctx.HasBezittingen;
    o.VerbruikRibbon = ctx.HasVerbruik;
  }
  if (s < 28) {
    o.AutoToekOs = false;
    o.MultiButtonStatus = 0;
    o.IBANFormated = true;
  }
  // Reaches versions 26 to 28, which skipped the earlier block that clears the same field.
  if (s < 29) o.UseKruisPost = false;
  if (s < 30) o.CHMHelp = false;
  if (s <= 30) o.EscCloseOverzicht = false;
  if (s < 35) o.ForceSameMonitor = false;
  if (s < 39) {
    o.ShowInfoPanel = false;
    o.CheckImportFolder = false;
    o.LastImportCheck = 0;
    o.AutoImportOnOpen = false;
  }
  if (s < 43) {
    o.DubbeleNietImporteren = 3;
    o.DoubleRecsFlag = false;
  }
  if (s < 44) {
    o.KeyNr = 191;
    o.KeyControl = true;
    o.BookSpecificSettings = false;
  }
  if (s < 46) o.GasM3Kwh = 9.7694;
  if (s < 47) {
    o.RibBGcolor = false;
    o.RenteHints = false;
  }
  if (s < 50) {
    // Carries the old switch over from the placement table; a word other than 1 counts as off.
    o.GraphXYHint = ctx.PlacementGraphXYWord == 1;
    o.KIFFilterOn = false;
  }
  // The highest bound of all: a record at version 53 or above meets none of these conditions.
  if (s <= 52) {
    o.GridLineColor = 0;
    o.AdjustGrafColors = false;
    o.AdjustTabColors = false;
    o.GridSelRowColor = 0xC0C0C0;
    o.UseGridEdgeColor = false;
    o.GridEdgeColor = 0xC0C0C0;
  }
}

}  // namespace kv
