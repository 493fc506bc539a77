/*
 * Edits a remark as lines of text, including the links to attachments that stand in it. FormShow
 * splits RemarkText into lines for the editor, and done() joins them into RemarkText again when
 * the window closes. Changes made by the code go through SetLines with settingText_ raised, which
 * keeps OpmMemoChange from treating them as typing; that slot enforces the length limit against
 * lastAccepted_. EditAttachment runs the window and hands back the text only after OK, and
 * EditRemark and ConnectRemarkButton build on it for callers that also keep a tooltip up to date.
 */
#include "ui/tools/documents/TEditAttachmentForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include "engine/platform/KVDocumentOpen.h"

#include <algorithm>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QVBoxLayout>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TEditAttachmentForm::TEditAttachmentForm(QWidget* owner, const std::string& remark, int maxLength,
                                         const std::string& dataFolder, std::string& attachmentDir)
    : TKZStandaardForm(owner, 0),
      RemarkText(remark),
      maxLength_(maxLength),
      dataFolder_(dataFolder),
      attachmentDir_(attachmentDir) {
  setProperty("HelpContext", 3670);
  setWindowTitle("Opmerkingen en bijlages");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* opmerking = new QLabel("Opmerking", this);
  OpmMemo = Named<QPlainTextEdit>(this, "OpmMemo");
  OpmMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* lengte = new QLabel("Tekstlengte: ", this);
  Label3 = Named<QLabel>(this, "Label3", "0");
  auto* maximum = new QLabel("Maximum toegestaan:", this);
  Label5 = Named<QLabel>(this, "Label5");
  Button3 = Named<QPushButton>(this, "Button3", "Bijlage &openen");
  Button4 = Named<QPushButton>(this, "Button4", "Bijlage Toevoegen/wijzigen");
  DelBut = Named<QPushButton>(this, "DelBut", "Opmerking &wissen");

  auto* counts = new QHBoxLayout;
  counts->addWidget(lengte);
  counts->addWidget(Label3);
  counts->addSpacing(20);
  counts->addWidget(maximum);
  counts->addWidget(Label5);
  counts->addStretch();
  auto* attachments = new QHBoxLayout;
  attachments->addWidget(Button3);
  attachments->addWidget(Button4);
  attachments->addWidget(DelBut);
  attachments->addStretch();
  AddOkCancelButtons(StdFormBottomPanel, BottomLayout(), Button1, Button2, {.ok = "Button1", .cancel = "Button2"});
  // No button is the default: Enter does not close the window.
  for (QPushButton* b : {Button3, Button4, DelBut, Button1, Button2}) b->setAutoDefault(false);
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(opmerking);
  layout->addWidget(OpmMemo, 1);
  layout->addLayout(counts);
  layout->addLayout(attachments);
  resize(560, 320);

  // An empty result means that nothing was chosen, and Button4Click then leaves the remark as it
  // is.
  ChooseFile = [this](const std::string& startFile, const std::string& startDir) {
    QFileDialog dialog(this, "Zoek bijlage", QStr(startDir));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter("Alle bestanden (*)");
    if (!startFile.empty()) dialog.selectFile(QStr(startFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return StdStr(dialog.selectedFiles().first());
  };

  connect(OpmMemo->document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int) { changedAt_ = position; });
  connect(OpmMemo, &QPlainTextEdit::textChanged, this, &TEditAttachmentForm::OpmMemoChange);
  connect(Button3, &QPushButton::clicked, this, &TEditAttachmentForm::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TEditAttachmentForm::Button4Click);
  connect(DelBut, &QPushButton::clicked, this, &TEditAttachmentForm::DelButClick);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TEditAttachmentForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  Label5->setText(QString::number(maxLength_));
  SetLines(RemarkToLines(RemarkText));
  OpmMemo->setFocus();
}

std::vector<std::string> TEditAttachmentForm::Lines() const {
  std::vector<std::string> lines;
  // Splitting an empty text would give one empty line, so an empty editor is reported as no lines
  // at all.
  if (OpmMemo->document()->isEmpty()) return lines;
  for (const QString& line : OpmMemo->toPlainText().split('\n')) lines.push_back(StdStr(line));
  return lines;
}

void TEditAttachmentForm::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QStr(line);
  // A remark handed in longer than the limit is shown whole; the limit holds for typing.
  settingText_ = true;
  OpmMemo->setPlainText(text.join('\n'));
  settingText_ = false;
  // Read back from the editor rather than taken from the joined text, so that OpmMemoChange later
  // compares two texts in the same form.
  lastAccepted_ = OpmMemo->toPlainText();
  Label3->setText(QString::number(RemarkTextLength(lines)));
}

TRemarkCursor TEditAttachmentForm::Cursor() const {
  const QTextCursor c = OpmMemo->textCursor();
  return {c.blockNumber(), c.positionInBlock()};
}

void TEditAttachmentForm::SetCursor(TRemarkCursor cursor) {
  const QTextBlock block = OpmMemo->document()->findBlockByNumber(cursor.Line);
  // A line number past the end of the text leaves the cursor where it is.
  if (!block.isValid()) return;
  QTextCursor c(block);
  // A block's length counts its closing separator, so the last position in the line is one less.
  // For "abc" the length is 4, and a column of 10 becomes 3.
  c.setPosition(block.position() + std::min(cursor.Col, block.length() - 1));
  OpmMemo->setTextCursor(c);
}

// Accepts or undoes a change to the text. A change is undone only if the text is over the limit
// and also longer than the last accepted one. With a limit of 100 and a remark that came in at
// 120, deleting down to 119 is accepted, and typing one more letter then brings back the text of
// 119. A limit of 0 or less switches the test off.
void TEditAttachmentForm::OpmMemoChange() {
  if (settingText_) return;
  const std::vector<std::string> lines = Lines();
  if (maxLength_ > 0 && RemarkMemoLength(lines) > maxLength_ &&
      OpmMemo->toPlainText().size() > lastAccepted_.size()) {
    // Typing beyond the limit: what was typed does not go in. What the user typed before stays
    // the user's (the watch over typed letters still tells of its letters).
    settingText_ = true;
    OpmMemo->setPlainText(lastAccepted_);
    // setPlainText clears the modified mark, so it is set again here.
    OpmMemo->document()->setModified(true);
    settingText_ = false;
    QTextCursor c = OpmMemo->textCursor();
    c.setPosition(std::clamp(changedAt_, 0, static_cast<int>(lastAccepted_.size())));
    OpmMemo->setTextCursor(c);
    return;
  }
  lastAccepted_ = OpmMemo->toPlainText();
  // The count shown comes from RemarkTextLength, while the limit above is tested with
  // RemarkMemoLength; a change to one does not carry over to the other.
  Label3->setText(QString::number(RemarkTextLength(lines)));
}

void TEditAttachmentForm::Button3Click() {
  std::string path;
  // The attachment is a document: a program, a script or a desktop entry is refused, never run.
  if (AttachmentToOpen(Lines(), Cursor(), dataFolder_, path)) OpenDocumentFile(path);
}

// Adds a link to the chosen file, or replaces the link under the cursor when there is one. It
// works on copies of the lines and the cursor, so a cancelled file dialog or a refused link leaves
// the editor untouched.
void TEditAttachmentForm::Button4Click() {
  std::vector<std::string> lines = Lines();
  TRemarkCursor cursor = Cursor();
  std::string oldLink;
  const bool hadLink = LinkUnderCursor(lines, cursor, false, oldLink);
  // On this system the dialog starts on the file the link names, not on the stored link text.
  const std::string chosen =
      hadLink ? ChooseFile(ResolveLinkPath(dataFolder_, oldLink), AttachmentFolder(ResolveLinkPath(dataFolder_, oldLink)))
              : ChooseFile("", attachmentDir_);
  if (chosen.empty()) return;
  const std::string link = AttachmentLinkText(dataFolder_, chosen);
  // Kept with the nearest letter, such a link would name another file.
  if (const std::string refused = LinkCharacterRefusal(link); !refused.empty()) {
    ShowWarning(refused);
    return;
  }
  PlaceAttachment(lines, cursor, hadLink, oldLink, link);
  SetLines(lines);
  // Set after the lines, because replacing the text of the editor moves its cursor to the start.
  SetCursor(cursor);
  // Reached only when a link was placed, so a cancel or a refusal does not change the folder the
  // next search starts in.
  attachmentDir_ = AttachmentFolder(chosen);
}

// Empties the text, links included; the files they name are not touched. Cancel still drops this,
// since EditAttachment copies the text only after OK.
void TEditAttachmentForm::DelButClick() { SetLines({}); }

// QDialog sends both accept() and reject() through done(), so one override covers OK and cancel.
// Returning without the base call keeps the window open.
void TEditAttachmentForm::done(int result) {
  // Both ways of closing rebuild the remark; only OK hands it back, and not with a link typed
  // with a letter the book cannot keep (the window stays open).
  RemarkText = LinesToRemark(Lines());
  if (result == QDialog::Accepted)
    if (const std::string refused = RemarkLinkRefusal(RemarkText); !refused.empty()) {
      ShowWarning(refused);
      return;
    }
  TKZStandaardForm::done(result);
}

bool EditAttachment(QWidget* owner, std::string& text, int maxLength, const std::string& dataFolder,
                    std::string& attachmentDir) {
  TEditAttachmentForm form(owner, text, maxLength, dataFolder, attachmentDir);
  if (form.exec() != QDialog::Accepted) return false;
  text = form.RemarkText;
  return true;
}

bool EditRemark(QWidget* owner, std::string& remark, int maxLength, const std::string& dataFolder, QWidget* tipOn,
                char lineBreak) {
  std::string text = remark;
  // A local copy: the folder picked in this window is not remembered for the next call.
  std::string folder = dataFolder;
  if (!EditAttachment(owner, text, maxLength, dataFolder, folder)) return false;
  remark = text;
  // The remark was stored just above with its own break character; only the copy for the tooltip
  // gets real line breaks. With '|' as lineBreak, "a|b" stays so in remark and shows as two lines
  // in the tip.
  std::replace(text.begin(), text.end(), lineBreak, '\n');
  tipOn->setToolTip(QStr(text));
  return true;
}

// The lambda holds dataFolder by reference and reads it at each click, so the caller's string must
// live as long as the connection; a temporary would be gone by the first click. With field as
// context, Qt drops the connection when the field is destroyed.
void ConnectRemarkButton(QToolButton* button, QLineEdit* field, int maxLength, const std::string& dataFolder) {
  QObject::connect(button, &QToolButton::clicked, field, [button, field, maxLength, &dataFolder]() {
    std::string text = StdStr(field->text());
    std::string folder = dataFolder;
    if (EditAttachment(button->window(), text, maxLength, dataFolder, folder)) {
      field->setText(QStr(text));
      field->setToolTip(QStr(BarsToLineBreaks(text)));
    }
  });
}

}  // namespace kv
