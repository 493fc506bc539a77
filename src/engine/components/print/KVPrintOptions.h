// What the print options dialog "Print Opties" shows and takes: the settings of a job turned
// into the dialog's controls and back, the rules of which controls are enabled, the typed page
// percentage and the page-count estimate. The window only shows these values.
#pragma once

#include <functional>
#include <string>

#include "engine/core/records/TPrintSettingsRec.h"

namespace kv {

// Given the printable size in printer pixels, the dialog's current settings and the space the
// headers take on the first and on every further page, how many pages high and wide a print is.
using TPrintPagesEvent =
    std::function<void(int pageWidthPx, int pageHeightPx, const TPrintSettingsRec& settings, int& pagesHigh,
                       int& pagesWide, int nextPageHeaderPx, int firstPageHeaderPx, int pixelsPerMM)>;

// The dialog's controls as values.
struct TPrintOptionsControls {
  int LeftMargin = 25;  // up-downs of 5..100, step 5
  int RightMargin = 25;
  int TopMargin = 25;
  int BottomMargin = 25;
  bool Portrait = true;
  bool ShowFontPanel = false;
  bool FontAutomatic = true;  // "Automatisch", else "Font"
  int FontPercent = 100;      // 30..200, step 5
  bool ShowPagePanel = false;
  bool OnePageWide = true;    // "Naar 1 pagina breed schalen", else "Handmatig schalen"
  int PagePercent = 100;      // 20..200, step 5
  bool ShowAutoFit = false;
  bool AutoFitColumns = false;
  bool ShowSelectionPanel = false;
  bool PrintSelection = false;
  bool ShowAutoSelection = false;
  bool AutoSelection = false;
  bool ShowHeadersPanel = false;
  bool PrintHeaders = true;   // "Kolomkoppen (op elke pagina) printen" is ticked by default

  // Which controls the choices enable.
  bool PagePercentEnabled() const { return !OnePageWide; }
  bool AutoFitEnabled() const { return OnePageWide; }
  bool FontPercentEnabled() const { return !FontAutomatic; }
};

inline constexpr int kMinFontPercent = 30;
inline constexpr int kMaxFontPercent = 200;
inline constexpr int kMinPagePercent = 20;
inline constexpr int kMaxPagePercent = 200;
inline constexpr int kMinMargin = 5;
inline constexpr int kMaxMargin = 100;

// The controls as the dialog shows them for `settings`: a font or page percentage outside its
// range leaves the control's default.
void LoadPrintOptions(const TPrintSettingsRec& settings, TPrintOptionsControls& c);
// "&Printen starten": every control goes into the settings, those of hidden panels as well.
void StorePrintOptions(const TPrintOptionsControls& c, TPrintSettingsRec& settings);

// A key released in the page-percentage edit: true with the number when the text holds at least
// two characters and a whole number from 30 to 200; anything else is ignored.
bool TypedPagePercent(const std::string& text, int& percent);

// The estimate label: "%" without an estimator, else "% (" wide " x " high " pagina's [bxh])".
std::string PrintEstimateText(const TPrintPagesEvent& estimator, int pageWidthPx, int pageHeightPx,
                              const TPrintSettingsRec& settings, int nextPageHeaderPx, int firstPageHeaderPx,
                              int pixelsPerMM);

}  // namespace kv
