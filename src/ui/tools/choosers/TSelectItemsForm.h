// The check list: the items of a SelItemsRecord with their check marks, all or none ticked at
// a click; OK writes the marks back into the record, cancel leaves them as they came.
#pragma once

#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/tools/choosers/SelItemsRecord.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

class TSelectItemsForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TSelectItemsForm(QWidget* owner, const SelItemsRecord& record);

  SelItemsRecord Record;  // the window's copy of what it was made with

  QLabel* Label2 = nullptr;
  QListWidget* ILB = nullptr;
  QPushButton* SelectAll = nullptr;  // "A&lles"
  QPushButton* Button1 = nullptr;    // "&Geen"
  QPushButton* MoveUp = nullptr;     // "&OK"
  QPushButton* Button2 = nullptr;    // "&Annuleren"

protected:
  void FormShow() override;

private:
  void SetAll(bool checked);
  void BitBtn1Click();
};

// Shows the check list on a copy of the record and copies it back; the window's result
// (mrOk or mrCancel).
int SelectItems(QWidget* owner, SelItemsRecord& record);

}  // namespace kv
