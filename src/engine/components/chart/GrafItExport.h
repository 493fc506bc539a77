// Taking a chart out of the screen: into a picture (a file or the clipboard) and onto the
// printer. The engine draws the chart with its normal drawing on the target's canvas and puts
// itself back as it was afterwards; the window system gives the canvases and writes the files.
#pragma once

#include <cstdint>
#include <string>

#include "engine/components/chart/GraphSettings.h"
#include "engine/platform/KVCanvas.h"

namespace kv {

// The picture formats of an export. The two metafile kinds are both written as a vector
// picture (SVG) on this system; they differ only in how their size is given.
enum TChartPictureFormat : uint8_t {
  cpfEnhancedMetafile = 1,
  cpfMetafile = 2,
  cpfBitmap = 3,
  cpfGif = 4,
  cpfPng = 5,
};

inline bool IsVectorPicture(uint8_t format) { return format == cpfEnhancedMetafile || format == cpfMetafile; }

// What an export draws into. Begin gives the canvas of a new picture of width x height pixels
// whose printed size is sizeMM (hundredths of a millimetre); Finish writes it to the file, or
// puts it on the clipboard when the name is empty (a bitmap for the three pixel formats). Both
// throw std::exception when they fail.
class TChartPictureTarget {
public:
  virtual ~TChartPictureTarget() = default;
  virtual TCanvas& Begin(uint8_t format, int width, int height, TSize sizeHundredthsMM) = 0;
  virtual void Finish(const std::string& fileName) = 0;
};

inline constexpr const char* kExportErrorText = "Fout tijdens het exporteren van de Grafiek! Foutmelding: ";
inline constexpr const char* kChartPrintErrorText = "Fout tijdens het Printen!";

// The font scale of an export is kept as a byte percentage: 0..255, larger ratios clamped.
int ClampFontScale(int percent);
// The font scale of a pixel export from the options dialog: 100 x the smaller of the two
// ratios of picture size to chart size, rounded, clamped to a byte. 100 for an empty chart.
int ExportFontScale(int resolutionX, int resolutionY, int chartWidth, int chartHeight);
// Pixels at the screen's resolution in hundredths of a millimetre, rounded.
int PixelsToHundredthsMM(int pixels, int pixelsPerInch);
// The printed size of a picture of width x height pixels.
TSize PictureSizeHundredthsMM(int width, int height, int pixelsPerInch);
// Every one of the six chart fonts times percent / 100 (whole points, rounded down).
void ScaleChartFonts(TGraphSettings& settings, int percent);

// The format a chosen file name asks for, by its extension in any case: ".PNG", ".GIF",
// ".WMF", ".BMP", ".EMF"; `other` for any other extension.
uint8_t PictureFormatOfFileName(const std::string& fileName, uint8_t other);

}  // namespace kv
