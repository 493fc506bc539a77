#include "ui/platform/CodePageNotice.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// The letters outside the code page a field told about already and those the program put in it
// before the user typed (lists of letters), and whether the user typed text into it since it
// last got the focus.
constexpr const char* kCodePageToldProperty = "kvCodePageTold";
constexpr const char* kCodePageHeldProperty = "kvCodePageHeld";
constexpr const char* kCodePageTypingProperty = "kvCodePageTyping";
constexpr const char* kCodePageExemptProperty = "kvCodePageExempt";

// The letters of `text` the code page does not hold, each once, in their order. A letter written
// with a combining mark counts as the one letter it makes ("e" + U+0301 is "é").
QStringList CodePageLettersOutside(const QString& text) {
  QStringList out;
  for (const char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
    if (CodePointToCp1252(c) >= 0) continue;
    const QString letter = QString::fromUcs4(&c, 1);
    if (!out.contains(letter)) out << letter;
  }
  return out;
}

// What a text field holds: the widget its state is kept on, its text, and whether the user
// typed there (changed it since the program last put a text in it, or typed keys into it since it
// got the focus: a combo box's completion puts what was typed in again as the program's).
struct TCodePageField {
  QWidget* field = nullptr;
  QString text;
  bool typed = false;
  bool multiLine = false;
};

std::optional<TCodePageField> CodePageFieldText(QObject* object) {
  if (!object->isWidgetType()) return std::nullopt;
  auto* widget = static_cast<QWidget*>(object);
  const auto typing = [](const QWidget* w) { return w->property(kCodePageTypingProperty).toBool(); };
  QLineEdit* line = qobject_cast<QLineEdit*>(widget);
  // An editable combo box has the focus and the keys; its line holds the text.
  if (auto* combo = qobject_cast<QComboBox*>(widget)) line = combo->isEditable() ? combo->lineEdit() : nullptr;
  if (line) {
    if (line->echoMode() != QLineEdit::Normal || line->isReadOnly()) return std::nullopt;
    return TCodePageField{line, line->text(), line->isModified() || typing(line), false};
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    if (plain->isReadOnly()) return std::nullopt;
    return TCodePageField{plain, plain->toPlainText(), plain->document()->isModified() || typing(plain), true};
  }
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    if (rich->isReadOnly()) return std::nullopt;
    return TCodePageField{rich, rich->toPlainText(), rich->document()->isModified() || typing(rich), true};
  }
  return std::nullopt;
}

// Whether the text typed into `field` may be kept as text: not a number field, not a field of
// the toolkit's own dialogs, not a field its window exempted (on the field or its combo box).
bool CodePageWatched(QWidget* field) {
  for (QWidget* w = field; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (w->property(kCodePageExemptProperty).toBool() || qobject_cast<QAbstractSpinBox*>(w)) return false;
  }
  const QWidget* window = field->window();
  return !(qobject_cast<const QFileDialog*>(window) || qobject_cast<const QColorDialog*>(window) ||
           qobject_cast<const QFontDialog*>(window) || qobject_cast<const QInputDialog*>(window) ||
           qobject_cast<const QMessageBox*>(window) || window->inherits("QAbstractPrintDialog") ||
           window->inherits("QPageSetupDialog"));
}

// The part of `text` the notice quotes: a line as it is, of a longer text the line that holds
// `letter`.
QString CodePageExample(const QString& text, const QString& letter, bool multiLine) {
  if (!multiLine) return text;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.contains(letter)) return line.trimmed();
  return text;
}

// The user starts on a field (it gets the focus, or takes its first typed key): the letters the
// program put in it are the program's.
void CodePageNoteHeld(const TCodePageField& f) {
  if (!f.typed) f.field->setProperty(kCodePageHeldProperty, CodePageLettersOutside(f.text));
}

// Whether an event brings text into the field it reaches: a key that types, composed text.
bool CodePageBringsText(QEvent* event) {
  if (event->type() == QEvent::InputMethod) return !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty();
  const QString text = static_cast<QKeyEvent*>(event)->text();
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The user left the field: the letters typed there that the code page lacks and that were not
// told yet are told now.
void CodePageTell(const TCodePageField& f) {
  if (!f.typed || !CodePageWatched(f.field)) return;
  const QStringList told = f.field->property(kCodePageToldProperty).toStringList();
  const QStringList held = f.field->property(kCodePageHeldProperty).toStringList();
  const QStringList letters = CodePageLettersOutside(f.text);
  QStringList fresh;
  for (const QString& letter : letters)
    if (!told.contains(letter) && !held.contains(letter)) fresh << letter;
  // What the field holds now is told or the program's: a text the program puts in it next (the
  // next line of a statement) is not taken for typed.
  f.field->setProperty(kCodePageTypingProperty, false);
  f.field->setProperty(kCodePageHeldProperty, letters);
  if (fresh.isEmpty()) return;
  f.field->setProperty(kCodePageToldProperty, told + fresh);
  const QString text = f.text.normalized(QString::NormalizationForm_C);
  const std::string example = StdStr(CodePageExample(text, fresh.first(), f.multiLine));
  // Told once the step that left the field is over: a box shown inside the change of focus
  // would take the click that moved it, and the window the field is in may be closing.
  QTimer::singleShot(0, qApp, [example]() {
    ShowInformation(LettersKeptAsNearestMessage("De getypte tekst", "Bij het opslaan", example));
  });
}

// The text field that has the focus, when `pressed` (the widget a click or a shortcut reached) is
// outside it and takes no focus itself: a button that acts without taking the focus (a ribbon's,
// a tool button, a shortcut's) acts on what the field holds, as a button that takes the focus
// does after the field was left.
std::optional<TCodePageField> CodePageFieldLeft(QObject* pressed) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return std::nullopt;
  if (pressed->isWidgetType()) {
    auto* w = static_cast<QWidget*>(pressed);
    if (w == focus || focus->isAncestorOf(w) || w->isAncestorOf(focus) || (w->focusPolicy() & Qt::ClickFocus))
      return std::nullopt;
  }
  return CodePageFieldText(focus);
}

class TCodePageWatch : public QObject {
public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        // Back from a menu or a list that dropped down over the field (a combo box's completion):
        // the same typing goes on.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
        if (const auto f = CodePageFieldText(watched)) {
          f->field->setProperty(kCodePageTypingProperty, false);
          CodePageNoteHeld(*CodePageFieldText(watched));
        }
        break;
      case QEvent::KeyPress:
      case QEvent::InputMethod:
        if (const auto f = CodePageFieldText(watched)) {
          CodePageNoteHeld(*f);
          if (CodePageBringsText(event)) f->field->setProperty(kCodePageTypingProperty, true);
          // Enter in a line ends its editing, also where it closes the window at once.
          const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
          if (key && !f->multiLine && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) CodePageTell(*f);
        }
        break;
      case QEvent::FocusOut:
        // A menu or a list that drops down over the field does not leave it.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
          if (const auto f = CodePageFieldText(watched)) CodePageTell(*f);
        break;
      case QEvent::Hide:
        // The field's window closed while the field still had the focus.
        if (!event->spontaneous())
          if (const auto f = CodePageFieldText(watched)) CodePageTell(*f);
        break;
      case QEvent::MouseButtonPress:
      case QEvent::Shortcut:
        if (const auto f = CodePageFieldLeft(watched)) CodePageTell(*f);
        break;
      default: break;
    }
    return false;
  }
};

}  // namespace

void InstallCodePageNotice() {
  static QPointer<TCodePageWatch> watch;
  if (watch || !qApp) return;
  watch = new TCodePageWatch(qApp);
  qApp->installEventFilter(watch);
}

void ExemptFromCodePageNotice(QWidget* field) { field->setProperty(kCodePageExemptProperty, true); }

}  // namespace kv
