// "Change Series Order" (see TSerieOrderForm.h).
#include "ui/components/chart/TSerieOrderForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace kv {

// The arrows share Move and differ in the flag they pass. OK just accepts, since each click has
// already gone through order_. Refill comes last because it needs ListBox1 to exist.
TSerieOrderForm::TSerieOrderForm(TChartOptions& options, QWidget* parent) : QDialog(parent), order_(options) {
  setWindowTitle(QStringLiteral("Change Series Order"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel(QStringLiteral("Wijzig Serie Volgorde"), this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // A click selects the one item under the mouse; Ctrl and Shift add more.
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  MoveUp = new QToolButton(this);
  MoveUp->setObjectName(QStringLiteral("MoveUp"));
  MoveUp->setArrowType(Qt::UpArrow);
  Label2 = new QLabel(QStringLiteral("Verplaats"), this);
  MoveDown = new QToolButton(this);
  MoveDown->setObjectName(QStringLiteral("MoveDown"));
  MoveDown->setArrowType(Qt::DownArrow);
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  grid->addWidget(Label1, 0, 0, 1, 2);
  grid->addWidget(ListBox1, 1, 0, 3, 1);
  grid->addWidget(MoveUp, 1, 1);
  grid->addWidget(Label2, 2, 1);
  grid->addWidget(MoveDown, 3, 1);
  grid->addWidget(Button1, 4, 0, 1, 2);
  connect(MoveUp, &QToolButton::clicked, this, [this]() { Move(true); });
  connect(MoveDown, &QToolButton::clicked, this, [this]() { Move(false); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  Refill();
}

// Row i stands for order_.Items[i] and order_.Selected[i]; Move relies on that match. Clearing the
// list also drops its selection, so it is put back from order_.Selected.
void TSerieOrderForm::Refill() {
  ListBox1->clear();
  for (std::size_t i = 0; i < order_.Items.size(); ++i) {
    ListBox1->addItem(QString::fromStdString(order_.Items[i]));
    ListBox1->item(static_cast<int>(i))->setSelected(order_.Selected[i]);
  }
}

void TSerieOrderForm::Move(bool up) {
  // The user's selection lives in the list until this loop copies it into order_. It must run
  // before the move, which works on order_, and before Refill, which throws the rows away.
  for (int i = 0; i < ListBox1->count(); ++i) order_.Selected[static_cast<std::size_t>(i)] = ListBox1->item(i)->isSelected();
  if (up) order_.MoveUp();
  else order_.MoveDown();
  Refill();
}

// Blocks until the window closes. The result of exec is not used, so OK and the close box end
// alike here.
void ShowSerieOrder(TChartOptions& options, QWidget* parent) {
  TSerieOrderForm form(options, parent);
  form.exec();
}

}  // namespace kv
