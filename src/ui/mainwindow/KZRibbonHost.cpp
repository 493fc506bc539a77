/*
 * Supplies ribbon settings and gradient colours from the current Windows() table; without a table
 * there are no settings and the base class gives the colours.
 */
#include "ui/mainwindow/KZRibbonHost.h"

#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

TRibSettingsArray* TProgramRibbonHost::RibSettings() {
  const TKZWindows* w = Windows();
  return w ? w->RibSettings : nullptr;
}

TColor TProgramRibbonHost::RibGradientColor1() const {
  const TKZWindows* w = Windows();
  return w ? static_cast<TColor>(w->RibGradientColor1) : TRibbonHost::RibGradientColor1();
}

TColor TProgramRibbonHost::RibGradientColor2() const {
  const TKZWindows* w = Windows();
  return w ? static_cast<TColor>(w->RibGradientColor2) : TRibbonHost::RibGradientColor2();
}

void InstallProgramRibbonHost() {
  // Static, so the installed pointer outlives this call.
  static TProgramRibbonHost host;
  InstallRibbonHost(&host);
}

}  // namespace kv
