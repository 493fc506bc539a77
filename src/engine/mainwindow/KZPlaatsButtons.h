// Placing and moving worksheet buttons without their widgets: where a dragged button goes (its
// lower right corner follows the mouse, on the snapping grid, within the worksheet), how a
// placed button's position is stored for the current book year, where a button's stored
// position puts it back, and where marked buttons go when they move together.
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
