// The direct-import settings.
#include "ui/import/TDirectImpSettingsForm.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/platform/KVFileAssociation.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// Fills the controls from the stored settings before connecting the handlers. opties is read here
// and not kept, while session, startup and window are held by reference until OK and must outlive
// the dialog.
TDirectImpSettingsForm::TDirectImpSettingsForm(const Session& session, const TOpties& opties, TStartupSettings& startup,
                                               TMainFormSettings& window, QWidget* owner)
    : TKZStandaardForm(owner, 0), session_(session), startup_(startup), window_(window) {
  setObjectName("DirectImpSettingsForm");
  setWindowTitle("Direct importeren");
  // OKButClick reads this path when OK is pressed, so a path assigned after construction still
  // counts.
  ProgramPath = StdStr(QCoreApplication::applicationFilePath());
  auto* g = new QGridLayout();
  ClientLayout()->addLayout(g);
  g->addWidget(new QLabel("Standaard formaat", ClientArea()), 0, 0);
  StdBankCB = Named<QComboBox>(ClientArea(), "StdBankCB");
  StdBankCB->setMinimumWidth(280);
  g->addWidget(StdBankCB, 0, 1, 1, 2);
  RegExtCB = Named<QCheckBox>(ClientArea(), "RegExtCB", "Koppelen aan extensie");
  g->addWidget(RegExtCB, 1, 0);
  RegExtED = Named<QLineEdit>(ClientArea(), "RegExtED");
  g->addWidget(RegExtED, 1, 1);
  StdKVDCB = Named<QCheckBox>(ClientArea(), "StdKVDCB", "Standaard boekhouding");
  g->addWidget(StdKVDCB, 2, 0);
  StdKVDED = Named<QLineEdit>(ClientArea(), "StdKVDED");
  StdKVDED->setMinimumWidth(320);
  g->addWidget(StdKVDED, 2, 1);
  BitBtn6 = Named<QPushButton>(ClientArea(), "BitBtn6", "Zoek Bestand");
  g->addWidget(BitBtn6, 2, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, StdFormBottomPanel);
  OKBut = buttons->button(QDialogButtonBox::Ok);
  OKBut->setText("&OK");
  OKBut->setObjectName("OKBut");
  BottomLayout()->addStretch();
  BottomLayout()->addWidget(buttons);

  // The values as they stand, the standard format derived once from the older value.
  filling_ = true;
  const TDirectImpValues v = ReadDirectImpValues(startup_, window_, opties);
  for (const std::string& name : DirectImpBankNames(session_)) StdBankCB->addItem(QStr(name));
  // StdBank is a number starting at 1, while the box is searched by display name, so the order of
  // the box need not follow the numbering of the formats. With 0 or an unknown number the index is
  // -1 and nothing is chosen.
  StdBankCB->setCurrentIndex(v.StdBank >= 1 && session_.BankFormats.Valid(v.StdBank)
                                 ? StdBankCB->findText(QStr(session_.BankFormats[v.StdBank].Weergavenaam))
                                 : -1);
  RegExtCB->setChecked(v.RegisterExt);
  RegExtED->setText(QStr(v.Ext));
  StdKVDCB->setChecked(v.UseDefaultKVD);
  StdKVDED->setText(QStr(v.StdKVD));
  filling_ = false;
  Enable();

  // Ticking the box asks for confirmation first, and a refusal takes the tick away again.
  // Unticking asks nothing.
  connect(RegExtCB, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_ && on &&
        !AskConfirmation("Waarschuwing! Door deze optie te activeren zal Kasvolo gekoppeld worden aan de opgegeven "
                         "extensie. Na het aanklikken van bestanden met deze extensie zal dus in ALLE gevallen Kasvolo "
                         "opgestart worden!")) {
      // Without the blocker, taking the tick away would enter this handler a second time. The
      // blocked signal updates nothing, so Enable below does that in both cases.
      const QSignalBlocker block(RegExtCB);
      RegExtCB->setChecked(false);
    }
    Enable();
  });
  connect(StdKVDCB, &QCheckBox::toggled, this, [this]() { Enable(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this]() {
    QFileDialog dlg(this, "Selecteer de Stand Kasvolo Boekhouding", QStr(StdKVDED->text().toStdString()));
    dlg.setObjectName("StdKVDDialog");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters({"Kasvolo Data Files (*.KVD *.kvd)", "Alle Files (*)"});
    dlg.selectFile(StdKVDED->text());
    // A cancelled dialog leaves the path as it was.
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) StdKVDED->setText(dlg.selectedFiles().first());
  });
  // The settings are written before the window closes; this is the place where OKButClick is
  // called.
  connect(buttons, &QDialogButtonBox::accepted, this, [this]() {
    OKButClick();
    accept();
  });
}

// The extension field follows its own box, and the path field and search button follow the
// standard book box. Disabling a field keeps its text, so OKButClick passes that text on together
// with the unticked state.
void TDirectImpSettingsForm::Enable() {
  RegExtED->setEnabled(RegExtCB->isChecked());
  StdKVDED->setEnabled(StdKVDCB->isChecked());
  BitBtn6->setEnabled(StdKVDCB->isChecked());
}

// Hands over the state of the controls together with a callback that does the actual registration,
// so ApplyDirectImpSettings decides whether and for which extension it runs. The format goes along
// as its display name, which is empty when nothing is chosen.
void TDirectImpSettingsForm::OKButClick() {
  // A local copy, so the callback holds the path itself and does not depend on this window.
  const std::string program = ProgramPath;
  ApplyDirectImpSettings(session_, startup_, window_, StdStr(StdBankCB->currentText()), RegExtCB->isChecked(),
                         StdStr(RegExtED->text()), StdKVDCB->isChecked(), StdStr(StdKVDED->text()),
                         [program](const std::string& ext) {
                           return RegisterFileExtension(ext, program, "KasvoloImport", "Kasvolo Import File");
                         });
}

}  // namespace kv
