#include "ui/mainwindow/TKasvoloMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>

#include "engine/platform/ODialog.h"
#include "engine/mainwindow/KZProgramInfo.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/transactions/TOverschrForm2.h"
#include "ui/platform/KVQtText.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVInOutNames.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVStartupFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/storage/KVStyles.h"
#include "ui/storage/TPasswordDlg.h"
#include "ui/storage/TPasswordDlg1.h"
#include "ui/tools/TCalForm.h"
#include "ui/tools/TCalcForm.h"
#include "ui/tools/TFirstUseForm.h"
#include "ui/tools/TMemoForm.h"
#include "ui/tools/TOpstartForm.h"

namespace kv {

namespace {

constexpr int kMainFormTag = 1;

TFormRect ToFormRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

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
      session(*clock_),
      FileContext(book, session, Tables, FileState, Run),
      OpenContext(FileContext, Folders, RecentFiles, OpenState),
      SaveContext(OpenContext) {
  LoadTimer = args.LoadTimer;
  if (LoadTimer.Started == std::chrono::steady_clock::time_point{}) StartLoadTimer(LoadTimer);
  setObjectName("KasvoloMainForm");
  setWindowTitle(kProgramName);
  setMinimumSize(kMainFormMinWidth, kMainFormMinHeight);
  Werkblad = new TWerkblad(book, session, Tables, Run, this);
  Werkblad->setObjectName("Werkblad");
  book.Events = &BookEvents;
  BookEvents.Subscribe(Werkblad);
  MainView = new TKasvoloMainView(*this, *Werkblad, book, session, Tables, Run, kalender_);
  MainView->ProgramVersion = GetExeVersion();
  MainView->EntryWindowOf = [this]() { return OverschrForm2.data(); };
  setCentralWidget(MainView);
  StartupInfo = new QLabel(this);
  StartupInfo->setObjectName("StartupInfo");
  statusBar()->addWidget(StartupInfo, 1);
  BackupTimer = new QTimer(this);
  BackupTimer->setObjectName("BackupTimer");
  BackupTimer->setInterval(kBackupTimerIntervalMs);
  connect(BackupTimer, &QTimer::timeout, this, [this]() { BackupTimerTimer(); });

  // What the launchers and every base form work on.
  WindowSet.MainForm = this;
  WindowSet.FormData = &Tables.FormDataTable;
  WindowSet.Opties = &book.Opties;
  WindowSet.session = &session;
  WindowSet.book = &book;
  WindowSet.Kalender = &kalender_;
  InstallWindows(&WindowSet);

  // Opening and saving ask through the program's windows.
  FileContext.askPassword = [this](const std::string& label, const std::string& fileName, int maxLength,
                                   std::string& password) {
    return !unattended_ && TPasswordDlg::Ask(label, fileName, maxLength, password, this);
  };
  FileContext.askNewPassword = [this](bool& aes, std::string& password) {
    return !unattended_ && TPasswordDlg1::Ask(aes, password, session.DataFileName, this);
  };
  OpenContext.programVersion = GetExeVersion();
  OpenContext.windows.AfterOpen = [this]() { AfterOpen(); };
  OpenContext.windows.BuildWorksheet = [this]() {
    Werkblad->PictureFolder = Folders.PictureFolder;
    MainView->BuildWorksheet();
  };
  OpenContext.windows.LeaveCurrentBook = [this]() { BewaarFiles(false, true, false); };
  OpenContext.windows.AskBackupName = [this](const std::string& proposed, std::string& chosen) {
    const QString name = QFileDialog::getSaveFileName(this, "Back-up opslaan als", QStr(proposed),
                                                      "Kasvolo Back-up Files (*.KVU);;Alle Files (*)", nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (name.isEmpty()) return false;
    chosen = StdStr(name);
    return true;
  };
  SaveContext.AskFileName = [this](const std::string& folder, const std::string& name, std::string& chosen) {
    return AskSaveName(folder, name, chosen);
  };
  OpenContext.windows.UpdateMainActions = [this]() { MainView->UpdateMainActions(); };
  SaveContext.UpdateStatusBar = [this]() {
    UpdateTitle();
    MainView->UpdateStatusBar();
  };

  sessionEnd_ = std::make_unique<TKZSessionEnd>([this](TSessionEndKind kind) { EndSession(kind); });
  FormCreate(args);
}

TKasvoloMainForm::~TKasvoloMainForm() {
  if (Windows() == &WindowSet) InstallWindows(nullptr);
}

void TKasvoloMainForm::FormCreate(const TStartArguments& args) {
  Startup.StartupNote = "Start";
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int ppi = screen ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
  Run.PPIFactor = (ppi >= 96 && ppi <= 249) ? static_cast<float>(ppi) / 96.0f : 1.0f;
  FileContext.screenPPI = ppi;
  FirstUse = false;
  Startup.FirstRun = 0;
  SaveOnClose = true;
  SetDefaultOptions(book.Opties);
  session.Regional = StartRegional(DutchFormatSettings(), clock_->Today());

  // Folders, the portable mode, the installation and the version gate.
  Folders.ExeFolder = FolderWithSlash(args.ExeFolder);
  LocateInstallation(Folders, Folders.ExeFolder, args.BuildShareFolder);
  session.ExeFolder = Folders.ExeFolder;
  Startup.ProgramVersion = GetExeVersion();
  Registry = std::make_unique<TKVRegistry>(args.RegistryFile.empty() ? TKVRegistry::DefaultFileName()
                                                                      : args.RegistryFile);
  TStartupContext start(Folders, Startup, RecentFiles);
  start.registry = Registry.get();
  start.now = clock_->Now();
  start.shiftDown = args.ShiftDown;
  start.dialogs.BrowseFolder = [](const std::string& text, const std::string& startFolder, std::string& folder) {
    folder = startFolder;
    return BrowseForFolder(text, folder);
  };
  if (SetupFoldersAtStart(start, args.Params) == TStartupResult::Terminate) {
    terminated_ = true;
    return;
  }
  session.SelBoekjaar = YearOf(clock_->Today());
  if (Startup.NoRegistryMode) {
    // Qt's own file dialogs remember their places too: on the stick, not in the user's folder.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, QStr(Folders.GrafOptFolder));
  }

  // The main window's own values of the settings key, and its stored bounds checked. A note of
  // the folder set-up (an update) outranks the bounds' note, as it came later in the start.
  bool settingsRead = false;
  if (!Startup.NoRegistryMode) {
    try {
      if (Registry->OpenKeyReadOnly() && Registry->ValueExists("First Run")) {
        settingsRead = true;
        ReadMainFormSettings(*Registry, Settings);
      }
    } catch (const std::exception& e) {
      ReportError(ekWrite, "KZMainform", "FormCreate", e.what(), "Registry");
    }
    try {
      Registry->CloseKey();
    } catch (const std::exception&) {
    }
  }
  if (settingsRead && screen) {
    std::string note;
    if (!CheckMainFormBounds(Settings, ToFormRect(screen->virtualGeometry()), ToFormRect(screen->availableGeometry()),
                             note) &&
        Startup.StartupNote == "Start")
      Startup.StartupNote = note;
  }
  if (Startup.MaximizeMainWindow) Settings.Maximized = true;
  setGeometry(Settings.Left, Settings.Top, Settings.Width, Settings.Height);
  ApplyVisualStyle();
  WindowSet.RibGradientColor1 = Settings.RibGradientColor1;
  WindowSet.RibGradientColor2 = Settings.RibGradientColor2;
  FirstUse = Startup.FirstRun == 1;

  session.DataFolder = Folders.StdDataFolder;
  FileContext.settingsFolder = Folders.GrafOptFolder;
  session.AppState = 3;

  // The calendar windows' state.
  kalender_.Feestdagen = &Feestdagen;
  kalender_.FeestdagSettings = &book.Kalender;
  kalender_.Opties = &book.Opties;
  kalender_.Clock = clock_;
  kalender_.Fs = session.Regional.UserFormatSettings;
  kalender_.SettingsDir = Folders.GrafOptFolder;
  kalender_.DarkStyle = session.Regional.DarkModeSetting != 0;

  AutoSave.Follow(book.Opties.AutoBackup, LoadTimerMs(LoadTimer));
  if (AutoSave.Enabled) BackupTimer->start();
  QApplication::setApplicationDisplayName(kProgramName);
  setWindowTitle(kProgramName);
  created_ = !terminated_;
}

void TKasvoloMainForm::ApplyVisualStyle() {
  const std::string style = Settings.Skin.empty() ? "Windows" : Settings.Skin;
  session.Regional.DarkModeSetting = CheckActiveStyle(style, session.Regional) ? 1 : 0;
  SetStyleMenuColors(session.Regional, {0x000000, 0xF0F0F0, 0xD77800, 0xFFFFFF, 0xF0F0F0});
  // Every style is drawn by Fusion; the dark styles with a dark palette.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
  if (session.Regional.DarkMode) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0, 120, 215));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    dark.setColor(QPalette::ToolTipText, Qt::white);
    QApplication::setPalette(dark);
  }
}

void TKasvoloMainForm::TakeToolWindows(TMemoForm* memo, TCalcForm* calculator, TCalForm* calendar) {
  SetToolWindows(calculator, memo, calendar);
  WindowSet.CalculatorActionChecked = nullptr;
  WindowSet.MemoActionChecked = nullptr;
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
  Werkblad->LoadButtonMarkers(Folders.GrafOptFolder);
  if (Settings.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  ProgramStartMs = LoadTimerMs(LoadTimer);

  if (ShowOpeningWindow(FirstUse, Startup.CommandLineFile, Startup.ShowStartupScreen)) {
    OpstartForm = new TOpstartForm(this);
    OpstartForm->ProgramVersion = Startup.ProgramVersion;
    OpstartForm->LastBook = RecentFiles.Count > 0 ? RecentFilePath(RecentFiles.Files[0], Folders.StdDataFolder) : "";
    OpstartForm->NoRegistryMode = Startup.NoRegistryMode;
    OpstartForm->GradientColor1 = Settings.RibGradientColor1;
    OpstartForm->AutoOpenLastFile = &Startup.AutoOpenLastFile;
    OpstartForm->OpenStartupFile = [this]() { OpenStartupFile(); };
    OpstartForm->show();
    OpstartForm->repaint();
  }

  switch (FirstBookRoute(FirstUse, Startup.CommandLineFile, Startup.ShowStartupScreen)) {
    case TFirstBookRoute::StartupFile: OpenStartupFile(); break;
    case TFirstBookRoute::FirstUse: {
      uint8_t choice = 2;
      {
        TFirstUseForm welcome(this);
        welcome.FirstRun = Startup.FirstRun;
        welcome.ShowHelp = ShowHelp;
        welcome.OfferWizard = static_cast<bool>(NewBookWizard);
        welcome.exec();
        choice = welcome.Choice;
        Startup.FirstRun = welcome.FirstRun;
      }
      if (closed_) return;
      TFirstUseActions actions;
      actions.RunNewBookWizard = [this]() { RunNewBookWizard(OpenContext, "Boekhouding", NewBookWizard); };
      actions.OpenStartupFile = [this]() { OpenStartupFile(); };
      actions.OpenNamedBook = [this](const std::string& file) { OpenNamedBook(OpenContext, file); };
      actions.MakeDefaultBook = [this]() { MakeDefaultBook(OpenContext); };
      AfterFirstUse(choice, Startup, session, Folders, actions);
      BookBecameCurrent();
      FirstUse = false;
      break;
    }
    case TFirstBookRoute::OpeningWindow: break;
  }

  const std::string warning = BackupDirWarning(Folders.BackupDir);
  if (!warning.empty()) ShowWarning(warning);
  LoadInOutName(session, Folders.GrafOptFolder);
  ShowStartupNote();
}

void TKasvoloMainForm::OpenStartupFile() {
  if (closed_) return;
  kv::OpenStartupFile(OpenContext, Startup, (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0,
                      nullptr);
  BookBecameCurrent();
}

void TKasvoloMainForm::AfterOpen() {
  LoadMainFormData();
  if (book.Opties.MemoActive) ShowMemo(true);
  // The book's own setting decides whether it is saved on the timer.
  AutoSave.Follow(book.Opties.AutoBackup, LoadTimerMs(LoadTimer));
  if (AutoSave.Enabled)
    BackupTimer->start();
  else
    BackupTimer->stop();
  BookBecameCurrent();
}

void TKasvoloMainForm::BookBecameCurrent() {
  kalender_.SettingsDir = Folders.GrafOptFolder;
  LoadFeestdagen(Feestdagen, book.Kalender, kalender_.Fs);
  if (WindowSet.Calculator) {
    WindowSet.Calculator->DataFolder = session.DataFolder;
    WindowSet.Calculator->SettingsDir = Folders.GrafOptFolder;
  }
  UpdateTitle();
}

void TKasvoloMainForm::UpdateTitle() { setWindowTitle(QStr(OpenState.Caption)); }

void TKasvoloMainForm::ShowStartupNote() {
  if (!Startup.StartupNote.empty()) StartupInfo->setText(QStr("Kasvolo opstart info: " + Startup.StartupNote));
}

void TKasvoloMainForm::LoadMainFormData() { ReadFormData(this, kMainFormTag, FormDataBuf); }

void TKasvoloMainForm::StoreMainFormData() {
  FormDataBuf[kFdInUse] = 1;
  WriteFormData(this, kMainFormTag, FormDataBuf);
}

bool TKasvoloMainForm::AskSaveName(const std::string& folder, const std::string& name, std::string& chosen) {
  if (unattended_) {
    // Nobody can choose: the proposed name, never over a file that is there.
    chosen = FreeBookName(folder, name);
    return true;
  }
  QFileDialog dlg(this, "Sla de huidige data op in", QStr(folder));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters({"Kasvolo Data Files (*.KVD *.kvd)", "Alle Files (*)"});
  dlg.setDefaultSuffix("KVD");
  dlg.selectFile(QStr(name));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  chosen = StdStr(dlg.selectedFiles().first());
  return true;
}

bool TKasvoloMainForm::BewaarFiles(bool showSaved, bool closing, bool askName) {
  if (saving_ || (closed_ && !closing)) return false;
  saving_ = true;
  StoreMainFormData();
  const bool saved = kv::BewaarFiles(SaveContext, showSaved, closing, askName);
  UpdateTitle();
  saving_ = false;
  return saved;
}

void TKasvoloMainForm::BackupTimerTimer() {
  if (saving_ || OpenState.LoadingBook) return;
  TAutoSaveTick tick;
  tick.NowMs = LoadTimerMs(LoadTimer);
  tick.MainWindowActive = QApplication::activeWindow() == this && !QApplication::activeModalWidget();
  tick.BookEmpty = BookIsEmpty(book);
  tick.DataFileName = session.DataFileName;
  tick.Save = [this]() { BewaarFiles(false, false, false); };
  tick.ElapsedMs = [this]() { return LoadTimerMs(LoadTimer); };
  BackupTimer->stop();
  kv::BackupTimerTimer(AutoSave, book.Opties, tick);
  if (AutoSave.Enabled) BackupTimer->start();
}

void TKasvoloMainForm::EndSession(TSessionEndKind kind) {
  switch (kind) {
    case TSessionEndKind::Interactive:
      if (QueryEndSession(book, session.DataFileName, SaveOnClose)) close();
      break;
    case TSessionEndKind::Silent: {
      if (BookIsEmpty(book)) break;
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
    if (created_) FormClose();
  }
  event->accept();  // closing is never refused
}

void TKasvoloMainForm::FormClose() {
  BackupTimer->stop();
  if (OpstartForm) OpstartForm->close();
  // The main window's bounds for the settings key.
  const QRect normal = isMaximized() && !normalGeometry().isEmpty() ? normalGeometry() : geometry();
  Settings.Left = normal.x();
  Settings.Top = normal.y();
  Settings.Width = normal.width();
  Settings.Height = normal.height();
  Settings.Maximized = isMaximized();
  StoreSettingsKeyAtClose(Registry.get(), Folders, Startup, RecentFiles, Settings);

  // The floating windows' data go with the book.
  HideFloatingWindows();
  if (SaveOnClose)
    BewaarFiles(false, true, false);
  else
    ReleaseOpenMarker(OpenContext);
  StoreInOutNames(session, Folders.GrafOptFolder);
  WipeTempFiles(Folders.TempDir);
}

}  // namespace kv
