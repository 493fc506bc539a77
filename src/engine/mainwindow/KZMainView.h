// The main window's view of the worksheet without its widgets: the texts of the status bar and
// what the application state shows (status text, checked mode action, cursor), the test for a
// button being moved, the keys (quick keys of sources, arrows while a button is dragged, page
// keys), the mouse wheel and the edge scrolling while a button is dragged.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/mainwindow/KZButtonClick.h"
#include "engine/mainwindow/KZButtons.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

// --- Status bar ------------------------------------------------------------------------------

// The status bar's panels: 0 file, 1 date, 2 version, 3 mode, 4 status. Panels 0..3 are as wide
// as their text + 10 pixels.
enum TStatusPanel { spFile = 0, spDatum = 1, spVersie = 2, spModus = 3, spStatus = 4 };
inline constexpr int kStatusPanelWidths[5] = {150, 170, 100, 130, 250};
constexpr int kStatusPanelTextMargin = 10;

// "File: X.KVD", "BACK-UP: X.KVU" for a backup, "Geen!!" without a book.
std::string StatusFileText(bool bookLoaded, const std::string& dataFileName);
// "Datum: Donderdag 10-Dec-2026 Week: 50": the day and month names with a capital.
std::string StatusDatumText(TDateTime today, const TFormatSettings& fs);
std::string StatusVersieText(const std::string& version);
std::string StatusModusText(bool bronTypeMode);

// What an application state shows: the status text, the mode action that gets the check mark
// ("" for none) and the worksheet cursor number.
struct TAppStateView {
  std::string Text;
  std::string CheckedAction;
  int Cursor = 0;
};
TAppStateView AppStateView(const Book& book, const Session& session);
// Panel 4: "STATUS: " + the state's text.
std::string StatusText(const Book& book, const Session& session);

// Whether the buttons stay up after a click: off in states 3, 4, 5 and 16; unchanged (false is
// returned in `change`) in state 17.
bool ButtonsStayUp(uint8_t appState, bool& change);
// The scroll timer runs while buttons are placed or moved and the settings ask for it.
bool ScrollTimerEnabled(bool vpAutoScroll, uint8_t appState);
// States 11, 12, 13 and 15: new group, formula, fund or source buttons wait for their places.
bool WaitsForPlaces(uint8_t appState);
// A source that was never placed in the current year and has no button of its own (it is a
// line of a group or fund button, or not shown) lands in the top left corner (1, 1); not while
// new buttons wait to be placed. (A never placed button is put on a free spot by the worksheet
// first: FreeButtonSpot.)
void PlaceUnplacedBronnen(Book& book, const Session& session);

// --- The button being moved ------------------------------------------------------------------

// True when a click on the worksheet would place a button: in states 0, 15 and 30 with a
// source, group or formula chosen; in state 11 with a group, 12 with a formula, 13 with a fund.
bool ButtonSelectedForMoving(const Session& session);
// The list index of the button being moved (the chosen source's button, else entry 0 of the
// source index); 0 when there is no such button.
int ButtonBeingMoved(const Session& session, const TWerkbladState& state);

// --- Keys ------------------------------------------------------------------------------------

enum class TWerkbladKey : uint8_t {
  Other,
  RibbonKey,  // the ribbon's keyboard key (KeyNr)
  Escape,
  Digit,  // "1".."9" of the main keyboard; the numeric pad and "0" are Other
  Enter,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
};

// What the main window does with a released key.
struct TKeyResponse {
  enum Kind : uint8_t {
    None,            // nothing
    ToggleRibbon,    // the ribbon's keyboard navigation on or off
    CancelSelection,
    QuickKey,        // done by QuickKey
    MoveCursor,      // move the mouse cursor by (Dx, Dy), then let the move follow
    DropButton,      // act as a click on the empty worksheet
    Scroll,          // scroll the worksheet by Dy pixels
  } Action = None;
  int Dx = 0;
  int Dy = 0;
  bool Swallow = false;  // the key goes no further
};
// `shift`: the Shift key is held (alone).
TKeyResponse WerkbladKeyUp(const Book& book, const Session& session, TWerkbladKey key, bool shift);

// The worksheet as the quick keys reach it; without one nothing is shown.
class TQuickKeySheet {
public:
  virtual ~TQuickKeySheet() = default;
  // The button that shows the source pressed or released.
  virtual void SelectBronButton(int /*bron*/, bool /*down*/) {}
  virtual void UpdateStatusBar() {}
};

// The main window's part in the quick keys.
struct TQuickKeyContext {
  Book& book;
  Session& session;
  TButtonCommands& commands;          // the windows the states open
  TQuickKeySheet& buttons;            // the sources' buttons and the status bar
  TVerbindingSheet* sheet = nullptr;  // for a new connection in state 4
};
// Every source whose quick-key digit is `digit`, in source order, is chosen as the first or
// second source and handled as the application state says.
void QuickKey(TQuickKeyContext& ctx, int digit);

// --- Scrolling -------------------------------------------------------------------------------

constexpr int kPageScrollPixels = 250;
constexpr int kWheelScrollPixels = 10;

// Wheel notches of 120; the smaller steps of touchpads are added up to whole notches.
class TWheelSteps {
public:
  // Pixels to scroll down (negative: up) for a wheel delta (positive: away from the user).
  int Scroll(int angleDelta);

private:
  int rest_ = 0;
};

// The edge scrolling of the 100-millisecond timer. Screen coordinates.
struct TScrollTimerView {
  int WindowLeft = 0, WindowRight = 0, WindowBottom = 0;  // the main window
  int TabsClientTop = 0;                                  // top of the year tabs' client area
  int BoxRight = 0;          // window left + scroll box left + its client width
  int BoxClientTop = 0;      // top of the scroll box's client area
  int BoxClientBottom = 0;   // bottom of the scroll box's client area
  int HPos = 0, HRange = 0;  // scroll positions and their largest values
  int VPos = 0, VRange = 0;
};
struct TScrollSteps {
  int Horizontal = 0;  // scroll increments: negative left or up, positive right or down
  int Vertical = 0;
};
// Nothing unless `active` (a source, group, fund or formula chosen, or state 17) and the mouse
// lies within the main window below the year tabs; near an edge 1 increment, within 8 pixels 2.
TScrollSteps ScrollTimerSteps(const TScrollTimerView& view, int mouseX, int mouseY, bool active);
bool ScrollTimerActive(const Session& session);

}  // namespace kv
