#include "ui/tools/launchers/KZLaunchersQt.h"

#include "engine/platform/KVShell.h"

#include <QPlainTextEdit>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <exception>
#include <vector>

#include "engine/components/controls/KZDialogPlacement.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/ODialog.h"
#include "engine/tools/launchers/KZLaunchers.h"
#include "ui/platform/KVQtText.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/core/records/KVOpties.h"
#include "ui/components/controls/KVKalenderQt.h"
#include "ui/components/controls/LargeWindow.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/controls/WindowFit.h"
#include "ui/tools/version/TAboutForm.h"
#include "ui/tools/calendar/TCalForm.h"
#include "ui/tools/calculator/TCalcForm.h"
#include "ui/tools/calendar/TDateDeltasForm.h"
#include "ui/tools/notes/TMemoForm.h"

namespace kv {

namespace {

TKZWindows* theWindows = nullptr;

TFormRect LaunchersQtToFormRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// Makes `floating` a window of `host` (of the main window when none), so that a modal `host`
// does not block it; its place and visibility stay.
void FloatBeside(QWidget* floating, QWidget* host) {
  if (!floating) return;
  TKZWindows* w = theWindows;
  QWidget* want = host ? host : (w ? w->MainForm : nullptr);
  if (want == floating || floating->parentWidget() == want) return;
  const QRect geometry = floating->geometry();
  const bool visible = floating->isVisible();
  floating->setParent(want, floating->windowFlags());
  floating->setGeometry(geometry);
  if (visible) floating->show();
}

// The modal window that is left when `closing` goes, if any.
QWidget* ModalWindowBelow(QWidget* closing) {
  QWidget* active = QApplication::activeModalWidget();
  if (active && active != closing && active->isVisible()) return active;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != closing && top->isVisible() && top->isModal()) return top;
  return nullptr;
}

QWidget* ModalHost(QWidget* form) {
  if (form && form->isModal()) return form;
  return QApplication::activeModalWidget();
}

void ShowCalculatorBeside(bool reset, QWidget* host) {
  TKZWindows* w = theWindows;
  if (!w || !w->Calculator) return;
  TCalcForm* calc = w->Calculator;
  if (calc->isVisible()) {
    calc->raise();
    calc->activateWindow();
  } else {
    FloatBeside(calc, host);
    calc->ShowFloating(reset);
  }
  w->CalculatorShown = true;
  if (w->CalculatorActionChecked) w->CalculatorActionChecked(true);
}

void ShowMemoBeside(bool reload, QWidget* host) {
  TKZWindows* w = theWindows;
  if (!w || !w->Memo) return;
  TMemoForm* memo = w->Memo;
  if (reload) memo->TakeBookNoteAgain();
  if (!memo->isVisible()) {
    FloatBeside(memo, host);
    memo->show();
  }
  // A tool window gets the keyboard only when it is made the active window.
  memo->raise();
  memo->activateWindow();
  memo->Memo1->setFocus();
  w->MemoShown = true;
  if (w->MemoActionChecked) w->MemoActionChecked(true);
}

}  // namespace

void InstallWindows(TKZWindows* windows) { theWindows = windows; }
TKZWindows* Windows() { return theWindows; }

void SetToolWindows(TCalcForm* calculator, TMemoForm* memo, TCalForm* calendar) {
  TKZWindows* w = theWindows;
  if (!w) return;
  w->Calculator = calculator;
  w->Memo = memo;
  w->Calendar = calendar;
  // A closed tool window is no longer shown, and its menu item no longer ticked.
  auto untickOnClose = [](TBesideForm* form, bool TKZWindows::*shown,
                          std::function<void(bool)> TKZWindows::*checked) {
    if (!form) return;
    QObject::connect(form, &TBesideForm::FormClosed, form, [shown, checked]() {
      TKZWindows* ws = theWindows;
      if (!ws) return;
      ws->*shown = false;
      if (ws->*checked) (ws->*checked)(false);
    });
  };
  untickOnClose(calculator, &TKZWindows::CalculatorShown, &TKZWindows::CalculatorActionChecked);
  untickOnClose(memo, &TKZWindows::MemoShown, &TKZWindows::MemoActionChecked);
}

TScreenLayout CurrentScreens() {
  TScreenLayout s;
  QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return s;
  QScreen* main = primary;
  if (theWindows && theWindows->MainForm && theWindows->MainForm->screen()) main = theWindows->MainForm->screen();
  s.MainMonitor = LaunchersQtToFormRect(main->geometry());
  s.Desktop = LaunchersQtToFormRect(primary->virtualGeometry());
  s.WorkArea = LaunchersQtToFormRect(primary->availableGeometry());
  return s;
}

void ReadFormData(QWidget* form, int tag, TFormDataEntry& buf) {
  TKZWindows* w = theWindows;
  if (!form || !w || !w->FormData) return;
  try {
    TFormToPlace place{tag, form->minimumSize() != form->maximumSize(), form->width(), form->height()};
    const bool sameMonitor = w->Opties && w->Opties->ForceSameMonitor;
    TFormPlacementResult r;
    if (qobject_cast<TKZStandaardForm*>(form) && !IsLargeWindow(form)) {
      // A dialog opens at the size of what it holds, over the window that opened it.
      const QSize content = ContentSize(form);
      place.Width = content.width();
      place.Height = content.height();
      TFormRect owner;
      if (const QWidget* o = form->parentWidget() ? form->parentWidget()->window() : nullptr; o && o->isVisible())
        owner = LaunchersQtToFormRect(o->geometry());
      r = ReadDialogFormData(*w->FormData, buf, place, owner, CurrentScreens(), sameMonitor);
    } else {
      r = ReadFormData(*w->FormData, buf, place, CurrentScreens(), sameMonitor);
    }
    if (r.Kind == TFormPlacementResult::pkNone) return;
    // A window that is to stay maximized is left as it stands: taking the state off and putting
    // it back lets the window system lay the content out at the normal size for a moment and
    // leave the rest of the screen unpainted.
    if (r.Kind == TFormPlacementResult::pkBounds && r.Maximized && form->isMaximized()) return;
    form->setWindowState(form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    if (r.Kind == TFormPlacementResult::pkBounds) {
      form->setGeometry(r.Bounds.Left, r.Bounds.Top, r.Bounds.Width, r.Bounds.Height);
      if (r.Maximized) form->setWindowState(form->windowState() | Qt::WindowMaximized);
    } else {
      form->setGeometry(r.Bounds.Left, r.Bounds.Top, form->width(), form->height());
    }
    // The stored corner is the window's own, without the frame the window system puts around it:
    // the window and its frame are kept on the screen, its title bar within the user's reach.
    KeepOnScreen(form);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZAlgFunkties", "ReadFormData", e.what(), "",
                "Fout bij het instellen het venster! Naam: " + StdStr(form->windowTitle()));
  }
}

void WriteFormData(QWidget* form, int tag, TFormDataEntry& buf) {
  TKZWindows* w = theWindows;
  if (!form || !w || !w->FormData || !IsFormDataTag(tag)) return;
  try {
    const bool maximized = form->isMaximized();
    QRect normal = form->geometry();
    if ((maximized || form->isFullScreen()) && !form->normalGeometry().isEmpty()) normal = form->normalGeometry();
    WriteFormData(*w->FormData, buf, tag, LaunchersQtToFormRect(normal), maximized, CurrentScreens().WorkArea);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZAlgFunkties", "WriteFormData", e.what(), "",
                "Fout bij het opslaan van de venstergegevens! Naam: " + StdStr(form->windowTitle()));
  }
}

void HideFloatingWindows() {
  TKZWindows* w = theWindows;
  if (!w) return;
  if (w->Calculator && w->Calculator->isVisible()) {
    WriteFormData(w->Calculator, kCalcFormTag, w->Calculator->FormDataBuf);
    w->Calculator->hide();
  }
  if (w->Memo && w->Memo->isVisible()) HideMemo();
  if (w->ReportForm && w->ReportForm->isVisible() && !w->ReportForm->isMinimized()) {
    w->ReportForm->hide();
    w->ReportWasHidden = true;
  } else {
    w->ReportWasHidden = false;
  }
}

void ShowFloatingWindowsAgain(QWidget* form) {
  TKZWindows* w = theWindows;
  if (!w) return;
  QWidget* host = ModalHost(form);
  if (w->CalculatorShown && form != w->Calculator) ShowCalculatorBeside(false, host);
  if (w->MemoShown && form != w->Memo) ShowMemoBeside(false, host);
  if (w->ReportWasHidden && w->ReportForm && form != w->ReportForm) {
    FloatBeside(w->ReportForm, host);
    w->ReportForm->show();
    w->ReportWasHidden = false;
  }
}

void ReleaseFloatingWindows(QWidget* form) {
  TKZWindows* w = theWindows;
  if (!w || !form) return;
  QWidget* below = nullptr;
  bool looked = false;
  for (QWidget* floating : {static_cast<QWidget*>(w->Calculator), static_cast<QWidget*>(w->Memo),
                            static_cast<QWidget*>(w->Calendar), static_cast<QWidget*>(w->ReportForm),
                            static_cast<QWidget*>(DateDeltasForm())}) {
    if (!floating || floating->parentWidget() != form) continue;
    if (!looked) {
      below = ModalWindowBelow(form);
      looked = true;
    }
    FloatBeside(floating, below);
  }
}

void ShowCalculator(bool reset) { ShowCalculatorBeside(reset, QApplication::activeModalWidget()); }

void HideCalculator() {
  TKZWindows* w = theWindows;
  if (!w) return;
  if (w->Calculator) w->Calculator->hide();
  w->CalculatorShown = false;
  if (w->CalculatorActionChecked) w->CalculatorActionChecked(false);
}

void SendToCalculator(double value) {
  TKZWindows* w = theWindows;
  if (w && w->Calculator && w->Calculator->isVisible()) w->Calculator->EnterValue(value);
}

bool CalculatorDialog(double& amount) {
  TKZWindows* w = theWindows;
  if (!w || !w->Calculator) return false;
  HideFloatingWindows();
  FloatBeside(w->Calculator, QApplication::activeModalWidget());
  return w->Calculator->ExecModal(amount);
}

void ShowMemo(bool reload) { ShowMemoBeside(reload, QApplication::activeModalWidget()); }

void HideMemo() {
  TKZWindows* w = theWindows;
  if (!w || !w->Memo) return;
  w->Memo->StoreMemoData();
  WriteFormData(w->Memo, kMemoFormTag, w->Memo->FormDataBuf);
  w->Memo->hide();
}

void ToggleCalendar() {
  TKZWindows* w = theWindows;
  if (!w || !w->Calendar) return;
  TCalForm* cal = w->Calendar;
  if (cal->isVisible()) {
    cal->hide();
    w->CalendarShown = false;
    return;
  }
  const int32_t sel = w->session ? w->session->SelBoekjaar : 0;
  const int32_t first = w->book ? w->book->FirstBoekjaar : 0;
  TDateTime lo = 0, hi = 0;
  CalendarRange(first, sel, lo, hi);
  FloatBeside(cal, QApplication::activeModalWidget());
  cal->SetRange(lo, hi);
  cal->SetCalDate(w->Kalender ? w->Kalender->Today() : lo);
  cal->show();
  w->CalendarShown = true;
}

void OpenDateCalculator(TDateTime date) {
  TKZWindows* w = theWindows;
  if (!w || !w->Kalender) return;
  TDateDeltasForm* form = ShowDateCalculator(*w->Kalender, date);
  FloatBeside(form, QApplication::activeModalWidget());
}

void StartExplorer() {
  QString folder = QStr(GetSpecialFolder(TSpecialFolder::Personal));
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  // The desktop's file manager, started as every other program the program starts.
  ExploreFolder(StdStr(folder));
}

void ShowAbout() {
  TKZWindows* w = theWindows;
  TAboutInfo info;
  info.ProgramVersion = GetExeVersion();
  info.ProgramFile = StdStr(QCoreApplication::applicationFilePath());
  if (w && w->session) {
    info.DownloadArea = w->session->WebBaseAddress;
    info.SupportAddress = w->session->ErrorReportAddress;
  }
  if (w) info.VersionCheck = w->VersionCheck;
  TAboutForm about(std::move(info), w ? w->MainForm : nullptr);
  about.exec();
  if (about.CloseProgram && w && w->MainForm) w->MainForm->close();
}

std::string BrowseFolder(const std::string& caption, const std::string& startFolder) {
  std::string folder = startFolder;
  BrowseForFolder(caption, folder);
  return folder;
}

bool BrowseForFolder(const std::string& text, std::string& folder) {
  TKZWindows* w = theWindows;
  // As the system's folder browser: a short caption of its own and the instruction, however
  // long, in full above the folders. A missing start folder starts in the user's home.
  const QString start = !folder.empty() && QDir(QStr(folder)).exists() ? QStr(folder) : QDir::homePath();
  QFileDialog dlg(w ? w->MainForm : nullptr, "Bladeren naar map", start);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  auto* instruction = new QLabel(QStr(text), &dlg);
  instruction->setObjectName("InstructionLabel");
  instruction->setWordWrap(true);
  if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout())) {
    // The dialog's own grid has no way to insert a row: every item moves one row down.
    struct TPlace {
      QLayoutItem* item;
      int row, column, rowSpan, columnSpan;
    };
    std::vector<TPlace> places;
    while (grid->count() > 0) {
      TPlace p{};
      grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
      p.item = grid->takeAt(0);
      places.push_back(p);
    }
    grid->addWidget(instruction, 0, 0, 1, -1);
    for (const TPlace& p : places) grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
  } else if (dlg.layout()) {
    dlg.layout()->addWidget(instruction);
  }
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  const QString chosen = dlg.selectedFiles().value(0);
  if (chosen.isEmpty()) return false;
  folder = StdStr(chosen);
  return true;
}

}  // namespace kv
