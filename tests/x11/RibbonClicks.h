// The main window's ribbon worked with the pointer on a real desktop: the tab of a command's page
// clicked when another page is shown, then the command's button, as a user opens a window.
#pragma once

#include <QAction>

#include "X11Desktop.h"
#include "ui/components/ribbon/TRibActionButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/mainwindow/TKasvoloMainForm.h"

namespace kv::test {

// The ribbon's button of command `command` (its action's name); null when the ribbon has none.
inline TRibActionButton* RibbonButtonOf(TKasvoloMainForm& form, const char* command) {
  for (TRibActionButton* b : form.Ribbon->findChildren<TRibActionButton*>())
    if (b->Action() && b->Action()->objectName() == QLatin1String(command)) return b;
  return nullptr;
}

// Clicks the ribbon's button of `command`, its page's tab first when that page is not shown.
inline void ClickRibbonCommand(TKasvoloMainForm& form, const char* command) {
  TRibActionButton* button = RibbonButtonOf(form, command);
  ASSERT_NE(button, nullptr) << command;
  if (!button->isVisible()) {
    TRibPage* page = nullptr;
    for (QWidget* w = button; w && !page; w = w->parentWidget()) page = qobject_cast<TRibPage*>(w);
    ASSERT_NE(page, nullptr) << command;
    PointerTo(form.Ribbon->mapToGlobal(form.Ribbon->TabRect(page->PageIndex()).center()));
    ClickWherePointerIs();
    ASSERT_TRUE(RunUntil([button] { return button->isVisible(); })) << command;
  }
  ClickOn(button);
}

}  // namespace kv::test
