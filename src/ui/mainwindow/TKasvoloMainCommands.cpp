// The main window's commands: the ribbon hosted above the worksheet with the stored ribbon
// settings, and each command whose window exists wired to it. A command without a window stays
// disabled; the book's own checks (UpdateMainActions) never enable a command nobody wired.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <algorithm>

#include "engine/mainwindow/KZAppState.h"
#include "engine/mainwindow/KZHelp.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/overviews/KVBHOverzichten.h"
#include "engine/overviews/KVMaandsaldos.h"
#include "engine/storage/KVSettings.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVRecentFiles.h"
#include "ui/components/controls/RecordFontDialog.h"
#include "ui/consumption/KVWeatherQt.h"
#include "ui/consumption/TAutoVerbruikForm.h"
#include "ui/consumption/TGLWVerbruikForm.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TKasvoloMainForm.h"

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
#include "ui/tools/TEditDigiDocForm.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/tools/TToolLaunchers.h"

namespace kv {

namespace {


constexpr const char* kMultiButtonPanel = "Tools_MultiButton_Panel";

TRibPanel* PanelNamed(TRibPageControl& ribbon, const char* name) {
  for (int p = 0; p < ribbon.PageCount(); ++p)
    for (TRibPanel* panel : ribbon.Page(p)->Panels())
      if (panel->objectName() == QLatin1String(name)) return panel;
  return nullptr;
}

}  // namespace

// --- The ribbon ---------------------------------------------------------------------------------

void TKasvoloMainForm::CreateRibbon() {
  // The ribbon places itself (and its toolbar) in the window; the window's contents take what
  // it leaves.
  Ribbon = CreateMainRibbon(this, TRibTheme());
  MainView->SmallImages = Ribbon->RibbonToolbarImages();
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
      ButtonsBewerkenExecute();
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
  Wire("BestandOpen", [this]() { BestandOpenExecute(); });
  for (int tag = 2501; tag <= 2504; ++tag)
    Wire(("Action" + std::to_string(tag - 2500)).c_str(), [this, tag]() {
      if (!run.OpenRecent(tag)) {
        BestandOpenExecute();
        return;
      }
      AfterBookCommand();
    });
  Wire("BestandSlaOp", [this]() { BewaarFiles(true, false, false); });
  Wire("SlaBestandOpAls", [this]() {
    BewaarFiles(true, false, true);
    AfterBookCommand();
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
    AfterBookCommand();
  });
  Wire("Wizard", [this]() {
    run.Wizard(NewBookWizard);
    AfterBookCommand();
  });
  Wire("ChangePassword2", [this]() { run.ChangePassword(); });
  Wire("BackupOpen", [this]() { BackupOpenExecute(); });
  Wire("BackupMake", [this]() { run.MakeBackup(); });

  // Overschrijvingen: a new transaction with nothing filled in, through the entry window.
  Wire("MaakNieuwOver", [this]() { MainView->CreateOS(0, 0); });

  // Sources and counterparties: their editors.
  Wire("Bewerkbronnen", [this]() { MainView->EditBronnen(0); });
  Wire("BronNieuw", [this]() { MainView->EditBronnen(-1); });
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
  Wire("BewerkGroepen", [this]() { MainView->EditGroepen(0, 0); });
  Wire("StartGroupeditor", [this]() { Tools->ShowGroupEditor(); });

  // Beleggingsfondsen: the fund editor and the price window; the future transactions window.
  Wire("BewerkBelf", [this]() { MainView->EditBelfondsen(0, 0); });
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

  // Importeren: the import window on a statement file.
  Wire("IBStartImport", [this]() { IBStartImportExecute(); });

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
  Wire("Reports", [this]() { ShowReportWindow(); });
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
  Wire("GLWVerbruik", [this]() {
    MainView->HideFloatingWindows();
    TGLWVerbruikContext context;
    context.GrafOptFolder = run.Folders.GrafOptFolder;
    context.GrafiekenDir = run.Folders.GrafiekenDir;
    context.OpenAlgemeneInstellingen = [this](int page) { OpenAlgemeneInstellingen(page); };
    context.DownloadWeather = [this](bool historic) { return DownloadWeatherFile(run.WeatherDownload(), historic); };
    context.Kalender = &KalenderContext();
    TGLWVerbruikForm form(this, run.book, run.session, context);
    form.exec();
  });

  // Verbruik: the car window, its cars' refuellings and charges.
  Wire("AutoVerbruik", [this]() {
    MainView->HideFloatingWindows();
    TAutoVerbruikContext context;
    context.GrafOptFolder = run.Folders.GrafOptFolder;
    context.GrafiekenDir = run.Folders.GrafiekenDir;
    context.OpenAlgemeneInstellingen = [this](int page) { OpenAlgemeneInstellingen(page); };
    context.Kalender = &KalenderContext();
    TAutoVerbruikForm form(this, run.book, run.session, context);
    form.exec();
  });

  // The mode actions: a click on a button in each mode opens its window.
  for (const TModeAction& m : kModeActions) {
    const TModeAction* action = &m;
    Wire(m.Name, [this, action]() { ModeActionExecute(*action); });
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
  Wire("ButtonsBewerken", [this]() { ButtonsBewerkenExecute(); });
  for (uint8_t code : {mbAlignLeft, mbAlignRight, mbAlignTop, mbAlignBottom, mbSpaceVert, mbSpaceHorz, mbCenterVert,
                       mbCenterHorz, mbFont, mbFontSub, mbColor, mbMoveTogether, mbWidth}) {
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
      if (a->objectName().startsWith("MultiButton_") && a->property("Tag").toInt() == kMultiButtonTagBase + code)
        Wire(a->objectName().toLatin1().constData(), [this, code]() { MultiButtonExecute(code); });
  }
  Wire("MultiButton_selectAll", [this]() { Werkblad->SetButtonsDown(true); });
  Wire("MultiButton_ResetSel", [this]() { Werkblad->SetButtonsDown(false); });
  Wire("MultiButton_Undo", [this]() { MultiButtonUndoExecute(); });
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

void TKasvoloMainForm::AfterBookCommand() {
  BookBecameCurrent();
  ReloadLastFiles();
  MainView->UpdateStatusBar();
}

void TKasvoloMainForm::ReloadLastFiles() {
  for (const TRecentEntry& e : RecentFileEntries(run.RecentFiles, run.MainFormSettings.FullPathNames))
    if (QAction* a = MainAction(this, QStr("Action" + std::to_string(e.Tag - 2500)))) {
      a->setText(QStr(e.Caption.empty() ? "Open recent bestand " + std::to_string(e.Tag - 2500) : e.Caption));
      a->setVisible(e.Visible);
    }
}

void TKasvoloMainForm::OpenNamedBook(const std::string& fileName) {
  run.OpenBook(fileName);
  AfterBookCommand();
}

void TKasvoloMainForm::BestandOpenExecute() {
  // The standard data folder the first time, the open book's folder once it has its own.
  const std::string start = run.session.DataFolder.empty() ? run.Folders.StdDataFolder : run.session.DataFolder;
  QFileDialog dlg(this, "Kasvolo boekhouding openen", QStr(start));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters({"Kasvolo Data Bestanden (*.KVD *.kvd)", "Kasvolo Back-up bestanden (*.KVU *.kvu)",
                      "Alle Bestanden (*)"});
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  OpenNamedBook(StdStr(dlg.selectedFiles().first()));
}

void TKasvoloMainForm::BackupOpenExecute() {
  QFileDialog dlg(this, "Kasvolo back-up openen", QStr(run.Folders.BackupDir));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters({"Kasvolo Data Bestanden (*.KVD *.kvd)", "Kasvolo Back-up bestanden (*.KVU *.kvu)",
                      "Alle Bestanden (*)"});
  dlg.selectNameFilter("Kasvolo Back-up bestanden (*.KVU *.kvu)");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  OpenNamedBook(StdStr(dlg.selectedFiles().first()));
}

bool TKasvoloMainForm::AskNewFileName(std::string& name, bool& wizard) {
  if (unattended_) return false;
  wizard = false;
  std::string forWizard;
  kv::AskNewFileName(
      name,
      [&](const std::string& typed) {
        wizard = true;
        forWizard = typed;
      },
      this);
  if (wizard) name = forWizard;
  return wizard || !name.empty();
}

// --- Help ------------------------------------------------------------------------------------------

void TKasvoloMainForm::ApplOnHelp(int context) {
  kv::ApplOnHelp(run.Folders.GrafOptFolder, run.Folders.ShippedHelpFolder(), run.session.HelpBaseAddress(), context);
}

// --- Modes -------------------------------------------------------------------------------------

void TKasvoloMainForm::ModeActionExecute(const TModeAction& action) {
  SBNwBronClick(run.session, action);
  if (QAction* multi = MainAction(this, "ButtonsBewerken")) multi->setChecked(false);
  if (TRibPanel* panel = PanelNamed(*Ribbon, kMultiButtonPanel); panel && !panel->isHidden()) {
    panel->hide();
    Ribbon->ScalePanels(kMainToolsPage);
  }
  MainView->UpdateStatusBar();
}

void TKasvoloMainForm::ButtonsBewerkenExecute() {
  QAction* multi = MainAction(this, "ButtonsBewerken");
  const bool on = multi && multi->isChecked();
  Werkblad->SetButtonsDown(false);
  if (on) {
    Werkblad->SetButtonsStayUp(false);
    run.session.AppState = asMeerdereButtons;
    Ribbon->SetActivePageIndex(kMainToolsPage);
    Ribbon->UnfoldRibbon();
  } else {
    Werkblad->SetButtonsStayUp(true);
    run.session.AppState = asNieuweOS;
    if (QAction* undo = MainAction(this, "MultiButton_Undo")) undo->setEnabled(false);
    if (Ribbon->RibbonMinimized()) Ribbon->CollapseRibbon();
  }
  if (TRibPanel* panel = PanelNamed(*Ribbon, kMultiButtonPanel)) panel->setVisible(on);
  Ribbon->ScalePanels(kMainToolsPage);
  MainView->UpdateStatusBar();
}

TPlaatsGeometry TKasvoloMainForm::SheetGeometry() const {
  // The buttons stand on the worksheet picture itself: its own coordinates, no scroll offset.
  TPlaatsGeometry g;
  g.PPIFactor = run.RunSettings.PPIFactor;
  if (IsTableYear(run.session.CurBoekjaar))
    g.Sheet = run.book.Tables.YearSheetSizes[static_cast<std::size_t>(YearSlot(run.session.CurBoekjaar))];
  return g;
}

std::vector<TMultiButton> TKasvoloMainForm::WorksheetButtons(bool markedOnly) const {
  std::vector<TMultiButton> list;
  for (int i = 1; i <= Werkblad->ButtonCount(); ++i) {
    TKasvoloButton* b = Werkblad->Button(i);
    if (!b || (markedOnly && (!b->Down() || b->isHidden()))) continue;
    TMultiButton m;
    m.Fields = static_cast<const TWerkbladButtonFields&>(*b);
    m.Left = b->x();
    m.Top = b->y();
    m.Width = b->width();
    m.Height = b->height();
    m.AutoSize = b->AutoSize();
    m.Kleur = static_cast<int32_t>(b->Color());
    RecordFonts(run.book, run.session.CurBoekjaar, m.Fields, m.Font, m.SubFont);
    list.push_back(m);
  }
  return list;
}

void TKasvoloMainForm::ApplyWorksheetButtons(const std::vector<TMultiButton>& buttons, uint8_t code) {
  for (const TMultiButton& m : buttons) {
    TKasvoloButton* b = Werkblad->Button(m.Fields.ListIndex);
    if (!b) continue;
    b->move(m.Left, m.Top);
    b->SetColor(static_cast<TColor>(m.Kleur));
    if (code == mbWidth) {
      b->SetAutoSize(m.AutoSize);
      if (!m.AutoSize) b->resize(m.Width, b->height());
    }
    if (code == mbFont) b->SetLine1Font(FontOfRecord(m.Font));
    if (code == mbFontSub) b->SetBronLinesFont(FontOfRecord(m.SubFont));
    b->update();
  }
  Werkblad->DrawVerbindingen(run.session.CurBoekjaar);
}

void TKasvoloMainForm::MultiButtonExecute(uint8_t code) {
  run.book.Opties.MultiButtonStatus = code;
  std::vector<TMultiButton> marked = WorksheetButtons(true);
  FillMultiButtonUndo(run.MultiButtonUndo, code, marked, SheetGeometry());
  if (marked.empty()) {
    ShowWarning(kNoButtonSelectedText);
    return;
  }
  TMultiButtonValues values;
  const TMultiButton& last = marked.back();
  if (code == mbColor) {
    TColor chosen = last.Kleur;
    if (!SelectColor(chosen, run.book.Tables.CustomColors, this)) return;
    values.Kleur = chosen & 0xFFFFFF;
  } else if (code == mbFont || code == mbFontSub) {
    // The font dialog on the last marked button's font; its colour stays.
    const std::optional<FontRecord> rec =
        ChooseRecordFont(this, FontOfRecord(code == mbFont ? last.Font : last.SubFont), false);
    if (!rec) return;
    WriteFontRecord(values.Font.data(), *rec);
  } else if (code == mbWidth) {
    std::string text = std::to_string(last.Width);
    if (!InputText("Wijzig buttonbreedte", "Nieuwe buttonbreedte [100-600]:", text, 3)) return;
    values.Width = CheckButtonWidth(text);
    if (values.Width == 0) return;
  }
  if (BewerkMeerdereButtons(run.book, run.session.CurBoekjaar, SheetGeometry(), marked, code, values)) {
    if (code == mbMoveTogether)
      StartMoveTogether(marked);
    else
      ApplyWorksheetButtons(marked, code);
  }
  if (QAction* undo = MainAction(this, "MultiButton_Undo")) undo->setEnabled(!run.MultiButtonUndo.Empty());
}

void TKasvoloMainForm::StartMoveTogether(const std::vector<TMultiButton>& marked) {
  // The marked buttons follow the mouse until a click on the worksheet places them; the one the
  // others keep their distance to carries the tag 1.
  int32_t anchor = 0;
  MainView->MovedButtons = MoveTogetherList(marked, anchor);
  for (int i = 1; i <= Werkblad->ButtonCount(); ++i) {
    TKasvoloButton* b = Werkblad->Button(i);
    b->setProperty("Tag", b->Down() && i == anchor ? 1 : 0);
    if (!b->Down()) b->SetStayUpOnClick(true);
  }
  run.session.AppState = asVerplaatsMeerdere;
  Werkblad->SetButtonsExpansion(false);
  MainView->UpdateStatusBar();
}

void TKasvoloMainForm::MultiButtonUndoExecute() {
  std::vector<TMultiButton> all = WorksheetButtons(false);
  const uint8_t code = run.MultiButtonUndo.Code;
  const std::vector<int32_t> restored =
      UndoMultiButtons(run.book, run.session.CurBoekjaar, SheetGeometry(), run.MultiButtonUndo, all);
  std::vector<TMultiButton> changed;
  for (const TMultiButton& m : all)
    if (std::find(restored.begin(), restored.end(), m.Fields.ListIndex) != restored.end()) changed.push_back(m);
  ApplyWorksheetButtons(changed, code);
  if (QAction* undo = MainAction(this, "MultiButton_Undo")) undo->setEnabled(false);
}

}  // namespace kv
