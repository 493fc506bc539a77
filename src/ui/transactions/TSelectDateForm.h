// "Wijzig Datum": the one date every marked transaction gets.
#pragma once

#include <string>

#include "engine/platform/KVDateCore.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QPushButton;

namespace kv {

struct TKalenderContext;
class TEnterdate;

// What the date dialog asks and shows when it opens.
struct TSelectDateStart {
  std::string Question = "Verander de datum van alle geselecteerde overschrijvingen in:";
  TDateTime Datum = 0;
  TDateTime MaxDate = 0;  // the latest date it takes; 0: the date field's own bound
};

class TSelectDateForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TSelectDateForm(QWidget* owner, const TKalenderContext& kalender, const TSelectDateStart& start);

  TDateTime Datum = 0;  // the date chosen (the start date until OK)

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
