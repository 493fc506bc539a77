#include "ui/mainwindow/TKasvoloMainView.h"

#include "engine/mainwindow/KZHelp.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TElideLabel.h"
#include "ui/components/controls/TFormHost.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <exception>
#include <utility>

#include "engine/core/KVBookEvents.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVWinUtil.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "engine/core/KZAppState.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/bookyears/TClosedYearGuardQt.h"

namespace kv {

namespace {

const char* const kKasvoloMainViewModule = "KVMainform";
constexpr const char* kPressProperty = "KVPressAt";
constexpr const char* kPlainDragProperty = "KVPlainDrag";

// The mode actions of the application state, as the left tool bar shows them.
constexpr const char* kToolbarModeActions[] = {
    "st_OverschrijvingNieuw", "st_BronVerplaats", "st_BronWijzig",     "st_BronVerwijder",
    "st_VerbindingNieuw",     "st_VerbindingVerwijder", "st_OverzichtLijst", "st_OverzichtJaar",
    "st_OverzichtVerdeling",  "St_Maandsaldos",   "st_jaarsaldos",     "st_budget",
    "st_belfinfo",            "st_changeSharePrice", "st_FormulaDetails"};

// The word "Status" written upward in the left tool bar.
class TStatusPaintBox : public QWidget {
public:
  TStatusPaintBox(QWidget* parent, const Session& session) : QWidget(parent), session_(session) {
    setObjectName("StatusPBox");
    setMinimumWidth(24);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette::ColorRole role = session_.Regional.DarkModeSetting ? QPalette::Text : QPalette::WindowText;
    p.setPen(palette().color(role));
    const QString text = "Status";
    const int w = p.fontMetrics().horizontalAdvance(text);
    p.translate(10 + p.fontMetrics().ascent(), (height() + w) / 2);
    p.rotate(-90);
    p.drawText(0, 0, text);
  }

private:
  const Session& session_;
};

bool TypesText(QWidget* w) {
  if (!w) return false;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
      qobject_cast<QTextEdit*>(w))
    return true;
  auto* combo = qobject_cast<QComboBox*>(w);
  return combo && combo->isEditable();
}

}  // namespace

TKasvoloMainView::TKasvoloMainView(QMainWindow& window, TWerkblad& werkblad, Book& book, Session& session,
                                   TWorksheetCommands& commands)
    : QWidget(&window), Werkblad(&werkblad), ProgramVersion(GetExeVersion()), window_(window), book_(book), session_(session),
      commands_(commands) {
  setObjectName("MainView");
  Werkblad->setParent(this);
  Werkblad->SetCommands(&commands);
  Werkblad->SetOwner(*this);

  // The status tool bar at the left: the mode buttons and the word "Status".
  SBPanel = new QWidget(this);
  SBPanel->setObjectName("SBPanel");
  SetHelpContext(SBPanel, kHelpLeftToolbar);
  auto* sbLayout = new QVBoxLayout(SBPanel);
  sbLayout->setContentsMargins(0, 0, 0, 0);
  Toolbar0 = new QToolBar(SBPanel);
  Toolbar0->setObjectName("Toolbar0");
  Toolbar0->setOrientation(Qt::Vertical);
  StatusPBox = new TStatusPaintBox(SBPanel, session);
  sbLayout->addWidget(Toolbar0);
  sbLayout->addWidget(StatusPBox, 1);

  // The details of the button under the mouse.
  InfoPanel = new QWidget(this);
  InfoPanel->setObjectName("InfoPanel");
  auto* info = new QGridLayout(InfoPanel);
  const char* infoLabels[][2] = {{"IPNameLabel", nullptr},
                                 {"IPRekNrNameLabel", "IPRekNrLabel"},
                                 {"IPStSaldoNameLabel", "IPStartSaldoLabel"},
                                 {"IPInkNameLabel", "IPInkLabel"},
                                 {"IPUitNameLabel", "IPUitLabel"},
                                 {"IPEindSaldoLabel", nullptr},
                                 {"IPLastOSLabel", nullptr},
                                 {"IPOmschrLabel", nullptr},
                                 {"RenteLabel", "IPRenteInfoLabel"},
                                 {"IPOpmerkingLabel", nullptr}};
  int row = 0;
  for (const auto& pair : infoLabels) {
    for (int col = 0; col < 2 && pair[col]; ++col) {
      // A source's name, its last description or remark as long as the book keeps it: as much
      // as fits, never a main window wider than the screen.
      auto* l = Named<TElideLabel>(InfoPanel, pair[col], QString());
      info->addWidget(l, row, col, 1, pair[1] ? 1 : 2);
    }
    ++row;
  }
  info->setRowStretch(row, 1);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(SBPanel);
  layout->addWidget(Werkblad, 1);
  layout->addWidget(InfoPanel);

  // The status bar's five panels side by side. The first four keep their own widths (later
  // their texts' widths); the status panel takes the rest of the bar and cuts a long text off
  // rather than pushing the others over each other.
  QStatusBar* bar = window_.statusBar();
  bar->setObjectName("MFStatusBar");
  for (int i = 0; i < 5; ++i) {
    auto* l = new QLabel(bar);
    l->setObjectName(QString("MFStatusBarPanel%1").arg(i));
    l->setFrameShape(QFrame::StyledPanel);
    if (i < spStatus) {
      l->setFixedWidth(kStatusPanelWidths[i]);
    } else {
      l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      l->setMinimumWidth(0);
    }
    bar->insertWidget(i, l, i == spStatus ? 1 : 0);
    StatusPanels[static_cast<std::size_t>(i)] = l;
  }

  ScrollTimer = new QTimer(this);
  ScrollTimer->setObjectName("ScrollTimer");
  ScrollTimer->setInterval(100);
  connect(ScrollTimer, &QTimer::timeout, this, [this]() { ScrollTimerTimer(); });

  Werkblad->MFPaintbox->setMouseTracking(true);
  Werkblad->MFPaintbox->installEventFilter(this);
  Werkblad->MFScrollBox->viewport()->installEventFilter(this);
  Werkblad->MFScrollBox->setFocusPolicy(Qt::StrongFocus);
  qApp->installEventFilter(this);

  // Changes in closed years are asked about through the closed-year window.
  yearGuard_ = std::make_unique<TQtClosedYearGuard>(book, session);
  book.YearGuard = yearGuard_.get();
  SBPanel->setVisible(book_.Opties.StatusBarLeft);
  InfoPanel->setVisible(book_.Opties.ShowInfoPanel);
}

TKasvoloMainView::~TKasvoloMainView() {
  qApp->removeEventFilter(this);
  if (book_.YearGuard == yearGuard_.get()) book_.YearGuard = nullptr;
}

TRefreshContext TKasvoloMainView::RefreshContext() {
  return TRefreshContext{book_, session_, Werkblad->State, refreshCallUps_};
}

void TKasvoloMainView::TRefreshCallUps::DrawVerbindingen() {
  view_.Werkblad->DrawVerbindingen(view_.session_.CurBoekjaar);
}

void TKasvoloMainView::TRefreshCallUps::GotoSubPagina(int nr) { view_.Werkblad->GotoSubPagina(nr); }

void TKasvoloMainView::TRefreshCallUps::UpdateStatusBar() { view_.Werkblad->UpdateStatusBar(); }

void TKasvoloMainView::TRefreshCallUps::UpdateButtonHints() { view_.Werkblad->UpdateButtonHints(); }

void TKasvoloMainView::TRefreshCallUps::ApplyMainActions(const TMainActions& actions) {
  for (const TMainActionState& s : actions)
    SetMainActionEnabled(MainAction(&view_.window_, QStr(s.Name)), s.Enabled, QStr(s.Reason));
}

std::vector<const TWerkbladButtonFields*> TKasvoloMainView::Fields() const {
  std::vector<const TWerkbladButtonFields*> list(1, nullptr);
  for (int i = 1; i <= Werkblad->ButtonCount(); ++i) list.push_back(Werkblad->Button(i));
  return list;
}

// --- The worksheet ----------------------------------------------------------------------------

void TKasvoloMainView::BuildWorksheet() {
  Werkblad->BookOpened();
  HookButtons();
  for (const char* name : kToolbarModeActions)
    if (QAction* a = MainAction(&window_, name); a && !Toolbar0->actions().contains(a)) Toolbar0->addAction(a);
  SBPanel->setVisible(book_.Opties.StatusBarLeft);
  InfoPanel->setVisible(book_.Opties.ShowInfoPanel);
  window_.statusBar()->setVisible(book_.Opties.Statusbar);
  commands_.SetPopupMenuImages(book_.Opties.MenuIcons);
  Werkblad->UpdateStatusBar();
}

void TKasvoloMainView::MaakJaarButtons() {
  Werkblad->MaakJaarButtons(session_.CurBoekjaar);
  HookButtons();
}

void TKasvoloMainView::HookButton(TKasvoloButton& b) {
  TKasvoloButton* button = &b;
  b.OnMouseMove = [this, button](Qt::KeyboardModifiers shift, int x, int y) { VerplaatsButton(*button, shift, x, y); };
  b.OnButtonMoved = [this, button](int, int) { PlaatsButton(*button); };
  // Where the window manager takes Alt-drag for itself, the placing mode ("Verplaats Bron")
  // moves a button with a plain drag: it follows the mouse from the press and is placed where
  // the drag ends. A click without a drag still picks it up and a second click places it.
  b.installEventFilter(this);
  // Let go on the tab of another sub-page, the button goes along to that page, still picked up,
  // to be placed there with a click.
  b.OnMouseUp = [this, button](Qt::MouseButton mb, Qt::KeyboardModifiers, int x, int y) {
    if (mb != Qt::LeftButton || !button->property(kPlainDragProperty).toBool() || !ButtonSelectedForMoving(session_))
      return;
    // A new button waiting for its place, taken and dragged: it stays where it is let go.
    if (session_.AppState != asVerplaats) {
      if (Werkblad->Button(ButtonBeingMoved(session_, Werkblad->State)) == button) MFPaintBoxClick();
      return;
    }
    QTabBar* tabs = Werkblad->SubPagTabs;
    const int tab = tabs->isVisible() ? tabs->tabAt(tabs->mapFromGlobal(button->mapToGlobal(QPoint(x, y)))) : -1;
    if (tab >= 0 && tab != tabs->currentIndex())
      tabs->setCurrentIndex(tab);
    else
      MFPaintBoxClick();
  };
}

void TKasvoloMainView::HookButtons() {
  for (int i = 1; i <= Werkblad->ButtonCount(); ++i) HookButton(*Werkblad->Button(i));
}

TPlaatsGeometry TKasvoloMainView::Geometry() const { return Werkblad->PlaatsGeometry(); }

bool TKasvoloMainView::Snap(Qt::KeyboardModifiers shift) const {
  const bool onlyShift = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
  return onlyShift != book_.Opties.SnapOn;
}

void TKasvoloMainView::SetPanel(int panel, const std::string& text) {
  QLabel* l = StatusPanels[static_cast<std::size_t>(panel)];
  l->setText(QStr(text));
  if (panel < spStatus) l->setFixedWidth(l->fontMetrics().horizontalAdvance(l->text()) + kStatusPanelTextMargin);
}

void TKasvoloMainView::UpdateStatusBar() {
  try {
    const uint8_t state = session_.AppState;
    if (Werkblad->State.LastClickedButton != 0 && state != asVerplaats) RestoreButtonPosition(Werkblad->State.LastClickedButton);
    if (MovedButtons.size() > 1 && state != asVerplaatsMeerdere) RestoreMovedButtons();

    SetPanel(spFile, StatusFileText(session_.BookLoaded != 0, session_.DataFileName));
    SetPanel(spDatum, StatusDatumText(session_.Today(), session_.Regional.UserFormatSettings));
    SetPanel(spVersie, StatusVersieText(ProgramVersion));
    SetPanel(spModus, StatusModusText(book_.Opties.BronTypeMode));
    if (QAction* snap = MainAction(&window_, "Snap")) snap->setChecked(book_.Opties.SnapOn);
    // A button that waits for its place stands over the others, so that the user sees what
    // follows the mouse (a new button is made at the top left, where the first button stands).
    const TKasvoloButton* moving = MovingButton();
    if (session_.BookLoaded) {
      // Any other button without a place never stands over another: it goes to a free spot,
      // kept as its place once no new buttons wait for theirs (a placing left with Escape, a
      // click on another button, a book closed while one waited).
      Werkblad->PutUnplacedOnFreeSpots(moving, !WaitsForPlaces(state));
      PlaceUnplacedBronnen(book_, session_);
    }
    Werkblad->RestackButtons(moving);

    const TAppStateView view = AppStateView(book_, session_);
    if (!view.CheckedAction.empty())
      if (QAction* a = MainAction(&window_, QStr(view.CheckedAction))) a->setChecked(true);
    Werkblad->SetButtonsCursor(view.Cursor);
    SetPanel(spStatus, "STATUS: " + view.Text);

    bool change = false;
    const bool stayUp = ButtonsStayUp(state, change);
    if (change) Werkblad->SetButtonsStayUp(stayUp);
    ScrollTimer->setInterval(100);
    if (ScrollTimerEnabled(book_.Opties.VPAutoScroll, state))
      ScrollTimer->start();
    else
      ScrollTimer->stop();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kKasvoloMainViewModule, "UpdateStatusBar", e.what());
  }
}

void TKasvoloMainView::ShowButtonDetails(const TInfoPanelTexts& t) {
  auto set = [this](const char* name, const std::string& text) {
    if (auto* l = InfoPanel->findChild<QLabel*>(name)) l->setText(QStr(text));
  };
  set("IPNameLabel", t.IPNameLabel);
  set("IPRekNrNameLabel", t.IPRekNrNameLabel);
  set("IPRekNrLabel", t.IPRekNrLabel);
  set("IPStSaldoNameLabel", t.IPStSaldoNameLabel);
  set("IPStartSaldoLabel", t.IPStartSaldoLabel);
  set("IPInkNameLabel", t.IPInkNameLabel);
  set("IPInkLabel", t.IPInkLabel);
  set("IPUitNameLabel", t.IPUitNameLabel);
  set("IPUitLabel", t.IPUitLabel);
  set("IPEindSaldoLabel", t.IPEindSaldoLabel);
  set("IPLastOSLabel", t.IPLastOSLabel);
  set("IPOmschrLabel", t.IPOmschrLabel);
  set("IPOpmerkingLabel", t.IPOpmerkingLabel);
  set("RenteLabel", t.RenteLabel);
  set("IPRenteInfoLabel", t.IPRenteInfoLabel);
  if (auto* l = InfoPanel->findChild<QLabel*>("RenteLabel")) l->setVisible(t.RenteLabelVisible);
  if (auto* l = InfoPanel->findChild<QLabel*>("IPRenteInfoLabel")) l->setVisible(t.RenteLabelVisible);
  if (auto* l = InfoPanel->findChild<QLabel*>("IPOpmerkingLabel")) l->setVisible(t.OpmLabelVisible);
}

void TKasvoloMainView::CancelSelection() {
  Session& s = session_;
  // A new button the user does not place goes to a free spot, and the next new one is offered.
  if (WaitsForPlaces(s.AppState))
    if (TKasvoloButton* moving = MovingButton()) {
      const uint8_t state = s.AppState;
      moving->move(Werkblad->FreeSpotFor(*moving));
      PlaatsButton(*moving);
      ContinuePlacing(state);
      return;
    }
  if ((s.AppState == asNieuweOS || s.AppState == asNieuweVerbinding || s.AppState == asVerwijderVerbinding) &&
      s.SelVanBron >= 1) {
    // A group chosen as the first end of a connection is released with its button.
    if (s.SelVanBron > kGroepVerbinding)
      Werkblad->Release(s.SelVanBron);
    else
      Werkblad->ReleaseBronButton(s.SelVanBron);
    s.SelVanBron = 0;
    Werkblad->UpdateStatusBar();
  }
  if (s.AppState == asMeerdereButtons) Werkblad->SetButtonsDown(false);
  if (s.AppState == asPopupCommando) {
    s.AppState = Windows() ? Windows()->PreviousAppState : static_cast<uint8_t>(asNieuweOS);
    Werkblad->UpdateStatusBar();
  }
}

// --- Moving and placing buttons ----------------------------------------------------------------

void TKasvoloMainView::Verplaatsbutton2(TKasvoloButton& button, int x, int y, bool showStatus, bool snap) {
  try {
    const TPoint p = VerplaatsPositie(x, y, button.width(), button.height(), snap, book_.Opties.Xsnap,
                                      book_.Opties.Ysnap, Geometry());
    button.setGeometry(p.X, p.Y, button.width(), button.height());
    button.repaint();
    if (showStatus) StatusPanels[spStatus]->setText(QStr(VerplaatsStatusText(p)));
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZButtons", "Verplaatsbutton2", e.what());
  }
}

void TKasvoloMainView::VerplaatsButton(TKasvoloButton& sender, Qt::KeyboardModifiers shift, int x, int y) {
  try {
    if (ButtonSelectedForMoving(session_)) {
      if (TKasvoloButton* moving = Werkblad->Button(ButtonBeingMoved(session_, Werkblad->State)))
        Verplaatsbutton2(*moving, sender.x() + x, sender.y() + y, true, Snap(shift));
    }
    if (session_.AppState == asVerplaatsMeerdere) MFPaintBoxMouseMove(sender.x() + x, sender.y() + y, shift);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZButtons", "VerplaatsButton", e.what());
  }
}

void TKasvoloMainView::MFPaintBoxMouseMove(int x, int y, Qt::KeyboardModifiers shift) {
  try {
    if (ButtonSelectedForMoving(session_))
      if (TKasvoloButton* moving = Werkblad->Button(ButtonBeingMoved(session_, Werkblad->State)))
        Verplaatsbutton2(*moving, x, y, true, Snap(shift));
    if (session_.AppState == asVerplaatsMeerdere && MovedButtons.size() > 1) {
      int lead = 0;
      for (std::size_t i = 1; i < MovedButtons.size(); ++i)
        if (TKasvoloButton* b = Werkblad->Button(MovedButtons[i].ListIndex); b && b->property("Tag").toInt() == 1)
          lead = static_cast<int>(i);
      const std::vector<TPoint> targets =
          MarkedButtonTargets(MovedButtons, lead, {x, y}, Snap(shift), book_.Opties.Xsnap, book_.Opties.Ysnap);
      for (std::size_t i = 1; i < MovedButtons.size(); ++i)
        if (TKasvoloButton* b = Werkblad->Button(MovedButtons[i].ListIndex))
          Verplaatsbutton2(*b, targets[i].X, targets[i].Y, static_cast<int>(i) == lead, false);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kKasvoloMainViewModule, "MFPaintBoxMouseMove", e.what(), "", "Fout bij het verplaatsen van de button!");
    session_.AppState = asNieuweOS;
  }
}

void TKasvoloMainView::PlaatsButton(TKasvoloButton& button) {
  try {
    // Wherever it was dropped (a click, Enter, the end of a drag), a button lies over or under no
    // other: it goes to the nearest spot beside them. Marked buttons moving together keep their
    // places among each other.
    std::vector<const TKasvoloButton*> together;
    if (session_.AppState == asVerplaatsMeerdere)
      for (int i = 1; i <= Werkblad->ButtonCount(); ++i)
        if (TKasvoloButton* b = Werkblad->Button(i); b->Down()) together.push_back(b);
    button.move(Werkblad->DropSpotFor(button, together));
    const TPoint p = kv::PlaatsButton(book_, session_, Werkblad->State, button, {button.x(), button.y()},
                                      {button.width(), button.height()}, Geometry());
    button.move(p.X, p.Y);
    if (session_.AppState != asMeerdereButtons) button.SetDown(false);
    if (DropdownAfterPlacing(book_, button, session_.CurBoekjaar)) button.SetAlwaysExpanded(false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZButtons", "PlaatsButton", e.what());
  }
  Werkblad->SetButtonsExpansion(true);
  Werkblad->SizeWerkblad();
  Werkblad->DrawVerbindingen(session_.CurBoekjaar);
  // It lies over or under its neighbours by where it stands, as it will after a restart.
  Werkblad->RestackButtons();
}

TKasvoloButton* TKasvoloMainView::MovingButton() const {
  return ButtonSelectedForMoving(session_) ? Werkblad->Button(ButtonBeingMoved(session_, Werkblad->State)) : nullptr;
}

void TKasvoloMainView::ContinuePlacing(uint8_t state) {
  TRefreshContext ctx = RefreshContext();
  if (state == asPlaatsGroepen) kv::PlaceNewGroepen(ctx);
  if (state == asPlaatsFormules) kv::PlaceNewFormules(ctx);
  if (state == asPlaatsBelfondsen) kv::PlaceNewBelfondsen(ctx);
  if (state == asPlaatsBronnen) kv::PlaceNewBronnen(ctx);
}

void TKasvoloMainView::RestoreButtonPosition(int32_t& listIndex) {
  if (TKasvoloButton* b = Werkblad->Button(listIndex)) {
    if (const std::optional<TPoint> p = StoredButtonPosition(book_, session_.CurBoekjaar, *b, Geometry()))
      b->move(p->X, p->Y);
    if (b->SubPagina != session_.DefaultSubPagina) b->hide();
  }
  listIndex = 0;
}

void TKasvoloMainView::RestoreMovedButtons() {
  for (std::size_t i = 1; i < MovedButtons.size(); ++i) {
    int32_t index = MovedButtons[i].ListIndex;
    RestoreButtonPosition(index);
  }
  MovedButtons.assign(1, TMovedButton{});
}

void TKasvoloMainView::MFPaintBoxClick() {
  Werkblad->MFScrollBox->setFocus();
  const uint8_t state = session_.AppState;
  if (ButtonSelectedForMoving(session_)) {
    if (TKasvoloButton* moving = Werkblad->Button(ButtonBeingMoved(session_, Werkblad->State))) {
      PlaatsButton(*moving);
      ContinuePlacing(state);
    }
  }
  if (session_.AppState == asVerplaatsMeerdere) {
    // The several-buttons move ends: each marked button is stored and released.
    for (int i = 1; i <= Werkblad->ButtonCount(); ++i)
      if (TKasvoloButton* b = Werkblad->Button(i); b->Down()) PlaatsButton(*b);
    MovedButtons.assign(1, TMovedButton{});
    session_.AppState = asMeerdereButtons;
    Werkblad->UpdateStatusBar();
  } else {
    CancelSelection();
  }
}

// --- Keys, wheel and the scroll timer -----------------------------------------------------------

bool TKasvoloMainView::FormKeyUp(int key, Qt::KeyboardModifiers modifiers) {
  if (RibbonKey && RibbonKey(key)) return true;
  // The keys the worksheet answers; a digit of the keypad is none of them.
  static constexpr std::pair<int, TWerkbladKey> kKeys[] = {
      {Qt::Key_Escape, TWerkbladKey::Escape},    {Qt::Key_Return, TWerkbladKey::Enter},
      {Qt::Key_Enter, TWerkbladKey::Enter},      {Qt::Key_Left, TWerkbladKey::Left},
      {Qt::Key_Right, TWerkbladKey::Right},      {Qt::Key_Up, TWerkbladKey::Up},
      {Qt::Key_Down, TWerkbladKey::Down},        {Qt::Key_PageUp, TWerkbladKey::PageUp},
      {Qt::Key_PageDown, TWerkbladKey::PageDown}};
  TWerkbladKey k = TWerkbladKey::Other;
  if (key >= Qt::Key_1 && key <= Qt::Key_9)
    k = modifiers & Qt::KeypadModifier ? TWerkbladKey::Other : TWerkbladKey::Digit;
  for (const auto& [qtKey, werkbladKey] : kKeys)
    if (key == qtKey) k = werkbladKey;
  const bool shift = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
  const TKeyResponse r = WerkbladKeyUp(book_, session_, k, shift);
  switch (r.Action) {
    case TKeyResponse::CancelSelection:
      CancelSelection();
      break;
    case TKeyResponse::QuickKey: {
      TQuickKeyContext ctx{book_, session_, commands_, *Werkblad, Werkblad};
      QuickKey(ctx, key - Qt::Key_0);
      break;
    }
    case TKeyResponse::MoveCursor: {
      QApplication::processEvents();
      const QPoint to = QCursor::pos() + QPoint(r.Dx, r.Dy);
      QCursor::setPos(to);
      QApplication::processEvents();
      // The move follows the cursor as the mouse would make it.
      const QPoint onSheet = Werkblad->MFPaintbox->mapFromGlobal(to);
      MFPaintBoxMouseMove(onSheet.x(), onSheet.y(), Qt::NoModifier);
      break;
    }
    case TKeyResponse::DropButton:
      QApplication::processEvents();
      MFPaintBoxClick();
      break;
    case TKeyResponse::Scroll:
      ScrollBy(0, r.Dy);
      break;
    default:
      break;
  }
  // A key that did something goes no further: its steps up to the parents are the same key.
  return r.Swallow || r.Action != TKeyResponse::None;
}

void TKasvoloMainView::ScrollBy(int dx, int dy) {
  QScrollBar* h = Werkblad->MFScrollBox->horizontalScrollBar();
  QScrollBar* v = Werkblad->MFScrollBox->verticalScrollBar();
  if (dx != 0) h->setValue(h->value() + dx);
  if (dy != 0) v->setValue(v->value() + dy);
}

void TKasvoloMainView::ScrollTimerTimer() {
  QScrollArea* box = Werkblad->MFScrollBox;
  const QRect win = window_.frameGeometry();
  TScrollTimerView v;
  v.WindowLeft = win.left();
  v.WindowRight = win.right();
  v.WindowBottom = win.bottom();
  v.TabsClientTop = Werkblad->MFTabs->mapToGlobal(QPoint(0, 0)).y();
  const QPoint boxTop = box->viewport()->mapToGlobal(QPoint(0, 0));
  v.BoxRight = boxTop.x() + box->viewport()->width();
  v.BoxClientTop = boxTop.y();
  v.BoxClientBottom = boxTop.y() + box->viewport()->height();
  v.HPos = box->horizontalScrollBar()->value();
  v.HRange = box->horizontalScrollBar()->maximum();
  v.VPos = box->verticalScrollBar()->value();
  v.VRange = box->verticalScrollBar()->maximum();
  const QPoint mouse = QCursor::pos();
  const TScrollSteps steps = ScrollTimerSteps(v, mouse.x(), mouse.y(), ScrollTimerActive(session_));
  ScrollBy(steps.Horizontal * box->horizontalScrollBar()->singleStep(),
           steps.Vertical * box->verticalScrollBar()->singleStep());
}

bool TKasvoloMainView::IsRepeat(const QKeyEvent& k) const {
  // A repeat comes as a release and a press of the same moment, or (where the window system is
  // asked to leave the releases out) as one more press of a key that is down.
  // (An event a program made itself carries no moment.)
  return k.isAutoRepeat() || (k.timestamp() != 0 && k.key() == lastReleasedKey_ && k.timestamp() == lastReleaseTime_);
}

bool TKasvoloMainView::OwnsEvent(QObject* watched) const {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != &window_) return false;
  return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

bool TKasvoloMainView::eventFilter(QObject* watched, QEvent* event) {
  QWidget* sheet = Werkblad->MFPaintbox;
  // A plain drag of a button: the left button held and moved past the drag distance, without
  // Alt, since the press.
  if (auto* b = qobject_cast<TKasvoloButton*>(watched)) {
    if (event->type() == QEvent::MouseButtonPress) {
      b->setProperty(kPressProperty, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      b->setProperty(kPlainDragProperty, false);
    } else if (event->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(event);
      if ((m->buttons() & Qt::LeftButton) && !(m->modifiers() & Qt::AltModifier) &&
          (m->globalPosition().toPoint() - b->property(kPressProperty).toPoint()).manhattanLength() >=
              QApplication::startDragDistance())
        b->setProperty(kPlainDragProperty, true);
    }
  }
  switch (event->type()) {
    case QEvent::Leave:
      // A button whose lines dropped open under the mouse closes them as the mouse leaves: the
      // buttons lie by their places again.
      if (qobject_cast<TKasvoloButton*>(watched))
        QTimer::singleShot(0, this, [this] { Werkblad->RestackButtons(MovingButton()); });
      break;
    case QEvent::ChildPolished:
      // The worksheet makes buttons of its own (another year, another sub-page list): each
      // follows the mouse and is placed as the main window says.
      if (watched == sheet)
        if (auto* b = qobject_cast<TKasvoloButton*>(static_cast<QChildEvent*>(event)->child())) HookButton(*b);
      break;
    case QEvent::MouseMove:
      if (watched == sheet) {
        auto* m = static_cast<QMouseEvent*>(event);
        MFPaintBoxMouseMove(m->position().toPoint().x(), m->position().toPoint().y(), m->modifiers());
      }
      break;
    case QEvent::MouseButtonPress:
      if (watched == sheet && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A click on a desktop often comes without a move before it (the pointer rested on the
        // spot while a message was up): the button being placed goes to the click first.
        auto* m = static_cast<QMouseEvent*>(event);
        MFPaintBoxMouseMove(m->position().toPoint().x(), m->position().toPoint().y(), m->modifiers());
        MFPaintBoxClick();
        return true;
      }
      if (watched == Werkblad->MFScrollBox->viewport()) Werkblad->MFScrollBox->setFocus();
      break;
    case QEvent::Wheel:
      if (OwnsEvent(watched)) {
        const int dy = wheel_.Scroll(static_cast<QWheelEvent*>(event)->angleDelta().y());
        ScrollBy(0, dy);
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      // A key is the main window's only when it was pressed there: the release of a key that
      // closed a box over it (Enter on "OK" closes at the press), and the repeats of that key
      // held on after the box went, are no drop of a button. (The same press reaches the
      // filter once for each widget it passes on its way up: the first one decides.)
      if (qobject_cast<QWidget*>(watched) && held_.insert(k->key()).second) {
        if (IsRepeat(*k)) {
          // The key is still held: its presses and releases from here on are repeats.
          pressedHere_.erase(k->key());
        } else if (OwnsEvent(watched)) {
          pressedHere_.insert(k->key());
        } else {
          pressedHere_.erase(k->key());
        }
      }
      // The scroll box does not scroll by keys of its own: page keys and arrows are the main
      // window's, when they are released.
      const int key = k->key();
      if (watched == Werkblad->MFScrollBox &&
          (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End))
        return true;
      break;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(event);
      if (qobject_cast<QWidget*>(watched) && held_.erase(k->key()) > 0) {
        lastReleasedKey_ = k->key();
        lastReleaseTime_ = k->timestamp();
      }
      // Every key once, before the control with the focus sees it.
      if (QWidget* focus = QApplication::focusWidget();
          OwnsEvent(watched) && watched == (focus ? static_cast<QObject*>(focus) : &window_) && !TypesText(focus)) {
        if (!k->isAutoRepeat() && pressedHere_.erase(k->key()) > 0 && FormKeyUp(k->key(), k->modifiers())) return true;
      }
      break;
    }
    case QEvent::ApplicationDeactivate:
      // Another program takes the keys, their releases included.
      held_.clear();
      break;
    case QEvent::WindowDeactivate:
      // A box or window over the main window takes the keys pressed from now on.
      if (watched == &window_) pressedHere_.clear();
      break;
    case QEvent::WindowActivate:
      if (watched == &window_ && !QApplication::focusWidget()) Werkblad->MFScrollBox->setFocus();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kv
