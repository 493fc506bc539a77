// The main window: it owns the open book and everything the program keeps for the whole run,
// sets up the folders and reads the settings key when it is made, chooses and opens the first
// book when it is first shown, saves the book on a timer and through every save command, and
// writes the settings key and saves the book when it closes.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/tools/KZLaunchersQt.h"
#include "engine/mainwindow/KZMainform.h"
#include "ui/mainwindow/KZSessionEnd.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVRegistry.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVOpenBook.h"
#include "engine/storage/KVStartup.h"
#include "engine/core/KVFeestdagen.h"
#include "ui/components/controls/KVKalenderQt.h"

class QLabel;
class QTimer;

namespace kv {

class TCalcForm;
class TKasvoloMainView;
class TCalForm;
class TMemoForm;
class TOpstartForm;
class TOverschrForm2;
class TWerkblad;

// What the main block hands the main window.
struct TStartArguments {
  std::vector<std::string> Params;  // the command line without the program
  std::string ExeFolder;            // the program's folder, ending in "/"
  std::string BuildShareFolder;     // the shipped files when the program runs from its build
  std::string RegistryFile;         // the settings key's file; "" for the user's own
  const TClock* Clock = nullptr;    // "now"; none: the machine's clock
  bool ShiftDown = false;           // the left Shift key is held at start
  TStopwatch LoadTimer;             // started by the main block's first statement; else at creation
};

class TKasvoloMainForm : public QMainWindow {
  Q_OBJECT
  // The clock comes first: the session is made with it.
  std::unique_ptr<TClock> ownClock_;
  const TClock* clock_ = nullptr;

public:
  // Runs the create handler whole: folders, settings key, timer.
  explicit TKasvoloMainForm(const TStartArguments& args, QWidget* parent = nullptr);
  ~TKasvoloMainForm() override;

  // The create handler ended the program (a refused installation, the version check).
  bool Terminated() const { return terminated_; }

  // The long-lived tool windows, made by the main block after this window.
  void TakeToolWindows(TMemoForm* memo, TCalcForm* calculator, TCalForm* calendar);
  TKalenderContext& KalenderContext() { return kalender_; }

  // Saves the whole book (see BewaarFiles of the main window's module).
  bool BewaarFiles(bool showSaved, bool closing, bool askName);
  // One tick of the automatic-save timer.
  void BackupTimerTimer();
  // The desktop session or a signal ends the program.
  void EndSession(TSessionEndKind kind);

  // The run's state.
  const TClock& Clock() const { return *clock_; }
  Book book;
  Session session;
  // Who hears of the book's changes: the worksheet subscribes.
  TBookEvents BookEvents;
  TBookTables Tables;
  TBookFileState FileState;
  TKVRunSettings Run;
  TBookFileContext FileContext;
  TKVFolders Folders;
  TStartupSettings Startup;
  TRecentFiles RecentFiles;
  TOpenBookState OpenState;
  TOpenBookContext OpenContext;
  TSaveBookContext SaveContext;
  TMainFormSettings Settings;
  std::unique_ptr<TKVRegistry> Registry;
  TAutoSave AutoSave;
  TStopwatch LoadTimer;   // started first thing; also the monotonic clock of the automatic save
  int64_t ProgramStartMs = 0;
  bool SaveOnClose = true;
  bool FirstUse = false;  // the welcome window is to be shown
  TFormDataEntry FormDataBuf{};
  TFeestdagen Feestdagen;
  TKZWindows WindowSet;

  // Controls.
  TKasvoloMainView* MainView;  // the worksheet, the status bar and the bookings
  QTimer* BackupTimer;
  QLabel* StartupInfo;  // the status bar's start-up line
  QPointer<TOpstartForm> OpstartForm;
  QPointer<TOverschrForm2> OverschrForm2;  // the transaction entry window, made by the main block
  TWerkblad* Werkblad;  // the worksheet of the current book year: year and sub-page tabs, buttons

  // The new-book wizard, the help and the import window the first book may need; left empty
  // while the program has none of them.
  std::function<bool(const std::string& name)> NewBookWizard;
  std::function<void(int context)> ShowHelp;
  // Ends the message loop (and every loop of a modal window) when a signal ends the program.
  std::function<void()> QuitApplication = []() { QCoreApplication::exit(0); };

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void FormCreate(const TStartArguments& args);
  void FormShow();
  void FormClose();
  void OpenStartupFile();
  void AfterOpen();
  void BookBecameCurrent();
  void LoadMainFormData();
  void StoreMainFormData();
  void ApplyVisualStyle();
  void ShowStartupNote();
  void UpdateTitle();
  bool AskSaveName(const std::string& folder, const std::string& name, std::string& chosen);

  TKalenderContext kalender_;
  std::unique_ptr<TKZSessionEnd> sessionEnd_;
  void CloseModalWindows();

  bool created_ = false;
  bool terminated_ = false;
  bool shown_ = false;
  bool closed_ = false;
  bool saving_ = false;
  bool unattended_ = false;  // the program ends and nobody can answer
};

}  // namespace kv
