// Mouse events for widget tests, sent straight to the widget as the window system would.
#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kv::test {

// Builds one mouse event from a position in `w`'s own coordinates and delivers it before
// returning, so a test can check the result on the next line.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The buttons down once the event has happened: a press counts its own button, a release leaves
  // none. A move with the default button is thus a drag; pass Qt::NoButton for a hover.
  Qt::MouseButtons held = Qt::NoButton;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick)
    held = button;
  if (type == QEvent::MouseMove && button == Qt::NoButton) held = Qt::NoButton;
  // A move is caused by no button, so there `button` shows only in `held`.
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
                held, mods);
  QApplication::sendEvent(w, &e);
}

inline void Click(QWidget* w, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  SendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, mods);
  SendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, mods);
}

inline void Enter(QWidget* w, QPoint pos) {
  const QPointF local(pos);
  QEnterEvent e(local, local, QPointF(w->mapToGlobal(pos)));
  QApplication::sendEvent(w, &e);
}

inline void Leave(QWidget* w) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}

}  // namespace kv::test
