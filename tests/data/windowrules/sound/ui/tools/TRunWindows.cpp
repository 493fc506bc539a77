#include "ui/mainwindow/TKasvoloMainForm.h"

// The run's windows may define the commands' update the engine asks for.
void TRunWindows::UpdateMainActions() { form_.View->Follow(); }
void TRunWindows::Apply() { kv::UpdateMainActions(ctx); }
