/*
 * Lays action buttons and separators end to end and makes the bar exactly as long as they are.
 * Changes to buttons, size or direction go through Arrange, which emits SizeChanged when the bar's
 * size differs. Buttons hold no theme or pictures of their own: they read them from the parent bar
 * at each paint, so a button under another parent falls back to a default theme and no pictures.
 */
#include "ui/components/ribbon/TRibToolbar.h"

#include <QAction>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>

#include "engine/core/KZUtilsDraw.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

TRibToolButton::TRibToolButton(QAction* action, QWidget* parent) : THoverButton(parent), action_(action) {
  // Fixed at construction: if the action is destroyed later, action_ becomes null but the button
  // does not turn into a separator.
  separator_ = action == nullptr;
  setFocusPolicy(Qt::NoFocus);
  if (action_) {
    setToolTip(action_->toolTip());
    setEnabled(action_->isEnabled());
    // Passes on enabled state and hint; the repaint also picks up a new check, picture or caption.
    connect(action_, &QAction::changed, this, [this] {
      if (!action_) return;
      setEnabled(action_->isEnabled());
      setToolTip(action_->toolTip());
      update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (action_) action_->trigger();
    });
  }
}

bool TRibToolButton::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* bar = qobject_cast<TRibToolbar*>(parentWidget());
    // Returning true keeps the base class from showing the hint. The ignored event can pass on to
    // the bar, which refuses it in the same way.
    if (bar && !bar->ShowHints()) {
      e->ignore();
      return true;
    }
  }
  return THoverButton::event(e);
}

void TRibToolButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  auto* bar = qobject_cast<TRibToolbar*>(parentWidget());
  // Without a bar as parent, a default theme stands in.
  const TRibTheme theme = bar ? bar->Theme : TRibTheme();
  if (separator_) {
    const QColor line = ThemeQColor(clBtnShadow, this);
    const int x = width() / 2;
    if (bar && bar->Vertical()) {
      p.setPen(line);
      p.drawLine(2, height() / 2, width() - 3, height() / 2);
    } else {
      p.setPen(line);
      p.drawLine(x, 2, x, height() - 3);
    }
    return;
  }
  // A checked action looks the same as a button being pressed.
  const bool pressed = isDown() || (action_ && action_->isCheckable() && action_->isChecked());
  if (isEnabled() && (Hot() || pressed)) {
    const QColor hl = ThemeQColor(theme.MenuHighlight(), this);
    QColor fill = hl;
    fill.setAlpha(pressed ? 110 : 45);
    p.setPen(hl);
    p.setBrush(fill);
    p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 2, 2);
  }
  const TPNGImageList_GrayDisable* list = bar ? bar->Images() : nullptr;
  const int index = ActionImageIndex(action_);
  if (list && index >= 0 && index < list->Count()) {
    list->Draw(p, (width() - list->Width()) / 2, (height() - list->Height()) / 2, index, isEnabled());
  } else if (action_) {
    // An action without a picture shows the start of its caption.
    p.setPen(ThemeQColor(isEnabled() ? theme.Text() : clGrayText, this));
    p.drawText(rect(), Qt::AlignCenter, action_->text().remove('&').left(2));
  }
}

TRibToolbar::TRibToolbar(QWidget* parent) : QWidget(parent) {
  setToolTip(QString::fromUtf8(kHint));
  resize(buttonSize_, buttonSize_);
}

TRibToolbar::~TRibToolbar() = default;

TRibToolButton* TRibToolbar::AddButton(QAction* action, bool append) {
  auto* b = new TRibToolButton(action, this);
  if (append)
    buttons_.push_back(b);
  else
    buttons_.insert(buttons_.begin(), b);
  // Has to come before Arrange: a child added to a visible parent starts hidden, and Arrange skips
  // hidden buttons.
  b->show();
  Arrange();
  return b;
}

void TRibToolbar::FreeButtons() {
  // The list is emptied before the deletes, because each delete calls childEvent, which would
  // otherwise erase from the list while it is being walked.
  const std::vector<TRibToolButton*> old = std::move(buttons_);
  buttons_.clear();
  for (TRibToolButton* b : old) delete b;
  Arrange();
}

TRibToolButton* TRibToolbar::FindButton(const QString& actionName) const {
  for (TRibToolButton* b : buttons_)
    if (b->Action() && b->Action()->objectName() == actionName) return b;
  return nullptr;
}

void TRibToolbar::SetButtonSize(int size) {
  buttonSize_ = size;
  Arrange();
}

void TRibToolbar::SetImages(const TPNGImageList_GrayDisable* images) {
  images_ = images;
  update();
  for (TRibToolButton* b : buttons_) b->update();
}

void TRibToolbar::SetVertical(bool value) {
  vertical_ = value;
  Arrange();
}

void TRibToolbar::SetGradient(bool on, TColor top, TColor bottom) {
  gradient_ = on;
  gradTop_ = top;
  gradBottom_ = bottom;
  // With a gradient Qt need not clear the background first. Without one, paintEvent draws nothing
  // and the parent must show through.
  setAttribute(Qt::WA_OpaquePaintEvent, on);
  setAutoFillBackground(false);
  update();
}

// Button, separator, button at size 22 land at 0, 22 and 27, giving a length of 49.
void TRibToolbar::Arrange() {
  int pos = 0;
  for (TRibToolButton* b : buttons_) {
    // Tests the button's own hidden flag, not visibility on screen, so a bar that is not yet shown
    // can be arranged too.
    if (b->isHidden()) continue;
    const int length = b->IsSeparator() ? kSeparatorWidth : buttonSize_;
    if (vertical_)
      b->setGeometry(0, pos, buttonSize_, length);
    else
      b->setGeometry(pos, 0, length, buttonSize_);
    pos += length;
  }
  // The bar sizes itself to its buttons; an empty bar keeps one button's room to be clicked on.
  const int length = std::max(pos, buttonSize_);
  const QSize want = vertical_ ? QSize(buttonSize_, length) : QSize(length, buttonSize_);
  // The signal goes out only when the size really changes, so listeners can call Arrange again
  // without an endless loop.
  if (size() != want) {
    resize(want);
    emit SizeChanged();
  }
  update();
}

void TRibToolbar::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (event->removed()) {
    // A button deleted elsewhere leaves the list; compared as objects, it is half destroyed.
    const QObject* child = event->child();
    const auto it = std::find_if(buttons_.begin(), buttons_.end(),
                                 [child](TRibToolButton* b) { return static_cast<QObject*>(b) == child; });
    // The remaining buttons keep their places until the next Arrange. During FreeButtons the list
    // is already empty and nothing is found.
    if (it != buttons_.end()) buttons_.erase(it);
  }
}

bool TRibToolbar::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && !showHints_) {
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}

void TRibToolbar::paintEvent(QPaintEvent*) {
  // Without a gradient nothing is painted, which leaves the bar transparent.
  if (!gradient_) return;
  QImage img(size(), QImage::Format_RGB32);
  const TSystemColors sys = SystemColorsFromPalette(palette());
  {
    // The inner block ends the canvas's work on the image before the image is drawn on the widget.
    TQtCanvas c(img, sys);
    FillGradientRect(c, 0, 0, width(), height() - 1, gradTop_, gradBottom_);
  }
  QPainter p(this);
  p.drawImage(0, 0, img);
}

void TRibToolbar::mousePressEvent(QMouseEvent* event) {
  // Without a handler the right click gets the default treatment, like the other mouse buttons.
  if (event->button() == Qt::RightButton && OnEditRequest) {
    OnEditRequest(event->position().toPoint());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void SetRibToolbarGradient(TRibToolbar* toolbar, bool on, TColor top, TColor bottom) {
  if (toolbar) toolbar->SetGradient(on, top, bottom);
}

}  // namespace kv
