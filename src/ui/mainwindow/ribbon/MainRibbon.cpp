/*
 * Builds the main window's ribbon from constant tables: the commands, the pages with their panels
 * and buttons, and the drop-down lists. CreateMainRibbon first turns each command row into an
 * action owned by the window, then lays out the panels, which find their actions by name. Commands
 * start disabled. The window looks one up with MainAction, connects it and marks it with
 * MarkWiredAction; until then SetMainActionEnabled will not enable it. The mark and the command's
 * own tip travel as dynamic properties on the action itself.
 */
#include "ui/mainwindow/ribbon/MainRibbon.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/KZUtilsText.h"
#include "ui/mainwindow/ribbon/MainRibbonImages.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpacer.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/platform/KVQtText.h"

namespace kv {
namespace detail {
namespace {

// Bits that can be combined. A mode command is made checkable by afMode itself, so it does not
// need afCheck as well.
enum : uint8_t { afCheck = 1, afMode = 2 };

// The command's own screen tip, below which a greyed command says why.
constexpr const char* kMainActionTip = "KVTip";

// One command. Name becomes the action's object name and is the key by which the other tables and
// MainAction find it, so it must be unique and matches by case. Caption is UTF-8 and may hold '&'
// for the access key and "\r\n" for the line break of a large button. The rows fill the fields by
// position, so a row with a Tag must also write out its Flags, as in miOpen, 0, 2501.
struct TActionDef {
  const char* Name;
  const char* Caption;
  const char* ShortCut;  // "" for none
  int Image;
  uint8_t Flags = 0;
  int Tag = 0;
};

// Every command of the main window's ribbon, its drop-down lists and its several-buttons panel.
const std::vector<TActionDef>& ActionDefs() {
  // Built at the first call and kept for the rest of the run, so the returned reference stays
  // valid. A name used in PageDefs or PopupLists must have a row here, spelled alike:
  // St_Maandsaldos has a capital S in both tables, unlike most of its neighbours. Without the row,
  // building the ribbon throws.
  static const std::vector<TActionDef> defs = {
      // Bestand
      {"BestandOpen", "&Openen...", "F2", miOpen},
      {"Action1", "Open recent bestand 1", "", miOpen, 0, 2501},
      {"Action2", "Open recent Bestand 2", "", miOpen, 0, 2502},
      {"Action3", "Open recent bestand 3", "", miOpen, 0, 2503},
      {"Action4", "Open recent bestand 4", "", miOpen, 0, 2504},
      {"BestandSlaOp", "Op&slaan", "F3", miSave},
      {"SlaBestandOpAls", "Opslaan\r\n&als...", "", miSaveAs},
      {"ExitKasvolo", "&Afsluiten\r\nen opslaan", "F10", miExit},
      {"ExitWithoutSave", "Afsluiten\r\nzonder opslaan", "", miExitNoSave},
      {"NewFile", "&Nieuw", "", miNew},
      {"Wizard", "Wizard", "", miWizard},
      {"ChangePassword2", "Wachtwoord\r\nwijzigen", "", miPassword},
      {"BackupOpen", "Backup\r\nopenen", "", miBackupOpen},
      {"BackupMake", "Backup\r\nmaken", "", miBackupMake},
      {"BoekhoudingEigenschappen", "Boekhouding\r\neigenschappen", "", miProperties},
      // Mode actions
      {"st_BronVerplaats", "Verplaats Bron", "", miMove, afMode},
      {"st_BronWijzig", "Wijzig Bron", "", miEdit, afMode},
      {"st_BronVerwijder", "Verwijder Bron", "", miDelete, afMode},
      {"st_OverschrijvingNieuw", "Nieuwe\r\nOverschrijvingen", "", miTransaction, afMode},
      {"st_VerbindingNieuw", "Nieuwe Verbinding", "", miConnection, afMode},
      {"st_VerbindingVerwijder", "Verwijder Verbinding", "", miDelete, afMode},
      {"st_OverzichtLijst", "Lijst met overschrijvingen", "", miList, afMode},
      {"st_OverzichtJaar", "Jaaroverzicht", "", miYear, afMode},
      {"st_OverzichtVerdeling", "Inkomsten/Uitgaven Verdeling", "", miDistribution, afMode},
      {"St_Maandsaldos", "Maandsaldo's", "", miMonth, afMode},
      {"st_jaarsaldos", "Jaarsaldo's", "", miYear, afMode},
      {"st_belfinfo", "Status Beleggingsfonds", "", miFund, afMode},
      {"st_changeSharePrice", "Wijzig Aandelenkoers", "", miFund, afMode},
      {"st_FormulaDetails", "Formule Details", "", miFormula, afMode},
      {"st_budget", "Budget bron\r\nwijzigen", "", miBudget, afMode},
      {"st_OverschrijvingVerwijder", "Verwijder Overschrijvingen", "", miDelete, afMode},
      // Overschrijvingen
      {"MaakNieuwOver", "Nieuwe\r\noverschrijving", "Ctrl+O", miTransaction},
      {"IBStartImport", "Importeren", "Ctrl+I", miImport},
      {"Bron_OSList", "Per\r\nBron", "Ctrl+Alt+B", miSource},
      {"All_OSList", "Alle", "Ctrl+Alt+O", miList},
      {"Groep_OSList", "Per\r\nGroep", "Ctrl+Alt+G", miGroup},
      {"OSPerCode", "Per\r\nCode", "Ctrl+Alt+C", miTotals},
      {"OSPerRelatie", "Per\r\nRelatie", "", miRelation},
      {"ShowImportedOs", "Recent\r\nGe\xC3\xAFmporteerd", "Ctrl+Alt+I", miImport},
      {"ToekOSOverzicht", "Toekomstige\r\noverschrijvingen", "Ctrl+Alt+T", miFuture},
      {"UitvAutoEnToek", "Uit te voeren\r\noverschrijvingen", "", miExecute},
      {"OSPlanner", "&Saldo\r\nvoorspeller", "Ctrl+X", miForecast},
      {"CodeTotals", "CodeTotals", "", miTotals},
      {"AOSEdit", "Nieuw/\r\nwijzigen", "Ctrl+A", miRecurring},
      {"AOSOverzicht", "Overzicht", "Ctrl+Alt+A", miList},
      // Bronnen
      {"Bewerkbronnen", "Nieuw/\r\nWijzigen", "Ctrl+B", miSource},
      {"BronNieuw", "&Nieuwe Bron", "", miNewSource},
      {"BronGroupJaarOver", "Jaar en\r\nMaandsaldo's", "Ctrl+Alt+J", miYear},
      {"BronInUitVerdeling", "Inkomsten- en\r\nUitgavenverdeling", "", miDistribution},
      {"BronMonthSaldo", "&Maandsaldo's", "", miMonth},
      {"BronYearSaldo", "Jaar&saldo's", "Ctrl+J", miYear},
      {"AllBronList", "&Inkomsten, Uitgaven\r\nen Saldo's", "", miList},
      {"GroupBronMonth", "Maandsaldo's\r\nsubbronnen", "", miMonth},
      {"GroupBronYear", "Jaarsaldo's\r\nsubbronnen", "", miYear},
      // Groepen
      {"BewerkGroepen", "Nieuw/\r\nWijzigen", "Ctrl+G", miGroup},
      {"StartGroupeditor", "Groep\r\nEditor", "", miEdit},
      {"GroepInUitVerdeling", "Inkomsten- en\r\nUitgavenverdeling", "", miDistribution},
      {"GroepJaaroverzicht", "Jaar en \r\nMaandsaldo's", "Ctrl+Alt+Y", miYear},
      {"GroupMonthSaldo", "&Maandsaldo's", "", miMonth},
      {"GroupYearSaldo", "Jaar&saldo's", "Ctrl+Y", miYear},
      {"AllGroupsList", "Inkomsten, Uitgaven\r\nen Saldo's", "", miList},
      // Boekhouding
      {"AllOverzicht", "Boekhouding\r\nOverzichten", "Ctrl+H", miReport},
      {"BHInkUit", "Boekhouding Inkomsten en Uitgaven", "", miDistribution},
      {"BHVermogen", "Boekhouding Vermogen", "", miSource},
      {"BHSaldos", "Boekhouding Saldo's", "", miYear},
      {"BHOS", "Boekhouding Overschrijvingen", "", miList},
      {"Reports", "Rapporten", "Ctrl+Alt+P", miReport},
      {"BewerkSubPag", "Sub&pagina's", "", miSubPages},
      {"VoegBoekJaarToe", "Boekjaren", "", miBookYears},
      {"BewerkVerbindingen", "Verbindingen", "", miConnection},
      // Relaties
      {"BewerkRelaties", "Nieuw/\r\nWijzigen", "Ctrl+R", miRelation},
      {"RelOverzicht", "Overzicht", "Ctrl+Alt+R", miList},
      {"RelTotals", "Relatie\r\nversus Bron", "", miTotals},
      {"Relaties_Importeren", "Importeren", "", miImport},
      // Formules
      {"FormulaListAction", "Overzicht", "Ctrl+Alt+M", miList},
      {"BewerkFormules", "Nieuw/\r\nWijzigen", "Ctrl+M", miFormula},
      // Zoeken en Selecties
      {"SearchDescription", "Omschrijving", "Ctrl+F", miSearch},
      {"Remarksearch", "Opmerking", "", miSearch},
      {"SearchTrans", "&Overschrijving", "Ctrl+Alt+F", miSearch},
      {"BewerkSelecties", "Nieuw/\r\nWijzigen", "Ctrl+S", miSelection},
      {"Selectie", "Overschrijvingenlijst", "Ctrl+Alt+S", miList},
      // Beleggen, Sparen en Budgetten
      {"BewerkBelf", "Nieuw/\r\nWijzigen", "Ctrl+L", miFund},
      {"Belf_Overzichten", "Overzichten", "Ctrl+Alt+L", miList},
      {"EditKoers", "Koersen wijzigen\r\nen importeren", "", miImport},
      {"RenteOverRek", "Rente berekenen over\r\nspaarrekeningen en deposito's", "Ctrl+K", miInterest},
      {"BudgetChange", "Nieuw/\r\nWijzigen", "Ctrl+U", miBudget},
      {"Budget_Overzichten", "Overzichten", "Ctrl+Alt+U", miList},
      // Bezittingen, Verbruik, Digitale documenten
      {"BewerkBezittingen", "Nieuw/\r\nWijzigen", "Ctrl+Z", miPossession},
      {"BezOverzicht", "Overzicht", "Ctrl+Alt+Z", miList},
      {"GLWVerbruik", "Gas, elektra\r\nen water verbruik", "Ctrl+E", miConsumption},
      {"AutoVerbruik", "Verbruik\r\nAuto of Motor", "Ctrl+Alt+E", miCar},
      {"EditDigiDocs", "Nieuw/\r\nWijzigen", "Ctrl+W", miDocument},
      {"DigiDocOverzicht", "Overzicht", "Ctrl+Alt+W", miList},
      // Instellingen
      {"ChangeSettings", "&Instellingen", "F11", miSettings},
      {"ChangePrinterSettings", "&Printer\r\nsetup", "", miPrinter},
      {"SetTabs", "Tabs\r\nactiveren", "", miTabs},
      {"SwitchBronTypeMode", "Geldbronnen/\r\nBrontype modus", "Shift+F4", miSourceTypes},
      {"EuroToGulden", "Euro/\r\nGulden", "F4", miEuro},
      {"Snap", "Snap", "", miSnap, afCheck},
      {"RenteBoekDatums", "Rentedatums\r\ngebruiken", "Ctrl+D", miInterestDates},
      {"ShowInfoPanel", "Informatie\r\nPaneel", "", miInfoPanel, afCheck},
      // Tools
      {"ToolsCalculator", "&Calculator", "F6", miCalculator, afCheck},
      {"ToolsKalender", "&Kalender", "F7", miCalendar},
      {"Notities", "Notitieblok", "F12", miNotes, afCheck},
      {"StartKladBlok", "Tekst-\r\n&bewerker", "", miNotes},
      {"StartWinExplorer", "Bestands-\r\nbeheer", "F5", miExplorer},
      {"ExportOS", "Overschrijvingen\r\nexporteren", "", miExport},
      {"PrintScreen", "Subpagina\r\nafdrukken", "Ctrl+P", miPrinter},
      {"ButtonsBewerken", "&Meerdere\r\nButtons", "F8", miMultiButton, afCheck},
      {"DeltaDateCalculator", "Datum berekeningen", "Shift+F7", miCalendar},
      {"StartHelp", "Help", "", miHelp},
      {"BugRapporteren", "Bug\r\nRapporteren", "", miBug},
      {"KasvoloHomePage", "Kasvolo\r\nHomePage", "", miHome},
      {"KasvoloProgrammaInfo", "Programma\r\nInformatie", "", miAbout},
      {"SpecialTools", "Speciale Tools", "", miSpecialTools},
      // Speciale Tools, in menu order
      {"Tools_Help", "Hulpfile pagina speciale tools", "", miHelp},
      {"Tools_RecalcSaldos", "Alle bron- en beleggingsfondssaldo's opnieuw doorrekenen", "", miRecurring},
      {"Tools_ImpExpImportlabels", "Importeerlabels importeren of exporteren", "", miImport},
      {"Tools_Directories_Relatief", "Directories bijlages relatief maken", "", miExplorer},
      {"Tools_ZoekEnVervangTekstBijlagen", "Zoek en vervang tekst in bijlagen", "", miSearch},
      {"Tools_ForceUpdate", "Update forceren", "", miRecurring},
      {"Tools_RepairInstall", "Installatie repareren", "", miSpecialTools},
      {"Tools_ResetGraphs", "Standaard grafiek instellingen herstellen", "", miReport},
      {"Tools_RekNrToIBAN", "Rekeningnummer omzetten in IBAN rekeningnummers", "", miEdit},
      {"Tools_ResetFormSettings", "Venster instellingen wissen", "", miDelete},
      {"Tools_DateSort", "Overschrijvingen op datum sorteren", "", miList},
      {"Tools_DBDump", "Kasvolo Database dump", "", miExport},
      {"Tools_BrontypeMode", "Brontype-modus: Bron en groeptype controle", "", miSourceTypes},
      {"Tools_SaveAs290comp", "Opslaan als 2.8x/2.9x compatibel bestand", "", miSaveAs},
      {"Tools_RibbonBackup", "Backup Ribbon instellingen terugzetten", "", miBackupOpen},
      {"Tools_ResetRibbonSettings", "Standaard Ribbon instellingen terugzetten", "", miTabs},
      // Several buttons
      {"MultiButton_Align_Left", "Links uitlijnen", "", miAlign, 0, 1200},
      {"MultiButton_Align_Right", "Rechts uitlijnen", "", miAlign, 0, 1201},
      {"MultiButton_Align_Top", "Boven uitlijnen", "", miAlign, 0, 1202},
      {"MultiButton_Align_Bottom", "Onder uitlijnen", "", miAlign, 0, 1203},
      {"MultiButton_Space_vert", "Verticaal verdelen", "", miAlign, 0, 1204},
      {"MultiButton_Space_horz", "Horizontaal verdelen", "", miAlign, 0, 1205},
      {"MultiButton_Center_Vert", "Verticaal centreren", "", miAlign, 0, 1206},
      {"MultiButton_Center_horz", "Horizontaal centreren", "", miAlign, 0, 1207},
      {"MultiButton_Font", "Font", "", miEdit, 0, 1208},
      {"MultiButton_Font_Subbr", "Font subbronnen", "", miEdit, 0, 1209},
      {"MultiButton_Color", "Kleur", "", miEdit, 0, 1210},
      {"MultiButton_MoveBut", "Buttons verplaatsen", "", miMove, 0, 1211},
      {"MultiButton_ButWidth", "Button breedte", "", miMove, 0, 1212},
      {"MultiButton_selectAll", "Selecteer alle", "", miSelection},
      {"MultiButton_ResetSel", "Reset selectie", "", miDelete},
      {"MultiButton_Undo", "Undo", "", miBackupOpen},
  };
  return defs;
}

// A button of a panel: 'L' large (picture above two caption lines), 'M' medium (small picture
// beside one line, stacked three to a column), 'S' small (picture only), '|' a spacer.
struct TButtonDef {
  // The Name of a row in ActionDefs. A spacer has "|" here too, which is not looked up.
  const char* Action;
  char Size;
};

// One panel of a page, with its buttons from left to right. The last three fields have defaults,
// but they are filled by position: the hidden panel for several buttons must therefore write
// nullptr, false, true to reach Hidden.
struct TPanelDef {
  const char* Name;
  const char* Group;
  std::vector<TButtonDef> Buttons;
  // Name of the command handed to the panel as its own action, or null for none; like a button's
  // name it must be in ActionDefs.
  const char* Launcher = nullptr;
  bool AllowHide = true;
  // The panel is built in full but starts hidden.
  bool Hidden = false;
};

// One page; pages and panels are added to the ribbon in table order, so moving a row moves the
// page.
struct TPageDef {
  const char* Name;
  const char* Caption;
  std::vector<TPanelDef> Panels;
};

// A command may stand in more than one panel: Reports has a button under Boekhouding and one under
// Tools. Both buttons share a single action, so they are enabled, disabled and triggered alike.
const std::vector<TPageDef>& PageDefs() {
  static const std::vector<TPageDef> pages = {
      {"BestandSheet",
       "Bestand",
       {
           {"Bestand_Bestand_Panel", "Bestand",
            {{"BestandOpen", 'L'}, {"BestandSlaOp", 'L'}, {"SlaBestandOpAls", 'L'}, {"NewFile", 'M'}, {"Wizard", 'M'},
             {"BoekhoudingEigenschappen", 'M'}}},
           {"Bestand_Backup_Panel", "Backup", {{"BackupOpen", 'L'}, {"BackupMake", 'L'}}},
           {"Bestand_Beveiliging_Panel", "Beveiliging", {{"ChangePassword2", 'L'}}},
           {"Bestand_Afsluiten_Panel", "Afsluiten", {{"ExitKasvolo", 'L'}, {"ExitWithoutSave", 'L'}}},
       }},
      {"OverschrijvingenSheet",
       "Overschrijvingen",
       {
           {"OS_Overschrijvingen_Panel", "Overschrijvingen",
            {{"MaakNieuwOver", 'L'}, {"IBStartImport", 'L'}, {"|", '|'}, {"st_OverschrijvingNieuw", 'M'},
             {"st_OverschrijvingVerwijder", 'M'}}},
           {"OS_Lijsten_Panel", "Overschrijvingenlijsten",
            {{"Bron_OSList", 'L'}, {"All_OSList", 'L'}, {"Groep_OSList", 'M'}, {"OSPerCode", 'M'},
             {"OSPerRelatie", 'M'}, {"ShowImportedOs", 'L'}}},
           {"OS_Toekomstig_Panel", "Toekomstige overschrijvingen",
            {{"ToekOSOverzicht", 'L'}, {"UitvAutoEnToek", 'L'}, {"OSPlanner", 'L'}}},
           {"OS_Automatisch_Panel", "Automatische overschrijvingen", {{"AOSEdit", 'L'}, {"AOSOverzicht", 'L'}}},
           {"OS_Werkblad_Panel", "Werkblad",
            {{"st_OverzichtLijst", 'M'}, {"st_OverzichtJaar", 'M'}, {"st_OverzichtVerdeling", 'M'},
             {"CodeTotals", 'M'}}},
       }},
      {"BronnenSheet",
       "Bronnen",
       {
           {"Bronnen_Bronnen_Panel", "Bronnen",
            {{"Bewerkbronnen", 'L'}, {"BronNieuw", 'M'}, {"st_BronWijzig", 'M'}, {"st_BronVerplaats", 'M'},
             {"st_BronVerwijder", 'M'}}},
           {"Bronnen_Overzichten_Panel", "Overzichten",
            {{"BronGroupJaarOver", 'L'}, {"BronInUitVerdeling", 'L'}, {"BronMonthSaldo", 'M'},
             {"BronYearSaldo", 'M'}, {"AllBronList", 'L'}}},
           {"Bronnen_Subbronnen_Panel", "Subbronnen", {{"GroupBronMonth", 'L'}, {"GroupBronYear", 'L'}}},
           {"Bronnen_Werkblad_Panel", "Werkblad",
            {{"St_Maandsaldos", 'M'}, {"st_jaarsaldos", 'M'}, {"st_budget", 'M'}}},
       }},
      {"GroepenSheet",
       "Groepen",
       {
           {"Groepen_Groepen_Panel", "Groepen", {{"BewerkGroepen", 'L'}, {"StartGroupeditor", 'L'}}},
           {"Groepen_Overzichten_Panel", "Overzichten",
            {{"GroepJaaroverzicht", 'L'}, {"GroepInUitVerdeling", 'L'}, {"GroupMonthSaldo", 'M'},
             {"GroupYearSaldo", 'M'}, {"AllGroupsList", 'L'}}},
       }},
      {"BoekhoudingSheet",
       "Boekhouding",
       {
           {"Boekhouding_Overzichten_Panel", "Overzichten", {{"AllOverzicht", 'L'}, {"Reports", 'L'}}},
           {"Boekhouding_Werkblad_Panel", "Werkblad",
            {{"BewerkSubPag", 'M'}, {"VoegBoekJaarToe", 'M'}, {"BewerkVerbindingen", 'M'},
             {"st_VerbindingNieuw", 'M'}, {"st_VerbindingVerwijder", 'M'}}},
       }},
      {"RelatiesSheet",
       "Relaties",
       {
           {"Relaties_Relaties_Panel", "Relaties",
            {{"BewerkRelaties", 'L'}, {"RelOverzicht", 'L'}, {"RelTotals", 'L'}, {"Relaties_Importeren", 'L'}}},
       }},
      {"FormulesSheet",
       "Formules",
       {
           {"Formules_Formules_Panel", "Formules",
            {{"BewerkFormules", 'L'}, {"FormulaListAction", 'L'}, {"st_FormulaDetails", 'M'}}},
       }},
      {"ZoekenSheet",
       "Zoeken en Selecties",
       {
           {"Zoeken_Zoeken_Panel", "Zoeken",
            {{"SearchDescription", 'L'}, {"Remarksearch", 'L'}, {"SearchTrans", 'L'}}},
           {"Zoeken_Selecties_Panel", "Selecties", {{"BewerkSelecties", 'L'}, {"Selectie", 'L'}}},
       }},
      {"BSBSheet",
       "Beleggen, Sparen en Budgetten",
       {
           {"BSB_Beleggen_Panel", "Beleggingsfondsen",
            {{"BewerkBelf", 'L'}, {"Belf_Overzichten", 'L'}, {"EditKoers", 'L'}, {"st_belfinfo", 'M'},
             {"st_changeSharePrice", 'M'}}},
           {"BSB_Sparen_Panel", "Sparen", {{"RenteOverRek", 'L'}}},
           {"BSB_Budgetten_Panel", "Budgetten", {{"BudgetChange", 'L'}, {"Budget_Overzichten", 'L'}}},
       }},
      {"BezittingenSheet",
       "Bezittingen",
       {{"Bezittingen_Panel", "Bezittingen", {{"BewerkBezittingen", 'L'}, {"BezOverzicht", 'L'}}}}},
      {"VerbruikSheet", "Verbruik", {{"Verbruik_Panel", "Verbruik", {{"GLWVerbruik", 'L'}, {"AutoVerbruik", 'L'}}}}},
      {"DigiDocSheet",
       "Digitale documenten",
       {{"DigiDoc_Panel", "Digitale documenten", {{"EditDigiDocs", 'L'}, {"DigiDocOverzicht", 'L'}}}}},
      {"InstellingenSheet",
       "Instellingen",
       {
           {"Instellingen_Instellingen_Panel", "Instellingen",
            {{"ChangeSettings", 'L'}, {"ChangePrinterSettings", 'L'}, {"SetTabs", 'L'}},
            "ChangeSettings"},
           {"Instellingen_Weergave_Panel", "Weergave",
            {{"SwitchBronTypeMode", 'L'}, {"EuroToGulden", 'L'}, {"RenteBoekDatums", 'L'}, {"ShowInfoPanel", 'L'},
             {"Snap", 'M'}}},
       }},
      {"ToolsSheet",
       "Tools",
       {
           {"Tools_Tools_Panel", "Tools",
            {{"ToolsCalculator", 'L'}, {"ToolsKalender", 'L'}, {"Notities", 'M'}, {"DeltaDateCalculator", 'M'}}},
           {"Tools_Windows_Panel", "Bureaublad", {{"StartKladBlok", 'L'}, {"StartWinExplorer", 'L'}}},
           {"Tools_Export_Panel", "Exporteren en afdrukken",
            {{"ExportOS", 'L'}, {"PrintScreen", 'L'}, {"Reports", 'L'}}},
           {"Tools_Buttons_Panel", "Buttons", {{"ButtonsBewerken", 'L'}}},
           {"Tools_MultiButton_Panel", "Meerdere buttons bewerken",
            {{"MultiButton_Align_Left", 'S'}, {"MultiButton_Align_Right", 'S'}, {"MultiButton_Align_Top", 'S'},
             {"MultiButton_Align_Bottom", 'S'}, {"MultiButton_Space_vert", 'S'}, {"MultiButton_Space_horz", 'S'},
             {"MultiButton_Center_Vert", 'S'}, {"MultiButton_Center_horz", 'S'}, {"MultiButton_MoveBut", 'S'},
             {"|", '|'}, {"MultiButton_Font", 'M'}, {"MultiButton_Font_Subbr", 'M'}, {"MultiButton_Color", 'M'},
             {"MultiButton_ButWidth", 'M'}, {"MultiButton_selectAll", 'M'}, {"MultiButton_ResetSel", 'M'},
             {"MultiButton_Undo", 'L'}},
            nullptr, false, true},
           {"Tools_Help_Panel", "Help en informatie",
            {{"StartHelp", 'L'}, {"BugRapporteren", 'L'}, {"KasvoloHomePage", 'L'}, {"KasvoloProgrammaInfo", 'L'},
             {"SpecialTools", 'L'}}},
       }},
  };
  return pages;
}

// The drop-down lists of the split buttons.
const std::map<std::string, std::vector<std::string>>& PopupLists() {
  // The key is the command whose button gets the list, and the names after it are shown in this
  // order. They need rows in ActionDefs but no button of their own. BuildPanel attaches the list
  // to whichever button carries the key's command.
  static const std::map<std::string, std::vector<std::string>> lists = {
      {"BestandOpen", {"Action1", "Action2", "Action3", "Action4"}},
      {"AllOverzicht", {"BHInkUit", "BHVermogen", "BHSaldos", "BHOS"}},
      {"SpecialTools",
       {"Tools_Help", "Tools_RecalcSaldos", "Tools_ImpExpImportlabels", "Tools_Directories_Relatief",
        "Tools_ZoekEnVervangTekstBijlagen", "Tools_ForceUpdate", "Tools_RepairInstall", "Tools_ResetGraphs",
        "Tools_RekNrToIBAN", "Tools_ResetFormSettings", "Tools_DateSort", "Tools_DBDump", "Tools_BrontypeMode",
        "Tools_SaveAs290comp", "Tools_RibbonBackup", "Tools_ResetRibbonSettings"}},
  };
  return lists;
}

// Makes one action as a child of the window, which therefore deletes it, and which is where
// MainAction looks for it.
QAction* CreateAction(QWidget* window, QActionGroup* modes, const TActionDef& d) {
  // The caption is read as UTF-8 because it can hold more than ASCII: the bytes C3 AF in
  // ShowImportedOs are one letter, the i with two dots.
  auto* a = new QAction(QString::fromUtf8(d.Caption), window);
  a->setObjectName(d.Name);
  // The tip is the caption without its '&' and line breaks, so "Op&slaan" gives "Opslaan".
  const std::string hint = RemoveLineBreaks(WithoutChar(d.Caption, '&'));
  a->setToolTip(QStr(hint));
  // A second copy of the tip, because SetMainActionEnabled overwrites the visible one with a
  // reason added. From this copy it can rebuild the tip each time without piling up reasons.
  a->setProperty(kMainActionTip, QStr(hint));
  // An empty text means no shortcut, so the first character is tested and the action is then left
  // without one.
  if (*d.ShortCut) a->setShortcut(QKeySequence(QString::fromLatin1(d.ShortCut)));
  a->setShortcutContext(Qt::WindowShortcut);
  SetActionImageIndex(a, d.Image);
  // Commands without a number get no Tag property at all; reading it then gives an invalid
  // QVariant, whose toInt is 0. Action1 to Action4 carry 2501 to 2504.
  if (d.Tag) a->setProperty("Tag", d.Tag);
  if (d.Flags & afCheck) a->setCheckable(true);
  if (d.Flags & afMode) {
    // The group's exclusiveness works on checkable actions, so the mode commands need this even
    // though their rows do not set afCheck.
    a->setCheckable(true);
    modes->addAction(a);
  }
  // The command runs once the main window connects it.
  a->setEnabled(false);
  // Being a child of the window is not enough for a shortcut to work: Qt listens for it on widgets
  // the action was added to. Added to the window itself, F3 works whichever ribbon page is in
  // front.
  window->addAction(a);
  return a;
}

// Places the buttons from left to right, with x as the left edge of the current column.
// Bestand_Bestand_Panel shows the steps: three large buttons at x 6, 106 and 206, then three
// medium ones stacked at x 306 with y 3, 29 and 55. The actions must hold each name the panel
// uses, including those in its drop-down lists and its launcher.
void BuildPanel(TRibPage* page, const TPanelDef& def, const std::map<std::string, QAction*>& actions) {
  TRibPanel* panel = page->AddPanel(def.Name, def.Group);
  panel->SetRibPanelAllowHide(def.AllowHide);
  int x = 6;
  int stacked = 0;  // medium or small buttons in the current column
  // Closes the current column. It moves x only if the column holds something, so a call after a
  // large button or a spacer leaves no gap.
  auto endColumn = [&] {
    if (stacked > 0) x += 100;
    stacked = 0;
  };
  // Stays -1 until a button's picture is found; that first picture stands for the whole panel when
  // it is collapsed.
  int firstImage = -1;
  for (const TButtonDef& b : def.Buttons) {
    // Handled before the lookup below, because "|" is not a command. In OS_Overschrijvingen_Panel
    // the two large buttons end at x 206, the spacer goes there, and the medium buttons follow at
    // 216.
    if (b.Size == '|') {
      endColumn();
      auto* spacer = new TRibSpacer(panel);
      spacer->move(x, 3);
      x += 10;
      continue;
    }
    // at() throws std::out_of_range for an unknown name, so a typing error in the tables shows up
    // as soon as the ribbon is built.
    QAction* a = actions.at(b.Action);
    if (firstImage < 0) firstImage = ActionImageIndex(a);
    auto* button = new TRibSpeedButton(panel);
    button->setObjectName(QString::fromLatin1(b.Action) + "Button");
    button->SetAction(a);
    // The list holds the same actions the window owns, not copies, so enabling or connecting a
    // command also counts for its entry in the drop-down list.
    const auto popup = PopupLists().find(b.Action);
    if (popup != PopupLists().end()) {
      std::vector<QAction*> list;
      for (const std::string& name : popup->second) list.push_back(actions.at(name));
      button->SetRibPopupActionlist(list);
    }
    if (b.Size == 'L') {
      // A large button takes the full height, so an unfinished stack is closed first. In
      // Bronnen_Overzichten_Panel two medium buttons stand at x 206, and AllBronList then moves on
      // to 306 instead of covering them.
      endColumn();
      button->move(x, 3);
      x += 100;
      continue;
    }
    // Whatever is not '|', 'L' or 'M' is treated as small. Medium and small buttons share the same
    // stacking, with 26 pixels from one to the next; a medium button is 22 high, which leaves 4
    // between them.
    if (b.Size == 'M') {
      button->SetLayout(TRibSpeedButton::TGlyphLayout::GlyphLeft);
      button->resize(100, 22);
    } else {
      button->SetRibSmallButton(true);
    }
    // Tested before placing, so a new column starts only when a fourth button needs it. In
    // Tools_MultiButton_Panel nine small buttons fill the columns at x 6, 106 and 206; the spacer
    // closes the third and stands at 306, six medium buttons fill 316 and 416, and the large Undo
    // button lands at 516.
    if (stacked == 3) endColumn();
    button->move(x, 3 + stacked * 26);
    ++stacked;
  }
  // A panel in which no picture was found falls back to picture 0, so the -1 is not passed on.
  panel->SetCollapsedImageNumber(firstImage < 0 ? 0 : firstImage);
  if (def.Launcher) panel->SetPanelAction(actions.at(def.Launcher));
  // Hides the widget only; its actions belong to the window and can still be found and enabled.
  if (def.Hidden) panel->hide();
}

}  // namespace
}  // namespace detail

// Looks only among the window's direct children, where CreateAction puts the commands, so an
// action of the same name deeper in the window is not returned. Gives null for a null window or an
// unknown name, which the three functions below accept.
QAction* MainAction(const QWidget* window, const QString& name) {
  return window ? window->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// To be called once a command has been connected; before that SetMainActionEnabled keeps it
// disabled. The mark does not enable the action by itself.
void MarkWiredAction(QAction* action) {
  if (action) action->setProperty("KVWired", true);
}

// An action that was never marked has no such property, and the invalid QVariant then reads as
// false.
bool IsWiredAction(const QAction* action) { return action && action->property("KVWired").toBool(); }

// Enables a command only if it is also marked as wired; disabling needs no mark. A greyed command
// shows the reason on a second line of its tip.
void SetMainActionEnabled(QAction* action, bool enabled, const QString& reason) {
  if (!action) return;
  action->setEnabled(enabled && IsWiredAction(action));
  // Only actions made by CreateAction carry their own tip here; the tip of any other action is
  // left as it is.
  const QVariant own = action->property(detail::kMainActionTip);
  if (!own.isValid()) return;
  // Asks isEnabled() and not the argument, so this must follow setEnabled: a command that was to
  // be enabled but is not wired stays grey and still shows the reason. Starting from the stored
  // tip also drops the reason of an earlier call.
  action->setToolTip(action->isEnabled() || reason.isEmpty() ? own.toString() : own.toString() + "\n" + reason);
}

// Creates the actions, the ribbon, its pictures and its pages, all under the window, and returns
// the ribbon, which the window owns. Meant for one call per window: a second would add another set
// of actions with the same names and shortcuts.
TRibPageControl* CreateMainRibbon(QWidget* window, const TRibTheme& theme) {
  // At most one mode command is checked at a time, and checking another unchecks it. In an
  // exclusive group a click on the checked action does not uncheck it, so ending a mode takes
  // code.
  auto* modes = new QActionGroup(window);
  modes->setObjectName("ModeActions");
  modes->setExclusive(true);
  // Needed only while building, since it holds plain pointers to actions the window owns. It is
  // filled completely before the first panel, because a panel may name any command in the table.
  std::map<std::string, QAction*> actions;
  for (const detail::TActionDef& d : detail::ActionDefs()) actions[d.Name] = detail::CreateAction(window, modes, d);

  auto* ribbon = new TRibPageControl(window);
  ribbon->setObjectName("RibPageControl1");
  ribbon->SetTag(kMainRibbonTag);
  ribbon->SetTheme(theme);
  // As the window is designed: the toolbar shows (the stored settings may hide it).
  ribbon->SetRibbonToolbarVisible(true);
  auto* large = new TPNGImageList_GrayDisable(ribbon);
  auto* small = new TPNGImageList_GrayDisable(ribbon);
  // An action carries a single picture number for both sizes, so the large and the small list must
  // number their pictures alike.
  FillMainRibbonImages(*large, *small);
  ribbon->SetRibbonImages(large);
  ribbon->SetRibbonToolbarImages(small);
  for (const detail::TPageDef& p : detail::PageDefs()) {
    TRibPage* page = ribbon->AddPage(p.Name, p.Caption);
    for (const detail::TPanelDef& panel : p.Panels) detail::BuildPanel(page, panel, actions);
  }
  // Showing the options menu needs no window of its own.
  QAction* setTabs = actions.at("SetTabs");
  // The ribbon is given as the context object, so Qt drops the connection when the ribbon is
  // destroyed and the captured pointer is not used after that.
  QObject::connect(setTabs, &QAction::triggered, ribbon, [ribbon] { ribbon->ShowOptionsMenu(); });
  // Enabled directly, since SetMainActionEnabled would refuse while the mark is missing. The mark
  // on the next line then lets later calls keep the command enabled.
  setTabs->setEnabled(true);
  MarkWiredAction(setTabs);
  // Comes last, when the pictures, pages, panels and buttons are all in place.
  ribbon->Loaded();
  return ribbon;
}

}  // namespace kv
