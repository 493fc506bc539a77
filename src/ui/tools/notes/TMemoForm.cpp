/*
 * Edits the note text in a plain text widget and leaves the file handling to Note, with lines of
 * text passing between the two. Showing the window takes the stored note once, until MemoLoaded is
 * cleared again; storing hands the lines and the wrap state back through FormDataBuf. Typing sets
 * Note.MemoChanged, while text put in by the code does not, so handlers that load or save decide
 * about that flag themselves.
 */
#include "ui/tools/notes/TMemoForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include "engine/core/KVSession.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace detail {

// "Notitiebestanden (*.txt)|*.txt|Alle bestanden (*.*)|*.*"; on Linux "*" is every file.
const char* MemoFileFilter = "Notitiebestanden (*.txt);;Alle bestanden (*)";

}  // namespace detail

TMemoForm::TMemoForm(QWidget* owner, const Session* session)
    : TBesideForm(owner, kMemoFormTag), session_(session) {
  setProperty("HelpContext", 8010);
  setObjectName("TMemoForm");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);

  MainMenu = Named<QMenuBar>(this, "MainMenu");
  Notitiebestand = MainMenu->addMenu("Notitiebestand");
  Notitiebestand->setObjectName("Notitiebestand");
  // Builds a menu action whose object name equals its member name and ties it to a member
  // function; the handler pointer is copied into the connection, so it outlives this constructor.
  auto add = [this](const char* name, const char* caption, void (TMemoForm::*handler)()) {
    QAction* a = Notitiebestand->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };
  Nieuw1 = add("Nieuw1", "Nieuw", &TMemoForm::Nieuw1Click);
  NewBut = add("NewBut", "Openen", &TMemoForm::NewButClick);
  SaveBut = add("SaveBut", "Opslaan", &TMemoForm::SaveButClick);
  Opslaanals1 = add("Opslaanals1", "Opslaan als", &TMemoForm::Opslaanals1Click);
  Notitiebestand->addSeparator();
  CancelBut = add("CancelBut", "Sluiten zonder opslaan", &TMemoForm::CancelButClick);
  Notitiebestand->addSeparator();
  Wrapzinnen = add("Wrapzinnen", "Regels afkappen", &TMemoForm::WrapzinnenClick);
  // Qt flips a checkable action before it emits triggered, so WrapzinnenClick already reads the
  // new state.
  Wrapzinnen->setCheckable(true);

  Memo1 = Named<QPlainTextEdit>(this, "Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Needs both Wrapzinnen and Memo1, so it can't move above their creation.
  SetWrap(false);
  // Every change typed in marks the note as changed.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) Note.MemoChanged = true;
  });

  QVBoxLayout* layout = ClientLayout();
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(MainMenu);
  layout->addWidget(Memo1);
  resize(420, 320);
}

// Splits on line breaks only, so wrapped display lines stay one line. An empty editor gives no
// lines rather than one empty line, while "a" followed by a line break gives two: "a" and an empty
// one.
std::vector<std::string> TMemoForm::NoteLines() const {
  const QString text = Memo1->toPlainText();
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  for (const QString& l : text.split(QLatin1Char('\n'))) lines.push_back(StdStr(l));
  return lines;
}

void TMemoForm::SetNoteLines(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& l : lines) list << QStr(l);
  // setPlainText emits textChanged before it returns; the flag keeps that from marking a freshly
  // loaded note as changed. MemoChanged itself is left as it was, and the undo history is lost.
  loading_ = true;
  Memo1->setPlainText(list.join(QLatin1Char('\n')));
  loading_ = false;
}

// Keeps the menu tick and the editor in step. setChecked doesn't emit triggered, so calling this
// from WrapzinnenClick causes no loop.
void TMemoForm::SetWrap(bool on) {
  Wrapzinnen->setChecked(on);
  Memo1->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemoForm::ShowCaption() { setWindowTitle(QStr(Note.Caption())); }

void TMemoForm::FormShow() {
  CloseOnEscape = true;
  TBesideForm::FormShow();
  // A stored placement larger than the screen allows a notes window (another screen, another
  // scale) gives way to the window's own size.
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // On an available area of 1920 by 1080 the limits are 960 and 720: a window of 1000 by 500 is
    // too wide and goes back to 420 by 320, while exactly 960 by 720 is kept.
    if (width() > area.width() / 2 || height() > area.height() * 2 / 3) resize(420, 320);
  }
  // Later shows skip this block, so hiding and showing the window keeps the text being edited.
  if (!Note.MemoLoaded) {
    if (session_) {
      Note.DataFolder = session_->DataFolder;
      Note.DataFileName = session_->DataFileName;
    }
    std::vector<std::string> lines;
    // Lines and wrap state are applied separately, each only when the result says it has them;
    // otherwise the editor keeps what it had.
    const TMemoShow show = Note.TakeStoredData(FormDataBuf, lines);
    if (show.TakeLines) SetNoteLines(lines);
    if (show.HasWrap) SetWrap(show.Wrap);
    Note.MemoChanged = false;
  }
  ShowCaption();
}

void TMemoForm::StoreMemoData() {
  // Fills the block first; only then is it marked as in use.
  Note.StoreMemoData(NoteLines(), Wrapzinnen->isChecked(), FormDataBuf);
  MarkFormDataInUse(FormDataBuf);
}


void TMemoForm::Nieuw1Click() {
  std::vector<std::string> lines;
  // When NewMemo returns false, text and caption stay untouched.
  if (!Note.NewMemo(NoteLines(), lines)) return;
  SetNoteLines(lines);
  ShowCaption();
}

void TMemoForm::NewButClick() {
  // Comes before the file dialog, while the editor still holds the old text that a newly opened
  // file would replace.
  Note.AskSaveMemo(NoteLines());
  QFileDialog dlg(this, "Open notitiebestand", QFileInfo(QStr(Note.MemoFile)).path(), detail::MemoFileFilter);
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setDefaultSuffix("TXT");
  std::string chosen;
  if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) chosen = StdStr(dlg.selectedFiles().first());
  std::vector<std::string> lines;
  if (Note.OpenMemo(chosen, lines)) SetNoteLines(lines);
  Note.MemoChanged = false;
  ShowCaption();
}

void TMemoForm::SaveButClick() {
  // A failed save leaves the flag set, so the note still counts as changed.
  if (Note.SaveMemo(NoteLines())) Note.MemoChanged = false;
  ShowCaption();  // a note the book named went to the book's own note
}

void TMemoForm::Opslaanals1Click() {
  QFileDialog dlg(this, "Opslaan als", QStr(Note.MemoFile), detail::MemoFileFilter);
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setDefaultSuffix("TXT");
  // Cancelling leaves the note, its file and the changed flag alone.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  if (Note.SaveMemoAs(StdStr(dlg.selectedFiles().first()), NoteLines())) Note.MemoChanged = false;
  ShowCaption();
}

void TMemoForm::CancelButClick() {
  // Must be set before close(), because closing stores the window's data through StoreMemoData,
  // which hands the text to Note.
  Note.SaveOnClose = false;
  close();
}

void TMemoForm::WrapzinnenClick() { SetWrap(Wrapzinnen->isChecked()); }

}  // namespace kv
