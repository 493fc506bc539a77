// The drawing half of the toolbox: colour arithmetic, gradient fills, bevelled boxes, arrows,
// the rubber-band frame, clipped bars and areas for charts and the chart's point markers.
// Everything draws on a canvas with its current pen and brush unless it says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVCanvas.h"

namespace kv {

class TBoldLU;

// --- Colours -------------------------------------------------------------------------------
// The arithmetic works on real colours: callers turn system colours into real ones first
// (TCanvas::ColorToRGB); one that slips through is read in the classic light look. Computed
// colours come back palette-relative (high byte 2), which every canvas draws as the colour.

constexpr TColor kPaletteRelative = 0x02000000;

TColor MakeRGB(uint8_t red, uint8_t green, uint8_t blue);
// The three colour bytes as stored.
void SplitRGB(TColor c, int& red, int& green, int& blue);
// The grey of the same brightness: round(0.30 red + 0.58 green + 0.12 blue) in every channel.
TColor ToGrayColor(TColor c);
// Each channel the average of the two, rounded down.
TColor MixColors(TColor a, TColor b);
// Lighter (delta > 0) or darker: what a channel cannot take is halved and given to the others.
TColor ShiftBrightness(TColor c, int delta);
// Six upper-case hexadecimal digits red, green, blue of the stored bytes.
std::string ColorToHexText(TColor c);
// 2 to the power bits x planes; the largest positive 32-bit number from 32 bits on.
int64_t ScreenColorCount(int bitsPerPixel, int planes);

// The stored font description as a canvas draws with it, and back.
TFont CanvasFont(const TFontDesc& font);
TFontDesc FontDescOf(const TFont& font);

// --- Small drawing routines -----------------------------------------------------------------

void SetPoint(int x, int y, TPoint& point);
// LineTo that also sets the end pixel in the pen colour.
void LineToInclusive(TCanvas& canvas, int x, int y);
// A line in the colour with a filled head at (x2, y2), its sides 15 degrees off the line.
void DrawArrowHead(TCanvas& canvas, int x1, int y1, int x2, int y2, uint8_t headLength, TColor color);
// A 1-pixel white outline in exclusive-or: drawing it twice at one place removes it.
void DrawXorFrame(TCanvas& canvas, const TRect& r);
// The box (right column and bottom row included) in the colour, grey at the left and top,
// white at the right and bottom: a sunken field.
void DrawBevelBox(TCanvas& canvas, TColor color, int left, int top, int right, int bottom);
// Orders a <= b and keeps both within low..high; a range wholly outside becomes low..high.
void ClipRange(int low, int high, int& a, int& b);

// --- Gradients ------------------------------------------------------------------------------

// Top to bottom, the bottom row included, in n + 1 bands (n the number of rows, at most 256),
// the last in the bottom colour; equal colours give a plain fill.
void FillGradientRect(TCanvas& canvas, int left, int top, int right, int bottom, TColor topColor,
                      TColor bottomColor);
// A vertical line at x from y1 (colour 1) to y2 (colour 2) in at most 256 steps.
void DrawGradientColumn(TCanvas& canvas, TColor color1, TColor color2, int y1, int y2, int x);
// Solid bands from colour 1 to colour 2. Kind 0: the rectangle in the canvas's brush;
// 1 left to right; 2 top to bottom; 3 from the top left, 4 from the top right corner
// diagonally; 5 from both sides to the middle; 6 from top and bottom to the middle;
// other kinds draw nothing.
void FillGradient(TCanvas& canvas, TColor color1, TColor color2, const TRect& r, int kind);

// --- Chart helpers ----------------------------------------------------------------------------

// A chart bar clipped to `clip`: filled first in the fill colour under a hatched brush, with a
// gradient of kind - 8 from the second colour to the fill colour for kinds above 8, then drawn
// with the canvas's pen and brush. A bar one row high becomes a line.
void FillClippedRect(TCanvas& canvas, const TRect& clip, TColor fillColor, TColor secondColor, int kind,
                     const TRect& bar);
// A four-cornered area clipped to `clip`, filled in the fill colour and then drawn with the
// canvas's pen and brush (hatching, outline). Nothing outside the clip rectangle changes.
void FillClippedPolygon(TCanvas& canvas, const TRect& clip, TColor fillColor, const std::array<TPoint, 4>& corners);
// The visible part, within `clip` (edges included), of a line drawn with the dash plotter,
// starting from the end given first.
void DrawClippedLine(TBoldLU& bold, const TRect& clip, int x1, int y1, int x2, int y2);

// A point marker of shape 1..100 centred on (x, y): size 1 is one pixel in the pen colour;
// fillColor -1 leaves filled shapes open. With antiAlias the lines, circles and triangles are
// blended into `bitmap` (the picture behind the canvas).
void DrawMarker(int x, int y, int size, uint8_t shape, TColor fillColor, TColor penColor, TCanvas& canvas,
                TCanvas* bitmap, bool antiAlias);

}  // namespace kv
