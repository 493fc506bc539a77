// The settings record `Opties`: the 1599 bytes of settings that travel with every book (behind
// the file's format version), fill the defaults file "KVDEFHC.SET" and seed new books. Fields
// keep their stored names; the codec keeps every byte it does not interpret.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

constexpr int kOptiesSize = 1599;
// The layout version this program writes (`SettingsVersion`).
constexpr uint8_t kSettingsVersion = 54;

// Colours are 0x00BBGGRR values or system colours 0xFF0000nn; fields marked "kept" are
// stored and copied but read by nothing else.
struct TOpties {
  uint8_t RandomByte1{};  // random value 0..254 put in by the writer at every save; input of the password check string
  uint8_t RandomByte2{};  // second random value 0..254, as RandomByte1
  TDateTime LastDate{};  // moment of the last save (Now), put in by the writer; input of the password check string
  int32_t Xsnap{};  // horizontal grid step in pixels for placing worksheet buttons
  int32_t Ysnap{};  // vertical grid step in pixels
  bool SnapOn{};  // buttons snap to the grid
  bool AutoBackup{};  // periodic automatic save on
  int32_t BackupTime{};  // minutes between automatic saves
  bool BackupConfirm{};  // ask before an automatic save
  int32_t ColorPosSaldo{};  // worksheet: colour of positive amounts
  int32_t ColorNegSaldo{};  // worksheet: colour of negative amounts
  int32_t ColorSaldo0{};  // kept; not read
  int32_t ColorSaldoBackground{};  // worksheet: background of the amount panel
  int32_t ColorArrow{};  // worksheet: connection arrows
  int32_t ColorBackGround{};  // worksheet background
  int32_t ColorBron{};  // colour of new buttons
  int32_t ColorButtonShadow{};  // button shadow (button style 1)
  int32_t ColorGridcell{};  // tables: standard cell background (row 1)
  int32_t ColorGridSelCell{};  // tables: selected cell background
  int32_t ColorFixedCell{};  // tables: fixed cell background
  FontRecord DefButFont{};  // button name
  FontRecord DefLine2Font_old{};  // button amount (second line)
  FontRecord DefSubFont{};  // sub-button (source line) name
  FontRecord GridFixedFont{};  // tables: fixed cells
  FontRecord GridFont{};  // tables: cells
  bool UseFixedGridBM{};  // tables: 3D fixed cells, first variant
  std::string TestAmountStr;  // widest amount to leave room for (options window "Max. bedrag"); its zero digits give MaxTestAmount
  bool ShowArrows{};  // draw connection arrows on the worksheet
  std::string EuroSign;  // symbol of the euro
  std::string FlSign;  // symbol of the old currency
  double EuroToFl{};  // old-currency units per euro
  uint8_t DisplayCur{};  // currency shown at start: 1 euro, 0 old currency
  uint8_t LatestCur{};  // second currency flag of the main window, kept across sessions
  uint8_t FundCur{};  // currency of fund prices in the fund and transaction windows
  bool VPAutoScroll{};  // scroll the worksheet automatically while a button is dragged at the edge
  std::string SearchStr;  // last search text of the transaction search
  int32_t DefGridHeaderHeight{};  // tables: fixed row height
  int32_t DefGridRowHeight{};  // tables: row height
  int32_t MaxGridRowHeight{};  // tables: largest row height
  bool AskForNewYear{};  // offer new book years when the calendar year has passed
  bool FixedGridCellShadow{};  // tables: 3D fixed cells, second variant
  int32_t GridPosCurrencyColor{};  // tables: positive amounts
  int32_t GridNegCurrencyColor{};  // tables: negative amounts
  bool GridFocusRect{};  // tables: dotted frame round the focused cell
  FontRecord PrintHeaderFont{};  // print: report title
  FontRecord PrintSubHeaderFont{};  // print: report subtitle
  FontRecord PrintGridFixedFont{};  // print: fixed rows and columns
  FontRecord PrintGridCellFont{};  // print: table cells
  uint16_t PrintLMargin{};  // print margin left, mm
  uint16_t PrintRMargin{};  // print margin right, mm
  uint16_t PrintTopMargin{};  // print margin top, mm
  uint16_t PrintBottomMargin{};  // print margin bottom, mm
  bool GroupMarkersOn{};  // markers (B), (G), (F) on bank-account, group and formula buttons
  bool GroupListOn{};  // kept; not read
  uint8_t MenuIcons{};  // icons in popup menus: 0 none, 1-2 the small image list
  bool Statusbar{};  // status bar shown
  std::string BBInstFile;  // kept; not read
  bool BronListDivBron{};  // source lists include dividend sources
  bool BronListKoersBron{};  // source lists include price sources
  bool BronlistBelfBron{};  // source lists include fund sources
  uint8_t BronListSortMode{};  // sort order of source lists
  uint8_t DisplaySubPag{};  // sub-page given to new buttons (DefaultSubPagina)
  bool ImpRenteDatum{};  // kept; not read
  int32_t DefGridFixedMarkedColor{};  // tables: font colour of a marked fixed cell
  uint16_t DefButWidth{};  // width of new buttons, pixels
  uint8_t PostbankGirotelFormat{};  // old direct-import bank choice, read by ConvertDIStandardBank
  int32_t GridBgColor1{};  // tables: background of row 3
  int32_t GridBgColor2{};  // tables: background of row 4
  uint8_t SettingsVersion{};  // version of this record's layout (see the upgrade table)
  uint8_t BackupThreshold{};  // options value kept with the backups (the rotation itself uses a fixed 7 days)
  bool FortisBelgieFormat{};  // old direct-import bank choice, read by ConvertDIStandardBank
  bool PrintTabelBGColor{};  // print table background colours
  bool ToonToekomstigeOS{};  // check future transactions at start
  bool MemoActive{};  // the notes window was open at the last save; opening the book shows it again
  int32_t Standardbron{};  // source preselected in choosers (0 = none)
  bool HideBudgetStatus{};  // budget panel of the transaction window hidden
  bool ArgentaBelgieFormat{};  // old direct-import bank choice, read by ConvertDIStandardBank
  int32_t StandardGroup{};  // group preselected in choosers
  std::string ButBarBackGroundBMP;  // kept; not read
  std::string StdFormPanelBMP;  // kept; not read
  std::string AltCurString;  // name of the old currency
  uint8_t postbankZakelijkFormat{};  // kept; not read
  bool FileOpened{};  // open marker: 1 while a program has the book open
  bool ShowHints{};  // general hints shown
  bool PrintCurrenciesInBW{};  // options window: "Print bedragen in kleur"
  bool BBarGradients{};  // toolbar gradient
  bool ShowRelaties{};  // counterparty panel of the transaction window shown
  bool ShowCode{};  // code panel of the transaction window shown
  int32_t DefaultBankRekImportBron{};  // import: bank-account source taken by default
  bool PrintScreenPP{};  // kept; not read
  int32_t ButtonEdgeColor{};  // kept; not read
  bool BelfRendColor{};  // fund buttons tinted by return
  uint8_t BelfRendColorMonths{};  // months over which the return is taken
  uint8_t BelfRendColorThresshold{};  // return (percent) of the strongest tint
  bool BelfToonKoersHints{};  // fund buttons show price and return hints
  bool BronRekeningHints{};  // account-number hints on source buttons
  bool InfoMarkerOn{};  // (i) marker on sources with a remark
  uint8_t BackupFreq{};  // backup frequency
  uint8_t BackupLastMonth{};  // month of the last periodic backup
  uint16_t BackupLastYear{};  // year of the last periodic backup
  bool MakeBackups{};  // make backups when a book is opened
  bool ShowRekNrPanel{};  // account-number panel of the transaction window shown
  uint8_t LastKVStatus{};  // application state (AppState) at the last save; restored on load
  bool BankRekHintsOnly{};  // hints only on bank-account buttons
  int32_t DefaultVanBronImportBron{};  // import: from-source taken when none is recognised
  int32_t DefaultNaarBronImportBron{};  // import: to-source taken when none is recognised
  int32_t LastBankNr{};  // bank-format slot preselected in the import window
  bool ReadRegistryWebsites{};  // kept; not read
  std::string QuickenDateFormat;  // date order of QIF files: "MDY", "DMY" or "YMD"
  FontRecord TabFont{};  // year tabs, sub-page tabs and ribbon
  uint8_t MainButStyle{};  // button style (0-based: 0 style 1 ... 2 style 3)
  uint8_t SubButStyle{};  // sub-button style (0..3)
  bool SaldoSunken{};  // amounts in a sunken panel
  bool ButBarLargeIcons{};  // large toolbar icons
  int32_t GradientColor1{};  // ribbon gradient top
  int32_t Gradientcolor2{};  // ribbon gradient bottom
  bool StatusBarLeft{};  // status button bar at the left shown
  uint8_t CalenderCols{};  // calendar window: month columns
  uint8_t CalenderRow{};  // calendar window: month rows
  uint8_t CalenderTransp{};  // calendar window: transparency step
  uint8_t PUCalenderCols{};  // pop-up calendar: month columns
  uint8_t PUCalenderRow{};  // pop-up calendar: month rows
  uint8_t CalenderFontScale{};  // calendar window: font scale step
  uint8_t PUCalenderFontScale{};  // pop-up calendar: font scale step
  uint16_t WeatherStation{};  // weather station number for degree days
  bool UseRijndael{};  // book enciphered with AES
  bool BronListKostBron{};  // source lists include cost sources
  uint16_t LastClosedYear{};  // last closed book year; years up to it are locked when above 1900
  bool ShowLockedIcon{};  // lock sign on the tabs of closed years
  uint16_t DesignPPI{};  // screen resolution (pixels per inch) the worksheet was laid out on
  bool ShowSEPAPanel{};  // SEPA panel of the transaction window shown
  bool ShowRenteDate{};  // interest dates used instead of booking dates
  uint16_t OmschrVergelijkingRange{};  // import: days searched back when comparing descriptions
  bool GraphAntiAlias{};  // anti-aliased chart lines
  bool IgnoreInternetStatus{};  // skip the internet-connection check
  bool BronTypeMode{};  // worksheet in source-type mode instead of money-source mode
  bool NeutralOSInOSList{};  // neutral transactions shown in the transaction list
  bool SkipBronTypeCheck{};  // no check of source types when booking
  int32_t KruisPostBron{};  // source used for cross-postings
  bool UseKruisPost{};  // cross-postings in use (older books; per source since settings version 29)
  bool RelatiesRibbon{};  // ribbon page "RelatiesSheet" shown
  bool FormuleRibbon{};  // ribbon page "FormulesSheet" shown
  bool BeleggenRibbon{};  // ribbon page "BSBSheet" shown
  bool BezittingenRibbon{};  // ribbon page "BezittingenSheet" shown
  bool VerbruikRibbon{};  // ribbon page "VerbruikSheet" shown
  bool BudgetRibbon{};  // budget ribbon page shown
  bool SparenRibbon{};  // savings ribbon page shown
  bool ImportUseCr{};  // import: treatment of carriage-return characters in bank files
  uint8_t MainFormRibbonTabSel{};  // ribbon page selected in the main window
  uint8_t KZOverlijstRibbonTabSel{};  // ribbon page selected in the transaction list window
  uint8_t GirotelImpRibbonTabSel{};  // ribbon page selected in the import window
  uint8_t GLWVerbruikRibbonTabsel{};  // ribbon page selected in the meter window
  uint8_t AutoVerbruikRibbonTabSel{};  // ribbon page selected in the car window
  uint8_t GrafFormRibbonTabsel{};  // ribbon page selected in the chart window
  bool AutoToekOs{};  // import window option for future transactions
  uint8_t MultiButtonStatus{};  // alignment choice of the several-buttons operations
  uint8_t SaldoVoorspellerDateMode{};  // date mode of the balance forecaster
  uint8_t RapportTabSel{};  // ribbon page selected in the report worksheet
  bool ImporterenOpmerkingVeld{};  // import window: remark panel shown
  uint8_t MaandJaarOSTabSel{};  // page selected in the month/year overview
  bool IBANFormated{};  // IBANs shown in blocks of four characters
  uint8_t BudgetTabSel{};  // page selected in the budget planner
  bool HideValutaBut{};  // currency button of the transaction window hidden
  bool CHMHelp{};  // use the local help file instead of on-line help
  bool EscCloseOverzicht{};  // Escape closes overview windows
  bool DigiDocsRibbon{};  // ribbon page "DigiDocSheet" shown
  bool ForceSameMonitor{};  // windows always on the main window's monitor
  bool ShowInfoPanel{};  // info panel of the main window shown
  TDateTime LastImportCheck{};  // moment of the last check of the import folder
  bool CheckImportFolder{};  // work with the import folder
  bool AutoImportOnOpen{};  // opening a book checks the import folder and opens the import window on new files
  uint8_t DubbeleNietImporteren{};  // import: handling of duplicate records
  bool DoubleRecsFlag{};  // set once the import has numbered identical records of one file
  uint8_t KeyNr{};  // virtual-key code of the ribbon keyboard-control key
  bool KeyControl{};  // ribbon keyboard control on
  bool BookSpecificSettings{};  // options window: "Boekhouding specifieke instellingen gebruiken"
  double GasM3Kwh{};  // kWh per cubic metre of gas
  bool RibBGcolor{};  // ribbon gradient colours also on drop-downs and lists
  bool RenteHints{};  // interest-rate and deposit hints on bank buttons
  bool GraphXYHint{};  // charts show X/Y hints
  bool KIFFilterOn{};  // user import filters in use
  int32_t GridLineColor{};  // tables: line colour
  bool AdjustGrafColors{};  // chart colours follow the style
  bool AdjustTabColors{};  // options window: "Tabelkleuren aanpassen aan skin"
  int32_t GridSelRowColor{};  // tables: background of the selected row (row 2)
  bool UseGridEdgeColor{};  // use GridEdgeColor for cell edges
  int32_t GridEdgeColor{};  // tables: cell edge colour
  // A book shown by interest dates is written with its transactions by booking dates, in the order
  // the booking dates' view gives them, and with ShowRenteDate off, so that every version reads a
  // book of booking dates; these two say that the book was shown by interest dates when it was
  // written at SavedShowRenteDateStamp (the LastDate of that save), and the reading shows it so
  // again. A save by a version that keeps them without knowing them leaves the stamp behind its
  // own LastDate: the book is then read as that save wrote it.
  bool SavedShowRenteDate{};
  TDateTime SavedShowRenteDateStamp{};
  // With that mark, the same save wrote in every transaction its place in the list shown by
  // interest dates (Overschrijvingen::kRentePlaatsAt), and stamped this with its LastDate: the
  // reading gives every day of that view back the order it was shown in. A save that keeps the
  // transactions' bytes without knowing them leaves the stamp behind its own LastDate.
  TDateTime SavedRenteOrderStamp{};
  // Every save of this version stamps its LastDate here: its password field and key come from the
  // whole password as typed. A book without the stamp of its own last save (an earlier version's,
  // which keeps these bytes without knowing them) may hold the first 16 characters of a longer
  // password that such a version cut without a word (CutPasswordCandidate).
  TDateTime WholePasswordStamp{};

  // The image the record was read from: reserved ranges and the bytes behind a string's
  // length are written back from here unchanged. A new record starts zeroed.
  std::array<uint8_t, kOptiesSize> Raw{};
};

TOpties ReadOpties(const uint8_t* p);                // p holds kOptiesSize bytes
void WriteOpties(const TOpties& o, uint8_t* p);      // writes kOptiesSize bytes
std::array<uint8_t, kOptiesSize> OptiesBytes(const TOpties& o);

// Calls v(offset, field) for every field that is not a string and v(offset, n, field) for a
// String[n], in the order of the record. O is TOpties or const TOpties.
template <class O, class V>
void ForEachOptiesField(O& o, V&& v) {
  v(0, o.RandomByte1);
  v(1, o.RandomByte2);
  v(2, o.LastDate);
  v(18, o.Xsnap);
  v(22, o.Ysnap);
  v(26, o.SnapOn);
  v(27, o.AutoBackup);
  v(28, o.BackupTime);
  v(32, o.BackupConfirm);
  v(34, o.ColorPosSaldo);
  v(38, o.ColorNegSaldo);
  v(42, o.ColorSaldo0);
  v(46, o.ColorSaldoBackground);
  v(50, o.ColorArrow);
  v(54, o.ColorBackGround);
  v(58, o.ColorBron);
  v(62, o.ColorButtonShadow);
  v(66, o.ColorGridcell);
  v(70, o.ColorGridSelCell);
  v(74, o.ColorFixedCell);
  v(78, o.DefButFont);
  v(120, o.DefLine2Font_old);
  v(162, o.DefSubFont);
  v(204, o.GridFixedFont);
  v(246, o.GridFont);
  v(288, o.UseFixedGridBM);
  v(289, 20, o.TestAmountStr);
  v(310, o.ShowArrows);
  v(311, 3, o.EuroSign);
  v(315, 3, o.FlSign);
  v(319, o.EuroToFl);
  v(327, o.DisplayCur);
  v(328, o.LatestCur);
  v(329, o.FundCur);
  v(330, o.VPAutoScroll);
  v(331, 255, o.SearchStr);
  v(587, o.DefGridHeaderHeight);
  v(591, o.DefGridRowHeight);
  v(595, o.MaxGridRowHeight);
  v(599, o.AskForNewYear);
  v(600, o.FixedGridCellShadow);
  v(601, o.GridPosCurrencyColor);
  v(605, o.GridNegCurrencyColor);
  v(609, o.GridFocusRect);
  v(610, o.PrintHeaderFont);
  v(652, o.PrintSubHeaderFont);
  v(694, o.PrintGridFixedFont);
  v(736, o.PrintGridCellFont);
  v(778, o.PrintLMargin);
  v(780, o.PrintRMargin);
  v(782, o.PrintTopMargin);
  v(784, o.PrintBottomMargin);
  v(786, o.GroupMarkersOn);
  v(788, o.GroupListOn);
  v(790, o.MenuIcons);
  v(791, o.Statusbar);
  v(792, 20, o.BBInstFile);
  v(813, o.BronListDivBron);
  v(814, o.BronListKoersBron);
  v(815, o.BronlistBelfBron);
  v(816, o.BronListSortMode);
  v(817, o.DisplaySubPag);
  v(819, o.ImpRenteDatum);
  v(820, o.DefGridFixedMarkedColor);
  v(824, o.DefButWidth);
  v(826, o.PostbankGirotelFormat);
  v(827, o.GridBgColor1);
  v(831, o.GridBgColor2);
  v(835, o.SettingsVersion);
  v(836, o.BackupThreshold);
  v(837, o.FortisBelgieFormat);
  v(838, o.PrintTabelBGColor);
  v(839, o.ToonToekomstigeOS);
  v(840, o.MemoActive);
  v(841, o.Standardbron);
  v(845, o.HideBudgetStatus);
  v(846, o.ArgentaBelgieFormat);
  v(847, o.StandardGroup);
  v(851, 32, o.ButBarBackGroundBMP);
  v(884, 32, o.StdFormPanelBMP);
  v(917, 16, o.AltCurString);
  v(934, o.postbankZakelijkFormat);
  v(935, o.FileOpened);
  v(936, o.ShowHints);
  v(937, o.PrintCurrenciesInBW);
  v(938, o.BBarGradients);
  v(939, o.ShowRelaties);
  v(940, o.ShowCode);
  v(941, o.DefaultBankRekImportBron);
  v(945, o.PrintScreenPP);
  v(946, o.ButtonEdgeColor);
  v(950, o.BelfRendColor);
  v(951, o.BelfRendColorMonths);
  v(952, o.BelfRendColorThresshold);
  v(953, o.BelfToonKoersHints);
  v(954, o.BronRekeningHints);
  v(955, o.InfoMarkerOn);
  v(956, o.BackupFreq);
  v(957, o.BackupLastMonth);
  v(958, o.BackupLastYear);
  v(960, o.MakeBackups);
  v(968, o.ShowRekNrPanel);
  v(969, o.LastKVStatus);
  v(970, o.BankRekHintsOnly);
  v(971, o.DefaultVanBronImportBron);
  v(975, o.DefaultNaarBronImportBron);
  v(979, o.LastBankNr);
  v(983, o.ReadRegistryWebsites);
  v(984, 3, o.QuickenDateFormat);
  v(988, o.TabFont);
  v(1030, o.MainButStyle);
  v(1031, o.SubButStyle);
  v(1032, o.SaldoSunken);
  v(1033, o.ButBarLargeIcons);
  v(1034, o.GradientColor1);
  v(1038, o.Gradientcolor2);
  v(1063, o.StatusBarLeft);
  v(1064, o.CalenderCols);
  v(1065, o.CalenderRow);
  v(1066, o.CalenderTransp);
  v(1067, o.PUCalenderCols);
  v(1068, o.PUCalenderRow);
  v(1069, o.CalenderFontScale);
  v(1070, o.PUCalenderFontScale);
  v(1071, o.WeatherStation);
  v(1073, o.UseRijndael);
  v(1074, o.BronListKostBron);
  v(1075, o.LastClosedYear);
  v(1077, o.ShowLockedIcon);
  v(1078, o.DesignPPI);
  v(1080, o.ShowSEPAPanel);
  v(1081, o.ShowRenteDate);
  v(1082, o.OmschrVergelijkingRange);
  v(1084, o.GraphAntiAlias);
  v(1085, o.IgnoreInternetStatus);
  v(1086, o.BronTypeMode);
  v(1087, o.NeutralOSInOSList);
  v(1088, o.SkipBronTypeCheck);
  v(1089, o.KruisPostBron);
  v(1093, o.UseKruisPost);
  v(1094, o.RelatiesRibbon);
  v(1095, o.FormuleRibbon);
  v(1096, o.BeleggenRibbon);
  v(1097, o.BezittingenRibbon);
  v(1098, o.VerbruikRibbon);
  v(1099, o.BudgetRibbon);
  v(1100, o.SparenRibbon);
  v(1101, o.ImportUseCr);
  v(1102, o.MainFormRibbonTabSel);
  v(1103, o.KZOverlijstRibbonTabSel);
  v(1104, o.GirotelImpRibbonTabSel);
  v(1105, o.GLWVerbruikRibbonTabsel);
  v(1106, o.AutoVerbruikRibbonTabSel);
  v(1107, o.GrafFormRibbonTabsel);
  v(1108, o.AutoToekOs);
  v(1109, o.MultiButtonStatus);
  v(1110, o.SaldoVoorspellerDateMode);
  v(1111, o.RapportTabSel);
  v(1112, o.ImporterenOpmerkingVeld);
  v(1113, o.MaandJaarOSTabSel);
  v(1114, o.IBANFormated);
  v(1115, o.BudgetTabSel);
  v(1116, o.HideValutaBut);
  v(1117, o.CHMHelp);
  v(1118, o.EscCloseOverzicht);
  v(1119, o.DigiDocsRibbon);
  v(1120, o.ForceSameMonitor);
  v(1121, o.ShowInfoPanel);
  v(1122, o.LastImportCheck);
  v(1130, o.CheckImportFolder);
  v(1131, o.AutoImportOnOpen);
  v(1132, o.DubbeleNietImporteren);
  v(1133, o.DoubleRecsFlag);
  v(1134, o.KeyNr);
  v(1135, o.KeyControl);
  v(1136, o.BookSpecificSettings);
  v(1137, o.GasM3Kwh);
  v(1145, o.RibBGcolor);
  v(1146, o.RenteHints);
  v(1147, o.GraphXYHint);
  v(1148, o.KIFFilterOn);
  v(1149, o.GridLineColor);
  v(1153, o.AdjustGrafColors);
  v(1154, o.AdjustTabColors);
  v(1155, o.GridSelRowColor);
  v(1159, o.UseGridEdgeColor);
  v(1160, o.GridEdgeColor);
  v(1164, o.SavedShowRenteDate);
  v(1165, o.SavedShowRenteDateStamp);
  v(1173, o.SavedRenteOrderStamp);
  v(1181, o.WholePasswordStamp);
}

}  // namespace kv
