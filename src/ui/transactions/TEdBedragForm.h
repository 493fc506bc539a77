// "Bedrag wijzigen": one amount, typed in the program's input currency and handed back in
// euro; its currency button switches the input currency for the whole program.
#pragma once

#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TEdBedragForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TEdBedragForm(QWidget* owner, Session& session);

  double Bedrag = 0;  // in and out, euro
  int Decimals = 2;   // the decimals shown

  QLabel* Ve = nullptr;
  QLineEdit* EdBedrag = nullptr;
  QPushButton* EuroFlBut = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Button1Click();
  void EuroFlButClick();
  bool EdBedragExit();

  Session& session_;
};

}  // namespace kv
