// The closed-year warning "Boekjaar afgesloten!": the operation and its date, the last closed
// year, and the choices to cancel, to allow it this session or once, or to cancel every
// further change of a closed year this session.
#pragma once

#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/tools/KVClosedYear.h"

class QLabel;
class QPushButton;

namespace kv {

class TClosedYearForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The buttons write their answers into `session`.
  TClosedYearForm(QWidget* owner, Session& session, const TClosedYearQuestion& question);

  QLabel* Label8;  // the operation and its date
  QLabel* Label1;
  QLabel* Label6;
  QLabel* JaarLabel;  // the last closed year
  QPushButton* ABut;
  QPushButton* SesBut;
  QPushButton* EMBut;
  QPushButton* AABut;

private:
  using TKZStandaardForm::FormShow;
  void FormShow(const TClosedYearQuestion& question);
  void SesButClick();
  void EMButClick();
  void AAButClick();

  Session& session_;
};

}  // namespace kv
