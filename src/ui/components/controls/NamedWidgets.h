// A dialog's controls made one call each: a child with its object name (and its caption), a bold
// heading line, a check box with its tooltip, and a two-column grid filled from a table of rows.
// Windows keep their own layouts and wiring; this only saves the name-text-flag lines of every
// control.
#pragma once

#include <QString>
#include <initializer_list>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace kv {

// A `W` made in `parent` (a widget, or for an action or a group any object) and named `name`.
template <class W, class P>
W* Named(P* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(name);
  return w;
}

// A `W` that takes a caption (a label, button, check box, radio button or group box) made in
// `parent` with `text` and named `name`.
template <class W, class P>
W* Named(P* parent, const char* name, const QString& text) {
  auto* w = new W(text, parent);
  w->setObjectName(name);
  return w;
}

// `w`, made already (with arguments of its own), named `name`.
template <class W>
W* WithName(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// Sets `w`'s font bold.
void SetBold(QWidget* w);

// A bold label: the heading line of a dialog.
QLabel* BoldLabel(QWidget* parent, const char* name, const QString& text);

// A check box with `tip` as its tooltip.
QCheckBox* TipCheck(QWidget* parent, const char* name, const QString& text, const QString& tip);

// A text field that takes at most `maxLength` characters.
QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength);

// A spin box from `low` to `high` in steps of `step`.
QSpinBox* NamedSpin(QWidget* parent, const char* name, int low, int high, int step = 1);

// A button of a page of settings, which never takes the Enter key from the dialog's own default.
QPushButton* NoDefaultButton(QWidget* parent, const char* name, const QString& text);

// A row of a two-column grid: a caption (made as a plain label) or a widget on the left, and a
// widget on the right; either side may be empty.
struct TGridRow {
  TGridRow(const char* caption, QWidget* field) : caption(caption), right(field) {}
  TGridRow(QWidget* left, QWidget* right) : left(left), right(right) {}
  const char* caption = nullptr;
  QWidget* left = nullptr;
  QWidget* right = nullptr;
};

// Puts `rows` into columns 0 and 1 of `grid`, from row `firstRow` down; the caption labels are
// made in `parent`. Returns the row after the last.
int AddGridRows(QGridLayout* grid, QWidget* parent, std::initializer_list<TGridRow> rows, int firstRow = 0);

}  // namespace kv
