// The small list window "Selecteer een Selectie": the saved selections, the counterparties or
// the recurring transactions of one year; the caller reads the chosen line after OK.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSelSelectie.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QListWidget;
class QPushButton;

namespace kv {

class TSelSelForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The list of `mode` (1 saved selections, 2 counterparties, 3 the recurring transactions of
  // `year`).
  TSelSelForm(const Book& book, int mode, int year, QWidget* parent = nullptr);

  const int Mode;
  const int Year;

  // The chosen line; "" when none.
  QString SelectedLine() const;

  QListWidget* ListBox1 = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

protected:
  void FormShow() override;

private:
  const Book& book_;
};

}  // namespace kv
