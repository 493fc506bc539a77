// Placing a worksheet button as the user does: the mouse moved over the worksheet to a free
// spot and clicked there, each event sent to the widget under the mouse as the window system
// sends it.
#pragma once

#include <QPoint>
#include <QWidget>

#include "MouseUtil.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TWerkblad.h"

namespace kv::test {

// The widget under `p` of the worksheet and the point in its own coordinates.
inline std::pair<QWidget*, QPoint> UnderMouse(QWidget* sheet, QPoint p) {
  QWidget* c = sheet->childAt(p);
  if (!c) return {sheet, p};
  return {c, c->mapFrom(sheet, p)};
}

// Whether the user sees `button` whole where it stands: no other widget of the worksheet over
// its middle and its corners.
inline bool ShownOnTop(TKasvoloButton* button) {
  QWidget* sheet = button->parentWidget();
  const QRect g = button->geometry();
  for (const QPoint p : {g.center(), g.topLeft() + QPoint(2, 2), g.bottomRight() - QPoint(2, 2)}) {
    QWidget* at = sheet->childAt(p);
    if (!at || (at != button && !button->isAncestorOf(at))) return false;
  }
  return button->isVisible();
}

// A spot on the shown part of the worksheet where a button of `size` other than `moving`, its
// lower right corner on the mouse, covers no other button.
inline QPoint FreeSpot(TWerkblad& w, QSize size, const TKasvoloButton* moving = nullptr) {
  QWidget* sheet = w.MFPaintbox;
  const QRect shown(sheet->mapFrom(w.MFScrollBox->viewport(), QPoint(0, 0)), w.MFScrollBox->viewport()->size());
  for (int y = shown.top() + size.height() + 20; y < shown.bottom() - 10; y += 10)
    for (int x = shown.left() + size.width() + 20; x < shown.right() - 10; x += 10) {
      const QRect r(QPoint(x - size.width() - 15, y - size.height() - 15), QPoint(x + 15, y + 15));
      bool free = true;
      for (int i = 1; i <= w.ButtonCount() && free; ++i) {
        TKasvoloButton* b = w.Button(i);
        if (b != moving && b->isVisible() && b->geometry().intersects(r)) free = false;
      }
      if (free) return {x, y};
    }
  return {};
}

// A spot on the shown part of the worksheet where `moving`, its lower right corner on the
// mouse, covers no other button.
inline QPoint FreeSpot(TWerkblad& w, TKasvoloButton* moving) { return FreeSpot(w, moving->size(), moving); }

// The mouse moved to `p` of the worksheet, then a click there.
inline void MoveAndClick(QWidget* sheet, QPoint p) {
  for (const QPoint step : {p - QPoint(30, 20), p - QPoint(10, 5), p}) {
    const auto [w, at] = UnderMouse(sheet, step);
    SendMouse(w, QEvent::MouseMove, at, Qt::NoButton);
  }
  const auto [w, at] = UnderMouse(sheet, p);
  SendMouse(w, QEvent::MouseButtonPress, at);
  const auto [w2, at2] = UnderMouse(sheet, p);
  SendMouse(w2, QEvent::MouseButtonRelease, at2);
}

}  // namespace kv::test
