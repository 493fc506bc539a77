/*
 * Lays out, folds and draws one group of controls on a ribbon page, and ties plain widgets to the
 * QActions behind them. Much of it rests on a cached order of the child widgets, worked out from
 * their positions on first use and kept until ResetOrder. ScalePanel lays the controls out by that
 * order, and folding and the letter marks walk it too. CollapsePanel hides the controls and offers
 * their actions in a menu under the fold button, RestorePanel brings back the remembered
 * visibility, and both end with ScalePanel. Painting copies a cached picture that is redrawn when
 * it is stale or has the wrong size.
 */
#include "ui/components/ribbon/TRibPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <memory>

#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/components/ribbon/RibLayout.h"
#include "ui/components/controls/RibMenus.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibSpacer.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kRibPanelModule = "RibButton";

// The caption label: it keeps the caption strip's place among the panel's children (so
// keyboard letters count from it) and leaves the drawing of the name to the panel.
class TRibCaptionLabel : public QWidget {
public:
  explicit TRibCaptionLabel(QWidget* parent) : QWidget(parent) {
    // Clicks on the caption fall through to the panel, so a right click there reaches
    // TRibPanel::mousePressEvent as well.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without this the label could fill its area and cover the name that the panel has drawn
    // underneath.
    setAttribute(Qt::WA_NoSystemBackground);
  }
};

}  // namespace
}  // namespace detail

void SetControlAction(QWidget* control, QAction* action) {
  if (!control) return;
  // Stored as a QObject pointer because ControlAction reads it back as one. A null action is
  // stored too and makes ControlAction return null.
  control->setProperty(kRibActionProperty, QVariant::fromValue(static_cast<QObject*>(action)));
  if (action) {
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
      b->setText(action->text());
      b->setEnabled(action->isEnabled());
      // Each call with an action adds a connection and earlier ones stay, so a button should get
      // its action once. With the action as context the connection ends when the action is
      // destroyed.
      QObject::connect(b, &QAbstractButton::clicked, action, [action] { action->trigger(); });
    }
  }
}

QCheckBox* NewActionCheckBox(QAction* action, QWidget* parent, const QString& name) {
  auto* box = new QCheckBox(action->text(), parent);
  box->setObjectName(name);
  SetControlAction(box, action);
  box->setChecked(action->isChecked());
  // The last known visibility of the action is shared with the handler. changed also fires for a
  // new text or check state, and setting the visibility each time would bring back a box that
  // CollapsePanel had hidden.
  auto shown = std::make_shared<bool>(action->isVisible());
  QObject::connect(action, &QAction::changed, box, [action, box, shown]() {
    box->setText(action->text());
    box->setChecked(action->isChecked());
    box->setEnabled(action->isEnabled());
    if (action->isVisible() != *shown) {
      *shown = action->isVisible();
      box->setVisible(*shown);
    }
  });
  return box;
}

QRadioButton* NewActionRadioButton(QAction* action, QWidget* parent, const QString& name, bool caption) {
  auto* radio = new QRadioButton(caption ? action->text() : QString(), parent);
  radio->setObjectName(name);
  // Qt makes radio buttons with the same parent exclude each other by default, which would mix
  // separate groups on one panel. The check state follows the actions instead.
  radio->setAutoExclusive(false);
  SetControlAction(radio, action);
  radio->setChecked(action->isChecked());
  QObject::connect(action, &QAction::changed, radio, [action, radio]() {
    radio->setChecked(action->isChecked());
    radio->setEnabled(action->isEnabled());
  });
  return radio;
}

QWidget* NewLabelledBoxRow(QWidget* parent, const QString& name, const QString& text, int labelWidth,
                           std::initializer_list<QWidget*> boxes, std::initializer_list<int> widths) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  auto* label = new QLabel(text, row);
  label->setFixedWidth(labelWidth);
  l->addWidget(label);
  // Widths are paired with boxes by position. With three boxes and widths {60, 80} the third box
  // keeps its natural width.
  auto w = widths.begin();
  for (QWidget* box : boxes) {
    box->setParent(row);
    if (w != widths.end()) box->setFixedWidth(*w++);
    l->addWidget(box);
  }
  // The stretch takes up the spare width, so the label and boxes stay together at the start of the
  // row.
  l->addStretch();
  return row;
}

QAction* ControlAction(const QWidget* control) {
  if (!control) return nullptr;
  // The ribbon's own buttons hold their action themselves; other widgets have it in the property
  // written by SetControlAction. The result is null if there is none.
  if (auto* s = qobject_cast<const TRibSpeedButton*>(control)) return s->Action();
  if (auto* b = qobject_cast<const TRibButton*>(control)) return b->Action();
  const QVariant v = control->property(kRibActionProperty);
  return v.isValid() ? qobject_cast<QAction*>(v.value<QObject*>()) : nullptr;
}

bool IsMenuControl(const QWidget* control) {
  // These are the controls that CollapsePanel can move into the fold menu. A null control gives
  // false, because qobject_cast passes null through.
  return qobject_cast<const TRibSpeedButton*>(control) || qobject_cast<const TRibButton*>(control) ||
         qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control);
}

bool IsKeyControl(const QWidget* control) {
  // A combo box can be reached by keyboard but has no place in a menu, so CollapsePanel leaves it
  // where it is.
  return IsMenuControl(control) || qobject_cast<const QComboBox*>(control);
}

TRibPanel::TRibPanel(QWidget* page) : QWidget(page) {
  resize(100, 98);
  // The parts made here are children of the panel, so Qt deletes them with it. They also turn up
  // in children(), which is why the counting and folding code has to skip the fold button and
  // launcher by name.
  label_ = new detail::TRibCaptionLabel(this);
  label_->setGeometry(0, height() - captionHeight_, width(), captionHeight_);
  foldButton_ = new TRibSpeedButton(this);
  foldButton_->setGeometry(1, 3, 70, largeHeight_);
  foldButton_->hide();
  foldButton_->OnClick = [this] { ShowFoldMenu(); };
  launcher_ = new TRibSpeedButton(this);
  launcher_->SetLauncher(true);
  launcher_->setGeometry(width() - 18, height() - 18, 16, 16);
  launcher_->hide();
  launcher_->OnClick = [this] {
    if (panelAction_) panelAction_->trigger();
  };
  menu_ = new TRibMenu(this);
}

TRibPanel::~TRibPanel() = default;

TRibPageControl* TRibPanel::Ribbon() const { return RibbonOf(this); }

void TRibPanel::SetRibGroupName(const std::string& name) {
  groupName_ = name;
  PaintBackGround();
  update();
}

void TRibPanel::SetBackgroundColors(TColor top, TColor bottom) {
  colorTop_ = top;
  colorBottom_ = bottom;
  PaintBackGround();
  update();
}

void TRibPanel::SetPanelAction(QAction* action) {
  // Loaded shows the launcher and gives it its hint from panelAction_, so the action should be set
  // before Loaded runs.
  panelAction_ = action;
  launcher_->SetContextAction(action);
}

void TRibPanel::SetHeights(int largeButtonHeight, int captionHeight) {
  // The controls themselves are not placed again here; ScalePanel uses the new heights the next
  // time it runs.
  largeHeight_ = largeButtonHeight;
  captionHeight_ = captionHeight;
  foldButton_->resize(foldButton_->width(), largeHeight_);
  label_->setGeometry(0, height() - captionHeight_, width(), captionHeight_);
}

void TRibPanel::SetMarks(bool letters, bool number) {
  // Letters win over the number when both are set, as DrawBackground returns after drawing them.
  showLetters_ = letters;
  showNumber_ = number;
  PaintBackGround();
  update();
}

void TRibPanel::Loaded() {
  const TRibPageControl* ribbon = Ribbon();
  const TRibTheme theme = ribbon ? ribbon->Theme() : TRibTheme();
  launcher_->SetGlyph(CornerArrowGlyph(ThemeQColor(theme.Text(), this)));
  launcher_->setToolTip(panelAction_ ? panelAction_->toolTip() : QString());
  launcher_->setVisible(panelAction_ != nullptr);
  // The launcher measures 16 by 16, so an offset of 18 leaves 2 pixels to the right and below: on
  // a panel 100 wide it covers x 82 to 97.
  launcher_->move(width() - 18, height() - 18);
  menu_->Theme = theme;
  foldButton_->Theme = theme;
}

// The sorted list holds plain widget pointers and is otherwise not refreshed, so call this after
// adding, removing or moving controls.
void TRibPanel::ResetOrder() { orderComputed_ = false; }

void TRibPanel::GetPanelRibOrder() {
  try {
    std::vector<QWidget*> children;
    for (QObject* o : this->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // menu_ is a child of the panel too, but as a popup it is a window of its own and has no
      // place in the order.
      if (w && !w->isWindow()) children.push_back(w);
    }
    // The launcher sits in the bottom-right corner, right of every control, wherever the
    // panel's width had it when the controls were placed.
    int right = 0;
    // The caption label spans the panel, so on a panel 100 wide `right` is at least 100 and the
    // launcher is sorted as if it stood at x = 101.
    for (QWidget* w : children)
      if (w != launcher_) right = std::max(right, w->x() + w->width());
    std::vector<TRibPlacedControl> placed;
    for (QWidget* w : children)
      placed.push_back({w == launcher_ ? right + 1 : w->x(), w->y(), w == foldButton_});
    const TRibControlOrder order = SortControlLeft(placed);
    sorted_.clear();
    columns_.clear();
    // Sorted lists indexes into `children` in their new order, while Column has one entry per
    // child in the original order. That is why `placed` must be filled in the same order as
    // `children`.
    for (int i : order.Sorted) sorted_.push_back(children[static_cast<std::size_t>(i)]);
    for (std::size_t i = 0; i < children.size(); ++i) columns_[children[i]] = order.Column[i];
    // Set last, so that after an exception the next request works the order out again.
    orderComputed_ = true;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibPanelModule, "RibPanel.GetPanelRibOrder", e.what());
  }
}

const std::vector<QWidget*>& TRibPanel::SortedControls() {
  if (!orderComputed_) GetPanelRibOrder();
  return sorted_;
}

int TRibPanel::ColumnOf(QWidget* control) {
  // Called for its side effect: it makes sure columns_ is filled. A widget that is not in the
  // panel gives -1.
  SortedControls();
  const auto it = columns_.find(control);
  return it == columns_.end() ? -1 : it->second;
}

int TRibPanel::MenuControlCount() const {
  int n = 0;
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // The fold button and launcher are TRibSpeedButtons and would pass IsMenuControl, so they are
    // excluded separately.
    if (w && !w->isWindow() && w != foldButton_ && w != launcher_ && !w->isHidden() && IsMenuControl(w)) ++n;
  }
  return n;
}

void TRibPanel::ScalePanel() {
  try {
    // The geometry is copied into plain records, ScalePanelLayout changes these and returns the
    // panel width, and the result is copied back. Both loops rely on layout[i] belonging to
    // sorted[i].
    const std::vector<QWidget*>& sorted = SortedControls();
    std::vector<TRibLayoutControl> layout;
    layout.reserve(sorted.size());
    for (QWidget* w : sorted) {
      TRibLayoutControl c;
      c.Visible = !w->isHidden();
      c.Aligned = w == label_;
      c.Column = columns_[w];
      c.Left = w->x();
      c.Top = w->y();
      c.Width = w->width();
      c.Height = w->height();
      if (auto* s = qobject_cast<TRibSpeedButton*>(w)) {
        c.Launcher = s->Launcher();
        c.Spacing = s->RibButtonSpacing();
        // A speed button is large when its glyph stands above the text and it is not marked small;
        // the automatic width is passed on just for large ones.
        const bool large = s->Layout() == TRibSpeedButton::TGlyphLayout::GlyphTop && !s->RibSmallButton();
        c.Kind = large ? TRibCtlKind::RibSpeedLarge : TRibCtlKind::RibSpeedOther;
        if (large) c.AutoWidth = s->AutoWidth();
      } else if (auto* b = qobject_cast<TRibButton*>(w)) {
        if (b->ImageAbove()) {
          c.Kind = TRibCtlKind::RibButtonLarge;
          c.AutoWidth = b->AutoWidth();
        }
      }
      layout.push_back(c);
    }
    TRibPanelMetrics m;
    m.PanelHeight = height();
    m.CaptionHeight = captionHeight_;
    m.LargeButtonHeight = largeHeight_;
    m.FixedRows = fixedRows_;
    m.Folded = folded_;
    m.CaptionWidth = QFontMetrics(font()).horizontalAdvance(QStr(RemoveLineBreaks(groupName_)));
    const int w = ScalePanelLayout(layout, m);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const TRibLayoutControl& c = layout[i];
      // Hidden controls keep their old geometry. The label and launcher depend on the new panel
      // width and are placed after the resize below.
      if (!c.Visible || c.Aligned || c.Launcher) continue;
      sorted[i]->setGeometry(c.Left, c.Top, c.Width, c.Height);
    }
    resize(w, height());
    // A panel that is not visible gets its resize event later, so the label is placed here too
    // instead of relying on resizeEvent.
    label_->setGeometry(0, height() - captionHeight_, width(), captionHeight_);
    PaintBackGround();
    if (!launcher_->isHidden()) launcher_->move(width() - 18, height() - 18);
    update();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibPanelModule, "RibPanel.ScalePanel", e.what());
  }
}

void TRibPanel::CollapsePanel() {
  // A panel with fewer than two visible menu controls does not fold. The folded_ test also
  // protects savedVisible_: a second run would record the controls as hidden.
  if (folded_ || !canCollapse_ || MenuControlCount() < 2) return;
  try {
    TRibPageControl* ribbon = Ribbon();
    menu_->Images = ribbon ? ribbon->RibbonToolbarImages() : nullptr;
    if (ribbon) menu_->Theme = ribbon->Theme();
    savedVisible_.clear();
    // Recorded before anything is hidden, so that RestorePanel does not show controls that were
    // hidden already. isHidden is used because isVisible would be false for each control on a page
    // that is not showing.
    for (QWidget* w : SortedControls()) savedVisible_[w] = !w->isHidden();
    // Clearing deletes the items the menu made itself, such as the proxies below, and merely
    // detaches actions that belong to others.
    menu_->clear();
    for (QWidget* w : SortedControls()) {
      if (w == foldButton_ || w == launcher_) continue;
      if (IsMenuControl(w) && !w->isHidden()) {
        w->hide();
        if (QAction* a = ControlAction(w)) {
          // A radio button's item is a radio item, in a group or not.
          if (qobject_cast<QRadioButton*>(w)) a->setProperty(kRibRadioItemProperty, true);
          menu_->addAction(a);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
          // A check box without an action: an item that clicks it.
          QAction* proxy = menu_->addAction(b->text());
          // The proxy copies the check state at the moment of folding and passes a choice on as a
          // click, so the hidden button still runs its own handlers.
          proxy->setCheckable(b->isCheckable());
          proxy->setChecked(b->isChecked());
          connect(proxy, &QAction::triggered, b, [b] { b->click(); });
        }
        // The button's popup actions follow directly after its own item, in the same menu instead
        // of a submenu.
        if (auto* s = qobject_cast<TRibSpeedButton*>(w))
          for (QAction* a : s->RibPopupActionlist()) menu_->addAction(a);
      } else if (qobject_cast<TRibSpacer*>(w)) {
        w->hide();
      }
    }
    const QFontMetrics fm(foldButton_->font());
    const bool dark = ribbon && ribbon->Theme().DarkModeSetting;
    foldButton_->SetCaption(
        CenteredActionCaption(groupName_, dark, [&](const std::string& s) { return fm.horizontalAdvance(QStr(s)); }));
    const TPNGImageList_GrayDisable* images = ribbon ? ribbon->RibbonImages() : nullptr;
    // An image number outside the list, or no list at all, gives an empty glyph and leaves the
    // button with its caption.
    foldButton_->SetGlyph(images && collapsedImage_ >= 0 && collapsedImage_ < images->Count()
                              ? images->Image(collapsedImage_)
                              : QImage());
    foldButton_->show();
    // Set before ScalePanel, which passes folded_ on to the layout.
    folded_ = true;
    ScalePanel();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibPanelModule, "RibPanel.CollapsePanel", e.what());
  }
}

void TRibPanel::RestorePanel() {
  if (!folded_) return;
  try {
    for (QWidget* w : SortedControls()) {
      if (w == foldButton_ || w == launcher_) continue;
      if (IsMenuControl(w)) {
        const auto it = savedVisible_.find(w);
        // A control without an entry was not there when the panel folded and is left as it is.
        // Spacers are shown again without consulting the record.
        if (it != savedVisible_.end()) w->setVisible(it->second);
      } else if (qobject_cast<TRibSpacer*>(w)) {
        w->show();
      }
    }
    foldButton_->hide();
    folded_ = false;
    ScalePanel();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibPanelModule, "RibPanel.RestorePanel", e.what());
  }
}

void TRibPanel::ShowFoldMenu() {
  SetMenuBackground(menu_, menu_->Theme.Menu());
  // largeHeight_ is the height of the fold button, so the menu opens against its lower edge.
  menu_->popup(mapToGlobal(QPoint(foldButton_->x(), foldButton_->y() + largeHeight_)));
}

const QImage& TRibPanel::Background() {
  if (backgroundStale_ || background_.size() != size()) DrawBackground();
  return background_;
}

void TRibPanel::DrawBackground() {
  try {
    // Returns before the stale flag is cleared, so the picture is still drawn once the panel has a
    // size.
    if (width() <= 0 || height() <= 0) return;
    backgroundStale_ = false;
    background_ = QImage(width(), height(), QImage::Format_RGB32);
    const TSystemColors sys = SystemColorsFromPalette(palette());
    const TRibPageControl* ribbon = Ribbon();
    const TRibTheme theme = ribbon ? ribbon->Theme() : TRibTheme();
    const int w = width();
    const int h = height();
    const int stripTop = h - captionHeight_;
    {
      // The braces end the canvas before the QPainter below opens on the same image, as Qt allows
      // one active painter per device.
      TQtCanvas c(background_, sys);
      const TColor top = sys.ColorToRGB(colorTop_);
      const TColor bottom = sys.ColorToRGB(colorBottom_);
      FillGradientRect(c, 0, 0, w, h - 1, top, bottom);
      c.Pen.Color = ShiftBrightness(top, 20);
      c.MoveTo(0, 0);
      c.LineTo(0, h);
      // The right edge takes two columns: on a panel 100 wide this line is at x = 98 and the
      // gradient column at x = 99.
      c.MoveTo(w - 2, 0);
      c.LineTo(w - 2, h);
      DrawGradientColumn(c, ShiftBrightness(top, -8), ShiftBrightness(bottom, -50), 0, h, w - 1);
      c.Pen.Color = top;
      c.MoveTo(10, stripTop);
      c.LineTo(w - 10, stripTop);
    }
    QPainter p(&background_);
    p.setFont(font());
    const QFontMetrics fm(font());
    auto mark = [&](int x, const QString& text, TColor color) {
      // The mark is kept at least 1 pixel inside the left edge, and its box is 2 pixels wider than
      // the text.
      const QRect r(std::max(1, x), stripTop + 3, fm.horizontalAdvance(text) + 2, fm.height());
      p.fillRect(r, ToQColor(color, sys));
      p.setPen(Qt::black);
      p.drawText(r, Qt::AlignCenter, text);
    };
    if (showLetters_) {
      std::vector<TRibMarkControl> marks;
      // Hidden and unusable controls go in as well, so that an entry's place in `marks` equals its
      // position in SortedControls, the index that StartAction takes.
      for (QWidget* c : SortedControls())
        marks.push_back({c->x(), c->width(), !c->isHidden(), c->isEnabled(), IsKeyControl(c)});
      for (const TRibLetterMark& m : RibLetterMarks(marks, fm.horizontalAdvance("M")))
        mark(m.X, QString(QChar(m.Letter)), m.Color);
      // While the letters show, they take the place of the group name and the number in the strip.
      return;
    }
    // A folded panel has its name on the fold button already.
    if (!folded_) {
      p.setPen(ToQColor(theme.Text(), sys));
      p.drawText(QRect(0, stripTop, w, captionHeight_), Qt::AlignCenter | Qt::TextSingleLine,
                 QStr(RemoveLineBreaks(groupName_)));
    }
    if (showNumber_) mark(5, QString::number(order_), kRibMarkPanelColor);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRibPanelModule, "RibPanel.PaintBackGround", e.what());
  }
}

void TRibPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Background());
}

void TRibPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  label_->setGeometry(0, height() - captionHeight_, width(), captionHeight_);
  PaintBackGround();
}

void TRibPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (TRibPageControl* ribbon = Ribbon()) ribbon->AskHidePanel(this);
    // Accepted even without a ribbon, so the right click does not travel on to the page
    // underneath.
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace kv
