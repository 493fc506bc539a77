// The main window's commands: the ribbon hosted above the worksheet with the stored ribbon
// settings, and each command whose window exists wired to it. A command without a window stays
// disabled; the book's own checks (UpdateMainActions) never enable a command nobody wired.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <algorithm>

#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZHelp.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/overviews/KVBHOverzichten.h"
#include "engine/overviews/KVMaandsaldos.h"
#include "engine/storage/KVSettings.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVRecentFiles.h"
#include "ui/components/controls/RecordFontDialog.h"
#include "ui/consumption/TConsumptionLaunchers.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TFileCommands.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TMainRunWindows.h"
#include "ui/mainwindow/TMultiButtonCommands.h"
#include "ui/mainwindow/TWorksheetCommands.h"
#include "ui/reports/TReportLauncher.h"

#include "ui/mainwindow/ribbon/MainRibbonImages.h"
#include "ui/components/controls/RibActions.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TNewFileDlgForm.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/transactions/TTransactionLaunchers.h"
#include "ui/investments/TInvestmentLaunchers.h"
#include "ui/overviews/TOverviewLaunchers.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/tools/documents/TEditDigiDocForm.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/launchers/TToolLaunchers.h"

namespace kv {

// --- The ribbon ---------------------------------------------------------------------------------

void TKasvoloMainForm::CreateRibbon() {
  // The ribbon places itself (and its toolbar) in the window; the window's contents take what
  // it leaves.
  Ribbon = CreateMainRibbon(this, TRibTheme());
  Commands->SmallImages = Ribbon->RibbonToolbarImages();
  MultiButtons = std::make_unique<TMultiButtonCommands>(*this, run, *Werkblad, *MainView, *Ribbon);
  KeepContentsBelowRibbon(this, *Ribbon);
  // Every command starts disabled; the wired ones are enabled by WireCommands.
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    if (a->objectName() != "SetTabs") a->setEnabled(false);
  OpenLink = [](const std::string& link) { ShellOpenDocument(link); };
  ShowHelp = [this](int context) { ApplOnHelp(context); };
  // A page change ends the several-buttons mode.
  connect(Ribbon, &TRibPageControl::ClientAreaChanged, this, [this]() {
    QAction* multi = MainAction(this, "ButtonsBewerken");
    if (multi && multi->isChecked() && Ribbon->ActivePageIndex() != kMainToolsPage) {
      multi->setChecked(false);
      MultiButtons->ButtonsBewerken();
    }
  });
  // The ribbon's keyboard key, released anywhere in the main window, toggles its keyboard
  // navigation.
  MainView->RibbonKey = [this](int key) {
    if (!Ribbon->IsKeyBoardControlKey(key)) return false;
    Ribbon->ToggleKeyboardControl();
    return true;
  };
  WireCommands();
}

void TKasvoloMainForm::LoadRibbonSettings() {
  const std::string note = LoadStartupRibbonSettings(run.RibSettings, run.Folders.GrafOptFolder,
                                                     run.Folders.ShippedSettingsFolder());
  if (!note.empty() && run.Startup.StartupNote == "Start") run.Startup.StartupNote = note;
  LoadRibSettings(run.RibSettings, *Ribbon);
}

void TKasvoloMainForm::StoreRibbonSettings() {
  if (run.Folders.GrafOptFolder.empty()) return;
  StoreRibSettings(run.RibSettings, *Ribbon);
  StoreRibbonSettingsTofile(run.RibSettings, run.Folders.GrafOptFolder + kRibbonSettingsFile);
}

void TKasvoloMainForm::Wire(const char* name, std::function<void()> execute) {
  QAction* a = MainAction(this, name);
  if (!a) return;
  MarkWiredAction(a);
  a->setEnabled(true);
  connect(a, &QAction::triggered, this, [this, execute = std::move(execute)]() {
    // Every command first folds a minimised ribbon back, but in the several-buttons mode.
    if (run.session.AppState != asMeerdereButtons && Ribbon->RibbonMinimized()) Ribbon->CollapseRibbon();
    execute();
  });
}

void TKasvoloMainForm::WireCommands() {
  // Bestand
  Wire("BestandOpen", [this]() { Files->OpenBook(); });
  for (int tag = 2501; tag <= 2504; ++tag)
    Wire(("Action" + std::to_string(tag - 2500)).c_str(), [this, tag]() { Files->OpenRecent(tag); });
  Wire("BestandSlaOp", [this]() { BewaarFiles(true, false, false); });
  Wire("SlaBestandOpAls", [this]() {
    BewaarFiles(true, false, true);
    Files->AfterBookCommand();
  });
  Wire("ExitKasvolo", [this]() {
    if (AskConfirmation("Uw boekhouding wordt opgeslagen en Kasvolo wordt afgesloten. Wilt u doorgaan?")) close();
  });
  Wire("ExitWithoutSave", [this]() {
    if (AskConfirmation("U heeft er voor gekozen om het Programma af te sluiten zonder wijzigingen in de data op te "
                        "slaan! Wilt U doorgaan?")) {
      run.SaveOnClose = false;
      close();
    }
  });
  Wire("NewFile", [this]() {
    run.NewFile(NewBookWizard);
    Files->AfterBookCommand();
  });
  Wire("Wizard", [this]() {
    run.Wizard(NewBookWizard);
    Files->AfterBookCommand();
  });
  Wire("ChangePassword2", [this]() { run.ChangePassword(); });
  Wire("BackupOpen", [this]() { Files->OpenBackup(); });
  Wire("BackupMake", [this]() { run.MakeBackup(); });

  // Overschrijvingen: a new transaction with nothing filled in, through the entry window.
  Wire("MaakNieuwOver", [this]() { Commands->CreateOS(0, 0); });

  // Sources and counterparties: their editors.
  Wire("Bewerkbronnen", [this]() { Commands->EditBronnen(0); });
  Wire("BronNieuw", [this]() { Commands->EditBronnen(-1); });
  Wire("BewerkRelaties", [this]() { Lists->ShowRelatie(0); });

  // The transaction lists.
  Wire("Bron_OSList", [this]() { Lists->ShowOverLijst(asOverzichtLijst, 0); });
  Wire("All_OSList", [this]() { Lists->ShowOverLijst(asLijstAlles, 0); });
  Wire("Groep_OSList", [this]() { Lists->ShowOverLijst(asLijstGroep, 0); });
  Wire("OSPerCode", [this]() { Lists->ShowOverLijst(asLijstCode, 0); });
  Wire("OSPerRelatie", [this]() { Lists->ShowOverLijst(asLijstRelatie, 0); });
  Wire("ShowImportedOs", [this]() { Lists->ShowOverLijst(asLijstImport, 0); });
  Wire("SearchDescription", [this]() { Lists->ShowZoekOmschrLijst(false); });
  Wire("Remarksearch", [this]() { Lists->ShowZoekOmschrLijst(true); });
  // A saved selection chosen from the list of selections.
  Wire("Selectie", [this]() { Lists->ShowSelectie(); });

  // The transaction search, then the list of what it found; the saved selections' editor.
  Wire("SearchTrans", [this]() { Lists->SearchTransactions(); });
  Wire("BewerkSelecties", [this]() { Lists->EditSelecties(); });

  // Groepen: the editor of the current year's groups, and the membership editor over the years.
  Wire("BewerkGroepen", [this]() { Commands->EditGroepen(0, 0); });
  Wire("StartGroupeditor", [this]() { Tools->ShowGroupEditor(); });

  // Beleggingsfondsen: the fund editor and the price window; the future transactions window.
  Wire("BewerkBelf", [this]() { Commands->EditBelfondsen(0, 0); });
  Wire("EditKoers", [this]() { Investments->EditKoerswijzigingen(0); });
  Wire("Belf_Overzichten", [this]() { Investments->ShowCompBelf(0, 0); });
  Wire("ToekOSOverzicht", [this]() { Investments->ShowToekOS(); });
  // Sparen: the interest of the savings accounts and deposits, with the calculators.
  Wire("RenteOverRek", [this]() { Investments->ShowRenteForm(0); });
  // Bezittingen and Digitale documenten: their editors and overviews.
  Wire("BewerkBezittingen", [this]() { Investments->EditBezitting(0); });
  Wire("EditDigiDocs", [this]() { ShowDigiDoc(this, run.book, run.session, kalender_, 0); });
  Wire("BezOverzicht", [this]() { Overviews->ShowBezOverzicht(); });
  Wire("DigiDocOverzicht", [this]() { Overviews->ShowDigiDocOverzicht(); });

  // Importeren: the import window on a statement file, opened on the bank format used last (the
  // book's setting LastBankNr, -1: automatic detection).
  Wire("IBStartImport", [this]() { runWindows_->ShowImportForm(run.book.Opties.LastBankNr, ""); });

  // Recurring transactions and budgets: the editor, the overview of the current year, the due
  // transactions, the standard source's budget of the current year.
  Wire("AOSEdit", [this]() { Planning->ShowAutoOverschrijvingen(0); });
  Wire("AOSOverzicht", [this]() { Planning->ShowAutoOSOverzicht(); });
  Wire("UitvAutoEnToek", [this]() { Planning->CheckFullAutoOs(false); });
  // The balance forecast planner of the current source.
  Wire("OSPlanner", [this]() { Planning->OpenSaldoVoorspeller(0, false, 0); });
  Wire("BudgetChange", [this]() { Planning->WijzigBudget(run.book.Opties.Standardbron, run.session.CurBoekjaar); });
  // The budget planner on the tab it was closed on.
  Wire("Budget_Overzichten", [this]() { Planning->ShowBudgetPlanner(-1); });

  // Boekhouding: the accounting overviews, on the tab they were closed on or on one tab.
  Wire("AllOverzicht", [this]() { Overviews->ShowBHOverzichten(-1); });
  Wire("Reports", [this]() { Reports->Show(); });
  Wire("BHVermogen", [this]() { Overviews->ShowBHOverzichten(bhVermogen); });
  Wire("BHInkUit", [this]() { Overviews->ShowBHOverzichten(bhVerdeling); });
  Wire("BHOS", [this]() { Overviews->ShowBHOverzichten(bhOverschrijvingen); });
  Wire("BHSaldos", [this]() { Overviews->ShowBHOverzichten(bhSaldos); });
  // The year overview of a source or group, chosen in the window, on its balances or its
  // distribution.
  Wire("BronGroupJaarOver", [this]() { Overviews->ShowJaarOverzicht(true, false, false, 0); });
  Wire("BronInUitVerdeling", [this]() { Overviews->ShowJaarOverzicht(true, true, false, 0); });
  Wire("GroepJaaroverzicht", [this]() { Overviews->ShowJaarOverzicht(false, false, false, 0); });
  Wire("GroepInUitVerdeling", [this]() { Overviews->ShowJaarOverzicht(false, true, false, 0); });
  // The balances of several sources or groups: the month and year balances of chosen sources or
  // groups or of the members of one group, and the income, expense and balances of all.
  Wire("BronMonthSaldo", [this]() { Overviews->ShowMaandsaldosForm(msgMaand, true, 0, 0); });
  Wire("BronYearSaldo", [this]() { Overviews->ShowMaandsaldosForm(msgJaar, true, 0, 0); });
  Wire("AllBronList", [this]() { Overviews->ShowMaandsaldosForm(msgSaldos, true, 0, 0); });
  Wire("GroupBronMonth", [this]() { Overviews->ShowGroepBronSaldos(true); });
  Wire("GroupBronYear", [this]() { Overviews->ShowGroepBronSaldos(false); });
  Wire("GroupMonthSaldo", [this]() { Overviews->ShowMaandsaldosForm(msgMaand, false, 0, 0); });
  Wire("GroupYearSaldo", [this]() { Overviews->ShowMaandsaldosForm(msgJaar, false, 0, 0); });
  Wire("AllGroupsList", [this]() { Overviews->ShowMaandsaldosForm(msgSaldos, false, 0, 0); });
  // The totals of a period per counterparty and source, and per transaction code.
  Wire("RelTotals", [this]() { Overviews->ShowRelTotals(); });
  Wire("CodeTotals", [this]() { Overviews->ShowCodeTotals(); });
  // The list of counterparties and their import from a comma-separated file.
  Wire("RelOverzicht", [this]() { Overviews->ShowRelOverzicht(); });
  Wire("Relaties_Importeren", [this]() { Overviews->ShowImportRelaties(); });

  // Formules: the editor on the current book year's formulas, and the formula list.
  Wire("BewerkFormules", [this]() { Tools->ShowFormuleEditor(0, false, false, run.session.CurBoekjaar); });
  Wire("FormulaListAction", [this]() { Tools->ShowFormulaList(0); });

  // Verbruik: the consumption window of the locations' meters.
  Wire("GLWVerbruik", [this]() { Consumption->ShowGLWVerbruik(); });
  // Verbruik: the car window, its cars' refuellings and charges.
  Wire("AutoVerbruik", [this]() { Consumption->ShowAutoVerbruik(); });

  // The mode actions: a click on a button in each mode opens its window.
  for (const TModeAction& m : kModeActions) {
    const TModeAction* action = &m;
    Wire(m.Name, [this, action]() { MultiButtons->ModeAction(*action); });
  }

  // Instellingen
  Wire("Snap", [this]() {
    QAction* a = MainAction(this, "Snap");
    run.book.Opties.SnapOn = a && a->isChecked();
    MainView->UpdateStatusBar();
  });

  Wire("RenteBoekDatums", [this]() {
    RenteBoekDatumsExecute(run.book);
    const TActionText text = RenteBoekDatumsActionText(run.book.Opties.ShowRenteDate);
    if (QAction* a = MainAction(this, "RenteBoekDatums")) {
      a->setText(QStr(text.Caption));
      a->setToolTip(QStr(text.Hint));
    }
  });

  // Tools
  Wire("ToolsCalculator", [this]() {
    if (WindowSet.CalculatorShown)
      HideCalculator();
    else
      ShowCalculator(false);
  });
  Wire("ToolsKalender", []() { ToggleCalendar(); });
  Wire("Notities", [this]() {
    if (WindowSet.MemoShown) {
      HideMemo();
      WindowSet.MemoShown = false;
      if (WindowSet.MemoActionChecked) WindowSet.MemoActionChecked(false);
    } else {
      ShowMemo(false);
    }
  });
  Wire("DeltaDateCalculator", [this]() { OpenDateCalculator(run.session.Today()); });
  Wire("StartWinExplorer", []() { StartExplorer(); });
  Wire("KasvoloProgrammaInfo", []() { ShowAbout(); });
  Wire("StartHelp", [this]() { ApplOnHelp(kHelpMainWindow); });
  WireToolCommands();

  // Several buttons.
  Wire("ButtonsBewerken", [this]() { MultiButtons->ButtonsBewerken(); });
  for (uint8_t code : {mbAlignLeft, mbAlignRight, mbAlignTop, mbAlignBottom, mbSpaceVert, mbSpaceHorz, mbCenterVert,
                       mbCenterHorz, mbFont, mbFontSub, mbColor, mbMoveTogether, mbWidth}) {
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
      if (a->objectName().startsWith("MultiButton_") && a->property("Tag").toInt() == kMultiButtonTagBase + code)
        Wire(a->objectName().toLatin1().constData(), [this, code]() { MultiButtons->Execute(code); });
  }
  Wire("MultiButton_selectAll", [this]() { Werkblad->SetButtonsDown(true); });
  Wire("MultiButton_ResetSel", [this]() { Werkblad->SetButtonsDown(false); });
  Wire("MultiButton_Undo", [this]() { MultiButtons->Undo(); });
  if (QAction* undo = MainAction(this, "MultiButton_Undo")) undo->setEnabled(false);
}

// --- Books ---------------------------------------------------------------------------------------

void TKasvoloMainForm::CheckSettingActions() {
  // The switches of the settings page show the open book's settings.
  if (QAction* a = MainAction(this, "Snap")) a->setChecked(run.book.Opties.SnapOn);
  if (QAction* a = MainAction(this, "ShowInfoPanel")) a->setChecked(run.book.Opties.ShowInfoPanel);
  if (QAction* a = MainAction(this, "RenteBoekDatums")) {
    const TActionText text = RenteBoekDatumsActionText(run.book.Opties.ShowRenteDate);
    a->setText(QStr(text.Caption));
    a->setToolTip(QStr(text.Hint));
  }
  UpdateEuroGuldenAction();
}

void TKasvoloMainForm::UpdateEuroGuldenAction() {
  // The currency button shows the currency the buttons are shown in.
  SetActionImageIndex(MainAction(this, "EuroToGulden"), run.session.ValutaMode == 1 ? miEuro : miGulden);
}

// --- Help ------------------------------------------------------------------------------------------

void TKasvoloMainForm::ApplOnHelp(int context) {
  kv::ApplOnHelp(run.Folders.GrafOptFolder, run.Folders.ShippedHelpFolder(), run.session.HelpBaseAddress(), context);
}

}  // namespace kv
