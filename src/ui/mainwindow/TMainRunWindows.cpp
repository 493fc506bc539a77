#include "ui/mainwindow/TMainRunWindows.h"

#include <QFileDialog>
#include <QTimer>

#include "engine/platform/KVWinUtil.h"
#include "engine/platform/ODialog.h"
#include "engine/mainwindow/KZMainform.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TNewFileDlgForm.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/planning/TPlanningLaunchers.h"
#include "ui/platform/KVQtText.h"
#include "ui/storage/TPasswordDlg.h"
#include "ui/storage/TPasswordDlg1.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

// --- The questions -------------------------------------------------------------------------------

bool TMainRunWindows::AskPassword(const std::string& label, const std::string& fileName, int maxLength,
                                  std::string& password) {
  return !form_.unattended_ && TPasswordDlg::Ask(label, fileName, maxLength, password, &form_);
}

bool TMainRunWindows::AskNewPassword(bool& aes, std::string& password) {
  return !form_.unattended_ && TPasswordDlg1::Ask(aes, password, form_.run.session.DataFileName, &form_);
}

bool TMainRunWindows::BrowseFolder(const std::string& text, const std::string& startFolder, std::string& folder) {
  folder = startFolder;
  return BrowseForFolder(text, folder);
}

bool TMainRunWindows::AskSaveName(const std::string& folder, const std::string& name, std::string& chosen) {
  if (form_.unattended_) {
    // Nobody can choose: the proposed name, never over a file that is there.
    chosen = FreeBookName(folder, name);
    return true;
  }
  QFileDialog dlg(&form_, "Sla de huidige data op in", QStr(folder));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters({"Kasvolo Data Files (*.KVD *.kvd)", "Alle Files (*)"});
  dlg.setDefaultSuffix("KVD");
  dlg.selectFile(QStr(name));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  chosen = StdStr(dlg.selectedFiles().first());
  return true;
}

bool TMainRunWindows::AskBackupName(const std::string& proposed, std::string& chosen) {
  const QString name = QFileDialog::getSaveFileName(&form_, "Back-up opslaan als", QStr(proposed),
                                                    "Kasvolo Back-up Files (*.KVU);;Alle Files (*)", nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  if (name.isEmpty()) return false;
  chosen = StdStr(name);
  return true;
}

bool TMainRunWindows::AskNewFileName(std::string& name, bool& wizard) {
  if (form_.unattended_) return false;
  wizard = false;
  std::string forWizard;
  kv::AskNewFileName(
      name,
      [&](const std::string& typed) {
        wizard = true;
        forWizard = typed;
      },
      &form_);
  if (wizard) name = forWizard;
  return wizard || !name.empty();
}

// --- What follows on the main window ---------------------------------------------------------------

void TMainRunWindows::BuildWorksheet() {
  form_.MainView->BuildWorksheet();
  // The title names the book the worksheet shows, also while the opening still asks its questions.
  form_.UpdateTitle();
}

void TMainRunWindows::AfterPainted(std::function<void()> task) {
  TWerkblad* w = form_.MainView ? form_.MainView->Werkblad : nullptr;
  if (w && w->MFPaintbox) {
    // Not before the opening is over: its progress window paints the worksheet already.
    w->MFPaintbox->AfterNextPaint([this, task = std::move(task)]() mutable {
      parked_.push_back(std::move(task));
      RunParkedOnceLoaded();
    });
  } else {
    task();
  }
}

void TMainRunWindows::RunParkedOnceLoaded() {
  if (parked_.empty()) return;
  if (form_.run.OpenState.LoadingBook) {
    if (looking_) return;
    looking_ = true;
    QTimer::singleShot(50, &form_, [this]() {
      looking_ = false;
      RunParkedOnceLoaded();
    });
    return;
  }
  // A task may open the next book (and park tasks of its own): the ones taken now run first.
  std::vector<std::function<void()>> tasks;
  tasks.swap(parked_);
  for (auto& task : tasks) task();
}

void TMainRunWindows::AfterOpen() {
  TKasvoloMainForm& f = form_;
  f.LoadMainFormData();
  // What fell due shows once the opening is over (the month's backup asked after this
  // included), before anything else the user does.
  f.Planning->CheckFullAutoOsWhenFree();
  if (f.run.book.Opties.MemoActive) ShowMemo(true);
  // The run has made the timer follow the book's own setting.
  if (f.run.AutoSave.Enabled)
    f.BackupTimer->start();
  else
    f.BackupTimer->stop();
  f.BookBecameCurrent();
  // The work the opening left until its worksheet was painted follows in the next event, not
  // at the next look for the end of the reading: the first window the user opens finds it done.
  if (!parked_.empty()) QTimer::singleShot(0, &form_, [this]() { RunParkedOnceLoaded(); });
}

void TMainRunWindows::ShowBoekjaren(int page) { form_.Werkblad->ShowBoekjarenWindow(page); }

void TMainRunWindows::UpdateMainActions() { form_.MainView->ActionsListener().Follow(); }

void TMainRunWindows::UpdateStatusBar() {
  form_.UpdateTitle();
  form_.MainView->UpdateStatusBar();
}

void TMainRunWindows::BeforeLeavingBook() {
  // A button still waiting for its place is left where nothing else stands, not where the
  // reading of the book would put it (the upper left corner, over the first button).
  if (form_.run.session.BookLoaded) form_.Werkblad->PutUnplacedOnFreeSpots(nullptr, true);
}

void TMainRunWindows::BeforeSave() { form_.StoreMainFormData(); }

void TMainRunWindows::AfterSave() { form_.UpdateTitle(); }

void TMainRunWindows::HideFloatingWindows() { kv::HideFloatingWindows(); }

}  // namespace kv
