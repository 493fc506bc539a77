/*
 * Carries out the tools page commands that work on many worksheet buttons at once. The buttons on
 * the sheet are copied into plain records, the engine changes those records together with the
 * book, and the results are written back to the widgets before the connections are drawn again.
 * The undo record is filled before the engine changes anything, and undoing takes the same road
 * back. Moving together is the exception: it hands the view a list and sets the session's state,
 * and the buttons then follow the mouse.
 */
#include "ui/mainwindow/TMultiButtonCommands.h"

#include <QAction>
#include <QMainWindow>
#include <algorithm>

#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KVRun.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/HexaColorPicker_Dialog.h"
#include "ui/components/controls/RecordFontDialog.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/mainwindow/ribbon/MainRibbonImages.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

namespace {

constexpr const char* kMultiButtonPanel = "Tools_MultiButton_Panel";

// Goes through the pages in order and gives the first panel with this object name, or null when
// there is none, so the callers test the result.
TRibPanel* PanelNamed(TRibPageControl& ribbon, const char* name) {
  for (int p = 0; p < ribbon.PageCount(); ++p)
    for (TRibPanel* panel : ribbon.Page(p)->Panels())
      if (panel->objectName() == QLatin1String(name)) return panel;
  return nullptr;
}

}  // namespace

TMultiButtonCommands::TMultiButtonCommands(QMainWindow& window, TKVRun& run, TWerkblad& werkblad,
                                           TKasvoloMainView& view, TRibPageControl& ribbon)
    : window_(window), run_(run), werkblad_(werkblad), view_(view), ribbon_(ribbon) {}

void TMultiButtonCommands::ModeAction(const TModeAction& action) {
  SBNwBronClick(run_.session, action);
  if (QAction* multi = MainAction(&window_, "ButtonsBewerken")) multi->setChecked(false);
  // isHidden looks at the panel's own flag, so a panel on a page that is not in front still counts
  // as shown and is put away. The page is scaled again only when a panel really went.
  if (TRibPanel* panel = PanelNamed(ribbon_, kMultiButtonPanel); panel && !panel->isHidden()) {
    panel->hide();
    ribbon_.ScalePanels(kMainToolsPage);
  }
  view_.UpdateStatusBar();
}

// The command's check mark is the input here: it must have been switched before this runs. A
// missing command counts as off. The marks are cleared in both directions, so the mode starts and
// ends with no button down.
void TMultiButtonCommands::ButtonsBewerken() {
  QAction* multi = MainAction(&window_, "ButtonsBewerken");
  const bool on = multi && multi->isChecked();
  werkblad_.SetButtonsDown(false);
  if (on) {
    // The marks are the buttons that stay down, so clicking must be able to leave a button down
    // during this mode.
    werkblad_.SetButtonsStayUp(false);
    run_.session.AppState = asMeerdereButtons;
    ribbon_.SetActivePageIndex(kMainToolsPage);
    ribbon_.UnfoldRibbon();
  } else {
    werkblad_.SetButtonsStayUp(true);
    run_.session.AppState = asNieuweOS;
    if (QAction* undo = MainAction(&window_, "MultiButton_Undo")) undo->setEnabled(false);
    if (ribbon_.RibbonMinimized()) ribbon_.CollapseRibbon();
  }
  if (TRibPanel* panel = PanelNamed(ribbon_, kMultiButtonPanel)) panel->setVisible(on);
  ribbon_.ScalePanels(kMainToolsPage);
  view_.UpdateStatusBar();
}

TPlaatsGeometry TMultiButtonCommands::SheetGeometry() const {
  // The buttons stand on the worksheet picture itself: its own coordinates, no scroll offset.
  TPlaatsGeometry g;
  g.PPIFactor = run_.RunSettings.PPIFactor;
  // A year without a slot in the tables leaves the sheet size at its default; YearSlot may index
  // the array only after this test.
  if (IsTableYear(run_.session.CurBoekjaar))
    g.Sheet = run_.book.Tables.YearSheetSizes[static_cast<std::size_t>(YearSlot(run_.session.CurBoekjaar))];
  return g;
}

// Buttons are numbered from 1 and the list keeps that order, so its last record is the marked
// button with the highest number, not the one clicked last. A hidden button is left out of the
// marked ones even when it is down.
std::vector<TMultiButton> TMultiButtonCommands::WorksheetButtons(bool markedOnly) const {
  std::vector<TMultiButton> list;
  for (int i = 1; i <= werkblad_.ButtonCount(); ++i) {
    TKasvoloButton* b = werkblad_.Button(i);
    if (!b || (markedOnly && (!b->Down() || b->isHidden()))) continue;
    TMultiButton m;
    m.Fields = static_cast<const TWerkbladButtonFields&>(*b);
    m.Left = b->x();
    m.Top = b->y();
    m.Width = b->width();
    m.Height = b->height();
    m.AutoSize = b->AutoSize();
    m.Kleur = static_cast<int32_t>(b->Color());
    RecordFonts(run_.book, run_.session.CurBoekjaar, m.Fields, m.Font, m.SubFont);
    list.push_back(m);
  }
  return list;
}

// Position and colour are written for every code, which changes nothing where the record still
// holds the button's own values. Width and fonts are touched only by their own command. ListIndex
// leads from a record back to its widget.
void TMultiButtonCommands::ApplyWorksheetButtons(const std::vector<TMultiButton>& buttons, uint8_t code) {
  for (const TMultiButton& m : buttons) {
    TKasvoloButton* b = werkblad_.Button(m.Fields.ListIndex);
    if (!b) continue;
    b->move(m.Left, m.Top);
    b->SetColor(static_cast<TColor>(m.Kleur));
    if (code == mbWidth) {
      b->SetAutoSize(m.AutoSize);
      // A button that sizes itself keeps its own width; the record's width counts only with
      // AutoSize off.
      if (!m.AutoSize) b->resize(m.Width, b->height());
    }
    if (code == mbFont) b->SetLine1Font(FontOfRecord(m.Font));
    if (code == mbFontSub) b->SetBronLinesFont(FontOfRecord(m.SubFont));
    b->update();
  }
  werkblad_.DrawVerbindingen(run_.session.CurBoekjaar);
}

void TMultiButtonCommands::Execute(uint8_t code) {
  run_.book.Opties.MultiButtonStatus = code;
  std::vector<TMultiButton> marked = WorksheetButtons(true);
  // Must come before BewerkMeerdereButtons, which works on these same records: afterwards the old
  // positions, sizes and colours would be gone from them.
  FillMultiButtonUndo(run_.MultiButtonUndo, code, marked, SheetGeometry());
  if (marked.empty()) {
    ShowWarning(kNoButtonSelectedText);
    return;
  }
  TMultiButtonValues values;
  const TMultiButton& last = marked.back();
  if (code == mbColor) {
    TColor chosen = last.Kleur;
    if (!SelectColor(chosen, run_.book.Tables.CustomColors, &window_)) return;
    // Keeps the lower three bytes of the colour: 0x01FF8040 becomes 0xFF8040.
    values.Kleur = chosen & 0xFFFFFF;
  } else if (code == mbFont || code == mbFontSub) {
    // The font dialog on the last marked button's font; its colour stays.
    const std::optional<FontRecord> rec =
        ChooseRecordFont(&window_, FontOfRecord(code == mbFont ? last.Font : last.SubFont), false);
    if (!rec) return;
    WriteFontRecord(values.Font.data(), *rec);
  } else if (code == mbWidth) {
    std::string text = std::to_string(last.Width);
    if (!InputText("Wijzig buttonbreedte", "Nieuwe buttonbreedte [100-600]:", text, 3)) return;
    values.Width = CheckButtonWidth(text);
    // Zero means the typed width was not accepted, and the buttons stay as they are.
    if (values.Width == 0) return;
  }
  if (BewerkMeerdereButtons(run_.book, run_.session.CurBoekjaar, SheetGeometry(), marked, code, values)) {
    if (code == mbMoveTogether)
      StartMoveTogether(marked);
    else
      ApplyWorksheetButtons(marked, code);
  }
  if (QAction* undo = MainAction(&window_, "MultiButton_Undo")) undo->setEnabled(!run_.MultiButtonUndo.Empty());
}

void TMultiButtonCommands::StartMoveTogether(const std::vector<TMultiButton>& marked) {
  // The marked buttons follow the mouse until a click on the worksheet places them; the one the
  // others keep their distance to carries the tag 1.
  int32_t anchor = 0;
  view_.MovedButtons = MoveTogetherList(marked, anchor);
  for (int i = 1; i <= werkblad_.ButtonCount(); ++i) {
    TKasvoloButton* b = werkblad_.Button(i);
    // Each button gets a tag, so a 1 left by an earlier move is cleared; an anchor of 0 matches no
    // button.
    b->setProperty("Tag", b->Down() && i == anchor ? 1 : 0);
    // Unmarked buttons can no longer be pressed down, which keeps the marked set as it was when
    // the move began.
    if (!b->Down()) b->SetStayUpOnClick(true);
  }
  run_.session.AppState = asVerplaatsMeerdere;
  werkblad_.SetButtonsExpansion(false);
  view_.UpdateStatusBar();
}

void TMultiButtonCommands::Undo() {
  // All buttons are taken, since the marks may have changed after the command.
  std::vector<TMultiButton> all = WorksheetButtons(false);
  // Read before the undo record is handed over, because the widgets need the code afterwards to
  // know whether width or fonts must be restored.
  const uint8_t code = run_.MultiButtonUndo.Code;
  const std::vector<int32_t> restored =
      UndoMultiButtons(run_.book, run_.session.CurBoekjaar, SheetGeometry(), run_.MultiButtonUndo, all);
  std::vector<TMultiButton> changed;
  for (const TMultiButton& m : all)
    if (std::find(restored.begin(), restored.end(), m.Fields.ListIndex) != restored.end()) changed.push_back(m);
  ApplyWorksheetButtons(changed, code);
  if (QAction* undo = MainAction(&window_, "MultiButton_Undo")) undo->setEnabled(false);
}

}  // namespace kv
