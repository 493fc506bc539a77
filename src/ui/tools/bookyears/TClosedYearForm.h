// The closed-year warning "Boekjaar afgesloten!": the operation and its date, the last closed
// year, and the choices to cancel, to allow it this session or once, or to cancel every
// further change of a closed year this session.
#pragma once

#include "engine/core/KVSession.h"
#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/tools/bookyears/KVClosedYear.h"

class QLabel;
class QPushButton;

namespace kv {

class TClosedYearForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // The buttons write their answers into `session`.
  TClosedYearForm(QWidget* owner, Session& session, const TClosedYearQuestion& question);

  QLabel* Label8 = nullptr;  // the operation and its date
  QLabel* Label1 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* JaarLabel = nullptr;  // the last closed year
  QPushButton* ABut = nullptr;
  QPushButton* SesBut = nullptr;
  QPushButton* EMBut = nullptr;
  QPushButton* AABut = nullptr;

private:
  using TKZStandaardForm::FormShow;
  void FormShow(const TClosedYearQuestion& question);
  void SesButClick();
  void EMButClick();
  void AAButClick();

  Session& session_;
};

}  // namespace kv
