/*
 * Lets the user enter a price change for a security, by price or by balance, and hands the result
 * to the book. The form holds no rules of its own: edits go to model_, and the texts the model
 * works out come back into the fields. Typing in the price rewrites the balance and the other way
 * round, while a new date or currency rewrites both through ShowModel. OK passes through the
 * model's Accept, and ShowNewKoerswijziging books the answer once the dialog is gone.
 */
#include "ui/investments/TWijzigkoersForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/core/KZBelfondsen.h"
#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/EnterAsTab.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TWijzigkoersForm::TWijzigkoersForm(const Book& book, const Session& session, const TKalenderContext& kalender,
                                   const TKoerswijziging& start, bool edit, QWidget* owner)
    : TKZStandaardForm(owner, 0), model_(book, session, start, edit) {
  setObjectName("WijzigkoersForm");
  StdFormBottomPanel->hide();
  setWindowTitle(QStr(model_.Caption));

  DateEdit = WithName(new TEnterdate(kalender, this), "DateEdit");
  DateEdit->SetMinDate(model_.MinDate);
  DateEdit->SetMaxDate(model_.MaxDate);
  DateEdit->SetDateEntered(model_.Datum);
  EditKoers = EditField(this, "EditKoers", 15);
  ProcLabel = Named<QLabel>(this, "ProcLabel", "%");
  EuroFlBut = Named<QPushButton>(this, "EuroFlBut");
  EuroFlBut->setFixedWidth(32);
  AantalLabel = Named<QLabel>(this, "AantalLabel", QStr(model_.AantalLabel));
  AantAandLB = Named<QLabel>(this, "AantAandLB");
  EditSaldo = EditField(this, "EditSaldo", 15);
  for (QLineEdit* e : {EditKoers, EditSaldo}) NumberField(e);
  EditOmschr = EditField(this, "EditOmschr", 55);

  auto* grid = new QGridLayout;
  // row moves on with the last item of each line, so the price label, its field and its unit share
  // row 1 before the quantity starts row 2.
  int row = 0;
  grid->addWidget(new QLabel("Datum:", this), row, 0);
  grid->addWidget(DateEdit, row++, 1, 1, 2);
  grid->addWidget(new QLabel("Koers:", this), row, 0);
  grid->addWidget(EditKoers, row, 1);
  auto* unit = new QHBoxLayout;
  unit->addWidget(ProcLabel);
  unit->addWidget(EuroFlBut);
  grid->addLayout(unit, row++, 2);
  grid->addWidget(AantalLabel, row, 0);
  grid->addWidget(AantAandLB, row++, 1);
  grid->addWidget(new QLabel("Saldo:", this), row, 0);
  grid->addWidget(EditSaldo, row++, 1);
  grid->addWidget(new QLabel("Omschrijving:", this), row, 0);
  grid->addWidget(EditOmschr, row++, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  AddOkCancelButtons(this, buttons, OKBut, CancelBut);
  OKBut->setDefault(true);
  ClientLayout()->addLayout(grid);
  ClientLayout()->addStretch(1);
  ClientLayout()->addLayout(buttons);
  // The percent sign and the currency button share one cell, and exactly one is visible: the sign
  // for a bond, the button otherwise.
  ProcLabel->setVisible(model_.Obligatie);
  EuroFlBut->setVisible(!model_.Obligatie);
  ShowModel();
  SetText(EditOmschr, model_.Omschrijving);

  // The handlers are attached after the first fill, so setting up the fields does not count as an
  // edit.
  DateEdit->OnDateChanged = [this](TDateTime d) {
    model_.DateChanged(d);
    ShowModel();
  };
  // Qt sends textEdited for typing only, not for text set by code, so price and balance can fill
  // each other without going round in a loop. The field being typed in is left alone.
  connect(EditKoers, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.KoersEdited(StdStr(t));
    SetText(EditSaldo, model_.SaldoText);
  });
  connect(EditSaldo, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.SaldoEdited(StdStr(t));
    SetText(EditKoers, model_.KoersText);
  });
  connect(EditKoers, &QLineEdit::editingFinished, this, [this]() {
    // When the model does not accept the price on leaving the field, the focus goes back to it.
    if (!model_.KoersExit()) EditKoers->setFocus();
  });
  connect(EditSaldo, &QLineEdit::editingFinished, this, [this]() { model_.SaldoExit(); });
  connect(EditOmschr, &QLineEdit::textEdited, this, [this](const QString& t) { model_.Omschrijving = StdStr(t); });
  connect(EuroFlBut, &QPushButton::clicked, this, [this]() {
    model_.ToggleValuta();
    ShowModel();
  });
  connect(OKBut, &QPushButton::clicked, this, [this]() { OKButClick(); });
  // Enter in the price or the description moves on, as Tab does.
  InstallEnterAsTab(this, {EditKoers, EditOmschr});
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
}

// Leaves out the description, which no calculation changes; the constructor shows it once and its
// own handler keeps the model up to date.
void TWijzigkoersForm::ShowModel() {
  SetText(EditKoers, model_.KoersText);
  SetText(EditSaldo, model_.SaldoText);
  AantAandLB->setText(QStr(model_.AantalText));
  EuroFlBut->setText(QStr(model_.ValutaSymbol));
}

void TWijzigkoersForm::OKButClick() {
  model_.Datum = DateEdit->DateEntered();
  model_.KoersText = StdStr(EditKoers->text());
  model_.Omschrijving = StdStr(EditOmschr->text());
  // Accept fills answer_ from the values just read; when it returns false the dialog stays open
  // with the entries intact.
  if (!model_.Accept(answer_)) return;
  accept();
}

bool ShowNewKoerswijziging(Book& book, Session& session, const TKalenderContext& kalender, int fonds,
                           QWidget* owner) {
  // An invalid fund number, a cancelled dialog and a failed booking all give the caller false.
  if (!book.Belfondsen.Valid(fonds)) return false;
  TKoerswijziging answer;
  {
    // The inner block destroys the dialog before the booking starts, which is why the answer is
    // copied out first.
    TWijzigkoersForm form(book, session, kalender, NewKoerswijzigingStart(book, session, fonds), false, owner);
    if (form.exec() != QDialog::Accepted) return false;
    answer = form.Answer();
  }
  return NewKoerswijziging(book, session, fonds, answer);
}

}  // namespace kv
