// "Importbestand bekijken": a statement file as plain text, with the line and position of the
// caret below it.
#pragma once

#include <string>

#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QPlainTextEdit;

namespace kv {

class TViewImportFileForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The file is read when the window shows.
  explicit TViewImportFileForm(const std::string& fileName, QWidget* owner = nullptr);

  QPlainTextEdit* Memo1 = nullptr;
  QLabel *RegelLab = nullptr, *PositieLab = nullptr;

  // Shows the caret's line and position ("Regel:", "Positie:").
  void ShowCaret();

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::string fileName_;
};

// Shows `fileName` in the viewer, modally.
void ShowViewImportFile(const std::string& fileName, QWidget* owner);

}  // namespace kv
