/*
 * Runs a modal colour dialog and hands back the chosen colour and the list of standard colours.
 * The Select functions pack their arguments into a TColorDialogStart, the constructor loads that
 * into State, and RunColorDialog shows the window and copies the results out. While it is open,
 * State holds the values and the widgets are repainted from it: a pick goes from the picker
 * through PickerChanged into State and then to the preview. The chosen colour itself is read from
 * the picker at the end.
 */
#include "ui/components/controls/HexaColorPicker_Dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/components/controls/THexaColorPicker.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {
namespace {

QColor HexaColorPickerDialogQ(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A child widget does not fill its own background unless told to, so without autoFillBackground
// the new palette colour would not show.
void Paint(QWidget* w, TColor c) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, HexaColorPickerDialogQ(c));
  w->setPalette(pal);
}

void TextColour(QLabel* l, TColor c) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, HexaColorPickerDialogQ(c));
  l->setPalette(pal);
}

// QLabel has no clicked signal; the constructor installs the dialog as event filter on these
// panels, and eventFilter handles the click.
QLabel* HexaColorPickerDialogPanel(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMinimumSize(60, 36);
  l->setToolTip("Klik om aan standaard kleuren toe te voegen");
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

}  // namespace

// The dialog has no parent: centreOn serves only to place it in showEvent and does not own it. The
// widgets get their values from State in ShowState, when the window is shown.
TColorDialogForm::TColorDialogForm(const TColorDialogStart& start, QWidget* centreOn) : QDialog(nullptr) {
  setObjectName("ColorDialogForm");
  setWindowTitle("Selecteer een kleur");
  setWindowModality(Qt::ApplicationModal);
  centreOn_ = centreOn;
  State.Text1 = FromQColor(palette().color(QPalette::WindowText)) & 0xFFFFFF;

  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  HexaColorPicker1 = new THexaColorPicker(this);
  HexaColorPicker1->SetBackgroundColor(palette().color(QPalette::Button));
  left->addWidget(HexaColorPicker1, 1);
  NearestLabel = new QLabel("Dichtsbijzijnde kleur geselecteerd", this);
  NearestLabel->setObjectName("NearestLabel");
  left->addWidget(NearestLabel);
  top->addLayout(left, 1);

  auto* right = new QGridLayout;
  hcolCaption = new QLabel("Huidige kleur \u2193", this);
  hcol = HexaColorPickerDialogPanel("hcol", this);
  HColLabel = new QLabel(this);
  HColLabel->setObjectName("HColLabel");
  ncolCaption = new QLabel("Nieuwe kleur \u2191", this);
  NCol = HexaColorPickerDialogPanel("NCol", this);
  ncollabel = new QLabel(this);
  ncollabel->setObjectName("ncollabel");
  for (QLabel* l : {HColLabel, ncollabel}) l->setCursor(Qt::PointingHandCursor);
  right->addWidget(hcolCaption, 0, 0);
  right->addWidget(hcol, 1, 0);
  right->addWidget(HColLabel, 2, 0);
  right->addWidget(NCol, 3, 0);
  right->addWidget(ncolCaption, 4, 0);
  right->addWidget(ncollabel, 5, 0);
  ColorList = new QListWidget(this);
  ColorList->setObjectName("ColorList");
  ColorList->setToolTip("Dubbelklik om kleur te selecteren");
  ColorList->setMinimumWidth(90);
  right->addWidget(ColorList, 0, 1, 6, 1);
  PreviewPanel = new QWidget(this);
  PreviewPanel->setObjectName("PreviewPanel");
  auto* pl = new QVBoxLayout(PreviewPanel);
  Demo1 = new QLabel("Demo kleur 1", PreviewPanel);
  Demo1->setObjectName("Demo1");
  Demo2 = new QLabel("Demo kleur 2", PreviewPanel);
  Demo2->setObjectName("Demo2");
  Demo3 = new QLabel("Demo kleur 3", PreviewPanel);
  Demo3->setObjectName("Demo3");
  pl->addWidget(Demo1);
  pl->addWidget(Demo2);
  pl->addWidget(Demo3);
  right->addWidget(PreviewPanel, 6, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  CancelButton = new QPushButton("Annuleren", this);
  CancelButton->setObjectName("CancelButton");
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  right->addLayout(buttons, 7, 0, 1, 2);
  top->addLayout(right);

  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HexaColorPicker1, &THexaColorPicker::Changed, this, [this](int c) { PickerChanged(c); });
  connect(ColorList, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that no row is current; skipping it keeps ListIndex on the last real entry.
    if (row >= 0) State.ListIndex = row;
  });
  // RefreshList adds the rows in the order of State.List, so the row is also the index there. The
  // colour goes to the picker because the dialog's result is read from it.
  connect(ColorList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int row = ColorList->row(item);
    State.ListIndex = row;
    HexaColorPicker1->SetSelectedColor(State.List[row], true);
  });
  for (QLabel* l : {hcol, NCol, HColLabel, ncollabel}) l->installEventFilter(this);

  const TSystemColors sys = SystemColorsFromPalette(palette());
  State.Open(start.Color, start.Custom, sys);
  if (start.Preview) {
    State.Preview = true;
    State.EditBackground = start.EditBackground;
    // The preview colours go through ResolveColor with this palette first, because Paint and
    // TextColour simply split a value into its red, green and blue bytes.
    State.Background = ResolveColor(start.Background, sys);
    State.Text1 = ResolveColor(start.Text1, sys);
    State.Text2 = ResolveColor(start.Text2, sys);
    State.Text3 = ResolveColor(start.Text3, sys);
  }
}

void TColorDialogForm::RefreshList() {
  // Rebuilding the list changes its current row. With signals held, the currentRowChanged handler
  // cannot overwrite State.ListIndex before it is used to restore the row below.
  const QSignalBlocker block(ColorList);
  ColorList->clear();
  for (int k = 0; k < kCustomColorEntries; ++k) {
    QPixmap swatch(16, 12);
    swatch.fill(HexaColorPickerDialogQ(State.List[k]));
    // The captions count from 1, the entries from 0: State.List[0] is shown as "1".
    ColorList->addItem(new QListWidgetItem(QIcon(swatch), QString::number(k + 1)));
  }
  ColorList->setCurrentRow(State.ListIndex);
}

// Without a preview the whole panel is hidden. Demo1 comes with any preview, Demo2 and Demo3 only
// when the background is being edited too. The colours are set even while hidden, which does no
// harm.
void TColorDialogForm::ShowPreview() {
  PreviewPanel->setVisible(State.Preview);
  Demo1->setVisible(State.Preview);
  Demo2->setVisible(State.Preview && State.EditBackground);
  Demo3->setVisible(State.Preview && State.EditBackground);
  Paint(PreviewPanel, State.Background);
  TextColour(Demo1, State.Text1);
  TextColour(Demo2, State.Text2);
  TextColour(Demo3, State.Text3);
}

// The note about the nearest colour is set after the picker has its colour: PickerChanged hides
// that note, so a Changed signal during the setting would otherwise wipe it out.
void TColorDialogForm::ShowState() {
  Paint(hcol, State.Current);
  HColLabel->setText(QStr(HexaColorPicker1->ColorHint(State.Current)));
  HexaColorPicker1->SetSelectedColor(State.Current);
  NearestLabel->setVisible(State.NearestNote);
  RefreshList();
  ShowPreview();
}

void TColorDialogForm::showEvent(QShowEvent* event) {
  ShowState();
  // Puts the middle of the dialog on the middle of the top-level window that holds centreOn: with
  // that middle at (500, 400) and the dialog's own at (200, 150), the dialog moves to (300, 250).
  if (centreOn_) move(centreOn_->window()->geometry().center() - rect().center());
  QDialog::showEvent(event);
}

// State is updated first because ShowPreview draws from it. The current colour in hcol stays as it
// was, so old and new can be compared.
void TColorDialogForm::PickerChanged(TColor color) {
  State.PickerChanged(color);
  Paint(NCol, color);
  ncollabel->setText(QStr(HexaColorPicker1->ColorHint(color)));
  NearestLabel->setVisible(false);
  ShowPreview();
}

// Acts on the release of any mouse button. A handled click returns true and goes no further; other
// events go to QDialog.
bool TColorDialogForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == hcol || watched == NCol) {
      // The panel for the new colour stands for State.Selected only once NewShown is set; until
      // then a click on it uses the current colour. RefreshList then shows the list as PanelClick
      // left it.
      State.PanelClick(watched == hcol ? State.Current : (State.NewShown ? State.Selected : State.Current));
      RefreshList();
      return true;
    }
    if (watched == HColLabel || watched == ncollabel) {
      const TColor c = watched == HColLabel ? State.Current : State.Selected;
      // Six hex digits and the closing zero take 7 of the 8 bytes. Red is the lowest byte of a
      // TColor, so 0xF0FBFF is copied as "FFFBF0", the usual order for hex colours.
      char buf[8];
      std::snprintf(buf, sizeof buf, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
      QApplication::clipboard()->setText(QString::fromLatin1(buf));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace {

// On cancel, color keeps the caller's value. The dialog must still exist when exec returns, since
// both results are read from it.
bool RunColorDialog(TColorDialogForm& dialog, TColor& color, TCustomColors& custom) {
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) color = dialog.HexaColorPicker1->SelectedColor();
  // Standard colours added in the dialog stay, also when it was cancelled.
  dialog.State.Close(custom);
  return ok;
}

}  // namespace

bool SelectColor(TColor& color, TCustomColors& custom, QWidget* centreOn) {
  TColorDialogForm dialog({.Color = color, .Custom = custom}, centreOn);
  return RunColorDialog(dialog, color, custom);
}

// The colour is worked on in a copy, so kleur changes only after OK. The mask keeps the three
// colour bytes: 0x02F0FBFF would be stored as 0x00F0FBFF. custom can change even when the result
// is false.
bool SelectButtonColor(int32_t& kleur, TCustomColors& custom, QWidget* centreOn) {
  TColor colour = static_cast<TColor>(kleur);
  if (!SelectColor(colour, custom, centreOn)) return false;
  kleur = static_cast<int32_t>(colour & 0xFFFFFF);
  return true;
}

// The background and text colours come in by value and serve only the demo labels; the one colour
// handed back is color. editBackground decides whether the second and third demo text appear.
bool SelectColorWithPreview(TColor& color, TColor background, TColor text1, TColor text2, TColor text3,
                            bool editBackground, TCustomColors& custom, QWidget* centreOn) {
  TColorDialogForm dialog({.Color = color,
                           .Custom = custom,
                           .Preview = true,
                           .EditBackground = editBackground,
                           .Background = background,
                           .Text1 = text1,
                           .Text2 = text2,
                           .Text3 = text3},
                          centreOn);
  return RunColorDialog(dialog, color, custom);
}

}  // namespace kv
