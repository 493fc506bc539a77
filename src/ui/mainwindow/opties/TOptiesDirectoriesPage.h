// The options window's page "&Directories": the program's seven folders, each with a button that
// browses for it, and the switch for the system's copy function.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "ui/mainwindow/TOptiesFormParts.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TOptiesDirectoriesPage : public TOptiesFormPage {
public:
  TOptiesDirectoriesPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page);

  void Load(const TOptiesFormValues& v);
  void Read(TOptiesFormValues& v) const;

  // The folder dialog; tests answer it here. Unset: the toolkit's.
  std::function<bool(const std::string& caption, std::string& folder)> BrowseFolder;

  std::array<QLineEdit*, 7> DirEds{};
  std::array<QPushButton*, 7> DirButs{};
  QCheckBox* WinCopyCB = nullptr;

private:
  void BrowseDir(int index);
};

}  // namespace kv
