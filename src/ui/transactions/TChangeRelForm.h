// "Relatie Wijzigen": the one counterparty (or none) every marked transaction gets; the
// inactive counterparties are listed on request.
#pragma once

#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

class TChangeRelForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // Opens on the counterparty with id `relatieNr` (0: none).
  TChangeRelForm(QWidget* owner, const Book& book, int relatieNr);

  int RelatieNr = 0;  // the counterparty chosen (the start one until a choice), 0 for none

  QLabel* Label1 = nullptr;
  QListWidget* RelList = nullptr;
  QCheckBox* InActRelCB = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

protected:
  void FormShow() override;

private:
  void FillList();
  void InActRelCBClick();
  void BitBtn1Click();

  const Book& book_;
  std::vector<std::string> items_;
};

}  // namespace kv
