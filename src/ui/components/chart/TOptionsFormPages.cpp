// The twelve pages of the chart options dialog and their rules (see TOptionsForm.h).
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/components/chart/GrafItExport.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/EditFields.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/chart/TGrafDataUnit.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/chart/TOptionsForm.h"
#include "ui/components/chart/TSerieOrderForm.h"
#include "ui/components/print/QtPrintDevice.h"
#include "ui/platform/QtCanvas.h"
#include "ui/platform/KVWidgetUtil.h"

namespace kv {
namespace {

// An underlined caption that acts on all series.
QPushButton* Underlined(QWidget* parent, const char* text, const char* name) {
  // The name goes to NoDefaultButton so the button can be found by it. The text is decoded as
  // UTF-8, so captions with accents have to be written in that encoding here.
  QPushButton* b = NoDefaultButton(parent, name, QString::fromUtf8(text));
  // Flat drops the raised frame, so the caption reads like the plain labels beside it and the
  // underline is what marks it as clickable.
  b->setFlat(true);
  // font() gives back the widget's font as a value to read. The underline takes effect only after
  // the changed copy is handed back with setFont.
  QFont f = b->font();
  f.setUnderline(true);
  b->setFont(f);
  return b;
}
// Entries are captions counting up from `from`, while the bindings work with the index. With
// `from` 1, index i stands for the number i + 1: style 3 sits at index 2. That is why the getters
// on these pages subtract 1 and the setters add 1. A list starting elsewhere would need another
// offset.
QComboBox* NumberList(QWidget* parent, const char* name, int from, int to) {
  auto* b = Named<QComboBox>(parent, name);
  for (int i = from; i <= to; ++i) b->addItem(QString::number(i));
  return b;
}
// Turns the int numbers of series and loop counters into an index for the arrays and tables. A
// negative number would become a huge index, so callers pass zero or more.
std::size_t I(int s) { return static_cast<std::size_t>(s); }

}  // namespace

// Binds a check box to a switch in a settings record. The lambdas keep the record's address, not a
// copy, so the record must stay in place as long as the dialog lives; the callers pass parts of
// Options, a member of the dialog. Any value but 0 shows as ticked, and ticking stores the bool
// converted to the field's type, 1 or 0.
template <class R, class T>
void TOptionsForm::BindField(QCheckBox* c, R& record, T R::*field) {
  R* r = &record;
  BindCheck(c, [r, field]() { return r->*field != 0; }, [r, field](bool on) { r->*field = on; });
}

// Binds a spin box to a number. The value is cast to the field's own type without a check, so the
// range given to NamedSpin has to fit that type. The record is held by address, as with the check
// box version.
template <class R, class T>
void TOptionsForm::BindField(QSpinBox* s, R& record, T R::*field) {
  R* r = &record;
  BindSpin(s, [r, field]() { return static_cast<int>(r->*field); },
           [r, field](int v) { r->*field = static_cast<T>(v); });
}

// Binds a colour button to a TColor field. Unlike the other two versions the field type is fixed,
// so the colour passes both ways without a cast.
template <class R>
void TOptionsForm::BindField(QPushButton* b, R& record, TColor R::*field) {
  R* r = &record;
  BindColor(b, [r, field]() { return r->*field; }, [r, field](TColor c) { r->*field = c; });
}

// ---- Type ------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildTypePage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  struct B { int tag; const char* name; const char* text; };
  // The order of the entries fixes the place on the page, three to a row: entry 4 (BarOverlapBut)
  // lands in row 1, column 1. Twelve entries fill rows 0 to 3, and row 4 takes the spare height
  // below. A thirteenth entry would fall into that stretched row.
  static const B kButtons[] = {
      {tbXYLines, "XYLinesBut", "XY lijnen"},          {tbXYMarkers, "XYMarkersBut", "XY markers"},
      {tbXYLinesMarkers, "XYLinesMarkersBut", "XY lijnen en markers"},
      {tbBarNormaal, "BarNormaalBut", "Normaal"},      {tbBarOverlap, "BarOverlapBut", "Overlap"},
      {tbBarGestapeld, "BarGestapeldBut", "Gestapeld"}, {tbLijnen, "LijnenBut", "Lijnen"},
      {tbLijnenGestapeld, "LijnenGestapeldBut", "Lijnen gestapeld"},
      {tbGebiedGestapeld, "GebiedGestapeldBut", "Gebied gestapeld"}, {tbPie, "PieBut", "Taart"},
      {tbBarPerc, "BarPercBut", "Bar 100%"},           {tbGebiedPerc, "GebiedPercBut", "Gebied 100%"}};
  int i = 0;
  for (const B& b : kButtons) {
    auto* t = new QToolButton(page);
    t->setObjectName(QString::fromUtf8(b.name));
    t->setText(QString::fromUtf8(b.text));
    t->setCheckable(true);
    // The tag is kept on the button itself so that the refusal branch below can compare it with
    // PressedTypeButton without going back to the table.
    t->setProperty("Tag", b.tag);
    t->setMinimumSize(120, 48);
    grid->addWidget(t, i / 3, i % 3);
    ++i;
    TypeButtons.push_back(t);
    // The button and its tag are captured by value, because the loop variables are gone by the
    // time of a click.
    connect(t, &QToolButton::clicked, this, [this, t, tag = b.tag]() {
      if (filling_) return;
      // The scale fields may hold typed text that is not in the copies yet. It is taken over
      // first, because the Fill after an accepted change writes the fields anew from the copies
      // and the text would be lost.
      CollectScale();
      if (!Options.ChooseType(tag)) {
        // A refused change releases the button and changes nothing.
        t->setChecked(false);
        // A checkable button has already flipped its state when clicked arrives, so the row no
        // longer matches the settings. The tag that belongs to the unchanged settings is asked for
        // and each button is set from it. Nothing makes these buttons exclude one another by
        // themselves.
        const int pressed = PressedTypeButton(Options.Settings);
        for (QToolButton* o : TypeButtons) o->setChecked(o->property("Tag").toInt() == pressed);
        return;
      }
      // The chart type decides which controls on other pages are shown or enabled, so the whole
      // dialog is filled again and not just this page.
      Fill();
    });
  }
  grid->setRowStretch(4, 1);
  return page;
}

// ---- Titels ------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildTitelsPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  static const char* kCaptions[] = {"Hoofdtitel", "Subtitel", "X-as", "Linker Y-as", "Rechter Y-as"};
  static const char* kNames[] = {"HoofdtitelEdit", "SubtitelEdit", "XAsEdit", "LinkerYAsEdit", "RechterYAsEdit"};
  // Pointers to members, in the same order as kCaptions, kNames and TitleEdits. Index 3, for
  // example, ties "Linker Y-as", LinkerYAsEdit and YTitle together. An entry moved in one table
  // has to move in the others too, or a title ends up in another field.
  static std::string TGraphTitles::*const kFields[] = {&TGraphTitles::Header1, &TGraphTitles::Header2,
                                                         &TGraphTitles::XTitle, &TGraphTitles::YTitle,
                                                         &TGraphTitles::Y2Title};
  for (int i = 0; i < 5; ++i) {
    auto* caption = new QLabel(QString::fromUtf8(kCaptions[i]), page);
    DefaultTitleLabels[I(i)] = new QLabel(page);
    // Disabled, so the standard title looks greyed above the field that overrides it.
    DefaultTitleLabels[I(i)]->setEnabled(false);
    TitleEdits[I(i)] = NamedEdit(page, kNames[i], kChartTitleLength);
    v->addWidget(caption);
    v->addWidget(DefaultTitleLabels[I(i)]);
    v->addWidget(TitleEdits[I(i)]);
    auto field = kFields[i];
    // The filler looks up both titles when it runs, so titles that came in with a loaded settings
    // file show after the next fill. The index and member pointer are copied because the loop has
    // ended by then.
    fillers_.push_back([this, i, field]() {
      DefaultTitleLabels[I(i)]->setText(QString::fromStdString(Options.Data.DefaultTitles.*field));
      TitleEdits[I(i)]->setText(QString::fromStdString(Options.Data.UserTitles.*field));
    });
    // editingFinished comes on Enter or when the field loses focus, not per key, so until then the
    // copy still holds the former title. setText does not emit it, which is why no filling_ test
    // is needed here.
    connect(TitleEdits[I(i)], &QLineEdit::editingFinished, this, [this, i, field]() {
      Options.Data.UserTitles.*field = TitleEdits[I(i)]->text().toStdString();
    });
  }
  v->addWidget(new QLabel(QStringLiteral("Hier kunt u optioneel de standaard Titels, die boven de invoervelden "
                                         "getoond worden, overschrijven."),
                          page));
  v->addStretch(1);
  return page;
}

// ---- Schaal ------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildSchaalPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  XAsBut = NoDefaultButton(page, "XAsBut", "X-As");
  LinkerYBut = NoDefaultButton(page, "LinkerYBut", "Linker Y-As");
  RechterYBut = NoDefaultButton(page, "RechterYBut", "Rechter Y-As");
  // The three buttons act as a choice of one, but they do not exclude each other by themselves:
  // ShowScale sets all three from Options.Axis, which also corrects the state a click has just
  // flipped.
  for (QPushButton* b : {XAsBut, LinkerYBut, RechterYBut}) b->setCheckable(true);
  g->addWidget(XAsBut, 0, 0);
  g->addWidget(LinkerYBut, 0, 1);
  g->addWidget(RechterYBut, 0, 2);
  AutomatischCB = Named<QCheckBox>(page, "AutomatischCB", "Automatisch");
  NulpuntCB = Named<QCheckBox>(page, "NulpuntCB", "Toon nulpunt");
  LogCB = Named<QCheckBox>(page, "LogCB", "Logaritmisch");
  MachtCB = Named<QCheckBox>(page, "MachtCB", "Gebruik Macht");
  MachtEdit = NamedSpin(page, "MachtEdit", -100, 100);
  g->addWidget(AutomatischCB, 1, 0);
  g->addWidget(NulpuntCB, 1, 1);
  g->addWidget(LogCB, 1, 2);
  g->addWidget(MachtCB, 2, 0);
  g->addWidget(MachtEdit, 2, 1);
  MinEdit = NamedEdit(page, "MinEdit", 40);
  MaxEdit = NamedEdit(page, "MaxEdit", 40);
  StapEdit = NamedEdit(page, "StapEdit", 40);
  KleineStapEdit = NamedEdit(page, "KleineStapEdit", 40);
  for (QLineEdit* e : {MinEdit, MaxEdit, StapEdit, KleineStapEdit}) NumberField(e);
  const char* labels[] = {"Minimum", "Maximum", "Stap", "Kleine stap"};
  QLineEdit* edits[] = {MinEdit, MaxEdit, StapEdit, KleineStapEdit};
  // The four number fields take rows 3 to 6. The data minimum and maximum are then placed in
  // column 2 of rows 3 and 4, beside the Minimum and Maximum fields.
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(QString::fromUtf8(labels[i]), page);
    l->setBuddy(edits[i]);
    g->addWidget(l, 3 + i, 0);
    g->addWidget(edits[i], 3 + i, 1);
  }
  DataMinLabel = Named<QLabel>(page, "DataMinLabel");
  DataMaxLabel = Named<QLabel>(page, "DataMaxLabel");
  g->addWidget(DataMinLabel, 3, 2);
  g->addWidget(DataMaxLabel, 4, 2);
  DatumCB = Named<QCheckBox>(page, "DatumCB", "Weergeven als tijd/datum");
  UseDateFmtCB = Named<QCheckBox>(page, "UseDateFmtCB", "Gebruik Datum Formaat");
  UseTimeFmtCB = Named<QCheckBox>(page, "UseTimeFmtCB", "Gebruik Tijd Formaat");
  DateFmtEdit = NamedEdit(page, "DateFmtEdit", kChartFormatLength);
  TimeFmtEdit = NamedEdit(page, "TimeFmtEdit", kChartFormatLength);
  DateHintLabel = new QLabel(page);
  SortXCB = Named<QCheckBox>(page, "SortXCB", "Punten op X waarden sorteren");
  Naar100CB = Named<QCheckBox>(page, "Naar100CB", "Naar 100% schalen");
  AutoXYBut = NoDefaultButton(page, "AutoXYBut", "Auto-XY");
  TipBut = NoDefaultButton(page, "TipBut", "Tip");
  // Rows are counted by hand: three rows from 7 fill 7 to 9, the hint takes 10, the next two take
  // 11 and 12, and row 13 stretches. A row added here shifts the numbers in the lines that follow.
  AddGridRows(g, page, {{DatumCB, nullptr}, {UseDateFmtCB, DateFmtEdit}, {UseTimeFmtCB, TimeFmtEdit}}, 7);
  g->addWidget(DateHintLabel, 10, 0, 1, 3);
  AddGridRows(g, page, {{SortXCB, Naar100CB}, {AutoXYBut, TipBut}}, 11);
  g->setRowStretch(13, 1);

  // The axes are numbered 1 for X, 2 for the left Y axis and 3 for the right Y axis. ShowScale
  // tests Options.Axis against the same numbers.
  connect(XAsBut, &QPushButton::clicked, this, [this]() { ChooseAxis(1); });
  connect(LinkerYBut, &QPushButton::clicked, this, [this]() { ChooseAxis(2); });
  connect(RechterYBut, &QPushButton::clicked, this, [this]() { ChooseAxis(3); });
  // These two switches decide which other fields can be edited, so the axis is stored and shown
  // again at once. NulpuntCB and MachtCB have no handler of their own on this page: their state is
  // picked up by the next CollectScale. The filling_ test stops the setChecked calls inside
  // ShowScale from starting a new round.
  for (QCheckBox* c : {AutomatischCB, LogCB})
    connect(c, &QCheckBox::toggled, this, [this]() {
      if (filling_) return;
      CollectScale();
      ShowScale();
    });
  // An exponent changed by the user means it should be used, so the check box is ticked along with
  // it. While ShowScale sets the value the box has to be left alone, otherwise showing an axis
  // that has no exponent in use would tick it.
  connect(MachtEdit, &QSpinBox::valueChanged, this, [this]() {
    if (!filling_) MachtCB->setChecked(true);
  });
  // The fields are collected while XAsDateTime still has the value under which they were filled.
  // Only then does the mode change, and ShowScale writes the fields again for the new mode.
  connect(DatumCB, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    CollectScale();
    Options.Settings.XAsDateTime = on ? 1 : 0;
    ShowScale();
  });
  // Date format and time format exclude each other. Switching this one on clears the other in the
  // settings, and ShowScale then shows that in the other check box. Switching it off leaves the
  // other as it is, so both can be off together.
  connect(UseDateFmtCB, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    CollectScale();
    Options.Settings.UseDateFormat = on ? 1 : 0;
    if (on) Options.Settings.UseTimeFormat = 0;
    ShowScale();
  });
  // The mirror of the date format switch: on clears UseDateFormat, off touches only its own
  // setting.
  connect(UseTimeFmtCB, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    CollectScale();
    Options.Settings.UseTimeFormat = on ? 1 : 0;
    if (on) Options.Settings.UseDateFormat = 0;
    ShowScale();
  });
  // The cut is made on the UTF-8 text, so kChartFormatLength counts bytes here; a letter with an
  // accent takes two of them.
  connect(DateFmtEdit, &QLineEdit::editingFinished, this,
          [this]() { Options.Settings.DateFormat = DateFmtEdit->text().toStdString().substr(0, kChartFormatLength); });
  // The time format is kept in another form than it is typed. StoredTimeFormat converts it on the
  // way in and ShowScale uses ShownTimeFormat on the way out, so the two have to stay each other's
  // counterpart.
  connect(TimeFmtEdit, &QLineEdit::editingFinished, this, [this]() {
    Options.Settings.TimeFormat = TChartOptions::StoredTimeFormat(TimeFmtEdit->text().toStdString());
  });
  // No other control on the page depends on sorting, so storing the switch is enough and the page
  // is not shown again.
  connect(SortXCB, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) Options.Settings.SortOnX = on ? 1 : 0;
  });
  // Scaling to 100% locks the automatic, zero point and logarithmic boxes, which is why the page
  // is shown again after the switch is stored.
  connect(Naar100CB, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    CollectScale();
    Options.Settings.StackedTo100 = on ? 1 : 0;
    ShowScale();
  });
  // What was typed is stored before AutoXY changes the scaling. In the other order, collecting
  // would write the old field texts over the new scaling.
  connect(AutoXYBut, &QPushButton::clicked, this, [this]() {
    CollectScale();
    Options.AutoXY();
    ShowScale();
  });
  connect(TipBut, &QPushButton::clicked, this, []() {
    ShowInformation("Door met de linker muistoets ingedrukt een gebied te selecteren, kan men op een deel van de "
                    "grafiek inzoomen. De <Shift Linker Muistoets> combinatie zet de schaling op automatisch.");
  });
  // (A category axis takes whole point numbers from 1 to the last point only: anything else is
  // refused with its field's name when the scale is applied, AxisFieldsTaken.)
  return page;
}

// The order matters: CollectScale stores the fields under Options.Axis, so it has to run while
// that still names the axis on screen. Going from axis 1 to 2 with the first two lines swapped
// would store the X scale in the left Y axis.
void TOptionsForm::ChooseAxis(int axis) {
  CollectScale();
  Options.Axis = axis;
  ShowScale();
}

// Hands the automatic switch and the four number texts to AxisFieldsTaken and passes its answer
// on. Nothing is stored here; that is the work of CollectScale. Only the axis on screen is tested,
// and a null MinEdit counts as accepted.
bool TOptionsForm::ScaleTaken() {
  if (!MinEdit) return true;
  TAxisFields f;
  f.Auto = AutomatischCB->isChecked();
  f.Min = MinEdit->text().toStdString();
  f.Max = MaxEdit->text().toStdString();
  f.Step = StapEdit->text().toStdString();
  f.MinorStep = KleineStapEdit->text().toStdString();
  return Options.AxisFieldsTaken(Options.Axis, f);
}

// Reads the complete state of the scale controls and stores it under the axis that is on screen.
// The numbers go along as text, so turning them into values is left to CollectAxis. Handlers call
// this before they change a setting or the axis, because ShowScale afterwards overwrites the
// fields.
void TOptionsForm::CollectScale() {
  if (!MinEdit) return;
  TAxisFields f;
  f.Auto = AutomatischCB->isChecked();
  f.Zero = NulpuntCB->isChecked();
  f.Log = LogCB->isChecked();
  f.UseExp = MachtCB->isChecked();
  f.Exp = MachtEdit->value();
  f.Min = MinEdit->text().toStdString();
  f.Max = MaxEdit->text().toStdString();
  f.Step = StapEdit->text().toStdString();
  f.MinorStep = KleineStapEdit->text().toStdString();
  Options.CollectAxis(Options.Axis, f);
}

// Shows the axis in Options.Axis in three steps: it first corrects choices the chart type does not
// allow, then fills the controls with filling_ set, and finally decides what is enabled and
// visible. The last step reads check boxes that the second has filled, so the steps cannot change
// places.
void TOptionsForm::ShowScale() {
  TChartOptions& o = Options;
  const TGChartType t = o.Type();
  const bool stacked = o.Stacked();
  // A stacked chart offers no right Y axis: the choice falls back to the left one here and the
  // button is disabled further down.
  if (stacked && o.Axis == 3) o.Axis = 2;
  // Besides XY charts no type can show its X axis as dates, so the flag is cleared as soon as that
  // axis is shown. This writes to the copies, and it happens before ShowAxis builds the field
  // texts.
  if (t != TGChartType::XY && o.Axis == 1) o.Settings.XAsDateTime = 0;
  const TAxisFields f = o.ShowAxis(o.Axis);
  // The former value is put back at the end instead of false. When a caller is itself filling
  // controls, its guard would otherwise be lifted halfway.
  const bool was = filling_;
  filling_ = true;
  XAsBut->setChecked(o.Axis == 1);
  LinkerYBut->setChecked(o.Axis == 2);
  RechterYBut->setChecked(o.Axis == 3);
  RechterYBut->setEnabled(!stacked);
  AutomatischCB->setChecked(f.Auto);
  NulpuntCB->setChecked(f.Zero);
  LogCB->setChecked(f.Log);
  MachtCB->setChecked(f.UseExp);
  MachtEdit->setValue(f.Exp);
  MinEdit->setText(QString::fromStdString(f.Min));
  MaxEdit->setText(QString::fromStdString(f.Max));
  StapEdit->setText(QString::fromStdString(f.Step));
  KleineStapEdit->setText(QString::fromStdString(f.MinorStep));
  DataMinLabel->setText(QString::fromStdString("Data minimum: " + f.DataMin));
  DataMaxLabel->setText(QString::fromStdString("Data maximum: " + f.DataMax));
  DatumCB->setChecked(o.Settings.XAsDateTime != 0);
  UseDateFmtCB->setChecked(o.Settings.UseDateFormat != 0);
  UseTimeFmtCB->setChecked(o.Settings.UseTimeFormat != 0);
  DateFmtEdit->setText(QString::fromStdString(o.Settings.DateFormat));
  TimeFmtEdit->setText(QString::fromStdString(TChartOptions::ShownTimeFormat(o.Settings.TimeFormat)));
  SortXCB->setChecked(o.Settings.SortOnX != 0);
  Naar100CB->setChecked(o.Settings.StackedTo100 != 0);
  filling_ = was;

  // The conditions the rest of the method works with. `dates` is an X axis in date mode,
  // `category` the X axis of any type but XY, and `to100` the left axis of a stacked bar or area
  // chart, where scaling to 100% can be chosen.
  const bool xAxis = o.Axis == 1;
  const bool dates = xAxis && o.XDateMode();
  const bool category = xAxis && t != TGChartType::XY;
  const bool to100 = o.Axis == 2 && stacked && (t == TGChartType::Bar || t == TGChartType::Area);
  const bool log = f.Log;
  // Example: a stacked bar chart on its left axis with "Naar 100% schalen" ticked disables all
  // three boxes. With that box unticked, the logarithmic one stays disabled because of the
  // stacking, while the zero point becomes available again as long as the axis is not logarithmic,
  // and automatic is available too.
  LogCB->setEnabled(!stacked && !dates && !category && !(to100 && Naar100CB->isChecked()));
  NulpuntCB->setEnabled(!dates && !category && !log && !(to100 && Naar100CB->isChecked()));
  AutomatischCB->setEnabled(!(to100 && Naar100CB->isChecked()));
  // Date and category axes have no exponent or steps to set, so these fields disappear instead of
  // turning grey. The casts are needed because the list in the loop must have one element type.
  for (QWidget* w : {static_cast<QWidget*>(MachtCB), static_cast<QWidget*>(MachtEdit),
                     static_cast<QWidget*>(StapEdit), static_cast<QWidget*>(KleineStapEdit)})
    w->setVisible(!dates && !category);
  // The limits can be typed once automatic is off. The steps also need a linear axis: with
  // automatic off and logarithmic on, Minimum and Maximum are open and both step fields stay
  // closed.
  MinEdit->setEnabled(!f.Auto);
  MaxEdit->setEnabled(!f.Auto);
  StapEdit->setEnabled(!f.Auto && !log);
  KleineStapEdit->setEnabled(!f.Auto && !log);
  // The date switch belongs to the X axis of an XY chart. The format controls follow `dates`
  // instead, so they appear only after date mode is in effect.
  DatumCB->setVisible(xAxis && t == TGChartType::XY);
  for (QWidget* w : {static_cast<QWidget*>(UseDateFmtCB), static_cast<QWidget*>(UseTimeFmtCB),
                     static_cast<QWidget*>(DateFmtEdit), static_cast<QWidget*>(TimeFmtEdit),
                     static_cast<QWidget*>(DateHintLabel)})
    w->setVisible(dates);
  // The hint names the format for typing limits, which comes from the engine's format settings. It
  // is not the format in DateFmtEdit or TimeFmtEdit. XEntersDates decides whether a date or a time
  // is asked for.
  const TFormatSettings& fs = o.Engine.FormatSettings;
  DateHintLabel->setText(QString::fromStdString(o.XEntersDates() ? "Voer datum in als:" + fs.ShortDateFormat
                                                                 : "Voer tijd in als: " + fs.LongTimeFormat));
  SortXCB->setVisible(xAxis);
  Naar100CB->setVisible(to100);
}

// ---- Font ----------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildFontPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  static const char* kCaptions[] = {"Titel", "Subtitel", "As Titels", "As Labels", "Legenda", "Punt Labels"};
  // Button i edits font i + 1. ShowFont uses the same step to mark the pressed button, and its
  // examples and the two check boxes for vertical text are chosen by these numbers as well.
  static const int kFontNr[] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) {
    FontButs[I(i)] =
        NoDefaultButton(page, ("FontBut" + std::to_string(i + 1)).c_str(), QString::fromUtf8(kCaptions[i]));
    FontButs[I(i)]->setCheckable(true);
    g->addWidget(FontButs[I(i)], 0, i);
    connect(FontButs[I(i)], &QPushButton::clicked, this, [this, n = kFontNr[i]]() {
      Options.FontEdited = n;
      ShowFont();
    });
  }
  FontNameBox = Named<QFontComboBox>(page, "FontNameBox");
  FontSizeEdit = NamedSpin(page, "FontSizeEdit", 6, 72);
  VetCB = Named<QCheckBox>(page, "VetCB", "Vet");
  CursiefCB = Named<QCheckBox>(page, "CursiefCB", "Cursief");
  OnderstreeptCB = Named<QCheckBox>(page, "OnderstreeptCB", "Onderstreept");
  FontColorBut = NoDefaultButton(page, "FontColorBut", QString());
  FontExample = Named<QLabel>(page, "FontExample");
  FontExample->setMinimumHeight(60);
  VertYTitlesCB = Named<QCheckBox>(page, "VertYTitlesCB", "Vertikale Y-As titels");
  VertXLabelsCB = Named<QCheckBox>(page, "VertXLabelsCB", "Vertikale X-As labels");
  FontsSmallerBut = new QToolButton(page);
  FontsSmallerBut->setArrowType(Qt::LeftArrow);
  FontsSmallerBut->setObjectName(QStringLiteral("FontsSmallerBut"));
  FontsLargerBut = new QToolButton(page);
  FontsLargerBut->setArrowType(Qt::RightArrow);
  FontsLargerBut->setObjectName(QStringLiteral("FontsLargerBut"));
  g->addWidget(FontNameBox, 1, 0, 1, 3);
  g->addWidget(FontSizeEdit, 1, 3);
  g->addWidget(VetCB, 2, 0);
  g->addWidget(CursiefCB, 2, 1);
  g->addWidget(OnderstreeptCB, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Kleur"), page), 2, 3);
  g->addWidget(FontColorBut, 2, 4);
  g->addWidget(FontExample, 3, 0, 1, 6);
  g->addWidget(VertYTitlesCB, 4, 0, 1, 3);
  g->addWidget(VertXLabelsCB, 4, 3, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Grootte alle fonts"), page), 5, 0, 1, 2);
  g->addWidget(FontsSmallerBut, 5, 2);
  g->addWidget(FontsLargerBut, 5, 3);
  g->setRowStretch(6, 1);

  // One handler for name, size and the three style boxes: whichever changes, the whole set is
  // written to the font being edited. The style is built up from 0, so Vet and Onderstreept ticked
  // give fsBold | fsUnderline. The colour is left alone, as it has a handler of its own.
  const auto store = [this]() {
    if (filling_) return;
    FontRecord& f = Options.EditedFont();
    // At most 32 bytes of the family name are kept.
    f.Name = FontNameBox->currentFont().family().toStdString().substr(0, 32);
    f.Size = FontSizeEdit->value();
    f.Style = static_cast<uint8_t>((VetCB->isChecked() ? fsBold : 0) | (CursiefCB->isChecked() ? fsItalic : 0) |
                                   (OnderstreeptCB->isChecked() ? fsUnderline : 0));
    ShowFont();
  };
  // The three kinds of signal carry different arguments. The handler takes none, so Qt drops them
  // and one lambda can serve all the controls.
  connect(FontNameBox, &QFontComboBox::currentFontChanged, this, store);
  connect(FontSizeEdit, &QSpinBox::valueChanged, this, store);
  for (QCheckBox* c : {VetCB, CursiefCB, OnderstreeptCB}) connect(c, &QCheckBox::toggled, this, store);
  connect(FontColorBut, &QPushButton::clicked, this, [this]() {
    // The colour is chosen in a local copy, so leaving the colour dialog without a choice changes
    // nothing in the font.
    TColor c = Options.EditedFont().Color;
    if (!SelectColor(c, CustomColors, this)) return;
    Options.EditedFont().Color = c;
    ShowFont();
  });
  // Both switches belong to the chart as a whole and not to one font. ShowFont merely decides when
  // they can be seen: the first with the axis titles (3), the second with the axis labels (4).
  BindField(VertYTitlesCB, Options.Settings, &TGraphSettings::VerticalYTitles);
  BindField(VertXLabelsCB, Options.Settings, &TGraphSettings::VerticalXLabels);
  // The step works on the fonts together, so the one on screen changes too and is shown again.
  connect(FontsSmallerBut, &QToolButton::clicked, this, [this]() {
    Options.StepAllFonts(-1);
    ShowFont();
  });
  connect(FontsLargerBut, &QToolButton::clicked, this, [this]() {
    Options.StepAllFonts(+1);
    ShowFont();
  });
  return page;
}

// Shows the font chosen by Options.FontEdited in the controls and in the example. The buttons, the
// `store` handler and the two size arrows end here, so the example follows each of those changes.
void TOptionsForm::ShowFont() {
  const FontRecord& f = Options.EditedFont();
  const bool was = filling_;
  // Needed here because f refers to the font itself. Without the guard, setting the name would run
  // `store`, which writes the size and style still on screen from the former font into f, before
  // the next lines have read them.
  filling_ = true;
  for (int i = 0; i < 6; ++i) FontButs[I(i)]->setChecked(i + 1 == Options.FontEdited);
  FontNameBox->setCurrentFont(QFont(QtFontFamily(f.Name)));
  FontSizeEdit->setValue(f.Size);
  VetCB->setChecked(f.Style & fsBold);
  CursiefCB->setChecked(f.Style & fsItalic);
  OnderstreeptCB->setChecked(f.Style & fsUnderline);
  filling_ = was;
  ShowColor(FontColorBut, f.Color);
  // Fonts 1 to 3 are shown on the chart's own titles, the others on a fixed sample text. A title
  // that is empty would leave nothing to judge the font by, so "Example" takes its place.
  const TGraphTitles& shown = Options.Data.ShownTitles;
  std::string text;
  switch (Options.FontEdited) {
    case 1: text = shown.Header1; break;
    case 2: text = shown.Header2; break;
    case 3: text = shown.XTitle; break;
    case 4: text = "1234.5678^11"; break;
    case 5: text = "Legenda Tekst"; break;
    default: text = "Labels Text"; break;
  }
  if (text.empty()) text = "Example";
  FontExample->setText(QString::fromStdString(text));
  FontExample->setFont(ToQFont(TFont{f.Name, f.Size, f.Color, f.Style}));
  // A QFont carries no colour, so the colour is set apart through the style sheet. System colours
  // are looked up in the dialog's palette first, which gives a real colour whose name the style
  // sheet can use.
  const QColor fg = ToQColor(f.Color, SystemColorsFromPalette(palette()));
  FontExample->setStyleSheet(QStringLiteral("color: %1;").arg(fg.name()));
  VertYTitlesCB->setVisible(Options.FontEdited == 3);
  VertXLabelsCB->setVisible(Options.FontEdited == 4);
}

// ---- Series ------------------------------------------------------------------------------------------------------

template <class T>
void TOptionsForm::BindSerieCheck(QCheckBox* c, T TGraphSettings::*table) {
  // Reads one series and writes many: the box shows the value of ShownSerie, while a change goes
  // to each series ForSelected visits. With several selected, the box therefore says nothing about
  // the ones not shown until it has been changed.
  BindCheck(c, [this, table]() { return (Options.Settings.*table)[I(Options.ShownSerie())] != 0; },
            [this, table](bool on) { Options.ForSelected([&](std::size_t i) { (Options.Settings.*table)[i] = on ? 1 : 0; }); });
}

// Works as the check box version, with the number cast to the element type of the table. That type
// is taken from the table itself, without reference or const, so the same code serves tables of
// different number types.
template <class T>
void TOptionsForm::BindSerieSpin(QSpinBox* s, T TGraphSettings::*table) {
  using Value = std::remove_cvref_t<decltype((Options.Settings.*table)[0])>;
  BindSpin(s, [this, table]() { return static_cast<int>((Options.Settings.*table)[I(Options.ShownSerie())]); },
           [this, table](int v) {
             Options.ForSelected([&](std::size_t i) { (Options.Settings.*table)[i] = static_cast<Value>(v); });
           });
}

// As the other per-series bindings. The getter returns the colour of the shown series and the
// setter gives the chosen one to the whole selection.
template <class T>
void TOptionsForm::BindSerieColor(QPushButton* b, T TGraphSettings::*table) {
  BindColor(b, [this, table]() { return (Options.Settings.*table)[I(Options.ShownSerie())]; },
            [this, table](TColor c) { Options.ForSelected([&](std::size_t i) { (Options.Settings.*table)[i] = c; }); });
}

// Builds the page on which the list picks a series, the fillers show its settings and the bindings
// write changes back to the selection. Many controls serve two sets of settings: line and marker
// for XY and line charts, outline and fill pattern for the other types. XYOrLine decides which set
// is meant each time a value is read or written.
QWidget* TOptionsForm::BuildSeriesPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  SerieList = Named<QListWidget>(page, "SerieList");
  SeriePrevBut = new QToolButton(page);
  SeriePrevBut->setArrowType(Qt::UpArrow);
  SeriePrevBut->setObjectName(QStringLiteral("SeriePrevBut"));
  SerieNextBut = new QToolButton(page);
  SerieNextBut->setArrowType(Qt::DownArrow);
  SerieNextBut->setObjectName(QStringLiteral("SerieNextBut"));
  VolgordeBut = NoDefaultButton(page, "VolgordeBut", "Volgorde");
  g->addWidget(SerieList, 0, 0, 8, 1);
  g->addWidget(SeriePrevBut, 0, 1);
  g->addWidget(SerieNextBut, 1, 1);
  g->addWidget(VolgordeBut, 2, 1);

  NaamEdit = NamedEdit(page, "NaamEdit", kChartTitleLength);
  WeergevenCB = Named<QCheckBox>(page, "WeergevenCB", "Weergeven");
  LijnenCB = Named<QCheckBox>(page, "LijnenCB", "Lijnen");
  LijnStijlBox = NumberList(page, "LijnStijlBox", 1, 10);
  LijnDikteEdit = NamedSpin(page, "LijnDikteEdit", 1, 5);
  LijnKleurBut = NoDefaultButton(page, "LijnKleurBut", QString());
  LijnStijlReset = Underlined(page, "Stijl", "LijnStijlReset");
  LijnKleurReset = Underlined(page, "Kleur", "LijnKleurReset");
  MarkerCB = Named<QCheckBox>(page, "MarkerCB", "Marker");
  MarkerStijlBox = NumberList(page, "MarkerStijlBox", 1, 100);
  MarkerGrootteEdit = NamedSpin(page, "MarkerGrootteEdit", 1, 14);
  MarkerKleurBut = NoDefaultButton(page, "MarkerKleurBut", QString());
  RandKleurBut = NoDefaultButton(page, "RandKleurBut", QString());
  MarkerStijlReset = Underlined(page, "Stijl", "MarkerStijlReset");
  MarkerKleurReset = Underlined(page, "Kleur", "MarkerKleurReset");
  RandKleurReset = Underlined(page, "Randkleur", "RandKleurReset");
  LinksAsRB = Named<QRadioButton>(page, "LinksAsRB", "Links");
  RechtsAsRB = Named<QRadioButton>(page, "RechtsAsRB", "Rechts");
  // Adding the two buttons to this layout makes them children of the group box.
  // EnableSeriesControls relies on that: it hides the group through LinksAsRB->parentWidget(),
  // which would be the whole page if the buttons were still placed directly on it.
  auto* axisBox = new QGroupBox(QStringLiteral("Y-As"), page);
  auto* axisLayout = new QHBoxLayout(axisBox);
  axisLayout->addWidget(LinksAsRB);
  axisLayout->addWidget(RechtsAsRB);
  MarkeerTaartCB = Named<QCheckBox>(page, "MarkeerTaartCB", "Markeer Taart Punt");
  // The position buttons are created as children of this box, and EnableSeriesControls hides the
  // whole panel through the parent of the first of them. Their own parent also keeps them apart
  // from the axis buttons, as radio buttons with the same parent exclude each other.
  auto* labels = Named<QGroupBox>(page, "LabelPanel", QStringLiteral("Toon Labels"));
  auto* lg = new QGridLayout(labels);
  static const char* kPos[] = {"Links", "Rechts", "Boven", "Onder", "Binnen"};
  for (int i = 0; i < 5; ++i) {
    LabelPosRB[I(i)] = Named<QRadioButton>(labels, ("LabelPos" + std::to_string(i + 1)).c_str(), kPos[i]);
    lg->addWidget(LabelPosRB[I(i)], 0, i);
  }
  XWaardeCB = Named<QCheckBox>(labels, "XWaardeCB", "X-waarde");
  YWaardeCB = Named<QCheckBox>(labels, "YWaardeCB", "Y-Waarde");
  LabelCB = Named<QCheckBox>(labels, "LabelCB", "Label");
  LabelDecEdit = NamedSpin(labels, "LabelDecEdit", 0, 10);
  lg->addWidget(XWaardeCB, 1, 0);
  lg->addWidget(YWaardeCB, 1, 1);
  lg->addWidget(LabelCB, 1, 2);
  lg->addWidget(new QLabel(QStringLiteral("Decimalen"), labels), 1, 3);
  lg->addWidget(LabelDecEdit, 1, 4);
  FitTypeBox = Named<QComboBox>(page, "FitTypeBox");
  // The index is stored as the fit type and compared with the ft constants, so the order of the
  // texts has to follow those numbers. Index 0, "Geen", means no fit.
  FitTypeBox->addItems({"Geen", "Zwevend gemiddelde", "Lineaire regressie [a+ bx]", "Polynoom",
                        "Exponentieel [a * e^bx]", "Logaritmisch [a + b * ln(x)]", "Macht [a * x^b]",
                        "Zwevende mediaan"});
  FitOptieBox = Named<QComboBox>(page, "FitOptieBox");
  ToonFitBut = NoDefaultButton(page, "ToonFitBut", "Toon Fit");

  // r is the current row. The last widget of a row raises it with r++, so a widget added to a row
  // belongs before that one.
  int r = 0;
  g->addWidget(new QLabel(QStringLiteral("Wijzig Naam"), page), r, 2);
  g->addWidget(NaamEdit, r++, 3, 1, 3);
  g->addWidget(WeergevenCB, r++, 2);
  g->addWidget(LijnenCB, r, 2);
  g->addWidget(LijnStijlReset, r, 3);
  g->addWidget(LijnStijlBox, r, 4);
  g->addWidget(new QLabel(QStringLiteral("Dikte"), page), r, 5);
  g->addWidget(LijnDikteEdit, r, 6);
  g->addWidget(LijnKleurReset, r, 7);
  g->addWidget(LijnKleurBut, r++, 8);
  g->addWidget(MarkerCB, r, 2);
  g->addWidget(MarkerStijlReset, r, 3);
  g->addWidget(MarkerStijlBox, r, 4);
  g->addWidget(new QLabel(QStringLiteral("Grootte"), page), r, 5);
  g->addWidget(MarkerGrootteEdit, r, 6);
  g->addWidget(MarkerKleurReset, r, 7);
  g->addWidget(MarkerKleurBut, r++, 8);
  g->addWidget(RandKleurReset, r, 7);
  g->addWidget(RandKleurBut, r++, 8);
  g->addWidget(axisBox, r, 2, 1, 3);
  g->addWidget(MarkeerTaartCB, r++, 5, 1, 3);
  g->addWidget(labels, r++, 2, 1, 7);
  g->addWidget(new QLabel(QStringLiteral("Fit/Trend"), page), r, 2);
  g->addWidget(FitTypeBox, r, 3, 1, 3);
  g->addWidget(FitOptieBox, r, 6);
  g->addWidget(ToonFitBut, r++, 7, 1, 2);
  g->setRowStretch(r, 1);

  TGraphSettings& s = Options.Settings;
  // Rows count from 0 and series from 1, and the row after the last series is "Alle Series", entry
  // 0. With three series, row 1 gives series 2 and row 3 gives 0, since 4 is more than 3. A row of
  // -1 means the list has no current row and is passed over.
  connect(SerieList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    ChooseSerie(row + 1 > Options.Data.NumberOfSeries ? 0 : row + 1);
  });
  // The arrows only move the row in the list, and the list's own signal does the rest. At either
  // end the row is held at the first or last entry; setting the same row again emits nothing.
  connect(SeriePrevBut, &QToolButton::clicked, this,
          [this]() { SerieList->setCurrentRow(std::max(0, SerieList->currentRow() - 1)); });
  connect(SerieNextBut, &QToolButton::clicked, this,
          [this]() { SerieList->setCurrentRow(std::min(SerieList->count() - 1, SerieList->currentRow() + 1)); });
  // The order dialog works on the copies in Options. The list is built again afterwards, which
  // also moves the selection back to the first series.
  connect(VolgordeBut, &QPushButton::clicked, this, [this]() {
    ShowSerieOrder(Options, this);
    FillSeriesList();
  });
  connect(NaamEdit, &QLineEdit::editingFinished, this, [this]() {
    const std::string name = NaamEdit->text().toStdString().substr(0, kChartTitleLength);
    Options.ForSelected([&](std::size_t i) { Options.Data.SerieNames[i] = name; });
    // Row r shows series r + 1, and the caption is composed in the same form as in FillSeriesList,
    // so series 2 reads "2: " and its name. Changing the text in place keeps the selection, which
    // building the list again would not.
    const int row = SerieList->currentRow();
    const bool was = filling_;
    filling_ = true;
    if (Options.CurrentSerie > 0 && row >= 0)
      SerieList->item(row)->setText(QString::fromStdString(std::to_string(row + 1) + ": " + name));
    filling_ = was;
  });
  BindSerieCheck(WeergevenCB, &TGraphSettings::SerieVisible);
  // Lines and markers (outlines and fills of bars, areas and pies).
  BindCheck(LijnenCB,
            [this]() {
              // Style 0 means no line, so the check box has no switch of its own in the settings
              // but is derived from the style of the line or the outline.
              const std::size_t i = I(Options.ShownSerie());
              return (Options.XYOrLine() ? Options.Settings.SerieLine[i] : Options.Settings.BarOutline[i]).Style != 0;
            },
            [this](bool on) {
              // SetLines stores the change and the style box then shows its first entry.
              // setCurrentIndex emits nothing when the box is already at 0, so the stored style
              // may not depend on that line. The controls beside the box are enabled last, as that
              // reads the check box and the style index.
              Options.SetLines(on);
              if (on) LijnStijlBox->setCurrentIndex(0);
              EnableSeriesControls();
            });
  BindCheck(MarkerCB,
            [this]() {
              // The same scheme for markers: type 0 is no marker, and for bars, areas and pies the
              // fill style takes the place of the marker type.
              const std::size_t i = I(Options.ShownSerie());
              return (Options.XYOrLine() ? Options.Settings.MarkerType[i] : Options.Settings.FillStyle[i]) != 0;
            },
            [this](bool on) {
              Options.SetMarker(on);
              if (on) MarkerStijlBox->setCurrentIndex(0);
              EnableSeriesControls();
            });
  BindCombo(LijnStijlBox,
            [this]() {
              // Style 3 is shown as index 2. Style 0 would give -1, which clears a combo box, so
              // it is held at 0; that the line is off shows in the check box.
              const std::size_t i = I(Options.ShownSerie());
              const int st = (Options.XYOrLine() ? Options.Settings.SerieLine[i] : Options.Settings.BarOutline[i]).Style;
              return std::max(0, st - 1);
            },
            [this](int idx) {
              // The chart type is asked for once and applies to the whole selection. Index 2
              // stores line style 3. A bar outline has no choice of styles here: one that is on is
              // kept at 1 whichever entry is picked, and one that is off stays off.
              const bool xy = Options.XYOrLine();
              Options.ForSelected([&](std::size_t i) {
                if (xy) Options.Settings.SerieLine[i].Style = static_cast<uint8_t>(idx + 1);
                else if (Options.Settings.BarOutline[i].Style != 0) Options.Settings.BarOutline[i].Style = 1;
              });
            });
  BindSpin(LijnDikteEdit,
           [this]() {
             const std::size_t i = I(Options.ShownSerie());
             return int{(Options.XYOrLine() ? Options.Settings.SerieLine[i] : Options.Settings.BarOutline[i]).Width};
           },
           [this](int w) {
             // The conditional yields the record itself and not a copy, so the width is written
             // straight into the line or the outline. That works because both have the same type.
             const bool xy = Options.XYOrLine();
             Options.ForSelected([&](std::size_t i) {
               (xy ? Options.Settings.SerieLine[i] : Options.Settings.BarOutline[i]).Width = static_cast<uint8_t>(w);
             });
           });
  BindColor(LijnKleurBut,
            [this]() {
              const std::size_t i = I(Options.ShownSerie());
              return (Options.XYOrLine() ? Options.Settings.SerieLine[i] : Options.Settings.BarOutline[i]).Color;
            },
            [this](TColor c) {
              const bool xy = Options.XYOrLine();
              Options.ForSelected([&](std::size_t i) { (xy ? Options.Settings.SerieLine[i] : Options.Settings.BarOutline[i]).Color = c; });
            });
  // The number in the list is the marker type, or the fill pattern for types that are not XY or
  // line. The setter stores index + 1 and so cannot store 0; switching markers off is done through
  // MarkerCB.
  BindCombo(MarkerStijlBox,
            [this]() {
              const std::size_t i = I(Options.ShownSerie());
              return std::max(0, (Options.XYOrLine() ? Options.Settings.MarkerType[i] : Options.Settings.FillStyle[i]) - 1);
            },
            [this](int idx) {
              const bool xy = Options.XYOrLine();
              Options.ForSelected([&](std::size_t i) {
                (xy ? Options.Settings.MarkerType[i] : Options.Settings.FillStyle[i]) = static_cast<uint8_t>(idx + 1);
              });
            });
  BindSerieSpin(MarkerGrootteEdit, &TGraphSettings::MarkerSize);
  // The colour button follows the same split: marker colour for XY and line charts, fill colour
  // otherwise.
  BindColor(MarkerKleurBut,
            [this]() {
              const std::size_t i = I(Options.ShownSerie());
              return Options.XYOrLine() ? Options.Settings.MarkerColor[i] : Options.Settings.FillColor[i];
            },
            [this](TColor c) {
              const bool xy = Options.XYOrLine();
              Options.ForSelected([&](std::size_t i) { (xy ? Options.Settings.MarkerColor[i] : Options.Settings.FillColor[i]) = c; });
            });
  // There is one edge colour table for both groups of chart types. Its meaning on screen differs,
  // which is why EnableSeriesControls changes the caption beside it to "Achtergrondkleur" when the
  // chart is not XY or line.
  BindSerieColor(RandKleurBut, &TGraphSettings::MarkerEdgeColor);
  // The button index is also the stored value: 0 for left, 1 for right. The comparison with 0
  // turns any other stored number into 1, so the index stays within the two buttons.
  BindRadios({LinksAsRB, RechtsAsRB}, [this]() { return int{Options.Settings.RightAxis[I(Options.ShownSerie())] != 0}; },
             [this](int right) { Options.ForSelected([&](std::size_t i) { Options.Settings.RightAxis[i] = static_cast<uint8_t>(right); }); });
  BindSerieCheck(MarkeerTaartCB, &TGraphSettings::PieMarkSlice);
  // Positions are stored from 1 and the buttons count from 0: "Boven" is button 2 and is stored as
  // 3.
  BindRadios({LabelPosRB[0], LabelPosRB[1], LabelPosRB[2], LabelPosRB[3], LabelPosRB[4]},
             [this]() { return Options.Settings.LabelPosition[I(Options.ShownSerie())] - 1; },
             [this](int p) { Options.ForSelected([&](std::size_t i) { Options.Settings.LabelPosition[i] = static_cast<uint8_t>(p + 1); }); });
  BindSerieCheck(XWaardeCB, &TGraphSettings::LabelShowX);
  // LabelMode holds two switches in one number: bit 1 shows the Y value and bit 2 the label.
  // Unticking this box with mode 3 gives (3 & 2) | 0 = 2, so the label stays on.
  BindCheck(YWaardeCB, [this]() { return (Options.Settings.LabelMode[I(Options.ShownSerie())] & 1) != 0; },
            [this](bool on) {
              // The program-label part of the mode stays.
              Options.ForSelected([&](std::size_t i) {
                Options.Settings.LabelMode[i] = static_cast<uint8_t>((Options.Settings.LabelMode[i] & 2) | (on ? 1 : 0));
              });
            });
  BindCheck(LabelCB, [this]() { return (Options.Settings.LabelMode[I(Options.ShownSerie())] & 2) != 0; },
            [this](bool on) {
              // The other half of the mode: the Y value bit is kept and bit 2 is set or cleared.
              // Mode 1 with this box ticked becomes 3. As the mode is worked out per series,
              // differences in the other bit survive a change to the whole selection.
              Options.ForSelected([&](std::size_t i) {
                Options.Settings.LabelMode[i] = static_cast<uint8_t>((Options.Settings.LabelMode[i] & 1) | (on ? 2 : 0));
              });
            });
  BindSerieSpin(LabelDecEdit, &TGraphSettings::LabelDecimals);
  (void)s;
  // The fit of the series and its option.
  const auto fillFitOption = [this]() {
    const int kind = FitTypeBox->currentIndex();
    const int serie = Options.ShownSerie();
    const bool was = filling_;
    filling_ = true;
    FitOptieBox->clear();
    // Entries run from 2 to 20 points and the index is what is stored, so 3 stands for 5 points.
    // There are 19 entries, index 0 to 18; a stored number beyond that falls back to index 1,
    // which is 3 points.
    if (kind == ftMovingAverage || kind == ftMovingMedian) {
      for (int p = 2; p <= 20; ++p) FitOptieBox->addItem(QString::number(p));
      int stored = Options.Fit.At(2, serie);
      if (stored > 18) stored = 1;
      FitOptieBox->setCurrentIndex(stored);
    } else if (kind == ftPolynomial) {
      // Degrees 1 to 8 are index 0 to 7. A larger stored number becomes index 1, degree 2. The
      // polynomial option has row 4 in the fit table, apart from row 2 that the moving fits use,
      // so changing the type does not overwrite the other's option.
      for (int d = 1; d <= 8; ++d) FitOptieBox->addItem(QString::number(d));
      int stored = Options.Fit.At(4, serie);
      if (stored > 7) stored = 1;
      FitOptieBox->setCurrentIndex(stored);
    }
    // A type without an option leaves the list empty, and the list is then hidden.
    FitOptieBox->setVisible(FitOptieBox->count() > 0);
    // Relies on the order of the ft constants: the types from linear to power are regressions
    // whose result can be shown as text. No fit and the two moving fits fall outside that range.
    ToonFitBut->setVisible(kind >= ftLinear && kind <= ftPower);
    filling_ = was;
  };
  // The type goes first, because the option list is derived from what the box shows and not from
  // the stored fit.
  fillers_.push_back([this, fillFitOption]() {
    FitTypeBox->setCurrentIndex(Options.Fit.FitType(Options.ShownSerie()));
    fillFitOption();
  });
  // Row 0 of the fit table holds the type. The option list is built again after storing, as its
  // entries depend on the type.
  connect(FitTypeBox, &QComboBox::currentIndexChanged, this, [this, fillFitOption](int kind) {
    if (filling_ || kind < 0) return;
    Options.ForSelected([&](std::size_t i) { Options.Fit.At(0, static_cast<int>(i)) = static_cast<uint8_t>(kind); });
    fillFitOption();
  });
  connect(FitOptieBox, &QComboBox::currentIndexChanged, this, [this](int idx) {
    if (filling_ || idx < 0) return;
    // Has to name the same rows that fillFitOption reads: 4 for a polynomial and 2 for the moving
    // average and median. An option list that is being emptied reports index -1, which the test
    // above keeps out of the table.
    const int row = FitTypeBox->currentIndex() == ftPolynomial ? 4 : 2;
    Options.ForSelected([&](std::size_t i) { Options.Fit.At(row, static_cast<int>(i)) = static_cast<uint8_t>(idx); });
  });
  connect(ToonFitBut, &QPushButton::clicked, this, [this]() {
    // With "Alle Series" the fit of series 1, whose settings are shown.
    const int serie = Options.ShownSerie();
    // In a chart without series there is nothing to show a fit of, and the number then lies above
    // NumberOfSeries.
    if (serie > Options.Data.NumberOfSeries) return;
    const int kind = FitTypeBox->currentIndex();
    TGrafIt& e = Options.Engine;
    // A linear fit is worked out with degree 1, a polynomial with its list index + 1, so the entry
    // "3" at index 2 gives degree 3. For the other types the text shown is the one the engine
    // already holds for the series.
    if (kind == ftLinear) e.CalcFit(serie, 1, true, 1);
    else if (kind == ftPolynomial) e.CalcFit(serie, FitOptieBox->currentIndex() + 1, true, 2);
    ShowMessageBox(e.FitTexts[I(serie)], "", TMsgDlgType::mtCustom, mbOK);
  });
  // Standard colours and styles for all series.
  connect(LijnKleurReset, &QPushButton::clicked, this, [this]() {
    if (Options.ResetLineColors()) ShowSerie();
  });
  connect(MarkerKleurReset, &QPushButton::clicked, this, [this]() {
    if (Options.ResetFillColors()) ShowSerie();
  });
  connect(RandKleurReset, &QPushButton::clicked, this, [this]() {
    if (Options.ResetEdgeColors()) ShowSerie();
  });
  // The number of entries in the style box is passed along, so the styles that can be given out
  // follow the length of the list.
  connect(LijnStijlReset, &QPushButton::clicked, this, [this]() {
    if (Options.ResetLineStyles(LijnStijlBox->count())) ShowSerie();
  });
  // Passes the marker number now shown, which is the list index + 1.
  connect(MarkerStijlReset, &QPushButton::clicked, this, [this]() {
    if (Options.MakeMarkersUnique(MarkerStijlBox->currentIndex() + 1)) ShowSerie();
  });
  return page;
}

// Builds the list from the names in the copies and selects the first series, or "Alle Series" when
// there are none. To be called again whenever the number or the order of the series changes.
void TOptionsForm::FillSeriesList() {
  const bool was = filling_;
  filling_ = true;
  SerieList->clear();
  // Series count from 1, so entry 0 of SerieNames is not listed. The position in the list carries
  // the series number, which the row handler depends on.
  for (int s = 1; s <= Options.Data.NumberOfSeries; ++s)
    SerieList->addItem(QString::fromStdString(std::to_string(s) + ": " + Options.Data.SerieNames[I(s)]));
  SerieList->addItem(QStringLiteral("Alle Series"));
  filling_ = was;
  // This normally reaches ChooseSerie through the list's signal already. If a caller had filling_
  // set, that handler returns at once, and the direct call on the next line makes sure the
  // selection and the controls still follow.
  SerieList->setCurrentRow(0);
  ChooseSerie(Options.Data.NumberOfSeries > 0 ? 1 : 0);
}

// Entry 0 is the whole chart ("Alle Series") and 1 or higher a single series. The selection has to
// change first, since the getters ask Options which series to show.
void TOptionsForm::ChooseSerie(int entry) {
  Options.SelectSerie(entry);
  ShowSerie();
}

// Runs the fillers registered while the pages were built, also those of other pages. A filler
// should therefore only bring controls in line with the copies and never change a setting, as it
// runs at each change of series.
void TOptionsForm::ShowSerie() {
  const bool was = filling_;
  filling_ = true;
  for (auto& f : fillers_) f();
  // With "Alle Series" there is no single name to show, so the field is left empty.
  NaamEdit->setText(Options.CurrentSerie > 0 ? QString::fromStdString(Options.Data.SerieNames[I(Options.CurrentSerie)])
                                             : QString());
  filling_ = was;
  // Comes last because it decides by the check boxes and the style index that have just been
  // filled.
  EnableSeriesControls();
}

// Adapts the series page to the chart type and to the boxes for lines and markers. Controls that
// have no meaning for the type are mostly hidden, and those that merely wait for a switch are
// disabled. It changes no setting, so it can be called as often as needed.
void TOptionsForm::EnableSeriesControls() {
  const TGChartType t = Options.Type();
  const bool xy = Options.XYOrLine();
  const bool pie = t == TGChartType::Pie;
  // The same controls edit a marker or a fill pattern, depending on the chart type, so their
  // captions follow the type.
  MarkerCB->setText(xy ? QStringLiteral("Marker") : QStringLiteral("Patroon"));
  RandKleurReset->setText(xy ? QStringLiteral("Randkleur") : QStringLiteral("Achtergrondkleur"));
  const bool lines = LijnenCB->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(LijnStijlBox), static_cast<QWidget*>(LijnDikteEdit),
                     static_cast<QWidget*>(LijnKleurBut)})
    w->setEnabled(lines);
  const bool marker = MarkerCB->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(MarkerStijlBox), static_cast<QWidget*>(MarkerGrootteEdit),
                     static_cast<QWidget*>(MarkerKleurBut), static_cast<QWidget*>(RandKleurBut)})
    w->setEnabled(marker);
  MarkerGrootteEdit->setVisible(xy);
  const bool stackedBar = t == TGChartType::Bar && Options.Stacked();
  // The parent is the "Y-As" group box, so the frame disappears with the buttons. Area, pie and
  // stacked bar charts give no choice of axis per series.
  LinksAsRB->parentWidget()->setVisible(!(t == TGChartType::Area || pie || stackedBar));
  MarkeerTaartCB->setVisible(pie);
  LabelPosRB[0]->parentWidget()->setVisible(!pie);
  // Which label positions can be chosen depends on the type. A plain bar chart has "Boven" and
  // "Binnen"; once it is stacked, "Binnen" is what remains. "Links", "Rechts" and "Onder" are for
  // XY and line charts.
  LabelPosRB[4]->setEnabled(t == TGChartType::Bar || t == TGChartType::Area);
  for (int i : {0, 1, 3}) LabelPosRB[I(i)]->setEnabled(xy);
  // Compares by place in TGChartType: types listed after Bar have no position above the point. A
  // type inserted in that enumeration can change the outcome here.
  LabelPosRB[2]->setEnabled(!(static_cast<int>(t) > static_cast<int>(TGChartType::Bar) || Options.Stacked()));
  LabelCB->setVisible(Options.ProgramLabel);
  // Types in this list cannot have a fit, and the type box is then hidden. For the others the fit
  // controls are enabled only if lines are on and the line has the first style, index 0. Whether
  // the option list and the button are visible is decided by fillFitOption.
  const bool fitHidden = Options.Stacked() || t == TGChartType::Area || pie || t == TGChartType::Bar3D;
  for (QWidget* w : {static_cast<QWidget*>(FitTypeBox), static_cast<QWidget*>(FitOptieBox),
                     static_cast<QWidget*>(ToonFitBut)})
    w->setEnabled(!fitHidden && lines && (xy || t == TGChartType::Bar) && LijnStijlBox->currentIndex() == 0);
  FitTypeBox->setVisible(!fitHidden);
}

// ---- Gridlijnen en assen ----------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildGridPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  HorizontaalCB = Named<QCheckBox>(page, "HorizontaalCB", "Horizontaal");
  VertikaalCB = Named<QCheckBox>(page, "VertikaalCB", "Vertikaal");
  HorDikteEdit = NamedSpin(page, "HorDikteEdit", 1, 5);
  VertDikteEdit = NamedSpin(page, "VertDikteEdit", 1, 5);
  HorStijlBox = NumberList(page, "HorStijlBox", 1, 10);
  VertStijlBox = NumberList(page, "VertStijlBox", 1, 10);
  HorKleurBut = NoDefaultButton(page, "HorKleurBut", QString());
  VertKleurBut = NoDefaultButton(page, "VertKleurBut", QString());
  TicksXCB = Named<QCheckBox>(page, "TicksXCB", "X-As");
  TicksYCB = Named<QCheckBox>(page, "TicksYCB", "Linker Y-As");
  TicksY2CB = Named<QCheckBox>(page, "TicksY2CB", "Rechte Y-As");
  int r = 0;
  // Both grid lines get the same row of controls, horizontal in row 0 and vertical in row 1. Since
  // r goes up with the last widget, the group with the axis ticks lands in row 2 and the stretch
  // in row 3.
  for (auto [cb, dikte, stijl, kleur] : {std::tuple{HorizontaalCB, HorDikteEdit, HorStijlBox, HorKleurBut},
                                         std::tuple{VertikaalCB, VertDikteEdit, VertStijlBox, VertKleurBut}}) {
    g->addWidget(cb, r, 0);
    g->addWidget(new QLabel(QStringLiteral("Lijndikte"), page), r, 1);
    g->addWidget(dikte, r, 2);
    g->addWidget(new QLabel(QStringLiteral("Lijnstijl"), page), r, 3);
    g->addWidget(stijl, r, 4);
    g->addWidget(new QLabel(QStringLiteral("Kleur"), page), r, 5);
    g->addWidget(kleur, r++, 6);
  }
  auto* ticks = new QGroupBox(QStringLiteral("As markeringen"), page);
  auto* tl = new QHBoxLayout(ticks);
  for (QCheckBox* c : {TicksXCB, TicksYCB, TicksY2CB}) {
    c->setParent(ticks);
    tl->addWidget(c);
  }
  g->addWidget(ticks, r++, 0, 1, 7);
  g->setRowStretch(r, 1);
  // s names the settings inside Options and not a local object. Lambdas that capture it by
  // reference therefore stay valid after this method returns, for as long as the dialog lives. The
  // other pages do the same.
  TGraphSettings& s = Options.Settings;
  // Width, style and colour can be edited only while their own grid line is ticked.
  const auto enable = [this]() {
    for (QWidget* w : {static_cast<QWidget*>(HorDikteEdit), static_cast<QWidget*>(HorStijlBox),
                       static_cast<QWidget*>(HorKleurBut)})
      w->setEnabled(HorizontaalCB->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(VertDikteEdit), static_cast<QWidget*>(VertStijlBox),
                       static_cast<QWidget*>(VertKleurBut)})
      w->setEnabled(VertikaalCB->isChecked());
  };
  // The setting is stored first and the controls beside the box follow right after it.
  BindCheck(HorizontaalCB, [&s]() { return s.HorGridLines != 0; }, [&s, enable](bool on) { s.HorGridLines = on; enable(); });
  BindCheck(VertikaalCB, [&s]() { return s.VertGridLines != 0; }, [&s, enable](bool on) { s.VertGridLines = on; enable(); });
  // `enable` looks at the check boxes and not at the settings, so on a fill it has to come after
  // they are set; that is why it is registered below the two bindings.
  fillers_.push_back(enable);
  // pen points into the settings copies and is captured by value, so the bindings remain tied to
  // their own pen after the loop.
  for (auto [dikte, stijl, kleur, pen] : {std::tuple{HorDikteEdit, HorStijlBox, HorKleurBut, &s.HorGridPen},
                                         std::tuple{VertDikteEdit, VertStijlBox, VertKleurBut, &s.VertGridPen}}) {
    BindField(dikte, *pen, &TGridPen::Width);
    // Pen styles count from 1 and the list from 0: style 4 is index 3. A style of 0 is shown as
    // the first entry.
    BindCombo(stijl, [pen]() { return std::max(0, pen->Style - 1); },
              [pen](int i) { pen->Style = static_cast<uint8_t>(i + 1); });
    BindField(kleur, *pen, &TGridPen::Color);
  }
  for (auto [box, field] : {std::pair{TicksXCB, &TGraphSettings::MinorTicksX},
                            std::pair{TicksYCB, &TGraphSettings::MinorTicksY},
                            std::pair{TicksY2CB, &TGraphSettings::MinorTicksY2}})
    BindField(box, s, field);
  return page;
}

// ---- Legenda ------------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildLegendaPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* box = new QGroupBox(QStringLiteral("Plaatsing"), page);
  auto* bl = new QHBoxLayout(box);
  // The order gives the number that is stored in LegendLocation, 0 for "Links" up to 4 for
  // "Binnen". The pie page uses the first four with the same meaning.
  static const char* kPlaces[] = {"Links", "Rechts", "Onder", "Geen", "Binnen"};
  for (int i = 0; i < 5; ++i) {
    LegendRB[I(i)] = Named<QRadioButton>(box, ("LegendRB" + std::to_string(i + 1)).c_str(), kPlaces[i]);
    bl->addWidget(LegendRB[I(i)]);
  }
  v->addWidget(box);
  auto* panel = new QGroupBox(QStringLiteral("Binnen"), page);
  auto* pl = new QGridLayout(panel);
  KolommenEdit = NamedSpin(panel, "KolommenEdit", 1, 10);
  LegendBovenEdit = NamedSpin(panel, "LegendBovenEdit", 0, 100, 5);
  LegendLinksEdit = NamedSpin(panel, "LegendLinksEdit", 0, 100, 5);
  AddGridRows(pl, panel, {{"Aantal kolommen", KolommenEdit}, {"Boven", LegendBovenEdit}, {"Links", LegendLinksEdit}});
  v->addWidget(panel);
  v->addStretch(1);
  TGraphSettings& s = Options.Settings;
  // The button index is stored without conversion. Columns and position apply to a legend inside
  // the chart, so the panel is visible only with place 4.
  BindRadios({LegendRB[0], LegendRB[1], LegendRB[2], LegendRB[3], LegendRB[4]}, [&s]() { return int{s.LegendLocation}; },
             [&s, panel](int i) {
               s.LegendLocation = static_cast<uint8_t>(i);
               panel->setVisible(i == 4);
             });
  // Sets the panel from the stored place on a fill, when no button has been clicked. Both
  // conditions must stay the same.
  fillers_.push_back([&s, panel]() { panel->setVisible(s.LegendLocation == 4); });
  BindField(KolommenEdit, s, &TGraphSettings::LegendColumns);
  BindField(LegendBovenEdit, s, &TGraphSettings::LegendTopPct);
  BindField(LegendLinksEdit, s, &TGraphSettings::LegendLeftPct);
  return page;
}

// ---- Kleuren -------------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildKleurenPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  GradientBox = Named<QComboBox>(page, "GradientBox");
  // The index is stored as GradientKind. Entry 0 is a single colour, and any higher entry needs
  // the second colour, which the handler below tests with i > 0.
  GradientBox->addItems({"Enkele kleur", "Gradient boven-onder", "Gradient links-rechts",
                         "Gradient linksboven-rechtsonder", "Gradient rechtsbovenr-linksonder"});
  Kleur1But = NoDefaultButton(page, "Kleur1But", QString());
  Kleur2But = NoDefaultButton(page, "Kleur2But", QString());
  VensterKleurBut = NoDefaultButton(page, "VensterKleurBut", QString());
  VolledigeRandCB = Named<QCheckBox>(page, "VolledigeRandCB", "Volledige Rand");
  RandDikteEdit = NamedSpin(page, "RandDikteEdit", 1, 5);
  RandKleurBut2 = NoDefaultButton(page, "RandKleurBut2", QString());
  auto* kleur2Label = new QLabel(QStringLiteral("Kleur 2"), page);
  // The first row is given without a widget, because the gradient box spans two columns and is
  // placed by hand on the next line.
  AddGridRows(g, page, {{"Grafiek achtergrondkleur", nullptr}});
  g->addWidget(GradientBox, 0, 1, 1, 2);
  AddGridRows(g, page,
              {{"Kleur 1", Kleur1But},
               {kleur2Label, Kleur2But},
               {"Venster Achtergrondkleur", VensterKleurBut},
               {"Grafiekrand", nullptr},
               {VolledigeRandCB, nullptr},
               {"Lijndikte", RandDikteEdit}},
              1);
  // Row 6 is the one of "Lijndikte": the six rows above start at row 1. The colour button goes in
  // the third column beside the width, so a row added to the table means this number has to change
  // as well.
  g->addWidget(RandKleurBut2, 6, 2);
  g->setRowStretch(7, 1);
  TGraphSettings& s = Options.Settings;
  TGraphBackground& b = Options.Background;
  // The second colour and its label come and go with the gradient. The label is captured because
  // it is a local widget without a member of its own.
  BindCombo(GradientBox, [&b]() { return int{b.GradientKind}; }, [&b, this, kleur2Label](int i) {
    b.GradientKind = static_cast<uint8_t>(i);
    Kleur2But->setVisible(i > 0);
    kleur2Label->setVisible(i > 0);
  });
  // The same rule on a fill, read from the setting instead of the list index.
  fillers_.push_back([&b, this, kleur2Label]() {
    Kleur2But->setVisible(b.GradientKind > 0);
    kleur2Label->setVisible(b.GradientKind > 0);
  });
  BindField(Kleur1But, b, &TGraphBackground::Color1);
  BindField(Kleur2But, b, &TGraphBackground::Color2);
  BindField(VensterKleurBut, s, &TGraphSettings::BackGroundColor);
  BindField(VolledigeRandCB, s, &TGraphSettings::FullFrame);
  BindField(RandDikteEdit, s, &TGraphSettings::BorderWidth);
  BindField(RandKleurBut2, s, &TGraphSettings::BorderColor);
  return page;
}

// ---- Taart Opties ----------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildTaartPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  auto* box = new QGroupBox(QStringLiteral("Legenda"), page);
  auto* bl = new QHBoxLayout(box);
  // Edits the same LegendLocation as the legend page, with the first four of its places. A legend
  // inside the chart has no button here: showing place 4 as "Links" leaves the stored number as it
  // is until a button is clicked.
  static const char* kPlaces[] = {"Links", "Rechts", "Onder", "Geen"};
  for (int i = 0; i < 4; ++i) {
    PieLegendRB[I(i)] = Named<QRadioButton>(box, ("PieLegendRB" + std::to_string(i + 1)).c_str(), kPlaces[i]);
    bl->addWidget(PieLegendRB[I(i)]);
  }
  PercentCB = Named<QCheckBox>(page, "PercentCB", "Toon Percentages");
  WaardenCB = Named<QCheckBox>(page, "WaardenCB", "Toon Waarden");
  TaartLabelCB = Named<QCheckBox>(page, "TaartLabelCB", "Toon Taart Label");
  TaartTotaalCB = Named<QCheckBox>(page, "TaartTotaalCB", "Toon Taart Totaal");
  PieDecEdit = NamedSpin(page, "PieDecEdit", 0, 10);
  PieTotDecEdit = NamedSpin(page, "PieTotDecEdit", 0, 10);
  PieXTitleCB = Named<QCheckBox>(page, "PieXTitleCB", "Toon X -As Titel");
  PieYTitleCB = Named<QCheckBox>(page, "PieYTitleCB", "Toon Y-As Titel");
  SortPieCB = Named<QCheckBox>(page, "SortPieCB", "Sorteer Taart Waarden");
  PieVensterKleurBut = NoDefaultButton(page, "PieVensterKleurBut", QString());
  g->addWidget(box, 0, 0, 1, 2);
  AddGridRows(g, page,
              {{PercentCB, WaardenCB},
               {TaartLabelCB, TaartTotaalCB},
               {"Nauwkeurigheid", PieDecEdit},
               {"Taart Total Nauwkeurigheid", PieTotDecEdit},
               {PieXTitleCB, PieYTitleCB},
               {SortPieCB, nullptr},
               {"Achtergrondskleur", PieVensterKleurBut}},
              1);
  g->setRowStretch(8, 1);
  TGraphSettings& s = Options.Settings;
  // "Binnen" shows as "Links".
  BindRadios({PieLegendRB[0], PieLegendRB[1], PieLegendRB[2], PieLegendRB[3]},
             [&s]() { return s.LegendLocation == 4 ? 0 : int{s.LegendLocation}; },
             [&s](int i) { s.LegendLocation = static_cast<uint8_t>(i); });
  // Percentages and values exclude each other. Ticking one clears the other setting and unticks
  // its box; that box's own setter then gets false and stops after storing 0, so the two do not
  // keep calling each other. Both may be off.
  BindCheck(PercentCB, [&s]() { return s.PieShowPercent != 0; }, [&s, this](bool on) {
    s.PieShowPercent = on;
    if (on) {
      s.PieShowValue = 0;
      WaardenCB->setChecked(false);
    }
  });
  // The counterpart of the percentage box, with the two settings in reversed roles.
  BindCheck(WaardenCB, [&s]() { return s.PieShowValue != 0; }, [&s, this](bool on) {
    s.PieShowValue = on;
    if (on) {
      s.PieShowPercent = 0;
      PercentCB->setChecked(false);
    }
  });
  for (auto [box, field] : {std::pair{TaartLabelCB, &TGraphSettings::PieShowLabel},
                            std::pair{TaartTotaalCB, &TGraphSettings::PieShowTotal},
                            std::pair{PieXTitleCB, &TGraphSettings::PieShowXTitle},
                            std::pair{PieYTitleCB, &TGraphSettings::PieShowYTitle},
                            std::pair{SortPieCB, &TGraphSettings::SortPieValues}})
    BindField(box, s, field);
  BindField(PieDecEdit, s, &TGraphSettings::PieDecimals);
  BindField(PieTotDecEdit, s, &TGraphSettings::PieTotalDecimals);
  // The same field as "Venster Achtergrondkleur" on the colour page, so a pie has no background
  // colour of its own.
  BindField(PieVensterKleurBut, s, &TGraphSettings::BackGroundColor);
  return page;
}

// ---- Exporteren --------------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildExportPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  auto* colour = new QGroupBox(page);
  auto* cl = new QHBoxLayout(colour);
  ZwartWitRB = Named<QRadioButton>(colour, "ZwartWitRB", "Zwart-Wit");
  InKleurRB = Named<QRadioButton>(colour, "InKleurRB", "In Kleur");
  cl->addWidget(ZwartWitRB);
  cl->addWidget(InKleurRB);
  HorResEdit = NamedSpin(page, "HorResEdit", 150, 2500, 10);
  VertResEdit = NamedSpin(page, "VertResEdit", 150, 2500, 10);
  VerhoudingCB = Named<QCheckBox>(page, "VerhoudingCB", "Bewaar X/Y Verhouding");
  auto* formats = new QGroupBox(page);
  auto* fl = new QVBoxLayout(formats);
  static const char* kFormats[] = {"Bitmap (.bmp)", "Als Windows Metafile (.wmf)", "Als Windows Enhanced Metafile (.emf)",
                                   "GIF", "PNG"};
  static const char* kNames[] = {"BmpRB", "WmfRB", "EmfRB", "GifRB", "PngRB"};
  // The index of a format button is used again when saving, for the extension and for the file
  // filter. kFormats, kNames and the two tables there have to keep the same order.
  for (int i = 0; i < 5; ++i) {
    FormatRB[I(i)] = Named<QRadioButton>(formats, kNames[i], kFormats[i]);
    fl->addWidget(FormatRB[I(i)]);
  }
  auto* target = new QGroupBox(page);
  auto* tl = new QHBoxLayout(target);
  NaarBestandRB = Named<QRadioButton>(target, "NaarBestandRB", "Naar Bestand");
  NaarKlembordRB = Named<QRadioButton>(target, "NaarKlembordRB", "Naar Klembord");
  tl->addWidget(NaarBestandRB);
  tl->addWidget(NaarKlembordRB);
  BewaarBut = NoDefaultButton(page, "BewaarBut", "&Grafiek bewaren");
  OpslaanInstBut = NoDefaultButton(page, "OpslaanInstBut", "Grafiekinstellingen &opslaan");
  LadenInstBut = NoDefaultButton(page, "LadenInstBut", "Grafiekinstellingen &laden");
  DataBut = NoDefaultButton(page, "DataBut", "Bekijk en exporteer grafiek data");
  g->addWidget(colour, 0, 0, 1, 2);
  AddGridRows(g, page, {{"Horizontale Resolutie", HorResEdit}, {"Vertikale Resolutie", VertResEdit}}, 1);
  g->addWidget(VerhoudingCB, 3, 0, 1, 2);
  g->addWidget(formats, 4, 0, 1, 2);
  g->addWidget(target, 5, 0, 1, 2);
  g->addWidget(BewaarBut, 6, 0);
  g->addWidget(OpslaanInstBut, 6, 1);
  g->addWidget(LadenInstBut, 7, 1);
  g->addWidget(DataBut, 7, 0);
  g->setRowStretch(8, 1);
  // The chart's present size when the dialog is filled.
  fillers_.push_back([this]() {
    // A spin box holds a value within its range, here 150 to 2500: a chart 120 wide shows as 150.
    const TRect& outer = Options.Engine.OuterRect;
    HorResEdit->setValue(outer.Width());
    VertResEdit->setValue(outer.Height());
  });
  // valueChanged also comes when the filler above sets the size, and there is no filling_ test
  // here, so KeepProportion has to allow for that. Its argument tells which of the two numbers was
  // changed and so which one has to follow.
  connect(HorResEdit, &QSpinBox::valueChanged, this, [this]() { KeepProportion(true); });
  connect(VertResEdit, &QSpinBox::valueChanged, this, [this]() { KeepProportion(false); });
  connect(BewaarBut, &QPushButton::clicked, this, [this]() {
    // An empty name is the sign to SaveChart that the picture goes to the clipboard, so no file
    // dialog is needed.
    if (NaarKlembordRB->isChecked()) {
      SaveChart("");
      return;
    }
    static const char* kExt[] = {"BMP", "WMF", "EMF", "GIF", "PNG"};
    // Starts at the enhanced metafile, which applies if no format button is checked.
    int f = 2;
    for (int i = 0; i < 5; ++i)
      if (FormatRB[I(i)]->isChecked()) f = i;
    // A picture goes to the folder of saved charts, as the chart window saves it.
    const QString folder = SaveDialogFolder(FormHost().SavedChartsFolder());
    QFileDialog dialog(this, QStringLiteral("Bewaar Grafiek Als"), folder,
                       QStringLiteral("Alle Bestanden (*.*) (*);;Bitmapes (*.BMP) (*.BMP *.bmp);;Metafiles (*.WMF) "
                                      "(*.WMF *.wmf);;Enhanced Metafiles (*.EMF) (*.EMF *.emf);;Gif (*.GIF) (*.GIF "
                                      "*.gif);;PNG (*.PNG) (*.PNG *.png)"));
    // Qt's own dialog is used and its question about an existing file is switched off, because the
    // program asks that itself further down. Without that option the user would be asked twice.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by the dialog when a name is typed without an extension.
    dialog.setDefaultSuffix(QString::fromUtf8(kExt[f]));
    // The first filter is "Alle Bestanden", so the filter of format f is one further: PNG, format
    // 4, has filter 5.
    static const int kFilter[] = {1, 2, 3, 4, 5};
    dialog.selectNameFilter(dialog.nameFilters().value(kFilter[f]));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string name = dialog.selectedFiles().first().toStdString();
    // Answering no ends the command without saving; the file dialog does not come back.
    if (std::filesystem::exists(name) && !AskConfirmation("Het bestand " + name + " bestaat al! Wilt u deze overschrijven?")) return;
    SaveChart(name);
  });
  connect(DataBut, &QPushButton::clicked, this, [this]() { ShowData(Options.Engine, this); });
  connect(OpslaanInstBut, &QPushButton::clicked, this, [this]() {
    TGrafIt& e = Options.Engine;
    std::string name = e.SettingsFileName;
    // In dark mode the name proposed is that of a separate settings file: "chart.gof" becomes
    // "chart_skin.gof". The search is done on a copy in capitals, so "chart_Skin.gof" is
    // recognised and keeps its name. The user can still type another name.
    if (e.DarkMode) {
      std::string upper = name;
      // toupper is defined for unsigned char values only. A byte above 127, as in an accented
      // letter, can be negative as a char, hence the cast.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (upper.find("_SKIN") == std::string::npos) {
        const auto dot = name.find_last_of('.');
        name = (dot == std::string::npos ? name : name.substr(0, dot)) + "_skin.gof";
      }
    }
    QFileDialog dialog(this, QStringLiteral("Sla Grafiek Instellingen Bestand Op"), QString::fromStdString(name),
                       QStringLiteral("Grafiek Opties bestand (*.GOF *.gof)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("GOF"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string chosen = dialog.selectedFiles().first().toStdString();
    // What is saved are the working copies, including changes that have not been applied to the
    // chart. The folder is remembered only if saving succeeded, and with a slash at the end.
    if (e.SaveSettingsFile(chosen, Options.Settings, Options.Fit, Options.Background, Options.Data.UserTitles))
      Set.SettingsFolder = std::filesystem::path(chosen).parent_path().string() + "/";
  });
  connect(LadenInstBut, &QPushButton::clicked, this, [this]() {
    TGrafIt& e = Options.Engine;
    QFileDialog dialog(this, QStringLiteral("Open Grafiek Instellingen Bestand"),
                       QString::fromStdString(e.SettingsFileName), QStringLiteral("Grafiek Opties Bestand (*.GOF *.gof)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The file is read into the working copies, so the chart itself does not change until the
    // dialog applies them. Fill then shows the loaded settings on the pages.
    e.LoadSettingsFile(dialog.selectedFiles().first().toStdString(), Options.Settings, Options.Fit, Options.Background,
                       Options.Data.UserTitles);
    Fill();
  });
  return page;
}

// ---- Print ------------------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildPrintPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  HoogteEdit = NamedSpin(page, "HoogteEdit", kPrintSizeMin, kPrintSizeMax, 5);
  BreedteEdit = NamedSpin(page, "BreedteEdit", kPrintSizeMin, kPrintSizeMax, 5);
  MargeBovenEdit = NamedSpin(page, "MargeBovenEdit", kPrintMarginMin, kPrintSizeMax, 5);
  MargeLinksEdit = NamedSpin(page, "MargeLinksEdit", kPrintMarginMin, kPrintSizeMax, 5);
  auto* orientation = new QGroupBox(QStringLiteral("Oriëntatie"), page);
  auto* ol = new QHBoxLayout(orientation);
  PortraitRB = Named<QRadioButton>(orientation, "PortraitRB", "Staand");
  LandscapeRB = Named<QRadioButton>(orientation, "LandscapeRB", "Liggend");
  ol->addWidget(PortraitRB);
  ol->addWidget(LandscapeRB);
  SchaalPaginaCB = Named<QCheckBox>(page, "SchaalPaginaCB", "Schaal naar pagina");
  PrintZwartWitCB = Named<QCheckBox>(page, "PrintZwartWitCB", "Zwart-Wit");
  PrintBut = NoDefaultButton(page, "PrintBut", "&Print");
  PrinterInstBut = NoDefaultButton(page, "PrinterInstBut", "Printer &Instellingen");
  const char* labels[] = {"Hoogte", "Breedte", "Marge Boven", "Marge Links"};
  QSpinBox* spins[] = {HoogteEdit, BreedteEdit, MargeBovenEdit, MargeLinksEdit};
  // Captions and spin boxes are paired by index and take rows 0 to 3, so both arrays need the same
  // order.
  for (int i = 0; i < 4; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(labels[i]), page), i, 0);
    g->addWidget(spins[i], i, 1);
  }
  g->addWidget(orientation, 4, 0, 1, 2);
  AddGridRows(g, page, {{SchaalPaginaCB, PrintZwartWitCB}, {PrintBut, PrinterInstBut}}, 5);
  g->setRowStretch(7, 1);
  // The two orientation buttons exclude each other, so this one toggles at any change of
  // orientation. Connecting the other as well would handle each change twice.
  connect(LandscapeRB, &QRadioButton::toggled, this, [this]() {
    if (!filling_) OrientationChanged();
  });
  connect(SchaalPaginaCB, &QCheckBox::toggled, this, [this]() {
    if (!filling_) OrientationChanged();
  });
  connect(PrintBut, &QPushButton::clicked, this, [this]() { PrintChart(); });
  connect(PrinterInstBut, &QPushButton::clicked, this, [this]() {
    // Uses the same choice as the header describes for printing: the printer set in Printer if
    // there is one, otherwise the program's.
    QPrinter& printer = Printer ? *Printer : ProgramPrinter();
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The orientation set in the printer dialog is copied to the buttons with the guard on, so
    // their signal does nothing. OrientationChanged is then called once by hand, also when the
    // orientation is the same as before, since other printer settings may have changed.
    const bool was = filling_;
    filling_ = true;
    LandscapeRB->setChecked(printer.pageLayout().orientation() == QPageLayout::Landscape);
    PortraitRB->setChecked(!LandscapeRB->isChecked());
    filling_ = was;
    OrientationChanged();
  });
  return page;
}

// ---- Opties ------------------------------------------------------------------------------------------------------------

QWidget* TOptionsForm::BuildOptiesPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  BarBreedteEdit = NamedSpin(page, "BarBreedteEdit", 10, 100, 10);
  OverlapEdit = NamedSpin(page, "OverlapEdit", 0, 100, 10);
  FitDetailsCB = Named<QCheckBox>(page, "FitDetailsCB", "Toon details fits onder grafiek");
  AddGridRows(g, page, {{"Breedte %", BarBreedteEdit}, {"Overlap %", OverlapEdit}});
  g->addWidget(FitDetailsCB, 2, 0, 1, 2);
  g->setRowStretch(3, 1);
  TGraphSettings& s = Options.Settings;
  // Stored as a fraction and shown in percent: 0.7 shows as 70, and 70 is stored as 0.7. Such
  // fractions are seldom exact in a float, so the product is rounded; cutting it off could show
  // one percent less.
  BindSpin(BarBreedteEdit, [&s]() { return static_cast<int>(std::lround(s.BarWidth * 100)); },
           [&s](int v) { s.BarWidth = static_cast<float>(v) / 100.0f; });
  // The same conversion for the overlap, where 0 is allowed as well.
  BindSpin(OverlapEdit, [&s]() { return static_cast<int>(std::lround(s.BarOverlap * 100)); },
           [&s](int v) { s.BarOverlap = static_cast<float>(v) / 100.0f; });
  BindField(FitDetailsCB, s, &TGraphSettings::ShowFitDetails);
  return page;
}

}  // namespace kv
