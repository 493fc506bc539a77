#include "ui/mainwindow/TOptiesForm.h"

// A launcher that sets the page of the options window after making it.
void TKasvoloMainForm::ShowAlgemeneInstellingen(int page) {
  TOptiesForm form(ctx, this);
  form.Page = page;
  form.exec();
}
