// The run's windows on the main window: the questions opening and saving a book ask (passwords,
// names, folders), and what follows an opening, a save or a book year on the main window (the
// worksheet built, the title, the commands, the status bar, the import window of new statement
// files, the version check). The main window makes it once and installs it in the run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/mainwindow/KVRun.h"

namespace kv {

class TKasvoloMainForm;

class TMainRunWindows final : public TKVRunWindows {
public:
  explicit TMainRunWindows(TKasvoloMainForm& form) : form_(form) {}

  bool AskPassword(const std::string& label, const std::string& fileName, int maxLength,
                   std::string& password) override;
  bool AskNewPassword(bool& aes, std::string& password) override;
  bool BrowseFolder(const std::string& text, const std::string& startFolder, std::string& folder) override;
  bool AskSaveName(const std::string& folder, const std::string& name, std::string& chosen) override;
  bool AskBackupName(const std::string& proposed, std::string& chosen) override;
  bool AskNewFileName(std::string& name, bool& wizard) override;
  void BuildWorksheet() override;
  // In the event after the worksheet's next paint (the buttons are painted in the same pass),
  // once the opening is over: a paint that came while the book was still being read parks the
  // task until the event after the opening (AfterOpen), or, for an opening that ends without
  // it, until a look every 50 ms finds the reading over.
  void AfterPainted(std::function<void()> task) override;
  void AfterOpen() override;
  void ShowBoekjaren(int page) override;
  void UpdateMainActions() override;
  void UpdateStatusBar() override;
  void BeforeLeavingBook() override;
  void BeforeSave() override;
  void AfterSave() override;
  void HideFloatingWindows() override;
  // The import window on `slot` and `file`: from book opening (the import folder's new files),
  // for a statement file named on the command line and from "Importeren".
  void ShowImportForm(int slot, const std::string& file) override;  // TKasvoloMainImport.cpp
  int VersionCheckWindow(bool automatic) override;                   // TKasvoloMainTools.cpp

private:
  // Runs the parked tasks, in the order they came, once the run is no longer loading a book:
  // now, or at a look every 50 ms.
  void RunParkedOnceLoaded();

  TKasvoloMainForm& form_;
  // Tasks whose paint has come, waiting for the reading of a book to end, in the order they came.
  std::vector<std::function<void()>> parked_;
  bool looking_ = false;  // a look for the end of the reading is due
};

}  // namespace kv
