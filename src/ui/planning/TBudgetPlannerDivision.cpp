// The budget planner's division of the sources: the list, the moves and the dragging.
#include "ui/planning/TBudgetPlannerDivision.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/core/KVBook.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// DragEvent accepts only drags with this format, so text or files from elsewhere are left alone.
constexpr const char* kBudgetPlannerDragFormat = "application/x-kasvolo-budgetplanner";

}  // namespace

// The grids are kept as a reference to the window's array, which is still empty at this point and
// filled later. Nothing in this constructor may therefore read a grid; the button handlers do so
// only when clicked.
TBudgetPlannerDivision::TBudgetPlannerDivision(Book& book, QSplitter* splitter,
                                               const std::array<TKVGrid*, kPlannerPanels>& grids, TLinks links)
    : QObject(splitter), book_(book), splitter_(splitter), grids_(grids), links_(std::move(links)) {
  BronPanel = Named<QWidget>(splitter_, "BronPanel");
  BronPanel->setMinimumWidth(15);
  auto* bron = new QVBoxLayout(BronPanel);
  bron->setContentsMargins(4, 4, 4, 4);
  auto* hint = new QLabel("Selekteer een bron en voeg hem toe aan 1 van de groepen met de pijltjes of d.m.v. slepen.",
                          BronPanel);
  hint->setWordWrap(true);
  bron->addWidget(hint);
  BronList = Named<QListWidget>(BronPanel, "BronList");
  BronList->setSortingEnabled(true);
  BronList->viewport()->setAcceptDrops(true);
  bron->addWidget(BronList, 1);
  auto* buttons = new QHBoxLayout;
  FixInAddBut = Named<QToolButton>(BronPanel, "FixInAddBut");
  FixInAddBut->setText(QString::fromUtf8("\xE2\x86\x92"));
  FixInAddBut->setToolTip("De geselecteerde bron aan het gekozen brontype toevoegen");
  FixInRemBut = Named<QToolButton>(BronPanel, "FixInRemBut");
  FixInRemBut->setText(QString::fromUtf8("\xE2\x86\x90"));
  FixInRemBut->setToolTip("De geselecteerde bron uit het gekozen brontype halen");
  MNMPanelBut = Named<QToolButton>(BronPanel, "MNMPanelBut");
  MNMPanelBut->setCheckable(true);
  MNMPanelBut->setText(QString::fromUtf8("\xC2\xAB"));
  MNMPanelBut->setToolTip("Bronnenlijst in- of uitklappen");
  buttons->addWidget(FixInAddBut);
  buttons->addWidget(FixInRemBut);
  buttons->addStretch();
  buttons->addWidget(MNMPanelBut);
  bron->addLayout(buttons);
  connect(FixInAddBut, &QToolButton::clicked, this, [this]() { AddSelectedToPanel(links_.ChosenPanel()); });
  connect(FixInRemBut, &QToolButton::clicked, this, [this]() {
    const int chosen = links_.ChosenPanel();
    // With no panel or the summary chosen, the button does nothing, not even beep.
    if (chosen < 1 || chosen > kPlannerPanels) return;
    RemoveFromPanel(chosen, grids_[static_cast<std::size_t>(chosen - 1)]->Model().Row);
  });
  connect(MNMPanelBut, &QToolButton::toggled, this, [this](bool down) {
    QList<int> sizes = splitter_->sizes();
    if (sizes.size() != 2) return;
    const int total = sizes[0] + sizes[1];
    if (down) {
      // Only a width above 20 is kept, so the strip of 15 never replaces the width to return to.
      // With 150 of 1000 pixels, folding gives 15 and 985, unfolding 150 and 850 again.
      if (sizes[0] > 20) BronPanelWidth = sizes[0];
      splitter_->setSizes({15, std::max(0, total - 15)});
    } else {
      splitter_->setSizes({BronPanelWidth, std::max(0, total - BronPanelWidth)});
    }
  });
  connect(splitter_, &QSplitter::splitterMoved, this, [this](int pos, int) {
    if (pos > 20) BronPanelWidth = pos;
  });
}

void TBudgetPlannerDivision::RestoreWidth(int width) {
  // The panels get at least 300: a window of 1280 with a list of 150 asks for 150 and 1130, one of
  // 400 for 150 and 300. QSplitter then scales the sizes to the room it has.
  splitter_->setSizes({BronPanelWidth, std::max(300, width - BronPanelWidth)});
}

void TBudgetPlannerDivision::FillBronList(int year) {
  // This replaces the division in memory, so moves that were not stored are gone after it. A
  // refill that must keep them has to leave this method out.
  panels_ = FillPlannerPanels(book_, year);
  BronList->clear();
  for (int s : panels_.List) {
    auto* item = new QListWidgetItem(QStr(GetBronDisplayName(book_, s)), BronList);
    // The list sorts itself by name, so a line's position says nothing about its source; the
    // number travels with the item.
    item->setData(Qt::UserRole, s);
  }
}

int TBudgetPlannerDivision::SourceOfRow(int n, int shownRow) const {
  if (n < 1 || n > kPlannerPanels) return 0;
  const TKVGridModel& m = grids_[static_cast<std::size_t>(n - 1)]->Model();
  if (shownRow < 1 || shownRow >= m.GetRows()) return 0;
  // Sorting and filtering change the shown rows only, while the sources stand in data row order.
  // With sources {4, 9}, data row 2 gives 9 and data row 3, past the sources, gives 0.
  const int r = m.GetDataRow(shownRow);
  const std::vector<int>& sources = panels_.Panel(n);
  return r >= 1 && r <= static_cast<int>(sources.size()) ? sources[static_cast<std::size_t>(r - 1)] : 0;
}

int TBudgetPlannerDivision::PanelOfGrid(const QObject* o) const {
  // Mouse and drop events arrive at a grid's viewport, focus and keys at the grid itself, so both
  // count. Empty places in the array are skipped, as the window may ask while it is still being
  // built.
  for (int n = 1; n <= kPlannerPanels; ++n)
    if (TKVGrid* g = grids_[static_cast<std::size_t>(n - 1)]; g && (o == g || o == g->viewport())) return n;
  return 0;
}

// ---- Moves ----------------------------------------------------------------------------------------

void TBudgetPlannerDivision::Moved(bool done) {
  // AddSelectedToPanel, RemoveFromPanel and MoveBetweenPanels end here. The mark is set before the
  // call-back, so whoever is called already sees the division as changed.
  if (!done) {
    QApplication::beep();
    return;
  }
  layoutChanged_ = true;
  links_.Moved();
}

bool TBudgetPlannerDivision::AddSelectedToPanel(int n) {
  QListWidgetItem* item = BronList->currentItem();
  // Without a current line or a valid panel this returns before Moved, so without the beep.
  if (!item || n < 1 || n > kPlannerPanels) return false;
  const bool done = AddSourceToPanel(panels_, n, item->data(Qt::UserRole).toInt());
  // Deleting a QListWidgetItem also takes it out of its list. It happens only after the engine
  // accepted the source, so a refused one stays in the list.
  if (done) delete item;
  Moved(done);
  return done;
}

bool TBudgetPlannerDivision::RemoveFromPanel(int n, int shownRow) {
  const TKVGridModel* m = n >= 1 && n <= kPlannerPanels ? &grids_[static_cast<std::size_t>(n - 1)]->Model() : nullptr;
  const int r = m && shownRow >= 1 && shownRow < m->GetRows() ? m->GetDataRow(shownRow) : 0;
  // The source is looked up before the removal, because afterwards the row no longer leads to it
  // and the list could not get its line back.
  const int bron = SourceOfRow(n, shownRow);
  const bool done = bron > 0 && RemoveSourceFromPanel(panels_, n, r);
  if (done) {
    auto* item = new QListWidgetItem(QStr(GetBronDisplayName(book_, bron)), BronList);
    item->setData(Qt::UserRole, bron);
  }
  Moved(done);
  return done;
}

bool TBudgetPlannerDivision::MoveBetweenPanels(int from, int to, int shownRow) {
  const int bron = SourceOfRow(from, shownRow);
  // A source above 0 proves that both the panel and the row are in range; only then may the grid
  // be indexed and the row translated.
  const int row = bron > 0 ? grids_[static_cast<std::size_t>(from - 1)]->Model().GetDataRow(shownRow) : 0;
  const bool done = bron > 0 && MoveSourceToPanel(panels_, from, to, row);
  Moved(done);
  return done;
}

// ---- Dragging -------------------------------------------------------------------------------------

QMimeData* TBudgetPlannerDivision::DragData(int panel, int bron) {
  auto* data = new QMimeData;
  // The text is the panel, a space and the source: "2 17" is source 17 from panel 2. Drop splits
  // it the same way, so the two must change together.
  data->setData(kBudgetPlannerDragFormat, QByteArray::number(panel) + ' ' + QByteArray::number(bron));
  return data;
}

void TBudgetPlannerDivision::StartDrag(int panel, int bron) {
  QMimeData* data = DragData(panel, bron);
  auto* drag = new QDrag(panel > 0 ? static_cast<QObject*>(grids_[static_cast<std::size_t>(panel - 1)])
                                   : static_cast<QObject*>(BronList));
  drag->setMimeData(data);
  // The call returns only when the drag has ended and runs events meanwhile, so the state of the
  // drag has to be cleared before it. The drag object owns the data.
  drag->exec(Qt::MoveAction);
}

bool TBudgetPlannerDivision::Drop(QObject* target, const QByteArray& what) {
  const QList<QByteArray> parts = what.split(' ');
  if (parts.size() != 2) return false;
  const int from = parts[0].toInt(), bron = parts[1].toInt();
  const int to = PanelOfGrid(target);
  if (from == 0) {
    // From the list onto a panel: the list's line of that source.
    for (int i = 0; i < BronList->count(); ++i)
      if (BronList->item(i)->data(Qt::UserRole).toInt() == bron) BronList->setCurrentRow(i);
    // Dropped back on the list it came from, the line has no target panel and no source moves.
    return to > 0 && AddSelectedToPanel(to);
  }
  const std::vector<int>& sources = panels_.Panel(from);
  // The drag carries the source, not its row, and the row is looked up at the time of the drop. In
  // {4, 9} source 9 has index 1, so data row 2, which ShownRowOf turns into the row the moves
  // expect.
  const auto it = std::find(sources.begin(), sources.end(), bron);
  if (it == sources.end()) return false;
  const int shown =
      grids_[static_cast<std::size_t>(from - 1)]->Model().ShownRowOf(static_cast<int>(it - sources.begin()) + 1);
  if (target == BronList->viewport()) return RemoveFromPanel(from, shown);
  return to > 0 && MoveBetweenPanels(from, to, shown);
}

bool TBudgetPlannerDivision::DragEvent(QObject* watched, QEvent* event) {
  // A left press notes the place and the panel or list source, a move far enough from it starts
  // the drag, and a drop queues the move. Presses and double clicks return false, so the grids and
  // the list still handle them.
  const int n = PanelOfGrid(watched);
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      dragPanel_ = 0;
      break;
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pressAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        dragPanel_ = n;
        dragBron_ = 0;
        if (watched == BronList->viewport()) {
          QListWidgetItem* item = BronList->itemAt(pressAt_);
          dragBron_ = item ? item->data(Qt::UserRole).toInt() : 0;
        }
      }
      break;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!(mouse->buttons() & Qt::LeftButton)) break;
      const bool fromList = watched == BronList->viewport();
      if (!fromList && (n == 0 || dragPanel_ != n)) break;
      const int distance = n == 1 ? 5 : QApplication::startDragDistance();
      if ((mouse->position().toPoint() - pressAt_).manhattanLength() < distance) break;
      // For a panel the source is that of the current row at this moment; for the list it is the
      // line under the press. A place without a source gives 0 and starts no drag.
      const int bron = fromList ? dragBron_ : SourceOfRow(n, grids_[static_cast<std::size_t>(n - 1)]->Model().Row);
      // Cleared before StartDrag, whose event loop could otherwise bring a further move that
      // starts a second drag.
      dragPanel_ = 0;
      dragBron_ = 0;
      if (bron > 0) {
        StartDrag(fromList ? 0 : n, bron);
        return true;
      }
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if ((n > 0 || watched == BronList->viewport()) && drag->mimeData()->hasFormat(kBudgetPlannerDragFormat)) {
        drag->acceptProposedAction();
        return true;
      }
      break;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if ((n > 0 || watched == BronList->viewport()) && drop->mimeData()->hasFormat(kBudgetPlannerDragFormat)) {
        const QByteArray what = drop->mimeData()->data(kBudgetPlannerDragFormat);
        drop->acceptProposedAction();
        // The move waits until control is back in the event loop, because the drop comes in while
        // the drag is still running and a move refills the very grids involved. The QPointer
        // covers a target that is gone by then.
        QTimer::singleShot(0, this, [this, target = QPointer<QObject>(watched), what]() {
          if (target) Drop(target, what);
        });
        return true;
      }
      break;
    }
    default: break;
  }
  return false;
}

}  // namespace kv
