// The colour and font dialogs of the options windows. The program's own colour dialog with its
// live previews belongs to the grid and chart components; until it exists a colour is chosen
// in the toolkit's plain colour dialog. The toolkit's font dialog offers no colour: a font's
// colour stays as it was and is chosen through the colour lists.
#pragma once

#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVColors.h"

class QWidget;

namespace kv {

// True with the chosen colour in `color` (a plain 0x00BBGGRR value) after OK.
bool SelectColorDialog(QWidget* parent, TColor& color);
// True with the chosen name, size and style in `font` after OK; its colour is kept.
bool SelectFontDialog(QWidget* parent, FontRecord& font);

// The holiday editor on the calendar of the run (Windows()->Kalender); false when the program
// has none installed.
bool CanEditHolidays();
void EditHolidays(QWidget* owner);

}  // namespace kv
