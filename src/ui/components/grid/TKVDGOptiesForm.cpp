/*
 * Builds the options dialog of a table grid and carries out what its six tabs offer: opening the
 * table in a spreadsheet, printing, decimals and cell sizes, export to text or clipboard,
 * statistics and searching. The first constructor makes and connects the widgets, the second picks
 * the start page, and showing the dialog fills the fields from the grid's model. Buttons act on
 * the grid at once through grid_, while changed decimals wait behind two flags until done() writes
 * them to the model. Statistics are computed afresh when their page opens, when their number of
 * decimals changes and when the dialog is shown on that page.
 */
#include "ui/components/grid/TKVDGOptiesForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/components/grid/KVGridStatistics.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"
#include "engine/platform/KVWinUtil.h"

namespace kv {

namespace detail {
namespace {

// The position in this array is the export choice itself: it becomes the radio button's id,
// selects the case in ExportButtonClick, and 3 and 4 count as file exports in EnableFileControls.
// The same text opens the message after an export. Moving or adding an entry means changing those
// places and the counts of 5 as well.
const char* const kExportCaptions[] = {
    "Hele tabel naar Klembord/Clipboard",
    "Geselecteerd deel naar Klembord/Clipboard <CTRL C>",
    "Geselecteerd deel met kolom- en rij-koppen naar Klembord/Clipboard",
    "Hele tabel naar komma gescheiden/delimited bestand",
    "Hele tabel naar tab gescheiden/delimited bestand",
};

QPushButton* KVDGOptiesFormButton(const char* name, const char* caption, QWidget* parent) {
  QPushButton* b = WithName(new QPushButton(caption, parent), name);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit field
  // would then press one of them. Without this, Enter while typing a file name could set off a
  // button.
  b->setAutoDefault(false);
  return b;
}

QSpinBox* KVDGOptiesFormSpin(const char* name, int low, int high, QWidget* parent) {
  QSpinBox* s = WithName(new QSpinBox(parent), name);
  s->setRange(low, high);
  return s;
}

}  // namespace
}  // namespace detail

// Keeps a reference to the grid, so the grid must outlive the dialog. Signals that reach across
// pages are connected at the end, when the widgets their handlers use exist.
TKVDGOptiesForm::TKVDGOptiesForm(TKVGrid& grid, QWidget* parent) : QDialog(parent), grid_(grid) {
  using detail::KVDGOptiesFormButton;
  using detail::KVDGOptiesFormSpin;
  setObjectName("KVDGOptiesForm");
  setProperty("HelpContext", kHelpContext);
  setWindowTitle("Tabel Opties");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  PageControl1 = WithName(new QTabWidget(this), "PageControl1");
  // The pages start without a parent; addTab below hands them to the tab widget, which then owns
  // them and what they contain.
  OpenSheet = WithName(new QWidget, "OpenSheet");
  PrintSheet = WithName(new QWidget, "PrintSheet");
  ToolsSheet = WithName(new QWidget, "ToolsSheet");
  ExportSheet = WithName(new QWidget, "ExportSheet");
  StatsSheet = WithName(new QWidget, "StatsSheet");
  SearchSheet = WithName(new QWidget, "SearchSheet");
  // The order of the tabs matters: gopStatistics and gopSearch are compared directly with the
  // index of the current tab. A tab inserted before those two would shift their indexes away from
  // the constants.
  PageControl1->addTab(OpenSheet, "Openen in");
  PageControl1->addTab(PrintSheet, "Printen");
  PageControl1->addTab(ToolsSheet, "Tools");
  PageControl1->addTab(ExportSheet, "Exporteren");
  PageControl1->addTab(StatsSheet, "Statistieken");
  PageControl1->addTab(SearchSheet, "Zoeken");

  // "Openen in"
  {
    auto* box = new QGroupBox("Tabel met layout openen in", OpenSheet);
    OOButton = KVDGOptiesFormButton("OOButton", "Open Office Calc", box);
    ExcelButton = KVDGOptiesFormButton("ExcelButton", "Microsoft Excel", box);
    SkipFixedCB = WithName(new QCheckBox("Zonder vaste rijen en kolommen", box), "SkipFixedCB");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OOButton);
    buttons->addWidget(ExcelButton);
    auto* inner = new QVBoxLayout(box);
    inner->addLayout(buttons);
    inner->addWidget(SkipFixedCB);
    auto* note = new QLabel(
        "De tabel wordt als bestand bewaard en geopend in het rekenprogramma. Bij grote tabellen kan dat enige tijd "
        "duren.",
        OpenSheet);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(OpenSheet);
    layout->addWidget(box);
    layout->addWidget(note);
    layout->addStretch();
  }

  // "Printen"
  {
    CellFontButton = KVDGOptiesFormButton("CellFontButton", "&Cellen font selecteren", PrintSheet);
    FixedFontButton = KVDGOptiesFormButton("FixedFontButton", " &Vaste cellen font selecteren", PrintSheet);
    PrintButton = KVDGOptiesFormButton("PrintButton", "&Tabel printen", PrintSheet);
    auto* layout = new QVBoxLayout(PrintSheet);
    layout->addWidget(CellFontButton);
    layout->addWidget(FixedFontButton);
    layout->addWidget(PrintButton);
    layout->addStretch();
  }

  // "Tools"
  {
    auto* decimals = new QGroupBox("Aantal decimalen in de tabel aanpassen", ToolsSheet);
    CurDecEdit = KVDGOptiesFormSpin("CurDecEdit", 0, 4, decimals);
    RealDecEdit = KVDGOptiesFormSpin("RealDecEdit", 0, 6, decimals);
    auto* dl = new QGridLayout(decimals);
    dl->addWidget(new QLabel("Bedragen", decimals), 0, 0);
    dl->addWidget(CurDecEdit, 0, 1);
    dl->addWidget(new QLabel("Getallen", decimals), 1, 0);
    dl->addWidget(RealDecEdit, 1, 1);
    auto* sizes = new QGroupBox("Kolombreedte en Rijhoogte aanpassen", ToolsSheet);
    AutoSizeButton = KVDGOptiesFormButton("AutoSizeButton", "&Automatisch instellen", sizes);
    DefaultSizeButton = KVDGOptiesFormButton("DefaultSizeButton", "&Standaard waarden herstellen", sizes);
    auto* sl = new QVBoxLayout(sizes);
    sl->addWidget(AutoSizeButton);
    sl->addWidget(DefaultSizeButton);
    ColorSortedCB = WithName(new QCheckBox("Gesorteerde tabellen aankleuren", ToolsSheet), "ColorSortedCB");
    SortTimeLabel = WithName(new QLabel(ToolsSheet), "SortTimeLabel");
    auto* layout = new QVBoxLayout(ToolsSheet);
    layout->addWidget(decimals);
    layout->addWidget(sizes);
    layout->addWidget(ColorSortedCB);
    layout->addWidget(SortTimeLabel);
    layout->addStretch();
  }

  // "Exporteren"
  {
    ExportRG = WithName(new QGroupBox("Tabel exporteren naar tekstbestand of klembord/clipboard", ExportSheet), "ExportRG");
    // The ids 0 to 4 given to the buttons follow the caption array, and the group keeps one choice
    // checked at a time.
    auto* group = new QButtonGroup(this);
    auto* rl = new QVBoxLayout(ExportRG);
    for (int i = 0; i < 5; ++i) {
      ExportItems[static_cast<std::size_t>(i)] = new QRadioButton(detail::kExportCaptions[i], ExportRG);
      group->addButton(ExportItems[static_cast<std::size_t>(i)], i);
      rl->addWidget(ExportItems[static_cast<std::size_t>(i)]);
    }
    // Checked before the group is connected, because EnableFileControls uses the file widgets that
    // are only made below. The constructor therefore calls it once itself at its end.
    ExportItems[0]->setChecked(true);
    FileNameLabel = WithName(new QLabel("Exporteren bestandsnaam:", ExportSheet), "FileNameLabel");
    FileNameEdit = WithName(new QLineEdit(ExportSheet), "FileNameEdit");
    ExemptFromCodePageNotice(FileNameEdit);  // a file name, kept as typed
    BrowseButton = KVDGOptiesFormButton("BrowseButton", "&Zoeken", ExportSheet);
    TableNameCB = WithName(new QCheckBox("Tabelnaam als koptekst", ExportSheet), "TableNameCB");
    TableNameEdit = WithName(new QLineEdit(ExportSheet), "TableNameEdit");
    ExportButton = KVDGOptiesFormButton("ExportButton", "&Exporteren", ExportSheet);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileNameEdit, 1);
    fileRow->addWidget(BrowseButton);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(TableNameCB);
    nameRow->addWidget(TableNameEdit, 1);
    auto* layout = new QVBoxLayout(ExportSheet);
    layout->addWidget(ExportRG);
    layout->addWidget(FileNameLabel);
    layout->addLayout(fileRow);
    layout->addLayout(nameRow);
    layout->addWidget(ExportButton, 0, Qt::AlignRight);
    layout->addStretch();
    // Changing the choice toggles two buttons, the old one off and the new one on. Reacting only
    // to the one going on runs the update once, with the new choice in place.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
      if (on) EnableFileControls();
    });
  }

  // "Statistieken"
  {
    StatsMemo = WithName(new QPlainTextEdit(StatsSheet), "StatsMemo");
    StatsMemo->setReadOnly(true);
    StatsMemo->setFont(QFont("Courier New", 9));
    StatDecEdit = KVDGOptiesFormSpin("StatDecEdit", 0, 10, StatsSheet);
    // Set before valueChanged is connected, so building the dialog doesn't compute statistics.
    StatDecEdit->setValue(2);
    RowSelectButton = KVDGOptiesFormButton("RowSelectButton", "Automatische Rij-selectie Aan/Uit", StatsSheet);
    RowSelectButton->setToolTip(
        "Het automatisch selecteren van de gehele rij tijdelijk uitschakelen om statistieken van gebruikersrange te "
        "bepalen");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Aantal decimalen", StatsSheet));
    bottom->addWidget(StatDecEdit);
    bottom->addStretch();
    bottom->addWidget(RowSelectButton);
    auto* layout = new QVBoxLayout(StatsSheet);
    layout->addWidget(StatsMemo, 1);
    layout->addLayout(bottom);
  }

  // "Zoeken"
  {
    SearchEdit = WithName(new QLineEdit(SearchSheet), "SearchEdit");
    ExemptFromCodePageNotice(SearchEdit);  // only looked for
    SearchButton = KVDGOptiesFormButton("SearchButton", "Zoek", SearchSheet);
    SearchNextButton = KVDGOptiesFormButton("SearchNextButton", "Zoek Volgende", SearchSheet);
    MarkCB = WithName(new QCheckBox("Markeren", SearchSheet), "MarkCB");
    FixedCellsCB = WithName(new QCheckBox("Vaste Cellen", SearchSheet), "FixedCellsCB");
    SelectRowsCB = WithName(new QCheckBox("Rijen selecteren", SearchSheet), "SelectRowsCB");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SearchButton);
    buttons->addWidget(SearchNextButton);
    buttons->addStretch();
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(MarkCB);
    boxes->addWidget(FixedCellsCB);
    boxes->addWidget(SelectRowsCB);
    boxes->addStretch();
    auto* layout = new QVBoxLayout(SearchSheet);
    layout->addWidget(new QLabel("Zoek datum, tekst of getal", SearchSheet));
    layout->addWidget(SearchEdit);
    layout->addLayout(buttons);
    layout->addLayout(boxes);
    layout->addStretch();
  }

  OKButton = KVDGOptiesFormButton("OKButton", "OK", this);
  HelpButton = KVDGOptiesFormButton("HelpButton", "Tabel Hulp", this);
  connect(HelpButton, &QPushButton::clicked, this, []() { FormHost().ShowHelp(kHelpContext); });
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(OKButton);
  bottom->addWidget(HelpButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(bottom);

  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // Connected only after all tabs are added and filled, since adding the first tab already changes
  // the current index and PageChanged reaches for widgets of later pages.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) { PageChanged(page); });
  connect(OOButton, &QPushButton::clicked, this, [this] {
    // The export takes this setting from the model, so it has to be stored before the call.
    // Ticking the box without exporting leaves the model as it was, and the next FormActivate
    // restores the box from there.
    grid_.Model().ExportSkipFixed = SkipFixedCB->isChecked();
    grid_.ExportToOpenOffice();
  });
  connect(ExcelButton, &QPushButton::clicked, this, [this] {
    grid_.Model().ExportSkipFixed = SkipFixedCB->isChecked();
    grid_.ExportToExcel();
  });
  connect(PrintButton, &QPushButton::clicked, this, [this] { grid_.PrintTable(); });
  connect(CellFontButton, &QPushButton::clicked, this, [this] { PickPrintFont(false); });
  connect(FixedFontButton, &QPushButton::clicked, this, [this] { PickPrintFont(true); });
  connect(AutoSizeButton, &QPushButton::clicked, this, [this] { grid_.AutoSizeGrid(true); });
  connect(DefaultSizeButton, &QPushButton::clicked, this, [this] { grid_.ResetCellSizes(); });
  // valueChanged also fires when the code sets a value, not just when the user does. FormActivate
  // therefore clears both flags after filling the spin boxes.
  connect(CurDecEdit, &QSpinBox::valueChanged, this, [this] { CurDecChanged = true; });
  connect(RealDecEdit, &QSpinBox::valueChanged, this, [this] { RealDecChanged = true; });
  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
  connect(ExportButton, &QPushButton::clicked, this, [this] { ExportButtonClick(); });
  connect(StatDecEdit, &QSpinBox::valueChanged, this, [this] { ComputeStatistics(); });
  connect(RowSelectButton, &QPushButton::clicked, this, [this] { RowSelectButtonClick(); });
  connect(SearchButton, &QPushButton::clicked, this, [this] { SearchClick(false); });
  connect(SearchNextButton, &QPushButton::clicked, this, [this] { SearchClick(true); });
  EnableFileControls();

  // Last, once every member is set: no filter sees the window half-built.
  SearchEdit->installEventFilter(this);
}

// Delegates first, so the widgets and connections are ready when the start page is chosen here.
TKVDGOptiesForm::TKVDGOptiesForm(TKVGrid& grid, bool searchPage, QWidget* parent) : TKVDGOptiesForm(grid, parent) {
  const TKVGridModel& model = grid.Model();
  RowSelectButton->setVisible(grid.RowSelectGrid == 1);
  SortTimeLabel->setText(
      model.SortDrawTime >= 1 ? QStr("Laatste Sorteer + Tekenen tijd (ms): " + std::to_string(model.SortDrawTime))
                              : QString());
  // A search request goes straight to the search page; otherwise the remembered page is forced
  // into the range of the tabs, so -1 opens the first one. If this changes the current tab,
  // PageChanged runs already, before the dialog is visible.
  PageControl1->setCurrentIndex(searchPage ? gopSearch
                                           : std::clamp(grid.LastOptionsPage, 0, static_cast<int>(gopSearch)));
}

// Gives 0 to 4, or -1 when no button is checked; callers treat -1 as no export.
int TKVDGOptiesForm::ExportIndex() const {
  for (std::size_t i = 0; i < ExportItems.size(); ++i)
    if (ExportItems[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

// An index outside the choices is ignored and the current choice stays. A valid new one goes
// through the button group, so the file controls follow by themselves.
void TKVDGOptiesForm::SetExportIndex(int index) {
  if (index >= 0 && index < static_cast<int>(ExportItems.size())) ExportItems[static_cast<std::size_t>(index)]->setChecked(true);
}

// Gives an empty text for an index outside 0 to 4, so the -1 of ExportIndex can be passed in.
std::string TKVDGOptiesForm::ExportCaption(int index) const {
  return index >= 0 && index < 5 ? detail::kExportCaptions[index] : "";
}

// Refills the fields from the grid on each show, so one dialog object can be shown again after the
// grid has changed. Focus goes to the search field here because no tab change takes place when the
// dialog opens on that page.
void TKVDGOptiesForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const TKVGridModel& m = grid_.Model();
  ColorSortedCB->setVisible(m.ColorSortedAllowed);
  ColorSortedCB->setChecked(m.ColorSorted);
  FormActivate();
  if (PageControl1->currentIndex() == gopSearch) SearchEdit->setFocus();
}

// Copies the state of the grid and its model into the fields. Whatever was typed but not yet
// applied is replaced.
void TKVDGOptiesForm::FormActivate() {
  const TKVGridModel& m = grid_.Model();
  EnableFileControls();
  TableNameEdit->setText(QStr(m.DataGridName));
  FileNameEdit->setText(QStr(grid_.ExportFileName.empty() ? GetSpecialFolder(TSpecialFolder::Personal) + "/Export.txt"
                                                          : grid_.ExportFileName));
  // The spin boxes limit what they show: with a maximum of 4, a model value of 5 appears as 4. The
  // model keeps its 5 unless the user changes the box, because the flags are cleared below.
  CurDecEdit->setValue(m.CurFixX());
  RealDecEdit->setValue(m.RealFixX());
  // Must come after both setValue calls, which may have set the flags. Otherwise merely opening
  // and closing the dialog would overwrite the separate decimals in the model.
  CurDecChanged = false;
  RealDecChanged = false;
  SkipFixedCB->setChecked(m.ExportSkipFixed);
  // Unchecked before it may be hidden, so that a search never selects rows through a box the user
  // can't see. With 8 columns, a selected column of 0 to 7 shows the box, while -1 or 8 hides it.
  SelectRowsCB->setChecked(false);
  SelectRowsCB->setVisible(m.SelectedColumn() >= 0 && m.SelectedColumn() < m.GetColumns());
  // The tab doesn't change when the dialog is shown again on the statistics page, so PageChanged
  // won't do this, and the selection may be another one by now.
  if (PageControl1->currentIndex() == gopStatistics) ComputeStatistics();
}

void TKVDGOptiesForm::PageChanged(int page) {
  if (page == gopStatistics) ComputeStatistics();
  else if (page == gopSearch) SearchEdit->setFocus();
}

void TKVDGOptiesForm::EnableFileControls() {
  const int index = ExportIndex();
  // Just the comma (3) and tab (4) exports write a file; the clipboard choices need no name. The
  // table name fields stay enabled, since every export can take a first line.
  const bool file = index == 3 || index == 4;
  FileNameLabel->setEnabled(file);
  FileNameEdit->setEnabled(file);
  BrowseButton->setEnabled(file);
}

void TKVDGOptiesForm::BrowseButtonClick() {
  QFileDialog dialog(this, "Exporteer tabel naar file", FileNameEdit->text(),
                     "Tekstfiles (*.txt);;Alle Files (*.*)");
  // Set before the other properties, as Qt expects the choice between its own and the native
  // dialog to be settled first.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The export asks itself before it overwrites a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets this one, so "lijst" comes back as "lijst.txt".
  dialog.setDefaultSuffix("txt");
  dialog.selectFile(FileNameEdit->text());
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    FileNameEdit->setText(dialog.selectedFiles().first());
}

// Runs the chosen export and reports it only if the grid returns true. With no choice, or a file
// export with an empty name, nothing happens and no message appears. The heading line is empty
// unless its box is ticked.
void TKVDGOptiesForm::ExportButtonClick() {
  const std::string firstLine = TableNameCB->isChecked() ? StdStr(TableNameEdit->text()) : std::string();
  const std::string file = StdStr(FileNameEdit->text());
  const int index = ExportIndex();
  bool done = false;
  switch (index) {
    // The first flag limits the copy to the selection and the second adds the column and row
    // headings, so the three cases run from the whole table to a selection with headings.
    case 0: done = grid_.CopyToClipboard(false, false, firstLine); break;
    case 1: done = grid_.CopyToClipboard(true, false, firstLine); break;
    case 2: done = grid_.CopyToClipboard(true, true, firstLine); break;
    case 3:
    case 4:
      // Both file exports share this call and differ only in the separator: 3 gives a comma, 4 a
      // tab.
      if (!file.empty()) done = grid_.SaveAsText(file, false, false, firstLine, index == 3 ? ',' : '\t');
      break;
    default: break;
  }
  if (done) ShowInformation(ExportCaption(index) + " geexporteerd.");
}

// Works on the selection as it is at this moment and replaces the whole text. The memo is cleared
// first because the lines are appended one by one.
void TKVDGOptiesForm::ComputeStatistics() {
  const std::vector<std::string> lines =
      SelectionStatistics(grid_.Model(), grid_.Model().Selection, StatDecEdit->value());
  StatsMemo->clear();
  for (const std::string& line : lines) StatsMemo->appendPlainText(QStr(line));
}

void TKVDGOptiesForm::RowSelectButtonClick() {
  grid_.Options ^= goRowSelect;
  TKVGridModel& m = grid_.Model();
  // Switching row selection on widens the present selection to whole rows: rows 3 to 5 in a table
  // of 8 columns, 1 of them fixed, become columns 1 to 7 of those rows. Switching it off leaves
  // the selection alone.
  if (grid_.Options & goRowSelect) grid_.SelectRange(m.Selection.Top, m.Selection.Bottom, m.FixedCols(), m.GetColumns() - 1);
  grid_.viewport()->update();
}

// Serves both search buttons and the Enter key; next is true only for "Zoek Volgende". The check
// boxes are read at each call, so a change counts from the next search on.
void TKVDGOptiesForm::SearchClick(bool next) {
  grid_.SearchText(StdStr(SearchEdit->text()), next, FixedCellsCB->isChecked(), MarkCB->isChecked(),
                   SelectRowsCB->isChecked());
}

void TKVDGOptiesForm::PickPrintFont(bool fixed) {
  TKVGridModel& m = grid_.Model();
  // Starts from the model's current font, so the font dialog opens on it and any property not set
  // below is kept. Cancelling returns before the model is touched.
  TGridFont font = fixed ? m.PrintFixedFont() : m.PrintFont();
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, TKVGrid::ToQFont(font), this, "Font",
                                            QFontDialog::DontUseNativeDialog);
  if (!ok) return;
  font.Name = StdStr(chosen.family());
  // The printed table takes fonts of 6 to 24 points.
  font.Size = std::clamp(chosen.pointSize() > 0 ? chosen.pointSize() : 9, 6, 24);
  font.Style = static_cast<uint8_t>((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                                    (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0));
  if (fixed) m.SetPrintFixedFont(font);
  else m.SetPrintFont(font);
}

// Enter in the search field starts a new search, just like the search button. Returning true ends
// the key press here, so it doesn't travel on to the field or the dialog.
bool TKVDGOptiesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SearchEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      SearchClick(false);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// OK, Escape and the window's close button all end up here, through accept() or reject(), which
// makes it the one place to store the decimals.
void TKVDGOptiesForm::done(int result) {
  // The decimals count however the dialog closes.
  TKVGridModel& m = grid_.Model();
  // Only a touched box is written, because writing levels all entries: decimals of 2, 0 and 3 all
  // become 1 when the box is set to 1. Changing the box and putting it back still counts as
  // touched. Amounts and other numbers are handled apart, so changing one leaves the other's
  // entries as they were.
  if (CurDecChanged) {
    m.SetCurFixX(static_cast<uint8_t>(CurDecEdit->value()));
    std::fill(m.CurDecimals.begin(), m.CurDecimals.end(), static_cast<uint8_t>(CurDecEdit->value()));
  }
  if (RealDecChanged) {
    m.SetRealFixX(static_cast<uint8_t>(RealDecEdit->value()));
    std::fill(m.RealDecimals.begin(), m.RealDecimals.end(), static_cast<uint8_t>(RealDecEdit->value()));
  }
  if (CurDecChanged || RealDecChanged) grid_.viewport()->update();
  // Cleared so that a later close without new changes doesn't write the same values over decimals
  // set in the meantime.
  CurDecChanged = false;
  RealDecChanged = false;
  QDialog::done(result);
}

}  // namespace kv
