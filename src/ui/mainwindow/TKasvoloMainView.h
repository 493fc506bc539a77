// The main window's view of the open book: the worksheet of the shown book year with its
// information panel and the status tool bar at the left, the five panels of the status bar,
// the keys and the mouse wheel the main window sees first, the moving and placing of buttons
// with the edge-scrolling timer, and the call-ups of the worksheet's refreshes. What a click on a
// button asks of the program goes to the worksheet's commands (TWorksheetCommands), a booking
// over the booking road (TBookingRoad).
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <set>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBezittingen.h"
#include "engine/mainwindow/KZButtonClick.h"
#include "engine/mainwindow/KZButtonPopups.h"
#include "engine/mainwindow/KZMainView.h"
#include "engine/mainwindow/KZPlaatsButtons.h"
#include "engine/mainwindow/KZRefresh.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVSettings.h"
#include "ui/mainwindow/TMainActionsListener.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/TWorksheetCommands.h"

class QLabel;
class QMainWindow;
class QTimer;
class QToolBar;

namespace kv {

class TKasvoloButton;
class TQtClosedYearGuard;

class TKasvoloMainView : public QWidget, public TWerkbladOwner {
  Q_OBJECT

public:
  // The view lives on `window` (its central widget) around the window's worksheet and works on
  // the window's book (with its own tables); all must outlive it. It adds its panels to the
  // window's status bar. What a click, a quick key or a button's menu asks goes to `commands`.
  TKasvoloMainView(QMainWindow& window, TWerkblad& werkblad, Book& book, Session& session,
                   TWorksheetCommands& commands);
  ~TKasvoloMainView() override;

  // The parts of the view.
  TWerkblad* Werkblad;
  QWidget* InfoPanel;
  QWidget* SBPanel;
  QToolBar* Toolbar0;
  QWidget* StatusPBox;
  std::array<QLabel*, 5> StatusPanels{};  // file, date, version, mode, status
  QTimer* ScrollTimer;

  // The program's version, for the status bar.
  const std::string ProgramVersion;

  // After a book was opened: the year tabs, the worksheet of the current year, its
  // connections, the panels and the popup menus' pictures as the book's settings say, and the
  // status bar.
  void BuildWorksheet();
  // The status bar's panels after every change of the state or the selection.
  void UpdateStatusBar() override;
  // A year shown: the commands follow its sources.
  void BookYearShown() override { actions_.Follow(); }
  // The commands' listener on the book's channel, subscribed by the main window.
  TMainActionsListener& ActionsListener() { return actions_; }
  // The information panel shows the button under the mouse.
  void ShowButtonDetails(const TInfoPanelTexts& texts) override;
  // The worksheet's refreshes after a change build its buttons with this view's hooks.
  TRefreshWindows* RefreshWindows() override { return &refreshCallUps_; }
  // Escape, and a click on the empty worksheet. A new button waiting for its place goes to a
  // free spot, and the next one waiting is offered.
  void CancelSelection();
  // A click on the empty worksheet: a button being moved is placed there.
  void MFPaintBoxClick();
  // The mouse over the worksheet at (x, y) on the sheet.
  void MFPaintBoxMouseMove(int x, int y, Qt::KeyboardModifiers shift);
  // A key released while the main window is active; true when it was used (it then goes no
  // further).
  bool FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
  // The ribbon's keyboard key: true when the key toggled the ribbon's keyboard navigation (it
  // then goes no further). Unset: no ribbon.
  std::function<bool(int key)> RibbonKey;
  void ScrollTimerTimer();
  void ScrollBy(int dx, int dy);

  // The refreshes of the worksheet after book changes.
  TRefreshContext RefreshContext();

  // The marked buttons moving together (filled when such a move starts).
  TMovedButtons MovedButtons;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void MaakJaarButtons();
  void HookButton(TKasvoloButton& button);
  void HookButtons();
  void VerplaatsButton(TKasvoloButton& sender, Qt::KeyboardModifiers shift, int x, int y);
  void Verplaatsbutton2(TKasvoloButton& button, int x, int y, bool showStatus, bool snap);
  void PlaatsButton(TKasvoloButton& button);
  // The button following the mouse (a button chosen to be moved, a new one waiting for its
  // place); null when none.
  TKasvoloButton* MovingButton() const;
  // After a new button of placing state `state` was placed: the next one waiting is offered.
  void ContinuePlacing(uint8_t state);
  void RestoreButtonPosition(int32_t& listIndex);
  void RestoreMovedButtons();
  void SetPanel(int panel, const std::string& text);
  bool Snap(Qt::KeyboardModifiers shift) const;
  TPlaatsGeometry Geometry() const;
  std::vector<const TWerkbladButtonFields*> Fields() const;
  bool OwnsEvent(QObject* watched) const;

  // The refreshes' call-ups: this view's worksheet and the main window's actions. (The view's
  // own status bar update is not the worksheet's, so they are not the view's methods.)
  class TRefreshCallUps final : public TRefreshWindows {
  public:
    explicit TRefreshCallUps(TKasvoloMainView& view) : view_(view) {}
    std::vector<const TWerkbladButtonFields*> Buttons() const override { return view_.Fields(); }
    void MaakJaarButtons() override { view_.MaakJaarButtons(); }
    void DrawVerbindingen() override;
    void GotoSubPagina(int nr) override;
    void UpdateStatusBar() override;
    void UpdateButtonHints() override;
    void ApplyMainActions(const TMainActions& actions) override;

  private:
    TKasvoloMainView& view_;
  };

  QMainWindow& window_;
  // The keys pressed in the main window and not yet released: only their releases are its keys.
  std::set<int> pressedHere_;
  // The keys held down anywhere in the program, and the last release the window system sent: a
  // key held past the keyboard's repeat delay comes again as presses (each with a release of the
  // same moment before it, which the toolkit does not always mark as a repeat), also in the main
  // window once the box that took the first press is gone. They are no keys of the main window.
  std::set<int> held_;
  int lastReleasedKey_ = 0;
  quint64 lastReleaseTime_ = 0;
  // Whether the press `k` is the keyboard repeating a key held down.
  bool IsRepeat(const QKeyEvent& k) const;
  Book& book_;
  Session& session_;
  TWorksheetCommands& commands_;
  TWheelSteps wheel_;
  std::unique_ptr<TQtClosedYearGuard> yearGuard_;
  TRefreshCallUps refreshCallUps_{*this};
  TMainActionsListener actions_{[this]() {
    TRefreshContext ctx = RefreshContext();
    kv::UpdateMainActions(ctx);
  }};
};

}  // namespace kv
