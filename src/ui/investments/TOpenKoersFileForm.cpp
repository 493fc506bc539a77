/*
 * Asks how a text file with prices must be read: path, first line, columns, separator and date
 * order. The form works on its own copy of the settings: FormShow puts them into the fields, and
 * only Button1Click writes the fields back before accepting, so cancelling leaves that copy as it
 * was. A date column of 0 stands for one fixed date for the file, and the check box and the column
 * field keep each other in step on this. The file itself is not read here.
 */
#include "ui/investments/TOpenKoersFileForm.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "ui/components/controls/EditFields.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// A spin box pulls a value outside its range to the nearest bound, so a stored column 0 shows as 1
// in a field running from 1 to 30.
QSpinBox* OpenKoersSpin(QWidget* parent, const char* name, int min, int max, int value) {
  auto* s = NamedSpin(parent, name, min, max);
  s->setValue(value);
  return s;
}

}  // namespace

TOpenKoersFileForm::TOpenKoersFileForm(const TKalenderContext& kalender, const TKoersImportSettings& settings,
                                       TDateTime fixedDate, int calendarYear, QWidget* owner)
    : TKZStandaardForm(owner, 0), settings_(settings), fixedDate_(fixedDate) {
  setObjectName("OpenKoersFileForm");
  setWindowTitle("Bestand met koersgegevens openen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The form brings its own button row, added at the end of the layout, in place of the base
  // form's panel.
  StdFormBottomPanel->hide();

  Edit5 = Named<QLineEdit>(this, "Edit5");
  Edit5->setMinimumWidth(360);
  Button3 = Named<QPushButton>(this, "Button3", "Bestand zoeken");
  UpDown1 = OpenKoersSpin(this, "UpDown1", 1, 65535, settings.StartRegel);
  // Unlike the other columns this one may be 0, which means that the file has no date column.
  UpDown2 = OpenKoersSpin(this, "UpDown2", 0, 30, settings.DatumKolom);
  UpDown3 = OpenKoersSpin(this, "UpDown3", 1, 30, settings.NaamKolom);
  UpDown4 = OpenKoersSpin(this, "UpDown4", 1, 30, settings.KoersKolom);
  // The radio buttons get this box as parent, and Qt makes buttons with the same parent exclude
  // each other.
  auto* sep = new QGroupBox("Scheidingsteken", this);
  RadioButton1 = Named<QRadioButton>(sep, "RadioButton1", "Komma");
  RadioButton2 = Named<QRadioButton>(sep, "RadioButton2", "Puntkomma");
  RadioButton3 = Named<QRadioButton>(sep, "RadioButton3", "Tab");
  auto* sl = new QHBoxLayout(sep);
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) sl->addWidget(r);
  CheckBox1 = Named<QCheckBox>(this, "CheckBox1", "Vaste datum");
  Enterdate1 = WithName(new TEnterdate(kalender, this), "Enterdate1");
  Enterdate1->SetFixedYear(calendarYear);
  Edit6 = Named<QLineEdit>(this, "Edit6");
  Edit6->setMaxLength(3);
  Edit6->setToolTip("Geef de volgorde van dag, maand en jaar in de datum d.m.v. D, M en Y of J");
  // Accepts zero to three of these letters in either case, so an incomplete order can still be in
  // the field when OK is pressed; Button1Click deals with that.
  Edit6->setValidator(new QRegularExpressionValidator(QRegularExpression("[DdJjMmYy]{0,3}"), Edit6));

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(new QLabel("Bestand", this), row, 0);
  auto* file = new QHBoxLayout;
  file->addWidget(Edit5, 1);
  file->addWidget(Button3);
  grid->addLayout(file, row++, 1, 1, 3);
  grid->addWidget(new QLabel("Start regel", this), row, 0);
  grid->addWidget(UpDown1, row++, 1);
  auto* cols = new QGroupBox("Kolommen", this);
  auto* cl = new QGridLayout(cols);
  AddGridRows(cl, cols, {{"Datum", UpDown2}, {"Naam", UpDown3}, {"Koers", UpDown4}});
  // The row is not advanced here, so both group boxes land in row 2: the columns in grid columns 0
  // and 1, the separator in 2 and 3.
  grid->addWidget(cols, row, 0, 1, 2);
  grid->addWidget(sep, row++, 2, 1, 2);
  grid->addWidget(CheckBox1, row, 0);
  grid->addWidget(Enterdate1, row++, 1);
  grid->addWidget(new QLabel("Datumvolgorde", this), row, 0);
  grid->addWidget(Edit6, row++, 1);
  auto* buttons = new QHBoxLayout;
  // Fills in Button1 and Button2, so it must run before the lines that use them.
  AddOkCancelButtons(this, buttons, Button1, Button2,
                     {.ok = "Button1", .okCaption = "&Open bestand", .cancel = "Button2"});
  Button1->setDefault(true);
  ClientLayout()->addLayout(grid);
  ClientLayout()->addStretch(1);
  ClientLayout()->addLayout(buttons);

  connect(Button3, &QPushButton::clicked, this, [this]() { Button3Click(); });
  connect(Button1, &QPushButton::clicked, this, [this]() { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this]() { reject(); });
  // This handler and the next one call each other but stop at once, since Qt signals only a real
  // change. Ticking the box at column 3 sets the column to 0, which asks for a tick that is
  // already there. Unticking it goes to column 1, not back to 3.
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
    Enterdate1->setEnabled(on);
    if (on) UpDown2->setValue(0);
    else if (UpDown2->value() == 0) UpDown2->setValue(1);
  });
  connect(UpDown2, &QSpinBox::valueChanged, this, [this](int v) { CheckBox1->setChecked(v == 0); });
}

void TOpenKoersFileForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  SetText(Edit5, settings_.TekstBestand);
  UpDown1->setValue(settings_.StartRegel);
  UpDown3->setValue(settings_.NaamKolom);
  UpDown4->setValue(settings_.KoersKolom);
  UpDown2->setValue(settings_.DatumKolom);
  // Needed besides the column field: the constructor already gave that field a stored 0 before the
  // handlers were connected, so setting 0 again signals nothing and the box would stay unticked.
  CheckBox1->setChecked(settings_.DatumKolom == 0);
  // Set directly because a box that stays unticked sends no signal; with date column 2 the date
  // field would otherwise remain enabled.
  Enterdate1->setEnabled(CheckBox1->isChecked());
  Enterdate1->SetDateEntered(fixedDate_);
  // In the choice below, a stored separator other than tab or semicolon selects the comma.
  SetText(Edit6, settings_.DatumVolgorde);
  (settings_.Scheidingsteken == '\t' ? RadioButton3 : settings_.Scheidingsteken == ';' ? RadioButton2 : RadioButton1)
      ->setChecked(true);
}

void TOpenKoersFileForm::Button3Click() {
  const QString start = Edit5->text();
  QFileDialog dialog(this, "Open tekstbestand met koersen", QFileInfo(start).absolutePath(),
                     "Tekst bestanden (*.TXT, *.CSV, *.ASC) (*.TXT *.txt *.CSV *.csv *.ASC *.asc);;Alle bestanden (*.*) (*)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!start.isEmpty()) dialog.selectFile(start);
  // Cancelling keeps the path in the field. A chosen file only replaces that text, and reaches the
  // settings through Button1Click.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  Edit5->setText(dialog.selectedFiles().front());
}

void TOpenKoersFileForm::Button1Click() {
  settings_.StartRegel = UpDown1->value();
  // The ticked box decides, and is stored as column 0; the date field is saved below in either
  // case.
  settings_.DatumKolom = CheckBox1->isChecked() ? 0 : UpDown2->value();
  settings_.NaamKolom = UpDown3->value();
  settings_.KoersKolom = UpDown4->value();
  settings_.TekstBestand = StdStr(Edit5->text());
  fixedDate_ = Enterdate1->DateEntered();
  const std::string order = StdStr(Edit6->text().toUpper());
  // Only a complete order replaces the stored one: "dmj" is saved as "DMJ", while "dm" or an empty
  // field keeps the previous order.
  if (order.size() == 3) settings_.DatumVolgorde = order;
  settings_.Scheidingsteken = RadioButton1->isChecked() ? ',' : RadioButton2->isChecked() ? ';' : '\t';
  accept();
}

}  // namespace kv
