/*
 * Runs the report window: it builds the grid, edit bar, wizard panel and status bar and turns
 * keys, clicks and commands into changes of the worksheet. Sheet holds what was typed and View
 * what is shown; editor_ and calc_ change them, and ShowView copies View into the grid's model.
 * EditCol, EditRow and EditChanged tell which cell the edit bar belongs to and whether its text is
 * still pending, so that text must be committed before ShowCurrentCell moves on. The charts and
 * files parts call back through links set in the constructor. FormShow opens the last report, and
 * closeEvent offers to save and remembers the name.
 */
#include "ui/reports/TReportForm.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVWidgetUtil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/reports/KVReportLists.h"
#include "engine/reports/KVReportTables.h"
#include "ui/components/controls/ColorButton.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TEnterdate.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/reports/TInsertListsForm.h"
#include "ui/reports/TRepGraphOptionsForm.h"
#include "ui/reports/TReportCharts.h"
#include "ui/reports/TReportFiles.h"
#include "ui/reports/TReportRowsColumns.h"
#include "ui/reports/TReportWizardPanel.h"
#include "ui/transactions/TOverlijstZoek.h"
#include "ui/transactions/TSearchAndReplaceForm.h"

namespace kv {

namespace {

constexpr const char* kReportModule = "KVRapport";
// The word of the window's data that keeps whether the wizard is shown.
constexpr std::size_t kWizardWord = 19;

// A key that types a character starts the cell's new text: any letter, digit, sign or blank of
// any script (an apostrophe, the euro sign, an accented letter), not only the plain ASCII ones.
// Control characters (Enter, Tab, Backspace, Escape) and dead keys type nothing here.
bool ReportGridTypes(const QString& text) {
  // Keys such as the arrows and the function keys carry no text.
  if (text.isEmpty()) return false;
  // Text is checked per UTF-16 unit. A character outside the basic plane arrives as two
  // surrogates, which have a category of their own and pass.
  for (const QChar ch : text)
    if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_NotAssigned) return false;
  return true;
}

}  // namespace

// ---- Making the window --------------------------------------------------------------------------

TReportForm::TReportForm(QWidget* owner, Book& book, Session& session, TReportFormContext context)
    : TRibbonForm(owner, kReportFormTag),
      book_(book),
      session_(session),
      ctx_(std::move(context)),
      calc_(Sheet, View, functions_, TReportContext{book, session, session.Regional.UserFormatSettings, ""}),
      refill_(this, book, TBookConcerns::All(), [this](const TBookChanges&) { RecalcAfterChange(); }) {
  setObjectName("ReportForm");
  setWindowTitle("Kasvolo rapport");
  setProperty("HelpContext", 7210);
  // Modeless, with a task-bar button of its own.
  setModal(false);
  setWindowFlags(Qt::Window);
  setMinimumSize(640, 420);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();

  RGrid = WithName(new TKVGrid(session_.Regional.UserFormatSettings, {}, this), "RGrid");
  RGrid->Options |= goRangeSelect | goColSizing;
  // A key typed on the grid starts the edit bar (GridKeyPress), a composed one as well.
  RGrid->TakesTypedKeys = true;
  TKVGridModel& m = RGrid->Model();
  m.FiltersAllowed = false;
  m.SortingAllowed = false;
  m.ColorSorted = false;
  m.RightMouseOptions = false;
  m.DecimalsPerCell = true;
  m.CutCopyBackgroundcolor = gclYellow;
  m.MarkCellsColor = gclLime;
  m.PrintTopMargin = m.PrintBottomMargin = m.PrintLeftMargin = m.PrintRightMargin = 20;
  // Lets a search look at the text typed into a cell, such as its formula, instead of the value
  // shown. Row 0 and column 0 are headings and have no entry in Sheet, hence the bounds.
  RGrid->Search.OnGetSpecialSearchString = [this](int col, int row, std::string& text) {
    if (col >= 1 && col <= kReportColumns && row >= 1 && row <= kReportRows) text = Sheet.Cell(col, row).Text;
  };

  // The lambdas look up their members when they are called, so they may name parts that are made
  // further down, such as the commands. They must not be called before those parts exist.
  TReportCharts::TLinks charts;
  charts.Selection = [this]() { return Selection(); };
  charts.ShowView = [this]() { ShowView(); };
  charts.CancelCutCopy = [this](bool redraw) { CancelCutCopy(redraw); };
  charts.Command = [this](const char* name) { return Command(name); };
  ChartPart = new TReportCharts(session_, FormHost().ChartLayoutFolder(), Sheet, View, editor_, RGrid, this, charts);
  TReportFiles::TLinks files;
  files.Command = charts.Command;
  files.Caption = [this](const std::string& name) { SetReportCaption(name); };
  files.HeaderLook = [this]() { ApplyHeaderLook(); };
  files.ShowSize = [this](int rowMax, int colMax) { RowsColumns->ShowSize(rowMax, colMax); };
  files.SetGridHeaders = [this]() { SetGridHeaders(); };
  files.CalculateReport = [this]() { CalculateReport(); };
  files.ShowView = charts.ShowView;
  files.CancelCutCopy = charts.CancelCutCopy;
  // Made after ChartPart, which is dereferenced here. It gets ReportFileName by reference and so
  // sees each name that SetReportCaption assigns.
  Files = new TReportFiles(book_, session_, ctx_, Header, ReportFileName, Sheet, View, editor_, RGrid, *ChartPart, this,
                           files);
  BuildActions();
  BuildRibbon();
  BuildEditBar();
  TReportWizardPanel::TLinks wizard;
  wizard.Selection = [this]() { return Selection(); };
  wizard.Insert = [this](const QString& text) {
    // An empty bar starts a formula: A1 becomes =A1. Otherwise the text goes in at the cursor,
    // replacing any selected text.
    if (EditBar->text().isEmpty()) {
      EditBar->setText("=" + text);
    } else {
      EditBar->insert(text);
    }
    // setText does not emit textEdited, so the mark that the connection in BuildEditBar sets has
    // to be set by hand.
    EditChanged = true;
    EditBar->setFocus();
  };
  WizardPanel = new TReportWizardPanel(book_, session_, ctx_.Kalender, this, wizard);
  ClientLayout()->addWidget(WizardPanel);
  // The stretch of 1 gives the grid the height that the other rows of the layout leave over.
  ClientLayout()->addWidget(RGrid, 1);
  auto* status = new QWidget(this);
  status->setObjectName("StatusBar1");
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(4, 0, 4, 0);
  StatusPanel0 = Named<QLabel>(status, "StatusPanel0");
  StatusPanel1 = Named<QLabel>(status, "StatusPanel1");
  StatusPanel1->setAlignment(Qt::AlignCenter);
  StatusPanel1->setFixedWidth(250);
  statusRow->addWidget(StatusPanel0, 1);
  statusRow->addWidget(StatusPanel1);
  ClientLayout()->addWidget(status);

  RGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { ShowGridPopup(pos); });
  // The keys and clicks of the grid and the edit bar reach eventFilter through the base form's
  // filter of the application's events, once the window shows.
  resize(1100, 700);
}

// Catches a window that is destroyed without closeEvent, or whose write there failed. A window
// that was never shown has not read the favourites, and writing them would replace the file's
// contents with an empty list. Files is a child object and is still alive in this body.
TReportForm::~TReportForm() {
  // The favourites remember the report that was open.
  if (!firstShow_ && !favoritesWritten_)
    Files->RememberReport();
}

void TReportForm::BuildEditBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("EditPanel");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  const auto tool = [bar, row](const char* name, const char* text, const char* tip) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(tip));
    // A click on a button leaves the focus in the edit bar, so the text cursor stays where it was.
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
  };
  CancelEditBut = tool("CancelEditBut", "\xE2\x9C\x95", "Wijzigingen annuleren");
  WizardBut = tool("WizardBut", "fx", "Formule invoegen met formule wizard");
  WizardBut->setCheckable(true);
  SpeedButton1 = tool("SpeedButton1", "\xE2\x9C\x93", "Formule wijzigen");
  EditBar = Named<QLineEdit>(bar, "EditBar");
  // A saved report names the cells whose letters its file could not keep (KVReportFile).
  ExemptFromCodePageNotice(EditBar);
  row->addWidget(EditBar, 1);
  // Emitted when the user edits and not for setText, so filling the bar in ShowCurrentCell does
  // not count as an edit.
  connect(EditBar, &QLineEdit::textEdited, this, [this]() { EditChanged = true; });
  connect(CancelEditBut, &QToolButton::clicked, this, [this]() {
    EditBar->clear();
    EditChanged = true;
  });
  connect(WizardBut, &QToolButton::clicked, this, [this]() {
    // toggle changes the checked state without emitting triggered, so WizardToggle is called
    // separately. It reads the state of the command, which therefore has to change first.
    Command("FormulaWizard")->toggle();
    WizardToggle();
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this]() { SpeedButton1Click(); });
  ClientLayout()->addWidget(bar);
}

// ---- Showing, activation, closing ---------------------------------------------------------------------

void TReportForm::FormShow() {
  TKZStandaardForm::FormShow();
  // What follows is done once. Later shows, such as the one in StayOnTopExecute, run the base's
  // part and keep the report as it is.
  if (!firstShow_) return;
  // The print options of this window.
  TPrintSettingsRec print = GetPrintSettings(book_.Tables, kReportFormTag);
  print.ShowFontScale = 1;
  print.ShowPrintSelection = 1;
  print.ShowAutoSelection = 1;
  print.ShowPageScale = 1;
  print.ShowAutoFitColumns = 0;
  print.ShowPrintHeaders = 1;
  PutPrintSettings(book_.Tables, kReportFormTag, print);
  // The wizard: on unless the window's data says otherwise.
  const bool saved = FormDataBuf[kFdInUse] == 1;
  // The word is stored low byte first, as closeEvent writes it: 1 and 0 read as 1 and show the
  // wizard, 0 and 0 hide it. Without saved data it is shown.
  const bool wizard = !saved || (FormDataBuf[kWizardWord] | FormDataBuf[kWizardWord + 1] << 8) == 1;
  Command("FormulaWizard")->setChecked(wizard);
  WizardBut->setChecked(wizard);
  WizardPanel->setVisible(wizard);
  editor_.CancelCutCopy();
  ApplyGridSettings(*RGrid, book_.Opties, session_.ValutaMode);
  TKVGridModel& m = RGrid->Model();
  m.ExportSkipFixed = true;
  m.CutCopyRangeActive = true;
  m.DrawFocusedCell = true;
  m.SetUseFixedCellBitmap(false);
  // Repeated from the constructor, because ApplyGridSettings has worked on the grid since; these
  // hold for a report whatever the book's options bring.
  m.FiltersAllowed = false;
  m.SortingAllowed = false;
  m.RightMouseOptions = false;
  EditChanged = false;
  // Cleared before OpenReport, which would otherwise ask to save a report that is not there yet.
  editor_.ReportChanged = false;
  EditCol = 1;
  EditRow = 1;
  // The last report of this book, unless a Shift key is held.
  ReportFileName = Files->LastReport();
  Files->UpdateFavoritesMenu();
  if (IsKeyDown(VK_SHIFT)) ReportFileName.clear();
  // A last report that is missing, or whose password step was stopped, ends in a new worksheet, so
  // the window does not come up without one.
  if (ReportFileName.empty() || !Files->OpenReport(ReportFileName)) Files->BestandNieuwExecute();
  WizardPanel->Start();
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  LoadProgramRibSettings(*RibPageControl1);
  RibPageControl1->SetActivePageIndex(1);
  RibPageControl1->UpdateFonts();
  // Stays true up to here, which keeps changeEvent from recalculating while the window is still
  // being set up.
  firstShow_ = false;
  WizardPanel->RefreshWizardLists();
  CalculateReport();
  ShowCurrentCell();
  RGrid->setFocus();
}

void TReportForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  // When the ribbon reports the release as part of its keyboard control, the focus returns to the
  // grid, ready for typing.
  if (RibPageControl1->KeyboardControlKeyReleased(event)) RGrid->setFocus();
}

void TReportForm::ShowGridPopup(const QPoint& pos) {
  // The grid's popup: the clipboard commands, the chart and the grid's options.
  QMenu menu(this);
  menu.setObjectName("GridPopup");
  for (const char* name : {"CopyData", "Knippen", "Plakken", "PlakkenFormules", "PlakkenFormats", "PlakkenWaarden",
                           "Verwijderen"})
    menu.addAction(Command(name));
  menu.addSeparator();
  menu.addAction(Command("AddGraph"));
  menu.addAction(Command("GridOpties1"));
  menu.exec(RGrid->viewport()->mapToGlobal(pos));  // a scroll area reports the viewport's position
}

void TReportForm::changeEvent(QEvent* event) {
  TKZStandaardForm::changeEvent(event);
  // Coming back to the window recalculates the report, since the book may have changed meanwhile.
  // While a command runs, commandDepth_ is above 0: its message boxes and dialogs give the window
  // back its activation when they close, and that must not start a calculation halfway.
  if (event->type() != QEvent::ActivationChange || firstShow_ || !isActiveWindow() || commandDepth_ > 0) return;
  if (calc_.State().CalcFailed) {
    // The activation after the recalculation's error box does not start it again.
    calc_.State().CalcFailed = false;
    return;
  }
  if (ChartPart->ChartMessageShown) {
    // Nor does the activation after a chart's error box build the charts again.
    ChartPart->ChartMessageShown = false;
    return;
  }
  WizardPanel->RefreshWizardLists();
  if (!ReportFileName.empty()) {
    CalculateReport();
    SetReportCaption(ReportFileName);
  }
}

// Escape in a dialog ends here and is sent through close(), so that closeEvent can ask about
// changes. Qt's own close handling for dialogs calls reject() in turn; closing_ then lets the
// base's reject run, where another close() would go round in a circle.
void TReportForm::reject() {
  if (closing_) {
    TKZStandaardForm::reject();
    return;
  }
  close();
}

void TReportForm::closeEvent(QCloseEvent* event) {
  closing_ = true;
  // Resets the flag on every way out, also when the close is refused and the window stays open.
  const auto done = qScopeGuard([this]() { closing_ = false; });
  if (!firstShow_) {
    if (editor_.ReportChanged &&
        AskConfirmation("Het huidige rapport is veranderd! Wilt u de veranderingen opslaan?"))
      Files->FileSaveExecute();
    // After the save, because Save As can give the report another name. When the write fails,
    // favoritesWritten_ stays false and the destructor tries again.
    favoritesWritten_ = Files->RememberReport();
  }
  // Filled in before the base's closeEvent runs; FormShow reads the two back as one word.
  FormDataBuf[kWizardWord] = Command("FormulaWizard")->isChecked() ? 1 : 0;
  FormDataBuf[kWizardWord + 1] = 0;
  StoreRibbon();
  TKZStandaardForm::closeEvent(event);
}

void TReportForm::resizeEvent(QResizeEvent* event) {
  TKZStandaardForm::resizeEvent(event);
  // A resize can arrive while the constructor is still building, before the label exists. The 250
  // is the fixed width of StatusPanel1: a window of 1100 leaves 830.
  if (StatusPanel0) StatusPanel0->setMinimumWidth(std::max(0, width() - 250 - 20));
}

void TReportForm::WizardToggle() {
  // The checked state of the command decides; the button and the panel are made to follow it.
  const bool on = Command("FormulaWizard")->isChecked();
  WizardBut->setChecked(on);
  WizardPanel->setVisible(on);
}

// Sets the name for the window, the calculation and, through its reference, TReportFiles. Callers
// also pass ReportFileName itself to renew the title, in which case the assignment changes
// nothing.
void TReportForm::SetReportCaption(const std::string& fileName) {
  ReportFileName = fileName;
  calc_.SetReportFileName(fileName);
  setWindowTitle(QStr("Kasvolo rapport - " + fileName + " (" + session_.DataFileName + ")"));
}

void TReportForm::ApplyHeaderLook() {
  TKVGridModel& m = RGrid->Model();
  // Entry 0 is the colour of plain cells and 1 to 3 are the background colours; the buttons use
  // the same indexes, so each shows the colour it applies.
  m.SetCellColor(Header.BackColors[0]);
  m.BackgroundColor1 = Header.BackColors[1];
  m.BackgroundColor2 = Header.BackColors[2];
  m.BackgroundColor3 = Header.BackColors[3];
  for (std::size_t k = 0; k < 4; ++k) colourButtons_[k]->SetBackColor(Header.BackColors[k]);
}

void TReportForm::SetGridHeaders() {
  TKVGridModel& m = RGrid->Model();
  // One more than the sheet in both directions, for the headings. The size is set again just when
  // it differs.
  if (m.GetColumns() != Sheet.ColCount + 1 || m.GetRows() != Sheet.RowCount + 1)
    m.SetGridSize(Sheet.RowCount + 1, Sheet.ColCount + 1, 1, 1);
  if (!m.ColWidths.empty()) m.ColWidths[0] = 30;
  for (int c = 0; c <= Sheet.ColCount; ++c) {
    m.CellFlags(c, 0) = cfText | cfCentre;
    // Column 1 gets A and column 15 gets O; a single letter reaches up to column 26. The corner
    // cell at column 0 gets flags but no text.
    if (c > 0) m.CellData(c, 0) = TCellValue(std::string(1, static_cast<char>('A' + c - 1)));
  }
  for (int r = 1; r <= Sheet.RowCount; ++r) {
    m.CellFlags(0, r) = cfText;
    m.CellData(0, r) = TCellValue(std::to_string(r));
  }
}

// Copies View to the grid and calculates nothing. A caller that has changed StatusText or chart
// data shows the status text and rebuilds the charts itself, or goes through CalculateReport.
void TReportForm::ShowView() {
  TKVGridModel& m = RGrid->Model();
  for (int c = 1; c <= Sheet.ColCount; ++c)
    for (int r = 1; r <= Sheet.RowCount; ++r) {
      // A reference, because the chart mark is written back into View and not just into the grid.
      TReportShown& s = View.Cell(c, r);
      // The cells under a chart carry its area mark, wherever cells moved since.
      const bool underChart = std::any_of(ChartPart->Charts.begin(), ChartPart->Charts.end(), [c, r](const TReportChart& chart) {
        return c >= chart.AreaLeft && c <= chart.AreaRight && r >= chart.AreaTop && r <= chart.AreaBottom;
      });
      // Set or taken away on each pass while the other flags stay, so a chart that moved leaves no
      // marks behind.
      s.Flags = underChart ? (s.Flags | kReportChartAreaMark) : (s.Flags & ~kReportChartAreaMark);
      m.CellData(c, r) = s.HasValue ? TCellValue(s.Value) : TCellValue(s.Text);
      m.CellFlags(c, r) = s.Flags;
      m.SetCellDecimals(c, r, s.Decimals);
    }
  if (editor_.CutCopyMode != ccNone) {
    // The model's range follows editor_, which holds the real state; with no cut or copy going on,
    // a range left in the grid is cleared.
    m.CutCopyRange = editor_.CutCopyRange;
  } else {
    RGrid->ClearCutCopyRange(false);
  }
  RGrid->Invalidate();
  ShowStatus();
}

void TReportForm::CalculateReport() {
  // First the values, then the grid, and the charts last, as they are drawn from calculated cells.
  // StatusText is read after the calculation that sets it.
  calc_.CalculateReport();
  ShowView();
  StatusPanel1->setText(QStr(View.StatusText));
  ChartPart->BuildAllCharts();
}

TGridRect TReportForm::Selection() const {
  const TGridRect& s = RGrid->Model().Selection;
  // A selection that takes in the headings starts at 0 and is moved to 1, so that callers can use
  // it as an index into Sheet. The right and bottom are not limited to the sheet's size.
  return TGridRect{std::max(1, s.Left), std::max(1, s.Top), std::max(1, s.Right), std::max(1, s.Bottom)};
}

void TReportForm::ShowStatus() {
  // There is no cell to report on as long as either is below 1. Otherwise an error in the cell
  // takes the place of its address.
  if (EditCol < 1 || EditRow < 1) return;
  const ReportEntry& e = Sheet.Cell(EditCol, EditRow);
  StatusPanel0->setText(e.ErrorCode != 0 ? QStr("Fout: " + GetErrorText(e.ErrorCode, e.ErrorDetail))
                                         : QStr(CellAddress(EditCol, EditRow)));
}

// Takes the top left cell of the selection as the one being edited and fills the bar from Sheet.
// Text in the bar that was not committed is lost here, so CommitEdit has to come first where it
// should be kept.
void TReportForm::ShowCurrentCell() {
  const TGridRect s = Selection();
  EditCol = std::min<int>(s.Left, kReportColumns);
  EditRow = std::min<int>(s.Top, kReportRows);
  EditBar->setText(QStr(Sheet.Cell(EditCol, EditRow).Text));
  EditChanged = false;
  ShowStatus();
}

// The edit bar's text into the cell it was opened on: the whole report calculated again when the
// cell's formula asks it, else only the view.
void TReportForm::CommitEdit() {
  if (editor_.Commit(EditCol, EditRow, StdStr(EditBar->text()))) CalculateReport();
  else ShowView();
}

void TReportForm::SpeedButton1Click() {
  // Raises commandDepth_ for the length of this scope, so that a box shown during the commit does
  // not make changeEvent recalculate when it closes.
  const TReportCommandRunning running(commandDepth_);
  if (EditChanged) CommitEdit();
  EditChanged = false;
  WizardPanel->EndRangeSelect();
  RGrid->setFocus();
}

// Both go together: if editor_ kept its mode, the next ShowView would put the range back into the
// grid.
void TReportForm::CancelCutCopy(bool redraw) {
  editor_.CancelCutCopy();
  RGrid->ClearCutCopyRange(redraw);
}

// For commands that alter the look of cells and not their contents; so the view is renewed without
// a calculation or new charts.
void TReportForm::FormatCommand(const std::function<void(const TGridRect&)>& change) {
  change(Selection());
  ShowView();
}

// ---- Following the book -------------------------------------------------------------------------

void TReportForm::RecalcAfterChange() {
  // The lists are renewed along with the report, so the wizard offers what the book now holds. The
  // caption is set again because it also names the data file.
  WizardPanel->RefreshWizardLists();
  CalculateReport();
  SetReportCaption(ReportFileName);
}

// ---- Keys and the mouse ----------------------------------------------------------------------------

bool TReportForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditBar && event->type() == QEvent::KeyPress) {
    if (EditBarKeyDown(static_cast<QKeyEvent*>(event))) return true;
  } else if (watched == EditBar && event->type() == QEvent::FocusIn) {
    // Going to the edit bar ends a pending cut or copy, so a paste afterwards no longer finds a
    // range.
    if (editor_.CutCopyMode != ccNone) CancelCutCopy(true);
  } else if (watched == RGrid && event->type() == QEvent::KeyPress) {
    if (GridKeyPress(static_cast<QKeyEvent*>(event))) return true;
  } else if (watched == RGrid && event->type() == QEvent::KeyRelease) {
    if (GridKeyUp(static_cast<QKeyEvent*>(event))) return true;
  } else if (event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // The buttons count from 0 and the colours from 1, so the first button gives colour 1.
    for (std::size_t k = 0; k < colourButtons_.size(); ++k)
      if (watched == colourButtons_[k]) {
        const bool shift = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier;
        // After the press is over: the colour dialog or the question opens on its own.
        QTimer::singleShot(0, this, [this, k, shift]() { ColourButtonRightClick(static_cast<int>(k) + 1, shift); });
        return true;
      }
  } else if (watched == RGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const bool handled = TKZStandaardForm::eventFilter(watched, event);
    GridMouseUp(static_cast<QMouseEvent*>(event));
    return handled;
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

bool TReportForm::EditBarKeyDown(QKeyEvent* event) {
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Left and Right commit with Ctrl held; without it they return false below and move the cursor
  // within the text as usual.
  const bool commits = enter || key == Qt::Key_Up || key == Qt::Key_Down ||
                       (ctrl && (key == Qt::Key_Left || key == Qt::Key_Right));
  if (!commits && key != Qt::Key_Tab && key != Qt::Key_Escape) return false;
  // Commits to EditCol and EditRow, so it has to come before the move to another cell. Tab and
  // Escape skip it, and their pending text is dropped by ShowCurrentCell further down.
  if (commits) SpeedButton1Click();
  // Clears just the bar; ShowCurrentCell below fills it again with the text the cell still has.
  if (key == Qt::Key_Escape) EditBar->clear();
  TKVGridModel& m = RGrid->Model();
  int col = EditCol;
  int row = EditRow;
  // Stops at the edge of the sheet: Enter in row 50 of 50 keeps row at 50, and the move below is
  // skipped.
  if (enter || key == Qt::Key_Down) row = std::min<int>(row + 1, Sheet.RowCount);
  if (key == Qt::Key_Up) row = std::max(row - 1, 1);
  if (ctrl && key == Qt::Key_Left) col = std::max(col - 1, 1);
  if (ctrl && key == Qt::Key_Right) col = std::min<int>(col + 1, Sheet.ColCount);
  if (col != EditCol || row != EditRow) {
    // The selection moves before ShowCurrentCell is called, as that reads the new cell from it.
    m.SetCurrentCell(col, row);
    RGrid->ScrollIntoView(col, row);
    RGrid->SelectionChanged(false);
  }
  ShowCurrentCell();
  RGrid->setFocus();
  return true;
}

bool TReportForm::GridKeyPress(QKeyEvent* event) {
  const int key = event->key();
  // Swallowed here so the grid does not act on them; GridKeyUp handles them when the key is
  // released.
  if (key == Qt::Key_Backspace || key == Qt::Key_Tab || key == Qt::Key_Delete || key == Qt::Key_F2) return true;
  // Combinations with Ctrl or Alt are left to the grid and the commands.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QString text = event->text();
  if (!ReportGridTypes(text)) return false;
  if (RibPageControl1->KeyboardMode() && RibPageControl1->hasFocus()) return true;
  // Ties the bar to the selected cell first; the typed text then replaces that cell's own text in
  // the bar. In the other order ShowCurrentCell would overwrite the typed character and clear
  // EditChanged.
  ShowCurrentCell();
  EditBar->setText(text);
  EditChanged = true;
  EditBar->setFocus();
  // Puts the cursor behind the first character without selecting it, so the next key adds to it.
  EditBar->end(false);
  return true;
}

bool TReportForm::GridKeyUp(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (key == Qt::Key_Backspace) {
    EditBar->setFocus();
    QString t = EditBar->text();
    if (!t.isEmpty()) {
      // Backspace on the grid edits the cell's text from its end: =A12 becomes =A1, and the focus
      // is now in the bar for the next key.
      t.chop(1);
      EditBar->setText(t);
      EditChanged = true;
    }
    return true;
  }
  if (key == Qt::Key_Insert) {
    if (mods & Qt::ControlModifier) {
      CutCopyExecute(false);
    } else if (mods & Qt::ShiftModifier) {
      // Shift+Insert pastes formulas and formats, Ctrl+Insert copies. Insert alone selects the
      // whole text in the bar, so that typing replaces it.
      PasteCells(true, true, false);
    } else {
      EditBar->setFocus();
      EditBar->selectAll();
    }
    return false;
  }
  if (key == Qt::Key_Delete) {
    VerwijderenExecute();
    return true;
  }
  if (key == Qt::Key_F2) {
    EditBar->setFocus();
    // The cursor goes to the end with nothing selected, so F2 continues the existing text where
    // Insert would replace it.
    EditBar->end(false);
    return true;
  }
  if (key == Qt::Key_Tab) return true;
  const TGridRect s = Selection();
  // After an arrow key the selection has already moved. The bar is filled again just when the top
  // left cell differs, so releasing Shift, or extending a selection to the right, leaves it alone.
  if (s.Left != EditCol || s.Top != EditRow) ShowCurrentCell();
  return false;
}

void TReportForm::GridMouseUp(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QString edit = EditBar->text();
  // With Ctrl held and a formula in the bar, a click inserts the address of the clicked cell. The
  // cursor must be past the first character, or the address would land in front of the = or $
  // sign.
  if ((event->modifiers() & Qt::ControlModifier) && (edit.startsWith('=') || edit.startsWith('$')) &&
      EditBar->cursorPosition() > 0) {
    int col = 0, row = 0;
    // Clicks outside the cells or on a heading add nothing.
    if (!RGrid->MouseToCell(event->position().toPoint(), col, row) || col < 1 || row < 1) return;
    EditBar->insert(QStr(CellAddress(col, row)));
    EditChanged = true;
    // The cell shown stays the one being edited.
    RGrid->Model().SetCurrentCell(EditCol, EditRow);
    RGrid->SelectionChanged(false);
    EditBar->setFocus();
    return;
  }
  // While the wizard is picking a range the selection is meant for it, so the bar keeps its text
  // and its cell.
  if (WizardPanel->RangeSelectMode) return;
  // EditCol and EditRow still name the old cell here; ShowCurrentCell below moves them to the
  // clicked one.
  if (EditChanged) {
    const TReportCommandRunning running(commandDepth_);
    // A pending edit goes into the cell that was shown, not the one clicked.
    CommitEdit();
    EditChanged = false;
  }
  ShowCurrentCell();
}

// ---- Commands ---------------------------------------------------------------------------------------

void TReportForm::CutCopyExecute(bool cut) {
  // In the edit bar the command works on its selected text.
  if (EditBar->hasFocus()) {
    if (cut) {
      EditBar->cut();
    } else {
      EditBar->copy();
    }
    return;
  }
  const TGridRect sel = Selection();
  editor_.CutCopy(sel, cut);
  // Has to run before SelectRange, which reduces the selection to its top left cell: after copying
  // B2:D5 only B2 is selected, while editor_ keeps the whole range.
  RGrid->CopyToClipboard(true, false, "");
  RGrid->SelectRange(sel.Top, sel.Top, sel.Left, sel.Left);
  ShowView();
  // After ShowView, which has put the new range into the model.
  RGrid->RedrawCutCopyRange();
}

void TReportForm::PasteCells(bool formulas, bool formats, bool values) {
  const TReportCommandRunning running(commandDepth_);
  if (EditBar->hasFocus()) {
    EditBar->paste();
    return;
  }
  const TGridRect sel = Selection();
  // Without a range cut or copied in this window the text of the system clipboard is used,
  // starting at the top left cell of the selection.
  if (editor_.CutCopyMode == ccNone) {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
      ShowInformation(kReportNothingToPaste);
      return;
    }
    editor_.PasteClipboardText(sel.Top, sel.Left, StdStr(text));
  } else {
    // The charts whose data lies wholly in a cut range follow it; their areas stay.
    if (editor_.CutCopyMode == ccCut) {
      // A copy, taken together with the shift of the charts before editor_ does the paste, while
      // its range still describes the cut.
      const TGridRect src = editor_.CutCopyRange;
      for (std::size_t k = 0; k < ChartPart->Charts.size(); ++k) {
        // A right edge of 0 means the chart has no data range and is passed over. With A1:D10 cut
        // and pasted at C3, a chart on B2:C5 lies inside and shifts by 2 columns and 2 rows.
        // Charts are numbered from 1, hence k + 1.
        const TGridRect e = ReportChartDataExtent(ChartPart->Charts[k]);
        if (e.Right > 0 && e.Left >= src.Left && e.Right <= src.Right && e.Top >= src.Top && e.Bottom <= src.Bottom)
          ChangeReportChartRefs(ChartPart->Charts[k], static_cast<int>(k) + 1, sel.Left - src.Left, sel.Top - src.Top, 0, 0,
                                false, Sheet.ColCount, Sheet.RowCount);
      }
    }
    editor_.PasteCells(sel, formulas, formats, values);
  }
  SetGridHeaders();
  ShowView();
  StatusPanel1->setText(QStr(View.StatusText));
  ChartPart->BuildAllCharts();
  ShowCurrentCell();
}

void TReportForm::VerwijderenExecute() {
  // Ended before the cells are cleared, so that a later paste does not start from a range whose
  // contents are gone.
  CancelCutCopy(true);
  editor_.ClearCells(Selection());
  EditBar->clear();
  ShowView();
  StatusPanel1->setText(QStr(View.StatusText));
  ChartPart->BuildAllCharts();
}

void TReportForm::DecimalsExecute() {
  const TReportCommandRunning running(commandDepth_);
  // False leaves the view as it is. The question opens over the window, which is why the command
  // is counted as running.
  if (editor_.AskDecimals(Selection())) ShowView();
}

void TReportForm::ColourButtonClick(int colour) {
  CancelCutCopy(true);
  editor_.SetBackgroundColor(Selection(), colour);
  ShowView();
}

void TReportForm::ColourButtonRightClick(int colour, bool shift) {
  // Colours count from 1 in the commands and from 0 in BackColors.
  const std::size_t k = static_cast<std::size_t>(colour - 1);
  if (shift) {
    if (AskConfirmation("Toevoegen aan buttonbar ?"))
      RibPageControl1->AddToolbarAction(Command(("BGCol" + std::to_string(colour)).c_str()));
    return;
  }
  // The dialog works on a copy, so cancelling leaves the header's colour alone.
  TColor c = Header.BackColors[k];
  if (!SelectColor(c, customColors_, this)) return;
  // Changes the colour behind the number and not a selection: after ApplyHeaderLook the cells with
  // that background show the new colour.
  Header.BackColors[k] = c;
  editor_.ReportChanged = true;
  ApplyHeaderLook();
  ShowView();
}

void TReportForm::FontChangeExecute(int font) {
  TKVGridModel& m = RGrid->Model();
  // A reference into the grid's model, so the assignments below take effect directly;
  // HeaderFromWindow takes the fonts into the header when the report is saved.
  TGridFont& f = font == 1 ? m.Font : font == 2 ? m.AltFont1 : m.AltFont2;
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, TKVGrid::ToQFont(f), this);
  if (!ok) return;
  f.Name = StdStr(chosen.family());
  // pointSize returns -1 for a font whose size was given in pixels; the old size is then kept.
  f.Size = chosen.pointSize() > 0 ? chosen.pointSize() : f.Size;
  f.Style = static_cast<uint8_t>((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                                 (chosen.underline() ? fsUnderline : 0));
  // Printing uses the main font, as in ApplyReportHeader; the alternative fonts do not touch it.
  if (font == 1) m.SetPrintFont(f);
  RGrid->Invalidate();
}

void TReportForm::BestandPrintExecute() {
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings, Printer);
  TKVGridPrinter printer(RGrid->Model(), printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  // Draws the charts on the pages as the grid printer reaches them, from the rows and columns it
  // passes for the page. The lambda holds printing by reference, so it must not be called after
  // this method has returned.
  printer.OnPrintMoreToCanvas = [this, &printing](const std::vector<int>& colWidths, const std::vector<int>& rowHeights,
                                                  int startRow, int startCol, int lastRow, int lastCol, int xLeft,
                                                  int topY) {
    ChartPart->PrintChartsOnPage(printing.Device, printing.Windows, colWidths, rowHeights, startRow, startCol, lastRow, lastCol,
                      xLeft, topY);
  };
  PrintGridJob(book_, printing.Engine,
               {.Tag = kReportFormTag,
                .Module = kReportModule,
                .Routine = "BestandPrintExecute",
                .Title = "Kasvolo rapport",
                .SubTitle = ReportFileName},
               RGrid->Model(), printer);
}

void TReportForm::ZoekExecute(bool next) {
  try {
    if (next) {
      // Searching on uses the text kept in the book's options and opens no dialog.
      RGrid->SearchText(book_.Opties.SearchStr, true, false, false, false);
    } else {
      TOverlijstZoek dialog(this, book_.Opties.SearchStr, true);
      if (dialog.exec() != QDialog::Accepted) return;
      // The stored search text is cut off at 255 bytes.
      book_.Opties.SearchStr = dialog.ZoekString.substr(0, 255);
      RGrid->SearchText(book_.Opties.SearchStr, false, false, dialog.MarkCB->isChecked(), false);
    }
    RGrid->Invalidate();
    // A hit moves the selection, so the edit bar has to follow it.
    ShowCurrentCell();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kReportModule, "Zoek in rapport", e.what());
  }
}

void TReportForm::SenRExecute() {
  TSearchAndReplaceForm dialog(this, true);
  if (dialog.exec() != QDialog::Accepted) return;
  SenRRapport(StdStr(dialog.VanEd->text()), StdStr(dialog.NaarEd->text()), dialog.CSCB->isChecked(),
              dialog.ConfirmCB->isChecked());
}

// Returns the number of replacements that editor_ reports. Questions during the replacing fall
// under the command counter, so their closing does not recalculate the report in between.
int TReportForm::SenRRapport(const std::string& search, const std::string& replacement, bool caseSensitive,
                             bool confirm) {
  const TReportCommandRunning running(commandDepth_);
  const int count = editor_.SearchAndReplace(search, replacement, caseSensitive, confirm);
  ShowView();
  StatusPanel1->setText(QStr(View.StatusText));
  ShowCurrentCell();
  return count;
}

void TReportForm::StayOnTopExecute() {
  StayOnTopOn = Command("StayOnTop")->isChecked();
  // Asked beforehand, because changing a window flag hides the window in Qt; one that was visible
  // has to be shown again.
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, StayOnTopOn);
  if (visible) show();
}

void TReportForm::InsertListExecute() {
  const TReportCommandRunning running(commandDepth_);
  // The text already in the cell fills in the dialog, so an existing list opens with its own
  // settings.
  TInsertListState preset = PresetInsertList(Sheet.Cell(EditCol, EditRow).Text, session_.CurBoekjaar, calc_);
  TInsertListsForm dialog(this, book_, session_, preset);
  if (dialog.exec() != QDialog::Accepted) return;
  // The cell gets the text that describes the list. FillList then fills it in from this cell, and
  // the CalculateReport below takes the result along into the grid and the charts.
  Sheet.Cell(EditCol, EditRow).Text = InsertListText(dialog.State());
  calc_.CalculateReport();
  View.Cell(EditCol, EditRow).Text = calc_.Functions().FillList(EditCol, EditRow, true, calc_);
  editor_.ReportChanged = true;
  CalculateReport();
  ShowCurrentCell();
}

}  // namespace kv
