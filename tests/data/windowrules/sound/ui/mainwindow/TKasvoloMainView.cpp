#include "ui/mainwindow/TKasvoloMainView.h"

// The view follows the channel; it does not call UpdateMainActions() nor NotifySourceChanged(book, 1).
bool TKasvoloMainView::eventFilter(QObject*, QEvent*) { return false; }
