// "Selecteer Brontypes": the source types whose sources a group takes in by itself. A main
// group is not offered the funds' types.
#pragma once

#include <cstdint>

#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

class TSelBronTypeForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `hoofdgroep`: the group is a main group; `masker`: the types ticked at first.
  TSelBronTypeForm(bool hoofdgroep, uint16_t masker, QWidget* owner = nullptr);

  // The types it was made with; after OK the ticked types.
  uint16_t Masker = 0;

  QListWidget* CheckListBox1 = nullptr;
  QLabel* Panel1 = nullptr;  // the note for main groups
  QLabel* Label1 = nullptr;  // the note that nothing is taken out by itself
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

protected:
  void FormShow() override;

private:
  void Button1Click();

  const bool hoofdgroep_;
};

}  // namespace kv
