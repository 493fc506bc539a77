// The edit windows' fields: a named text field, and refills that touch a field or a list only
// where what it shows differs, so that a refill neither moves the cursor nor announces a change.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <string>
#include <vector>

#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// A text field named `name` (tag 1) that takes at most `maxLength` characters.
inline QLineEdit* EditField(QWidget* parent, const char* name, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setProperty("Tag", 1);
  e->setMaxLength(maxLength);
  return e;
}

// `e` takes a number: every key typed stays in it (a number too long or too large is refused
// with the field's name when the window stores it, never cut), and the watch over letters the
// book lacks leaves it alone (the number's own refusal says what is wrong).
inline QLineEdit* NumberField(QLineEdit* e) {
  ExemptFromCodePageNotice(e);
  e->setMaxLength(32767);
  return e;
}

inline void SetText(QLineEdit* e, const std::string& text) {
  if (e->text() != QStr(text)) e->setText(QStr(text));
}

// Whether the list shows exactly `items`, in that order.
inline bool ShowsItems(const QComboBox* c, const QStringList& items) {
  QStringList now;
  for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
  return now == items;
}

// The list becomes `list` where it shows something else, its signals held while it changes.
inline void SetItems(QComboBox* c, const std::vector<std::string>& list) {
  QStringList items;
  for (const std::string& s : list) items << QStr(s);
  if (ShowsItems(c, items)) return;
  const QSignalBlocker block(c);
  c->clear();
  c->addItems(items);
}

}  // namespace kv
