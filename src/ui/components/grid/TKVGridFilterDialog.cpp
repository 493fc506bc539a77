// The grid control's side of column filtering: opening the filter dialog on a header, filling
// it from the column's filter and taking the user's choice over into the grid model.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <stdexcept>

#include "ui/components/grid/TKVDGForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace detail {
namespace {

constexpr int kMaxFilterColumn = 200;

}  // namespace
}  // namespace detail

// The dialog runs in a loop: loading all values or changing the data type closes it, and it is
// refilled and shown again. Any other result ends the loop, and only then is the choice taken over
// into the model.
void TKVGrid::OpenFilterDialog(int col) {
  if (col > detail::kMaxFilterColumn) {
    ShowWarning("Column exceeds maximum number of filtercolumns (max: " + std::to_string(detail::kMaxFilterColumn) + ")");
    return;
  }
  // A grid sized before its window allowed filters has no filters to open.
  if (col < 0 || col >= static_cast<int>(model_.FilterRecs.size())) return;

  TKVDGForm dialog(model_.FormatSettings, model_.Today(), CalendarContext, this);
  dialog.setWindowTitle(QStr("Filter: " + model_.GetColumnHeaderText(col)));
  dialog.adjustSize();
  // Beside the header cell, below the top of the grid; kept on the screen.
  int frame = (window()->frameGeometry().width() - window()->width()) / 2;
  // The frame is half of what the window's border adds to its width: 1016 against 1000 gives 8. A
  // result outside 0 to 20 is replaced by 8.
  if (frame < 0 || frame > 20) frame = 8;
  TRect cell;
  // With no rectangle for the header cell, the dialog starts at the viewport's left edge.
  const int cellRight = CellRect(col, 0, cell) ? cell.Right : 0;
  const QPoint origin = viewport()->mapToGlobal(QPoint(0, 0));
  int left = origin.x() + cellRight + frame;
  const int top = mapToGlobal(QPoint(0, 0)).y() + frame;
  if (const QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    // Only the right edge is corrected: with the area ending at 1919, a dialog 400 wide at 1700
    // moves to 1519.
    if (left + dialog.width() > area.right()) left = area.right() - dialog.width();
  }
  dialog.move(left, top);

  const int32_t columnType = model_.FilterColTypes.at(static_cast<std::size_t>(col));
  // This first fill must come before the loop: for an inactive filter it stores the column's type
  // in the record, which the loop then reads. An active filter keeps its own type.
  FillFilterDialog(dialog, col, columnType == fdtDates ? fdtDates : columnType == fdtNumbers ? fdtNumbers : fdtText);
  bool loadAll = false;
  int result = mrCancel;
  for (;;) {
    const TKVDGFilterRec& rec = model_.FilterRecs[static_cast<std::size_t>(col)];
    dialog.ShowStatistics(model_.AnalyseColumn(col, rec.DataType));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dialog.SetValueList(model_.FillFilterValueList(col, loadAll));
    // Restored before the dialog opens, or the hourglass would stay while the user chooses.
    QApplication::restoreOverrideCursor();
    // Filled again after the value list is set, so that an active filter's items are selected in
    // the new list.
    FillFilterDialog(dialog, col, rec.DataType);
    dialog.LoadAllButton->setVisible(model_.UniqueListTruncated);
    result = dialog.exec();
    if (result == mrLoadAll) {
      loadAll = true;
    } else if (result == mrDataTypeChanged) {
      model_.ChangeFilterDataType(col, static_cast<uint8_t>(dialog.DataTypeIndex()));
    } else {
      break;
    }
  }
  switch (result) {
    case mrOk: model_.ReadFilter(col, dialog.DialogRecord()); break;
    // Only the flag is cleared; the record's texts and choices stay.
    case mrRemoveFilter: model_.FilterRecs[static_cast<std::size_t>(col)].Active = false; break;
    case mrRemoveAllFilters:
      for (TKVDGFilterRec& r : model_.FilterRecs) r.Active = false;
      break;
    default: break;  // cancelled
  }
  const TKVDGFilterRec& rec = model_.FilterRecs[static_cast<std::size_t>(col)];
  if (rec.Active && rec.Page == fpMinMax) model_.ConvertColumnText(col);
  // Reached after a cancel as well.
  model_.ApplyFilters();
}

// An inactive filter takes over the given type and leaves the other controls alone; an active one
// ignores it and shows its stored record.
void TKVGrid::FillFilterDialog(TKVDGForm& dialog, int col, int dataType) {
  try {
    TKVDGFilterRec& rec = model_.FilterRecs.at(static_cast<std::size_t>(col));
    if (!rec.Active) {
      rec.DataType = static_cast<uint8_t>(dataType);
      dialog.SetDataTypeIndex(dataType);
      return;
    }
    dialog.SetPageIndex(rec.Page);
    dialog.SetDataTypeIndex(rec.DataType);
    dialog.MinEdit->setText(QStr(rec.MinText));
    dialog.MaxEdit->setText(QStr(rec.MaxText));
    dialog.IsEdit->setText(QStr(rec.IsText));
    // An "is" condition outranks the bounds: with both MinGiven and IsGiven set, only the IsRB or
    // IsNotRB choice is checked here.
    if (rec.MinGiven && !rec.IsGiven) (rec.MinExclusive ? dialog.MinRB : dialog.MinEqRB)->setChecked(true);
    if (rec.MaxGiven && !rec.IsGiven) (rec.MaxExclusive ? dialog.MaxRB : dialog.MaxEqRB)->setChecked(true);
    if (rec.IsGiven) (rec.IsEqual ? dialog.IsRB : dialog.IsNotRB)->setChecked(true);
    dialog.NotCB1->setChecked(rec.Not1);
    dialog.notCB2->setChecked(rec.Not2);
    dialog.NotCB3->setChecked(rec.Not3);
    (rec.And1 ? dialog.andRB1 : dialog.OrRB1)->setChecked(true);
    (rec.And2 ? dialog.AndRB2 : dialog.OrRB2)->setChecked(true);
    dialog.TSEdit1->setText(QStr(rec.SearchText1));
    dialog.TSEdit2->setText(QStr(rec.SearchText2));
    dialog.TSEdit3->setText(QStr(rec.SearchText3));
    dialog.SelectValues(rec.Items);
  } catch (const std::exception& e) {
    // The error ends here, so the caller goes on with whatever was filled so far.
    ShowInternalError("Fout tijdens het vullen van het filter van de Datagrid!", e.what());
  }
}

}  // namespace kv
