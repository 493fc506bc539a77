// The worksheet picture of a book year and the connections drawn on it: the stored size with
// its limits, deleting connections by two clicks (a group end takes its members along), the
// button an end point stands on, and where an arrow between two buttons runs.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/mainwindow/KZButtons.h"
#include "engine/platform/KVCanvas.h"
#include "engine/storage/KVBookFile.h"
#include "engine/tools/connections/KVVerbindingen.h"

namespace kv {

constexpr int kMaxSheetWidth = 5000;
constexpr int kMaxSheetHeight = 3000;

// The worksheet as the connection routines use it: the buttons the ends stand on, and the
// picture of the current year, sized, cleared and drawn again after a delete.
class TVerbindingSheet : public TVerbindingButtons {
public:
  virtual void RedrawVerbindingen() {}
};

// The stored worksheet size of the year; one above 5000 x 3000 is set back to 1800 x 1000,
// after a warning.
TYearSheetSize CheckSheetSize(TBookTables& tables, int year);

// The list index of the button an end point stands on: a source's button through the source
// index (its own, a fund's or a group's), 20000 + n the first group button of group n; 0 when
// there is none.
int FindVerbindingButton(const TWerkbladState& state, const std::vector<const TWerkbladButtonFields*>& buttons,
                         int end);

// The end point a connection gets for the button an end point stands on: a source shown on a
// group button's line stands for the group (20000 + its number), anything else for itself.
int VerbindingButtonEnd(const TWerkbladState& state, const std::vector<const TWerkbladButtonFields*>& buttons,
                        int end);
// The sub-page of that button; 0 when the end point has no button.
int VerbindingSubPagina(const TWerkbladState& state, const std::vector<const TWerkbladButtonFields*>& buttons,
                        int end);

// Deletes the first connection from -> to of the year; the buttons of both ends are released
// in any case. A delete in the shown year redraws the picture. True when one was found.
bool DeleteVerbinding(Book& book, int from, int to, int year, int curBoekjaar, TVerbindingSheet& sheet);

// The delete of two clicks: a group end also takes the connections between its members and
// the other end (for two groups: members of the first to the second group, the first group to
// members of the second, members to members, then the groups themselves).
void DeleteVerbindingen(Book& book, int from, int to, int year, int curBoekjaar, TVerbindingSheet& sheet);

// Where the arrow between two buttons runs: of the middles of the four edges of each button
// (top, bottom, left, right) the closest pair, vertical pairs preferred.
struct TVerbindingLijn {
  TPoint From;
  TPoint To;
};
TVerbindingLijn VerbindingAnchors(const TRect& from, const TRect& to);

// One arrow from one button to another, head of 13 pixels at the to end.
void DrawVerbinding(TCanvas& canvas, const TRect& from, const TRect& to, TColor color);

// Draws the year's connections whose two ends have a visible button (`buttonRect` gives it,
// nothing when hidden or absent) as arrows with a head of 13 pixels at the to end; nothing
// while the settings switch the arrows off.
void DrawVerbindingen(TCanvas& canvas, const Book& book, int year, TColor color,
                      const std::function<std::optional<TRect>(int end)>& buttonRect);

}  // namespace kv
