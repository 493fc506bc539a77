// The remark editor "Opmerkingen en bijlages": a remark as lines, its length, and the files
// attached to it as links between "[" and "]" that it inserts, changes and opens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/core/KVRemarkText.h"

class QLineEdit;
class QToolButton;

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class TEditAttachmentForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `remark` is edited within `maxLength` characters (what the caller's field holds; 0: no
  // limit); `attachmentDir` is where the file dialog starts; it follows every file picked.
  TEditAttachmentForm(QWidget* owner, const std::string& remark, int maxLength, const std::string& dataFolder,
                      std::string& attachmentDir);

  std::string RemarkText;  // the remark it was made with; on closing, the edited remark

  // The file dialog "Zoek bijlage" (an existing file; "" when cancelled), started on a file
  // name or in a folder. Tests replace it.
  std::function<std::string(const std::string& startFile, const std::string& startDir)> ChooseFile;

  std::vector<std::string> Lines() const;
  TRemarkCursor Cursor() const;
  void SetCursor(TRemarkCursor cursor);

  QPlainTextEdit* OpmMemo = nullptr;
  QLabel* Label3 = nullptr;  // the length
  QLabel* Label5 = nullptr;  // the limit
  QPushButton* Button3 = nullptr;  // "Bijlage &openen"
  QPushButton* Button4 = nullptr;  // "Bijlage Toevoegen/wijzigen"
  QPushButton* DelBut = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"
  QPushButton* Button2 = nullptr;  // "&Annuleren"

public slots:
  void done(int result) override;

protected:
  void FormShow() override;

private:
  void OpmMemoChange();
  void Button3Click();
  void Button4Click();
  void DelButClick();
  void SetLines(const std::vector<std::string>& lines);

  const int maxLength_;
  std::string dataFolder_;
  std::string& attachmentDir_;
  QString lastAccepted_;  // the memo's text within the limit
  int changedAt_ = 0;     // where the last change of the text began
  bool settingText_ = false;
};

// Edits a remark of at most `maxLength` characters; true, with the edited text in `text`,
// when the editor closed with OK.
bool EditAttachment(QWidget* owner, std::string& text, int maxLength, const std::string& dataFolder,
                    std::string& attachmentDir);

// The "..." button of a record editor's remark field: the remark of at most `maxLength`
// characters edited with its attachments (the file dialog starting in the data folder); the field
// and its screen tip take the edited remark.
void ConnectRemarkButton(QToolButton* button, QLineEdit* field, int maxLength, const std::string& dataFolder);

// The remark an editor keeps by itself ("Opmerking wijzigen"): edited with its attachments as
// EditAttachment does; when it closed with OK, `remark` takes the text and the screen tip of
// `tipOn` shows it with a new line for each `lineBreak`.
bool EditRemark(QWidget* owner, std::string& remark, int maxLength, const std::string& dataFolder, QWidget* tipOn,
                char lineBreak);

}  // namespace kv
