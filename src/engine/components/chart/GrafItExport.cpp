// The chart into a picture and onto the printer (see GrafItExport.h).
#include "engine/components/chart/GrafItExport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "engine/components/chart/GrafItComp.h"
#include "engine/components/controls/FormText.h"
#include "engine/components/print/KVPrintDevice.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/platform/ODialog.h"

namespace kv {

// Redraws the chart on a borrowed canvas, either a picture target or a printer page, and then puts
// the screen state back. ExportPicture and PrintChart follow the same path: switch ReadyToDraw
// off, save OuterRect, canvas_, scaleUnit_ and the settings, adapt them to the new surface, call
// Draw, restore everything and draw once more for the screen. PushSettings must come before any
// change to Settings, and PopSettings must match it on success and failure alike. The free
// functions supply the sizes, font percentages and format codes for an export.
int ClampFontScale(int percent) { return std::clamp(percent, 0, 255); }

int ExportFontScale(int resolutionX, int resolutionY, int chartWidth, int chartHeight) {
  if (chartWidth <= 0 || chartHeight <= 0) return 100;
  // The smaller ratio wins so that text fits the tighter direction: 1600 x 900 for a chart of 800
  // x 600 gives ratios 2.0 and 1.5, so 150.
  const double ratio = std::min(static_cast<double>(resolutionX) / chartWidth,
                                static_cast<double>(resolutionY) / chartHeight);
  const double pct = std::round(100.0 * ratio);
  // The double is limited before the cast because converting a value outside int's range is
  // undefined; a ratio of 5 gives 500, then 256 here and finally 255.
  return ClampFontScale(static_cast<int>(std::clamp(pct, -1.0, 256.0)));
}

int PixelsToHundredthsMM(int pixels, int pixelsPerInch) {
  if (pixelsPerInch <= 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(pixels) * 2540.0 / pixelsPerInch));
}

TSize PictureSizeHundredthsMM(int width, int height, int pixelsPerInch) {
  return {PixelsToHundredthsMM(width, pixelsPerInch), PixelsToHundredthsMM(height, pixelsPerInch)};
}

// The product is taken in 64 bits so that a large size cannot overflow before the division. Size
// 11 at 150 percent becomes 16.
void ScaleChartFonts(TGraphSettings& s, int percent) {
  for (FontRecord* f : {&s.TitleFont, &s.SubTitleFont, &s.ValueLabelFont, &s.AxisTitleFont, &s.AxisLabelFont,
                        &s.LegendFont})
    f->Size = static_cast<int32_t>(static_cast<int64_t>(f->Size) * percent / 100);
}

uint8_t PictureFormatOfFileName(const std::string& fileName, uint8_t other) {
  const auto dot = fileName.find_last_of('.');
  const auto slash = fileName.find_last_of("/\\");
  // A dot before the last slash belongs to a folder, so "my.charts/sales" has no extension and
  // yields `other`.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return other;
  std::string ext = fileName.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  if (ext == ".PNG") return cpfPng;
  if (ext == ".GIF") return cpfGif;
  if (ext == ".WMF") return cpfMetafile;
  if (ext == ".BMP") return cpfBitmap;
  if (ext == ".EMF" || ext == ".SVG") return cpfEnhancedMetafile;
  return other;
}

bool TGrafIt::ExportPicture(TChartPictureTarget& target, const std::string& fileName, uint8_t format, int width,
                            int height, int fontScale, bool gray) {
  const TRect keptOuter = OuterRect;
  ReadyToDraw = false;
  PushSettings();
  TCanvas* const keptCanvas = canvas_;
  const bool keptAntiAlias = AntiAlias;
  const int keptUnit = scaleUnit_;
  bool ok = true;
  try {
    TCanvas& canvas =
        target.Begin(format, width, height, PictureSizeHundredthsMM(width, height, ScreenPixelsPerInch));
    // Only pixel pictures get their fonts scaled; a vector picture keeps the chart's own font
    // sizes and is drawn without anti-aliasing.
    if (IsVectorPicture(format)) AntiAlias = false;
    else ScaleChartFonts(Settings, ClampFontScale(fontScale));
    canvas_ = &canvas;
    OuterRect = TRect{0, 0, width - RightMargin - 20, height - 10};
    // Whole pixels per millimetre, roughly, as in PrintChart: 96 pixels per inch gives 3. The
    // lower bound keeps the unit from becoming 0.
    scaleUnit_ = std::max(1, ScreenPixelsPerInch / 26);
    if (gray) MakeGray();
    ReadyToDraw = true;
    Draw();
    ReadyToDraw = false;
    canvas_ = keptCanvas;  // the picture's canvas belongs to the target, which may free it now
    target.Finish(fileName);
  } catch (const std::exception& e) {
    ok = false;
    ShowError(std::string(kExportErrorText) + e.what());
  }
  AntiAlias = keptAntiAlias;
  canvas_ = keptCanvas;
  OuterRect = keptOuter;
  scaleUnit_ = keptUnit;
  PopSettings();
  ReadyToDraw = true;
  Draw();
  if (ok) {
    if (fileName.empty()) ShowInformation("Grafiek naar het klembord gekopieerd.");
    else ShowInformation("Grafiek bewaard als " + fileName);
  }
  return ok;
}

bool TGrafIt::PrintChart(TPrintDevice& device, TPrintWindows& windows, int left, int top, int width, int height,
                         bool frame, bool gray, const std::string& title, bool ownJob) {
  const TRect keptOuter = OuterRect;
  ReadyToDraw = false;
  PushSettings();
  TCanvas* const keptCanvas = canvas_;
  const int keptUnit = scaleUnit_;
  const int mm = device.PageWidthMM();
  // Printer pixels per millimetre, in whole numbers: 4800 pixels over 203 mm gives 23. A page
  // width of 0 mm falls back to 1 instead of dividing by zero.
  const int p = std::max(1, mm > 0 ? device.PageWidth() / mm : 1);
  scaleUnit_ = p;
  OuterRect = TRect{left, top, left + width - RightMargin * p / 3, top + height};
  // A printer of fewer than five pixels a millimetre would scale every line to nothing.
  ScaleLineWidths(std::max(1, p / 5));
  if (gray) MakeGray();
  bool ok = true;
  bool shown = false;
  try {
    // With ownJob false the caller owns the document, so this method neither begins, ends nor
    // aborts it.
    if (ownJob) {
      windows.ShowProgress();
      shown = true;
      device.BeginDoc();
    }
    TCanvas& c = device.Canvas();
    canvas_ = &c;
    if (!title.empty()) {
      c.Font = TFont{"Arial", 11, clBlack, 0};
      c.Brush.Style = TBrushStyle::bsClear;
      FormTextOut(c, OuterRect.Left, OuterRect.Top, title, false);
      OuterRect.Top += c.TextHeight("fg") * 5 / 4;
    }
    if (frame) {
      c.Pen = TPen{clBlack, std::max<int>(1, Settings.BorderWidth), TPenStyle::psSolid, TPenMode::pmCopy};
      c.Brush.Style = TBrushStyle::bsClear;
      c.Rectangle(OuterRect.Left, OuterRect.Top, OuterRect.Right, OuterRect.Bottom);
      // The frame is drawn on the full rectangle first; the chart then moves inside it, by 2 mm on
      // three sides and by the width of three digits on the right.
      OuterRect.Right -= c.TextWidth("000");
      OuterRect.Left += 2 * p;
      OuterRect.Top += 2 * p;
      OuterRect.Bottom -= 2 * p;
    }
    ReadyToDraw = true;
    Draw();
    ReadyToDraw = false;
    if (ownJob) device.EndDoc();
  } catch (const std::exception&) {
    ok = false;
    if (ownJob && device.Printing()) device.Abort();  // no half chart reaches the printer
    ShowError(kChartPrintErrorText);
  }
  if (shown) windows.CloseProgress();
  scaleUnit_ = keptUnit;
  PopSettings();
  OuterRect = keptOuter;
  canvas_ = keptCanvas;
  ReadyToDraw = true;
  Draw();
  return ok;
}

}  // namespace kv
