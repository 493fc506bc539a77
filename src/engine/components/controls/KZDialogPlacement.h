// Where a dialog opens: a window that holds a fixed set of fields, whose room beyond its content
// would stay empty, opens at the size of that content over the window that opened it.
#pragma once

#include "engine/components/controls/KZFormData.h"

namespace kv {

// As ReadFormData for `dialog`, whose Width x Height is the size of what it holds; but without a
// stored placement it keeps that size (no larger than the work area) and is centred on `owner`
// (on the work area when `owner` is empty), inside the work area; `buf` is cleared then.
TFormPlacementResult ReadDialogFormData(const TFormDataTable& table, TFormDataEntry& buf, const TFormToPlace& dialog,
                                        const TFormRect& owner, const TScreenLayout& screens, bool forceSameMonitor);

}  // namespace kv
