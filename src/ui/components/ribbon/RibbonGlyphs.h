// The pictures of ribbon commands: a coloured, rounded tile with a symbol, drawn at run time in
// a large (32 x 32) and a small (16 x 16) size.
#pragma once

#include <QImage>
#include <QObject>
#include <QRgb>

#include <span>

namespace kv {

class TPNGImageList_GrayDisable;
class TRibPageControl;
struct TRegionalSettings;

struct TRibbonGlyph {
  const char* Symbol;  // UTF-8
  QRgb Tile;
};

// The tile with its symbol, the symbol `scale` of the picture high. The dark style has a dark
// tile with an amber symbol, which stands out on a dark ribbon; the light one a white symbol.
QImage DrawRibbonGlyph(const TRibbonGlyph& glyph, int size, bool dark, double scale = 0.62);

// A window's two empty picture lists of its ribbon, "PNGImageList" (32) and "PNGImageList_16" (16).
void NewRibbonImageLists(QObject* owner, TPNGImageList_GrayDisable*& large, TPNGImageList_GrayDisable*& small);

// Adds one picture per glyph, in order, to the large (32) and the small (16) list.
void AddRibbonGlyphs(TPNGImageList_GrayDisable& large, TPNGImageList_GrayDisable& small,
                     std::span<const TRibbonGlyph> glyphs, bool dark, double scale = 0.62);

// A window's ribbon set up for its commands: named "RibPageControl1" with the window's tag, in
// the theme of the display settings, with the window's two picture lists (owned by `owner`)
// holding one picture per glyph in the settings' light or dark style.
void SetUpWindowRibbon(TRibPageControl& ribbon, int tag, const TRegionalSettings& regional, QObject* owner,
                       std::span<const TRibbonGlyph> glyphs, double scale, TPNGImageList_GrayDisable*& large,
                       TPNGImageList_GrayDisable*& small);

}  // namespace kv
