// The small dialog that gives the marked rows of a list another group: the counterparties'
// group ("Relatiegroep wijzigen"), the possessions' group ("Bezittingengroep wijzigen") or the
// documents' type ("Document type wijzigen"). Its opener sets the three fields, shows it and
// reads the chosen entry of CodeCB after OK.
#pragma once

#include "engine/core/KVBook.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

class TChangeRelGroupForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TChangeRelGroupForm(QWidget* owner, const Book& book);

  int InitialIndex = 0;  // the entry selected when it shows
  bool ForBezittingen = false;
  bool ForDigiDocs = false;

  QLabel* Label1 = nullptr;
  QComboBox* CodeCB = nullptr;
  QPushButton* OKBut = nullptr;      // "&OK"
  QPushButton* CancelBut = nullptr;  // "&Annuleren"

protected:
  void FormShow() override;

private:
  const Book& book_;
};

}  // namespace kv
