// Applying the ribbon settings table to a ribbon and taking a ribbon's state back into it,
// filling the quick-access toolbar by action names, and re-centring two-line action captions
// when the style switches between light and dark.
#pragma once

#include <QString>

#include "engine/components/ribbon/RibSettings.h"

class QAction;
class QWidget;

namespace kv {

class TRibPageControl;
class TRibToolbar;

// Rebuilds the ribbon's toolbar and applies its options, hidden panels and hidden pages from
// the entries with the ribbon's tag. Names nothing carries any more are skipped.
void LoadRibSettings(const TRibSettingsArray& table, TRibPageControl& ribbon);
// Replaces the ribbon's entries in the table by its current state.
void StoreRibSettings(TRibSettingsArray& table, TRibPageControl& ribbon);

// The button of the action with this name (case matters) found on a control of the ribbon's
// panels, or a separator for "SEPARATOR", at the toolbar's left end; false when none was added.
bool AddActionNameToToolbar(TRibPageControl& ribbon, const QString& name);

// Adds a button for `action` (or a separator) at the left end, or at the right end with
// `append`. An action already on the toolbar is not added again; with `toggle` its button is
// hidden or shown instead.
void AddButtonToToolbar(TRibToolbar* toolbar, QAction* action, bool toggle, bool separator, bool append);

// Re-centres the two-line captions of the form's actions when the dark-style flag differs
// from the one the ribbon last saw: under a dark style the shorter line is padded with
// blanks, under a light one repeated blanks go.
void CenterActionCaptions(QWidget* form, TRibPageControl& ribbon);
// The window's contents stay in the ribbon's client area (below the ribbon, as it folds and
// unfolds) and the ribbon stays on top.
void KeepContentsBelowRibbon(QWidget* form, TRibPageControl& ribbon);

}  // namespace kv
