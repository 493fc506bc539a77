// Operations on several marked worksheet buttons at once: align, distribute, centre, font,
// sub-line font, colour and width, with the new values written into the records behind the
// buttons for the current book year, and the one-level undo of the last such command. The
// window hands over the marked buttons in list order with their place on the screen and takes
// back what changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/mainwindow/KZButtons.h"
#include "engine/mainwindow/KZPlaatsButtons.h"

namespace kv {

// The command codes (an action's Tag - 1200).
enum TMultiButtonCode : uint8_t {
  mbAlignLeft = 0,
  mbAlignRight = 1,
  mbAlignTop = 2,
  mbAlignBottom = 3,
  mbSpaceVert = 4,
  mbSpaceHorz = 5,
  mbCenterVert = 6,
  mbCenterHorz = 7,
  mbFont = 8,
  mbFontSub = 9,
  mbColor = 10,
  mbMoveTogether = 11,
  mbWidth = 12,
};
inline constexpr int kMultiButtonTagBase = 1200;
inline constexpr int kMinButtonWidth = 100;
inline constexpr int kMaxButtonWidth = 600;

inline constexpr const char* kMixedSubPagesText =
    "De geselecteerde funktie kan niet uitgevoerd worden op buttons op verschillende subpagina's!";
inline constexpr const char* kNoButtonSelectedText = "Geen button geselecteerd";
inline constexpr const char* kButtonWidthRangeText = "De buttonbreedte moet tussen 100 en 600 liggen";

// A marked button as the operation sees it: its record (Fields), its place on the screen
// (relative to the visible part of the worksheet), its size and its look.
struct TMultiButton {
  TWerkbladButtonFields Fields;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool AutoSize = true;  // the button sizes itself (a stored width of 0)
  int32_t Kleur = 0;
  TFontBytes Font{};
  TFontBytes SubFont{};
};

// Position commands move buttons and need them on one sub-page.
bool IsPositionCommand(uint8_t code);

// What the operation needs besides the buttons.
struct TMultiButtonValues {
  TFontBytes Font{};  // codes 8 and 9
  int32_t Kleur = 0;  // code 10
  int Width = 0;      // code 12
};

// Applies command `code` to the marked buttons (list order) and stores the changed values for
// `year`. A position command on buttons of several sub-pages warns with kMixedSubPagesText and
// changes nothing (false). Move together (11) changes nothing here: the window starts the drag.
bool BewerkMeerdereButtons(Book& book, int year, const TPlaatsGeometry& g, std::vector<TMultiButton>& buttons,
                           uint8_t code, const TMultiButtonValues& values);

// The main font and the sub-line font the button's record holds for `year`: a source's (or a
// fund's own source's) year font, the year font of a fund's price source as its sub-line font,
// a group's two fonts, a formula's font; zero bytes where the record keeps none.
void RecordFonts(const Book& book, int year, const TWerkbladButtonFields& f, TFontBytes& font, TFontBytes& subFont);

// The start of "Buttons verplaatsen" (code 11): per marked button (list order) its right and
// bottom edge and its list index, entry 0 unused; `anchor` becomes the list index of the
// button the others follow: scanning in list order, a button whose left or top is at most the
// smallest seen so far takes over.
TMovedButtons MoveTogetherList(const std::vector<TMultiButton>& marked, int32_t& anchor);

// The width typed into "Wijzig buttonbreedte": the number when it lies within 100..600; else
// the warning kButtonWidthRangeText (nothing for a text that is no number) and 0.
int CheckButtonWidth(const std::string& text);

// The one-level undo: the marked buttons as they were before the last command, and its code.
struct TMultiButtonUndo {
  uint8_t Code = 0;
  std::vector<TMultiButton> Entries;  // positions include the scroll offsets
  bool Empty() const { return Entries.empty(); }
};

// Fills the undo list with the marked buttons before command `code` runs.
void FillMultiButtonUndo(TMultiButtonUndo& undo, uint8_t code, const std::vector<TMultiButton>& marked,
                         const TPlaatsGeometry& g);

// Puts back what the last command changed: into `buttons` (every button of the worksheet,
// found by list index; only the recorded ones change) and into their records for `year`. The
// undo list is empty afterwards. Returns the list indices of the buttons put back.
std::vector<int32_t> UndoMultiButtons(Book& book, int year, const TPlaatsGeometry& g, TMultiButtonUndo& undo,
                                      std::vector<TMultiButton>& buttons);

}  // namespace kv
