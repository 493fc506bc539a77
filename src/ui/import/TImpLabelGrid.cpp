/*
 * Keeps a fixed list of import labels in an editable grid and guards their length on each way in.
 * Typed text is limited by the cell editor, which ConfigureEditor sets up once the base grid has
 * made it; pasted text bypasses the editor and is cut afterwards by CutLongCells. Both report
 * through OnTooLong, which NewLabelTooLongPanel ties to a red panel. Labels that are too short
 * only bring a warning and stay in the cell. The owner fills the grid with SetLabelRows, and on
 * OnLeave can read it back with LabelRows.
 */
#include "ui/import/TImpLabelGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/CodePageNotice.h"

namespace kv {

// Row 0 holds the header and column 0 the row numbers, so the labels are in column 1 from row 1
// on. The grid gets its size before any cell is filled.
TImpLabelGrid::TImpLabelGrid(const Session& session, QWidget* parent)
    : TKVGrid(session.Regional.UserFormatSettings, {}, parent) {
  setObjectName("ImpGrid");
  Options |= goEditing;
  TKVGridModel& m = Model();
  m.SetGridSize(kImpLabelRows + 1, 2, 1, 1);
  m.ColumnTypes = {static_cast<int32_t>(cfText), static_cast<int32_t>(cfText)};
  m.SetDefaultCellFlags(0, 0);
  m.ColWidths = {36, 170};
  m.CellData(1, 0) = std::string(kImpLabelHeader);
  for (int r = 1; r <= kImpLabelRows; ++r) m.CellData(0, r) = static_cast<int64_t>(r);
  m.SetCurrentCell(1, 1);
  // A committed text of one character or only blanks is not a label: the same warning as a key
  // that leaves the cell.
  m.OnSetEditText = [this](int col, int row, const std::string& value) {
    // The model keeps a cell whose editor was emptied; a label row emptied is no label.
    if (value.empty()) Model().CellData(col, row) = std::string();
    if (ImpLabelCellTooShort(value)) ShowWarning(kImpLabelTooShort);
    // Called with false as well, so committing a text of allowed length hides the panel again.
    if (OnTooLong) OnTooLong(Utf8Length(value) > kImpLabelMax);
  };
}

// A cell that holds no string reads as an empty label.
std::string TImpLabelGrid::LabelAt(int row) const {
  const TCellValue& v = Model().CellData(1, row);
  return v.IsString() ? v.AsString() : std::string();
}

void TImpLabelGrid::SetLabelAt(int row, const std::string& text) {
  Model().CellData(1, row) = text;
  RedrawCell(1, row);
}

// Entry r goes to row r and entry 0 is skipped. A shorter list empties the remaining rows: with
// three entries, rows 1 and 2 are filled and the rest become blank.
void TImpLabelGrid::SetLabelRows(const std::vector<std::string>& rows) {
  TKVGridModel& m = Model();
  for (int r = 1; r <= kImpLabelRows; ++r)
    m.CellData(1, r) = static_cast<std::size_t>(r) < rows.size() ? rows[static_cast<std::size_t>(r)] : std::string();
  m.SetCurrentCell(1, std::max(1, m.Row));
  Invalidate();
}

std::vector<std::string> TImpLabelGrid::LabelRows() const {
  std::vector<std::string> rows(kImpLabelRows + 1);
  for (int r = 1; r <= kImpLabelRows; ++r) rows[static_cast<std::size_t>(r)] = LabelAt(r);
  return rows;
}

// Runs after each event that may have opened the editor. The remembered pointer keeps the signals
// from being connected twice to one editor, and is cleared when the editor is destroyed so that a
// later one is set up too.
void TImpLabelGrid::ConfigureEditor() {
  QLineEdit* e = InplaceEditor();
  if (!e || e == configuredEditor_) return;
  configuredEditor_ = e;
  e->setMaxLength(static_cast<int>(kImpLabelMax));
  // A key past the length is refused with the beep and the red panel, at once.
  KeepOwnFieldLength(e);
  connect(e, &QLineEdit::inputRejected, this, [this]() {
    QApplication::beep();
    if (OnTooLong) OnTooLong(true);
  });
  connect(e, &QLineEdit::textEdited, this, [this](const QString&) {
    if (OnTooLong) OnTooLong(false);
  });
  connect(e, &QObject::destroyed, this, [this]() { configuredEditor_ = nullptr; });
}

void TImpLabelGrid::CheckCurrentCell() {
  const int row = Model().Row;
  if (row >= 1 && row <= kImpLabelRows && ImpLabelCellTooShort(LabelAt(row))) ShowWarning(kImpLabelTooShort);
}

// The selection is clamped to the label rows: one from row 0 to 3 clears rows 1 to 3 and leaves
// the header.
void TImpLabelGrid::ClearSelectedRows() {
  const TGridRect sel = Model().Selection;
  for (int r = std::max(1, sel.Top); r <= std::min(kImpLabelRows, sel.Bottom); ++r) Model().CellData(1, r) = std::string();
  Invalidate();
}

void TImpLabelGrid::CutLongCells() {
  bool cut = false;
  for (int r = 1; r <= kImpLabelRows; ++r) {
    const std::string t = LabelAt(r);
    if (Utf8Length(t) <= kImpLabelMax) continue;
    std::size_t i = 0;
    // Steps over whole characters, so the cut does not split a UTF-8 sequence: with a limit of 20,
    // a label of 25 times "é" is cut at byte 40.
    for (std::size_t k = 0; k < kImpLabelMax; ++k) NextCodePoint(t, i);
    Model().CellData(1, r) = t.substr(0, i);
    cut = true;
  }
  if (cut) {
    QApplication::beep();
    if (OnTooLong) OnTooLong(true);
  }
}

// The grid's own keys apply only while no cell is being edited; during editing the base class gets
// them all.
void TImpLabelGrid::keyPressEvent(QKeyEvent* event) {
  if (!EditorMode()) {
    // The keypad modifier is masked out, so Delete on the keypad works like the other one.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    const bool ctrl = mods == Qt::ControlModifier;
    // Checked before the base class handles the key, because afterwards Model().Row may already be
    // the next row.
    if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down)
      CheckCurrentCell();
    if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
      ClearSelectedRows();
      event->accept();
      return;
    }
    if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
      CopyToClipboard(true, false, "");
      event->accept();
      return;
    }
    if (ctrl && key == Qt::Key_X) {
      // The selection goes to the clipboard before its cells are cleared: a cut that cleared
      // first would put only empty cells there.
      CopyToClipboard(true, false, "");
      ClearSelectedRows();
      event->accept();
      return;
    }
    if ((ctrl && key == Qt::Key_V) || (mods == Qt::ShiftModifier && key == Qt::Key_Insert)) {
      const TGridRect sel = Model().Selection;
      PasteFromClipboard(std::max(1, sel.Top), 1);
      CutLongCells();
      Invalidate();
      event->accept();
      return;
    }
    if (key == Qt::Key_Tab) {
      // Tab leaves the grid for the next control, as a dialog's Tab does.
      focusNextChild();
      event->accept();
      return;
    }
  }
  TKVGrid::keyPressEvent(event);
  // The key may just have opened the editor, so it is set up here. If none is open, the panel is
  // set by the label of the row now current.
  ConfigureEditor();
  if (OnTooLong && !EditorMode()) OnTooLong(Utf8Length(LabelAt(Model().Row)) > kImpLabelMax);
}

void TImpLabelGrid::mousePressEvent(QMouseEvent* event) {
  if (OnTooLong) OnTooLong(false);
  TKVGrid::mousePressEvent(event);
}

void TImpLabelGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  TKVGrid::mouseDoubleClickEvent(event);
  ConfigureEditor();
}

// Focus passing to the cell editor or another child is not leaving. When no widget of the
// application has the focus, `now` is null and OnLeave does run.
void TImpLabelGrid::focusOutEvent(QFocusEvent* event) {
  TKVGrid::focusOutEvent(event);
  QWidget* now = QApplication::focusWidget();
  if (now && (now == InplaceEditor() || isAncestorOf(now))) return;
  if (OnLeave) OnLeave();
}

// Replaces any OnTooLong handler the grid had. The handler keeps a bare pointer to the panel,
// which belongs to `parent`, so the grid must not report a length after `parent` is gone.
QLabel* NewLabelTooLongPanel(TImpLabelGrid* grid, QWidget* parent, const char* name, const char* text) {
  auto* panel = new QLabel(text, parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, Qt::red);
  p.setColor(QPalette::WindowText, Qt::white);
  panel->setPalette(p);
  panel->hide();
  grid->OnTooLong = [panel](bool show) { panel->setVisible(show); };
  return panel;
}

}  // namespace kv
