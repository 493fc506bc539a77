// The worksheet of the main window: one tab per book year, below it one tab per sub-page of the
// shown year, and the scrolled picture of the year's worksheet with the buttons of the shown
// sub-page on it and the connections drawn between them. Clicks on the buttons go through the
// application state; what they ask of the main window goes to its commands.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZBronVerwijderen.h"
#include "engine/mainwindow/KZBoekjaren.h"
#include "engine/mainwindow/KZButtonClick.h"
#include "engine/mainwindow/KZButtons.h"
#include "engine/mainwindow/KZMainView.h"
#include "engine/mainwindow/KZPlaatsButtons.h"
#include "engine/mainwindow/KZRefresh.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVSettings.h"
#include "ui/storage/YearButtonStyleQt.h"
#include "ui/tools/bookyears/TNewYearForm.h"

class QScrollArea;
class QTabBar;

namespace kv {

class TKasvoloButton;
class TRenteHistories;
struct TKVFolders;
class TNBGroupBut;

// The worksheet picture: the background of the year and the connections, under the buttons.
class TWerkbladPaintBox : public QWidget {
  Q_OBJECT
public:
  explicit TWerkbladPaintBox(QWidget* parent = nullptr);
  QImage Picture;
  // Runs `task` in the event after the box's next paint: the worksheet's buttons, its children,
  // are painted in the same pass (the work an opening leaves until then).
  void AfterNextPaint(std::function<void()> task);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void RunTasksAfterPaint();
  std::vector<std::function<void()>> afterPaint_;
  bool afterPaintQueued_ = false;
};

// The main window around the worksheet. Every call has an empty default: without a main window
// nothing else follows.
class TWerkbladOwner {
public:
  virtual ~TWerkbladOwner() = default;
  // The main window's status bar, after every change of the state or the selection.
  virtual void UpdateStatusBar() {}
  // The main window's information panel while the mouse is over a button, when shown.
  virtual void ShowButtonDetails(const TInfoPanelTexts& /*texts*/) {}
  // Another book year is shown (a year tab, the book-years window): the main window's commands
  // follow the year's sources.
  virtual void BookYearShown() {}
  // The worksheet and the main window as the refreshes after a change reach them (the
  // buttons built again with the main window's hooks); none: the worksheet's own.
  virtual TRefreshWindows* RefreshWindows() { return nullptr; }
};

// What the worksheet asks its main window when it is made.
struct TWerkbladLinks {
  // The cursor of a cursor number; none: the buttons keep the default cursor.
  std::function<QCursor(int)> CursorOf;
  // The list indexes of the buttons that move together (several buttons moved at once).
  std::function<std::vector<int>()> ButtonsMovedTogether;
};

class TWerkblad : public QWidget,
                  public TClickHost,
                  public TVerbindingSheet,
                  public TQuickKeySheet,
                  public TBoekjarenCallUps,
                  public TBronVerwijderWerkblad,
                  public TBookListener {
  Q_OBJECT

public:
  // Shows `book` with its own tables (Book::Tables).
  // `rentes`: the run's interest histories, the interest part of the sources' hints and details;
  // `folders`: the run's folders, the button pictures' among them.
  // `links`: what the worksheet asks its main window (none: the default cursor, no buttons
  // moving together).
  TWerkblad(Book& book, Session& session, const TKVRunSettings& run, TRenteHistories* rentes,
            const TKVFolders& folders, QWidget* parent = nullptr, TWerkbladLinks links = {});
  ~TWerkblad() override;

  // The main window's part in clicks; none leaves its requests undone.
  void SetCommands(TButtonCommands* commands) { commands_ = commands; }
  // The main window around it; it must outlive the worksheet.
  void SetOwner(TWerkbladOwner& owner) { owner_ = &owner; }
  TRenteHistories* const Rentes;

  TWerkbladState State;
  // The buttons, 1..ButtonCount (entry 0 holds none).
  std::vector<TKasvoloButton*> WerkbladButtons;
  int ButtonCount() const { return State.ButtonCount; }
  TKasvoloButton* Button(int listIndex) const;
  // The button that shows a source; nullptr when none.
  TKasvoloButton* ButtonOfBron(int bron) const;
  // The button of a source is released and its marked lines cleared.
  void ReleaseBronButton(int bron);

  QTabBar* MFTabs;
  QTabBar* SubPagTabs;
  QScrollArea* MFScrollBox;
  TWerkbladPaintBox* MFPaintbox;

  // A book was opened or made: pictures may load again, and the year tabs, the worksheet of
  // the current book year and its connections are built.
  void BookOpened();

  // --- Book years and sub-pages.
  // The first and last book year, the shown year and both tab rows.
  void InitYearTabs();
  void FillYearTabs() override;
  void FillSubPagTabs(int year, const std::string& name);
  uint8_t CheckSubPagNr(int nr);
  // Shows sub-page nr (a sub-page number, not a tab position); nothing for one without a tab.
  void GotoSubPagina(int nr);
  void ShowSubPagesDialog();
  // The book-years window on `page` (0: add a year), over this worksheet.
  void ShowBoekjarenWindow(int page);
  // Refills the year tabs and shows `year` as if its tab was chosen.
  void ShowYear(int year) override;
  int AddBoekjaar(const TNieuwBoekjaar& keuze);
  bool DeleteBoekjaren(int first, int last);

  // --- The buttons.
  void MaakJaarButtons(int year) override;
  void ShowSubPagButtons();
  void HideButtons();
  void FreeButtons();
  void SetButtonsStayUp(bool value) override;
  void SetButtonsDown(bool value);
  void SetButtonsExpansion(bool value) override;
  // The cursor number every button and the picture show, turned into a cursor by the links.
  void SetButtonsCursor(int cursor);
  void SelectBronButton(int bron, bool down) override;
  void UpdateBron(int bron);
  void UpdateButtonHints();
  void UpdateFormuleButtonSaldos();
  void ApplyValutaToButtons();
  // The buttons stacked by their places (StackingOrder, so that none covers another's name
  // line), a button whose lines dropped open under the mouse over them, and `moving`, the one
  // following the mouse, on top of all.
  void RestackButtons(const TKasvoloButton* moving = nullptr);
  // Every button that was never placed, but `moving`, stands on a free spot of its sub-page, in
  // view where the shown part of the worksheet has room; with `store` that spot becomes its
  // place in the current year.
  void PutUnplacedOnFreeSpots(const TKasvoloButton* moving, bool store);
  // The first free spot for `button` among the other buttons of its sub-page, but those in
  // `ignore`.
  QPoint FreeSpotFor(const TKasvoloButton& button, const std::vector<const TKasvoloButton*>& ignore = {}) const;
  // Where `button`, dropped where it stands, lies over or under no other button shown on the
  // worksheet but those in `ignore`: where it stands when that is free, else the nearest free
  // spot (NearestFreeButtonSpot).
  QPoint DropSpotFor(const TKasvoloButton& button, const std::vector<const TKasvoloButton*>& ignore = {}) const;
  // The worksheet of the current year as placing sees it: the buttons lie on the picture itself.
  TPlaatsGeometry PlaatsGeometry() const;
  // "markers.png" of the settings folder, drawn by every button in place of its own markers
  // when it is there.
  void LoadButtonMarkers(const std::string& settingsFolder);
  void FreeButtonMarkers();

  // --- The picture and the connections (also as the removal of a source redraws them).
  void SizeWerkblad() override;
  void DrawVerbindingen(int year) override;

  // --- The click handling's view of the worksheet.
  void Beep() override;
  void SetClipboardText(const std::string& text) override;
  bool CalculatorVisible() const override;
  void CalculatorEnterValue(double value) override;
  void UpdateStatusBar() override;
  TVerbindingSheet& Verbindingen() override { return *this; }

  // --- The connections' view of the buttons.
  int ButtonEnd(int end) const override;
  int ButtonSubPagina(int end) const override;
  void Release(int end) override;
  void Draw(const WVerbindingen& connection) override;
  void RedrawVerbindingen() override;

  // --- Following the book. What one operation changed is gathered and acted on once when the
  // book tells that its changes are done: the buttons of the changed sources and every formula
  // button show their figures at once; once the operation and any window over the main window
  // are over, the worksheet is built again (once) for changed groups, funds, formulas or
  // settings, the group lines follow changed groups, changed funds and sources have their
  // balances recomputed, and new buttons are handed to the user for placing.
  void SourceChanged(int bron) override;
  void RecordsChanged(TRecordKind kind) override;
  void SettingsChanged() override;
  void ChangesDone() override;
  // How often the buttons of the shown year were built: a change builds them once.
  int Builds() const { return builds_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  const TWerkbladLinks links_;

  void ScheduleAfterChanges();
  void AfterChanges();
  QIcon LockIcon(QSize size) const;
  void MFTabsChange(int index);
  void SubPagTabsChange(int index);
  TKasvoloButton* NextButtonSlot(int count, bool& reused);
  void LoadButtonBitmap(int32_t* bitmapNr, TKasvoloButton& button);
  void ButtonMouseDown(TKasvoloButton& button, TMouseKnop knop, TShiftKeys shift);
  void ButtonDetails(TKasvoloButton& button, int line);
  std::vector<const TWerkbladButtonFields*> FieldsList() const;
  TKasvoloButton* EndButton(int end) const;
  // The place of a shown end point's button on the picture, its lines closed first.
  std::optional<TRect> ShownRect(int end);
  TYearButtonStyle YearStyle() const;

  QImage buttonMarkersPng_;
  Book& book_;
  Session& session_;
  TBookTables& tables_;
  const TKVRunSettings& run_;
  const TKVFolders& folders_;
  // The folder of the button pictures: the run's, taken again as a book opens; a missing
  // picture's dialog may choose another for the rest of that book.
  std::string pictureFolder_;
  TButtonCommands* commands_ = nullptr;
  TWerkbladOwner noOwner_;
  TWerkbladOwner* owner_ = &noOwner_;

  // The worksheet's own refresh call-ups, when the owner gives none.
  class TOwnRefresh final : public TRefreshWindows {
  public:
    explicit TOwnRefresh(TWerkblad& sheet) : sheet_(sheet) {}
    std::vector<const TWerkbladButtonFields*> Buttons() const override { return sheet_.FieldsList(); }
    void MaakJaarButtons() override { sheet_.MaakJaarButtons(sheet_.session_.CurBoekjaar); }
    void DrawVerbindingen() override { sheet_.DrawVerbindingen(sheet_.session_.CurBoekjaar); }
    void GotoSubPagina(int nr) override { sheet_.GotoSubPagina(nr); }
    void UpdateStatusBar() override { sheet_.UpdateStatusBar(); }
    void UpdateButtonHints() override { sheet_.UpdateButtonHints(); }

  private:
    TWerkblad& sheet_;
  };
  TOwnRefresh ownRefresh_{*this};
  // The refreshes of one round of after-work: the first build of the worksheet serves the steps
  // after it (the groups', the funds', the formulas' and the sources' work may each ask one).
  class TOneBuild final : public TRefreshWindows {
  public:
    explicit TOneBuild(TRefreshWindows& to) : to_(to) {}
    std::vector<const TWerkbladButtonFields*> Buttons() const override { return to_.Buttons(); }
    void MaakJaarButtons() override {
      if (!std::exchange(built_, true)) to_.MaakJaarButtons();
    }
    void DrawVerbindingen() override { to_.DrawVerbindingen(); }
    void GotoSubPagina(int nr) override { to_.GotoSubPagina(nr); }
    void UpdateStatusBar() override { to_.UpdateStatusBar(); }
    void UpdateButtonHints() override { to_.UpdateButtonHints(); }
    void ApplyMainActions(const TMainActions& actions) override { to_.ApplyMainActions(actions); }

  private:
    TRefreshWindows& to_;
    bool built_ = false;
  };
  TRefreshWindows& Refresh() {
    TRefreshWindows* w = owner_->RefreshWindows();
    return w ? *w : ownRefresh_;
  }

  // Told by the book since the last ChangesDone.
  std::vector<int> toldSources_;
  bool toldFormulas_ = false;  // the formula buttons' values anew
  bool toldSourceRecords_ = false;
  bool toldRebuild_ = false;  // groups, formulas or settings: the worksheet anew
  bool toldFormulaRecords_ = false;
  bool toldGroupRecords_ = false;
  bool toldFundRecords_ = false;
  // What waits for the operation and the windows over the main window to end.
  bool sourcesWait_ = false;
  bool rebuildWaits_ = false;
  bool formulasWait_ = false;  // new formula buttons are handed to the user after the build
  bool groupsWait_ = false;    // the group lines, and new groups and freed sources placed
  bool fundsWait_ = false;     // changed funds recomputed, new ones placed
  int builds_ = 0;
  bool afterScheduled_ = false;
  bool acting_ = false;
  QPointer<QWidget> waitingFor_;  // the modal window whose closing is awaited
};

}  // namespace kv
