// The settings of the user's import filters: the five slots 46..50 changed in memory at once,
// the recognition switch stored when the dialog closes.
#include "ui/components/controls/DialogButtonRow.h"

#include "ui/components/controls/NamedWidgets.h"
#include "ui/import/TKIFIMPSettingsform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportRec.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// Edits go straight into the session's bank formats, at the slot held in `slot_`, and there is no
// working copy. Cancel therefore closes the dialog without putting earlier values back.
TKIFIMPSettingsform::TKIFIMPSettingsform(Book& book, Session& session, QWidget* owner)
    : TKZStandaardForm(owner, 0), book_(book), session_(session) {
  setObjectName("KIFIMPSettingsform");
  setWindowTitle("Importeerfilters voor niet ondersteunde importeerformaten");
  QWidget* area = ClientArea();
  auto* uitleg = new QLabel("Met deze functie kunt u zelf gemaakte Kasvolo Importeer Filters toevoegen aan de lijst met "
                            "Kasvolo importeerformaten. Kies een filter, geef het importeerformaat een naam en kies het "
                            "filterbestand.",
                            area);
  uitleg->setObjectName("UitlegLab");
  uitleg->setWordWrap(true);
  ClientLayout()->addWidget(uitleg);

  auto* group = new QGroupBox("Filter", area);
  auto* row = new QHBoxLayout(group);
  FilterGroup = new QButtonGroup(this);
  for (int i = 1; i <= 5; ++i) {
    auto* rb = new QRadioButton(QString::number(i), group);
    rb->setObjectName("FilterRB" + QString::number(i));
    // The button's id is the slot number itself, so the click handler can pass it on without
    // converting: with 46 as the first slot, button 3 gets id 48.
    FilterGroup->addButton(rb, kFirstFilterSlot + i - 1);
    row->addWidget(rb);
  }
  ClientLayout()->addWidget(group);

  auto* g = new QGridLayout();
  ClientLayout()->addLayout(g);
  g->addWidget(new QLabel("Naam importeerformaat", area), 0, 0);
  FilterNameEd = Named<QLineEdit>(area, "FilterNameEd");
  g->addWidget(FilterNameEd, 0, 1, 1, 2);
  g->addWidget(new QLabel("Kasvolo importeer filter (*.KIF)", area), 1, 0);
  FilterFileEd = Named<QLineEdit>(area, "FilterFileEd");
  g->addWidget(FilterFileEd, 1, 1);
  ZoekBestandBut = Named<QPushButton>(area, "ZoekBestandBut", "Zoek Bestand");
  ZoekBestandBut->setAutoDefault(false);
  g->addWidget(ZoekBestandBut, 1, 2);
  MetNaam = Named<QCheckBox>(area, "MetNaam", "Relatie-veld");
  MetCode = Named<QCheckBox>(area, "MetCode", "Code-veld");
  MetSepa = Named<QCheckBox>(area, "MetSepa", "SEPA velden");
  g->addWidget(MetNaam, 2, 0);
  g->addWidget(MetCode, 2, 1);
  g->addWidget(MetSepa, 2, 2);
  KIFAutoCB = Named<QCheckBox>(area, "KIFAutoCB", "KIF importbestanden automatisch herkennen");
  KIFAutoCB->setToolTip("KIF importbestanden herkennen aan de kopregel indien de Automatsche Bankformaat herkenning "
                        "actief is. ");
  KIFAutoCB->setChecked(book_.Opties.KIFFilterOn);
  ClientLayout()->addWidget(KIFAutoCB);

  AddOkCancelButtons(StdFormBottomPanel, BottomLayout(), OKBut, CancelBut);
  // Name and file are stored once more before closing, so the text standing in the fields counts
  // even if no editingFinished came before the click.
  connect(OKBut, &QPushButton::clicked, this, [this]() {
    StoreName();
    StoreFile(StdStr(FilterFileEd->text()));
    accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);

  // idClicked comes from a click by the user and not from setChecked, so ChooseSlot can check a
  // button itself without being called again.
  connect(FilterGroup, &QButtonGroup::idClicked, this, [this](int slot) { ChooseSlot(slot); });
  connect(FilterNameEd, &QLineEdit::editingFinished, this, [this]() { StoreName(); });
  connect(FilterFileEd, &QLineEdit::editingFinished, this, [this]() { StoreFile(StdStr(FilterFileEd->text())); });
  // One handler serves the three flags, with a pointer to member telling which byte of the format
  // to write. toggled is also raised when ChooseSlot sets the boxes, and `filling_` keeps that
  // from counting as an edit. The slot is looked up at the moment of the toggle, so it is the one
  // then chosen.
  const auto flag = [this](QCheckBox* box, uint8_t WBankFormat::*field) {
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
      if (!filling_ && session_.BankFormats.Valid(slot_)) session_.BankFormats[slot_].*field = on ? 1 : 0;
    });
  };
  flag(MetNaam, &WBankFormat::MetNaam);
  flag(MetCode, &WBankFormat::MetCode);
  flag(MetSepa, &WBankFormat::MetSepa);
  connect(ZoekBestandBut, &QPushButton::clicked, this, [this]() {
    QFileDialog dlg(this, "Selecteer Kasvolo Importeer Filter");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters({"Importeer Filters (*.KIF *.kif)"});
    const std::string current = StdStr(FilterFileEd->text());
    if (!current.empty()) dlg.selectFile(QStr(current));
    // A cancelled dialog leaves both the field and the stored file as they were.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    FilterFileEd->setText(dlg.selectedFiles().first());
    // setText does not raise editingFinished, so the chosen file has to be stored explicitly.
    StoreFile(StdStr(dlg.selectedFiles().first()));
  });
  // Has to come after the fields and buttons are made, because it fills them and checks the first
  // button.
  ChooseSlot(kFirstFilterSlot);
}

// Stored here, the switch is kept however the dialog is closed, Cancel included. The check box
// still exists at this point, as Qt deletes child widgets later, in the base class destructor. The
// book must outlive the dialog.
TKIFIMPSettingsform::~TKIFIMPSettingsform() { book_.Opties.KIFFilterOn = KIFAutoCB->isChecked(); }

// A slot outside the filter range or unknown to the session is ignored, and the earlier slot stays
// chosen. `slot_` changes before the fields are filled, so later edits go to the slot that is
// shown.
void TKIFIMPSettingsform::ChooseSlot(int slot) {
  if (slot < kFirstFilterSlot || slot > kLastFilterSlot || !session_.BankFormats.Valid(slot)) return;
  slot_ = slot;
  filling_ = true;
  FilterGroup->button(slot)->setChecked(true);
  const WBankFormat& f = session_.BankFormats[slot];
  FilterNameEd->setText(QStr(f.KorteNaam));
  // "none" is the stored mark for a slot without a file. It is shown as an empty field, and
  // StoreFile turns an empty field back into it.
  FilterFileEd->setText(QStr(f.FilterBestand == "none" ? "" : f.FilterBestand));
  MetNaam->setChecked(f.MetNaam != 0);
  MetCode->setChecked(f.MetCode != 0);
  MetSepa->setChecked(f.MetSepa != 0);
  filling_ = false;
}

// One name feeds three fields of different lengths: a name of 50 characters is cut to 30 and 45
// for the first two and fits whole in the third. Storing also marks the slot as current. A place
// of 0 becomes the slot number, such as 47 for slot 47, while a place given earlier is kept.
void TKIFIMPSettingsform::StoreName() {
  if (!session_.BankFormats.Valid(slot_)) return;
  WBankFormat& f = session_.BankFormats[slot_];
  const std::string name = StdStr(FilterNameEd->text());
  f.KorteNaam = CutChars(name, 30);
  f.Weergavenaam = CutChars(name, 45);
  f.Beschrijving = CutChars(name, 60);
  f.Actueel = 1;
  // A slot that never had a place in the bank box gets its own number as its place, so the
  // filter is offered there.
  if (f.Volgorde == 0) f.Volgorde = slot_;
}

// The file is stored as given, cut to 200 characters, without checking that it exists.
void TKIFIMPSettingsform::StoreFile(const std::string& file) {
  if (!session_.BankFormats.Valid(slot_)) return;
  session_.BankFormats[slot_].FilterBestand = CutChars(file.empty() ? "none" : file, 200);
}

}  // namespace kv
