// The main window's settings, tools and book-layout commands: the general options window and
// what follows its OK, the display switches, the windows of the "Boekhouding" page that exist,
// the transaction export, the bug report, the "Speciale Tools" menu, and the version check the
// run asks for. A command whose window the program does not have yet stays disabled.
#include <QAction>
#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <cmath>

#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZSaldos.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/mainwindow/KZHelp.h"
#include "engine/mainwindow/KZSpecialTools.h"
#include "engine/platform/KVFmxUtils.h"
#include "engine/platform/KVInternet.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/ODialog.h"
#include "engine/storage/KVInstall.h"
#include "engine/transactions/KZExportOS.h"
#include "ui/mainwindow/TKasvoloMainCharts.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/consumption/KVWeatherQt.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TFileCommands.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TMainRunWindows.h"
#include "ui/mainwindow/TWorksheetCommands.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/platform/TDownloadWindow.h"
#include "ui/reports/TExportDBForm.h"
#include "ui/tools/iban/TIBANReplacerForm.h"
#include "ui/storage/TImpExpImportlabelsform.h"
#include "ui/tools/bugreport/TBugReportForm.h"
#include "ui/tools/version/TCheckKVVersionForm.h"
#include "ui/tools/connections/TEditVerbForm.h"
#include "ui/tools/fileinfo/TFileInfoForm.h"
#include "ui/tools/export/TExportOSForm.h"

namespace kv {

namespace {

// The export's settings window.
class TExportOSDialog final : public TExportOSWindow {
public:
  // Keeps references only, so the book, session and calendar must live as long as this object. The
  // ExportOS command makes it on the stack for the length of one export.
  TExportOSDialog(QWidget* owner, const Book& book, const Session& session, const TKalenderContext& kalender)
      : owner_(owner), book_(book), session_(session), kalender_(kalender) {}
  void HideFloatingWindows() override { kv::HideFloatingWindows(); }
  // Writes settings only after OK; a cancelled form returns false and leaves the caller's values
  // untouched.
  bool Show(TExportOSSettings& settings) override {
    TExportOSForm form(owner_, kalender_, book_.FirstBoekjaar, book_.LastBoekjaar, session_.DataFolder);
    if (form.exec() != QDialog::Accepted) return false;
    settings = form.Settings();
    return true;
  }

private:
  QWidget* owner_;
  const Book& book_;
  const Session& session_;
  const TKalenderContext& kalender_;  // the date fields' format and holidays
};

}  // namespace

// Binds each command name to a lambda that runs when the command is given, not here. The lambdas
// reach the run, the worksheet and the view through this form, so they see the book and session as
// they are at that moment.
void TKasvoloMainForm::WireToolCommands() {
  // Tools: the sub-page shown, as the worksheet picture with its buttons, on one page.
  Wire("PrintScreen", [this]() {
    TBookTables& tables = run.book.Tables;
    // The print settings are kept in the book's tables under number 1. They are read here and put
    // back on both ways out, whether or not the job begins.
    TPrintSettingsRec settings = GetPrintSettings(tables, 1);
    // The page holds a single picture, so the choices that concern text size, selection, columns,
    // page scale and headers are switched off before the job begins.
    settings.ShowFontScale = 0;
    settings.ShowPrintSelection = 0;
    settings.ShowAutoFitColumns = 0;
    settings.ShowPageScale = 0;
    settings.ShowPrintHeaders = 0;
    // The picture is taken before the print job begins, so it shows the sheet as it stood when the
    // command was given.
    const QImage sheet = Werkblad->MFPaintbox->grab().toImage();
    // TabOf gives a negative number when the default sub-page has no tab; the sub-title then ends
    // with an empty name instead of indexing the list.
    const int tab = Werkblad->State.SubPagTabs.TabOf(run.session.DefaultSubPagina);
    const std::string subPage =
        tab >= 0 ? Werkblad->State.SubPagTabs.Names[static_cast<std::size_t>(tab)] : std::string();
    TQtPrinting printing(this, Clock(), run.session.Regional.UserFormatSettings);
    int y = settings.TopMargin;
    if (!printing.Engine.BeginPrintJob("Kasvolo Boekhouding: " + run.session.DataFileName,
                                       "Boekjaar: " + std::to_string(run.session.CurBoekjaar) +
                                           "/Subpagina: " + subPage,
                                       y, settings, run.book.Opties.PrintHeaderFont,
                                       run.book.Opties.PrintSubHeaderFont)) {
      PutPrintSettings(tables, 1, settings);
      return;
    }
    TPrintEngine& engine = printing.Engine;
    TCanvas& canvas = engine.Canvas();
    const int p = engine.PrintPixelsPerMM;
    // From here on the margins come from the engine's job settings, not from the local copy passed
    // to BeginPrintJob. They are in millimetres, and p turns them into device pixels.
    const TPrintSettingsRec& job = engine.JobSettings;
    canvas.Font = engine.TitleFont;
    const double left = job.LeftMargin * p;
    const double top = static_cast<double>(p) * y;
    double right = printing.Device.PageWidth() - job.RightMargin * p;
    // Besides the bottom margin, 1.2 times the height of a line in the title font is kept free
    // under the picture.
    double bottom = printing.Device.PageHeight() - job.BottomMargin * p - 1.2 * canvas.TextHeight("fg");
    // The picture keeps its aspect ratio inside the printable area.
    if (!sheet.isNull() && right > left && bottom > top) {
      const double w = sheet.width();
      const double h = sheet.height();
      // Compares height to width of the area and the sheet to find which side limits the picture.
      // A sheet of 800 by 600 in an area of 1000 by 1500 gives 1.5 >= 0.75: the full width is used
      // and the height becomes 1000 / 800 * 600 = 750. A sheet of 600 by 800 in an area of 1500 by
      // 1000 takes the full height and a width of 750.
      if ((bottom - top) / (right - left) >= h / w)
        bottom = top + std::round((right - left) / w * h);
      else
        right = left + std::round((bottom - top) / h * w);
      // The image is drawn with Qt's own painter, which only a TQtCanvas gives. On another canvas
      // the picture is left out, but the job is still ended below.
      if (auto* qt = dynamic_cast<TQtCanvas*>(&canvas))
        qt->Painter().drawImage(QRectF(left, top, right - left, bottom - top), sheet);
    }
    engine.EndPrintJob();
    PutPrintSettings(tables, 1, settings);
  });

  // Boekhouding: the windows of the worksheet's layout.
  Wire("BewerkSubPag", [this]() { Werkblad->ShowSubPagesDialog(); });
  Wire("VoegBoekJaarToe", [this]() { Werkblad->ShowBoekjarenWindow(0); });
  Wire("BoekhoudingEigenschappen", [this]() {
    HideFloatingWindows();
    TFileInfoForm form(this, run.book, run.session, run.FileState.CurrentPassword, Werkblad->ButtonCount());
    form.exec();
  });
  Wire("BewerkVerbindingen", [this]() {
    {
      // The block destroys the form before the worksheet is sized and its connections are drawn
      // again. Both are done whatever way the form was closed, as its result is not looked at.
      TEditVerbForm form(this, run.book, run.session);
      form.exec();
    }
    Werkblad->SizeWerkblad();
    Werkblad->DrawVerbindingen(run.session.CurBoekjaar);
  });

  // Instellingen
  Wire("ChangePrinterSettings", [this]() {
    TQtPrintDevice device(ProgramPrinter(), this);
    device.Setup();
  });
  Wire("ChangeSettings", [this]() { OpenAlgemeneInstellingen(-1); });
  Wire("SwitchBronTypeMode", [this]() {
    TOpties& o = run.book.Opties;
    // Only switching the mode on is checked, and only if the book does not skip that check; a true
    // result from CheckBrontypeMode keeps the mode off. Switching it off goes straight through.
    if (!o.BronTypeMode && !o.SkipBronTypeCheck && CheckBrontypeMode(run.book, run.session)) return;
    o.BronTypeMode = !o.BronTypeMode;
    // The year's buttons are made again after the switch, so that they are built under the new
    // mode.
    Werkblad->MaakJaarButtons(run.session.CurBoekjaar);
    MainView->UpdateStatusBar();
  });
  Wire("EuroToGulden", [this]() {
    // Toggles between 0 and 1; a value other than 1 becomes 1. The mode is set first because the
    // buttons, hints and action are brought up to date after it.
    run.session.ValutaMode = run.session.ValutaMode == 1 ? 0 : 1;
    Werkblad->ApplyValutaToButtons();
    Werkblad->UpdateButtonHints();
    UpdateEuroGuldenAction();
  });
  Wire("ShowInfoPanel", [this]() {
    // The panel follows the action's check mark, which is also stored in the book's options. If
    // the action is not found, the panel is hidden.
    QAction* a = MainAction(this, "ShowInfoPanel");
    run.book.Opties.ShowInfoPanel = a && a->isChecked();
    MainView->InfoPanel->setVisible(run.book.Opties.ShowInfoPanel);
  });

  // Tools
  Wire("ExportOS", [this]() {
    TExportOSDialog window(this, run.book, run.session, KalenderContext());
    ExportOverschrijvingen(run.book, run.session, window);
  });
  Wire("StartKladBlok", [this]() { StartExternalProgram("NOTEPAD.EXE", "", run.session.DataFolder, 1); });
  Wire("BugRapporteren", [this]() {
    HideFloatingWindows();
    TBugReportContext ctx{run.book, run.session, run.Folders, run.FileState, MachineBugReportSystem(this),
                          run.session.ErrorReportAddress, nullptr, OpenLink};
    // These values are set on top of what MachineBugReportSystem filled in. They must be in place
    // before ctx is moved into the form, after which ctx is no longer usable here.
    ctx.system.ProgramVersion = run.Startup.ProgramVersion;
    ctx.system.StartupMs = ProgramStartMs;
    ctx.system.OpenMs = run.OpenState.BookOpenMs;
    ctx.system.SaveMs = run.FileState.SaveTime;
    ctx.system.ButtonCount = Werkblad->ButtonCount();
    // The anonymised copy is written beside the book; the open book stays the user's.
    ctx.FileContext = &run.FileContext;
    TBugReportForm form(this, std::move(ctx));
    form.exec();
  });
  Wire("KasvoloHomePage", [this]() { OpenURL(run.session.WebBaseAddress); });

  // "Speciale Tools": the warning, then the menu.
  Wire("SpecialTools", [this]() {
    // The warning comes before the menu each time the command is given; no answer is asked, so the
    // menu always follows it.
    ShowInformation(kSpecialToolsWarning);
    // The button is looked up by its object name in the ribbon, so renaming it there breaks the
    // link to this menu.
    ShowDropDownMenu(Ribbon->findChild<TRibSpeedButton*>("SpecialToolsButton"));
  });
  Wire("Tools_Help", [this]() { ApplOnHelp(kHelpSpecialTools); });
  Wire("Tools_RecalcSaldos", [this]() {
    RebuildAllSaldos(run.book, run.session);
  });
  Wire("Tools_ImpExpImportlabels", [this]() {
    TImpExpImportlabelsform form(run.book, run.session.DataFolder, this);
    form.exec();
  });
  Wire("Tools_Directories_Relatief", [this]() { ToolsDirectoriesRelatief(run.book, run.session.DataFolder); });
  Wire("Tools_ZoekEnVervangTekstBijlagen", [this]() { ToolsZoekEnVervangTekstBijlagen(run.book); });
  Wire("Tools_SaveAs290comp", [this]() {
    ToolsSaveAs290comp(run);
    // The save may have touched the run, which is passed whole, so the follow-up of the file
    // commands comes after it and not before.
    Files->AfterBookCommand();
  });
  // Shared by the update and repair commands, which differ only in the kind. Both copy this
  // lambda, since the local one is gone when WireToolCommands returns. The context is made on each
  // call, so it carries the time of the click.
  const auto install = [this](TInstallKind kind) {
    const TInstallContext ctx{run.Folders, run.Startup.ProgramVersion, run.Startup.UseWindowsCopy, Clock().Now(),
                              run.session.Regional.UserFormatSettings};
    ToolsInstall(kind, ctx, run.session.ErrorReportAddress);
  };
  Wire("Tools_ForceUpdate", [install]() { install(ikUpdate); });
  Wire("Tools_RepairInstall", [install]() { install(ikFull); });
  Wire("Tools_ResetGraphs", [this]() { UpdateGOFs(run.Folders); });
  Wire("Tools_ResetFormSettings", [this]() { ClearFormData(run.book.Tables.FormDataTable); });
  Wire("Tools_DateSort", [this]() {
    ToolsDateSort(run.book);
  });
  Wire("Tools_DBDump", [this]() {
    HideFloatingWindows();
    TExportDBForm form(this, run.book, run.session);
    form.exec();
  });
  Wire("Tools_RekNrToIBAN", [this]() {
    TIBANReplacerForm form(this, run.book, run.session);
    form.exec();
  });
  // Runs the check alone: its result is dropped and the book's mode stays as it is, unlike in
  // SwitchBronTypeMode.
  Wire("Tools_BrontypeMode", [this]() { CheckBrontypeMode(run.book, run.session); });
  Wire("Tools_RibbonBackup", [this]() {
    // The ribbon is loaded again only when the tool returns true; otherwise it keeps its present
    // layout. The reset command below works the same way.
    if (ToolsRibbonBackup(run.RibSettings, run.Folders.BackupDir, run.session.Regional.UserFormatSettings))
      LoadRibSettings(run.RibSettings, *Ribbon);
  });
  Wire("Tools_ResetRibbonSettings", [this]() {
    if (ToolsResetRibbonSettings(run.RibSettings, run.Folders.GrafOptFolder, run.Folders.ShippedSettingsFolder()))
      LoadRibSettings(run.RibSettings, *Ribbon);
  });
}

// Gathers the version check's input from the run, shows the window modally and returns its result.
// The form gets its connection test, download and page opening as functions, so it does not reach
// into the run itself.
int TMainRunWindows::VersionCheckWindow(bool automatic) {
  TKVRun& run = form_.run;
  TVersionCheckInput in;
  in.ProgramVersion = run.Startup.ProgramVersion;
  // The program's date is taken from the running executable's file.
  in.ProgramDate = FileDateIfExists(StdStr(QCoreApplication::applicationFilePath()));
  in.DownloadArea = run.DownloadArea;
  in.SettingsFolder = run.Folders.GrafOptFolder;
  in.Automatic = automatic;
  in.SkipConnectionTest = run.book.Opties.IgnoreInternetStatus;
  in.Today = form_.Clock().Today();
  in.Format = run.session.Regional.UserFormatSettings;
  in.ConnectionState = [](std::string& text) { return GetConnectionState(text); };
  // The transfer shows its window, in which the user may cancel it.
  in.Download = [seconds = run.DownloadMaxSeconds](const std::string& address, const std::string& file,
                                                   uint64_t maxBytes, std::string& refusal) {
    return DownloadInWindow(address, file, seconds, maxBytes, &refusal);
  };
  // A page is opened only if the main form has been given an OpenLink; otherwise the request is
  // ignored.
  TCheckKVVersionForm form(&form_, std::move(in), [this](const std::string& page) {
    if (form_.OpenLink) form_.OpenLink(page);
  });
  const int result = form.exec();
  // The date is noted only when the check was really carried out, also for one the user asked for.
  // The cast keeps the whole day number.
  if (form.Result().Checked) run.Startup.LastAutoCheckDate = static_cast<int32_t>(form_.Clock().Today());
  return result;
}

// Opens the options window on the given page. The program's own settings are edited in a working
// copy and written back only after OK, after which the ribbon, timers, screen tips and status bar
// are brought in line.
void TKasvoloMainForm::OpenAlgemeneInstellingen(int page) {
  // The kv:: prefix picks the free function, not a member of the same name.
  kv::HideFloatingWindows();
  // The window shows the main ribbon as it stands.
  StoreRibSettings(run.RibSettings, *Ribbon);
  TMainFormSettings& settings = run.MainFormSettings;
  // The working copy: settings keeps the old values while the window is open, so a cancel can tell
  // whether the style was changed.
  TOptiesProgramValues program;
  program.FullPathNames = settings.FullPathNames;
  program.RibGradientColor1 = settings.RibGradientColor1;
  program.RibGradientColor2 = settings.RibGradientColor2;
  // The plain look is stored as an empty skin but shown as "Windows". After OK the name is turned
  // back into an empty string, so a round trip leaves the stored value unchanged.
  program.Skin = settings.Skin.empty() ? "Windows" : settings.Skin;
  // The styles this machine's toolkit has; "Windows" stands for the plain look.
  program.InstalledStyles = {"Windows"};
  // "Windows" heads the list already, and Qt can report a style of that name too; skipping it
  // keeps the entry from appearing twice.
  for (const QString& key : QStyleFactory::keys())
    if (key != "Windows") program.InstalledStyles.push_back(StdStr(key));
  TOptiesContext ctx(run.book, run.session, run.book.Tables, run.RunSettings, run.Folders, run.Startup,
                     run.RecentFiles, run.RibSettings, program);
  // The call-ups let the options window act on the main window without knowing it. They run while
  // this function is still waiting in exec, so capturing this is enough.
  ctx.callUps.RecentFilesChanged = [this]() { Files->ReloadLastFiles(); };
  // Applies a style at once, while the window is still open; that is why a cancel may have to
  // bring the kept one back.
  ctx.callUps.SwitchStyle = [this](const std::string& style) { ApplyVisualStyle(style); };
  ctx.callUps.StopAutoScrollTimer = [this]() { MainView->ScrollTimer->stop(); };
  ctx.callUps.SwitchMenuImages = [this](bool icons) { Commands->SetPopupMenuImages(icons ? 1 : 0); };
  ctx.callUps.ShowWeatherChart = [this](int year) { ShowWeatherChart(*this, year); };
  // The version check's download choice ends the program once the options window is gone.
  ctx.callUps.CloseMainWindow = [this]() { QTimer::singleShot(0, this, [this]() { close(); }); };
  // The two weather downloads share one function; true asks for the historic file, false for the
  // current one.
  ctx.callUps.DownloadHistoricWeather = [this]() { DownloadWeatherFile(run.WeatherDownload(), true); };
  ctx.callUps.DownloadCurrentWeather = [this]() { DownloadWeatherFile(run.WeatherDownload(), false); };
  ctx.callUps.ConvertWeatherFile = [this](const std::string& file) {
    ConvertWeatherFileInto(file, run.Folders.GrafOptFolder);
  };
  // Declared outside the try block so that it outlives the form: the form is destroyed before
  // anything is applied or undone.
  bool ok = false;
  try {
    TOptiesForm form(ctx, page, this);
    ok = form.exec() == QDialog::Accepted;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZMainform", "OpenAlgemeneInstellingen", e.what());
    return;
  }
  if (!ok) {
    // A style tried in the window and not kept: the kept one comes back.
    if (program.Skin != (settings.Skin.empty() ? "Windows" : settings.Skin)) ApplyVisualStyle();
    return;
  }
  try {
    // Only from here on do the kept settings change. The gradient colours are also copied to
    // WindowSet, which holds its own pair.
    settings.Skin = program.Skin == "Windows" ? "" : program.Skin;
    settings.FullPathNames = program.FullPathNames;
    settings.RibGradientColor1 = program.RibGradientColor1;
    settings.RibGradientColor2 = program.RibGradientColor2;
    WindowSet.RibGradientColor1 = program.RibGradientColor1;
    WindowSet.RibGradientColor2 = program.RibGradientColor2;
    // The worksheet follows the applied settings through the book's channel, as do the
    // commands.
    MainView->InfoPanel->setVisible(run.book.Opties.ShowInfoPanel);
    // The automatic save follows the book's setting.
    run.AutoSave.Follow(run.book.Opties.AutoBackup, run.ElapsedMs());
    // Follow comes first, as it takes over the book's setting with the elapsed time; Enabled then
    // decides whether the timer runs.
    if (run.AutoSave.Enabled)
      BackupTimer->start();
    else
      BackupTimer->stop();
    Files->ReloadLastFiles();
    ApplyRibbonColors(*Ribbon, run.book.Opties, static_cast<TColor>(settings.RibGradientColor1),
                      static_cast<TColor>(settings.RibGradientColor2));
    // Made on first need with this form as its parent, and used again on later visits.
    if (!ScreenTipsManager1) ScreenTipsManager1 = new TScreenTipsManager(this);
    // Ribbon->Theme() is read after ApplyRibbonColors, so the screen tips get the theme that goes
    // with the new colours.
    ApplyScreenTipsColors(*ScreenTipsManager1, run.book.Opties, static_cast<TColor>(settings.RibGradientColor1),
                          static_cast<TColor>(settings.RibGradientColor2), Ribbon->Theme(), this);
    // The settings stored from the ribbon on entry, with what the window changed in them, go back
    // into the ribbon here; without this, such changes would not show.
    LoadRibSettings(run.RibSettings, *Ribbon);
    Ribbon->update();
    MainView->UpdateStatusBar();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZMainform", "OpenAlgemeneInstellingen", e.what());
  }
}

}  // namespace kv
