// Chart pictures on this system: the engine's export target over Qt (bitmaps, GIF through
// giflib, PNG, and SVG for both metafile kinds), the clipboard, the chart window's "Opslaan als"
// commands and printing a chart as a job of its own.
#pragma once

#include <QImage>
#include <string>

#include "engine/components/chart/GrafItExport.h"

class QWidget;
class QPrinter;

namespace kv {

class TGrafitBox;

// Writes the picture as a GIF file (at most 256 colours); false when it could not be written.
bool WriteGifFile(const QImage& image, const std::string& fileName);

// The chart of the control as a picture (see TGrafIt::ExportPicture); the control paints again.
bool ExportChartPicture(TGrafitBox& box, const std::string& fileName, uint8_t format, int width, int height,
                        int fontScale, bool gray);

// The chart window's "Opslaan als BMP/GIF/EMF/PNG" (kind 1 BMP, 2 GIF, 3 EMF, 4 PNG): the save
// dialog in `folder` with the chart's title as the name, the overwrite question, then the
// picture in the format of the chosen extension (another extension: the command's format), in
// colour, at 100 % and at the control's size. False when nothing was written.
bool SaveChartPictureAs(TGrafitBox& box, int kind, const std::string& folder, QWidget* parent);

// The chart on paper as a job of its own (see TGrafIt::PrintChart), in millimetres on the
// printer's page; `printer` defaults to the program's printer. The control paints again.
bool PrintChartOnPrinter(TGrafitBox& box, QWidget* parent, int leftMM, int topMM, int widthMM, int heightMM,
                         bool gray, QPrinter* printer = nullptr);

}  // namespace kv
