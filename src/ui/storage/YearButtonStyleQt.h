// The look of a book year on a group button: the worksheet's button and line styles, the sunken
// amounts, the colours and the amount font. The worksheet gives it to its buttons; the editors
// give it to their preview button so that it looks as it will on the worksheet.
#pragma once

#include "engine/storage/KZYearButtonStyles.h"

namespace kv {

class TNBGroupBut;

// Gives a group button (the editors' preview) the look of the year: frame and line styles,
// sunken amounts, colours and the amount font; sized to its text.
void ApplyYearButtonStyle(TNBGroupBut& button, const TYearButtonStyle& style);

}  // namespace kv
