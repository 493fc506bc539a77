/*
 * Forwards a source's refresh to the worksheet and does nothing without one.
 */
#include "mainwindow/TWerkbladDialogHost.h"

#include "mainwindow/TWerkblad.h"

namespace kv {

void TWerkbladDialogHost::UpdateBron(int bron) {
  if (werkblad_) werkblad_->UpdateBron(bron);
}

}  // namespace kv
