/*
 * Puts a window around the calculation object Calc, which holds the entries, result, memory and
 * settings. Buttons, menu items and keys change Calc and then call RefreshView, which copies its
 * state into the grid and labels; the widgets are not where a calculation is kept. While code
 * itself changes the combo box or the "0.00" button, refreshing_ is true so that their signals are
 * not taken for the user's. The window runs floating through ShowFloating or modal through
 * ExecModal; these set Floating, InitialValue and ReinitOnShow before showing, because FormShow
 * acts on them.
 */
#include "ui/tools/calculator/TCalcForm.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "ui/components/controls/TFormHost.h"
#include "ui/tools/launchers/KZLaunchersQt.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/calculator/TCalcOptiesForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVBook.h"

namespace kv {

namespace detail {

// One key of the pad: the code given to Calc.ProcessKey, the caption in UTF-8, and a tooltip
// naming the keyboard key, empty where the caption says enough.
struct TKeyDef {
  int code;
  const char* caption;
  const char* hint;
};

// The keypad, row by row.
constexpr TKeyDef KeyPad[5][5] = {
    {{ckMemStore, "\xC2\xBBM", "<S>"}, {ckMemRecall, "M\xC2\xBB", "<M>"}, {ckMemPlus, "M+", "<F10>"},
     {ckMemMinus, "M-", "<F11>"}, {ckMemClear, "M0", "<R>"}},
    {{ck7, "7", ""}, {ck8, "8", ""}, {ck9, "9", ""}, {ckClear, "C", "<C>"}, {ckAllClear, "AC", "<A>"}},
    {{ck4, "4", ""}, {ck5, "5", ""}, {ck6, "6", ""}, {ckTimes, "X", ""}, {ckDivide, "/", ""}},
    {{ck1, "1", ""}, {ck2, "2", ""}, {ck3, "3", ""}, {ckPlus, "+", ""}, {ckMinus, "-", ""}},
    {{ck0, "0", ""}, {ckPoint, ".", ""}, {ckSign, "\xC2\xB1", "<N>"}, {ckEquals, "=", ""}, {ckPercent, "%", ""}},
};

// Height of a history row including its one-pixel grid line; the grid model gets RowHeight - 1,
// the height without the line.
constexpr int RowHeight = 19;

// The button takes no focus, so after a mouse click the keyboard stays with the grid and typing
// goes on in the calculator. The owner deletes the button.
QToolButton* MakeButton(QWidget* owner, const QString& name, const QString& caption, const QString& hint) {
  auto* b = new QToolButton(owner);
  b->setObjectName(name);
  b->setText(caption);
  b->setToolTip(hint);
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumSize(38, 26);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return b;
}

}  // namespace detail

// currentBook is kept as a function and called at each use, so the window follows the book that is
// open at that moment and can outlast a closed one.
TCalcForm::TCalcForm(QWidget* owner, std::function<Book*()> currentBook, const TFormatSettings& fs)
    : TBesideForm(owner, kCalcFormTag), Calc(fs), currentBook_(std::move(currentBook)) {
  setProperty("HelpContext", 3661);
  setObjectName("TCalcForm");
  setWindowTitle("Kasvolo Calculator");

  // No header and no fixed cells: the values right-aligned, the operators centred, each row
  // 19 pixels with its grid line.
  CalcGrid = new TKVGrid(fs, {}, this);
  CalcGrid->setObjectName("CalcGrid");
  CalcGrid->Options = goVertLine | goHorzLine | goRowSelect;
  CalcGrid->Model().DefaultRowHeight = detail::RowHeight - 1;
  // Not needed, as SizeGridColumns fits both columns to the visible width.
  CalcGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  Reslabel = Named<QLabel>(this, "Reslabel");
  Reslabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Reslabel->setFrameShape(QFrame::Panel);
  Reslabel->setFrameShadow(QFrame::Sunken);
  QFont big = Reslabel->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.3);
  Reslabel->setFont(big);
  MemLabel = Named<QLabel>(this, "MemLabel");
  MemLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  MemLabel->setFrameShape(QFrame::Panel);
  MemLabel->setFrameShadow(QFrame::Sunken);
  Reslabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  MemLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  auto* pad = new QGridLayout;
  pad->setSpacing(2);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const detail::TKeyDef& k = detail::KeyPad[r][c];
      QToolButton* b = detail::MakeButton(this, QString("KeyBut%1").arg(k.code), QString::fromUtf8(k.caption),
                                          QString::fromUtf8(k.hint));
      keys_[k.code] = b;
      pad->addWidget(b, r, c);
    }
  // These two are outside the 5 by 5 table but must be in keys_ before the connect loop below,
  // which wires just the buttons it finds there.
  keys_[ckPower] = detail::MakeButton(this, "KeyBut32", "^", "<^> of <P> ");
  keys_[ckLog] = detail::MakeButton(this, "KeyBut33", "log", "<L>");
  Fixedbut = detail::MakeButton(this, "Fixedbut", "0.00", "<D> Vast aantal decimalen aan/uit");
  Fixedbut->setCheckable(true);
  SpeedButton30 = detail::MakeButton(this, "SpeedButton30", "Opties", "<F8>");
  SpeedButton29 = detail::MakeButton(this, "SpeedButton29", "\xC2\xBB", "Kopieer naar Klemboord <CTRL C>");
  pad->addWidget(keys_[ckPower], 5, 0);
  pad->addWidget(keys_[ckLog], 5, 1);
  pad->addWidget(Fixedbut, 5, 2);
  pad->addWidget(SpeedButton30, 5, 3);
  pad->addWidget(SpeedButton29, 5, 4);
  for (auto& [code, button] : keys_) {
    // A copy per turn gives each lambda its own code.
    const int c = code;
    connect(button, &QToolButton::clicked, this, [this, c] { SpeedButton6Click(c); });
  }

  ConvCB = Named<QComboBox>(this, "ConvCB");
  ConvCB->setMaxVisibleItems(20);
  // Tab does not land on the box, only a click does, which keeps the keyboard with the grid in
  // normal use.
  ConvCB->setFocusPolicy(Qt::ClickFocus);
  ConvBut = detail::MakeButton(this, "ConvBut", "=", "Conversie uitvoeren <V>");
  ConvBut->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* convRow = new QHBoxLayout;
  convRow->addWidget(ConvCB, 1);
  convRow->addWidget(ConvBut);

  auto* memRow = new QHBoxLayout;
  memRow->addWidget(new QLabel("M", this));
  memRow->addWidget(MemLabel, 1);

  QVBoxLayout* layout = ClientLayout();
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  layout->addWidget(CalcGrid);
  layout->addWidget(Reslabel);
  layout->addLayout(memRow);
  layout->addLayout(pad);
  layout->addLayout(convRow);
  layout->addStretch();
  setFixedWidth(240);

  // FormKeyPress handles F10, F11, F12, F2 and F8 as well, so a change of key or action has to be
  // made in both places.
  PopupMenu = Named<QMenu>(this, "PopupMenu", "Opties");
  PopupMenu->addAction("Mem+", QKeySequence(Qt::Key_F10), this, [this] { SpeedButton6Click(ckMemPlus); });
  PopupMenu->addAction("Mem-", QKeySequence(Qt::Key_F11), this, [this] { SpeedButton6Click(ckMemMinus); });
  PopupMenu->addAction("Mem clear", QKeySequence(Qt::Key_F12), this, [this] { SpeedButton6Click(ckMemClear); });
  PopupMenu->addAction("Edit", QKeySequence(Qt::Key_F2), this, [this] {
    Calc.EditEntry();
    RefreshView();
  });
  PopupMenu->addAction("Opties", QKeySequence(Qt::Key_F8), this, [this] { SpeedButton30Click(); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(mapToGlobal(p)); });

  // The toggled signal also fires when RefreshView sets the button; FixedbutClick tells the two
  // apart by refreshing_.
  connect(Fixedbut, &QToolButton::toggled, this, [this] { FixedbutClick(); });
  connect(ConvBut, &QToolButton::clicked, this, [this] { ConvButClick(); });
  // Clearing and filling the box changes its index too. Without the guard, LoadConversions would
  // overwrite Calc.ConvIndex before it had used it.
  connect(ConvCB, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!refreshing_) Calc.ConvIndex = index;
  });
  connect(SpeedButton29, &QToolButton::clicked, this, [this] { SpeedButton29Click(); });
  connect(SpeedButton30, &QToolButton::clicked, this, [this] { SpeedButton30Click(); });
  connect(CalcGrid, &TKVGrid::CellClicked, this, [this](int, int row) { GridRowChosen(row); });

  LoadConversions();
  SetCalcHeight();
  RefreshView();
}

// Returns null for a code without a button, such as ckBackspace, which exists on the keyboard
// only.
QToolButton* TCalcForm::KeyButton(int code) const {
  const auto it = keys_.find(code);
  return it == keys_.end() ? nullptr : it->second;
}

// Rebuilds the box from Calc.Conversions, in the same order, so that an index in the box is also
// an index in that list.
void TCalcForm::LoadConversions() {
  Calc.ReadConversions(FormHost().DataFolder(), FormHost().ChartLayoutFolder());
  refreshing_ = true;
  ConvCB->clear();
  for (const ConvRec& c : Calc.Conversions) ConvCB->addItem(QStr(c.Name));
  const int count = static_cast<int>(Calc.Conversions.size());
  // The list may have become shorter: with 12 conversions index 11 is still chosen, while 12 gives
  // -1 and the box shows no choice. Calc.ConvIndex itself is not altered here.
  ConvCB->setCurrentIndex(Calc.ConvIndex >= 0 && Calc.ConvIndex < count ? Calc.ConvIndex : -1);
  refreshing_ = false;
}

// An already visible window is only brought forward; reset is then ignored and the running
// calculation stays.
void TCalcForm::ShowFloating(bool reset) {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  ReinitOnShow = reset;
  Floating = true;
  InitialValue = 0;
  // Changing window flags hides a visible widget in Qt, so this comes before show().
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  show();
  // A tool window gets the keyboard only when it is made the active window.
  raise();
  activateWindow();
  CalcGrid->setFocus();
}

// amount goes in as the starting value and comes back as the result. It is written only after
// accept, which SpeedButton29Click gives; closing the window otherwise leaves it unchanged.
bool TCalcForm::ExecModal(double& amount) {
  Floating = false;
  InitialValue = amount;
  ReinitOnShow = true;
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  if (exec() != QDialog::Accepted) return false;
  // The full double, not the text in the label, so the display's rounding is not carried over by
  // this step.
  amount = Calc.CalcResult;
  return true;
}

void TCalcForm::EnterValue(double x) {
  Calc.EnterValue(x);
  RefreshView();
}

// With ReinitOnShow the stored settings are loaded and the calculation is cleared. A floating
// window shown without it goes on with the calculation it had; a modal one is cleared in any case.
void TCalcForm::FormShow() {
  TBesideForm::FormShow();
  if (ReinitOnShow) {
    Calc.LoadCalcSettings(FormDataBuf);
    const int count = static_cast<int>(Calc.Conversions.size());
    refreshing_ = true;
    // An index outside the list leaves the box's present choice as it is.
    if (Calc.ConvIndex >= 0 && Calc.ConvIndex < count) ConvCB->setCurrentIndex(Calc.ConvIndex);
    refreshing_ = false;
    SetFlatButtons(Calc.FlatButtons);
    // Comes after LoadCalcSettings, because the height depends on the HistoryRows just read.
    SetCalcHeight();
    Calc.ClearAll();
    Calc.ProcessKey(ckAllClear);
  }
  if (Floating) {
    SpeedButton29->setToolTip("Kopieer naar Klemboord <CTRL C>");
  } else {
    SpeedButton29->setToolTip("Kopieer naar Kasvolo");
    Calc.ProcessKey(ckAllClear);
    // A starting amount of 0 is not entered, so the calculator then opens as after "AC".
    if (InitialValue != 0) Calc.EnterValue(InitialValue);
  }
  RefreshView();
  CalcGrid->setFocus();
}

// Writes to the same buffer that FormShow loads the settings from.
void TCalcForm::StoreWindowData() {
  Calc.StoreCalcSettings(FormDataBuf);
  MarkFormDataInUse(FormDataBuf);
}

void TCalcForm::SpeedButton6Click(int code) {
  Calc.ProcessKey(code);
  RefreshView();
}

void TCalcForm::FixedbutClick() {
  // RefreshView's own setChecked arrives here as well; without this return it would set the
  // decimals again and start a second refresh inside the first.
  if (refreshing_) return;
  Calc.SetFixedDecimals(Fixedbut->isChecked());
  RefreshView();
}

void TCalcForm::ConvButClick() {
  Calc.RunConversion(ConvCB->currentIndex());
  RefreshView();
}

// FinishForTransfer comes first because both ways out read what it leaves: ExecModal takes
// CalcResult after accept, the floating window copies ResultText. The modal way does not touch the
// clipboard.
void TCalcForm::SpeedButton29Click() {
  Calc.FinishForTransfer();
  RefreshView();
  if (!Floating) {
    accept();
    return;
  }
  QGuiApplication::clipboard()->setText(QStr(Calc.ResultText));
}

void TCalcForm::SpeedButton30Click() {
  // The calculation prints with the open book's settings: without a book there is nothing to print with.
  std::function<void()> print;
  if (currentBook_ && currentBook_()) print = [this] { PrintCalculation(); };
  // The dialog gets copies of the settings, and these are written back to Calc only after OK.
  TCalcOptiesForm dlg(FormHost().DataFolder(), FormHost().ChartLayoutFolder(),
                      {.FixedDecimals = Calc.FixedDecimals,
                       .Decimals = Calc.Decimals,
                       .FlatButtons = Calc.FlatButtons,
                       .HistoryRows = Calc.HistoryRows,
                       .Print = print,
                       .CopyToClipboard =
                           [this] { CalcGrid->CopyToClipboard(false, false, "Kasvolo Calculator Berekening"); }},
                      this);
  if (dlg.exec() == QDialog::Accepted) {
    Calc.FixedDecimals = dlg.FixDecCB->isChecked();
    Calc.Decimals = dlg.DecEd->value();
    Calc.FlatButtons = dlg.FlatButCB->isChecked();
    Calc.HistoryRows = dlg.GrRowEd->value();
    SetFlatButtons(Calc.FlatButtons);
    if (dlg.ConversionsEdited) LoadConversions();
    // RefreshView only copies what Calc holds, so Calc must first rebuild its history and result
    // texts with the new decimals and row count.
    Calc.FillHistoryGrid();
    Calc.ShowResults();
  }
  SetCalcHeight();
  RefreshView();
}

// Prints the history grid with the print settings the book keeps under this window's tag. Does
// nothing when no book is open at the time of the call.
void TCalcForm::PrintCalculation() {
  Book* book = currentBook_ ? currentBook_() : nullptr;
  if (!book) return;
  // The print dialog offers no panels; the font follows the page, one page wide, with headers.
  TPrintSettingsRec settings = GetPrintSettings(book->Tables, kCalcFormTag);
  settings.ShowFontScale = 0;
  settings.ShowPrintSelection = 0;
  settings.ShowAutoFitColumns = 0;
  settings.ShowPageScale = 0;
  settings.AutoFitColumns = 0;
  settings.PrintSelection = 0;
  settings.ShowPrintHeaders = 0;
  settings.AutoFontScale = 1;
  settings.OnePageWide = 1;
  settings.PrintHeaders = 1;
  const TSystemClock clock;
  TKVGridModel& grid = CalcGrid->Model();
  // The cast gives both sides of the choice the same reference type, so neither clock is copied.
  // The local clock is declared before printing and therefore outlives it.
  TQtPrinting printing(this, grid.Clock ? *grid.Clock : static_cast<const TClock&>(clock), grid.FormatSettings);
  TKVGridPrinter printer(grid, printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  printing.Engine.PrintPagesEvent = printer.Estimator();
  int y = settings.TopMargin;
  if (printing.Engine.BeginPrintJob("", "", y, settings, book->Opties.PrintHeaderFont,
                                    book->Opties.PrintSubHeaderFont)) {
    int row = 0;
    int col = 0;
    int right = -1;
    printer.PrintPage(row, col, -1, -1, y, right, settings.LeftMargin, settings);
    printing.Engine.EndPrintJob();
  }
  // Stored even when the print job did not start, including the values forced above.
  PutPrintSettings(book->Tables, kCalcFormTag, settings);
}

// Reached by a click and by the cursor keys. The grid's current row is set again from
// Calc.SelectedRow in RefreshView, so Calc has the last word on it.
void TCalcForm::GridRowChosen(int row) {
  Calc.SelectGridRow(row);
  RefreshView();
}

// findChildren searches all levels, so every tool button below this window changes, not just those
// in keys_.
void TCalcForm::SetFlatButtons(bool flat) {
  for (QToolButton* b : findChildren<QToolButton*>()) b->setAutoRaise(flat);
}

void TCalcForm::SizeGridColumns() {
  // The operator column keeps its width; the values take the rest of the line.
  TKVGridModel& m = CalcGrid->Model();
  const int opWidth = 20 + 8;
  m.ColWidths[1] = opWidth;
  // A viewport of 200 pixels leaves 200 - 28 - 2 = 170 for the values. The minimum of 20 keeps the
  // width positive while the window has not yet been laid out.
  m.ColWidths[0] = std::max(20, CalcGrid->viewport()->width() - opWidth - 2);
}

void TCalcForm::SetCalcHeight() {
  // Ten history rows give 4 + 19 * 10 = 194 pixels; the 4 is on top of the rows.
  CalcGrid->setFixedHeight(4 + detail::RowHeight * Calc.HistoryRows);
  // Makes the layout take in the new grid height before the size hints are read; otherwise the
  // window could be fixed at the old height.
  layout()->activate();
  // As high as its rows and keys need, not more: a stored placement then only moves it.
  setFixedHeight(std::max(minimumSizeHint().height(), sizeHint().height()));
}

// Copies Calc's state to the widgets and changes nothing in Calc. It has to run after each change
// to Calc, or the window keeps showing the old values.
void TCalcForm::RefreshView() {
  refreshing_ = true;
  const int rows = static_cast<int>(Calc.Grid.size());
  TKVGridModel& m = CalcGrid->Model();
  // The grid is resized only when its shape differs; otherwise the cells are simply overwritten.
  // The first visible row is remembered and put back around the resize, so that the list does not
  // jump.
  if (m.GetRows() != rows || m.GetColumns() != 2) {
    const int top = CalcGrid->TopRow();
    m.SetGridSize(rows, 2, 0, 0);
    std::fill(m.RowHeights.begin(), m.RowHeights.end(), detail::RowHeight - 1);
    std::fill(m.SavedRowHeights.begin(), m.SavedRowHeights.end(), detail::RowHeight - 1);
    CalcGrid->SetTopRow(top);
  }
  for (int r = 0; r < rows; ++r) {
    const TCalcGridRow& g = Calc.Grid[static_cast<std::size_t>(r)];
    const uint32_t bold = g.Emphasis ? cfBold : 0;
    m.CellData(0, r) = g.Value;
    m.CellFlags(0, r) = cfText | cfRightAlign | bold;
    m.CellData(1, r) = g.Op;
    m.CellFlags(1, r) = cfText | cfCentre | bold;
  }
  SizeGridColumns();
  // Without a valid selected row the grid's current cell and scroll position are left alone.
  if (Calc.SelectedRow >= 0 && Calc.SelectedRow < rows) {
    m.SetCurrentCell(0, Calc.SelectedRow);
    CalcGrid->ScrollIntoView(0, Calc.SelectedRow);
  }
  CalcGrid->Invalidate();
  // A value that was rounded is shown in red.
  const auto showValue = [this](QLabel* label, const std::string& text, double x) {
    label->setText(QStr(text));
    QPalette p = label->palette();
    // The normal colour comes from the window's palette, not the label's: the label's own may
    // still be red from the previous value.
    p.setColor(QPalette::WindowText, Calc.ValueIsRounded(x) ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    label->setPalette(p);
  };
  showValue(Reslabel, Calc.ResultText, Calc.CalcResult);
  showValue(MemLabel, Calc.MemText, Calc.Memory);
  // Emits toggled when the state changes, so refreshing_ is cleared only after it.
  Fixedbut->setChecked(Calc.FixedDecimals);
  refreshing_ = false;
}

// Returns true when the key is used up and false when the caller should pass it on. Named keys are
// handled first, whatever modifiers are held; the rest is judged by the character typed, so digits
// work from any keyboard layout.
bool TCalcForm::FormKeyPress(QKeyEvent* event) {
  // The keys that press a key of the calculator.
  static constexpr std::pair<int, int> kKeyPresses[] = {{Qt::Key_F10, ckMemPlus},  {Qt::Key_F11, ckMemMinus},
                                                        {Qt::Key_F12, ckMemClear}, {Qt::Key_Return, ckEquals},
                                                        {Qt::Key_Enter, ckEquals}, {Qt::Key_Backspace, ckBackspace}};
  for (const auto& [key, code] : kKeyPresses)
    if (event->key() == key) {
      SpeedButton6Click(code);
      return true;
    }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    // With Ctrl this transfers the result; C alone leaves the switch and reaches CalcKeyOfChar as
    // an ordinary character.
    case Qt::Key_C:
      if (ctrl) {
        SpeedButton29Click();
        return true;
      }
      break;
    case Qt::Key_Insert:
      if (ctrl) SpeedButton29Click();
      else Calc.InsertEntry();
      RefreshView();
      return true;
    case Qt::Key_Delete:
      Calc.DeleteEntry();
      RefreshView();
      return true;
    case Qt::Key_F2:
      Calc.EditEntry();
      RefreshView();
      return true;
    case Qt::Key_F8:
      SpeedButton30Click();
      return true;
    // These stay with the grid, the combo box or the window: moving through the history, choosing
    // a conversion, closing.
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;
    default:
      break;
  }
  const QString text = event->text();
  // Keys that type nothing, such as Shift alone, are passed on.
  if (text.isEmpty()) return false;
  const char32_t ch = text.toUcs4().value(0);
  if (ch == 'D' || ch == 'd') {
    // Toggling the button runs FixedbutClick through its signal, so Calc and the window are
    // updated there.
    Fixedbut->toggle();
  } else if (ch == 'V' || ch == 'v') {
    ConvButClick();
  } else if (const int code = CalcKeyOfChar(ch); code >= 0) {
    SpeedButton6Click(code);
  }
  return true;  // every other character is swallowed
}

// For keys that arrive at the window itself; those for the grid and the combo box are taken
// earlier, in eventFilter.
void TCalcForm::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyPress(event)) TBesideForm::keyPressEvent(event);
}

bool TCalcForm::eventFilter(QObject* watched, QEvent* event) {
  // The window's own keys first: Escape closes on its release, the function keys.
  if (TBesideForm::eventFilter(watched, event)) return true;
  // The combo box is included, so that typing in it works the calculator instead of searching the
  // list.
  if (event->type() == QEvent::KeyPress && (watched == CalcGrid || watched == ConvCB) &&
      FormKeyPress(static_cast<QKeyEvent*>(event)))
    return true;
  if (event->type() == QEvent::KeyPress && watched == CalcGrid) {
    // The cursor keys move through the history: the row they reach becomes the calculator's.
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End: {
        const int before = CalcGrid->Model().Row;
        CalcGrid->PassKeyDown(key->key(), key->modifiers());
        // Only a real move selects: Up on the first row leaves the calculator as it is. The event
        // is then used up, as PassKeyDown has already given the key to the grid.
        if (CalcGrid->Model().Row != before) GridRowChosen(CalcGrid->Model().Row);
        return true;
      }
      case Qt::Key_Escape: return true;  // the window's key, taken on its release
      default: break;
    }
  }
  // The calculator's keys are its own: the grid's key gestures (copying the selection with
  // Ctrl+C, its options with Ctrl+F, marks with the space bar) do not act in it.
  if (event->type() == QEvent::KeyRelease && watched == CalcGrid) return true;
  // The value column must follow the viewport, for example when a vertical scroll bar appears. The
  // event itself still goes on to the viewport.
  if (event->type() == QEvent::Resize && watched == CalcGrid->viewport()) {
    SizeGridColumns();
    CalcGrid->Invalidate();
  }
  return false;
}

}  // namespace kv
