// How large a window must be and where it may stand: the size of what it holds (its title in the
// window manager's title bar included) and a place on the screen, its frame included, that the
// window never passes.
#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace kv {

// The width `window`'s title needs to show whole in a window manager's title bar: the title in a
// bold title font and room for the bar's picture and buttons. The window manager's own font is
// not known to the program; the larger of the window's and the desktop's font stands in for it.
int TitleWidth(const QWidget* window);

// The size of what `window` holds: its preferred size, never below its minimum, and wide enough
// for its title.
QSize ContentSize(const QWidget* window);

// The frame the window manager puts around `window`; before the window is framed, the frame of
// the window that opened it (or of the program's active window) stands in for it.
QMargins FrameMargins(const QWidget* window);

// Keeps `window` with its frame on the available area of its screen (the panels and docks left
// out): a size that would pass it is cut (never below the window's minimum), then the window is
// moved inside it, its title bar first. A maximized or full-screen window is left alone.
void KeepOnScreen(QWidget* window);

// KeepOnScreen again once the window manager has framed `window` and it shows: the frame it
// guessed may differ from the one the window got.
void KeepOnScreenOnceFramed(QWidget* window);

}  // namespace kv
