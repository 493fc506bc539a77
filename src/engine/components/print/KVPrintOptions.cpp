/*
 * Copies a job's stored print settings into the option dialog's controls and back, checks a
 * percentage typed by hand and words the page-count label. Loading skips stored percentages
 * outside the controls' ranges, while storing writes the control values as they stand. No state is
 * kept here: the caller's settings and controls carry everything.
 */
#include "engine/components/print/KVPrintOptions.h"

#include <cctype>

namespace kv {

void LoadPrintOptions(const TPrintSettingsRec& s, TPrintOptionsControls& c) {
  c.LeftMargin = s.LeftMargin;
  c.RightMargin = s.RightMargin;
  c.TopMargin = s.TopMargin;
  c.BottomMargin = s.BottomMargin;
  c.Portrait = s.Portrait != 0;
  c.ShowFontPanel = s.ShowFontScale != 0;
  // A stored 0, for example, fails this test, so a freshly built control set stays at 100.
  if (s.FontScale >= kMinFontPercent && s.FontScale <= kMaxFontPercent) c.FontPercent = s.FontScale;
  c.FontAutomatic = s.AutoFontScale != 0;
  c.ShowPagePanel = s.ShowPageScale != 0;
  if (s.PageScale >= kMinPagePercent && s.PageScale <= kMaxPagePercent) c.PagePercent = s.PageScale;
  c.OnePageWide = s.OnePageWide != 0;
  c.ShowAutoFit = s.ShowAutoFitColumns != 0;
  c.AutoFitColumns = s.AutoFitColumns != 0;
  c.ShowSelectionPanel = s.ShowPrintSelection != 0;
  c.PrintSelection = s.PrintSelection != 0;
  c.ShowAutoSelection = s.ShowAutoSelection != 0;
  c.AutoSelection = s.AutoSelection != 0;
  c.ShowHeadersPanel = s.ShowPrintHeaders != 0;
  c.PrintHeaders = s.PrintHeaders != 0;
}

// The Show flags are not written back, so the settings keep which panels the dialog offers.
void StorePrintOptions(const TPrintOptionsControls& c, TPrintSettingsRec& s) {
  s.Portrait = c.Portrait ? 1 : 0;
  // Both percentages fit a byte as long as the controls keep to their maximum of 200.
  s.FontScale = static_cast<uint8_t>(c.FontPercent);
  s.PageScale = static_cast<uint8_t>(c.PagePercent);
  s.PrintSelection = c.PrintSelection ? 1 : 0;
  s.AutoFontScale = c.FontAutomatic ? 1 : 0;
  s.AutoFitColumns = c.AutoFitColumns ? 1 : 0;
  s.OnePageWide = c.OnePageWide ? 1 : 0;
  s.PrintHeaders = c.PrintHeaders ? 1 : 0;
  s.AutoSelection = c.AutoSelection ? 1 : 0;
  s.LeftMargin = c.LeftMargin;
  s.RightMargin = c.RightMargin;
  s.TopMargin = c.TopMargin;
  s.BottomMargin = c.BottomMargin;
}

bool TypedPagePercent(const std::string& text, int& percent) {
  // At most four digits keep n at 9999 or below, so the sum cannot overflow; "0150" passes as 150.
  if (text.size() < 2 || text.size() > 4) return false;
  int n = 0;
  for (char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    n = n * 10 + (ch - '0');
  }
  if (n < 30 || n > 200) return false;
  percent = n;
  return true;
}

std::string PrintEstimateText(const TPrintPagesEvent& estimator, int pageWidthPx, int pageHeightPx,
                              const TPrintSettingsRec& settings, int nextPageHeaderPx, int firstPageHeaderPx,
                              int pixelsPerMM) {
  if (!estimator) return "%";
  int high = 0;
  int wide = 0;
  // The estimator gives height before width, but the label puts width first: 3 high and 2 wide
  // reads "% (2 x 3 pagina's [bxh])".
  estimator(pageWidthPx, pageHeightPx, settings, high, wide, nextPageHeaderPx, firstPageHeaderPx, pixelsPerMM);
  return "% (" + std::to_string(wide) + " x " + std::to_string(high) + " pagina's [bxh])";
}

}  // namespace kv
