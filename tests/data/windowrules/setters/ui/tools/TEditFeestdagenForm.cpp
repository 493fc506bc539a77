#include "ui/tools/TFDEditForm.h"

// A window that gives the day dialog it made its day by a setter before showing it.
void TEditFeestdagenForm::ChangeDay() {
  TFDEditForm dialog(ctx_, this);
  dialog.SetDay(ctx_.Feestdagen->Item(nr));
  if (dialog.exec() != QDialog::Accepted) return;
}
