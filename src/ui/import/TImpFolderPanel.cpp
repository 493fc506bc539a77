// The import window's tab "Importeerbestanden": the watched folder, its detection and the files
// its last look read.
#include "ui/import/TImpFolderPanel.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVBankFormats.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/import/TDirectImpSettingsForm.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// Blank text counts as no folder, and the test is made on the trimmed text, so " C:\Import "
// passes when C:\Import exists. The error_code overload gives false for a path that cannot be
// read, where the plain overload would throw.
bool FolderExists(const std::string& folder) {
  std::error_code ec;
  return !Trim(folder).empty() && std::filesystem::is_directory(Trim(folder), ec);
}

}  // namespace

// The stored settings are not put into the controls here; ShowSettings does that and has to run
// before the tab is used. `run` is copied, but the pointers in it still refer to the caller's
// objects, which must outlive the panel. `form` becomes the QObject parent and so deletes the
// panel with itself.
TImpFolderPanel::TImpFolderPanel(Book& book, Session& session, const TImportRunLinks& run, QWidget* form,
                                 QTabWidget* tabs, QHBoxLayout* settingsPage, std::function<void()> reload)
    : QObject(form), book_(book), session_(session), run_(run), form_(form), reload_(std::move(reload)) {
  DirectImporterenInstellingen = detail::FormAction(form, "DirectImporterenInstellingen", "Direct\nimporteren");
  AutoOSimp = detail::FormAction(form, "AutoOSimp", "Automatische importeer-\nbestanden detectie", true);
  detail::RibbonButton(settingsPage, DirectImporterenInstellingen);
  detail::RibbonButton(settingsPage, AutoOSimp);
  connect(DirectImporterenInstellingen, &QAction::triggered, this, [this]() { DirectImporterenInstellingenExecute(); });
  connect(AutoOSimp, &QAction::triggered, this, [this]() { AutoOSimpExecute(); });

  auto* tab = Named<QWidget>(tabs, "ImpFilesTab");
  auto* g = new QGridLayout(tab);
  g->setContentsMargins(4, 4, 4, 4);
  AutoImpCB = Named<QCheckBox>(tab, "AutoImpCB", "Automatisch importeerbestanden detecteren");
  g->addWidget(AutoImpCB, 0, 0, 1, 4);
  AutoImpDirEd = Named<QLineEdit>(tab, "AutoImpDirEd");
  g->addWidget(AutoImpDirEd, 1, 0, 1, 2);
  BitBtn4 = Named<QPushButton>(tab, "BitBtn4", "Directory zoeken");
  g->addWidget(BitBtn4, 1, 2);
  DirOpenenBut = Named<QPushButton>(tab, "DirOpenenBut", "Directory openen");
  g->addWidget(DirOpenenBut, 1, 3);
  CheckOnOpenCB = Named<QCheckBox>(tab, "CheckOnOpenCB", "Controleren en importeren bij openen boekhouding");
  g->addWidget(CheckOnOpenCB, 2, 0, 1, 4);
  g->addWidget(new QLabel("Laatste import", tab), 3, 0);
  AutoImpDate = Named<QDateEdit>(tab, "AutoImpDate");
  AutoImpDate->setDisplayFormat("dd-MM-yyyy");
  AutoImpDate->setCalendarPopup(true);
  g->addWidget(AutoImpDate, 3, 1);
  auto* last = new QHBoxLayout();
  last->addWidget(new QLabel("(Laatste controle:", tab));
  LastImpLabel = Named<QLabel>(tab, "LastImpLabel", "-)");
  last->addWidget(LastImpLabel);
  last->addStretch();
  g->addLayout(last, 3, 2, 1, 2);
  ReloadBut = Named<QPushButton>(tab, "ReloadBut", "Importeerbestanden opnieuw laden");
  g->addWidget(ReloadBut, 4, 0, 1, 2);
  ImpFilesCountLab = Named<QLabel>(tab, "ImpFilesCountLab");
  g->addWidget(ImpFilesCountLab, 4, 2, 1, 2);
  ImpFilesGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, tab);
  ImpFilesGrid->setObjectName("ImpFilesGrid");
  ImpFilesGrid->Options |= goRowSelect;
  ImpFilesGrid->Model().AltFont1.Color = gclRed;  // the rows of files that were not read
  g->addWidget(ImpFilesGrid, 5, 0, 1, 4);
  g->setRowStretch(5, 1);
  g->setColumnStretch(1, 1);
  tabs->addTab(tab, "Importeerbestanden");
  // ImportScan is still empty here, so this gives the grid its header row and the label a first
  // count.
  ShowScan();

  // The check boxes are connected by clicked, which setChecked does not emit, so the handlers can
  // set each other's controls without calling each other.
  connect(AutoImpCB, &QCheckBox::clicked, this, [this]() { AutoImpCBClick(); });
  connect(AutoImpDirEd, &QLineEdit::editingFinished, this, [this]() { AutoImpDirEdExit(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this]() { BitBtn4Click(); });
  connect(DirOpenenBut, &QPushButton::clicked, this, [this]() {
    if (!Trim(ImportFolder()).empty()) ExploreFolder(ImportFolder());
  });
  connect(CheckOnOpenCB, &QCheckBox::clicked, this, [this](bool on) { book_.Opties.AutoImportOnOpen = on; });
  // userDateChanged also fires when code sets the date or when a new range shifts it. ShowSettings
  // therefore raises filling_ and ShowLastImportCheck blocks the signal.
  connect(AutoImpDate, &QDateEdit::userDateChanged, this, [this]() { AutoImpDateDateChanged(); });
  connect(ReloadBut, &QPushButton::clicked, this, [this]() { reload_(); });
}

// The result is a reference: assigning to it changes the run's own folder when that link is set,
// and otherwise a member that lasts no longer than the panel.
std::string& TImpFolderPanel::ImportFolder() { return run_.ImportFolder ? *run_.ImportFolder : ownImportFolder_; }

// filling_ is up during the whole fill, so that a date shifted by the new range is not stored as
// if the user had picked it.
void TImpFolderPanel::ShowSettings() {
  filling_ = true;
  AutoImpDirEd->setText(QStr(ImportFolder()));
  AutoImpCB->setChecked(book_.Opties.CheckImportFolder);
  AutoOSimp->setChecked(book_.Opties.CheckImportFolder);
  ReloadBut->setEnabled(book_.Opties.CheckImportFolder);
  CheckOnOpenCB->setChecked(book_.Opties.AutoImportOnOpen);
  // The range runs from 365 days back up to today by the session's clock: on 10-03-2025 the
  // earliest date is 10-03-2024.
  const TDateTime today = session_.Clock().Now();
  int y = 0, m = 0, d = 0;
  DecodeDate(today, y, m, d);
  AutoImpDate->setMaximumDate(QDate(y, m, d));
  DecodeDate(today - 365, y, m, d);
  AutoImpDate->setMinimumDate(QDate(y, m, d));
  // Comes after the range, because the date field holds its value within the limits in force when
  // it is set.
  ShowLastImportCheck();
  filling_ = false;
}

// The label is built from the stored value in either case; the date field keeps what it had when
// no check is stored (0).
void TImpFolderPanel::ShowLastImportCheck() {
  const TDateTime last = book_.Opties.LastImportCheck;
  LastImpLabel->setText(QStr(LastImportCheckText(last, session_.Regional.UserFormatSettings)));
  if (last > 0) {
    int y = 0, m = 0, d = 0;
    DecodeDate(last, y, m, d);
    // Without the blocker, setDate would reach AutoImpDateDateChanged, which stores a date without
    // its time: 45000.75 would become 45000.
    const QSignalBlocker block(AutoImpDate);
    AutoImpDate->setDate(QDate(y, m, d));
  }
}

// Rebuilds the grid from ImportScan, so whoever replaces ImportScan has to call this afterwards.
// Row 0 is the header and file r stands in grid row r + 1: three files give four rows.
void TImpFolderPanel::ShowScan() {
  TKVGridModel& m = ImpFilesGrid->Model();
  const int rows = static_cast<int>(ImportScan.Rows.size());
  m.SetGridSize(rows + 1, 4, 1, 0);
  m.SetDefaultCellFlags(0, 0);
  m.CellData(0, 0) = "Bestand";
  m.CellData(1, 0) = "Datum Tijd";
  m.CellData(2, 0) = "Formaat";
  m.CellData(3, 0) = "#";
  for (int r = 0; r < rows; ++r) {
    const TImportFileRow& row = ImportScan.Rows[static_cast<std::size_t>(r)];
    m.CellData(0, r + 1) = row.Bestand;
    m.CellData(1, r + 1) = ImportFileTimeText(row.DatumTijd, session_.Regional.UserFormatSettings);
    m.CellData(2, r + 1) = row.Formaat;
    m.CellData(3, r + 1) = std::to_string(row.Aantal);
    // The flag covers all four columns of the row; the constructor made AltFont1 red.
    if (row.Rood) m.AddCellFlags(r + 1, r + 1, 0, 3, cfAltFont1);
  }
  ImpFilesGrid->ResetRowHeights();
  // The file name takes the width that the other three columns leave.
  const QFontMetrics fm = ImpFilesGrid->fontMetrics();
  const int dateWidth = fm.horizontalAdvance("30-12-2099 23:59") + 10;
  // The format column is as wide as its header or its longest format name, whichever is wider,
  // plus a margin of 10.
  int formatWidth = fm.horizontalAdvance("Formaat") + 10;
  for (const TImportFileRow& row : ImportScan.Rows)
    formatWidth = std::max(formatWidth, fm.horizontalAdvance(QStr(row.Formaat)) + 10);
  const int countWidth = fm.horizontalAdvance("00000") + 10;
  // With a viewport of 600 and columns of 120, 90 and 45, the name gets 600 - 120 - 90 - 45 - 6 =
  // 339. Below 80 it does not shrink, and the columns together may then be wider than the
  // viewport.
  const int nameWidth = std::max(80, ImpFilesGrid->viewport()->width() - dateWidth - formatWidth - countWidth - 6);
  m.ColWidths = {nameWidth, dateWidth, formatWidth, countWidth};
  ImpFilesGrid->Invalidate();
  ImpFilesCountLab->setText(QString("Ingelezen bestanden: %1").arg(ImportScan.FilesRead));
}

// Switching on needs an existing folder. If the field names none, the folder dialog opens first,
// and the field is tested again because BitBtn4Click writes the choice into it. After a cancelled
// dialog the box goes back to unchecked, and the option is stored from the box as it then stands.
void TImpFolderPanel::AutoImpCBClick() {
  if (filling_) return;
  if (AutoImpCB->isChecked() && !FolderExists(StdStr(AutoImpDirEd->text()))) {
    BitBtn4Click();
    if (!FolderExists(StdStr(AutoImpDirEd->text()))) AutoImpCB->setChecked(false);
  }
  book_.Opties.CheckImportFolder = AutoImpCB->isChecked();
  AutoOSimp->setChecked(book_.Opties.CheckImportFolder);
  ReloadBut->setEnabled(book_.Opties.CheckImportFolder);
}

// The action has already toggled when this runs, so its checked state is the new setting. The
// check box and the reload button follow it; loading the files is asked about only when detection
// was switched on.
void TImpFolderPanel::AutoOSimpExecute() {
  book_.Opties.CheckImportFolder = AutoOSimp->isChecked();
  AutoImpCB->setChecked(book_.Opties.CheckImportFolder);
  ReloadBut->setEnabled(book_.Opties.CheckImportFolder);
  if (book_.Opties.CheckImportFolder &&
      AskConfirmation("Wilt u de alle importeerbestanden in \"" + GetImportFolder(ImportFolder(), run_.DataFileName) +
                      "\" nu laden?"))
    reload_();
}

void TImpFolderPanel::AutoImpDirEdExit() {
  if (filling_) return;
  const std::string text = StdStr(AutoImpDirEd->text());
  // Pressing Enter and then leaving the field ends the editing twice; the second time the text
  // equals the stored folder and nothing happens.
  if (text == ImportFolder()) return;
  if (FolderExists(text)) {
    ImportFolder() = WithBackslash(Trim(text));
  } else {
    ShowWarning("\"" + text + "\" niet gevonden! Kies een bestaande directory");
  }
  const QSignalBlocker block(AutoImpDirEd);
  // Puts back the folder in use: the tidied form of an accepted text, or the previous folder after
  // the warning.
  AutoImpDirEd->setText(QStr(ImportFolder()));
}

// A picked date is stored as midnight of that day, replacing the stored time, and the label is
// then refreshed from it.
void TImpFolderPanel::AutoImpDateDateChanged() {
  if (filling_) return;
  const QDate d = AutoImpDate->date();
  book_.Opties.LastImportCheck = EncodeDate(d.year(), d.month(), d.day());
  ShowLastImportCheck();
}

// Starts in the folder typed in the field, or in the data folder if that does not exist.
// Cancelling leaves both the folder and the field as they were, which AutoImpCBClick counts on.
// The field shows what ImportFolderFromChoice made of the choice, not the raw path.
void TImpFolderPanel::BitBtn4Click() {
  std::string start = StdStr(AutoImpDirEd->text());
  if (!FolderExists(start)) start = session_.DataFolder;
  QFileDialog dlg(form_, "Selecteer de Automatisch importeren-directorie", QStr(start));
  dlg.setObjectName("ImportFolderDialog");
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  ImportFolder() = ImportFolderFromChoice(StdStr(dlg.selectedFiles().first()), run_.DataFileName);
  const QSignalBlocker block(AutoImpDirEd);
  AutoImpDirEd->setText(QStr(ImportFolder()));
}

// Does nothing unless the run supplies both the startup settings and the window, since both
// pointers are dereferenced for the dialog.
void TImpFolderPanel::DirectImporterenInstellingenExecute() {
  if (!run_.Startup || !run_.Window) return;
  TDirectImpSettingsForm dlg(session_, book_.Opties, *run_.Startup, *run_.Window, form_);
  dlg.exec();
}

}  // namespace kv
