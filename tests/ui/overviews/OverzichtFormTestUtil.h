// What the tests of the overview windows share: a worksheet button of a kind, and a right click
// on a button that chooses an item of its menu.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "MouseUtil.h"
#include "engine/core/KZAppState.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TWerkblad.h"

namespace kv {

// A right click on the button that chooses the menu item `text`.
inline std::function<void()> OverzichtButtonMenuItem(TKasvoloButton* button, const char* text) {
  return [button, text]() {
    std::function<void(int)> look = [text, &look](int tries) {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) {
        if (tries > 0) QTimer::singleShot(10, [&look, tries]() { look(tries - 1); });
        return;
      }
      for (QAction* a : menu->actions())
        if (a->text() == text) {
          EXPECT_TRUE(a->isEnabled()) << text;
          a->trigger();
        }
      menu->close();
    };
    QTimer::singleShot(10, [&look]() { look(3000); });
    test::SendMouse(button, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
    test::SendMouse(button, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
  };
}

inline TKasvoloButton* OverzichtButton(TKasvoloMainForm& form, TButtonKind kind) {
  for (int i = 1; i <= form.Werkblad->ButtonCount(); ++i)
    if (TKasvoloButton* b = form.Werkblad->Button(i); b->Kind == kind && b->isVisible()) return b;
  return nullptr;
}

}  // namespace kv
