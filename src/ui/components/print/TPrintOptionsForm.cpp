/*
 * Lets the user set the options of a print job and shows an estimate of its size. The constructor
 * builds the controls with provisional values; the first show loads the real ones from Settings.
 * From then on a changed margin, page scale or check box goes through UpdateEstimate, which stores
 * the controls into Settings and has the engine compute the text from them. The orientation has no
 * control of its own: it lives in the device, and Controls() reads it there. The print button
 * stores once more and accepts.
 */
#include "ui/components/print/TPrintOptionsForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/components/print/KVPrintDevice.h"
#include "engine/components/print/KVPrintEngine.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

namespace kv {
namespace {

// The range is set before the value, since a spin box clamps its value to the range it has at that
// moment; the default range ends at 99, so a value of 100 set first would become 99.
QSpinBox* PrintOptionsFormUpDown(const char* name, int lo, int hi, int value, QWidget* parent) {
  auto* s = Named<QSpinBox>(parent, name);
  s->setRange(lo, hi);
  s->setSingleStep(5);
  s->setValue(value);
  // The value changes by the arrows or when the edit is left, not at every typed key.
  s->setKeyboardTracking(false);
  return s;
}

}  // namespace

// The values given to the controls here, such as 25 for the margins and 100 for the scales, last
// until LoadSettings replaces them. The signals are connected at the end, so building the form
// does not run the handlers.
TPrintOptionsForm::TPrintOptionsForm(TPrintDevice& device, const TPrintOptionsJob& job, QWidget* parent)
    : QDialog(parent),
      Settings(job.Settings),
      device_(device),
      estimator_(job.Estimator),
      firstPageHeaderPx_(job.FirstPageHeaderPx),
      nextPageHeaderPx_(job.NextPageHeaderPx) {
  setProperty("HelpContext", 8030);
  setObjectName("PrintOptionsForm");
  setWindowTitle("Print Opties");
  auto* top = new QVBoxLayout(this);

  auto* printer = Named<QGroupBox>(this, "PrinterPanel");
  auto* pg = new QGridLayout(printer);
  PrinterLabel = new QLabel("Geselecteerde Printer:", printer);
  PrinterName = Named<QLabel>(printer, "PrinterName");
  OrientationLabel = new QLabel("Oriëntatie:", printer);
  Orientation = Named<QLabel>(printer, "Orientation");
  PrinterSetupBut = Named<QPushButton>(printer, "PrinterSetupBut", "&Printer Instellingen");
  pg->addWidget(PrinterLabel, 0, 0);
  pg->addWidget(PrinterName, 0, 1);
  pg->addWidget(OrientationLabel, 1, 0);
  pg->addWidget(Orientation, 1, 1);
  pg->addWidget(PrinterSetupBut, 2, 0, 1, 2);
  auto* margins = new QGroupBox("Print Marges in mm", printer);
  auto* mg = new QGridLayout(margins);
  LMarginUD = PrintOptionsFormUpDown("LMarginUD", kMinMargin, kMaxMargin, 25, margins);
  RMarginUD = PrintOptionsFormUpDown("RMarginUD", kMinMargin, kMaxMargin, 25, margins);
  TMarginUD = PrintOptionsFormUpDown("TMarginUD", kMinMargin, kMaxMargin, 25, margins);
  BMarginUD = PrintOptionsFormUpDown("BMarginUD", kMinMargin, kMaxMargin, 25, margins);
  mg->addWidget(new QLabel("Links", margins), 0, 0);
  mg->addWidget(LMarginUD, 0, 1);
  mg->addWidget(new QLabel("Rechts", margins), 0, 2);
  mg->addWidget(RMarginUD, 0, 3);
  mg->addWidget(new QLabel("Boven", margins), 1, 0);
  mg->addWidget(TMarginUD, 1, 1);
  mg->addWidget(new QLabel("Onder", margins), 1, 2);
  mg->addWidget(BMarginUD, 1, 3);
  pg->addWidget(margins, 0, 2, 3, 1);
  top->addWidget(printer);

  SelectionPanel = Named<QGroupBox>(this, "SelectionPanel");
  auto* sl = new QVBoxLayout(SelectionPanel);
  PrintSelectionCB = Named<QCheckBox>(SelectionPanel, "PrintSelectionCB", "Selectie printen");
  AutoSelectionCB = Named<QCheckBox>(SelectionPanel, "AutoSelectionCB", "Automatische selectie");
  AutoSelectionCB->setToolTip("Selecteert automatisch het gebied met gevulde cellen");
  sl->addWidget(PrintSelectionCB);
  sl->addWidget(AutoSelectionCB);
  top->addWidget(SelectionPanel);

  FontPanel = Named<QGroupBox>(this, "FontPanel");
  auto* fl = new QHBoxLayout(FontPanel);
  // Radio buttons exclude each other among children of the same parent. This pair sits in
  // FontPanel and the page pair in PagePanel, so the two choices stay independent.
  FontAutoRB = Named<QRadioButton>(FontPanel, "FontAutoRB", "Automatisch");
  FontRB = Named<QRadioButton>(FontPanel, "FontRB", "Font");
  FontUD = PrintOptionsFormUpDown("FontUD", kMinFontPercent, kMaxFontPercent, 100, FontPanel);
  FontUD->setToolTip("Fontschaal, verklein deze als de tekst niet in de cellen past.");
  FontPctLabel = Named<QLabel>(FontPanel, "FontPctLabel", "% ");
  fl->addWidget(FontAutoRB);
  fl->addWidget(FontRB);
  fl->addWidget(FontUD);
  fl->addWidget(FontPctLabel);
  top->addWidget(FontPanel);

  HeadersPanel = Named<QGroupBox>(this, "HeadersPanel");
  auto* hl = new QVBoxLayout(HeadersPanel);
  PrintHeadersCB = Named<QCheckBox>(HeadersPanel, "PrintHeadersCB", "Kolomkoppen (op elke pagina) printen");
  PrintHeadersCB->setChecked(true);
  hl->addWidget(PrintHeadersCB);
  top->addWidget(HeadersPanel);

  PagePanel = Named<QGroupBox>(this, "PagePanel");
  auto* gl = new QGridLayout(PagePanel);
  OnePageRB = Named<QRadioButton>(PagePanel, "OnePageRB", "Naar 1 pagina breed schalen");
  ManualRB = Named<QRadioButton>(PagePanel, "ManualRB", "Handmatig schalen");
  PageUD = PrintOptionsFormUpDown("PageUD", kMinPagePercent, kMaxPagePercent, 100, PagePanel);
  EstimateLabel = Named<QLabel>(PagePanel, "EstimateLabel", "%");
  CellsLabel = Named<QLabel>(PagePanel, "CellsLabel", "Cellen");
  AutoFitCB = Named<QCheckBox>(PagePanel, "AutoFitCB", "Kolombreedtes optimaliseren");
  OnePageRB->setChecked(true);
  gl->addWidget(OnePageRB, 0, 0, 1, 3);
  gl->addWidget(AutoFitCB, 1, 1, 1, 2);
  gl->addWidget(ManualRB, 2, 0);
  gl->addWidget(PageUD, 2, 1);
  gl->addWidget(EstimateLabel, 2, 2);
  gl->addWidget(CellsLabel, 3, 0);
  top->addWidget(PagePanel);

  auto* bottom = Named<QWidget>(this, "BottomPanel");
  auto* bl = new QHBoxLayout(bottom);
  CancelBut = Named<QPushButton>(bottom, "CancelBut", "&Annuleren");
  PrintBut = Named<QPushButton>(bottom, "PrintBut", "&Printen starten");
  PrintBut->setDefault(true);
  bl->addStretch();
  bl->addWidget(CancelBut);
  bl->addWidget(PrintBut);
  top->addWidget(bottom);
  top->setSizeConstraint(QLayout::SetFixedSize);  // fixed border: the size follows the shown panels

  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  // Storing comes before accept(), because the caller copies Settings as soon as exec() returns.
  connect(PrintBut, &QPushButton::clicked, this, [this] {
    StoreSettings();
    accept();
  });
  // The printer's own dialog can change printer, paper and orientation, so the labels and the
  // estimate are both refreshed, also after a cancel.
  connect(PrinterSetupBut, &QPushButton::clicked, this, [this] {
    device_.Setup();
    ShowPrinter();
    UpdateEstimate();
  });
  // A switch within a pair fires toggled twice, once for the button going off and once for the one
  // going on. UpdateEnabled works from the current state, so running it again does no harm.
  for (QRadioButton* rb : {FontAutoRB, FontRB, OnePageRB, ManualRB})
    connect(rb, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  // The clicked signal comes from the user and not from setChecked, so loading the settings does
  // not set off an estimate for these boxes.
  for (QCheckBox* cb : {PrintSelectionCB, AutoSelectionCB, PrintHeadersCB})
    connect(cb, &QCheckBox::clicked, this, [this] { UpdateEstimate(); });
  // A margin's up-down clicked, the page up-down clicked, or a margin edit left: a new estimate.
  for (QSpinBox* ud : {LMarginUD, RMarginUD, TMarginUD, BMarginUD, PageUD})
    connect(ud, &QSpinBox::valueChanged, this, [this] { UpdateEstimate(); });
  // The spin box reports a typed value when its edit is left. Watching the line edit inside it
  // lets eventFilter react to each key.
  PageUD->findChild<QLineEdit*>()->installEventFilter(this);
}

// Takes a snapshot of the controls. The Show... fields are not filled here; LoadSettings reads
// them after LoadPrintOptions has run.
TPrintOptionsControls TPrintOptionsForm::Controls() const {
  TPrintOptionsControls c;
  c.LeftMargin = LMarginUD->value();
  c.RightMargin = RMarginUD->value();
  c.TopMargin = TMarginUD->value();
  c.BottomMargin = BMarginUD->value();
  c.Portrait = device_.Portrait();
  c.FontAutomatic = FontAutoRB->isChecked();
  c.FontPercent = FontUD->value();
  c.OnePageWide = OnePageRB->isChecked();
  c.PagePercent = PageUD->value();
  c.AutoFitColumns = AutoFitCB->isChecked();
  c.PrintSelection = PrintSelectionCB->isChecked();
  c.AutoSelection = AutoSelectionCB->isChecked();
  c.PrintHeaders = PrintHeadersCB->isChecked();
  return c;
}

void TPrintOptionsForm::LoadSettings() {
  // Setting a margin or the page scale fires valueChanged and so UpdateEstimate. With the flag off
  // that returns at once; otherwise half-loaded controls would be stored into Settings and an
  // estimate made for each change.
  estimateOn_ = false;
  // The current control values are the starting point, so a field that LoadPrintOptions leaves
  // alone keeps what its control shows.
  TPrintOptionsControls c = Controls();
  LoadPrintOptions(Settings, c);
  LMarginUD->setValue(c.LeftMargin);
  RMarginUD->setValue(c.RightMargin);
  TMarginUD->setValue(c.TopMargin);
  BMarginUD->setValue(c.BottomMargin);
  // The device has to know the orientation before ShowPrinter and UpdateEstimate below, which read
  // it and the page size from there.
  device_.SetPortrait(c.Portrait);
  FontPanel->setVisible(c.ShowFontPanel);
  FontUD->setValue(c.FontPercent);
  (c.FontAutomatic ? FontAutoRB : FontRB)->setChecked(true);
  PagePanel->setVisible(c.ShowPagePanel);
  PageUD->setValue(c.PagePercent);
  (c.OnePageWide ? OnePageRB : ManualRB)->setChecked(true);
  AutoFitCB->setVisible(c.ShowAutoFit);
  AutoFitCB->setChecked(c.AutoFitColumns);
  SelectionPanel->setVisible(c.ShowSelectionPanel);
  PrintSelectionCB->setChecked(c.PrintSelection);
  AutoSelectionCB->setVisible(c.ShowAutoSelection);
  AutoSelectionCB->setChecked(c.AutoSelection);
  HeadersPanel->setVisible(c.ShowHeadersPanel);
  PrintHeadersCB->setChecked(c.PrintHeaders);
  // Called explicitly because a radio button that was already checked does not fire toggled.
  UpdateEnabled();
  ShowPrinter();
  estimateOn_ = true;
  UpdateEstimate();
  // Set here and not in showEvent, so a direct call of LoadSettings before the first show counts
  // as the loading too.
  loaded_ = true;
}

void TPrintOptionsForm::StoreSettings() { StorePrintOptions(Controls(), Settings); }

// Greys out the inputs that the chosen radio buttons make irrelevant; the rules themselves are in
// TPrintOptionsControls.
void TPrintOptionsForm::UpdateEnabled() {
  const TPrintOptionsControls c = Controls();
  PageUD->setEnabled(c.PagePercentEnabled());
  EstimateLabel->setEnabled(c.PagePercentEnabled());
  AutoFitCB->setEnabled(c.AutoFitEnabled());
  FontUD->setEnabled(c.FontPercentEnabled());
  FontPctLabel->setEnabled(c.FontPercentEnabled());
}

void TPrintOptionsForm::ShowPrinter() {
  PrinterName->setText(QStr(device_.PrinterName()));
  Orientation->setText(device_.Portrait() ? "Staand" : "Liggend");
}

void TPrintOptionsForm::UpdateEstimate() {
  if (!estimateOn_) return;
  // The estimate is computed from Settings, so the controls go in first. Settings therefore
  // changes while the dialog is still open; after a cancel RunPrintOptions does not copy it.
  StoreSettings();
  // Whole pixels per millimetre: 4724 pixels over 200 mm gives 23. A page width of 0 mm would
  // divide by zero and yields 1 instead, and a very coarse device is also raised to 1.
  const int p = device_.PageWidthMM() > 0 ? std::max(1, device_.PageWidth() / device_.PageWidthMM()) : 1;
  EstimateLabel->setText(QStr(PrintEstimateText(estimator_, device_.PageWidth(), device_.PageHeight(), Settings,
                                                nextPageHeaderPx_, firstPageHeaderPx_, p)));
}

void TPrintOptionsForm::showEvent(QShowEvent* event) {
  // Loads at the first show only; hiding and showing the dialog again keeps what the user has
  // chosen.
  if (!loaded_) LoadSettings();
  QDialog::showEvent(event);
}

bool TPrintOptionsForm::eventFilter(QObject* watched, QEvent* event) {
  // At the release of a key the edit already holds the new text, which it does not yet at the
  // press.
  if (event->type() == QEvent::KeyRelease && watched == PageUD->findChild<QLineEdit*>()) {
    int value = 0;
    if (TypedPagePercent(StdStr(PageUD->findChild<QLineEdit*>()->text()), value)) {
      PageUD->setValue(value);
      // A changed value has already updated the estimate through valueChanged; this call covers a
      // typed number equal to the current one.
      UpdateEstimate();
    }
  }
  // The event is passed on, so the line edit still handles the key itself.
  return QDialog::eventFilter(watched, event);
}

}  // namespace kv
