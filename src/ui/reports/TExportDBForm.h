// The dialog "Exporteer Database": the user chooses a folder and starts the export of the whole
// book into "<book>_Database.zip" there. The rules and the export are the engine's
// (engine/reports/KVExportDB.h); the dialog keeps its folder in its window-data words, so each
// book remembers its own.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/reports/KVExportDB.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QPushButton;

namespace kv {

class TExportDBForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TExportDBForm(QWidget* owner, const Book& book, const Session& session);
  ~TExportDBForm() override;

  QLabel* Label2 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* BitBtn5 = nullptr;  // "Zoek directory"
  QLabel* DirectoryLab = nullptr;
  QPushButton* BitBtn2 = nullptr;    // "&Exporteer"
  QPushButton* CancelBut = nullptr;  // "&Annuleren"

  // What the last "&Exporteer" came to; NoFolder before any.
  TExportDBOutcome LastOutcome() const { return outcome_; }

protected:
  void FormShow() override;

private:
  void BitBtn5Click();
  void BitBtn2Click();
  void ShowFolder(const std::string& folder);

  const Book& book_;
  const Session& session_;
  TExportDBOutcome outcome_ = TExportDBOutcome::NoFolder;
};

}  // namespace kv
