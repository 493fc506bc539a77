// "Wijzig Datum": the one date every marked transaction gets.
#pragma once

#include "engine/platform/KVDateCore.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QPushButton;

namespace kv {

struct TKalenderContext;
class TEnterdate;

class TSelectDateForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TSelectDateForm(QWidget* owner, const TKalenderContext& kalender);

  TDateTime Datum = 0;  // in and out

  QLabel* QuestionLabel = nullptr;
  TEnterdate* EnterDate1 = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* CancelBut = nullptr;

protected:
  void FormShow() override;

private:
  void Button1Click();
};

}  // namespace kv
