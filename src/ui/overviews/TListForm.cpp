/*
 * Common ground for overview windows built around one list grid: creating the grid, wiring filter
 * and colour sorting to ribbon actions, printing, and sending keys to the list. NewListGrid has to
 * run before PrepareListShow and ShowList, which use listGrid_ untested. ShowList sets ready_, and
 * from then on changes in the book refill the list through the virtual FillGrid. Keys reach the
 * list's commands along two paths that meet in ListKeyDown: eventFilter when the grid has the
 * focus, FormKeyDown when the ribbon or nothing has it.
 */
#include "ui/overviews/TListForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "engine/overviews/KVRelOverzicht.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/ApplyDisplaySettings.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr const char* kListFilterOffHint = "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.";
constexpr const char* kListFilterOnHint = "Verwijder alle filters";

}  // namespace

TListForm::TListForm(QWidget* owner, Book& book, Session& session, int tag, const char* module,
                     TBookConcerns concerns)
    : TRibbonForm(owner, tag),
      book_(book),
      session_(session),
      refill_(this, book,
              [&concerns]() {
                // Whatever concerns the caller passes, changed settings and a replaced book refill
                // the list too. The parameter is moved from here and must not be used further on.
                concerns.Settings = concerns.Replaced = true;
                return std::move(concerns);
              }(),
              [this](const TBookChanges&) {
                // Changes that come in before ShowList are dropped, since ShowList does the first
                // fill itself. After that the column widths are stored before FillGrid, so the
                // user's sizing is on record when the list is rebuilt.
                if (!ready_) return;
                StoreColWidths();
                FillGrid();
              }),
      module_(module) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(700, 300);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
}

TListForm::~TListForm() = default;

TKVGrid* TListForm::NewListGrid(QWidget* parent, const char* name) {
  listGrid_ = new TKVGrid(session_.Regional.UserFormatSettings, {}, parent);
  listGrid_->setObjectName(name);
  listGrid_->Options |= goColSizing;
  TKVGridModel& m = listGrid_->Model();
  m.SortingAllowed = true;
  m.FiltersAllowed = true;
  m.MarkRows = true;
  m.ColorSortedAllowed = true;
  // The model keeps a pointer to the session's clock, so the session has to outlive the grid.
  m.Clock = &session_.Clock();
  m.OnAfterFilter = [this]() { AfterFilter(); };
  listGrid_->OnExportNumber = [](double value) { SendToCalculator(value); };
  // dblClickRow_ comes from eventFilter, which notes the row when the viewport gets the
  // double-click. With one fixed row, row 0 stops at the test and row 3 goes on to Wijzigen.
  connect(listGrid_, &TKVGrid::DoubleClicked, this, [this]() {
    // The double-click went down on a row: the marks go and that row is changed; on the header
    // it sorted.
    if (dblClickRow_ < listGrid_->Model().FixedRows()) return;
    listGrid_->Model().MarkAllRows(false);
    // Brings the count in line with the cleared marks before Wijzigen runs.
    listGrid_->Model().CountMarkedRows();
    Wijzigen();
  });
  return listGrid_;
}

void TListForm::NewRibbon(std::span<const TRibbonGlyph> glyphs) {
  TRibbonForm::NewRibbon(Tag(), session_.Regional, glyphs, 0.5);
}

void TListForm::FinishRibbon(int helpContext) {
  RibPageControl1->SetRibbonHideTabs(true);
  TRibbonForm::FinishRibbon(helpContext);
  auto* tips = new TScreenTipsManager(this);
  tips->setObjectName("ScreenTipsManager1");
  ApplyScreenTipsColors(*tips, book_.Opties, RibbonHost().RibGradientColor1(), RibbonHost().RibGradientColor2(),
                        RibPageControl1->Theme(), this);
}

TRibSpeedButton* TListForm::AddGroupFilterPanel(TRibPage* page, QAction* filter, QAction* group,
                                                const std::vector<QAction*>& groups, int collapsedImage) {
  TRibPanel* panel = page->AddPanel("Filter_Panel", "Filter");
  filler_.AddButton(panel, filter, 'L');
  TRibSpeedButton* button = filler_.AddButton(panel, group, 'L');
  button->SetRibPopupActionlist(groups);
  panel->SetCollapsedImageNumber(collapsedImage);
  return button;
}

// The grid is looked up when the action is triggered, not here, so this may be called before
// NewListGrid. The two images are kept for AfterFilter to switch between.
void TListForm::SetFilterAction(QAction* action, int offImage, int onImage) {
  filterAction_ = action;
  filterOffImage_ = offImage;
  filterOnImage_ = onImage;
  action->setToolTip(action->text() + "\n" + kListFilterOffHint);
  connect(action, &QAction::triggered, this, [this]() {
    listGrid_->Model().ClearFilters();
    listGrid_->Invalidate();
  });
}

void TListForm::SetColorSortAction(QAction* action) {
  colorSortAction_ = action;
  action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this]() {
    TKVGridModel& m = listGrid_->Model();
    // A checkable action has already toggled when triggered arrives, so isChecked gives the new
    // state. Switching off clears the sort bands before the rows are sorted again.
    m.ColorSorted = colorSortAction_->isChecked();
    if (!m.ColorSorted) ClearSortBands(m);
    m.Sort(true);
    listGrid_->Invalidate();
  });
}

// Runs after filtering through the model's OnAfterFilter; a list without a filter action has
// nothing to update. With two active filters the action gets the "on" image and the hint to remove
// them, with none the "off" image.
void TListForm::AfterFilter() {
  if (!filterAction_) return;
  const bool active = listGrid_->Model().ActiveFilterCount > 0;
  SetActionImageIndex(filterAction_, active ? filterOnImage_ : filterOffImage_);
  // The screen tip follows: its header above the hint, as every command's.
  filterAction_->setToolTip(filterAction_->text() + "\n" + (active ? kListFilterOnHint : kListFilterOffHint));
}

void TListForm::PrepareListShow() {
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  ListPreparePrintSettings(book_, Tag(), false);
  ApplyGridSettings(*listGrid_, book_.Opties, session_.ValutaMode);
}

void TListForm::ShowList(bool firstRow) {
  listGrid_->ResetRowHeights();
  ready_ = true;
  FillGrid();
  // Only after the fill are there rows to stand on; cell (1, 1) lies just past one fixed row and
  // one fixed column.
  if (firstRow) listGrid_->Model().SetCurrentCell(1, 1);
  // The list starts at its left edge, the marks in sight, whatever the grid's size was while the
  // window was being laid out.
  listGrid_->SetLeftCol(0);
  RibPageControl1->UpdateFonts();
  listGrid_->setFocus();
}

bool TListForm::PrintTabelExecute() {
  TKVGridModel& m = listGrid_->Model();
  // The count must be fresh, because it decides the flag below: three marked rows pass true, none
  // passes false, as PrepareListShow does.
  m.CountMarkedRows();
  ListPreparePrintSettings(book_, Tag(), m.MarkedRowCount > 0);
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(m, printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  return PrintListTable(book_, Tag(), module_, printing.Engine, StdStr(windowTitle()), m, printer);
}

// ---- Keys, mouse and closing --------------------------------------------------------------------

bool TListForm::ListKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  return RunGridKeyCommand(listKeys_, key, modifiers);
}

// Tells whether a key pressed now may be handed to the list. The walk starts at the focused widget
// and climbs to the page control, so the line edit inside an editable combo box also counts as a
// field and gives false, while a plain ribbon button gives true.
bool TListForm::RibbonHasFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus || !RibPageControl1) return false;
  if (focus == RibPageControl1) return true;
  if (!RibPageControl1->isAncestorOf(focus)) return false;
  // A list, a field or a check box on the ribbon keeps its own keys; the ribbon's buttons do not.
  for (const QWidget* w = focus; w && w != RibPageControl1; w = w->parentWidget())
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w))
      return false;
  return true;
}

void TListForm::FormKeyDown(QKeyEvent* event) {
  TKZStandaardForm::FormKeyDown(event);
  if (!RibbonKeysToList || !listGrid_ || !RibPageControl1) return;
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  const QWidget* focus = QApplication::focusWidget();
  const bool nowhere = !focus || focus == this;
  // Focus on any other widget, the grid included, means that widget handles its own keys.
  if (!nowhere && !RibbonHasFocus()) return;
  // Escape, the modifier keys themselves and the combinations the ribbon or the window's menus
  // answer (Alt, Ctrl+Shift) stay where they are, as do the keys of the ribbon's keyboard mode.
  if (key == Qt::Key_Escape || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
      key == Qt::Key_Meta || (mods & Qt::AltModifier) ||
      ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier)))
    return;
  if (RibPageControl1->IsKeyBoardControlKey(key) || RibPageControl1->KeyboardMode() || !listGrid_->isVisible())
    return;
  // The focus moves first, so following keys go straight to the grid. The list's commands get this
  // key before the grid does; only a key that is no command, such as a plain arrow, is passed on
  // as movement.
  listGrid_->setFocus();
  if (!ListKeyDown(key, mods)) listGrid_->PassKeyDown(key, mods);
  // The key was the list's: the ribbon does not get it, nor, on its way up, this window again.
  KeyHandled();
}

bool TListForm::eventFilter(QObject* watched, QEvent* event) {
  if (listGrid_) {
    if (watched == listGrid_ && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Returning true keeps the grid from handling a key that has already run a command. The
      // mouse events below are only observed and still reach the grid.
      if (ListKeyDown(key->key(), key->modifiers())) return true;
    }
    if (watched == listGrid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
      int col = -1;
      listGrid_->MouseToCell(static_cast<QMouseEvent*>(event)->position().toPoint(), col, dblClickRow_);
    }
    // A column may have been sized on the header: the widths follow the user.
    if (watched == listGrid_->viewport() && event->type() == QEvent::MouseButtonRelease) StoreColWidths();
  }
  return TRibbonForm::eventFilter(watched, event);
}

void TListForm::done(int result) {
  if (!closed_) {
    // Set before StoreState, so the state is stored once even if done is called again.
    closed_ = true;
    StoreState();
  }
  TRibbonForm::done(result);
}

}  // namespace kv
