// The sizes of the two picture windows: the viewer "Afbeeldingen" fits its client area to a
// picture that fits the screen, and "Maak Bitmap" fits a reduced copy into its free area.
#pragma once

#include "engine/platform/KVCanvas.h"

namespace kv {

inline constexpr int kViewerMinClientWidth = 472;
inline constexpr int kViewerExtraHeight = 37;  // the bottom panel

// The viewer's client size for a picture: the picture's width (at least 472) and its height
// plus the bottom panel, when the picture is less wide than the work area minus 60 and less
// high than the work area minus 80; otherwise `current`.
TSize ViewerClientSize(int pictureWidth, int pictureHeight, int workWidth, int workHeight, TSize current);

// The reduced copy of a picture in a free area of freeHeight x clientWidth pixels: as high as
// the area when the picture is relatively higher than the area, otherwise as wide; the other
// side keeps the proportion, rounded to the nearest pixel (a half to the even one).
TSize ThumbnailSize(int pictureWidth, int pictureHeight, int freeHeight, int clientWidth);

}  // namespace kv
