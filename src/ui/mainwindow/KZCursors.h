// The worksheet's cursors: one per application state, by the number the state's view names
// (engine/mainwindow: AppStateView). 0 is the plain arrow, 18 the four-way move cursor; the
// others are small pictures of the program's own: an arrow with a mark of what a
// click does (start or end a transaction or a connection, edit, delete, show an overview, mark
// several buttons, a fund's status).
#pragma once

#include <QCursor>

namespace kv {

// Cursor numbers of the worksheet.
inline constexpr int kCursorEindVerb = 10;
inline constexpr int kCursorStVerb = 11;
inline constexpr int kCursorWzBut = 14;
inline constexpr int kCursorDelBut = 15;
inline constexpr int kCursorVerplBut = 18;
inline constexpr int kCursorEindOver = 19;
inline constexpr int kCursorStOver = 20;
inline constexpr int kCursorStVwVerb = 21;
inline constexpr int kCursorEindVwVerb = 22;
inline constexpr int kCursorOverz = 23;
inline constexpr int kCursorMultiBut = 24;
inline constexpr int kCursorBelfonds = 25;

// The cursor of `number`, drawn anew (a picture of 32 by 32 pixels); an unknown number gives the
// arrow.
QCursor WorksheetCursor(int number);

}  // namespace kv
