// The font of a stored font record (buttons, the settings) as the windows draw it, and the font
// dialog on it.
#pragma once

#include <optional>

#include "engine/core/records/KVFontRecord.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/platform/KVCanvas.h"

class QWidget;

namespace kv {

// Name, size, colour and style of the record.
TFont FontOfRecord(const TFontBytes& bytes);

// The font dialog "Font" on `current`. On OK the chosen name, size and style with the colour of
// `current` (a button's size kept within 6 to 24 when `buttonSizes`); nothing on Cancel.
std::optional<FontRecord> ChooseRecordFont(QWidget* parent, const TFont& current, bool buttonSizes);

// The dialog on a button's stored font `bytes`, written back on OK (true); a button's sizes.
bool ChooseButtonFont(QWidget* parent, TFontBytes& bytes);

}  // namespace kv
