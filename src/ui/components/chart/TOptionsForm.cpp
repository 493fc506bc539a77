// The chart options dialog: building, filling, the bottom buttons, export, printing and
// "TGrafit.set" (the pages are built in TOptionsFormPages.cpp).
#include "ui/components/chart/TOptionsForm.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <utility>

#include "engine/components/chart/GrafItExport.h"
#include "engine/platform/KVWinUtil.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/GrafItPicture.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/print/QtPrintDevice.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

// Edits a chart engine's options on a working copy held in Options. The Bind methods tie a control
// to a getter, stored in fillers_, and a setter; Fill runs the getters when the dialog is first
// shown, and filling_ keeps the setters quiet while the program itself changes controls. "OK"
// copies the working copy back in done, and "Toepassen" applies it with the dialog still open.
// Apart from this, the export and print choices live in Set, read from the file named here by the
// constructor and written back by the destructor.
std::string TOptionsForm::SetFileName() {
  std::string folder = FormHost().ChartSettingsFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + kGrafitSetFileName;
}

TOptionsForm::TOptionsForm(TGrafIt& engine, TGrafitBox* box, QWidget* parent, int startPage)
    : QDialog(parent), Options(engine), startPage_(startPage), box_(box) {
  setWindowTitle(QStringLiteral("Grafiek Opties"));
  setObjectName(QStringLiteral("OptionsForm"));
  setProperty("HelpContext", 3622);
  ReadGrafitSet(SetFileName(), Set);

  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named<QTabWidget>(this, "PageControl1");
  // The pages in the order of their numbers (the options' page numbers and help contexts).
  const std::pair<QWidget* (TOptionsForm::*)(), const char*> pages[] = {
      {&TOptionsForm::BuildTypePage, "Type"},          {&TOptionsForm::BuildTitelsPage, "Titels"},
      {&TOptionsForm::BuildSchaalPage, "Schaal"},      {&TOptionsForm::BuildFontPage, "Font"},
      {&TOptionsForm::BuildSeriesPage, "Series"},      {&TOptionsForm::BuildGridPage, "Gridlijnen en assen"},
      {&TOptionsForm::BuildLegendaPage, "Legenda"},    {&TOptionsForm::BuildKleurenPage, "Kleuren"},
      {&TOptionsForm::BuildTaartPage, "Taart Opties"}, {&TOptionsForm::BuildExportPage, "Exporteren"},
      {&TOptionsForm::BuildPrintPage, "Print"},        {&TOptionsForm::BuildOptiesPage, "Opties"}};
  // The order of this table fixes the tab indexes, which must match the op constants, the help
  // contexts and the page number remembered in Set.
  for (const auto& [build, caption] : pages) PageControl1->addTab((this->*build)(), QString::fromUtf8(caption));
  layout->addWidget(PageControl1, 1);
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this](int page) { setProperty("HelpContext", OptionsPageHelpContext(page)); });

  auto* bottom = new QHBoxLayout;
  OKBut = Named<QPushButton>(this, "OKBut", QStringLiteral("&OK"));
  AnnulerenBut = Named<QPushButton>(this, "AnnulerenBut", QStringLiteral("&Annuleren"));
  ToepassenBut = Named<QPushButton>(this, "ToepassenBut", QStringLiteral("&Toepassen"));
  bottom->addStretch(1);
  // Without this, Enter in an edit field could press one of these buttons, as QDialog does with
  // auto-default buttons.
  for (QPushButton* b : {OKBut, AnnulerenBut, ToepassenBut}) {
    b->setAutoDefault(false);
    bottom->addWidget(b);
  }
  layout->addLayout(bottom);
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  // "&Annuleren" drops the changes, as Escape and the close box do.
  connect(AnnulerenBut, &QPushButton::clicked, this, &QDialog::reject);
  connect(ToepassenBut, &QPushButton::clicked, this, &TOptionsForm::Toepassen);

  // The remembered choices of the export and print pages.
  filling_ = true;
  // filling_ is up during this block, so handlers that test it, such as KeepProportion, do not
  // take the restored values for the user's edits.
  ZwartWitRB->setChecked(Set.BlackWhite);
  InKleurRB->setChecked(!Set.BlackWhite);
  NaarBestandRB->setChecked(Set.ToFile);
  NaarKlembordRB->setChecked(!Set.ToFile);
  VerhoudingCB->setChecked(Set.KeepProportion);
  static constexpr uint8_t kFormats[] = {cpfBitmap, cpfMetafile, cpfEnhancedMetafile, cpfGif, cpfPng};
  // The order of kFormats is that of the FormatRB buttons and must stay equal to the table in
  // ExportFormat, or a saved choice would come back as another format.
  for (int i = 0; i < 5; ++i) FormatRB[i]->setChecked(kFormats[i] == PictureFormatOfSetCode(Set.PictureFormat));
  HoogteEdit->setValue(Set.PrintHeight);
  BreedteEdit->setValue(Set.PrintWidth);
  MargeBovenEdit->setValue(Set.PrintTop);
  MargeLinksEdit->setValue(Set.PrintLeft);
  SchaalPaginaCB->setChecked(Set.PrintScaled);
  PrintZwartWitCB->setChecked(Set.PrintBlackWhite);
  LandscapeRB->setChecked(Set.Landscape);
  PortraitRB->setChecked(!Set.Landscape);
  filling_ = false;
  if (Set.Page > 0) PageControl1->setCurrentIndex(Set.Page);
  PageControl1->setTabVisible(opType, engine.ShowTypePage);
  resize(620, 520);
}

// Saves the export and print choices however the dialog was closed, so "Annuleren" keeps them too.
// The controls can still be read here, because Qt deletes the child widgets in the base class
// destructor, after this body.
TOptionsForm::~TOptionsForm() {
  Set.BlackWhite = ZwartWitRB->isChecked();
  Set.ToFile = NaarBestandRB->isChecked();
  Set.KeepProportion = VerhoudingCB->isChecked();
  Set.PictureFormat = SetCodeOfPictureFormat(ExportFormat());
  Set.PrintHeight = HoogteEdit->value();
  Set.PrintWidth = BreedteEdit->value();
  Set.PrintTop = MargeBovenEdit->value();
  Set.PrintLeft = MargeLinksEdit->value();
  Set.PrintScaled = SchaalPaginaCB->isChecked();
  Set.PrintBlackWhite = PrintZwartWitCB->isChecked();
  Set.Page = PageControl1->currentIndex();
  Set.Landscape = LandscapeRB->isChecked();
  std::error_code ec;
  // The error_code form reports a failure through ec instead of throwing a filesystem error, which
  // must not leave a destructor.
  std::filesystem::create_directories(std::filesystem::path(SetFileName()).parent_path(), ec);
  WriteGrafitSet(SetFileName(), Set);
}

// Finds a chart type button by its "Tag" property; null when no button carries the tag, so callers
// must check.
QToolButton* TOptionsForm::TypeButton(int tag) const {
  for (QToolButton* b : TypeButtons)
    if (b->property("Tag").toInt() == tag) return b;
  return nullptr;
}

// The enhanced metafile is the answer when no format button is checked.
uint8_t TOptionsForm::ExportFormat() const {
  static constexpr uint8_t kFormats[] = {cpfBitmap, cpfMetafile, cpfEnhancedMetafile, cpfGif, cpfPng};
  for (int i = 0; i < 5; ++i)
    if (FormatRB[i]->isChecked()) return kFormats[i];
  return cpfEnhancedMetafile;
}

// ---- Bindings ------------------------------------------------------------------------------------------

void TOptionsForm::BindCheck(QCheckBox* c, std::function<bool()> get, std::function<void(bool)> set) {
  // The getter is kept, not called: the control gets its value when Fill runs the list. Control
  // and functions are captured by value, as the parameters are gone by then.
  fillers_.push_back([c, get]() { c->setChecked(get()); });
  connect(c, &QCheckBox::toggled, this, [this, set](bool on) {
    if (!filling_) set(on);
  });
}

void TOptionsForm::BindSpin(QSpinBox* s, std::function<int()> get, std::function<void(int)> set) {
  fillers_.push_back([s, get]() { s->setValue(get()); });
  // setValue also emits valueChanged, so without the filling_ test, filling the page would write
  // back values, including ones the spin box had clamped to its range.
  connect(s, &QSpinBox::valueChanged, this, [this, set](int v) {
    if (!filling_) set(v);
  });
}

void TOptionsForm::BindCombo(QComboBox* b, std::function<int()> get, std::function<void(int)> set) {
  fillers_.push_back([b, get]() { b->setCurrentIndex(get()); });
  connect(b, &QComboBox::currentIndexChanged, this, [this, set](int i) {
    // Index -1 means that the combo box has no selection; it is not passed on to the setter.
    if (!filling_ && i >= 0) set(i);
  });
}

// The property keeps the TColor number itself, while the style sheet needs a real RGB colour, so
// system colours are looked up in the palette for display.
void TOptionsForm::ShowColor(QPushButton* b, TColor c) {
  const QColor q = ToQColor(c, SystemColorsFromPalette(palette()));
  b->setProperty("Color", static_cast<qlonglong>(c));
  b->setStyleSheet(QStringLiteral("background-color: %1; min-width: 36px;").arg(q.name()));
}

// No filling_ test is needed here, since ShowColor never emits clicked. The click asks the getter
// again, so the picker starts from the present value and not the one of the last filling; a
// cancelled picker changes nothing.
void TOptionsForm::BindColor(QPushButton* b, std::function<TColor()> get, std::function<void(TColor)> set) {
  fillers_.push_back([this, b, get]() { ShowColor(b, get()); });
  connect(b, &QPushButton::clicked, this, [this, b, get, set]() {
    TColor c = get();
    if (!SelectColor(c, CustomColors, this)) return;
    set(c);
    ShowColor(b, c);
  });
}

// Ties a group of radio buttons to one number, the position in r. A number outside the list leaves
// the buttons as they are.
void TOptionsForm::BindRadios(const std::vector<QRadioButton*>& r, std::function<int()> get,
                              std::function<void(int)> set) {
  fillers_.push_back([r, get]() {
    const int i = get();
    if (i >= 0 && i < static_cast<int>(r.size())) r[static_cast<std::size_t>(i)]->setChecked(true);
  });
  for (std::size_t i = 0; i < r.size(); ++i)
    connect(r[i], &QRadioButton::toggled, this, [this, i, set](bool on) {
      // A change of choice sends two signals, off from the old button and on from the new one.
      // Going from button 0 to button 2 therefore calls the setter once, with 2.
      if (on && !filling_) set(static_cast<int>(i));
    });
}

// ---- Filling --------------------------------------------------------------------------------------------

void TOptionsForm::Fill() {
  filling_ = true;
  // Must come before the fillers, so that they read label positions that have been checked.
  Options.ValidateLabelPositions();
  for (auto& f : fillers_) f();
  const int pressed = PressedTypeButton(Options.Settings);
  // The type buttons are not in fillers_; the one whose tag equals the number found from the
  // settings is pressed and the others are released.
  for (QToolButton* b : TypeButtons) b->setChecked(b->property("Tag").toInt() == pressed);
  filling_ = false;
  FillSeriesList();
  ShowScale();
  ShowFont();
  ShowPages();
  OrientationChanged();
}

// The grid page and the pie page take each other's place: a pie chart shows the second, other
// types the first.
void TOptionsForm::ShowPages() {
  const bool pie = Options.Type() == TGChartType::Pie;
  // Taken before the tabs are hidden, because hiding the current tab can make Qt move to another
  // one, and the tests below would then miss the switch.
  const int current = PageControl1->currentIndex();
  PageControl1->setTabVisible(opGrid, !pie);
  PageControl1->setTabVisible(opTaart, pie);
  if (current == opGrid && pie) PageControl1->setCurrentIndex(opTaart);
  if (current == opTaart && !pie) PageControl1->setCurrentIndex(opGrid);
}

void TOptionsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Filled at the first showing only; a later show event, for instance after hiding, would
  // otherwise reset the controls. The requested page is chosen after Fill, since ShowPages decides
  // there which tabs are visible, and it overrides the remembered page. A negative, too large or
  // hidden page leaves the current one.
  if (!property("Filled").toBool()) {
    setProperty("Filled", true);
    Fill();
    if (startPage_ >= 0 && startPage_ < kOptionsPageCount && PageControl1->isTabVisible(startPage_))
      PageControl1->setCurrentIndex(startPage_);
  }
}

// Each way of closing passes here. On "OK" the scale fields are checked first, then collected, and
// only then copied to the engine, so the copy holds the last typed numbers; any other result skips
// CopyBack.
void TOptionsForm::done(int result) {
  // A scale field that holds no number keeps the window open, with its word.
  if (result == QDialog::Accepted && !ScaleTaken()) return;
  CollectScale();
  if (result == QDialog::Accepted) Options.CopyBack();
  QDialog::done(result);
}

void TOptionsForm::Toepassen() {
  if (!ScaleTaken()) return;
  CollectScale();
  Options.Apply();
  if (box_) {
    // repaint paints a visible control at once, while update waits for the event loop. The control
    // lets the engine draw only while ReadyToDraw is set, so the painting must happen before the
    // flag is cleared below; later paints just copy the finished bitmap.
    box_->repaint();
    box_->update();
  }
  Options.Engine.ReadyToDraw = false;
}

// ---- Export and printing ------------------------------------------------------------------------------------

bool TOptionsForm::SaveChart(const std::string& fileName) {
  CollectScale();
  // The export works from the engine, so the working copy goes in first and the picture shows the
  // choices now in the dialog.
  Options.Engine.Settings = Options.Settings;
  Options.Engine.Data = Options.Data;
  uint8_t format = ExportFormat();
  // A given file name decides the format by its extension, over the radio buttons.
  if (!fileName.empty()) format = PictureFormatOfFileName(fileName, cpfEnhancedMetafile);
  const TRect& outer = Options.Engine.OuterRect;
  // Vector pictures keep their fonts at 100 percent; for bitmaps the font scale follows from the
  // asked resolution against the chart's present size on screen.
  const int scale = IsVectorPicture(format)
                        ? 100
                        : ExportFontScale(HorResEdit->value(), VertResEdit->value(), outer.Width(), outer.Height());
  if (box_)
    return ExportChartPicture(*box_, fileName, format, HorResEdit->value(), VertResEdit->value(), scale,
                              ZwartWitRB->isChecked());
  return false;
}

bool TOptionsForm::PrintChart() {
  // The maxima are the page size in millimetres set by OrientationChanged. On a page 297 high, a
  // height of 267 with a top margin of 30 just fits; with 31 the sum is 298 and the user is asked.
  // Declining returns false without printing.
  if ((HoogteEdit->value() + MargeBovenEdit->value() > HoogteEdit->maximum() ||
       BreedteEdit->value() + MargeLinksEdit->value() > BreedteEdit->maximum()) &&
      !AskConfirmation("Grafiek past niet op de pagina met de huidige marges! Doorgaan met printen?"))
    return false;
  if (!box_) return false;
  return PrintChartOnPrinter(*box_, this, MargeLinksEdit->value(), MargeBovenEdit->value(), BreedteEdit->value(),
                             HoogteEdit->value(), PrintZwartWitCB->isChecked(), Printer);
}

void TOptionsForm::OrientationChanged() {
  // The form's own Printer is used when one is set, otherwise the printer shared by the program,
  // whose orientation this call then changes.
  QPrinter& printer = Printer ? *Printer : ProgramPrinter();
  printer.setPageOrientation(LandscapeRB->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Read after the orientation is set, because the full page turns with it: A4 gives 210 by 297 in
  // portrait and 297 by 210 in landscape.
  const QRectF page = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  // The former value is restored at the end instead of false, so a call made during a filling does
  // not switch the handlers on too early.
  const bool was = filling_;
  filling_ = true;
  // The maxima come before the values, since a spin box clamps setValue to its range. setMaximum
  // also lowers a value that no longer fits the turned page.
  HoogteEdit->setMaximum(std::max(kPrintSizeMin, static_cast<int>(std::lround(page.height()))));
  BreedteEdit->setMaximum(std::max(kPrintSizeMin, static_cast<int>(std::lround(page.width()))));
  if (SchaalPaginaCB->isChecked()) {
    // Page scaling leaves 30 mm of the page in both directions: A4 portrait gives a height of 267
    // and a width of 180.
    HoogteEdit->setValue(HoogteEdit->maximum() - 30);
    BreedteEdit->setValue(BreedteEdit->maximum() - 30);
  }
  filling_ = was;
}

// Recomputes the other resolution field from the chart's present proportions. Setting that field
// emits its own change signal, so filling_ is raised to stop the two fields from answering each
// other.
void TOptionsForm::KeepProportion(bool horizontalChanged) {
  if (filling_ || !VerhoudingCB->isChecked()) return;
  const TRect& outer = Options.Engine.OuterRect;
  filling_ = true;
  if (horizontalChanged)
    VertResEdit->setValue(ProportionalOther(HorResEdit->value(), outer.Width(), outer.Height()));
  else
    HorResEdit->setValue(ProportionalOther(VertResEdit->value(), outer.Height(), outer.Width()));
  filling_ = false;
}

// ---- Entry ----------------------------------------------------------------------------------------------------

bool ShowChartOptions(TGrafitBox& box, int page, QWidget* parent) {
  // Runs the dialog on the control's own engine and returns true for "OK".
  TGrafIt& g = box.GrafIt();
  bool ok;
  {
    // The inner block destroys the form, which also writes the remembered choices, before the
    // engine is scaled again.
    TOptionsForm form(g, &box, parent ? parent : box.window(), page);
    ok = form.exec() == QDialog::Accepted;
  }
  // Done after a cancel as well, because "Toepassen" leaves ReadyToDraw false and SaveChart
  // replaces the engine's settings and data while the dialog is open.
  g.CheckAndScale(true);
  box.update();
  return ok;
}

}  // namespace kv
