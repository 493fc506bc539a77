/*
 * Adds, deletes and closes book years from three tabs. The engine's NewYearView works out
 * captions, limits and enabled states from the book and session, and ShowYears copies them to the
 * widgets on showing and again after an add or a delete. Adding, deleting and the automatic-year
 * box change the book at once, whereas the choices on "Afsluiten" wait for OK. The main window is
 * reached through callUps_, which is held by reference and must outlive the form.
 */
#include "ui/tools/bookyears/TNewYearForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "engine/mainwindow/KZBoekjaren.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/platform/KVQtText.h"
#include "engine/storage/KVNewYearForm.h"

namespace kv {

namespace {

QCheckBox* Box(const char* name, const char* caption, QWidget* parent) {
  return WithName(new QCheckBox(caption, parent), name);
}

}  // namespace

TNewYearForm::TNewYearForm(Book& book, Session& session, TBoekjarenCallUps& callUps, int openPage,
                           QWidget* owner)
    : TKZStandaardForm(owner, 0), book_(book), session_(session), callUps_(callUps) {
  setObjectName("NewYearForm");
  setWindowTitle("Boekjaren bewerken");
  resize(420, 330);

  PageControl1 = WithName(new QTabWidget(this), "PageControl1");
  ClientLayout()->addWidget(PageControl1);

  // "Toevoegen".
  TabSheet1 = WithName(new QWidget, "TabSheet1");
  auto* add = new QGridLayout(TabSheet1);
  Label1 = WithName(new QLabel("Voeg Boekjaar Toe", TabSheet1), "Label1");
  RadioButton1 = WithName(new QRadioButton(TabSheet1), "RadioButton1");
  RadioButton2 = WithName(new QRadioButton(TabSheet1), "RadioButton2");
  // Set before the signals are connected further down, so this first choice does not run the click
  // handler.
  RadioButton2->setChecked(true);
  Label4 = WithName(new QLabel("van een nieuw jaar", TabSheet1), "Label4");
  Label2 = WithName(new QLabel(TabSheet1), "Label2");
  CheckBox1 = Box("CheckBox1", "Bronnen", TabSheet1);
  CheckBox1->setToolTip("Bronnen moeten altijd gekopieerd worden");
  CheckBox2 = Box("CheckBox2", "Groepen", TabSheet1);
  CheckBox2->setToolTip("Groepen moeten altijd gekopieerd worden");
  // Sources and groups are always copied: their boxes only say so.
  for (QCheckBox* b : {CheckBox1, CheckBox2}) {
    b->setChecked(true);
    b->setEnabled(false);
  }
  CheckBox3 = Box("CheckBox3", "Beleggingsfondsen", TabSheet1);
  CheckBox4 = Box("CheckBox4", "Automatische Overschrijvingen", TabSheet1);
  CheckBox5 = Box("CheckBox5", "Verbindingen", TabSheet1);
  CheckBox6 = Box("CheckBox6", "Formules", TabSheet1);
  CheckBox7 = Box("CheckBox7", "Budgetten", TabSheet1);
  for (QCheckBox* b : {CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7}) b->setChecked(true);
  AutoNewYearCB = Box("AutoNewYearCB", "Automatisch nieuw boekjaar aanmaken aan het begin", TabSheet1);
  add->addWidget(Label1, 0, 0);
  add->addWidget(RadioButton1, 0, 1);
  add->addWidget(RadioButton2, 1, 1);
  add->addWidget(Label4, 0, 2);
  add->addWidget(Label2, 2, 0, 1, 3);
  add->addWidget(CheckBox1, 3, 0);
  add->addWidget(CheckBox2, 4, 0);
  add->addWidget(CheckBox3, 5, 0);
  add->addWidget(CheckBox4, 3, 1, 1, 2);
  add->addWidget(CheckBox5, 4, 1, 1, 2);
  add->addWidget(CheckBox6, 5, 1, 1, 2);
  add->addWidget(CheckBox7, 6, 0);
  add->addWidget(AutoNewYearCB, 7, 0, 1, 3);
  add->setRowStretch(8, 1);
  PageControl1->addTab(TabSheet1, "Toevoegen");

  // "Verwijderen".
  TabSheet2 = WithName(new QWidget, "TabSheet2");
  auto* del = new QGridLayout(TabSheet2);
  Label3 = WithName(new QLabel("Boekjaren verwijderen", TabSheet2), "Label3");
  RadioButton3 = WithName(new QRadioButton(TabSheet2), "RadioButton3");
  RadioButton3->setChecked(true);
  TotUD = WithName(new QSpinBox(TabSheet2), "TotUD");
  // A spin box holds its own line edit as a child; that inner field gets the name here, apart from
  // the name of the spin box.
  TotUD->findChild<QLineEdit*>()->setObjectName("totjaar1");
  RadioButton4 = WithName(new QRadioButton("van", TabSheet2), "RadioButton4");
  VanUD = WithName(new QSpinBox(TabSheet2), "VanUD");
  VanUD->findChild<QLineEdit*>()->setObjectName("Totjaar2");
  Totlabel = WithName(new QLabel(TabSheet2), "Totlabel");
  del->addWidget(Label3, 0, 0, 1, 3);
  del->addWidget(RadioButton3, 1, 0);
  del->addWidget(TotUD, 1, 1);
  del->addWidget(RadioButton4, 2, 0);
  del->addWidget(VanUD, 2, 1);
  del->addWidget(Totlabel, 2, 2);
  del->setRowStretch(3, 1);
  del->setColumnStretch(3, 1);
  PageControl1->addTab(TabSheet2, "Verwijderen");

  // "Afsluiten".
  TabSheet3 = WithName(new QWidget, "TabSheet3");
  auto* close = new QGridLayout(TabSheet3);
  Label7 = WithName(new QLabel("Door boekjaren af te sluiten voorkomt u wijzigingen (al dan niet per ongeluk) aan "
                            "voorafgaande goedgekeurde boekjaren.",
                            TabSheet3),
                 "Label7");
  Label7->setWordWrap(true);
  CYCB = Box("CYCB", "Boekjaren afsluiten", TabSheet3);
  Label6 = WithName(new QLabel(TabSheet3), "Label6");
  Label5 = WithName(new QLabel("t/m", TabSheet3), "Label5");
  YS = WithName(new TYearSelector(session.Clock(), TabSheet3), "YS");
  SCB = Box("SCB", "Slotje weergeven op het tabblad van het laatste afgesloten boekjaar", TabSheet3);
  close->addWidget(Label7, 0, 0, 1, 4);
  close->addWidget(CYCB, 1, 0, 1, 4);
  close->addWidget(Label6, 2, 0);
  close->addWidget(Label5, 2, 1);
  close->addWidget(YS, 2, 2);
  close->addWidget(SCB, 3, 0, 1, 4);
  close->setRowStretch(4, 1);
  close->setColumnStretch(3, 1);
  PageControl1->addTab(TabSheet3, "Afsluiten");

  Button1 = NoDefaultButton(StdFormBottomPanel, "Button1", "&Sluiten");
  OKBut = NoDefaultButton(StdFormBottomPanel, "OKBut", "&OK");
  DelBut = NoDefaultButton(StdFormBottomPanel, "DelBut", "&Verwijderen");
  AddBut = NoDefaultButton(StdFormBottomPanel, "AddBut", "&Toevoegen");
  AddBottomButtons(*this, {AddBut, DelBut, OKBut, Button1});

  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(OKBut, &QPushButton::clicked, this, [this]() { OKButClick(); });
  connect(DelBut, &QPushButton::clicked, this, [this]() { DelButClick(); });
  connect(AddBut, &QPushButton::clicked, this, [this]() { AddbutClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    PageControl1Change();
    // Page 2 is "Afsluiten", as tabs count from 0; its caption and year limits are worked out
    // again when it opens.
    if (page == 2) TabSheet3Show();
  });
  // Toggled also fires when a radio button loses its mark, so one connection per pair covers both
  // choices: picking RadioButton2 unchecks RadioButton1 and runs the handler.
  connect(RadioButton1, &QRadioButton::toggled, this, [this]() { RadioButton1Click(); });
  connect(RadioButton3, &QRadioButton::toggled, this, [this]() { RadioButton3Click(); });
  // Clicked fires for the user and not for setChecked, so filling the boxes in ShowYears does not
  // write to the book. It also means ShowYears has to call CYCBClick itself.
  connect(AutoNewYearCB, &QCheckBox::clicked, this, [this]() { AutoNewYearCBClick(); });
  connect(CYCB, &QCheckBox::clicked, this, [this]() { CYCBClick(); });
  // A page number outside 0 to 2 opens the first tab. Page 0 is already current and sends no
  // signal, while 1 and 2 run the handler above right here, which is why all widgets must exist by
  // now.
  PageControl1->setCurrentIndex(openPage >= 0 && openPage <= 2 ? openPage : 0);
}

void TNewYearForm::FormShow() {
  TKZStandaardForm::FormShow();
  ShowYears();
}

// Brings all three tabs in line with the book. Choices on "Afsluiten" that were not yet stored
// with OK are replaced by the view's values too.
void TNewYearForm::ShowYears() {
  const TNewYearView v = NewYearView(book_, session_);
  RadioButton1->setText(QStr(v.RadioButton1Caption));
  RadioButton2->setText(QStr(v.RadioButton2Caption));
  RadioButton1->setEnabled(v.RadioButton1Enabled);
  RadioButton2->setEnabled(v.RadioButton2Enabled);
  // A year that cannot be added is not the one chosen.
  if (RadioButton1->isChecked() && !v.RadioButton1Enabled) RadioButton2->setChecked(true);
  // Moves the choice back only if the first year can be added. When neither can, the line above
  // has left RadioButton2 chosen and the add button ends up disabled.
  if (RadioButton2->isChecked() && !v.RadioButton2Enabled && v.RadioButton1Enabled) RadioButton1->setChecked(true);
  AddBut->setEnabled(RadioButton1->isChecked() ? v.RadioButton1Enabled : v.RadioButton2Enabled);
  // Called directly because the caption depends on the book as well as on the choice, and toggled
  // stays silent when the choice did not change.
  RadioButton1Click();

  RadioButton3->setText(QStr(v.RadioButton3Caption));
  // The range comes before the value because a spin box clamps: with its default range of 0 to 99,
  // the year 2024 would turn into 99.
  TotUD->setRange(v.TotMin, v.TotMax);
  TotUD->setValue(v.TotPos);
  Totlabel->setText(QStr(v.TotlabelCaption));
  VanUD->setRange(v.VanMin, v.VanMax);
  VanUD->setValue(v.VanPos);
  RadioButton3Click();

  AutoNewYearCB->setChecked(v.AutoNewYear);
  CYCB->setChecked(v.CloseYears);
  YS->SetStartYear(v.SelectorStart);
  YS->SetEndYear(v.SelectorEnd);
  YS->SetYearsel(v.SelectorYear);
  CYCBClick();
  SCB->setChecked(v.ShowLockedIcon);
  TabSheet3Show();
  // Sets the buttons for the page now open; a form opened on the first tab has had no page signal
  // to do this.
  PageControl1Change();
}

// Button1, "Sluiten", is left alone here and so stays available on all pages.
void TNewYearForm::PageControl1Change() {
  const TNewYearButtons b = NewYearPageButtons(PageControl1->currentIndex());
  AddBut->setVisible(b.AddBut);
  DelBut->setVisible(b.DelBut);
  OKBut->setVisible(b.OKBut);
}

// Asks for a fresh view because it also runs from a toggle, outside ShowYears, and the add button
// must follow the year now chosen.
void TNewYearForm::RadioButton1Click() {
  Label2->setText(QStr(CopyLayoutCaption(book_, RadioButton1->isChecked())));
  const TNewYearView v = NewYearView(book_, session_);
  AddBut->setEnabled(RadioButton1->isChecked() ? v.RadioButton1Enabled : v.RadioButton2Enabled);
}

// Keeps one of the two year fields enabled, the one that belongs to the chosen way of deleting.
void TNewYearForm::RadioButton3Click() {
  const bool first = RadioButton3->isChecked();
  TotUD->setEnabled(first);
  VanUD->setEnabled(!first);
}

// Leaves the check boxes as they are, so ticks not yet stored survive a change of tab.
void TNewYearForm::TabSheet3Show() {
  const TNewYearView v = NewYearView(book_, session_);
  Label6->setText(QStr(v.Label6Caption));
  YS->SetStartYear(v.SelectorStart);
  YS->SetEndYear(v.SelectorEnd);
}

// Collects the choices and adds the year at once. CheckBox1 is not passed on, and CheckBox2 is
// fixed on, so Groepen is true here. The form stays open with the captions renewed, ready for a
// next year.
void TNewYearForm::AddbutClick() {
  TNieuwBoekjaar keuze;
  keuze.VoorEerste = RadioButton1->isChecked();
  keuze.Groepen = CheckBox2->isChecked();
  keuze.Belfondsen = CheckBox3->isChecked();
  keuze.AutoOS = CheckBox4->isChecked();
  keuze.Verbindingen = CheckBox5->isChecked();
  keuze.Formules = CheckBox6->isChecked();
  keuze.Budgetten = CheckBox7->isChecked();
  AddBoekjaar(book_, session_, keuze, [this](int year) { callUps_.ShowYear(year); });
  ShowYears();
}

// DeleteRange turns the radio choice and both year fields into a range; when it returns false
// nothing is deleted and DelFromYear and DelToYear keep their values.
void TNewYearForm::DelButClick() {
  int from = 0, to = 0;
  if (!DeleteRange(book_, RadioButton3->isChecked(), TotUD->value(), VanUD->value(), from, to)) return;
  DelFromYear = from;
  DelToYear = to;
  DeleteBoekjaren(book_, session_, DelFromYear, DelToYear, [this](int year) { callUps_.ShowYear(year); });
  ShowYears();
}

// Written on the click itself, so closing with "Sluiten" does not undo it.
void TNewYearForm::AutoNewYearCBClick() { book_.Opties.AskForNewYear = AutoNewYearCB->isChecked(); }

// The closing settings are stored first, so that the year tabs are filled again with the new
// values. "Sluiten" skips this and drops the choices.
void TNewYearForm::OKButClick() {
  StoreClosedYears(book_.Opties, CYCB->isChecked(), YS->Yearsel(), SCB->isChecked());
  callUps_.FillYearTabs();
  accept();
}

// CYCB itself stays enabled, so closing years can be switched on again. The casts give the list
// one common pointer type, which the loop needs.
void TNewYearForm::CYCBClick() {
  const bool on = CYCB->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label5), static_cast<QWidget*>(YS),
                     static_cast<QWidget*>(SCB)})
    w->setEnabled(on);
}

// Runs the window modally on the given page, 0 to 2. The result of exec is not needed, since the
// form has applied its changes by then.
void ShowBoekjaren(Book& book, Session& session, int page, TBoekjarenCallUps& callUps,
                   QWidget* owner) {
  HideFloatingWindows();
  TNewYearForm form(book, session, callUps, page, owner);
  form.exec();
}

}  // namespace kv
