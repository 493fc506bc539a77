// The main window's file commands: a book or a backup opened through the file dialog or from
// the recent files, and the recent files' commands showing the list. What follows a book command
// on the main window (the book shown, the status bar) is the window's own, given in the
// constructor.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace kv {

class TKVRun;

class TFileCommands {
public:
  // The dialogs show over `window`, whose commands ("Action1".."Action4") show the recent files;
  // `afterBookCommand` shows the book a command made current.
  TFileCommands(QWidget& window, TKVRun& run, std::function<void()> afterBookCommand);

  // "Openen": the file dialog on the open book's folder (the standard data folder before it has
  // one), then the chosen book.
  void OpenBook();
  // "Back-up openen": the file dialog on the backup folder.
  void OpenBackup();
  // A recent file (tag 2501..2504); the file dialog when it cannot be opened.
  void OpenRecent(int tag);
  // Opens a book on the user's command: the open book is saved and left first.
  void OpenNamedBook(const std::string& fileName);
  // The recent files' commands show the list as it stands.
  void ReloadLastFiles();
  // After a command that made another book current (new, wizard, saved under another name).
  void AfterBookCommand();

private:
  QWidget& window_;
  TKVRun& run_;
  std::function<void()> afterBookCommand_;
};

}  // namespace kv
