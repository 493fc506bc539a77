// Helpers for the grid control's tests: a grid on screen, its picture, and mouse, wheel and
// key events as a person would give them.
#pragma once

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <memory>

#include "ui/components/grid/TKVGrid.h"

namespace kv::test {

// A shown grid of the given size with one fixed row and column; data cells typed `type`.
inline std::unique_ptr<TKVGrid> MakeGridView(int dataRows, int dataCols, uint32_t type = cfText, int width = 500,
                                             int height = 260) {
  auto g = std::make_unique<TKVGrid>(DutchFormatSettings());
  g->setObjectName("TestGrid");
  TKVGridModel& m = g->Model();
  m.SetGridSize(dataRows + 1, dataCols + 1, 1, 1);
  m.ColumnTypes.assign(static_cast<std::size_t>(dataCols + 1), static_cast<int32_t>(type));
  m.SetDefaultCellFlags(0, 0);
  g->resize(width, height);
  g->show();
  g->Invalidate();
  return g;
}

// What the grid shows, painted now.
inline QImage Picture(TKVGrid& g) { return g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QColor Bgr(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

inline TRect Cell(TKVGrid& g, int col, int row) {
  TRect r;
  g.CellRect(col, row, r);
  return r;
}

inline QPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

inline void Mouse(TKVGrid& g, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(pos), QPointF(g.viewport()->mapToGlobal(pos)), button, held, modifiers);
  QApplication::sendEvent(g.viewport(), &e);
}

inline void Click(TKVGrid& g, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  Mouse(g, QEvent::MouseButtonPress, pos, button, modifiers);
  Mouse(g, QEvent::MouseButtonRelease, pos, button, modifiers);
}

inline void ClickCell(TKVGrid& g, int col, int row, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  Click(g, Centre(Cell(g, col, row)), button, modifiers);
}

inline void Wheel(TKVGrid& g, int angle) {
  const QPoint pos(50, 50);
  QWheelEvent e(QPointF(pos), QPointF(g.viewport()->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(g.viewport(), &e);
}

inline void Key(TKVGrid& g, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&g, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(&g, &release);
}

// Pixels of a cell (its own area, lines excluded) that differ from `background`.
struct TInk {
  int Count = 0;
  int Left = 1 << 30;
  int Right = -1;
};
inline TInk InkIn(const QImage& img, int left, int top, int right, int bottom, const QColor& background) {
  TInk ink;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (img.pixelColor(x, y) != background) {
        ++ink.Count;
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
      }
  return ink;
}

}  // namespace kv::test
