// Anti-aliased lines, thick lines, rings and discs drawn straight into the pixels of a picture,
// each pixel blended between the colour and what is already there. The picture is a canvas
// whose pixels can be read; the centre of pixel (x, y) lies at integer x, y.
#pragma once

#include "engine/platform/KVCanvas.h"

namespace kv {

// A smooth line, both end pixels included. Horizontal and vertical lines are plain pen lines
// in the colour; exact diagonals put 206/256 of the colour on the diagonal and 46/256 on the
// pixel at either side; other lines share the colour between the two pixels nearest to the
// line at every step along the longer axis.
void AALine(TCanvas& bitmap, int x1, int y1, int x2, int y2, TColor color);

// `width` parallel smooth lines, offset across the line from -width/2 on (vertically for lines
// flatter than 45 degrees, horizontally for steeper ones).
void AAThickLine(TCanvas& bitmap, int x1, int y1, int x2, int y2, TColor color, int width);

// A circle outline of `penWidth` pixels centred on the radius.
void AARing(TCanvas& bitmap, int cx, int cy, int radius, int penWidth, TColor color);

// A filled circle with an outline; nothing when the centre lies outside the picture.
void AADisc(TCanvas& bitmap, int cx, int cy, int radius, int penWidth, TColor penColor, TColor fillColor);

// As AADisc, only the quarters whose flag is set; a straight edge closes a drawn quarter where
// it meets an undrawn one.
void AAPartialDisc(TCanvas& bitmap, int cx, int cy, bool upperLeft, bool lowerLeft, bool lowerRight,
                   bool upperRight, TColor fillColor, TColor penColor, int penWidth, int radius);

}  // namespace kv
