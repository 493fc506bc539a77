/*
 * Builds the small controls of a dialog on the header's Named templates and sets one extra
 * property on each, so that a window makes a control in one call. Each control gets its parent at
 * construction, which then owns it by Qt's rules. AddGridRows lays such controls out in pairs.
 */
#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace kv {

void SetBold(QWidget* w) {
  QFont bold = w->font();
  bold.setBold(true);
  w->setFont(bold);
}

QLabel* BoldLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named<QLabel>(parent, name, text);
  SetBold(label);
  return label;
}

QCheckBox* TipCheck(QWidget* parent, const char* name, const QString& text, const QString& tip) {
  auto* check = Named<QCheckBox>(parent, name, text);
  check->setToolTip(tip);
  return check;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = Named<QLineEdit>(parent, name);
  edit->setMaxLength(maxLength);
  return edit;
}

QSpinBox* NamedSpin(QWidget* parent, const char* name, int low, int high, int step) {
  auto* spin = Named<QSpinBox>(parent, name);
  spin->setRange(low, high);
  spin->setSingleStep(step);
  return spin;
}

QPushButton* NoDefaultButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = Named<QPushButton>(parent, name, text);
  button->setAutoDefault(false);
  return button;
}

// A row with both sides null still takes its number, so it keeps its place in the count: three
// rows from firstRow 2 stand in 2, 3 and 4, and the result is 5.
int AddGridRows(QGridLayout* grid, QWidget* parent, std::initializer_list<TGridRow> rows, int firstRow) {
  int r = firstRow;
  for (const TGridRow& row : rows) {
    QWidget* left = row.caption ? new QLabel(QString::fromUtf8(row.caption), parent) : row.left;
    if (left) grid->addWidget(left, r, 0);
    if (row.right) grid->addWidget(row.right, r, 1);
    ++r;
  }
  return r;
}

}  // namespace kv
