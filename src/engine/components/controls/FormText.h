// Texts with raised and lowered characters, for units (m$3), formulas (H#2O) and the exponents
// of axis labels: "$" raises the character after it, "#" lowers it; the marker is not drawn.
#pragma once

#include <string>

#include "engine/platform/KVCanvas.h"

namespace kv {

// The text at (x, y) in the canvas font; with `centre` the text is centred on x. A marker at the
// very end marks nothing and is left out.
void FormTextOut(TCanvas& canvas, int x, int y, const std::string& text, bool centre);
// The same running upwards, turned a quarter turn counter-clockwise, from (x, y).
void FormTextOutVertical(TCanvas& canvas, int x, int y, const std::string& text, bool centre);
// Half the width of the text without its markers, less a third of a digit's width per marker.
int FormTextHalfWidth(TCanvas& canvas, const std::string& text);
// The whole text raised: "$" before every character.
std::string FormTextSuperscript(const std::string& text);

}  // namespace kv
