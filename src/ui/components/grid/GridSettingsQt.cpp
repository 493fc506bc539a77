#include "ui/components/grid/GridSettingsQt.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/components/grid/TKVGrid.h"
#include "engine/mainwindow/ApplyGridSettings.h"

namespace kv {

void ApplyGridSettings(TKVGrid& grid, const TOpties& o, uint8_t valutaMode) {
  const QScreen* screen = grid.screen() ? grid.screen() : QGuiApplication::primaryScreen();
  const int depth = screen ? screen->depth() : 32;
  // 2 to the power of the depth, as far as it fits; more than 256 colours is all that counts.
  const int64_t colors = depth >= 31 ? INT64_C(0x7FFFFFFF) : (INT64_C(1) << depth);
  ApplyGridSettings(grid.Model(), o, valutaMode, colors);
  grid.Invalidate();
}

}  // namespace kv
