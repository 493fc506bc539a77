/*
 * Paints the cells of HexaCells() and keeps the choice as an index, selected_. A click runs from
 * CellAt to SelectCell, which repaints and emits Changed; a colour from outside is first turned
 * into the nearest cell. Painting and hit testing both compute positions from the present widget
 * size, so they agree after a resize.
 */
#include "ui/components/controls/THexaColorPicker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kv {
namespace {

QColor Q(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Corners lie at -30, 30, 90 degrees and so on, so the hexagon stands on a point: with size 10 it
// is 17.3 wide and 20 high.
QPolygonF Hexagon(QPointF centre, double size) {
  QPolygonF poly;
  const double pi = std::acos(-1.0);
  for (int k = 0; k < 6; ++k) {
    const double a = pi / 180 * (60 * k - 30);
    poly << QPointF(centre.x() + size * std::cos(a), centre.y() + size * std::sin(a));
  }
  return poly;
}

}  // namespace

THexaColorPicker::THexaColorPicker(QWidget* parent) : QWidget(parent), background_(palette().color(QPalette::Button)) {
  setObjectName("HexaColorPicker1");
  setMinimumSize(200, 220);
}

TColor THexaColorPicker::SelectedColor() const { return HexaCells()[selected_].Color; }

void THexaColorPicker::SetSelectedColor(TColor color, bool notify) {
  SelectCell(NearestHexaCell(color & 0xFFFFFF), notify);
}

void THexaColorPicker::SelectCell(int index, bool notify) {
  // An index outside the table is ignored, because SelectedColor and paintEvent use selected_
  // without a check.
  if (index < 0 || index >= static_cast<int>(HexaCells().size())) return;
  selected_ = index;
  update();
  if (notify) emit Changed(SelectedColor());
}

void THexaColorPicker::SetBackgroundColor(const QColor& color) {
  background_ = color;
  update();
}

double THexaColorPicker::CellSize() const {
  // The hexagon is 2 * radius + 1 cells wide, the grey row and a gap take two more rows.
  const double byWidth = width() / (std::sqrt(3.0) * (2 * kHexaRadius + 1) + 1);
  const double byHeight = height() / (1.5 * (2 * kHexaRadius + 4) + 1);
  // The tighter direction decides, so both fit; the floor of 2 keeps the cells drawable in a very
  // small widget.
  return std::max(2.0, std::min(byWidth, byHeight));
}

// Each step of R goes down 1.5 s and half a cell to the right. With s = 10, Q = 1 and R = 2 the
// centre lies 34.6 right of and 30 below the middle. Greys sit at row kHexaRadius + 2, leaving one
// row empty.
QPointF THexaColorPicker::CellCentre(int index) const {
  const THexaCell& c = HexaCells()[index];
  const double s = CellSize();
  const QPointF centre(width() / 2.0, s * (1.5 * kHexaRadius + 1));
  if (c.Grey) return {centre.x() + c.Q * std::sqrt(3.0) * s, centre.y() + 1.5 * s * (kHexaRadius + 2)};
  return {centre.x() + std::sqrt(3.0) * s * (c.Q + c.R / 2.0), centre.y() + 1.5 * s * c.R};
}

int THexaColorPicker::CellAt(QPointF pos) const {
  const double s = CellSize();
  int best = -1;
  double bestD = s * s;  // within the cell's inner circle, roughly
  for (int k = 0; k < static_cast<int>(HexaCells().size()); ++k) {
    const QPointF d = CellCentre(k) - pos;
    const double dd = d.x() * d.x() + d.y() * d.y();
    // Neighbouring centres are about 1.73 s apart, so circles of radius s overlap; the nearest
    // centre wins there.
    if (dd < bestD) {
      bestD = dd;
      best = k;
    }
  }
  return best;
}

void THexaColorPicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), background_);
  const double s = CellSize();
  const auto& cells = HexaCells();
  for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
    p.setPen(Qt::NoPen);
    p.setBrush(Q(cells[k].Color));
    p.drawPolygon(Hexagon(CellCentre(k), s * 0.98));
  }
  // The selected cell: a ring in the contrasting grey.
  const TColor sel = SelectedColor();
  const int sum = GetRValue(sel) + GetGValue(sel) + GetBValue(sel);
  // The sum runs from 0 to 765: yellow gives 510 and a black ring, blue gives 255 and a white one.
  p.setPen(QPen(sum > 384 ? Qt::black : Qt::white, std::max(1.0, s / 5)));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(Hexagon(CellCentre(selected_), s * 0.8));
}

void THexaColorPicker::mousePressEvent(QMouseEvent* event) {
  const int k = CellAt(event->position());
  if (k >= 0) SelectCell(k, true);
}

}  // namespace kv
