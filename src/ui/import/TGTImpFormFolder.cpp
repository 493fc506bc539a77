// The import window's import folder: the tab "Importeerbestanden" with its file list, the
// automatic detection on the ribbon, the direct-import settings and the statement viewer.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVAutoImport.h"
#include "engine/import/KVBankFormats.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/import/TDirectImpSettingsForm.h"
#include "ui/import/TGTImpForm.h"
#include "ui/import/TViewImportFileForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// Connects the import folder and its settings to the window: edits on the tab and the ribbon go
// straight to the book's options or to the folder string behind ImportFolderRef. BuildFolderParts
// makes and connects the controls, and must run before ShowImportFolderTab fills them.
// AutoImportNewFiles reads the folder, lists its files in the grid and shows the lines found. The
// last check date moves to the present once none of the loaded lines is new. Handlers that a fill
// could set off are held back by filling_ or a signal blocker.
constexpr const char* kModule = "GTImpForm";

// Pages are found by their visible title, so renaming a tab means changing the title asked for
// here. The result is null when no tab has the title or its layout is not a horizontal one.
QHBoxLayout* RibbonPage(QTabWidget* ribbon, const QString& title) {
  for (int i = 0; i < ribbon->count(); ++i)
    if (ribbon->tabText(i) == title) return qobject_cast<QHBoxLayout*>(ribbon->widget(i)->layout());
  return nullptr;
}

// A ribbon button before the page's closing stretch.
void AddRibbonButton(QHBoxLayout* page, QAction* a) {
  // A page that was not found gets no button, while the action itself keeps existing.
  if (page == nullptr) return;
  auto* b = new QToolButton(page->parentWidget());
  b->setDefaultAction(a);
  b->setObjectName(a->objectName() + "Button");
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setMinimumHeight(48);
  // The stretch is the last item: with 3 items the button goes in at index 2. The lower bound
  // keeps an empty page from giving index -1.
  page->insertWidget(std::max(0, page->count() - 1), b);
}

// Blank text is no folder, and the error code makes an unreadable path answer false instead of
// throwing.
bool FolderExists(const std::string& folder) {
  std::error_code ec;
  return !Trim(folder).empty() && std::filesystem::is_directory(Trim(folder), ec);
}

}  // namespace

// Returns a reference, so an assignment changes the caller's folder when Run supplies one and
// otherwise the window's own copy. Read and write the folder through here to keep both cases
// working.
std::string& TGTImpForm::ImportFolderRef() { return Run.ImportFolder ? *Run.ImportFolder : ownImportFolder_; }

void TGTImpForm::BuildFolderParts() {
  Weergeven = MakeAction("Weergeven", "Weergeven");
  AddRibbonButton(RibbonPage(RibPageControl, "Importbestand"), Weergeven);
  connect(Weergeven, &QAction::triggered, this, [this]() { WeergevenExecute(); });
  DirectImporterenInstellingen = MakeAction("DirectImporterenInstellingen", "Direct\nimporteren");
  AutoOSimp = MakeAction("AutoOSimp", "Automatische importeer-\nbestanden detectie", true);
  QHBoxLayout* settings = RibbonPage(RibPageControl, "Instellingen");
  AddRibbonButton(settings, DirectImporterenInstellingen);
  AddRibbonButton(settings, AutoOSimp);
  connect(DirectImporterenInstellingen, &QAction::triggered, this, [this]() { DirectImporterenInstellingenExecute(); });
  connect(AutoOSimp, &QAction::triggered, this, [this]() { AutoOSimpExecute(); });

  auto* tab = new QWidget(ImpPageControl);
  tab->setObjectName("ImpFilesTab");
  auto* g = new QGridLayout(tab);
  g->setContentsMargins(4, 4, 4, 4);
  AutoImpCB = new QCheckBox("Automatisch importeerbestanden detecteren", tab);
  AutoImpCB->setObjectName("AutoImpCB");
  g->addWidget(AutoImpCB, 0, 0, 1, 4);
  AutoImpDirEd = new QLineEdit(tab);
  AutoImpDirEd->setObjectName("AutoImpDirEd");
  g->addWidget(AutoImpDirEd, 1, 0, 1, 2);
  BitBtn4 = new QPushButton("Directory zoeken", tab);
  BitBtn4->setObjectName("BitBtn4");
  g->addWidget(BitBtn4, 1, 2);
  DirOpenenBut = new QPushButton("Directory openen", tab);
  DirOpenenBut->setObjectName("DirOpenenBut");
  g->addWidget(DirOpenenBut, 1, 3);
  CheckOnOpenCB = new QCheckBox("Controleren en importeren bij openen boekhouding", tab);
  CheckOnOpenCB->setObjectName("CheckOnOpenCB");
  g->addWidget(CheckOnOpenCB, 2, 0, 1, 4);
  g->addWidget(new QLabel("Laatste import", tab), 3, 0);
  AutoImpDate = new QDateEdit(tab);
  AutoImpDate->setObjectName("AutoImpDate");
  AutoImpDate->setDisplayFormat("dd-MM-yyyy");
  AutoImpDate->setCalendarPopup(true);
  g->addWidget(AutoImpDate, 3, 1);
  auto* last = new QHBoxLayout();
  last->addWidget(new QLabel("(Laatste controle:", tab));
  LastImpLabel = new QLabel("-)", tab);
  LastImpLabel->setObjectName("LastImpLabel");
  last->addWidget(LastImpLabel);
  last->addStretch();
  g->addLayout(last, 3, 2, 1, 2);
  ReloadBut = new QPushButton("Importeerbestanden opnieuw laden", tab);
  ReloadBut->setObjectName("ReloadBut");
  g->addWidget(ReloadBut, 4, 0, 1, 2);
  ImpFilesCountLab = new QLabel(tab);
  ImpFilesCountLab->setObjectName("ImpFilesCountLab");
  g->addWidget(ImpFilesCountLab, 4, 2, 1, 2);
  ImpFilesGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, tab);
  ImpFilesGrid->setObjectName("ImpFilesGrid");
  ImpFilesGrid->Options |= goRowSelect;
  ImpFilesGrid->Model().AltFont1.Color = gclRed;  // the rows of files that were not read
  g->addWidget(ImpFilesGrid, 5, 0, 1, 4);
  g->setRowStretch(5, 1);
  g->setColumnStretch(1, 1);
  ImpPageControl->addTab(tab, "Importeerbestanden");
  // Puts up the headings and the count before the first scan from this window.
  FillImpFilesGrid();

  // Connected to clicked, not toggled: setChecked from AutoOSimpExecute or ShowImportFolderTab
  // must not run the handler, which may open the folder dialog.
  connect(AutoImpCB, &QCheckBox::clicked, this, [this]() { AutoImpCBClick(); });
  connect(AutoImpDirEd, &QLineEdit::editingFinished, this, [this]() { AutoImpDirEdExit(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this]() { BitBtn4Click(); });
  connect(DirOpenenBut, &QPushButton::clicked, this, [this]() {
    // A blank folder opens nothing.
    if (!Trim(ImportFolderRef()).empty()) ExploreFolder(ImportFolderRef());
  });
  connect(CheckOnOpenCB, &QCheckBox::clicked, this,
          [this](bool on) { book_.Opties.AutoImportOnOpen = on; });
  // This signal also follows changes made by code, which is why the handler tests filling_ and
  // ShowLastImportCheck blocks it.
  connect(AutoImpDate, &QDateEdit::userDateChanged, this, [this]() { AutoImpDateDateChanged(); });
  connect(ReloadBut, &QPushButton::clicked, this, [this]() { ReloadButClick(); });

}

// Sets the controls from the stored settings with filling_ on. Narrowing the date range can move
// the date by itself: a new QDateEdit stands at 1 January 2000, and raising the minimum shifts it.
// Unguarded, that shifted date would be stored as the last check.
void TGTImpForm::ShowImportFolderTab() {
  // The tab shows the folder and the settings as the window opens (its date range: the last
  // 365 days).
  filling_ = true;
  AutoImpDirEd->setText(QStr(ImportFolderRef()));
  AutoImpCB->setChecked(book_.Opties.CheckImportFolder);
  AutoOSimp->setChecked(book_.Opties.CheckImportFolder);
  ReloadBut->setEnabled(book_.Opties.CheckImportFolder);
  CheckOnOpenCB->setChecked(book_.Opties.AutoImportOnOpen);
  const TDateTime today = session_.Clock().Now();
  int y = 0, m = 0, d = 0;
  DecodeDate(today, y, m, d);
  AutoImpDate->setMaximumDate(QDate(y, m, d));
  // Dates count in days, so subtracting 365 gives the day a year back.
  DecodeDate(today - 365, y, m, d);
  AutoImpDate->setMinimumDate(QDate(y, m, d));
  // Comes after the range. A last check older than the minimum is shown in the box as the minimum,
  // while the label gives the stored moment.
  ShowLastImportCheck();
  filling_ = false;
}

void TGTImpForm::ShowLastImportCheck() {
  const TDateTime last = book_.Opties.LastImportCheck;
  LastImpLabel->setText(QStr(LastImportCheckText(last, session_.Regional.UserFormatSettings)));
  // Without an earlier check only the label changes and the date box keeps its value.
  if (last > 0) {
    int y = 0, m = 0, d = 0;
    DecodeDate(last, y, m, d);
    // Without the blocker, setting the date would call AutoImpDateDateChanged, which stores the
    // day alone and so would drop the time of the check.
    const QSignalBlocker block(AutoImpDate);
    AutoImpDate->setDate(QDate(y, m, d));
  }
}

void TGTImpForm::FillImpFilesGrid() {
  TKVGridModel& m = ImpFilesGrid->Model();
  const int rows = static_cast<int>(ImportScan.Rows.size());
  // One row more than there are files, for the heading; file r stands in grid row r + 1.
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
    // Mind the order: cell flags take the rows first and then the columns, whereas CellData takes
    // the column first. This marks all four columns of the one row.
    if (row.Rood) m.AddCellFlags(r + 1, r + 1, 0, 3, cfAltFont1);
  }
  ImpFilesGrid->ResetRowHeights();
  // The file name takes the width that the other three columns leave.
  const QFontMetrics fm = ImpFilesGrid->fontMetrics();
  // Measured on a sample text plus 10 pixels of margin, so the width follows the font.
  const int dateWidth = fm.horizontalAdvance("30-12-2099 23:59") + 10;
  int formatWidth = fm.horizontalAdvance("Formaat") + 10;
  for (const TImportFileRow& row : ImportScan.Rows) formatWidth = std::max(formatWidth, fm.horizontalAdvance(QStr(row.Formaat)) + 10);
  const int countWidth = fm.horizontalAdvance("00000") + 10;
  // With a viewport of 600 and columns of 110, 70 and 40, the name gets 600 - 220 - 6 = 374. It
  // never falls below 80, however narrow the grid is.
  const int nameWidth = std::max(80, ImpFilesGrid->viewport()->width() - dateWidth - formatWidth - countWidth - 6);
  m.ColWidths = {nameWidth, dateWidth, formatWidth, countWidth};
  ImpFilesGrid->Invalidate();
  ImpFilesCountLab->setText(QString("Ingelezen bestanden: %1").arg(ImportScan.FilesRead));
}

// Clears the window, imports the folder's files and shows the outcome. The file list is filled
// whether or not anything was imported; the lines are shown only after a successful import. An
// error is reported here and does not reach the caller.
bool TGTImpForm::AutoImportNewFiles() {
  bool result = false;
  try {
    ClearImpFields();
    // Set before the import, so that a failure leaves the window without a loaded file.
    BestandGeladen = false;
    result = kv::AutoImportNewFiles(ctx, ImportFolderRef(), Run.DataFileName, ImportScan);
    FillImpFilesGrid();
    if (result) {
      // The lines of several formats: the whole description in the memo.
      OmschrMemo->setVisible(true);
      for (QLineEdit* e : OmsEd) e->parentWidget()->setVisible(false);
      BestandGeladen = true;
      // With at least one line this starts as false.
      GeenNieuwe = ctx.ImportRecCount < 0;
      UpdateFields(mvFirst);
      ShowLastImportCheck();
    }
    // The import is complete when none of its lines is new any more.
    if (ctx.ImportRecCount >= 0) {
      bool complete = true;
      // The index runs up to and including ImportRecCount, and the loop stops at the first new
      // line.
      for (int i = 0; i <= ctx.ImportRecCount && complete; ++i) complete = !IsNewLine(i);
      if (complete) {
        // While a line is still new the earlier date stays, so an unfinished import does not count
        // as a completed check.
        book_.Opties.LastImportCheck = session_.Clock().Now();
        ShowLastImportCheck();
      }
    }
    ShowingFileList = true;
    UpdateImportActions(false);
    PGB2->update();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kModule, "AutoImportNewFiles", e.what());
  }
  // After an exception this is false if the import itself failed, but true if only showing its
  // lines did.
  return result;
}

void TGTImpForm::ReloadButClick() { AutoImportNewFiles(); }

void TGTImpForm::AutoImpCBClick() {
  if (filling_) return;
  // Detection needs an existing folder. Ticking the box without one opens the folder dialog, and
  // the tick is removed if there is still none afterwards, as after a cancel.
  if (AutoImpCB->isChecked() && !FolderExists(StdStr(AutoImpDirEd->text()))) {
    BitBtn4Click();
    if (!FolderExists(StdStr(AutoImpDirEd->text()))) AutoImpCB->setChecked(false);
  }
  book_.Opties.CheckImportFolder = AutoImpCB->isChecked();
  // The box, the ribbon button and the reload button follow one option; a change to it must update
  // all three.
  AutoOSimp->setChecked(book_.Opties.CheckImportFolder);
  ReloadBut->setEnabled(book_.Opties.CheckImportFolder);
}

void TGTImpForm::AutoOSimpExecute() {
  book_.Opties.CheckImportFolder = AutoOSimp->isChecked();
  AutoImpCB->setChecked(book_.Opties.CheckImportFolder);
  ReloadBut->setEnabled(book_.Opties.CheckImportFolder);
  // The question is asked only on switching on; switching off loads nothing.
  if (book_.Opties.CheckImportFolder &&
      AskConfirmation("Wilt u de alle importeerbestanden in \"" +
                      GetImportFolder(ImportFolderRef(), Run.DataFileName) + "\" nu laden?"))
    ReloadButClick();
}

void TGTImpForm::AutoImpDirEdExit() {
  if (filling_) return;
  const std::string text = StdStr(AutoImpDirEd->text());
  // Leaving the box without a change does nothing, so no folder test and no warning.
  if (text == ImportFolderRef()) return;
  if (FolderExists(text)) {
    ImportFolderRef() = WithBackslash(Trim(text));
  } else {
    ShowWarning("\"" + text + "\" niet gevonden! Kies een bestaande directory");
  }
  const QSignalBlocker block(AutoImpDirEd);
  // Shows the stored folder in either case: the tidied form of a good entry, or the previous
  // folder in place of a rejected one.
  AutoImpDirEd->setText(QStr(ImportFolderRef()));
}

void TGTImpForm::AutoImpDateDateChanged() {
  if (filling_) return;
  const QDate d = AutoImpDate->date();
  // Only the day is known here, so the stored check loses its time of day.
  book_.Opties.LastImportCheck = EncodeDate(d.year(), d.month(), d.day());
  ShowLastImportCheck();
}

void TGTImpForm::BitBtn4Click() {
  std::string start = StdStr(AutoImpDirEd->text());
  // The dialog starts in the typed folder if that exists, otherwise in the data folder.
  if (!FolderExists(start)) start = session_.DataFolder;
  QFileDialog dlg(this, "Selecteer de Automatisch importeren-directorie", QStr(start));
  dlg.setObjectName("ImportFolderDialog");
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly);
  // Cancelling leaves both the folder and the text as they were; AutoImpCBClick relies on that
  // when it tests again.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  ImportFolderRef() = ImportFolderFromChoice(StdStr(dlg.selectedFiles().first()), Run.DataFileName);
  const QSignalBlocker block(AutoImpDirEd);
  AutoImpDirEd->setText(QStr(ImportFolderRef()));
}

void TGTImpForm::WeergevenExecute() {
  if (ctx.FileName.empty()) {
    ShowWarning("Geen importeerbestand geselecteerd!");
    return;
  }
  // A name without a slash is taken from the standard data folder, one with a slash is used as it
  // stands. The two parts are simply joined, so the folder must end in a separator.
  const std::string file = ctx.FileName.find('/') == std::string::npos ? ctx.Folders.StdData + ctx.FileName : ctx.FileName;
  ShowViewImportFile(file, this);
}

void TGTImpForm::DirectImporterenInstellingenExecute() {
  // Both the startup settings and the window must have been supplied with Run; lacking either, the
  // command does nothing.
  if (!Run.Startup || !Run.Window) return;
  TDirectImpSettingsForm dlg(session_, book_.Opties, *Run.Startup, *Run.Window, this);
  dlg.exec();
}

}  // namespace kv
