// The base of the windows with a ribbon: the ribbon "RibPageControl1" with its two picture lists,
// the window's commands declared in a table and the buttons of a panel from a list
// (`TRibbonCommands`), the program's ribbon settings loaded when the ribbon is built and stored
// once as the window closes (or goes without closing), the user's ribbon colours and fonts
// applied on showing, and the keyboard control told of every released key.
#pragma once

#include <span>

#include "ui/components/controls/TKZStandaardForm.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibbonCommands.h"

class QKeyEvent;

namespace kv {

class TPNGImageList_GrayDisable;
class TRibPageControl;
struct TOpties;

class TRibbonForm : public TKZStandaardForm, public TRibbonCommands {
  Q_OBJECT
public:
  explicit TRibbonForm(QWidget* owner = nullptr, int tag = 0);
  ~TRibbonForm() override;

  TRibPageControl* RibPageControl1 = nullptr;
  TPNGImageList_GrayDisable* PNGImageList = nullptr;
  TPNGImageList_GrayDisable* PNGImageList_16 = nullptr;

  // Stores the ribbon's settings (once), then closes. A window that keeps state of its own
  // stores it first and calls this last.
  void done(int result) override;

protected:
  // The ribbon "RibPageControl1" for the window's tag in the theme of the display settings, its
  // picture lists holding one picture per glyph.
  void NewRibbon(int tag, const TRegionalSettings& regional, std::span<const TRibbonGlyph> glyphs, double scale);
  // After the pages are built: the ribbon ready (with its help page, where given), the contents
  // kept below it, the captions centred for the style, and the program's stored settings of its
  // tag on it.
  void FinishRibbon(int helpContext = 0);
  // On showing: the user's ribbon colours and font, the panels of page `page` scaled.
  void ShowRibbon(const TOpties& settings, int page);
  // The ribbon's settings into the program's table, once.
  void StoreRibbon();
  bool RibbonStored() const { return ribbonStored_; }

  void FormKeyUp(QKeyEvent* event) override;

private:
  bool ribbonStored_ = false;
};

}  // namespace kv
