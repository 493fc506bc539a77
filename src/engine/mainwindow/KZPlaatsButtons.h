// Placing and moving worksheet buttons without their widgets: where a dragged button goes (its
// lower right corner follows the mouse, on the snapping grid, within the worksheet), how a
// placed button's position is stored for the current book year, where a button's stored
// position puts it back, where marked buttons go when they move together, the free spot of a
// button that was never placed, and which button lies over which.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/mainwindow/KZButtons.h"
#include "engine/platform/KVCanvas.h"
#include "engine/storage/KVBookFile.h"

namespace kv {

// The worksheet as placing sees it. Stored positions are design pixels (96 per inch); on screen
// they are multiplied by PPIFactor. Screen positions are taken relative to the visible part of
// the worksheet, which is scrolled by HScroll and VScroll; a caller whose buttons lie on the
// worksheet itself passes 0 for both.
struct TPlaatsGeometry {
  float PPIFactor = 1;
  TYearSheetSize Sheet;
  int HScroll = 0;
  int VScroll = 0;

  int SheetWidth() const;   // on screen: round(width x PPIFactor)
  int SheetHeight() const;
};

// Where a button of width x height goes whose lower right corner follows (x, y): on the grid of
// xsnap by ysnap when `snap` (a step of 0 or less does not snap), never left of or above 0, and
// never beyond the right or bottom edge of the worksheet.
TPoint VerplaatsPositie(int x, int y, int width, int height, bool snap, int xsnap, int ysnap,
                        const TPlaatsGeometry& g);
// The status text while a button moves: "STATUS: Verplaats buttons, x:=150, y=30".
std::string VerplaatsStatusText(TPoint position);

// A stored coordinate for a screen coordinate: (screen + scroll) / PPIFactor, halves to even,
// kept in 16 bits.
int16_t StoredCoordinate(int screen, int scroll, float ppiFactor);

// Stores the button's place as its position in the current book year: for a source or fund in
// the source record (and its sub-page byte), for a group in the group record (its members take
// its sub-page when it is a main group), for a formula in the formula record. The button comes
// on the sub-page shown (checked with the worksheet's tabs). A button beyond the right or
// bottom edge is pulled back to it first; the returned point is where it stands. The selection
// (but the to source) and the last clicked button are cleared.
TPoint PlaatsButton(Book& book, Session& session, TWerkbladState& state, TWerkbladButtonFields& button, TPoint place,
                    TSize size, const TPlaatsGeometry& g);
// Stores `place` (screen coordinates on the worksheet, pulled back within its right and bottom
// edge) on sub-page `subPagina` as the button's position in `year`, as PlaatsButton does, without
// touching the selection; the returned point is where it stands.
TPoint StoreButtonPlace(Book& book, int year, const TWerkbladButtonFields& button, TPoint place, TSize size,
                        uint8_t subPagina, const TPlaatsGeometry& g);
// Whether the button's source, group or formula has no place in `year` yet (a stored X of -1).
bool ButtonNeverPlaced(const Book& book, int year, const TWerkbladButtonFields& button);

// The gap a button put on a free spot keeps from the buttons around it, in screen pixels.
inline constexpr int kFreeSpotGap = 10;
// Where a button of `size` that has no place goes: the first spot, row by row from the top left,
// that keeps kFreeSpotGap pixels from every rectangle of `taken` and from the worksheet's edges;
// first within `prefer` (the part of the worksheet in view), else anywhere on the worksheet, else
// below every button (a place beyond the worksheet is pulled back within it when stored). Screen
// coordinates on the worksheet.
TPoint FreeButtonSpot(const std::vector<TRect>& taken, TSize size, const TPlaatsGeometry& g, const TRect& prefer);

// Where a button of `size` dropped at `want` (its top left; screen coordinates on the worksheet)
// goes so that it lies over or under no rectangle of `taken`: `want` itself when that is free,
// else the nearest free spot (by straight distance; of two alike the one higher up, then further
// left), beside one of them or against the worksheet's edges, never outside the worksheet. A
// worksheet without such a spot takes the button below everything on it.
TPoint NearestFreeButtonSpot(const std::vector<TRect>& taken, TSize size, const TPlaatsGeometry& g, TPoint want);

// The order in which the buttons at `places` are stacked, the lowest first: a button whose top
// stands lower lies over the buttons above it, so that none covers the name line of another;
// at one height the one further right lies over its left neighbour, and at one place the later
// in the list. The same places give the same order, whatever the order of building or moving.
std::vector<std::size_t> StackingOrder(const std::vector<TRect>& places);

// After placing: a fund or group button that drops its lines out under the mouse only (its
// drop-down flag for the year) stops showing them always.
bool DropdownAfterPlacing(const Book& book, const TWerkbladButtonFields& button, int year);

// Where the stored position of the current book year puts the button on screen; nothing for a
// record that does not exist.
std::optional<TPoint> StoredButtonPosition(const Book& book, int year, const TWerkbladButtonFields& button,
                                           const TPlaatsGeometry& g);

// The marked buttons at the start of a move together: per button its right and bottom edge and
// its list index; entry 0 is unused.
struct TMovedButton {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t ListIndex = 0;
};
using TMovedButtons = std::vector<TMovedButton>;

// Where the lower right corner of each marked button goes (entries 1..n) when the first marked
// button's corner follows `p`; with `snap` the leading button (entry `lead`) lands on the grid
// and the others keep their distances.
std::vector<TPoint> MarkedButtonTargets(const TMovedButtons& moved, int lead, TPoint p, bool snap, int xsnap, int ysnap);

}  // namespace kv
