/*
 * Runs the ribbon: pages with panels, a tab row painted by the control itself, a toolbar and small
 * corner buttons. Panels and fonts are set up first, Loaded then moves the toolbar to the window,
 * and UpdateFonts releases the fitting of panels to the width. Changes of page, size or folding go
 * through resizeEvent for the pages and ArrangeInWindow for the place in the window, which ends by
 * signalling the new client area. Panel order numbers, the unfolded counts and the first shown tab
 * are state shared by the layout routines.
 */
#include "ui/components/ribbon/TRibPageControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibButton.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpacer.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kRibPageControlModule = "RibButton";
constexpr int kTabPadding = 16;

// The padding is for both sides together, 8 pixels each as captions are centred. Tab placement and
// the scroll decision both measure with this, so they agree on where the row ends.
int TabWidth(const QFontMetrics& fm, const std::string& caption) {
  return fm.horizontalAdvance(QStr(caption)) + kTabPadding;
}

QFont RibQFont(const TFontDesc& f) { return ToQFont(CanvasFont(f)); }

}  // namespace
}  // namespace detail

// ---- Pages ------------------------------------------------------------------------------------

TRibPage::TRibPage(TRibPageControl* ribbon, const QString& name, const std::string& caption)
    : QWidget(ribbon), ribbon_(ribbon), caption_(caption) {
  setObjectName(name);
}

// The caption is painted on the ribbon's tab row, not on the page, so it is the ribbon that needs
// repainting.
void TRibPage::SetCaption(const std::string& caption) {
  caption_ = caption;
  ribbon_->update();
}

int TRibPage::PageIndex() const {
  for (int i = 0; i < ribbon_->PageCount(); ++i)
    if (ribbon_->Page(i) == this) return i;
  return -1;
}

// The panels come in the order of the page's children, which need not be their order from left to
// right; use the order numbers for that.
std::vector<TRibPanel*> TRibPage::Panels() const {
  std::vector<TRibPanel*> out;
  for (QObject* o : children())
    if (auto* p = qobject_cast<TRibPanel*>(o)) out.push_back(p);
  return out;
}

// A new panel goes to the right of the furthest edge, hidden panels included: after panels 100 and
// 80 wide placed side by side it starts at 180. Its place matters, as the order numbers are
// derived from the left edges.
TRibPanel* TRibPage::AddPanel(const QString& name, const std::string& groupName) {
  int x = 0;
  for (TRibPanel* p : Panels()) x = std::max(x, p->x() + p->width());
  auto* panel = new TRibPanel(this);
  panel->setObjectName(name);
  panel->SetRibGroupName(groupName);
  panel->move(x, 0);
  return panel;
}

void TRibPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ThemeQColor(ribbon_->RibPanelColorBottom(), this));
}

// ---- The ribbon -------------------------------------------------------------------------------

TRibPageControl::TRibPageControl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt then does not clear the background, so paintEvent has to fill the whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Beep = [] { QApplication::beep(); };
  toolbar_ = new TRibToolbar(this);
  toolbar_->hide();
  optionsButton_ = new TRibSpeedButton(this);
  hintsButton_ = new TRibSpeedButton(this);
  hiddenIndicator_ = new TRibSpeedButton(this);
  for (TRibSpeedButton* b : {optionsButton_, hintsButton_, hiddenIndicator_}) {
    b->SetLauncher(true);
    b->resize(18, 18);
  }
  optionsButton_->setObjectName("RibbonOptionsButton");
  optionsButton_->setToolTip("Ribbon opties");
  optionsButton_->OnClick = [this] { ShowOptionsMenu(); };
  hintsButton_->setObjectName("RibbonHintsButton");
  hintsButton_->setToolTip("Ribbon Hints aan/uit");
  hintsButton_->SetRibGroupIndex(1000001);
  hintsButton_->SetAllowAllUp(true);
  hintsButton_->SetDown(showHint_);
  hintsButton_->OnClick = [this] { SetRibShowHint(hintsButton_->Down()); };
  hiddenIndicator_->setObjectName("RibbonHiddenIndicator");
  hiddenIndicator_->SetRibGroupIndex(1000002);
  hiddenIndicator_->SetAllowAllUp(true);
  hiddenIndicator_->OnClick = [this] {
    // The indicator works as a plain button, so its down state is taken back before the menu
    // opens.
    hiddenIndicator_->SetDown(false);
    ShowOptionsMenu();
  };
  hiddenIndicator_->hide();
  // A tab row wider than the ribbon scrolls, a tab at a time, as a row of tabs does.
  tabsBack_ = new TRibSpeedButton(this);
  tabsOn_ = new TRibSpeedButton(this);
  for (TRibSpeedButton* b : {tabsBack_, tabsOn_}) {
    b->SetLauncher(true);
    b->resize(18, 18);
    b->hide();
  }
  tabsBack_->setObjectName("RibbonTabsBack");
  tabsOn_->setObjectName("RibbonTabsOn");
  tabsBack_->OnClick = [this] { ScrollTabsTo(ShownPageBefore(firstTab_)); };
  tabsOn_->OnClick = [this] { ScrollTabsTo(ShownPageAfter(firstTab_)); };
  // The ribbon follows its window's size through this filter; see eventFilter.
  if (parent) parent->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &TRibPageControl::FocusChanged);
}

TRibPageControl::~TRibPageControl() {
  // The toolbar lives on the window; it goes with the ribbon that owns it.
  if (toolbar_ && toolbar_->parent() != this) delete toolbar_;
}

void TRibPageControl::Report(const char* routine, const std::exception& e, const std::string& extra) const {
  ReportError(ekProcedure, detail::kRibPageControlModule, routine, e.what(), "", std::to_string(tag_) + extra);
}

// Returns null once the page limit is reached, so callers must check. The first page added becomes
// the active one, and the panel order is marked stale because the count tables need an entry for
// the new page.
TRibPage* TRibPageControl::AddPage(const QString& name, const std::string& caption) {
  if (PageCount() >= kMaxPages) return nullptr;
  auto* page = new TRibPage(this, name, caption);
  pages_.push_back(page);
  if (activePage_ < 0) activePage_ = 0;
  orderComputed_ = false;
  resizeEvent(nullptr);
  return page;
}

TRibPage* TRibPageControl::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

TRibPage* TRibPageControl::PageByName(const QString& name) const {
  for (TRibPage* p : pages_)
    if (p->objectName().compare(name, Qt::CaseInsensitive) == 0) return p;
  return nullptr;
}

// Does nothing for an unknown index or the page already active, and with hidden tabs only page 0
// is accepted. Code that has to force the switch sets activePage_ to -1 beforehand. Change comes
// last, when the pages already have their new layout.
void TRibPageControl::SetActivePageIndex(int index) {
  if (!Page(index) || index == activePage_) return;
  if (hideTabs_ && index != 0) return;
  activePage_ = index;
  resizeEvent(nullptr);
  update();
  Change();
}

void TRibPageControl::SetTabVisible(TRibPage* page, bool visible) {
  if (!page || page->tabVisible_ == visible) return;
  page->tabVisible_ = visible;
  const int index = page->PageIndex();
  // The menu item is ticked for a hidden tab, hence the negation.
  CheckMenuItem(kRibTagTabBase + index, !visible);
  // A hidden tab cannot stay active while another is shown, so the first visible page takes over.
  // If there is none, the active page stays as it is.
  if (!visible && index == activePage_) {
    for (int i = 0; i < PageCount(); ++i)
      if (pages_[static_cast<std::size_t>(i)]->tabVisible_) {
        SetActivePageIndex(i);
        break;
      }
  }
  UpdateHiddenIndicator();
  update();
}

// ---- Properties -------------------------------------------------------------------------------

void TRibPageControl::SetRibbonToolbarImages(TPNGImageList_GrayDisable* images) {
  toolbarImages_ = images;
  // While large images are on, the toolbar shows the other list; this one is then only remembered
  // until the size is switched back.
  if (!largeImages_) toolbar_->SetImages(images);
}

void TRibPageControl::SetRibPanelColorTop(TColor c) {
  panelTop_ = c;
  PanelColorsChanged();
}

void TRibPageControl::SetRibPanelColorBottom(TColor c) {
  panelBottom_ = c;
  PanelColorsChanged();
}

void TRibPageControl::PanelColorsChanged() {
  RecolourPanels();
  ApplyToolbarLook();
  RecolourInputControls();
  update();
}

void TRibPageControl::SetRibbonBGColorToCB(bool value) {
  bgToCB_ = value;
  RecolourInputControls();
}

void TRibPageControl::SetRibbonToolbarVisible(bool value) {
  toolbarVisible_ = value;
  CheckMenuItem(kRibTagToolbarShow, value);
  // Before Loaded the toolbar is still a child of the ribbon and stays hidden; Loaded applies the
  // stored flag.
  if (loaded_) toolbar_->setVisible(value);
  ArrangeInWindow();
}

void TRibPageControl::SetRibbonToolBarGradient(bool value) {
  toolbarGradient_ = value;
  ApplyToolbarLook();
}

// Button size and image list change together, and the window is arranged anew because a toolbar
// above the ribbon pushes it down by its height.
void TRibPageControl::SetRibbonToolBarLargeImages(bool value) {
  if (largeImages_ == value) return;
  largeImages_ = value;
  toolbar_->SetButtonSize(value ? 38 : 22);
  toolbar_->SetImages(value ? images_ : toolbarImages_);
  CheckMenuItem(kRibTagLargeImages, value);
  ArrangeInWindow();
}

void TRibPageControl::SetRibbonHideTabs(bool value) {
  hideTabs_ = value;
  SetRibbonToolbarVisible(!value);
  if (value && PageCount() > 0) {
    // With -1 the call below is not turned away when page 0 is already active.
    activePage_ = -1;
    SetActivePageIndex(0);
  }
  InitHeights();
}

// minimized_ means that the ribbon may fold, folded_ that it is folded now. Both are set here, so
// minimising folds at once and switching it off unfolds.
void TRibPageControl::SetRibbonMinimized(bool value) {
  minimized_ = value;
  folded_ = value;
  CheckMenuItem(kRibTagMinimize, value);
  resizeEvent(nullptr);
  ArrangeInWindow();
}

void TRibPageControl::SetRibbonAllowCollapse(bool value) {
  allowCollapse_ = value;
  CheckMenuItem(kRibTagAllowCollapse, value);
}

void TRibPageControl::SetRibShowHint(bool value) {
  showHint_ = value;
  CheckMenuItem(kRibTagHints, value);
  hintsButton_->SetDown(value);
  toolbar_->SetShowHints(value);
}

// Buttons and menus keep their own copy of the theme, so it is handed to those found below the
// ribbon. The toolbar gets it separately, as after Loaded it is a child of the window and no
// longer found that way.
void TRibPageControl::SetTheme(const TRibTheme& theme) {
  theme_ = theme;
  toolbar_->Theme = theme;
  for (auto* b : findChildren<TRibSpeedButton*>()) {
    b->Theme = theme;
    if (b->DropDownMenu()) b->DropDownMenu()->Theme = theme;
  }
  for (auto* b : findChildren<TRibButton*>()) b->Theme = theme;
  for (auto* m : findChildren<TRibMenu*>()) m->Theme = theme;
  if (optionsMenu_) SetMenuBackground(optionsMenu_, theme.Menu());
  UpdateOptionsGlyph();
  RecolourPanels();
  update();
}

void TRibPageControl::RecolourPanels() {
  for (TRibPage* page : pages_)
    for (TRibPanel* panel : page->Panels()) {
      panel->SetBackgroundColors(panelTop_, panelBottom_);
      for (auto* s : panel->findChildren<TRibSpacer*>()) s->SetBackgroundColors(panelTop_, panelBottom_);
    }
}

void TRibPageControl::RecolourInputControls() {
  // Combo boxes and lists take the panel's lower colour or the normal window colour; only the
  // palette's Base role is replaced, the rest of each palette is kept.
  const QColor c = ThemeQColor(bgToCB_ ? panelBottom_ : clWindow, this);
  for (TRibPage* page : pages_)
    for (TRibPanel* panel : page->Panels()) {
      std::vector<QWidget*> inputs;
      for (auto* w : panel->findChildren<QComboBox*>()) inputs.push_back(w);
      for (auto* w : panel->findChildren<QListView*>()) inputs.push_back(w);
      for (QWidget* w : inputs) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, c);
        w->setPalette(pal);
      }
    }
}

void TRibPageControl::ApplyToolbarLook() { SetRibToolbarGradient(toolbar_, toolbarGradient_, panelTop_, panelBottom_); }

// ---- Loading and fonts ------------------------------------------------------------------------

void TRibPageControl::Loaded() {
  try {
    QWidget* window = parentWidget();
    if (window && toolbar_->parentWidget() != window) toolbar_->setParent(window);
    toolbar_->SetButtonSize(largeImages_ ? 38 : 22);
    toolbar_->SetImages(largeImages_ ? images_ : toolbarImages_);
    toolbar_->Theme = theme_;
    toolbar_->OnEditRequest = [this](QPoint pos) { EditToolbar(pos); };
    connect(toolbar_, &TRibToolbar::SizeChanged, this, &TRibPageControl::ArrangeInWindow, Qt::UniqueConnection);
    loaded_ = true;
    toolbar_->setVisible(toolbarVisible_);
    RecolourPanels();
    ApplyToolbarLook();
    UpdateOptionsGlyph();
    hintsButton_->SetGlyph(LetterGlyph("i", Qt::black, ThemeQColor(clInfoBk, this), true));
    hiddenIndicator_->SetGlyph(LetterGlyph("!", Qt::yellow, QColor(0x80, 0, 0), false));
    for (TRibPage* page : pages_)
      for (TRibPanel* panel : page->Panels()) panel->Loaded();
    for (auto* b : findChildren<TRibSpeedButton*>()) {
      b->Theme = theme_;
      b->Loaded();
    }
    for (auto* b : findChildren<TRibButton*>()) b->Theme = theme_;
    BuildOptionsMenu();
    PlaceSmallButtons();
    ArrangeInWindow();
  } catch (const std::exception& e) {
    Report("RibPageControl.Loaded", e);
  }
}

// Clearing the flag comes first, as CollapsePanels does nothing while it is set. Recording the
// active page makes the next Change react only to a real switch.
void TRibPageControl::UpdateFonts() {
  notInitialised_ = false;
  ChangeFonts();
  lastActivePage_ = activePage_;
  Fit();
  UpdateHiddenIndicator();
  if (keyboardMode_) ShowKeyboardMarks(true);
}

// A new name, size or bold setting changes text widths, so controls are measured and panels scaled
// again. Another colour or style only needs the light pass: going from 8 to 9 points is full, from
// black to white is light. The applied font is remembered at the end, so after an exception the
// next call tries again.
void TRibPageControl::ChangeFonts() {
  const bool full = font_.Name != lastFont_.Name || font_.Size != lastFont_.Size ||
                    (font_.Style & fsBold) != (lastFont_.Style & fsBold);
  const bool light = font_.Color != lastFont_.Color || font_.Style != lastFont_.Style;
  const QFont f = detail::RibQFont(font_);
  std::string stage = full ? "Full " : "SpeedButton ";
  try {
    if (full) {
      setFont(f);
      for (auto* b : findChildren<TRibSpeedButton*>()) {
        b->setFont(f);
        b->SetFontColor(font_.Color);
        b->ApplyAutoWidth();
      }
      for (auto* b : findChildren<TRibButton*>()) {
        b->setFont(f);
        b->SetFontColor(font_.Color);
        b->ApplyAutoWidth();
      }
      const QFontMetrics fm(f);
      for (TRibPage* page : pages_)
        for (TRibPanel* panel : page->Panels()) {
          // Check boxes and radio buttons get 25 pixels beyond the caption for their mark: a
          // caption measured as 60 makes the control 85 wide.
          for (auto* c : panel->findChildren<QCheckBox*>())
            c->resize(RibCaptionWidth(StdStr(c->text()), false, f.pointSize(),
                                      [&](const std::string& s) { return fm.horizontalAdvance(QStr(s)); }) +
                          25,
                      c->height());
          for (auto* c : panel->findChildren<QRadioButton*>())
            c->resize(RibCaptionWidth(StdStr(c->text()), false, f.pointSize(),
                                      [&](const std::string& s) { return fm.horizontalAdvance(QStr(s)); }) +
                          25,
                      c->height());
        }
      // Heights come before scaling, so that the panels scale with the new button and caption
      // heights.
      InitHeights();
      ScalePanels(-1);
      lastFont_ = font_;
    } else if (light) {
      for (auto* b : findChildren<TRibSpeedButton*>()) {
        b->setFont(f);
        b->SetFontColor(font_.Color);
      }
      lastFont_ = font_;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibPageControlModule, "RibPageControl.ChangeFonts", e.what(), "",
                stage + std::to_string(tag_));
  }
}

// For a font 13 pixels high the row ends at 21; without tabs it takes no height.
int TRibPageControl::TabRowBottom() const {
  if (hideTabs_) return 0;
  return 2 + QFontMetrics(font()).height() + 6;
}

// Adds up the visible tabs from the first one scrolled into view. Captions 40 and 60 wide give
// tabs at 2 and 58, with widths 56 and 76. Hidden pages, pages scrolled off to the left and
// unknown indexes give an empty rectangle, which callers rely on to skip them.
QRect TRibPageControl::TabRect(int pageIndex) const {
  if (hideTabs_) return {};
  const QFontMetrics fm(font());
  int x = 2;
  for (int i = firstTab_; i < PageCount(); ++i) {
    const TRibPage* p = pages_[static_cast<std::size_t>(i)];
    if (!p->tabVisible_) continue;
    const int w = detail::TabWidth(fm, p->Caption());
    if (i == pageIndex) return {x, 2, w, TabRowBottom() - 2};
    x += w;
  }
  return {};
}

// Derives the heights from the ribbon font, gives them to the panels and lays out again. A change
// of font or of the hidden-tabs setting has to pass through here.
void TRibPageControl::InitHeights() {
  try {
    heights_ = RibHeights(QFontMetrics(detail::RibQFont(font_)).height());
    for (TRibPage* page : pages_)
      for (TRibPanel* panel : page->Panels()) {
        panel->resize(panel->width(), heights_.PanelHeight);
        panel->SetHeights(heights_.LargeButtonHeight, heights_.CaptionHeight);
      }
    // Without tabs the first page is the only one in use: its tab is marked hidden although its
    // contents show. The -1 again forces the switch.
    if (hideTabs_ && PageCount() > 0) {
      pages_[0]->tabVisible_ = false;
      if (activePage_ != 0) {
        activePage_ = -1;
        SetActivePageIndex(0);
      }
    }
    resizeEvent(nullptr);
    ArrangeInWindow();
  } catch (const std::exception& e) {
    Report("RibPageControl.InitHeights", e);
  }
}

// ---- Panels -----------------------------------------------------------------------------------

void TRibPageControl::GetPanelRibOrder() {
  try {
    panelCount_.assign(pages_.size(), 0);
    unfoldedCount_.assign(pages_.size(), 0);
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      const std::vector<TRibPanel*> panels = pages_[p]->Panels();
      std::vector<int> lefts;
      for (TRibPanel* panel : panels) lefts.push_back(panel->x());
      const std::vector<int> order = PanelOrderByLeft(lefts);
      for (std::size_t i = 0; i < panels.size(); ++i) panels[i]->SetOrderNumber(order[i]);
      panelCount_[p] = static_cast<int>(panels.size());
      unfoldedCount_[p] = panelCount_[p];
    }
    orderComputed_ = true;
  } catch (const std::exception& e) {
    Report("RibPageControl.GetPanelRibOrder", e);
  }
}

// Before the order is computed the panels are counted directly; an unknown page gives 0.
int TRibPageControl::PanelCount(int page) const {
  return orderComputed_ && page >= 0 && page < static_cast<int>(panelCount_.size())
             ? panelCount_[static_cast<std::size_t>(page)]
             : (Page(page) ? static_cast<int>(Page(page)->Panels().size()) : 0);
}

int TRibPageControl::UnfoldedCount(int page) const {
  return orderComputed_ && page >= 0 && page < static_cast<int>(unfoldedCount_.size())
             ? unfoldedCount_[static_cast<std::size_t>(page)]
             : PanelCount(page);
}

TRibPanel* TRibPageControl::PanelByOrder(int page, int order) const {
  const TRibPage* p = Page(page);
  if (!p) return nullptr;
  for (TRibPanel* panel : p->Panels())
    if (panel->OrderNumber() == order) return panel;
  return nullptr;
}

// Places the visible panels side by side in order; a negative page means all pages. With widths
// 100, 80 and 60 and the second hidden, the panels go to 0 and 100.
void TRibPageControl::AlignPanels(int page) {
  try {
    if (!orderComputed_) GetPanelRibOrder();
    for (int p = 0; p < PageCount(); ++p) {
      if (page >= 0 && p != page) continue;
      int x = 0;
      for (int order = 1; order <= PanelCount(p); ++order) {
        TRibPanel* panel = PanelByOrder(p, order);
        if (!panel || panel->isHidden()) continue;
        panel->move(x, 0);
        x += panel->width();
      }
    }
  } catch (const std::exception& e) {
    Report("RibPageControl.AlignPanels", e);
  }
}

// Scaling can change panel widths, so the panels are aligned afterwards; a negative page again
// stands for all pages.
void TRibPageControl::ScalePanels(int page) {
  try {
    if (!orderComputed_) GetPanelRibOrder();
    for (int p = 0; p < PageCount(); ++p) {
      if (page >= 0 && p != page) continue;
      for (TRibPanel* panel : pages_[static_cast<std::size_t>(p)]->Panels()) panel->ScalePanel();
    }
    AlignPanels(page);
  } catch (const std::exception& e) {
    Report("RibPageControl.ScalePanels", e, " " + std::to_string(page));
  }
}

namespace detail {
namespace {

// Lets FitPanelsToWidth work on the real panels of one page by order number. The used width is
// read from the widgets at each call, so the effect of a fold or restore shows in the next
// measurement.
class TPageFitter : public TRibPanelFitter {
public:
  TPageFitter(TRibPageControl& ribbon, int page) : ribbon_(ribbon), page_(page) {}
  int UsedWidth() const override {
    int w = 0;
    for (TRibPanel* p : ribbon_.Page(page_)->Panels())
      if (!p->isHidden()) w += p->width();
    return w;
  }
  void Fold(int order) override {
    if (TRibPanel* p = ribbon_.PanelByOrder(page_, order)) p->CollapsePanel();
  }
  void Restore(int order) override {
    if (TRibPanel* p = ribbon_.PanelByOrder(page_, order)) p->RestorePanel();
  }

private:
  TRibPageControl& ribbon_;
  int page_;
};

}  // namespace
}  // namespace detail

void TRibPageControl::Fit() { CollapsePanels(); }

// Does nothing before UpdateFonts, while the ribbon is folded, when collapsing is switched off, or
// without an active page. Only the active page is fitted; others get their turn when they become
// active.
void TRibPageControl::CollapsePanels() {
  if (notInitialised_ || folded_ || !allowCollapse_ || !ActivePage()) return;
  try {
    if (!orderComputed_) GetPanelRibOrder();
    detail::TPageFitter fitter(*this, activePage_);
    // The panels get 10 pixels less than the ribbon: 790 of 800.
    FitPanelsToWidth(fitter, width() - 10, panelCount_[static_cast<std::size_t>(activePage_)],
                     unfoldedCount_[static_cast<std::size_t>(activePage_)]);
    ScalePanels(activePage_);
    // Remembered so that resizeEvent can pass over small changes of width.
    lastFitWidth_ = width();
  } catch (const std::exception& e) {
    Report("RibPageControl.CollapsePanels", e);
  }
}

void TRibPageControl::ExpandAllPanels(int page) {
  try {
    if (!Page(page)) return;
    if (!orderComputed_) GetPanelRibOrder();
    for (TRibPanel* panel : Page(page)->Panels()) panel->RestorePanel();
    // All panels are open again, so the count has to follow, or the next fit would start from the
    // old number of unfolded panels.
    unfoldedCount_[static_cast<std::size_t>(page)] = panelCount_[static_cast<std::size_t>(page)];
    ScalePanels(page);
  } catch (const std::exception& e) {
    Report("RibPageControl.ExpandPanels", e);
  }
}

// ---- Folding the whole ribbon -----------------------------------------------------------------

void TRibPageControl::CollapseRibbon() {
  if (!minimized_ || folded_) return;
  folded_ = true;
  resizeEvent(nullptr);
  ArrangeInWindow();
}

void TRibPageControl::UnfoldRibbon() {
  if (!minimized_ || !folded_) return;
  folded_ = false;
  resizeEvent(nullptr);
  ArrangeInWindow();
  // Fitting is skipped while folded, so a width or page change from that time is caught up here,
  // after folded_ was cleared.
  CollapsePanels();
}

// ---- Page change, indicator -------------------------------------------------------------------

void TRibPageControl::Change() {
  try {
    if (activePage_ == lastActivePage_) return;
    lastActivePage_ = activePage_;
    pageJustChanged_ = true;
    CollapsePanels();
    UpdateHiddenIndicator();
    if (keyboardMode_) {
      preselected_ = -1;
      ShowKeyboardMarks(true);
    }
    if (OnChange) OnChange(activePage_);
  } catch (const std::exception& e) {
    Report("RibPageControl.Change", e);
  }
}

// Only panels the user may hide are listed, and only those of the active page, while hidden tabs
// are collected over the whole ribbon. Names lose their line breaks, the form in which
// ShowHiddenPanels compares them.
void TRibPageControl::UpdateHiddenIndicator() {
  std::vector<std::string> panels;
  std::vector<std::string> tabs;
  if (const TRibPage* page = ActivePage())
    for (TRibPanel* p : page->Panels())
      if (p->isHidden() && p->RibPanelAllowHide()) panels.push_back(RemoveLineBreaks(p->RibGroupName()));
  for (const TRibPage* page : pages_)
    if (!page->tabVisible_) tabs.push_back(page->Caption());
  const std::string text = HiddenItemsText(panels, tabs, hideTabs_);
  hiddenIndicator_->setVisible(!text.empty());
  hiddenIndicator_->setToolTip(QStr(text.empty() ? std::string() : HiddenItemsHint(text)));
  // The indicator takes room in the tab row, so showing or hiding it moves the point where tabs
  // must stop.
  UpdateTabScroll();
}

void TRibPageControl::AskHidePanel(TRibPanel* panel) {
  if (!panel) return;
  if (!panel->RibPanelAllowHide()) {
    ShowInformation("Deze Groep kan niet verborgen worden!");
    return;
  }
  // Without the user's confirmation the panel stays; hiding it then closes the gap and updates the
  // indicator.
  if (!AskConfirmation("Wilt u de Groep \"" + panel->RibGroupName() + "\" verbergen?")) return;
  panel->hide();
  AlignPanels(activePage_);
  UpdateHiddenIndicator();
}

// The name must have its line breaks removed already; several panels with the same group name are
// shown together.
void TRibPageControl::ShowHiddenPanels(const std::string& name) {
  if (!ActivePage()) return;
  for (TRibPanel* p : ActivePage()->Panels())
    if (RemoveLineBreaks(p->RibGroupName()) == name) p->show();
  AlignPanels(activePage_);
  UpdateHiddenIndicator();
}

void TRibPageControl::HidePage(const QString& name, bool hide) {
  TRibPage* page = PageByName(name);
  if (!page) return;
  SetTabVisible(page, !hide);
  // SetTabVisible returns early when nothing changes, so the menu tick is set here in any case.
  CheckMenuItem(kRibTagTabBase + page->PageIndex(), hide);
}

bool TRibPageControl::PageVisible(const QString& name) const {
  const TRibPage* page = PageByName(name);
  return page && page->tabVisible_;
}

// ---- Toolbar ----------------------------------------------------------------------------------

void TRibPageControl::SetToolbarLocation(int location) {
  toolbarLocation_ = location;
  if (location < 0 || location > 4) return;
  if (toolbarVisible_) {
    appliedLocation_ = location;
    ArrangeInWindow();
  }
  CheckMenuItem(kRibTagLocationBase + location, true);
}

void TRibPageControl::AddToolbarAction(QAction* action) { AddButtonToToolbar(toolbar_, action, false, false, true); }

void TRibPageControl::ToolbarToggleAction(QAction* action) { AddButtonToToolbar(toolbar_, action, true, false, true); }

// The window's area less the ribbon and the toolbar. With the ribbon ending at pixel 119 and a
// toolbar below it ending at 145, the contents start at 146.
QRect TRibPageControl::ClientArea() const {
  const QWidget* window = parentWidget();
  if (!window) return {};
  QRect area = window->rect();
  area.setTop(geometry().bottom() + 1);
  // Asking for visibility relative to the window also works before the window itself is shown.
  if (toolbar_->isVisibleTo(window)) {
    const QRect t = toolbar_->geometry();
    switch (appliedLocation_) {
      case 0:
      case 1: area.setTop(std::max(area.top(), t.bottom() + 1)); break;
      case 2: area.setLeft(t.right() + 1); break;
      case 4: area.setBottom(t.top() - 1); break;
      default: area.setRight(t.left() - 1); break;
    }
  }
  return area;
}

// Places ribbon and toolbar in the window: 0 puts the toolbar above the ribbon, 1 below it, 2 at
// the left, 4 at the bottom, other values at the right. The flag stops a nested call, since
// turning the toolbar can change its size and its size signal leads back here.
void TRibPageControl::ArrangeInWindow() {
  QWidget* window = parentWidget();
  if (!window || arranging_) return;
  arranging_ = true;
  const int ww = window->width();
  const int wh = window->height();
  const int rh = RibbonHeight(folded_, hideTabs_, TabRowBottom(), heights_.PanelHeight);
  const bool bar = loaded_ && toolbarVisible_;
  int ribbonTop = 0;
  if (bar) {
    const bool vertical = appliedLocation_ == 2 || appliedLocation_ < 0 || appliedLocation_ == 3;
    // The direction is set before the size is read, because the placement depends on the size in
    // that direction.
    toolbar_->SetVertical(vertical);
    const QSize t = toolbar_->size();
    switch (appliedLocation_) {
      case 0:
        toolbar_->move(0, 0);
        ribbonTop = t.height();
        break;
      case 1: toolbar_->move(0, rh); break;
      case 2: toolbar_->move(0, rh); break;
      case 4: toolbar_->move(0, wh - t.height()); break;
      default: toolbar_->move(ww - t.width(), rh); break;
    }
    toolbar_->raise();
  }
  setGeometry(0, ribbonTop, ww, rh);
  arranging_ = false;
  // Sent after the flag is cleared and both have their final places, as listeners read ClientArea,
  // which uses their geometry.
  emit ClientAreaChanged();
}

// Only watches the window's resizing; the event itself goes on as usual.
bool TRibPageControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) ArrangeInWindow();
  return QWidget::eventFilter(watched, event);
}

// ---- Painting and geometry --------------------------------------------------------------------

void TRibPageControl::PlaceSmallButtons() {
  const int right = hideTabs_ && ActivePage() ? ActivePage()->width() + 2 : width();
  optionsButton_->move(right - 20, 1);
  hintsButton_->move(right - 20 - 22, 1);
  hiddenIndicator_->move(right - 20 - 44, 1);
  for (TRibSpeedButton* b : {optionsButton_, hintsButton_, hiddenIndicator_}) b->raise();
  UpdateTabScroll();
}

// The limit for drawing and clicking tabs: the scroll arrows when they show, otherwise the small
// buttons.
int TRibPageControl::TabsEnd() const {
  return tabsBack_->isHidden() ? SmallButtonsStart() : tabsBack_->x() - 2;
}

// In a ribbon 800 wide this is 734 with the indicator and 756 without it.
int TRibPageControl::SmallButtonsStart() const {
  return (hiddenIndicator_->isHidden() ? hintsButton_->x() : hiddenIndicator_->x()) - 2;
}

// Passing PageCount() gives the last shown page; -1 means that there is none before the index.
int TRibPageControl::ShownPageBefore(int index) const {
  for (int i = std::min(index, PageCount()) - 1; i >= 0; --i)
    if (pages_[static_cast<std::size_t>(i)]->tabVisible_) return i;
  return -1;
}

int TRibPageControl::ShownPageAfter(int index) const {
  for (int i = std::max(index + 1, 0); i < PageCount(); ++i)
    if (pages_[static_cast<std::size_t>(i)]->tabVisible_) return i;
  return -1;
}

// Decides whether the tabs need scroll arrows and which tab comes first. It has to run after a
// change of width, of visible tabs or of the indicator.
void TRibPageControl::UpdateTabScroll() {
  const int smallStart = SmallButtonsStart();
  // Counted from the first page whatever is scrolled off, starting at 2 as TabRect does, so the
  // decision does not depend on the scroll position.
  int all = 2;
  if (!hideTabs_) {
    const QFontMetrics fm(font());
    for (const TRibPage* p : pages_)
      if (p->tabVisible_) all += detail::TabWidth(fm, p->Caption());
  }
  const bool scroll = !hideTabs_ && all > smallStart;
  // Shown before TabsEnd is asked below, as that looks at whether the back arrow is hidden.
  tabsBack_->setVisible(scroll);
  tabsOn_->setVisible(scroll);
  if (!scroll) {
    ScrollTabsTo(0);
    return;
  }
  // The two arrows, 18 wide, stand directly before the small buttons: with those starting at 734
  // the arrows go to 716 and 698, and the tabs end at 696.
  tabsOn_->move(smallStart - 18, 1);
  tabsBack_->move(smallStart - 36, 1);
  for (TRibSpeedButton* b : {tabsBack_, tabsOn_}) b->raise();
  const int end = TabsEnd();
  int first = std::clamp(firstTab_, 0, std::max(0, PageCount() - 1));
  // The active page's tab is in view, and no room is left at the end that an earlier tab fits.
  if (activePage_ >= 0 && activePage_ < first) first = activePage_;
  firstTab_ = first;
  // Moves on one shown tab at a time until the active one fits. It ends with the active tab in
  // first place at the latest, even if that tab alone is too wide.
  while (activePage_ > firstTab_ && TabRect(activePage_).right() > end) {
    const int next = ShownPageAfter(firstTab_);
    if (next < 0 || next > activePage_) break;
    firstTab_ = next;
  }
  // Goes back as long as the last shown tab still fits, so widening the ribbon brings earlier tabs
  // into view. The first step that pushes the last tab over the end is undone.
  for (int before = ShownPageBefore(firstTab_); before >= 0; before = ShownPageBefore(firstTab_)) {
    const int keep = firstTab_;
    firstTab_ = before;
    const int last = ShownPageBefore(PageCount());
    if (last >= 0 && TabRect(last).right() > end) {
      firstTab_ = keep;
      break;
    }
  }
  ScrollTabsTo(firstTab_);
}

// An index out of range, such as the -1 from a search without result, leaves the first tab as it
// is; the arrows and the drawing are refreshed all the same. With no pages, 0 is still accepted.
void TRibPageControl::ScrollTabsTo(int first) {
  if (first >= 0 && first < std::max(PageCount(), 1)) firstTab_ = first;
  const int last = ShownPageBefore(PageCount());
  const bool back = ShownPageBefore(firstTab_) >= 0;
  // Scrolling on is possible only while the last shown tab ends beyond the room for tabs.
  const bool on = last > firstTab_ && TabRect(last).right() > TabsEnd();
  if (back != tabsBack_->isEnabled() || on != tabsOn_->isEnabled()) {
    tabsBack_->setEnabled(back);
    tabsOn_->setEnabled(on);
    UpdateOptionsGlyph();  // an arrow that cannot scroll is grey
  }
  update();
}

void TRibPageControl::UpdateOptionsGlyph() {
  const QColor text = ThemeQColor(theme_.Text(), this);
  optionsButton_->SetGlyph(CornerArrowGlyph(text));
  tabsBack_->SetGlyph(TriangleGlyph(tabsBack_->isEnabled() ? text : ThemeQColor(clGrayText, this), true));
  tabsOn_->SetGlyph(TriangleGlyph(tabsOn_->isEnabled() ? text : ThemeQColor(clGrayText, this), false));
}

// Also called with null to lay out again without a real resize; the base class is then left out
// and the panels are not fitted.
void TRibPageControl::resizeEvent(QResizeEvent* event) {
  if (event) QWidget::resizeEvent(event);
  const int top = hideTabs_ ? 2 : TabRowBottom() + 2;
  for (int i = 0; i < PageCount(); ++i) {
    TRibPage* p = pages_[static_cast<std::size_t>(i)];
    p->setGeometry(2, top, std::max(0, width() - 4), heights_.PanelHeight + 4);
    // Only the active page shows, and none while the ribbon is folded.
    p->setVisible(i == activePage_ && !folded_);
  }
  PlaceSmallButtons();
  // Panels are fitted again only after more than 10 pixels of change since the last fit: from 800
  // to 808 nothing happens, at 815 they are.
  if (event && std::abs(width() - lastFitWidth_) > 10) CollapsePanels();
}

void TRibPageControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const TSystemColors sys = SystemColorsFromPalette(palette());
  p.fillRect(rect(), ToQColor(theme_.ButtonFace(), sys));
  const QColor edge = ToQColor(ShiftBrightness(sys.ColorToRGB(panelBottom_), -50), sys);
  // A folded ribbon has only its tab row, so the frame around the page is left out.
  if (!folded_) {
    p.setPen(edge);
    const int top = hideTabs_ ? 1 : TabRowBottom() + 1;
    p.drawRect(1, top, width() - 3, heights_.PanelHeight + 5);
  }
  if (hideTabs_) return;
  p.setFont(font());
  // Tabs that do not fit are cut off before the scroll arrows and the three small buttons.
  const int tabsEnd = TabsEnd();
  p.setClipRect(0, 0, std::max(0, tabsEnd), TabRowBottom() + 1);
  for (int i = 0; i < PageCount(); ++i) {
    const QRect r = TabRect(i);
    if (r.isEmpty()) continue;
    if (i == activePage_ && !folded_) {
      p.fillRect(r.adjusted(0, 0, 0, 2), ToQColor(panelTop_, sys));
      p.setPen(edge);
      p.drawLine(r.topLeft(), r.bottomLeft() + QPoint(0, 1));
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topRight(), r.bottomRight() + QPoint(0, 1));
    } else if (i == activePage_) {
      // While folded there is no page for the tab to join, so it is only outlined.
      p.setPen(edge);
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.setPen(ToQColor(theme_.Text(), sys));
    p.drawText(r, Qt::AlignCenter, QStr(pages_[static_cast<std::size_t>(i)]->Caption()));
  }
}

void TRibPageControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint pos = event->position().toPoint();
    // A tab cut off at the end takes no press beyond TabsEnd, which keeps clicks in line with what
    // is painted.
    for (int i = 0; i < PageCount() && pos.x() < TabsEnd(); ++i)
      if (TabRect(i).contains(pos)) {
        SetActivePageIndex(i);
        break;
      }
    // On a minimised ribbon a left press anywhere on its own surface folds or unfolds it, except
    // when that same press switched the page.
    if (minimized_) {
      if (pageJustChanged_)
        pageJustChanged_ = false;
      else if (folded_)
        UnfoldRibbon();
      else
        CollapseRibbon();
    }
    // Cleared without minimising too, or a page change now would swallow a later press.
    pageJustChanged_ = false;
    // With the focus on the ribbon, FocusChanged can notice when the user leaves it.
    setFocus(Qt::MouseFocusReason);
  }
  QWidget::mousePressEvent(event);
}

// The toolbar is asked separately because after Loaded it is a child of the window, not of the
// ribbon.
bool TRibPageControl::OwnsWidget(const QWidget* w) const {
  if (!w) return false;
  return w == this || isAncestorOf(w) || (toolbar_ && (w == toolbar_ || toolbar_->isAncestorOf(w)));
}

void TRibPageControl::FocusChanged(QWidget* old, QWidget* now) {
  // Leaving the ribbon for another control of the window ends keyboard mode and folds a
  // minimised ribbon; a popup menu of the ribbon's own does not count.
  if (!now || !OwnsWidget(old) || OwnsWidget(now) || now->window()->windowType() == Qt::Popup) return;
  if (keyboardMode_) LeaveKeyboardMode();
  CollapseRibbon();
}

}  // namespace kv
