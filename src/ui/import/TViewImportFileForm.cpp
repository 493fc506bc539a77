// The statement viewer.
#include "ui/components/controls/DialogButtonRow.h"

#include "ui/components/controls/NamedWidgets.h"
#include "ui/import/TViewImportFileForm.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <vector>

#include "engine/import/KVViewImportFile.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/LargeWindow.h"

namespace kv {

namespace {
constexpr int kViewImportFileTag = 52;
}

TViewImportFileForm::TViewImportFileForm(const std::string& fileName, QWidget* owner)
    : TKZStandaardForm(owner, kViewImportFileTag), fileName_(fileName) {
  MarkLargeWindow(this);
  setObjectName("ViewImportFileForm");
  setWindowTitle("Importbestand bekijken");
  Memo1 = Named<QPlainTextEdit>(ClientArea(), "Memo1");
  Memo1->setReadOnly(true);
  // Keyboard selection is asked for explicitly next to read-only, so the caret can be moved with
  // the arrow keys and not just with the mouse.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ClientLayout()->addWidget(Memo1, 1);
  auto* caret = new QHBoxLayout();
  caret->addWidget(new QLabel("Regel:", ClientArea()));
  RegelLab = Named<QLabel>(ClientArea(), "RegelLab", "1");
  // Room for six digits, so the labels to the right stay in place while the number grows from 1 to
  // 999999.
  RegelLab->setMinimumWidth(RegelLab->fontMetrics().horizontalAdvance("000000"));
  caret->addWidget(RegelLab);
  caret->addSpacing(20);
  caret->addWidget(new QLabel("Positie:", ClientArea()));
  PositieLab = Named<QLabel>(ClientArea(), "PositieLab", "1");
  PositieLab->setMinimumWidth(PositieLab->fontMetrics().horizontalAdvance("000000"));
  caret->addWidget(PositieLab);
  caret->addStretch();
  ClientLayout()->addLayout(caret);
  AddOkButton(this, StdFormBottomPanel, BottomLayout());
  resize(760, 520);
}

// Reads and shows the file each time the window is shown. Lines that were read before an error are
// still displayed, and the caret labels are refreshed last because the new text resets the caret.
void TViewImportFileForm::FormShow() {
  TKZStandaardForm::FormShow();
  std::vector<std::string> lines;
  ReadImportFileLines(fileName_, lines);  // on an error: the message, and what was read
  QStringList text;
  for (const std::string& l : lines) text << QStr(l);
  Memo1->setPlainText(text.join('\n'));
  setWindowTitle(QStr(ViewImportFileCaption(fileName_)));
  ShowCaret();
}

// Keys are released on the memo itself, but mouse buttons on its viewport, so both objects are
// checked. The base class handles the event first, and its answer is returned unchanged after the
// labels are updated.
bool TViewImportFileForm::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Memo1 && event->type() == QEvent::KeyRelease) ||
      (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonRelease)) {
    const bool handled = TKZStandaardForm::eventFilter(watched, event);
    ShowCaret();
    return handled;
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

void TViewImportFileForm::ShowCaret() {
  // The memo's text as the design counts it: every line break two characters.
  std::vector<int> lengths;
  // Qt's block length includes the separator at the end of the block, so one is taken off to get
  // the characters of the line.
  for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) lengths.push_back(b.length() - 1);
  const QTextCursor c = Memo1->textCursor();
  int selStart = 0;
  // With lines of 5 and 3 characters and the caret at offset 2 of the third line, this gives (5 +
  // 2) + (3 + 2) + 2 = 14.
  for (int i = 0; i < c.blockNumber() && i < static_cast<int>(lengths.size()); ++i) selStart += lengths[i] + 2;
  selStart += c.positionInBlock();
  int regel = 1, positie = 1;
  ImportFileCaret(lengths, selStart, regel, positie);
  RegelLab->setText(QString::number(regel));
  PositieLab->setText(QString::number(positie));
}

// The form lives on the stack and exec returns when it is closed, so it is gone when this function
// returns.
void ShowViewImportFile(const std::string& fileName, QWidget* owner) {
  TViewImportFileForm form(fileName, owner);
  form.exec();
}

}  // namespace kv
