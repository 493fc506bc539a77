// "Change Series Order": the series of the options dialog in a list; the arrow buttons move
// the selected series up or down, with their values and styles, in the dialog's copies.
#pragma once

#include <QDialog>
#include <memory>

#include "engine/components/chart/GrafitSerieOrder.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kv {

class TSerieOrderForm : public QDialog {
  Q_OBJECT
public:
  TSerieOrderForm(TChartOptions& options, QWidget* parent = nullptr);

  QListWidget* ListBox1;
  QLabel* Label1;  // "Wijzig Serie Volgorde"
  QLabel* Label2;  // "Verplaats"
  QToolButton* MoveUp;
  QToolButton* MoveDown;
  QPushButton* Button1;  // "&OK"

  const TSerieOrder& Order() const { return order_; }

private:
  void Move(bool up);
  void Refill();
  TSerieOrder order_;
};

// The options dialog's "Volgorde".
void ShowSerieOrder(TChartOptions& options, QWidget* parent);

}  // namespace kv
