#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/platform/KVWidgetUtil.h"

#include "engine/mainwindow/KZHelp.h"
#include "ui/components/controls/TFormHost.h"

#include "ui/mainwindow/KZCursors.h"
#include "ui/mainwindow/ribbon/MainRibbonImages.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTimer>
#include <utility>

#include "engine/platform/ODialog.h"
#include "engine/storage/KZProgramInfo.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/mainwindow/KVOptiesDialogs.h"
#include "ui/consumption/TConsumptionLaunchers.h"
#include "ui/investments/TInvestmentLaunchers.h"
#include "ui/mainwindow/TBookingRoad.h"
#include "ui/mainwindow/TKVWizForm.h"
#include "ui/mainwindow/TFileCommands.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TMainRunWindows.h"
#include "ui/mainwindow/TMultiButtonCommands.h"
#include "ui/mainwindow/TWorksheetCommands.h"
#include "ui/reports/TReportLauncher.h"
#include "ui/overviews/TBezDocCalls.h"
#include "ui/overviews/TOverviewLaunchers.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/tools/launchers/TToolLaunchers.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TTransactionLaunchers.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/transactions/TOverschrForm2.h"
#include "ui/platform/KVQtText.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVInOutNames.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVSettings.h"
#include "engine/storage/KVStartupFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/storage/KVStyles.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/tools/startup/TFirstUseForm.h"
#include "ui/tools/notes/TMemoForm.h"
#include "ui/tools/startup/TOpstartForm.h"

namespace kv {

namespace {

constexpr int kMainFormTag = 1;

TFormRect KasvoloMainFormToFormRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// While nobody can answer, boxes go to the error stream and questions get the careful answer.
class TUnattended {
public:
  explicit TUnattended(bool& flag) : flag_(flag), previous_(&DialogHost()) {
    flag_ = true;
    InstallDialogHost(nullptr);
  }
  ~TUnattended() {
    InstallDialogHost(previous_);
    flag_ = false;
  }
  TUnattended(const TUnattended&) = delete;
  TUnattended& operator=(const TUnattended&) = delete;

private:
  bool& flag_;
  TDialogHost* previous_;
};

}  // namespace

TKasvoloMainForm::TKasvoloMainForm(const TStartArguments& args, QWidget* parent)
    : QMainWindow(parent),
      ownClock_(args.Clock ? nullptr : std::make_unique<TSystemClock>()),
      clock_(args.Clock ? args.Clock : ownClock_.get()),
      run(*clock_) {
  setObjectName("KasvoloMainForm");
  setWindowTitle(kProgramName);
  SetHelpContext(this, kHelpMainWindow);
  setMinimumSize(kMainFormMinWidth, kMainFormMinHeight);
  Book& book = run.book;
  // The buttons moving together are the view's, made next; the worksheet asks once it is shown.
  TWerkbladLinks links{.CursorOf = WorksheetCursor, .ButtonsMovedTogether = [this]() {
                         std::vector<int> indexes;
                         for (std::size_t i = 1; i < MainView->MovedButtons.size(); ++i)
                           indexes.push_back(MainView->MovedButtons[i].ListIndex);
                         return indexes;
                       }};
  Werkblad = new TWerkblad(book, run.session, run.RunSettings, &run.Rentes, run.Folders, this, std::move(links));
  Werkblad->setObjectName("Werkblad");
  run.BookEvents.Subscribe(Werkblad);
  MakeLaunchers();
  MainView = new TKasvoloMainView(*this, *Werkblad, book, run.session, *Commands);
  run.BookEvents.Subscribe(&MainView->ActionsListener());
  setCentralWidget(MainView);
  // The start-up note is shown in the status bar's fifth panel, not in a panel of its own.
  StartupInfo = MainView->StatusPanels[spStatus];
  BackupTimer = new QTimer(this);
  BackupTimer->setObjectName("BackupTimer");
  BackupTimer->setInterval(kBackupTimerIntervalMs);
  connect(BackupTimer, &QTimer::timeout, this, [this]() { BackupTimerTimer(); });

  // What the launchers and every base form work on.
  WindowSet.MainForm = this;
  WindowSet.FormData = &book.Tables.FormDataTable;
  WindowSet.Opties = &book.Opties;
  WindowSet.session = &run.session;
  WindowSet.book = &book;
  WindowSet.Kalender = &kalender_;
  WindowSet.PictureFolder = &run.Folders.PictureFolder;
  WindowSet.Folders = &run.Folders;
  WindowSet.RibSettings = &run.RibSettings;
  WindowSet.ShowHelp = [this](int context) {
    if (ShowHelp) ShowHelp(context);
  };
  // The about window and the options offer the version check by hand.
  WindowSet.VersionCheck = [this]() {
    return run.ManualVersionCheck(IsKeyDown(VK_SHIFT));
  };
  InstallWindows(&WindowSet);

  // Opening and saving ask through this window.
  runWindows_ = std::make_unique<TMainRunWindows>(*this);
  run.InstallWindows(runWindows_.get());

  CreateRibbon();
  // A save stores what this window shows of the book's settings.
  run.FileContext.window = [this]() { return WindowSettingsNow(); };
  // The balance guard of an opened book may open the forecast planner after its warning.
  run.OpenContext.windows.SaldoVoorspellerWindow = [this](int item, bool isGroup, TDateTime date) {
    Planning->OpenSaldoVoorspeller(item, isGroup, date);
  };

  sessionEnd_ = std::make_unique<TKZSessionEnd>([this](TSessionEndKind kind) { EndSession(kind); });
  FormCreate(args);
}

TKasvoloMainForm::~TKasvoloMainForm() {
  run.InstallWindows(nullptr);
  run.FileContext.window = nullptr;
  run.OpenContext.windows.SaldoVoorspellerWindow = nullptr;
  run.BookEvents.Unsubscribe(Werkblad);
  run.BookEvents.Unsubscribe(&MainView->ActionsListener());
  // The floating calendar follows the run's book: it goes before the run does.
  delete WindowSet.Calendar.data();
  // So does the report window, which follows the book too.
  delete WindowSet.ReportForm.data();
  if (Windows() == &WindowSet) InstallWindows(nullptr);
}

void TKasvoloMainForm::FormCreate(const TStartArguments& args) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int ppi = screen ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
  if (run.Start(args, ppi) == TStartupResult::Terminate) {
    terminated_ = true;
    return;
  }
  if (run.Startup.NoRegistryMode) {
    // Qt's own file dialogs remember their places too: on the stick, not in the user's folder.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, QStr(run.Folders.GrafOptFolder));
  }

  // The stored bounds checked. A note of the folder set-up (an update) outranks the bounds'
  // note, as it came later in the start.
  TMainFormSettings& settings = run.MainFormSettings;
  if (run.MainFormSettingsRead && screen) {
    std::string note;
    if (!CheckMainFormBounds(settings, KasvoloMainFormToFormRect(screen->virtualGeometry()), KasvoloMainFormToFormRect(screen->availableGeometry()),
                             note) &&
        run.Startup.StartupNote == "Start")
      run.Startup.StartupNote = note;
  }
  // The stored corner is the frame's, as the window system places it: a window at the top of
  // the screen keeps its title bar on the screen, also when it was stored above it.
  resize(settings.Width, settings.Height);
  move(settings.Left, screen ? std::max(settings.Top, screen->virtualGeometry().top()) : settings.Top);
  ApplyVisualStyle();
  WindowSet.RibGradientColor1 = settings.RibGradientColor1;
  WindowSet.RibGradientColor2 = settings.RibGradientColor2;

  // The calendar windows' state.
  kalender_.Feestdagen = &run.Feestdagen;
  kalender_.FeestdagSettings = &run.book.Kalender;
  kalender_.Opties = &run.book.Opties;
  kalender_.Book = &run.session;
  kalender_.Clock = clock_;
  kalender_.Fs = run.session.Regional.UserFormatSettings;
  kalender_.SettingsDir = run.Folders.GrafOptFolder;
  kalender_.DarkStyle = run.session.Regional.DarkModeSetting != 0;

  LoadRibbonSettings();
  Files->ReloadLastFiles();

  if (run.AutoSave.Enabled) BackupTimer->start();
  // No application display name: the window system would append it to every caption.
  setWindowTitle(kProgramName);
  created_ = !terminated_;
}

void TKasvoloMainForm::ApplyVisualStyle() {
  const std::string& skin = run.MainFormSettings.Skin;
  ApplyVisualStyle(skin.empty() ? "Windows" : skin);
}

void TKasvoloMainForm::ApplyVisualStyle(const std::string& style) {
  Session& session = run.session;
  session.Regional.DarkModeSetting = CheckActiveStyle(style, session.Regional) ? 1 : 0;
  // A selected row or menu item is white on a blue dark enough for 4.5:1 (the toolkit's own
  // blues give 3.7:1 and just under 4.5:1).
  const QColor selection(0, 103, 192);
  SetStyleMenuColors(session.Regional, {0x000000, 0xF0F0F0, 0xC06700, 0xFFFFFF, 0xF0F0F0});
  // Every style is drawn by Fusion; the dark styles with a dark palette.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
  if (!session.Regional.DarkMode) {
    QPalette light = QApplication::style()->standardPalette();
    light.setColor(QPalette::Highlight, selection);
    light.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(light);
    SetActionImages();
    return;
  }
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(60, 60, 64));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, selection);
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
  dark.setColor(QPalette::ToolTipText, Qt::white);
  QApplication::setPalette(dark);
  SetActionImages();
}

void TKasvoloMainForm::SetActionImages() {
  // The commands' pictures in the style's set: dark tiles with amber symbols under a dark style.
  if (!Ribbon || !Ribbon->RibbonImages() || !Ribbon->RibbonToolbarImages()) return;
  // The lists are drawn anew only when the set changes: the light set is there from the start.
  const bool dark = run.session.Regional.DarkMode != 0;
  if (dark != actionImagesDark_) {
    FillMainRibbonImages(*Ribbon->RibbonImages(), *Ribbon->RibbonToolbarImages(), dark);
    actionImagesDark_ = dark;
  }
  Ribbon->SetTheme(RibThemeOf(run.session.Regional));
  Ribbon->update();
  for (QWidget* w : Ribbon->findChildren<QWidget*>()) w->update();
}

void TKasvoloMainForm::MakeProgramWindows() {
  OverschrForm2 = Road->MakeEntryWindow();
  auto* memo = new TMemoForm(this, &run.session);
  // The calculation prints with the open book's print settings and fonts.
  auto* calculator = new TCalcForm(this, [this]() { return &run.book; });
  auto* calendar = new TCalForm(KalenderContext(), run.book, [this]() { return run.session.SelBoekjaar; }, this);
  TakeToolWindows(memo, calculator, calendar);
  NewBookWizard = [this](const std::string& name) { return ShowKVWizard(run.OpenContext, name, this); };
}

void TKasvoloMainForm::TakeToolWindows(TMemoForm* memo, TCalcForm* calculator, TCalForm* calendar) {
  SetToolWindows(calculator, memo, calendar);
  WindowSet.CalculatorActionChecked = [this](bool on) {
    if (QAction* a = MainAction(this, "ToolsCalculator")) a->setChecked(on);
  };
  WindowSet.MemoActionChecked = [this](bool on) {
    if (QAction* a = MainAction(this, "Notities")) a->setChecked(on);
  };
}

void TKasvoloMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous() || shown_ || terminated_) return;
  shown_ = true;
  // The first book is chosen once the window stands on the screen.
  QTimer::singleShot(0, this, [this]() { FormShow(); });
}

void TKasvoloMainForm::FormShow() {
  if (closed_) return;
  TStartupSettings& startup = run.Startup;
  Werkblad->LoadButtonMarkers(run.Folders.GrafOptFolder);
  // The wizard is there once the main block has given it.
  if (QAction* wizard = MainAction(this, "Wizard")) wizard->setEnabled(static_cast<bool>(NewBookWizard));
  Ribbon->UpdateFonts();
  Ribbon->ArrangeInWindow();
  if (run.MainFormSettings.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  ProgramStartMs = run.ElapsedMs();

  if (ShowOpeningWindow(run.FirstUse, startup.CommandLineFile, startup.ShowStartupScreen)) {
    TOpstartInfo info;
    info.ProgramVersion = startup.ProgramVersion;
    info.LastBook =
        run.RecentFiles.Count > 0 ? RecentFilePath(run.RecentFiles.Files[0], run.Folders.StdDataFolder) : "";
    info.NoRegistryMode = startup.NoRegistryMode;
    info.GradientColor1 = run.MainFormSettings.RibGradientColor1;
    info.AutoOpenLastFile = &startup.AutoOpenLastFile;
    info.OpenStartupFile = [this]() { OpenStartupFile(); };
    OpstartForm = new TOpstartForm(std::move(info), this);
    OpstartForm->show();
    OpstartForm->repaint();
  }

  switch (FirstBookRoute(run.FirstUse, startup.CommandLineFile, startup.ShowStartupScreen)) {
    case TFirstBookRoute::StartupFile: OpenStartupFile(); break;
    case TFirstBookRoute::FirstUse: {
      uint8_t choice = 2;
      {
        TFirstUseForm welcome({startup.FirstRun, ShowHelp, static_cast<bool>(NewBookWizard)}, this);
        welcome.exec();
        choice = welcome.Choice;
        startup.FirstRun = welcome.FirstRun;
      }
      if (closed_) return;
      run.FirstUseChoice(choice, NewBookWizard);
      BookBecameCurrent();
      run.FirstUse = false;
      break;
    }
    case TFirstBookRoute::OpeningWindow: break;
  }

  run.AfterFirstBook();
  ShowStartupNote();
}

void TKasvoloMainForm::OpenStartupFile() {
  if (closed_) return;
  run.OpenStartupFile(IsKeyDown(VK_SHIFT));
  BookBecameCurrent();
}

void TKasvoloMainForm::BookBecameCurrent() {
  kalender_.SettingsDir = run.Folders.GrafOptFolder;
  LoadFeestdagen(run.Feestdagen, run.book.Kalender, kalender_.Fs);
  UpdateTitle();
  Files->ReloadLastFiles();
  CheckSettingActions();
  // The book's ribbon settings (panel colours, keyboard key, font) on the main ribbon.
  ApplyRibbonColors(*Ribbon, run.book.Opties, static_cast<TColor>(run.MainFormSettings.RibGradientColor1),
                    static_cast<TColor>(run.MainFormSettings.RibGradientColor2));
  if (!ScreenTipsManager1) ScreenTipsManager1 = new TScreenTipsManager(this);
  ApplyScreenTipsColors(*ScreenTipsManager1, run.book.Opties, static_cast<TColor>(run.MainFormSettings.RibGradientColor1),
                        static_cast<TColor>(run.MainFormSettings.RibGradientColor2), Ribbon->Theme(), this);
  ApplyRibbonPages();
  // The year tabs and the sub-page tabs in the book's tab font.
  const QFont tabFont = QFontOfRecord(run.book.Opties.TabFont);
  Werkblad->MFTabs->setFont(tabFont);
  Werkblad->SubPagTabs->setFont(tabFont);
  // A book left with several buttons marked opens in that state again, its commands at hand.
  if (run.session.AppState == asMeerdereButtons) {
    if (QAction* multi = MainAction(this, "ButtonsBewerken"); multi && !multi->isChecked()) {
      multi->setChecked(true);
      MultiButtons->ButtonsBewerken();
    }
  }
}

void TKasvoloMainForm::ApplyRibbonPages() {
  // The pages of the book's parts (counterparties, formulas, investments, possessions, usage,
  // documents) show as its settings say; the page it was left on comes back when it shows.
  const TOpties& o = run.book.Opties;
  const auto shown = SettingsRibbonPageFields();
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (TRibPage* page = Ribbon->PageByName(kSettingsRibbonPages[i])) Ribbon->SetTabVisible(page, o.*shown[i]);
  const int active = o.MainFormRibbonTabSel;
  if (active < Ribbon->PageCount() && Ribbon->Page(active)->TabVisible()) Ribbon->SetActivePageIndex(active);
}

TMainWindowSettings TKasvoloMainForm::WindowSettingsNow() const {
  TMainWindowSettings w;
  const TOpties& o = run.book.Opties;
  w.SecondCurrency = o.LatestCur;
  w.NotesVisible = o.MemoActive;
  const auto shown = SettingsRibbonPageFields();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const TRibPage* page = Ribbon ? Ribbon->PageByName(kSettingsRibbonPages[i]) : nullptr;
    w.RibbonPageVisible[i] = page ? page->TabVisible() : o.*shown[i];
  }
  w.ActiveRibbonPage = Ribbon ? Ribbon->ActivePageIndex() : -1;
  return w;
}

void TKasvoloMainForm::UpdateTitle() { setWindowTitle(QStr(run.OpenState.Caption)); }

void TKasvoloMainForm::ShowStartupNote() {
  if (!run.Startup.StartupNote.empty())
    StartupInfo->setText(QStr("Kasvolo opstart info: " + run.Startup.StartupNote));
}

void TKasvoloMainForm::LoadMainFormData() {
  // A maximised window stays maximised: the placement a book keeps is its author's screen (the
  // sample book's a smaller one), not this user's choice.
  if (isMaximized()) return;
  ReadFormData(this, kMainFormTag, FormDataBuf);
}

void TKasvoloMainForm::StoreMainFormData() {
  FormDataBuf[kFdInUse] = 1;
  WriteFormData(this, kMainFormTag, FormDataBuf);
}

// --- Saving and the end ------------------------------------------------------------------------

bool TKasvoloMainForm::BewaarFiles(bool showSaved, bool closing, bool askName) {
  if (closed_ && !closing) return false;
  return run.Save(showSaved, closing, askName);
}

void TKasvoloMainForm::BackupTimerTimer() {
  if (run.Saving() || run.OpenState.LoadingBook) return;
  BackupTimer->stop();
  run.AutoSaveTick(QApplication::activeWindow() == this && !QApplication::activeModalWidget());
  if (run.AutoSave.Enabled) BackupTimer->start();
}

void TKasvoloMainForm::EndSession(TSessionEndKind kind) {
  switch (kind) {
    case TSessionEndKind::Interactive:
      if (run.QueryEndSession()) close();
      break;
    case TSessionEndKind::Silent: {
      if (BookIsEmpty(run.book)) break;
      // Nobody can answer: the careful answers, and the windows in front go first.
      TUnattended unattended(unattended_);
      CloseModalWindows();
      close();
      break;
    }
    case TSessionEndKind::Terminate:
      // The program ends now, also when the signal came before the message loop ran; what is
      // still asked after this gets the careful answer.
      terminated_ = true;
      unattended_ = true;
      InstallDialogHost(nullptr);
      CloseModalWindows();
      close();
      if (QuitApplication) QuitApplication();
      break;
  }
}

void TKasvoloMainForm::CloseModalWindows() {
  for (QWidget* w = QApplication::activeModalWidget(); w; w = QApplication::activeModalWidget()) {
    w->close();
    if (QApplication::activeModalWidget() == w) break;
  }
}

void TKasvoloMainForm::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    // Without a finished creation there are no folders to write into the settings key.
    if (created_ && !FormClose()) {
      // Only the user's "Annuleren" calls the close off; the book stays open as it was.
      closed_ = false;
      ShowFloatingWindowsAgain(this);
      if (run.AutoSave.Enabled) BackupTimer->start();
      event->ignore();
      return;
    }
  }
  event->accept();
}

bool TKasvoloMainForm::FormClose() {
  BackupTimer->stop();
  if (OpstartForm) OpstartForm->close();
  // The report window asks about an unsaved worksheet and remembers its report while the book
  // is still open.
  if (WindowSet.ReportForm) WindowSet.ReportForm->close();
  // The main window's bounds for the settings key.
  const QRect normal = isMaximized() && !normalGeometry().isEmpty() ? normalGeometry() : geometry();
  // The corner of the frame, which the next start gives back to the window system.
  const QPoint frame = geometry().topLeft() - pos();
  TMainFormSettings& settings = run.MainFormSettings;
  settings.Left = normal.x() - frame.x();
  settings.Top = normal.y() - frame.y();
  settings.Width = normal.width();
  settings.Height = normal.height();
  settings.Maximized = isMaximized();
  StoreRibbonSettings();
  // Where nobody can answer (the desktop session ends, the program is stopped) the close is
  // never called off.
  return run.Close(!unattended_ && !terminated_);
}

}  // namespace kv
