#include "ui/components/controls/CodePageNotice.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPointer>
#include <QTimer>
#include <string>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// The characters outside the code page the field told about already.
constexpr const char* kToldProperty = "kvCodePageTold";

void CheckTyped(QWidget* field, const QString& text) {
  const std::string typed = StdStr(text);
  if (FitsCp1252(typed)) return;
  QString told = field->property(kToldProperty).toString();
  bool news = false;
  for (const char32_t c : text.toUcs4()) {
    const QString letter = QString::fromUcs4(&c, 1);
    if (CodePointToCp1252(c) >= 0 || told.contains(letter)) continue;
    told += letter;
    news = true;
  }
  if (!news) return;
  field->setProperty(kToldProperty, told);
  // Told once the field is left behind: a box shown inside the change of focus would take the
  // click that moved it.
  QTimer::singleShot(0, field, [typed]() {
    ShowInformation(LettersKeptAsNearestMessage("De getypte tekst", "Bij het opslaan", typed));
  });
}

// Leaving a multi-line field ends its editing.
class TFocusOutWatch : public QObject {
public:
  explicit TFocusOutWatch(QPlainTextEdit* field) : QObject(field), field_(field) { field->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field_ && event->type() == QEvent::FocusOut && !field_->isReadOnly() &&
        field_->document()->isModified())
      CheckTyped(field_, field_->toPlainText());
    return false;
  }

private:
  QPlainTextEdit* field_;
};

}  // namespace

void WatchCodePage(QLineEdit* field) {
  QObject::connect(field, &QLineEdit::editingFinished, field, [field]() {
    if (field->echoMode() == QLineEdit::Normal && !field->isReadOnly() && field->isModified())
      CheckTyped(field, field->text());
  });
}

void WatchCodePage(QPlainTextEdit* field) { new TFocusOutWatch(field); }

}  // namespace kv
