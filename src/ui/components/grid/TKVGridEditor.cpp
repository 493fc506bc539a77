// The grid's in-place editor: a line editor laid over the current cell. The grid model reads
// the cell's edit text when it opens and takes the typed text over once it has closed. Text a
// desktop's input method composes (a dead accent and its letter on a US-International keyboard)
// reaches the grid as it reaches any text field, and is taken as the keys that typed it.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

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
  // A typed start is the user's text, as a key typed into the editor would be.
  if (typed)
    editor_->setModified(true);
  else
    editor_->selectAll();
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
  // A typed character starts a new text (a composed one may be more than one); Space stays the
  // mark key.
  const QString text = event->text();
  if (!text.isEmpty() && text != QLatin1String(" ") &&
      std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }) &&
      !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    ShowEditor(&text);
    return editor_ != nullptr;
  }
  return false;
}

void TKVGrid::inputMethodEvent(QInputMethodEvent* event) {
  event->accept();
  if (editor_) {
    QApplication::sendEvent(editor_, event);
    return;
  }
  // Composed text takes the road of a typed key, through the window's filters too: it starts a
  // cell's text as the key of its letter does (what the keyboard sends for "é" where it has one).
  const QString text = event->commitString();
  if (text.isEmpty()) return;
  const auto key = text.size() == 1 ? static_cast<Qt::Key>(text[0].toUpper().unicode()) : Qt::Key_unknown;
  QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(this, &typed);
}

QVariant TKVGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return bool((Options & goEditing) || TakesTypedKeys);
    case Qt::ImCursorRectangle: {
      // Where a composing window places itself: the current cell.
      TRect r;
      if (!CellRect(model_.Col, model_.Row, r)) return QRect();
      return QRect(viewport()->mapTo(this, QPoint(r.Left, r.Top)), QSize(r.Right - r.Left, r.Bottom - r.Top));
    }
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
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
