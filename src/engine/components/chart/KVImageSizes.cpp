// The sizes of the picture windows (see KVImageSizes.h).
#include "engine/components/chart/KVImageSizes.h"

#include <algorithm>
#include <cmath>

namespace kv {

TSize ViewerClientSize(int pictureWidth, int pictureHeight, int workWidth, int workHeight, TSize current) {
  // Both limits are strict: in a work area of 1000 x 800 a picture of 939 x 719 gives 939 x 756,
  // while a width of 940 keeps `current`.
  if (pictureWidth < workWidth - 60 && pictureHeight < workHeight - 80)
    return {std::max(pictureWidth, kViewerMinClientWidth), pictureHeight + kViewerExtraHeight};
  return current;
}

TSize ThumbnailSize(int pictureWidth, int pictureHeight, int freeHeight, int clientWidth) {
  // Zero sizes stop here, before they could become divisors below.
  if (pictureWidth <= 0 || pictureHeight <= 0 || freeHeight <= 0 || clientWidth <= 0) return {0, 0};
  // Half to even: the default rounding mode of nearbyint.
  const auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
  const double a = static_cast<double>(pictureHeight) / pictureWidth;
  // A picture of 800 x 600 in a height of 150 and a width of 300 compares 0.75 with 0.5 and
  // becomes 200 x 150.
  if (a >= static_cast<double>(freeHeight) / clientWidth)
    return {round(static_cast<double>(freeHeight) * pictureWidth / pictureHeight), freeHeight};
  return {clientWidth, round(static_cast<double>(pictureHeight) * clientWidth / pictureWidth)};
}

}  // namespace kv
