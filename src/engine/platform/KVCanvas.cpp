/*
 * Creates filled images and draws connected lines.
 */
#include "engine/platform/KVCanvas.h"

namespace kv {

// A negative size becomes 0, which leaves no pixels.
TPixelImage::TPixelImage(int width, int height, TColor fill)
    : Width(width > 0 ? width : 0),
      Height(height > 0 ? height : 0),
      Pixels(static_cast<std::size_t>(Width) * Height, fill) {}

void TCanvas::LineTo(int x, int y) {
  DrawLine(penPos_.X, penPos_.Y, x, y);
  penPos_ = {x, y};
}

}  // namespace kv
