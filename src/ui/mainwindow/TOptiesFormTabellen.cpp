// The options window's pages "&Tabellen en Subpagina's" (table colours and fonts with a sample
// table), "&Ribbons" (ribbon colours, options and activation key with a sample ribbon) and
// "Benaming" (the words for money into and out of each type).
#include <QAction>

#include "ui/components/controls/NamedWidgets.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/components/grid/TKVGrid.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/ODialog.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "ui/mainwindow/ribbon/MainRibbonImages.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"
#include "ui/mainwindow/KVOptiesDialogs.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/mainwindow/TOptiesFormParts.h"

namespace kv {

using detail::OptiesItemList;
using detail::OptiesLabel;

namespace {

// Both counts include the fixed first row and column. The fill loop below therefore writes rows 1
// to 6 and columns 2 to 6, which is exactly what `texts` (six entries) and `headers` (five
// entries) hold; a larger grid needs longer arrays, or the loops read past their ends.
constexpr int kSampleCols = 7;
constexpr int kSampleRows = 7;

// Shows a colour as the face of a button. The colour is resolved against the widget's own palette
// first, as a TColor may stand for a system colour, and the style sheet set here replaces any the
// widget had.
void PaintFace(QWidget* w, TColor color) {
  const QColor c = ToQColor(color, SystemColorsFromPalette(w->palette()));
  w->setStyleSheet(QString("background-color: %1;").arg(c.name()));
}

// The value of a ribbon option as the main ribbon keeps it; `fallback` when it has none.
bool MainRibbonOption(const TRibSettingsArray& table, const char* name, bool fallback) {
  // The first matching entry under tag 1 decides, and any value but 0 means on. A stored 0 returns
  // false even where `fallback` is true; the fallback counts just for an option without an entry.
  for (const RibSetting& e : table.Entries())
    if (e.Tag == 1 && e.Kind == rskOption && e.Name == name) return e.Value != 0;
  return fallback;
}

}  // namespace

// ---- "&Tabellen en Subpagina's" ----------------------------------------------------------------

void TOptiesForm::BuildTabellen(QWidget* page) {
  auto* grid = new QGridLayout(page);
  // The position in this list is also the index into kTableColorFields that TabColorButClick uses,
  // so the two tables must keep the same order. The font list and kTableFontFields are tied in the
  // same way.
  TabColorCB = OptiesItemList(page, "TabColorCB", kTableColorItems);
  TabColorBut = NoDefaultButton(page, "TabColorBut", "Wijzig");
  TabFontCB = OptiesItemList(page, "TabFontCB", kTableFontItems);
  TabFontBut = NoDefaultButton(page, "TabFontBut", "Wijzig");
  Grid3D2CB = Named<QCheckBox>(page, "Grid3D2CB", "Tabel 3D vaste cellen 2");
  Grid3D1CB = Named<QCheckBox>(page, "Grid3D1CB", "Tabel 3D vaste cellen 1");
  FocusRectCB = Named<QCheckBox>(page, "FocusRectCB", "Teken tabel focuscel");
  EdgeColorCB = Named<QCheckBox>(page, "EdgeColorCB", "Gebruiker Cel-Randkleur gebruiken");
  grid->addWidget(OptiesLabel("Kleur", page), 0, 0);
  grid->addWidget(TabColorCB, 0, 1);
  grid->addWidget(TabColorBut, 0, 2);
  grid->addWidget(Grid3D2CB, 0, 3);
  grid->addWidget(Grid3D1CB, 0, 4);
  grid->addWidget(OptiesLabel("Font", page), 1, 0);
  grid->addWidget(TabFontCB, 1, 1);
  grid->addWidget(TabFontBut, 1, 2);
  grid->addWidget(FocusRectCB, 1, 3);
  grid->addWidget(EdgeColorCB, 1, 4);

  SampleGrid = new TKVGrid(ctx_.session.Regional.UserFormatSettings, ctx_.run.Grid, page);
  SampleGrid->setObjectName("SampleGrid");
  SampleGrid->setMinimumHeight(230);
  TKVGridModel& m = SampleGrid->Model();
  m.SetGridSize(kSampleRows, kSampleCols, 1, 1);
  // One type for each of the seven columns: dates in column 2, plain numbers in 4, amounts in 5
  // and 6. It has to grow or shrink with kSampleCols.
  m.ColumnTypes = {cfText, cfText, cfDate, cfText, cfFloat, cfCurrency, cfCurrency};
  m.SetDefaultCellFlags(0, 0);
  m.SetSelectedColumn(1);
  // Lets DrawSampleGrid mark row 2, the row whose text reads "Geselecteerde rij".
  m.MarkRows = true;
  m.CellData(0, 0) = "Vaste cellen";
  const char* headers[] = {"Datums", "Tekst", "Getallen", "Bedrag pos", "Bedrag neg"};
  // Columns 0 and 1 get no heading from this list, hence the shift by two: column 2 takes
  // headers[0], "Datums", and column 6 takes headers[4], "Bedrag neg".
  for (int c = 2; c < kSampleCols; ++c) m.CellData(c, 0) = headers[c - 2];
  // Each text names the look its row demonstrates, so the order is bound to the flags and marks
  // set elsewhere: row 2 is marked, rows 3 and 4 get the background flags, and row 6 holds the
  // current cell.
  const char* texts[] = {"Normale cel", "Geselecteerde rij", "Achtergrond kleur 2", "Achtergrond kleur 3",
                         "Normale cel", "Huidige rij"};
  const double date = ctx_.session.Today() - 3;
  // A fixed seed, so the sample shows the same figures at each opening.
  QRandomGenerator random(7);
  // Whole hundredths from 0.00 up to 99.99: a draw of 1234 gives 12.34.
  auto value = [&random]() { return random.bounded(10000) / 100.0; };
  for (int r = 1; r < kSampleRows; ++r) {
    m.CellData(0, r) = "Rij " + std::to_string(r);
    m.CellData(2, r) = date;
    m.CellData(3, r) = texts[r - 1];
    // Odd rows are negative and even rows positive, so this one column shows both signs, while
    // columns 5 and 6 each keep to one.
    m.CellData(4, r) = r % 2 == 1 ? -value() : value();
    m.CellData(5, r) = value();
    m.CellData(6, r) = -value();
  }
  // The arguments are first and last row, then first and last column, the reverse of CellData,
  // which takes the column first. Row 3 gets the one background and row 4 the other, both from
  // column 2 to the last.
  m.AddCellFlags(3, 3, 2, kSampleCols - 1, cfBackground1);
  m.AddCellFlags(4, 4, 2, kSampleCols - 1, cfBackground2);
  grid->addWidget(SampleGrid, 2, 0, 1, 5);

  SampleYearTabs = Named<QTabBar>(page, "SampleYearTabs");
  SampleSubTabs = Named<QTabBar>(page, "SampleSubTabs");
  // The test on `y` keeps a book without years from filling the bar: a first year of 0 ends the
  // loop at once, whatever the last year is. With 2020 and 2022 as the bounds there are three
  // tabs.
  for (int y = ctx_.book.FirstBoekjaar; y <= ctx_.book.LastBoekjaar && y > 0; ++y) SampleYearTabs->addTab(QString::number(y));
  if (IsTableYear(ctx_.session.CurBoekjaar)) {
    for (const std::string& name : ctx_.book.SubPagNames[static_cast<std::size_t>(YearSlot(ctx_.session.CurBoekjaar))])
      if (!name.empty()) SampleSubTabs->addTab(QStr(name));
  }
  // At least one tab is needed for the tab font to be visible in the sample.
  if (SampleSubTabs->count() == 0) SampleSubTabs->addTab("Subpagina 1");
  SheetColorPanel = Named<QLabel>(page, "SheetColorPanel");
  SheetColorPanel->setMinimumSize(120, 40);
  // A label does not paint its palette's window colour by itself; without this the sheet colour
  // set in DrawSampleGrid would not show.
  SheetColorPanel->setAutoFillBackground(true);
  for (QTabBar* tabs : {SampleYearTabs, SampleSubTabs}) tabs->setExpanding(false);
  grid->addWidget(SampleYearTabs, 3, 0, 1, 5);
  grid->addWidget(SampleSubTabs, 4, 0, 1, 3);
  grid->addWidget(SheetColorPanel, 4, 3, 1, 2);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(1, 1);

  connect(TabColorBut, &QPushButton::clicked, this, [this]() { TabColorButClick(); });
  connect(TabFontBut, &QPushButton::clicked, this, [this]() { TabFontButClick(); });
  // `clicked` fires for the user's clicks and not for setChecked, so Grid3DClick can set both
  // boxes again without calling itself.
  connect(Grid3D2CB, &QCheckBox::clicked, this, [this]() { Grid3DClick(true); });
  connect(Grid3D1CB, &QCheckBox::clicked, this, [this]() { Grid3DClick(false); });
  connect(FocusRectCB, &QCheckBox::clicked, this, [this]() {
    ctx_.book.Opties.GridFocusRect = FocusRectCB->isChecked();
    DrawSampleGrid();
  });
  // `toggled`, unlike the other boxes here, also fires when code sets the box, as TabColorButClick
  // does. The handler stores nothing: DrawSampleGrid reads the box itself.
  connect(EdgeColorCB, &QCheckBox::toggled, this, [this]() { DrawSampleGrid(); });
}

// Draws from the book's settings record and not from the controls, the cell edge box excepted. A
// handler must therefore store its change in the record before it calls this. While the window
// fills its controls the call does nothing, so half-loaded values never reach the sample.
void TOptiesForm::DrawSampleGrid() {
  if (loading_) return;
  const TOpties& o = ctx_.book.Opties;
  ApplyGridSettings(*SampleGrid, o, ctx_.session.ValutaMode);
  TKVGridModel& m = SampleGrid->Model();
  m.GridEdgeColor = o.GridEdgeColor;
  // Taken from the box, as a click on it is not written to the record on this page.
  m.DrawCellEdge = EdgeColorCB->isChecked();
  // Earlier marks go first, so that a repeated draw leaves row 2 as the one marked row.
  m.MarkAllRows(false);
  m.MarkRow(2);
  // Column 3, row 6: the cell with the text "Huidige rij".
  m.SetCurrentCell(3, 6);
  // Comes after the settings are applied, because the width a text needs depends on the font it is
  // drawn in.
  SampleGrid->AutoSizeColumns(0, kSampleCols - 1, 0);
  SampleYearTabs->setFont(QFontOfRecord(o.TabFont));
  SampleSubTabs->setFont(QFontOfRecord(o.TabFont));
  QPalette p = SheetColorPanel->palette();
  const TYearButtonStyle year = YearButtonStyleOf(ctx_.tables, ctx_.session.CurBoekjaar);
  p.setColor(QPalette::Window, ToQColor(year.BackgroundColor, SystemColorsFromPalette(palette())));
  SheetColorPanel->setPalette(p);
  SampleGrid->Invalidate();
}

void TOptiesForm::TabColorButClick() {
  // The index is -1 when the list has no selection, and it must not reach the field table below.
  const int item = TabColorCB->currentIndex();
  if (item < 0) return;
  // A copy goes to the dialog, so a cancelled choice leaves the record as it was. The table holds
  // member pointers, and the list position picks the field of the record.
  TColor color = ctx_.book.Opties.*kTableColorFields[static_cast<std::size_t>(item)];
  if (!PickColor(color)) return;
  SetTableColor(ctx_.book.Opties, item, color);
  // Read after SetTableColor, so the test sees the switch as that call left it. If the box changes
  // here, its `toggled` signal already draws the sample, and the call below draws it once more.
  if (ctx_.book.Opties.UseGridEdgeColor && item == 10) EdgeColorCB->setChecked(true);
  DrawSampleGrid();
}

void TOptiesForm::TabFontButClick() {
  const int item = TabFontCB->currentIndex();
  if (item < 0) return;
  // A reference into the record itself; the dialog works on the copy `chosen`, which is written
  // back after a confirmed choice.
  FontRecord& font = ctx_.book.Opties.*kTableFontFields[static_cast<std::size_t>(item)];
  FontRecord chosen = font;
  if (!PickFont(chosen)) return;
  font = chosen;
  DrawSampleGrid();
  // The ribbon sample is drawn from the same settings record, so a changed font can show there as
  // well.
  DrawSampleRibbon();
}

// `second` tells which of the two boxes was clicked. The setter gets the new state, and then both
// boxes are set from the record, so they agree with it even if the setter changed the other switch
// too.
void TOptiesForm::Grid3DClick(bool second) {
  TOpties& o = ctx_.book.Opties;
  if (second)
    SetUseFixedGridBM(o, Grid3D2CB->isChecked());
  else
    SetFixedCellShadow(o, Grid3D1CB->isChecked());
  Grid3D2CB->setChecked(o.UseFixedGridBM);
  Grid3D1CB->setChecked(o.FixedGridCellShadow);
  DrawSampleGrid();
}

TStyleColors TOptiesForm::ActiveStyleColors() const {
  // Theme entries can be system colours; they are turned into plain RGB through the window's
  // palette. The result is filled by position, from entries 4, 3 and 0 in that order, so the field
  // order of TStyleColors matters.
  const TSystemColors sys = SystemColorsFromPalette(palette());
  const auto& theme = ctx_.session.Regional.ThemeColors;
  return {sys.ColorToRGB(theme[4]), sys.ColorToRGB(theme[3]), sys.ColorToRGB(theme[0])};
}

// ---- "&Ribbons" --------------------------------------------------------------------------------

void TOptiesForm::BuildSampleRibbon(QWidget* holder) {
  // The lists belong to the window, whereas the ribbon belongs to `holder` and gets plain pointers
  // to them. They must stay alive as long as the ribbon uses them, and they are filled before it
  // receives them.
  ribbonLarge_ = new TPNGImageList_GrayDisable(this);
  ribbonSmall_ = new TPNGImageList_GrayDisable(this);
  FillMainRibbonImages(*ribbonLarge_, *ribbonSmall_);
  SampleRibbon = new TRibPageControl(holder);
  SampleRibbon->setObjectName("SampleRibbon");
  SampleRibbon->SetRibbonImages(ribbonLarge_);
  SampleRibbon->SetRibbonToolbarImages(ribbonSmall_);
  // The actions belong to `holder` and have no handler connected here: they give the sample
  // buttons a caption and a picture, not a command.
  auto action = [holder](const char* name, const char* caption, int image) {
    auto* a = new QAction(QString::fromUtf8(caption), holder);
    a->setObjectName(name);
    SetActionImageIndex(a, image);
    return a;
  };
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
  // Called last, when all pages, panels and the toolbar action are in place.
  SampleRibbon->Loaded();
}

void TOptiesForm::BuildRibbons(QWidget* page) {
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
  grid->addWidget(colours, 2, 0, 2, 1);

  auto* toolbar = new QGroupBox("Werkbalk", page);
  auto* tg = new QGridLayout(toolbar);
  ToolbarLocCB = Named<QComboBox>(toolbar, "ToolbarLocCB");
  for (const char* item : kToolbarLocationItems) ToolbarLocCB->addItem(QString::fromUtf8(item));
  // Starts without a selection, so ToolbarLocButClick passes -1 on until the user picks a
  // location.
  ToolbarLocCB->setCurrentIndex(-1);
  ToolbarLocBut = NoDefaultButton(toolbar, "ToolbarLocBut", "Wijzigen");
  tg->addWidget(OptiesLabel("Locatie werkbalk", toolbar), 0, 0);
  tg->addWidget(ToolbarLocCB, 0, 1);
  tg->addWidget(ToolbarLocBut, 0, 2);
  // Builds one row with an on and an off button and returns them in that order. The button group
  // of its own is essential: radio buttons under one parent exclude each other, so without it the
  // three rows would act as a single choice.
  auto onOff = [&](const char* caption, const char* onName, const char* offName, int row, bool on) {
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
  // Without a stored value large icons start off, while hints and collapsing start on, as the last
  // argument of each call says.
  std::tie(LargeIconsOnRB, LargeIconsOffRB) =
      onOff("Grote iconen in Werkbalk", "LargeIconsOnRB", "LargeIconsOffRB", 1,
            MainRibbonOption(ctx_.ribSettings, kRibOptLargeImages, false));
  std::tie(HintsOnRB, HintsOffRB) =
      onOff("Hints weergeven", "HintsOnRB", "HintsOffRB", 2, MainRibbonOption(ctx_.ribSettings, kRibOptHints, true));
  std::tie(CollapseOnRB, CollapseOffRB) =
      onOff("Groepen inklappen bij ruimtegebrek", "CollapseOnRB", "CollapseOffRB", 3,
            MainRibbonOption(ctx_.ribSettings, kRibOptAllowCollapse, true));
  grid->addWidget(toolbar, 2, 1);

  auto* keys = new QGroupBox("Toetsenbord", page);
  auto* kg = new QGridLayout(keys);
  KeyEd = Named<QLineEdit>(keys, "KeyEd");
  KeyEd->setToolTip(
      "Selecteer de edit box en druk op de gewenste toetsenboord toets (alleen printbare tekens toegestaan)");
  KeyEd->setMaximumWidth(40);
  // Besides showing the key code, this label is where the chosen key is kept: KeyEdKey reads the
  // number back from its text.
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
    // The ribbon and the tab bars on the table page share this one font, so both samples are drawn
    // again after a choice.
    FontRecord font = ctx_.book.Opties.TabFont;
    if (!PickFont(font)) return;
    ctx_.book.Opties.TabFont = font;
    DrawSampleRibbon();
    DrawSampleGrid();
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
  // Both buttons of a pair get the same handler, which looks at `on` alone: a click on "Uit" finds
  // `on` unchecked and stores 0. The value goes into the ribbon settings at the click itself.
  // `sample` may be empty, as for the large icons, which have no effect on the sample.
  auto option = [this](QRadioButton* on, QRadioButton* off, const char* name, std::function<void(bool)> sample) {
    for (QRadioButton* b : {on, off})
      connect(b, &QRadioButton::clicked, this, [this, on, name, sample]() {
        SetRibbonOption(ctx_.ribSettings, name, on->isChecked() ? 1 : 0);
        if (sample) sample(on->isChecked());
      });
  };
  option(LargeIconsOnRB, LargeIconsOffRB, kRibOptLargeImages, nullptr);
  option(HintsOnRB, HintsOffRB, kRibOptHints, [this](bool on) { SampleRibbon->SetRibShowHint(on); });
  option(CollapseOnRB, CollapseOffRB, kRibOptAllowCollapse, [this](bool on) { SampleRibbon->SetRibbonAllowCollapse(on); });
}

// Shows the two gradient colours on their buttons and applies them, with the book's settings, to
// the sample. Like DrawSampleGrid it does nothing during loading and expects changes to be stored
// before the call.
void TOptiesForm::DrawSampleRibbon() {
  if (loading_) return;
  const int32_t rib1 = ctx_.program.RibGradientColor1;
  const int32_t rib2 = ctx_.program.RibGradientColor2;
  PaintFace(RibColor1But, rib1);
  PaintFace(RibColor2But, rib2);
  ApplyRibbonColors(*SampleRibbon, ctx_.book.Opties, rib1, rib2);
  SampleRibbon->SetToolbarLocation(0);
  SampleRibbon->ShowKeyboardMarks(false);
  SampleRibbon->update();
}

void TOptiesForm::RibColorButClick(bool bottom) {
  // `bottom` selects the second gradient colour. The dialog changes a copy; SetRibbonGradientColor
  // then receives both program colours, the gradient box and the style, as the outcome may depend
  // on all of them.
  TColor color = bottom ? ctx_.program.RibGradientColor2 : ctx_.program.RibGradientColor1;
  if (!PickColor(color)) return;
  SetRibbonGradientColor(ctx_.book.Opties, bottom, color, RibGradientCB->isChecked(), WindowsStyle(),
                         ctx_.program.RibGradientColor1, ctx_.program.RibGradientColor2);
  DrawSampleRibbon();
}

void TOptiesForm::RibGradientCBClick() {
  // Unticking resets the gradient through RibbonGradientOff. Ticking changes no setting here: the
  // state of the box is read again when RibColorButClick handles the next colour.
  if (!RibGradientCB->isChecked()) {
    RibbonGradientOff(ctx_.book.Opties, WindowsStyle(), ctx_.program.RibGradientColor1,
                      ctx_.program.RibGradientColor2);
    // setChecked does not fire `clicked`, so the handler that writes BBarGradients does not run;
    // that field stays as RibbonGradientOff left it.
    BBarGradientCB->setChecked(false);
  }
  DrawSampleRibbon();
}

void TOptiesForm::ToolbarLocButClick() {
  int location = 0;
  if (!ChooseToolbarLocation(ctx_.ribSettings, ToolbarLocCB->currentIndex(), location)) return;
  // The value -2 means no toolbar at all. It is handled apart because it is no position to hand to
  // SetToolbarLocation; any other value shows the toolbar again first, as an earlier choice may
  // have hidden it.
  if (location == -2) {
    SampleRibbon->SetRibbonToolbarVisible(false);
    return;
  }
  SampleRibbon->SetRibbonToolbarVisible(true);
  SampleRibbon->SetToolbarLocation(location);
}

// Turns a key press into the ribbon's activation key. The text field is output here: its content
// is rewritten on each key that gets past the switch.
void TOptiesForm::KeyEdKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
      return;  // a key held with the next one chooses nothing itself
    default: break;
  }
  const QString text = event->text();
  // Accepts exactly one character, be it one UTF-16 unit or a surrogate pair. The letter a gives
  // 97; a function key, which has no text, gives 0, as does any longer text.
  const char32_t typed = text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate())
                             ? static_cast<char32_t>(text.toUcs4().value(0))
                             : 0;
  uint8_t key = 0;
  // The label changes just for a key that RibbonKeyOfChar accepts, and the field is then filled
  // from the label in either case. With 65 in the label, a refused key brings back the character
  // of 65. An empty label reads as 0.
  if (RibbonKeyOfChar(typed, key)) KeyLabel->setText(QString::number(key));
  KeyEd->setText(QStr(RibbonKeyChar(static_cast<uint8_t>(KeyLabel->text().toInt()))));
}

bool TOptiesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == KeyEd) {
    // Clears the field for the new key; the label keeps the old code, so a refused key can still
    // restore it.
    if (event->type() == QEvent::FocusIn) KeyEd->clear();
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Tab still leaves the field, Escape still closes the window.
      if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape) {
        KeyEdKey(key);
        // Stops the event here, or the line edit would insert the typed character as well, next to
        // the one KeyEdKey has just set.
        return true;
      }
    }
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

// ---- "Benaming" --------------------------------------------------------------------------------

void TOptiesForm::BuildBenaming(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto makeGrid = [page](const char* name, int rows, const QStringList& headers) {
    auto* t = new QTableWidget(rows, 3, page);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
  };
  // The row counts must cover the entries of the Bron and Groep tables: LoadNameGrids sets one row
  // per entry, and setItem does not add rows.
  BronNamesGrid = makeGrid("BronNamesGrid", 14, {"Brontype", "Naar bron", "Van bron"});
  GroepNamesGrid = makeGrid("GroepNamesGrid", 5, {"Groeptype", "Naar groep", "Van groep"});
  DefaultNamesBut = NoDefaultButton(page, "DefaultNamesBut", "Standaard benamingen herstellen");
  AllNamesBut = NoDefaultButton(page, "AllNamesBut", "Alle benamingen wijzigen");
  grid->addWidget(BronNamesGrid, 0, 0, 1, 2);
  grid->addWidget(GroepNamesGrid, 1, 0, 1, 2);
  grid->addWidget(DefaultNamesBut, 2, 0);
  grid->addWidget(AllNamesBut, 2, 1);
  grid->setRowStretch(0, 3);
  grid->setRowStretch(1, 1);
  connect(DefaultNamesBut, &QPushButton::clicked, this, [this]() {
    // Replaces the names held by the window and shows them; this handler writes nothing to the
    // book.
    names_ = DefaultNameTables();
    LoadNameGrids();
  });
  connect(AllNamesBut, &QPushButton::clicked, this, [this]() {
    // Starts from the grids and not from `names_`, so words typed just before the click are part
    // of the bulk change. When the dialog is cancelled, both the grids and `names_` stay as they
    // are.
    TNameTables names = ReadNameGrids();
    if (!ChangeAllNames(names)) return;
    names_ = names;
    LoadNameGrids();
  });
}

// Each call makes new items. The table owns them and deletes the item a cell held before, so no
// pointer to an item may be kept across a call.
void TOptiesForm::LoadNameGrids() {
  auto fill = [](QTableWidget* t, const auto& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const TInUitNamen& row = rows[static_cast<std::size_t>(r)];
      auto* type = new QTableWidgetItem(QStr(row.Naam));
      // The type name is fixed text: the user cannot edit it, and ReadNameGrids does not read it
      // back.
      type->setFlags(type->flags() & ~Qt::ItemIsEditable);
      t->setItem(r, 0, type);
      t->setItem(r, 1, new QTableWidgetItem(QStr(row.In)));
      t->setItem(r, 2, new QTableWidgetItem(QStr(row.Uit)));
    }
  };
  fill(BronNamesGrid, names_.Bron);
  fill(GroepNamesGrid, names_.Groep);
}

TNameTables TOptiesForm::ReadNameGrids() const {
  // Starting from a copy of `names_` keeps the type names and every word whose cell has no item.
  // `names_` itself is not changed.
  TNameTables names = names_;
  auto read = [](const QTableWidget* t, auto& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      auto& row = rows[static_cast<std::size_t>(r)];
      // item() returns null for a cell that was never filled, and the word is then kept. A cell
      // the user emptied does have an item, so it yields an empty word.
      if (const QTableWidgetItem* in = t->item(r, 1)) row.In = StdStr(in->text());
      if (const QTableWidgetItem* uit = t->item(r, 2)) row.Uit = StdStr(uit->text());
    }
  };
  read(BronNamesGrid, names.Bron);
  read(GroepNamesGrid, names.Groep);
  return names;
}

}  // namespace kv
