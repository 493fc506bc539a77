/*
 * Builds the dialog for one holiday-table day and carries a record into its fields and out again.
 * SetDay copies a record to the widgets, and Day makes a new record from what they then show, so
 * the record passed in is left untouched. The two buttons just close the dialog; nothing is stored
 * here, and the caller decides from the dialog's result whether to use Day.
 */
#include "ui/tools/TFDEditForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/platform/KVQtText.h"
#include "ui/components/controls/TEnterdate.h"

namespace kv {

TFDEditForm::TFDEditForm(const TKalenderContext& context, QWidget* parent) : QDialog(parent) {
  setObjectName("FDEditForm");
  setWindowTitle("Kalenderdag bewerken");
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

  auto* form = new QFormLayout(this);
  OmschrEd = new QLineEdit(this);
  OmschrEd->setObjectName("OmschrEd");
  // QLineEdit applies this limit to text set from code as well, so a longer description given to
  // SetDay is cut.
  OmschrEd->setMaxLength(kMaxFeestdagOmschrijving);
  form->addRow("Omschrijving", OmschrEd);
  Enterdate = new TEnterdate(context, this);
  Enterdate->setObjectName("Enterdate");
  Enterdate->SetMinDate(EncodeDate(1900, 1, 1));
  Enterdate->SetMaxDate(EncodeDate(2200, 1, 1));
  form->addRow("Datum", Enterdate);
  JCB = new QCheckBox("Jaarlijks vaste datum", this);
  JCB->setObjectName("JCB");
  NlCB = new QCheckBox("Speciek voor Nederland", this);
  NlCB->setObjectName("NlCB");
  BelCB = new QCheckBox("Specifiek voor Belgi\u00eb", this);
  BelCB->setObjectName("BelCB");
  WDCB = new QCheckBox("Werkdag", this);
  WDCB->setObjectName("WDCB");
  for (QCheckBox* c : {JCB, NlCB, BelCB, WDCB}) form->addRow(c);

  auto* buttons = new QHBoxLayout;
  OKBut = new QPushButton("OK", this);
  OKBut->setObjectName("OKBut");
  OKBut->setDefault(true);
  CancelBut = new QPushButton("Annuleren", this);
  CancelBut->setObjectName("CancelBut");
  buttons->addStretch();
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  form->addRow(buttons);
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDEditForm::SetDay(const FeestdagRec& day) {
  OmschrEd->setText(QStr(day.Omschrijving));
  Enterdate->SetDateEntered(day.Datum);
  JCB->setChecked(day.Jaarlijks);
  NlCB->setChecked(day.NL);
  BelCB->setChecked(day.BE);
  WDCB->setChecked(day.Werkdag);
}

// Starts from a fresh record, so anything the record given to SetDay held beyond the values set
// here does not come back.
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
