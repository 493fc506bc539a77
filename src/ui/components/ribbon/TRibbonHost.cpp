/*
 * Gives ribbons access to the program's settings table and colours through one replaceable host.
 * Loading and storing ask the current host for its table at each call and do nothing when it is
 * null.
 */
#include "ui/components/ribbon/TRibbonHost.h"

#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/RibButton.h"

namespace kv {

namespace {
TRibbonHost noHost;
// Not owned: an installed host must stay alive until another one or nullptr replaces it.
TRibbonHost* installedHostRibbonHost = nullptr;
}  // namespace

void InstallRibbonHost(TRibbonHost* host) { installedHostRibbonHost = host; }

TRibbonHost& RibbonHost() { return installedHostRibbonHost ? *installedHostRibbonHost : noHost; }

void LoadProgramRibSettings(TRibPageControl& ribbon) {
  if (const TRibSettingsArray* table = RibbonHost().RibSettings()) LoadRibSettings(*table, ribbon);
}

void StoreProgramRibSettings(TRibPageControl& ribbon) {
  if (TRibSettingsArray* table = RibbonHost().RibSettings()) StoreRibSettings(*table, ribbon);
}

void ApplyProgramRibbonColors(TRibPageControl& ribbon, const TOpties& o) {
  ApplyRibbonColors(ribbon, o, RibbonHost().RibGradientColor1(), RibbonHost().RibGradientColor2());
}

}  // namespace kv
