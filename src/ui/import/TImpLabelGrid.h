// The grid of a source's import labels, shared by the dialog "Wijzig Importeerlabels" and the
// import window's label tab: 200 numbered rows of at most 20 characters, the checks of a cell
// being left, and the keys that clear, copy, cut and paste label cells.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVSession.h"
#include "ui/components/grid/TKVGrid.h"

class QLabel;

namespace kv {

class TImpLabelGrid : public TKVGrid {
  Q_OBJECT
public:
  TImpLabelGrid(const Session& session, QWidget* parent);

  // Rows 1..200 of the labels (entry 0 unused), as ImpLabelRows gives them.
  void SetLabelRows(const std::vector<std::string>& rows);
  std::vector<std::string> LabelRows() const;
  // The text of row `row` (1..200).
  std::string LabelAt(int row) const;
  void SetLabelAt(int row, const std::string& text);

  // The red panel of a text over 20 characters: shown (true) or hidden.
  std::function<void(bool show)> OnTooLong;
  // The grid lost the focus to another control (not to its own editor): write it back.
  std::function<void()> OnLeave;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void ConfigureEditor();
  void CheckCurrentCell();
  void ClearSelectedRows();
  void CutLongCells();
  QObject* configuredEditor_ = nullptr;
};

// The red panel `name` with `text` made in `parent`, hidden; `grid` shows it while a label is
// too long.
QLabel* NewLabelTooLongPanel(TImpLabelGrid* grid, QWidget* parent, const char* name, const char* text);

}  // namespace kv
