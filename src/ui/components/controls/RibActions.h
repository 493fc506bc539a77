// What the ribbon needs of an action beyond Qt's: the index of its picture in the window's
// image lists (the large list for ribbon buttons, the small one for menus and the toolbar).
// Actions are found by their objectName, the name the ribbon settings store.
#pragma once

#include <QAction>
#include <QVariant>

namespace kv {

inline constexpr const char* kActionImageIndexProperty = "ImageIndex";

// -1 when the action has no picture.
inline int ActionImageIndex(const QAction* a) {
  if (!a) return -1;
  const QVariant v = a->property(kActionImageIndexProperty);
  return v.isValid() ? v.toInt() : -1;
}

inline void SetActionImageIndex(QAction* a, int index) {
  if (!a) return;
  a->setProperty(kActionImageIndexProperty, index);
  emit a->changed();
}

}  // namespace kv
