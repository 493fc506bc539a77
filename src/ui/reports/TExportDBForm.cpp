/*
 * Lets the user pick a folder and runs the database export into it. DirectoryLab is the only
 * holder of the chosen folder while the dialog lives: FormShow fills it from FormDataBuf, browsing
 * replaces it, the export reads it and the destructor writes it back.
 */
#include "ui/reports/TExportDBForm.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSizePolicy>
#include <QVBoxLayout>

#include "engine/reports/KVExportDB.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

TExportDBForm::TExportDBForm(QWidget* owner, const Book& book, const Session& session)
    : TKZStandaardForm(owner, kExportDBTag), book_(book), session_(session) {
  setObjectName("ExportDBForm");
  setWindowTitle("Exporteer Database");
  setProperty("HelpContext", 8060);

  Label2 = WithName(new QLabel("Deze functie maakt een dump van de Kasvolo database naar een ZIP bestand met TAB "
                                    "gescheiden tekstbestanden. Per tabel wordt een tekstbestand aangemaakt. LET OP: "
                                    "Dit bestand is niet beveiligd! ",
                                    ClientArea()),
                         "Label2");
  Label2->setWordWrap(true);
  // A word-wrapped label derives its height from its width, so the fixed width settles how tall
  // the text makes the dialog.
  Label2->setFixedWidth(420);
  ClientLayout()->addWidget(Label2);
  ClientLayout()->addSpacing(8);

  Label1 = WithName(new QLabel("Selecteer een directory", ClientArea()), "Label1");
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  auto* row = new QHBoxLayout;
  row->addWidget(Label1);
  row->addStretch(1);
  BitBtn5 = WithName(new QPushButton("Zoek directory", ClientArea()), "BitBtn5");
  // Buttons in a QDialog are auto-default, so with the focus here Enter would open the folder
  // search instead of starting the export.
  BitBtn5->setAutoDefault(false);
  row->addWidget(BitBtn5);
  ClientLayout()->addLayout(row);

  DirectoryLab = WithName(new QLabel(ClientArea()), "DirectoryLab");
  // A long folder does not widen the dialog; its tip shows it whole.
  DirectoryLab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Without this a folder name that looks like markup would be rendered as rich text.
  DirectoryLab->setTextFormat(Qt::PlainText);
  ClientLayout()->addWidget(DirectoryLab);
  ClientLayout()->addStretch(1);

  BitBtn2 = WithName(new QPushButton("&Exporteer", StdFormBottomPanel), "BitBtn2");
  CancelBut = WithName(new QPushButton("&Annuleren", StdFormBottomPanel), "CancelBut");
  BitBtn2->setDefault(true);
  BottomLayout()->addStretch(1);
  BottomLayout()->addWidget(BitBtn2);
  BottomLayout()->addWidget(CancelBut);

  // A dialog of fixed size.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(BitBtn5, &QPushButton::clicked, this, [this]() { BitBtn5Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this]() { BitBtn2Click(); });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs however the dialog was closed, so a folder chosen before "&Annuleren" is stored too. It has
// to happen here, while the label still exists and before the base destructor runs.
TExportDBForm::~TExportDBForm() {
  // The folder shown goes into the words the base form stores with the window's placement.
  StoreExportDBFolder(FormDataBuf, StdStr(DirectoryLab->text()));
}

void TExportDBForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  ShowFolder(ExportDBFolderFromData(FormDataBuf));
}

// Sets the text and the tip together so that they cannot differ.
void TExportDBForm::ShowFolder(const std::string& folder) {
  DirectoryLab->setText(QStr(folder));
  DirectoryLab->setToolTip(QStr(folder));
}

void TExportDBForm::BitBtn5Click() {
  const std::string current = StdStr(DirectoryLab->text());
  const std::string chosen = BrowseFolder("Selecteer de Data-directorie", current);
  // An unchanged folder skips the acceptance check, and a refused one leaves the label as it was.
  if (chosen != current && AcceptExportDBFolder(chosen)) ShowFolder(chosen);
}

void TExportDBForm::BitBtn2Click() {
  // Kept in a member so that the caller can still ask LastOutcome after the dialog has closed.
  outcome_ = ExportDatabase(book_, session_, StdStr(DirectoryLab->text()));
  // Without a folder the dialog stays open; otherwise it closes, whatever the export came to.
  if (outcome_ != TExportDBOutcome::NoFolder) accept();
}

}  // namespace kv
