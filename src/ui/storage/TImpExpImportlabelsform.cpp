/*
 * Lets the user move import labels and account numbers of sources and relations between the book
 * and a text file. The constructor lays out the choices with importing preset, and
 * DirectionChanged hides the import options while exporting. ZoekButClick just fills in the file
 * name; nothing is read or written until StartButClick passes the choices to ExportIL or ImportIL.
 */
#include "ui/storage/TImpExpImportlabelsform.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/platform/KZUtilsText.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"
#include "engine/storage/KV_ImpExpImportlabels.h"

namespace kv {

namespace {

// Both spellings of the extension are listed, since file names can be case-sensitive.
constexpr const char* kFilter = "TXT bestanden (*.TXT *.txt);;Alle bestanden (*)";

}  // namespace

TImpExpImportlabelsform::TImpExpImportlabelsform(Book& book, const std::string& dataFolder, QWidget* owner)
    : TKZStandaardForm(owner, 0), book_(book), dataFolder_(dataFolder) {
  setObjectName("ImpExpImportlabelsform");
  setWindowTitle("Importeer labels importeren en exporteren");

  auto* richting = WithName(new QGroupBox("Importeerlabels en rekeningnummers", ClientArea()), "RichtingGB");
  auto* rh = new QHBoxLayout(richting);
  ImportRB = WithName(new QRadioButton("Importeren", richting), "ImportRB");
  ExportRB = WithName(new QRadioButton("Exporteren", richting), "ExportRB");
  // Set before the signals are connected, so DirectionChanged does not run; the import options are
  // visible from the start, which fits this choice.
  ImportRB->setChecked(true);
  rh->addWidget(ImportRB);
  rh->addWidget(ExportRB);
  ClientLayout()->addWidget(richting);

  auto* fileRow = new QHBoxLayout;
  // Folder and file name are joined as they stand, so the separator between them has to be part of
  // one of the two.
  FileEd = WithName(new QLineEdit(QStr(dataFolder_ + kILExportFile), ClientArea()), "FileEd");
  ZoekBut = WithName(new QPushButton("Zoeken", ClientArea()), "ZoekBut");
  // In a Qt dialog Enter can press an auto-default button; switched off, Enter in the file name
  // does not open the search.
  ZoekBut->setAutoDefault(false);
  fileRow->addWidget(FileEd, 1);
  fileRow->addWidget(ZoekBut);
  ClientLayout()->addLayout(fileRow);

  auto* flags = new QGridLayout;
  BronLabelsCB = WithName(new QCheckBox("Bronnen importeer labels", ClientArea()), "BronLabelsCB");
  BronRekNrCB = WithName(new QCheckBox("Bronnen rekeningnummers", ClientArea()), "BronRekNrCB");
  RelLabelsCB = WithName(new QCheckBox("Relatie importeer labels", ClientArea()), "RelLabelsCB");
  RelRekNrCB = WithName(new QCheckBox("Relatie rekening nummers", ClientArea()), "RelRekNrCB");
  flags->addWidget(BronLabelsCB, 0, 0);
  flags->addWidget(BronRekNrCB, 1, 0);
  flags->addWidget(RelLabelsCB, 0, 1);
  flags->addWidget(RelRekNrCB, 1, 1);
  for (QCheckBox* cb : {BronLabelsCB, BronRekNrCB, RelLabelsCB, RelRekNrCB}) cb->setChecked(true);
  ClientLayout()->addLayout(flags);

  ImportOptiesGB = WithName(new QGroupBox("Importeer opties", ClientArea()), "ImportOptiesGB");
  auto* oh = new QHBoxLayout(ImportOptiesGB);
  // Radio buttons exclude each other within one parent, so each pair needs its own group box; in a
  // shared one, choosing for the numbers would undo the choice for the labels.
  auto* labels = WithName(new QGroupBox("Importeer labels", ImportOptiesGB), "LabelsGB");
  auto* lv = new QVBoxLayout(labels);
  AanvullenRB = WithName(new QRadioButton("Aanvullen tot 200 maximaal", labels), "AanvullenRB");
  OverschrijvenRB = WithName(new QRadioButton("Overschrijven met geimporteerde labels", labels), "OverschrijvenRB");
  AanvullenRB->setChecked(true);
  lv->addWidget(AanvullenRB);
  lv->addWidget(OverschrijvenRB);
  auto* numbers = WithName(new QGroupBox("Rekening nummers", ImportOptiesGB), "RekNrsGB");
  auto* nv = new QVBoxLayout(numbers);
  AlleenNieuwRB = WithName(new QRadioButton("Alleen overnemen indien niet aanwezig", numbers), "AlleenNieuwRB");
  AltijdRB = WithName(new QRadioButton("Altijd overschrijven", numbers), "AltijdRB");
  AlleenNieuwRB->setChecked(true);
  nv->addWidget(AlleenNieuwRB);
  nv->addWidget(AltijdRB);
  oh->addWidget(labels);
  oh->addWidget(numbers);
  ClientLayout()->addWidget(ImportOptiesGB);
  ClientLayout()->addStretch(1);

  StartBut = WithName(new QPushButton("&Start", StdFormBottomPanel), "StartBut");
  StartBut->setAutoDefault(false);
  BottomLayout()->addStretch(1);
  BottomLayout()->addWidget(StartBut);

  // `toggled` comes when the button is switched on and when it is switched off, so this one
  // connection covers both directions.
  connect(ExportRB, &QRadioButton::toggled, this, [this]() { DirectionChanged(); });
  connect(ZoekBut, &QPushButton::clicked, this, [this]() { ZoekButClick(); });
  connect(StartBut, &QPushButton::clicked, this, [this]() { StartButClick(); });
  // The height is measured with the import options visible, so there is room for them when the
  // user switches back from exporting.
  resize(520, sizeHint().height());
}

// Hiding leaves the chosen options as they are, so they return unchanged with the import
// direction.
void TImpExpImportlabelsform::DirectionChanged() { ImportOptiesGB->setVisible(!ExportRB->isChecked()); }

void TImpExpImportlabelsform::ZoekButClick() {
  std::string name = StdStr(FileEd->text());
  bool chosen = false;
  const bool exporting = ExportRB->isChecked();
  // When a hook is set for this direction it takes the place of Qt's dialog. It gets the name now
  // in the field and may change it.
  const auto& hook = exporting ? SaveFileDialog : OpenFileDialog;
  if (hook) {
    chosen = hook(name);
  } else {
    // Qt's dialog starts at the default file, not at the name typed in the field.
    const QString start = QStr(dataFolder_ + kILExportFile);
    const QString file =
        exporting ? QFileDialog::getSaveFileName(this, "Importeer labels export bestand opslaan", start, kFilter)
                  : QFileDialog::getOpenFileName(this, "Importeer labels export bestand openen", start, kFilter);
    // An empty name means the user cancelled; the field then keeps its text.
    chosen = !file.isEmpty();
    if (chosen) name = StdStr(file);
  }
  if (chosen) FileEd->setText(QStr(name));
}

void TImpExpImportlabelsform::StartButClick() {
  // Spaces around the typed name are dropped for the call, while the field itself stays as typed.
  const std::string file = Trim(StdStr(FileEd->text()));
  const TILFlags flags{BronLabelsCB->isChecked(), BronRekNrCB->isChecked(), RelLabelsCB->isChecked(),
                       RelRekNrCB->isChecked()};
  // Exporting uses just the four check boxes; the import options and Imported are left alone.
  if (ExportRB->isChecked()) {
    ExportIL(book_, file, flags);
    return;
  }
  const TILImportResult r = ImportIL(book_, file, flags, OverschrijvenRB->isChecked(), AltijdRB->isChecked(), true);
  // Once an import has read its file this stays true, even if a later try in the same window reads
  // nothing.
  Imported = Imported || r.Read;
}

}  // namespace kv
