// Keys for window tests, pressed as a user presses them: each to the widget that has the focus
// at that moment.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace kv::test {

// Types `text` as a user does: each key goes to the widget that has the focus at that moment, so
// a key that moves the focus sends the next key elsewhere, as on the screen. False when no
// widget had the focus for a key.
inline bool TypeAsUser(const QString& text) {
  for (const QChar ch : text) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (ch.unicode() < 0x80) {
      QTest::keyClicks(focus, QString(ch));
    } else {
      // A character beyond ASCII (an accented letter, the euro sign): keyClicks takes only
      // ASCII; the keyboard gives the key of its code with the character as the text.
      QTest::sendKeyEvent(QTest::Click, focus, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                          Qt::NoModifier);
    }
  }
  return true;
}

// A key (Enter, Escape, F2, an arrow) pressed as a user does: to the widget with the focus.
inline bool PressAsUser(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  QTest::keyClick(focus, key, mods);
  return true;
}

}  // namespace kv::test
