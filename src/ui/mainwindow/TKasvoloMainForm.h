// The main window: it holds the run (the open book and everything the program keeps for the
// whole run), its widgets, its ribbon with the commands wired to the areas' launchers, and the
// run's windows (TMainRunWindows). It starts the run when it is made, lets the run choose and
// open the first book when it is first shown, saves the book on a timer and through every save
// command, and closes the run when it closes.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/mainwindow/KVRun.h"
#include "engine/mainwindow/KZModeActions.h"
#include "engine/platform/KVClock.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/mainwindow/KZSessionEnd.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

class QAction;
class QLabel;
class QTimer;

namespace kv {

class TBezDocCalls;
class TBookingRoad;
class TCalcForm;
class TConsumptionLaunchers;
class TFileCommands;
class TInvestmentLaunchers;
class TMainRunWindows;
class TMultiButtonCommands;
class TReportLauncher;
class TWorksheetCommands;
class TKasvoloMainView;
class TOverlijstKoersDialog;
class TOverviewLaunchers;
class TPlanningLaunchers;
class TToolLaunchers;
class TTransactionLaunchers;
class TCalForm;
class TMemoForm;
class TOpstartForm;
class TOverschrForm2;
class TRibPageControl;
class TScreenTipsManager;
class TWerkblad;

class TKasvoloMainForm : public QMainWindow {
  Q_OBJECT
  // The run's questions and what follows an opening or a save work on the window's parts.
  friend class TMainRunWindows;
  // The clock comes first: the run is made with it.
  std::unique_ptr<TClock> ownClock_;
  const TClock* clock_ = nullptr;

public:
  // Runs the create handler whole: the run's start (folders, settings key), the window's bounds
  // and style, the timer.
  explicit TKasvoloMainForm(const TStartArguments& args, QWidget* parent = nullptr);
  ~TKasvoloMainForm() override;

  // The create handler ended the program (a refused installation, the version check).
  bool Terminated() const { return terminated_; }

  // The program's long-lived windows (the entry window, the notes, the calculator and the
  // calendar) and the new-book wizard, which the main block has this window make once it stands.
  void MakeProgramWindows();
  // The long-lived tool windows (MakeProgramWindows makes the program's).
  void TakeToolWindows(TMemoForm* memo, TCalcForm* calculator, TCalForm* calendar);
  TKalenderContext& KalenderContext() { return kalender_; }

  // Saves the whole book through the run (see BewaarFiles of the main window's module).
  bool BewaarFiles(bool showSaved, bool closing, bool askName);
  // One tick of the automatic-save timer.
  void BackupTimerTimer();
  // The desktop session or a signal ends the program.
  void EndSession(TSessionEndKind kind);

  const TClock& Clock() const { return *clock_; }
  // The run: the open book, its session and channel, folders, settings and the sequences.
  TKVRun run;
  int64_t ProgramStartMs = 0;
  TFormDataEntry FormDataBuf{};
  TKZWindows WindowSet;

  // The windows of each area as the ribbon, the worksheet and the other windows open them. They
  // go before the run does.
  std::unique_ptr<TOverlijstKoersDialog> ListKoersDialog;
  std::unique_ptr<TTransactionLaunchers> Lists;
  std::unique_ptr<TPlanningLaunchers> Planning;
  std::unique_ptr<TInvestmentLaunchers> Investments;
  std::unique_ptr<TBezDocCalls> BezDocCalls;  // what the possessions and documents lists open
  std::unique_ptr<TOverviewLaunchers> Overviews;
  std::unique_ptr<TToolLaunchers> Tools;
  std::unique_ptr<TReportLauncher> Reports;
  std::unique_ptr<TConsumptionLaunchers> Consumption;
  // The booking road over the entry window, and what a click on the worksheet asks.
  std::unique_ptr<TBookingRoad> Road;
  std::unique_ptr<TWorksheetCommands> Commands;
  // The file commands (opening a book or a backup, the recent files) and the several-buttons
  // commands of the tools page.
  std::unique_ptr<TFileCommands> Files;
  std::unique_ptr<TMultiButtonCommands> MultiButtons;

  // Controls.
  TKasvoloMainView* MainView;  // the worksheet, the status bar and the bookings
  QTimer* BackupTimer;
  QLabel* StartupInfo;  // the status bar's fifth panel, where the start-up note shows
  QPointer<TOpstartForm> OpstartForm;
  QPointer<TOverschrForm2> OverschrForm2;  // the transaction entry window (MakeProgramWindows)
  TWerkblad* Werkblad;  // the worksheet of the current book year: year and sub-page tabs, buttons

  // The new-book wizard, the help and the import window the first book may need; left empty
  // while the program has none of them.
  std::function<bool(const std::string& name)> NewBookWizard;
  std::function<void(int context)> ShowHelp;
  // The ribbon with the main window's commands (the settings of every ribbon are the run's).
  TRibPageControl* Ribbon = nullptr;
  // The look of the program's screen tips: the ribbon's panel colours (set with the ribbon's).
  TScreenTipsManager* ScreenTipsManager1 = nullptr;
  // Hands a web page or a mail link to the desktop; the program's opens it through the desktop.
  std::function<void(const std::string& link)> OpenLink;
  // The help for a context number (see ApplOnHelp of the help module): the page goes to the
  // desktop's opener.
  void ApplOnHelp(int context);
  // The general options window on `page` (-1: the page of its last close) and, after OK, the
  // worksheet, timer, ribbon and status bar following the new settings.
  void OpenAlgemeneInstellingen(int page);
  // Ends the message loop (and every loop of a modal window) when a signal ends the program.
  std::function<void()> QuitApplication = []() { QCoreApplication::exit(0); };

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  // The areas' launchers, the booking road, the worksheet's requests and the file commands
  // (TKasvoloMainLaunchers.cpp), made before the view that asks them.
  void MakeLaunchers();
  void FormCreate(const TStartArguments& args);
  void FormShow();
  // False when the user called the close off (a name dialog of the last save cancelled): the
  // program goes on with the book as it was.
  bool FormClose();
  void OpenStartupFile();
  void BookBecameCurrent();
  void ApplyRibbonPages();
  TMainWindowSettings WindowSettingsNow() const;
  void LoadMainFormData();
  void StoreMainFormData();
  void ApplyVisualStyle();
  // The style `style` (a name the settings key keeps) on every window at once.
  void ApplyVisualStyle(const std::string& style);
  // The main ribbon's pictures in the active style's set.
  void SetActionImages();
  void ShowStartupNote();
  void UpdateTitle();

  // The commands (TKasvoloMainCommands.cpp).
  void CreateRibbon();
  void LoadRibbonSettings();
  void StoreRibbonSettings();
  void WireCommands();
  void WireToolCommands();  // TKasvoloMainTools.cpp
  void Wire(const char* name, std::function<void()> execute);
  void UpdateEuroGuldenAction();
  void CheckSettingActions();

  // The run's windows (TMainRunWindows.cpp).
  std::unique_ptr<TMainRunWindows> runWindows_;

  TKalenderContext kalender_;
  std::unique_ptr<TKZSessionEnd> sessionEnd_;
  void CloseModalWindows();

  bool created_ = false;
  bool terminated_ = false;
  bool shown_ = false;
  bool closed_ = false;
  bool unattended_ = false;  // the program ends and nobody can answer
  // The set the main ribbon's picture lists hold: the light one as the ribbon is made.
  bool actionImagesDark_ = false;
};

}  // namespace kv
