// Places a window's buttons and controls in its ribbon panels from left to right: a large button
// takes a column of its own; medium and small buttons, boxes and labels stack three to a column.
#pragma once

#include <map>

class QAction;
class QWidget;

namespace kv {

class TRibPanel;
class TRibSpeedButton;

class TRibPanelFiller {
public:
  // A button of `action` in the panel: 'L' large, 'M' medium (picture left of its caption),
  // 'S' small.
  TRibSpeedButton* AddButton(TRibPanel* panel, QAction* action, char size);
  // A box or label in the panel's next row, `width` wide.
  void AddControl(TRibPanel* panel, QWidget* control, int width);
  // The next button or control of the panel starts a new column.
  void EndColumn(TRibPanel* panel);
  // How many buttons or controls the panel's current column holds.
  int Stacked(TRibPanel* panel) { return cursors_[panel].Stacked; }

private:
  struct TPanelCursor {
    int X = 6;
    int Stacked = 0;
    int Width = 0;  // of the widest in the current column
  };
  std::map<TRibPanel*, TPanelCursor> cursors_;
};

}  // namespace kv
