// The options window's page "&Ribbons" (TOptiesRibbonsPage.h).
#include "ui/mainwindow/opties/TOptiesRibbonsPage.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/mainwindow/KVOptiesDialogs.h"
#include "ui/mainwindow/ribbon/MainRibbonImages.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

using detail::OptiesLabel;

namespace {

// Edits the look and the activation key of the ribbons and shows the effect on a small sample
// ribbon built here. Clicks on fonts, colours and gradients write to the book's options or the
// program's colours and then call DrawSampleRibbon, which repaints from those two sources. The
// toolbar and on/off options go to the ribbon settings table instead. The check boxes and the key
// number also pass through the form values in Load and Read. The key field gets its input by way
// of KeyEdFilter.
void PaintFace(QWidget* w, TColor color) {
  const QColor c = ToQColor(color, SystemColorsFromPalette(w->palette()));
  // QColor::name() gives the form "#rrggbb", for example "#ff0000" for pure red, which a style
  // sheet accepts as it is.
  w->setStyleSheet(QString("background-color: %1;").arg(c.name()));
}

// The value of a ribbon option as the main ribbon keeps it; `fallback` when it has none.
bool MainRibbonOption(const TRibSettingsArray& table, const char* name, bool fallback) {
  // The first entry that matches decides, and any value but 0 counts as on.
  for (const RibSetting& e : table.Entries())
    if (e.Tag == 1 && e.Kind == rskOption && e.Name == name) return e.Value != 0;
  return fallback;
}

}  // namespace

// Builds the sample ribbon and the three groups first and connects the handlers last, so the
// starting states set on the way trigger none of them. The on/off options get their state here
// from the ribbon settings; Load does not touch them again.
TOptiesRibbonsPage::TOptiesRibbonsPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks,
                                       QWidget* page, std::function<void()> fontChanged)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)), fontChanged_(std::move(fontChanged)) {
  auto* grid = new QGridLayout(page);
  auto* note = OptiesLabel(
      "Elk ribbon heeft ook een eigen opties button. De wijzigingen op deze pagina gelden voor alle ribbons.", page);
  note->setWordWrap(true);
  grid->addWidget(note, 0, 0, 1, 3);
  auto* holder = Named<QWidget>(page, "SampleRibbonHolder");
  holder->setMinimumHeight(150);
  BuildSampleRibbon(holder);
  grid->addWidget(holder, 1, 0, 1, 3);

  auto* colours = new QGroupBox("Kleuren en font", page);
  auto* cg = new QGridLayout(colours);
  RibFontBut = NoDefaultButton(colours, "RibFontBut", "Tabs en Ribbon Font wijzigen");
  RibColor1But = NoDefaultButton(colours, "RibColor1But", "Gradiënt kleur boven");
  RibColor2But = NoDefaultButton(colours, "RibColor2But", "Gradiënt kleur onder");
  RibGradientCB = Named<QCheckBox>(colours, "RibGradientCB", "Ribbon Gradiënt");
  BBarGradientCB = Named<QCheckBox>(colours, "BBarGradientCB", "Werkbalk Gradiënt");
  RibBGColorCB = Named<QCheckBox>(colours, "RibBGColorCB", "Ribbon gradiëntkleuren gebruiken voor controls");
  cg->addWidget(RibFontBut, 0, 0, 1, 2);
  cg->addWidget(RibColor1But, 1, 0);
  cg->addWidget(RibColor2But, 1, 1);
  cg->addWidget(RibGradientCB, 2, 0, 1, 2);
  cg->addWidget(BBarGradientCB, 3, 0, 1, 2);
  cg->addWidget(RibBGColorCB, 4, 0, 1, 2);
  // The colour group spans rows 2 and 3, so the toolbar and keyboard groups stand one above the
  // other beside it.
  grid->addWidget(colours, 2, 0, 2, 1);

  auto* toolbar = new QGroupBox("Werkbalk", page);
  auto* tg = new QGridLayout(toolbar);
  ToolbarLocCB = Named<QComboBox>(toolbar, "ToolbarLocCB");
  for (const char* item : kToolbarLocationItems) ToolbarLocCB->addItem(QString::fromUtf8(item));
  // Adding items made the first one current. With -1 the box starts empty, so it does not suggest
  // a location the user has not picked.
  ToolbarLocCB->setCurrentIndex(-1);
  ToolbarLocBut = NoDefaultButton(toolbar, "ToolbarLocBut", "Wijzigen");
  tg->addWidget(OptiesLabel("Locatie werkbalk", toolbar), 0, 0);
  tg->addWidget(ToolbarLocCB, 0, 1);
  tg->addWidget(ToolbarLocBut, 0, 2);
  auto onOff = [&](const char* caption, const char* onName, const char* offName, int row, bool on) {
    // All the radio buttons share the parent toolbar, and Qt would treat them as one exclusive
    // set. A button group per pair lets each option keep its own choice.
    auto* group = new QButtonGroup(toolbar);
    auto* a = new QRadioButton("Aan", toolbar);
    a->setObjectName(onName);
    auto* u = new QRadioButton("Uit", toolbar);
    u->setObjectName(offName);
    group->addButton(a);
    group->addButton(u);
    (on ? a : u)->setChecked(true);
    tg->addWidget(OptiesLabel(caption, toolbar), row, 0);
    tg->addWidget(a, row, 1);
    tg->addWidget(u, row, 2);
    return std::pair{a, u};
  };
  // The last argument is the state used when the table has no entry: large icons off, hints on,
  // collapsing on.
  std::tie(LargeIconsOnRB, LargeIconsOffRB) = onOff("Grote iconen in Werkbalk", "LargeIconsOnRB", "LargeIconsOffRB", 1,
                                                    MainRibbonOption(ctx_.ribSettings, kRibOptLargeImages, false));
  std::tie(HintsOnRB, HintsOffRB) =
      onOff("Hints weergeven", "HintsOnRB", "HintsOffRB", 2, MainRibbonOption(ctx_.ribSettings, kRibOptHints, true));
  std::tie(CollapseOnRB, CollapseOffRB) = onOff("Groepen inklappen bij ruimtegebrek", "CollapseOnRB", "CollapseOffRB",
                                                3, MainRibbonOption(ctx_.ribSettings, kRibOptAllowCollapse, true));
  grid->addWidget(toolbar, 2, 1);

  auto* keys = new QGroupBox("Toetsenbord", page);
  auto* kg = new QGridLayout(keys);
  KeyEd = Named<QLineEdit>(keys, "KeyEd");
  KeyEd->setToolTip(
      "Selecteer de edit box en druk op de gewenste toetsenboord toets (alleen printbare tekens toegestaan)");
  KeyEd->setMaximumWidth(40);
  KeyLabel = OptiesLabel("", keys);
  KeyLabel->setObjectName("KeyLabel");
  KeyControlCB = Named<QCheckBox>(keys, "KeyControlCB", "Toetsenboord besturing");
  BookSpecificCB = Named<QCheckBox>(keys, "BookSpecificCB", "Boekhouding specifieke instellingen gebruiken");
  kg->addWidget(OptiesLabel("Ribbon activeren met toets:", keys), 0, 0);
  kg->addWidget(KeyEd, 0, 1);
  kg->addWidget(KeyLabel, 0, 2);
  kg->addWidget(KeyControlCB, 1, 0, 1, 3);
  kg->addWidget(BookSpecificCB, 2, 0, 1, 3);
  grid->addWidget(keys, 3, 1);
  grid->setRowStretch(4, 1);

  connect(RibFontBut, &QPushButton::clicked, this, [this]() {
    // The picker gets a copy, so a cancel changes nothing. After a choice the sample ribbon is
    // redrawn first, and then fontChanged_ lets the owner update what else shows the tab font.
    FontRecord font = ctx_.book.Opties.TabFont;
    if (!pick_.Font(font)) return;
    ctx_.book.Opties.TabFont = font;
    DrawSampleRibbon();
    fontChanged_();
  });
  connect(RibColor1But, &QPushButton::clicked, this, [this]() { RibColorButClick(false); });
  connect(RibColor2But, &QPushButton::clicked, this, [this]() { RibColorButClick(true); });
  connect(RibGradientCB, &QCheckBox::clicked, this, [this]() { RibGradientCBClick(); });
  connect(BBarGradientCB, &QCheckBox::clicked, this, [this]() {
    ctx_.book.Opties.BBarGradients = BBarGradientCB->isChecked();
    DrawSampleRibbon();
  });
  connect(RibBGColorCB, &QCheckBox::clicked, this, [this]() {
    ctx_.book.Opties.RibBGcolor = RibBGColorCB->isChecked();
    DrawSampleRibbon();
  });
  connect(ToolbarLocBut, &QPushButton::clicked, this, [this]() { ToolbarLocButClick(); });
  // Connects both buttons of a pair to the same action. Whichever is clicked, the state of the
  // "on" button gives the new value, stored as 1 or 0. The name and the sample function are
  // captured by value because this lambda's parameters are gone when a click comes.
  auto option = [this](QRadioButton* on, QRadioButton* off, const char* name, std::function<void(bool)> sample) {
    for (QRadioButton* b : {on, off})
      connect(b, &QRadioButton::clicked, this, [this, on, name, sample]() {
        SetRibbonOption(ctx_.ribSettings, name, on->isChecked() ? 1 : 0);
        if (sample) sample(on->isChecked());
      });
  };
  // A null sample function makes an empty std::function, so this option is stored without a change
  // to the sample ribbon.
  option(LargeIconsOnRB, LargeIconsOffRB, kRibOptLargeImages, nullptr);
  option(HintsOnRB, HintsOffRB, kRibOptHints, [this](bool on) { SampleRibbon->SetRibShowHint(on); });
  option(CollapseOnRB, CollapseOffRB, kRibOptAllowCollapse,
         [this](bool on) { SampleRibbon->SetRibbonAllowCollapse(on); });
}

// Sets the widgets without running their handlers, since setChecked sends no clicked signal. It
// does not redraw the sample ribbon; that takes a call of DrawSampleRibbon.
void TOptiesRibbonsPage::Load(const TOptiesFormValues& v) {
  FontButtonFollowsStyle();
  // No separate flag is read for the gradient: two different colours mean on, two equal ones mean
  // off.
  RibGradientCB->setChecked(ctx_.program.RibGradientColor1 != ctx_.program.RibGradientColor2);
  BBarGradientCB->setChecked(v.BBarGradients);
  RibBGColorCB->setChecked(v.RibBGcolor);
  KeyEd->setText(QStr(RibbonKeyChar(v.KeyNr)));
  // The label carries the key's number and the edit field merely shows its character; Read and
  // KeyEdKey rely on the label.
  KeyLabel->setText(QString::number(v.KeyNr));
  KeyControlCB->setChecked(v.KeyControl);
  BookSpecificCB->setChecked(v.BookSpecificSettings);
}

void TOptiesRibbonsPage::Read(TOptiesFormValues& v) const {
  v.BBarGradients = BBarGradientCB->isChecked();
  v.RibBGcolor = RibBGColorCB->isChecked();
  // Taken from the label and not from the edit field, which is emptied whenever it gets the focus.
  v.KeyNr = static_cast<uint8_t>(KeyLabel->text().toInt());
  v.KeyControl = KeyControlCB->isChecked();
  v.BookSpecificSettings = BookSpecificCB->isChecked();
}

// Any dark mode value other than 0 disables the button.
void TOptiesRibbonsPage::FontButtonFollowsStyle() { RibFontBut->setEnabled(ctx_.session.Regional.DarkMode == 0); }

// Puts together a ribbon with two pages, three panels and one toolbar action. The image lists are
// filled and handed over before any button is made, and Loaded() comes last, when pages, panels
// and the toolbar action are in place. The actions are connected to nothing here, as they serve
// for show.
void TOptiesRibbonsPage::BuildSampleRibbon(QWidget* holder) {
  ribbonLarge_ = new TPNGImageList_GrayDisable(form_);
  ribbonSmall_ = new TPNGImageList_GrayDisable(form_);
  FillMainRibbonImages(*ribbonLarge_, *ribbonSmall_);
  SampleRibbon = new TRibPageControl(holder);
  SampleRibbon->setObjectName("SampleRibbon");
  SampleRibbon->SetRibbonImages(ribbonLarge_);
  SampleRibbon->SetRibbonToolbarImages(ribbonSmall_);
  // The holder is the parent of every action, so Qt deletes them together with it.
  auto action = [holder](const char* name, const char* caption, int image) {
    auto* a = new QAction(QString::fromUtf8(caption), holder);
    a->setObjectName(name);
    SetActionImageIndex(a, image);
    return a;
  };
  // Buttons are placed by hand: x is the distance from the panel's left edge, so the second button
  // of a panel needs an x beyond the width of the first, as 80 after 6.
  auto button = [](TRibPanel* panel, QAction* a, int x) {
    auto* b = new TRibSpeedButton(panel);
    b->SetAction(a);
    b->move(x, 3);
  };
  TRibPage* start = SampleRibbon->AddPage("VoorbeeldStart", "Start");
  TRibPanel* file = start->AddPanel("VoorbeeldBestand", "Bestand");
  button(file, action("VbOpenen", "Openen", miOpen), 6);
  button(file, action("VbOpslaan", "Opslaan", miSave), 80);
  TRibPanel* tx = start->AddPanel("VoorbeeldOverschrijvingen", "Overschrijvingen");
  button(tx, action("VbNieuw", "Nieuwe\r\noverschrijving", miTransaction), 6);
  button(tx, action("VbLijst", "Lijst", miList), 100);
  TRibPage* view = SampleRibbon->AddPage("VoorbeeldBeeld", "Beeld");
  TRibPanel* tools = view->AddPanel("VoorbeeldExtra", "Extra");
  button(tools, action("VbCalc", "Calculator", miCalculator), 6);
  SampleRibbon->AddToolbarAction(action("VbOpslaanTb", "Opslaan", miSave));
  SampleRibbon->Loaded();
}

void TOptiesRibbonsPage::DrawSampleRibbon() {
  // Nothing is drawn while the form is loading, so a redraw is needed once loading has ended.
  if (loading_) return;
  const int32_t rib1 = ctx_.program.RibGradientColor1;
  const int32_t rib2 = ctx_.program.RibGradientColor2;
  // The two colour buttons double as swatches: each wears the colour it changes.
  PaintFace(RibColor1But, rib1);
  PaintFace(RibColor2But, rib2);
  ApplyRibbonColors(*SampleRibbon, ctx_.book.Opties, rib1, rib2);
  SampleRibbon->SetToolbarLocation(0);
  SampleRibbon->ShowKeyboardMarks(false);
  SampleRibbon->update();
}

// Works on a copy of the top or bottom colour until the picker is accepted. The state of the
// gradient box is passed along, so it matters at this moment whether the user wants one colour or
// two. DrawSampleRibbon then reads the program's colours afresh.
void TOptiesRibbonsPage::RibColorButClick(bool bottom) {
  TColor color = bottom ? ctx_.program.RibGradientColor2 : ctx_.program.RibGradientColor1;
  if (!pick_.Color(color)) return;
  SetRibbonGradientColor(ctx_.book.Opties, bottom, color, RibGradientCB->isChecked(), WindowsStyle(ctx_.program),
                         ctx_.program.RibGradientColor1, ctx_.program.RibGradientColor2);
  DrawSampleRibbon();
}

// Switching the gradient off acts at once. Switching it on changes no colour by itself; the ticked
// box takes effect with the next colour picked in RibColorButClick.
void TOptiesRibbonsPage::RibGradientCBClick() {
  if (!RibGradientCB->isChecked()) {
    RibbonGradientOff(ctx_.book.Opties, WindowsStyle(ctx_.program), ctx_.program.RibGradientColor1,
                      ctx_.program.RibGradientColor2);
    // setChecked sends no clicked signal, so the handler of this box does not run; Read picks up
    // the cleared state.
    BBarGradientCB->setChecked(false);
  }
  DrawSampleRibbon();
}

void TOptiesRibbonsPage::ToolbarLocButClick() {
  int location = 0;
  // When no location results from the chosen item, neither the sample nor anything below is
  // touched.
  if (!ChooseToolbarLocation(ctx_.ribSettings, ToolbarLocCB->currentIndex(), location)) return;
  // The value -2 stands for a hidden toolbar and is not a place, so it must not reach
  // SetToolbarLocation.
  if (location == -2) {
    SampleRibbon->SetRibbonToolbarVisible(false);
    return;
  }
  // The toolbar may have been hidden by an earlier choice, so it is shown again before it is
  // placed.
  SampleRibbon->SetRibbonToolbarVisible(true);
  SampleRibbon->SetToolbarLocation(location);
}

// Turns a key press into the stored key number. The label is the record: an accepted character
// replaces its number, a refused one leaves it, and the field is rewritten from it in both cases.
void TOptiesRibbonsPage::KeyEdKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock: return;  // a key held with the next one chooses nothing itself
    default: break;
  }
  const QString text = event->text();
  // Accepts exactly one character, which is one UTF-16 unit or a surrogate pair of two. Keys
  // without text, such as the arrows, and longer texts give 0.
  const char32_t typed = text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate())
                             ? static_cast<char32_t>(text.toUcs4().value(0))
                             : 0;
  uint8_t key = 0;
  // When the character is refused, the old number stays in the label.
  if (RibbonKeyOfChar(typed, key)) KeyLabel->setText(QString::number(key));
  // Also brings back the character that was cleared when the field got the focus.
  KeyEd->setText(QStr(RibbonKeyChar(static_cast<uint8_t>(KeyLabel->text().toInt()))));
}

bool TOptiesRibbonsPage::KeyEdFilter(QObject* watched, QEvent* event) {
  if (watched == KeyEd) {
    // The event is not used up here, so the field still handles its own focus.
    if (event->type() == QEvent::FocusIn) KeyEd->clear();
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Tab still leaves the field, Escape still closes the window.
      if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape) {
        KeyEdKey(key);
        // Using up the key keeps the line edit from inserting the character itself next to the one
        // KeyEdKey has set.
        return true;
      }
    }
  }
  return false;
}

}  // namespace kv
