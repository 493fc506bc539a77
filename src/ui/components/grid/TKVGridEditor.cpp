// The grid's in-place editor: a line editor laid over the current cell. The grid model reads
// the cell's edit text when it opens and takes the typed text over once it has closed.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/NamedWidgets.h"

namespace kv {

void TKVGrid::ShowEditor(const QString* typed) {
  if (!(Options & goEditing) || editor_) return;
  const int col = model_.Col;
  const int row = model_.Row;
  if (col < model_.FixedCols() || row < model_.FixedRows()) return;
  ScrollIntoView(col, row);
  TRect r;
  if (!CellRect(col, row, r)) return;
  editCol_ = col;
  editRow_ = row;
  editor_ = Named<QLineEdit>(viewport(), "InplaceEditor");
  editor_->setFrame(false);
  editor_->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  editor_->setText(typed ? *typed : QStr(model_.GetEditText(col, row)));
  if (!typed) editor_->selectAll();
  editor_->installEventFilter(this);
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
}

void TKVGrid::HideEditor(bool accept) {
  if (!editor_) return;
  QLineEdit* editor = editor_;
  editor_ = nullptr;  // closed before the cell hears of the text
  const std::string text = StdStr(editor->text());
  editor->removeEventFilter(this);
  editor->hide();
  editor->deleteLater();
  setFocus(Qt::OtherFocusReason);
  if (accept) {
    model_.SetEditText(editCol_, editRow_, text);
    RedrawCell(editCol_, editRow_);
  }
}

bool TKVGrid::EditorKey(QKeyEvent* event) {
  // Keys that still reach the grid while its editor is open (typed before the focus moved)
  // belong to the editor.
  if (editor_) {
    QApplication::sendEvent(editor_, event);
    return true;
  }
  if (!(Options & goEditing)) return false;
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (event->key() == Qt::Key_F2 || ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                                     !(mods & (Qt::ControlModifier | Qt::AltModifier)))) {
    ShowEditor();
    return editor_ != nullptr;
  }
  // A typed character starts a new text; Space stays the mark key.
  const QString text = event->text();
  if (text.size() == 1 && text[0].isPrint() && text[0] != QLatin1Char(' ') &&
      !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    ShowEditor(&text);
    return editor_ != nullptr;
  }
  return false;
}

bool TKVGrid::eventFilter(QObject* watched, QEvent* event) {
  if (editor_ && watched == editor_) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          HideEditor(true);
          return true;
        case Qt::Key_Escape:
          HideEditor(false);
          return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
          HideEditor(true);
          KeyDown(key->key(), key->modifiers());
          return true;
        default:
          break;
      }
    } else if (event->type() == QEvent::FocusOut) {
      HideEditor(true);
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace kv
