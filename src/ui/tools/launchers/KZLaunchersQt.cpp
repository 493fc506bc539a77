#include "ui/tools/launchers/KZLaunchersQt.h"

#include "engine/platform/KVShell.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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

// The floating windows of the run, those that exist.
std::vector<QWidget*> FloatingWindows() {
  std::vector<QWidget*> all;
  if (TKZWindows* w = theWindows)
    for (QWidget* f : {static_cast<QWidget*>(w->Calculator), static_cast<QWidget*>(w->Memo),
                       static_cast<QWidget*>(w->Calendar), static_cast<QWidget*>(w->ReportForm)})
      if (f) all.push_back(f);
  if (QWidget* deltas = DateDeltasForm()) all.push_back(deltas);
  return all;
}

// Whether floating window `floating` stands in the way of modal window `modal`: it stays on top
// of every window that does not, so it would cover `modal` (the file dialog's name field under
// the calendar) and, standing beside a window `modal` blocks, could not even be worked. Not the
// windows that float beside `modal` itself or that `modal` belongs to (the notes window's own
// file dialog). A box that stays on top itself is no safer: the window manager keeps both in one
// layer, and a floating window shown or raised after the box goes over it ("Geen overschrijvingen
// gevonden" right after the search window, the calendar coming back from it).
bool StandsInTheWay(const QWidget* floating, const QWidget* modal) {
  if (floating == modal) return false;
  if (floating->parentWidget() == modal) return false;
  for (const QWidget* owner = modal->parentWidget(); owner; owner = owner->parentWidget())
    if (owner == floating) return false;
  return true;
}

// Whether the user still wants floating window `floating` shown: the calculator, the notes and
// the calendar by what the user last chose; the report window and the date calculator whenever
// they were put aside shown.
bool StillWanted(const QWidget* floating) {
  const TKZWindows* w = theWindows;
  if (!w) return false;
  if (floating == w->Calculator) return w->CalculatorShown;
  if (floating == w->Memo) return w->MemoShown;
  if (floating == w->Calendar) return w->CalendarShown;
  return true;
}

// Every modal window the program or the toolkit shows (a file, folder, font or print dialog, a
// window of the program's own) is kept clear of the floating windows: those that would stand in
// its way step aside while it is shown and come back once it is gone, where they were. A window
// of the program's base form then brings back the calculator and the notes window beside it, as
// it always did. The launchers' hiding before their windows is unchanged.
class TFloatingStepAside final : public QObject {
public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
      return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) return false;
    // A floating window shown again meanwhile (F7 in the modal window) is the user's once more:
    // it no longer waits to come back, also when the user closes it again.
    if (type == QEvent::Show) Forget(window);
    if (type == QEvent::Show && window->isModal()) {
      std::vector<TFloating> aside;
      for (QWidget* f : FloatingWindows())
        if (f->isVisible() && !f->isMinimized() && StandsInTheWay(f, window)) {
          aside.push_back({f, f->geometry()});
          f->hide();
        }
      Keep(window, std::move(aside));
    } else if (type == QEvent::Hide) {
      Release(window);
    }
    return false;
  }

private:
  struct TFloating {
    QPointer<QWidget> window;
    QRect geometry;  // where it stood
  };
  struct TAside {
    QPointer<QWidget> modal;
    std::vector<TFloating> floating;
  };

  void Keep(QWidget* modal, std::vector<TFloating> floating) {
    if (floating.empty()) return;
    for (TAside& a : aside_)
      if (a.modal == modal) {
        a.floating.insert(a.floating.end(), floating.begin(), floating.end());
        return;
      }
    // A window destroyed while shown is gone as well.
    connect(modal, &QObject::destroyed, this, [this]() { Release(nullptr); });
    aside_.push_back({modal, std::move(floating)});
  }

  void Forget(const QWidget* floating) {
    for (TAside& a : aside_)
      a.floating.erase(std::remove_if(a.floating.begin(), a.floating.end(),
                                      [floating](const TFloating& f) { return f.window == floating; }),
                       a.floating.end());
  }

  // The floating windows put aside for `modal` (or for a window that no longer exists) come back
  // once the step that closed it is over: a window the step opens next (a search's list after its
  // dialog) keeps them aside in its turn.
  void Release(QWidget* modal) {
    for (auto it = aside_.begin(); it != aside_.end();) {
      if (it->modal && it->modal != modal) {
        ++it;
        continue;
      }
      QTimer::singleShot(0, this, [this, floating = std::move(it->floating)]() { ComeBack(floating); });
      it = aside_.erase(it);
    }
  }

  void ComeBack(const std::vector<TFloating>& floating) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !modal->isVisible()) modal = nullptr;
    std::vector<TFloating> still;
    for (const TFloating& f : floating) {
      QWidget* w = f.window;
      if (!w || w->isVisible() || !StillWanted(w)) continue;
      if (modal && StandsInTheWay(w, modal)) {
        still.push_back(f);
        continue;
      }
      // Where it stood, not where a window's stored placement would put it on showing.
      w->show();
      w->setGeometry(f.geometry);
    }
    if (modal) Keep(modal, std::move(still));
  }

  std::vector<TAside> aside_;
};

void InstallFloatingStepAside() {
  static QPointer<TFloatingStepAside> watch;
  if (watch || !qApp) return;
  watch = new TFloatingStepAside(qApp);
  qApp->installEventFilter(watch);
}

}  // namespace

void InstallWindows(TKZWindows* windows) {
  theWindows = windows;
  if (windows) InstallFloatingStepAside();
}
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
  for (QWidget* floating : FloatingWindows()) {
    if (floating->parentWidget() != form) continue;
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
