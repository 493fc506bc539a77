// The program's ribbon host: the main window's table of ribbon settings and the user's two
// ribbon colours for the ribbons of the other windows. Installed with the program's form host.
#pragma once

#include "ui/components/ribbon/TRibbonHost.h"

namespace kv {

class TProgramRibbonHost : public TRibbonHost {
public:
  TRibSettingsArray* RibSettings() override;
  TColor RibGradientColor1() const override;
  TColor RibGradientColor2() const override;
};

void InstallProgramRibbonHost();

}  // namespace kv
