// What the tests on a real desktop share: the pointer of the X server they run on, moved and
// clicked through xdotool (the X server's test extension), so that the program gets the events
// a user's mouse gives, in the order and with the grabs and crossings the window system adds;
// and waiting until a window stands on the screen where the window manager put it.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"

namespace kv::test {

// Runs xdotool with `args`; true when it did its work.
inline bool Xdo(const QStringList& args) {
  QProcess p;
  p.start("xdotool", args);
  if (!p.waitForFinished(20000)) return false;
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Lets the program take the events the X server sent, for `ms` milliseconds.
inline void TakeEvents(int ms = 200) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The pointer moved to `global` (screen coordinates) and, once the X server has it there, the
// events of the move taken. (Not xdotool's own "--sync": it waits until the pointer has left
// where it was, 15 seconds in vain when it already rests on the spot.)
inline bool MovePointer(QPoint global) {
  if (!Xdo({"mousemove", QString::number(global.x()), QString::number(global.y())})) return false;
  return RunUntil([global] { return QCursor::pos() == global; }, 60000);
}

// The pointer to `global` (screen coordinates), as a user moves the mouse there.
inline void PointerTo(QPoint global) {
  ASSERT_TRUE(MovePointer(global));
  TakeEvents();
}

// A left click where the pointer is, without moving it first.
inline void ClickWherePointerIs() {
  ASSERT_TRUE(Xdo({"click", "1"}));
  TakeEvents();
}

// The left button pressed where the pointer is, the pointer moved to `global` and let go there.
inline void DragTo(QPoint global) {
  ASSERT_TRUE(Xdo({"mousedown", "1"}));
  TakeEvents(100);
  ASSERT_TRUE(MovePointer(global));
  TakeEvents(100);
  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  TakeEvents();
}

// Until `w` is shown and exposed on the screen (the window manager has framed and placed it).
inline bool OnScreen(QWidget* w) {
  return QTest::qWaitForWindowExposed(w, 20000);
}

}  // namespace kv::test
