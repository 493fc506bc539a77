// The small dialog that gives the marked rows of a list another group: the counterparties'
// group ("Relatiegroep wijzigen"), the possessions' group ("Bezittingengroep wijzigen") or the
// documents' type ("Document type wijzigen"). Its opener makes it for one of the three lists on
// the entry it starts on, shows it and reads the chosen entry of CodeCB after OK.
#pragma once

#include "engine/core/KVBook.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

// The list whose rows get another group.
enum class TChangeRelGroupKind { Relaties, Bezittingen, DigiDocs };

class TChangeRelGroupForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `initialIndex`: the entry selected when it shows.
  TChangeRelGroupForm(QWidget* owner, const Book& book, TChangeRelGroupKind kind, int initialIndex);

  QLabel* Label1 = nullptr;
  QComboBox* CodeCB = nullptr;
  QPushButton* OKBut = nullptr;      // "&OK"
  QPushButton* CancelBut = nullptr;  // "&Annuleren"

protected:
  void FormShow() override;

private:
  const Book& book_;
  const TChangeRelGroupKind kind_;
  const int initialIndex_;
};

}  // namespace kv
