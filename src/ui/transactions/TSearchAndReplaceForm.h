// "Zoeken en Vervangen": a search text, its replacement and whether case counts, remembered
// between openings (also after Cancel); in the report window's formula use also whether each
// replacement is confirmed.
#pragma once

#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TSearchAndReplaceForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `formuleModus`: the report window's search in formulas, with the confirmation box.
  explicit TSearchAndReplaceForm(QWidget* owner, bool formuleModus = false);
  ~TSearchAndReplaceForm() override;

  const bool FormuleModus;

  QLabel* Label1 = nullptr;
  QLineEdit* VanEd = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* NaarEd = nullptr;
  QCheckBox* CSCB = nullptr;
  QCheckBox* ConfirmCB = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

protected:
  void FormShow() override;

private:
  void ConfirmCBClick();
};

}  // namespace kv
