/*
 * Asks what to do with a change in a closed year and records the answer in the session. The
 * constructor builds the window and fills it from the question, so it is complete before it is
 * run. Two results leave the window: accept or reject decides about the current change, and the
 * session takes the choice that the engine functions store. Plain cancelling rejects without
 * touching the session.
 */
#include "ui/tools/bookyears/TClosedYearForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/KVQtText.h"

namespace kv {

TClosedYearForm::TClosedYearForm(QWidget* owner, Session& session, const TClosedYearQuestion& question)
    : TKZStandaardForm(owner, 0), session_(session) {
  setWindowTitle("Boekjaar afgesloten!");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* opdracht = new QLabel("Opdracht:", this);
  QFont bold = opdracht->font();
  bold.setBold(true);
  opdracht->setFont(bold);
  Label8 = Named<QLabel>(this, "Label8");
  Label8->setFont(bold);
  Label1 = new QLabel(QStr(ClosedYearUitleg()), this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label6 = Named<QLabel>(this, "Label6");
  Label6->setWordWrap(true);
  auto* alle = new QLabel("Alle boekjaren t/m ", this);
  JaarLabel = Named<QLabel>(this, "JaarLabel");
  JaarLabel->setFont(bold);
  auto* afgesloten = new QLabel("zijn afgesloten.", this);
  auto* menu = new QLabel(
      "Wilt u de beveiliging permanent uitschakelen of aanpassen, ga dan naar \"Boekhouding\" \xE2\x86\x92 "
      "\"Boekjaren\", tabblad \"Afsluiten\".",
      this);
  menu->setWordWrap(true);

  ABut = Named<QPushButton>(this, "ABut", "&Annuleren");
  SesBut = Named<QPushButton>(this, "SesBut", "&Deze sessie toestaan");
  EMBut = Named<QPushButton>(this, "EMBut", "Eenmaal toestaan");
  AABut = Named<QPushButton>(this, "AABut", "&Alle Annuleren");
  AABut->setToolTip(
      "Deze waarschuwing wordt uitgeschakeld en alle wijzigingen aan afgesloten boekjaren worden geannuleerd");
  // Enter cancels unless another button has the focus, so a closed year is not changed by a stray
  // key press.
  ABut->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(opdracht);
  top->addWidget(Label8, 1);
  auto* jaren = new QHBoxLayout;
  jaren->addWidget(alle);
  jaren->addWidget(JaarLabel);
  jaren->addWidget(afgesloten);
  jaren->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ABut);
  buttons->addWidget(SesBut);
  buttons->addWidget(EMBut);
  buttons->addWidget(AABut);
  QVBoxLayout* layout = ClientLayout();
  layout->addLayout(top);
  layout->addWidget(Label1);
  layout->addWidget(Label6);
  layout->addLayout(jaren);
  layout->addWidget(menu);
  BottomLayout()->addLayout(buttons);
  setMinimumWidth(520);

  connect(ABut, &QPushButton::clicked, this, &QDialog::reject);
  connect(SesBut, &QPushButton::clicked, this, &TClosedYearForm::SesButClick);
  connect(EMBut, &QPushButton::clicked, this, &TClosedYearForm::EMButClick);
  connect(AABut, &QPushButton::clicked, this, &TClosedYearForm::AAButClick);
  // Calls the private overload that takes the question, not the inherited FormShow. It must come
  // last, because it writes to labels and buttons made above.
  FormShow(question);
}

// Shows one of two button sets: with ShowCancelAll the window offers "Alle Annuleren", without it
// "Eenmaal toestaan". The flag goes inverted to ClosedYearKeuze, so the explanation is chosen by
// whether allowing once is on offer.
void TClosedYearForm::FormShow(const TClosedYearQuestion& question) {
  AABut->setVisible(question.ShowCancelAll);
  EMBut->setVisible(!question.ShowCancelAll);
  Label8->setText(QStr(question.Opdracht));
  JaarLabel->setText(QString::number(question.LastClosedYear));
  Label6->setText(QStr(ClosedYearKeuze(!question.ShowCancelAll)));
}

// The choice is stored in the session before the window closes, so it is in place when the
// caller's exec returns.
void TClosedYearForm::SesButClick() {
  ChooseAllowSession(session_);
  accept();
}

void TClosedYearForm::EMButClick() {
  ChooseAllowOnce(session_);
  accept();
}

void TClosedYearForm::AAButClick() {
  // The current command is cancelled whatever the answer to the question.
  ChooseCancelAll(session_);
  // Gives the caller the same result as plain cancelling; what sets this button apart is the call
  // on the session.
  reject();
}

}  // namespace kv
