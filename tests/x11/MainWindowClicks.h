// The main window worked with the pointer on a real desktop: the ribbon (the tab of a command's
// page clicked when another page is shown, then the command's button, as a user opens a window),
// the worksheet's source buttons and "Overschrijving zoeken".
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "X11Desktop.h"
#include "ui/components/ribbon/TRibActionButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/transactions/TZoekOverForm.h"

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

// The source button named `naam`, visible on the worksheet; null when there is none.
inline TKasvoloButton* WorksheetSourceButton(TKasvoloMainForm& form, const char* naam) {
  TWerkblad* w = form.MainView->Werkblad;
  for (int i = 1; i <= w->ButtonCount(); ++i)
    if (TKasvoloButton* b = w->Button(i); b->Kind == bkBron && b->isVisible() && b->Line1() == naam) return b;
  return nullptr;
}

// A search for `word` over every amount ("0"), both fields clicked and typed over as a user does,
// then "Zoeken" clicked.
inline void SearchFor(TZoekOverForm* d, const QString& word) {
  ASSERT_TRUE(OnScreen(d));
  ClickOn(d->BedragEd);
  ASSERT_TRUE(Xdo({"key", "ctrl+a"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "0"}));
  ClickOn(d->ZoekOpdrEd);
  ASSERT_TRUE(Xdo({"key", "ctrl+a"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "20", word}));
  ASSERT_TRUE(RunUntil([&] { return d->ZoekOpdrEd->text() == word && d->BedragEd->text() == "0"; }, 20000));
  ClickOn(d->ZoekBtn);
}

}  // namespace kv::test
