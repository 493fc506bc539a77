/*
 * Asks where and how to export transfers: file name, period, separator and an optional extended
 * format. The choices live in FormDataBuf between uses: FormShow reads them into the controls, and
 * done writes them back through Settings whether the user confirms or cancels. Only the export
 * button checks the file name, and a refused name keeps the window open. The form writes no export
 * file itself; it only collects the settings.
 */
#include "ui/tools/export/TExportOSForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"
#include "ui/components/controls/TEnterdate.h"

namespace kv {

// Builds the controls and connections; the values follow in FormShow. The two years are kept
// because ReadExportOSBlock needs them there, and the data folder is where the file dialog starts.
TExportOSForm::TExportOSForm(QWidget* owner, const TKalenderContext& context, int firstYear, int lastYear,
                             std::string dataFolder)
    : TKZStandaardForm(owner, 16), firstYear_(firstYear), lastYear_(lastYear), dataFolder_(std::move(dataFolder)) {
  setWindowTitle("Overschrijvingen Exporteren");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* naam = new QLabel("Bestandsnaam voor exportfile", this);
  ExpFileNameEd = Named<QLineEdit>(this, "ExpFileNameEd");
  BitBtn5 = NoDefaultButton(this, "BitBtn5", "Zoek Bestand");

  auto* periode = new QGroupBox("Exporteer overschrijvingen", this);
  StartDateEd = new TEnterdate(context, periode);
  StartDateEd->setObjectName("StartDateEd");
  EndDateEd = new TEnterdate(context, periode);
  EndDateEd->setObjectName("EndDateEd");

  auto* type = new QGroupBox("Bestandstype", this);
  KDRB = Named<QRadioButton>(type, "KDRB", "Komma delimited");
  // Both buttons have the same group box as parent, so Qt lets only one be on. Checking one here
  // means there is a choice from the start.
  KDRB->setChecked(true);
  TDRB = Named<QRadioButton>(type, "TDRB", "Tab delimited");

  ExtFormatCB = Named<QCheckBox>(this, "ExtFormatCB");
  auto* extText = new QLabel(
      "Uitgebreid formaat met record nummers, hoofdgroepen, automatsiche overschrijvingen en startsaldo's. Geschikt "
      "voor autofilter en pivot tables in Calc of Excel , zie voorbeeldbestanden",
      this);
  // A QCheckBox does not wrap its caption, so the long text stands in a label next to a box
  // without one. The accessible name gives screen readers the same text for the box.
  extText->setWordWrap(true);
  extText->setBuddy(ExtFormatCB);
  ExtFormatCB->setAccessibleName(extText->text());

  BitBtn3 = NoDefaultButton(this, "BitBtn3", "&TIP");

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(ExpFileNameEd, 1);
  nameRow->addWidget(BitBtn5);
  auto* dates = new QHBoxLayout(periode);
  dates->addWidget(new QLabel("Van", periode));
  dates->addWidget(StartDateEd);
  dates->addWidget(new QLabel("t/m", periode));
  dates->addWidget(EndDateEd);
  dates->addStretch();
  auto* types = new QHBoxLayout(type);
  types->addWidget(KDRB);
  types->addWidget(TDRB);
  types->addStretch();
  auto* ext = new QHBoxLayout;
  ext->addWidget(ExtFormatCB, 0, Qt::AlignTop);
  ext->addWidget(extText, 1);
  BottomLayout()->addWidget(BitBtn3);
  AddOkCancelButtons(StdFormBottomPanel, BottomLayout(), Button1, Button2,
                     {.ok = "Button1", .okCaption = "&Exporteren", .cancel = "Button2"});
  Button1->setDefault(true);
  // A button with autoDefault takes over Enter while it has the focus; switching that off leaves
  // Enter with the export button.
  Button2->setAutoDefault(false);
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(naam);
  layout->addLayout(nameRow);
  layout->addWidget(periode);
  layout->addWidget(type);
  layout->addLayout(ext);
  setMinimumWidth(480);

  // Held in a replaceable function, so the dialog can be swapped without touching BitBtn5Click. It
  // is a save dialog, so the file need not exist yet, and a name without extension gets one:
  // "export" becomes "export.TXT".
  ChooseFile = [this](const std::string& startFile) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({"TXT files (*.TXT *.txt)", "PRN files (*.PRN *.prn)", "All Files (*)"});
    dialog.setDefaultSuffix("TXT");
    dialog.setDirectory(QStr(dataFolder_));
    // Comes after setDirectory because a full path also moves the dialog to that file's folder; in
    // the other order the data folder would win.
    if (!startFile.empty()) dialog.selectFile(QStr(startFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return StdStr(dialog.selectedFiles().first());
  };

  connect(BitBtn5, &QPushButton::clicked, this, &TExportOSForm::BitBtn5Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TExportOSForm::BitBtn3Click);
  // Goes through BitBtn2Click and not straight to accept, so that the file name is checked first.
  connect(Button1, &QPushButton::clicked, this, &TExportOSForm::BitBtn2Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads the stored settings each time the form is shown, replacing what the constructor set.
void TExportOSForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  const TExportOSSettings s = ReadExportOSBlock(FormDataBuf, firstYear_, lastYear_);
  ExpFileNameEd->setText(QStr(s.FileName));
  ExtFormatCB->setChecked(s.Extended);
  // Qt ignores unchecking the checked button of an exclusive pair, so one call is not enough: with
  // Tab true this line moves the mark, with Tab false the next one does.
  TDRB->setChecked(s.Tab);
  KDRB->setChecked(!s.Tab);
  StartDateEd->SetDateEntered(s.StartDate);
  EndDateEd->SetDateEntered(s.EndDate);
}

// The reverse of FormShow: a setting added to one belongs in the other, or it is lost when the
// window closes. KDRB is not read, since Tab being false already means comma delimited.
TExportOSSettings TExportOSForm::Settings() const {
  TExportOSSettings s;
  s.FileName = StdStr(ExpFileNameEd->text());
  s.Extended = ExtFormatCB->isChecked();
  s.Tab = TDRB->isChecked();
  s.StartDate = StartDateEd->DateEntered();
  s.EndDate = EndDateEd->DateEntered();
  return s;
}

// Offers the present name as the starting point. An empty answer means the dialog was cancelled
// and leaves the name alone.
void TExportOSForm::BitBtn5Click() {
  const std::string chosen = ChooseFile(StdStr(ExpFileNameEd->text()));
  if (!chosen.empty()) ExpFileNameEd->setText(QStr(chosen));
}

void TExportOSForm::BitBtn3Click() {
  ShowInformation(
      "Als u maar een deel van de overschrijvingen wilt exporteren kunt u dit doen door een selectie te maken. De "
      "resultaten van de selectie kunt u dan exporteren door met de <Rechter Muistoets> op de tabel met "
      "overschrijvingen te klikken");
}

// On a refused name the focus goes back to its field and accept is not called, so done does not
// run and the input stays on screen.
void TExportOSForm::BitBtn2Click() {
  if (!CheckExportFileName(StdStr(ExpFileNameEd->text()))) {
    ExpFileNameEd->setFocus();
    return;
  }
  accept();
}

// Accepting and rejecting both end here, so cancelling also stores the input. A file name that
// CheckExportFileName has not seen can therefore be in FormDataBuf the next time FormShow reads
// it.
void TExportOSForm::done(int result) {
  // The values are kept however the window closes.
  WriteExportOSBlock(FormDataBuf, Settings());
  // The settings are written to the buffer and marked before the base call closes the window,
  // while the controls that Settings reads still hold the user's input.
  MarkFormDataInUse(FormDataBuf);
  TKZStandaardForm::done(result);
}

}  // namespace kv
