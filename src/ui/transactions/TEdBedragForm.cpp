#include "ui/transactions/TEdBedragForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TEdBedragForm::TEdBedragForm(QWidget* owner, Session& session, const TEdBedragStart& start)
    : TKZStandaardForm(owner, 0), Bedrag(start.Bedrag), session_(session), decimals_(start.Decimals) {
  setObjectName("EdBedragForm");
  setWindowTitle(QStr(start.Caption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setProperty("HelpContext", 660);
  Ve = Named<QLabel>(this, "Ve", QStr(start.Question));
  EdBedrag = NamedEdit(this, "EdBedrag", 12);
  ExemptFromCodePageNotice(EdBedrag);  // a number, refused with its own word
  EuroFlBut = Named<QPushButton>(this, "EuroFlBut");
  EuroFlBut->setFixedWidth(32);
  connect(EuroFlBut, &QPushButton::clicked, this, &TEdBedragForm::EuroFlButClick);
  auto* row = new QHBoxLayout;
  row->addWidget(EuroFlBut);
  row->addWidget(EdBedrag, 1);
  ClientLayout()->addWidget(Ve);
  ClientLayout()->addLayout(row);
  AddBottomOkCancel(*this, OKBut, CancelBut);
  connect(OKBut, &QPushButton::clicked, this, &TEdBedragForm::Button1Click);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  if (start.FixedWidth > 0) setFixedWidth(start.FixedWidth);
}

void TEdBedragForm::FormShow() {
  TKZStandaardForm::FormShow();
  EuroFlBut->setText(QStr(ValutaSymbol(session_, session_.InputEuro != 0)));
  EdBedrag->setText(QStr(EdBedragText(session_, Bedrag, decimals_)));
  EdBedrag->setFocus();
  EdBedrag->selectAll();
}

void TEdBedragForm::Button1Click() {
  // OK does not check again: a text that is no number gives 0.
  Bedrag = EdBedragValue(session_, StdStr(EdBedrag->text()));
  accept();
}

void TEdBedragForm::EuroFlButClick() {
  std::string caption = StdStr(EuroFlBut->text());
  std::string text = StdStr(EdBedrag->text());
  bool euro = session_.InputEuro != 0;
  ToggleValutaEdit(session_, caption, text, euro);
  session_.InputEuro = euro ? 1 : 0;
  EuroFlBut->setText(QStr(caption));
  EdBedrag->setText(QStr(text));
}

bool TEdBedragForm::EdBedragExit() {
  return IsNumberTextMsg(StdStr(EdBedrag->text()), true, session_.Regional.UserFormatSettings);
}

bool TEdBedragForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EdBedrag && event->type() == QEvent::FocusOut && isVisible()) {
    // Leaving the field with a text that is no number: the message, and the field again.
    if (!EdBedragExit()) QTimer::singleShot(0, EdBedrag, [this] { EdBedrag->setFocus(); });
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

}  // namespace kv
