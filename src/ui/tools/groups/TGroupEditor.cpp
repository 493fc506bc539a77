/*
 * Shows one group as a grid of sources by book years and lets the user add or take out the
 * selected block of cells. A ribbon action or combo box changes model_ first, after which the
 * group list, year boxes and grid are filled again from it as needed. The grid stores only names
 * and headers; the colour of a cell is asked from the model while painting. Because the grid can
 * be sorted, a shown row has to go through GetDataRow before it may be used as a row number of the
 * model. FormShow restores the model before any control is filled, and done stores its state once.
 */
#include "ui/tools/groups/TGroupEditor.h"

#include "ui/components/controls/NamedWidgets.h"
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <exception>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/platform/ODialog.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

constexpr QRgb kGroupEditorGroup = 0x7B4FA8, kGroupEditorBron = 0x2E8B57, kGroupEditorOption = 0x4F6272;

// These values index kGroupEditorGlyphs, so both lists must keep the same order. geiCount stays
// last, since it serves as the number of pictures.
enum TGroupEditorImage : int { geiPrevious, geiNext, geiDelete, geiAdd, geiRemove, geiOption, geiYear, geiCount };

constexpr TRibbonGlyph kGroupEditorGlyphs[] = {
    {"\xE2\x97\x80", kGroupEditorGroup},   // geiPrevious
    {"\xE2\x96\xB6", kGroupEditorGroup},   // geiNext
    {"\xE2\x9C\x96", kGroupEditorGroup},   // geiDelete
    {"\xE2\x9C\x9A", kGroupEditorBron},    // geiAdd
    {"\xE2\x88\x92", kGroupEditorBron},    // geiRemove
    {"\xE2\x98\x90", kGroupEditorOption},  // geiOption
    {"\xE2\x96\xA6", kGroupEditorOption},  // geiYear
};
// This catches a missing or extra picture, but not two that have changed places.
static_assert(sizeof(kGroupEditorGlyphs) / sizeof(kGroupEditorGlyphs[0]) == geiCount, "one picture per index");

// The legend's colours: grey outside the group, green in it, maroon not active.
const QColor kBuiten(0xC0, 0xC0, 0xC0), kInGroep(0x00, 0x80, 0x00), kNietActief(0x80, 0x00, 0x00);
// Lighter variants for selected cells. DataGridDrawDataCell paints over the whole cell, so this
// difference in colour is what makes the selection visible.
const QColor kBuitenSel(Qt::white), kInGroepSel(0x00, 0xFF, 0x00), kNietActiefSel(0xFF, 0x00, 0x00);

}  // namespace

// Only builds the controls and their connections. The boxes and the grid get their contents in
// FormShow, once the model has its period and group.
TGroupEditor::TGroupEditor(Book& book, Session& session, QWidget* owner)
    : TRibbonForm(owner, kFormNumber), book_(book), session_(session), model_(book) {
  setObjectName("GroupEditor");
  setWindowTitle("Groep Editor");
  setProperty("HelpContext", kHelpContext);
  StdFormBottomPanel->hide();

  // MakeActions fills the action members through the pointers given here, so it has to run before
  // the panels below take those actions for their buttons and check boxes. The last two entries,
  // with true at the end, are the options whose ticks OptionsChanged reads.
  MakeActions({
      {&VorigeGroep, "VorigeGroep", "Vorige groep", "De vorige groep kiezen", geiPrevious, [this]() { StepGroup(-1); }},
      {&VolgendeGroep, "VolgendeGroep", "Volgend  groep", "De volgende groep kiezen", geiNext,
       [this]() { StepGroup(1); }},
      {&GE_GroepVerwijderen, "GE_GroepVerwijderen", "Geheel\r\nverwijderen", "De groep uit alle boekjaren verwijderen",
       geiDelete, [this]() { GE_GroepVerwijderenExecute(); }},
      {&GE_ToevoegenAanGroep, "GE_ToevoegenAanGroep", "Toevoegen\r\naan groep",
       "De geselecteerde bronnen in de geselecteerde jaren aan de groep toevoegen", geiAdd,
       [this]() { GE_ToevoegenAanGroepExecute(); }},
      {&GE_VerwijderUitGroep, "GE_VerwijderUitGroep", "Verwijderen\r\nuit groep",
       "De geselecteerde bronnen in de geselecteerde jaren uit de groep verwijderen", geiRemove,
       [this]() { GE_VerwijderUitGroepExecute(); }},
      {&GE_KKD, "GE_KKD", "Beleggingsfonds: Kost-, koers- en dividendsbronnen",
       "De kost-, koers- en dividendbronnen van beleggingsfondsen weergeven", geiOption, [this]() { OptionsChanged(); },
       true},
      {&GE_BelfBronnen, "GE_BelfBronnen", "Beleggingsfonds-bronnen", "De bronnen van beleggingsfondsen weergeven",
       geiOption, [this]() { OptionsChanged(); }, true},
  });

  NewRibbon(kFormNumber, session_.Regional, kGroupEditorGlyphs, 0.5);
  TRibPage* page = RibPageControl1->AddPage("GroepEditorTab", "Groep Editor");
  TRibPanel* groep = page->AddPanel("Groep_Panel", "Groep");
  groep->SetCollapsedImageNumber(geiNext);
  GroupCB = Named<QComboBox>(this, "GroupCB");
  GroupCB->setToolTip("Groep selecteren\nSelecteer de te wijzigen groep");
  GroupCB->setMaxVisibleItems(20);
  filler_.AddControl(groep, GroupCB, 200);
  filler_.AddButton(groep, VorigeGroep, 'M');
  filler_.AddButton(groep, VolgendeGroep, 'M');
  filler_.EndColumn(groep);
  filler_.AddButton(groep, GE_GroepVerwijderen, 'L');
  AddButtons(page->AddPanel("Bron_Panel", "Bron"), {{GE_ToevoegenAanGroep, 'L'}, {GE_VerwijderUitGroep, 'L'}}, geiAdd);
  TRibPanel* periode = page->AddPanel("Periode_Panel", "Periode");
  periode->SetCollapsedImageNumber(geiYear);
  StartJaarCB = Named<QComboBox>(this, "StartJaarCB");
  StartJaarCB->setToolTip("Startjaar");
  EindJaarCB = Named<QComboBox>(this, "EindJaarCB");
  EindJaarCB->setToolTip("Eindjaar");
  filler_.AddControl(periode, NewLabelledBoxRow(periode, "StartRow", "Startjaar", 60, {StartJaarCB}, {70}), 140);
  filler_.AddControl(periode, NewLabelledBoxRow(periode, "EindRow", "Eindjaar", 60, {EindJaarCB}, {70}), 140);
  TRibPanel* opties = page->AddPanel("Opties_Panel", "Opties");
  opties->SetCollapsedImageNumber(geiOption);
  filler_.AddControl(opties, NewActionCheckBox(GE_KKD, opties, "GE_KKDCB"), 320);
  filler_.AddControl(opties, NewActionCheckBox(GE_BelfBronnen, opties, "GE_BelfBronnenCB"), 320);
  RibPageControl1->SetRibbonHideTabs(true);
  FinishRibbon();

  DataGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, this);
  DataGrid->setObjectName("DataGrid");
  DataGrid->Model().SortingAllowed = true;
  DataGrid->Model().SetSortMode(1);
  DataGrid->Model().FiltersAllowed = false;
  DataGrid->Model().MarkRows = false;
  DataGrid->OnDrawDataCell = [this](QPainter& p, int col, int row, const TRect& rect, TGridDrawState state) {
    DataGridDrawDataCell(p, col, row, rect, state);
  };

  Legend = Named<QLabel>(this, "Legend");
  Legend->setTextFormat(Qt::RichText);
  Legend->setText(
      "<span style='background:#008000'>&nbsp;&nbsp;&nbsp;&nbsp;</span> Bron in groep &nbsp; "
      "<span style='background:#C0C0C0'>&nbsp;&nbsp;&nbsp;&nbsp;</span> Bron buiten groep &nbsp; "
      "<span style='background:#800000'>&nbsp;&nbsp;&nbsp;&nbsp;</span> Bron niet aktief &nbsp;&nbsp; "
      "(2000) = Groep niet aktief");

  ClientLayout()->addWidget(DataGrid, 1);
  ClientLayout()->addWidget(Legend);
  resize(900, 600);

  // activated is sent for a choice by the user, not for setCurrentIndex. Refilling the boxes
  // therefore does not run these handlers again, and StepGroup has to call GroupCBChange itself.
  // Both year boxes share one handler, as they set one period together.
  connect(GroupCB, &QComboBox::activated, this, [this]() { GroupCBChange(); });
  connect(StartJaarCB, &QComboBox::activated, this, [this]() { StartJaarCBChange(); });
  connect(EindJaarCB, &QComboBox::activated, this, [this]() { StartJaarCBChange(); });
}

TGroupEditor::~TGroupEditor() = default;

// Takes over both ticks, whichever of them changed. Refresh has to come before Fillgrid, which
// reads the row count and the rows from the model.
void TGroupEditor::OptionsChanged() {
  model_.KKD = GE_KKD->isChecked();
  model_.BelfBronnen = GE_BelfBronnen->isChecked();
  model_.Refresh();
  Fillgrid();
}

// The order matters: model_.Show gets the saved words and the current book year first, and the
// ticks, year boxes, group list and grid are then read from the model.
void TGroupEditor::FormShow() {
  TRibbonForm::FormShow();
  TFormDataBlock block{};
  std::copy(FormDataBuf.begin(), FormDataBuf.end(), block.begin());
  model_.Show(block, session_.CurBoekjaar);
  GE_BelfBronnen->setChecked(model_.BelfBronnen);
  GE_KKD->setChecked(model_.KKD);
  FillYearBoxes();
  ApplyGridSettings(*DataGrid, book_.Opties, session_.ValutaMode);
  FillGroupList();
  Fillgrid();
  LoadProgramRibSettings(*RibPageControl1);
  ShowRibbon(book_.Opties, 0);
}

// stored_ limits closing and storing the model to the first call, while the base form is called
// each time.
void TGroupEditor::done(int result) {
  // The window's words go into its placement entry before the base form stores it.
  if (!stored_) {
    stored_ = true;
    model_.Close();
    TFormDataBlock block{};
    // The block starts as a copy of the present words, so those that Store leaves alone go back
    // unchanged.
    std::copy(FormDataBuf.begin(), FormDataBuf.end(), block.begin());
    model_.Store(block);
    MarkFormDataInUse(block);
    std::copy(block.begin(), block.end(), FormDataBuf.begin());
  }
  TRibbonForm::done(result);
}

// Also renews the window title, so each caller of Renew gets a title that fits the model's present
// state.
void TGroupEditor::FillGroupList() {
  GroupCB->clear();
  for (const std::string& n : model_.GroupNames()) GroupCB->addItem(QString::fromStdString(n));
  GroupCB->setCurrentIndex(model_.GroupNameIndex());
  setWindowTitle(QString::fromStdString(model_.Caption()));
}

// The boxes limit each other: the start box ends at EindJaar and the end box begins at StartJaar,
// so a start after the end cannot be chosen. With book years 2000 to 2010 and period 2003 to 2006,
// the start box lists 2000 to 2006 at index 3 and the end box 2003 to 2010, also at index 3.
// StartJaarCBChange turns these indexes back into years.
void TGroupEditor::FillYearBoxes() {
  StartJaarCB->clear();
  for (int y = book_.FirstBoekjaar; y <= model_.EindJaar; ++y) StartJaarCB->addItem(QString::number(y));
  StartJaarCB->setCurrentIndex(model_.StartJaar - book_.FirstBoekjaar);
  EindJaarCB->clear();
  for (int y = model_.StartJaar; y <= book_.LastBoekjaar; ++y) EindJaarCB->addItem(QString::number(y));
  EindJaarCB->setCurrentIndex(model_.EindJaar - model_.StartJaar);
}

// filled_ is false while the table is being built and stays so after an exception, which makes
// DataGridDrawDataCell leave the cells alone until a later fill succeeds.
void TGroupEditor::Fillgrid() {
  filled_ = false;
  try {
    TKVGridModel& m = DataGrid->Model();
    // A grid keeps one row below its header, empty when no source is listed.
    const int rows = std::max(model_.RowCount() + 1, 2);
    // One column for the names plus one per year; a negative year count is taken as zero. Four
    // years without any source give 5 columns and 2 rows.
    const int cols = std::max(model_.YearCount(), 0) + 1;
    m.SetGridSize(rows, cols, 1, 1);
    m.SetDefaultCellFlags(rows, cols);
    m.FirstDataRow = 1;
    m.LastDataRow = rows - 1;
    m.CellData(0, 0) = TCellValue("Bron");
    m.CellFlags(0, 0) = cfText;
    for (int c = 1; c < cols; ++c) {
      m.CellData(c, 0) = TCellValue(model_.YearText(model_.StartJaar + c - 1));
      m.CellFlags(c, 0) = cfText;
    }
    for (int r = 1; r < rows; ++r) {
      // Stored row r belongs to model_.Rows[r], both counted from 1. The extra row of an empty
      // list lies past RowCount and gets an empty name, so Rows is not read there.
      m.CellData(0, r) = TCellValue(r <= model_.RowCount() ? book_.Bronnen[model_.Rows[static_cast<std::size_t>(r)]].Naam
                                                            : std::string());
      m.CellFlags(0, r) = cfText;
      for (int c = 1; c < cols; ++c) {
        m.CellData(c, r) = TCellValue("");
        m.CellFlags(c, r) = cfText;
      }
    }
    // Each fill goes back to sorting by name. From here on shown and stored row numbers can
    // differ.
    m.SetSortColumn(0);
    m.SetSortMode(1);
    m.Sort(false);
    DataGrid->AutoSizeGrid(false);
    filled_ = true;
    DataGrid->Invalidate();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KV_Groupeditor", "Fillgrid", e.what());
  }
}

// Leaves the year boxes as they are; StartJaarCBChange, which changes the period, fills them
// itself.
void TGroupEditor::Renew() {
  FillGroupList();
  Fillgrid();
}

// Gives 0 when the stored row is not a source, as for the blank row of an empty list.
int TGroupEditor::BronOfShownRow(int shownRow) const {
  const int stored = DataGrid->Model().GetDataRow(shownRow);
  return stored >= 1 && stored <= model_.RowCount() ? model_.Rows[static_cast<std::size_t>(stored)] : 0;
}

void TGroupEditor::GroupCBChange() {
  model_.ChooseGroup(StdStr(GroupCB->currentText()));
  Renew();
}

// Stepping past an end stays on that end: with 5 groups and index 4, a step of 1 gives 5, clamped
// to 4. Without a current entry (-1) either step lands on the first group.
void TGroupEditor::StepGroup(int step) {
  if (GroupCB->count() == 0) return;
  const int to = std::clamp(GroupCB->currentIndex() + step, 0, GroupCB->count() - 1);
  GroupCB->setCurrentIndex(to);
  GroupCBChange();
}

// The end year must be worked out before SetPeriod, because the end box still counts from the old
// StartJaar. With first book year 2000 and period 2003 to 2006, choosing index 5 in the start box
// gives end 2003 + 3 = 2006 and start 2005. An empty box has index -1, which is taken as 0.
void TGroupEditor::StartJaarCBChange() {
  const int end = model_.StartJaar + std::max(EindJaarCB->currentIndex(), 0);
  const int start = book_.FirstBoekjaar + std::max(StartJaarCB->currentIndex(), 0);
  model_.SetPeriod(start, end);
  FillYearBoxes();
  Renew();
}

// Turns the selection into what the model works with: years, and stored instead of shown row
// numbers. Header row and name column are cut off: columns 0 to 2 with StartJaar 2003 give 2003
// and 2004. The results are appended, so the callers pass empty vectors.
void TGroupEditor::SelectedBlock(std::vector<int>& years, std::vector<int>& rows, std::vector<int>& shownOrder) const {
  const TKVGridModel& m = DataGrid->Model();
  const TGridRect s = m.Selection;
  for (int c = std::max(s.Left, 1); c <= s.Right && c <= model_.YearCount(); ++c)
    years.push_back(model_.StartJaar + c - 1);
  for (int r = std::max(s.Top, 1); r <= s.Bottom && r < m.GetRows(); ++r)
    if (const int stored = m.GetDataRow(r); stored <= model_.RowCount()) rows.push_back(stored);
  // Unlike rows, shownOrder takes in all listed sources, selected or not, in the order on the
  // screen. The test against RowCount leaves out the blank row.
  for (int r = 1; r < m.GetRows(); ++r)
    if (const int stored = m.GetDataRow(r); stored <= model_.RowCount()) shownOrder.push_back(stored);
}

void TGroupEditor::GE_ToevoegenAanGroepExecute() {
  std::vector<int> years, rows, order;
  SelectedBlock(years, rows, order);
  model_.Add(years, rows, order);
  Renew();
}

void TGroupEditor::GE_VerwijderUitGroepExecute() {
  std::vector<int> years, rows, order;
  SelectedBlock(years, rows, order);
  model_.Remove(years, rows, order);
  Renew();
}

// When DeleteAll returns false the list and the grid are left as they are.
void TGroupEditor::GE_GroepVerwijderenExecute() {
  if (model_.DeleteAll()) Renew();
}

// Headers, the blank row and a grid that is not filled are left to the grid's own drawing.
// Otherwise the column gives the year (column 2 with StartJaar 2003 is 2004) and the stored row
// gives the source. The colour tests run from in the group to outside it; what remains gets the
// colour for not active.
void TGroupEditor::DataGridDrawDataCell(QPainter& p, int col, int row, const TRect& rect, unsigned state) {
  if (!filled_ || col < 1 || row < 1 || (state & gdFixed)) return;
  const int stored = DataGrid->Model().GetDataRow(row);
  if (stored > model_.RowCount()) return;
  const uint8_t cell = model_.Cell(model_.StartJaar + col - 1, stored);
  const bool selected = (state & (gdSelected | gdFocused)) != 0;
  QColor colour = cell == gmInGroep ? kInGroep : cell == gmBuiten ? kBuiten : kNietActief;
  if (selected) colour = cell == gmInGroep ? kInGroepSel : cell == gmBuiten ? kBuitenSel : kNietActiefSel;
  const QRect r(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  p.fillRect(r, colour);
  // A cross marks selected cells that are not active, on top of their red.
  if (selected && cell == gmNietActief) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
  }
}

}  // namespace kv
