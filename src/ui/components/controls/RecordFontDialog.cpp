/*
 * Converts between the stored font bytes, the canvas font and Qt's font dialog. ChooseButtonFont
 * reads the record, runs ChooseRecordFont and writes back only after OK, so Cancel leaves the
 * bytes untouched.
 */
#include "ui/components/controls/RecordFontDialog.h"

#include <QFontDialog>
#include <algorithm>

#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

TFont FontOfRecord(const TFontBytes& bytes) {
  const FontRecord rec = ReadFontRecord(bytes.data());
  return TFont{rec.Name, rec.Size, static_cast<TColor>(rec.Color), rec.Style};
}

std::optional<FontRecord> ChooseRecordFont(QWidget* parent, const TFont& current, bool buttonSizes) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, ToQFont(current), parent, "Font", QFontDialog::DontUseNativeDialog);
  if (!ok) return std::nullopt;
  FontRecord rec;
  rec.Name = StdStr(chosen.family());
  // pointSize is -1 for a font sized in pixels; the current size is kept then.
  rec.Size = chosen.pointSize() > 0 ? chosen.pointSize() : current.Size;
  if (buttonSizes) rec.Size = std::clamp(rec.Size, 6, 24);
  rec.Color = static_cast<int32_t>(current.Color);
  // The style is a bit set: bold with underline gives 1 + 4 = 5.
  rec.Style = static_cast<uint8_t>((chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) | (chosen.underline() ? 4 : 0) |
                                   (chosen.strikeOut() ? 8 : 0));
  return rec;
}

bool ChooseButtonFont(QWidget* parent, TFontBytes& bytes) {
  const std::optional<FontRecord> rec = ChooseRecordFont(parent, FontOfRecord(bytes), true);
  if (!rec) return false;
  WriteFontRecord(bytes.data(), *rec);
  return true;
}

}  // namespace kv
