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
#include <QScreen>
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

// The standard output of `program` with `args`; empty when it did not run.
inline QString ToolOutput(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(20000)) return {};
  return QString::fromLatin1(p.readAllStandardOutput());
}

// Where the X server has window `w` and its frame, as the window manager made them: the client
// window's place and size (xwininfo) and the frame around it (the extents the manager announces
// in _NET_FRAME_EXTENTS). Empty while the manager has not framed it.
struct TOnScreen {
  QRect Client;
  QRect Frame;
};
inline TOnScreen WhereOnScreen(const QWidget* w) {
  const QString id = QString::number(w->window()->winId());
  const QString info = ToolOutput("xwininfo", {"-id", id});
  const QString extents = ToolOutput("xprop", {"-id", id, "-notype", "_NET_FRAME_EXTENTS"});
  const auto number = [&info](const char* label) {
    const qsizetype at = info.indexOf(QLatin1String(label));
    if (at < 0) return -1;
    return info.mid(at + qsizetype(qstrlen(label))).section('\n', 0, 0).trimmed().toInt();
  };
  const qsizetype equals = extents.indexOf('=');
  const QStringList sides = equals < 0 ? QStringList() : extents.mid(equals + 1).split(',');
  if (sides.size() != 4 || number("Width:") <= 0) return {};
  const QRect client(number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"),
                     number("Height:"));
  const int left = sides[0].trimmed().toInt(), right = sides[1].trimmed().toInt();
  const int top = sides[2].trimmed().toInt(), bottom = sides[3].trimmed().toInt();
  return {client, client.adjusted(-left, -top, right, bottom)};
}

// Until the window manager has framed `w` and its size on the X server is the one the program
// asked for last (the program learns the manager's answer a moment later): what is on the screen
// then, or what was last seen when that did not come in time.
inline TOnScreen SettledOnScreen(const QWidget* w, int ms = 20000) {
  TOnScreen seen;
  RunUntil([&]() {
    seen = WhereOnScreen(w);
    return seen.Frame.isValid() && seen.Client.size() == w->size();
  }, ms);
  return seen;
}

// Saves the whole screen as the user sees it, the window manager's frames and titles included, as
// `name`.png in the shots folder.
inline QString SaveScreenShot(const QString& name) {
  const QString path = QString::fromStdString(ShotPath((name + ".png").toStdString()).string());
  QGuiApplication::primaryScreen()->grabWindow(0).save(path);
  return path;
}

}  // namespace kv::test
