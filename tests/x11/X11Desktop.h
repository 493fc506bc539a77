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
#include <vector>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "ui/components/grid/TKVGrid.h"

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

// The pointer to the middle of `w` and a left click there, as a user clicks a button.
inline void ClickOn(QWidget* w) {
  ASSERT_TRUE(OnScreen(w->window()));
  PointerTo(w->mapToGlobal(w->rect().center()));
  ClickWherePointerIs();
}

// A click on the middle of a grid's cell, with the real pointer (the cell scrolled into view).
inline void ClickCell(TKVGrid& grid, int col, int row) {
  grid.ScrollIntoView(col, row);
  TakeEvents(100);
  TRect r;
  ASSERT_TRUE(grid.CellRect(col, row, r));
  PointerTo(grid.viewport()->mapToGlobal(QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)));
  ClickWherePointerIs();
}

// The client windows the window manager keeps, from the bottom to the top.
inline std::vector<WId> Stacking() {
  QProcess p;
  p.start("xprop", {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
  p.waitForFinished(10000);
  const QString out = QString::fromLatin1(p.readAllStandardOutput());
  std::vector<WId> ids;
  const qsizetype hash = out.indexOf('#');
  if (hash < 0) return ids;
  for (const QString& id : out.mid(hash + 1).split(',', Qt::SkipEmptyParts)) ids.push_back(id.trimmed().toULong(nullptr, 16));
  return ids;
}

// The place of `w` in the stacking order (higher is nearer the user); -1 when it is not there.
inline int StackPlace(const QWidget* w) {
  const std::vector<WId> ids = Stacking();
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == w->window()->winId()) return static_cast<int>(i);
  return -1;
}

}  // namespace kv::test
