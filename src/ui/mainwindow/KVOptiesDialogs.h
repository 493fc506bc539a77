// The colour and font dialogs of the options windows. Colours are chosen in the program's own
// colour dialog with the book's standard colours. The toolkit's font dialog offers no colour:
// a font's colour stays as it was and is chosen through the colour lists.
#pragma once

#include "engine/components/controls/HexaColorPicker.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVColors.h"

class QFont;
class QWidget;

namespace kv {

// True with the chosen colour in `color` (a plain 0x00BBGGRR value) after OK; the dialog's
// standard colours come from and go back into `custom`.
bool SelectColorDialog(QWidget* parent, TColor& color, TCustomColors& custom);
// True with the chosen name, size and style in `font` after OK; its colour is kept.
bool SelectFontDialog(QWidget* parent, FontRecord& font);
// The font of a stored font record, as the worksheet's windows show it.
QFont QFontOfRecord(const FontRecord& rec);

// The holiday editor on the calendar of the run (Windows()->Kalender); false when the program
// has none installed.
bool CanEditHolidays();
void EditHolidays(QWidget* owner);

}  // namespace kv
