// The window "Boekhouding eigenschappen": the open book's file, format version, password,
// first and last transaction, last save and book years, with a table of the number of records
// of each kind. It changes nothing; the texts are the engine's (engine/tools/fileinfo/KVFileInfo.h).
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QPushButton;
class QWidget;

namespace kv {

class TKVGrid;

class TFileInfoForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `passwordField` is what the book's password field holds; `buttonCount` the worksheet's
  // buttons of the current book year.
  TFileInfoForm(QWidget* owner, const Book& book, const Session& session, const std::string& passwordField,
                int buttonCount);

  // The values of the upper panel, by their captions' order.
  QLabel* FileNameLab = nullptr;
  QLabel* FolderLab = nullptr;
  QLabel* VersionLab = nullptr;
  QLabel* PasswordLab = nullptr;
  QLabel* FirstOSLab = nullptr;
  QLabel* LastOSLab = nullptr;
  QLabel* SavedLab = nullptr;
  QLabel* YearsLab = nullptr;
  QWidget* Panel1 = nullptr;  // the upper panel
  TKVGrid* DataGrid1 = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"

protected:
  void FormShow() override;

private:
  void FillFileInfoGrid();

  const Book& book_;
  const Session& session_;
  std::string passwordField_;
  int buttonCount_;
};

}  // namespace kv
