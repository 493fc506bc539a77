// "Kleuren importeerbalk wijzigen": the three colours of the import bar as rectangles the user
// clicks to choose a colour in the program's colour dialog. The window takes them only on "&OK".
#pragma once

#include <array>

#include "engine/components/controls/HexaColorPicker.h"
#include "engine/platform/KVColors.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QPushButton;

namespace kv {

class TChangeImpColForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `colours`: not imported, imported, suspected double; `custom`: the book's own colours of the
  // colour dialog.
  TChangeImpColForm(const std::array<TColor, 3>& colours, TCustomColors& custom, QWidget* owner = nullptr);

  // The colours as the rectangles show them.
  std::array<TColor, 3> Colours;
  // Rectangle `i` clicked: the colour dialog, and its colour on OK.
  void ShapeClick(int i);

  std::array<QLabel*, 3> Shapes{};
  QLabel* Label1 = nullptr;
  QPushButton *OKBut = nullptr, *CancelBut = nullptr;

private:
  void ShowColours();
  TCustomColors& custom_;
};

}  // namespace kv
