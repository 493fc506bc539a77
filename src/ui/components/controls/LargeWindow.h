// A window that shows a list, a chart, a worksheet or a file takes, when the book keeps no
// placement of it yet, the default share of the screen (ReadFormData); every other dialog of
// the program opens at the size of what it holds, over the window that opened it.
#pragma once

#include <QVariant>
#include <QWidget>

namespace kv {

inline constexpr const char* kLargeWindowProperty = "KVLargeWindow";

inline void MarkLargeWindow(QWidget* window) { window->setProperty(kLargeWindowProperty, true); }
inline bool IsLargeWindow(const QWidget* window) { return window->property(kLargeWindowProperty).toBool(); }

}  // namespace kv
