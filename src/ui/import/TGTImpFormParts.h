// What the two halves of the import window share: colours, texts and the small shapes of the
// bar's legend.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <string>

#include "engine/import/KVImportOptions.h"
#include "engine/platform/KVColors.h"
#include "ui/platform/QtCanvas.h"

namespace kv::detail {

inline QColor Colour(TColor c) { return ToQColor(c, TSystemColors{}); }

inline std::string RemoveDoubleBlanks(std::string s) {
  std::size_t at;
  while ((at = s.find("  ")) != std::string::npos) s.erase(at, 1);
  return s;
}

inline void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

inline QLabel* Shape(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setFixedSize(16, 12);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Box);
  return l;
}

inline void FillShape(QLabel* l, TColor c) {
  QPalette p = l->palette();
  p.setColor(QPalette::Window, Colour(c));
  l->setPalette(p);
}

// The formats whose description comes in the single memo.
inline bool DescriptionInMemo(int slot, bool filterLoaded) { return ShowsDescriptionMemo(slot, filterLoaded); }


}  // namespace kv::detail
