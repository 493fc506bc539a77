// The notes window: a plain text editor on the note file of the open book, with a small
// menu to start, open and save note files. It stays open beside the other windows.
#pragma once

#include <string>
#include <vector>

#include "ui/tools/TBesideForm.h"
#include "engine/tools/notes/KVMemo.h"

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

namespace kv {

class Session;

class TMemoForm : public TBesideForm {
  Q_OBJECT
public:
  // `session` names the open book whose note the window takes at its first show and after
  // TakeBookNoteAgain; without one the note's book is what Note holds.
  explicit TMemoForm(QWidget* owner = nullptr, const Session* session = nullptr);

  // The note file, the book it belongs to and the flags.
  TMemoNote Note;
  // The next show takes the open book's stored note file again (a new book was opened).
  void TakeBookNoteAgain() { Note.MemoLoaded = false; }
  // FormDataBuf, the window-data block of window 54, holds the note file's name and the
  // word-wrap state.

  // Closing or hiding: saves the note (when it is to be saved) and fills the block.
  void StoreMemoData();
  // The note as lines (the text's own lines, whatever the wrapping shows).
  std::vector<std::string> NoteLines() const;

  QMenuBar* MainMenu = nullptr;
  QMenu* Notitiebestand = nullptr;
  QAction* Nieuw1 = nullptr;
  QAction* NewBut = nullptr;  // "Openen"
  QAction* SaveBut = nullptr;
  QAction* Opslaanals1 = nullptr;
  QAction* CancelBut = nullptr;  // "Sluiten zonder opslaan"
  QAction* Wrapzinnen = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

protected:
  void FormShow() override;
  void StoreWindowData() override { StoreMemoData(); }

private:
  void Nieuw1Click();
  void NewButClick();
  void SaveButClick();
  void Opslaanals1Click();
  void CancelButClick();
  void WrapzinnenClick();
  void SetNoteLines(const std::vector<std::string>& lines);
  void SetWrap(bool on);
  void ShowCaption();

  const Session* session_;
  bool loading_ = false;
};

}  // namespace kv
