// The launchers of the program's windows and the floating tool windows: the calculator, the
// notes window and the report window float beside the others for the whole run, are hidden
// before a modal window appears and come back as soon as it shows; the calendar and the date
// calculator are shown and hidden on demand. Every floating window stays on top of the others,
// so any modal window (the toolkit's file dialogs too) has those that would cover it step aside
// while it is shown, and they come back where they stood once it is gone. Also the placement of a
// window from the book's placement table, and the folder choice.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/components/controls/KZFormData.h"
#include "engine/platform/KVDateCore.h"

class QWidget;

namespace kv {

class Book;
class Session;
class TCalcForm;
class TCalForm;
class TMemoForm;
struct TKalenderContext;
struct TKVFolders;
struct TOpties;
class TRibSettingsArray;

// What the launchers and every base form work on while the program runs. The main window
// fills it and installs it; tests install their own. Without one, windows keep no placement
// and the function keys do nothing.
struct TKZWindows {
  QWidget* MainForm = nullptr;
  TFormDataTable* FormData = nullptr;  // the open book's placement table
  const TOpties* Opties = nullptr;     // hints, same-monitor placement, bottom-bar gradients
  Session* session = nullptr;
  const Book* book = nullptr;
  TKalenderContext* Kalender = nullptr;
  const std::string* PictureFolder = nullptr;  // the folder of the button pictures
  const TKVFolders* Folders = nullptr;         // the run's folders: the charts' layouts and saved charts
  // The ribbon's two gradient colours (0x00BBGGRR), also painted in the bottom bars.
  int32_t RibGradientColor1 = 0xFFFFFF;
  int32_t RibGradientColor2 = 0xF0F0F0;

  // The long-lived windows.
  QPointer<TCalcForm> Calculator;
  QPointer<TMemoForm> Memo;
  QPointer<TCalForm> Calendar;
  QPointer<QWidget> ReportForm;  // the report window once made

  // What the user wants to see, not what is visible at the moment.
  bool CalculatorShown = false;
  bool MemoShown = false;
  bool ReportFormCreated = false;
  bool ReportWasHidden = false;
  bool CalendarShown = false;
  uint8_t PreviousAppState = 0;

  // The main window's "&Calculator" and "Notitieblok" actions follow the two windows.
  std::function<void(bool)> CalculatorActionChecked;
  std::function<void(bool)> MemoActionChecked;
  // The on-line version check by hand; true when the user chose to close the program for the
  // download. None: the about window offers no check.
  std::function<bool()> VersionCheck;
  // The help of a context number, as the main window gives it (the form host's help).
  std::function<void(int)> ShowHelp;
  // The run's table of every ribbon's settings (the ribbon host's).
  TRibSettingsArray* RibSettings = nullptr;
};

// Installs the set (nullptr: none); the first set also installs the floating windows' stepping
// aside for modal windows.
void InstallWindows(TKZWindows* windows);
TKZWindows* Windows();

// Gives the installed set its long-lived tool windows. Closing the calculator or the notes
// window itself stores its window data and clears the wish to see it.
void SetToolWindows(TCalcForm* calculator, TMemoForm* memo, TCalForm* calendar);

// The window numbers of the calculator and the notes window.
constexpr int kCalcFormTag = 44;
constexpr int kMemoFormTag = 54;

// Places `form` (window number `tag`) from the placement table and loads its entry into `buf`;
// nothing without an installed table. Failures are reported with the window's caption.
void ReadFormData(QWidget* form, int tag, TFormDataEntry& buf);
// Stores the normal position, the state and `buf` into the entry of window `tag`.
void WriteFormData(QWidget* form, int tag, TFormDataEntry& buf);
// The screens as they are now, seen from the main window.
TScreenLayout CurrentScreens();

// Before a modal window: hides the calculator (storing its placement), the notes window
// (storing its note) and the report window when it is shown and not minimised.
void HideFloatingWindows();
// As window `form` shows: the floating windows the user wants come back beside it.
void ShowFloatingWindowsAgain(QWidget* form);
// As window `form` closes: floating windows it carried move to the window below it.
void ReleaseFloatingWindows(QWidget* form);

// The calculator beside the other windows: focused when shown, otherwise shown (a new
// calculation when `reset`).
void ShowCalculator(bool reset);
void HideCalculator();
// A number from a button or a table, entered as if typed, when the calculator is shown.
void SendToCalculator(double value);
// The calculator shown modally on an amount: true and the result in `amount` after OK.
bool CalculatorDialog(double& amount);

// The notes window; `reload` makes it take the book's stored note again.
void ShowMemo(bool reload);
void HideMemo();

// The calendar shown (range of the book years, today selected) or hidden.
void ToggleCalendar();
// The date calculator on `date` and today.
void OpenDateCalculator(TDateTime date);
// The file manager ("Explorer") on the user's documents folder.
void StartExplorer();

// "Programma Info".
void ShowAbout();

// The folder-browse dialog: the chosen folder, or `startFolder` when cancelled.
std::string BrowseFolder(const std::string& caption, const std::string& startFolder);
// The same, starting in and returning through `folder`; true when one was chosen.
bool BrowseForFolder(const std::string& text, std::string& folder);

}  // namespace kv
