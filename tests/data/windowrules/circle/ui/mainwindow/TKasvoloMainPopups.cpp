// The view's popup menus, asking the main window for the launchers.
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"

void TKasvoloMainView::ShowPopup() { form_.Lists->Show(); }
