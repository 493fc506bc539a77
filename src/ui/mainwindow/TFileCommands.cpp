/*
 * Turns file commands into calls on `run_`. Both dialogs, and a recent file that fails to open,
 * come out at OpenNamedBook, which opens the book and then runs the callback from the constructor.
 * ReloadLastFiles goes the other way, from the recent list to the captions of the window's
 * actions.
 */
#include "ui/mainwindow/TFileCommands.h"

#include <QAction>
#include <QFileDialog>

#include "engine/mainwindow/KVRun.h"
#include "engine/storage/KVRecentFiles.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// The book's file kinds, as both open dialogs offer them.
const QStringList kBookFileFilters = {"Kasvolo Data Bestanden (*.KVD *.kvd)",
                                      "Kasvolo Back-up bestanden (*.KVU *.kvu)", "Alle Bestanden (*)"};

}  // namespace

// The window and `run` are kept as references, so both must outlive this object.
TFileCommands::TFileCommands(QWidget& window, TKVRun& run, std::function<void()> afterBookCommand)
    : window_(window), run_(run), afterBookCommand_(std::move(afterBookCommand)) {}

void TFileCommands::OpenBook() {
  // The standard data folder the first time, the open book's folder once it has its own.
  const std::string start = run_.session.DataFolder.empty() ? run_.Folders.StdDataFolder : run_.session.DataFolder;
  QFileDialog dlg(&window_, "Kasvolo boekhouding openen", QStr(start));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters(kBookFileFilters);
  // A cancelled dialog ends here, so the open book stays and the callback is not run.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  OpenNamedBook(StdStr(dlg.selectedFiles().first()));
}

void TFileCommands::OpenBackup() {
  QFileDialog dlg(&window_, "Kasvolo back-up openen", QStr(run_.Folders.BackupDir));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters(kBookFileFilters);
  dlg.selectNameFilter(kBookFileFilters[1]);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  OpenNamedBook(StdStr(dlg.selectedFiles().first()));
}

void TFileCommands::OpenRecent(int tag) {
  // The dialog route runs the callback itself through OpenNamedBook; the return keeps it from
  // running twice.
  if (!run_.OpenRecent(tag)) {
    OpenBook();
    return;
  }
  AfterBookCommand();
}

void TFileCommands::OpenNamedBook(const std::string& fileName) {
  run_.OpenBook(fileName);
  AfterBookCommand();
}

void TFileCommands::ReloadLastFiles() {
  // Tags count from 2501 and actions from 1: tag 2503 belongs to "Action3". An action the window
  // lacks is passed over.
  for (const TRecentEntry& e : RecentFileEntries(run_.RecentFiles, run_.MainFormSettings.FullPathNames))
    if (QAction* a = MainAction(&window_, QStr("Action" + std::to_string(e.Tag - 2500)))) {
      a->setText(QStr(e.Caption.empty() ? "Open recent bestand " + std::to_string(e.Tag - 2500) : e.Caption));
      a->setVisible(e.Visible);
    }
}

void TFileCommands::AfterBookCommand() {
  if (afterBookCommand_) afterBookCommand_();
}

}  // namespace kv
