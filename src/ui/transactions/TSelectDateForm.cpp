/*
 * Asks for a date under a question supplied by the caller. Datum carries the value both ways: it
 * starts as the proposed date, FormShow puts it in the date field, and OK stores the entered date
 * back before closing.
 */
#include "ui/transactions/TSelectDateForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TSelectDateForm::TSelectDateForm(QWidget* owner, const TKalenderContext& kalender, const TSelectDateStart& start)
    : TKZStandaardForm(owner, 0), Datum(start.Datum) {
  setObjectName("SelectDateForm");
  setWindowTitle("Wijzig Datum");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setProperty("HelpContext", 650);
  QuestionLabel = Named<QLabel>(this, "QuestionLabel", QStr(start.Question));
  EnterDate1 = WithName(new TEnterdate(kalender, this), "EnterDate1");
  // A MaxDate of 0 means no upper limit is set.
  if (start.MaxDate != 0) EnterDate1->SetMaxDate(start.MaxDate);
  ClientLayout()->addWidget(QuestionLabel);
  ClientLayout()->addWidget(EnterDate1);
  AddBottomOkCancel(*this, OKBut, CancelBut);
  connect(OKBut, &QPushButton::clicked, this, &TSelectDateForm::Button1Click);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectDateForm::FormShow() {
  TKZStandaardForm::FormShow();
  EnterDate1->SetDateEntered(Datum);
  // The fixed year comes from the starting date, not from today.
  EnterDate1->SetFixedYear(YearOf(Datum));
  EnterDate1->setFocus();
}

// Only this handler changes Datum, so after Cancel it still holds the starting date.
void TSelectDateForm::Button1Click() {
  EnterDate1->ValidateDate();
  Datum = EnterDate1->DateEntered();
  accept();
}

}  // namespace kv
