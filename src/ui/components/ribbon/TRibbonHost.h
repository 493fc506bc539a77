// What the ribbon of a window asks of the program around it: the one table in which the program
// keeps the state of all its ribbons (quick-access toolbar, options, hidden panels and pages, by
// each ribbon's tag) and the user's two ribbon colours. The program installs its host once at
// start (the window tests install the same one); without a host a ribbon keeps what its window
// built, stores nothing and takes the plain colours.
#pragma once

#include "engine/components/ribbon/RibSettings.h"
#include "engine/core/records/KVOpties.h"
#include "engine/platform/KVColors.h"

namespace kv {

class TRibPageControl;

class TRibbonHost {
public:
  virtual ~TRibbonHost() = default;
  // The program's table of ribbon settings; null when there is no program.
  virtual TRibSettingsArray* RibSettings() { return nullptr; }
  // The two gradient colours of the ribbon panels (0x00BBGGRR).
  virtual TColor RibGradientColor1() const { return 0xFFFFFF; }
  virtual TColor RibGradientColor2() const { return 0xF0F0F0; }
};

// Installs the host every ribbon uses from now on; nullptr restores the host that does nothing.
void InstallRibbonHost(TRibbonHost* host);
TRibbonHost& RibbonHost();

// The stored settings of the ribbon's tag from the program's table onto the ribbon; nothing
// without a table.
void LoadProgramRibSettings(TRibPageControl& ribbon);
// The ribbon's present state into the program's table; nothing without a table.
void StoreProgramRibSettings(TRibPageControl& ribbon);
// The settings' panel colours, keyboard key, toolbar gradient and font with the program's two
// ribbon colours onto the ribbon (ApplyRibbonColors).
void ApplyProgramRibbonColors(TRibPageControl& ribbon, const TOpties& o);

}  // namespace kv
