/*
 * Draws the worksheet's mouse cursors in code instead of loading them from image files. A request
 * by number first sorts out the system's move cursor and unknown numbers; what remains is painted
 * on a transparent pixmap, the common arrow first and then the mark for that number. Nothing is
 * cached, so each request for a drawn cursor paints it again.
 */
#include "ui/mainwindow/KZCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kv {

namespace {

// The drawing functions use fixed coordinates up to 31, so a smaller size would cut the marks off
// and a larger one would not enlarge them.
constexpr int kCursorSize = 32;

// The arrow every picture starts from, its point at (0, 0).
void DrawCursorArrow(QPainter& p) {
  // The outline runs down the left edge, round the tail and back along the head; closeSubpath
  // draws the last slanting side to the tip at (1, 1).
  QPainterPath arrow;
  arrow.moveTo(1, 1);
  arrow.lineTo(1, 17);
  arrow.lineTo(5, 13);
  arrow.lineTo(8, 20);
  arrow.lineTo(11, 19);
  arrow.lineTo(8, 12);
  arrow.lineTo(13, 12);
  arrow.closeSubpath();
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPath(arrow);
}

// Two linked rings: a connection; `ends` filled rings (1: being started, 2: being ended).
void DrawCursorLink(QPainter& p, int ends, const QColor& colour, bool crossed) {
  p.setPen(QPen(colour, 2));
  p.drawLine(17, 25, 27, 25);
  // The left ring is at x 16 and the right one at x 28. With `ends` 1 only the left is filled,
  // with 2 both are. They are drawn after the line, so they cover its ends.
  for (int i = 0; i < 2; ++i) {
    p.setBrush(i < ends ? QBrush(colour) : QBrush(Qt::white));
    p.drawEllipse(QPointF(i == 0 ? 16 : 28, 25), 3, 3);
  }
  if (crossed) {
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(18, 19, 26, 31);
  }
}

// An arrow to the right: a transaction; with a bar at its head when its end is being chosen.
void DrawCursorTransfer(QPainter& p, bool atEnd) {
  const QColor green(0, 128, 0);
  p.setPen(QPen(green, 2));
  p.drawLine(15, 25, 27, 25);
  p.setBrush(green);
  p.drawPolygon(QPolygonF({QPointF(24, 21), QPointF(29, 25), QPointF(24, 29)}));
  if (atEnd) p.drawLine(30, 19, 30, 31);
}

QPixmap CursorPicture(int number) {
  QPixmap picture(kCursorSize, kCursorSize);
  // A new pixmap has undefined contents; without this fill, stray pixels could show around the
  // arrow.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  DrawCursorArrow(p);
  switch (number) {
    case kCursorStVerb: DrawCursorLink(p, 1, Qt::blue, false); break;
    case kCursorEindVerb: DrawCursorLink(p, 2, Qt::blue, false); break;
    case kCursorStVwVerb: DrawCursorLink(p, 1, Qt::blue, true); break;
    case kCursorEindVwVerb: DrawCursorLink(p, 2, Qt::blue, true); break;
    case kCursorStOver: DrawCursorTransfer(p, false); break;
    case kCursorEindOver: DrawCursorTransfer(p, true); break;
    case kCursorWzBut:  // a pencil
      p.setPen(QPen(QColor(160, 100, 0), 4, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(28, 16, 19, 25);
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(19, 25, 16, 28);
      break;
    case kCursorDelBut:  // a red cross
      p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(17, 18, 28, 29);
      p.drawLine(28, 18, 17, 29);
      break;
    case kCursorOverz:  // a sheet with lines
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::white);
      p.drawRect(16, 16, 13, 15);
      // Gives three lines, at y 20, 24 and 28, inside the sheet that runs from 16 to 31.
      for (int y = 20; y <= 28; y += 4) p.drawLine(18, y, 27, y);
      break;
    case kCursorMultiBut:  // two buttons, one over the other
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(QColor(200, 220, 255));
      p.drawRect(15, 16, 10, 7);
      p.drawRect(19, 22, 10, 7);
      break;
    case kCursorBelfonds:  // a rising price line
      p.setPen(QPen(QColor(0, 100, 180), 2));
      p.drawPolyline(QPolygonF({QPointF(15, 30), QPointF(19, 24), QPointF(23, 27), QPointF(29, 17)}));
      break;
    default: break;
  }
  return picture;
}

}  // namespace

QCursor WorksheetCursor(int number) {
  if (number == kCursorVerplBut) return QCursor(Qt::SizeAllCursor);
  // These numbers must keep step with the cases in CursorPicture: one that has a case there but is
  // not listed here still gives the plain arrow.
  static const int drawn[] = {kCursorEindVerb, kCursorStVerb,  kCursorWzBut,      kCursorDelBut,
                              kCursorEindOver, kCursorStOver,  kCursorStVwVerb,   kCursorEindVwVerb,
                              kCursorOverz,    kCursorMultiBut, kCursorBelfonds};
  bool known = false;
  for (int n : drawn) known = known || n == number;
  if (!known) return QCursor(Qt::ArrowCursor);
  // The hot spot is the top left pixel, next to the arrow's tip, so the mark at the lower right
  // does not shift where a click lands.
  return QCursor(CursorPicture(number), 0, 0);
}

}  // namespace kv
