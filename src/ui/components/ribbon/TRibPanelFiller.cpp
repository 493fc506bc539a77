/*
 * Keeps one cursor per panel, starting at x 6, and places each new control there. AddButton builds
 * the button and hands every size but 'L' on to AddControl, so both share the same column rules.
 */
#include "ui/components/ribbon/TRibPanelFiller.h"

#include <algorithm>

#include <QAction>
#include <QFontMetrics>

#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"

namespace kv {

void TRibPanelFiller::EndColumn(TRibPanel* panel) {
  TPanelCursor& at = cursors_[panel];
  // An empty column takes no room, so a second call in a row leaves X where it is.
  if (at.Stacked > 0) at.X += at.Width + 4;
  at.Stacked = 0;
  at.Width = 0;
}

TRibSpeedButton* TRibPanelFiller::AddButton(TRibPanel* panel, QAction* action, char size) {
  auto* button = new TRibSpeedButton(panel);
  button->setObjectName(action->objectName() + "Button");
  button->SetAction(action);
  if (size == 'L') {
    EndColumn(panel);
    TPanelCursor& at = cursors_[panel];
    button->move(at.X, 3);
    at.X += button->width() + 4;
    return button;
  }
  if (size == 'M') {
    button->SetLayout(TRibSpeedButton::TGlyphLayout::GlyphLeft);
    button->resize(std::max(100, button->fontMetrics().horizontalAdvance(action->text()) + 30), 22);
  } else {
    button->SetRibSmallButton(true);
  }
  AddControl(panel, button, button->width());
  return button;
}

void TRibPanelFiller::AddControl(TRibPanel* panel, QWidget* control, int width) {
  // Rows start at y 3, 27 and 51; a fourth control closes the column and starts again at y 3,
  // further right by the widest width plus 4.
  if (cursors_[panel].Stacked == 3) EndColumn(panel);
  TPanelCursor& at = cursors_[panel];
  if (control->parentWidget() != panel) control->setParent(panel);
  control->setGeometry(at.X, 3 + at.Stacked * 24, width, 22);
  at.Width = std::max(at.Width, width);
  ++at.Stacked;
}

}  // namespace kv
