/*
 * Builds the picker's fixed colour table once and answers everything else from it. MakeCells
 * computes the cells, HexaCells caches them, and NearestHexaCell searches them, so an index it
 * returns is valid in that same table. TColorDialogState works on top of this: Open resolves and
 * loads the colours, PickerChanged, PanelClick and ListDoubleClick change the state, and Close
 * writes the list back. Close copies whatever List holds, so Open has to come first or the
 * standard colours are overwritten with zeros.
 */
#include "engine/components/controls/HexaColorPicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kv {
namespace {

TColor Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// A hue (degrees) at full brightness, its saturation 0..1 towards white.
TColor HueColor(double hue, double saturation) {
  const double h = std::fmod(hue, 360.0) / 60.0;
  // x is the strength of the second channel, rising and falling between the main hues: hue 30
  // gives h = 0.5 and x = 0.5, so full red with half green.
  const double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
  }
  auto channel = [saturation](double v) {
    // Lower saturation lifts the weak channels towards 255 while a full one stays there: hue 0 at
    // saturation 0.2 gives 255, 204, 204.
    return static_cast<int>(std::lround(255 * (1 - saturation + saturation * v)));
  };
  return Rgb(channel(r), channel(g), channel(b));
}

std::vector<THexaCell> MakeCells() {
  std::vector<THexaCell> cells;
  const double pi = std::acos(-1.0);
  for (int r = -kHexaRadius; r <= kHexaRadius; ++r) {
    for (int q = -kHexaRadius; q <= kHexaRadius; ++q) {
      const int s = -q - r;
      // The largest of the three cube coordinates is the distance from the centre; skipping those
      // above the radius cuts the square loop down to a hexagon of 127 cells.
      const int ring = std::max({std::abs(q), std::abs(r), std::abs(s)});
      if (ring > kHexaRadius) continue;
      THexaCell c{q, r, clWhite, false};
      if (ring > 0) {
        // Position on screen (pointy hexagons): the angle gives the hue, the ring the saturation.
        const double x = std::sqrt(3.0) * (q + r / 2.0);
        const double y = 1.5 * r;
        // Screen y grows downwards, so it is negated to let the hue run counter-clockwise from red
        // at the right.
        double angle = std::atan2(-y, x) * 180 / pi;
        if (angle < 0) angle += 360;
        // The outer rings darken a little, so that deep colours are offered too.
        const double sat = static_cast<double>(ring) / (kHexaRadius - 1);
        // Ring 5 already reaches full saturation and ring 6 would give 1.2, hence the cap.
        TColor col = HueColor(angle, std::min(1.0, sat));
        if (ring == kHexaRadius) {
          col = Rgb(GetRValue(col) * 3 / 4, GetGValue(col) * 3 / 4, GetBValue(col) * 3 / 4);
        }
        c.Color = col;
      }
      cells.push_back(c);
    }
  }
  for (int k = 0; k < kHexaGreys; ++k) {
    // Integer steps that hit both ends exactly: k = 0 gives 0, k = 7 gives 127 and k = 14 gives
    // 255.
    const int v = k * 255 / (kHexaGreys - 1);
    cells.push_back({k - kHexaGreys / 2, kHexaRadius + 2, Rgb(v, v, v), true});
  }
  return cells;
}

}  // namespace

const std::vector<THexaCell>& HexaCells() {
  static const std::vector<THexaCell> cells = MakeCells();
  return cells;
}

int NearestHexaCell(TColor color) {
  const auto& cells = HexaCells();
  int best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const long dr = GetRValue(cells[k].Color) - GetRValue(color);
    const long dg = GetGValue(cells[k].Color) - GetGValue(color);
    const long db = GetBValue(cells[k].Color) - GetBValue(color);
    const long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the first of equally near cells, so white yields the hexagon's
    // centre and not the last grey.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(k);
    }
  }
  return best;
}

std::string FormatColorHint(const std::string& format, TColor color) {
  std::string out;
  for (std::size_t k = 0; k < format.size();) {
    if (format[k] == '%') {
      // Letter case is ignored, and a '%' that starts no known code is copied as it stands.
      std::string rest = format.substr(k + 1, 3);
      std::transform(rest.begin(), rest.end(), rest.begin(), [](unsigned char ch) { return std::tolower(ch); });
      if (rest == "hex") {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
        out += buf;
        k += 4;
        continue;
      }
      const char ch = k + 1 < format.size() ? static_cast<char>(std::tolower(format[k + 1])) : '\0';
      if (ch == 'r' || ch == 'g' || ch == 'b') {
        out += std::to_string(ch == 'r' ? GetRValue(color) : ch == 'g' ? GetGValue(color) : GetBValue(color));
        k += 2;
        continue;
      }
    }
    out += format[k++];
  }
  return out;
}

TColor ResolveColor(TColor color, const TSystemColors& sys) {
  return IsSystemColor(color) ? sys.ColorToRGB(color) : color;
}

void TColorDialogState::Open(TColor color, const TCustomColors& custom, const TSystemColors& sys) {
  Current = ResolveColor(color, sys) & 0xFFFFFF;
  for (int k = 0; k < kCustomColorEntries; ++k) List[k] = ResolveColor(custom[k], sys) & 0xFFFFFF;
  ListIndex = 0;
  Selected = HexaCells()[NearestHexaCell(Current)].Color;
  // Set only when the opening colour is not itself among the offered ones.
  NearestNote = Selected != Current;
  NewShown = false;
}

void TColorDialogState::PickerChanged(TColor color) {
  Selected = color;
  NewShown = true;
  NearestNote = false;
  if (Preview) {
    if (EditBackground) Background = color;
    else Text1 = color;
  }
}

void TColorDialogState::PanelClick(TColor panelColor) {
  if (ListIndex >= 0 && ListIndex < kCustomColorEntries) List[ListIndex] = panelColor;
}

void TColorDialogState::ListDoubleClick(int index) {
  if (index < 0 || index >= kCustomColorEntries) return;
  ListIndex = index;
  // Only the picker moves to the nearest offered colour; the entry keeps its exact value.
  PickerChanged(HexaCells()[NearestHexaCell(List[index])].Color);
}

void TColorDialogState::Close(TCustomColors& custom) const {
  for (int k = 0; k < kCustomColorEntries; ++k) custom[k] = List[k];
}

}  // namespace kv
