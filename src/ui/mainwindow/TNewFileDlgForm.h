// The new-file dialog "Nieuw Kasvolo Bestand": the name of a new, empty book, or the start of
// the new-book wizard with the name typed so far.
#pragma once

#include <functional>
#include <string>

#include "ui/components/controls/TKZStandaardForm.h"

class QLineEdit;
class QPushButton;

namespace kv {

class TNewFileDlgForm : public TKZStandaardForm {
  Q_OBJECT

public:
  explicit TNewFileDlgForm(QWidget* owner = nullptr);

  // Chosen with the wizard button: the dialog closed for the wizard.
  bool WizardChosen = false;

  QLineEdit* NameEd = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;
  QPushButton* WizardBut = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool checking_ = false;
};

// Shows the new-file dialog. After "OK" `name` holds the typed name; after "Annuleren" it is
// empty. The wizard button closes the dialog (leaving `name` empty) and runs `runWizard` with
// the typed name.
void AskNewFileName(std::string& name, const std::function<void(const std::string& name)>& runWizard,
                    QWidget* owner = nullptr);

}  // namespace kv
