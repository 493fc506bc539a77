// Keyboard input for the tools' window tests: keys and typed text as the keyboard sends them.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace kv::test {

// One key pressed and released, with the text it types (empty for keys that type nothing).
inline void PressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

// Each character typed in turn.
inline void TypeKeys(QWidget* w, const QString& keys) {
  for (QChar c : keys) PressKey(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

}  // namespace kv::test
