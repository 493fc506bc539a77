/*
 * Carries a window's ribbon through its life: NewRibbon creates it, the window builds its pages,
 * FinishRibbon completes it and loads the stored settings, and ShowRibbon applies colours, fonts
 * and scaling. FinishRibbon and ShowRibbon use the ribbon without a null test, so NewRibbon must
 * have run. Storing happens through done or, failing that, the destructor.
 */
#include "ui/components/ribbon/TRibbonForm.h"

#include <QAction>
#include <QKeyEvent>

#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/LargeWindow.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"

namespace kv {

TRibbonForm::TRibbonForm(QWidget* owner, int tag)
    : TKZStandaardForm(owner, tag), TRibbonCommands(*this, RibPageControl1) {
  MarkLargeWindow(this);
}

TRibbonForm::~TRibbonForm() {
  // The children, the ribbon among them, go only after this: the settings are still whole.
  StoreRibbon();
}

void TRibbonForm::done(int result) {
  StoreRibbon();
  TKZStandaardForm::done(result);
}

void TRibbonForm::StoreRibbon() {
  // After done has stored, the destructor's call ends here. Without a ribbon the flag stays false,
  // so a ribbon made later can still be stored.
  if (ribbonStored_ || !RibPageControl1) return;
  ribbonStored_ = true;
  StoreProgramRibSettings(*RibPageControl1);
}

void TRibbonForm::NewRibbon(int tag, const TRegionalSettings& regional, std::span<const TRibbonGlyph> glyphs,
                            double scale) {
  RibPageControl1 = new TRibPageControl(this);
  SetUpWindowRibbon(*RibPageControl1, tag, regional, this, glyphs, scale, PNGImageList, PNGImageList_16);
}

void TRibbonForm::FinishRibbon(int helpContext) {
  RibPageControl1->Loaded();
  if (helpContext) SetHelpContext(this, helpContext);
  KeepContentsBelowRibbon(this, *RibPageControl1);
  CenterActionCaptions(this, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
}

void TRibbonForm::ShowRibbon(const TOpties& settings, int page) {
  ApplyProgramRibbonColors(*RibPageControl1, settings);
  RibPageControl1->UpdateFonts();
  RibPageControl1->ScalePanels(page);
}

void TRibbonForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  // A key can be released before NewRibbon has run.
  if (RibPageControl1) RibPageControl1->KeyboardControlKeyReleased(event);
}

}  // namespace kv
