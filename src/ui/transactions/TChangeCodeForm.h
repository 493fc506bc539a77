// The one code, account number, counter-account, creditor id, mandate id or reference every
// marked transaction gets: a box of the values the book holds, in which any text may be typed.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

class TChangeCodeForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `soort`: 1 code, 2 account number, 3 counter-account, 4 creditor id, 5 mandate id,
  // 6 reference; `text` the start text.
  TChangeCodeForm(QWidget* owner, const Book& book, int soort, const std::string& text);

  QLabel* Label1 = nullptr;
  QComboBox* CodeCB = nullptr;  // the caller reads the result
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

protected:
  void FormShow() override;

private:
  const Book& book_;
  const int soort_;
};

}  // namespace kv
