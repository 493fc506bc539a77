// The options window's page "&Tabellen en Subpagina's" (TOptiesTabellenPage.h).
#include "ui/mainwindow/opties/TOptiesTabellenPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>

#include "engine/core/KZUtilsDraw.h"
#include "engine/storage/KZYearButtonStyles.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

using detail::OptiesItemList;
using detail::OptiesLabel;

namespace {

// Edits the colours, fonts and drawing switches of the tables and shows them on a sample grid, two
// sample tab bars and a colour panel. Most clicks write straight into the book's options and then
// call DrawSampleGrid, which applies those options to the samples again. The edge colour switch is
// the exception: it passes through the form values in Load and Read, and the sample takes it from
// the check box. The constructor fills the grid once; later redraws change its look and not its
// contents.
constexpr int kSampleCols = 7;
constexpr int kSampleRows = 7;

}  // namespace

TOptiesTabellenPage::TOptiesTabellenPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks,
                                         QWidget* page, std::function<void()> fontChanged)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)), fontChanged_(std::move(fontChanged)) {
  auto* grid = new QGridLayout(page);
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
  // The sizes include heading row 0 and label column 0, so the data rows are 1 to 6. Cells are
  // addressed by column first and row second, the reverse of the order here.
  m.SetGridSize(kSampleRows, kSampleCols, 1, 1);
  m.ColumnTypes = {cfText, cfText, cfDate, cfText, cfFloat, cfCurrency, cfCurrency};
  m.SetDefaultCellFlags(0, 0);
  m.SetSelectedColumn(1);
  m.MarkRows = true;
  m.CellData(0, 0) = "Vaste cellen";
  const char* headers[] = {"Datums", "Tekst", "Getallen", "Bedrag pos", "Bedrag neg"};
  // The headings start at column 2: headers[0] goes there and headers[4] to column 6. Column 1
  // gets no heading.
  for (int c = 2; c < kSampleCols; ++c) m.CellData(c, 0) = headers[c - 2];
  // One text for each data row, naming the state that row demonstrates; the flags below and the
  // marks in DrawSampleGrid must stay on the matching rows.
  const char* texts[] = {"Normale cel",         "Geselecteerde rij", "Achtergrond kleur 2",
                         "Achtergrond kleur 3", "Normale cel",       "Huidige rij"};
  const double date = ctx_.session.Today() - 3;
  // A fixed seed gives the same figures each time the page is built.
  QRandomGenerator random(7);
  // Draws 0 to 9999 and divides by 100, so the amounts run from 0.00 to 99.99.
  auto value = [&random]() { return random.bounded(10000) / 100.0; };
  for (int r = 1; r < kSampleRows; ++r) {
    m.CellData(0, r) = "Rij " + std::to_string(r);
    m.CellData(2, r) = date;
    m.CellData(3, r) = texts[r - 1];
    // Odd rows are negative and even rows positive, so one column shows both looks of a number.
    m.CellData(4, r) = r % 2 == 1 ? -value() : value();
    m.CellData(5, r) = value();
    m.CellData(6, r) = -value();
  }
  // Rows 3 and 4 carry the texts for background colours 2 and 3, from column 2 to the last.
  m.AddCellFlags(3, 3, 2, kSampleCols - 1, cfBackground1);
  m.AddCellFlags(4, 4, 2, kSampleCols - 1, cfBackground2);
  grid->addWidget(SampleGrid, 2, 0, 1, 5);

  SampleYearTabs = Named<QTabBar>(page, "SampleYearTabs");
  SampleSubTabs = Named<QTabBar>(page, "SampleSubTabs");
  // The test y > 0 ends the loop at once for a book whose first year is 0. A book from 2019 to
  // 2021 gets three tabs.
  for (int y = ctx_.book.FirstBoekjaar; y <= ctx_.book.LastBoekjaar && y > 0; ++y)
    SampleYearTabs->addTab(QString::number(y));
  // The year is checked before YearSlot turns it into an index into the names.
  if (IsTableYear(ctx_.session.CurBoekjaar)) {
    for (const std::string& name : ctx_.book.SubPagNames[static_cast<std::size_t>(YearSlot(ctx_.session.CurBoekjaar))])
      if (!name.empty()) SampleSubTabs->addTab(QStr(name));
  }
  // Keeps one tab to show the font on when the year has no named subpages.
  if (SampleSubTabs->count() == 0) SampleSubTabs->addTab("Subpagina 1");
  SheetColorPanel = Named<QLabel>(page, "SheetColorPanel");
  SheetColorPanel->setMinimumSize(120, 40);
  SheetColorPanel->setAutoFillBackground(true);
  for (QTabBar* tabs : {SampleYearTabs, SampleSubTabs}) tabs->setExpanding(false);
  grid->addWidget(SampleYearTabs, 3, 0, 1, 5);
  grid->addWidget(SampleSubTabs, 4, 0, 1, 3);
  grid->addWidget(SheetColorPanel, 4, 3, 1, 2);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(1, 1);

  connect(TabColorBut, &QPushButton::clicked, this, [this]() { TabColorButClick(); });
  connect(TabFontBut, &QPushButton::clicked, this, [this]() { TabFontButClick(); });
  connect(Grid3D2CB, &QCheckBox::clicked, this, [this]() { Grid3DClick(true); });
  connect(Grid3D1CB, &QCheckBox::clicked, this, [this]() { Grid3DClick(false); });
  connect(FocusRectCB, &QCheckBox::clicked, this, [this]() {
    ctx_.book.Opties.GridFocusRect = FocusRectCB->isChecked();
    DrawSampleGrid();
  });
  // Listens to toggled, so a setChecked from code redraws as well, unlike the clicked handlers
  // above. During loading DrawSampleGrid returns at once.
  connect(EdgeColorCB, &QCheckBox::toggled, this, [this]() { DrawSampleGrid(); });
}

// Three switches come from the book's options, where their click handlers store them; the edge
// colour switch comes from the form values.
void TOptiesTabellenPage::Load(const TOptiesFormValues& v) {
  const TOpties& o = ctx_.book.Opties;
  Grid3D2CB->setChecked(o.UseFixedGridBM);
  Grid3D1CB->setChecked(o.FixedGridCellShadow);
  FocusRectCB->setChecked(o.GridFocusRect);
  EdgeColorCB->setChecked(v.UseGridEdgeColor);
}

void TOptiesTabellenPage::Read(TOptiesFormValues& v) const { v.UseGridEdgeColor = EdgeColorCB->isChecked(); }

// Applies the present options to all samples. It does nothing while the form is loading, so it has
// to be called once afterwards.
void TOptiesTabellenPage::DrawSampleGrid() {
  if (loading_) return;
  const TOpties& o = ctx_.book.Opties;
  ApplyGridSettings(*SampleGrid, o, ctx_.session.ValutaMode);
  TKVGridModel& m = SampleGrid->Model();
  // Set after ApplyGridSettings, so that the check box decides about the cell edges even when its
  // state has not been read into the values yet.
  m.GridEdgeColor = o.GridEdgeColor;
  m.DrawCellEdge = EdgeColorCB->isChecked();
  m.MarkAllRows(false);
  // Row 2 holds the text for a selected row and row 6 the one for the current row, so the mark and
  // the current cell (column 3, row 6) go there.
  m.MarkRow(2);
  m.SetCurrentCell(3, 6);
  // Measured after the settings are applied, because another font changes the widths needed.
  SampleGrid->AutoSizeColumns(0, kSampleCols - 1, 0);
  SampleYearTabs->setFont(QFontOfRecord(o.TabFont));
  SampleSubTabs->setFont(QFontOfRecord(o.TabFont));
  QPalette p = SheetColorPanel->palette();
  const TYearButtonStyle year = YearButtonStyleOf(ctx_.tables, ctx_.session.CurBoekjaar);
  // The panel fills its own background, so changing the Window colour of its palette is enough to
  // show the year's colour.
  p.setColor(QPalette::Window, ToQColor(year.BackgroundColor, SystemColorsFromPalette(form_->palette())));
  SheetColorPanel->setPalette(p);
  SampleGrid->Invalidate();
}

// The item's position in the list is also its index in kTableColorFields, so the two must keep the
// same order. No selection (-1) or a cancelled picker changes nothing.
void TOptiesTabellenPage::TabColorButClick() {
  const int item = TabColorCB->currentIndex();
  if (item < 0) return;
  TColor color = ctx_.book.Opties.*kTableColorFields[static_cast<std::size_t>(item)];
  if (!pick_.Color(color)) return;
  SetTableColor(ctx_.book.Opties, item, color);
  // After a new colour for item 10 the box is ticked if the options have the edge colour in use,
  // so that the sample shows the colour just picked.
  if (ctx_.book.Opties.UseGridEdgeColor && item == 10) EdgeColorCB->setChecked(true);
  DrawSampleGrid();
}

void TOptiesTabellenPage::TabFontButClick() {
  const int item = TabFontCB->currentIndex();
  if (item < 0) return;
  FontRecord& font = ctx_.book.Opties.*kTableFontFields[static_cast<std::size_t>(item)];
  // The picker gets a copy, because font refers to the book's own record and a cancel must leave
  // that alone.
  FontRecord chosen = font;
  if (!pick_.Font(chosen)) return;
  font = chosen;
  DrawSampleGrid();
  // Tells the owner, whose other samples may show the same font.
  fontChanged_();
}

void TOptiesTabellenPage::Grid3DClick(bool second) {
  TOpties& o = ctx_.book.Opties;
  if (second)
    SetUseFixedGridBM(o, Grid3D2CB->isChecked());
  else
    SetFixedCellShadow(o, Grid3D1CB->isChecked());
  // Both boxes are set again from the options, so they show what the setter left there and not
  // just what was clicked. setChecked sends no clicked signal, so this does not call the method
  // again.
  Grid3D2CB->setChecked(o.UseFixedGridBM);
  Grid3D1CB->setChecked(o.FixedGridCellShadow);
  DrawSampleGrid();
}

}  // namespace kv
