// The budget planner's division of the sources: which source each row of the five panels holds,
// the list of the sources in none beside them (collapsed to a strip and back), and the moves
// between the list and the panels, by the arrow buttons and by dragging. The division and its
// moves are the engine's (KVBudgetPlanner); it becomes the sources' types only when the window
// stores it.
#pragma once

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>

#include "engine/planning/KVBudgetPlanner.h"

class QByteArray;
class QEvent;
class QListWidget;
class QMimeData;
class QSplitter;
class QToolButton;
class QWidget;

namespace kv {

class Book;
class TKVGrid;

class TBudgetPlannerDivision : public QObject {
public:
  struct TLinks {
    std::function<int()> ChosenPanel;  // the panel the arrow buttons act on
    std::function<void()> Moved;       // a source was moved: the panels show the new division
  };
  // The list's panel in `splitter`, beside the panels whose grids `grids` will hold.
  TBudgetPlannerDivision(Book& book, QSplitter* splitter, const std::array<TKVGrid*, kPlannerPanels>& grids,
                         TLinks links);

  const TPlannerPanels& Panels() const { return panels_; }
  // The division of `year` from the source types, and the list of the sources in none.
  void FillBronList(int year);
  // The source of panel n's shown row (0: none).
  int SourceOfRow(int n, int shownRow) const;
  // The panel of a grid (1..5), 0 for another widget.
  int PanelOfGrid(const QObject* grid) const;
  // The moves, as the buttons and a drop run them; false (with the beep) when refused.
  bool AddSelectedToPanel(int n);
  bool RemoveFromPanel(int n, int shownRow);
  bool MoveBetweenPanels(int from, int to, int shownRow);
  // Whether a move was made since the division was last stored (or read).
  bool LayoutChanged() const { return layoutChanged_; }
  void DivisionStored() { layoutChanged_ = false; }
  // What a drag of `bron` carries from panel n (0: from the list).
  static QMimeData* DragData(int panel, int bron);
  // A drag that was starting ends (a double click opens the line instead).
  void CancelDrag() { dragPanel_ = 0; }
  // The window's filter hands over the mouse, drag and drop events of its controls; true when
  // the event was the division's.
  bool DragEvent(QObject* watched, QEvent* event);
  // The list at its kept width beside the panels in a window `width` wide.
  void RestoreWidth(int width);

  QWidget* BronPanel = nullptr;
  QListWidget* BronList = nullptr;
  QToolButton* FixInAddBut = nullptr;
  QToolButton* FixInRemBut = nullptr;
  QToolButton* MNMPanelBut = nullptr;
  // The list's width while it is not collapsed.
  int BronPanelWidth = 150;

private:
  void Moved(bool done);
  void StartDrag(int panel, int bron);
  bool Drop(QObject* target, const QByteArray& what);

  Book& book_;
  QSplitter* splitter_;
  const std::array<TKVGrid*, kPlannerPanels>& grids_;
  TLinks links_;
  TPlannerPanels panels_;
  int dragPanel_ = 0;
  int dragBron_ = 0;
  QPoint pressAt_;
  bool layoutChanged_ = false;
};

}  // namespace kv
