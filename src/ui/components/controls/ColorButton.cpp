/*
 * Paints a push button by hand so that its face can carry a colour of its own. The setters and
 * changeEvent only ask for a repaint; paintEvent then works from the outside in: focus or default
 * frame, button edge, coloured face, caption, focus rectangle. One rectangle shrinks along the
 * way, so each layer stays inside the one before it.
 */
#include "ui/components/controls/ColorButton.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/platform/QtCanvas.h"

namespace kv {

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) { resize(70, 46); }

void TColorButton::SetBackColor(TColor value) {
  if (value == backColor_) return;
  backColor_ = value;
  update();
}

void TColorButton::SetButtonStyle(bool isDefault) {
  if (isDefault == isDefault_) return;
  isDefault_ = isDefault;
  update();
}

// The caption is drawn here with the current font and enabled state, so a change of either needs a
// repaint.
void TColorButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
  QPushButton::changeEvent(event);
}

void TColorButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  const TSystemColors sys = SystemColorsFromPalette(palette());
  QRect r = rect();
  const bool pressed = isDown();
  if (isDefault_ || hasFocus()) {
    p.setPen(QPen(ToQColor(clWindowFrame, sys), 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel pen draws on the right and bottom edge too, hence the -1: a button 70 wide gets
    // its lines at 0 and 69.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  if (pressed) {
    p.setPen(ToQColor(clBtnShadow, sys));
    p.setBrush(ToQColor(clBtnFace, sys));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  } else {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.rect = r;
    // Focus is drawn by this method itself, so the style must not add its own mark.
    opt.state &= ~QStyle::State_HasFocus;
    p.drawPrimitive(QStyle::PE_PanelButtonCommand, opt);
  }
  // The face: the colour inside the frame, a pressed face one pixel right and down.
  QRect face = r.adjusted(3, 3, -3, -3);
  if (pressed) face.translate(1, 1);
  // For a 70 by 46 button at rest the face is 64 by 40 at (3, 3); with the outer frame it is 62 by
  // 38 at (4, 4). The caption is centred in the same rectangle and so moves along when pressed.
  p.fillRect(face, ToQColor(backColor_, sys));
  p.setBrush(Qt::NoBrush);
  if (isEnabled()) {
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(face, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
  } else {
    // Embossed: a light copy one pixel down and right under the grey text.
    p.setPen(palette().color(QPalette::Light));
    p.drawText(face.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    p.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(face, Qt::AlignCenter | Qt::TextShowMnemonic, text());
  }
  if (isDefault_ && hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Measured from the whole button, not from the shrunken r, so it keeps its place while the
    // button is pressed.
    focus.rect = rect().adjusted(4, 4, -4, -4);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace kv
