// The main window's view of the open book: the worksheet of the shown book year with its
// information panel and the status tool bar at the left, the five panels of the status bar,
// the keys and the mouse wheel the main window sees first, the moving and placing of buttons
// with the edge-scrolling timer, and the main window's part in a click on a button: two
// sources become a transaction through the entry window, and the worksheet follows.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBezittingen.h"
#include "engine/transactions/KZEditOS.h"
#include "engine/mainwindow/KZButtonClick.h"
#include "engine/mainwindow/KZButtonPopups.h"
#include "engine/mainwindow/KZMainView.h"
#include "engine/mainwindow/KZPlaatsButtons.h"
#include "engine/mainwindow/KZRefresh.h"
#include "engine/core/KZBronVerwijderen.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVSettings.h"
#include "ui/mainwindow/TMainActionsListener.h"
#include "ui/mainwindow/TWerkblad.h"

class QLabel;
class QMainWindow;
class QTimer;
class QToolBar;

namespace kv {

class TPNGImageList_GrayDisable;
class TKasvoloButton;
class TOverschrForm2;
class TQtClosedYearGuard;
struct TKalenderContext;
class TInvestmentLaunchers;
class TOverviewLaunchers;
class TPlanningLaunchers;
class TToolLaunchers;
class TTransactionLaunchers;

// The windows of each area, as the worksheet's clicks and menus ask for them.
struct TAreaLaunchers {
  TTransactionLaunchers& Lists;
  TPlanningLaunchers& Planning;
  TInvestmentLaunchers& Investments;
  TOverviewLaunchers& Overviews;
  TToolLaunchers& Tools;
};

class TKasvoloMainView : public QWidget, public TButtonCommands, public TEditOSWindows, public TWerkbladOwner {
  Q_OBJECT

public:
  // The view lives on `window` (its central widget) around the window's worksheet and works on
  // the window's book (with its own tables); all must outlive it. It adds its panels to the
  // window's status bar. What a click asks of another area goes to that area's launcher.
  TKasvoloMainView(QMainWindow& window, TWerkblad& werkblad, Book& book, Session& session, TKVRunSettings& run,
                   TKalenderContext& kalender, TAreaLaunchers areas);
  ~TKasvoloMainView() override;

  // The parts of the view.
  TWerkblad* Werkblad;
  QWidget* InfoPanel;
  QWidget* SBPanel;
  QToolBar* Toolbar0;
  QWidget* StatusPBox;
  std::array<QLabel*, 5> StatusPanels{};  // file, date, version, mode, status
  QTimer* ScrollTimer;

  // The program's version text of the status bar.
  std::string ProgramVersion;
  // The entry window every booking goes through: the program's long-lived one that
  // `EntryWindowOf` gives, else one made on first use.
  std::function<TOverschrForm2*()> EntryWindowOf;
  TOverschrForm2* EntryWindow();

  // After a book was opened: the year tabs, the worksheet of the current year, its
  // connections, the panels the book's settings show and the status bar.
  void BuildWorksheet();
  // The status bar's panels after every change of the state or the selection.
  void UpdateStatusBar() override;
  // The booking road and the run ask the commands to follow the book; so does a year shown.
  void UpdateMainActions() override { actions_.Follow(); }
  void BookYearShown() override { actions_.Follow(); }
  // The commands' listener on the book's channel, subscribed by the main window.
  TMainActionsListener& ActionsListener() { return actions_; }
  // The information panel shows the button under the mouse.
  void ShowButtonDetails(const TInfoPanelTexts& texts) override;
  // The worksheet's refreshes after a change build its buttons with this view's hooks.
  TRefreshWindows* RefreshWindows() override { return &refreshCallUps_; }
  // Escape, and a click on the empty worksheet.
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
  TEditOSContext EditOSContext();

  // --- The booking flow's windows: the entry window, the floating windows, the formula
  // buttons and the released buttons of the two sources.
  int ShowEntryWindow(TOverschrForm2Model& form) override;
  void HideFloatingWindows() override;
  void ReleaseBronButton(int bron) override;

  // The marked buttons moving together (filled when such a move starts).
  TMovedButtons MovedButtons;

  // --- The main window's part in clicks on the buttons. The popup menus, the lists, the
  // overviews and the other editors belong to other parts of the program; until they are there
  // those requests keep their empty defaults.
  void PaintBoxClick(TClickButton& button) override;
  void CreateOS(int vanBron, int naarBron) override;
  void EditBronnen(int bron) override;
  // The fund editor on a fund (mode 1: deleting it) through the refresh chain
  // (TKasvoloMainInvestments.cpp); the other windows of a click go to their area's launcher.
  void EditBelfondsen(int fonds, int mode) override;
  void NewKoerswijziging(int fonds) override;
  void EditKoerswijzigingen(int fonds) override;
  void ShowCompBelf(int mode, int fonds) override;
  void EditGroepen(int groep, int mode) override;
  // The formula editor on a formula (0: the first of `year`; deleteIt and isNew press its
  // buttons at once) and the formula list on a formula (0: none), TKasvoloMainFormules.cpp.
  void ShowFormuleEditor(int formule, bool deleteIt, bool isNew, bool refresh, int year) override;
  void ShowFormulaList(int formule) override;
  void DeleteBron(int bron, bool ask, int mode) override;
  // The transaction list of `mode` on `nr`, the year overview and the balances of sources or
  // groups, the budget dialog and the forecast planner (from a button's popup menu, kind 1: a
  // group; and from the balance guard): their areas' launchers (TKasvoloMainOverviews.cpp).
  void ShowOverLijst(int mode, int nr) override;
  void ShowBronGroepOverzicht(bool isBron, bool verdeling, bool boekjaarView, int nr) override;
  void ShowMaandsaldos(int bron, int groep) override;
  void ShowGroepMaandsaldos(int groep) override;
  void ShowBronSaldos(int bron, int groep) override;
  void ShowGroepSaldos(int groep) override;
  void ShowWijzigBudget(int bron, int year) override;
  void ShowSaldoVoorspeller(int nr, int kind, int extra) override;
  void ShowSaldoVoorspeller(int item, bool isGroup, TDateTime date) override;
  // A right click on a button: its popup menu at the mouse (TKasvoloMainPopups.cpp). An item
  // whose window the program does not have yet shows disabled.
  void ShowPopup(TButtonPopup menu, TClickButton& button) override;
  static bool PopupItemAvailable(TButtonPopup menu, TPopupItem item);
  // The pictures of the popup menus' items follow the book's setting: none for 0, the small
  // command pictures (`SmallImages`) for 1 and 2; another value leaves them as they are.
  void SetPopupMenuImages(int menuIcons);
  const TPNGImageList_GrayDisable* PopupImages() const { return popupImages_; }
  const TPNGImageList_GrayDisable* SmallImages = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool dueCheckPending_ = false;
  void MaakJaarButtons();
  void HookButton(TKasvoloButton& button);
  void HookButtons();
  void VerplaatsButton(TKasvoloButton& sender, Qt::KeyboardModifiers shift, int x, int y);
  void Verplaatsbutton2(TKasvoloButton& button, int x, int y, bool showStatus, bool snap);
  void PlaatsButton(TKasvoloButton& button);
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
    void HideFloatingWindows() override { view_.HideFloatingWindows(); }
    // The source editor and the group editor (TKasvoloMainGroepen.cpp), the fund editor
    // (TKasvoloMainInvestments.cpp).
    bool HasEditor(TRefreshEditor editor) const override;
    void ShowBronEditor(int bron) override;
    void ShowGroepEditor(int groep, int option) override;
    void ShowBelfondsEditor(int fonds, int option) override;

  private:
    TKasvoloMainView& view_;
  };

  // The worksheet as the removal of a source reaches it (from the source editor).
  class TVerwijderCallUps final : public TBronVerwijderWerkblad {
  public:
    explicit TVerwijderCallUps(TKasvoloMainView& view) : view_(view) {}
    void SizeWerkblad() override { view_.Werkblad->SizeWerkblad(); }
    void MaakJaarButtons(int year) override { view_.Werkblad->MaakJaarButtons(year); }
    void DrawVerbindingen(int year) override { view_.Werkblad->DrawVerbindingen(year); }

  private:
    TKasvoloMainView& view_;
  };

  QMainWindow& window_;
  const TPNGImageList_GrayDisable* popupImages_ = nullptr;
  Book& book_;
  Session& session_;
  TBookTables& tables_;
  TKVRunSettings& run_;
  TKalenderContext& kalender_;
  TAreaLaunchers areas_;
  QPointer<TOverschrForm2> entry_;
  TWheelSteps wheel_;
  std::unique_ptr<TQtClosedYearGuard> yearGuard_;
  TRefreshCallUps refreshCallUps_{*this};
  TVerwijderCallUps verwijderCallUps_{*this};
  TMainActionsListener actions_{[this]() {
    TRefreshContext ctx = RefreshContext();
    kv::UpdateMainActions(ctx);
  }};
};

}  // namespace kv
