#include "ui/components/controls/TElideLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace kv {

namespace {
// The most a label asks for when the window is laid out: the rest of the text is elided.
constexpr int kHintChars = 40;
}  // namespace

TElideLabel::TElideLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setWordWrap(false);
  // What it shows is the user's text: a "<" in a description is a letter, not markup.
  setTextFormat(Qt::PlainText);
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

bool TElideLabel::Elided() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

bool TElideLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (Elided())
      QToolTip::showText(help->globalPos(), text(), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QLabel::event(event);
}

void TElideLabel::paintEvent(QPaintEvent* event) {
  if (!Elided()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  const QRect r = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
  style()->drawItemText(&p, r, static_cast<int>(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace kv
