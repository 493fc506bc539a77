// Enter as Tab: in the controls a window names, Enter (the main key or the keypad's) without
// Shift, Ctrl or Alt moves the focus on to the next control that takes Tab, as Tab does, instead
// of pressing the window's default button. A combo box whose list is open keeps its Enter.
#pragma once

#include <initializer_list>

class QObject;
class QWidget;

namespace kv {

// Watches `controls` for the life of `owner`.
void InstallEnterAsTab(QObject* owner, std::initializer_list<QWidget*> controls);

// The next control after `from` in the focus chain that is visible, enabled and takes Tab;
// `from` itself when there is none.
QWidget* NextTabControl(QWidget* from);

}  // namespace kv
