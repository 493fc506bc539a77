#include "ui/import/TElideLabel.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace kv {

namespace {
// The most a label asks for when the window is laid out: the rest of the text is elided.
constexpr int kHintChars = 40;
}  // namespace

TElideLabel::TElideLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QSize TElideLabel::minimumSizeHint() const {
  QSize s = QLabel::minimumSizeHint();
  s.setWidth(std::min(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3));
  return s;
}

QSize TElideLabel::sizeHint() const {
  QSize s = QLabel::sizeHint();
  s.setWidth(std::min(s.width(), fontMetrics().averageCharWidth() * kHintChars));
  return s;
}

void TElideLabel::paintEvent(QPaintEvent* event) {
  const QRect r = contentsRect();
  if (fontMetrics().horizontalAdvance(text()) <= r.width()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
  style()->drawItemText(&p, r, static_cast<int>(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace kv
