// The main window's ribbon: the actions of the main window's commands (named as the ribbon
// settings and the toolbar know them), and the fourteen pages with their panels and buttons.
// The actions start disabled; the main window connects each to its command and enables it.
#pragma once

#include <QString>

#include "ui/components/controls/RibMenus.h"

class QAction;
class QWidget;

namespace kv {

class TRibPageControl;

// The main window's ribbon has tag 1; the "Tools" page is page 13.
inline constexpr int kMainRibbonTag = 1;
inline constexpr int kMainToolsPage = 13;

// Creates the actions on `window` and the ribbon (with its image lists) on it, and loads it
// (Loaded). The window then applies its settings and calls UpdateFonts when it is shown.
TRibPageControl* CreateMainRibbon(QWidget* window, const TRibTheme& theme);

// The main window's action of that name, or null.
QAction* MainAction(const QWidget* window, const QString& name);

// A command the main window has wired to its window; only such a command is ever enabled.
void MarkWiredAction(QAction* action);
bool IsWiredAction(const QAction* action);

// Enables a wired command as the book allows, or greys it with its screen tip saying why
// (`reason`, a line below the command's own tip).
void SetMainActionEnabled(QAction* action, bool enabled, const QString& reason);

}  // namespace kv
