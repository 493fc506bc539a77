// The hexagon colour picker: a hexagon of colour cells with a row of greys under it. A click
// selects a cell; a colour set from outside selects the nearest cell the picker offers.
#pragma once

#include <QWidget>

#include "engine/components/controls/HexaColorPicker.h"

namespace kv {

class THexaColorPicker : public QWidget {
  Q_OBJECT
public:
  explicit THexaColorPicker(QWidget* parent = nullptr);

  TColor SelectedColor() const;
  int SelectedIndex() const { return selected_; }
  // Selects the offered colour nearest to `color`; with `notify` it tells Changed, as a click does.
  void SetSelectedColor(TColor color, bool notify = false);
  void SelectCell(int index, bool notify = false);
  void SetBackgroundColor(const QColor& color);
  // The description of a colour in the picker's format ("RGB(%r, %g, %b)" CR " Hex: %hex").
  std::string ColorHint(TColor color) const { return FormatColorHint(HintFormat, color); }
  std::string HintFormat = kColorHintFormat;

  // The centre of a cell in widget pixels, and the cell under a point (-1 for none).
  QPointF CellCentre(int index) const;
  int CellAt(QPointF pos) const;

  QSize sizeHint() const override { return {260, 280}; }

signals:
  void Changed(int color);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  double CellSize() const;
  QColor background_;
  int selected_ = 0;
};

}  // namespace kv
