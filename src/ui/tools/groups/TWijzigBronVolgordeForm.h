// "Bron volgorde wijzigen": the members of a group in their order, moved up and down one place
// at a time or kept in alphabetical order.
#pragma once

#include <vector>

#include "engine/core/KVBook.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace kv {

class TWijzigBronVolgordeForm : public TKZStandaardForm {
  Q_OBJECT
public:
  static constexpr int kFormNumber = 42;
  static constexpr int kHelpContext = 3440;

  // `bronnen`: the group's members in their order; `gesorteerd`: kept in alphabetical order.
  TWijzigBronVolgordeForm(const Book& book, std::vector<int> bronnen, bool gesorteerd, QWidget* owner = nullptr);

  // What it was made with; after OK the listed order and the flag.
  std::vector<int> Bronnen;
  bool Gesorteerd = false;

  QCheckBox* SortedCB = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;  // up
  QPushButton* SpeedButton2 = nullptr;  // down
  QPushButton* Button4 = nullptr;       // OK
  QPushButton* Button5 = nullptr;       // Annuleren

protected:
  void FormShow() override;

private:
  void Move(int step);
  void SortedButClick();
  void Button4Click();

  const Book& book_;
};

}  // namespace kv
