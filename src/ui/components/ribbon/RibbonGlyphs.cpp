/*
 * Draws command pictures in code and hands them to a window's ribbon through two picture lists.
 * Setting up a ribbon creates the lists, registers a drawing function per glyph in both, and only
 * then gives the large list to the ribbon and the small one to its toolbar. Both lists are filled
 * in the same order, so one image index fits either size.
 */
#include "ui/components/ribbon/RibbonGlyphs.h"

#include <QLinearGradient>
#include <QPainter>

#include "engine/core/KVRegional.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

QImage DrawRibbonGlyph(const TRibbonGlyph& glyph, int size, bool dark, double scale) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor amber(0xFF, 0xC8, 0x50);
  const QColor tile = dark ? QColor::fromRgb(glyph.Tile).darker(190) : QColor::fromRgb(glyph.Tile);
  QLinearGradient grad(0, 0, 0, size);
  grad.setColorAt(0, tile.lighter(135));
  grad.setColorAt(1, tile);
  // Line width, margin and corner radius grow with the picture: the unit is 2 pixels at size 32
  // and 1 at size 16.
  const qreal m = size / 16.0;
  p.setPen(QPen(dark ? amber : tile.darker(130), m));
  p.setBrush(grad);
  p.drawRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), 3 * m, 3 * m);
  QFont f(QtFontFamily("Tahoma"));
  // The fraction is cut off: with a scale of 0.62, size 32 gives a 19-pixel font and size 16 a
  // 9-pixel one.
  f.setPixelSize(static_cast<int>(size * scale));
  f.setBold(true);
  p.setFont(f);
  p.setPen(dark ? amber : QColor(Qt::white));
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(glyph.Symbol));
  return img;
}

void NewRibbonImageLists(QObject* owner, TPNGImageList_GrayDisable*& large, TPNGImageList_GrayDisable*& small) {
  large = new TPNGImageList_GrayDisable(owner);
  large->setObjectName("PNGImageList");
  small = new TPNGImageList_GrayDisable(owner);
  small->setObjectName("PNGImageList_16");
  large->SetSize(32, 32);
  small->SetSize(16, 16);
}

void AddRibbonGlyphs(TPNGImageList_GrayDisable& large, TPNGImageList_GrayDisable& small,
                     std::span<const TRibbonGlyph> glyphs, bool dark, double scale) {
  // Drawn when a button, menu or toolbar first shows one: most commands are not in sight at start.
  for (const TRibbonGlyph& g : glyphs) {
    // The glyph is captured by value because drawing happens later, but its Symbol pointer is
    // copied as a pointer, so that text must outlive the list.
    large.AddDrawn([g, dark, scale]() { return DrawRibbonGlyph(g, 32, dark, scale); });
    small.AddDrawn([g, dark, scale]() { return DrawRibbonGlyph(g, 16, dark, scale); });
  }
}

void SetUpWindowRibbon(TRibPageControl& ribbon, int tag, const TRegionalSettings& regional, QObject* owner,
                       std::span<const TRibbonGlyph> glyphs, double scale, TPNGImageList_GrayDisable*& large,
                       TPNGImageList_GrayDisable*& small) {
  ribbon.setObjectName("RibPageControl1");
  ribbon.SetTag(tag);
  ribbon.SetTheme(RibThemeOf(regional));
  NewRibbonImageLists(owner, large, small);
  AddRibbonGlyphs(*large, *small, glyphs, regional.DarkMode, scale);
  ribbon.SetRibbonImages(large);
  ribbon.SetRibbonToolbarImages(small);
}

}  // namespace kv
