// Where a dialog opens: a window that holds a fixed set of fields, whose room beyond its content
// would stay empty, opens at the size of that content over the window that opened it.
#pragma once

#include "engine/components/controls/KZFormData.h"

namespace kv {

// As ReadFormData for `dialog`, whose Width x Height is the size of what it holds; but without a
// stored placement it keeps that size (no larger than the work area) and is centred on `owner`
// (on the work area when `owner` is empty), inside the work area; `buf` is cleared then. A stored
// size is used where it holds the content (a smaller side grows to it) and fits the work area,
// which the dialog never passes. A stored size equal to the share of the screen that every window
// took at its first opening before dialogs opened at their content's size (DefaultFormSize) was
// the program's choice, not the user's: the dialog then keeps its content's size, centred where
// that window stood.
TFormPlacementResult ReadDialogFormData(const TFormDataTable& table, TFormDataEntry& buf, const TFormToPlace& dialog,
                                        const TFormRect& owner, const TScreenLayout& screens, bool forceSameMonitor);

}  // namespace kv
