// "Bedrag wijzigen": one amount, typed in the program's input currency and handed back in
// euro; its currency button switches the input currency for the whole program.
#pragma once

#include <string>

#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

// What the amount dialog asks and shows when it opens.
struct TEdBedragStart {
  double Bedrag = 0;  // euro
  int Decimals = 2;   // the decimals shown
  std::string Caption = "Bedrag wijzigen";
  std::string Question = "Verander het bedrag van alle geselecteerde overschrijvingen in:";
  std::string FieldName = "Bedrag";  // how a refusal of what was typed names the field
  int FixedWidth = 0;  // 0: the width its layout gives
};

class TEdBedragForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TEdBedragForm(QWidget* owner, Session& session, const TEdBedragStart& start);

  double Bedrag = 0;  // the amount in euro (the start amount until OK)

  QLabel* Ve = nullptr;
  QLineEdit* EdBedrag = nullptr;
  QPushButton* EuroFlBut = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

protected:
  void FormShow() override;

private:
  void Button1Click();
  void EuroFlButClick();

  Session& session_;
  const int decimals_;
  const std::string fieldName_;
};

}  // namespace kv
