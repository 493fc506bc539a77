/*
 * Builds the dialog for one holiday, puts the given record in its fields and reads the fields back
 * into a new record. ShowDay and Day mirror each other: a mark added to the dialog needs a line in
 * both, or an edit loses it. The record passed in is never changed; the edited day exists only as
 * what Day returns.
 */
#include "ui/tools/holidays/TFDEditForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/platform/KVQtText.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/WindowFit.h"

namespace kv {

TFDEditForm::TFDEditForm(const TKalenderContext& context, const FeestdagRec& day, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FDEditForm");
  setWindowTitle("Kalenderdag bewerken");
  // setWindowFlags hides a window that is already on screen, so the flag is added here, before the
  // first show.
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

  auto* form = new QFormLayout(this);
  OmschrEd = NamedEdit(this, "OmschrEd", kMaxFeestdagOmschrijving);
  form->addRow("Omschrijving", OmschrEd);
  Enterdate = new TEnterdate(context, this);
  Enterdate->setObjectName("Enterdate");
  Enterdate->SetMinDate(EncodeDate(1900, 1, 1));
  Enterdate->SetMaxDate(EncodeDate(2200, 1, 1));
  form->addRow("Datum", Enterdate);
  JCB = Named<QCheckBox>(this, "JCB", "Jaarlijks vaste datum");
  NlCB = Named<QCheckBox>(this, "NlCB", "Speciek voor Nederland");
  BelCB = Named<QCheckBox>(this, "BelCB", "Specifiek voor Belgi\u00eb");
  WDCB = Named<QCheckBox>(this, "WDCB", "Werkdag");
  for (QCheckBox* c : {JCB, NlCB, BelCB, WDCB}) form->addRow(c);

  auto* buttons = new QHBoxLayout;
  OKBut = Named<QPushButton>(this, "OKBut", "OK");
  OKBut->setDefault(true);
  CancelBut = Named<QPushButton>(this, "CancelBut", "Annuleren");
  buttons->addStretch();
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  form->addRow(buttons);
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  // Has to follow the creation of the fields, since ShowDay writes through their pointers.
  ShowDay(day);
  // Its few fields are narrower than its title: the window manager would cut the title short.
  setMinimumWidth(TitleWidth(this));
}

void TFDEditForm::ShowDay(const FeestdagRec& day) {
  OmschrEd->setText(QStr(day.Omschrijving));
  Enterdate->SetDateEntered(day.Datum);
  JCB->setChecked(day.Jaarlijks);
  NlCB->setChecked(day.NL);
  BelCB->setChecked(day.BE);
  WDCB->setChecked(day.Werkdag);
}

// Starts from a new record, so anything the fields do not show is not carried over from the day
// the dialog was opened with.
FeestdagRec TFDEditForm::Day() const {
  FeestdagRec r;
  r.Omschrijving = StdStr(OmschrEd->text());
  SetFeestdagDatum(r, Enterdate->DateEntered());
  r.Jaarlijks = JCB->isChecked();
  r.NL = NlCB->isChecked();
  r.BE = BelCB->isChecked();
  r.Werkdag = WDCB->isChecked();
  return r;
}

}  // namespace kv
