/*
 * Asks for one amount and keeps the typed text apart from the stored value: Bedrag is turned into
 * text when the window shows, and the text is turned back only on OK. Both conversions go through
 * session_, whose InputEuro tells in which currency the text is written. The currency button
 * therefore has to change the text and InputEuro together.
 */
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
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TEdBedragForm::TEdBedragForm(QWidget* owner, Session& session, const TEdBedragStart& start)
    : TKZStandaardForm(owner, 0),
      Bedrag(start.Bedrag),
      session_(session),
      decimals_(start.Decimals),
      fieldName_(start.FieldName) {
  setObjectName("EdBedragForm");
  setWindowTitle(QStr(start.Caption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setProperty("HelpContext", 660);
  Ve = Named<QLabel>(this, "Ve", QStr(start.Question));
  EdBedrag = NamedEdit(this, "EdBedrag", 12);
  NumberField(EdBedrag);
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
  // Set last, over the width the layout would give; 0 leaves that width alone.
  if (start.FixedWidth > 0) setFixedWidth(start.FixedWidth);
}

void TEdBedragForm::FormShow() {
  TKZStandaardForm::FormShow();
  EuroFlBut->setText(QStr(ValutaSymbol(session_, session_.InputEuro != 0)));
  EdBedrag->setText(QStr(EdBedragText(session_, Bedrag, decimals_)));
  EdBedrag->setFocus();
  EdBedrag->selectAll();
}

// EdBedragValue reads the text in the input currency of that moment, so OK works the same before
// and after a switch of currency.
void TEdBedragForm::Button1Click() {
  // A text that is no amount is refused with the field's name; the window stays with it.
  if (!EdBedragValue(session_, StdStr(EdBedrag->text()), fieldName_, Bedrag)) {
    EdBedrag->setFocus();
    return;
  }
  accept();
}

void TEdBedragForm::EuroFlButClick() {
  std::string caption = StdStr(EuroFlBut->text());
  std::string text = StdStr(EdBedrag->text());
  // ToggleValutaEdit works on local copies of the caption, the text and the flag, which are then
  // written back together. Bedrag is not touched, so only the text is converted. The switch goes
  // into session_ at once, and Annuleren does not turn it back.
  bool euro = session_.InputEuro != 0;
  ToggleValutaEdit(session_, caption, text, euro);
  session_.InputEuro = euro ? 1 : 0;
  EuroFlBut->setText(QStr(caption));
  EdBedrag->setText(QStr(text));
}

}  // namespace kv
