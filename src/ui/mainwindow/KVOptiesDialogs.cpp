/*
 * Lets the user pick a colour or a font in a modal dialog and puts the choice in the caller's
 * value. The font road first turns the stored record into a Qt font, so the dialog opens on the
 * present setting.
 */
#include "ui/mainwindow/KVOptiesDialogs.h"

#include <QFontDialog>

#include "engine/core/KZUtilsDraw.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

bool SelectColorDialog(QWidget* parent, TColor& color, TCustomColors& custom) {
  if (!SelectColor(color, custom, parent)) return false;
  // Clears the top byte: 0x02FF8000 becomes 0x00FF8000.
  color &= 0x00FFFFFF;
  return true;
}

QFont QFontOfRecord(const FontRecord& rec) {
  TFontDesc desc;
  SetFontFromRec(desc, rec);
  return ToQFont(CanvasFont(desc));
}

bool SelectFontDialog(QWidget* parent, FontRecord& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, QFontOfRecord(font), parent);
  if (!ok) return false;
  font.Name = StdStr(chosen.family());
  // pointSize() is -1 for a font sized in pixels; the old size then stays.
  font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : font.Size;
  // One bit per style: bold with underline gives 1 | 4 = 5.
  font.Style = static_cast<uint8_t>((chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) |
                                    (chosen.underline() ? 4 : 0) | (chosen.strikeOut() ? 8 : 0));
  return true;
}

}  // namespace kv
