// The options window's page "&Directories" (TOptiesDirectoriesPage.h).
#include "ui/mainwindow/opties/TOptiesDirectoriesPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/platform/ODialog.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

using detail::OptiesLabel;

// Shows seven folder fields with browse buttons and one check box, and carries their contents to
// and from the form values. The constructor builds one row per folder, Load fills the widgets from
// the values and Read copies them back, so an edit lives in the widgets until Read is called. A
// browse button goes through BrowseDir, which changes the row's edit field and leaves the values
// alone.
TOptiesDirectoriesPage::TOptiesDirectoriesPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks,
                                               QWidget* page)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)) {
  auto* grid = new QGridLayout(page);
  for (std::size_t i = 0; i < DirEds.size(); ++i) {
    const int row = static_cast<int>(i);
    grid->addWidget(OptiesLabel(kOptiesFolderCaptions[i], page), row, 0);
    DirEds[i] = new QLineEdit(page);
    // Object names count from 1 while the arrays count from 0: DirEds[0] is "DirEd1" and DirEds[6]
    // is "DirEd7".
    DirEds[i]->setObjectName(QString("DirEd%1").arg(row + 1));
    // A folder is kept as typed (the settings are UTF-8), never in the book's code page.
    ExemptFromCodePageNotice(DirEds[i]);
    grid->addWidget(DirEds[i], row, 1);
    DirButs[i] = new QPushButton("Directory zoeken", page);
    DirButs[i]->setObjectName(QString("DirBut%1").arg(row + 1));
    // Otherwise a button in a dialog can become the default one, and Enter in a folder field would
    // open the folder dialog.
    DirButs[i]->setAutoDefault(false);
    grid->addWidget(DirButs[i], row, 2);
    connect(DirButs[i], &QPushButton::clicked, this, [this, row]() { BrowseDir(row); });
  }
  WinCopyCB = Named<QCheckBox>(
      page, "WinCopyCB", "Windows Copy functie gebruiken bij het maken van backup en het installeren van updates");
  grid->addWidget(WinCopyCB, 7, 0, 1, 3);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(1, 1);
}

void TOptiesDirectoriesPage::Load(const TOptiesFormValues& v) {
  for (std::size_t i = 0; i < DirEds.size(); ++i) DirEds[i]->setText(QStr(v.Folders[i]));
  WinCopyCB->setChecked(v.UseWindowsCopy);
}

void TOptiesDirectoriesPage::Read(TOptiesFormValues& v) const {
  for (std::size_t i = 0; i < DirEds.size(); ++i) v.Folders[i] = StdStr(DirEds[i]->text());
  v.UseWindowsCopy = WinCopyCB->isChecked();
}

void TOptiesDirectoriesPage::BrowseDir(int index) {
  const std::size_t i = static_cast<std::size_t>(index);
  // The present text goes in as the starting value, and the same string brings the choice back.
  std::string folder = StdStr(DirEds[i]->text());
  const bool chosen = BrowseFolder ? BrowseFolder(kOptiesFolderBrowseCaptions[i], folder)
                                   : BrowseForFolder(kOptiesFolderBrowseCaptions[i], folder);
  // A cancelled dialog leaves the typed text as it was.
  if (chosen) DirEds[i]->setText(QStr(folder));
}

}  // namespace kv
