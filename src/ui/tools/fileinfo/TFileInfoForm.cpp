/*
 * Shows the properties of the open book as eight caption and value rows above a table of record
 * counts. The constructor builds the controls, with "-" for each value; FormShow fetches the texts
 * from the engine and then has FillFileInfoGrid count the records and fit the window to the table.
 * The book and the session are kept by reference, so both must outlive the window.
 */
#include "ui/tools/fileinfo/TFileInfoForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QGridLayout>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/tools/fileinfo/KVFileInfo.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

TFileInfoForm::TFileInfoForm(QWidget* owner, const Book& book, const Session& session,
                             const std::string& passwordField, int buttonCount)
    : TKZStandaardForm(owner, 0),
      book_(book),
      session_(session),
      passwordField_(passwordField),
      buttonCount_(buttonCount) {
  setObjectName("FileInfoForm");
  setWindowTitle("Boekhouding eigenschappen");
  setProperty("HelpContext", 3420);

  Panel1 = Named<QWidget>(ClientArea(), "Panel1");
  auto* grid = new QGridLayout(Panel1);
  grid->setContentsMargins(0, 0, 0, 0);
  // Three parallel arrays: index i gives the member to set, its caption and its object name, so i
  // = 3 is PasswordLab with "Wachtwoord beveiligd:". A new row needs an entry at the same place in
  // each of them and a higher loop bound.
  QLabel** values[] = {&FileNameLab, &FolderLab, &VersionLab, &PasswordLab,
                       &FirstOSLab,  &LastOSLab, &SavedLab,   &YearsLab};
  const char* captions[] = {"Bestandsnaam:",          "Directorie:",             "Bestandsversie:",
                            "Wachtwoord beveiligd:",  "Eerste Overschrijving:",  "Laatste Overschrijving:",
                            "Laatste keer opgeslagen:", "Boekjaren:"};
  const char* names[] = {"FileNameLab", "FolderLab", "VersionLab", "PasswordLab",
                         "FirstOSLab",  "LastOSLab", "SavedLab",   "YearsLab"};
  for (int i = 0; i < 8; ++i) {
    grid->addWidget(new QLabel(captions[i], Panel1), i, 0);
    auto* value = new QLabel("-", Panel1);
    value->setObjectName(names[i]);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(value, i, 1);
    *values[i] = value;
  }
  grid->setColumnStretch(1, 1);
  ClientLayout()->addWidget(Panel1);

  DataGrid1 = new TKVGrid(session.Regional.UserFormatSettings, {}, ClientArea());
  DataGrid1->setObjectName("DataGrid1");
  DataGrid1->Model().SortingAllowed = true;
  DataGrid1->OnExportNumber = [](double value) { SendToCalculator(value); };
  ClientLayout()->addWidget(DataGrid1, 1);

  Button1 = Named<QPushButton>(StdFormBottomPanel, "Button1", "&OK");
  Button1->setToolTip("<Shift Enter>");
  Button1->setDefault(true);
  BottomLayout()->addStretch(1);
  BottomLayout()->addWidget(Button1);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  resize(420, 600);
}

void TFileInfoForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  // Applied before the table is filled, because FillFileInfoGrid ends by measuring rows and
  // columns.
  ApplyGridSettings(*DataGrid1, book_.Opties, session_.ValutaMode);
  const TFileInfoLabels l =
      FileInfoLabels(book_, session_, passwordField_, session_.Regional.UserFormatSettings);
  FileNameLab->setText(QStr(l.Bestandsnaam));
  FolderLab->setText(QStr(l.Directorie));
  VersionLab->setText(QStr(l.Bestandsversie));
  PasswordLab->setText(QStr(l.Wachtwoord));
  FirstOSLab->setText(QStr(l.EersteOS));
  LastOSLab->setText(QStr(l.LaatsteOS));
  SavedLab->setText(QStr(l.Opgeslagen));
  YearsLab->setText(QStr(l.Boekjaren));
  FillFileInfoGrid();
}

void TFileInfoForm::FillFileInfoGrid() {
  const auto rows = FileInfoRows(CountBookRecords(book_, session_, buttonCount_));
  const int n = static_cast<int>(rows.size());
  TKVGridModel& m = DataGrid1->Model();
  // Row 0 is the heading, so n kinds of record need n + 1 rows. SetCellFlags takes the row range
  // before the column range, while CellData takes the column first.
  m.SetGridSize(n + 1, 2, 1, 0);
  // The names and the heading as text, the counts as right-aligned text.
  m.SetCellFlags(0, n, 0, 0, cfText);
  m.SetCellFlags(0, 0, 0, 1, cfText);
  m.SetCellFlags(1, n, 1, 1, cfText | cfRightAlign);
  m.CellData(1, 0) = "Huidig Aantal";
  for (int r = 1; r <= n; ++r) {
    m.CellData(0, r) = rows[static_cast<std::size_t>(r - 1)].first;
    m.CellData(1, r) = std::to_string(rows[static_cast<std::size_t>(r - 1)].second);
  }
  m.Sort(false);
  // Heights and widths are taken after the cells have their texts, since the window size below is
  // worked out from them.
  DataGrid1->ResetRowHeights();
  DataGrid1->AutoSizeGrid(false);
  DataGrid1->Invalidate();
  // The window is as high as the table's rows and the two panels.
  if (layout()) layout()->activate();
  // Each row takes its height and the grid line below it.
  const int tableHeight =
      DataGrid1->TotalRowHeight() + DataGrid1->Model().GetRows() + 2 * DataGrid1->frameWidth();
  // The layout cannot squeeze the table below its full height, so the rows stay in sight without
  // scrolling.
  DataGrid1->setMinimumHeight(tableHeight);
  // The width grows but does not shrink here: at 420 wide, columns of 300 ask for 340 and leave
  // 420, while columns of 450 make it 490.
  resize(std::max(width(), DataGrid1->TotalColWidth() + 40),
         tableHeight + Panel1->sizeHint().height() + StdFormBottomPanel->sizeHint().height() + 30);
}

}  // namespace kv
