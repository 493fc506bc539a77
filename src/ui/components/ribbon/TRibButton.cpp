/*
 * A button that keeps its checked state and its action's in step, in both directions. A click or a
 * change from code triggers the action, whose change signal comes back through ActionChange;
 * comparing the two states and blocking clicks meanwhile stops the circle. Painting and width
 * measurement share the same image list and caption.
 */
#include "ui/components/ribbon/TRibButton.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>

#include "ui/components/controls/RibActions.h"
#include "engine/components/ribbon/RibLayout.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TRibButton::TRibButton(QWidget* parent) : TRibActionButton(parent) {
  resize(75, 23);
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::clicked, this, &TRibButton::Clicked);
}

TRibButton::~TRibButton() = default;

void TRibButton::ActionChange() {
  if (!action_) return;
  FollowAction();
  if (action_->isCheckable() && pushLike_) {
    // Following the action is no click of the user's.
    clicksDisabled_ = true;
    SetChecked(action_->isChecked());
    clicksDisabled_ = false;
  }
  update();
}

// Qt's setChecked does not emit clicked, so the action is run by hand here. An equal value returns
// early, which also ends the round trip after an action's change.
void TRibButton::SetChecked(bool value) {
  if (isChecked() == value) return;
  setChecked(value);
  if (pushLike_ && !clicksDisabled_) Clicked();
}

// Making a button not checkable in Qt also clears its checked state.
void TRibButton::SetPushLike(bool value) {
  pushLike_ = value;
  setCheckable(value);
  update();
}

void TRibButton::Clicked() {
  if (!action_) return;
  // A checkable action follows the button, whose click already toggled it.
  if (action_->isCheckable()) {
    // Triggering toggles a checkable action, so it happens only while the two differ: button on
    // and action off triggers once, and both are on.
    if (action_->isChecked() != isChecked()) action_->trigger();
  } else {
    action_->trigger();
  }
}

const TPNGImageList_GrayDisable* TRibButton::Images() const {
  if (images_) return images_;
  const TRibPageControl* ribbon = RibbonOf(this);
  return ribbon ? ribbon->RibbonToolbarImages() : nullptr;
}

int TRibButton::AutoWidth() const {
  const QFontMetrics fm(font());
  int w = RibCaptionWidth(Caption(), wordWrap_, font().pointSize(),
                          [&](const std::string& s) { return fm.horizontalAdvance(QStr(s)); });
  // An image beside the caption needs its own room, or the caption would run under it.
  const TPNGImageList_GrayDisable* list = Images();
  if (!imageAbove_ && list && ActionImageIndex(action_) >= 0) w += list->Width() + 3;
  return w;
}

void TRibButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The base class does not see a right press, so the button neither goes down nor clicks.
    RightPressOnCommand(this, action_, event);
    return;
  }
  TRibActionButton::mousePressEvent(event);
}

void TRibButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect().adjusted(0, 0, -1, -1);
  const bool down = isDown() || (pushLike_ && isChecked());
  const QColor face = ThemeQColor(Theme.ButtonFace(), this);
  const QColor hl = ThemeQColor(Theme.MenuHighlight(), this);
  QColor fill = down ? face.darker(112) : face;
  if (Hot() && isEnabled()) fill = down ? fill : face.lighter(106);
  p.setPen(down || Hot() ? hl : face.darker(140));
  p.setBrush(fill);
  p.drawRoundedRect(r, 2, 2);

  const TPNGImageList_GrayDisable* list = Images();
  const int index = ActionImageIndex(action_);
  // The text area starts inside the border and gives way to the image: a picture 16 wide moves its
  // left edge to 22, one 32 high above the caption moves its top to 37.
  QRect textRect = r.adjusted(2, 1, -2, -1);
  if (list && index >= 0 && index < list->Count()) {
    if (imageAbove_) {
      list->Draw(p, (width() - list->Width()) / 2, 3, index, isEnabled());
      textRect.setTop(3 + list->Height() + 2);
    } else {
      list->Draw(p, 3, (height() - list->Height()) / 2, index, isEnabled());
      textRect.setLeft(3 + list->Width() + 3);
    }
  }
  p.setPen(isEnabled() ? ThemeQColor(fontColor_, this) : ThemeQColor(clGrayText, this));
  p.setFont(font());
  // Captions part their lines with a carriage return, possibly followed by a line feed. Dropping
  // the line feed first keeps one break from becoming two: "A\r\nB" is drawn as "A B", or on two
  // lines when word-wrapped.
  QString text = QStr(Caption()).remove('\n');
  if (!wordWrap_) text.replace('\r', ' ');
  else text.replace('\r', '\n');
  p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text);
}

}  // namespace kv
