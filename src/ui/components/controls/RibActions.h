// What the ribbon needs of an action beyond Qt's: the index of its picture in the window's
// image lists (the large list for ribbon buttons, the small one for menus and the toolbar).
// Actions are found by their objectName, the name the ribbon settings store.
#pragma once

#include <QAction>
#include <QString>
#include <QVariant>

#include "engine/components/ribbon/RibLayout.h"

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

// A window's command as its ribbon shows it: named `name`, working while the window is active,
// its screen tip the header (the caption on one line when none is given) above `tip`, and the
// status line's "<F1> voor Help".
inline QAction* NewWindowAction(QObject* window, const char* name, const QString& caption, const char* tip,
                                const QString& header = QString()) {
  auto* a = new QAction(caption, window);
  a->setObjectName(name);
  a->setShortcutContext(Qt::WindowShortcut);
  a->setToolTip((header.isNull() ? QString::fromStdString(RibMenuCaption(caption.toStdString())) : header) + "\n" +
                QString::fromUtf8(tip));
  a->setStatusTip("<F1> voor Help");
  return a;
}

}  // namespace kv
