#include "ui/mainwindow/TKasvoloMainForm.h"

// The windows get what they need when they are made; what they end with is read afterwards.
void TKasvoloMainForm::ShowAlgemeneInstellingen(int page) {
  TOptiesForm form(ctx, page, this);
  if (form.exec() == QDialog::Accepted && form.Page == page) Apply();
  TFirstUseForm welcome({startup.FirstRun, ShowHelp, true}, this);
  welcome.exec();
  startup.FirstRun = welcome.FirstRun;
}
