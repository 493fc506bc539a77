/*
 * Stores the window data before the base class closes, then emits FormClosed.
 */
#include "ui/tools/TBesideForm.h"

#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

void TBesideForm::done(int result) {
  StoreWindowData();
  WriteFormData(this, Tag(), FormDataBuf);
  TKZStandaardForm::done(result);
  emit FormClosed();
}

}  // namespace kv
