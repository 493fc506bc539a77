// The tools' tables as a user reads and works them: the text a shown row holds in a column, and
// mouse clicks and double clicks on a cell of the grid control.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <QStringList>

#include "ui/components/grid/TKVGrid.h"

namespace kv::test {

// The text a shown row shows in a column.
inline QString ShownText(const TKVGrid& g, int col, int row) {
  const TKVGridModel& m = g.Model();
  return QString::fromStdString(m.GetCellText(ctmScreen, m.GetDataRow(row), col));
}

// The texts of columns `from`..`to` of a shown row.
inline QStringList ShownRow(const TKVGrid& g, int row, int from, int to) {
  QStringList out;
  for (int c = from; c <= to; ++c) out << ShownText(g, c, row);
  return out;
}

// The first shown data row whose column `col` shows `text`; -1 when there is none.
inline int ShownRowOf(const TKVGrid& g, int col, const QString& text) {
  for (int r = g.Model().FixedRows(); r < g.Model().GetRows(); ++r)
    if (g.Model().RowShown(r) && ShownText(g, col, r) == text) return r;
  return -1;
}

// A press and release of the left button in the middle of a cell on screen.
inline void ClickGridCell(TKVGrid& g, int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  g.ScrollIntoView(col, row);
  TRect r;
  const bool onScreen = g.CellRect(col, row, r);
  if (!onScreen) {
    ADD_FAILURE() << "cell " << col << "," << row << " is not on screen";
    return;
  }
  const QPointF at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  const QPointF global(g.viewport()->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, mods);
  QApplication::sendEvent(g.viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, mods);
  QApplication::sendEvent(g.viewport(), &release);
}

// A double click of the left button in the middle of a cell on screen, as the mouse gives it.
inline void DoubleClickGridCell(TKVGrid& g, int col, int row) {
  g.ScrollIntoView(col, row);
  TRect r;
  ASSERT_TRUE(g.CellRect(col, row, r));
  const QPointF at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  const QPointF global(g.viewport()->mapToGlobal(at.toPoint()));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &e);
  }
}

}  // namespace kv::test
