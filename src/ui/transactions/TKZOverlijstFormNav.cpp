// The transaction list window's row jumps, filter, mark actions, find, panels and printing: the
// commands of the table and their handlers over the engine's KZOverLijstNav and KZOverLijstPrint,
// the grids' clicks and keys, and the information panels and the period placed around the grid.
#include <QAction>
#include <functional>
#include <string>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVRegional.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "engine/transactions/KZOverLijstPrint.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/platform/KVQtText.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstEdit.h"
#include "ui/transactions/TOverlijstInfo.h"
#include "ui/transactions/TOverlijstPeriod.h"
#include "ui/transactions/TOverlijstRibbon.h"
#include "ui/transactions/TOverlijstZoek.h"

namespace kv {

namespace {

// The grids' clicks, keys and focus as the list window handles them; `focused` notes in the
// window which grid (the main one or the future transactions') has the focus.
class TGridWatch : public QObject {
public:
  // The watch is made a child of its grid. It is destroyed along with it, and eventFilter finds
  // the grid back through parent().
  TGridWatch(TKZOverlijstForm* form, TKVGrid* grid, bool main, std::function<void(bool)> monthJump,
             std::function<void(bool main)> focused)
      : QObject(grid), form_(form), main_(main), monthJump_(std::move(monthJump)), focused_(std::move(focused)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The cast holds because the constructor accepts nothing but a TKVGrid as the parent; giving
    // the watch another parent would break it.
    auto* grid = static_cast<TKVGrid*>(parent());
    // The grid's area of cells tells only the double click; the grid itself the keys and focus.
    if (watched == grid->viewport()) return event->type() == QEvent::MouseButtonDblClick && DoubleClick(grid, event);
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Shift, so Ctrl+Shift+PageDown is not a month jump. In the
        // future transactions' grid the same keys go on to the grid.
        if (main_ && k->modifiers() == Qt::ShiftModifier &&
            (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown)) {
          monthJump_(k->key() == Qt::Key_PageDown);
          return true;
        }
        // The record keys: Enter changes, Insert adds, Delete deletes, Ctrl+K copies and Ctrl+S
        // splits (while the period's and the source tree's actions of those keys are disabled,
        // which otherwise take them first).
        QAction* command = nullptr;
        // The Enter key of the numeric block arrives with the keypad modifier, so that modifier
        // has to count as none.
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
          switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: command = form_->Edit->ChangeOS; break;
            case Qt::Key_Insert: command = form_->Edit->NewOS; break;
            case Qt::Key_Delete: command = form_->Edit->DeleteOS; break;
            default: break;
          }
        } else if (k->modifiers() == Qt::ControlModifier) {
          if (k->key() == Qt::Key_K) command = form_->Edit->CopyOS;
          if (k->key() == Qt::Key_S) command = form_->Edit->SplitOS2;
        }
        if (command) {
          // The key is consumed even when its command is disabled, which keeps it from having
          // another effect in the grid.
          if (command->isEnabled()) command->trigger();
          return true;
        }
        break;
      }

      case QEvent::KeyRelease:
        // By the time the key is released the grid has handled the press, so the counts and
        // details are read for the row that is now current.
        form_->Info->CheckMultiSel();
        form_->Info->FillDetailData();
        break;
      case QEvent::MouseButtonRelease:
        // A release over the cells belongs to the viewport and has returned above. Clicks on cells
        // reach the same two calls through CellClicked, connected in CreateNavigation.
        form_->Info->CheckMultiSel();
        form_->Info->FillDetailData();
        break;
      case QEvent::FocusIn:
        focused_(main_);
        break;
      default: break;
    }
    return false;
  }

private:
  // A double click on a row edits that row alone; on the header row it does nothing.
  bool DoubleClick(TKVGrid* grid, QEvent* event) {
    auto* m = static_cast<QMouseEvent*>(event);
    int col = 0, row = 0;
    // The event comes from the viewport, so its position can be used for the cell lookup without
    // conversion. Returning false leaves the event to the grid.
    if (m->button() != Qt::LeftButton || !grid->MouseToCell(m->position().toPoint(), col, row) ||
        row < grid->Model().FixedRows())
      return false;
    // ChangeOS collects the marked rows of both grids. Old marks are cleared first, so that they
    // are not edited along with the clicked row.
    form_->DataGrid1->Model().MarkAllRows(false);
    if (form_->TOPanel && form_->TOPanel->isVisible()) form_->TOGrid->Model().MarkAllRows(false);
    form_->DataGrid1->Model().CountMarkedRows();
    form_->TOGrid->Model().CountMarkedRows();
    TKVGridModel& model = grid->Model();
    // `row` is the shown row, while marks belong to stored rows. The current row and the selection
    // therefore use `row` itself, and the mark goes through GetDataRow.
    model.SetCurrentRow(row);
    model.MarkRow(model.GetDataRow(row));  // nothing without a mark column: the selection marks
    // The selection covers this one row over the full width of the data columns. SBWzOverClick
    // later completes the marks from it, and an old selection of several rows is replaced.
    grid->SelectRange(row, row, model.FixedCols(), model.GetColumns() - 1);
    form_->DataGrid1->viewport()->update();
    form_->TOGrid->viewport()->update();
    // The trigger runs the edit handler before it returns, so the marks set above are still in
    // place. A disabled command leaves the row selected without editing.
    if (form_->Edit->ChangeOS->isEnabled()) form_->Edit->ChangeOS->trigger();
    return true;
  }

  TKZOverlijstForm* form_;
  bool main_;
  std::function<void(bool)> monthJump_;
  std::function<void(bool)> focused_;
};

}  // namespace

void TKZOverlijstForm::CreateNavigation() {
  // Actions without a key leave out the last parameter, and no shortcut is set for them.
  auto action = [this](const char* name, const QString& text, const QKeySequence& key = {}) {
    QAction* a = Ribbon->Command(new QAction(text, this));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
  };

  // "Periode": the book year, the kinds, the steps and the two dates with their boxes.
  Period = new TOverlijstPeriod(book_, session_, List, DataGrid1, TOGrid, *Ribbon, this, [this] { UpdateView(); });

  // The table's jumps, filter, find, mark actions, panels and print.
  GoToFirst = action("GoToFirst", "Eerste");
  MonthBackward = action("MonthBackward", "1 maand terug springen");
  MonthForward = action("MonthForward", "1 maand vooruit springen");
  GoToLast = action("GoToLast", "Laatste");
  connect(GoToFirst, &QAction::triggered, this, [this] { GoToRow(1); });
  // The count is read when the command is used, not here, so it follows each refill. On an empty
  // list it is 0, which GoToRow does not accept as a row.
  connect(GoToLast, &QAction::triggered, this, [this] { GoToRow(book_.ListWOSCount); });
  connect(MonthBackward, &QAction::triggered, this, [this] { MonthJump(false); });
  connect(MonthForward, &QAction::triggered, this, [this] { MonthJump(true); });
  Filter = action("Filter", "Filter");
  connect(Filter, &QAction::triggered, this, [this] {
    DataGrid1->Model().ClearFilters();
    DataGrid1->Invalidate();
    Info->CheckMultiSel();
  });
  SearchOS = action("SearchOS", "Zoeken", QKeySequence("Ctrl+F"));
  SearchNextOS = action("SearchNextOS", "Volgende", QKeySequence(Qt::Key_F3));
  connect(SearchOS, &QAction::triggered, this, [this] { ZoekOmschrijving(false); });
  connect(SearchNextOS, &QAction::triggered, this, [this] { ZoekOmschrijving(true); });
  // The table holds the address of each action member, so that the loop below can fill the members
  // while it makes the actions.
  const struct {
    QAction** target;
    const char* name;
    const char* caption;
    TOverLijstMarkKind kind;
  } marks[] = {
      {&SelNormalOS, "SelNormalOS", "Selecteer \"normale\" overschrijvingen", TOverLijstMarkKind::Normaal},
      {&SelAutoOs, "SelAutoOs", "Selecteer automatische overschrijvingen", TOverLijstMarkKind::Automatisch},
      {&SelImported, "SelImported", "Selecteer alle ge\xC3\xAFmporteerde overschrijvingen",
       TOverLijstMarkKind::Geimporteerd},
      {&SelBelfOS, "SelBelfOS", "Selecteer beleggingsfonds overschrijvingen", TOverLijstMarkKind::Beleggingsfonds},
  };
  for (const auto& m : marks) {
    QAction* a = Ribbon->Command(new QAction(QString::fromUtf8(m.caption), this));
    a->setObjectName(m.name);
    // The kind is copied because `m` refers to the local table, which no longer exists when the
    // action is used.
    const TOverLijstMarkKind kind = m.kind;
    connect(a, &QAction::triggered, this, [this, kind] {
      MarkRowsOfKind(book_, DataGrid1->Model(), kind);
      DataGrid1->Invalidate();
      Info->CheckMultiSel();
    });
    *m.target = a;
  }
  Details = action("Details", "Details", QKeySequence("Ctrl+D"));
  Details->setCheckable(true);
  connect(Details, &QAction::triggered, this, [this] {
    // The setting decides, not the check mark: it is flipped here, and ShowSummaries then sets the
    // check mark from it.
    List.Settings.ShowDetails = !List.Settings.ShowDetails;
    ShowSummaries();
    UpdatePanels();
  });
  ToekOsPanel = action("ToekOsPanel", "Toekomstige overschrijvingen");
  ToekOsPanel->setCheckable(true);
  connect(ToekOsPanel, &QAction::triggered, this, [this] {
    // The refill comes after the flip, so the list is built again with the new setting.
    List.Settings.ShowToekOS = !List.Settings.ShowToekOS;
    ReFillGrid();
  });
  PrintTable = action("PrintTable", "Tabel", QKeySequence("Ctrl+P"));
  connect(PrintTable, &QAction::triggered, this, [this] { PrintList(); });

  // The totals with the count and sum lines above the grid, the details below the bottom panels.
  QVBoxLayout* layout = ClientLayout();
  // This needs the grid to stand directly in the client layout. CreateRibbonBoxes later moves it
  // and the detail panel into a splitter, after which indexOf would give -1 and the totals would
  // land at the bottom. This method must therefore run first.
  layout->insertWidget(layout->indexOf(DataGrid1), Info->Panel2);
  layout->addWidget(Info->DetailPanel);

  // The grids' events.
  const auto jump = [this](bool forward) { MonthJump(forward); };
  // One of the flags is true after a focus change, and they stay as they are when the focus moves
  // to something other than a grid. ChangeButClick relies on this while its button is pressed.
  const auto focused = [this](bool main) {
    List.DataGridActief = main;
    List.TOGridActief = !main;
  };
  for (TKVGrid* grid : {DataGrid1, TOGrid}) {
    // One watch serves both the grid and its viewport: keys and focus changes reach the grid, the
    // double click reaches the viewport.
    auto* watch = new TGridWatch(this, grid, grid == DataGrid1, jump, focused);
    grid->installEventFilter(watch);
    grid->viewport()->installEventFilter(watch);
  }
  connect(DataGrid1, &TKVGrid::CellClicked, this, [this](int, int) {
    Info->CheckMultiSel();
    Info->FillDetailData();
  });
  DataGrid1->Model().OnAfterSelectRow = [this] { Info->CheckMultiSel(); };
  DataGrid1->Model().OnAfterFilter = [this] {
    Info->CheckMultiSel();
    // The hint follows the number of active filters, because the button removes filters when there
    // are some and otherwise can only explain how to set them.
    const bool active = DataGrid1->Model().ActiveFilterCount > 0;
    Filter->setToolTip(active ? "Verwijder alle filters"
                              : "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.");
  };
  Filter->setToolTip("Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.");
}

void TKZOverlijstForm::MonthJump(bool forward) {
  int row = 0;
  // The jump receives the grid's model and can change its sorting, so the mode is remembered to
  // notice that afterwards.
  const int sortMode = DataGrid1->Model().SortMode();
  if (!OverLijstMonthJump(List, DataGrid1->Model(), &TOGrid->Model(), forward, row)) return;
  // The view is brought up to date before the row is made current; the other way round the update
  // could undo the jump.
  if (sortMode != DataGrid1->Model().SortMode()) UpdateView();
  GoToRow(row);
}

void TKZOverlijstForm::GoToRow(int row) {
  TKVGridModel& m = DataGrid1->Model();
  // Row 0 is the header and an empty list has no row to go to. In both cases the grid is left
  // alone and just the details are refreshed.
  if (book_.ListWOSCount > 0 && row >= 1 && row < m.GetRows()) {
    m.SetCurrentRow(row);
    // The current column is kept, so the grid does not scroll sideways on a jump.
    DataGrid1->ScrollIntoView(m.Col, row);
    DataGrid1->Invalidate();
  }
  Info->FillDetailData();
}

void TKZOverlijstForm::ShowSummaries() {
  Info->ShowTotals();
  Period->ShowPeriod();
  // The actions that need rows.
  const bool rows = book_.ListWOSCount > 0;
  // Search and mark commands act on rows and are switched off together on an empty list.
  for (QAction* a : {SearchOS, SearchNextOS, SelNormalOS, SelAutoOs, SelImported, SelBelfOS}) a->setEnabled(rows);
  // UpdatePanels uses the same condition for this action. The two have to stay equal, or the
  // command would appear and disappear depending on which ran last.
  ToekOsPanel->setVisible(List.Mode == 6 && !List.VastePeriode);
  ToekOsPanel->setChecked(List.Settings.ShowToekOS);
  Details->setChecked(List.Settings.ShowDetails);
  Info->CheckMultiSel();
  Info->FillDetailData();
}

bool TKZOverlijstForm::ZoekOmschrijving(bool next) {
  try {
    bool found = false;
    if (next) {
      // Repeats the text kept in the book's options, without a dialog, so it also works with a
      // text from an earlier window.
      found = DataGrid1->SearchText(book_.Opties.SearchStr, true, false, false, false) > 0;
    } else {
      TOverlijstZoek dialog(this, book_.Opties.SearchStr);
      // On cancel the stored text is not touched, and F3 still continues the previous search.
      if (dialog.exec() != QDialog::Accepted) return false;
      // The text is cut to 255 before it is stored, and the search uses the stored text. A longer
      // input is thus searched in the same form now and with F3.
      book_.Opties.SearchStr = dialog.ZoekString.substr(0, 255);
      found = DataGrid1->SearchText(book_.Opties.SearchStr, false, false, dialog.MarkCB->isChecked(),
                                    dialog.SelectHitsCB->isChecked()) > 0;
      // The search was told whether to mark or select its hits, so the number of marked rows is
      // counted again before the totals of the selection are shown.
      DataGrid1->Model().CountMarkedRows();
      Info->CheckMultiSel();
    }
    DataGrid1->Invalidate();
    Info->FillDetailData();
    return found;
  } catch (const std::exception& e) {
    // An exception ends here as a reported error and a false result, and does not pass through the
    // Qt event that called this method.
    ReportError(ekProcedure, "KZOverLijst", "ZoekOmschrijving", e.what());
    return false;
  }
}

bool TKZOverlijstForm::PrintList() {
  // The printer below works with this object's engine. Declared first, it is destroyed last and
  // outlives the printer.
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(DataGrid1->Model(), printing.Engine);
  // The grid's measures are in screen pixels, so the printer needs the resolution of the screen
  // the window is on.
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
  return PrintOverLijst(List, DataGrid1->Model(), printer, printing.Engine, StdStr(windowTitle()));
}

}  // namespace kv
